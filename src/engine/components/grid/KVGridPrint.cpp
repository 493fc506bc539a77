/*
 * Prints a grid model on paper, over as many pages as its rows and columns need. PrintGrid picks
 * the range and cuts it into blocks of columns, printing each block down through its rows before
 * it starts the next. For each page it calls PrintPage, which works out column widths, row heights
 * and font scale in a TSection; PrintSection then draws from these and records the last row and
 * column dealt with. PrintGrid continues from those two numbers. Positions pass between PrintGrid
 * and PrintPage in millimetres, while inside a section they are printer pixels.
 */
#include "engine/components/grid/KVGridPrint.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/KVBook.h"
#include "engine/platform/ODialog.h"

namespace kv {

// The state of one page section, printer pixels.
struct TKVGridPrinter::TSection {
  // Points at the caller's settings, so a section may not live longer than the PrintPage call that
  // fills it.
  const TPrintSettingsRec* Settings = nullptr;
  int P = 1;                 // pixels per millimetre
  int Row = 0;               // start cell
  int Col = 0;
  int LastRow = 0;
  int LastCol = 0;
  int BlockEnd = -1;         // the last column of the block
  int Left = 0;
  int Right = 0;
  int Y = 0;
  int Top = 0;               // the section's top, where an own document's new pages start
  int FontScale = 100;
  // Set when a selection is printed and the grid has a selected column: the rows are then chosen
  // by their marks, not by a rectangle.
  bool MarkedOnly = false;
  // Set when no job was running and PrintPage began the document itself. PrintSection then turns
  // the pages, and PrintPage ends the document.
  bool OwnDocument = false;
  std::vector<int> W;        // printed widths per column
  std::vector<int> H;        // printed heights per shown row
  // Last row and column dealt with, -1 for none. Rows passed over because they are hidden or
  // unmarked count as dealt with too.
  int DealtRow = -1;
  int DealtCol = -1;
  int BodyLeft = 0;
  int BodyTop = 0;
};

namespace {

constexpr uint32_t kBackgroundFlags = cfBackground1 | cfBackground2 | cfBackground3 | cfMarked;
// A cell without text still belongs to the used range when it has one of these bits.
constexpr uint32_t kUsedFlags = 0x2701FE00;
// The smallest font scale a table one page wide is made to fit with; a table that does not fit
// even so is cut at its columns' edges.
constexpr int kLeastFontScale = 20;

TColor GridColor(int32_t c) { return static_cast<TColor>(c); }

}  // namespace

TKVGridPrinter::TKVGridPrinter(TKVGridModel& grid, TPrintEngine& engine) : grid_(grid), engine_(engine) {}

// The returned function holds this printer by pointer, so the printer must live as long as the
// function may be called.
TPrintPagesEvent TKVGridPrinter::Estimator() {
  return [this](int w, int h, const TPrintSettingsRec& s, int& high, int& wide, int next, int first, int p) {
    EstimatePrintPages(w, h, s, high, wide, next, first, p);
  };
}

// Gives printer pixels per screen pixel. With 12 pixels per millimetre, a 96 pixel per inch
// screen, equal fonts and a page scale of 100 this is 12 * 25.4 / 96 = 3.175, so a column of 64
// becomes 203 wide. Without withPageScale the page scale is left out for a table one page wide,
// since PrintPage fits that to the paper by itself.
double TKVGridPrinter::Scale(const TPrintSettingsRec& s, int p, bool withPageScale) const {
  const double fontRatio =
      grid_.Font.Size > 0 ? static_cast<double>(grid_.PrintFont().Size) / grid_.Font.Size : 1.0;
  const int pageScale = withPageScale || !s.OnePageWide ? s.PageScale : 100;
  return fontRatio * (p * 25.4 / std::max(1, ScreenPixelsPerInch)) * pageScale / 100.0;
}

TFont TKVGridPrinter::CellPrintFont(bool fixed, uint32_t flags, int fontScale) const {
  TGridFont g = fixed ? grid_.PrintFixedFont() : grid_.PrintFont();
  TKVGridModel::ApplyFontStyleFlags(g, flags);
  TFont f;
  f.Name = g.Name;
  // Whole-number division rounds down: size 9 at scale 85 gives 7. Neighbouring scales can thus
  // give the same size, and the size stays at least 1.
  f.Size = std::max(1, g.Size * fontScale / 100);
  f.Color = GridColor(g.Color);
  f.Style = g.Style;
  return f;
}

// Finds the widest text per column over all rows, hidden ones included, and leaves the engine's
// canvas with the last font used. With withMerged, texts of merged cells count as well, and
// cfPrintScreenWidth cells claim their column's scaled screen width. Without it both are passed
// over, because a merged text may run on over the next columns and says nothing about its own
// column.
void TKVGridPrinter::MeasureTexts(int fontScale, double s, bool withMerged, std::vector<int>& widths) const {
  TCanvas& canvas = engine_.Canvas();
  const int cols = grid_.GetColumns();
  const int rows = grid_.GetRows();
  widths.assign(static_cast<std::size_t>(cols), 0);
  for (int c = 0; c < cols; ++c) {
    int& w = widths[static_cast<std::size_t>(c)];
    for (int r = 0; r < rows; ++r) {
      const int stored = grid_.GetDataRow(r);
      const uint32_t f = grid_.CellFlags(c, stored);
      if (f & cfPrintScreenWidth) {
        if (withMerged && c < static_cast<int>(grid_.ColWidths.size()))
          w = std::max(w, static_cast<int>(std::lround(grid_.ColWidths[c] * s)));
        continue;
      }
      if (!withMerged && (f & (cfMerged | cfMergeEnd))) continue;
      const bool fixed = r < grid_.FixedRows() || c < grid_.FixedCols();
      std::string text = grid_.GetCellText(ctmScreen, stored, c);
      if (text.empty()) continue;
      // The symbol is printed at the left and the amount at the right of the cell; the underscore
      // keeps a gap between them in the measured width.
      if (f & cfCurrency) text = CurrencySymbol + "_" + text;
      canvas.Font = CellPrintFont(fixed, f, fontScale);
      w = std::max(w, canvas.TextWidth(text));
    }
  }
}

// Turns the percentage that would fit into a font scale: 2000 pixels for a table of 2500 gives 80.
// At 20 or less, or when the table is not too wide, it stays at 100; the measuring rounds in
// PrintPage can still lower it.
int TKVGridPrinter::FontScaleFor(double pct, bool tooWide) const {
  return pct > 20 && pct < 200 && tooWide ? static_cast<int>(std::lround(pct)) : 100;
}

void TKVGridPrinter::GetUsedRange(int& firstCol, int& firstRow, int& lastCol, int& lastRow) const {
  firstCol = firstRow = lastCol = lastRow = -1;
  // Row 0 and column 0 are not looked at, so a heading there does not stretch the range. If
  // nothing is found, the range is the single cell 1, 1.
  for (int c = 1; c < grid_.GetColumns(); ++c) {
    for (int r = 1; r < grid_.GetRows(); ++r) {
      const int stored = grid_.GetDataRow(r);
      if (grid_.GetCellText(ctmScreen, stored, c).empty() && !(grid_.CellFlags(c, stored) & kUsedFlags)) continue;
      if (firstCol < 0 || c < firstCol) firstCol = c;
      if (c > lastCol) lastCol = c;
      if (firstRow < 0 || r < firstRow) firstRow = r;
      if (r > lastRow) lastRow = r;
    }
  }
  if (firstCol < 0) firstCol = firstRow = lastCol = lastRow = 1;
}

void TKVGridPrinter::EstimatePrintPages(int pageWidthPx, int pageHeightPx, const TPrintSettingsRec& s,
                                        int& pagesHigh, int& pagesWide, int nextPageHeaderPx,
                                        int firstPageHeaderPx, int p) const {
  const double sc = Scale(s, p, true);
  const int availW = pageWidthPx - (s.LeftMargin + s.RightMargin) * p;
  const int availH = pageHeightPx - (s.TopMargin + s.BottomMargin) * p;
  int fc = 0, fr = 0, lc = grid_.GetColumns() - 1, lr = grid_.GetRows() - 1;
  // With a selected column the selection is made of marked rows, so the whole grid stays the range
  // and the row loop filters it.
  const bool markColumn = grid_.SelectedColumn() >= 0;
  bool ranged = false;
  if (s.PrintSelection) {
    if (!markColumn) {
      fc = grid_.Selection.Left;
      fr = grid_.Selection.Top;
      lc = grid_.Selection.Right;
      lr = grid_.Selection.Bottom;
    }
    ranged = true;
  } else if (s.AutoSelection) {
    GetUsedRange(fc, fr, lc, lr);
    ranged = true;
  }
  pagesWide = 1;
  int sum = 0;
  for (int c = fc; c <= lc && c < static_cast<int>(grid_.ColWidths.size()); ++c) {
    sum += static_cast<int>(std::lround(grid_.ColWidths[c] * sc));
    if (sum > availW) {
      ++pagesWide;
      sum = 0;
    }
  }
  int fixedHeights = 0;
  for (int r = 0; r < grid_.FixedRows(); ++r) fixedHeights += std::max(0, grid_.RowHeights[r]);
  pagesHigh = 1;
  sum = firstPageHeaderPx + (s.PrintHeaders ? fixedHeights : 0);
  const bool markedOnly = s.PrintSelection && markColumn;
  for (int r = fr; r <= lr && r < grid_.GetRows(); ++r) {
    if (ranged) {
      const bool fixed = r < grid_.FixedRows();
      if (!fixed && !grid_.RowShown(r)) continue;
      if (!fixed && markedOnly && !grid_.IsRowMarked(grid_.GetDataRow(r))) continue;
    }
    // Negative heights count as nothing, so such a row cannot make the page seem emptier.
    sum += static_cast<int>(std::lround(std::max(0, grid_.RowHeights[r]) * sc));
    if (sum > availH) {
      ++pagesHigh;
      sum = nextPageHeaderPx + (s.PrintHeaders ? fixedHeights : 0);
    }
  }
}

void TKVGridPrinter::PrintGrid(const TPrintSettingsRec& settings, int& Y, int startCol, int startRow) {
  engine_.JobSettings = settings;
  int fc = startCol, fr = startRow, lc = grid_.GetColumns() - 1, lr = grid_.GetRows() - 1;
  // With a selected column the range stays whole here, because PrintSection drops the unmarked
  // rows itself.
  if (settings.PrintSelection) {
    if (grid_.SelectedColumn() < 0) {
      fc = grid_.Selection.Left;
      fr = grid_.Selection.Top;
      lc = grid_.Selection.Right;
      lr = grid_.Selection.Bottom;
    }
  } else if (settings.AutoSelection) {
    GetUsedRange(fc, fr, lc, lr);
  }
  bool firstBlock = true;
  int col = fc;
  while (col <= lc) {
    if (engine_.JobAborted()) return;
    if (!firstBlock) {
      engine_.PrintNewPage();
      if (engine_.JobAborted()) return;
      Y = settings.TopMargin;
    }
    int row = fr;
    int c = col;
    // An edge of -1 lies left of the margin, which makes PrintPage take the page's right margin.
    // It has to be set again before every call, since the edge goes in as millimetres and comes
    // back as printer pixels.
    int right = -1;
    PrintPage(row, c, lr, lc, Y, right, settings.LeftMargin, settings);
    // PrintPage hands back the last row dealt with: if that is 47 of 99, the next page starts at
    // 48. A row of -1 means that nothing could be printed, and ends the block.
    while (!engine_.JobAborted() && row >= 0 && row < lr) {
      engine_.PrintNewPage();
      if (engine_.JobAborted()) return;
      Y = settings.TopMargin;
      ++row;
      // Back to the block's first column, since PrintPage has left the last one here. Every page
      // of a block starts at the same column.
      c = col;
      right = -1;
      PrintPage(row, c, lr, lc, Y, right, settings.LeftMargin, settings);
    }
    if (engine_.JobAborted()) return;
    // A section always deals with at least one column; should none be reported, the next block
    // still starts one column on, so that printing ends.
    col = std::max(c, col) + 1;
    firstBlock = false;
  }
}

void TKVGridPrinter::PrintPage(int& Row, int& Col, int LastRow, int LastCol, int& Y, int& RightEdge, int leftMM,
                               const TPrintSettingsRec& settings) {
  TSection sec;
  sec.Settings = &settings;
  const int rows = grid_.GetRows();
  const int cols = grid_.GetColumns();
  sec.LastRow = LastRow < 0 ? rows - 1 : std::min(LastRow, rows - 1);
  sec.LastCol = LastCol < 0 ? cols - 1 : std::min(LastCol, cols - 1);
  sec.Row = Row;
  sec.Col = Col;
  TPrintDevice& device = engine_.Device();
  // A job that an error ended takes nothing more; a new document is only begun without a job.
  if (engine_.JobAborted()) {
    Row = Col = -1;
    return;
  }
  try {
    if (!engine_.JobRunning()) {
      device.BeginDoc();
      if (!device.Printing()) {
        Row = Col = -1;
        return;
      }
      sec.OwnDocument = true;
      // Whole pixels per millimetre, rounded down: 4960 pixels over 210 mm gives 23. It is at
      // least 1, because Y is divided by it at the end.
      engine_.PrintPixelsPerMM = device.PageWidthMM() > 0 ? std::max(1, device.PageWidth() / device.PageWidthMM()) : 1;
    }
    const int p = engine_.PrintPixelsPerMM;
    sec.P = p;
    sec.Left = leftMM * p;
    sec.Y = sec.Top = Y * p;
    sec.Right = RightEdge * p < sec.Left ? device.PageWidth() - settings.RightMargin * p : RightEdge * p;
    RightEdge = sec.Right;
    const int avail = sec.Right - sec.Left;
    sec.MarkedOnly = settings.PrintSelection && grid_.SelectedColumn() >= 0;

    const double s = Scale(settings, p, false);
    const int sel = grid_.SelectedColumn();
    sec.W.assign(cols, 0);
    sec.H.assign(rows, 0);
    auto screenW = [&](int c) { return c < static_cast<int>(grid_.ColWidths.size()) ? grid_.ColWidths[c] : 0; };
    auto screenH = [&](int r) { return r < static_cast<int>(grid_.RowHeights.size()) ? grid_.RowHeights[r] : 0; };
    const int firstCol = std::max(0, sec.Col);

    if (!settings.OnePageWide) {
      // The columns are already scaled by PageScale in Scale, so an automatic font follows the
      // same percentage.
      sec.FontScale = settings.AutoFontScale ? settings.PageScale : settings.FontScale;
      for (int c = 0; c < cols; ++c) sec.W[c] = static_cast<int>(std::lround(screenW(c) * s));
      for (int r = 0; r < rows; ++r) sec.H[r] = static_cast<int>(std::lround(screenH(r) * s));
    } else {
      if (settings.AutoFontScale) {
        // A first guess from the screen widths. It has to come before the texts are measured, as
        // their widths depend on the font scale.
        double w = 0;
        for (int c = firstCol; c <= sec.LastCol; ++c)
          if (c != sel) w += screenW(c);
        const double pct = w > 0 ? avail / (w * s) * 100 : 100;
        sec.FontScale = FontScaleFor(pct, w * s > avail);
      } else {
        sec.FontScale = settings.FontScale;
      }
      // Measure the printed texts.
      TCanvas& canvas = engine_.Canvas();
      std::vector<int> text;
      MeasureTexts(sec.FontScale, s, true, text);
      for (int c = 0; c < cols; ++c) sec.W[c] = std::max(10, text[c]);
      long t = 0;
      double sScreen = 0;
      for (int c = 0; c < cols; ++c) {
        if (c == sel) continue;
        // Five millimetres of air per column, of which PrintText uses one at either side of the
        // text.
        sec.W[c] += 5 * p;
        if (c >= firstCol && c <= sec.LastCol) {
          t += sec.W[c];
          sScreen += screenW(c);
        }
      }
      if (settings.AutoFitColumns) {
        if (sec.Left + t > sec.Right && t > 0) {
          // The widths were measured in the font at its scale: the scale that makes them fit is
          // that scale made smaller in the same proportion, not the proportion itself.
          if (settings.AutoFontScale) {
            // With 2000 pixels for 2500, pct is 76, five percent under the exact fit; a scale of
            // 90 becomes 68. The columns below shrink by the full 0.8 only.
            const double pct = static_cast<double>(avail) / t * 100 * 0.95;
            sec.FontScale = std::max(kLeastFontScale, static_cast<int>(std::lround(sec.FontScale * pct / 100)));
          }
          // Rounding down keeps the sum of the widths within the available room, so that
          // PrintSection does not push the last column into another block.
          for (int c = firstCol; c <= sec.LastCol; ++c)
            if (c != sel) sec.W[c] = static_cast<int>(static_cast<double>(sec.W[c]) / t * avail);
        }
      } else {
        // Either all columns keep their scaled screen width, or each gets its share of the room: a
        // column of 50 out of 400 gets an eighth.
        const bool fits = avail >= sScreen * s;
        for (int c = firstCol; c <= sec.LastCol; ++c) {
          if (c == sel) continue;
          sec.W[c] = fits ? static_cast<int>(std::lround(screenW(c) * s))
                          : (sScreen > 0 ? static_cast<int>(screenW(c) / sScreen * avail) : 0);
        }
      }
      // A text is never cut at its column's edge nor printed over its neighbour: while a text of
      // the block is wider than its column less the millimetre at either side, the font gets
      // smaller in the proportion of the worst one (down to the least scale).
      for (int round = 0; round < 8 && sec.FontScale > kLeastFontScale; ++round) {
        MeasureTexts(sec.FontScale, s, false, text);
        double worst = 1;
        for (int c = firstCol; c <= sec.LastCol; ++c) {
          if (c == sel || text[c] <= 0 || sec.W[c] <= 0) continue;  // no text, or a hidden column
          const int room = sec.W[c] - 2 * p;
          worst = std::min(worst, room > 0 ? static_cast<double>(room) / text[c] : 0.0);
        }
        if (worst >= 1) break;
        const int smaller = static_cast<int>(std::floor(sec.FontScale * worst));
        sec.FontScale = std::max(kLeastFontScale, std::min(smaller, sec.FontScale - 1));
      }
      // The rows as high as the font the texts print in.
      canvas.Font = CellPrintFont(true, 0, sec.FontScale);
      const int fixedH = canvas.TextHeight("flhgp");
      canvas.Font = CellPrintFont(false, 0, sec.FontScale);
      const int dataH = canvas.TextHeight("flhgp");
      for (int r = 0; r < rows; ++r) {
        // A row that also holds fixed cells takes the fixed font's height; only without fixed
        // columns do data rows use the data font's. The 2 * p adds a millimetre above and below
        // the text.
        sec.H[r] = (grid_.FixedCols() == 0 && r >= grid_.FixedRows()) ? dataH : fixedH;
        sec.H[r] += 2 * p;
      }
    }
    // The selected column takes no room on paper. This must follow both branches above, as each
    // may have given it a width.
    if (sel >= 0 && sel < cols) sec.W[sel] = 0;

    PrintSection(sec);
  } catch (const std::exception& e) {
    ShowError(std::string(kGridPrintErrorText) + e.what());
    engine_.AbortPrintJob();
    // Tells PrintGrid that there is nothing to go on from.
    Row = Col = -1;
    return;
  }
  // Called before EndDoc, so that what the handler draws still lands in the document.
  if (OnPrintMoreToCanvas)
    OnPrintMoreToCanvas(sec.W, sec.H, sec.Row, sec.Col, sec.DealtRow, sec.DealtCol, sec.BodyLeft, sec.BodyTop);
  Row = sec.DealtRow;
  Col = sec.DealtCol;
  // Back to millimetres for the caller, rounded down.
  Y = sec.Y / sec.P;
  if (sec.OwnDocument) device.EndDoc();
}

void TKVGridPrinter::PrintSection(TSection& sec) {
  const TPrintSettingsRec& st = *sec.Settings;
  const int p = sec.P;
  TPrintDevice& device = engine_.Device();
  TCanvas& canvas = engine_.Canvas();
  const int fixedRows = grid_.FixedRows();
  const int fixedCols = grid_.FixedCols();
  const int sel = grid_.SelectedColumn();
  // Stops 4 mm above the bottom margin.
  const int bottomLimit = device.PageHeight() - (st.BottomMargin + 4) * p;
  // Fixed rows are repeated only when the section starts below row 0; from row 0 on they come
  // along as ordinary rows of the body. The same goes for the fixed columns.
  const bool headerRows = st.PrintHeaders && sec.Row > 0 && sec.Row < grid_.GetRows();
  const bool headerCols = st.PrintHeaders && sec.Col > 0;

  // The body's left edge, and the block: the columns that fit between it and the right edge.
  int bodyLeft = sec.Left;
  if (headerCols)
    for (int c = 0; c < fixedCols; ++c) bodyLeft += sec.W[c];
  sec.BlockEnd = -1;
  int x = bodyLeft;
  for (int c = std::max(0, sec.Col); c <= sec.LastCol; ++c) {
    // The first column that does not fit ends the block and starts the next one. From 100 to 1000
    // three columns of 300 fit exactly, and a fourth moves on.
    if (c != sel && x + sec.W[c] > sec.Right) break;
    x += sec.W[c];
    sec.BlockEnd = c;
  }
  // A column wider than the page never fits: it is printed alone, cut at the right edge.
  if (sec.BlockEnd < 0 && sec.Col >= 0 && sec.Col <= sec.LastCol) sec.BlockEnd = sec.Col;
  sec.BodyLeft = bodyLeft;

  canvas.Brush.Style = TBrushStyle::bsClear;
  int y = sec.Y;
  if (headerRows) {
    // The corner cells, then the fixed rows over the block's columns.
    for (int r = 0; r < fixedRows; ++r) {
      const int stored = grid_.GetDataRow(r);
      int hx = sec.Left;
      if (headerCols) {
        for (int c = 0; c < fixedCols; ++c) {
          PrintHeaderCell(sec, c, stored, {hx, y, hx + sec.W[c], y + sec.H[r]});
          hx += sec.W[c];
        }
      }
      hx = bodyLeft;
      for (int c = std::max(0, sec.Col); c <= sec.BlockEnd; ++c) {
        if (c == sel) continue;
        if (hx + sec.W[c] > sec.Right && c != sec.Col) break;
        PrintHeaderCell(sec, c, stored, {hx, y, std::min(hx + sec.W[c], sec.Right), y + sec.H[r]});
        hx += sec.W[c];
      }
      y += sec.H[r];
    }
  }
  sec.BodyTop = y;

  int lastDealt = -1;
  for (int r = std::max(0, sec.Row); r <= sec.LastRow; ++r) {
    const int stored = grid_.GetDataRow(r);
    if (r >= fixedRows) {
      const bool hidden = r >= static_cast<int>(grid_.RowHeights.size()) || grid_.RowHeights[r] <= 0;
      if (hidden || (sec.MarkedOnly && !grid_.IsRowMarked(stored))) {
        // A skipped row counts as dealt with. Otherwise a range ending in hidden rows would cost
        // one more page without any body rows.
        lastDealt = r;
        continue;
      }
    }
    const int h = sec.H[r];
    if (headerCols) {
      int hx = sec.Left;
      for (int c = 0; c < fixedCols; ++c) {
        PrintHeaderCell(sec, c, stored, {hx, y, hx + sec.W[c], y + h});
        hx += sec.W[c];
      }
    }
    // Backgrounds first, so that no cell paints over its neighbour's text.
    if (grid_.PrintBGColor) {
      int bx = bodyLeft;
      for (int c = std::max(0, sec.Col); c <= sec.BlockEnd; ++c) {
        if (c == sel) continue;
        if (bx >= sec.Right) break;
        const uint32_t f = grid_.CellFlags(c, stored);
        if ((f & kBackgroundFlags) && !(f & cfPrintScreenWidth)) {
          canvas.Brush.Style = TBrushStyle::bsSolid;
          canvas.Brush.Color = GridColor(grid_.GetCellBackgroundColor(f, grid_.CellData(c, stored)));
          canvas.FillRect({bx, y, std::min(bx + sec.W[c], sec.Right), y + h});
          canvas.Brush.Style = TBrushStyle::bsClear;
        }
        bx += sec.W[c];
      }
    }
    int cx = bodyLeft;
    for (int c = std::max(0, sec.Col); c <= sec.BlockEnd; ++c) {
      if (c == sel) continue;
      const uint32_t f = grid_.CellFlags(c, stored);
      TRect cell{cx, y, cx + sec.W[c], y + h};
      // The first cell of a merged run prints for the whole run. A run that began in an earlier
      // block has no left neighbour here, so it starts again at this block's first column.
      const bool coveredByLeft = (f & (cfMerged | cfMergeEnd)) && c - 1 >= std::max(0, sec.Col) &&
                                 (grid_.CellFlags(c - 1, stored) & cfMerged);
      if (!(f & cfPrintScreenWidth) && !coveredByLeft) {
        if (f & cfMerged) {
          // The first cell of a run stretches up to the run's last cell.
          int e = c;
          int k = c + 1;
          int right = cell.Right;
          // With cfMerged on columns 2 and 3 and cfMergeEnd on 4, cell 2 gets the right edge of 4.
          // The search goes past the block's end, and PrintBodyCell cuts the cell at the page's
          // edge. If no end is found the cell keeps its own width.
          while (k < grid_.GetColumns() && k <= sec.LastCol) {
            if (k != sel) right += sec.W[k];
            if (grid_.CellFlags(k, stored) & cfMergeEnd) {
              e = k;
              break;
            }
            ++k;
          }
          if (e > c) cell.Right = right;
        }
        PrintBodyCell(sec, c, r, stored, cell, sec.Right);
      }
      cx += sec.W[c];
      // The handler is called for covered cells too, and gets the column's own right edge, not
      // that of the merged run.
      if (OnPrintDataCell) OnPrintDataCell(canvas, c, r, {cell.Left, cell.Top, cx, cell.Bottom});
      sec.DealtCol = c;
    }
    y += h;
    lastDealt = r;
    // The height of the row just printed stands in for the next one's. As the test comes after
    // printing, each page gets at least one row and the job always moves on. Within a running job
    // PrintGrid turns the page; an own document does it here.
    if (y + h > bottomLimit && r < sec.LastRow) {
      if (!sec.OwnDocument) break;
      device.NewPage();
      y = sec.Top;
    }
  }
  // No cell has set the column when every row was skipped or the block holds just the selected
  // column; the block's end then stands in.
  if (sec.DealtCol < 0 && sec.BlockEnd >= 0 && lastDealt >= 0) sec.DealtCol = sec.BlockEnd;
  if (lastDealt >= 0 && lastDealt == sec.LastRow) y += std::max(0, grid_.RowHeights[lastDealt]);
  sec.DealtRow = lastDealt;
  sec.Y = y;
}

// The caller sets canvas.Font first, because alignment measures with it. Between 100 and 400 a
// centred text of 120 starts at 190; right aligned with p = 12 it starts at 268. Right alignment
// wins if both flags are set.
void TKVGridPrinter::PrintText(TSection& sec, const std::string& text, uint32_t flags, const TRect& r) {
  TCanvas& canvas = engine_.Canvas();
  const int p = sec.P;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Color = PaperTextColor(canvas.Font.Color);
  int x = r.Left + p;
  if (flags & cfRightAlign) x = r.Right - p - canvas.TextWidth(text);
  else if (flags & cfCentre) x = (r.Left + r.Right - canvas.TextWidth(text)) / 2;
  canvas.TextOut(x, r.Top + p, text);
}

void TKVGridPrinter::PrintHeaderCell(TSection& sec, int col, int storedRow, const TRect& r) {
  TCanvas& canvas = engine_.Canvas();
  // The division comes first: 23 pixels per millimetre gives 6, and anything under 10 gives 0,
  // which the pen width below raises to 1.
  const int thick = 3 * (sec.P / 10);
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = std::max(1, thick);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  const uint32_t f = grid_.CellFlags(col, storedRow);
  canvas.Font = CellPrintFont(true, f, sec.FontScale);
  PrintText(sec, grid_.GetCellText(ctmScreen, storedRow, col), f, r);
}

void TKVGridPrinter::PrintBodyCell(TSection& sec, int col, int row, int storedRow, const TRect& rect, int clipRight) {
  TCanvas& canvas = engine_.Canvas();
  const int p = sec.P;
  const uint32_t f = grid_.CellFlags(col, storedRow);
  const bool fixed = row < grid_.FixedRows() || col < grid_.FixedCols();
  const bool cut = rect.Right > clipRight;
  TRect r = rect;
  if (cut) r.Right = clipRight;
  // A text longer than its column is cut at the column's edge, never printed over the next one.
  canvas.SetClipRect(r);

  const std::string text = grid_.GetCellText(ctmScreen, storedRow, col);
  TFont font = CellPrintFont(fixed, f, sec.FontScale);
  if (!fixed) {
    // Only the colour of the alternative fonts is used, and the first goes before the second.
    if (f & cfAltFont1) font.Color = GridColor(grid_.AltFont1.Color);
    else if (f & cfAltFont2) font.Color = GridColor(grid_.AltFont2.Color);
  }
  if ((f & cfCurrency) && !text.empty()) {
    // Without CurrencyInColor an amount prints in the plain print colour, even over an alternative
    // font's. Otherwise CurrencyTextColor may choose, and when it returns false the colour found
    // so far stays.
    if (!grid_.CurrencyInColor) {
      font.Color = GridColor(grid_.PrintFont().Color);
    } else {
      int32_t colour = 0;
      if (grid_.CurrencyTextColor(col, storedRow, text, colour)) font.Color = GridColor(colour);
    }
    // This branch draws without PrintText, so it has to adapt the colour to paper itself.
    font.Color = PaperTextColor(font.Color);
    canvas.Font = font;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(r.Left + p, r.Top + p, CurrencySymbol);
    // Placed by the uncut rectangle, so that cutting a cell at the page's edge does not shift its
    // text.
    canvas.TextOut(rect.Right - p - canvas.TextWidth(text), r.Top + p, text);
  } else {
    canvas.Font = font;
    PrintText(sec, text, f, rect);
  }

  // The lines run along the cell's edges, where the text's clip would cut into them.
  canvas.ResetClip();

  // Lines; those of a cell cut at the page's edge stop there.
  if (cut) canvas.SetClipRect(r);
  // The text is already on the page, and a solid brush would let Rectangle fill over it.
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Pen.Style = TPenStyle::psSolid;
  if (grid_.PrintCellFrames) {
    canvas.Pen.Color = GridColor(grid_.GridLinesColor);
    canvas.Pen.Width = 1;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
  auto edges = [&](uint32_t left, uint32_t right, uint32_t top, uint32_t bottom) {
    if (f & left) { canvas.MoveTo(r.Left, r.Top); canvas.LineTo(r.Left, r.Bottom); }
    if (f & right) { canvas.MoveTo(r.Right, r.Top); canvas.LineTo(r.Right, r.Bottom); }
    if (f & top) { canvas.MoveTo(r.Left, r.Top); canvas.LineTo(r.Right, r.Top); }
    if (f & bottom) { canvas.MoveTo(r.Left, r.Bottom); canvas.LineTo(r.Right, r.Bottom); }
  };
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = std::max(1, p / 10);
  edges(cfLineLeft, cfLineRight, cfLineTop, cfLineBottom);
  // Thick lines come last, so they cover thin ones on the same side. Fixed cells get the same
  // frame as in PrintHeaderCell, so headings look alike on first and later pages.
  canvas.Pen.Width = std::max(1, 3 * (p / 10));
  if (fixed) canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  else edges(cfThickLeft, cfThickRight, cfThickTop, cfThickBottom);
  if (cut) canvas.ResetClip();
}

// Stores under the tag which options are to be offered; nothing is shown or printed here.
void ShowGridPrintOptions(Book& book, int tag, bool selection) {
  TPrintSettingsRec s = GetPrintSettings(book.Tables, tag);
  s.ShowFontScale = 1;
  s.ShowPrintSelection = selection ? 1 : 0;
  s.ShowAutoFitColumns = 1;
  s.ShowPageScale = 1;
  s.ShowPrintHeaders = 1;
  // Without a selection a stored choice to print one must go, since the option to turn it off is
  // not offered either.
  if (!selection) s.PrintSelection = 0;
  PutPrintSettings(book.Tables, tag, s);
}

void ShowFontScalePrintOption(Book& book, int tag) {
  TPrintSettingsRec s = GetPrintSettings(book.Tables, tag);
  // Leaves only the font scale on offer. The stored values of the other options are not changed.
  s.ShowFontScale = 1;
  s.ShowPrintSelection = 0;
  s.ShowAutoFitColumns = 0;
  s.ShowPageScale = 0;
  s.ShowPrintHeaders = 0;
  PutPrintSettings(book.Tables, tag, s);
}

// The printer must have been made for this same grid, because the background setting is put on the
// grid and read back by the printer.
bool PrintGridJob(Book& book, TPrintEngine& engine, TPrintJob job, TKVGridModel& grid, TKVGridPrinter& printer,
                  const std::function<void(TPrintSettingsRec& settings, int& y)>& above, int bottomMargin) {
  job.Estimator = printer.Estimator();
  // The grid's own bottom margin comes back however the job ends.
  struct TMarginBack {
    TKVGridModel& grid;
    int margin;
    ~TMarginBack() { grid.PrintBottomMargin = margin; }
  } back{grid, grid.PrintBottomMargin};
  return RunPrintJob(book, engine, job, [&](TPrintSettingsRec& s, int& y) {
    // Runs first and may move y down, so the grid starts below whatever it prints. It can also
    // change the settings the grid is printed with.
    if (above) above(s, y);
    // A negative margin leaves the grid's own in force.
    if (bottomMargin >= 0) grid.PrintBottomMargin = bottomMargin;
    grid.PrintBGColor = book.Opties.PrintTabelBGColor;
    printer.PrintGrid(s, y, 0, 0);
  });
}

}  // namespace kv
