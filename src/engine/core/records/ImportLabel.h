// One import label of a source, the 29-byte record: a text the bank import looks for to
// recognise the source, with the source and the label's place in its list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct ImportLabel {
  static constexpr std::size_t kSize = 29;

  std::string Importeerlabel;  // String[20]
  int32_t BronNummer = 0;
  int32_t Positie = 0;         // 1-based place within the source's labels

  std::array<uint8_t, kSize> Image{};  // the record as last read
};

void ReadRecord(const uint8_t* src, ImportLabel& r);
void WriteRecord(const ImportLabel& r, uint8_t* dst);

}  // namespace kv
