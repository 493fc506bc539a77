#include "ui/platform/QtDialogHost.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QPushButton>

#include "engine/platform/KVShell.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/TODLGInputDlg.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace detail {

constexpr const char* kResultProperty = "kvModalResult";

void AddButton(QMessageBox& box, const char* caption, QMessageBox::ButtonRole role, int result, bool isDefault) {
  QPushButton* b = box.addButton(QString::fromUtf8(caption), role);
  b->setProperty(kResultProperty, result);
  b->setObjectName(QString::fromUtf8(caption));
  if (isDefault) box.setDefaultButton(b);
}

}  // namespace detail

QWidget* DialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  // No window is active (the window manager has not yet activated the one just shown): the
  // top-level window shown last that a box may belong to.
  QWidget* owner = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->isMinimized() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
      owner = w;
  return owner;
}

std::unique_ptr<QMessageBox> TQtDialogHost::CreateMessageBox(const std::string& message, const std::string& caption,
                                                             TMsgDlgType type, TMsgDlgButtons buttons) {
  auto box = std::make_unique<QMessageBox>(DialogOwner());
  switch (type) {
    case TMsgDlgType::mtWarning: box->setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::mtError: box->setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::mtInformation: box->setIcon(QMessageBox::Information); break;
    case TMsgDlgType::mtConfirmation: box->setIcon(QMessageBox::Question); break;
    case TMsgDlgType::mtCustom: box->setIcon(QMessageBox::NoIcon); break;
  }
  box->setWindowTitle(QStr(caption));
  box->setText(DisplayText(message));
  box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // The default button is OK when the set holds it, else No where the question asks it, else Yes.
  const bool okDefault = (buttons & mbOK) != 0;
  const bool noDefault = !okDefault && (buttons & mbNo) && (buttons & mbDefaultNo);
  if (buttons & mbYes) detail::AddButton(*box, "Ja", QMessageBox::YesRole, mrYes, !okDefault && !noDefault);
  if (buttons & mbNo) detail::AddButton(*box, "Nee", QMessageBox::NoRole, mrNo, noDefault);
  if (buttons & mbOK) detail::AddButton(*box, "OK", QMessageBox::AcceptRole, mrOk, true);
  if (buttons & mbCancel) detail::AddButton(*box, "Annuleren", QMessageBox::RejectRole, mrCancel, false);
  if (buttons & mbAbort) detail::AddButton(*box, "Afbreken", QMessageBox::DestructiveRole, mrAbort, false);
  // Escape presses Cancel where there is one, else the only button.
  for (QAbstractButton* b : box->buttons())
    if (b->property(detail::kResultProperty).toInt() == mrCancel || box->buttons().size() == 1)
      box->setEscapeButton(b);
  return box;
}

void TQtDialogHost::RepaintAfterBox() {
  // A box asked in the middle of a long piece of work (a series of imported lines) returns to
  // work that runs no event loop: the windows under it are painted now, not when the work ends.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TQtDialogHost::ModalResultOf(QMessageBox& box) {
  QAbstractButton* b = box.clickedButton();
  if (!b) return mrCancel;
  return b->property(detail::kResultProperty).toInt();
}

int TQtDialogHost::MessageDlg(const std::string& message, const std::string& caption, TMsgDlgType type,
                              TMsgDlgButtons buttons) {
  auto box = CreateMessageBox(message, caption, type, buttons);
  box->exec();
  const int result = ModalResultOf(*box);
  box.reset();
  RepaintAfterBox();
  return result;
}

bool TQtDialogHost::AskText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength,
                            bool kept) {
  TODLGInputDlg dlg({QStr(caption), DisplayText(prompt), maxLength, QStr(text)}, DialogOwner());
  if (!kept) ExemptFromCodePageNotice(dlg.Edit1);
  const int result = dlg.exec();
  text = StdStr(dlg.Edit1->text());
  dlg.hide();
  RepaintAfterBox();
  return result == QDialog::Accepted;
}

bool TQtDialogHost::InputText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) {
  return AskText(caption, prompt, text, maxLength, true);
}

bool TQtDialogHost::InputTextNotKept(const std::string& caption, const std::string& prompt, std::string& text,
                                     int maxLength) {
  return AskText(caption, prompt, text, maxLength, false);
}

bool TQtDialogHost::HandToDesktop(const std::string& target) {
  if (target.empty()) return false;
  // No parent: a handler still running when the program ends is left alone, with the program
  // it started.
  auto* opener = new QProcess;
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({QStr(target)});
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  // In a session of its own: the terminal's signals to the program do not reach it.
  opener->setChildProcessModifier([] { setsid(); });
  QObject::connect(opener, &QProcess::finished, opener, [opener, target](int code, QProcess::ExitStatus status) {
    opener->deleteLater();
    if (status == QProcess::NormalExit && code == 0) return;
    DialogHost().MessageDlg(NoProgramMessage("\"" + target + "\""), "Kasvolo", TMsgDlgType::mtCustom, mbOK);
  });
  opener->start();
  if (!opener->waitForStarted(10000)) {
    delete opener;
    return false;
  }
  return true;
}

}  // namespace kv
