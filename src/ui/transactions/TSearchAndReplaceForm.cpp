/*
 * Gathers a search text, a replacement and two options in a dialog, and does no replacing itself.
 * The constructor builds the controls, FormShow fills them from FormDataBuf, and the destructor
 * writes them back to that buffer. The mode is fixed at construction and decides the label, the
 * code page exemption and whether the confirmation box shows.
 */
#include "ui/transactions/TSearchAndReplaceForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TSearchAndReplaceForm::TSearchAndReplaceForm(QWidget* owner, bool formuleModus)
    : TKZStandaardForm(owner, 34), FormuleModus(formuleModus) {
  setObjectName("SearchAndReplaceForm");
  setWindowTitle("Zoeken en Vervangen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(this, "Label1", "Zoeken in omschrijving");
  VanEd = NamedEdit(this, "VanEd", kSearchReplaceMaxLength);
  Label2 = Named<QLabel>(this, "Label2", "en vervangen door");
  NaarEd = NamedEdit(this, "NaarEd", kSearchReplaceMaxLength);
  // The search is only looked for, and the window keeps both texts whole: only the replacement
  // goes into descriptions, which keep the code page's letters. A report's formulas tell what
  // they could not keep when the report is saved.
  ExemptFromCodePageNotice(VanEd);
  if (FormuleModus) ExemptFromCodePageNotice(NaarEd);
  CSCB = Named<QCheckBox>(this, "CSCB", "Hoofdletter gevoelig");
  ConfirmCB = Named<QCheckBox>(this, "ConfirmCB", "Per vervanging bevestigen");
  ConfirmCB->setChecked(true);
  // Qt emits clicked for the user's action but not for setChecked, so setting the default above
  // can never raise the warning.
  connect(ConfirmCB, &QCheckBox::clicked, this, &TSearchAndReplaceForm::ConfirmCBClick);
  auto* grid = new QGridLayout;
  AddGridRows(grid, this, {{Label1, VanEd}, {Label2, NaarEd}});
  grid->addWidget(CSCB, 2, 1);
  grid->addWidget(ConfirmCB, 3, 1);
  ClientLayout()->addLayout(grid);
  AddAcceptRejectButtons(this, BottomLayout(), OKBut, CancelBut, {.okCaption = "&Zoeken en Vervangen"});
  setMinimumWidth(460);
}

// Storing here covers every way of closing. The edits can still be read, because Qt deletes child
// widgets later, in the QObject base destructor.
TSearchAndReplaceForm::~TSearchAndReplaceForm() {
  WriteSearchAndReplaceTexts(FormDataBuf, {CSCB->isChecked(), StdStr(VanEd->text()), StdStr(NaarEd->text())});
}

void TSearchAndReplaceForm::FormShow() {
  TKZStandaardForm::FormShow();
  // Outside formula mode the box is hidden but stays checked.
  ConfirmCB->setVisible(FormuleModus);
  if (FormuleModus) Label1->setText("Zoeken in formules");
  TSearchAndReplaceTexts t;
  // When nothing can be read, the fields keep what they hold. The confirmation choice is not among
  // the stored values, so each new window starts with it on.
  if (ReadSearchAndReplaceTexts(FormDataBuf, t)) {
    CSCB->setChecked(t.CaseSensitive);
    VanEd->setText(QStr(t.Van));
    NaarEd->setText(QStr(t.Naar));
  }
  VanEd->setFocus();
}

void TSearchAndReplaceForm::ConfirmCBClick() {
  if (!ConfirmCB->isChecked()) ShowWarning(kNoConfirmWarning);
}

}  // namespace kv
