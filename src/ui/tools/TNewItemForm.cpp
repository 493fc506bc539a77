/*
 * Asks for one name, picked from a list or typed freely. The caller sets the texts and the list,
 * runs the dialog and reads Name, which reflects the edit field however the dialog was closed.
 */
#include "ui/tools/TNewItemForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/KVQtText.h"

namespace kv {

TNewItemForm::TNewItemForm(QWidget* owner) : TKZStandaardForm(owner, 0) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  NewItemCB = new QComboBox(this);
  NewItemCB->setObjectName("NewItemCB");
  NewItemCB->setEditable(true);
  // Keeps the combo box from adding typed text to its own list when Enter is pressed.
  NewItemCB->setInsertPolicy(QComboBox::NoInsert);
  NewItemCB->setMaxVisibleItems(20);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);
  NieuwBut = new QPushButton("&OK", this);
  NieuwBut->setObjectName("NieuwBut");
  NieuwBut->setDefault(true);
  CancelBut = new QPushButton("&Annuleren", this);
  CancelBut->setObjectName("CancelBut");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(NieuwBut);
  buttons->addWidget(CancelBut);
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(Label1);
  layout->addWidget(NewItemCB);
  layout->addWidget(Label2);
  BottomLayout()->addLayout(buttons);
  setMinimumWidth(340);

  connect(NieuwBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
}

void TNewItemForm::SetTexts(const std::string& caption, const std::string& prompt, const std::string& note) {
  setWindowTitle(QStr(caption));
  Label1->setText(QStr(prompt));
  Label2->setText(QStr(note));
}

void TNewItemForm::SetNames(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list << QStr(name);
  list.sort(Qt::CaseInsensitive);
  NewItemCB->clear();
  NewItemCB->addItems(list);
  // A combo box selects its first item when items are added to an empty one; clearing the choice
  // and the text makes OK without input give "" instead of that first name.
  NewItemCB->setCurrentIndex(-1);
  NewItemCB->setEditText(QString());
}

// Returns the text as it stands, untrimmed, so it can be empty or a name that is not in the list.
std::string TNewItemForm::Name() const { return StdStr(NewItemCB->currentText()); }

}  // namespace kv
