// What the accounting overviews' charts take from the grids: the 99 largest distribution rows
// and "Overige", the negative values, the assets' totals, the balances of one group, and the
// shipped templates those charts load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverzichtTestUtil.h"
#include "TestPaths.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "engine/overviews/KVSaldosOverzicht.h"
#include "engine/overviews/KVVerdelingOverzicht.h"
#include "engine/overviews/KVVermogenOverzicht.h"

namespace kv {
namespace {

using BHChartsTest = OverzichtTest;

// A distribution grid of `n` rows named "R1".. with value `value(i)` in each of two years,
// then its total row, sorted descending by the last column as the chart action sorts it.
TKVGridModel BHVerdelingGrid(int n, double (*value)(int)) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(n + 2, 3, 1, 1);
  g.CellData(0, 0) = "Bron/Groep";
  g.CellData(1, 0) = "2022";
  g.CellData(2, 0) = "2023";
  for (int i = 1; i <= n; ++i) {
    g.CellData(0, i) = "R" + std::to_string(i);
    g.CellData(1, i) = value(i);
    g.CellData(2, i) = value(i);
    g.SetCellFlags(i, i, 1, 2, cfCurrency);
  }
  g.CellData(0, n + 1) = "Totaal Uitgaven";
  g.FirstDataRow = 1;
  g.LastDataRow = n;
  g.SortingAllowed = true;
  g.SetSortColumn(2);
  g.SetSortMode(2);
  g.Sort(false);
  return g;
}

TEST_F(BHChartsTest, MoreThan99RowsBecomeThe99LargestAndOverige) {
  const TKVGridModel g = BHVerdelingGrid(120, [](int i) { return static_cast<double>(i); });
  const TBHChart c = BHVerdelingChart(g, g, false, "Uitgavenverdeling");
  ASSERT_EQ(c.SerieNames.size(), 100u);
  EXPECT_EQ(c.SerieNames.front(), "R120");  // the largest first
  EXPECT_EQ(c.SerieNames[98], "R22");
  EXPECT_EQ(c.SerieNames.back(), "Overige");
  // R1..R21 together: 21 * 22 / 2 in each year.
  EXPECT_EQ(c.Values.back(), (std::vector<double>{231, 231}));
  EXPECT_EQ(c.XLabels, (std::vector<std::string>{"2022", "2023"}));
  EXPECT_EQ(c.Title, "Uitgavenverdeling");

  // When nothing of the rest is above 0 there is no "Overige".
  const TKVGridModel h = BHVerdelingGrid(120, [](int i) { return i <= 21 ? -1.0 * i : 1000.0 + i; });
  const TBHChart d = BHVerdelingChart(h, h, false, "");
  EXPECT_EQ(d.SerieNames.size(), 99u);
  EXPECT_NE(d.SerieNames.back(), "Overige");
  EXPECT_TRUE(BHHasNegatives(h, g));
  EXPECT_FALSE(BHHasNegatives(g, g));
}

TEST_F(BHChartsTest, TheTotalsChartOf70IncomeAnd40ExpenseRowsKeeps50IncomeSeriesAndFoldsTheRest) {
  const TKVGridModel ink = BHVerdelingGrid(70, [](int i) { return 10.0 + i; });
  const TKVGridModel uit = BHVerdelingGrid(40, [](int i) { return i == 40 ? 0.0 : 5.0 * i; });
  bool negative = true;
  const TBHChart c = BHInkUitVerdChart(ink, uit, 2, 70, 40, negative);
  EXPECT_FALSE(negative);
  // 50 income series, 39 expense series (the row of 0 is left out) and "Overige".
  ASSERT_EQ(c.SerieNames.size(), 90u);
  EXPECT_EQ(c.SerieNames[0], "R70");
  EXPECT_EQ(c.Values[0], (std::vector<double>{80, 0}));
  EXPECT_EQ(c.SerieNames[50], "R39");
  EXPECT_EQ(c.Values[50], (std::vector<double>{0, 195}));
  EXPECT_EQ(c.SerieNames.back(), "Overige");
  // The 20 smallest income rows: 11 .. 30.
  EXPECT_EQ(c.Values.back(), (std::vector<double>{410, 0}));
  EXPECT_EQ(c.XLabels, (std::vector<std::string>{"Inkomsten", "Uitgaven"}));
}

TEST_F(BHChartsTest, TheTotalsChartWithoutAssetsOrLoansRepeatsTheAccountsInItsFourthSeries) {
  TWereld w(2021, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int salaris = w.build.Bron("Salaris", 3);
  w.Boek(salaris, bank, D(2021, 3, 1), 500);
  w.Boek(salaris, bank, D(2022, 3, 1), 300);
  const TVermogenAantallen n = FillRekeningenJaarOverzicht(w.book, w.session, 2021, 2022, w.a, w.b, w.c, {});
  ASSERT_EQ(n.AssetCount, 0);
  ASSERT_EQ(n.LoanCount, 0);
  const TBHChart c = BHVermogenTotaalChart(w.a, w.b, w.c, false, false, false, "Boekhouding overzichten: Vermogen");
  ASSERT_EQ(c.SerieNames.size(), 4u);
  EXPECT_EQ(c.SerieNames[3], "Totaal");
  EXPECT_EQ(c.Values[0], (std::vector<double>{500, 300}));  // no balance carried over
  EXPECT_EQ(c.Values[3], c.Values[0]);
  EXPECT_EQ(c.Values[1], (std::vector<double>{0, 0}));
  EXPECT_EQ(c.XLabels, (std::vector<std::string>{"2021", "2022"}));
  EXPECT_EQ(c.XTitle, "Jaar");
  EXPECT_EQ(c.YTitle, "Bedrag (#valuta#)");
  // The accounts' own chart: one series per account.
  const TBHChart r = BHVermogenChart(w.a, TBHGrid::Accounts, false, false, "Bankrekeningen");
  ASSERT_EQ(r.SerieNames, (std::vector<std::string>{"Bank"}));
  EXPECT_EQ(r.Values[0], (std::vector<double>{500, 300}));
}

TEST_F(BHChartsTest, TheBalancesChartOfAGroupTotalWithGroepbronnenTakesItsFirstMember) {
  TWereld w(2023, 2023);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  const int gas = w.build.Bron("Gas", 6);
  const int wonen = w.groepen.Groep("Wonen", 2023, {huur, gas}, 2);
  w.book.Groepen[wonen].Hoofdgroep = 1;
  w.Boek(bank, huur, D(2023, 1, 5), 700);
  w.Boek(bank, gas, D(2023, 2, 5), 90);
  TBHOverzichtState s;
  s.MonthsMode = true;
  s.MonthYear = 2023;
  s.StartMonth = 1;
  s.EndMonth = 3;
  s.Opties.GroepBronnen = true;
  FillSaldosOverzicht(w.book, w.session, 2023, w.a, 1, 3, {true, false});
  const int total = FindRow(w.a, "Groeptotaal", 1);
  ASSERT_GT(total, 2);
  w.a.Row = w.a.ShownRowOf(total);
  w.a.Selection = {2, w.a.Row, 2, w.a.Row};
  const TBHChart c = BHSaldosChart(w.book, s, w.a, "Hoofdgroep- en Bron-maandsaldo's");
  ASSERT_EQ(c.SerieNames.size(), 2u);
  EXPECT_EQ(Txt(w.a, 1, w.a.GetDataRow(2)), "Huur");  // the grid's first data row is a member
  EXPECT_EQ(c.SerieNames[0], "Bron \"Huur\"");
  EXPECT_EQ(c.SerieNames[1], "Bron \"Gas\"");
  EXPECT_EQ(c.SubTitle, "Wonen");
  EXPECT_EQ(c.Points(), 3);
}

TEST_F(BHChartsTest, TheShippedTemplatesLoadWithTheirChartTypes) {
  struct Case {
    const char* file;
    TGChartType type;
  };
  const Case cases[] = {
      {"vermogen_rekeningen.gof", TGChartType::Line},  {"vermogen_rekeningen_bar.gof", TGChartType::Bar},
      {"vermogenoverzicht.gof", TGChartType::Line},    {"vermogenoverzicht_bar.gof", TGChartType::Bar},
      {"BoekhoudingSaldos2.gof", TGChartType::Line},   {"BoekhoudingSaldos1.gof", TGChartType::Bar},
      {"Verdeling3.gof", TGChartType::Bar},            {"BoekhoudingOverzichtVerdeling.gof", TGChartType::Bar},
      // The year overview's.
      {"BronOverz.gof", TGChartType::Bar},             {"GroepOverzicht.gof", TGChartType::Bar},
      {"OverzSaldoVerd.gof", TGChartType::Bar},        {"GroepVerdeling3.gof", TGChartType::Bar},
      {"Verdeling.gof", TGChartType::Pie},             {"GroepVerdeling.gof", TGChartType::Pie},
      {"Verdeling2.gof", TGChartType::Pie},            {"GroepVerdeling2.gof", TGChartType::Pie},
      // The totals windows'.
      {"relatie_vs_bron.gof", TGChartType::Bar},       {"SaldoPerCode.gof", TGChartType::Bar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TGrafIt g;
    ASSERT_TRUE(g.LoadSettingsFile((test::ShareDir() / c.file).string()));
    EXPECT_EQ(g.Settings.GraphType, static_cast<uint8_t>(c.type));
  }
}

}  // namespace
}  // namespace kv
