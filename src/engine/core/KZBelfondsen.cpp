/*
 * Classifies transactions by the fund sources they touch, and books or replaces price changes of a
 * fund. The kind of a transaction is worked out from its link code, its two sources and the fund
 * table on each call. Booking and editing fill the session's shared WorkWOS and hand it to
 * InsertWOS. RebuildBelfonds then works out the amounts, so it has to run after the list has
 * changed.
 */
#include "engine/core/KZBelfondsen.h"

#include <algorithm>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {

namespace {

// The caller's none value stands in for a source number outside the table, so the type tests below
// answer false for it.
uint8_t BronType(const Book& book, int bron, uint8_t none) {
  return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Brontype : none;
}

const char* const kKoerswijziging = "Koerswijziging";
constexpr int kMaxKoerswijzigingTekst = 55;

}  // namespace

// Without a link code only a fund's own source matters. With one, the main part has a fund source
// on one side and a source outside the funds on the other. A dividend source counts as a fund's
// source only on the receiving side, so a linked booking from a dividend source into the fund is a
// main part, while fund to cost source is okBelfondsDeel.
uint8_t GetOSKind(const Book& book, const Overschrijvingen& wos) {
  if (wos.OSCode == 0) return FindBelfondsIndex(book, wos.VanBron, wos.NaarBron) > 0 ? okBelfondsLos : okGewoon;
  if (IsBelfondsBron(book, wos.VanBron) && BelfondsBronIndex(book, wos.NaarBron, true) == 0) return okBelfondsHoofd;
  if (IsBelfondsBron(book, wos.NaarBron) && BelfondsBronIndex(book, wos.VanBron, false) == 0) return okBelfondsHoofd;
  return okBelfondsDeel;
}

WOSPointer FindBelfondsMainOS(const Book& book, int32_t code) {
  if (code == 0) return nullptr;
  for (TWOSNode* t = book.FirstWOS(); t; t = t->Next())
    if (t->OSCode == code && GetOSKind(book, *t) == okBelfondsHoofd) return t;
  return nullptr;
}

// Funds are numbered from 1, which leaves 0 free to mean none.
int FindBelfondsIndex(const Book& book, int bron1, int bron2) {
  for (int f = 1; f <= book.Belfondsen.Count(); ++f) {
    const int eigen = book.Belfondsen[f].BronNr;
    if (eigen == bron1 || eigen == bron2) return f;
  }
  return 0;
}

int BelfondsBronIndex(const Book& book, int bron, bool withDividend) {
  for (int f = 1; f <= book.Belfondsen.Count(); ++f) {
    const belegingsfondsen& fonds = book.Belfondsen[f];
    if (fonds.BronNr == bron || fonds.KoersBronNr == bron || (withDividend && fonds.DividendBronNr == bron) ||
        fonds.KostenBronNr == bron)
      return f;
  }
  return 0;
}

bool IsDividendBron(const Book& book, int bron) { return BronType(book, bron, 0) == 8; }
bool IsKostenBron(const Book& book, int bron) { return BronType(book, bron, 0) == 12; }
bool IsBelfondsBron(const Book& book, int bron) { return BronType(book, bron, 0) == 11; }

double UpdateBelfondsKoers(Book& book, int fonds) {
  if (!book.Belfondsen.Valid(fonds)) return 0;
  belegingsfondsen& f = book.Belfondsen[fonds];
  // Walking back from the end makes the first match the latest one.
  for (const TWOSNode* t = book.LastWOS(); t; t = t->Prev()) {
    if (t->VanBron != f.BronNr && t->NaarBron != f.BronNr) continue;
    // A year outside the table has no slot to write, but its price is still returned.
    if (IsTableYear(t->Boekjaar)) f.HuidigeKoers[YearSlot(t->Boekjaar)] = t->PrijsPerAandeel;
    NotifyRecordsChanged(book, TRecordKind::Funds);
    return t->PrijsPerAandeel;
  }
  return 0;
}

TKoerswijziging NewKoerswijzigingStart(const Book& book, const Session& session, int fonds) {
  TKoerswijziging start;
  start.Fonds = fonds;
  // With CurBoekjaar 2019 and SelBoekjaar 2021 the window starts at 31 December 2019.
  start.Datum = session.CurBoekjaar == session.SelBoekjaar ? session.Today() : EncodeDate(session.CurBoekjaar, 12, 31);
  const std::string naam = book.Belfondsen.Valid(fonds) ? book.Belfondsen[fonds].Naam : "";
  // "Koerswijziging " takes 15 of the 55 characters, which leaves 40 for the name.
  start.Tekst = CutToShortString(std::string(kKoerswijziging) + " " + naam, kMaxKoerswijzigingTekst);
  return start;
}

bool NewKoerswijziging(Book& book, Session& session, int fonds, const TKoerswijziging& answer) {
  if (!book.Belfondsen.Valid(fonds)) return false;
  if (YearLocked(book, false, kKoerswijziging, answer.Datum)) return false;
  TBookEventBatch batch(book);  // the booking and the fund's figures, told once
  const belegingsfondsen& f = book.Belfondsen[fonds];
  Overschrijvingen& w = session.WorkWOS;
  w = Overschrijvingen{};
  // Bedrag stays 0 here and RebuildBelfonds fills it: 10 shares going from 20 to 22 give 220 - 200
  // = 20. For a loss it also swaps the two sources.
  w.VanBron = f.KoersBronNr;
  w.NaarBron = f.BronNr;
  w.PrijsPerAandeel = answer.Koers;
  w.Datum = answer.Datum;
  w.BoekDatum = answer.Datum;
  w.RenteDatum = answer.Datum;
  w.Boekjaar = static_cast<uint16_t>(YearOf(answer.Datum));
  w.Valuta = 1;
  w.Omschrijving = answer.Tekst;
  const bool stored = InsertWOS(book, session, w);
  RebuildBelfonds(book, session, w.Boekjaar, fonds, true);
  session.ClosedYearAllowOnce = 0;
  return stored;
}

TKoerswijziging EditKoerswijzigingStart(const Book& book, const Overschrijvingen& wos) {
  TKoerswijziging start;
  start.Datum = wos.Datum;
  start.Koers = wos.PrijsPerAandeel;
  start.Tekst = wos.Omschrijving;
  start.Fonds = FindBelfondsIndex(book, wos.VanBron, wos.NaarBron);
  return start;
}

bool EditKoerswijziging(Book& book, Session& session, WOSPointer wos, const TKoerswijziging& answer) {
  if (!wos || wos->Place() != TWOSPlace::Listed) return false;
  if (YearLocked(book, false, kKoerswijziging, wos->Datum)) return false;
  if (!session.ClosedYearAllowOnce && YearLocked(book, false, kKoerswijziging, answer.Datum)) return false;

  TBookEventBatch batch(book);
  // A full copy, needed after the delete both to fill the new record and to restore the old one.
  const Overschrijvingen original = *wos;
  // Moving a change from 2018 to 2020 re-values from 2018, moving it to 2016 from 2016.
  const int oudJaar = original.Boekjaar;
  // Must be taken while the block is still listed, so before DeleteWOS.
  const TWOSStood stood = book.WOS.StoodOf(wos);  // the changed price change stands there
  if (!DeleteWOS(book, wos, false, false, false)) return false;

  Overschrijvingen& w = session.WorkWOS;
  w = original;
  w.PrijsPerAandeel = answer.Koers;
  w.Datum = answer.Datum;
  w.BoekDatum = answer.Datum;
  w.RenteDatum = answer.Datum;
  w.Boekjaar = static_cast<uint16_t>(YearOf(answer.Datum));
  w.Omschrijving = answer.Tekst;
  const bool stored = InsertWOS(book, session, w, &stood);
  if (!stored) {
    // The change was refused: the price change goes back as it was, number, place and all.
    const WOSPointer back = book.WOS.NewBlock(original);
    // The old place is noted before ReinsertWOS puts the block back in the list.
    book.WOS.NoteStood(back, stood);
    ReinsertWOS(book, back);
  }
  // A price change moved to a later year leaves its old year to be re-valued as well.
  RebuildBelfonds(book, session, std::min<int>(oudJaar, w.Boekjaar), answer.Fonds, true);
  session.ClosedYearAllowOnce = 0;
  return stored;
}

void AfterEditKoerswijzigingen(Book& book, const Session& session, int fonds, bool changed) {
  TBookEventBatch batch(book);
  if (changed) RebuildBelfonds(book, session, book.FirstBoekjaar, fonds, true);
  // Runs after the rebuild, which writes HuidigeKoers too, and also when nothing changed.
  UpdateBelfondsKoers(book, fonds);
}

}  // namespace kv
