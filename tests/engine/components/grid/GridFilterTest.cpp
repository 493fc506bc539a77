/*
 * Exercises the column filters of TKVGridModel, from the dialog's answers to the rows that stay on
 * screen. A test fills a TKVDGFilterRec as the dialog would, ReadFilter parses it into the grid's
 * record for that column, and ApplyFilters evaluates the active records and hides rows by setting
 * their height to -1. Value lists, column statistics and the conversion of text columns to numbers
 * or dates work on the same records and types. The helpers build a small typed grid and report
 * visible rows by their stored number, so that expectations stay readable after sorting too.
 */
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

namespace {

// A filterable grid: one fixed row, `values` in column 1 (typed `type`), the stored row number
// in column 2, and a total row below the data.
TKVGridModel FilterGrid(const std::vector<TCellValue>& values, uint32_t type) {
  TKVGridModel g(DutchFormatSettings());
  g.FiltersAllowed = true;
  const int n = static_cast<int>(values.size());
  // Header, n data rows and one total row make n + 2. Everything after this line depends on the
  // size being set first, because sizing resets cells, flags and the data range.
  g.SetGridSize(n + 2, 3, 1, 1);
  g.ColumnTypes = {cfText, static_cast<int32_t>(type), cfInteger};
  // One total row and no total column. The types must already be in ColumnTypes, since they are
  // copied into the cells here; a cell later given a value of another kind keeps the column's
  // type.
  g.SetDefaultCellFlags(1, 0);
  for (int r = 1; r <= n; ++r) {
    g.CellData(1, r) = values[static_cast<std::size_t>(r - 1)];
    g.CellData(2, r) = r;
  }
  g.CellData(1, 0) = "Waarde";
  g.LastDataRow = n;  // the total row stays out of filtering
  // Looks at the cell flags from row 1 down, so it has to follow SetDefaultCellFlags. It decides
  // whether each column filters as text, numbers or dates.
  g.GetFilterColTypes(1);
  return g;
}

// Walks screen positions and translates each to its stored row, so the result is in the order the
// user sees. A height above 0 counts as visible; a filtered row has -1.
std::vector<int> VisibleStoredRows(const TKVGridModel& g) {
  std::vector<int> out;
  for (int i = g.FirstDataRow; i <= g.LastDataRow; ++i)
    if (g.RowHeights[static_cast<std::size_t>(i)] > 0) out.push_back(g.GetDataRow(i));
  return out;
}

// An empty bound or `is` text means that this condition is not given. With isEqual false the `is`
// value is the one to leave out.
TKVDGFilterRec MinMax(uint8_t dataType, const char* min, bool minExclusive, const char* max, bool maxExclusive,
                      const char* is = "", bool isEqual = true) {
  TKVDGFilterRec d;
  d.Page = fpMinMax;
  d.DataType = dataType;
  d.MinText = min;
  d.MinExclusive = minExclusive;
  d.MaxText = max;
  d.MaxExclusive = maxExclusive;
  d.IsText = is;
  d.IsEqual = isEqual;
  return d;
}

}  // namespace

TEST(GridFilter, NumberRangeWithItsComparisonSigns) {
  TKVGridModel g = FilterGrid({10.0, 15.0, 20.0, 25.0, TCellValue(), "abc", 12.0}, cfFloat);
  // Row 7 holds 12.0, which lies within the range, so only its empty flag can keep it out.
  g.CellFlags(1, 7) = cfFloat | cfEmpty;
  g.ReadFilter(1, MinMax(fdtNumbers, " 10 ", true, "20", false));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{2, 3}));  // > 10 and <= 20; empty and text dropped
  EXPECT_EQ(g.ActiveFilterCount, 1);
  EXPECT_EQ(g.VisibleRowCount, 2);
  EXPECT_GT(g.RowHeights[8], 0);  // the total row below the data is never hidden

  // Reading a filter again replaces the earlier record of the column. With the signs swapped to >=
  // 10 and < 20, 10 comes in and 20 drops out, and row 1, hidden before, must come back.
  g.ReadFilter(1, MinMax(fdtNumbers, "10", false, "20", true));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1, 2}));
}

TEST(GridFilter, EqualAndUnequal) {
  TKVGridModel g = FilterGrid({1.0, 2.0, 2.0, 3.0}, cfCurrency);
  g.ReadFilter(1, MinMax(fdtNumbers, "", false, "", false, "2", true));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{2, 3}));
  // The same value with the comparison turned round gives exactly the other rows, 1.0 and 3.0.
  g.ReadFilter(1, MinMax(fdtNumbers, "", false, "", false, "2", false));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1, 4}));
}

TEST(GridFilter, TextRangeCountsCaseButEqualDoesNot) {
  TKVGridModel g = FilterGrid({"c", "B", "abc", "ABC", "b"}, cfText);
  g.ReadFilter(1, MinMax(fdtText, "b", false, "", false));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1, 5}));  // "B" and "ABC" sort before "b"
  // The equal test ignores case, so both spellings of abc match, although the range above treated
  // capitals and small letters as different.
  g.ReadFilter(1, MinMax(fdtText, "", false, "", false, "abc", true));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{3, 4}));
}

TEST(GridFilter, DateRange) {
  TKVGridModel g = FilterGrid({EncodeDate(2024, 1, 31), EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 1), 0.0}, cfDate);
  // Bounds are typed in day-month-year order and may leave out leading zeros. Both ends count, so
  // 31 January and 1 March fall just outside, and the date 0 drops out as well.
  g.ReadFilter(1, MinMax(fdtDates, "1-2-2024", false, "29-02-2024", false));
  EXPECT_DOUBLE_EQ(g.FilterRecs[1].MinValue, EncodeDate(2024, 2, 1));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{2}));
}

TEST(GridFilter, UniqueValuesWithEmptyCells) {
  TKVGridModel g = FilterGrid({"Jan", TCellValue(), "piet", "jan", "kees"}, cfText);
  TKVDGFilterRec d;
  d.Page = fpUnique;
  d.DataType = fdtText;
  // The chosen values match regardless of case, so "JAN" finds rows 1 and 4, and the special text
  // stands for cells without a value, here row 2. Leaving it out of the list would hide the empty
  // cells.
  d.Items = {"JAN", kFilterEmptyText};
  g.ReadFilter(1, d);
  EXPECT_EQ(g.FilterRecs[1].ItemCount, 2);
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1, 2, 4}));
}

TEST(GridFilter, FiltersOfTwoColumnsCombineAndRemovingOneReevaluatesTheOther) {
  TKVGridModel g = FilterGrid({1.0, 2.0, 3.0, 4.0, 5.0}, cfFloat);
  g.ReadFilter(1, MinMax(fdtNumbers, "2", false, "", false));
  // Column 2 holds the stored row number, which makes it easy to combine: at least 2 in column 1
  // and at most 3 in column 2 leave rows 2 and 3.
  g.ReadFilter(2, MinMax(fdtNumbers, "", false, "3", false));
  int afterFilter = 0;
  g.OnAfterFilter = [&] { ++afterFilter; };
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{2, 3}));
  EXPECT_EQ(g.ActiveFilterCount, 2);
  // Switching a record off has no effect until the next ApplyFilters, which must judge all rows
  // afresh: rows 4 and 5 were hidden by this filter alone and have to return.
  g.FilterRecs[2].Active = false;
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{2, 3, 4, 5}));
  g.ClearFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(g.ActiveFilterCount, 0);
  // ClearFilters raises the event as well, so two applications and one clearing make three.
  EXPECT_EQ(afterFilter, 3);
}

TEST(GridFilter, HiddenRowsLoseTheirMarksAndTheCurrentRowMoves) {
  TKVGridModel g(DutchFormatSettings());
  g.FiltersAllowed = true;
  g.SetSelectedColumn(0);
  g.SetGridSize(6, 3, 1, 1);
  for (int r = 1; r <= 5; ++r) {
    g.CellFlags(1, r) = cfFloat;
    g.CellData(1, r) = static_cast<double>(r);
  }
  g.GetFilterColTypes(1);
  // Marks written straight into the cells do not update the counter; CountMarkedRows has to
  // follow.
  for (int r = 1; r <= 5; ++r) g.CellData(0, r) = true;
  g.CountMarkedRows();
  g.SetCurrentRow(1);
  ASSERT_EQ(g.MarkedRowCount, 5);
  g.ReadFilter(1, MinMax(fdtNumbers, "3", false, "", false));
  // Hiding rows 1 and 2 also takes their marks away, so a later action on marked rows cannot touch
  // rows the user no longer sees. The current row was 1 and may not stay on a hidden row.
  g.ApplyFilters();
  EXPECT_EQ(g.MarkedRowCount, 3);
  EXPECT_FALSE(g.IsRowMarked(1));
  EXPECT_FALSE(g.IsRowMarked(2));
  EXPECT_EQ(g.Row, 3);  // the first shown row from the top
}

TEST(GridFilter, SortingRehidesRowsAtTheirNewPlaces) {
  TKVGridModel g = FilterGrid({5.0, 1.0, 4.0, 2.0, 3.0}, cfFloat);
  g.SortingAllowed = true;
  g.ReadFilter(1, MinMax(fdtNumbers, "3", false, "", false));
  g.ApplyFilters();
  // Heights belong to screen positions, not to stored rows, so a sort has to set them anew. The
  // stored values 5, 1, 4, 2, 3 sort to 1, 2, 3, 4, 5; the first two positions now hold the
  // filtered values 1 and 2, and the rest show stored rows 5, 3 and 1.
  g.HeaderClick(1, false);
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{5, 3, 1}));
  for (int i = 1; i <= 2; ++i) EXPECT_EQ(g.RowHeights[static_cast<std::size_t>(i)], -1);
}

TEST(GridFilter, SearchTextOfTheTerms) {
  struct Case { bool not1; const char* t2; bool and1; const char* t3; const char* expected; };
  // Terms are joined from left to right, with OR unless the matching And switch is on. Not3 is set
  // in all four cases but may show only where a third term is used, and And1 has no effect when
  // the second term is empty.
  const Case cases[] = {
      {false, "piet", false, "", "jan OR piet"},
      {true, "piet", false, "", "NOT jan OR piet"},
      {false, "piet", true, "kees", "jan AND piet OR NOT kees"},
      {false, "", true, "kees", "jan"},  // a third term without a second is ignored
  };
  for (const Case& c : cases) {
    TKVGridModel g = FilterGrid({"x"}, cfText);
    TKVDGFilterRec& rec = g.FilterRecs[1];
    rec.SearchText1 = "jan";
    rec.Not1 = c.not1;
    rec.SearchText2 = c.t2;
    rec.And1 = c.and1;
    rec.SearchText3 = c.t3;
    rec.Not3 = true;
    EXPECT_EQ(g.BuildFilterSearchText(1), c.expected);
  }
}

TEST(GridFilter, SearchTerms) {
  struct Case { bool not1; std::vector<int> visible; };
  // Terms match part of a text and ignore case. Plain: "jan" finds rows 1 and 4, "PIET" rows 2 and
  // 4. With Not1: the rows without "jan" are 2 and 3, and "PIET" adds row 4, so the negation
  // covers the first term and not the whole expression.
  const Case cases[] = {{false, {1, 2, 4}}, {true, {2, 3, 4}}};
  for (const Case& c : cases) {
    TKVGridModel g = FilterGrid({"Jan Jansen", "Piet", "kees", "janneke piet"}, cfText);
    TKVDGFilterRec d;
    d.Page = fpSearch;
    d.SearchText1 = "jan";
    d.Not1 = c.not1;
    d.SearchText2 = "PIET";
    g.ReadFilter(1, d);
    g.ApplyFilters();
    EXPECT_EQ(VisibleStoredRows(g), c.visible) << c.not1;
  }
}

TEST(GridFilter, ThreeHundredDatesGiveTheFirst251) {
  std::vector<TCellValue> dates;
  // The dates go in from latest to earliest, so a list in date order proves that it was sorted and
  // not just copied.
  for (int i = 299; i >= 0; --i) dates.push_back(EncodeDate(2020, 1, 1) + i);
  TKVGridModel g = FilterGrid(dates, cfDate);
  g.FilterRecs[1].DataType = fdtDates;
  std::vector<TFilterListItem> list = g.FillFilterValueList(1, false);
  EXPECT_EQ(list.size(), 251u);
  EXPECT_TRUE(g.UniqueListTruncated);
  // The second argument lifts the limit of 251 values and must also reset the truncation mark left
  // by the previous call. Day 300 of the leap year 2020 is 26 October.
  list = g.FillFilterValueList(1, true);
  ASSERT_EQ(list.size(), 300u);
  EXPECT_FALSE(g.UniqueListTruncated);
  EXPECT_EQ(list.front().Text, "01-01-2020");  // in date order
  EXPECT_EQ(list.back().Text, "26-10-2020");
}

TEST(GridFilter, ValueListSkipsCaseDoublesAndFollowsTheFilters) {
  TKVGridModel g = FilterGrid({"piet", "Jan", "jan", TCellValue(), "anna", "PIET"}, cfText);
  g.FilterRecs[1].DataType = fdtText;
  std::vector<TFilterListItem> list = g.FillFilterValueList(1, false);
  std::vector<std::string> texts;
  for (const auto& item : list) texts.push_back(item.Text);
  // Of texts that differ only in case the first one met survives: "Jan" from row 2 and "piet" from
  // row 1. The entry for empty cells appears once and comes first.
  EXPECT_EQ(texts, (std::vector<std::string>{"#Leeg", "anna", "Jan", "piet"}));

  g.ReadFilter(2, MinMax(fdtNumbers, "", false, "3", false));  // rows 1..3 only
  g.ApplyFilters();
  // Another column's filter narrows the choice: rows 1 to 3 hold piet, Jan and jan, which are two
  // different values.
  EXPECT_EQ(g.FillFilterValueList(1, false).size(), 2u);
  g.ReadFilter(1, MinMax(fdtText, "", false, "", false, "jan", true));
  g.ApplyFilters();
  // With the column's own filter on, every value is offered.
  EXPECT_EQ(g.FillFilterValueList(1, false).size(), 4u);
}

TEST(GridFilter, ColumnTypesFromTheFirstNonEmptyCell) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(4, 6, 1, 1);
  // The type is taken from the first cell down the column that is not empty, so column 1 skips row
  // 1 and finds the amount in row 2. Yes/no counts as text, fixed decimals alone as a number, and
  // bold does not disturb a date.
  const uint32_t firstRow[] = {cfText, cfEmpty, cfDate, cfYesNo, cfFixedDecimals, cfDate | cfBold};
  for (int c = 0; c < 6; ++c) {
    g.CellFlags(c, 1) = firstRow[c];
    g.CellFlags(c, 2) = cfCurrency;
  }
  g.GetFilterColTypes(1);
  EXPECT_EQ(g.FilterColTypes, (std::vector<int32_t>{fdtText, fdtNumbers, fdtDates, fdtText, fdtNumbers, fdtDates}));
  // Row 4 lies past the last row of a 4-row grid. There are no cells to judge, and every column
  // falls back to text.
  g.GetFilterColTypes(4);
  EXPECT_EQ(g.FilterColTypes, (std::vector<int32_t>(6, fdtText)));
}

TEST(GridFilter, StatisticsOfNumbers) {
  // The eight numbers add up to 40, with 5 as their mean. The squared distances sum to 32, and 32
  // / 8 = 4 gives a deviation of 2, or 40% of the mean; dividing by 7 would give another figure.
  // The text and the empty cell count among the 10 rows but not among the 8 values.
  TKVGridModel g = FilterGrid({2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0, "x", TCellValue()}, cfFloat);
  g.CellFlags(1, 10) = cfFloat | cfEmpty;
  const TFilterColumnStats st = g.AnalyseColumn(1, fdtNumbers);
  EXPECT_EQ(st.MinLab, "2");
  EXPECT_EQ(st.MaxLab, "9");
  EXPECT_EQ(st.TotLab, "40");
  EXPECT_EQ(st.AvgLab, "5");
  EXPECT_EQ(st.StdDevLab, "2 (40,0%)");
  EXPECT_EQ(st.CntLab, "8 van de 10");
}

TEST(GridFilter, StatisticsOfDatesAndTexts) {
  TKVGridModel g = FilterGrid({EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 4), EncodeDate(2023, 12, 31)}, cfDate);
  TFilterColumnStats st = g.AnalyseColumn(1, fdtDates);
  EXPECT_EQ(st.MinLab, "31-12-2023");
  EXPECT_EQ(st.MaxLab, "04-01-2024");
  // Counted from 1 January the dates lie at 0, 3 and -1 days, so the mean is two thirds of a day
  // later, shown as the nearest whole date, 2 January. A deviation has no meaning as a date and
  // appears as a dash.
  EXPECT_EQ(st.AvgLab, "02-01-2024");
  EXPECT_EQ(st.StdDevLab, "-");
  EXPECT_EQ(st.CntLab, "3 van de 3");

  TKVGridModel t = FilterGrid({"peer", "Appel", "banaan", ""}, cfText);
  st = t.AnalyseColumn(1, fdtText);
  EXPECT_EQ(st.MinLab, "Appel");
  EXPECT_EQ(st.MaxHint, "peer");
  EXPECT_EQ(st.TotLab, "");
  EXPECT_EQ(st.CntLab, "3 van de 4");

  // Statistics follow RowVisible, which is set here without touching the heights. Only row 4 with
  // its empty text remains, so there is no smallest or largest value to show.
  t.RowVisible[1] = t.RowVisible[2] = t.RowVisible[3] = false;
  st = t.AnalyseColumn(1, fdtText);
  EXPECT_EQ(st.MinLab, "");
  EXPECT_EQ(st.MaxLab, "      ");
}

TEST(GridFilter, ReadingTheDialog) {
  ScriptedDialogHost host;
  TKVGridModel g = FilterGrid({1.0}, cfFloat);
  g.CellData(1, 0) = "Bedrag";
  // One good and one bad bound. The spaces around "1,5" are trimmed, while "veel" is reported once
  // and still counts as given with value 0, so reading goes on instead of stopping at the error.
  TKVDGFilterRec d = MinMax(fdtNumbers, " 1,5 ", true, "veel", false);
  d.SearchText1 = "x";
  g.ReadFilter(1, d);
  const TKVDGFilterRec& rec = g.FilterRecs[1];
  EXPECT_TRUE(rec.Active);
  EXPECT_EQ(rec.Caption, "Bedrag");
  EXPECT_EQ(rec.MinText, "1,5");
  EXPECT_TRUE(rec.MinGiven);
  EXPECT_DOUBLE_EQ(rec.MinValue, 1.5);
  EXPECT_TRUE(rec.MaxGiven);
  EXPECT_DOUBLE_EQ(rec.MaxValue, 0);
  EXPECT_FALSE(rec.IsGiven);
  EXPECT_TRUE(rec.MinExclusive);
  // The search text belongs to another page of the dialog than the active one and is kept all the
  // same.
  EXPECT_EQ(rec.SearchText1, "x");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "veel is geen geldig getal2!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
}

// A bound typed as the column writes its figures: in a column of amounts "1.250" is 1250 and
// "1.250,00" too, "12.50" the keypad's 12,5, and "1.23,45" no number; in a column of four decimals
// the point is the keypad's decimal sign, as it always was.
TEST(GridFilter, ABoundIsReadAsTheColumnWritesItsFigures) {
  const struct {
    const char* text;
    int decimals;
    double value;  // 0: refused with the number check's word
  } cases[] = {{"1.250", 2, 1250}, {"1.250,00", 2, 1250}, {"12.50", 2, 12.5}, {"1.23,45", 2, 0},
               {"1.250.000", 2, 1250000}, {"1.250", 4, 1.25}, {"1.23,45", 4, 123.45}};
  // A refused bound leaves 0, so 0 doubles as the sign that a warning is expected; a case whose
  // real value is 0 would need a field of its own. Each round has its own host, so the count
  // starts at zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.decimals) + " decimals");
    ScriptedDialogHost host;
    TKVGridModel g = FilterGrid({1.0}, cfFloat);
    // The only thing that changes how the same text is read: "1.250" gives 1250 with two decimals
    // and 1.25 with four.
    g.SetCurFixX(static_cast<uint8_t>(c.decimals));
    g.ReadFilter(1, MinMax(fdtNumbers, c.text, false, "", false));
    EXPECT_DOUBLE_EQ(g.FilterRecs[1].MinValue, c.value);
    EXPECT_EQ(host.Count(), c.value == 0 ? 1u : 0u) << ::testing::PrintToString(host.Messages());
  }
}

TEST(GridFilter, ATextColumnBecomesNumbersOnlyWhenItReadsSo) {
  ScriptedDialogHost host;
  TKVGridModel g = FilterGrid({"abc", "12"}, cfText);
  // A refused change shows a box and leaves the record's DataType as it was. Once row 1 holds
  // "12,5" both texts read as numbers and the same request succeeds.
  EXPECT_FALSE(g.ChangeFilterDataType(1, fdtNumbers));
  EXPECT_EQ(host.LastBox().message, "De kolom lijkt geen getallen te bevatten!");
  EXPECT_FALSE(g.ChangeFilterDataType(1, fdtDates));
  EXPECT_EQ(host.LastBox().message, "De kolom lijkt geen datums in het verwachte formaat te bevatten!");
  EXPECT_EQ(g.FilterRecs[1].DataType, 0);
  g.CellData(1, 1) = "12,5";
  EXPECT_TRUE(g.ChangeFilterDataType(1, fdtNumbers));
  EXPECT_EQ(g.FilterRecs[1].DataType, fdtNumbers);
  EXPECT_TRUE(g.ChangeFilterDataType(2, fdtText));  // a numbers column takes any type
  // Still the two boxes of the refusals: accepted changes are silent.
  EXPECT_EQ(host.Count(), 2u);
}

// Only the first cell of a merged header holds the text, so column 4 has to go back to column 2
// for "Ontvangsten". The two fixed rows are joined with a space, which stays behind as in "Datum "
// when the lower one is empty.
TEST(GridFilter, HeaderTextOfMergedAndStackedHeaders) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(4, 5, 2, 1);
  g.CellFlags(2, 0) = g.CellFlags(3, 0) = cfText | cfMerged;
  g.CellFlags(4, 0) = cfText | cfMerged | cfMergeEnd;
  g.CellData(2, 0) = "Ontvangsten";
  g.CellData(3, 0) = "";
  g.CellFlags(1, 0) = g.CellFlags(4, 1) = cfText;
  g.CellData(1, 0) = "Datum";
  g.CellData(4, 1) = "Maart";
  EXPECT_EQ(g.GetColumnHeaderText(4), "Ontvangsten Maart");
  EXPECT_EQ(g.GetColumnHeaderText(1), "Datum ");
}

TEST(GridFilter, TextsConvertedToNumbersAfterAQuestion) {
  ScriptedDialogHost host;
  TKVGridModel g = FilterGrid({"12,5", "abc", TCellValue(), "7"}, cfText);
  // Reading the filter first records that numbers are wanted; ConvertColumnText takes its target
  // type from there and asks before it changes anything.
  g.ReadFilter(1, MinMax(fdtNumbers, "10", false, "", false));
  host.Answer(mrNo);
  g.ConvertColumnText(1);
  EXPECT_EQ(g.FilterColTypes[1], fdtText);
  host.Answer(mrYes);
  g.ConvertColumnText(1);
  EXPECT_EQ(host.LastBox().message,
            "The data in this column is not marked as numeric! Do you want to convert text into numbers? Text will be lost!");
  EXPECT_EQ(g.FilterColTypes[1], fdtNumbers);
  // After Yes the old texts are gone for good: "12,5" and "7" become numbers, and both "abc" and
  // the cell without a value are flagged empty, so the filter leaves them out. Of 12.5 and 7 only
  // the first reaches 10.
  EXPECT_EQ(g.CellData(1, 1), TCellValue(12.5));
  EXPECT_EQ(g.CellFlags(1, 2), cfEmpty);
  EXPECT_EQ(g.CellFlags(1, 3), cfEmpty);
  EXPECT_EQ(g.CellData(1, 4), TCellValue(7.0));
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1}));
  // Makes sure both questions were really asked; an answer left over would mean that a conversion
  // ran without one.
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST(GridFilter, TextsConvertedToDatesInTheGivenOrder) {
  ScriptedDialogHost host;
  TKVGridModel g = FilterGrid({"2024-03-05", "2023-12-31"}, cfText);
  g.ReadFilter(1, MinMax(fdtDates, "1-1-2024", false, "", false));
  host.Answer(mrYes);
  // Dates need a second answer after the Yes: the order of day, month and year in the old texts.
  // Cancelling at this point must leave cells and filter type untouched.
  host.AnswerInput("YMD", false);  // cancelled: nothing is converted
  g.ConvertColumnText(1);
  EXPECT_EQ(g.CellData(1, 1), TCellValue("2024-03-05"));
  EXPECT_EQ(g.FilterColTypes[1], fdtText);
  host.Answer(mrYes);
  host.AnswerInput("YMD", true);
  g.ConvertColumnText(1);
  EXPECT_EQ(g.CellData(1, 1), TCellValue(EncodeDate(2024, 3, 5)));
  EXPECT_EQ(g.CellData(1, 2), TCellValue(EncodeDate(2023, 12, 31)));
  EXPECT_EQ(g.CellFlags(1, 1), cfDate);
  EXPECT_EQ(g.FilterColTypes[1], fdtDates);
  g.ApplyFilters();
  EXPECT_EQ(VisibleStoredRows(g), (std::vector<int>{1}));

  // Dates are numbers underneath, so a numeric column only changes its filter type. No answer is
  // queued for this call, because no question may come.
  TKVGridModel n = FilterGrid({EncodeDate(2024, 1, 1)}, cfFloat);  // numbers already: no question
  n.ReadFilter(1, MinMax(fdtDates, "", false, "", false));
  n.ConvertColumnText(1);
  EXPECT_EQ(n.FilterColTypes[1], fdtDates);
  EXPECT_TRUE(host.AllAnswersUsed());
}

}  // namespace kv
