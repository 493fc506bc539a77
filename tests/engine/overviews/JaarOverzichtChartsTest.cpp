// What the year overview's charts show: the month balances, the members' end balances, the two
// distributions as pies with their limits, and one distribution per month or year with its
// round robin of series, its "Overige" and its limit of 15 pies.
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

#include "OverzichtTestUtil.h"
#include "engine/overviews/KVJaarOverzichtCharts.h"
#include "engine/overviews/KVJaarOverzichtFill.h"

namespace kv {
namespace {

using JaarOverzichtChartsTest = OverzichtTest;

// The number goes into BronNr, so the state asks for a source; the group number and the options
// keep their defaults. Both dates belong to the period.
TJaarOverzichtState JOChartState(int bron, TDateTime from, TDateTime to) {
  TJaarOverzichtState s;
  s.IsBron = true;
  s.BronNr = bron;
  s.StartDate = from;
  s.EndDate = to;
  return s;
}

// A distribution grid: header, `values` in this order, a total row.
void JODistributionGrid(TKVGridModel& g, const std::string& prefix, const std::vector<double>& values) {
  // The size names rows first, while CellData takes the column first. Row 0 is the header, the
  // values fill rows 1 to n and row n + 1 stands for the total, so 120 values need 122 rows. The
  // total row stays empty: the chart has to go by the row count it is passed.
  g.SetGridSize(static_cast<int>(values.size()) + 2, 3, 1, 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    g.CellData(0, static_cast<int>(i) + 1) = prefix + std::to_string(i + 1);
    g.CellData(1, static_cast<int>(i) + 1) = values[i];
  }
}

TEST_F(JaarOverzichtChartsTest, TheMonthChartTakesTheMonthRowsAndRefusesMoreThan255Months) {
  TWereld w(2022, 2023);
  const int bank = w.build.Bron("Bank", 1);
  const int loon = w.build.Bron("Loon", 3);
  w.Boek(loon, bank, D(2022, 2, 10), 300);
  const TJaarOverzichtState s = JOChartState(bank, D(2022, 1, 1), D(2022, 3, 31));
  // The chart gets no book: it reads the grid filled here, so the fill must come first and with
  // the same state. MonthCount() then tells how many rows under the header are months, which keeps
  // the average and total rows out of the chart.
  FillJOMaandSaldos(w.book, w.session, s, {"Bij", "Af"}, w.b);
  const TBHChart c = JOMaandSaldosChart(w.b, s.MonthCount(), "Bruto Maandsaldo's");
  EXPECT_EQ(c.SerieNames, (std::vector<std::string>{"Bij", "Af", "Maandsaldo"}));
  EXPECT_EQ(c.XLabels, (std::vector<std::string>{"Januari 2022", "Februari 2022", "Maart 2022"}));
  EXPECT_EQ(c.Values[0], (std::vector<double>{0, 300, 0}));
  EXPECT_EQ(c.Values[2], (std::vector<double>{0, 300, 0}));
  EXPECT_EQ(c.Title, "Bruto Maandsaldo's");
  EXPECT_EQ(c.YTitle, "Bedrag (#valuta#)");
  EXPECT_EQ(c.XTitle, "Maand");
  // The limit is on the month count asked for, not on the rows present: the grid still holds three
  // months here, yet 255 passes and 256 throws.
  EXPECT_NO_THROW(JOMaandSaldosChart(w.b, 255, ""));
  EXPECT_THROW(JOMaandSaldosChart(w.b, 256, ""), std::length_error);
}

TEST_F(JaarOverzichtChartsTest, TheMembersEndBalancesSplitIntoNegativeAndPositive) {
  TKVGridModel g{DutchFormatSettings()};
  g.SetGridSize(7, 6, 2, 1);
  // The members sit in rows 2 to 4, with the name in column 0 and the end balance in column 5. An
  // amount of 0.0005 is too small to count as a balance, so "Leeg" gives no series.
  const std::pair<const char*, double> members[] = {{"Lening", -500}, {"Leeg", 0.0005}, {"Bank", 800}};
  for (int k = 0; k < 3; ++k) {
    g.CellData(0, 2 + k) = members[k].first;
    g.CellData(5, 2 + k) = members[k].second;
  }
  g.CellData(0, 5) = "Totaal bronnen";
  g.CellData(5, 5) = 300.0;
  const TBHChart c = JOJaarSaldosChart(g, 3);
  EXPECT_EQ(c.XLabels, (std::vector<std::string>{"Negatieve Saldo's", "Positieve Saldo's"}));
  EXPECT_EQ(c.SerieNames, (std::vector<std::string>{"Lening", "Bank"}));
  // A negative balance is drawn as a positive amount under its own label: -500 becomes {500, 0}
  // and 800 becomes {0, 800}.
  EXPECT_EQ(c.Values[0], (std::vector<double>{500, 0}));
  EXPECT_EQ(c.Values[1], (std::vector<double>{0, 800}));
  EXPECT_EQ(c.Title, "Groep \"#groepnaam#\" Jaarsaldo Verdeling");
  EXPECT_EQ(JOTeVeelSeriesWarning(),
            "Het maximale aantal series in Kasvolo grafieken is 100. Het aantal bronnen in de groep is groter dan 100. "
            "De grafiek kan niet weergegeven worden!");
}

TEST_F(JaarOverzichtChartsTest, ThePiePairNamesTheLargestRowsAndGathersTheRestInOverige) {
  struct Case {
    int income, expense;
    int named;        // series before "Overige"
    bool overige;
  };
  // 120 + 30 is over 100 together, so the incomes are cut to 50 while the 30 expenses fit: 80
  // named, and 70 incomes go to "Overige". 40 + 30 fits whole. With 60 + 60 both sides are too
  // long: 50 incomes and 49 expenses are named, which leaves the hundredth series for "Overige".
  const Case cases[] = {{120, 30, 80, true}, {40, 30, 70, false}, {60, 60, 99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.income) + "+" + std::to_string(c.expense));
    TKVGridModel left{DutchFormatSettings()}, right{DutchFormatSettings()};
    std::vector<double> in(static_cast<std::size_t>(c.income)), out(static_cast<std::size_t>(c.expense));
    std::iota(in.begin(), in.end(), 1.0);  // the largest last: the chart orders by amount
    std::iota(out.begin(), out.end(), 1.0);
    JODistributionGrid(left, "I", in);
    JODistributionGrid(right, "U", out);
    const TBHChart ch = JOVerdelingChart(left, c.income, right, c.expense, {"Bij", "Af"}, true, "01-01-2022",
                                         "31-12-2022");
    ASSERT_EQ(static_cast<int>(ch.SerieNames.size()), c.named + (c.overige ? 1 : 0));
    EXPECT_EQ(ch.XLabels, (std::vector<std::string>{"Bij", "Af"}));
    EXPECT_EQ(ch.SerieNames[0], "I" + std::to_string(c.income));  // the largest income first
    EXPECT_EQ(ch.Values[0], (std::vector<double>{static_cast<double>(c.income), 0}));
    // The expenses follow the named incomes, so this count is also the index of the first expense
    // series: 50, 40 and 50 in the three cases.
    const int namedIncome = c.income + c.expense > 100 && c.income > 50 ? 50 : c.income;
    EXPECT_EQ(ch.SerieNames[static_cast<std::size_t>(namedIncome)], "U" + std::to_string(c.expense));
    double total = 0;
    for (const std::vector<double>& v : ch.Values) total += v[0] + v[1];
    const double all = std::accumulate(in.begin(), in.end(), 0.0) + std::accumulate(out.begin(), out.end(), 0.0);
    EXPECT_DOUBLE_EQ(total, all) << "nothing is lost";
    if (c.overige) {
      EXPECT_EQ(ch.SerieNames.back(), "Overige");
    }
    EXPECT_EQ(ch.Title, "Bij en Af-verdeling Bron #Bronnaam#");
    EXPECT_EQ(ch.SubTitle, "01-01-2022 t/m 31-12-2022 in #valuta#");
  }
}

TEST_F(JaarOverzichtChartsTest, APeriodOfUpTo15MonthsChartsMonthsAndALongerOneWholeYears) {
  TWereld w(2004, 2023);
  const int bank = w.build.Bron("Bank", 1);
  const int loon = w.build.Bron("Loon", 3);
  w.Boek(loon, bank, D(2022, 3, 10), 300);
  struct Case {
    TDateTime from, to;
    int points;
    const char* first;
    const char* last;
    bool warned;
  };
  // January 2022 to March 2023 is 12 + 3 = 15 months and still fits. One month more makes 16, so
  // the chart turns to years and has 2 points. The twenty years from 2004 are too many as well:
  // the last 15 stay, and the user is warned.
  const Case cases[] = {
      {D(2022, 1, 1), D(2023, 3, 31), 15, "Jan 2022", "Mrt 2023", false},
      {D(2022, 1, 1), D(2023, 4, 30), 2, "2022", "2023", false},
      {D(2004, 1, 1), D(2023, 12, 31), 15, "2009", "2023", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const TBHChart ch = JOMaandJaarChart(w.book, w.session, JOChartState(bank, c.from, c.to), {"Bij", "Af"}, true);
    EXPECT_EQ(ch.Points(), c.points);
    EXPECT_EQ(ch.XLabels.front(), c.first);
    EXPECT_EQ(ch.XLabels.back(), c.last);
    EXPECT_EQ(ch.XTitle, c.points == 15 && !c.warned ? "Maand" : "Jaar");
    ASSERT_EQ(ch.SerieNames, (std::vector<std::string>{"Loon"}));
    EXPECT_EQ(host.Messages().size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(host.Messages().front(), kJOTeVeelJarenWarning);
    }
    host.Clear();
  }
}

TEST_F(JaarOverzichtChartsTest, SeriesTakeTheLargestSourceOfEachPointInTurn) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int a = w.build.Bron("A", 6);
  const int b = w.build.Bron("B", 6);
  const int c = w.build.Bron("C", 6);
  w.Boek(bank, a, D(2022, 1, 5), 100);
  w.Boek(bank, b, D(2022, 1, 6), 50);
  w.Boek(bank, c, D(2022, 2, 5), 200);
  w.Boek(bank, b, D(2022, 2, 6), 20);
  TJaarOverzichtState s = JOChartState(bank, D(2022, 1, 1), D(2022, 2, 28));
  const TBHChart ch = JOMaandJaarChart(w.book, w.session, s, {"Bij", "Af"}, false);
  // January offers A 100 and B 50, February C 200 and B 20. The first round takes the largest of
  // each month, A and then C; the second takes B. Ordered by their totals they would stand as C,
  // A, B.
  EXPECT_EQ(ch.SerieNames, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(ch.Values[2], (std::vector<double>{50, 20}));
  EXPECT_EQ(ch.Title, "Bron \"#bronnaam#\"");
  EXPECT_EQ(ch.SubTitle, "Bruto Af-verdeling per Maand in #valuta#");
  EXPECT_EQ(ch.YTitle, "Af-verdeling");
  // The received side has nothing.
  EXPECT_TRUE(JOMaandJaarChart(w.book, w.session, s, {"Bij", "Af"}, true).SerieNames.empty());
}

TEST_F(JaarOverzichtChartsTest, After99SeriesTheRestOfEachPointIsOverige) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  double smallest = 0;
  for (int i = 1; i <= 120; ++i) {
    const int bron = w.build.Bron("Bron " + std::to_string(i), 6);
    // Source i receives i, so the ranking is known: the 99 named series run from "Bron 120" down
    // to "Bron 22", and 1 + 2 + ... + 21 = 231 is left for "Overige".
    w.Boek(bank, bron, D(2022, 5, 1), i);
    if (i <= 21) smallest += i;
  }
  const TBHChart ch =
      JOMaandJaarChart(w.book, w.session, JOChartState(bank, D(2022, 5, 1), D(2022, 5, 31)), {"Bij", "Af"}, false);
  ASSERT_EQ(ch.SerieNames.size(), 100u);
  EXPECT_EQ(ch.SerieNames.front(), "Bron 120");
  EXPECT_EQ(ch.SerieNames[98], "Bron 22");
  EXPECT_EQ(ch.SerieNames.back(), "Overige");
  EXPECT_DOUBLE_EQ(ch.Values.back()[0], smallest);
}

}  // namespace
}  // namespace kv
