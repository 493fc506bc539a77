// Fonts and colours of the data grid, and the program-wide grid defaults that the settings
// write each time they are applied and that every new grid starts from.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/KVCanvas.h"  // the font style bits

namespace kv {

// Colour values are 0x00BBGGRR; 0xFF0000nn names a system colour.
inline constexpr int32_t gclBlack = 0x000000;
inline constexpr int32_t gclWhite = 0xFFFFFF;
inline constexpr int32_t gclRed = 0x0000FF;
inline constexpr int32_t gclGreen = 0x008000;
inline constexpr int32_t gclLime = 0x00FF00;
inline constexpr int32_t gclYellow = 0x00FFFF;
inline constexpr int32_t gclAqua = 0xFFFF00;
inline constexpr int32_t gclSilver = 0xC0C0C0;
inline constexpr int32_t gclBtnFace = static_cast<int32_t>(0xFF00000F);
inline constexpr int32_t gclWindow = static_cast<int32_t>(0xFF000005);
inline constexpr int32_t gclWindowText = static_cast<int32_t>(0xFF000008);

// The least contrast a grid's text has on what it stands on (the accessibility guidelines'
// 4.5:1); a font colour of the settings with less is shown in a darker or lighter shade.
inline constexpr double kGridTextContrast = 4.5;

// A font as the grid holds it; the view turns it into a toolkit font.
struct TGridFont {
  std::string Name = "Arial";
  int32_t Size = 9;  // points
  int32_t Color = gclWindowText;
  uint8_t Style = 0;

  bool operator==(const TGridFont&) const = default;
};

// The grid defaults of the program: the five colours (fixed cells, cells, selected cells,
// marked fixed cells, selected row), the cell font, the fixed-cell font and the raised edge
// of fixed cells. A grid model takes them over when it is made; the values here are those
// of a grid that was given no defaults.
struct TKVGridDefaults {
  int32_t FixedColor = gclBtnFace;
  int32_t CellColor = gclWhite;
  int32_t SelectedCellColor = gclAqua;
  int32_t FixedMarkedColor = gclRed;
  int32_t SelectedRowColor = 0xD2D2D2;
  TGridFont FixedFont{"Arial", 9, gclWindowText, fsBold};
  TGridFont Font{"Arial", 9, gclWindowText, 0};
  bool FixedCellShadow = false;

  bool operator==(const TKVGridDefaults&) const = default;
};

}  // namespace kv
