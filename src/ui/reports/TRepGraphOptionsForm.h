// The series editor "Grafiek gegevens" of a report chart: a small tool window that stays on top
// of the report window and edits a copy of one chart's record, series by series: the chart
// type, where each series' X and Y values lie, and its name. "&OK" hands the copy back.
#pragma once

#include <QDialog>
#include <functional>

#include "engine/components/grid/KVGridModel.h"
#include "engine/reports/KVReportFile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class TRepGraphOptionsForm : public QDialog {
  Q_OBJECT
public:
  // What the editor asks of the report window.
  struct TLinks {
    // The grid's selection, for the "Selecteer" buttons.
    std::function<TGridRect()> Selection;
    // "&OK": the record edited.
    std::function<void(int chartIndex, bool newChart, const TReportChart& chart)> OnDone;
  };

  TRepGraphOptionsForm(QWidget* owner, TLinks links);

  // Opens (modeless) on a copy of `chart` of a worksheet of `rows` x `columns`.
  void Edit(int chartIndex, bool newChart, const TReportChart& chart, int rows, int columns, const QPoint& at);
  void ShowSerie(int serie);
  // The shown series into the record; warns when it is incomplete.
  void StoreSerie();

  int ChartIndex = 0;
  int SerieIndex = 1;
  bool NewChart = false;
  TReportChart Chart;
  QRadioButton* XYBut = nullptr;
  QRadioButton* LijnBut = nullptr;
  QSpinBox* SerieBox = nullptr;
  QLineEdit* NameEdit = nullptr;
  QPushButton* NameSelectBut = nullptr;
  QComboBox* DataInCB = nullptr;  // "Kolom", "Rij"
  QComboBox* XLine = nullptr;
  QComboBox* XFirst = nullptr;
  QComboBox* XLast = nullptr;
  QComboBox* YLine = nullptr;
  QComboBox* YFirst = nullptr;
  QComboBox* YLast = nullptr;
  QLabel* XCaptions[3] = {};
  QLabel* YCaptions[3] = {};
  QPushButton* XSelectBut = nullptr;
  QPushButton* YSelectBut = nullptr;
  QPushButton* OKBut = nullptr;
  QPushButton* ClearBut = nullptr;

private:
  void SetXEnabled();
  void TakeSelection(bool x);
  TLinks links_;
  int rows_ = 50;
  int columns_ = 15;
  bool showing_ = false;
};

}  // namespace kv
