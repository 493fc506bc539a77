// The chart window as both budget windows show it: a group's or a source's month balances of
// one year against its budget, with the switch between month and cumulative figures.
#pragma once

#include <string>

#include "ui/components/chart/TGrafForm.h"

namespace kv {

// The window's title, the settings of `file` in the chart settings folder and the cumulative
// switch shown, checked as `cumulative`. The caller adds its call-back for the switch, makes the
// window, gives its chart three series of twelve months and draws them.
TGrafFormSetup BudgetChartSetup(int year, bool cumulative, const std::string& file);

}  // namespace kv
