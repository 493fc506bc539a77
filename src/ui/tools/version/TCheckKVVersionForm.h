// The window "Kasvolo versie controle": at its first activation it runs the version check
// (engine/tools/version/KVVersionCheck.h) and shows the status, the running version and, when a newer
// version exists, its release notes with the choice to close the program and open the download
// page, or to go on. After a failure, or in the automatic check without news, it closes itself.
#pragma once

#include <functional>
#include <string>

#include "engine/tools/version/KVVersionCheck.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kv {

// The modal results of the two buttons.
inline constexpr int kVersionCheckDownload = 3;
inline constexpr int kVersionCheckGoOn = 2;

class TCheckKVVersionForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `openLink` hands the download page to the desktop.
  TCheckKVVersionForm(QWidget* owner, TVersionCheckInput input, std::function<void(const std::string&)> openLink);

  QLabel* Label3 = nullptr;  // the status
  QLabel* Label6 = nullptr;  // the running version
  QWidget* Panel1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;  // the release notes
  QPushButton* Button1 = nullptr;   // "&Sluit Kasvolo en open de download pagina"
  QPushButton* Button2 = nullptr;   // "&Doorgaan met huidge versie"

  // What the check found; Checked once the version file was read.
  const TVersionCheckResult& Result() const { return result_; }

protected:
  void FormShow() override;

private:
  void FormActivate();
  void ShowCheckState(const TVersionCheckResult& r);
  void Button1Click();

  TVersionCheckInput input_;
  std::function<void(const std::string&)> openLink_;
  TVersionCheckResult result_;
  bool firstActivation_ = true;
};

}  // namespace kv
