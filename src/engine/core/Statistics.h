// Descriptive statistics of a series of amounts (count, sum, extremes, mean, median, trend,
// standard deviations and coefficients of variation) and a least-squares regression line.
// The caller fills the values and asks for the optional parts.
#pragma once

#include <cstdint>
#include <vector>

namespace kv {

using TResultsArray = std::vector<double>;

struct StatisticsRec {
  uint8_t Error = 0;       // 1 when the last computation failed
  TResultsArray Values;    // filled by the caller
  int32_t Count = 0;       // how many of the values to use, from the first
  double Sum = 0;
  double Minimum = 0;
  double Maximum = 0;
  double Mean = 0;
  double Median = 0;
  double Trend = 0;               // slope of the values against their positions 0, 1, 2, ...
  double SampleStdDev = 0;        // divisor count - 1; 0 below 3 values
  double PopulationStdDev = 0;    // divisor count; 0 below 2 values
  double SumSquaredDeviations = 0;
  double SampleVariation = 0;     // sample standard deviation in percent of the mean
  double PopulationVariation = 0; // population standard deviation in percent of the mean
};

// Fills the record from its first Count values. Asking for the median sorts those values in
// place; the trend is taken from them in the order the caller gave. A Count beyond the values
// is a failure: the results are cleared and Error is set.
void CalcStatistics(StatisticsRec& rec, bool median, bool deviations, bool trend);

// The least-squares line y = slope × x + intercept over the entries first..last. All three
// stay -1 for arrays of different lengths or a single pair, and are 0 when x or y has no
// spread.
void LinearRegression(const std::vector<double>& x, const std::vector<double>& y, int first, int last,
                      double& slope, double& intercept, double& rSquared);

// The slope of the values against their positions 0..n-1.
double TrendOfValues(const std::vector<double>& values);

}  // namespace kv
