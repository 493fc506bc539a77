/*
 * Lets the user edit the settings of a list to insert: its kind, year, filter and active link. The
 * form works on its own copy, state_, which the first show loads into the controls. The mode and a
 * picked group go into state_ at once, the rest only on OK, so the state passed in by the caller
 * is never changed here. The mode decides which controls are visible and what ListParam means.
 */
#include "ui/reports/TInsertListsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/controls/TYearSelector.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TInsertListsForm::TInsertListsForm(QWidget* owner, const Book& book, const Session& session,
                                   const TInsertListState& state)
    : QDialog(owner), book_(book), session_(session), state_(state) {
  setObjectName("InsertListsForm");
  setWindowTitle("Lijst bewerken");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  ModeRG = Named<QGroupBox>(this, "ModeRG", "Lijst invoegen met");
  auto* modes = new QVBoxLayout(ModeRG);
  modeGroup_ = new QButtonGroup(this);
  const char* const items[4] = {"Bronnen", "Groepen", "Beleggingsfondsen", "Bronnen in een groep"};
  for (int i = 0; i < 4; ++i) {
    ModeButtons[i] = new QRadioButton(items[i], ModeRG);
    // The button ids run from 0 to 3 while ListMode runs from 1 to 4, so "Beleggingsfondsen" has
    // id 2 and mode 3.
    modeGroup_->addButton(ModeButtons[i], i);
    modes->addWidget(ModeButtons[i]);
  }
  // idClicked comes from user clicks only, not from setChecked, which is why FormShow calls
  // UpdateListControls itself.
  connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int id) { ModeRGClick(id); });

  YearLabel = new QLabel("Boekjaar", this);
  YearSel = WithName(new TYearSelector(session_.Clock(), this), "YearSel");
  YearSel->OnClick = [this]() { YearSelClick(); };
  AYCB = Named<QCheckBox>(this, "AYCB", "Alle boekjaren");
  ALCB = Named<QCheckBox>(this, "ALCB", "Actieve link");
  HGCB = Named<QCheckBox>(this, "HGCB", "Alleen hoofdgroepen");
  BrTypeLabel = Named<QLabel>(this, "BrTypeLabel", "Brontype");
  BrTypeCB = Named<QComboBox>(this, "BrTypeCB");
  // The position in this list is what ListParam holds in mode 1, so reordering the entries would
  // change the meaning of existing values: 2 is "Bankrekeningen".
  for (const char* t : {"Alle", "Vermogen", "Bankrekeningen", "Leningen", "Vaste inkomsten", "Vaste uitgaven",
                        "Variabele inkomsten", "Variabele uitgaven", "Variabel", "Geen"})
    BrTypeCB->addItem(t);
  GroupCB = Named<QComboBox>(this, "GroupCB");
  // activated is sent only for a choice by the user. Refilling the combo in YearSelClick therefore
  // does not overwrite the remembered group name.
  connect(GroupCB, qOverload<int>(&QComboBox::activated), this, [this]() { GroupCBChange(); });

  OKBut = Named<QPushButton>(this, "OKBut", "&OK");
  OKBut->setDefault(true);
  CancelBut = Named<QPushButton>(this, "CancelBut", "&Annuleren");
  connect(OKBut, &QPushButton::clicked, this, [this]() { BitBtn1Click(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(YearLabel, 0, 0);
  grid->addWidget(YearSel, 0, 1);
  grid->addWidget(AYCB, 1, 1);
  grid->addWidget(BrTypeLabel, 2, 0);
  grid->addWidget(BrTypeCB, 2, 1);
  grid->addWidget(GroupCB, 3, 1);
  grid->addWidget(HGCB, 4, 1);
  grid->addWidget(ALCB, 5, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(ModeRG);
  top->addLayout(grid, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(buttons);
}

void TInsertListsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can receive further show events; loading the state again would discard what the user
  // has changed since.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TInsertListsForm::FormShow() {
  YearSel->SetStartYear(book_.FirstBoekjaar);
  YearSel->SetEndYear(book_.LastBoekjaar);
  // Year 0 stands for all years; the selector then still needs a year to show and takes the
  // session's current one.
  if (state_.ListYear != 0) {
    YearSel->SetYearsel(state_.ListYear);
    AYCB->setChecked(false);
  } else {
    YearSel->SetYearsel(session_.CurBoekjaar);
    AYCB->setChecked(true);
  }
  // The clamp keeps the index into ModeButtons between 0 and 3.
  const int mode = std::clamp<int>(state_.ListMode, 1, 4);
  ModeButtons[mode - 1]->setChecked(true);
  ALCB->setChecked(state_.ListActiveLink == 1);
  if (state_.ListParam >= 0 && state_.ListParam < BrTypeCB->count()) BrTypeCB->setCurrentIndex(state_.ListParam);
  HGCB->setChecked(mode == 2 && state_.ListParam == 1);
  UpdateListControls(mode);
}

void TInsertListsForm::ModeRGClick(int item) {
  // Must be set before the update: for mode 4 that calls YearSelClick, which returns at once under
  // any other ListMode.
  state_.ListMode = static_cast<uint8_t>(item + 1);
  UpdateListControls(state_.ListMode);
}

void TInsertListsForm::UpdateListControls(int mode) {
  BrTypeLabel->setVisible(mode == 1 || mode == 4);
  GroupCB->setVisible(mode == 4);
  BrTypeCB->setVisible(mode == 1);
  HGCB->setVisible(mode == 2);
  const bool allYears = mode == 1 || mode == 3;
  AYCB->setVisible(allYears);
  // A hidden check box still counts in BitBtn1Click, so it is cleared here; otherwise modes 2 and
  // 4 would store year 0 instead of the selected year.
  if (!allYears) AYCB->setChecked(false);
  if (mode == 4) {
    BrTypeLabel->setText("Groep");
    YearSelClick();
  } else {
    BrTypeLabel->setText("Brontype");
  }
}

// Refills the group combo for the selected year. A remembered group that this year lacks gives
// index -1, so nothing is selected, but its name stays in state_ and is selected again when the
// user returns to a year that has it.
void TInsertListsForm::YearSelClick() {
  if (state_.ListMode != 4) return;
  TStringList groups;
  FillGroepList(book_, groups, YearSel->Yearsel(), false, true);
  GroupCB->clear();
  for (const std::string& g : groups) GroupCB->addItem(QStr(g));
  GroupCB->setCurrentIndex(GroupCB->findText(QStr(state_.ListGroupName)));
}

void TInsertListsForm::GroupCBChange() { state_.ListGroupName = StdStr(GroupCB->currentText()); }

void TInsertListsForm::BitBtn1Click() {
  state_.ListYear = AYCB->isChecked() ? 0 : YearSel->Yearsel();
  state_.ListActiveLink = ALCB->isChecked() ? 1 : 0;
  // ListParam depends on the mode: the source type's index in 1, a 0 or 1 flag for main groups
  // only in 2, always 0 in 3, and the result of the group lookup in 4.
  switch (state_.ListMode) {
    case 1:
      state_.ListParam = BrTypeCB->currentIndex();
      break;
    case 2:
      state_.ListParam = HGCB->isChecked() ? 1 : 0;
      break;
    case 3:
      state_.ListParam = 0;
      break;
    default:
      state_.ListGroupName = StdStr(GroupCB->currentText());
      // The name is looked up in the same year the combo was filled for, which is also the year
      // just stored, as "Alle boekjaren" is cleared in this mode.
      state_.ListParam = FindGroepByName(book_, state_.ListGroupName, YearSel->Yearsel());
      break;
  }
  accept();
}

}  // namespace kv
