// The chart settings file: its exact layout, the sizes it accepts (the current layout, blocks
// missing from the end, the old layout), the damaged files it refuses and the dark-mode twin.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ChartTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVBinary.h"

namespace kv {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Saves and loads through the engine, then compares raw bytes, settings and the message boxes that
// host has recorded. The expected offsets rest on one layout: a 15-byte header, 5960 bytes of
// settings up to 5975, 1700 of fit settings up to 7675, 260 of background up to 7935 and 305 of
// titles up to 8240. Tests that prepare input with SavedFile must clear host before counting
// boxes, because a save shows one of its own.
class GofFile : public ::testing::Test {
protected:
  ScriptedDialogHost host;
  test::TempDir dir;
  TGrafIt g;

  std::string PathOf(const std::string& name) { return (dir / name).string(); }

  // A saved file of the current layout with recognisable settings, cut to `size` bytes.
  std::vector<uint8_t> SavedFile(std::size_t size) {
    // A separate writer keeps these settings away from the engine under test, so values such as
    // 0x334455 can reach that engine through the bytes alone.
    TGrafIt writer;
    writer.Settings.BackGroundColor = 0x334455;
    writer.Settings.LogY = 1;
    writer.Background = TGraphBackground{};
    writer.Background.Color1 = 0x0000FF;
    writer.Background.Color2 = 0x00FF00;
    writer.Background.GradientKind = 2;
    writer.FitSettings.At(0, 3) = ftLinear;
    writer.Data.UserTitles.Header1 = "Mijn titel";
    const std::string name = PathOf("full.gof");
    // EXPECT and not ASSERT: a failing ASSERT does a plain return, which does not compile in a
    // function that returns a vector.
    EXPECT_TRUE(writer.SaveSettingsFile(name));
    auto bytes = ReadBytes(name);
    // The cut takes bytes off the end, so 7935 drops just the titles block. A size above 8240
    // would pad with zeros instead.
    bytes.resize(size);
    return bytes;
  }
};

TEST_F(GofFile, SavingWritesTheHeaderAndFourBlocks) {
  g.Settings.GraphType = static_cast<uint8_t>(TGChartType::Bar);
  g.FitSettings.At(0, 1) = ftPower;
  g.Background.GradientKind = 4;
  g.Data.UserTitles.XTitle = "Jaar";
  const std::string name = PathOf("grafiek.gof");
  ASSERT_TRUE(g.SaveSettingsFile(name));
  const auto b = ReadBytes(name);
  ASSERT_EQ(8240u, b.size());
  // The header is a length byte of 13, the 13 characters at 1 to 13 and one unused byte at 14,
  // which makes the 15 bytes in front of the settings.
  EXPECT_EQ(13, b[0]);
  EXPECT_EQ("GOF Version 2", std::string(b.begin() + 1, b.begin() + 14));
  EXPECT_EQ(0, b[14]);
  // Settings offsets count from byte 15, so GraphType at 492 lands at 507, where Bar is stored as
  // 2.
  EXPECT_EQ(2, b[15 + 492]);         // GraphType
  EXPECT_EQ(ftPower, b[5975]);       // fit type of series 1
  EXPECT_EQ(4, b[7675 + 8]);         // gradient kind
  // A title takes 61 bytes, a length and 60 characters, so 244 = 4 * 61 is the start of the fifth.
  EXPECT_EQ("Jaar", GetShortString(&b[7935 + 244], 60));
  EXPECT_EQ(name, g.SettingsFileName);
  EXPECT_EQ("Grafiek instellingen opgeslagen als \"" + name + "\".", host.LastBox().message);
  EXPECT_EQ(TMsgDlgType::mtInformation, host.LastBox().type);

  // Read back and written again: the same bytes.
  TGrafIt other;
  // The byte comparison of a second save also covers the fields that have no check of their own
  // above.
  ASSERT_TRUE(other.LoadSettingsFile(name));
  const std::string again = PathOf("again.gof");
  ASSERT_TRUE(other.SaveSettingsFile(again));
  EXPECT_EQ(b, ReadBytes(again));
}

TEST_F(GofFile, AFailedSaveSaysSo) {
  // Nothing creates the directories geen/map in the temporary directory, so the file cannot be
  // opened for writing.
  const std::string name = PathOf("geen/map/grafiek.gof");
  EXPECT_FALSE(g.SaveSettingsFile(name));
  EXPECT_EQ("Fout tijdens het schrijven naar de Grafiek-Instellingen file \"" + name + "\"!",
            host.LastBox().message);
  EXPECT_EQ(TMsgDlgType::mtError, host.LastBox().type);
}

TEST_F(GofFile, BlocksMissingFromTheEndLoadEmpty) {
  struct Case { std::size_t size; bool fit, background, titles; };
  // The sizes are the ends of successive blocks: 8240 - 305 = 7935, less 260 is 7675, less 1700 is
  // 5975, which leaves the header and the settings. A cut at another place is refused, as the next
  // test shows.
  const Case cases[] = {{8240, true, true, true}, {7935, true, true, false}, {7675, true, false, false},
                        {5975, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string name = PathOf("cut.gof");
    WriteBytes(name, SavedFile(c.size));
    TGrafIt r;
    // Old values are set first, because a missing block must clear them: the title becomes empty
    // and the fit type ftNone. A load that merely skipped the block would leave "oud" and ftPower
    // standing.
    r.Data.UserTitles.Header1 = "oud";
    r.FitSettings.At(0, 3) = ftPower;
    host.Clear();
    ASSERT_TRUE(r.LoadSettingsFile(name));
    EXPECT_EQ(0u, host.Count());
    EXPECT_EQ(0x334455, r.Settings.BackGroundColor);
    EXPECT_EQ(1, r.Settings.LogY);
    EXPECT_EQ(c.fit ? ftLinear : ftNone, r.FitSettings.FitType(3));
    if (c.background) {
      EXPECT_EQ(0x0000FF, r.Background.Color1);
      EXPECT_EQ(0x00FF00, r.Background.Color2);
      EXPECT_EQ(2, r.Background.GradientKind);
    } else {  // zero block in the loaded background colour
      EXPECT_EQ(0x334455, r.Background.Color1);
      EXPECT_EQ(0x334455, r.Background.Color2);
      EXPECT_EQ(0, r.Background.GradientKind);
    }
    EXPECT_EQ(c.titles ? "Mijn titel" : "", r.Data.UserTitles.Header1);
  }
}

TEST_F(GofFile, DamagedFilesGiveTheMessageAndDefaults) {
  struct Case { const char* what; std::size_t size; std::size_t offset; uint8_t value; };
  // Offset 0 with value 13 rewrites the header length with what it already was, so in those rows
  // the size is the only damage. The other rows keep 8240 bytes and spoil one value. Degrees are
  // stored less one, so an 8 in the degree row means degree 9.
  const Case cases[] = {
      {"3000 bytes", 3000, 0, 13},
      {"5974 bytes", 5974, 0, 13},
      {"cut inside the fit block", 7000, 0, 13},
      {"cut inside the titles", 8000, 0, 13},
      {"header text too long", 8240, 0, 15},
      {"chart type 9", 8240, 15 + 492, 9},
      {"date format of 40 characters", 8240, 15 + 138, 40},
      {"legend place 7", 8240, 15 + 235, 7},
      {"fit type 8", 8240, 5975 + 10, 8},
      {"polynomial degree 9", 8240, 5975 + 400, 8},
      {"gradient kind 9", 8240, 7675 + 8, 9},
      {"title of 70 characters", 8240, 7935 + 61, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = SavedFile(8240);
    // The byte is changed before the cut, while the vector still has 8240 bytes and the offset is
    // sure to lie inside it.
    bytes[c.offset] = c.value;
    bytes.resize(c.size);
    const std::string name = PathOf("kapot.gof");
    WriteBytes(name, bytes);
    TGrafIt r;
    r.Settings.LogY = 1;  // changed before the load: back to its default
    r.Settings.GraphType = static_cast<uint8_t>(TGChartType::Pie);
    r.FitSettings.At(0, 3) = ftPower;
    r.Data.UserTitles.Header1 = "blijft";
    host.Clear();
    EXPECT_FALSE(r.LoadSettingsFile(name));
    ASSERT_EQ(1u, host.Count());
    EXPECT_EQ("Fout tijdens het lezen/openen van de Grafiek-Instellingen file \"" + name + "\"!",
              host.LastBox().message);
    // The file holds LogY 1 as well, so a 0 can come from neither the file nor the earlier
    // setting, but from the reset to defaults.
    EXPECT_EQ(0, r.Settings.LogY);
    EXPECT_EQ(0x808080, r.Settings.HorGridPen.Color);
    EXPECT_EQ(static_cast<uint8_t>(TGChartType::Pie), r.Settings.GraphType);  // kept by the reset
    // A refused file leaves the fit settings and titles as they were, unlike an accepted short
    // file, which empties them.
    EXPECT_EQ(ftPower, r.FitSettings.FitType(3));
    EXPECT_EQ("blijft", r.Data.UserTitles.Header1);
    EXPECT_EQ("GOF Version 2", r.GOFHeader);
    // The name is remembered even though the load failed.
    EXPECT_EQ(name, r.SettingsFileName);
  }
}

TEST_F(GofFile, AMissingFileGivesTheMessage) {
  const std::string name = PathOf("bestaat_niet.gof");
  EXPECT_FALSE(g.LoadSettingsFile(name));
  EXPECT_EQ("Fout tijdens het lezen/openen van de Grafiek-Instellingen file \"" + name + "\"!",
            host.LastBox().message);
}

TEST_F(GofFile, SmallFilesAreReadInTheOldLayout) {
  // 2999 bytes: every old block present (1190 + 1140 + 260 + 305 = 2895) and some slack.
  std::vector<uint8_t> old(2999, 0);
  old[195] = 1;                      // LegendColumns
  old[452] = 1;                      // GraphType Line
  // A series line takes six bytes, with the colour in the first four and the style in the fifth,
  // hence the 462 + 4 below.
  PutInt32(&old[462], 0x0000AA);     // SerieLine[1]
  old[462 + 4] = 1;
  PutInt32(&old[1153], 0x00CCDD);    // BackGroundColor
  old[1190 + 0] = ftLinear;          // fit type of series 1
  // The old blocks follow one another: fit settings at 1190, background at 1190 + 1140 = 2330 and
  // titles at 2330 + 260 = 2590.
  PutInt32(&old[2330], 0x111111);    // background colour 1
  old[2330 + 8] = 1;
  PutShortString(&old[2590], 60, "Oude titel");
  const std::string name = PathOf("oud.gof");
  WriteBytes(name, old);
  ASSERT_TRUE(g.LoadSettingsFile(name));
  EXPECT_EQ(0u, host.Count());
  EXPECT_EQ(static_cast<uint8_t>(TGChartType::Line), g.Settings.GraphType);
  EXPECT_EQ(0x0000AA, g.Settings.SerieLine[1].Color);
  EXPECT_EQ(0x00CCDD, g.Settings.BackGroundColor);
  EXPECT_EQ(ftLinear, g.FitSettings.FitType(1));
  EXPECT_EQ(0xFF0000, g.Settings.SerieLine[30].Color);  // the 20-series mapping
  EXPECT_EQ(0x111111, g.Background.Color1);
  EXPECT_EQ(1, g.Background.GradientKind);
  EXPECT_EQ("Oude titel", g.Data.UserTitles.Header1);
  EXPECT_EQ(name, g.SettingsFileName);

  // Only the settings block: the background comes in the old block's colour.
  old.resize(1190);
  // The file now ends exactly after the settings block, which is accepted just like a current file
  // cut at a block's end.
  WriteBytes(name, old);
  TGrafIt r;
  ASSERT_TRUE(r.LoadSettingsFile(name));
  EXPECT_EQ(0x00CCDD, r.Background.Color1);
  EXPECT_EQ(0x00CCDD, r.Background.Color2);
  EXPECT_EQ("", r.Data.UserTitles.Header1);

  // Shorter than the settings block, or cut inside a later one: the old format's message.
  for (std::size_t size : {std::size_t{1189}, std::size_t{2000}}) {
    // The first pass cuts to 1189, one byte short of the settings. The second grows the same
    // vector to 2000 with zeros, which ends inside the fit block between 1190 and 2330.
    old.resize(size);
    WriteBytes(name, old);
    host.Clear();
    EXPECT_FALSE(r.LoadSettingsFile(name));
    EXPECT_EQ("Fout tijdens het lezen/openen van de oude format Grafiek-Instellingen file \"" + name + "\"!",
              host.LastBox().message);
  }
}

TEST_F(GofFile, DarkModePrefersTheSkinTwinAndLightModeThePlainFile) {
  struct Case { bool dark; const char* given; bool plainExists, skinExists; const char* expected; };
  const Case cases[] = {
      {true, "saldo.gof", true, true, "saldo_skin.gof"},
      {true, "saldo.gof", true, false, "saldo.gof"},
      {true, "saldo_SKIN.gof", true, true, "saldo_SKIN.gof"},
      {false, "saldo_skin.gof", true, true, "saldo.gof"},
      {false, "saldo_Skin.gof", true, true, "saldo.gof"},
      {false, "saldo_skin.gof", false, true, "saldo_skin.gof"},
      {false, "saldo.gof", true, true, "saldo.gof"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.given) + (c.dark ? " dark" : " light"));
    // A new directory per case, so files written for one case cannot decide the name chosen in the
    // next.
    test::TempDir d;
    if (c.plainExists) WriteBytes(d / "saldo.gof", {1});
    if (c.skinExists) {
      // Three spellings are written so that the name expected in the table also exists where file
      // names are case-sensitive. One byte of content is enough, since choosing a name needs just
      // the file's existence.
      WriteBytes(d / "saldo_skin.gof", {1});
      WriteBytes(d / "saldo_Skin.gof", {1});
      WriteBytes(d / "saldo_SKIN.gof", {1});
    }
    TGrafIt r;
    r.DarkMode = c.dark;
    EXPECT_EQ((d / c.expected).string(), r.ResolveSettingsFileName((d / c.given).string()));
  }

  // Loading and saving both go to the twin.
  TGrafIt dark;
  dark.DarkMode = true;
  dark.Settings.BorderWidth = 5;
  // The twin must exist before the save, otherwise dark mode would fall back to the plain name.
  // Its one byte is replaced by the full 8240.
  WriteBytes(dir / "saldo_skin.gof", {1});
  ASSERT_TRUE(dark.SaveSettingsFile(PathOf("saldo.gof")));
  EXPECT_EQ(PathOf("saldo_skin.gof"), dark.SettingsFileName);
  EXPECT_EQ(8240u, ReadBytes(dir / "saldo_skin.gof").size());
  EXPECT_FALSE(std::filesystem::exists(dir / "saldo.gof"));
  TGrafIt reader;
  reader.DarkMode = true;
  // Only the twin is on disk, so a successful load by the plain name proves that the reader was
  // sent to it.
  ASSERT_TRUE(reader.LoadSettingsFile(PathOf("saldo.gof")));
  EXPECT_EQ(5, reader.Settings.BorderWidth);
}

// Damaged copies of a saved file and of an old-layout file, of every length: reading either
// refuses with the message or takes the file, and what it took is written back byte for byte
// and can be scaled and fitted.
TEST_F(GofFile, DamagedBytesAreRefusedOrTakenWhole) {
  // The fixed seed gives the same damage on each run, so a failing round can be repeated.
  std::mt19937 random(1234);
  const std::vector<uint8_t> current = SavedFile(8240);
  std::vector<uint8_t> old(2895, 0);
  old[195] = 1;
  int taken = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    // One round in three starts from the old layout, 1000 of the 3000. A current file cut below
    // 3000 bytes is also read as an old one.
    std::vector<uint8_t> b = round % 3 == 0 ? old : current;
    const int flips = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < flips; ++k) b[random() % b.size()] = static_cast<uint8_t>(random());
    // The + 1 lets the length run from 0 up to and including the full size, so the empty file and
    // the uncut one can both occur.
    if (round % 5 == 0) b.resize(random() % (b.size() + 1));
    TGrafIt r;
    r.Setup(TRect{0, 0, 300, 200}, TGChartType::XY, TGChartSubType::Standard, 3, 6);
    host.Clear();
    const bool ok = r.LoadSettingsBytes(b, "x.gof", r.Settings, r.FitSettings, r.Background, r.Data.UserTitles);
    // A refusal must show exactly one box, and an accepted file none.
    EXPECT_EQ(ok ? 0u : 1u, host.Count());
    if (!ok) {
      ++refused;
      continue;
    }
    ++taken;
    // The comparison is between two writes and not with b, because b may be in the old layout or
    // lack blocks that a write adds.
    const auto written = r.SettingsFileBytes(r.Settings, r.FitSettings, r.Background, r.Data.UserTitles);
    TGrafIt again;
    ASSERT_TRUE(again.LoadSettingsBytes(written, "y.gof", again.Settings, again.FitSettings, again.Background,
                                        again.Data.UserTitles));
    EXPECT_EQ(written, again.SettingsFileBytes(again.Settings, again.FitSettings, again.Background,
                                               again.Data.UserTitles));
    // The damage may have changed the chart type to another valid one, so it is set back to XY
    // before scaling and fitting.
    r.Settings.GraphType = static_cast<uint8_t>(TGChartType::XY);
    // The replies are queued beforehand for questions that scaling or fitting may ask about
    // damaged settings.
    for (int answer = 0; answer < 4; ++answer) host.Answer(mrYes);
    r.CheckAndScale(true);
    // No result is checked: the calls have to get through whatever settings were accepted. The
    // last argument runs 2, 3, 4 for the three series.
    for (int s = 1; s <= 3; ++s) r.CalcFit(s, r.FitSettings.Degree(s), true, static_cast<uint8_t>(1 + s % 5));
  }
  // These floors keep the test from passing emptily, for instance when the reader refuses
  // everything.
  EXPECT_GT(taken, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
}  // namespace kv
