// The group tree of the group chooser: the group lines of a book year under "Alle Groepen"
// and by kind under "Per GroepType", with tick boxes; ticks are reported as group entries.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/components/controls/TKVGroupTreeModel.h"
#include "ui/components/controls/TKVTree.h"

namespace kv {

class TKVGroupTree : public TKVModelTree<TKVGroupTreeModel> {
  Q_OBJECT
public:
  // The display year and the all-years flag are set in Settings() before FillTree.
  explicit TKVGroupTree(QWidget* parent = nullptr) : TKVModelTree(parent) {}

  void CheckGroepen(const TSelectedArray& selection, int count);
  void GetCheckedGroepen(TSelectedArray& selection, int& count) const { model_.GetCheckedGroepen(selection, count); }
};

}  // namespace kv
