// A canvas for tests: records every drawing call with the pen, brush and font it used, and
// keeps a picture in memory in which pixels, lines, rectangles and polygons are really set,
// so that tests can look at single pixels. Text is measured by a simple rule a test can
// change: every character Size/2 + 2 pixels wide, the text Size + 5 pixels high.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KVCanvas.h"

namespace kv::test {

struct TCanvasCall {
  std::string Op;  // "LineTo", "Polyline", "Polygon", "Rectangle", "FillRect", "RoundRect",
                   // "Ellipse", "Chord", "Pie", "TextOut", "TextOutVertical", "SetPixel", "Draw", "SetClipRect", "ResetClip"
  std::vector<int> Args;
  std::vector<TPoint> Points;
  std::string Text;
  TPen Pen;
  TBrush Brush;
  TFont Font;
};

class RecordingCanvas : public TCanvas {
public:
  RecordingCanvas(int width = 200, int height = 200, TColor background = clWhite,
                  const TSystemColors& systemColors = DefaultSystemColors());

  std::vector<TCanvasCall> Calls;
  std::function<TSize(const TFont&, const std::string&)> Measure;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void Polyline(const std::vector<TPoint>& points) override;
  void Polygon(const std::vector<TPoint>& points) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void FillRect(const TRect& r) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Chord(int left, int top, int right, int bottom, double startAngle, double spanAngle) override;
  void Pie(int left, int top, int right, int bottom, double startAngle, double spanAngle) override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextOutVertical(int x, int y, const std::string& text) override;
  TSize TextExtent(const std::string& text) override;
  bool CanReadPixels() const override { return true; }
  TColor Pixel(int x, int y) const override;
  void SetPixel(int x, int y, TColor c) override;
  void Draw(int x, int y, const TPixelImage& image) override;
  void SetClipRect(const TRect& r) override;
  void ResetClip() override;

  // The calls of one kind, in order.
  std::vector<TCanvasCall> CallsOf(const std::string& op) const;
  // How many pixels of the picture have this colour.
  int CountPixels(TColor c) const;
  void ClearCalls() { Calls.clear(); }

protected:
  void DrawLine(int x1, int y1, int x2, int y2) override;

private:
  TCanvasCall& Record(const std::string& op, std::vector<int> args);
  void Put(int x, int y, TColor c, bool xorMode = false);
  void FillArea(int left, int top, int right, int bottom, TColor c);

  int width_;
  int height_;
  std::vector<TColor> pixels_;
  bool clipped_ = false;
  TRect clip_;
};

}  // namespace kv::test
