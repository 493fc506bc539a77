// What the window launchers work out before a window shows: the range of the floating
// calendar.
#pragma once

#include <cstdint>

#include "engine/platform/KVDateCore.h"

namespace kv {

// The calendar's range: from 1 January of the earlier of `selBoekjaar` - 5 and the book's first
// year to 31 December of `selBoekjaar` + 2. Without book years (`firstBoekjaar` 0) the range
// starts five years back.
void CalendarRange(int32_t firstBoekjaar, int32_t selBoekjaar, TDateTime& minDate, TDateTime& maxDate);

}  // namespace kv
