#include "ui/transactions/TSearchAndReplaceForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TSearchAndReplaceForm::TSearchAndReplaceForm(QWidget* owner, bool formuleModus)
    : TKZStandaardForm(owner, 34), FormuleModus(formuleModus) {
  setObjectName("SearchAndReplaceForm");
  setWindowTitle("Zoeken en Vervangen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = new QLabel("Zoeken in omschrijving", this);
  Label1->setObjectName("Label1");
  VanEd = new QLineEdit(this);
  VanEd->setObjectName("VanEd");
  VanEd->setMaxLength(kSearchReplaceMaxLength);
  Label2 = new QLabel("en vervangen door", this);
  Label2->setObjectName("Label2");
  NaarEd = new QLineEdit(this);
  NaarEd->setObjectName("NaarEd");
  NaarEd->setMaxLength(kSearchReplaceMaxLength);
  CSCB = new QCheckBox("Hoofdletter gevoelig", this);
  CSCB->setObjectName("CSCB");
  ConfirmCB = new QCheckBox("Per vervanging bevestigen", this);
  ConfirmCB->setObjectName("ConfirmCB");
  ConfirmCB->setChecked(true);
  connect(ConfirmCB, &QCheckBox::clicked, this, &TSearchAndReplaceForm::ConfirmCBClick);
  OKBut = new QPushButton("&Zoeken en Vervangen", this);
  OKBut->setObjectName("OKBut");
  OKBut->setDefault(true);
  CancelBut = new QPushButton("&Annuleren", this);
  CancelBut->setObjectName("CancelBut");
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(VanEd, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(NaarEd, 1, 1);
  grid->addWidget(CSCB, 2, 1);
  grid->addWidget(ConfirmCB, 3, 1);
  ClientLayout()->addLayout(grid);
  BottomLayout()->addStretch();
  BottomLayout()->addWidget(OKBut);
  BottomLayout()->addWidget(CancelBut);
  setMinimumWidth(460);
}

TSearchAndReplaceForm::~TSearchAndReplaceForm() {
  WriteSearchAndReplaceTexts(FormDataBuf, {CSCB->isChecked(), StdStr(VanEd->text()), StdStr(NaarEd->text())});
}

void TSearchAndReplaceForm::FormShow() {
  TKZStandaardForm::FormShow();
  ConfirmCB->setVisible(FormuleModus);
  if (FormuleModus) Label1->setText("Zoeken in formules");
  TSearchAndReplaceTexts t;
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
