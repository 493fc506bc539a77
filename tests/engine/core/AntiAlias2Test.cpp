#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/core/AntiAlias2.h"
#include "engine/core/KZUtilsDraw.h"

namespace kv {

using test::RecordingCanvas;

namespace {
// Black blended over white with weight w of 256.
int Grey256(int w) { return (w * 0 + (256 - w) * 255) >> 8; }
}  // namespace

TEST(AntiAlias2, DiagonalPutsWeight206OnTheLineAnd46AtItsSides) {
  RecordingCanvas c(20, 20);
  AALine(c, 2, 2, 6, 6, clBlack);
  for (int i = 2; i <= 6; ++i) EXPECT_EQ(GetRValue(c.Pixel(i, i)), Grey256(206)) << i;
  for (int i = 2; i < 6; ++i) {
    EXPECT_EQ(GetRValue(c.Pixel(i + 1, i)), Grey256(46)) << i;
    EXPECT_EQ(GetRValue(c.Pixel(i, i + 1)), Grey256(46)) << i;
  }
  // Not beyond the end points.
  EXPECT_EQ(c.Pixel(7, 6), clWhite);
  EXPECT_EQ(c.Pixel(6, 7), clWhite);
  EXPECT_EQ(c.Pixel(1, 1), clWhite);
}

TEST(AntiAlias2, OtherLinesShareTheColourBetweenTwoPixels) {
  RecordingCanvas c(40, 20);
  AALine(c, 0, 0, 16, 4, clBlack);  // a quarter pixel down per step
  EXPECT_EQ(c.Pixel(0, 0), clBlack);
  EXPECT_EQ(c.Pixel(16, 4), clBlack);
  // At x = 2 the line is half a pixel down: both neighbours half covered.
  EXPECT_EQ(GetRValue(c.Pixel(2, 0)), Grey256(128));
  EXPECT_EQ(GetRValue(c.Pixel(2, 1)), Grey256(128));
  // At x = 1: a quarter down.
  EXPECT_EQ(GetRValue(c.Pixel(1, 0)), Grey256(192));
  EXPECT_EQ(GetRValue(c.Pixel(1, 1)), Grey256(64));
  EXPECT_EQ(c.Pixel(17, 4), clWhite);
  // Steep lines step along y.
  RecordingCanvas s(20, 40);
  AALine(s, 10, 0, 6, 16, clBlack);
  EXPECT_EQ(s.Pixel(10, 0), clBlack);
  EXPECT_EQ(s.Pixel(6, 16), clBlack);
  EXPECT_EQ(GetRValue(s.Pixel(9, 2)), Grey256(128));
}

TEST(AntiAlias2, StraightLinesUseThePenAndKeepItsColour) {
  RecordingCanvas c(20, 20);
  c.Pen.Color = clLime;
  AALine(c, 2, 5, 12, 5, clRed);
  EXPECT_EQ(c.CountPixels(clRed), 11);
  EXPECT_EQ(c.Pen.Color, clLime);
}

TEST(AntiAlias2, PixelsOutsideThePictureAreSkipped) {
  RecordingCanvas c(10, 10);
  AALine(c, -5, -3, 15, 12, clBlack);
  AARing(c, 0, 0, 8, 2, clBlack);
  EXPECT_GT(c.CountPixels(clWhite), 0);
}

TEST(AntiAlias2, RingOfRadius5AndWidth4ReachesSevenPixels) {
  RecordingCanvas c(40, 40);
  AARing(c, 20, 20, 5, 4, clBlack);
  // Full colour on the radius, about half at 7 pixels (the outer edge), nothing at 8 and
  // nothing in the hole below 2.5.
  const int half = (128 * 0 + 127 * 255) / 256;
  for (auto [dx, dy] : {std::pair{7, 0}, {-7, 0}, {0, 7}, {0, -7}}) {
    EXPECT_EQ(GetRValue(c.Pixel(20 + dx, 20 + dy)), half) << dx << "," << dy;
    EXPECT_EQ(c.Pixel(20 + dx + (dx > 0) - (dx < 0), 20 + dy + (dy > 0) - (dy < 0)), clWhite);
  }
  EXPECT_EQ(GetRValue(c.Pixel(25, 20)), 0);
  EXPECT_EQ(c.Pixel(20, 20), clWhite);
  EXPECT_EQ(c.Pixel(22, 20), clWhite);
}

TEST(AntiAlias2, DiscFillsInsideTheRing) {
  RecordingCanvas c(40, 40);
  AADisc(c, 20, 20, 8, 2, clBlack, clRed);
  EXPECT_EQ(c.Pixel(20, 20), MakeRGB(254, 0, 0));  // 255 x fill / 256
  EXPECT_EQ(GetRValue(c.Pixel(28, 20)), 0);
  EXPECT_EQ(c.Pixel(30, 20), clWhite);

  RecordingCanvas outside(40, 40);
  AADisc(outside, 0, 20, 8, 2, clBlack, clRed);
  AADisc(outside, 20, 41, 8, 2, clBlack, clRed);
  EXPECT_EQ(outside.CountPixels(clWhite), 40 * 40);
}

TEST(AntiAlias2, ThickRingOfSmallRadiusHasNoHole) {
  RecordingCanvas c(20, 20);
  AARing(c, 10, 10, 1, 4, clBlack);
  EXPECT_EQ(GetRValue(c.Pixel(10, 10)), 0);
}

TEST(AntiAlias2, PartialDiscDrawsOnlyItsQuartersAndClosesThem) {
  RecordingCanvas c(40, 40);
  // The left half.
  AAPartialDisc(c, 20, 20, true, true, false, false, clRed, clBlack, 1, 8);
  EXPECT_NE(c.Pixel(14, 20), clWhite);
  EXPECT_EQ(c.Pixel(26, 20), clWhite);
  EXPECT_EQ(c.Pixel(25, 15), clWhite);
  // The dividing axis belongs to the drawn half and carries the closing edge.
  EXPECT_EQ(c.Pixel(20, 15), clBlack);
  EXPECT_EQ(c.Pixel(20, 25), clBlack);
}

TEST(AntiAlias2, ThickLinesAreParallelLines) {
  RecordingCanvas c(40, 40);
  AAThickLine(c, 2, 10, 30, 17, clBlack, 3);
  // Three lines offset vertically by -1, 0, 1: at the start three black pixels in a column.
  EXPECT_EQ(c.Pixel(2, 9), clBlack);
  EXPECT_EQ(c.Pixel(2, 10), clBlack);
  EXPECT_EQ(c.Pixel(2, 11), clBlack);
  EXPECT_EQ(c.Pixel(2, 12), clWhite);
  RecordingCanvas steep(40, 40);
  AAThickLine(steep, 10, 2, 17, 30, clBlack, 2);
  EXPECT_EQ(steep.Pixel(9, 2), clBlack);
  EXPECT_EQ(steep.Pixel(10, 2), clBlack);
  EXPECT_EQ(steep.Pixel(11, 2), clWhite);
}

}  // namespace kv
