// The tick-box tree behind the source and group trees: nodes with a text, what they stand for
// and a tick state (no box, not ticked, ticked, partly ticked), the rules by which a click or
// Space ticks a node with its subtree, and how parents follow their children.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

// Tick states, as the tree's state pictures number them.
constexpr uint8_t kTickNone = 0;     // no box
constexpr uint8_t kTickOff = 1;      // not ticked
constexpr uint8_t kTickOn = 2;       // ticked
constexpr uint8_t kTickPartly = 5;   // some children ticked

struct TKVTreeNode {
  std::string Text;
  int32_t Data = 0;  // what the node stands for (a source, a group entry); 0 for nothing
  uint8_t State = kTickOff;
  int Parent = -1;
  std::vector<int> Children;
  bool Expanded = false;
};

class TKVTreeModel {
public:
  virtual ~TKVTreeModel() = default;

  // Single-choice mode: one thing ticked at a time, parents do not follow.
  bool SelectOne = false;
  // A node's tick state was changed by a click, Space or the ticking of an ancestor.
  std::function<void(int node)> OnAfterMark;

  void Clear();
  // A node under `parent` (-1: a top node); returns its number.
  int AddNode(int parent, const std::string& text, int32_t data = 0);
  int Count() const { return static_cast<int>(nodes_.size()); }
  const TKVTreeNode& Node(int n) const { return nodes_[static_cast<std::size_t>(n)]; }
  TKVTreeNode& Node(int n) { return nodes_[static_cast<std::size_t>(n)]; }
  const std::vector<int>& Roots() const { return roots_; }
  const std::vector<int>& ChildrenOf(int parent) const;
  // The child of `parent` (-1: a top node) with that text; -1 when none.
  int FindChild(int parent, const std::string& text) const;
  int Level(int node) const;  // 0 for a top node
  // Every node, each before its children, in the order the tree shows them.
  std::vector<int> TreeOrder() const;

  // Every descendant gets the state; the mark is reported for each one that changed.
  void MarkSubtree(int node, uint8_t state);
  // Not or partly ticked becomes ticked, ticked becomes not ticked; the subtree follows and,
  // outside single-choice mode, the parents.
  void ToggleNode(int node);
  // From level 2 up to the top: a node with children takes their common state, or partly
  // ticked when they differ.
  void UpdateParentStates();
  // Single choice: a node standing for something gets an empty box, any other no box; else
  // every node an empty box.
  void ResetStates();
  // Outside single-choice mode every node is ticked.
  void CheckAll();

  // A press on a node's box; the first press after a collapse is ignored.
  void ClickBox(int node);
  // Space on the selected node.
  void SpaceKey(int node);
  void NodeCollapsed() { ignoreNextBoxClick_ = true; }

  // Every level sorted by text, ignoring case.
  void SortAlphabetically();

protected:
  virtual void AfterMark(int node);

private:
  void SortChildren(std::vector<int>& list);
  std::vector<TKVTreeNode> nodes_;
  std::vector<int> roots_;
  bool ignoreNextBoxClick_ = false;
};

}  // namespace kv
