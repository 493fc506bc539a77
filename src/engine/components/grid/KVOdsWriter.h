// The OpenOffice/LibreOffice Calc form of an exported grid: an .ods document (a zip of
// OpenDocument parts) with the one sheet of the grid, its number formats, borders, bold
// headers and fitted column widths.
#pragma once

#include <string>

#include "engine/components/grid/KVGridSheet.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The bytes of the .ods file; throws std::runtime_error when the archive cannot be made.
std::string OdsBytes(const TSheet& sheet);

// A date as the document stores it: "2024-01-31", with "T13:05:00" when it has a time.
std::string OdsDateValue(TDateTime date);

}  // namespace kv
