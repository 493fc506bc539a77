/*
 * Pins down how a text search over a grid picks, marks and reports its hits, and which figures are
 * given for a selected block of cells. The search tests build a small grid, run SearchText on it
 * and then read back the cell flags, the current cell and the messages caught by a
 * ScriptedDialogHost. The four switches of SearchText are, in order: go on from the last hit,
 * include fixed cells, mark the hits, and select the rows with hits. The statistics tests compare
 * lines literally, decimal comma and padding included.
 */
#include <gtest/gtest.h>

#include "GridTestUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridSearch.h"
#include "engine/components/grid/KVGridStatistics.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

using test::MakeGrid;

namespace {

// A grid of 8 data rows: a text, a date, an amount and a float column, and a mark column
// after them when asked.
TKVGridModel SearchGrid(bool markColumn = false) {
  TKVGridModel g(DutchFormatSettings());
  // Column 5 lies past the four data columns, so a hit has the same column number with or without
  // the mark column.
  if (markColumn) g.SetSelectedColumn(5);
  g.SetGridSize(9, markColumn ? 6 : 5, 1, 1);
  g.ColumnTypes = {cfText, cfText, cfDate, cfCurrency, cfFloat, cfYesNo};
  // The list above has six types, but the grid has five columns unless the mark column is asked
  // for; the cut leaves one type per column.
  g.ColumnTypes.resize(static_cast<std::size_t>(g.GetColumns()));
  g.SetDefaultCellFlags(0, 0);
  const char* names[] = {"Jan Jansen", "Piet Pietersen", "Klaas", "jan de vries", "Marie", "Anna", "Piet", "Els"};
  for (int r = 1; r <= 8; ++r) {
    g.CellData(1, r) = names[r - 1];
    // The figures follow from the row number: row 3 holds 3 January 2024, the amount 30 and the
    // float 3. The expected cells in the tests lean on this.
    g.CellData(2, r) = EncodeDate(2024, 1, r);
    g.CellData(3, r) = 10.0 * r;
    g.CellData(4, r) = static_cast<double>(r);
  }
  return g;
}

// Goes row by row, and from left to right within a row, so expected lists must have that order:
// (4, 1) comes before (1, 6). Fixed cells are included, which lets a test see a mark in the
// header.
std::vector<std::pair<int, int>> MarkedCells(const TKVGridModel& g) {
  std::vector<std::pair<int, int>> out;
  for (int r = 0; r < g.GetRows(); ++r)
    for (int c = 0; c < g.GetColumns(); ++c)
      if (g.CellFlags(c, r) & cfMarked) out.emplace_back(c, r);
  return out;
}

}  // namespace

TEST(GridSearch, WhatATextReadsAsDecidesWhichCellsItHits) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, int>> hits;  // (column, row)
  };
  // In the last case NOT takes in jan alone, which leaves rows 2 and 7. If it covered the whole of
  // jan AND piet, the other names would hit as well, since no name holds both.
  const Case cases[] = {
      {"12,5", {{3, 2}}},                        // an amount typed with a decimal comma
      {"12.5", {{3, 2}}},                        // a point reads as a number too, not as a date
      {"3-1-2024", {{2, 3}}},                    // a date hits date cells only
      {"jan", {{1, 1}, {1, 4}}},                 // a text, without regard to case
      {"piet OR els", {{1, 2}, {1, 7}, {1, 8}}},  // an expression
      {"NOT jan AND piet", {{1, 2}, {1, 7}}},
  };
  for (const Case& c : cases) {
    ScriptedDialogHost host;
    TKVGridModel g = SearchGrid();
    g.CellData(3, 2) = 12.5;
    // A near miss: 12.499 rounds to 12,50 at two decimals, but it is not 12.5 and must not hit.
    g.CellData(3, 3) = 12.499;
    g.CellData(4, 3) = EncodeDate(2024, 1, 3);  // the date's number in a float cell
    TKVGridSearch search;
    EXPECT_EQ(search.SearchText(g, c.text, false, false, true, false), static_cast<int>(c.hits.size())) << c.text;
    EXPECT_EQ(MarkedCells(g), c.hits) << c.text;
  }
}

TEST(GridSearch, MarkingReportsTheCountAndMarksEveryHit) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid();
  TKVGridSearch search;
  // Piet Pietersen holds the text twice but counts once: the result is a number of cells, here
  // those in rows 2 and 7.
  EXPECT_EQ(search.SearchText(g, "piet", false, false, true, false), 2);
  EXPECT_TRUE(g.MarkCells);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"\"piet\" is 2 keer gevonden en gemarkeerd."}));
  // The current cell goes to the first hit, not to the last one.
  EXPECT_EQ(g.Col, 1);
  EXPECT_EQ(g.Row, 2);

  // The next search clears the marks of this one.
  host.Clear();
  EXPECT_EQ(search.SearchText(g, "xyz", false, false, true, false), 0);
  EXPECT_TRUE(MarkedCells(g).empty());
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"\"xyz\" niet gevonden."}));
}

TEST(GridSearch, WithoutMarkingItStopsAtTheFirstHitAndSaysNothing) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid();
  // The current cell starts in the bottom right corner, below both hits. With the first switch off
  // the search begins at the top all the same, so it finds row 2.
  g.SetCurrentCell(4, 8);
  TKVGridSearch search;
  EXPECT_EQ(search.SearchText(g, "piet", false, false, false, false), 1);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_FALSE(g.MarkCells);
  EXPECT_TRUE(MarkedCells(g).empty());
  EXPECT_EQ(std::make_pair(g.Col, g.Row), std::make_pair(1, 2));
  EXPECT_EQ(std::make_pair(search.LastHitCol, search.LastHitRow), std::make_pair(1, 2));
}

TEST(GridSearch, SearchNextGoesOnAfterTheLastHit) {
  ScriptedDialogHost host;
  TKVGridModel g = MakeGrid(8, 5, cfText);
  // Every data cell is a hit, so the steps below show the order in which cells are visited.
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 5; ++c) g.CellData(c, r) = "x";
  TKVGridSearch search;
  // The place to go on from is set by hand, so no earlier search is needed. After (3, 7) come (4,
  // 7) and (5, 7), and past the last column the first data column of row 8.
  search.LastHitRow = 7;
  search.LastHitCol = 3;
  EXPECT_EQ(search.SearchText(g, "x", true, false, false, false), 1);
  EXPECT_EQ(std::make_pair(search.LastHitCol, search.LastHitRow), std::make_pair(4, 7));
  EXPECT_EQ(search.SearchText(g, "x", true, false, false, false), 1);
  EXPECT_EQ(std::make_pair(search.LastHitCol, search.LastHitRow), std::make_pair(5, 7));
  EXPECT_EQ(search.SearchText(g, "x", true, false, false, false), 1);
  EXPECT_EQ(std::make_pair(search.LastHitCol, search.LastHitRow), std::make_pair(1, 8));
  // Past the last hit nothing is left: the current cell stays at the last hit.
  search.LastHitCol = 5;
  // LastHitRow is still 8 from the find before, so with column 5 the last hit is the bottom right
  // cell. The search does not start over at the top, and it says so in a message even though
  // marking is off.
  EXPECT_EQ(search.SearchText(g, "x", true, false, false, false), 0);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"\"x\" niet gevonden."}));
  EXPECT_EQ(std::make_pair(g.Col, g.Row), std::make_pair(5, 8));
}

TEST(GridSearch, FixedCellsOnlyWhenAsked) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid();
  g.CellData(1, 0) = "Naam";
  TKVGridSearch search;
  // The text stands in the header alone, so only the switch for fixed cells makes the difference
  // between these two searches.
  EXPECT_EQ(search.SearchText(g, "naam", false, false, true, false), 0);
  EXPECT_EQ(search.SearchText(g, "naam", false, true, true, false), 1);
  EXPECT_EQ(MarkedCells(g), (std::vector<std::pair<int, int>>{{1, 0}}));
  // The current cell stays out of the fixed cells.
  EXPECT_EQ(std::make_pair(g.Col, g.Row), std::make_pair(1, 1));
}

TEST(GridSearch, SelectingRowsMarksTheRowsWithHits) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid(true);
  g.MarkRow(5);  // a mark of the user that the search clears
  int selectEvents = 0;
  // The events are only checked to be more than zero; how often one search fires them is left
  // open.
  g.OnAfterSelectRow = [&] { ++selectEvents; };
  TKVGridSearch search;
  EXPECT_EQ(search.SearchText(g, "piet", false, false, false, true), 2);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"\"piet\" is 2 keer gevonden en de rijen zijn geselecteerd."}));
  std::vector<int> marked;
  for (int r = 1; r <= 8; ++r)
    if (g.IsRowMarked(r)) marked.push_back(r);
  EXPECT_EQ(marked, (std::vector<int>{2, 7}));
  // MarkedRowCount is a field of its own beside the row marks, so it is checked too: the cleared
  // row 5 must no longer count.
  EXPECT_EQ(g.MarkedRowCount, 2);
  EXPECT_GT(selectEvents, 0);
}

TEST(GridSearch, AWindowsExtraTextIsSearchedAsWell) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid();
  TKVGridSearch search;
  std::vector<std::pair<int, int>> asked;
  search.OnGetSpecialSearchString = [&](int col, int row, std::string& text) {
    asked.emplace_back(col, row);
    // The cell's own value is the number 6, so it can only hit through the text added here.
    if (col == 4 && row == 6) text = "=SOM(A1:A5)";
  };
  EXPECT_EQ(search.SearchText(g, "som", false, false, true, false), 1);
  EXPECT_EQ(MarkedCells(g), (std::vector<std::pair<int, int>>{{4, 6}}));
  // Eight data rows by four data columns make 32 calls, so the header row and the fixed column are
  // not asked for.
  EXPECT_EQ(asked.size(), 8u * 4u);
  // A number search tries the extra text as an expression too.
  search.OnGetSpecialSearchString = [](int col, int row, std::string& text) {
    if (col == 1 && row == 1) text = "=B7*40";
  };
  EXPECT_EQ(search.SearchText(g, "40", false, false, true, false), 2);  // the amount 40 and the formula
}

TEST(GridSearch, RowsHiddenByAFilterAreNotSearched) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid();
  g.SetRowHeight(2, -1);  // Piet Pietersen
  TKVGridSearch search;
  // Row 2 would be the first hit if it were shown; with it hidden the search lands on row 7.
  EXPECT_EQ(search.SearchText(g, "piet", false, false, false, false), 1);
  EXPECT_EQ(std::make_pair(g.Col, g.Row), std::make_pair(1, 7));
}

TEST(GridSearch, ColourCellsKeepTheirColour) {
  ScriptedDialogHost host;
  TKVGridModel g = SearchGrid();
  g.CellFlags(4, 1) = cfFloat | cfMarked;  // a colour cell: its value is its colour
  TKVGridSearch search;
  search.SearchText(g, "klaas", false, false, true, false);
  search.SearchText(g, "anna", false, false, true, false);
  // The mark that the first search put on (1, 3) is gone after the second one, while the flag set
  // by hand on (4, 1) outlives both.
  EXPECT_EQ(MarkedCells(g), (std::vector<std::pair<int, int>>{{4, 1}, {1, 6}}));
}

// ---- Statistics of the selection --------------------------------------------------------------------

TEST(GridSelectionStatistics, CountsAndFiguresOfTheSelectedCells) {
  TKVGridModel g = MakeGrid(4, 2, cfFloat);
  g.CellData(1, 1) = 2.0;
  g.CellData(1, 2) = 4.0;
  g.CellData(1, 3) = 6.0;
  g.CellFlags(1, 4) = cfEmpty;
  g.SetColumnType(2, cfText);
  g.CellData(2, 1) = "a";
  // The block is given as left, top, right and bottom, and the last argument is the number of
  // decimals. The text in column 2 lies outside the block, so Tekst stays at 0.
  const std::vector<std::string> lines = SelectionStatistics(g, {1, 1, 1, 4}, 2);
  // Worked out for 2, 4 and 6: the mean is 4 and the squared differences add up to 8. The sample
  // deviation is the root of 8/2, so 2,00 or 50% of the mean; the population one is the root of
  // 8/3, so 1,63 or 40,8%. The values rise by 2 per row, which is the slope. The shares of the
  // counts are taken over all four cells, the empty one included.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Aantal cellen     : 4",
                       "Lege cellen       : 1 (25,0%)",
                       "Gehele getallen   : 0 (0,0%)",
                       "Getallen          : 3 (75,0%)",
                       "Tekst             : 0 (0,0%)",
                       "Totaal            : 12,00",
                       "Minimum           : 2,00",
                       "Maximum           : 6,00",
                       "Mediaan           : 4,00",
                       "Gemiddelde        : 4,00",
                       "Std dev steekproef: 2,00 (50,0%)",
                       "Std dev populatie : 1,63 (40,8%)",
                       "Helling           : 2,00",
                   }));
}

TEST(GridSelectionStatistics, HiddenRowsCountOnlyInTheNumberOfCells) {
  TKVGridModel g = MakeGrid(4, 2, cfInteger);
  for (int r = 1; r <= 4; ++r) g.CellData(1, r) = r;
  g.SetColumnType(2, cfText);
  for (int r = 1; r <= 4; ++r) g.CellData(2, r) = "t";
  g.RowVisible[2] = false;
  g.RowVisible[3] = false;
  // Two columns by four rows make 8 cells. Only rows 1 and 4 are shown, so the total is 1 + 4 = 5,
  // but the shares are still taken over 8: 2 of 8 is 25,0%.
  const std::vector<std::string> lines = SelectionStatistics(g, {1, 1, 2, 4}, 0);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Aantal cellen     : 8");
  EXPECT_EQ(lines[2], "Gehele getallen   : 2 (25,0%)");
  EXPECT_EQ(lines[4], "Tekst             : 2 (25,0%)");
  EXPECT_EQ(lines[5], "Totaal            : 5");
}

TEST(GridSelectionStatistics, CellsWithoutAKindCountByWhatTheyHold) {
  // A list window's cells: filled without kind flags.
  TKVGridModel g = MakeGrid(5, 1, 0);
  g.CellData(1, 1) = "Boodschappen";
  g.CellData(1, 2) = "689,40";
  g.CellData(1, 3) = 12;
  g.CellData(1, 4) = "";
  g.CellData(1, 5) = 2.5;
  // The text 689,40 counts as a number, and 12 counts in both number lines, so 1 empty cell, 3
  // numbers and 1 text make up the 5. The total is 689,40 + 12 + 2,50 = 703,90.
  const std::vector<std::string> lines = SelectionStatistics(g, {1, 1, 1, 5}, 2);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"Aantal cellen     : 5", "Lege cellen       : 1 (20,0%)",
                                      "Gehele getallen   : 1 (20,0%)", "Getallen          : 3 (60,0%)",
                                      "Tekst             : 1 (20,0%)", "Totaal            : 703,90"}));
}

TEST(GridSelectionStatistics, WithoutNumbersTheFiguresShowADash) {
  TKVGridModel g = MakeGrid(2, 1, cfText);
  g.CellData(1, 1) = "a";
  const std::vector<std::string> lines = SelectionStatistics(g, {1, 1, 1, 2}, 2);
  // The five count lines are skipped. A total without numbers is 0,00, the other figures show a
  // dash, and the line for the median is left out.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.end()),
            (std::vector<std::string>{"Totaal            : 0,00", "Minimum           : -", "Maximum           : -",
                                      "Gemiddelde        : -", "Std dev steekproef: -", "Std dev populatie : -",
                                      "Helling           : -"}));
}

}  // namespace kv
