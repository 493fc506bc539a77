// The report window's rows and columns: inserted and deleted, widths and heights, the worksheet
// size and the fixed rows and columns; the charts move along.
#include "ui/reports/TReportRowsColumns.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>
#include <exception>

#include "engine/components/print/KVPrintEngine.h"
#include "engine/platform/ODialog.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/platform/KVQtText.h"
#include "ui/reports/TReportCharts.h"
#include "engine/reports/KVReportEdit.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibPanelFiller.h"
#include "ui/reports/TReportFiles.h"

namespace kv {

namespace {

// A shape command runs: the activation after one of its boxes does not recalculate midway.
struct TShapeCommandRunning {
  explicit TShapeCommandRunning(int& depth) : depth_(depth) { ++depth_; }
  ~TShapeCommandRunning() { --depth_; }
  TShapeCommandRunning(const TShapeCommandRunning&) = delete;
  TShapeCommandRunning& operator=(const TShapeCommandRunning&) = delete;
  int& depth_;
};

// A whole number typed in an input box; the platform's conversion error otherwise.
bool ReportWholeNumber(const std::string& text, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    if (used == text.size()) return true;
  } catch (const std::exception&) {
  }
  ShowError("'" + text + "' is geen geldige integerwaarde");
  return false;
}

}  // namespace

// ---- Rows and columns -------------------------------------------------------------------------------

TReportRowsColumns::TReportRowsColumns(TReportSheet& sheet, TReportView& view, TReportEditor& editor, TKVGrid* grid,
                                       TReportHeader& header, TReportCharts& charts, TReportFiles& files,
                                       int& commandDepth, TRibPanelFiller& filler, TRibPanel* panel, QWidget* form,
                                       TLinks links)
    : QObject(form), sheet_(sheet), view_(view), editor_(editor), grid_(grid), header_(header), charts_(charts),
      files_(files), commandDepth_(commandDepth), links_(std::move(links)) {
  const auto box = [&filler, panel](const char* name, const char* caption, int min, int max) {
    auto* holder = new QWidget(panel);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromUtf8(caption), holder);
    auto* spin = new QSpinBox(holder);
    spin->setObjectName(name);
    spin->setRange(min, max);
    row->addWidget(label);
    row->addWidget(spin);
    filler.AddControl(panel, holder, 160);
    return spin;
  };
  RowsBox = box("RowsBox", "Rijen", kReportMinRows, kReportRows);
  ColsBox = box("ColsBox", "Kolommen", kReportMinColumns, kReportColumns);
  FixedRowsBox = box("FixedRowsBox", "Vaste Rijen", 1, 1);
  FixedColsBox = box("FixedColsBox", "Vaste Kolommen", 1, 1);
  connect(FixedRowsBox, &QSpinBox::valueChanged, this, [this]() { FixedBoxChanged(); });
  connect(FixedColsBox, &QSpinBox::valueChanged, this, [this]() { FixedBoxChanged(); });
}

void TReportRowsColumns::ShowSize(int rowMax, int colMax) {
  const QSignalBlocker b1(RowsBox), b2(ColsBox), b3(FixedRowsBox), b4(FixedColsBox);
  RowsBox->setValue(header_.RowCount);
  ColsBox->setValue(header_.ColCount);
  FixedRowsBox->setMaximum(rowMax);
  FixedColsBox->setMaximum(colMax);
  FixedRowsBox->setValue(header_.FixedRows);
  FixedColsBox->setValue(header_.FixedCols);
  links_.Command("FixedColRijAanUit")->setChecked(header_.FixedOn == 1);
}

TReportShape TReportRowsColumns::Shape() {
  TKVGridModel& m = grid_->Model();
  rowHeights_ = m.RowHeights;
  return TReportShape{sheet_, view_, rowHeights_, charts_.Charts, m.DefaultRowHeight};
}

void TReportRowsColumns::AfterShapeChange() {
  TKVGridModel& m = grid_->Model();
  for (std::size_t r = 1; r < m.RowHeights.size() && r < rowHeights_.size(); ++r) m.RowHeights[r] = rowHeights_[r];
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r) view_.Cell(c, r).Flags &= ~kReportChartAreaMark;
  for (const TReportChart& chart : charts_.Charts) charts_.MarkChartArea(chart, true);
  editor_.ReportChanged = true;
  links_.SetGridHeaders();
  links_.CalculateReport();
  charts_.PositionAll();
  grid_->Invalidate();
}

void TReportRowsColumns::RijNieuwExecute() {
  const TShapeCommandRunning running(commandDepth_);
  links_.CancelCutCopy(true);
  const TGridRect s = links_.Selection();
  TReportShape shape = Shape();
  if (InsertReportRows(shape, s.Top, s.Bottom - s.Top + 1)) AfterShapeChange();
}

void TReportRowsColumns::RijDeleteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  links_.CancelCutCopy(true);
  const TGridRect s = links_.Selection();
  TReportShape shape = Shape();
  DeleteReportRows(shape, s.Top, s.Bottom - s.Top + 1);
  AfterShapeChange();
}

void TReportRowsColumns::KolomNieuwExecute() {
  const TShapeCommandRunning running(commandDepth_);
  links_.CancelCutCopy(true);
  const TGridRect s = links_.Selection();
  TReportShape shape = Shape();
  if (InsertReportColumns(shape, s.Left, s.Right - s.Left + 1)) AfterShapeChange();
}

void TReportRowsColumns::KolomDeleteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  links_.CancelCutCopy(true);
  const TGridRect s = links_.Selection();
  TReportShape shape = Shape();
  DeleteReportColumns(shape, s.Left, s.Right - s.Left + 1);
  AfterShapeChange();
}

void TReportRowsColumns::KolomBreedteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  const TGridRect s = links_.Selection();
  TKVGridModel& m = grid_->Model();
  std::string text = std::to_string(m.ColWidths.at(static_cast<std::size_t>(s.Left)));
  if (!InputText("Kolombreedte", "Geef de nieuwe kolombreedte (0 voor automatisch):", text, 10)) return;
  int width = 0;
  if (!ReportWholeNumber(text, width)) return;
  if (width == 0) {
    grid_->AutoSizeColumns(s.Left, s.Right, 0);
  } else {
    for (int c = s.Left; c <= s.Right; ++c) m.ColWidths.at(static_cast<std::size_t>(c)) = std::max(1, width);
  }
  editor_.ReportChanged = true;
  grid_->Invalidate();
  charts_.PositionAll();
}

void TReportRowsColumns::RijHoogteExecute() {
  const TShapeCommandRunning running(commandDepth_);
  const TGridRect s = links_.Selection();
  TKVGridModel& m = grid_->Model();
  std::string text = std::to_string(m.RowHeights.at(static_cast<std::size_t>(s.Top)));
  if (!InputText("Rijhoogte", "Geef de nieuwe rijhoogte (0 voor automatisch):", text, 10)) return;
  int height = 0;
  if (!ReportWholeNumber(text, height)) return;
  if (height == 0) {
    grid_->AutoSizeRows(s.Top, s.Bottom);
  } else {
    for (int r = s.Top; r <= s.Bottom; ++r) m.RowHeights.at(static_cast<std::size_t>(r)) = std::max(1, height);
  }
  editor_.ReportChanged = true;
  grid_->Invalidate();
  charts_.PositionAll();
}

void TReportRowsColumns::AdjustRowsAndColumnsExecute() {
  const TShapeCommandRunning running(commandDepth_);
  links_.CancelCutCopy(true);
  int rows = RowsBox->value();
  int columns = ColsBox->value();
  // Widths and heights changed since the last save survive the new size.
  try {
    files_.HeaderFromWindow();
  } catch (const std::exception&) {
  }
  TReportShape shape = Shape();
  const bool applied = ResizeReport(shape, header_, rows, columns);
  RowsBox->setValue(rows);
  ColsBox->setValue(columns);
  if (!applied) return;
  files_.ApplyReportHeader();
  rowHeights_ = grid_->Model().RowHeights;
  AfterShapeChange();
}

void TReportRowsColumns::FixedColRijAanUitExecute() {
  header_.FixedOn = links_.Command("FixedColRijAanUit")->isChecked() ? 1 : 0;
  FixedBoxChanged();
}

void TReportRowsColumns::FixedBoxChanged() {
  header_.FixedRows = static_cast<uint8_t>(FixedRowsBox->value());
  header_.FixedCols = static_cast<uint8_t>(FixedColsBox->value());
  TKVGridModel& m = grid_->Model();
  const bool on = header_.FixedOn == 1;
  m.SetFixedRows(on ? std::min<int>(header_.FixedRows, m.GetRows() - 1) : 1);
  m.SetFixedCols(on ? std::min<int>(header_.FixedCols, m.GetColumns() - 1) : 1);
  grid_->Invalidate();
  grid_->Invalidate();
  charts_.PositionAll();
}

}  // namespace kv
