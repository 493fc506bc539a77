// The resident memory of the benchmark's own process (Linux), to measure the peak of one step:
// PeakResetKb sets the peak back to what is resident now, StatusKb("VmHWM:") reads it after.
#pragma once

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kv {

// A line of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 when it cannot be read.
inline long StatusKb(const std::string& key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

// Gives freed memory back and sets the peak of resident memory back to what is resident now
// (clear_refs 5); the resident kB, or -1 when the peak could not be set back.
inline long PeakResetKb() {
  malloc_trim(0);
  const long now = StatusKb("VmRSS:");
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  return StatusKb("VmHWM:") > now + 1024 ? -1 : now;
}

}  // namespace kv
