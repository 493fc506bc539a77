// Helpers the grid model's source files share: number texts, typed-input reading and the
// case folding of comparisons. Not for use outside components/grid.
#pragma once

#include <string>
#include <string_view>

#include "platform/KVFormatSettings.h"

namespace kv::detail {

// Fixed-point text with that many decimals and no thousands separators; 255 decimals give
// the general format.
std::string GridFixedText(int decimals, double value, const TFormatSettings& fs);

// The general format with `precision` significant digits: fixed notation while the value
// has at most that many integer digits and is at least 0.00001, else scientific ("1,5E20").
std::string GridGeneralText(double value, int precision, const TFormatSettings& fs);

// A number as the user types it ("." and "," both accepted as decimal sign).
bool GridParseNumber(std::string_view text, const TFormatSettings& fs, double& value);

// A date typed in the user's short date format; false when there is no such day.
bool GridParseDate(std::string_view text, const TFormatSettings& fs, double& date);

// Leading and trailing blanks and control characters removed.
std::string GridTrim(std::string_view text);

// a..z raised to A..Z, nothing else: the case rule of text sorting.
std::string AsciiUpper(std::string_view text);

}  // namespace kv::detail
