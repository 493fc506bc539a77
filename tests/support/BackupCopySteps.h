// Stand-ins for the copy an opening backup's worker makes, slower or failing where the real copy
// is too quick to show a fault: they run on the worker thread and touch only the book (read) and
// the copy.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "TestPaths.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBackups.h"

namespace kv::test {

// A copy that reads the book, waits `pause` (the program goes on meanwhile) and fails when the
// book was written or replaced during the wait; else the copy holds the book as first read.
inline TBackupCopyStep SlowBackupCopy(std::chrono::milliseconds pause = std::chrono::milliseconds(200)) {
  return [pause](const std::string& source, TSafeFileWriter& copy) {
    struct stat before {};
    if (stat(source.c_str(), &before) != 0) throw std::system_error(errno, std::generic_category(), source);
    const std::string bytes = ReadFileBytes(source);
    std::this_thread::sleep_for(pause);
    struct stat after {};
    if (stat(source.c_str(), &after) != 0 || after.st_ino != before.st_ino || ReadFileBytes(source) != bytes)
      throw std::runtime_error("het boek veranderde tijdens het kopieren");
    copy.Write(bytes.data(), bytes.size());
  };
}

// A copy that writes half the book, waits `pause` and fails as a full disk does.
inline TBackupCopyStep FailingBackupCopy(std::chrono::milliseconds pause = std::chrono::milliseconds(100)) {
  return [pause](const std::string& source, TSafeFileWriter& copy) {
    const std::string bytes = ReadFileBytes(source);
    copy.Write(bytes.data(), bytes.size() / 2);
    std::this_thread::sleep_for(pause);
    throw std::system_error(ENOSPC, std::generic_category(), source);
  };
}

}  // namespace kv::test
