/*
 * Lets the user tick sources in a tree and hands the result back through the public Selection and
 * Count. The constructor copies the start values and builds the widgets, but the tree is not
 * filled until the form is shown, when FormShow sets the choice mode and BuildTree loads the book.
 * Selection and Count work both ways: BuildTree can tick from them, and the check box and both
 * closing buttons overwrite them with the tree's ticks.
 */
#include "ui/tools/TKiesBronnenForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/platform/KVQtText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TKiesBronnenForm::TKiesBronnenForm(Book& book, const Session& session, const TKiesBronnenStart& start,
                                   QWidget* parent)
    : TKZStandaardForm(parent, kFormNumber),
      Selection(start.Selection),
      Count(start.Count),
      book_(book),
      session_(session),
      single_(start.Single) {
  setObjectName("KiesBronnenForm");
  setWindowTitle("Selecteer Bron(nen)");
  setProperty("HelpContext", kHelpContext);

  Line1 = BoldLabel(this, "Line1", QStr(start.Line1));
  line2 = Named<QLabel>(this, "line2", QStr(start.Line2));
  SpeedButton1 = Named<QPushButton>(this, "SpeedButton1", "Wis selectie");
  AllBronsCheck = TipCheck(this, "AllBronsCheck", "Toon bronnen uit alle boekjaren",
                           "Alle bronnen/Bronnen uit huidige boekjaar");
  AllBronsCheck->setVisible(!start.HideAllYears);
  BronTree = Named<TKVBronTree>(this, "BronTree");
  BronTree->Settings().OpenBronnenTree = true;
  KeyHelp = Named<QLabel>(this, "KeyHelp", "muis dubbelklik of \u2192 tak openen, \u2190 tak sluiten, spatie selecteren");

  auto* top = new QHBoxLayout;
  top->addWidget(AllBronsCheck);
  top->addStretch();
  top->addWidget(SpeedButton1);
  auto* buttons = new QHBoxLayout;
  AddOkCancelButtons(this, buttons, Button1, Button2, {.ok = "Button1", .cancel = "Button2"});
  Button1->setDefault(true);
  QVBoxLayout* layout = ClientLayout();
  layout->addWidget(Line1);
  layout->addWidget(line2);
  layout->addLayout(top);
  layout->addWidget(BronTree, 1);
  layout->addWidget(KeyHelp);
  BottomLayout()->addLayout(buttons);
  resize(420, 520);

  connect(AllBronsCheck, &QCheckBox::clicked, this, [this]() { AllBronsCheckClick(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this]() { SpeedButton1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this]() { BitBtn1Click(true); });
  connect(Button2, &QPushButton::clicked, this, [this]() { BitBtn1Click(false); });
}

void TKiesBronnenForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  BronTree->SetSelectOne(single_);
  BuildTree();
}

// The year settings go into the tree's model before FillTree, which has to run again for a changed
// setting to show.
void TKiesBronnenForm::BuildTree() {
  TKVBronTreeModel& tree = BronTree->Settings();
  tree.ShowAllYears = AllBronsCheck->isChecked();
  tree.DisplayYear = session_.CurBoekjaar;
  BronTree->FillTree(book_);
  // One source is shown ticked; a selection of several is not.
  if (Count == 1 && Selection.size() > 1) {
    // Entries count from index 1, so a selection {0, 5} with Count 1 ticks source 5; the size test
    // above keeps this index within range.
    if (single_) BronTree->SelectBron(Selection[1], true);
    else BronTree->CheckBronnen(Selection, Count);
  }
}

// Reads the ticks back before the tree is refilled, so a single ticked source is ticked again
// afterwards.
void TKiesBronnenForm::AllBronsCheckClick() {
  if (!isVisible()) return;
  BronTree->GetCheckedBronnen(Selection, Count);
  BuildTree();
}

void TKiesBronnenForm::SpeedButton1Click() {
  if (!single_) BronTree->ResetStates();
}

// Reads the ticks before closing for both buttons, so Selection also changes on cancel and the
// caller must look at the dialog's result.
void TKiesBronnenForm::BitBtn1Click(bool ok) {
  BronTree->GetCheckedBronnen(Selection, Count);
  if (ok) accept();
  else reject();
}

}  // namespace kv
