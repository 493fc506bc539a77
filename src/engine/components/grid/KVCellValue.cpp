/*
 * Converts grid cell values to text, numbers and Booleans, and orders them. Comparisons and
 * Boolean reading rest on VarToNumber, which hands texts to TryStrToFloat. The functions with an
 * out parameter write it only when they return true.
 */
#include "engine/components/grid/KVCellValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/platform/KZUtilsText.h"

namespace kv {

std::string VarToStr(const TCellValue& v, const TFormatSettings& fs) {
  if (v.IsBool()) return v.AsBool() ? "True" : "False";
  if (v.IsInteger()) return std::to_string(v.AsInteger());
  if (v.IsFloat()) return FloatToStr(v.AsFloat(), fs);
  if (v.IsString()) return v.AsString();
  return "";
}

// Checks the syntax itself and rebuilds the text with a point for strtod: with a comma as
// separator, "-1,5e3" becomes "-1.5e3" and gives -1500. A second separator stops the scan and
// fails the length test.
bool TryStrToFloat(std::string_view text, const TFormatSettings& fs, double& out) {
  const std::string t = Trim(std::string(text));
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
  // One digit on either side of the separator will do: "5," and ",5" pass, a lone sign or
  // separator does not.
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
  // Also refuses a number too large for a double, such as 1e999, which strtod returns as infinity.
  if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
  out = d;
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
  // The words are tried first because VarToNumber would reject them. Other texts must read as
  // numbers: "2" is true, "0" false, a blank text fails.
  if (v.IsString()) {
    const std::string up = AnsiUpperCase(Trim(v.AsString()));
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
  // Handled before the numbers, since VarToNumber reads unassigned as 0 and would make it equal to
  // a real 0.
  if (aEmpty || bEmpty) {
    if (aEmpty && bEmpty) return TVarOrder::Equal;
    return aEmpty ? TVarOrder::Less : TVarOrder::Greater;
  }
  // Two texts are never read as numbers, so "10" sorts before "9", whereas the number 10 against
  // the text "9" is Greater.
  if (a.IsString() && b.IsString()) {
    const int c = a.AsString().compare(b.AsString());
    return c < 0 ? TVarOrder::Less : c > 0 ? TVarOrder::Greater : TVarOrder::Equal;
  }
  double x = 0;
  double y = 0;
  if (!VarToNumber(a, fs, x) || !VarToNumber(b, fs, y)) return TVarOrder::Incomparable;
  return x < y ? TVarOrder::Less : x > y ? TVarOrder::Greater : TVarOrder::Equal;
}

}  // namespace kv
