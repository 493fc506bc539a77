// The distribution of income and expense: where the money of a period came from and where it
// went, in an income grid ("Inkomstenverdeling") and an expense grid ("Uitgavenverdeling"),
// one row per source, per main group and for the investment funds together, one column per
// year (or month), with optional totals, percentages and averages per month.
#pragma once

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

struct TVerdelingOpties {
  bool UseMainGroups = false;    // "Gebruik Hoofdgroepen"
  bool NetFundTotals = false;    // "Netto Beleggingsfonds-totalen"
  bool ShowPercentages = false;  // "Percentages"
  bool Totalen = false;          // "Totalen": a total column and a balance row
  bool GemPerMaand = false;      // "Gemiddelde per maand" (years only)
  bool BelfTotals = false;       // "Beleggingsfonds rendementen": the fund sources count
};

// The data rows (source, main-group and fund rows) the fill put into each grid, which the
// chart of the two grids reads.
struct TVerdelingRijen {
  int InkRowCount = 0;
  int UitRowCount = 0;
};

// Years firstYear..lastYear into both grids, each sized anew and sorted by its own sort
// column and mode over its data rows.
TVerdelingRijen FillVerdelingJaarOverzicht(const Book& book, const Session& session, int firstYear, int lastYear,
                                           TKVGridModel& income, TKVGridModel& expense, const TVerdelingOpties& opties);

// Months firstMonth..lastMonth of `year`; GemPerMaand is not used.
TVerdelingRijen FillVerdelingMaandOverzicht(const Book& book, const Session& session, int year, int firstMonth,
                                            int lastMonth, TKVGridModel& income, TKVGridModel& expense,
                                            const TVerdelingOpties& opties);

// The months a year column covers for the average per month: 12 x (days of the year - the
// days left out) / days of the year. Left out: in the first year of the range when it is the
// first book year, the day number of the book's first transaction when that falls after
// January of it; in the current calendar year before December, the days after today. Can be 0
// (a book whose first transaction is dated 31 December); the fill then divides nothing.
double VerdelingMaanden(const Book& book, const Session& session, int year, int firstYearOfRange);

}  // namespace kv
