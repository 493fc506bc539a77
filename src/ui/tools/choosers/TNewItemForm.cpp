/*
 * Asks for one name through an editable combo box. The constructor builds the controls first and
 * then puts the texts and the sorted names into them. On OK, accept() hands the current text to
 * the caller's function, if one was given, and closes the dialog only when that returns true.
 * Name() reads the edit text, so a typed name and a picked one come back alike.
 */
#include "ui/tools/choosers/TNewItemForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "ui/platform/KVQtText.h"

namespace kv {

TNewItemForm::TNewItemForm(QWidget* owner, const TNewItemTexts& texts, const std::vector<std::string>& names,
                           std::function<bool(const std::string&)> take)
    : TKZStandaardForm(owner, 0), take_(std::move(take)) {
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Label1 = Named<QLabel>(this, "Label1");
  NewItemCB = Named<QComboBox>(this, "NewItemCB");
  NewItemCB->setEditable(true);
  // Without this, Enter in the edit field would add the typed text to the list.
  NewItemCB->setInsertPolicy(QComboBox::NoInsert);
  NewItemCB->setMaxVisibleItems(20);
  Label2 = Named<QLabel>(this, "Label2");
  Label2->setWordWrap(true);

  AddAcceptRejectButtons(this, BottomLayout(), NieuwBut, CancelBut, {.ok = "NieuwBut"});
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(Label1);
  layout->addWidget(NewItemCB);
  layout->addWidget(Label2);
  setMinimumWidth(340);
  SetTexts(texts);
  SetNames(names);
}

void TNewItemForm::SetTexts(const TNewItemTexts& texts) {
  setWindowTitle(QStr(texts.caption));
  Label1->setText(QStr(texts.prompt));
  Label2->setText(QStr(texts.note));
}

void TNewItemForm::SetNames(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list << QStr(name);
  list.sort(Qt::CaseInsensitive);
  NewItemCB->clear();
  NewItemCB->addItems(list);
  // Adding items to an empty combo box selects the first one, so the selection and the text are
  // cleared to start the user on a blank field.
  NewItemCB->setCurrentIndex(-1);
  NewItemCB->setEditText(QString());
}

std::string TNewItemForm::Name() const { return StdStr(NewItemCB->currentText()); }

void TNewItemForm::accept() {
  if (take_ && !take_(Name())) return;
  TKZStandaardForm::accept();
}

}  // namespace kv
