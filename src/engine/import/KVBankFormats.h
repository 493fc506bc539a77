// The import's configuration: the table of known bank formats ("bankformaten300.csv"), the five
// user-filter slots ("filters.csv"), the accepted file extensions and the watched import folder
// with its test for new statement files.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportContext.h"

namespace kv {

// Reads the format table of the settings folder into session.BankFormats and sizes the book's
// two per-format file lists to match (a list entry still empty gets the format's web address).
// A missing table may be replaced by the program's own copy from `folders.Shipped`. Failures are
// reported; the table then holds 79 empty entries and the lists 50.
void ReadBankFormats(Session& session, Book& book, const TImportFolders& folders);

// Fills the user-filter slots 46..50 from "filters.csv" of the settings folder, after clearing
// the book's own block of filter definitions.
void ReadFilters(Session& session, Book& book, const TImportFolders& folders);

// True for a slot of the table: 1..count and at most 65. Ids read from files and settings
// outside that range stand for "no format".
bool ValidFormatId(const Session& session, int id);

// ".TXT", ".TAB", ".CSV", ".ASC", ".QIF", ".STA", ".XML" in any case, or no extension.
bool IsImportFileExt(const std::string& fileName);

// A path the book stores (a bank format's standard file) is read only when it names a regular
// file with one of the statement extensions above: a book from someone else cannot point the
// import at a file of another kind.
bool IsStoredStatementFile(const std::string& path);

// The book's own sub-folder of the import folder (named after the book file without its
// extension) when it exists, else the import folder; ends in "/".
std::string GetImportFolder(const std::string& importFolder, const std::string& dataFileName);

// True when the import folder is in use, the book has more than two sources and the folder
// holds an import file changed after the last check.
bool CheckNewImportFiles(const Book& book, const std::string& importFolder, const std::string& dataFileName);

}  // namespace kv
