// What the choosers of sources, groups and names hand over and check, apart from their
// windows: the selection array, the member sources of a group line over years, the names a
// new source, group, fund or formula may reuse, and the question loop of the balance windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KZLijstVullers.h"

namespace kv {

// A selection of sources or group entries between a window and a chooser: entries 1..n hold
// the numbers, entry 0 is unused; n travels beside it and the array may be longer.
using TSelectedArray = std::vector<int32_t>;

constexpr int kMaxSelectedGroepBronnen = 200;

// The distinct member sources of the group line's entries in firstYear..lastYear, in the order
// they first appear, at most 200; returns their number. A failure is reported and the sources
// found so far are kept.
int SelectGroepenBronnen(const Book& book, int groepLine, int firstYear, int lastYear, TSelectedArray& selection);

// The kinds of item a new name is asked for.
enum TNewItemKind { nkBron = 1, nkGroep = 2, nkBelfonds = 3, nkFormule = 4 };

// Names of other years that are free in `year`, in index order, offered for a new item:
// sources not in the year that belong to no fund; groups whose line has no entry in the year;
// funds whose own source is not in the year; formulas of other years whose name the year does
// not have. Groups and formulas give each name once.
TStringList NewItemNames(const Book& book, int kind, int year);

// The name typed in the name dialog: false with the warning "Geen naam ingevoerd!" when it is
// empty after trimming.
bool AcceptNewItemName(const std::string& text);

// Asks with `choose` for the sources (or groups) whose month or year balances are to be shown,
// until some are chosen or the user agrees to leave without. `choose` gets the selection, the
// count and the chooser's two lines and says whether it closed with OK.
using TChooseSelection =
    std::function<bool(TSelectedArray& selection, int& count, const std::string& line1, const std::string& line2)>;
void ChooseSaldoItems(bool sources, TSelectedArray& selection, int& count, bool monthly,
                      const TChooseSelection& choose);

}  // namespace kv
