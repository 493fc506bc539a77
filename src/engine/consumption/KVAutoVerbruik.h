// The car window's logic without a window (window number 63): its options kept in its
// window-data words, its period, caption and print titles; changing and deleting usage records
// chosen in the detail table; taking counterparties from the transactions to the fuel source;
// importing refuellings from a text file; and what each of its charts shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/consumption/KVAutoTabellen.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

class TKVGridPrinter;
class TPrintEngine;

inline constexpr int kAutoVerbruikTag = 63;
inline constexpr int kAutoGrafiekEerste = 10001;  // the detail charts' tags, 10001..10008
inline constexpr int kAutoGrafiekLaatste = 10008;

// The options the window keeps between uses (words 7 to 14 of its entry).
struct TAutoVensterOpties {
  int AutoNr = 0;
  int Pagina = 0;  // the ribbon page index (written only)
  int SortKolom = 0;
  int SortModus = 0;
  bool KostenViaBron = false;
  bool PerHonderdKm = false;
  bool PerJaar = false;
  int GrafiekTag = 0;  // the detail chart last ticked; 0 none
};
// False (and `o` unchanged) when the entry holds no saved data.
bool ReadAutoVensterOpties(const TFormDataEntry& entry, TAutoVensterOpties& o);
// A car number above 65535 does not fit its word: 0 is stored, so the first car comes back.
void WriteAutoVensterOpties(TFormDataEntry& entry, const TAutoVensterOpties& o);

// The period a car's table may show: from its earliest record (1 January of today's year when
// it has none) up to today.
struct TAutoPeriode {
  TDateTime Start = 0, Eind = 0;
};
TAutoPeriode AutoPeriodeBereik(const Book& book, int autonummer, TDateTime today);
// The period kept within the range, start not after end.
TAutoPeriode AutoPeriodeBinnen(TAutoPeriode p, const TAutoPeriode& bereik);

// "Stroom-/Brandstofverbruik Auto/Motor "<naam>" <start> t/m <eind>"
std::string AutoVerbruikCaption(const Book& book, int autonummer, const TAutoPeriode& p, const TFormatSettings& fs);
// The print title of a page: "Details <naam> (<kenteken>)", "Vergelijking auto's" or
// "Vergelijking kosten auto's".
std::string AutoPrintTitel(const Book& book, int autonummer, int pagina);

// The table on paper: the window's caption as title, the page's print title below it, the print
// settings of the window; false when nothing was printed.
bool AutoPrintTabel(Book& book, TPrintEngine& engine, const std::string& caption, const std::string& titel,
                    TKVGridModel& grid, TKVGridPrinter& printer);

// The record (index in AutoVerbruiken) behind shown row `row` of the detail table, whose first
// data row holds record `eersteRecord`; 0 for the header, the statistics rows or none.
int AutoRecordVanRij(const TKVGridModel& grid, int eersteRecord, int row);

// "Wijzigen": the record gets the dialog's values, its amount the quantity times the unit price;
// the list is sorted again. True when the readings should be offered for recomputation: a record
// of km driven whose km or date changed.
bool AutoWijzigRecord(Book& book, int index, const WAutoVerbruik& nieuw);
// "Verwijderen": the records, given in the order of the rows, one after the other.
void AutoVerwijderRecords(Book& book, std::vector<int> indexen);

// Ctrl+R (with amounts) and Alt+R (without): each record of the car without a counterparty takes
// the counterparty of the newest transaction to the car's fuel source on its date (and of its
// amount). Returns the number of records filled.
int AutoHaalRelaties(Book& book, int autonummer, bool vergelijkBedrag);

// Importing refuellings: date, quantity, unit price, km driven a line.
struct TAutoImportResultaat {
  int Toegevoegd = 0;
  int Overgeslagen = 0;
  bool Gestopt = false;
  TDateTime Eerste = 0, Laatste = 0;  // the smallest and largest date read
};
// From the file's lines; the records are added to the car and sorted, their readings left 0.
// A line whose date or numbers cannot be read stops the import with the error box; the lines
// before it stay. Skipped lines (km 0, date on or before 1 January 1980 or after today) are
// counted and reported after the loop.
TAutoImportResultaat AutoImporteer(Book& book, const Session& session, const std::vector<std::string>& regels,
                                   int autonummer, char scheiding, bool euro);

// ---- Charts -----------------------------------------------------------------------------------

struct TAutoGrafiek {
  bool XY = false;
  bool DatumAs = false;  // the X values are dates
  std::string Layout;  // the settings file
  std::vector<std::string> SerieNamen;
  std::vector<std::vector<std::pair<double, double>>> Punten;  // XY: per series
  // The detail charts from the table: per point (0-based, the same in every series), whether its
  // row is hidden by a filter. Such a point is drawn silver and left out of a fit.
  std::vector<bool> Verborgen;
  std::vector<bool> RechterAs;                                 // per series
  std::vector<std::string> Labels;                             // categories
  std::vector<std::vector<double>> Waarden;                    // per series, per category
  std::string Header1, Header2, YTitel, Y2Titel, XTitel;
};

// The detail charts by tag (10001 Verbruik .. 10008 Liter per jaar) from the detail table in
// its shown order, rows hidden by a filter marked in Verborgen; "Vergelijken" (10002) and "Brandstofprijzen" (10006)
// from the usage records of all cars, points of zero quantity or km left out.
TAutoGrafiek AutoDetailGrafiek(const Book& book, const Session& session, const TKVGridModel& grid, int tag,
                               const std::string& autoNaam, const TAutoEenheden& eenheden, bool perHonderdKm);
// Page 2: chart 0 Verbruik, 1 km/dag, 2 Totaal km, 3 CO2 uitstoot, 4 km/jaar, 5 Kosten/100 km.
TAutoGrafiek AutoVergelijkGrafiek(const TKVGridModel& grid, int keuze, const TAutoEenheden& eenheden,
                                  const std::string& valuta);
// Page 3: "Kosten per maand" (perMaand) or "Kosten per km".
TAutoGrafiek AutoKostenGrafiek(const TKVGridModel& grid, bool perMaand);

}  // namespace kv
