// The book a benchmark works on, with what opening and saving it need: a quiet dialog host
// (installed for the book's lifetime), a fixed "now" of 1 January 2025 at noon, the session and
// the file context. A benchmark derives from it and builds its synthetic book in its constructor.
#pragma once

#include "KVBenchHost.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

struct TBenchBookBase {
  TBenchBookBase() { InstallDialogHost(&host); }
  ~TBenchBookBase() { InstallDialogHost(nullptr); }
  TBenchBookBase(const TBenchBookBase&) = delete;
  TBenchBookBase& operator=(const TBenchBookBase&) = delete;

  TQuietHost host;
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
};

}  // namespace kv
