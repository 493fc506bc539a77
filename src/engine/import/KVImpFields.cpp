/*
 * Splits import lines by taking fields off the front of a string, and tests a line for the quoting
 * that a spreadsheet's re-save leaves behind.
 */
#include "engine/import/KVImpFields.h"

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::string NextImpField(std::string& line, char separator) {
  std::string field;
  NextField(line, field, separator);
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
  // The pattern is five characters long, so p + 5 is the character after it; a line that ends with
  // the pattern passes without a question.
  if (p == std::string::npos || s.size() < p + 6 || s[p + 5] == ',') return false;
  return !AskConfirmation(
      "Dit bestand lijkt te zijn geopend en bewaard door Excel. (Nederlandse) Excel verwerkt kommagescheiden "
      "bestanden niet goed en verandert ze zodat ze niet meer door Kasvolo ingelezen kunnen worden. Wilt u toch "
      "doorgaan?");
}

}  // namespace kv
