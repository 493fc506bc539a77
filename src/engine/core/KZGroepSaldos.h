// The figures of groups: sums over the member sources of one group entry, balances on a date
// and time-weighted averages, the totals into and out of a group in a period, and the amount
// moved from one source into a group. A group is given by one of its entries; routines with a
// date or a year use the entry of the same group line for that year.
#pragma once

#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The entry of the group's line for `year`; 0 when the group does not exist in that year or
// the year is no book year.
int GroepEntryForYear(const Book& book, int groep, int year);

// The sum of the members' year-end balances (start balances) of the entry's own year.
double GroepSaldo(const Book& book, int groep);
double GroepStartSaldo(const Book& book, int groep);

// The four sums over the members of the group's entry for the year; all 0 for a year outside
// the book years, no group, or no entry that year. end = start + received - paid.
void GroepSaldos(const Book& book, int year, int groep, double& start, double& end, double& received, double& paid);

// The sum of the members' balances on the date (see BronSaldoOnDate).
double GroupSaldoOnDate(const Book& book, int groep, TDateTime date, bool includeDay);

// The time-weighted average balance of the group from startDate to endDate.
double GroupGemSaldo(const Book& book, int groep, TDateTime startDate, TDateTime endDate);

// The totals into and out of the group from startDate through endDate. Transfers between two
// members count only with includeInternal, and then on both sides.
void InUitGroepVanTot(const Book& book, int groep, TDateTime startDate, TDateTime endDate, bool includeInternal,
                      double& received, double& paid);

// The same, summed per counterpart source; with netto only each counterpart's net flow counts.
void InUitGroepVanTotNetto(const Book& book, int groep, TDateTime startDate, TDateTime endDate,
                           bool includeInternal, bool netto, double& received, double& paid);

// The amount moved from the source into the members of the given group entry in the period;
// with countReverse, minus what came back from them.
double FromBronToGroup(const Book& book, int bron, int groep, bool countReverse, TDateTime startDate,
                       TDateTime endDate);

// The sign a group's balance is shown with: -1 for variable, income and expense groups when
// the book's settings have the source-type mode on.
int GroepSaldoSign(const Book& book, int groep);

}  // namespace kv
