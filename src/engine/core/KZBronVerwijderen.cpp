/*
 * Removes sources from the book, either altogether or for the current year only. Verwijderbron
 * decides per source: one in use this year is refused, one that still matters elsewhere is only
 * taken out of the year, and the rest are deleted. Sources are referred to by their position, so a
 * deletion moves every later source down by one and all tables naming sources must follow in the
 * same step. The other entry points ask the user and then hand over a list whose element 0 is
 * unused.
 */
#include "engine/core/KZBronVerwijderen.h"

#include <algorithm>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRemarks.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZGroepen.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

const char* const kBronVerwijderenModule = "KZButtons";
// Connection end points from here on are groups (20000 + the group).
constexpr int kGroepEinde = 20000;

bool UsesBron(const Overschrijvingen& t, int bron) { return t.VanBron == bron || t.NaarBron == bron; }

// Drops the records for which `drop` holds; the others keep their order.
template <class T, class Pred>
void DropWhere(TRecordArray<T>& records, Pred drop) {
  // Runs backwards because a deletion moves the later records down; going forwards, the record
  // after a deleted one would be skipped.
  for (int i = records.Count(); i >= 1; --i)
    if (drop(records[i])) records.Delete(i);
}

// True when any listed or future transaction, of whatever year, has the source.
bool BronUsedAnywhere(const Book& book, int bron) {
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (UsesBron(*p, bron)) return true;
  for (int k = 1; k <= book.ToekWOSCount(); ++k)
    if (book.ToekWOS[k] && UsesBron(*book.ToekWOS[k], bron)) return true;
  return false;
}

// The transaction's sources after source `removed` left the book.
void ShiftTransaction(Overschrijvingen& t, int removed) {
  // The replacement is the reference's own value, so a match stays as it is and only higher
  // numbers move: with 4 removed, 7 becomes 6 and 2 stays 2. Verwijderbron deletes only sources
  // that no listed or future transaction names.
  ShiftBronRef(t.VanBron, removed, t.VanBron);
  ShiftBronRef(t.NaarBron, removed, t.NaarBron);
}

// Deletes the source from the book and renumbers every reference to the sources after it.
// The entries of the selection after `current` are still to come.
// Every kind of record that names sources by number follows the removal.
void DeleteBronFromBook(Book& book, int s, TSelectedArray& sources, std::size_t current) {
  for (TRecordKind kind : {TRecordKind::Sources, TRecordKind::Groups, TRecordKind::Formulas, TRecordKind::Funds,
                           TRecordKind::Recurring, TRecordKind::Future, TRecordKind::Budgets, TRecordKind::Possessions,
                           TRecordKind::Documents, TRecordKind::Cars})
    NotifyRecordsChanged(book, kind);
  // From here on the old numbers are wrong until everything below has been shifted. This includes
  // the list being worked on: with 3 and 5 selected, the 5 must become 4 once 3 is gone.
  book.Bronnen.Delete(s);
  // A later entry naming the same source again names nothing now.
  for (std::size_t j = current + 1; j < sources.size(); ++j) ShiftBronRef(sources[j], s, 0);

  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    ShiftTransaction(*p, s);
    // Called for each listed transaction, also when its numbers stayed the same.
    book.WOS.Rewritten(p);
  }
  for (int k = 1; k <= book.ToekWOSCount(); ++k)
    if (book.ToekWOS[k]) ShiftTransaction(*book.ToekWOS[k], s);
  // Transactions kept for an undo would otherwise come back on the wrong sources.
  for (WOSPointer p = book.UndoWOSFirst(); p; p = p->Next()) ShiftTransaction(*p, s);

  for (belegingsfondsen& f : book.Belfondsen) {
    for (uint16_t* ref : {&f.BronNr, &f.KoersBronNr, &f.DividendBronNr, &f.KostenBronNr})
      ShiftBronRef(*ref, s, *ref);
  }

  // Dropping comes before shifting. The other way round, a reference to s + 1 would first become s
  // and its record would then be deleted as if it named the removed source.
  DropWhere(book.AutoWOS, [s](const AutoOverschrijvingen& a) { return a.VanBron == s || a.NaarBron == s; });
  for (AutoOverschrijvingen& a : book.AutoWOS) {
    ShiftBronRef(a.VanBron, s, a.VanBron);
    ShiftBronRef(a.NaarBron, s, a.NaarBron);
  }

  // A possession outlives its source: a matching reference becomes 0, and the record stays.
  for (WBezittingen& b : book.Bezittingen) {
    ShiftBronRef(b.VanBron, s, 0);
    ShiftBronRef(b.NaarBron, s, 0);
  }

  DropWhere(book.ImportLabels, [s](const ImportLabel& l) { return l.BronNummer == s; });
  for (ImportLabel& l : book.ImportLabels) ShiftBronRef(l.BronNummer, s, 0);

  // An end point of 20000 and above is a group and keeps its number.
  DropWhere(book.Verbindingen, [s](const WVerbindingen& v) { return v.VanBron == s || v.NaarBron == s; });
  // Without the test on the end point, group 20003 would become 20002, another group.
  for (WVerbindingen& v : book.Verbindingen) {
    for (uint16_t* end : {&v.VanBron, &v.NaarBron})
      if (*end < kGroepEinde) ShiftBronRef(*end, s, 0);
  }

  for (WSelecties& sel : book.Selecties) {
    ShiftBronRef(sel.VanBron, s, 0);
    ShiftBronRef(sel.NaarBron, s, 0);
  }

  for (int g = 1; g <= book.Groepen.Count(); ++g) {
    while (IsBronInGroep(book, s, g)) RemoveBronFromGroep(book, s, g);
    WGroepen& groep = book.Groepen[g];
    // The stored count is limited to the size of the array, so a count out of range cannot lead
    // the loop outside Bronnr. It is read after the removals above, which may have changed it.
    const int count = std::clamp(groep.AantalLeden, 0, WGroepen::kMaxLeden);
    for (int k = 0; k < count; ++k) ShiftBronRef(groep.Bronnr[k], s, 0);
  }

  for (WFormula& f : book.Formules) {
    const int count = std::clamp(f.TermCount, 0, WFormula::kMaxTerms);
    // TypeNummer is a source number only in terms of type 1; in other terms it is left alone. A
    // term naming the removed source stays in the formula with number 0.
    for (int k = 0; k < count; ++k)
      if (f.Terms[k].Type == 1) ShiftBronRef(f.Terms[k].TypeNummer, s, 0);
  }

  for (WDigiDoc& d : book.DigiDocs) {
    ShiftBronRef(d.VanBron, s, 0);
    ShiftBronRef(d.NaarBron, s, 0);
  }

  for (int i = book.Budgetten.Count(); i >= 1; --i) {
    if (book.Budgetten[i].Bronnummer != s) continue;
    // The remark's number is read before the budget is deleted and the remark is removed after it,
    // so it does not stay behind without an owner. The loop runs backwards for the same reason as
    // in DropWhere.
    const int remark = book.Budgetten[i].OpmerkingNummer;
    book.Budgetten.Delete(i);
    if (remark >= 1) DeleteRemark(book, remark);
  }
  for (Budget& b : book.Budgetten) ShiftBronRef(b.Bronnummer, s, 0);

  for (WAuto& a : book.Autos) {
    // The list holds addresses, so the shift changes the car's own fields. A new field that names
    // a source must be added here, or it will point at the wrong source after a deletion.
    for (int32_t* ref : {&a.BrandstofverbruikBron, &a.MotorrijtuigenbelastingBron, &a.VerzekeringBron,
                         &a.ReparatieBron, &a.OnderhoudBron, &a.AfschrijvingBron, &a.DiversenBron,
                         &a.KMHeffingBron, &a.FinancieringBron})
      ShiftBronRef(*ref, s, 0);
  }

  TOpties& o = book.Opties;
  // The standard source falls back to the first source, while the import defaults fall back to 0,
  // none.
  ShiftBronRef(o.Standardbron, s, 1);
  ShiftBronRef(o.DefaultBankRekImportBron, s, 0);
  ShiftBronRef(o.DefaultVanBronImportBron, s, 0);
  ShiftBronRef(o.DefaultNaarBronImportBron, s, 0);
  // The cross-posting source follows the sources like the import defaults.
  ShiftBronRef(o.KruisPostBron, s, 0);
}

}  // namespace

bool BronUsedInYears(const Book& book, int bron, int firstYear, int lastYear) {
  // Both ends of the range count, and the year compared is the transaction's Boekjaar, not its
  // date.
  const auto counts = [&](const Overschrijvingen& t) {
    return UsesBron(t, bron) && t.Boekjaar >= firstYear && t.Boekjaar <= lastYear;
  };
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (counts(*p)) return true;
  for (int k = 1; k <= book.ToekWOSCount(); ++k)
    if (book.ToekWOS[k] && counts(*book.ToekWOS[k])) return true;
  return false;
}

// Tells whether the source still matters outside the year it is being removed from. With only the
// excluded year in the range the answer is false.
bool BronActiefInAndereJaren(const Book& book, int bron, int firstYear, int lastYear, int excludedYear) {
  if (!book.Bronnen.Valid(bron)) return false;
  for (int y = firstYear; y <= lastYear; ++y)
    if (y != excludedYear && book.Bronnen[bron].ActiveIn(y)) return true;
  return false;
}

// Brings one reference up to date after source `removed` has gone. With 4 removed and replacement
// 0, 6 becomes 5, 4 becomes 0 and 3 stays 3; a 0 for "none" stays 0. It must run exactly once per
// reference and deletion, since a second pass would shift the number again.
void ShiftBronRef(int32_t& ref, int removed, int replacement) {
  if (removed < ref)
    --ref;
  else if (removed == ref)
    ref = replacement;
}

// The same for fields of 16 bits, which cannot be bound to the int32_t reference above.
void ShiftBronRef(uint16_t& ref, int removed, int replacement) {
  if (removed < ref)
    --ref;
  else if (removed == ref)
    ref = static_cast<uint16_t>(replacement);
}

// The source keeps its place in the table, so nothing is renumbered; only what belongs to this one
// year goes.
void VerwijderBronNummerInJaar(Book& book, int bron, int year) {
  TBookEventBatch batch(book);
  NotifyRecordsChanged(book, TRecordKind::Sources);
  NotifyRecordsChanged(book, TRecordKind::Recurring);
  NotifyRecordsChanged(book, TRecordKind::Groups);
  try {
    // Only the slot of this year is cleared. A year outside the table skips this step, but the
    // records of that year are still dropped below.
    if (book.Bronnen.Valid(bron) && IsTableYear(year)) book.Bronnen[bron].SubPagina[YearSlot(year)] = 0;
    DropWhere(book.AutoWOS, [&](const AutoOverschrijvingen& a) {
      return a.Jaar == year && (a.VanBron == bron || a.NaarBron == bron);
    });
    DropWhere(book.Verbindingen, [&](const WVerbindingen& v) {
      return v.Jaar == year && (v.VanBron == bron || v.NaarBron == bron);
    });
    for (int g = 1; g <= book.Groepen.Count(); ++g)
      if (book.Groepen[g].Boekjaar == year) RemoveBronFromGroep(book, bron, g);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBronVerwijderenModule, "VerwijderBronNummerInJaar", e.what());
  }
}

bool Verwijderbron(Book& book, const Session& session, TSelectedArray& sources, bool refuseFundSources,
                   TBronVerwijderWerkblad& werkblad) {
  // Element 0 is not a selection, so a list of one element is empty and the worksheet is left
  // alone.
  if (sources.size() < 2) return false;
  const int year = session.CurBoekjaar;
  bool changed = false;
  TBookEventBatch batch(book);
  try {
    for (std::size_t i = 1; i < sources.size(); ++i) {
      // Read in its own turn and not collected beforehand, because an earlier deletion may have
      // lowered it. Entries that became 0 fail the next test.
      const int s = sources[i];
      if (!book.Bronnen.Valid(s)) continue;
      // In the last book year the year after it counts as well: with 2024 as last year, a future
      // transaction in 2025 already blocks the removal. In an earlier year, use in another year
      // does not refuse the source but leads to deactivation below.
      if (BronUsedInYears(book, s, year, year) || (refuseFundSources && BelfondsBronIndex(book, s, true) >= 1) ||
          (year == book.LastBoekjaar && BronUsedInYears(book, s, year + 1, year + 1))) {
        ShowInformation("De Bron \"" + book.Bronnen[s].Naam +
                        "\" is nog in gebruik (overschrijving of toekomstige overschrijving) of is onderdeel van een "
                        "beleggingsfonds! De bron kan niet verwijderd worden!");
        // A refusal concerns this source only; the remaining ones are still handled.
        continue;
      }
      // A source that any transaction still names stays in the book, whatever year that
      // transaction has (a future one may lie beyond the last book year).
      if (BronUsedAnywhere(book, s) ||
          BronActiefInAndereJaren(book, s, book.FirstBoekjaar, book.LastBoekjaar, year)) {
        // Everything that names the source in other years keeps a valid number this way.
        VerwijderBronNummerInJaar(book, s, year);
      } else {
        DeleteBronFromBook(book, s, sources, i);
      }
      changed = true;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBronVerwijderenModule, "Verwijderbron", e.what());
  }
  // Also reached after an error, so the worksheet is drawn again for whatever was changed before
  // it. The year buttons are made anew only when a source was removed or deactivated.
  werkblad.SizeWerkblad();
  if (changed) werkblad.MaakJaarButtons(year);
  werkblad.DrawVerbindingen(year);
  return changed;
}

bool DeleteBron(Book& book, const Session& session, int bron, bool ask, int mode,
                TBronVerwijderWerkblad& werkblad) {
  if (!book.Bronnen.Valid(bron)) return false;
  const std::string deactivated = "gedeactiveerd in " + std::to_string(session.CurBoekjaar);
  std::string word = "verwijderd";
  // The mode only chooses the word in the question; Verwijderbron makes its own decision from the
  // book. Mode 2 looks for transactions in all book years to choose it.
  if (mode == 1 || (mode == 2 && BronUsedInYears(book, bron, book.FirstBoekjaar, book.LastBoekjaar)))
    word = deactivated;
  if (ask && !AskConfirmation("De bron \"" + book.Bronnen[bron].Naam + "\" wordt " + word + "! Doorgaan?"))
    return false;
  // The 0 fills the unused first element, so the list has size 2 and passes the size test.
  TSelectedArray sources = {0, bron};
  return Verwijderbron(book, session, sources, true, werkblad);
}

bool DeleteSelectedBronnen(Book& book, const Session& session, const TChooseSelection& kiesBronnen,
                           TBronVerwijderWerkblad& werkblad) {
  if (!kiesBronnen) return false;
  TSelectedArray selection(1, 0);
  int count = 0;
  if (!kiesBronnen(selection, count, "Selecteer de bron(nen)", "die u wilt verwijderen.") || count < 1) return false;
  if (!AskConfirmation("De geselecteerde bronnen worden verwijderd! Doorgaan?")) return false;
  // Brings the list to the reported count plus the unused first element: 2 chosen sources give
  // size 3, and whatever the chooser left beyond that is cut off.
  selection.resize(static_cast<std::size_t>(count) + 1);
  return Verwijderbron(book, session, selection, true, werkblad);
}

}  // namespace kv
