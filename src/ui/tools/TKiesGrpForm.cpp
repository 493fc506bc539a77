/*
 * Lets the user tick groups in a tree and returns them through the public Selection and Count. The
 * constructor takes over the starting selection, FormShow fills the tree, and BuildTree does so
 * again when the box for all years is clicked. Selection is written back just before the form
 * accepts, while cancelling goes straight to reject and leaves it as it was given.
 */
#include "ui/tools/TKiesGrpForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TKiesGrpForm::TKiesGrpForm(Book& book, const Session& session, const TKiesGrpStart& start, QWidget* parent)
    : TKZStandaardForm(parent, kFormNumber), Selection(start.Selection), book_(book), session_(session) {
  setObjectName("KiesGrpForm");
  setWindowTitle("Selecteer Groep(en)");
  setProperty("HelpContext", kHelpContext);

  line1 = BoldLabel(this, "line1", QStr(start.Line1));
  line2 = Named<QLabel>(this, "line2", QStr(start.Line2));
  SpeedButton2 = Named<QPushButton>(this, "SpeedButton2", "Wis selectie");
  AllYearCB = Named<QCheckBox>(this, "AllYearCB", "Toon groepen uit alle boekjaren");
  GRTree = Named<TKVGroupTree>(this, "GRTree");
  KeyHelp = Named<QLabel>(this, "KeyHelp", "\u2192 tak openen, \u2190 tak sluiten, spatie selecteren");
  if (start.Single) {
    GRTree->SetSelectOne(true);
    SpeedButton2->setVisible(false);
  }

  auto* top = new QHBoxLayout;
  top->addWidget(AllYearCB);
  top->addStretch();
  top->addWidget(SpeedButton2);
  auto* buttons = new QHBoxLayout;
  AddOkCancelButtons(this, buttons, MoveUp, Button1, {.ok = "MoveUp", .cancel = "Button1"});
  MoveUp->setDefault(true);
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(line1);
  layout->addWidget(line2);
  layout->addLayout(top);
  layout->addWidget(GRTree, 1);
  layout->addWidget(KeyHelp);
  BottomLayout()->addLayout(buttons);
  resize(420, 520);

  connect(AllYearCB, &QCheckBox::clicked, this, [this]() { BuildTree(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this]() { GRTree->ResetStates(); });
  connect(MoveUp, &QPushButton::clicked, this, [this]() { BitBtn1Click(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TKiesGrpForm::FormShow() {
  TKZStandaardForm::FormShow();
  BuildTree();
}

// Sets the year filter before filling, then ticks the groups from Selection, which holds the
// starting entries until OK is pressed.
void TKiesGrpForm::BuildTree() {
  TKVGroupTreeModel& tree = GRTree->Settings();
  tree.ShowAllYears = AllYearCB->isChecked();
  tree.DisplayYear = session_.CurBoekjaar;
  GRTree->FillTree(book_);
  // The first element is not an entry: {0, 4, 9} gives 2 and {0} gives 0. An empty selection is
  // handled apart because the subtraction would give -1.
  Count = Selection.empty() ? 0 : static_cast<int>(Selection.size()) - 1;
  GRTree->CheckGroepen(Selection, Count);
}

void TKiesGrpForm::BitBtn1Click() {
  GRTree->GetCheckedGroepen(Selection, Count);
  accept();
}

}  // namespace kv
