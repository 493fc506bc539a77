// The chart window's logic that needs no widget: the series and distribution switches it keeps
// in its window-data entry (window 4), which commands a chart type offers, and the picture
// format a chosen file name gets.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/components/chart/GraphSettings.h"
#include "engine/components/controls/KZFormData.h"

namespace kv {

inline constexpr int kGrafFormTag = 4;

// The four series switches ("Inkomsten", "Uitgaven", "Saldo", "Bedragen") and which
// distribution was shown last.
struct TGrafFormSwitches {
  std::array<bool, 4> Series{true, true, true, true};
  bool IncomeDistribution = true;
};

// The switches as the window's show step takes them from its entry: with stored data the series
// of the budget slots (budgetMode) or of the ordinary slots, "Inkomsten" when none is on, and the
// distribution; without stored data only IncomeDistribution := true (the series stay as they
// are). True when the entry held data.
bool ReadGrafFormSwitches(const TFormDataEntry& entry, bool budgetMode, TGrafFormSwitches& switches);
// The switches into the budget or ordinary slots and the distribution word, as the window
// stores them when it closes.
void WriteGrafFormSwitches(TFormDataEntry& entry, bool budgetMode, const TGrafFormSwitches& switches);

// What the window's commands offer for the chart's type: a pie chart has its own options page
// and neither grid lines nor zoom.
struct TGrafFormCommandState {
  bool TaartOpties = false;     // "Taart Opties" enabled
  bool AlgemeneOpties = false;  // "Algemene opties" enabled
  bool GridPanel = false;       // the "Gridlijnen" group shown
  bool ZoomPage = false;        // the "Zoom" page shown
  bool GridHoriz = false;       // the checks of "Horizontaal" and "Vertikaal"
  bool GridVertic = false;
};
TGrafFormCommandState GrafFormCommandState(const TGraphSettings& settings);

// The picture formats of the four save commands (the kinds of SaveChartPictureAs).
enum class TPictureKind { Bmp = 1, Gif = 2, Emf = 3, Png = 4 };
extern const char* const kGofFilter;

// The windows a chart calls back to rebuild it, registered by the window that opened the chart
// (a window that is not open registers nothing).
struct TGrafCallBacks {
  // "Cumulatief", tried in this order; the first one registered is called with the check.
  std::function<void(bool cumulative)> DepositoGraph;      // the chart window then prepares and paints
  std::function<void(bool cumulative)> WijzigBudgetGraph;  // these draw themselves
  std::function<void(bool cumulative)> BudgetPlannerGraph;
  std::function<void()> GLWVerbruikGraph;  // reads the window's "Cumulatief" and "Bar" checks itself
  // The distributions "Inkomsten"/"Uitgaven": the budget planner's status chart (with the
  // "Percentage" check), the multi-year overview, the month/year overview; the last two are told
  // whether to load the settings file.
  std::function<void(bool income, bool percentage)> StatusGraph;
  std::function<void(bool income, bool loadSettings)> MYGraph;
  std::function<void(bool income, bool loadSettings)> MaandJaarGraf;
};
enum class TGrafCallBackRan { None, Deposito, WijzigBudget, BudgetPlanner, GLWVerbruik };
// Calls the first registered "Cumulatief" call-back; which one ran.
TGrafCallBackRan RunCumulativeCallBack(const TGrafCallBacks& callBacks, bool cumulative);
enum class TGrafDistribution { None, Status, MultiYear, MaandJaar };
// Calls the distribution call-back of the window's mode (budget mode first, then multi-year,
// else the month/year overview); None when that one is not registered.
TGrafDistribution RunDistributionCallBack(const TGrafCallBacks& callBacks, bool budgetMode, bool multiYearMode,
                                          bool income, bool percentage, bool loadSettings);

}  // namespace kv
