// The window "Grafiek data": the values of a chart as a table, with the decimals to show, and
// the table copied to the clipboard, saved as a CSV file or printed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace kv {

class TGrafIt;
class TKVGrid;

class TGrafDataUnit : public QDialog {
  Q_OBJECT
public:
  TGrafDataUnit(const TGrafIt& chart, QWidget* parent = nullptr);

  QLabel* TitlePanel;
  TKVGrid* DataGrid;
  QSpinBox* DecimalenEdit;  // "Decimalen", 0..15
  QPushButton* SluitenBut;
  QPushButton* CSVBut;
  QPushButton* PrintBut;
  QPushButton* CopyBut;

  // "Opslaan als CSV bestand" with a chosen name (the button asks for it first).
  bool SaveCSV(const std::string& fileName);

private:
  void DecimalsChanged(int decimals);
  void AskAndSaveCSV();
};

// Shows the chart's values modally (the chart window's "Gegevens", the options dialog's
// "Bekijk en exporteer grafiek data").
void ShowData(const TGrafIt& chart, QWidget* parent);

}  // namespace kv
