// The worksheet's shape: rows and columns inserted and deleted with formulas, formats, heights
// and charts moving along; the size and the charts that limit it; chart references; the values
// a chart takes from the cells; which page prints a chart.
#include <gtest/gtest.h>

#include "ReportTestUtil.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/reports/KVReportShape.h"

namespace kv {
namespace {

// A 50 x 15 worksheet with the grid's row heights and charts beside it.
struct TShapeWorld : test::TReportWorld {
  // Row r gets height 100 + r, so a height found elsewhere after a move tells which row it came
  // from. Index 0 is filler, because rows count from 1.
  TShapeWorld() {
    sheet.RowCount = 50;
    sheet.ColCount = 15;
    heights.assign(51, 24);
    for (int r = 1; r <= 50; ++r) heights[static_cast<std::size_t>(r)] = 100 + r;
  }
  // Formats live in the view and texts in the sheet, so a test that checks both has to set both.
  void Flag(const std::string& address, uint32_t flags) {
    int c = 0, r = 0;
    Where(address, c, r);
    view.Cell(c, r).Flags = flags;
  }
  std::vector<int> heights;
  std::vector<TReportChart> charts;
  // The operations work on this world's own vectors: tests fill charts after construction and read
  // heights and charts back after each call. Keep heights and charts declared above shape, since
  // members are built in declaration order. The final 24 is the height that new rows receive.
  TReportShape shape{sheet, view, heights, charts, 24};
};

// The area is columns 5..9 and rows 2..14, and each range reads column, first row, last row.
// Series count from 1, so index 0 stays unused.
TReportChart ShapeLineChart() {
  // Labels in A2..A13, values in B and C from row 2.
  TReportChart c = NewReportChart(TGridRect{5, 2, 9, 14});
  c.ChartKind = rckLine;
  c.XRange[1] = {1, 2, 13};
  c.YRange[1] = {2, 2, 13};
  c.YRange[2] = {3, 2, 5};  // its own end does not limit the points
  // A name starting with "=" refers to a cell and shifts with it; "Vast" is literal text and stays
  // as it is.
  c.SerieNames[1] = "=B1";
  c.SerieNames[2] = "Vast";
  return c;
}

}  // namespace

// Two rows inserted at row 3 push rows 49 and 50 off a sheet of 50. A49 holds text, so the
// question appears; A48 lands exactly on the last row and survives.
TEST(ReportShape, InsertingRowsMovesCellsFormatsHeightsFormulasAndCharts) {
  TShapeWorld w;
  w.Put("A3", "drie");
  w.Flag("A3", cfBold);
  w.Put("A48", "achtenveertig");
  // Three references for one insertion: A10 lies below it and becomes A12, $A$10 is absolute and
  // stays, A2 lies above it and stays.
  w.Put("B1", "=A10");
  w.Put("B2", "=$A$10");
  w.Put("C1", "=A2");
  w.Put("A49", "valt eraf");
  w.charts.push_back(ShapeLineChart());
  // Data in the last rows: the question first; "Nee" changes nothing.
  w.host.Answer(mrNo);
  // A refused question returns false before anything has moved, so the same insertion can be
  // repeated below with the other answer.
  EXPECT_FALSE(InsertReportRows(w.shape, 3, 2));
  EXPECT_EQ(w.Entry("A3").Text, "drie");
  EXPECT_EQ(w.host.Boxes().back().message, kReportInsertRowsLoses);
  w.host.Answer(mrYes);
  ASSERT_TRUE(InsertReportRows(w.shape, 3, 2));
  EXPECT_EQ(w.Entry("A5").Text, "drie");
  EXPECT_EQ(w.Entry("A50").Text, "achtenveertig");
  EXPECT_EQ(w.Entry("A3").Text, "");
  EXPECT_EQ(w.Shown("A3").Flags, cfBold) << "new rows take the formats of the row they were inserted above";
  EXPECT_EQ(w.Shown("A4").Flags, cfBold);
  EXPECT_EQ(w.Entry("B1").Text, "=A12");
  EXPECT_EQ(w.Entry("B2").Text, "=$A$10");
  EXPECT_EQ(w.Entry("C1").Text, "=A2");
  // 103 is the height of old row 3, now in row 5, and 148 that of old row 48, now in row 50. Row 3
  // itself is new and has the default 24: new rows copy formats but not heights.
  EXPECT_EQ(w.heights[5], 103);
  EXPECT_EQ(w.heights[3], 24);
  EXPECT_EQ(w.heights[50], 148);
  const TReportChart& c = w.charts[0];
  EXPECT_EQ(c.AreaTop, 2) << "the area starts above the new rows";
  // Row 3 falls inside the area 2..14, so the area stretches to 2..16 instead of shifting. The
  // data ranges follow the same rule: 2..13 becomes 2..15 and 2..5 becomes 2..7.
  EXPECT_EQ(c.AreaBottom, 16);
  EXPECT_EQ(c.XRange[1], (TReportRange{1, 2, 15}));
  EXPECT_EQ(c.YRange[2], (TReportRange{3, 2, 7}));
  EXPECT_EQ(c.SerieNames[1], "=B1");
}

// Rows 3 and 4 go. Each relative row number from 3 onwards drops by 2, including a reference to a
// deleted row: A3 becomes A1, not an error. A10 becomes A8, and old row 50 ends in row 48.
TEST(ReportShape, DeletingRowsPullsReferencesIntoTheGapAndEmptiesTheLastRows) {
  TShapeWorld w;
  w.Put("B1", "=A3");
  w.Put("B2", "=A10");
  w.Put("A5", "vijf");
  w.Put("A50", "laatste");
  w.Flag("A50", cfItalic);
  DeleteReportRows(w.shape, 3, 2);
  EXPECT_EQ(w.Entry("B1").Text, "=A1");
  EXPECT_EQ(w.Entry("B2").Text, "=A8");
  EXPECT_EQ(w.Entry("A3").Text, "vijf");
  EXPECT_EQ(w.Entry("A48").Text, "laatste");
  EXPECT_EQ(w.Shown("A48").Flags, cfItalic);
  for (const char* gone : {"A49", "A50"}) {
    EXPECT_EQ(w.Entry(gone).Text, "") << gone;
    EXPECT_EQ(w.Shown(gone).Flags, 0u) << gone;
  }
  // 105 marks old row 5, so heights close the gap together with the cells.
  EXPECT_EQ(w.heights[3], 105);
  EXPECT_TRUE(w.host.Boxes().empty()) << "deleting asks nothing";
}

// Inserting at column 10, just right of the area, leaves 5..9 alone. At column 2 both edges move,
// giving 6..10. At column 7 only the right edge moves, giving 5..10.
TEST(ReportShape, ColumnsMoveAChartsAreaOnlyWhenInsertedLeftOfOrInsideIt) {
  struct TCase {
    int at;
    int left, right;
  };
  // The chart covers E..I (5..9).
  for (const TCase& t : {TCase{10, 5, 9}, TCase{2, 6, 10}, TCase{7, 5, 10}}) {
    SCOPED_TRACE(t.at);
    TShapeWorld w;
    w.charts.push_back(ShapeLineChart());
    w.Put("D1", "=E1+A1");
    ASSERT_TRUE(InsertReportColumns(w.shape, t.at, 1));
    EXPECT_EQ(w.charts[0].AreaLeft, t.left);
    EXPECT_EQ(w.charts[0].AreaRight, t.right);
    // Series 2 reads its values from column C, number 3. Only an insertion at column 3 or further
    // left pushes that data to column 4, whatever happens to the chart's area.
    const bool movesData = t.at <= 3;
    EXPECT_EQ(w.charts[0].YRange[2].Line, movesData ? 4 : 3);
  }
  TShapeWorld w;
  w.Put("B1", "twee");
  w.Put("D1", "=C1*2");
  // Column O is the last of the 15 columns, so its text would fall off the sheet and the insertion
  // asks first.
  w.Put("O1", "rand");
  w.host.Answer(mrYes);
  ASSERT_TRUE(InsertReportColumns(w.shape, 2, 1));
  EXPECT_EQ(w.Entry("C1").Text, "twee");
  EXPECT_EQ(w.Entry("E1").Text, "=D1*2");
  EXPECT_EQ(w.host.Boxes().back().message, kReportInsertColumnsLoses);
  // Columns B and C go, with "twee" in C1. The formula moves from E1 to C1, and its reference D1
  // drops two columns to B1. O1 stays empty because its text was already lost at the insertion.
  DeleteReportColumns(w.shape, 2, 2);
  EXPECT_EQ(w.Entry("C1").Text, "=B1*2");
  EXPECT_EQ(w.Entry("O1").Text, "");
}

TEST(ReportShape, ChartReferencesMoveAllOrNothing) {
  TShapeWorld w;
  TReportChart chart = ShapeLineChart();
  chart.YRange[3] = {4, 1, 12};  // starts in row 1: deleting rows 1..2 would take it below row 1
  w.charts.push_back(chart);
  DeleteReportRows(w.shape, 1, 2);
  ASSERT_EQ(w.host.Boxes().size(), 1u);
  // The message counts charts from 1, so charts[0] is "grafiek 1". The chart gets one message,
  // however many of its ranges could not move.
  EXPECT_EQ(w.host.Boxes()[0].message, "Fout tijdens het aanpassen van de verwijzingen voor grafiek 1!");
  const TReportChart& c = w.charts[0];
  EXPECT_EQ(c.AreaTop, 2) << "nothing of the chart moved, not even its area";
  EXPECT_EQ(c.XRange[1], chart.XRange[1]);
  EXPECT_EQ(c.YRange[1], chart.YRange[1]);

  // A name that refers to a cell moves with the rows.
  TShapeWorld v;
  v.charts.push_back(ShapeLineChart());
  v.charts[0].Titles.Header1 = "=C1";
  // With the insertion at row 1 everything lies at or below it, so the area, ranges, series name
  // and title all move down one row.
  ASSERT_TRUE(InsertReportRows(v.shape, 1, 1));
  EXPECT_EQ(v.charts[0].SerieNames[1], "=B2");
  EXPECT_EQ(v.charts[0].Titles.Header1, "=C2");
  EXPECT_EQ(v.charts[0].AreaTop, 3);
  EXPECT_EQ(v.charts[0].YRange[1], (TReportRange{2, 3, 14}));
  // A cut range pasted elsewhere moves the ranges, not the area.
  ASSERT_TRUE(ChangeReportChartRefs(v.charts[0], 1, 5, 10, 0, 0, false, 15, 50));
  EXPECT_EQ(v.charts[0].AreaTop, 3);
  EXPECT_EQ(v.charts[0].YRange[1], (TReportRange{7, 13, 24}));
  // The extent is the smallest rectangle around all ranges: labels in column 6, series in 7 and 8,
  // rows 13..24. The shorter range of series 2 does not narrow it.
  EXPECT_EQ(ReportChartDataExtent(v.charts[0]), (TGridRect{6, 13, 8, 24}));
}

TEST(ReportShape, TheSizeAsksBeforeDataGoesAndStopsAtCharts) {
  TShapeWorld w;
  TReportHeader header;
  header.RowCount = 50;
  header.ColCount = 15;
  // Both are passed as variables because ResizeReport writes the size to show back into them when
  // it refuses.
  int rows = 40, cols = 15;
  ASSERT_TRUE(ResizeReport(w.shape, header, rows, cols)) << "empty rows go without a question";
  EXPECT_TRUE(w.host.Boxes().empty());
  EXPECT_EQ(w.sheet.RowCount, 40);
  rows = 50;
  ASSERT_TRUE(ResizeReport(w.shape, header, rows, cols));
  // Rows 41..50 had heights of their own before the shrink; growing again does not bring those
  // back.
  EXPECT_EQ(header.RowHeights[44], 24) << "added rows get the default height";

  w.Put("A45", "bewaard");
  w.Flag("A45", cfBold);
  rows = 40;
  w.host.Answer(mrNo);
  EXPECT_FALSE(ResizeReport(w.shape, header, rows, cols));
  // The caller's value returns to the current size of 50, so the input does not keep showing a
  // size that was not applied.
  EXPECT_EQ(rows, 50) << "Nee puts the boxes back";
  EXPECT_EQ(w.sheet.RowCount, 50);
  w.host.Answer(mrYes);
  rows = 40;
  ASSERT_TRUE(ResizeReport(w.shape, header, rows, cols));
  rows = 50;
  ASSERT_TRUE(ResizeReport(w.shape, header, rows, cols));
  // Shrinking lowers RowCount but leaves the texts beyond it in the sheet, while the formats in
  // the view are cleared. Hence the text returns on growing and bold does not.
  EXPECT_EQ(w.Entry("A45").Text, "bewaard") << "the texts come back when the sheet grows again";
  EXPECT_EQ(w.Shown("A45").Flags, 0u) << "without their formats";

  // Emptying A45 rules out the question about data, so that the chart alone stops the next resize.
  w.Put("A45", "");
  TReportChart chart = ShapeLineChart();
  chart.AreaBottom = 45;
  chart.AreaRight = 12;
  w.charts.push_back(chart);
  rows = 40;
  cols = 10;
  w.host.Clear();
  // The chart reaches row 45 and column 12. The requested 40 x 10 is raised in both directions to
  // 45 x 12, but the sheet keeps its size until the next call.
  EXPECT_FALSE(ResizeReport(w.shape, header, rows, cols));
  EXPECT_EQ(rows, 45);
  EXPECT_EQ(cols, 12);
  EXPECT_EQ(w.sheet.RowCount, 50);
  EXPECT_EQ(w.sheet.ColCount, 15);
  ASSERT_EQ(w.host.Boxes().size(), 1u);
  EXPECT_EQ(w.host.Boxes()[0].message, kReportShrinkUnderChart);
  ASSERT_TRUE(ResizeReport(w.shape, header, rows, cols)) << "a second Aanpassen applies the raised size";
  EXPECT_EQ(w.sheet.RowCount, 45);
}

TEST(ReportShape, ALineChartTakesItsPointsFromSeriesOnesXRange) {
  test::TReportWorld w;
  const char* const months[] = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
  w.Put("B1", "Uitgaven");
  for (int k = 0; k < 12; ++k) {
    // Point k sits in row k + 2, so "jan" is in row 2 with 10 in B, and "dec" in row 13 with 120
    // in B and 240 in C.
    const std::string row = std::to_string(k + 2);
    w.Put("A" + row, months[k]);
    w.Put("B" + row, std::to_string(10 * (k + 1)));
    w.Put("C" + row, "=B" + row + "*2");
  }
  w.Put("C7", "=ONZIN");  // an error is skipped
  // The chart takes results from the view, so the formulas in column C must be calculated first.
  w.calc.CalculateReport();
  // Guards the test itself: if ONZIN gave no error, the skipped point below would prove nothing.
  ASSERT_NE(w.Entry("C7").ErrorCode, 0);
  const TReportChartValues v = ReportChartValues(ShapeLineChart(), w.sheet, w.view, DutchFormatSettings());
  EXPECT_TRUE(v.Error.empty()) << v.Error;
  EXPECT_FALSE(v.XYPairs);
  EXPECT_EQ(v.Series, 2);
  // Rows 2..13 of the X range give 12 points. Series 2 is read just as far although its own range
  // stops at row 5, which is why its last value is 240 from C13.
  EXPECT_EQ(v.Points, 12);
  ASSERT_EQ(v.Labels.size(), 12u);
  // Labels carry their point number, counted from 1. Names has an unused entry 0 as well, so two
  // series make a size of 3.
  EXPECT_EQ(v.Labels[0], (std::pair<int, std::string>{1, "jan"}));
  EXPECT_EQ(v.Labels[11].second, "dec");
  ASSERT_EQ(v.Names.size(), 3u);
  EXPECT_EQ(v.Names[1], "Uitgaven");
  EXPECT_EQ(v.Names[2], "Vast");
  int second = 0;
  double lastOfSecond = 0;
  for (const TReportChartPoint& p : v.Values)
    if (p.Serie == 2) {
      ++second;
      lastOfSecond = p.Y;
    }
  EXPECT_EQ(second, 11) << "twelve points, C7 skipped";
  EXPECT_EQ(lastOfSecond, 240);

  // Without series 1's X range a line chart is refused with its own flag.
  TReportChart noX = ShapeLineChart();
  noX.XRange[1] = {};
  EXPECT_TRUE(ReportChartValues(noX, w.sheet, w.view, DutchFormatSettings()).MissingX);
}

TEST(ReportShape, AnXYChartNumbersTextXValuesAndStopsOnATextY) {
  test::TReportWorld w;
  for (int r = 1; r <= 4; ++r) {
    w.Put("A" + std::to_string(r), r == 2 ? "tekst" : std::to_string(r * 10));
    w.Put("B" + std::to_string(r), std::to_string(r * r));
  }
  w.calc.CalculateReport();
  TReportChart xy = NewReportChart(TGridRect{4, 1, 7, 8});
  xy.XRange[1] = {1, 1, 4};
  xy.YRange[1] = {2, 1, 4};
  // A series counts only with both an X and a Y range, so Series stays 1 here.
  xy.XRange[2] = {1, 1, 2};  // series 2 has no Y range: not complete
  TReportChartValues v = ReportChartValues(xy, w.sheet, w.view, DutchFormatSettings());
  EXPECT_EQ(v.Series, 1);
  EXPECT_EQ(v.Points, 4);
  ASSERT_EQ(v.Values.size(), 4u);
  // The X values become 10, 2, 30, 40: only the text is replaced, by its position in the range.
  EXPECT_EQ(v.Values[1].X, 2) << "a text X value becomes its point number";
  EXPECT_EQ(v.Values[1].Y, 4);
  EXPECT_EQ(v.Values[3].Y, 16);
  w.Put("B3", "geen getal");
  w.calc.CalculateReport();
  v = ReportChartValues(xy, w.sheet, w.view, DutchFormatSettings());
  // A text Y value stops the chart with an error that quotes it, unlike a text X value, which gets
  // a number.
  EXPECT_NE(v.Error.find("geen getal"), std::string::npos) << v.Error;
}

TEST(ReportShape, ChartAreasPagesAndTheNewChart) {
  // The minimum is 3 columns by 6 rows, with both edges counted: 2..4 is 3 and 2..7 is 6. The next
  // two cases each miss one measure by one.
  EXPECT_TRUE(ReportChartAreaLargeEnough(TGridRect{2, 2, 4, 7}));   // B2:D7
  EXPECT_FALSE(ReportChartAreaLargeEnough(TGridRect{2, 2, 3, 7}));  // B2:C7
  EXPECT_FALSE(ReportChartAreaLargeEnough(TGridRect{2, 2, 4, 6}));
  const TReportChart c = NewReportChart(TGridRect{5, 10, 8, 20});
  EXPECT_EQ(c.ChartKind, rckXY);
  EXPECT_TRUE(c.InColumns(1) && c.InColumns(100));
  EXPECT_FALSE(c.XRange[1].IsSet());
  struct TPage {
    int startRow, startCol, lastRow, lastCol;
    bool prints;
  };
  // The chart's area starts at column 5, row 10.
  const TPage pages[] = {{1, 1, 30, 10, true},  {1, 5, 30, 10, false}, {1, 1, 30, 5, false},
                         {10, 1, 30, 10, true}, {1, 1, 10, 10, true},  {11, 1, 30, 10, false}};
  // In these cases rows include both page edges: row 10 prints on a page that starts or ends at
  // 10. Columns do not: column 5 prints only when it lies strictly between startCol and lastCol.
  for (const TPage& p : pages)
    EXPECT_EQ(ReportChartOnPage(c, p.startRow, p.startCol, p.lastRow, p.lastCol), p.prints)
        << p.startRow << "," << p.startCol << "-" << p.lastRow << "," << p.lastCol;
}

}  // namespace kv
