/*
 * Edits one possession at a time between the book, which keeps amounts in euro, and text fields in
 * the input currency, with a current index that is 0 when nothing is shown. The way out turns a
 * record into text, with a depreciated value worked out for today; the way back parses and checks
 * everything first and writes only when no check refuses. Switching to another possession or
 * making a new one stores the shown one first, so those calls need the fields as they stand on
 * screen. Changes made to the book are announced with a records-changed event for possessions.
 */
#include "engine/investments/KVEditBez.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBezittingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/documents/KVEditDigiDoc.h"

namespace kv {

namespace {

// One limit for storing, for the name box and for the proposed name, so a name accepted in the box
// is not cut later.
constexpr int kBezNaamMax = 30;

const TNumberField kAanschafwaardeField{.Name = "Aanschafwaarde"};
const TNumberField kHuidigeWaardeField{.Name = "Huidige waarde"};

// The amount typed in `field` in euro; false, after the refusal that names the field, when it
// holds no amount.
bool BezAmountEuro(const Session& session, const std::string& text, const TNumberField& field, double& euro) {
  double amount = 0;
  // On a refusal `euro` keeps whatever the caller put in it, so callers must test the result
  // before using the amount.
  if (!ReadNumberField(text, field, session.Regional.UserFormatSettings, amount)) return false;
  euro = ValutaToEuro(session, session.InputEuro != 0, amount);
  return true;
}

}  // namespace

std::string BezDuplicateText(const std::string& naam, int volgNr) {
  return "Er bestaat al een Bezitting met de naam \"" + naam + "\" en volgnummer " + std::to_string(volgNr) +
         " ! Kies een andere naam.";
}

std::string BezNameInUseText(const std::string& naam) {
  return "Er bestaat al een Bezitting met de naam \"" + naam +
         "\"! De bezitting word aangemaakt met het eerstvolgende vrije volgnummer .";
}

TEditBez::TEditBez(Book& book, Session& session, int index, const TBezVoorstel& voorstel)
    : book_(book), session_(session), voorstel_(voorstel) {
  // A proposal without a date gets today; the floor drops the time of day, as dates here are whole
  // days.
  if (voorstel_.Datum <= 0) voorstel_.Datum = std::floor(session_.Today());
  startsNew_ = index < 0;
  // Index 0, a negative index and one that no longer exists all land on the first display name, or
  // on 0 in an empty book. A negative index only sets the flag as well: nothing is added to the
  // book until New is called.
  if (index > 0 && book_.Bezittingen.Valid(index)) {
    current_ = index;
  } else {
    const std::vector<std::string> names = Names();
    current_ = names.empty() ? 0 : IndexOf(names.front());
  }
}

std::vector<std::string> TEditBez::Names() const {
  std::vector<std::string> names;
  for (int i = 1; i <= book_.Bezittingen.Count(); ++i) names.push_back(GetBezittingName(book_, i));
  // The stable sort leaves names that differ only in case in book order, so the list looks the
  // same each time it is built.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); });
  return names;
}

int TEditBez::IndexOf(const std::string& displayName) const {
  int found = 0;
  for (int i = 1; i <= book_.Bezittingen.Count(); ++i)
    if (GetBezittingName(book_, i) == displayName) found = i;
  return found;
}

TBezFields TEditBez::Fields(int index) const {
  TBezFields f;
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  const bool euro = session_.InputEuro != 0;
  const TDateTime today = std::floor(session_.Today());
  // Set before the index is tested, so the empty state also carries today as its date of leaving.
  f.EindDatum = today;
  if (index < 1 || !book_.Bezittingen.Valid(index)) {
    f.Datum = today;
    f.BedragText = FloatToTextN(2, 0, fs);
    return f;
  }
  const WBezittingen& b = book_.Bezittingen[index];
  f.Naam = b.Omschrijving;
  f.Merk = b.Merk;
  f.Type = b.Typenummer;
  f.Winkel = b.Winkel;
  f.Serienummer = b.Serienummer;
  f.Opmerking = b.Opmerkingen;
  f.VolgNr = b.VolgNr;
  f.Datum = b.Datum;
  f.BedragText = FloatToTextN(2, EuroToValuta(session_, euro, b.Aanschafwaarde), fs);
  f.HWText = FormatBedragIn(session_, euro, b.HuidigeWaarde);
  f.VanBron = b.VanBron;
  f.NaarBron = b.NaarBron;
  f.Garantie = std::min<int>(b.Garantie, 240);
  f.RelatieNr = b.Relatienummer;
  f.Groep = std::min<int>(b.BezittingenGroep, 12);
  f.AutoAfschrijving = b.Afschrijving != 0;
  // In the record 0 months means no depreciation. The field then shows 1, the lowest count Store
  // accepts once depreciation is switched on.
  f.AfMaanden = b.Afschrijving != 0 ? b.Afschrijving : 1;
  f.InBezit = b.NietInBezit == 0;
  // The date of leaving when it is known (and a real day), else today.
  TDateTime left = 0;
  if (b.VerkoopJaar > 1980 && TryEncodeDate(b.VerkoopJaar, b.VerkoopMaand, b.VerkoopDag, left)) f.EindDatum = left;
  f.DigiDocNr = b.DigiDocNr;
  // Replaces the stored current value, which dates from the last store, by the value as of today.
  // It has to come after the amount text, the months and the purchase date are filled, since it is
  // worked out from those.
  if (f.AutoAfschrijving) f.HWText = DepreciatedText(f.BedragText, f.AfMaanden, f.Datum);
  return f;
}

std::string TEditBez::DepreciatedText(const std::string& bedragText, int months, TDateTime purchase) const {
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  double typed = 0;
  // An amount that cannot be read gives an empty text without a warning; the refusal with a
  // message comes from Store.
  if (!ParseFieldNumber(bedragText, kAanschafwaardeField.Decimals, typed, fs)) return "";
  const bool euro = session_.InputEuro != 0;
  const double value = AfschrijvingsWaarde(months, std::floor(session_.Today()), purchase, ValutaToEuro(session_, euro, typed));
  return FormatBedragIn(session_, euro, value);
}

bool TEditBez::Store(const TBezFields& f) {
  for (int i = 1; i <= book_.Bezittingen.Count(); ++i) {
    const WBezittingen& o = book_.Bezittingen[i];
    // The possession itself is skipped, so storing it unchanged is no duplicate. Case is ignored:
    // "Fiets" 1 clashes with "fiets" 1, but not with "Fiets" 2.
    if (i != current_ && SameText(o.Omschrijving, f.Naam) && o.VolgNr == f.VolgNr) {
      ShowWarning(BezDuplicateText(f.Naam, f.VolgNr));
      return false;
    }
  }
  if (current_ < 1 || !book_.Bezittingen.Valid(current_)) return false;
  // The record holds the link in 16 bits, so the number is checked here, before the cast near the
  // end could cut it.
  if (!DigiDocLinkFits(f.DigiDocNr)) return false;
  // Both amounts are read before anything is written: a text that is no amount is refused with
  // the field's name and nothing of the possession changes.
  double aanschaf = 0, huidig = 0;
  if (!BezAmountEuro(session_, f.BedragText, kAanschafwaardeField, aanschaf)) return false;
  // While depreciating, the current value is a worked-out text that may be empty, so it is not
  // read; `huidig` then stays 0 and is not used below.
  if (!f.AutoAfschrijving && !BezAmountEuro(session_, f.HWText, kHuidigeWaardeField, huidig)) return false;
  WBezittingen& b = book_.Bezittingen[current_];
  b.VolgNr = static_cast<uint16_t>(std::clamp(f.VolgNr, 0, 2500));
  b.Omschrijving = CutToShortString(f.Naam, kBezNaamMax);
  b.Merk = CutToShortString(f.Merk, 30);
  b.Typenummer = CutToShortString(f.Type, 30);
  b.Serienummer = CutToShortString(f.Serienummer, 30);
  b.Winkel = CutToShortString(f.Winkel, 30);
  b.VanBron = f.VanBron;
  b.NaarBron = f.NaarBron;
  b.Datum = f.Datum;
  b.Garantie = static_cast<uint16_t>(std::clamp(f.Garantie, 0, 240));
  b.Aanschafwaarde = aanschaf;
  // The lower bound 1 keeps a switched-on depreciation from being stored as 0, which would switch
  // it off, and 240 still fits the byte: 0 becomes 1 and 300 becomes 240.
  b.Afschrijving = f.AutoAfschrijving ? static_cast<uint8_t>(std::clamp(f.AfMaanden, 1, 240)) : 0;
  // A depreciated possession keeps today's depreciated value as its current value.
  b.HuidigeWaarde = b.Afschrijving != 0
                        ? AfschrijvingsWaarde(b.Afschrijving, std::floor(session_.Today()), b.Datum, b.Aanschafwaarde)
                        : huidig;
  b.NietInBezit = f.InBezit ? 0 : 1;
  // For a possession still owned the old date of leaving stays in the record, and Fields goes on
  // showing it; only `NietInBezit` tells whether it is owned.
  if (!f.InBezit) {
    int y = 0, m = 0, d = 0;
    DecodeDate(f.EindDatum, y, m, d);
    b.VerkoopDag = static_cast<uint8_t>(d);
    b.VerkoopMaand = static_cast<uint8_t>(m);
    b.VerkoopJaar = static_cast<uint16_t>(y);
  }
  b.BezittingenGroep = static_cast<uint8_t>(std::clamp(f.Groep, 0, 12));
  b.Relatienummer = f.RelatieNr;
  b.Opmerkingen = CutToShortString(f.Opmerking, 150);
  b.DigiDocNr = static_cast<uint16_t>(f.DigiDocNr);
  NotifyRecordsChanged(book_, TRecordKind::Possessions);
  return true;
}

bool TEditBez::Select(const std::string& displayName, const TBezFields& shown) {
  if (current_ >= 1 && !Store(shown)) return false;
  const int index = IndexOf(displayName);
  // A name that is not found leaves the current possession in place, yet the call still returns
  // true.
  if (index > 0) current_ = index;
  return true;
}

bool TEditBez::New(const TBezFields& shown) {
  std::string naam = CutToShortString(voorstel_.Naam, kBezNaamMax);
  // An amount of the shown possession that is no amount stops the new one: the user mends it
  // first (a name already in use does not).
  if (current_ >= 1 && book_.Bezittingen.Valid(current_)) {
    const TFormatSettings& fs = session_.Regional.UserFormatSettings;
    // The amounts are tested apart from Store because its false does not tell which check refused,
    // and here only a bad amount may stop the new possession.
    std::string refusal = NumberFieldRefusal(shown.BedragText, kAanschafwaardeField, fs);
    if (refusal.empty() && !shown.AutoAfschrijving) refusal = NumberFieldRefusal(shown.HWText, kHuidigeWaardeField, fs);
    if (!refusal.empty()) {
      ShowWarning(refusal);
      return false;
    }
    // The result is ignored on purpose of the flow: on a duplicate name and number Store warns and
    // writes nothing, and the new possession is made all the same.
    Store(shown);
  }
  // An empty name asks again; only cancelling leaves without a name. The shown possession has been
  // stored by then and the proposal is kept for a next try.
  for (;;) {
    if (!InputText("Nieuwe Bezitting", "Geef de omschrijving", naam, kBezNaamMax)) return false;
    if (!naam.empty()) break;
  }
  int volgNr = 0;
  bool inUse = false;
  for (const WBezittingen& b : book_.Bezittingen)
    if (SameText(b.Omschrijving, naam)) {
      inUse = true;
      // One above the highest number in use, so gaps are not filled: with 1 and 4 present the new
      // one gets 5. A name not yet in use keeps 0.
      volgNr = std::max<int>(volgNr, b.VolgNr + 1);
    }
  if (inUse) ShowWarning(BezNameInUseText(naam));
  WBezittingen b;
  b.Omschrijving = naam;
  b.VolgNr = static_cast<uint16_t>(std::min(volgNr, 2500));
  b.VanBron = voorstel_.VanBron;
  b.NaarBron = voorstel_.NaarBron;
  b.Datum = voorstel_.Datum;
  b.Relatienummer = voorstel_.RelatieNr;
  // A proposed document whose number does not fit the link stays unlinked, after the warning.
  b.DigiDocNr = DigiDocLinkFits(voorstel_.DigiDocNr) ? static_cast<uint16_t>(voorstel_.DigiDocNr) : 0;
  // The proposed amount goes in without conversion, so it has to be in euro already. Both values
  // start equal.
  b.Aanschafwaarde = voorstel_.Bedrag;
  b.HuidigeWaarde = voorstel_.Bedrag;
  b.Garantie = 12;
  current_ = book_.Bezittingen.Add(b);
  // The proposal serves one new possession; the next one starts from an empty proposal dated
  // today.
  voorstel_ = TBezVoorstel{};
  voorstel_.Datum = std::floor(session_.Today());
  NotifyRecordsChanged(book_, TRecordKind::Possessions);
  return true;
}

bool TEditBez::Delete() {
  if (current_ < 1 || !book_.Bezittingen.Valid(current_)) return false;
  if (!AskConfirmation("Bezitting wordt verwijderd! Doorgaan?")) return false;
  book_.Bezittingen.Delete(current_);
  // Place 1 in book order, which need not be the first name in the sorted list.
  current_ = book_.Bezittingen.Count() > 0 ? 1 : 0;
  NotifyRecordsChanged(book_, TRecordKind::Possessions);
  return true;
}

std::string TEditBez::RenameGroep(int groep) {
  // Category 0 cannot be renamed, so the usable numbers run from 1 to the size of the list less
  // one.
  if (groep < 1 || groep >= static_cast<int>(book_.BezittingSoorten.size())) return "";
  std::string name = book_.BezittingSoorten[static_cast<std::size_t>(groep)];
  if (!InputText("Naam Bezitting-groep wijzigen", "Wijzig naam in:", name, 20)) return "";
  book_.BezittingSoorten[static_cast<std::size_t>(groep)] = name;
  NotifyRecordsChanged(book_, TRecordKind::Possessions);
  return name;
}

int TEditBez::FindOrMakeDigiDoc(const TBezFields& f) {
  WDigiDoc d;
  // An unreadable amount gives 0, no document, after its warning and before anything is looked up
  // or made.
  if (!BezAmountEuro(session_, f.BedragText, kAanschafwaardeField, d.Bedrag)) return 0;
  d.RelatieNr = f.RelatieNr;
  d.VanBron = f.VanBron;
  d.NaarBron = f.NaarBron;
  // Start and end are both the purchase date, whose year also goes into the search below.
  d.StartDatum = f.Datum;
  d.EindDatum = f.Datum;
  d.PeriodeCounter = 1;
  d.PeriodeNr = 0;
  return FindOrMakeNamedDigiDoc(book_, f.Naam, YearOf(f.Datum), d, f.Opmerking);
}

}  // namespace kv
