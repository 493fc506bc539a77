// The report window's shape: rows and columns inserted and deleted, widths and heights, the
// worksheet size and the fixed rows and columns; the charts (TReportCharts) move along.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/components/print/KVPrintEngine.h"
#include "engine/platform/ODialog.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/reports/TRepGraphOptionsForm.h"
#include "ui/reports/TReportCharts.h"
#include "ui/reports/TReportForm.h"

namespace kv {

namespace {

// A shape command runs: the activation after one of its boxes does not recalculate midway.
struct TShapeCommandRunning {
  // Counting instead of setting a flag lets commands nest: the depth is back at zero only when the
  // outermost one ends.
  explicit TShapeCommandRunning(int& depth) : depth_(depth) { ++depth_; }
  // Runs on early returns and exceptions too, so the count cannot stay raised.
  ~TShapeCommandRunning() { --depth_; }
  // A copy would lower the depth a second time for one increase.
  TShapeCommandRunning(const TShapeCommandRunning&) = delete;
  TShapeCommandRunning& operator=(const TShapeCommandRunning&) = delete;
  int& depth_;
};

// A whole number typed in an input box; the platform's conversion error otherwise.
bool ReportWholeNumber(const std::string& text, int& value) {
  // stoi throws on text without a number, such as "abc", and on a number too large for int; both
  // end at the message below.
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    // "12x" converts to 12 but uses two of three characters, so it is refused. The value is set by
    // then; callers may use it only after true.
    if (used == text.size()) return true;
  } catch (const std::exception&) {
  }
  ShowError("'" + text + "' is geen geldige integerwaarde");
  return false;
}

}  // namespace

// ---- Rows and columns -------------------------------------------------------------------------------

TReportShape TReportForm::Shape() {
  // The shape functions change the copy in rowHeights_, not the grid. AfterShapeChange brings the
  // heights back, so the two belong together.
  TKVGridModel& m = RGrid->Model();
  rowHeights_ = m.RowHeights;
  return TReportShape{Sheet, View, rowHeights_, ChartPart->Charts, m.DefaultRowHeight};
}

void TReportForm::AfterShapeChange() {
  TKVGridModel& m = RGrid->Model();
  // Row 0 is skipped and keeps its own height.
  for (std::size_t r = 1; r < m.RowHeights.size() && r < rowHeights_.size(); ++r) m.RowHeights[r] = rowHeights_[r];
  // Clears the chart marks over the largest possible sheet, because charts may have moved; the
  // loop below marks their new areas.
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r) View.Cell(c, r).Flags &= ~kReportChartAreaMark;
  for (const TReportChart& chart : ChartPart->Charts) ChartPart->MarkChartArea(chart, true);
  editor_.ReportChanged = true;
  SetGridHeaders();
  CalculateReport();
  // Comes after the new heights and headers, on which the positions of the charts depend.
  ChartPart->PositionAll();
  RGrid->Invalidate();
}

// Inserts as many rows as are selected: rows 3 to 5 give 5 - 3 + 1 = 3 new rows at row 3. A
// pending cut or copy is cancelled first, since its cells may move. If the insertion is refused,
// the follow-up is skipped.
void TReportForm::RijNieuwExecute() {
  const TShapeCommandRunning running(commandDepth_);
  CancelCutCopy(true);
  const TGridRect s = Selection();
  TReportShape shape = Shape();
  if (InsertReportRows(shape, s.Top, s.Bottom - s.Top + 1)) AfterShapeChange();
}

void TReportForm::RijDeleteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  CancelCutCopy(true);
  const TGridRect s = Selection();
  TReportShape shape = Shape();
  // Reports no refusal, unlike the insertion, so the follow-up always runs.
  DeleteReportRows(shape, s.Top, s.Bottom - s.Top + 1);
  AfterShapeChange();
}

void TReportForm::KolomNieuwExecute() {
  const TShapeCommandRunning running(commandDepth_);
  CancelCutCopy(true);
  const TGridRect s = Selection();
  TReportShape shape = Shape();
  if (InsertReportColumns(shape, s.Left, s.Right - s.Left + 1)) AfterShapeChange();
}

void TReportForm::KolomDeleteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  CancelCutCopy(true);
  const TGridRect s = Selection();
  TReportShape shape = Shape();
  DeleteReportColumns(shape, s.Left, s.Right - s.Left + 1);
  AfterShapeChange();
}

void TReportForm::KolomBreedteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  const TGridRect s = Selection();
  TKVGridModel& m = RGrid->Model();
  // Proposes the width of the first selected column, though the answer applies to the whole
  // selection.
  std::string text = std::to_string(m.ColWidths.at(static_cast<std::size_t>(s.Left)));
  if (!InputText("Kolombreedte", "Geef de nieuwe kolombreedte (0 voor automatisch):", text, 10)) return;
  int width = 0;
  if (!ReportWholeNumber(text, width)) return;
  if (width == 0) {
    RGrid->AutoSizeColumns(s.Left, s.Right, 0);
  } else {
    // Zero has been handled above, so the minimum only catches negative input: -5 becomes 1.
    for (int c = s.Left; c <= s.Right; ++c) m.ColWidths.at(static_cast<std::size_t>(c)) = std::max(1, width);
  }
  editor_.ReportChanged = true;
  RGrid->Invalidate();
  ChartPart->PositionAll();
}

// Works like KolomBreedteExecute. No cells move, so a pending copy stays and the heights go
// straight into the grid.
void TReportForm::RijHoogteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  const TGridRect s = Selection();
  TKVGridModel& m = RGrid->Model();
  std::string text = std::to_string(m.RowHeights.at(static_cast<std::size_t>(s.Top)));
  if (!InputText("Rijhoogte", "Geef de nieuwe rijhoogte (0 voor automatisch):", text, 10)) return;
  int height = 0;
  if (!ReportWholeNumber(text, height)) return;
  if (height == 0) {
    RGrid->AutoSizeRows(s.Top, s.Bottom);
  } else {
    for (int r = s.Top; r <= s.Bottom; ++r) m.RowHeights.at(static_cast<std::size_t>(r)) = std::max(1, height);
  }
  editor_.ReportChanged = true;
  RGrid->Invalidate();
  ChartPart->PositionAll();
}

void TReportForm::AdjustRowsAndColumnsExecute() {
  const TShapeCommandRunning running(commandDepth_);
  CancelCutCopy(true);
  int rows = RowsBox->value();
  int columns = ColsBox->value();
  // Widths and heights changed since the last save survive the new size.
  try {
    // Must precede the resize, which works from Header. If it fails, the resize continues with
    // Header as it stands.
    HeaderFromWindow();
  } catch (const std::exception&) {
  }
  TReportShape shape = Shape();
  const bool applied = ResizeReport(shape, Header, rows, columns);
  // The boxes show the values after ResizeReport, also when it refused the size.
  RowsBox->setValue(rows);
  ColsBox->setValue(columns);
  if (!applied) return;
  ApplyReportHeader();
  // Takes over the heights just applied; otherwise AfterShapeChange would write the older ones
  // from Shape() back into the grid.
  rowHeights_ = RGrid->Model().RowHeights;
  AfterShapeChange();
}

void TReportForm::FixedColRijAanUitExecute() {
  Header.FixedOn = Command("FixedColRijAanUit")->isChecked() ? 1 : 0;
  FixedBoxChanged();
}

void TReportForm::FixedBoxChanged() {
  // The header stores one byte, so the boxes must stay within 0 to 255. The numbers are kept while
  // fixing is off and apply again when it is switched on.
  Header.FixedRows = static_cast<uint8_t>(FixedRowsBox->value());
  Header.FixedCols = static_cast<uint8_t>(FixedColsBox->value());
  TKVGridModel& m = RGrid->Model();
  const bool on = Header.FixedOn == 1;
  // At least one row stays scrollable: 12 fixed rows in a grid of 10 become 9. When off, only the
  // first row stays fixed.
  m.SetFixedRows(on ? std::min<int>(Header.FixedRows, m.GetRows() - 1) : 1);
  m.SetFixedCols(on ? std::min<int>(Header.FixedCols, m.GetColumns() - 1) : 1);
  RGrid->Invalidate();
  RGrid->Invalidate();
  ChartPart->PositionAll();
}

}  // namespace kv
