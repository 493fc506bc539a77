#include "engine/core/KVOverschrijvingen.h"

#include <cmath>
#include <utility>
#include <cstdint>
#include <exception>
#include <limits>
#include <algorithm>
#include <vector>
#include <stdexcept>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {

namespace {

const char* const kOverschrijvingenModule = "KVOverschrijvingen";

// Adds (sign +1) or takes back (sign -1) a transaction's amount in the year totals of its
// sources: received for the to-source, paid for the from-source.
void AddToYearTotals(Book& book, const Overschrijvingen& t, double sign) {
  if (!IsTableYear(t.Boekjaar)) return;
  const int slot = YearSlot(t.Boekjaar);
  if (book.Bronnen.Valid(t.NaarBron)) book.Bronnen[t.NaarBron].Inkomsten[slot] += sign * t.Bedrag;
  if (book.Bronnen.Valid(t.VanBron)) book.Bronnen[t.VanBron].Uitgaven[slot] += sign * t.Bedrag;
}

// After a change of the year totals: the later years' start balances of the to-source and
// then the from-source follow the changed year.
void CarryStartBalances(Book& book, const Overschrijvingen& t) {
  if (!IsTableYear(t.Boekjaar)) return;
  if (book.Bronnen.Valid(t.NaarBron)) RebuildBronSaldo(book, t.NaarBron, t.Boekjaar, book.LastBoekjaar);
  if (book.Bronnen.Valid(t.VanBron)) RebuildBronSaldo(book, t.VanBron, t.Boekjaar, book.LastBoekjaar);
}

std::string OverschrijvingenBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

bool BronActief(const Book& book, int bron, int year) {
  return book.Bronnen.Valid(bron) && book.Bronnen[bron].ActiveIn(year);
}

// The first listed transaction with this link code.
WOSPointer FirstWithLinkCode(const Book& book, int32_t code) {
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->OSCode == code) return p;
  return nullptr;
}

std::string SendMail(const Session& session) {
  return " Indien deze fout reproduceerbaar is, stuur dan s.v.p. een mail naar " + session.ErrorReportAddress +
         ". De overschrijving is niet opgeslagen";
}

const char* const kGeenGeldigBedrag =
    "Kasvolo heeft geprobeerd een overschrijving op te slaan met een bedrag dat geen geldig getal is of te groot is!";

}  // namespace

WOSPointer InsertWOSBlock(Book& book, const Session& session, const Overschrijvingen& in, const TWOSStood* at) {
  Overschrijvingen rec = in;
  const std::string sendMail = SendMail(session);
  // A date that is no number would have no place in the list: it counts as no date.
  if (rec.VanBron == 0 || rec.NaarBron == 0 || rec.Boekjaar == 0 || rec.Datum == 0 || !std::isfinite(rec.Datum)) {
    ShowWarning("Kasvolo heeft geprobeerd een overschrijving op te slaan zonder vanbron, naarbron, jaar of datum!" +
                sendMail);
    return nullptr;
  }
  if (rec.VanBron == rec.NaarBron) {
    ShowWarning("Kasvolo heeft geprobeerd een overschrijving op te slaan waarvan de VanBron gelijk is aan de NaarBron!" +
                sendMail);
    return nullptr;
  }
  // An amount that is no number, or beyond reason, would turn the totals of its sources into
  // infinity or NaN for good: it never enters the list.
  if (!WOSAmountsValid(rec)) {
    ShowWarning(kGeenGeldigBedrag + sendMail);
    return nullptr;
  }
  const TDateTime today = session.Today();
  if (rec.Datum > today) {
    ShowWarning("Het is niet toegestaan een overschrijving aan te maken met een datum in de toekomst! Gebruik hiervoor "
                "de functie \"Toekomstige overschrijvingen.");
    return nullptr;
  }
  if (rec.Datum > EncodeDate(book.LastBoekjaar, 12, 31) || rec.Datum < EncodeDate(book.FirstBoekjaar, 1, 1)) {
    ShowWarning("Het is niet toegestaan een overschrijving aan te maken met een datum die buiten de bestaande "
                "boekjaren valt. Maak eerst het vereiste boekjaar aan.");
    return nullptr;
  }
  if (rec.BoekDatum == 0 || rec.BoekDatum > today) rec.BoekDatum = rec.Datum;
  if (rec.RenteDatum == 0 || rec.RenteDatum > today) rec.RenteDatum = rec.Datum;
  const std::string year = std::to_string(rec.Boekjaar);
  const std::string notActive = "! Deze bron is echter niet actief in dat jaar! Overschrijving niet aangemaakt!";
  if (!BronActief(book, rec.VanBron, rec.Boekjaar)) {
    ShowWarning("Kasvolo heeft geprobeerd een overschrijving aan te maken van " + OverschrijvingenBronNaam(book, rec.VanBron) +
                " in het jaar " + year + notActive);
    return nullptr;
  }
  if (!BronActief(book, rec.NaarBron, rec.Boekjaar)) {
    ShowWarning("Kasvolo heeft geprobeerd een overschrijving aan te maken naar " + OverschrijvingenBronNaam(book, rec.NaarBron) +
                " in het jaar " + year + notActive);
    return nullptr;
  }
  if (YearLocked(book, true, "Overschrijving aanmaken", rec.Datum)) return nullptr;

  try {
    WOSPointer place = at ? book.WOS.PlaceOf(*at, rec.Datum) : book.WOS.PlaceBehindDay(rec.Datum);
    // Every transaction gets its number here, the first one of an empty book included.
    if (rec.OSNummer == 0) rec.OSNummer = ++book.LastWOSNumber;
    WOSPointer n = book.WOS.NewBlock(std::move(rec));  // the checked copy, not copied again
    book.WOS.LinkBefore(n, place);
    AddToYearTotals(book, *n, +1);
    CarryStartBalances(book, *n);
    TBookEventBatch batch(book);  // one booking, told once
    NotifySourceChanged(book, n->VanBron);
    NotifySourceChanged(book, n->NaarBron);
    return n;
  } catch (const std::exception& e) {
    ReportWOSError("InsertWOS", "invoegen van een overschrijving", e.what());
    return nullptr;
  }
}

namespace {
// A copy of a transaction at the end of the undo buffer, with the place of the transaction.
void StoreOrigCopy(Book& book, const Overschrijvingen& rec, const TWOSStood& stood) {
  try {
    WOSPointer copy = book.WOS.NewBlock(rec);
    book.WOS.AppendUndo(copy);
    book.WOS.NoteStood(copy, stood);
    book.MarkChanged();
  } catch (const std::exception& e) {
    ReportWOSError("StoreOrigWOS", "bij het opslaan van de originele overschrijvingen", e.what());
  }
}
}  // namespace

// Takes a part that was just stored out again, without asking anything.
void TakeBack(Book& book, WOSPointer n) {
  book.WOS.Unlink(n);
  AddToYearTotals(book, *n, -1);
  CarryStartBalances(book, *n);
  const int van = n->VanBron;
  const int naar = n->NaarBron;
  book.WOS.Release(n);
  TBookEventBatch batch(book);
  NotifySourceChanged(book, van);
  NotifySourceChanged(book, naar);
}

bool WOSAmountsValid(const Overschrijvingen& rec) {
  return IsValidBedrag(rec.Bedrag) && IsValidBedrag(rec.OrigineelBedrag) && IsValidBedrag(rec.Kosten) &&
         IsValidBedrag(rec.AantalAandelen) && IsValidBedrag(rec.PrijsPerAandeel);
}

bool InsertWOS(Book& book, const Session& session, const Overschrijvingen& rec, const TWOSStood* at) {
  return InsertWOSBlock(book, session, rec, at) != nullptr;
}

bool InsertBelFWOS(Book& book, const Session& session, const Overschrijvingen& in, int fundIndex,
                   const TWOSStood* at) {
  TBookEventBatch batch(book);  // the parts are one booking
  try {
    if (!book.Belfondsen.Valid(fundIndex))
      throw std::out_of_range("beleggingsfonds " + std::to_string(fundIndex) + " bestaat niet");
    const belegingsfondsen& fund = book.Belfondsen[fundIndex];
    Overschrijvingen rec = in;
    // Whatever the caller, the figures are checked before anything is asked or booked: the
    // amounts as InsertWOS checks them, costs as a percentage as the entry window checks them
    // (at 100 % or more taken out of the amount nothing would be left, and the booking would
    // turn negative or infinite), and the costs that come out of them.
    if (!WOSAmountsValid(rec)) {
      ShowWarning(kGeenGeldigBedrag + SendMail(session));
      return false;
    }
    const bool euro = rec.Valuta != 0;
    const double c = rec.Kosten;
    const double a = rec.Bedrag;
    if (!fund.VasteKosten && !(c >= 0 && c < 100)) {
      ShowWarning("De kosten moeten opgegeven worden al een percentage tussen 0 en 100%");
      return false;
    }
    double kosten;
    if (fund.VasteKosten) {
      kosten = RoundInValuta(session, euro, c);
    } else {
      const double raw = fund.KostenUitBedrag ? (c / 100) * a / (1 - c / 100) : c * a / 100;
      kosten = fund.KostenAfkappen ? TruncInValuta(session, euro, raw) : RoundInValuta(session, euro, raw);
    }
    if (!IsValidBedrag(kosten)) {
      ShowWarning(kBedragBuitenGrens);
      return false;
    }
    if (YearLocked(book, true, "Beleggingsfonds overschrijving aanmaken", rec.Datum)) return false;

    if (book.LastOSCode < std::numeric_limits<int32_t>::max()) ++book.LastOSCode;
    if (book.LastOSCode == std::numeric_limits<int32_t>::max())
      ShowError("Maximaal aantal OS-Codes is bereikt! Stop het programma en waarschuw de programmeur!Verder werken "
                "kan onvoorspelbare errors veroorzaken");
    rec.OSCode = book.LastOSCode;
    const double prijs = rec.PrijsPerAandeel;

    WOSPointer hoofd = InsertWOSBlock(book, session, rec, at);
    if (!hoofd) return false;
    // Each further part right behind the one before it.
    const auto behind = [&book](WOSPointer part) {
      return TWOSStood{book.WOS.HandleOf(part), book.WOS.HandleOf(part->Next()), true, part->Datum};
    };

    // The cost and price parts are transactions of their own, with numbers of their own.
    rec.OSNummer = 0;
    rec.Kosten = 0;
    rec.AantalAandelen = 0;
    rec.PrijsPerAandeel = 0;
    rec.Bedrag = kosten;
    rec.OrigineelBedrag = kosten;
    rec.Valuta = 1;
    rec.VanBron = fund.BronNr;
    rec.NaarBron = fund.KostenBronNr;
    rec.Omschrijving = "Kosten Overschrijving beleggingsfonds";
    TWOSStood next = behind(hoofd);
    WOSPointer kostenDeel = InsertWOSBlock(book, session, rec, &next);
    if (!kostenDeel) {
      TakeBack(book, hoofd);
      return false;
    }

    rec.Bedrag = 0;
    rec.OrigineelBedrag = 0;
    rec.Valuta = 1;
    rec.VanBron = fund.KoersBronNr;
    rec.NaarBron = fund.BronNr;
    rec.PrijsPerAandeel = prijs;
    rec.Omschrijving = "Koerswinst beleggingsfonds";
    next = behind(kostenDeel);
    if (!InsertWOSBlock(book, session, rec, &next)) {
      TakeBack(book, kostenDeel);
      TakeBack(book, hoofd);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    ReportWOSError("InsertBelFWOS", "toevoegen van een Beleggingsfonds", e.what());
    return false;
  }
}

bool DeleteWOS(Book& book, WOSPointer wos, bool refreshButtons, bool deleteRemark, bool toUndo) {
  // Nothing for no transaction, a released one or one that is not in the list.
  if (!wos || wos->VanBron == 0 || wos->Place() != TWOSPlace::Listed) return false;
  TBookEventBatch batch(book);  // with the fund booking's other parts
  try {
    if (YearLocked(book, true, "Overschrijving verwijderen", wos->Datum)) return false;
    const int32_t remark = deleteRemark && !toUndo ? wos->OpmerkingNummer : 0;
    const TWOSStood stood = book.WOS.StoodOf(wos);
    book.WOS.Unlink(wos);
    AddToYearTotals(book, *wos, -1);
    CarryStartBalances(book, *wos);
    if (refreshButtons) {
      NotifySourceChanged(book, wos->VanBron);
      NotifySourceChanged(book, wos->NaarBron);
    } else {
      book.MarkChanged();  // the caller tells; the book's caches must see it at once
    }
    const int32_t code = wos->OSCode;
    if (toUndo) {
      book.WOS.AppendUndo(wos);
      book.WOS.NoteStood(wos, stood);
    } else {
      book.WOS.Release(wos);
    }
    // The remark goes unless something else still refers to it (a copy, a split's part).
    DeleteRemarkIfUnused(book, remark);
    if (code > 0) {
      // The other parts of the fund booking; a part the closed-year guard keeps stays.
      while (WOSPointer part = FirstWithLinkCode(book, code))
        if (!DeleteWOS(book, part, refreshButtons, deleteRemark, toUndo)) break;
    }
    return true;
  } catch (const std::exception& e) {
    ReportWOSError("DeleteWOS", "verwijderen van een overschrijving", e.what());
    return false;
  }
}

void StoreOrigWOS(Book& book, const Overschrijvingen& rec) { StoreOrigCopy(book, rec, TWOSStood{}); }

void StoreOrigWOS(Book& book, WOSPointer listed) {
  if (listed) StoreOrigCopy(book, *listed, book.WOS.StoodOf(listed));
}

void ReinsertWOS(Book& book, WOSPointer wos) {
  try {
    if (!wos) return;
    if (wos->Place() == TWOSPlace::Undo) book.WOS.RemoveFromUndo(wos);
    if (wos->Place() != TWOSPlace::Loose) throw std::logic_error("het blok is niet los");
    book.WOS.LinkBefore(wos, book.WOS.PlaceOf(book.WOS.Stood(wos), wos->Datum));
    AddToYearTotals(book, *wos, +1);
    CarryStartBalances(book, *wos);
    TBookEventBatch batch(book);
    NotifySourceChanged(book, wos->VanBron);
    NotifySourceChanged(book, wos->NaarBron);
  } catch (const std::exception& e) {
    ShowInternalError("Fout bij het herinvoegen van een verwijderde overschrijving in de overschrijvingenlijst!",
                      e.what());
  }
}

void RestoreDeletedWOS(Book& book) {
  TBookEventBatch batch(book);
  try {
    // The last one kept first: each then finds the transactions it stood between as they were.
    while (WOSPointer p = book.UndoWOSLast()) {
      book.WOS.RemoveFromUndo(p);
      ReinsertWOS(book, p);
    }
  } catch (const std::exception& e) {
    ShowInternalError("Fout bij ongedaan maken van het verwijderen van overschrijvingen!", e.what());
  }
}

void ClearDeletedWOSBuffer(Book& book, bool deleteRemarks) {
  try {
    // A buffered record may share its remark with a transaction that still exists (the copy
    // kept before an edit, a split's parts): a remark goes only when nothing refers to it.
    std::vector<int32_t> remarks;
    if (book.UndoWOSFirst()) book.MarkChanged();
    while (WOSPointer p = book.UndoWOSFirst()) {
      if (deleteRemarks && p->OpmerkingNummer > 0) remarks.push_back(p->OpmerkingNummer);
      book.WOS.RemoveFromUndo(p);
      book.WOS.Release(p);
    }
    if (!remarks.empty()) {
      std::sort(remarks.begin(), remarks.end());
      remarks.erase(std::unique(remarks.begin(), remarks.end()), remarks.end());
      for (const int32_t id : remarks) DeleteRemarkIfUnused(book, id);
    }
  } catch (const std::exception& e) {
    ShowInternalError("Fout bij het wissen van de \"Verwijderde overschrijvingen undo buffer\"!", e.what());
  }
}

int AddToekWOS(Book& book, const Overschrijvingen& rec) {
  // What the list refuses the future transactions refuse too: they are booked into the list
  // later, and feed the forecasts until then.
  const char* const notStored = " De toekomstige overschrijving is niet opgeslagen.";
  if (!std::isfinite(rec.Datum)) {
    // Built in two steps: GCC 12 warns falsely (-Warray-bounds) on a temporary string + text here.
    std::string message = "Kasvolo heeft geprobeerd een overschrijving op te slaan zonder vanbron, naarbron, jaar of "
                          "datum!";
    message += notStored;
    ShowWarning(message);
    return 0;
  }
  if (!WOSAmountsValid(rec)) {
    ShowWarning(kGeenGeldigBedrag + std::string(notStored));
    return 0;
  }
  try {
    WOSPointer n = book.WOS.NewBlock(rec);
    book.WOS.MarkFuture(n);
    book.ToekWOS.push_back(n);
    NotifyRecordsChanged(book, TRecordKind::Future);
    return book.ToekWOSCount();
  } catch (const std::exception& e) {
    ReportWOSError("AddToekWOS", "toevoegen van een toekomstige overschrijving", e.what());
    return 0;
  }
}

void DeleteKVN(Book& book, int index, bool deleteRemark) {
  if (index <= 0) return;
  try {
    const int count = book.ToekWOSCount();
    if (index > count) return;
    if (deleteRemark) DeleteRemark(book, book.ToekWOS[index]->OpmerkingNummer);
    // The blocks stay where they are; their contents move one place down.
    for (int k = index; k < count; ++k)
      static_cast<Overschrijvingen&>(*book.ToekWOS[k]) = static_cast<const Overschrijvingen&>(*book.ToekWOS[k + 1]);
    for (int32_t& row : book.ToekWOSRows) {
      if (row > index)
        --row;
      else if (row == index)
        row = 0;
    }
    book.WOS.Release(book.ToekWOS[count]);
    book.ToekWOS.pop_back();
    NotifyRecordsChanged(book, TRecordKind::Future);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverschrijvingenModule, "DeleteKVN", e.what(), "", "Verwijderen Toekomstige overschrijving");
  }
}

void SortWOS(Book& book) {
  TWOSList::TSortCount count;
  try {
    book.WOS.DatesChanged();
    book.MarkChanged();
    count = book.WOS.SortByDate();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverschrijvingenModule, "SortWOS", e.what());
  }
  ShowInformation("Overschrijvingen gesorteerd, " + std::to_string(count.Moved) + " overschrijvingen omgewisseld (" +
                  std::to_string(count.Walks) + " loops)");
}

std::vector<std::pair<WOSPointer, double>> RedateMoves(const Book& book, bool renteDates) {
  std::vector<std::pair<WOSPointer, double>> moves;
  for (WOSPointer n = book.FirstWOS(); n; n = n->Next()) {
    const double date = renteDates ? n->RenteDatum : n->BoekDatum;
    if (n->Datum != date) moves.emplace_back(n, date);
  }
  return moves;
}

int RedateWOS(Book& book, bool renteDates) {
  const std::vector<std::pair<WOSPointer, double>> moves = RedateMoves(book, renteDates);
  const int moved = book.WOS.Redate(moves);
  book.MarkChanged();
  return moved;
}

bool BronnenActiveInYear(const Book& book, int bron1, int bron2, int year) {
  return year >= book.FirstBoekjaar && year <= book.LastBoekjaar && BronActief(book, bron1, year) &&
         BronActief(book, bron2, year);
}

void ReportWOSError(const std::string& routine, const std::string& what, const std::string& message) {
  ReportError(ekProcedure, kOverschrijvingenModule, routine, message, "",
              "Er heeft zich een fout voorgedaan bij het " + what + "! " +
                  "Dit kan ernstige gevolgen hebben voor de betrouwbaarheid van de data. Daarom wordt u" +
                  " aangeraden om het bestand af te sluiten zonder op te slaan en opnieuw te beginnen (in Bestandsmenu).");
}

}  // namespace kv
