// The group tree of the group chooser: every group line of a book year under "Alle Groepen"
// and again by main group or not and by group type under "Per GroepType", with ticks that
// stay the same on both nodes of a group and are reported as group entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KZAlgFunkties.h"
#include "engine/components/controls/TKVTreeModel.h"

namespace kv {

class TKVGroupTreeModel : public TKVTreeModel {
public:
  int DisplayYear = 2007;
  bool ShowAllYears = false;  // also the lines without an entry in the display year

  // The tick of a group entry changed.
  std::function<void(int entry)> OnSelectionChanged;

  // Rebuilds the tree; each group entry learns its own index (in its first field).
  void FillTree(Book& book);

  // The name of a group line: that of its model entry.
  static std::string GetGroepName(const Book& book, int groepLine);
  // The line's entry in the year, or its model entry when the line has none there.
  static int GetGroepEntry(const Book& book, int groepLine, int year);

  // Ticks the nodes of the entries selection[1..count].
  void CheckGroepen(const TSelectedArray& selection, int count);
  // The ticked groups under "Alle Groepen" in tree order; nothing changes without that node.
  void GetCheckedGroepen(TSelectedArray& selection, int& count) const;

protected:
  void AfterMark(int node) override;
};

}  // namespace kv
