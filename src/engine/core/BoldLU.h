// Lines with a dash pattern whose phase carries over from one segment to the next, so that a
// polyline of many short segments shows an even pattern. One TBoldLU holds the drawing state
// of a chart (target canvas and picture, anti-alias switch, pattern and phase).
#pragma once

#include <array>
#include <cstdint>

#include "engine/platform/KVCanvas.h"

namespace kv {

// Ten dash patterns of six lengths in pattern units: odd positions dashes, even ones gaps,
// a length of 0 skipped. Pattern 1 is solid.
extern const std::array<std::array<uint8_t, 6>, 10> kBoldPatterns;

// The point at `distance` from `from` toward `to`, rounded to whole pixels.
TPoint PointAlongLine(TPoint from, TPoint to, double distance);

class TBoldLU {
public:
  // The pattern unit is the screen's pixels per inch divided by 26 (3 at 96).
  explicit TBoldLU(int pixelsPerInch = 96);

  void SetBoldCanvas(TCanvas* canvas) { canvas_ = canvas; }
  // The picture the anti-aliased dashes are blended into (usually the canvas's own picture).
  void SetBoldBitmap(TCanvas* bitmap) { bitmap_ = bitmap; }
  void SetAntiAlias(bool on) { antiAlias_ = on; }
  bool AntiAlias() const { return antiAlias_; }

  // Pattern 1..10; 0 and values above 10 leave the pattern as it is.
  void SetBoldWidth(int pattern);
  int BoldWidth() const { return pattern_; }
  // Back to the start of the pattern; called before each new polyline.
  void ResetBoldStyle();
  void PlotBoldLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);

  int PatternUnit() const { return unit_; }
  int PatternPosition() const { return position_; }
  double CarriedLength() const { return carried_; }

private:
  void DrawDash(TPoint a, TPoint b);
  int NextPosition(int position) const;
  double ElementLength(int position) const;

  TCanvas* canvas_ = nullptr;
  TCanvas* bitmap_ = nullptr;
  bool antiAlias_ = false;
  int pattern_ = 1;
  int position_ = 1;
  double carried_ = 0;
  int unit_ = 3;
};

}  // namespace kv
