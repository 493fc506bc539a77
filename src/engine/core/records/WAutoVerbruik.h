// One refuelling or charge of a car, the 131-byte record: readings, quantity, price, date.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct WAutoVerbruik {
  static constexpr std::size_t kSize = 131;

  int32_t Autonummer = 0;
  double KMStart = 0;
  double KMTot = 0;
  double KM = 0;
  double Liters = 0;          // litres, or kWh for an electric car
  double Bedrag = 0;          // euro
  double PrijsPerLiter = 0;   // euro
  double Datum = 0;
  std::string Opmerking;      // String[40]
  uint8_t InvoerMethode = 0;  // 1 readings entered, 0 km driven entered
  int32_t Relatienummer = 0;

  // Bytes 106..130 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, WAutoVerbruik& r);
void WriteRecord(const WAutoVerbruik& r, uint8_t* dst);

}  // namespace kv
