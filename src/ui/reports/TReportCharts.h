// The report window's charts: each laid over a cell area of the worksheet as a chart control on
// the grid's viewport, built from the shown cells, placed again when the grid scrolls or its
// rows and columns change, edited in the series editor and printed on the pages that hold their
// areas. What a chart takes from the cells and which page prints it are the engine's
// (KVReportShape).
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/reports/KVReportFile.h"
#include "engine/reports/KVReportSheet.h"

class QAction;

namespace kv {

class Session;
class TGrafitBox;
class TKVGrid;
class TPrintDevice;
class TPrintWindows;
class TRepGraphOptionsForm;
class TReportEditor;

class TReportCharts : public QObject {
public:
  struct TLinks {
    std::function<TGridRect()> Selection;       // the grid's selection
    std::function<void()> ShowView;             // the worksheet's view onto the grid again
    std::function<void(bool redraw)> CancelCutCopy;
    std::function<QAction*(const char*)> Command;  // a command of the window by its name
  };
  // `settingsDir`: where the user's default chart layout lives.
  TReportCharts(const Session& session, std::string settingsDir, TReportSheet& sheet, TReportView& view,
                TReportEditor& editor, TKVGrid* grid, QWidget* form, TLinks links);

  std::vector<TReportChart> Charts;
  std::vector<TGrafitBox*> ChartBoxes;  // one control per chart, in the same order
  int SelectedChart = 0;                // 1-based; 0 none
  bool ChartMessagesOn = true;
  bool ChartMessageShown = false;  // a chart's error box was shown; the next activation skips its refresh
  TRepGraphOptionsForm* SerieEditor = nullptr;

  void AddGraphExecute();
  void ChangeSeriesExecute();
  void GraphSettingsExecute();
  void MoveGraphExecute();
  void DelGraphExecute();
  // The charts of an opened report, each with its control.
  void Open(std::vector<TReportChart> charts);
  // The layouts the controls show back into the chart records (before a save).
  void TakeLayouts();
  void CreateChartControl(int n);
  void BuildChart(int n);
  void BuildAllCharts();
  void PositionChart(int n);
  void PositionAll();
  void SelectChart(int n);
  void FreeCharts();
  void MarkChartArea(const TReportChart& chart, bool on);
  // Prints the charts whose area starts on the page just printed.
  void PrintChartsOnPage(TPrintDevice& device, TPrintWindows& windows, const std::vector<int>& colWidths,
                         const std::vector<int>& rowHeights, int startRow, int startCol, int lastRow, int lastCol,
                         int xLeft, int topY);

private:
  // The editor closed with OK on chart `n` (a new chart is counted only then).
  void SerieEditorDone(int n, bool isNew, const TReportChart& chart);
  void ShowChartMark();

  const Session& session_;
  const std::string settingsDir_;
  TReportSheet& sheet_;
  TReportView& view_;
  TReportEditor& editor_;
  TKVGrid* grid_;
  QWidget* form_;
  TLinks links_;
  QWidget* chartMark_ = nullptr;  // the frame around the selected chart
};

}  // namespace kv
