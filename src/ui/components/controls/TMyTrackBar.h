// The calendar's vertical track bar: a slider that knows whether its thumb is being dragged
// and reports a change once more when the drag ends, so the calendar follows the thumb then.
#pragma once

#include <QSlider>
#include <functional>

namespace kv {

class TMyTrackBar : public QSlider {
  Q_OBJECT
public:
  explicit TMyTrackBar(QWidget* parent = nullptr);

  bool Dragging = false;
  int LastPosition = -1;
  // Called on every change of the position and when the mouse is released.
  std::function<void()> OnChange;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kv
