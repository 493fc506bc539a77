// The settings of the transaction export as its dialog keeps them in its window-data block
// (window 16): file name, long or short layout, comma or tab, and the period.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"
#include "engine/tools/KVFormData.h"

namespace kv {

constexpr int kExportNameMax = 289;  // UTF-16 characters of a stored file name

struct TExportOSSettings {
  std::string FileName;   // ExpFileNameEd
  bool Extended = false;  // ExtFormatCB: the long layout
  bool Tab = false;       // TDRB (else KDRB, comma-separated)
  TDateTime StartDate = 0;
  TDateTime EndDate = 0;
};

// What the dialog shows when it opens: the stored values when the block holds them, else
// "Export.txt", comma-separated, the short layout and the book's whole period. A stored date
// that is no date puts both dates back to 1 January of the first and 31 December of the last
// book year; a stored name too long for its room gives "Export.txt".
TExportOSSettings ReadExportOSBlock(const TFormDataBlock& block, int firstYear, int lastYear);

// Closing, however it closes: the values go into the block. A name of 290 characters or more
// is not stored; the block keeps the name it had.
void WriteExportOSBlock(TFormDataBlock& block, const TExportOSSettings& settings);

// "&Exporteren": an empty name is refused with the warning "U heeft geen bestandsnaam voor de
// exportfile opgegeven!".
bool CheckExportFileName(const std::string& fileName);

}  // namespace kv
