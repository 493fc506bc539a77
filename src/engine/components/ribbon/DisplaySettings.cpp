/*
 * Copies display options and the caller's two gradient colours into plain value structs for the
 * ribbon and the screen tips, and works out the neighbouring index in a list.
 */
#include "engine/components/ribbon/DisplaySettings.h"

namespace kv {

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
  c.FontSize = o.TabFont.Size;
  return c;
}

int StepComboIndexDir(int itemIndex, int count, int direction) {
  // With nothing selected (-1) a step forward gives 0 if the list has items; from the last one,
  // index 4 of 5, it gives -1.
  if (direction == 0) return itemIndex < count - 1 ? itemIndex + 1 : -1;
  if (direction == 1) return itemIndex > 0 ? itemIndex - 1 : -1;
  // Any other direction counts as no move.
  return -1;
}

int StepComboIndex(int itemIndex, int count, bool forward) {
  if (forward) return itemIndex < count - 1 ? itemIndex + 1 : -1;
  return itemIndex >= 1 ? itemIndex - 1 : -1;
}

}  // namespace kv
