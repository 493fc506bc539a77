#include "engine/reports/KVExportDBLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

std::string DBFontHeader() {
  return "Font Naam\tFont grootte\tFont Kleur\tFont Vet\tFont Cursief\tFont Onderstreept";
}

namespace {

// The exact powers of ten a double holds.
constexpr std::array<double, 16> kDBPow10 = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The form "%.*f" gives, for the values that are the double nearest to a number of `decimals`
// decimals (an amount as the book stores it, a zero), without printf: v is then within an
// eighth of the last decimal's unit of that number, so printf's exact rounding gives just its
// digits. False for any other value, which printf writes.
bool AppendDBDecFast(std::string& out, int decimals, double v, char separator) {
  if (decimals >= static_cast<int>(kDBPow10.size())) return false;
  const double p = kDBPow10[static_cast<std::size_t>(decimals)];
  const double scaled = v * p;
  // Below 2^50 the distance of v from r / p is at most |r| * 2^-53 < 1/8 of a unit (NaN and
  // the infinities fail the test).
  if (!(std::fabs(scaled) < 0x1p50)) return false;
  const double r = std::nearbyint(scaled);
  if (r / p != v) return false;  // v is not the double nearest to r / p
  uint64_t n = static_cast<uint64_t>(std::fabs(r));
  // The digits from the right: the decimals, then the whole part (at least "0").
  char buf[40];
  char* end = buf + sizeof buf;
  char* at = end;
  for (int k = 0; k < decimals; ++k) {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--at = separator;
  do {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  // "-0,00" says nothing a zero does not: the sign only before a value that is not zero.
  if (v < 0 && r != 0) *--at = '-';
  out.append(at, static_cast<std::size_t>(end - at));
  return true;
}

}  // namespace

void AppendDBDecText(std::string& out, int decimals, double v, const TFormatSettings& fs) {
  if (decimals < 0) decimals = 0;
  if (AppendDBDecFast(out, decimals, v, fs.DecimalSeparator)) return;
  if (std::isnan(v)) {
    out += "NAN";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-INF" : "INF";
    return;
  }
  // Room for the largest double written out in full with its decimals.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string_view s = buf;
  // "-0,00" says nothing a zero does not.
  if (s[0] == '-' && s.find_first_of("123456789") == std::string_view::npos) s.remove_prefix(1);
  const std::size_t from = out.size();
  out += s;
  for (std::size_t k = from; k < out.size(); ++k)
    if (out[k] == '.') out[k] = fs.DecimalSeparator;
}

std::string DBDecText(int decimals, double v, const TFormatSettings& fs) {
  std::string s;
  AppendDBDecText(s, decimals, v, fs);
  return s;
}

std::string DBDateText(double dayNumber, const TFormatSettings& fs) {
  // FormatDateTime gives nothing for a value that is no date of years 1..9999.
  return FormatDateTime(fs.ShortDateFormat, dayNumber, fs);
}

std::string_view TDBDateCache::Text(double dayNumber) {
  uint64_t bits = 0;
  static_assert(sizeof bits == sizeof dayNumber);
  std::memcpy(&bits, &dayNumber, sizeof bits);
  TSlot& slot = slots_[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 56)];
  if (!slot.Used || slot.Bits != bits) {
    slot.Text = DBDateText(dayNumber, fs_);
    slot.Bits = bits;
    slot.Used = true;
  }
  return slot.Text;
}

std::string DBColourText(int32_t c) {
  const auto u = static_cast<uint32_t>(c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", u & 0xFFu, (u >> 8) & 0xFFu, (u >> 16) & 0xFFu);
  return buf;
}

TDBLine& TDBLine::Names(std::initializer_list<const char*> names) {
  for (const char* n : names) Text(n);
  return *this;
}

TDBLine& TDBLine::Int(int64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return Text(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

TDBLine& TDBLine::UInt(uint64_t v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return Text(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

TDBLine& TDBLine::Dec(int decimals, double v) {
  Begin();
  AppendDBDecText(line_, decimals, v, fs_);
  End();
  return *this;
}

TDBLine& TDBLine::Num(double v) { return Text(FloatToStr(v, fs_)); }

TDBLine& TDBLine::Date(double dayNumber) {
  if (dates_ != nullptr) return Text(dates_->Text(dayNumber));
  return Text(DBDateText(dayNumber, fs_));
}

TDBLine& TDBLine::DateOf(int year, int month, int day) {
  TDateTime d = 0;
  if (!TryEncodeDate(year, month, day, d)) return Text("");
  return Date(d);
}

TDBLine& TDBLine::Colour(int32_t c) { return Text(DBColourText(c)); }

TDBLine& TDBLine::Description(std::string_view s) {
  Begin();
  // The stretches without a line break as they are.
  std::size_t from = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    line_.append(s.data() + from, i - from);
    if (s[i] == '\n') line_ += '|';
    from = i + 1;
  }
  line_.append(s.data() + from, s.size() - from);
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
