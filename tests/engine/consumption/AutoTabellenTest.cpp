// The car window's three tables: the detail rows of one car (consumption, the one-year window,
// distance and cost per day or year, weather), the statistics rows over the rows a filter shows,
// and the consumption and cost comparisons of all cars in purchase-date order.
#include <gtest/gtest.h>

#include "AutoTestUtil.h"
#include "engine/consumption/KVAutoGegevens.h"
#include "engine/consumption/KVAutoTabellen.h"
#include "engine/core/KVOverschrijvingen.h"

namespace kv {
namespace {

using test::AutoNum;
using test::AutoTxt;
using test::TAutoWereld;

class AutoDetails : public ::testing::Test {
protected:
  AutoDetails() : grid(w.Fs()) {
    golf = w.Auto("Golf", D(2020, 1, 1));
    other = w.Auto("Fiat", D(2021, 1, 1));
  }
  int Fill(bool perJaar = false, bool per100 = false, TDateTime start = D(2023, 1, 1), TDateTime eind = D(2024, 6, 15)) {
    TAutoTabelKeuze k;
    k.AutoNr = golf;
    k.Start = start;
    k.Eind = eind;
    k.PerJaar = perJaar;
    k.PerHonderdKm = per100;
    const int first = FillAutoDetails(w.book, w.session, k, AutoEenheden(per100, perJaar, false), nullptr, grid);
    AutoStatistiekRijen(grid, per100);
    return first;
  }
  TAutoWereld w;
  TKVGridModel grid;
  int golf = 0, other = 0;
};

TEST_F(AutoDetails, ThreeRefuellingsGiveTheirConsumptionDistanceAndYearFigures) {
  w.Tanken(other, D(2023, 1, 1), 100, 10);
  w.Tanken(golf, D(2023, 3, 1), 300, 25);
  w.Tanken(golf, D(2023, 3, 31), 500, 40);
  w.Tanken(golf, D(2023, 4, 30), 600, 45);
  // Sorted: by car number first, so Golf's records lead.
  SortAutoVerbruik(w.book);
  EXPECT_EQ(Fill(), 1);
  ASSERT_EQ(grid.GetRows(), 3 + 4);
  EXPECT_EQ(AutoTxt(grid, 0, 4), "Gemiddelde");
  EXPECT_EQ(AutoTxt(grid, 7, 0), "km/l");
  EXPECT_EQ(AutoTxt(grid, 8, 0), "km/l (1jr)");
  EXPECT_EQ(AutoTxt(grid, 9, 0), "km/dag");
  EXPECT_EQ(AutoTxt(grid, 7, 3), "13,33");
  EXPECT_EQ(AutoTxt(grid, 8, 3), "12,73");
  EXPECT_EQ(AutoTxt(grid, 9, 3), "20,0");
  EXPECT_DOUBLE_EQ(AutoNum(grid, 12, 3), 669.625);
  // The first row of the car has no distance, cost per day or quantity per year.
  for (int c : {9, 10, 12}) EXPECT_TRUE(grid.CellFlags(c, 1) & cfEmpty) << c;
  EXPECT_FALSE(grid.CellFlags(9, 2) & cfEmpty);

  Fill(true);
  EXPECT_EQ(AutoTxt(grid, 9, 0), "km/jaar");
  EXPECT_DOUBLE_EQ(AutoNum(grid, 9, 3), 6696.25);

  // Per 100 km the row's 13.33 km/l becomes 7.50 l/100km.
  Fill(false, true);
  EXPECT_EQ(AutoTxt(grid, 7, 0), "l/100km");
  EXPECT_EQ(AutoTxt(grid, 7, 3), "7,50");
}

TEST_F(AutoDetails, TheOneYearWindowTakesARecordExactly365DaysOlderButNot366) {
  for (int days : {365, 366}) {
    SCOPED_TRACE(days);
    w.book.AutoVerbruiken.Clear();
    const TDateTime last = D(2024, 6, 1);
    w.Tanken(golf, last - days, 1000, 50);
    w.Tanken(golf, last, 500, 50);
    Fill();
    ASSERT_EQ(grid.GetRows(), 2 + 4);
    EXPECT_DOUBLE_EQ(AutoNum(grid, 8, 2), days == 365 ? 1500.0 / 100 : 10.0);
  }
}

TEST_F(AutoDetails, PerHundredKmAndZeroLitres) {
  w.Tanken(golf, D(2024, 1, 1), 500, 40);  // 12.5 km/l
  w.Tanken(golf, D(2024, 2, 1), 500, 0);
  Fill(false, true);
  EXPECT_EQ(AutoTxt(grid, 7, 1), "8,00");
  EXPECT_EQ(AutoNum(grid, 7, 2), 0);
  Fill();
  EXPECT_EQ(AutoTxt(grid, 7, 1), "12,50");
  EXPECT_EQ(AutoNum(grid, 7, 2), 0);
}

TEST_F(AutoDetails, TheAverageConsumptionIsTotalKmOverTotalLitresOfTheVisibleRows) {
  w.Tanken(golf, D(2024, 1, 1), 100, 10);   // 10 km/l
  w.Tanken(golf, D(2024, 2, 1), 900, 30);   // 30 km/l
  w.Tanken(golf, D(2024, 3, 1), 1000, 100); // 10 km/l
  Fill();
  EXPECT_DOUBLE_EQ(AutoNum(grid, 7, 4), 2000.0 / 140);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 7, 5), 10) << "minimum";
  EXPECT_DOUBLE_EQ(AutoNum(grid, 7, 6), 30) << "maximum";
  EXPECT_DOUBLE_EQ(AutoNum(grid, 6, 4), 2000.0 / 3);
  // A filter hides the third row: the statistics follow.
  grid.RowVisible[3] = false;
  AutoStatistiekRijen(grid, false);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 7, 4), 1000.0 / 40);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 6, 4), 500);
  AutoStatistiekRijen(grid, true);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 7, 4), 40.0 * 100 / 1000);
}

TEST_F(AutoDetails, OnlyThePeriodsRecordsAreShownAndSortedByTheSavedColumn) {
  w.Tanken(golf, D(2023, 12, 1), 100, 10);
  w.Tanken(golf, D(2024, 1, 1), 300, 10);
  w.Tanken(golf, D(2024, 2, 1), 200, 10);
  TAutoTabelKeuze k;
  k.AutoNr = golf;
  k.Start = D(2024, 1, 1);
  k.Eind = D(2024, 6, 15);
  k.SortKolom = 6;
  k.SortModus = 2;  // descending on km
  EXPECT_EQ(FillAutoDetails(w.book, w.session, k, AutoEenheden(false, false, false), nullptr, grid), 2);
  ASSERT_EQ(grid.GetRows(), 2 + 4);
  EXPECT_EQ(AutoNum(grid, 6, grid.GetDataRow(1)), 300);
  EXPECT_EQ(AutoNum(grid, 6, grid.GetDataRow(2)), 200);
  // The first row of the period still has the previous record of the car before it.
  EXPECT_FALSE(grid.CellFlags(9, 1) & cfEmpty);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 9, 1), 300.0 / 31);
}

// ---- The comparisons --------------------------------------------------------------------------

TEST(AutoVergelijking, CO2ByFuelAndColumnsInPurchaseDateOrder) {
  TAutoWereld w;
  const int benzine = w.Auto("Benzine", D(2022, 1, 1), 0);
  const int diesel = w.Auto("Diesel", D(2019, 1, 1), 1);
  const int stroom = w.Auto("Stroom", D(2021, 1, 1), kBrandstofElektrisch);
  for (int a : {benzine, diesel, stroom}) {
    w.Tanken(a, D(2024, 1, 1), 0, 0);
    w.Tanken(a, D(2024, 3, 1), 1000, 60);
  }
  SortAutoVerbruik(w.book);
  TKVGridModel grid(w.Fs());
  const std::vector<int> volgorde = AutoVolgorde(w.book);
  EXPECT_EQ(volgorde, (std::vector<int>{2, 3, 1}));
  FillAutoVergelijking(w.book, w.session, volgorde, AutoEenheden(false, false, false), false, grid);
  ASSERT_EQ(grid.GetColumns(), 4);
  EXPECT_EQ(AutoTxt(grid, 1, 0), "Diesel");
  EXPECT_EQ(AutoTxt(grid, 2, 0), "Stroom");
  EXPECT_EQ(AutoTxt(grid, 3, 0), "Benzine");
  EXPECT_EQ(AutoTxt(grid, 1, 2), "Diesel");
  EXPECT_EQ(AutoTxt(grid, 2, 2), "Elektrisch");
  EXPECT_EQ(AutoNum(grid, 1, 18), 158);
  EXPECT_EQ(AutoNum(grid, 2, 18), 0);
  EXPECT_EQ(AutoNum(grid, 3, 18), 145);
  EXPECT_EQ(AutoTxt(grid, 0, 10), "Gemiddelde verbruik (km/l)");
  // 1000 km over the 60 days after the first record.
  EXPECT_DOUBLE_EQ(AutoNum(grid, 3, 13), 1000.0 / 60);
  EXPECT_EQ(AutoNum(grid, 3, 14), std::round(1000.0 / 60 * 365.25));
}

TEST(AutoVergelijking, OneRecordGivesNoDistancePerDayAndNoRecordsNoDivisionByZero) {
  TAutoWereld w;
  const int een = w.Auto("Een", D(2020, 1, 1));
  w.Auto("Geen", D(2021, 1, 1));
  w.Tanken(een, D(2024, 3, 1), 500, 40);
  TKVGridModel grid(w.Fs());
  FillAutoVergelijking(w.book, w.session, AutoVolgorde(w.book), AutoEenheden(true, false, false), true, grid);
  EXPECT_EQ(AutoNum(grid, 1, 13), 0);
  EXPECT_EQ(AutoNum(grid, 1, 16), 0);
  EXPECT_EQ(AutoNum(grid, 2, 10), 0);
  EXPECT_EQ(AutoNum(grid, 2, 13), 0);
  EXPECT_EQ(AutoNum(grid, 2, 4), w.session.Today() - 1);
}

TEST(AutoKosten, MonthsKmSourcesAndTheCasesWithoutAPeriod) {
  TAutoWereld w;
  const int golf = w.Auto("Golf", D(2020, 1, 1));
  w.Auto("Zonder", D(2019, 1, 1));
  const int verkocht = w.Auto("Verkocht", D(2021, 1, 1));
  WAuto& v = w.book.Autos[3];
  v.Verkocht = 1;
  v.Aanschafprijs = 10000;
  v.Verkoopprijs = 4000;
  v.Verkoopdatum = D(2023, 1, 1);
  w.Tanken(golf, D(2024, 1, 1), 0, 0);        // the first record is left out of the sums
  w.Tanken(golf, D(2024, 3, 1), 1000, 50);
  w.Tanken(verkocht, D(2022, 5, 1), 400, 30);
  const int tweede = w.Tanken(verkocht, D(2022, 5, 1), 600, 40);  // all its records on one date
  w.book.AutoVerbruiken[tweede].KMStart = 400;
  SortAutoVerbruik(w.book);
  // Insurance paid twice in the golf's period, once outside it.
  for (TDateTime d : {D(2024, 1, 10), D(2024, 2, 10), D(2024, 5, 10)})
    ASSERT_TRUE(InsertWOS(w.book, w.session, BookBuilder::Tx(w.bank, w.verzekering, d, 60)));

  TKVGridModel grid(w.Fs());
  const std::vector<int> volgorde = AutoVolgorde(w.book);
  ASSERT_EQ(volgorde, (std::vector<int>{2, 1, 3}));
  FillAutoKosten(w.book, w.session, volgorde, false, grid);
  ASSERT_EQ(grid.GetRows(), 40);
  EXPECT_EQ(w.book.Autos[1].Verkoopdatum, w.session.Today()) << "an unsold car's sale date is today";
  EXPECT_EQ(w.book.Autos[3].Verkoopdatum, D(2023, 1, 1));

  // Without records: the figures are empty, not a negative month count.
  for (int r : {9, 11, 13, 24, 26, 39}) EXPECT_TRUE(grid.CellFlags(1, r) & cfEmpty) << r;
  EXPECT_EQ(AutoTxt(grid, 1, 0), "Zonder");

  const double m = 60 / 30.44;
  EXPECT_DOUBLE_EQ(AutoNum(grid, 2, 11), m);
  EXPECT_EQ(AutoTxt(grid, 2, 11), "2,0");
  EXPECT_EQ(AutoNum(grid, 2, 26), 1000);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 2, 14), 120 / m);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 2, 29), 120.0 / 1000);
  EXPECT_EQ(AutoTxt(grid, 2, 29), "0,120");
  EXPECT_DOUBLE_EQ(AutoNum(grid, 2, 20), 100 / m);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 2, 35), 0.1);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 2, 24), 120 / m + 100 / m);

  // Sold, all records on one date: one month, the km of all but the first, depreciation per
  // month from the prices, per km empty.
  EXPECT_EQ(AutoNum(grid, 3, 11), 1);
  EXPECT_EQ(AutoNum(grid, 3, 26), 600);
  EXPECT_DOUBLE_EQ(AutoNum(grid, 3, 15), 6000 * 30.44 / (D(2023, 1, 1) - D(2021, 1, 1)));
  for (int r : {30, 33, 39}) EXPECT_TRUE(grid.CellFlags(3, r) & cfEmpty) << r;
  EXPECT_EQ(AutoNum(grid, 3, 6), 4000);
}

}  // namespace
}  // namespace kv
