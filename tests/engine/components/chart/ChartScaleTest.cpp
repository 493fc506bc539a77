// Axis scaling: numeric axes with rounded steps and powers of ten, log and date axes, the
// 100 % and pie charts, the checks that switch a log axis off and the question about refused
// values, sorting and zooming.
#include <gtest/gtest.h>

#include <cmath>

#include "ChartTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/chart/ChartAxisLayout.h"
#include "engine/components/chart/ChartAxisScale.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

using test::PrepareChart;

TEST(ScaleAxis, LinearAxesGetRoundStepsAndAPowerOfTen) {
  struct Case { double d0, d1; bool zero; double min, max, step; int exponent; };
  const Case cases[] = {
      {3, 3, false, 1.6, 4.4, 0.4, 0},         // all equal: widened by five steps, then tightened
      {0.003, 0.05, false, 0, 5, 1, -2},       // small values: labels 0..5 with x 10^-2
      {0, 10, false, 0, 10, 2, 0},
      {12, 87, false, 10, 90, 10, 0},           // no zero: the range stays near the data
      {12, 87, true, 0, 90, 10, 0},             // with zero included
      {-5, 5, false, -6, 6, 2, 0},
      {-87, -12, true, -90, 0, 10, 0},
      {1500, 98000, false, 0, 10, 1, 4},        // range above 1000: a power of ten
      {0, 0, false, -0.4, 0.4, 0.2, 1},         // all zero: widened, tightened, no range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d0) + ".." + std::to_string(c.d1));
    TAxisScale a;
    ScaleAxis(a, c.d0, c.d1, c.d0 > 0 ? c.d0 : kNoPositiveValue, false, c.zero);
    EXPECT_NEAR(c.min, a.Min, 1e-9);
    EXPECT_NEAR(c.max, a.Max, 1e-9);
    EXPECT_NEAR(c.step, a.Step, 1e-9);
    EXPECT_NEAR(c.step / 2, a.MinorStep, 1e-9);
    EXPECT_EQ(c.exponent, a.Exponent);
  }
}

// Values near the end of what a double holds get an axis like any other: a handful of round
// steps times a power of ten, holding the data, so that the labels and lines over it end.
TEST(ScaleAxis, HugeValuesGiveAFewRoundStepsThatHoldTheData) {
  struct Case { double d0, d1; bool zero; };
  const Case cases[] = {
      {1e259, 1e260, false}, {0, 1e260, false},    {-1e260, 1e260, false}, {1e260, 1e260, false},
      {1e260, 3e260, true},  {-4e261, -1e260, false}, {1e300, 1.7e308, false}, {-1.7e308, 1.7e308, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d0) + ".." + std::to_string(c.d1));
    TAxisScale a;
    ScaleAxis(a, c.d0, c.d1, c.d0 > 0 ? c.d0 : kNoPositiveValue, false, c.zero);
    ASSERT_TRUE(std::isfinite(a.Min) && std::isfinite(a.Max) && std::isfinite(a.Step));
    ASSERT_GT(a.Step, 0);
    ASSERT_LT(a.Min, a.Max);
    const double steps = (a.Max - a.Min) / a.Step;
    EXPECT_LE(steps, 50) << "a handful of labels, not thousands";
    const double unit = std::pow(10.0, a.Exponent);
    EXPECT_LE(a.Min * unit, c.d0 + std::fabs(c.d0) * 1e-12) << "the axis starts at or below the data";
    EXPECT_GE(a.Max * unit, c.d1 - std::fabs(c.d1) * 1e-12) << "and ends at or above it";
    const std::vector<double> labels = YLabelValues(a);
    EXPECT_GE(labels.size(), 2u);
    EXPECT_LE(labels.size(), 51u);
    const std::vector<double> xLabels = XLabelValues(a, false, 0);
    EXPECT_LE(xLabels.size(), 52u);
  }
}

TEST(ScaleAxis, LogAxesSpanWholeDecades) {
  struct Case { double sp, d1, min, max; };
  const Case cases[] = {{3, 450, 1, 1000}, {0.02, 0.05, 0.01, 0.1}, {5, 5, 1, 10}, {1, 100, 1, 100},
                        {0.5, 20, 0.1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sp) + ".." + std::to_string(c.d1));
    TAxisScale a;
    a.Step = 7;
    ScaleAxis(a, c.sp, c.d1, c.sp, true, false);
    EXPECT_NEAR(c.min, a.Min, 1e-12);
    EXPECT_NEAR(c.max, a.Max, 1e-12);
    EXPECT_EQ(0, a.Exponent);
    EXPECT_EQ(7, a.Step);  // untouched on a log axis
  }
}

TEST(ScaleAxis, FixedExponentRescalesLimitsAndSteps) {
  TAxisScale a;
  ScaleAxis(a, 0.003, 0.05, 0.003, false, false);  // 0..5 x 10^-2
  ScaleToFixedExponent(a, -3);
  EXPECT_NEAR(0, a.Min, 1e-12);
  EXPECT_NEAR(50, a.Max, 1e-9);
  EXPECT_NEAR(10, a.Step, 1e-9);
  EXPECT_NEAR(5, a.MinorStep, 1e-9);
  EXPECT_EQ(-3, a.Exponent);
}

TEST(ScaleDateAxis, TheRangeChoosesUnitAndStep) {
  const double start = EncodeDate(2021, 3, 17) + 0.25;
  struct Case { double days; int unit; double step, minor; TDateTime min; };
  const Case cases[] = {
      {250, 3, 60.86, 30.43, EncodeDate(2021, 3, 1)},      // months, from the first of the month
      {70, 9, 10, 2, EncodeDate(2021, 3, 17)},             // two-day unit, step 10
      {40, 9, 8, 2, EncodeDate(2021, 3, 17)},              // two-day unit, step 8
      {20, 4, 4, 1, EncodeDate(2021, 3, 17)},
      {800, 8, 91.31 * 2, 91.31 * 2 / 3, EncodeDate(2021, 3, 1)},  // quarters, minor a third
      {3000, 2, 730.5, 365.25, EncodeDate(2021, 1, 1)},
      {9000, 1, 3652.5, 3652.5, EncodeDate(2021, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    TAxisScale a;
    a.Exponent = 4;
    EXPECT_EQ(c.unit, ScaleDateAxis(a, start, start + c.days));
    EXPECT_NEAR(c.step, a.Step, 1e-9);
    EXPECT_NEAR(c.minor, a.MinorStep, 1e-9);
    EXPECT_EQ(c.min, a.Min);
    EXPECT_NEAR(a.Min + (std::trunc((start + c.days - a.Min) / a.Step) + 1) * a.Step, a.Max, 1e-9);
    EXPECT_GE(a.Max, start + c.days);
    EXPECT_EQ(0, a.Exponent);
  }
}

TEST(ScaleDateAxis, TimeUnitsRoundToWholeHoursMinutesAndSeconds) {
  const double day = EncodeDate(2021, 3, 17);
  const auto at = [&](int h, int m, int s) { return day + (h * 3600 + m * 60 + s) / 86400.0; };
  struct Case { double d0, d1; int unit; double min, max; };
  const Case cases[] = {
      {at(9, 20, 0), at(17, 40, 0), 5, at(9, 0, 0), at(18, 0, 0)},
      {at(22, 10, 0), at(23, 30, 0), 5, at(22, 0, 0), at(23, 59, 59)},  // no next hour today
      {at(9, 20, 10), at(9, 50, 30), 6, at(9, 20, 0), at(9, 51, 0)},
      {at(9, 20, 10), at(9, 20, 50), 7, at(9, 20, 10), at(9, 20, 51)},
      {(9 * 60 + 20) / 1440.0, (17 * 60) / 1440.0, 5, 9 / 24.0, 18 / 24.0},  // times of day only
  };
  for (const Case& c : cases) {
    TAxisScale a;
    EXPECT_EQ(c.unit, ScaleDateAxis(a, c.d0, c.d1));
    EXPECT_NEAR(c.min, a.Min, 1e-9);
    EXPECT_NEAR(c.max, a.Max, 1e-9);
    EXPECT_LE(a.Min, c.d0 + 1e-9);
    EXPECT_GE(a.Max, c.d1 - 1e-9);
  }
  // Equal values: an axis of one day.
  TAxisScale a;
  EXPECT_EQ(4, ScaleDateAxis(a, at(12, 0, 0), at(12, 0, 0)));
  EXPECT_EQ(day, a.Min);
  EXPECT_EQ(day + 2, a.Max);
}

TEST(RoundToStep, TolerantOfNearlyWholeQuotients) {
  EXPECT_NEAR(4.5, RoundDownToStep(4.7, 0.5), 1e-12);
  EXPECT_NEAR(-5, RoundDownToStep(-4.7, 0.5), 1e-12);
  EXPECT_NEAR(5, RoundDownToStep(4.9999, 0.5), 1e-12);  // within 0.001 of a whole step
  EXPECT_NEAR(5, RoundUpToStep(4.7, 0.5), 1e-12);
  EXPECT_NEAR(-4.5, RoundUpToStep(-4.7, 0.5), 1e-12);
  EXPECT_NEAR(4.5, RoundUpToStep(4.50001, 0.5), 1e-12);
}

// ---- The engine's CheckAndScale -------------------------------------------------------------

TEST(CheckAndScale, XYChartScalesBothAxesFromTheShownSeries) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 3, 4);
  for (int p = 1; p <= 4; ++p) {
    g.SetXYValue(1, p, p * 10, 3);
    g.SetXYValue(2, p, p, 5000);  // hidden: not part of any range
    g.SetXYValue(3, p, p, 0.5 * p);
  }
  g.Settings.SerieVisible[2] = 0;
  g.Settings.RightAxis[3] = 1;
  g.CheckAndScale(true);
  EXPECT_TRUE(g.ReadyToDraw);
  EXPECT_EQ(2, g.ShownSeries);
  EXPECT_TRUE(g.AnyRightAxis);
  EXPECT_EQ(1, g.ScaleX.DataMin);
  EXPECT_EQ(40, g.ScaleX.DataMax);
  EXPECT_NEAR(1.6, g.ScaleY.Min, 1e-9);  // only series 1 on the left: 3..3
  EXPECT_NEAR(4.4, g.ScaleY.Max, 1e-9);
  EXPECT_EQ(0.5, g.ScaleY2.DataMin);
  EXPECT_EQ(2, g.ScaleY2.DataMax);
  EXPECT_EQ(0u, host.Count());
}

// A bar's length stands for its value, so a bar chart's value axis always holds 0: 484 beside
// 1.144 is a bar less than half as long, not a ninth. A line chart keeps its axis near the data.
TEST(CheckAndScale, ABarChartsValueAxisHoldsZero) {
  ScriptedDialogHost host;
  struct Case { TGChartType type; double sign; double min, max; };
  const Case cases[] = {
      {TGChartType::Bar, 1, 0, 1.8},  // x 10^3
      {TGChartType::Bar3D, 1, 0, 1.8},
      {TGChartType::Bar, -1, -1.8, 0},
      {TGChartType::Line, 1, 0.4, 1.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.sign));
    TGrafIt g;
    PrepareChart(g, c.type, 3, 1);
    g.SetValue(1, 1, c.sign * 484);   // ING
    g.SetValue(2, 1, c.sign * 1144);  // Bunq
    g.SetValue(3, 1, c.sign * 1620);  // the fund
    ASSERT_EQ(g.Settings.ZeroInRangeY, 0) << "the default settings do not ask for 0";
    g.CheckAndScale(true);
    EXPECT_EQ(g.ScaleY.Exponent, 3);
    EXPECT_NEAR(g.ScaleY.Min, c.min, 1e-9);
    EXPECT_NEAR(g.ScaleY.Max, c.max, 1e-9);
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST(CheckAndScale, FixedExponentAndUserLimits) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 1, 2);
  g.SetXYValue(1, 1, 0.003, 0.003);
  g.SetXYValue(1, 2, 0.05, 0.05);
  g.Settings.UseFixedExponentY = 1;
  g.Settings.FixedExponentY = -3;
  g.Settings.AutoScaleX = 0;
  g.Settings.UserMinX = -1;
  g.Settings.UserMaxX = 9;
  g.Settings.UserStepX = 2;
  g.Settings.UserMinorStepX = 1;
  g.CheckAndScale(true);
  EXPECT_NEAR(50, g.ScaleY.Max, 1e-9);
  EXPECT_EQ(-3, g.ScaleY.Exponent);
  EXPECT_EQ(-1, g.ScaleX.Min);
  EXPECT_EQ(9, g.ScaleX.Max);
  EXPECT_EQ(2, g.ScaleX.Step);
  EXPECT_EQ(1, g.ScaleX.MinorStep);
}

TEST(CheckAndScale, DateAxisWritesItsUnitIntoTheSettings) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 1, 2);
  const double start = EncodeDate(2022, 5, 10);
  g.SetXYValue(1, 1, start, 1);
  g.SetXYValue(1, 2, start + 250, 2);
  g.Settings.XAsDateTime = 1;
  g.CheckAndScale(true);
  EXPECT_EQ(3, g.Settings.DateUnit);
  EXPECT_EQ(EncodeDate(2022, 5, 1), g.ScaleX.Min);
  EXPECT_NEAR(60.86, g.ScaleX.Step, 1e-9);

  // Without automatic scaling the user's limits stay; unit and steps come from their range.
  g.Settings.AutoScaleX = 0;
  g.Settings.UserMinX = start;
  g.Settings.UserMaxX = start + 40;
  g.CheckAndScale(true);
  EXPECT_EQ(9, g.Settings.DateUnit);
  EXPECT_EQ(start, g.ScaleX.Min);
  EXPECT_EQ(start + 40, g.ScaleX.Max);
  EXPECT_EQ(8, g.ScaleX.Step);
}

TEST(CheckAndScale, StackedTo100GivesZeroToHundred) {
  ScriptedDialogHost host;
  for (TGChartType type : {TGChartType::Bar, TGChartType::Line, TGChartType::Area}) {
    SCOPED_TRACE(static_cast<int>(type));
    TGrafIt g;
    PrepareChart(g, type, 2, 3, TGChartSubType::stacked);
    for (int p = 1; p <= 3; ++p) {
      g.SetValue(1, p, 1000 * p);
      g.SetValue(2, p, -7);
    }
    g.Settings.StackedTo100 = 1;
    g.Settings.AutoScaleY = 0;  // makes no difference
    g.CheckAndScale(true);
    EXPECT_EQ(0, g.ScaleY.Min);
    EXPECT_EQ(100, g.ScaleY.Max);
    EXPECT_EQ(10, g.ScaleY.Step);
    EXPECT_EQ(5, g.ScaleY.MinorStep);
    EXPECT_EQ(1, g.ScaleX.Min);
    EXPECT_EQ(3, g.ScaleX.Max);
    ASSERT_EQ(4u, g.ColumnTotals.size());
    EXPECT_EQ(2007, g.ColumnTotals[2]);
  }
}

TEST(CheckAndScale, StackedRangeSumsPositiveAndNegativeParts) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::Bar, 3, 2, TGChartSubType::stacked);
  const double values[3][2] = {{5, -1}, {4, -2}, {-3, 6}};
  for (int s = 1; s <= 3; ++s)
    for (int p = 1; p <= 2; ++p) g.SetValue(s, p, values[s - 1][p - 1]);
  g.CheckAndScale(true);
  EXPECT_EQ(9, g.ScaleY.DataMax);   // 5 + 4 at point 1
  EXPECT_EQ(-3, g.ScaleY.DataMin);  // -1 - 2 at point 2, -3 at point 1
  EXPECT_FALSE(g.AnyRightAxis);
}

TEST(CheckAndScale, PieChartShowsAtMostFifteenPies) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::Pie, 2, 10);
  // Twenty points: more than the data check allows for a new pie chart, so the arrays are
  // made while the chart is a bar chart and the type changes afterwards, as the options can.
  g.Settings.GraphType = static_cast<uint8_t>(TGChartType::Bar);
  ASSERT_TRUE(g.ResetDataArray(2, 20, false));
  for (int p = 1; p <= 20; ++p) {
    g.SetXLabel(p, "P" + std::to_string(p));
    g.SetValue(1, p, p);
    g.SetValue(2, p, -1);
  }
  g.Settings.GraphType = static_cast<uint8_t>(TGChartType::Pie);
  g.CheckAndScale(true);
  EXPECT_EQ(1, g.ScaleX.Min);
  EXPECT_EQ(15, g.ScaleX.Max);
  EXPECT_EQ("P1", g.PieTitles[0]);
  EXPECT_EQ("P15", g.PieTitles[14]);
  EXPECT_EQ(16, g.PieTotals[14]);  // |15| + |-1|
  EXPECT_EQ(2, g.Data.X(2, 7));    // slices numbered by series
}

TEST(CheckAndScale, PieSlicesSortedByValue) {
  ScriptedDialogHost host;
  TGrafIt g;
  test::PrepareChart(g, TGChartType::Pie, 3, 1);
  const double values[] = {5, -2, 3};
  const char* names[] = {"vijf", "min twee", "drie"};
  for (int s = 1; s <= 3; ++s) {
    g.SetValue(s, 1, values[s - 1]);
    g.Data.SerieNames[static_cast<std::size_t>(s)] = names[s - 1];
  }
  g.Settings.SortPieValues = 1;
  g.CheckAndScale(true);
  EXPECT_EQ(10, g.PieTotals[0]);
  const double sorted[] = {-2, 3, 5};
  const char* sortedNames[] = {"min twee", "drie", "vijf"};
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(sorted[s - 1], g.Data.Y(s, 1));
    EXPECT_EQ(sortedNames[s - 1], g.Data.SerieNames[static_cast<std::size_t>(s)]);
  }
}

TEST(CheckAndScale, RightAxisWithUserLimits) {
  ScriptedDialogHost host;
  TGrafIt g;
  test::PrepareChart(g, TGChartType::XY, 2, 2);
  for (int p = 1; p <= 2; ++p) {
    g.SetXYValue(1, p, p, p);
    g.SetXYValue(2, p, p, 1000 * p);
  }
  g.Settings.RightAxis[2] = 1;
  g.Settings.AutoScaleY2 = 0;
  g.Settings.UserMinY2 = 0;
  g.Settings.UserMaxY2 = 3;
  g.Settings.UserStepY2 = 0.5;
  g.Settings.UserMinorStepY2 = 0.25;
  g.Settings.UseFixedExponentY2 = 1;
  g.Settings.FixedExponentY2 = 3;
  g.CheckAndScale(true);
  EXPECT_EQ(0, g.ScaleY2.Min);
  EXPECT_EQ(3, g.ScaleY2.Max);
  EXPECT_EQ(0.5, g.ScaleY2.Step);
  EXPECT_EQ(0.25, g.ScaleY2.MinorStep);
  EXPECT_EQ(3, g.ScaleY2.Exponent);
  EXPECT_NEAR(1, g.ScaleY.Min, 1e-9);  // the left axis only holds series 1: 1..2
  EXPECT_NEAR(2, g.ScaleY.Max, 1e-9);
}

TEST(CheckAndScale, LogAxisWithoutPositiveValuesIsSwitchedOff) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 1, 2);
  g.SetXYValue(1, 1, -3, -5);
  g.SetXYValue(1, 2, 0, -1);
  g.Settings.LogX = 1;
  g.Settings.LogY = 1;
  g.CheckAndScale(true);
  ASSERT_EQ(2u, host.Count());
  for (const auto& box : host.Boxes()) {
    EXPECT_EQ("Er kunnen geen negatieve waarden op een logschaal geplot worden! Logschaal uitgeschakeld.",
              box.message);
    EXPECT_EQ(TMsgDlgType::mtWarning, box.type);
  }
  EXPECT_EQ(0, g.Settings.LogX);
  EXPECT_EQ(0, g.Settings.LogY);
  EXPECT_NEAR(-5.2, g.ScaleY.Min, 1e-9);  // scaled as a linear axis instead

  // One positive value is enough to keep the log axis.
  host.Clear();
  g.Settings.LogY = 1;
  g.SetXYValue(1, 2, 0, 20);
  g.CheckAndScale(true);
  EXPECT_EQ(0u, host.Count());
  EXPECT_EQ(1, g.Settings.LogY);
  EXPECT_NEAR(10, g.ScaleY.Min, 1e-12);
  EXPECT_NEAR(100, g.ScaleY.Max, 1e-12);
}

TEST(CheckAndScale, RefusedValuesAreCountedAndAskedAbout) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 2, 3);
  g.SetXYValue(1, 1, 1, 1);
  g.SetXYValue(1, 2, 2, 3);
  g.CheckAndScale(true);
  ASSERT_EQ(0u, host.Count());
  const TAxisScale before = g.ScaleY;

  g.SetValue(1, 3, 100);       // not on an XY chart
  g.SetXYValue(3, 1, 1, 100);  // no series 3
  g.SetXYValue(1, 4, 1, 100);  // no point 4
  EXPECT_EQ(3, g.RefusedValues());
  g.ReadyToDraw = false;
  host.Answer(mrNo);
  g.CheckAndScale(true);
  ASSERT_EQ(1u, host.Count());
  EXPECT_EQ("3 punten vallen buiten de opgegeven range! Dit wordt meestal veroorzaakt door een verkeerd "
            "grafiektype. Wilt u de grafiek toch weergeven?",
            host.LastBox().message);
  EXPECT_FALSE(g.ReadyToDraw);  // "Nee": nothing changes
  EXPECT_EQ(before.Max, g.ScaleY.Max);

  host.Answer(mrYes);  // asked again at every scaling until the next ResetDataArray
  g.CheckAndScale(true);
  EXPECT_EQ(2u, host.Count());
  EXPECT_TRUE(g.ReadyToDraw);

  g.ResetDataArray(2, 3, false);
  EXPECT_EQ(0, g.RefusedValues());
  g.CheckAndScale(true);
  EXPECT_EQ(2u, host.Count());
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST(CheckAndScale, SortingOnX) {
  ScriptedDialogHost host;
  {  // Line chart: series 1's X orders the points; Y of every series moves along.
    TGrafIt g;
    PrepareChart(g, TGChartType::Line, 2, 4);
    const double xs[] = {30, 10, 40, 20};
    for (int p = 1; p <= 4; ++p) {
      g.SetXYValue(1, p, xs[p - 1], p);
      g.SetXYValue(2, p, 0, 10 * p);
      g.Data.PointLabels[static_cast<std::size_t>(p)] = "L" + std::to_string(p);
    }
    g.Settings.SortOnX = 1;
    g.CheckAndScale(true);
    const double sortedY1[] = {2, 4, 1, 3};
    for (int p = 1; p <= 4; ++p) {
      EXPECT_EQ(10 * p, g.Data.X(1, p));
      EXPECT_EQ(sortedY1[p - 1], g.Data.Y(1, p));
      EXPECT_EQ(10 * sortedY1[p - 1], g.Data.Y(2, p));
      EXPECT_EQ("L" + std::to_string(p), g.Data.PointLabels[static_cast<std::size_t>(p)]);  // labels stay
    }
  }
  {  // XY chart: each series on its own X values.
    TGrafIt g;
    PrepareChart(g, TGChartType::XY, 2, 3);
    const double xs[2][3] = {{3, 1, 2}, {-1, -5, 7}};
    for (int s = 1; s <= 2; ++s)
      for (int p = 1; p <= 3; ++p) g.SetXYValue(s, p, xs[s - 1][p - 1], 100 * s + p);
    g.Settings.SortOnX = 1;
    g.CheckAndScale(true);
    EXPECT_EQ(1, g.Data.X(1, 1));
    EXPECT_EQ(102, g.Data.Y(1, 1));
    EXPECT_EQ(3, g.Data.X(1, 3));
    EXPECT_EQ(-5, g.Data.X(2, 1));
    EXPECT_EQ(202, g.Data.Y(2, 1));
    EXPECT_EQ(7, g.Data.X(2, 3));
  }
}

TEST(ZoomTo, SetsRoundedUserLimitsAndTurnsAutomaticScalingOff) {
  ScriptedDialogHost host;
  TGrafIt g;
  PrepareChart(g, TGChartType::XY, 1, 3);
  for (int p = 1; p <= 3; ++p) g.SetXYValue(1, p, p * 10, p);
  g.CheckAndScale(false);
  g.ZoomTo(27, 12.5, 2.9, 1.1, 0, 1);
  EXPECT_FALSE(g.ReadyToDraw);  // keeps what it was
  EXPECT_EQ(0, g.Settings.AutoScaleX + g.Settings.AutoScaleY + g.Settings.AutoScaleY2);
  EXPECT_NEAR(12, g.Settings.UserMinX, 1e-9);
  EXPECT_NEAR(28, g.Settings.UserMaxX, 1e-9);
  EXPECT_NEAR(2, g.Settings.UserStepX, 1e-9);
  EXPECT_NEAR(12, g.ScaleX.Min, 1e-9);
  EXPECT_NEAR(1, g.Settings.UserMinY, 1e-9);
  EXPECT_NEAR(3, g.Settings.UserMaxY, 1e-9);
  EXPECT_NEAR(1, g.ScaleY.Min, 1e-9);

  g.ZoomReset();
  EXPECT_EQ(3, g.Settings.AutoScaleX + g.Settings.AutoScaleY + g.Settings.AutoScaleY2);
  EXPECT_NEAR(8, g.ScaleX.Min, 1e-9);
  EXPECT_NEAR(32, g.ScaleX.Max, 1e-9);

  // A bar chart zooms on whole categories within the data.
  TGrafIt bar;
  PrepareChart(bar, TGChartType::Bar, 1, 6);
  for (int p = 1; p <= 6; ++p) bar.SetValue(1, p, p);
  bar.CheckAndScale(true);
  bar.ZoomTo(1.4, 9.5, 0, 1, 0, 1);
  EXPECT_EQ(2, bar.Settings.UserMinX);
  EXPECT_EQ(6, bar.Settings.UserMaxX);
  EXPECT_EQ(2, bar.ScaleX.Min);
  EXPECT_EQ(6, bar.ScaleX.Max);
}

}  // namespace
}  // namespace kv
