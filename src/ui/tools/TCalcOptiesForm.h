// The calculator's options: fixed decimals, flat buttons, rows of the history and the
// command that opens the user's own conversions file for editing.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace kv {

class TCalcOptiesForm : public QDialog {
  Q_OBJECT
public:
  explicit TCalcOptiesForm(QWidget* owner = nullptr);

  // Where "Conversies bestand  bewerken" finds the shipped file and puts the user's own.
  std::string DataFolder;
  std::string SettingsDir;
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
};

}  // namespace kv
