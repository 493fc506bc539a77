// The balances window of several sources or groups: its grid, showing and closing with the words
// it keeps, the period and the year range, the tabs and their fills, the choice of what is
// shown, and following the book.
#include "ui/overviews/TMaandsaldosform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

// State, OpenMonth and OpenYear are declared before ctx_, so they read the context before it is
// moved into ctx_; declared after it, they would read a moved-from object. refill_ is declared
// last and so is the last of them to start.
TMaandsaldosform::TMaandsaldosform(QWidget* owner, Book& book, Session& session, TMaandsaldosContext context)
    : TOverviewForm(owner, kMaandsaldosTag, book, session), State(context.Start),
      OpenMonth(context.Page == msgMaand), OpenYear(context.Page == msgJaar), ctx_(std::move(context)),
      refill_(this, book, TBookConcerns::All(), [this](const TBookChanges&) { RefillAfterChange(); }) {
  setObjectName("Maandsaldosform");
  setWindowTitle("Maandsaldo's Bronnen");
  DataGrid1 = NewOverviewGrid(this, session_, "DataGrid1");
  TKVGridModel& m = DataGrid1->Model();
  // The sort of the balances grid is kept across refills and sessions.
  m.OnAfterSort = [this](uint8_t mode, int column) {
    // The month and year grids share this model, so a sort made there is not stored as the sort of
    // the balances grid.
    if (State.GridKind != msgSaldos) return;
    State.SavedSortColumn = column;
    State.SavedSortMode = mode;
  };
  ClientLayout()->addWidget(DataGrid1, 1);
  FoldsRibbonBack = true;
  // The ribbon takes the action pointers by value, so the actions must exist before BuildRibbon
  // runs.
  BuildActions();
  BuildRibbon();
  resize(1000, 650);
}

TMaandsaldosform::~TMaandsaldosform() = default;

// ---- Showing and closing ------------------------------------------------------------------------

void TMaandsaldosform::FormShow() {
  TOverviewForm::FormShow();
  try {
    const bool groups = book_.Groepen.Count() > 0;
    BronGroep_Groepen->setEnabled(groups);
    BronGroep_SelectGroep->setEnabled(groups);
    CloseOnEscape = book_.Opties.EscCloseOverzicht;
    // A book without groups can show only sources, whatever the choice was when the window last
    // closed or was opened on.
    if (!groups) State.ShowBronnen = true;
    // While Ready is false, RefreshGrid returns at once and the ribbon's page changes are ignored,
    // so the boxes and selections below can be set in steps without a fill on half-set state.
    State.Ready = false;
    ReadMaandsaldosFormData(FormDataBuf, State, book_, session_.CurBoekjaar, session_.Today());
    MSPreparePrintSettings(book_);
    ApplyGridSettings(*DataGrid1, book_.Opties, session_.ValutaMode);
    ApplyDecimals();
    UpdatePeriod(false, false);
    UpdateYearRange(false, false);
    // Slot 0 of a selection is a filler and the items start at 1, so a size below 2 means that
    // nothing is chosen. The default group then gives {0, StandardGroup}, provided the book still
    // has it.
    if (State.SelGroepen.size() < 2 && book_.Groepen.Valid(book_.Opties.StandardGroup))
      State.SelGroepen = {0, book_.Opties.StandardGroup};
    if (State.GroupMembers && State.GroepIndex > 0) {
      State.SelBronnen = {0};
      const int line = book_.Groepen[State.GroepIndex].HoofdgroepNummer;
      State.ItemCount = SelectGroepenBronnen(book_, line, State.StartYear(), State.EndYear(), State.SelBronnen);
      // FillGroupCB puts back the text the box had before, and at the first showing there was
      // none; the name of the kept group is therefore looked up here, after the list of names was
      // filled.
      GroupCB->setCurrentIndex(GroupCB->findText(QStr(book_.Groepen[State.GroepIndex].Naam)));
    }
    // This comes after the group's members are selected, so a group that yields no source also
    // falls back on the default source.
    if (State.SelBronnen.size() < 2 && book_.Bronnen.Valid(book_.Opties.Standardbron))
      State.SelBronnen = {0, book_.Opties.Standardbron};
    // With no grid kind set, the page change below sees a difference and makes the first fill.
    State.GridKind = msgNone;
    State.PerYearItem = 1;
    State.Ready = true;
    SyncActions();
    int page = mpSaldos;
    if (OpenMonth)
      page = mpMaand;
    else if (OpenYear)
      page = mpJaar;
    else
      State.AlleItems = true;
    SyncActions();
    ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
    RibPageControl1->SetActivePageIndex(page);
    RibPageControl1->UpdateFonts();
    // If turning the page already fired OnChange, GridKind matches by now and this call makes no
    // second fill; if it did not, the first fill happens here.
    RibPageControl1Change(page);
    DataGrid1->setFocus();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, "FormShow", e.what());
  }
}

void TMaandsaldosform::done(int result) {
  // A dialog can reach done more than once; the words and the tab are written the first time.
  if (!written_) {
    written_ = true;
    WriteMaandsaldosFormData(FormDataBuf, State, session_.Today());
    if (RibPageControl1->ActivePageIndex() >= 0) book_.Opties.MaandJaarOSTabSel = RibPageControl1->ActivePageIndex();
  }
  TOverviewForm::done(result);
}

// ---- Following the book -------------------------------------------------------------------------

void TMaandsaldosform::RefillAfterChange() {
  // A change that arrives before the window is filled needs no answer, because FormShow reads the
  // book itself.
  if (!State.Ready) return;
  // Sources or groups may have gone.
  for (TSelectedArray* sel : {&State.SelBronnen, &State.SelGroepen}) {
    const bool bron = sel == &State.SelBronnen;
    // The list is rebuilt with its filler in slot 0 and the order kept: {0, 3, 7} becomes {0, 7}
    // when item 3 has gone.
    TSelectedArray kept{0};
    for (std::size_t i = 1; i < sel->size(); ++i)
      if (bron ? book_.Bronnen.Valid((*sel)[i]) : book_.Groepen.Valid((*sel)[i])) kept.push_back((*sel)[i]);
    *sel = kept;
  }
  if (!book_.Groepen.Valid(State.GroepIndex)) State.GroupMembers = false;
  // The period is updated without a fill and the year range with one, so a change in the book
  // costs a single fill. UpdatePeriod also selects the members of a shown group again.
  UpdatePeriod(false, false);
  UpdateYearRange(false, true);
}

// ---- Period and year range ----------------------------------------------------------------------

void TMaandsaldosform::UpdatePeriod(bool readBoxes, bool refresh) {
  try {
    const bool saldos = RibPageControl1->ActivePageIndex() == mpSaldos;
    const std::array<QComboBox*, 4> maand = {StartJaarCB, EindJaarCB, StartMaandCB, EindMaandCB};
    const std::array<QComboBox*, 4> saldo = {StartJaarCB2, EindJaarCB2, StartMaandCB2, EindMaandCB2};
    // Both pages show the same period, so both sets of boxes are handed over, the balances page's
    // set first when that page is active and the month page's set first otherwise.
    FillPeriodBoxSets(readBoxes, State.StartDate, State.EndDate, saldos ? saldo : maand, saldos ? maand : saldo);
    FillGroupCB();
    if (State.GroupMembers && State.GroepIndex > 0 && book_.Groepen.Valid(State.GroepIndex)) {
      State.SelBronnen = {0};
      // The members are gathered over the years of the period and the year range together, as one
      // selection serves all the grids: a range of 2018 to 2020 with a period in 2022 gives 2018
      // to 2022.
      State.ItemCount = SelectGroepenBronnen(book_, book_.Groepen[State.GroepIndex].HoofdgroepNummer,
                                             std::min(State.YearFrom, State.StartYear()),
                                             std::max(State.YearTo, State.EndYear()), State.SelBronnen);
    }
    if (refresh) RefreshGrid();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kMaandsaldosModule, "UpdatePeriod", e.what());
  }
}

void TMaandsaldosform::UpdateYearRange(bool readBoxes, bool refresh) {
  if (readBoxes) {
    // The end box starts at the old YearFrom, so its index must be read before the next line
    // replaces that year. With YearFrom 2018, index 2 means 2020.
    State.YearTo = TYCB->currentIndex() + State.YearFrom;
    State.YearFrom = VYCB->currentIndex() + book_.FirstBoekjaar;
    // An end box without a choice has index -1 and would give a year before the start; the clamp
    // keeps the end between the start year and the last book year.
    State.YearTo = std::clamp(State.YearTo, State.YearFrom, static_cast<int>(book_.LastBoekjaar));
  }
  TQtRibbonComboBox from(VYCB), to(TYCB);
  // Each box is bounded by the other's year: the start runs from the first book year to YearTo,
  // the end from YearFrom to the last book year, so the user cannot pick a start after the end.
  FillYearComboBox(from, book_.FirstBoekjaar, State.YearTo, State.YearFrom);
  FillYearComboBox(to, State.YearFrom, book_.LastBoekjaar, State.YearTo);
  FillGroupCB();
  if (refresh) RefreshGrid();
}

void TMaandsaldosform::FillGroupCB() {
  TStringList names;
  FillGroepListRange(book_, names, std::min(State.YearFrom, State.StartYear()), std::max(State.YearTo, State.EndYear()));
  std::sort(names.begin(), names.end(), NaamVoor);
  const QSignalBlocker quiet(GroupCB);
  // The text is taken before the list is emptied, because the index of a name can shift when the
  // years in view change. A name that is no longer listed gives -1, an empty box.
  const QString current = GroupCB->currentText();
  GroupCB->clear();
  for (const std::string& n : names) GroupCB->addItem(QStr(n));
  GroupCB->setCurrentIndex(State.GroupMembers ? GroupCB->findText(current) : -1);
}

// ---- Tabs and fills -----------------------------------------------------------------------------

void TMaandsaldosform::RibPageControl1Change(int page) {
  // The first page and the tools page have no grid of their own; they give msgNone and leave the
  // present grid standing.
  const int kind = page == mpMaand ? msgMaand : page == mpJaar ? msgJaar : page == mpSaldos ? msgSaldos : msgNone;
  if (kind != msgNone && kind != State.GridKind) {
    // The boxes are brought in line with the period before the grid that uses it is filled; the
    // year grid has its own range.
    if (page == mpMaand || page == mpSaldos) UpdatePeriod(false, false);
    State.GridKind = kind;
    RefreshGrid();
  }
  static constexpr int kHelp[5] = {6500, 6510, 6520, 6530, 6500};
  if (page >= 0 && page < 5) SetHelpContext(this, kHelp[page]);
}

void TMaandsaldosform::RefreshGrid() {
  if (!State.Ready || State.GridKind == msgNone) return;
  SetCaptions(State.GridKind);
  TKVGridModel& g = DataGrid1->Model();
  if (State.GridKind == msgMaand)
    FillMaandGrid(book_, session_, State, g);
  else if (State.GridKind == msgJaar)
    FillJaarGrid(book_, session_, State, g);
  else
    FillSaldosGrid(book_, session_, State, g);
  ApplyDecimals();
  DataGrid1->ResetRowHeights();
  DataGrid1->AutoSizeGrid(false);
  DataGrid1->Invalidate();
}

void TMaandsaldosform::SetCaptions(int kind) {
  setWindowTitle(QStr(MSSetCaptions(book_, session_, State, kind)));
  Jaar_Opties_Overschrijvingen_binnen_Groep->setVisible(!State.ShowBronnen);
  // The two month charts take turns: with the balances per year on, the ordinary one is greyed and
  // the per-year one appears.
  Grafiek_Maandsaldos->setEnabled(!State.PerJaar);
  Grafiek_SaldosPerJaar->setVisible(State.PerJaar);
  BronGroep_SelectBron->setEnabled(State.ShowBronnen);
  BronGroep_SelectGroep->setEnabled(!State.ShowBronnen && book_.Groepen.Count() > 0);
  GroupCB->setEnabled(State.ShowBronnen);
  ShowAll->setText(State.ShowBronnen ? "Alle Bronnen" : "Alle Groepen");
}

void TMaandsaldosform::ApplyDecimals() {
  // This changes how amounts are displayed, 2 decimals or none, without filling the cells again.
  DataGrid1->Model().SetCurFixX(State.Decimalen ? 2 : 0);
  DataGrid1->Invalidate();
}

// The checks of the actions (and the boxes that show them) follow the state; the handlers run
// only when the user triggers an action.
void TMaandsaldosform::SyncActions() {
  const auto set = [](QAction* a, bool on) { a->setChecked(on); };
  set(BronGroep_Bron, State.ShowBronnen);
  set(BronGroep_Groepen, !State.ShowBronnen);
  set(Saldos_Netto, State.MonthMode == mmNetto);
  set(Saldos_Cumulatief, State.MonthMode == mmCumulatief);
  set(Saldos_Standaard, State.MonthMode == mmStandaard);
  set(Saldos_Totalen, State.MaandTotalen);
  set(Saldos_PerJaar, State.PerJaar);
  set(Jaar_Opties_Startsaldo, State.JaarStart);
  set(Jaar_Opties_Inkomsten, State.JaarIn);
  set(Jaar_Opties_Uitgaven, State.JaarUit);
  set(Jaar_Opties_Eindsaldo, State.JaarEind);
  set(Jaar_Opties_Netto, State.JaarNetto);
  set(Jaar_Opties_Totalen, State.JaarTotalen);
  set(Jaar_Opties_gem, State.JaarGemiddelden);
  set(Jaar_Opties_Overschrijvingen_binnen_Groep, State.OSBinnenGroep);
  set(ShowAll, State.AlleItems);
  set(SaldosTotalen, State.SaldosTotalen);
  set(Tools_Decimals, State.Decimalen);
}

// ---- What is shown ------------------------------------------------------------------------------

void TMaandsaldosform::SelecteerItems() {
  // A choice made by hand ends the view of one group's members; otherwise the next UpdatePeriod
  // would replace it with those members.
  if (State.GroupMembers) {
    State.GroupMembers = false;
    const QSignalBlocker quiet(GroupCB);
    GroupCB->setCurrentIndex(-1);
  }
  TSelectedArray& sel = State.ShowBronnen ? State.SelBronnen : State.SelGroepen;
  int count = 0;
  ChooseSaldoItems(book_, session_, State.ShowBronnen, sel, count, true, this);
  State.ItemCount = count;
  // With nothing chosen there is nothing to show and the window closes; reject leads to done,
  // which still writes the words.
  if (count <= 0) {
    reject();
    return;
  }
  // One place more than the count, for the filler in slot 0: 3 items need a size of 4.
  sel.resize(static_cast<std::size_t>(count) + 1);
  // The per-year view splits the months of one source over the years, so it cannot stand beside a
  // choice of several.
  if (State.GridKind == msgMaand && count > 1 && State.PerJaar) {
    State.PerJaar = false;
    SyncActions();
    ShowInformation("U heeft meer dan 1 bron geselecteerd. Saldo's per jaar functie uitgeschakeld!");
  }
  if (State.GridKind == msgSaldos) {
    State.AlleItems = false;
    SyncActions();
  }
  RefreshGrid();
}

void TMaandsaldosform::GroupCBChange() {
  if (!State.ShowBronnen) return;
  const std::string name = StdStr(GroupCB->currentText());
  int groep = 0;
  // Group records belong to a book year, so the name is sought from the first year upward and the
  // earliest match is taken.
  for (int y = book_.FirstBoekjaar; groep <= 0 && y <= book_.LastBoekjaar; ++y) groep = FindGroepByName(book_, name, y);
  if (groep <= 0) return;
  State.GroepIndex = groep;
  State.GroupMembers = true;
  const int line = book_.Groepen[groep].HoofdgroepNummer;
  State.SelBronnen = {0};
  State.ItemCount = SelectGroepenBronnen(book_, line, State.StartYear(), State.EndYear(), State.SelBronnen);
  // The group may have no sources in the chosen period. Its own book year is then tried: a group
  // found in 2018 with a period in 2022 is selected over 2018 alone.
  if (State.ItemCount == 0) {
    const int y = book_.Groepen[groep].Boekjaar;
    State.ItemCount = SelectGroepenBronnen(book_, line, y, y, State.SelBronnen);
  }
  if (State.GridKind == msgSaldos) {
    State.AlleItems = false;
    SyncActions();
  }
  RefreshGrid();
}

void TMaandsaldosform::SetMonthMode(int mode) {
  State.MonthMode = mode;
  SyncActions();
  RefreshGrid();
}

}  // namespace kv
