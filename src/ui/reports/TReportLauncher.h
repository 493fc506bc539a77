// The report window "Rapporten" as the program opens it: made once beside the main window, then
// restored, brought to the front or shown again.
#pragma once

#include "engine/core/KVRunBook.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVFolders.h"

class QWidget;

namespace kv {

struct TKalenderContext;
struct TKZWindows;

class TReportLauncher {
public:
  // The window shows beside `owner` over the run's book, whose file state it keeps with the
  // reports' and backups' folders of `folders`; `windows` keeps it while it lives. A
  // protected report asks its password with `askPassword`, a new one with `askNewPassword`.
  TReportLauncher(QWidget& owner, TRunBook run, TBookFileState& fileState, const TKVFolders& folders,
                  const TKalenderContext& kalender, TKZWindows& windows,
                  TAskPassword askPassword, TAskNewPassword askNewPassword);

  void Show();

private:
  QWidget& owner_;
  TRunBook run_;
  TBookFileState& fileState_;
  const TKVFolders& folders_;
  const TKalenderContext& kalender_;
  TKZWindows& windows_;
  TAskPassword askPassword_;
  TAskNewPassword askNewPassword_;
};

}  // namespace kv
