// Copying the table settings of the settings record onto a data grid: colours, fonts, row
// heights, currency and print margins. About thirty windows call it when they make a table.
#pragma once

#include <cstdint>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

// The table settings of the record onto one grid; `valutaMode` is the display currency
// (1 euro, 0 guilder) and `screenColors` the number of colours the screen shows.
void ApplyGridSettings(TKVGridModel& grid, const TOpties& o, uint8_t valutaMode, int64_t screenColors);
// The four print margins (millimetres) onto one grid.
void ApplyPrintMargins(TKVGridModel& grid, const TOpties& o);

}  // namespace kv
