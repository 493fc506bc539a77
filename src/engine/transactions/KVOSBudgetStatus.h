// How the budget of a source stands around one booking: the budget record of a source and year,
// and the status line of the entry window's budget panel for the from or the to side, with the
// spending or income before and after the booking and the colour that says whether it stays
// within the budget.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// Colours of the budget status (0x00BBGGRR).
constexpr int32_t kBudgetGreen = 0x008000;
constexpr int32_t kBudgetRed = 0x0000FF;

struct TBudgetStatus {
  bool HasBudget = false;  // without a budget the text says so and the colour is not meant to change
  std::string Text;
  int32_t Color = 0;  // 0x00BBGGRR: green within the budget, red beyond it
  double Nu = 0;      // the figure before the booking
  double Na = 0;      // and after it
};

// The status of source `bron` on the from side (`vanKant`) or the to side of a booking of
// `amountEuro` on `date`; amounts are written in the currency `inputEuro` names. A month budget
// covers the date's month, a year budget the year up to the end of the date's month.
TBudgetStatus BudgetStatus(const Book& book, const Session& session, int bron, bool vanKant, TDateTime date,
                           double amountEuro, bool inputEuro);

}  // namespace kv
