// A desktop handler ("xdg-open") in front of PATH that notes every file it is given, for tests
// of what the program hands to the desktop.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScopedEnv.h"
#include "TestPaths.h"

namespace kv::test {

class FakeOpener {
public:
  FakeOpener() : path_("PATH", (dir_.Path() / "bin").string() + ":/usr/bin:/bin") {
    std::filesystem::create_directory(dir_ / "bin");
    const std::filesystem::path script = dir_ / "bin" / "xdg-open";
    WriteFileBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (dir_ / "opened").string() + "'\n");
    chmod(script.c_str(), 0755);
  }
  // The files opened so far, once `count` of them arrived (or after waiting in vain).
  std::vector<std::string> Opened(std::size_t count) const {
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
      lines.clear();
      const std::string text = std::filesystem::exists(dir_ / "opened") ? ReadFileBytes(dir_ / "opened") : std::string();
      for (std::size_t s = 0, e; (e = text.find('\n', s)) != std::string::npos; s = e + 1)
        lines.push_back(text.substr(s, e - s));
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }

private:
  TempDir dir_;
  ScopedEnv path_;
};

}  // namespace kv::test
