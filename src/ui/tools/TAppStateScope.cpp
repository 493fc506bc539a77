/*
 * Saves the session's state on construction and restores it on destruction, so nested scopes must
 * end in reverse order.
 */
#include "ui/tools/TAppStateScope.h"

#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

TAppStateScope::TAppStateScope(Session& session, int state) : session_(session), previous_(session.AppState) {
  if (TKZWindows* w = Windows()) w->PreviousAppState = previous_;
  session_.AppState = static_cast<uint8_t>(state);
}

TAppStateScope::~TAppStateScope() { session_.AppState = previous_; }

}  // namespace kv
