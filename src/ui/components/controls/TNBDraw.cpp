/*
 * Holds the button's look, picture and markers, and turns Qt's paint and mouse events into virtual
 * methods and hooks. A changed look runs Measure and SizeToContents, which descendants fill in,
 * and asks for a repaint. The face is drawn late: SetFaceSize and FaceChanged only mark it, and
 * paintEvent or FaceImage has DrawFace bring it up to date. PNG sources are kept with their alpha,
 * so a new button colour can be put behind them again.
 */
#include "ui/components/controls/TNBDraw.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

TNBDraw::TNBDraw(QWidget* owner) : QWidget(owner), markers_(BuiltInNBMarkers()) {
  resize(100, 25);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TNBDraw::~TNBDraw() = default;

TSystemColors TNBDraw::SysColors() const { return SystemColorsFromPalette(palette()); }

void TNBDraw::LookChanged() {
  Measure();
  SizeToContents();
  update();
}

// Does not go through ChangeLook, because the composed PNG and the markers have the old colour
// mixed in. Both are rebuilt before LookChanged, whose Measure may read the picture.
void TNBDraw::SetColor(TColor value) {
  if (look_.Color == value) return;
  look_.Color = value;
  RecomposePng();
  RecutMarkers();
  LookChanged();
}

template <class T>
void TNBDraw::ChangeLook(T TNBDrawLook::*field, T value) {
  if (look_.*field == value) return;
  look_.*field = value;
  LookChanged();
}

void TNBDraw::SetEdgeColor(TColor value) { ChangeLook(&TNBDrawLook::EdgeColor, value); }
void TNBDraw::SetShadowColor(TColor value) { ChangeLook(&TNBDrawLook::ShadowColor, value); }
void TNBDraw::SetBackgroundColor(TColor value) { ChangeLook(&TNBDrawLook::BackgroundColor, value); }
void TNBDraw::SetShadowLength(int value) { ChangeLook(&TNBDrawLook::ShadowLength, value); }
void TNBDraw::SetButtonStyle(uint8_t value) { ChangeLook(&TNBDrawLook::ButtonStyle, value); }
void TNBDraw::SetSubButtonStyle(uint8_t value) { ChangeLook(&TNBDrawLook::SubButtonStyle, value); }
void TNBDraw::SetDown(bool value) { ChangeLook(&TNBDrawLook::Down, value); }

void TNBDraw::SetStayUpOnClick(bool value) {
  stayUpOnClick_ = value;
  if (value) SetDown(false);
}

void TNBDraw::SetHint(const std::string& hint) {
  hint_ = hint;
  setToolTip(showHint_ ? DisplayText(hint_) : QString());
}

void TNBDraw::SetShowHint(bool show) {
  showHint_ = show;
  SetHint(hint_);
}

void TNBDraw::Recalculate() {
  Measure();
  SizeToContents();
}

QPoint TNBDraw::FacePosition() const {
  const TPoint p = NBDrawFacePosition(look_, faceLeft_, faceTop_);
  return {p.X, p.Y};
}

// Forgets the PNG source as well; otherwise the next colour change would compose the old PNG over
// the new picture. Nothing is measured or repainted here, that is left to the caller.
void TNBDraw::SetPicture(const TPixelImage& picture) {
  picture_ = picture;
  pngPicture_ = QImage();
  pictureFromPng_ = false;
}

void TNBDraw::ClearPicture() {
  SetPicture(TPixelImage());
  pictureFile_.clear();
}

void TNBDraw::RecomposePng() {
  if (!pictureFromPng_ || pngPicture_.isNull()) return;
  QImage base(pngPicture_.size(), QImage::Format_RGB32);
  base.fill(ToQColor(look_.Color, SysColors()));
  QPainter p(&base);
  p.drawImage(0, 0, pngPicture_);
  p.end();
  // The conversion yields a new image, so the transparency setting is carried across it.
  const bool transparent = picture_.Transparent;
  picture_ = ToPixelImage(base);
  picture_.Transparent = transparent;
}

// The suffix, in upper or lower case, picks the format asked for: PNG for a PNG name, BMP for the
// rest. When loading fails the previous picture stays, while the remembered file name is already
// empty.
bool TNBDraw::LoadBitmap(const std::string& fileName) {
  pictureFile_.clear();
  pictureFromPng_ = false;
  const QString name = QStr(fileName);
  const bool png = QFileInfo(name).suffix().toUpper() == "PNG";
  QImage img;
  if (!img.load(name, png ? "PNG" : "BMP")) return false;
  const bool transparent = picture_.Transparent;
  if (png) {
    // Grey and RGB pictures get an alpha channel, so every PNG is drawn over the button colour.
    pngPicture_ = img.convertToFormat(QImage::Format_ARGB32);
    pictureFromPng_ = true;
    RecomposePng();
  } else {
    pngPicture_ = QImage();
    picture_ = ToPixelImage(img);
  }
  picture_.Transparent = transparent;
  Measure();
  SizeToContents();
  update();
  pictureFile_ = fileName;
  return true;
}

void TNBDraw::SetPNGMarkers(const QImage& strip) {
  pngMarkers_ = strip.isNull() ? QImage() : strip.convertToFormat(QImage::Format_ARGB32);
  RecutMarkers();
  update();
}

void TNBDraw::RecutMarkers() {
  if (pngMarkers_.isNull()) {
    markers_ = BuiltInNBMarkers();
    return;
  }
  QImage base(pngMarkers_.size(), QImage::Format_RGB32);
  base.fill(ToQColor(look_.Color, SysColors()));
  QPainter p(&base);
  p.drawImage(0, 0, pngMarkers_);
  p.end();
  markers_ = CutNBMarkers(ToPixelImage(base));
}

// A width or height of zero or less gives an empty size; the face image is then dropped and
// paintEvent draws the frame alone.
void TNBDraw::SetFaceSize(int width, int height) {
  faceSize_ = width > 0 && height > 0 ? QSize(width, height) : QSize();
  faceStale_ = true;
}

void TNBDraw::BringFaceUpToDate() {
  if (!faceStale_) return;
  // Cleared before DrawFace runs, so a drawing routine that calls this method itself returns at
  // once. The image is reallocated only when its size differs, which means DrawFace must cover the
  // old pixels.
  faceStale_ = false;
  if (faceSize_.isEmpty())
    face_ = QImage();
  else if (face_.size() != faceSize_)
    face_ = QImage(faceSize_, QImage::Format_RGB32);
  DrawFace();
}

void TNBDraw::paintEvent(QPaintEvent*) {
  BringFaceUpToDate();
  QPainter p(this);
  const TSystemColors sys = SysColors();
  TQtCanvas c(p, sys);
  PaintNBDrawFrame(c, look_, width(), height());
  if (NBDrawHasFrame(look_) && !face_.isNull()) p.drawImage(FacePosition(), face_);
}

void TNBDraw::mousePressEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  MouseDown(e->button(), e->modifiers(), pt.x(), pt.y());
}

// Qt delivers the second press of a double click here instead of in mousePressEvent, so the press
// is passed on too. OnClick therefore runs at both releases, before and after OnDblClick.
void TNBDraw::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  MouseDown(e->button(), e->modifiers(), pt.x(), pt.y());
  if (OnDblClick) OnDblClick();
}

void TNBDraw::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  // Runs before MouseUp, so the click handler still sees the pressed state. Releasing outside the
  // button gives no click.
  if (e->button() == Qt::LeftButton && rect().contains(pt) && OnClick) OnClick();
  MouseUp(e->button(), e->modifiers(), pt.x(), pt.y());
}

void TNBDraw::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  MouseMove(e->modifiers(), e->buttons(), pt.x(), pt.y());
}

void TNBDraw::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
  if (shift & Qt::AltModifier) {
    dragStart_ = {x, y};
    moved_ = false;
    return;
  }
  // Remembers the state before this press for MouseUp. With stayUpOnClick_ off the button works as
  // a toggle: the first click finds it up and leaves it down, the second finds it down and
  // releases it.
  wasDown_ = look_.Down;
  if (!look_.Down) {
    look_.Down = true;
    repaint();
  }
}

void TNBDraw::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
  if (shift & Qt::AltModifier) {
    if (moved_ && OnButtonMoved) OnButtonMoved(this->x(), this->y());
    moved_ = false;
    return;
  }
  if (wasDown_ || stayUpOnClick_) {
    look_.Down = false;
    repaint();
  }
  wasDown_ = false;
}

void TNBDraw::MouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons, int x, int y) {
  if (shift & Qt::AltModifier) {
    if ((buttons & Qt::LeftButton) && allowManualMove_ && QPoint(x, y) != dragStart_) {
      // x and y are relative to the button, so the grab point is subtracted: a button at 40
      // grabbed at 5 with the mouse now at 12 moves to 47, which puts the grab point under the
      // mouse again. The lower bound of 0 keeps it from passing the parent's left or top edge.
      move(std::max(0, x + this->x() - dragStart_.x()), std::max(0, y + this->y() - dragStart_.y()));
      moved_ = true;
    }
    return;
  }
  if (OnMouseMove) OnMouseMove(shift, x, y);
}

}  // namespace kv
