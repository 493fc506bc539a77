/*
 * Draws dashed lines by walking along each segment one pattern element at a time. PlotBoldLine
 * finds where each element ends, lets DrawDash draw the odd ones and leaves the even ones as gaps.
 * The current element and its undrawn remainder stay in the object between calls, so segments must
 * be plotted in polyline order, with ResetBoldStyle before a new one.
 */
#include "engine/core/BoldLU.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/AntiAlias2.h"
#include "engine/platform/ODialog.h"

namespace kv {

const std::array<std::array<uint8_t, 6>, 10> kBoldPatterns = {{
    {255, 0, 0, 0, 0, 0},
    {3, 1, 3, 1, 3, 1},
    {3, 3, 3, 3, 3, 3},
    {1, 3, 1, 3, 1, 3},
    {5, 2, 5, 2, 5, 2},
    {3, 2, 1, 2, 0, 0},
    {3, 2, 1, 1, 1, 2},
    {5, 1, 1, 1, 0, 0},
    {3, 1, 2, 1, 1, 1},
    {8, 2, 8, 2, 8, 2},
}};

namespace detail {
namespace {
int ToPixel(double v) {
  // Clamped first, because converting a double outside the range of int is undefined.
  const double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(std::clamp(v, lo, hi)));
}
}  // namespace
}  // namespace detail

// The distance is not limited to the segment; PlotBoldLine stops before its end. Coinciding points
// move toward larger Y.
TPoint PointAlongLine(TPoint from, TPoint to, double distance) {
  using detail::ToPixel;
  if (from.X == to.X) return {from.X, ToPixel(from.Y + (to.Y >= from.Y ? distance : -distance))};
  if (from.Y == to.Y) return {ToPixel(from.X + (to.X >= from.X ? distance : -distance)), from.Y};
  const double angle = std::atan2(static_cast<double>(to.Y) - from.Y, static_cast<double>(to.X) - from.X);
  return {ToPixel(from.X + distance * std::cos(angle)), ToPixel(from.Y + distance * std::sin(angle))};
}

TBoldLU::TBoldLU(int pixelsPerInch) : unit_(pixelsPerInch / 26) {}

void TBoldLU::SetBoldWidth(int pattern) {
  if (pattern >= 1 && pattern <= 10) pattern_ = pattern;
}

void TBoldLU::ResetBoldStyle() {
  position_ = 1;
  carried_ = 0;
}

// Wraps from 6 to 1 and skips zero lengths. In pattern 1 the search comes back to position 1, so
// the line stays solid.
int TBoldLU::NextPosition(int position) const {
  const auto& row = kBoldPatterns[pattern_ - 1];
  for (int step = 1; step <= 6; ++step) {
    const int p = (position - 1 + step) % 6 + 1;
    if (row[p - 1] != 0) return p;
  }
  return position;
}

double TBoldLU::ElementLength(int position) const {
  return static_cast<double>(kBoldPatterns[pattern_ - 1][position - 1]) * unit_;
}

void TBoldLU::DrawDash(TPoint a, TPoint b) {
  if (antiAlias_ && bitmap_) {
    const int width = bitmap_->Pen.Width;
    if (width <= 1)
      AALine(*bitmap_, a.X, a.Y, b.X, b.Y, bitmap_->Pen.Color);
    else
      AAThickLine(*bitmap_, a.X, a.Y, b.X, b.Y, bitmap_->Pen.Color, width);
  } else if (canvas_) {
    // The pattern comes from the separate dashes; a styled pen would break them up again.
    canvas_->Pen.Style = TPenStyle::psSolid;
    canvas_->MoveTo(a.X, a.Y);
    canvas_->LineTo(b.X, b.Y);
  }
}

void TBoldLU::PlotBoldLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int keepPosition = position_;
  const double keepCarried = carried_;
  try {
    using detail::ToPixel;
    const TPoint start{ToPixel(static_cast<double>(x1)), ToPixel(static_cast<double>(y1))};
    const TPoint end{ToPixel(static_cast<double>(x2)), ToPixel(static_cast<double>(y2))};
    const double length = std::hypot(static_cast<double>(end.X) - start.X, static_cast<double>(end.Y) - start.Y);
    // A pattern change in mid-polyline can leave the position on an element of length 0.
    if (ElementLength(position_) <= 0) position_ = NextPosition(position_);
    // With pattern 2 and unit 3, a 10-pixel segment draws a dash to 9 and starts a gap that ends
    // at 12. The 2 pixels left over are carried, and the next segment opens with them.
    double reached = carried_ > 0 ? carried_ : ElementLength(position_);
    TPoint current = start;
    while (reached < length) {
      // Measured from the segment's start, not from the last point, so rounding does not add up.
      const TPoint p = PointAlongLine(start, end, reached);
      if (position_ % 2 == 1) DrawDash(current, p);
      current = p;
      position_ = NextPosition(position_);
      reached += ElementLength(position_);
    }
    if (position_ % 2 == 1) DrawDash(current, end);
    carried_ = reached - length;
    // An element that ends exactly at the end of the segment is done: the next segment starts
    // with the element after it, not with this one again.
    if (carried_ <= 0) {
      carried_ = 0;
      position_ = NextPosition(position_);
    }
  } catch (const std::exception&) {
    // Restores the phase from before this segment; dashes already drawn remain.
    position_ = keepPosition;
    carried_ = keepCarried;
    ShowMessageBox("Error while plotting bold line!", "Error", TMsgDlgType::mtError, mbOK);
  }
}

}  // namespace kv
