// Number and date formats the program works with: one value filled from the user's locale
// with the program's own date masks, passed explicitly to every routine that formats or parses.
#pragma once

#include <array>
#include <string>

#include "engine/platform/KVDateCore.h"

namespace kv {

struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '-';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd-mm-yyyy";
  std::string LongDateFormat = "d mmmm yyyy";
  std::string ShortTimeFormat = "hh:nn";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string CurrencyString = "\xE2\x82\xAC";  // the euro sign, UTF-8
  int CurrencyDecimals = 2;
  std::array<std::string, 12> ShortMonthNames;
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;  // [0] is Sunday
  std::array<std::string, 7> LongDayNames;   // [0] is Sunday
};

// The fixed Dutch set: dd-mm-yyyy, "," as decimal and "." as thousands separator.
TFormatSettings DutchFormatSettings();

// A number by a picture such as "#,##0.00" or "0.0;-0.0;nul": '0' a digit that is always
// written, '#' one that is written when it counts, the first '.' the decimal point, any ','
// before it turns on thousands separators, quoted text is literal. Up to three sections
// (positive; negative; zero); the negative section gets the absolute value. Halves round
// away from zero on the value's shortest 15-digit decimal form, as the program always did.
std::string FormatFloat(const std::string& format, double value, const TFormatSettings& fs);

// A number with the least digits that give it back (at most 15 significant), decimal
// separator from the settings, no thousands separators.
std::string FloatToStr(double value, const TFormatSettings& fs);

// A date and time by a mask: d dd ddd dddd ddddd, m mm mmm mmmm (minutes after h), yy yyyy,
// h hh, n nn, s ss, z zzz, '/' the date separator, ':' the time separator, quoted text literal.
std::string FormatDateTime(const std::string& format, TDateTime dt, const TFormatSettings& fs);

}  // namespace kv
