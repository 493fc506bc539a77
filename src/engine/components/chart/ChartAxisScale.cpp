#include "engine/components/chart/ChartAxisScale.h"

#include <algorithm>
#include <cmath>

#include "engine/components/chart/GrafitUtils.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace {

// The fractional part of q lies within 0.001 of zero.
bool OnStep(double q) {
  const double f = q - std::trunc(q);
  return f > -0.001 && f < 0.001;
}

}  // namespace

void ScaleAxis(TAxisScale& a, double d0, double d1, double sp, bool log, bool zeroInRange) {
  if (log) {
    if (sp >= kNoPositiveValue || sp <= 0) sp = 1;
    if (d1 <= 0) d1 = sp;
    a.Min = std::pow(10.0, std::trunc(std::log10(sp)));
    if (sp < 1) a.Min /= 10;
    const double l1 = std::log10(d1);
    a.Max = std::pow(10.0, std::trunc(l1));
    if (d1 >= 1 && l1 - std::trunc(l1) > 0.001) a.Max *= 10;
    if (a.Min == a.Max) a.Min = a.Max / 10;
    a.Exponent = 0;
    return;
  }
  double mn = d0;
  double mx = d1;
  if (zeroInRange) {
    if (d0 > 0) mn = 0;
    if (d1 < 0) mx = 0;
  }
  if (mn == mx) {
    const double widen = mx > 0 ? mx / 10 : 1;
    mx += 5 * widen;
    mn -= 5 * widen;
  }
  // Values that are not numbers (or infinite) give no range: scaled as the unit range. The
  // range is taken in halves, so that one from near the lowest to near the highest double does
  // not overflow.
  double lg = std::log10(mx / 2 - mn / 2) + std::log10(2.0);
  if (!std::isfinite(lg)) lg = 0;
  const int p = static_cast<int>(std::clamp(std::trunc(lg), -307.0, 308.0));
  const double scale = AxisPowerOfTen(p);
  mn /= scale;
  mx /= scale;
  const double o = mx - mn;
  double step;
  if (o < 0.2) step = 0.02;
  else if (o < 0.5) step = 0.1;
  else if (o < 2) step = 0.2;
  else if (o < 5) step = 0.4;
  else step = 1;
  const double qMin = mn / step;
  if (!OnStep(qMin)) mn = (std::trunc(qMin) - (mn < 0 ? 1 : 0)) * step;
  const double qMax = mx / step;
  if (!OnStep(qMax)) mx = (std::trunc(qMax) + 1) * step;
  if (!zeroInRange) {
    if (d0 >= (mn + step) * scale) mn += step;
    if (d1 <= (mx - step) * scale) mx -= step;
  }
  const double range = d1 - d0;
  if (range > 0.1 && range < 1000) {
    mn *= scale;
    mx *= scale;
    step *= scale;
    a.Exponent = 0;
  } else {
    a.Exponent = p;
    if (a.Exponent < 0) {
      a.Exponent -= 1;
      mn *= 10;
      mx *= 10;
      step *= 10;
    }
  }
  a.Min = mn;
  a.Max = mx;
  a.Step = step;
  a.MinorStep = step / 2;
}

double AxisPowerOfTen(int32_t exponent) { return std::pow(10.0, std::clamp(exponent, -307, 308)); }

int ScaleDateAxis(TAxisScale& a, double d0, double d1) {
  if (d1 <= d0) d1 = d0 + 1;  // equal values: an axis of one day
  const double r = d1 - d0;
  int unit;
  if (r <= 0.000833) unit = 7;
  else if (r <= 0.05) unit = 6;
  else if (r < 1) unit = 5;
  else if (r <= 31) unit = 4;
  else if (r <= 92) unit = 9;
  else if (r <= 366) unit = 3;
  else if (r <= 1098) unit = 8;
  else if (r <= 7300) unit = 2;
  else unit = 1;

  a.Step = DateUnitDays(unit);
  a.MinorStep = a.Step;
  if (r / a.Step > 32) a.Step *= 5;
  else if (r / a.Step > 16) a.Step *= 4;
  else if (r / a.Step > 8) a.Step *= 2;

  if (unit <= 4 || unit == 8 || unit == 9) {
    double mn = std::trunc(d0);
    int year, month, day;
    DecodeDate(mn, year, month, day);
    if (unit == 1 || unit == 2) mn = EncodeDate(year, 1, 1);
    else if (unit == 3 || unit == 8) mn = EncodeDate(year, month, 1);
    a.Min = mn;
    a.Max = mn + (std::trunc((d1 - mn) / a.Step) + 1) * a.Step;
  } else {
    // Whole hours, minutes or seconds around the data, within the days of the data.
    const double perDay = unit == 5 ? 24 : unit == 6 ? 1440 : 86400;
    const double day0 = std::trunc(d0);
    const double day1 = std::trunc(d1);
    // A value on a boundary may lie a rounding error below it: within a ten-thousandth of the
    // unit it counts as on it.
    const double down = std::floor((d0 - day0) * perDay + 1e-4);
    a.Min = day0 + down / perDay;
    const double up = std::floor((d1 - day1) * perDay + 1e-4) + 1;
    if (up < perDay) {
      a.Max = day1 + up / perDay;
    } else {
      // The next boundary would be tomorrow: the day's last second (or millisecond) instead.
      a.Max = day1 + 86399.0 / 86400;
      if (a.Max < d1) a.Max = day1 + (86400000.0 - 1) / 86400000;
    }
  }
  a.Exponent = 0;
  if (unit == 8) a.MinorStep = a.Step / 3;
  return unit;
}

void ScaleToFixedExponent(TAxisScale& a, int32_t f) {
  const double factor = AxisPowerOfTen(a.Exponent - f);
  a.Min *= factor;
  a.Max *= factor;
  a.Step *= factor;
  a.MinorStep *= factor;
  a.Exponent = f;
}

}  // namespace kv
