// The 9-byte mark of a statement line that must not be imported (again): bank format, the own
// account reduced to 32 bits (-1 = any) and the line's import code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct ImportedRec {
  static constexpr std::size_t kSize = 9;

  uint8_t Bank = 0;      // 1..100 for a mark in use
  int32_t Rekening = 0;
  int32_t Code = 0;

  std::array<uint8_t, kSize> Image{};  // the record as last read
};

void ReadRecord(const uint8_t* src, ImportedRec& r);
void WriteRecord(const ImportedRec& r, uint8_t* dst);

}  // namespace kv
