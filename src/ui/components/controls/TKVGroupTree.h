// The group tree of the group chooser: the group lines of a book year under "Alle Groepen"
// and by kind under "Per GroepType", with tick boxes; ticks are reported as group entries.
#pragma once

#include <functional>

#include "engine/core/KVBook.h"
#include "engine/components/controls/TKVGroupTreeModel.h"
#include "ui/components/controls/TKVTree.h"

namespace kv {

class TKVGroupTree : public TKVTree {
  Q_OBJECT
public:
  explicit TKVGroupTree(QWidget* parent = nullptr);

  // The display year and the all-years flag, set before FillTree.
  TKVGroupTreeModel& Settings() { return model_; }
  const TKVGroupTreeModel& Model() const { return model_; }

  void FillTree(Book& book);
  void CheckGroepen(const TSelectedArray& selection, int count);
  void GetCheckedGroepen(TSelectedArray& selection, int& count) const { model_.GetCheckedGroepen(selection, count); }

  std::function<void(int entry)> OnSelectionChanged;

private:
  TKVGroupTreeModel model_;
};

}  // namespace kv
