/*
 * Carries out the changes a user makes to marked transactions in the list (create, edit, copy,
 * split, delete, change one field, search and replace) and undoes the last of them. Rows are first
 * turned into handles, because records can leave the list or be booked anew while an action runs.
 * An action numbers the transactions it touches in Marker, counting in UndoCount, and keeps the
 * old state under that number: field values in UndoValues, whole records in the book's undo
 * buffer. UndoKind tells Undo which of the two to read and how. One action can be undone at a
 * time, except that a split holds the action before it aside in held_ and gives it back when the
 * split is undone or did not take place.
 */
#include "engine/transactions/KZOverLijstEdit.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZSaldos.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVCp1252Nearest.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"
#include "engine/transactions/KZOverLijstNav.h"

namespace kv {

namespace {

constexpr const char* kOverLijstEditModule = "KZOverLijstEdit";
// Guilders per euro. Bedrag is in euro, so an amount entered in guilders has OrigineelBedrag =
// Bedrag * 2.20371: 100 euro gives 220.371.
constexpr double kGulden = 2.20371;

// These three read one alternative of an undo value and give 0 or an empty text for another.
// Whoever stores a value must therefore use the type its restore reads: double for dates and
// amounts, int64_t for ids and account numbers, std::string for texts. A source number stored as a
// double would come back as 0.
double Num(const TUndoValue& v) { return std::holds_alternative<double>(v) ? std::get<double>(v) : 0; }
int64_t Int(const TUndoValue& v) { return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0; }
std::string OverLijstEditText(const TUndoValue& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : ""; }

// The check takes a pair of sources; passing the same one twice asks about a single source.
bool SourceActive(const Book& book, int bron, int year) { return BronnenActiveInYear(book, bron, bron, year); }

// The listed transaction a call of the entry window stored as a new one (the first number it
// handed out), or nullptr.
WOSPointer NewlyStored(const Book& book, int32_t numberBefore) {
  // No number was handed out since the caller noted numberBefore, so nothing was stored.
  if (book.LastWOSNumber <= numberBefore) return nullptr;
  // Searched from the end of the list. With numberBefore 812 it looks for OSNummer 813. The result
  // is nullptr as well when the number was handed out but no listed transaction carries it.
  for (WOSPointer p = book.LastWOS(); p; p = p->Prev())
    if (p->OSNummer == numberBefore + 1) return p;
  return nullptr;
}

// Replaces every occurrence of `s` in `text` by `r`, ignoring case when asked.
std::string OverLijstEditReplaceAll(const std::string& text, const std::string& s, const std::string& r, bool caseSensitive) {
  // An empty search text would be found at every position without moving on, and the loop below
  // would not end.
  if (s.empty()) return text;
  const std::string hay = caseSensitive ? text : AnsiUpperCase(text);
  const std::string needle = caseSensitive ? s : AnsiUpperCase(s);
  // Upper case keeps the byte lengths of the Latin letters; where it does not, the plain
  // search is used.
  const bool same = hay.size() == text.size() && needle.size() == s.size();
  const std::string& h = same ? hay : text;
  const std::string& n = same ? needle : s;
  // Hits are sought in h, but the parts between them are cut from `text`, so the untouched part
  // keeps its own case. That only works because both have the same byte positions. "Huur mei huur"
  // with "huur" to "Rent", ignoring case: hits at 0 and 9, " mei " is copied from position 4, and
  // the result is "Rent mei Rent".
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = h.find(n, pos);
    if (hit == std::string::npos) break;
    out += text.substr(pos, hit - pos);
    out += r;
    // The search goes on behind the hit in the old text, so inserted text is not searched again:
    // replacing "a" by "aa" turns "a" into "aa" and stops.
    pos = hit + n.size();
  }
  out += text.substr(pos);
  return out;
}

// An empty `s` is found in every text, so a caller has to rule that out itself, as
// SearchAndReplace does.
bool OverLijstEditContains(const std::string& text, const std::string& s, bool caseSensitive) {
  if (caseSensitive) return text.find(s) != std::string::npos;
  return AnsiUpperCase(text).find(AnsiUpperCase(s)) != std::string::npos;
}

// Lets a one-line input field express a line break: "a|b" becomes "a", CR LF, "b". A bar can
// therefore not be searched for or inserted as a character of its own.
std::string BarToLineBreak(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '|')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

}  // namespace

// The rows as handles, in the order given; a row without a transaction is left out, so the result
// can be shorter than `rows`. Row numbers and pointers may go stale as soon as the first
// transaction is changed, while a handle can be resolved again before each step.
std::vector<WOSHandle> TOverLijstBewerk::Handles(const std::vector<int>& rows) const {
  std::vector<WOSHandle> out;
  for (int r : rows)
    if (WOSPointer p = Row(r)) out.push_back(book_.WOS.HandleOf(p));
  return out;
}

// Forgets the undo of the last action, the one held aside by a split included. Actions that keep
// field values call this once the user has confirmed their dialog, so that cancelling leaves the
// earlier undo usable; the description change is the exception.
void TOverLijstBewerk::ClearChangeMarks() {
  DropHeldUndo();
  // The prefix is needed: inside the class the member of the same name hides the free function.
  kv::ClearChangeMarks(book_);
  UndoCount = 0;
  UndoKind = ukNone;
  UndoEnabled = false;
}

// Looks at UndoKind to decide about the remarks, so it has to run before a new action sets its own
// kind and before ClearChangeMarks resets it to ukNone.
void TOverLijstBewerk::EmptyUndoBuffer() {
  DropHeldUndo();
  // The buffered records of an edit or a split are copies of transactions that still exist;
  // ClearDeletedWOSBuffer keeps every remark that something still uses in any case.
  ClearDeletedWOSBuffer(book_, UndoKind != ukEdit && UndoKind != ukSplit);
}

// Moves the whole undo state of the last action into held_, so that a split can build its own.
// There is room for one, so an action held earlier is dropped first.
void TOverLijstBewerk::HoldUndo() {
  DropHeldUndo();
  held_.Holds = true;
  held_.Kind = UndoKind;
  held_.Count = UndoCount;
  held_.Values = UndoValues;
  held_.Enabled = UndoEnabled;
  held_.Hint = UndoHint;
  for (WOSPointer p = book_.FirstWOS(); p; p = p->Next())
    if (p->Marker != 0) held_.Marks.emplace_back(book_.WOS.HandleOf(p), p->Marker);
  // Taken from the undo buffer the records are loose: they belong to no list, and held_.Buffer has
  // the only note of them here. They must end up either back in the buffer (GiveBackUndo) or
  // released (DropHeldUndo).
  while (WOSPointer p = book_.UndoWOSFirst()) {
    book_.WOS.RemoveFromUndo(p);
    held_.Buffer.push_back(book_.WOS.HandleOf(p));
  }
}

// The reverse of HoldUndo. Markers return only to transactions that are still listed, and records
// go back to the buffer in the order they were taken out. Does nothing when nothing is held.
void TOverLijstBewerk::GiveBackUndo() {
  if (!held_.Holds) return;
  for (const auto& [h, marker] : held_.Marks)
    if (WOSPointer p = book_.WOS.Resolve(h); p && p->Place() == TWOSPlace::Listed) p->Marker = marker;
  for (const WOSHandle h : held_.Buffer)
    if (WOSPointer p = book_.WOS.Resolve(h); p && p->Place() == TWOSPlace::Loose) book_.WOS.AppendUndo(p);
  UndoKind = held_.Kind;
  UndoCount = held_.Count;
  UndoValues = std::move(held_.Values);
  UndoEnabled = held_.Enabled;
  UndoHint = held_.Hint;
  // Emptied without releasing records: they are in the buffer again, and DropHeldUndo must not
  // find them here later.
  held_ = THeldUndo{};
}

void TOverLijstBewerk::DropHeldUndo() {
  if (!held_.Holds) return;
  // As the buffer would have been emptied: the remarks of deleted transactions go with them
  // where nothing else uses them.
  const bool deleteRemarks = held_.Kind != ukEdit && held_.Kind != ukSplit;
  // The remark numbers are gathered first and the remarks deleted after all records are released.
  // Otherwise a record still waiting in this list could count as a user of a remark it shares with
  // another.
  std::vector<int32_t> remarks;
  for (const WOSHandle h : held_.Buffer) {
    WOSPointer p = book_.WOS.Resolve(h);
    if (!p || p->Place() != TWOSPlace::Loose) continue;
    if (deleteRemarks && p->OpmerkingNummer > 0) remarks.push_back(p->OpmerkingNummer);
    book_.WOS.Release(p);
  }
  for (const int32_t id : remarks) DeleteRemarkIfUnused(book_, id);
  held_ = THeldUndo{};
}

// The order matters: ClearChangeMarks sets UndoKind to ukNone, after which EmptyUndoBuffer could
// no longer tell that the buffer holds copies from an edit or a split.
void TOverLijstBewerk::Close() {
  EmptyUndoBuffer();
  ClearChangeMarks();
}

// Call this after the transactions are counted, as UndoCount becomes part of the text. Undo shows
// the same text with a question mark as its confirmation: "Splitsing van 1 overschrijving ongedaan
// maken?"
void TOverLijstBewerk::SetHint(const std::string& prefix, const std::string& suffix) {
  UndoHint = prefix + std::to_string(UndoCount) + suffix;
  UndoEnabled = true;
}

// True when `w` belongs to a fund booking, as a part or on its own, and must be skipped. The
// caller keeps `warned` for the length of one action, so the user sees the message once however
// many transactions are skipped.
bool TOverLijstBewerk::FundRefused(const Overschrijvingen& w, const std::string& f, bool& warned) {
  const uint8_t k = GetOSKind(book_, w);
  if (k != okBelfondsDeel && k != okBelfondsLos) return false;
  if (!warned) {
    warned = true;
    FundChangeWarning(f);
  }
  return true;
}

void TOverLijstBewerk::NotifyAllSources() {
  // Sources are numbered from 1.
  for (int b = 1; b <= book_.Bronnen.Count(); ++b) NotifySourceChanged(book_, b);
}

// Asks once for the whole selection: the message gets the number of transactions in closed years,
// and YearLocked judges by the earliest date among them. Without rows, or with only later dates,
// today is used.
bool TOverLijstBewerk::ClosedYearRefused(const std::vector<int>& rows, const std::string& what) {
  const TDateTime today = session_.Today();
  TDateTime d = today;
  int n = 0;
  const int closed = book_.Opties.LastClosedYear;
  const TDateTime closedEnd = closed > 1900 ? EncodeDate(closed, 12, 31) : 0;
  for (int r : rows) {
    WOSPointer p = Row(r);
    if (!p) continue;
    d = std::min(d, p->Datum);
    // The limit is the start of 1 January after the closed year, so a date on 31 December with a
    // time part still counts. With 2020 closed, 31-12-2020 18:00 is counted and 1-1-2021 is not.
    if (closed > 1900 && p->Datum < closedEnd + 1) ++n;
  }
  // A transaction without a date must not be taken for the earliest day there is.
  if (d == 0) d = today;
  return YearLocked(book_, false, std::to_string(n) + what, d);
}

uint8_t TOverLijstBewerk::NewOS(TEditOSContext& ctx, int bronNr) {
  const int s = bronNr;
  // Both sides start with the source asked for, but for an investment fund source the receiving
  // side starts as 0.
  const int t = s > 0 && BelfondsBronIndex(book_, s, true) > 0 ? 0 : s;
  TCreateOSFields f;
  f.VanBron = s;
  f.NaarBron = t;
  const uint8_t r = kv::CreateOS(ctx, f);
  if (r == eoStored) OSGewijzigd = true;
  return r;
}

void TOverLijstBewerk::EditOSs(TEditOSContext& ctx, const std::vector<int>& rows, const std::vector<int>& futureRows,
                               TOverLijstDialogs& dialogs) {
  if (ClosedYearRefused(rows, " Overschrijving(en) wijzigen")) return;
  // The result of the last entry window is carried from the future transactions into the listed
  // ones, so stopping in the first loop also keeps the second from opening a window.
  uint8_t r = 1;
  try {
    for (int fi : futureRows) {
      if (r == eoStopped) break;
      if (fi < 1 || fi > book_.ToekWOSCount()) continue;
      r = kv::EditOS(ctx, false, *book_.ToekWOS[fi], nullptr, fi, true, 0);
      OSGewijzigd = true;
    }
    if (!rows.empty() && book_.ListWOSCount > 0) {
      const std::vector<WOSHandle> marked = Handles(rows);
      // Before UndoKind is set, because the previous kind decides whether the remarks of the
      // buffered records go too.
      EmptyUndoBuffer();
      UndoKind = ukEdit;
      UndoCount = 0;
      for (const WOSHandle h : marked) {
        if (r == eoStopped) break;
        WOSPointer p = ListedForChange(h);
        if (!p) continue;
        const uint8_t kind = GetOSKind(book_, *p);
        // A part of a fund booking is not edited by itself and takes no undo number.
        if (kind == okBelfondsDeel) continue;
        // Numbered before the copy is stored, so that transaction and copy carry the same Marker.
        // Undo pairs them by that number alone.
        p->Marker = ++UndoCount;
        StoreOrigWOS(book_, p);
        if (kind == okBelfondsLos) {
          TKoerswijziging k = EditKoerswijzigingStart(book_, *p);
          if (dialogs.EditKoerswijziging(k)) {
            // Marker and number are read before the change, since `p` may not be the listed record
            // afterwards. The transaction found under the same OSNummer then gets the marker back;
            // without it Undo would find no partner for the stored copy.
            const int32_t marker = p->Marker;
            const int32_t nummer = p->OSNummer;
            if (EditKoerswijziging(book_, session_, p, k))
              for (WOSPointer q = book_.FirstWOS(); q; q = q->Next())
                if (q->OSNummer == nummer) q->Marker = marker;
          }
        } else {
          r = kv::EditOS(ctx, false, *p, p, 0, marked.size() > 1, p->Geimporteerd);
        }
      }
      if (UndoCount > 0) SetHint("Wijziging van ", " overschrijving(en) ongedaan maken");
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstEditModule, "SBWzOverClick", "Overschrijving wijzigen", "", e.what());
  }
  // Back to 0 at the end of the action, so that a permission given for this one does not carry
  // over to the next.
  session_.ClosedYearAllowOnce = 0;
}

// A marked transaction still in the list, about to be edited or copied: the list counts as
// changed from then on. Null when it left the list meanwhile.
WOSPointer TOverLijstBewerk::ListedForChange(WOSHandle h) {
  WOSPointer p = book_.WOS.Resolve(h);
  if (!p || p->Place() != TWOSPlace::Listed) return nullptr;
  OSGewijzigd = true;
  return p;
}

void TOverLijstBewerk::CopyOSs(TEditOSContext& ctx, const std::vector<int>& rows, const std::vector<int>& futureRows,
                               bool showStopButton) {
  uint8_t r = 1;
  if (ClosedYearRefused(rows, " Overschrijving(en) kopiëren")) return;
  // One window serves all copies of this call, the future transactions as well as the listed ones.
  TEditOSEntryWindow window(ctx);
  for (auto it = futureRows.rbegin(); it != futureRows.rend() && r != eoStopped; ++it)
    if (*it >= 1 && *it <= book_.ToekWOSCount()) r = kv::CopyOS(*book_.ToekWOS[*it], true, window);
  if (!rows.empty() && book_.ListWOSCount > 0) {
    // The handles are taken while the list is still unchanged; each copy stored below may shift
    // the row numbers.
    const std::vector<WOSHandle> marked = Handles(rows);
    ClearChangeMarks();
    UndoKind = ukCopy;
    for (const WOSHandle h : marked) {
      if (r == eoStopped) break;
      WOSPointer p = ListedForChange(h);
      if (!p) continue;
      const uint8_t kind = GetOSKind(book_, *p);
      if (kind == okBelfondsLos) {
        ShowInformation("Koerswijzigingen kunnen niet gekopieerd worden!");
        continue;
      }
      if (kind == okBelfondsDeel) continue;
      // Noted before the window opens: a higher LastWOSNumber afterwards is how NewlyStored
      // recognises that a copy was really stored.
      const int32_t before = book_.LastWOSNumber;
      r = kv::CopyOS(*p, showStopButton, window);
      // Only the copy carries the marker, whatever the entry window did with the record; a copy
      // the user declined leaves nothing to undo.
      if (WOSPointer orig = book_.WOS.Resolve(h)) orig->Marker = 0;
      if (WOSPointer copy = NewlyStored(book_, before)) copy->Marker = ++UndoCount;
    }
    if (UndoCount > 0) SetHint("Kopiëren van ", " overschrijving(en) ongedaan maken");
  }
  session_.ClosedYearAllowOnce = 0;
}

// Splits the transaction at `row`; `rows` serves only the closed-year question.
void TOverLijstBewerk::SplitOS(TEditOSContext& ctx, int row, const std::vector<int>& rows) {
  if (ClosedYearRefused(rows, " Overschrijving(en) splitsen")) return;
  WOSPointer p = book_.ListWOSCount > 0 ? Row(row) : nullptr;
  if (p) {
    if (GetOSKind(book_, *p) != okGewoon) {
      ShowInformation("Beleggingsfondsoverschrijvingen kunnen niet gesplitst worden!");
    } else {
      // The action before is held aside, the split transaction kept as it is (its mark
      // included), and only then are the marks cleared for the parts.
      HoldUndo();
      StoreOrigWOS(book_, p);
      kv::ClearChangeMarks(book_);
      UndoKind = ukSplit;
      UndoCount = 1;
      // Stays off while the entry window is open: UndoCount is already 1, but there is no
      // completed split to undo yet. SetHint turns it on after success, and GiveBackUndo restores
      // the earlier setting otherwise.
      UndoEnabled = false;
      TEditOSEntryWindow window(ctx);
      if (kv::SplitOS(book_, session_, p, window) > 0) {
        OSGewijzigd = true;
        // held_ stays filled after a successful split. Undoing the split then brings back the undo
        // of the action before it; another action that empties the buffer or clears the marks
        // drops it.
        SetHint("Splitsing van ", " overschrijving ongedaan maken");
      } else {
        // Nothing was split: the transaction is still there, and its stored copy must not be
        // put back beside it by an undo; the action before is to be undone again.
        ClearDeletedWOSBuffer(book_, false);
        GiveBackUndo();
      }
    }
  }
  session_.ClosedYearAllowOnce = 0;
}

// Listed and future transactions are confirmed and deleted separately, and declining the first
// question still leads to the second. Only the listed ones count for the undo. True when at least
// one transaction was deleted.
bool TOverLijstBewerk::DeleteOSs(const std::vector<int>& rows, const std::vector<int>& futureRows) {
  bool anything = false;
  if (ClosedYearRefused(rows, " Overschrijving(en) verwijderen")) return false;
  TBookEventBatch batch(book_);
  try {
    if (!rows.empty() && book_.ListWOSCount > 0 &&
        AskConfirmation("De geselecteerde overschrijving(en) word(en) verwijderd! Doorgaan?")) {
      // A second question from 101 rows on; with 100 the first one is enough. A "No" here ends the
      // whole action, the future transactions included.
      if (rows.size() > 100 && !AskConfirmation("U gaat meer dan 100 overschrijvingen verwijderen! Wilt u echt doorgaan?")) {
        session_.ClosedYearAllowOnce = 0;
        return false;
      }
      const std::vector<WOSHandle> marked = Handles(rows);
      EmptyUndoBuffer();
      UndoKind = ukDelete;
      UndoCount = 0;
      for (const WOSHandle h : marked) {
        WOSPointer p = book_.WOS.Resolve(h);
        if (!p || p->Place() != TWOSPlace::Listed) continue;  // went with its main part
        // A part of a fund booking goes through its main part, which takes every part along.
        if (GetOSKind(book_, *p) == okBelfondsDeel) {
          // When the main part and its parts are all selected, the first one reached removes the
          // whole booking and the others are skipped above. UndoCount thus counts bookings here,
          // not selected rows.
          WOSPointer main = FindBelfondsMainOS(book_, p->OSCode);
          if (!main || main->Place() != TWOSPlace::Listed) continue;
          p = main;
        }
        if (kv::DeleteOS(book_, session_, p, false, true, true, false)) {
          ++UndoCount;
          anything = true;
        }
      }
      SetHint("Verwijdering van ", " overschrijving(en) ongedaan maken");
    }
    if (!futureRows.empty() &&
        AskConfirmation("De geselecteerde toekomstige overschrijving(en) word(en) verwijderd! Doorgaan?")) {
      std::vector<int> f = futureRows;
      // From the highest index down, because a deletion moves the later ones up. With 2 and 5
      // selected, deleting 2 first would turn the old 5 into 4 and the next deletion would hit the
      // wrong one.
      std::sort(f.rbegin(), f.rend());
      for (int i : f)
        if (i >= 1 && i <= book_.ToekWOSCount()) {
          DeleteKVN(book_, i, true);
          anything = true;
        }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstEditModule, "SBVwOverClick", "Overschrijving verwijderen", "", e.what());
  }
  if (anything) {
    NotifyAllSources();
    OSGewijzigd = true;
  }
  session_.ClosedYearAllowOnce = 0;
  return anything;
}

// Gives `p` the next undo number and keeps its old values under it. Has to come before the field
// is changed: `old` is read from the transaction by the caller, and the sources told here are the
// ones it had until now.
void TOverLijstBewerk::Store(WOSPointer p, const UndoRec& old) {
  ++UndoCount;
  // The marker is the index itself, so slot 0 stays unused: the first change needs a vector of
  // two. Slots left from an earlier action are overwritten as the count reaches them.
  if (static_cast<int>(UndoValues.size()) <= UndoCount) UndoValues.resize(static_cast<std::size_t>(UndoCount) + 1);
  UndoValues[static_cast<std::size_t>(UndoCount)] = old;
  p->Marker = UndoCount;
  NotifySourceChanged(book_, p->VanBron);
  NotifySourceChanged(book_, p->NaarBron);
}

// For changes to date, source or amount, which book the transaction anew instead of writing into
// it. `change` works on a copy, and the listed record keeps its old values until
// DeleteAndReinsertOS replaces them with the copy.
template <class Change>
void TOverLijstBewerk::Rebook(WOSPointer p, const UndoRec& old, Change change) {
  Overschrijvingen rec = *p;
  UndoRec kept = old;
  // Must be asked while `p` is still in its old place; RestoreFields uses it to put the
  // transaction back between the same neighbours.
  kept.Stood = book_.WOS.StoodOf(p);
  Store(p, kept);
  // The copy was made before Store gave out the number, so it still has the old marker. Without
  // this line the rebooked transaction could not be found by the undo.
  rec.Marker = UndoCount;
  change(rec);
  DeleteAndReinsertOS(book_, session_, p, rec);
}

// `item` picks the field: 0 to 2 are the dates (both, booking date, interest date), the rest
// follow kKinds. The dialogs start with the value of the first marked transaction. Anything out of
// range, or an empty list, does nothing.
void TOverLijstBewerk::ChangeField(int item, const std::vector<int>& rows, TOverLijstDialogs& dialogs,
                                   int currentBron) {
  if (item < 0 || item > 13 || book_.ListWOSCount <= 0) return;
  if (!kv::ConfirmChangeCount(static_cast<int>(rows.size()))) return;
  TBookEventBatch batch(book_);
  static const int kKinds[14] = {ukDatum, ukDatum, ukDatum, ukVanBron, ukNaarBron, ukBedrag, ukOmschrijving,
                                 ukRelatie, ukCode, ukRekNr, ukTegenRekNr, ukIncassantID, ukMachtigingID, ukKenmerk};
  const uint8_t kind = static_cast<uint8_t>(kKinds[item]);
  const std::vector<WOSHandle> marked = Handles(rows);
  WOSPointer first = marked.empty() ? nullptr : book_.WOS.Resolve(marked.front());
  // These four kinds go through Rebook, and they are also the ones checked against the closed
  // years. The others write into the transaction directly and skip that question.
  const bool reinsert = kind == ukDatum || kind == ukVanBron || kind == ukNaarBron || kind == ukBedrag;
  if (reinsert) {
    // Indexed by the kind itself, so the texts must stay in step with the values of the uk
    // constants.
    static const char* const kWhat[6] = {"", " Overschrijving(en) datum(s) wijzigen", "",
                                         " Overschrijving(en) VanBron wijzigen", " Overschrijving(en) NaarBron wijzigen",
                                         " Overschrijving(en) bedrag wijzigen"};
    if (ClosedYearRefused(rows, kWhat[kind])) return;
  }
  const std::vector<std::string> routines = {"CDateTBClick", "", "CVanTBClick", "CNaarTBClick", "CAmountTBClick"};
  // Runs `apply` over the marked transactions that are still listed, resolving each handle just
  // before use as earlier changes may have affected it. `apply` returns true to go on, also when
  // it skipped the transaction, and false to end the whole run.
  auto visit = [&](auto&& apply) {
    for (const WOSHandle h : marked) {
      WOSPointer p = book_.WOS.Resolve(h);
      if (!p || p->Place() != TWOSPlace::Listed) continue;
      if (!apply(p)) break;
    }
  };
  // Stays empty until the user has confirmed everything. A cancelled dialog leaves the switch with
  // it empty, and then no hint is set and the list does not count as changed.
  std::string prefix;
  try {
    switch (kind) {
      case ukDatum: {
        const int mode = item;
        static const char* const kWord[3] = {"Boek en Rentedatums", "Boekdatums", "Rentedatums"};
        TDateTime d = first ? (mode == 2 ? first->RenteDatum : first->BoekDatum) : session_.Today();
        if (!dialogs.SelectDate(std::string("Verander de ") + kWord[mode] +
                                    " van alle geselecteerde overschrijvingen in:",
                                d, session_.Today()))
          break;
        // ClosedYearRefused looked at the dates the transactions have now; this asks about the new
        // date, so that nothing is moved into a closed year unasked.
        if (YearLocked(book_, false, std::string("Overschrijving ") + kWord[mode] + " wijzigen", d)) break;
        ClearChangeMarks();
        UndoKind = kind;
        prefix = "Datum-wijziging van ";
        bool fundWarned = false;
        visit([&](WOSPointer p) {
          const int year = YearOf(d);
          if (!BronnenActiveInYear(book_, p->VanBron, p->NaarBron, year)) {
            // "Yes" skips this transaction and goes on with the next, "No" ends the run. What was
            // changed before stays changed and can be undone. The question returns for each
            // transaction concerned.
            return !AskConfirmation("De bron " + book_.Bronnen[p->VanBron].Naam + " of " +
                                    book_.Bronnen[p->NaarBron].Naam + " is niet actief in het jaar " +
                                    std::to_string(year) + "! De datum kan daarom niet gewijzigd worden! Wilt u doorgaan?")
                        ? false
                        : true;
          }
          if (FundRefused(*p, "Datum", fundWarned)) return true;
          // Both dates are kept whichever one changes, so the undo needs no knowledge of `mode`.
          Rebook(p, {p->BoekDatum, p->RenteDatum}, [&](Overschrijvingen& rec) {
            if (mode != 2) rec.BoekDatum = d;
            if (mode != 1) rec.RenteDatum = d;
            // Datum follows the date the book is set to show. If only the booking date changes
            // (mode 1) while ShowRenteDate is on, Datum and Boekjaar keep following the unchanged
            // interest date.
            rec.Datum = book_.Opties.ShowRenteDate ? rec.RenteDatum : rec.BoekDatum;
            rec.Boekjaar = static_cast<uint16_t>(YearOf(rec.Datum));
          });
          return true;
        });
        break;
      }
      case ukVanBron:
      case ukNaarBron: {
        const bool van = kind == ukVanBron;
        const std::string name = van ? "VanBron" : "NaarBron";
        const int proposal = first ? (van ? first->VanBron : first->NaarBron) : currentBron;
        const int bron = dialogs.ChooseBron(proposal, name + " van de geselecteerde", "overschrijvingen veranderen in");
        if (bron <= 0) break;
        ClearChangeMarks();
        UndoKind = kind;
        prefix = name + "-wijziging van ";
        // One flag for each reason to skip, so that each message appears at most once in a run;
        // the transactions concerned are skipped every time.
        bool inactiveWarned = false, equalWarned = false, fundWarned = false, fundSourceWarned = false;
        visit([&](WOSPointer p) {
          if (!SourceActive(book_, bron, p->Boekjaar)) {
            if (!inactiveWarned)
              ShowWarning("De geselecteerde " + name + " \"" + book_.Bronnen[bron].Naam + "\" is niet actief in het jaar " +
                          std::to_string(p->Boekjaar) + "! " + name + " wordt niet veranderd");
            inactiveWarned = true;
            return true;
          }
          // Compared with the other side of the transaction: when VanBron changes, the new source
          // must differ from NaarBron, and the reverse.
          if (bron == (van ? p->NaarBron : p->VanBron)) {
            if (!equalWarned)
              ShowWarning("De Van- en NaarBron mogen niet gelijk zijn! De " + name + " wordt niet veranderd!");
            equalWarned = true;
            return true;
          }
          if (FundRefused(*p, name, fundWarned)) return true;
          const int old = van ? p->VanBron : p->NaarBron;
          // Refused when either the old or the new source is a fund, so transactions can be moved
          // neither out of nor into one here.
          if (BelfondsBronIndex(book_, old, false) > 0 || BelfondsBronIndex(book_, bron, false) > 0) {
            if (!fundSourceWarned)
              ShowWarning(std::string("U kunt via deze functie geen overschrijvingen ") + (van ? "van" : "naar") +
                          " beleggingsfondsen veranderen! De " + name + " wordt niet veranderd!");
            fundSourceWarned = true;
            return true;
          }
          Rebook(p, {static_cast<int64_t>(old), {}},
                 [&](Overschrijvingen& rec) { (van ? rec.VanBron : rec.NaarBron) = static_cast<uint16_t>(bron); });
          return true;
        });
        break;
      }
      case ukBedrag: {
        double bedrag = first ? first->Bedrag : 0;
        if (!dialogs.EdBedrag(bedrag)) break;
        ClearChangeMarks();
        UndoKind = kind;
        prefix = "Bedrag-wijziging van ";
        bool fundWarned = false;
        visit([&](WOSPointer p) {
          if (FundRefused(*p, "Bedrag", fundWarned)) return true;
          Rebook(p, {p->Bedrag, static_cast<int64_t>(p->Valuta)}, [&](Overschrijvingen& rec) {
            rec.Bedrag = bedrag;
            // Valuta records the input currency at the time of the change. `bedrag` is in euro
            // either way, and only OrigineelBedrag is converted: 100 euro entered with guilders as
            // input currency is kept as 220.371.
            rec.Valuta = session_.InputEuro;
            rec.OrigineelBedrag = session_.InputEuro ? bedrag : bedrag * kGulden;
          });
          return true;
        });
        break;
      }
      case ukOmschrijving: {
        // The previous undo is gone even when the input is cancelled.
        ClearChangeMarks();
        UndoKind = kind;
        std::string text = first ? first->Omschrijving : "";
        if (!InputText("Wijzig Omschrijving", "Geef de nieuwe omschrijving:", text, 150)) break;
        prefix = "Omschrijving-wijziging van ";
        bool fundWarned = false;
        visit([&](WOSPointer p) {
          if (FundRefused(*p, "Omschrijving", fundWarned)) return true;
          Store(p, {p->Omschrijving, {}});
          // The input allows 150 characters, but the proposed text can be an existing, longer
          // description; the cut keeps it within 255.
          p->Omschrijving = CutChars(text, 255);
          return true;
        });
        break;
      }
      case ukRelatie: {
        int32_t rel = first ? first->RelatieNummer : 0;
        if (!dialogs.ChangeRel(rel)) break;
        ClearChangeMarks();
        UndoKind = kind;
        prefix = "Relatie-wijziging van ";
        // No fund check here, nor for the account numbers, the code and the SEPA fields: those
        // change on fund bookings too.
        visit([&](WOSPointer p) {
          Store(p, {static_cast<int64_t>(p->RelatieNummer), {}});
          p->RelatieNummer = rel;
          return true;
        });
        break;
      }
      case ukRekNr:
      case ukTegenRekNr: {
        const bool own = kind == ukRekNr;
        std::string text = first ? (own ? first->IBANRekeningnummer : first->IBANTegenrekeningnummer) : "";
        if (!dialogs.ChangeCode(own ? 2 : 3, text)) break;
        ClearChangeMarks();
        UndoKind = kind;
        const int64_t number = RekNrToNumber(text);
        // 0 means that no account number could be read from the text. If the user goes on anyway,
        // the text is stored with 0 as its number; "No" leaves before `prefix` is set, so nothing
        // changes.
        if (number == 0 && !AskConfirmation(text + " lijkt geen geldig rekening nummer te zijn! Wilt u toch doorgaan?"))
          break;
        prefix = std::string(own ? "Rekening" : "Tegenrekening") + "nummer-wijziging van ";
        visit([&](WOSPointer p) {
          if (own) {
            // Number and text describe the same account, so they are kept and restored as a pair.
            Store(p, {p->Rekeningnummer, p->IBANRekeningnummer});
            p->Rekeningnummer = number;
            p->IBANRekeningnummer = CutChars(text, 35);
          } else {
            Store(p, {p->Tegenrekeningnummer, p->IBANTegenrekeningnummer});
            p->Tegenrekeningnummer = number;
            p->IBANTegenrekeningnummer = CutChars(text, 35);
          }
          return true;
        });
        break;
      }
      default: {  // code and the three SEPA fields
        // Relies on the three SEPA kinds following each other in value: ukIncassantID gives 4,
        // ukMachtigingID 5 and ukKenmerk 6, the numbers ChangeCode expects. The prefix table below
        // is indexed in the same way.
        const int soort = kind == ukCode ? 1 : kind - ukIncassantID + 4;
        // Gives a reference to the one field `kind` stands for, so that reading the proposal,
        // storing the old value and writing the new one are sure to use the same field.
        auto field = [kind](Overschrijvingen& w) -> std::string& {
          switch (kind) {
            case ukCode: return w.Code;
            case ukIncassantID: return w.IncassantID;
            case ukMachtigingID: return w.MachtigingID;
            default: return w.Kenmerk;
          }
        };
        std::string text = first ? field(*first) : "";
        if (!dialogs.ChangeCode(soort, text)) break;
        ClearChangeMarks();
        UndoKind = kind;
        static const char* const kPrefix[4] = {"SEPA incassant ID-wijziging van ", "SEPA machtiging ID-wijziging van ",
                                               "SEPA Kenmerk-wijziging van ", "Code-wijziging van "};
        prefix = kind == ukCode ? kPrefix[3] : kPrefix[kind - ukIncassantID];
        visit([&](WOSPointer p) {
          Store(p, {field(*p), {}});
          field(*p) = CutChars(text, kind == ukCode ? 12 : 35);
          return true;
        });
        break;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstEditModule, "ChangeField", "", "", e.what());
  }
  if (reinsert) session_.ClosedYearAllowOnce = 0;
  if (!prefix.empty() && UndoCount > 0) {
    OSGewijzigd = true;
    SetHint(prefix, " overschrijving(en) ongedaan maken");
  }
}

void TOverLijstBewerk::SearchAndReplace(const std::vector<int>& rows, TOverLijstDialogs& dialogs,
                                        const std::function<void()>& showChanges) {
  std::string van, naar;
  bool cs = false;
  if (!dialogs.SearchAndReplace(van, naar, cs)) return;
  // The text looked for as the book keeps it, as every search compares: "Łódź" finds "Lódz".
  const std::string s = AsStoredInCp1252(BarToLineBreak(van)), r = BarToLineBreak(naar);
  constexpr std::size_t kLen = Overschrijvingen::kOmschrijvingLength;
  // The descriptions the replacement would make longer than a description keeps: the user chooses
  // first whether they are replaced cut ("Ja"), left as they are ("Nee") or nothing is replaced.
  std::vector<WOSHandle> found;
  std::vector<std::string> tooLong;  // "<date>: <description>" of each
  const TFormatSettings& fs = session_.Regional.UserFormatSettings;
  // A first pass that changes nothing: it collects the hits and the descriptions that would become
  // too long, so the user can decide before the first replacement.
  for (const WOSHandle h : Handles(rows)) {
    const WOSPointer p = book_.WOS.Resolve(h);
    if (!p || p->Place() != TWOSPlace::Listed || s.empty() || !OverLijstEditContains(p->Omschrijving, s, cs)) continue;
    found.push_back(h);
    if (Utf8Length(AsStoredInCp1252(OverLijstEditReplaceAll(p->Omschrijving, s, r, cs))) > kLen)
      tooLong.push_back(FormatDateTime(fs.ShortDateFormat, p->Datum, fs) + ": \"" + CutChars(p->Omschrijving, 40) +
                        (Utf8Length(p->Omschrijving) > 40 ? "\xE2\x80\xA6" : "") + "\"");
  }
  bool cutLong = true;
  if (!tooLong.empty()) {
    std::string list;
    // At most five are listed by name: with seven too long, five lines and "en 2 andere".
    for (std::size_t k = 0; k < tooLong.size() && k < 5; ++k) list += "\r" + tooLong[k];
    if (tooLong.size() > 5) list += "\ren " + std::to_string(tooLong.size() - 5) + " andere";
    const int answer = AskYesNoCancel(
        "Bij " + std::to_string(tooLong.size()) + " van de " + std::to_string(found.size()) +
        " overschrijvingen wordt de omschrijving na het vervangen langer dan de " + std::to_string(kLen) +
        " tekens die een omschrijving bewaart:" + list +
        "\r\rKies Ja om ze ingekort te vervangen, Nee om deze overschrijvingen ongewijzigd te laten, Annuleren om "
        "niets te vervangen.");
    // Cancelling, or closing the question, returns before ClearChangeMarks, so the undo of the
    // previous action survives.
    if (answer != mrYes && answer != mrNo) return;
    cutLong = answer == mrYes;
  }
  // In an optional so that the batch can be ended before the closing message instead of at the end
  // of the method.
  std::optional<TBookEventBatch> batch(std::in_place, book_);
  ClearChangeMarks();
  UndoKind = ukOmschrijving;
  std::size_t cut = 0, left = 0;
  try {
    for (const WOSHandle h : found) {
      WOSPointer p = book_.WOS.Resolve(h);
      if (!p) continue;
      const std::string replaced = OverLijstEditReplaceAll(p->Omschrijving, s, r, cs);
      const bool tooLongHere = Utf8Length(AsStoredInCp1252(replaced)) > kLen;
      // The same test as in the first pass, now for the choice made: after "Nee" the transaction
      // gets no undo number and is only counted for the message.
      if (tooLongHere && !cutLong) {
        ++left;
        continue;
      }
      if (tooLongHere) ++cut;
      Store(p, {p->Omschrijving, {}});
      p->Omschrijving = CutChars(replaced, kLen);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstEditModule, "FReplTBClick", "Zoek en Vervang", "", e.what());
  }
  batch.reset();  // told before the count is shown
  if (showChanges) showChanges();
  const std::string cutText =
      cut > 0 ? "\r" + std::to_string(cut) + " omschrijving(en) ingekort tot " + std::to_string(kLen) + " tekens." : "";
  const std::string leftText =
      left > 0 ? "\r" + std::to_string(left) + " overschrijving(en) ongewijzigd gelaten: de omschrijving zou te lang worden."
               : "";
  // Three outcomes: something replaced, hits that were all left as they were, or no hit at all.
  // Only the first offers an undo and marks the list as changed.
  if (UndoCount > 0) {
    OSGewijzigd = true;
    SetHint("\"Zoek en vervang\" actie van ", " overschrijving(en) ongedaan maken");
    // The new text as the book keeps it: a letter its code page lacks as the nearest one, as the
    // field's notice told.
    ShowInformation(std::to_string(UndoCount) + " x \"" + van + "\" vervangen door \"" + AsStoredInCp1252(naar) +
                    "\"" + cutText + leftText);
  } else if (left > 0) {
    ShowInformation("Niets vervangen." + leftText);
  } else {
    ShowInformation("\"" + van + "\" niet gevonden!");
  }
}

// Deletes every transaction that carries a marker (the copies or the parts of a split), from
// the end of the list backwards. A deletion the closed-year guard refuses ends the removal.
// With `taken` the removed ones wait at the end of the undo buffer (their handles in `taken`),
// else they are gone with their remarks where nothing else uses them. True when none is left.
bool TOverLijstBewerk::RemoveCopies(std::vector<WOSHandle>* taken) {
  try {
    // Starts again from the end of the list after each deletion, so no pointer is kept across one.
    // The loop ends because each round removes a transaction with a marker, or returns when the
    // deletion is refused.
    for (;;) {
      WOSPointer p = book_.LastWOS();
      while (p && p->Marker <= 0) p = p->Prev();
      if (!p) return true;
      // Remark and handle are read first, as `p` may no longer be usable after the deletion.
      const int32_t remark = p->OpmerkingNummer;
      const WOSHandle h = book_.WOS.HandleOf(p);
      if (!kv::DeleteOS(book_, session_, p, false, false, taken != nullptr, false)) return false;
      if (taken)
        taken->push_back(h);
      else
        DeleteRemarkIfUnused(book_, remark);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstEditModule, "UndoButClick.DeleteCopiedWOS", "", "", e.what());
    return false;
  }
}

// The undo of a split: the parts leave and the split transaction comes back, or, when a part
// cannot leave (a closed year), everything stays as it was and the undo stays possible.
bool TOverLijstBewerk::UndoSplit() {
  std::vector<WOSHandle> taken;
  const bool complete = RemoveCopies(&taken);
  for (const WOSHandle h : taken) {
    WOSPointer p = book_.WOS.Resolve(h);
    if (!p || p->Place() != TWOSPlace::Undo) continue;
    if (complete) {
      // The parts leave the buffer for good, so that RestoreDeletedWOS below finds only the stored
      // original. If one part could not leave, the parts already taken go back into the list
      // instead and the original stays in the buffer for another try.
      book_.WOS.RemoveFromUndo(p);
      book_.WOS.Release(p);
    } else {
      ReinsertWOS(book_, p);
    }
  }
  if (complete) RestoreDeletedWOS(book_);
  return complete;
}

// Puts the old field values back, the transaction changed last first; one the change booked anew
// goes back to the place it left, so that each finds the transactions it stood between as they
// were and the day gets its order back. False when a source restore was refused (the
// transactions restored before stay restored).
bool TOverLijstBewerk::RestoreFields() {
  std::vector<std::pair<int32_t, WOSHandle>> todo;
  // Collected before anything is restored, because a restore takes transactions out of the list
  // that is being walked here. Markers outside the stored values are ignored.
  for (WOSPointer p = book_.FirstWOS(); p; p = p->Next())
    if (p->Marker >= 1 && p->Marker < static_cast<int32_t>(UndoValues.size()))
      todo.emplace_back(p->Marker, book_.WOS.HandleOf(p));
  // Last changed first. If 1 and then 2 were moved away from the same day, the place noted for 2
  // was taken while 1 was already gone, so 2 has to return before 1 does.
  std::stable_sort(todo.begin(), todo.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [marker, h] : todo) {
    WOSPointer p = book_.WOS.Resolve(h);
    if (!p || p->Place() != TWOSPlace::Listed) continue;
    const UndoRec& u = UndoValues[static_cast<std::size_t>(p->Marker)];
    Overschrijvingen rec = *p;
    rec.Marker = 0;
    switch (UndoKind) {
      case ukDatum:
        rec.BoekDatum = Num(u.OldValue);
        rec.RenteDatum = Num(u.OldValue2);
        rec.Datum = book_.Opties.ShowRenteDate ? rec.RenteDatum : rec.BoekDatum;
        rec.Boekjaar = static_cast<uint16_t>(YearOf(rec.Datum));
        // The stored place goes along, unlike in Rebook, so that the transaction returns between
        // its old neighbours and not merely to its old date.
        DeleteAndReinsertOS(book_, session_, p, rec, &u.Stood);
        break;
      case ukVanBron:
      case ukNaarBron: {
        const bool van = UndoKind == ukVanBron;
        const int old = static_cast<int>(Int(u.OldValue));
        // The other side is read from the transaction as it is now. Restoring a source equal to it
        // would make a transaction from a source to itself, so the whole undo stops here.
        if (old == (van ? p->NaarBron : p->VanBron)) {
          ShowWarning("De Undo functie wil een overschrijving maken met dezelfde VanBron en Naarbron. Dit is niet "
                      "toegestaan! Undo actie gestopt.");
          return false;
        }
        if (!SourceActive(book_, old, p->Boekjaar)) {
          ShowWarning("De Undo functie wil een overschrijving maken met een inactieve Bron! Undo actie gestopt.");
          return false;
        }
        (van ? rec.VanBron : rec.NaarBron) = static_cast<uint16_t>(old);
        DeleteAndReinsertOS(book_, session_, p, rec, &u.Stood);
        break;
      }
      case ukBedrag:
        rec.Bedrag = Num(u.OldValue);
        rec.Valuta = static_cast<uint8_t>(Int(u.OldValue2));
        // The undo keeps only amount and currency; the original amount is worked out from them
        // again. Valuta 0 stands for guilders: 100 euro gives 220.371.
        rec.OrigineelBedrag = rec.Valuta == 0 ? rec.Bedrag * kGulden : rec.Bedrag;
        DeleteAndReinsertOS(book_, session_, p, rec, &u.Stood);
        break;
      case ukOmschrijving: p->Omschrijving = OverLijstEditText(u.OldValue); break;
      case ukRelatie: p->RelatieNummer = static_cast<int32_t>(Int(u.OldValue)); break;
      case ukCode: p->Code = OverLijstEditText(u.OldValue); break;
      case ukTegenRekNr:
        p->Tegenrekeningnummer = Int(u.OldValue);
        p->IBANTegenrekeningnummer = OverLijstEditText(u.OldValue2);
        break;
      case ukRekNr:
        p->Rekeningnummer = Int(u.OldValue);
        p->IBANRekeningnummer = OverLijstEditText(u.OldValue2);
        break;
      case ukIncassantID: p->IncassantID = OverLijstEditText(u.OldValue); break;
      case ukMachtigingID: p->MachtigingID = OverLijstEditText(u.OldValue); break;
      case ukKenmerk: p->Kenmerk = OverLijstEditText(u.OldValue); break;
      default: break;
    }
    // Resolved again, since the date, source and amount cases have booked the transaction anew.
    // The sources told are therefore the restored ones.
    if (WOSPointer q = book_.WOS.Resolve(h)) {
      q->Marker = 0;
      NotifySourceChanged(book_, q->VanBron);
      NotifySourceChanged(book_, q->NaarBron);
    }
  }
  return true;
}

// Undoes the last action after a confirmation. False when there is nothing to undo or the user
// declines; true means that the undo was carried out, also when parts of a split or copies had to
// stay.
bool TOverLijstBewerk::Undo() {
  if (UndoCount < 1 || UndoKind < 1 || UndoKind > 16) return false;
  if (!AskConfirmation(UndoHint + "?")) return false;
  TBookEventBatch batch(book_);
  bool complete = true;
  try {
    switch (UndoKind) {
      case ukSplit: complete = UndoSplit(); break;
      case ukCopy: complete = RemoveCopies(nullptr); break;
      case ukEdit:
        // Has its own catch so that the buffer is still emptied after an error halfway.
        try {
          // The one edited last first, each back where it stood before its edit (kept with its
          // copy), so that a day whose dates an edit changed gets its order back.
          for (int n = UndoCount; n >= 1; --n) {
            WOSPointer t = book_.FirstWOS();
            while (t && t->Marker != n) t = t->Next();
            WOSPointer c = book_.UndoWOSFirst();
            while (c && c->Marker != n) c = c->Next();
            if (!t || !c) continue;
            // The stored copy brings back its own remark. A different remark on the edited
            // transaction was attached by the edit and would be left without an owner.
            if (t->OpmerkingNummer > 0 && t->OpmerkingNummer != c->OpmerkingNummer) DeleteRemark(book_, t->OpmerkingNummer);
            // Asked while the copy is still in the buffer; clearing the buffer comes after the
            // loop.
            const TWOSStood stood = book_.WOS.Stood(c);
            DeleteAndReinsertOS(book_, session_, t, *c, &stood);
          }
        } catch (const std::exception& e) {
          ReportError(ekProcedure, kOverLijstEditModule, "UndoButClick.RestoreChangedWOSFromBuffer", "", "", e.what());
        }
        // False keeps the remarks: the restored transactions use them.
        ClearDeletedWOSBuffer(book_, false);
        break;
      case ukDelete: RestoreDeletedWOS(book_); break;
      default: RestoreFields(); break;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kOverLijstEditModule, "UndoButClick", "Undo error", "", e.what());
  }
  // Runs after an error or an incomplete undo too, so that the balances match whatever was changed
  // up to then.
  RebuildSaldos(book_, 0, 100, false);
  NotifyAllSources();
  OSGewijzigd = true;
  if (complete && UndoKind == ukSplit && held_.Holds) {
    // The parts are gone and the transaction back with its own mark: the marks of the action
    // before come back with it.
    GiveBackUndo();
  } else if (complete) {
    ClearChangeMarks();
  }
  return true;
}

}  // namespace kv
