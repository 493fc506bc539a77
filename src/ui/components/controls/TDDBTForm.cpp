#include "ui/components/controls/TDDBTForm.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TDDBTForm::TDDBTForm(QWidget* parent) : QDialog(parent) {
  setObjectName("DDBTForm");
  setWindowTitle("DDBTForm");
  KVBronTree1 = Named<TKVBronTree>(this, "KVBronTree1");
  SpecialItemCB = Named<QCheckBox>(this, "SpecialItemCB");

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(SpecialItemCB);
  AddAcceptRejectButtons(this, bottom, OKBut, CancelBut, {.okCaption = "OK", .cancelCaption = "Annuleren"});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 4);
  layout->addWidget(KVBronTree1, 1);
  layout->addLayout(bottom);
  resize(300, 400);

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
