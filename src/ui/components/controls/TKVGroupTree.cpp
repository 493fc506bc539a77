/*
 * Ticks the given groups in model_, then refreshes the boxes.
 */
#include "ui/components/controls/TKVGroupTree.h"

namespace kv {

void TKVGroupTree::CheckGroepen(const TSelectedArray& selection, int count) {
  model_.CheckGroepen(selection, count);
  SyncStates();
}

}  // namespace kv
