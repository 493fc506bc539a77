#include "ui/components/controls/TDDBTForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TDDBTForm::TDDBTForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DDBTForm");
  setWindowTitle("DDBTForm");
  KVBronTree1 = new TKVBronTree(this);
  KVBronTree1->setObjectName("KVBronTree1");
  SpecialItemCB = new QCheckBox(this);
  SpecialItemCB->setObjectName("SpecialItemCB");
  OKBut = new QPushButton("OK", this);
  OKBut->setObjectName("OKBut");
  OKBut->setDefault(true);
  CancelBut = new QPushButton("Annuleren", this);
  CancelBut->setObjectName("CancelBut");

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(SpecialItemCB);
  bottom->addStretch();
  bottom->addWidget(OKBut);
  bottom->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 4);
  layout->addWidget(KVBronTree1, 1);
  layout->addLayout(bottom);
  resize(300, 400);

  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpecialItemCB, &QCheckBox::toggled, this, [this](bool) { SpecialItemCBClick(); });
  // Ticking a source takes the special choice away.
  KVBronTree1->OnSelectionChanged = [this](int) {
    if (KVBronTree1->FirstCheckedBron() != 0) SpecialItemCB->setChecked(false);
  };
}

void TDDBTForm::SpecialItemCBClick() {
  if (!SpecialItemCB->isChecked()) return;
  KVBronTree1->collapseAll();
  KVBronTree1->ResetStates();
}

}  // namespace kv
