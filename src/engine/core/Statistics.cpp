/*
 * Computes descriptive figures over the first Count values of a StatisticsRec and fits straight
 * lines by least squares. CalcStatistics works from sum and mean to the deviations, then the trend
 * and last the median, which sorts the record's own values. For the trend it hands a copy to
 * TrendOfValues, which calls LinearRegression with the positions 0, 1, 2... as x. CalcStatistics
 * reports failure through Error and zeroed results, LinearRegression through a message, with its
 * outputs left at -1.
 */
#include "engine/core/Statistics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {

// Leaves Count, Error and Values alone; the caller sets those.
void ClearResults(StatisticsRec& rec) {
  rec.Sum = rec.Minimum = rec.Maximum = rec.Mean = rec.Median = rec.Trend = 0;
  rec.SampleStdDev = rec.PopulationStdDev = rec.SumSquaredDeviations = 0;
  rec.SampleVariation = rec.PopulationVariation = 0;
}

// The coefficient of variation, computed in single precision as the program always has.
double Variation(double stdDev, double mean) {
  return static_cast<double>(static_cast<float>(stdDev * 100 / mean));
}

}  // namespace detail

// Figures whose flag is off keep what the record already held, except SumSquaredDeviations, which
// is reset to 0.
void CalcStatistics(StatisticsRec& rec, bool median, bool deviations, bool trend) {
  if (rec.Count < 1) {
    rec.Error = 0;
    rec.Count = 0;
    detail::ClearResults(rec);
    return;
  }
  try {
    // Checked before the iterators are formed, as begin + Count would otherwise run past the end;
    // the throw ends in Error = 1.
    if (static_cast<std::size_t>(rec.Count) > rec.Values.size())
      throw std::out_of_range("Count " + std::to_string(rec.Count) + " is meer dan het aantal waarden " +
                              std::to_string(rec.Values.size()));
    const auto begin = rec.Values.begin();
    const auto end = begin + rec.Count;
    const double n = rec.Count;

    rec.Error = 0;
    rec.Sum = 0;
    rec.SumSquaredDeviations = 0;
    rec.Minimum = rec.Maximum = *begin;
    for (auto it = begin; it != end; ++it) {
      rec.Sum += *it;
      if (*it > rec.Maximum) rec.Maximum = *it;
      else if (*it < rec.Minimum) rec.Minimum = *it;
    }
    rec.Mean = rec.Sum / n;

    if (deviations) {
      for (auto it = begin; it != end; ++it) rec.SumSquaredDeviations += (*it - rec.Mean) * (*it - rec.Mean);
      // For 2, 4, 6 the mean is 4 and the squares add up to 8: sample deviation sqrt(8 / 2) = 2,
      // population sqrt(8 / 3), about 1.63. Too few values give 0.
      rec.SampleStdDev = rec.Count >= 3 ? std::sqrt(rec.SumSquaredDeviations / (n - 1)) : 0;
      rec.PopulationStdDev = rec.Count >= 2 ? std::sqrt(rec.SumSquaredDeviations / n) : 0;
      if (rec.Mean == 0) {
        rec.SampleVariation = rec.PopulationVariation = 0;
      } else {
        rec.SampleVariation = detail::Variation(rec.SampleStdDev, rec.Mean);
        rec.PopulationVariation = detail::Variation(rec.PopulationStdDev, rec.Mean);
      }
    }

    // The trend follows the order the values came in, so it is taken before the median sorts them.
    if (trend) rec.Trend = TrendOfValues(std::vector<double>(begin, end));

    if (median) {
      std::sort(begin, end);
      const std::size_t half = static_cast<std::size_t>(rec.Count) / 2;
      // Sorted 1, 2, 4, 7 has half = 2 and gives (2 + 4) / 2 = 3.
      rec.Median = rec.Count % 2 == 0 ? (rec.Values[half - 1] + rec.Values[half]) / 2 : rec.Values[half];
    }
  } catch (const std::exception&) {
    detail::ClearResults(rec);
    rec.Error = 1;
  }
}

void LinearRegression(const std::vector<double>& x, const std::vector<double>& y, int first, int last,
                      double& slope, double& intercept, double& rSquared) {
  slope = intercept = rSquared = -1;
  if (x.size() != y.size() || first == last) return;
  try {
    if (first <= last && (first < 0 || static_cast<std::size_t>(last) >= x.size()))
      throw std::out_of_range("Index " + std::to_string(first) + ".." + std::to_string(last) + " buiten 0.." +
                              std::to_string(static_cast<long>(x.size()) - 1));
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int i = first; i <= last; ++i) {
      const double xi = x[static_cast<std::size_t>(i)], yi = y[static_cast<std::size_t>(i)];
      sx += xi;
      sy += yi;
      sxx += xi * xi;
      syy += yi * yi;
      sxy += xi * yi;
    }
    const double n = last - first + 1;
    // Equality means all x or all y are the same (or the range is empty); equal x would make the
    // slope's divisor 0.
    if (sx * sx == n * sxx || sy * sy == n * syy) {
      slope = intercept = rSquared = 0;
      return;
    }
    // For x 0, 1, 2 and y 1, 3, 5 the slope is (3 * 13 - 3 * 9) / (3 * 5 - 9) = 2 and the
    // intercept (9 - 2 * 3) / 3 = 1.
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    intercept = (sy - slope * sx) / n;
    const double spreadX = std::sqrt(sxx - sx * sx / n);
    const double spreadY = syy - sy * sy / n;
    // Mathematically never negative, but rounding can push it just below 0, where the square root
    // would give NaN.
    if (spreadY < 0) {
      slope = intercept = rSquared = 0;
      return;
    }
    const double denominator = spreadX * std::sqrt(spreadY);
    if (denominator != 0) {
      const double r = (sxy - sx * sy / n) / denominator;
      rSquared = r * r;
    }
  } catch (const std::exception& e) {
    ShowInternalError("Linear regression error: ", e.what());
  }
}

// The slope is the change per position, so 1, 3, 5 gives 2; an empty list gives 0.
double TrendOfValues(const std::vector<double>& values) {
  std::vector<double> positions(values.size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<double>(i);
  double slope = 0, intercept = 0, rSquared = 0;
  LinearRegression(positions, values, 0, static_cast<int>(values.size()) - 1, slope, intercept, rSquared);
  return slope;
}

}  // namespace kv
