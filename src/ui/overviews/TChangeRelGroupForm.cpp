/*
 * Lets the user pick a new group or document type from a drop-down list. The constructor builds
 * the widgets, and FormShow sets the texts and fills the list for the kind it was given. The
 * dialog holds the book as const and changes nothing in it: the opener checks the result of exec()
 * and then reads CodeCB.
 */
#include "ui/components/controls/DialogButtonRow.h"

#include "ui/components/controls/NamedWidgets.h"
#include "ui/overviews/TChangeRelGroupForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/core/KZLijstVullers.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TChangeRelGroupForm::TChangeRelGroupForm(QWidget* owner, const Book& book, TChangeRelGroupKind kind,
                                         int initialIndex)
    : TKZStandaardForm(owner, 0), book_(book), kind_(kind), initialIndex_(initialIndex) {
  setObjectName("ChangeRelGroupForm");
  setWindowTitle("Relatiegroep wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(ClientArea(), "Label1");
  CodeCB = Named<QComboBox>(ClientArea(), "CodeCB");
  CodeCB->setMaxVisibleItems(20);
  ClientLayout()->setContentsMargins(12, 12, 12, 6);
  ClientLayout()->addWidget(Label1);
  ClientLayout()->addWidget(CodeCB);
  ClientLayout()->addStretch();
  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), OKBut, CancelBut);
  // As the default button, OK also answers the Enter key.
  OKBut->setDefault(true);
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  resize(360, 140);
}

// The title from the constructor is replaced here by the one for the kind in hand.
void TChangeRelGroupForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  TStringList list;
  if (kind_ == TChangeRelGroupKind::DigiDocs) {
    setWindowTitle("Document type wijzigen");
    Label1->setText("Verander het documenttype van alle geselecteerde documenten in");
    FillDigiDocSoortList(book_, list);
  } else if (kind_ == TChangeRelGroupKind::Bezittingen) {
    setWindowTitle("Bezittingengroep wijzigen");
    Label1->setText("Verander de groep van alle geselecteerde bezittingen in");
    FillBezittingSoortList(book_, list);
  } else {
    setWindowTitle("Relatiegroep wijzigen");
    Label1->setText("Verander de groep van alle geselecteerde relaties in");
    FillRelatieSoortList(book_, list);
  }
  // Cleared first, so that showing the dialog again does not list the entries twice.
  CodeCB->clear();
  for (const std::string& item : list) CodeCB->addItem(QStr(item));
  // An index outside the list is ignored, and the combo box then stays on its first entry. With 5
  // entries, 4 is accepted while 5 and -1 are not.
  if (initialIndex_ >= 0 && initialIndex_ < CodeCB->count()) CodeCB->setCurrentIndex(initialIndex_);
  CodeCB->setFocus();
}

}  // namespace kv
