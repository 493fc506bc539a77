// The program's own button: a frame in one of three styles around a face picture that a
// descendant draws, a pressed state that follows the mouse, moving with Alt-drag, and a picture
// loaded from a BMP or PNG file. The worksheet's amount buttons derive from it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>

#include "engine/components/controls/DrawButton.h"
#include "engine/platform/KVColors.h"

namespace kv {

class TNBDraw : public QWidget {
  Q_OBJECT

public:
  explicit TNBDraw(QWidget* owner = nullptr);
  ~TNBDraw() override;

  const TNBDrawLook& Look() const { return look_; }
  TColor Color() const { return look_.Color; }
  void SetColor(TColor value);
  TColor EdgeColor() const { return look_.EdgeColor; }
  void SetEdgeColor(TColor value);
  TColor ShadowColor() const { return look_.ShadowColor; }
  void SetShadowColor(TColor value);
  TColor BackgroundColor() const { return look_.BackgroundColor; }
  void SetBackgroundColor(TColor value);
  int ShadowLength() const { return look_.ShadowLength; }
  void SetShadowLength(int value);
  uint8_t ButtonStyle() const { return look_.ButtonStyle; }
  void SetButtonStyle(uint8_t value);
  uint8_t SubButtonStyle() const { return look_.SubButtonStyle; }
  void SetSubButtonStyle(uint8_t value);
  bool Down() const { return look_.Down; }
  void SetDown(bool value);
  bool UseHighColors() const { return look_.UseHighColors; }
  void SetUseHighColors(bool value) { look_.UseHighColors = value; }
  bool StayUpOnClick() const { return stayUpOnClick_; }
  // Turning it on releases the button.
  void SetStayUpOnClick(bool value);
  bool AllowManualMove() const { return allowManualMove_; }
  void SetAllowManualMove(bool value) { allowManualMove_ = value; }
  // A strip of four 11 x 11 marker pictures in place of the built-in markers; an empty
  // picture brings the built-in ones back.
  void SetPNGMarkers(const QImage& strip);

  std::string Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  void SetShowHint(bool show);

  // A BMP, or a PNG drawn over the button colour; false when it cannot be read.
  bool LoadBitmap(const std::string& fileName);
  const std::string& BitmapFileName() const { return pictureFile_; }

  void Recalculate();
  // Measures the contents and sizes the control after them; nothing here, the amount button
  // does both.
  virtual void Measure() {}
  virtual void SizeToContents() {}

  // Events as the owner hooks them.
  std::function<void(int left, int top)> OnButtonMoved;
  std::function<void(int line)> OnButtonActivated;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
  std::function<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;

  // The real colours behind the system colours in this control's palette.
  TSystemColors SysColors() const;
  TColor RealColor(TColor c) const { return SysColors().ColorToRGB(c); }

  // The face as the button shows it, drawn first when it changed since it was last drawn.
  const QImage& FaceImage() {
    BringFaceUpToDate();
    return face_;
  }
  QPoint FacePosition() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  virtual void MouseMove(Qt::KeyboardModifiers shift, Qt::MouseButtons buttons, int x, int y);

  // After a look property changed: measure, size and repaint.
  void LookChanged();
  // The picture the descendant shows; the PNG it came from is kept to follow the button colour.
  void SetPicture(const TPixelImage& picture);
  void ClearPicture();

  // The face is drawn when it is next painted or asked for, not when it changes: a button the
  // sheet hides (another sub-page) is measured and placed, but its face waits until it shows.
  // SetFaceSize gives the face its size and marks it to be drawn; FaceChanged only marks it.
  void SetFaceSize(int width, int height);
  void FaceChanged() { faceStale_ = true; }
  // Draws the whole face when it is marked (a descendant's DrawFace); what draws parts of the
  // face over it calls this first.
  void BringFaceUpToDate();
  virtual void DrawFace() {}

  QImage face_;
  int faceLeft_ = 0;
  int faceTop_ = 0;
  TPixelImage picture_;
  TNBMarkerImages markers_;

private:
  QSize faceSize_;
  bool faceStale_ = false;
  // Sets one look property; a change re-measures and repaints the button.
  template <class T>
  void ChangeLook(T TNBDrawLook::*field, T value);
  void RecutMarkers();
  void RecomposePng();

  TNBDrawLook look_;
  bool stayUpOnClick_ = true;
  bool allowManualMove_ = true;
  QImage pngPicture_;
  bool pictureFromPng_ = false;
  std::string pictureFile_;
  QImage pngMarkers_;
  QPoint dragStart_;
  bool moved_ = false;
  bool wasDown_ = false;
  std::string hint_;
  bool showHint_ = true;
};

}  // namespace kv
