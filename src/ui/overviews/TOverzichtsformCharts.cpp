// The year overview window's charts in the chart window, the printing of its two tables and
// its way from a row into the transaction list.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/overviews/KVJaarOverzichtCharts.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/KVQtPrinting.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/overviews/TOverzichtsform.h"
#include "ui/platform/KVQtText.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

}  // namespace

// Chart data is built from the models of the two grids or, for the chart per month, from the book,
// and then drawn in a chart window. The four chart commands go through ChartCommand, which first
// gets the right tab shown and filled, because the charts use what that fill left behind. Three of
// them open their window through ShowChart; the fourth opens a distribution window that calls
// MakeMaandJaarGraf back to draw. Printing and the drill-down take both grids as they stand and do
// not fill them first.
void TOverzichtsform::ShowChart(const TBHChart& chart, const std::string& file, const std::string& caption,
                                bool seriesPanel) {
  TGrafFormSetup setup;
  setup.Title = caption;
  setup.Captions.Bron = State.IsBron ? State.BronNr : 0;
  setup.Captions.Groep = State.IsBron ? 0 : State.GroepNr;
  setup.SettingsFile = FormHost().ChartLayoutFolder() + file;
  if (seriesPanel) {
    // The switches get their names from the chart's series; the one at index 3, the fourth, stays
    // hidden.
    NameSeriesSwitches(setup, chart, 3);
    setup.Series[3].Shown = false;
  }
  TGrafForm form(this, {book_, session_}, setup);
  // A chart without series names still passes a count of 1, never 0.
  FillOverviewChart(*form.GrafitBox1, chart, std::max(1, static_cast<int>(chart.SerieNames.size())), true);
  form.GrafitBox1->PrepareGraph(false);
  form.GrafitBox1->UpdateTitles();
  form.GrafitBox1->PrepareGraph(true);
  // The window is a local object, so it is destroyed as soon as this call returns; nothing may
  // keep a pointer to it.
  RunChartWindow(form);
}

void TOverzichtsform::ChartCommand(int tab, const char* routine, const std::function<void()>& show) {
  try {
    if (RibPageControl1->ActivePageIndex() != tab) RibPageControl1->SetActivePageIndex(tab);
    // Tested apart from the page, since the page can already be in front while the grids still
    // hold the other tab. If turning the page has filled the tab, ShownTab matches and no second
    // fill follows.
    if (State.ShownTab != tab) RefreshTab(tab);
    show();
  } catch (const std::exception& e) {
    // The exception may have unwound the chart window, so the shared pointer is cleared before the
    // error is reported. MakeMaandJaarGraf tests this pointer and then draws nothing.
    GrafForm = nullptr;
    ReportError(ekProcedure, kJaarOverzichtModule, routine, e.what());
  }
}

void TOverzichtsform::MaandsaldosGrafiek() {
  ChartCommand(joSaldos, "JaarOZ_MaandsaldosGrafiekExecute", [this]() {
    const TBHChart chart = JOMaandSaldosChart(DataGrid2->Model(), State.MonthCount(), StdStr(MaandSaldosLabel->text()));
    ShowChart(chart, State.IsBron ? "BronOverz.gof" : "GroepOverzicht.gof", "", true);
  });
}

void TOverzichtsform::JaarsaldosGrafiek() {
  // This chart divides a group's balance over its members, so for a single source the command does
  // nothing.
  if (State.IsBron) return;
  ChartCommand(joSaldos, "JaarOZ_jaarsaldosGrafiekExecute", [this]() {
    // Checked inside the command, so after the tab has been filled. Exactly kJOMaxSeries members
    // are still drawn; one more gives the warning and no window.
    if (MemberCount > kJOMaxSeries) {
      ShowWarning(JOTeVeelSeriesWarning());
      return;
    }
    const TBHChart chart = JOJaarSaldosChart(DataGrid1->Model(), MemberCount);
    ShowChart(chart, "OverzSaldoVerd.gof", "Groep Jaarsaldo Verdeling", false);
  });
}

void TOverzichtsform::VerdelingGrafiek() {
  ChartCommand(joVerdeling, "Verdeling_Verdeling_graphExecute", [this]() {
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    const TBHChart chart = JOVerdelingChart(
        DataGrid1->Model(), Rijen.LeftRows(), DataGrid2->Model(), Rijen.RightRows(), Names, State.IsBron,
        FormatDateTime(fs.ShortDateFormat, State.StartDate, fs), FormatDateTime(fs.ShortDateFormat, State.EndDate, fs));
    ShowChart(chart, State.IsBron ? "Verdeling.gof" : "GroepVerdeling.gof", "", false);
  });
}

void TOverzichtsform::PerMaandGrafiek() {
  // The window gets two layout files, one for lines and one for bars: a source uses Verdeling2.gof
  // and Verdeling3.gof, a group GroepVerdeling2.gof and GroepVerdeling3.gof. It starts with bars
  // checked.
  ChartCommand(joVerdeling, "Verdeling_PerMaand_GrafiekExecute", [this]() {
    TGrafFormSetup setup;
    setup.TypePanel = true;
    setup.DistributionPanel = true;
    setup.Captions.Bron = State.IsBron ? State.BronNr : 0;
    setup.Captions.Groep = State.IsBron ? 0 : State.GroepNr;
    const std::string prefix = State.IsBron ? "Verdeling" : "GroepVerdeling";
    setup.LineSettingsFile = FormHost().ChartLayoutFolder() + prefix + "2.gof";
    setup.BarSettingsFile = FormHost().ChartLayoutFolder() + prefix + "3.gof";
    setup.LineCaption = "Taart\r\nGrafiek";
    setup.BarChecked = true;
    setup.SettingsLoaded = true;
    RunDistributionChart(std::move(setup), [this](bool loadSettings) { MakeMaandJaarGraf(loadSettings); });
  });
}

// Needs the open chart window and returns at once without one. The data is computed from the book
// on each call, so a redraw does not depend on the grids. With first set, the layout of the
// checked chart type is loaded before the box is filled. Errors are reported here and do not reach
// the calling window.
void TOverzichtsform::MakeMaandJaarGraf(bool first) {
  if (!GrafForm) return;
  try {
    const TBHChart chart = JOMaandJaarChart(book_, session_, State, Names, ChartIncome);
    if (first)
      GrafForm->LoadGraphSettings(GrafForm->Graf_type_bar->isChecked() ? GrafForm->BarSettingsFile()
                                                                          : GrafForm->LineSettingsFile());
    TGrafitBox& box = *GrafForm->GrafitBox1;
    FillOverviewChart(box, chart, kMaxSeries, true);
    box.PrepareGraph(true);
    box.UpdateTitles();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kJaarOverzichtModule, "MakeMaandJaarGraf", e.what());
  }
}

// ---- Printing -----------------------------------------------------------------------------------

bool TOverzichtsform::PrintTabellen() {
  // Declared before both grid printers, which use its engine, so that it is destroyed after them.
  TQtPrinting printing(this, session_.Clock(), session_.Regional.UserFormatSettings);
  TKVGridPrinter left(DataGrid1->Model(), printing.Engine);
  TKVGridPrinter right(DataGrid2->Model(), printing.Engine);
  for (TKVGridPrinter* p : {&left, &right}) SetUpGridPrinter(*p);
  return PrintJaarOverzicht(book_, printing.Engine, StdStr(windowTitle()), DataGrid1->Model(), left,
                            StdStr(JaarSaldosLabel->text()), DataGrid2->Model(), right,
                            StdStr(MaandSaldosLabel->text()));
}

// ---- Drill-down ---------------------------------------------------------------------------------

void TOverzichtsform::OverschrijvingenExecute() {
  TBHDrillDown d;
  try {
    // On the distribution either grid can supply the row. On the balances the grid decides the
    // kind of period: the left one gives a year balance, the right one a month balance.
    if (State.ShownTab == joVerdeling)
      d = JOVerdelingDrillDown(book_, session_, State, (Grid1Focused ? DataGrid1 : DataGrid2)->Model());
    else if (Grid1Focused)
      d = JOJaarSaldoDrillDown(book_, State, DataGrid1->Model());
    else
      d = JOMaandSaldoDrillDown(State, DataGrid2->Model());
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kJaarOverzichtModule, "Tools_OverschrijvingenExecute", e.what());
    return;
  }
  // Kept before acting on it, so it also records a result that only beeps or opens nothing. After
  // an exception the previous value stays.
  LastDrillDown = d;
  if (d.Kind == TBHDrillDown::Beep)
    QApplication::beep();
  else if (d.Kind == TBHDrillDown::Open && ctx_.Calls)
    ctx_.Calls->ShowOverLijstPeriod(d.IsBron, d.Index, d.From, d.To);
}

}  // namespace kv
