// The window "Bug rapporteren": the user's description and the block of book and system
// information, handed to the mail program as a "mailto:" link or put on the clipboard, and the
// anonymised copy of the book. The texts and the copy are the engine's (engine/tools/bugreport/KVBugReport.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/KVBookFile.h"
#include "engine/tools/bugreport/KVBugReport.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv {

// What the window works with; the main window makes it.
struct TBugReportContext {
  Book& book;
  Session& session;
  const TKVFolders& folders;
  TBookFileState& fileState;
  TBugReportSystem system;
  std::string SupportAddress;
  // The open book as a save writes it: the anonymised copy is made from it (none: the button
  // does nothing).
  TBookFileContext* FileContext = nullptr;
  // Hands the mail link to the desktop.
  std::function<void(const std::string& link)> OpenLink;
};

class TBugReportForm : public TKZStandaardForm {
  Q_OBJECT
public:
  TBugReportForm(QWidget* owner, TBugReportContext ctx);

  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;  // the user's description
  QLabel* Label3 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;  // the information block
  QLabel* Label2 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Anonieme versie Boekhouding maken"
  QPushButton* Button1 = nullptr;  // "E-mail aanmaken"
  QPushButton* Button2 = nullptr;  // "Kopieer naar klembord"

protected:
  void FormShow() override;

private:
  void BitBtn1Click();
  void Button1Click();
  void BitBtn3Click();

  TBugReportContext ctx_;
};

// What this machine tells of itself for the report, seen from `window` (its screen): the system's
// name and kernel, the processor, the documents folder, the screens, administrator rights and
// the connection. The program's own figures (version, timings, buttons) are the caller's.
TBugReportSystem MachineBugReportSystem(const QWidget* window);

// The lines of a memo: none for an empty one.
std::vector<std::string> BugReportMemoLines(const QPlainTextEdit* memo);

}  // namespace kv
