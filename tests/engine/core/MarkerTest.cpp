/*
 * Draws markers on a canvas that records both calls and pixels, and checks DrawMarker by either.
 * Shape numbers 1 to 100 select a form, from strokes, outlines and filled shapes to letters and
 * digits; size 1 is settled without regard to the number. The calls pass the centre, size, shape,
 * fill colour, line colour and canvas, then a picture and a flag that together move the drawing
 * into that picture with smoothed edges. The canvas must get its font name and brush colour back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "RecordingCanvas.h"
#include "engine/core/KZUtilsDraw.h"

namespace kv {

using test::RecordingCanvas;

TEST(Marker, SizeOneSetsOnePixelWhateverTheShape) {
  // Shapes 0 and 101 draw nothing at size 10, but at size 1 they still give one pixel, in the line
  // colour.
  for (int shape : {0, 1, 9, 50, 77, 100, 101, 255}) {
    RecordingCanvas c(20, 20);
    DrawMarker(5, 6, 1, static_cast<uint8_t>(shape), clRed, clBlue, c, nullptr, false);
    EXPECT_EQ(c.Calls.size(), 1u) << shape;
    EXPECT_EQ(c.CountPixels(clBlue), 1) << shape;
    EXPECT_EQ(c.Pixel(5, 6), clBlue) << shape;
  }
}

TEST(Marker, NothingForSizeZeroOrShapesOutsideTheTable) {
  for (auto [size, shape] : {std::pair{0, 9}, {-3, 9}, {10, 0}, {10, 101}, {10, 200}}) {
    RecordingCanvas c(20, 20);
    c.Brush.Color = clLime;
    DrawMarker(10, 10, size, static_cast<uint8_t>(shape), clRed, clBlue, c, nullptr, false);
    EXPECT_TRUE(c.Calls.empty()) << size << "/" << shape;
    EXPECT_EQ(c.Brush.Color, clLime);
  }
}

TEST(Marker, LettersAndDigitsInArialOfHalfSizePlusFour) {
  struct Case {
    int shape;
    const char* text;
  };
  // Shapes 66 to 91 run from A to Z and 92 to 100 from 1 to 9: 77 is 11 past A, so L.
  const Case cases[] = {{66, "A"}, {77, "L"}, {91, "Z"}, {92, "1"}, {100, "9"}};
  for (const Case& k : cases) {
    RecordingCanvas c(40, 40);
    c.Font.Name = "Tahoma";
    DrawMarker(20, 20, 10, static_cast<uint8_t>(k.shape), clRed, clBlue, c, nullptr, false);
    const auto texts = c.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u) << k.shape;
    EXPECT_EQ(texts[0].Text, k.text);
    EXPECT_EQ(texts[0].Font.Name, "Arial");
    EXPECT_EQ(texts[0].Font.Size, 9);
    EXPECT_EQ(texts[0].Font.Color, clBlue);
    EXPECT_EQ(texts[0].Brush.Style, TBrushStyle::bsClear);
    // Centred by the measured size: 6 x 14 under the test canvas's rule.
    EXPECT_EQ(texts[0].Args, (std::vector<int>{17, 13}));
    EXPECT_EQ(c.Font.Name, "Tahoma");
  }
}

TEST(Marker, FilledShapesUseTheFillAndOutlinesStayOpen) {
  RecordingCanvas c(40, 40);
  c.Brush.Color = clLime;
  // Size 10 reaches 5 each way, 15 to 25; Rectangle leaves out its right and bottom edge, hence 26
  // in the call.
  DrawMarker(20, 20, 10, 10, clRed, clBlue, c, nullptr, false);  // filled square
  auto rects = c.CallsOf("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Args, (std::vector<int>{15, 15, 26, 26}));
  EXPECT_EQ(rects[0].Brush.Color, clRed);
  EXPECT_EQ(rects[0].Brush.Style, TBrushStyle::bsSolid);
  EXPECT_EQ(rects[0].Pen.Color, clBlue);
  EXPECT_EQ(c.Pixel(20, 20), clRed);
  EXPECT_EQ(c.Pixel(15, 15), clBlue);
  EXPECT_EQ(c.Brush.Color, clLime) << "the brush colour is restored";

  c.ClearCalls();
  DrawMarker(20, 20, 10, 5, clRed, clBlue, c, nullptr, false);  // square outline
  rects = c.CallsOf("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Brush.Style, TBrushStyle::bsClear);

  c.ClearCalls();
  // A fill of -1 means none: the brush is clear, as with the outline.
  DrawMarker(20, 20, 10, 11, -1, clBlue, c, nullptr, false);  // triangle without fill
  const auto polys = c.CallsOf("Polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].Brush.Style, TBrushStyle::bsClear);
  EXPECT_EQ(polys[0].Points, (std::vector<TPoint>{{20, 15}, {25, 25}, {15, 25}}));
}

TEST(Marker, StrokesIncludeTheirEnds) {
  RecordingCanvas c(40, 40);
  // Each stroke covers 16 to 24, which is 9 pixels, and the two share the centre: 9 + 9 - 1 = 17.
  DrawMarker(20, 20, 8, 1, clRed, clBlack, c, nullptr, false);  // plus of half length 4
  EXPECT_EQ(c.Pixel(16, 20), clBlack);
  EXPECT_EQ(c.Pixel(24, 20), clBlack);
  EXPECT_EQ(c.Pixel(20, 16), clBlack);
  EXPECT_EQ(c.Pixel(20, 24), clBlack);
  EXPECT_EQ(c.Pixel(25, 20), clWhite);
  EXPECT_EQ(c.CountPixels(clBlack), 17);

  RecordingCanvas star(40, 40);
  DrawMarker(20, 20, 8, 2, clRed, clBlack, star, nullptr, false);  // D = round(sqrt(8)) = 3
  EXPECT_EQ(star.Pixel(23, 23), clBlack);
  EXPECT_EQ(star.Pixel(24, 24), clWhite);
}

TEST(Marker, AntiAliasDrawsCirclesAndLinesIntoThePicture) {
  RecordingCanvas canvas(40, 40), picture(40, 40);
  DrawMarker(20, 20, 12, 9, clRed, clBlack, canvas, &picture, true);
  EXPECT_TRUE(canvas.CallsOf("Ellipse").empty());
  EXPECT_EQ(picture.Pixel(20, 20), MakeRGB(254, 0, 0));

  RecordingCanvas plain(40, 40);
  // The picture is passed here too, but without the flag the ellipse goes to the canvas.
  DrawMarker(20, 20, 12, 9, clRed, clBlack, plain, &picture, false);
  EXPECT_EQ(plain.CallsOf("Ellipse").size(), 1u);

  RecordingCanvas lines(40, 40), linePicture(40, 40);
  DrawMarker(20, 20, 12, 3, clRed, clBlack, lines, &linePicture, true);  // diagonal cross
  EXPECT_TRUE(lines.CallsOf("LineTo").empty());
  // 12750 >> 8 is 49: dark but not fully black, since the smoothed line lets some of the white
  // ground through.
  EXPECT_EQ(GetRValue(linePicture.Pixel(17, 17)), (50 * 255) >> 8);
}

TEST(Marker, EveryShapeDrawsSomethingAroundTheCentre) {
  for (int shape = 1; shape <= 100; ++shape) {
    RecordingCanvas c(60, 60);
    DrawMarker(30, 30, 12, static_cast<uint8_t>(shape), clRed, clBlack, c, nullptr, false);
    ASSERT_FALSE(c.Calls.empty()) << shape;
    for (const auto& call : c.Calls)
      for (const TPoint& p : call.Points) {
        // Half of size 12 is 6, and one pixel more is allowed.
        EXPECT_LE(std::abs(p.X - 30), 7) << shape;
        EXPECT_LE(std::abs(p.Y - 30), 7) << shape;
      }
  }
}

}  // namespace kv
