/*
 * Lets the user tick sources in a tree and keeps the answer in Selection and Count. These two
 * carry the state between the steps: BuildTree fills the tree and sets ticks from them, and the
 * handlers read the ticks back into them. FormShow builds the first tree, and the check box for
 * all years rebuilds it.
 */
#include "ui/tools/choosers/TKiesBronnenForm.h"

#include <QCheckBox>
#include <QPushButton>

namespace kv {

TKiesBronnenForm::TKiesBronnenForm(Book& book, const Session& session, const TTreeChooserStart& start, QWidget* parent)
    : TTreeChooserForm(book, session, start, kFormNumber, parent), single_(start.Single) {
  setObjectName("KiesBronnenForm");
  setWindowTitle("Selecteer Bron(nen)");
  setProperty("HelpContext", kHelpContext);

  // The last five arguments are members that are still null here. MakeChooser has to fill them
  // before the connections below can use them.
  BronTree = MakeChooser<TKVBronTree>(start,
                                      {.line1 = "Line1",
                                       .clear = "SpeedButton1",
                                       .allYears = "AllBronsCheck",
                                       .allYearsCaption = "Toon bronnen uit alle boekjaren",
                                       .allYearsTip = "Alle bronnen/Bronnen uit huidige boekjaar",
                                       .tree = "BronTree",
                                       .keys = "muis dubbelklik of \u2192 tak openen, \u2190 tak sluiten, "
                                               "spatie selecteren",
                                       .ok = "Button1",
                                       .cancel = "Button2"},
                                      Line1, SpeedButton1, AllBronsCheck, Button1, Button2);
  BronTree->Settings().OpenBronnenTree = true;

  connect(AllBronsCheck, &QCheckBox::clicked, this, [this]() { AllBronsCheckClick(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this]() { SpeedButton1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { BitBtn1Click(true); });
  connect(Button2, &QPushButton::clicked, this, [this]() { BitBtn1Click(false); });
}

void TKiesBronnenForm::FormShow() {
  TTreeChooserForm::FormShow();
  CloseOnEscape = true;
  // The single-choice mode is set before the tree is built, so that the preselection is already
  // made in that mode.
  BronTree->SetSelectOne(single_);
  BuildTree();
}

void TKiesBronnenForm::BuildTree() {
  // The size test protects Selection[1], as slot 0 holds no source. With {0, 5} and a count of 1,
  // source 5 is ticked.
  FillChooserTree(BronTree, AllBronsCheck->isChecked());
  // One source is shown ticked; a selection of several is not.
  if (Count == 1 && Selection.size() > 1) {
    if (single_) BronTree->SelectBron(Selection[1], true);
    else BronTree->CheckBronnen(Selection, Count);
  }
}

void TKiesBronnenForm::AllBronsCheckClick() {
  if (!isVisible()) return;
  // The ticks must be read first, because BuildTree refills the tree and takes its ticks from
  // Selection and Count. A single ticked source is so carried over.
  BronTree->GetCheckedBronnen(Selection, Count);
  BuildTree();
}

// In single-choice mode the button does nothing.
void TKiesBronnenForm::SpeedButton1Click() {
  if (!single_) BronTree->ResetStates();
}

// Both buttons store the ticks, so Selection also changes on Annuleren. Callers must go by the
// dialog result, as ChooseBronnen does.
void TKiesBronnenForm::BitBtn1Click(bool ok) {
  BronTree->GetCheckedBronnen(Selection, Count);
  if (ok) accept();
  else reject();
}

}  // namespace kv
