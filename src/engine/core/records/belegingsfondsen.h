// One investment fund, the 2815-byte record: its four sources (fund, price, dividend, costs),
// its per-year prices and share counts for 1980..2050 and how its costs are computed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct belegingsfondsen {
  static constexpr std::size_t kSize = 2815;

  int32_t Marker = 0;        // 1 = the fund's figures must be recomputed
  std::string Naam;          // String[40]
  std::string OudeCode;      // String[4], the code's place in the older record form
  uint16_t BronNr = 0;       // the fund's own source (type 11)
  uint16_t KoersBronNr = 0;  // price-correction source (type 9)
  uint16_t DividendBronNr = 0;  // dividend source (type 8)
  uint16_t KostenBronNr = 0;    // cost source (type 12)
  std::array<double, kYearSlots> StartKoers{};
  std::array<double, kYearSlots> HuidigeKoers{};
  std::array<double, kYearSlots> StartAantal{};
  std::array<double, kYearSlots> HuidigAantal{};
  double AankoopProvisie = 0;  // a percentage, or a fixed amount in euro when VasteKosten is 1
  double VerkoopProvisie = 0;
  uint8_t KostenAfkappen = 0;  // 1 = computed costs are cut to cents instead of rounded
  uint8_t OudeDropdown = 0;
  std::array<uint8_t, kYearSlots> Dropdown{};
  uint8_t VasteKosten = 0;     // 1 = the cost fields are fixed amounts
  std::string FondsCode;       // String[5]
  uint8_t Obligatie = 0;       // 1 = bond fund: the count is a nominal value, the price a percentage
  std::string KoersImportLabel;  // String[19]
  uint8_t KostenUitBedrag = 0;   // 1 = percentage costs are taken out of the booking amount
  uint8_t DecimalenAantal = 0;
  uint8_t DecimalenKoers = 0;

  // Bytes 2450..2814 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, belegingsfondsen& r);
void WriteRecord(const belegingsfondsen& r, uint8_t* dst);

}  // namespace kv
