/*
 * Finds mode actions by name or state with a linear scan of the fixed table, and applies a chosen
 * one to the session.
 */
#include "engine/mainwindow/KZModeActions.h"

#include <cstring>

namespace kv {

const TModeAction* FindModeAction(const char* name) {
  for (const TModeAction& a : kModeActions)
    if (std::strcmp(a.Name, name) == 0) return &a;
  return nullptr;
}

void SBNwBronClick(Session& session, const TModeAction& action) {
  session.SelVanBron = 0;
  session.SelNaarBron = 0;
  session.SelGroep = 0;
  session.SelBelfonds = 0;
  if (action.AppState >= 0) session.AppState = static_cast<uint8_t>(action.AppState);
}

// An entry with state -1 can never match, because appState is unsigned.
const TModeAction* ModeActionForState(uint8_t appState) {
  for (const TModeAction& a : kModeActions)
    if (a.AppState == appState) return &a;
  return nullptr;
}

}  // namespace kv
