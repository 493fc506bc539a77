// The dialog host of the running program: the Qt boxes and input dialog, and a progress window
// while a book is opened, saved or the settings folder installed.
#pragma once

#include <QPointer>

#include "ui/components/controls/TLoadProgressForm.h"
#include "ui/platform/QtDialogHost.h"

class QDialog;
class QLabel;
class QProgressBar;

namespace kv {

class TKZDialogHost : public TQtDialogHost {
public:
  ~TKZDialogHost() override;
  void ProgressStart(const std::string& caption, int max) override;
  void ProgressPosition(int position) override;
  void ProgressEnd() override;
  void ProgressLines(const std::string& general, const std::string& file, const std::string& action) override;

  // The progress window (object name "TLoadProgressForm") while one is shown: the general line
  // "GeneralLabel", "Bestand:" with the file line "FilenaamLabel", "Actie:" with the action line
  // "AktieLabel", and the bar "PBar".
  QDialog* ProgressWindow() const { return progress_; }

private:
  void Repaint();

  QPointer<TLoadProgressForm> progress_;
  QLabel* general_ = nullptr;
  QLabel* file_ = nullptr;
  QLabel* action_ = nullptr;
  QProgressBar* bar_ = nullptr;
  int depth_ = 0;  // progress windows may nest (a save inside an opening); the outer one shows
};

}  // namespace kv
