// One dwelling (or other place with meters), the 227-byte record: its names, chart choices,
// the period last shown, import filter and degree-day settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WWoning {
  static constexpr std::size_t kSize = 227;

  int32_t Woningnummer = 0;   // id
  std::string Naam;           // String[40]
  std::string NaamOverige1;   // String[40]
  std::string NaamOverige2;   // String[40]
  int32_t VerbruikXAs = 0;
  int32_t VerbruikYAs = 0;
  int32_t KostenXAs = 0;
  int32_t KostenYAs = 0;
  int32_t MaandXAs = 0;
  std::array<uint8_t, 20> VerbruikSeries{};  // series k (1..20) is [k - 1]
  std::array<uint8_t, 20> KostenSeries{};
  std::array<uint8_t, 20> MaandSeries{};
  uint16_t StartDatum = 0;    // day number
  uint16_t EindDatum = 0;     // day number
  std::array<uint8_t, 10> ImportFilter{};
  uint8_t ImporteerFilter = 0;
  uint8_t GraaddagReferentie = 0;  // tenths of a degree
  uint8_t GewogenGraaddagen = 0;
  uint8_t JaarXAs = 0;
  uint8_t WindEffect = 0;

  // Byte 226 is not interpreted and travels with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WWoning& r);
void WriteRecord(const WWoning& r, uint8_t* dst);

}  // namespace kv
