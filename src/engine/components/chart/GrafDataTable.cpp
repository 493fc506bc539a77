// The chart's values as a table (see GrafDataTable.h).
#include "engine/components/chart/GrafDataTable.h"

#include <algorithm>
#include <cmath>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/grid/KVGridFlags.h"

namespace kv {

namespace {
// Flags shared by the Y cells of both layouts and by the X cells of an XY chart without dates.
constexpr uint32_t kNumberCell = cfFixedDecimals | cfFloat | cfRightAlign;
// Two header rows, but the grid needs a row below its fixed rows: a chart without points keeps one.
int FixedRowsFor(int points) { return points > 0 ? 2 : 1; }
}

std::string ChartDataTitle(const TGrafIt& chart) { return " " + chart.Data.ShownTitles.Header1; }

void FillChartDataGrid(const TGrafIt& g, TKVGridModel& grid) {
  const TGChartData& d = g.Data;
  const int S = d.NumberOfSeries;
  const int P = std::max(0, d.PointsPerSeries);
  const bool dates = g.Settings.XAsDateTime != 0;
  const TGraphTitles& t = d.ShownTitles;
  // Returning here also protects the category branch, which reads X values from series 1: with no
  // series, Index would throw std::out_of_range.
  if (S == 0) {
    grid.SetGridSize(1, 1, 0, 0);
    grid.CellFlags(0, 0) = cfText;
    grid.CellData(0, 0) = "Geen data";
    return;
  }
  // Keeps the point loops inside both the table and the value arrays: with P = 10, a stored last
  // point of 12 is read as 10.
  const auto lastOf = [&](int s) { return std::clamp(d.LastPoint[static_cast<std::size_t>(s)], 0, P); };
  if (static_cast<TGChartType>(g.Settings.GraphType) == TGChartType::XY) {
    grid.SetGridSize(P + 2, 2 * S, FixedRowsFor(P), 0);
    for (int c = 0; c < 2 * S; ++c) {
      const bool xCol = c % 2 == 0;
      grid.CellFlags(c, 0) = cfText;
      grid.CellFlags(c, 1) = cfText | cfCentre;
      for (int r = 2; r < P + 2; ++r) grid.CellFlags(c, r) = xCol && dates ? (cfDate | cfRightAlign) : kNumberCell;
    }
    for (int s = 1; s <= S; ++s) {
      // Series s takes two neighbouring columns, so series 3 gets X in column 4 and Y in column 5.
      // Point p goes to row p + 1, below header rows 0 and 1, so point 1 lands in row 2.
      const int cx = 2 * (s - 1), cy = cx + 1;
      grid.CellData(cx, 0) = d.SerieNames[static_cast<std::size_t>(s)];
      grid.CellData(cx, 1) = t.XTitle;
      grid.CellData(cy, 1) = t.YTitle;
      for (int p = 1; p <= lastOf(s); ++p) {
        // Skips both cells, so an X value without a Y does not show up as half a point.
        if (std::isnan(d.Y(s, p))) continue;  // no point
        grid.CellData(cx, p + 1) = d.X(s, p);
        grid.CellData(cy, p + 1) = d.Y(s, p);
      }
    }
    return;
  }
  grid.SetGridSize(P + 2, S + 1, FixedRowsFor(P), 0);
  for (int c = 0; c <= S; ++c) {
    grid.CellFlags(c, 0) = cfText;
    grid.CellFlags(c, 1) = cfText;
    for (int r = 2; r < P + 2; ++r) grid.CellFlags(c, r) = c == 0 ? (dates ? cfDate : cfText) : kNumberCell;
  }
  grid.CellData(0, 1) = t.XTitle;
  grid.CellData(1, 0) = t.YTitle;
  // The category column comes from series 1 and runs over all P points, not just up to its last
  // stored one, because other series may reach further.
  for (int p = 1; p <= P; ++p) grid.CellData(0, p + 1) = d.X(1, p);
  for (int s = 1; s <= S; ++s) {
    grid.CellData(s, 1) = d.SerieNames[static_cast<std::size_t>(s)];
    for (int p = 1; p <= lastOf(s); ++p)
      if (!std::isnan(d.Y(s, p))) grid.CellData(s, p + 1) = d.Y(s, p);
  }
}

}  // namespace kv
