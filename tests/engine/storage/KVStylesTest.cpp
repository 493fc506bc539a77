/*
 * Checks how a style name drives the regional settings: CheckActiveStyle returns one flag and
 * writes DarkMode, and SetStyleMenuColors then fills ThemeColors.
 */
#include "engine/storage/KVStyles.h"

#include <gtest/gtest.h>

namespace kv {

TEST(Styles, TheStyleNameSetsBothFlags) {
  struct Case {
    const char* name;
    bool ownStyle;
    // An unrecognised name counts as dark with a style of its own: "windows" expects true, true
    // where "Windows" expects false, false.
    bool dark;
  } cases[] = {
      {"Windows", false, false},      {"Luna", true, false},          {"Amethyst Kamri", true, false},
      {"Cyan Dusk", true, false},     {"Iceberg Classico", true, false}, {"Carbon", true, true},
      {"windows", true, true},  // names are compared exactly
      {"", true, true},
  };
  for (const Case& c : cases) {
    TRegionalSettings r;
    // Must run before the DarkMode check, which reads what this call wrote into r.
    EXPECT_EQ(CheckActiveStyle(c.name, r), c.ownStyle) << c.name;
    EXPECT_EQ(r.DarkMode != 0, c.dark) << c.name;
  }
}

TEST(Styles, ThemeColoursComeFromTheStyleOnlyUnderAStyleOfItsOwn) {
  const std::array<int32_t, 5> own = {0xFFFFFF, 0x202020, 0x804000, 0x101010, 0x303030};
  TRegionalSettings r;
  r.DarkModeSetting = CheckActiveStyle("Carbon", r);
  SetStyleMenuColors(r, own);
  EXPECT_EQ(r.ThemeColors, own);
  // r still holds Carbon's colours here, so the last check also proves they are replaced.
  r.DarkModeSetting = CheckActiveStyle("Windows", r);
  SetStyleMenuColors(r, own);
  EXPECT_EQ(r.ThemeColors, (std::array<int32_t, 5>{kClWindowText, kClMenu, kClMenuHighlight, kClWindow, kClBtnFace}));
}

}  // namespace kv
