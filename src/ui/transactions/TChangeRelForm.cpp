#include "ui/transactions/TChangeRelForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TChangeRelForm::TChangeRelForm(QWidget* owner, const Book& book, int relatieNr)
    : TKZStandaardForm(owner, 0), RelatieNr(relatieNr), book_(book) {
  setObjectName("ChangeRelForm");
  setWindowTitle("Relatie Wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = new QLabel("Selecteer een relatie", this);
  Label1->setObjectName("Label1");
  RelList = new QListWidget(this);
  RelList->setObjectName("RelList");
  InActRelCB = new QCheckBox("Inactieve relaties tonen", this);
  InActRelCB->setObjectName("InActRelCB");
  connect(InActRelCB, &QCheckBox::clicked, this, &TChangeRelForm::InActRelCBClick);
  Button1 = new QPushButton("&Wijzigen", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton("&Annuleren", this);
  Button2->setObjectName("Button2");
  connect(Button1, &QPushButton::clicked, this, &TChangeRelForm::BitBtn1Click);
  connect(RelList, &QListWidget::itemDoubleClicked, this, &TChangeRelForm::BitBtn1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  ClientLayout()->addWidget(Label1);
  ClientLayout()->addWidget(RelList, 1);
  ClientLayout()->addWidget(InActRelCB);
  BottomLayout()->addStretch();
  BottomLayout()->addWidget(Button1);
  BottomLayout()->addWidget(Button2);
  resize(320, 420);
}

void TChangeRelForm::FillList() {
  items_ = ChangeRelList(book_, InActRelCB->isChecked());
  RelList->clear();
  for (const std::string& s : items_) RelList->addItem(QStr(s));
}

void TChangeRelForm::FormShow() {
  TKZStandaardForm::FormShow();
  InActRelCB->setChecked(ChangeRelShowsInactive(book_, RelatieNr));
  FillList();
  RelList->setCurrentRow(ChangeRelIndexOf(items_, book_, RelatieNr));
}

void TChangeRelForm::InActRelCBClick() {
  const int row = RelList->currentRow();
  const std::string kept = row > 0 ? items_[static_cast<std::size_t>(row)] : std::string();
  FillList();
  int again = -1;
  for (std::size_t i = 1; i < items_.size() && !kept.empty(); ++i)
    if (items_[i] == kept) again = static_cast<int>(i);
  RelList->setCurrentRow(again);
}

void TChangeRelForm::BitBtn1Click() {
  const int row = RelList->currentItem() && RelList->currentItem()->isSelected() ? RelList->currentRow() : -1;
  int nr = 0;
  // Without a choice the dialog stays open.
  if (!ChangeRelChoice(book_, items_, row, nr)) return;
  RelatieNr = nr;
  accept();
}

}  // namespace kv
