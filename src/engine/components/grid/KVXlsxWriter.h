// The Microsoft Excel form of an exported grid: an .xlsx workbook (a zip of SpreadsheetML
// parts) with the one sheet of the grid, its number formats, borders, bold headers and fitted
// column widths.
#pragma once

#include <string>

#include "engine/components/grid/KVGridSheet.h"

namespace kv {

// The bytes of the .xlsx file; throws std::runtime_error when the archive cannot be made.
std::string XlsxBytes(const TSheet& sheet);

// Excel's number format code of a date mask ("dd-mm-yyyy").
std::string XlsxDateFormatCode(const std::string& dateMask);

}  // namespace kv
