/*
 * Lets the user tick items in a list that is built from the window's own copy of the record. Ticks
 * live in the list widget while the window is open; the OK handler moves them into Record just
 * before it accepts. SelectItems wraps the whole exchange: it runs the window modally and copies
 * Record back to the caller.
 */
#include "ui/tools/choosers/TSelectItemsForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "engine/platform/KVDialogHost.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TSelectItemsForm::TSelectItemsForm(QWidget* owner, const SelItemsRecord& record)
    : TKZStandaardForm(owner, 0), Record(record) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label2 = Named<QLabel>(this, "Label2");
  Label2->setWordWrap(true);
  ILB = Named<QListWidget>(this, "ILB");
  auto* selecteren = new QGroupBox("Selecteren", this);
  SelectAll = Named<QPushButton>(selecteren, "SelectAll", "A&lles");
  Button1 = Named<QPushButton>(selecteren, "Button1", "&Geen");

  auto* select = new QHBoxLayout(selecteren);
  select->addWidget(SelectAll);
  select->addWidget(Button1);
  AddBottomOkCancel(*this, MoveUp, Button2, {.ok = "MoveUp", .cancel = "Button2"});
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(Label2);
  layout->addWidget(ILB, 1);
  layout->addWidget(selecteren);
  resize(300, 420);

  connect(SelectAll, &QPushButton::clicked, this, [this] { SetAll(true); });
  connect(Button1, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(MoveUp, &QPushButton::clicked, this, &TSelectItemsForm::BitBtn1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectItemsForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  setWindowTitle(QStr("Selecteer " + Record.ItemKind));
  Label2->setText(QStr("Selecteer de " + Record.ItemKind));
  // A repeated show starts again from Record, so ticks that OK has not yet written back are
  // dropped.
  ILB->clear();
  for (int k = 0; k < Record.ItemCount(); ++k) {
    // Giving ILB as parent appends the item and makes the list its owner. Row k therefore shows
    // item k of the record, which BitBtn1Click relies on when it writes the marks back.
    auto* item = new QListWidgetItem(QStr(Record.ItemNames[static_cast<std::size_t>(k)]), ILB);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Record.ItemChecked[static_cast<std::size_t>(k)] ? Qt::Checked : Qt::Unchecked);
  }
}

void TSelectItemsForm::SetAll(bool checked) {
  for (int k = 0; k < ILB->count(); ++k) ILB->item(k)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TSelectItemsForm::BitBtn1Click() {
  // The second bound keeps the index within the record's limit of kMaxItems.
  for (int k = 0; k < ILB->count() && k < SelItemsRecord::kMaxItems; ++k)
    Record.ItemChecked[static_cast<std::size_t>(k)] = ILB->item(k)->checkState() == Qt::Checked;
  accept();
}

int SelectItems(QWidget* owner, SelItemsRecord& record) {
  TSelectItemsForm form(owner, record);
  const int result = form.exec() == QDialog::Accepted ? mrOk : mrCancel;
  // The copy is made after a cancel too; the marks are then still the ones the window started
  // with, because only BitBtn1Click changes them.
  record = form.Record;
  return result;
}

}  // namespace kv
