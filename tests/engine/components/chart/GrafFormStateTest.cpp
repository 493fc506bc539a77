// The chart window's logic without its widgets: the series and distribution switches in its
// window-data entry, the commands a pie chart offers, the picture format of a chosen name and
// the order in which the opener's call-backs are tried.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/chart/KVGrafForm.h"

namespace kv {
namespace {

TFormDataEntry UsedEntry() {
  TFormDataEntry e{};
  e[kFdInUse] = 1;
  return e;
}

TEST(GrafFormSwitches, OrdinaryAndBudgetChartsKeepTheirOwnSeriesAndAllOffOpensWithInkomsten) {
  TFormDataEntry e = UsedEntry();
  TGrafFormSwitches ordinary;
  ordinary.Series = {true, true, false, true};  // "Saldo" hidden
  ordinary.IncomeDistribution = false;
  WriteGrafFormSwitches(e, false, ordinary);
  TGrafFormSwitches budget;
  budget.Series = {false, true, true, false};
  budget.IncomeDistribution = false;
  WriteGrafFormSwitches(e, true, budget);
  // The words the window's entry holds (series 1, 2, 3 at 17, 19, 21, the distribution at 23,
  // series 4 at 25, the budget chart's four at 27..33).
  EXPECT_EQ(e[17], 1);
  EXPECT_EQ(e[21], 0);
  EXPECT_EQ(e[23], 1);
  EXPECT_EQ(e[25], 1);
  EXPECT_EQ(e[27], 0);
  EXPECT_EQ(e[29], 1);

  TGrafFormSwitches read;
  ASSERT_TRUE(ReadGrafFormSwitches(e, false, read));
  EXPECT_EQ(read.Series, ordinary.Series);
  EXPECT_FALSE(read.IncomeDistribution);
  ASSERT_TRUE(ReadGrafFormSwitches(e, true, read));
  EXPECT_EQ(read.Series, budget.Series);

  TGrafFormSwitches none;
  none.Series = {false, false, false, false};
  WriteGrafFormSwitches(e, false, none);
  ASSERT_TRUE(ReadGrafFormSwitches(e, false, read));
  EXPECT_EQ(read.Series, (std::array<bool, 4>{true, false, false, false}));

  // A stored value other than 1 is off; an unused entry leaves the series and shows income.
  e[17] = 2;
  e[19] = 1;
  ASSERT_TRUE(ReadGrafFormSwitches(e, false, read));
  EXPECT_EQ(read.Series, (std::array<bool, 4>{false, true, false, false}));
  TGrafFormSwitches fresh;
  fresh.Series = {true, false, true, false};
  fresh.IncomeDistribution = false;
  EXPECT_FALSE(ReadGrafFormSwitches(TFormDataEntry{}, false, fresh));
  EXPECT_EQ(fresh.Series, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_TRUE(fresh.IncomeDistribution);
}

TEST(GrafFormSwitches, APieChartHasItsOwnOptionsAndNeitherGridLinesNorZoom) {
  TGraphSettings s;
  s.HorGridLines = 1;
  s.VertGridLines = 0;
  for (TGChartType type : {TGChartType::XY, TGChartType::Line, TGChartType::Bar, TGChartType::Area, TGChartType::Pie}) {
    s.GraphType = static_cast<uint8_t>(type);
    const TGrafFormCommandState c = GrafFormCommandState(s);
    const bool pie = type == TGChartType::Pie;
    EXPECT_EQ(c.TaartOpties, pie);
    EXPECT_EQ(c.AlgemeneOpties, !pie);
    EXPECT_EQ(c.GridPanel, !pie);
    EXPECT_EQ(c.ZoomPage, !pie);
    EXPECT_TRUE(c.GridHoriz);
    EXPECT_FALSE(c.GridVertic);
  }
}

TEST(GrafFormCallBacks, CumulativeCallsTheFirstRegisteredWindowInTheFixedOrder) {
  std::vector<std::string> calls;
  TGrafCallBacks c;
  EXPECT_EQ(RunCumulativeCallBack(c, true), TGrafCallBackRan::None);
  c.GLWVerbruikGraph = [&]() { calls.push_back("glw"); };
  c.BudgetPlannerGraph = [&](bool on) { calls.push_back(std::string("planner ") + (on ? "1" : "0")); };
  EXPECT_EQ(RunCumulativeCallBack(c, false), TGrafCallBackRan::BudgetPlanner);
  c.DepositoGraph = [&](bool on) { calls.push_back(std::string("deposito ") + (on ? "1" : "0")); };
  EXPECT_EQ(RunCumulativeCallBack(c, true), TGrafCallBackRan::Deposito);
  EXPECT_EQ(calls, (std::vector<std::string>{"planner 0", "deposito 1"}));

  // The distributions go by the window's mode: budget first, then multi-year, else month/year.
  calls.clear();
  c.StatusGraph = [&](bool income, bool pct) { calls.push_back(std::string("status ") + (income ? "in" : "uit") + (pct ? " %" : "")); };
  c.MYGraph = [&](bool income, bool load) { calls.push_back(std::string("my ") + (income ? "in" : "uit") + (load ? " load" : "")); };
  c.MaandJaarGraf = [&](bool income, bool load) { calls.push_back(std::string("mj ") + (income ? "in" : "uit") + (load ? " load" : "")); };
  EXPECT_EQ(RunDistributionCallBack(c, true, true, false, true, true), TGrafDistribution::Status);
  EXPECT_EQ(RunDistributionCallBack(c, false, true, true, false, true), TGrafDistribution::MultiYear);
  EXPECT_EQ(RunDistributionCallBack(c, false, false, false, false, false), TGrafDistribution::MaandJaar);
  EXPECT_EQ(calls, (std::vector<std::string>{"status uit %", "my in load", "mj uit"}));
  c.StatusGraph = nullptr;
  EXPECT_EQ(RunDistributionCallBack(c, true, false, true, false, true), TGrafDistribution::None);
}

}  // namespace
}  // namespace kv
