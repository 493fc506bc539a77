// The import window's label tab. Reading and storing the labels is the engine's
// (KVImpFormCommands); the panel places the controls and passes on.
#include "ui/import/TImpLabelPanel.h"

#include "ui/components/controls/NamedWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/recognition/KVRaadBron.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/import/TGTImpFormParts.h"
#include "ui/import/TImpLabelGrid.h"
#include "ui/platform/KVQtText.h"

namespace kv {

// Builds the label tab and carries the labels between the book and the grid. Fill loads the rows
// of the source chosen in the box, and Store writes the grid's rows back for the source they were
// loaded from. Those two can differ, so LabelBron holds the choice and GridLabelBron the source of
// the rows; setting GridLabelBron to 0 makes the next Fill reload. Loading waits until the tab is
// the current one, and the source list is first built then too if it is still empty.
TImpLabelPanel::TImpLabelPanel(Book& book, Session& session, const TImportContext& ctx, QWidget* form,
                               QTabWidget* tabs, std::function<int()> year, std::function<void()> stored)
    : QObject(form), book_(book), session_(session), ctx_(ctx), tabs_(tabs), year_(std::move(year)),
      stored_(std::move(stored)) {
  auto* labels = new QWidget(tabs);
  tab_ = labels;
  labels->setObjectName("ImportLabelsTab");
  auto* ll = new QGridLayout(labels);
  LabelBronBox = new TBronBox(labels);
  LabelBronBox->setObjectName("LabelBronBox");
  ll->addWidget(LabelBronBox, 0, 0, 1, 2);
  ll->addWidget(new QLabel("Rekeningnummer:", labels), 1, 0);
  LabelRekNrEd = Named<QLineEdit>(labels, "LabelRekNrEd");
  ll->addWidget(LabelRekNrEd, 1, 1);
  ImpLabelGrid = new TImpLabelGrid(session_, labels);
  ImpLabelGrid->setObjectName("ImpLabelGrid");
  ll->addWidget(ImpLabelGrid, 2, 0, 1, 2);
  LabelTooLong = NewLabelTooLongPanel(ImpLabelGrid, labels, "LabelTooLong", kImpLabelTooLongWindow);
  ll->addWidget(LabelTooLong, 3, 0, 1, 2);
  SelToImportlabelBut = Named<QPushButton>(labels, "SelToImportlabelBut", "Selectie naar importeerlabel");
  CopyRekNrBut = Named<QPushButton>(labels, "CopyRekNrBut", "Tegenrekeningnummer");
  UndoLabelChanges = Named<QPushButton>(labels, "UndoLabelChanges", "Ongedaan maken");
  UndoLabelChanges->setToolTip("Importeerlabel wijzigingen ongedaan maken");
  StoreLabelsBut = Named<QPushButton>(labels, "StoreLabelsBut", "Wijzigingen opslaan en toepassen op huidige overschrijving");
  LabelTipsBut = Named<QPushButton>(labels, "LabelTipsBut", "Tips");
  LabelTipsPanel = Named<QLabel>(labels, "LabelTipsPanel");
  LabelTipsPanel->setWordWrap(true);
  LabelTipsPanel->setText(QString::fromUtf8(
      "Selecteer een stukje tekst in de omschrijving, de relatie of het tegenrekeningnummer en klik op \"Selectie naar "
      "importeerlabel\". \"+LABEL\": moet ook voorkomen, \"-LABEL\": mag niet voorkomen."));
  LabelTipsPanel->hide();
  for (QPushButton* b : {SelToImportlabelBut, CopyRekNrBut, UndoLabelChanges, StoreLabelsBut, LabelTipsBut}) {
    // In a QDialog an auto-default button can be pressed by Enter typed in a field, so this is
    // switched off.
    b->setAutoDefault(false);
    // The buttons leave the focus where it is: the selection of a field must survive the click.
    b->setFocusPolicy(Qt::NoFocus);
  }
  auto* buttons = new QHBoxLayout();
  for (QPushButton* b : {SelToImportlabelBut, CopyRekNrBut, UndoLabelChanges, LabelTipsBut}) buttons->addWidget(b);
  ll->addLayout(buttons, 4, 0, 1, 2);
  ll->addWidget(StoreLabelsBut, 5, 0, 1, 2);
  ll->addWidget(LabelTipsPanel, 6, 0, 1, 2);
  ll->setRowStretch(2, 1);
  tabs->addTab(labels, "Importeerlabels");
  // Leaving the grid stores the edits but does not call stored_; the store button does both.
  ImpLabelGrid->OnLeave = [this]() { Store(); };
  connect(SelToImportlabelBut, &QPushButton::clicked, this, [this]() { SelToImportlabelButClick(); });
  connect(CopyRekNrBut, &QPushButton::clicked, this, [this]() { CopyRekNrButClick(); });
  connect(UndoLabelChanges, &QPushButton::clicked, this, [this]() {
    // With 0 here, Fill no longer takes the rows for loaded and reads them from the book again,
    // dropping edits that were not stored.
    GridLabelBron = 0;
    Fill();
  });
  connect(StoreLabelsBut, &QPushButton::clicked, this, [this]() {
    Store();
    stored_();
  });
  connect(LabelTipsBut, &QPushButton::clicked, this, [this]() {
    LabelTipsPanel->setVisible(!LabelTipsPanel->isVisible());
    // isVisible already gives the new state here, so the caption names what the next click will
    // do.
    LabelTipsBut->setText(LabelTipsPanel->isVisible() ? "Tips verbergen" : "Tips");
  });
  connect(LabelBronBox, qOverload<int>(&QComboBox::activated), this, [this](int) {
    // QComboBox::activated comes only from a choice by the user, so the selection made in
    // ListBronnen does not come back through here.
    LabelBron = detail::BoxBron(LabelBronBox);
    Fill();
  });
  connect(LabelRekNrEd, &QLineEdit::editingFinished, this, [this]() {
    if (!StoreBronRekeningnummer(book_, GridLabelBron, StdStr(LabelRekNrEd->text()))) LabelRekNrEd->setFocus();
  });
  connect(tabs, &QTabWidget::currentChanged, this, [this](int) {
    // The signal comes for every tab change in the window; the other tabs are ignored.
    if (tabs_->currentWidget() != tab_) return;
    if (LabelBronBox->count() == 0) {
      const int year = year_();
      ListBronnen(year > 0 ? year : session_.CurBoekjaar);
    }
    GridLabelBron = 0;
    Fill();
  });
}

// Rebuilds the list and then selects LabelBron again, so a caller that wants another source must
// set LabelBron first, as Follow does.
void TImpLabelPanel::ListBronnen(int year) {
  LabelBronBox->List().clear();
  BuildBronList(book_, session_, LabelBronBox->List(), year);
  LabelBronBox->Init(LabelBron, 0, true, true, true, true);
  detail::ShowBoxBron(LabelBronBox, LabelBron);
}

void TImpLabelPanel::Follow(int bron) {
  if (bron <= 0 || bron == LabelBron) return;
  LabelBron = bron;
  ListBronnen(year_());
  Fill();
}

void TImpLabelPanel::Refill(int year) {
  ListBronnen(year);
  // The editor may have changed the labels of the source the grid holds.
  GridLabelBron = 0;
  Fill();
}

// A hidden tab returns before GridLabelBron changes, so the load is made up when the tab opens.
// With LabelBron 7 and GridLabelBron 7 nothing happens; after a reset to 0 the rows of 7 are read
// again.
void TImpLabelPanel::Fill() {
  try {
    if (tabs_->currentWidget() != tab_) return;
    const int bron = LabelBron;
    if (bron <= 0 || bron == GridLabelBron) return;
    if (book_.Bronnen.Valid(bron)) LabelRekNrEd->setText(QStr(book_.Bronnen[bron].IBANRekeningnummer));
    ImpLabelGrid->SetLabelRows(ImpLabelRows(book_, bron));
    ImpLabelGrid->Model().SetCurrentCell(1, 1);
    // Set last: if loading throws, the old value stays and a later Fill tries again.
    GridLabelBron = bron;
  } catch (const std::exception& e) {
    ReportError(ekFunction, kImportFormModule, "FillImportLabels", e.what(), "", "");
  }
}

void TImpLabelPanel::Store() {
  // The cell editor is closed before the rows are read, so that LabelRows is not taken while a
  // cell is still being edited.
  if (ImpLabelGrid->EditorMode()) ImpLabelGrid->HideEditor(true);
  // The rows go to GridLabelBron, not LabelBron: if Follow moved the box from 12 to 15 while the
  // tab was hidden, the grid still holds the labels of 12.
  kv::StoreImpLabels(book_, GridLabelBron, ImpLabelGrid->LabelRows());
}

// Works on a copy of the rows and puts it back only when the engine reports a change; the book is
// not touched until Store.
void TImpLabelPanel::SelToImportlabelButClick() {
  std::vector<std::string> rows = ImpLabelGrid->LabelRows();
  if (SelToImportLabel(rows, GeselecteerdeTekst) > 0) ImpLabelGrid->SetLabelRows(rows);
}

void TImpLabelPanel::CopyRekNrButClick() {
  const std::string tegen = Trim(ctx_.CurImportRec.TegenRekening);
  if (tegen.empty()) {
    ShowInformation("De overschrijving heeft geen tegenrekeningnummer!");
    return;
  }
  LabelRekNrEd->setText(QStr(tegen));
  if (!StoreBronRekeningnummer(book_, GridLabelBron, tegen)) LabelRekNrEd->setFocus();
}

}  // namespace kv
