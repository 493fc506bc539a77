#include "engine/storage/KZYearButtonStyles.h"

#include "engine/core/records/KVRecordIO.h"
#include "engine/platform/KVBinary.h"

namespace kv {

TYearButtonStyle ReadYearButtonStyle(const TYearButtonStyleBytes& b) {
  TYearButtonStyle s;
  const uint8_t* p = b.data();
  s.ButtonStyle = p[0];
  s.SubButtonStyle = p[1];
  s.Line2Sunken = p[2] != 0;
  s.PositiveSaldoColor = GetInt32(p + 3);
  s.NegativeSaldoColor = GetInt32(p + 7);
  s.BackgroundColor = GetInt32(p + 11);
  s.SunkenColor = GetInt32(p + 15);
  s.ShadowColor = GetInt32(p + 19);
  s.ArrowColor = GetInt32(p + 23);
  s.EdgeColor = GetInt32(p + 27);
  s.ButtonColor = GetInt32(p + 31);
  s.AmountFont = ReadFontRecord(p + 35);
  s.FixedBedragWidth = p[77] != 0;
  return s;
}

void WriteYearButtonStyle(const TYearButtonStyle& s, TYearButtonStyleBytes& b) {
  uint8_t* p = b.data();
  p[0] = s.ButtonStyle;
  p[1] = s.SubButtonStyle;
  p[2] = s.Line2Sunken ? 1 : 0;
  PutInt32(p + 3, s.PositiveSaldoColor);
  PutInt32(p + 7, s.NegativeSaldoColor);
  PutInt32(p + 11, s.BackgroundColor);
  PutInt32(p + 15, s.SunkenColor);
  PutInt32(p + 19, s.ShadowColor);
  PutInt32(p + 23, s.ArrowColor);
  PutInt32(p + 27, s.EdgeColor);
  PutInt32(p + 31, s.ButtonColor);
  WriteFontRecord(p + 35, s.AmountFont);
  p[77] = s.FixedBedragWidth ? 1 : 0;
}

TYearButtonStyle YearButtonStyleOf(const TBookTables& tables, int year) {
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
    WriteYearButtonStyle(s, entry);
  }
}

}  // namespace kv
