// List cells of the report worksheet: "#LIJST(mode,year,active link,parameter)" expands into the
// names of the book's sources, groups, funds or the members of one group, one per row below the
// list cell, sorted without regard to case.
#pragma once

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

}  // namespace kv
