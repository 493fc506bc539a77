// One button picture of a book, the 86-byte record that sources, groups and formulas refer to
// by its id.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WBitmaps {
  static constexpr std::size_t kSize = 86;

  int32_t Nummer = 0;       // id: 1, 2, 3, ... in order of adding
  std::string Naam;         // String[80], file name relative to the picture folder
  uint8_t Transparant = 0;  // 1 = drawn with a transparent background colour

  std::array<uint8_t, kSize> Image{};  // the record as last read
};

void ReadRecord(const uint8_t* src, WBitmaps& r);
void WriteRecord(const WBitmaps& r, uint8_t* dst);

}  // namespace kv
