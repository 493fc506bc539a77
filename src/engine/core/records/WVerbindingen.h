// One connection drawn between two worksheet buttons of a book year, the 10-byte record; an end
// point is a source number, or 20000 + a group number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WVerbindingen {
  static constexpr std::size_t kSize = 10;

  int32_t Marker = 0;
  uint16_t Jaar = 0;
  uint16_t VanBron = 0;
  uint16_t NaarBron = 0;

  std::array<uint8_t, kSize> Image{};  // the record as last read
};

void ReadRecord(const uint8_t* src, WVerbindingen& r);
void WriteRecord(const WVerbindingen& r, uint8_t* dst);

}  // namespace kv
