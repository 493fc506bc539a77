// The built-in defaults of the settings record and the upgrade of a record written by an
// older version of the program, field by field.
#pragma once

#include <cstdint>

#include "engine/core/records/KVOpties.h"

namespace kv {

// Starts from a zeroed record and gives every field its built-in default.
void SetDefaultOptions(TOpties& o);

// What the upgrade needs to know beyond the record itself.
struct TSettingsUpgradeContext {
  int ScreenPPI = 96;  // pixels per inch of the screen the program runs on
  // The book's contents, for the ribbon pages older records did not remember; a book still
  // being read (or the defaults file) has none.
  bool HasRelaties = false;
  bool HasFormules = false;
  bool HasBronnen = false;
  bool HasBezittingen = false;
  bool HasVerbruik = false;  // car-usage records, meter readings, cars or dwellings
  // The UInt16 at byte 39 of the fourth 619-byte entry of the window-placement table: the
  // chart window's old hint switch, 1 when on.
  uint16_t PlacementGraphXYWord = 0;
};

// Applies, in order, every upgrade rule that holds for the record's SettingsVersion as read.
// The version field itself is left as read; the record is stamped current when next stored.
// A current record is left byte for byte as it was.
void CheckSettingsVersion(TOpties& o, const TSettingsUpgradeContext& ctx);

}  // namespace kv
