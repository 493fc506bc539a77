// The budget planner's charts in the chart window: the planner line's saldo against its budget,
// the status table's budgets and balances (the window calls back when "Inkomsten" or "Uitgaven"
// is chosen) and a group line's months (with its call-back for "Cumulatief"). The charts' data
// are the engine's (KVBudgetPlannerOutput, KVGroepBudget).
#pragma once

#include <QObject>
#include <functional>

#include "engine/planning/KVBudgetPlannerOutput.h"
#include "engine/planning/KVGroepBudget.h"

class QWidget;

namespace kv {

class Book;
class Session;
class TBudgetGroupTab;
class TBudgetStatusTab;
class TGrafForm;

class TBudgetPlannerCharts : public QObject {
public:
  struct TLinks {
    std::function<int()> Year;                            // the book year of every tab
    std::function<int()> PlannerSource;                   // the chosen panel's line (0: none)
    std::function<TPlannerChart(int bron)> PlannerLine;   // its details, also when not shown, as a chart
    std::function<void()> WarnNoSource;                   // the line chosen is no source
  };
  TBudgetPlannerCharts(Book& book, Session& session, TBudgetStatusTab& status, TBudgetGroupTab& groups, QWidget* form,
                       TLinks links);

  // "Grafiek": the chart of tab `tab`.
  void ShowChart(int tab);
  // The chart window's calls back while it shows a status or group chart.
  void MakeStatusGraph(TGrafForm& form);
  void FillBudgetGraph(bool cumulative);
  bool StatusIncomeChart() const { return statusIncomeChart_; }
  bool ChartCumulative() const { return chartCumulative_; }

private:
  void ShowPlannerChart();
  void ShowStatusChart();
  void ShowGroupChart();

  Book& book_;
  Session& session_;
  TBudgetStatusTab& status_;
  TBudgetGroupTab& groups_;
  QWidget* form_;
  TLinks links_;
  // The chart window while it shows a chart of this window, and what the group chart draws.
  TGrafForm* chart_ = nullptr;
  bool statusIncomeChart_ = false;
  bool chartCumulative_ = false;
  TGroupBudgetChartLine chartLine_;
};

}  // namespace kv
