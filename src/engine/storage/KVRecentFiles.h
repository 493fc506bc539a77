// The four most recently used books, most recent first, and what the main window's four
// "Open recent" entries show of them. A book in the standard data folder is kept by its bare
// name, any other by its full path.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv {

struct TRecentFiles {
  int32_t Count = 0;                 // 0..4
  std::array<std::string, 4> Files;  // Files[0] is entry 1, the most recent
};

// Puts a book at the top of the list: a book already listed (names compared in capitals)
// moves up, a new one pushes the others down and a fifth drops the oldest. Nothing happens
// for an empty name, the default book "KASVOLO.KVD" or a backup (".KVU").
void AddFileToLastList(TRecentFiles& recent, const std::string& fileName, const std::string& stdDataFolder);

// One "Open recent" entry of the main window: the actions tagged 2501..2504.
struct TRecentEntry {
  int Tag = 0;
  std::string Caption;
  bool Visible = false;
};
// The four entries in line with the list: entry i shows ShortFileCaption(file i,
// fullPathNames); entries beyond the count are hidden.
std::array<TRecentEntry, 4> RecentFileEntries(const TRecentFiles& recent, bool fullPathNames);

// The full path of an entry: a bare name lies in the standard data folder.
std::string RecentFilePath(const std::string& entry, const std::string& stdDataFolder);

}  // namespace kv
