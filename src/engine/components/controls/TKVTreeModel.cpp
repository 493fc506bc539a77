/*
 * Holds the tree as one flat list in which a node's number is its index, with parents and children
 * linked by number. Numbers therefore survive adding and sorting, and end only with Clear. Outside
 * single choice a click or Space runs through ToggleNode, which reports the node to AfterMark,
 * passes its state down with MarkSubtree and then lets UpdateParentStates correct the headings.
 * AfterMark is virtual so that a derived tree can react to each changed node.
 */
#include "engine/components/controls/TKVTreeModel.h"

#include <algorithm>

#include "engine/platform/KZUtilsText.h"

namespace kv {

void TKVTreeModel::Clear() {
  nodes_.clear();
  roots_.clear();
}

int TKVTreeModel::AddNode(int parent, const std::string& text, int32_t data) {
  const int n = Count();
  TKVTreeNode node;
  node.Text = text;
  node.Data = data;
  node.Parent = parent;
  nodes_.push_back(std::move(node));
  // The parent is looked up only after push_back, which may move all nodes and would leave an
  // earlier reference dangling.
  if (parent < 0) roots_.push_back(n);
  else Node(parent).Children.push_back(n);
  return n;
}

const std::vector<int>& TKVTreeModel::ChildrenOf(int parent) const {
  return parent < 0 ? roots_ : Node(parent).Children;
}

int TKVTreeModel::FindChild(int parent, const std::string& text) const {
  for (int c : ChildrenOf(parent))
    if (Node(c).Text == text) return c;
  return -1;
}

int TKVTreeModel::Level(int node) const {
  int level = 0;
  for (int p = Node(node).Parent; p >= 0; p = Node(p).Parent) ++level;
  return level;
}

std::vector<int> TKVTreeModel::TreeOrder() const {
  std::vector<int> order;
  order.reserve(nodes_.size());
  // Lists go on the stack reversed so that the first child is popped first. With top nodes A
  // (children B, C) and D the order is A, B, C, D.
  std::vector<int> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    order.push_back(n);
    const std::vector<int>& children = Node(n).Children;
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return order;
}

void TKVTreeModel::AfterMark(int node) {
  if (OnAfterMark) OnAfterMark(node);
}

void TKVTreeModel::MarkSubtree(int node, uint8_t state) {
  // A copy: the mark handler may change states of other nodes, never the tree's shape.
  const std::vector<int> children = Node(node).Children;
  for (int c : children) {
    // Compared at the moment of the visit, so a node that an earlier AfterMark already brought to
    // this state is not reported again. The descent goes on regardless, since deeper nodes may
    // still differ.
    const bool changed = Node(c).State != state;
    Node(c).State = state;
    if (changed) AfterMark(c);
    MarkSubtree(c, state);
  }
}

void TKVTreeModel::ToggleNode(int node) {
  TKVTreeNode& n = Node(node);
  if (n.State == kTickOff || n.State == kTickPartly) n.State = kTickOn;
  else if (n.State == kTickOn) n.State = kTickOff;
  // Saved before AfterMark, whose handler may change states, so the subtree gets the state chosen
  // here.
  const uint8_t state = n.State;
  AfterMark(node);
  MarkSubtree(node, state);
  if (!SelectOne) UpdateParentStates();
}

void TKVTreeModel::UpdateParentStates() {
  // Runs bottom-up because a heading needs the final states of the headings below it. Parents
  // deeper than level 2 are not updated, so a tree with more levels needs a higher start.
  for (int level = 2; level >= 0; --level) {
    for (int n = 0; n < Count(); ++n) {
      TKVTreeNode& node = Node(n);
      if (node.Children.empty() || Level(n) != level) continue;
      uint8_t common = Node(node.Children.front()).State;
      for (int c : node.Children)
        if (Node(c).State != common) {
          common = kTickPartly;
          break;
        }
      node.State = common;
    }
  }
}

void TKVTreeModel::ResetStates() {
  for (TKVTreeNode& n : nodes_) n.State = SelectOne ? (n.Data != 0 ? kTickOff : kTickNone) : kTickOff;
}

void TKVTreeModel::CheckAll() {
  if (SelectOne) return;
  // States are set directly, so AfterMark is not called.
  for (TKVTreeNode& n : nodes_) n.State = kTickOn;
}

void TKVTreeModel::ClickBox(int node) {
  // NodeCollapsed sets this flag; one press uses it up and the next works normally.
  if (ignoreNextBoxClick_) {
    ignoreNextBoxClick_ = false;
    return;
  }
  if (SelectOne) {
    ResetStates();
    Node(node).State = kTickOn;
    AfterMark(node);
  } else {
    ToggleNode(node);
  }
}

void TKVTreeModel::SpaceKey(int node) {
  // The reset leaves a node that stands for something unticked, so the toggle always ticks it; a
  // second Space does not clear it.
  if (SelectOne) ResetStates();
  ToggleNode(node);
}

void TKVTreeModel::SortChildren(std::vector<int>& list) {
  // Stable, so texts that differ only in case keep the order in which they were added.
  std::stable_sort(list.begin(), list.end(),
                   [this](int a, int b) { return AnsiUpperCase(Node(a).Text) < AnsiUpperCase(Node(b).Text); });
  for (int n : list) SortChildren(Node(n).Children);
}

void TKVTreeModel::SortAlphabetically() { SortChildren(roots_); }

}  // namespace kv
