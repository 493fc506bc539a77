// The chart window's switches in its window-data entry, its command states and picture names.
#include "engine/components/chart/KVGrafForm.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/KVBinary.h"

namespace kv {

namespace {

// Byte offsets in the entry: series 1, 2, 3, 4 of ordinary charts, the distribution, series 1
// to 4 of the budget status chart.
constexpr std::array<std::size_t, 4> kSeriesAt = {17, 19, 21, 25};
// This word lies in the gap between series 3 (21) and series 4 (25), and both chart kinds share
// it: storing a budget chart also sets the distribution that an ordinary chart reads back.
constexpr std::size_t kDistributionAt = 23;
constexpr std::array<std::size_t, 4> kBudgetSeriesAt = {27, 29, 31, 33};

uint16_t Word(const TFormDataEntry& e, std::size_t at) { return GetUInt16(e.data() + at); }
void SetWord(TFormDataEntry& e, std::size_t at, uint16_t v) { PutUInt16(e.data() + at, v); }
bool InUse(const TFormDataEntry& e) { return e[kFdInUse] == 1; }

}  // namespace

bool ReadGrafFormSwitches(const TFormDataEntry& entry, bool budgetMode, TGrafFormSwitches& switches) {
  // An unused entry leaves Series as the caller filled it, so pass in switches that already hold
  // usable values.
  if (!InUse(entry)) {
    switches.IncomeDistribution = true;
    return false;
  }
  const auto& slots = budgetMode ? kBudgetSeriesAt : kSeriesAt;
  // Only the exact value 1 means on; a word of 2 reads as off.
  for (std::size_t k = 0; k < 4; ++k) switches.Series[k] = Word(entry, slots[k]) == 1;
  if (std::none_of(switches.Series.begin(), switches.Series.end(), [](bool on) { return on; }))
    switches.Series[0] = true;
  // Stored the other way round: 0 is income, so a zeroed word gives true, the same as the default.
  switches.IncomeDistribution = Word(entry, kDistributionAt) == 0;
  return true;
}

// Only the slots of the given mode change; the other mode's four words stay. The in-use mark is
// not set here, and without it ReadGrafFormSwitches ignores these words. With all series off, four
// zeros are stored, which read back with the first series on.
void WriteGrafFormSwitches(TFormDataEntry& entry, bool budgetMode, const TGrafFormSwitches& switches) {
  const auto& slots = budgetMode ? kBudgetSeriesAt : kSeriesAt;
  for (std::size_t k = 0; k < 4; ++k) SetWord(entry, slots[k], switches.Series[k] ? 1 : 0);
  SetWord(entry, kDistributionAt, switches.IncomeDistribution ? 0 : 1);
}

TGrafFormCommandState GrafFormCommandState(const TGraphSettings& settings) {
  const bool pie = settings.GraphType == static_cast<uint8_t>(TGChartType::Pie);
  TGrafFormCommandState s;
  s.TaartOpties = pie;
  s.AlgemeneOpties = !pie;
  s.GridPanel = !pie;
  s.ZoomPage = !pie;
  // The two grid checks follow the settings even for a pie, where GridPanel is false.
  s.GridHoriz = settings.HorGridLines != 0;
  s.GridVertic = settings.VertGridLines != 0;
  return s;
}

TGrafCallBackRan RunCumulativeCallBack(const TGrafCallBacks& c, bool cumulative) {
  if (c.DepositoGraph) {
    c.DepositoGraph(cumulative);
    return TGrafCallBackRan::Deposito;
  }
  if (c.WijzigBudgetGraph) {
    c.WijzigBudgetGraph(cumulative);
    return TGrafCallBackRan::WijzigBudget;
  }
  if (c.BudgetPlannerGraph) {
    c.BudgetPlannerGraph(cumulative);
    return TGrafCallBackRan::BudgetPlanner;
  }
  // This call-back takes no argument, so `cumulative` has no effect on it.
  if (c.GLWVerbruikGraph) {
    c.GLWVerbruikGraph();
    return TGrafCallBackRan::GLWVerbruik;
  }
  return TGrafCallBackRan::None;
}

TGrafDistribution RunDistributionCallBack(const TGrafCallBacks& c, bool budgetMode, bool multiYearMode, bool income,
                                          bool percentage, bool loadSettings) {
  // budgetMode wins when both modes are set, and an unregistered call-back ends the search instead
  // of falling through to the next mode.
  if (budgetMode) {
    if (!c.StatusGraph) return TGrafDistribution::None;
    c.StatusGraph(income, percentage);
    return TGrafDistribution::Status;
  }
  if (multiYearMode) {
    if (!c.MYGraph) return TGrafDistribution::None;
    c.MYGraph(income, loadSettings);
    return TGrafDistribution::MultiYear;
  }
  if (!c.MaandJaarGraf) return TGrafDistribution::None;
  c.MaandJaarGraf(income, loadSettings);
  return TGrafDistribution::MaandJaar;
}

const char* const kGofFilter = "Grafiek instellingen bestand (*.gof)|*.gof";

}  // namespace kv
