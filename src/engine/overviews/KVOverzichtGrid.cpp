/*
 * Small helpers that keep the size, data range, flags and number reading of the overview grids
 * alike, so that the fillers need not repeat the limits.
 */
#include "engine/overviews/KVOverzichtGrid.h"

#include <algorithm>

#include "engine/core/KVRegional.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

// At least one row and column remain, and at least one of each is not fixed: one row with
// fixedRows 1 gets 0 fixed rows.
void SizeOverzichtGrid(TKVGridModel& g, int rows, int cols, int fixedRows) {
  rows = std::max(rows, 1);
  cols = std::max(cols, 1);
  if (fixedRows < 0) fixedRows = g.FixedRows();
  g.SetGridSize(rows, cols, std::min(fixedRows, rows - 1), std::min(g.FixedCols(), cols - 1));
  g.FirstDataRow = g.FixedRows();
  g.LastDataRow = rows - 1;
}

void EmptyOverzichtGrid(TKVGridModel& g) {
  g.SetRows(0);
  g.LastDataRow = g.FirstDataRow - 1;
}

double ToValuta(const Session& session, double euro) { return EuroToValuta(session, session.ValutaMode != 0, euro); }

bool BronBestaat(const Book& book, int bron, int firstYear, int lastYear) {
  const WBronnen& b = book.Bronnen[bron];
  // A range with firstYear after lastYear gives false.
  for (int y = firstYear; y <= lastYear; ++y)
    if (b.ActiveIn(y)) return true;
  return false;
}

bool NaamVoor(const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); }

void SetRowFlags(TKVGridModel& g, int row, uint32_t flags) { g.SetCellFlags(row, row, 0, g.GetColumns() - 1, flags); }

void AddRowFlags(TKVGridModel& g, int row, uint32_t flags) { g.AddCellFlags(row, row, 0, g.GetColumns() - 1, flags); }

double CellNumber(const TKVGridModel& g, int col, int row) {
  double d = 0;
  // Text that does not read as a number also counts as 0, so totals can add cells without testing
  // them.
  if (!VarToNumber(g.CellData(col, row), g.FormatSettings, d)) return 0;
  return d;
}

}  // namespace kv
