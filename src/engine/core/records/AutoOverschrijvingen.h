// One recurring transaction of one book year, the 178-byte record: sources, amount, name, the
// interval in months or weeks and the start and end of its repetition.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct AutoOverschrijvingen {
  static constexpr std::size_t kSize = 178;

  int32_t Marker = 0;
  uint16_t Jaar = 0;
  uint16_t VanBron = 0;
  uint16_t NaarBron = 0;
  double Bedrag = 0;           // euro
  uint8_t StartMaand = 0;
  uint8_t StartDag = 0;
  std::string Omschrijving;    // String[60]: the name, also found in its bookings' descriptions
  uint8_t PerX = 0;            // every PerX months or weeks
  uint8_t PerMaand = 0;        // 1 = months, 0 = ISO weeks
  uint8_t VolAutomatisch = 0;
  uint8_t Overslaan = 0;       // occurrences to skip
  int32_t AOSNummer = 0;
  int32_t RelatieNummer = 0;
  uint8_t Variabel = 0;
  uint16_t StartJaar = 0;
  uint16_t EindJaar = 0;       // 2200 for repetition mode 3
  uint8_t EindDag = 0;
  uint8_t EindMaand = 0;
  uint8_t HerhalingModus = 0;  // 1..3
  std::string MandaatID;       // String[35]
  int32_t OpmerkingNummer = 0;
  uint8_t OpmerkingenKopieren = 0;
  uint16_t DigiDocNr = 0;

  // Byte 101 and bytes 145..177 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, AutoOverschrijvingen& r);
void WriteRecord(const AutoOverschrijvingen& r, uint8_t* dst);

}  // namespace kv
