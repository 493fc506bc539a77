#include "engine/import/KVImpFields.h"

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::string NextImpField(std::string& line, char separator) {
  std::string field;
  if (separator == ',' && !line.empty() && line[0] == '"') {
    const std::size_t end = line.find("\",", 1);
    if (end == std::string::npos) {
      field = line.size() >= 2 ? line.substr(1, line.size() - 2) : "";
      line.clear();
    } else {
      field = line.substr(1, end - 1);
      line.erase(0, end + 2);
    }
    return field;
  }
  const std::size_t sep = line.find(separator);
  if (sep == std::string::npos) {
    field = line;
    line.clear();
  } else {
    field = line.substr(0, sep);
    line.erase(0, sep + 1);
  }
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
  return field;
}

std::string GetImpField(const std::string& line, int n, char separator) {
  if (CountChar(line, separator) < 3) return "";
  std::string copy = line;
  std::string field;
  for (int k = 0; k < n; ++k) field = NextImpField(copy, separator);
  return field;
}

bool CheckExcelSavedFile(const std::string& line) {
  const std::string s = WithoutChar(line, ' ');
  const std::size_t p = s.find("\"\",\"\"");
  if (p == std::string::npos || s.size() < p + 6 || s[p + 5] == ',') return false;
  return !AskConfirmation(
      "Dit bestand lijkt te zijn geopend en bewaard door Excel. (Nederlandse) Excel verwerkt kommagescheiden "
      "bestanden niet goed en verandert ze zodat ze niet meer door Kasvolo ingelezen kunnen worden. Wilt u toch "
      "doorgaan?");
}

}  // namespace kv
