// Copying the display settings onto controls: the table settings onto a data grid, the ribbon
// settings onto a ribbon, the ribbon colours onto the screen tips, and stepping a list box
// to its next or previous item for the previous and next buttons of many windows.
#pragma once

#include <cstdint>

#include "components/grid/KVGridModel.h"
#include "core/KVFontRecord.h"
#include "platform/KVColors.h"
#include "storage/KVOpties.h"

namespace kv {

// The table settings of the record onto one grid; `valutaMode` is the display currency
// (1 euro, 0 guilder) and `screenColors` the number of colours the screen shows.
void ApplyGridSettings(TKVGridModel& grid, const TOpties& o, uint8_t valutaMode, int64_t screenColors);
// The four print margins (millimetres) onto one grid.
void ApplyPrintMargins(TKVGridModel& grid, const TOpties& o);

// What a ribbon takes over from the settings and the user's two panel colours.
struct TRibbonDisplaySettings {
  TColor PanelColorTop = clWhite;
  TColor PanelColorBottom = clBtnFace;
  bool BGColorToCB = false;
  bool KeyBoardControl = true;
  uint8_t KeyBoardControlKey = 32;
  bool ToolBarGradient = false;
  TFontDesc Font;
};
TRibbonDisplaySettings RibbonDisplaySettings(const TOpties& o, TColor ribGradientColor1, TColor ribGradientColor2);

// The look of the screen tips: the ribbon's panel gradient, the text colour of the style and
// the size of the ribbon font.
struct TScreenTipColors {
  TColor GradientStartColor = clWhite;
  TColor GradientEndColor = clBtnFace;
  TColor TitleColor = clWindowText;
  TColor TextColor = clWindowText;
  int32_t FontSize = 8;
};
TScreenTipColors ScreenTipColors(const TOpties& o, TColor ribGradientColor1, TColor ribGradientColor2,
                                 TColor themeTextColor);

// The index a list box steps to, or -1 when it stays where it is. Direction 0 is the next
// item, 1 the previous one.
int StepComboIndexDir(int itemIndex, int count, int direction);
// Forward: the next item; otherwise the previous one.
int StepComboIndex(int itemIndex, int count, bool forward);

}  // namespace kv
