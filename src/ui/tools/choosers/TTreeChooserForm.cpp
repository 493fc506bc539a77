/*
 * Builds the shared frame of a tree chooser in steps around a tree whose type the derived class
 * picks. MakeTop creates the parts above the tree, the MakeChooser template then creates the tree,
 * and LayOut adds the parts below it and arranges everything. The new widgets go back to the
 * derived class through reference parameters.
 */
#include "ui/tools/choosers/TTreeChooserForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/platform/KVQtText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

// No widget is made here: the derived class has to call MakeChooser before it uses any of them.
TTreeChooserForm::TTreeChooserForm(Book& book, const Session& session, const TTreeChooserStart& start, int formNumber,
                                   QWidget* parent)
    : TKZStandaardForm(parent, formNumber),
      Selection(start.Selection),
      Count(start.Count),
      book_(book),
      session_(session) {}

void TTreeChooserForm::MakeTop(const TTreeChooserStart& start, const TTreeChooserParts& parts, QLabel*& line1,
                               QPushButton*& clear, QCheckBox*& allYears) {
  line1 = BoldLabel(this, parts.line1, QStr(start.Line1));
  line2 = Named<QLabel>(this, "line2", QStr(start.Line2));
  clear = Named<QPushButton>(this, parts.clear, "Wis selectie");
  allYears = Named<QCheckBox>(this, parts.allYears, parts.allYearsCaption);
  if (!parts.allYearsTip.isEmpty()) allYears->setToolTip(parts.allYearsTip);
  // The box is made even when it is hidden, so the derived class can use its pointer without a
  // null test.
  if (start.HideAllYears) allYears->setVisible(false);
}

void TTreeChooserForm::LayOut(const TTreeChooserParts& parts, QLabel* line1, QPushButton* clear, QCheckBox* allYears,
                              QWidget* tree, QPushButton*& ok, QPushButton*& cancel) {
  KeyHelp = Named<QLabel>(this, "KeyHelp", parts.keys);
  auto* top = new QHBoxLayout;
  top->addWidget(allYears);
  top->addStretch();
  top->addWidget(clear);
  // The buttons are made after the tree because Qt's default tab order follows the order of
  // creation.
  AddBottomOkCancel(*this, ok, cancel, {.ok = parts.ok, .cancel = parts.cancel});
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(line1);
  layout->addWidget(line2);
  layout->addLayout(top);
  layout->addWidget(tree, 1);
  layout->addWidget(KeyHelp);
  resize(420, 520);
}

}  // namespace kv
