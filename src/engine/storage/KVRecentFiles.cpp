/*
 * Reduces a book's name to its stored form, looks it up in capitals and rotates it to the front of
 * the list in place. The same stored form later gives a menu caption or, joined to the data folder
 * again, a path, so storing and resolving need the same standard folder.
 */
#include "engine/storage/KVRecentFiles.h"

#include <exception>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {
namespace detail {
namespace {

constexpr const char* kRecentFilesModule = "KZAlgFunkties";

std::string RecentFilesBareName(const std::string& name) {
  const std::size_t p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

std::string ExtensionOf(const std::string& name) {
  const std::string bare = RecentFilesBareName(name);
  // Searching the bare name keeps a dot in a folder from counting: "old.kvu/Book" has no
  // extension.
  const std::size_t dot = bare.rfind('.');
  return dot == std::string::npos ? std::string() : bare.substr(dot);
}

}  // namespace
}  // namespace detail

void AddFileToLastList(TRecentFiles& recent, const std::string& fileName, const std::string& stdDataFolder) {
  try {
    if (fileName.empty() || UpperCase(detail::RecentFilesBareName(fileName)) == "KASVOLO.KVD" ||
        UpperCase(detail::ExtensionOf(fileName)) == ".KVU")
      return;
    const std::string name = StripFolderIfSame(fileName, stdDataFolder);
    // Count is brought into 0..4 first, because the loops below index the four places of Files
    // with it.
    if (recent.Count < 0 || recent.Count > 4) recent.Count = recent.Count < 0 ? 0 : 4;
    int found = -1;
    for (int i = 0; i < recent.Count; ++i)
      if (UpperCase(recent.Files[i]) == UpperCase(name)) found = i;
    // The entries above the place that is freed each move down one place.
    int freed = found;
    // With A, B, C listed, C again gives freed 2 and the order C, A, B; a new D frees place 3 and
    // Count becomes 4. In a full list a new name also frees place 3, which overwrites the oldest.
    if (found < 0) {
      freed = recent.Count == 4 ? 3 : recent.Count;
      if (recent.Count < 4) ++recent.Count;
    }
    for (int k = freed; k > 0; --k) recent.Files[k] = recent.Files[k - 1];
    recent.Files[0] = name;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, detail::kRecentFilesModule, "AddFileToLastList", e.what());
  }
}

std::array<TRecentEntry, 4> RecentFileEntries(const TRecentFiles& recent, bool fullPathNames) {
  std::array<TRecentEntry, 4> entries;
  for (int i = 0; i < 4; ++i) {
    entries[i].Tag = 2501 + i;
    entries[i].Visible = i < recent.Count;
    if (entries[i].Visible) entries[i].Caption = ShortFileCaption(recent.Files[i], fullPathNames);
  }
  return entries;
}

std::string RecentFilePath(const std::string& entry, const std::string& stdDataFolder) {
  return AddFolderIfNone(entry, stdDataFolder);
}

}  // namespace kv
