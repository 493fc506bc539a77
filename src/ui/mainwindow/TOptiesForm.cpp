// The options window as a whole: its tabs and bottom bar, opening, OK, Cancel, the defaults
// button and closing, and the wiring of its pages (ui/mainwindow/opties, one class a tab).
#include "ui/mainwindow/TOptiesForm.h"

#include <algorithm>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>

#include "engine/platform/ODialog.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/mainwindow/TOptiesFormParts.h"
#include "ui/mainwindow/opties/TOptiesAlgemeenPage.h"
#include "ui/mainwindow/opties/TOptiesBenamingPage.h"
#include "ui/mainwindow/opties/TOptiesButtonsPage.h"
#include "ui/mainwindow/opties/TOptiesDirectoriesPage.h"
#include "ui/mainwindow/opties/TOptiesKNMIPage.h"
#include "ui/mainwindow/opties/TOptiesPrintenPage.h"
#include "ui/mainwindow/opties/TOptiesRibbonsPage.h"
#include "ui/mainwindow/opties/TOptiesTabellenPage.h"
#include "ui/mainwindow/opties/TOptiesWeergavePage.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace detail {

const char* const kOptiesModule = "Opties";

QLabel* OptiesLabel(const char* caption, QWidget* parent) { return new QLabel(QString::fromUtf8(caption), parent); }

int TextHeightOf(const FontRecord& rec) {
  // The height of a text line in the font, as a canvas measures any text.
  return QFontMetrics(QFontOfRecord(rec)).size(0, QStringLiteral("fhgp")).height();
}

}  // namespace detail

TOptiesFormPage::TOptiesFormPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks)
    : QObject(form), ctx_(ctx), form_(form), loading_(loading), pick_(std::move(picks)) {}

bool WindowsStyle(const TOptiesProgramValues& program) { return program.Skin.empty() || program.Skin == "Windows"; }

TOptiesForm::TOptiesForm(TOptiesContext& ctx, int page, QWidget* owner)
    : TKZStandaardForm(owner, kOptiesFormTag), ctx_(ctx), page_(page) {
  setObjectName("OptiesForm");
  setWindowTitle("Algemene Instellingen");
  resize(760, 560);

  PageControl1 = Named<QTabWidget>(this, "PageControl1");
  ClientLayout()->addWidget(PageControl1);
  for (int i = 0; i < kOptiesPageCount; ++i) {
    auto* page = new QWidget;
    page->setObjectName(QString("TabSheet%1").arg(i + 1));
    Pages.push_back(page);
  }
  // The pages open the window's colour and font dialogs, which tests may answer after making it.
  const TOptiesPicks picks{[this](TColor& color) { return PickColor(color); },
                           [this](FontRecord& font) { return PickFont(font); }};
  Algemeen =
      new TOptiesAlgemeenPage(ctx_, this, loading_, picks, Pages[opAlgemeen], [this]() { Buttons->ApplySample(); });
  Tabellen = new TOptiesTabellenPage(ctx_, this, loading_, picks, Pages[opTabellen],
                                     [this]() { Ribbons->DrawSampleRibbon(); });
  Directories = new TOptiesDirectoriesPage(ctx_, this, loading_, picks, Pages[opDirectories]);
  new QLabel(Pages[opImporteren]);
  Printen = new TOptiesPrintenPage(ctx_, this, loading_, picks, Pages[opPrinten]);
  Ribbons =
      new TOptiesRibbonsPage(ctx_, this, loading_, picks, Pages[opRibbons], [this]() { Tabellen->DrawSampleGrid(); });
  TOptiesWeergavePage::TLinks weergave;
  weergave.StyleSwitched = [this]() {
    Ribbons->FontButtonFollowsStyle();
    DrawSamples();
  };
  weergave.ColoursChanged = [this]() { DrawSamples(); };
  Weergave = new TOptiesWeergavePage(ctx_, this, loading_, picks, Pages[opWeergave], std::move(weergave));
  Benaming = new TOptiesBenamingPage(ctx_, this, loading_, picks, Pages[opBenaming]);
  Buttons = new TOptiesButtonsPage(ctx_, this, loading_, picks, Pages[opButtons],
                                   [this]() { return Algemeen->MaxBedrUD->value(); });
  KNMI = new TOptiesKNMIPage(ctx_, this, loading_, picks, Pages[opKNMI]);
  for (int i = 0; i < kOptiesPageCount; ++i) PageControl1->addTab(Pages[i], QString::fromUtf8(kOptiesPageCaptions[i]));
  PageControl1->setTabVisible(opImporteren, false);

  OKBut = NoDefaultButton(StdFormBottomPanel, "OKBut", "&OK");
  CancelBut = NoDefaultButton(StdFormBottomPanel, "CancelBut", "&Annuleren");
  HelpBut = NoDefaultButton(StdFormBottomPanel, "HelpBut", "&Help");
  DefaultBut = NoDefaultButton(StdFormBottomPanel, "DefaultBut", "&Sla op als standaard voor nieuwe boekhoudingen");
  BottomLayout()->addWidget(DefaultBut);
  AddBottomButtons(*this, {OKBut, CancelBut, HelpBut});
  // Each page has a help context of its own, which "&Help" and F1 open.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    SetHelpContext(this, kOptiesPageHelp[static_cast<std::size_t>(std::clamp(page, 0, kOptiesPageCount - 1))]);
  });
  SetHelpContext(this, kOptiesPageHelp[0]);
  connect(HelpBut, &QPushButton::clicked, this, [this]() { ShowWindowHelp(this); });
  connect(OKBut, &QPushButton::clicked, this, [this]() { OKButClick(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(DefaultBut, &QPushButton::clicked, this, [this]() { DefaultButClick(); });
}

// The sample ribbon's picture lists are children of the window made after its pages: they go
// after the ribbon that uses them.
TOptiesForm::~TOptiesForm() = default;

// ---- Opening -----------------------------------------------------------------------------------

void TOptiesForm::FormShow() {
  TKZStandaardForm::FormShow();
  // Switching the style shows the windows again: every control keeps what the user set.
  if (ctx_.program.StyleSwitching) return;
  try {
    loading_ = true;
    Buttons->ShowYearSample(ctx_.session.CurBoekjaar);
    LoadControls();
    working_ = TakeWorkingCopy(ctx_.book.Opties);
    Benaming->Load(NameTablesOf(ctx_.session));
    loading_ = false;
    Buttons->ApplySample();
    DrawSamples();
    PageControl1->setCurrentIndex(OptiesStartPage(page_, RememberedOptiesPage(FormDataBuf)));
    // The skin list comes last: filling it must not count as a choice.
    Weergave->ShowSkins();
  } catch (const std::exception& e) {
    loading_ = false;
    ReportError(ekProcedure, detail::kOptiesModule, "FormShow", e.what());
  }
}

void TOptiesForm::LoadControls() {
  const TOptiesFormValues v = LoadOptiesFormValues(ctx_);
  Algemeen->Load(v);
  Directories->Load(v);
  Printen->Load(v);
  Weergave->Load(v);
  Tabellen->Load(v);
  Ribbons->Load(v);
  Buttons->Load(v);
  KNMI->Load(v);
}

TOptiesFormValues TOptiesForm::ReadControls() const {
  TOptiesFormValues v = LoadOptiesFormValues(ctx_);
  Algemeen->Read(v);
  Directories->Read(v);
  Printen->Read(v);
  Weergave->Read(v);
  Tabellen->Read(v);
  Ribbons->Read(v);
  Buttons->Read(v);
  KNMI->Read(v);
  v.GridFontTextHeight = detail::TextHeightOf(ctx_.book.Opties.GridFont);
  v.GridFixedFontTextHeight = detail::TextHeightOf(ctx_.book.Opties.GridFixedFont);
  return v;
}

// ---- OK, Cancel, the defaults button, closing ----------------------------------------------------

bool TOptiesForm::StoreAll() {
  const TOptiesYearPage yearPage = Buttons->YearPage();
  return StoreOptiesFormValues(ctx_, ReadControls(), Benaming->Read(), yearPage);
}

void TOptiesForm::OKButClick() {
  // A number field that holds no number it takes keeps the window open, with its word; any
  // other failure has been reported, and the window closes all the same.
  if (!OptiesFormValuesValid(ReadControls(), ctx_.session)) return;
  StoreAll();
  accept();
}

void TOptiesForm::DefaultButClick() {
  if (!StoreAll()) return;
  StoreKVSetDefaults(ctx_.folders.GrafOptFolder, ctx_.book.Opties, ctx_.run, ctx_.session, nullptr,
                     ctx_.program.StyleSwitching);
  // What was just stored is what Cancel returns to from now on.
  working_ = TakeWorkingCopy(ctx_.book.Opties);
}

void TOptiesForm::done(int result) {
  if (result != QDialog::Accepted) RestoreWorkingCopy(ctx_.book.Opties, working_);
  RememberOptiesPage(FormDataBuf, PageControl1->currentIndex());
  ctx_.program.StyleSwitching = false;
  TKZStandaardForm::done(result);
}

bool TOptiesForm::PickColor(TColor& color) {
  return ChooseColor ? ChooseColor(color) : SelectColorDialog(this, color, ctx_.tables.CustomColors);
}

bool TOptiesForm::PickFont(FontRecord& font) { return ChooseFont ? ChooseFont(font) : SelectFontDialog(this, font); }

void TOptiesForm::DrawSamples() {
  Tabellen->DrawSampleGrid();
  Ribbons->DrawSampleRibbon();
}

bool TOptiesForm::eventFilter(QObject* watched, QEvent* event) {
  if (Ribbons->KeyEdFilter(watched, event)) return true;
  return TKZStandaardForm::eventFilter(watched, event);
}

}  // namespace kv
