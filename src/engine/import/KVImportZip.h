// Unpacking a statement archive: its entries go into the archive's folder and its first file
// is the one to read. Entries that would land outside the folder (absolute names, "..", drive
// letters, backslashes) are refused, folders and links skipped, and archives of more than 1000
// entries or 100 MB unpacked are not opened at all.
#pragma once

#include <string>
#include <vector>

namespace kv {

constexpr int kMaxZipEntries = 1000;
constexpr unsigned long long kMaxZipBytes = 100ull * 1024 * 1024;

// The file to read (the archive's folder and its first file entry), or "" when the archive
// cannot be opened or unpacked or holds no file. With more than one file the user is told that
// only the first is opened.
std::string UnpackImportZip(const std::string& zipName);

// Unpacks every file entry that may be unpacked into the archive's folder (existing files are
// overwritten) and names them in archive order; false when the archive cannot be opened, is too
// large, or an entry cannot be written.
bool UnpackZipEntries(const std::string& zipName, std::vector<std::string>& unpacked);

// Whether an entry name may be unpacked below the archive's folder.
bool SafeZipEntryName(const std::string& name);

}  // namespace kv
