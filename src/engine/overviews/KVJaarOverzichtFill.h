// The grids of the year overview of one source or group: the year balances (the balance before
// the period, received, paid, net and end balance; for a group each member and two total rows),
// the month balances (per month received, paid, net and the running month-end balance, with an
// average and a total row) and the distribution of what came in and went out over the
// counter-sources, with main groups and funds folded into one row each on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/overviews/KVJaarOverzicht.h"

namespace kv {

// One entry of a distribution: the counter-source `Nr`, or the main group (a Groepen index) or
// fund (a Belfondsen index) it carries, with its amount in euro.
struct Bronrec {
  uint16_t Nr = 0;
  uint8_t IsGroep = 0;
  uint8_t IsBelfonds = 0;
  double Bedrag = 0;
};
// Indexed by source number, entry 0 unused.
using Bronverdeling = std::vector<Bronrec>;

struct TJOVerdeling {
  Bronverdeling In, Uit;    // received from, paid to each counter-source
  double TotIn = 0, TotUit = 0;
  int InCount = 0, UitCount = 0;  // entries above 0
};

// What the source (isBron) or group entry `nr` received from and paid to each counter-source
// from start through end. A group counts only transfers over its border, by the members of its
// entry of each transaction's book year. With useGroups the main groups of the current book
// year and the funds whose own source is active in it are each folded into one entry; with
// netto only the larger side of each entry keeps the difference.
TJOVerdeling JOVerdeling(const Book& book, const Session& session, bool isBron, int nr, TDateTime start,
                         TDateTime end, bool useGroups, bool netto);

// The name of an entry as its row shows it: "Belfonds " + fund, "Groep " + group, or the source.
std::string JOVerdelingNaam(const Book& book, const Bronrec& r);

// The year balances grid; the members shown (0 in source mode).
int FillJOJaarSaldos(const Book& book, const Session& session, const TJaarOverzichtState& state,
                     const TJONames& names, TKVGridModel& grid);
// The month balances grid; the months shown.
int FillJOMaandSaldos(const Book& book, const Session& session, const TJaarOverzichtState& state,
                      const TJONames& names, TKVGridModel& grid);

// What the distribution fill shows: the rows of each side and whether the sides traded grids
// (the display sign of the source or group is -1: the left grid shows what was paid).
struct TJOVerdelingRijen {
  int InCount = 0, UitCount = 0;
  bool SidesSwapped = false;
  int LeftRows() const { return SidesSwapped ? UitCount : InCount; }
  int RightRows() const { return SidesSwapped ? InCount : UitCount; }
};
// Both distribution grids over the window's period and options; with sort, each grid is sorted
// by its own sort column and mode over its data rows.
TJOVerdelingRijen FillJOVerdelingGrids(const Book& book, const Session& session, const TJaarOverzichtState& state,
                                       const TJONames& names, TKVGridModel& left, TKVGridModel& right, bool sort);

}  // namespace kv
