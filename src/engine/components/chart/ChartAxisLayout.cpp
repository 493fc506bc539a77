/*
 * Turns an axis range in chart values into pixel scales, label positions and label decimals. The
 * layout functions fill PixelsPerUnit and, on linear and category axes, ZeroPixel; the label
 * functions then read the same TAxisScale. On a logarithmic axis the layout also sets DecadeMin
 * and DecadeMax, which DecadeValues needs, so layout comes first there. Rounding and counting go
 * through two helpers that keep extreme or non-finite results within int.
 */
#include "engine/components/chart/ChartAxisLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

// The clamp comes before the cast because converting a double outside the range of int is
// undefined.
int RoundPixel(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -1e9, 1e9));
}

// A count of labels from a quotient, within what a plot can show.
int CountOf(double q) {
  // The cap also bounds the label loops when a tiny step meets a wide range.
  if (!std::isfinite(q) || q < 0) return 0;
  return static_cast<int>(std::min(q, 100000.0));
}

double Fraction(double v) { return std::fabs(v - std::trunc(v)); }

// PixelsPerUnit means pixels per decade here: 1 to 1000 over 300 pixels gives 100. ZeroPixel is
// left alone, since a logarithmic axis has no zero.
void LayOutDecades(TAxisScale& a, int length) {
  LogDecades(a.Min, a.Max, a.DecadeMin, a.DecadeMax);
  const double decades = std::log10(a.DecadeMax) - std::log10(a.DecadeMin);
  a.PixelsPerUnit = decades > 0 ? length / decades : length;
}

}  // namespace

void LogDecades(double min, double max, double& decadeMin, double& decadeMax) {
  if (max <= 0) max = 1;
  const double lMax = std::log10(max);
  decadeMax = std::pow(10.0, std::trunc(lMax));
  // The tolerance keeps a maximum that is practically a power of ten in its own decade: 1000 stays
  // 1000, while 500 goes from 100 up to 1000.
  if (std::fabs(lMax - std::trunc(lMax)) >= 0.001) decadeMax *= 10;
  if (min <= 0) {
    decadeMin = 1;
  } else {
    const double lMin = std::log10(min);
    decadeMin = std::pow(10.0, std::trunc(lMin));
    // Truncation rounds negative logarithms upwards, so a minimum below 1 needs one decade more:
    // 0.05 gives 0.1, then 0.01.
    if (min < 1 && std::fabs(lMin - std::trunc(lMin)) >= 0.001) decadeMin /= 10;
  }
  if (decadeMax <= decadeMin) decadeMax = decadeMin * 10;
}

void LayOutYAxis(TAxisScale& a, bool log, int top, int bottom) {
  const int height = bottom - top;
  if (log) {
    LayOutDecades(a, height);
    return;
  }
  a.PixelsPerUnit = a.Max != a.Min ? height / (a.Max - a.Min) : 1;
  // Pixels grow downwards, so Max lies at top: -50 to 150 between 10 and 210 puts zero at 160.
  a.ZeroPixel = RoundPixel(top + a.Max * a.PixelsPerUnit);
}

void LayOutXAxis(TAxisScale& a, bool log, int left, int right) {
  const int width = right - left;
  if (log) {
    LayOutDecades(a, width);
    return;
  }
  a.PixelsPerUnit = a.Max - a.Min > 0 ? width / (a.Max - a.Min) : 1;
  a.ZeroPixel = RoundPixel(left - a.Min * a.PixelsPerUnit);
}

int LayOutCategoryAxis(TAxisScale& a, TGChartType type, int left, int right) {
  const int width = right - left;
  const double step = a.Step != 0 ? a.Step : 1;
  const int categories = std::max(1, CountOf(std::round((a.Max - a.Min + 1) / step)));
  // Bars each need a slot, other types span the gaps between points: five categories with step 1
  // over 400 pixels give 80 or 100 pixels per unit.
  const bool slots = type == TGChartType::Bar || type == TGChartType::Bar3D;
  if (categories < 2) a.PixelsPerUnit = width;
  else a.PixelsPerUnit = width / (step * (slots ? categories : categories - 1));
  a.ZeroPixel = RoundPixel(left - (a.Min - 1) * a.PixelsPerUnit);
  return std::max(1, RoundPixel(static_cast<double>(width) / categories));
}

std::vector<double> YLabelValues(const TAxisScale& a) {
  std::vector<double> values;
  const double step = a.Step != 0 ? std::fabs(a.Step) : 1;
  const int most = CountOf(std::round((a.Max - a.Min) / step)) + 1;
  double v = RoundDownToStep(a.Max, step);
  for (int k = 0; k < most; ++k, v -= step) {
    // Repeated subtraction drifts, so the lowest label may land just under Min and still counts.
    // At Min 0 this margin is zero, and the count alone ends the loop.
    const bool nearMin = std::fabs(v - a.Min) <= 0.001 * std::fabs(a.Min);
    if (!(v >= a.Min || a.Min == 0 || nearMin)) break;
    values.push_back(v);
  }
  return values;
}

std::vector<double> DecadeValues(const TAxisScale& a) {
  std::vector<double> values;
  const int first = static_cast<int>(std::clamp(std::round(std::log10(a.DecadeMin)), -300.0, 300.0));
  const int last = static_cast<int>(std::clamp(std::round(std::log10(a.DecadeMax)), -300.0, 300.0));
  for (int k = first; k <= last; ++k) values.push_back(std::pow(10.0, k));
  return values;
}

std::vector<double> XLabelValues(const TAxisScale& a, bool dateAxis, int dateUnit) {
  std::vector<double> values;
  if (a.Step <= 0 || !std::isfinite(a.Min) || !std::isfinite(a.Max)) return values;
  const bool calendar = dateAxis && (dateUnit == 1 || dateUnit == 2 || dateUnit == 3 || dateUnit == 8);
  double v;
  if (!dateAxis) {
    v = RoundUpToStep(a.Min, a.Step);
  } else {
    v = a.Min;
    if (calendar && IsValidDateTime(v)) {
      int y, m, d;
      DecodeDate(v, y, m, d);
      const bool firstOfMonth = d == 1 && v == std::trunc(v);
      // Moves to the next boundary unless already on one: 14 May 2013 becomes 1 January 2020 for
      // unit 1, 1 January 2014 for unit 2 and 1 June 2013 for units 3 and 8.
      if (dateUnit == 1 && !(firstOfMonth && m == 1)) v = EncodeDate((y / 10 + 1) * 10, 1, 1);
      else if (dateUnit == 2 && !(firstOfMonth && m == 1)) v = EncodeDate(y + 1, 1, 1);
      else if ((dateUnit == 3 || dateUnit == 8) && !firstOfMonth) v = EncodeDate(m == 12 ? y + 1 : y, m % 12 + 1, 1);
      if (v == 0) return values;  // beyond the last day of the calendar
    }
  }
  const int most = CountOf(std::trunc((a.Max - a.Min) / a.Step)) + 2;
  for (int k = 0; k < most && v <= a.Max; ++k) {
    values.push_back(v);
    if (calendar && IsValidDateTime(v)) {
      int y, m, d;
      DecodeDate(v, y, m, d);
      double next;
      if (dateUnit == 1) next = EncodeDate(y + static_cast<int>(a.Step / 3650) * 10, 1, 1);
      else if (dateUnit == 2) next = EncodeDate(y + static_cast<int>(a.Step / 365), 1, 1);
      else {
        // Step is in days, 30 to a month: from November a step of 90 gives month 14, which becomes
        // February of the next year.
        int month = m + static_cast<int>(a.Step / 30);
        int year = y;
        if (month > 12) {  // into the next year, at most to its December
          ++year;
          month = std::min(month - 12, 12);
        }
        next = EncodeDate(year, month, 1);
      }
      // This also ends the loop when Step is less than one unit and the date would not advance.
      if (next <= v) break;  // past the calendar's end
      v = next;
    } else {
      v += a.Step;
    }
  }
  return values;
}

int YLabelDecimals(const TAxisScale& a, bool fixedExponent, bool log) {
  const double f = Fraction(a.Step);
  int d = f <= 0.0099 ? 0 : 2;
  if (f > 0.0099 && f < 0.021) d = 3;
  if (f > 0.00099 && f < 0.0021) d = 4;
  // A larger Max takes decimals away, a small one adds them: with d at 2, Max 500 leaves 1 and Max
  // 0.05 gives 4.
  if (fixedExponent && !log && a.Max > 0) d = std::max(0, d - static_cast<int>(std::trunc(std::log10(a.Max))) + 1);
  return d;
}

int XLabelDecimals(double step) {
  const double f = Fraction(step);
  int d = f <= 0.099 ? 0 : 2;
  // The later, narrower ranges override the first choice: step 0.25 keeps 2 decimals, 0.02 gets 3
  // and 0.002 gets 4.
  if (f > 0.005 && f < 0.025) d = 3;
  if (f > 0.0005 && f < 0.0025) d = 4;
  return d;
}

}  // namespace kv
