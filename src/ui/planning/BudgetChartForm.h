// The chart window as both budget windows show it: a group's or a source's month balances of
// one year against its budget, with the switch between month and cumulative figures.
#pragma once

#include <functional>
#include <string>

namespace kv {

class Session;
class TGrafForm;

// Titles the window, gives it three series of twelve months and the settings of `settingsFile`,
// shows the cumulative switch checked as `cumulative` and the reverse switch, and has `fill`
// draw the series (the window's own call-back for the switch is set before). The caller shows it.
void PrepareBudgetChartForm(TGrafForm& form, const Session& session, int year, bool cumulative,
                            const std::string& settingsFile, const std::function<void()>& fill);

}  // namespace kv
