// Number and field helpers the calculator and notes need until the shared toolbox lands;
// removed again once it does.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ODialog.h"
#include "platform/KVFormatSettings.h"

namespace kv::detail {

inline std::string TrimCopy(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

inline bool ParseNumber(const std::string& text, double& value, bool showMessage, const TFormatSettings& fs) {
  value = 0;
  std::string t = TrimCopy(text);
  if (t.empty()) return false;
  if (t[0] == '+') t.erase(0, 1);
  int es = 0, minuses = 0;
  bool ok = !t.empty();
  for (std::size_t i = 0; ok && i < t.size(); ++i) {
    const char c = t[i];
    if (es >= 2 || minuses >= 2) ok = false;
    else if (c == 'E') ++es;
    else if (c == '-') { if (i > 0) ++minuses; }
    else if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '.')) ok = false;
  }
  if (ok) {
    const auto lastPoint = t.rfind('.'), lastComma = t.rfind(',');
    if (lastPoint != std::string::npos && lastComma != std::string::npos) {
      const char thousands = lastPoint < lastComma ? '.' : ',';
      std::string u;
      for (char c : t)
        if (c != thousands) u += c;
      t = u;
    }
    for (char& c : t)
      if (c == ',') c = '.';
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    ok = end && *end == 0 && std::isfinite(v);
    if (ok) value = v;
  }
  (void)fs;
  if (!ok && showMessage) ShowWarning(text + " is geen geldig getal2!");
  return ok;
}

inline std::string FloatToTextDec(uint8_t decimals, double value, const TFormatSettings& fs) {
  char buf[400];
  if (decimals == 255) {
    std::snprintf(buf, sizeof buf, "%.14G", value);
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals), value);
  }
  std::string s = buf, out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.') c = fs.DecimalSeparator;
    if (c == 'E') {
      out += 'E';
      std::size_t j = i + 1;
      if (j < s.size() && s[j] == '-') { out += '-'; ++j; }
      else if (j < s.size() && s[j] == '+') ++j;
      while (j + 1 < s.size() && s[j] == '0') ++j;
      out += s.substr(j);
      break;
    }
    out += c;
  }
  return out;
}

inline double RoundToDecimals(uint8_t decimals, double value) {
  const double f = std::pow(10.0, decimals);
  return std::nearbyint(value * f) / f;
}

inline double PowerOf(double base, double exponent) {
  if (base > 0) return std::pow(base, exponent);
  if (base == 0) return 0;
  double r = std::exp(exponent * std::log(-base));
  if (std::fmod(exponent / 2, 1.0) != 0) r = -r;
  return r;
}

inline void NextField(std::string& line, std::string& field, char separator) {
  const auto p = line.find(separator);
  if (p == std::string::npos) {
    field = line;
    line.clear();
  } else {
    field = line.substr(0, p);
    line.erase(0, p + 1);
  }
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
}

inline std::string RemoveExtension(const std::string& name) {
  const auto p = name.rfind('.');
  if (p == std::string::npos || p == 0) return name;
  return name.substr(0, p);
}

inline bool DPCopyFileWinAPI(const std::string& source, const std::string& target, bool ask) {
  std::error_code ec;
  if (!std::filesystem::exists(source, ec)) {
    ShowError(source + " niet gevonden! Geen kopie gemaakt naar " + target + "!");
    return false;
  }
  if (ask && std::filesystem::exists(target, ec) &&
      !AskConfirmation("Doelbestand \"" + target + "\" bestaat reeds! Overschrijven?"))
    return false;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    ReportError(ekCopy, "KZUtils", "DPCopyFileWinAPI", "", source + " naar " + target);
    return false;
  }
  return true;
}

}  // namespace kv::detail
