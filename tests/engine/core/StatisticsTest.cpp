/*
 * Checks a statistics routine and a linear regression against results worked out by hand. A helper
 * turns a list of numbers into a record, and the routine runs on it with three flags, for the
 * median, the deviations and the trend. The answers come back in the same record, whose value list
 * may have been sorted meanwhile. One record is reused over several calls, so those also show that
 * old answers are overwritten. The regression takes two lists and an inclusive index range, and
 * marks input it cannot use with -1 in its outputs.
 */
#include "engine/core/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ScriptedDialogHost.h"

namespace kv {
namespace {

StatisticsRec Of(std::vector<double> values) {
  StatisticsRec rec;
  // Count is read before the list is moved into the record; after the move the size of the
  // parameter could no longer be relied on.
  rec.Count = static_cast<int32_t>(values.size());
  rec.Values = std::move(values);
  return rec;
}

}  // namespace

TEST(CalcStatistics, FourValues) {
  StatisticsRec rec = Of({1, 2, 3, 4});
  CalcStatistics(rec, true, true, true);
  EXPECT_EQ(rec.Error, 0);
  EXPECT_DOUBLE_EQ(rec.Sum, 10);
  EXPECT_DOUBLE_EQ(rec.Minimum, 1);
  EXPECT_DOUBLE_EQ(rec.Maximum, 4);
  EXPECT_DOUBLE_EQ(rec.Mean, 2.5);
  EXPECT_DOUBLE_EQ(rec.Median, 2.5);
  // The deviations from 2.5 square to 2.25 + 0.25 + 0.25 + 2.25 = 5. The population divides that
  // by 4 and the sample by 3, and the variations are those deviations as a percentage of the mean.
  EXPECT_DOUBLE_EQ(rec.SumSquaredDeviations, 5);
  EXPECT_DOUBLE_EQ(rec.PopulationStdDev, std::sqrt(1.25));
  EXPECT_DOUBLE_EQ(rec.SampleStdDev, std::sqrt(5.0 / 3));
  EXPECT_FLOAT_EQ(rec.SampleVariation, std::sqrt(5.0 / 3) * 100 / 2.5);
  EXPECT_FLOAT_EQ(rec.PopulationVariation, std::sqrt(1.25) * 100 / 2.5);
  EXPECT_DOUBLE_EQ(rec.Trend, 1);
}

TEST(CalcStatistics, FewValues) {
  StatisticsRec one = Of({5});
  CalcStatistics(one, true, true, true);
  EXPECT_DOUBLE_EQ(one.Sum, 5);
  EXPECT_DOUBLE_EQ(one.Minimum, 5);
  EXPECT_DOUBLE_EQ(one.Maximum, 5);
  EXPECT_DOUBLE_EQ(one.Mean, 5);
  EXPECT_DOUBLE_EQ(one.Median, 5);
  EXPECT_EQ(one.SampleStdDev, 0);
  EXPECT_EQ(one.PopulationStdDev, 0);
  EXPECT_EQ(one.Trend, -1);  // a single pair gives no line

  StatisticsRec two = Of({2, 4});
  CalcStatistics(two, false, true, false);
  EXPECT_EQ(two.SampleStdDev, 0);  // fewer than 3 values
  EXPECT_DOUBLE_EQ(two.PopulationStdDev, 1);

  // The mean is the divisor of a variation, so with a mean of 0 both variations are expected as 0
  // instead of infinity.
  StatisticsRec zeroMean = Of({-1, 1});
  CalcStatistics(zeroMean, false, true, false);
  EXPECT_DOUBLE_EQ(zeroMean.PopulationStdDev, 1);
  EXPECT_EQ(zeroMean.PopulationVariation, 0);
  EXPECT_EQ(zeroMean.SampleVariation, 0);

  StatisticsRec spread = Of({-2, 5, -7, 3});
  CalcStatistics(spread, false, false, false);
  EXPECT_DOUBLE_EQ(spread.Minimum, -7);
  EXPECT_DOUBLE_EQ(spread.Maximum, 5);
}

TEST(CalcStatistics, MedianSortsTheValuesTrendKeepsTheirOrder) {
  StatisticsRec rec = Of({3, 1, 2});
  CalcStatistics(rec, true, false, false);
  EXPECT_DOUBLE_EQ(rec.Median, 2);
  EXPECT_EQ(rec.Values, (std::vector<double>{1, 2, 3}));

  // A falling series stays falling, even when the median sorts it.
  StatisticsRec falling = Of({4, 3, 2, 1});
  // Sorted first, these values would give a slope of +1; the -1 shows that the trend uses the
  // order in which they were passed.
  CalcStatistics(falling, true, false, true);
  EXPECT_DOUBLE_EQ(falling.Trend, -1);
  EXPECT_DOUBLE_EQ(falling.Median, 2.5);
  EXPECT_EQ(falling.Values, (std::vector<double>{1, 2, 3, 4}));
}

TEST(CalcStatistics, CountDecidesWhichValuesCount) {
  StatisticsRec rec = Of({5, 1, 100});
  rec.Count = 2;
  CalcStatistics(rec, true, false, false);
  EXPECT_DOUBLE_EQ(rec.Sum, 6);
  EXPECT_DOUBLE_EQ(rec.Median, 3);
  EXPECT_EQ(rec.Values, (std::vector<double>{1, 5, 100}));  // the rest is left alone

  // The record still holds the sum 6 and median 3 of the call before, so the zeros below show that
  // a refused call clears them.
  rec.Count = 4;  // more than there are
  CalcStatistics(rec, true, true, true);
  EXPECT_EQ(rec.Error, 1);
  EXPECT_EQ(rec.Sum, 0);
  EXPECT_EQ(rec.Median, 0);

  rec.Count = 0;
  CalcStatistics(rec, true, true, true);
  EXPECT_EQ(rec.Error, 0);
  EXPECT_EQ(rec.Sum, 0);
  EXPECT_EQ(rec.Mean, 0);
}

TEST(LinearRegression, Lines) {
  double slope, intercept, r2;
  // With means 3 and 4 the products of the deviations add up to 6 and the squares of x to 10:
  // slope 6 / 10, intercept 4 - 0.6 x 3 = 2.2.
  LinearRegression({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}, 0, 4, slope, intercept, r2);
  EXPECT_DOUBLE_EQ(slope, 0.6);
  EXPECT_DOUBLE_EQ(intercept, 2.2);
  EXPECT_DOUBLE_EQ(r2, 0.6);

  LinearRegression({0, 1, 2, 3}, {9, 1, 2, 9}, 1, 2, slope, intercept, r2);  // a part of the arrays
  EXPECT_DOUBLE_EQ(slope, 1);
  EXPECT_DOUBLE_EQ(intercept, 0);
  EXPECT_DOUBLE_EQ(r2, 1);

  LinearRegression({1, 2, 3}, {7, 7, 7}, 0, 2, slope, intercept, r2);  // no spread in y
  EXPECT_EQ(slope, 0);
  EXPECT_EQ(intercept, 0);
  EXPECT_EQ(r2, 0);
  LinearRegression({4, 4, 4}, {1, 2, 3}, 0, 2, slope, intercept, r2);  // no spread in x
  EXPECT_EQ(slope, 0);

  LinearRegression({1, 2}, {1, 2, 3}, 0, 1, slope, intercept, r2);  // lengths differ
  EXPECT_EQ(slope, -1);
  EXPECT_EQ(intercept, -1);
  EXPECT_EQ(r2, -1);
  LinearRegression({1, 2}, {1, 2}, 1, 1, slope, intercept, r2);  // one pair
  EXPECT_EQ(slope, -1);

  EXPECT_DOUBLE_EQ(TrendOfValues({10, 8, 6}), -2);
  EXPECT_EQ(TrendOfValues({}), 0);
}

TEST(LinearRegression, IndexOutsideTheArraysIsReported) {
  ScriptedDialogHost host;
  double slope, intercept, r2;
  LinearRegression({1, 2, 3}, {1, 2, 3}, 0, 3, slope, intercept, r2);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.substr(0, 44), "Linear regression error: \r\rInterne foutmeldi");
  EXPECT_EQ(slope, -1);
}

}  // namespace kv
