/*
 * Builds the calculator's options dialog and handles the two controls that act at once.
 * FixDecCBClick ties the decimals field to its checkbox, and ConvEditButClick opens the user's
 * conversions file in an editor. The other choices stay in the public widgets.
 */
#include "ui/tools/TCalcOptiesForm.h"

#include "ui/components/controls/DialogButtonRow.h"
#include "ui/components/controls/NamedWidgets.h"

#include "engine/platform/KVShell.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <utility>

#include "ui/platform/KVQtText.h"
#include "engine/tools/KVConversions.h"

namespace kv {

TCalcOptiesForm::TCalcOptiesForm(std::string dataFolder, std::string settingsDir, QWidget* owner)
    : QDialog(owner), dataFolder_(std::move(dataFolder)), settingsDir_(std::move(settingsDir)) {
  setProperty("HelpContext", 3300);
  setObjectName("TCalcOptiesForm");
  setWindowTitle("Calculator Opties");
  FixDecCB = Named<QCheckBox>(this, "FixDecCB", "Vast aantal decimalen");
  DecEd = Named<QSpinBox>(this, "DecEd");
  // The spin box holds every value to this range: setting 12 gives 10.
  DecEd->setRange(0, 10);
  FlatButCB = Named<QCheckBox>(this, "FlatButCB", "Platte buttons");
  GrRowEd = Named<QSpinBox>(this, "GrRowEd");
  GrRowEd->setRange(5, 15);
  GrRowEd->setValue(5);
  PrintBut = Named<QPushButton>(this, "PrintBut", "Berekening printen");
  ClipBut = Named<QPushButton>(this, "ClipBut", "Berekening naar Clipboard");
  // Printing and copying the history go through the program's data grid, which the
  // calculator does not use yet.
  PrintBut->setEnabled(false);
  ClipBut->setEnabled(false);
  ConvEditBut = Named<QPushButton>(this, "ConvEditBut", "Conversies bestand  bewerken");

  auto* grid = new QGridLayout;
  AddGridRows(grid, this, {{FixDecCB, DecEd}});
  grid->addWidget(FlatButCB, 1, 0, 1, 2);
  AddGridRows(grid, this, {{"Aantal rijen", GrRowEd}}, 2);
  auto* buttons = new QHBoxLayout;
  AddAcceptRejectButtons(this, buttons, OKBut, CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(PrintBut);
  layout->addWidget(ClipBut);
  layout->addWidget(ConvEditBut);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(FixDecCB, &QCheckBox::toggled, this, [this] { FixDecCBClick(); });
  connect(ConvEditBut, &QPushButton::clicked, this, [this] { ConvEditButClick(); });
  // toggled fires only on a change, so the first state is set by hand: with the box unticked,
  // DecEd starts disabled.
  FixDecCBClick();
}

void TCalcOptiesForm::FixDecCBClick() { DecEd->setEnabled(FixDecCB->isChecked()); }

void TCalcOptiesForm::ConvEditButClick() {
  const std::string file = PrepareOwnConversionFile(dataFolder_, settingsDir_);
  // An empty name means there is no file to open; ConversionsEdited then keeps its value.
  if (file.empty()) return;
  // In the user's text editor; the parameters keep a folder with blanks in it together.
  StartExternalProgram("NOTEPAD.EXE", "\"" + file + "\"", "", 1);
  // Set once the editor has been asked for, not when a changed file is saved, so it tells that the
  // conversions may have changed. Nothing here sets it back.
  ConversionsEdited = true;
}

}  // namespace kv
