/*
 * Builds the closing buttons of dialogs in a few variants. The plain pair is made in one function,
 * which the accept/reject and bottom bar variants call and then add to. Each variant puts a
 * stretch before its buttons, which pushes them to the right.
 */
#include "ui/components/controls/DialogButtonRow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/components/controls/TKZStandaardForm.h"

namespace kv {

// Hands the new buttons back through ok and cancel; parent owns them. No click is connected and no
// default is set, so that is left to the caller.
void AddOkCancelButtons(QWidget* parent, QHBoxLayout* row, QPushButton*& ok, QPushButton*& cancel,
                        const TOkCancelNames& names) {
  ok = new QPushButton(QString::fromUtf8(names.okCaption), parent);
  ok->setObjectName(names.ok);
  cancel = new QPushButton(QString::fromUtf8(names.cancelCaption), parent);
  cancel->setObjectName(names.cancel);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
}

void AddAcceptRejectButtons(QDialog* dialog, QHBoxLayout* row, QPushButton*& ok, QPushButton*& cancel,
                            const TOkCancelNames& names) {
  AddOkCancelButtons(dialog, row, ok, cancel, names);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void AddOkButton(QDialog* dialog, QWidget* parent, QHBoxLayout* row) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, parent);
  // The box emits accepted because of the button's standard role, so another caption or object
  // name does not affect closing.
  buttons->button(QDialogButtonBox::Ok)->setText("&OK");
  buttons->button(QDialogButtonBox::Ok)->setObjectName("OKBut");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  row->addStretch();
  row->addWidget(buttons);
}

// Takes buttons made earlier; the layout moves them to the widget it manages. Every call adds
// another stretch, so a second call would leave a gap between the groups.
void AddBottomButtons(TKZStandaardForm& form, std::initializer_list<QPushButton*> buttons) {
  form.BottomLayout()->addStretch(1);
  for (QPushButton* b : buttons) form.BottomLayout()->addWidget(b);
}

// Connects neither button: the window must connect both clicks itself.
void AddBottomOkCancel(TKZStandaardForm& form, QPushButton*& ok, QPushButton*& cancel, const TOkCancelNames& names) {
  AddOkCancelButtons(form.StdFormBottomPanel, form.BottomLayout(), ok, cancel, names);
  ok->setDefault(true);
}

}  // namespace kv
