/*
 * Lets the user pick a CSV file, say which column holds which field, and import it into the book.
 * The column choice lives twice: as numbers in ColumnMap and as text in the second column of VLE.
 * FormShow loads it from FormDataBuf and shows it, and LoadPreset replaces it and shows it.
 * ImpRelButClick and done read the table back first, because typing in a cell does not touch
 * ColumnMap by itself; done then stores the choice and the start line in FormDataBuf.
 */
#include "ui/components/controls/DialogButtonRow.h"

#include "ui/components/controls/NamedWidgets.h"
#include "ui/overviews/TImportRelatiesForm.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/platform/ODialog.h"
#include "ui/overviews/TRelForm.h"
#include "ui/platform/KVQtText.h"

namespace kv {

TImportRelatiesForm::TImportRelatiesForm(QWidget* owner, Book& book, Session& session, const TKalenderContext& kalender)
    : TKZStandaardForm(owner, kImportRelatiesTag), book_(book), session_(session), kalender_(kalender) {
  setObjectName("ImportRelatiesForm");
  setWindowTitle("Importeer relaties");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setProperty("HelpContext", kImportRelatiesHelpContext);
  QWidget* client = ClientArea();
  auto* grid = new QGridLayout();
  grid->setContentsMargins(10, 10, 10, 4);
  ClientLayout()->addLayout(grid, 1);

  Label1 = new QLabel(
      "Om relaties te importeren uit een CSV (comma separated values) bestand moet u eerst het bestand selecteren. "
      "Daarna moet u de juiste kolommen opgevenvoor de verschillende velden. Importeert u de relaties voor de eerste "
      "keer, probeer het dan eerst uit in een lege boekhouding. Zie de hulpfile voor meer informatie",
      client);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  grid->addWidget(Label1, 0, 0, 1, 3);

  grid->addWidget(new QLabel("Bestand", client), 1, 0);
  Edit1 = Named<QLineEdit>(client, "Edit1");
  grid->addWidget(Edit1, 1, 1);
  BitBtn1 = Named<QPushButton>(client, "BitBtn1", "Zoek bestand");
  grid->addWidget(BitBtn1, 1, 2);

  VLE = WithName(new QTableWidget(kImportRelFieldCount, 2, client), "VLE");
  VLE->setHorizontalHeaderLabels({"Veld", "Kolom"});
  VLE->verticalHeader()->hide();
  VLE->verticalHeader()->setDefaultSectionSize(VLE->fontMetrics().height() + 6);
  VLE->horizontalHeader()->setStretchLastSection(true);
  for (int f = 0; f < kImportRelFieldCount; ++f) {
    auto* key = new QTableWidgetItem(QString::fromUtf8(ImportRelFieldKeys[static_cast<std::size_t>(f)]));
    key->setFlags(Qt::ItemIsEnabled);
    VLE->setItem(f, 0, key);
    // Each row needs an item here, even an empty one: ShowColumnMap writes through VLE->item(f, 1)
    // without a null test.
    VLE->setItem(f, 1, new QTableWidgetItem());
  }
  VLE->setColumnWidth(0, 150);
  grid->addWidget(VLE, 2, 0, 1, 2);

  auto* side = new QVBoxLayout();
  // Button and preset share one index, so kRelColumnPresets needs at least as many entries as
  // SpeedButtons. The object names count from 1: k = 0 becomes SpeedButton1 and loads preset 0.
  for (std::size_t k = 0; k < SpeedButtons.size(); ++k) {
    auto* b = new QToolButton(client);
    b->setObjectName("SpeedButton" + QString::number(static_cast<int>(k) + 1));
    b->setText(QString::fromUtf8(kRelColumnPresets[k].Caption));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QToolButton::clicked, this, [this, k]() { LoadPreset(static_cast<int>(k)); });
    SpeedButtons[k] = b;
    side->addWidget(b);
  }
  side->addSpacing(12);
  auto* startRow = new QHBoxLayout();
  startRow->addWidget(new QLabel("Startregel", client));
  Edit2 = NamedSpin(client, "Edit2", 0, kImportRelMaxStartLine);
  startRow->addWidget(Edit2);
  startRow->addStretch();
  side->addLayout(startRow);
  OverwriteCB = Named<QCheckBox>(client, "OverwriteCB", "Bestaande gegevens overschrijven");
  OverwriteCB->setToolTip("De gegevens van een bestaande relatie met dezelfde naam worden overschreven");
  side->addWidget(OverwriteCB);
  side->addStretch();
  grid->addLayout(side, 2, 2);

  // This call fills in ImpRelBut and CancelBut, so the connections to them have to come after it.
  AddOkCancelButtons(StdFormBottomPanel, BottomLayout(), ImpRelBut, CancelBut,
                     {.ok = "ImpRelBut", .okCaption = "&Importeer relaties"});
  connect(ImpRelBut, &QPushButton::clicked, this, [this]() { ImpRelButClick(); });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn1, &QPushButton::clicked, this, [this]() {
    const QString file = QFileDialog::getOpenFileName(this, "Open", Edit1->text(), "CSV bestanden (*.csv);;Alle bestanden (*)");
    // A cancelled file dialog returns an empty string; the file name entered earlier then stays.
    if (!file.isEmpty()) Edit1->setText(file);
  });
  setFixedSize(640, 520);
}

void TImportRelatiesForm::FormShow() {
  TKZStandaardForm::FormShow();
  CloseOnEscape = true;
  int start = 0;
  ReadImportRelFormData(FormDataBuf, ColumnMap, start);
  // The spin box clamps to its own range: a stored start line above kImportRelMaxStartLine shows
  // as that maximum.
  Edit2->setValue(start);
  ShowColumnMap();
}

void TImportRelatiesForm::done(int result) {
  // Cancelling the dialog also ends here, so the columns are kept even when nothing was imported.
  // closed_ keeps a second call from storing them again.
  if (!closed_) {
    closed_ = true;
    ReadColumnMap();
    WriteImportRelFormData(FormDataBuf, ColumnMap, Edit2->value());
  }
  TKZStandaardForm::done(result);
}

// A cell without an item is read as empty text, and ReadRelColumnEntry decides which column number
// that gives.
void TImportRelatiesForm::ReadColumnMap() {
  for (int f = 0; f < kImportRelFieldCount; ++f) {
    const QTableWidgetItem* item = VLE->item(f, 1);
    ColumnMap[static_cast<std::size_t>(f)] = ReadRelColumnEntry(item ? StdStr(item->text()) : std::string());
  }
}

void TImportRelatiesForm::ShowColumnMap() {
  for (int f = 0; f < kImportRelFieldCount; ++f)
    VLE->item(f, 1)->setText(QString::number(ColumnMap[static_cast<std::size_t>(f)]));
}

// Replaces whatever was typed in the table; an index outside the presets changes nothing.
void TImportRelatiesForm::LoadPreset(int preset) {
  if (preset < 0 || preset >= static_cast<int>(kRelColumnPresets.size())) return;
  const TRelColumnPreset& p = kRelColumnPresets[static_cast<std::size_t>(preset)];
  ColumnMap = p.Columns;
  Edit2->setValue(p.StartLine);
  // Without this the table would keep its old numbers, and the next ReadColumnMap would put them
  // back over the preset.
  ShowColumnMap();
}

// Without a file name nothing is read and LastResult keeps the outcome of the previous import.
void TImportRelatiesForm::ImpRelButClick() {
  const std::string file = StdStr(Edit1->text());
  if (file.empty()) {
    ShowInformation("Geen import bestand opgegeven!");
    return;
  }
  ReadColumnMap();
  LastResult = ImportRelaties(book_, file, ColumnMap, Edit2->value(), OverwriteCB->isChecked());
  // After a failed import the list of counterparties stays closed, while LastResult already holds
  // the failed result.
  if (LastResult.Failed) return;
  ShowRelForm(this, book_, session_, kalender_);
}

}  // namespace kv
