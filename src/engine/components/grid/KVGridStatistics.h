// The statistics of the selected cells of a grid as the options dialog lists them: how many
// cells are empty, whole numbers, numbers and texts, and the total, extremes, median, mean,
// standard deviations and slope of the numbers in rows the filters show.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

// The lines of the statistics of `selection` (shown rows), values with `decimals` decimals.
std::vector<std::string> SelectionStatistics(const TKVGridModel& grid, const TGridRect& selection, int decimals);

}  // namespace kv
