// A button that knows whether the mouse is over it and paints itself again as the mouse comes
// and goes: the base of the flat picture buttons and the ribbon's buttons, which light up under
// the mouse.
#pragma once

#include <QAbstractButton>

namespace kv {

class THoverButton : public QAbstractButton {
  Q_OBJECT

public:
  using QAbstractButton::QAbstractButton;

  // The mouse is over the button.
  bool Hot() const { return hot_; }

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool hot_ = false;
};

}  // namespace kv
