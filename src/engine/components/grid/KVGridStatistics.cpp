/*
 * Sorts the cells of a selected rectangle into empty, whole, other number and text, and turns the
 * counts and the statistics of the numbers into aligned lines of text. The rectangle is first
 * clipped to the grid, then walked in shown order, skipping rows the filters hide. Numbers
 * collected on the way go through CalcStatistics in one call after the walk. Percentages are taken
 * of the whole clipped rectangle, so with hidden rows they add up to less than 100.
 */
#include "engine/components/grid/KVGridStatistics.h"

#include <algorithm>

#include "engine/platform/KZUtilsText.h"
#include "engine/core/Statistics.h"

namespace kv {

std::vector<std::string> SelectionStatistics(const TKVGridModel& grid, const TGridRect& selection, int decimals) {
  const TFormatSettings& fs = grid.FormatSettings;
  // A selection that lies outside the grid leaves bottom below top or right below left; the loops
  // then do nothing and n becomes 0.
  const int top = std::max(selection.Top, 0);
  const int bottom = std::min(selection.Bottom, grid.GetRows() - 1);
  const int left = std::max(selection.Left, 0);
  const int right = std::min(selection.Right, grid.GetColumns() - 1);

  int empty = 0, whole = 0, other = 0, text = 0;
  StatisticsRec stats;
  for (int r = top; r <= bottom; ++r) {
    // The selection counts shown rows, while visibility, flags and values are looked up by stored
    // row.
    const int stored = grid.GetDataRow(r);
    if (!grid.RowVisible.at(static_cast<std::size_t>(stored))) continue;
    for (int c = left; c <= right; ++c) {
      uint32_t f = grid.CellFlags(c, stored);
      double d = 0;
      if (!(f & (cfEmpty | cfInteger | cfFloat | cfCurrency | cfText))) {
        // A cell its filler gave no kind (the list windows' cells): the kind of what it holds.
        const TCellValue& v = grid.CellData(c, stored);
        // The screen text decides first, so a value shown as nothing counts as empty. A number is
        // whole when it survives the trip through long long: 3.0 does, 3.5 comes back as 3 and
        // does not. Only the local copy of the flags changes.
        if (grid.GetCellText(ctmScreen, stored, c).empty()) f = cfEmpty;
        else if (VarToNumber(v, fs, d)) f = d == static_cast<double>(static_cast<long long>(d)) ? cfInteger : cfFloat;
        else f = cfText;
      }
      // Empty wins over any other kind flag the cell carries.
      if (f & cfEmpty) {
        ++empty;
        continue;
      }
      // The order matters for cells with several flags: whole and currency together count as
      // whole.
      if (f & cfInteger) ++whole;
      else if (f & (cfFloat | cfCurrency)) ++other;
      else if (f & cfText) ++text;
      // A cell flagged as a number whose value does not convert stays in the counts but adds
      // nothing to the statistics.
      if ((f & (cfInteger | cfFloat | cfCurrency)) && VarToNumber(grid.CellData(c, stored), fs, d))
        stats.Values.push_back(d);
    }
  }
  stats.Count = static_cast<int32_t>(stats.Values.size());
  CalcStatistics(stats, true, true, true);

  // The whole rectangle counts, rows the filters hide included.
  const int n = std::max(right - left + 1, 0) * std::max(bottom - top + 1, 0);
  // Clamped before the narrowing cast; a -1 would otherwise become 255 places.
  const uint8_t places = static_cast<uint8_t>(std::clamp(decimals, 0, 10));
  const auto value = [&](double v) { return FloatToTextDec(places, v, fs); };
  // An empty rectangle gives 0 instead of a division by zero; 3 of 8 cells give 37.5.
  const auto percent = [&](double part) { return FloatToTextDec(1, n > 0 ? part * 100 / n : 0, fs); };
  const auto counted = [&](const char* label, int part) {
    return std::string(label) + std::to_string(part) + " (" + percent(part) + "%)";
  };

  std::vector<std::string> lines;
  lines.push_back("Aantal cellen     : " + std::to_string(n));
  lines.push_back(counted("Lege cellen       : ", empty));
  lines.push_back(counted("Gehele getallen   : ", whole));
  // Whole numbers are counted here again: 4 whole and 2 other cells show 4 on the line above and 6
  // here.
  lines.push_back(counted("Getallen          : ", whole + other));
  lines.push_back(counted("Tekst             : ", text));
  // The counts do not depend on the calculation, so they stay in the list and only the figures
  // after them are left out.
  if (stats.Error != 0) {
    lines.push_back("Fout tijdens het berekenen van de statistieken");
    return lines;
  }
  lines.push_back("Totaal            : " + value(stats.Sum));
  // Without numbers there are no extremes or mean to format, so dashes stand in their place.
  if (stats.Count == 0) {
    for (const char* label : {"Minimum           : -", "Maximum           : -", "Gemiddelde        : -",
                              "Std dev steekproef: -", "Std dev populatie : -", "Helling           : -"})
      lines.push_back(label);
    return lines;
  }
  // The deviations also in percent of the mean (0 when the mean is 0).
  const auto deviation = [&](const char* label, double sd, double variation) {
    return std::string(label) + value(sd) + " (" + FloatToTextDec(1, variation, fs) + "%)";
  };
  lines.push_back("Minimum           : " + value(stats.Minimum));
  lines.push_back("Maximum           : " + value(stats.Maximum));
  lines.push_back("Mediaan           : " + value(stats.Median));
  lines.push_back("Gemiddelde        : " + value(stats.Mean));
  lines.push_back(deviation("Std dev steekproef: ", stats.SampleStdDev, stats.SampleVariation));
  lines.push_back(deviation("Std dev populatie : ", stats.PopulationStdDev, stats.PopulationVariation));
  lines.push_back("Helling           : " + value(stats.Trend));
  return lines;
}

}  // namespace kv
