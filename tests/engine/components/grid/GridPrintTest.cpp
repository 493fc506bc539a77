#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "GridTestUtil.h"
#include "RecordingPrintDevice.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"

namespace kv {
namespace {

using test::RecordingPrintDevice;
using test::ScriptedPrintWindows;

std::string Cell(int col, int row) { return "c" + std::to_string(col) + "r" + std::to_string(row); }

// A printer page of 100 x 100 mm at 4 pixels per millimetre, margins of 10 mm, and a grid of one
// fixed row and column whose every cell reads "c<col>r<row>". Screens count 254 pixels per inch,
// so a screen pixel prints as 0.4 printer pixels: a column of 250 is 100 pixels (25 mm) wide and
// three columns fit between the edges; a row of 50 is 20 pixels high.
struct GridPrintFixture : ::testing::Test {
  ScriptedDialogHost host;
  RecordingPrintDevice device{100, 100, 4};
  ScriptedPrintWindows windows;
  TFixedClock clock{46000};
  TFormatSettings fs = DutchFormatSettings();
  TPrintEngine engine{device, windows, clock, fs};
  TKVGridModel grid = test::MakeGrid(20, 8, cfText);
  TKVGridPrinter printer{grid, engine};
  TPrintSettingsRec settings;

  GridPrintFixture() {
    for (int c = 0; c < grid.GetColumns(); ++c)
      for (int r = 0; r < grid.GetRows(); ++r) grid.CellData(c, r) = Cell(c, r);
    grid.ColWidths.assign(grid.GetColumns(), 250);
    for (int r = 0; r < grid.GetRows(); ++r) grid.SetRowHeight(r, 50);
    printer.ScreenPixelsPerInch = 254;
    settings.LeftMargin = settings.RightMargin = settings.TopMargin = settings.BottomMargin = 10;
    settings.OnePageWide = 0;
    settings.AutoFontScale = 0;
    settings.PrintHeaders = 0;
  }

  // Prints the grid as a table window does; true when the job ran.
  bool Print() {
    int y = 0;
    if (!engine.BeginPrintJob("", "", y, settings, {"Arial", 9, 0, 0}, {"Arial", 9, 0, 0})) return false;
    printer.PrintGrid(settings, y, 0, 0);
    engine.EndPrintJob();
    return true;
  }

  // The pages (1-based) on which a cell's text was printed.
  std::set<int> PagesOf(const std::string& text) const {
    std::set<int> pages;
    for (int p = 1; p <= static_cast<int>(device.Pages.size()); ++p)
      if (device.PageHasText(p, text)) pages.insert(p);
    return pages;
  }
  // The y of every printed cell text of column `col` on page `page`, by row.
  std::map<int, int> RowTops(int page, int col) const {
    std::map<int, int> tops;
    for (const auto& t : device.Texts(page))
      for (int r = 0; r < grid.GetRows(); ++r)
        if (t.Text == Cell(col, r)) tops[r] = t.Args[1];
    return tops;
  }
};

TEST_F(GridPrintFixture, PagesRunDownEachColumnBlockBeforeTheNextBlock) {
  ASSERT_TRUE(Print());
  ASSERT_EQ(device.Pages.size(), 6u);
  EXPECT_EQ(device.Log, (std::vector<std::string>{"BeginDoc", "NewPage", "NewPage", "NewPage", "NewPage", "NewPage",
                                                  "EndDoc"}));
  // A block's first page holds rows 0..14, its second the rest; page 1 starts 2 mm below the
  // top margin and holds one row less.
  const int blocks[3][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
  for (int b = 0; b < 3; ++b) {
    for (int c : blocks[b]) {
      EXPECT_EQ(PagesOf(Cell(c, 0)), (std::set<int>{2 * b + 1})) << Cell(c, 0);
      EXPECT_EQ(PagesOf(Cell(c, 13)), (std::set<int>{2 * b + 1})) << Cell(c, 13);
      EXPECT_EQ(PagesOf(Cell(c, 14)), (std::set<int>{b == 0 ? 2 : 2 * b + 1})) << Cell(c, 14);
      EXPECT_EQ(PagesOf(Cell(c, 15)), (std::set<int>{2 * b + 2})) << Cell(c, 15);
      EXPECT_EQ(PagesOf(Cell(c, 20)), (std::set<int>{2 * b + 2})) << Cell(c, 20);
    }
  }
  // Every page after the first starts at the top margin, with its footer.
  const auto tops = RowTops(2, 1);
  EXPECT_EQ(tops.at(14), 10 * 4 + 4);  // the text sits 1 mm below the cell's top
  for (int p = 1; p <= 6; ++p) EXPECT_TRUE(device.PageHasText(p, "Pagina -" + std::to_string(p) + "-"));
}

TEST_F(GridPrintFixture, HeadersRepeatOnLaterRowPagesAndColumnBlocks) {
  settings.PrintHeaders = 1;
  ASSERT_TRUE(Print());
  // Page 2 (block 1, rows from 14) starts with the fixed row over the block's columns.
  const auto tops = RowTops(2, 1);
  EXPECT_EQ(tops.at(0), 10 * 4 + 4);
  EXPECT_EQ(tops.at(14), 10 * 4 + 20 + 4);
  // The next block starts with the fixed column at its left, in every row; the fixed column
  // takes room, so the block holds two columns.
  EXPECT_TRUE(device.PageHasText(3, Cell(0, 5)));
  EXPECT_TRUE(device.PageHasText(3, Cell(3, 5)));
  EXPECT_TRUE(device.PageHasText(3, Cell(4, 5)));
  EXPECT_FALSE(device.PageHasText(3, Cell(5, 5)));
  // Its second row page repeats both: the corner cell and the fixed row, and the fixed column.
  EXPECT_TRUE(device.PageHasText(4, Cell(0, 0)));
  EXPECT_TRUE(device.PageHasText(4, Cell(3, 0)));
  EXPECT_TRUE(device.PageHasText(4, Cell(0, 20)));
  for (const auto& t : device.Texts(3))
    if (t.Text == Cell(0, 5)) {
      EXPECT_EQ(t.Args[0], 10 * 4 + 4);
    }

  // Without the setting nothing repeats.
  RecordingPrintDevice plainDevice{100, 100, 4};
  TPrintEngine plainEngine{plainDevice, windows, clock, fs};
  TKVGridPrinter plain{grid, plainEngine};
  plain.ScreenPixelsPerInch = 254;
  settings.PrintHeaders = 0;
  int y = 0;
  ASSERT_TRUE(plainEngine.BeginPrintJob("", "", y, settings, {"Arial", 9, 0, 0}, {"Arial", 9, 0, 0}));
  plain.PrintGrid(settings, y, 0, 0);
  plainEngine.EndPrintJob();
  EXPECT_FALSE(plainDevice.PageHasText(2, Cell(1, 0)));
  EXPECT_FALSE(plainDevice.PageHasText(3, Cell(0, 5)));
}

TEST_F(GridPrintFixture, FilteredRowsLeaveNoGapAndMarkedRowsOnlyWithPrintSelection) {
  grid.SetRowHeight(2, -1);
  grid.SetRowHeight(3, -1);
  ASSERT_TRUE(Print());
  EXPECT_TRUE(PagesOf(Cell(1, 2)).empty());
  EXPECT_TRUE(PagesOf(Cell(1, 3)).empty());
  const auto tops = RowTops(1, 1);
  EXPECT_EQ(tops.at(4) - tops.at(1), 20) << "row 4 follows row 1 directly";
  // Two hidden rows make room for two more rows on page 1.
  EXPECT_EQ(PagesOf(Cell(1, 15)), (std::set<int>{1}));

  // A grid with a check-mark column prints only the marked rows when asked to.
  RecordingPrintDevice markDevice{100, 100, 4};
  TPrintEngine markEngine{markDevice, windows, clock, fs};
  TKVGridModel marked = test::MakeGrid(6, 3, cfText);
  for (int c = 0; c < marked.GetColumns(); ++c)
    for (int r = 0; r < marked.GetRows(); ++r) marked.CellData(c, r) = Cell(c, r);
  marked.ColWidths.assign(marked.GetColumns(), 150);
  for (int r = 0; r < marked.GetRows(); ++r) marked.SetRowHeight(r, 50);
  marked.SetSelectedColumn(3);
  marked.MarkRow(2);
  marked.MarkRow(5);
  TKVGridPrinter markPrinter{marked, markEngine};
  markPrinter.ScreenPixelsPerInch = 254;
  settings.PrintSelection = 1;
  int y = 0;
  ASSERT_TRUE(markEngine.BeginPrintJob("", "", y, settings, {"Arial", 9, 0, 0}, {"Arial", 9, 0, 0}));
  markPrinter.PrintGrid(settings, y, 0, 0);
  markEngine.EndPrintJob();
  std::vector<int> printedRows;
  for (int r = 0; r < marked.GetRows(); ++r)
    if (markDevice.PageHasText(1, Cell(1, r))) printedRows.push_back(r);
  EXPECT_EQ(printedRows, (std::vector<int>{0, 2, 5}));
  for (const auto& t : markDevice.Texts(1)) EXPECT_NE(t.Text, "Ja") << "the mark column is never printed";
}

TEST_F(GridPrintFixture, AColumnWiderThanThePageIsPrintedAloneAndPrintingGoesOn) {
  grid.SetRows(6);
  for (int c = 0; c < grid.GetColumns(); ++c)
    for (int r = 0; r < grid.GetRows(); ++r) grid.CellData(c, r) = Cell(c, r);
  for (int r = 0; r < grid.GetRows(); ++r) grid.SetRowHeight(r, 50);
  grid.ColWidths.assign(grid.GetColumns(), 250);
  grid.ColWidths[2] = 2000;  // 800 printer pixels, the page has 320 between the edges
  ASSERT_TRUE(Print());
  EXPECT_EQ(PagesOf(Cell(1, 3)), (std::set<int>{1}));
  EXPECT_EQ(PagesOf(Cell(2, 3)), (std::set<int>{2}));
  EXPECT_FALSE(device.PageHasText(2, Cell(3, 3))) << "the wide column has its page to itself";
  EXPECT_EQ(PagesOf(Cell(8, 3)), (std::set<int>{4}));
  // The wide column's cells are cut at the right edge.
  const auto clips = device.Pages[1]->CallsOf("SetClipRect");
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips[0].Args[2], 90 * 4);
}

TEST_F(GridPrintFixture, AnErrorAbortsTheJobAndNothingMoreReachesThePrinter) {
  device.ThrowOnText = Cell(4, 16);  // on page 4: block 2, second row page
  ASSERT_TRUE(Print());
  ASSERT_GE(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message, "Error tijdens het printen! Foutmelding: De printer reageert niet");
  ASSERT_FALSE(device.Log.empty());
  EXPECT_EQ(device.Log.back(), "Abort") << "no page or end after the abort";
  EXPECT_EQ(device.Pages.size(), 4u);
  EXPECT_EQ(host.Count(), 1u) << "one error, not one per remaining page";
  EXPECT_EQ(windows.ProgressClosed, 1);
  EXPECT_FALSE(engine.JobRunning());
}

TEST_F(GridPrintFixture, APrinterFailingBetweenPagesEndsTheJobToo) {
  device.ThrowOnText = "Pagina -3-";  // the footer of the third page
  ASSERT_TRUE(Print());
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message.rfind("Fout tijdens het printen!", 0), 0u) << host.Boxes()[0].message;
  EXPECT_EQ(device.Log, (std::vector<std::string>{"BeginDoc", "NewPage", "NewPage", "Abort"}));
  EXPECT_TRUE(engine.JobAborted());
}

TEST_F(GridPrintFixture, MergedRunPrintsOneCellOverItsColumns) {
  grid.CellFlags(1, 4) |= cfMerged;
  grid.CellFlags(2, 4) |= cfMergeEnd;
  grid.CellData(1, 4) = "Samengevoegd";
  ASSERT_TRUE(Print());
  EXPECT_TRUE(device.PageHasText(1, "Samengevoegd"));
  EXPECT_FALSE(device.PageHasText(1, Cell(2, 4))) << "the covered cell prints nothing";
  bool wideFrame = false;
  for (const auto& r : device.Pages[0]->CallsOf("Rectangle"))
    if (r.Args[0] == 10 * 4 + 100 && r.Args[2] == 10 * 4 + 300) wideFrame = true;
  EXPECT_TRUE(wideFrame) << "one frame two columns wide";
}

TEST_F(GridPrintFixture, OnePageWideWithAutoFitFillsTheWidthExactly) {
  settings.OnePageWide = 1;
  settings.AutoFitColumns = 1;
  settings.AutoFontScale = 0;
  grid.SetColumns(4);
  grid.ColWidths.assign(grid.GetColumns(), 250);
  for (int r = 0; r < grid.GetRows(); ++r) grid.SetRowHeight(r, 50);
  for (int c = 0; c < grid.GetColumns(); ++c)
    for (int r = 0; r < grid.GetRows(); ++r) grid.CellData(c, r) = std::string(30, 'x');
  std::vector<int> widths;
  printer.OnPrintMoreToCanvas = [&](const std::vector<int>& w, const std::vector<int>&, int, int, int, int, int, int) {
    widths = w;
  };
  ASSERT_TRUE(Print());
  ASSERT_EQ(widths.size(), 4u);
  int sum = 0;
  for (int w : widths) sum += w;
  // Measured texts would be wider than the page; each column is narrowed in proportion
  // (truncated), so the block fills the width between the edges less at most a pixel a column.
  EXPECT_LE(sum, 320);
  EXPECT_GE(sum, 320 - 4);
  EXPECT_EQ(widths[0], widths[3]);
}

TEST_F(GridPrintFixture, UsedRangeAndPageEstimate) {
  TKVGridModel g = test::MakeGrid(5, 5, cfText);
  g.CellData(2, 0) = "Kop";
  TKVGridPrinter p{g, engine};
  int fc, fr, lc, lr;
  p.GetUsedRange(fc, fr, lc, lr);
  EXPECT_EQ((std::vector<int>{fc, fr, lc, lr}), (std::vector<int>{1, 1, 1, 1})) << "row 0 is not looked at";
  g.CellData(2, 3) = "a";
  g.CellFlags(4, 2) |= cfThickBottom;
  p.GetUsedRange(fc, fr, lc, lr);
  EXPECT_EQ((std::vector<int>{fc, fr, lc, lr}), (std::vector<int>{2, 2, 4, 3}));

  // 9 columns of 100 pixels over 320 pixels, 21 rows of 20 over 320.
  int high = 0, wide = 0;
  printer.EstimatePrintPages(400, 400, settings, high, wide, 0, 0, 4);
  EXPECT_EQ(wide, 3);
  EXPECT_EQ(high, 2);
  // One page wide does not change the estimate: it always uses the page scale.
  settings.OnePageWide = 1;
  int high2 = 0, wide2 = 0;
  printer.EstimatePrintPages(400, 400, settings, high2, wide2, 0, 0, 4);
  EXPECT_EQ(wide2, wide);
  EXPECT_EQ(high2, high);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST_F(GridPrintFixture, ALongTextIsCutAtTheEdgeOfItsOwnColumn) {
  const std::string longText = "Een omschrijving die veel langer is dan haar kolom breed is";
  grid.CellData(1, 3) = longText;
  ASSERT_TRUE(Print());
  const auto& calls = device.Pages[0]->Calls;
  // Column 1 lies between 10 mm + the fixed column (100 pixels) and 100 pixels further.
  const int left = 10 * 4 + 100, right = left + 100;
  const test::TCanvasCall* clip = nullptr;
  bool printed = false;
  for (const auto& c : calls) {
    if (c.Op == "SetClipRect") clip = &c;
    if (c.Op == "ResetClip") clip = nullptr;
    if (c.Op == "TextOut" && c.Text == longText) {
      printed = true;
      ASSERT_NE(clip, nullptr) << "the text is printed without a clip";
      EXPECT_EQ(clip->Args[0], left);
      EXPECT_EQ(clip->Args[2], right) << "the text may not reach into the next column";
    }
  }
  EXPECT_TRUE(printed);
  // The next column's text is printed in full, not cut by its neighbour.
  EXPECT_TRUE(device.PageHasText(1, Cell(2, 3)));
}

TEST_F(GridPrintFixture, TextsPrintReadablyOnWhitePaper) {
  const struct {
    int32_t screenColour;  // the print font's colour as the settings hold it
    TColor printed;
  } cases[] = {
      {0xFFFF00, clBlack},   // the default settings' light blue
      {0x00FFFF, clBlack},   // yellow
      {0x800000, 0x800000},  // navy is readable as it is
      {0x0000FF, 0x0000FF},  // red keeps its colour
      {gclWindowText, clBlack},
  };
  for (const auto& c : cases) {
    device.Pages.clear();
    grid.SetPrintFont(TGridFont{"Arial", 9, c.screenColour, 0});
    grid.SetPrintFixedFont(TGridFont{"Arial", 9, c.screenColour, fsBold});
    ASSERT_TRUE(Print());
    int seen = 0;
    for (const auto& t : device.Texts(1))
      if (t.Text == Cell(1, 0) || t.Text == Cell(1, 3)) {
        ++seen;
        EXPECT_EQ(t.Font.Color, c.printed) << std::hex << c.screenColour << " " << t.Text;
      }
    EXPECT_EQ(seen, 2) << std::hex << c.screenColour;
  }
  // The page's title, in the settings' light blue, prints black as well.
  device.Pages.clear();
  int y = 0;
  ASSERT_TRUE(engine.BeginPrintJob("Titel", "", y, settings, {"Arial", 12, 0xFFFF00, 0}, {"Arial", 9, 0, 0}));
  engine.EndPrintJob();
  bool title = false;
  for (const auto& t : device.Texts(1))
    if (t.Text == "Titel") {
      title = true;
      EXPECT_EQ(t.Font.Color, clBlack);
    }
  EXPECT_TRUE(title);
}

// The print dialog's offer is set per window before it prints; the user's own choices and the
// settings of the other windows stay as they were.
TEST(GridPrintOptions, WhatTheDialogOffersChangesOnlyTheOffersOfThatWindow) {
  Book book;
  TPrintSettingsRec mine;
  mine.ShowFontScale = 0;
  mine.ShowPrintSelection = mine.ShowAutoFitColumns = mine.ShowPageScale = mine.ShowPrintHeaders = 1;
  mine.Portrait = 0;
  mine.AutoFontScale = 0;
  mine.AutoFitColumns = 1;
  mine.PrintSelection = 1;
  mine.OnePageWide = 0;
  mine.FontScale = 80;
  mine.PageScale = 90;
  mine.PrintHeaders = 1;
  mine.ShowAutoSelection = 1;
  mine.AutoSelection = 1;
  mine.LeftMargin = 11;
  mine.RightMargin = 12;
  mine.TopMargin = 13;
  mine.BottomMargin = 14;
  PutPrintSettings(book.Tables, 7, mine);
  PutPrintSettings(book.Tables, 8, mine);
  const auto choices = [](const TPrintSettingsRec& s) {
    return std::vector<int>{s.Portrait,    s.AutoFontScale, s.AutoFitColumns,    s.PrintSelection, s.OnePageWide,
                            s.FontScale,   s.PageScale,     s.PrintHeaders,      s.ShowAutoSelection,
                            s.AutoSelection, s.LeftMargin,  s.RightMargin,       s.TopMargin,      s.BottomMargin};
  };
  const auto offers = [](const TPrintSettingsRec& s) {
    return std::vector<int>{s.ShowFontScale, s.ShowPrintSelection, s.ShowAutoFitColumns, s.ShowPageScale,
                            s.ShowPrintHeaders};
  };

  ShowFontScalePrintOption(book, 7);
  TPrintSettingsRec s = GetPrintSettings(book.Tables, 7);
  EXPECT_EQ(offers(s), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(choices(s), choices(mine));
  EXPECT_EQ(offers(GetPrintSettings(book.Tables, 8)), offers(mine));

  // A table window offers everything; without a selection to print, a stored choice for it goes.
  ShowGridPrintOptions(book, 7);
  s = GetPrintSettings(book.Tables, 7);
  EXPECT_EQ(offers(s), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(choices(s), choices(mine));
  ShowGridPrintOptions(book, 7, false);
  s = GetPrintSettings(book.Tables, 7);
  EXPECT_EQ(offers(s), (std::vector<int>{1, 0, 1, 1, 1}));
  EXPECT_EQ(s.PrintSelection, 0);
  EXPECT_EQ(choices(GetPrintSettings(book.Tables, 8)), choices(mine));
}

}  // namespace
}  // namespace kv
