// The grid model's cell store: sizing, flag operations, cell text, the in-place editor and
// the queries the grid control paints with. Sorting, marks and totals are in KVGridSort.cpp,
// the column filters in KVGridFilter.cpp.
#include "engine/components/grid/KVGridModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVLargeBlocks.h"

namespace kv {

namespace detail {
namespace {

// The platform grid starts with five rows and five columns, one of each fixed.
constexpr int kInitialCount = 5;
// This is the highest filtered column index, not a count: columns 0 to 200 can have a filter
// record.
constexpr int kMaxFilterColumn = 200;

}  // namespace

// A store is reused when it holds enough room and not more than twice what is asked (a list
// that shrank much gives its memory back).
bool StoreReusable(std::size_t cellCapacity, std::size_t flagCapacity, std::size_t cells) {
  // The capacity is halved rather than the count doubled, so the test cannot overflow. For 1000
  // cells a capacity of 2001 still passes (2001 / 2 = 1000), 2002 does not.
  return cellCapacity >= cells && flagCapacity >= cells && cellCapacity / 2 <= cells;
}
}  // namespace detail

TKVGridModel::TKVGridModel(const TFormatSettings& fs, const TKVGridDefaults& defaults) : FormatSettings(fs) {
  FixedColor = defaults.FixedColor;
  cellColor_ = defaults.CellColor;
  SelectedCellColor = defaults.SelectedCellColor;
  FixedCellMarkedFontColor = defaults.FixedMarkedColor;
  SelectedRowColor = defaults.SelectedRowColor;
  fixedFont_ = defaults.FixedFont;
  Font = defaults.Font;
  fixedCellShadow_ = defaults.FixedCellShadow;
  Recreate(detail::kInitialCount, detail::kInitialCount, 1, 1);
  // Recreate leaves the data row bounds alone, so each caller that wants them to follow the new
  // size sets them itself. Here they become 1 and 4.
  FirstDataRow = fixedRows_;
  LastDataRow = rowCount_ - 1;
}

// ---- Size -----------------------------------------------------------------------------------

bool TKVGridModel::Recreate(int rows, int cols, int fixedRows, int fixedCols) {
  // The work has two phases: whatever may run out of memory is built in local arrays, then the
  // members are switched over. A new array member that needs allocation belongs in the first
  // phase, or a failure would leave arrays of different sizes behind.
  try {
    if (rows < 1 || cols < 1) throw std::length_error("grid size");
    // The casts come before the multiplication because the product may not fit an int: 50000 rows
    // by 50000 columns is 2.5 billion cells.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // A refill of about the same size keeps the cell store's memory and only empties it: a new
    // store of millions of cells costs far more in fresh pages than in the values themselves.
    // Emptying in place cannot fail, so the rule that a failure leaves the grid as it was holds.
    const bool reuse = detail::StoreReusable(cells_.capacity(), flags_.capacity(), cells);
    decltype(cells_) newCells;
    decltype(flags_) newFlags;
    if (!reuse) {
      // A new large store lives on large pages of its own (TLargeArrayAllocator) before it is
      // touched.
      newCells.reserve(cells);
      newCells.resize(cells);
      newFlags.reserve(cells);
      newFlags.resize(cells, 0);
    }
    std::vector<int32_t> newOrder(static_cast<std::size_t>(rows));
    // Shown row n is stored row n again, so an earlier sort order is gone after any change of
    // size.
    std::iota(newOrder.begin(), newOrder.end(), 0);
    std::vector<int> newSaved(static_cast<std::size_t>(rows), DefaultRowHeight);
    // Rows keep the heights they had; rows a filter had hidden come back.
    std::vector<int> newHeights(static_cast<std::size_t>(rows), DefaultRowHeight);
    for (std::size_t r = 0; r < newHeights.size() && r < RowHeights.size(); ++r)
      if (RowHeights[r] >= 0) newHeights[r] = RowHeights[r];
    std::vector<int> newWidths(static_cast<std::size_t>(cols), DefaultColWidth);
    for (std::size_t c = 0; c < newWidths.size() && c < ColWidths.size(); ++c) newWidths[c] = ColWidths[c];

    std::vector<uint8_t> newCellDecimals;
    std::vector<uint8_t> newReal = RealDecimals;
    std::vector<uint8_t> newCur = CurDecimals;
    const bool reuseDecimals = DecimalsPerCell && reuse && cellDecimals_.capacity() >= cells;
    // Only one of the two schemes is sized. With decimals per cell the column lists are carried
    // over unchanged; without them the local cell list stays empty, and that emptiness is what
    // makes SetCellDecimals do nothing.
    if (DecimalsPerCell) {
      if (!reuseDecimals) newCellDecimals.assign(cells, realFixX_);
    } else {
      newReal.assign(static_cast<std::size_t>(cols), realFixX_);
      newCur.assign(static_cast<std::size_t>(cols), curFixX_);
    }
    std::vector<bool> newVisible(static_cast<std::size_t>(rows) + 1, true);

    std::vector<TKVDGFilterRec> newFilters;
    int newLastFilter = LastFilterColumn;
    // Ten columns give last filter column 9, 300 columns give min(299, 200) = 200.
    const int wantedLast = std::min(cols - 1, detail::kMaxFilterColumn);
    // The filter records are renewed only when the last filter column changes. A refill with other
    // rows but the same columns therefore keeps the filters that were set.
    const bool renewFilters = FiltersAllowed && wantedLast != LastFilterColumn;
    if (renewFilters) {
      newLastFilter = wantedLast;
      newFilters.resize(static_cast<std::size_t>(newLastFilter) + 1);
    }
    std::vector<int32_t> newFilterTypes = FilterColTypes;
    // The remaining columns keep their type and new ones get 0. Narrowing the grid drops the types
    // of the removed columns, and widening it again does not bring them back.
    newFilterTypes.resize(static_cast<std::size_t>(cols), 0);
    std::vector<int32_t> newColumnTypes = ColumnTypes;
    newColumnTypes.resize(static_cast<std::size_t>(cols), 0);

    // Nothing below can fail: the grid takes the new arrays over at once.
    if (reuse) {
      // Clearing first destroys the old values, so that the resize builds every cell afresh; a
      // resize alone would leave the old contents in the cells both sizes share.
      cells_.clear();
      cells_.resize(cells);  // within the capacity: no allocation
      flags_.assign(cells, 0);
    } else {
      cells_.swap(newCells);
      flags_.swap(newFlags);
    }
    RowOrder.swap(newOrder);
    SavedRowHeights.swap(newSaved);
    RowHeights.swap(newHeights);
    ColWidths.swap(newWidths);
    if (reuseDecimals)
      cellDecimals_.assign(cells, realFixX_);
    else
      cellDecimals_.swap(newCellDecimals);
    RealDecimals.swap(newReal);
    CurDecimals.swap(newCur);
    RowVisible.swap(newVisible);
    if (renewFilters) {
      FilterRecs.swap(newFilters);
      LastFilterColumn = newLastFilter;
    }
    FilterColTypes.swap(newFilterTypes);
    ColumnTypes.swap(newColumnTypes);
    rowCount_ = rows;
    colCount_ = cols;
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    // The fresh arrays know nothing of the mark column, so its flags and unmarked values are
    // written again. The column is one contiguous block that starts at column * rows.
    if (selectedColumn_ >= 0 && selectedColumn_ < cols) {
      const std::size_t base = static_cast<std::size_t>(selectedColumn_) * static_cast<std::size_t>(rows);
      for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
        flags_[base + r] = cfYesNo;
        cells_[base + r] = false;
      }
      // The header box shows what a click on it gives all rows.
      if (fixedRows > 0) cells_[base] = true;
    }
    MarkedRowCount = 0;
    SortDrawTime = 0;
    DrawErrorCount = 0;
    DrawingSuspended = false;
    // The current cell stays inside the grid and out of the fixed cells.
    const int col = std::clamp(Col, std::min(fixedCols_, cols - 1), cols - 1);
    // The inner min keeps the lower bound from passing the upper one, which std::clamp does not
    // allow. CreateDataArrays can ask for one row while one is fixed: the bounds are then min(1,
    // 0) = 0 and 0.
    const int row = std::clamp(Row, std::min(fixedRows_, rows - 1), rows - 1);
    Col = col;
    Row = row;
    Selection = {col, row, col, row};
  } catch (const std::exception&) {
    ShowError("Fout tijdens het creeeren van de Datagrid arrays!");
    return false;
  }
  // The event is raised after the try block, so an exception from the handler is not reported as a
  // failed sizing; by then the grid already has its new size.
  if (OnSizeChanged) OnSizeChanged();
  return true;
}

// Keeps the fixed counts and, unlike SetRows and SetGridSize, does not touch FirstDataRow and
// LastDataRow.
bool TKVGridModel::CreateDataArrays(int rows, int cols) { return Recreate(rows, cols, fixedRows_, fixedCols_); }

void TKVGridModel::SetRows(int value) {
  // There is room for at least one row below the fixed ones, but LastDataRow follows the asked
  // value. SetRows(1) with one fixed row creates two rows with bounds 1 and 0, which is an empty
  // data range.
  const int count = std::max(value, fixedRows_ + 1);
  if (!Recreate(count, colCount_, fixedRows_, fixedCols_)) return;
  FirstDataRow = fixedRows_;
  LastDataRow = value - 1;
}

void TKVGridModel::SetColumns(int value) {
  // A sort on a column that disappears is switched off; the column number itself stays.
  if (sortColumn_ >= value) sortMode_ = 0;
  Recreate(rowCount_, std::max(value, fixedCols_ + 1), fixedRows_, fixedCols_);
}

void TKVGridModel::SetGridSize(int rows, int cols, int fixedRows, int fixedCols) {
  if (fixedRows < 0 || fixedCols < 0) throw std::out_of_range("TKVGridModel::SetGridSize: fixed count below 0");
  if (rows <= fixedRows) rows = fixedRows + 1;
  if (cols <= fixedCols) cols = fixedCols + 1;
  // On failure the old arrays are still in use, so the data row bounds must keep their old values
  // too.
  if (!Recreate(rows, cols, fixedRows, fixedCols)) return;
  FirstDataRow = fixedRows;
  LastDataRow = rows - 1;
}

void TKVGridModel::SetFixedRows(int value) {
  if (value < 0 || value >= rowCount_) throw std::out_of_range("Fixed row count must be less than row count");
  // Only the boundary moves: values, flags and row order stay, and no arrays are created again.
  fixedRows_ = value;
  if (OnSizeChanged) OnSizeChanged();
}

void TKVGridModel::SetFixedCols(int value) {
  if (value < 0 || value >= colCount_) throw std::out_of_range("Fixed column count must be less than column count");
  fixedCols_ = value;
  if (OnSizeChanged) OnSizeChanged();
}

// ---- Cells ----------------------------------------------------------------------------------

std::size_t TKVGridModel::Index(int col, int row) const {
  // Both indexes need their own check. In a grid of five rows, row 5 of column 2 would otherwise
  // silently be row 0 of column 3.
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
    throw std::out_of_range("Grid index out of range: [" + std::to_string(col) + "," + std::to_string(row) + "]");
  // Cells lie column after column: with five rows, column 2, row 3 is at 2 * 5 + 3 = 13. The
  // position depends on the row count, so one kept across a change of size points elsewhere.
  return static_cast<std::size_t>(col) * static_cast<std::size_t>(rowCount_) + static_cast<std::size_t>(row);
}

// The reference points into the cell store, so it must not be kept across a change of size.
TCellValue& TKVGridModel::CellData(int col, int row) { return cells_[Index(col, row)]; }
const TCellValue& TKVGridModel::CellData(int col, int row) const { return cells_[Index(col, row)]; }
uint32_t& TKVGridModel::CellFlags(int col, int row) { return flags_[Index(col, row)]; }
uint32_t TKVGridModel::CellFlags(int col, int row) const { return flags_[Index(col, row)]; }

uint8_t TKVGridModel::CellDecimals(int col, int row) const {
  if (DecimalsPerCell && !cellDecimals_.empty()) return cellDecimals_[Index(col, row)];
  return realFixX_;
}

void TKVGridModel::SetCellDecimals(int col, int row, uint8_t decimals) {
  if (cellDecimals_.empty()) return;  // the grid was sized without decimals per cell
  cellDecimals_[Index(col, row)] = decimals;
}

void TKVGridModel::CheckBlock(int rowFrom, int rowTo, int colFrom, int colTo) const {
  // A negative end would otherwise just give an empty loop and pass unnoticed. Ends beyond the
  // grid are caught by Index inside the loops, after the cells before them have been changed.
  if (rowFrom < 0 || rowTo < 0 || colFrom < 0 || colTo < 0) throw std::out_of_range("Range check error");
}

void TKVGridModel::SetCellFlags(int rowFrom, int rowTo, int colFrom, int colTo, uint32_t flags) {
  CheckBlock(rowFrom, rowTo, colFrom, colTo);
  for (int r = rowFrom; r <= rowTo; ++r)
    for (int c = colFrom; c <= colTo; ++c) flags_[Index(c, r)] = flags;
}

void TKVGridModel::AddCellFlags(int rowFrom, int rowTo, int colFrom, int colTo, uint32_t flags) {
  CheckBlock(rowFrom, rowTo, colFrom, colTo);
  for (int r = rowFrom; r <= rowTo; ++r)
    for (int c = colFrom; c <= colTo; ++c) flags_[Index(c, r)] |= flags;
}

void TKVGridModel::RemoveCellFlags(int rowFrom, int rowTo, int colFrom, int colTo, uint32_t flags) {
  CheckBlock(rowFrom, rowTo, colFrom, colTo);
  for (int r = rowFrom; r <= rowTo; ++r)
    for (int c = colFrom; c <= colTo; ++c) flags_[Index(c, r)] &= ~flags;
}

void TKVGridModel::SetDefaultCellFlags(int totalRows, int totalCols) {
  CheckBlock(totalRows, 0, totalCols, 0);
  // Every flag word is overwritten, so marks, backgrounds and styles set earlier are lost; callers
  // add theirs afterwards.
  for (int c = 0; c < colCount_; ++c) {
    for (int r = 0; r < fixedRows_; ++r) flags_[Index(c, r)] = cfText;
    const uint32_t type = static_cast<uint32_t>(ColumnTypes.at(static_cast<std::size_t>(c)));
    for (int r = fixedRows_; r < rowCount_; ++r) flags_[Index(c, r)] = type;
  }
  // The totals are the last rows and columns, and the line is drawn at the first of them: 20 rows
  // with 2 total rows get the thick top on row 18.
  if (totalRows > 0)
    for (int c = 0; c < colCount_; ++c) flags_[Index(c, rowCount_ - totalRows)] |= cfThickTop;
  if (totalCols > 0)
    for (int r = 0; r < rowCount_; ++r) flags_[Index(colCount_ - totalCols, r)] |= cfThickLeft;
}

// This writes the cells and the filter type but not ColumnTypes, so a later SetDefaultCellFlags
// brings back the type stored there.
void TKVGridModel::SetColumnType(int col, uint32_t flags) {
  CheckBlock(0, 0, col, 0);
  for (int r = 0; r < fixedRows_; ++r) flags_[Index(col, r)] = cfText;
  for (int r = fixedRows_; r < rowCount_; ++r) {
    const std::size_t i = Index(col, r);
    // The whole word is compared, not a bit, so only a cell with no other flags counts as empty.
    if (flags_[i] == cfEmpty) {
      // An empty cell stays empty but gets a value of the new type.
      cells_[i] = flags == cfText ? TCellValue(std::string()) : TCellValue(0);
    } else {
      flags_[i] = flags;
    }
  }
  int32_t type = fdtText;
  if (flags & cfFilterNumberTypes) type = fdtNumbers;
  else if (flags == cfDate) type = fdtDates;
  FilterColTypes.at(static_cast<std::size_t>(col)) = type;
}

int TKVGridModel::GetDataRow(int shownRow) const {
  if (shownRow < 0 || static_cast<std::size_t>(shownRow) >= RowOrder.size())
    throw std::out_of_range("Range check error: shown row " + std::to_string(shownRow));
  return RowOrder[static_cast<std::size_t>(shownRow)];
}

int TKVGridModel::ShownRowOf(int storedRow) const {
  // This is a linear search, since no reverse map is kept; calling it for each row of a long list
  // costs the square of the row count.
  const auto it = std::find(RowOrder.begin(), RowOrder.end(), storedRow);
  return it == RowOrder.end() ? -1 : static_cast<int>(it - RowOrder.begin());
}

// ---- Cell text ------------------------------------------------------------------------------

std::string TKVGridModel::GetCellText(int mode, int row, int col) const {
  // The try block is what keeps the promise not to fail: a bad index or a value that cannot be
  // converted gives an empty text. The flag tests are ordered, and the first type bit found
  // decides the format.
  try {
    const std::size_t i = Index(col, row);
    const TCellValue& v = cells_[i];
    const uint32_t f = flags_[i];
    const TFormatSettings& fs = FormatSettings;
    if (v.IsUnassigned() || v.IsNull() || (f & cfEmpty)) return "";
    if (f & cfDate) return DateCellText(v);
    if (f & cfText) {
      if (mode == ctmExport) return "\"" + VarToStr(v, fs) + "\"";
      return VarToStr(v, fs);
    }
    if (f & (cfYesNo | cfBoolean)) {
      bool on = false;
      if (!TryVarToBool(v, fs, on)) return "";
      // Clipboard and export get 1 or 0, so that only the screen depends on the wording.
      if (mode != ctmScreen) return on ? "1" : "0";
      if (f & cfYesNo) return on ? "Ja" : "Nee";
      return on ? "True" : "False";
    }
    if (f & cfCurrency) {
      double d = 0;
      if (!VarToNumber(v, fs, d)) return "";
      // Outside the screen an amount is written with two decimals, whatever its column or cell is
      // set to show.
      if (mode != ctmScreen) return FloatToTextDec(2, d, fs);
      const int decimals = DecimalsPerCell ? CellDecimals(col, row) : CurDecimals.at(static_cast<std::size_t>(col));
      std::string mask = "#,##0";
      // Two decimals give "#,##0.00"; with none the point must be left out as well, giving
      // "#,##0".
      if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
      return FormatFloat(mask, d, fs);
    }
    if (f & cfInteger) {
      if (v.IsInteger()) return std::to_string(v.AsInteger());
      double d = 0;
      // std::llround has no defined result outside the int64 range, which ends near 9.22e18, so
      // larger values give an empty text. Within it halves go away from zero: 2.5 becomes "3".
      if (!VarToNumber(v, fs, d) || std::fabs(d) >= 9.2e18) return "";
      return std::to_string(std::llround(d));
    }
    if (f & cfFloat) {
      // A text that happens to look like a number is not shown in a float cell. Since the value is
      // numeric from here on, the result of the conversion below is not tested.
      if (!v.IsNumeric()) return "";
      double d = 0;
      VarToNumber(v, fs, d);
      if (f & cfFixedDecimals) {
        const int decimals = DecimalsPerCell ? CellDecimals(col, row) : RealDecimals.at(static_cast<std::size_t>(col));
        return FloatToTextDec(static_cast<uint8_t>(decimals), d, fs);
      }
      return FloatToStr(d, fs);
    }
    return VarToStr(v, fs);
  } catch (const std::exception&) {
    return "";
  }
}

// A date cell: a text is shown as it is, 0 (no date) as nothing, a number as the short date.
std::string TKVGridModel::DateCellText(const TCellValue& v) const {
  if (v.IsString()) return v.AsString();
  double d = 0;
  if (!VarToNumber(v, FormatSettings, d) || d == 0) return "";
  return FormatDateTime(FormatSettings.ShortDateFormat, d, FormatSettings);
}

// ---- In-place editor ------------------------------------------------------------------------

std::string TKVGridModel::GetEditText(int col, int row) {
  if (col == selectedColumn_) return "";
  const int stored = GetDataRow(row);
  // The value is copied, so it still holds the old contents after SetEditText has overwritten the
  // cell.
  OldEditValue = CellData(col, stored);
  if (CellFlags(col, stored) & cfDate) return DateCellText(OldEditValue);
  return VarToStr(OldEditValue, FormatSettings);
}

void TKVGridModel::SetEditText(int col, int row, const std::string& value) {
  // An empty text does not clear the cell: it leaves the value alone, as does any edit in the mark
  // column. The event at the end is raised all the same.
  if (col != selectedColumn_ && !value.empty()) {
    // Rows are shown rows: a sorted grid edits the row the user sees.
    const int stored = GetDataRow(row);
    TCellValue& cell = CellData(col, stored);
    const uint32_t f = CellFlags(col, stored);
    std::string failure;
    if (f & cfDate) {
      const TDateTime d = TextToDate(value, FormatSettings, Today());
      if (d != 0) cell = d;  // a text that is no date is ignored
    } else if (f & cfText) {
      cell = value;
    } else if (f & (cfCurrency | cfFloat)) {
      double d = 0;
      if (ParseNumber(value, d, false, FormatSettings)) cell = d;
      else failure = value + " is geen getal!";
    } else if (f & (cfYesNo | cfBoolean | cfInteger)) {
      // Yes/no cells are edited as whole numbers too: "1" is stored as 1, while "Ja" gives the
      // error box although the cell shows that word.
      int64_t n = 0;
      if (TryStrToInt64(value, n)) cell = n;
      else failure = "'" + value + "' is not a valid integer value";
    }
    // On a failure the cell was not touched, so it still holds its old value.
    if (!failure.empty()) ShowError("De ingevoerde gegevens voldoen niet aan het verwachtte formaat! Foutmelding:" + failure);
  }
  // The handler gets the typed text and the shown row, also when the text was refused. To learn
  // what was stored it has to read the cell through GetDataRow.
  if (OnSetEditText) OnSetEditText(col, row, value);
}

// ---- Properties -----------------------------------------------------------------------------

void TKVGridModel::SetSelectedColumn(int col) {
  if (col == selectedColumn_) return;
  // The number is kept even when the grid has no such column yet; Recreate then fills the mark
  // column once the grid is wide enough.
  selectedColumn_ = col;
  if (!HasMarkColumn()) return;
  for (int r = 0; r < rowCount_; ++r) {
    const std::size_t i = Index(col, r);
    flags_[i] |= cfYesNo;
    cells_[i] = false;
  }
  if (fixedRows_ > 0) cells_[Index(col, 0)] = true;
}

// With SortOnFirstColumnOnly the asked column is ignored and column 0 is taken.
void TKVGridModel::SetSortColumn(int col) { sortColumn_ = SortOnFirstColumnOnly ? 0 : col; }

void TKVGridModel::SetRealFixX(uint8_t decimals) {
  if (decimals == realFixX_) return;
  realFixX_ = decimals;
  // This overwrites decimals set for single columns. With decimals per cell the new value serves
  // only as the default of the next sizing; cells that have their own keep them.
  if (!DecimalsPerCell) std::fill(RealDecimals.begin(), RealDecimals.end(), decimals);
}

void TKVGridModel::SetCurFixX(uint8_t decimals) {
  if (decimals == curFixX_) return;
  curFixX_ = decimals;
  if (!DecimalsPerCell) std::fill(CurDecimals.begin(), CurDecimals.end(), decimals);
}

void TKVGridModel::SetUseFixedCellBitmap(bool value) {
  // Bitmaps and the raised edge exclude each other, so each setter switches the other off.
  // Switching the bitmaps off again restores neither the edge nor DefaultDrawing.
  useFixedCellBitmap_ = value;
  if (value) {
    fixedCellShadow_ = false;
    DefaultDrawing = false;
  }
}

void TKVGridModel::SetFixedCellShadow(bool value) {
  fixedCellShadow_ = value;
  if (value) useFixedCellBitmap_ = false;
}

TDateTime TKVGridModel::Today() const {
  if (Clock != nullptr) return Clock->Today();
  return TSystemClock().Today();
}

// ---- Current cell, heights and what the view shows ----------------------------------------------

void TKVGridModel::SetCurrentCell(int col, int row) {
  Col = col;
  Row = row;
  // The selection is updated before the event, so that a handler sees the cell and the selection
  // agree. The indexes are not checked here.
  Selection = {col, row, col, row};
  if (OnCurrentCellChanged) OnCurrentCellChanged();
}

void TKVGridModel::SetRowHeight(int row, int height) {
  RowHeights.at(static_cast<std::size_t>(row)) = height;
  // The last real height survives hiding: height 30 followed by -1 leaves 30 in SavedRowHeights
  // for the filters to restore.
  if (height >= 0) SavedRowHeights.at(static_cast<std::size_t>(row)) = height;
}

bool TKVGridModel::RowShown(int row) const {
  return row >= 0 && row < rowCount_ && RowHeights[static_cast<std::size_t>(row)] > 0;
}

int TKVGridModel::NextShownRow(int row, bool down) const {
  if (down) {
    // The start is limited to the grid, so a row of -1 or one past the end may be passed.
    // Downwards from -1 a fixed row can be found; upwards the search stops at the first scrolled
    // row.
    for (int i = std::max(row + 1, 0); i < rowCount_; ++i)
      if (RowHeights[static_cast<std::size_t>(i)] > 0) return i;
  } else {
    for (int i = std::min(row - 1, rowCount_ - 1); i >= fixedRows_; --i)
      if (RowHeights[static_cast<std::size_t>(i)] > 0) return i;
  }
  return -1;
}

void TKVGridModel::MoveToVisibleRow(bool down) {
  const int next = NextShownRow(Row, down);
  // Without a shown row in that direction the current cell stays and no event is raised.
  if (next >= 0) SetCurrentRow(next);
}

namespace detail {
namespace {

// The cells (rows or columns) that fit in `client` pixels after the fixed ones when `first`
// is the first scrolled one; hidden cells (size -1) take no room, a partly visible one counts.
TCellSpan SpanInView(const std::vector<int>& sizes, int fixed, int first, int client, int lineWidth) {
  // With sizes of 24, a line of 1, one fixed row and 100 pixels, the fixed row takes 25 and rows 1
  // to 3 bring it to 100, so the span is 1..3. With 101 pixels row 4 counts as well.
  int used = 0;
  for (int i = 0; i < fixed; ++i)
    if (sizes[static_cast<std::size_t>(i)] > 0) used += sizes[static_cast<std::size_t>(i)] + lineWidth;
  // The span starts out empty, with Last one below First, and stays so when the fixed cells
  // already fill the room.
  TCellSpan span{std::max(first, fixed), std::max(first, fixed) - 1};
  for (int i = span.First; i < static_cast<int>(sizes.size()) && used < client; ++i) {
    // A hidden cell moves Last along without using room, so a span can contain hidden rows that
    // the caller has to skip.
    span.Last = i;
    if (sizes[static_cast<std::size_t>(i)] > 0) used += sizes[static_cast<std::size_t>(i)] + lineWidth;
  }
  return span;
}

}  // namespace
}  // namespace detail

TCellSpan TKVGridModel::RowsInView(int top, int clientHeight, int lineWidth) const {
  return detail::SpanInView(RowHeights, fixedRows_, top, clientHeight, lineWidth);
}

TCellSpan TKVGridModel::ColsInView(int left, int clientWidth, int lineWidth) const {
  return detail::SpanInView(ColWidths, fixedCols_, left, clientWidth, lineWidth);
}

int TKVGridModel::TotalRowHeight() const { return std::accumulate(RowHeights.begin(), RowHeights.end(), 0); }
int TKVGridModel::TotalColWidth() const { return std::accumulate(ColWidths.begin(), ColWidths.end(), 0); }

TMergedRun TKVGridModel::GetMergedRun(int col, int storedRow, int lastCol) const {
  TMergedRun run{col, col};
  if (!(CellFlags(col, storedRow) & (cfMerged | cfMergeEnd))) return run;
  // Example: columns 2 and 3 carry cfMerged and column 4 cfMergeEnd. From column 3 the walk left
  // stops at 2, because column 1 is not merged, and the walk right stops at 4. A run without an
  // end flag reaches the last column.
  int s = col;
  while (s > 0 && (flags_[Index(s - 1, storedRow)] & cfMerged)) --s;
  int e = col;
  while (e < colCount_ - 1 && !(flags_[Index(e, storedRow)] & cfMergeEnd)) ++e;
  run.Start = s;
  // The limit cuts only the right side, and never to the left of the asked cell: with lastCol 3
  // the run 2..4 becomes 2..3.
  run.End = std::min(e, std::max(lastCol, col));
  return run;
}

void TKVGridModel::RedrawCell(int col, int row) const {
  // Calling an empty std::function throws, so each event is tested first; a model without a view
  // simply skips the repaint.
  if (OnRedrawCell) OnRedrawCell(col, row);
}

void TKVGridModel::RedrawRow(int row) const {
  if (row < rowCount_ && OnRedrawRow) OnRedrawRow(row);
}

void TKVGridModel::Repaint() const {
  if (OnRepaint) OnRepaint();
}

}  // namespace kv
