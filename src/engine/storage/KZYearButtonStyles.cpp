/*
 * Translates between the packed style entry of a book year and the TYearButtonStyle fields. The
 * reader and the writer share one colour table and the same offsets, so a change of layout has to
 * be made in both. Looking up a year goes through the reader, while filling a new book reads each
 * entry, replaces the fields that come from the settings and writes the entry back.
 */
#include "engine/storage/KZYearButtonStyles.h"

#include <iterator>

#include "engine/core/records/KVRecordIO.h"
#include "engine/platform/KVBinary.h"

namespace kv {

namespace {

// The eight colours follow each other from byte 3, four bytes each.
constexpr int32_t TYearButtonStyle::*kColours[] = {
    &TYearButtonStyle::PositiveSaldoColor, &TYearButtonStyle::NegativeSaldoColor, &TYearButtonStyle::BackgroundColor,
    &TYearButtonStyle::SunkenColor,        &TYearButtonStyle::ShadowColor,        &TYearButtonStyle::ArrowColor,
    &TYearButtonStyle::EdgeColor,          &TYearButtonStyle::ButtonColor,
};

// The order of kColours is the stored order: EdgeColor, with k = 6, sits at 3 + 4 * 6 = 27, and
// the last colour fills bytes 31 to 34, right before the font at 35. Swapping two members in the
// table would swap those colours in existing books.
constexpr std::size_t ColourOffset(std::size_t k) { return 3 + 4 * k; }

}  // namespace

TYearButtonStyle ReadYearButtonStyle(const TYearButtonStyleBytes& b) {
  TYearButtonStyle s;
  const uint8_t* p = b.data();
  s.ButtonStyle = p[0];
  s.SubButtonStyle = p[1];
  // Any value but 0 reads as true, and is written back as 1.
  s.Line2Sunken = p[2] != 0;
  for (std::size_t k = 0; k < std::size(kColours); ++k) s.*kColours[k] = GetInt32(p + ColourOffset(k));
  s.AmountFont = ReadFontRecord(p + 35);
  s.FixedBedragWidth = p[77] != 0;
  return s;
}

void WriteYearButtonStyle(const TYearButtonStyle& s, TYearButtonStyleBytes& b) {
  uint8_t* p = b.data();
  p[0] = s.ButtonStyle;
  p[1] = s.SubButtonStyle;
  p[2] = s.Line2Sunken ? 1 : 0;
  for (std::size_t k = 0; k < std::size(kColours); ++k) PutInt32(p + ColourOffset(k), s.*kColours[k]);
  WriteFontRecord(p + 35, s.AmountFont);
  p[77] = s.FixedBedragWidth ? 1 : 0;
}

TYearButtonStyle YearButtonStyleOf(const TBookTables& tables, int year) {
  // The year is checked first because the slot indexes the array without a further test.
  const int slot = IsTableYear(year) ? YearSlot(year) : 0;
  return ReadYearButtonStyle(tables.YearButtonStyles[static_cast<std::size_t>(slot)]);
}

void FillYearButtonStyles(TBookTables& tables, const TOpties& o) {
  for (auto& entry : tables.YearButtonStyles) {
    TYearButtonStyle s = ReadYearButtonStyle(entry);
    // The settings count the styles from 0 (0 is style 1); the entries hold the style itself,
    // as the buttons draw it.
    s.ButtonStyle = static_cast<uint8_t>(o.MainButStyle + 1);
    s.SubButtonStyle = static_cast<uint8_t>(o.SubButStyle + 1);
    s.Line2Sunken = o.SaldoSunken;
    s.PositiveSaldoColor = o.ColorPosSaldo;
    s.NegativeSaldoColor = o.ColorNegSaldo;
    s.BackgroundColor = o.ColorBackGround;
    s.SunkenColor = o.ColorSaldoBackground;
    s.ShadowColor = o.ColorButtonShadow;
    s.ArrowColor = o.ColorArrow;
    s.ButtonColor = o.ColorBron;
    s.AmountFont = FontRecord{"Tahoma", 8, 0xFFFFFF, 0};
    // `s` is a copy of the fields, so nothing reaches the table before this call.
    WriteYearButtonStyle(s, entry);
  }
}

}  // namespace kv
