// The dialog host of the running program: the Qt boxes and input dialog, and a progress window
// while a book is opened, saved or the settings folder installed.
#pragma once

#include <QPointer>
#include <functional>

#include "ui/platform/QtDialogHost.h"

#include <QProgressDialog>

namespace kv {

class TKZDialogHost : public TQtDialogHost {
public:
  ~TKZDialogHost() override;
  void ProgressStart(const std::string& caption, int max) override;
  void ProgressPosition(int position) override;
  void ProgressEnd() override;

  // The progress window while one is shown.
  QProgressDialog* ProgressWindow() const { return progress_; }

private:
  QPointer<QProgressDialog> progress_;
  int depth_ = 0;  // progress windows may nest (a save inside an opening); the outer one shows
};

}  // namespace kv
