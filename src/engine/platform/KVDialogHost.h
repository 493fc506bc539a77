// The one door through which the engine talks to the user: message boxes, questions, text
// input and progress, and what it hands to the desktop's programs. The program installs a Qt
// host at start; tests install a scripted one. Nothing else in the engine knows about windows.
#pragma once

#include <string>

#include "engine/platform/KVDateCore.h"

namespace kv {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button set as a bit mask, as the message dialog takes it.
// mbDefaultNo is no button: beside mbNo it makes "Nee" the default button, for a question whose
// "Ja" may do what cannot be seen undone (Enter then loses nothing).
enum TMsgDlgBtn : unsigned { mbYes = 1u, mbNo = 2u, mbOK = 4u, mbCancel = 8u, mbAbort = 16u, mbDefaultNo = 32u };
using TMsgDlgButtons = unsigned;

// Modal results of the platform's dialogs.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// The button a careful fallback presses: Cancel, else No, else OK, else the first one there.
int CarefulAnswer(TMsgDlgButtons buttons);

class TDialogHost {
public:
  virtual ~TDialogHost() = default;

  // Shows a modal box; texts use a single CR as line break. Returns the modal result; a host
  // that shows nothing presses the most careful button.
  virtual int MessageDlg(const std::string& /*message*/, const std::string& /*caption*/, TMsgDlgType /*type*/,
                         TMsgDlgButtons buttons) {
    return CarefulAnswer(buttons);
  }

  // The one-line input dialog. `text` always receives the field's contents; true only on OK. A
  // host without the dialog cancels it.
  virtual bool InputText(const std::string& /*caption*/, const std::string& /*prompt*/, std::string& /*text*/,
                         int /*maxLength*/) {
    return false;
  }

  // The same dialog for an answer that is only looked for, or refused whole when it holds a
  // letter the book's code page lacks (TInputUse::NotKept, ODialog.h): a host that tells of such
  // letters tells nothing here. A host without that difference asks InputText.
  virtual bool InputTextNotKept(const std::string& caption, const std::string& prompt, std::string& text,
                                int maxLength) {
    return InputText(caption, prompt, text, maxLength);
  }

  // Progress of a long operation; a host without a progress window ignores these.
  virtual void ProgressStart(const std::string& /*caption*/, int /*max*/) {}
  virtual void ProgressPosition(int /*position*/) {}
  virtual void ProgressEnd() {}
  // The window's three lines under its caption: what is going on in general, the file and the
  // current action. Sent whenever one of them changes, always all three.
  virtual void ProgressLines(const std::string& /*general*/, const std::string& /*file*/,
                             const std::string& /*action*/) {}

  // Hands a file, folder, web address or mail link to the desktop's default program: true when
  // a program took it. Every host asks the desktop's handler (DesktopHandlerOpen); a test's
  // host may note the target instead, so that nothing leaves the test. Reached only through
  // ShellHandOver (engine/platform/KVShell.h), which tells nobody: its callers tell the user.
  virtual bool HandToDesktop(const std::string& target);
};

// Installs the host the engine uses from now on (nullptr restores the fallback host, which
// writes boxes to standard error and answers every question with its most careful button).
void InstallDialogHost(TDialogHost* host);
TDialogHost& DialogHost();

}  // namespace kv
