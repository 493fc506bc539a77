// The consumption window's options, caption and period, and the entry of one day's readings.
#include "engine/consumption/KVGLWVerbruik.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/import/KVFormDataWords.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Word k lies at byte 17 + 2k of the entry.
enum TGLWWord : int {
  // Most groups open with a marker word, which GLWMarked tests before the words behind it are
  // believed. The four sort words, 8 to 11, have no marker. By the formula above, word 8 lies at
  // byte 17 + 16 = 33. The numbers are the storage layout: renumbering one makes entries already
  // stored read back wrongly.
  gwSortKolStanden = 8, gwSortModStanden = 9, gwSortKolKosten = 10, gwSortModKosten = 11,
  gwWoningNr = 12, gwAutoYAs = 124, gwTotalenPerGroep = 125, gwInclVast = 126, gwWeergegevens = 128,
  gwPerWeereenheid = 129, gwMaandKosten = 130, gwMarkerOpties = 255,
  gwMarkerVraag = 160, gwVraagDownload = 161, gwMarkerGem = 162, gwGemPerMaand = 163,
  gwMarkerEnergie = 164, gwEnergieTotaal = 165, gwMarkerVolledig = 166, gwVolledig = 167,
  // gwWeerSchakelaar is the first of eleven consecutive words, one per element of Schakelaars: 144
  // to 154. gwGraaddagRef follows directly at 155, so a twelfth switch would overwrite it.
  gwMarkerWeer = 140, gwWeerStation = 141, gwWeerStartJaar = 142, gwWeerEindJaar = 143, gwWeerSchakelaar = 144,
  gwGraaddagRef = 155, gwZwGemPeriode = 156, gwVergelijkWinters = 157, gwDelta = 158, gwAvgStdDev = 159,
};

bool GLWMarked(const TFormDataEntry& e, int word) { return FormDataWord(e, word) == kGLWVerbruikMarker; }

}  // namespace

// Starts from the defaults in the struct and replaces them group by group, so an entry that lacks
// some markers still gives a complete set of options.
TGLWVensterOpties ReadGLWVensterOpties(const TFormDataEntry& e) {
  TGLWVensterOpties o;
  if (e[kFdInUse] != 1) return o;
  // These four have no marker to test; an entry in use is enough for them to be taken over.
  o.SorteerKolomStanden = FormDataWord(e, gwSortKolStanden);
  o.SorteerModusStanden = FormDataWord(e, gwSortModStanden);
  o.SorteerKolomKosten = FormDataWord(e, gwSortKolKosten);
  o.SorteerModusKosten = FormDataWord(e, gwSortModKosten);
  if (GLWMarked(e, gwMarkerOpties)) {
    o.WoningNr = FormDataWord(e, gwWoningNr);
    o.AutoYAs = FormDataWordOn(e, gwAutoYAs);
    o.TotalenPerGroep = FormDataWordOn(e, gwTotalenPerGroep);
    o.InclVasteKosten = FormDataWordOn(e, gwInclVast);
    o.Weergegevens = FormDataWordOn(e, gwWeergegevens);
    o.VerbruikPerWeereenheid = FormDataWordOn(e, gwPerWeereenheid);
    o.MaandKosten = FormDataWordOn(e, gwMaandKosten);
  }
  if (GLWMarked(e, gwMarkerWeer)) {
    // Tells the caller that Weer holds stored values; without the marker Weer keeps its defaults,
    // such as station 260, and this stays false.
    o.WeerBewaard = true;
    o.Weer.WeerStation = FormDataWord(e, gwWeerStation);
    o.Weer.WeerStartJaar = FormDataWord(e, gwWeerStartJaar);
    o.Weer.WeerEindJaar = FormDataWord(e, gwWeerEindJaar);
    for (std::size_t k = 0; k < o.Weer.Schakelaars.size(); ++k)
      o.Weer.Schakelaars[k] = FormDataWordOn(e, gwWeerSchakelaar + static_cast<int>(k));
    // The reference is kept in tenths of a degree, as a word holds whole numbers: 150 reads back
    // as 15.0.
    o.Weer.GraaddagRefTemp = FormDataWord(e, gwGraaddagRef) / 10.0;
    o.Weer.ZwGemPeriode = FormDataWord(e, gwZwGemPeriode);
    o.Weer.VergelijkWinters = FormDataWordOn(e, gwVergelijkWinters);
    o.Weer.Delta = FormDataWordOn(e, gwDelta);
    o.Weer.AvgStdDev = FormDataWordOn(e, gwAvgStdDev);
  }
  // The default here is true, so the assignment must depend on the marker: an entry without it
  // keeps the question switched on.
  if (GLWMarked(e, gwMarkerVraag)) o.VraagDownload1980 = FormDataWordOn(e, gwVraagDownload);
  if (GLWMarked(e, gwMarkerGem)) o.GemPerMaand = FormDataWordOn(e, gwGemPerMaand);
  // For these two the default is false, so a missing marker and a stored "off" may give the same
  // result.
  o.EnergieTotaal = GLWMarked(e, gwMarkerEnergie) && FormDataWordOn(e, gwEnergieTotaal);
  o.CompleteMonthsOnly = GLWMarked(e, gwMarkerVolledig) && FormDataWordOn(e, gwVolledig);
  return o;
}

// The counterpart of ReadGLWVensterOpties: both must use the same word, scale and marker for an
// option, so a change in one needs the same change in the other.
void WriteGLWVensterOpties(TFormDataEntry& e, const TGLWVensterOpties& o) {
  // Limits a value to what a word can hold before the cast, which would otherwise wrap: -1 becomes
  // 0 rather than 65535, and 70000 becomes 65535 rather than 4464.
  auto word = [](int v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); };
  SetFormDataWord(e, gwSortKolStanden, word(o.SorteerKolomStanden));
  SetFormDataWord(e, gwSortModStanden, word(o.SorteerModusStanden));
  SetFormDataWord(e, gwSortKolKosten, word(o.SorteerKolomKosten));
  SetFormDataWord(e, gwSortModKosten, word(o.SorteerModusKosten));
  SetFormDataWord(e, gwMarkerOpties, kGLWVerbruikMarker);
  SetFormDataWord(e, gwWoningNr, word(o.WoningNr));
  SetFormDataWordOn(e, gwAutoYAs, o.AutoYAs);
  SetFormDataWordOn(e, gwTotalenPerGroep, o.TotalenPerGroep);
  SetFormDataWordOn(e, gwInclVast, o.InclVasteKosten);
  SetFormDataWordOn(e, gwWeergegevens, o.Weergegevens);
  SetFormDataWordOn(e, gwPerWeereenheid, o.VerbruikPerWeereenheid);
  SetFormDataWordOn(e, gwMaandKosten, o.MaandKosten);
  SetFormDataWord(e, gwMarkerWeer, kGLWVerbruikMarker);
  SetFormDataWord(e, gwWeerStation, word(o.Weer.WeerStation));
  SetFormDataWord(e, gwWeerStartJaar, word(o.Weer.WeerStartJaar));
  SetFormDataWord(e, gwWeerEindJaar, word(o.Weer.WeerEindJaar));
  for (std::size_t k = 0; k < o.Weer.Schakelaars.size(); ++k)
    SetFormDataWordOn(e, gwWeerSchakelaar + static_cast<int>(k), o.Weer.Schakelaars[k]);
  // Rounded to the nearest tenth, since a plain cast would drop a whole tenth when the product
  // falls just below a whole number. 18.25 gives 182.5, is stored as 183 and reads back as 18.3.
  SetFormDataWord(e, gwGraaddagRef, word(static_cast<int>(std::lround(o.Weer.GraaddagRefTemp * 10))));
  SetFormDataWord(e, gwZwGemPeriode, word(o.Weer.ZwGemPeriode));
  SetFormDataWordOn(e, gwVergelijkWinters, o.Weer.VergelijkWinters);
  SetFormDataWordOn(e, gwDelta, o.Weer.Delta);
  SetFormDataWordOn(e, gwAvgStdDev, o.Weer.AvgStdDev);
  // The options that have a marker of their own. The marker is written for a false value as well;
  // without it a VraagDownload1980 that was switched off would come back as true.
  for (const auto& [marker, value, on] :
       {std::tuple{gwMarkerVraag, gwVraagDownload, o.VraagDownload1980}, std::tuple{gwMarkerGem, gwGemPerMaand, o.GemPerMaand},
        std::tuple{gwMarkerEnergie, gwEnergieTotaal, o.EnergieTotaal},
        std::tuple{gwMarkerVolledig, gwVolledig, o.CompleteMonthsOnly}}) {
    SetFormDataWord(e, marker, kGLWVerbruikMarker);
    SetFormDataWordOn(e, value, on);
  }
}

std::string GLWVerbruikCaption(const std::string& woningNaam, TDateTime start, TDateTime eind,
                               const TFormatSettings& fs) {
  return "Gas, elektra en waterverbruik \"" + woningNaam + "\"  " + DateTimeToText(true, start, fs) + " t/m " +
         DateTimeToText(true, eind, fs);
}

// One pass over all readings, which need not be in date order. A location with a single reading
// gets the same date for Start and Eind.
TGLWPeriode GLWDatumBereik(const Book& book, int woningnummer, TDateTime today) {
  TGLWPeriode p;
  for (const auto& s : book.GLWStanden) {
    if (s.Woningnummer != woningnummer) continue;
    // 0 stands for "no date yet"; without that test Start would stay 0, as no later date is
    // smaller.
    if (p.Start == 0 || s.Datum < p.Start) p.Start = s.Datum;
    if (p.Eind == 0 || s.Datum > p.Eind) p.Eind = s.Datum;
  }
  // Testing Start is enough, because the first matching reading sets both dates.
  if (p.Start == 0) {
    const int jaar = YearOf(today);
    p.Start = EncodeDate(jaar, 1, 1);
    p.Eind = EncodeDate(jaar, 12, 31);
  }
  return p;
}

TGLWPeriode GLWWoningPeriode(const Book& book, int woningnummer, TDateTime today) {
  const TGLWPeriode bereik = GLWDatumBereik(book, woningnummer, today);
  const int index = FindWoningIndex(book, woningnummer);
  // Positions in the book's lists count from 1, so 0 or less means that the location was not
  // found.
  if (index <= 0) return bereik;
  const WWoning& w = book.Woningen[index];
  // The stored period is taken whole or not at all, never clipped. With readings from 1 January
  // 2020 to 31 December 2022, a stored March 2021 to June 2022 is used, but one ending in January
  // 2023 gives the full bounds. A start of 0 or a reversed period also falls back.
  if (w.StartDatum >= bereik.Start && w.EindDatum <= bereik.Eind && w.StartDatum <= w.EindDatum && w.StartDatum > 0)
    return {static_cast<TDateTime>(w.StartDatum), static_cast<TDateTime>(w.EindDatum)};
  return bereik;
}

// ---- Entering the readings of one day -------------------------------------------------------

TGLWInvoer GLWInvoerOpen(const Book& book, int woningnummer, bool wijzigModus, TDateTime datum, double koers,
                         const TFormatSettings& fs) {
  TGLWInvoer invoer;
  invoer.WoningNr = woningnummer;
  invoer.WijzigModus = wijzigModus;
  // The time of day is dropped because readings are matched on an exactly equal date.
  // OrigineleDatum remembers the day the dialog was opened for, which edit mode needs to find the
  // readings after the user changes InvoerDatum.
  invoer.InvoerDatum = invoer.OrigineleDatum = std::floor(datum);
  // GLWInvoerStore divides by the rate, so zero or a negative rate is replaced by 1, which leaves
  // amounts in euro.
  invoer.Koers = koers > 0 ? koers : 1;
  // The limit counts the rows made, not the consumptions looked at, so those of other locations do
  // not use it up.
  for (int i = 1; i <= book.GLWTypes.Count() && static_cast<int>(invoer.Rijen.size()) < kGLWMaxRijen; ++i) {
    const WGLWType& t = book.GLWTypes[i];
    if (t.Woningnummer != woningnummer || (!wijzigModus && t.Afgesloten != 0)) continue;
    TGLWInvoerRij rij;
    // The row refers to its consumption by position, so the list of consumptions must not be
    // reordered or shortened while the dialog's state is in use.
    rij.TypeIndex = i;
    rij.Naam = t.Naam;
    rij.Eenheid = t.Eenheid1;
    invoer.Rijen.push_back(rij);
  }
  GLWInvoerLaadDag(book, invoer, fs);
  return invoer;
}

// Can be called again after InvoerDatum changes: the set of rows stays as it is and their contents
// are replaced. OrigineleDatum is left alone. Each row takes one pass over the readings, which
// finds both the day's own reading and the latest one before it.
void GLWInvoerLaadDag(const Book& book, TGLWInvoer& invoer, const TFormatSettings& fs) {
  for (TGLWInvoerRij& rij : invoer.Rijen) {
    const int type = book.GLWTypes[rij.TypeIndex].Verbruiktypenummer;
    // Everything typed or loaded for the previous day is cleared first, as a day without a reading
    // would otherwise keep showing it.
    rij.Stand = rij.Prijs = rij.Vast = rij.Opmerking = rij.StandHint = "";
    rij.NieuweMeter = false;
    rij.StartStand = 0;
    rij.Enabled = true;
    // Points into the book's own list, so it is valid only while that list is unchanged; it is not
    // kept beyond this row.
    const WGasLichtWater2* vorige = nullptr;
    for (const auto& s : book.GLWStanden) {
      if (s.Woningnummer != invoer.WoningNr || s.Verbruiktypenummer != type) continue;
      if (s.Datum == invoer.InvoerDatum) {
        rij.Stand = FormatGeneral(s.Meterstand, 15, 0, fs);
        // The book holds euros and the row shows the display currency: 0.25 at a rate of 2 is
        // shown as 0.5. GLWInvoerStore divides by the same rate on the way back.
        rij.Prijs = FloatToTextN(4, s.PrijsPerEenheid * invoer.Koers, fs);
        rij.Vast = FloatToTextN(2, s.VasteKosten * invoer.Koers, fs);
        rij.NieuweMeter = s.NieuweMeter != 0;
        rij.StartStand = s.StartStand;
        rij.Opmerking = s.OpmerkingNr > 0 ? GetRemarkText(book, s.OpmerkingNr) : "";
        // In new mode this locks the row, and GLWInvoerStore then skips it; in edit mode it stays
        // open for changes.
        rij.Enabled = invoer.WijzigModus;
      } else if (s.Datum < invoer.InvoerDatum && (vorige == nullptr || s.Datum >= vorige->Datum)) {
        // With equal dates the reading later in the book wins. Later readings are ignored: with
        // readings on 1 January and 1 February, an entry for 15 January builds on the one of 1
        // January.
        vorige = &s;
      }
    }
    // In edit mode a row without a reading on this day stays blank, so that no suggested price
    // appears for something that does not exist.
    if (!invoer.WijzigModus && rij.Stand.empty()) {
      rij.StandHint = "Laatste stand: " + (vorige ? FormatGeneral(vorige->Meterstand, 15, 0, fs) : std::string("0"));
      // A consumption's first reading takes the price per unit the consumption was given; later
      // ones the price of the reading before them.
      const double prijs = vorige ? vorige->PrijsPerEenheid : book.GLWTypes[rij.TypeIndex].PrijsPerEenheid;
      rij.Prijs = FloatToTextN(4, prijs * invoer.Koers, fs);
      // Unlike the price, the fixed costs have no value to take from the consumption, so a first
      // reading starts at 0.
      rij.Vast = FloatToTextN(2, vorige ? vorige->VasteKosten * invoer.Koers : 0, fs);
    }
  }
}

// The date is compared as given, without dropping a time of day, so pass a whole day as
// GLWInvoerOpen keeps it.
bool GLWDagHeeftStanden(const Book& book, int woningnummer, TDateTime datum) {
  return std::any_of(book.GLWStanden.begin(), book.GLWStanden.end(), [&](const WGasLichtWater2& s) {
    return s.Woningnummer == woningnummer && s.Datum == datum;
  });
}

namespace {

// A row's texts as numbers. The amounts are already converted to euro when they are kept for the
// second pass of GLWInvoerStore.
struct TGLWInvoerWaarden {
  double Stand = 0, Prijs = 0, Vast = 0;
};

void GLWInvoerOpmerking(Book& book, WGasLichtWater2& s, const std::string& tekst) {
  if (Trim(tekst).empty()) {
    const int oud = s.OpmerkingNr;
    // The number is cleared before the call below, so this reading no longer refers to the remark
    // when its use is checked.
    s.OpmerkingNr = 0;
    if (oud > 0) DeleteRemarkIfUnused(book, oud);
  } else {
    // The current number is passed along and replaced by the one returned, so the reading follows
    // the remark wherever it is stored.
    s.OpmerkingNr = StoreRemark(book, s.OpmerkingNr, tekst);
  }
}

// Fills in what the user can edit in a row. Location, consumption and date are the caller's task,
// as they differ between changing and adding a reading.
void GLWInvoerZet(Book& book, WGasLichtWater2& s, const TGLWInvoerRij& rij, const TGLWInvoerWaarden& w) {
  s.Meterstand = w.Stand;
  s.PrijsPerEenheid = w.Prijs;
  s.VasteKosten = w.Vast;
  s.NieuweMeter = rij.NieuweMeter ? 1 : 0;
  // A start reading has meaning only with a new meter; without the flag a leftover value from the
  // row is not stored.
  s.StartStand = rij.NieuweMeter ? rij.StartStand : 0;
  GLWInvoerOpmerking(book, s, rij.Opmerking);
}

// The field of a reading's yearly fixed costs, as the window shows it.
const TNumberField kVastVeld{.Name = "Vast per jaar", .MayBeEmpty = true};

}  // namespace

// Works in two passes: the first turns all texts into numbers and returns at the first bad field,
// the second changes the book. The book is untouched until every row has passed.
std::optional<TGLWInvoerFout> GLWInvoerStore(Book& book, TGLWInvoer& invoer, const TFormatSettings& fs) {
  // Every field first: a reading that is no number is never stored as 0.
  std::vector<std::optional<TGLWInvoerWaarden>> waarden;
  for (std::size_t r = 0; r < invoer.Rijen.size(); ++r) {
    const TGLWInvoerRij& rij = invoer.Rijen[r];
    // A blank reading means "leave this consumption alone": in edit mode it does not delete the
    // existing reading. The empty place added here keeps waarden in step with Rijen, so index r
    // means the same row in both passes.
    if (Trim(rij.Stand).empty() || (!invoer.WijzigModus && !rij.Enabled)) {
      waarden.emplace_back();
      continue;
    }
    TGLWInvoerWaarden w;
    // An empty price counts as 0 and is accepted; the comma expression sets the value and yields
    // true.
    auto price = [&](const std::string& text, double& value) {
      return Trim(text).empty() ? (value = 0, true) : ParseNumber(Trim(text), value, true, fs);
    };
    const int rijNr = static_cast<int>(r);
    if (!ParseNumber(Trim(rij.Stand), w.Stand, true, fs)) return TGLWInvoerFout{rijNr, TGLWInvoerFout::Stand};
    if (!price(rij.Prijs, w.Prijs)) return TGLWInvoerFout{rijNr, TGLWInvoerFout::Prijs};
    // The yearly fixed costs are an amount, shown with two decimals: "1.250" is 1.250,00 as the
    // field writes it, never 1,25.
    if (!ReadNumberField(Trim(rij.Vast), kVastVeld, fs, w.Vast)) return TGLWInvoerFout{rijNr, TGLWInvoerFout::Vast};
    // Back from the display currency to euro: 2.50 at a rate of 1.25 is stored as 2.00.
    w.Prijs /= invoer.Koers;
    w.Vast /= invoer.Koers;
    waarden.push_back(w);
  }
  // Lives until the function returns, so it spans the changes of all rows and the notification at
  // the end.
  TBookEventBatch batch(book);
  // The search below looks on OrigineleDatum. In new mode that must be the day now entered, not
  // the day the dialog was opened with.
  if (!invoer.WijzigModus) invoer.OrigineleDatum = invoer.InvoerDatum;
  bool changed = false;
  for (std::size_t r = 0; r < invoer.Rijen.size(); ++r) {
    if (!waarden[r]) continue;
    const TGLWInvoerRij& rij = invoer.Rijen[r];
    const TGLWInvoerWaarden& w = *waarden[r];
    const WGLWType& t = book.GLWTypes[rij.TypeIndex];
    // 0 means not found, which works because positions count from 1; the loop stops at the first
    // match.
    int found = 0;
    for (int i = 1; i <= book.GLWStanden.Count() && found == 0; ++i) {
      const auto& s = book.GLWStanden[i];
      if (s.Woningnummer == invoer.WoningNr && s.Verbruiktypenummer == t.Verbruiktypenummer && s.Datum == invoer.OrigineleDatum)
        found = i;
    }
    const std::string dag = DateTimeToText(true, invoer.InvoerDatum, fs);
    if (found > 0 && invoer.WijzigModus) {
      // The check is made only when the date moved; on an unchanged date it would find the very
      // reading being edited and refuse it.
      if (invoer.InvoerDatum != invoer.OrigineleDatum &&
          GLWReadingExists(book, invoer.WoningNr, t.Verbruiktypenummer, invoer.InvoerDatum)) {
        ShowWarning("U heeft de datum gewijzigd. Echter er bestaat al een meterstand voor " + t.Naam + " op " + dag +
                    "! Wijziging niet uitgevoerd!");
        // Gives up this row alone; rows already handled stay changed and the following ones are
        // still tried.
        continue;
      }
      book.GLWStanden[found].Datum = invoer.InvoerDatum;
      GLWInvoerZet(book, book.GLWStanden[found], rij, w);
    } else if (found > 0) {
      const auto& s = book.GLWStanden[found];
      // When reading, price and fixed costs all equal the stored ones, the row is passed over
      // without asking.
      if (s.Meterstand == w.Stand && s.PrijsPerEenheid == w.Prijs && s.VasteKosten == w.Vast) continue;
      if (!AskConfirmation("Er bestaat al een meterstand voor " + t.Naam + " op " + dag +
                           "! Er is maar 1 meterstand per dag toegestaan! Wilt u de bestaande gegevens overschrijven?"))
        continue;
      GLWInvoerZet(book, book.GLWStanden[found], rij, w);
    } else {
      // Edit mode comes here too, for a row whose consumption had no reading on OrigineleDatum.
      // The record is filled completely before it is added. It goes at the end of the list
      // whatever its date, so the book's order is not date order.
      WGasLichtWater2 s;
      s.Woningnummer = invoer.WoningNr;
      s.Verbruiktypenummer = t.Verbruiktypenummer;
      s.Datum = invoer.InvoerDatum;
      GLWInvoerZet(book, s, rij, w);
      book.GLWStanden.Add(s);
    }
    changed = true;
  }
  // One notification for all rows together, and none when every row was skipped or refused.
  if (changed) NotifyRecordsChanged(book, TRecordKind::Meters);
  return std::nullopt;
}

// ---- Pages, remark panel, prices -----------------------------------------------------------------

int GLWWeergaveVanPagina(int page, int vorige) {
  if (page >= 1 && page <= 4) return page;
  // Other pages change no view: with vorige 3 the view stays 3, and with vorige 0 it becomes 1.
  return vorige >= 1 && vorige <= 4 ? vorige : 1;
}

std::string GLWPrintTitel(int weergave) {
  switch (weergave) {
    case 2: return "Kosten";
    case 3: return "Jaaroverzicht";
    case 4: return "Maandverbruik";
    default: return "Verbruik";
  }
}

// The positions returned count from 1 and fit GLWPrijzenWijzigen directly. Use them before
// readings are added or removed in a way that shifts the list.
TGLWSelectie GLWStandenOpDagen(const Book& book, int woningnummer, int verbruiktypenummer,
                               const std::set<TDateTime>& dagen) {
  TGLWSelectie sel;
  for (int i = 1; i <= book.GLWStanden.Count(); ++i) {
    const WGasLichtWater2& s = book.GLWStanden[i];
    if (s.Woningnummer != woningnummer || s.Verbruiktypenummer != verbruiktypenummer || !dagen.count(s.Datum)) continue;
    sel.Standen.push_back(i);
    // Van needs the test for 0, as the minimum with 0 would stay 0; Tot can simply grow from 0.
    // Dates 45000 and 44970 give Van 44970 and Tot 45000.
    sel.Van = sel.Van == 0 ? s.Datum : std::min(sel.Van, static_cast<TDateTime>(s.Datum));
    sel.Tot = std::max(sel.Tot, static_cast<TDateTime>(s.Datum));
  }
  return sel;
}

std::string GLWOpmerkingPaneel(const Book& book, int woningnummer, int verbruiktypenummer, TDateTime datum,
                               const TFormatSettings& fs) {
  for (const WGasLichtWater2& s : book.GLWStanden) {
    if (s.Woningnummer != woningnummer || s.Verbruiktypenummer != verbruiktypenummer || s.Datum != datum) continue;
    std::string tekst = s.OpmerkingNr > 0 ? GetRemarkText(book, s.OpmerkingNr) : "";
    // A remark takes precedence over the new meter text. A reading with neither does not end the
    // search, so another match on the same day can still supply the text.
    if (tekst.empty() && s.NieuweMeter != 0)
      tekst = "Nieuwe meter. Startstand: " + FormatGeneral(s.StartStand, 7, 0, fs);
    if (!tekst.empty()) return "Opmerking: " + tekst;
  }
  return "";
}

void GLWPrijzenWijzigen(Book& book, const std::vector<int>& standen, std::optional<double> prijs,
                        std::optional<double> vast) {
  // Without readings or without a new value nothing changes, so no notification is sent either.
  if (standen.empty() || (!prijs && !vast)) return;
  for (int i : standen) {
    if (!book.GLWStanden.Valid(i)) continue;
    // An absent value leaves the field as it is, whereas a given 0 is stored as 0.
    if (prijs) book.GLWStanden[i].PrijsPerEenheid = *prijs;
    if (vast) book.GLWStanden[i].VasteKosten = *vast;
  }
  NotifyRecordsChanged(book, TRecordKind::Meters);
}

std::vector<TGLWPunt> GLWStandenInPeriode(const Book& book, int woningnummer, int verbruiktypenummer, TDateTime van,
                                          TDateTime tot) {
  std::vector<TGLWPunt> punten;
  for (const WGasLichtWater2& s : book.GLWStanden)
    if (s.Woningnummer == woningnummer && s.Verbruiktypenummer == verbruiktypenummer && s.Datum >= van && s.Datum <= tot)
      punten.push_back({s.Datum, s.Meterstand});
  // Needed because the book's order is the order of entry. The stable sort keeps readings of the
  // same date in book order.
  std::stable_sort(punten.begin(), punten.end(), [](const TGLWPunt& a, const TGLWPunt& b) { return a.Datum < b.Datum; });
  return punten;
}

void SetGLWVerbruikPrintOptions(Book& book) { SetConsumptionPrintOptions(book, kGLWVerbruikWindow); }

void SetConsumptionPrintOptions(Book& book, int tag) {
  ShowGridPrintOptions(book, tag);
}

// Shared by the consumption windows: tag selects the window whose print settings apply, and the
// model and printer stay the caller's.
bool ConsumptionPrintTable(Book& book, int tag, const char* module, TPrintEngine& engine, const std::string& caption,
                           const std::string& titel, TKVGridModel& grid, TKVGridPrinter& printer) {
  return PrintGridJob(book, engine, {.Tag = tag, .Module = module, .Title = caption, .SubTitle = titel}, grid, printer);
}

bool GLWPrintTabel(Book& book, TPrintEngine& engine, const std::string& caption, const std::string& titel,
                   TKVGridModel& grid, TKVGridPrinter& printer) {
  return ConsumptionPrintTable(book, kGLWVerbruikWindow, "KV_GLWVerbruik", engine, caption, titel, grid, printer);
}

}  // namespace kv
