// One remark of a book, the 205-byte record that transactions, budgets, groups and meter
// readings refer to by its id.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WOSRemark {
  static constexpr std::size_t kSize = 205;

  int32_t Nummer = 0;     // id
  std::string Opmerking;  // String[200]

  std::array<uint8_t, kSize> Image{};  // the record as last read
};

void ReadRecord(const uint8_t* src, WOSRemark& r);
void WriteRecord(const WOSRemark& r, uint8_t* dst);

}  // namespace kv
