// The chart engine's small shared vocabulary: chart types, sub-types and legend places as they
// are stored (one byte each), the limits of a chart, the lengths of the date-axis units and the
// rounding of axis limits to whole steps.
#pragma once

#include <cstdint>

#include "engine/platform/KVColors.h"

namespace kv {

enum class TGChartType : uint8_t { XY = 0, Line = 1, Bar = 2, Area = 3, Pie = 4, Bar3D = 5 };
enum class TGChartSubType : uint8_t { Standard = 0, stacked = 1 };
enum class TGLegendLoc : uint8_t { LGLeft = 0, LGRight = 1, LGBottom = 2, LGNone = 3, LGFree = 4 };

constexpr int kMaxChartType = 5;
constexpr int kMaxChartSubType = 1;
constexpr int kMaxLegendLoc = 4;

constexpr int kMaxSeries = 100;  // series are numbered 1..100
constexpr int kMaxPies = 15;     // a pie chart shows at most 15 pies (points)

// The text fields of the chart blocks: titles and series names are 60 characters, date and
// time formats 32, the header of a chart settings file 14.
constexpr int kChartTitleLength = 60;
constexpr int kChartFormatLength = 32;
constexpr int kGofHeaderLength = 14;

// Date-axis units (the setting `DateUnit`): 1 decade, 2 year, 3 month, 4 day, 5 hour, 6 minute,
// 7 second, 8 quarter, 9 two days.
constexpr int kMaxDateUnit = 9;
// The length of a unit in days; 0 for a code outside 1..9.
double DateUnitDays(int unit);

// The line colour a fresh engine gives series s (s mod 22 in the chart's own table).
TColor DefaultSerieColor(int serie);
// The colour an old-format settings file gives series 21..100 (s mod 15 in its table).
TColor OldFormatSerieColor(int serie);

// Value rounded to a multiple of Step: down (or up) unless Value / Step lies within 0.001 of a
// whole number, in which case that whole number counts.
double RoundDownToStep(double value, double step);
double RoundUpToStep(double value, double step);

}  // namespace kv
