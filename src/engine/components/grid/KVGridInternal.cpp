/*
 * Converts between the grid's values and their texts: numbers to text with fixed or general
 * decimals, and typed text back to numbers and dates. The format settings passed in supply the
 * decimal sign, the date separator and the date order, and no state is kept between calls. Both
 * parsers trim their input first and report unreadable text by returning false; the number parser
 * then leaves 0 in its result, while the date parser leaves the caller's value alone.
 */
#include "components/grid/KVGridInternal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "components/grid/KVCellValue.h"
#include "platform/KVDateCore.h"

namespace kv::detail {

std::string GridFixedText(int decimals, double value, const TFormatSettings& fs) {
  // 255 means no fixed number of decimals, so the value is written with up to 14 significant
  // digits. Otherwise a mask is built: 2 decimals give "0.00", and 0 gives "0".
  if (decimals == 255) return GridGeneralText(value, 14, fs);
  std::string mask = "0";
  if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return FormatFloat(mask, value, fs);
}

std::string GridGeneralText(double value, int precision, const TFormatSettings& fs) {
  if (value == 0) return "0";
  // NaN and infinity must leave here, as their printed form has no 'e' and the digit loop below
  // runs until it finds one.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (precision < 1) precision = 1;
  if (precision > 17) precision = 17;
  char buf[64];
  // Printing in exponent form does the rounding and yields digits and exponent apart. For 1234.5
  // the digits become "12345" and the exponent 3, so four digits go before the decimal sign. The
  // sign of the value is added later, hence fabs.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  // buf: d[.ddd]e[+-]xx
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int exp = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  // Exponents from -5 up to precision - 1 are written out in full: 0.00001 gets four zeros after
  // the decimal sign and then its 1. Other values take the form 1.5E20.
  if (exp < precision && exp >= -5) {
    if (exp >= 0) {
      const std::size_t intLen = static_cast<std::size_t>(exp) + 1;
      if (digits.size() <= intLen) {
        out += digits + std::string(intLen - digits.size(), '0');
      } else {
        out += digits.substr(0, intLen);
        out += fs.DecimalSeparator;
        out += digits.substr(intLen);
      }
    } else {
      out += '0';
      out += fs.DecimalSeparator;
      out += std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += fs.DecimalSeparator;
    out += digits.substr(1);
  }
  out += 'E';
  out += std::to_string(exp);
  return out;
}

bool GridParseNumber(std::string_view text, const TFormatSettings& fs, double& value) {
  value = 0;
  std::string t = GridTrim(text);
  if (t.empty()) return false;
  if (t[0] == '+') t.erase(0, 1);
  int eCount = 0;
  int minusCount = 0;
  std::size_t lastPoint = std::string::npos;
  std::size_t lastComma = std::string::npos;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (eCount >= 2 || minusCount >= 2) return false;
    if (c == 'E') {
      ++eCount;
    } else if (c == '-') {
      // A leading minus is not counted, which leaves room for the one in an exponent, as in
      // "-1E-5".
      if (i > 0) ++minusCount;
    } else if (c == '.') {
      lastPoint = i;
    } else if (c == ',') {
      lastComma = i;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  char thousands = 0;
  // When both signs occur, the last one is the decimal sign and the other is dropped: "1.250,50"
  // and "1,250.50" both give 1250.5. A sign that occurs alone is read as the decimal sign, so
  // "1.250" is 1.25.
  if (lastPoint != std::string::npos && lastComma != std::string::npos) thousands = lastPoint < lastComma ? '.' : ',';
  std::string s;
  for (const char c : t) {
    if (c == thousands) continue;
    s += (c == '.' || c == ',') ? fs.DecimalSeparator : c;
  }
  double d = 0;
  if (!TryStrToFloat(s, fs, d)) return false;
  value = d;
  return true;
}

bool GridParseDate(std::string_view text, const TFormatSettings& fs, double& date) {
  // The order of day, month and year follows the short date format.
  std::string order;
  for (const char c : fs.ShortDateFormat) {
    // Setting bit 0x20 makes a letter lower case. Each letter counts once, so "dd-mm-yyyy" gives
    // "dmy".
    const char l = static_cast<char>(c | 0x20);
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  if (order.size() != 3) order = "dmy";
  const std::string t = GridTrim(text);
  int parts[3] = {0, 0, 0};
  int digitsIn[3] = {0, 0, 0};
  int n = 0;
  bool inNumber = false;
  for (const char c : t) {
    if (c >= '0' && c <= '9') {
      if (!inNumber) {
        if (n == 3) return false;
        ++n;
        inNumber = true;
      }
      if (digitsIn[n - 1] >= 4) return false;
      parts[n - 1] = parts[n - 1] * 10 + (c - '0');
      ++digitsIn[n - 1];
    } else if (c == fs.DateSeparator || c == '-' || c == '/' || c == '.') {
      // A separator must follow a number, which refuses a leading or a doubled one; the check
      // after the loop refuses one at the end.
      if (!inNumber) return false;
      inNumber = false;
    } else {
      return false;
    }
  }
  if (n != 3 || !inNumber) return false;
  int day = 0, month = 0, year = 0;
  for (int i = 0; i < 3; ++i) {
    if (order[static_cast<std::size_t>(i)] == 'd') day = parts[i];
    if (order[static_cast<std::size_t>(i)] == 'm') month = parts[i];
    if (order[static_cast<std::size_t>(i)] == 'y') {
      year = parts[i];
      // Years of one or two digits fall in 1971 to 2070: 70 becomes 2070, while 71 becomes 2071
      // and then 1971. Longer years are taken as typed.
      if (digitsIn[i] <= 2) year += 2000;
      if (year > 2070 && digitsIn[i] <= 2) year -= 100;
    }
  }
  TDateTime d = 0;
  if (!TryEncodeDate(year, month, day, d)) return false;
  date = d;
  return true;
}

// Strips blanks and control characters at both ends. The cast to unsigned char keeps bytes above
// 127, such as accented letters, from comparing as negative and being cut off.
std::string GridTrim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return std::string(text);
}

// Only a to z change, by the fixed distance of 32 between the cases; all other bytes stay as they
// are.
std::string AsciiUpper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

}  // namespace kv::detail
