// "Bestand met koersgegevens openen": the text file of the price import and how to read it
// (the first line, the date, name and price columns, the separator, a fixed date instead of a
// date column, the order of day, month and year in the dates).
#pragma once

#include "engine/investments/KVEditKoers.h"
#include "ui/components/controls/TKZStandaardForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

struct TKalenderContext;
class TEnterdate;

class TOpenKoersFileForm : public TKZStandaardForm {
  Q_OBJECT
public:
  // `fixedDate`: the fixed date shown (today when none was set).
  TOpenKoersFileForm(const TKalenderContext& kalender, const TKoersImportSettings& settings, TDateTime fixedDate,
                     int calendarYear, QWidget* owner = nullptr);

  // After "Open bestand": the settings taken over and the fixed date.
  const TKoersImportSettings& Settings() const { return settings_; }
  TDateTime FixedDate() const { return fixedDate_; }

  QLineEdit* Edit5 = nullptr;  // the file
  QPushButton* Button3 = nullptr;
  QSpinBox* UpDown1 = nullptr;  // start line
  QSpinBox* UpDown2 = nullptr;  // date column
  QSpinBox* UpDown3 = nullptr;  // name column
  QSpinBox* UpDown4 = nullptr;  // price column
  QRadioButton* RadioButton1 = nullptr;  // ","
  QRadioButton* RadioButton2 = nullptr;  // ";"
  QRadioButton* RadioButton3 = nullptr;  // TAB
  QCheckBox* CheckBox1 = nullptr;        // "Vaste datum"
  TEnterdate* Enterdate1 = nullptr;
  QLineEdit* Edit6 = nullptr;  // the date order
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

protected:
  void FormShow() override;

private:
  void Button3Click();
  void Button1Click();

  TKoersImportSettings settings_;
  TDateTime fixedDate_ = 0;
};

}  // namespace kv
