/*
 * A slider that reports value changes through OnChange, and once more after the mouse is released,
 * when Dragging is already false.
 */
#include "ui/components/controls/TMyTrackBar.h"

#include <QMouseEvent>

namespace kv {

TMyTrackBar::TMyTrackBar(QWidget* parent) : QSlider(Qt::Vertical, parent) {
  setObjectName("TMyTrackBar");
  // Position 0 at the top, as the months run down.
  setInvertedAppearance(true);
  setInvertedControls(true);
  setTickPosition(QSlider::TicksRight);
  setSingleStep(1);
  setPageStep(1);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QSlider::valueChanged, this, [this]() {
    if (OnChange) OnChange();
  });
}

void TMyTrackBar::mousePressEvent(QMouseEvent* event) {
  Dragging = true;
  QSlider::mousePressEvent(event);
}

void TMyTrackBar::mouseReleaseEvent(QMouseEvent* event) {
  // The base class runs while Dragging is still true, so a value change it emits counts as part of
  // the drag.
  QSlider::mouseReleaseEvent(event);
  Dragging = false;
  LastPosition = -1;
  if (OnChange) OnChange();
}

}  // namespace kv
