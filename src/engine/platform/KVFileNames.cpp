/*
 * Finds a file by trying the given spelling first and scanning the folder only when that fails, so
 * the usual case costs one lookup. The scan compares names with ASCII case folded and returns the
 * name as the disk spells it.
 */
#include "platform/KVFileNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kv {
namespace detail {
namespace {

namespace fs = std::filesystem;

// Done by hand so that the result does not depend on the locale; bytes outside A to Z, including
// those of accented letters, must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

// Follows links, and a query that fails counts as no file instead of throwing.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace
}  // namespace detail

std::string FindFileAnyCase(const std::string& folder, const std::string& name) {
  if (name.empty()) return {};
  const std::string exact = detail::JoinFolder(folder, name);
  if (detail::IsFile(exact)) return exact;
  std::error_code ec;
  // An empty folder means the current one for the scan, while the returned name stays without a
  // folder.
  const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return {};
  // The folder's order is arbitrary; take the names sorted so the same disk gives the same
  // file every time when two spellings exist side by side.
  std::vector<std::string> matches;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    // A read error ends the scan, but the matches found so far still count.
    if (ec) break;
    const std::string entry = it->path().filename().string();
    if (detail::SameNameIgnoringCase(entry, name) && detail::IsFile(it->path())) matches.push_back(entry);
  }
  if (matches.empty()) return {};
  std::sort(matches.begin(), matches.end());
  return detail::JoinFolder(folder, matches.front());
}

bool FileExistsAnyCase(const std::string& folder, const std::string& name) {
  return !FindFileAnyCase(folder, name).empty();
}

}  // namespace kv
