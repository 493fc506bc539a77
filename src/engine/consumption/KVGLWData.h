// The book's meters: locations (`WWoning`), the consumptions measured there (`WGLWType`) and
// their readings (`WGasLichtWater2`). The names of the kinds and weather quantities, the
// continuous meter value across meter replacements, and the figures the consumption table
// works out from the readings: the costs of a consumption over a period, the energy
// equivalent of a use, the date of the latest reading.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// Main kinds (`Hoofdverbruiksoort`).
enum TGLWSoort : uint8_t { gsGas = 1, gsElektra = 2, gsWater = 3, gsOverige1 = 4, gsOverige2 = 5 };

// The display name of main kind 1..5 at `woning` ("Gas", "Elektra", "Water", then the location's
// own names of its two other kinds); "" outside 1..5.
std::string GLWSoortNaam(const WWoning& woning, int soort);

// The weather quantity a use depends on (`Weertype` 1..4): short name, long name, unit; "" for
// 0 (none) and anything else.
std::string WeertypeKort(int weertype);  // "Temp.", "Zon", "Wind", "Gr.Dag"
std::string WeertypeLang(int weertype);  // "Temperatuur", "Zonneschijn", "Wind", "Graaddag"
std::string WeertypeEenheid(int weertype);  // "°C", "uur", "m/s", "°C"

// A unit as the program keeps it: "KWH" in any mix of capitals becomes "kWh"; others unchanged.
std::string GLWEenheid(const std::string& unit);

// The readings of one consumption at one location in date order (the order of the book for
// readings of one day), with the continuous meter value of each: the meter reading plus an
// offset that a meter replacement carries over (the earlier reading's continuous value minus
// the new meter's start reading).
struct TGLWReeks {
  int TypeIndex = 0;              // the consumption in GLWTypes, 0 for none
  std::vector<int> Standen;       // indices in GLWStanden
  std::vector<double> Waarden;    // continuous value of each
};
TGLWReeks GLWReeks(const Book& book, int woningnummer, int typeIndex);

// The date of the latest reading of consumption `verbruiktype` at location `woningnummer`;
// 0 when it has none.
TDateTime LaatsteStandDatum(const Book& book, int woningnummer, int verbruiktype);

// The costs of a consumption over start..end: each interval between two readings counts with
// the price and fixed costs (per year, by the day) of its first reading, interpolated where the
// period cuts it, each interval rounded to cents. Nothing counts before the first or after the
// last reading. With `totalenPerGroep` a consumption whose costs are to be left out of the
// group totals gives 0 and 0.
struct TGLWKosten {
  double Variabel = 0;
  double Vast = 0;
};
TGLWKosten PeriodeKosten(const Book& book, const TGLWReeks& reeks, TDateTime start, TDateTime end,
                         bool totalenPerGroep);

// The column group that shows block `block` (1-based) of a consumption of main kind `soort`:
// the kind's group (`groepVanSoort[soort]`) when the totals are per group, else the block.
int KolomGroepVan(int block, int soort, bool totalenPerGroep, const std::array<int, 6>& groepVanSoort);

// An amount in a consumption's unit 1 as kWh: a unit "kWh" (as written) as it is, gas in
// "m3" times `gasM3NaarKWh`, anything else 0.
double NaarKWh(const WGLWType& type, double amount, double gasM3NaarKWh);

}  // namespace kv
