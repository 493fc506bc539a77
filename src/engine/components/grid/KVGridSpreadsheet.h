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

// Writes the grid's sheet into `folder` (the user's documents folder when empty; never a hidden
// or temporary folder, so that saving in the spreadsheet program keeps the work) as
// "Kasvolo.xlsx" or "Kasvolo.ods", over an earlier export unless a spreadsheet program has that
// one open, and opens it. The closing message names the file; when the desktop cannot open it,
// the message says so beside the file's name. True when the file was written; `fileName` then
// names it.
bool ExportToSpreadsheet(const TKVGridModel& grid, TSpreadsheetProgram program, const std::string& folder,
                         const TOpenDocument& open, std::string* fileName = nullptr);

// The name an export takes in `folder` (ending in "/"): "Kasvolo" + extension, written over an
// earlier export; " 2", " 3", ... before the extension only while a spreadsheet program holds
// the earlier file open (its lock file lies beside it) or the name is not a plain file.
std::string FreeSpreadsheetName(const std::string& folder, const std::string& extension);

// The folder an export goes to: `folder`, else the user's documents folder; ending in "/".
std::string SpreadsheetFolderOf(const std::string& folder);

}  // namespace kv
