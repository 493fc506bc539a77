/*
 * Takes a transaction through the entry window and into the book. CreateOS fills the session's
 * work record and calls EditOS, which copies the record into the form, shows the window, asks
 * about a duplicate and stores the outcome in the list or among the future transactions. A listed
 * transaction being changed is first moved to the undo buffer, and either dropped from it once its
 * copy is stored or put back when that fails. The form, the session's WorkWOS and the one-call
 * fields of the context are shared by these steps, so their order matters.
 */
#include "engine/transactions/KZEditOS.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

namespace {

const char* const kEditOSModule = "KZAlgFunkties";

// An index that is no valid source counts as having no flag, so the duplicate question is still
// asked.
bool GeenDubbelWaarschuwing(const Book& book, int bron) {
  return book.Bronnen.Valid(bron) && book.Bronnen[bron].GeenDubbelWaarschuwing != 0;
}

std::string EditOSBronNaam(const Book& book, int bron) { return book.Bronnen.Valid(bron) ? book.Bronnen[bron].Naam : ""; }

// The listed parts that a deletion moved to the undo buffer: everything behind `tailBefore`.
// Handles, since the store and the listeners it tells run before they are used again.
std::vector<WOSHandle> UndoPartsAfter(const Book& book, WOSPointer tailBefore) {
  std::vector<WOSHandle> parts;
  // No tail means that the undo buffer was empty before the deletion, so the walk starts at its
  // first entry.
  for (WOSPointer p = tailBefore ? tailBefore->Next() : book.UndoWOSFirst(); p; p = p->Next())
    parts.push_back(book.WOS.HandleOf(p));
  return parts;
}

// What a change of the remark did, so that it can be undone when the transaction is refused.
struct TRemarkChange {
  int Id = 0;             // the remark id the new transaction gets
  bool Created = false;   // a new remark was made
  bool Updated = false;   // the former remark got another text
  std::string OldText;
};

// The remark of the changed transaction: the former remark keeps its id and gets the new text,
// or a new remark is made. An emptied former remark is deleted only once the transaction is
// stored (see below), so that a refused change leaves it to the original.
TRemarkChange ApplyRemark(Book& book, int formerId, const std::string& text) {
  TRemarkChange change;
  if (text.empty()) return change;
  if (formerId >= 1) {
    change.OldText = GetRemarkText(book, formerId);
    // StoreRemark giving 0 means that the former id could not be used; the block below then makes
    // a new remark, so at most one of Updated and Created is set.
    change.Id = StoreRemark(book, formerId, text);
    change.Updated = change.Id != 0;
  }
  if (change.Id == 0) {
    // No former remark, or its id is gone: the text gets a remark of its own.
    change.Id = StoreRemark(book, 0, text);
    change.Created = change.Id != 0;
  }
  return change;
}

// Takes back what ApplyRemark did: a remark it made is deleted, a text it replaced is restored.
// With an empty new text neither flag is set and nothing happens.
void UndoRemark(Book& book, int formerId, const TRemarkChange& change) {
  if (change.Created) DeleteRemark(book, change.Id);
  if (change.Updated) StoreRemark(book, formerId, change.OldText);
}

// Deletes the future transactions `a` and `b` (0: none), the later index first so that the
// earlier one keeps its place.
void DeleteFutures(Book& book, int edited, int executed) {
  struct Entry {
    int index;
    bool deleteRemark;
  };
  // The edited future transaction keeps its remark, since the changed copy may carry the same
  // remark id; the executed one loses its remark with it. With edited 3 and executed 7 the entries
  // are swapped and 7 goes first, so index 3 still points at the right record.
  Entry first{edited, false}, second{executed, true};
  if (second.index > first.index) std::swap(first, second);
  if (first.index >= 1) DeleteKVN(book, first.index, first.deleteRemark);
  if (second.index >= 1) DeleteKVN(book, second.index, second.deleteRemark);
}

}  // namespace

int DefaultBronIndex(const Book& book, const Session& session, const std::vector<int32_t>* buttonIndexByBron) {
  const int standard = book.Opties.Standardbron;
  if (standard > 0 && book.Bronnen.Valid(standard) && book.Bronnen[standard].ActiveIn(session.CurBoekjaar))
    return standard;
  if (!buttonIndexByBron) return 0;
  // The vector is indexed by source number and slot 0 is not used, hence the size less one. An
  // empty vector gives -1 and the loop does not run.
  const int count = std::min<int>(book.Bronnen.Count(), static_cast<int>(buttonIndexByBron->size()) - 1);
  for (int bron = 1; bron <= count; ++bron)
    if ((*buttonIndexByBron)[static_cast<std::size_t>(bron)] > 0) return bron;
  return 0;
}

TDateTime DefaultOSDate(const Book&, const Session& session) {
  const TDateTime today = session.Today();
  const int year = session.CurBoekjaar;
  const TDateTime last = session.LastOSDate;
  // The upper bound is the start of 1 January, so a date with a time of day on 31 December still
  // falls within the year.
  if (last >= EncodeDate(year, 1, 1) && last < EncodeDate(year, 12, 31) + 1) return last > today ? today : last;
  if (year >= session.SelBoekjaar) return today;
  return EncodeDate(year, 12, 31);
}

void FillFormParameters(TEditOSContext& ctx, const Overschrijvingen& rec) {
  Book& book = ctx.book;
  TOverschrForm2Model& f = ctx.form;
  try {
    // The handle of an earlier edit is cleared here, so EditOS must set OrigWOS after this call,
    // not before it.
    f.OrigWOS = WOSHandle{};
    f.VanBronIndex = rec.VanBron != 0 ? rec.VanBron : DefaultBronIndex(book, ctx.session, ctx.buttonIndexByBron);
    f.NaarBronIndex = rec.NaarBron != 0 ? rec.NaarBron : DefaultBronIndex(book, ctx.session, ctx.buttonIndexByBron);
    // The form gets a default source in place of 0, so this flag is what still tells that the
    // record had no from source.
    f.GeenVanBron = rec.VanBron == 0 ? 1 : 0;
    if (rec.BoekDatum != 0) {
      f.BoekDatum = rec.BoekDatum;
      f.RenteDatum = rec.RenteDatum;
    } else {
      f.BoekDatum = DefaultOSDate(book, ctx.session);
      f.RenteDatum = f.BoekDatum;
    }
    // With 2024 as the last book year, 31 December 2025 is the latest booking date accepted.
    const TDateTime limit = EncodeDate(book.LastBoekjaar + 1, 12, 31);
    if (f.BoekDatum > limit) {
      ShowWarning("U kunt nog geen overschrijvingen in het jaar" + std::to_string(YearOf(f.BoekDatum)) +
                  " aanmaken! Dit kan slechts 1 boekjaar vooruit! Datum is aangepast!");
      f.BoekDatum = limit;
    }
    f.OrigBedrag = rec.Bedrag;
    f.Bedrag = rec.Bedrag;
    f.Code = rec.Code;
    f.Omschrijving = rec.Omschrijving;
    f.AOMaandWeek = rec.AOSCode;
    f.AOJaar = rec.AOSJaar;
    f.Incassant = rec.IncassantID;
    f.Machtiging = rec.MachtigingID;
    f.Kenmerk = rec.Kenmerk;
    f.Koers = rec.PrijsPerAandeel;
    f.Kosten = static_cast<float>(rec.Kosten);
    f.Aantal = rec.AantalAandelen;
    f.VasteKosten = rec.BFVasteKosten;
    f.VastAantal = rec.BFVastAantalAandelen;
    f.TegenRekeningNr = rec.IBANTegenrekeningnummer;
    f.RekeningNr = rec.IBANRekeningnummer;
    f.RelatieNr = rec.RelatieNummer;
    f.DigiDocNr = rec.DigiDocNr;
    f.Opmerking = rec.OpmerkingNummer != 0 ? GetRemarkText(book, rec.OpmerkingNummer) : std::string();
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditOSModule, "FillFormParameters", e.what());
  }
}

// Walks the list from the front and compares the amount exactly, which is why EditOS rounds the
// entered amount before it asks.
WOSPointer FindOS(const Book& book, int vanBron, int naarBron, TDateTime boekDatum, double bedrag) {
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->NaarBron == naarBron && p->VanBron == vanBron && p->BoekDatum == boekDatum && p->Bedrag == bedrag) return p;
  return nullptr;
}

// Parts of one booking share a nonzero OSCode: with parts numbered 12, 13 and 14, each of them
// gives 12. Code 0 means no linked parts, so the own number is returned without a search.
int32_t LowestLinkedOSNr(const Book& book, const Overschrijvingen& wos) {
  int32_t lowest = wos.OSNummer;
  if (wos.OSCode == 0) return lowest;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->OSCode == wos.OSCode) lowest = std::min(lowest, p->OSNummer);
  return lowest;
}

// The source of the fields depends on the call: `rec` when isNew, else future transaction
// `toekIndex` when that is 1 or more, else the listed `orig`. The result is that of the first
// transaction; those entered after it with "OK and new" do not change it.
uint8_t EditOS(TEditOSContext& ctx, bool isNew, const Overschrijvingen& rec, WOSPointer orig, int toekIndex,
               bool showStopButton, uint8_t imported) {
  Book& book = ctx.book;
  Session& s = ctx.session;
  TOverschrForm2Model& f = ctx.form;
  TEditOSWindows& w = ctx.windows;
  // Both one-call fields are taken before any return, so neither an early exit nor the nested call
  // for a next transaction leaves them for another one.
  const auto doubleTest = std::exchange(ctx.DoubleTest, nullptr);
  const TWOSStood newAt = std::exchange(ctx.NewAt, TWOSStood{});
  uint8_t result = eoCancelled;
  try {
    // `rec` may refer to the session's WorkWOS, which is cleared before the import fields and
    // account numbers of a new transaction are last compared, so a copy is kept.
    Overschrijvingen copy = rec;
    if (book.Bronnen.Count() < 2) {
      ShowWarning("Er zijn minstens 2 bronnen nodig voor het aanmaken van een overschrijving!");
      return eoCancelled;
    }

    int formerRemark = 0;
    // Only a listed original replaces this year. For a new transaction or a changed future one, a
    // fund rebuild therefore starts at the first book year when that is earlier than the
    // booking's.
    int formerYear = book.FirstBoekjaar;
    if (isNew) {
      FillFormParameters(ctx, copy);
    } else if (toekIndex >= 1) {
      // Future transactions are numbered from 1, and a slot may be empty. Either problem throws,
      // which ends in the handler at the bottom with eoFailed.
      if (toekIndex > book.ToekWOSCount() || !book.ToekWOS[static_cast<std::size_t>(toekIndex)])
        throw std::out_of_range("toekomstige overschrijving " + std::to_string(toekIndex) + " bestaat niet");
      const Overschrijvingen& future = *book.ToekWOS[static_cast<std::size_t>(toekIndex)];
      FillFormParameters(ctx, future);
      formerRemark = future.OpmerkingNummer;
      copy = Overschrijvingen{};
    } else {
      if (!orig || orig->Place() != TWOSPlace::Listed)
        throw std::invalid_argument("de te wijzigen overschrijving staat niet in de lijst");
      FillFormParameters(ctx, *orig);
      f.OrigWOS = book.WOS.HandleOf(orig);
      formerYear = orig->Boekjaar;
      formerRemark = orig->OpmerkingNummer;
      copy = Overschrijvingen{};
    }

    f.WijzigModus = isNew ? 0 : 1;
    f.AOToegestaan = 1;
    f.GeenToekNr = toekIndex == 0 ? 1 : 0;
    f.ToekNr = toekIndex;
    // Changing a future transaction starts in future mode whatever its date, a new one only when
    // dated after today.
    f.ToekModus = (toekIndex >= 1 || (isNew && f.BoekDatum > s.Today())) ? 1 : 0;
    f.ImportModus = imported;
    f.Controls.AbortButVisible = showStopButton;
    f.Controls.AbortButCaption = !ctx.AbortCaption.empty() ? ctx.AbortCaption
                                 : imported != 0         ? "&Stop Importeren"
                                                         : "&Stop Wijzig Overschrijvingen";

    w.HideFloatingWindows();
    const int modal = w.ShowEntryWindow(f);

    if (modal == mrOk || modal == mrEntryOKNew) {
      const bool euro = f.InputEuro();
      // This rounded amount is used for the duplicate test as well as for storing, so both see the
      // same value. The amount as first offered is kept apart in OrigineelBedrag.
      const double bedrag = RoundInValuta(s, euro, f.Bedrag);
      const auto holdsIt = [&]() {
        return doubleTest ? doubleTest(f.VanBronIndex, f.NaarBronIndex, f.BoekDatum, bedrag)
                          : FindOS(book, f.VanBronIndex, f.NaarBronIndex, f.BoekDatum, bedrag) != nullptr;
      };
      // The flags are tested first, so that the list is searched only when the question could be
      // asked. Declining returns before anything in the book has changed.
      if (isNew && !GeenDubbelWaarschuwing(book, f.VanBronIndex) && !GeenDubbelWaarschuwing(book, f.NaarBronIndex) &&
          holdsIt()) {
        const TFormatSettings& fs = s.Regional.UserFormatSettings;
        if (!AskConfirmation("Er bestaat reeds een overschrijving van \"" + EditOSBronNaam(book, f.VanBronIndex) +
                             "\" naar \"" + EditOSBronNaam(book, f.NaarBronIndex) + "\" op " +
                             FormatDateTime(fs.ShortDateFormat, f.BoekDatum, fs) + " ten bedrage van " +
                             FormatBedragValuta(s, bedrag) + "! Wilt u deze overschrijving toch aanmaken?"))
          return eoDuplicate;
      }
      // Set before the store is tried: a copy or deletion that the book refuses still gives
      // eoStored, and only an original that has disappeared turns it back into eoCancelled.
      result = eoStored;
      // What the store changes is told once, before the windows are brought up to date below.
      std::optional<TBookEventBatch> batch(std::in_place, book);

      // The transaction being changed is taken out first, but kept, so that it goes back when
      // the book refuses the changed copy.
      int editedFuture = 0;
      uint8_t importBank = 0;
      int64_t importCode = 0;
      uint64_t importVingerafdruk = 0;
      int32_t marker = 0;
      int32_t nummer = 0;
      bool refused = false;
      std::vector<WOSHandle> takenOut;
      // Where the changed transaction stands: its changed copy goes there (a new one where its
      // caller asked).
      TWOSStood stood;
      if (!isNew && toekIndex >= 1) {
        // The edited future transaction is deleted through editedFuture; clearing the same number
        // here keeps it from being deleted a second time as the executed one.
        if (f.ToekNr == toekIndex) f.ToekNr = 0;
        editedFuture = toekIndex;
      } else if (!isNew) {
        // The window held the original by its handle: a transaction deleted meanwhile is not
        // changed (nor brought back).
        orig = book.WOS.Resolve(f.OrigWOS);
        if (!orig || orig->Place() != TWOSPlace::Listed) {
          ShowWarning("De overschrijving die gewijzigd werd, bestaat niet meer! De wijziging is niet opgeslagen.");
          result = eoCancelled;
          refused = true;
        }
      }
      if (isNew) {
        // A new transaction offered with import fields (a booked statement line) keeps them:
        // the import history knows the line by them.
        importBank = copy.ImportBanknummer;
        importCode = copy.ImportCode;
        importVingerafdruk = ImportVingerafdruk(copy);
        marker = copy.Marker;
        stood = newAt;
      }
      if (!isNew && toekIndex < 1 && !refused) {
        importBank = orig->ImportBanknummer;
        importCode = orig->ImportCode;
        importVingerafdruk = ImportVingerafdruk(*orig);
        marker = orig->Marker;
        // The number, the place and the tail of the undo buffer have to be read before DeleteWOS,
        // which takes the parts out of the list. Read later, the lowest number of the linked parts
        // could not be found.
        nummer = LowestLinkedOSNr(book, *orig);
        stood = book.WOS.StoodOf(orig);
        const WOSPointer tail = book.UndoWOSLast();
        if (DeleteWOS(book, orig, true, false, true))
          takenOut = UndoPartsAfter(book, tail);
        else
          refused = true;  // a closed year keeps the original: the change is not made
      }
      // A number outside the list of future transactions counts as none, so DeleteFutures skips
      // it.
      const int executedFuture = f.ToekNr >= 1 && f.ToekNr <= book.ToekWOSCount() ? f.ToekNr : 0;

      // Puts the original back (also when storing its changed copy failed halfway), the part
      // taken out last first, each where it stood.
      auto putBack = [&book, &takenOut]() {
        for (auto it = takenOut.rbegin(); it != takenOut.rend(); ++it) {
          const WOSHandle h = *it;
          // Handles are resolved anew in each round, because the notifications for the previous
          // part may have run listeners. A part that is gone or no longer in the undo buffer is
          // skipped.
          const WOSPointer part = book.WOS.Resolve(h);
          if (!part || part->Place() != TWOSPlace::Undo) continue;
          ReinsertWOS(book, part);
          NotifySourceChanged(book, part->VanBron);
          NotifySourceChanged(book, part->NaarBron);
        }
        // Emptied so that a second call, from the exception handler after a refusal, does nothing.
        takenOut.clear();
      };

      if (!refused) try {
        Overschrijvingen& r = s.WorkWOS;
        r = Overschrijvingen{};
        r.ImportBanknummer = importBank;
        r.ImportCode = importCode;
        SetImportVingerafdruk(r, importVingerafdruk);  // the line it was booked from, with its code
        r.Marker = marker;
        r.OSNummer = nummer;
        r.VanBron = static_cast<uint16_t>(f.VanBronIndex);
        r.NaarBron = static_cast<uint16_t>(f.NaarBronIndex);
        r.DigiDocNr = static_cast<uint16_t>(f.DigiDocNr);
        r.BoekDatum = f.BoekDatum;
        r.RenteDatum = f.RenteDatum;
        // The setting picks which date counts for the list, and the book year follows it: booked
        // 31 December 2024 with interest date 1 January 2025, the transaction falls in 2025 when
        // interest dates are shown.
        r.Datum = book.Opties.ShowRenteDate ? f.RenteDatum : f.BoekDatum;
        // DefaultOSDate proposes this date for the next new transaction.
        s.LastOSDate = r.Datum;
        r.Code = f.Code;
        r.Boekjaar = static_cast<uint16_t>(YearOf(r.Datum));
        r.Bedrag = bedrag;
        r.Valuta = euro ? 1 : 0;
        r.OrigineelBedrag = f.OrigBedrag;
        r.Omschrijving = f.Omschrijving;
        r.AOSCode = f.AOMaandWeek;
        r.AOSJaar = f.AOJaar;
        r.AantalAandelen = f.Aantal;
        r.BFVastAantalAandelen = f.VastAantal;
        r.PrijsPerAandeel = f.Koers;
        r.BFVasteKosten = f.VasteKosten;
        r.Kosten = f.Kosten;
        r.RelatieNummer = f.RelatieNr;
        r.Geimporteerd = imported;
        r.IBANRekeningnummer = f.RekeningNr;
        r.IBANTegenrekeningnummer = f.TegenRekeningNr;
        r.Rekeningnummer = RekNrToNumber(f.RekeningNr);
        r.Tegenrekeningnummer = RekNrToNumber(f.TegenRekeningNr);
        // A new transaction whose account texts were left as offered keeps the numbers it came
        // with (a statement line's own account may have a number its text does not spell).
        if (isNew && copy.Rekeningnummer != 0 && f.RekeningNr == copy.IBANRekeningnummer)
          r.Rekeningnummer = copy.Rekeningnummer;
        if (isNew && copy.Tegenrekeningnummer != 0 && f.TegenRekeningNr == copy.IBANTegenrekeningnummer)
          r.Tegenrekeningnummer = copy.Tegenrekeningnummer;
        r.IncassantID = f.Incassant;
        r.MachtigingID = f.Machtiging;
        r.Kenmerk = f.Kenmerk;

        // The remark has to exist before the store, since the record carries its id. This is why a
        // refusal below needs UndoRemark.
        const TRemarkChange remark = ApplyRemark(book, formerRemark, f.Opmerking);
        r.OpmerkingNummer = remark.Id;

        bool stored;
        // Both conditions are needed for the list: a date of today or earlier still goes to the
        // future transactions while the form is in future mode.
        if (!(f.BoekDatum > s.Today()) && !f.ToekModus) {
          const TWOSStood* at = stood.Known ? &stood : nullptr;
          if (f.BelfNr < 1) {
            stored = InsertWOS(book, s, r, at);
          } else {
            stored = InsertBelFWOS(book, s, r, f.BelfNr, at);
            if (stored) {
              // The rebuild starts at the earlier of the two years: moved from 2022 to 2024, or
              // from 2024 to 2022, it starts at 2022, so the year the transaction left is
              // recalculated too.
              const int start = formerYear != 0 && formerYear < r.Boekjaar ? formerYear : r.Boekjaar;
              RebuildBelfonds(book, s, start, f.BelfNr, true);
            }
          }
          s.ClosedYearAllowOnce = 0;
        } else {
          AddToekWOS(book, r);
          NotifySourceChanged(book, r.VanBron);
          NotifySourceChanged(book, r.NaarBron);
          stored = true;
        }

        if (stored) {
          // The changed copy replaces the original, so its parts leave the undo buffer and are
          // released instead of remaining there as an undoable deletion.
          for (const WOSHandle h : takenOut) {
            const WOSPointer part = book.WOS.Resolve(h);
            if (!part || part->Place() != TWOSPlace::Undo) continue;
            book.WOS.RemoveFromUndo(part);
            book.WOS.Release(part);
          }
          // From here on putBack has nothing to restore, so an exception in the clean-up below
          // cannot bring the original back beside its stored copy.
          takenOut.clear();
          DeleteFutures(book, editedFuture, executedFuture);
          // Covers a changed future transaction as well, because DeleteFutures leaves its remark
          // alone.
          if (formerRemark >= 1 && f.Opmerking.empty()) DeleteRemark(book, formerRemark);
        } else {
          // The book refused the changed copy: the original goes back as it was.
          UndoRemark(book, formerRemark, remark);
          putBack();
        }
      } catch (...) {
        // The original returns to the list first; the rethrow then reaches the outer handler,
        // which reports the error and returns eoFailed.
        putBack();
        throw;
      }
      // Ending the batch here lets listeners hear of the changes before the balance guard runs and
      // before a next entry window opens.
      batch.reset();
      // Repeated for the refused and future paths, which do not pass the reset above, so that the
      // value does not remain for a later booking.
      s.ClosedYearAllowOnce = 0;

      if (!ctx.GuardLater)
        CheckSaldoBewaker(book, s, [&w](int item, bool isGroup, TDateTime date) {
          w.ShowSaldoVoorspeller(item, isGroup, date);
        });

      if (modal == mrEntryOKNew) {
        // The next entry starts from what the work record still holds, such as the sources and
        // dates. The fields reset here belong to the finished transaction alone.
        Overschrijvingen& next = s.WorkWOS;
        next.Bedrag = 0;
        next.OrigineelBedrag = 0;
        if (f.AOMaandWeek != 0) next.Omschrijving = f.VorigeOmschrijving;
        next.AOSCode = 0;
        next.AOSJaar = 0;
        next.AOSNummer = 0;
        next.ImportCode = 0;  // the next transaction was not booked from the line
        next.ImportBanknummer = 0;
        SetImportVingerafdruk(next, 0);
        next.Marker = 0;
        const Overschrijvingen nextCopy = next;
        // Opened as a plain new transaction: not imported, without a stop button and with the
        // ordinary duplicate test. Its result is not used, as the first transaction has already
        // been handled.
        EditOS(ctx, true, nextCopy, nullptr, 0, false, 0);
      }
    } else {
      result = modal == mrEntryStop ? eoStopped : eoCancelled;
    }

    // The selected sources are released after a cancelled or stopped window too, not only after
    // storing.
    if (s.SelVanBron >= 1) w.ReleaseBronButton(s.SelVanBron);
    if (s.SelNaarBron >= 1) w.ReleaseBronButton(s.SelNaarBron);
    w.UpdateMainActions();
    return result;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kEditOSModule, "EditOS", e.what(), "",
                "Fout in de Maak overschrijving functie. De overschrijving is mogelijk niet aangemaakt/gewijzigd!");
    w.UpdateMainActions();
    return eoFailed;
  }
}

// Builds the offered transaction in WorkWOS, with texts cut to fixed lengths, and passes it on as
// new. The account numbers are derived from the full texts, before those are cut.
uint8_t CreateOS(TEditOSContext& ctx, const TCreateOSFields& os) {
  Session& s = ctx.session;
  Overschrijvingen& r = s.WorkWOS;
  r = Overschrijvingen{};
  r.VanBron = static_cast<uint16_t>(os.VanBron);
  r.NaarBron = static_cast<uint16_t>(os.NaarBron);
  r.BoekDatum = os.BoekDatum != 0 ? os.BoekDatum : DefaultOSDate(ctx.book, s);
  // Depends on BoekDatum being settled first: with both dates 0, the proposed date is used for
  // both.
  r.RenteDatum = os.RenteDatum != 0 ? os.RenteDatum : r.BoekDatum;
  r.Datum = ctx.book.Opties.ShowRenteDate ? r.RenteDatum : r.BoekDatum;
  r.Bedrag = os.Bedrag;
  r.Omschrijving = CutToShortString(os.Omschrijving, 255);
  r.Geimporteerd = os.Geimporteerd ? 1 : 0;
  r.RelatieNummer = os.RelatieNummer;
  r.Rekeningnummer = RekNrToNumber(os.RekeningTekst);
  r.IBANRekeningnummer = CutToShortString(os.RekeningTekst, 35);
  r.Tegenrekeningnummer = RekNrToNumber(os.TegenRekeningTekst);
  r.IBANTegenrekeningnummer = CutToShortString(os.TegenRekeningTekst, 35);
  r.Code = CutToShortString(os.Code, 12);
  r.IncassantID = CutToShortString(os.IncassantID, 35);
  r.MachtigingID = CutToShortString(os.MachtigingID, 35);
  r.Kenmerk = CutToShortString(os.Kenmerk, 35);
  r.ImportCode = os.ImportCode;
  r.ImportBanknummer = os.ImportBank;
  SetImportVingerafdruk(r, os.ImportVingerafdruk);
  r.DigiDocNr = os.DigiDocNr;
  r.OpmerkingNummer = os.OpmerkingNummer;
  // EditOS takes this place out of the context at its start, so it has to be set just before the
  // call.
  ctx.NewAt = os.At;
  // EditOS clears and refills WorkWOS, so it is given a separate copy.
  const Overschrijvingen work = r;
  return EditOS(ctx, true, work, nullptr, 0, false, os.Geimporteerd ? 1 : 0);
}

// Dates remain 0 in the fields, so the other overload fills in the proposed date, and the amount
// is left for the user to enter.
uint8_t CreateOS(TEditOSContext& ctx, int vanBron, int naarBron) {
  TCreateOSFields os;
  os.VanBron = vanBron;
  os.NaarBron = naarBron;
  return CreateOS(ctx, os);
}

void TEditOSEntryWindow::HideFloatingWindows() {
  ctx_.windows.HideFloatingWindows();
}

// The form keeps its own copy of the original, so the caller's pointer is not needed after this
// call. Null ends split mode and drops that copy.
void TEditOSEntryWindow::SetSplitModus(const Overschrijvingen* original) {
  ctx_.form.SplitModus = original ? 1 : 0;
  if (original)
    ctx_.form.SplitOrigineel = *original;
  else
    ctx_.form.SplitOrigineel.reset();
}

uint8_t TEditOSEntryWindow::CreateOS(const TCreateOSFields& fields) {
  // The qualification is needed: inside the class the plain name finds the member functions, not
  // the free one that takes the context.
  const uint8_t result = kv::CreateOS(ctx_, fields);
  ctx_.AbortCaption.clear();
  return result;
}

uint8_t TEditOSEntryWindow::EditNewOS(const Overschrijvingen& rec, bool showStopButton, bool imported) {
  const uint8_t result = EditOS(ctx_, true, rec, nullptr, 0, showStopButton, imported ? 1 : 0);
  // The caption holds for one offered transaction; cleared here, the next one falls back to the
  // text EditOS picks from `imported`.
  ctx_.AbortCaption.clear();
  return result;
}

}  // namespace kv
