// The weather day files: a station's days read over a range from the historic file before 2011
// and the current file from 2011 on, the last directory entry of a station counting, rows
// without data zero.
#include <gtest/gtest.h>

#include <fstream>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/consumption/KVWeather.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

using TBlocks = std::vector<std::pair<int, std::pair<int32_t, std::vector<TWeatherDay>>>>;

std::vector<TWeatherDay> Days(int count, int16_t firstTemp) {
  std::vector<TWeatherDay> d;
  for (int i = 0; i < count; ++i) d.push_back({static_cast<int16_t>(firstTemp + i), static_cast<int16_t>(40 + i), 7});
  return d;
}

TEST(Weather, AStationsDaysComeFromBothFilesAcrossTheTurnOf2011) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  const int32_t dec30 = static_cast<int32_t>(EncodeDate(2010, 12, 30));
  const int32_t jan1 = static_cast<int32_t>(EncodeDate(2011, 1, 1));
  // The historic file: De Bilt listed twice, the later entry (temperatures from 500) counts;
  // a negative temperature is kept.
  ASSERT_TRUE(WriteWeatherFile(folder + "tempdata19802010.dat",
                               {{260, {dec30, Days(2, 100)}}, {235, {dec30, Days(2, -30)}}, {260, {dec30, Days(2, 500)}}}));
  ASSERT_TRUE(WriteWeatherFile(folder + "tempdata.dat", {{235, {jan1, Days(3, -30)}}, {260, {jan1 + 1, Days(2, 900)}}}));

  bool historic = false, current = false;
  const TWeatherDays d = GetWeatherData(folder, 0, dec30 - 1, jan1 + 3, &historic, &current);
  EXPECT_TRUE(historic);
  EXPECT_TRUE(current);
  ASSERT_EQ(d.Rows.size(), 8u);  // 7 days and the spare row
  EXPECT_EQ(d.StartDay, dec30 - 1);
  EXPECT_EQ(d.FirstDay, dec30);
  EXPECT_EQ(d.LastDay, jan1 + 2);
  const std::vector<int16_t> temps = {0, 500, 501, 0, 900, 901, 0, 0};
  for (std::size_t r = 0; r < temps.size(); ++r) EXPECT_EQ(d.Rows[r][0], temps[r]) << r;
  EXPECT_EQ(d.Rows[1][1], 40);
  EXPECT_EQ(d.Rows[1][2], 7);

  const TWeatherDays cold = GetWeatherData(folder, 235, jan1, jan1);
  EXPECT_EQ(cold.Rows[0][0], -30);
  // An unknown station and a range the other way round give nothing.
  const TWeatherDays none = GetWeatherData(folder, 391, jan1, jan1 + 2);
  EXPECT_EQ(none.FirstDay, 0);
  EXPECT_EQ(none.Rows.size(), 4u);
  EXPECT_TRUE(GetWeatherData(folder, 260, jan1, jan1 - 1).Rows.empty());
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(Weather, ADamagedFileIsReportedAndTheOtherFileStillServes) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  const int32_t jan1 = static_cast<int32_t>(EncodeDate(2011, 1, 1));
  { std::ofstream(folder + "tempdata19802010.dat") << "kort"; }
  ASSERT_TRUE(WriteWeatherFile(folder + "tempdata.dat", {{260, {jan1, Days(2, 10)}}}));
  const TWeatherDays d = GetWeatherData(folder, 260, jan1 - 2, jan1 + 1);
  EXPECT_EQ(d.Rows[2][0], 10);
  EXPECT_EQ(d.Rows[3][0], 11);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_NE(host.Messages()[0].find("tempdata19802010.dat"), std::string::npos);
}

}  // namespace
}  // namespace kv
