// The open book and its session as the windows' launchers work on them: the two parts of the run
// every launcher uses, handed without the run around them (what else a launcher needs of the run
// it gets by itself).
#pragma once

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

struct TRunBook {
  Book& book;
  Session& session;
};

}  // namespace kv
