/*
 * Widens the selected year to whole years: 2024 with first year 2015 gives 1-1-2015 to 31-12-2026.
 */
#include "engine/tools/launchers/KZLaunchers.h"

#include <algorithm>

namespace kv {

void CalendarRange(int32_t firstBoekjaar, int32_t selBoekjaar, TDateTime& minDate, TDateTime& maxDate) {
  int32_t from = selBoekjaar - 5;
  if (firstBoekjaar > 0) from = std::min(from, firstBoekjaar);
  minDate = EncodeDate(from, 1, 1);
  maxDate = EncodeDate(selBoekjaar + 2, 12, 31);
}

}  // namespace kv
