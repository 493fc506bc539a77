/*
 * Splits a file's bytes into UTF-8 lines and, separately, turns a flat character offset into a
 * line and position.
 */
#include "engine/import/KVViewImportFile.h"

#include <exception>

#include "engine/import/KVImportTextFile.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::string ViewImportFileCaption(const std::string& fileName) { return "Bekijk Importbestand \"" + fileName + "\""; }

bool ReadImportFileLines(const std::string& fileName, std::vector<std::string>& lines) {
  lines.clear();
  try {
    std::string bytes = ReadImportFileBytes(fileName);
    const bool utf8 = StripBomBytes(bytes);
    std::string line;
    const auto flush = [&]() {
      lines.push_back(utf8 ? line : Cp1252ToUtf8(line));
      line.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\r' || c == '\n') {
        flush();
        // The LF of a CR LF pair is skipped, so "a\r\nb" gives two lines, not three.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      } else {
        line += c;
      }
    }
    // A last line without a break is still added, while a closing break adds no empty line.
    if (!line.empty()) flush();
    return true;
  } catch (const std::exception&) {
    ShowError("Fout tijdens het openen/lezen van het bestand \"" + fileName + "\"!");
    return false;
  }
}

void ImportFileCaret(const std::vector<int>& lineLengths, int selStart, int& regel, int& positie) {
  int start = 0;  // where line i begins
  std::size_t i = 0;
  while (i + 1 < lineLengths.size() && start + lineLengths[i] + 2 <= selStart) {
    start += lineLengths[i] + 2;
    ++i;
  }
  regel = static_cast<int>(i) + 1;
  positie = selStart - start + 1;
}

}  // namespace kv
