// A FIFO standing where the program expects a file, with a watchdog that keeps a test from
// hanging on it: opening a FIFO that nobody holds at its other end blocks until someone comes,
// and so does reading one whose writer never writes. When the test is still busy after its
// patience, the watchdog opens the FIFO itself now and then and drains it, so that a call that
// blocked returns and the test fails (Blocked()) instead of hanging the run.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <thread>

namespace kv::test {

class FifoGuard {
public:
  explicit FifoGuard(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(5))
      : path_(std::move(path)), made_(mkfifo(path_.c_str(), 0600) == 0) {
    // A writer freed by the watchdog may find the reading end gone again: an error, not a kill.
    oldPipe_ = std::signal(SIGPIPE, SIG_IGN);
    watchdog_ = std::thread([this, patience] { Watch(patience); });
  }
  ~FifoGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    watchdog_.join();
    std::signal(SIGPIPE, oldPipe_);
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  bool Made() const { return made_; }
  // The watchdog had to free a call that blocked on the FIFO.
  bool Blocked() const { return blocked_; }
  // Whether a FIFO still stands at the path (not replaced by a file, not followed away).
  bool StillThere() const {
    struct stat st {};
    return lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }

private:
  void Watch(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, patience, [this] { return stop_; })) return;
    blocked_ = true;
    while (!stop_) {
      lock.unlock();
      // Both ends at once: a blocked opener of either kind comes free; closing again soon gives
      // a blocked reader its end of file.
      const int fd = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      for (int i = 0; i < 5 && fd >= 0; ++i) {
        char buf[4096];
        while (read(fd, buf, sizeof buf) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (fd >= 0) close(fd);
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; });
    }
  }

  std::filesystem::path path_;
  bool made_;
  std::atomic<bool> blocked_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  void (*oldPipe_)(int) = SIG_DFL;
  std::thread watchdog_;
};

}  // namespace kv::test
