// One possession of the household, the 360-byte record: descriptions, purchase and current
// value, the sources of its purchase, depreciation and the date it left the household.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WBezittingen {
  static constexpr std::size_t kSize = 360;

  std::string Omschrijving;  // String[30]
  std::string Merk;          // String[30]
  std::string Typenummer;    // String[30]
  std::string Winkel;        // String[30]
  std::string Serienummer;   // String[30]
  double Aanschafwaarde = 0;
  double HuidigeWaarde = 0;
  int32_t VanBron = 0;
  int32_t NaarBron = 0;
  double Datum = 0;          // purchase date
  uint16_t Garantie = 0;     // months
  std::string Opmerkingen;   // String[150]
  uint8_t BezittingenGroep = 0;  // category 0..12
  uint8_t Afschrijving = 0;      // depreciation period; 0 = not depreciated
  int32_t Relatienummer = 0;
  uint8_t NietInBezit = 0;
  uint8_t VerkoopDag = 0;
  uint8_t VerkoopMaand = 0;
  uint16_t VerkoopJaar = 0;
  uint16_t DigiDocNr = 0;
  uint16_t VolgNr = 0;

  // Bytes 355..359 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WBezittingen& r);
void WriteRecord(const WBezittingen& r, uint8_t* dst);

}  // namespace kv
