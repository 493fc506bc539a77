// What the display settings give the ribbon and the screen tips, and stepping a list box to
// its next or previous item for the previous and next buttons of many windows. The tables'
// share is ApplyGridSettings (mainwindow/ApplyGridSettings.h).
#pragma once

#include <cstdint>

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVColors.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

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
