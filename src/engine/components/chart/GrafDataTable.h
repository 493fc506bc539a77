// The chart's values as a table, for the window "Grafiek data": per XY series an X and a Y
// column, for other charts the X values beside one column per series, under two header rows of
// names and axis titles. The window copies, saves and prints the table.
#pragma once

#include <string>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

class TGrafIt;

inline constexpr int kDataDecimalsDefault = 2;
inline constexpr int kDataDecimalsMax = 15;

// Fills the grid (2 fixed rows, no fixed columns) from the chart; "Geen data" in a single text
// cell when the chart has no series.
void FillChartDataGrid(const TGrafIt& chart, TKVGridModel& grid);
// The window's title text: a blank and the shown main title.
std::string ChartDataTitle(const TGrafIt& chart);

}  // namespace kv
