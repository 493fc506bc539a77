// The transfers overview: the transactions of a range of months of one year, arranged by main
// group and member source and then by the sources that belong to no main group; every
// transaction under each listed source it involves, its amount in a received or a paid
// column, with optional running balances, further fields and totals per source and group.
#pragma once

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/tools/choosers/SelItemsRecord.h"

namespace kv {

// The extra columns, by item of the window's field choice.
enum TOverschrijvingVeld : int {
  ovBronsaldo = 0,
  ovGroepsaldo = 1,
  ovRelatie = 2,
  ovCode = 3,
  ovRekeningnr = 4,
  ovTegenrekeningnr = 5,
  ovOpmerking = 6,
};

// Fills the grid for startMonth..endMonth of `year`: six fixed columns, then one per checked
// item of `extraFields`. With `noOS` ("Bronnen zonder overschrijvingen") also the members and
// sources without transactions in the period; with `totalen` ("Totalen") a total row after
// every source and every group. The grid gets exactly the rows it fills.
void FillOverschrijvingenOverzicht(const Book& book, const Session& session, int year, TKVGridModel& grid,
                                   int startMonth, int endMonth, const SelItemsRecord& extraFields, bool noOS,
                                   bool totalen);

}  // namespace kv
