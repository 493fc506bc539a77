// The three tables of the car window as grid models: the refuellings or charges of one car over
// a period with consumption, distance, cost and weather figures and three statistics rows; the
// consumption comparison of all cars; and their cost comparison. The comparisons take the cars
// in the order of their purchase dates.
#pragma once

#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/consumption/KVWeather.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// What the tables are built for.
struct TAutoTabelKeuze {
  int AutoNr = 0;
  TDateTime Start = 0, Eind = 0;  // the detail table's period
  bool PerHonderdKm = false;      // l/100km (kWh/100km) instead of km/l (km/kWh)
  bool PerJaar = false;           // distance per year instead of per day
  bool KostenViaBron = false;     // fuel costs from the fuel source's transactions
  int SortKolom = 0;
  uint8_t SortModus = 0;
};

// The unit texts of the car shown.
struct TAutoEenheden {
  std::string Verbruik = "km/l";    // "km/l", "l/100km", "km/kWh", "kWh/100km"
  std::string Afstand = "km/dag";   // "km/dag", "km/jaar"
  std::string Hoeveelheid = "l";    // "l", "kWh"
};
TAutoEenheden AutoEenheden(bool perHonderdKm, bool perJaar, bool elektrisch);

// The car indexes (in Autos) in ascending purchase date; cars of one date keep the table order.
std::vector<int> AutoVolgorde(const Book& book);

// The detail table of car `keuze.AutoNr` from Start to Eind: a header row, a row per record in
// table order (then sorted by the sort settings), and the rows "Gemiddelde", "Minimum" and
// "Maximum". `weer` may be nothing (no weather columns filled). Returns the index in
// AutoVerbruiken of the record of the first data row; 0 when there is none. Data row n (stored
// row n) holds record first + n - 1.
int FillAutoDetails(const Book& book, const Session& session, const TAutoTabelKeuze& keuze,
                    const TAutoEenheden& eenheden, const TWeatherDays* weer, TKVGridModel& grid);
// The statistics rows of the detail table over the rows the filters show: average, minimum and
// maximum per figure column, and the average consumption as total km over total quantity.
void AutoStatistiekRijen(TKVGridModel& grid, bool perHonderdKm);

// "Vergelijk verbruik auto's/motoren": 19 rows, a column per car in `volgorde`.
void FillAutoVergelijking(const Book& book, const Session& session, const std::vector<int>& volgorde,
                          const TAutoEenheden& eenheden, bool perHonderdKm, TKVGridModel& grid);
// "Vergelijk kosten auto's motoren": 40 rows, a column per car in `volgorde`. The sale date of
// every car that is not sold becomes today. A car without records, and the per-km depreciation of
// a sold car whose records share one date, show empty cells.
void FillAutoKosten(Book& book, const Session& session, const std::vector<int>& volgorde, bool kostenViaBron,
                    TKVGridModel& grid);

}  // namespace kv
