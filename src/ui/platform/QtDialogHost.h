// The dialog host of the running program: real modal Qt boxes with the program's Dutch
// button captions, always on top, and the input dialog TODLGInputDlg.
#pragma once

#include <QMessageBox>
#include <memory>

#include "engine/platform/KVDialogHost.h"

namespace kv {

class TQtDialogHost : public TDialogHost {
public:
  int MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override;
  bool InputText(const std::string& caption, const std::string& prompt, std::string& text,
                 int maxLength) override;
  // The box as MessageDlg shows it, not yet shown (tests look at it before clicking).
  static std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& message, const std::string& caption,
                                                       TMsgDlgType type, TMsgDlgButtons buttons);
  // The modal result of the button that closed a box made by CreateMessageBox.
  static int ModalResultOf(QMessageBox& box);

private:
  static void RepaintAfterBox();
};

}  // namespace kv
