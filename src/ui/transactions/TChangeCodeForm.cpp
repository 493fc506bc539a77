/*
 * Offers a box of known values in which any other text may be typed. The constructor only places
 * the start text; FormShow gets the caption, question, choices and length limit for soort_ from
 * ChangeCodeKind and fills the box with them. The answer is whatever text CodeCB holds at the end.
 */
#include "ui/transactions/TChangeCodeForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TChangeCodeForm::TChangeCodeForm(QWidget* owner, const Book& book, int soort, const std::string& text)
    : TKZStandaardForm(owner, 0), book_(book), soort_(soort) {
  setObjectName("ChangeCodeForm");
  setWindowTitle("Code wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(this, "Label1");
  CodeCB = Named<QComboBox>(this, "CodeCB");
  CodeCB->setEditable(true);
  CodeCB->setInsertPolicy(QComboBox::NoInsert);
  CodeCB->setEditText(QStr(text));
  ClientLayout()->addWidget(Label1);
  ClientLayout()->addWidget(CodeCB);
  AddAcceptRejectButtons(this, BottomLayout(), BitBtn1, BitBtn2,
                         {.ok = "BitBtn1", .okCaption = "OK", .cancel = "BitBtn2", .cancelCaption = "Annuleren"});
  setMinimumWidth(380);
}

void TChangeCodeForm::FormShow() {
  TKZStandaardForm::FormShow();
  const TChangeCodeKind k = ChangeCodeKind(book_, soort_);
  setWindowTitle(QStr(k.Caption));
  Label1->setText(QStr(k.Question));
  // clear() empties the edit line as well and the first item added fills it again, so the start
  // text is kept aside and put back last. The length limit is set before that, so a longer start
  // text is cut to k.MaxLength.
  const QString start = CodeCB->currentText();
  CodeCB->clear();
  for (const std::string& s : k.Items) CodeCB->addItem(QStr(s));
  CodeCB->lineEdit()->setMaxLength(k.MaxLength);
  CodeCB->setEditText(start);
  CodeCB->setFocus();
  CodeCB->lineEdit()->selectAll();
}

}  // namespace kv
