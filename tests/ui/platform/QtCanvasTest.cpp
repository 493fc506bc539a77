/*
 * Draws on small in-memory images through the canvas and checks single pixels, so edges, colours
 * and text placement are pinned exactly. Most tests give the canvas its own inner block: it is
 * gone before the image itself is read, while colours wanted during painting are asked of the
 * canvas. The other tests check how system colours follow the palette and how stored font names
 * become installed fonts.
 */
#include <QFontInfo>
#include <gtest/gtest.h>

#include "engine/core/AntiAlias2.h"
#include "engine/core/KZUtilsDraw.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace {
// A new QImage holds uninitialised pixels, so the fill is what makes the later checks for
// untouched white meaningful.
QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}
}  // namespace

TEST(QtCanvas, LinesAndRectanglesLeaveOutTheirLastPixel) {
  QImage img = White(30, 30);
  {
    TQtCanvas c(img, DefaultSystemColors());
    c.Pen.Color = clRed;
    c.MoveTo(2, 2);
    c.LineTo(10, 2);
    c.Brush.Color = clBlue;
    c.Pen.Color = clBlack;
    // Right and bottom are exclusive: 5, 10, 15, 20 paints columns 5 to 14 and rows 10 to 19, with
    // the pen on the outer pixels and the brush inside.
    c.Rectangle(5, 10, 15, 20);
    c.Brush.Color = clLime;
    c.FillRect({20, 20, 25, 22});
    EXPECT_EQ(c.Pixel(9, 2), clRed);  // pixels read back while painting
    EXPECT_EQ(c.Pixel(10, 2), clWhite);
  }
  EXPECT_EQ(img.pixel(2, 2), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(10, 2), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(5, 10), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(14, 19), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(15, 19), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(14, 20), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(10, 15), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(24, 21), qRgb(0, 255, 0));
  EXPECT_EQ(img.pixel(25, 21), qRgb(255, 255, 255));
}

TEST(QtCanvas, XorFrameAndPixels) {
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 128));
  {
    TQtCanvas c(img, DefaultSystemColors());
    DrawXorFrame(c, {2, 2, 12, 12});
    // Navy (0, 0, 128) inverted against white gives (255, 255, 127); the same frame drawn again
    // turns 127 back into 128, which the loop below relies on.
    EXPECT_EQ(c.Pixel(2, 2), static_cast<TColor>(clNavy ^ clWhite));
    DrawXorFrame(c, {2, 2, 12, 12});
    c.SetPixel(15, 15, kPaletteRelative | clRed);
  }
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (x == 15 && y == 15) continue;
      ASSERT_EQ(img.pixel(x, y), qRgb(0, 0, 128)) << x << "," << y;
    }
  }
  EXPECT_EQ(img.pixel(15, 15), qRgb(255, 0, 0));
}

TEST(QtCanvas, SystemColoursComeFromThePalette) {
  QPalette pal;
  // Only the Active group is changed, so colours taken from another group would not match.
  pal.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
  pal.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
  const TSystemColors sys = SystemColorsFromPalette(pal);
  EXPECT_EQ(sys.ColorToRGB(clBtnFace), MakeRGB(10, 20, 30));
  EXPECT_EQ(sys.ColorToRGB(clWindow), MakeRGB(1, 2, 3));
  EXPECT_EQ(ToQColor(clBtnFace, sys), QColor(10, 20, 30));
  EXPECT_EQ(ToQColor(kPaletteRelative | MakeRGB(4, 5, 6), sys), QColor(4, 5, 6));
}

TEST(QtCanvas, StoredFontNamesMapToMetricCompatibleFonts) {
  EXPECT_EQ(QtFontFamily("Arial"), "Liberation Sans");
  EXPECT_EQ(QtFontFamily("arial"), "Liberation Sans");
  EXPECT_EQ(QtFontFamily("Tahoma"), "DejaVu Sans");
  EXPECT_EQ(QtFontFamily("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(QtFontFamily("Courier New"), "Liberation Mono");
  // A name without a mapping comes back unchanged.
  EXPECT_EQ(QtFontFamily("Verdana"), "Verdana");
  const QFont f = ToQFont({"Arial", 10, clBlack, fsBold | fsItalic});
  // QFontInfo reports the font really found, so this needs Liberation Sans on the machine.
  EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
  EXPECT_TRUE(f.bold());
  EXPECT_TRUE(f.italic());
  EXPECT_FALSE(f.underline());

  QImage img = White(10, 10);
  TQtCanvas c(img, DefaultSystemColors());
  c.Font = {"Arial", 10, clBlack, 0};
  const TSize ten = c.TextExtent("Kasvolo");
  c.Font.Size = 20;
  const TSize twenty = c.TextExtent("Kasvolo");
  EXPECT_GT(ten.Width, 20);
  // Twice the size need not give exactly twice the width, as glyph widths are rounded; more than
  // half as wide again is enough.
  EXPECT_GT(twenty.Width, ten.Width * 3 / 2);
  EXPECT_GT(twenty.Height, ten.Height);
}

TEST(QtCanvas, TextOnTheBrushUnlessClear) {
  QImage img = White(80, 30);
  {
    TQtCanvas c(img, DefaultSystemColors());
    c.Font = {"Arial", 10, clBlack, 0};
    c.Brush.Color = clYellow;
    c.TextOut(0, 0, "Ab");
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(40, 0, "Ab");
  }
  EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 0));
  EXPECT_EQ(img.pixel(41, 1), qRgb(255, 255, 255));
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 40; x < 60; ++x) dark += qGray(img.pixel(x, y)) < 100;
  EXPECT_GT(dark, 10) << "the text itself is drawn";
}

TEST(QtCanvas, VerticalTextRunsUpwardsFromItsCorner) {
  QImage img = White(60, 120);
  {
    TQtCanvas c(img, DefaultSystemColors());
    c.Font = {"Arial", 12, clBlack, 0};
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOutVertical(10, 100, "WWWWW");
  }
  // The ink lies above y = 100, right of x = 10, and is taller than wide.
  int left = 60, right = 0, top = 120, bottom = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 60; ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // The bounds start inverted (left 60, right 0), so a picture without ink stops here.
  ASSERT_LT(left, right);
  EXPECT_GE(left, 10);
  EXPECT_LE(bottom, 100);
  EXPECT_GT(bottom - top, 3 * (right - left));
}

TEST(QtCanvas, AntiAliasedDrawingReadsThePicture) {
  QImage img = White(40, 40);
  {
    TQtCanvas c(img, DefaultSystemColors());
    AALine(c, 2, 2, 20, 20, clBlack);
    AADisc(c, 30, 10, 5, 1, clBlack, clRed);
  }
  // 12750 >> 8 drops the fraction and gives 49: the expected value must truncate too, as rounding
  // would give 50.
  const int grey = (50 * 255) >> 8;
  EXPECT_EQ(img.pixel(10, 10), qRgb(grey, grey, grey));
  // The centre of the disc is 254, one short of full red, just as 255 * 255 >> 8 is.
  EXPECT_EQ(img.pixel(30, 10), qRgb(254, 0, 0));
}

}  // namespace kv
