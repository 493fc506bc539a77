// The data grid behind every table of the program, without any widget: cell values and flag
// words, the row-order map through which rows are shown, sorting, row marks, totals and the
// column filters. The grid control paints from this model and forwards clicks and keys to it.
//
// Rows: a stored row is an index into the cell arrays; a shown row is a position on screen.
// RowOrder[shown] gives the stored row; sorting only permutes RowOrder. Row heights belong to
// shown rows; a height of -1 hides a row (the filters hide rows that fail that way).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/grid/KVCellValue.h"
#include "engine/components/grid/KVDGFilterRec.h"
#include "engine/components/grid/KVGridDefaults.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVLargeBlocks.h"

namespace kv {

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

// A run of merged cells in one row: the first and last column.
struct TMergedRun {
  int Start = 0;
  int End = 0;
};

// Shown rows (or columns) First..Last; Last < First when there are none.
struct TCellSpan {
  int First = 0;
  int Last = -1;
};

// One entry of a column's value list in the filter dialog.
struct TFilterListItem {
  std::string Text;
  double Number = 0;  // orders the list for numbers and dates
};

// The statistics the filter dialog shows for a column's visible values.
struct TFilterColumnStats {
  std::string MinLab = "-";
  std::string MaxLab = "-";
  std::string AvgLab = "-";
  std::string StdDevLab = "-";
  std::string CntLab = "-";
  std::string TotLab = "-";
  std::string MinHint;  // text columns: the smallest and largest text as hints
  std::string MaxHint;
  double MinValue = 0;  // numbers and dates: the bounds as values
  double MaxValue = 0;
};

class TKVGridModel {
public:
  explicit TKVGridModel(const TFormatSettings& fs, const TKVGridDefaults& defaults = {});

  // Number and date formats of cell texts and of typed input.
  TFormatSettings FormatSettings;
  // The clock a typed date without a year takes the year from; the system clock when unset.
  const TClock* Clock = nullptr;
  TDateTime Today() const;

  // ---- Size -------------------------------------------------------------------------------
  // Every change of size re-creates the cell arrays: values, flags, marks, row order and
  // visibility start afresh; ColumnTypes and FilterColTypes keep their entries.
  int GetRows() const { return rowCount_; }
  void SetRows(int value);
  int GetColumns() const { return colCount_; }
  void SetColumns(int value);
  void SetGridSize(int rows, int cols, int fixedRows, int fixedCols);
  bool CreateDataArrays(int rows, int cols);  // false (after the error box) keeps the old arrays
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetFixedRows(int value);  // below the row count; std::out_of_range otherwise
  void SetFixedCols(int value);

  // ---- Cells ------------------------------------------------------------------------------
  // Stored rows; an index outside the grid throws std::out_of_range.
  TCellValue& CellData(int col, int row);
  const TCellValue& CellData(int col, int row) const;
  uint32_t& CellFlags(int col, int row);
  uint32_t CellFlags(int col, int row) const;

  void SetCellFlags(int rowFrom, int rowTo, int colFrom, int colTo, uint32_t flags);
  void AddCellFlags(int rowFrom, int rowTo, int colFrom, int colTo, uint32_t flags);
  void RemoveCellFlags(int rowFrom, int rowTo, int colFrom, int colTo, uint32_t flags);
  void SetDefaultCellFlags(int totalRows, int totalCols);
  void SetColumnType(int col, uint32_t flags);

  int GetDataRow(int shownRow) const;   // RowOrder[shownRow]; std::out_of_range outside
  int ShownRowOf(int storedRow) const;  // -1 when no shown row holds it

  // The text of a cell (stored row) in mode ctmScreen, ctmClipboard or ctmExport; never fails.
  std::string GetCellText(int mode, int row, int col) const;

  // The in-place editor: the text it starts with, and taking over what was typed once the
  // editor has closed. Rows are shown rows.
  std::string GetEditText(int col, int row);
  void SetEditText(int col, int row, const std::string& value);
  TCellValue OldEditValue;

  // ---- Properties with behaviour ------------------------------------------------------------
  int SelectedColumn() const { return selectedColumn_; }  // the mark column, -1 for none
  void SetSelectedColumn(int col);
  int SortColumn() const { return sortColumn_; }
  void SetSortColumn(int col);
  uint8_t SortMode() const { return sortMode_; }  // 0 unsorted, 1 ascending, 2 descending
  void SetSortMode(uint8_t mode) { sortMode_ = mode; }
  uint8_t RealFixX() const { return realFixX_; }
  void SetRealFixX(uint8_t decimals);
  uint8_t CurFixX() const { return curFixX_; }
  void SetCurFixX(uint8_t decimals);
  uint8_t DisplayCurrency() const { return displayCurrency_; }
  void SetDisplayCurrency(uint8_t value) { displayCurrency_ = value; }
  int32_t CellColor() const { return cellColor_; }
  void SetCellColor(int32_t colour) { cellColor_ = colour; }
  bool UseFixedCellBitmap() const { return useFixedCellBitmap_; }
  void SetUseFixedCellBitmap(bool value);  // on: no raised edge, no default drawing
  bool FixedCellShadow() const { return fixedCellShadow_; }
  void SetFixedCellShadow(bool value);     // on: no gradient bitmaps
  const TGridFont& FixedFont() const { return fixedFont_; }
  void SetFixedFont(const TGridFont& font) { fixedFont_ = font; }
  const TGridFont& PrintFont() const { return printFont_; }
  void SetPrintFont(const TGridFont& font) { printFont_ = font; }
  const TGridFont& PrintFixedFont() const { return printFixedFont_; }
  void SetPrintFixedFont(const TGridFont& font) { printFixedFont_ = font; }

  // ---- Plain properties (read at the next paint, sort or filter) -----------------------------
  bool SortingAllowed = false;
  bool SortSecondColumn = false;
  int SecondSortColumn = 0;
  bool SortOnFirstColumnOnly = false;
  bool ColorSorted = false;
  bool ColorSortedAllowed = false;
  bool PrintBGColor = true;
  int PrintTopMargin = 20;
  int PrintBottomMargin = 20;
  int PrintLeftMargin = 20;
  int PrintRightMargin = 20;
  bool RightMouseOptions = true;
  bool FiltersAllowed = false;
  bool CurrencyInColor = true;
  int32_t CurrencyPosColor = gclGreen;
  int32_t CurrencyNegColor = gclRed;
  int32_t SelectedCellColor = gclAqua;
  int32_t SelectedRowColor = 0xD2D2D2;
  bool MarkRows = false;
  bool AutoRowSelect = false;
  int32_t FixedCellMarkedFontColor = gclRed;
  int32_t GridLinesColor = gclBlack;
  int32_t GridEdgeColor = gclSilver;
  bool DrawCellEdge = false;
  bool DrawFocusedCell = true;
  bool UseHighColors = false;
  int32_t BackgroundColor1 = 0xF0FBFF;
  int32_t BackgroundColor2 = 0xC0DCC0;
  int32_t BackgroundColor3 = 0xF0CAA6;
  bool UseExtraBGColors = false;
  bool MarkCells = false;
  int32_t MarkCellsColor = gclLime;
  bool CutCopyRangeActive = false;
  int32_t CutCopyBackgroundcolor = gclYellow;
  bool ExportSkipFixed = false;
  std::string DataGridName;
  int32_t Color = gclWindow;           // the grid's own background
  int32_t FixedColor = gclBtnFace;     // background of fixed cells
  bool DefaultDrawing = true;
  int DefaultRowHeight = 24;
  int DefaultColWidth = 64;
  TGridFont Font;
  TGridFont AltFont1{"Arial", 9, gclGreen, 0};
  TGridFont AltFont2{"Arial", 9, gclRed, 0};

  // ---- Public data ---------------------------------------------------------------------------
  std::vector<int32_t> RowOrder;       // stored row of each shown row
  int FirstDataRow = 0;                // stored rows that sorting and filtering treat as data
  int LastDataRow = 0;
  int MarkedRowCount = 0;
  std::vector<bool> RowVisible;        // per stored row, Rows+1 entries: result of the filters
  int ActiveFilterCount = 0;
  std::vector<TKVDGFilterRec> FilterRecs;  // columns 0..LastFilterColumn
  int LastFilterColumn = -1;
  std::vector<int32_t> FilterColTypes;     // fdtNumbers, fdtText, fdtDates per column
  std::vector<int32_t> ColumnTypes;        // default flag word per column
  TGridRect CutCopyRange;
  std::vector<uint8_t> RealDecimals;       // per column
  std::vector<uint8_t> CurDecimals;
  bool DecimalsPerCell = false;            // set before sizing to get CellDecimals instead
  bool PrintCellFrames = true;
  uint8_t CellDecimals(int col, int row) const;
  void SetCellDecimals(int col, int row, uint8_t decimals);

  // Row heights of shown rows (-1 hidden) with the heights the filters restore, and widths.
  std::vector<int> RowHeights;
  std::vector<int> SavedRowHeights;
  std::vector<int> ColWidths;
  void SetRowHeight(int row, int height);  // also remembered, unless it hides the row

  // The current cell and the selection, in shown rows.
  int Col = 1;
  int Row = 1;
  TGridRect Selection{1, 1, 1, 1};
  void SetCurrentCell(int col, int row);  // also makes the selection that one cell
  void SetCurrentRow(int row) { SetCurrentCell(Col, row); }

  int64_t SortDrawTime = 0;  // milliseconds of the last sort
  int DrawErrorCount = 0;
  bool DrawingSuspended = false;
  int MarkDragStartRow = -1;
  int LastMarkClickRow = 0;
  bool UniqueListTruncated = false;
  int VisibleRowCount = 0;

  // ---- Events (absent: not called) -----------------------------------------------------------
  std::function<void(uint8_t& sortMode, int& sortColumn, int& secSortColumn)> OnBeforeSort;
  std::function<void(uint8_t sortMode, int sortColumn)> OnAfterSort;
  std::function<void()> OnAfterFilter;
  std::function<void()> OnAfterSelectRow;
  std::function<void(int col, int row, const std::string& value)> OnSetEditText;
  // What the view must paint again: one cell or one row (shown), or all it shows.
  std::function<void(int col, int row)> OnRedrawCell;
  std::function<void(int row)> OnRedrawRow;
  std::function<void()> OnRepaint;
  std::function<void()> OnCurrentCellChanged;
  std::function<void()> OnSizeChanged;  // the counts of rows, columns or fixed ones changed

  // ---- Sorting ------------------------------------------------------------------------------
  void Sort(bool repaint);
  void ResetSortOrder();
  void ColorSortedRows();
  bool IsNumericColumn(int col, int start, int stop) const;
  TCellValue SortBandKey(int col, int storedRow) const;
  // A left click on the header of a column: steps the sort and keeps the selected row.
  // Returns true when it sorted.
  bool HeaderClick(int col, bool shift);

  // ---- Row marks (stored rows) ----------------------------------------------------------------
  bool IsRowMarked(int storedRow) const;
  void MarkRow(int storedRow);
  void MarkAllRows(bool value);
  void InvertMarks();
  void CountMarkedRows();
  // Mouse and key gestures on the marks, as the grid control forwards them (shown rows).
  void MarkClick(int col, int row, bool shift, bool ctrl);  // left button down
  void MarkDragEnd(int row);                                 // left button up
  void CancelMarkDrag() { MarkDragStartRow = -1; }           // mouse down, double click
  void MarkSelectionKey();                                   // Space
  void MarkAllKey();                                         // Ctrl+A
  void ClearMarksKey();                                      // Backspace

  void FindValue(int col, const TCellValue& value);

  // ---- Totals (stored rows) -------------------------------------------------------------------
  double ColumnTotal(int col, int rowFrom, int rowTo, bool average);
  void ColumnTotals(int colFrom, int colTo, int rowFrom, int rowTo, bool average);
  double RowTotal(int row, int colFrom, int colTo, bool average);
  void RowTotals(int rowFrom, int rowTo, int colFrom, int colTo, bool average);
  // False (after the error report) when a value cannot be read as a number.
  bool ColumnStatistics(int col, int rowFrom, int rowTo, bool write, double& average, double& minimum,
                        double& maximum);
  bool PutColumnStatistics(int col, int rowFrom, int rowTo, bool write);

  // ---- Column filters -------------------------------------------------------------------------
  void ApplyFilters();
  void ClearFilters();
  void GetFilterColTypes(int startRow);
  void SetFilterRowHeights();
  bool FilterColumn(int col);  // false when the column could not be filtered
  std::string BuildFilterSearchText(int col) const;
  std::string GetColumnHeaderText(int col) const;
  TFilterColumnStats AnalyseColumn(int col, int dataType) const;
  std::vector<TFilterListItem> FillFilterValueList(int col, bool loadAll);
  // Takes over what the filter dialog holds (page, data type, the texts, choices and chosen
  // values in `dialog`): texts are trimmed, values read, the filter becomes active.
  void ReadFilter(int col, const TKVDGFilterRec& dialog);
  // The user picks another data type in the filter dialog: false (after a warning) when the
  // column's texts do not read that way.
  bool ChangeFilterDataType(int col, uint8_t dataType);
  // After the dialog, for an active filter of the first page: a column whose cells are not of
  // the filter's data type is turned into it, asking first where texts would be converted.
  void ConvertColumnText(int col);

  // ---- For the view ---------------------------------------------------------------------------
  bool RowShown(int row) const;                 // a shown row with a positive height
  int NextShownRow(int row, bool down) const;   // -1 when none (upwards: not into fixed rows)
  void MoveToVisibleRow(bool down);
  // The scrolled rows (columns) that fit below the fixed rows (right of the fixed columns)
  // when `top` (`left`) is the first one; partly visible ones included.
  TCellSpan RowsInView(int top, int clientHeight, int lineWidth = 1) const;
  TCellSpan ColsInView(int left, int clientWidth, int lineWidth = 1) const;
  int TotalRowHeight() const;
  int TotalColWidth() const;
  // The merged run that holds cell (col, stored row), ending at most at `lastCol`.
  TMergedRun GetMergedRun(int col, int storedRow, int lastCol) const;

  // ---- What a cell looks like (the grid control paints with these) -----------------------------
  // The background a cell's flag word chooses: a marked cell's colour (or the value itself as
  // a colour), a pair of background bits when UseExtraBGColors is on, one background bit, else
  // white.
  int32_t GetCellBackgroundColor(uint32_t flags, const TCellValue& value) const;
  // Black on a light colour, white on a dark one; a negative colour throws std::out_of_range.
  static int32_t ContrastColor(int32_t colour);
  static void ApplyFontStyleFlags(TGridFont& font, uint32_t flags);
  // The font of cell (col, shown row), colour included. A fixed cell in the selection's columns
  // or rows takes FixedCellMarkedFontColor (with `rowSelect`, fixed rows never do).
  TGridFont CellFont(int col, int row, bool rowSelect) const;
  // The background of data cell (col, shown row); `selected`: the cell lies in the selection.
  int32_t DataCellColor(int col, int row, bool selected) const;
  // The colour an amount's text takes by its sign, false when it keeps the font's colour.
  bool CurrencyTextColor(int col, int storedRow, const std::string& text, int32_t& colour) const;
  // The run of cells that cell (col, shown row) is painted with: itself, or its merged run
  // ending at most at `lastCol`.
  TMergedRun PaintRun(int col, int row, int lastCol) const;

  void RedrawCell(int col, int row) const;
  void RedrawRow(int row) const;
  void Repaint() const;

private:
  bool Recreate(int rows, int cols, int fixedRows, int fixedCols);
  std::string DateCellText(const TCellValue& v) const;
  std::size_t Index(int col, int row) const;
  bool HasMarkColumn() const { return selectedColumn_ >= 0 && selectedColumn_ < colCount_; }
  void SetMark(int storedRow, bool value);
  void CheckBlock(int rowFrom, int rowTo, int colFrom, int colTo) const;
  bool SortShownRows(int lo, int hi, int col, bool asText, int direction);
  void SortSecondary();

  int rowCount_ = 0;
  int colCount_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  // Column-major: col * rowCount_ + row. A store of a large list is mapped on large pages.
  std::vector<TCellValue, TLargeArrayAllocator<TCellValue>> cells_;
  std::vector<uint32_t, TLargeArrayAllocator<uint32_t>> flags_;
  std::vector<uint8_t> cellDecimals_;

  int selectedColumn_ = -1;
  int sortColumn_ = 0;
  uint8_t sortMode_ = 0;
  uint8_t realFixX_ = 2;
  uint8_t curFixX_ = 2;
  uint8_t displayCurrency_ = 1;
  int32_t cellColor_ = gclWhite;
  bool useFixedCellBitmap_ = false;
  bool fixedCellShadow_ = false;
  TGridFont fixedFont_{"Arial", 9, gclWindowText, fsBold};
  TGridFont printFont_{"Arial", 9, gclWindowText, 0};
  TGridFont printFixedFont_{"Arial", 9, gclWindowText, fsBold};
};

}  // namespace kv
