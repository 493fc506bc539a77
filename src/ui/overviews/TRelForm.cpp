#include "ui/overviews/TRelForm.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/platform/KVShell.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstNav.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/RibbonGlyphs.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/overviews/TChangeRelGroupForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/KZLaunchersQt.h"
#include "ui/tools/TSelectItemsForm.h"
#include "ui/transactions/TEditRelForm.h"

namespace kv {

namespace {

constexpr QRgb kRelFormEdit = 0x2E8B57, kRelFormTools = 0x4F6272, kRelFormFilter = 0x2F6DB5, kRelFormMail = 0xB8860B;

enum TRelFormImage : int {
  riNew, riEdit, riDelete, riGroup, riWeb, riMail, riPrint, riFields, riFilterOff, riFilterOn, riBands, riCount
};

constexpr TRibbonGlyph kRelFormGlyphs[] = {
    {"+", kRelFormEdit},               // riNew
    {"\xE2\x9C\x8E", kRelFormEdit},    // riEdit
    {"\xE2\x9C\x97", kRelFormEdit},    // riDelete
    {"\xE2\x98\xB0", kRelFormEdit},    // riGroup
    {"\xE2\x8C\x82", kRelFormTools},   // riWeb
    {"@", kRelFormMail},               // riMail
    {"P", kRelFormTools},              // riPrint
    {"\xE2\x96\xA4", kRelFormTools},   // riFields
    {"\xE2\x96\xBD", kRelFormFilter},  // riFilterOff
    {"\xE2\x96\xBC", kRelFormFilter},  // riFilterOn
    {"\xE2\x96\xA6", kRelFormFilter},  // riBands
};
static_assert(sizeof(kRelFormGlyphs) / sizeof(kRelFormGlyphs[0]) == riCount, "one picture per index");

constexpr const char* kRelFilterOffHint = "Klik met de <Rechter Muistoets> op de kolomkoppen om filters in te stellen.";
constexpr const char* kRelFilterOnHint = "Verwijder alle filters";

}  // namespace

TRelForm::TRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender)
    : TKZStandaardForm(owner, kRelFormTag), book_(book), session_(session), kalender_(kalender) {
  setObjectName("RelForm");
  setWindowTitle("Relatielijst");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(700, 300);
  setProperty("HelpContext", kRelFormHelpContext);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();

  RelGrid = new TKVGrid(session_.Regional.UserFormatSettings, {}, ClientArea());
  RelGrid->setObjectName("RelGrid");
  RelGrid->Options |= goColSizing;
  TKVGridModel& m = RelGrid->Model();
  m.SortingAllowed = true;
  m.FiltersAllowed = true;
  m.MarkRows = true;
  m.ColorSortedAllowed = true;
  m.Clock = &session_.Clock();
  m.OnAfterFilter = [this]() { FilterChanged(); };
  RelGrid->OnExportNumber = [](double value) { SendToCalculator(value); };
  ClientLayout()->addWidget(RelGrid, 1);
  connect(RelGrid, &TKVGrid::DoubleClicked, this, [this]() {
    // The double click went down on a row: the marks go and that row is changed; on the header
    // it sorted.
    if (dblClickRow_ < RelGrid->Model().FixedRows()) return;
    RelGrid->Model().MarkAllRows(false);
    RelGrid->Model().CountMarkedRows();
    Wijzigen();
  });

  BuildRibbon();
  resize(1000, 560);
  if (book_.Events) book_.Events->Subscribe(this);
}

TRelForm::~TRelForm() {
  if (book_.Events) book_.Events->Unsubscribe(this);
  if (!closed_ && RibPageControl1) StoreProgramRibSettings(*RibPageControl1);
}

QAction* TRelForm::MakeAction(const char* name, const QString& caption, const char* hint, int image) {
  QAction* a = NewWindowAction(this, name, caption, hint);
  SetActionImageIndex(a, image);
  addAction(a);
  return a;
}

void TRelForm::BuildRibbon() {
  NieuweRelatie = MakeAction("NieuweRelatie", "Nieuw", "Voeg relatie toe aan lijst <INS>", riNew);
  RelatieWijzigen = MakeAction("RelatieWijzigen", "Wijzigen", "Wijzig geselecteerde relatie <ENTER/Dubbelklikken>", riEdit);
  RelatieVerwijderen = MakeAction("RelatieVerwijderen", "Verwijderen", "Verwijder geselecteerde relaties <DEL>", riDelete);
  RelatieGroepWijzigen = MakeAction("RelatieGroepWijzigen", "Groep\r\nwijzigen",
                                    "Relatiegroep van alle geselecteerde relaties wijzigen", riGroup);
  WebsiteRelatie = MakeAction("WebsiteRelatie", "Bezoek\r\nWebsite", "Ga naar de website van de geselecteerde relatie", riWeb);
  MailRelatie = MakeAction("MailRelatie", "E-mail\r\nsturen", "Stuur e-mail naar geselecteerde relatie", riMail);
  PrintTabel = MakeAction("PrintTabel", "Tabel", "Tabel Printen", riPrint);
  SelecteerVelden = MakeAction("SelecteerVelden", "Selecteer\r\nvelden", "Weer te geven velden selecteren", riFields);
  FilterRelaties = MakeAction("FilterRelaties", "Filter", kRelFilterOffHint, riFilterOff);
  SelectRelatieGroep = MakeAction("SelectRelatieGroep", "Groep\r\nselecteren", "Weer te geven relatiegroep selecteren",
                                  riGroup);
  RelColorSort = MakeAction("RelColorSort", "Achtergrond kleuren\r\nna sortering", "", riBands);
  RelColorSort->setCheckable(true);

  connect(NieuweRelatie, &QAction::triggered, this, [this]() { Nieuw(); });
  connect(RelatieWijzigen, &QAction::triggered, this, [this]() { Wijzigen(); });
  connect(RelatieVerwijderen, &QAction::triggered, this, [this]() { Verwijderen(); });
  connect(RelatieGroepWijzigen, &QAction::triggered, this, [this]() { GroepWijzigen(); });
  connect(WebsiteRelatie, &QAction::triggered, this, [this]() { Website(); });
  connect(MailRelatie, &QAction::triggered, this, [this]() { Mail(); });
  connect(PrintTabel, &QAction::triggered, this, [this]() { PrintTabelExecute(); });
  connect(SelecteerVelden, &QAction::triggered, this, [this]() { VeldenSelecteren(); });
  connect(FilterRelaties, &QAction::triggered, this, [this]() {
    RelGrid->Model().ClearFilters();
    RelGrid->Invalidate();
  });
  connect(RelColorSort, &QAction::triggered, this, [this]() { ColorSortExecute(); });

  // The group list, in the order it drops down: the twelve groups with a name, all, all with the
  // old ones, and last the group of counterparties without one (tag 100).
  groepGroup_ = new QActionGroup(this);
  groepGroup_->setExclusive(true);
  GroepSelAL.assign(kRelGroupAllWithOld + 1, nullptr);
  const auto groepAction = [this](int sel, const char* name, const QString& caption) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setData(100 + sel);
    groepGroup_->addAction(a);
    connect(a, &QAction::triggered, this, [this, sel]() { SetGroupSel(sel); });
    GroepSelAL[static_cast<std::size_t>(sel)] = a;
    return a;
  };
  std::vector<QAction*> dropDown;
  for (int sel = 1; sel <= kRelGroupOld; ++sel)
    dropDown.push_back(groepAction(sel, ("Action" + std::to_string(sel)).c_str(), QString()));
  dropDown.push_back(groepAction(kRelGroupAll, "AlleRelaties", "Alle Relaties"));
  dropDown.push_back(groepAction(kRelGroupAllWithOld, "AlleRelatiesIncOld", "Alle relaties incl. oude relaties"));
  dropDown.push_back(groepAction(0, "GeenRelaties", QString()));

  RibPageControl1 = new TRibPageControl(this);
  SetUpWindowRibbon(*RibPageControl1, kRelFormTag, session_.Regional, this, kRelFormGlyphs, 0.5, PNGImageList,
                    PNGImageList_16);
  TRibPage* page = RibPageControl1->AddPage("RelatiesTab", "Relaties");
  TRibPanel* bewerken = page->AddPanel("Bewerken_Panel", "Bewerken");
  filler_.AddButton(bewerken, NieuweRelatie, 'L');
  filler_.AddButton(bewerken, RelatieWijzigen, 'L');
  filler_.AddButton(bewerken, RelatieVerwijderen, 'L');
  filler_.AddButton(bewerken, RelatieGroepWijzigen, 'L');
  bewerken->SetCollapsedImageNumber(riEdit);
  TRibPanel* tools = page->AddPanel("Tools_Panel", "Tools");
  filler_.AddButton(tools, WebsiteRelatie, 'L');
  filler_.AddButton(tools, MailRelatie, 'L');
  filler_.AddButton(tools, PrintTabel, 'L');
  filler_.AddButton(tools, SelecteerVelden, 'L');
  tools->SetCollapsedImageNumber(riPrint);
  TRibPanel* filter = page->AddPanel("Filter_Panel", "Filter");
  filler_.AddButton(filter, FilterRelaties, 'L');
  GroepButton = filler_.AddButton(filter, SelectRelatieGroep, 'L');
  GroepButton->SetRibPopupActionlist(dropDown);
  connect(SelectRelatieGroep, &QAction::triggered, this, [this]() { ShowDropDownMenu(GroepButton); });
  filter->SetCollapsedImageNumber(riFilterOff);
  TRibPanel* opties = page->AddPanel("Opties_Panel", "Opties");
  filler_.AddButton(opties, RelColorSort, 'L');
  opties->SetCollapsedImageNumber(riBands);
  RibPageControl1->SetRibbonHideTabs(true);
  RibPageControl1->Loaded();
  RibPageControl1->SetHelpContext(kRelFormHelpContext);
  KeepContentsBelowRibbon(this, *RibPageControl1);
  CenterActionCaptions(this, *RibPageControl1);
  LoadProgramRibSettings(*RibPageControl1);
}

// ---- Showing and closing ------------------------------------------------------------------------

void TRelForm::FormShow() {
  TKZStandaardForm::FormShow();
  try {
    CloseOnEscape = book_.Opties.EscCloseOverzicht;
    ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
    RelPreparePrintSettings(book_, false);
    ApplyGridSettings(*RelGrid, book_.Opties, session_.ValutaMode);
    for (int sel = 0; sel <= kRelGroupOld; ++sel)
      GroepSelAL[static_cast<std::size_t>(sel)]->setText(QStr(book_.RelatieSoorten[static_cast<std::size_t>(sel)]));
    TKVGridModel& m = RelGrid->Model();
    if (ReadRelFormData(FormDataBuf, State)) {
      m.SetSortMode(State.SortMode);
      m.SetSortColumn(State.SortColumn);
    }
    RelColorSort->setChecked(State.ColorBands);
    m.ColorSorted = State.ColorBands;
    SetGroupCaption();
    m.MarkRows = true;
    RelGrid->ResetRowHeights();
    ready_ = true;
    FillGrid();
    m.SetCurrentCell(1, 1);
    // The list starts at its left edge, the marks in sight, whatever the grid's size was while
    // the window was being laid out.
    RelGrid->SetLeftCol(0);
    RibPageControl1->UpdateFonts();
    RelGrid->setFocus();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRelFormModule, "FormShow", e.what());
  }
}

void TRelForm::StoreState() {
  StoreRelColWidths(RelGrid->Model(), State);
  State.SortMode = RelGrid->Model().SortMode();
  State.SortColumn = RelGrid->Model().SortColumn();
  State.ColorBands = RelColorSort->isChecked();
  WriteRelFormData(FormDataBuf, State);
  StoreProgramRibSettings(*RibPageControl1);
}

void TRelForm::done(int result) {
  if (!closed_) {
    closed_ = true;
    StoreState();
  }
  TKZStandaardForm::done(result);
}

void TRelForm::FormKeyUp(QKeyEvent* event) {
  TKZStandaardForm::FormKeyUp(event);
  RibPageControl1->KeyboardControlKeyReleased(event);
}

bool TRelForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RelGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          Wijzigen();
          return true;
        case Qt::Key_Insert:
          Nieuw();
          return true;
        case Qt::Key_Delete:
          Verwijderen();
          return true;
        default:
          break;
      }
    }
  }
  if (watched == RelGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    int col = -1;
    RelGrid->MouseToCell(static_cast<QMouseEvent*>(event)->position().toPoint(), col, dblClickRow_);
  }
  if (watched == RelGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // A column may have been sized on the header: the widths follow the user.
    StoreRelColWidths(RelGrid->Model(), State);
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// ---- The table ----------------------------------------------------------------------------------

void TRelForm::SetGroupCaption() {
  setWindowTitle(QStr(RelGroupCaption(book_, State.GroupSel)));
  if (State.GroupSel >= 0 && State.GroupSel < static_cast<int>(GroepSelAL.size()))
    GroepSelAL[static_cast<std::size_t>(State.GroupSel)]->setChecked(true);
}

void TRelForm::SetGroupSel(int groupSel) {
  State.GroupSel = groupSel;
  SetGroupCaption();
  FillGrid();
}

void TRelForm::FillGrid() {
  if (!ready_) return;
  changed_ = false;
  FillRelGrid(book_, State, session_.Today(), RelGrid->Model(), rows_);
  RelGrid->Invalidate();
}

void TRelForm::FilterChanged() {
  const bool active = RelGrid->Model().ActiveFilterCount > 0;
  SetActionImageIndex(FilterRelaties, active ? riFilterOn : riFilterOff);
  // The screen tip follows: its header above the hint, as every command's.
  FilterRelaties->setToolTip(QString("Filter\n") + (active ? kRelFilterOnHint : kRelFilterOffHint));
}

void TRelForm::ColorSortExecute() {
  TKVGridModel& m = RelGrid->Model();
  m.ColorSorted = RelColorSort->isChecked();
  State.ColorBands = m.ColorSorted;
  if (!m.ColorSorted) ClearSortBands(m);
  m.Sort(true);
  RelGrid->Invalidate();
}

// ---- The actions --------------------------------------------------------------------------------

int TRelForm::MarkedRelatie() {
  if (RelCount() == 0) return 0;
  TKVGridModel& m = RelGrid->Model();
  MarkRelSelection(m);
  RelGrid->Invalidate();
  return RelIndexOfRow(rows_, FirstMarkedRelRow(m));
}

void TRelForm::Nieuw() {
  ShowRelatie(book_, session_, kalender_, -1, this);
  StoreRelColWidths(RelGrid->Model(), State);
  FillGrid();
}

void TRelForm::Wijzigen() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  ShowRelatie(book_, session_, kalender_, index, this);
  StoreRelColWidths(RelGrid->Model(), State);
  FillGrid();
}

void TRelForm::Verwijderen() {
  if (RelCount() == 0) return;
  MarkedRelatie();
  if (DeleteMarkedRelaties(book_, RelGrid->Model(), rows_) < 0) {
    // "Nee": the marks made for the question stay.
    RelGrid->Invalidate();
    return;
  }
  FillGrid();
}

void TRelForm::GroepWijzigen() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  TChangeRelGroupForm dialog(this, book_);
  dialog.InitialIndex = RelGroupDialogIndex(book_.Relaties[index].Categorie);
  if (dialog.exec() != QDialog::Accepted) return;
  SetMarkedRelatieGroup(book_, RelGrid->Model(), rows_, dialog.CodeCB->currentIndex());
  FillGrid();
}

void TRelForm::Mail() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  const std::string address = RelMailAddress(book_.Relaties[index]);
  if (!address.empty()) SendMailTo(address);
}

void TRelForm::Website() {
  const int index = MarkedRelatie();
  if (index <= 0) return;
  const std::string site = RelWebsite(book_.Relaties[index]);
  if (!site.empty()) OpenURL(site);
}

void TRelForm::VeldenSelecteren() {
  StoreRelColWidths(RelGrid->Model(), State);
  SelItemsRecord sel = RelFieldSelection(State);
  if (SelectItems(this, sel) != QDialog::Accepted) return;
  TakeRelFieldSelection(sel, State);
  FillGrid();
}

bool TRelForm::PrintTabelExecute() {
  TKVGridModel& m = RelGrid->Model();
  m.CountMarkedRows();
  RelPreparePrintSettings(book_, m.MarkedRowCount > 0);
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter printer(m, printing.Engine);
  printer.ScreenPixelsPerInch = logicalDpiX();
  return PrintRelTable(book_, printing.Engine, StdStr(windowTitle()), m, printer);
}

// ---- Following the book -------------------------------------------------------------------------

void TRelForm::RecordsChanged(TRecordKind kind) {
  if (kind == TRecordKind::Counterparties) changed_ = true;
}

void TRelForm::ChangesDone() {
  if (!changed_ || refillPosted_) return;
  refillPosted_ = true;
  QTimer::singleShot(0, this, [this]() {
    refillPosted_ = false;
    if (changed_ && ready_ && !closed_) {
      StoreRelColWidths(RelGrid->Model(), State);
      FillGrid();
    }
  });
}

void ShowRelForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender) {
  HideFloatingWindows();
  TRelForm form(owner, book, session, kalender);
  form.exec();
}

}  // namespace kv
