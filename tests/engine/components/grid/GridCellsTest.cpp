/*
 * Exercises TKVGridModel without a window: sizing, cell flags, cell text, typed input, property
 * side effects and the row and merge arithmetic a view asks for. Most tests build a grid, write
 * straight into its public arrays (CellData, CellFlags, RowOrder, RowHeights), call one method and
 * read the arrays back. CellData and CellFlags take column, then row, and address stored rows,
 * while editing goes through RowOrder from the row on screen. Sizing comes first in a test because
 * it wipes cells, row order and visibility. Message boxes land in a ScriptedDialogHost that only
 * has to exist; it is never handed to the grid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "GridTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

using test::MakeGrid;

// ---- Sizing -----------------------------------------------------------------------------------

TEST(GridSize, NewGridHasFivePlatformRowsAndTheDefaults) {
  // No SetGridSize here: the figures are those of a freshly constructed model, so a changed
  // default shows up in this test before it upsets others that build on it, such as the two
  // decimals behind RealFixX.
  TKVGridModel g(DutchFormatSettings());
  EXPECT_EQ(g.GetRows(), 5);
  EXPECT_EQ(g.GetColumns(), 5);
  EXPECT_EQ(g.FirstDataRow, 1);
  EXPECT_EQ(g.LastDataRow, 4);
  EXPECT_EQ(g.SelectedColumn(), -1);
  EXPECT_EQ(g.CellColor(), gclWhite);
  EXPECT_EQ(g.SelectedCellColor, gclAqua);
  EXPECT_EQ(g.SelectedRowColor, 0xD2D2D2);
  EXPECT_EQ(g.FixedFont().Style, fsBold);
  EXPECT_EQ(g.BackgroundColor1, 0xF0FBFF);
  EXPECT_EQ(g.RealFixX(), 2);
}

// Each field gets a value that differs from the built-in default and from its neighbours, so a
// field copied into the wrong property fails too. Note that FixedMarkedColor arrives under another
// name, FixedCellMarkedFontColor.
TEST(GridSize, ProgramDefaultsAreTakenOver) {
  TKVGridDefaults d;
  d.FixedColor = 0x112233;
  d.CellColor = 0x445566;
  d.SelectedCellColor = 0x778899;
  d.FixedMarkedColor = 0x0000AA;
  d.SelectedRowColor = 0xBBCCDD;
  d.FixedFont = {"Tahoma", 10, gclBlack, fsBold | fsItalic};
  d.Font = {"Courier New", 8, gclBlack, 0};
  d.FixedCellShadow = true;
  TKVGridModel g(DutchFormatSettings(), d);
  EXPECT_EQ(g.FixedColor, 0x112233);
  EXPECT_EQ(g.CellColor(), 0x445566);
  EXPECT_EQ(g.SelectedCellColor, 0x778899);
  EXPECT_EQ(g.FixedCellMarkedFontColor, 0x0000AA);
  EXPECT_EQ(g.SelectedRowColor, 0xBBCCDD);
  EXPECT_EQ(g.FixedFont(), d.FixedFont);
  EXPECT_EQ(g.Font, d.Font);
  EXPECT_TRUE(g.FixedCellShadow());
}

// Zero rows cannot be stored, since one fixed row plus one more is the minimum. The grid therefore
// keeps two rows and signals emptiness through LastDataRow = -1, below FirstDataRow, so a loop
// from first to last runs zero times. Code that walks data rows must use these bounds and not
// GetRows().
TEST(GridSize, SetRowsZeroLeavesNoDataRows) {
  TKVGridModel g = MakeGrid(3, 2);
  g.SetRows(0);
  EXPECT_EQ(g.GetRows(), 2);
  EXPECT_EQ(g.FirstDataRow, 1);
  EXPECT_EQ(g.LastDataRow, -1);
  // Sorting is fully switched on before the call, so the unchanged order comes from the empty data
  // range and not from a disabled sort.
  g.SortingAllowed = true;
  g.SetSortMode(1);
  g.Sort(false);  // sees no data rows
  EXPECT_EQ(g.RowOrder, (std::vector<int32_t>{0, 1}));
}

// Four ways to resize must leave the same clean state. MakeGrid(4, 3) gives 5 rows by 4 columns,
// one header row and one leading column more than asked, which is why SetRows(6) expects 4 columns
// and SetColumns(3) expects 5 rows.
TEST(GridSize, EveryResizeStartsAfresh) {
  struct Case {
    const char* name;
    std::function<void(TKVGridModel&)> resize;
    int rows;
    int cols;
  };
  const Case cases[] = {
      {"SetRows", [](TKVGridModel& g) { g.SetRows(6); }, 6, 4},
      {"SetColumns", [](TKVGridModel& g) { g.SetColumns(3); }, 5, 3},
      {"SetGridSize", [](TKVGridModel& g) { g.SetGridSize(7, 5, 1, 1); }, 7, 5},
      {"CreateDataArrays", [](TKVGridModel& g) { g.CreateDataArrays(5, 4); }, 5, 4},
  };
  for (const Case& c : cases) {
    TKVGridModel g = MakeGrid(4, 3);
    g.FiltersAllowed = true;
    // Filtering goes on first and the arrays are then built again at the same 5 by 4, so
    // FilterColTypes is written in a grid that was sized with filters allowed.
    g.CreateDataArrays(5, 4);
    g.ColumnTypes[2] = cfCurrency;
    g.FilterColTypes[2] = fdtNumbers;
    // From here the grid is dirtied in each per-cell and per-row array: a value, a flag, a
    // reversed order, an invisible row and a hidden one with height -1. The last case resizes to
    // the very same 5 by 4, so an equal size must not be taken as nothing to do.
    g.CellData(1, 2) = 5.0;
    g.CellFlags(2, 3) = cfText;
    g.RowOrder = {0, 4, 3, 2, 1};
    g.RowVisible[3] = false;
    g.RowHeights[2] = -1;
    c.resize(g);
    ASSERT_EQ(g.GetRows(), c.rows) << c.name;
    ASSERT_EQ(g.GetColumns(), c.cols) << c.name;
    for (int col = 0; col < c.cols; ++col)
      for (int row = 0; row < c.rows; ++row) {
        EXPECT_TRUE(g.CellData(col, row).IsUnassigned()) << c.name;
        EXPECT_EQ(g.CellFlags(col, row), 0u) << c.name;
      }
    for (int row = 0; row < c.rows; ++row) {
      EXPECT_EQ(g.RowOrder[static_cast<std::size_t>(row)], row) << c.name;
      EXPECT_TRUE(g.RowVisible[static_cast<std::size_t>(row)]) << c.name;
      EXPECT_GT(g.RowHeights[static_cast<std::size_t>(row)], 0) << c.name;  // no row stays hidden
    }
    // RowVisible holds one entry more than there are rows, so 6 rows give 7 entries. Its size is
    // no substitute for the row count.
    EXPECT_EQ(g.RowVisible.size(), static_cast<std::size_t>(c.rows) + 1) << c.name;
    EXPECT_EQ(g.MarkedRowCount, 0) << c.name;
    EXPECT_EQ(g.ColumnTypes[2], static_cast<int32_t>(cfCurrency)) << c.name;  // column types stay
    EXPECT_EQ(g.FilterColTypes[2], fdtNumbers) << c.name;
  }
}

// MakeGrid(3, 4) has columns 0 to 4 and sorts on column 3. With 4 columns the highest index is 3
// and sorting survives; with 3 columns the highest is 2, the sort column is gone and the mode must
// drop to 0.
TEST(GridSize, ColumnsNotAboveTheSortColumnSwitchSortingOff) {
  TKVGridModel g = MakeGrid(3, 4);
  g.SetSortColumn(3);
  g.SetSortMode(2);
  g.SetColumns(4);  // column 3 still exists
  EXPECT_EQ(g.SortMode(), 2);
  g.SetColumns(3);
  EXPECT_EQ(g.SortMode(), 0);
  g.SetColumns(0);  // never fewer than the fixed columns + 1
  EXPECT_EQ(g.GetColumns(), 2);
}

// Arguments run rows, columns, fixed rows, fixed columns. Two rows that are both fixed leave no
// room for data, so the count becomes 3 and row 2 is at once the first and last data row; one
// column with one fixed becomes 2.
TEST(GridSize, GridSizeRaisesCountsAboveTheFixedOnes) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(2, 1, 2, 1);
  EXPECT_EQ(g.GetRows(), 3);
  EXPECT_EQ(g.GetColumns(), 2);
  EXPECT_EQ(g.FirstDataRow, 2);
  EXPECT_EQ(g.LastDataRow, 2);
  // With 3 rows, fixing all 3 would leave no data row. SetGridSize raises its count in such a
  // case, but SetFixedRows refuses by throwing.
  EXPECT_THROW(g.SetFixedRows(3), std::out_of_range);
}

TEST(GridSize, MarkColumnStartsUnmarkedWithTheHeaderBoxSet) {
  TKVGridModel g(DutchFormatSettings());
  // The mark column is chosen before the grid gets its size, so the sizing itself has to give its
  // cells the yes/no type and a false value. The header cell differs: it starts as true.
  g.SetSelectedColumn(1);
  g.SetGridSize(4, 3, 1, 1);
  EXPECT_TRUE(g.CellData(1, 0).AsBool());
  for (int r = 1; r < 4; ++r) {
    EXPECT_EQ(g.CellFlags(1, r), cfYesNo);
    EXPECT_FALSE(g.CellData(1, r).AsBool());
  }
}

// A refill changes the row count but not the columns, and the user's filters must outlive it. Only
// a different column count throws the records away. With 260 columns the last filter column is
// capped at 200, so 201 records exist and a check for the same width must not compare them with
// 260.
TEST(GridSize, FilterRecordsSurviveRefillsOfTheSameWidth) {
  struct Case { int cols; int lastFilterColumn; };
  const Case cases[] = {{4, 3}, {260, 200}};  // at most columns 0..200 have a filter
  for (const Case& c : cases) {
    TKVGridModel g(DutchFormatSettings());
    g.FiltersAllowed = true;
    g.SetGridSize(5, c.cols, 1, 1);
    EXPECT_EQ(g.LastFilterColumn, c.lastFilterColumn);
    ASSERT_EQ(g.FilterRecs.size(), static_cast<std::size_t>(c.lastFilterColumn) + 1);
    g.FilterRecs[1].Active = true;
    g.SetGridSize(9, c.cols, 1, 1);  // a refill
    EXPECT_TRUE(g.FilterRecs[1].Active) << c.cols;
    g.SetGridSize(9, 3, 1, 1);  // another number of columns: new, empty records
    EXPECT_EQ(g.LastFilterColumn, 2);
    EXPECT_FALSE(g.FilterRecs[1].Active);
  }
}

// Neither an impossible size nor a negative one may throw or leave a half-built grid:
// CreateDataArrays returns false, shows one box per failure, and keeps both the old 4 rows and the
// value in them.
TEST(GridSize, FailedRecreationKeepsTheOldArrays) {
  ScriptedDialogHost host;
  TKVGridModel g = MakeGrid(3, 2);
  g.CellData(1, 1) = 4.0;
  EXPECT_FALSE(g.CreateDataArrays(INT_MAX, INT_MAX));
  EXPECT_FALSE(g.CreateDataArrays(-1, 3));
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.Messages()[0], "Fout tijdens het creeeren van de Datagrid arrays!");
  EXPECT_EQ(g.GetRows(), 4);
  EXPECT_DOUBLE_EQ(g.CellData(1, 1).AsFloat(), 4.0);
}

// ---- Flags ------------------------------------------------------------------------------------

TEST(GridFlags, BlockOperations) {
  TKVGridModel g = MakeGrid(3, 3, 0);
  g.SetCellFlags(1, 2, 1, 2, cfText | cfBold);
  g.AddCellFlags(2, 3, 2, 3, cfLineTop);
  g.RemoveCellFlags(1, 3, 1, 3, cfBold);
  // Traced: (1, 1) got text and bold and then lost bold; (2, 2) also received the top line; (3, 3)
  // lay outside the first block and has the line alone; (1, 3) had no bold to lose and stays 0.
  EXPECT_EQ(g.CellFlags(1, 1), cfText);
  EXPECT_EQ(g.CellFlags(2, 2), cfText | cfLineTop);
  EXPECT_EQ(g.CellFlags(3, 3), cfLineTop);
  EXPECT_EQ(g.CellFlags(1, 3), 0u);
}

TEST(GridFlags, BadBoundsAreRangeErrors) {
  TKVGridModel g = MakeGrid(3, 3, 0);
  EXPECT_THROW(g.SetCellFlags(-1, 2, 1, 1, cfText), std::out_of_range);
  EXPECT_EQ(g.CellFlags(1, 1), 0u);  // a negative bound is refused before anything is written
  // Rows 3 to 4 in a grid whose last row is 3: row 3 is written before row 4 is refused. A too
  // high bound is thus found while writing and leaves partial work, unlike the negative bound
  // above.
  EXPECT_THROW(g.AddCellFlags(3, 4, 1, 1, cfBold), std::out_of_range);
  EXPECT_EQ(g.CellFlags(1, 3), cfBold);  // cells before the refused index keep their new flags
  EXPECT_THROW(g.GetDataRow(4), std::out_of_range);
  EXPECT_THROW(g.SetColumnType(4, cfText), std::out_of_range);
}

TEST(GridFlags, DefaultFlagsMarkOnlyTheFirstTotalRowAndColumn) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(6, 4, 1, 1);
  // Types have to be in ColumnTypes before SetDefaultCellFlags, which copies them down into the
  // data and total cells; the header row becomes cfText instead.
  g.ColumnTypes = {cfText, cfCurrency, cfDate, cfFloat};
  // Two total rows and one total column: in 6 rows by 4 columns the total rows are 4 and 5, and
  // the total column is 3. The dividing line belongs on row 4 and on column 3 alone.
  g.SetDefaultCellFlags(2, 1);
  // The thick left edge is masked out because column 3 carries it in the header as well, and it
  // would break the comparison with cfText.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g.CellFlags(c, 0) & ~cfThickLeft, cfText);
  EXPECT_EQ(g.CellFlags(1, 1), cfCurrency);
  EXPECT_EQ(g.CellFlags(2, 3), cfDate);
  EXPECT_EQ(g.CellFlags(1, 4), cfCurrency | cfThickTop);  // row Rows-2
  EXPECT_EQ(g.CellFlags(1, 5), cfCurrency);               // the second total row has no line
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(g.CellFlags(3, r) & cfThickLeft);
  EXPECT_FALSE(g.CellFlags(2, 2) & cfThickLeft);
}

TEST(GridFlags, ColumnTypeKeepsEmptyCellsEmpty) {
  struct Case { uint32_t type; int32_t filterType; bool textValue; };
  // Setting a type clears the column's values: a text column gets "", the others 0. The filter
  // type follows the flags, but not evenly: an amount with bold still filters as numbers, while a
  // date with bold filters as text here. GetFilterColTypes judges that same date combination as
  // dates.
  const Case cases[] = {
      {cfFloat, fdtNumbers, false}, {cfCurrency | cfBold, fdtNumbers, false}, {cfDate, fdtDates, false},
      {cfDate | cfBold, fdtText, false}, {cfText, fdtText, true}, {cfYesNo, fdtText, false},
  };
  for (const Case& c : cases) {
    TKVGridModel g = MakeGrid(3, 1, cfText);
    // Row 2 is marked empty yet holds a text. Its flag must survive the new type, while the stale
    // text is replaced like the other values.
    g.CellFlags(1, 2) = cfEmpty;
    g.CellData(1, 2) = "weg";
    g.SetColumnType(1, c.type);
    EXPECT_EQ(g.CellFlags(1, 0), cfText);
    EXPECT_EQ(g.CellFlags(1, 1), c.type);
    EXPECT_EQ(g.CellFlags(1, 2), cfEmpty);
    EXPECT_EQ(g.CellData(1, 2), c.textValue ? TCellValue("") : TCellValue(0));
    EXPECT_EQ(g.FilterColTypes[1], c.filterType) << c.type;
  }
}

// ---- Cell text --------------------------------------------------------------------------------

TEST(GridCellText, TextByFlagAndMode) {
  struct Case { TCellValue value; uint32_t flags; int mode; const char* expected; };
  const TDateTime march5 = EncodeDate(2024, 3, 5);
  // Screen, clipboard and export differ per type. Amounts lose their thousand separators off
  // screen, yes/no becomes 1 or 0, and a text is quoted for export only. A value that does not fit
  // a numeric flag yields an empty text, except that a date cell shows its text as it is. Without
  // a type bit, the value's own type decides.
  const Case cases[] = {
      {TCellValue(), cfText, ctmScreen, ""},
      {TCellValue::Null(), cfFloat, ctmScreen, ""},
      {TCellValue(5.0), cfFloat | cfEmpty, ctmScreen, ""},  // empty whatever it holds
      {TCellValue(0.0), cfDate, ctmScreen, ""},
      {TCellValue(march5), cfDate, ctmExport, "05-03-2024"},
      {TCellValue("n.v.t."), cfDate, ctmScreen, "n.v.t."},
      {TCellValue("abc"), cfText, ctmScreen, "abc"},
      {TCellValue("abc"), cfText, ctmClipboard, "abc"},
      {TCellValue("say \"hi\""), cfText, ctmExport, "\"say \"hi\"\""},  // inner quotes not doubled
      {TCellValue(true), cfYesNo, ctmScreen, "Ja"},
      {TCellValue(false), cfYesNo, ctmScreen, "Nee"},
      {TCellValue(1), cfYesNo, ctmClipboard, "1"},
      {TCellValue(false), cfYesNo, ctmExport, "0"},
      {TCellValue(true), cfBoolean, ctmScreen, "True"},
      {TCellValue(0), cfBoolean, ctmExport, "0"},
      {TCellValue(1234.5), cfCurrency, ctmScreen, "1.234,50"},
      {TCellValue(1234.5), cfCurrency, ctmClipboard, "1234,50"},
      {TCellValue(1234.5), cfCurrency, ctmExport, "1234,50"},
      {TCellValue(-0.5), cfCurrency, ctmScreen, "-0,50"},
      {TCellValue("abc"), cfCurrency, ctmScreen, ""},  // no number: nothing rather than a failure
      {TCellValue(42), cfInteger, ctmScreen, "42"},
      {TCellValue(41.6), cfInteger, ctmScreen, "42"},
      {TCellValue(1.25), cfFloat, ctmScreen, "1,25"},
      {TCellValue(1.25), cfFloat | cfFixedDecimals, ctmScreen, "1,250"},
      {TCellValue("1,25"), cfFloat, ctmScreen, ""},  // a text is no number here
      {TCellValue(3.5), 0, ctmScreen, "3,5"},
      {TCellValue(true), 0, ctmScreen, "True"},
      {TCellValue(7), cfRightAlign, ctmScreen, "7"},
  };
  for (const Case& c : cases) {
    TKVGridModel g = MakeGrid(1, 1, 0);
    // Three decimals set for the column reach the text only through cfFixedDecimals: 1.25 becomes
    // "1,250" with that flag and "1,25" without it.
    g.RealDecimals[1] = 3;
    g.CellData(1, 1) = c.value;
    g.CellFlags(1, 1) = c.flags;
    EXPECT_EQ(g.GetCellText(c.mode, 1, 1), c.expected) << "flags " << c.flags << " mode " << c.mode;
  }
}

TEST(GridCellText, CurrencyDecimalsOnScreenOnly) {
  TKVGridModel g = MakeGrid(2, 1, cfCurrency);
  // Zero decimals on screen round 1234.5 up to 1.235, so a half goes up and not to the even
  // neighbour 1234. Export ignores the setting and keeps two decimals.
  g.SetCurFixX(0);
  g.CellData(1, 1) = 1234.5;
  EXPECT_EQ(g.GetCellText(ctmScreen, 1, 1), "1.235");
  EXPECT_EQ(g.GetCellText(ctmExport, 1, 1), "1234,50");
  // A single column can be given its own count after the property was set. The next SetCurFixX
  // wipes it, so per-column values have to be written after the property.
  g.CurDecimals[1] = 3;
  EXPECT_EQ(g.GetCellText(ctmScreen, 1, 1), "1.234,500");
  g.SetCurFixX(1);  // the property overwrites every column's entry
  EXPECT_EQ(g.GetCellText(ctmScreen, 1, 1), "1.234,5");

  TFormatSettings points = DutchFormatSettings();
  points.DecimalSeparator = '.';
  points.ThousandSeparator = ',';
  // Separators are read when a text is made, not stored with the cell: the same value follows the
  // new settings at once. The clipboard takes over the decimal sign but still leaves out the
  // thousands.
  g.FormatSettings = points;
  EXPECT_EQ(g.GetCellText(ctmClipboard, 1, 1), "1234.50");
  EXPECT_EQ(g.GetCellText(ctmScreen, 1, 1), "1,234.5");
}

TEST(GridCellText, DecimalsPerCell) {
  TKVGridModel g(DutchFormatSettings());
  g.DecimalsPerCell = true;
  g.SetGridSize(3, 2, 1, 1);
  g.CellFlags(1, 1) = g.CellFlags(1, 2) = cfFloat | cfFixedDecimals;
  g.CellData(1, 1) = g.CellData(1, 2) = 2.0 / 3.0;
  g.SetCellDecimals(1, 2, 4);
  EXPECT_EQ(g.GetCellText(ctmScreen, 1, 1), "0,67");
  // GetCellText takes the row before the column, unlike CellData and SetCellDecimals. So (2, 1) is
  // the cell at column 1, row 2, which has four decimals, while row 1 still uses the grid's
  // default of two.
  EXPECT_EQ(g.GetCellText(ctmScreen, 2, 1), "0,6667");
  g.SetCellDecimals(1, 1, 255);  // the general format
  EXPECT_EQ(g.GetCellText(ctmScreen, 1, 1), "0,66666666666667");
}

// ---- In-place editing ---------------------------------------------------------------------------

class GridEdit : public ::testing::Test {
protected:
  GridEdit() : g(MakeGrid(3, 5, 0)) {
    g.SetSelectedColumn(5);
    g.CellFlags(1, 1) = cfCurrency;
    g.CellData(1, 1) = 10.0;
    g.CellFlags(2, 1) = cfDate;
    g.CellData(2, 1) = EncodeDate(2024, 1, 31);
    g.CellFlags(3, 1) = cfInteger;
    g.CellData(3, 1) = 3;
    g.CellFlags(4, 1) = cfText;
    g.OnSetEditText = [this](int col, int row, const std::string& v) { events.push_back({col, row, v}); };
  }
  struct Event {
    int col;
    int row;
    std::string value;
  };
  ScriptedDialogHost host;
  TKVGridModel g;
  std::vector<Event> events;
};

TEST_F(GridEdit, AnAmountThatIsNoNumberKeepsTheOldValue) {
  EXPECT_EQ(g.GetEditText(1, 1), "10");
  g.SetEditText(1, 1, "abc");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "De ingevoerde gegevens voldoen niet aan het verwachtte formaat! Foutmelding:abc is geen getal!");
  EXPECT_EQ(host.LastBox().caption, "Fout");
  EXPECT_DOUBLE_EQ(g.CellData(1, 1).AsFloat(), 10.0);
  ASSERT_EQ(events.size(), 1u);  // the platform's own handling follows in every case
  EXPECT_EQ(events[0].value, "abc");
}

TEST_F(GridEdit, TypedValuesByCellType) {
  struct Case { int col; const char* typed; TCellValue expected; };
  const Case cases[] = {
      {1, "1.234,5", TCellValue(1234.5)},
      {1, "12.5", TCellValue(12.5)},  // a point is a decimal sign as well
      {2, "29-02-2024", TCellValue(EncodeDate(2024, 2, 29))},
      {3, "17", TCellValue(17)},
      {4, "hallo", TCellValue("hallo")},
  };
  for (const Case& c : cases) {
    // Reading before writing follows the order in which an in-place editor works: it fetches the
    // text to show and then hands back what was typed.
    g.GetEditText(c.col, 1);
    g.SetEditText(c.col, 1, c.typed);
    EXPECT_EQ(g.CellData(c.col, 1), c.expected) << c.typed;
  }
  // No box may have appeared for any of the five inputs, so each was accepted as typed.
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(GridEdit, ADateWithoutYearTakesTheYearOfTheClock) {
  // A fixed clock keeps the test independent of the day it runs on: "7-3" is 7 March, and the year
  // 2025 can come from nowhere else. The grid holds only a pointer, so the clock must stay alive
  // during the edit.
  const TFixedClock clock(EncodeDate(2025, 6, 1));
  g.Clock = &clock;
  g.SetEditText(2, 1, "7-3");
  EXPECT_EQ(g.CellData(2, 1), TCellValue(EncodeDate(2025, 3, 7)));
}

TEST_F(GridEdit, AnImpossibleDateIsIgnoredSilently) {
  EXPECT_EQ(g.GetEditText(2, 1), "31-01-2024");
  // A well-formed date that does not exist (February 2024 has 29 days) leaves the old value
  // without a box, unlike a bad amount or whole number, which are reported.
  g.SetEditText(2, 1, "31-02-2024");
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_DOUBLE_EQ(g.CellData(2, 1).AsFloat(), EncodeDate(2024, 1, 31));
}

TEST_F(GridEdit, AWholeNumberThatIsNoNumberIsReported) {
  // Whole numbers get no rounding on input: "3,5" would be a fine amount but is refused here, and
  // the 3 stays.
  g.SetEditText(3, 1, "3,5");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "De ingevoerde gegevens voldoen niet aan het verwachtte formaat! "
                                    "Foutmelding:'3,5' is not a valid integer value");
  EXPECT_EQ(g.CellData(3, 1), TCellValue(3));
}

// Three edits that must store nothing and say nothing: any text in the mark column, an empty text
// in an amount cell, and a cell without a type. The event still fires for each, hence three events
// and no box.
TEST_F(GridEdit, MarkColumnEmptyTextAndUntypedCellsTakeNothing) {
  EXPECT_EQ(g.GetEditText(5, 1), "");
  g.SetEditText(5, 1, "1");
  g.SetEditText(1, 1, "");
  g.CellData(0, 1) = "x";
  g.SetEditText(0, 1, "y");  // a cell without a type bit stores nothing
  EXPECT_EQ(g.CellData(5, 1), TCellValue(false));
  EXPECT_EQ(g.CellData(1, 1), TCellValue(10.0));
  EXPECT_EQ(g.CellData(0, 1), TCellValue("x"));
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(GridEdit, ASortedGridEditsTheRowTheUserSees) {
  // Screen row 1 now shows stored row 3. Editing must go through this order both ways, so the new
  // text lands in stored row 3 and stored row 1 stays untouched; CellData itself never translates.
  g.RowOrder = {0, 3, 2, 1};
  g.CellFlags(4, 3) = cfText;
  g.CellData(4, 3) = "derde";
  EXPECT_EQ(g.GetEditText(4, 1), "derde");
  g.SetEditText(4, 1, "nieuw");
  EXPECT_EQ(g.CellData(4, 3), TCellValue("nieuw"));
  EXPECT_TRUE(g.CellData(4, 1).IsUnassigned());
}

// ---- Properties -------------------------------------------------------------------------------

TEST(GridProperties, WritersWithSideEffects) {
  TKVGridModel g = MakeGrid(3, 3);
  // With this switch on, any column asked for is replaced by column 0.
  g.SortOnFirstColumnOnly = true;
  g.SetSortColumn(3);
  EXPECT_EQ(g.SortColumn(), 0);

  // Bitmap and shadow for fixed cells exclude each other, and the setter called last wins. The
  // bitmap also turns default drawing off.
  g.SetUseFixedCellBitmap(true);
  EXPECT_FALSE(g.FixedCellShadow());
  EXPECT_FALSE(g.DefaultDrawing);
  g.SetFixedCellShadow(true);
  EXPECT_FALSE(g.UseFixedCellBitmap());

  g.RealDecimals[2] = 5;
  g.SetRealFixX(4);
  EXPECT_EQ(g.RealDecimals, (std::vector<uint8_t>{4, 4, 4, 4}));

  g.CellData(2, 2) = 9.0;
  // Turning a data column into the mark column adds cfYesNo to its type instead of replacing it,
  // and overwrites its data: 9.0 is lost and the header box comes on.
  g.SetSelectedColumn(2);  // an existing column becomes the mark column
  EXPECT_EQ(g.CellFlags(2, 2), cfFloat | cfYesNo);
  EXPECT_EQ(g.CellData(2, 2), TCellValue(false));
  EXPECT_EQ(g.CellData(2, 0), TCellValue(true));
}

// ---- What the view asks -------------------------------------------------------------------------

TEST(GridView, RowsInViewSkipHiddenRows) {
  TKVGridModel g = MakeGrid(6, 2);
  for (int r = 0; r < 7; ++r) g.SetRowHeight(r, 19);  // 20 pixels with the grid line
  g.RowHeights[2] = -1;
  // Traced: the header takes pixels 0 to 20, row 1 up to 40, hidden row 2 nothing, row 3 up to 60,
  // and row 4 up to 80. At a height of 70 row 4 is cut in half but still counts.
  const TCellSpan span = g.RowsInView(1, 70);  // header 20, then rows 1, 3, 4 (partly)
  EXPECT_EQ(span.First, 1);
  EXPECT_EQ(span.Last, 4);
  EXPECT_EQ(g.NextShownRow(1, true), 3);
  EXPECT_EQ(g.NextShownRow(3, false), 1);
  EXPECT_EQ(g.NextShownRow(1, false), -1);  // never up into the fixed rows
  // The total is the plain sum of stored heights, with the -1 of the hidden row and without grid
  // lines: 114 - 1 = 113.
  EXPECT_EQ(g.TotalRowHeight(), 6 * 19 - 1);
  g.SetCurrentRow(2);
  g.MoveToVisibleRow(true);
  EXPECT_EQ(g.Row, 3);
  EXPECT_EQ(g.SavedRowHeights[2], 19);  // a hidden row keeps the height it comes back with
}

TEST(GridView, MergedRuns) {
  TKVGridModel g = MakeGrid(2, 6, 0);
  // A run is a row of cfMerged cells closed by one that also has cfMergeEnd. Asking from the
  // first, a middle or the last cell has to give the same 2 to 4.
  g.CellFlags(2, 1) = cfMerged;
  g.CellFlags(3, 1) = cfMerged;
  g.CellFlags(4, 1) = cfMerged | cfMergeEnd;
  for (const int col : {2, 3, 4}) {
    const TMergedRun run = g.GetMergedRun(col, 1, 6);
    EXPECT_EQ(run.Start, 2);
    EXPECT_EQ(run.End, 4);
  }
  EXPECT_EQ(g.GetMergedRun(3, 1, 3).End, 3);  // cut off at the last visible column
  // A cell that is not merged forms a run of its own, so callers need no separate case.
  const TMergedRun single = g.GetMergedRun(5, 1, 6);
  EXPECT_EQ(single.Start, 5);
  EXPECT_EQ(single.End, 5);
}

}  // namespace kv

namespace kv {

// A list grid is sized anew at every refill: a store of about the same size keeps its memory,
// a large one lives in blocks of its own. Either way every refill starts from empty cells, no
// flag or decimal of the last fill stays, and the mark column is reset.
TEST(GridSize, EveryResizeStartsFromEmptyCellsWhetherTheStoreIsKeptOrMadeAnew) {
  TKVGridModel g(DutchFormatSettings());
  g.DecimalsPerCell = true;
  g.SetSelectedColumn(0);
  // Rows x columns: a large store (over 4 MB of cells), the same again, a little smaller
  // (kept), much smaller (made anew), and large again.
  const int sizes[][2] = {{120001, 6}, {120001, 6}, {100001, 6}, {11, 6}, {150001, 7}};
  for (const auto& size : sizes) {
    const int rows = size[0], cols = size[1];
    // Column 0 is the mark column and no column is fixed, so the mark cells are checked apart from
    // the others.
    g.SetGridSize(rows, cols, 1, 0);
    ASSERT_EQ(g.GetRows(), rows);
    ASSERT_EQ(g.GetColumns(), cols);
    // Sampling every 997th row keeps the large sizes quick while still reaching all through the
    // store.
    for (int r = 0; r < rows; r += 997) {
      EXPECT_EQ(g.CellData(0, r), TCellValue(r == 0)) << r;
      EXPECT_EQ(g.CellFlags(0, r), cfYesNo) << r;
      for (int c = 1; c < cols; ++c) {
        // ASSERT stops at the first stale cell; otherwise a store that was not cleared would
        // report thousands.
        ASSERT_TRUE(g.CellData(c, r).IsUnassigned()) << rows << " " << c << "," << r;
        ASSERT_EQ(g.CellFlags(c, r), 0u);
        ASSERT_EQ(g.CellDecimals(c, r), g.RealFixX());
      }
    }
    // Fill everything, as a list does, for the next round to find.
    for (int r = 1; r < rows; ++r) {
      g.CellData(0, r) = true;
      for (int c = 1; c < cols; ++c) {
        // At over fifty characters the text is too long for the inline buffer of common
        // std::string implementations, so old values hold memory of their own when the next round
        // resizes. Flags and decimals also differ from the defaults, 5 against 2, so leftovers
        // cannot pass as fresh cells.
        g.CellData(c, r) = std::string("een omschrijving die langer is dan de korte ruimte ") + std::to_string(r);
        g.CellFlags(c, r) = cfCurrency | cfItalic;
        g.SetCellDecimals(c, r, 5);
      }
    }
  }
}

}  // namespace kv
