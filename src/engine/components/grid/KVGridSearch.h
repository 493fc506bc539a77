// Searching a grid for a date, an amount or a search expression: the first hit becomes the
// current cell, or every hit is marked, or the rows with hits get their check marks. The grid
// remembers where the last search first hit, so that "search next" goes on from there.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

class TKVGridSearch {
public:
  // The shown row and the column of the first hit of the last search (0 until one hit).
  int LastHitRow = 0;
  int LastHitCol = 0;

  // A window may give a cell (column, stored row) an extra text to search, for a cell whose
  // shown text is not its meaning (the report answers with the cell's formula).
  std::function<void(int col, int row, std::string& custStr)> OnGetSpecialSearchString;

  // Searches `text`: a date when the short date format reads it, else a number when it reads
  // as one, else a search expression (terms with AND, OR and NOT). A date hits date cells of
  // that day, a number floating-point and currency cells of exactly that value, an expression
  // text cells that hold it; a window's extra text of a cell is tried as an expression as well.
  // Rows go down in shown order from the first data row and column (row and column 0 with
  // `includeFixed`), or from just after the last hit with `fromLastHit`; rows a filter hides
  // are passed over. Without `markCells` and `selectRows` the search stops at its first hit;
  // with `markCells` every hit is marked, with `selectRows` (grids with a mark column) every
  // row with a hit gets its mark. The current cell moves to the first hit. The user is told
  // when nothing was found, and how many hits were marked or selected. Returns the hits.
  int SearchText(TKVGridModel& grid, const std::string& text, bool fromLastHit, bool includeFixed, bool markCells,
                 bool selectRows);

private:
  // Cells (column, stored row) that the last search marked: the next one clears only these,
  // so that colour cells, which carry the same flag, keep theirs.
  std::vector<std::pair<int, int>> marked_;
};

}  // namespace kv
