// The data grid on paper: a grid prints itself onto the pages of a running print job, in blocks
// of the columns that fit between the edges and the rows that fit above the bottom margin, all
// row pages of one column block before the next block. It also answers the print dialog's
// question how many pages a print takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/components/print/KVPrintEngine.h"

namespace kv {

inline constexpr const char* kGridPrintErrorText = "Error tijdens het printen! Foutmelding: ";

class TKVGridPrinter {
public:
  TKVGridPrinter(TKVGridModel& grid, TPrintEngine& engine);

  // The screen's resolution, which the on-screen widths and heights are measured in.
  int ScreenPixelsPerInch = 96;
  // The euro sign, or the old currency symbol when the grid does not show euros.
  std::string CurrencySymbol = "\u20AC";

  // After every column dealt with in a body row: the printer canvas, the column, the shown row
  // and the cell's rectangle in printer pixels.
  std::function<void(TCanvas& canvas, int col, int row, const TRect& rect)> OnPrintDataCell;
  // After every page section: the printed widths and heights, the start cell, the last row and
  // column dealt with, the left edge of the body columns and the top of the body rows.
  std::function<void(const std::vector<int>& colWidths, const std::vector<int>& rowHeights, int startRow,
                     int startCol, int lastRow, int lastCol, int xLeft, int topY)>
      OnPrintMoreToCanvas;

  // Prints the grid from the current page on, on new pages as needed; Y in millimetres, on
  // return below the last printed part. Stops at once when the job was aborted on an error.
  void PrintGrid(const TPrintSettingsRec& settings, int& Y, int startCol, int startRow);
  // One page section from cell (Col, Row) up to LastCol/LastRow (-1: the last of the grid), left
  // edge at leftMM and top at Y. RightEdge in millimetres on entry (left of the left edge: the
  // printable width less the right margin), in printer pixels on return. On return Row and Col
  // are the last row and column dealt with (-1 when none) and Y lies below the printed rows.
  // A column wider than the page is printed alone, cut at the right edge, so that printing
  // always advances.
  void PrintPage(int& Row, int& Col, int LastRow, int LastCol, int& Y, int& RightEdge, int leftMM,
                 const TPrintSettingsRec& settings);
  void EstimatePrintPages(int pageWidthPx, int pageHeightPx, const TPrintSettingsRec& settings, int& pagesHigh,
                          int& pagesWide, int nextPageHeaderPx, int firstPageHeaderPx, int pixelsPerMM) const;
  // This grid's estimate as the print dialog asks for it.
  TPrintPagesEvent Estimator();
  // The range of filled cells, row 0 and column 0 not looked at; 1, 1, 1, 1 when none.
  void GetUsedRange(int& firstCol, int& firstRow, int& lastCol, int& lastRow) const;

private:
  struct TSection;
  double Scale(const TPrintSettingsRec& settings, int p, bool withPageScale) const;
  TFont CellPrintFont(bool fixed, uint32_t flags, int fontScale) const;
  int FontScaleFor(double pct, bool tooWide) const;
  // The widest printed text of every column in the font at `fontScale` (0: none); a cell under
  // a picture counts with its screen width scaled by `s`. Without `withMerged` the cells of a
  // merged run and those under a picture are left out.
  void MeasureTexts(int fontScale, double s, bool withMerged, std::vector<int>& widths) const;
  void PrintSection(TSection& sec);
  void PrintHeaderCell(TSection& sec, int col, int storedRow, const TRect& r);
  void PrintBodyCell(TSection& sec, int col, int row, int storedRow, const TRect& r, int clipRight);
  void PrintText(TSection& sec, const std::string& text, uint32_t flags, const TRect& r);

  TKVGridModel& grid_;
  TPrintEngine& engine_;
};

// A window's table on paper as one job (RunPrintJob with the printer's page count): `above`
// prints what stands above the table, then the table in the book's table colour, with its bottom
// margin `bottomMargin` millimetres while it prints (kept as it is when negative).
bool PrintGridJob(Book& book, TPrintEngine& engine, TPrintJob job, TKVGridModel& grid, TKVGridPrinter& printer,
                  const std::function<void(TPrintSettingsRec& settings, int& y)>& above = {}, int bottomMargin = -1);

// What the print dialog of a window's table offers: font scale, page scale, fitting the columns,
// the headers, and printing the selection unless `selection` is false (then a stored choice to
// print the selection is dropped too).
void ShowGridPrintOptions(Book& book, int tag, bool selection = true);
// What the print dialog of a window that prints its own layout offers: the font scale only.
void ShowFontScalePrintOption(Book& book, int tag);

}  // namespace kv
