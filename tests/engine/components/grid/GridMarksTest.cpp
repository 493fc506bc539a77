#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GridTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"

namespace kv {

using test::MakeGrid;

// A grid of six data rows with the marks in column 1 and amounts in column 2.
class GridMarks : public ::testing::Test {
protected:
  GridMarks() : g(MakeGrid(6, 2, cfCurrency)) {
    g.SetSelectedColumn(1);
    g.CreateDataArrays(7, 3);
    g.OnAfterSelectRow = [this] { ++selectEvents; };
  }
  std::vector<int> MarkedStoredRows() const {
    std::vector<int> out;
    for (int r = 1; r < g.GetRows(); ++r)
      if (g.IsRowMarked(r)) out.push_back(r);
    return out;
  }
  TKVGridModel g;
  int selectEvents = 0;
};

TEST_F(GridMarks, CtrlClickKeepsOnlyTheClickedRow) {
  g.MarkClick(1, 2, false, false);
  g.MarkClick(1, 4, false, false);
  g.MarkClick(1, 4, false, true);  // Ctrl on an already marked row
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{4}));
  EXPECT_EQ(g.MarkedRowCount, 1);
  EXPECT_EQ(g.MarkDragStartRow, 4);
  EXPECT_EQ(selectEvents, 3);
}

TEST_F(GridMarks, PlainClickTogglesTheShownRow) {
  g.RowOrder = {0, 6, 5, 4, 3, 2, 1};
  std::vector<std::pair<int, int>> redrawn;
  g.OnRedrawCell = [&](int c, int r) { redrawn.push_back({c, r}); };
  g.MarkClick(1, 2, false, false);
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{5}));
  EXPECT_EQ(redrawn, (std::vector<std::pair<int, int>>{{1, 2}}));
  g.MarkClick(1, 2, false, false);
  EXPECT_TRUE(MarkedStoredRows().empty());
  EXPECT_EQ(g.MarkedRowCount, 0);
  EXPECT_EQ(selectEvents, 2);  // the second count went from 1 to 0
}

TEST_F(GridMarks, ShiftClickMarksTheShownRangeAndSkipsHiddenRows) {
  g.MarkClick(1, 2, false, false);
  g.RowHeights[4] = -1;
  g.MarkClick(1, 5, true, false);
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(g.LastMarkClickRow, 5);
  // Shift with Ctrl gives the whole range the anchor's state: 6, clicked twice, is unmarked.
  g.MarkClick(1, 6, false, false);
  g.MarkClick(1, 6, false, false);
  g.MarkClick(1, 2, true, true);
  EXPECT_TRUE(MarkedStoredRows().empty());
}

TEST_F(GridMarks, FirstShiftClickStartsAtTheFirstDataRow) {
  g.MarkClick(1, 3, true, false);  // no earlier click: the range starts at the top
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(g.CellData(1, 0).AsBool());  // the header box is no row
}

TEST_F(GridMarks, DragMarksTheRowsBetweenAndADoubleClickEndsNoDrag) {
  g.MarkClick(1, 2, false, false);
  g.MarkDragEnd(4);
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(g.MarkDragStartRow, -1);
  g.MarkClick(1, 6, false, false);
  g.CancelMarkDrag();  // a double click
  g.MarkDragEnd(5);
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{2, 3, 4, 6}));
}

// A row a filter hides has lost its mark; no range gesture may give it one back, or a window
// acting on the marked rows would change a row the user cannot see.
TEST_F(GridMarks, RangeGesturesSkipRowsAFilterHides) {
  struct Case {
    const char* gesture;
    std::function<void(TKVGridModel&)> act;
  };
  const Case cases[] = {
      {"drag", [](TKVGridModel& m) { m.MarkClick(1, 2, false, false); m.MarkDragEnd(5); }},
      {"drag upwards", [](TKVGridModel& m) { m.MarkClick(1, 5, false, false); m.MarkDragEnd(2); }},
      {"shift-click", [](TKVGridModel& m) { m.MarkClick(1, 2, false, false); m.MarkClick(1, 5, true, false); }},
      {"space", [](TKVGridModel& m) { m.Selection = {2, 2, 2, 5}; m.MarkSelectionKey(); }},
  };
  for (const Case& c : cases) {
    TKVGridModel m = MakeGrid(6, 2, cfCurrency);
    m.FiltersAllowed = true;
    m.SetSelectedColumn(1);
    m.CreateDataArrays(7, 3);
    for (int r = 1; r <= 6; ++r) m.CellData(2, r) = r == 4 ? 99.0 : 1.0;
    TKVDGFilterRec d;
    d.DataType = fdtNumbers;
    d.MaxText = "10";
    m.ReadFilter(2, d);
    m.ApplyFilters();
    ASSERT_EQ(m.RowHeights[4], -1);
    c.act(m);
    std::vector<int> marked;
    for (int r = 1; r <= 6; ++r)
      if (m.IsRowMarked(r)) marked.push_back(r);
    EXPECT_EQ(marked, (std::vector<int>{2, 3, 5})) << c.gesture;
    EXPECT_EQ(m.MarkedRowCount, 3) << c.gesture;
  }
}

TEST_F(GridMarks, HeaderBoxMarksAllAndThenClearsAll) {
  g.FiltersAllowed = true;
  g.RowVisible[3] = false;
  g.MarkClick(1, 0, false, false);
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{1, 2, 4, 5, 6}));  // filtered rows are not marked
  EXPECT_FALSE(g.CellData(1, 0).AsBool());
  EXPECT_EQ(g.MarkedRowCount, 5);
  g.MarkClick(1, 0, false, false);
  EXPECT_TRUE(MarkedStoredRows().empty());
  EXPECT_TRUE(g.CellData(1, 0).AsBool());
}

TEST_F(GridMarks, Keys) {
  g.SetCurrentCell(2, 2);
  g.Selection = {2, 2, 2, 4};
  g.MarkSelectionKey();  // Space: the opposite of the top row's mark, for the whole selection
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{2, 3, 4}));
  g.Selection = {2, 3, 2, 5};
  g.MarkSelectionKey();
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{2}));

  g.FiltersAllowed = true;
  g.RowVisible[6] = false;
  g.InvertMarks();  // Ctrl+I: rows the filters hide keep their state
  EXPECT_EQ(MarkedStoredRows(), (std::vector<int>{1, 3, 4, 5}));
  g.MarkAllKey();  // Ctrl+A
  EXPECT_EQ(g.MarkedRowCount, 5);

  const int events = selectEvents;
  g.ClearMarksKey();  // Backspace: cleared and counted 0 without an event
  EXPECT_TRUE(MarkedStoredRows().empty());
  EXPECT_EQ(g.MarkedRowCount, 0);
  EXPECT_EQ(selectEvents, events);
}

TEST_F(GridMarks, MarkRowRepaintsWhereTheRowIsShown) {
  g.RowOrder = {0, 3, 1, 2, 4, 5, 6};
  std::vector<std::pair<int, int>> redrawn;
  g.OnRedrawCell = [&](int c, int r) { redrawn.push_back({c, r}); };
  g.MarkRow(1);
  EXPECT_EQ(redrawn, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(g.MarkedRowCount, 1);
}

TEST_F(GridMarks, CountFiresOnlyWhenSomethingIsOrWasMarked) {
  g.CountMarkedRows();
  EXPECT_EQ(selectEvents, 0);
  g.CellData(1, 3) = 1;  // a window may write the mark as a number
  g.CountMarkedRows();
  EXPECT_EQ(g.MarkedRowCount, 1);
  EXPECT_EQ(selectEvents, 1);
}

TEST(GridMarksWithoutColumn, ClicksClearTheCountAndMarkAllSelects) {
  TKVGridModel g = MakeGrid(3, 3);
  g.MarkedRowCount = 4;
  g.MarkClick(1, 2, false, false);
  EXPECT_EQ(g.MarkedRowCount, 0);
  EXPECT_FALSE(g.IsRowMarked(2));
  g.MarkAllRows(true);
  EXPECT_EQ(g.Selection, (TGridRect{1, 1, 3, 3}));
}

TEST(GridFind, FirstEqualShownRowBecomesCurrent) {
  TKVGridModel g = MakeGrid(4, 1, cfText);
  const char* names[] = {"a", "b", "c", "b"};
  for (int r = 1; r <= 4; ++r) g.CellData(1, r) = names[r - 1];
  g.RowOrder = {0, 4, 3, 2, 1};
  g.FindValue(1, "b");
  EXPECT_EQ(g.Row, 1);  // stored row 4 is shown first
  g.FindValue(1, "x");
  EXPECT_EQ(g.Row, 1);
  g.SetCurrentRow(4);
  g.CellData(1, 4) = 5;  // a number before the text: cannot be compared, nothing happens
  g.FindValue(1, "c");
  EXPECT_EQ(g.Row, 4);
}

// ---- Totals -------------------------------------------------------------------------------------

TEST(GridTotals, ColumnTotalSkipsEmptyTextAndFilteredRows) {
  TKVGridModel g = MakeGrid(7, 1, cfCurrency);
  const double values[] = {10, 20, 30, 40, 50, 60};
  for (int r = 1; r <= 6; ++r) g.CellData(1, r) = values[r - 1];
  g.CellFlags(1, 2) = cfCurrency | cfEmpty;
  g.CellFlags(1, 3) = cfText;
  g.RowVisible[4] = false;
  g.CellData(1, 5) = TCellValue();  // no text
  EXPECT_DOUBLE_EQ(g.ColumnTotal(1, 1, 6, false), 70);
  EXPECT_DOUBLE_EQ(g.CellData(1, 7).AsFloat(), 70);
  EXPECT_DOUBLE_EQ(g.ColumnTotal(1, 1, 6, true), 35);
  EXPECT_DOUBLE_EQ(g.CellData(1, 7).AsFloat(), 35);

  g.CellData(1, 7) = 1.0;
  g.ColumnTotal(1, 1, 7, false);  // the last data row is the grid's last: nothing is written
  EXPECT_DOUBLE_EQ(g.CellData(1, 7).AsFloat(), 1.0);
  g.ColumnTotal(1, 2, 2, true);  // no values: the average is the sum, 0
  EXPECT_DOUBLE_EQ(g.CellData(1, 3).AsFloat(), 0);
}

TEST(GridTotals, RowTotalsIgnoreTheFilters) {
  TKVGridModel g = MakeGrid(2, 4, cfFloat);
  for (int c = 1; c <= 3; ++c) g.CellData(c, 1) = static_cast<double>(c);
  g.RowVisible[1] = false;
  g.RowTotals(1, 1, 1, 3, false);
  EXPECT_DOUBLE_EQ(g.CellData(4, 1).AsFloat(), 6);
  g.CellFlags(2, 1) = cfEmpty;
  EXPECT_DOUBLE_EQ(g.RowTotal(1, 1, 3, true), 2);
  g.ColumnTotals(1, 2, 1, 1, false);  // row 1 is filtered: nothing is summed
  EXPECT_DOUBLE_EQ(g.CellData(1, 2).AsFloat(), 0);
}

TEST(GridTotals, StatisticsGoToTheLastThreeRows) {
  TKVGridModel g = MakeGrid(7, 1, cfFloat);
  const double values[] = {4, -2, 7, 3};
  for (int r = 1; r <= 4; ++r) g.CellData(1, r) = values[r - 1];
  double average = 0, minimum = 0, maximum = 0;
  ASSERT_TRUE(g.ColumnStatistics(1, 1, 4, true, average, minimum, maximum));
  EXPECT_DOUBLE_EQ(average, 3);
  EXPECT_DOUBLE_EQ(minimum, -2);
  EXPECT_DOUBLE_EQ(maximum, 7);
  EXPECT_DOUBLE_EQ(g.CellData(1, 5).AsFloat(), 3);
  EXPECT_DOUBLE_EQ(g.CellData(1, 6).AsFloat(), -2);
  EXPECT_DOUBLE_EQ(g.CellData(1, 7).AsFloat(), 7);
}

TEST(GridTotals, StatisticsWithoutValuesShowEmptyUntilThereAreValues) {
  TKVGridModel g = MakeGrid(6, 1, cfFloat);
  g.RowVisible[1] = g.RowVisible[2] = false;
  g.CellData(1, 1) = 5.0;
  g.CellData(1, 2) = 6.0;
  ASSERT_TRUE(g.PutColumnStatistics(1, 1, 3, true));
  for (int r = 4; r <= 6; ++r) EXPECT_TRUE(g.CellFlags(1, r) & cfEmpty) << r;
  g.RowVisible[1] = g.RowVisible[2] = true;
  ASSERT_TRUE(g.PutColumnStatistics(1, 1, 3, true));
  for (int r = 4; r <= 6; ++r) EXPECT_FALSE(g.CellFlags(1, r) & cfEmpty) << r;
  EXPECT_EQ(g.GetCellText(ctmScreen, 4, 1), "5,5");
}

TEST(GridTotals, StatisticsOverATextThatIsNoNumberAreReported) {
  ScriptedDialogHost host;
  TKVGridModel g = MakeGrid(5, 1, cfText);
  g.CellData(1, 1) = "12,5";
  g.CellData(1, 2) = "veel";
  EXPECT_FALSE(g.PutColumnStatistics(1, 1, 2, true));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: KVGridComp - ColumnStatistics"), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("'veel'"), std::string::npos);
}

}  // namespace kv
