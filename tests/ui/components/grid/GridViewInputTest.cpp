/*
 * Sends synthetic mouse, wheel and key events to a grid widget and checks what they leave in its
 * model: marked rows, selection, current cell and sort state. The marking tests share a fixture
 * that builds a small grid and reads the marks back as a list of row numbers; the others build
 * their own grid. Row 0 and column 0 hold the fixed cells, so data starts at 1. Tests that change
 * the data or columns call AutoSizeGrid before they aim at cells, because click positions come
 * from the laid-out cell rectangles.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GridViewTestUtil.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"

namespace kv {

using test::Cell;
using test::Centre;
using test::ClickCell;
using test::Key;
using test::Mouse;

namespace {

// Six amounts with a mark column (1); rows whose amount is above 10 can be filtered away.
class GridViewMarks : public ::testing::Test {
protected:
  GridViewMarks() : g(test::MakeGridView(6, 2, cfCurrency)) {
    TKVGridModel& m = g->Model();
    m.FiltersAllowed = true;
    m.SetSelectedColumn(1);
    // Sizes count the fixed row and column: 7 by 3 for six data rows and two data columns. Filters
    // must already be allowed here, since filter records exist only for grids sized while they
    // are.
    m.CreateDataArrays(7, 3);
    m.ColumnTypes = {cfText, cfYesNo, cfCurrency};
    m.SetDefaultCellFlags(0, 0);
    // Only row 4 exceeds the filter limit of 10 used below, so exactly one row in the middle of
    // the list can vanish.
    for (int r = 1; r <= 6; ++r) m.CellData(2, r) = r == 4 ? 99.0 : 1.0;
    g->AutoSizeGrid(true);
  }
  // Filters column 2 to at most 10, which drops the 99 in row 4; a row height of -1 means hidden.
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  void HideRowFour() {
    TKVDGFilterRec d;
    d.DataType = fdtNumbers;
    d.MaxText = "10";
    g->Model().ReadFilter(2, d);
    g->Model().ApplyFilters();
    ASSERT_EQ(g->Model().RowHeights[4], -1);
  }
  // Scans upwards from row 1, so expected lists must be in ascending order whatever order the rows
  // were marked in.
  std::vector<int> Marked() const {
    std::vector<int> out;
    for (int r = 1; r <= 6; ++r)
      if (g->Model().IsRowMarked(r)) out.push_back(r);
    return out;
  }
  std::unique_ptr<TKVGrid> g;
};

}  // namespace

TEST_F(GridViewMarks, ClicksDragsAndKeysOnTheMarkColumn) {
  ClickCell(*g, 1, 2);
  EXPECT_EQ(Marked(), (std::vector<int>{2}));
  // Shift marks from the last clicked row, 2, through 5.
  ClickCell(*g, 1, 5, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3, 4, 5}));
  ClickCell(*g, 1, 3, Qt::LeftButton, Qt::ControlModifier);  // only this one
  EXPECT_EQ(Marked(), (std::vector<int>{3}));
  // A drag from row 4 to row 6.
  Mouse(*g, QEvent::MouseButtonPress, Centre(Cell(*g, 1, 4)), Qt::LeftButton);
  Mouse(*g, QEvent::MouseMove, Centre(Cell(*g, 1, 6)), Qt::LeftButton);
  Mouse(*g, QEvent::MouseButtonRelease, Centre(Cell(*g, 1, 6)), Qt::LeftButton);
  // The drag adds rows 4 to 6 and leaves the earlier mark on row 3 alone.
  EXPECT_EQ(Marked(), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(g->Model().MarkedRowCount, 4);
  Key(*g, Qt::Key_Backspace);
  EXPECT_TRUE(Marked().empty());
  Key(*g, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(g->Model().MarkedRowCount, 6);
  Key(*g, Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(Marked().empty());
  // The header box gives every row the opposite of what Ctrl+A gave them, then marks them all.
  ClickCell(*g, 1, 0);
  EXPECT_EQ(g->Model().MarkedRowCount, 0);
  ClickCell(*g, 1, 0);
  EXPECT_EQ(g->Model().MarkedRowCount, 6);
}

// What the user cannot see, no gesture over a range marks.
TEST_F(GridViewMarks, RangeGesturesLeaveRowsAFilterHidesUnmarked) {
  HideRowFour();
  Mouse(*g, QEvent::MouseButtonPress, Centre(Cell(*g, 1, 2)), Qt::LeftButton);
  // No move event comes in between: the release position alone must complete the range.
  Mouse(*g, QEvent::MouseButtonRelease, Centre(Cell(*g, 1, 6)), Qt::LeftButton);
  EXPECT_EQ(Marked(), (std::vector<int>{2, 3, 5, 6}));
  Key(*g, Qt::Key_Backspace);
  // Rows 1 to 6 of column 2; Space then marks the rows of the whole selection, not just the
  // current one.
  g->SelectRange(1, 6, 2, 2);
  Key(*g, Qt::Key_Space);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3, 5, 6}));
  Key(*g, Qt::Key_Backspace);
  ClickCell(*g, 1, 3);
  ClickCell(*g, 1, 5, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{3, 5}));
}

TEST_F(GridViewMarks, ADoubleClickDoesNotDrag) {
  const QPoint p = Centre(Cell(*g, 1, 3));
  Mouse(*g, QEvent::MouseButtonPress, p, Qt::LeftButton);
  Mouse(*g, QEvent::MouseButtonRelease, p, Qt::LeftButton);
  Mouse(*g, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
  // -1 means no drag is under way, so the release over row 5 has no start row to mark from.
  EXPECT_EQ(g->Model().MarkDragStartRow, -1);
  Mouse(*g, QEvent::MouseButtonRelease, Centre(Cell(*g, 1, 5)), Qt::LeftButton);
  EXPECT_TRUE(Marked().empty());  // clicked twice, and no drag to row 5
}

TEST_F(GridViewMarks, WheelAndKeysStepOverHiddenRows) {
  HideRowFour();
  TKVGridModel& m = g->Model();
  m.SetCurrentCell(2, 3);
  Key(*g, Qt::Key_Down);
  EXPECT_EQ(m.Row, 5);
  Key(*g, Qt::Key_Up);
  EXPECT_EQ(m.Row, 3);
  test::Wheel(*g, -120);  // a turn towards the user moves down
  EXPECT_EQ(m.Row, 5);
  test::Wheel(*g, 120);
  EXPECT_EQ(m.Row, 3);
}

TEST(GridViewWheel, TouchpadStepsAddUpToWholeSteps) {
  auto g = test::MakeGridView(30, 2);
  TKVGridModel& m = g->Model();
  m.SetCurrentCell(1, 10);
  struct Step {
    int angle;
    int row;
  };
  // Angles add up until they reach 120, one wheel step. After row 11, -100 waits; the next -100
  // makes -200, which is one step with -80 left, and -40 completes another. At the end the waiting
  // -60 is dropped when the direction turns; if it were kept, 120 would leave only 60 and the row
  // would stay 15.
  const Step steps[] = {
      {-40, 10}, {-40, 10}, {-40, 11},  // three thirds of a step make one
      {-100, 11}, {-100, 12}, {-40, 13},  // the part left over counts on
      {-240, 15},                         // two steps at once
      {-60, 15}, {120, 14},               // turning back starts afresh
  };
  for (const Step& s : steps) {
    test::Wheel(*g, s.angle);
    EXPECT_EQ(m.Row, s.row) << s.angle;
  }
}

TEST(GridViewSort, HeaderClicksStepTheSortAndKeepTheSelectedRow) {
  auto g = test::MakeGridView(4, 2, cfText);
  TKVGridModel& m = g->Model();
  m.SortingAllowed = true;
  const char* names[] = {"c", "a", "d", "b"};
  for (int r = 1; r <= 4; ++r) m.CellData(1, r) = names[r - 1];
  g->AutoSizeGrid(true);
  m.SetCurrentCell(1, 1);  // "c"
  // Reads the column in displayed order: GetDataRow turns a displayed row into the data row that
  // CellData expects.
  const auto shown = [&] {
    std::string s;
    for (int r = 1; r <= 4; ++r) s += m.CellData(1, m.GetDataRow(r)).AsString();
    return s;
  };
  ClickCell(*g, 1, 0);
  EXPECT_EQ(shown(), "abcd");
  // The selection follows "c": third in "abcd", second in "dcba". The third click returns to the
  // unsorted order.
  EXPECT_EQ(m.Row, 3);
  ClickCell(*g, 1, 0);
  EXPECT_EQ(shown(), "dcba");
  EXPECT_EQ(m.Row, 2);
  ClickCell(*g, 1, 0);
  EXPECT_EQ(shown(), "cadb");
  EXPECT_EQ(m.SortMode(), 0);
}

TEST(GridViewSelect, ClicksOnTheFixedCellsTakeWholeRowsAndColumns) {
  auto g = test::MakeGridView(4, 3, cfText);
  TKVGridModel& m = g->Model();
  g->AutoSizeGrid(true);
  ClickCell(*g, 0, 2);
  // The rectangle reads left, top, right, bottom: columns 1 to 3 of row 2.
  EXPECT_EQ(m.Selection, (TGridRect{1, 2, 3, 2}));
  ClickCell(*g, 2, 0);  // sorting is not allowed: the click takes the column
  EXPECT_EQ(m.Selection, (TGridRect{2, 1, 2, 4}));
  m.SortingAllowed = true;
  ClickCell(*g, 3, 0);  // now it sorts instead
  EXPECT_EQ(m.SortColumn(), 3);
  EXPECT_EQ(m.SortMode(), 1);
}

TEST(GridViewSelect, ASelectedMergedCellTakesItsWholeRun) {
  auto g = test::MakeGridView(3, 5, cfText);
  TKVGridModel& m = g->Model();
  m.CellData(2, 2) = "samen";
  // Each cell of a run carries cfMerged and the last one also cfMergeEnd, so the run spans columns
  // 2 to 4.
  m.CellFlags(2, 2) = cfText | cfMerged;
  m.CellFlags(3, 2) = cfText | cfMerged;
  m.CellFlags(4, 2) = cfText | cfMerged | cfMergeEnd;
  g->AutoSizeGrid(true);
  ClickCell(*g, 3, 2);
  EXPECT_EQ(m.Selection, (TGridRect{2, 2, 4, 2}));
  EXPECT_EQ(m.Col, 3);  // the clicked cell keeps the focus
  Key(*g, Qt::Key_Down);
  // Moving down starts from the focused column 3, not from the run's first column, and selects a
  // single cell again.
  EXPECT_EQ(m.Selection, (TGridRect{3, 3, 3, 3}));
}

TEST(GridViewSelect, DraggingSelectsARangeAndShiftKeysWidenIt) {
  auto g = test::MakeGridView(6, 4, cfText);
  TKVGridModel& m = g->Model();
  g->AutoSizeGrid(true);
  Mouse(*g, QEvent::MouseButtonPress, Centre(Cell(*g, 1, 1)), Qt::LeftButton);
  Mouse(*g, QEvent::MouseMove, Centre(Cell(*g, 3, 4)), Qt::LeftButton);
  Mouse(*g, QEvent::MouseButtonRelease, Centre(Cell(*g, 3, 4)), Qt::LeftButton);
  EXPECT_EQ(m.Selection, (TGridRect{1, 1, 3, 4}));
  Key(*g, Qt::Key_Down, Qt::ShiftModifier);
  // Shift+Down moves the bottom edge from 4 to 5 while the corner where the drag began stays put.
  EXPECT_EQ(m.Selection, (TGridRect{1, 1, 3, 5}));
  g->Options |= goRowSelect;
  Key(*g, Qt::Key_Down);
  // With goRowSelect on, a plain Down drops the range and takes all four columns of the row below,
  // 6.
  EXPECT_EQ(m.Selection, (TGridRect{1, 6, 4, 6}));
}

TEST(GridViewExport, CtrlClickHandsANumberOn) {
  auto g = test::MakeGridView(3, 2, cfText);
  TKVGridModel& m = g->Model();
  // The dot groups thousands and the comma marks decimals, so this text is handed on as 1234.5.
  m.CellData(1, 1) = "1.234,5";
  m.CellData(1, 2) = "geen getal";
  m.CellFlags(2, 1) = cfCurrency;
  m.CellData(2, 1) = -12.25;
  m.CellFlags(2, 2) = cfYesNo;  // no number to hand on
  m.CellData(2, 2) = true;
  g->AutoSizeGrid(true);
  std::vector<double> got;
  g->OnExportNumber = [&](double d) { got.push_back(d); };
  const auto ctrlClick = [&](int col, int row) { ClickCell(*g, col, row, Qt::LeftButton, Qt::ControlModifier); };
  ctrlClick(1, 1);
  ctrlClick(1, 2);
  ctrlClick(2, 1);
  ctrlClick(2, 2);
  ClickCell(*g, 2, 1);  // without Ctrl
  EXPECT_EQ(got, (std::vector<double>{1234.5, -12.25}));
}

TEST(GridViewRedraw, OnlyTheCellsThatChangedArePaintedAgain) {
  auto g = test::MakeGridView(10, 4, cfText);
  TKVGridModel& m = g->Model();
  m.SetSelectedColumn(1);
  m.CreateDataArrays(11, 5);
  g->AutoSizeGrid(true);
  // Lets the pending first paint finish before the hook is set; otherwise its cells would be
  // counted as repainted.
  QApplication::processEvents();
  std::vector<std::pair<int, int>> painted;
  g->OnDrawDataCell = [&](QPainter&, int col, int row, const TRect&, TGridDrawState) {
    painted.push_back({col, row});
  };
  m.MarkRow(5);
  // The repaint after MarkRow arrives as an event, so nothing is recorded until events are
  // processed.
  QApplication::processEvents();
  // The mark cell and at most its neighbours (lines drawn on shared edges).
  EXPECT_FALSE(painted.empty());
  for (const auto& [col, row] : painted) {
    EXPECT_LE(std::abs(col - 1), 1) << col << "," << row;
    EXPECT_LE(std::abs(row - 5), 1) << col << "," << row;
  }
}

}  // namespace kv
