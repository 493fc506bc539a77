// What the accounting overviews' charts show, read from the grids as the fillers leave them:
// the series with their names and values, the point labels and the default titles. The window
// hands such a chart to the chart window; nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/overviews/KVBHOverzichten.h"

namespace kv {

inline constexpr int kBHMaxNamedSeries = 99;

struct TBHChart {
  std::vector<std::string> SerieNames;       // series 1..n
  std::vector<std::vector<double>> Values;   // per series, per point
  std::vector<std::string> XLabels;          // per point
  std::string Title, SubTitle, YTitle, XTitle;
  int Points() const { return static_cast<int>(XLabels.size()); }
};

// Whether a data cell (columns 1 to the last, rows 1 to Rows - 2) of either grid is below 0.
bool BHHasNegatives(const TKVGridModel& income, const TKVGridModel& expense);

// The distribution chart: the charted grid's rows 1 to Rows - 2 - T (T = 1 with totals) in the
// order shown; the first 99 are series named by their first column, the values of the others
// are added up per column into "Overige" when one of those sums is above 0. The points are the
// income grid's columns 1 to Cols - 1 - T with their headers; the titles are `label`.
TBHChart BHVerdelingChart(const TKVGridModel& charted, const TKVGridModel& income, bool totalen,
                          const std::string& label);

// The chart of one grid of tab 0: the accounts (every row between header and total), the asset
// sources (the rows above "Totaal Vermogensbronnen", or with "Totaal rekeningen" every row
// between header and total) or the loans (rows 1 to Rows - 4, or with "Totaal rekeningen" the
// two total rows). The periods: every year, or the start balance and the months.
TBHChart BHVermogenChart(const TKVGridModel& grid, TBHGrid which, bool monthsMode, bool rekTot,
                         const std::string& label);

// "Totaal saldo's": the accounts' total, the asset sources' total, the loans' total and the
// grand total of the lowest grid shown, over the accounts grid's periods.
TBHChart BHVermogenTotaalChart(const TKVGridModel& accounts, const TKVGridModel& assets, const TKVGridModel& loans,
                               bool assetsShown, bool loansShown, bool monthsMode, const std::string& caption);

// "Saldo's" of tab 3: the rows of one group from the balances grid's selection (the members
// above a group's total row with "Groepbronnen", else the selected group totals or sources of
// one group) over the period columns, the subtitle the group's name where it names one.
TBHChart BHSaldosChart(const Book& book, const TBHOverzichtState& state, const TKVGridModel& grid,
                       const std::string& label);

inline constexpr const char* kBHVerdelingNegatiefWarning =
    "De gegevens bevatten negatieve getallen! Deze worden niet weergegeven in de grafiek!";

// "Totalen" of tab 1: column `col` of both grids (sorted by it, descending) as one series per
// row above 0, the income rows on point "Inkomsten" and the expense rows on point "Uitgaven";
// at most 50 income series when both together pass 100, at most 99 in all; the rest in
// "Overige". `negative` tells whether a value of the rows 1 to Rows - 2 was below 0.
TBHChart BHInkUitVerdChart(const TKVGridModel& income, const TKVGridModel& expense, int col, int inkRowCount,
                           int uitRowCount, bool& negative);

}  // namespace kv
