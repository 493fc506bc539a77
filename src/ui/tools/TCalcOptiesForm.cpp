#include "ui/tools/TCalcOptiesForm.h"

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
  FixDecCB = new QCheckBox("Vast aantal decimalen", this);
  FixDecCB->setObjectName("FixDecCB");
  DecEd = new QSpinBox(this);
  DecEd->setObjectName("DecEd");
  DecEd->setRange(0, 10);
  FlatButCB = new QCheckBox("Platte buttons", this);
  FlatButCB->setObjectName("FlatButCB");
  GrRowEd = new QSpinBox(this);
  GrRowEd->setObjectName("GrRowEd");
  GrRowEd->setRange(5, 15);
  GrRowEd->setValue(5);
  PrintBut = new QPushButton("Berekening printen", this);
  PrintBut->setObjectName("PrintBut");
  ClipBut = new QPushButton("Berekening naar Clipboard", this);
  ClipBut->setObjectName("ClipBut");
  // Printing and copying the history go through the program's data grid, which the
  // calculator does not use yet.
  PrintBut->setEnabled(false);
  ClipBut->setEnabled(false);
  ConvEditBut = new QPushButton("Conversies bestand  bewerken", this);
  ConvEditBut->setObjectName("ConvEditBut");
  OKBut = new QPushButton("&OK", this);
  OKBut->setObjectName("OKBut");
  OKBut->setDefault(true);
  CancelBut = new QPushButton("&Annuleren", this);
  CancelBut->setObjectName("CancelBut");

  auto* grid = new QGridLayout;
  grid->addWidget(FixDecCB, 0, 0);
  grid->addWidget(DecEd, 0, 1);
  grid->addWidget(FlatButCB, 1, 0, 1, 2);
  grid->addWidget(new QLabel("Aantal rijen", this), 2, 0);
  grid->addWidget(GrRowEd, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(PrintBut);
  layout->addWidget(ClipBut);
  layout->addWidget(ConvEditBut);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(FixDecCB, &QCheckBox::toggled, this, [this] { FixDecCBClick(); });
  connect(ConvEditBut, &QPushButton::clicked, this, [this] { ConvEditButClick(); });
  connect(OKBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  FixDecCBClick();
}

void TCalcOptiesForm::FixDecCBClick() { DecEd->setEnabled(FixDecCB->isChecked()); }

void TCalcOptiesForm::ConvEditButClick() {
  const std::string file = PrepareOwnConversionFile(dataFolder_, settingsDir_);
  if (file.empty()) return;
  // In the user's text editor; the parameters keep a folder with blanks in it together.
  StartExternalProgram("NOTEPAD.EXE", "\"" + file + "\"", "", 1);
  ConversionsEdited = true;
}

}  // namespace kv
