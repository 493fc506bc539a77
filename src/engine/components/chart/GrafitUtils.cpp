/*
 * Gives the chart its date unit lengths, stock series colours and axis rounding. Each function
 * depends on its arguments alone, and the two rounding functions share one test for nearly whole
 * quotients.
 */
#include "engine/components/chart/GrafitUtils.h"

#include <array>
#include <cmath>

namespace kv {

double DateUnitDays(int unit) {
  switch (unit) {
    case 1: return 3652.5;
    case 2: return 365.25;
    case 3: return 30.43;
    case 4: return 1;
    case 5: return 1.0 / 24;
    case 6: return 1.0 / 1440;
    case 7: return 1.0 / 86400;
    case 8: return 91.31;
    case 9: return 2;
    default: return 0;
  }
}

TColor DefaultSerieColor(int serie) {
  static constexpr std::array<TColor, 22> kTable = {
      0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
      0xC0C0C0, 0x008000, 0x800080, 0x808000, 0x808080, 0x800000, 0x008080, 0x000080,
      0x000000, 0x004080, 0x0080FF, 0x80FFFF, 0x80FF80, 0xFFFF80};
  // The second remainder keeps the index in 0..21 for negative numbers too: -1 gives -1, then 21;
  // series 22 wraps to entry 0.
  return kTable[static_cast<std::size_t>(((serie % 22) + 22) % 22)];
}

TColor OldFormatSerieColor(int serie) {
  static constexpr std::array<TColor, 15> kTable = {0xFF0000, 0x00DC00, 0x0000DC, 0xDCDC00, 0x00DCDC,
                                                    0xDC00DC, 0x800000, 0x008000, 0x000080, 0x808000,
                                                    0x008080, 0x800080, 0x808080, 0x000000, 0xFFFFFF};
  return kTable[static_cast<std::size_t>(((serie % 15) + 15) % 15)];
}

namespace {

bool NearWhole(double q) {
  // Both ends are tested because a division can miss a whole number from either side: 0.3 / 0.1
  // comes out just under 3, and truncation would make it 2.
  const double f = std::fabs(q) - std::trunc(std::fabs(q));
  return f < 0.001 || f > 0.999;
}

}  // namespace

double RoundDownToStep(double value, double step) {
  if (step == 0) return value;
  const double q = value / step;
  if (NearWhole(q)) return std::round(q) * step;
  // trunc goes towards zero, so a negative value needs one step more: -2.5 with step 1 gives -2,
  // then -3.
  return value >= 0 ? std::trunc(q) * step : (std::trunc(q) - 1) * step;
}

double RoundUpToStep(double value, double step) {
  if (step == 0) return value;
  const double q = value / step;
  if (NearWhole(q)) return std::round(q) * step;
  return value >= 0 ? (std::trunc(q) + 1) * step : std::trunc(q) * step;
}

}  // namespace kv
