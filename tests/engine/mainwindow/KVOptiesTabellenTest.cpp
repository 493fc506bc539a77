// The table, ribbon and name pages of the options window: colours and their switches, the
// table colours adapted to a style, the ribbon colours and options, the activation key and the
// words for money into and out of sources and groups.
#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/KVClock.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/mainwindow/KVOptiesTabellen.h"

namespace kv {
namespace {

// Tests the helpers behind the table, ribbon and name pages, which change the settings they are
// handed in place. Most cases start from default options, make one or more calls and check both
// what changed and what had to stay as it was. Ribbon colours travel as two separate variables
// next to the options, because a style's ribbon can differ from the stored gradient. Helpers that
// ask or warn go through a scripted dialog host, which supplies the answers and records the boxes
// shown.
TOpties Defaults() {
  TOpties o;
  SetDefaultOptions(o);
  return o;
}

TEST(TablePage, EdgeColourSwitchesItselfOn) {
  TOpties o = Defaults();
  // Colours are addressed by index, from 0 for the fixed cells to 10 for the edge. Index 9, the
  // line colour, leaves the edge switch off; setting index 10 turns it on as well, since the edge
  // colour has a switch of its own.
  SetTableColor(o, 9, 0x123456);
  EXPECT_EQ(o.GridLineColor, 0x123456);
  EXPECT_FALSE(o.UseGridEdgeColor);
  SetTableColor(o, 10, 0x654321);
  EXPECT_EQ(o.GridEdgeColor, 0x654321);
  EXPECT_TRUE(o.UseGridEdgeColor);
  SetTableColor(o, 0, 0x0000AA);
  EXPECT_EQ(o.ColorFixedCell, 0x0000AA);
  EXPECT_THROW(SetTableColor(o, 11, 0), std::out_of_range);
}

TEST(TablePage, ThreeDVariantsExcludeEachOther) {
  TOpties o = Defaults();
  SetFixedCellShadow(o, true);
  SetUseFixedGridBM(o, true);  // ticking variant 2 unticks variant 1
  EXPECT_TRUE(o.UseFixedGridBM);
  EXPECT_FALSE(o.FixedGridCellShadow);
  SetFixedCellShadow(o, true);
  EXPECT_FALSE(o.UseFixedGridBM);
  SetFixedCellShadow(o, false);  // unticking touches only itself
  // Unticking variant 1 does not bring variant 2 back, so both can be off together.
  EXPECT_FALSE(o.UseFixedGridBM);
  EXPECT_FALSE(o.FixedGridCellShadow);
}

// The ribbon colours begin with recognizable values, so a test can tell whether AdaptTableColors
// wrote to them.
struct AdaptFixture : ::testing::Test {
  TOpties o = Defaults();
  CalendarSettings cal;
  int32_t rib1 = 0x111111, rib2 = 0x222222;
};

TEST_F(AdaptFixture, DarkTextOfAStyleGivesTheLightSet) {
  // With the 3D fixed cells on, the fixed font and marked colour would not follow the style.
  o.UseFixedGridBM = false;
  // The three colours are the style's fixed cell, grid cell and text. The flags after them say
  // whether to adapt to the style, whether the ribbon goes along, and whether the ribbon takes its
  // colours from the settings instead.
  AdaptTableColors(o, cal, {0xE0E0E0, 0xFAFAFA, 0x202020}, true, false, false, rib1, rib2);
  EXPECT_EQ(o.ColorFixedCell, 0xE0E0E0);
  EXPECT_EQ(o.ColorGridcell, 0xFAFAFA);
  EXPECT_EQ(o.GridFont.Color, 0x202020);
  EXPECT_EQ(o.GridFixedFont.Color, 0x202020);
  EXPECT_EQ(o.GridPosCurrencyColor, 0x008000);
  EXPECT_EQ(o.DefGridFixedMarkedColor, 0xFF0000);
  EXPECT_EQ(o.GridBgColor1, 0xC0FFFF);
  EXPECT_EQ(cal.KleurOfficieel, 0xF0CAA6);
  EXPECT_EQ(rib1, 0x111111);  // the ribbon is left alone
}

TEST_F(AdaptFixture, LightTextOfAStyleGivesTheDarkSet) {
  o.UseFixedGridBM = false;
  AdaptTableColors(o, cal, {0x303030, 0x202020, 0xF0F0F0}, true, false, false, rib1, rib2);
  EXPECT_EQ(o.ColorGridcell, 0x202020);
  // The mask drops the top byte, so that a shifted colour compares equal to a plain 24-bit one.
  EXPECT_EQ(o.GridNegCurrencyColor, ShiftBrightness(0x0000FF, 90) & 0xFFFFFF);
  // Green lifted by 90: 0x80 is 128, and 128 + 90 = 218, which is 0xDA.
  EXPECT_EQ(o.GridPosCurrencyColor, 0x00DA00);
  EXPECT_EQ(o.DefGridFixedMarkedColor, 0x00FFFF);
  // The two background colours are derived from the style's own cell colour, 20 and 40 steps away
  // from it, where the light set has a fixed colour.
  EXPECT_EQ(o.GridBgColor1, ShiftBrightness(0x202020, 20) & 0xFFFFFF);
  EXPECT_EQ(o.GridBgColor2, ShiftBrightness(0x202020, 40) & 0xFFFFFF);
  EXPECT_EQ(o.ColorGridSelCell, 0x800000);
  EXPECT_EQ(o.GridLineColor, 0xC0C0C0);
  EXPECT_EQ(cal.KleurOverig, 0x808080);
  EXPECT_EQ(cal.KleurOfficieel, 0xFF0000);
  EXPECT_EQ(cal.KleurEigen, 0x008000);
}

TEST_F(AdaptFixture, UntickedGivesTheStandardColoursAnd3DKeepsItsFixedFont) {
  // Values that no standard set contains, so the test fails if the call leaves them standing.
  o.ColorFixedCell = 1;
  o.GridFont.Color = 2;
  o.UseFixedGridBM = true;
  // The dark style's colours are passed again, but with the first flag false they have no effect
  // on the table.
  AdaptTableColors(o, cal, {0x303030, 0x202020, 0xF0F0F0}, false, false, false, rib1, rib2);
  EXPECT_EQ(o.ColorFixedCell, 0x808000);
  EXPECT_EQ(o.ColorGridcell, 0xFFFFFF);
  EXPECT_EQ(o.GridFont.Color, 0x800000);
  EXPECT_EQ(o.GridFixedFont.Color, 0xFFFF00);
  EXPECT_EQ(o.DefGridFixedMarkedColor, 0x00FFFF);  // the 3D fixed cells' own marked colour
  EXPECT_EQ(o.GridSelRowColor, 0xC0C0C0);
}

TEST_F(AdaptFixture, RibbonFollowsAStyleOrTheSettings) {
  AdaptTableColors(o, cal, {0x404040, 0x202020, 0xF0F0F0}, true, true, false, rib1, rib2);
  EXPECT_EQ(rib2, 0x404040);
  // The second ribbon colour is the style's fixed cell colour itself and the first is a brighter
  // shade of it, which gives the gradient.
  EXPECT_EQ(rib1, ShiftBrightness(0x404040, 40) & 0xFFFFFF);
  o.GradientColor1 = 0xABCDEF;
  o.Gradientcolor2 = 0x123456;
  AdaptTableColors(o, cal, {0x404040, 0x202020, 0xF0F0F0}, true, true, true, rib1, rib2);
  EXPECT_EQ(rib1, 0xABCDEF);
  EXPECT_EQ(rib2, 0x123456);
}

TEST(RibbonPage, GradientColours) {
  TOpties o = Defaults();
  int32_t rib1 = 0xFFFFFF, rib2 = 0xF0F0F0;
  // The first flag picks the second colour when true. The later two tell whether the ribbon has a
  // gradient and whether the style is plain "Windows", the case in which the settings are written
  // too.
  SetRibbonGradientColor(o, false, 0x00AAAA, true, false, rib1, rib2);
  EXPECT_EQ(rib1, 0x00AAAA);
  EXPECT_EQ(rib2, 0xF0F0F0);
  EXPECT_EQ(o.GradientColor1, Defaults().GradientColor1);  // a style of its own: settings stay
  SetRibbonGradientColor(o, true, 0x0000BB, false, true, rib1, rib2);  // no gradient: both
  EXPECT_EQ(rib1, 0x0000BB);
  EXPECT_EQ(rib2, 0x0000BB);
  EXPECT_EQ(o.GradientColor1, 0x0000BB);  // plain "Windows": the settings take both
  EXPECT_EQ(o.Gradientcolor2, 0x0000BB);

  // The previous step left both colours equal, so they have to differ again before switching the
  // gradient off can show anything.
  rib2 = 0x333333;
  o.BBarGradients = true;
  RibbonGradientOff(o, false, rib1, rib2);
  EXPECT_EQ(rib2, rib1);
  EXPECT_FALSE(o.BBarGradients);
}

TEST(RibbonPage, OptionReachesEveryRibbon) {
  TRibSettingsArray table;
  table.AddRibSetting(1, rskToolbar, "HINTS", 0);  // a button of that name is no option
  table.AddRibSetting(1, rskOption, kRibOptHints, 0);
  table.AddRibSetting(7, rskOption, kRibOptHints, 0);
  table.AddRibSetting(7, rskOption, kRibOptLargeImages, 0);
  // Rows are matched on kind and name together, across all ribbons; the call changes values and
  // adds no rows.
  SetRibbonOption(table, kRibOptHints, 1);
  EXPECT_EQ(table[0].Value, 0);
  EXPECT_EQ(table[1].Value, 1);
  EXPECT_EQ(table[2].Value, 1);
  EXPECT_EQ(table[3].Value, 0);
  EXPECT_EQ(table.Count(), 4);
}

TEST(RibbonPage, ToolbarLocation) {
  ScriptedDialogHost host;
  TRibSettingsArray table;
  table.AddRibSetting(1, rskOption, kRibOptToolbarShow, 1);
  table.AddRibSetting(1, rskOption, kRibOptToolbarLocation, 0);
  // A marker value: a refused choice has to leave the caller's variable alone.
  int location = 99;
  EXPECT_FALSE(ChooseToolbarLocation(table, -1, location));
  EXPECT_EQ(host.LastBox().message, kNoToolbarLocationWarning);
  EXPECT_EQ(location, 99);
  EXPECT_EQ(table[1].Value, 0);

  ASSERT_TRUE(ChooseToolbarLocation(table, 3, location));  // "Links"
  // The location is the list index less one: 3 gives 2, and 0 gives -1. Item 6 is the exception:
  // it clears the show option and keeps the stored location, and a later choice of item 0 sets the
  // show option again.
  EXPECT_EQ(location, 2);
  EXPECT_EQ(table[1].Value, 2);
  ASSERT_TRUE(ChooseToolbarLocation(table, 6, location));  // "Niet weergeven"
  EXPECT_EQ(table[0].Value, 0);
  EXPECT_EQ(table[1].Value, 2);
  ASSERT_TRUE(ChooseToolbarLocation(table, 0, location));  // "-"
  EXPECT_EQ(table[0].Value, 1);
  EXPECT_EQ(table[1].Value, -1);
  EXPECT_EQ(host.Count(), 1u);
}

TEST(RibbonPage, ActivationKey) {
  ScriptedDialogHost host;
  struct Case {
    char32_t typed;
    int key;  // 0: refused
  } cases[] = {{U'a', 'A'}, {U'Z', 'Z'}, {U'5', '5'}, {U'%', '5'}, {U' ', 32},  {U'/', 191}, {U'?', 191},
               {U';', 186}, {U'=', 187}, {U'\'', 222}, {U'~', 192}, {U'é', 0}, {U'\t', 0}, {U'\x7F', 0}};
  for (const Case& c : cases) {
    // Set to 7, which no accepted character yields, so an untouched key can be recognized after a
    // refusal.
    uint8_t key = 7;
    const std::size_t boxes = host.Count();
    EXPECT_EQ(RibbonKeyOfChar(c.typed, key), c.key != 0) << static_cast<int>(c.typed);
    EXPECT_EQ(key, c.key != 0 ? c.key : 7) << static_cast<int>(c.typed);
    EXPECT_EQ(host.Count(), boxes + (c.key == 0 ? 1 : 0));
  }
  EXPECT_EQ(host.LastBox().message, kPrintableKeysOnly);
  EXPECT_EQ(RibbonKeyChar(191), "/");
  EXPECT_EQ(RibbonKeyChar('Q'), "Q");
  EXPECT_EQ(RibbonKeyChar(32), " ");
  EXPECT_EQ(RibbonKeyChar(0x70), "");  // a function key types nothing
}

TEST(NamesPage, DefaultsAreTheBuiltInNames) {
  TFixedClock clock(0);
  Session session(clock);
  FillShortNameTables(session);
  const TNameTables d = DefaultNameTables();
  for (std::size_t i = 0; i < d.Bron.size(); ++i) {
    EXPECT_EQ(d.Bron[i].In, session.BrontypeInUitNamen[i].In);
    EXPECT_EQ(d.Bron[i].Uit, session.BrontypeInUitNamen[i].Uit);
  }
  // One row stands as a sample for the group types.
  EXPECT_EQ(d.Groep[4].Naam, session.GroeptypeInUitNamen[4].Naam);
}

TEST(NamesPage, StoreCutsTheWordsButNotTheTypeNames) {
  TFixedClock clock(0);
  Session session(clock);
  TNameTables names = NameTablesOf(session);
  // Kept apart before the store, because the store writes into the same session tables.
  const std::string typeName = session.BrontypeInUitNamen[3].Naam;
  names.Bron[3].Naam = "anders";
  names.Bron[3].In = "Ontvangen van de werkgever";
  names.Groep[2].Uit = "Betaald";
  StoreNameTables(session, names);
  // Cut to 20 characters, in the middle of "werkgever".
  EXPECT_EQ(session.BrontypeInUitNamen[3].In, "Ontvangen van de wer");
  EXPECT_EQ(session.BrontypeInUitNamen[3].Naam, typeName);
  EXPECT_EQ(session.GroeptypeInUitNamen[2].Uit, "Betaald");
}

TEST(NamesPage, ChangeAllNamesNeedsBothAnswers) {
  ScriptedDialogHost host;
  TFixedClock clock(0);
  Session session(clock);
  TNameTables names = NameTablesOf(session);
  const TNameTables before = names;
  host.AnswerInput("Erin", true);
  // The first word is accepted and the second cancelled. Nothing may be changed then, so the first
  // word cannot be written before the second answer is in.
  host.AnswerInput("Eruit", false);
  EXPECT_FALSE(ChangeAllNames(names));
  EXPECT_EQ(names.Bron[0].In, before.Bron[0].In);

  host.AnswerInput("Erin", true);
  host.AnswerInput("Eruit", true);
  EXPECT_TRUE(ChangeAllNames(names));
  for (const auto& row : names.Bron) EXPECT_EQ(row.In + "/" + row.Uit, "Erin/Eruit");
  for (const auto& row : names.Groep) EXPECT_EQ(row.In + "/" + row.Uit, "Erin/Eruit");
  EXPECT_EQ(names.Bron[2].Naam, before.Bron[2].Naam);
  EXPECT_TRUE(host.AllAnswersUsed());
}

}  // namespace
}  // namespace kv
