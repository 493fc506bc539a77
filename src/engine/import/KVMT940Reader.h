// The reader of MT940 customer statements (format 57): one record per ":61:" statement line
// with the text of its ":86:" lines, the own account of its statement and a running balance.
#pragma once

#include <string>
#include <vector>

#include "engine/import/KVImportContext.h"

namespace kv {

// Reads the lines of an MT940 file into ctx's list behind its last line. True when the end of
// the file was reached (also without any ":61:"); false when the user stopped (list emptied).
bool ReadMT940Format(TImportContext& ctx, int formatId, const std::string& fileName,
                     const std::vector<std::string>& lines);

// The statement lines (":61:") of an MT940 file's bytes, counting stops at `cap`: the number of
// transactions the file holds, however many lines their information takes.
int CountMT940StatementLines(const std::string& bytes, int cap);

// The entry date MMDD of a statement line: of the year before, the same year and the year after
// the value date, the date closest to it; 0 when MMDD is no day of any of them.
TDateTime MT940EntryDate(TDateTime valueDate, int month, int day);

}  // namespace kv
