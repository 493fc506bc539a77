// One car or motorbike, the 174-byte record: name, number, readings, the sources of its costs,
// purchase and sale.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WAuto {
  static constexpr std::size_t kSize = 174;

  std::string Naam;  // String[40]
  int32_t BrandstofverbruikBron = 0;
  int32_t Autonummer = 0;  // id
  double KMStand = 0;
  double Aanschafdatum = 0;
  uint8_t Brandstofsoort = 0;  // 0 petrol, 1 diesel, 2 LPG, 3 other, 4 electric
  double Verkoopdatum = 0;
  uint8_t Verkocht = 0;
  int32_t MotorrijtuigenbelastingBron = 0;
  int32_t VerzekeringBron = 0;
  int32_t ReparatieBron = 0;
  int32_t OnderhoudBron = 0;
  int32_t AfschrijvingBron = 0;
  int32_t DiversenBron = 0;
  int32_t KMHeffingBron = 0;
  int32_t FinancieringBron = 0;
  double Aanschafprijs = 0;
  double Verkoopprijs = 0;
  double StartKMStand = 0;
  uint8_t KMStandInMiles = 0;
  std::string Kenteken;  // String[12]

  // Bytes 145..173 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WAuto& r);
void WriteRecord(const WAuto& r, uint8_t* dst);

}  // namespace kv
