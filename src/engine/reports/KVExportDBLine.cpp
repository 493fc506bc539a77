#include "engine/reports/KVExportDBLine.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

std::string DBFontHeader() {
  return "Font Naam\tFont grootte\tFont Kleur\tFont Vet\tFont Cursief\tFont Onderstreept";
}

std::string DBDecText(int decimals, double v, const TFormatSettings& fs) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  // Room for the largest double written out in full with its decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, v);
  std::string s = buf;
  // "-0,00" says nothing a zero does not.
  if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
  for (char& c : s)
    if (c == '.') c = fs.DecimalSeparator;
  return s;
}

std::string DBDateText(double dayNumber, const TFormatSettings& fs) {
  // FormatDateTime gives nothing for a value that is no date of years 1..9999.
  return FormatDateTime(fs.ShortDateFormat, dayNumber, fs);
}

std::string DBColourText(int32_t c) {
  const auto u = static_cast<uint32_t>(c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", u & 0xFFu, (u >> 8) & 0xFFu, (u >> 16) & 0xFFu);
  return buf;
}

void TDBLine::Begin() {
  if (!trailing_ && !first_) line_ += kDBSeparator;
  first_ = false;
}

void TDBLine::End() {
  if (trailing_) line_ += kDBSeparator;
}

TDBLine& TDBLine::Text(std::string_view s) {
  Begin();
  line_ += s;
  End();
  return *this;
}

TDBLine& TDBLine::Names(std::initializer_list<const char*> names) {
  for (const char* n : names) Text(n);
  return *this;
}

TDBLine& TDBLine::Int(int64_t v) { return Text(std::to_string(v)); }
TDBLine& TDBLine::UInt(uint64_t v) { return Text(std::to_string(v)); }
TDBLine& TDBLine::Dec(int decimals, double v) { return Text(DBDecText(decimals, v, fs_)); }
TDBLine& TDBLine::Num(double v) { return Text(FloatToStr(v, fs_)); }
TDBLine& TDBLine::Date(double dayNumber) { return Text(DBDateText(dayNumber, fs_)); }

TDBLine& TDBLine::DateOf(int year, int month, int day) {
  TDateTime d = 0;
  if (!TryEncodeDate(year, month, day, d)) return Text("");
  return Date(d);
}

TDBLine& TDBLine::Colour(int32_t c) { return Text(DBColourText(c)); }

TDBLine& TDBLine::Description(std::string_view s) {
  Begin();
  for (char c : s) {
    if (c == '\r') continue;
    line_ += c == '\n' ? '|' : c;
  }
  End();
  return *this;
}

TDBLine& TDBLine::Font(const TFontBytes& font) { return Font(font.data()); }

TDBLine& TDBLine::Font(const uint8_t* fontRecord) {
  const FontRecord f = ReadFontRecord(fontRecord);
  Text(f.Name);
  Int(f.Size);
  Colour(f.Color);
  Flag(f.Style & 1);
  Flag(f.Style & 2);
  return Flag(f.Style & 4);
}

}  // namespace kv
