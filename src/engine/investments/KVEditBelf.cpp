/*
 * Creates, edits, activates and deletes investment funds, and converts between a fund's record and
 * the texts of an edit form. A fund is one record plus four sources (own, price, dividend, costs),
 * whose names follow the fund's code. LoadBelfValues fills the form in the chosen currency,
 * ToggleBelfValuta and BelfRedecimal rework the typed texts without touching the book, and
 * StoreBelfonds checks them and writes them back. Prices and fixed costs are kept in euro, a
 * bond's price as a fraction. Start figures and button looks are kept per year, so the session's
 * book year must pass IsTableYear before YearSlot may index them.
 */
#include "engine/investments/KVEditBelf.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/records/KVFontRecord.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr int16_t kBelfNotPlaced = -1;
// The Brontype values stored in a fund's four sources. AddBronToTypeGroepen tests them against the
// groups' type masks, so they have to agree with what existing books hold.
constexpr uint8_t kFondsBron = 11, kKoersBron = 9, kDividendBron = 8, kKostenBron = 12;
const char* const kBelfNieuwPlaatje = "koers-32.png";

// Turns a font record from the options into the byte form in which sources keep their fonts. The
// bytes start at zero, so any that WriteFontRecord leaves alone have a fixed value.
TFontBytes BelfFontBytes(const FontRecord& rec) {
  TFontBytes bytes{};
  WriteFontRecord(bytes.data(), rec);
  return bytes;
}

// A number field as typed, shown with `decimals` decimals: empty counts as 0; anything else that
// is no amount is refused with the field's name.
bool BelfParseField(const Session& session, const std::string& text, const char* field, int decimals,
                    double& value) {
  value = 0;
  return ReadNumberField(Trim(text), {.Name = field, .Decimals = decimals, .MayBeEmpty = true},
                         session.Regional.UserFormatSettings, value);
}

}  // namespace

const char* BelfAantalVeld(bool obligatie) { return obligatie ? "Nominale waarde" : "Start aantal aandelen"; }

namespace {

// Ten decimals is the ceiling both on loading and on storing: 12 becomes 10, and with low 0 a
// negative count becomes 0.
int BelfDecimals(int d, int low) { return std::clamp(d, low, 10); }

// The fund's four sources in the order the book keeps them: own, price, dividend, costs.
std::vector<int> BelfBronnen(const belegingsfondsen& f) {
  return {f.BronNr, f.KoersBronNr, f.DividendBronNr, f.KostenBronNr};
}

// Rebuilds the four source names from the fund's code, name and bond flag, so it must run after
// those fields have their new values. A fund with code BF1 gets "BF1: Kosten", and its dividend
// source is called Couponrente for a bond. A source number that is not valid is passed over.
void NameBelfBronnen(Book& book, const belegingsfondsen& f) {
  auto name = [&](int bron, const std::string& naam) {
    if (book.Bronnen.Valid(bron)) book.Bronnen[bron].Naam = CutToShortString(naam, 40);
  };
  name(f.BronNr, BelfondsBronNaam(f.FondsCode, f.Naam));
  name(f.KoersBronNr, f.FondsCode + ": Koerscorrectie");
  name(f.DividendBronNr, f.FondsCode + (f.Obligatie ? ": Couponrente" : ": Dividend"));
  name(f.KostenBronNr, f.FondsCode + ": Kosten");
}

// Adds the source to every group of the year that takes its type by itself.
void AddBronToTypeGroepen(Book& book, int bron, int year) {
  const uint8_t type = book.Bronnen[bron].Brontype;
  for (int g = 1; g <= book.Groepen.Count(); ++g) {
    const WGroepen& groep = book.Groepen[g];
    if (groep.Boekjaar == year && groep.BrontypeMasker != 0 && MaskHasBrontype(groep.BrontypeMasker, type) &&
        !IsBronInGroep(book, bron, g))
      AddBronToGroep(book, bron, g);
  }
}

}  // namespace

std::string BelfondsBronNaam(const std::string& code, const std::string& naam) { return code + ":  " + naam; }

// A bond's price is a fraction and is shown as a percentage whatever the currency: 0.985 shows as
// 98.5. Other prices are euro amounts, converted to the display currency. StoreBelfonds does the
// reverse.
std::string BelfKoersText(const Session& session, double koers, bool obligatie, bool euro, int decimals) {
  const double shown = obligatie ? koers * 100 : EuroToValuta(session, euro, koers);
  return FloatToTextDec(static_cast<uint8_t>(decimals), shown, session.Regional.UserFormatSettings);
}

TBelfEditValues LoadBelfValues(const Book& book, const Session& session, int fonds, bool euro) {
  TBelfEditValues v;
  v.Euro = euro;
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const int year = session.CurBoekjaar;
  // Without a valid fund or table year there is no slot to read, so the form gets zeros and the
  // default colour and fonts from the options.
  if (!book.Belfondsen.Valid(fonds) || !IsTableYear(year)) {
    v.AantalText = v.KoersText = v.AankoopText = v.VerkoopText = "0";
    v.Kleur = book.Opties.ColorBron;
    v.ButtonFont = BelfFontBytes(book.Opties.DefButFont);
    v.SubFont = BelfFontBytes(book.Opties.DefSubFont);
    return v;
  }
  const belegingsfondsen& f = book.Belfondsen[fonds];
  const std::size_t y = YearSlot(year);
  v.Naam = f.Naam;
  v.Code = f.FondsCode;
  v.Obligatie = f.Obligatie != 0;
  // A stored 0 loads as 4 decimals. The decimals must be settled before the texts below are made,
  // since those are formatted with them.
  v.DecimalenAantal = BelfDecimals(f.DecimalenAantal == 0 ? 4 : f.DecimalenAantal, 0);
  v.DecimalenKoers = BelfDecimals(f.DecimalenKoers == 0 ? 4 : f.DecimalenKoers, 0);
  v.AantalText = FloatToTextDec(static_cast<uint8_t>(v.DecimalenAantal), f.StartAantal[y], fs);
  v.KoersText = BelfKoersText(session, f.StartKoers[y], v.Obligatie, euro, v.DecimalenKoers);
  v.VasteKosten = f.VasteKosten != 0;
  // Costs are euro amounts only when they are fixed; otherwise they are percentages and must not
  // be converted. The lambda reads v.VasteKosten, which is why that is set first.
  auto cost = [&](double x) {
    return FloatToTextDec(2, v.VasteKosten ? EuroToValuta(session, euro, x) : x, fs);
  };
  v.AankoopText = cost(f.AankoopProvisie);
  v.VerkoopText = cost(f.VerkoopProvisie);
  v.KostenAfkappen = f.KostenAfkappen != 0;
  v.KostenUitBedrag = f.KostenUitBedrag != 0;
  v.ImportLabel = f.KoersImportLabel;
  v.Dropdown = f.Dropdown[y] != 0;
  if (book.Bronnen.Valid(f.BronNr)) {
    const WBronnen& b = book.Bronnen[f.BronNr];
    v.SubPagina = std::max<int>(b.SubPagina[y], 1);
    // A stored width of 0 means that no width of its own is set; the form then offers 100, the
    // smallest width StoreBelfonds accepts.
    v.WidthOn = b.ButtonBreedte[y] != 0;
    v.Width = v.WidthOn ? b.ButtonBreedte[y] : 100;
    v.Picture = PictureChoiceOf(book, b.BitmapNummer[y]);
    v.Kleur = b.AchtergrondKleur[y];
    v.ButtonFont = b.ButtonFont[y];
    v.Remark = b.Opmerking;
  }
  // The second font is read from the price source only, and StoreBelfonds writes it back to that
  // source alone.
  if (book.Bronnen.Valid(f.KoersBronNr)) v.SubFont = book.Bronnen[f.KoersBronNr].ButtonFont[y];
  return v;
}

// Funds are numbered from 1, so except = 0 compares with every fund, while a fund's own number
// lets it keep its name.
bool BelfondsNameTaken(const Book& book, const std::string& naam, int except) {
  for (int i = 1; i <= book.Belfondsen.Count(); ++i)
    if (i != except && SameText(book.Belfondsen[i].Naam, naam)) return true;
  return false;
}

bool BelfondsCodeTaken(const Book& book, const std::string& code, int except) {
  for (int i = 1; i <= book.Belfondsen.Count(); ++i)
    if (i != except && SameText(book.Belfondsen[i].FondsCode, code)) return true;
  return false;
}

// All checks that can refuse the input come before the first change, so a false result leaves the
// fund and its sources as they were. Only a too short import label is dealt with later, and it
// does not stop the rest from being saved.
bool StoreBelfonds(Book& book, const Session& session, int fonds, const TBelfEditValues& v) {
  const std::string naam = Trim(v.Naam);
  const std::string code = Trim(v.Code);
  if (naam.empty()) {
    ShowWarning("De naam moet minstens 1 teken lang zijn");
    return false;
  }
  if (BelfondsNameTaken(book, naam, fonds)) {
    ShowWarning("Er bestaat al een Beleggingsfonds met de naam \"" + naam + "\"! Kies een andere naam.");
    return false;
  }
  if (!book.Belfondsen.Valid(fonds)) return false;
  if (code.empty()) {
    ShowInformation("De fondscode moet minstens 1 teken lang zijn!");
    return false;
  }
  if (BelfondsCodeTaken(book, code, fonds)) {
    ShowInformation("Er bestaat reeds een beleggingsfonds met de fondscode " + code + "! Kies een andere code.");
    return false;
  }
  const int year = session.CurBoekjaar;
  if (!IsTableYear(year)) return false;
  double aankoop = 0, verkoop = 0, koers = 0, aantal = 0;
  // The fields are read in turn and the first refusal ends the chain, so later fields are not
  // looked at.
  if (!BelfParseField(session, v.AantalText, BelfAantalVeld(v.Obligatie), v.DecimalenAantal, aantal) ||
      !BelfParseField(session, v.KoersText, "Startkoers", v.DecimalenKoers, koers) ||
      !BelfParseField(session, v.AankoopText, "Aankoopkosten", 2, aankoop) ||
      !BelfParseField(session, v.VerkoopText, "Verkoopkosten", 2, verkoop))
    return false;
  // Percentages run from 0 up to but not including 100: 99.99 passes, 100 is refused. Fixed costs
  // are amounts and skip this test.
  if (!v.VasteKosten) {
    for (double p : {aankoop, verkoop})
      if (p < 0 || p >= 100) {
        ShowWarning("De kosten moeten opgegeven worden al een percentage tussen 0 en 100%");
        return false;
      }
  }
  for (double x : {aankoop, verkoop, koers, aantal})
    if (!CheckBedrag(x)) return false;

  TBookEventBatch batch(book);
  NotifyRecordsChanged(book, TRecordKind::Funds);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  belegingsfondsen& f = book.Belfondsen[fonds];
  const std::size_t y = YearSlot(year);
  f.Naam = CutToShortString(naam, 40);
  f.KostenAfkappen = v.KostenAfkappen ? 1 : 0;
  f.DecimalenAantal = static_cast<uint8_t>(BelfDecimals(v.DecimalenAantal, 0));
  f.DecimalenKoers = static_cast<uint8_t>(BelfDecimals(v.DecimalenKoers, 0));
  if (book.Bronnen.Valid(f.BronNr)) {
    WBronnen& b = book.Bronnen[f.BronNr];
    b.SubPagina[y] = static_cast<uint8_t>(std::clamp(v.SubPagina, 1, 10));
    b.BitmapNummer[y] = StorePictureChoice(book, v.Picture);
    b.Opmerking = CutToShortString(v.Remark, 200);
    b.ButtonFont[y] = v.ButtonFont;
    b.AchtergrondKleur[y] = v.Kleur;
  }
  if (book.Bronnen.Valid(f.KoersBronNr)) book.Bronnen[f.KoersBronNr].ButtonFont[y] = v.SubFont;
  // Only fixed costs typed in guilders need converting; percentages and euro amounts are stored as
  // typed.
  const bool guldenKosten = v.VasteKosten && !v.Euro;
  f.AankoopProvisie = guldenKosten ? ValutaToEuro(session, false, aankoop) : aankoop;
  f.VerkoopProvisie = guldenKosten ? ValutaToEuro(session, false, verkoop) : verkoop;
  f.Obligatie = v.Obligatie ? 1 : 0;
  // A bond's price is typed as a percentage and stored as a fraction, so 98.5 becomes 0.985, with
  // no currency conversion. Other prices are converted to euro.
  const double prijs = v.Obligatie ? koers / 100 : ValutaToEuro(session, v.Euro, koers);
  f.KostenUitBedrag = v.KostenUitBedrag ? 1 : 0;
  f.StartKoers[y] = prijs;
  // The start price serves as the current price only while the year has none; a current price
  // already present is kept.
  if (f.HuidigeKoers[y] == 0) f.HuidigeKoers[y] = prijs;
  // Rounds to the decimals stored a few lines up, so that assignment has to come first.
  f.StartAantal[y] = RoundToDecimals(f.DecimalenAantal, aantal);
  // The own source's start balance is derived from the rounded count and the stored price: a
  // nominal 5000 at 0.985 gives 4925.00. It must follow both assignments.
  if (book.Bronnen.Valid(f.BronNr))
    book.Bronnen[f.BronNr].Startsaldo[y] = Round2Decimals(f.StartAantal[y] * f.StartKoers[y]);
  const std::string label = Trim(v.ImportLabel);
  // One to three characters give a warning and leave the old label in place; an empty text is
  // accepted and clears it.
  if (!label.empty() && label.size() < 4)
    ShowWarning("De koers importeer label moet minstens 4 karakters lang zijn! Label is niet gewijzigd!");
  else
    f.KoersImportLabel = CutToShortString(label, 19);
  // Width 0 records that the option is off; otherwise the width is held between 100 and 600, so 50
  // becomes 100.
  if (book.Bronnen.Valid(f.BronNr))
    book.Bronnen[f.BronNr].ButtonBreedte[y] = static_cast<uint16_t>(v.WidthOn ? std::clamp(v.Width, 100, 600) : 0);
  f.Marker = 1;
  f.FondsCode = CutToShortString(code, 5);
  // Name, bond flag and code all have their new values by now, which the source names are built
  // from.
  NameBelfBronnen(book, f);
  f.Dropdown[y] = v.Dropdown ? 1 : 0;
  f.VasteKosten = v.VasteKosten ? 1 : 0;
  return true;
}

// Takes the lowest free number: with BF1 and BF3 in use the result is BF2. The loop ends because
// the book holds a finite number of funds.
std::string NextBelfondsCode(const Book& book) {
  for (int n = 1;; ++n) {
    const std::string code = "BF" + std::to_string(n);
    if (!BelfondsCodeTaken(book, code, 0)) return code;
  }
}

// Returns the new fund's number, or 0 without a change when the current year is no table year. The
// sources are added first because the fund record has to hold their numbers when it is added
// itself.
int NewBelfonds(Book& book, const Session& session, const std::string& naam) {
  const int year = session.CurBoekjaar;
  if (!IsTableYear(year)) return 0;
  const std::size_t y = YearSlot(year);
  TBookEventBatch batch(book);
  belegingsfondsen f;
  f.Naam = CutToShortString(naam, 40);
  f.FondsCode = NextBelfondsCode(book);
  f.DecimalenAantal = 4;
  f.DecimalenKoers = 4;
  auto source = [&](uint8_t type, int subPagina) {
    WBronnen b;
    b.Brontype = type;
    b.SubPagina[y] = static_cast<uint8_t>(subPagina);
    b.ButtonFont[y] = BelfFontBytes(book.Opties.DefButFont);
    b.AchtergrondKleur[y] = book.Opties.ColorBron;
    return book.Bronnen.Add(b);
  };
  f.BronNr = static_cast<uint16_t>(source(kFondsBron, std::max<int>(session.DefaultSubPagina, 1)));
  // This reference is last used before the next source is added, so it does not matter whether
  // adding moves the records. Keep later uses of it above the next call of source.
  WBronnen& own = book.Bronnen[f.BronNr];
  own.GekoppeldStartsaldo[y] = 1;
  own.ButtonX[y] = kBelfNotPlaced;
  own.BitmapNummer[y] = FindOrAddBitmap(book, kBelfNieuwPlaatje);
  f.KoersBronNr = static_cast<uint16_t>(source(kKoersBron, 1));
  f.KostenBronNr = static_cast<uint16_t>(source(kKostenBron, 1));
  f.DividendBronNr = static_cast<uint16_t>(source(kDividendBron, 1));
  NameBelfBronnen(book, f);
  const int index = book.Belfondsen.Add(f);
  for (int bron : BelfBronnen(f)) AddBronToTypeGroepen(book, bron, year);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  NotifyRecordsChanged(book, TRecordKind::Funds);
  return index;
}

// Makes an existing fund usable in the current year by giving its four sources a look, a page and
// their groups for that year. The look comes from another year in which the own source is active,
// or from the options when there is none.
void ActivateBelfonds(Book& book, const Session& session, int fonds) {
  const int year = session.CurBoekjaar;
  if (!book.Belfondsen.Valid(fonds) || !IsTableYear(year)) return;
  const belegingsfondsen& f = book.Belfondsen[fonds];
  if (!book.Bronnen.Valid(f.BronNr)) return;
  int model = 0;
  // Earlier years go first, nearest one first, and later years are tried only if none is found.
  // For 2010, with the source active in 2005 and 2011, the model is 2005. The own source alone
  // decides, and its model year is used for all four sources.
  for (int m = year - 1; m >= kFirstTableYear + 1 && model == 0; --m)
    if (book.Bronnen[f.BronNr].ActiveIn(m)) model = m;
  for (int m = year + 1; m <= kLastTableYear && model == 0; ++m)
    if (book.Bronnen[f.BronNr].ActiveIn(m)) model = m;
  TBookEventBatch batch(book);
  const std::size_t y = YearSlot(year);
  for (int bron : BelfBronnen(f)) {
    if (!book.Bronnen.Valid(bron)) continue;
    WBronnen& b = book.Bronnen[bron];
    const bool own = bron == f.BronNr;
    if (model != 0) {
      const std::size_t m = YearSlot(model);
      b.ButtonFont[y] = b.ButtonFont[m];
      b.AchtergrondKleur[y] = b.AchtergrondKleur[m];
      if (own) {
        b.BitmapNummer[y] = b.BitmapNummer[m];
        b.ButtonBreedte[y] = b.ButtonBreedte[m];
      }
    } else {
      b.ButtonFont[y] = BelfFontBytes(book.Opties.DefButFont);
      b.AchtergrondKleur[y] = book.Opties.ColorBron;
    }
    // The page and the button position are not copied from the model year: the own source goes to
    // the session's default page, at least 1, as a button not yet placed, and the other three go
    // to page 1.
    b.SubPagina[y] = static_cast<uint8_t>(own ? std::max<int>(session.DefaultSubPagina, 1) : 1);
    if (own) b.ButtonX[y] = kBelfNotPlaced;
    AddBronToTypeGroepen(book, bron, year);
  }
  NotifyRecordsChanged(book, TRecordKind::Sources);
  NotifyRecordsChanged(book, TRecordKind::Funds);
}

// Use is judged by the own and the dividend source; the price and costs sources are not consulted.
// Use in the current year blocks deletion, no use in any book year allows full removal, and what
// remains is use in other years only. The fund number must be valid, which DeleteBelfonds checks
// beforehand.
TBelfDelete BelfondsDeleteKind(const Book& book, const Session& session, int fonds) {
  const belegingsfondsen& f = book.Belfondsen[fonds];
  const int year = session.CurBoekjaar;
  if (BronUsedInYears(book, f.BronNr, year, year) || BronUsedInYears(book, f.DividendBronNr, year, year))
    return TBelfDelete::InUse;
  if (!BronUsedInYears(book, f.BronNr, book.FirstBoekjaar, book.LastBoekjaar) &&
      !BronUsedInYears(book, f.DividendBronNr, book.FirstBoekjaar, book.LastBoekjaar))
    return TBelfDelete::Full;
  return TBelfDelete::SwitchOff;
}

std::string BelfDeleteQuestion(TBelfDelete kind, int year) {
  if (kind == TBelfDelete::Full) return "Beleggingsfonds wordt verwijderd! Doorgaan?";
  return "Het beleggingsfonds is in " + std::to_string(year) +
         " nog niet gebruikt, en kan uitgeschakeld worden. Volledige verwijdering is niet toegestaan omdat het "
         "beleggingsfonds in andere jaren wel in gebruik is! Dit jaar uitschakelen?";
}

void RemoveBelfonds(Book& book, const Session& session, int fonds, TBronVerwijderWerkblad& werkblad) {
  if (!book.Belfondsen.Valid(fonds)) return;
  TBookEventBatch batch(book);
  // Terms of type 3 refer to funds by number, and deleting a fund moves the later ones down by
  // one. When fund 3 goes, a term for 3 becomes 0, one for 5 becomes 4 and one for 2 stays.
  for (WFormula& formula : book.Formules) {
    // The clamp keeps a term count outside the range from reaching past the Terms array.
    const int count = std::clamp(formula.TermCount, 0, WFormula::kMaxTerms);
    for (int k = 0; k < count; ++k) {
      FormulaTerm& t = formula.Terms[static_cast<std::size_t>(k)];
      if (t.Type != 3) continue;
      if (t.TypeNummer == fonds)
        t.TypeNummer = 0;
      else if (t.TypeNummer > fonds)
        --t.TypeNummer;
    }
  }
  NotifyRecordsChanged(book, TRecordKind::Formulas);
  // A copy, not a reference: the source numbers are still needed after the record itself has been
  // deleted.
  const belegingsfondsen f = book.Belfondsen[fonds];
  book.Belfondsen.Delete(fonds);
  NotifyRecordsChanged(book, TRecordKind::Funds);
  TSelectedArray sources = {0};
  for (int bron : BelfBronnen(f)) {
    if (!book.Bronnen.Valid(bron)) continue;
    // The sources' pages are cleared in all book years that have a table slot before Verwijderbron
    // receives them.
    for (int y = book.FirstBoekjaar; y <= book.LastBoekjaar; ++y)
      if (IsTableYear(y)) book.Bronnen[bron].SubPagina[YearSlot(y)] = 0;
    sources.push_back(bron);
  }
  NotifyRecordsChanged(book, TRecordKind::Sources);
  Verwijderbron(book, session, sources, false, werkblad);
}

// Takes the four sources out of the current year only; the fund record and the other years' data
// stay.
void SwitchOffBelfonds(Book& book, const Session& session, int fonds) {
  if (!book.Belfondsen.Valid(fonds)) return;
  TBookEventBatch batch(book);
  for (int bron : BelfBronnen(book.Belfondsen[fonds]))
    if (book.Bronnen.Valid(bron)) VerwijderBronNummerInJaar(book, bron, session.CurBoekjaar);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  NotifyRecordsChanged(book, TRecordKind::Funds);
}

// Returns true only after the user has confirmed and the fund was removed or switched off; a fund
// in use, a refusal or an invalid number gives false.
bool DeleteBelfonds(Book& book, const Session& session, int fonds, TBronVerwijderWerkblad& werkblad) {
  if (!book.Belfondsen.Valid(fonds)) return false;
  const TBelfDelete kind = BelfondsDeleteKind(book, session, fonds);
  if (kind == TBelfDelete::InUse) {
    ShowWarning("Het beleggingsfonds is in gebruik en kan niet verwijderd worden!");
    return false;
  }
  if (!AskConfirmation(BelfDeleteQuestion(kind, session.CurBoekjaar))) return false;
  if (kind == TBelfDelete::Full)
    RemoveBelfonds(book, session, fonds, werkblad);
  else
    SwitchOffBelfonds(book, session, fonds);
  return true;
}

}  // namespace kv

namespace kv {

// Converts the typed texts between euro and guilders, leaving the book alone. A bond's price and
// percentage costs do not depend on the currency and stay as they are. At a rate of 2.20371, a
// fixed cost of 10.00 euro becomes 22.04 guilders. The factor follows from the old v.Euro, so the
// flag is flipped last.
void ToggleBelfValuta(const Session& session, TBelfEditValues& v) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const double by = v.Euro ? session.Regional.GuldenRate : 1 / session.Regional.GuldenRate;
  auto convert = [&](std::string& text, int decimals) {
    double x = 0;
    // Text that does not parse as a number stays as typed, so the user can still correct it and
    // StoreBelfonds can still refuse it.
    if (ParseFieldNumber(Trim(text), decimals, x, fs)) text = FloatToTextDec(static_cast<uint8_t>(decimals), x * by, fs);
  };
  if (!v.Obligatie) convert(v.KoersText, v.DecimalenKoers);
  if (v.VasteKosten) {
    convert(v.AankoopText, 2);
    convert(v.VerkoopText, 2);
  }
  v.Euro = !v.Euro;
}

// Rewrites a typed number when the number of decimals changes: 1.5 shown with 2 decimals becomes
// 1.50. Text that is no number comes back unchanged.
std::string BelfRedecimal(const Session& session, const std::string& text, int from, int to) {
  double x = 0;
  if (!ParseFieldNumber(Trim(text), from, x, session.Regional.UserFormatSettings)) return text;
  return FloatToTextDec(static_cast<uint8_t>(to), x, session.Regional.UserFormatSettings);
}

}  // namespace kv
