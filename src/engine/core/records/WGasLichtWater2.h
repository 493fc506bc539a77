// One meter reading of one consumption on one day, the 65-byte record, with the prices that
// apply from that day on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WGasLichtWater2 {
  static constexpr std::size_t kSize = 65;

  int32_t Woningnummer = 0;
  double Datum = 0;
  double Meterstand = 0;
  int32_t Verbruiktypenummer = 0;
  double PrijsPerEenheid = 0;
  double VasteKosten = 0;      // per year
  uint8_t NieuweMeter = 0;
  int32_t OpmerkingNr = 0;
  float StartStand = 0;        // reading of a new meter when it was placed

  // Bytes 49..64 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WGasLichtWater2& r);
void WriteRecord(const WGasLichtWater2& r, uint8_t* dst);

}  // namespace kv
