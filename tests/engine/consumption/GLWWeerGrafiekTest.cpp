// The weather chart without a window: a winter as one series from 1 July, the day index that
// skips 29 February in a common year, the band of the population standard deviation, the
// degree days of a day, De Bilt's table counted as 79 years, and the table's file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "TestPaths.h"
#include "engine/consumption/KVGLWWeerGrafiek.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

// Days from..to of one station, each day's temperature, wind and sunshine by `dag`.
template <typename F>
TWeatherDays WeerGrafDagen(TDateTime from, TDateTime to, F dag) {
  TWeatherDays d;
  d.StartDay = d.FirstDay = static_cast<int32_t>(from);
  d.LastDay = static_cast<int32_t>(to);
  for (int32_t x = d.StartDay; x <= d.LastDay + 1; ++x) d.Rows.push_back(dag(x));
  return d;
}

TEST(GLWWeerGrafiek, AWinterIsOneSeriesFromJulyAndACommonYearSkipsTheLeapDay) {
  const TWeatherDays days = WeerGrafDagen(EncodeDate(2023, 1, 1), EncodeDate(2024, 12, 31),
                                          [](int32_t) { return TWeatherDay{100, 20, 30}; });
  TGLWWeerGrafiekOpties o;
  o.StartJaar = o.EindJaar = 2023;
  o.DagInJaar = true;
  TGLWGrafiek jaar = GLWWeerGrafiek(days, days, nullptr, o);
  ASSERT_EQ(jaar.Series.size(), 1u);
  EXPECT_EQ(jaar.Series[0].Naam, "2023");
  const std::vector<double>& x = jaar.Series[0].X;
  ASSERT_EQ(x.size(), 365u);
  EXPECT_EQ(x[58], 59);  // 28 February
  EXPECT_EQ(x[59], 61);  // 1 March
  EXPECT_EQ(jaar.XTitel, "Dag in het jaar");
  EXPECT_EQ(jaar.Layout, "weatherdata2.gof");

  o.VergelijkWinters = true;
  const TGLWGrafiek winter = GLWWeerGrafiek(days, days, nullptr, o);
  ASSERT_EQ(winter.Series.size(), 1u);
  EXPECT_EQ(winter.Series[0].Naam, "Winter 2023-2024");
  ASSERT_EQ(winter.Series[0].X.size(), 366u);  // 1 July 2023 to 30 June 2024
  EXPECT_EQ(winter.Series[0].X.front(), 1);
  EXPECT_EQ(winter.Series[0].X.back(), 366);
  EXPECT_EQ(winter.XTitel, "Dag sinds 1 juli");
  EXPECT_EQ(winter.SubHeader, "Winters");
  EXPECT_EQ(winter.Header, "Temperatuur -  De Bilt");
}

TEST(GLWWeerGrafiek, TheBandIsThePopulationDeviationOfEachDayOfTheYear) {
  // 1 January is 1.0 degrees in 2022 and 3.0 in 2023: the mean is 2.0, the deviation 1.0.
  const TWeatherDays days =
      WeerGrafDagen(EncodeDate(2022, 1, 1), EncodeDate(2023, 12, 31), [](int32_t d) {
        return TWeatherDay{static_cast<int16_t>(YearOf(d) == 2022 ? 10 : 30), 0, 0};
      });
  TGLWWeerGrafiekOpties o;
  o.StartJaar = o.EindJaar = 2023;
  o.StdDev = true;
  const TGLWGrafiek g = GLWWeerGrafiek(days, days, nullptr, o);
  ASSERT_EQ(g.Series.size(), 4u);
  EXPECT_EQ(g.Series[1].Naam, "Gemiddelde - 2 x Std Deviatie");
  EXPECT_EQ(g.Series[2].Naam, "Gemiddelde + 2 x Std Deviatie");
  EXPECT_EQ(g.Series[3].Naam, "Gemiddelde 1980-nu");
  EXPECT_DOUBLE_EQ(g.Series[3].Y[0], 2.0);
  EXPECT_DOUBLE_EQ(g.Series[2].Y[0], 4.0);
  EXPECT_DOUBLE_EQ(g.Series[1].Y[0], 0.0);
  EXPECT_EQ(g.Series[2].Kleur, 0x808080);
  EXPECT_EQ(g.Series[3].Kleur, 0);
  EXPECT_TRUE(g.XIsDatum);

  // As differences from the mean: 2023's 3.0 is 1.0 above it.
  o.Delta = true;
  const TGLWGrafiek d = GLWWeerGrafiek(days, days, nullptr, o);
  EXPECT_DOUBLE_EQ(d.Series[0].Y[0], 1.0);
  EXPECT_EQ(d.YTitel, "Temperatuur - Gemiddelde (\xC2\xB0" "C)");
}

TEST(GLWWeerGrafiek, DegreeDaysAndDeBiltsTableCountedAsSeventyNineYears) {
  TGLWWeerGrafiekOpties o;
  o.Grootheid = TGLWWeerGrootheid::Graaddagen;
  o.GraaddagRefTemp = 15.0;
  EXPECT_EQ(GraaddagWaarde(183, 0, o), 0);
  EXPECT_EQ(GraaddagWaarde(50, 0, o), 100);
  o.GraaddagWind = true;
  EXPECT_EQ(GraaddagWaarde(50, 30, o), 120);  // 5.0 degrees less 3.0 m/s / 1.5
  o.Grootheid = TGLWWeerGrootheid::Temperatuur;
  EXPECT_EQ(GraaddagWaarde(50, 30, o), 50);

  // The table from its file; a day's mean with one year of files added is (79 x mean + v) / 80.
  const test::TempDir dir;
  const std::string file = (dir / "WeerDeBilt.txt").string();
  std::ofstream(file) << "dag\ttmax\ttmin\ttgem\twmax\twmin\twgem\tzmax\tzmin\tzgem\n"
                         "1\t120\t-150\t25,5\t200\t0\t50.5\t80\t0\t12\n";
  TDeBiltTabel tabel;
  EXPECT_EQ(LoadDeBiltData(file, tabel), "");
  EXPECT_DOUBLE_EQ(tabel.Dagen[1][0].Gemiddelde, 25.5);
  EXPECT_DOUBLE_EQ(tabel.Dagen[1][0].Minimum, -150);
  EXPECT_DOUBLE_EQ(tabel.Dagen[1][1].Gemiddelde, 50.5);
  const TWeatherDays days = WeerGrafDagen(EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31),
                                          [](int32_t) { return TWeatherDay{105, 0, 0}; });
  o.StartJaar = o.EindJaar = 2023;
  o.MinMax = true;
  o.Mode1901 = true;
  const TGLWGrafiek g = GLWWeerGrafiek(days, days, &tabel, o);
  ASSERT_EQ(g.Series.size(), 4u);
  EXPECT_EQ(g.Series[3].Naam, "Gemiddelde de Bilt 1901-nu");
  EXPECT_NEAR(g.Series[3].Y[0], (79 * 25.5 + 105) / 80 / 10, 1e-12);
  EXPECT_DOUBLE_EQ(g.Series[1].Y[0], -15.0);  // the table's minimum
  EXPECT_DOUBLE_EQ(g.Series[2].Y[0], 12.0);

  // A day that is no whole number stops the reading.
  std::ofstream(file) << "kop\n2\t1\t1\t1\t1\t1\t1\t1\t1\t1\nx\t1\t1\t1\t1\t1\t1\t1\t1\t1\n";
  TDeBiltTabel half;
  EXPECT_NE(LoadDeBiltData(file, half), "");
  EXPECT_DOUBLE_EQ(half.Dagen[2][0].Maximum, 1);
}

}  // namespace
}  // namespace kv
