// The grid control's geometry, scrolling by whole cells, selection, mouse, wheel and keys, and
// the sizes of columns and rows measured from the texts. Painting is in TKVGridDraw.cpp, the
// filter dialog's side in TKVGridFilterDialog.cpp.
#include "ui/components/grid/TKVGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/platform/KVQtText.h"
#include "engine/platform/KVShell.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace detail {
namespace {

// One whole step of a mouse wheel; touchpads send parts of it.
constexpr int kWheelStep = 120;
// A press this close to a header cell's edge sizes the column.
constexpr int kSizingMargin = 4;

bool Inside(const TGridRect& r, int col, int row) {
  return col >= r.Left && col <= r.Right && row >= r.Top && row <= r.Bottom;
}

TGridRect Normalized(int col1, int row1, int col2, int row2) {
  return {std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2)};
}

}  // namespace
}  // namespace detail

TKVGrid::TKVGrid(const TFormatSettings& fs, const TKVGridDefaults& defaults, QWidget* parent)
    : QAbstractScrollArea(parent), model_(fs, defaults), systemColors_(SystemColorsFromPalette(palette())) {
  setFocusPolicy(Qt::WheelFocus);
  // Asked whether it takes composed text when the focus comes (inputMethodQuery).
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  topRow_ = model_.FixedRows();
  leftCol_ = model_.FixedCols();

  OpenDocument = [](const std::string& file) { return ShellOpenDocument(file); };
  model_.OnRedrawCell = [this](int col, int row) { RedrawCell(col, row); };
  model_.OnRedrawRow = [this](int row) { RedrawRow(row); };
  model_.OnRepaint = [this] { Invalidate(); };
  model_.OnCurrentCellChanged = [this] { CurrentCellChangedByModel(); };
  model_.OnSizeChanged = [this] {
    // New arrays: nothing of the old selection or scroll position holds.
    lastSelection_ = paintedSelection_ = {-1, -1, -1, -1};
    anchorCol_ = model_.Col;
    anchorRow_ = model_.Row;
    pendingErrors_.clear();
    questionPending_ = false;
    Invalidate();
  };
  UpdateScrollBars();
}

TKVGrid::~TKVGrid() = default;

// ---- Geometry -----------------------------------------------------------------------------------

namespace detail {
namespace {

// The pixels the fixed rows (or columns) take, each with its grid line.
int FixedExtent(const std::vector<int>& sizes, int fixed) {
  int used = 0;
  for (int i = 0; i < fixed && i < static_cast<int>(sizes.size()); ++i)
    if (sizes[static_cast<std::size_t>(i)] > 0) used += sizes[static_cast<std::size_t>(i)] + 1;
  return used;
}

// The first scrolled cell from which cell `index` is the last that shows whole in `room`
// pixels (the cell itself when even it does not fit); `fixed` when no cell up to it shows.
int StartShowing(const std::vector<int>& sizes, int fixed, int index, int room) {
  int used = 0;
  int start = -1;
  for (int i = index; i >= fixed; --i) {
    const int size = sizes[static_cast<std::size_t>(i)];
    if (size <= 0) continue;
    if (used > 0 && used + size + 1 > room) break;
    used += size + 1;
    start = i;
  }
  return start < 0 ? fixed : start;
}

}  // namespace
}  // namespace detail

int TKVGrid::FixedHeight() const { return detail::FixedExtent(model_.RowHeights, model_.FixedRows()); }
int TKVGrid::FixedWidth() const { return detail::FixedExtent(model_.ColWidths, model_.FixedCols()); }

int TKVGrid::WidthForAllColumns() const {
  int columns = 0;
  for (const int w : model_.ColWidths)
    if (w > 0) columns += w + 1;
  const QScrollBar* rows = verticalScrollBar();
  const int bar = rows->maximum() > rows->minimum() ? rows->sizeHint().width() : 0;
  return columns + 2 * frameWidth() + bar;
}

int TKVGrid::MaxTopRow() const {
  return detail::StartShowing(model_.RowHeights, model_.FixedRows(), model_.GetRows() - 1,
                              viewport()->height() - FixedHeight());
}

int TKVGrid::MaxLeftCol() const {
  return detail::StartShowing(model_.ColWidths, model_.FixedCols(), model_.GetColumns() - 1,
                              viewport()->width() - FixedWidth());
}

// A top row that is shown: the row itself, else the next shown one below, else above.
int TKVGrid::SnapTopRow(int row) const {
  row = std::clamp(row, model_.FixedRows(), std::max(model_.FixedRows(), MaxTopRow()));
  if (model_.RowShown(row)) return row;
  int next = model_.NextShownRow(row, true);
  if (next < 0) next = model_.NextShownRow(row, false);
  return next < 0 ? row : next;
}

void TKVGrid::UpdateScrollBars() {
  settingScroll_ = true;
  const int maxTop = std::max(model_.FixedRows(), MaxTopRow());
  const int maxLeft = std::max(model_.FixedCols(), MaxLeftCol());
  verticalScrollBar()->setRange(model_.FixedRows(), maxTop);
  verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount() - 1));
  horizontalScrollBar()->setRange(model_.FixedCols(), maxLeft);
  horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount() - 1));
  const int top = SnapTopRow(topRow_);
  const int left = std::clamp(leftCol_, model_.FixedCols(), maxLeft);
  const bool moved = top != topRow_ || left != leftCol_;
  topRow_ = top;
  leftCol_ = left;
  verticalScrollBar()->setValue(topRow_);
  horizontalScrollBar()->setValue(leftCol_);
  settingScroll_ = false;
  if (moved) {
    SelectionChanged(false);
    emit TopLeftChanged();
  }
}

void TKVGrid::Invalidate() {
  UpdateScrollBars();
  viewport()->update();
}

void TKVGrid::SetTopRow(int row) {
  row = SnapTopRow(row);
  if (row == topRow_) return;
  topRow_ = row;
  TopLeftMoved(verticalScrollBar(), row);
}

void TKVGrid::SetLeftCol(int col) {
  col = std::clamp(col, model_.FixedCols(), std::max(model_.FixedCols(), MaxLeftCol()));
  if (col == leftCol_) return;
  leftCol_ = col;
  TopLeftMoved(horizontalScrollBar(), col);
}

void TKVGrid::TopLeftMoved(QScrollBar* bar, int value) {
  settingScroll_ = true;
  bar->setValue(value);
  settingScroll_ = false;
  viewport()->update();
  SelectionChanged(false);
  emit TopLeftChanged();
}

void TKVGrid::scrollContentsBy(int /*dx*/, int /*dy*/) {
  if (settingScroll_) return;
  if (editor_) HideEditor(true);
  const int v = verticalScrollBar()->value();
  if (v != topRow_) {
    // A hidden row is skipped in the direction the scroll bar moved.
    int row = v;
    if (!model_.RowShown(row)) {
      const int next = model_.NextShownRow(row, v > topRow_);
      row = next >= 0 ? next : topRow_;
    }
    SetTopRow(row);
    if (verticalScrollBar()->value() != topRow_) {
      settingScroll_ = true;
      verticalScrollBar()->setValue(topRow_);
      settingScroll_ = false;
    }
  }
  SetLeftCol(horizontalScrollBar()->value());
}

void TKVGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

namespace detail {
namespace {

// The cells (rows or columns) on screen and where each starts: the fixed ones, then from
// `first` until `room` pixels are filled; hidden cells take no room.
void CellsOnScreen(const std::vector<int>& sizes, int fixed, int first, int room, std::vector<int>& cells,
                   std::vector<int>& starts) {
  cells.clear();
  starts.clear();
  int pos = 0;
  const auto take = [&](int i) {
    const int size = sizes[static_cast<std::size_t>(i)];
    if (size <= 0) return;
    cells.push_back(i);
    starts.push_back(pos);
    pos += size + 1;
  };
  const int count = static_cast<int>(sizes.size());
  for (int i = 0; i < fixed && i < count; ++i) take(i);
  for (int i = first; i < count && pos < room; ++i) take(i);
}

}  // namespace
}  // namespace detail

void TKVGrid::VisibleRows(std::vector<int>& rows, std::vector<int>& ys) const {
  detail::CellsOnScreen(model_.RowHeights, model_.FixedRows(), topRow_, viewport()->height(), rows, ys);
}

void TKVGrid::VisibleCols(std::vector<int>& cols, std::vector<int>& xs) const {
  detail::CellsOnScreen(model_.ColWidths, model_.FixedCols(), leftCol_, viewport()->width(), cols, xs);
}

int TKVGrid::VisibleRowCount() const {
  const TCellSpan span = model_.RowsInView(topRow_, viewport()->height());
  int n = 0;
  for (int r = span.First; r <= span.Last; ++r)
    if (model_.RowShown(r)) ++n;
  return n;
}

int TKVGrid::VisibleColCount() const {
  const TCellSpan span = model_.ColsInView(leftCol_, viewport()->width());
  int n = 0;
  for (int c = span.First; c <= span.Last; ++c)
    if (model_.ColWidths[static_cast<std::size_t>(c)] > 0) ++n;
  return n;
}

bool TKVGrid::CellRect(int col, int row, TRect& rect) const {
  if (col < 0 || row < 0 || col >= model_.GetColumns() || row >= model_.GetRows()) return false;
  const int w = model_.ColWidths[static_cast<std::size_t>(col)];
  const int h = model_.RowHeights[static_cast<std::size_t>(row)];
  if (w <= 0 || h <= 0) return false;
  const auto place = [](const std::vector<int>& sizes, int fixed, int first, int index, int room, int& pos) {
    pos = 0;
    if (index < fixed) {
      for (int i = 0; i < index; ++i)
        if (sizes[static_cast<std::size_t>(i)] > 0) pos += sizes[static_cast<std::size_t>(i)] + 1;
      return true;
    }
    if (index < first) return false;
    for (int i = 0; i < fixed; ++i)
      if (sizes[static_cast<std::size_t>(i)] > 0) pos += sizes[static_cast<std::size_t>(i)] + 1;
    for (int i = first; i < index && pos < room; ++i)
      if (sizes[static_cast<std::size_t>(i)] > 0) pos += sizes[static_cast<std::size_t>(i)] + 1;
    return pos < room;
  };
  int x = 0;
  int y = 0;
  if (!place(model_.ColWidths, model_.FixedCols(), leftCol_, col, viewport()->width(), x)) return false;
  if (!place(model_.RowHeights, model_.FixedRows(), topRow_, row, viewport()->height(), y)) return false;
  rect = {x, y, x + w, y + h};
  return true;
}

bool TKVGrid::MouseToCell(QPoint pos, int& col, int& row) const {
  std::vector<int> cols, xs, rows, ys;
  VisibleCols(cols, xs);
  VisibleRows(rows, ys);
  col = row = -1;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const int w = model_.ColWidths[static_cast<std::size_t>(cols[i])];
    if (pos.x() >= xs[i] && pos.x() <= xs[i] + w) col = cols[i];
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int h = model_.RowHeights[static_cast<std::size_t>(rows[i])];
    if (pos.y() >= ys[i] && pos.y() <= ys[i] + h) row = rows[i];
  }
  return col >= 0 && row >= 0;
}

void TKVGrid::ScrollIntoView(int col, int row) {
  if (row >= model_.FixedRows() && row < model_.GetRows() && model_.RowShown(row)) {
    if (row < topRow_) SetTopRow(row);
    else SetTopRow(std::max(topRow_, detail::StartShowing(model_.RowHeights, model_.FixedRows(), row,
                                                          viewport()->height() - FixedHeight())));
  }
  if (col >= model_.FixedCols() && col < model_.GetColumns() && model_.ColWidths[static_cast<std::size_t>(col)] > 0) {
    if (col < leftCol_) SetLeftCol(col);
    else SetLeftCol(std::max(leftCol_, detail::StartShowing(model_.ColWidths, model_.FixedCols(), col,
                                                            viewport()->width() - FixedWidth())));
  }
}

// The viewport area of a block of cells (shown rows), clipped to what is on screen, with a
// margin for the lines a cell draws on its neighbours' edges.
QRect TKVGrid::ViewRect(const TGridRect& cells) const {
  std::vector<int> cols, xs, rows, ys;
  VisibleCols(cols, xs);
  VisibleRows(rows, ys);
  QRect area;
  int x1 = -1, x2 = -1, y1 = -1, y2 = -1;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (cols[i] < cells.Left || cols[i] > cells.Right) continue;
    if (x1 < 0) x1 = xs[i];
    x2 = xs[i] + model_.ColWidths[static_cast<std::size_t>(cols[i])];
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] < cells.Top || rows[i] > cells.Bottom) continue;
    if (y1 < 0) y1 = ys[i];
    y2 = ys[i] + model_.RowHeights[static_cast<std::size_t>(rows[i])];
  }
  if (x1 < 0 || y1 < 0) return area;
  return QRect(QPoint(x1 - 2, y1 - 2), QPoint(x2 + 2, y2 + 2));
}

void TKVGrid::UpdateCells(const TGridRect& cells) {
  const QRect r = ViewRect(cells);
  if (!r.isEmpty()) viewport()->update(r);
}

// ---- Painting on demand ---------------------------------------------------------------------------

void TKVGrid::RedrawCell(int col, int row) {
  TRect r;
  if (!CellRect(col, row, r)) return;  // not on screen
  viewport()->update(QRect(QPoint(r.Left - 2, r.Top - 2), QPoint(r.Right + 2, r.Bottom + 2)));
}

void TKVGrid::RedrawRow(int row) {
  if (row < 0 || row >= model_.GetRows()) return;
  UpdateCells({0, row, model_.GetColumns() - 1, row});
}

void TKVGrid::RedrawCutCopyRange() { UpdateCells(model_.CutCopyRange); }

void TKVGrid::ClearCutCopyRange(bool redraw) {
  const TGridRect former = model_.CutCopyRange;
  model_.CutCopyRange = {0, 0, 0, 0};
  if (redraw) UpdateCells(former);
}

// ---- Selection --------------------------------------------------------------------------------------

bool TKVGrid::InSelection(int col, int row) const { return detail::Inside(model_.Selection, col, row); }

void TKVGrid::SelectionRepaint() {
  const TGridRect now = model_.Selection;
  const TGridRect focusNow{model_.Col, model_.Row, model_.Col, model_.Row};
  if (paintedSelection_.Left >= 0) UpdateCells(paintedSelection_);
  UpdateCells(now);
  UpdateCells(focusNow);
  paintedSelection_ = now;
}

void TKVGrid::SetSelection(const TGridRect& sel) {
  if (paintedSelection_.Left >= 0 && !(paintedSelection_ == model_.Selection)) UpdateCells(paintedSelection_);
  model_.Selection = sel;
  SelectionRepaint();
}

void TKVGrid::MoveCurrent(int col, int row, bool extend) {
  const int oldCol = model_.Col;
  const int oldRow = model_.Row;
  if (!extend) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  model_.Col = col;
  model_.Row = row;
  TGridRect sel = detail::Normalized(anchorCol_, anchorRow_, col, row);
  if (Options & goRowSelect) {
    sel.Left = model_.FixedCols();
    sel.Right = model_.GetColumns() - 1;
  }
  UpdateCells({oldCol, oldRow, oldCol, oldRow});
  SetSelection(sel);
  ScrollIntoView(col, row);
}

void TKVGrid::CurrentCellChangedByModel() {
  anchorCol_ = model_.Col;
  anchorRow_ = model_.Row;
  if (Options & goRowSelect) {
    model_.Selection.Left = model_.FixedCols();
    model_.Selection.Right = model_.GetColumns() - 1;
  }
  ScrollIntoView(model_.Col, model_.Row);
  SelectionRepaint();
  SelectionChanged(false);
}

void TKVGrid::SelectRange(int top, int bottom, int left, int right) {
  model_.Col = left;
  model_.Row = top;
  anchorCol_ = right;
  anchorRow_ = bottom;
  SetSelection(detail::Normalized(left, top, right, bottom));
}

void TKVGrid::SetSelectionKeepFocus(int top, int bottom, int left, int right) {
  SetSelection(detail::Normalized(left, top, right, bottom));
}

void TKVGrid::SelectionChanged(bool expand) {
  try {
    const int rows = model_.GetRows();
    const int colsCount = model_.GetColumns();
    if (model_.Row < 0 || model_.Row >= rows || model_.Col < 0 || model_.Col >= colsCount) return;
    if (expand && !(Options & goRowSelect)) {
      const int stored = model_.GetDataRow(model_.Row);
      if (model_.CellFlags(model_.Col, stored) & (cfMerged | cfMergeEnd)) {
        const TMergedRun run = model_.GetMergedRun(model_.Col, stored, colsCount - 1);
        // The walk to the run's start does not look at column 0.
        const int start = run.Start == 0 && model_.Col > 0 ? 1 : run.Start;
        const TGridRect sel = model_.Selection;
        SetSelectionKeepFocus(sel.Top, sel.Bottom, std::min(sel.Left, start), std::max(sel.Right, run.End));
      }
    }
    const TGridRect sel = model_.Selection;
    const TGridRect last = lastSelection_;
    const bool unset = last.Left < 0;
    std::vector<int> cols, xs, shownRows, ys;
    VisibleCols(cols, xs);
    VisibleRows(shownRows, ys);
    // Header cells light up with the selection: repaint those whose state changed.
    if (model_.FixedRows() > 0) {
      for (const int c : cols) {
        const bool in = c >= sel.Left && c <= sel.Right;
        const bool was = c >= last.Left && c <= last.Right;
        if (unset || in != was) UpdateCells({c, 0, c, model_.FixedRows() - 1});
      }
    }
    if (model_.FixedCols() > 0 || model_.MarkRows) {
      for (const int r : shownRows) {
        if (r < model_.FixedRows()) continue;
        const bool in = r >= sel.Top && r <= sel.Bottom;
        const bool was = r >= last.Top && r <= last.Bottom;
        if (!unset && in == was) continue;
        if (model_.MarkRows) UpdateCells({0, r, colsCount - 1, r});
        else UpdateCells({0, r, model_.FixedCols() - 1, r});
      }
    }
    lastSelection_ = sel;
  } catch (const std::exception&) {
    // A selection outside the arrays (a window set it by hand) has no headers to light up.
  }
}

// ---- Mouse ----------------------------------------------------------------------------------------

void TKVGrid::mousePressEvent(QMouseEvent* event) {
  if (editor_) HideEditor(true);
  setFocus(Qt::MouseFocusReason);
  int col = -1, row = -1;
  const bool onCell = MouseToCell(event->position().toPoint(), col, row);
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const int fixedRows = model_.FixedRows();
  const int fixedCols = model_.FixedCols();
  bool nearEdge = false;
  int edgeCol = -1;
  if (onCell && row < fixedRows && (Options & goColSizing)) {
    TRect r;
    CellRect(col, row, r);
    const int x = event->position().toPoint().x();
    if (x >= r.Right - detail::kSizingMargin) {
      nearEdge = true;
      edgeCol = col;
    } else if (x <= r.Left + detail::kSizingMargin) {
      nearEdge = true;
      for (int c = col - 1; c >= 0; --c)
        if (model_.ColWidths[static_cast<std::size_t>(c)] > 0) {
          edgeCol = c;
          break;
        }
    }
  }

  // The toolkit's part: sizing a column, or moving the current cell and starting a selection.
  if (event->button() == Qt::LeftButton && onCell) {
    if (nearEdge && edgeCol >= 0 && (col != model_.SelectedColumn() || shift)) {
      sizingCol_ = edgeCol;
      sizingStartX_ = event->position().toPoint().x();
      sizingStartWidth_ = model_.ColWidths[static_cast<std::size_t>(edgeCol)];
    } else if (col >= fixedCols && row >= fixedRows) {
      MoveCurrent(col, row, shift && (Options & goRangeSelect));
      selecting_ = Options & goRangeSelect;
    }
  }

  model_.CancelMarkDrag();
  headerClicked_ = false;
  if (event->button() == Qt::LeftButton) {
    if (onCell) {
      if (ctrl && OnExportNumber && col != model_.SelectedColumn() && row >= fixedRows) ExportNumber(col, row);
      if (col < fixedCols && row >= fixedRows) {
        // A click left of a row takes the whole row.
        if (Options & goRangeSelect) {
          model_.Row = row;
          if (model_.Col < fixedCols) model_.Col = std::min(fixedCols, model_.GetColumns() - 1);
          anchorCol_ = model_.GetColumns() - 1;
          anchorRow_ = row;
          SetSelection({fixedCols, row, model_.GetColumns() - 1, row});
        } else {
          MoveCurrent(model_.Col, row, false);
        }
      }
      if (!model_.SortingAllowed && !(Options & goRowSelect) && row < fixedRows && col >= fixedCols &&
          (Options & goRangeSelect)) {
        // A click above a column takes the whole column.
        model_.Col = col;
        if (model_.Row < fixedRows) model_.Row = std::min(fixedRows, model_.GetRows() - 1);
        anchorCol_ = col;
        anchorRow_ = model_.GetRows() - 1;
        SetSelection({col, fixedRows, col, model_.GetRows() - 1});
      }
      if (row == 0) {
        headerClicked_ = true;
        if (sizingCol_ >= 0) return;  // the column is being sized
        model_.HeaderClick(col, shift);
      }
    }
    model_.MarkClick(col, row, shift, ctrl);
    SelectionChanged(true);
    if (onCell) emit CellClicked(col, row);
  } else if (event->button() == Qt::RightButton && model_.FiltersAllowed && onCell && row == 0) {
    headerClicked_ = true;
    OpenFilterDialog(col);
  }
}

void TKVGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selecting_ = false;
    sizingCol_ = -1;
    if (model_.MarkDragStartRow != -1) {
      int col = -1, row = -1;
      MouseToCell(event->position().toPoint(), col, row);
      model_.MarkDragEnd(row);
    }
  } else if (event->button() == Qt::RightButton && model_.RightMouseOptions &&
             !(model_.FiltersAllowed && headerClicked_)) {
    // A right click on a header of a grid with filters opened the filter dialog instead.
    ShowOptionsDialog(false);
  }
}

void TKVGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (sizingCol_ >= 0) {
    model_.ColWidths[static_cast<std::size_t>(sizingCol_)] = std::max(0, sizingStartWidth_ + pos.x() - sizingStartX_);
    Invalidate();
    return;
  }
  int col = -1, row = -1;
  const bool onCell = MouseToCell(pos, col, row);
  if (!(event->buttons() & Qt::LeftButton)) {
    // The sizing cursor over a header cell's edge.
    bool edge = false;
    if (onCell && row < model_.FixedRows() && (Options & goColSizing)) {
      TRect r;
      CellRect(col, row, r);
      edge = pos.x() >= r.Right - detail::kSizingMargin || (pos.x() <= r.Left + detail::kSizingMargin && r.Left > 0);
    }
    viewport()->setCursor(edge ? Qt::SplitHCursor : Qt::ArrowCursor);
    return;
  }
  if (selecting_ && onCell && col >= model_.FixedCols() && row >= model_.FixedRows()) {
    // The selection runs from the cell pressed to the cell under the mouse.
    TGridRect sel = detail::Normalized(anchorCol_, anchorRow_, col, row);
    if (Options & goRowSelect) {
      sel.Left = model_.FixedCols();
      sel.Right = model_.GetColumns() - 1;
    }
    UpdateCells({model_.Col, model_.Row, model_.Col, model_.Row});
    model_.Col = col;
    model_.Row = row;
    SetSelection(sel);
    ScrollIntoView(col, row);
  }
  SelectionChanged(false);
}

void TKVGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  emit DoubleClicked();
  model_.CancelMarkDrag();  // a double click does not drag marks
  if (Options & goEditing) ShowEditor();
}

void TKVGrid::ExportNumber(int col, int row) {
  const int stored = model_.GetDataRow(row);
  const uint32_t f = model_.CellFlags(col, stored);
  const TCellValue& v = model_.CellData(col, stored);
  double d = 0;
  if (f & cfText) {
    std::string text = VarToStr(v, model_.FormatSettings);
    RemoveChar(text, model_.FormatSettings.ThousandSeparator);
    if (!TryStrToFloat(text, model_.FormatSettings, d)) {
      QApplication::beep();
      return;
    }
    OnExportNumber(d);
  } else if (f & (cfDate | cfCurrency | cfInteger | cfFloat)) {
    if (VarToNumber(v, model_.FormatSettings, d)) OnExportNumber(d);
  }
}

// ---- Wheel --------------------------------------------------------------------------------------

void TKVGrid::wheelEvent(QWheelEvent* event) {
  if (editor_) HideEditor(true);
  // Touchpads turn the wheel in small parts: they add up to whole steps. A turn the other way
  // starts afresh.
  const int delta = event->angleDelta().y();
  if ((delta < 0 && wheelRemainder_ > 0) || (delta > 0 && wheelRemainder_ < 0)) wheelRemainder_ = 0;
  wheelRemainder_ += delta;
  const int steps = wheelRemainder_ / detail::kWheelStep;
  wheelRemainder_ -= steps * detail::kWheelStep;
  if (steps != 0) WheelSteps(steps);
  event->accept();
}

void TKVGrid::WheelSteps(int steps) {
  // A turn towards the user (a negative angle) moves down.
  const bool down = steps < 0;
  for (int i = 0; i < std::abs(steps); ++i) {
    int next = model_.NextShownRow(model_.Row, down);
    // A current row the filters hid moves to a shown one, the other way when none lies ahead.
    if (next < model_.FixedRows() && model_.ActiveFilterCount > 0 && !model_.RowShown(model_.Row))
      next = model_.NextShownRow(model_.Row, !down);
    if (next >= model_.FixedRows()) MoveCurrent(model_.Col, next, false);
  }
  SelectionChanged(true);
}

// ---- Keys -----------------------------------------------------------------------------------------

void TKVGrid::keyPressEvent(QKeyEvent* event) {
  if (EditorKey(event)) {
    event->accept();
    return;
  }
  KeyDown(event->key(), event->modifiers());
  event->accept();
}

void TKVGrid::keyReleaseEvent(QKeyEvent* event) {
  if (!event->isAutoRepeat()) KeyUp(event->key(), event->modifiers());
  event->accept();
}

void TKVGrid::PassKeyDown(int key, Qt::KeyboardModifiers modifiers) { KeyDown(key, modifiers); }

void TKVGrid::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_F8) ShowOptionsDialog(false);
  if (model_.ActiveFilterCount > 0 && !model_.RowShown(model_.Row)) {
    const auto move = [this](bool down, bool orBack) {
      const int before = model_.Row;
      model_.MoveToVisibleRow(down);
      if (orBack && model_.Row == before) model_.MoveToVisibleRow(!down);
    };
    switch (key) {
      case Qt::Key_PageUp:
      case Qt::Key_Home: move(true, false); break;
      case Qt::Key_PageDown:
      case Qt::Key_End: move(false, false); break;
      case Qt::Key_Up: move(false, true); break;
      case Qt::Key_Down: move(true, true); break;
      default: break;
    }
  }
  NavigateKey(key, modifiers);
  SelectionChanged(true);
}

void TKVGrid::NavigateKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool extend = (modifiers & Qt::ShiftModifier) && (Options & goRangeSelect);
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool rowSelect = Options & goRowSelect;
  int col = model_.Col;
  int row = model_.Row;
  const int firstCol = model_.FixedCols();
  const int lastCol = model_.GetColumns() - 1;
  const auto firstShown = [this] { return model_.NextShownRow(model_.FixedRows() - 1, true); };
  const auto lastShown = [this] { return model_.NextShownRow(model_.GetRows(), false); };
  const auto stepRows = [this](int from, int count, bool down) {
    int r = from;
    for (int i = 0; i < count; ++i) {
      const int next = model_.NextShownRow(r, down);
      if (next < model_.FixedRows()) break;
      r = next;
    }
    return r;
  };
  const int page = std::max(1, VisibleRowCount() - 1);
  switch (key) {
    case Qt::Key_Up: row = stepRows(row, 1, false); break;
    case Qt::Key_Down: row = stepRows(row, 1, true); break;
    case Qt::Key_PageUp: row = stepRows(row, page, false); break;
    case Qt::Key_PageDown: row = stepRows(row, page, true); break;
    case Qt::Key_Left:
      for (int c = col - 1; c >= firstCol; --c)
        if (model_.ColWidths[static_cast<std::size_t>(c)] > 0) {
          col = c;
          break;
        }
      break;
    case Qt::Key_Right:
      for (int c = col + 1; c <= lastCol; ++c)
        if (model_.ColWidths[static_cast<std::size_t>(c)] > 0) {
          col = c;
          break;
        }
      break;
    case Qt::Key_Home:
      if (ctrl || rowSelect) row = firstShown() >= 0 ? firstShown() : row;
      if (!rowSelect) col = firstCol;
      break;
    case Qt::Key_End:
      if (ctrl || rowSelect) row = lastShown() >= model_.FixedRows() ? lastShown() : row;
      if (!rowSelect) col = lastCol;
      break;
    default: return;
  }
  if (col != model_.Col || row != model_.Row || !extend) MoveCurrent(col, row, extend);
}

void TKVGrid::KeyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers == Qt::ControlModifier) {
    if (key == Qt::Key_C || key == Qt::Key_Insert) CopyToClipboard(true, false, "");
    else if (key == Qt::Key_A) model_.MarkAllKey();
    else if (key == Qt::Key_I) model_.InvertMarks();
    else if (key == Qt::Key_F) ShowOptionsDialog(true);
  }
  if (key == Qt::Key_Space) model_.MarkSelectionKey();
  else if (key == Qt::Key_Backspace) model_.ClearMarksKey();
}

void TKVGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RedrawCell(model_.Col, model_.Row);
}

void TKVGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  RedrawCell(model_.Col, model_.Row);
}

// ---- Sizes from the texts -----------------------------------------------------------------------

namespace {

// A text's width as the toolkit shapes it, from the font's metrics once per character and once
// per pair of neighbours instead of shaping the whole text: the toolkit's width of a text of the
// characters below (Latin, its punctuation, the euro sign) is the sum of its characters'
// advances and of the kerning of each pair of neighbours, in 1/64 pixel, rounded as the
// toolkit rounds it. A pair's kerning is what shaping the pair gives beyond the two advances.
// A text with a character outside the set is not measured here (shaped as before); so are
// texts in a font for which the sum turns out not to hold (AutoSizeColumnsRange compares).
class TPairWidths {
public:
  explicit TPairWidths(const QFont& font) : metrics_(font) {}

  // The width in whole pixels as QFontMetrics::horizontalAdvance gives it, or -1.
  int Width(std::string_view text) {
    int64_t sum = 0;
    int prev = -1;
    for (std::size_t i = 0; i < text.size();) {
      const int slot = NextSlot(text, i);
      if (slot < 0) return -1;
      sum += Advance(slot);
      if (prev >= 0) sum += Kerning(prev, slot);
      prev = slot;
    }
    // QFixed's rounding: (v + 32) & -64, in whole pixels.
    return static_cast<int>((sum + 32) >> 6);
  }

private:
  // Slots: ' '..'~', U+00A1..U+017F but the soft hyphen, then a few of General Punctuation and
  // the euro sign.
  static constexpr std::array<char16_t, 10> kExtra = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A,
                                                      0x201C, 0x201D, 0x201E, 0x2026, 0x20AC};
  static constexpr int kLatin = 0x7F - 0x20;
  static constexpr int kExtraFirst = kLatin + (0x180 - 0xA1);
  static constexpr int kSlots = kExtraFirst + static_cast<int>(kExtra.size());
  static constexpr int16_t kUnknown = INT16_MIN;

  static int SlotOf(uint32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp - 0x20);
    if (cp >= 0xA1 && cp < 0x180 && cp != 0xAD) return kLatin + static_cast<int>(cp - 0xA1);
    for (std::size_t k = 0; k < kExtra.size(); ++k)
      if (cp == kExtra[k]) return kExtraFirst + static_cast<int>(k);
    return -1;
  }
  static char16_t CharOf(int slot) {
    if (slot < kLatin) return static_cast<char16_t>(0x20 + slot);
    if (slot < kExtraFirst) return static_cast<char16_t>(0xA1 + slot - kLatin);
    return kExtra[static_cast<std::size_t>(slot - kExtraFirst)];
  }
  // The slot of the UTF-8 character at i (i moves past it), -1 for one outside the set or one
  // that is no character.
  static int NextSlot(std::string_view s, std::size_t& i) { return SlotOf(NextCodePoint(s, i)); }
  int64_t Shaped(const QString& text) const { return std::llround(metrics_.horizontalAdvance(text) * 64); }
  int32_t Advance(int slot) {
    if (advances_.empty()) advances_.assign(kSlots, INT32_MIN);
    int32_t& a = advances_[static_cast<std::size_t>(slot)];
    if (a == INT32_MIN) a = static_cast<int32_t>(Shaped(QString(QChar(CharOf(slot)))));
    return a;
  }
  int32_t Kerning(int first, int second) {
    if (kerning_.empty()) kerning_.resize(kSlots);
    std::vector<int16_t>& row = kerning_[static_cast<std::size_t>(first)];
    if (row.empty()) row.assign(kSlots, kUnknown);
    int16_t& k = row[static_cast<std::size_t>(second)];
    if (k == kUnknown) {
      const QChar pair[2] = {QChar(CharOf(first)), QChar(CharOf(second))};
      const int64_t v = Shaped(QString(pair, 2)) - Advance(first) - Advance(second);
      k = static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN + 1, INT16_MAX));
    }
    return k;
  }

  QFontMetricsF metrics_;
  std::vector<int32_t> advances_;
  // The kerning of each pair by its first character, a row made when a pair starting with that
  // character is first measured: a grid's texts use a few dozen characters, and the table of
  // every pair (210 KB, fresh memory at each sizing of each font) cost more than the pairs.
  std::vector<std::vector<int16_t>> kerning_;
};

}  // namespace

// The font a cell is measured in: that of painting, but only bold of the style bits.
QFont TKVGrid::MeasureFont(int col, int row, uint32_t flags) const {
  TGridFont font;
  if (row < model_.FixedRows() || col < model_.FixedCols()) font = model_.FixedFont();
  else if (flags & cfAltFont1) font = model_.AltFont1;
  else if (flags & cfAltFont2) font = model_.AltFont2;
  else font = model_.Font;
  if (flags & cfBold) font.Style |= fsBold;
  return ToQFont(font);
}

int TKVGrid::MeasureCellWidth(int col, int row) const {
  const uint32_t f = model_.CellFlags(col, row);
  std::string text = model_.GetCellText(ctmScreen, row, col);
  if (f & cfCurrency) text = CurrencySymbol() + "_" + text;
  return QFontMetrics(MeasureFont(col, row, f)).horizontalAdvance(QStr(text));
}

void TKVGrid::AutoSizeColumns(int colFrom, int colTo, int rowFrom) {
  AutoSizeColumnsRange(colFrom, colTo, rowFrom, model_.GetRows() - 1);
}

void TKVGrid::AutoSizeColumnsRange(int colFrom, int colTo, int rowFrom, int rowTo) {
  const int rowCount = model_.GetRows();
  if (rowTo > rowCount - 1) rowTo = rowCount - 1;
  // The first and the last rows; together every row when the range runs to the end.
  const int n = rowTo > 1 ? rowTo / 2 + 1 : rowTo;
  const int widest = viewport()->width() - 10;
  // As MeasureCellWidth, for many rows: a cell's font is one of eight (fixed, either alternative
  // or the grid's own, each bold or not), made once, and a text is measured once per font; a
  // column of thousands of rows repeats its dates, names and amounts. The text of a cell is
  // looked up without being made where it is the cell's own string (a text or a date held as
  // text), and an amount, a date held as a number and an empty cell are known by their value,
  // which gives the same text again: only a value not seen before is turned into its text.
  // A text new to its font is measured from the font's advances and pair kerning (TPairWidths)
  // instead of being shaped: the same width, as the first texts of each font and the widest of
  // each column show, shaped as well; should they differ, every text is shaped instead.
  struct TStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  struct TValueKey {
    uint64_t bits = 0;
    uint32_t kind = 0;
    bool operator==(const TValueKey&) const = default;
  };
  struct TValueHash {
    std::size_t operator()(const TValueKey& k) const noexcept {
      return std::hash<uint64_t>{}(k.bits ^ (static_cast<uint64_t>(k.kind) * 0x9E3779B97F4A7C15ull));
    }
  };
  struct TWidth {
    int width = 0;
    bool summed = false;  // from TPairWidths, not shaped
  };
  struct TFontWidths {
    std::optional<QFontMetrics> metrics;
    std::optional<TPairWidths> pairs;
    int compared = 0;  // texts both summed and shaped
    // The shaped texts; a summed text is summed again where it comes again, no dearer than
    // looking it up.
    std::unordered_map<std::string, int, TStringHash, std::equal_to<>> shaped;
    std::unordered_map<TValueKey, TWidth, TValueHash> values;
  };
  // Texts summed and shaped as well, per font, before the sums are trusted on their own.
  constexpr int kCompared = 16;
  const std::string currencyPrefix = CurrencySymbol() + "_";
  const int colFirst = std::max(colFrom, 0);
  const int colEnd = std::min(colTo + 1, model_.GetColumns());
  std::vector<int> widths(static_cast<std::size_t>(std::max(colEnd - colFirst, 0)), 10);
  // A second pass shapes every text, when a sum was found to differ from the shaped width.
  for (bool shapeAll : {false, true}) {
    bool differs = false;
    std::array<TFontWidths, 8> fonts;
    const auto widthOf = [&](TFontWidths& font, std::string_view text, int col, int row, uint32_t f) -> TWidth {
      if (!shapeAll) {
        if (!font.pairs) font.pairs.emplace(MeasureFont(col, row, f));
        const int sum = font.pairs->Width(text);
        if (sum >= 0 && font.compared >= kCompared) return {sum, true};
        if (sum >= 0) {
          ++font.compared;
          if (MeasureCellWidth(col, row) != sum) differs = true;
          return {sum, false};
        }
      }
      const auto known = font.shaped.find(text);
      if (known != font.shaped.end()) return {known->second, false};
      if (!font.metrics) font.metrics.emplace(MeasureFont(col, row, f));
      std::string key(text);
      const int w = font.metrics->horizontalAdvance(QStr(key));
      font.shaped.emplace(std::move(key), w);
      return {w, false};
    };
    const auto measure = [&](int col, int row) -> TWidth {
      const uint32_t f = model_.CellFlags(col, row);
      const bool fixed = row < model_.FixedRows() || col < model_.FixedCols();
      const int kind = fixed ? 0 : (f & cfAltFont1) ? 1 : (f & cfAltFont2) ? 2 : 3;
      TFontWidths& font = fonts[static_cast<std::size_t>(kind * 2 + ((f & cfBold) ? 1 : 0))];
      const TCellValue& v = model_.CellData(col, row);
      const bool currency = (f & cfCurrency) != 0;
      const bool blank = v.IsUnassigned() || v.IsNull() || (f & cfEmpty);
      // GetCellText gives a text cell's or a date cell's own string.
      if (!blank && !currency && v.IsString() && (f & (cfDate | cfText))) return widthOf(font, v.AsString(), col, row, f);
      // The value that alone decides the text: an empty cell, a date held as a number, an amount
      // (with its decimals); anything else is made into its text.
      TValueKey key;
      const uint32_t held = v.IsFloat() ? 1u : v.IsInteger() ? 2u : 0u;
      if (blank) {
        key.kind = 1;
      } else if ((f & cfDate) && held) {
        key.kind = 2;
      } else if (currency && !(f & (cfText | cfYesNo | cfBoolean)) && held && !model_.DecimalsPerCell &&
                 static_cast<std::size_t>(col) < model_.CurDecimals.size()) {
        key.kind = 3 | (static_cast<uint32_t>(model_.CurDecimals[static_cast<std::size_t>(col)]) << 8);
      }
      if (key.kind != 1 && key.kind != 0) {
        key.kind |= held << 4;
        key.bits = held == 1 ? std::bit_cast<uint64_t>(v.AsFloat()) : static_cast<uint64_t>(v.AsInteger());
      }
      if (key.kind != 0) {
        key.kind |= currency ? 1u << 20 : 0u;
        const auto known = font.values.find(key);
        if (known != font.values.end()) return known->second;
      }
      std::string text = model_.GetCellText(ctmScreen, row, col);
      if (currency) text = currencyPrefix + text;
      const TWidth w = widthOf(font, text, col, row, f);
      if (key.kind != 0) font.values.emplace(key, w);
      return w;
    };
    for (int c = colFirst; c < colEnd && !differs; ++c) {
      // A few cells of the column's widest summed texts, shaped below.
      std::array<int, 4> top{};
      std::size_t tops = 0;
      int w = 10;
      const auto take = [&](int row) {
        const TWidth m = measure(c, row);
        if (m.width < w) return;
        if (m.width > w) tops = 0;
        w = m.width;
        if (m.summed && tops < top.size()) top[tops++] = row;
      };
      for (int r = std::max(rowFrom, 0); r <= n && r < rowCount; ++r) take(r);
      for (int r = std::max(rowCount - n, 0); r < rowCount; ++r) take(r);
      for (std::size_t k = 0; k < tops; ++k)
        if (MeasureCellWidth(c, top[k]) != w) differs = true;
      widths[static_cast<std::size_t>(c - colFirst)] = w;
    }
    if (!differs) break;
  }
  for (int c = colFirst; c < colEnd; ++c) {
    const int w = widths[static_cast<std::size_t>(c - colFirst)];
    // A grid not laid out yet has no width to keep columns within.
    model_.ColWidths[static_cast<std::size_t>(c)] = ColumnsWithinView && widest > 22 ? std::min(w + 12, widest) : w + 12;
  }
  const int mark = model_.SelectedColumn();
  if (mark >= 0 && mark < model_.GetColumns()) model_.ColWidths[static_cast<std::size_t>(mark)] = 20;
  Invalidate();
}

void TKVGrid::AutoSizeRows(int rowFrom, int rowTo) {
  for (int r = std::max(rowFrom, 0); r <= rowTo && r < model_.GetRows(); ++r) {
    const int stored = model_.GetDataRow(r);
    int h = model_.DefaultRowHeight;
    for (int c = 0; c < model_.GetColumns(); ++c) {
      if (model_.GetCellText(ctmScreen, stored, c).empty()) continue;
      h = std::max(h, QFontMetrics(MeasureFont(c, r, model_.CellFlags(c, stored))).height() + 5);
    }
    // A row a filter hides stays hidden; it comes back at its new height.
    model_.SavedRowHeights[static_cast<std::size_t>(r)] = h;
    if (model_.RowHeights[static_cast<std::size_t>(r)] != -1) model_.RowHeights[static_cast<std::size_t>(r)] = h;
  }
  Invalidate();
}

void TKVGrid::ResetRowHeights() {
  const int hf = QFontMetrics(ToQFont(model_.FixedFont())).height() + 5;
  int h = QFontMetrics(ToQFont(model_.Font)).height() + 5;
  if (model_.FixedCols() > 0) h = std::max(h, hf);
  std::fill(model_.RowHeights.begin(), model_.RowHeights.end(), h);
  std::fill(model_.SavedRowHeights.begin(), model_.SavedRowHeights.end(), h);
  model_.DefaultRowHeight = h;
  if (hf != h)
    for (int r = 0; r < model_.FixedRows() && r < model_.GetRows(); ++r) model_.SetRowHeight(r, hf);
  Invalidate();
}

void TKVGrid::AutoSizeGrid(bool repaint) {
  AutoSizeGridKeeping({});
  if (repaint) viewport()->update();
}

void TKVGrid::AutoSizeGridKeeping(const std::vector<bool>& keep) {
  const int cols = model_.GetColumns();
  const auto kept = [&keep](int c) { return static_cast<std::size_t>(c) < keep.size() && keep[static_cast<std::size_t>(c)]; };
  // A run of measured columns at a time.
  for (int c = 0; c < cols;) {
    if (kept(c)) {
      ++c;
      continue;
    }
    int last = c;
    while (last + 1 < cols && !kept(last + 1)) ++last;
    AutoSizeColumns(c, last, 0);
    c = last + 1;
  }
  // The marking column's width, as the sizing gives it, also when no column was measured.
  const int mark = model_.SelectedColumn();
  if (mark >= 0 && mark < cols) model_.ColWidths[static_cast<std::size_t>(mark)] = 20;
  ResetRowHeights();
}

void TKVGrid::ResetCellSizes() {
  std::fill(model_.ColWidths.begin(), model_.ColWidths.end(), model_.DefaultColWidth);
  for (int r = 0; r < model_.GetRows(); ++r) model_.SetRowHeight(r, model_.DefaultRowHeight);
  Invalidate();
}

}  // namespace kv
