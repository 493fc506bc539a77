// The consumption table built without a window: the readings view (use per day and per year, a
// meter change, the advance colours, the energy total), the costs view (the price shown, the
// last year's costs, consumptions whose costs are ignored), the year overview's periods and the
// month overview's complete months.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/consumption/KVGLWTabel.h"
#include "engine/core/KVRegional.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

class GLWTabel : public ::testing::Test {
protected:
  GLWTabel() {
    WWoning w;
    w.Woningnummer = 1;
    w.Naam = "Huis";
    book.Woningen.Add(w);
    s.WoningNr = 1;
    s.GasM3NaarKWh = 10;
  }
  int Type(const std::string& naam, uint8_t soort, const std::string& eenheid1, const std::string& eenheid2 = "",
           double factor = 1) {
    WGLWType t;
    t.Verbruiktypenummer = book.GLWTypes.Count() + 1;
    t.Woningnummer = 1;
    t.Naam = naam;
    t.Hoofdverbruiksoort = soort;
    t.Eenheid1 = eenheid1;
    t.Eenheid2 = eenheid2;
    t.Eenheid2Factor = factor;
    return book.GLWTypes.Add(t);
  }
  void Stand(int type, TDateTime datum, double stand, double prijs = 0, double vast = 0) {
    WGasLichtWater2 st;
    st.Woningnummer = 1;
    st.Verbruiktypenummer = type;
    st.Datum = datum;
    st.Meterstand = stand;
    st.PrijsPerEenheid = prijs;
    st.VasteKosten = vast;
    book.GLWStanden.Add(st);
  }
  TGLWTabel Bouw(int weergave, TDateTime van, TDateTime tot) {
    s.Weergave = weergave;
    s.Start = van;
    s.Eind = tot;
    return FillGLWTabel(book, s, {}, grid);
  }
  // The value of a cell, NAN when it shows nothing.
  double Cel(int col, int row) const {
    const TCellValue& v = grid.CellData(col, row);
    if ((grid.CellFlags(col, row) & cfEmpty) || !v.IsFloat()) return NAN;
    return v.AsFloat();
  }
  std::string Tekst(int col, int row) const {
    const TCellValue& v = grid.CellData(col, row);
    return v.IsString() ? v.AsString() : "";
  }
  // The table row of date `d` (views 1 and 2).
  int Rij(const TGLWTabel& t, TDateTime d) const {
    for (std::size_t r = 1; r < t.RijDatums.size(); ++r)
      if (t.RijDatums[r] == d) return static_cast<int>(r) + 2;
    return -1;
  }

  Book book;
  TGLWTabelInstellingen s;
  TKVGridModel grid{DutchFormatSettings()};
  TDateTime jan1 = EncodeDate(2023, 1, 1);
};

TEST_F(GLWTabel, TheReadingsViewGivesTheUsePerDayAndPerYearOfEachReading) {
  const int enkel = Type("Enkel", gsWater, "m3");
  const int ver = Type("Ver", gsWater, "m3");
  const int kort = Type("Kort", gsWater, "m3");
  const int meter = Type("Meter", gsWater, "m3", "Ltr", 1000);
  Stand(enkel, jan1 + 50, 77);
  Stand(ver, jan1, 0);
  Stand(ver, jan1 + 400, 400);
  Stand(kort, jan1 + 300, 1000);
  Stand(kort, jan1 + 400, 1100);
  Stand(meter, jan1 + 390, 1000);
  Stand(meter, jan1 + 400, 12);
  book.GLWStanden[book.GLWStanden.Count()].NieuweMeter = 1;
  book.GLWStanden[book.GLWStanden.Count()].StartStand = 5;
  const TGLWTabel t = Bouw(1, jan1, jan1 + 400);
  ASSERT_EQ(t.KolomGroepen, 4);
  EXPECT_EQ(t.KolommenPerVerbruik, 4);
  EXPECT_EQ(grid.GetColumns(), 17);
  EXPECT_EQ(Tekst(1, 0), "Enkel");
  EXPECT_EQ(Tekst(2, 2), "m3/dag");
  EXPECT_EQ(Tekst(15, 2), "Ltr/dag");
  // A single reading: the reading, no use.
  const int r50 = Rij(t, jan1 + 50);
  EXPECT_EQ(Cel(1, r50), 77);
  EXPECT_TRUE(std::isnan(Cel(2, r50)));
  EXPECT_TRUE(std::isnan(Cel(4, r50)));
  const int r400 = Rij(t, jan1 + 400);
  // 400 days apart: the use of the last 365 days; 100 days apart: the use times 365 / 100.
  EXPECT_NEAR(Cel(8, r400), 365, 1e-9);
  EXPECT_NEAR(Cel(6, r400), 1, 1e-9);
  EXPECT_NEAR(Cel(12, r400), 365, 1e-9);
  // A meter change: 1000 then a new meter from 5 reading 12 is 7 in 10 days, not -988.
  EXPECT_NEAR(Cel(14, r400), 0.7, 1e-9);
  EXPECT_NEAR(Cel(15, r400), 700, 1e-9);
  EXPECT_EQ(Cel(13, r400), 12);
  EXPECT_TRUE(grid.CellFlags(13, r400) & kGLWNieuweMeterMark);
  // On a reading day of another consumption, this one's reading is interpolated and marked.
  const int r390 = Rij(t, jan1 + 390);
  EXPECT_NEAR(Cel(5, r390), 390, 1e-9);
  EXPECT_TRUE(grid.CellFlags(5, r390) & kGLWGeinterpoleerdMark);
  EXPECT_FALSE(grid.CellFlags(5, r400) & kGLWGeinterpoleerdMark);
  // The statistics rows below the data.
  EXPECT_EQ(Tekst(0, grid.GetRows() - 3), "Gemiddelde");
  EXPECT_NEAR(Cel(8, grid.GetRows() - 1), 365, 1e-9);
}

TEST_F(GLWTabel, TheAdvanceColoursTheUsePerYearAndTheEnergyTotalCountsKWhAndGas) {
  const int stroom = Type("Stroom", gsElektra, "kWh", "W", 41.6666666666667);
  const int gas = Type("Gas", gsGas, "m3");
  const int water = Type("Water", gsWater, "m3");
  const int zon = Type("Zon", gsElektra, "kWh");
  book.GLWTypes[stroom].Voorschot = 1000;
  book.GLWTypes[stroom].VoorschotDatum = static_cast<uint16_t>(jan1);
  book.GLWTypes[zon].Voorschot = -3000;
  book.GLWTypes[zon].VoorschotDatum = static_cast<uint16_t>(jan1);
  struct Case {
    double perJaar;
    uint32_t kleur;  // of Stroom, whose advance is 1000 a year
  } cases[] = {{1000, 0}, {1050, kGLWLichtRood}, {1200, kGLWMiddelRood}, {1300, kGLWSterkRood}};
  for (const Case& c : cases) {
    book.GLWStanden = {};
    Stand(stroom, jan1, 0);
    Stand(stroom, jan1 + 365, c.perJaar);
    Stand(gas, jan1, 0);
    Stand(gas, jan1 + 365, 365);
    Stand(water, jan1, 0);
    Stand(water, jan1 + 365, 3650);
    Stand(zon, jan1, 0);
    Stand(zon, jan1 + 365, -2500);
    s.EnergieTotaal = true;
    const TGLWTabel t = Bouw(1, jan1, jan1 + 365);
    const int row = Rij(t, jan1 + 365);
    EXPECT_EQ(grid.CellFlags(4, row) & kGLWWaarschuwingKleuren, c.kleur) << c.perJaar;
    EXPECT_EQ(Tekst(1, 0), "Stroom (<1000 kWh/jaar)");
    EXPECT_EQ(Tekst(13, 0), "Zon (>3000 kWh/jaar)");
    // -2500 against -3000: Q 0.83, medium red.
    EXPECT_EQ(grid.CellFlags(16, row) & kGLWWaarschuwingKleuren, kGLWMiddelRood);
    // kWh fully, gas 1 m3 a day times 10, water nothing, the panels' production less.
    ASSERT_EQ(t.EnergieKolom, 17);
    EXPECT_NEAR(Cel(17, row), c.perJaar / 365 + 10 - 2500.0 / 365, 1e-9) << c.perJaar;
    EXPECT_NEAR(t.EnergieJaarTotalen[static_cast<std::size_t>(row)], c.perJaar + 3650 - 2500, 1e-6);
  }
}

TEST_F(GLWTabel, TheCostsViewShowsTheReadingsPriceAndTheLastYearsCosts) {
  const int gas = Type("Gas", gsGas, "m3");
  const int water = Type("Water", gsWater, "m3");
  Stand(gas, jan1, 0, 1.0, 365);
  Stand(gas, jan1 + 50, 100, 2.0, 730);
  Stand(gas, jan1 + 100, 200, 3.0, 365);
  Stand(water, jan1 + 20, 0, 1.0);
  Stand(water, jan1 + 100, 80, 1.0);
  book.GLWTypes[water].KostenNegeren = 1;
  s.InclVasteKosten = true;
  const TGLWTabel t = Bouw(2, jan1, jan1 + 100);
  ASSERT_EQ(t.KolommenPerVerbruik, 5);
  EXPECT_EQ(Tekst(1, 0), "Kosten: Gas");
  EXPECT_EQ(Tekst(6, 0), "Kosten: Water*");
  EXPECT_EQ(Tekst(11, 0), "Kosten vast+variabel*");
  EXPECT_TRUE(t.KostenGenegeerd);
  // On a reading day: its own price; between readings: the earlier reading's price, while the
  // costs per day use the price of the reading that closes the interval.
  const int r50 = Rij(t, jan1 + 50), r20 = Rij(t, jan1 + 20), r100 = Rij(t, jan1 + 100);
  EXPECT_EQ(Cel(1, r50), 2.0);
  EXPECT_EQ(Cel(1, r20), 1.0);
  EXPECT_EQ(Cel(2, r20), 365);
  EXPECT_NEAR(Cel(4, r20), Round2Decimals(2 * 2.0) + Round2Decimals(730.0 / 365), 1e-9);
  EXPECT_TRUE(grid.CellFlags(1, r20) & kGLWGeinterpoleerdMark);
  // 100 days of readings: the costs of those days times 365 / 100.
  const double honderd = 100 * 1.0 + 100 * 2.0 + 50 * 365.0 / 365 + 50 * 730.0 / 365;
  EXPECT_NEAR(Cel(5, r100), Round2Decimals(honderd * 365 / 100), 1e-9);
  // The water's own costs show, but stay out of the totals.
  EXPECT_NEAR(Cel(9, r100), 1.0, 1e-9);
  EXPECT_NEAR(Cel(11, r100), Cel(4, r100), 1e-9);
  EXPECT_NEAR(Cel(12, r100), Cel(5, r100), 1e-9);
}

// The first reading of every consumption has no costs: its row's total stays empty, so the
// averages and the minimum of the totals count only the days that have costs. A household's
// gas and electricity read on 1 January, 1 February and 1 March 2024.
TEST_F(GLWTabel, TheCostsTotalsAveragesLeaveOutTheFirstReadingWithoutCosts) {
  const int gas = Type("Gas", gsGas, "m3");
  const int stroom = Type("Stroom", gsElektra, "kWh");
  const TDateTime feb1 = EncodeDate(2024, 2, 1), mrt1 = EncodeDate(2024, 3, 1), jan24 = EncodeDate(2024, 1, 1);
  Stand(gas, jan24, 4210, 1.45);
  Stand(gas, feb1, 4300, 1.45);
  Stand(gas, mrt1, 4339, 1.45);
  Stand(stroom, jan24, 18250, 0.28);
  Stand(stroom, feb1, 18456, 0.28);
  Stand(stroom, mrt1, 18642, 0.28);
  const TGLWTabel t = Bouw(2, jan24, mrt1);
  const int rows = grid.GetRows();
  ASSERT_EQ(rows, 3 + 3 + 3);
  const int dag = 11, jaar = 12;  // "Totaal" in euro per day and per year
  ASSERT_EQ(Tekst(dag, 1), "Totaal");
  ASSERT_EQ(Tekst(jaar, 1), "Totaal");
  const auto shown = [this](int col, int row) { return grid.GetCellText(ctmScreen, row, col); };
  EXPECT_EQ(shown(dag, Rij(t, jan24)), "") << "no costs on the first reading";
  EXPECT_EQ(shown(jaar, Rij(t, jan24)), "");
  EXPECT_EQ(shown(dag, Rij(t, feb1)), "6,07");
  EXPECT_EQ(shown(dag, Rij(t, mrt1)), "3,75");
  EXPECT_EQ(shown(jaar, Rij(t, feb1)), "2215,67");
  EXPECT_EQ(shown(jaar, Rij(t, mrt1)), "1805,60");
  // Gemiddelde, Minimum, Maximum.
  EXPECT_EQ(shown(dag, rows - 3), "4,91");
  EXPECT_EQ(shown(jaar, rows - 3), "2010,64");
  EXPECT_EQ(shown(dag, rows - 2), "3,75");
  EXPECT_EQ(shown(jaar, rows - 2), "1805,60");
  EXPECT_EQ(shown(dag, rows - 1), "6,07");
  EXPECT_EQ(shown(jaar, rows - 1), "2215,67");
}

TEST_F(GLWTabel, TheYearOverviewsPeriodsStartAsChosen) {
  struct Case {
    TGLWJaarStart keuze;
    TDateTime start, expected;
  } cases[] = {{TGLWJaarStart::EenJuli, EncodeDate(2022, 3, 15), EncodeDate(2021, 7, 1)},
               {TGLWJaarStart::EenJuli, EncodeDate(2022, 8, 15), EncodeDate(2022, 7, 1)},
               {TGLWJaarStart::EenJanuari, EncodeDate(2022, 8, 15), EncodeDate(2022, 1, 1)},
               {TGLWJaarStart::Variabel, EncodeDate(2022, 8, 15), EncodeDate(2022, 8, 15)}};
  for (const Case& c : cases) EXPECT_EQ(GLWJaarStart(c.keuze, c.start), c.expected);

  const int gas = Type("Gas", gsGas, "m3");
  Stand(gas, EncodeDate(2022, 12, 31), 0, 1.0);
  Stand(gas, EncodeDate(2023, 12, 31), 365, 1.0);
  Bouw(3, jan1, EncodeDate(2023, 12, 31));
  ASSERT_EQ(grid.GetRows(), 5);  // three header rows, one period, the average
  EXPECT_EQ(grid.CellData(0, 3).AsFloat(), jan1);
  EXPECT_EQ(grid.CellData(1, 3).AsFloat(), EncodeDate(2023, 12, 31));
  EXPECT_NEAR(Cel(2, 3), 365, 1e-9);
  EXPECT_NEAR(Cel(4, 3), 365, 1e-9);  // variable costs
  EXPECT_NEAR(Cel(5, 3), 365, 1e-9);  // and in all
  EXPECT_EQ(Tekst(0, 4), "Gemiddelde");
  EXPECT_NEAR(Cel(2, 4), 365.25, 1e-9);
}

TEST_F(GLWTabel, TheMonthOverviewWithCompleteMonthsOnlyCountsTheWholeMonths) {
  const int gas = Type("Gas", gsGas, "m3");
  Stand(gas, jan1, 0);
  Stand(gas, EncodeDate(2023, 4, 30), 119);  // one a day
  s.CompleteMonthsOnly = true;
  Bouw(4, EncodeDate(2023, 1, 10), EncodeDate(2023, 3, 20));
  ASSERT_EQ(grid.GetRows(), 2);
  EXPECT_EQ(Tekst(1, 1), "Gas (m3/maand)");
  EXPECT_TRUE(std::isnan(Cel(2, 1)));
  EXPECT_NEAR(Cel(3, 1), 28, 1e-9);
  EXPECT_TRUE(std::isnan(Cel(4, 1)));
  s.CompleteMonthsOnly = false;
  Bouw(4, EncodeDate(2023, 1, 10), EncodeDate(2023, 3, 20));
  EXPECT_NEAR(Cel(2, 1), 21, 1e-9);
  EXPECT_NEAR(Cel(4, 1), 20, 1e-9);
}

}  // namespace
}  // namespace kv
