// The balances overview: every main group with, on request, one row per member source and
// always a group total row, then every other source ("own sources") with a row of its own,
// over the years of a range or the months of one year. A cell holds the balance at the end of
// the year or month, or with "Start- en eindsaldos" its net change, framed by a start
// balance, the total of the changes and an end balance.
#pragma once

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

struct TSaldosOpties {
  bool GroepBronnen = false;      // "Groepbronnen": a row per member of a main group
  bool StartEindSaldos = false;   // "Start- en eindsaldos"
};

// Years firstYear..lastYear; the grid is sized anew with two fixed header rows. No transaction
// is walked: every value comes from the sources' yearly figures.
void FillJaarSaldosOverzicht(const Book& book, const Session& session, int firstYear, int lastYear, TKVGridModel& grid,
                             const TSaldosOpties& opties);

// Months firstMonth..lastMonth of `year`.
void FillSaldosOverzicht(const Book& book, const Session& session, int year, TKVGridModel& grid, int firstMonth,
                         int lastMonth, const TSaldosOpties& opties);

}  // namespace kv
