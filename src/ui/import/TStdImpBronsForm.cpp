// The dialog of the import's standard sources.
#include "ui/import/TStdImpBronsForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/core/KZLijstVullers.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

using detail::BoxBron;
using detail::ShowBoxBron;

// Builds four rows with the same parts from one table: a check box, a source box, a source tree
// and an explanation. A value above 0 starts its row ticked and enabled. Nothing is written back
// to the caller's values; the result is fetched through Values.
TStdImpBronsForm::TStdImpBronsForm(Book& book, Session& session, const TStdImpBronsValues& values,
                                   const std::string& formatName, QWidget* owner)
    : TKZStandaardForm(owner, 0), book_(book) {
  setObjectName("StdImpBronsForm");
  setWindowTitle("Standaard bronnen wijzigen");
  auto* g = new QGridLayout();
  ClientLayout()->addLayout(g);
  struct TRow {
    const char* check;
    const char* checkName;
    const char* boxName;
    QString text;
    int value;
  };
  const TRow rows[4] = {
      {"Standaard bankrekeningbron", "BRCB", "BRBronBox",
       "De standaard Bankrekeningbron wordt gebruikt indien het importbestand geen rekeningnummer bevat",
       values.BankRek},
      {"Standaard VanBron", "VBCB", "VanBronBox",
       "De standaard VanBron wordt gebruikt indien Kasvolo de 2e bron niet kan raden en het om een inkomst gaat. ",
       values.VanBron},
      {"Standaard NaarBron", "NBCB", "NaarBronBox",
       "De standaard NaarBron wordt gebruikt indien Kasvolo de 2e bron niet kan raden en het om een uitgave gaat. ",
       values.NaarBron},
      {"Standaard bankrekeningbron", "BRFCB", "BRFBronBox", "De standaard Bankrekeningbron voor Bankformaat",
       values.Formaat},
  };
  // These arrays point at the members themselves, so the loop can store each control it makes in
  // its own field. Their order must match rows, or a check box would switch another source's box.
  QCheckBox** checks[4] = {&BRCB, &VBCB, &NBCB, &BRFCB};
  TBronBox** boxes[4] = {&BRBronBox, &VanBronBox, &NaarBronBox, &BRFBronBox};
  for (int i = 0; i < 4; ++i) {
    const TRow& r = rows[i];
    auto* check = new QCheckBox(r.check, ClientArea());
    check->setObjectName(r.checkName);
    auto* box = new TBronBox(ClientArea());
    box->setObjectName(r.boxName);
    box->setMinimumWidth(260);
    BuildBronList(book, session, box->List(), session.CurBoekjaar);
    box->Init(r.value, 0, true, true, true, true);
    ShowBoxBron(box, r.value);
    auto* tree = new TBronTreeDropDown(book, ClientArea());
    tree->setObjectName(QString(r.boxName) + "Tree");
    tree->DisplayYear = session.CurBoekjaar;
    // A choice in the tree is passed on to the box, so the box alone holds the row's source and
    // Values need not look at the tree.
    tree->OnSelectionChanged = [box](int bron) { box->SelectBron(bron); };
    Trees[static_cast<std::size_t>(i)] = tree;
    auto* text = new QLabel(r.text, ClientArea());
    text->setWordWrap(true);
    // Each source takes two grid rows, the controls in i * 2 and the explanation below in i * 2 +
    // 1 across all three columns. For i = 3 these are rows 6 and 7.
    g->addWidget(check, i * 2, 0);
    g->addWidget(box, i * 2, 1);
    g->addWidget(tree, i * 2, 2);
    if (i == 3) {
      auto* line = new QHBoxLayout();
      line->addWidget(text);
      BRFLabel = new QLabel(QStr(formatName), ClientArea());
      BRFLabel->setObjectName("BRFLabel");
      QFont bold = BRFLabel->font();
      bold.setBold(true);
      BRFLabel->setFont(bold);
      line->addWidget(BRFLabel);
      line->addStretch();
      g->addLayout(line, i * 2 + 1, 0, 1, 3);
    } else {
      g->addWidget(text, i * 2 + 1, 0, 1, 3);
    }
    // The tick is set before the signal is connected. Enable touches all four rows, and during the
    // loop the later boxes are still null.
    check->setChecked(r.value > 0);
    connect(check, &QCheckBox::toggled, this, [this]() { Enable(); });
    *checks[i] = check;
    *boxes[i] = box;
  }
  AddOkButton(this, StdFormBottomPanel, BottomLayout());
  // Brings all rows in line with their ticks once, now that every control exists.
  Enable();
}

// Box and tree follow their check box together. Trees is filled in the same order as these two
// arrays.
void TStdImpBronsForm::Enable() {
  const QCheckBox* checks[4] = {BRCB, VBCB, NBCB, BRFCB};
  TBronBox* boxes[4] = {BRBronBox, VanBronBox, NaarBronBox, BRFBronBox};
  for (std::size_t i = 0; i < 4; ++i) {
    boxes[i]->setEnabled(checks[i]->isChecked());
    Trees[i]->setEnabled(checks[i]->isChecked());
  }
}

// An unticked row yields 0 even though its disabled box still shows a source, so ticking it again
// brings that source back.
TStdImpBronsValues TStdImpBronsForm::Values() const {
  const auto value = [](const QCheckBox* c, const TBronBox* b) { return c->isChecked() ? BoxBron(b) : 0; };
  TStdImpBronsValues v;
  v.BankRek = value(BRCB, BRBronBox);
  v.VanBron = value(VBCB, VanBronBox);
  v.NaarBron = value(NBCB, NaarBronBox);
  v.Formaat = value(BRFCB, BRFBronBox);
  return v;
}

}  // namespace kv
