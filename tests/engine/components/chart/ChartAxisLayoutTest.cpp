// Where values land on the plot: pixels of linear, log and category axes, the label values of
// each axis kind (calendar steps on date axes) and the decimals of tick labels.
#include <gtest/gtest.h>

#include <vector>

#include "ChartTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/chart/ChartAxisLayout.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

// The decades found must be whole powers of ten around the limits, and there must be at least one
// decade between them, or a logarithmic axis would have no length.
TEST(ChartAxisLayout, LogDecadesEncloseTheLimits) {
  struct Case { double min, max, decadeMin, decadeMax; };
  // 20..2000 widens to 10..10000, while limits that are powers of ten already, as 0.01..100, stay.
  // A minimum of 0 has no logarithm and starts at 1 here; 1..1 is stretched to 1..10.
  const Case cases[] = {{0.05, 0.05, 0.01, 1}, {0, 5, 1, 10}, {1, 1, 1, 10}, {20, 2000, 10, 10000},
                        {0.01, 100, 0.01, 100}, {3, 1000, 1, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    double lo = 0, hi = 0;
    LogDecades(c.min, c.max, lo, hi);
    // The tolerance grows with the expected value, so 0.01 is checked as strictly as 10000.
    EXPECT_NEAR(c.decadeMin, lo, 1e-12 * c.decadeMin);
    EXPECT_NEAR(c.decadeMax, hi, 1e-12 * c.decadeMax);
  }
}

TEST(ChartAxisLayout, LabelValuesOfLinearAxes) {
  struct Case { double min, max, step; std::vector<double> labels; };
  // The labels run from the highest down and are multiples of the step inside the limits: 0.5..2.2
  // with step 0.5 starts at 2, not at 2.2.
  const std::vector<Case> cases = {
      {0, 100, 10, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
      {1.6, 4.4, 0.4, {4.4, 4.0, 3.6, 3.2, 2.8, 2.4, 2.0, 1.6}},
      {-6, 6, 2, {6, 4, 2, 0, -2, -4, -6}},
      {0.5, 2.2, 0.5, {2, 1.5, 1, 0.5}},
      {0, 5, 0, {5, 4, 3, 2, 1, 0}},  // a step of 0 counts as 1
  };
  for (const Case& c : cases) {
    TAxisScale a;
    a.Min = c.min;
    a.Max = c.max;
    a.Step = c.step;
    const auto labels = YLabelValues(a);
    // Must stop the test on a difference, because the loop below indexes the expected labels by
    // the size of the result.
    ASSERT_EQ(c.labels.size(), labels.size()) << c.min << ".." << c.max;
    for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_NEAR(c.labels[k], labels[k], 1e-9);
  }
  // Decade labels come from DecadeMin and DecadeMax instead of Min, Max and Step, and they run
  // upwards, unlike the linear ones above.
  TAxisScale a;
  a.DecadeMin = 0.01;
  a.DecadeMax = 100;
  EXPECT_EQ((std::vector<double>{0.01, 0.1, 1, 10, 100}), DecadeValues(a));
}

TEST(ChartAxisLayout, DateLabelsStepByTheCalendar) {
  struct Case { const char* what; TDateTime min, max; double step; int unit; std::vector<TDateTime> labels; };
  // On date axes the step is in days but the labels go by whole months or years: 30.43 moves one
  // month, 60.86 two, 91.31 three and 730.5 two years. The first label is the first month or year
  // start not before the minimum, so 17 March begins at 1 April.
  const std::vector<Case> cases = {
      {"months from the next first", EncodeDate(2021, 3, 17), EncodeDate(2021, 11, 30), 60.86, 3,
       {EncodeDate(2021, 4, 1), EncodeDate(2021, 6, 1), EncodeDate(2021, 8, 1), EncodeDate(2021, 10, 1)}},
      {"a first of the month stays", EncodeDate(2021, 3, 1), EncodeDate(2021, 6, 1), 30.43, 3,
       {EncodeDate(2021, 3, 1), EncodeDate(2021, 4, 1), EncodeDate(2021, 5, 1), EncodeDate(2021, 6, 1)}},
      {"quarters into the next year", EncodeDate(2021, 11, 1), EncodeDate(2022, 9, 1), 91.31, 8,
       {EncodeDate(2021, 11, 1), EncodeDate(2022, 2, 1), EncodeDate(2022, 5, 1), EncodeDate(2022, 8, 1)}},
      {"every second year", EncodeDate(2020, 6, 1), EncodeDate(2026, 1, 1), 730.5, 2,
       {EncodeDate(2021, 1, 1), EncodeDate(2023, 1, 1), EncodeDate(2025, 1, 1)}},
      {"decades", EncodeDate(2003, 5, 5), EncodeDate(2041, 1, 1), 3652.5, 1,
       {EncodeDate(2010, 1, 1), EncodeDate(2020, 1, 1), EncodeDate(2030, 1, 1), EncodeDate(2040, 1, 1)}},
      {"days step as numbers", EncodeDate(2021, 3, 17), EncodeDate(2021, 3, 25), 4, 4,
       {EncodeDate(2021, 3, 17), EncodeDate(2021, 3, 21), EncodeDate(2021, 3, 25)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAxisScale a;
    a.Min = c.min;
    a.Max = c.max;
    a.Step = c.step;
    // Compared without a tolerance: a label that drifts by a fraction of a day from its calendar
    // date fails.
    EXPECT_EQ(c.labels, XLabelValues(a, true, c.unit));
  }
  // Without dates the labels are multiples of the step, from the lowest up: 11 is passed over and
  // 12 is the first.
  TAxisScale a;
  a.Min = 11;
  a.Max = 28;
  a.Step = 4;
  EXPECT_EQ((std::vector<double>{12, 16, 20, 24, 28}), XLabelValues(a, false, 0));
}

TEST(ChartAxisLayout, LabelDecimalsFollowTheStep) {
  struct Case { double step; int y, x; };
  // Below a step of 0.001 no decimals are given, and 0.05 is the one step here on which the two
  // axes differ.
  const Case cases[] = {{1, 0, 0}, {0.5, 2, 2}, {0.2, 2, 2}, {0.02, 3, 3}, {0.05, 2, 0}, {0.002, 4, 4},
                        {0.001, 4, 4}, {0.0005, 0, 0}, {2.5, 2, 2}, {10, 0, 0}};
  for (const Case& c : cases) {
    TAxisScale a;
    a.Step = c.step;
    a.Max = 1;
    EXPECT_EQ(c.y, YLabelDecimals(a, false, false)) << c.step;
    EXPECT_EQ(c.x, XLabelDecimals(c.step)) << c.step;
  }
  TAxisScale a;  // fixed power of ten: fewer decimals for large limits
  a.Step = 0.5;
  a.Max = 500;
  // The same step of 0.5 got 2 decimals in the table; with the limit of 500 the first flag brings
  // it to 1, and setting the second flag too gives 2.
  EXPECT_EQ(1, YLabelDecimals(a, true, false));
  EXPECT_EQ(2, YLabelDecimals(a, true, true));
}

TEST(ValueToPixel, LinearLogAndCategoryAxes) {
  ScriptedDialogHost host;
  TGrafIt g;
  test::PrepareChart(g, TGChartType::XY, 2, 2);
  // 500 columns by 200 rows: an X range of 50 gives 10 pixels a unit and a Y range of 5 gives 40.
  // Rows count downwards, so the zero of Y lies at the bottom, 210.
  g.PlotRect = TRect{100, 10, 600, 210};
  g.ScaleX.Min = 0;
  g.ScaleX.Max = 50;
  g.ScaleY.Min = 0;
  g.ScaleY.Max = 5;
  g.ScaleY.Exponent = -2;  // labels 0..5 for values 0..0.05
  g.ScaleY2.Min = 1;
  g.ScaleY2.Max = 1000;
  g.Settings.LogY2 = 1;
  g.Settings.RightAxis[2] = 1;
  // Has to follow each change of limits, log settings or PlotRect, since ValueToPixel works with
  // the pixel values it derives.
  g.LayOutAxes();
  EXPECT_EQ(10, g.ScaleX.PixelsPerUnit);
  EXPECT_EQ(100, g.ScaleX.ZeroPixel);
  EXPECT_EQ(40, g.ScaleY.PixelsPerUnit);
  EXPECT_EQ(210, g.ScaleY.ZeroPixel);
  int column = 0, row = 0;
  // The exponent turns 0.03 into 3 on the scale, 3 * 40 = 120 rows above 210; the column is 100 +
  // 25 * 10.
  EXPECT_TRUE(g.ValueToPixel(1, 25, 0.03, column, row));
  EXPECT_EQ(350, column);
  EXPECT_EQ(210 - 120, row);
  EXPECT_TRUE(g.ValueToPixel(2, 0, 10, column, row));  // right axis: 3 decades over 200 rows
  EXPECT_EQ(210 - 67, row);
  // Zero has no place on a log axis: the answer is false, and the row is set one pixel below the
  // plot.
  EXPECT_FALSE(g.ValueToPixel(2, 0, 0, column, row));
  EXPECT_EQ(211, row);

  g.Settings.LogX = 1;
  g.ScaleX.Min = 0.5;
  g.ScaleX.Max = 50;
  g.LayOutAxes();  // decades 0.1 .. 100 over 500 columns
  EXPECT_TRUE(g.ValueToPixel(1, 10, 0, column, row));
  // 10 lies two of the three decades above 0.1, so two thirds of 500 columns.
  EXPECT_EQ(100 + 333, column);
  EXPECT_FALSE(g.ValueToPixel(1, -1, 0, column, row));
  // As with the row above, a refused value ends one pixel outside the plot, here left of 100.
  EXPECT_EQ(99, column);

  // Categories: a bar chart gives each of five categories a slot, a line chart spreads them
  // edge to edge; drawing passes the point number minus one.
  for (auto [type, perUnit] : {std::pair{TGChartType::Bar, 100.0}, std::pair{TGChartType::Line, 125.0}}) {
    TGrafIt c;
    test::PrepareChart(c, type, 1, 5);
    for (int p = 1; p <= 5; ++p) c.SetValue(1, p, p);
    c.CheckAndScale(true);
    c.PlotRect = TRect{0, 0, 500, 100};
    c.LayOutAxes();
    // Five slots in 500 columns are 100 each; from edge to edge there are only four steps, 125
    // each. CategoryWidth is 100 for both.
    EXPECT_EQ(perUnit, c.ScaleX.PixelsPerUnit);
    EXPECT_EQ(100, c.CategoryWidth);
    EXPECT_TRUE(c.ValueToPixel(1, 2, 0, column, row));
    EXPECT_EQ(static_cast<int>(2 * perUnit), column);
  }
}

}  // namespace
}  // namespace kv
