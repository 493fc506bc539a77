// What the accounting overviews, the year overview and the month balances share: the book and
// the session they show, the chart window they open (kept while it shows, for its call-backs),
// the side the distribution charts start on, the last drill-down, the window's words written
// once on closing, and the roads to the chart window and to paper.
#pragma once

#include <array>
#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "engine/overviews/KVBHOverzichten.h"
#include "ui/components/ribbon/TRibbonForm.h"

class QComboBox;

namespace kv {

// The program's calls (the transaction list of a source or group over a period) that the
// overview windows' contexts hold.
class TBHOverzichtenCalls;
class TGrafForm;
struct TGrafFormSetup;
class TGrafitBox;
class TKVGrid;
class TKVGridPrinter;

// The chart's series, values, point labels and default titles into the chart control, at most
// `series` series; `cutTitles` keeps the titles to the 60 characters the chart record holds.
void FillOverviewChart(TGrafitBox& box, const TBHChart& chart, int series, bool cutTitles = false);
// `chart` in the chart window's control (at most `series` series), drawn with its titles.
void DrawOverviewChart(TGrafForm& form, const TBHChart& chart, int series);
// The chart window's series switches shown, the first `count` named after the chart's series.
void NameSeriesSwitches(TGrafFormSetup& setup, const TBHChart& chart, int count);
// A table of an overview window named `name`, made in `parent` with the session's formats: no
// filters, marks or colour bands, and a number exported from it goes to the calculator.
TKVGrid* NewOverviewGrid(QWidget* parent, const Session& session, const char* name);

class TOverviewForm : public TRibbonForm {
  Q_OBJECT
public:
  // What the last "Overschrijvingen" decided (a beep, a list opened, nothing).
  TBHDrillDown LastDrillDown;
  // The chart window while a chart shows (its call-backs redraw into it).
  TGrafForm* GrafForm = nullptr;
  // Whether the distribution chart shows the income side.
  bool ChartIncome = true;

protected:
  // The window without a help button in its title bar and without the bottom bar, at least 700
  // by 300 pixels.
  TOverviewForm(QWidget* owner, int tag, Book& book, Session& session);

  // Whether the chart window last showed the income side of a distribution: where the first
  // distribution chart starts.
  bool ChartWindowShowsIncome() const;
  // The chart window shown modally over the hidden floating windows; GrafForm while it shows.
  void RunChartWindow(TGrafForm& form);
  // The chart window of a distribution made from `setup` and run as RunChartWindow does.
  // `draw(loadSettings)` draws the chart of the side ChartIncome names: first on the side the chart
  // window last showed (once GrafForm holds the window), then each time the window switches sides
  // (its multi-year or its month and year call-back, as `setup` is in multi-year mode or not).
  void RunDistributionChart(TGrafFormSetup setup, const std::function<void(bool loadSettings)>& draw);
  // A table's printer set to the screen's pixels and the shown currency.
  void SetUpGridPrinter(TKVGridPrinter& printer) const;
  // One period in the two sets of period boxes (start year, end year, start month, end month)
  // that two ribbon pages show: read from `shown` when `readBoxes`, within the book's years, then
  // shown by both sets.
  void FillPeriodBoxSets(bool readBoxes, TDateTime& start, TDateTime& end, const std::array<QComboBox*, 4>& shown,
                         const std::array<QComboBox*, 4>& other);

  Book& book_;
  Session& session_;
  // The window's words and state are written once, on the first close.
  bool written_ = false;
};

}  // namespace kv
