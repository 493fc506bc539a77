#include "engine/transactions/KZOSBewerkingen.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {

namespace {

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2.2d", n);
  return buf;
}

// The transaction a call of the entry window stored: a new future transaction, or the listed
// one that took the first number handed out during the call (the booking itself, also when
// a fund booking added its cost and price parts after it). nullptr when nothing was stored.
WOSPointer StoredPart(const Book& book, int32_t numberBefore, int futureBefore) {
  if (book.ToekWOSCount() > futureBefore) return book.ToekWOS[book.ToekWOSCount()];
  if (book.LastWOSNumber <= numberBefore) return nullptr;
  for (WOSPointer p = book.LastWOS(); p; p = p->Prev())
    if (p->OSNummer == numberBefore + 1) return p;
  return nullptr;
}

// After a transaction left or came back: the fund whose own source it touches is re-valued
// from the transaction's year and takes its price from its latest transaction.
void RevalueFund(Book& book, const Session& session, const Overschrijvingen& t, bool refresh) {
  const int fund = FindBelfondsIndex(book, t.VanBron, t.NaarBron);
  if (fund < 1) return;
  RebuildBelfonds(book, session, t.Boekjaar, fund, refresh);
  UpdateBelfondsKoers(book, fund);
}

}  // namespace

int SplitOS(Book& book, const Session& session, WOSPointer wos, TOSEntryWindow& window) {
  if (!wos || wos->Place() != TWOSPlace::Listed) return 0;
  // The entry window is shown between here and the deletion at the end: the split transaction
  // is held by its handle, so that one deleted meanwhile is not touched.
  const WOSHandle split = book.WOS.HandleOf(wos);
  wos = nullptr;
  Overschrijvingen copy = *book.WOS.Resolve(split);
  const Overschrijvingen original = copy;
  const double full = copy.Bedrag;
  double rest = full;
  int part = 1;
  int stored = 0;
  window.SetSplitModus(&original);
  bool goOn = false;
  do {
    TCreateOSFields f;
    f.VanBron = copy.VanBron;
    f.NaarBron = copy.NaarBron;
    f.Omschrijving =
        copy.Omschrijving + " (deel " + TwoDigits(part) + " van " + FormatBedragValuta(session, full) + ")";
    f.BoekDatum = copy.BoekDatum;
    f.RenteDatum = copy.RenteDatum;
    f.Bedrag = rest;
    f.Geimporteerd = copy.Geimporteerd != 0;
    f.RelatieNummer = copy.RelatieNummer;
    f.RekeningTekst = copy.IBANRekeningnummer;
    f.TegenRekeningTekst = copy.IBANTegenrekeningnummer;
    f.Code = copy.Code;
    f.IncassantID = copy.IncassantID;
    f.MachtigingID = copy.MachtigingID;
    f.Kenmerk = copy.Kenmerk;
    f.ImportCode = copy.ImportCode;
    f.ImportBank = copy.ImportBanknummer;
    f.ImportVingerafdruk = ImportVingerafdruk(copy);
    f.DigiDocNr = copy.DigiDocNr;
    f.OpmerkingNummer = copy.OpmerkingNummer;
    // In front of the split transaction: once it is gone, its parts stand where it stood.
    if (const WOSPointer whole = book.WOS.Resolve(split); whole && whole->Place() == TWOSPlace::Listed)
      f.At = TWOSStood{book.WOS.HandleOf(whole->Prev()), split, true, whole->Datum};

    const int32_t numberBefore = book.LastWOSNumber;
    const int futureBefore = book.ToekWOSCount();
    const uint8_t result = window.CreateOS(f);
    // The part's number goes into the transaction that was stored, wherever it went; a booking
    // the store refused (a closed year) counts as not stored.
    WOSPointer newPart = result == TOSEntryWindow::Stored ? StoredPart(book, numberBefore, futureBefore) : nullptr;
    goOn = newPart != nullptr;
    if (newPart) {
      const bool otherWay = newPart->VanBron == copy.NaarBron || newPart->NaarBron == copy.VanBron;
      rest = Round2Decimals(otherWay ? rest + newPart->Bedrag : rest - newPart->Bedrag);
      newPart->Marker = part;
      ++part;
      ++stored;
    } else if (rest > 0 && stored > 0) {
      goOn = AskConfirmation(
          "Het totaalbedrag van de opgedeelde overschrijvingen komt niet overeen met het originele bedrag! Er is een "
          "restbedrag over: " +
          FormatBedragValuta(session, rest) + ". Wilt u doorgaan met deze opgedeelde overschrijving?");
    }
    if (rest < -0.005 &&
        AskConfirmation("Het totaal van de opgedeelde overschrijvingen is groter dan die van de originele "
                        "overschrijving! Wilt u een corrigerende overschrijving uitvoeren?")) {
      rest = -rest;
      std::swap(copy.VanBron, copy.NaarBron);
    }
  } while (rest >= 0.01 && goOn);
  window.SetSplitModus(nullptr);

  if (stored > 0) DeleteWOS(book, book.WOS.Resolve(split), true, true, false);
  if (rest < -0.005)
    ShowWarning("Het totaal van de opgedeelde overschrijvingen is groter dan die van de originele overschrijving!");
  return stored;
}

uint8_t CopyOS(const Overschrijvingen& rec, bool showStopButton, TOSEntryWindow& window) {
  window.HideFloatingWindows();
  window.SetAbortCaption("Stop Kopieer Overschrijvingen");
  window.SetKopieerModus(true);
  // A copy was not booked from a statement line: it does not take the original's import keys.
  Overschrijvingen copy = rec;
  copy.ImportCode = 0;
  copy.ImportBanknummer = 0;
  const uint8_t result = window.EditNewOS(copy, showStopButton, rec.Geimporteerd != 0);
  window.SetKopieerModus(false);
  return result;
}

bool DeleteOS(Book& book, const Session& session, WOSPointer wos, bool ask, bool deleteRemark, bool toUndo,
              bool refreshButtons, const std::function<void()>& updateMainActions) {
  if (!wos) return false;
  bool deleted = false;
  if (!ask || AskConfirmation("De overschrijving met de omschrijving \"" + wos->Omschrijving + "\" t.w.v. " +
                              FormatBedragValuta(session, wos->Bedrag) + " wordt verwijderd! Doorgaan?")) {
    const Overschrijvingen copy = *wos;
    deleted = DeleteWOS(book, wos, refreshButtons, deleteRemark, toUndo);
    if (deleted) RevalueFund(book, session, copy, refreshButtons);
  }
  if (updateMainActions) updateMainActions();
  return deleted;
}

bool DeleteAndReinsertOS(Book& book, const Session& session, WOSPointer old, const Overschrijvingen& rec,
                         const TWOSStood* at) {
  if (!old || old->Place() != TWOSPlace::Listed) return false;
  const Overschrijvingen copy = rec;
  const Overschrijvingen former = *old;

  // The old transaction (with the other parts of its fund booking) waits at the end of the
  // undo buffer until the copy is stored.
  WOSPointer undoBefore = book.UndoWOSLast();
  const TWOSStood stood = at && at->Known ? *at : book.WOS.StoodOf(old);  // where the copy goes
  if (!DeleteOS(book, session, old, false, false, true, true)) return false;
  std::vector<WOSHandle> taken;
  for (WOSPointer p = undoBefore ? undoBefore->Next() : book.UndoWOSFirst(); p; p = p->Next())
    taken.push_back(book.WOS.HandleOf(p));

  int fund = BelfondsBronIndex(book, copy.VanBron, false);
  if (fund < 1) fund = BelfondsBronIndex(book, copy.NaarBron, false);
  bool stored;
  if (fund < 1 || copy.OSCode <= 0) {
    stored = InsertWOS(book, session, copy, &stood);
  } else {
    stored = InsertBelFWOS(book, session, copy, fund, &stood);
    if (stored) RebuildBelfonds(book, session, std::min<int>(former.Boekjaar, copy.Boekjaar), fund, true);
  }

  // The old blocks are freed once the copy is stored; a block someone took out of the buffer
  // meanwhile is left to them.
  if (stored) {
    for (const WOSHandle h : taken) {
      const WOSPointer p = book.WOS.Resolve(h);
      if (!p || p->Place() != TWOSPlace::Undo) continue;
      book.WOS.RemoveFromUndo(p);
      book.WOS.Release(p);
    }
    return true;
  }
  // The old one back where it stood, the part taken out last first.
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    const WOSPointer p = book.WOS.Resolve(*it);
    if (!p || p->Place() != TWOSPlace::Undo) continue;
    ReinsertWOS(book, p);
    NotifySourceChanged(book, p->VanBron);
    NotifySourceChanged(book, p->NaarBron);
  }
  RevalueFund(book, session, former, true);
  return false;
}

}  // namespace kv
