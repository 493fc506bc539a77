// The dialog "Wijzig Importeerlabels".
#include "ui/import/TChangeImpLabelsForm.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/KVImpFormData.h"
#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/grid/GridSettingsQt.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpLabelGrid.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Builds the controls and their connections; the source list, the account number and the label
// rows are filled in by FormShow. The book and session are held by reference and must outlive the
// window.
TChangeImpLabelsForm::TChangeImpLabelsForm(Book& book, Session& session, int bronNr, bool vasteBron, QWidget* owner)
    : TKZStandaardForm(owner, kChangeImpLabelsFormTag),
      BronNr(bronNr),
      VasteBron(vasteBron),
      book_(book),
      session_(session) {
  setProperty("HelpContext", 3590);
  setObjectName("ChangeImpLabelsForm");
  setWindowTitle("Wijzig Importeerlabels");
  BronPanel = Named<QWidget>(ClientArea(), "BronPanel");
  auto* bp = new QHBoxLayout(BronPanel);
  bp->setContentsMargins(0, 0, 0, 0);
  bp->addWidget(new QLabel("Bron:", BronPanel));
  BronBox = new TBronBox(BronPanel);
  BronBox->setObjectName("BronBox");
  BronBox->setMinimumWidth(220);
  bp->addWidget(BronBox);
  BronTree = new TBronTreeDropDown(book_, BronPanel);
  BronTree->setObjectName("BronTree");
  bp->addWidget(BronTree);
  bp->addWidget(new QLabel("Rekeningnummer:", BronPanel));
  RekNrEd = Named<QLineEdit>(BronPanel, "RekNrEd");
  bp->addWidget(RekNrEd, 1);
  ClientLayout()->addWidget(BronPanel);

  auto* row = new QHBoxLayout();
  ImpGrid = new TImpLabelGrid(session_, ClientArea());
  ImpGrid->setMinimumSize(240, 300);
  row->addWidget(ImpGrid, 1);
  TipsPanel = Named<QLabel>(ClientArea(), "TipsPanel");
  TipsPanel->setWordWrap(true);
  TipsPanel->setMaximumWidth(260);
  TipsPanel->setText(QString::fromUtf8(
      "Een bron wordt herkend als een importeerlabel in de omschrijving, de relatie of de code van de "
      "overschrijving voorkomt.\n\n\"+LABEL\": het label moet ook voorkomen.\n\"-LABEL\": het label mag niet "
      "voorkomen.\n\"_AH_\": AH als los woord.\n\"EUR>100\": bedrag groter dan 100.\n\"RKNR 123456789\": eigen "
      "rekeningnummer.\n\"NOT LABEL\": (Score mode) de bron wordt juist niet gekozen."));
  row->addWidget(TipsPanel);
  ClientLayout()->addLayout(row, 1);
  TooLongPanel = NewLabelTooLongPanel(ImpGrid, ClientArea(), "TooLongPanel", kImpLabelTooLongDialog);
  ClientLayout()->addWidget(TooLongPanel);

  TipsCB = Named<QCheckBox>(StdFormBottomPanel, "TipsCB", "Tips");
  BottomLayout()->addWidget(TipsCB);
  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), OKBut, CancelBut);
  connect(TipsCB, &QCheckBox::toggled, TipsPanel, &QWidget::setVisible);
  // Both buttons keep what was typed: the grid goes back into the list either way.
  connect(OKBut, &QPushButton::clicked, this, [this]() {
    StoreImpLabels();
    accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, [this]() {
    StoreImpLabels();
    reject();
  });
  // The activated signal comes from a choice by the user and not from a selection made in code, so
  // SelectBron below does not set it off.
  connect(BronBox, qOverload<int>(&QComboBox::activated), this, [this](int) { BronChanged(detail::BoxBron(BronBox)); });
  // The box is moved along first so that both choosers show the same source. BronChanged is then
  // called directly, because moving the box in code gives no activated signal.
  BronTree->OnSelectionChanged = [this](int bron) {
    BronBox->SelectBron(bron);
    BronChanged(bron);
  };
  connect(RekNrEd, &QLineEdit::editingFinished, this, [this]() { RekNrExit(); });
  resize(620, 560);
}

// Word 1 holds 1 for ticked and 2 for unticked, which leaves 0 to mean that nothing was stored
// yet. The check box can still be read here, because child widgets are deleted later, by the base
// class destructor.
TChangeImpLabelsForm::~TChangeImpLabelsForm() { SetFormDataWord(FormDataBuf, 1, TipsCB->isChecked() ? 1 : 2); }

void TChangeImpLabelsForm::FormShow() {
  TKZStandaardForm::FormShow();
  const uint16_t tips = FormDataWord(FormDataBuf, 1);
  // A stored 0 counts as ticked, so the tips show until the user has switched them off.
  TipsCB->setChecked(tips == 0 || tips == 1);
  // Set directly because setChecked sends no toggled signal when the box already has that state,
  // and the panel would then miss its first update.
  TipsPanel->setVisible(TipsCB->isChecked());
  ApplyGridSettings(*ImpGrid, book_.Opties, session_.ValutaMode);
  if (VasteBron) {
    BronPanel->hide();
  } else {
    BronBox->List().clear();
    BuildBronList(book_, session_, BronBox->List(), session_.CurBoekjaar);
    BronBox->Init(BronNr, 0, true, true, true, true);
    detail::ShowBoxBron(BronBox, BronNr);
    BronTree->DisplayYear = session_.CurBoekjaar;
    // The number is read back from the box, so the grid below is filled for the source the box
    // reports, not for the one asked for.
    BronNr = detail::BoxBron(BronBox);
  }
  // A window lower than 200 pixels gets a height of 500 and keeps its width: 620 by 180 becomes
  // 620 by 500.
  if (height() < 200) resize(width(), 500);
  FillImpGrid();
}

void TChangeImpLabelsForm::FillImpGrid() {
  if (BronNr <= 0) return;
  // The account number belongs to the chooser panel, which is hidden for a fixed source. Valid
  // comes before the indexing, so an unknown number leaves the field as it is.
  if (!VasteBron && book_.Bronnen.Valid(BronNr)) RekNrEd->setText(QStr(book_.Bronnen[BronNr].IBANRekeningnummer));
  ImpGrid->SetLabelRows(ImpLabelRows(book_, BronNr));
  ImpGrid->Model().SetCurrentCell(1, 1);
}

void TChangeImpLabelsForm::StoreImpLabels() {
  // An open cell editor is closed before the rows are read, otherwise text still being typed would
  // be missing from them.
  if (ImpGrid->EditorMode()) ImpGrid->HideEditor(true);
  // The kv:: prefix is needed: without it the name finds this method itself, which takes no
  // arguments.
  kv::StoreImpLabels(book_, BronNr, ImpGrid->LabelRows());
}

// The order matters, because StoreImpLabels writes under the current BronNr. Going from source 5
// to 8, the rows are first stored under 5, then BronNr becomes 8 and its labels are loaded.
// Choosing the same source again changes nothing, so typed rows stay in the grid.
void TChangeImpLabelsForm::BronChanged(int bron) {
  if (bron == BronNr) return;
  StoreImpLabels();
  BronNr = bron;
  FillImpGrid();
}

void TChangeImpLabelsForm::RekNrExit() {
  if (!book_.Bronnen.Valid(BronNr)) return;
  // A number that is not accepted puts the cursor back in the field.
  if (!StoreBronRekeningnummer(book_, BronNr, StdStr(RekNrEd->text()))) RekNrEd->setFocus();
}

}  // namespace kv
