// The chart window as both budget windows show it: a group's or a source's month balances of
// one year against its budget, with the switch between month and cumulative figures.
#pragma once

#include <functional>
#include <string>

#include "ui/components/chart/TGrafForm.h"

namespace kv {

class TGrafitBox;
struct TBudgetChart;

// The window's title, the settings of `file` in the chart settings folder and the cumulative
// switch shown, checked as `cumulative`. The caller adds its call-back for the switch and shows
// the window with ShowBudgetChart.
TGrafFormSetup BudgetChartSetup(int year, bool cumulative, const std::string& file);

// Shows the chart window of `setup` over `owner` until it closes: its chart takes three series
// of twelve months, which `draw` draws first; `chart` points to the window while it is open.
void ShowBudgetChart(QWidget* owner, const TGrafFormContext& ctx, TGrafFormSetup setup, TGrafForm*& chart,
                     const std::function<void()>& draw);

// The three series of `c` (their names and month values) and its titles into `box`; the caller
// sets the month labels and prepares the chart.
void BudgetChartInto(TGrafitBox& box, const TBudgetChart& c);

}  // namespace kv
