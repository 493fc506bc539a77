// The options window's page "&Algemeen": saving and back-ups, placing buttons, the currency
// symbols and the largest amount, the standard source and group, and the start-up and window
// switches with their immediate commands (the version check, clearing the recent files, testing
// the internet connection).
#pragma once

#include <functional>

#include "ui/mainwindow/TOptiesFormParts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace kv {

class TBronBox;

class TOptiesAlgemeenPage : public TOptiesFormPage {
public:
  // `amountChanged`: the largest amount changed outside the window's filling (the year sample
  // shows amounts up to it).
  TOptiesAlgemeenPage(TOptiesContext& ctx, QDialog* form, bool& loading, TOptiesPicks picks, QWidget* page,
                      std::function<void()> amountChanged);

  void Load(const TOptiesFormValues& v);
  void Read(TOptiesFormValues& v) const;

  QCheckBox* AutoBackupCB = nullptr;
  QSpinBox* BUTUD = nullptr;
  QLabel* MinutenLabel = nullptr;
  QCheckBox* BackupConfirmCB = nullptr;
  QCheckBox* BackupCB = nullptr;
  QSpinBox* BUTHUD = nullptr;
  QCheckBox* SnapOnCB = nullptr;
  QSpinBox* XSnapUD = nullptr;
  QSpinBox* YSnapUD = nullptr;
  QCheckBox* AutoScrollCB = nullptr;
  QLineEdit* FlEd = nullptr;
  QLineEdit* EuroEd = nullptr;
  QPushButton* CharMapBut = nullptr;
  QLineEdit* EenEuroEd = nullptr;
  QLineEdit* AltCurEd = nullptr;
  QLabel* AltCurTekenLabel = nullptr;
  QSpinBox* MaxBedrUD = nullptr;
  QLineEdit* MaxBedrEd = nullptr;
  TBronBox* StdBronCB = nullptr;
  QComboBox* StdGroupCB = nullptr;
  QCheckBox* AutoCheckCB = nullptr;
  QPushButton* Button6 = nullptr;
  QCheckBox* ToekOSCB = nullptr;
  QCheckBox* SUSCB = nullptr;
  QCheckBox* LACB = nullptr;
  QPushButton* Button11 = nullptr;
  QCheckBox* FPNCB = nullptr;
  QPushButton* Button19 = nullptr;
  QLabel* InternetLabel = nullptr;
  QCheckBox* IISCB = nullptr;
  QCheckBox* CHMCB = nullptr;
  QCheckBox* ESCCB = nullptr;
  QCheckBox* ForceSameMonitorCB = nullptr;

private:
  void FillStdBronCB();
  void AutoBackupCBClick();
  void Button6Click();
  void Button11Click();
  void Button19Click();

  std::function<void()> amountChanged_;
  bool stdBronChosen_ = false;  // the standard source is stored only once the user chose one
};

}  // namespace kv
