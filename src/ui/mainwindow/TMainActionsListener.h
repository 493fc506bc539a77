// How the main window's commands follow the book: the one place that works out which commands
// are enabled. It listens on the book's channel and recomputes after every operation that
// changed the book (a window's stores included, so no launcher does it after its window closed);
// the run (a book opened, made or closed), the booking road and a book year shown ask it directly.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/KVBookEvents.h"

namespace kv {

class TMainActionsListener final : public TBookListener {
public:
  // `apply` enables the wired commands the open book allows.
  explicit TMainActionsListener(std::function<void()> apply) : apply_(std::move(apply)) {}

  // The commands follow the book as it is now.
  void Follow() {
    if (apply_) apply_();
  }
  // Every operation ends here, whatever it changed (a replaced book and new years too).
  void ChangesDone() override { Follow(); }

private:
  std::function<void()> apply_;
};

}  // namespace kv
