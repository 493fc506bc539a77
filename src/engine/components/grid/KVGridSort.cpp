// The grid model's sorting (only RowOrder moves, never a value), band colouring of sorted
// rows, the row marks with the mouse and key gestures on them, and column and row totals.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {
namespace {

// Raised when two values of a value sort cannot be compared; the rows are then sorted as text.
struct TIncomparableValues : std::runtime_error {
  TIncomparableValues() : std::runtime_error("Could not compare the values") {}
};

// The sort key of one cell for a value sort: nothing, a number or a text.
struct TValueKey {
  uint8_t Kind = 0;  // 0 empty, 1 number, 2 text
  double Number = 0;
  // Points into the cell's own string, so a key is valid only while the cells are left alone;
  // sorting moves RowOrder and not the cells.
  const std::string* Text = nullptr;
};

int CompareValueKeys(const TValueKey& a, const TValueKey& b) {
  // Empty cells therefore come first in an ascending sort and last in a descending one.
  if (a.Kind != b.Kind) return a.Kind < b.Kind ? -1 : 1;  // only empty meets other kinds here
  if (a.Kind == 1) return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
  if (a.Kind == 2) return a.Text->compare(*b.Text);
  return 0;
}

// Sorts the keys of one range of shown rows and gives the new order of their positions, or
// nothing when the range is already in order. Equal keys keep their order.
template <class Key, class Compare>
bool OrderRange(const std::vector<Key>& keys, Compare compare, int direction, std::vector<int>& order) {
  // The sign turns the comparison round instead of reversing the result, so equal keys keep their
  // order when descending too: 5, 3, 5 gives positions 0, 2, 1.
  const int sign = direction == 2 ? -1 : 1;
  bool needed = false;
  // Equal neighbours count as in order; only a pair that is really the wrong way round makes the
  // sort necessary.
  for (std::size_t i = 1; i < keys.size() && !needed; ++i) needed = sign * compare(keys[i], keys[i - 1]) < 0;
  if (!needed) return false;
  order.resize(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return sign * compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]) < 0;
  });
  return true;
}

int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace
}  // namespace detail

// ---- Sorting ----------------------------------------------------------------------------------

bool TKVGridModel::IsNumericColumn(int col, int start, int stop) const {
  // Looks no further than row 50. A start beyond that makes the difference below negative, and the
  // answer is then false.
  if (stop > 50) stop = 50;
  int n = 0;
  constexpr uint32_t kNumeric = cfNumericTypes | cfEmpty;
  for (int r = start; r <= stop; ++r)
    if (CellFlags(col, r) & kNumeric) ++n;
  // The divisor is one less than the rows examined, so the share may pass 1.
  return stop - start > 0 && static_cast<double>(n) / (stop - start) >= 0.8;
}

// Sorts the shown rows lo..hi on one column; false when they were in order already. A value
// sort of values that cannot be compared throws TIncomparableValues.
bool TKVGridModel::SortShownRows(int lo, int hi, int col, bool asText, int direction) {
  if (hi <= lo) return false;
  const std::size_t n = static_cast<std::size_t>(hi - lo + 1);
  std::vector<int32_t> stored(n);
  // The stored rows are copied first, because the last step overwrites the RowOrder entries they
  // come from.
  for (std::size_t i = 0; i < n; ++i) stored[i] = GetDataRow(lo + static_cast<int>(i));
  std::vector<int> order;
  bool sorted = false;
  if (asText) {
    std::vector<std::string> keys(n);
    // Text keys compare character by character, so "12" comes before "9" here.
    for (std::size_t i = 0; i < n; ++i) keys[i] = UpperCase(VarToStr(CellData(col, stored[i]), FormatSettings));
    sorted = detail::OrderRange(keys, [](const std::string& a, const std::string& b) { return a.compare(b); },
                                direction, order);
  } else {
    std::vector<detail::TValueKey> keys(n);
    bool numbers = false;
    bool texts = false;
    for (std::size_t i = 0; i < n; ++i) {
      const TCellValue& v = CellData(col, stored[i]);
      detail::TValueKey& k = keys[i];
      if (v.IsUnassigned() || v.IsNull()) continue;
      if (v.IsString()) {
        k.Kind = 2;
        k.Text = &v.AsString();
        texts = true;
      } else {
        k.Kind = 1;
        VarToNumber(v, FormatSettings, k.Number);
        numbers = true;
      }
    }
    if (numbers && texts) {
      // Numbers meet texts: a text compares as the number it reads as, or not at all.
      for (detail::TValueKey& k : keys) {
        if (k.Kind != 2) continue;
        // Thrown before RowOrder is written, so Sort can start again as text from the same order.
        // One text such as "abc" among numbers is enough; a column of texts only is compared as
        // texts and does not get here.
        if (!TryStrToFloat(*k.Text, FormatSettings, k.Number)) throw detail::TIncomparableValues();
        k.Kind = 1;
      }
    }
    sorted = detail::OrderRange(keys, detail::CompareValueKeys, direction, order);
  }
  if (!sorted) return false;
  for (std::size_t i = 0; i < n; ++i)
    RowOrder[static_cast<std::size_t>(lo) + i] = stored[static_cast<std::size_t>(order[i])];
  return true;
}

// Relies on the primary sort having brought equal values of sortColumn_ together: it reorders rows
// within such a run and never moves a row across its borders.
void TKVGridModel::SortSecondary() {
  const int col2 = SecondSortColumn;
  const uint32_t f = CellFlags(col2, FirstDataRow);
  bool asText = false;
  // The flags of the first data row decide for the whole column: a date sorts by value, other text
  // as text, and the rest as IsNumericColumn says.
  if ((f & cfText) && !(f & cfDate)) asText = true;
  else if (IsNumericColumn(col2, FirstDataRow, LastDataRow)) asText = false;
  else asText = !(f & cfDate);
  // Mode 0 also sorts ascending here, within runs of the unsorted order.
  const int direction = sortMode_ == 2 ? 2 : 1;
  // Runs of rows whose sort-column texts are equal, letter case aside, are sorted again.
  int runStart = FirstDataRow;
  std::string runKey = AnsiUpperCase(VarToStr(CellData(sortColumn_, GetDataRow(runStart)), FormatSettings));
  // Goes one past the last row so that the final run is closed too. With keys A, A, B in rows 1 to
  // 3, row 3 closes the run 1-2 and step 4 closes the run 3-3, which is too short to sort.
  for (int i = FirstDataRow + 1; i <= LastDataRow + 1; ++i) {
    std::string key;
    if (i <= LastDataRow) {
      key = AnsiUpperCase(VarToStr(CellData(sortColumn_, GetDataRow(i)), FormatSettings));
      if (key == runKey) continue;
    }
    if (i - 1 > runStart) SortShownRows(runStart, i - 1, col2, asText, direction);
    runStart = i;
    runKey = std::move(key);
  }
}

void TKVGridModel::Sort(bool repaint) {
  const auto start = std::chrono::steady_clock::now();
  // Only mode 0 goes back to the stored order. A sort in mode 1 or 2 starts from the order on
  // screen, and because it is stable, sorting on name and then on town leaves the names in order
  // within a town.
  if (sortMode_ == 0 || !SortingAllowed) std::iota(RowOrder.begin(), RowOrder.end(), 0);
  if (!SortingAllowed) {
    sortMode_ = 0;
    SortDrawTime = detail::MillisecondsSince(start);
    return;
  }
  try {
    if (OnBeforeSort) OnBeforeSort(sortMode_, sortColumn_, SecondSortColumn);
    // With fewer than two data rows there is nothing to order, but the colouring and the callbacks
    // still take their turn.
    if (LastDataRow - FirstDataRow > 0) {
      if (sortColumn_ < 0 || sortColumn_ >= colCount_) sortColumn_ = 0;
      if (sortMode_ != 0) {
        const uint32_t f = CellFlags(sortColumn_, FirstDataRow);
        bool asText = false;
        // Date is tested before text, so a cell with both flags is sorted by value.
        if (f & cfDate) asText = false;
        else if (f & cfText) asText = true;
        else asText = !IsNumericColumn(sortColumn_, FirstDataRow, LastDataRow);
        const int direction = sortMode_ == 2 ? 2 : 1;
        try {
          SortShownRows(FirstDataRow, LastDataRow, sortColumn_, asText, direction);
        } catch (const detail::TIncomparableValues&) {
          // The failed attempt left RowOrder untouched, and the text sort can compare any pair of
          // values.
          SortShownRows(FirstDataRow, LastDataRow, sortColumn_, true, direction);
        }
      }
      // Must follow the primary sort, whose runs of equal values it works on.
      if (SortSecondColumn && SecondSortColumn != sortColumn_ && SecondSortColumn < colCount_) {
        try {
          SortSecondary();
        } catch (const std::exception&) {
          // A secondary order that cannot be made leaves the primary order as it is.
        }
      }
    }
    // The bands follow the shown order, so they can only be set once RowOrder is final.
    if (ColorSortedAllowed && ColorSorted) ColorSortedRows();
    if (OnAfterSort) OnAfterSort(sortMode_, sortColumn_);
    if (repaint) Repaint();
  } catch (const std::exception& e) {
    ShowError(std::string("Fout tijdens het sorteren van de Datagrid! Interne foutmelding: ") + e.what());
  }
  // Also reached after a reported error, so the time is recorded then as well.
  SortDrawTime = detail::MillisecondsSince(start);
}

void TKVGridModel::ResetSortOrder() {
  sortMode_ = 0;
  sortColumn_ = 0;
  std::iota(RowOrder.begin(), RowOrder.end(), 0);
  Repaint();
}

TCellValue TKVGridModel::SortBandKey(int col, int storedRow) const {
  const TCellValue& v = CellData(col, storedRow);
  const uint32_t f = CellFlags(col, storedRow);
  if (f & cfDate) {
    double d = 0;
    // A date counts by its month, so 3 and 28 January fall in the same band.
    if (v.IsNumeric() && VarToNumber(v, FormatSettings, d)) return MonthOf(d);
    return v;
  }
  if (f & cfText) return AnsiUpperCase(VarToStr(v, FormatSettings));
  return v;
}

void TKVGridModel::ColorSortedRows() {
  const int first = std::max(FirstDataRow, 0);
  const int last = std::min(LastDataRow, rowCount_ - 1);
  for (int i = first; i <= last; ++i) {
    const int r = GetDataRow(i);
    // The old bands go before the returns below, so a call in mode 0 leaves the data rows without
    // them.
    for (int c = 0; c < colCount_; ++c) flags_[Index(c, r)] &= ~cfBackground1;
  }
  if (!ColorSorted || (sortMode_ != 1 && sortMode_ != 2) || rowCount_ < 2 || last < first) return;
  if (sortColumn_ < 0 || sortColumn_ >= colCount_) return;
  TCellValue previous = SortBandKey(sortColumn_, GetDataRow(1));
  bool on = false;
  for (int i = first; i <= last; ++i) {
    const int r = GetDataRow(i);
    TCellValue key = SortBandKey(sortColumn_, r);
    // The colour switches at a change of key: keys A, A, B, C give off, off, on, off.
    if (!(key == previous)) {
      on = !on;
      previous = std::move(key);
    }
    if (on)
      for (int c = 0; c < colCount_; ++c) flags_[Index(c, r)] |= cfBackground1;
  }
}

bool TKVGridModel::HeaderClick(int col, bool shift) {
  if (!SortingAllowed || col < 0 || col >= colCount_) return false;
  if (SortOnFirstColumnOnly && col != 0) return false;
  // A plain click on the mark column's header is left to MarkClick, which in turn ignores the
  // header when shift is held; with shift the grid sorts on the marks.
  if (col == selectedColumn_ && !shift) return false;
  if (col == sortColumn_) {
    // Repeated clicks on one column go from ascending to descending to unsorted and back to
    // ascending.
    sortMode_ = sortMode_ == 1 ? 2 : sortMode_ == 2 ? 0 : 1;
  } else {
    sortColumn_ = col;
    sortMode_ = 1;
  }
  const int top = Selection.Top;
  // Remembered as a stored row, because the shown position is no longer valid after the sort: a
  // row shown at 3 may turn up at 9, and the selection follows it there.
  const int keptRow = top >= 0 && top < rowCount_ ? GetDataRow(top) : -1;
  // With active filters the repaint waits until the row heights have been set for the new order.
  Sort(ActiveFilterCount == 0);
  if (keptRow >= 0) {
    const int shown = ShownRowOf(keptRow);
    // A selection of several rows shrinks to the row that was at its top.
    Selection.Top = Selection.Bottom = shown;
    Row = shown;
    if (OnCurrentCellChanged) OnCurrentCellChanged();
  }
  if (ActiveFilterCount > 0) {
    // Row heights belong to shown positions, so a hidden row that moved would otherwise leave its
    // height to another row.
    SetFilterRowHeights();
    Repaint();
  }
  return true;
}

// ---- Row marks ----------------------------------------------------------------------------------

bool TKVGridModel::IsRowMarked(int storedRow) const {
  if (!HasMarkColumn()) return false;
  return VarToBool(CellData(selectedColumn_, storedRow), FormatSettings);
}

// Writes the mark only. The caller sees to redrawing and counting, and must have checked that
// there is a mark column, since the index is not tested here.
void TKVGridModel::SetMark(int storedRow, bool value) { CellData(selectedColumn_, storedRow) = value; }

void TKVGridModel::MarkRow(int storedRow) {
  if (!HasMarkColumn()) return;
  SetMark(storedRow, true);
  RedrawCell(selectedColumn_, ShownRowOf(storedRow));
  // Scans the data rows on every call, so marking many rows one by one costs a full pass for each.
  CountMarkedRows();
}

void TKVGridModel::MarkAllRows(bool value) {
  if (!HasMarkColumn()) {
    // Without a mark column, marking everything means selecting the data cells; clearing then does
    // nothing.
    if (value) {
      Selection = {fixedCols_, fixedRows_, colCount_ - 1, rowCount_ - 1};
      Repaint();
    }
    return;
  }
  for (int r = fixedRows_; r < rowCount_; ++r) {
    // Rows the filters hide are not marked.
    if (value && FiltersAllowed && !RowVisible[static_cast<std::size_t>(r)]) continue;
    SetMark(r, value);
  }
  if (fixedRows_ > 0) {
    // The header box holds what the next click on it will do, since MarkClick passes its value
    // back in: after marking all it is false, and the next click clears.
    SetMark(0, !value);
    RedrawCell(selectedColumn_, 0);
  }
  Repaint();
}

void TKVGridModel::InvertMarks() {
  if (!HasMarkColumn()) return;
  for (int r = fixedRows_; r < rowCount_; ++r) {
    // Hidden rows keep the mark they had.
    if (FiltersAllowed && !RowVisible[static_cast<std::size_t>(r)]) continue;
    SetMark(r, !IsRowMarked(r));
  }
  Repaint();
  CountMarkedRows();
}

void TKVGridModel::CountMarkedRows() {
  if (!HasMarkColumn()) {
    MarkedRowCount = 0;
    return;
  }
  const int old = MarkedRowCount;
  int count = 0;
  // Runs over stored rows, so marks on rows hidden by a filter are counted too.
  for (int r = fixedRows_; r < rowCount_; ++r)
    if (IsRowMarked(r)) ++count;
  MarkedRowCount = count;
  // Silent only when the count was zero and stays zero; a recount with the same nonzero result
  // still calls the window.
  if ((old != 0 || count != 0) && OnAfterSelectRow) OnAfterSelectRow();
}

void TKVGridModel::MarkClick(int col, int row, bool shift, bool ctrl) {
  if (!HasMarkColumn()) {
    MarkedRowCount = 0;
    return;
  }
  if (col != selectedColumn_ || row < 0 || row >= rowCount_) return;
  const int mc = selectedColumn_;
  if (row < fixedRows_) {
    if (row == 0 && !shift) MarkAllRows(IsRowMarked(0));
  } else {
    if (shift && LastMarkClickRow != -1) {
      // With shift and ctrl the range takes over the mark of the last clicked row; shift alone
      // always marks. The clamp covers a last click beyond the present number of rows.
      const bool value = ctrl ? IsRowMarked(GetDataRow(std::clamp(LastMarkClickRow, 0, rowCount_ - 1))) : true;
      // The range runs over data rows only: the header box is no row to mark.
      const int from = std::max(std::min(LastMarkClickRow, row), fixedRows_);
      const int to = std::min(std::max(LastMarkClickRow, row), rowCount_ - 1);
      for (int i = from; i <= to; ++i) {
        if (!RowShown(i)) continue;
        SetMark(GetDataRow(i), value);
        RedrawCell(mc, i);
      }
      // The end of this range is the start of the next: after clicks on 3 and 7, a shift click on
      // 9 covers 7 to 9.
      LastMarkClickRow = row;
    } else if (ctrl) {
      // Clears hidden rows as well, so the clicked row ends up as the only marked one.
      for (int r = fixedRows_; r < rowCount_; ++r) SetMark(r, false);
      Repaint();
      SetMark(GetDataRow(row), true);
      MarkDragStartRow = LastMarkClickRow = row;
    } else {
      const int stored = GetDataRow(row);
      SetMark(stored, !IsRowMarked(stored));
      // Also remembers where a drag may begin; MarkDragEnd picks it up when the button is
      // released.
      LastMarkClickRow = MarkDragStartRow = row;
    }
    if (AutoRowSelect) RedrawRow(row);
    else RedrawCell(mc, row);
  }
  CountMarkedRows();
}

void TKVGridModel::MarkDragEnd(int row) {
  const int start = MarkDragStartRow;
  // Reset before the checks, so a drag that comes to nothing cannot serve as the start of a later
  // one.
  MarkDragStartRow = -1;
  // Release on the starting row is a plain click that MarkClick has already handled; going on
  // would mark again a row it had just unmarked.
  if (start == -1 || !HasMarkColumn() || row == start || row < 0 || row >= rowCount_) return;
  const int from = std::max(std::min(start, row), fixedRows_);
  const int to = std::min(std::max(start, row), rowCount_ - 1);
  for (int i = from; i <= to; ++i) {
    if (!RowShown(i)) continue;  // a row the user cannot see is never marked by a range
    SetMark(GetDataRow(i), true);
    RedrawCell(selectedColumn_, i);
  }
  CountMarkedRows();
}

void TKVGridModel::MarkSelectionKey() {
  if (!HasMarkColumn()) return;
  const int from = std::max(Selection.Top, fixedRows_);
  const int to = std::min(Selection.Bottom, rowCount_ - 1);
  if (from > to) return;
  // The top row decides for the whole selection: if it is marked and others are not, all shown
  // rows in it end up unmarked.
  const bool value = !IsRowMarked(GetDataRow(Selection.Top));
  for (int i = from; i <= to; ++i) {
    if (!RowShown(i)) continue;
    SetMark(GetDataRow(i), value);
    RedrawCell(selectedColumn_, i);
  }
  CountMarkedRows();
}

void TKVGridModel::MarkAllKey() {
  MarkAllRows(true);
  CountMarkedRows();
}

void TKVGridModel::ClearMarksKey() {
  MarkAllRows(false);
  // Clearing reaches hidden rows too, so the count is zero without a scan. OnAfterSelectRow is not
  // called on this path.
  MarkedRowCount = 0;
}

void TKVGridModel::FindValue(int col, const TCellValue& value) {
  for (int i = fixedRows_; i <= LastDataRow && i < rowCount_; ++i) {
    const TVarOrder o = VarCompareValues(CellData(col, GetDataRow(i)), value, FormatSettings);
    // The first value that cannot be compared ends the search; the current row then stays where it
    // was, as it does when nothing matches.
    if (o == TVarOrder::Incomparable) return;
    if (o == TVarOrder::Equal) {
      SetCurrentRow(i);
      return;
    }
  }
}

// ---- Totals -------------------------------------------------------------------------------------

double TKVGridModel::ColumnTotal(int col, int rowFrom, int rowTo, bool average) {
  double sum = 0;
  int count = 0;
  for (int r = rowFrom; r <= rowTo; ++r) {
    // The row arguments are stored rows, not shown positions, and rows hidden by a filter stay out
    // of the sum.
    if (!RowVisible.at(static_cast<std::size_t>(r))) continue;
    if (CellFlags(col, r) & (cfEmpty | cfText)) continue;
    // A cell that shows blank is not counted, which matters for the average: 10, 20 and a blank
    // give 15, not 10.
    if (GetCellText(ctmScreen, r, col).empty()) continue;
    double d = 0;
    if (!VarToNumber(CellData(col, r), FormatSettings, d)) continue;  // a text that is no amount
    sum += d;
    ++count;
  }
  const double result = average && count > 0 ? sum / count : sum;
  // The result replaces the value just below the range, so rows 1 to 9 put it in row 10; past the
  // last row it is only returned. The cell's flags are not changed.
  if (rowTo + 1 < rowCount_) CellData(col, rowTo + 1) = result;
  return result;
}

void TKVGridModel::ColumnTotals(int colFrom, int colTo, int rowFrom, int rowTo, bool average) {
  for (int c = colFrom; c <= colTo; ++c) ColumnTotal(c, rowFrom, rowTo, average);
}

double TKVGridModel::RowTotal(int row, int colFrom, int colTo, bool average) {
  double sum = 0;
  int count = 0;
  for (int c = colFrom; c <= colTo; ++c) {
    if (CellFlags(c, row) & (cfEmpty | cfText)) continue;
    if (GetCellText(ctmScreen, row, c).empty()) continue;
    double d = 0;
    if (!VarToNumber(CellData(c, row), FormatSettings, d)) continue;
    sum += d;
    ++count;
  }
  const double result = average && count > 0 ? sum / count : sum;
  // The total goes just right of the range. Unlike ColumnTotal, this function does not look at
  // whether the row is visible.
  if (colTo + 1 < colCount_) CellData(colTo + 1, row) = result;
  return result;
}

void TKVGridModel::RowTotals(int rowFrom, int rowTo, int colFrom, int colTo, bool average) {
  for (int r = rowFrom; r <= rowTo; ++r) RowTotal(r, colFrom, colTo, average);
}

bool TKVGridModel::ColumnStatistics(int col, int rowFrom, int rowTo, bool write, double& average, double& minimum,
                                    double& maximum) {
  constexpr double kNoMinimum = 1e20;
  constexpr double kNoMaximum = -1e20;
  try {
    double sum = 0;
    int count = 0;
    // The start values double as the sign that nothing was found; the write step compares with
    // them exactly.
    maximum = kNoMaximum;
    minimum = kNoMinimum;
    average = 0;
    for (int r = rowFrom; r <= rowTo; ++r) {
      if (!RowVisible.at(static_cast<std::size_t>(r))) continue;
      if (CellFlags(col, r) & cfEmpty) continue;
      if (GetCellText(ctmScreen, r, col).empty()) continue;
      double d = 0;
      // Text cells are not passed over as in ColumnTotal: one that does not read as a number ends
      // the calculation. The caller gets false, nothing is written, and the three results are not
      // complete.
      if (!VarToNumber(CellData(col, r), FormatSettings, d))
        throw std::runtime_error("'" + VarToStr(CellData(col, r), FormatSettings) + "' is not a valid floating point value");
      maximum = std::max(maximum, d);
      minimum = std::min(minimum, d);
      sum += d;
      ++count;
    }
    if (count > 0) average = sum / count;
    if (write) {
      // A statistic that exists is shown, one that does not shows empty.
      const auto put = [&](int row, bool exists, double value) {
        if (exists) {
          CellData(col, row) = value;
          CellFlags(col, row) &= ~cfEmpty;
        } else {
          // Only the flag changes; the old value stays in the cell underneath it.
          CellFlags(col, row) |= cfEmpty;
        }
      };
      // The results go to the last three stored rows: of 20 rows, 17, 18 and 19. rowTo must stay
      // before them, or earlier results are counted as data.
      put(rowCount_ - 3, count > 0, average);
      put(rowCount_ - 2, minimum != kNoMinimum, minimum);
      put(rowCount_ - 1, maximum != kNoMaximum, maximum);
    }
    return true;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KVGridComp", "ColumnStatistics", e.what());
    return false;
  }
}

// For callers that want the rows written or the column checked, and do not need the figures
// themselves.
bool TKVGridModel::PutColumnStatistics(int col, int rowFrom, int rowTo, bool write) {
  double average = 0, minimum = 0, maximum = 0;
  return ColumnStatistics(col, rowFrom, rowTo, write, average, minimum, maximum);
}

}  // namespace kv
