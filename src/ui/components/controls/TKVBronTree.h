// The source tree: the book's sources by category, the funds' sources and the groups of a
// year, with tick boxes; ticks are reported as source numbers.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/components/controls/TKVBronTreeModel.h"
#include "ui/components/controls/TKVTree.h"

namespace kv {

class TKVBronTree : public TKVModelTree<TKVBronTreeModel> {
  Q_OBJECT
public:
  // The display year, the all-years flag, the three open and the four allow settings and
  // single-choice mode are set in Settings() before FillTree. OnSelectionChanged tells the
  // source number whose tick changed.
  explicit TKVBronTree(QWidget* parent = nullptr) : TKVModelTree(parent) {}

  void CheckBronnen(const TSelectedArray& numbers, int count);
  void GetCheckedBronnen(TSelectedArray& numbers, int& count) const { model_.GetCheckedBronnen(numbers, count); }
  // With `show` the chosen node is made visible and selected.
  void SelectBron(int bron, bool show);
  void UncheckBron(int bron);
  int FirstCheckedBron() const { return model_.FirstCheckedBron(); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kv
