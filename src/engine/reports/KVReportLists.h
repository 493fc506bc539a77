// List cells of the report worksheet: "#LIJST(mode,year,active link,parameter)" expands into the
// names of the book's sources, groups, funds or the members of one group, one per row below the
// list cell, sorted without regard to case.
#pragma once

#include <cstdint>
#include <string>

#include "engine/reports/KVReportCalc.h"

namespace kv {

inline constexpr const char* kReportListOverwrite =
    "De lijst zal cel(len) overschrijven die formules bevatten! Wilt u doorgaan?";
inline constexpr const char* kReportListTooShort = "Te weinig rijen voor het weergeven van alle items in de lijst!";

// Expands the list cell at (column, row) and returns what the list cell shows: the mode's title,
// or "Error: " and the code (160 to 163) when an argument is wrong, in which case the previous
// list stays. `interactive` is true when the user entered or inserted the list: a formula cell in
// the way asks once (an answer "Nee" stops the filling) and running out of rows warns. Without
// it nothing is asked or shown, a list whose active link is 0 stays as it is, and a formula cell
// in the way stops the filling.
std::string FillList(int column, int row, bool interactive, TReportCalc& calc);

// What the dialog "Lijst bewerken" composes: the four arguments of a list text.
struct TInsertListState {
  uint8_t ListMode = 1;        // 1 sources, 2 groups, 3 funds, 4 sources in a group
  int32_t ListYear = 0;        // 0 = all book years
  uint8_t ListActiveLink = 0;  // 1 = refilled at every recalculation
  int32_t ListParam = 0;       // type choice, main groups only, 0, or the group's index
  std::string ListGroupName;   // mode 4
};

// The dialog's start for the current cell: mode 1 in `currentYear`, or the arguments of the
// list text the cell already holds (numbers, or the values of the cells they address; the year
// may be an expression).
TInsertListState PresetInsertList(const std::string& cellText, int32_t currentYear, TReportCalc& calc);

// "#LIJST(mode,year,active link,parameter)", the parameter being the group's name in mode 4.
std::string InsertListText(const TInsertListState& state);

}  // namespace kv
