// The print settings of one printing window, the 55-byte record the book keeps 100 of (one per
// window number): which options the print dialog offers, the user's choices and the margins.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/records/KVRecordIO.h"

namespace kv {

// Switches are stored as one byte, 0 or 1. The Show* switches are not the user's: each window
// sets them before it prints, to offer only the options that fit what it prints.
struct TPrintSettingsRec {
  static constexpr std::size_t kSize = 55;

  uint8_t ShowFontScale = 0;
  uint8_t ShowPrintSelection = 0;
  uint8_t ShowAutoFitColumns = 0;
  uint8_t ShowPageScale = 0;
  uint8_t Portrait = 1;
  uint8_t AutoFontScale = 1;
  uint8_t AutoFitColumns = 0;
  uint8_t PrintSelection = 0;
  uint8_t OnePageWide = 1;
  uint8_t FontScale = 100;  // percent, 30..200
  uint8_t PageScale = 100;  // percent, 20..200
  uint8_t ShowPrintHeaders = 0;
  uint8_t PrintHeaders = 0;
  uint8_t ShowAutoSelection = 0;
  uint8_t AutoSelection = 0;
  int32_t LeftMargin = 25;  // millimetres
  int32_t RightMargin = 25;
  int32_t TopMargin = 25;
  int32_t BottomMargin = 25;

  // Bytes 0..3 and 35..54 are not interpreted and travel with the record.
  std::array<uint8_t, kSize> Image{};
};

void ReadRecord(const uint8_t* src, TPrintSettingsRec& r);
void WriteRecord(const TPrintSettingsRec& r, uint8_t* dst);

}  // namespace kv
