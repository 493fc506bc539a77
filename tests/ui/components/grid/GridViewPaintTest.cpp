#include <gtest/gtest.h>

#include <QFontMetrics>
#include <iterator>
#include <set>

#include "GridViewTestUtil.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"

namespace kv {

using test::Bgr;
using test::Cell;
using test::InkIn;
using test::Picture;

namespace {

// The ink pixel that differs most from the background: the pure colour of antialiased text.
QColor StrongestInk(const QImage& img, int left, int top, int right, int bottom, const QColor& background) {
  QColor best = background;
  int bestDistance = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const QColor c = img.pixelColor(x, y);
      const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue());
      if (d > bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
  return best;
}

bool Reddish(const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
bool Greenish(const QColor& c) { return c.green() > 90 && c.red() < 60 && c.blue() < 60; }
bool Darkish(const QColor& c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; }
bool Whitish(const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

// A grid that paints its own backgrounds and lines, white cells.
std::unique_ptr<TKVGrid> PaintingGrid(int dataRows, int dataCols, uint32_t type, int width = 500) {
  auto g = test::MakeGridView(dataRows, dataCols, type, width);
  g->Model().DefaultDrawing = false;
  for (int c = 0; c <= dataCols; ++c) g->Model().ColWidths[static_cast<std::size_t>(c)] = 90;
  g->Model().SetCurrentCell(dataCols, dataRows);  // keep the selection off the cells looked at
  g->Invalidate();
  return g;
}

}  // namespace

TEST(GridViewPaint, AmountsShowTheSymbolLeftAndTheAmountRightColouredBySign) {
  auto g = PaintingGrid(5, 2, cfCurrency);
  TKVGridModel& m = g->Model();
  const double values[] = {-1234.5, 0.002, 0.0005, -5};
  for (int r = 1; r <= 4; ++r) m.CellData(1, r) = values[r - 1];
  m.AddCellFlags(4, 4, 1, 1, cfAltFont1);  // an alternative font keeps its own colour
  m.CellFlags(2, 1) = cfText | cfMarked;  // colour cells
  m.CellData(2, 1) = 0x000080;
  m.CellFlags(2, 2) = cfText | cfMarked;
  m.CellData(2, 2) = 0xFFFFFF;
  g->Invalidate();
  const QImage img = Picture(*g);
  test::SaveShot(g.get(), "grid_amounts");
  const QColor white(Qt::white);

  const TRect r = Cell(*g, 1, 1);
  const test::TInk ink = InkIn(img, r.Left, r.Top, r.Right, r.Bottom, white);
  // The symbol starts 5 pixels in; the amount ends 5 pixels before the edge (the glyph's own
  // side bearing may leave a pixel or two free).
  EXPECT_GE(ink.Left, r.Left + 5);
  EXPECT_LE(ink.Left, r.Left + 6);
  EXPECT_LE(ink.Right, r.Right - 6);
  EXPECT_GE(ink.Right, r.Right - 8);
  const int mid = (r.Left + r.Right) / 2;
  EXPECT_TRUE(Reddish(StrongestInk(img, mid, r.Top, r.Right, r.Bottom, white)));
  EXPECT_FALSE(Reddish(StrongestInk(img, r.Left, r.Top, r.Left + 16, r.Bottom, white)));  // the symbol is not

  const auto amountInk = [&](int row) {
    const TRect c = Cell(*g, 1, row);
    return StrongestInk(img, (c.Left + c.Right) / 2, c.Top, c.Right, c.Bottom, white);
  };
  EXPECT_TRUE(Greenish(amountInk(2)));  // 0.002
  EXPECT_TRUE(Darkish(amountInk(3)));   // 0.0005 keeps the font colour
  EXPECT_TRUE(Greenish(amountInk(4)));  // -5 in the green alternative font, not red

  const TRect dark = Cell(*g, 2, 1);
  const QColor darkRed(0x80, 0, 0);
  EXPECT_EQ(img.pixelColor(dark.Left + 1, dark.Top + 1), darkRed);
  EXPECT_TRUE(Whitish(StrongestInk(img, dark.Left, dark.Top, dark.Right, dark.Bottom, darkRed)));
  const TRect light = Cell(*g, 2, 2);
  EXPECT_EQ(img.pixelColor(light.Left + 1, light.Top + 1), white);
  EXPECT_TRUE(Darkish(StrongestInk(img, light.Left, light.Top, light.Right, light.Bottom, white)));
}

TEST(GridViewPaint, MergedRunCarriesOneTextAcrossItsCells) {
  auto g = PaintingGrid(2, 8, cfText, 420);
  TKVGridModel& m = g->Model();
  for (int c = 1; c <= 8; ++c) m.ColWidths[static_cast<std::size_t>(c)] = 70;
  m.CellData(1, 1) = "Overzicht van alle vaste lasten per maand";
  m.CellFlags(1, 1) = cfText | cfMerged;
  m.CellFlags(2, 1) = cfText | cfMerged;
  m.CellFlags(3, 1) = cfText | cfMerged | cfMergeEnd;
  m.CellData(2, 1) = "verborgen";  // a run shows only its first cell's text
  g->SetLeftCol(1);
  g->Invalidate();
  const QImage whole = Picture(*g);
  test::SaveShot(g.get(), "grid_merged");
  const QColor white(Qt::white);
  const TRect a = Cell(*g, 1, 1), b = Cell(*g, 2, 1), c = Cell(*g, 3, 1);
  EXPECT_GT(InkIn(whole, a.Left, a.Top, a.Right, a.Bottom, white).Count, 0);
  EXPECT_GT(InkIn(whole, b.Left, b.Top, b.Right, b.Bottom, white).Count, 0);
  EXPECT_GT(InkIn(whole, c.Left, c.Top, c.Right, c.Bottom, white).Count, 0);
  // No grid line between the cells of the run.
  EXPECT_EQ(whole.pixelColor(a.Right, a.Top + 1), white);
  EXPECT_EQ(whole.pixelColor(b.Right, b.Top + 1), white);

  // Scrolled so that only the last cell of the run shows: it shows the same right part.
  g->SetLeftCol(3);
  ASSERT_EQ(g->LeftCol(), 3);
  const QImage scrolled = Picture(*g);
  test::SaveShot(g.get(), "grid_merged_scrolled");
  const TRect c2 = Cell(*g, 3, 1);
  ASSERT_LT(c2.Left, c.Left);
  int same = 0, ink = 0;
  for (int y = c.Top; y < c.Bottom; ++y)
    for (int x = 0; x < c.Right - c.Left; ++x) {
      const QColor before = whole.pixelColor(c.Left + x, y);
      if (before != white) ++ink;
      if (before == scrolled.pixelColor(c2.Left + x, y)) ++same;
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(same, (c.Right - c.Left) * (c.Bottom - c.Top));
}

namespace {

// The signs in a header cell's top-right corner, '#' where the pen drew: columns right-12 ..
// right-2, rows top+1 .. top+7.
std::vector<std::string> HeaderSigns(TKVGrid& g, const QImage& img, int col) {
  const TRect r = Cell(g, col, 0);
  const QColor pen = g.ToQColor(g.Model().FixedFont().Color);
  std::vector<std::string> lines;
  for (int y = r.Top + 1; y <= r.Top + 7; ++y) {
    std::string line;
    for (int x = r.Right - 12; x <= r.Right - 2; ++x) line += img.pixelColor(x, y) == pen ? '#' : '.';
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST(GridViewPaint, HeaderSignsOfSortingAndFilters) {
  auto g = PaintingGrid(3, 3, cfText);
  TKVGridModel& m = g->Model();
  m.FiltersAllowed = true;
  m.CreateDataArrays(4, 4);  // filters exist for grids sized while they are allowed
  m.SetDefaultCellFlags(0, 0);
  for (int c = 1; c <= 3; ++c) m.CellData(c, 0) = "k";
  m.SortingAllowed = true;
  m.SetSortColumn(1);
  m.SetSortMode(1);
  m.FilterRecs[2].Active = true;
  m.FilterRecs[3].Active = true;
  m.SortSecondColumn = true;
  m.SecondSortColumn = 3;
  g->Invalidate();
  QImage img = Picture(*g);
  test::SaveShot(g.get(), "grid_header_signs");
  const std::vector<std::string> ascending = {
      "...........",  //
      "......#####",  // the triangle points down
      ".......###.",  //
      "........#..",  //
      "...........",  //
      "...........",  //
      "...........",  //
  };
  EXPECT_EQ(HeaderSigns(*g, img, 1), ascending);
  const std::vector<std::string> filtered = {
      "...........",  //
      "......####.",  // the letter F
      "......#....",  //
      "......###..",  //
      "......#....",  //
      "......#....",  //
      "......#....",  //
  };
  EXPECT_EQ(HeaderSigns(*g, img, 2), filtered);
  // The secondary sort column's chevron pushes its F six pixels to the left.
  const std::vector<std::string> secondaryAndFiltered = HeaderSigns(*g, img, 3);
  EXPECT_EQ(secondaryAndFiltered[1].substr(0, 4), "####");
  EXPECT_EQ(secondaryAndFiltered[6].substr(0, 4), "#...");

  m.SetSortMode(2);
  m.SortSecondColumn = false;
  g->Invalidate();
  img = Picture(*g);
  const std::vector<std::string> descending = {
      "...........",  //
      "........#..",  // and up for descending
      ".......###.",  //
      "......#####",  //
      "...........",  //
      "...........",  //
      "...........",  //
  };
  EXPECT_EQ(HeaderSigns(*g, img, 1), descending);
  EXPECT_EQ(HeaderSigns(*g, img, 3), filtered);

  m.FilterRecs[1].Active = true;  // sorted and filtered
  g->Invalidate();
  img = Picture(*g);
  const std::vector<std::string> both = HeaderSigns(*g, img, 1);
  EXPECT_EQ(both[1], "####....#..");
  EXPECT_EQ(both[3], "###...#####");
}

TEST(GridViewPaint, MarkBoxesAndTheHeaderBox) {
  auto g = PaintingGrid(3, 2, cfText);
  TKVGridModel& m = g->Model();
  m.SetSelectedColumn(1);
  m.CreateDataArrays(4, 3);
  m.CellData(1, 2) = true;
  g->Invalidate();
  const QImage img = Picture(*g);
  const QColor cross = Bgr(m.CurrencyNegColor);
  const QColor box = g->ToQColor(m.Font.Color);
  const auto crossed = [&](int row) {
    const TRect r = Cell(*g, 1, row);
    const int y0 = r.Top + (r.Height() - 10) / 2;
    EXPECT_EQ(img.pixelColor(r.Left + 5, y0), box);
    EXPECT_EQ(img.pixelColor(r.Left + 14, y0 + 9), box);
    return img.pixelColor(r.Left + 6, y0 + 1) == cross && img.pixelColor(r.Left + 13, y0 + 8) == cross &&
           img.pixelColor(r.Left + 6, y0 + 8) == cross;
  };
  EXPECT_TRUE(crossed(0));  // the header box shows what a click gives all rows: marked
  EXPECT_FALSE(crossed(1));
  EXPECT_TRUE(crossed(2));
}

TEST(GridViewPaint, LinesFromTheFlagWords) {
  auto g = PaintingGrid(4, 3, cfText);
  TKVGridModel& m = g->Model();
  m.AddCellFlags(1, 3, 2, 2, cfThickLeft);
  m.AddCellFlags(1, 1, 1, 3, cfThickTop);  // the first data row draws no thick top line
  m.AddCellFlags(2, 2, 1, 3, cfThickTop);
  m.AddCellFlags(3, 3, 3, 3, cfLineBottom);
  g->Invalidate();
  const QImage img = Picture(*g);
  test::SaveShot(g.get(), "grid_lines");
  const QColor line = g->ToQColor(m.GridLinesColor);
  const TRect c21 = Cell(*g, 2, 1), c12 = Cell(*g, 1, 2), c11 = Cell(*g, 1, 1), c33 = Cell(*g, 3, 3);
  EXPECT_EQ(img.pixelColor(c21.Left, c21.Top + 5), line);      // thick left: the cell's own first pixel
  EXPECT_EQ(img.pixelColor(c21.Left - 1, c21.Top + 5), line);  // and the line pixel
  EXPECT_NE(img.pixelColor(c11.Left + 5, c11.Top), line);
  EXPECT_EQ(img.pixelColor(c12.Left + 5, c12.Top), line);
  EXPECT_EQ(img.pixelColor(c12.Left + 5, c12.Top - 1), line);
  EXPECT_EQ(img.pixelColor(c33.Left + 5, c33.Bottom), line);
  EXPECT_EQ(img.pixelColor(c33.Left + 5, c33.Bottom - 1), Qt::white);
}

TEST(GridViewPaint, AutoSizedColumnsAndRows) {
  auto g = test::MakeGridView(3, 3, cfText, 400);
  TKVGridModel& m = g->Model();
  m.SetSelectedColumn(1);
  m.CreateDataArrays(4, 4);
  m.SetDefaultCellFlags(0, 0);
  m.CellData(3, 2) = std::string(300, 'W');  // far wider than the grid
  g->AutoSizeColumns(0, 3, 0);
  EXPECT_EQ(m.ColWidths[2], 22);  // an empty column: 10 + 12
  EXPECT_EQ(m.ColWidths[1], 20);  // the mark column
  EXPECT_EQ(m.ColWidths[3], g->viewport()->width() - 10);

  // A filter hides a row; resetting the row heights shows it again.
  m.RowHeights[2] = -1;
  g->ResetRowHeights();
  const int h = QFontMetrics(TKVGrid::ToQFont(m.Font)).height() + 5;
  const int hf = QFontMetrics(TKVGrid::ToQFont(m.FixedFont())).height() + 5;
  EXPECT_EQ(m.RowHeights[2], std::max(h, hf));
  EXPECT_EQ(m.DefaultRowHeight, std::max(h, hf));
}

namespace {

// Sizes the columns of `g` to their texts and expects each as wide as its widest cell measured
// on its own (plus the margin), within the grid.
void ExpectSizedAsEachCellMeasuredAlone(TKVGrid& g, int cols, int rows) {
  g.AutoSizeColumns(0, cols - 1, 0);
  const int widest = g.viewport()->width() - 10;
  for (int c = 0; c < cols; ++c) {
    int w = 10;
    for (int r = 0; r < rows; ++r) w = std::max(w, g.MeasureCellWidth(c, r));
    EXPECT_EQ(g.Model().ColWidths[static_cast<std::size_t>(c)], std::min(w + 12, widest)) << "column " << c;
  }
}

}  // namespace

TEST(GridViewPaint, AutoSizedColumnsAreAsWideAsTheWidestTextOfEachCellAsMeasuredAlone) {
  // Every kind of cell the sizing knows by its value or its own string, each value repeated in
  // other fonts and flags, next to cells whose text is made: the widths are those of measuring
  // every cell's text on its own.
  auto g = test::MakeGridView(3, 3, cfText, 2000);
  TKVGridModel& m = g->Model();
  const int rows = 40, cols = 8;
  m.CreateDataArrays(rows, cols);
  m.SetDefaultCellFlags(0, 0);
  m.SetCurFixX(2);
  for (int r = 1; r < rows; ++r) {
    const uint32_t font = r % 3 == 0 ? cfAltFont1 : r % 3 == 1 ? cfAltFont2 : 0;
    const uint32_t bold = r % 4 == 0 ? cfBold : 0;
    m.CellFlags(0, r) = cfDate | bold;
    m.CellData(0, r) = r % 5 == 0 ? TCellValue(std::string("31-12-2024")) : TCellValue(45000.0 + r % 7);
    m.CellFlags(1, r) = cfText | font | bold;
    m.CellData(1, r) = r % 6 == 0 ? TCellValue(1234.5) : TCellValue("Boodschappen " + std::to_string(r % 9));
    m.CellFlags(2, r) = cfCurrency | font | bold;
    if (r % 4 != 1)
      m.CellData(2, r) = r % 2 ? TCellValue(12345.678 * (r % 5)) : TCellValue(static_cast<int64_t>(r * 1000));
    m.CellFlags(3, r) = cfCurrency | (r % 8 == 0 ? cfEmpty : 0u) | font;
    m.CellData(3, r) = -0.5 * r;
    m.CellFlags(4, r) = cfCurrency | cfText;
    m.CellData(4, r) = "tekst " + std::to_string(r % 3);
    m.CellFlags(5, r) = cfInteger | font;
    m.CellData(5, r) = static_cast<int64_t>(r * r * 97);
    m.CellFlags(6, r) = cfYesNo;
    m.CellData(6, r) = r % 2 == 0;
    m.CellFlags(7, r) = cfDate | cfCurrency;
    m.CellData(7, r) = 45100.0 + r % 3;
  }
  ExpectSizedAsEachCellMeasuredAlone(*g, cols, rows);
}

TEST(GridViewPaint, AutoSizedColumnsOfThousandsOfRowsFindTheWidestTextFarDown) {
  // The sizing sums the texts' widths from the font's characters and pairs instead of shaping
  // every text: kerned pairs, ligatures, accents and the euro sign sum as shaping measures them,
  // and texts with other characters are shaped; the widest text of each column lies far down,
  // among thousands of texts that differ, and the widths are those of measuring each cell alone.
  auto g = test::MakeGridView(3, 3, cfText, 4000);
  TKVGridModel& m = g->Model();
  const int rows = 3000, cols = 5;
  m.CreateDataArrays(rows, cols);
  m.SetDefaultCellFlags(0, 0);
  m.SetCurFixX(2);
  const char* const words[] = {"AVATAR", "Tyrannie", "Wafel LTA", "office affiche", "café crème", "€ 12,50",
                               "Überweisung", "Łódź", "“citaat” – en…", "Ωμέγα", "Москва", "東京"};
  constexpr int kWords = static_cast<int>(std::size(words));
  for (int r = 1; r < rows; ++r) {
    const uint32_t font = r % 3 == 0 ? cfAltFont1 : r % 3 == 1 ? cfAltFont2 : 0;
    const uint32_t bold = r % 4 == 0 ? cfBold : 0;
    m.CellFlags(0, r) = cfText | font | bold;
    m.CellData(0, r) = std::string(words[r % kWords]) + " " + std::to_string(r);
    m.CellFlags(1, r) = cfCurrency | font;
    m.CellData(1, r) = (r % 2 ? -1.0 : 1.0) * (r * 3.17 + 0.01 * (r % 100));
    m.CellFlags(2, r) = cfText;
    m.CellData(2, r) = std::string(words[(r * 7) % kWords]);
    m.CellFlags(3, r) = cfText | bold;
    m.CellData(3, r) = "AV" + std::to_string(r % 50);
    m.CellFlags(4, r) = cfText;
    m.CellData(4, r) = "Ty " + std::to_string(r % 997);
  }
  // The widest of each column far down: with kerning that narrows it as a sum of advances would
  // not, with characters only shaping measures, in a bold cell, an amount of more digits.
  m.CellData(0, 2777) = std::string("AVAVAVAVAV Tyrannie ffi ffl Москва 東京 ") + words[4];
  m.CellData(1, 2888) = -98765432.12;
  m.CellData(2, 2950) = std::string("Wafel LTA “offici\xC3\xABle” – AVATAR…");
  m.CellData(3, 2999) = "AVAVAVAVAVAVAVAVAVAV";
  m.CellFlags(4, 2990) = cfText | cfBold;
  m.CellData(4, 2990) = "Ty 12345678";
  ExpectSizedAsEachCellMeasuredAlone(*g, cols, rows);
}

TEST(GridViewPaint, PaintingErrorsAreReportedThreeTimesThenTheUserMaySwitchPaintingOff) {
  ScriptedDialogHost host;
  auto g = PaintingGrid(2, 2, cfText);
  TKVGridModel& m = g->Model();
  m.CellData(2, 2) = "zichtbaar";
  m.CellFlags(1, 1) = cfText | cfMarked;
  m.CellData(1, 1) = -5;  // a colour cell with no colour: each paint of it fails
  g->Invalidate();
  // Each frame paints the failing cell once; the boxes come once the frame is done.
  QApplication::processEvents();
  while (m.DrawErrorCount < 11) Picture(*g);
  QApplication::processEvents();
  const auto frame = [&] {
    Picture(*g);
    QApplication::processEvents();
  };
  ASSERT_EQ(host.Count(), 3u);
  EXPECT_EQ(host.Boxes()[0].message,
            "Fout tijdens het tekenen van Datagrid (TestGrid), Cell [1,1] ! Foutmelding: Range check error (Fout #0)");
  EXPECT_NE(host.Boxes()[2].message.find("(Fout #2)"), std::string::npos);
  EXPECT_EQ(m.DrawErrorCount, 11);

  host.Answer(mrNo);  // the twelfth asks; "Nee" goes on painting and asking
  frame();
  ASSERT_EQ(host.Count(), 4u);
  EXPECT_EQ(host.LastBox().message.rfind("Er zijn meer dan 10 errors waargenomen", 0), 0u);
  EXPECT_FALSE(m.DrawingSuspended);
  host.Answer(mrYes);
  frame();
  EXPECT_TRUE(m.DrawingSuspended);
  EXPECT_TRUE(host.AllAnswersUsed());

  // Suspended: no more errors, and no cell content.
  const std::size_t boxes = host.Count();
  const QImage img = Picture(*g);
  QApplication::processEvents();
  EXPECT_EQ(host.Count(), boxes);
  const TRect r = Cell(*g, 2, 2);
  EXPECT_EQ(InkIn(img, r.Left, r.Top, r.Right, r.Bottom, g->ToQColor(m.Color)).Count, 0);
  m.CreateDataArrays(3, 3);  // a new grid paints again
  EXPECT_FALSE(m.DrawingSuspended);
  EXPECT_EQ(m.DrawErrorCount, 0);
}

// Scrolling a very long list paints only the cells on screen, whatever the position.
TEST(GridViewPaint, ALongListPaintsOnlyTheVisibleCells) {
  constexpr int kRows = 200000;
  auto g = test::MakeGridView(kRows, 4, cfFloat, 500, 260);
  TKVGridModel& m = g->Model();
  for (int r = 1; r <= kRows; ++r) m.CellData(1, r) = static_cast<double>(r);
  std::set<int> rowsPainted;
  g->OnDrawDataCell = [&](QPainter&, int, int row, const TRect&, TGridDrawState) { rowsPainted.insert(row); };
  const int onScreen = (g->VisibleRowCount() + 1) * (g->VisibleColCount() + 1);  // the fixed ones included
  ASSERT_LT(onScreen, 100);

  const auto frameAt = [&](int top) {
    rowsPainted.clear();
    g->SetTopRow(top);
    Picture(*g);
    EXPECT_LE(g->PaintedCellCount(), onScreen) << top;
    EXPECT_GT(g->PaintedCellCount(), 0) << top;
    EXPECT_EQ(*rowsPainted.begin(), 0);
    EXPECT_EQ(*std::next(rowsPainted.begin()), g->TopRow());
    EXPECT_LE(*rowsPainted.rbegin(), g->TopRow() + g->VisibleRowCount());
  };
  frameAt(1);
  frameAt(150000);
  frameAt(kRows);  // the last rows fill the screen
  EXPECT_EQ(*rowsPainted.rbegin(), kRows);

  // Keys and the wheel scroll there too.
  m.SetCurrentCell(1, 100000);
  test::Key(*g, Qt::Key_PageDown);
  rowsPainted.clear();
  Picture(*g);
  EXPECT_LE(g->PaintedCellCount(), onScreen);
  EXPECT_TRUE(rowsPainted.count(m.Row));
}

}  // namespace kv
