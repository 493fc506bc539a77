/*
 * Shows the nodes of model_ as tree items and leaves every tick to the model: a press or Space
 * changes the model, and SyncStates copies the states back. items_ finds an item by node number,
 * and kNodeRole on the item gives the number back. Rebuild must follow a change of the model's
 * nodes, since SyncStates only updates items that exist.
 */
#include "ui/components/controls/TKVTree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionViewItem>

#include "ui/platform/KVQtText.h"

namespace kv {

namespace {
constexpr int kNodeRole = Qt::UserRole + 1;
}

// A derived tree passes a member that is not constructed yet, so the constructor may bind the
// reference but must not use the model.
TKVTree::TKVTree(TKVTreeModel& model, QWidget* parent) : QTreeWidget(parent), model_(model) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSortingEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem*) { model_.NodeCollapsed(); });
}

void TKVTree::Rebuild() {
  clear();
  // clear() deletes the items, so the old pointers must go before ItemOf is used again.
  items_.assign(static_cast<std::size_t>(model_.Count()), nullptr);
  // The order must give a parent before its children, as ItemOf(node.Parent) has to find it, and
  // must include every expanded node, whose item is used untested below.
  for (int n : model_.TreeOrder()) {
    const TKVTreeNode& node = model_.Node(n);
    QTreeWidgetItem* item = node.Parent < 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(ItemOf(node.Parent));
    item->setText(0, QStr(node.Text));
    item->setData(0, kNodeRole, n);
    // The view never ticks by itself: the model decides.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    items_[static_cast<std::size_t>(n)] = item;
  }
  for (int n = 0; n < model_.Count(); ++n)
    if (model_.Node(n).Expanded) ItemOf(n)->setExpanded(true);
  SyncStates();
}

void TKVTree::SyncStates() {
  for (int n = 0; n < model_.Count(); ++n) {
    QTreeWidgetItem* item = ItemOf(n);
    if (!item) continue;
    switch (model_.Node(n).State) {
      case kTickOff: item->setData(0, Qt::CheckStateRole, Qt::Unchecked); break;
      case kTickOn: item->setData(0, Qt::CheckStateRole, Qt::Checked); break;
      case kTickPartly: item->setData(0, Qt::CheckStateRole, Qt::PartiallyChecked); break;
      // An empty value removes the box altogether, where Unchecked would draw an empty one.
      default: item->setData(0, Qt::CheckStateRole, QVariant()); break;
    }
  }
}

QTreeWidgetItem* TKVTree::ItemOf(int node) const {
  if (node < 0 || node >= static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<std::size_t>(node)];
}

int TKVTree::NodeOf(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  const QVariant v = item->data(0, kNodeRole);
  return v.isValid() ? v.toInt() : -1;
}

// Asks the style for the box, so the area that reacts to a press is the area drawn. A node without
// a box gives an empty rectangle, which contains no point.
QRect TKVTree::BoxRect(int node) const {
  QTreeWidgetItem* item = ItemOf(node);
  if (!item || model_.Node(node).State == kTickNone) return QRect();
  QStyleOptionViewItem opt;
  const_cast<TKVTree*>(this)->initViewItemOption(&opt);
  opt.rect = visualItemRect(item);
  opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  opt.index = indexFromItem(item);
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

void TKVTree::ResetStates() {
  model_.ResetStates();
  SyncStates();
}

void TKVTree::CheckAll() {
  model_.CheckAll();
  SyncStates();
}

void TKVTree::UpdateParentStates() {
  model_.UpdateParentStates();
  SyncStates();
}

// A press on the box does not reach the base class, so the row is made current by hand. Presses
// elsewhere select and expand as usual.
void TKVTree::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int node = NodeOf(itemAt(pos));
  if (node >= 0 && BoxRect(node).contains(pos)) {
    setCursor(Qt::WaitCursor);
    model_.ClickBox(node);
    SyncStates();
    unsetCursor();
    setCurrentItem(ItemOf(node));
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

void TKVTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    const int node = NodeOf(currentItem());
    if (node >= 0) {
      model_.SpaceKey(node);
      SyncStates();
    }
    // Space is consumed even without a current item, so the base class does not act on it.
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

}  // namespace kv
