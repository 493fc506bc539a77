// The scale of one chart axis and the rules that compute it from a data range: rounded steps
// with an optional zero, decades on a logarithmic axis, calendar units on a date axis and a
// fixed power of ten for the labels.
#pragma once

#include <cstdint>

namespace kv {

constexpr double kNoPositiveValue = 1e300;  // SmallestPositive when no value is above zero

// One axis (X, left Y or right Y). Limits and steps are in axis units: data values divided by
// 10 to the power Exponent.
struct TAxisScale {
  double Min = 0;
  double Max = 0;
  double Step = 0;
  double MinorStep = 0;
  int32_t Exponent = 0;  // shown as " x 10" and a superscript after the axis title when not 0
  // Laid down when the axis is drawn: pixels per unit (per decade on a log axis), the pixel of
  // value 0, the first and last decade of a log axis.
  double PixelsPerUnit = 0;
  int32_t ZeroPixel = 0;
  double DecadeMin = 0;
  double DecadeMax = 0;
  // The data range the automatic scale starts from.
  double DataMin = 0;
  double DataMax = 0;
  double SmallestPositive = kNoPositiveValue;
};

// A numeric axis from the data minimum d0, maximum d1 and smallest positive value sp.
// Log: whole decades around the data, Exponent 0, the steps untouched. Linear: a step of
// 1, 2 or 4 times a power of ten (or 2 hundredths) giving limits on whole steps, optionally
// with zero inside, tightened by a step where the data allow, and a power of ten in Exponent
// unless the data range lies strictly between 0.1 and 1000. MinorStep is half the step.
void ScaleAxis(TAxisScale& a, double d0, double d1, double sp, bool log, bool zeroInRange);

// A date axis from the first and last day (with fractions). Returns the date unit chosen
// (1..9): limits start on a calendar boundary of that unit, steps are the unit's length, made
// 2, 4 or 5 times longer so that there are at most 8, 16 or 32 of them. When all values are
// equal the range counts as one day. Time units keep the date of the data, so values that carry
// a date stay on the axis; values that are times of day alone get limits of the same day 0.
int ScaleDateAxis(TAxisScale& a, double d0, double d1);

// Shows the axis with the power of ten F: limits and steps are recomputed to match.
void ScaleToFixedExponent(TAxisScale& a, int32_t f);

// 10 to the power of an axis's exponent, over the whole range of a double (values up to about
// 1E308 have an exponent above 255).
double AxisPowerOfTen(int32_t exponent);

}  // namespace kv
