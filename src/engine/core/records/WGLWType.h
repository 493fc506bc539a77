// One consumption measured at a dwelling (a meter or tariff register), the 111-byte record:
// name, kind, units and decimals, price, weather dependence and advance payments.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WGLWType {
  static constexpr std::size_t kSize = 111;

  int32_t Verbruiktypenummer = 0;  // id
  std::string Naam;                // String[40]
  int32_t Woningnummer = 0;
  uint8_t Hoofdverbruiksoort = 0;  // 1 gas, 2 electricity, 3 water, 4 and 5 the dwelling's others
  std::string Eenheid1;            // String[6]
  std::string Eenheid2;            // String[6]
  uint8_t StandDecimalen = 0;
  uint8_t Eenheid1Decimalen = 0;
  uint8_t Eenheid2Decimalen = 0;
  double Eenheid2Factor = 0;
  double StartDatum = 0;
  double PrijsPerEenheid = 0;
  uint8_t Weertype = 0;
  uint8_t KostenNegeren = 0;
  int32_t Voorschot = 0;
  uint16_t VoorschotDatum = 0;     // day number
  uint8_t Afgesloten = 0;

  // Bytes 100..110 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WGLWType& r);
void WriteRecord(const WGLWType& r, uint8_t* dst);

}  // namespace kv
