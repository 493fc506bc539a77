// Where an axis puts its values on the plot: pixels per unit and the pixel of zero (or the
// decades of a log axis), the values that get a tick label and the decimals of those labels.
// The drawing of the axes walks these lists; ValueToPixel places points with the same numbers.
#pragma once

#include <vector>

#include "engine/components/chart/ChartAxisScale.h"
#include "engine/components/chart/GrafitUtils.h"

namespace kv {

// A vertical axis over the rows top..bottom: linear (value v at ZeroPixel - v x PixelsPerUnit,
// v in axis units) or by decades from DecadeMin to DecadeMax.
void LayOutYAxis(TAxisScale& a, bool log, int top, int bottom);
// The X axis of an XY chart over the columns left..right, linear or by decades.
void LayOutXAxis(TAxisScale& a, bool log, int left, int right);
// The X axis of a line, bar or area chart: categories Min..Max; returns the width of one
// category in pixels (at least 1). On a bar chart each category is a slot, on line and area
// charts the first and last category lie on the edges.
int LayOutCategoryAxis(TAxisScale& a, TGChartType type, int left, int right);

// The first and last decade of a log axis with limits min..max.
void LogDecades(double min, double max, double& decadeMin, double& decadeMax);

// Label values of a linear vertical axis, from the top down.
std::vector<double> YLabelValues(const TAxisScale& a);
// Label values of an XY chart's X axis, from the left; on a date axis (unit 1..9) decades,
// years and months step by the calendar.
std::vector<double> XLabelValues(const TAxisScale& a, bool dateAxis, int dateUnit);
// The decades of a log axis, from the bottom up.
std::vector<double> DecadeValues(const TAxisScale& a);

// Decimals of the tick labels by the fractional part of the step: Y labels (with a fixed
// power of ten: fewer by the magnitude of Max), and the labels of an XY chart's X axis.
int YLabelDecimals(const TAxisScale& a, bool fixedExponent, bool log);
int XLabelDecimals(double step);

}  // namespace kv
