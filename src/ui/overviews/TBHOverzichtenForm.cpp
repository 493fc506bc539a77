// The accounting overviews window: its panels and grids, the tabs and their fills, the period,
// the settings it keeps, and following the book.
#include "ui/overviews/TBHOverzichtenForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "ui/components/controls/TFormHost.h"
#include "engine/core/KVRegional.h"
#include "engine/overviews/KVOverschrijvingenOverzicht.h"
#include "engine/overviews/KVSaldosOverzicht.h"
#include "engine/overviews/KVVerdelingOverzicht.h"
#include "engine/overviews/KVVermogenOverzicht.h"
#include "engine/overviews/KVBHOverzichtPrint.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibbonHost.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

// A grid under its title bar.
QWidget* BHGridPanel(QWidget* parent, const char* name, QLabel*& label, TKVGrid* grid) {
  // Builds a panel with a bold, centred title above the grid. The grid is reparented, so the panel
  // owns it from here on and deletes it with itself. The title's label is handed back through
  // `label`, because FillOverzicht sets its text on each fill.
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* namePanel = new QWidget(panel);
  // The child names follow from the panel's own: "IBGridPanel" gives "IBGridNamePanel" here and
  // "IBGridLabel" below. A panel name without "Panel" in it would give the three widgets the same
  // object name.
  namePanel->setObjectName(QString(name).replace("Panel", "NamePanel"));
  namePanel->setAutoFillBackground(true);
  auto* nl = new QVBoxLayout(namePanel);
  nl->setContentsMargins(4, 2, 4, 2);
  label = new QLabel(namePanel);
  label->setObjectName(QString(name).replace("Panel", "Label"));
  label->setAlignment(Qt::AlignCenter);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  nl->addWidget(label);
  layout->addWidget(namePanel);
  grid->setParent(panel);
  // Stretch 1 gives the grid the height that the title bar leaves.
  layout->addWidget(grid, 1);
  return panel;
}

void BHPrepareGrid(TKVGrid& grid) {
  TKVGridModel& m = grid.Model();
  m.SortingAllowed = true;
  m.FiltersAllowed = false;
  m.MarkRows = true;
  m.ColorSorted = false;
  m.PrintTopMargin = m.PrintBottomMargin = m.PrintLeftMargin = m.PrintRightMargin = 20;
}

// At least `cols` columns, so that `fixed` of them can be fixed.
void BHGridShape(TKVGridModel& m, int cols, int fixedCols, int fixedRows) {
  // Columns and rows are only added here, never taken away. Each fixed count is held one below the
  // total, so at least one column or row can still scroll: a grid of one column asked for 3 with 2
  // fixed grows to 3 and fixes min(2, 2) = 2. A count of -1 leaves that setting as it is, and -1
  // fixed rows asks for no extra rows either.
  if (m.GetColumns() < cols) m.SetColumns(cols);
  if (m.GetRows() < fixedRows + 1) m.SetRows(fixedRows + 1);
  if (fixedCols >= 0) m.SetFixedCols(std::min(fixedCols, m.GetColumns() - 1));
  if (fixedRows >= 0) m.SetFixedRows(std::min(fixedRows, m.GetRows() - 1));
}

}  // namespace

// Builds the window without choosing or filling a tab: the opening tab is only recorded in State,
// and FormShow checks its range and switches to it. The refill_ member calls RefillAfterChange
// when it reports a change in the book.
TBHOverzichtenForm::TBHOverzichtenForm(QWidget* owner, Book& book, Session& session, TBHOverzichtenContext context,
                                       int openTab)
    : TOverviewForm(owner, kBHOverzichtenTag, book, session), ctx_(std::move(context)),
      refill_(this, book, {.Kinds = ~0u, .Sources = true, .Years = true, .Replaced = true}, [this](const TBookChanges&) { RefillAfterChange(); }) {
  setObjectName("BHOverzichtenForm");
  setWindowTitle("Boekhouding overzichten");
  State.OpenTab = openTab;
  BuildGrids();
  BuildActions();
  BuildRibbon();
  resize(1100, 700);
}

TBHOverzichtenForm::~TBHOverzichtenForm() = default;

// Nests two splitters: the IB panel against Splitter2, and within Splitter2 the UB panel above the
// LO panel. Turning Splitter1 horizontal, as the distribution tab does, therefore puts IB beside
// UB without rebuilding anything. The same three grids serve the various tabs, so each tab must
// set the shape and the sorting it needs.
void TBHOverzichtenForm::BuildGrids() {
  IBGrid = NewOverviewGrid(this, session_, "IBGrid");
  UBGrid = NewOverviewGrid(this, session_, "UBGrid");
  LOGrid = NewOverviewGrid(this, session_, "LOGrid");
  for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) BHPrepareGrid(*g);
  IBGrid->Model().SortSecondColumn = true;
  UBGrid->Model().SortSecondColumn = true;

  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setObjectName("Splitter1");
  // A panel can't be dragged shut, so the sizes kept on a move stay usable when the tab is shown
  // again.
  Splitter1->setChildrenCollapsible(false);
  IBGridPanel = BHGridPanel(Splitter1, "IBGridPanel", IBGridLabel, IBGrid);
  Splitter2 = new QSplitter(Qt::Vertical, Splitter1);
  Splitter2->setObjectName("Splitter2");
  Splitter2->setChildrenCollapsible(false);
  UBGridPanel = BHGridPanel(Splitter2, "UBGridPanel", UBGridLabel, UBGrid);
  LOGridPanel = BHGridPanel(Splitter2, "LOGridPanel", LOGridLabel, LOGrid);
  Splitter1->addWidget(IBGridPanel);
  Splitter1->addWidget(Splitter2);
  Splitter2->addWidget(UBGridPanel);
  Splitter2->addWidget(LOGridPanel);
  ClientLayout()->addWidget(Splitter1, 1);

  // Moving a splitter keeps the panel's size for the tab.
  connect(Splitter1, &QSplitter::splitterMoved, this, [this]() {
    // The first splitter's position is kept in three separate values: the assets' height, the
    // distribution's height when stacked and its width when side by side. A height must not end up
    // as a width, hence the test on both the tab and Stacked.
    if (State.CurTab == bhVermogen)
      State.AssetsIBHeight = IBGridPanel->height();
    else if (State.CurTab == bhVerdeling && State.Opties.Stacked)
      State.StackedIBHeight = IBGridPanel->height();
    else if (State.CurTab == bhVerdeling)
      State.SideIBWidth = IBGridPanel->width();
  });
  // No test on the tab is needed: this splitter has two visible panels, and so a handle to drag,
  // only on the assets tab.
  connect(Splitter2, &QSplitter::splitterMoved, this, [this]() { State.AssetsUBHeight = UBGridPanel->height(); });
  // Which grid the user entered last.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // The signal covers the whole application, and `now` is null when the focus leaves it. Focus
    // moving to a widget outside the grids, such as a ribbon box, changes neither flag, so the
    // last grid entered is remembered. Both flags false after entering the loans grid is how that
    // grid is told apart.
    if (!now) return;
    const auto in = [now](TKVGrid* g) { return now == g || g->isAncestorOf(now); };
    if (in(IBGrid)) {
      IBFocused = true;
      UBFocused = false;
    } else if (in(UBGrid)) {
      IBFocused = false;
      UBFocused = true;
    } else if (in(LOGrid)) {
      IBFocused = UBFocused = false;
    }
  });
}

// ---- Showing and closing ------------------------------------------------------------------------

void TBHOverzichtenForm::FormShow() {
  // The order matters from here on: grid settings, then the stored State, then the period, then
  // the actions and boxes that show that State, and the first fill last.
  TOverviewForm::FormShow();
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  BHPreparePrintSettings(book_);
  // FillOverzicht returns at once while this is set, so nothing that the set-up below sets off can
  // fill the grids from a half-read State.
  Filling = true;
  for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) ApplyGridSettings(*g, book_.Opties, session_.ValutaMode);

  // Without a client area the window's own size is used for reading the stored sizes.
  const QSize client = ClientArea() ? ClientArea()->size() : size();
  ReadBHOverzichtFormData(FormDataBuf, State, ctx_.PPIFactor, client.width(), client.height());
  if (State.SortStored) {
    TKVGridModel& ib = IBGrid->Model();
    TKVGridModel& ub = UBGrid->Model();
    ib.SetSortColumn(State.IBSortColumn);
    // A stored sort mode above 2 is taken as 2, so 7 in the stored data becomes 2.
    ib.SetSortMode(static_cast<uint8_t>(std::min(State.IBSortMode, 2)));
    ub.SetSortColumn(State.UBSortColumn);
    ub.SetSortMode(static_cast<uint8_t>(std::min(State.UBSortMode, 2)));
  }
  BHInitialPeriod(State, book_.FirstBoekjaar, book_.LastBoekjaar, session_.CurBoekjaar);

  // The option actions show the state read.
  const TBHOpties& o = State.Opties;
  const std::pair<QAction*, bool> checks[] = {
      {Opties_Vermogen_RekTot, o.RekTot},        {Opties_Vermogen_TotBelf, o.TotBelf},
      {Opties_Vermogen_TotRestwaarde, o.TotRestwaarde}, {Optie_GebruikHoofdgroepen, o.UseMainGroups},
      {Optie_NettoBelfondsTotals, o.NetFundTotals}, {Optie_Percentages, o.ShowPercentages},
      {Optie_Horizontaal, o.Stacked},            {Optie_BelfTotals, o.BelfTotals},
      {Optie_Totalen, o.Totalen},                {Optie_GemPerMaand, o.GemPerMaand},
      {Optie_OS_Totalen, o.OSTotalen},           {Optie_OS_NoOS, o.OSNoOS},
      {Optie_Saldos_GroepBronnen, o.GroepBronnen}, {Optie_Saldos_JaarMaandSaldos, o.StartEindSaldos},
      {Decimalen, o.Decimalen}};
  for (const auto& [action, on] : checks) action->setChecked(on);
  // The seven field actions and State.Opties.ExtraFields share one index, which FillOverzicht and
  // OSColumnPlaces use as well.
  for (int f = 0; f < 7; ++f) OSFields[static_cast<std::size_t>(f)]->setChecked(o.ExtraFields[static_cast<std::size_t>(f)]);
  Grafiek_Totalen->setVisible(o.Totalen);
  (State.MonthsMode ? Periode_Maanden : Periode_Jaren)->setChecked(true);
  ApplyDecimals();

  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  // Shows the period in the boxes without filling; the tab to fill is chosen further down.
  SetYearMonthMode(false, false);

  // No tab is current yet, so RibPageControl1Change takes the opening tab as a new one and fills
  // it. Were it left at the opening tab's index, the change would be skipped and the grids would
  // stay empty.
  State.CurTab = -1;
  if (State.OpenTab < 0 || State.OpenTab > 4) State.OpenTab = 0;
  // The page is chosen while the window still fills nothing; the first fill follows it.
  RibPageControl1->SetActivePageIndex(State.OpenTab);
  RibPageControl1->UpdateFonts();
  Filling = false;
  RibPageControl1Change(State.OpenTab);
  // Opened on "Tools": the assets overview stands below it.
  if (State.CurTab < 0) RibPageControl1Change(bhVermogen);
  // The assets tab chosen just above also set its own help context and button states. Going to
  // "Tools" once more restores the help of the page the user sees, while the assets stay as the
  // overview shown.
  if (State.OpenTab == bhTools) RibPageControl1Change(bhTools);
  if (State.CurTab == bhVermogen || State.CurTab == bhVerdeling) {
    IBGrid->setFocus();
    // Set by hand as well, since focusChanged may come only once the window is active.
    IBFocused = true;
  }
}

// Copies the sorting from the grid models into State. A click on a column changes the models only,
// so this must run before State is written.
void TBHOverzichtenForm::UpdateSortState() {
  const TKVGridModel& ib = IBGrid->Model();
  const TKVGridModel& ub = UBGrid->Model();
  State.IBSortColumn = ib.SortColumn();
  State.IBSortMode = ib.SortMode();
  State.UBSortColumn = ub.SortColumn();
  State.UBSortMode = ub.SortMode();
}

// Keeps the settings and then closes. The widths and the sorting have to reach State before it is
// written, and `written_` makes sure that a second call, for instance a close while already
// closing, doesn't write again.
void TBHOverzichtenForm::done(int result) {
  if (!written_) {
    written_ = true;
    if (State.CurTab == bhOverschrijvingen) StoreOSColWidths();
    UpdateSortState();
    WriteBHOverzichtFormData(FormDataBuf, State, ctx_.PPIFactor);
  }
  TOverviewForm::done(result);
}

// ---- Following the book -------------------------------------------------------------------------

void TBHOverzichtenForm::RefillAfterChange() {
  // Years may have come or gone: the period stays within the book.
  BHInitialPeriod(State, book_.FirstBoekjaar, book_.LastBoekjaar, session_.CurBoekjaar);
  // Both years are held at the book's last year: with 2024 as last year, a period of 2023 to 2025
  // becomes 2023 to 2024.
  if (State.StartYear > book_.LastBoekjaar) State.StartYear = book_.LastBoekjaar;
  if (State.EndYear > book_.LastBoekjaar) State.EndYear = book_.LastBoekjaar;
  // The boxes are not read, because they still show the period from before the change; they are
  // filled again from State, and then the overview is.
  SetYearMonthMode(false, true);
}

// ---- Period -------------------------------------------------------------------------------------

void TBHOverzichtenForm::SetYearMonthMode(bool readBoxes, bool fill) {
  // Brings the boxes in line with years or months mode, fills them, and optionally the overview.
  // Pass `readBoxes` true when the user changed a box, and false when State was changed in code
  // and the boxes have to follow.
  const bool years = !State.MonthsMode;
  // Page 2 is left out of the switching between years and months; its boxes are still filled
  // below.
  for (int t : {0, 1, 3}) {
    const TBoxes& b = Boxes[static_cast<std::size_t>(t)];
    b.StartYear->setEnabled(years);
    b.EndYear->setEnabled(years);
    b.StartMonth->setEnabled(!years);
    b.EndMonth->setEnabled(!years);
    b.MonthYear->setEnabled(!years);
  }
  // Only the action is hidden in months mode; the option itself keeps its value in State.
  Optie_GemPerMaand->setVisible(years);

  // The adapters live until the end of this method, and `boxes` holds plain pointers to them. Each
  // one has its own allocation, so a growing vector doesn't invalidate the pointers already given
  // out.
  std::vector<std::unique_ptr<TQtRibbonComboBox>> adapters;
  const auto adapt = [&adapters](QComboBox* box) -> TRibbonComboBox* {
    // A page without a certain box passes null on in its place.
    if (!box) return nullptr;
    adapters.push_back(std::make_unique<TQtRibbonComboBox>(box));
    return adapters.back().get();
  };
  std::array<TBHPeriodBoxes, 4> boxes;
  for (std::size_t t = 0; t < 4; ++t) {
    const TBoxes& b = Boxes[t];
    boxes[t] = {adapt(b.StartYear), adapt(b.EndYear), adapt(b.StartMonth), adapt(b.EndMonth), adapt(b.MonthYear)};
  }
  BHFillPeriodBoxes(State, readBoxes, boxes, book_.FirstBoekjaar, book_.LastBoekjaar, session_.Today());
  // The fill comes after the boxes, because reading them can change the period in State, and the
  // caption comes last for the same reason.
  if (fill) FillOverzicht();
  UpdateCaption(State.CurTab);
}

void TBHOverzichtenForm::StepYear(bool forward) {
  // Moves the period in State first; the boxes still show the old one, so they are written and not
  // read.
  BHStepYear(State, forward, book_.FirstBoekjaar, book_.LastBoekjaar, session_.Today());
  SetYearMonthMode(false, true);
}

void TBHOverzichtenForm::UpdateCaption(int tab) {
  // A negative tab means that no overview has been chosen yet, and the title stays as it was.
  if (tab < 0) return;
  setWindowTitle(QStr(BHCaption(State, tab)));
}

// ---- Tabs and fills -----------------------------------------------------------------------------

void TBHOverzichtenForm::RibPageControl1Change(int page) {
  // Switches the window to a ribbon page in three steps: keep what the old tab needs, lay out the
  // panels, then shape and fill the grids. State.CurTab is the overview shown, not the page: on
  // "Tools" it stays at the overview underneath. The check on 0 to 4 also guards the index into
  // kBHTabHelp at the end.
  if (page < 0 || page > 4) return;
  const int cur = State.CurTab;
  // Must come before CurTab changes and the UB grid is refilled, or the widths the user set for
  // the transfers would be lost.
  if (cur == bhOverschrijvingen) StoreOSColWidths();
  // Pages 2 and 3 both show the UB panel alone, so going from one to the other needs no new
  // layout.
  const bool twoAndThree = (cur == 2 || cur == 3) && (page == 2 || page == 3);
  if (page != bhTools && !twoAndThree) {
    // At least 100 is assumed, so that a splitter not yet laid out gives no negative or zero
    // sizes.
    const int clientH = std::max(100, Splitter1->height());
    const int clientW = std::max(100, Splitter1->width());
    if (page == bhVermogen || page == bhVerdeling) {
      IBGridPanel->show();
      LOGridPanel->setVisible(page == bhVermogen);
      UBGridPanel->show();
      const bool side = page == bhVerdeling && !State.Opties.Stacked;
      Splitter1->setOrientation(side ? Qt::Horizontal : Qt::Vertical);
      if (page == bhVermogen) {
        if (State.AssetsIBHeight < 30) State.AssetsIBHeight = 100;
        if (State.AssetsUBHeight < 30) State.AssetsUBHeight = 100;
        // Keeps 30 for the loans below. With a height of 600, IB at 200 and UB at 650, UB exceeds
        // 570 and becomes 600 - 30 - 200 = 370; Splitter1 then gets 200 and 400, and Splitter2
        // gets 370 and 30.
        if (State.AssetsUBHeight > clientH - 30) State.AssetsUBHeight = std::max(30, clientH - 30 - State.AssetsIBHeight);
        Splitter1->setSizes({State.AssetsIBHeight, std::max(30, clientH - State.AssetsIBHeight)});
        Splitter2->setSizes({State.AssetsUBHeight, std::max(30, clientH - State.AssetsIBHeight - State.AssetsUBHeight)});
      } else if (side) {
        if (State.SideIBWidth < 30) State.SideIBWidth = 100;
        // A width kept from a larger window is cut down: 1100 in a window of 900 becomes 870,
        // which leaves 30 for the other grid.
        if (State.SideIBWidth >= clientW) State.SideIBWidth = clientW - 30;
        Splitter1->setSizes({State.SideIBWidth, std::max(30, clientW - State.SideIBWidth)});
      } else {
        if (State.StackedIBHeight < 30) State.StackedIBHeight = 100;
        if (State.StackedIBHeight >= clientH) State.StackedIBHeight = clientH - 30;
        Splitter1->setSizes({State.StackedIBHeight, std::max(30, clientH - State.StackedIBHeight)});
      }
    } else {
      IBGridPanel->hide();
      LOGridPanel->hide();
      UBGridPanel->show();
    }
  }
  // The context may come without calls, and then the transfers button stays disabled.
  const bool offers = ctx_.Calls && ctx_.Calls->OffersOverLijst();
  // Choosing the page already shown neither reshapes nor refills the grids. In the cases below
  // CurTab is set before FillOverzicht, which picks what to fill by it.
  if (page != cur) {
    TKVGridModel& ib = IBGrid->Model();
    TKVGridModel& ub = UBGrid->Model();
    switch (page) {
      case bhVermogen:
      case bhVerdeling:
        // The assets' upper grid has a column more than the distribution's, two of them fixed.
        State.CurTab = page;
        BHGridShape(ib, page == bhVermogen ? 3 : 2, page == bhVermogen ? 2 : 1, -1);
        BHGridShape(ub, 2, 1, 1);
        ub.SortingAllowed = true;
        ub.FiltersAllowed = false;
        FillOverzicht();
        break;
      case bhOverschrijvingen:
        State.CurTab = bhOverschrijvingen;
        BHGridShape(ub, 2, 1, 1);
        ub.SortingAllowed = false;
        FillOverzicht();
        ub.FiltersAllowed = false;
        RestoreOSColWidths();
        break;
      case bhSaldos:
        State.CurTab = bhSaldos;
        ub.SortingAllowed = false;
        // Only this tab allows filters on the UB grid; the other overviews switch them off again
        // when they are entered.
        ub.FiltersAllowed = true;
        FillOverzicht();
        break;
      default:
        // "Tools": the overview shown stays.
        break;
    }
  }
  // Tested on the overview shown and not on the page, so on "Tools" the button still follows the
  // overview underneath. The caption does the same, while the help context follows the page.
  Overschrijvingen->setEnabled(offers && State.CurTab != bhOverschrijvingen);
  Overschrijvingen->setToolTip(State.CurTab == bhOverschrijvingen
                                   ? "Optie niet beschikbaar voor overschrijvingenoverzicht"
                                   : "Overschrijvingen van de geselecteerde rij weergeven");
  UpdateCaption(State.CurTab);
  SetHelpContext(this, kBHTabHelp[static_cast<std::size_t>(page)]);
}

void TBHOverzichtenForm::FillOverzicht() {
  // Fills the current overview from State and then sets its widths. The order is fixed: fill, hide
  // empty panels, set the decimals, measure the visible grids, and only then match widths between
  // grids, since matching works on measured widths.
  if (Filling || State.CurTab < 0) return;
  const TBHOpties& o = State.Opties;
  const TBHLabels labels = BHGridLabels(State, State.CurTab, ValutaSymbol(session_, session_.ValutaMode != 0));
  TKVGridModel& ib = IBGrid->Model();
  TKVGridModel& ub = UBGrid->Model();
  TKVGridModel& lo = LOGrid->Model();
  switch (State.CurTab) {
    case bhVermogen: {
      const TVermogenOpties opties{o.RekTot, o.TotBelf, o.TotRestwaarde};
      const TVermogenAantallen n =
          State.MonthsMode ? FillRekeningenMaandOverzicht(book_, session_, State.MonthYear, State.StartMonth,
                                                          State.EndMonth, ib, ub, lo, opties)
                           : FillRekeningenJaarOverzicht(book_, session_, State.StartYear, State.EndYear, ib, ub, lo,
                                                         opties);
      assetCount_ = n.AssetCount;
      loanCount_ = n.LoanCount;
      IBGridLabel->setText(QStr(labels.IB));
      UBGridLabel->setText(QStr(labels.UB));
      LOGridLabel->setText(QStr(labels.LO));
      // A grid without assets or loans is hidden with its title. The measuring, SyncColWidths and
      // the chart buttons below all go by this visibility.
      UBGridPanel->setVisible(assetCount_ > 0);
      LOGridPanel->setVisible(loanCount_ > 0);
      break;
    }
    case bhVerdeling: {
      IBGridLabel->setText(QStr(labels.IB));
      UBGridLabel->setText(QStr(labels.UB));
      BHGridShape(ub, 2, 1, -1);
      const TVerdelingOpties opties{o.UseMainGroups, o.NetFundTotals, o.ShowPercentages,
                                    o.Totalen,       o.GemPerMaand,   o.BelfTotals};
      rijen_ = State.MonthsMode ? FillVerdelingMaandOverzicht(book_, session_, State.MonthYear, State.StartMonth,
                                                              State.EndMonth, ib, ub, opties)
                                : FillVerdelingJaarOverzicht(book_, session_, State.StartYear, State.EndYear, ib, ub,
                                                             opties);
      break;
    }
    case bhOverschrijvingen: {
      // BHGridShape fixed a column when the tab was entered; it is released before the fill.
      if (ub.GetColumns() > 1) ub.SetFixedCols(0);
      UBGridLabel->setText(QStr(labels.UB));
      // The position in this list ties a name to its ExtraFields flag and to its place 7 + f in
      // OSColWidths. Changing the order here would put stored choices and widths under the wrong
      // field. LastIndex is the last valid index, so 6 for seven fields.
      SelItemsRecord fields;
      const char* const names[7] = {"Bronsaldo", "Groepsaldo", "Relatie", "Code", "Rekeningnr.", "Tegenrekeningnr.",
                                    "Opmerking"};
      for (int f = 0; f < 7; ++f) {
        fields.ItemNames[static_cast<std::size_t>(f)] = names[f];
        fields.ItemChecked[static_cast<std::size_t>(f)] = o.ExtraFields[static_cast<std::size_t>(f)];
      }
      fields.LastIndex = 6;
      fields.ItemKind = "extra velden";
      // The transfers go by months whatever MonthsMode says: there is no fill by years for this
      // tab.
      FillOverschrijvingenOverzicht(book_, session_, State.MonthYear, ub, State.StartMonth, State.EndMonth, fields,
                                    o.OSNoOS, o.OSTotalen);
      break;
    }
    case bhSaldos: {
      if (ub.GetColumns() > 1) ub.SetFixedCols(0);
      UBGridLabel->setText(QStr(labels.UB));
      const TSaldosOpties opties{o.GroepBronnen, o.StartEindSaldos};
      // Unlike the transfers, the balances have a separate fill for each mode.
      if (State.MonthsMode)
        FillSaldosOverzicht(book_, session_, State.MonthYear, ub, State.StartMonth, State.EndMonth, opties);
      else
        FillJaarSaldosOverzicht(book_, session_, State.StartYear, State.EndYear, ub, opties);
      break;
    }
    default:
      break;
  }
  // Set before the measuring below, so that the columns are sized for the amounts as they will be
  // drawn.
  ApplyDecimals();
  for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) {
    g->ResetRowHeights();
    // Asks whether the panel would show if the window did. A plain isVisible would be false as
    // long as the window itself is not on screen, and the first fill would then go unmeasured.
    if (g->parentWidget()->isVisibleTo(this)) {
      // The transfers' stored widths replace those of the texts below (RestoreOSColWidths):
      // only the other columns are measured, over thousands of rows.
      if (g == UBGrid && State.CurTab == bhOverschrijvingen)
        AutoSizeOSGrid();
      else
        g->AutoSizeGrid(false);
    }
    g->Invalidate();
  }
  if (State.CurTab == bhVermogen) SyncColWidths();
  if (State.CurTab == bhVerdeling) EqualizeColWidths();
  if (State.CurTab == bhOverschrijvingen) RestoreOSColWidths();
  const bool vermogen = State.CurTab == bhVermogen;
  Vermogen_Leningen_Grafiek->setEnabled(vermogen && LOGridPanel->isVisibleTo(this));
  Vermogen_Vermogen_Grafiek->setEnabled(vermogen && UBGridPanel->isVisibleTo(this));
}

void TBHOverzichtenForm::ApplyDecimals() {
  // Two decimals or none. Only the display changes, so the grids are redrawn without a new fill.
  const uint8_t d = State.Opties.Decimalen ? 2 : 0;
  for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) {
    g->Model().SetCurFixX(d);
    g->Invalidate();
  }
}

// ---- Layout -------------------------------------------------------------------------------------

void TBHOverzichtenForm::ApplyStacking() {
  // Applies a change of the Stacked option at once. On another tab there is nothing to do, because
  // RibPageControl1Change reads the option when the distribution is opened.
  if (State.CurTab != bhVerdeling) return;
  const int clientW = std::max(100, Splitter1->width());
  const int clientH = std::max(100, Splitter1->height());
  if (State.Opties.Stacked) {
    Splitter1->setOrientation(Qt::Vertical);
    Splitter1->setSizes({State.StackedIBHeight, std::max(30, clientH - State.StackedIBHeight)});
    EqualizeColWidths();
  } else {
    Splitter1->setOrientation(Qt::Horizontal);
    Splitter1->setSizes({State.SideIBWidth, std::max(30, clientW - State.SideIBWidth)});
    // Side by side the grids need no common widths, so both are measured again, replacing those
    // EqualizeColWidths had matched.
    IBGrid->AutoSizeGrid(true);
    UBGrid->AutoSizeGrid(true);
  }
}

// Gives the stacked grids the same width per column, the larger of the two, so their columns line
// up. Widths of 80, 120 above 100, 90, 60 become 100, 120 and 100, 120, 60: a column that only one
// grid has keeps its own.
void TBHOverzichtenForm::EqualizeColWidths() {
  if (!State.Opties.Stacked) return;
  std::vector<int>& a = IBGrid->Model().ColWidths;
  std::vector<int>& b = UBGrid->Model().ColWidths;
  for (std::size_t c = 0; c < a.size() && c < b.size(); ++c) a[c] = b[c] = std::max(a[c], b[c]);
  IBGrid->Invalidate();
  UBGrid->Invalidate();
}

// Lines up the columns of the three assets grids. The IB grid has one more leading column than the
// UB grid, whose first column spans IB's first two. With IB at 100, 50, 80 and UB at 120, 90, IB
// becomes 120, 50, 90 and UB 170, 90. It expects freshly measured widths: run on its own result,
// it would take the 170 for IB's first column and widen it again.
void TBHOverzichtenForm::SyncColWidths() {
  try {
    std::vector<int>& acc = IBGrid->Model().ColWidths;
    std::vector<int>& ass = UBGrid->Model().ColWidths;
    std::vector<int>& lo = LOGrid->Model().ColWidths;
    const bool assets = UBGridPanel->isVisibleTo(this);
    const bool loans = LOGridPanel->isVisibleTo(this);
    for (std::size_t i = 0; i < acc.size(); ++i) {
      int w = acc[i];
      if (assets && i != 1) {
        // IB column 0 pairs with UB column 0, column 2 with 1, column 3 with 2, and so on; column
        // 1 has no partner. The loans grid pairs index by index.
        const std::size_t j = i == 0 ? 0 : i - 1;
        if (j < ass.size()) w = std::max(w, ass[j]);
      }
      if (loans && i < lo.size()) w = std::max(w, lo[i]);
      acc[i] = w;
      if (assets && i >= 2 && i - 1 < ass.size()) ass[i - 1] = w;
      if (loans && i < lo.size()) lo[i] = w;
    }
    if (assets && !ass.empty() && acc.size() >= 2) ass[0] = acc[0] + acc[1];
    for (TKVGrid* g : {IBGrid, UBGrid, LOGrid}) g->Invalidate();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KV_InkUitVerdFillGrid", "SyncColWidths", e.what());
  }
}

// Tells for each column of the transfers grid which place in OSColWidths holds its width, or -1
// for none. The first six columns have places 1 to 6. The extra fields shown follow from column 6,
// each with the fixed place 7 + f: with only fields 0 and 2 on, column 6 has place 7 and column 7
// has place 9. A field thus keeps its width when others are switched on or off.
std::vector<int> TBHOverzichtenForm::OSColumnPlaces() const {
  const std::size_t n = UBGrid->Model().ColWidths.size();
  std::vector<int> places(n, -1);
  for (std::size_t c = 0; c < 6 && c < n; ++c) places[c] = static_cast<int>(c) + 1;
  std::size_t col = 6;
  for (std::size_t f = 0; f < 7; ++f)
    if (State.Opties.ExtraFields[f] && col < n) places[col++] = 7 + static_cast<int>(f);
  return places;
}

void TBHOverzichtenForm::StoreOSColWidths() {
  // On another tab the UB grid holds different columns, whose widths must not overwrite the stored
  // ones. The places come from ExtraFields, so this has to run while those flags still match the
  // columns shown.
  if (State.CurTab != bhOverschrijvingen) return;
  const std::vector<int>& w = UBGrid->Model().ColWidths;
  const std::vector<int> places = OSColumnPlaces();
  for (std::size_t c = 0; c < places.size(); ++c)
    if (places[c] >= 0) State.OSColWidths[static_cast<std::size_t>(places[c])] = w[c];
}

void TBHOverzichtenForm::AutoSizeOSGrid() {
  // The columns RestoreOSColWidths gives a stored width are not measured over every row.
  const std::vector<int> places = OSColumnPlaces();
  // A stored width of 0 counts as none, so such a column is measured, as are the columns without a
  // place.
  std::vector<bool> restored(places.size(), false);
  for (std::size_t c = 0; c < places.size(); ++c)
    restored[c] = places[c] >= 0 && State.OSColWidths[static_cast<std::size_t>(places[c])] > 0;
  UBGrid->AutoSizeGridKeeping(restored);
}

void TBHOverzichtenForm::RestoreOSColWidths() {
  // Puts the stored widths back after a fill. It must come after AutoSizeOSGrid, which supplies
  // the widths of the columns that have nothing stored; those are left as measured.
  if (State.CurTab != bhOverschrijvingen) return;
  std::vector<int>& w = UBGrid->Model().ColWidths;
  const std::vector<int> places = OSColumnPlaces();
  for (std::size_t c = 0; c < places.size(); ++c) {
    if (places[c] < 0) continue;
    // A stored 50 becomes 80 for an extra field (place 7 or higher) but stays 50 for one of the
    // first six columns.
    const int stored = State.OSColWidths[static_cast<std::size_t>(places[c])];
    // The extra fields are at least 80 wide.
    if (stored > 0) w[c] = places[c] >= 7 ? std::max(80, stored) : stored;
  }
  UBGrid->Invalidate();
}

}  // namespace kv
