// Counterparties from a comma-separated text file ("Importeer relaties", window 60), without a
// widget: which column of the file holds each of 14 fields (or one of five ready-made layouts),
// the start line, the words the dialog keeps, and the import itself. The file is Windows-1252
// text (UTF-8 behind a byte-order mark is read too); a line whose double quotes do not pair up
// takes up to three more lines; a field beyond the end of a line stays empty and a text longer
// than its field is cut. A line adds a counterparty whose name and first name no counterparty
// has yet (letter case ignored), or with "overwrite" replaces that one's fields; later lines see
// what earlier lines added.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVBook.h"

namespace kv {

inline constexpr int kImportRelatiesTag = 60;
inline constexpr const char* kImportRelatiesModule = "KV_ImportRelaties";
inline constexpr int kImportRelatiesHelpContext = 7320;
inline constexpr int kImportRelFieldCount = 14;
inline constexpr int kImportRelMaxStartLine = 100;

// The column (1-based, 0: not imported) of each field, in the order of ImportRelFieldKeys.
using TRelColumnMap = std::array<uint8_t, kImportRelFieldCount>;

// The field names as the dialog's list shows them.
extern const std::array<const char*, kImportRelFieldCount> ImportRelFieldKeys;

struct TRelColumnPreset {
  const char* Caption;
  TRelColumnMap Columns;
  int StartLine;
};
// The five ready-made layouts of the dialog's buttons.
extern const std::array<TRelColumnPreset, 5> kRelColumnPresets;
// 1, 2, ..., 14.
TRelColumnMap DefaultRelColumnMap();

// The words of window 60: the columns and the start line when the entry holds data (true).
bool ReadImportRelFormData(const TFormDataEntry& entry, TRelColumnMap& map, int& startLine);
void WriteImportRelFormData(TFormDataEntry& entry, const TRelColumnMap& map, int startLine);

// A column entry as the dialog's list holds it: a whole number 0..255; anything else is 0 (not
// imported), so a typing error never sends a column into another field.
uint8_t ReadRelColumnEntry(const std::string& text);

// The lines of the file: their bytes split at line breaks, each converted to UTF-8.
std::vector<std::string> ReadRelImportLines(const std::string& fileName);

// One counterparty from one line of the file (already joined), as the import would add it:
// all empty but the imported fields.
KVRelaties RelatieFromImportLine(const std::string& line, const TRelColumnMap& map);

struct TImportRelResult {
  int Added = 0;
  int Overwritten = 0;
  bool Failed = false;  // the file could not be read (reported)
};
// Imports the lines of the file after the first `startLine` ones into the book. A failure is
// reported (kind "lezen uit", with the file name) and keeps what was added before it.
TImportRelResult ImportRelaties(Book& book, const std::string& fileName, const TRelColumnMap& map, int startLine,
                                bool overwrite);
// The same over lines already read (tests, and the reading above).
TImportRelResult ImportRelatieLines(Book& book, const std::vector<std::string>& lines, const TRelColumnMap& map,
                                    int startLine, bool overwrite);

}  // namespace kv
