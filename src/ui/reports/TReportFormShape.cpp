// The report window's shape and charts: rows and columns inserted and deleted, widths and
// heights, the worksheet size and the fixed rows and columns; the charts laid over cell areas,
// their series editor, their places on the scrolled grid and on printed pages.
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
#include "ui/reports/TReportForm.h"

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

TReportShape TReportForm::Shape() {
  TKVGridModel& m = RGrid->Model();
  rowHeights_ = m.RowHeights;
  return TReportShape{Sheet, View, rowHeights_, Charts, m.DefaultRowHeight};
}

void TReportForm::AfterShapeChange() {
  TKVGridModel& m = RGrid->Model();
  for (std::size_t r = 1; r < m.RowHeights.size() && r < rowHeights_.size(); ++r) m.RowHeights[r] = rowHeights_[r];
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r) View.Cell(c, r).Flags &= ~kReportChartAreaMark;
  for (const TReportChart& chart : Charts) MarkChartArea(chart, true);
  editor_.ReportChanged = true;
  SetGridHeaders();
  CalculateReport();
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) PositionChart(n);
  RGrid->Invalidate();
}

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
  std::string text = std::to_string(m.ColWidths.at(static_cast<std::size_t>(s.Left)));
  if (!InputText("Kolombreedte", "Geef de nieuwe kolombreedte (0 voor automatisch):", text, 10)) return;
  int width = 0;
  if (!ReportWholeNumber(text, width)) return;
  if (width == 0) {
    RGrid->AutoSizeColumns(s.Left, s.Right, 0);
  } else {
    for (int c = s.Left; c <= s.Right; ++c) m.ColWidths.at(static_cast<std::size_t>(c)) = std::max(1, width);
  }
  editor_.ReportChanged = true;
  RGrid->Invalidate();
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) PositionChart(n);
}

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
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) PositionChart(n);
}

void TReportForm::AdjustRowsAndColumnsExecute() {
  const TShapeCommandRunning running(commandDepth_);
  CancelCutCopy(true);
  int rows = RowsBox->value();
  int columns = ColsBox->value();
  // Widths and heights changed since the last save survive the new size.
  try {
    HeaderFromWindow();
  } catch (const std::exception&) {
  }
  TReportShape shape = Shape();
  const bool applied = ResizeReport(shape, Header, rows, columns);
  RowsBox->setValue(rows);
  ColsBox->setValue(columns);
  if (!applied) return;
  ApplyReportHeader();
  rowHeights_ = RGrid->Model().RowHeights;
  AfterShapeChange();
}

void TReportForm::FixedColRijAanUitExecute() {
  Header.FixedOn = Command("FixedColRijAanUit")->isChecked() ? 1 : 0;
  FixedBoxChanged();
}

void TReportForm::FixedBoxChanged() {
  Header.FixedRows = static_cast<uint8_t>(FixedRowsBox->value());
  Header.FixedCols = static_cast<uint8_t>(FixedColsBox->value());
  TKVGridModel& m = RGrid->Model();
  const bool on = Header.FixedOn == 1;
  m.SetFixedRows(on ? std::min<int>(Header.FixedRows, m.GetRows() - 1) : 1);
  m.SetFixedCols(on ? std::min<int>(Header.FixedCols, m.GetColumns() - 1) : 1);
  RGrid->Invalidate();
  RGrid->Invalidate();
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) PositionChart(n);
}

// ---- Charts ----------------------------------------------------------------------------------------------

void TReportForm::MarkChartArea(const TReportChart& chart, bool on) {
  for (int c = std::max(1, chart.AreaLeft); c <= std::min<int>(chart.AreaRight, kReportColumns); ++c)
    for (int r = std::max(1, chart.AreaTop); r <= std::min<int>(chart.AreaBottom, kReportRows); ++r) {
      uint32_t& f = View.Cell(c, r).Flags;
      f = on ? (f | kReportChartAreaMark) : (f & ~kReportChartAreaMark);
    }
}

void TReportForm::AddGraphExecute() {
  editor_.ReportChanged = true;
  CancelCutCopy(true);
  const TGridRect sel = Selection();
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
  const std::string layout = ctx_.SettingsDir + "RapportStandaard.gof";
  if (std::filesystem::exists(layout)) {
    TGrafIt engine;
    engine.LoadSettingsFile(layout, chart.Settings, chart.Fit, chart.Background, chart.Titles);
  }
  TRect at{};
  RGrid->CellRect(sel.Left, sel.Top, at);
  SerieEditor->Edit(static_cast<int>(Charts.size()) + 1, true, chart, Sheet.RowCount, Sheet.ColCount,
                    RGrid->viewport()->mapToGlobal(QPoint(at.Left, at.Top)));
}

void TReportForm::ChangeSeriesExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(Charts.size())) {
    ShowWarning(kReportNoChartSelected);
    return;
  }
  TRect at{};
  const TGridRect sel = Selection();
  RGrid->CellRect(sel.Left, sel.Top, at);
  SerieEditor->Edit(SelectedChart, false, Charts[static_cast<std::size_t>(SelectedChart - 1)], Sheet.RowCount,
                    Sheet.ColCount, RGrid->viewport()->mapToGlobal(QPoint(at.Left, at.Top)));
}

void TReportForm::SerieEditorDone(int n, bool isNew, const TReportChart& chart) {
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
  BuildChart(n);
}

void TReportForm::CreateChartControl(int n) {
  TReportChart& chart = Charts.at(static_cast<std::size_t>(n - 1));
  auto* box = new TGrafitBox(RGrid->viewport());
  box->setObjectName(QString("ReportChart%1").arg(n));
  box->GraphNr = n;
  box->RightMouseOptions = false;
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& pos) {
    SelectChart(box->GraphNr);
    QMenu menu(this);
    menu.setObjectName("ChartPopup");
    for (const char* name : {"GraphSettings", "ChangeSeries", "MoveGraph", "DelGraph"}) menu.addAction(Command(name));
    menu.exec(box->mapToGlobal(pos));
  });
  box->OnGraphSelect = [this](int nr) { SelectChart(nr); };
  box->ChangeTitles = [this](TGraphTitles& titles) {
    for (std::string* t : {&titles.Header1, &titles.Header2, &titles.YTitle, &titles.Y2Title, &titles.XTitle})
      *t = ResolveReportChartText(*t, Sheet, View, session_.Regional.UserFormatSettings);
  };
  TGrafIt& g = box->GrafIt();
  g.Settings = chart.Settings;
  g.FitSettings = chart.Fit;
  g.Background = chart.Background;
  g.Data.UserTitles = chart.Titles;
  if (ChartBoxes.size() < static_cast<std::size_t>(n)) ChartBoxes.resize(static_cast<std::size_t>(n), nullptr);
  ChartBoxes[static_cast<std::size_t>(n - 1)] = box;
  MarkChartArea(chart, true);
  ShowView();
  PositionChart(n);
  box->raise();
  BuildChart(n);
}

void TReportForm::BuildChart(int n) {
  if (n < 1 || n > static_cast<int>(Charts.size()) || static_cast<std::size_t>(n) > ChartBoxes.size()) return;
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(n - 1)];
  if (!box) return;
  const TReportChart& chart = Charts[static_cast<std::size_t>(n - 1)];
  TGrafIt& g = box->GrafIt();
  g.Data.UserTitles = chart.Titles;
  const auto askOff = [this](const std::string& question) {
    if (!ChartMessagesOn) return;
    // The activation that follows the box does not build the charts again.
    ChartMessageShown = true;
    if (AskConfirmation(question + "\r\rWilt u grafiek foutmeldingen uitzetten?")) ChartMessagesOn = false;
  };
  try {
    if (chart.ChartKind == rckXY && g.Settings.GraphType != static_cast<uint8_t>(TGChartType::XY))
      box->SetGraphType(TGChartType::XY);
    if (chart.ChartKind == rckLine && g.Settings.GraphType == static_cast<uint8_t>(TGChartType::XY))
      box->SetGraphType(TGChartType::Line);
    const TReportChartValues v = ReportChartValues(chart, Sheet, View, session_.Regional.UserFormatSettings);
    box->SetSerieNames(std::vector<std::string>(v.Names.begin() + 1, v.Names.end()));
    if (v.MissingX) {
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
      if (!v.Error.empty())
        askOff("Fout tijdens het aanmaken van grafiek " + std::to_string(n) + "! Interne foutmelding \"" + v.Error +
               "\"");
    }
    box->UpdateTitles();
    box->PrepareGraph(true);
    box->update();
  } catch (const std::exception& e) {
    askOff("Fout tijdens het aanmaken van grafiek " + std::to_string(n) + "! Interne foutmelding \"" + e.what() +
           "\"");
  }
}

void TReportForm::BuildAllCharts() {
  ChartMessageShown = false;
  for (int n = 1; n <= static_cast<int>(Charts.size()); ++n) BuildChart(n);
}

void TReportForm::PositionChart(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > ChartBoxes.size() || !ChartBoxes[static_cast<std::size_t>(n - 1)]) return;
  TReportChart& chart = Charts[static_cast<std::size_t>(n - 1)];
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(n - 1)];
  const TKVGridModel& m = RGrid->Model();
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
  const auto x = [&](int c) {
    int v = fixedW;
    for (int k = RGrid->LeftCol(); k < c; ++k) v += width(k) + 1;
    for (int k = c; k < RGrid->LeftCol(); ++k) v -= width(k) + 1;
    return v;
  };
  const auto y = [&](int r) {
    int v = fixedH;
    for (int k = RGrid->TopRow(); k < r; ++k) v += height(k) + 1;
    for (int k = r; k < RGrid->TopRow(); ++k) v -= height(k) + 1;
    return v;
  };
  chart.RectLeft = x(chart.AreaLeft);
  chart.RectRight = x(chart.AreaRight + 1) - 1;
  chart.RectTop = y(chart.AreaTop);
  chart.RectBottom = y(chart.AreaBottom + 1) - 1;
  const QSize view = RGrid->viewport()->size();
  const bool overlaps = chart.RectLeft < view.width() && chart.RectRight > fixedW && chart.RectTop < view.height() &&
                        chart.RectBottom > fixedH;
  box->setGeometry(chart.RectLeft, chart.RectTop, std::max(1, chart.RectRight - chart.RectLeft),
                   std::max(1, chart.RectBottom - chart.RectTop));
  box->setVisible(overlaps);
  if (n == SelectedChart) ShowChartMark();
}

void TReportForm::SelectChart(int n) {
  if (n == SelectedChart) return;
  SelectedChart = n;
  ShowChartMark();
}

void TReportForm::ShowChartMark() {
  // The selected chart is framed: a frame just around its control, beneath it.
  if (!chartMark_) {
    chartMark_ = new QFrame(RGrid->viewport());
    chartMark_->setObjectName("ChartMark");
    chartMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chartMark_->setStyleSheet("QFrame#ChartMark { border: 3px solid #1E64C8; }");
  }
  const bool shown = SelectedChart >= 1 && static_cast<std::size_t>(SelectedChart) <= ChartBoxes.size() &&
                     ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)] &&
                     ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)]->isVisible();
  chartMark_->setVisible(shown);
  if (!shown) return;
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)];
  chartMark_->setGeometry(box->geometry().adjusted(-3, -3, 3, 3));
  chartMark_->stackUnder(box);
}

void TReportForm::GraphSettingsExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(ChartBoxes.size())) return;
  TGrafitBox* box = ChartBoxes[static_cast<std::size_t>(SelectedChart - 1)];
  TOptionsForm options(box->GrafIt(), box, this);
  options.exec();
  editor_.ReportChanged = true;
  BuildChart(SelectedChart);
}

void TReportForm::MoveGraphExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(Charts.size())) {
    ShowWarning(kReportNoChartSelected);
    return;
  }
  if (!AskConfirmation("Wilt u de grafiek verplaatsen naar het geselecteerde gebied?")) return;
  TReportChart& chart = Charts[static_cast<std::size_t>(SelectedChart - 1)];
  MarkChartArea(chart, false);
  const TGridRect sel = Selection();
  chart.AreaLeft = sel.Left;
  chart.AreaTop = sel.Top;
  chart.AreaRight = sel.Right;
  chart.AreaBottom = sel.Bottom;
  MarkChartArea(chart, true);
  editor_.ReportChanged = true;
  ShowView();
  PositionChart(SelectedChart);
}

void TReportForm::DelGraphExecute() {
  if (SelectedChart < 1 || SelectedChart > static_cast<int>(Charts.size())) {
    ShowWarning(kReportNoChartSelected);
    return;
  }
  const int n = SelectedChart;
  if (!AskConfirmation("Grafiek " + std::to_string(n) + " wordt verwijderd! Wilt u doorgaan?")) return;
  MarkChartArea(Charts[static_cast<std::size_t>(n - 1)], false);
  delete ChartBoxes[static_cast<std::size_t>(n - 1)];
  ChartBoxes.erase(ChartBoxes.begin() + (n - 1));
  Charts.erase(Charts.begin() + (n - 1));
  for (std::size_t k = 0; k < ChartBoxes.size(); ++k)
    if (ChartBoxes[k]) ChartBoxes[k]->GraphNr = static_cast<int>(k) + 1;
  SelectedChart = 0;
  ShowChartMark();
  editor_.ReportChanged = true;
  ShowView();
}

void TReportForm::FreeCharts() {
  for (TGrafitBox* box : ChartBoxes) delete box;
  ChartBoxes.clear();
  Charts.clear();
  SelectedChart = 0;
  ShowChartMark();
}

void TReportForm::PrintChartsOnPage(TPrintDevice& device, TPrintWindows& windows, const std::vector<int>& colWidths,
                                    const std::vector<int>& rowHeights, int startRow, int startCol, int lastRow,
                                    int lastCol, int xLeft, int topY) {
  const auto at = [](const std::vector<int>& sizes, int from, int to, int origin) {
    int v = origin;
    for (int k = from; k < to; ++k) v += static_cast<std::size_t>(k) < sizes.size() ? sizes[static_cast<std::size_t>(k)] : 0;
    return v;
  };
  for (std::size_t k = 0; k < Charts.size() && k < ChartBoxes.size(); ++k) {
    const TReportChart& chart = Charts[k];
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
