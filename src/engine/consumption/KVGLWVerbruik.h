// The consumption window's logic without a window: its options kept in its window-data words
// (window number 62), the caption, the period of a location, and the dialog that enters or
// changes the readings of one day for all consumptions of a location.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

class TKVGridModel;
class TKVGridPrinter;
class TPrintEngine;

inline constexpr int kGLWVerbruikWindow = 62;
inline constexpr uint16_t kGLWVerbruikMarker = 11111;

// The weather page's options: the station, the years, its eleven switches (temperature,
// sunshine, wind, minimum and maximum, trends, against the day of the year, De Bilt since 1901,
// cumulative, markers, moving average, degree days), the degree days' reference, the moving
// average's days and three more switches.
struct TGLWWeerVensterOpties {
  int WeerStation = 260;
  int WeerStartJaar = 0, WeerEindJaar = 0;
  std::array<bool, 11> Schakelaars{};
  double GraaddagRefTemp = 15.0;
  int ZwGemPeriode = 5;
  bool VergelijkWinters = false, Delta = false, AvgStdDev = false;
};

// The options the window keeps between sessions.
struct TGLWVensterOpties {
  int SorteerKolomStanden = 0, SorteerModusStanden = 0;
  int SorteerKolomKosten = 0, SorteerModusKosten = 0;
  int WoningNr = 0;
  bool AutoYAs = false;
  bool TotalenPerGroep = false;
  bool InclVasteKosten = false;
  bool Weergegevens = false;
  bool VerbruikPerWeereenheid = false;
  bool MaandKosten = false;
  bool VraagDownload1980 = true;
  bool GemPerMaand = false;
  bool EnergieTotaal = false;
  bool CompleteMonthsOnly = false;
  bool WeerBewaard = false;  // the weather page's words were read back
  TGLWWeerVensterOpties Weer;
};

// The options from the window's entry: the defaults when the entry was never stored, a group
// read back only when its marker holds 11111.
TGLWVensterOpties ReadGLWVensterOpties(const TFormDataEntry& entry);
// The options into the entry, every marker set.
void WriteGLWVensterOpties(TFormDataEntry& entry, const TGLWVensterOpties& opties);

// "Gas, elektra en waterverbruik "<naam>"  <start> t/m <eind>"
std::string GLWVerbruikCaption(const std::string& woningNaam, TDateTime start, TDateTime eind,
                               const TFormatSettings& fs);

// The first and last date of the readings of location id `woningnummer`; 1 January and 31
// December of today's year when it has none.
struct TGLWPeriode {
  TDateTime Start = 0, Eind = 0;
};
TGLWPeriode GLWDatumBereik(const Book& book, int woningnummer, TDateTime today);
// The period to show: the location's stored period when it lies within the bounds, else the
// bounds.
TGLWPeriode GLWWoningPeriode(const Book& book, int woningnummer, TDateTime today);

// ---- The window's pages, its remark panel and its price change --------------------------------

// The view a ribbon page shows: "Meterstanden" 1, "Kosten" 2, "Jaaroverzicht" 3,
// "Maandoverzicht" 4; "Locaties", "Periode" and "Weer" keep the view shown before (`vorige`, 1
// when none).
int GLWWeergaveVanPagina(int page, int vorige);
// The printed table's title of a view: "Verbruik", "Kosten", "Jaaroverzicht" or "Maandverbruik".
std::string GLWPrintTitel(int weergave);

// The readings of location id `woningnummer` and consumption id `verbruiktypenummer` dated on
// one of `dagen` (their indices in GLWStanden, in book order) with their first and last date.
struct TGLWSelectie {
  std::vector<int> Standen;
  TDateTime Van = 0, Tot = 0;
};
TGLWSelectie GLWStandenOpDagen(const Book& book, int woningnummer, int verbruiktypenummer,
                               const std::set<TDateTime>& dagen);

// What the remark panel shows for a table cell: "Opmerking: " + the remark of the reading of
// that consumption on that day, or "Opmerking: Nieuwe meter. Startstand: <n>" for a new meter
// without remark; "" when there is neither (the panel hides).
std::string GLWOpmerkingPaneel(const Book& book, int woningnummer, int verbruiktypenummer, TDateTime datum,
                               const TFormatSettings& fs);

// "Prijzen wijzigen": every listed reading gets the price per unit when one is given, then the
// fixed costs per year when given (both in euro).
void GLWPrijzenWijzigen(Book& book, const std::vector<int>& standen, std::optional<double> prijs,
                        std::optional<double> vast);

// The readings of one consumption of a location from `van` to `tot` (both included), in date
// order: what the readings chart draws.
struct TGLWPunt {
  TDateTime Datum = 0;
  double Stand = 0;
};
std::vector<TGLWPunt> GLWStandenInPeriode(const Book& book, int woningnummer, int verbruiktypenummer, TDateTime van,
                                          TDateTime tot);

// The window's print settings offer the font scale, the selection, the column fit, the page
// scale and the repeated headers.
void SetGLWVerbruikPrintOptions(Book& book);
// The same for the print settings of consumption window `tag`; the car window's too.
void SetConsumptionPrintOptions(Book& book, int tag);

// The table on paper: the print settings of the window, the window's caption as title and the
// view's title below it; false when nothing was printed (cancelled, or an error reported).
bool GLWPrintTabel(Book& book, TPrintEngine& engine, const std::string& caption, const std::string& titel,
                   TKVGridModel& grid, TKVGridPrinter& printer);
// The same for the table of consumption window `tag` (a failure reported under `module`); the
// car window prints through it too.
bool ConsumptionPrintTable(Book& book, int tag, const char* module, TPrintEngine& engine, const std::string& caption,
                           const std::string& titel, TKVGridModel& grid, TKVGridPrinter& printer);

// ---- Entering the readings of one day -------------------------------------------------------

inline constexpr int kGLWMaxRijen = 10;

// One row of the dialog: one consumption of the location. Texts as shown and typed, amounts in
// the display currency.
struct TGLWInvoerRij {
  int TypeIndex = 0;  // in GLWTypes
  std::string Naam, Eenheid;
  std::string Stand, Prijs, Vast;
  bool NieuweMeter = false;
  float StartStand = 0;
  std::string Opmerking;
  bool Enabled = true;        // new mode: false when the day has this row's reading already
  std::string StandHint;      // new mode: "Laatste stand: <n>"
};

// The dialog's working state.
struct TGLWInvoer {
  int WoningNr = 0;
  bool WijzigModus = false;
  TDateTime InvoerDatum = 0;
  TDateTime OrigineleDatum = 0;
  double Koers = 1;  // display currency per euro
  std::vector<TGLWInvoerRij> Rijen;
};

// The rows of the location's consumptions in book order, at most 10; in new mode a closed
// consumption has no row. Then the day `datum` is loaded.
TGLWInvoer GLWInvoerOpen(const Book& book, int woningnummer, bool wijzigModus, TDateTime datum, double koers,
                         const TFormatSettings& fs);
// Fills every row from the readings of `invoer.InvoerDatum`: its values (in new mode the row is
// then disabled); rows without a reading that day get, in new mode, the last earlier reading as
// a hint and its price and fixed costs.
void GLWInvoerLaadDag(const Book& book, TGLWInvoer& invoer, const TFormatSettings& fs);

// Whether location id `woningnummer` has any reading on `datum`.
bool GLWDagHeeftStanden(const Book& book, int woningnummer, TDateTime datum);

// A field the store refused.
struct TGLWInvoerFout {
  int Rij = 0;  // 0-based
  enum TVeld { Stand, Prijs, Vast } Veld = Stand;
};

// Stores every row with a reading. All rows are checked first: a reading, price or fixed
// costs that is no number shows the number parser's warning and is returned, and nothing is
// stored. Then per row: in edit mode the reading of `OrigineleDatum` is changed and given
// `InvoerDatum` (refused with a warning when that day has the consumption's reading already);
// in new mode an existing reading of the day with other values is overwritten only after the
// question; otherwise a reading is appended. Empty remarks delete a reading's remark.
std::optional<TGLWInvoerFout> GLWInvoerStore(Book& book, TGLWInvoer& invoer, const TFormatSettings& fs);

}  // namespace kv
