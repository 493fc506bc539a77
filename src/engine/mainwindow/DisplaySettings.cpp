/*
 * Turns the settings record into the look of three kinds of control and works out list box steps.
 * The grid functions write straight into the grid they are given, while the ribbon and screen tip
 * functions return a filled struct that the caller has to apply. The two panel colours come in as
 * parameters because they are not read from the settings record. The step functions hold no state
 * and report a step that cannot be made as -1.
 */
#include "mainwindow/DisplaySettings.h"

namespace kv {
namespace detail {
namespace {

// The record is read by SetFontFromRec, the same route the ribbon font takes below, so both
// interpret a stored font alike.
TGridFont GridFontOf(const FontRecord& rec) {
  TFontDesc font;
  SetFontFromRec(font, rec);
  return TGridFont{font.Name, font.Size, font.Color, font.Style};
}

}  // namespace
}  // namespace detail

void ApplyPrintMargins(TKVGridModel& grid, const TOpties& o) {
  grid.PrintLeftMargin = o.PrintLMargin;
  grid.PrintTopMargin = o.PrintTopMargin;
  grid.PrintRightMargin = o.PrintRMargin;
  grid.PrintBottomMargin = o.PrintBottomMargin;
}

void ApplyGridSettings(TKVGridModel& grid, const TOpties& o, uint8_t valutaMode, int64_t screenColors) {
  grid.Color = clBtnFace;
  grid.DefaultDrawing = false;
  grid.DefaultRowHeight = o.DefGridRowHeight;
  // A grid made without rows gets its header height when its rows are set.
  if (grid.GetRows() > 0) grid.SetRowHeight(0, o.DefGridHeaderHeight);
  grid.SetDisplayCurrency(valutaMode);
  grid.FixedColor = o.ColorFixedCell;
  grid.SetCellColor(o.ColorGridcell);
  grid.SelectedCellColor = o.ColorGridSelCell;
  grid.SetFixedFont(detail::GridFontOf(o.GridFixedFont));
  const TGridFont cellFont = detail::GridFontOf(o.GridFont);
  grid.Font = cellFont;
  grid.AltFont1 = cellFont;
  grid.AltFont2 = cellFont;
  grid.SetFixedCellShadow(o.FixedGridCellShadow);
  grid.SetUseFixedCellBitmap(o.UseFixedGridBM);
  grid.CurrencyNegColor = o.GridNegCurrencyColor;
  grid.CurrencyPosColor = o.GridPosCurrencyColor;
  // Inverted: black and white in the settings means no colour in the grid.
  grid.CurrencyInColor = !o.PrintCurrenciesInBW;
  grid.DrawFocusedCell = o.GridFocusRect;
  grid.SetPrintFont(detail::GridFontOf(o.PrintGridCellFont));
  grid.SetPrintFixedFont(detail::GridFontOf(o.PrintGridFixedFont));
  grid.FixedCellMarkedFontColor = o.DefGridFixedMarkedColor;
  // The comparison is strict, so a 256-colour screen does not count as high colour.
  grid.UseHighColors = screenColors > 256;
  grid.BackgroundColor1 = o.GridBgColor1;
  grid.BackgroundColor2 = o.GridBgColor2;
  // The selected row's colour goes to two grid fields, here and in SelectedRowColor below; change
  // both together.
  grid.BackgroundColor3 = o.GridSelRowColor;
  grid.PrintBGColor = o.PrintTabelBGColor;
  ApplyPrintMargins(grid, o);
  grid.UseExtraBGColors = true;
  grid.GridEdgeColor = o.GridEdgeColor;
  grid.DrawCellEdge = o.UseGridEdgeColor;
  grid.GridLinesColor = o.GridLineColor;
  grid.SelectedRowColor = o.GridSelRowColor;
}

TRibbonDisplaySettings RibbonDisplaySettings(const TOpties& o, TColor ribGradientColor1, TColor ribGradientColor2) {
  TRibbonDisplaySettings s;
  s.PanelColorTop = ribGradientColor1;
  s.PanelColorBottom = ribGradientColor2;
  s.BGColorToCB = o.RibBGcolor;
  s.KeyBoardControl = o.KeyControl;
  s.KeyBoardControlKey = o.KeyNr;
  s.ToolBarGradient = o.BBarGradients;
  SetFontFromRec(s.Font, o.TabFont);
  return s;
}

TScreenTipColors ScreenTipColors(const TOpties& o, TColor ribGradientColor1, TColor ribGradientColor2,
                                 TColor themeTextColor) {
  TScreenTipColors c;
  c.GradientStartColor = ribGradientColor1;
  c.GradientEndColor = ribGradientColor2;
  c.TitleColor = themeTextColor;
  c.TextColor = themeTextColor;
  // Taken from the stored record directly, without SetFontFromRec.
  c.FontSize = o.TabFont.Size;
  return c;
}

// With 3 items, index 2 and direction 0 give -1, and so does index 0 with direction 1. With
// nothing selected (-1), direction 0 gives 0, or -1 for an empty list. A direction other than 0 or
// 1 gives -1.
int StepComboIndexDir(int itemIndex, int count, int direction) {
  if (direction == 0) return itemIndex < count - 1 ? itemIndex + 1 : -1;
  if (direction == 1) return itemIndex > 0 ? itemIndex - 1 : -1;
  return -1;
}

int StepComboIndex(int itemIndex, int count, bool forward) {
  if (forward) return itemIndex < count - 1 ? itemIndex + 1 : -1;
  return itemIndex >= 1 ? itemIndex - 1 : -1;
}

}  // namespace kv
