/*
 * Assigns the table part of a settings record to one grid model, partly through plain fields and
 * partly through the grid's setters. Font records pass through a TFontDesc before they become grid
 * fonts, and the print margins go through ApplyPrintMargins, which can also be called by itself.
 * The settings record is read and left unchanged; the grid receives the result.
 */
#include "engine/mainwindow/ApplyGridSettings.h"

namespace kv {
namespace detail {
namespace {

// SetFontFromRec interprets the stored record first, so the grid font is built from its result and
// not from the record's own fields.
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
  grid.Color = gclBtnFace;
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
  // The setting speaks of black and white and the grid of colour, so the value is inverted.
  grid.CurrencyInColor = !o.PrintCurrenciesInBW;
  grid.DrawFocusedCell = o.GridFocusRect;
  grid.SetPrintFont(detail::GridFontOf(o.PrintGridCellFont));
  grid.SetPrintFixedFont(detail::GridFontOf(o.PrintGridFixedFont));
  grid.FixedCellMarkedFontColor = o.DefGridFixedMarkedColor;
  // Exactly 256 colours still leaves the flag off; 65536 turns it on.
  grid.UseHighColors = screenColors > 256;
  grid.BackgroundColor1 = o.GridBgColor1;
  grid.BackgroundColor2 = o.GridBgColor2;
  grid.BackgroundColor3 = o.GridSelRowColor;
  grid.PrintBGColor = o.PrintTabelBGColor;
  ApplyPrintMargins(grid, o);
  grid.UseExtraBGColors = true;
  grid.GridEdgeColor = o.GridEdgeColor;
  grid.DrawCellEdge = o.UseGridEdgeColor;
  grid.GridLinesColor = o.GridLineColor;
  grid.SelectedRowColor = o.GridSelRowColor;
}

}  // namespace kv
