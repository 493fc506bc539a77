/*
 * Turns the program's folder and a chosen data folder into the set of paths in TKVFolders, and
 * judges whether a folder can hold a user's data. LocateInstallation has to run before
 * SetDataFolders, because the picture folder is built from ShareFolder at that moment and does not
 * follow later changes. The derived paths are plain concatenations, so they rely on the closing
 * slash FolderWithSlash gives.
 */
#include "engine/storage/KVFolders.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

// The folder made absolute and plain ("a/./b/../c" becomes "a/c"), ending in "/".
std::string Normalised(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::absolute(folder, ec);
  // When the path cannot be made absolute, the folder is normalised as it was given.
  if (ec) p = folder;
  std::string s = p.lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// The folder or, when it does not exist yet, its nearest existing parent.
std::string NearestExisting(const std::string& folder) {
  std::error_code ec;
  fs::path p = fs::path(Normalised(folder)).parent_path();  // without the trailing "/"
  while (!p.empty() && !fs::exists(p, ec) && p != p.parent_path()) p = p.parent_path();
  return p.string();
}

}  // namespace
}  // namespace detail

std::string FolderWithSlash(const std::string& folder) { return WithBackslash(folder); }

void SetDataFolders(TKVFolders& folders, const std::string& folder) {
  folders.StdDataFolder = FolderWithSlash(folder);
  folders.GrafOptFolder = folders.StdDataFolder + "KVData/";
  folders.PictureFolder = folders.ShippedPictureFolder();
  folders.GrafiekenDir = folders.StdDataFolder + "Grafieken/";
  folders.RapportenDir = folders.StdDataFolder + "Rapporten/";
  folders.BackupDir = folders.StdDataFolder + "Backups/";
  folders.AttachmentDir = folders.StdDataFolder;
  folders.ImportFolder = folders.StdDataFolder + "Import/";
}

bool NotInProgramFiles(const std::string& folder, const std::string& installPrefix) {
  if (folder.empty()) return true;
  // Tested before the first character is looked at, so "C:\Program Files\X" is refused while
  // "C:\Data" passes below.
  if (UpperCase(folder).find("PROGRAM FILES") != std::string::npos) return false;
  // Windows paths from older settings say nothing about this system's folders.
  if (folder.front() != '/') return true;
  const std::string f = detail::Normalised(folder);
  if (!installPrefix.empty()) {
    const std::string prefix = detail::Normalised(installPrefix);
    // Both sides end in "/", so the prefix "/opt/kv/" catches "/opt/kv/data/" but not
    // "/opt/kvdata/". The prefix "/" is left out, as it would refuse every absolute folder.
    if (prefix != "/" && f.rfind(prefix, 0) == 0) return false;
  }
  // A folder still to be made is judged by the parent it would be made in.
  const std::string existing = detail::NearestExisting(folder);
  return existing.empty() || access(existing.c_str(), W_OK) == 0;
}

void LocateInstallation(TKVFolders& folders, const std::string& exeFolder, const std::string& buildShareFolder) {
  namespace fs = std::filesystem;
  folders.ExeFolder = FolderWithSlash(exeFolder);
  std::error_code ec;
  // parent_path() only drops the closing slash here; with it, filename() would be empty and "bin"
  // never recognised. "/usr/bin/" thus gives the prefix "/usr/".
  const fs::path exe = fs::path(folders.ExeFolder).parent_path();
  const bool inBin = exe.filename() == "bin";
  folders.InstallPrefix = FolderWithSlash(inBin ? exe.parent_path().string() : exe.string());
  const std::string installed = folders.InstallPrefix + "share/kasvolo/";
  if (fs::is_directory(installed, ec))
    folders.ShareFolder = installed;
  else if (fs::is_directory(folders.ExeFolder + "share/kasvolo/", ec))
    folders.ShareFolder = folders.ExeFolder + "share/kasvolo/";
  else
    folders.ShareFolder = FolderWithSlash(buildShareFolder);
}

}  // namespace kv
