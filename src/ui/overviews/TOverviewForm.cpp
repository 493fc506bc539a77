/*
 * Copies a computed chart into the chart control, runs the chart window on it, and does the set-up
 * that overview windows share for grids, printing and period boxes. Chart data goes from a
 * TBHChart through FillOverviewChart into the control; DrawOverviewChart adds titles and drawing.
 * For a distribution, RunDistributionChart sets GrafForm and ChartIncome before the first call of
 * the draw function, so that the function finds both. RunChartWindow then blocks until the window
 * closes and clears GrafForm.
 */
#include "ui/overviews/TOverviewForm.h"

#include <algorithm>
#include <utility>

#include "engine/components/chart/GrafitUtils.h"
#include "engine/components/chart/KVGrafForm.h"
#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVRegional.h"
#include "engine/platform/KVDateCore.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/KV3_RibbonUtilsQt.h"
#include "engine/components/grid/KVGridPrint.h"
#include "ui/tools/launchers/KZLaunchersQt.h"

namespace kv {

void FillOverviewChart(TGrafitBox& box, const TBHChart& chart, int series, bool cutTitles) {
  TGrafIt& g = box.GrafIt();
  // The control counts series and points from 1 and the chart counts from 0, hence the shifts by
  // one below. An empty chart still gets one point.
  box.InitData(series, std::max(1, chart.Points()), false);
  for (int p = 0; p < chart.Points(); ++p) box.SetXLabel(p + 1, chart.XLabels[static_cast<std::size_t>(p)]);
  // The names decide how many series are copied, capped at kMaxSeries; Values must hold a vector
  // for each of them.
  const int n = std::min<int>(static_cast<int>(chart.SerieNames.size()), kMaxSeries);
  for (int s = 0; s < n; ++s) {
    g.Data.SerieNames[static_cast<std::size_t>(s + 1)] = chart.SerieNames[static_cast<std::size_t>(s)].substr(0, 60);
    const std::vector<double>& v = chart.Values[static_cast<std::size_t>(s)];
    // A series shorter than the chart leaves its last points as InitData left them, and surplus
    // values are dropped.
    for (int p = 0; p < static_cast<int>(v.size()) && p < chart.Points(); ++p)
      box.SetValue(s + 1, p + 1, v[static_cast<std::size_t>(p)]);
  }
  g.Data.NumberOfSeries = static_cast<uint8_t>(n);
  const auto title = [cutTitles](const std::string& t) { return cutTitles ? t.substr(0, 60) : t; };
  g.Data.DefaultTitles.Header1 = title(chart.Title);
  g.Data.DefaultTitles.Header2 = title(chart.SubTitle);
  g.Data.DefaultTitles.YTitle = title(chart.YTitle);
  g.Data.DefaultTitles.XTitle = title(chart.XTitle);
}

TOverviewForm::TOverviewForm(QWidget* owner, int tag, Book& book, Session& session)
    : TRibbonForm(owner, tag), book_(book), session_(session) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMinimumSize(700, 300);
  if (StdFormBottomPanel) StdFormBottomPanel->hide();
}

bool TOverviewForm::ChartWindowShowsIncome() const {
  TGrafFormSwitches switches;
  ReadGrafFormSwitches(FormDataEntry(book_.Tables.FormDataTable, kGrafFormTag), false, switches);
  return switches.IncomeDistribution;
}

TKVGrid* NewOverviewGrid(QWidget* parent, const Session& session, const char* name) {
  auto* grid = new TKVGrid(session.Regional.UserFormatSettings, {}, parent);
  grid->setObjectName(name);
  TKVGridModel& m = grid->Model();
  m.FiltersAllowed = false;
  m.MarkRows = false;
  m.ColorSorted = false;
  grid->OnExportNumber = [](double value) { SendToCalculator(value); };
  return grid;
}

void DrawOverviewChart(TGrafForm& form, const TBHChart& chart, int series) {
  TGrafitBox& box = *form.GrafitBox1;
  FillOverviewChart(box, chart, series);
  box.PrepareGraph(false);
  box.UpdateTitles();
  box.PrepareGraph(true);
}

void NameSeriesSwitches(TGrafFormSetup& setup, const TBHChart& chart, int count) {
  setup.SeriesPanel = true;
  // With count 4 and two series names, captions 0 and 1 are set and the others keep what `setup`
  // already had.
  for (int k = 0; k < count && k < 4 && k < static_cast<int>(chart.SerieNames.size()); ++k)
    setup.Series[static_cast<std::size_t>(k)].Caption = chart.SerieNames[static_cast<std::size_t>(k)];
}

void TOverviewForm::RunChartWindow(TGrafForm& form) {
  // The form belongs to the caller, so the pointer must not outlive this call; exec returns once
  // the window is closed.
  GrafForm = &form;
  HideFloatingWindows();
  form.exec();
  GrafForm = nullptr;
}

void TOverviewForm::RunDistributionChart(TGrafFormSetup setup, const std::function<void(bool)>& draw) {
  // The call-back has to be in `setup` before the form is made, because `setup` is moved into it.
  // The lambda keeps its own copy of `draw`.
  auto& sideSwitched = setup.MultiYearMode ? setup.CallBacks.MYGraph : setup.CallBacks.MaandJaarGraf;
  sideSwitched = [this, draw](bool income, bool loadSettings) {
    ChartIncome = income;
    draw(loadSettings);
  };
  TGrafForm form(this, {book_, session_}, std::move(setup));
  ChartIncome = ChartWindowShowsIncome();
  // RunChartWindow sets this again, but the first draw comes before that and already needs the
  // window.
  GrafForm = &form;
  draw(true);
  RunChartWindow(form);
}

void TOverviewForm::SetUpGridPrinter(TKVGridPrinter& printer) const {
  printer.ScreenPixelsPerInch = logicalDpiX();
  printer.CurrencySymbol = ValutaSymbol(session_, session_.ValutaMode != 0);
}

void TOverviewForm::FillPeriodBoxSets(bool readBoxes, TDateTime& start, TDateTime& end,
                                      const std::array<QComboBox*, 4>& shown, const std::array<QComboBox*, 4>& other) {
  TRibbonRange range;
  range.RibbonStartDate = EncodeDate(book_.FirstBoekjaar, 1, 1);
  range.RibbonEndDate = EncodeDate(book_.LastBoekjaar, 12, 31);
  FillRibbonYearMonthComboboxes(range, readBoxes, start, end, shown[0], shown[1], shown[2], shown[3]);
  // Passing false leaves this second set unread: it only shows the period that the first call
  // settled, so the two calls cannot change places.
  FillRibbonYearMonthComboboxes(range, false, start, end, other[0], other[1], other[2], other[3]);
}

}  // namespace kv
