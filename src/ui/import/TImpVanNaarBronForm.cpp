// The dialog that asks for the two sources of one import line.
#include "ui/import/TImpVanNaarBronForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/core/KZLijstVullers.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/platform/KVQtText.h"

namespace kv {

using detail::BoxBron;
using detail::ShowBoxBron;

// The order matters at the end: the lists are built first, and only then are the line's own
// sources shown in the boxes. `year` is kept because the lists are rebuilt for it later, whatever
// year the session is in.
TImpVanNaarBronForm::TImpVanNaarBronForm(Book& book, Session& session, int year, const TImpVanNaarLine& line,
                                         QWidget* owner)
    : TKZStandaardForm(owner, 0), book_(book), session_(session), year_(year) {
  setObjectName("ImpVanNaarBronForm");
  setWindowTitle("Importeer Overschrijving");
  auto* g = new QGridLayout();
  ClientLayout()->addLayout(g);
  g->addWidget(new QLabel("Kies de Van- en/of Naarbron", ClientArea()), 0, 0, 1, 3);
  const auto side = [&](int row, const char* caption, const char* boxName, const char* treeName, TBronBox*& box,
                        TBronTreeDropDown*& tree) {
    g->addWidget(new QLabel(caption, ClientArea()), row, 0);
    box = new TBronBox(ClientArea());
    box->setObjectName(boxName);
    box->setMinimumWidth(260);
    tree = new TBronTreeDropDown(book, ClientArea());
    tree->setObjectName(treeName);
    tree->DisplayYear = year;
    // `box` and `tree` are references to the form's members, so the pointers are copied into
    // locals that the callbacks can hold by value after this lambda has returned.
    TBronBox* b = box;
    TBronTreeDropDown* t = tree;
    tree->OnSelectionChanged = [b](int bron) { b->SelectBron(bron); };
    // Box and tree are kept equal from both sides: a choice in the tree goes to the box at once,
    // and the tree takes over the box's source when it is clicked.
    tree->OnClick = [b, t]() { t->BronSelected = BoxBron(b); };
    g->addWidget(box, row, 1);
    g->addWidget(tree, row, 2);
  };
  side(1, "Vanbron", "VanBronBox", "VanBronTree", VanBronBox, VanBronTree);
  side(2, "Naarbron", "NaarBronBox", "NaarBronTree", NaarBronBox, NaarBronTree);
  g->addWidget(new QLabel("Datum", ClientArea()), 3, 0);
  DatLabel = Named<QLabel>(ClientArea(), "DatLabel");
  g->addWidget(DatLabel, 3, 1);
  g->addWidget(new QLabel("Bedrag", ClientArea()), 4, 0);
  BedragLabel = Named<QLabel>(ClientArea(), "BedragLabel");
  g->addWidget(BedragLabel, 4, 1);
  g->addWidget(new QLabel("Omschrijving", ClientArea()), 5, 0);
  Omschr = Named<QLineEdit>(ClientArea(), "Omschr");
  g->addWidget(Omschr, 5, 1, 1, 2);
  NieuweBronBut = Named<QPushButton>(ClientArea(), "Button1", "Nieuwe bron maken");
  LabelsBut = Named<QPushButton>(ClientArea(), "Button2", "Importeerlabels wijzigen");
  g->addWidget(NieuweBronBut, 6, 1);
  g->addWidget(LabelsBut, 6, 2);
  for (QPushButton* b : {NieuweBronBut, LabelsBut}) b->setAutoDefault(false);
  connect(NieuweBronBut, &QPushButton::clicked, this, [this]() {
    if (!EditNewBron) return;
    // The editor makes its source for the line's year.
    const int year = session_.CurBoekjaar;
    // The session's year is swapped only while the editor runs. With a line of 2023 and a session
    // in 2024, the editor sees 2023 and the session is back at 2024 afterwards, also when the
    // editor throws.
    session_.CurBoekjaar = year_;
    try {
      EditNewBron();
    } catch (...) {
      session_.CurBoekjaar = year;
      throw;
    }
    session_.CurBoekjaar = year;
    RebuildLists();
  });
  connect(LabelsBut, &QPushButton::clicked, this, [this]() {
    if (!ChangeImpLabels) return;
    const int van = BoxBron(VanBronBox);
    const int naar = BoxBron(NaarBronBox);
    int bron = van;
    // The from-source is the one to label, unless it is empty or is of type 1 with a to-source
    // beside it. Van 5 and naar 12 give 5, or 12 when source 5 has type 1; van 0 and naar 12 give
    // 12; two empty boxes give 0.
    if (van > 0 && naar > 0 && book_.Bronnen[van].Brontype == 1) bron = naar;
    if (van == 0) bron = naar;
    const int chosen = ChangeImpLabels(bron);
    // The source chosen in the labels dialog only fills an empty box, the from-box first. When
    // both were filled, neither changes.
    if (chosen > 0 && van == 0) VanBronBox->SelectBron(chosen);
    else if (chosen > 0 && naar == 0) NaarBronBox->SelectBron(chosen);
  });

  OKBut = Named<QPushButton>(StdFormBottomPanel, "OKBut", "&OK");
  DontImpBut = Named<QPushButton>(StdFormBottomPanel, "DontImpBut", "&Niet Importeren");
  StopImpBut = Named<QPushButton>(StdFormBottomPanel, "StopImpBut", "&Stop Importeren");
  BottomLayout()->addStretch();
  for (QPushButton* b : {OKBut, DontImpBut, StopImpBut}) BottomLayout()->addWidget(b);
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    if (CheckSources()) accept();
  });
  // Skipping and stopping end the dialog without CheckSources, as no sources are needed for them.
  // Their codes 10 and 11 differ from Qt's Rejected (0) and Accepted (1), so the caller can tell
  // the four endings apart.
  connect(DontImpBut, &QPushButton::clicked, this, [this]() { done(mrDontImport); });
  connect(StopImpBut, &QPushButton::clicked, this, [this]() { done(mrStopImport); });
  RebuildLists();
  DatLabel->setText(QStr(line.Datum));
  BedragLabel->setText(QStr(line.Bedrag));
  Omschr->setText(QStr(line.Omschrijving));
  ShowBoxBron(VanBronBox, line.Van);
  ShowBoxBron(NaarBronBox, line.Naar);
}

// The selection is read before the list is emptied and put back after the refill, so a source the
// user had already chosen survives the making of a new one.
void TImpVanNaarBronForm::RebuildLists() {
  for (TBronBox* box : {VanBronBox, NaarBronBox}) {
    const int selected = BoxBron(box);
    box->List().clear();
    BuildBronList(book_, session_, box->List(), year_);
    box->Init(selected, 0, true, true, true, true);
    ShowBoxBron(box, selected);
  }
  VanBronTree->DisplayYear = year_;
  NaarBronTree->DisplayYear = year_;
}

// The focus goes to the first box still without a source; with both filled it stays where the base
// class left it.
void TImpVanNaarBronForm::FormShow() {
  TKZStandaardForm::FormShow();
  if (BoxBron(VanBronBox) == 0) VanBronBox->setFocus();
  else if (BoxBron(NaarBronBox) == 0) NaarBronBox->setFocus();
}

// The checks don't stop at the first refusal. With both boxes empty all three warnings appear,
// since 0 equals 0 as well.
bool TImpVanNaarBronForm::CheckSources() {
  const int van = BoxBron(VanBronBox);
  const int naar = BoxBron(NaarBronBox);
  bool ok = true;
  if (van == 0) {
    ShowWarning("U heeft geen Vanbron geselecteerd!");
    ok = false;
  }
  if (naar == 0) {
    ShowWarning("U heeft geen Naarbron geselecteerd!");
    ok = false;
  }
  if (van == naar) {
    ShowWarning("Vanbron en naarbron mogen niet gelijk zijn!");
    ok = false;
  }
  return ok;
}

}  // namespace kv
