/*
 * Moves the figures of cars and refuellings between the book and two forms, and checks what was
 * typed. Both classes show book data in Velden as text in the user's number format, currency and
 * unit, and go back to euro and km when they store. TAutoEditor writes into the book itself;
 * TAddWAVModel fills record_ and changes only the car's km-or-miles flag in the book. In the
 * dialog Open comes first, CalcFields follows each edit, and Sluit relies on the distance and
 * amounts CalcFields left in the fields. Autos counts from 1, list items from 0.
 */
#include "engine/consumption/KVAutoGegevens.h"

#include <algorithm>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZLijstVullers.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Open shows this text when a record has no counterparty, and Sluit compares with it exactly to
// store number 0, so both have to use this one constant.
constexpr const char* kAutoGeenRelatie = "<Geen>";

// A field's number, or 0 when it is empty or no number (no message). Every field is read as its
// refusal reads it: litres and the price per litre with three decimals, the others with two.
double AutoVeldGetal(const std::string& text, int decimals, const TFormatSettings& fs) {
  double v = 0;
  if (Trim(text).empty() || !ParseFieldNumber(text, decimals, v, fs)) return 0;
  return v;
}

// An empty field is neither valid here nor wrong in AutoVeldFout. Unlike AutoVeldGetal, this tells
// a typed 0 from an empty field, which Sluit needs for the two readings.
bool AutoVeldGeldig(const std::string& text, int decimals, double& v, const TFormatSettings& fs) {
  return !Trim(text).empty() && ParseFieldNumber(text, decimals, v, fs);
}

// A field holding text that is no number: what the user typed stays for the refusal, and nothing
// is worked out from it or written over it.
bool AutoVeldFout(const std::string& text, int decimals, const TFormatSettings& fs) {
  double v = 0;
  return !Trim(text).empty() && !ParseFieldNumber(text, decimals, v, fs);
}

}  // namespace

// The position is the value kept in Brandstofsoort, so the order is fixed: "Elektrisch" has to
// stay at 4, the value IsElektrisch tests. BrandstofNaam differs from this list only at position
// 3.
const std::array<const char*, 5> kBrandstofKeuzes = {"Benzine", "Diesel", "LPG", "Anders", "Elektrisch"};

std::string BrandstofNaam(uint8_t soort) {
  static const std::array<const char*, 5> kNamen = {"Benzine", "Diesel", "LPG", "Onbekende brandstof",
                                                      "Elektrisch"};
  // A value past the table falls back to entry 3, so a stored kind of 7 reads "Onbekende
  // brandstof", just as kind 3 does.
  return soort < kNamen.size() ? kNamen[soort] : kNamen[3];
}

// Passing 0 for `behalve` leaves no car out, because the indexes start at 1; Nieuw does this,
// while StoreAuto passes its own index so that a car does not clash with itself.
int AutoMetNaam(const Book& book, const std::string& naam, int behalve) {
  for (int i = 1; i <= book.Autos.Count(); ++i)
    if (i != behalve && AnsiUpperCase(book.Autos[i].Naam) == AnsiUpperCase(naam)) return i;
  return 0;
}

// Usage records point to a car by its Autonummer, not by its index in Autos, so deleting another
// car does not disturb the link.
bool AutoHeeftVerbruik(const Book& book, int autonummer) {
  return std::any_of(book.AutoVerbruiken.begin(), book.AutoVerbruiken.end(),
                     [autonummer](const WAutoVerbruik& v) { return v.Autonummer == autonummer; });
}

std::string AutoNaamBestaatTekst(const std::string& naam) {
  return "Er bestaat al een Auto met de naam \"" + naam + "\" ! Kies een andere naam.";
}

// ---- The car editor -------------------------------------------------------------------------

TAutoEditor::TAutoEditor(Book& book, const Session& session, int index)
    : book_(book), session_(session), index_(index) {}

std::vector<std::string> TAutoEditor::Namen() const {
  std::vector<std::string> namen;
  for (const WAuto& a : book_.Autos) namen.push_back(a.Naam);
  return namen;
}

void TAutoEditor::Open() {
  int nummer = index_ >= 1 && book_.Autos.Valid(index_) ? book_.Autos[index_].Autonummer : 0;
  TAutoCombo combo;
  FillAutoCombo(book_, combo, nummer);
  index_ = FindAutoIndex(book_, nummer);
  // A negative search result becomes 0, the value the rest of the class takes for "no car".
  if (index_ < 0) index_ = 0;
  // Nieuw fills Velden itself, after a new car as well as after a cancelled name, so nothing
  // remains to be shown here.
  if (book_.Autos.Count() == 0) {
    Nieuw();
    return;
  }
  FillFields(index_);
}

void TAutoEditor::FillFields(int index) {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  Velden = TAutoVelden{};
  getoondPrijs_.clear();
  getoondVerkoop_.clear();
  // Without a car the fields get neutral values and Enabled stays false; StoreAuto refuses in this
  // state, so none of them reaches the book.
  if (index < 1 || !book_.Autos.Valid(index)) {
    Velden.Aanschafdatum = session_.Today();
    Velden.Bronnen[0] = CurrentBronIndex(book_, session_);
    Velden.PrijsAanschaf = Velden.PrijsVerkoop = "0";
    return;
  }
  const WAuto& a = book_.Autos[index];
  Velden.Enabled = true;
  Velden.Naam = a.Naam;
  Velden.KMStandAanschaf = FloatToStr(a.StartKMStand, fs);
  Velden.Aanschafdatum = a.Aanschafdatum;
  Velden.Verkoopdatum = a.Verkoopdatum;
  Velden.PrijsAanschaf = FormatBedrag(session_, a.Aanschafprijs);
  Velden.PrijsVerkoop = FormatBedrag(session_, a.Verkoopprijs);
  // Remembered exactly as formatted, because StoreAuto compares the texts and not the amounts. Any
  // other formatting here would make an untouched price look edited.
  getoondPrijs_ = Velden.PrijsAanschaf;
  getoondVerkoop_ = Velden.PrijsVerkoop;
  Velden.Verkocht = a.Verkocht != 0;
  Velden.Kenteken = a.Kenteken;
  Velden.Brandstofsoort = a.Brandstofsoort;
  // StoreAuto writes these back by position. A change of order in one of the two places alone
  // would shift the sources to other cost kinds at each store.
  Velden.Bronnen = {a.BrandstofverbruikBron, a.MotorrijtuigenbelastingBron, a.VerzekeringBron, a.OnderhoudBron,
                    a.ReparatieBron,         a.AfschrijvingBron,           a.DiversenBron,    a.FinancieringBron};
}

bool TAutoEditor::StoreAuto() {
  if (AutoMetNaam(book_, Velden.Naam, index_) != 0) {
    ShowWarning(AutoNaamBestaatTekst(Velden.Naam));
    return false;
  }
  if (index_ < 1 || !book_.Autos.Valid(index_)) return false;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // The figures are read before anything is written: one that is no number is refused with its
  // field's name and nothing of the car changes. A price shown as stored is kept as it is.
  double km = 0, aanschaf = 0, verkoop = 0;
  // An untouched price is neither parsed nor converted; its local amount stays 0 and is not
  // written below.
  const bool nieuweAanschaf = Velden.PrijsAanschaf != getoondPrijs_;
  const bool nieuweVerkoop = Velden.PrijsVerkoop != getoondVerkoop_;
  if (!ReadNumberField(Velden.KMStandAanschaf, {.Name = "KM stand aanschaf", .Min = 0}, fs, km) ||
      (nieuweAanschaf && !ReadNumberField(Velden.PrijsAanschaf, {.Name = "Prijs aanschaf", .MayBeEmpty = true}, fs,
                                          aanschaf)) ||
      (nieuweVerkoop &&
       !ReadNumberField(Velden.PrijsVerkoop, {.Name = "Prijs verkoop", .MayBeEmpty = true}, fs, verkoop)))
    return false;
  WAuto& a = book_.Autos[index_];
  a.Naam = CutChars(Velden.Naam, 40);
  a.BrandstofverbruikBron = Velden.Bronnen[0];
  a.MotorrijtuigenbelastingBron = Velden.Bronnen[1];
  a.VerzekeringBron = Velden.Bronnen[2];
  a.OnderhoudBron = Velden.Bronnen[3];
  a.ReparatieBron = Velden.Bronnen[4];
  a.AfschrijvingBron = Velden.Bronnen[5];
  a.DiversenBron = Velden.Bronnen[6];
  a.FinancieringBron = Velden.Bronnen[7];
  // Velden has no source for this one, so each store sets it to 0, whatever the car held before.
  a.KMHeffingBron = 0;
  a.Aanschafdatum = Velden.Aanschafdatum;
  a.Verkoopdatum = Velden.Verkoopdatum;
  // A price shown in guilders goes back to euro here, once.
  a.StartKMStand = km;
  const bool euro = session_.ValutaMode != 0;
  if (nieuweAanschaf) a.Aanschafprijs = ValutaToEuro(session_, euro, aanschaf);
  if (nieuweVerkoop) a.Verkoopprijs = ValutaToEuro(session_, euro, verkoop);
  a.Brandstofsoort = Velden.Brandstofsoort;
  a.Verkocht = Velden.Verkocht ? 1 : 0;
  a.Kenteken = CutChars(Velden.Kenteken, 12);
  // Sent after the last field is set, so whoever reacts to it finds the complete car.
  NotifyRecordsChanged(book_, TRecordKind::Cars);
  return true;
}

// The current car is stored before the item is checked, so its changes are in the book even when
// the item does not exist. Item 2 selects Autos[3].
bool TAutoEditor::Kies(int item) {
  if (!StoreAuto()) return false;
  if (!book_.Autos.Valid(item + 1)) return false;
  index_ = item + 1;
  FillFields(index_);
  return true;
}

bool TAutoEditor::Nieuw() {
  // The car shown first: a refusal (a name in use, a figure that is no number) stops the new one
  // and leaves what was typed to be mended.
  if (index_ >= 1 && book_.Autos.Valid(index_) && !StoreAuto()) return false;
  std::string naam;
  // An empty name asks again without a message, a name in use asks again after the warning.
  // Cancelling shows the current car again; its edits were already stored above.
  for (;;) {
    naam.clear();
    if (!InputText("Nieuwe Auto", "Geef de naam", naam, 40)) {
      FillFields(index_);
      return false;
    }
    if (naam.empty()) continue;
    if (AutoMetNaam(book_, naam, 0) == 0) break;
    ShowWarning(AutoNaamBestaatTekst(naam));
  }
  // The number follows the highest ever handed out in this session of the book, so a number
  // of a deleted car never comes back.
  WAuto a;
  a.Naam = CutChars(naam, 40);
  a.Aanschafdatum = session_.Today();
  // Raised only once a name is accepted, so cancelling uses up no number. With the counter at 7
  // the new car gets 8; if that car is deleted, the next one gets 9.
  a.Autonummer = ++book_.AutoIdCounter;
  a.Brandstofsoort = 0;
  index_ = book_.Autos.Add(a);
  NotifyRecordsChanged(book_, TRecordKind::Cars);
  FillFields(index_);
  return true;
}

bool TAutoEditor::Verwijder() {
  if (index_ < 1 || !book_.Autos.Valid(index_)) return false;
  // This reference points into the table and may not be used once Delete has run; both messages
  // are built before that.
  const WAuto& a = book_.Autos[index_];
  if (AutoHeeftVerbruik(book_, a.Autonummer)) {
    ShowWarning("De auto \"" + a.Naam +
                "\" is reeds in gebruik en kan daarom niet verwijderd worden!\r\rWilt u deze auto toch verwijderen, "
                "verwijder dan eerst alle verbruikgegevens voor deze auto.");
    return false;
  }
  if (!AskConfirmation("De auto \"" + a.Naam + "\" wordt verwijderd! Doorgaan?")) return false;
  book_.Autos.Delete(index_);
  NotifyRecordsChanged(book_, TRecordKind::Cars);
  // Shows the first car directly instead of through Kies, because Velden still holds the deleted
  // car's data and Kies would store that into another car.
  index_ = book_.Autos.Count() > 0 ? 1 : 0;
  FillFields(index_);
  return true;
}

// ---- The refuel and charge dialog ------------------------------------------------------------

TAddWAVModel::TAddWAVModel(Book& book, const Session& session) : book_(book), session_(session) {}

std::vector<std::string> TAddWAVModel::Relaties() const {
  TStringList list;
  FillRelatieList(book_, list, true, false, true);
  return list;
}

// Table order matters: AutoGekozen and Sluit take item i to be Autos[i + 1].
std::vector<std::string> TAddWAVModel::Autos() const {
  std::vector<std::string> out;
  for (const WAuto& a : book_.Autos) out.push_back(a.Naam);
  return out;
}

void TAddWAVModel::Open(const TAddWAVStart& start, bool wijzig, const WAutoVerbruik& record, bool standOudLaatst) {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  wijzig_ = wijzig;
  record_ = wijzig ? record : WAutoVerbruik{};
  // The start values replace those of the record for a change too; the other fields of the record
  // are kept.
  record_.Autonummer = start.Auto;
  record_.Relatienummer = start.Relatie;
  record_.Datum = start.Datum;
  record_.Bedrag = start.Bedrag;
  record_.PrijsPerLiter = start.PrijsPerLiter;
  Velden = TAddWAVVelden{};
  Velden.Valuta = ValutaSymbol(session_, session_.ValutaMode != 0);

  int nummer = start.Auto;
  TAutoCombo combo;
  FillAutoCombo(book_, combo, nummer);
  Velden.AutoItem = combo.ItemIndex;
  // Taken again after the list is filled, so that the record, the chosen item and autoIndex_ all
  // follow the same number.
  record_.Autonummer = nummer;
  // A start date in the future is shown as today, and Sluit takes the date from this field.
  Velden.Datum = std::min(start.Datum, session_.Today());
  Velden.Totaal = FormatBedrag(session_, start.Bedrag);
  autoIndex_ = FindAutoIndex(book_, nummer);
  Velden.Mijl = book_.Autos.Valid(autoIndex_) && book_.Autos[autoIndex_].KMStandInMiles != 0;
  mijlGetoond_ = Velden.Mijl;
  Velden.Relatie = start.Relatie > 0 ? GetRelatieName(book_, start.Relatie) : "";
  if (Velden.Relatie.empty()) Velden.Relatie = kAutoGeenRelatie;
  // Factor reads Velden.Mijl, so the car's unit has to be set first. The record is in km: 160.9344
  // km is shown as 100 with the factor for miles.
  const double f = Factor();
  Velden.Km = FloatToTextN(1, record_.KM / f, fs);
  Velden.KmVan = FloatToTextN(1, record_.KMStart / f, fs);
  Velden.KmTot = FloatToTextN(1, record_.KMTot / f, fs);
  Velden.Opmerking = record_.Opmerking;
  Velden.PrijsPerLiter = FloatToTextN(3, EuroToValuta(session_, session_.ValutaMode != 0, record_.PrijsPerLiter), fs);
  Velden.Liters = FloatToTextN(2, record_.Liters, fs);
  if (wijzig) {
    // For a change the opener gives the record's own start reading as the car's.
    huidigeStand_ = record_.KMStart;
  } else if (book_.Autos.Valid(autoIndex_)) {
    // A new record starts at the car's present reading, which replaces the 0 shown from the blank
    // record.
    huidigeStand_ = book_.Autos[autoIndex_].KMStand;
    Velden.KmVan = FloatToTextN(1, huidigeStand_ / f, fs);
  }
  Velden.StandOud = wijzig ? record.InvoerMethode == 1 : standOudLaatst;
  SetUnitLabels();
  // Only a change has figures to work with; for a new record the consumption stays "-" until
  // CalcFields is called.
  if (wijzig) CalcFields();
}

// Needs autoIndex_ to be set already. Sluit uses the same labels to name a refused or missing
// field.
void TAddWAVModel::SetUnitLabels() {
  const bool elektrisch = book_.Autos.Valid(autoIndex_) && IsElektrisch(book_.Autos[autoIndex_]);
  Velden.LitersLabel = elektrisch ? "kWh" : "liter";
  Velden.PerLiterLabel = elektrisch ? "Prijs per kWh" : "Prijs per liter";
}

void TAddWAVModel::AutoGekozen(int item) {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  Velden.AutoItem = item;
  autoIndex_ = item + 1;
  if (!book_.Autos.Valid(autoIndex_)) {
    record_.Autonummer = 0;
    return;
  }
  const WAuto& a = book_.Autos[autoIndex_];
  record_.Autonummer = a.Autonummer;
  Velden.Mijl = a.KMStandInMiles != 0;
  huidigeStand_ = a.KMStand;
  Velden.KmVan = FloatToTextN(1, huidigeStand_ / Factor(), fs);
  // KmVan is already in the new car's unit, so the remembered unit has to match, or the next
  // switch would convert from the wrong one.
  mijlGetoond_ = Velden.Mijl;
  SetUnitLabels();
}

void TAddWAVModel::EenheidGewisseld() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  double km = AutoVeldGetal(Velden.Km, 2, fs), van = AutoVeldGetal(Velden.KmVan, 2, fs), tot = AutoVeldGetal(Velden.KmTot, 2, fs);
  double f = 1;
  // Velden.Mijl is the new unit and mijlGetoond_ the one the texts are in. From km to miles, 100
  // becomes 62.1; when both are equal the factor stays 1 and the texts are only formatted again.
  if (Velden.Mijl && !mijlGetoond_) f = 1 / kKmPerMijl;
  if (!Velden.Mijl && mijlGetoond_) f = kKmPerMijl;
  for (auto [veld, waarde] : {std::pair{&Velden.Km, km}, std::pair{&Velden.KmVan, van}, std::pair{&Velden.KmTot, tot}})
    if (!AutoVeldFout(*veld, 2, fs)) *veld = FloatToTextN(1, waarde * f, fs);
  mijlGetoond_ = Velden.Mijl;
}

// Works in the display currency throughout, since price and total share it. Price and quantity
// take precedence: 1.50 and 40 give a total of 60, even over a total typed by hand. Otherwise the
// missing one follows from the other two: 60 at 1.50 gives 40, and 60 for 40 gives 1.50.
void TAddWAVModel::CalcFields() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  double prijs = AutoVeldGetal(Velden.PrijsPerLiter, 3, fs);
  double liters = AutoVeldGetal(Velden.Liters, 3, fs);
  double totaal = AutoVeldGetal(Velden.Totaal, 2, fs);
  double km = AutoVeldGetal(Velden.Km, 2, fs);
  double van = 0, tot = 0;
  if (!AutoVeldGeldig(Velden.KmVan, 2, van, fs)) van = 0;
  if (!AutoVeldGeldig(Velden.KmTot, 2, tot, fs)) tot = 0;
  if (AutoVeldFout(Velden.PrijsPerLiter, 3, fs) || AutoVeldFout(Velden.Liters, 3, fs) || AutoVeldFout(Velden.Totaal, 2, fs)) {
    // Nothing of the three is worked out while one holds no number.
  } else if (prijs > 0 && liters > 0) {
    totaal = prijs * liters;
    Velden.Totaal = FloatToTextN(2, totaal, fs);
  } else if (prijs > 0 && liters == 0 && totaal > 0) {
    liters = totaal / prijs;
    Velden.Liters = FloatToTextN(2, liters, fs);
  } else if (prijs == 0 && liters > 0 && totaal > 0) {
    prijs = totaal / liters;
    Velden.PrijsPerLiter = FloatToTextN(3, prijs, fs);
  }
  // In this mode the distance follows from the readings: 12000 and 12500 put 500 in Km.
  if (Velden.StandOud && !AutoVeldFout(Velden.Km, 2, fs) && !AutoVeldFout(Velden.KmVan, 2, fs) &&
      !AutoVeldFout(Velden.KmTot, 2, fs)) {
    if (van >= 0 && tot > 0 && van < tot) {
      km = tot - van;
      Velden.Km = FloatToTextN(2, km, fs);
    } else if (tot < van) {
      // Only the local distance is cleared, which skips the consumption while the new reading is
      // still empty or below the old one; the text in Km is left alone.
      km = 0;
    }
  }
  // Both must be above 0 because each is divided by. The distance is brought to km first, so the
  // result is per km even with miles ticked: 500 km on 40 litres gives 12.50 km/l and 8.00 l/100
  // km.
  if (liters > 0 && km > 0) {
    const double f = Factor();
    const double x = Round2Decimals(f * km / liters);
    const double y = 100 / (f * km) * liters;
    const bool elektrisch = book_.Autos.Valid(autoIndex_) && IsElektrisch(book_.Autos[autoIndex_]);
    Velden.Verbruik = FloatToTextN(2, x, fs) + (elektrisch ? " km/kWh   " : " km/l   ") + FloatToTextN(2, y, fs) +
                      (elektrisch ? " kWh/100 km" : " l/100 km");
  }
}

// Takes the fields as they stand and works out no distance or amount itself. record_ is filled
// before the last checks, so Record() counts as delivered only after true.
bool TAddWAVModel::Sluit() {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // A figure typed that is no number is refused with its field's name before anything is taken;
  // so is an empty reading or distance of the mode chosen (a quantity, price or total left empty
  // is worked out from the others, or asked for below).
  const std::pair<const std::string*, std::string> velden[] = {
      {&Velden.KmVan, "Stand oud"},         {&Velden.KmTot, "Stand nieuw"},
      {&Velden.Km, "Gereden"},              {&Velden.Liters, Velden.LitersLabel},
      {&Velden.PrijsPerLiter, Velden.PerLiterLabel}, {&Velden.Totaal, "Totaal prijs"}};
  for (const auto& [tekst, naam] : velden) {
    // Compares addresses, not texts: this asks which field it is, so two fields with the same
    // content are not confused.
    const bool stand = tekst == &Velden.KmVan || tekst == &Velden.KmTot;
    // Fields of the mode not chosen are skipped, so a leftover text there does not block closing.
    const bool gebruikt = stand ? Velden.StandOud : tekst == &Velden.Km ? !Velden.StandOud : true;
    const bool nodig = stand || tekst == &Velden.Km;
    // Litres and the price per litre take three decimals.
    const int decimalen = tekst == &Velden.Liters || tekst == &Velden.PrijsPerLiter ? 3 : 2;
    double v = 0;
    if (gebruikt &&
        !ReadNumberField(*tekst, {.Name = naam, .Min = 0, .Decimals = decimalen, .MayBeEmpty = !nodig}, fs, v))
      return false;
  }
  if (book_.Autos.Valid(autoIndex_)) book_.Autos[autoIndex_].KMStandInMiles = Velden.Mijl ? 1 : 0;
  record_.Relatienummer = Velden.Relatie == kAutoGeenRelatie ? 0 : GetRelatieIdByName(book_, Velden.Relatie);
  if (book_.Autos.Valid(Velden.AutoItem + 1)) record_.Autonummer = book_.Autos[Velden.AutoItem + 1].Autonummer;
  record_.Datum = Velden.Datum;
  const double f = Factor();
  double v = 0;
  // What the fields hold: one left empty is 0 (never the figure the record had), and the check
  // below names it where it is needed.
  record_.KM = f * AutoVeldGetal(Velden.Km, 2, fs);
  // A reading that is empty or no number leaves the one in record_. This concerns "Gereden" only,
  // since the loop above demands both readings in the other mode.
  if (AutoVeldGeldig(Velden.KmVan, 2, v, fs)) record_.KMStart = f * v;
  if (AutoVeldGeldig(Velden.KmTot, 2, v, fs)) record_.KMTot = f * v;
  // Typed in the display currency: converted to euro here and nowhere else.
  const bool euro = session_.ValutaMode != 0;
  record_.PrijsPerLiter = ValutaToEuro(session_, euro, AutoVeldGetal(Velden.PrijsPerLiter, 3, fs));
  record_.Bedrag = ValutaToEuro(session_, euro, AutoVeldGetal(Velden.Totaal, 2, fs));
  record_.Liters = AutoVeldGetal(Velden.Liters, 3, fs);
  record_.Opmerking = CutChars(Velden.Opmerking, 40);
  if (Velden.StandOud) {
    record_.InvoerMethode = 1;
  } else {
    record_.InvoerMethode = 0;
    if (record_.KM > 0) {
      const int last = FindLastAutoVerbruik(book_, record_.Autonummer);
      // A later-dated refuelling already exists for this car, so the record is back-dated and its
      // readings are not derived from the current one. The same date does not count as older.
      const bool ouder = last >= 1 && book_.AutoVerbruiken[last].Datum > record_.Datum;
      if (!ouder) {
        // A current reading of 12000 and 500 driven give 12000 to 12500. For a change the base is
        // the record's own old start, so a corrected distance moves only its end.
        record_.KMStart = huidigeStand_;
        record_.KMTot = record_.KMStart + record_.KM;
        huidigeStand_ = record_.KMTot;
      }
    }
  }
  if (Velden.StandOud && record_.KMTot < record_.KMStart) {
    ShowWarning("Km stand nieuw is kleiner dan km stand oud!\r\rKies Annuleren om het scherm te verlaten");
    return false;
  }
  // The total is not demanded here, because CalcFields fills it from price and quantity.
  if (!(record_.KM > 0 && record_.PrijsPerLiter > 0 && record_.Liters > 0)) {
    // Which fields, by their names.
    std::string leeg;
    const auto noem = [&leeg](bool ontbreekt, const std::string& naam) {
      if (ontbreekt) leeg += (leeg.empty() ? "\"" : ", \"") + naam + "\"";
    };
    // With readings the distance is not typed but derived, so the user is pointed to "Stand nieuw"
    // instead.
    noem(!(record_.KM > 0), Velden.StandOud ? "Stand nieuw" : "Gereden");
    noem(!(record_.Liters > 0), Velden.LitersLabel);
    noem(!(record_.PrijsPerLiter > 0), Velden.PerLiterLabel);
    ShowWarning("Niet alle velden zijn ingevuld! Vul in: " + leeg + ".\r\rKies Annuleren om het scherm te verlaten");
    return false;
  }
  return true;
}

}  // namespace kv
