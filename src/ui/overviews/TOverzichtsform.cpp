// The year overview window: its two panels and grids, showing and closing with the words it
// keeps, the period, the tabs and their fills, the source and group choice, and following the
// book.
#include "ui/overviews/TOverzichtsform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TFormHost.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TBronBox.h"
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
QWidget* JOGridPanel(QWidget* parent, const char* name, const char* labelName, QLabel*& label, TKVGrid* grid) {
  // Returns the panel and hands the new title label back through `label`. The grid is moved from
  // its old parent into the panel, which then owns it as a Qt child.
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  label = new QLabel(panel);
  label->setObjectName(labelName);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  label->setContentsMargins(4, 3, 4, 3);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  layout->addWidget(label);
  grid->setParent(panel);
  // The stretch of 1 gives the grid all spare height; the label keeps its own.
  layout->addWidget(grid, 1);
  return panel;
}

// Calls `resized` after every change of size of the widget it watches.
class TJOResizeWatch : public QObject {
public:
  // The watch is a child of the widget it watches and is deleted with it, so the caller need not
  // keep the pointer.
  TJOResizeWatch(QWidget* watched, std::function<void()> resized) : QObject(watched), resized_(std::move(resized)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) resized_();
    // Returning false lets the widget handle the event as usual.
    return false;
  }

private:
  std::function<void()> resized_;
};

}  // namespace

TOverzichtsform::TOverzichtsform(QWidget* owner, Book& book, Session& session, TJaarOverzichtContext context,
                                 bool isBron, bool openVerdeling, bool boekjaar, int item)
    : TOverviewForm(owner, kJaarOverzichtTag, book, session), ctx_(std::move(context)),
      refill_(this, book, TBookConcerns::All(), [this](const TBookChanges&) { RefillAfterChange(); }) {
  setObjectName("Overzichtsform");
  setWindowTitle("Jaaroverzicht");
  State.IsBron = isBron;
  // Only the index of the chosen kind takes `item`; the other starts at 0, and FormShow replaces
  // an index that is still 0 by a default.
  State.BronNr = isBron ? item : 0;
  State.GroepNr = isBron ? 0 : item;
  State.OpenSaldos = !openVerdeling;
  State.OpenBoekjaar = boekjaar;
  BuildPanels();
  FoldsRibbonBack = true;
  BuildActions();
  BuildRibbon();
  resize(1100, 700);
}

TOverzichtsform::~TOverzichtsform() = default;

void TOverzichtsform::BuildPanels() {
  DataGrid1 = NewOverviewGrid(this, session_, "DataGrid1");
  DataGrid2 = NewOverviewGrid(this, session_, "DataGrid2");
  DataGrid1->Model().SortingAllowed = true;
  // The left table is made as wide as its columns (FitPanels), whatever width it had when filled.
  DataGrid1->ColumnsWithinView = false;
  // The sort memory follows every sort, the user's and the window's own.
  DataGrid1->Model().OnAfterSort = [this](uint8_t, int) { StoreSortSlot(1); };
  // The right grid has a sort slot on the distribution tab only; on the balances tab StoreSortSlot
  // ignores this call.
  DataGrid2->Model().OnAfterSort = [this](uint8_t, int) { StoreSortSlot(2); };

  Splitter1 = WithName(new QSplitter(Qt::Horizontal, this), "Splitter1");
  Splitter1->setChildrenCollapsible(false);
  Panel4 = JOGridPanel(Splitter1, "Panel4", "JaarSaldosLabel", JaarSaldosLabel, DataGrid1);
  Panel3 = JOGridPanel(Splitter1, "Panel3", "MaandSaldosLabel", MaandSaldosLabel, DataGrid2);
  Splitter1->addWidget(Panel4);
  Splitter1->addWidget(Panel3);
  // Index 1 is the right panel: it takes the extra width when the window grows.
  Splitter1->setStretchFactor(1, 1);
  ClientLayout()->addWidget(Splitter1, 1);
  // The room the two tables share changes with the window: the left one keeps its columns in
  // view, unless the user placed the splitter himself.
  new TJOResizeWatch(Splitter1, [this]() {
    // Before Ready the grids have not been filled, so there are no columns to fit. FitPanels
    // divides the splitter without resizing it, so it does not set off this watch again.
    if (Ready && !splitterMovedByUser_) FitPanels();
  });
  connect(Splitter1, &QSplitter::splitterMoved, this, [this]() {
    // Qt sends splitterMoved for a dragged handle and not for setSizes, so FitPanels neither sets
    // this flag nor overwrites the stored width.
    splitterMovedByUser_ = true;
    State.LeftPanelWidth = std::max(20, Panel4->width());
    JaarSaldosLabel->update();
  });
  // Which grid the user entered last.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // When the focus leaves the program `now` is null and the last grid is remembered; the same
    // holds when a ribbon box takes the focus.
    if (!now) return;
    if (now == DataGrid1 || DataGrid1->isAncestorOf(now)) Grid1Focused = true;
    if (now == DataGrid2 || DataGrid2->isAncestorOf(now)) Grid1Focused = false;
  });
}

// ---- Showing and closing ------------------------------------------------------------------------

void TOverzichtsform::FormShow() {
  TOverviewForm::FormShow();
  GroepModus->setEnabled(book_.Groepen.Count() > 0);
  GrComboBox->setEnabled(book_.Groepen.Count() > 0);
  CloseOnEscape = book_.Opties.EscCloseOverzicht;
  // While this is false, RefreshTab, RefillAfterChange and the resize watch do nothing, so setting
  // the controls below cannot start a fill on a half-prepared state.
  Ready = false;
  JOPreparePrintSettings(book_);
  const TDateTime today = session_.Today();
  // Must come before the controls, the panel width and the defaults below, which all read State.
  ReadJaarOverzichtFormData(FormDataBuf, State, session_.CurBoekjaar, today);
  {
    const QSignalBlocker quiet(SelectBoekJaar);
    SelectBoekJaar->setChecked(State.Boekjaar);
  }
  JaarOZ_Netto->setChecked(State.Netto);
  JaarOZ_OSBinnenGroep->setChecked(State.OSBinnenGroep);
  Verd_UseGroups->setChecked(State.UseGroups);
  Tools_Decimalen->setChecked(State.Decimalen);
  // The left panel takes its stored width, but leaves the right grid room on a narrow window.
  const int left = std::min(State.LeftPanelWidth, std::max(20, width() / 2));
  // With a stored width of 600 in a window of 900, the left panel gets 450 and the right 450; in a
  // window of 1100 a stored 300 is kept and the right gets 800.
  Splitter1->setSizes({left, std::max(100, width() - left)});
  for (TKVGrid* g : {DataGrid1, DataGrid2}) ApplyGridSettings(*g, book_.Opties, session_.ValutaMode);
  ApplyDecimals();

  // These defaults come after the stored form data, because the group is looked up in the last
  // year of the period held by State.
  if (State.BronNr <= 0) State.BronNr = ctx_.DefaultBron;
  if (State.GroepNr <= 0) State.GroepNr = CurrentGroepIndex(book_, State.EndYear());
  // A group mode without groups shows a source.
  if (!State.IsBron && State.GroepNr <= 0 && book_.Groepen.Count() == 0) State.IsBron = true;
  // Zero differs from any real end year, so the next MaandDateRange rebuilds both the source list
  // and the group list.
  endYearOfLists_ = 0;
  MaandDateRange(false, false);
  (State.IsBron ? BronModus : GroepModus)->setChecked(true);
  // Computed here because MaandDateRange skips the names while Ready is false, and after the lists
  // because filling them may have changed the source.
  Names = JOInOutNames(book_, session_, State);
  Ready = true;

  ApplyProgramRibbonColors(*RibPageControl1, book_.Opties);
  const int page = State.OpenSaldos ? joSaldos : joVerdeling;
  RibPageControl1->SetActivePageIndex(page);
  DataGrid1->setFocus();
  // Set directly, so that it does not depend on a focus message arriving.
  Grid1Focused = true;
  RibPageControl1->UpdateFonts();
  // Called explicitly to make sure the first fill happens. If changing the page has already filled
  // this tab, the test on ShownTab prevents a second fill.
  RibPageControl1Change(page);
}

void TOverzichtsform::done(int result) {
  // A window can pass through done more than once; the flag keeps a later pass from writing the
  // state again.
  if (!written_) {
    written_ = true;
    WriteJaarOverzichtFormData(FormDataBuf, State, session_.Today());
  }
  TOverviewForm::done(result);
}

// ---- Following the book -------------------------------------------------------------------------

void TOverzichtsform::RefillAfterChange() {
  // A change in the book can arrive before the window has been shown; FormShow then reads the book
  // itself.
  if (!Ready) return;
  // Sources, groups or years may have come or gone.
  if (!book_.Bronnen.Valid(State.BronNr)) State.BronNr = ctx_.DefaultBron;
  if (!book_.Groepen.Valid(State.GroepNr)) State.GroepNr = CurrentGroepIndex(book_, State.EndYear());
  // The end year may be unchanged while the entries in it are not, so the lists are forced to
  // rebuild.
  endYearOfLists_ = 0;
  MaandDateRange(false, false);
  Names = JOInOutNames(book_, session_, State);
  // RefreshTab is called directly because RibPageControl1Change skips a tab that is already shown.
  // A ShownTab of 0 means nothing has been filled yet, and the balances are taken.
  RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
}

// ---- Period -------------------------------------------------------------------------------------

void TOverzichtsform::MaandDateRange(bool readBoxes, bool refresh) {
  try {
    // The boxes of the page shown are read; both sets then show the same period.
    const bool distribution = RibPageControl1->ActivePageIndex() == joVerdeling;
    const std::array<QComboBox*, 4> first = {StartJaarCB, EindJaarCB, StartMaandCB, EindMaandCB};
    const std::array<QComboBox*, 4> second = {StartJaarCB2, EindJaarCB2, StartMaandCB2, EindMaandCB2};
    // The boxes of the visible page go first because only the first set is read. On the
    // distribution page that is the set ending in 2; on any other page it is the set without a
    // suffix.
    FillPeriodBoxSets(readBoxes, State.StartDate, State.EndDate, distribution ? second : first,
                      distribution ? first : second);
    // When the last year moves, say from 2022 to 2023, both boxes are refilled. FillBronBox may
    // then put another source in State, so this has to happen before the tab is refreshed.
    if (State.EndYear() != endYearOfLists_) {
      endYearOfLists_ = State.EndYear();
      FillBronBox();
      FillGroepBox();
      // The box may have chosen another source: the names of the sides follow it.
      if (Ready) Names = JOInOutNames(book_, session_, State);
    }
    if (refresh) RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
    JOPeriodChanged(State, session_.CurBoekjaar, session_.Today());
    if (SelectBoekJaar->isChecked() != State.Boekjaar) {
      // The box follows State here; blocking its signals keeps the correction from being handled
      // as a click by the user.
      const QSignalBlocker quiet(SelectBoekJaar);
      SelectBoekJaar->setChecked(State.Boekjaar);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kJaarOverzichtModule, "MaandDateRange", e.what());
  }
}

// ---- Tabs and fills -----------------------------------------------------------------------------

void TOverzichtsform::RibPageControl1Change(int page) {
  // The page also indexes kJOPageHelp, so anything outside 0 to 3 is dropped first.
  if (page < 0 || page > 3) return;
  // Only two pages fill the grids. Going from the balances to another page and back does not
  // refill, because ShownTab still names the balances.
  if ((page == joSaldos || page == joVerdeling) && page != State.ShownTab) RefreshTab(page);
  SetHelpContext(this, kJOPageHelp[static_cast<std::size_t>(page)]);
}

void TOverzichtsform::RefreshTab(int tab) {
  // Callers may therefore ask for a refresh at any moment; before FormShow has prepared the window
  // it has no effect.
  if (!Ready) return;
  JaarOZ_OSBinnenGroep->setVisible(!State.IsBron);
  JaarOZ_jaarsaldosGrafiek->setVisible(!State.IsBron);
  BronBox->setEnabled(State.IsBron);
  Brontree->setEnabled(State.IsBron);
  GrComboBox->setEnabled(!State.IsBron && book_.Groepen.Count() > 0);
  TKVGridModel& g1 = DataGrid1->Model();
  TKVGridModel& g2 = DataGrid2->Model();
  if (tab == joSaldos) {
    // The stored sort is put back only when the tab changes; refilling the same tab keeps the sort
    // the grid has now.
    if (State.ShownTab != joSaldos) RestoreSortSlots(joSaldos);
    // Set before the fill, because a sort during the fill reports to StoreSortSlot, which picks
    // its slot by ShownTab.
    State.ShownTab = joSaldos;
    g2.SortingAllowed = false;
    FillJOMaandSaldos(book_, session_, State, Names, g2);
    MemberCount = FillJOJaarSaldos(book_, session_, State, Names, g1);
  } else {
    // Every tab value other than joSaldos is handled as the distribution.
    if (State.ShownTab != joVerdeling) RestoreSortSlots(joVerdeling);
    State.ShownTab = joVerdeling;
    g2.SortingAllowed = true;
    Rijen = FillJOVerdelingGrids(book_, session_, State, Names, g1, g2, true);
  }
  ApplyDecimals();
  for (TKVGrid* g : {DataGrid1, DataGrid2}) {
    g->ResetRowHeights();
    g->AutoSizeGrid(false);
    g->Invalidate();
  }
  SetCaptions(State.ShownTab);
  // A refill drops the place the user gave the splitter: the panels are fitted to the new columns
  // and follow the window's size again.
  splitterMovedByUser_ = false;
  FitPanels();
}

// Gives the left table the width of its columns, but reserves for the right table what its columns
// need, up to a third of the room. With a room of 990, a left table of 800 and a right one of 600,
// 330 is reserved and the left gets 660; a left table of 500 simply gets 500.
void TOverzichtsform::FitPanels() {
  const int room = Splitter1->width() - Splitter1->handleWidth();
  // There is nothing to divide while the splitter is no wider than its handle.
  if (room <= 0) return;
  // The panel's own minimum counts too, so a table with narrow columns does not squeeze the title
  // above it.
  const int left = std::max(DataGrid1->WidthForAllColumns(), Panel4->minimumSizeHint().width());
  const int right = std::min(DataGrid2->WidthForAllColumns(), room / 3);
  const int width = std::max(20, std::min(left, room - right));
  if (Splitter1->sizes().value(0) == width) return;
  Splitter1->setSizes({width, room - width});
}

void TOverzichtsform::SetCaptions(int tab) {
  const TJOCaptions c = JOCaptions(book_, session_, State, tab);
  setWindowTitle(QStr(c.Caption));
  JaarSaldosLabel->setText(QStr(c.JaarSaldos));
  MaandSaldosLabel->setText(QStr(c.MaandSaldos));
}

void TOverzichtsform::ApplyDecimals() {
  const uint8_t d = State.Decimalen ? 2 : 0;
  for (TKVGrid* g : {DataGrid1, DataGrid2}) {
    g->Model().SetCurFixX(d);
    g->Invalidate();
  }
}

// The sort column and mode of a grid into its slot for the tab shown.
void TOverzichtsform::StoreSortSlot(int grid) {
  int slot = -1;
  if (State.ShownTab == joSaldos && grid == 1) slot = jsSaldosLinks;
  if (State.ShownTab == joVerdeling) slot = grid == 1 ? jsVerdelingLinks : jsVerdelingRechts;
  // The right grid on the balances tab has no slot, and neither grid has one before a tab is
  // filled.
  if (slot < 0) return;
  const TKVGridModel& m = (grid == 1 ? DataGrid1 : DataGrid2)->Model();
  // Each slot takes two neighbouring numbers, the column and then the mode: slot 2 uses elements 4
  // and 5. RestoreSortSlots reads them in the same layout.
  State.TabSortSettings[static_cast<std::size_t>(slot * 2)] = static_cast<int16_t>(m.SortColumn());
  State.TabSortSettings[static_cast<std::size_t>(slot * 2 + 1)] = static_cast<int16_t>(m.SortMode());
}

void TOverzichtsform::RestoreSortSlots(int tab) {
  const auto apply = [this](TKVGrid* g, int slot) {
    TKVGridModel& m = g->Model();
    m.SetSortColumn(State.TabSortSettings[static_cast<std::size_t>(slot * 2)]);
    // A stored mode outside 0 to 2 is pulled to the nearest end, so -1 becomes 0 and 7 becomes 2,
    // before the cast to an unsigned byte could turn it into something else.
    m.SetSortMode(static_cast<uint8_t>(std::clamp<int>(State.TabSortSettings[static_cast<std::size_t>(slot * 2 + 1)], 0, 2)));
  };
  if (tab == joSaldos) {
    // The right grid is left alone here, since it cannot be sorted on this tab.
    apply(DataGrid1, jsSaldosLinks);
  } else {
    apply(DataGrid1, jsVerdelingLinks);
    apply(DataGrid2, jsVerdelingRechts);
  }
}

// ---- The source and the group -------------------------------------------------------------------

void TOverzichtsform::FillBronBox() {
  BuildBronList(book_, session_, BronBox->List(), State.EndYear());
  // Keeps the selection made below from being reported as a choice by the user, which would start
  // a refresh from inside the fill.
  const QSignalBlocker quiet(BronBox);
  BronBox->InitWithSettings(State.BronNr, book_.Opties);
  // The box may settle on another source than the one asked for, and State then follows it. With
  // nothing selected, the number in State stays.
  if (BronBox->BronNrSelected() > 0) State.BronNr = BronBox->BronNrSelected();
}

void TOverzichtsform::FillGroepBox() {
  TStringList names;
  // Takes the groups of the whole period, which is why GrComboBoxChange also has to look in years
  // before the last one.
  FillGroepListRange(book_, names, State.StartYear(), State.EndYear());
  std::sort(names.begin(), names.end(), NaamVoor);
  const QSignalBlocker quiet(GrComboBox);
  GrComboBox->clear();
  for (const std::string& n : names) GrComboBox->addItem(QStr(n));
  // When the name is not in the list, findText gives -1 and the box shows no selection;
  // State.GroepNr is not changed.
  if (book_.Groepen.Valid(State.GroepNr)) GrComboBox->setCurrentIndex(GrComboBox->findText(QStr(book_.Groepen[State.GroepNr].Naam)));
}

void TOverzichtsform::BronBoxChange() {
  if (BronBox->view()->isVisible()) return;  // still choosing
  const int nr = BronBox->BronNrSelected();
  // Without a selected source, the state and the grids stay as they are.
  if (nr <= 0) return;
  State.BronNr = nr;
  // The names come before the refresh because the fills take them as input.
  Names = JOInOutNames(book_, session_, State);
  RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
}

void TOverzichtsform::GrComboBoxChange() {
  if (GrComboBox->view()->isVisible()) return;
  // The list holds names only, and a group can have a separate entry per year, so the index is
  // looked up again from the name.
  const std::string name = StdStr(GrComboBox->currentText());
  // The group's entry in the period's last year; a group that has none there takes its latest
  // entry within the period.
  int groep = FindGroepByName(book_, name, State.EndYear());
  // For a period of 2020 to 2023 and a group last present in 2021, the search tries 2023, 2022 and
  // then 2021, where it stops.
  for (int y = State.EndYear() - 1; groep <= 0 && y >= State.StartYear(); --y) groep = FindGroepByName(book_, name, y);
  if (groep <= 0) return;
  State.GroepNr = groep;
  Names = JOInOutNames(book_, session_, State);
  RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
}

void TOverzichtsform::SetMode(bool isBron) {
  // The source and group numbers are both kept, so switching back returns to the earlier choice.
  State.IsBron = isBron;
  Names = JOInOutNames(book_, session_, State);
  RefreshTab(State.ShownTab == 0 ? joSaldos : State.ShownTab);
}

}  // namespace kv
