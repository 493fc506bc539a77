// What every editor of the worksheet's buttons (sources, groups, funds, formulas) does before it
// opens: the floating windows hidden and no button selected, so the editor finds none.
#pragma once

#include "engine/core/KVSession.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

inline void StartButtonEditor(Session& session) {
  HideFloatingWindows();
  session.SelVanBron = 0;
  session.SelGroep = 0;
  session.SelBelfonds = 0;
  session.SelFormule = 0;
}

}  // namespace kv
