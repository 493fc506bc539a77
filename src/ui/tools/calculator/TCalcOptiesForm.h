// The calculator's options: fixed decimals, flat buttons, rows of the history and the
// command that opens the user's own conversions file for editing.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace kv {

// The calculator's options the window starts from, and what its two calculation commands do
// (a command that is not given is shown disabled).
struct TCalcOptiesStart {
  bool FixedDecimals = false;
  int Decimals = 0;
  bool FlatButtons = false;
  int HistoryRows = 5;
  std::function<void()> Print;
  std::function<void()> CopyToClipboard;
};

class TCalcOptiesForm : public QDialog {
  Q_OBJECT
public:
  // "Conversies bestand  bewerken" finds the shipped file and puts the user's own in
  // `dataFolder` (the open book's folder) or `settingsDir` (the program's settings folder).
  TCalcOptiesForm(std::string dataFolder, std::string settingsDir, const TCalcOptiesStart& start,
                  QWidget* owner = nullptr);

  bool ConversionsEdited = false;

  QCheckBox* FixDecCB;
  QSpinBox* DecEd;  // 0..10, with its up-down
  QCheckBox* FlatButCB;
  QSpinBox* GrRowEd;  // 5..15, with its up-down
  QPushButton* PrintBut;
  QPushButton* ClipBut;
  QPushButton* ConvEditBut;
  QPushButton* OKBut;
  QPushButton* CancelBut;

private:
  void FixDecCBClick();
  void ConvEditButClick();

  const std::string dataFolder_;
  const std::string settingsDir_;
};

}  // namespace kv
