// The engine's canvas over a QPainter: a widget being painted, a picture (QImage, whose pixels
// can be read back), a printer page or an SVG generator. Also the one table that turns system
// colours into the colours of a QPalette, and the font names the program stores mapped to the
// metric-compatible fonts of this system.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <memory>

#include "engine/platform/KVCanvas.h"

namespace kv {

// System colour index -> palette role, the one table every control and drawing uses.
TSystemColors SystemColorsFromPalette(const QPalette& palette);

// A colour value as Qt draws it (system colours looked up in `sys`).
QColor ToQColor(TColor c, const TSystemColors& sys);
TColor FromQColor(const QColor& c);

// "Arial", "Times New Roman", "Courier New" become the Liberation fonts, "Tahoma" DejaVu Sans;
// other names stay as they are.
QString QtFontFamily(const std::string& name);
QFont ToQFont(const TFont& font);

TPixelImage ToPixelImage(const QImage& image);
QImage ToQImage(const TPixelImage& image);

class TQtCanvas : public TCanvas {
public:
  // Draws through a painter that is already active on its device.
  TQtCanvas(QPainter& painter, const TSystemColors& systemColors);
  // Draws into the picture, which keeps its pixels readable.
  TQtCanvas(QImage& image, const TSystemColors& systemColors);
  ~TQtCanvas() override;

  int Width() const override;
  int Height() const override;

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
  bool CanReadPixels() const override { return image_ != nullptr; }
  TColor Pixel(int x, int y) const override;
  void SetPixel(int x, int y, TColor c) override;
  void Draw(int x, int y, const TPixelImage& image) override;
  void SetClipRect(const TRect& r) override;
  void ResetClip() override;

  QPainter& Painter() { return *p_; }

protected:
  void DrawLine(int x1, int y1, int x2, int y2) override;

private:
  void UsePen();
  void UseBrush();
  void UsePenOnly();
  void UseMode();
  std::unique_ptr<QPainter> own_;
  QPainter* p_;
  QImage* image_ = nullptr;
};

}  // namespace kv
