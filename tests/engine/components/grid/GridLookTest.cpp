/*
 * Checks how the grid model chooses the background, font and text colour of a cell from its flags,
 * its value and the model's switches. Apart from the static contrast rule, the tests set public
 * fields on a small grid from MakeGrid and compare what the colour and font calls return. Column 0
 * and row 0 are the fixed cells, and data starts at 1. Where several rules compete, a test changes
 * one setting at a time on the same grid, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GridTestUtil.h"
#include "engine/components/grid/KVGridModel.h"

namespace kv {

using test::MakeGrid;

TEST(GridLook, BackgroundByFlags) {
  struct Case {
    uint32_t flags;
    TCellValue value;
    bool extraColours;
    // Switches the meaning of cfMarked: off, a numeric value is itself the colour; on, the cell
    // counts as a search hit.
    bool markCells;
    int32_t expected;
  };
  TKVGridModel g = MakeGrid(2, 2);
  const Case cases[] = {
      {0, {}, false, false, gclWhite},
      {cfBackground1, {}, false, false, 0xF0FBFF},
      {cfBackground3, {}, false, false, 0xF0CAA6},
      {cfBackground1 | cfBackground2, {}, true, false, 0xC0FFC0},
      {cfBackground1 | cfBackground2, {}, false, false, 0xF0FBFF},  // without the extra colours the first bit
      {cfBackground2 | cfBackground3, {}, true, false, 0xC0C0FF},
      {cfBackground1 | cfBackground3, {}, true, false, 0xC0C0C0},
      {cfMarked, 0x000080, false, false, 0x000080},                   // a colour cell shows its value
      {cfMarked | cfBackground2, 0x000080, false, true, gclLime},    // a search hit
      {cfMarked | cfBackground2, "geen kleur", false, false, 0xC0DCC0},
  };
  for (const Case& c : cases) {
    // Both switches are set for every case because the cases share one grid.
    g.UseExtraBGColors = c.extraColours;
    g.MarkCells = c.markCells;
    EXPECT_EQ(g.GetCellBackgroundColor(c.flags, c.value), c.expected) << std::hex << c.flags;
  }
}

TEST(GridLook, ContrastIsBlackOnLightAndWhiteOnDark) {
  EXPECT_EQ(TKVGridModel::ContrastColor(0xFFFFFF), gclBlack);
  EXPECT_EQ(TKVGridModel::ContrastColor(0x000080), gclWhite);
  // The three colour bytes are summed: 128 + 128 + 129 = 385.
  EXPECT_EQ(TKVGridModel::ContrastColor(0x808081), gclBlack);  // 385 is light
  EXPECT_EQ(TKVGridModel::ContrastColor(0x808080), gclWhite);  // 384 is not
  EXPECT_THROW(TKVGridModel::ContrastColor(-1), std::out_of_range);
}

// The first rule that holds chooses a data cell's background.
TEST(GridLook, DataCellBackgroundPrecedence) {
  TKVGridModel g = MakeGrid(3, 3);
  g.SetSelectedColumn(1);
  g.CreateDataArrays(4, 4);
  // One cell qualifies for several rules at once, so each later step must switch off the rule that
  // won before it.
  g.CellFlags(2, 2) = cfText | cfMarked | cfBackground2;
  g.MarkCells = true;
  EXPECT_EQ(g.DataCellColor(2, 2, true), g.SelectedCellColor);
  EXPECT_EQ(g.DataCellColor(2, 2, false), g.MarkCellsColor);
  g.MarkCells = false;
  g.CutCopyRangeActive = true;
  // Left, top, right, bottom: columns 2 to 3 and rows 1 to 2, which takes in cell (2, 2).
  g.CutCopyRange = {2, 1, 3, 2};
  EXPECT_EQ(g.DataCellColor(2, 2, false), g.CutCopyBackgroundcolor);
  g.CutCopyRange = {0, 0, 0, 0};
  g.MarkRows = true;
  // Only column 3 is selected, so cell (2, 2) gets its colour from sharing row 2.
  g.Selection = {3, 2, 3, 2};
  EXPECT_EQ(g.DataCellColor(2, 2, false), g.SelectedRowColor);
  g.MarkRows = false;
  g.AutoRowSelect = true;
  // Column 1 is the mark column, so this marks row 2.
  g.CellData(1, 2) = true;
  EXPECT_EQ(g.DataCellColor(2, 2, false), g.BackgroundColor3);
  g.AutoRowSelect = false;
  EXPECT_EQ(g.DataCellColor(2, 2, false), g.BackgroundColor2);
  EXPECT_EQ(g.DataCellColor(3, 2, false), gclWhite);  // CellColor
}

TEST(GridLook, AMergedCellTakesTheLookOfItsRunsFirstCell) {
  TKVGridModel g = MakeGrid(2, 4);
  g.RowOrder = {0, 2, 1};
  g.CellFlags(2, 2) = cfText | cfMerged | cfBackground1 | cfBold;
  g.CellFlags(3, 2) = cfText | cfMerged;
  g.CellFlags(4, 2) = cfText | cfMerged | cfMergeEnd;
  // Column 4 closes the run that starts in column 2, the only cell with a background and bold.
  EXPECT_EQ(g.DataCellColor(4, 1, false), g.BackgroundColor1);  // shown row 1 holds stored row 2
  EXPECT_EQ(g.CellFont(4, 1, false).Style, fsBold);
}

TEST(GridLook, AmountColourBySign) {
  struct Case {
    double value;
    uint32_t extra;
    bool coloured;
    int32_t colour;
  };
  const Case cases[] = {
      {-1234.5, 0, true, gclRed},
      {0.002, 0, true, gclGreen},
      {0.0005, 0, false, 0},   // keeps the font's colour
      {-0.0004, 0, false, 0},  // shown as 0,00: no sign, and too small
      {-5, cfAltFont1, false, 0},  // an alternative font is never recoloured
  };
  TKVGridModel g = MakeGrid(1, 1, cfCurrency);
  for (const Case& c : cases) {
    g.CellFlags(1, 1) = cfCurrency | c.extra;
    g.CellData(1, 1) = c.value;
    int32_t colour = 0;
    // GetCellText takes the row before the column, unlike CellData and CellFlags.
    const std::string text = g.GetCellText(ctmScreen, 1, 1);
    EXPECT_EQ(g.CurrencyTextColor(1, 1, text, colour), c.coloured) << c.value;
    if (c.coloured) {
      EXPECT_EQ(colour, c.colour) << c.value;
    }
  }
  g.CurrencyInColor = false;
  g.CellFlags(1, 1) = cfCurrency;
  int32_t colour = 0;
  // The cell still holds -5 and no longer has the alternative font, so only the switch keeps it
  // uncoloured.
  EXPECT_FALSE(g.CurrencyTextColor(1, 1, "-5,00", colour));
}

TEST(GridLook, FixedCellsOfTheSelectionLightUp) {
  TKVGridModel g = MakeGrid(4, 4);
  g.Selection = {2, 2, 3, 3};
  g.CellFlags(2, 0) = cfText | cfItalic;
  EXPECT_EQ(g.CellFont(2, 0, false).Color, g.FixedCellMarkedFontColor);
  // Bold is added to the cell's own italic and does not replace it.
  EXPECT_EQ(g.CellFont(2, 0, false).Style, fsBold | fsItalic);
  EXPECT_EQ(g.CellFont(1, 0, false).Color, g.FixedFont().Color);
  EXPECT_EQ(g.CellFont(0, 3, false).Color, g.FixedCellMarkedFontColor);
  EXPECT_EQ(g.CellFont(0, 1, false).Color, g.FixedFont().Color);
  // A grid that selects whole rows would light every header up: it lights none.
  g.Selection = {1, 2, 4, 2};
  EXPECT_EQ(g.CellFont(2, 0, true).Color, g.FixedFont().Color);
  // The fixed cell of the selected row still lights up; only the column headers stay plain.
  EXPECT_EQ(g.CellFont(0, 2, true).Color, g.FixedCellMarkedFontColor);
  // Data cells: the alternative fonts.
  g.CellFlags(2, 2) = cfText | cfAltFont2;
  // Cell (2, 2) lies inside the selection and still gets its alternative font.
  EXPECT_EQ(g.CellFont(2, 2, false), g.AltFont2);
}

}  // namespace kv
