// One known bank-statement format, the 875-byte entry of the bank-format table: names, web
// address, description, import filter, what the format carries and its SEPA tags.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WBankFormat {
  static constexpr std::size_t kSize = 875;

  int32_t FormaatID = 0;
  std::string KorteNaam;      // String[30]
  std::string Website;        // String[50]
  std::string ExtraTekst;     // String[3]
  std::string Weergavenaam;   // String[45]
  std::string Beschrijving;   // String[60]
  std::string FilterBestand;  // String[200]
  int32_t LogoIndex = 0;
  int32_t Volgorde = 0;
  uint8_t MetNaam = 0;
  uint8_t MetCode = 0;
  uint8_t MetSepa = 0;
  std::array<std::string, 15> SepaTags;  // String[30] each; tag k (1..15) is [k - 1]
  uint8_t Actueel = 0;

  std::array<uint8_t, kSize> Image{};  // the record as last read
};

void ReadRecord(const uint8_t* src, WBankFormat& r);
void WriteRecord(const WBankFormat& r, uint8_t* dst);

}  // namespace kv
