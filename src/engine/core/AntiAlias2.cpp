#include "engine/core/AntiAlias2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv {

namespace detail {
namespace {

bool Inside(const TCanvas& c, int x, int y) { return x >= 0 && y >= 0 && x < c.Width() && y < c.Height(); }

// Weight w of 256 of the colour over the old pixel.
TColor Blend256(TColor old, TColor color, int w) {
  auto mix = [w](int o, int c) { return (w * c + (256 - w) * o) >> 8; };
  return mix(GetRValue(old), GetRValue(color)) | (mix(GetGValue(old), GetGValue(color)) << 8) |
         (mix(GetBValue(old), GetBValue(color)) << 16);
}

// Coverage a of 255, as the ring and disc routines blend: (a*colour + (255-a)*old) / 256.
TColor Blend255(TColor old, TColor color, int a) {
  auto mix = [a](int o, int c) { return (a * c + (255 - a) * o) / 256; };
  return mix(GetRValue(old), GetRValue(color)) | (mix(GetGValue(old), GetGValue(color)) << 8) |
         (mix(GetBValue(old), GetBValue(color)) << 16);
}

void PlotWeighted(TCanvas& c, int x, int y, TColor color, int w) {
  if (w <= 0 || !Inside(c, x, y)) return;
  c.SetPixel(x, y, Blend256(c.Pixel(x, y), color, w));
}

int FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int>(q);
}

// Where a pixel at squared distance d from the centre lies against a ring between rIn and rOut:
// outside it, in the hole, on its anti-aliased edges or fully on the pen. A ring thicker than
// twice its radius has no hole.
enum class TDiscPart { Outside, Hole, InnerEdge, Pen, OuterEdge };

TDiscPart ClassifyDisc(double d, double rIn, double rOut) {
  const double dist = std::sqrt(d);
  if (dist >= rOut + 0.5) return TDiscPart::Outside;
  if (rIn - 0.5 > 0 && dist < rIn - 0.5) return TDiscPart::Hole;
  if (dist >= rOut - 0.5) return TDiscPart::OuterEdge;
  if (rIn + 0.5 > 0 && dist < rIn + 0.5) return TDiscPart::InnerEdge;
  return TDiscPart::Pen;
}

// Coverage of such a pixel by the ring, 0..255.
int RingCoverage(double d, double rIn, double rOut) {
  const double dist = std::sqrt(d);
  double a = 0;
  switch (ClassifyDisc(d, rIn, rOut)) {
    case TDiscPart::Outside:
    case TDiscPart::Hole: a = 0; break;
    case TDiscPart::OuterEdge: a = (rOut - dist) * 255 + 127.5; break;
    case TDiscPart::InnerEdge: a = (dist - rIn) * 255 + 127.5; break;
    case TDiscPart::Pen: a = 255; break;
  }
  int ai = static_cast<int>(std::nearbyint(a));
  if (ai > 254) ai = 255;
  return std::clamp(ai, 0, 255);
}

// Calls visit(x, y, squared distance) for every pixel of the picture within rOut + 1 of the
// centre in x and y.
template <typename Visit>
void ScanAround(TCanvas& bmp, int cx, int cy, double rOut, Visit visit) {
  const int reach = static_cast<int>(std::ceil(rOut)) + 1;
  const int x0 = std::max(0, cx - reach), x1 = std::min(bmp.Width() - 1, cx + reach);
  const int y0 = std::max(0, cy - reach), y1 = std::min(bmp.Height() - 1, cy + reach);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      visit(x, y, static_cast<double>(x - cx) * (x - cx) + static_cast<double>(y - cy) * (y - cy));
}

// The disc of AADisc, limited to the pixels `wanted` accepts (dx, dy relative to the centre).
template <typename Wanted>
void DrawDisc(TCanvas& bmp, int cx, int cy, int radius, int penWidth, TColor penColor, TColor fillColor,
              Wanted wanted) {
  if (cx < 1 || cy < 1 || cx > bmp.Width() || cy > bmp.Height()) return;
  const TColor pen = bmp.ColorToRGB(penColor);
  const TColor fill = bmp.ColorToRGB(fillColor);
  const double rOut = radius + penWidth / 2.0;
  const double rIn = radius - penWidth / 2.0;
  const TColor fillShown = Blend255(0, fill, 255);  // 255 x fill / 256
  ScanAround(bmp, cx, cy, rOut, [&](int x, int y, double d) {
    if (!wanted(x - cx, y - cy)) return;
    switch (ClassifyDisc(d, rIn, rOut)) {
      case TDiscPart::Outside:
        break;
      case TDiscPart::Hole:
        bmp.SetPixel(x, y, fillShown);
        break;
      case TDiscPart::InnerEdge:
        bmp.SetPixel(x, y, Blend255(fill, pen, RingCoverage(d, rIn, rOut)));
        break;
      case TDiscPart::Pen:
      case TDiscPart::OuterEdge:
        bmp.SetPixel(x, y, Blend255(bmp.Pixel(x, y), pen, RingCoverage(d, rIn, rOut)));
        break;
    }
  });
}

}  // namespace
}  // namespace detail

void AALine(TCanvas& bitmap, int x1, int y1, int x2, int y2, TColor color) {
  using namespace detail;
  const TColor c = bitmap.ColorToRGB(color);
  const int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 || dy == 0) {
    const TColor keep = bitmap.Pen.Color;
    bitmap.Pen.Color = c;
    bitmap.MoveTo(x1, y1);
    bitmap.LineTo(x2, y2);
    if (Inside(bitmap, x2, y2)) bitmap.SetPixel(x2, y2, c);
    bitmap.Pen.Color = keep;
    return;
  }
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const int adx = std::abs(dx), ady = std::abs(dy);
  if (adx == ady) {
    for (int i = 0; i <= adx; ++i) {
      const int x = x1 + i * sx, y = y1 + i * sy;
      PlotWeighted(bitmap, x, y, c, 206);
      if (i < adx) {  // the side pixels stay within the line's ends
        PlotWeighted(bitmap, x + sx, y, c, 46);
        PlotWeighted(bitmap, x, y + sy, c, 46);
      }
    }
    return;
  }
  // One step a pixel along the longer axis; across it the line moves in 256ths, and the two
  // pixels it passes between share the weight.
  const bool alongX = adx > ady;
  const int steps = alongX ? adx : ady;
  const int acrossStart = alongX ? y1 : x1, acrossDelta = alongX ? dy : dx;
  const int alongStart = alongX ? x1 : y1, alongStep = alongX ? sx : sy;
  for (int i = 0; i <= steps; ++i) {
    const long long pos =
        static_cast<long long>(acrossStart) * 256 + static_cast<long long>(i) * acrossDelta * 256 / steps;
    const int across = FloorDiv(pos, 256);
    const int f = static_cast<int>(pos - static_cast<long long>(across) * 256);
    const int along = alongStart + i * alongStep;
    const int x = alongX ? along : across, y = alongX ? across : along;
    PlotWeighted(bitmap, x, y, c, 256 - f);
    PlotWeighted(bitmap, alongX ? x : x + 1, alongX ? y + 1 : y, c, f);
  }
}

void AAThickLine(TCanvas& bitmap, int x1, int y1, int x2, int y2, TColor color, int width) {
  if (width <= 1 || x1 == x2 || y1 == y2) {
    AALine(bitmap, x1, y1, x2, y2, color);
    return;
  }
  const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int i = 0; i < width; ++i) {
    const int off = -width / 2 + i;
    if (flat)
      AALine(bitmap, x1, y1 + off, x2, y2 + off, color);
    else
      AALine(bitmap, x1 + off, y1, x2 + off, y2, color);
  }
}

void AARing(TCanvas& bitmap, int cx, int cy, int radius, int penWidth, TColor color) {
  using namespace detail;
  const TColor c = bitmap.ColorToRGB(color);
  const double rOut = radius + penWidth / 2.0;
  const double rIn = radius - penWidth / 2.0;
  ScanAround(bitmap, cx, cy, rOut, [&](int x, int y, double d) {
    const int a = RingCoverage(d, rIn, rOut);
    if (a > 0) bitmap.SetPixel(x, y, Blend255(bitmap.Pixel(x, y), c, a));
  });
}

void AADisc(TCanvas& bitmap, int cx, int cy, int radius, int penWidth, TColor penColor, TColor fillColor) {
  detail::DrawDisc(bitmap, cx, cy, radius, penWidth, penColor, fillColor, [](int, int) { return true; });
}

void AAPartialDisc(TCanvas& bitmap, int cx, int cy, bool upperLeft, bool lowerLeft, bool lowerRight,
                   bool upperRight, TColor fillColor, TColor penColor, int penWidth, int radius) {
  if (cx < 1 || cy < 1 || cx > bitmap.Width() || cy > bitmap.Height()) return;
  // A pixel on a dividing axis belongs to both quarters beside it.
  auto wanted = [&](int dx, int dy) {
    return (upperLeft && dx <= 0 && dy <= 0) || (lowerLeft && dx <= 0 && dy >= 0) ||
           (lowerRight && dx >= 0 && dy >= 0) || (upperRight && dx >= 0 && dy <= 0);
  };
  detail::DrawDisc(bitmap, cx, cy, radius, penWidth, penColor, fillColor, wanted);
  // Straight edges where a drawn quarter meets an undrawn one.
  if (upperLeft != upperRight) AALine(bitmap, cx, cy, cx, cy - radius, penColor);
  if (lowerLeft != lowerRight) AALine(bitmap, cx, cy, cx, cy + radius, penColor);
  if (upperLeft != lowerLeft) AALine(bitmap, cx, cy, cx - radius, cy, penColor);
  if (upperRight != lowerRight) AALine(bitmap, cx, cy, cx + radius, cy, penColor);
}

}  // namespace kv
