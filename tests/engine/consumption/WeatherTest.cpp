// The weather day files: a station's days read over a range from the historic file before 2011
// and the current file from 2011 on, the last directory entry of a station counting, rows
// without data zero, damaged directory entries taken as missing stations; degree days and
// period means; the conversion of the weather service's text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/consumption/KVWeather.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {


// Temperature and wind rise by one a day while sunshine stays 7, so a value in a test identifies
// its day: Days(2, 500) gives {500, 40, 7} and {501, 41, 7}.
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
  // Station 0 is answered with the rows of 260. The range starts a day before the first data and
  // ends a day after the last, so both ends show as rows without data.
  const TWeatherDays d = GetWeatherData(folder, 0, dec30 - 1, jan1 + 3, &historic, &current);
  EXPECT_TRUE(historic);
  EXPECT_TRUE(current);
  ASSERT_EQ(d.Rows.size(), 8u);  // 7 days and the spare row
  EXPECT_EQ(d.StartDay, dec30 - 1);
  EXPECT_EQ(d.FirstDay, dec30);
  EXPECT_EQ(d.LastDay, jan1 + 2);
  // Rows run from 29 December: 500 and 501 are the later historic entry, the zero after them is 1
  // January, where the block of 260 has not begun yet, 900 and 901 are the current file, then come
  // 4 January and the spare row.
  const std::vector<int16_t> temps = {0, 500, 501, 0, 900, 901, 0, 0};
  for (std::size_t r = 0; r < temps.size(); ++r) EXPECT_EQ(d.Rows[r][0], temps[r]) << r;
  EXPECT_EQ(d.Rows[1][1], 40);
  EXPECT_EQ(d.Rows[1][2], 7);

  const TWeatherDays cold = GetWeatherData(folder, 235, jan1, jan1);
  EXPECT_EQ(cold.Rows[0][0], -30);
  // An unknown station and a range the other way round give nothing.
  const TWeatherDays none = GetWeatherData(folder, 391, jan1, jan1 + 2);
  // A first day of 0 marks that no data was found. The table keeps its size all the same, three
  // days and the spare row, whereas the reversed range below has not even the spare row.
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
  // The range begins on 30 December 2010, so both files are needed; rows 0 and 1 are the two days
  // the damaged file cannot give, and row 2 is 1 January.
  const TWeatherDays d = GetWeatherData(folder, 260, jan1 - 2, jan1 + 1);
  EXPECT_EQ(d.Rows[2][0], 10);
  EXPECT_EQ(d.Rows[3][0], 11);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_NE(host.Messages()[0].find("tempdata19802010.dat"), std::string::npos);
}

// One station's days from `first` on in the current or historic file of `folder`.
TWeatherDays WeatherOf(const std::string& folder, int32_t first, const std::vector<TWeatherDay>& days, int32_t from,
                       int32_t to) {
  // The first day alone picks the file, so the days passed must not cross 1 January 2011. Each
  // call overwrites that file; the other one may still hold an earlier case's days, which the
  // range asked for must not reach.
  const bool current = first >= static_cast<int32_t>(EncodeDate(2011, 1, 1));
  EXPECT_TRUE(WriteWeatherFile(folder + (current ? "tempdata.dat" : "tempdata19802010.dat"), {{260, {first, days}}}));
  return GetWeatherData(folder, 260, from, to);
}

// The figure is a mean per day of (ref - temperature) / 10, with warmer days counted as 0. (180 -
// 50) / 10 gives 13.0; the season makes that 14.3 in January (times 1.1) and 10.4 in July (times
// 0.8), and a wind of 30 adds 2.0. In July (150 - 143) / 10 * 0.8 is 0.56, rounded to 0.6 for each
// day before the mean. Four days of 4.0, 0, 10.0 and 0 give 3.5.
TEST(Weather, DegreeDaysFollowTheReferenceTheSeasonAndTheWind) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  struct Case {
    const char* what;
    int year, month, day;
    std::vector<TWeatherDay> days;  // from that day on
    uint8_t ref;
    bool season, wind;
    float expected;
  } cases[] = {
      {"a cold day", 2012, 1, 15, {{50, 0, 0}}, 180, false, false, 13.0f},
      {"weighted in January", 2012, 1, 15, {{50, 0, 0}}, 180, true, false, 14.3f},
      {"weighted in July", 2012, 7, 15, {{50, 0, 0}}, 180, true, false, 10.4f},
      {"weighted in October", 2012, 10, 15, {{50, 0, 0}}, 180, true, false, 13.0f},
      {"wind of 3 m/s", 2012, 1, 15, {{50, 30, 0}}, 180, false, true, 15.0f},
      {"wind ignored without the effect", 2012, 1, 15, {{50, 30, 0}}, 180, false, false, 13.0f},
      {"warmer than the reference", 2012, 1, 15, {{190, 0, 0}, {180, 0, 0}}, 180, false, false, 0.0f},
      {"each day rounded into the sum", 2012, 7, 1, {{143, 0, 0}, {143, 0, 0}}, 150, true, false, 0.6f},
      {"a mean over warm and cold days", 2012, 3, 1, {{100, 0, 0}, {200, 0, 0}, {40, 0, 0}, {160, 0, 0}}, 140, false,
       false, 3.5f},
      {"below zero", 1995, 12, 30, {{-25, 0, 0}}, 150, false, false, 17.5f},
  };
  for (const Case& c : cases) {
    const int32_t d = static_cast<int32_t>(EncodeDate(c.year, c.month, c.day));
    const int32_t last = d + static_cast<int32_t>(c.days.size()) - 1;
    // Three extra days are read on both sides, so d - 1 and last + 1 do have rows in the table. A
    // refusal below therefore comes from the missing data, not from the size of the table.
    const TWeatherDays w = WeatherOf(folder, d, c.days, d - 3, last + 3);
    EXPECT_FLOAT_EQ(GetGraaddagen(d, last, w, c.ref, c.season, c.wind), c.expected) << c.what;
    // A range that leaves the days with data has no figure.
    EXPECT_EQ(GetGraaddagen(d - 1, last, w, c.ref, c.season, c.wind), kNoWeatherData) << c.what;
    EXPECT_EQ(GetGraaddagen(d, last + 1, w, c.ref, c.season, c.wind), kNoWeatherData) << c.what;
  }
  // A table that no file filled has nothing to index and gives 0.
  EXPECT_EQ(GetGraaddagen(0, 0, TWeatherDays{}, 180, false, false), 0.0f);
  EXPECT_EQ(GetWeatherMean(0, 0, TWeatherDays{}, wcTemperature), 0.0f);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST(Weather, ADayMissingBetweenTheTwoFilesCountsAsZeroDegreesInTheSums) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  const int32_t dec30 = static_cast<int32_t>(EncodeDate(2010, 12, 30));
  // Two days on, so 31 December is in neither file but lies between the first and last day with
  // data. That is why it is summed as a zero row rather than giving kNoWeatherData.
  const int32_t jan1 = dec30 + 2;
  ASSERT_TRUE(WriteWeatherFile(folder + "tempdata19802010.dat", {{260, {dec30, {{60, 20, 10}}}}}));
  ASSERT_TRUE(WriteWeatherFile(folder + "tempdata.dat", {{260, {jan1, {{90, 40, 30}}}}}));
  const TWeatherDays w = GetWeatherData(folder, 260, dec30, jan1);
  EXPECT_TRUE(w.HistoricLoaded && w.CurrentLoaded);
  // 31 December has no data: (150 - 60) + 150 + (150 - 90) over three days.
  EXPECT_FLOAT_EQ(GetGraaddagen(dec30, jan1, w, 150, false, false), 10.0f);
  // The sum is divided by all three days, the empty one too, and tenths become whole units: (60 +
  // 0 + 90) / 3 / 10 = 5.0. Wind gives (20 + 0 + 40) / 3 / 10 = 2.0.
  EXPECT_FLOAT_EQ(GetWeatherMean(dec30, jan1, w, wcTemperature), 5.0f);
  EXPECT_FLOAT_EQ(GetWeatherMean(dec30, jan1, w, wcWind), 2.0f);
  EXPECT_FLOAT_EQ(GetWeatherMean(dec30, jan1, w, wcSunshine), 4.0f / 3.0f);
  EXPECT_FLOAT_EQ(GetWeatherMean(jan1, jan1, w, wcTemperature), 9.0f);
  EXPECT_EQ(GetWeatherMean(dec30 - 1, jan1, w, wcWind), kNoWeatherData);
}

TEST(Weather, ADirectoryEntryThatPointsAstrayIsAStationTheFileDoesNotHold) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  const int32_t jan1 = static_cast<int32_t>(EncodeDate(2011, 1, 1));
  const std::string good = WeatherFileBytes({{235, {jan1, Days(3, -30)}}, {260, {jan1, Days(3, 100)}}});
  // The directory is the last 240 bytes of the file, 40 entries of 6 bytes: a two-byte station
  // number and a four-byte offset to its block.
  const std::size_t dirAt = good.size() - 240;
  const std::size_t entry260 = dirAt + 6;  // the second entry
  const auto withOffset = [&](int32_t offset) {
    std::string b = good;
    // Replaces just the offset of station 260, after its two-byte number; the rest of the copy
    // stays a good file, so each case tests this one field.
    PutInt32(reinterpret_cast<uint8_t*>(b.data()) + entry260 + 2, offset);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"past the end of the file", withOffset(static_cast<int32_t>(good.size()) + 1000)},
      {"negative", withOffset(-8)},
      {"inside the directory", withOffset(static_cast<int32_t>(dirAt) + 4)},
      {"header running into the directory", withOffset(static_cast<int32_t>(dirAt) - 6)},
      {"not just after a block marker", withOffset(10)},
      {"at the very start", withOffset(0)},
  };
  for (const Case& c : cases) {
    ScriptedDialogHost host;
    test::WriteFileBytes(dir / "tempdata.dat", c.bytes);
    // The check on the whole image is stricter than the reader: one bad entry fails the image,
    // while the reader drops that station without a box and, below, still serves 235.
    EXPECT_FALSE(IsWeatherFileImage(c.bytes)) << c.what;
    bool current = false;
    const TWeatherDays w = GetWeatherData(folder, 260, jan1, jan1 + 2, nullptr, &current);
    EXPECT_FALSE(current) << c.what;
    EXPECT_EQ(w.FirstDay, 0) << c.what;
    EXPECT_EQ(w.Rows[0][0], 0) << c.what;
    EXPECT_TRUE(host.Boxes().empty()) << c.what;
    // The other station of the file is still read.
    EXPECT_EQ(GetWeatherData(folder, 235, jan1, jan1).Rows[0][0], -30) << c.what;
  }
  EXPECT_TRUE(IsWeatherFileImage(good));
  EXPECT_FALSE(IsWeatherFileImage("<html><body>Niet gevonden</body></html>"));
  EXPECT_FALSE(IsWeatherFileImage(WeatherFileBytes({})));  // no station at all
}

// ---- The conversion of the weather service's day file ----------------------------------------

class WeatherConversion : public ::testing::Test {
protected:
  // The source has one fixed name, so a later call overwrites the earlier one and the folder holds
  // just source and target, which the file count in the failure test relies on.
  std::string Source(const std::string& text) {
    test::WriteFileBytes(dir / "etmgeg.txt", text);
    return (dir / "etmgeg.txt").string();
  }
  // This is the name GetWeatherData looks for from 2011 on, so a converted file can be read back
  // from the same folder.
  std::string Target() const { return (dir / "tempdata.dat").string(); }
  ScriptedDialogHost host;
  test::TempDir dir;
};

TEST_F(WeatherConversion, TheServicesDaysBecomeAWeatherFileTheReaderGivesBack) {
  const std::string src = Source(
      "# STN,YYYYMMDD,FG,TG,SQ\r\n"
      "# De Bilt en Hoorn\r\n"
      "  260,20110101,  40,   12,   -1\r\n"
      "  260,20110102,    ,  -35,   55\r\n"
      "  260,20110103,  31,    0,  102\r\n"
      "  999,20110101,  10,   10,   10\r\n"
      "  265,20110102,  20,   25,    7\r\n"
      "  265,20110103,  21,   26,    8\r\n");
  ASSERT_TRUE(ConvertKNMIFile(src, Target()));
  EXPECT_TRUE(host.Boxes().empty());
  // Byte for byte what the program writes for these blocks: "-1" sunshine and an empty wind are 0,
  // station 999 is no station of the service's list.
  const int32_t jan1 = static_cast<int32_t>(EncodeDate(2011, 1, 1));
  // The source has wind before temperature, the block has temperature first: "40, 12, -1" becomes
  // {12, 40, 0}. Station 265 begins on 2 January, so its block starts at jan1 + 1.
  const TWeatherBlocks expected = {{260, {jan1, {{12, 40, 0}, {-35, 0, 55}, {0, 31, 102}}}},
                                   {265, {jan1 + 1, {{25, 20, 7}, {26, 21, 8}}}}};
  EXPECT_EQ(test::ReadFileBytes(Target()), WeatherFileBytes(expected));
  const std::string folder = dir.Path().string() + "/";
  const TWeatherDays bilt = GetWeatherData(folder, 0, jan1, jan1 + 2);
  EXPECT_EQ(bilt.Rows[1], (TWeatherDay{-35, 0, 55}));
  EXPECT_EQ(bilt.LastDay, jan1 + 2);
  const TWeatherDays hoorn = GetWeatherData(folder, 265, jan1, jan1 + 5);
  EXPECT_EQ(hoorn.FirstDay, jan1 + 1);
  EXPECT_EQ(hoorn.LastDay, jan1 + 2) << "reading stops at the directory";
  EXPECT_EQ(hoorn.Rows[2], (TWeatherDay{26, 21, 8}));
}

TEST_F(WeatherConversion, AnUnreadableSourceStopsTheConversionAndLeavesTheOldFile) {
  std::string stations;
  for (int k = 0; k < 41; ++k)  // 41 blocks: the 36 stations, then five of them again
    stations += std::to_string(kKNMIStations[static_cast<std::size_t>(k % 36)]) + ",20110101,1,2,3\n";
  // Messages are matched in part, enough to show which field or line stopped the conversion; lines
  // are counted from 1. An unknown station such as 999 is skipped without an error of its own, so
  // such a file fails because no day is left.
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // a part of the box's text
  } cases[] = {
      {"a 41st station", stations, "regel 41"},
      {"an empty line", "260,20110101,1,2,3\n\n260,20110102,1,2,3\n", "regel 2"},
      {"a wind that is no number", "260,20110101,1,2,3\n260,20110102,x,2,3\n", "windsnelheid \"x\""},
      {"a wind out of range", "260,20110101,256,2,3\n", "windsnelheid"},
      {"the temperature that marks a block", "260,20110101,1,-32768,3\n", "temperatuur"},
      {"sunshine out of range", "260,20110101,1,2,300\n", "zonneschijnduur"},
      {"a station that is no number", "2x0,20110101,1,2,3\n", "stationsnummer"},
      {"a date that is none", "260,20110231,1,2,3\n", "datum"},
      {"headers only", "# STN,YYYYMMDD,FG,TG,SQ\r\n# De Bilt\r\n", "geen dagen"},
      {"only a station the service does not have", "999,20110101,1,2,3\n999,20110102,1,2,3\n", "geen dagen"},
      {"an empty file", "", "geen dagen"},
  };
  for (const Case& c : cases) {
    host.Clear();
    // This content is no weather file, so any write to the target by a failing conversion shows in
    // the comparison below.
    test::WriteFileBytes(Target(), "vorige goede gegevens");
    EXPECT_FALSE(ConvertKNMIFile(Source(c.text), Target())) << c.what;
    ASSERT_EQ(host.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(host.Boxes()[0].type, TMsgDlgType::mtError) << c.what;
    EXPECT_NE(host.Messages()[0].find(c.message), std::string::npos) << c.what << ": " << host.Messages()[0];
    EXPECT_EQ(test::ReadFileBytes(Target()), "vorige goede gegevens") << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 2)
        << c.what << ": no temporary file left";
  }
  // 40 stations fit.
  std::string forty;
  // Here k % 36 repeats the first four stations, so 40 blocks, a full directory, still convert.
  for (int k = 0; k < 40; ++k) forty += std::to_string(kKNMIStations[static_cast<std::size_t>(k % 36)]) + ",20110101,1,2,3\n";
  host.Clear();
  EXPECT_TRUE(ConvertKNMIFile(Source(forty), Target()));
  EXPECT_TRUE(IsWeatherFileImage(test::ReadFileBytes(Target())));
  // A source that is not there.
  host.Clear();
  const std::string missing = (dir / "weg.txt").string();
  EXPECT_FALSE(ConvertKNMIFile(missing, Target()));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{missing + " niet gevonden!"});
}

}  // namespace
}  // namespace kv
