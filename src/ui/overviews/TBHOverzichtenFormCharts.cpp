// The accounting overviews window's charts in the chart window, its printing and its way from a
// row into the transaction list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/overviews/KVBHOverzichtPrint.h"
#include "engine/overviews/KVVerdelingOverzicht.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

// Restores a grid's sort when the chart is over.
class TBHSortKeeper {
public:
  // The sort is recorded at construction, so the keeper has to be declared before the first
  // BHSortByColumn on the same grid; made later, it would keep the chart's sort instead of the
  // user's.
  explicit TBHSortKeeper(TKVGrid& grid)
      : grid_(grid), column_(grid.Model().SortColumn()), mode_(grid.Model().SortMode()) {}
  // Runs at the end of the caller's scope, also when an exception leaves it, so the grid gets its
  // old order back before the catch block reports the error.
  ~TBHSortKeeper() {
    grid_.Model().SetSortMode(mode_);
    grid_.Model().SetSortColumn(column_);
    grid_.Model().Sort(true);
  }
  // A copy would put the sort back a second time when it went out of scope.
  TBHSortKeeper(const TBHSortKeeper&) = delete;
  TBHSortKeeper& operator=(const TBHSortKeeper&) = delete;

private:
  TKVGrid& grid_;
  int column_;
  uint8_t mode_;
};

// Overwrites the grid's sort column and mode without keeping them; both callers hold a
// TBHSortKeeper for each grid they pass.
void BHSortByColumn(TKVGrid& grid, int col) {
  TKVGridModel& m = grid.Model();
  m.SetSortColumn(col);
  m.SetSortMode(2);
  m.Sort(false);
}

}  // namespace

// ---- Charts -------------------------------------------------------------------------------------

void TBHOverzichtenForm::ShowChart(const TBHChart& chart, const std::string& lineFile, const std::string& barFile,
                                   bool seriesPanel, bool omkeren) {
  TGrafFormSetup setup = ChartLayoutSetup(lineFile, barFile);
  setup.TypePanel = true;
  setup.OmkerenEnabled = omkeren;
  // The switches are named in the setup before the form is made from it. Only the chart of the
  // asset totals asks for this panel.
  if (seriesPanel) NameSeriesSwitches(setup, chart, 4);
  TGrafForm form(this, {book_, session_}, setup);
  DrawOverviewChart(form, chart, static_cast<int>(chart.SerieNames.size()));
  RunChartWindow(form);
}

// 0, 1 and 2 chart one grid each, titled by that grid's label. The ribbon passes 3 for the chart
// over all three grids, which takes its own layouts and is titled by the window caption.
void TBHOverzichtenForm::ShowVermogenChart(int which) {
  const bool months = State.MonthsMode;
  const bool rekTot = State.Opties.RekTot;
  TBHChart chart;
  std::string line = "vermogen_rekeningen.gof", bar = "vermogen_rekeningen_bar.gof";
  switch (which) {
    case 0: chart = BHVermogenChart(IBGrid->Model(), TBHGrid::Accounts, months, rekTot, StdStr(IBGridLabel->text())); break;
    case 1: chart = BHVermogenChart(UBGrid->Model(), TBHGrid::Assets, months, rekTot, StdStr(UBGridLabel->text())); break;
    case 2: chart = BHVermogenChart(LOGrid->Model(), TBHGrid::Loans, months, rekTot, StdStr(LOGridLabel->text())); break;
    default:
      // isVisibleTo(this) tells whether a panel is hidden within the window, whatever the state of
      // the window itself. The chart is told this because a hidden grid still has a model.
      chart = BHVermogenTotaalChart(IBGrid->Model(), UBGrid->Model(), LOGrid->Model(), UBGridPanel->isVisibleTo(this),
                                    LOGridPanel->isVisibleTo(this), months, StdStr(windowTitle()));
      line = "vermogenoverzicht.gof";
      bar = "vermogenoverzicht_bar.gof";
      break;
  }
  ShowChart(chart, line, bar, which == 3, false);
}

void TBHOverzichtenForm::ShowSaldosChart() {
  try {
    const TBHChart chart = BHSaldosChart(book_, State, UBGrid->Model(), StdStr(UBGridLabel->text()));
    // Without series no chart window opens.
    if (chart.SerieNames.empty()) return;
    ShowChart(chart, "BoekhoudingSaldos2.gof", "BoekhoudingSaldos1.gof", false, true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBHOverzichtenModule, "Grafiek_SaldosExecute", e.what());
  }
}

void TBHOverzichtenForm::ShowTotalenChart() {
  try {
    TKVGridModel& ib = IBGrid->Model();
    // The last column, so 14 columns give col 13. The index comes from the income grid and serves
    // the expense grid too, so both need the same column layout.
    const int col = ib.GetColumns() - 1;
    std::string title, subTitle;
    // In months mode the title holds #boekjaar# and the year is MonthYear. In years mode the range
    // stands in the subtitle: 2020 and 2023 give "2020 t/m 2023 in #valuta#".
    int year = State.EndYear;
    if (State.MonthsMode) {
      title = "Inkomsten- en Uitgavenverdeling in #boekjaar#";
      // The month names are the texts of the distribution tab's own boxes, so these must agree
      // with State when the chart is made.
      const TBoxes& b = Boxes[bhVerdeling];
      subTitle = StdStr(b.StartMonth->currentText()) + " t/m " + StdStr(b.EndMonth->currentText());
      year = State.MonthYear;
    } else {
      title = "Inkomsten- en Uitgavenverdeling ";
      subTitle = std::to_string(State.StartYear) + " t/m " + std::to_string(State.EndYear);
    }
    // Both keepers live until the end of the try block, past RunChartWindow, so the grids stay in
    // chart order for as long as the chart window runs.
    TBHSortKeeper keepIncome(*IBGrid), keepExpense(*UBGrid);
    BHSortByColumn(*IBGrid, col);
    BHSortByColumn(*UBGrid, col);
    bool negative = false;
    // The row counts are those of the last distribution fill and hold only while the grids still
    // show that fill.
    TBHChart chart = BHInkUitVerdChart(ib, UBGrid->Model(), col, rijen_.InkRowCount, rijen_.UitRowCount, negative);
    // A warning only: the chart opens afterwards all the same.
    if (negative) ShowWarning(kBHVerdelingNegatiefWarning);
    chart.Title = title;
    chart.SubTitle = subTitle + " in #valuta#";
    TGrafFormSetup setup = ChartLayoutSetup("BoekhoudingOverzichtVerdeling.gof");
    // Only the pie chart: "Lijn" loads nothing.
    setup.LineSettingsFile.clear();
    setup.Captions.Boekjaar = year;
    setup.TypePanel = true;
    TGrafForm form(this, {book_, session_}, setup);
    TGrafitBox& box = *form.GrafitBox1;
    FillOverviewChart(box, chart, static_cast<int>(chart.SerieNames.size()));
    box.PrepareGraph(true);
    box.UpdateTitles();
    RunChartWindow(form);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KV_InkUitVerdFillGrid", "ShowInkUitVerdGraph", e.what());
  }
}

// Sorts both grids and hands the drawing to MakeMYGraph through a callback. That reads the grids
// at each call, so they must keep their contents and order until RunDistributionChart returns.
void TBHOverzichtenForm::ShowInkUitVerdMultiYearGraph() {
  try {
    TBHSortKeeper keepIncome(*IBGrid), keepExpense(*UBGrid);
    // Here each grid is sorted by its own last column, so their column counts may differ.
    BHSortByColumn(*IBGrid, IBGrid->Model().GetColumns() - 1);
    BHSortByColumn(*UBGrid, UBGrid->Model().GetColumns() - 1);
    TGrafFormSetup setup;
    setup.MultiYearMode = true;
    setup.SettingsLoaded = true;
    setup.DistributionPanel = true;
    setup.TypePanel = true;
    // Cleared for each opening, so redraws within one chart window warn about negative values once
    // at most.
    NegativesWarned = false;
    RunDistributionChart(std::move(setup), [this](bool loadSettings) { MakeMYGraph(loadSettings); });
  } catch (const std::exception& e) {
    // After a failure the pointer must not stay set: MakeMYGraph draws into any GrafForm that is
    // not null.
    GrafForm = nullptr;
    ReportError(ekProcedure, kBHOverzichtenModule, "ShowInkUitVerdMultiYearGraph", e.what());
  }
}

void TBHOverzichtenForm::MakeMYGraph(bool loadTemplate) {
  if (!GrafForm) return;
  try {
    if (!NegativesWarned && BHHasNegatives(IBGrid->Model(), UBGrid->Model())) {
      ShowWarning(kBHNegatiefWarning);
      NegativesWarned = true;
    }
    // The layout is loaded before the data and titles go in, and only when asked for; other calls
    // redraw with the settings the window has.
    if (loadTemplate) GrafForm->LoadGraphSettings(FormHost().ChartLayoutFolder() + "Verdeling3.gof");
    // ChartIncome picks the grid to chart and its label together. The income grid's model is
    // passed along in both cases.
    TKVGrid* charted = ChartIncome ? IBGrid : UBGrid;
    const QLabel* label = ChartIncome ? IBGridLabel : UBGridLabel;
    const TBHChart chart = BHVerdelingChart(charted->Model(), IBGrid->Model(), State.Opties.Totalen, StdStr(label->text()));
    TGrafitBox& box = *GrafForm->GrafitBox1;
    FillOverviewChart(box, chart, kMaxSeries);
    box.PrepareGraph(true);
    box.UpdateTitles();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBHOverzichtenModule, "MakeMYGraph", e.what());
  }
}

// ---- Printing -----------------------------------------------------------------------------------

bool TBHOverzichtenForm::PrintTabel() {
  // A negative CurTab means no tab is shown, so there is nothing to print.
  if (State.CurTab < 0) return false;
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  // The entries in grids point at these printers. Because each printer is allocated on its own,
  // the pointers stay good when the vector grows; the printers must live until PrintBHOverzicht
  // returns.
  std::vector<std::unique_ptr<TKVGridPrinter>> printers;
  std::vector<TBHPrintGrid> grids;
  const auto add = [&](TKVGrid* grid, const QLabel* label, bool shown) {
    printers.push_back(std::make_unique<TKVGridPrinter>(grid->Model(), printing.Engine));
    SetUpGridPrinter(*printers.back());
    grids.push_back({&grid->Model(), printers.back().get(), StdStr(label->text()), shown});
  };
  switch (State.CurTab) {
    case bhVermogen:
      add(IBGrid, IBGridLabel, true);
      // A hidden grid is added too, marked as not shown, so the list for this tab keeps the order
      // accounts, assets, loans.
      add(UBGrid, UBGridLabel, UBGridPanel->isVisibleTo(this));
      add(LOGrid, LOGridLabel, LOGridPanel->isVisibleTo(this));
      break;
    case bhVerdeling:
      add(IBGrid, IBGridLabel, true);
      add(UBGrid, UBGridLabel, true);
      break;
    default:
      add(UBGrid, UBGridLabel, true);
      break;
  }
  return PrintBHOverzicht(book_, printing.Engine, State.CurTab, State.MonthsMode, StdStr(windowTitle()), grids);
}

// ---- Drill-down ---------------------------------------------------------------------------------

void TBHOverzichtenForm::OverschrijvingenExecute() {
  TBHDrillDown d;
  switch (State.CurTab) {
    case bhVermogen: {
      // The kind and the grid are chosen by two parallel tests that must keep the same order, or
      // the model would be read as the wrong kind. With neither flag set the loans grid is taken.
      const TBHGrid which = IBFocused ? TBHGrid::Accounts : UBFocused ? TBHGrid::Assets : TBHGrid::Loans;
      const TKVGrid* grid = IBFocused ? IBGrid : UBFocused ? UBGrid : LOGrid;
      d = BHCellDrillDown(book_, State, grid->Model(), which);
      break;
    }
    case bhVerdeling:
      // Without focus on the income grid the expense grid is used.
      d = BHVerdelingDrillDown(book_, State, (IBFocused ? IBGrid : UBGrid)->Model());
      break;
    case bhSaldos:
      d = BHSaldoDrillDown(book_, State, UBGrid->Model());
      break;
    case bhOverschrijvingen:
      // Leaves before LastDrillDown is set, so that keeps the result of the previous drill-down.
      ShowInformation(kBHAlOverschrijvingenInfo);
      return;
    default:
      return;
  }
  // Kept for each outcome, also when it only beeps or when no Calls are there to open the list.
  LastDrillDown = d;
  if (d.Kind == TBHDrillDown::Beep) {
    QApplication::beep();
  } else if (d.Kind == TBHDrillDown::Open && ctx_.Calls) {
    ctx_.Calls->ShowOverLijstPeriod(d.IsBron, d.Index, d.From, d.To);
  }
}

}  // namespace kv
