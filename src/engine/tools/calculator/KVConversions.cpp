/*
 * Finds the conversions file and reads it into records that the calculator can replay as entries.
 * A file in the data folder goes before the one in the settings folder, and
 * PrepareOwnConversionFile creates the former by copying the latter. Parsing failures travel as
 * exceptions up to LoadConversions, which turns them into a warning and false.
 */
#include "engine/tools/calculator/KVConversions.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/ODialog.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/KZFileUtils.h"

namespace kv {

namespace detail {

bool ConversionsFileExists(const std::string& name) {
  // With the error code a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// The operators a conversion may use; "*" is written as "x".
bool IsConvOperator(char op) {
  switch (op) {
    case '+': case '-': case 'x': case '/': case '^': case '=': case '%': case 'L':
      return true;
    default:
      return false;
  }
}

// After the name come operand and operator in turn, split by tabs. The fields "res", "*", "2" give
// the current value with 'x' and then 2 with '=', as a missing operator ends the calculation.
ConvRec ParseConversionLine(std::string line, const TFormatSettings& fs) {
  ConvRec rec;
  NextField(line, rec.Name, '\t');
  do {
    std::string operand, op;
    NextField(line, operand, '\t');
    NextField(line, op, '\t');
    const auto k = static_cast<std::size_t>(rec.PairCount);
    const std::string trimmed = Trim(operand);
    bool isRes = trimmed.size() == 3;
    for (std::size_t i = 0; isRes && i < 3; ++i)
      isRes = std::toupper(static_cast<unsigned char>(trimmed[i])) == "RES"[i];
    if (isRes) {
      rec.OperandFlags[k] = 1;
    } else {
      double v = 0;
      ParseNumber(operand, v, true, fs);  // a bad number has been reported and counts as 0
      rec.Numbers[k] = v;
    }
    char c = op.empty() ? '=' : op[0];
    if (c == '*') c = 'x';
    // Ends the reading of the whole file; conversions from earlier lines stay in the list.
    if (!IsConvOperator(c)) throw std::runtime_error("unknown operator");
    rec.Operators[k] = c;
    ++rec.PairCount;
  } while (!line.empty() && rec.PairCount < MaxConvPairs);
  return rec;
}

}  // namespace detail

std::string ConversionFileName(const std::string& dataFolder, const std::string& settingsDir) {
  // Folder and name are joined as they are, without adding a separator.
  if (!dataFolder.empty() && detail::ConversionsFileExists(dataFolder + MyConvFileName)) return dataFolder + MyConvFileName;
  if (!settingsDir.empty() && detail::ConversionsFileExists(settingsDir + ConvFileName)) return settingsDir + ConvFileName;
  return "";
}

bool LoadConversions(const std::string& fileName, const TFormatSettings& fs, std::vector<ConvRec>& conversions) {
  conversions.clear();
  // No file is not an error: the list is just empty.
  if (fileName.empty()) return true;
  try {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    std::string raw;
    bool first = true;
    while (std::getline(in, raw)) {
      // Binary mode leaves the CR of a CR LF line end in place.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      // The first line is skipped, whatever it holds.
      if (first) {
        first = false;
        continue;
      }
      const std::string line = Cp1252ToUtf8(raw);
      if (Trim(line).empty()) continue;
      conversions.push_back(detail::ParseConversionLine(line, fs));
    }
    // The loop also stops on a read error, which would otherwise pass for the end of the file.
    if (in.bad()) throw std::runtime_error("read error");
    return true;
  } catch (const std::exception&) {
    ShowWarning(std::string("Fout bij het inlezen van het conversies bestand : ") + fileName);
    return false;
  }
}

std::string PrepareOwnConversionFile(const std::string& dataFolder, const std::string& settingsDir) {
  if (dataFolder.empty()) return "";
  const std::string own = dataFolder + MyConvFileName;
  // An existing file is left untouched, so the user's changes survive.
  if (detail::ConversionsFileExists(own)) return own;
  return DPCopyFileWinAPI(settingsDir + ConvFileName, own, false) ? own : "";
}

}  // namespace kv
