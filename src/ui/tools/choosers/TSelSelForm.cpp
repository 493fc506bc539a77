/*
 * Shows the lines that the book yields for one mode and year and lets the user pick one. The list
 * is filled when the window is shown, not when it is made, so SelectedLine() returns an empty
 * string before that.
 */
#include "ui/tools/choosers/TSelSelForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/KVQtText.h"

namespace kv {

TSelSelForm::TSelSelForm(const Book& book, int mode, int year, QWidget* parent)
    : TKZStandaardForm(parent, 0), Mode(mode), Year(year), book_(book) {
  setObjectName("SelSelForm");
  setWindowTitle("Selecteer een Selectie");
  ListBox1 = Named<QListWidget>(this, "ListBox1");
  AddAcceptRejectButtons(this, BottomLayout(), OKBut, CancelBut);
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(ListBox1, 1);
  resize(320, 360);
}

void TSelSelForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  // Repainting is held back during the refill, so the list is drawn once with all its lines.
  ListBox1->setUpdatesEnabled(false);
  ListBox1->clear();
  for (const std::string& line : SelSelLines(book_, Mode, Year)) ListBox1->addItem(QStr(line));
  ListBox1->setUpdatesEnabled(true);
  const std::string caption = SelSelCaption(Mode);
  // An empty caption leaves the title that the constructor set.
  if (!caption.empty()) setWindowTitle(QStr(caption));
  if (SelSelSelectsFirst(book_, Mode) && ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

QString TSelSelForm::SelectedLine() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  return item ? item->text() : QString();
}

}  // namespace kv
