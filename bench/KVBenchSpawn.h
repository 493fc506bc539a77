// A measurement in a fresh process: this benchmark program started again with arguments of its
// own, its standard output piped back. The child prints "name=value" lines; a time it notes is
// the steady clock in nanoseconds (BenchNowNs), so the parent can count from the spawn.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kv {

inline int64_t BenchNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct TBenchProcess {
  bool ok = false;       // started and exited with status 0
  int64_t startNs = 0;   // the clock at the spawn
  std::map<std::string, double> values;  // the child's "name=value" lines
  double ms = 0;         // TimedBenchRun: from the spawn to the moment the child noted as done

  // Milliseconds from the spawn to the time the child printed as `name` (nanoseconds); -1 when
  // it printed none.
  double MsTo(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? -1 : (it->second - static_cast<double>(startNs)) / 1e6;
  }
};

// Starts this program (/proc/self/exe) with `argv` (argv[0] its name), waits for it and reads
// what it printed.
inline TBenchProcess SpawnBenchProcess(std::vector<std::string> argv) {
  TBenchProcess r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  r.startNs = BenchNowNs();
  const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return r;
  }
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!r.ok) std::fprintf(stderr, "%s %s: status %d\n", argv[0].c_str(), argv.size() > 1 ? argv[1].c_str() : "", status);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t eq = line.find('='); eq != std::string::npos)
      r.values[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
  return r;
}

// A measuring run: starts this program with `argv` as SpawnBenchProcess does. The child prints
// "done_ns" when its work is done (its end is not waited for): ms is the time from the spawn to
// that moment, and ok needs it. Every other time the child printed as "<name>_ns" becomes
// "<name>_ms" from the spawn; "done_ns" itself is left out of the values.
inline TBenchProcess TimedBenchRun(std::vector<std::string> argv) {
  TBenchProcess p = SpawnBenchProcess(std::move(argv));
  p.ok = p.ok && p.values.count("done_ns");
  if (p.ok) p.ms = p.MsTo("done_ns");
  std::map<std::string, double> values;
  for (const auto& [name, value] : p.values) {
    if (name == "done_ns") continue;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_ns") == 0)
      values[name.substr(0, name.size() - 3) + "_ms"] = p.MsTo(name);
    else
      values[name] = value;
  }
  p.values = std::move(values);
  return p;
}

}  // namespace kv
