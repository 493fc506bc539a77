// Small looks at the file system for the file tests: a file's permission bits and the number
// of entries in a folder (to see that no temporary file was left behind).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <iterator>

namespace kv::test {

inline int ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return static_cast<int>(st.st_mode & 07777);
}

inline std::size_t FilesIn(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

}  // namespace kv::test
