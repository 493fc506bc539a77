/*
 * Sets up a recurring transaction that follows the monthly depreciation of an asset, with the
 * cents that do not divide evenly as an optional extra booking. Ok first checks the sources and
 * asks for a name, and adds records only after that, so a refusal or a closed dialog leaves the
 * book as it was. Each book year from the purchase year to the last gets its own record with the
 * same name, amount, start and end. The chosen sources and the extra booking are kept in the
 * window data at fixed word offsets.
 */
#include "engine/investments/KVAutoAfschr.h"

#include <cmath>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/ODialog.h"
#include "engine/tools/KVFormData.h"

namespace kv {

namespace {

// Word offsets in the window data.
constexpr std::size_t kAfschrVanWord = 19;
constexpr std::size_t kAfschrNaarWord = 21;
constexpr std::size_t kAfschrExtraWord = 23;
constexpr int kAfschrNaamMax = 60;

// Whole cents of the share; a share a hair under a whole cent in binary keeps that cent.
double AfschrCents(double waarde, int maanden) { return std::trunc(waarde * 100 / maanden + 1e-7); }

bool AfschrBronActive(const Book& book, int bron, int year) {
  return book.Bronnen.Valid(bron) && book.Bronnen[bron].ActiveIn(year);
}

}  // namespace

// The amount is cut down to whole cents, never rounded up: 1000 over 36 months is 2777.78 cents,
// which gives 27.77.
double AfschrMaandBedrag(double waarde, int maanden) {
  if (maanden <= 0) return 0;
  return AfschrCents(waarde, maanden) / 100;
}

// What the monthly amounts leave over: 36 times 27.77 is 999.72, so of 1000 there remains 0.28.
double AfschrRest(double waarde, int maanden) {
  if (maanden <= 0) return 0;
  return Round2Decimals(waarde - AfschrCents(waarde, maanden) * maanden / 100);
}

bool ReadAfschrKeuze(const Book& book, const TFormDataEntry& data, TAfschrKeuze& keuze) {
  if (!FormDataInUse(data)) return false;
  const int van = GetFormWord(data, kAfschrVanWord);
  const int naar = GetFormWord(data, kAfschrNaarWord);
  // A stored source that is 0 or beyond the present sources leaves the caller's preset in place,
  // whereas Extra is always overwritten.
  if (van != 0 && van <= book.Bronnen.Count()) keuze.VanBron = van;
  if (naar != 0 && naar <= book.Bronnen.Count()) keuze.NaarBron = naar;
  keuze.Extra = GetFormWord(data, kAfschrExtraWord) == 1;
  return true;
}

void WriteAfschrKeuze(TFormDataEntry& data, const TAfschrKeuze& keuze) {
  PutFormWord(data, kAfschrVanWord, static_cast<uint16_t>(keuze.VanBron));
  PutFormWord(data, kAfschrNaarWord, static_cast<uint16_t>(keuze.NaarBron));
  PutFormWord(data, kAfschrExtraWord, keuze.Extra ? 1 : 0);
}

TAutoAfschr::TAutoAfschr(Book& book, Session& session, const TAfschrInput& input)
    : book_(book), session_(session), input_(input) {}

// The first term falls a month after the purchase and the last one Maanden after it, both
// included: bought on 15 January 2024 with 12 months, it runs from 15 February 2024 to 15 January
// 2025, which is 12 terms.
TDateTime TAutoAfschr::StartDatum() const { return IncMonth(input_.Aankoop, 1); }
TDateTime TAutoAfschr::EindDatum() const { return IncMonth(input_.Aankoop, input_.Maanden); }

// With the extra booking the full value is written off, without it only the monthly amounts: 1000
// against 999.72 in the example of 36 months.
double TAutoAfschr::Totaal(bool extra) const { return extra ? input_.Waarde : MaandBedrag() * input_.Maanden; }

std::string TAutoAfschr::Uitleg() const {
  return "Met deze functie cre\xC3\xAB" "ert u een Automatische overschrijving die gelijk loopt met de afschrijving van "
         "de bezitting \"" +
         input_.Naam + "\"";
}

TAutoAfschr::TResult TAutoAfschr::Ok(const TAfschrKeuze& keuze) {
  if (keuze.VanBron == keuze.NaarBron) {
    ShowWarning("De VanBron mag niet gelijk zijn aan de NaarBron!");
    return TResult::Refused;
  }
  const int purchaseYear = YearOf(input_.Aankoop);
  if (purchaseYear < YearOf(session_.Today()) &&
      !AskConfirmation("De bezitting is niet aangeschaft in het huidige boekjaar. Wilt u een Automatische "
                       "Overschrijving aanmaken die start in " +
                       std::to_string(purchaseYear) + "?"))
    return TResult::Refused;
  // Both sources must be active in every year that will get a record, so one inactive year refuses
  // the whole request before anything is added.
  for (int y = purchaseYear; y <= book_.LastBoekjaar; ++y) {
    if (!AfschrBronActive(book_, keuze.VanBron, y) || !AfschrBronActive(book_, keuze.NaarBron, y)) {
      ShowWarning("VanBron of NaarBron niet actief in " + std::to_string(y) +
                  "! Automatische overschrijving niet aangemaakt!");
      return TResult::Refused;
    }
  }
  // The proposed name is cut to the same length that the dialog allows.
  std::string naam = CutToShortString("Afschrijving " + input_.Naam, kAfschrNaamMax);
  // An empty or taken name brings the dialog back; closing it is the only way out without a name.
  for (;;) {
    if (!InputText("Nieuwe Automatische Overschrijving", "Geef de omschrijving", naam, kAfschrNaamMax))
      return TResult::Closed;
    if (naam.empty()) continue;
    if (FindAutoOSByName(book_, naam, session_.CurBoekjaar) > 0) {
      ShowWarning("Er bestaat al een Automatische Overschrijving in " + std::to_string(session_.CurBoekjaar) +
                  " met de naam \"" + naam + "\" ! Kies een andere naam.");
      continue;
    }
    break;
  }
  if (purchaseYear > book_.LastBoekjaar) return TResult::Made;

  int sy = 0, sm = 0, sd = 0, ey = 0, em = 0, ed = 0;
  DecodeDate(StartDatum(), sy, sm, sd);
  DecodeDate(EindDatum(), ey, em, ed);
  // Lives until the method returns, so the notices and the extra booking below fall within the
  // same batch.
  TBookEventBatch batch(book_);
  for (int y = purchaseYear; y <= book_.LastBoekjaar; ++y) {
    AutoOverschrijvingen a;
    // Only Jaar differs between the records: a purchase in 2022 with 2024 as last book year gives
    // records for 2022, 2023 and 2024, all with the same start and end date.
    a.Jaar = static_cast<uint16_t>(y);
    a.Omschrijving = naam;
    a.VanBron = static_cast<uint16_t>(keuze.VanBron);
    a.NaarBron = static_cast<uint16_t>(keuze.NaarBron);
    a.StartDag = static_cast<uint8_t>(sd);
    a.StartMaand = static_cast<uint8_t>(sm);
    a.StartJaar = static_cast<uint16_t>(sy);
    a.EindDag = static_cast<uint8_t>(ed);
    a.EindMaand = static_cast<uint8_t>(em);
    a.EindJaar = static_cast<uint16_t>(ey);
    a.HerhalingModus = 1;
    a.PerX = 1;
    a.PerMaand = 1;
    a.VolAutomatisch = 1;
    a.Variabel = 0;
    a.RelatieNummer = input_.RelatieNr;
    a.Bedrag = MaandBedrag();
    book_.AutoWOS.Add(a);
  }
  NotifyRecordsChanged(book_, TRecordKind::Recurring);
  NotifySourceChanged(book_, keuze.VanBron);
  NotifySourceChanged(book_, keuze.NaarBron);
  // The monthly amounts leave no cents over when the value divides evenly: no extra booking of 0.
  if (keuze.Extra && Rest() != 0) {
    Overschrijvingen t;
    t.VanBron = static_cast<uint16_t>(keuze.VanBron);
    t.NaarBron = static_cast<uint16_t>(keuze.NaarBron);
    t.Datum = t.BoekDatum = t.RenteDatum = StartDatum();
    t.Bedrag = Rest();
    t.Valuta = 1;
    t.OrigineelBedrag = Rest();
    t.RelatieNummer = input_.RelatieNr;
    t.Omschrijving = naam + "- Eenmalige extra afschrijving";
    // The book year is that of the start date, not of the purchase: bought in December 2023, the
    // extra booking falls in January 2024 and belongs to 2024.
    t.Boekjaar = static_cast<uint16_t>(sy);
    AddToekWOS(book_, t);
  }
  return TResult::Made;
}

}  // namespace kv
