// One saved selection of transactions, the 421-byte record: sources, period, search text,
// amount range, counterparty, code, account numbers and SEPA fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WSelecties {
  static constexpr std::size_t kSize = 421;

  std::string Naam;          // String[40]
  uint16_t VanBron = 0;      // 0 = any
  uint16_t NaarBron = 0;     // 0 = any
  double StartDatum = 0;
  double EindDatum = 0;
  std::string ZoekOpdracht;  // String[80]
  double MinBedrag = 0;
  double MaxBedrag = 0;
  int32_t RelatieNr = 0;
  std::string Code;          // String[12]
  int64_t RekNr = 0;
  int64_t TegenRekNr = 0;
  std::string RekNrTekst;       // String[35]
  std::string TegenRekNrTekst;  // String[35]
  std::string IncassantID;      // String[35]
  std::string MachtigingID;     // String[35]
  std::string Kenmerk;          // String[35]

  // Bytes 371..420 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WSelecties& r);
void WriteRecord(const WSelecties& r, uint8_t* dst);

}  // namespace kv
