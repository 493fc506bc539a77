/*
 * A modal prompt for one line of text. The first constructor builds the widgets, the second
 * delegates to it and then fills them from a question. The length limit is applied to the field at
 * once, but its labels and the dialog's position are worked out in FormShow, each time the dialog
 * is shown.
 */
#include "ui/platform/TODLGInputDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace kv {

TODLGInputDlg::TODLGInputDlg(QWidget* owner) : QDialog(owner) {
  setObjectName("TODLGInputDlg");
  setWindowTitle("Invoer");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label2 = new QLabel("Maximale lengte: ", this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(320);
  Button1 = new QPushButton("&OK", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton("&Annuleren", this);
  Button2->setObjectName("Button2");
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* lengthRow = new QHBoxLayout;
  lengthRow->addWidget(Label2);
  lengthRow->addWidget(Label3);
  lengthRow->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(lengthRow);
  layout->addWidget(Edit1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // the border cannot be resized
}

TODLGInputDlg::TODLGInputDlg(const TInputDlgQuestion& question, QWidget* owner) : TODLGInputDlg(owner) {
  setWindowTitle(question.Caption);
  Label1->setText(question.Prompt);
  SetMaxLength(question.MaxLength);
  Edit1->setText(question.Text);  // after the length, which cuts it
}

// Call this before the dialog is shown, since Label3 takes the number only in FormShow.
void TODLGInputDlg::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  Edit1->setMaxLength(maxLength);
}

void TODLGInputDlg::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
  // FormActivate: the field gets the focus.
  QTimer::singleShot(0, Edit1, [this] { Edit1->setFocus(); });
}

void TODLGInputDlg::FormShow() {
  // A limit of 40 shows "Maximale lengte: 40"; 255 hides both labels.
  const bool limited = maxLength_ < 255;
  Label2->setVisible(limited);
  Label3->setVisible(limited);
  Label3->setText(QString::number(maxLength_));
  // Centres on the owner: with an owner at (100,100) of 800x600 and a dialog of 400x200, the
  // centres (499,399) and (199,99) give position (300,300).
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
}

}  // namespace kv
