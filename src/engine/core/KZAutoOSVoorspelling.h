// The coming occurrences of one recurring transaction, as the balance forecast and the forecast
// planner walk them: from the first occurrence not yet booked up to a date. A record of the last
// book year goes on into the year after, once.
#pragma once

#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

struct TAutoOSOccurrence {
  int Period = 0;  // month 1..12 or ISO week 1..53
  int Year = 0;    // the year of the period
  TDateTime Date = 0;
};

// Calls `occurrence` for every occurrence of `r` dated up to `targetDate`, in date order, except
// those a future transaction was already made for. Throws std::invalid_argument on a date the
// record's schedule cannot make.
void ForEachAutoOSOccurrence(const Book& book, const Session& session, const AutoOverschrijvingen& r,
                             TDateTime targetDate, const std::function<void(const TAutoOSOccurrence&)>& occurrence);

}  // namespace kv
