/*
 * Sets hot_ before asking for the repaint, so the button paints in its new state.
 */
#include "ui/components/controls/THoverButton.h"

#include <QEnterEvent>

namespace kv {

void THoverButton::enterEvent(QEnterEvent* event) {
  hot_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void THoverButton::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace kv
