// The filter of one grid column: a minimum/maximum/equal test, a search of up to three terms,
// or a choice of the column's distinct values; the filters of all columns combine with AND.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Pages of the filter dialog, which say how a filter tests.
inline constexpr uint8_t fpMinMax = 0;
inline constexpr uint8_t fpSearch = 1;
inline constexpr uint8_t fpUnique = 2;

// What a value list and a unique-value filter write for an empty cell.
inline constexpr const char* kFilterEmptyText = "#Leeg";

struct TKVDGFilterRec {
  std::string Caption;   // the column's fixed-row texts joined
  bool Active = false;
  uint8_t Page = fpMinMax;
  uint8_t DataType = 0;  // fdtNumbers, fdtText, fdtDates
  double MinValue = 0;
  double MaxValue = 0;
  double IsValue = 0;
  std::string MinText;
  std::string MaxText;
  std::string IsText;
  bool MinExclusive = false;  // ">" instead of ">="
  bool MinGiven = false;
  bool MaxExclusive = false;  // "<" instead of "<="
  bool MaxGiven = false;
  bool IsEqual = false;       // "=" instead of "<>"
  bool IsGiven = false;
  bool Not1 = false;
  bool Not2 = false;
  bool Not3 = false;
  bool And1 = false;  // "and" between terms 1 and 2, else "or"
  bool And2 = false;  // between terms 2 and 3
  std::string SearchText1;
  std::string SearchText2;
  std::string SearchText3;
  int32_t ItemCount = 0;
  std::vector<std::string> Items;  // chosen display texts; kFilterEmptyText for empty cells
};

}  // namespace kv
