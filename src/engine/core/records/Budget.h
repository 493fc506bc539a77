// The budget of one source in one book year, the 161-byte record: its kind, year and month
// amounts in euro and its remark.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

struct Budget {
  static constexpr std::size_t kSize = 161;

  int32_t Marker = 0;
  uint16_t Bronnummer = 0;
  uint16_t Jaar = 0;
  uint8_t Budgettype = 0;  // 1 fixed month budget, 2 year budget, 3 variable month budget
  double Jaarbudget = 0;
  double Maandbudget = 0;
  std::array<double, 12> Maandbedragen{};  // month m (1..12) is Maandbedragen[m - 1]
  int32_t OpmerkingNummer = 0;

  // Bytes 125..160 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, Budget& r);
void WriteRecord(const Budget& r, uint8_t* dst);

}  // namespace kv
