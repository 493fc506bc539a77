// The filter dialog of a grid column: a minimum/maximum/equal test, a search of up to three
// terms, or a choice of the column's distinct values, with statistics of the visible values.
// The grid fills it, shows it and reads the filter back; the dialog checks what is typed.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "engine/components/grid/KVDGFilterRec.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace kv {

struct TKalenderContext;

// Modal results of the dialog besides OK (1, "Toepassen") and cancel (2, "Annuleren").
inline constexpr int mrRemoveFilter = 3;
inline constexpr int mrDataTypeChanged = 4;
inline constexpr int mrLoadAll = 10;
inline constexpr int mrRemoveAllFilters = 12;

class TKVDGForm : public QDialog {
  Q_OBJECT
public:
  // With a calendar, a date column's value edits offer the calendar to pick a date in.
  TKVDGForm(const TFormatSettings& fs, TDateTime today, const TKalenderContext* calendar = nullptr,
            QWidget* parent = nullptr);

  // The data type choice: fdtNumbers, fdtText, fdtDates.
  int DataTypeIndex() const;
  void SetDataTypeIndex(int index);
  int PageIndex() const;
  void SetPageIndex(int page);

  void ShowStatistics(const TFilterColumnStats& stats);
  void SetValueList(const std::vector<TFilterListItem>& items);
  // Selects the entries with these texts, as far as the list holds them.
  void SelectValues(const std::vector<std::string>& texts);
  // Everything the dialog holds, as a filter record for the grid to take over.
  TKVDGFilterRec DialogRecord() const;

  QTabWidget* PageControl1;
  QWidget* MinMaxSheet;
  QWidget* SearchSheet;
  QWidget* ValuesSheet;
  QGroupBox* DTRadioGroup;
  QRadioButton* DTNumbers;
  QRadioButton* DTText;
  QRadioButton* DTDate;
  QLineEdit* MinEdit;
  QRadioButton* MinRB;
  QRadioButton* MinEqRB;
  QLineEdit* MaxEdit;
  QRadioButton* MaxRB;
  QRadioButton* MaxEqRB;
  QLineEdit* IsEdit;
  QRadioButton* IsRB;
  QRadioButton* IsNotRB;
  QLabel* AlphabeticalLabel;
  QLabel* DateLabel;
  QLabel* DateFormatLabel;
  QToolButton* CalImg;
  QGroupBox* StatGroup;
  QLabel* MinLab;
  QLabel* MaxLab;
  QLabel* AvgLab;
  QLabel* StdDevLab;
  QLabel* CntLab;
  QLabel* TotLab;
  QLineEdit* TSEdit1;
  QLineEdit* TSEdit2;
  QLineEdit* TSEdit3;
  QCheckBox* NotCB1;
  QCheckBox* notCB2;
  QCheckBox* NotCB3;
  QRadioButton* andRB1;
  QRadioButton* OrRB1;
  QRadioButton* AndRB2;
  QRadioButton* OrRB2;
  QListWidget* CLB;
  QPushButton* SelectAllButton;
  QPushButton* SelectNoneButton;
  QPushButton* LoadAllButton;
  QPushButton* ApplyButton;
  QPushButton* RemoveFilterButton;
  QPushButton* CancelButton;
  QPushButton* RemoveAllButton;

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FormShow();
  void ApplyTagCaptions();
  void ShowTypeLabels();
  void MinMaxEditExit(QLineEdit* edit);
  void IsEditExit();
  bool CheckDate(QLineEdit* edit);
  std::string Text(const QLineEdit* edit) const;
  void CalImgClick();

  TFormatSettings fs_;
  TDateTime today_;
  const TKalenderContext* calendar_;
  TFilterColumnStats stats_;
  QButtonGroup* dataTypes_;
  int dataType_ = fdtText;
};

}  // namespace kv
