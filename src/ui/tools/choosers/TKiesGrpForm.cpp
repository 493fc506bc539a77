/*
 * Lets the user tick groups in a tree that is filled from Selection when the window shows and
 * again when the check box for all years is clicked. Only OK writes the ticks back to Selection
 * and Count before closing.
 */
#include "ui/tools/choosers/TKiesGrpForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace kv {

TKiesGrpForm::TKiesGrpForm(Book& book, const Session& session, const TTreeChooserStart& start, QWidget* parent)
    : TTreeChooserForm(book, session, start, kFormNumber, parent) {
  setObjectName("KiesGrpForm");
  setWindowTitle("Selecteer Groep(en)");
  setProperty("HelpContext", kHelpContext);

  // The connections below need the buttons and the check box that this call puts in the members
  // passed last.
  GRTree = MakeChooser<TKVGroupTree>(start,
                                     {.line1 = "line1",
                                      .clear = "SpeedButton2",
                                      .allYears = "AllYearCB",
                                      .allYearsCaption = "Toon groepen uit alle boekjaren",
                                      .tree = "GRTree",
                                      .keys = "\u2192 tak openen, \u2190 tak sluiten, spatie selecteren",
                                      .ok = "MoveUp",
                                      .cancel = "Button1"},
                                     line1, SpeedButton2, AllYearCB, MoveUp, Button1);
  if (start.Single) {
    GRTree->SetSelectOne(true);
    SpeedButton2->setVisible(false);
  }

  connect(AllYearCB, &QCheckBox::clicked, this, [this]() { BuildTree(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this]() { GRTree->ResetStates(); });
  connect(MoveUp, &QPushButton::clicked, this, [this]() { BitBtn1Click(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TKiesGrpForm::FormShow() {
  TTreeChooserForm::FormShow();
  BuildTree();
}

void TKiesGrpForm::BuildTree() {
  FillChooserTree(GRTree, AllYearCB->isChecked());
  // Slot 0 is a filler and doesn't count: {0, 4, 9} gives 2. An empty selection is caught apart,
  // as it would otherwise give -1.
  Count = Selection.empty() ? 0 : static_cast<int>(Selection.size()) - 1;
  GRTree->CheckGroepen(Selection, Count);
}

// The ticks are read before accept closes the dialog. Annuleren goes straight to reject, so
// Selection then keeps what it held before.
void TKiesGrpForm::BitBtn1Click() {
  GRTree->GetCheckedGroepen(Selection, Count);
  accept();
}

}  // namespace kv
