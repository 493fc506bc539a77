// The transaction list's budget line: how much of the source's month or year budget is used up
// to the date of the selected transaction, in green or red.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVColors.h"

namespace kv {

struct TBudgetLine {
  bool Shown = false;  // false: the panel is hidden
  std::string Text;
  TColor Color = 0;    // green 0x8000 or red 0xFF
};

// The line of source `bron` for the transaction dated `date` (a source list with rows only).
TBudgetLine BudgetLine(const Book& book, const Session& session, int bron, TDateTime date);

}  // namespace kv
