/*
 * Builds the group tree, in which a shown group line has a node under "Alle Groepen" and normally
 * a second one under its main-or-other and type headings. GetGroepEntry turns a line into the
 * entry stored in Data, and that number ties the two nodes together. Ticks come in through
 * CheckGroepen or, from the base class, through AfterMark, which copies them to the twin node and
 * reports the entry. FillTree must run before ticks are set or read.
 */
#include "engine/components/controls/TKVGroupTreeModel.h"

#include <algorithm>
#include <array>

#include "engine/core/KZBoekOpzoeken.h"

namespace kv {

namespace detail {

// The position is the Groeptype value, so a group of type 2 lands under "Uitgaven"; reordering the
// names would move groups to other headings.
constexpr std::array<const char*, 5> kGroepTypeNodeNamen = {"Variabel", "Inkomsten", "Uitgaven", "Geen", "Vermogen"};

// The model entry is the first number in a line's row. Lines count from 1, and a line out of
// range, an empty row or an invalid entry gives 0, which callers treat as none.
int ModelEntry(const Book& book, int groepLine) {
  if (groepLine < 1 || groepLine > book.GroepLineCount || static_cast<std::size_t>(groepLine) >= book.GroepLines.size())
    return 0;
  const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(groepLine)];
  if (row.empty() || !book.Groepen.Valid(row[0])) return 0;
  return row[0];
}

}  // namespace detail

std::string TKVGroupTreeModel::GetGroepName(const Book& book, int groepLine) {
  const int entry = detail::ModelEntry(book, groepLine);
  return entry > 0 ? book.Groepen[entry].Naam : std::string();
}

int TKVGroupTreeModel::GetGroepEntry(const Book& book, int groepLine, int year) {
  const int entry = GroepLineEntry(book, groepLine, year);
  return entry > 0 ? entry : detail::ModelEntry(book, groepLine);
}

void TKVGroupTreeModel::FillTree(Book& book) {
  for (int g = 1; g <= book.Groepen.Count(); ++g) book.Groepen[g].Marker = g;
  Clear();
  const int perType = AddNode(-1, "Per GroepType");
  const int alle = AddNode(-1, "Alle Groepen");

  // The lines shown, with the entry each node stands for.
  std::vector<std::pair<int, int>> lines;  // (line, entry)
  for (int r = 1; r <= book.GroepLineCount; ++r) {
    // Without ShowAllYears a line needs an entry in the display year; with it, GetGroepEntry lets
    // the model entry stand in.
    if (!ShowAllYears && GroepLineEntry(book, r, DisplayYear) == 0) continue;
    const int entry = GetGroepEntry(book, r, DisplayYear);
    if (entry <= 0) continue;
    lines.emplace_back(r, entry);
    // The text comes from the model entry while Data holds the year's entry, so a line reads the
    // same in every year.
    AddNode(alle, GetGroepName(book, r), entry);
  }

  const int hoofd = AddNode(perType, "Hoofdgroepen");
  const int overige = AddNode(perType, "Overige groepen");
  for (const int parent : {hoofd, overige}) {
    const bool main = parent == hoofd;
    for (int type = 0; type < static_cast<int>(detail::kGroepTypeNodeNamen.size()); ++type) {
      int typeNode = -1;
      for (const auto& [line, entry] : lines) {
        const WGroepen& g = book.Groepen[entry];
        // Any non-zero Hoofdgroep counts as main. A Groeptype outside 0..4 matches no pass,
        // leaving that group under "Alle Groepen" alone.
        if ((g.Hoofdgroep != 0) != main || g.Groeptype != type) continue;
        if (typeNode < 0) typeNode = AddNode(parent, detail::kGroepTypeNodeNamen[static_cast<std::size_t>(type)]);
        AddNode(typeNode, GetGroepName(book, line), entry);
      }
    }
  }

  for (const int n : {perType, hoofd, overige}) Node(n).Expanded = true;
  for (int n = 0; n < Count(); ++n) Node(n).State = kTickOff;
  SortAlphabetically();
}

// Only adds ticks: nodes ticked earlier stay ticked.
void TKVGroupTreeModel::CheckGroepen(const TSelectedArray& selection, int count) {
  for (int k = 1; k <= count && k < static_cast<int>(selection.size()); ++k) {
    const int32_t entry = selection[static_cast<std::size_t>(k)];
    // Headings have Data 0, so an entry of 0 would tick all of them.
    if (entry == 0) continue;
    for (int n = 0; n < Count(); ++n)
      if (Node(n).Data == entry) Node(n).State = kTickOn;
  }
  if (!SelectOne) UpdateParentStates();
}

void TKVGroupTreeModel::GetCheckedGroepen(TSelectedArray& selection, int& count) const {
  const int alle = FindChild(-1, "Alle Groepen");
  if (alle < 0) return;
  TSelectedArray result(1, 0);
  for (int c : Node(alle).Children)
    if (Node(c).Data != 0 && Node(c).State == kTickOn) result.push_back(Node(c).Data);
  count = static_cast<int>(result.size()) - 1;
  selection = std::move(result);
}

void TKVGroupTreeModel::AfterMark(int node) {
  const int32_t entry = Node(node).Data;
  if (entry == 0) return;
  const uint8_t state = Node(node).State;
  // The twin node is brought in line before the callback runs, so a handler reading the ticks
  // finds both equal.
  for (int n = 0; n < Count(); ++n)
    if (n != node && Node(n).Data == entry) Node(n).State = state;
  if (OnSelectionChanged) OnSelectionChanged(entry);
}

}  // namespace kv
