// The balances of several sources or groups side by side, without a widget: the month grid
// (one row per month, one column per item, net movements or running balances, with a view of
// one item per year), the year grid (a block of balance kinds per item, one column per book
// year) and the balances grid (one row per item over a period). Also the window's state, the
// words it keeps in its window-data entry (window 25), its captions, its chart limits and
// charts, and what a drill-down from a cell asks for.
#pragma once

#include <cstdint>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAlgFunkties.h"
#include "engine/overviews/KVBHOverzichtCharts.h"
#include "engine/overviews/KVBHOverzichten.h"

namespace kv {

inline constexpr int kMaandsaldosTag = 25;
inline constexpr const char* kMaandsaldosModule = "KV_MultiBronGroepOverzicht";
inline constexpr uint16_t kMaandsaldosMarker = 11111;
inline constexpr int kMSMaxSeries = 100;

// The grids, as the window's tabs fill them.
enum TMSGridKind : int { msgNone = 0, msgMaand = 1, msgJaar = 2, msgSaldos = 3 };
// The month grid's modes.
enum TMSMonthMode : int { mmNetto = 1, mmCumulatief = 2, mmStandaard = 3 };

struct TMaandsaldosState {
  TSelectedArray SelBronnen{0};  // 1-based: entry 0 unused
  TSelectedArray SelGroepen{0};
  TSelectedArray ShownItems{0};  // the balances grid's rows: sources, or group lines
  int ItemCount = 0;
  bool ShowBronnen = true;
  bool GroupMembers = false;  // the sources shown are the members of one group
  int GroepIndex = 0;         // then: the group entry whose members are shown
  TDateTime StartDate = 0, EndDate = 0;
  int YearFrom = 0, YearTo = 0;
  int MonthMode = mmNetto;
  int PerYearItem = 1;
  int RowsPerItem = 0;
  int GridKind = msgNone;
  bool Ready = false;
  // Options of the month tab.
  bool MaandTotalen = false, PerJaar = false;
  // Options of the year tab.
  bool JaarStart = false, JaarIn = false, JaarUit = false, JaarEind = false, JaarNetto = false;
  bool JaarTotalen = false, JaarGemiddelden = false, OSBinnenGroep = false;
  // Options of the balances tab.
  bool AlleItems = false, SaldosTotalen = false;
  bool Decimalen = true;
  int SavedSortColumn = 0, SavedSortMode = 0;
  std::string ItemWord = "Bronnen";
  std::string ChartTitle;

  bool SaldoMode() const { return MonthMode == mmCumulatief || MonthMode == mmStandaard; }
  bool Cumulative() const { return MonthMode == mmCumulatief; }
  int StartYear() const;
  int StartMonth() const;
  int EndYear() const;
  int EndMonth() const;
  // The selection the month and year grids show.
  const TSelectedArray& Selection() const { return ShowBronnen ? SelBronnen : SelGroepen; }
  int Item(int i) const;  // 0 outside the selection
};

// Reads the entry as the window's show step does: the month mode and the decimals always, the
// rest only under the layout marker; without the marker only "Netto Jaarsaldo's" is checked.
// Then the opening rules: "Eindsaldo" when no kind is checked, "Totalen" wins from
// "Gemiddelden", the period (default 1 January of the current book year to today; an end that
// was today when stored is today again) and the year range within the book years.
void ReadMaandsaldosFormData(const TFormDataEntry& entry, TMaandsaldosState& s, const Book& book, int curBoekjaar,
                             TDateTime today);
void WriteMaandsaldosFormData(TFormDataEntry& entry, const TMaandsaldosState& s, TDateTime today);

// "Totalen" or "Gemiddelden per bron/groep" of the year tab checked: the other one unchecks.
void MSSetJaarTotalen(TMaandsaldosState& s, bool totalen, bool checked);

// The item word, the window caption and the chart title for a grid kind; ItemCount follows the
// selection.
std::string MSSetCaptions(const Book& book, const Session& session, TMaandsaldosState& s, int kind);

// The name of item i of the selection (a source's or group entry's name).
std::string MSItemName(const Book& book, const TMaandsaldosState& s, int item);

// The three grids. The month and year grids do nothing before Ready.
void FillMaandGrid(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g);
void FillJaarGrid(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g);
void FillSaldosGrid(const Book& book, const Session& session, TMaandsaldosState& s, TKVGridModel& g);

// The year chart: one series per item row (the totals block left out), one point per year.
// Empty (with the warning text in `warning`) when there are more than 100 series.
std::string MSJaarChartWarning();
std::string MSMaandChartWarning();
bool MSJaarChartTooLarge(const TMaandsaldosState& s);
TBHChart MSJaarChart(const TMaandsaldosState& s, const TKVGridModel& g);
// The month chart of the normal view: one series per item column, one point per month.
bool MSMaandChartTooLarge(const TMaandsaldosState& s);
TBHChart MSMaandChart(const TMaandsaldosState& s, const TKVGridModel& g, const std::string& modeCaption);
// The month balances of one item per year: one series per year of the period, twelve points.
// From the per-year view each year's column; from the normal view the months of `column`.
std::string MSPerJaarChartWarning();
bool MSPerJaarChartTooLarge(const TMaandsaldosState& s);
TBHChart MSPerJaarChart(const TMaandsaldosState& s, const TKVGridModel& g, const std::string& modeCaption, int column);

// The charts and their settings files, line and bar.
enum TMSChart : int { mcJaar, mcMaand, mcPerJaar };
std::string MSChartFile(const TMaandsaldosState& s, int chart, bool bar);

// "Overschrijvingen" from the current cell of the grid shown.
TBHDrillDown MSDrillDown(const Book& book, const TMaandsaldosState& s, const TKVGridModel& g);

// The window's print settings as it sets them when it shows: font scale, selection, column
// widths, page scale and column headers are offered.
void MSPreparePrintSettings(Book& book);
// The grid under the window's caption; false when nothing was printed.
bool PrintMaandsaldos(Book& book, TPrintEngine& engine, const std::string& caption, TKVGridModel& grid,
                      TKVGridPrinter& printer);

}  // namespace kv
