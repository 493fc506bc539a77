// A small ledger table for the export tests: a header row, a fixed column of row numbers and
// one data column of each kind (text, date, amount, fixed-decimals number, whole number,
// yes/no). The rows are shown in the order 1, 3, 2.
#pragma once

#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVDateCore.h"

namespace kv::test {

inline TKVGridModel MakeLedgerGrid() {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(4, 7, 1, 1);
  g.ColumnTypes = {cfText, cfText, cfDate, cfCurrency, cfFloat | cfFixedDecimals, cfInteger, cfYesNo};
  g.SetDefaultCellFlags(0, 0);
  const char* headers[] = {"Omschrijving", "Datum", "Bedrag", "Koers", "Aantal", "Geboekt"};
  for (int c = 1; c <= 6; ++c) g.CellData(c, 0) = headers[c - 1];

  g.CellData(0, 1) = "1";
  g.CellData(1, 1) = "Caf\xC3\xA9 \"De Gouden Leeuw\"";
  g.CellData(2, 1) = EncodeDate(2024, 1, 31);
  g.CellData(3, 1) = 1234.5;
  g.CellData(4, 1) = 3.14159;
  g.CellData(5, 1) = 42;
  g.CellData(6, 1) = true;

  g.CellData(0, 2) = "2";
  g.CellData(1, 2) = "Huur, januari";
  g.CellData(2, 2) = 0.0;  // no date
  g.CellData(3, 2) = -80.0;
  g.CellData(4, 2) = 2.5;
  g.CellData(5, 2) = 7;
  g.CellData(6, 2) = false;

  g.CellData(0, 3) = "3";
  g.CellData(1, 3) = "\xE2\x82\xAC sparen";
  g.CellData(2, 3) = EncodeDate(2024, 2, 29);
  g.CellData(3, 3) = 100.0;
  g.CellData(4, 3) = 9.99;
  g.CellFlags(4, 3) |= cfEmpty;  // shows nothing
  g.CellData(5, 3) = -3;
  g.CellData(6, 3) = true;

  g.RowOrder = {0, 1, 3, 2};
  return g;
}

}  // namespace kv::test
