// The balance forecast of a source or group on a coming date (today's balance plus the coming
// occurrences of recurring transactions and the future transactions), and the balance guard
// that warns once per opened book when a guarded bank account is expected to drop below its
// minimum within its horizon.
#pragma once

#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// Shows the balance-forecaster window modally for a source (or group entry) and a date (0:
// the window's own default date). The windows layer supplies it.
using TSaldoVoorspellerWindow = std::function<void(int item, bool isGroup, TDateTime date)>;

// The expected balance of source `item` (with isGroup: of group entry `item`) at the end of
// targetDate. Recurring transactions of book years before year - 1 are left out. -1 when the
// forecast failed.
double SaldoVoorspelling(const Book& book, const Session& session, int item, bool isGroup, int year,
                         TDateTime targetDate);

// The same; with guard (for a source), the balance is followed day by day from today to
// targetDate, and the first day below the source's minimum brings the warning, after which the
// source is not guarded again ("SB overslaan") and, when the user wants it, the forecaster
// window opens.
double SaldoVoorspelling(Book& book, const Session& session, int item, bool isGroup, int year, bool guard,
                         TDateTime targetDate, const TSaldoVoorspellerWindow& window = {});

// Guards every bank account of the current calendar year whose horizon is 7 to 62 days and
// that has not warned yet.
void CheckSaldoBewaker(Book& book, const Session& session, const TSaldoVoorspellerWindow& window = {});

// Opens the forecaster window through `window` when the book has the calendar year the program
// started in (else a warning), and guards the accounts again when it was opened without date.
void ShowSaldoVoorspeller(Book& book, const Session& session, int item, bool isGroup, TDateTime date,
                          const TSaldoVoorspellerWindow& window);

}  // namespace kv
