// The desktop replaced by a recorder for as long as the object lives: every file, folder, page
// and mail link the program hands to the desktop through the test's dialog host is noted
// instead, and answered as a desktop with (or, with `takes` false, without) a program for it
// would answer.
#pragma once

#include <string>
#include <vector>

#include "ScriptedDialogHost.h"

namespace kv::test {

class RecordingOpener {
public:
  explicit RecordingOpener(ScriptedDialogHost& host) : host_(host) {
    host_.Desktop = [this](const std::string& target) {
      opened.push_back(target);
      return takes;
    };
  }
  ~RecordingOpener() { host_.Desktop = nullptr; }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  std::vector<std::string> opened;
  bool takes = true;

private:
  ScriptedDialogHost& host_;
};

}  // namespace kv::test
