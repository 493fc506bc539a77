/*
 * Draws the separator as three one-pixel columns into an image, which paintEvent copies onto the
 * widget. Nothing is cached: each paint resolves the two colours against the current palette.
 */
#include "ui/components/ribbon/TRibSpacer.h"

#include <QPainter>

#include "engine/core/KZUtilsDraw.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

TRibSpacer::TRibSpacer(QWidget* parent) : QWidget(parent) { setGeometry(0, 3, 3, 70); }

void TRibSpacer::SetBackgroundColors(TColor top, TColor bottom) {
  top_ = top;
  bottom_ = bottom;
  update();
}

QImage TRibSpacer::Render() const {
  QImage img(width(), height(), QImage::Format_RGB32);
  img.fill(Qt::transparent);
  const TSystemColors sys = SystemColorsFromPalette(palette());
  TQtCanvas canvas(img, sys);
  // The colours can be system colours such as clBtnFace, so they are resolved before their
  // brightness is shifted.
  const TColor top = sys.ColorToRGB(top_);
  const TColor bottom = sys.ColorToRGB(bottom_);
  const int h = height();
  // Two light edges, and a darker line between them that fades back over the lower third.
  DrawGradientColumn(canvas, ShiftBrightness(top, 30), ShiftBrightness(bottom, 20), 0, h, 0);
  DrawGradientColumn(canvas, ShiftBrightness(top, 30), ShiftBrightness(bottom, 20), 0, h, 2);
  // At height 70 the runs meet at y 46 (140 / 3, rounded down), both in the same darkened bottom
  // colour, so no step shows.
  const int twoThirds = h * 2 / 3;
  DrawGradientColumn(canvas, ShiftBrightness(top, -8), ShiftBrightness(bottom, -50), 0, twoThirds, 1);
  DrawGradientColumn(canvas, ShiftBrightness(bottom, -50), ShiftBrightness(top, -8), twoThirds, h, 1);
  return img;
}

void TRibSpacer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Render());
}

}  // namespace kv
