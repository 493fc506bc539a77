// The database export: every table of the open book as a TAB-separated text file in one zip
// archive named after the book ("<book>_Database.zip") in a folder the user chooses. The tables
// are written straight into the archive as it is compressed, so no text file ever reaches the
// disk; the archive is built under a temporary name beside its final one and takes that name
// only when it is complete, so a failed export leaves an earlier archive as it was.
// Also the rules of the export dialog "Exporteer Database": the folder it remembers in its
// window-data words and the folders it refuses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/reports/KVExportDBTables.h"
#include "engine/tools/KVFormData.h"

namespace kv {

inline constexpr const char* kExportDBModule = "KV_ExportDB";
inline constexpr int kExportDBTag = 75;  // the dialog's window number
// The window-data words hold the folder's length and at most this many characters.
inline constexpr std::size_t kExportDBMaxFolder = 298;

// The second line of the message after a written archive: the tables are text in the book's
// own code page, which a spreadsheet program must be told when it reads them.
inline constexpr const char* kExportDBEncoding =
    "De tekstbestanden zijn TAB gescheiden en in de tekenset Windows-1252 (West-Europees) geschreven.";
inline constexpr const char* kExportDBNoFolder = "U heeft geen directory voor de Database dump opgegeven!";
inline constexpr const char* kExportDBFolderTooLong =
    "De gekozen directory is te lang: de naam mag ten hoogste 298 tekens tellen. Kies een directory met een kortere "
    "naam.";

// A table whose writing failed: its entry ends with the lines before the failure.
struct TDBTableFailure {
  std::string FileName;
  std::string Message;
};

// "<folder>/<book name without its last extension>_Database.zip", with exactly one separator
// after the folder.
std::string DBArchiveName(const std::string& folder, const std::string& dataFileName);

// Writes `tables` as the deflated entries of a new archive `archiveName`, in order, under their
// bare names. Until it is complete the archive lives under a temporary name in the same folder;
// then it replaces any file of its name. A table that throws keeps its lines before the failure
// and is listed in `failures`; the tables after it are written whole. `progress` (may be empty)
// hears the number of each table as it starts. Throws std::runtime_error when the archive
// cannot be made; nothing is left behind then and an earlier file of the name is untouched.
void WriteDBArchive(const std::string& archiveName, const Book& book, const TFormatSettings& fs,
                    const std::vector<TDBTable>& tables, std::vector<TDBTableFailure>& failures,
                    const std::function<void(std::size_t)>& progress = {});

enum class TExportDBOutcome {
  NoFolder,  // nothing chosen: the warning; the dialog stays open
  Declined,  // the archive exists and the user kept it: nothing touched, nothing said
  Written,   // the archive is made (tables that failed were reported)
  Failed     // the archive could not be made: reported; an earlier one is as it was
};

// The dialog's "&Exporteer": checks the folder, asks before replacing an existing archive,
// writes it with a progress window, reports each failed table and a failed archive, and ends
// with "<archive> aangemaakt." when the archive is made.
TExportDBOutcome ExportDatabase(const Book& book, const Session& session, const std::string& folder,
                                const std::vector<TDBTable>& tables = DBTableCatalogue());

// The folder the dialog shows when it opens: the one stored in its window-data words when its
// entry was restored (data word 1 the length, words 2 on the characters), else "".
std::string ExportDBFolderFromData(const TFormDataBlock& block);
// Stores the folder into the words as the dialog closes.
void StoreExportDBFolder(TFormDataBlock& block, const std::string& folder);
// A folder chosen with "Zoek directory": false, after the warning kExportDBFolderTooLong, for a
// name the words cannot hold.
bool AcceptExportDBFolder(const std::string& folder);

}  // namespace kv
