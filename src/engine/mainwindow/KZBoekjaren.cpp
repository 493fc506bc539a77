/*
 * Extends a book by one year at either end, or cuts a range of years off one end. Year data has
 * two shapes: arrays inside a record, indexed by BoekjarenSlot, and tables whose records carry a
 * year field. AddBoekjaar fills the new slot from the neighbouring year, appends copies of the
 * chosen records, then moves the book's first or last year and rebuilds balances. DeleteBoekjaren
 * removes records and then pulls that boundary in. Groups are referred to by their position in
 * book.Groepen, so a copied reference must be led to the new year's group and a deletion must
 * renumber the references that stay.
 */
#include "engine/mainwindow/KZBoekjaren.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/KVRemarks.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/ODialog.h"
#include "engine/platform/KVDateCore.h"
#include "engine/tools/connections/KVVerbindingen.h"

namespace kv {

namespace detail {

// AddBoekjaar and DeleteBoekjaren test their years with IsTableYear before a year reaches this
// cast.
std::size_t BoekjarenSlot(int year) { return static_cast<std::size_t>(YearSlot(year)); }

// Adds no source records: a source serves all years, and a new year is one more filled slot in its
// arrays. Has to run before LeaveOutBelfondsen, which zeroes a SubPagina value copied here.
void CopyBronnen(Book& book, int s, int n, bool voorEerste) {
  const std::size_t ss = BoekjarenSlot(s), ns = BoekjarenSlot(n);
  for (WBronnen& b : book.Bronnen) {
    b.SubPagina[ns] = b.SubPagina[ss];
    b.AchtergrondKleur[ns] = b.AchtergrondKleur[ss];
    b.ButtonBreedte[ns] = b.ButtonBreedte[ss];
    b.ButtonFont[ns] = b.ButtonFont[ss];
    b.ButtonX[ns] = b.ButtonX[ss];
    b.ButtonY[ns] = b.ButtonY[ss];
    b.BitmapNummer[ns] = b.BitmapNummer[ss];
    if (voorEerste) {
      // The new first year has no year before it, and the old first year no longer takes
      // its start balances from the empty new year.
      b.GekoppeldStartsaldo[ns] = 0;
      b.GekoppeldStartsaldo[ss] = 0;
      b.Startsaldo[ns] = 0;
    } else {
      b.GekoppeldStartsaldo[ns] = b.GekoppeldStartsaldo[ss];
    }
  }
  if (voorEerste) return;
  for (WBronnen& b : book.Bronnen) {
    // A link that is off here was off in year s too, as the loop above copied it. Cancel ends the
    // questions for the remaining sources but keeps links already switched on by an earlier Yes.
    if (b.Brontype != 1 || b.GekoppeldStartsaldo[ns] != 0) continue;
    const int answer = AskYesNoCancel("De Startsaldo - Eindsaldo koppeling voor bankrekening bron " + b.Naam +
                                      " staat uit. " +
                                      "Wilt u deze aanzetten? Kies Annuleren/Cancel indien u deze waarschuwing wilt "
                                      "uitzetten.");
    if (answer == mrCancel) break;
    if (answer == mrYes) b.GekoppeldStartsaldo[ns] = 1;
  }
}

void CopyFormules(Book& book, int s, int n) {
  const int count = book.Formules.Count();
  // The count is taken beforehand, so the loop does not run on into the copies it appends.
  for (int i = 1; i <= count; ++i) {
    if (book.Formules[i].Jaar != s) continue;
    WFormula copy = book.Formules[i];
    copy.Jaar = static_cast<uint16_t>(n);
    for (FormulaTerm& t : copy.Terms) {
      // A term of type 2 holds the index of a group of year s. The copy needs the group with the
      // same name in year n, which is why AddBoekjaar copies the groups before the formulas. A
      // group that is invalid or has no name gives -1.
      if (t.Type != 2) continue;
      const std::string name = book.Groepen.Valid(t.TypeNummer) ? book.Groepen[t.TypeNummer].Naam : "";
      t.TypeNummer = name.empty() ? -1 : FindGroepByName(book, name, n);
    }
    book.Formules.Add(copy);
  }
}

void CopyBelfondsen(Book& book, int s, int n, bool voorEerste) {
  const std::size_t ss = BoekjarenSlot(s), ns = BoekjarenSlot(n);
  for (belegingsfondsen& f : book.Belfondsen) {
    // A year in front opens with the same price and count as year s; a year behind opens with what
    // year s ended up with.
    if (voorEerste) {
      f.StartKoers[ns] = f.StartKoers[ss];
      f.StartAantal[ns] = f.StartAantal[ss];
    } else {
      f.StartKoers[ns] = f.HuidigeKoers[ss];
      f.StartAantal[ns] = f.HuidigAantal[ss];
    }
    // With a current price of 12.5 and a count of 40 in year s, a year added behind opens at 12.5
    // * 40 = 500. For a year in front this replaces the 0 that CopyBronnen wrote for the fund's
    // own source.
    if (book.Bronnen.Valid(f.BronNr)) book.Bronnen[f.BronNr].Startsaldo[ns] = f.StartKoers[ns] * f.StartAantal[ns];
    f.Dropdown[ns] = f.Dropdown[ss];
  }
}

// Undoes for the four sources of each fund what the earlier steps copied: the SubPagina value from
// CopyBronnen, and the membership in year n's groups if the groups were copied. It therefore has
// to follow both.
void LeaveOutBelfondsen(Book& book, int n) {
  for (const belegingsfondsen& f : book.Belfondsen)
    for (int bron : {f.BronNr, f.KoersBronNr, f.DividendBronNr, f.KostenBronNr}) {
      if (!book.Bronnen.Valid(bron)) continue;
      book.Bronnen[bron].SubPagina[BoekjarenSlot(n)] = 0;
      RemoveBronFromYearGroups(book, bron, n);
    }
}

void CopyAutoOS(Book& book, int s, int n) {
  const TDateTime newYearStart = EncodeDate(n, 1, 1);
  const int count = book.AutoWOS.Count();
  for (int i = 1; i <= count; ++i) {
    const AutoOverschrijvingen& r = book.AutoWOS[i];
    if (r.Jaar != s) continue;
    // When adding 2025, a mode 1 rule that ended on 30 June 2024 is left out, while one ending on
    // 1 January 2025 is copied. Other modes are copied whatever their end date.
    if (r.HerhalingModus == 1 && AutoOSEndDate(r) < newYearStart) continue;  // ended before the new year
    AutoOverschrijvingen copy = r;
    copy.Jaar = static_cast<uint16_t>(n);
    copy.Overslaan = 0;
    // A mode 2 copy starts and ends in year n itself. 29 February occurs only in a leap year, and
    // the years next to a leap year are not leap years, so the day can become 28 without testing
    // n.
    if (copy.HerhalingModus == 2) {
      copy.StartJaar = static_cast<uint16_t>(n);
      copy.EindJaar = static_cast<uint16_t>(n);
      if (copy.StartMaand == 2 && copy.StartDag == 29) copy.StartDag = 28;
      if (copy.EindMaand == 2 && copy.EindDag == 29) copy.EindDag = 28;
    }
    book.AutoWOS.Add(copy);
  }
}

// Appends a copy of each of the year's records; returns the index of the first copy.
template <class T, class Year>
int CopyYear(TRecordArray<T>& records, int s, int n, Year yearOf) {
  // With 12 records of which 3 belong to year s, the copies land at 13 to 15 and 13 is returned.
  // Without a match the result lies past the end, so a caller's loop from there runs zero times.
  const int count = records.Count();
  const int first = count + 1;
  for (int i = 1; i <= count; ++i) {
    if (yearOf(records[i]) != s) continue;
    T copy = records[i];
    yearOf(copy) = static_cast<uint16_t>(n);
    records.Add(copy);
  }
  return first;
}

// The group of the same group line in year n for a copied connection end; 0 when the line has
// no group there.
uint16_t RepointGroepEnd(const Book& book, uint16_t end, int n) {
  // Values up to kGroepVerbinding are source numbers and hold for any year; kGroepVerbinding + 4
  // means group 4, which belongs to one year.
  if (end <= kGroepVerbinding) return end;
  const int g = end - kGroepVerbinding;
  if (!book.Groepen.Valid(g)) return 0;
  const int entry = GroepLineEntry(book, book.Groepen[g].HoofdgroepNummer, n);
  return entry > 0 ? static_cast<uint16_t>(kGroepVerbinding + entry) : 0;
}

bool InRange(int year, int first, int last) { return year >= first && year <= last; }

template <class T, class Pred>
void RemoveIf(TRecordArray<T>& records, Pred remove) {
  // Runs from the back because Delete moves later records down one place; going forward would skip
  // the record after a deleted one.
  for (int i = records.Count(); i >= 1; --i)
    if (remove(records[i])) records.Delete(i);
}

}  // namespace detail

void RemoveBronFromYearGroups(Book& book, int bron, int year) {
  for (int g = 1; g <= book.Groepen.Count(); ++g)
    if (book.Groepen[g].Boekjaar == year && IsBronInGroep(book, bron, g)) RemoveBronFromGroep(book, bron, g);
}

int AddBoekjaar(Book& book, Session& session, const TNieuwBoekjaar& keuze, const TShowBoekjaar& showYear) {
  using namespace detail;
  TBookTables& tables = book.Tables;
  int s = 0, n = 0;
  if (keuze.VoorEerste) {
    if (!AskConfirmation("U wilt een jaar toevoegen voor de bestaande jaargangen. Alle startsaldos van het nieuwe "
                         "jaar worden op nul gezet en de koppelingen voor dit jaar worden uitgezet. U moet zelf de "
                         "startsaldos en beleggingskoersen voor dit nieuwe eerste jaar invullen. Wilt U Doorgaan ?"))
      return 0;
    s = book.FirstBoekjaar;
    n = s - 1;
  } else {
    s = book.LastBoekjaar;
    n = s + 1;
  }
  // Both years index the per-year arrays, so this test stands before the first write and a refusal
  // leaves the book unchanged.
  if (!IsTableYear(s) || !IsTableYear(n)) return 0;

  CopyBronnen(book, s, n, keuze.VoorEerste);
  book.SubPagNames[BoekjarenSlot(n)] = book.SubPagNames[BoekjarenSlot(s)];
  // The lambda returns a reference because CopyYear both reads and sets the year through it. The
  // copied groups keep their OpmerkingNummer, so groups of two years can share one remark;
  // DeleteBoekjaren takes that into account.
  if (keuze.Groepen) CopyYear(book.Groepen, s, n, [](WGroepen& g) -> uint16_t& { return g.Boekjaar; });
  if (keuze.Formules) CopyFormules(book, s, n);
  if (keuze.Belfondsen)
    CopyBelfondsen(book, s, n, keuze.VoorEerste);
  else
    LeaveOutBelfondsen(book, n);
  if (keuze.AutoOS) CopyAutoOS(book, s, n);
  int firstVerbinding = book.Verbindingen.Count() + 1;
  if (keuze.Verbindingen)
    firstVerbinding = CopyYear(book.Verbindingen, s, n, [](WVerbindingen& v) -> uint16_t& { return v.Jaar; });
  if (keuze.Budgetten) {
    const int first = CopyYear(book.Budgetten, s, n, [](Budget& b) -> uint16_t& { return b.Jaar; });
    // A copied budget still carries the original's remark number. It gets a remark of its own with
    // the same text, because DeleteBoekjaren deletes a budget's remark without looking for other
    // users.
    for (int i = first; i <= book.Budgetten.Count(); ++i) {
      Budget& b = book.Budgetten[i];
      if (b.OpmerkingNummer > 0) b.OpmerkingNummer = StoreRemark(book, 0, GetRemarkText(book, b.OpmerkingNummer));
    }
  }

  // The boundary moves before the rebuilds below; the choice of y reads the new FirstBoekjaar.
  if (keuze.VoorEerste)
    book.FirstBoekjaar = n;
  else
    book.LastBoekjaar = n;
  BuildGroepArray(book);
  tables.YearSheetSizes[BoekjarenSlot(n)] = tables.YearSheetSizes[BoekjarenSlot(s)];
  tables.YearButtonStyles[BoekjarenSlot(n)] = tables.YearButtonStyles[BoekjarenSlot(s)];
  RebuildSaldos(book, 0, 0, false);
  if (keuze.Belfondsen) {
    // Adding 2025 behind gives y = 2024, the old last year. Adding 2019 in front would give 2018,
    // outside the book, so the maximum lifts it to 2019.
    const int y = std::max(n - 1, book.FirstBoekjaar);
    for (int f = 1; f <= book.Belfondsen.Count(); ++f) {
      const int own = book.Belfondsen[f].BronNr;
      if (book.Bronnen.Valid(own) && book.Bronnen[own].ActiveIn(y)) RebuildBelfonds(book, session, y, f, false);
    }
  }
  if (keuze.Verbindingen)
    for (int i = firstVerbinding; i <= book.Verbindingen.Count(); ++i) {
      // The copies still point at groups of year s until here. A group end whose line has no group
      // in year n becomes 0.
      WVerbindingen& v = book.Verbindingen[i];
      v.VanBron = RepointGroepEnd(book, v.VanBron, n);
      v.NaarBron = RepointGroepEnd(book, v.NaarBron, n);
    }
  if (showYear) showYear(n);
  ShowInformation("Boekjaar " + std::to_string(n) + " toegevoegd aan de boekhouding.");
  return n;
}

bool DeleteBoekjaren(Book& book, Session& session, int first, int last, const TShowBoekjaar& showYear) {
  using namespace detail;
  // The book-years window only offers a range at one end of the book that keeps a year.
  const bool atStart = first == book.FirstBoekjaar, atEnd = last == book.LastBoekjaar;
  // In a book of 2018 to 2024, the range 2018 to 2019 passes, 2020 to 2021 touches neither end and
  // 2018 to 2024 touches both, so the last two are refused.
  if (first > last || !(atStart || atEnd) || (atStart && atEnd) || !IsTableYear(first) || !IsTableYear(last))
    return false;
  if (!AskConfirmation("De boekjaren " + std::to_string(first) + " t/m " + std::to_string(last) +
                       " worden definitief verwijderd! Dit is onomkeerbaar en alle" +
                       " data uit de geselecteerde jaren gaan verloren! Wilt u doorgaan?"))
    return false;

  for (WOSPointer p = book.FirstWOS(); p;) {
    // The successor is read first, because p is unlinked and released before the loop moves on.
    WOSPointer next = p->Next();
    if (InRange(p->Boekjaar, first, last)) {
      book.WOS.Unlink(p);
      book.WOS.Release(p);
    }
    p = next;
  }
  for (WBronnen& b : book.Bronnen)
    for (int y = first; y <= last; ++y) b.SubPagina[BoekjarenSlot(y)] = 0;
  RemoveIf(book.Verbindingen, [&](const WVerbindingen& v) { return InRange(v.Jaar, first, last); });

  // Groups: the new index of every old one, 0 for those that go.
  std::vector<int> newIndex(static_cast<std::size_t>(book.Groepen.Count()) + 1, 0);
  // Remark numbers are set aside until the groups are gone, so that the sharing test further down
  // sees just the groups that stay.
  std::vector<int32_t> remarks;
  for (int g = 1, kept = 0; g <= book.Groepen.Count(); ++g) {
    if (InRange(book.Groepen[g].Boekjaar, first, last)) {
      if (book.Groepen[g].OpmerkingNummer > 0) remarks.push_back(book.Groepen[g].OpmerkingNummer);
    } else {
      // If groups 1 and 3 go and 2 and 4 stay, newIndex maps 1, 2, 3, 4 to 0, 1, 0, 2. That
      // matches the positions after the deletion as long as both use the same year test.
      newIndex[static_cast<std::size_t>(g)] = ++kept;
    }
  }
  // Anything outside the old index range also becomes 0, including the -1 that CopyFormules can
  // leave in a term.
  auto renumber = [&newIndex](int g) {
    return g >= 1 && g < static_cast<int>(newIndex.size()) ? newIndex[static_cast<std::size_t>(g)] : 0;
  };
  for (WFormula& f : book.Formules)
    for (FormulaTerm& t : f.Terms)
      if (t.Type == 2) t.TypeNummer = renumber(t.TypeNummer);
  for (WVerbindingen& v : book.Verbindingen)
    for (uint16_t* end : {&v.VanBron, &v.NaarBron})
      if (*end > kGroepVerbinding) {
        // The offset is taken off for the lookup and put back afterwards. For a deleted group the
        // whole end becomes 0, since kGroepVerbinding + 0 would name no group.
        const int g = renumber(*end - kGroepVerbinding);
        *end = g > 0 ? static_cast<uint16_t>(kGroepVerbinding + g) : 0;
      }
  book.Opties.StandardGroup = renumber(book.Opties.StandardGroup);
  // Waits until formulas, connections and the standard group are renumbered, as newIndex is keyed
  // by the old positions.
  RemoveIf(book.Groepen, [&](const WGroepen& g) { return InRange(g.Boekjaar, first, last); });
  for (int32_t id : remarks) {
    const bool shared = std::any_of(book.Groepen.begin(), book.Groepen.end(),
                                    [id](const WGroepen& g) { return g.OpmerkingNummer == id; });
    if (!shared) DeleteRemark(book, id);
  }

  RemoveIf(book.Formules, [&](const WFormula& f) { return InRange(f.Jaar, first, last); });
  RemoveIf(book.AutoWOS, [&](const AutoOverschrijvingen& r) { return InRange(r.Jaar, first, last); });
  for (int i = book.Budgetten.Count(); i >= 1; --i) {
    if (!InRange(book.Budgetten[i].Jaar, first, last)) continue;
    // Read before Delete, after which position i no longer holds this budget.
    const int32_t remark = book.Budgetten[i].OpmerkingNummer;
    book.Budgetten.Delete(i);
    if (remark > 0) DeleteRemark(book, remark);
  }

  if (atStart)
    book.FirstBoekjaar = last + 1;
  else
    book.LastBoekjaar = first - 1;
  BuildGroepArray(book);
  // The year on screen stays if it survived; otherwise the last remaining year is shown.
  const int shown = session.CurBoekjaar >= book.FirstBoekjaar && session.CurBoekjaar <= book.LastBoekjaar
                        ? session.CurBoekjaar
                        : book.LastBoekjaar;
  if (showYear) showYear(shown);
  return true;
}

}  // namespace kv
