// The consumption table of one location over a period, built into a grid model in one of four
// views: the readings (a reading day a row: the reading, the use per day and per year of every
// consumption), the costs (the price, fixed costs, use and costs per day and over the last year),
// the year overview (use and costs per year-long period) and the month overview (a year a block
// of rows, a month a column). Energy totals in kWh and the weather of each row's period can be
// added at the right. Everything is worked out again from the book at each build.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/consumption/KVGLWData.h"
#include "engine/consumption/KVGLWWeerCellen.h"
#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The marks of the table's cells: a reading with a remark, a new meter's first reading, a value
// interpolated between two readings, and the three advance warning colours.
inline constexpr uint32_t kGLWOpmerkingMark = cfUnderline;
inline constexpr uint32_t kGLWNieuweMeterMark = cfBold;
inline constexpr uint32_t kGLWGeinterpoleerdMark = cfItalic;
inline constexpr uint32_t kGLWLichtRood = cfBackground1;
inline constexpr uint32_t kGLWMiddelRood = cfBackground2;
inline constexpr uint32_t kGLWSterkRood = cfBackground3;
inline constexpr uint32_t kGLWWaarschuwingKleuren = kGLWLichtRood | kGLWMiddelRood | kGLWSterkRood;

// The year overview's first period starts on 1 January, on 1 July, or on the period's start.
enum class TGLWJaarStart { EenJanuari, EenJuli, Variabel };

struct TGLWTabelInstellingen {
  int Weergave = 1;  // 1 readings, 2 costs, 3 per year, 4 per month
  int WoningNr = 0;
  TDateTime Start = 0, Eind = 0;
  bool TotalenPerGroep = false;
  bool Weergegevens = false;
  bool VerbruikPerWeereenheid = false;
  bool EnergieTotaal = false;
  bool InclVasteKosten = false;
  bool MaandKosten = false;
  bool GemPerMaand = false;
  bool CompleteMonthsOnly = false;
  TGLWJaarStart JaarStart = TGLWJaarStart::EenJanuari;
  double GasM3NaarKWh = 0;
  double Koers = 1;              // display currency per euro
  std::string Valuta = "\xE2\x82\xAC";  // the display currency's symbol
  int SorteerKolom = 0, SorteerModus = 0;  // views 1 and 2
};

// Where the weather columns' days come from: a cache kept by the window, filled from the
// station's files up to today when the table needs days it does not hold. No cache: the
// weather columns stay empty.
struct TGLWWeerBron {
  TWeerCache* Cache = nullptr;
  std::string Map;
  int Station = 0;
  TDateTime Vandaag = 0;
};

// What the build found, for the window, its charts and its actions.
struct TGLWTabel {
  std::vector<int> VerbruikIdx;  // the shown consumptions' indices in GLWTypes (at most 10)
  int KolomGroepen = 0;          // column blocks: groups with totals per group, else consumptions
  int KolommenPerVerbruik = 0;   // table columns per block (views 1 and 2)
  std::array<int, 6> GroepVanSoort{};  // group of main kind 1..5 (0: not shown)
  std::array<int, 6> SoortVanGroep{};  // main kind of group 1..5
  std::vector<TDateTime> RijDatums;    // D[0..M]: D[r] is table row r + 2 (views 1 and 2)
  std::vector<double> EnergieJaarTotalen;  // per table row: the kWh per year of that row
  bool KostenGenegeerd = false;  // a consumption whose costs are left out: "*Kosten genegeerd"
  int EnergieKolom = -1;         // the energy-total column (views 1 and 2), -1 for none
  // The block (1-based) of a table column of views 1 and 2; 0 for the date column and the
  // columns after the blocks.
  int BlokVanKolom(int col) const;
};

// Builds the table of `s.Weergave` into `grid` (size, values, flags, decimals, sort).
TGLWTabel FillGLWTabel(const Book& book, const TGLWTabelInstellingen& s, const TGLWWeerBron& weer,
                       TKVGridModel& grid);

// The name of a column block: "Groep " + the kind's name with totals per group, else the
// consumption's name, followed by "/" + the short weather name when the use is per weather unit
// (`perWeereenheid`).
std::string GLWBlokNaam(const Book& book, const TGLWTabel& tabel, const TGLWTabelInstellingen& s, int block,
                        bool perWeereenheid);

// The weather of weather type 1..4 (temperature, sunshine, wind, degree days by the location's
// settings) over the 365 days up to `datum`; kNoWeatherData without data, cache or (for degree
// days) location.
float GLWWeerJaarWaarde(const TWeerCache* cache, const WWoning* woning, int weertype, TDateTime datum);

// The first period start of the year overview.
TDateTime GLWJaarStart(TGLWJaarStart keuze, TDateTime start);

// The use of a consumption from boundary `a` to `b` (a < b) by its continuous values:
// interpolated between the readings around each boundary; a start before the first reading
// counts from the first reading, an end after the last runs on along the slope of the last two.
// `voorEerste` is set when the whole period lies before the first reading. 0 with fewer than
// two readings.
double GLWPeriodeVerbruik(const Book& book, const TGLWReeks& reeks, TDateTime a, TDateTime b, bool& voorEerste);

}  // namespace kv
