// The reader of ISO 20022 camt.053 bank-to-customer statements (format 63): one record per
// entry (Ntry) of every statement of every document in the file, with the account, currency and
// closing balance of its statement. The XML is parsed without any DTD or external entity.
#pragma once

#include <string>

#include "engine/import/KVImportContext.h"

namespace kv {

// Reads the XML in `bytes` into ctx's list behind its last line. Throws std::runtime_error when
// the file is not well-formed XML; false when the user stopped after a bad entry (list emptied),
// and false with a warning, the list untouched, for a file of more than kMaxImportLines entries
// or with a document that holds no statements (a file is read whole or not at all). An entry
// without an amount, or in a currency the reader cannot name, is asked about as a bad entry.
bool ReadCAMT053Format(TImportContext& ctx, int formatId, const std::string& fileName, const std::string& bytes);

// The number of Ntry start tags in the raw XML, UTF-8 or UTF-16 of either byte order as it lies
// (comments, CDATA sections, processing instructions and declarations skipped), counted before
// the document is built or converted; at most `stop`.
int CountCamtEntryTags(const std::string& bytes, int stop);

}  // namespace kv
