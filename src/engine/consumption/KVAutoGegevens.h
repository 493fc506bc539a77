// The cars of the book and what the car editor "Auto/Motor bewerken" does with them, without a
// window: the fuel kinds and their names, names unique without regard to case, numbers never
// handed out twice, a car with usage records never deleted; and the dialog "Auto verbruik
// gegevens" that enters or changes one refuelling or charge: completing quantity, unit price and
// total, the km in km or miles, the consumption shown, and the checks before it closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZAutoVerbruik.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

inline constexpr int kAddcarTag = 80;
inline constexpr int kAddWAVTag = 66;
inline constexpr double kKmPerMijl = 1.609344;

inline constexpr uint8_t kBrandstofElektrisch = 4;
// The fuel kinds as the tables and charts name them ("Onbekende brandstof" for an unknown kind)
// and as the editor's radio group offers them.
std::string BrandstofNaam(uint8_t soort);
extern const std::array<const char*, 5> kBrandstofKeuzes;
inline bool IsElektrisch(const WAuto& auto_) { return auto_.Brandstofsoort == kBrandstofElektrisch; }

// The index in Autos of the car other than `behalve` named `naam` in any case; 0 for none.
int AutoMetNaam(const Book& book, const std::string& naam, int behalve);
// Whether any usage record belongs to car number `autonummer`.
bool AutoHeeftVerbruik(const Book& book, int autonummer);
// "Er bestaat al een Auto met de naam "<naam>" ! Kies een andere naam."
std::string AutoNaamBestaatTekst(const std::string& naam);

// ---- The car editor -------------------------------------------------------------------------

// What the editor's controls show of one car: texts as typed, prices in the display currency.
struct TAutoVelden {
  std::string Naam, KMStandAanschaf, PrijsAanschaf, PrijsVerkoop, Kenteken;
  TDateTime Aanschafdatum = 0, Verkoopdatum = 0;
  bool Verkocht = false;
  uint8_t Brandstofsoort = 0;
  // Fuel, road tax, insurance, maintenance, repair, depreciation, other, financing.
  std::array<int32_t, 8> Bronnen{};
  bool Enabled = false;  // a car is shown
};

// The editor's working state: the current car (index in Autos, 0 for none) and what its
// controls show. Every change goes into the book at once, as the editor stores it.
class TAutoEditor {
public:
  TAutoEditor(Book& book, const Session& session, int index);

  // Opening: the car at the given index (the first car when there is none there); without any
  // car "&Nieuw" runs at once.
  void Open();
  int Index() const { return index_; }
  std::vector<std::string> Namen() const;  // the car list, in table order
  TAutoVelden Velden;

  // Shows car `index` (0: no car) in Velden.
  void FillFields(int index);
  // Stores Velden into the current car: refused (with the warning) when another car has the
  // name in any case; false without a car.
  bool StoreAuto();
  // Another car chosen in the list (0-based item): the current car is stored first; a refused
  // store keeps it. Returns whether the choice was taken.
  bool Kies(int item);
  // "&Nieuw": stores the current car, asks a name (again while it exists or is empty) and adds
  // the car with the next number that was never handed out. False when cancelled.
  bool Nieuw();
  // "&Verwijderen": refused while usage records carry the car's number; asks first.
  bool Verwijder();
  // "&OK": stores; false keeps the editor open.
  bool OK() { return StoreAuto(); }

private:
  Book& book_;
  const Session& session_;
  int index_ = 0;
  // The prices as shown: an unchanged text keeps the stored euro amount, so showing a price in
  // guilders and storing it again does not move it by the rounding of the text.
  std::string getoondPrijs_, getoondVerkoop_;
};

// ---- The refuel and charge dialog ------------------------------------------------------------

// The dialog's fields as shown and typed; amounts in the display currency, km in the unit
// ticked.
struct TAddWAVVelden {
  int AutoItem = -1;  // 0-based in the car list; -1 none
  TDateTime Datum = 0;
  std::string KmVan, KmTot, Km, Liters, PrijsPerLiter, Totaal, Opmerking;
  std::string Relatie;  // the counterparty's display text, "<Geen>" for none
  bool StandOud = false;  // "Stand oud" mode; else "Gereden"
  bool Mijl = false;
  std::string Verbruik = "-";
  std::string LitersLabel = "liter", PerLiterLabel = "Prijs per liter", Valuta;
};

// What the dialog works on and delivers: the record's values in km and euro.
class TAddWAVModel {
public:
  TAddWAVModel(Book& book, const Session& session);

  // The opener's values: start.Auto, start.Relatie, start.Datum, start.Bedrag and
  // start.PrijsPerLiter (euro); for a change `wijzig` with the whole record in `record`.
  // `standOudLaatst`: the km mode used last for a new record.
  void Open(const TAddWAVStart& start, bool wijzig, const WAutoVerbruik& record, bool standOudLaatst);
  // The counterparties the list offers, "<Geen>" first.
  std::vector<std::string> Relaties() const;
  std::vector<std::string> Autos() const;

  TAddWAVVelden Velden;
  bool Wijzig() const { return wijzig_; }
  int AutoIndex() const { return autoIndex_; }

  void AutoGekozen(int item);  // another car in the list
  void EenheidGewisseld();     // "km" or "mijl" ticked (Velden.Mijl already set)
  void CalcFields();           // after a field was left
  // Closing with OK (or "OK en volgende"): takes the values; false (after the warning) keeps
  // the dialog open.
  bool Sluit();
  // The record as taken, km and euro.
  const WAutoVerbruik& Record() const { return record_; }

private:
  void SetUnitLabels();
  double Factor() const { return Velden.Mijl ? kKmPerMijl : 1.0; }

  Book& book_;
  const Session& session_;
  WAutoVerbruik record_;
  bool wijzig_ = false;
  int autoIndex_ = 0;
  double huidigeStand_ = 0;  // the car's current reading, km
  bool mijlGetoond_ = false;
};

}  // namespace kv
