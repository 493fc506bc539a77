/*
 * Turns calls and digit keys about sources into changes of model_, each followed by SyncStates,
 * without which the boxes would keep showing the old ticks.
 */
#include "ui/components/controls/TKVBronTree.h"

#include <QKeyEvent>

namespace kv {

void TKVBronTree::CheckBronnen(const TSelectedArray& numbers, int count) {
  model_.CheckBronnen(numbers, count);
  SyncStates();
}

void TKVBronTree::SelectBron(int bron, bool show) {
  const int node = model_.SelectBron(bron);
  SyncStates();
  // A negative node means there is no item to show.
  if (node >= 0 && show) {
    scrollToItem(ItemOf(node));
    setCurrentItem(ItemOf(node));
  }
}

void TKVBronTree::UncheckBron(int bron) {
  model_.UncheckBron(bron);
  SyncStates();
}

void TKVBronTree::keyPressEvent(QKeyEvent* event) {
  // Key_3 - Key_0 gives 3 for the model; keypad digits go to the base tree.
  if (!(event->modifiers() & Qt::KeypadModifier) && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_9) {
    const int node = model_.DigitKey(event->key() - Qt::Key_0);
    SyncStates();
    if (node >= 0) scrollToItem(ItemOf(node));
    event->accept();
    return;
  }
  TKVTree::keyPressEvent(event);
}

}  // namespace kv
