// The weather and energy columns of the consumption table: the day weather of the settings'
// station kept for the table, the four weather columns at the table's right end (mean
// temperature, sunshine, wind and the degree days of each row's period), and the energy-total
// column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/consumption/KVWeather.h"
#include "engine/core/records/WWoning.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The days of one station from a year before the table's first date up to today.
struct TWeerCache {
  TWeatherDays Dagen;      // row 0 is day WeerStart
  int32_t WeerStart = 0;   // 0: nothing loaded; setting it to 0 forces the next load
  int32_t LaatsteDag = 0;  // the last day loaded (today at the load)
  int Station = 0;         // the station loaded (0 stands for 260)
  int32_t WeerEerste() const { return Dagen.FirstDay; }  // first and last day with data
  int32_t WeerLaatste() const { return Dagen.LastDay; }
};

// Fills the cache for a table from `start` on: station `station`'s days from the whole day of
// start - 365 up to today. A cache that already holds those days of that station is kept.
void LoadWeer(TWeerCache& cache, const std::string& settingsFolder, int station, TDateTime start, TDateTime today);

// The four weather columns at the right end: data cells (row 3 on) right-aligned floats with
// their column's decimals, header rows "Weer" (merged), the names and the units; the first
// total row (third from the bottom) marked as such across the table.
void WeerKoppen(TKVGridModel& grid);

// The energy-total column: fifth from the right when the weather columns follow it, else the
// last; its data cells get `flags`, the column a thick right edge and 2 decimals, the header
// "Energie" / "Totaal". Returns the column.
int EnergieKolom(TKVGridModel& grid, uint32_t flags, bool weergegevens);

// The mean temperature, sunshine, wind and the degree days (by the location's settings; none
// without a location) of from..to into columns first..first + 3 of `row`; a figure without
// weather data leaves its cell empty.
void WeerKolommen(TKVGridModel& grid, int firstColumn, int row, TDateTime from, TDateTime to, const TWeerCache& cache,
                  const WWoning* woning);

// WeerKolommen for data row n (table row n + 2) over the period from row date n - 1 to row
// date n, in the last four columns.
void WeerRij(TKVGridModel& grid, int n, const std::vector<TDateTime>& rowDates, const TWeerCache& cache,
             const WWoning* woning);

}  // namespace kv
