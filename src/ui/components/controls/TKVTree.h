// A tree view with tick boxes that shows a TKVTreeModel: a press on a node's box or Space
// ticks it with its subtree, parents show partly ticked, and single-choice mode keeps one
// thing ticked.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <vector>

#include "engine/components/controls/TKVTreeModel.h"

namespace kv {

class Book;

class TKVTree : public QTreeWidget {
  Q_OBJECT
public:
  // The model belongs to the caller (the derived tree) and outlives the view.
  TKVTree(TKVTreeModel& model, QWidget* parent);

  bool SelectOne() const { return model_.SelectOne; }
  void SetSelectOne(bool on) { model_.SelectOne = on; }

  // Builds the items from the model; SyncStates shows the model's ticks.
  void Rebuild();
  void SyncStates();

  QTreeWidgetItem* ItemOf(int node) const;
  int NodeOf(const QTreeWidgetItem* item) const;  // -1 for none
  // Where a node's box is drawn, in viewport coordinates; empty when it has no box.
  QRect BoxRect(int node) const;

  void ResetStates();
  void CheckAll();
  void UpdateParentStates();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  TKVTreeModel& model_;
  std::vector<QTreeWidgetItem*> items_;
};

// A tree over a model of its own of kind `M` (sources, groups): its settings are set on the model
// before FillTree, and a tick the model reports is told on.
template <class M>
class TKVModelTree : public TKVTree {
public:
  explicit TKVModelTree(QWidget* parent) : TKVTree(model_, parent) {
    model_.OnSelectionChanged = [this](int entry) {
      if (OnSelectionChanged) OnSelectionChanged(entry);
    };
  }

  M& Settings() { return model_; }
  const M& Model() const { return model_; }

  void FillTree(Book& book) {
    model_.FillTree(book);
    Rebuild();
  }

  // The tick of an entry (a source number, a group entry) changed.
  std::function<void(int entry)> OnSelectionChanged;

protected:
  M model_;
};

}  // namespace kv
