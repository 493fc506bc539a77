/*
 * Checks how a grid orders its rows, through header clicks or a call of Sort, on numbers, dates
 * and texts, with a second column, total rows, events and month bands. Sorting leaves the cells
 * where they are: RowOrder gives the stored row for each shown row, with the header at entry 0,
 * while CellData and CellFlags go by stored row. Tests read the result from RowOrder or through
 * ShownNumbers and ShownColumn. Sort mode 0 is the stored order, 1 ascending and 2 descending.
 */
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

using test::MakeGrid;
using test::ShownColumn;
using test::ShownNumbers;

namespace {

TKVGridModel NumberGrid(std::initializer_list<double> values) {
  TKVGridModel g = MakeGrid(static_cast<int>(values.size()), 2);
  int r = 1;
  for (const double v : values) {
    g.CellData(1, r) = v;
    g.CellData(2, r) = static_cast<double>(r);  // the stored row, to follow rows around
    ++r;
  }
  // Without this a header click is refused and Sort goes back to the stored order.
  g.SortingAllowed = true;
  return g;
}

}  // namespace

TEST(GridSort, ThreeHeaderClicksGiveAscendingDescendingAndStoredOrder) {
  TKVGridModel g = NumberGrid({3, 10, 1, 2});
  // The sort column is another one at first, so the first click on column 1 starts the cycle at
  // ascending.
  g.SetSortColumn(2);
  EXPECT_TRUE(g.HeaderClick(1, false));
  EXPECT_EQ(g.SortMode(), 1);
  EXPECT_EQ(ShownNumbers(g, 1), (std::vector<double>{1, 2, 3, 10}));
  g.HeaderClick(1, false);
  EXPECT_EQ(g.SortMode(), 2);
  EXPECT_EQ(ShownNumbers(g, 1), (std::vector<double>{10, 3, 2, 1}));
  g.HeaderClick(1, false);
  EXPECT_EQ(g.SortMode(), 0);
  EXPECT_EQ(g.RowOrder, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(GridSort, HeaderClicksThatDoNotSort) {
  TKVGridModel g = NumberGrid({2, 1});
  g.SetSelectedColumn(2);
  EXPECT_FALSE(g.HeaderClick(2, false));  // the mark column, without Shift
  EXPECT_TRUE(g.HeaderClick(2, true));
  g.SortOnFirstColumnOnly = true;
  // Column 1 is not the first column that this setting means, so the click is refused although
  // sorting is allowed.
  EXPECT_FALSE(g.HeaderClick(1, false));
  g.SortOnFirstColumnOnly = false;
  g.SortingAllowed = false;
  EXPECT_FALSE(g.HeaderClick(1, false));
}

TEST(GridSort, TheSelectedRowFollowsTheSort) {
  TKVGridModel g = NumberGrid({3, 10, 1, 2});
  g.SetCurrentCell(2, 2);  // stored row 2 holds 10
  g.HeaderClick(1, false);
  // In ascending order 10 comes last, so the selection moves from shown row 2 to shown row 4 and
  // keeps its column.
  EXPECT_EQ(g.Selection.Top, 4);
  EXPECT_EQ(g.Selection.Bottom, 4);
  EXPECT_EQ(g.Row, 4);
  EXPECT_EQ(g.Selection.Left, 2);
}

TEST(GridSort, NumericColumnThreshold) {
  // One fixed row and 60 data rows; the first data cell has no type flag, so the share of
  // numeric cells among rows 1..50 decides (40/49 is enough, 39/49 is not).
  struct Case { int flagged; bool byValue; };
  // 40 of 49 is 81.6% and 39 of 49 is 79.6%, so the two cases lie close on either side of the
  // limit.
  const Case cases[] = {{40, true}, {39, false}};
  for (const Case& c : cases) {
    TKVGridModel g = MakeGrid(60, 1, 0);
    // Even rows hold their own number and odd rows 100 minus it: 99, 2, 97, 4 and so on. The
    // lowest value is 2 while the lowest text is "10", so the first shown value tells which way
    // the column was sorted.
    for (int r = 1; r <= 60; ++r) g.CellData(1, r) = static_cast<double>(r % 2 == 0 ? r : 100 - r);
    for (int r = 2; r < 2 + c.flagged; ++r) g.CellFlags(1, r) = cfFloat;
    EXPECT_EQ(g.IsNumericColumn(1, 1, 60), c.byValue);
    g.SortingAllowed = true;
    g.SetSortColumn(1);
    g.SetSortMode(1);
    g.Sort(false);
    const std::vector<double> shown = ShownNumbers(g, 1);
    // By value 2 comes first; as text "10" does ("10" < "2").
    EXPECT_EQ(shown.front(), c.byValue ? 2.0 : 10.0) << c.flagged;
  }
}

TEST(GridSort, TextSortIgnoresLetterCase) {
  TKVGridModel g = MakeGrid(4, 1, cfText);
  const char* names[] = {"piet", "Anna", "bert", "anneke"};
  for (int r = 1; r <= 4; ++r) g.CellData(1, r) = names[r - 1];
  g.SortingAllowed = true;
  g.HeaderClick(1, false);
  const std::vector<TCellValue> shown = ShownColumn(g, 1);
  EXPECT_EQ(shown, (std::vector<TCellValue>{"Anna", "anneke", "bert", "piet"}));
}

TEST(GridSort, DatesSortByValueAndFallBackToTextWhenTextsAreMixedIn) {
  const double jan = EncodeDate(2024, 1, 5);
  const double dec = EncodeDate(2023, 12, 1);
  TKVGridModel g = MakeGrid(3, 1, cfDate);
  g.CellData(1, 1) = jan;
  g.CellData(1, 2) = dec;
  g.CellData(1, 3) = EncodeDate(2024, 6, 1);
  g.SortingAllowed = true;
  g.HeaderClick(1, false);
  EXPECT_EQ(ShownNumbers(g, 1), (std::vector<double>{dec, jan, EncodeDate(2024, 6, 1)}));

  ScriptedDialogHost host;
  g.CellData(1, 3) = "onbekend";  // values that cannot be compared: the rows are sorted as text
  g.HeaderClick(1, false);        // descending
  const std::vector<TCellValue> shown = ShownColumn(g, 1);
  // Letters come after digits in a text sort, so in descending order the word is on top.
  EXPECT_EQ(shown[0], TCellValue("onbekend"));
  EXPECT_EQ(shown[1], TCellValue(jan));  // "45296" after "45261"
  EXPECT_EQ(host.Count(), 0u);
}

TEST(GridSort, EmptyCellsComeFirst) {
  TKVGridModel g = NumberGrid({5, -2, 0});
  g.CellData(1, 2) = TCellValue();
  g.SetSortColumn(1);
  g.SetSortMode(1);
  g.Sort(false);
  // Shown row 1 is stored row 2, the empty one; then come 0 from stored row 3 and 5 from stored
  // row 1.
  EXPECT_EQ(g.RowOrder, (std::vector<int32_t>{0, 2, 3, 1}));
}

TEST(GridSort, SecondarySortTreatsCaseOnlyDifferencesAsOneRun) {
  TKVGridModel g = MakeGrid(5, 2, cfText);
  const char* names[] = {"jan", "piet", "Jan", "JAN", "anna"};
  const int second[] = {3, 5, 1, 2, 4};
  for (int r = 1; r <= 5; ++r) {
    g.CellData(1, r) = names[r - 1];
    g.CellFlags(2, r) = cfInteger;
    g.CellData(2, r) = second[r - 1];
  }
  g.SortingAllowed = true;
  g.SortSecondColumn = true;
  g.SecondSortColumn = 2;
  g.SetSortColumn(1);
  g.SetSortMode(1);
  g.Sort(false);
  // The three spellings of jan form one run, which column 2 puts in the order 1, 2, 3. As three
  // separate names they would leave the second column nothing to decide.
  EXPECT_EQ(ShownColumn(g, 1), (std::vector<TCellValue>{"anna", "Jan", "JAN", "jan", "piet"}));
  g.SetSortMode(2);
  g.Sort(false);  // both directions descend
  // Column 2 reads 5 for piet, then 3, 2, 1 within the run of jan, and 4 for anna.
  EXPECT_EQ(ShownColumn(g, 2), (std::vector<TCellValue>{5, 3, 2, 1, 4}));
}

TEST(GridSort, TotalRowsBelowTheDataStayInPlace) {
  TKVGridModel g = NumberGrid({3, 1, 2, 100});
  g.LastDataRow = 3;  // row 4 holds the total
  g.SetSortColumn(1);
  g.SetSortMode(2);
  g.Sort(false);
  // With the total sorted along, 100 would be on top in descending order.
  EXPECT_EQ(ShownNumbers(g, 1), (std::vector<double>{3, 2, 1, 100}));
}

TEST(GridSort, WithoutSortingOnlyTheStoredOrderComesBack) {
  TKVGridModel g = NumberGrid({3, 1, 2});
  g.SetSortColumn(1);
  g.SetSortMode(1);
  g.Sort(false);
  g.SortingAllowed = false;
  // The rows are still in ascending order here. Sort does not just return when sorting is off: it
  // sets the mode to 0 and puts the stored order back.
  g.Sort(false);
  EXPECT_EQ(g.SortMode(), 0);
  EXPECT_EQ(g.RowOrder, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(GridSort, EventsMayChangeTheSortAndHearTheResult) {
  TKVGridModel g = NumberGrid({3, 1, 2});
  int repaints = 0;
  uint8_t afterMode = 0;
  int afterColumn = -1;
  // Mode and column come in by reference, and the sort uses what the handler leaves in them.
  // Column 2 ascending was asked for, which would keep 3, 1, 2; the handler turns it into column 1
  // descending.
  g.OnBeforeSort = [](uint8_t& mode, int& column, int&) {
    mode = 2;
    column = 1;
  };
  g.OnAfterSort = [&](uint8_t mode, int column) {
    afterMode = mode;
    afterColumn = column;
  };
  g.OnRepaint = [&] { ++repaints; };
  g.SetSortColumn(2);
  g.SetSortMode(1);
  g.Sort(true);
  EXPECT_EQ(ShownNumbers(g, 1), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(afterMode, 2);
  EXPECT_EQ(afterColumn, 1);
  EXPECT_EQ(repaints, 1);
}

TEST(GridSort, DateBandsChangeWithTheMonth) {
  TKVGridModel g = MakeGrid(5, 2, cfDate);
  const double dates[] = {EncodeDate(2023, 1, 15), EncodeDate(2024, 1, 20), EncodeDate(2024, 2, 3),
                          EncodeDate(2024, 2, 9), EncodeDate(2024, 3, 1)};
  for (int r = 1; r <= 5; ++r) {
    g.CellData(1, r) = dates[r - 1];
    g.CellFlags(2, r) = cfFloat | cfBackground1;  // an old band is removed
  }
  g.SortingAllowed = g.ColorSorted = g.ColorSortedAllowed = true;
  g.HeaderClick(1, false);
  // The first row has no band, and the band flips when the month number differs from that of the
  // row above.
  const bool expected[] = {false, false, true, true, false};  // Jan 2023 and Jan 2024 share a band
  for (int i = 1; i <= 5; ++i)
    for (int c = 0; c <= 2; ++c)
      EXPECT_EQ((g.CellFlags(c, g.GetDataRow(i)) & cfBackground1) != 0, expected[i - 1]) << i << "," << c;

  g.ColorSorted = false;
  g.ColorSortedRows();
  for (int r = 1; r <= 5; ++r) EXPECT_FALSE(g.CellFlags(2, r) & cfBackground1);
}

TEST(GridSort, ResetSortOrder) {
  TKVGridModel g = NumberGrid({3, 1, 2});
  g.HeaderClick(1, false);
  g.ResetSortOrder();
  EXPECT_EQ(g.SortMode(), 0);
  EXPECT_EQ(g.SortColumn(), 0);
  EXPECT_EQ(g.RowOrder, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(GridSort, SortTimeIsKept) {
  TKVGridModel g = MakeGrid(20000, 1, cfText);
  // 7919 and 20000 have no common factor, so each number from 0 to 19999 comes up once, in a
  // scrambled order.
  for (int r = 1; r <= 20000; ++r) g.CellData(1, r) = std::to_string((r * 7919) % 20000);
  g.SortingAllowed = true;
  // A quick sort may well take 0, so the field starts at -1 to show that a time was written.
  g.SortDrawTime = -1;
  g.HeaderClick(1, false);
  EXPECT_GE(g.SortDrawTime, 0);
  const std::vector<TCellValue> shown = ShownColumn(g, 1);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                             [](const TCellValue& a, const TCellValue& b) { return a.AsString() < b.AsString(); }));
}

}  // namespace kv
