// The count and totals of a period's transactions per transaction code, without a widget: the
// codes in the order they first occur (codes that differ only in case are one, shown as first
// written), the table, the window's caption (window 78), its chart and the scratch selection its
// drill-down hands to the transaction list.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/WSelecties.h"
#include "engine/overviews/KVBHOverzichtCharts.h"

namespace kv {

inline constexpr int kCodeTotalsTag = 78;
inline constexpr const char* kCodeTotalsModule = "KV_CodeTotals";

struct TCodeTotal {
  std::string Code;  // as its first transaction in date order wrote it
  int Count = 0;
  double Sum1 = 0;  // income, or every amount without source-type mode
  double Sum2 = 0;  // expense
};

// One walk over the transactions dated start..end that carry a code. In source-type mode income
// goes to Sum1, expense to Sum2 and any other pair only counts; otherwise every amount goes to
// Sum1.
std::vector<TCodeTotal> CodeTotals(const Book& book, TDateTime start, TDateTime end);

// "Totalen per code: <start> t/m <end>".
std::string CodeTotalsCaption(const Session& session, TDateTime start, TDateTime end);

// The table: "Code", "Aantal", then "Inkomsten", "Uitgaven", "Saldo" in source-type mode, else
// "Total bedrag"; a row per code in the order of first occurrence, then sorted by the grid's own
// sort column and mode.
void FillCodeTotalsGrid(const Book& book, TDateTime start, TDateTime end, TKVGridModel& g);

// The chart: a point per code row as shown, one series ("Total bedrag") or three (income,
// expense, balance), named by their headers.
TBHChart CodeTotalsChart(const Session& session, const TKVGridModel& g, TDateTime start, TDateTime end);

// The scratch selection for the code of the selection's top row over the period; false when
// the table has no code there.
bool CodeTotalsSelectie(const TKVGridModel& g, TDateTime start, TDateTime end, WSelecties& out);

}  // namespace kv
