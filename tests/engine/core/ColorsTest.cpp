/*
 * Checks the colour arithmetic on TColor values, whose low three bytes hold red, green and blue
 * and whose top byte marks palette-relative and system colours. Computed colours come back
 * palette-relative, so the expected values carry that mark, while text and lookup results do not.
 * The later tests cover the conversion between stored and canvas fonts, the limiting of a range
 * and the number of colours of a screen.
 */
#include <gtest/gtest.h>

#include "engine/core/KZUtilsDraw.h"

namespace kv {

namespace {
struct Rgb {
  int r, g, b;
};
Rgb Split(TColor c) {
  int r, g, b;
  SplitRGB(c, r, g, b);
  return {r, g, b};
}
}  // namespace

// The shift is added to every channel before the excess is shared out. For {250, 250, 100} and 20,
// red and green reach 270 and are cut to 255, leaving 15 + 15 = 30 over; blue becomes 100 + 20 +
// 15 = 135.
TEST(Colors, ShiftBrightnessHandsHalfTheExcessToTheOtherChannels) {
  struct Case {
    Rgb in;
    int delta;
    Rgb out;
  };
  const Case cases[] = {
      {{250, 250, 100}, 20, {255, 255, 135}},  // excess 30 halved to 15, given to blue
      {{100, 100, 100}, 20, {120, 120, 120}},  // no excess
      {{255, 0, 0}, 10, {255, 15, 15}},        // red cannot take 10: 5 to green and blue
      {{255, 255, 255}, 40, {255, 255, 255}},  // nowhere to go
      {{250, 100, 250}, 20, {255, 135, 255}},  // 15 + 15 halved: only green can take it
      {{10, 10, 10}, -20, {0, 0, 0}},          // darkening below 0 drops the shortfall
      {{200, 15, 100}, -20, {180, 0, 80}},
  };
  for (const Case& c : cases) {
    const TColor shifted = ShiftBrightness(MakeRGB(c.in.r, c.in.g, c.in.b), c.delta);
    const Rgb got = Split(shifted);
    EXPECT_EQ(got.r, c.out.r) << c.in.r << "," << c.in.g << "," << c.in.b << " by " << c.delta;
    EXPECT_EQ(got.g, c.out.g) << c.in.r << "," << c.in.g << "," << c.in.b << " by " << c.delta;
    EXPECT_EQ(got.b, c.out.b) << c.in.r << "," << c.in.g << "," << c.in.b << " by " << c.delta;
    EXPECT_EQ(static_cast<uint32_t>(shifted) >> 24, 2u) << "computed colours are palette-relative";
  }
}

TEST(Colors, GreyMixAndSystemColours) {
  EXPECT_EQ(ToGrayColor(clWhite), kPaletteRelative | 0xFFFFFF);
  EXPECT_EQ(ToGrayColor(clBlack), kPaletteRelative);
  // round(0.30 x 200 + 0.58 x 100 + 0.12 x 50) = 124
  EXPECT_EQ(ToGrayColor(MakeRGB(200, 100, 50)), kPaletteRelative | 0x7C7C7C);
  // The average of each channel is cut to a whole number: (0 + 255) / 2 gives 127, or 0x7F, and (3
  // + 8) / 2 gives 5.
  EXPECT_EQ(MixColors(clBlack, clWhite), kPaletteRelative | 0x7F7F7F);
  EXPECT_EQ(MixColors(MakeRGB(1, 2, 3), MakeRGB(2, 4, 8)), kPaletteRelative | MakeRGB(1, 3, 5));
  // A palette-relative value mixes by its colour bytes; a system colour by its real colour.
  EXPECT_EQ(MixColors(kPaletteRelative | clWhite, clWhite), kPaletteRelative | clWhite);
  EXPECT_EQ(MixColors(clBtnFace, clBtnFace), kPaletteRelative | DefaultSystemColors().ColorToRGB(clBtnFace));
}

TEST(Colors, HexTextIsRedGreenBlueOfTheStoredBytes) {
  EXPECT_EQ(ColorToHexText(MakeRGB(0x12, 0xAB, 0xF0)), "12ABF0");
  EXPECT_EQ(ColorToHexText(kPaletteRelative | MakeRGB(1, 2, 3)), "010203");
  // The stored low byte is the system colour's index, 15, and it is printed as if it were red.
  EXPECT_EQ(ColorToHexText(clBtnFace), "0F0000");  // system colours are not looked up
}

TEST(Colors, SystemColoursResolveThroughTheTable) {
  TSystemColors dark;
  // Every entry gets one colour and index 15 another, so a lookup at the wrong index shows. An
  // index past the table, such as 200, gives black.
  dark.Rgb.fill(0x202020);
  dark.Rgb[15] = 0x303030;
  EXPECT_EQ(dark.ColorToRGB(clBtnFace), 0x303030);
  EXPECT_EQ(dark.ColorToRGB(clWindow), 0x202020);
  EXPECT_EQ(dark.ColorToRGB(SystemColor(200)), clBlack);
  EXPECT_EQ(dark.ColorToRGB(kPaletteRelative | 0x123456), 0x123456);
}

TEST(Colors, StoredFontsDrawAsTheyAreStored) {
  const TFontDesc desc{"Arial", 12, clBtnText, fsBold | fsUnderline};
  const TFont font = CanvasFont(desc);
  EXPECT_EQ(font, (TFont{"Arial", 12, clBtnText, fsBold | fsUnderline}));
  const TFontDesc back = FontDescOf(font);
  EXPECT_EQ(back.Name, "Arial");
  EXPECT_EQ(back.Size, 12);
  EXPECT_EQ(back.Color, clBtnText);
  EXPECT_EQ(back.Style, fsBold | fsUnderline);
}

TEST(Colors, ClipRange) {
  struct Case {
    int low, high, a, b, wantA, wantB;
  };
  const Case cases[] = {
      {0, 100, 150, 200, 0, 100},  // wholly outside: the whole range
      {0, 100, -50, -10, 0, 100},
      {0, 100, 80, 20, 20, 80},    // ordered
      {0, 100, -10, 50, 0, 50},    // limited at one side
      {0, 100, 50, 500, 50, 100},
      {0, 100, 100, 100, 100, 100},
  };
  // ClipRange changes both ends in place, so it works on copies and the table's values stay
  // available for the failure text.
  for (const Case& c : cases) {
    int a = c.a, b = c.b;
    ClipRange(c.low, c.high, a, b);
    EXPECT_EQ(a, c.wantA) << c.a << ".." << c.b;
    EXPECT_EQ(b, c.wantB) << c.a << ".." << c.b;
  }
}

TEST(Colors, ScreenColorCount) {
  EXPECT_EQ(ScreenColorCount(8, 1), 256);
  // Bits per pixel times planes gives the depth: 4 x 4 = 16 bits, or 65536 colours.
  EXPECT_EQ(ScreenColorCount(4, 4), 65536);
  EXPECT_EQ(ScreenColorCount(24, 1), 16777216);
  // 2 to the power 32 does not fit an int, so the count stops at the largest int.
  EXPECT_EQ(ScreenColorCount(32, 1), 2147483647);
}

}  // namespace kv
