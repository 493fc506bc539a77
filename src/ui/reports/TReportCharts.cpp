// The report window's charts over the grid.
#include "ui/reports/TReportCharts.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <algorithm>
#include <filesystem>

#include "engine/components/chart/GrafItComp.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVSession.h"
#include "engine/platform/ODialog.h"
#include "engine/reports/KVReportEdit.h"
#include "engine/reports/KVReportShape.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/chart/TOptionsForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/reports/TRepGraphOptionsForm.h"

namespace kv {

// The form is the Qt parent of both this object and the series editor, so it deletes them. The
// editor's callbacks go through this object and read links_ at the moment they are called.
TReportCharts::TReportCharts(const Session& session, std::string settingsDir, TReportSheet& sheet, TReportView& view,
                             TReportEditor& editor, TKVGrid* grid, QWidget* form, TLinks links)
    : QObject(form), session_(session), settingsDir_(std::move(settingsDir)), sheet_(sheet), view_(view),
      editor_(editor), grid_(grid), form_(form), links_(std::move(links)) {
  // The series editor of the charts, and the charts following the grid's scrolling.
  SerieEditor = new TRepGraphOptionsForm(
      form, {.Selection = [this]() { return links_.Selection(); },
             .OnDone = [this](int n, bool isNew, const TReportChart& chart) { SerieEditorDone(n, isNew, chart); }});
  connect(grid_, &TKVGrid::TopLeftChanged, this, [this]() { PositionAll(); });
}

void TReportCharts::PositionAll() {
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) PositionChart(n);
}

// CreateChartControl puts each control in its slot without deleting one that is already there, so
// FreeCharts has to come first when a report was open.
void TReportCharts::Open(std::vector<TReportChart> charts) {
  Charts = std::move(charts);
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) CreateChartControl(n);
}

// The layout in force lives in the engine of each control and not in the record, so the records
// lag behind until this runs.
void TReportCharts::TakeLayouts() {
  // Each chart keeps the layout its control shows.
  for (std::size_t k = 0; k < Charts.size() && k < ChartBoxes.size(); ++k) {
    if (!ChartBoxes[k]) continue;
    const TGrafIt& g = ChartBoxes[k]->GrafIt();
    Charts[k].Settings = g.Settings;
    Charts[k].Fit = g.FitSettings;
    Charts[k].Background = g.Background;
  }
}

// ---- Charts ----------------------------------------------------------------------------------------------

void TReportCharts::MarkChartArea(const TReportChart& chart, bool on) {
  // The bounds are clamped to the worksheet, so an area that sticks out marks just its inner cells
  // and one wholly outside marks none. The mark is set in the view alone; callers use ShowView to
  // bring it to the grid.
  for (int c = std::max(1, chart.AreaLeft); c <= std::min<int>(chart.AreaRight, kReportColumns); ++c)
    for (int r = std::max(1, chart.AreaTop); r <= std::min<int>(chart.AreaBottom, kReportRows); ++r) {
      uint32_t& f = view_.Cell(c, r).Flags;
      f = on ? (f | kReportChartAreaMark) : (f & ~kReportChartAreaMark);
    }
}

// Only prepares a record and opens the series editor on it. Nothing is added to Charts before
// SerieEditorDone, so leaving the editor without OK needs no undoing.
void TReportCharts::AddGraphExecute() {
  editor_.ReportChanged = true;
  links_.CancelCutCopy(true);
  const TGridRect sel = links_.Selection();
  if (!ReportChartAreaLargeEnough(sel)) {
    ShowInformation(kReportChartAreaTooSmall);
    return;
  }
  if (Charts.size() >= static_cast<std::size_t>(kReportMaxCharts)) {
    ShowWarning(kReportTooManyCharts);
    return;
  }
  TReportChart chart = NewReportChart(sel);
  // The default layout of report charts, when the user keeps one.
  const std::string layout = settingsDir_ + "RapportStandaard.gof";
  // settingsDir_ is joined to the file name as it is and therefore has to end in a separator.
  // Without the file the values from NewReportChart stand.
  if (std::filesystem::exists(layout)) {
    TGrafIt engine;
    engine.LoadSettingsFile(layout, chart.Settings, chart.Fit, chart.Background, chart.Titles);
  }
  // The editor is a window of its own, so the cell's place in the viewport is converted to screen
  // coordinates to open it at the selection.
  TRect at{};
  grid_->CellRect(sel.Left, sel.Top, at);
  SerieEditor->Edit(static_cast<int>(Charts.size()) + 1, true, chart, sheet_.RowCount, sheet_.ColCount,
                    grid_->viewport()->mapToGlobal(QPoint(at.Left, at.Top)));
}

void TReportCharts::ChangeSeriesExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(Charts.size())) {
    ShowWarning(kReportNoChartSelected);
    return;
  }
  TRect at{};
  const TGridRect sel = links_.Selection();
  grid_->CellRect(sel.Left, sel.Top, at);
  SerieEditor->Edit(SelectedChart, false, Charts[static_cast<std::size_t>(SelectedChart - 1)], sheet_.RowCount,
                    sheet_.ColCount, grid_->viewport()->mapToGlobal(QPoint(at.Left, at.Top)));
}

// The editor is modeless, so charts can be added or deleted before OK. A new chart is therefore
// numbered by the present size and not by n, and an existing number is checked again.
void TReportCharts::SerieEditorDone(int n, bool isNew, const TReportChart& chart) {
  editor_.ReportChanged = true;
  if (isNew) {
    // The eight places may have filled while the editor was open.
    if (Charts.size() >= static_cast<std::size_t>(kReportMaxCharts)) {
      ShowWarning(kReportTooManyCharts);
      return;
    }
    Charts.push_back(chart);
    CreateChartControl(static_cast<int>(Charts.size()));
    return;
  }
  if (n < 1 || n > static_cast<int>(Charts.size())) return;
  Charts[static_cast<std::size_t>(n - 1)] = chart;
  // The area does not change in the series editor, so the control keeps its place and only its
  // contents are built again.
  BuildChart(n);
}

// The record must already be in Charts, as at() throws otherwise. The order matters: the layout
// goes into the engine and the control into its slot before PositionChart and BuildChart, which
// find it there.
void TReportCharts::CreateChartControl(int n) {
  TReportChart& chart = Charts.at(static_cast<std::size_t>(n - 1));
  auto* box = new TGrafitBox(grid_->viewport());
  box->setObjectName(QString("ReportChart%1").arg(n));
  box->GraphNr = n;
  box->RightMouseOptions = false;
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  // The number is read from the control when the menu opens, because DelGraphExecute renumbers the
  // controls. The chart is selected first since the menu commands work on SelectedChart.
  connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& pos) {
    SelectChart(box->GraphNr);
    QMenu menu(form_);
    menu.setObjectName("ChartPopup");
    for (const char* name : {"GraphSettings", "ChangeSeries", "MoveGraph", "DelGraph"}) menu.addAction(links_.Command(name));
    menu.exec(box->mapToGlobal(pos));
  });
  box->OnGraphSelect = [this](int nr) { SelectChart(nr); };
  // The texts are resolved in the titles passed in, while the record in Charts keeps them as
  // entered and can be resolved afresh at a later build.
  box->ChangeTitles = [this](TGraphTitles& titles) {
    for (std::string* t : {&titles.Header1, &titles.Header2, &titles.YTitle, &titles.Y2Title, &titles.XTitle})
      *t = ResolveReportChartText(*t, sheet_, view_, session_.Regional.UserFormatSettings);
  };
  TGrafIt& g = box->GrafIt();
  g.Settings = chart.Settings;
  g.FitSettings = chart.Fit;
  g.Background = chart.Background;
  g.Data.UserTitles = chart.Titles;
  // Slots that are skipped become null, which is why the other methods test a control before using
  // it.
  if (ChartBoxes.size() < static_cast<std::size_t>(n)) ChartBoxes.resize(static_cast<std::size_t>(n), nullptr);
  ChartBoxes[static_cast<std::size_t>(n - 1)] = box;
  MarkChartArea(chart, true);
  links_.ShowView();
  PositionChart(n);
  box->raise();
  BuildChart(n);
}

// Fills the control from the cells. Titles and kind come from the record, but the layout is left
// as the engine has it, since that may be newer than the record until TakeLayouts.
void TReportCharts::BuildChart(int n) {
  if (n < 1 || n > static_cast<int>(Charts.size()) || static_cast<std::size_t>(n) > ChartBoxes.size()) return;
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(n - 1)];
  if (!box) return;
  const TReportChart& chart = Charts[static_cast<std::size_t>(n - 1)];
  TGrafIt& g = box->GrafIt();
  g.Data.UserTitles = chart.Titles;
  const auto askOff = [this](const std::string& question) {
    // Once the user has turned the messages off, errors of all charts pass silently; the charts
    // are still built.
    if (!ChartMessagesOn) return;
    // The activation that follows the box does not build the charts again.
    ChartMessageShown = true;
    if (AskConfirmation(question + "\r\rWilt u grafiek foutmeldingen uitzetten?")) ChartMessagesOn = false;
  };
  try {
    // The type is changed only where it contradicts the kind: an XY kind demands the XY type,
    // while a line kind rejects just XY and keeps another type chosen in the settings.
    if (chart.ChartKind == rckXY && g.Settings.GraphType != static_cast<uint8_t>(TGChartType::XY))
      box->SetGraphType(TGChartType::XY);
    if (chart.ChartKind == rckLine && g.Settings.GraphType == static_cast<uint8_t>(TGChartType::XY))
      box->SetGraphType(TGChartType::Line);
    const TReportChartValues v = ReportChartValues(chart, sheet_, view_, session_.Regional.UserFormatSettings);
    // Names counts series from 1, so element 0 is skipped; it has to exist even when there are no
    // series.
    box->SetSerieNames(std::vector<std::string>(v.Names.begin() + 1, v.Names.end()));
    if (v.MissingX) {
      // Without usable X values the chart is emptied, so that it does not go on showing the
      // previous data.
      box->InitData(0, 0, false);
      askOff("Foute X-waarden instelling voor grafiek " + std::to_string(n) + "!");
    } else {
      box->InitData(v.Series, v.Points, false);
      for (const auto& [point, label] : v.Labels) box->SetXLabel(point, label);
      for (const TReportChartPoint& p : v.Values) {
        if (v.XYPairs) {
          box->SetXYValue(p.Serie, p.Point, p.X, p.Y);
        } else {
          box->SetValue(p.Serie, p.Point, p.Y);
        }
      }
      // An error from reading the cells is reported after the values that did come through are
      // set, and the chart is still drawn with them.
      if (!v.Error.empty())
        askOff("Fout tijdens het aanmaken van grafiek " + std::to_string(n) + "! Interne foutmelding \"" + v.Error +
               "\"");
    }
    box->UpdateTitles();
    box->PrepareGraph(true);
    box->update();
  } catch (const std::exception& e) {
    // Handled per chart, so one that fails does not stop BuildAllCharts from building the rest.
    askOff("Fout tijdens het aanmaken van grafiek " + std::to_string(n) + "! Interne foutmelding \"" + e.what() +
           "\"");
  }
}

void TReportCharts::BuildAllCharts() {
  // Cleared before the round, so afterwards the flag tells whether this round showed a message.
  ChartMessageShown = false;
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) BuildChart(n);
}

// Turns the cell area into pixels relative to the viewport, keeps them in the record and places
// the control there. It has to run again after scrolling or a change of column widths or row
// heights.
void TReportCharts::PositionChart(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > ChartBoxes.size() || !ChartBoxes[static_cast<std::size_t>(n - 1)]) return;
  TReportChart& chart = Charts[static_cast<std::size_t>(n - 1)];
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(n - 1)];
  const TKVGridModel& m = grid_->Model();
  // A column or row without a stored size counts as 0, plus the pixel for its grid line.
  const auto width = [&m](int c) {
    return static_cast<std::size_t>(c) < m.ColWidths.size() ? m.ColWidths[static_cast<std::size_t>(c)] : 0;
  };
  const auto height = [&m](int r) {
    return static_cast<std::size_t>(r) < m.RowHeights.size() ? m.RowHeights[static_cast<std::size_t>(r)] : 0;
  };
  // The fixed part as the grid draws it, then the scrolled cells from the first one shown.
  int fixedW = 0, fixedH = 0;
  for (int c = 0; c < m.FixedCols(); ++c) fixedW += width(c) + 1;
  for (int r = 0; r < m.FixedRows(); ++r) fixedH += height(r) + 1;
  // With a fixed part of 31 pixels, columns of 60 and column 1 first in view, column 2 starts at
  // 31 + 61 = 92. An area of columns 2 to 3 ends at x(4) - 1 = 213, so it is 121 wide: two columns
  // and the line between them. Columns scrolled off to the left are subtracted: with column 4
  // first in view, column 2 lies at 31 - 122 = -91.
  const auto x = [&](int c) {
    int v = fixedW;
    for (int k = grid_->LeftCol(); k < c; ++k) v += width(k) + 1;
    for (int k = c; k < grid_->LeftCol(); ++k) v -= width(k) + 1;
    return v;
  };
  const auto y = [&](int r) {
    int v = fixedH;
    for (int k = grid_->TopRow(); k < r; ++k) v += height(k) + 1;
    for (int k = r; k < grid_->TopRow(); ++k) v -= height(k) + 1;
    return v;
  };
  chart.RectLeft = x(chart.AreaLeft);
  chart.RectRight = x(chart.AreaRight + 1) - 1;
  chart.RectTop = y(chart.AreaTop);
  chart.RectBottom = y(chart.AreaBottom + 1) - 1;
  const QSize view = grid_->viewport()->size();
  // A chart that lies wholly under the fixed part or beyond the viewport is hidden.
  const bool overlaps = chart.RectLeft < view.width() && chart.RectRight > fixedW && chart.RectTop < view.height() &&
                        chart.RectBottom > fixedH;
  box->setGeometry(chart.RectLeft, chart.RectTop, std::max(1, chart.RectRight - chart.RectLeft),
                   std::max(1, chart.RectBottom - chart.RectTop));
  box->setVisible(overlaps);
  // Comes after setGeometry and setVisible, because the frame copies the control's place and
  // visibility.
  if (n == SelectedChart) ShowChartMark();
}

void TReportCharts::SelectChart(int n) {
  if (n == SelectedChart) return;
  SelectedChart = n;
  ShowChartMark();
}

void TReportCharts::ShowChartMark() {
  // The selected chart is framed: a frame just around its control, beneath it.
  if (!chartMark_) {
    chartMark_ = new QFrame(grid_->viewport());
    chartMark_->setObjectName("ChartMark");
    // Mouse clicks on the frame pass through to the grid beneath.
    chartMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chartMark_->setStyleSheet("QFrame#ChartMark { border: 3px solid #1E64C8; }");
  }
  // The number may be 0 or out of range, and the control may be scrolled out of view; the frame is
  // hidden in each of these cases.
  const bool shown = SelectedChart >= 1 && static_cast<std::size_t>(SelectedChart) <= ChartBoxes.size() &&
                     ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)] &&
                     ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)]->isVisible();
  chartMark_->setVisible(shown);
  if (!shown) return;
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)];
  // Three pixels on each side match the border width, and with the frame stacked under the control
  // just that border shows. A control 121 wide gets a frame of 127.
  chartMark_->setGeometry(box->geometry().adjusted(-3, -3, 3, 3));
  chartMark_->stackUnder(box);
}

void TReportCharts::GraphSettingsExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(ChartBoxes.size())) return;
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)];
  TOptionsForm options(box->GrafIt(), box, form_);
  options.exec();
  editor_.ReportChanged = true;
  // Building again also restores the match with the chart kind: if a line chart was set to XY in
  // the dialog, it goes back to a line.
  BuildChart(SelectedChart);
}

void TReportCharts::MoveGraphExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(Charts.size())) {
    ShowWarning(kReportNoChartSelected);
    return;
  }
  if (!AskConfirmation("Wilt u de grafiek verplaatsen naar het geselecteerde gebied?")) return;
  TReportChart& chart = Charts[static_cast<std::size_t>(SelectedChart - 1)];
  // The old marks are cleared while the record still holds the old area; after the assignments
  // below those cells could no longer be found.
  MarkChartArea(chart, false);
  const TGridRect sel = links_.Selection();
  chart.AreaLeft = sel.Left;
  chart.AreaTop = sel.Top;
  chart.AreaRight = sel.Right;
  chart.AreaBottom = sel.Bottom;
  MarkChartArea(chart, true);
  editor_.ReportChanged = true;
  links_.ShowView();
  PositionChart(SelectedChart);
}

void TReportCharts::DelGraphExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(Charts.size())) {
    ShowWarning(kReportNoChartSelected);
    return;
  }
  const int n = SelectedChart;
  if (!AskConfirmation("Grafiek " + std::to_string(n) + " wordt verwijderd! Wilt u doorgaan?")) return;
  // Needs the record, so it comes before the erasing. Control and record are then removed at the
  // same index to keep both lists paired.
  MarkChartArea(Charts[static_cast<std::size_t>(n - 1)], false);
  delete ChartBoxes[static_cast<std::size_t>(n - 1)];
  ChartBoxes.erase(ChartBoxes.begin() + (n - 1));
  Charts.erase(Charts.begin() + (n - 1));
  // Later charts move up one place: after deleting 2 of 4, the controls numbered 3 and 4 become 2
  // and 3.
  for (std::size_t k = 0; k < ChartBoxes.size(); ++k)
    if (ChartBoxes[k]) ChartBoxes[k]->GraphNr = static_cast<int>(k) + 1;
  SelectedChart = 0;
  ShowChartMark();
  editor_.ReportChanged = true;
  links_.ShowView();
}

void TReportCharts::FreeCharts() {
  for (TGrafitBox* box : ChartBoxes) delete box;
  ChartBoxes.clear();
  Charts.clear();
  // Reset before ShowChartMark, which then hides the frame instead of looking for a control that
  // is gone.
  SelectedChart = 0;
  ShowChartMark();
}

void TReportCharts::PrintChartsOnPage(TPrintDevice& device, TPrintWindows& windows, const std::vector<int>& colWidths,
                                    const std::vector<int>& rowHeights, int startRow, int startCol, int lastRow,
                                    int lastCol, int xLeft, int topY) {
  // Adds the sizes of the cells before the wanted one to the page origin. With xLeft 100, first
  // column 1 and columns of 50, an area of columns 2 to 3 runs from 150 to 250. No pixel is added
  // for grid lines, unlike on screen, and the sizes must be in the same unit as xLeft and topY.
  const auto at = [](const std::vector<int>& sizes, int from, int to, int origin) {
    int v = origin;
    for (int k = from; k < to; ++k) v += static_cast<std::size_t>(k) < sizes.size() ? sizes[static_cast<std::size_t>(k)] : 0;
    return v;
  };
  for (std::size_t k = 0; k < Charts.size() && k < ChartBoxes.size(); ++k) {
    const TReportChart& chart = Charts[k];
    // ReportChartOnPage decides whether a chart belongs to this page. One that does is printed at
    // the full size of its area, even where that runs past the last row or column of the page.
    if (!ChartBoxes[k] || !ReportChartOnPage(chart, startRow, startCol, lastRow, lastCol)) continue;
    const int left = at(colWidths, startCol, chart.AreaLeft, xLeft);
    const int top = at(rowHeights, startRow, chart.AreaTop, topY);
    const int right = at(colWidths, startCol, chart.AreaRight + 1, xLeft);
    const int bottom = at(rowHeights, startRow, chart.AreaBottom + 1, topY);
    ChartBoxes[k]->GrafIt().PrintChart(device, windows, left, top, right - left, bottom - top, false, false, "",
                                       false);
  }
}

}  // namespace kv
