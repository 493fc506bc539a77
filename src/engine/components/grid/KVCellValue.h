// The value of one grid cell: unassigned, null, a Boolean, a whole number, a double (amounts
// and dates) or a text, with the conversions and comparisons the grid's text, sorting,
// filtering and totals rely on.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/KVFormatSettings.h"

namespace kv {

struct TNullValue {
  bool operator==(const TNullValue&) const = default;
};

class TCellValue {
public:
  using Storage = std::variant<std::monostate, TNullValue, bool, int64_t, double, std::string>;

  TCellValue() = default;
  TCellValue(bool b) : v_(b) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  TCellValue(T i) : v_(static_cast<int64_t>(i)) {}
  template <std::floating_point T>
  TCellValue(T d) : v_(static_cast<double>(d)) {}
  TCellValue(const char* s) : v_(std::string(s)) {}
  TCellValue(std::string s) : v_(std::move(s)) {}
  TCellValue(std::string_view s) : v_(std::string(s)) {}
  TCellValue(TNullValue n) : v_(n) {}

  static TCellValue Null() { return TCellValue(TNullValue{}); }

  bool IsUnassigned() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsNull() const { return std::holds_alternative<TNullValue>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInteger() const { return std::holds_alternative<int64_t>(v_); }
  bool IsFloat() const { return std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  // A number of any kind (Boolean, whole, float): what a value comparison takes numerically.
  bool IsNumeric() const { return IsBool() || IsInteger() || IsFloat(); }

  bool AsBool() const { return std::get<bool>(v_); }
  int64_t AsInteger() const { return std::get<int64_t>(v_); }
  double AsFloat() const { return std::get<double>(v_); }
  const std::string& AsString() const { return std::get<std::string>(v_); }

  const Storage& Raw() const { return v_; }

  // Same kind and same value (no conversions): what band keys and list entries compare.
  bool operator==(const TCellValue& other) const = default;

private:
  Storage v_;
};

// The value as text: empty for unassigned and null, "True"/"False", the whole number, the
// shortest float text with the settings' decimal separator, or the text itself.
std::string VarToStr(const TCellValue& v, const TFormatSettings& fs);

// The value as a number: Booleans 1/0, unassigned 0, a text that reads as a number in the
// settings' format; false for null and for a text that is no number.
bool VarToNumber(const TCellValue& v, const TFormatSettings& fs, double& out);

// The value as a Boolean: non-zero numbers are true; texts "True"/"False" (any case) or a
// number. Unassigned is false; null and any other text cannot be read.
bool TryVarToBool(const TCellValue& v, const TFormatSettings& fs, bool& out);
// The same, false where it cannot be read: how a row's mark is taken.
bool VarToBool(const TCellValue& v, const TFormatSettings& fs);

// A float read in the settings' format: optional blanks around, a sign, digits with the
// settings' decimal separator, an optional exponent; no thousands separators.
bool TryStrToFloat(std::string_view text, const TFormatSettings& fs, double& out);

enum class TVarOrder { Less, Equal, Greater, Incomparable };

// Compares two values as values: numbers numerically, texts as texts (character codes),
// a number with a text that reads as a number numerically; unassigned and null sort before
// everything else. A number and a text that is no number are Incomparable.
TVarOrder VarCompareValues(const TCellValue& a, const TCellValue& b, const TFormatSettings& fs);

}  // namespace kv
