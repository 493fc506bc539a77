/*
 * Lets the user put the members of a group in order by hand or have them sorted by name. The list
 * widget holds the working order, with the source number attached to each item; Bronnen and
 * Gesorteerd change only on OK. Sorting and moving exclude each other: a move switches sorting
 * off, and ticking the box sorts the list again.
 */
#include "ui/tools/groups/TWijzigBronVolgordeForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace kv {

TWijzigBronVolgordeForm::TWijzigBronVolgordeForm(const Book& book, std::vector<int> bronnen, bool gesorteerd,
                                                 QWidget* owner)
    : TKZStandaardForm(owner, kFormNumber), Bronnen(std::move(bronnen)), Gesorteerd(gesorteerd), book_(book) {
  setObjectName("WijzigBronVolgordeForm");
  setWindowTitle("Bron volgorde wijzigen");
  setProperty("HelpContext", kHelpContext);
  SortedCB = Named<QCheckBox>(this, "SortedCB", "Op alfabet sorteren");
  ListBox1 = Named<QListWidget>(this, "ListBox1");
  SpeedButton1 = Named<QPushButton>(this, "SpeedButton1", "Om&hoog/Naar links");
  SpeedButton2 = Named<QPushButton>(this, "SpeedButton2", "Om&laag/Naar rechts");

  auto* side = new QVBoxLayout;
  side->addWidget(SpeedButton1);
  side->addWidget(SpeedButton2);
  side->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(ListBox1, 1);
  middle->addLayout(side);
  ClientLayout()->addWidget(SortedCB);
  ClientLayout()->addLayout(middle, 1);
  AddBottomOkCancel(*this, Button4, Button5, {.ok = "Button4", .cancel = "Button5"});
  resize(360, 420);

  connect(SpeedButton1, &QPushButton::clicked, this, [this]() { Move(-1); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this]() { Move(1); });
  connect(SortedCB, &QCheckBox::clicked, this, [this]() { SortedButClick(); });
  connect(Button4, &QPushButton::clicked, this, [this]() { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this]() { reject(); });
}

void TWijzigBronVolgordeForm::FormShow() {
  TKZStandaardForm::FormShow();
  ListBox1->clear();
  for (const int bron : Bronnen) {
    // A number that is not valid in the book gets a blank line but stays in the list, so OK
    // returns it as well.
    auto* item = new QListWidgetItem(QString::fromStdString(book_.Bronnen.Valid(bron) ? book_.Bronnen[bron].Naam : ""));
    item->setData(Qt::UserRole, bron);
    ListBox1->addItem(item);
  }
  SortedCB->setChecked(Gesorteerd);
  // Sorting is set after the items are in, so without the tick they keep the order of Bronnen.
  ListBox1->setSortingEnabled(Gesorteerd);
  if (Gesorteerd) ListBox1->sortItems();
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// A move without a current row or past either end does nothing.
void TWijzigBronVolgordeForm::Move(int step) {
  const int row = ListBox1->currentRow();
  const int to = row + step;
  if (row < 0 || to < 0 || to >= ListBox1->count()) return;
  // A hand-made order is no longer alphabetical.
  if (SortedCB->isChecked()) {
    // setChecked does not send clicked, so SortedButClick does not run and sorting is switched off
    // here. It must be off before insertItem, or the list would put the item back in its
    // alphabetical place.
    SortedCB->setChecked(false);
    ListBox1->setSortingEnabled(false);
  }
  // As the item is taken out first, `to` is its final row in both directions: from row 1 with step
  // 1 it is inserted at 2 and ends there.
  QListWidgetItem* item = ListBox1->takeItem(row);
  ListBox1->insertItem(to, item);
  ListBox1->setCurrentRow(to);
}

// Removing the tick keeps the alphabetical order as the start for moving by hand; an earlier order
// does not come back.
void TWijzigBronVolgordeForm::SortedButClick() {
  ListBox1->setSortingEnabled(SortedCB->isChecked());
  if (SortedCB->isChecked()) ListBox1->sortItems();
}

void TWijzigBronVolgordeForm::Button4Click() {
  Bronnen.clear();
  for (int i = 0; i < ListBox1->count(); ++i) Bronnen.push_back(ListBox1->item(i)->data(Qt::UserRole).toInt());
  Gesorteerd = SortedCB->isChecked();
  accept();
}

}  // namespace kv
