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

// A whole number typed in an input box; the platform's conversion error otherwise.
bool ReportWholeNumber(const std::string& text, int& value) {
  // std::stoi stops at the first character that does not fit: "12a" gives 12 with `used` 2 of 3,
  // so it is refused. Empty or too large text throws and gets the same message. `value` may
  // already be written on a refusal, so use it only after true.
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
  // Label and spin box share one holder, so the ribbon places and sizes them as a single control.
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
  // The fixed boxes allow just 1 until ShowSize raises their maximum.
  FixedRowsBox = box("FixedRowsBox", "Vaste Rijen", 1, 1);
  FixedColsBox = box("FixedColsBox", "Vaste Kolommen", 1, 1);
  // Just the fixed boxes act on each change; the two size boxes wait until
  // AdjustRowsAndColumnsExecute reads them.
  connect(FixedRowsBox, &QSpinBox::valueChanged, this, [this]() { FixedBoxChanged(); });
  connect(FixedColsBox, &QSpinBox::valueChanged, this, [this]() { FixedBoxChanged(); });
}

void TReportRowsColumns::ShowSize(int rowMax, int colMax) {
  // Without the blockers, setting FixedRowsBox would run FixedBoxChanged, which copies both boxes
  // into the header: the old column value would replace header_.FixedCols before it is shown.
  const QSignalBlocker b1(RowsBox), b2(ColsBox), b3(FixedRowsBox), b4(FixedColsBox);
  RowsBox->setValue(header_.RowCount);
  ColsBox->setValue(header_.ColCount);
  // The maximum goes first, because a spin box clamps its value to the range: 3 set under a
  // maximum of 1 would show 1.
  FixedRowsBox->setMaximum(rowMax);
  FixedColsBox->setMaximum(colMax);
  FixedRowsBox->setValue(header_.FixedRows);
  FixedColsBox->setValue(header_.FixedCols);
  links_.Command("FixedColRijAanUit")->setChecked(header_.FixedOn == 1);
}

// Takes a copy of the grid's row heights into rowHeights_ for the engine to work on;
// AfterShapeChange writes that copy back to the grid.
TReportShape TReportRowsColumns::Shape() {
  TKVGridModel& m = grid_->Model();
  rowHeights_ = m.RowHeights;
  return TReportShape{sheet_, view_, rowHeights_, charts_.Charts, m.DefaultRowHeight};
}

// Brings grid, chart marks, headers and results in line after the engine changed the sheet's
// shape. It relies on rowHeights_ being current, so Shape must have run before it.
void TReportRowsColumns::AfterShapeChange() {
  TKVGridModel& m = grid_->Model();
  // Row 0 keeps its own height, and the shorter of the two lists sets the end.
  for (std::size_t r = 1; r < m.RowHeights.size() && r < rowHeights_.size(); ++r) m.RowHeights[r] = rowHeights_[r];
  // Marks are wiped from the whole sheet and set again from the charts' present places, as a moved
  // chart would otherwise leave marks on the cells it left.
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r) view_.Cell(c, r).Flags &= ~kReportChartAreaMark;
  for (const TReportChart& chart : charts_.Charts) charts_.MarkChartArea(chart, true);
  editor_.ReportChanged = true;
  links_.SetGridHeaders();
  links_.CalculateReport();
  charts_.PositionAll();
  grid_->Invalidate();
}

void TReportRowsColumns::ChangeShape(bool rows, bool insert) {
  // Lasts until the method returns, so the recalculation in AfterShapeChange still counts as part
  // of the command, and a declined insertion also lowers the count again.
  const TReportCommandRunning running(commandDepth_);
  // A pending cut or copy ends before cells move, and stays ended if the user then declines the
  // insertion.
  links_.CancelCutCopy(true);
  const TGridRect s = links_.Selection();
  const int from = rows ? s.Top : s.Left;
  // Both ends of the selection count: rows 3 to 5 make 5 - 3 + 1 = 3.
  const int count = rows ? s.Bottom - s.Top + 1 : s.Right - s.Left + 1;
  TReportShape shape = Shape();
  // An insertion the user declines changes nothing; a deletion always changes the sheet.
  if (insert && !(rows ? InsertReportRows(shape, from, count) : InsertReportColumns(shape, from, count))) return;
  if (!insert) rows ? DeleteReportRows(shape, from, count) : DeleteReportColumns(shape, from, count);
  AfterShapeChange();
}

void TReportRowsColumns::RijNieuwExecute() { ChangeShape(true, true); }

void TReportRowsColumns::RijDeleteExecute() { ChangeShape(true, false); }

void TReportRowsColumns::KolomNieuwExecute() { ChangeShape(false, true); }

void TReportRowsColumns::KolomDeleteExecute() { ChangeShape(false, false); }

void TReportRowsColumns::SizeExecute(bool rows) {
  const TReportCommandRunning running(commandDepth_);
  const TGridRect s = links_.Selection();
  // A reference to the model's own list, so the sizes written below reach the grid directly,
  // without Shape and AfterShapeChange.
  std::vector<int>& sizes = rows ? grid_->Model().RowHeights : grid_->Model().ColWidths;
  const int from = rows ? s.Top : s.Left;
  const int to = rows ? s.Bottom : s.Right;
  std::string text = std::to_string(sizes.at(static_cast<std::size_t>(from)));
  if (!InputText(
          rows ? "Rijhoogte" : "Kolombreedte",
          rows ? "Geef de nieuwe rijhoogte (0 voor automatisch):" : "Geef de nieuwe kolombreedte (0 voor automatisch):",
          text, 10))
    return;
  int size = 0;
  if (!ReportWholeNumber(text, size)) return;
  // Zero lets the grid measure the contents; any other number is raised to at least 1, so -5 gives
  // size 1.
  if (size == 0 && rows)
    grid_->AutoSizeRows(from, to);
  else if (size == 0)
    grid_->AutoSizeColumns(from, to, 0);
  else
    for (int i = from; i <= to; ++i) sizes.at(static_cast<std::size_t>(i)) = std::max(1, size);
  editor_.ReportChanged = true;
  grid_->Invalidate();
  // Charts are placed again because the cells under them changed size.
  charts_.PositionAll();
}

void TReportRowsColumns::KolomBreedteExecute() { SizeExecute(false); }

void TReportRowsColumns::RijHoogteExecute() { SizeExecute(true); }

void TReportRowsColumns::AdjustRowsAndColumnsExecute() {
  const TReportCommandRunning running(commandDepth_);
  links_.CancelCutCopy(true);
  int rows = RowsBox->value();
  int columns = ColsBox->value();
  // Widths and heights changed since the last save survive the new size.
  try {
    files_.HeaderFromWindow();
  } catch (const std::exception&) {
  }
  TReportShape shape = Shape();
  // The boxes are filled from `rows` and `columns` even when nothing was applied, so they show the
  // values as ResizeReport left them.
  const bool applied = ResizeReport(shape, header_, rows, columns);
  RowsBox->setValue(rows);
  ColsBox->setValue(columns);
  if (!applied) return;
  files_.ApplyReportHeader();
  // Read again after the header was applied; otherwise AfterShapeChange would put back the heights
  // that Shape copied before it.
  rowHeights_ = grid_->Model().RowHeights;
  AfterShapeChange();
}

// Takes the command's check mark as already switched, stores it as 1 or 0 and lets FixedBoxChanged
// apply it to the grid.
void TReportRowsColumns::FixedColRijAanUitExecute() {
  header_.FixedOn = links_.Command("FixedColRijAanUit")->isChecked() ? 1 : 0;
  FixedBoxChanged();
}

void TReportRowsColumns::FixedBoxChanged() {
  header_.FixedRows = static_cast<uint8_t>(FixedRowsBox->value());
  header_.FixedCols = static_cast<uint8_t>(FixedColsBox->value());
  TKVGridModel& m = grid_->Model();
  const bool on = header_.FixedOn == 1;
  // At least one row stays free to scroll: 12 fixed rows in a grid of 10 become 9. Switched off,
  // one row remains fixed, while the header keeps the chosen number for the next time.
  m.SetFixedRows(on ? std::min<int>(header_.FixedRows, m.GetRows() - 1) : 1);
  m.SetFixedCols(on ? std::min<int>(header_.FixedCols, m.GetColumns() - 1) : 1);
  grid_->Invalidate();
  grid_->Invalidate();
  charts_.PositionAll();
}

}  // namespace kv
