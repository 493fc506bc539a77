/*
 * Builds the options dialog of the calculator from a start record and leaves the choices in its
 * public widgets, where the opener can read them. The print and clipboard buttons run callbacks
 * from that record, so the calculation itself is not touched here. The conversions button prepares
 * a file, starts an editor on it and sets a flag that the opener can test.
 */
#include "ui/tools/calculator/TCalcOptiesForm.h"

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
#include "engine/tools/calculator/KVConversions.h"

namespace kv {

TCalcOptiesForm::TCalcOptiesForm(std::string dataFolder, std::string settingsDir, const TCalcOptiesStart& start,
                                 QWidget* owner)
    : QDialog(owner), dataFolder_(std::move(dataFolder)), settingsDir_(std::move(settingsDir)) {
  setProperty("HelpContext", 3300);
  setObjectName("TCalcOptiesForm");
  setWindowTitle("Calculator Opties");
  FixDecCB = Named<QCheckBox>(this, "FixDecCB", "Vast aantal decimalen");
  DecEd = NamedSpin(this, "DecEd", 0, 10);
  FlatButCB = Named<QCheckBox>(this, "FlatButCB", "Platte buttons");
  GrRowEd = NamedSpin(this, "GrRowEd", 5, 15);
  GrRowEd->setValue(5);
  PrintBut = Named<QPushButton>(this, "PrintBut", "Berekening printen");
  ClipBut = Named<QPushButton>(this, "ClipBut", "Berekening naar Clipboard");
  PrintBut->setEnabled(static_cast<bool>(start.Print));
  ClipBut->setEnabled(static_cast<bool>(start.CopyToClipboard));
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

  // Filled in before the signals are connected, so no handler runs here; the call of FixDecCBClick
  // at the end gives DecEd its first state. A spin box clamps what it gets: 20 history rows become
  // 15.
  FixDecCB->setChecked(start.FixedDecimals);
  DecEd->setValue(start.Decimals);
  FlatButCB->setChecked(start.FlatButtons);
  GrRowEd->setValue(start.HistoryRows);

  connect(FixDecCB, &QCheckBox::toggled, this, [this] { FixDecCBClick(); });
  connect(ConvEditBut, &QPushButton::clicked, this, [this] { ConvEditButClick(); });
  // An empty std::function must not be connected, as calling it would throw
  // std::bad_function_call.
  if (start.Print) connect(PrintBut, &QPushButton::clicked, this, start.Print);
  if (start.CopyToClipboard) connect(ClipBut, &QPushButton::clicked, this, start.CopyToClipboard);
  FixDecCBClick();
}

void TCalcOptiesForm::FixDecCBClick() { DecEd->setEnabled(FixDecCB->isChecked()); }

void TCalcOptiesForm::ConvEditButClick() {
  const std::string file = PrepareOwnConversionFile(dataFolder_, settingsDir_);
  if (file.empty()) return;
  // In the user's text editor; the parameters keep a folder with blanks in it together.
  StartExternalProgram("NOTEPAD.EXE", "\"" + file + "\"", "", 1);
  // Set once the editor has been started, not when the file is saved; an empty file name returns
  // earlier and leaves the flag as it was.
  ConversionsEdited = true;
}

}  // namespace kv
