#include "ui/tools/TKiesBronnenForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TKiesBronnenForm::TKiesBronnenForm(Book& book, const Session& session, QWidget* parent)
    : TKZStandaardForm(parent, kFormNumber), book_(book), session_(session) {
  setObjectName("KiesBronnenForm");
  setWindowTitle("Selecteer Bron(nen)");
  setProperty("HelpContext", kHelpContext);

  Line1 = new QLabel("Selecteer de Bronnen", this);
  Line1->setObjectName("Line1");
  QFont bold = Line1->font();
  bold.setBold(true);
  Line1->setFont(bold);
  line2 = new QLabel("-", this);
  line2->setObjectName("line2");
  SpeedButton1 = new QPushButton("Wis selectie", this);
  SpeedButton1->setObjectName("SpeedButton1");
  AllBronsCheck = new QCheckBox("Toon bronnen uit alle boekjaren", this);
  AllBronsCheck->setObjectName("AllBronsCheck");
  AllBronsCheck->setToolTip("Alle bronnen/Bronnen uit huidige boekjaar");
  BronTree = new TKVBronTree(this);
  BronTree->setObjectName("BronTree");
  BronTree->Settings().OpenBronnenTree = true;
  KeyHelp = new QLabel("muis dubbelklik of \u2192 tak openen, \u2190 tak sluiten, spatie selecteren", this);
  KeyHelp->setObjectName("KeyHelp");
  Button1 = new QPushButton("&OK", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  Button2 = new QPushButton("&Annuleren", this);
  Button2->setObjectName("Button2");

  auto* top = new QHBoxLayout;
  top->addWidget(AllBronsCheck);
  top->addStretch();
  top->addWidget(SpeedButton1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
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
  BronTree->SetSelectOne(Single);
  BuildTree();
}

void TKiesBronnenForm::BuildTree() {
  TKVBronTreeModel& tree = BronTree->Settings();
  tree.ShowAllYears = AllBronsCheck->isChecked();
  tree.DisplayYear = session_.CurBoekjaar;
  BronTree->FillTree(book_);
  // One source is shown ticked; a selection of several is not.
  if (Count == 1 && Selection.size() > 1) {
    if (Single) BronTree->SelectBron(Selection[1], true);
    else BronTree->CheckBronnen(Selection, Count);
  }
}

void TKiesBronnenForm::AllBronsCheckClick() {
  if (!isVisible()) return;
  BronTree->GetCheckedBronnen(Selection, Count);
  BuildTree();
}

void TKiesBronnenForm::SpeedButton1Click() {
  if (!Single) BronTree->ResetStates();
}

void TKiesBronnenForm::BitBtn1Click(bool ok) {
  BronTree->GetCheckedBronnen(Selection, Count);
  if (ok) accept();
  else reject();
}

}  // namespace kv
