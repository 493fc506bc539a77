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

  QTabWidget* PageControl1 = nullptr;
  QWidget* MinMaxSheet = nullptr;
  QWidget* SearchSheet = nullptr;
  QWidget* ValuesSheet = nullptr;
  QGroupBox* DTRadioGroup = nullptr;
  QRadioButton* DTNumbers = nullptr;
  QRadioButton* DTText = nullptr;
  QRadioButton* DTDate = nullptr;
  QLineEdit* MinEdit = nullptr;
  QRadioButton* MinRB = nullptr;
  QRadioButton* MinEqRB = nullptr;
  QLineEdit* MaxEdit = nullptr;
  QRadioButton* MaxRB = nullptr;
  QRadioButton* MaxEqRB = nullptr;
  QLineEdit* IsEdit = nullptr;
  QRadioButton* IsRB = nullptr;
  QRadioButton* IsNotRB = nullptr;
  QLabel* AlphabeticalLabel = nullptr;
  QLabel* DateLabel = nullptr;
  QLabel* DateFormatLabel = nullptr;
  QToolButton* CalImg = nullptr;
  QGroupBox* StatGroup = nullptr;
  QLabel* MinLab = nullptr;
  QLabel* MaxLab = nullptr;
  QLabel* AvgLab = nullptr;
  QLabel* StdDevLab = nullptr;
  QLabel* CntLab = nullptr;
  QLabel* TotLab = nullptr;
  QLineEdit* TSEdit1 = nullptr;
  QLineEdit* TSEdit2 = nullptr;
  QLineEdit* TSEdit3 = nullptr;
  QCheckBox* NotCB1 = nullptr;
  QCheckBox* notCB2 = nullptr;
  QCheckBox* NotCB3 = nullptr;
  QRadioButton* andRB1 = nullptr;
  QRadioButton* OrRB1 = nullptr;
  QRadioButton* AndRB2 = nullptr;
  QRadioButton* OrRB2 = nullptr;
  QListWidget* CLB = nullptr;
  QPushButton* SelectAllButton = nullptr;
  QPushButton* SelectNoneButton = nullptr;
  QPushButton* LoadAllButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* RemoveFilterButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* RemoveAllButton = nullptr;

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
  const TKalenderContext* calendar_ = nullptr;
  TFilterColumnStats stats_;
  QButtonGroup* dataTypes_ = nullptr;
  int dataType_ = fdtText;
};

}  // namespace kv
