// One digital document, the 1270-byte record: name and number, amount, sources, counterparty,
// period, three file links, remark and document type.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WDigiDoc {
  static constexpr std::size_t kSize = 1270;

  int32_t DigiDocNr = 0;      // id
  std::string Omschrijving;   // String[150]
  int32_t JaarVolgNr = 0;     // the year or the running number, as VolgNrMode says
  double Bedrag = 0;
  int32_t VanBron = 0;
  int32_t NaarBron = 0;
  int32_t RelatieNr = 0;
  double StartDatum = 0;
  double EindDatum = 0;
  int32_t PeriodeNr = 0;      // 0 years, 1 months, 2 weeks
  int32_t PeriodeCounter = 0;
  std::string Link1;          // String[200]
  std::string Link2;          // String[200]
  std::string Link3;          // String[200]
  int32_t AutoOSNr = 0;
  int32_t WOSNr = 0;
  std::string Opmerking;      // String[200]
  uint8_t DocumentType = 0;   // 0..20
  uint8_t VolgNrMode = 0;     // 1 = running number instead of year

  // Bytes 1017..1269 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WDigiDoc& r);
void WriteRecord(const WDigiDoc& r, uint8_t* dst);

}  // namespace kv
