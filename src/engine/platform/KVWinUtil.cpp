/*
 * Answers questions about the user's folders, the usable processors and spreadsheet column letters
 * from the environment, one desktop settings file and the affinity mask. Nothing is cached, so the
 * folder functions read the environment again at each call. GetSpecialFolder looks in the
 * desktop's settings below ConfigHome first and falls back on HomeFolder, which is "." when HOME
 * is unset or empty.
 */
#include "engine/platform/KVWinUtil.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace kv {
namespace detail {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) : std::string(".");
}

std::string ConfigHome() {
  const char* c = std::getenv("XDG_CONFIG_HOME");
  return c && *c == '/' ? std::string(c) : HomeFolder() + "/.config";
}

std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// XDG_DOCUMENTS_DIR="$HOME/Documenten" in the desktop's user-dirs.dirs, as `xdg-user-dir
// DOCUMENTS` reads it: the path is shell-escaped ("Mijn\ documenten"), and a desktop that
// set it to the home folder itself keeps its documents there.
std::string DocumentsFromUserDirs() {
  std::ifstream in(ConfigHome() + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    std::string unescaped;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      unescaped += v[i];
    }
    v = unescaped;
    if (v.rfind("$HOME", 0) == 0) v = HomeFolder() + v.substr(5);
    if (!v.empty() && v.front() == '/') return WithoutTrailingSlash(v);
  }
  return std::string();
}

}  // namespace
}  // namespace detail

std::string GetExeVersion() { return KV_VERSION; }

std::string GetSpecialFolder(TSpecialFolder folder) {
  switch (folder) {
    case TSpecialFolder::Personal: {
      const std::string fromDesktop = detail::DocumentsFromUserDirs();
      return fromDesktop.empty() ? detail::HomeFolder() + "/Documents" : fromDesktop;
    }
    case TSpecialFolder::AppData: return detail::WithoutTrailingSlash(detail::ConfigHome());
  }
  return std::string();
}

std::string GetTempFolder() {
  const char* t = std::getenv("TMPDIR");
  std::string folder = t && *t == '/' ? std::string(t) : std::string("/tmp");
  if (folder.back() != '/') folder += '/';
  return folder;
}

// Base 26 without a zero digit, hence the n - 1, with letters found from the right. 28 gives r =
// 1, "B", and n = 1, which gives "A" in front: "AB".
std::string ColumnNumberToLetters(int n) {
  std::string letters;
  while (n > 0) {
    const int r = (n - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + r));
    n = (n - 1) / 26;
  }
  return letters;
}

std::size_t UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
  // Reached when the mask cannot be read, for instance because it does not fit in cpu_set_t.
  // hardware_concurrency may return 0 for "unknown", so 1 is the floor.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace kv
