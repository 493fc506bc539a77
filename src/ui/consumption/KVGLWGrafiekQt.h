// A consumption chart (a view's chart or the weather chart) drawn by the program's chart
// control: its layout file, its series with their points and styles, and its titles.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/consumption/KVGLWGrafiek.h"

namespace kv {

class TGrafitBox;

// Fills `box` with chart `g`: the layout `folder` + its layout file (the bar layout with `bar`)
// when that file exists, else the engine's default settings (dark when the box is), the
// chart's type, series, points, styles and titles; then prepares it.
void FillGLWChart(TGrafitBox& box, const TGLWGrafiek& g, const std::string& folder, bool bar,
                  const std::array<int32_t, 5>& themeColors);

}  // namespace kv
