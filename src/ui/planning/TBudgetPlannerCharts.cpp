// The budget planner's charts in the chart window.
#include "ui/planning/TBudgetPlannerCharts.h"

#include <algorithm>
#include <exception>

#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVColors.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/planning/BudgetChartForm.h"
#include "ui/planning/TBudgetGroupTab.h"
#include "ui/planning/TBudgetStatusTab.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

namespace {

constexpr const char* kPlannerChartsModule = "KV_BudgetPlanner";

// The chart's series, labels, values and titles into the chart control.
void PlannerChartInto(TGrafitBox& box, const TPlannerChart& c) {
  // The control counts series and points from 1, the chart data from 0: series 2, point 3 takes
  // Values[1][2]. Callers size the control with InitData() first. SerieOff is turned round into a
  // visible flag.
  TGrafIt& g = box.GrafIt();
  for (int s = 1; s <= c.Series; ++s) {
    g.Data.SerieNames[static_cast<std::size_t>(s)] = c.Names[static_cast<std::size_t>(s - 1)];
    g.Settings.SerieVisible[static_cast<std::size_t>(s)] = c.SerieOff[static_cast<std::size_t>(s - 1)] ? 0 : 1;
    for (int p = 1; p <= c.Points; ++p)
      box.SetValue(s, p, c.Values[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(p - 1)]);
  }
  for (int p = 1; p <= c.Points; ++p) box.SetXLabel(p, c.Labels[static_cast<std::size_t>(p - 1)]);
  g.Data.DefaultTitles.Header1 = c.Header1;
  g.Data.DefaultTitles.Header2 = c.Header2;
  g.Data.DefaultTitles.YTitle = c.YTitle;
  g.Data.DefaultTitles.Y2Title = c.Y2Title;
  g.Data.DefaultTitles.XTitle = c.XTitle;
}

}  // namespace

TBudgetPlannerCharts::TBudgetPlannerCharts(Book& book, Session& session, TBudgetStatusTab& status,
                                           TBudgetGroupTab& groups, QWidget* form, TLinks links)
    : QObject(form), book_(book), session_(session), status_(status), groups_(groups), form_(form),
      links_(std::move(links)) {}

void TBudgetPlannerCharts::ShowChart(int tab) {
  try {
    switch (tab) {
      case bptPlanner: ShowPlannerChart(); break;
      case bptStatus: ShowStatusChart(); break;
      case bptGroep: ShowGroupChart(); break;
      default: break;
    }
  } catch (const std::exception& e) {
    // The chart window is a local variable of the method that threw and is already destroyed, so
    // the pointer to it must not stay behind. ShowGroupChart() catches its own errors, which
    // therefore do not arrive here.
    chart_ = nullptr;
    ReportError(ekProcedure, kPlannerChartsModule, "Pln_GrafiekExecute", e.what(), "",
                "Overzicht Nr: " + std::to_string(tab));
  }
}

void TBudgetPlannerCharts::ShowPlannerChart() {
  const int bron = links_.PlannerSource();
  // A number below 1 means no source is chosen; the user is told and no window opens.
  if (bron < 1) {
    links_.WarnNoSource();
    return;
  }
  // The details of the line, also when they are not shown.
  const TPlannerChart c = links_.PlannerLine(bron);
  TGrafFormSetup setup;
  setup.Title = "Saldo versus Budget";
  setup.Captions.Boekjaar = links_.Year();
  setup.SettingsFile = FormHost().ChartLayoutFolder() + "Budgetplanner.gof";
  TGrafForm form(form_, {book_, session_}, setup);
  TGrafitBox& box = *form.GrafitBox1;
  // At least one point is asked for, also when the line has none: 0 points becomes 1.
  box.InitData(c.Series, std::max(c.Points, 1), false);
  PlannerChartInto(box, c);
  box.UpdateTitles();
  box.PrepareGraph(false);
  HideFloatingWindows();
  form.exec();
}

void TBudgetPlannerCharts::ShowStatusChart() {
  TGrafFormSetup setup;
  setup.Title = "Budget Status";
  setup.Captions.Maand = status_.StatusOptions().Month;
  setup.Captions.Boekjaar = links_.Year();
  setup.PercentageEnabled = false;
  setup.CumulativeEnabled = false;
  setup.SeriesPanel = true;
  static constexpr const char* kSeries[] = {"Budget", "Inkomsten/uitgaven", "Verschil", "Percentage"};
  for (std::size_t k = 0; k < 4; ++k) setup.Series[k].Caption = kSeries[k];
  setup.DistributionPanel = true;
  // The distribution the window offers is the table it shows.
  setup.IncomeDistribution = statusIncomeChart_;
  setup.BudgetMode = true;
  // Runs when the user switches between income and expenses in the open window. The choice is kept
  // in statusIncomeChart_, so the next chart opens with it. Before chart_ is set only the choice
  // is stored; the first drawing is done explicitly below.
  setup.CallBacks.StatusGraph = [this](bool income, bool) {
    statusIncomeChart_ = income;
    if (chart_) MakeStatusGraph(*chart_);
  };
  TGrafForm form(form_, {book_, session_}, std::move(setup));
  chart_ = &form;
  MakeStatusGraph(form);
  HideFloatingWindows();
  form.exec();
  form.GrafitBox1->GrafIt().OnPointStyle = nullptr;
  form.GrafitBox1->GrafIt().OnSerieFilter = nullptr;
  // The form ends with this method, so chart_ is cleared first; a later callback would otherwise
  // draw into a destroyed window.
  chart_ = nullptr;
}

// Draws the chart for the first time and again at each switch. It catches its own errors because a
// switch calls it from inside the running dialog. Income and expenses each have their own layout
// file and their own table.
void TBudgetPlannerCharts::MakeStatusGraph(TGrafForm& form) {
  try {
    const TStatusOptions o = status_.StatusOptions();
    form.LoadGraphSettings(FormHost().ChartLayoutFolder() +
                           (statusIncomeChart_ ? "Budgetstatus.gof" : "Budgetstatus2.gof"));
    const TKVGrid* table = statusIncomeChart_ ? status_.IBGrid : status_.UBGrid;
    const TPlannerChart c = StatusChart(table->Model(), statusIncomeChart_, o);
    TGrafIt& g = form.GrafitBox1->GrafIt();
    if (c.AnyHidden()) {
      // The points of rows a filter hides: silver, and left out where the chart asks.
      const std::vector<bool> hidden = c.Hidden;
      const auto isHidden = [hidden](int point) {
        // Points count from 1. With five flags, points 1 to 5 are looked up, and any other number
        // counts as not hidden.
        return point >= 1 && static_cast<std::size_t>(point) <= hidden.size() && hidden[static_cast<std::size_t>(point - 1)];
      };
      g.OnPointStyle = [isHidden](int, int point, double, int&, TColor& edge, TColor& color) {
        if (isHidden(point)) edge = color = clSilver;
      };
      g.OnSerieFilter = [isHidden](int, int point) { return isHidden(point); };
    } else {
      // A switch reuses the same control, so handlers left from the other table would mark the
      // wrong points.
      g.OnPointStyle = nullptr;
      g.OnSerieFilter = nullptr;
    }
    form.GrafitBox1->InitData(c.Series, std::max(c.Points, 1), false);
    PlannerChartInto(*form.GrafitBox1, c);
    form.GrafitBox1->UpdateTitles();
    form.GrafitBox1->PrepareGraph(true);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kPlannerChartsModule, "MakeStatusGraph", e.what());
  }
}

void TBudgetPlannerCharts::ShowGroupChart() {
  try {
    const TKVGridModel& m = groups_.GBGrid->Model();
    // The chart follows the row that is current in the group table when it is opened.
    const TGroupBudgetLine line = GroupBudgetLineOfRow(book_, m, m.Row, links_.Year());
    // Kept in a member because the window's callback computes the chart again from this line when
    // the user turns cumulative on or off.
    chartLine_ = GroupBudgetChartLine(book_, session_, line, links_.Year(), groups_.GroupMonthCount());
    TGrafFormSetup setup = BudgetChartSetup(links_.Year(), chartCumulative_, "Budgetplanner.gof");
    setup.CallBacks.BudgetPlannerGraph = [this](bool cumulative) { FillBudgetGraph(cumulative); };
    ShowBudgetChart(form_, {book_, session_}, std::move(setup), chart_,
                    [this]() { FillBudgetGraph(chartCumulative_); });
  } catch (const std::exception& e) {
    chart_ = nullptr;
    ReportError(ekProcedure, kPlannerChartsModule, "MakeGroupBudgetGraph", e.what());
  }
}

void TBudgetPlannerCharts::FillBudgetGraph(bool cumulative) {
  // Stored before the check on chart_, so the choice also serves as the starting setting of the
  // next chart.
  chartCumulative_ = cumulative;
  if (!chart_) return;
  const TBudgetChart c = GroupBudgetChart(chartLine_, links_.Year(), cumulative);
  TGrafitBox& box = *chart_->GrafitBox1;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // The budget chart has twelve points, one for each month. A blank short name in the regional
  // settings is replaced by the built-in one: for March, m is 3 and element 2 is read.
  for (int m = 1; m <= 12; ++m) {
    const std::string& name = fs.ShortMonthNames[static_cast<std::size_t>(m - 1)];
    box.SetXLabel(m, name.empty() ? std::string(KorteMaandNamen[static_cast<std::size_t>(m - 1)]) : name);
  }
  BudgetChartInto(box, c);
  box.UpdateTitles();
  box.PrepareGraph(true);
  box.update();
}

}  // namespace kv
