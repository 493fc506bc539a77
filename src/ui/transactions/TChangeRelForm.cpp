/*
 * Lets the user pick one counterparty from a list of texts and turns the picked row back into its
 * number. items_ and RelList are filled together by FillList, so a row number in the widget is
 * also an index in items_; each lookup here depends on that. RelatieNr changes only when
 * BitBtn1Click gets a number for the selected row.
 */
#include "ui/transactions/TChangeRelForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/transactions/KZOverLijstDialogs.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TChangeRelForm::TChangeRelForm(QWidget* owner, const Book& book, int relatieNr)
    : TKZStandaardForm(owner, 0), RelatieNr(relatieNr), book_(book) {
  setObjectName("ChangeRelForm");
  setWindowTitle("Relatie Wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(this, "Label1", "Selecteer een relatie");
  RelList = Named<QListWidget>(this, "RelList");
  InActRelCB = Named<QCheckBox>(this, "InActRelCB", "Inactieve relaties tonen");
  connect(InActRelCB, &QCheckBox::clicked, this, &TChangeRelForm::InActRelCBClick);
  ClientLayout()->addWidget(Label1);
  ClientLayout()->addWidget(RelList, 1);
  ClientLayout()->addWidget(InActRelCB);
  AddBottomOkCancel(*this, Button1, Button2,
                     {.ok = "Button1", .okCaption = "&Wijzigen", .cancel = "Button2"});
  connect(Button1, &QPushButton::clicked, this, &TChangeRelForm::BitBtn1Click);
  connect(RelList, &QListWidget::itemDoubleClicked, this, &TChangeRelForm::BitBtn1Click);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  resize(320, 420);
}

void TChangeRelForm::FillList() {
  items_ = ChangeRelList(book_, InActRelCB->isChecked());
  RelList->clear();
  for (const std::string& s : items_) RelList->addItem(QStr(s));
}

void TChangeRelForm::FormShow() {
  TKZStandaardForm::FormShow();
  // The tick comes first because FillList reads it, and the row is looked up last in the items_
  // just made. setChecked does not emit clicked, so InActRelCBClick does not run here.
  InActRelCB->setChecked(ChangeRelShowsInactive(book_, RelatieNr));
  FillList();
  RelList->setCurrentRow(ChangeRelIndexOf(items_, book_, RelatieNr));
}

// Rows move when the inactive ones come or go, so the selection is found again by its text. Row 0
// and no row both leave `kept` empty, and then, as when the text is gone, no row is current.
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
  // A row can be current without being selected, so the row counts only when it is both; otherwise
  // -1 goes to ChangeRelChoice.
  const int row = RelList->currentItem() && RelList->currentItem()->isSelected() ? RelList->currentRow() : -1;
  int nr = 0;
  // Without a choice the dialog stays open.
  if (!ChangeRelChoice(book_, items_, row, nr)) return;
  RelatieNr = nr;
  accept();
}

}  // namespace kv
