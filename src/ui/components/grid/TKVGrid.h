// The program's data grid control: a scroll area that paints the cells of its grid model
// (frozen rows and columns, merged runs, hidden rows, per-flag lines, header signs, the mark
// column), scrolls by whole cells and hands header clicks, mark gestures and filters to the model.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridSearch.h"
#include "engine/components/grid/KVGridSpreadsheet.h"
#include "engine/platform/KVColors.h"

class QPainter;
class QPrinter;
class QScrollBar;

class QLineEdit;

namespace kv {

class TKVDGForm;
struct TKalenderContext;

// How the grid lets the user work, as the window that places it chooses.
enum TGridOption : unsigned {
  goFixedVertLine = 0x1,
  goFixedHorzLine = 0x2,
  goVertLine = 0x4,
  goHorzLine = 0x8,
  goRangeSelect = 0x10,
  goDrawFocusSelected = 0x20,
  goColSizing = 0x40,
  goRowSelect = 0x80,
  goEditing = 0x100,  // F2, Enter, typing or a double click opens the in-place editor
};
using TGridOptions = unsigned;

// The state a cell is painted in.
enum TGridDrawStateBit : unsigned { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
using TGridDrawState = unsigned;

// A cell on screen is a TRect in viewport pixels: Left/Top its first pixel, Right/Bottom one
// past its last, so that the grid line after the cell lies at x = Right and y = Bottom.

class TKVGrid : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TKVGrid(const TFormatSettings& fs, const TKVGridDefaults& defaults = {}, QWidget* parent = nullptr);
  ~TKVGrid() override;

  TKVGridModel& Model() { return model_; }
  const TKVGridModel& Model() const { return model_; }

  TGridOptions Options = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

  // ---- Scrolling and geometry ----------------------------------------------------------------
  // The first scrolled row and column on screen; the fixed ones always show.
  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }
  void SetTopRow(int row);
  void SetLeftCol(int col);
  // Scrolled rows (columns) on screen, a partly visible last one included.
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // The cell's place in the viewport; false when it is not on screen.
  bool CellRect(int col, int row, TRect& rect) const;
  // The cell under a viewport point; false outside the cells.
  bool MouseToCell(QPoint pos, int& col, int& row) const;
  // Brings a cell onto the screen by scrolling whole rows and columns.
  void ScrollIntoView(int col, int row);
  // After a window changed sizes or heights itself: scroll ranges and a repaint.
  void Invalidate();

  // ---- Painting --------------------------------------------------------------------------------
  void RedrawCell(int col, int row);
  void RedrawRow(int row);
  void RedrawCutCopyRange();
  void ClearCutCopyRange(bool redraw);
  int PaintedCellCount() const { return paintedCells_; }  // cells the last frame painted

  // ---- Selection ------------------------------------------------------------------------------
  void SelectRange(int top, int bottom, int left, int right);
  void SetSelectionKeepFocus(int top, int bottom, int left, int right);
  void SelectionChanged(bool expand);
  void MoveToVisibleRow(bool down) { model_.MoveToVisibleRow(down); }

  // ---- Sizes from the texts -------------------------------------------------------------------
  void AutoSizeColumns(int colFrom, int colTo, int rowFrom);
  void AutoSizeColumnsRange(int colFrom, int colTo, int rowFrom, int rowTo);
  void AutoSizeRows(int rowFrom, int rowTo);
  void ResetRowHeights();
  void AutoSizeGrid(bool repaint);
  // As AutoSizeGrid(false), but the columns `keep` marks keep their widths: a window that gives
  // them widths of its own next is spared measuring them over every row.
  void AutoSizeGridKeeping(const std::vector<bool>& keep);
  void ResetCellSizes();
  int TotalRowHeight() const { return model_.TotalRowHeight(); }
  int TotalColWidth() const { return model_.TotalColWidth(); }
  // The width the grid needs to show every column whole, without a horizontal scroll bar: the
  // columns with their lines, the frame and the vertical scroll bar when the rows need it.
  int WidthForAllColumns() const;
  int MeasureCellWidth(int col, int row) const;  // stored row

  // ---- The in-place editor (with goEditing) -----------------------------------------------------
  // Opens a line editor over the current cell with the cell's edit text, or with `typed` in
  // its place; nothing in fixed cells. Enter (or leaving the editor) takes the text over,
  // Escape drops it; the cell learns the text only after the editor has closed.
  void ShowEditor(const QString* typed = nullptr);
  void HideEditor(bool accept);
  bool EditorMode() const { return editor_ != nullptr; }
  QLineEdit* InplaceEditor() const { return editor_; }
  // The window starts editing on typed keys itself (the report's edit bar): the grid takes the
  // text a desktop's input method composes (a dead accent and its letter) as it takes typed keys.
  // A grid with goEditing takes it always.
  bool TakesTypedKeys = false;
  // A measured column is no wider than the view less 10 pixels; off for a table whose window
  // makes it as wide as its columns, which a narrow view at its filling would otherwise cut.
  bool ColumnsWithinView = true;

  // A key that reached the window, handled as if the grid had it.
  void PassKeyDown(int key, Qt::KeyboardModifiers modifiers);

  // ---- Column filters ---------------------------------------------------------------------------
  // What a right click on the header of a column does when filters are allowed.
  void OpenFilterDialog(int col);
  void FillFilterDialog(TKVDGForm& dialog, int col, int dataType);
  // The calendar the filter dialog picks dates in; without one it offers none.
  const TKalenderContext* CalendarContext = nullptr;

  // ---- Text, clipboard and spreadsheet export (TKVGridExport.cpp) --------------------------------
  // The cells as a text file with `separator`; true when written (see SaveAsText of the engine).
  bool SaveAsText(const std::string& fileName, bool selection, bool includeFixed, const std::string& firstLine,
                  char separator);
  // The cells on the clipboard as TAB-separated text; true.
  bool CopyToClipboard(bool selection, bool includeFixed, const std::string& firstLine);
  // The clipboard's text into the cells from (col, stored row) on; false when it holds no text.
  // The caller repaints.
  bool PasteFromClipboard(int row, int col);
  // The table in the user's spreadsheet program: written as .xlsx or .ods and handed to the
  // desktop; they tell the user how it went.
  bool ExportToExcel();
  bool ExportToOpenOffice();
  // How a written spreadsheet reaches the desktop (ShellOpenDocument); tests put their own here.
  TOpenDocument OpenDocument;
  // Where spreadsheet files are written; empty: the user's private temporary folder.
  std::string SpreadsheetFolder;

  // ---- Options dialog and search (TKVGridOptions.cpp) -------------------------------------------
  // The grid's options dialog "Tabel Opties", on the search page or on the page last left with OK.
  void ShowOptionsDialog(bool searchPage);
  // See TKVGridSearch::SearchText; the grid keeps the last hit and the windows' extra texts.
  int SearchText(const std::string& text, bool fromLastHit, bool includeFixed, bool markCells, bool selectRows);
  TKVGridSearch Search;
  int LastOptionsPage = 4;
  // Whether the grid selected whole rows when its options dialog was first opened: 255 until then.
  uint8_t RowSelectGrid = 255;
  // The file the options dialog offers for a text export; the user's documents folder + "Export.txt"
  // when empty.
  std::string ExportFileName;

  // ---- Printing (TKVGridPrint.cpp) -------------------------------------------------------------
  // "&Tabel printen": the print dialog for this table, then the table on paper from cell (0, 0),
  // under the title "Kasvolo Printopdracht". False when nothing was printed.
  bool PrintTable();
  // The printer the table goes to; the program's printer when unset (tests give a PDF printer).
  QPrinter* Printer = nullptr;

  // ---- Fonts and colours as Qt draws them -------------------------------------------------------
  QColor ToQColor(int32_t colour) const;
  static QFont ToQFont(const TGridFont& font);

  // ---- Events (absent: not called) ------------------------------------------------------------
  // After the grid painted a cell, fixed cells included.
  std::function<void(QPainter& painter, int col, int row, const TRect& rect, TGridDrawState state)>
      OnDrawDataCell;
  // Ctrl + left click on a numeric cell hands its value on.
  std::function<void(double value)> OnExportNumber;

signals:
  void TopLeftChanged();
  void CellClicked(int col, int row);
  void DoubleClicked();

protected:
  // Paints one cell: the toolkit's own fill, then content, lines, marks, focus and header signs.
  virtual void DrawCell(QPainter& p, int col, int row, const TRect& rect, TGridDrawState state);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Text an input method composed, taken as typed keys (TKVGridEditor.cpp).
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
  // Painting, in TKVGridDraw.cpp.
  void DrawCellContent(QPainter& p, int col, int row, const TRect& rect, TGridDrawState state);
  void DrawDefaultCell(QPainter& p, int col, int row, const TRect& rect, TGridDrawState state);
  void DrawFixedCellBackground(QPainter& p, const TRect& r, const QColor& brush);
  void DrawGradient(QPainter& p, const TRect& r, bool third);
  void DrawCellLines(QPainter& p, int col, int row, int stored, const TMergedRun& run, const TRect& rect);
  void DrawMarkBox(QPainter& p, int stored, const TRect& rect);
  void DrawHeaderSigns(QPainter& p, int col, const TRect& rect);
  void DrawGridLines(QPainter& p, const std::vector<int>& cols, const std::vector<int>& xs,
                     const std::vector<int>& rows, const std::vector<int>& ys);
  void PaintingFailed(int col, int row, const std::string& message);
  void ReportPaintingErrors();
  QColor PlatformCellColor(int col, int row, TGridDrawState state) const;
  std::string CurrencySymbol() const;
  QFont MeasureFont(int col, int row, uint32_t flags) const;

  // Geometry.
  int FixedHeight() const;
  int FixedWidth() const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  int SnapTopRow(int row) const;
  void UpdateScrollBars();
  void TopLeftMoved(QScrollBar* bar, int value);
  void VisibleCols(std::vector<int>& cols, std::vector<int>& xs) const;
  void VisibleRows(std::vector<int>& rows, std::vector<int>& ys) const;
  QRect ViewRect(const TGridRect& cells) const;
  void UpdateCells(const TGridRect& cells);

  // Selection and the current cell.
  void MoveCurrent(int col, int row, bool extend);
  void SetSelection(const TGridRect& sel);
  void CurrentCellChangedByModel();
  void SelectionRepaint();
  bool InSelection(int col, int row) const;

  // Keys and the wheel.
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void NavigateKey(int key, Qt::KeyboardModifiers modifiers);
  void WheelSteps(int steps);

  void ExportNumber(int col, int row);
  // Keys that open the in-place editor; true when the key was taken.
  bool EditorKey(QKeyEvent* event);

  TKVGridModel model_;
  TSystemColors systemColors_;  // the palette's colours behind the system colours
  int topRow_ = 1;
  int leftCol_ = 1;
  bool settingScroll_ = false;
  int wheelRemainder_ = 0;  // wheel turns below one whole step, kept for the next event
  int paintedCells_ = 0;
  TGridRect lastSelection_{-1, -1, -1, -1};
  TGridRect paintedSelection_{-1, -1, -1, -1};
  int anchorCol_ = 1;
  int anchorRow_ = 1;
  bool selecting_ = false;
  int sizingCol_ = -1;  // the column whose width a header drag changes
  int sizingStartX_ = 0;
  int sizingStartWidth_ = 0;
  bool headerClicked_ = false;
  // Painting failures wait until the frame is done: a box inside painting is no place to ask.
  std::vector<std::string> pendingErrors_;
  bool questionPending_ = false;
  bool reportScheduled_ = false;
  QLineEdit* editor_ = nullptr;
  int editCol_ = -1;
  int editRow_ = -1;
};

}  // namespace kv
