/*
 * Tests the gradient routines by drawing on a RecordingCanvas, which keeps both the list of
 * drawing calls and the resulting pixels. FillRect calls are counted where the number of bands
 * matters, and single pixels are read where edges and colour order matter. FillGradientRect
 * includes its bottom row, while FillGradient and DrawGradientColumn stop before their end
 * coordinate, so the expected edges differ between tests.
 */
#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/core/KZUtilsDraw.h"

namespace kv {

using test::RecordingCanvas;

// Rows 0 to 9 are ten rows because the bottom is inclusive, while the right edge 40 is not
// painted, hence 40 * 10 pixels.
TEST(Gradient, EqualColoursAreOnePlainFill) {
  RecordingCanvas c(50, 50);
  FillGradientRect(c, 0, 0, 40, 9, clRed, clRed);
  ASSERT_EQ(c.CallsOf("FillRect").size(), 1u);
  EXPECT_EQ(c.CountPixels(clRed), 40 * 10);
}

TEST(Gradient, TenRowsGiveElevenBandsEndingInTheBottomColour) {
  RecordingCanvas c(50, 50);
  const TColor top = MakeRGB(0, 0, 0), bottom = MakeRGB(200, 100, 0);
  FillGradientRect(c, 5, 0, 25, 9, top, bottom);
  const auto bands = c.CallsOf("FillRect");
  ASSERT_EQ(bands.size(), 11u);
  EXPECT_EQ(bands.front().Brush.Color, top);
  EXPECT_EQ(bands.back().Brush.Color, bottom);
  // Band 5 of steps 0 to 10 lies halfway: 200 * 5 / 10 = 100 and 100 * 5 / 10 = 50.
  EXPECT_EQ(bands[5].Brush.Color, MakeRGB(100, 50, 0));
  // Every row from top to bottom is covered, the bottom row in the bottom colour; no row below.
  for (int y = 0; y <= 9; ++y) EXPECT_NE(c.Pixel(10, y), clWhite) << y;
  EXPECT_EQ(c.Pixel(10, 0), top);
  EXPECT_EQ(c.Pixel(10, 9), bottom);
  EXPECT_EQ(c.Pixel(10, 10), clWhite);
  EXPECT_EQ(c.Pixel(4, 5), clWhite);
  EXPECT_EQ(c.Pixel(25, 5), clWhite);
}

// The 600 rows here do not get a band each: the count stops at 257, and the first and last rows
// must still have the exact end colours.
TEST(Gradient, TallRectanglesUseAtMost257Bands) {
  RecordingCanvas c(10, 600);
  FillGradientRect(c, 0, 0, 10, 599, clBlack, clWhite);
  EXPECT_EQ(c.CallsOf("FillRect").size(), 257u);
  EXPECT_EQ(c.Pixel(5, 599), clWhite);
  EXPECT_EQ(c.Pixel(5, 0), clBlack);
}

TEST(Gradient, FillGradientKinds) {
  const TColor c1 = MakeRGB(0, 0, 0), c2 = MakeRGB(250, 0, 0);
  // Covers 50 by 30 pixels: x 10 to 59 and y 10 to 39, since right and bottom are exclusive.
  const TRect r{10, 10, 60, 40};
  auto redAt = [](RecordingCanvas& c, int x, int y) { return GetRValue(c.Pixel(x, y)); };

  RecordingCanvas across(100, 100);
  FillGradient(across, c1, c2, r, 1);
  EXPECT_EQ(across.Pixel(10, 20), c1);
  EXPECT_LT(redAt(across, 20, 20), redAt(across, 50, 20));
  EXPECT_EQ(redAt(across, 30, 11), redAt(across, 30, 39)) << "vertical bands";
  EXPECT_EQ(across.Pixel(60, 20), clWhite);
  EXPECT_EQ(across.Pixel(30, 40), clWhite);

  RecordingCanvas down(100, 100);
  FillGradient(down, c1, c2, r, 2);
  EXPECT_LT(redAt(down, 30, 12), redAt(down, 30, 38));
  EXPECT_EQ(redAt(down, 11, 25), redAt(down, 59, 25)) << "horizontal bands";

  // Kind 5 mirrors left and right around the middle: columns 10 and 59, like 15 and 54, add up to
  // 69 and must match. The edge may be up to 10 off c1 in red.
  RecordingCanvas sides(100, 100);
  FillGradient(sides, c1, c2, r, 5);
  EXPECT_LE(redAt(sides, 10, 20), 10);
  EXPECT_EQ(sides.Pixel(10, 20), sides.Pixel(59, 20));
  EXPECT_GT(redAt(sides, 35, 20), redAt(sides, 15, 20));
  EXPECT_EQ(redAt(sides, 15, 20), redAt(sides, 54, 20));

  RecordingCanvas ends(100, 100);
  FillGradient(ends, c1, c2, r, 6);
  EXPECT_LE(redAt(ends, 30, 10), 10);
  EXPECT_EQ(ends.Pixel(30, 10), ends.Pixel(30, 39));
  EXPECT_GT(redAt(ends, 30, 25), redAt(ends, 30, 11));

  // Kind 3 runs from the top left corner to the bottom right, kind 4 from the top right to the
  // bottom left. Neither colour is white, so exactly 10000 - 1500 = 8500 white pixels must remain.
  for (int kind : {3, 4}) {
    RecordingCanvas diag(100, 100);
    FillGradient(diag, c1, c2, r, kind);
    const int nearStart = kind == 3 ? redAt(diag, 11, 11) : redAt(diag, 58, 11);
    const int nearEnd = kind == 3 ? redAt(diag, 58, 38) : redAt(diag, 11, 38);
    EXPECT_LT(nearStart, nearEnd) << kind;
    EXPECT_EQ(diag.CountPixels(clWhite), 100 * 100 - 50 * 30) << "nothing outside, no gaps: " << kind;
  }

  RecordingCanvas none(100, 100);
  FillGradient(none, c1, c2, r, 7);
  EXPECT_TRUE(none.Calls.empty());

  // Kind 0 ignores both colours and fills the rectangle with the brush the canvas already has.
  RecordingCanvas brush(100, 100);
  brush.Brush.Color = clBlue;
  FillGradient(brush, c1, c2, r, 0);
  EXPECT_EQ(brush.CountPixels(clBlue), 50 * 30);
}

TEST(Gradient, ColumnRunsFromTheFirstToTheSecondColour) {
  // Yellow is not on the way from black to white, so an untouched pixel cannot be mistaken for a
  // drawn one.
  RecordingCanvas c(10, 100, clYellow);
  c.Pen.Color = clLime;
  DrawGradientColumn(c, clBlack, clWhite, 10, 60, 3);
  EXPECT_EQ(c.Pixel(3, 10), clBlack);
  EXPECT_EQ(c.Pixel(3, 59), clWhite);
  EXPECT_LT(GetRValue(c.Pixel(3, 30)), GetRValue(c.Pixel(3, 50)));
  EXPECT_EQ(c.Pixel(3, 60), clYellow);  // the column ends before y2
  EXPECT_EQ(c.Pixel(3, 9), clYellow);
  // The caller's pen colour must be back in place after the column is drawn.
  EXPECT_EQ(c.Pen.Color, clLime);
}

}  // namespace kv
