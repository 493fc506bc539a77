// The dialog host of the running program: real modal Qt boxes with the program's Dutch
// button captions, always on top, and the input dialog TODLGInputDlg.
#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/KVDialogHost.h"

namespace kv {

class Book;
class Session;

class TQtDialogHost : public TDialogHost {
public:
  int MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override;
  bool InputText(const std::string& caption, const std::string& prompt, std::string& text,
                 int maxLength) override;
  // The closed-year guard of the open book: asks through the closed-year window.
  bool CheckLocked(bool showCancelAll, const std::string& what, TDateTime date) override;

  // The open book and the session whose closed years CheckLocked guards; without them no
  // year counts as closed. Both must outlive the host or be replaced first.
  void SetBook(const Book* book, Session* session);

  // The box as MessageDlg shows it, not yet shown (tests look at it before clicking).
  static std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& message, const std::string& caption,
                                                       TMsgDlgType type, TMsgDlgButtons buttons);
  // The modal result of the button that closed a box made by CreateMessageBox.
  static int ModalResultOf(QMessageBox& box);

private:
  const Book* book_ = nullptr;
  Session* session_ = nullptr;
};

}  // namespace kv
