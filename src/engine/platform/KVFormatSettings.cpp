/*
 * Turns numbers and dates into text after picture strings, with names and separators taken from a
 * TFormatSettings. For a number, FormatFloat splits the picture at ";", picks the section for the
 * value's sign, parses it into a Section and lets ApplySection lay out the digits that
 * RoundedDigits delivers. Rounding works on decimal digits as text, not on the binary value.
 * FormatDateTime walks its picture once, taking runs of equal letters as fields.
 */
#include "engine/platform/KVFormatSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kv {

// The order of the names is fixed by FormatDateTime: months are indexed by month - 1 and days by
// DayOfWeek - 1, with Sunday first.
TFormatSettings DutchFormatSettings() {
  TFormatSettings fs;
  fs.ShortMonthNames = {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
  fs.LongMonthNames = {"januari", "februari", "maart", "april", "mei", "juni",
                       "juli", "augustus", "september", "oktober", "november", "december"};
  fs.ShortDayNames = {"zo", "ma", "di", "wo", "do", "vr", "za"};
  fs.LongDayNames = {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"};
  return fs;
}

namespace detail {

// Decimal digits of |value| rounded half away from zero to `decimals` places, taken from the
// 15-significant-digit form of the value. Returns the integer digits and fraction digits.
void RoundedDigits(double value, int decimals, std::string& intDigits, std::string& fracDigits) {
  // The sign is dropped here; ApplySection puts the minus back when it is wanted.
  value = std::fabs(value);
  char buf[64];
  // As printf's "%.14e" (to_chars is held to it), without the locale and the format to read.
  if (std::isfinite(value)) {
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14);
    *r.ptr = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%.14e", value);
  }
  // buf: d.dddddddddddddde[+-]xx
  std::string mant;
  // Skips buf[1], the decimal point, which leaves 15 digits in mant.
  mant += buf[0];
  mant.append(buf + 2, 14);
  const int exp = std::atoi(std::strchr(buf, 'e') + 1);
  // Place the digits: position of the decimal point after digit index exp.
  // Build a digit string with the point after `pointPos` digits.
  int pointPos = exp + 1;
  // For 0.05 the digits start with 5 and the exponent is -2, so pointPos is -1: two zeros go in
  // front and the point moves to 1, which reads 0.05.
  std::string digits = mant;
  if (pointPos <= 0) {
    digits.insert(0, static_cast<std::size_t>(-pointPos + 1), '0');
    pointPos = 1;
  }
  // Pads with zeros until at least one digit lies behind the cut, so that the rounding digit
  // exists.
  if (static_cast<int>(digits.size()) < pointPos + decimals + 1)
    digits.append(static_cast<std::size_t>(pointPos + decimals + 1 - static_cast<int>(digits.size())), '0');
  // Round at pointPos + decimals.
  const int cut = pointPos + decimals;
  // 2.675 at two decimals has cut 3 and the digit '5' there, so it becomes 2.68, although the
  // stored double lies just below 2.675.
  const bool up = digits[static_cast<std::size_t>(cut)] >= '5';
  digits.resize(static_cast<std::size_t>(cut));
  if (up) {
    // The carry runs leftwards through nines. 9.99 at one decimal keeps "99" and rounds up to
    // "00"; k falls below 0, so a '1' goes in front and the point moves one place, giving 10.0.
    int k = cut - 1;
    while (k >= 0) {
      if (digits[static_cast<std::size_t>(k)] == '9') {
        digits[static_cast<std::size_t>(k)] = '0';
        --k;
      } else {
        ++digits[static_cast<std::size_t>(k)];
        break;
      }
    }
    if (k < 0) {
      digits.insert(digits.begin(), '1');
      ++pointPos;
    }
  }
  intDigits = digits.substr(0, static_cast<std::size_t>(pointPos));
  fracDigits = digits.substr(static_cast<std::size_t>(pointPos));
  // Leading zeros go, so 0.5 has no whole digits at all; ApplySection adds back as many as the
  // picture demands.
  const auto nz = intDigits.find_first_not_of('0');
  intDigits = nz == std::string::npos ? "" : intDigits.substr(nz);
}

// One parsed section of a number picture. minFrac never exceeds maxFrac; places between the two
// show only when their digits are not trailing zeros.
struct Section {
  std::string prefix, suffix;
  int minInt = 0;       // '0' before the point
  int minFrac = 0;      // '0' after the point
  int maxFrac = 0;      // '0' and '#' after the point
  bool thousands = false;
  bool hasPlaceholder = false;
};

// Text before the first placeholder becomes the prefix, text after the last one the suffix;
// literal text between placeholders is dropped, because each placeholder clears `pending`.
// "#,##0.00 x" gives thousands, minInt 1, minFrac and maxFrac 2 and the suffix " x".
Section ParseSection(const std::string& s) {
  Section sec;
  bool afterPoint = false;
  bool seenPlaceholder = false;
  std::string pending;  // literal text since the last placeholder
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = s.find(c, i + 1);
      const std::string lit = s.substr(i + 1, (end == std::string::npos ? s.size() : end) - i - 1);
      (seenPlaceholder ? pending : sec.prefix) += lit;
      // Stops on the closing quote, which the loop's own step then passes; an unclosed quote takes
      // the rest of the section.
      i = end == std::string::npos ? s.size() : end;
      continue;
    }
    if (c == '0' || c == '#') {
      seenPlaceholder = true;
      sec.hasPlaceholder = true;
      pending.clear();
      if (afterPoint) {
        ++sec.maxFrac;
        // A '0' makes the places before it compulsory too: ".#0" needs two decimals.
        if (c == '0') sec.minFrac = sec.maxFrac;
      } else if (c == '0') {
        ++sec.minInt;
      }
      continue;
    }
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      seenPlaceholder = true;
      pending.clear();
      continue;
    }
    // A comma asks for grouping when a placeholder came before it or follows directly; otherwise
    // it is literal text.
    if (c == ',' && !afterPoint) {
      if (seenPlaceholder || (i + 1 < s.size() && (s[i + 1] == '#' || s[i + 1] == '0'))) {
        sec.thousands = true;
        continue;
      }
    }
    (seenPlaceholder ? pending : sec.prefix) += c;
  }
  sec.suffix = pending;
  return sec;
}

// A ";" inside quotes does not split. The quotes stay in the pieces because ParseSection reads
// them again. There is always at least one piece, so sections[0] exists even for an empty picture.
std::vector<std::string> SplitSections(const std::string& f) {
  std::vector<std::string> out(1);
  char quote = 0;
  for (char c : f) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

std::string ApplySection(const Section& sec, double value, bool withMinus, const TFormatSettings& fs) {
  // A section without placeholders shows its text alone, whatever the value.
  if (!sec.hasPlaceholder) return (withMinus ? "-" : "") + sec.prefix + sec.suffix;
  std::string intDigits, frac;
  RoundedDigits(value, sec.maxFrac, intDigits, frac);
  while (static_cast<int>(frac.size()) > sec.minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
  while (static_cast<int>(intDigits.size()) < sec.minInt) intDigits.insert(intDigits.begin(), '0');
  // Grouping follows the zero padding, so padded zeros are grouped as well: 12 in "0,000" becomes
  // "0012" and then 0, separator, 012.
  if (sec.thousands && intDigits.size() > 3) {
    std::string grouped;
    const int n = static_cast<int>(intDigits.size());
    for (int k = 0; k < n; ++k) {
      if (k > 0 && (n - k) % 3 == 0) grouped += fs.ThousandSeparator;
      grouped += intDigits[static_cast<std::size_t>(k)];
    }
    intDigits = grouped;
  }
  std::string out = intDigits;
  if (!frac.empty()) out += fs.DecimalSeparator + frac;
  // A negative value that rounds to nothing loses its minus: -0.001 in "0.00" shows as zero.
  const bool allZero = out.find_first_not_of(std::string("0") + fs.DecimalSeparator + fs.ThousandSeparator) == std::string::npos;
  return (withMinus && !allZero ? "-" : "") + sec.prefix + out + sec.suffix;
}

}  // namespace detail

std::string FormatFloat(const std::string& format, double value, const TFormatSettings& fs) {
  // A value without digits gets the same short text whatever the picture asks for.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Past 18 whole digits a picture would spell out hundreds of them: the short general form.
  if (format.empty() || std::fabs(value) >= 1e18) return FloatToStr(value, fs);
  // Sections stand for positive, negative and zero. An empty or absent one falls back to the
  // first, where a negative value gets its minus; the second section must supply its own sign. The
  // choice looks at the value before rounding, so 0.001 does not use the zero section.
  const auto sections = detail::SplitSections(format);
  if (value == 0 && sections.size() >= 3 && !sections[2].empty())
    return detail::ApplySection(detail::ParseSection(sections[2]), 0, false, fs);
  if (value < 0 && sections.size() >= 2 && !sections[1].empty())
    return detail::ApplySection(detail::ParseSection(sections[1]), value, false, fs);
  return detail::ApplySection(detail::ParseSection(sections[0]), value, value < 0, fs);
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3. Large values switch to an
// exponent, such as 1E+20.
std::string FloatToStr(double value, const TFormatSettings& fs) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = fs.DecimalSeparator;
  return s;
}

std::string FormatDateTime(const std::string& format, TDateTime dt, const TFormatSettings& fs) {
  // A value that is no date of the program's years (NaN, before 1-1-0001, past 9999) has no
  // month or weekday to name: it shows as nothing rather than as a made-up date.
  if (!IsValidDateTime(dt)) return "";
  int y, mo, d, h, mi, se, ms;
  DecodeDate(dt, y, mo, d);
  DecodeTime(dt, h, mi, se, ms);
  auto two = [](int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  std::string out;
  // Tells "m" for minutes from "m" for month: set by an hour field, kept across separators and
  // literal text, and cleared by the next day, month, year, minute or second field.
  bool lastWasHour = false;
  const std::string& f = format.empty() ? fs.ShortDateFormat : format;
  for (std::size_t i = 0; i < f.size();) {
    const char c = f[i];
    const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t run = 1;
    while (i + run < f.size() && std::tolower(static_cast<unsigned char>(f[i + run])) == lc) ++run;
    // The run counted above is ignored for quotes, as quoted text moves i itself.
    if (c == '"' || c == '\'') {
      const std::size_t end = f.find(c, i + 1);
      out += f.substr(i + 1, (end == std::string::npos ? f.size() : end) - i - 1);
      i = end == std::string::npos ? f.size() : end + 1;
      continue;
    }
    switch (lc) {
      case 'd':
        if (run >= 5) { out += FormatDateTime(fs.ShortDateFormat, dt, fs); run = 5; }
        else if (run == 4) out += fs.LongDayNames[static_cast<std::size_t>(DayOfWeek(dt) - 1)];
        else if (run == 3) out += fs.ShortDayNames[static_cast<std::size_t>(DayOfWeek(dt) - 1)];
        else if (run == 2) out += two(d);
        else out += std::to_string(d);
        lastWasHour = false;
        break;
      case 'm':
        // In "h:mm" the "mm" gives minutes; three or more letters name the month even after an
        // hour.
        if (lastWasHour && run <= 2) {
          out += run == 2 ? two(mi) : std::to_string(mi);
        } else if (run >= 4) { out += fs.LongMonthNames[static_cast<std::size_t>(mo - 1)]; run = 4; }
        else if (run == 3) out += fs.ShortMonthNames[static_cast<std::size_t>(mo - 1)];
        else if (run == 2) out += two(mo);
        else out += std::to_string(mo);
        lastWasHour = false;
        break;
      case 'y':
        // Three letters or more give the whole year; one or two give its last two digits, 2005 as
        // 05.
        if (run <= 2) out += two(y % 100);
        else out += std::to_string(y);
        lastWasHour = false;
        break;
      case 'h':
        out += run >= 2 ? two(h) : std::to_string(h);
        // At most two letters are used up; a third starts a new field, so "hhh" at nine shows 099.
        run = run >= 2 ? 2 : 1;
        lastWasHour = true;
        break;
      case 'n':
        out += run >= 2 ? two(mi) : std::to_string(mi);
        run = run >= 2 ? 2 : 1;
        lastWasHour = false;
        break;
      case 's':
        out += run >= 2 ? two(se) : std::to_string(se);
        run = run >= 2 ? 2 : 1;
        lastWasHour = false;
        break;
      case 'z': {
        char b[16];
        // "zzz" shows 7 milliseconds as 007, "z" as 7.
        std::snprintf(b, sizeof b, run >= 3 ? "%03d" : "%d", ms);
        out += b;
        run = run >= 3 ? 3 : 1;
        break;
      }
      case '/':
        out += fs.DateSeparator;
        run = 1;
        break;
      case ':':
        out += fs.TimeSeparator;
        run = 1;
        break;
      default:
        // Copies the byte as written, not its small letter, one at a time, so multi-byte
        // characters come through whole.
        out += c;
        run = 1;
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace kv
