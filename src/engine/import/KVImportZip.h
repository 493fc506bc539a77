// Unpacking a statement archive. An archive can come from anywhere and lie anywhere (the home
// folder, the desktop, the watched import folder), so nothing it holds may reach a file that is
// already there: its statement files go into a new folder of their own beside it
// ("<archive name>_uitgepakt", or "_uitgepakt_2", ... when that name is taken), under their plain
// file names (an entry's folders are dropped, two entries of one name get distinct names), only
// files with an extension the import reads, never a dot-name or a link, and no file is ever
// replaced. Archives of more than 1000 entries or 100 MB unpacked are not unpacked at all; one
// that inflates past what it declared is refused and leaves nothing behind.
#pragma once

#include <string>
#include <vector>

namespace kv {

constexpr int kMaxZipEntries = 1000;
constexpr unsigned long long kMaxZipBytes = 100ull * 1024 * 1024;

// What one archive gave.
struct TZipUnpacked {
  std::string Folder;              // the new folder, with its full name; "" when none was made
  std::vector<std::string> Files;  // the unpacked files (folder and name), in archive order
  int Skipped = 0;                 // file entries that were not unpacked (not a statement, a link, ...)
};

// The file to read (the first unpacked file), or "" when the archive cannot be opened or
// unpacked or holds no statement file. The user is told where the files went and how many
// there are, or why there are none.
std::string UnpackImportZip(const std::string& zipName);

// Unpacks the statement files of the archive into a new folder beside it (no folder when there
// are none); false, with nothing left behind, when the archive cannot be opened, is too large,
// or an entry cannot be written.
bool UnpackZipEntries(const std::string& zipName, TZipUnpacked& unpacked);

// The plain file name an entry is unpacked under (its last part), or "" when the entry is not
// unpacked: a folder, a dot-name, a name with control characters, or an extension the import
// does not read.
std::string ZipEntryFileName(const std::string& entryName);

// Whether a folder name is that of an unpacked archive ("<name>_uitgepakt" or
// "<name>_uitgepakt_<n>"); the watched import folder reads the files in such folders.
bool IsZipUnpackFolderName(const std::string& folderName);

// "Het Zip-bestand ... is uitgepakt in de nieuwe map ...": the folder and the number of files.
std::string ZipUnpackedText(const std::string& zipName, const TZipUnpacked& unpacked);

}  // namespace kv
