// The reader of QIF files (format 25) of the account types Bank and credit card: one record per
// transaction closed by "^", the opening balance naming the file's own account.
#pragma once

#include <string>
#include <vector>

#include "engine/import/KVImportContext.h"

namespace kv {

// Reads the lines of a QIF file into ctx's list behind its last line. True when the end of the
// file was reached; false after a refused first line, or when the user stopped (list emptied).
bool ReadQIFFormat(TImportContext& ctx, int formatId, const std::string& fileName,
                   const std::vector<std::string>& lines);

}  // namespace kv
