// Drawing whole charts on a recording canvas: what is drawn where for the chart types, the
// legend layouts and the messages drawn into the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ChartTestUtil.h"
#include "RecordingCanvas.h"
#include "ScriptedDialogHost.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/core/KZUtilsDate.h"

namespace kv {
namespace {

using test::PrepareChart;
using test::RecordingCanvas;
using test::TCanvasCall;

class DrawnChart : public ::testing::Test {
protected:
  DrawnChart() { g.SetCanvas(&canvas); }
  void Draw() {
    canvas.ClearCalls();
    g.CheckAndScale(true);
    g.Draw();
  }
  std::vector<TCanvasCall> TextCalls() const {
    std::vector<TCanvasCall> out;
    for (const auto& c : canvas.Calls)
      if (c.Op == "TextOut" || c.Op == "TextOutVertical") out.push_back(c);
    return out;
  }
  bool HasText(const std::string& t) const {
    for (const auto& c : TextCalls())
      if (c.Text == t) return true;
    return false;
  }
  const TCanvasCall* FindText(const std::string& t) const {
    for (const auto& c : canvas.Calls)
      if ((c.Op == "TextOut" || c.Op == "TextOutVertical") && c.Text == t) return &c;
    return nullptr;
  }
  // Rectangles drawn with a solid brush of this colour: bars, or with `legend` the symbols of
  // the legend.
  std::vector<TCanvasCall> Rects(TColor brush, bool legend = false) const {
    std::vector<TCanvasCall> out;
    const auto& l = g.LegendBox;
    for (const auto& c : canvas.CallsOf("Rectangle")) {
      const bool inLegend = l.Shown && c.Args[0] >= l.Left && c.Args[2] <= l.Right && c.Args[1] >= l.Top &&
                            c.Args[3] <= l.Bottom;
      if (c.Brush.Color == brush && c.Brush.Style == TBrushStyle::bsSolid && inLegend == legend) out.push_back(c);
    }
    return out;
  }
  int CategoryStart(int p) const {
    return g.ScaleX.ZeroPixel + static_cast<int>(std::round((p - 1) * g.ScaleX.PixelsPerUnit));
  }

  ScriptedDialogHost host;
  RecordingCanvas canvas{600, 400};
  TGrafIt g;
};

TEST_F(DrawnChart, AllSeriesHiddenSaysSoAndDrawsNoAxes) {
  PrepareChart(g, TGChartType::XY, 3, 4);
  for (int s = 1; s <= 3; ++s)
    for (int p = 1; p <= 4; ++p) g.SetXYValue(s, p, p, s * p);
  for (int s = 1; s <= 3; ++s) g.Settings.SerieVisible[static_cast<std::size_t>(s)] = 0;
  Draw();
  const auto texts = TextCalls();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "Geen data om weer te geven. De weergave van 3 series is uitgeschakeld!");
  EXPECT_EQ(texts[0].Args[0], 10);
  EXPECT_EQ(texts[0].Args[1], 10);
  EXPECT_TRUE(canvas.CallsOf("LineTo").empty());
  EXPECT_FALSE(g.LegendBox.Shown);
}

TEST_F(DrawnChart, TwoOverlappingBarsCoverTheirColumnsOfAHundredPixelCategory) {
  // The geometry itself, with the fractions held as singles.
  const TBarGeometry geo = BarGeometry(100, 0.9f, 0.3f, 2);
  EXPECT_EQ(geo.Group, 89);
  EXPECT_EQ(geo.Offset, 5);
  EXPECT_NEAR(geo.Width, 52.35, 0.01);
  EXPECT_NEAR(geo.Spacing, 36.65, 0.01);
  EXPECT_EQ(geo.Left(0), 5);
  EXPECT_EQ(geo.Right(0), 57);
  EXPECT_EQ(geo.Left(1), 42);
  EXPECT_EQ(geo.Right(1), 94);

  // And a drawn chart whose categories are 100 pixels wide.
  PrepareChart(g, TGChartType::Bar, 2, 3);
  g.Settings.BarWidth = 0.9f;
  g.Settings.BarOverlap = 0.3f;
  g.Settings.ZeroInRangeY = 1;
  g.Settings.FillColor[1] = clRed;
  g.Settings.FillColor[2] = clBlue;
  for (int p = 1; p <= 3; ++p) {
    g.SetValue(1, p, 2 + p);
    g.SetValue(2, p, 4 - p + 0.5);
    g.SetXLabel(p, "C" + std::to_string(p));
  }
  Draw();
  g.SetOuterRect(0, 0, 600 + 300 - g.PlotRect.Width(), 400);
  Draw();
  ASSERT_EQ(g.PlotRect.Width(), 300);
  ASSERT_EQ(g.CategoryWidth, 100);
  const auto red = Rects(clRed), blue = Rects(clBlue);
  ASSERT_EQ(red.size(), 3u);
  ASSERT_EQ(blue.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    const int x = CategoryStart(p);
    EXPECT_EQ(red[static_cast<std::size_t>(p - 1)].Args[0] - x, 5) << p;
    EXPECT_EQ(red[static_cast<std::size_t>(p - 1)].Args[2] - x, 57) << p;
    EXPECT_EQ(blue[static_cast<std::size_t>(p - 1)].Args[0] - x, 42) << p;
    EXPECT_EQ(blue[static_cast<std::size_t>(p - 1)].Args[2] - x, 94) << p;
    // Each bar stands on the zero row and reaches its value.
    int col, row;
    g.ValueToPixel(1, 0, 2 + p, col, row);
    EXPECT_EQ(red[static_cast<std::size_t>(p - 1)].Args[1], row);
    EXPECT_EQ(red[static_cast<std::size_t>(p - 1)].Args[3], g.ScaleY.ZeroPixel);
  }
  EXPECT_TRUE(HasText("C1"));
  EXPECT_TRUE(HasText("C3"));
}

TEST_F(DrawnChart, PieOfThreeEqualSlicesRunsClockwiseFromTheTopWithDutchPercentages) {
  PrepareChart(g, TGChartType::Pie, 3, 1);
  for (int s = 1; s <= 3; ++s) g.SetValue(s, 1, 10);
  g.SetXLabel(1, "Taart");
  g.Settings.PieShowPercent = 1;
  g.Settings.PieDecimals = 1;
  Draw();
  const auto pies = canvas.CallsOf("Pie");
  ASSERT_EQ(pies.size(), 3u);
  // Start angles counter-clockwise from three o'clock: 90, -30, -150; each slice 120 degrees
  // clockwise (negative span).
  const double starts[] = {90, -30, -150};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(pies[k].Args[4], starts[k], 1) << k;
    EXPECT_NEAR(pies[k].Args[5], -120, 1) << k;
  }
  std::vector<TCanvasCall> labels;
  for (const auto& c : TextCalls())
    if (c.Text == "33,3%") labels.push_back(c);
  ASSERT_EQ(labels.size(), 3u);
  // The first label lies right of the centre and above it (the slice from 12 to 4 o'clock), the
  // second below, the third left.
  const int cx = (pies[0].Args[0] + pies[0].Args[2]) / 2;
  const int cy = (pies[0].Args[1] + pies[0].Args[3]) / 2;
  EXPECT_GT(labels[0].Args[0], cx);
  EXPECT_LT(labels[0].Args[1], cy);
  EXPECT_GT(labels[1].Args[1], cy);
  EXPECT_LT(labels[2].Args[0], cx);
  EXPECT_TRUE(HasText("Taart"));
}

TEST_F(DrawnChart, StackedHundredPercentBarsStackAbsoluteShares) {
  PrepareChart(g, TGChartType::Bar, 3, 1, TGChartSubType::stacked);
  g.Settings.StackedTo100 = 1;
  const double values[] = {1, 3, -4};
  const TColor colours[] = {clRed, clLime, clBlue};
  for (int s = 1; s <= 3; ++s) {
    g.SetValue(s, 1, values[s - 1]);
    g.Settings.FillColor[static_cast<std::size_t>(s)] = colours[s - 1];
  }
  g.SetXLabel(1, "Alles");
  Draw();
  EXPECT_EQ(g.ScaleY.Min, 0);
  EXPECT_EQ(g.ScaleY.Max, 100);
  const auto row = [&](double pct) { return g.ScaleY.ZeroPixel - static_cast<int>(std::round(pct * g.ScaleY.PixelsPerUnit)); };
  const double edges[] = {0, 12.5, 50, 100};
  for (int s = 0; s < 3; ++s) {
    const auto r = Rects(colours[s]);
    ASSERT_FALSE(r.empty()) << s;
    const auto& bar = r.front();
    EXPECT_EQ(std::max(bar.Args[1], bar.Args[3]), row(edges[s])) << s;
    EXPECT_EQ(std::min(bar.Args[1], bar.Args[3]), row(edges[s + 1])) << s;
  }
  EXPECT_EQ(row(100), g.PlotRect.Top);
}

TEST_F(DrawnChart, PiesThatDoNotFitSaySo) {
  PrepareChart(g, TGChartType::Pie, 2, 15);
  for (int p = 1; p <= 15; ++p) {
    g.SetValue(1, p, 1);
    g.SetValue(2, p, 2);
  }
  g.SetOuterRect(0, 0, 150, 120);
  Draw();
  EXPECT_TRUE(HasText("Te weinig ruimte voor het afbeelden van de grafiek!"));
  EXPECT_TRUE(canvas.CallsOf("Pie").empty());
}

// A bottom legend of 7 series in a plot that holds 3 columns has 3 rows filled row by row; a
// left legend of 7 series in a plot that holds 5 rows has 2 columns filled column by column.
TEST_F(DrawnChart, LegendLayoutsFillRowsOrColumns) {
  PrepareChart(g, TGChartType::Line, 7, 3);
  for (int s = 1; s <= 7; ++s)
    for (int p = 1; p <= 3; ++p) g.SetValue(s, p, s + p);
  for (int s = 1; s <= 7; ++s) g.Data.SerieNames[static_cast<std::size_t>(s)] = "Reeks" + std::to_string(s);
  const int u = g.ScaleUnit();

  // Bottom. Column width: the widest name + 20u + 6u; three of them fit into plot width - 10u.
  g.Settings.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGBottom);
  Draw();
  const int columnWidth = g.LegendBox.ColumnWidth;
  g.SetOuterRect(0, 0, 3 * columnWidth + 10 * u + 2 * u + 5, 400);
  Draw();
  EXPECT_EQ(g.LegendBox.Columns, 3);
  EXPECT_EQ(g.LegendBox.Rows, 3);
  const TCanvasCall* r2 = FindText("Reeks2");
  const TCanvasCall* r4 = FindText("Reeks4");
  const TCanvasCall* r1 = FindText("Reeks1");
  ASSERT_TRUE(r1 && r2 && r4);
  EXPECT_EQ(r2->Args[1], r1->Args[1]);  // 1 2 3 on the first row
  EXPECT_EQ(r2->Args[0] - r1->Args[0], columnWidth);
  EXPECT_EQ(r4->Args[0], r1->Args[0]);  // 4 starts the second row
  EXPECT_EQ(r4->Args[1] - r1->Args[1], g.LegendBox.RowHeight);
  EXPECT_EQ(g.LegendSerieAt(r4->Args[0] + 2, r4->Args[1] + 2), 4);
  // The legend sits centred at the bottom and the plot ends above it.
  EXPECT_LT(g.PlotRect.Bottom, g.LegendBox.Top);

  // Left: rows := (plot height - 10u) div row height.
  g.Settings.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGLeft);
  const int rowHeight = g.LegendBox.RowHeight;
  g.SetOuterRect(0, 0, 600, 5 * rowHeight + 10 * u + 2 * u + 3);
  Draw();
  EXPECT_EQ(g.LegendBox.Rows, 5);
  EXPECT_EQ(g.LegendBox.Columns, 2);
  r1 = FindText("Reeks1");
  r2 = FindText("Reeks2");
  const TCanvasCall* r6 = FindText("Reeks6");
  ASSERT_TRUE(r1 && r2 && r6);
  EXPECT_EQ(r2->Args[0], r1->Args[0]);  // 1..5 down the first column
  EXPECT_EQ(r2->Args[1] - r1->Args[1], rowHeight);
  EXPECT_EQ(r6->Args[1], r1->Args[1]);  // 6 heads the second column
  EXPECT_EQ(r6->Args[0] - r1->Args[0], g.LegendBox.ColumnWidth);
  EXPECT_EQ(g.LegendSerieAt(r6->Args[0] + 2, r6->Args[1] + 2), 6);
  EXPECT_EQ(g.LegendSerieAt(r2->Args[0] + 2, r2->Args[1] + 2), 2);
  EXPECT_EQ(g.LegendBox.Left, 0 + u);
  EXPECT_EQ(g.PlotRect.Left, g.LegendBox.Right + 3 * u + g.LabelMarginLeft);
}

TEST_F(DrawnChart, HiddenSeriesStayInTheLegendInSilver) {
  PrepareChart(g, TGChartType::Bar, 2, 2);
  for (int p = 1; p <= 2; ++p) {
    g.SetValue(1, p, p);
    g.SetValue(2, p, 2 * p);
  }
  g.Data.SerieNames[1] = "Aan";
  g.Data.SerieNames[2] = "Uit";
  g.Settings.FillColor[2] = clBlue;
  g.Settings.SerieVisible[2] = 0;
  Draw();
  ASSERT_NE(FindText("Uit"), nullptr);
  EXPECT_EQ(FindText("Uit")->Font.Color, clSilver);
  EXPECT_TRUE(Rects(clBlue).empty());  // no bar of the hidden series
  EXPECT_TRUE(Rects(clBlue, true).empty());
  EXPECT_EQ(Rects(clSilver, true).size(), 1u);
}

TEST_F(DrawnChart, Bar3DShowsTitlesAndLegendOnly) {
  PrepareChart(g, TGChartType::Bar3D, 2, 3);
  for (int p = 1; p <= 3; ++p) g.SetValue(1, p, p);
  g.Data.ShownTitles.Header1 = "Drie D";
  Draw();
  EXPECT_TRUE(HasText("Drie D"));
  EXPECT_TRUE(g.LegendBox.Shown);
  EXPECT_TRUE(canvas.CallsOf("LineTo").empty());
}

TEST_F(DrawnChart, AnXYSeriesWithAFitDrawsMarkersAndTheFitButNoJoiningLines) {
  PrepareChart(g, TGChartType::XY, 1, 5);
  for (int p = 1; p <= 5; ++p) g.SetXYValue(1, p, p, 2 * p + (p % 2));
  g.Settings.SerieLine[1] = TSerieLine{clRed, 1, 1};
  g.Settings.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGNone);
  g.Settings.HorGridLines = g.Settings.VertGridLines = 0;
  Draw();
  const auto redLines = [&]() {
    int n = 0;
    for (const auto& c : canvas.CallsOf("LineTo"))
      if (c.Pen.Color == clRed) ++n;
    return n;
  };
  EXPECT_GE(redLines(), 4);  // the series line joins the points
  g.FitSettings.At(0, 1) = ftLinear;
  Draw();
  // Now only the fitted straight line: its pieces lie on one line through the fit.
  const auto lines = canvas.CallsOf("LineTo");
  std::vector<TCanvasCall> red;
  for (const auto& c : lines)
    if (c.Pen.Color == clRed) red.push_back(c);
  ASSERT_FALSE(red.empty());
  const double slope = g.FitCoefficients[1];
  EXPECT_NEAR(slope, 2.0, 0.01);
  for (const auto& c : red) {
    const int dx = c.Args[2] - c.Args[0];
    const int dy = c.Args[3] - c.Args[1];
    if (std::abs(dx) < 20) continue;
    const double pixelSlope = -static_cast<double>(dy) / dx;
    EXPECT_NEAR(pixelSlope, slope * g.ScaleY.PixelsPerUnit / g.ScaleX.PixelsPerUnit, 0.1);
  }
}

TEST_F(DrawnChart, TitlesAndAxisLabelsUseDutchNumbers) {
  PrepareChart(g, TGChartType::XY, 1, 3);
  g.SetXYValue(1, 1, 0.5, 1.25);
  g.SetXYValue(1, 2, 1.5, 1.5);
  g.SetXYValue(1, 3, 2.5, 1.75);
  g.Data.ShownTitles.Header1 = "Kop";
  g.Data.ShownTitles.XTitle = "Dagen";
  g.Data.ShownTitles.YTitle = "Euro";
  Draw();
  EXPECT_TRUE(HasText("Kop"));
  EXPECT_TRUE(HasText("Dagen"));
  EXPECT_TRUE(HasText("Euro"));
  bool comma = false;
  for (const auto& c : TextCalls())
    if (c.Text.find(',') != std::string::npos && c.Text.find_first_not_of("0123456789,-") == std::string::npos)
      comma = true;
  EXPECT_TRUE(comma);
}

// An XY chart over dates labels its X axis with dates for every span; a span of one to three months
// (the axis steps by two days) shows days and months, as a span of a month does.
TEST_F(DrawnChart, ADateAxisOfOneToThreeMonthsIsLabelledWithDays) {
  const TDateTime start = EncodeDate(2024, 3, 1);
  for (const int days : {20, 60, 90}) {
    SCOPED_TRACE(days);
    PrepareChart(g, TGChartType::XY, 1, 3);
    g.Settings.XAsDateTime = 1;
    g.SetXYValue(1, 1, start, 10);
    g.SetXYValue(1, 2, start + days / 2, 12);
    g.SetXYValue(1, 3, start + days, 11);
    Draw();
    int dayLabels = 0;
    for (const auto& c : TextCalls())
      if (c.Text.size() >= 5 && (c.Text.find("-mrt") != std::string::npos || c.Text.find("-apr") != std::string::npos ||
                                 c.Text.find("-mei") != std::string::npos))
        ++dayLabels;
    EXPECT_GE(dayLabels, 3);
  }
}

TEST_F(DrawnChart, NearestPointAnswersWithinTwoUnits) {
  PrepareChart(g, TGChartType::XY, 2, 3);
  for (int p = 1; p <= 3; ++p) {
    g.SetXYValue(1, p, p, p);
    g.SetXYValue(2, p, p, 10 - p);
  }
  Draw();
  int col, row;
  g.ValueToPixel(2, 2, 8, col, row);
  int s = 0, p = 0;
  EXPECT_TRUE(g.FindNearestPoint(col + 2 * g.ScaleUnit(), row - 1, s, p));
  EXPECT_EQ(s, 2);
  EXPECT_EQ(p, 2);
  EXPECT_FALSE(g.FindNearestPoint(col + 2 * g.ScaleUnit() + 1, row, s, p));
}

// A value stored as NaN is no point: a line passes from the point before it to the one after,
// a bar chart leaves its bar out, and neither the scale nor the hit test knows it.
TEST_F(DrawnChart, ANaNValueIsLeftOutOfLinesAndBars) {
  for (TGChartType type : {TGChartType::Line, TGChartType::Bar}) {
    const bool bar = type == TGChartType::Bar;
    PrepareChart(g, type, 1, 3);
    g.Settings.SerieLine[1] = TSerieLine{clRed, 1, 1};
    g.Settings.FillColor[1] = clRed;
    g.Settings.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGNone);
    g.Settings.HorGridLines = g.Settings.VertGridLines = 0;
    g.Settings.ZeroInRangeY = bar ? 1 : 0;  // bars stand on zero
    g.SetValue(1, 1, 40);
    g.SetValue(1, 2, std::nan(""));
    g.SetValue(1, 3, 80);
    Draw();
    EXPECT_DOUBLE_EQ(g.ScaleY.DataMin, 40) << bar;
    EXPECT_DOUBLE_EQ(g.ScaleY.DataMax, 80) << bar;
    const int x1 = CategoryStart(1), x2 = CategoryStart(2), x3 = CategoryStart(3);
    int col, row40, row80;
    g.ValueToPixel(1, 0, 40, col, row40);
    g.ValueToPixel(1, 0, 80, col, row80);
    int s = 0, p = 0;
    if (bar) {
      EXPECT_EQ(Rects(clRed).size(), 2u);
      EXPECT_FALSE(g.FindBarAt(x2 + g.CategoryWidth / 2, g.ScaleY.ZeroPixel - 1, s, p));
      EXPECT_FALSE(g.FindBarAt(x2 + g.CategoryWidth / 2, g.ScaleY.ZeroPixel + 1, s, p));
      continue;
    }
    // One straight line from the first point to the third; nothing ends at the second category.
    bool joined = false;
    for (const auto& c : canvas.CallsOf("LineTo")) {
      if (c.Pen.Color != clRed) continue;
      EXPECT_NE(c.Args[0], x2);
      EXPECT_NE(c.Args[2], x2);
      if (c.Args[0] == x1 && c.Args[1] == row40 && c.Args[2] == x3 && c.Args[3] == row80) joined = true;
    }
    EXPECT_TRUE(joined);
    for (int y : {g.ScaleY.ZeroPixel, (row40 + row80) / 2, g.PlotRect.Top, g.PlotRect.Bottom})
      EXPECT_FALSE(g.FindBarAt(x2, y, s, p) && p == 2) << y;
    EXPECT_FALSE(g.FindNearestPoint(x2, g.ScaleY.ZeroPixel, s, p) && p == 2);
  }
}

// A line chart of one period (the first year of a book) has one point a series: each series
// still shows as a line in its own colour, a level across the plot at its value, and not only
// as the marker some series have. In a chart of more periods a series with a single point gets
// a level as wide as its category.
TEST_F(DrawnChart, ALineSeriesOfOnePointShowsAsALevel) {
  const TColor colours[] = {clRed, clBlue, clGreen};
  const auto levelOf = [this](TColor colour, double value, int left, int right) {
    int col = 0, row = 0;
    g.ValueToPixel(1, 0, value, col, row);
    for (const auto& c : canvas.CallsOf("LineTo"))
      if (c.Pen.Color == colour && c.Args[1] == row && c.Args[3] == row && std::min(c.Args[0], c.Args[2]) <= left &&
          std::max(c.Args[0], c.Args[2]) >= right)
        return true;
    return false;
  };
  PrepareChart(g, TGChartType::Line, 3, 1);
  g.Settings.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGNone);
  g.Settings.HorGridLines = g.Settings.VertGridLines = 0;
  const double values[] = {484, 1144, 1620};
  for (int k = 1; k <= 3; ++k) {
    g.Settings.SerieLine[static_cast<std::size_t>(k)] = TSerieLine{colours[k - 1], 1, 1};
    g.Settings.MarkerType[static_cast<std::size_t>(k)] = k == 3 ? 1 : 0;  // only the fund has markers
    g.SetValue(k, 1, values[k - 1]);
  }
  Draw();
  for (int k = 1; k <= 3; ++k)
    EXPECT_TRUE(levelOf(colours[k - 1], values[k - 1], g.PlotRect.Left, g.PlotRect.Right)) << "series " << k;

  PrepareChart(g, TGChartType::Line, 2, 3);
  g.Settings.LegendLocation = static_cast<uint8_t>(TGLegendLoc::LGNone);
  g.Settings.HorGridLines = g.Settings.VertGridLines = 0;
  g.Settings.SerieLine[1] = TSerieLine{clRed, 1, 1};
  g.Settings.SerieLine[2] = TSerieLine{clBlue, 1, 1};
  for (int p = 1; p <= 3; ++p) {
    g.SetValue(1, p, 100.0 * p);
    g.SetValue(2, p, p == 2 ? 150 : std::nan(""));
  }
  Draw();
  const int x2 = CategoryStart(2), half = g.CategoryWidth / 2;
  EXPECT_TRUE(levelOf(clBlue, 150, x2 - half + 1, x2 + half - 1));
  EXPECT_FALSE(levelOf(clBlue, 150, g.PlotRect.Left, g.PlotRect.Right)) << "no wider than its category";
  EXPECT_FALSE(levelOf(clRed, 200, x2 - half + 1, x2 + half - 1)) << "a series of more points is joined as ever";
}

// A chart of values about 1E260 with the default settings is drawn like any other: a few
// labels and grid lines on each axis, its points inside the plot.
TEST_F(DrawnChart, HugeValuesGetAFewLabelsAndTheirPointsInThePlot) {
  for (TGChartType type : {TGChartType::XY, TGChartType::Line, TGChartType::Bar}) {
    SCOPED_TRACE(static_cast<int>(type));
    PrepareChart(g, type, 2, 4);
    for (int p = 1; p <= 4; ++p) {
      g.SetXYValue(1, p, p * 1e260, p * 2e259);
      g.SetXYValue(2, p, p * 1e260, -p * 3e259);
    }
    Draw();
    ASSERT_TRUE(g.ReadyToDraw);
    EXPECT_LT(TextCalls().size(), 120u);
    EXPECT_LT(canvas.CallsOf("LineTo").size(), 400u);
    for (int s = 1; s <= 2; ++s)
      for (int p = 1; p <= 4; ++p) {
        int col = 0, row = 0;
        g.ValueToPixel(s, g.Data.X(s, p), g.Data.Y(s, p), col, row);
        EXPECT_GE(row, g.PlotRect.Top - 1) << s << " " << p;
        EXPECT_LE(row, g.PlotRect.Bottom + 1) << s << " " << p;
        if (type == TGChartType::XY) {
          EXPECT_GE(col, g.PlotRect.Left - 1) << s << " " << p;
          EXPECT_LE(col, g.PlotRect.Right + 1) << s << " " << p;
        }
      }
  }
}

TEST_F(DrawnChart, FindBarAtFollowsTheBars) {
  PrepareChart(g, TGChartType::Bar, 2, 2);
  for (int p = 1; p <= 2; ++p) {
    g.SetValue(1, p, 5);
    g.SetValue(2, p, 8);
  }
  Draw();
  const TBarGeometry geo = BarGeometry(g.CategoryWidth, g.Settings.BarWidth, g.Settings.BarOverlap, 2);
  int col, row;
  g.ValueToPixel(2, 0, 8, col, row);
  int s = 0, p = 0;
  ASSERT_TRUE(g.FindBarAt(CategoryStart(2) + geo.Right(1) - 1, row + 2, s, p));
  EXPECT_EQ(s, 2);
  EXPECT_EQ(p, 2);
  g.ValueToPixel(1, 0, 5, col, row);
  EXPECT_FALSE(g.FindBarAt(CategoryStart(1) + geo.Left(0) + 1, row - 3, s, p));  // above bar 1
}

// In a stacked chart the hit test finds the slice the drawing stacked at that place: a series'
// part of the bar, its band of an area between two categories, its corner of a line; values
// below zero stack downwards, and with 100 % the shares of the column's total.
TEST_F(DrawnChart, FindBarAtFindsTheSliceOfAStack) {
  struct Case {
    const char* what;
    TGChartType type;
    bool to100;
  };
  const Case cases[] = {{"bars", TGChartType::Bar, false},
                        {"bars to 100 %", TGChartType::Bar, true},
                        {"areas", TGChartType::Area, false},
                        {"lines", TGChartType::Line, false}};
  const double values[3][3] = {{10, 12, 8}, {20, 16, 24}, {-6, -9, -4}};  // [series][point]
  for (const Case& c : cases) {
    PrepareChart(g, c.type, 3, 3, TGChartSubType::stacked);
    g.Settings.StackedTo100 = c.to100 ? 1 : 0;
    for (int s = 1; s <= 3; ++s)
      for (int p = 1; p <= 3; ++p) g.SetValue(s, p, values[s - 1][p - 1]);
    Draw();
    // The row of a stacked sum at point p, as a share of the column's total with 100 %.
    const auto row = [&](int p, double sum) {
      const double v = c.to100 ? sum * 100 / g.ColumnTotals[static_cast<std::size_t>(p)] : sum;
      int col, r;
      g.ValueToPixel(1, 0, v, col, r);
      return r;
    };
    const TBarGeometry geo = BarGeometry(g.CategoryWidth, g.Settings.BarWidth, g.Settings.BarOverlap, 3);
    // Series 2 stacks on series 1 at point 2; series 3, below zero, hangs from zero, or with
    // 100 % stacks its absolute share on top.
    const double top1 = values[0][1], top2 = top1 + values[1][1];
    const double from3 = c.to100 ? top2 : 0, to3 = c.to100 ? top2 - values[2][1] : values[2][1];
    int x = CategoryStart(2), inside2 = (row(2, top1) + row(2, top2)) / 2, inside3 = (row(2, from3) + row(2, to3)) / 2;
    if (c.type == TGChartType::Bar) x += geo.Offset + geo.Group / 2;
    if (c.type == TGChartType::Area) {
      // Halfway from category 1 to 2, halfway up the band of series 2 there.
      x = (CategoryStart(1) + CategoryStart(2)) / 2;
      inside2 = (row(1, values[0][0]) + row(1, values[0][0] + values[1][0]) + row(2, top1) + row(2, top2)) / 4;
      inside3 = (row(1, 0) + row(1, values[2][0]) + row(2, 0) + row(2, to3)) / 4;
    }
    if (c.type == TGChartType::Line) {
      inside2 = row(2, top2) + 1;  // near the corner of series 2
      inside3 = row(2, to3) - 1;
    }
    int serie = 0, point = 0;
    ASSERT_TRUE(g.FindBarAt(x, inside2, serie, point)) << c.what;
    EXPECT_EQ(serie, 2) << c.what;
    EXPECT_EQ(point, 2) << c.what;
    ASSERT_TRUE(g.FindBarAt(x, inside3, serie, point)) << c.what;
    EXPECT_EQ(serie, 3) << c.what;
    EXPECT_EQ(point, 2) << c.what;
    // Far above a stack nothing is hit; a stack of 100 % reaches the plot's top.
    if (!c.to100) {
      EXPECT_FALSE(g.FindBarAt(x, g.PlotRect.Top + 1, serie, point)) << c.what;
    }
  }
}

}  // namespace
}  // namespace kv
