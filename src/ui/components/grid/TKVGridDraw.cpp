// Painting of the grid control: the toolkit's own fill and lines under every cell, then the
// cell's background, text (flowing across merged runs), lines from its flag word, mark box,
// focus and header signs. A failure while painting is caught per cell and reported after the
// frame, and the user may switch the grid's own painting off.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "ui/components/grid/TKVGrid.h"
#include "engine/core/KZUtilsDraw.h"
#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "ui/platform/QtCanvas.h"

namespace kv {

namespace detail {
namespace {

// A picture behind fixed cells: light at the top, darker at the bottom.
QImage MakeGradient(QColor top, QColor bottom) {
  QImage img(2040, 40, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    const double t = static_cast<double>(y) / (img.height() - 1);
    const QColor c(static_cast<int>(top.red() + t * (bottom.red() - top.red())),
                   static_cast<int>(top.green() + t * (bottom.green() - top.green())),
                   static_cast<int>(top.blue() + t * (bottom.blue() - top.blue())));
    const QRgb rgb = c.rgb();
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    std::fill(line, line + img.width(), rgb);
  }
  return img;
}

// The two pictures behind fixed cells (the third style's warmer one with `third`): the same for
// every grid, so made once for the program and shared (each is 320 KB written; a window of
// eight grids made sixteen of them).
const QImage& GridGradient(bool third) {
  static const QImage plain = MakeGradient(QColor(250, 250, 250), QColor(200, 206, 214));
  static const QImage warm = MakeGradient(QColor(255, 246, 224), QColor(226, 190, 120));
  return third ? warm : plain;
}

// Pixel lines: x1..x2 (or y1..y2) both included.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
  if (x2 >= x1) p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}
void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
  if (y2 >= y1) p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}
void Pixel(QPainter& p, int x, int y, const QColor& c) { p.fillRect(QRect(x, y, 1, 1), c); }

// Restores the painter however the cell's painting ends.
struct TPainterState {
  explicit TPainterState(QPainter& painter) : p(painter) { p.save(); }
  ~TPainterState() { p.restore(); }
  QPainter& p;
};

constexpr const char* kEuroSymbol = "\xE2\x82\xAC";
constexpr const char* kOldValutaSymbol = "fl";

}  // namespace
}  // namespace detail

QColor TKVGrid::ToQColor(int32_t colour) const { return kv::ToQColor(colour, systemColors_); }

void TKVGrid::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    systemColors_ = SystemColorsFromPalette(palette());
    viewport()->update();
  }
}

QFont TKVGrid::ToQFont(const TGridFont& font) {
  return kv::ToQFont(TFont{font.Name, std::max(1, static_cast<int>(font.Size)), font.Color, font.Style});
}

std::string TKVGrid::CurrencySymbol() const {
  return model_.DisplayCurrency() != 0 ? detail::kEuroSymbol : detail::kOldValutaSymbol;
}

// ---- The frame ---------------------------------------------------------------------------------

void TKVGrid::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  paintedCells_ = 0;
  const QRect dirty = event->rect();
  p.fillRect(dirty, ToQColor(model_.Color));
  std::vector<int> cols, xs, rows, ys;
  VisibleCols(cols, xs);
  VisibleRows(rows, ys);
  DrawGridLines(p, cols, xs, rows, ys);
  const int fixedRows = model_.FixedRows();
  const int fixedCols = model_.FixedCols();
  const bool focused = hasFocus();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = rows[i];
    const int h = model_.RowHeights[static_cast<std::size_t>(row)];
    if (ys[i] > dirty.bottom() + 2 || ys[i] + h < dirty.top() - 2) continue;
    for (std::size_t j = 0; j < cols.size(); ++j) {
      const int col = cols[j];
      const int w = model_.ColWidths[static_cast<std::size_t>(col)];
      if (xs[j] > dirty.right() + 2 || xs[j] + w < dirty.left() - 2) continue;
      TGridDrawState state = 0;
      if (col < fixedCols || row < fixedRows) state |= gdFixed;
      else if (InSelection(col, row)) state |= gdSelected;
      if (focused && col == model_.Col && row == model_.Row && !(state & gdFixed)) state |= gdFocused;
      DrawCell(p, col, row, {xs[j], ys[i], xs[j] + w, ys[i] + h}, state);
      ++paintedCells_;
    }
  }
}

// The toolkit's grid lines: one pixel after every cell, darker around the fixed cells.
void TKVGrid::DrawGridLines(QPainter& p, const std::vector<int>& cols, const std::vector<int>& xs,
                            const std::vector<int>& rows, const std::vector<int>& ys) {
  if (cols.empty() || rows.empty()) return;
  const QColor fixedLine(Qt::black);
  const QColor dataLine = ToQColor(gclSilver);
  const int fixedRows = model_.FixedRows();
  const int fixedCols = model_.FixedCols();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = ys[i] + model_.RowHeights[static_cast<std::size_t>(rows[i])];
    const bool fixedRow = rows[i] < fixedRows;
    // The part over the fixed columns and the part over the data columns.
    for (std::size_t j = 0; j < cols.size(); ++j) {
      const bool fixed = fixedRow || cols[j] < fixedCols;
      if (fixed ? !(Options & goFixedHorzLine) : !(Options & goHorzLine)) continue;
      detail::HLine(p, xs[j], xs[j] + model_.ColWidths[static_cast<std::size_t>(cols[j])], y, fixed ? fixedLine : dataLine);
    }
  }
  for (std::size_t j = 0; j < cols.size(); ++j) {
    const int x = xs[j] + model_.ColWidths[static_cast<std::size_t>(cols[j])];
    const bool fixedCol = cols[j] < fixedCols;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool fixed = fixedCol || rows[i] < fixedRows;
      if (fixed ? !(Options & goFixedVertLine) : !(Options & goVertLine)) continue;
      detail::VLine(p, x, ys[i], ys[i] + model_.RowHeights[static_cast<std::size_t>(rows[i])], fixed ? fixedLine : dataLine);
    }
  }
}

QColor TKVGrid::PlatformCellColor(int /*col*/, int /*row*/, TGridDrawState state) const {
  if (state & gdFixed) return ToQColor(model_.FixedColor);
  const bool focusedPlain = (state & gdFocused) && !(Options & (goDrawFocusSelected | goRowSelect));
  if ((state & gdSelected) && !focusedPlain) return palette().color(QPalette::Active, QPalette::Highlight);
  return ToQColor(model_.Color);
}

void TKVGrid::DrawDefaultCell(QPainter& p, int col, int row, const TRect& rect, TGridDrawState state) {
  if (!model_.DefaultDrawing) return;
  p.fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), PlatformCellColor(col, row, state));
}

// ---- One cell -------------------------------------------------------------------------------------

void TKVGrid::DrawCell(QPainter& p, int col, int row, const TRect& rect, TGridDrawState state) {
  DrawDefaultCell(p, col, row, rect, state);
  if (col >= model_.GetColumns() || row >= model_.GetRows() || model_.DrawingSuspended) return;
  if (model_.RowHeights[static_cast<std::size_t>(row)] == -1) return;
  try {
    detail::TPainterState keep(p);
    DrawCellContent(p, col, row, rect, state);
  } catch (const std::exception& e) {
    PaintingFailed(col, row, e.what());
  }
}

void TKVGrid::DrawCellContent(QPainter& p, int col, int row, const TRect& rect, TGridDrawState state) {
  const bool fixed = state & gdFixed;
  const int stored = model_.GetDataRow(row);
  const uint32_t own = model_.CellFlags(col, stored);
  const bool merged = own & (cfMerged | cfMergeEnd);
  // A run ends at the last column that can be on screen.
  const TMergedRun run = model_.PaintRun(col, row, leftCol_ + VisibleColCount());
  const int s = run.Start;
  const uint32_t f = model_.CellFlags(s, stored);

  // Font.
  const TGridFont gridFont = model_.CellFont(col, row, Options & goRowSelect);
  const QFont font = ToQFont(gridFont);
  QColor fontColour = ToQColor(gridFont.Color);

  // Text of the run's first cell, and where the run begins and ends on screen.
  const std::string text = col == model_.SelectedColumn() ? std::string() : model_.GetCellText(ctmScreen, stored, s);
  int runLeft = rect.Left;
  int runRight = rect.Right;
  if (merged) {
    for (int c = s; c < col; ++c) runLeft -= model_.ColWidths[static_cast<std::size_t>(c)] + 1;
    for (int c = col + 1; c <= run.End; ++c) runRight += model_.ColWidths[static_cast<std::size_t>(c)] + 1;
  }

  // Background.
  QColor background = PlatformCellColor(col, row, state);
  const QRect cellArea(rect.Left, rect.Top, rect.Width(), rect.Height());
  // What the text stands on: the cell's colour, or the darker end of the header's gradient.
  QColor underText = background;
  if (!model_.DefaultDrawing) {
    if (fixed) {
      background = ToQColor(model_.FixedColor);
      underText = !model_.UseFixedCellBitmap() ? background
                  : (own & cfGradient3)        ? QColor(226, 190, 120)
                                               : QColor(200, 206, 214);
      // A merged fixed cell with a text is painted with its run below.
      if (!merged || text.empty()) {
        if (model_.UseFixedCellBitmap()) DrawGradient(p, rect, own & cfGradient3);
        else DrawFixedCellBackground(p, rect, background);
      }
    } else {
      background = ToQColor(model_.DataCellColor(col, row, state & gdSelected));
      underText = background;
      p.fillRect(cellArea, background);
    }
  }

  // Text.
  if (!text.empty()) {
    const QFontMetrics fm(font);
    const QString qtext = QStr(text);
    const int w = fm.horizontalAdvance(qtext);
    p.save();
    if (merged) {
      // The whole run is painted under this cell's slice of it, the line after the cell
      // included, so that one text runs across the cells.
      p.setClipRect(QRect(rect.Left, rect.Top, rect.Width() + 1, rect.Height()));
      const TRect whole{runLeft, rect.Top, runRight, rect.Bottom};
      if (fixed && !model_.DefaultDrawing) {
        if (model_.UseFixedCellBitmap()) {
          DrawGradient(p, {runLeft, rect.Top, runRight + 1, rect.Bottom}, false);
        } else {
          DrawFixedCellBackground(p, whole, background);
          detail::VLine(p, runRight, rect.Top, rect.Bottom - 1, Qt::black);
        }
      } else {
        p.fillRect(QRect(runLeft, rect.Top, runRight - runLeft + 1, rect.Height()), background);
      }
    } else {
      p.setClipRect(cellArea);
      // A colour cell: its value is the background, the text contrasts with it.
      const TCellValue& v = model_.CellData(col, stored);
      double d = 0;
      if (!model_.MarkCells && (own & cfMarked) && v.IsNumeric() && VarToNumber(v, model_.FormatSettings, d))
        fontColour = ToQColor(TKVGridModel::ContrastColor(static_cast<int32_t>(d)));
    }
    p.setFont(font);
    const int baseline = rect.Top + 3 + fm.ascent();
    int x = runLeft + 5;
    // Every text is readable on what it stands on, whatever colours the settings give it.
    const auto readable = [this, &underText](const QColor& c) {
      return ToQColor(ShadeForContrast(FromQColor(c), FromQColor(underText), kGridTextContrast));
    };
    fontColour = readable(fontColour);
    if (f & cfCurrency) {
      p.setPen(fontColour);
      p.drawText(runLeft + 5, baseline, QStr(CurrencySymbol()));
      int32_t signColour = 0;
      if (model_.CurrencyTextColor(s, stored, text, signColour)) fontColour = readable(ToQColor(signColour));
      x = runRight - 5 - w;
    } else if (w > runRight - runLeft - 10) {
      // A text wider than its cell shows its beginning (an account number its bank and first
      // digits), cut at the right, however it is aligned.
    } else if (f & cfRightAlign) {
      x = runRight - 5 - w;
    } else if (f & cfCentre) {
      x = (runLeft + runRight) / 2 - w / 2;
    }
    p.setPen(fontColour);
    p.drawText(x, baseline, qtext);
    p.restore();
  }

  if (!model_.DefaultDrawing && !fixed) DrawCellLines(p, col, row, stored, run, rect);

  // The mark box, also in the header, where it shows what a click gives all rows.
  if (col == model_.SelectedColumn() && (row >= model_.FixedRows() || (row == 0 && model_.FixedRows() > 0)))
    DrawMarkBox(p, stored, rect);

  if (model_.DrawFocusedCell && (state & gdFocused)) {
    const QColor c = ToQColor(model_.GridLinesColor);
    const int l = rect.Left + 1, t = rect.Top + 1, r = rect.Right - 2, b = rect.Bottom - 2;
    for (int x = l; x <= r; x += 2) {
      detail::Pixel(p, x, t, c);
      detail::Pixel(p, x, b, c);
    }
    for (int y = t; y <= b; y += 2) {
      detail::Pixel(p, l, y, c);
      detail::Pixel(p, r, y, c);
    }
  }

  if (row == 0 && model_.FixedRows() > 0) DrawHeaderSigns(p, col, rect);

  if (OnDrawDataCell) OnDrawDataCell(p, col, row, rect, state);
}

void TKVGrid::DrawFixedCellBackground(QPainter& p, const TRect& r, const QColor& brush) {
  if (r.Width() <= 0) return;
  p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), brush);
  if (!model_.FixedCellShadow()) return;
  QColor light(Qt::white);
  QColor dark(0x80, 0x80, 0x80);
  if (model_.UseHighColors) {
    const TColor face = FromQColor(ToQColor(model_.FixedColor));
    light = ToQColor(ShiftBrightness(face, 40));
    dark = ToQColor(ShiftBrightness(face, -70));
  }
  // Raised: light along the left and top, black along the right and bottom, grey inside those.
  detail::VLine(p, r.Left, r.Top, r.Bottom - 1, light);
  detail::HLine(p, r.Left, r.Right - 1, r.Top, light);
  detail::VLine(p, r.Right, r.Top, r.Bottom - 1, Qt::black);
  detail::HLine(p, r.Left + 1, r.Right, r.Bottom, Qt::black);
  detail::HLine(p, r.Left + 1, r.Right - 2, r.Bottom - 1, dark);
  detail::VLine(p, r.Right - 1, r.Top + 1, r.Bottom - 1, dark);
}

void TKVGrid::DrawGradient(QPainter& p, const TRect& r, bool third) {
  const QImage& img = detail::GridGradient(third);
  const int sx = r.Left != 0 ? 1 : 0;
  const int w = r.Width() + (!third && r.Left != 0 ? 1 : 0);
  const int top = third ? r.Top - 1 : r.Top;
  p.drawImage(QRect(r.Left, top, w, r.Height()), img, QRect(sx, 0, w, std::min(r.Height(), img.height())));
}

void TKVGrid::DrawCellLines(QPainter& p, int col, int row, int stored, const TMergedRun& run, const TRect& rect) {
  const uint32_t f = model_.CellFlags(col, stored);
  const bool merged = f & (cfMerged | cfMergeEnd);
  const bool afterFirst = merged && col > run.Start;
  const bool beforeLast = merged && col < run.End;
  const int cols = model_.GetColumns();
  const int rows = model_.GetRows();
  const int fixedCols = model_.FixedCols();
  const int fixedRows = model_.FixedRows();
  const uint32_t leftFlags = col > fixedCols ? model_.CellFlags(col - 1, stored) : 0;
  const uint32_t rightFlags = col < cols - 1 ? model_.CellFlags(col + 1, stored) : 0;
  const uint32_t aboveFlags = row > fixedRows ? model_.CellFlags(col, model_.GetDataRow(row - 1)) : 0;
  const uint32_t belowFlags = row < rows - 1 ? model_.CellFlags(col, model_.GetDataRow(row + 1)) : 0;
  const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;

  if (model_.DrawCellEdge) {
    const QColor edge = ToQColor(model_.GridEdgeColor);
    const int top = row == fixedRows ? t : t - 1;
    if (!afterFirst) {
      // Around the cell, or around the whole run from its first cell.
      int right = r;
      for (int c = col + 1; merged && c <= run.End; ++c) right += model_.ColWidths[static_cast<std::size_t>(c)] + 1;
      const int left = col == fixedCols ? l : l - 1;
      detail::HLine(p, left, right, top, edge);
      detail::HLine(p, left, right, b, edge);
      detail::VLine(p, left, top, b, edge);
      detail::VLine(p, right, top, b, edge);
    } else {
      detail::HLine(p, l - 1, r, top, edge);
      detail::HLine(p, l - 1, r, b, edge);
      if (col == run.End) detail::VLine(p, r, top, b, edge);
    }
  }

  const QColor line = ToQColor(model_.GridLinesColor);
  if (!afterFirst && ((f & cfLineLeft) || (leftFlags & (cfLineRight | cfThickRight))))
    detail::VLine(p, l - 1, t - 1, b, line);
  if (!beforeLast && ((f & cfLineRight) || (rightFlags & (cfLineLeft | cfThickLeft)))) detail::VLine(p, r, t - 1, b, line);
  if (row > fixedRows && ((f & cfLineTop) || (aboveFlags & (cfLineBottom | cfThickBottom))))
    detail::HLine(p, l - 1, r, t - 1, line);
  if ((f & cfLineBottom) || (belowFlags & (cfLineTop | cfThickTop))) detail::HLine(p, l - 1, r, b, line);

  // Thick lines are two pixels: the line pixel and the cell's own edge.
  if (!afterFirst && (f & cfThickLeft)) p.fillRect(QRect(l - 1, t - 1, 2, b - t + 2), line);
  if (!beforeLast && (f & cfThickRight)) p.fillRect(QRect(r - 1, t - 1, 2, b - t + 2), line);
  const auto horizontalStart = [&](uint32_t bit) { return col > fixedCols && (leftFlags & bit) ? l - 2 : l - 1; };
  if ((f & cfThickTop) && stored > fixedRows) {
    const int x1 = horizontalStart(cfThickTop);
    p.fillRect(QRect(x1, t - 1, r - x1 + 1, 2), line);
  }
  if (f & cfThickBottom) {
    const int x1 = horizontalStart(cfThickBottom);
    p.fillRect(QRect(x1, b - 1, r - x1 + 1, 2), line);
  }
}

void TKVGrid::DrawMarkBox(QPainter& p, int stored, const TRect& rect) {
  const int l = rect.Left;
  const int y0 = rect.Top + (rect.Height() - 10) / 2;
  const QColor pen = ToQColor(model_.Font.Color);
  detail::HLine(p, l + 5, l + 14, y0, pen);
  detail::HLine(p, l + 5, l + 14, y0 + 9, pen);
  detail::VLine(p, l + 5, y0, y0 + 9, pen);
  detail::VLine(p, l + 14, y0, y0 + 9, pen);
  const bool marked = VarToBool(model_.CellData(model_.SelectedColumn(), stored), model_.FormatSettings);
  if (!marked) return;
  const QColor cross = ToQColor(model_.CurrencyNegColor);
  for (int i = 0; i < 8; ++i) {
    detail::Pixel(p, l + 6 + i, y0 + 1 + i, cross);
    detail::Pixel(p, l + 6 + i, y0 + 8 - i, cross);
  }
}

void TKVGrid::DrawHeaderSigns(QPainter& p, int col, const TRect& rect) {
  const QColor pen = ToQColor(model_.FixedFont().Color);
  const int r = rect.Right;
  const int t = rect.Top;
  bool sign = false;
  if (model_.SortingAllowed && model_.SortMode() > 0 && col == model_.SortColumn()) {
    // A triangle pointing down for ascending, up for descending.
    const bool down = model_.SortMode() == 1;
    detail::HLine(p, r - 6, r - 2, down ? t + 2 : t + 4, pen);
    detail::HLine(p, r - 5, r - 3, t + 3, pen);
    detail::Pixel(p, r - 4, down ? t + 4 : t + 2, pen);
    sign = true;
  }
  if (model_.SortingAllowed && model_.SortSecondColumn && model_.SecondSortColumn != model_.SortColumn() &&
      col == model_.SecondSortColumn) {
    p.setPen(pen);
    const QPoint ascending[] = {{r - 6, t + 2}, {r - 4, t + 4}, {r - 1, t + 1}};
    const QPoint descending[] = {{r - 6, t + 4}, {r - 4, t + 2}, {r - 1, t + 5}};
    p.drawPolyline(model_.SortMode() <= 1 ? ascending : descending, 3);
    sign = true;
  }
  if (model_.FiltersAllowed && col >= 0 && col < static_cast<int>(model_.FilterRecs.size()) &&
      model_.FilterRecs[static_cast<std::size_t>(col)].Active) {
    const int x = sign ? r - 12 : r - 6;
    detail::VLine(p, x, t + 2, t + 7, pen);
    detail::HLine(p, x, x + 3, t + 2, pen);
    detail::HLine(p, x, x + 2, t + 4, pen);
  }
}

// ---- Painting failures ------------------------------------------------------------------------------

void TKVGrid::PaintingFailed(int col, int row, const std::string& message) {
  int& count = model_.DrawErrorCount;
  if (count <= 2) {
    pendingErrors_.push_back("Fout tijdens het tekenen van Datagrid (" + StdStr(objectName()) + "), Cell [" +
                             std::to_string(col) + "," + std::to_string(row) + "] ! Foutmelding: " + message +
                             " (Fout #" + std::to_string(count) + ")");
  } else if (count > 10) {
    questionPending_ = true;
  }
  ++count;
  if (!reportScheduled_) {
    reportScheduled_ = true;
    QTimer::singleShot(0, this, [this] { ReportPaintingErrors(); });
  }
}

void TKVGrid::ReportPaintingErrors() {
  // While a box is open the grid may paint (and fail) again; that waits for the next report.
  const std::vector<std::string> errors = std::move(pendingErrors_);
  pendingErrors_.clear();
  for (const std::string& e : errors) ShowError(e);
  if (questionPending_) {
    questionPending_ = false;
    if (AskConfirmation("Er zijn meer dan 10 errors waargenomen bij het tekenen van de Tabel. Wilt u het tekenen "
                        "van de tabel uitschakelen,zodat u verder kunt? Indien u Ja kiest, zal het tekenen van de "
                        "tabel pas weer hervatten na het sluiten en heropenen van het scherm!")) {
      model_.DrawingSuspended = true;
      questionPending_ = false;
      pendingErrors_.clear();
      viewport()->update();
    }
  }
  reportScheduled_ = false;
  if (!pendingErrors_.empty() || questionPending_) {
    reportScheduled_ = true;
    QTimer::singleShot(0, this, [this] { ReportPaintingErrors(); });
  }
}

}  // namespace kv
