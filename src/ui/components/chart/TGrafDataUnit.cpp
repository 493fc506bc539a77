// The window "Grafiek data" (see TGrafDataUnit.h).
#include "ui/components/chart/TGrafDataUnit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/components/chart/GrafDataTable.h"
#include "engine/components/chart/GrafItComp.h"
#include "engine/platform/KVWinUtil.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVWidgetUtil.h"

namespace kv {

// Builds a dialog around one grid that is filled from the chart once, in the constructor; the
// chart itself is not kept. Everything after that works on the grid: the spin box changes how many
// decimals its model shows, and the buttons copy, save or print what it holds, with the title
// label's text going along to the clipboard and the CSV file. ShowData runs the whole as a modal
// dialog.
TGrafDataUnit::TGrafDataUnit(const TGrafIt& chart, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Grafiek data"));
  setObjectName(QStringLiteral("GrafDataUnit"));
  resize(640, 480);
  auto* layout = new QVBoxLayout(this);
  TitlePanel = new QLabel(QString::fromStdString(ChartDataTitle(chart)), this);
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  QFont bold = TitlePanel->font();
  bold.setBold(true);
  TitlePanel->setFont(bold);
  layout->addWidget(TitlePanel);
  DataGrid = new TKVGrid(chart.FormatSettings, {}, this);
  DataGrid->setObjectName(QStringLiteral("DataGrid"));
  DataGrid->Options |= goColSizing;
  TKVGridModel& m = DataGrid->Model();
  m.PrintLeftMargin = m.PrintRightMargin = m.PrintTopMargin = m.PrintBottomMargin = 20;
  FillChartDataGrid(chart, m);
  // The spin box below starts at this same constant, and its signal is connected only after that,
  // so setting its first value does not call DecimalsChanged.
  m.SetRealFixX(kDataDecimalsDefault);
  layout->addWidget(DataGrid, 1);

  auto* bottom = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Decimalen"), this);
  DecimalenEdit = new QSpinBox(this);
  DecimalenEdit->setObjectName(QStringLiteral("DecimalenEdit"));
  // This range is also what keeps the cast to uint8_t in DecimalsChanged from losing anything.
  DecimalenEdit->setRange(0, kDataDecimalsMax);
  DecimalenEdit->setValue(kDataDecimalsDefault);
  label->setBuddy(DecimalenEdit);
  SluitenBut = new QPushButton(QStringLiteral("Sluiten"), this);
  SluitenBut->setObjectName(QStringLiteral("SluitenBut"));
  CSVBut = new QPushButton(QStringLiteral("Opslaan als CSV bestand"), this);
  CSVBut->setObjectName(QStringLiteral("CSVBut"));
  PrintBut = new QPushButton(QStringLiteral("Printen"), this);
  PrintBut->setObjectName(QStringLiteral("PrintBut"));
  CopyBut = new QPushButton(QStringLiteral("Kopieer naar Klembord"), this);
  CopyBut->setObjectName(QStringLiteral("CopyBut"));
  bottom->addWidget(label);
  bottom->addWidget(DecimalenEdit);
  bottom->addStretch(1);
  // Inside a QDialog push buttons are auto-default, so Enter in the spin box would press one of
  // them; this turns that off.
  for (QPushButton* b : {CSVBut, PrintBut, CopyBut, SluitenBut}) {
    b->setAutoDefault(false);
    bottom->addWidget(b);
  }
  layout->addLayout(bottom);

  connect(DecimalenEdit, &QSpinBox::valueChanged, this, &TGrafDataUnit::DecimalsChanged);
  connect(SluitenBut, &QPushButton::clicked, this, &QDialog::accept);
  connect(CopyBut, &QPushButton::clicked, this,
          [this]() { DataGrid->CopyToClipboard(false, true, TitlePanel->text().toStdString()); });
  connect(CSVBut, &QPushButton::clicked, this, &TGrafDataUnit::AskAndSaveCSV);
  connect(PrintBut, &QPushButton::clicked, this, [this]() { DataGrid->PrintTable(); });
  // Sized last, when the values and their decimals are in place.
  DataGrid->AutoSizeGrid(true);
}

// Other decimals make the texts longer or shorter, so the columns are measured again after the
// model has changed.
void TGrafDataUnit::DecimalsChanged(int decimals) {
  DataGrid->Model().SetRealFixX(static_cast<uint8_t>(decimals));
  DataGrid->AutoSizeGrid(true);
}

bool TGrafDataUnit::SaveCSV(const std::string& fileName) {
  return DataGrid->SaveAsText(fileName, false, true, TitlePanel->text().toStdString(), ',');
}

// The proposed name is the title with its extension, so a title "Saldo" gives "Saldo.CSV" in the
// start folder. Cancelling writes nothing.
void TGrafDataUnit::AskAndSaveCSV() {
  const QString start =
      SaveDialogFolder(GetSpecialFolder(TSpecialFolder::Personal)) + "/" + TitlePanel->text() + QStringLiteral(".CSV");
  QFileDialog dialog(this, QStringLiteral("Bewaar tabel als CSV bestand"), start,
                     QStringLiteral("Komma gescheiden (*.CSV) (*.CSV *.csv);;Alle Bestanden (*.*) (*)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one: "tabel" becomes "tabel.CSV".
  dialog.setDefaultSuffix(QStringLiteral("CSV"));
  // SaveAsText asks before it overwrites.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveCSV(dialog.selectedFiles().first().toStdString());
}

// exec() returns only when the dialog is closed, so the form can live on the stack.
void ShowData(const TGrafIt& chart, QWidget* parent) {
  TGrafDataUnit form(chart, parent);
  form.exec();
}

}  // namespace kv
