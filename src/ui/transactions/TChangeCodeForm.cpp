#include "ui/transactions/TChangeCodeForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TChangeCodeForm::TChangeCodeForm(QWidget* owner, const Book& book, int soort, const std::string& text)
    : TKZStandaardForm(owner, 0), book_(book), soort_(soort) {
  setObjectName("ChangeCodeForm");
  setWindowTitle("Code wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  CodeCB = new QComboBox(this);
  CodeCB->setObjectName("CodeCB");
  CodeCB->setEditable(true);
  CodeCB->setInsertPolicy(QComboBox::NoInsert);
  CodeCB->setEditText(QStr(text));
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton("Annuleren", this);
  BitBtn2->setObjectName("BitBtn2");
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  ClientLayout()->addWidget(Label1);
  ClientLayout()->addWidget(CodeCB);
  BottomLayout()->addStretch();
  BottomLayout()->addWidget(BitBtn1);
  BottomLayout()->addWidget(BitBtn2);
  setMinimumWidth(380);
}

void TChangeCodeForm::FormShow() {
  TKZStandaardForm::FormShow();
  const TChangeCodeKind k = ChangeCodeKind(book_, soort_);
  setWindowTitle(QStr(k.Caption));
  Label1->setText(QStr(k.Question));
  const QString start = CodeCB->currentText();
  CodeCB->clear();
  for (const std::string& s : k.Items) CodeCB->addItem(QStr(s));
  CodeCB->lineEdit()->setMaxLength(k.MaxLength);
  CodeCB->setEditText(start);
  CodeCB->setFocus();
  CodeCB->lineEdit()->selectAll();
}

}  // namespace kv
