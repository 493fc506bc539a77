/*
 * Asks for the name of a new book in a small modal dialog, which can be left with OK, Cancel or
 * the wizard button. The wizard closes the dialog as a rejection and sets a flag, so the dialog's
 * result alone does not tell it from a cancel. AskNewFileName reads the text and the flag, and
 * starts the wizard once the dialog is gone.
 */
#include "ui/mainwindow/TNewFileDlgForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/platform/KZFileUtils.h"
#include "engine/platform/KZUtilsText.h"
#include "ui/platform/CodePageNotice.h"
#include "ui/platform/KVQtText.h"

namespace kv {

namespace {

QPushButton* NewFileDlgFormNewButton(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // An auto-default button in a dialog can be pressed by Enter in the name field, which would
  // start the wizard unasked.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TNewFileDlgForm::TNewFileDlgForm(QWidget* owner) : TKZStandaardForm(owner, 0) {
  setObjectName("NewFileDlgForm");
  setWindowTitle("Nieuw Kasvolo Bestand");
  auto* grid = new QGridLayout;
  ClientLayout()->addLayout(grid);
  NameEd = Named<QLineEdit>(ClientArea(), "NameEd", "Boekhouding");
  // The name of the book's file on the disk, not a text the book keeps.
  ExemptFromCodePageNotice(NameEd);
  grid->addWidget(new QLabel("Naam van de nieuwe boekhouding"), 0, 0);
  grid->addWidget(NameEd, 1, 0);
  WizardBut = NewFileDlgFormNewButton("WizardBut", "&Wizard", ClientArea());
  grid->addWidget(WizardBut, 1, 1);
  ClientLayout()->addStretch(1);

  AddBottomOkCancel(*this, OKBut, CancelBut);
  for (QPushButton* b : {OKBut, CancelBut}) b->setAutoDefault(false);

  connect(OKBut, &QPushButton::clicked, this, [this]() { accept(); });
  connect(CancelBut, &QPushButton::clicked, this, [this]() { reject(); });
  connect(WizardBut, &QPushButton::clicked, this, [this]() {
    WizardChosen = true;
    reject();
  });
  resize(380, sizeHint().height());
}

bool TNewFileDlgForm::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the name with a character no file name may hold brings the focus back.
  if (watched == NameEd && event->type() == QEvent::FocusOut && isVisible() && !checking_) {
    checking_ = true;
    const bool valid = ValidFileNameChars(Trim(StdStr(NameEd->text())), false);
    checking_ = false;
    if (!valid) NameEd->setFocus();
  }
  return TKZStandaardForm::eventFilter(watched, event);
}

// `name` stays empty unless OK was chosen. With " Huis " typed, OK gives "Huis" in `name`; the
// wizard button leaves it empty and passes "Huis" to `runWizard`.
void AskNewFileName(std::string& name, const std::function<void(const std::string& name)>& runWizard,
                    QWidget* owner) {
  name.clear();
  std::string typed;
  bool wizard = false;
  {
    TNewFileDlgForm dlg(owner);
    const bool ok = dlg.exec() == QDialog::Accepted;
    typed = Trim(StdStr(dlg.NameEd->text()));
    wizard = dlg.WizardChosen;
    if (ok) name = typed;
  }
  // Runs outside the block above, so the dialog is already destroyed when the wizard opens.
  if (wizard && runWizard) runWizard(typed);
}

}  // namespace kv
