// The application state of a window the program shows modally: set while it is open (the state
// before it kept as the previous one, for Escape and the popup commands) and put back when it
// closes.
#pragma once

#include <cstdint>

#include "engine/core/KVSession.h"

namespace kv {

class TAppStateScope {
public:
  TAppStateScope(Session& session, int state);
  ~TAppStateScope();
  TAppStateScope(const TAppStateScope&) = delete;
  TAppStateScope& operator=(const TAppStateScope&) = delete;

private:
  Session& session_;
  uint8_t previous_;
};

}  // namespace kv
