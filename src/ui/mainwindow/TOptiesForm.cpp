// The options window as a whole (opening, OK, Cancel, the defaults button, closing) and its
// pages "&Algemeen", "&Directories", "&Printen", "&Weergave" and "KNMI data". The table, ribbon
// and name pages are in TOptiesFormTabellen.cpp, the page of the book years' look in
// TOptiesFormButtons.cpp.
#include "ui/mainwindow/TOptiesForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include "ui/components/controls/TFormHost.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/core/KZLijstVullers.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/ODialog.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/components/print/QtPrintDevice.h"
#include "engine/platform/KVInternet.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVShell.h"
#include "ui/platform/QtCanvas.h"
#include "ui/mainwindow/KVOptiesDialogs.h"
#include "ui/mainwindow/TOptiesFormParts.h"

namespace kv {

namespace detail {

const char* const kOptiesModule = "Opties";

QLabel* OptiesLabel(const char* caption, QWidget* parent) { return new QLabel(QString::fromUtf8(caption), parent); }

int TextHeightOf(const FontRecord& rec) {
  // The height of a text line in the font, as a canvas measures any text.
  return QFontMetrics(QFontOfRecord(rec)).size(0, QStringLiteral("fhgp")).height();
}

}  // namespace detail

using detail::OptiesLabel;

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
  BuildAlgemeen(Pages[opAlgemeen]);
  BuildTabellen(Pages[opTabellen]);
  BuildDirectories(Pages[opDirectories]);
  new QLabel(Pages[opImporteren]);
  BuildPrinten(Pages[opPrinten]);
  BuildRibbons(Pages[opRibbons]);
  BuildWeergave(Pages[opWeergave]);
  BuildBenaming(Pages[opBenaming]);
  BuildButtons(Pages[opButtons]);
  BuildKNMI(Pages[opKNMI]);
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
    ShowYearSample(ctx_.session.CurBoekjaar);
    LoadControls();
    working_ = TakeWorkingCopy(ctx_.book.Opties);
    names_ = NameTablesOf(ctx_.session);
    LoadNameGrids();
    loading_ = false;
    ApplySample();
    DrawSampleGrid();
    DrawSampleRibbon();
    PageControl1->setCurrentIndex(OptiesStartPage(page_, RememberedOptiesPage(FormDataBuf)));
    // The skin list comes last: filling it must not count as a choice.
    const QSignalBlocker block(SkinCB);
    skinItems_ = SkinItems(ctx_.program.InstalledStyles);
    SkinCB->clear();
    for (const std::string& item : skinItems_) SkinCB->addItem(QStr(item));
    SkinCB->setCurrentIndex(SkinItemIndex(skinItems_, ctx_.program.Skin));
  } catch (const std::exception& e) {
    loading_ = false;
    ReportError(ekProcedure, detail::kOptiesModule, "FormShow", e.what());
  }
}

void TOptiesForm::LoadControls() {
  const TOptiesFormValues v = LoadOptiesFormValues(ctx_);
  const TOpties& o = ctx_.book.Opties;
  const TFormatSettings& fs = ctx_.session.Regional.UserFormatSettings;

  AutoBackupCB->setChecked(v.AutoBackup);
  BUTUD->setValue(v.BackupTime);
  BackupConfirmCB->setChecked(v.BackupConfirm);
  AutoBackupCBClick();
  BackupCB->setChecked(v.MakeBackups);
  BUTHUD->setValue(v.BackupFreq);
  SnapOnCB->setChecked(v.SnapOn);
  XSnapUD->setValue(v.Xsnap);
  YSnapUD->setValue(v.Ysnap);
  AutoScrollCB->setChecked(v.VPAutoScroll);
  FlEd->setText(QStr(v.FlSymbol));
  EuroEd->setText(QStr(v.EuroSymbol));
  EenEuroEd->setText(QStr(v.RateText));
  AltCurEd->setText(QStr(v.AltCurString));
  AltCurTekenLabel->setText(QStr(kv::AltCurLabel(v.AltCurString)));
  MaxBedrUD->setValue(v.MaxBedragPower);
  MaxBedrEd->setText(QStr(MaxBedragText(v.EuroSymbol, v.MaxBedragPower, fs)));
  FillStdBronCB();
  StdGroupCB->clear();
  for (const std::string& name : StandardGroupItems(ctx_.book, ctx_.session.CurBoekjaar)) StdGroupCB->addItem(QStr(name));
  StdGroupCB->setCurrentIndex(StandardGroupItemIndex(ctx_.book, ctx_.session.CurBoekjaar, o.StandardGroup));
  AutoCheckCB->setChecked(v.AutoCheckNewVersion);
  ToekOSCB->setChecked(v.ToonToekomstigeOS);
  SUSCB->setChecked(v.ShowStartupScreen);
  LACB->setChecked(v.AutoOpenLastFile);
  FPNCB->setChecked(v.FullPathNames);
  IISCB->setChecked(v.IgnoreInternetStatus);
  CHMCB->setChecked(v.CHMHelp);
  ESCCB->setChecked(v.EscCloseOverzicht);
  ForceSameMonitorCB->setChecked(v.ForceSameMonitor);

  for (std::size_t i = 0; i < DirEds.size(); ++i) DirEds[i]->setText(QStr(v.Folders[i]));
  WinCopyCB->setChecked(v.UseWindowsCopy);

  LMarginUD->setValue(v.PrintLMargin);
  RMarginUD->setValue(v.PrintRMargin);
  TMarginUD->setValue(v.PrintTopMargin);
  BMarginUD->setValue(v.PrintBottomMargin);
  PrintBGCB->setChecked(v.PrintTabelBGColor);
  PrintColorCB->setChecked(v.PrintInColor);

  BelfRendCB->setChecked(v.BelfRendColor);
  BelfMonthsUD->setValue(v.BelfRendColorMonths);
  BelfPercUD->setValue(v.BelfRendColorThresshold);
  BelfRendCBClick();
  BelfHintsCB->setChecked(v.BelfToonKoersHints);
  ShowHintsCB->setChecked(v.ShowHints);
  RekNrHintsCB->setChecked(v.BronRekeningHints);
  BankOnlyCB->setChecked(v.BankRekHintsOnly);
  RenteHintsCB->setChecked(v.RenteHints);
  InfoMarkerCB->setChecked(v.InfoMarkerOn);
  GroupMarkerCB->setChecked(v.GroupMarkersOn);
  MenuIconsCB->setChecked(v.MenuIcons);
  StatusbarCB->setChecked(v.Statusbar);
  StatusBarLeftCB->setChecked(v.StatusBarLeft);
  FDCalCB->setChecked(v.FeestdagenInKalender);
  FDEDCB->setChecked(v.FeestdagenInDatumveld);
  IBANCB->setChecked(v.IBANFormated);
  AdjustTabColorsCB->setChecked(v.AdjustTabColors);
  AdjustGrafColorsCB->setChecked(v.AdjustGrafColors);
  RibFontBut->setEnabled(ctx_.session.Regional.DarkMode == 0);

  Grid3D2CB->setChecked(o.UseFixedGridBM);
  Grid3D1CB->setChecked(o.FixedGridCellShadow);
  FocusRectCB->setChecked(o.GridFocusRect);
  EdgeColorCB->setChecked(v.UseGridEdgeColor);
  RibGradientCB->setChecked(ctx_.program.RibGradientColor1 != ctx_.program.RibGradientColor2);
  BBarGradientCB->setChecked(v.BBarGradients);
  RibBGColorCB->setChecked(v.RibBGcolor);
  KeyEd->setText(QStr(RibbonKeyChar(v.KeyNr)));
  KeyLabel->setText(QString::number(v.KeyNr));
  KeyControlCB->setChecked(v.KeyControl);
  BookSpecificCB->setChecked(v.BookSpecificSettings);

  PPIEd->setText(QStr(v.DesignPPIText));
  ButWidthUD->setValue(v.DefButWidth);

  {
    const QSignalBlocker block(StationCB);
    StationCB->setCurrentIndex(WeatherStationLine(o.WeatherStation));
  }
  AutoWeatherCB->setChecked(v.AutoDownloadWeather);
  WeatherYS->SetStartYear(1980);
  WeatherYS->SetEndYear(std::max(1980, ctx_.session.SelBoekjaar));
  WeatherYS->SetYearsel(ctx_.session.SelBoekjaar);
}

TOptiesFormValues TOptiesForm::ReadControls() const {
  TOptiesFormValues v = LoadOptiesFormValues(ctx_);
  v.AutoBackup = AutoBackupCB->isChecked();
  v.BackupTime = BUTUD->value();
  v.BackupConfirm = BackupConfirmCB->isChecked();
  v.MakeBackups = BackupCB->isChecked();
  v.BackupFreq = BUTHUD->value();
  v.SnapOn = SnapOnCB->isChecked();
  v.Xsnap = XSnapUD->value();
  v.Ysnap = YSnapUD->value();
  v.VPAutoScroll = AutoScrollCB->isChecked();
  v.FlSymbol = StdStr(FlEd->text());
  v.EuroSymbol = StdStr(EuroEd->text());
  v.RateText = StdStr(EenEuroEd->text());
  v.AltCurString = StdStr(AltCurEd->text());
  v.MaxBedragPower = MaxBedrUD->value();
  // A list without the stored source shows another; that is no choice of the user.
  if (stdBronChosen_) v.Standardbron = StdBronCB->BronNrSelected();
  v.StandardGroupName = StdStr(StdGroupCB->currentText());
  v.AutoCheckNewVersion = AutoCheckCB->isChecked();
  v.ToonToekomstigeOS = ToekOSCB->isChecked();
  v.ShowStartupScreen = SUSCB->isChecked();
  v.AutoOpenLastFile = LACB->isChecked();
  v.FullPathNames = FPNCB->isChecked();
  v.IgnoreInternetStatus = IISCB->isChecked();
  v.CHMHelp = CHMCB->isChecked();
  v.EscCloseOverzicht = ESCCB->isChecked();
  v.ForceSameMonitor = ForceSameMonitorCB->isChecked();
  for (std::size_t i = 0; i < DirEds.size(); ++i) v.Folders[i] = StdStr(DirEds[i]->text());
  v.UseWindowsCopy = WinCopyCB->isChecked();
  v.PrintLMargin = LMarginUD->value();
  v.PrintRMargin = RMarginUD->value();
  v.PrintTopMargin = TMarginUD->value();
  v.PrintBottomMargin = BMarginUD->value();
  v.PrintTabelBGColor = PrintBGCB->isChecked();
  v.PrintInColor = PrintColorCB->isChecked();
  v.BelfRendColor = BelfRendCB->isChecked();
  v.BelfRendColorMonths = BelfMonthsUD->value();
  v.BelfRendColorThresshold = BelfPercUD->value();
  v.BelfToonKoersHints = BelfHintsCB->isChecked();
  v.ShowHints = ShowHintsCB->isChecked();
  v.BronRekeningHints = RekNrHintsCB->isChecked();
  v.BankRekHintsOnly = BankOnlyCB->isChecked();
  v.RenteHints = RenteHintsCB->isChecked();
  v.InfoMarkerOn = InfoMarkerCB->isChecked();
  v.GroupMarkersOn = GroupMarkerCB->isChecked();
  v.MenuIcons = MenuIconsCB->isChecked();
  v.Statusbar = StatusbarCB->isChecked();
  v.StatusBarLeft = StatusBarLeftCB->isChecked();
  v.FeestdagenInKalender = FDCalCB->isChecked();
  v.FeestdagenInDatumveld = FDEDCB->isChecked();
  v.IBANFormated = IBANCB->isChecked();
  v.AdjustTabColors = AdjustTabColorsCB->isChecked();
  v.AdjustGrafColors = AdjustGrafColorsCB->isChecked();
  v.UseGridEdgeColor = EdgeColorCB->isChecked();
  v.BBarGradients = BBarGradientCB->isChecked();
  v.RibBGcolor = RibBGColorCB->isChecked();
  v.KeyNr = static_cast<uint8_t>(KeyLabel->text().toInt());
  v.KeyControl = KeyControlCB->isChecked();
  v.BookSpecificSettings = BookSpecificCB->isChecked();
  v.DesignPPIText = StdStr(PPIEd->text());
  v.DefButWidth = ButWidthUD->value();
  v.AutoDownloadWeather = AutoWeatherCB->isChecked();
  v.GridFontTextHeight = detail::TextHeightOf(ctx_.book.Opties.GridFont);
  v.GridFixedFontTextHeight = detail::TextHeightOf(ctx_.book.Opties.GridFixedFont);
  return v;
}

// ---- OK, Cancel, the defaults button, closing ----------------------------------------------------

bool TOptiesForm::StoreAll() {
  ReadSampleControls();
  TOptiesYearPage yearPage;
  yearPage.Year = shownYear_;
  yearPage.Sample = sample_;
  yearPage.AllButtons = AllButRB->isChecked();
  return StoreOptiesFormValues(ctx_, ReadControls(), ReadNameGrids(), yearPage);
}

void TOptiesForm::OKButClick() {
  // A failure has been reported; the window closes all the same.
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

// ---- "&Algemeen" ---------------------------------------------------------------------------------

void TOptiesForm::BuildAlgemeen(QWidget* page) {
  auto* grid = new QGridLayout(page);

  auto* save = new QGroupBox("Opslaan en back-ups", page);
  auto* sg = new QGridLayout(save);
  AutoBackupCB = Named<QCheckBox>(save, "AutoBackupCB", "Automatisch periodiek opslaan");
  BUTUD = NamedSpin(save, "BUTUD", 5, 60);
  MinutenLabel = OptiesLabel("minuten", save);
  BackupConfirmCB = Named<QCheckBox>(save, "BackupConfirmCB", "Bevestiging voor opslaan");
  BackupCB = Named<QCheckBox>(save, "BackupCB", "Maak back-up elke ");
  BUTHUD = NamedSpin(save, "BUTHUD", 1, 4);
  sg->addWidget(AutoBackupCB, 0, 0, 1, 3);
  sg->addWidget(OptiesLabel("Frequentie: elke ", save), 1, 0);
  sg->addWidget(BUTUD, 1, 1);
  sg->addWidget(MinutenLabel, 1, 2);
  sg->addWidget(BackupConfirmCB, 2, 0, 1, 3);
  sg->addWidget(BackupCB, 3, 0);
  sg->addWidget(BUTHUD, 3, 1);
  sg->addWidget(OptiesLabel("maanden", save), 3, 2);
  grid->addWidget(save, 0, 0);

  auto* snap = new QGroupBox("Buttons plaatsen", page);
  auto* ng = new QGridLayout(snap);
  SnapOnCB = Named<QCheckBox>(snap, "SnapOnCB", "Snap AAN");
  XSnapUD = NamedSpin(snap, "XSnapUD", 2, 25);
  YSnapUD = NamedSpin(snap, "YSnapUD", 2, 25);
  AutoScrollCB = Named<QCheckBox>(snap, "AutoScrollCB", "Autoscroll tijdens (ver)plaatsen van buttons");
  ng->addWidget(SnapOnCB, 0, 0);
  ng->addWidget(OptiesLabel("X", snap), 0, 1);
  ng->addWidget(XSnapUD, 0, 2);
  ng->addWidget(OptiesLabel("Y", snap), 0, 3);
  ng->addWidget(YSnapUD, 0, 4);
  ng->addWidget(OptiesLabel("Pixels", snap), 0, 5);
  ng->addWidget(AutoScrollCB, 1, 0, 1, 6);
  grid->addWidget(snap, 1, 0);

  auto* cur = new QGroupBox("Valuta", page);
  auto* cg = new QGridLayout(cur);
  EuroEd = NamedEdit(cur, "EuroEd", 3);
  CharMapBut = NoDefaultButton(cur, "CharMapBut", "...");
  CharMapBut->setVisible(!CharacterMapProgram().empty());
  FlEd = NamedEdit(cur, "FlEd", 3);
  EenEuroEd = Named<QLineEdit>(cur, "EenEuroEd");
  AltCurEd = NamedEdit(cur, "AltCurEd", 15);
  AltCurTekenLabel = OptiesLabel("", cur);
  AltCurTekenLabel->setObjectName("AltCurLabel");
  MaxBedrUD = NamedSpin(cur, "MaxBedrUD", 4, 9);
  MaxBedrEd = Named<QLineEdit>(cur, "MaxBedrEd");
  MaxBedrEd->setReadOnly(true);
  cg->addWidget(OptiesLabel("Euro Teken", cur), 0, 0);
  cg->addWidget(EuroEd, 0, 1);
  cg->addWidget(CharMapBut, 0, 2);
  AddGridRows(cg, cur, {{AltCurTekenLabel, FlEd}, {"1 Euro =", EenEuroEd}}, 1);
  cg->addWidget(AltCurEd, 2, 2);
  cg->addWidget(OptiesLabel("Max. bedrag", cur), 3, 0);
  cg->addWidget(MaxBedrEd, 3, 1, 1, 2);
  cg->addWidget(MaxBedrUD, 3, 3);
  grid->addWidget(cur, 2, 0);

  auto* std = new QGroupBox("Standaard keuzes", page);
  auto* dg = new QGridLayout(std);
  StdBronCB = new TBronBox(std);
  StdBronCB->setObjectName("StdBronCB");
  StdGroupCB = Named<QComboBox>(std, "StdGroupCB");
  AddGridRows(dg, std, {{"Standaard bron", StdBronCB}, {"Standaard groep", StdGroupCB}});
  grid->addWidget(std, 3, 0);

  auto* start = new QGroupBox("Opstarten en vensters", page);
  auto* tg = new QGridLayout(start);
  AutoCheckCB =
      Named<QCheckBox>(start, "AutoCheckCB", "Nieuwe Kasvolo versie: Automatische wekelijkse controle tijdens het opstarten. ");
  Button6 = NoDefaultButton(start, "Button6", "Handmatig: Controleer nu");
  ToekOSCB = Named<QCheckBox>(start, "ToekOSCB", "Check Toekomstige overschrijvingen tijdens het opstarten");
  SUSCB = Named<QCheckBox>(start, "SUSCB", "Openingsscherm overslaan");
  LACB = Named<QCheckBox>(start, "LACB", "Laatst geopende boekhouding automatisch openen");
  Button11 = NoDefaultButton(start, "Button11", "Recente bestanden lijst wissen");
  FPNCB = Named<QCheckBox>(start, "FPNCB", "Volledige bestandsnamen weergeven in Recente bestanden lijst");
  Button19 = NoDefaultButton(start, "Button19", "Test internet verbinding");
  InternetLabel = OptiesLabel("", start);
  InternetLabel->setObjectName("InternetLabel");
  IISCB = Named<QCheckBox>(start, "IISCB", "Internet verbinding controle uitschakelen");
  CHMCB = Named<QCheckBox>(start, "CHMCB", "Windows CHM help bestand gebruiken");
  ESCCB = Named<QCheckBox>(start, "ESCCB", "Sluit overzichtvensters met <ESC>");
  ForceSameMonitorCB = Named<QCheckBox>(start, "ForceSameMonitorCB", "Vensters altijd op monitor van hoofdscherm weergeven");
  tg->addWidget(AutoCheckCB, 0, 0);
  tg->addWidget(Button6, 0, 1);
  tg->addWidget(ToekOSCB, 1, 0, 1, 2);
  tg->addWidget(SUSCB, 2, 0, 1, 2);
  tg->addWidget(LACB, 3, 0, 1, 2);
  tg->addWidget(FPNCB, 4, 0);
  tg->addWidget(Button11, 4, 1);
  tg->addWidget(IISCB, 5, 0);
  tg->addWidget(Button19, 5, 1);
  tg->addWidget(InternetLabel, 6, 1);
  tg->addWidget(CHMCB, 6, 0);
  tg->addWidget(ESCCB, 7, 0, 1, 2);
  tg->addWidget(ForceSameMonitorCB, 8, 0, 1, 2);
  tg->setRowStretch(9, 1);
  grid->addWidget(start, 0, 1, 4, 1);
  grid->setRowStretch(4, 1);

  connect(AutoBackupCB, &QCheckBox::toggled, this, [this]() { AutoBackupCBClick(); });
  connect(CharMapBut, &QPushButton::clicked, this, []() { StartExternalProgram("CHARMAP.EXE", "", "", 1); });
  connect(AltCurEd, &QLineEdit::textChanged, this,
          [this](const QString& text) { AltCurTekenLabel->setText(QStr(kv::AltCurLabel(StdStr(text)))); });
  auto maxChanged = [this]() {
    MaxBedrEd->setText(QStr(MaxBedragText(StdStr(EuroEd->text()), MaxBedrUD->value(),
                                          ctx_.session.Regional.UserFormatSettings)));
    if (!loading_) ApplySample();
  };
  connect(MaxBedrUD, qOverload<int>(&QSpinBox::valueChanged), this, maxChanged);
  connect(EuroEd, &QLineEdit::textChanged, this, maxChanged);
  StdBronCB->OnChange = [this]() { stdBronChosen_ = true; };
  StdBronCB->OnShowBFBronnenChanged = [this](bool div, bool koers, bool bf, bool kost) {
    TOpties& o = ctx_.book.Opties;
    o.BronListDivBron = div;
    o.BronListKoersBron = koers;
    o.BronlistBelfBron = bf;
    o.BronListKostBron = kost;
    o.BronListSortMode = static_cast<uint8_t>(StdBronCB->Model().SortMode());
  };
  connect(Button6, &QPushButton::clicked, this, [this]() { Button6Click(); });
  // Without a version check of the program the button would do nothing.
  Button6->setEnabled(static_cast<bool>(ctx_.callUps.ManualVersionCheck) ||
                      (Windows() && static_cast<bool>(Windows()->VersionCheck)));
  connect(Button11, &QPushButton::clicked, this, [this]() { Button11Click(); });
  connect(Button19, &QPushButton::clicked, this, [this]() { Button19Click(); });
}

void TOptiesForm::FillStdBronCB() {
  const TOpties& o = ctx_.book.Opties;
  StdBronCB->List().clear();
  BuildBronList(ctx_.book, ctx_.session, StdBronCB->List(), ctx_.session.CurBoekjaar);
  StdBronCB->Init(o.Standardbron, o.BronListSortMode, o.BronlistBelfBron, o.BronListDivBron, o.BronListKoersBron,
                  o.BronListKostBron);
  stdBronChosen_ = false;
}

void TOptiesForm::AutoBackupCBClick() {
  const bool on = AutoBackupCB->isChecked();
  BUTUD->setEnabled(on);
  MinutenLabel->setEnabled(on);
  BackupConfirmCB->setEnabled(on);
}

void TOptiesForm::Button6Click() {
  std::function<bool()> check = ctx_.callUps.ManualVersionCheck;
  if (!check && Windows()) check = Windows()->VersionCheck;
  if (!check || !check()) return;
  reject();
  if (ctx_.callUps.CloseMainWindow) ctx_.callUps.CloseMainWindow();
}

void TOptiesForm::Button11Click() {
  ClearRecentFilesList(ctx_.recent, ctx_.session, ctx_.folders.StdDataFolder);
  if (ctx_.callUps.RecentFilesChanged) ctx_.callUps.RecentFilesChanged();
  ShowInformation(kRecentListCleared);
}

void TOptiesForm::Button19Click() {
  std::string kind;
  const bool online = GetConnectionState(kind);
  InternetLabel->setText(QStr(InternetTestText(online, kind)));
}

// ---- "&Directories" ------------------------------------------------------------------------------

void TOptiesForm::BuildDirectories(QWidget* page) {
  auto* grid = new QGridLayout(page);
  for (std::size_t i = 0; i < DirEds.size(); ++i) {
    const int row = static_cast<int>(i);
    grid->addWidget(OptiesLabel(kOptiesFolderCaptions[i], page), row, 0);
    DirEds[i] = new QLineEdit(page);
    DirEds[i]->setObjectName(QString("DirEd%1").arg(row + 1));
    grid->addWidget(DirEds[i], row, 1);
    DirButs[i] = new QPushButton("Directory zoeken", page);
    DirButs[i]->setObjectName(QString("DirBut%1").arg(row + 1));
    DirButs[i]->setAutoDefault(false);
    grid->addWidget(DirButs[i], row, 2);
    connect(DirButs[i], &QPushButton::clicked, this, [this, row]() { BrowseDir(row); });
  }
  WinCopyCB = Named<QCheckBox>(
      page, "WinCopyCB", "Windows Copy functie gebruiken bij het maken van backup en het installeren van updates");
  grid->addWidget(WinCopyCB, 7, 0, 1, 3);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(1, 1);
}

void TOptiesForm::BrowseDir(int index) {
  const std::size_t i = static_cast<std::size_t>(index);
  std::string folder = StdStr(DirEds[i]->text());
  const bool chosen = BrowseFolder ? BrowseFolder(kOptiesFolderBrowseCaptions[i], folder)
                                   : BrowseForFolder(kOptiesFolderBrowseCaptions[i], folder);
  if (chosen) DirEds[i]->setText(QStr(folder));
}

// ---- "&Printen" ----------------------------------------------------------------------------------

void TOptiesForm::BuildPrinten(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* margins = new QGroupBox("Print Marges in mm", page);
  auto* mg = new QGridLayout(margins);
  LMarginUD = NamedSpin(margins, "LMarginUD", 5, 100, 5);
  RMarginUD = NamedSpin(margins, "RMarginUD", 5, 100, 5);
  TMarginUD = NamedSpin(margins, "TMarginUD", 5, 100, 5);
  BMarginUD = NamedSpin(margins, "BMarginUD", 5, 100, 5);
  AddGridRows(mg, margins, {{"Links", LMarginUD}, {"Rechts", RMarginUD}, {"Boven", TMarginUD}, {"Onder", BMarginUD}});
  AllMarginsBut = NoDefaultButton(margins, "AllMarginsBut", "Marges voor alle overzichten toepassen");
  mg->addWidget(AllMarginsBut, 4, 0, 1, 2);
  grid->addWidget(margins, 0, 0);

  auto* fonts = new QGroupBox("Fonts", page);
  auto* fg = new QVBoxLayout(fonts);
  HeaderFontBut = NoDefaultButton(fonts, "HeaderFontBut", "&Rapport titel");
  SubHeaderFontBut = NoDefaultButton(fonts, "SubHeaderFontBut", "Rapport subtitel");
  FixedFontBut = NoDefaultButton(fonts, "FixedFontBut", "Tabel vaste rijen en kolommen");
  CellFontBut = NoDefaultButton(fonts, "CellFontBut", "Tabel ");
  for (QPushButton* b : {HeaderFontBut, SubHeaderFontBut, FixedFontBut, CellFontBut}) fg->addWidget(b);
  grid->addWidget(fonts, 0, 1);

  PrintBGCB = Named<QCheckBox>(page, "PrintBGCB", "Print Achtergrondkleuren in tabellen");
  PrintColorCB = Named<QCheckBox>(page, "PrintColorCB", "Print bedragen in kleur");
  PrinterBut = NoDefaultButton(page, "PrinterBut", "Printer Instellingen");
  grid->addWidget(PrintBGCB, 1, 0, 1, 2);
  grid->addWidget(PrintColorCB, 2, 0, 1, 2);
  grid->addWidget(PrinterBut, 3, 0);
  grid->setRowStretch(4, 1);

  connect(AllMarginsBut, &QPushButton::clicked, this, [this]() {
    ApplyMarginsToAllWindows(ctx_.tables, LMarginUD->value(), RMarginUD->value(), TMarginUD->value(),
                             BMarginUD->value());
  });
  connect(HeaderFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintHeaderFont); });
  connect(SubHeaderFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintSubHeaderFont); });
  connect(FixedFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintGridFixedFont); });
  connect(CellFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintGridCellFont); });
  // The set-up of the printer every printout of the program goes to, as "Printer instellingen".
  connect(PrinterBut, &QPushButton::clicked, this, [this]() {
    TQtPrintDevice device(ProgramPrinter(), this);
    device.Setup();
  });
}

void TOptiesForm::ChangePrintFont(FontRecord TOpties::*field) {
  FontRecord font = ctx_.book.Opties.*field;
  if (PickFont(font)) ctx_.book.Opties.*field = font;
}

// ---- "&Weergave" ---------------------------------------------------------------------------------

void TOptiesForm::BuildWeergave(QWidget* page) {
  auto* grid = new QGridLayout(page);

  auto* funds = new QGroupBox("Beleggingsfondsbuttons", page);
  auto* fg = new QGridLayout(funds);
  BelfRendCB = Named<QCheckBox>(funds, "BelfRendCB", "Kleurtinten gebruiken om rendement weer te geven");
  BelfMonthsUD = NamedSpin(funds, "BelfMonthsUD", 1, 12);
  BelfPercUD = NamedSpin(funds, "BelfPercUD", 1, 150);
  BelfHintsCB = Named<QCheckBox>(funds, "BelfHintsCB", "Hints tonen met koers en rendement informatie");
  fg->addWidget(BelfRendCB, 0, 0, 1, 2);
  AddGridRows(fg, funds, {{"Maanden", BelfMonthsUD}, {"Percentage", BelfPercUD}}, 1);
  fg->addWidget(BelfHintsCB, 3, 0, 1, 2);
  grid->addWidget(funds, 0, 0);

  auto* hints = new QGroupBox("Hints", page);
  auto* hg = new QVBoxLayout(hints);
  ShowHintsCB = Named<QCheckBox>(hints, "ShowHintsCB", "Algemene hints tonen");
  RekNrHintsCB = Named<QCheckBox>(hints, "RekNrHintsCB", "Rekeningnummerhints tonen");
  BankOnlyCB = Named<QCheckBox>(hints, "BankOnlyCB", "Alleen van bankrekeningen");
  RenteHintsCB = Named<QCheckBox>(hints, "RenteHintsCB", "Rentepercentage en deposito hint");
  for (QCheckBox* b : {ShowHintsCB, RekNrHintsCB, BankOnlyCB, RenteHintsCB}) hg->addWidget(b);
  grid->addWidget(hints, 1, 0);

  auto* markers = new QGroupBox("Buttonmarkers", page);
  auto* kg = new QVBoxLayout(markers);
  InfoMarkerCB = Named<QCheckBox>(markers, "InfoMarkerCB", "Opmerking-markers");
  GroupMarkerCB = Named<QCheckBox>(markers, "GroupMarkerCB", "Bron-, groep-, formule-markers");
  kg->addWidget(InfoMarkerCB);
  kg->addWidget(GroupMarkerCB);
  grid->addWidget(markers, 2, 0);

  auto* general = new QGroupBox("Algemeen", page);
  auto* gg = new QVBoxLayout(general);
  MenuIconsCB = Named<QCheckBox>(general, "MenuIconsCB", "Iconen in popup-menu's tonen");
  StatusbarCB = Named<QCheckBox>(general, "StatusbarCB", "Statusbar tonen");
  StatusBarLeftCB = Named<QCheckBox>(general, "StatusBarLeftCB", "Kasvolo status buttonbar");
  for (QCheckBox* b : {MenuIconsCB, StatusbarCB, StatusBarLeftCB}) gg->addWidget(b);
  grid->addWidget(general, 3, 0);

  auto* days = new QGroupBox("Feestdagen en bijzondere kalenderdagen", page);
  auto* dg = new QVBoxLayout(days);
  FDCalCB = Named<QCheckBox>(days, "FDCalCB", "Weergeven in kalender");
  FDEDCB = Named<QCheckBox>(days, "FDEDCB", "Weergeven in datum invoerveld");
  HolidaysBut = NoDefaultButton(days, "HolidaysBut", "Overige kalenderdagen opties");
  HolidaysBut->setEnabled(CanEditHolidays());
  dg->addWidget(FDCalCB);
  dg->addWidget(FDEDCB);
  dg->addWidget(HolidaysBut);
  grid->addWidget(days, 0, 1);

  auto* iban = new QGroupBox("IBAN nummers", page);
  auto* ig = new QVBoxLayout(iban);
  IBANCB = Named<QCheckBox>(iban, "IBANCB", "In blokken van 4 karakters weergeven (v.b.: NL12 ABNA 0123 4567 89)");
  ig->addWidget(IBANCB);
  grid->addWidget(iban, 1, 1);

  auto* skin = new QGroupBox("Skin", page);
  auto* sg = new QVBoxLayout(skin);
  SkinCB = Named<QComboBox>(skin, "SkinCB");
  SkinWarning1 = OptiesLabel(
      "Sommige door de gebruiker ingestelde interface kleuren kunnen overschreven worden door het kiezen van een "
      "andere skin. ",
      skin);
  SkinWarning1->setObjectName("SkinWarning1");
  SkinWarning1->setWordWrap(true);
  SkinWarning2 = OptiesLabel("Na het wisselen van skin, kunt u Kasvolo het beste opnieuw opstarten", skin);
  SkinWarning2->setObjectName("SkinWarning2");
  SkinWarning2->setWordWrap(true);
  AdjustTabColorsCB = Named<QCheckBox>(skin, "AdjustTabColorsCB", "Tabelkleuren aanpassen aan skin");
  AdjustGrafColorsCB = Named<QCheckBox>(skin, "AdjustGrafColorsCB", "Grafiekkleuren aanpassen aan skin");
  SkinColorsBut = NoDefaultButton(skin, "SkinColorsBut", "Standaard kleuren vullen met skin kleuren");
  sg->addWidget(SkinCB);
  sg->addWidget(SkinWarning1);
  sg->addWidget(SkinWarning2);
  sg->addWidget(AdjustTabColorsCB);
  sg->addWidget(AdjustGrafColorsCB);
  sg->addWidget(SkinColorsBut);
  grid->addWidget(skin, 2, 1, 2, 1);
  grid->setRowStretch(4, 1);

  connect(BelfRendCB, &QCheckBox::toggled, this, [this]() { BelfRendCBClick(); });
  connect(HolidaysBut, &QPushButton::clicked, this, [this]() { HolidaysButClick(); });
  connect(SkinCB, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { SkinCBChange(); });
  connect(AdjustTabColorsCB, &QCheckBox::clicked, this, [this]() { AdjustTabColorsCBClick(); });
  connect(SkinColorsBut, &QPushButton::clicked, this, [this]() { SkinColorsButClick(); });
}

void TOptiesForm::BelfRendCBClick() {
  BelfMonthsUD->setEnabled(BelfRendCB->isChecked());
  BelfPercUD->setEnabled(BelfRendCB->isChecked());
}

void TOptiesForm::HolidaysButClick() {
  EditHolidays(this);
  FDCalCB->setChecked(ctx_.book.Kalender.FeestdagenInKalender != 0);
  FDEDCB->setChecked(ctx_.book.Kalender.FeestdagenInDatumveld != 0);
}

bool TOptiesForm::WindowsStyle() const { return ctx_.program.Skin.empty() || ctx_.program.Skin == "Windows"; }

void TOptiesForm::SkinCBChange() {
  if (loading_) return;
  ctx_.program.StyleSwitching = true;
  ctx_.program.Skin = SkinOfItem(skinItems_, SkinCB->currentIndex());
  if (ctx_.callUps.SwitchStyle) ctx_.callUps.SwitchStyle(ctx_.program.Skin);
  const bool dark = ctx_.session.Regional.DarkMode != 0;
  RibFontBut->setEnabled(!dark);
  AdaptTableColors(ctx_.book.Opties, ctx_.book.Kalender, ActiveStyleColors(), AdjustTabColorsCB->isChecked(), true,
                   WindowsStyle(), ctx_.program.RibGradientColor1, ctx_.program.RibGradientColor2);
  ShowSkinWarnings(true);
  DrawSampleGrid();
  DrawSampleRibbon();
}

void TOptiesForm::ShowSkinWarnings(bool highlighted) {
  QColor colour = palette().color(QPalette::WindowText);
  if (highlighted) colour = ctx_.session.Regional.DarkMode ? QColor(Qt::yellow) : QColor(Qt::red);
  for (QLabel* l : {SkinWarning1, SkinWarning2}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
  }
}

void TOptiesForm::AdjustTabColorsCBClick() {
  AdaptTableColors(ctx_.book.Opties, ctx_.book.Kalender, ActiveStyleColors(), AdjustTabColorsCB->isChecked(), false,
                   WindowsStyle(), ctx_.program.RibGradientColor1, ctx_.program.RibGradientColor2);
  DrawSampleGrid();
  DrawSampleRibbon();
}

void TOptiesForm::SkinColorsButClick() {
  if (!AskConfirmation(kFillCustomColorsQuestion)) return;
  FillCustomColorsFromSkin(ctx_.tables, ctx_.book.Opties, ctx_.session.Regional, ctx_.program.RibGradientColor1,
                           ctx_.program.RibGradientColor2);
}

// ---- "KNMI data" -----------------------------------------------------------------------------------

void TOptiesForm::BuildKNMI(QWidget* page) {
  auto* grid = new QGridLayout(page);
  StationCB = Named<QComboBox>(page, "StationCB");
  for (const char* line : kWeatherStations) StationCB->addItem(QString::fromUtf8(line));
  AutoWeatherCB = Named<QCheckBox>(page, "AutoWeatherCB", "Automatisch 1 keer per maand ophalen");
  HistoricBut = NoDefaultButton(page, "HistoricBut", "Download KNMI gegevens 1980-2010 (~1.3 MB)");
  CurrentBut = NoDefaultButton(page, "CurrentBut", "Download actuele KNMI gegevens: 2011- nu");
  WeatherYS = new TYearSelector(ctx_.session.Clock(), page);
  WeatherYS->setObjectName("WeatherYS");
  TestChartBut = NoDefaultButton(page, "TestChartBut", "Test Grafiek");
  grid->addWidget(OptiesLabel("Weerstation", page), 0, 0);
  grid->addWidget(StationCB, 0, 1);
  grid->addWidget(AutoWeatherCB, 1, 0, 1, 2);
  grid->addWidget(HistoricBut, 2, 0, 1, 2);
  grid->addWidget(CurrentBut, 3, 0, 1, 2);
  grid->addWidget(WeatherYS, 4, 0);
  grid->addWidget(TestChartBut, 4, 1);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(2, 1);

  // The downloads, the conversion and the chart belong to the weather data and the chart
  // window; without them their buttons stay disabled.
  HistoricBut->setEnabled(static_cast<bool>(ctx_.callUps.DownloadHistoricWeather));
  CurrentBut->setEnabled(ctx_.callUps.DownloadCurrentWeather || ctx_.callUps.ConvertWeatherFile);
  TestChartBut->setEnabled(static_cast<bool>(ctx_.callUps.ShowWeatherChart));
  connect(StationCB, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { StationCBChange(); });
  connect(HistoricBut, &QPushButton::clicked, this, [this]() { ctx_.callUps.DownloadHistoricWeather(); });
  connect(CurrentBut, &QPushButton::clicked, this, [this]() { CurrentButClick(); });
  connect(TestChartBut, &QPushButton::clicked, this, [this]() { ctx_.callUps.ShowWeatherChart(WeatherYS->Yearsel()); });
}

void TOptiesForm::StationCBChange() {
  ctx_.book.Opties.WeatherStation = WeatherStationOfLine(StdStr(StationCB->currentText()));
}

void TOptiesForm::CurrentButClick() {
  if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
    if (ctx_.callUps.DownloadCurrentWeather) ctx_.callUps.DownloadCurrentWeather();
    return;
  }
  if (!ctx_.callUps.ConvertWeatherFile) return;
  std::string fileName;
  bool chosen = false;
  if (ChooseWeatherFile) {
    chosen = ChooseWeatherFile(fileName);
  } else {
    const QString name = QFileDialog::getOpenFileName(this, QString(), QStr(ctx_.folders.StdDataFolder),
                                                      "KNMI txt data file (*.txt)");
    chosen = !name.isEmpty();
    fileName = StdStr(name);
  }
  if (chosen) ctx_.callUps.ConvertWeatherFile(fileName);
}

}  // namespace kv
