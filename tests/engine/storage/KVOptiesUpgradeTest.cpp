/*
 * Checks that CheckSettingsVersion brings an older settings record up to date and leaves current
 * or newer ones alone. Two tests start from a reproducible random byte image that goes through
 * ReadOpties and back through OptiesBytes, so a stray write shows up as a changed byte. The other
 * two fill a TOpties directly and vary the version or the screen resolution. SettingsVersion
 * decides which rules run and TSettingsUpgradeContext supplies outside facts such as the screen's
 * PPI, so both have to be set before the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {
namespace {

// The same seed gives the same bytes, so a failure can be repeated.
std::array<uint8_t, kOptiesSize> RandomImage(unsigned seed, uint8_t version) {
  std::mt19937 gen(seed);
  std::array<uint8_t, kOptiesSize> b{};
  for (auto& x : b) x = static_cast<uint8_t>(gen());
  // Written after the random fill, which would otherwise overwrite it. ReadOpties takes
  // SettingsVersion from this byte.
  b[835] = version;
  return b;
}

TOpties Upgraded(const std::array<uint8_t, kOptiesSize>& image, const TSettingsUpgradeContext& ctx) {
  TOpties o = ReadOpties(image.data());
  CheckSettingsVersion(o, ctx);
  // The second read makes the assertions see what survives the byte layout, not just what the
  // upgrade left in memory.
  return ReadOpties(OptiesBytes(o).data());  // as it will be stored
}

}  // namespace

TEST(CheckSettingsVersion, CurrentAndNewerRecordsStayByteForByte) {
  TSettingsUpgradeContext ctx;
  // Were the resolution rule to run here, 144 would be written into DesignPPI and alter the image.
  ctx.ScreenPPI = 144;
  ctx.HasRelaties = ctx.HasBronnen = true;
  for (uint8_t version : {uint8_t{54}, uint8_t{55}, uint8_t{200}}) {
    const auto image = RandomImage(version, version);
    TOpties o = ReadOpties(image.data());
    CheckSettingsVersion(o, ctx);
    // The cast makes a failure print the version as a number, since a uint8_t would be streamed as
    // a character.
    EXPECT_EQ(OptiesBytes(o), image) << int(version);
  }
}

TEST(CheckSettingsVersion, VersionSevenReceivesEveryRule) {
  TSettingsUpgradeContext ctx;
  ctx.ScreenPPI = 120;
  ctx.HasRelaties = true;
  ctx.HasBronnen = true;
  ctx.HasVerbruik = true;
  ctx.PlacementGraphXYWord = 1;
  const auto image = RandomImage(11, 7);
  const TOpties o = Upgraded(image, ctx);

  EXPECT_FALSE(o.BelfRendColor);
  EXPECT_EQ(o.BelfRendColorMonths, 3);
  EXPECT_EQ(o.BelfRendColorThresshold, 25);
  EXPECT_TRUE(o.BelfToonKoersHints);
  EXPECT_FALSE(o.BronRekeningHints);
  EXPECT_TRUE(o.InfoMarkerOn);
  EXPECT_EQ(o.BackupFreq, 1);
  EXPECT_TRUE(o.MakeBackups);
  EXPECT_EQ(o.QuickenDateFormat, "MDY");
  EXPECT_FALSE(o.ReadRegistryWebsites);
  EXPECT_EQ(o.LastKVStatus, 3);
  EXPECT_EQ(o.TabFont, (FontRecord{"Arial", 9, 0, 0}));
  // 0xFF00000F does not fit a signed 32-bit int, so the comparison is made on the unsigned bit
  // pattern.
  EXPECT_EQ(static_cast<uint32_t>(o.GradientColor1), 0xFF00000Fu);
  EXPECT_EQ(o.Gradientcolor2, 0xFFFFFF);
  EXPECT_FALSE(o.ButBarLargeIcons);
  EXPECT_TRUE(o.StatusBarLeft);
  EXPECT_EQ(o.CalenderCols, 4);
  EXPECT_EQ(o.CalenderRow, 3);
  EXPECT_EQ(o.CalenderTransp, 1);
  EXPECT_EQ(o.PUCalenderCols, 2);
  EXPECT_EQ(o.PUCalenderRow, 2);
  EXPECT_EQ(o.CalenderFontScale, 3);
  EXPECT_EQ(o.PUCalenderFontScale, 2);
  EXPECT_FALSE(o.UseRijndael);
  EXPECT_EQ(o.LastClosedYear, 1900);
  EXPECT_TRUE(o.ShowLockedIcon);
  EXPECT_EQ(o.DesignPPI, 120);
  EXPECT_EQ(o.OmschrVergelijkingRange, 400);
  EXPECT_TRUE(o.GraphAntiAlias);
  EXPECT_FALSE(o.IgnoreInternetStatus);
  EXPECT_FALSE(o.BronTypeMode);
  EXPECT_FALSE(o.NeutralOSInOSList);
  EXPECT_FALSE(o.SkipBronTypeCheck);
  EXPECT_EQ(o.KruisPostBron, 0);
  EXPECT_FALSE(o.UseKruisPost);
  EXPECT_TRUE(o.RelatiesRibbon);
  EXPECT_FALSE(o.FormuleRibbon);
  EXPECT_TRUE(o.BeleggenRibbon);
  EXPECT_FALSE(o.BezittingenRibbon);
  EXPECT_TRUE(o.VerbruikRibbon);
  EXPECT_FALSE(o.AutoToekOs);
  EXPECT_EQ(o.MultiButtonStatus, 0);
  EXPECT_TRUE(o.IBANFormated);
  EXPECT_FALSE(o.CHMHelp);
  EXPECT_FALSE(o.EscCloseOverzicht);
  EXPECT_FALSE(o.ForceSameMonitor);
  EXPECT_FALSE(o.ShowInfoPanel);
  EXPECT_FALSE(o.CheckImportFolder);
  EXPECT_EQ(o.LastImportCheck, 0);
  EXPECT_FALSE(o.AutoImportOnOpen);
  EXPECT_EQ(o.DubbeleNietImporteren, 3);
  EXPECT_FALSE(o.DoubleRecsFlag);
  EXPECT_EQ(o.KeyNr, 191);
  EXPECT_TRUE(o.KeyControl);
  EXPECT_FALSE(o.BookSpecificSettings);
  EXPECT_DOUBLE_EQ(o.GasM3Kwh, 9.7694);
  EXPECT_FALSE(o.RibBGcolor);
  EXPECT_FALSE(o.RenteHints);
  EXPECT_TRUE(o.GraphXYHint);
  EXPECT_FALSE(o.KIFFilterOn);
  EXPECT_EQ(o.GridLineColor, 0);
  EXPECT_FALSE(o.AdjustGrafColors);
  EXPECT_FALSE(o.AdjustTabColors);
  EXPECT_EQ(o.GridSelRowColor, 0xC0C0C0);
  EXPECT_FALSE(o.UseGridEdgeColor);
  EXPECT_EQ(o.GridEdgeColor, 0xC0C0C0);
  EXPECT_EQ(o.SettingsVersion, 7);  // stamped only when stored

  // Everything outside the upgraded fields is as it was read.
  const std::vector<std::pair<int, int>> upgraded = {
      {950, 7}, {960, 1}, {969, 1}, {983, 5}, {988, 42}, {1033, 9}, {1063, 8}, {1073, 1}, {1075, 5},
      {1082, 4}, {1086, 13}, {1108, 2}, {1114, 1}, {1117, 2}, {1120, 17}, {1137, 8}, {1145, 19}};
  // Upgraded is bypassed so that the bytes compared come straight from the upgraded record. Byte
  // 835 lies in none of the ranges, so this also proves that the version byte is untouched.
  TOpties raw = ReadOpties(image.data());
  CheckSettingsVersion(raw, ctx);
  const auto out = OptiesBytes(raw);
  for (int i = 0; i < kOptiesSize; ++i) {
    bool inside = false;
    // Ranges are half-open: {983, 5} covers bytes 983 to 987, and 988 already belongs to the next
    // entry.
    for (const auto& [offset, size] : upgraded) inside = inside || (i >= offset && i < offset + size);
    if (!inside) {
      EXPECT_EQ(out[i], image[i]) << "byte " << i;
    }
  }
}

TEST(CheckSettingsVersion, RulesStopAtTheirVersion) {
  struct Case {
    // Highest stored version on which the rule still acts; one version later the field must be
    // left alone.
    uint8_t lastVersionApplied;
    std::function<void(TOpties&)> spoil;      // a value the rule would change
    // Must be false for the spoiled value, or the check at the later version could not tell a
    // skipped rule from an applied one.
    std::function<bool(const TOpties&)> upgraded;
  };
  const Case cases[] = {
      {16, [](TOpties& o) { o.StatusBarLeft = false; }, [](const TOpties& o) { return o.StatusBarLeft; }},
      {17, [](TOpties& o) { o.CalenderCols = 9; }, [](const TOpties& o) { return o.CalenderCols == 4; }},
      {20, [](TOpties& o) { o.DesignPPI = 0; }, [](const TOpties& o) { return o.DesignPPI == 96; }},
      {25, [](TOpties& o) { o.KruisPostBron = 5; }, [](const TOpties& o) { return o.KruisPostBron == 0; }},
      {26, [](TOpties& o) { o.RelatiesRibbon = true; }, [](const TOpties& o) { return !o.RelatiesRibbon; }},
      {28, [](TOpties& o) { o.UseKruisPost = true; }, [](const TOpties& o) { return !o.UseKruisPost; }},
      {30, [](TOpties& o) { o.EscCloseOverzicht = true; }, [](const TOpties& o) { return !o.EscCloseOverzicht; }},
      {43, [](TOpties& o) { o.KeyNr = 32; }, [](const TOpties& o) { return o.KeyNr == 191; }},
      {45, [](TOpties& o) { o.GasM3Kwh = 1; }, [](const TOpties& o) { return o.GasM3Kwh == 9.7694; }},
      {49, [](TOpties& o) { o.GraphXYHint = true; }, [](const TOpties& o) { return !o.GraphXYHint; }},
      {52, [](TOpties& o) { o.GridEdgeColor = 1; }, [](const TOpties& o) { return o.GridEdgeColor == 0xC0C0C0; }},
  };
  // The expected values depend on this context: it gives DesignPPI 96 and RelatiesRibbon false,
  // where the context of the version 7 test gives 120 and true.
  const TSettingsUpgradeContext ctx;  // screen of 96, an empty book
  for (const Case& c : cases) {
    // Adding 1 promotes to int, and a braced list needs one element type, hence the cast.
    for (uint8_t version : {c.lastVersionApplied, static_cast<uint8_t>(c.lastVersionApplied + 1)}) {
      TOpties o;
      SetDefaultOptions(o);
      // Set after SetDefaultOptions so that the defaults cannot replace the version under test.
      o.SettingsVersion = version;
      c.spoil(o);
      CheckSettingsVersion(o, ctx);
      // For the case with 17, CalenderCols starts as 9: version 17 turns it into 4, while version
      // 18 keeps the 9.
      EXPECT_EQ(c.upgraded(o), version == c.lastVersionApplied) << "version " << int(version);
    }
  }
}

TEST(CheckSettingsVersion, DesignResolutionFromTheScreen) {
  // Both edges of the accepted range are covered: 249 is kept but 250 becomes 96, and anything
  // lower than 96, such as 72 or 0, becomes 96 too.
  const std::pair<int, int> cases[] = {{96, 96}, {120, 120}, {249, 249}, {250, 96}, {72, 96}, {0, 96}};
  for (const auto& [screen, expected] : cases) {
    TOpties o;
    // Version 20 is the last one on which the resolution rule acts; with 21 DesignPPI would not be
    // derived from the screen.
    o.SettingsVersion = 20;
    TSettingsUpgradeContext ctx;
    ctx.ScreenPPI = screen;
    CheckSettingsVersion(o, ctx);
    EXPECT_EQ(o.DesignPPI, expected) << screen;
  }
}

}  // namespace kv
