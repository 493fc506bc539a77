/*
 * Checks how stored options turn into the look of grids, ribbon and screen tips, and how a combo
 * box steps through its items. The grid tests fill one set of options, apply it to a grid model
 * and read the grid back; currency and number of screen colours are passed in separately, since
 * they belong to the running program. The ribbon and tip tests likewise combine stored options
 * with panel colours given by the caller. The stepping tests need no objects at all, only an
 * index, a count and a direction.
 */
#include <gtest/gtest.h>

#include "engine/mainwindow/ApplyGridSettings.h"
#include "engine/mainwindow/ApplyGridSettings.h"
#include "engine/components/ribbon/DisplaySettings.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {
namespace {

// The grid colours differ from each other and so do the four margins, so a value copied to the
// wrong field makes a test fail. Keep new values distinct as well.
TOpties SampleOpties() {
  TOpties o;
  o.DefGridRowHeight = 19;
  o.DefGridHeaderHeight = 27;
  o.ColorFixedCell = 0x112233;
  o.ColorGridcell = 0x445566;
  o.ColorGridSelCell = 0x778899;
  o.GridFixedFont = {"Tahoma", 10, 0x0000FF, 1};
  o.GridFont = {"Arial", 8, 0x00FF00, 2};
  o.PrintGridCellFont = {"Courier New", 7, 0, 0};
  o.PrintGridFixedFont = {"Times New Roman", 11, 0, 1};
  o.FixedGridCellShadow = true;
  o.UseFixedGridBM = false;
  o.GridNegCurrencyColor = 0x0000AA;
  o.GridPosCurrencyColor = 0x00AA00;
  o.PrintCurrenciesInBW = true;
  o.GridFocusRect = false;
  o.DefGridFixedMarkedColor = 0xABCDEF;
  o.GridBgColor1 = 0x010101;
  o.GridBgColor2 = 0x020202;
  o.GridSelRowColor = 0x030303;
  o.PrintTabelBGColor = false;
  o.PrintLMargin = 11;
  o.PrintTopMargin = 12;
  o.PrintRMargin = 13;
  o.PrintBottomMargin = 14;
  o.GridEdgeColor = 0x040404;
  o.UseGridEdgeColor = true;
  o.GridLineColor = 0x050505;
  return o;
}

TEST(ApplyGridSettings, CopiesTheTableSettingsOntoTheGrid) {
  TKVGridModel g(DutchFormatSettings());
  // Rows must exist before the settings are applied: the header height goes to row 0 only, which
  // gets 27 while the default stays 19.
  g.SetRows(5);
  g.SetColumns(3);
  ApplyGridSettings(g, SampleOpties(), 1, 1 << 24);
  EXPECT_EQ(g.Color, gclBtnFace);
  EXPECT_FALSE(g.DefaultDrawing);
  EXPECT_EQ(g.DefaultRowHeight, 19);
  EXPECT_EQ(g.RowHeights[0], 27);
  EXPECT_EQ(g.FixedColor, 0x112233);
  EXPECT_EQ(g.CellColor(), 0x445566);
  EXPECT_EQ(g.SelectedCellColor, 0x778899);
  EXPECT_EQ(g.FixedFont(), (TGridFont{"Tahoma", 10, 0x0000FF, 1}));
  // One option feeds the normal font and both alternative fonts.
  const TGridFont cell{"Arial", 8, 0x00FF00, 2};
  EXPECT_EQ(g.Font, cell);
  EXPECT_EQ(g.AltFont1, cell);
  EXPECT_EQ(g.AltFont2, cell);
  EXPECT_TRUE(g.FixedCellShadow());
  EXPECT_FALSE(g.UseFixedCellBitmap());
  EXPECT_EQ(g.CurrencyNegColor, 0x0000AA);
  EXPECT_EQ(g.CurrencyPosColor, 0x00AA00);
  EXPECT_FALSE(g.CurrencyInColor);  // amounts printed in black and white
  EXPECT_FALSE(g.DrawFocusedCell);
  EXPECT_EQ(g.PrintFont().Name, "Courier New");
  EXPECT_EQ(g.PrintFixedFont().Name, "Times New Roman");
  EXPECT_EQ(g.FixedCellMarkedFontColor, 0xABCDEF);
  EXPECT_EQ(g.BackgroundColor1, 0x010101);
  EXPECT_EQ(g.BackgroundColor2, 0x020202);
  // GridSelRowColor ends up in two places, here and in SelectedRowColor at the end of this test.
  EXPECT_EQ(g.BackgroundColor3, 0x030303);
  EXPECT_FALSE(g.PrintBGColor);
  EXPECT_EQ(g.PrintLeftMargin, 11);
  EXPECT_EQ(g.PrintTopMargin, 12);
  EXPECT_EQ(g.PrintRightMargin, 13);
  EXPECT_EQ(g.PrintBottomMargin, 14);
  EXPECT_TRUE(g.UseExtraBGColors);
  EXPECT_EQ(g.GridEdgeColor, 0x040404);
  EXPECT_TRUE(g.DrawCellEdge);
  EXPECT_EQ(g.GridLinesColor, 0x050505);
  EXPECT_EQ(g.SelectedRowColor, 0x030303);
}

TEST(ApplyGridSettings, CurrencyAndScreenColoursComeFromTheRunningProgram) {
  TKVGridModel g(DutchFormatSettings());  // a grid without rows yet
  // 256 colours is the highest count that still means low colour; 257 in the second call is the
  // first that switches to high colours.
  ApplyGridSettings(g, SampleOpties(), 0, 256);
  EXPECT_EQ(g.DisplayCurrency(), 0);  // guilders from the start
  EXPECT_FALSE(g.UseHighColors);
  // Applied again to the same grid, so currency and colour depth must follow later changes too.
  ApplyGridSettings(g, SampleOpties(), 1, 257);
  EXPECT_EQ(g.DisplayCurrency(), 1);
  EXPECT_TRUE(g.UseHighColors);
}

TEST(ApplyGridSettings, TheFixedCellBitmapWinsOverTheShadowAsTheOrderSays) {
  TOpties o = SampleOpties();
  // Both settings are on, but the grid keeps only one of them; the sample alone has the bitmap off
  // and would not show which wins.
  o.FixedGridCellShadow = true;
  o.UseFixedGridBM = true;
  TKVGridModel g(DutchFormatSettings());
  ApplyGridSettings(g, o, 1, 1 << 24);
  EXPECT_TRUE(g.UseFixedCellBitmap());
  EXPECT_FALSE(g.FixedCellShadow());
}

TEST(RibbonDisplaySettings, TakesTheUsersPanelColoursAndTheRibbonSettings) {
  TOpties o;
  o.RibBGcolor = true;
  o.KeyControl = false;
  o.KeyNr = 113;
  o.BBarGradients = true;
  o.TabFont = {"Tahoma", 9, 0x102030, 1};
  // The panel colours are taken from the arguments, the rest from the options.
  const TRibbonDisplaySettings s = RibbonDisplaySettings(o, 0xFFFFFF, 0xF0F0F0);
  EXPECT_EQ(s.PanelColorTop, 0xFFFFFF);
  EXPECT_EQ(s.PanelColorBottom, 0xF0F0F0);
  EXPECT_TRUE(s.BGColorToCB);
  EXPECT_FALSE(s.KeyBoardControl);
  EXPECT_EQ(s.KeyBoardControlKey, 113);
  EXPECT_TRUE(s.ToolBarGradient);
  EXPECT_EQ(s.Font.Name, "Tahoma");
  EXPECT_EQ(s.Font.Size, 9);
  EXPECT_EQ(s.Font.Style, 1);

  // The last colour serves both title and text, and the size 9 comes from TabFont.
  const TScreenTipColors tips = ScreenTipColors(o, 0xFFFFFF, 0xF0F0F0, 0x333333);
  EXPECT_EQ(tips.GradientStartColor, 0xFFFFFF);
  EXPECT_EQ(tips.GradientEndColor, 0xF0F0F0);
  EXPECT_EQ(tips.TitleColor, 0x333333);
  EXPECT_EQ(tips.TextColor, 0x333333);
  EXPECT_EQ(tips.FontSize, 9);
}

// The result -1 means that there is nothing to move to, so the caller leaves the selection alone.
TEST(StepCombo, MovesOneItemAndNothingHappensAtTheEnds) {
  struct Case {
    int index, count, direction, expected;
  };
  // Direction 0 steps forward, 1 steps back and another value such as 2 does nothing. Without a
  // selection (-1) a step forward gives item 0, while a step back gives -1. In an empty list index
  // 0 has no successor either.
  const Case dirCases[] = {
      {0, 3, 0, 1}, {2, 3, 0, -1}, {2, 3, 1, 1}, {0, 3, 1, -1}, {-1, 3, 0, 0}, {-1, 3, 1, -1}, {0, 0, 0, -1}, {1, 3, 2, -1},
  };
  for (const Case& c : dirCases)
    EXPECT_EQ(StepComboIndexDir(c.index, c.count, c.direction), c.expected) << c.index << "/" << c.direction;
  // The same steps with a bool: true is forward, so 1 of 3 becomes 2, and 2 is the end.
  EXPECT_EQ(StepComboIndex(1, 3, true), 2);
  EXPECT_EQ(StepComboIndex(2, 3, true), -1);
  EXPECT_EQ(StepComboIndex(1, 3, false), 0);
  EXPECT_EQ(StepComboIndex(0, 3, false), -1);
}

}  // namespace
}  // namespace kv
