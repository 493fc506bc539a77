// Locations, consumptions and the reading actions of the consumption window.
#include "engine/consumption/KVGLWBeheer.h"

#include <algorithm>
#include <cmath>

#include "engine/consumption/KVGLWData.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The cut applied with CutChars to a location's three names and to a consumption's name alike.
// Unit labels have their own, shorter cut in StoreGLWType.
constexpr std::size_t kGLWNaamLengte = 40;

void GLWBeheerChanged(const Book& book) { NotifyRecordsChanged(book, TRecordKind::Meters); }

}  // namespace

// ---- Locations ------------------------------------------------------------------------------

int WoningMetNaam(const Book& book, const std::string& naam, int exceptIndex) {
  // The wanted name is uppercased once, before the loop; each stored name is uppercased as it is
  // compared.
  const std::string upper = AnsiUpperCase(naam);
  for (int i = 1; i <= book.Woningen.Count(); ++i)
    if (i != exceptIndex && AnsiUpperCase(book.Woningen[i].Naam) == upper) return i;
  // The book's lists count from 1, so 0 can mean "none" here. For the same reason NieuweWoning
  // passes 0 as exceptIndex to leave no location out.
  return 0;
}

std::string WoningNaamBestaatText(const std::string& naam) {
  return "Er bestaat al een Locatie met de naam \"" + naam + "\" ! Kies een andere naam.";
}

std::optional<int> GraaddagReferentieTienden(double graden) {
  // Both tests are written as negations so that a NaN, which fails every comparison, is refused as
  // well.
  if (!(graden > 0) || !(graden < 25.6)) return std::nullopt;
  // Rounding comes before the last range test because it can leave the range: 0.05 gives 0.5,
  // which rounds to 0 and is refused, while 18.04 gives 180.4 and is stored as 180.
  const double tienden = std::nearbyint(graden * 10);  // halves to even
  if (tienden < 1 || tienden > 255) return std::nullopt;
  return static_cast<int>(tienden);
}

TWoningInvoer WoningInvoerVan(const WWoning& woning, const TFormatSettings& fs) {
  TWoningInvoer invoer;
  invoer.Naam = woning.Naam;
  invoer.Overige1 = woning.NaamOverige1;
  invoer.Overige2 = woning.NaamOverige2;
  // Dividing by 10.0 keeps the tenth: a stored 155 becomes 15.5, where an integer division would
  // give 15.
  invoer.Referentie = FloatToTextN(1, woning.GraaddagReferentie / 10.0, fs);
  invoer.Gewogen = woning.GewogenGraaddagen != 0;
  invoer.Wind = woning.WindEffect != 0;
  return invoer;
}

bool StoreWoning(Book& book, int index, const TWoningInvoer& invoer, const TFormatSettings& fs) {
  // The location's own index is left out of the search, so saving it with its name unchanged, or
  // changed only in case, is not refused.
  if (WoningMetNaam(book, invoer.Naam, index) > 0) {
    ShowWarning(WoningNaamBestaatText(invoer.Naam));
    return false;
  }
  if (!book.Woningen.Valid(index)) return false;
  // The reference is read before anything is written: one that is no number or outside its
  // range is refused and nothing of the location changes.
  double graden = 0;
  if (!ReadNumberField(invoer.Referentie, {.Name = "Graaddagen referentie temperatuur"}, fs, graden)) return false;
  const auto tienden = GraaddagReferentieTienden(graden);
  if (!tienden) {
    ShowWarning(kGraaddagBereikText);
    return false;
  }
  // Every check has passed by now, so the writes below cannot stop halfway. The cast to a byte
  // fits because GraaddagReferentieTienden returns only 1 to 255.
  WWoning& w = book.Woningen[index];
  w.Naam = CutChars(invoer.Naam, kGLWNaamLengte);
  w.NaamOverige1 = CutChars(invoer.Overige1, kGLWNaamLengte);
  w.NaamOverige2 = CutChars(invoer.Overige2, kGLWNaamLengte);
  w.GraaddagReferentie = static_cast<uint8_t>(*tienden);
  w.GewogenGraaddagen = invoer.Gewogen ? 1 : 0;
  w.WindEffect = invoer.Wind ? 1 : 0;
  GLWBeheerChanged(book);
  return true;
}

int NieuweWoning(Book& book, const std::string& naam) {
  // A name of nothing but blanks returns 0 without a message. Trimming serves this test only; the
  // name is stored with the spaces it was given.
  if (Trim(naam).empty()) return 0;
  if (WoningMetNaam(book, naam, 0) > 0) {
    ShowWarning(WoningNaamBestaatText(naam));
    return 0;
  }
  WWoning w;
  // The new id is one above the highest in use, so gaps are not filled: ids 1, 2 and 5 give 6.
  for (const WWoning& o : book.Woningen) w.Woningnummer = std::max(w.Woningnummer, o.Woningnummer);
  ++w.Woningnummer;
  w.Naam = CutChars(naam, kGLWNaamLengte);
  w.NaamOverige1 = "Overige 1";
  w.NaamOverige2 = "Overige 2";
  w.GraaddagReferentie = 150;
  const int index = book.Woningen.Add(w);
  GLWBeheerChanged(book);
  return index;
}

std::vector<int> GLWTypesVanWoning(const Book& book, int woningnummer) {
  std::vector<int> types;
  // The result holds positions, not ids, so it is out of date as soon as a consumption is deleted.
  for (int i = 1; i <= book.GLWTypes.Count(); ++i)
    if (book.GLWTypes[i].Woningnummer == woningnummer) types.push_back(i);
  return types;
}

void DeleteWoning(Book& book, int index) {
  if (!book.Woningen.Valid(index)) return;
  // The batch lives until the function returns, so it spans the notification sent inside
  // DeleteGLWSelected as well as the final one.
  TBookEventBatch batch(book);
  const int id = book.Woningen[index].Woningnummer;
  // Readings and consumptions refer to the location by its id, not its index. The matching
  // positions are gathered first, because deleting during this scan would shift the readings still
  // to be visited.
  std::vector<int> standen;
  for (int i = 1; i <= book.GLWStanden.Count(); ++i)
    if (book.GLWStanden[i].Woningnummer == id) standen.push_back(i);
  DeleteGLWSelected(book, standen);
  // Runs from the end because a deletion moves later entries down. Going forward with matches at 2
  // and 3, deleting 2 would move the other into place 2 while the loop went on to 3, and it would
  // stay behind.
  for (int i = book.GLWTypes.Count(); i >= 1; --i)
    if (book.GLWTypes[i].Woningnummer == id) book.GLWTypes.Delete(i);
  book.Woningen.Delete(index);
  GLWBeheerChanged(book);
}

// ---- Consumptions ---------------------------------------------------------------------------

std::string MaxVerbruikenText() {
  return "Er kunnen maximaal " + std::to_string(kMaxGLWTypesPerWoning) + " verbruiken per woning aangemaakt worden!";
}

std::optional<WGLWType> NieuwGLWType(const Book& book, int woningIndex, TDateTime today) {
  if (!book.Woningen.Valid(woningIndex)) return std::nullopt;
  const int woningnummer = book.Woningen[woningIndex].Woningnummer;
  // The limit is tested before an id is worked out. Closed consumptions count towards it too,
  // since GLWTypesVanWoning does not look at Afgesloten.
  if (static_cast<int>(GLWTypesVanWoning(book, woningnummer).size()) >= kMaxGLWTypesPerWoning) {
    ShowInformation(MaxVerbruikenText());
    return std::nullopt;
  }
  WGLWType t;
  // The highest id is taken over all locations, not just this one. DeleteGLWType finds readings by
  // this number alone, so a number shared by two locations would make it delete the other's
  // readings too.
  for (const WGLWType& o : book.GLWTypes) t.Verbruiktypenummer = std::max(t.Verbruiktypenummer, o.Verbruiktypenummer);
  ++t.Verbruiktypenummer;
  t.Woningnummer = woningnummer;
  t.Hoofdverbruiksoort = gsGas;
  t.StandDecimalen = 1;
  t.Eenheid1Decimalen = 2;
  t.Eenheid2Decimalen = 1;
  t.Eenheid2Factor = 1.0;
  // Taking the floor drops the time of day, leaving a whole day number in both dates.
  t.StartDatum = std::floor(today);
  t.VoorschotDatum = static_cast<uint16_t>(std::floor(today));
  return t;
}

TGLWTypeVoorstel GLWTypeVoorstel(int soort, const TGLWTypeVoorstel& huidig) {
  // Starting from the current proposal is what lets the kinds without a case below keep their
  // units and factor.
  TGLWTypeVoorstel v = huidig;
  switch (soort) {
    case gsGas:
    case gsWater:
      v.Eenheid1 = "m3";
      v.Eenheid2 = "Ltr";
      v.Factor = 1000;
      break;
    case gsElektra:
      v.Eenheid1 = "kWh";
      v.Eenheid2 = "W";
      // Turns kWh a day into average watts: 2.4 kWh in one day is 2.4 * 1000 / 24 = 100 W.
      v.Factor = 1000.0 / 24;
      break;
    default:
      break;
  }
  // Unlike the units, the name is replaced for every kind, so a name in `huidig` is never kept.
  v.Naam = soort == gsGas ? "Gas" : soort == gsElektra ? "Elektra" : soort == gsWater ? "Water" : "Verbruik";
  return v;
}

TGLWTypeInvoer GLWTypeInvoerVan(const WGLWType& type, double gasM3NaarKWh, bool inputEuro, double guldenRate,
                                const TFormatSettings& fs) {
  TGLWTypeInvoer i;
  i.Naam = type.Naam;
  // A stored kind outside 1 to 5 is shown as 1. StoreGLWType clamps instead, so there a 9 would
  // become 5.
  i.Soort = type.Hoofdverbruiksoort >= 1 && type.Hoofdverbruiksoort <= 5 ? type.Hoofdverbruiksoort : 1;
  i.Eenheid1 = type.Eenheid1;
  i.Eenheid2 = type.Eenheid2;
  i.StandDecimalen = type.StandDecimalen;
  i.Eenheid1Decimalen = type.Eenheid1Decimalen;
  i.Eenheid2Decimalen = type.Eenheid2Decimalen;
  i.Factor = FormatGeneral(type.Eenheid2Factor, 15, 0, fs);
  i.Voorschot = std::to_string(type.Voorschot);
  i.VoorschotDatum = type.VoorschotDatum;
  i.Afgesloten = type.Afgesloten != 0;
  i.Weertype = type.Weertype < 5 ? type.Weertype : 0;
  // The price is kept in euros and converted only for display. At a rate of 2.20371, 0.50 euro is
  // shown as 1.1019 guilders; StoreGLWType divides by the same rate on the way back.
  i.Prijs = FloatToTextN(4, inputEuro ? type.PrijsPerEenheid : type.PrijsPerEenheid * guldenRate, fs);
  i.KostenNegeren = type.KostenNegeren != 0;
  i.GasM3NaarKWh = FloatToTextN(4, gasM3NaarKWh, fs);
  return i;
}

// Changes only the caller's record and gas value and sends no change notice; AddGLWType and
// ReplaceGLWType do that when the record goes into the book.
std::optional<TGLWTypeFout> StoreGLWType(WGLWType& type, double& gasM3NaarKWh, const TGLWTypeInvoer& invoer,
                                         bool inputEuro, double guldenRate, const TFormatSettings& fs) {
  // An empty advance or price counts as 0; anything else must be a number, refused with its
  // field's name.
  auto fout = [](TGLWTypeFout::TVeld veld, const std::string& refusal) {
    TGLWTypeFout f{veld, refusal + " De verbruiksoort is niet opgeslagen."};
    ShowWarning(f.Melding);
    return f;
  };
  // The numbers are read into these locals, not into `type`, so a refusal in a later field leaves
  // the record and the gas value as they were.
  double factor = 0, voorschot = 0, prijs = 0, gas = 0;
  // Each row ties a typed text to the local that receives its number, by reference, so the loop
  // below fills the four variables directly. The order of the rows decides which of several wrong
  // fields is reported.
  const struct {
    const std::string& text;
    const char* name;
    bool emptyIsZero;
    int decimals;  // a conversion factor and a price take three or more
    double& value;
    TGLWTypeFout::TVeld veld;
  } velden[] = {
      {invoer.Factor, "Factor omzetting eenheid 1 naar 2", false, 5, factor, TGLWTypeFout::Factor},
      {invoer.Voorschot, "Voorschotverbruik per jaar", true, 2, voorschot, TGLWTypeFout::Voorschot},
      {invoer.Prijs, "Prijs per eenheid 1", true, 5, prijs, TGLWTypeFout::Prijs},
      {invoer.GasM3NaarKWh, "1 m3 gas = kWh", false, 5, gas, TGLWTypeFout::GasM3NaarKWh},
  };
  for (const auto& v : velden) {
    v.value = 0;
    // An empty refusal text means the field was accepted and its value filled in.
    if (const std::string refusal =
            NumberFieldRefusal(v.text, {.Name = v.name, .Decimals = v.decimals, .MayBeEmpty = v.emptyIsZero}, fs, v.value);
        !refusal.empty())
      return fout(v.veld, refusal);
  }

  const int soort = std::clamp(invoer.Soort, 1, 5);
  // Only gas gets a name filled in; another kind with an empty name keeps it empty.
  type.Naam = invoer.Naam.empty() && soort == gsGas ? "Gas" : CutChars(invoer.Naam, kGLWNaamLengte);
  // The spelling is put right by GLWEenheid before the cut, so the cut works on the text that is
  // stored.
  type.Eenheid1 = CutChars(GLWEenheid(invoer.Eenheid1), 6);
  type.Eenheid2 = CutChars(GLWEenheid(invoer.Eenheid2), 6);
  type.Hoofdverbruiksoort = static_cast<uint8_t>(soort);
  type.StandDecimalen = static_cast<uint8_t>(std::clamp(invoer.StandDecimalen, 0, 4));
  type.Eenheid1Decimalen = static_cast<uint8_t>(std::clamp(invoer.Eenheid1Decimalen, 0, 5));
  type.Eenheid2Decimalen = static_cast<uint8_t>(std::clamp(invoer.Eenheid2Decimalen, 0, 5));
  type.Eenheid2Factor = factor;
  // Clamped before the cast, since converting a double outside the int32 range is undefined:
  // 3000000000 is stored as 2147483647. The fraction goes towards zero, so -12.7 becomes -12.
  type.Voorschot = static_cast<int32_t>(std::trunc(std::clamp(voorschot, -2147483648.0, 2147483647.0)));
  type.VoorschotDatum = invoer.VoorschotDatum;
  type.Afgesloten = invoer.Afgesloten ? 1 : 0;
  type.Weertype = static_cast<uint8_t>(std::clamp(invoer.Weertype, 0, 4));
  // With guilder input the rate must not be zero, as it is the divisor here.
  type.PrijsPerEenheid = inputEuro ? prijs : prijs / guldenRate;
  type.KostenNegeren = invoer.KostenNegeren ? 1 : 0;
  gasM3NaarKWh = gas;
  return std::nullopt;
}

int AddGLWType(Book& book, const WGLWType& type) {
  const int index = book.GLWTypes.Add(type);
  GLWBeheerChanged(book);
  return index;
}

// The whole record is replaced, ids included. `type` must carry the old Verbruiktypenummer and
// Woningnummer, or the existing readings no longer belong to it.
void ReplaceGLWType(Book& book, int typeIndex, const WGLWType& type) {
  if (!book.GLWTypes.Valid(typeIndex)) return;
  book.GLWTypes[typeIndex] = type;
  GLWBeheerChanged(book);
}

void SluitGLWType(Book& book, int typeIndex) {
  if (!book.GLWTypes.Valid(typeIndex)) return;
  // Only the flag changes; the readings are not touched, and the consumption keeps its index.
  book.GLWTypes[typeIndex].Afgesloten = 1;
  GLWBeheerChanged(book);
}

void DeleteGLWType(Book& book, int typeIndex) {
  if (!book.GLWTypes.Valid(typeIndex)) return;
  TBookEventBatch batch(book);
  // A reference into the list, good only until GLWTypes.Delete below. Deleting the readings first
  // does not disturb it, because that works on GLWStanden.
  const WGLWType& t = book.GLWTypes[typeIndex];
  std::vector<int> standen;
  for (int i = 1; i <= book.GLWStanden.Count(); ++i)
    if (book.GLWStanden[i].Verbruiktypenummer == t.Verbruiktypenummer) standen.push_back(i);
  DeleteGLWSelected(book, standen);
  book.GLWTypes.Delete(typeIndex);
  GLWBeheerChanged(book);
}

// ---- Readings -------------------------------------------------------------------------------

void DeleteGLWSelected(Book& book, std::vector<int> list) {
  // `list` is the routine's own copy, so its entries can be adjusted along the way without
  // changing the caller's.
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int index = list[k];
    if (!book.GLWStanden.Valid(index)) continue;
    // The remark number is read while the reading still exists, but the remark is tested after the
    // deletion, when this reading no longer counts as one of its users.
    const int remark = book.GLWStanden[index].OpmerkingNr;
    book.GLWStanden.Delete(index);
    if (remark > 0) DeleteRemarkIfUnused(book, remark);
    // Later entries above the deleted place are lowered by one to follow their readings. For 2, 5,
    // 3: deleting 2 leaves 4, 2, and deleting 4 leaves 2, which is the original 3. The indices
    // must be distinct for this to hold.
    for (std::size_t j = k + 1; j < list.size(); ++j)
      if (list[j] > index) --list[j];
  }
  if (!list.empty()) GLWBeheerChanged(book);
}

namespace {

// Moves or copies; the readings the target has a day of already are counted and left alone.
int GLWMoveCopy(Book& book, const std::vector<int>& list, int naarWoningIndex, int naarTypeIndex, bool kopie) {
  // An unknown target returns 0 as well, so 0 does not prove that anything was moved.
  if (!book.Woningen.Valid(naarWoningIndex) || !book.GLWTypes.Valid(naarTypeIndex)) return 0;
  const int woning = book.Woningen[naarWoningIndex].Woningnummer;
  const int type = book.GLWTypes[naarTypeIndex].Verbruiktypenummer;
  int skipped = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!book.GLWStanden.Valid(list[k])) continue;
    const WGasLichtWater2 s = book.GLWStanden[list[k]];  // a copy: Add may move the array
    // The book is asked anew for each reading, so those moved or copied earlier in this loop count
    // too: of two listed readings with the same date, the second is skipped.
    if (GLWReadingExists(book, woning, type, s.Datum)) {
      ++skipped;
      continue;
    }
    if (kopie) {
      WGasLichtWater2 c = s;
      c.Woningnummer = woning;
      c.Verbruiktypenummer = type;
      // A copy keeps a remark of its own, so that deleting either reading keeps the other's.
      c.OpmerkingNr = s.OpmerkingNr > 0 ? StoreRemark(book, 0, GetRemarkText(book, s.OpmerkingNr)) : 0;
      // Copies go to the end, which leaves the indices still to come in `list` valid but can break
      // the date order; SortGLW restores it.
      book.GLWStanden.Add(c);
    } else {
      // A move rewrites the two ids in place. The reading keeps its position and its remark, so no
      // index needs adjusting.
      WGasLichtWater2& m = book.GLWStanden[list[k]];
      m.Woningnummer = woning;
      m.Verbruiktypenummer = type;
    }
  }
  if (skipped > 0)
    ShowWarning(std::to_string(skipped) + (kopie ? " verbruikgegevens niet gekopieerd" : " verbruikgegevens niet verplaatst") +
                " omdat deze dubbele gegevens zouden veroorzaken!");
  GLWBeheerChanged(book);
  return skipped;
}

}  // namespace

int MoveGLWSelected(Book& book, const std::vector<int>& list, int naarWoningIndex, int naarTypeIndex) {
  return GLWMoveCopy(book, list, naarWoningIndex, naarTypeIndex, false);
}

int CopyGLWSelected(Book& book, const std::vector<int>& list, int naarWoningIndex, int naarTypeIndex) {
  return GLWMoveCopy(book, list, naarWoningIndex, naarTypeIndex, true);
}

bool GLWMoveCopyDoorgaan(const Book& book, int naarWoningIndex, int naarTypeIndex, TDateTime van, TDateTime tot,
                         const TFormatSettings& fs) {
  if (!book.Woningen.Valid(naarWoningIndex) || !book.GLWTypes.Valid(naarTypeIndex)) return false;
  const WWoning& w = book.Woningen[naarWoningIndex];
  const WGLWType& t = book.GLWTypes[naarTypeIndex];
  // Both bounds are exclusive, so a target reading dated exactly `van` or `tot` raises no
  // question. If its date clashes with a listed reading, GLWMoveCopy skips that one.
  const bool tussen = std::any_of(book.GLWStanden.begin(), book.GLWStanden.end(), [&](const WGasLichtWater2& s) {
    return s.Woningnummer == w.Woningnummer && s.Verbruiktypenummer == t.Verbruiktypenummer && s.Datum > van && s.Datum < tot;
  });
  if (!tussen) return true;
  return AskConfirmation("Er bestaan al \"" + t.Naam + "\" verbruikgegevens voor de locatie \"" + w.Naam +
                         "\" in de periode van " + DateTimeToText(true, van, fs) + " tot " + DateTimeToText(true, tot, fs) +
                         "! Verbruikgegevens met dezelfde datum worden niet verplaatsts/gekopieerd! Wilt u toch doorgaan "
                         "met verplaatsen/kopiëren?");
}

void SortGLW(Book& book) {
  // A single pass first looks for a pair out of order and stops at the first. A list already in
  // order, or with fewer than two readings, is neither rewritten nor reported as changed.
  bool ordered = true;
  for (int i = 2; i <= book.GLWStanden.Count() && ordered; ++i)
    ordered = book.GLWStanden[i].Datum >= book.GLWStanden[i - 1].Datum;
  if (ordered) return;
  // Sorting moves readings to other places, so indices into GLWStanden taken before this call must
  // be looked up again.
  std::stable_sort(book.GLWStanden.begin(), book.GLWStanden.end(),
                   [](const WGasLichtWater2& a, const WGasLichtWater2& b) { return a.Datum < b.Datum; });
  GLWBeheerChanged(book);
}

}  // namespace kv
