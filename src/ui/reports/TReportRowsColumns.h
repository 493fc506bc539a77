// The report window's rows and columns: inserted and deleted with everything that moves along
// (cells, formats, heights, formulas and chart references, the engine's KVReportShape), widths
// and heights, the worksheet's size and its fixed rows and columns with their boxes on the
// ribbon.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/reports/KVReportFile.h"
#include "engine/reports/KVReportShape.h"

class QAction;
class QSpinBox;

namespace kv {

// While a command of the report window runs, the activation that follows one of its boxes does not
// recalculate the sheet in the middle of the command (a list half written, a replacement half
// done, a row half inserted); the command recalculates itself when it is over. `depth` counts the
// commands running.
struct TReportCommandRunning {
  explicit TReportCommandRunning(int& depth) : depth_(depth) { ++depth_; }
  ~TReportCommandRunning() { --depth_; }
  TReportCommandRunning(const TReportCommandRunning&) = delete;
  TReportCommandRunning& operator=(const TReportCommandRunning&) = delete;
  int& depth_;
};

class TKVGrid;
class TReportCharts;
class TReportEditor;
class TReportFiles;
class TRibPanel;
class TRibPanelFiller;

class TReportRowsColumns : public QObject {
public:
  struct TLinks {
    std::function<TGridRect()> Selection;          // the grid's selection
    std::function<void(bool redraw)> CancelCutCopy;
    std::function<void()> SetGridHeaders;
    std::function<void()> CalculateReport;
    std::function<QAction*(const char*)> Command;  // a command of the window by its name
  };
  // The boxes go into the ribbon's `panel`; `commandDepth` counts the window's running commands.
  TReportRowsColumns(TReportSheet& sheet, TReportView& view, TReportEditor& editor, TKVGrid* grid,
                     TReportHeader& header, TReportCharts& charts, TReportFiles& files, int& commandDepth,
                     TRibPanelFiller& filler, TRibPanel* panel, QWidget* form, TLinks links);

  // The header's size and fixed rows and columns in the boxes (the fixed ones at most `rowMax`
  // and `colMax`).
  void ShowSize(int rowMax, int colMax);
  void RijNieuwExecute();
  void RijDeleteExecute();
  void KolomNieuwExecute();
  void KolomDeleteExecute();
  void KolomBreedteExecute();
  void RijHoogteExecute();
  void AdjustRowsAndColumnsExecute();
  void FixedColRijAanUitExecute();

  QSpinBox* RowsBox = nullptr;       // "Rijen"
  QSpinBox* ColsBox = nullptr;       // "Kolommen"
  QSpinBox* FixedRowsBox = nullptr;  // "Vaste Rijen"
  QSpinBox* FixedColsBox = nullptr;  // "Vaste Kolommen"

private:
  void FixedBoxChanged();
  TReportShape Shape();
  void AfterShapeChange();
  // Rows (`rows`) or columns inserted (`insert`) or deleted at the selection, as many as it spans;
  // the sheet shown anew after a change.
  void ChangeShape(bool rows, bool insert);
  // "Rijhoogte" (`rows`) or "Kolombreedte": the size of the selection's first row or column asked,
  // 0 for automatic, then given to every selected one.
  void SizeExecute(bool rows);

  TReportSheet& sheet_;
  TReportView& view_;
  TReportEditor& editor_;
  TKVGrid* grid_;
  TReportHeader& header_;
  TReportCharts& charts_;
  TReportFiles& files_;
  int& commandDepth_;
  TLinks links_;
  std::vector<int> rowHeights_;  // the grid's while a shape command runs
};

}  // namespace kv
