/*
 * Tells light visual styles from dark ones by name and picks the matching colour set for the
 * program's own drawing.
 */
#include "engine/storage/KVStyles.h"

namespace kv {

bool CheckActiveStyle(const std::string& styleName, TRegionalSettings& regional) {
  static const char* const kLightStyles[] = {"Windows", "Amethyst Kamri", "Cyan Dusk", "Iceberg Classico", "Luna"};
  // Dark until a listed name matches, so an unknown or empty name ends as dark.
  bool dark = true;
  for (const char* light : kLightStyles)
    if (styleName == light) dark = false;
  regional.DarkMode = dark ? 1 : 0;
  return styleName != "Windows";
}

void SetStyleMenuColors(TRegionalSettings& regional, const std::array<int32_t, 5>& styleOwnColors) {
  if (regional.DarkModeSetting)
    regional.ThemeColors = styleOwnColors;
  else
    regional.ThemeColors = {kClWindowText, kClMenu, kClMenuHighlight, kClWindow, kClBtnFace};
}

}  // namespace kv
