// The side file ".KIR" next to a book of a version before -20: the marks of bank-statement lines
// already imported, as 9-byte records behind a header record whose two numbers are 11111.
#pragma once

#include <string>

#include "engine/core/KVBook.h"

namespace kv {

inline constexpr int32_t kImportedRecHeaderMark = 11111;

// The side file of a book: its name with the extension replaced by ".KIR".
std::string ImportedRecFileName(const std::string& bookPath);

// Reads the side file into the book's marks. The file's first record (the header) becomes entry
// 1 and its other records entries 2 and on, read only behind a valid header; without a side file
// there is the one empty header entry. A read error is reported and leaves no marks.
void OpenImportedRecFile(Book& book, const std::string& bookPath);

}  // namespace kv
