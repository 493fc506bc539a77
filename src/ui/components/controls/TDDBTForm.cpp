/*
 * Keeps the source tree and the special item's check box mutually exclusive: ticking either one
 * clears the other through its handler. The constructor connects both handlers before it sets the
 * starting choice, so they already act on it.
 */
#include "ui/components/controls/TDDBTForm.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TDDBTForm::TDDBTForm(const TDDBTStart& start, QWidget* parent) : QDialog(parent) {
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
    // A report without a ticked source leaves the box alone, so clearing the tree for the special
    // item does not untick that item.
    if (KVBronTree1->FirstCheckedBron() != 0) SpecialItemCB->setChecked(false);
  };

  static_cast<TBronTreeSettings&>(KVBronTree1->Settings()) = start.Settings;
  KVBronTree1->SetSelectOne(true);
  KVBronTree1->FillTree(start.Boekhouding);
  SpecialItemCB->setVisible(start.SpecialItemEnabled);
  SpecialItemCB->setText(start.SpecialItem);
  SpecialItemCB->setChecked(start.SpecialItemsChecked);
  // Comes after the special item's tick, whose handler resets the tree and would undo this
  // selection. With no source chosen, an enabled special item is ticked even if
  // SpecialItemsChecked is false.
  if (start.BronSelected > 0) KVBronTree1->SelectBron(start.BronSelected, true);
  else if (start.SpecialItemEnabled) SpecialItemCB->setChecked(true);
}

void TDDBTForm::SpecialItemCBClick() {
  // Unticking must not reset the tree, or the source whose tick caused it would be lost.
  if (!SpecialItemCB->isChecked()) return;
  KVBronTree1->collapseAll();
  KVBronTree1->ResetStates();
}

}  // namespace kv
