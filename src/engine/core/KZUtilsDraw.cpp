/*
 * Turns colours into one another and draws the gradients, bevels, arrows, clipped chart shapes and
 * point markers that are put on a canvas. System colours are resolved to plain red, green and blue
 * before they are mixed, and the gradient routines then get each band's colour from one shared
 * interpolation. Several routines hold a guard object that puts the caller's pen and brush back on
 * every way out, while others, the markers among them, leave part of their settings behind. The
 * clipped routines first reject what lies outside the clip and only then cut or draw. Markers pass
 * through a small painter class that chooses between plain canvas strokes and anti-aliased ones
 * blended into a bitmap.
 */
#include "engine/core/KZUtilsDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "engine/core/AntiAlias2.h"
#include "engine/core/BoldLU.h"

namespace kv {

namespace detail {
namespace {

// The program's rounding: halves to the even neighbour.
int RoundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// Resolves through the default system colours, so no canvas is needed; the gradient routines ask
// their canvas instead.
TColor RealColor(TColor c) { return DefaultSystemColors().ColorToRGB(c); }

// Red sits in the low byte and blue in the third. Nothing is clamped here, so a channel outside
// 0..255 would spill into its neighbour.
TColor Channels(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Colour at step `step` of `steps` between two real colours, each channel rounded.
TColor Between(TColor a, TColor b, double step, double steps) {
  // From 0 to 255 at step 1 of 4 gives 63.75, rounded to 64. `steps` must not be 0; the clamp
  // catches a step outside 0..steps.
  auto ch = [&](int ca, int cb) { return std::clamp(RoundInt(ca + step * (cb - ca) / steps), 0, 255); };
  return Channels(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// Keeps the canvas's pen and brush over a drawing routine that changes them.
class TKeepPenBrush {
public:
  // Pen and brush are copied by value, so the destructor restores every property at once, also
  // after an early return.
  explicit TKeepPenBrush(TCanvas& c) : c_(c), pen_(c.Pen), brush_(c.Brush) {}
  ~TKeepPenBrush() {
    c_.Pen = pen_;
    c_.Brush = brush_;
  }
  // A copy would restore the same canvas a second time, at a moment of its own.
  TKeepPenBrush(const TKeepPenBrush&) = delete;
  TKeepPenBrush& operator=(const TKeepPenBrush&) = delete;

private:
  TCanvas& c_;
  TPen pen_;
  TBrush brush_;
};

// Sets the style as well as the colour, since a brush left clear or hatched by an earlier routine
// would not fill evenly.
void SolidBrush(TCanvas& c, TColor color) {
  c.Brush.Color = color;
  c.Brush.Style = TBrushStyle::bsSolid;
}

}  // namespace
}  // namespace detail

// --- Colours -------------------------------------------------------------------------------

TColor MakeRGB(uint8_t red, uint8_t green, uint8_t blue) { return red + green * 256 + blue * 65536; }

// Reads the bytes as they stand: a system colour is not resolved first, unlike in the mixing
// routines below.
void SplitRGB(TColor c, int& red, int& green, int& blue) {
  red = GetRValue(c);
  green = GetGValue(c);
  blue = GetBValue(c);
}

// The weights add up to 1.00, so white stays 255 and black 0; pure green gives 0.58 * 255 = 147.9,
// rounded to 148.
TColor ToGrayColor(TColor c) {
  const TColor rgb = detail::RealColor(c);
  const int g = detail::RoundInt(0.30 * GetRValue(rgb) + 0.58 * GetGValue(rgb) + 0.12 * GetBValue(rgb));
  return kPaletteRelative | detail::Channels(g, g, g);
}

// The halves are cut off, not rounded: 255 and 0 give 127.
TColor MixColors(TColor a, TColor b) {
  const TColor x = detail::RealColor(a), y = detail::RealColor(b);
  return kPaletteRelative | detail::Channels((GetRValue(x) + GetRValue(y)) / 2, (GetGValue(x) + GetGValue(y)) / 2,
                                             (GetBValue(x) + GetBValue(y)) / 2);
}

// Adds delta to each channel and hands half of what passes 255 to the channels that still have
// room, so a bright colour goes on getting lighter. Red 250, green 250, blue 100 with delta 40:
// red and green stop at 255 with 35 over each, half of 70 is 35, and blue goes from 140 to 175.
TColor ShiftBrightness(TColor c, int delta) {
  const TColor rgb = detail::RealColor(c);
  // Blue, green, red: the order in which the excess is handed on.
  int ch[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  int excess = 0;
  for (int& v : ch) {
    v += delta;
    if (v > 255) {
      excess += v - 255;
      v = 255;
    } else if (v < 0) {
      // Falling below 0 counts as negative excess and eats into any surplus from the other
      // channels.
      excess += v;
      v = 0;
    }
  }
  excess /= 2;
  // A negative excess is dropped, so darkening simply stops at 0.
  if (excess > 0) {
    for (int& v : ch) {
      if (v >= 255) continue;
      v += excess;
      if (v > 255) {
        // What does not fit is added to the excess, so the channels later in the order receive
        // more.
        excess += v - 255;
        v = 255;
      }
    }
  }
  return kPaletteRelative | detail::Channels(ch[2], ch[1], ch[0]);
}

// Writes red first, the reverse of the byte order in TColor: the value 0x0000FF, pure red, becomes
// "FF0000". The buffer holds six digits and the closing zero.
std::string ColorToHexText(TColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// 24 bits give 16777216. From 32 bits on the answer is held at the largest 32-bit int, so that it
// still fits a caller's int, and 0 bits or fewer count as one colour.
int64_t ScreenColorCount(int bitsPerPixel, int planes) {
  const int bits = bitsPerPixel * planes;
  if (bits >= 32) return std::numeric_limits<int32_t>::max();
  if (bits <= 0) return 1;
  return int64_t{1} << bits;
}

// Counterpart of FontDescOf: name, size, colour and style are carried over, and a new font
// property would have to be added to both.
TFont CanvasFont(const TFontDesc& font) { return {font.Name, font.Size, font.Color, font.Style}; }

TFontDesc FontDescOf(const TFont& font) { return {font.Name, font.Size, font.Color, font.Style}; }

// --- Small drawing routines -----------------------------------------------------------------

void SetPoint(int x, int y, TPoint& point) { point = {x, y}; }

// LineTo stops short of its end point, so that pixel is set by hand in the pen's colour.
void LineToInclusive(TCanvas& canvas, int x, int y) {
  canvas.LineTo(x, y);
  canvas.SetPixel(x, y, canvas.Pen.Color);
}

// Draws the line and a filled triangle with its tip on (x2, y2) and sides 15 degrees off the line.
// From (0, 0) to (20, 0) with length 12 the back corners are (8, 3) and (8, -3). The pen and brush
// keep the new colour afterwards.
void DrawArrowHead(TCanvas& canvas, int x1, int y1, int x2, int y2, uint8_t headLength, TColor color) {
  using std::numbers::pi;
  canvas.Pen.Color = color;
  detail::SolidBrush(canvas, color);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
  double angle;
  // A vertical line has no slope to divide out. Y grows downwards, so pi / 2 points down; a line
  // of no length counts as pointing down too.
  if (x1 == x2) {
    angle = y2 >= y1 ? pi / 2 : 3 * pi / 2;
  } else {
    angle = std::atan(static_cast<double>(y2 - y1) / (x2 - x1));
    // atan covers only directions to the right, so a line running left is turned by half a circle.
    if (x2 - x1 < 0) angle += pi;
  }
  angle += pi;  // pointing back along the line
  auto corner = [&](double a) {
    return TPoint{x2 + detail::RoundInt(headLength * std::cos(a)), y2 + detail::RoundInt(headLength * std::sin(a))};
  };
  canvas.Polygon({{x2, y2}, corner(angle - pi / 12), corner(angle + pi / 12)});
}

// Exclusive-or with white inverts the pixels under the frame, so drawing the same frame again
// wipes it out.
void DrawXorFrame(TCanvas& canvas, const TRect& r) {
  detail::TKeepPenBrush keep(canvas);
  canvas.Pen.Color = clWhite;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Mode = TPenMode::pmXor;
  // Without a clear brush the inside of the rectangle would be painted as well.
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  canvas.Pen.Mode = TPenMode::pmCopy;
}

// Right and bottom belong to the box, hence the + 1 for FillRect, which leaves them out. Grey on
// the left and top with white on the right and bottom makes the box look sunken.
void DrawBevelBox(TCanvas& canvas, TColor color, int left, int top, int right, int bottom) {
  detail::TKeepPenBrush keep(canvas);
  detail::SolidBrush(canvas, color);
  canvas.FillRect({left, top, right + 1, bottom + 1});
  canvas.Pen.Width = 1;
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Color = clGray;
  canvas.MoveTo(left, bottom);
  canvas.LineTo(left, top);
  canvas.LineTo(right, top);
  // The pen position carries on from the grey stroke, so the white one starts on the top right
  // corner, which LineTo had left open.
  canvas.Pen.Color = clWhite;
  canvas.LineTo(right, bottom);
  canvas.LineTo(left, bottom);
}

// Puts a and b in order and cuts them to low..high. A range wholly outside becomes the full
// low..high, not an empty one: 120..150 in 0..100 gives 0..100. Callers that want nothing drawn
// must test for that first, as FillClippedRect does.
void ClipRange(int low, int high, int& a, int& b) {
  if (a > b) std::swap(a, b);
  if (b < low || a > high) {
    a = low;
    b = high;
  }
  a = std::max(a, low);
  b = std::min(b, high);
}

// --- Gradients ------------------------------------------------------------------------------

void FillGradientRect(TCanvas& canvas, int left, int top, int right, int bottom, TColor topColor,
                      TColor bottomColor) {
  if (bottom < top) return;
  detail::TKeepPenBrush keep(canvas);
  const TColor c1 = canvas.ColorToRGB(topColor), c2 = canvas.ColorToRGB(bottomColor);
  // With a single row the band height below would be 0 and every band empty, so this case is
  // filled at once.
  if (c1 == c2 || bottom == top) {
    detail::SolidBrush(canvas, c1);
    canvas.FillRect({left, top, right, bottom + 1});
    return;
  }
  const int n = std::min(bottom - top + 1, 256);
  const double h = static_cast<double>(bottom - top) / n;
  // m runs up to n itself, so the last band has exactly the bottom colour. Each band ends on the
  // same rounded value at which the next begins, which leaves no gaps.
  for (int m = 0; m <= n; ++m) {
    detail::SolidBrush(canvas, detail::Between(c1, c2, m, n));
    canvas.FillRect({left, top + detail::RoundInt(m * h), right, top + detail::RoundInt((m + 1) * h)});
  }
}

void DrawGradientColumn(TCanvas& canvas, TColor color1, TColor color2, int y1, int y2, int x) {
  // The span keeps its sign, so a column with y2 above y1 is drawn upwards; only the number of
  // steps uses its size.
  const int span = y2 - y1;
  const int steps = std::min(std::abs(span), 256);
  if (steps == 0) return;
  const TColor c1 = canvas.ColorToRGB(color1), c2 = canvas.ColorToRGB(color2);
  const TColor keep = canvas.Pen.Color;
  for (int i = 0; i < steps; ++i) {
    // Dividing by steps - 1 lets the last piece reach color2 exactly; a single step would divide
    // by 0 and uses 1 instead.
    canvas.Pen.Color = detail::Between(c1, c2, i, steps > 1 ? steps - 1 : 1);
    canvas.MoveTo(x, y1 + detail::RoundInt(static_cast<double>(i) * span / steps));
    canvas.LineTo(x, y1 + detail::RoundInt(static_cast<double>(i + 1) * span / steps));
  }
  // Only the colour is changed and restored; width, style and mode are the caller's own.
  canvas.Pen.Color = keep;
}

// Kind 0 fills flat with the brush the caller has set and ignores both colours. 1 runs left to
// right, 2 top to bottom, 3 from the top left corner, 4 from the top right corner, and 5 and 6
// from two opposite edges to the middle. Other kinds draw nothing.
void FillGradient(TCanvas& canvas, TColor color1, TColor color2, const TRect& r, int kind) {
  if (kind == 0) {
    canvas.FillRect(r);
    return;
  }
  if (kind < 0 || kind > 6) return;
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  // One band per pixel is enough, up to 255. The diagonal kinds count by height although they
  // sweep over width plus height.
  const int steps = std::min(kind == 1 || kind == 5 ? w : h, 255);
  const TColor c1 = canvas.ColorToRGB(color1), c2 = canvas.ColorToRGB(color2);
  detail::TKeepPenBrush keep(canvas);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Mode = TPenMode::pmCopy;
  canvas.Pen.Width = 1;
  using detail::RoundInt;
  // The slanted strips stick out of the rectangle on both sides and have to be cut off.
  if (kind == 3 || kind == 4) canvas.SetClipRect(r);
  for (int i = 0; i < steps; ++i) {
    // With steps + 1 as divisor the last band stays just short of color2: black to white in 255
    // steps ends at 253.
    const TColor c = detail::Between(c1, c2, i, steps + 1);
    detail::SolidBrush(canvas, c);
    // Polygon also draws its edge, so the pen takes the band's colour to keep outlines from
    // showing.
    canvas.Pen.Color = c;
    switch (kind) {
      case 1:
        canvas.FillRect({r.Left + RoundInt(double(i) * w / steps), r.Top, r.Left + RoundInt(double(i + 1) * w / steps),
                         r.Bottom});
        break;
      case 2:
        canvas.FillRect({r.Left, r.Top + RoundInt(double(i) * h / steps), r.Right,
                         r.Top + RoundInt(double(i + 1) * h / steps)});
        break;
      case 5: {
        // Each band is drawn twice, mirrored, with offsets running over half the width, so color1
        // lies at both edges.
        const int a = RoundInt(double(i) * w / 2 / steps), b = RoundInt(double(i + 1) * w / 2 / steps);
        canvas.FillRect({r.Left + a, r.Top, r.Left + b, r.Bottom});
        canvas.FillRect({r.Right - b, r.Top, r.Right - a, r.Bottom});
        break;
      }
      case 6: {
        const int a = RoundInt(double(i) * h / 2 / steps), b = RoundInt(double(i + 1) * h / 2 / steps);
        canvas.FillRect({r.Left, r.Top + a, r.Right, r.Top + b});
        canvas.FillRect({r.Left, r.Bottom - b, r.Right, r.Bottom - a});
        break;
      }
      case 3: {
        // The strips lean by the full height, so the offset must run to w + h before the last one
        // reaches the bottom right corner.
        const int s0 = RoundInt(double(i) * (w + h) / steps), s1 = RoundInt(double(i + 1) * (w + h) / steps);
        canvas.Polygon({{r.Left + s0, r.Top}, {r.Left + s1, r.Top}, {r.Left + s1 - h, r.Bottom},
                        {r.Left + s0 - h, r.Bottom}});
        break;
      }
      case 4: {
        const int s0 = RoundInt(double(i) * (w + h) / steps), s1 = RoundInt(double(i + 1) * (w + h) / steps);
        canvas.Polygon({{r.Right - s0, r.Top}, {r.Right - s1, r.Top}, {r.Right - s1 + h, r.Bottom},
                        {r.Right - s0 + h, r.Bottom}});
        break;
      }
    }
  }
  if (kind == 3 || kind == 4) canvas.ResetClip();
}

// --- Chart helpers ----------------------------------------------------------------------------

void FillClippedRect(TCanvas& canvas, const TRect& clip, TColor fillColor, TColor secondColor, int kind,
                     const TRect& bar) {
  int l = bar.Left, r = bar.Right, t = bar.Top, b = bar.Bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // This test must come before ClipRange, which would turn a bar outside the clip into one filling
  // the whole clip.
  if (r < clip.Left || l > clip.Right || b < clip.Top || t > clip.Bottom) return;
  ClipRange(clip.Left, clip.Right, l, r);
  ClipRange(clip.Top, clip.Bottom, t, b);
  // A bar this flat has no inside to fill, so it is shown as one line in the current pen.
  if (b - t <= 1) {
    canvas.MoveTo(l, t);
    canvas.LineTo(r, t);
    return;
  }
  const TBrush brush = canvas.Brush;
  const bool hatched = brush.Style != TBrushStyle::bsSolid && brush.Style != TBrushStyle::bsClear;
  // A hatch covers only part of the pixels, so a solid layer of fillColor goes underneath and the
  // hatched brush is put back for the rectangle.
  if (hatched) {
    detail::SolidBrush(canvas, fillColor);
    canvas.FillRect({l, t, r, b});
    canvas.Brush = brush;
  }
  // Kinds 9..14 stand for gradient kinds 1..6, running from secondColor to fillColor. The brush is
  // then cleared so that the rectangle adds its border without covering the gradient.
  if (kind > 8) {
    FillGradient(canvas, secondColor, fillColor, {l, t, r, b}, kind - 8);
    canvas.Brush.Style = TBrushStyle::bsClear;
  }
  canvas.Rectangle(l, t, r, b);
  canvas.Brush.Style = brush.Style;
}

void FillClippedPolygon(TCanvas& canvas, const TRect& clip, TColor fillColor, const std::array<TPoint, 4>& corners) {
  int minX = corners[0].X, maxX = corners[0].X, minY = corners[0].Y, maxY = corners[0].Y;
  for (const TPoint& p : corners) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  // Compares the bounding box only; a polygon that passes this test but misses the clip is still
  // held back by the clip rectangle.
  if (maxX < clip.Left || minX >= clip.Right || maxY < clip.Top || minY >= clip.Bottom) return;
  const std::vector<TPoint> points(corners.begin(), corners.end());
  canvas.SetClipRect(clip);
  {
    // The block ends before the second Polygon, so the caller's pen and brush are back in time to
    // lay hatch and outline over the solid layer.
    detail::TKeepPenBrush keep(canvas);
    detail::SolidBrush(canvas, fillColor);
    canvas.Pen.Color = fillColor;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Mode = TPenMode::pmCopy;
    canvas.Polygon(points);
  }
  canvas.Polygon(points);
  canvas.ResetClip();
}

void DrawClippedLine(TBoldLU& bold, const TRect& clip, int x1, int y1, int x2, int y2) {
  // Liang-Barsky: the part of the segment with t in [t0, t1] lies inside.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  // t0 and t1 mark the part still visible, starting as the whole segment; each edge can only
  // narrow it.
  double t0 = 0, t1 = 1;
  // p < 0 means the segment enters across this edge and raises t0; p > 0 means it leaves and
  // lowers t1. For x from -50 to 150 in a clip of 0..100, the left edge gives 50 / 200 = 0.25 and
  // the right edge 150 / 200 = 0.75, so x runs from 0 to 100.
  auto edge = [&](double p, double q) {
    // A segment parallel to the edge never crosses it: it is kept or dropped whole by the side it
    // lies on.
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, x1 - static_cast<double>(clip.Left)) || !edge(dx, static_cast<double>(clip.Right) - x1) ||
      !edge(-dy, y1 - static_cast<double>(clip.Top)) || !edge(dy, static_cast<double>(clip.Bottom) - y1))
    return;
  const auto ax = static_cast<int64_t>(std::llround(x1 + t0 * dx)), ay = static_cast<int64_t>(std::llround(y1 + t0 * dy));
  const auto bx = static_cast<int64_t>(std::llround(x1 + t1 * dx)), by = static_cast<int64_t>(std::llround(y1 + t1 * dy));
  bold.PlotBoldLine(ax, ay, bx, by);
}

// --- Markers ----------------------------------------------------------------------------------

namespace detail {
namespace {

// Draws the strokes and areas of one marker, on the canvas or blended into the picture.
class TMarkerPainter {
public:
  // Smoothing needs both the flag and a bitmap. Smooth shapes are filled through the canvas but
  // edged in the bitmap, so both must stand for the same picture.
  TMarkerPainter(TCanvas& canvas, TCanvas* bitmap, bool antiAlias, TColor pen, TColor fill)
      : c_(canvas), bmp_(antiAlias ? bitmap : nullptr), pen_(pen), fill_(fill) {}

  bool Smooth() const { return bmp_ != nullptr; }

  // A stroke with both end pixels.
  void Seg(int x1, int y1, int x2, int y2) {
    if (Smooth()) {
      AALine(*bmp_, x1, y1, x2, y2, pen_);
    } else {
      c_.MoveTo(x1, y1);
      LineToInclusive(c_, x2, y2);
    }
  }
  void Lines(const std::vector<TPoint>& pts) {
    // The list is not closed and fewer than two points draw nothing; a closed figure has to repeat
    // its first point.
    for (std::size_t i = 1; i < pts.size(); ++i) Seg(pts[i - 1].X, pts[i - 1].Y, pts[i].X, pts[i].Y);
  }
  // A closed shape: filled with the brush unless `outline`, edged in the pen.
  void Shape(const std::vector<TPoint>& pts, bool outline) {
    const TBrushStyle keep = c_.Brush.Style;
    if (outline) c_.Brush.Style = TBrushStyle::bsClear;
    if (Smooth()) {
      // The smooth lines draw edges only, so the area is filled first through the canvas, with the
      // pen off to avoid a hard edge under the blended one.
      if (c_.Brush.Style != TBrushStyle::bsClear) {
        c_.Pen.Style = TPenStyle::psClear;
        c_.Polygon(pts);
        c_.Pen.Style = TPenStyle::psSolid;
      }
      std::vector<TPoint> closed = pts;
      // Needs at least one point in the list; repeating it draws the closing side.
      closed.push_back(pts.front());
      Lines(closed);
    } else {
      c_.Polygon(pts);
    }
    c_.Brush.Style = keep;
  }
  void Box(int l, int t, int r, int b, bool outline) {
    const TBrushStyle keep = c_.Brush.Style;
    if (outline) c_.Brush.Style = TBrushStyle::bsClear;
    // r and b belong to the box, hence the + 1. The edges are purely horizontal and vertical, so
    // there is no smooth variant.
    c_.Rectangle(l, t, r + 1, b + 1);
    c_.Brush.Style = keep;
  }
  void Circle(int x, int y, int radius, bool outline) {
    // A clear brush counts as an outline too, so the disc routine never receives the -1 that
    // stands for no fill.
    const bool open = outline || c_.Brush.Style == TBrushStyle::bsClear;
    if (Smooth()) {
      if (open)
        AARing(*bmp_, x, y, radius, c_.Pen.Width, pen_);
      else
        AADisc(*bmp_, x, y, radius, c_.Pen.Width, pen_, fill_);
      return;
    }
    const TBrushStyle keep = c_.Brush.Style;
    if (outline) c_.Brush.Style = TBrushStyle::bsClear;
    // The + 1 makes the ellipse 2 * radius + 1 pixels wide, with (x, y) as its middle pixel.
    c_.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
    c_.Brush.Style = keep;
  }
  void Oval(int x, int y, int halfWidth, int halfHeight) {
    c_.Ellipse(x - halfWidth, y - halfHeight, x + halfWidth + 1, y + halfHeight + 1);
  }
  // Half disc: the quarters upper left, lower left, lower right, upper right.
  void HalfDisc(int x, int y, int radius, bool ul, bool ll, bool lr, bool ur, double start) {
    // An unfilled half disc goes to Chord even when smoothing is on. The four flags and `start`
    // must describe the same half: 90 degrees onward through 180 is the left one.
    if (Smooth() && c_.Brush.Style != TBrushStyle::bsClear) {
      AAPartialDisc(*bmp_, x, y, ul, ll, lr, ur, fill_, pen_, c_.Pen.Width, radius);
      return;
    }
    c_.Chord(x - radius, y - radius, x + radius + 1, y + radius + 1, start, 180);
  }

private:
  TCanvas& c_;
  TCanvas* bmp_;
  TColor pen_;
  TColor fill_;
};

}  // namespace
}  // namespace detail

// Draws the numbered shape centred on (x, y). Size 1 is a single pixel whatever the shape; size 0
// or less and shapes outside 1..100 draw nothing and leave the canvas untouched.
void DrawMarker(int x, int y, int size, uint8_t shape, TColor fillColor, TColor penColor, TCanvas& canvas,
                TCanvas* bitmap, bool antiAlias) {
  if (size <= 0) return;
  if (size == 1) {
    canvas.SetPixel(x, y, penColor);
    return;
  }
  if (shape < 1 || shape > 100) return;
  const TColor keepBrushColor = canvas.Brush.Color;
  canvas.Pen.Color = penColor;
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Width = 1;
  // -1 means no fill: the brush is cleared and its colour left alone.
  if (fillColor == -1) {
    canvas.Brush.Style = TBrushStyle::bsClear;
  } else {
    canvas.Brush.Color = fillColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
  }
  // The half size is cut off and the shape spans 2 * L + 1 pixels, so sizes 6 and 7 both cover 7.
  const int L = size / 2;
  // The reach along x and y that gives a diagonal the length L: for L = 10, the root of 50 is
  // rounded to 7.
  const int D = detail::RoundInt(std::sqrt(L * L / 2.0));
  const int H = std::max(1, L / 2);  // half of the short side of flat shapes
  detail::TMarkerPainter m(canvas, bitmap, antiAlias, penColor, fillColor);
  const int l = x - L, r = x + L, t = y - L, b = y + L;
  auto plus = [&](int reach) {
    m.Seg(x - reach, y, x + reach, y);
    m.Seg(x, y - reach, x, y + reach);
  };
  auto cross = [&](int reach) {
    m.Seg(x - reach, y - reach, x + reach, y + reach);
    m.Seg(x - reach, y + reach, x + reach, y - reach);
  };
  switch (shape) {
    // Paired numbers draw the same picture, so a change to one case changes both markers.
    case 1: case 47: plus(L); break;
    case 2: case 48: plus(L); cross(D); break;
    case 3: case 49: cross(L); break;
    case 4: m.Circle(x, y, L, true); break;
    case 5: m.Box(l, t, r, b, true); break;
    case 6: m.Shape({{x, t}, {r, b}, {l, b}}, true); break;
    case 7: m.Shape({{x, t}, {r, y}, {x, b}, {l, y}}, true); break;
    // The plus stays 2 pixels inside the box edge, but reaches at least 1 pixel in small markers.
    case 8: m.Box(l, t, r, b, true); plus(L - 2 > 0 ? L - 2 : 1); break;
    case 9: case 19: m.Circle(x, y, L, false); break;
    case 10: case 17: m.Box(l, t, r, b, false); break;
    case 11: case 20: m.Shape({{x, t}, {r, b}, {l, b}}, false); break;
    case 12: case 21: m.Shape({{l, t}, {r, t}, {x, b}}, false); break;
    case 13: case 18: m.Shape({{x, t}, {r, y}, {x, b}, {l, y}}, false); break;
    case 14: case 28: m.Box(l, y - H, r, y + H, false); break;
    case 15: case 29: m.Box(x - H, t, x + H, b, false); break;
    case 16: m.Oval(x, y, L, H); break;
    case 22: m.Shape({{l, y}, {r, t}, {r, b}}, false); break;
    case 23: m.Shape({{r, y}, {l, t}, {l, b}}, false); break;
    case 24: m.Shape({{l, t}, {r, t}, {l, b}}, false); break;
    case 25: m.Shape({{l, b}, {l, t}, {r, b}}, false); break;
    case 26: m.Shape({{r, t}, {l, t}, {r, b}}, false); break;
    case 27: m.Shape({{r, b}, {r, t}, {l, b}}, false); break;
    case 30: m.Shape({{l, t + H}, {l + H, t}, {r, b - H}, {r - H, b}}, false); break;
    case 31: m.Shape({{l, b - H}, {l + H, b}, {r, t + H}, {r - H, t}}, false); break;
    case 32: m.Oval(x, y, L, D); break;
    case 33: m.Oval(x, y, D, L); break;
    // Start angles count anticlockwise from the right: 90 gives the left half, 270 the right, 180
    // the lower and 0 the upper.
    case 34: m.HalfDisc(x, y, L, true, true, false, false, 90); break;
    case 35: m.HalfDisc(x, y, L, false, false, true, true, 270); break;
    case 36: m.HalfDisc(x, y, L, false, true, true, false, 180); break;
    case 37: m.HalfDisc(x, y, L, true, false, false, true, 0); break;
    case 38: m.Shape({{l, t}, {r, t}, {r, y}, {x, y}, {x, b}, {l, b}}, false); break;
    case 39: m.Shape({{l, t}, {r, t}, {r, b}, {x, b}, {x, y}, {l, y}}, false); break;
    case 40: m.Shape({{x, t}, {r, t}, {r, b}, {l, b}, {l, y}, {x, y}}, false); break;
    case 41: m.Shape({{l, t}, {x, t}, {x, y}, {r, y}, {r, b}, {l, b}}, false); break;
    case 42:
      m.Shape({{x, y}, {l, t}, {l, b}}, false);
      m.Shape({{x, y}, {r, t}, {r, b}}, false);
      break;
    case 43:
      m.Shape({{x, y}, {l, t}, {r, t}}, false);
      m.Shape({{x, y}, {l, b}, {r, b}}, false);
      break;
    // The strokes come after the filled shape, which would otherwise cover them.
    case 44: m.Circle(x, y, L, false); plus(L); break;
    case 45: m.Circle(x, y, L, false); cross(D); break;
    case 46: m.Box(l, t, r, b, false); plus(L); break;
    case 50: m.Lines({{x + H, t}, {x - H, y}, {x + H, b}}); break;
    case 51: m.Lines({{x - H, t}, {x + H, y}, {x - H, b}}); break;
    case 52: m.Lines({{l, y - H}, {x, y + H}, {r, y - H}}); break;
    case 53: m.Lines({{l, y + H}, {x, y - H}, {r, y + H}}); break;
    case 54: m.Lines({{l, t}, {r, t}, {r, b}}); break;
    case 55: m.Lines({{r, t}, {r, b}, {l, b}}); break;
    case 56: m.Lines({{l, t}, {l, b}, {r, b}}); break;
    case 57: m.Lines({{l, b}, {l, t}, {r, t}}); break;
    case 58: m.Seg(l, y, r, y); m.Lines({{l + H, y - H}, {l, y}, {l + H, y + H}}); break;
    case 59: m.Seg(l, y, r, y); m.Lines({{r - H, y - H}, {r, y}, {r - H, y + H}}); break;
    case 60: m.Seg(x, t, x, b); m.Lines({{x - H, b - H}, {x, b}, {x + H, b - H}}); break;
    case 61: m.Seg(x, t, x, b); m.Lines({{x - H, t + H}, {x, t}, {x + H, t + H}}); break;
    // These triangles return to their first point because Lines does not close them, and they are
    // never filled.
    case 62: m.Lines({{r, t}, {l, t}, {l, b}, {r, t}}); break;
    case 63: m.Lines({{l, t}, {r, t}, {r, b}, {l, t}}); break;
    case 64: m.Lines({{r, t}, {r, b}, {l, b}, {r, t}}); break;
    case 65: m.Lines({{l, t}, {l, b}, {r, b}, {l, t}}); break;
    // The range test at the top lets only 66..100 arrive here.
    default: {
      // 66..91 the capitals "A".."Z", 92..100 the digits "1".."9".
      const char ch = static_cast<char>(shape <= 91 ? shape - 1 : shape - 43);
      // Shape 66 gives character code 65, "A", and shape 92 gives 49, "1".
      const std::string text(1, ch);
      const TFont keepFont = canvas.Font;
      canvas.Font.Name = "Arial";
      canvas.Font.Size = L + 4;
      canvas.Font.Color = penColor;
      canvas.Brush.Style = TBrushStyle::bsClear;
      // Measured after the font is set, because the extent centres the character on (x, y).
      const TSize ext = canvas.TextExtent(text);
      canvas.TextOut(x - ext.Width / 2, y - ext.Height / 2, text);
      canvas.Font = keepFont;
      break;
    }
  }
  // Only the brush colour returns; the pen's colour, style and width and the brush style stay as
  // the marker set them, so callers must set their own before drawing on.
  canvas.Brush.Color = keepBrushColor;
}

}  // namespace kv
