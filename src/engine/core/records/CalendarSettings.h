// The 250-byte block of calendar settings a book carries: which special days are marked where,
// the three filters, the three colours and the paths of the two holiday files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct CalendarSettings {
  static constexpr std::size_t kSize = 250;

  uint8_t FeestdagenInKalender = 0;
  uint8_t FeestdagenInDatumveld = 0;
  uint8_t ToonNL = 0;
  uint8_t ToonBE = 0;
  uint8_t AlleenOfficieel = 0;
  int32_t KleurOverig = 0;
  int32_t KleurOfficieel = 0;
  int32_t KleurEigen = 0;
  std::string StandaardFeestdagBestand;  // String[100]
  std::string EigenFeestdagBestand;      // String[100]

  // Bytes 219..249 are not interpreted and travel with the block.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, CalendarSettings& r);
void WriteRecord(const CalendarSettings& r, uint8_t* dst);

}  // namespace kv
