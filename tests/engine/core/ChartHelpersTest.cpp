/*
 * Runs the chart and ornament drawing helpers on a RecordingCanvas, which keeps both the list of
 * calls and the resulting pixels. The call checks show the order of the drawing passes and the pen
 * or brush in force at each one, while the pixel checks show what those passes leave behind. The
 * clipping tests share one clip rectangle. Several tests read the canvas's pen or brush after the
 * call, because a helper that changes them while drawing has to put them back for its caller.
 */
#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/core/KZUtilsDraw.h"

namespace kv {

using test::RecordingCanvas;

namespace {
// Left, top, right, bottom. Right and bottom are exclusive, so the clip covers columns 10 to 59
// and rows 10 to 49.
const TRect kClip{10, 10, 60, 50};
}

TEST(FillClippedRect, BarsWhollyOutsideDrawNothing) {
  // One bar each to the left, right, below and above the clip. Each misses on one axis only, so a
  // check that needed both axes to miss would draw them.
  for (const TRect bar : {TRect{0, 0, 5, 40}, TRect{70, 20, 80, 30}, TRect{20, 55, 30, 90}, TRect{20, 0, 30, 5}}) {
    RecordingCanvas c(100, 100);
    FillClippedRect(c, kClip, clRed, clBlue, 1, bar);
    EXPECT_TRUE(c.Calls.empty()) << bar.Left << "," << bar.Top;
  }
}

TEST(FillClippedRect, BarIsOrderedClippedAndDrawnWithTheCanvasPenAndBrush) {
  RecordingCanvas c(100, 100);
  c.Brush.Color = clGreen;
  c.Pen.Color = clBlack;
  // Both pairs arrive reversed. Ordering gives {20, 30, 40, 70}, and the clip then lowers the
  // bottom from 70 to 50.
  FillClippedRect(c, kClip, clRed, clBlue, 1, {40, 70, 20, 30});
  ASSERT_EQ(c.Calls.size(), 1u);
  EXPECT_EQ(c.Calls[0].Op, "Rectangle");
  EXPECT_EQ(c.Calls[0].Args, (std::vector<int>{20, 30, 40, 50}));
  EXPECT_EQ(c.Calls[0].Brush.Color, clGreen);
}

TEST(FillClippedRect, ZeroHeightBarIsALine) {
  RecordingCanvas c(100, 100);
  FillClippedRect(c, kClip, clRed, clBlue, 1, {20, 30, 40, 30});
  ASSERT_EQ(c.Calls.size(), 1u);
  EXPECT_EQ(c.Calls[0].Op, "LineTo");
  EXPECT_EQ(c.Calls[0].Args, (std::vector<int>{20, 30, 40, 30}));
}

TEST(FillClippedRect, HatchedBarsAreFilledFirstAndGradientsClearTheBrush) {
  RecordingCanvas hatched(100, 100);
  hatched.Brush.Style = TBrushStyle::bsCross;
  hatched.Brush.Color = clBlue;
  // A hatch leaves gaps between its lines, so the fill colour goes down first as a background and
  // the hatch is drawn over it in the brush's own colour.
  FillClippedRect(hatched, kClip, clRed, clBlue, 1, {20, 20, 40, 40});
  ASSERT_EQ(hatched.Calls.size(), 2u);
  EXPECT_EQ(hatched.Calls[0].Op, "FillRect");
  EXPECT_EQ(hatched.Calls[0].Brush.Color, clRed);
  EXPECT_EQ(hatched.Calls[1].Brush.Style, TBrushStyle::bsCross);
  EXPECT_EQ(hatched.Calls[1].Brush.Color, clBlue);
  EXPECT_EQ(hatched.Brush.Style, TBrushStyle::bsCross);

  RecordingCanvas gradient(100, 100);
  gradient.Brush.Style = TBrushStyle::bsSolid;
  FillClippedRect(gradient, kClip, clRed, clBlue, 10, {20, 20, 40, 40});  // kind 2: top to bottom
  // The bar runs from row 20 to 40, so row 21 is almost pure blue and row 38 almost pure red. The
  // outline comes last with a clear brush, since a solid one would cover the gradient.
  EXPECT_GT(GetBValue(gradient.Pixel(30, 21)), 200) << "from the second colour";
  EXPECT_GT(GetRValue(gradient.Pixel(30, 38)), 200) << "to the fill colour";
  EXPECT_EQ(gradient.Pixel(30, 20), clBlack) << "the canvas's pen outlines the bar";
  EXPECT_EQ(gradient.Calls.back().Op, "Rectangle");
  EXPECT_EQ(gradient.Calls.back().Brush.Style, TBrushStyle::bsClear);
  EXPECT_EQ(gradient.Brush.Style, TBrushStyle::bsSolid) << "restored";
}

TEST(FillClippedPolygon, NothingOutsideTheClipChanges) {
  RecordingCanvas c(100, 100);
  c.Brush.Style = TBrushStyle::bsClear;
  c.Pen.Color = clBlack;
  // The polygon passes the clip on all four sides, so the red count is exactly the clip's area, 50
  // x 40 = 2000 pixels.
  FillClippedPolygon(c, kClip, clRed, {{{0, 0}, {90, 0}, {90, 90}, {0, 90}}});
  EXPECT_EQ(c.CountPixels(clRed), 50 * 40);
  EXPECT_EQ(c.Pixel(9, 20), clWhite);
  EXPECT_EQ(c.Pixel(60, 20), clWhite);
  // The second pass uses the canvas's own (clear) brush and pen.
  const auto polys = c.CallsOf("Polygon");
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0].Brush.Color, clRed);
  EXPECT_EQ(polys[1].Brush.Style, TBrushStyle::bsClear);
  EXPECT_EQ(c.Brush.Style, TBrushStyle::bsClear);

  RecordingCanvas outside(100, 100);
  FillClippedPolygon(outside, kClip, clRed, {{{70, 0}, {90, 0}, {90, 90}, {70, 90}}});
  EXPECT_TRUE(outside.Calls.empty());
}

TEST(SmallDrawing, ArrowHeadPointsAtTheEnd) {
  RecordingCanvas c(100, 100);
  DrawArrowHead(c, 10, 50, 60, 50, 13, clRed);
  const auto heads = c.CallsOf("Polygon");
  ASSERT_EQ(heads.size(), 1u);
  // 13 pixels back from the tip, 15 degrees either side: (60 - 12.56, 50 -/+ 3.36).
  EXPECT_EQ(heads[0].Points, (std::vector<TPoint>{{60, 50}, {47, 53}, {47, 47}}));
  EXPECT_EQ(heads[0].Brush.Color, clRed);
  EXPECT_EQ(c.CallsOf("LineTo")[0].Pen.Color, clRed);

  RecordingCanvas up(100, 100);
  // 10 x cos 15 degrees is 9.66, so both rear corners lie at row 20 + 9.66, rounded to 30.
  DrawArrowHead(up, 50, 90, 50, 20, 10, clRed);
  const auto head = up.CallsOf("Polygon")[0].Points;
  EXPECT_EQ(head[0], (TPoint{50, 20}));
  EXPECT_EQ(head[1].Y, 30);
  EXPECT_EQ(head[2].Y, 30);
}

TEST(SmallDrawing, XorFrameTwiceLeavesNoTrace) {
  RecordingCanvas c(50, 50, clNavy);
  c.Pen.Color = clRed;
  // XOR with white inverts the pixels under the frame, and a second identical call inverts them
  // back. The inside is never painted.
  DrawXorFrame(c, {5, 5, 20, 15});
  EXPECT_EQ(c.Pixel(5, 5), clNavy ^ clWhite);
  EXPECT_EQ(c.Pixel(10, 10), clNavy);
  EXPECT_EQ(c.Pen.Mode, TPenMode::pmCopy);
  DrawXorFrame(c, {5, 5, 20, 15});
  EXPECT_EQ(c.CountPixels(clNavy), 50 * 50);
  EXPECT_EQ(c.Pen.Color, clRed);
}

TEST(SmallDrawing, BevelBoxIsGreyAtTopLeftAndWhiteAtBottomRight) {
  RecordingCanvas c(50, 50, clBlack);
  // Here the right and bottom coordinates are inclusive. The shared corner (10, 20) goes to the
  // grey left edge, not to the white bottom edge.
  DrawBevelBox(c, clYellow, 10, 10, 30, 20);
  EXPECT_EQ(c.Pixel(10, 15), clGray);
  EXPECT_EQ(c.Pixel(20, 10), clGray);
  EXPECT_EQ(c.Pixel(10, 20), clGray);
  EXPECT_EQ(c.Pixel(30, 15), clWhite);
  EXPECT_EQ(c.Pixel(20, 20), clWhite);
  EXPECT_EQ(c.Pixel(30, 20), clWhite);
  EXPECT_EQ(c.Pixel(20, 15), clYellow);
  EXPECT_EQ(c.Pixel(31, 15), clBlack);
  EXPECT_EQ(c.Pixel(20, 21), clBlack);
}

TEST(SmallDrawing, LineToInclusiveSetsTheEndPixel) {
  RecordingCanvas c(20, 20);
  c.Pen.Color = clRed;
  c.MoveTo(2, 2);
  // A plain LineTo stops before its end point. With the end pixel added, columns 2 to 10 make 9
  // pixels.
  LineToInclusive(c, 10, 2);
  EXPECT_EQ(c.CountPixels(clRed), 9);
  EXPECT_EQ(c.PenPos(), (TPoint{10, 2}));
}

}  // namespace kv
