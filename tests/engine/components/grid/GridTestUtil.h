// Small grids for the grid model's tests: one fixed row and column, typed data columns.
#pragma once

#include <vector>

#include "engine/components/grid/KVGridModel.h"

namespace kv::test {

// A grid with one fixed row and one fixed column, `dataRows` data rows and `dataCols` data
// columns, every data cell typed `type` (through ColumnTypes and SetDefaultCellFlags).
inline TKVGridModel MakeGrid(int dataRows, int dataCols, uint32_t type = cfFloat) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(dataRows + 1, dataCols + 1, 1, 1);
  g.ColumnTypes.assign(static_cast<std::size_t>(dataCols + 1), static_cast<int32_t>(type));
  g.SetDefaultCellFlags(0, 0);
  return g;
}

// The values of one column in shown order over the data rows.
inline std::vector<TCellValue> ShownColumn(const TKVGridModel& g, int col) {
  std::vector<TCellValue> out;
  for (int r = g.FixedRows(); r < g.GetRows(); ++r) out.push_back(g.CellData(col, g.GetDataRow(r)));
  return out;
}

inline std::vector<double> ShownNumbers(const TKVGridModel& g, int col) {
  std::vector<double> out;
  for (const TCellValue& v : ShownColumn(g, col)) out.push_back(v.IsFloat() ? v.AsFloat() : -999);
  return out;
}

}  // namespace kv::test
