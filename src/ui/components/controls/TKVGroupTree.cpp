#include "ui/components/controls/TKVGroupTree.h"

namespace kv {

TKVGroupTree::TKVGroupTree(QWidget* parent) : TKVTree(model_, parent) {
  model_.OnSelectionChanged = [this](int entry) {
    if (OnSelectionChanged) OnSelectionChanged(entry);
  };
}

void TKVGroupTree::FillTree(Book& book) {
  model_.FillTree(book);
  Rebuild();
}

void TKVGroupTree::CheckGroepen(const TSelectedArray& selection, int count) {
  model_.CheckGroepen(selection, count);
  SyncStates();
}

}  // namespace kv
