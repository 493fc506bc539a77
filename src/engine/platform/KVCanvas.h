// The drawing surface the engine draws on: a pen, a brush and a font as state, and the few
// primitives the program's charts, printing and buttons are built from. The window system
// implements it (screen, picture, printer); tests record the calls.
//
// Coordinates are pixels. Rectangles are (left, top, right, bottom) with the right column and
// the bottom row outside, as the program has always drawn; a line leaves out its end pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVColors.h"

namespace kv {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TPenMode : uint8_t { pmCopy, pmXor };
enum class TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                                   bsDiagCross };

// Font style bits, as the program stores them.
enum TFontStyleBit : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  TPenMode Mode = TPenMode::pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

// A font by the name the program stores; the window system maps names it lacks.
struct TFont {
  std::string Name = "Tahoma";
  int Size = 8;  // points
  TColor Color = clWindowText;
  uint8_t Style = 0;  // TFontStyleBit
  friend bool operator==(const TFont&, const TFont&) = default;
};

// A picture in memory: real colours, row by row from the top.
struct TPixelImage {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;
  // Drawn without the pixels of its transparent colour: the colour of the bottom-left pixel,
  // as the platform's automatic transparency takes it.
  bool Transparent = false;

  TPixelImage() = default;
  TPixelImage(int width, int height, TColor fill);
  bool Empty() const { return Width <= 0 || Height <= 0; }
  TColor Pixel(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
  void SetPixel(int x, int y, TColor c) { Pixels[static_cast<std::size_t>(y) * Width + x] = c; }
  TColor TransparentColor() const { return Empty() ? clNone : Pixel(0, Height - 1); }
};

class TCanvas {
public:
  explicit TCanvas(const TSystemColors& systemColors = DefaultSystemColors()) : sys_(&systemColors) {}
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Size of the target in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // System colours of this target's look; every colour drawn goes through ColorToRGB.
  const TSystemColors& SystemColors() const { return *sys_; }
  TColor ColorToRGB(TColor c) const { return sys_->ColorToRGB(c); }

  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  // A line in the pen from the pen position to (x, y), without the pixel at (x, y).
  void LineTo(int x, int y);
  TPoint PenPos() const { return penPos_; }

  virtual void Polyline(const std::vector<TPoint>& points) = 0;
  // Filled with the brush, outlined with the pen.
  virtual void Polygon(const std::vector<TPoint>& points) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // The brush only, no outline.
  virtual void FillRect(const TRect& r) = 0;
  virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // Part of the ellipse in the box: angles in degrees, counter-clockwise from three o'clock.
  virtual void Chord(int left, int top, int right, int bottom, double startAngle, double spanAngle) = 0;
  virtual void Pie(int left, int top, int right, int bottom, double startAngle, double spanAngle) = 0;

  // Text in the font with its top-left corner at (x, y); on the brush colour unless the
  // brush is clear.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // The same text turned a quarter turn counter-clockwise, running upwards from (x, y): the
  // corner that TextOut puts at (x, y) stays there, the text's top faces left.
  virtual void TextOutVertical(int x, int y, const std::string& text) = 0;
  virtual TSize TextExtent(const std::string& text) = 0;
  int TextWidth(const std::string& text) { return TextExtent(text).Width; }
  int TextHeight(const std::string& text) { return TextExtent(text).Height; }

  // Pixels can be read only where the target keeps them (pictures); elsewhere Pixel gives clNone.
  virtual bool CanReadPixels() const = 0;
  virtual TColor Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, TColor c) = 0;

  virtual void Draw(int x, int y, const TPixelImage& image) = 0;

  // Drawing outside the rectangle leaves the target unchanged until ResetClip.
  virtual void SetClipRect(const TRect& r) = 0;
  virtual void ResetClip() = 0;

protected:
  // The line of LineTo, in the current pen.
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;

private:
  const TSystemColors* sys_;
  TPoint penPos_;
};

}  // namespace kv
