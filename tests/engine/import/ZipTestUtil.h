// Archives made by the tests, and a fingerprint of a folder tree to show that unpacking changed
// nothing outside the folder it made.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestPaths.h"

namespace kv::test {

struct TZipEntry {
  std::string name;
  std::string data;         // a name ending in "/" is a folder; data "->target" makes a link
  zip_int32_t method = ZIP_CM_DEFAULT;
  std::size_t zeros = 0;    // instead of data: this many zero bytes (calloc'd, no page touched)
};

inline void MakeZip(const std::filesystem::path& zipName, const std::vector<TZipEntry>& entries) {
  int err = 0;
  zip_t* z = zip_open(zipName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  for (const TZipEntry& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << e.name;
      continue;
    }
    const bool link = e.data.rfind("->", 0) == 0;
    const std::string body = link ? e.data.substr(2) : e.data;
    const std::size_t size = e.zeros > 0 ? e.zeros : body.size();
    void* copy = std::calloc(size + 1, 1);
    if (e.zeros == 0) std::memcpy(copy, body.data(), body.size());
    zip_source_t* src = zip_source_buffer(z, copy, size, 1);
    const zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0) << e.name;
    if (e.method != ZIP_CM_DEFAULT) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), e.method, 9);
    if (link) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// Every file, folder and link below `root` with its contents (a link with its target), except
// what lies in `skip`.
inline std::map<std::string, std::string> TreeFingerprint(const std::filesystem::path& root,
                                                          const std::filesystem::path& skip = {}) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    if (!skip.empty() && p == skip) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string rel = fs::relative(p, root).string();
    if (it->is_symlink()) tree[rel] = "link " + fs::read_symlink(p).string();
    else if (it->is_directory()) tree[rel] = "folder";
    else tree[rel] = ReadFileBytes(p);
  }
  return tree;
}

// The files of a folder by name with their contents; "folder" for a folder in it.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    files[e.path().filename().string()] = e.is_directory() ? "folder" : ReadFileBytes(e.path());
  return files;
}

// The names an archive from somewhere may try on its way out of its folder: a climb, dot-files
// of the home folder, the desktop's autostart, the user's book, a file that lies beside the
// archive, two entries of one name, a link, and among them two statements that are real.
inline std::vector<TZipEntry> HostileEntries(const std::string& jan, const std::string& feb) {
  return {{"jan/afschrift.qif", jan},
          {"a/../../x", "klim"},
          {"a/../../klim.csv", "20240105;1;klim"},
          {"sub/.bashrc", "rm -rf ~"},
          {".config/autostart/x.desktop", "[Desktop Entry]\nExec=kwaad\n"},
          {"Thuis.KVD", "vals boek"},
          {"Documents/Kasvolo/Thuis.KVD", "vals boek"},
          {"oud.csv", "nieuw"},
          {"feb/afschrift.qif", feb},
          {"link.csv", "->/etc/passwd"},
          {"map/", ""}};
}

}  // namespace kv::test
