// The about window "Programma Info": the program's title, version and version date, its home
// page and support address as links, who made it, the acknowledgements and the way to the
// version check.
#pragma once

#include <functional>
#include <string>

#include "ui/components/controls/TKZStandaardForm.h"
#include "engine/platform/KVFormatSettings.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv {

// What the about window shows and offers, given when it is made.
struct TAboutInfo {
  std::string ProgramVersion;
  std::string ProgramFile;     // its file date is the version date
  std::string DownloadArea;    // the home page
  std::string SupportAddress;  // the support e-mail address
  // The version check (true when the user chose to close the program for the download); the
  // button is there only when one is given.
  std::function<bool()> VersionCheck;
};

class TAboutForm : public TKZStandaardForm {
  Q_OBJECT
public:
  explicit TAboutForm(TAboutInfo info = {}, QWidget* owner = nullptr);

  TFormatSettings Format = DutchFormatSettings();  // the short date format of the version date
  // True after the version check asked to close the program.
  bool CloseProgram = false;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* MoveUp = nullptr;

  // What the e-mail link hands to the mail program after "mailto:".
  std::string MailAddress() const;

protected:
  void FormShow() override;

private:
  void Label7Click();
  void Label9Click();
  void Button1Click();

  const TAboutInfo info_;
};

}  // namespace kv
