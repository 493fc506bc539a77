// The source tree: the sources of the book by category ("Alle bronnen", "Favorieten", bank
// accounts, loans, income, expense, ...), the funds' sources and the groups of a year, with
// ticks that stay the same on every node of one source and are reported as source numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KZAlgFunkties.h"
#include "engine/components/controls/TKVTreeModel.h"

namespace kv {

// What a source tree lists, set before it is filled.
struct TBronTreeSettings {
  int DisplayYear = 2007;
  bool ShowAllYears = false;  // sources of every year, not only those of the display year
  bool OpenBronnenTree = false;
  bool OpenGroepenTree = false;
  bool OpenBelfondsTree = false;
  bool AllowBelFonds = true;
  bool AllowDivBronnen = true;
  bool AllowKoersBronnen = true;
  bool AllowKostBronnen = true;
};

class TKVBronTreeModel : public TKVTreeModel, public TBronTreeSettings {
public:

  // The tick of a source changed (a click, Space, a digit or SelectBron).
  std::function<void(int bron)> OnSelectionChanged;

  // Rebuilds the tree from the book; each source learns its own number (EigenNummer).
  void FillTree(Book& book);
  // The text of a source's node.
  static std::string BronNodeText(const Book& book, int bron);

  // Ticks the nodes of the sources numbers[1..count] and unticks the others.
  void CheckBronnen(const TSelectedArray& numbers, int count);
  // The ticked sources under "Alle bronnen" in tree order; nothing changes without that node.
  void GetCheckedBronnen(TSelectedArray& numbers, int& count) const;
  // Ticks the source on its node in a category (else under "Alle bronnen") and on its other
  // nodes; returns that node to show, -1 when the tree does not hold the source.
  int SelectBron(int bron);
  void UncheckBron(int bron);
  int FirstCheckedBron() const;
  // A digit 1..9: toggles the sources with that short-cut digit (single choice: ticks one);
  // returns the node to show, -1 when no source carries the digit.
  int DigitKey(int digit);

protected:
  void AfterMark(int node) override;

private:
  void CopyStateToSource(int node);
  std::vector<uint8_t> sneltoets_;  // per source number, as filled
};

}  // namespace kv
