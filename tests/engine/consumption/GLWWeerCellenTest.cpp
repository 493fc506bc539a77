// The weather and energy columns of the consumption table: the kept weather of the settings'
// station (read again only for another station, an earlier start or after a forced reload),
// the headers and cell flags of the four weather columns and the energy column, and each data
// row's weather over its period, empty where the weather data end.
#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/consumption/KVGLWWeerCellen.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {
namespace {

// De Bilt's days of 1 to 20 January 2024: temperature 4.0 rising 0.2 a day, wind 3.0, sun 2.0;
// station 235 the same days at -1.0.
void WriteWeerCellenDays(const std::string& folder, int16_t deBiltFirst = 40) {
  std::vector<TWeatherDay> bilt, kooy;
  for (int i = 0; i < 20; ++i) {
    bilt.push_back({static_cast<int16_t>(deBiltFirst + 2 * i), 30, 20});
    kooy.push_back({-10, 0, 0});
  }
  const int32_t jan1 = static_cast<int32_t>(EncodeDate(2024, 1, 1));
  ASSERT_TRUE(WriteWeatherFile(folder + "tempdata.dat", {{260, {jan1, bilt}}, {235, {jan1, kooy}}}));
}

class GLWWeerCellen : public ::testing::Test {
protected:
  GLWWeerCellen() : grid(DutchFormatSettings()) {
    WriteWeerCellenDays(folder);
    // Three header rows, three data rows, three total rows; the row title, two consumptions,
    // the energy total and the four weather columns.
    grid.SetGridSize(9, 8, 3, 1);
  }
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  TKVGridModel grid;
  const TDateTime today = EncodeDate(2024, 6, 15);
};

TEST_F(GLWWeerCellen, TheKeptWeatherIsReadAgainOnlyWhenItNoLongerServes) {
  TWeerCache cache;
  const TDateTime start = EncodeDate(2024, 1, 8);
  LoadWeer(cache, folder, 0, start, today);
  EXPECT_EQ(cache.WeerStart, static_cast<int32_t>(start) - 365);
  EXPECT_EQ(cache.LaatsteDag, static_cast<int32_t>(today));
  EXPECT_EQ(cache.Station, 260);
  EXPECT_EQ(cache.WeerEerste(), static_cast<int32_t>(EncodeDate(2024, 1, 1)));
  EXPECT_EQ(cache.WeerLaatste(), static_cast<int32_t>(EncodeDate(2024, 1, 20)));
  const auto tempOf = [&](const TWeerCache& c) {
    const int32_t jan2 = static_cast<int32_t>(EncodeDate(2024, 1, 2));
    return c.Dagen.Rows[static_cast<std::size_t>(jan2 - c.WeerStart)][wcTemperature];
  };
  EXPECT_EQ(tempOf(cache), 42);

  WriteWeerCellenDays(folder, 100);  // the file changes; the kept days still serve
  LoadWeer(cache, folder, 260, start + 30, today);
  EXPECT_EQ(tempOf(cache), 42);
  LoadWeer(cache, folder, 260, start - 1, today);  // an earlier start reads again
  EXPECT_EQ(tempOf(cache), 102);

  WriteWeerCellenDays(folder, 40);
  LoadWeer(cache, folder, 260, start, today + 1);  // a later today reads again
  EXPECT_EQ(tempOf(cache), 42);
  LoadWeer(cache, folder, 235, start, today + 1);  // another station
  EXPECT_EQ(cache.Station, 235);
  EXPECT_EQ(tempOf(cache), -10);
  WriteWeerCellenDays(folder, 100);
  cache.WeerStart = 0;  // the weather settings changed
  LoadWeer(cache, folder, 260, start, today + 1);
  EXPECT_EQ(tempOf(cache), 102);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(GLWWeerCellen, TheWeatherColumnsShowEachPeriodsFiguresAndNothingBeyondTheData) {
  WWoning woning;
  woning.GraaddagReferentie = 150;
  TWeerCache cache;
  const std::vector<TDateTime> rowDates = {EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 8), EncodeDate(2024, 1, 15),
                                           EncodeDate(2024, 2, 1)};
  LoadWeer(cache, folder, 0, rowDates[0], today);
  WeerKoppen(grid);
  for (int n = 1; n <= 3; ++n) WeerRij(grid, n, rowDates, cache, &woning);

  EXPECT_EQ(grid.CellData(4, 0).AsString(), "Weer");
  const std::vector<std::string> names = {"Temp.", "Zon", "Wind", "Gr.Dag"};
  const std::vector<std::string> units = {"\xC2\xB0" "C", "uur", "m/s", "\xC2\xB0" "C"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(grid.CellData(4 + k, 1).AsString(), names[static_cast<std::size_t>(k)]);
    EXPECT_EQ(grid.CellData(4 + k, 2).AsString(), units[static_cast<std::size_t>(k)]);
  }
  for (int c = 4; c <= 6; ++c) EXPECT_TRUE(grid.CellFlags(c, 0) & cfMerged) << c;
  EXPECT_TRUE(grid.CellFlags(7, 0) & cfMergeEnd);
  EXPECT_FALSE(grid.CellFlags(3, 0) & (cfMerged | cfMergeEnd)) << "the energy column is no part of it";
  for (int c = 0; c < 8; ++c) EXPECT_TRUE(grid.CellFlags(c, 6) & cfThickTop) << "the first total row, column " << c;
  EXPECT_FALSE(grid.CellFlags(0, 5) & cfThickTop);

  // 1..8 January: temperatures 4.0 .. 5.4, so 4.7 on average and 10.3 degree days below 15.0;
  // 8..15 January: 5.4 .. 6.8, 6.1 and 8.9.
  const std::vector<std::vector<double>> expected = {{4.7, 2.0, 3.0, 10.3}, {6.1, 2.0, 3.0, 8.9}};
  for (int n = 1; n <= 2; ++n)
    for (int k = 0; k < 4; ++k) {
      const int row = n + 2, col = 4 + k;
      EXPECT_EQ(grid.CellFlags(col, row) & ~cfEmpty, cfFixedDecimals | cfFloat | cfRightAlign) << row << "," << col;
      EXPECT_FALSE(grid.CellFlags(col, row) & cfEmpty) << row << "," << col;
      EXPECT_NEAR(grid.CellData(col, row).AsFloat(), expected[static_cast<std::size_t>(n) - 1][static_cast<std::size_t>(k)],
                  1e-5)
          << row << "," << col;
    }
  // 15 January to 1 February runs past the last day with data: every cell stays empty.
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(grid.CellFlags(4 + k, 5) & cfEmpty) << k;
    EXPECT_TRUE(grid.CellData(4 + k, 5).IsNull()) << k;
  }
  // Without a location there are no degree days, the other figures stay.
  WeerRij(grid, 1, rowDates, cache, nullptr);
  EXPECT_TRUE(grid.CellFlags(7, 3) & cfEmpty);
  EXPECT_NEAR(grid.CellData(4, 3).AsFloat(), 4.7, 1e-5);
  // Degree days follow the location's weighting: January weighs 1.1.
  woning.GewogenGraaddagen = 1;
  WeerRij(grid, 1, rowDates, cache, &woning);
  EXPECT_FALSE(grid.CellFlags(7, 3) & cfEmpty);
  EXPECT_NEAR(grid.CellData(7, 3).AsFloat(), 11.3375, 1e-5);
}

TEST_F(GLWWeerCellen, TheEnergyColumnStandsBeforeTheWeatherOrLast) {
  const uint32_t flags = cfFixedDecimals | cfFloat | cfRightAlign | cfBold;
  EXPECT_EQ(EnergieKolom(grid, flags, true), 3);
  EXPECT_EQ(grid.CellData(3, 0).AsString(), "Energie");
  EXPECT_EQ(grid.CellData(3, 1).AsString(), "Totaal");
  EXPECT_EQ(grid.RealDecimals[3], 2);
  for (int r = 0; r < 9; ++r) EXPECT_TRUE(grid.CellFlags(3, r) & cfThickRight) << r;
  for (int r = 3; r < 9; ++r) EXPECT_EQ(grid.CellFlags(3, r), flags | cfThickRight) << r;

  TKVGridModel plain(DutchFormatSettings());
  plain.SetGridSize(9, 4, 3, 1);
  EXPECT_EQ(EnergieKolom(plain, flags, false), 3);
  EXPECT_EQ(plain.CellData(3, 0).AsString(), "Energie");
}

}  // namespace
}  // namespace kv
