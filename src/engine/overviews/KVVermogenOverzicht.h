// The assets overviews: what the household owns and owes, period by period, in three grids:
// bank accounts and investment funds, asset sources ("Vermogensbronnen", with the residual
// value of the possessions on request), and loans, each with its totals and a grand total per
// period. Over a range of years each cell is a year-end balance; over months of one year the
// grids hold the balance at the start of the first month, one per month end and the change.
#pragma once

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

struct TVermogenOpties {
  bool RekTot = false;         // "Totaal rekeningen": accounts, assets and loans each in one row
  bool TotBelf = false;        // "Totaal beleggingsfondsen": the fund sources in one row
  bool TotRestwaarde = false;  // "Totaal restwaarde bezittingen": a row with the possessions
};

// The asset sources and loans that exist in the period, counted before RekTot folds them; the
// window shows the assets and the loans grid only when their count is above 0.
struct TVermogenAantallen {
  int AssetCount = 0;
  int LoanCount = 0;
};

// Years startYear..endYear (startYear <= endYear). The grids are sized anew; a grid with
// nothing to show keeps no data rows. Each grid is sorted by its own sort column and mode.
TVermogenAantallen FillRekeningenJaarOverzicht(const Book& book, const Session& session, int startYear, int endYear,
                                               TKVGridModel& accounts, TKVGridModel& assets, TKVGridModel& loans,
                                               const TVermogenOpties& opties);

// Months firstMonth..lastMonth (1..12, first <= last) of `year`.
TVermogenAantallen FillRekeningenMaandOverzicht(const Book& book, const Session& session, int year, int firstMonth,
                                                int lastMonth, TKVGridModel& accounts, TKVGridModel& assets,
                                                TKVGridModel& loans, const TVermogenOpties& opties);

}  // namespace kv
