// The report window "Rapporten" as the program opens it: made once beside the main window, then
// restored, brought to the front or shown again.
#pragma once

#include "engine/storage/KVBookFile.h"

class QWidget;

namespace kv {

struct TKalenderContext;
class TKVRun;
struct TKZWindows;

class TReportLauncher {
public:
  // The window shows beside `owner` over the run's book; `windows` keeps it while it lives. A
  // protected report asks its password with `askPassword`, a new one with `askNewPassword`.
  TReportLauncher(QWidget& owner, TKVRun& run, const TKalenderContext& kalender, TKZWindows& windows,
                  TAskPassword askPassword, TAskNewPassword askNewPassword);

  void Show();

private:
  QWidget& owner_;
  TKVRun& run_;
  const TKalenderContext& kalender_;
  TKZWindows& windows_;
  TAskPassword askPassword_;
  TAskNewPassword askNewPassword_;
};

}  // namespace kv
