// The look of the worksheet per book year: the 85-byte style entry the book keeps for each
// year (button and line styles, amount colours, worksheet and arrow colours, the amount font),
// read into fields and written back, and the entries a new book starts with.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/records/KVFontRecord.h"
#include "engine/storage/KVBookFile.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

using TYearButtonStyleBytes = std::array<uint8_t, kYearButtonStyleSize>;

struct TYearButtonStyle {
  uint8_t ButtonStyle = 1;     // frame style 1..3 of the buttons
  uint8_t SubButtonStyle = 1;  // style 1..4 of the per-source lines
  bool Line2Sunken = true;     // amounts in a sunken panel
  int32_t PositiveSaldoColor = 0;
  int32_t NegativeSaldoColor = 0;
  int32_t BackgroundColor = 0;  // the worksheet
  int32_t SunkenColor = 0;
  int32_t ShadowColor = 0;
  int32_t ArrowColor = 0;       // connections
  int32_t EdgeColor = 0;
  int32_t ButtonColor = 0;      // colour of new buttons
  FontRecord AmountFont;
  bool FixedBedragWidth = false;
};

// Fields from the entry (offsets 0, 1, 2, 3, 7, 11, 15, 19, 23, 27, 31, 35 and 77).
TYearButtonStyle ReadYearButtonStyle(const TYearButtonStyleBytes& bytes);
// Writes the fields; the reserved bytes 78..84 keep what they hold.
void WriteYearButtonStyle(const TYearButtonStyle& style, TYearButtonStyleBytes& bytes);

// The entry of a year 1980..2050; the entry of 1980 for any other year.
TYearButtonStyle YearButtonStyleOf(const TBookTables& tables, int year);

// The entries every year of a new book gets from the settings: the button and line styles
// chosen there, the sunken panel, the worksheet colours and the font "Tahoma" 8, white, plain;
// the edge colour and the fixed amount width stay as they are.
void FillYearButtonStyles(TBookTables& tables, const TOpties& o);

}  // namespace kv
