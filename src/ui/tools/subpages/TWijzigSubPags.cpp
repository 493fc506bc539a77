/*
 * Edits the sub-pages of one book year in a working list, list_, and carries the result into the
 * book when OK is pressed. FormShow fills the list from the book, and the buttons ask list_ for
 * each change and redraw through ShowList if it was made. Widget rows and entries of list_ stand
 * in the same order, so a row number is also the index in list_. Cancelling closes the window
 * without calling Apply.
 */
#include "ui/tools/subpages/TWijzigSubPags.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/platform/KVQtText.h"

namespace kv {

// The book is kept by reference and must outlive the window.
TWijzigSubPags::TWijzigSubPags(QWidget* owner, Book& book, int year) : TKZStandaardForm(owner, 42), book_(book), year_(year) {
  setWindowTitle("Subpagina's wijzigen");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  SubPList = Named<QListWidget>(this, "SubPList");
  Button6 = NoDefaultButton(this, "Button6", "Om&hoog/Naar links");
  Button7 = NoDefaultButton(this, "Button7", "Om&laag/Naar rechts");
  Button1 = NoDefaultButton(this, "Button1", "&Naam wijzigen");
  Button2 = NoDefaultButton(this, "Button2", "&Verwijderen");
  Button3 = NoDefaultButton(this, "Button3", "&Toevoegen");
  Button4 = NoDefaultButton(this, "Button4", "&OK");
  Button5 = NoDefaultButton(this, "Button5", "&Annuleren");
  Button4->setDefault(true);

  auto* side = new QVBoxLayout;
  side->addWidget(Button6);
  side->addWidget(Button7);
  side->addSpacing(12);
  side->addWidget(Button1);
  side->addWidget(Button2);
  side->addWidget(Button3);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(SubPList, 1);
  top->addLayout(side);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button4);
  buttons->addWidget(Button5);
  QVBoxLayout* layout = ClientLayout();
  layout->addLayout(top);
  BottomLayout()->addLayout(buttons);
  resize(400, 300);

  connect(SubPList, &QListWidget::currentRowChanged, this, &TWijzigSubPags::SubPListClick);
  connect(Button6, &QPushButton::clicked, this, &TWijzigSubPags::SpeedButton1Click);
  connect(Button7, &QPushButton::clicked, this, &TWijzigSubPags::SpeedButton2Click);
  connect(Button1, &QPushButton::clicked, this, &TWijzigSubPags::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TWijzigSubPags::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TWijzigSubPags::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TWijzigSubPags::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
}

void TWijzigSubPags::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  list_.Fill(book_, year_);
  ShowList(-1);
  Button3->setEnabled(list_.CanAdd());
  // With nothing selected there is no page to judge, so the count decides: one page disables the
  // button, two enable it.
  Button2->setEnabled(list_.Count() > 1);
}

void TWijzigSubPags::ShowList(int selected) {
  // Clearing and refilling would report passing row changes to SubPListClick. As the signals are
  // held back, a caller that needs Button2 brought up to date does that itself.
  const QSignalBlocker block(SubPList);
  SubPList->clear();
  for (const TSubPagEntry& e : list_.Entries) SubPList->addItem(QStr(e.Naam));
  // A row of -1 leaves nothing selected.
  SubPList->setCurrentRow(selected);
}

void TWijzigSubPags::SubPListClick() { Button2->setEnabled(list_.CanDelete(SubPList->currentRow())); }

void TWijzigSubPags::SpeedButton1Click() {
  const int row = SubPList->currentRow();
  // The selection follows the moved page: from row 2 it goes to row 1. With nothing selected,
  // list_ is asked with -1.
  if (list_.MoveUp(row)) ShowList(row - 1);
}

void TWijzigSubPags::SpeedButton2Click() {
  const int row = SubPList->currentRow();
  if (list_.MoveDown(row)) ShowList(row + 1);
}

void TWijzigSubPags::Button1Click() {
  const int row = SubPList->currentRow();
  if (list_.Rename(row)) ShowList(row);
}

void TWijzigSubPags::Button2Click() {
  if (list_.Delete(SubPList->currentRow())) ShowList(-1);
  // After a deletion nothing is selected and this asks about -1; after a refusal it asks about the
  // page still selected.
  Button2->setEnabled(list_.CanDelete(SubPList->currentRow()));
}

void TWijzigSubPags::Button3Click() {
  if (!list_.Add()) return;
  // The row is read before ShowList empties the widget, so the selection stays on the same row and
  // does not jump to the new page.
  ShowList(SubPList->currentRow());
  // Asked again after each addition, as the list may now be full.
  Button3->setEnabled(list_.CanAdd());
  // Enabled, unless the page still selected holds buttons.
  Button2->setEnabled(list_.CanDelete(SubPList->currentRow()));
}

void TWijzigSubPags::Button4Click() {
  // Applied before accept, so that the book is already changed when the caller gets control back.
  list_.Apply(book_, year_);
  accept();
}

}  // namespace kv
