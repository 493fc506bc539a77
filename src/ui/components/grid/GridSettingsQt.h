// Applying the table settings to a grid control on screen: the settings onto its model as
// ApplyGridSettings does, with the colour depth of the screen the grid shows on, and the
// grid laid out and painted anew.
#pragma once

#include <cstdint>

#include "engine/core/records/KVOpties.h"

namespace kv {

class TKVGrid;

// `valutaMode` is the display currency: 1 euro, 0 guilder.
void ApplyGridSettings(TKVGrid& grid, const TOpties& o, uint8_t valutaMode);

}  // namespace kv
