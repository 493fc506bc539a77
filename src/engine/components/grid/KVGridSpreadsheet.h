// Opening a grid in a spreadsheet program: the grid's sheet is written as an .xlsx workbook
// (for Microsoft Excel) or an .ods document (for OpenOffice/LibreOffice Calc) and handed to
// the desktop, which opens it in the user's spreadsheet program. Success and failure are told
// to the user in the program's own messages.
#pragma once

#include <functional>
#include <string>

#include "engine/components/grid/KVGridModel.h"

namespace kv {

enum class TSpreadsheetProgram { Excel, OpenOffice };

// Hands a written file to the desktop; false when it could not be started. The grid control
// passes ShellOpenDocument; tests pass their own.
using TOpenDocument = std::function<bool(const std::string& fileName)>;

// Above this many cells (columns × rows) the user is told that the export takes a while.
inline constexpr long kLargeExportCells = 10000;

// Writes the grid's sheet into `folder` (the user's private temporary folder when empty) under
// a name no other file has ("Kasvolo.xlsx", "Kasvolo 2.xlsx", ...) and opens it. True when the
// file was written and handed to the desktop; `fileName` then names it.
bool ExportToSpreadsheet(const TKVGridModel& grid, TSpreadsheetProgram program, const std::string& folder,
                         const TOpenDocument& open, std::string* fileName = nullptr);

// A name in `folder` (ending in "/") that no file has yet: "Kasvolo" + extension, else with
// " 2", " 3", ... before the extension.
std::string FreeSpreadsheetName(const std::string& folder, const std::string& extension);

}  // namespace kv
