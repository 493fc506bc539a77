/*
 * Turns a plain Enter into a step along the focus chain. InstallEnterAsTab puts one shared filter
 * on the given controls; the filter picks out the key press, and NextTabControl finds where the
 * focus goes.
 */
#include "ui/components/controls/EnterAsTab.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kv {

namespace {

class TEnterAsTabFilter final : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad modifier is not in this mask, so the keypad's Enter passes the test.
    if ((key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view() && combo->view()->isVisible()) return false;
    NextTabControl(w)->setFocus(Qt::TabFocusReason);
    // Swallows the key; otherwise it would go on to the control and could reach the default
    // button.
    return true;
  }
};

}  // namespace

QWidget* NextTabControl(QWidget* from) {
  QWidget* next = from->nextInFocusChain();
  // The focus chain is a ring, so the walk ends at the latest when it is back at from. A widget
  // with a focus proxy is skipped because it hands the focus to another one, as the line edit
  // inside an editable combo box does.
  while (next && next != from &&
         (next->window() != from->window() || !next->isVisible() || !next->isEnabled() ||
          !(next->focusPolicy() & Qt::TabFocus) || next->focusProxy() != nullptr))
    next = next->nextInFocusChain();
  return next ? next : from;
}

// The filter is a child of owner and is deleted with it. Null entries are allowed and skipped.
void InstallEnterAsTab(QObject* owner, std::initializer_list<QWidget*> controls) {
  auto* filter = new TEnterAsTabFilter(owner);
  for (QWidget* c : controls)
    if (c) c->installEventFilter(filter);
}

}  // namespace kv
