// The dialog host of the running program: real modal Qt boxes with the program's Dutch
// button captions, always on top, and the input dialog TODLGInputDlg.
#pragma once

#include <QMessageBox>
#include <memory>

#include "engine/platform/KVDialogHost.h"

namespace kv {

// The window a box or dialog opened now belongs to: the modal window on top (also before the
// window manager made it the active one: a check that runs as its window shows), else the
// active window, else the last shown top-level window. A box made its child stands above it,
// however that window is stacked (a window that stays on top included).
QWidget* DialogOwner();

class TQtDialogHost : public TDialogHost {
public:
  int MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override;
  bool InputText(const std::string& caption, const std::string& prompt, std::string& text,
                 int maxLength) override;
  // Its field exempt from the notice of letters the book's code page lacks (CodePageNotice.h).
  bool InputTextNotKept(const std::string& caption, const std::string& prompt, std::string& text,
                        int maxLength) override;
  // Starts the desktop's handler ("xdg-open") on the target and lets the program go on: false
  // only when it cannot start. Its end is awaited in the background, however long it takes; a
  // handler that ends without having found a program has the user told then (NoProgramMessage).
  bool HandToDesktop(const std::string& target) override;
  // The box as MessageDlg shows it, not yet shown (tests look at it before clicking).
  static std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& message, const std::string& caption,
                                                       TMsgDlgType type, TMsgDlgButtons buttons);
  // The modal result of the button that closed a box made by CreateMessageBox.
  static int ModalResultOf(QMessageBox& box);

private:
  static void RepaintAfterBox();
  static bool AskText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength,
                      bool kept);
};

}  // namespace kv
