// The weather and energy columns of the consumption table.
#include "engine/consumption/KVGLWWeerCellen.h"

#include <cmath>

#include "engine/components/grid/KVGridFlags.h"

namespace kv {

void LoadWeer(TWeerCache& cache, const std::string& settingsFolder, int station, TDateTime start, TDateTime today) {
  // Loads a year more than the period shown: a start of 45000.6 asks for data from day 44635.
  const int32_t from = static_cast<int32_t>(std::floor(start)) - 365;
  const int32_t to = static_cast<int32_t>(std::floor(today));
  // The resolved station is what the cache remembers, so asking for 0 and asking for the default
  // station by number share the same data.
  const int wanted = station == 0 ? kDefaultWeatherStation : station;
  // The cache serves when it has the same station and covers the whole range asked for; a
  // WeerStart of 0 means nothing was loaded yet.
  if (cache.WeerStart != 0 && cache.Station == wanted && cache.WeerStart <= from && cache.LaatsteDag >= to) return;
  cache.Dagen = GetWeatherData(settingsFolder, wanted, from, to);
  // Recorded after the load, so an exception from it leaves the old range and station in place
  // beside the old data.
  cache.WeerStart = from;
  cache.LaatsteDag = to;
  cache.Station = wanted;
}

// Uses the last four columns, which must exist already: with 10 columns these are 6 to 9. Rows 0
// to 2 are headings and data starts at row 3. Mind the argument order: the flag calls take rows
// before columns, CellData takes the column first.
void WeerKoppen(TKVGridModel& grid) {
  const int last = grid.GetColumns() - 1;
  const int lastRow = grid.GetRows() - 1;
  if (last < 3 || lastRow < 2) return;
  const int first = last - 3;
  if (lastRow >= 3) grid.SetCellFlags(3, lastRow, first, last, cfFixedDecimals | cfFloat | cfRightAlign);
  grid.AddCellFlags(0, 0, first, last - 1, cfMerged);
  grid.AddCellFlags(0, 0, last, last, cfMergeEnd);
  grid.CellData(first, 0) = "Weer";
  const char* const names[4] = {"Temp.", "Zon", "Wind", "Gr.Dag"};
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // the escape before it.
  const char* const units[4] = {"\xC2\xB0" "C", "uur", "m/s", "\xC2\xB0" "C"};
  for (int k = 0; k < 4; ++k) {
    grid.CellData(first + k, 1) = names[k];
    grid.CellData(first + k, 2) = units[k];
  }
  // Draws the line above the last three rows: with 20 rows, above row 17.
  if (lastRow - 2 >= 0) grid.AddCellFlags(lastRow - 2, lastRow - 2, 0, last, cfThickTop);
}

int EnergieKolom(TKVGridModel& grid, uint32_t flags, bool weergegevens) {
  // The energy column stands last, or just before the four weather columns: with 10 columns it is
  // 9 without them and 5 with them.
  const int col = grid.GetColumns() - (weergegevens ? 5 : 1);
  const int lastRow = grid.GetRows() - 1;
  if (col < 0 || lastRow < 1) return -1;
  if (lastRow >= 3) grid.SetCellFlags(3, lastRow, col, col, flags);
  grid.AddCellFlags(0, lastRow, col, col, cfThickRight);
  // Only ever enlarged, so the decimals of other columns are kept.
  if (grid.RealDecimals.size() <= static_cast<std::size_t>(col)) grid.RealDecimals.resize(static_cast<std::size_t>(col) + 1);
  grid.RealDecimals[static_cast<std::size_t>(col)] = 2;
  grid.CellData(col, 0) = "Energie";
  grid.CellData(col, 1) = "Totaal";
  return col;
}

void WeerKolommen(TKVGridModel& grid, int firstColumn, int row, TDateTime from, TDateTime to, const TWeerCache& cache,
                  const WWoning* woning) {
  const int32_t f = static_cast<int32_t>(std::floor(from));
  const int32_t t = static_cast<int32_t>(std::floor(to));
  // The order must match the headings set by WeerKoppen. Degree days depend on the location's
  // settings, so without a location that cell counts as having no data.
  const float values[4] = {
      GetWeatherMean(f, t, cache.Dagen, wcTemperature),
      GetWeatherMean(f, t, cache.Dagen, wcSunshine),
      GetWeatherMean(f, t, cache.Dagen, wcWind),
      woning ? GetGraaddagen(f, t, cache.Dagen, woning->GraaddagReferentie, woning->GewogenGraaddagen != 0,
                             woning->WindEffect != 0)
             : kNoWeatherData,
  };
  for (int k = 0; k < 4; ++k) {
    const int col = firstColumn + k;
    // Compared after rounding, as the values are floats and an exact comparison would be fragile.
    if (std::lround(values[k]) == static_cast<long>(kNoWeatherData)) {
      grid.CellData(col, row) = TCellValue::Null();
      grid.AddCellFlags(row, row, col, col, cfEmpty);
    } else {
      grid.CellData(col, row) = static_cast<double>(values[k]);
      // Undoes the flag of an earlier fill, so a cell that had no data before shows its value now.
      grid.RemoveCellFlags(row, row, col, col, cfEmpty);
    }
  }
}

// Row n covers the period from date n - 1 to date n, so five dates give rows 1 to 4; any other n
// is ignored. The offset of 2 skips the headings: n = 1 is written to grid row 3.
void WeerRij(TKVGridModel& grid, int n, const std::vector<TDateTime>& rowDates, const TWeerCache& cache,
             const WWoning* woning) {
  if (n < 1 || static_cast<std::size_t>(n) >= rowDates.size()) return;
  WeerKolommen(grid, grid.GetColumns() - 4, n + 2, rowDates[static_cast<std::size_t>(n) - 1],
               rowDates[static_cast<std::size_t>(n)], cache, woning);
}

}  // namespace kv
