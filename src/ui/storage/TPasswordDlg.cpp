/*
 * Runs a modal password prompt and returns the typed text to the caller. Ask builds the dialog on
 * the stack and runs it; showEvent leads to FormShow, which fills in the file name, the Caps Lock
 * notice and the focus. The OK button and the Enter key, caught in eventFilter, both end in
 * OKClick, which accepts only when the text draws no refusal.
 */
#include "ui/storage/TPasswordDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/platform/ODialog.h"
#include "ui/platform/KVQtText.h"
#include "ui/storage/KVCapsLock.h"
#include "engine/storage/KVPasswords.h"

namespace kv {

TPasswordDlg::TPasswordDlg(const std::string& question, const std::string& fileName, int maxLength, QWidget* owner)
    : QDialog(owner), FileCaption(fileName), maxLength_(maxLength) {
  setProperty("HelpContext", 3321);
  setObjectName("PasswordDlg");
  setWindowTitle("Beveiligde File");
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(question.empty() ? QString("Geef het wachtwoord voor") : QStr(question), this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  layout->addWidget(Label2);
  Password = new QLineEdit(this);
  Password->setObjectName("Password");
  Password->setEchoMode(QLineEdit::Password);
  Password->setMinimumWidth(240);
  layout->addWidget(Password);
  CLlabel = new QLabel("Caps Lock staat aan!", this);
  CLlabel->setObjectName("CLlabel");
  CLlabel->hide();
  layout->addWidget(CLlabel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBut = new QPushButton("&OK", this);
  OKBut->setObjectName("OKBut");
  CancelBut = new QPushButton("&Annuleren", this);
  CancelBut->setObjectName("CancelBut");
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);
  // The window takes the layout's size and follows it when the Caps Lock label appears or goes;
  // the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(OKBut, &QPushButton::clicked, this, [this]() { OKClick(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  // The window sees every key first: Enter anywhere is OK.
  for (QWidget* w : {static_cast<QWidget*>(Password), static_cast<QWidget*>(OKBut), static_cast<QWidget*>(CancelBut)})
    w->installEventFilter(this);
}

void TPasswordDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, such as a restore after minimizing; skipping
  // it leaves the window where the user put it.
  if (event->spontaneous()) return;
  FormShow();
}

void TPasswordDlg::FormShow() {
  Label2->setText(QStr(FileCaption + ":"));
  CLlabel->setVisible(IsCapsLockOn());
  // Centred on the screen.
  if (QScreen* screen = QApplication::primaryScreen()) {
    // The size must be settled first, since rect() is used for centring. On a 1920x1080 area at
    // 0,0 a 300x140 window moves to (959-149, 539-69) = (810, 470).
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
  }
  Password->setFocus();
  // Once more after the window is up: the window manager may have given the focus elsewhere.
  QTimer::singleShot(0, Password, [this]() { Password->setFocus(); });
}

bool TPasswordDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OKClick();
      // Returning true ends the event here, so Enter on the focused Annuleren button also means OK
      // and does not press that button.
      return true;
    }
    if (watched == Password) NoteCapsLockFromKey(*key);
  } else if (event->type() == QEvent::KeyRelease && watched == Password) {
    CLlabel->setVisible(IsCapsLockOn());
  }
  return QDialog::eventFilter(watched, event);
}

void TPasswordDlg::OKClick() {
  // Nothing typed is cut: a text no file's password can be is refused, and stays to be mended.
  if (const std::string refusal = TypedPasswordRefusal(StdStr(Password->text()), maxLength_); !refusal.empty()) {
    ShowInformation(refusal);
    Password->setFocus();
    return;
  }
  accept();
}

// `password` is written only after an accepted close, so on Cancel the caller's text is unchanged.
bool TPasswordDlg::Ask(const std::string& label, const std::string& fileName, int maxLength, std::string& password,
                       QWidget* owner) {
  TPasswordDlg dlg(label, fileName, maxLength, owner);
  if (dlg.exec() != QDialog::Accepted) return false;
  password = StdStr(dlg.Password->text());
  return true;
}

}  // namespace kv
