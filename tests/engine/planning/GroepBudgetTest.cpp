// The budget planner's group tab on a small book, the clock in July 2024: the rows (main groups
// in name order with their members and totals, then the loose sources), the four month views,
// the months that count, running totals, the year layout, guilders, and a line's chart and
// transaction list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BudgetTabsTestUtil.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/planning/KVGroepBudget.h"

namespace kv {
namespace {

class GroepBudget : public test::BudgetTabsBook {
protected:
  GroepBudget() : test::BudgetTabsBook(EncodeDate(2024, 7, 15)), grid(session.Regional.UserFormatSettings) {}

  TGroupBudgetFill Fill(TGroupBudgetView view, bool maand = true, bool bronnen = true, bool cumul = false,
                        bool totH = false, int year = 2024) {
    TGroupBudgetOptions o;
    o.Year = year;
    o.View = view;
    o.MaandSaldos = maand;
    o.GroepBronnen = bronnen;
    o.Cumulatief = cumul;
    o.TotHMaand = totH;
    return FillGroupBudgetGrid(book, session, o, grid);
  }
  int RowOfSource(const std::string& naam) const { return RowOf(grid, naam, 1); }

  TKVGridModel grid;
};

TEST_F(GroepBudget, AnExpenseBudgetAgainstWhatWasPaidInEachView) {
  AddBudget(huur, 2024, 1, 100, 1200);
  Tx(bank, huur, 2024, 3, 1, 80);
  struct Case {
    TGroupBudgetView view;
    std::string march;
  } cases[] = {{gbvBudgetten, "-100"}, {gbvInkUit, "-80"}, {gbvVerschil, "20"}, {gbvPercentage, "80,0 %"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.march);
    Fill(c.view);
    const int r = RowOfSource("Huur");
    ASSERT_GT(r, 0);
    const TCellValue& v = grid.CellData(3 + 3, r);
    EXPECT_EQ(v.IsFloat() ? FloatToTextDec(0, v.AsFloat(), grid.FormatSettings) : v.AsString(), c.march);
    // The month amount stays an amount in every view.
    EXPECT_DOUBLE_EQ(Num(grid, 3, r), -100);
  }
  // The percentage of a month without payments, and of the year (the months averaged).
  Fill(gbvPercentage);
  const int r = RowOfSource("Huur");
  EXPECT_EQ(Text(grid, 4, r), "0,0 %");
  EXPECT_EQ(Text(grid, 16, r), FloatToTextDec(1, 80.0 / 12, grid.FormatSettings) + " %");
  EXPECT_TRUE(grid.CellFlags(6, r) & cfRightAlign);
  // A loose source without budget shows "-" where a member row shows 0.
  EXPECT_EQ(Text(grid, 6, RowOfSource("Boodschappen")), "-");
}

TEST_F(GroepBudget, GroupsInNameOrderWithTheirMembersThenTheLooseSources) {
  const int fondsBron = build.Bron("Fondskosten", 6);
  belegingsfondsen fonds;
  fonds.KostenBronNr = static_cast<uint16_t>(fondsBron);
  book.Belfondsen.Add(fonds);
  const int oud = build.Bron("Oude post", 4, {2023});
  const int wonen = MainGroup("wonen", {huur, toeslag, bank}, 2);
  const int auto_ = MainGroup("Auto", {diversen});
  groups.Groep("Geen hoofdgroep", 2024, {boodschappen});
  AddBudget(huur, 2024, 1, 100, 1200, {}, 7);
  AddBudget(toeslag, 2024, 1, 40, 480);
  Tx(diversen, bank, 2024, 2, 1, 20);
  Tx(bank, diversen, 2024, 2, 2, 50);  // variable: received 50, paid 20 = +30

  const TGroupBudgetFill f = Fill(gbvInkUit);
  // "Auto" before "wonen" (case-insensitive); the bank is no member row; the fund's and the
  // other year's sources are not loose rows.
  const std::vector<std::string> col1 = {"Bron", "Diversen", kGroepTotaal, "Huur", "Toeslag", kGroepTotaal,
                                         "Boodschappen", "Salaris"};
  ASSERT_EQ(grid.GetRows(), static_cast<int>(col1.size()));
  for (int r = 0; r < grid.GetRows(); ++r) EXPECT_EQ(Text(grid, 1, r), col1[static_cast<std::size_t>(r)]) << r;
  EXPECT_EQ(RowOfSource("Fondskosten"), -1);
  EXPECT_EQ(RowOfSource("Oude post"), -1);
  EXPECT_EQ(f.Rows[2].Kind, grkGroup);
  EXPECT_EQ(f.Rows[2].Groep, auto_);
  EXPECT_EQ(f.Rows[3].Bron, huur);
  EXPECT_EQ(f.Rows[7].Kind, grkLoose);
  // Column 0: the group (with "*" for a budget with a remark) or "-"; column 2 the kinds.
  EXPECT_EQ(Text(grid, 0, 3), "wonen*");
  EXPECT_EQ(Text(grid, 0, 4), "wonen");
  EXPECT_EQ(Text(grid, 0, 6), "-");
  EXPECT_EQ(Text(grid, 2, 3), "M/Vaste uit.");
  EXPECT_EQ(Text(grid, 2, 6), "-/Var. uit.");
  EXPECT_EQ(Text(grid, 2, 5), "Uitgaven");
  // The variable source's realised figure, and its group total.
  EXPECT_DOUBLE_EQ(Num(grid, 5, 1), 30);
  EXPECT_DOUBLE_EQ(Num(grid, 5, 2), 30);
  // The members of the first group in the first background, the totals in the second.
  EXPECT_TRUE(grid.CellFlags(0, 1) & cfBackground1);
  EXPECT_FALSE(grid.CellFlags(0, 3) & cfBackground1);
  EXPECT_TRUE(grid.CellFlags(0, 5) & cfBackground2);
  EXPECT_TRUE(grid.CellFlags(0, 5) & cfLineTop);

  // Without the member rows the totals stay as they were.
  Fill(gbvBudgetten);
  std::vector<double> totals;
  for (int c = 3; c < kGroupMonthColumns; ++c) totals.push_back(Num(grid, c, 5));
  EXPECT_DOUBLE_EQ(totals[0], -100 + 40);
  Fill(gbvBudgetten, true, false);
  ASSERT_EQ(grid.GetRows(), 5);
  EXPECT_EQ(Text(grid, 1, 2), kGroepTotaal);
  for (int c = 3; c < kGroupMonthColumns; ++c) EXPECT_DOUBLE_EQ(Num(grid, c, 2), totals[static_cast<std::size_t>(c - 3)]) << c;
  EXPECT_FALSE(grid.CellFlags(0, 2) & cfLineTop);
  // The line of a row and its remark.
  EXPECT_EQ(GroupBudgetLineOfRow(book, grid, 2, 2024).Groep, wonen);
  EXPECT_EQ(GroupBudgetLineOfRow(book, grid, 2, 2024).Bron, 0);
  EXPECT_EQ(GroupBudgetLineOfRow(book, grid, 3, 2024).Bron, boodschappen);
  EXPECT_EQ(GroupBudgetRemarkOfRow(book, grid, 2, 2024), "");
  (void)oud;
}

TEST_F(GroepBudget, OnlyTheMonthsBeforeThisOneCountWhenAsked) {
  AddBudget(huur, 2024, 1, 100, 1200);
  struct Case {
    TDateTime today;
    int year;
    bool totH;
    int n;
  } cases[] = {
      {EncodeDate(2024, 7, 15), 2024, true, 6},
      {EncodeDate(2024, 1, 3), 2024, true, 1},
      {EncodeDate(2024, 7, 15), 2024, false, 12},
      {EncodeDate(2024, 7, 15), 2023, true, 12},
  };
  for (const Case& c : cases) {
    clock.Set(c.today);
    EXPECT_EQ(GroupBudgetMonthCount(session, c.year, c.totH), c.n);
  }
  clock.Set(EncodeDate(2024, 7, 15));
  EXPECT_EQ(Fill(gbvBudgetten, true, true, false, true).MonthCount, 6);
  const int r = RowOfSource("Huur");
  EXPECT_EQ(Text(grid, 16, 0), "Jaartotaal*");
  EXPECT_DOUBLE_EQ(Num(grid, 16, r), -600);
  EXPECT_FALSE(grid.CellFlags(9, r) & cfBackground3);
  for (int c = 10; c <= 15; ++c) EXPECT_TRUE(grid.CellFlags(c, r) & cfBackground3) << c;
  EXPECT_EQ(grid.BackgroundColor3, kGroupLaterMonths);
  // The year layout with its titles starred and the budget of the counted months.
  Fill(gbvBudgetten, false, true, false, true);
  EXPECT_EQ(Text(grid, 3, 0), "Jaarbudget*");
  EXPECT_EQ(Text(grid, 6, 0), "Percentage*");
  EXPECT_DOUBLE_EQ(Num(grid, 3, RowOfSource("Huur")), -600);
  Fill(gbvBudgetten);
  EXPECT_EQ(Text(grid, 16, 0), "Jaartotaal");
}

TEST_F(GroepBudget, RunningTotalsLeaveTheYearColumn) {
  AddBudget(huur, 2024, 1, 100, 1200);
  Fill(gbvBudgetten, true, true, true);
  const int r = RowOfSource("Huur");
  for (int m = 1; m <= 12; ++m) EXPECT_DOUBLE_EQ(Num(grid, m + 3, r), -100.0 * m) << m;
  EXPECT_DOUBLE_EQ(Num(grid, 16, r), -1200);
  EXPECT_DOUBLE_EQ(Num(grid, 3, r), -100);
  // Not with the percentages.
  Fill(gbvPercentage, true, true, true);
  EXPECT_EQ(Text(grid, 5, RowOfSource("Huur")), "0,0 %");
}

TEST_F(GroepBudget, TheYearLayoutTakesTheBalanceOfMembersAndTheResultOfLooseSources) {
  MainGroup("Wonen", {huur});
  groups.Startsaldo(huur, 2024, 10);
  groups.Startsaldo(boodschappen, 2024, 1000);
  AddBudget(huur, 2024, 1, 100, 1200);
  Tx(bank, huur, 2024, 3, 1, 80);
  Tx(bank, boodschappen, 2024, 3, 2, 30);
  Tx(boodschappen, bank, 2024, 3, 3, 5);
  Fill(gbvBudgetten, false);
  const int h = RowOfSource("Huur");
  // The member: its balance with the start balance, negated; the loose source: the year's result.
  EXPECT_DOUBLE_EQ(Num(grid, 3, h), -1200);
  EXPECT_DOUBLE_EQ(Num(grid, 4, h), -90);
  EXPECT_DOUBLE_EQ(Num(grid, 5, h), 1110);
  EXPECT_EQ(Text(grid, 6, h), "7,5 %");
  EXPECT_DOUBLE_EQ(Num(grid, 4, h + 1), -90);
  const int b = RowOfSource("Boodschappen");
  EXPECT_DOUBLE_EQ(Num(grid, 4, b), -25);
  EXPECT_EQ(Text(grid, 6, b), "-");
  for (int c = 0; c < kGroupYearColumns; ++c) EXPECT_TRUE(grid.CellFlags(c, h + 1) & cfBackground2) << c;
}

TEST_F(GroepBudget, GuildersMultiplyEveryAmountOnce) {
  MainGroup("Wonen", {huur, toeslag});
  AddBudget(huur, 2024, 1, 100, 1200);
  AddBudget(toeslag, 2024, 1, 25, 300);
  Tx(bank, huur, 2024, 3, 1, 80);
  Tx(toeslag, bank, 2024, 3, 9, 20);
  const double rate = session.Regional.GuldenRate;
  for (bool maand : {true, false})
    for (TGroupBudgetView view : {gbvBudgetten, gbvInkUit, gbvVerschil, gbvPercentage}) {
      if (!maand && view != gbvBudgetten) continue;
      session.ValutaMode = 1;
      Fill(view, maand);
      const TKVGridModel euro = grid;
      session.ValutaMode = 0;
      Fill(view, maand);
      for (int r = 1; r < grid.GetRows(); ++r)
        for (int c = 3; c < grid.GetColumns(); ++c) {
          const TCellValue& e = euro.CellData(c, r);
          if (e.IsFloat()) EXPECT_NEAR(Num(grid, c, r), e.AsFloat() * rate, 1e-9) << maand << view << r << c;
          else EXPECT_EQ(Text(grid, c, r), Text(euro, c, r)) << maand << view << r << c;
        }
    }
}

TEST_F(GroepBudget, ALinesChartAndTransactionList) {
  const int wonen = MainGroup("Wonen", {huur, toeslag});
  AddBudget(huur, 2024, 1, 100, 1200);
  AddBudget(toeslag, 2024, 1, 25, 300);
  Tx(bank, huur, 2024, 1, 1, 80);
  Tx(bank, huur, 2024, 2, 1, 90);
  Tx(toeslag, bank, 2024, 2, 9, 20);
  const TGroupBudgetLine line{0, wonen};
  const TGroupBudgetChartLine c = GroupBudgetChartLine(book, session, line, 2024, 4);
  EXPECT_EQ(c.Name, "Groep \"Wonen\"");
  EXPECT_DOUBLE_EQ(c.Budgets[0], -100 + 25);
  EXPECT_DOUBLE_EQ(c.Balances[0], -80);
  EXPECT_DOUBLE_EQ(c.Balances[1], -90 + 20);
  EXPECT_TRUE(std::isnan(c.Balances[4]));
  const TBudgetChart perMonth = GroupBudgetChart(c, 2024, false);
  const TBudgetChart cumulative = GroupBudgetChart(c, 2024, true);
  EXPECT_EQ(perMonth.Header1, "Maandsaldoverloop versus budget");
  EXPECT_EQ(cumulative.Header1, "Cummulatief maandsaldoverloop versus budget");
  EXPECT_EQ(perMonth.Header2, "Groep \"Wonen\" in #boekjaar#");
  EXPECT_EQ(perMonth.Names[0], "Saldo 2024");
  EXPECT_EQ(perMonth.Names[2], "Fit: Lineaire regressie");
  EXPECT_DOUBLE_EQ(cumulative.Values[0][1], -80 - 70);
  EXPECT_DOUBLE_EQ(cumulative.Values[2][1], -80 - 70);
  EXPECT_DOUBLE_EQ(cumulative.Values[1][3], 4 * -75.0);
  EXPECT_TRUE(std::isnan(cumulative.Values[1][4]));
  // A source line; guilders converted.
  session.ValutaMode = 0;
  const TGroupBudgetChartLine s = GroupBudgetChartLine(book, session, {huur, -1}, 2024, 12);
  EXPECT_EQ(s.Name, "Bron \"Huur\"");
  EXPECT_NEAR(s.Budgets[11], -100 * session.Regional.GuldenRate, 1e-9);

  TDateTime from = 0, to = 0;
  GroupBudgetListPeriod(2024, true, 6, from, to);
  EXPECT_EQ(from, EncodeDate(2024, 3, 1));
  EXPECT_EQ(to, EncodeDate(2024, 3, 31));
  for (const auto& [maand, col] : {std::pair{true, 3}, std::pair{true, 16}, std::pair{false, 6}}) {
    GroupBudgetListPeriod(2024, maand, col, from, to);
    EXPECT_EQ(from, EncodeDate(2024, 1, 1));
    EXPECT_EQ(to, EncodeDate(2024, 12, 31));
  }
}

}  // namespace
}  // namespace kv
