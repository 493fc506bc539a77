// The consumption table's charts without a window: against the day of the year (one
// consumption, a series a year from 1 January at 0), the advance line, the month chart against
// the temperature with its fitted line over all years, nothing ticked, and the rows a filter of
// the table hides, which stay in the chart as points that know their row.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/components/grid/KVDGFilterRec.h"
#include "engine/consumption/KVGLWGrafiek.h"
#include "engine/core/KVRegional.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

class GLWGrafiek : public ::testing::Test {
protected:
  GLWGrafiek() {
    WWoning w;
    w.Woningnummer = 1;
    w.Naam = "Huis";
    w.GraaddagReferentie = 150;
    book.Woningen.Add(w);
    s.WoningNr = 1;
  }
  int Type(const std::string& naam, uint8_t soort, const std::string& eenheid) {
    WGLWType t;
    t.Verbruiktypenummer = book.GLWTypes.Count() + 1;
    t.Woningnummer = 1;
    t.Naam = naam;
    t.Hoofdverbruiksoort = soort;
    t.Eenheid1 = eenheid;
    t.Eenheid2Factor = 1;
    return book.GLWTypes.Add(t);
  }
  void Stand(int type, TDateTime datum, double stand) {
    WGasLichtWater2 st;
    st.Woningnummer = 1;
    st.Verbruiktypenummer = type;
    st.Datum = datum;
    st.Meterstand = stand;
    book.GLWStanden.Add(st);
  }
  TGLWGrafiek Plot(int weergave, TDateTime van, TDateTime tot, TGLWGrafiekKeuze keuze) {
    s.Weergave = weergave;
    s.Start = van;
    s.Eind = tot;
    tabel = FillGLWTabel(book, s, {&weer, "", 0, vandaag}, grid);
    return GLWPlotGraph(book, tabel, s, grid, keuze, vandaag, &weer);
  }
  // Weather days from `van` up to today, the temperature of each day its month in degrees.
  void WeerPerMaand(TDateTime van) {
    weer.Station = kDefaultWeatherStation;
    weer.WeerStart = static_cast<int32_t>(van);
    weer.LaatsteDag = static_cast<int32_t>(vandaag);
    weer.Dagen.StartDay = weer.Dagen.FirstDay = static_cast<int32_t>(van);
    weer.Dagen.LastDay = static_cast<int32_t>(vandaag);
    weer.Dagen.CurrentLoaded = true;
    for (int32_t d = weer.Dagen.StartDay; d <= weer.Dagen.LastDay + 1; ++d) {
      int y = 0, m = 0, dag = 0;
      DecodeDate(d, y, m, dag);
      weer.Dagen.Rows.push_back({static_cast<int16_t>(m * 10), 30, 50});
    }
  }

  Book book;
  TGLWTabelInstellingen s;
  TGLWTabel tabel;
  TWeerCache weer;
  TKVGridModel grid{DutchFormatSettings()};
  TDateTime vandaag = EncodeDate(2024, 6, 1);
};

TEST_F(GLWGrafiek, AgainstTheDayOfTheYearOneConsumptionIsDrawnAYearASeries) {
  const int gas = Type("Gas", gsGas, "m3");
  const int water = Type("Water", gsWater, "m3");
  for (int d = 0; d <= 500; d += 50) {
    Stand(gas, EncodeDate(2022, 11, 17) + d, d);
    Stand(water, EncodeDate(2022, 11, 17) + d, 2 * d);
  }
  Stand(gas, EncodeDate(2023, 1, 1), 45);
  const TGLWGrafiek g = Plot(1, EncodeDate(2022, 1, 1), EncodeDate(2024, 12, 31), {2, 1, {true, true}});
  EXPECT_EQ(g.Waarschuwing.rfind("Er zijn meerdere verbruiksoorten geselecteerd.", 0), 0u);
  ASSERT_EQ(g.Series.size(), 3u);
  EXPECT_EQ(g.Series[0].Naam, "2022");
  EXPECT_EQ(g.Series[1].Naam, "2023");
  EXPECT_EQ(g.Series[2].Naam, "2024");
  // Gas only: its readings, 1 January at 0; the water's reading days are interpolated for gas
  // and left out.
  ASSERT_FALSE(g.Series[1].X.empty());
  EXPECT_EQ(g.Series[1].X.front(), 0);
  EXPECT_EQ(g.Series[1].Y.front(), 45);
  EXPECT_EQ(g.Series[0].X.front(), EncodeDate(2022, 11, 17) - EncodeDate(2022, 1, 1));
  EXPECT_EQ(g.Header, "Meterstanden vs. dag in het jaar");
  EXPECT_EQ(g.XTitel, "Dag in het jaar");
  EXPECT_EQ(g.YTitel, "Gas (m3)");
  EXPECT_FALSE(g.YAssenUitNamen) << "its Y title is its own";
  EXPECT_EQ(g.Layout, "verbruik_dag_jaar.gof");
}

TEST_F(GLWGrafiek, RowsAFilterHidesStayInTheChartAsPointsThatKnowTheirRow) {
  const int stroom = Type("Stroom", gsElektra, "kWh");
  for (int m = 1; m <= 4; ++m) Stand(stroom, EncodeDate(2023, m, 1), 100.0 * m);
  grid.FiltersAllowed = true;  // as the window's table
  const TGLWGrafiek ongefilterd = Plot(1, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), {1, 1, {true}});
  EXPECT_FALSE(ongefilterd.Gefilterd);
  EXPECT_FALSE(GLWPuntVerborgen(ongefilterd, grid, 1, 1));
  // The readings from 150 to 350: the first and the last day are hidden.
  TKVDGFilterRec filter;
  filter.Page = fpMinMax;
  filter.DataType = fdtNumbers;
  filter.MinText = "150";
  filter.MaxText = "350";
  grid.GetFilterColTypes(3);
  grid.ReadFilter(1, filter);
  grid.ApplyFilters();
  ASSERT_EQ(grid.ActiveFilterCount, 1);
  // Against the date and against the day of the year alike: all four days, the hidden ones
  // known by their point.
  for (const int xAs : {1, 2}) {
    const TGLWGrafiek g = GLWPlotGraph(book, tabel, s, grid, {xAs, 1, {true}}, vandaag, &weer);
    ASSERT_TRUE(g.Gefilterd);
    ASSERT_EQ(g.Series.size(), 1u);
    EXPECT_EQ(g.Series[0].Y, (std::vector<double>{100, 200, 300, 400})) << xAs;
    std::vector<bool> verborgen;
    for (int p = 1; p <= 4; ++p) verborgen.push_back(GLWPuntVerborgen(g, grid, 1, p));
    EXPECT_EQ(verborgen, (std::vector<bool>{true, false, false, true})) << xAs;
    EXPECT_FALSE(GLWPuntVerborgen(g, grid, 2, 1)) << "no such series";
    EXPECT_FALSE(GLWPuntVerborgen(g, grid, 1, 5)) << "no such point";
  }
}

TEST_F(GLWGrafiek, TheUsePerYearAgainstTheDateHasTheAdvanceLineUpToToday) {
  const int stroom = Type("Stroom", gsElektra, "kWh");
  book.GLWTypes[stroom].Voorschot = 1200;
  book.GLWTypes[stroom].VoorschotDatum = static_cast<uint16_t>(EncodeDate(2023, 3, 1));
  Stand(stroom, EncodeDate(2023, 1, 1), 0);
  Stand(stroom, EncodeDate(2023, 3, 1), 200);
  Stand(stroom, EncodeDate(2023, 7, 1), 600);
  const TGLWGrafiek g = Plot(1, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), {1, 4, {true}});
  ASSERT_EQ(g.Series.size(), 2u);
  EXPECT_EQ(g.Series[0].Naam, "Stroom (kWh/jaar)");
  EXPECT_EQ(g.Series[0].X.size(), 2u) << "the first reading has no use per year";
  const TGLWGrafiekSerie& lijn = g.Series[1];
  EXPECT_EQ(lijn.Naam, "\nVoorschot Stroom");
  EXPECT_EQ(lijn.X, (std::vector<double>{EncodeDate(2023, 3, 1), vandaag}));
  EXPECT_EQ(lijn.Y, (std::vector<double>{1200, 1200}));
  EXPECT_EQ(lijn.LineStyle, 2);
  EXPECT_TRUE(lijn.GeenMarker);
  EXPECT_EQ(lijn.StijlVan, 1);
  EXPECT_EQ(g.Header, "Verbruik per jaar");
  EXPECT_TRUE(g.XIsDatum);
  // The Y axis is titled by the series' short names (the advance line has none).
  EXPECT_TRUE(g.YAssenUitNamen);
  EXPECT_EQ(g.Series[0].KorteNaam, "Stroom");
  EXPECT_EQ(lijn.KorteNaam, "");

  // Nothing ticked: nothing drawn, and said so.
  const TGLWGrafiek leeg = Plot(1, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), {1, 4, {false}});
  EXPECT_TRUE(leeg.Series.empty());
  EXPECT_EQ(leeg.Informatie, "Geen series geselecteerd om weer te geven!");
}

TEST_F(GLWGrafiek, TheMonthChartAgainstTheTemperatureHasAYearASeriesAndOneFitOverAll) {
  const int gas = Type("Gas", gsGas, "m3");
  double stand = 0;
  for (TDateTime d = EncodeDate(2021, 1, 1); d <= EncodeDate(2024, 1, 1); d = IncMonth(d, 1)) {
    Stand(gas, d, stand);
    stand += 100;
  }
  WeerPerMaand(EncodeDate(2019, 1, 1));
  s.Weergegevens = true;
  const TGLWGrafiek g = Plot(4, EncodeDate(2021, 1, 1), EncodeDate(2023, 12, 31), {1, 2, {true}});
  EXPECT_EQ(GLWYAsItems(s), (std::vector<std::string>{"Per maand per jaar", "Temperatuur", "Zonneschijn", "Wind",
                                                      "Graaddag"}));
  ASSERT_EQ(g.Series.size(), 4u);
  EXPECT_EQ(g.Series[0].Naam, "2021");
  EXPECT_EQ(g.Series[2].Naam, "2023");
  const TGLWGrafiekSerie& fit = g.Series[3];
  EXPECT_EQ(fit.Naam, "Fit alle jaren");
  EXPECT_EQ(fit.FitKind, 2);
  EXPECT_EQ(fit.Kleur, 0);
  EXPECT_TRUE(fit.GeenMarker);
  // 12 months a year, each in its year's series and in the fit; January's mean temperature
  // takes the last day of December in (A is the day before the month).
  EXPECT_EQ(g.Series[1].X.size(), 12u);
  EXPECT_EQ(fit.X.size(), 36u);
  // June: from 31 May to 30 June along the readings of the 1st of each month.
  EXPECT_NEAR(g.Series[1].Y[5], 100 + 100 * 29.0 / 30 - 100 * 30.0 / 31, 1e-9);
  EXPECT_NEAR(g.Series[1].X[5], (6.0 * 30 + 5) / 31, 1e-4);
  EXPECT_EQ(g.Header, "Gas Verbruik versus Temperatuur");
  EXPECT_EQ(g.XTitel, "Gemiddelde Temperatuur (\xC2\xB0" "C)");

  // Per month per year, with running totals.
  TGLWGrafiekKeuze perMaand{1, 1, {true}};
  perMaand.Cumulatief = true;
  const TGLWGrafiek c = Plot(4, EncodeDate(2021, 1, 1), EncodeDate(2023, 12, 31), perMaand);
  ASSERT_EQ(c.Series.size(), 3u);
  ASSERT_EQ(c.PuntLabels.size(), 12u);
  // 2022 from 31 December 2021 to 31 December 2022: twelve months of 100.
  EXPECT_NEAR(c.Series[1].Y[11], 1200, 1e-9);
  EXPECT_NEAR(c.Series[1].Y[0], 100, 1e-9);
  EXPECT_TRUE(c.CumulatiefZichtbaar);

  // Nothing ticked: the list's current item, here the temperature; with two ticked the first.
  TGLWGrafiekKeuze huidig{1, 1, {false, false, false, false, false}};
  huidig.Geselecteerd = 1;
  EXPECT_EQ(Plot(4, EncodeDate(2021, 1, 1), EncodeDate(2023, 12, 31), huidig).Header,
            "Temperatuur: Gemiddelde per maand");
  const TGLWGrafiek twee = Plot(4, EncodeDate(2021, 1, 1), EncodeDate(2023, 12, 31), {1, 1, {false, true, false, true}});
  EXPECT_EQ(twee.Header, "Temperatuur: Gemiddelde per maand");
  EXPECT_EQ(twee.Series.size(), 3u);
}

TEST(GLWGrafiekKeuzes, TheLocationKeepsEachViewsChoicesTheMonthAndYearViewsSharingTheirBytes) {
  WWoning w;
  const std::vector<std::string> standen{"Gas", "Stroom", "Energie Totaal", "Temperatuur", "Zonneschijn", "Wind",
                                         "Graaddag"};
  GLWGetGraphOptions(w, 1, {3, 4, {false, true, true, false, false, true, false}}, standen, true, true);
  EXPECT_EQ(w.VerbruikXAs, 2);
  EXPECT_EQ(w.VerbruikYAs, 3);
  EXPECT_EQ(w.VerbruikSeries[1], 1);
  EXPECT_EQ(w.VerbruikSeries[15], 1);  // "Energie Totaal"
  EXPECT_EQ(w.VerbruikSeries[18], 1);  // "Wind"
  const TGLWGrafiekKeuze terug = GLWSetGraphOptions(w, 1, standen, true, true);
  EXPECT_EQ(terug.XAs, 3);
  EXPECT_EQ(terug.YAs, 4);
  EXPECT_EQ(terug.Aangevinkt, (std::vector<bool>{false, true, true, false, false, true, false}));
  // Without the weather the same location's chart is against the date, the energy item kept.
  const std::vector<std::string> zonderWeer{"Gas", "Stroom", "Energie Totaal"};
  const TGLWGrafiekKeuze zonder = GLWSetGraphOptions(w, 1, zonderWeer, true, false);
  EXPECT_EQ(zonder.XAs, 1);
  EXPECT_EQ(zonder.Aangevinkt, (std::vector<bool>{false, true, true}));

  // The month view ticks bit 1, the year view bit 2 of the same bytes.
  const std::vector<std::string> twee{"Gas", "Stroom"};
  GLWGetGraphOptions(w, 4, {1, 1, {true, false}}, twee, false, false);
  GLWGetGraphOptions(w, 3, {1, 3, {false, true}}, twee, false, false);
  EXPECT_EQ(w.MaandSeries[0], 1);
  EXPECT_EQ(w.MaandSeries[1], 2);
  EXPECT_EQ(GLWSetGraphOptions(w, 4, twee, false, false).Aangevinkt, (std::vector<bool>{true, false}));
  EXPECT_EQ(GLWSetGraphOptions(w, 3, twee, false, false).Aangevinkt, (std::vector<bool>{false, true}));
  EXPECT_EQ(GLWSetGraphOptions(w, 3, twee, false, false).YAs, 3);
  // A month axis against a weather quantity while the weather is not shown is the first.
  w.MaandXAs = 2;
  EXPECT_EQ(GLWSetGraphOptions(w, 4, twee, false, false).YAs, 1);
}

}  // namespace
}  // namespace kv
