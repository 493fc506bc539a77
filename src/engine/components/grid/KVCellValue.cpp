#include "components/grid/KVCellValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kv {

namespace detail {
namespace {

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

}  // namespace
}  // namespace detail

std::string VarToStr(const TCellValue& v, const TFormatSettings& fs) {
  if (v.IsBool()) return v.AsBool() ? "True" : "False";
  if (v.IsInteger()) return std::to_string(v.AsInteger());
  if (v.IsFloat()) return FloatToStr(v.AsFloat(), fs);
  if (v.IsString()) return v.AsString();
  return "";
}

bool TryStrToFloat(std::string_view text, const TFormatSettings& fs, double& out) {
  const std::string_view t = detail::TrimBlanks(text);
  if (t.empty()) return false;
  std::string s;
  s.reserve(t.size());
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') s += t[i++];
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      s += c;
      digits = true;
    } else if (c == fs.DecimalSeparator && !point) {
      s += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    s += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) s += t[i++];
    bool expDigits = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      s += t[i];
      expDigits = true;
    }
    if (!expDigits) return false;
  }
  if (i != t.size()) return false;
  errno = 0;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
  out = d;
  return true;
}

bool TryStrToInt64(std::string_view text, int64_t& out) {
  const std::string_view t = detail::TrimBlanks(text);
  if (t.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) return false;
  uint64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (magnitude > (UINT64_MAX - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (magnitude > limit) return false;
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool VarToNumber(const TCellValue& v, const TFormatSettings& fs, double& out) {
  if (v.IsFloat()) {
    out = v.AsFloat();
    return true;
  }
  if (v.IsInteger()) {
    out = static_cast<double>(v.AsInteger());
    return true;
  }
  if (v.IsBool()) {
    out = v.AsBool() ? 1.0 : 0.0;
    return true;
  }
  if (v.IsUnassigned()) {
    out = 0;
    return true;
  }
  if (v.IsString()) return TryStrToFloat(v.AsString(), fs, out);
  return false;
}

bool TryVarToBool(const TCellValue& v, const TFormatSettings& fs, bool& out) {
  if (v.IsString()) {
    const std::string up = UpperCaseText(detail::TrimBlanks(v.AsString()));
    if (up == "TRUE" || up == "FALSE") {
      out = up == "TRUE";
      return true;
    }
  }
  double d = 0;
  if (!VarToNumber(v, fs, d)) return false;
  out = d != 0;
  return true;
}

bool VarToBool(const TCellValue& v, const TFormatSettings& fs) {
  bool b = false;
  return TryVarToBool(v, fs, b) && b;
}

TVarOrder VarCompareValues(const TCellValue& a, const TCellValue& b, const TFormatSettings& fs) {
  const bool aEmpty = a.IsUnassigned() || a.IsNull();
  const bool bEmpty = b.IsUnassigned() || b.IsNull();
  if (aEmpty || bEmpty) {
    if (aEmpty && bEmpty) return TVarOrder::Equal;
    return aEmpty ? TVarOrder::Less : TVarOrder::Greater;
  }
  if (a.IsString() && b.IsString()) {
    const int c = a.AsString().compare(b.AsString());
    return c < 0 ? TVarOrder::Less : c > 0 ? TVarOrder::Greater : TVarOrder::Equal;
  }
  double x = 0;
  double y = 0;
  if (!VarToNumber(a, fs, x) || !VarToNumber(b, fs, y)) return TVarOrder::Incomparable;
  return x < y ? TVarOrder::Less : x > y ? TVarOrder::Greater : TVarOrder::Equal;
}

std::string UpperCaseText(std::string_view text) {
  std::string s(text);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 'a' && c <= 'z') {
      s[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // U+00E0..U+00FE (a grave .. thorn, not the division sign) have their capitals 0x20 lower.
      const unsigned char n = static_cast<unsigned char>(s[i + 1]);
      if (n >= 0xA0 && n <= 0xBE && n != 0xB7) s[i + 1] = static_cast<char>(n - 0x20);
      ++i;
    }
  }
  return s;
}

}  // namespace kv
