// The desktop's opener replaced by a recorder for as long as the object lives: every file,
// folder, page and mail link the program hands to the desktop is noted instead, and answered
// as a desktop with (or, with `takes` false, without) a program for it would answer.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/KVShell.h"

namespace kv::test {

class RecordingOpener : public TDesktopOpener {
public:
  RecordingOpener() { InstallDesktopOpener(this); }
  ~RecordingOpener() override { InstallDesktopOpener(nullptr); }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  bool Open(const std::string& target) override {
    opened.push_back(target);
    return takes;
  }

  std::vector<std::string> opened;
  bool takes = true;
};

}  // namespace kv::test
