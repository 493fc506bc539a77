/*
 * Logs drawing calls in Calls and paints part of them into a picture in memory. A drawing method
 * first goes through Record, which copies the pen, brush and font of that moment; pixels are then
 * set through Put, where the picture's bounds, the clip rectangle and xor mode are applied. Text,
 * ellipses, rounded rectangles, chords and pies leave an entry but no pixels. Polyline and Polygon
 * draw their edges as lines and then drop the entries of those lines, so a shape stays one call.
 */
#include "RecordingCanvas.h"

#include <algorithm>
#include <cstdlib>

namespace kv::test {

namespace {
// Counts the UTF-8 bytes that do not continue a character (10xxxxxx): "€5" is four bytes and gives
// 2.
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

RecordingCanvas::RecordingCanvas(int width, int height, TColor background, const TSystemColors& systemColors)
    : TCanvas(systemColors),
      width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, systemColors.ColorToRGB(background)) {
  // The halving is in whole numbers: at Size 9 three characters are 3 * (4 + 2) = 18 wide and 14
  // high.
  Measure = [](const TFont& f, const std::string& text) {
    return TSize{CodePoints(text) * (f.Size / 2 + 2), f.Size + 5};
  };
}

// The reference points into Calls and holds only until the next call is recorded, so callers fill
// in Points or Text at once.
TCanvasCall& RecordingCanvas::Record(const std::string& op, std::vector<int> args) {
  Calls.push_back({op, std::move(args), {}, {}, Pen, Brush, Font});
  return Calls.back();
}

void RecordingCanvas::Put(int x, int y, TColor c, bool xorMode) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The clip's right and bottom edges lie outside it, as with the rectangles.
  if (clipped_ && (x < clip_.Left || x >= clip_.Right || y < clip_.Top || y >= clip_.Bottom)) return;
  TColor& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // Pixels are stored as RGB, never as system colour names. In xor mode drawing the same thing
  // twice brings the old pixel back.
  p = xorMode ? (p ^ ColorToRGB(c)) : ColorToRGB(c);
}

void RecordingCanvas::FillArea(int left, int top, int right, int bottom, TColor c) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Put(x, y, c);
}

void RecordingCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  Record("LineTo", {x1, y1, x2, y2});
  if (Pen.Style == TPenStyle::psClear) return;
  const bool xorMode = Pen.Mode == TPenMode::pmXor;
  // Bresenham, without the end pixel.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  int x = x1, y = y1;
  // From (0,0) to (3,1) this sets (0,0), (1,0) and (2,1). A line that ends where it starts sets
  // nothing.
  while (!(x == x2 && y == y2)) {
    Put(x, y, Pen.Color, xorMode);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void RecordingCanvas::Polyline(const std::vector<TPoint>& points) {
  Record("Polyline", {}).Points = points;
  const TPoint keep = PenPos();
  // Counted after the Polyline entry, so cutting back to this size keeps that entry and removes
  // just the LineTo entries of its segments.
  const std::size_t calls = Calls.size();
  for (std::size_t i = 1; i < points.size(); ++i) {
    MoveTo(points[i - 1].X, points[i - 1].Y);
    LineTo(points[i].X, points[i].Y);
  }
  Calls.resize(calls);
  // The segments moved the pen; the caller finds it where it was.
  MoveTo(keep.X, keep.Y);
}

void RecordingCanvas::Polygon(const std::vector<TPoint>& points) {
  Record("Polygon", {}).Points = points;
  if (points.empty()) return;
  if (Brush.Style == TBrushStyle::bsSolid) {
    int minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
    for (const TPoint& p : points) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
    // Pixel centres inside by the even-odd rule.
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const TPoint& a = points[i];
          const TPoint& b = points[j];
          // An edge counts when one end lies below row y and the other does not, so level edges
          // drop out before the division and a shared corner is not counted twice. The square
          // (0,0) to (4,4) fills 0..3 both ways; column and row 4 come from the outline.
          if ((a.Y > y) != (b.Y > y) &&
              x < (static_cast<double>(b.X) - a.X) * (y - a.Y) / (static_cast<double>(b.Y) - a.Y) + a.X)
            in = !in;
        }
        if (in) Put(x, y, Brush.Color);
      }
  }
  // The first point is added again to draw the closing edge. Each edge leaves out its end pixel,
  // which the next one sets as its start, so in xor mode no corner is undone by its neighbour.
  std::vector<TPoint> closed = points;
  closed.push_back(points.front());
  const std::size_t calls = Calls.size();
  const TPoint keep = PenPos();
  for (std::size_t i = 1; i < closed.size(); ++i) {
    MoveTo(closed[i - 1].X, closed[i - 1].Y);
    LineTo(closed[i].X, closed[i].Y);
  }
  Calls.resize(calls);
  MoveTo(keep.X, keep.Y);
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record("Rectangle", {left, top, right, bottom});
  if (Brush.Style == TBrushStyle::bsSolid) FillArea(left, top, right, bottom, Brush.Color);
  if (Pen.Style == TPenStyle::psClear || right - left < 1 || bottom - top < 1) return;
  const bool xorMode = Pen.Mode == TPenMode::pmXor;
  for (int x = left; x < right; ++x) {
    Put(x, top, Pen.Color, xorMode);
    // In a rectangle one pixel high the top and bottom are the same row; a second xor would wipe
    // out the first.
    if (bottom - 1 != top) Put(x, bottom - 1, Pen.Color, xorMode);
  }
  // The corners were set with the rows above, so the sides skip them.
  for (int y = top + 1; y < bottom - 1; ++y) {
    Put(left, y, Pen.Color, xorMode);
    if (right - 1 != left) Put(right - 1, y, Pen.Color, xorMode);
  }
}

void RecordingCanvas::FillRect(const TRect& r) {
  Record("FillRect", {r.Left, r.Top, r.Right, r.Bottom});
  // Unlike Rectangle, this fills for any brush but a clear one, a patterned brush giving its plain
  // colour.
  if (Brush.Style != TBrushStyle::bsClear) FillArea(r.Left, r.Top, r.Right, r.Bottom, Brush.Color);
}

void RecordingCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  Record("RoundRect", {left, top, right, bottom, cornerWidth, cornerHeight});
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  Record("Ellipse", {left, top, right, bottom});
}

void RecordingCanvas::Chord(int left, int top, int right, int bottom, double startAngle, double spanAngle) {
  // Angles are cut to whole numbers in the record: 22.5 becomes 22.
  Record("Chord", {left, top, right, bottom, static_cast<int>(startAngle), static_cast<int>(spanAngle)});
}

void RecordingCanvas::Pie(int left, int top, int right, int bottom, double startAngle, double spanAngle) {
  Record("Pie", {left, top, right, bottom, static_cast<int>(startAngle), static_cast<int>(spanAngle)});
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) { Record("TextOut", {x, y}).Text = text; }

void RecordingCanvas::TextOutVertical(int x, int y, const std::string& text) {
  Record("TextOutVertical", {x, y}).Text = text;
}

TSize RecordingCanvas::TextExtent(const std::string& text) { return Measure(Font, text); }

TColor RecordingCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RecordingCanvas::SetPixel(int x, int y, TColor c) {
  // The colour goes into the entry's own copy of the pen; the canvas's Pen stays as it is.
  Record("SetPixel", {x, y}).Pen.Color = c;
  Put(x, y, c);
}

void RecordingCanvas::Draw(int x, int y, const TPixelImage& image) {
  Record("Draw", {x, y, image.Width, image.Height});
  const TColor transparent = image.TransparentColor();
  for (int iy = 0; iy < image.Height; ++iy)
    for (int ix = 0; ix < image.Width; ++ix) {
      const TColor c = image.Pixel(ix, iy);
      // A skipped pixel keeps what was drawn beneath it.
      if (image.Transparent && c == transparent) continue;
      Put(x + ix, y + iy, c);
    }
}

void RecordingCanvas::SetClipRect(const TRect& r) {
  Record("SetClipRect", {r.Left, r.Top, r.Right, r.Bottom});
  clipped_ = true;
  // Replaces the earlier clip rectangle; the two are not intersected.
  clip_ = r;
}

void RecordingCanvas::ResetClip() {
  Record("ResetClip", {});
  clipped_ = false;
}

std::vector<TCanvasCall> RecordingCanvas::CallsOf(const std::string& op) const {
  std::vector<TCanvasCall> out;
  for (const TCanvasCall& c : Calls)
    if (c.Op == op) out.push_back(c);
  return out;
}

int RecordingCanvas::CountPixels(TColor c) const {
  // Converted as the stored pixels were, so a system colour can be counted too.
  const TColor rgb = ColorToRGB(c);
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), rgb));
}

}  // namespace kv::test
