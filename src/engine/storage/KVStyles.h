// The visual style in use and what follows from it for the program's own drawing: whether a
// style other than the standard "Windows" one is active, whether it is a dark one, and the
// five theme colours owner-drawn controls take.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVRegional.h"

namespace kv {

// True when `styleName` is not "Windows"; `DarkMode` becomes 1 for every name other than
// "Windows", "Amethyst Kamri", "Cyan Dusk", "Iceberg Classico" and "Luna" (compared exactly).
// The caller keeps the result in `DarkModeSetting` before SetStyleMenuColors runs.
bool CheckActiveStyle(const std::string& styleName, TRegionalSettings& regional);

// Under a style of its own (`DarkModeSetting`) the theme colours become the style's own values
// of window text, menu, menu highlight, window and button face; otherwise those five system
// colour constants themselves, resolved when drawn.
void SetStyleMenuColors(TRegionalSettings& regional, const std::array<int32_t, 5>& styleOwnColors);

}  // namespace kv
