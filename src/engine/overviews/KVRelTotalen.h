// The totals of a period between counterparties and sources, without a widget: for one
// counterparty a row per source ("Totalen per Relatie"), or for one source a row per
// counterparty ("Totalen per Bron"), each with the two sums of one walk over the transactions.
// Also the window's state and the words it keeps (window 61), its opening rules, caption,
// distribution chart, the scratch selection its drill-down hands to the transaction list, and
// the printing of a totals table that the code totals share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/WSelecties.h"
#include "engine/overviews/KVBHOverzichtCharts.h"

namespace kv {

inline constexpr int kRelTotalsTag = 61;
inline constexpr const char* kRelTotalsModule = "KV_RelTotals";
inline constexpr int kTotalsHelpContext = 7310;
// The amounts a drill-down's selection lets through.
inline constexpr double kTotalsMaxBedrag = 100000000;

// The view the table was last filled for.
enum TRelTotalsView : int { rtvNone = 0, rtvPerRelatie = 1, rtvPerBron = 2 };

struct TRelTotalsState {
  TDateTime StartDate = 0, EndDate = 0;
  int BronIndex = 0;   // the source of "Totalen per Bron"
  int RelatieId = 0;   // the counterparty of "Totalen per Relatie", as transactions store it
  bool PerRelatie = true;
  bool ShowInactive = false;  // the counterparty box offers those of category 99 too
  int FilledView = rtvNone;
  // The candidate (source index, or counterparty index) of each stored data row of the last fill.
  std::vector<int> RowItems;
};

// Words 1..4 of the entry (counterparty, view, source, inactive ones) when it holds data.
void ReadRelTotalsFormData(const TFormDataEntry& entry, TRelTotalsState& s);
void WriteRelTotalsFormData(TFormDataEntry& entry, const TRelTotalsState& s);

// The opening rules after the words were read: a source outside the book becomes the current
// one; the period is the current book year; a stored counterparty of category 99 switches the
// inactive ones on, an unknown one gives way to the first that is not of category 99 (0 when
// there is none).
void OpenRelTotals(Book& book, const Session& session, TRelTotalsState& s);

// The counterparty box's entries, in the book's order: every counterparty's number and display
// text, those of category 99 only with showInactive; no "<Geen>" and no "<Alle>". The box keeps
// the numbers, so two counterparties of one display text stay apart.
struct TRelTotalsRelatie {
  int32_t Nummer = 0;
  std::string Text;
};
std::vector<TRelTotalsRelatie> RelTotalsRelatieList(const Book& book, bool showInactive);

// "Relatie versus Bron - Totalen per relatie "X"" or "... per bron "Y"".
std::string RelTotalsCaption(const Book& book, const TRelTotalsState& s, const std::string& relatieText);

// The two sums per candidate (index 1..N: sources in the per-counterparty view, counterparties
// in the per-source view; entry 0 unused), from one walk over the transactions of the period.
std::vector<std::array<double, 2>> RelTotals(const Book& book, const TRelTotalsState& s);

// The table: a row per candidate whose two sums add up to more than 0, in index order; in
// source-type mode a "Totaal" row below them. Sets FilledView and RowItems; then sorts by the
// grid's own sort column and mode.
void FillRelTotalsGrid(const Book& book, TRelTotalsState& s, TKVGridModel& g);

// The distribution chart: the data rows ("Totaal" left out) by |column 1| + |column 2|, largest
// first; the first 99 a series each (named by column 0) with points for columns 1 and 2, the
// rest summed into "Overige" when either sum is above 0.
TBHChart RelTotalsChart(const TKVGridModel& g);

// The scratch selection for the transactions behind the current row: the row's source and
// counterparty over the period. False for the header and the "Totaal" row.
bool RelTotalsSelectie(const Book& book, const TRelTotalsState& s, const TKVGridModel& g, WSelecties& out);

// The window's print settings as it sets them when it shows: font scale, selection, page scale,
// column headers and column widths are offered.
void TotalsPreparePrintSettings(Book& book, int tag);
// The table under the window's caption, after `periodLine` when that is not empty; false when
// nothing was printed.
bool PrintTotalsTable(Book& book, TPrintEngine& engine, int tag, const char* module, const std::string& caption,
                      const std::string& periodLine, TKVGridModel& grid, TKVGridPrinter& printer);

// "Periode: <start> t/m <end>" in the short date format.
std::string TotalsPeriodText(const Session& session, TDateTime start, TDateTime end);

}  // namespace kv
