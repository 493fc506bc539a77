// The program's dialog host once the main window has its worksheet: every box as the Qt host
// shows it, and a source whose totals changed gets its worksheet button refreshed.
#pragma once

#include "platform/QtDialogHost.h"

namespace kv {

class TWerkblad;

class TWerkbladDialogHost : public TQtDialogHost {
public:
  // The worksheet must outlive the host or be replaced first; none refreshes nothing.
  void SetWerkblad(TWerkblad* werkblad) { werkblad_ = werkblad; }
  void UpdateBron(int bron) override;

private:
  TWerkblad* werkblad_ = nullptr;
};

}  // namespace kv
