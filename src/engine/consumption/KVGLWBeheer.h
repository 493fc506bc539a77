// Keeping the book's meters: making, changing and deleting locations and their consumptions,
// and the reading actions of the consumption window (delete, move, copy, keep in date order).
// Every routine that changes the book tells its change channel (`TRecordKind::Meters`); the
// messages go through the dialog host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

inline constexpr int kMaxGLWTypesPerWoning = 10;

// ---- Locations ------------------------------------------------------------------------------

// The index in Woningen of another location (not `exceptIndex`) whose name equals `naam`
// without regard to case; 0 when none.
int WoningMetNaam(const Book& book, const std::string& naam, int exceptIndex);
// "Er bestaat al een Locatie met de naam "<naam>" ! Kies een andere naam."
std::string WoningNaamBestaatText(const std::string& naam);

// The degree-day reference typed in degrees as stored, in tenths: above 0 and below 25.6
// rounds to a whole number of tenths (halves to even); a result outside 1..255 (0.04, 25.56)
// is out of range too. Empty when out of range.
std::optional<int> GraaddagReferentieTienden(double graden);
inline constexpr const char* kGraaddagBereikText =
    "Graaddagen referentie temperatuur moet tussen 0.1 en 25.5 \xC2\xB0" "C liggen!";

// What the location dialog shows and stores of one location.
struct TWoningInvoer {
  std::string Naam;
  std::string Overige1;
  std::string Overige2;
  std::string Referentie;  // degrees as typed: "18.0", "15,5"
  bool Gewogen = false;
  bool Wind = false;
};
TWoningInvoer WoningInvoerVan(const WWoning& woning, const TFormatSettings& fs);

// Stores the fields into location `index`. A name another location has already (in any case)
// is refused with a warning and nothing is stored; so is a reference that is no number (with
// the field's name) or out of range (kGraaddagBereikText). Otherwise the names (cut to 40
// characters), the reference and the two switches are stored. True when stored.
bool StoreWoning(Book& book, int index, const TWoningInvoer& invoer, const TFormatSettings& fs);

// Appends a new location with the name (cut to 40 characters), the next free id, "Overige 1",
// "Overige 2" and a reference of 15.0 degrees, and returns its index; 0 (with the warning)
// when the name is empty or used already.
int NieuweWoning(Book& book, const std::string& naam);

// Deletes location `index` with all its consumptions and readings (and the readings'
// remarks); later entries move down one place.
void DeleteWoning(Book& book, int index);

// The indices in GLWTypes of the consumptions of location id `woningnummer`, in book order.
std::vector<int> GLWTypesVanWoning(const Book& book, int woningnummer);

// ---- Consumptions ---------------------------------------------------------------------------

// "Er kunnen maximaal 10 verbruiken per woning aangemaakt worden!"
std::string MaxVerbruikenText();

// A new consumption for location `woningIndex`, not yet in the book: the next free id over all
// consumptions, gas, one decimal for the reading, two for unit 1, one for unit 2, factor 1,
// start and advance dates today. Empty (with the information) when the location has 10
// consumptions already or does not exist.
std::optional<WGLWType> NieuwGLWType(const Book& book, int woningIndex, TDateTime today);

// The units, factor and name a new consumption of main kind `soort` is proposed: gas and water
// "m3", "Ltr", 1000; electricity "kWh", "W", 1000 / 24; the others keep the units and factor
// given. The name is the kind's ("Gas", "Elektra", "Water", "Verbruik").
struct TGLWTypeVoorstel {
  std::string Eenheid1, Eenheid2;
  double Factor = 1;
  std::string Naam;
};
TGLWTypeVoorstel GLWTypeVoorstel(int soort, const TGLWTypeVoorstel& huidig);

// What the consumption dialog stores, as typed.
struct TGLWTypeInvoer {
  std::string Naam;
  int Soort = 1;  // 1..5
  std::string Eenheid1, Eenheid2;
  int StandDecimalen = 1, Eenheid1Decimalen = 2, Eenheid2Decimalen = 1;
  std::string Factor;
  std::string Voorschot;
  uint16_t VoorschotDatum = 0;
  bool Afgesloten = false;
  int Weertype = 0;
  std::string Prijs;  // in the input currency
  bool KostenNegeren = false;
  std::string GasM3NaarKWh;
};
TGLWTypeInvoer GLWTypeInvoerVan(const WGLWType& type, double gasM3NaarKWh, bool inputEuro, double guldenRate,
                                const TFormatSettings& fs);

// The field of the consumption dialog that holds no valid number, with its warning.
struct TGLWTypeFout {
  enum TVeld { Factor, Voorschot, Prijs, GasM3NaarKWh } Veld;
  std::string Melding;
};

// Checks every field first and stores only when all are valid: name (empty with kind gas is
// "Gas"; cut to 40), units ("kwh" written "kWh"), kind, decimals, factor, advance (its
// fraction cut off; empty is 0), advance date, closed, weather quantity, price (empty is 0;
// typed in guilders it is divided by the rate), costs left out, and the gas energy into
// `gasM3NaarKWh`. The first invalid field is returned and nothing is stored.
std::optional<TGLWTypeFout> StoreGLWType(WGLWType& type, double& gasM3NaarKWh, const TGLWTypeInvoer& invoer,
                                         bool inputEuro, double guldenRate, const TFormatSettings& fs);

// Appends consumption `type` (made by NieuwGLWType and filled in) and returns its index.
int AddGLWType(Book& book, const WGLWType& type);
// Stores `type` over consumption `typeIndex`; nothing when there is no such consumption.
void ReplaceGLWType(Book& book, int typeIndex, const WGLWType& type);
// Closes consumption `typeIndex`: it takes no new readings, its old ones stay.
void SluitGLWType(Book& book, int typeIndex);

// Deletes consumption `typeIndex` with its readings (and their remarks).
void DeleteGLWType(Book& book, int typeIndex);

// ---- Readings -------------------------------------------------------------------------------

// Deletes the listed readings (indices in GLWStanden) in list order, each with its remark when
// no other record refers to that remark any more.
void DeleteGLWSelected(Book& book, std::vector<int> list);

// Gives the listed readings to consumption `naarTypeIndex` of location `naarWoningIndex`,
// except those for whose date the target has a reading already; returns how many were
// skipped, after the warning "<n> verbruikgegevens niet verplaatst omdat deze dubbele gegevens
// zouden veroorzaken!" when any was.
int MoveGLWSelected(Book& book, const std::vector<int>& list, int naarWoningIndex, int naarTypeIndex);
// The same, appending copies (each with a remark of its own); the warning reads "niet
// gekopieerd".
int CopyGLWSelected(Book& book, const std::vector<int>& list, int naarWoningIndex, int naarTypeIndex);

// The question before a move or copy of readings dated `van`..`tot` onto consumption
// `naarTypeIndex` of location `naarWoningIndex`: asked only when the target has a reading dated
// strictly between the two; true to go on.
bool GLWMoveCopyDoorgaan(const Book& book, int naarWoningIndex, int naarTypeIndex, TDateTime van, TDateTime tot,
                         const TFormatSettings& fs);

// Puts the readings in date order when any is dated before its predecessor (readings of one
// day keep their order).
void SortGLW(Book& book);

}  // namespace kv
