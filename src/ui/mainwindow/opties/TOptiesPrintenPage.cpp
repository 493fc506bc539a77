// The options window's page "&Printen" (TOptiesPrintenPage.h).
#include "ui/mainwindow/opties/TOptiesPrintenPage.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/components/controls/NamedWidgets.h"
#include "ui/components/print/QtPrintDevice.h"

namespace kv {

// Edits the print margins, the four print fonts and two colour switches, and opens the printer's
// set-up. Margins and switches travel through the form values: Load shows them and Read collects
// them. The fonts skip that path, since ChangePrintFont writes an accepted font straight into the
// book's options. The button for all margins and the printer button also act at once, through
// handlers connected in the constructor.
TOptiesPrintenPage::TOptiesPrintenPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks,
                                       QWidget* page)
    : TOptiesFormPage(ctx, form, loading, std::move(picks)) {
  auto* grid = new QGridLayout(page);
  auto* margins = new QGroupBox("Print Marges in mm", page);
  auto* mg = new QGridLayout(margins);
  LMarginUD = NamedSpin(margins, "LMarginUD", 5, 100, 5);
  RMarginUD = NamedSpin(margins, "RMarginUD", 5, 100, 5);
  TMarginUD = NamedSpin(margins, "TMarginUD", 5, 100, 5);
  BMarginUD = NamedSpin(margins, "BMarginUD", 5, 100, 5);
  AddGridRows(mg, margins, {{"Links", LMarginUD}, {"Rechts", RMarginUD}, {"Boven", TMarginUD}, {"Onder", BMarginUD}});
  AllMarginsBut = NoDefaultButton(margins, "AllMarginsBut", "Marges voor alle overzichten toepassen");
  // Row 4 follows the four margin rows, 0 to 3, added just above.
  mg->addWidget(AllMarginsBut, 4, 0, 1, 2);
  grid->addWidget(margins, 0, 0);

  auto* fonts = new QGroupBox("Fonts", page);
  auto* fg = new QVBoxLayout(fonts);
  HeaderFontBut = NoDefaultButton(fonts, "HeaderFontBut", "&Rapport titel");
  SubHeaderFontBut = NoDefaultButton(fonts, "SubHeaderFontBut", "Rapport subtitel");
  FixedFontBut = NoDefaultButton(fonts, "FixedFontBut", "Tabel vaste rijen en kolommen");
  CellFontBut = NoDefaultButton(fonts, "CellFontBut", "Tabel ");
  for (QPushButton* b : {HeaderFontBut, SubHeaderFontBut, FixedFontBut, CellFontBut}) fg->addWidget(b);
  grid->addWidget(fonts, 0, 1);

  PrintBGCB = Named<QCheckBox>(page, "PrintBGCB", "Print Achtergrondkleuren in tabellen");
  PrintColorCB = Named<QCheckBox>(page, "PrintColorCB", "Print bedragen in kleur");
  PrinterBut = NoDefaultButton(page, "PrinterBut", "Printer Instellingen");
  grid->addWidget(PrintBGCB, 1, 0, 1, 2);
  grid->addWidget(PrintColorCB, 2, 0, 1, 2);
  grid->addWidget(PrinterBut, 3, 0);
  grid->setRowStretch(4, 1);

  // Uses the numbers now in the spin boxes, whether or not Read has collected them yet, and hands
  // them on in the order left, right, top, bottom.
  connect(AllMarginsBut, &QPushButton::clicked, this, [this]() {
    ApplyMarginsToAllWindows(ctx_.tables, LMarginUD->value(), RMarginUD->value(), TMarginUD->value(),
                             BMarginUD->value());
  });
  // Each font button names its field by a pointer to member, so one method serves all four.
  connect(HeaderFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintHeaderFont); });
  connect(SubHeaderFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintSubHeaderFont); });
  connect(FixedFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintGridFixedFont); });
  connect(CellFontBut, &QPushButton::clicked, this, [this]() { ChangePrintFont(&TOpties::PrintGridCellFont); });
  // The set-up of the printer every printout of the program goes to, as "Printer instellingen".
  connect(PrinterBut, &QPushButton::clicked, this, [this]() {
    // The device object lives for this one click; the set-up works on the shared ProgramPrinter().
    TQtPrintDevice device(ProgramPrinter(), form_);
    device.Setup();
  });
}

// A spin box pulls a value outside its range to the nearest limit, so Read can return another
// margin than the one loaded here.
void TOptiesPrintenPage::Load(const TOptiesFormValues& v) {
  LMarginUD->setValue(v.PrintLMargin);
  RMarginUD->setValue(v.PrintRMargin);
  TMarginUD->setValue(v.PrintTopMargin);
  BMarginUD->setValue(v.PrintBottomMargin);
  PrintBGCB->setChecked(v.PrintTabelBGColor);
  PrintColorCB->setChecked(v.PrintInColor);
}

void TOptiesPrintenPage::Read(TOptiesFormValues& v) const {
  v.PrintLMargin = LMarginUD->value();
  v.PrintRMargin = RMarginUD->value();
  v.PrintTopMargin = TMarginUD->value();
  v.PrintBottomMargin = BMarginUD->value();
  v.PrintTabelBGColor = PrintBGCB->isChecked();
  v.PrintInColor = PrintColorCB->isChecked();
}

// The dialog works on a copy, so a cancel leaves the stored font untouched. An accepted font is in
// the book's options at once, which is why Load and Read do not mention the fonts.
void TOptiesPrintenPage::ChangePrintFont(FontRecord TOpties::*field) {
  FontRecord font = ctx_.book.Opties.*field;
  if (pick_.Font(font)) ctx_.book.Opties.*field = font;
}

}  // namespace kv
