/*
 * Prints the overview grids through a print job that passes back the page settings and a vertical
 * position `y` in millimetres. `PrintBHOverzicht` picks the layout by tab: grids below one
 * another, two halves of a page, or a single grid. `y` is shared by reference, so a label, its
 * table and the gap after it must run in that order. Between the parts of a longer print the job
 * is checked for an abort, so that no further grid or page is started.
 */
#include "engine/overviews/KVBHOverzichtPrint.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/components/print/KVPrintEngine.h"
#include "engine/overviews/KVBHOverzichten.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The next grid starts 5 mm lower, on a new page when less than 20 mm are left.
void BHPrintGap(TPrintEngine& engine, const TPrintSettingsRec& s, int& y) {
  // With a page of 297 mm and a bottom margin of 10, the limit is 267: a grid ending at 260 is
  // followed by one at 265, but one ending at 265 gives 270 and moves on to a new page.
  y += 5;
  if (y > engine.PrintPageHeightMM - s.BottomMargin - 20) {
    engine.PrintNewPage();
    y = s.TopMargin;
  }
}

void BHPrintUnder(Book& book, TPrintEngine& engine, const TPrintSettingsRec& s, int& y, const TBHPrintGrid& g,
                  const std::string& label) {
  engine.PrintTextLine(s.LeftMargin, y, book.Opties.PrintSubHeaderFont, label);
  g.Printer->PrintGrid(s, y, 0, 0);
}

// The label in `font` made smaller, a point at a time down to 6 points, until it fits `widthMM`
// whole; only a label that does not fit even then is cut back (whole characters).
std::pair<FontRecord, std::string> BHFitLabel(TPrintEngine& engine, FontRecord font, std::string text, int widthMM) {
  // `TextWidth` measures with the font set on the canvas, so the scaled font must be set again
  // after each change of size. The font returned is the unscaled one.
  TCanvas& c = engine.Canvas();
  const int most = widthMM * engine.PrintPixelsPerMM;
  c.Font = engine.ScaledFont(font);
  // A font that is already 6 points or smaller is not reduced; its label goes straight to the
  // cutting below.
  while (font.Size > 6 && c.TextWidth(text) > most) {
    --font.Size;
    c.Font = engine.ScaledFont(font);
  }
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. The inner loop drops
  // those and the next line drops the lead byte, so a two-byte "é" disappears whole and no broken
  // character is left at the end.
  while (!text.empty() && c.TextWidth(text) > most) {
    while (text.size() > 1 && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    text.pop_back();
  }
  return {font, text};
}

}  // namespace

// Each round prints one page: a part of both tables, or of the one that still has rows. On return
// `y` is where the tables of the last page began, not the position below them.
void PrintGridsSideBySide(Book& book, TPrintEngine& engine, const TPrintSettingsRec& s, int& y, const TBHPrintGrid& left,
                          const TBHPrintGrid& right, int rightLabelShift) {
  // On a page of 210 mm with margins of 10 each half is 95 mm: the right table starts at 105, each
  // table may be 93 mm wide, and an unshifted label 91 mm.
  const int half = (engine.PrintPageWidthMM - s.LeftMargin - s.RightMargin) / 2;
  struct TSide {
    const TBHPrintGrid* Grid;
    int Left;
    int LabelShift;
    int Row = 0;
    bool Done = false;
  };
  TSide sides[2] = {{&left, s.LeftMargin, 0}, {&right, s.LeftMargin + half, rightLabelShift}};
  // Each table is scaled to its half of the page: the print offers no page scale here, and a
  // table wider than its half would lose its last columns.
  TPrintSettingsRec fit = s;
  // Set on a copy, so the settings of the job itself keep their values. A font scale outside 30 to
  // 200 falls back to 100.
  fit.OnePageWide = 1;
  if (fit.FontScale < 30 || fit.FontScale > 200) fit.FontScale = 100;
  for (;;) {
    for (TSide& side : sides) {
      if (side.Done) continue;
      // Each side works on its own copy of `y`, so the right table starts level with the left one
      // whatever the left one printed.
      int yy = y;
      // A label never runs into the other half.
      const auto [font, label] =
          BHFitLabel(engine, book.Opties.PrintSubHeaderFont, side.Grid->Label, half - side.LabelShift - 4);
      engine.PrintTextLine(side.Left + side.LabelShift, yy, font, label);
      int col = 0;
      int rightEdge = side.Left + half - 2;
      // `Row` goes in as the first row to print and is read back as the last one printed. With 40
      // rows, 24 means going on at 25 on the next page, while 39 or a negative value means the
      // table is done.
      side.Grid->Printer->PrintPage(side.Row, col, -1, -1, yy, rightEdge, side.Left, fit);
      side.Done = side.Row < 0 || side.Row >= side.Grid->Grid->GetRows() - 1;
      ++side.Row;
    }
    // Tested before the new page is made, so no empty page follows the last rows.
    if (engine.JobAborted() || (sides[0].Done && sides[1].Done)) return;
    engine.PrintNewPage();
    y = s.TopMargin;
  }
}

void BHPreparePrintSettings(Book& book) { ShowFontScalePrintOption(book, kBHOverzichtenTag); }

bool PrintBHOverzicht(Book& book, TPrintEngine& engine, int tab, bool monthsMode, const std::string& caption,
                      const std::vector<TBHPrintGrid>& grids) {
  if (grids.empty()) return false;
  // Tabs 0 and 1 take the first grid as the main one, the others the last. It supplies the
  // estimator, the title on tabs 2 and 3, and the table of the single-grid branch.
  const TBHPrintGrid& main = tab == bhVermogen || tab == bhVerdeling ? grids.front() : grids.back();
  TPrintJob job{.Tag = kBHOverzichtenTag,
                .Module = kBHOverzichtenModule,
                .Routine = "Print_tabelExecute",
                .Title = tab == bhVermogen    ? std::string("Vermogen overzicht")
                         : tab == bhVerdeling ? caption
                                              : main.Label,
                .Estimator = main.Printer->Estimator(),
                .Prepare = [tab](TPrintSettingsRec& s) {
                  // `tab` is captured by value. The assets and distribution tabs are put on one
                  // page width, and the assets tab also gets its headers.
                  if (tab == bhVermogen || tab == bhVerdeling) s.OnePageWide = 1;
                  if (tab == bhVermogen) s.PrintHeaders = 1;
                }};
  return RunPrintJob(book, engine, job, [&](TPrintSettingsRec& s, int& y) {
    for (const TBHPrintGrid& g : grids) g.Grid->PrintBGColor = book.Opties.PrintTabelBGColor;
    if (tab == bhVermogen) {
      // The gap is tied to the first grid that shows, not to the first in the list, so a hidden
      // accounts grid leaves no empty space at the top.
      bool first = true;
      for (const TBHPrintGrid& g : grids) {
        if (!g.Shown) continue;
        if (!first) BHPrintGap(engine, s, y);
        first = false;
        BHPrintUnder(book, engine, s, y, g, g.Label);
        if (engine.JobAborted()) break;
      }
    } else if (tab == bhVerdeling && grids.size() >= 2) {
      if (monthsMode) {
        // Copies, so that the fixed titles replace the caller's labels for this print only; the
        // model and printer pointers still refer to the same objects.
        TBHPrintGrid ink = grids[0], uit = grids[1];
        ink.Label = "Inkomstenverdeling";
        uit.Label = "Uitgavenverdeling";
        PrintGridsSideBySide(book, engine, s, y, ink, uit, 0);
      } else {
        BHPrintUnder(book, engine, s, y, grids[0], "Inkomstenverdeling");
        if (!engine.JobAborted()) {
          BHPrintGap(engine, s, y);
          BHPrintUnder(book, engine, s, y, grids[1], "Uitgavenverdeling");
        }
      }
    } else {
      // Also reached on tab 1 when fewer than two grids were passed. The margin is stored in the
      // grid model and stays there after the print.
      main.Grid->PrintBottomMargin = s.BottomMargin + 4;
      main.Printer->PrintGrid(s, y, 0, 0);
    }
  });
}

}  // namespace kv
