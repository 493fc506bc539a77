/*
 * Adds up the figures of a group's member sources, either from the per-year tables of each source
 * or by walking the transactions of the book. The routines with a year, date or period first go
 * from the given entry to the entry of the same line for that year through GroepEntryForYear, as
 * its members can differ from year to year. GroepSaldo, GroepStartSaldo and FromBronToGroup use
 * the given entry itself. The period walks share TLedenIndex for their membership tests. The
 * summing routines catch exceptions and report them, so a caller gets a figure back in that case
 * too.
 */
#include "engine/core/KZGroepSaldos.h"

#include <algorithm>
#include <exception>
#include <map>
#include <span>
#include <vector>

#include "engine/core/KZSaldos.h"
#include "engine/core/KZSaldosDetail.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

const char* const kGroepSaldosModule = "KZSaldos";

// Both ends count, so a transaction dated exactly startDate or endDate is in the period.
bool GroepSaldosInPeriod(const TWOSNode& t, TDateTime startDate, TDateTime endDate) {
  return t.Datum >= startDate && t.Datum <= endDate;
}

// The members of group entries, looked up once per entry so that a walk over the whole list
// tests membership without running through the member list for every transaction.
class TLedenIndex {
public:
  TLedenIndex(const Book& book, int groep) : book_(book), groep_(groep) {}

  // Whether the source is a member of the group's entry for the year; false when the group
  // has no entry that year.
  bool InYear(int year, int bron) {
    // A year without an entry is stored as 0 as well, so it is looked up once and then answers
    // false for every later transaction of that year.
    auto it = entryOfYear_.find(year);
    if (it == entryOfYear_.end()) it = entryOfYear_.emplace(year, GroepEntryForYear(book_, groep_, year)).first;
    return it->second != 0 && InEntry(it->second, bron);
  }

  bool InEntry(int entry, int bron) {
    auto it = members_.find(entry);
    if (it == members_.end()) {
      const WGroepen& g = detail::GroepAt(book_, entry);
      // Only the first LedenCount places of Bronnr hold members. The copy is sorted because
      // binary_search needs that; the group's own order, which may be meant for display, is left
      // alone.
      std::vector<int> m(g.Bronnr.begin(), g.Bronnr.begin() + detail::LedenCount(g));
      std::sort(m.begin(), m.end());
      it = members_.emplace(entry, std::move(m)).first;
    }
    return std::binary_search(it->second.begin(), it->second.end(), bron);
  }

private:
  // The index keeps a reference to the book and stores what it has looked up, so it belongs to one
  // walk: a change to the group's members after the first lookup would not be seen.
  const Book& book_;
  int groep_;
  std::map<int, int> entryOfYear_;
  // Sorted source numbers per group entry, filled at the first question about that entry.
  std::map<int, std::vector<int>> members_;
};

}  // namespace

int GroepEntryForYear(const Book& book, int groep, int year) {
  const WGroepen& g = detail::GroepAt(book, groep);
  if (year < book.FirstBoekjaar || year > book.LastBoekjaar) return 0;
  const int line = g.HoofdgroepNummer;
  // The line number comes from the entry itself and is tested against both the line count and the
  // real size of the table before it is used as an index.
  if (line < 1 || line > book.GroepLineCount || static_cast<std::size_t>(line) >= book.GroepLines.size()) return 0;
  const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(line)];
  // Column 0 of a line is not used for a year, hence the + 1: with a first book year of 2020, the
  // year 2022 is in column 3. A row that ends before that column gives 0.
  const std::size_t column = static_cast<std::size_t>(year - book.FirstBoekjaar + 1);
  return column < row.size() ? row[column] : 0;
}

double GroepSaldo(const Book& book, int groep) {
  double saldo = 0;
  try {
    if (groep < 1) return 0;
    const WGroepen& g = detail::GroepAt(book, groep);
    // Each member is asked for the entry's own Boekjaar. If one of them throws, the members added
    // before it remain in the result.
    for (int k = 0; k < detail::LedenCount(g); ++k) saldo += BronYearSaldo(book, g.Bronnr[k], g.Boekjaar);
  } catch (const std::exception& e) {
    ReportError(ekFunction, kGroepSaldosModule, "GroepSaldo", e.what());
  }
  return saldo;
}

double GroepStartSaldo(const Book& book, int groep) {
  double saldo = 0;
  try {
    if (groep < 1) return 0;
    const WGroepen& g = detail::GroepAt(book, groep);
    // The slot depends on the entry's year alone, so one check before the loop covers every
    // member.
    const int slot = detail::CheckedSlot(g.Boekjaar);
    for (int k = 0; k < detail::LedenCount(g); ++k) saldo += detail::BronAt(book, g.Bronnr[k]).Startsaldo[slot];
  } catch (const std::exception& e) {
    ReportError(ekFunction, kGroepSaldosModule, "GroepStartSaldo", e.what());
  }
  return saldo;
}

void GroepSaldos(const Book& book, int year, int groep, double& start, double& end, double& received, double& paid) {
  // The results are cleared before any test, so each early return leaves zeros and not the
  // caller's old values.
  start = 0;
  end = 0;
  received = 0;
  paid = 0;
  try {
    if (year < book.FirstBoekjaar || year > book.LastBoekjaar || groep < 1) return;
    const int entry = GroepEntryForYear(book, groep, year);
    if (entry == 0) return;
    const WGroepen& g = detail::GroepAt(book, entry);
    const int slot = detail::CheckedSlot(year);
    for (int k = 0; k < detail::LedenCount(g); ++k) {
      const WBronnen& b = detail::BronAt(book, g.Bronnr[k]);
      start += b.Startsaldo[slot];
      received += b.Inkomsten[slot];
      paid += b.Uitgaven[slot];
    }
    // Derived from the sums and not read from the sources: start 100, received 50 and paid 30 give
    // 120. It is set after the loop, so it stays 0 when a member throws.
    end = start + received - paid;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGroepSaldosModule, "GroepSaldos", e.what());
  }
}

double GroupSaldoOnDate(const Book& book, int groep, TDateTime date, bool includeDay) {
  double saldo = 0;
  try {
    if (groep <= 0) return 0;
    // The year of the date chooses the members, so a source that joined the group's line in a
    // later year does not count here.
    const int entry = GroepEntryForYear(book, groep, YearOf(date));
    if (entry == 0) return 0;
    const WGroepen& g = detail::GroepAt(book, entry);
    for (int k = 0; k < detail::LedenCount(g); ++k) saldo += BronSaldoOnDate(book, g.Bronnr[k], date, includeDay);
  } catch (const std::exception& e) {
    ReportError(ekFunction, kGroepSaldosModule, "GroupSaldoOnDate", e.what());
  }
  return saldo;
}

double GroupGemSaldo(const Book& book, int groep, TDateTime startDate, TDateTime endDate) {
  try {
    if (groep <= 0) return 0;
    // The balance before startDate, without that day, because the loop below applies the
    // transactions of startDate itself; including the day here would count them twice.
    double saldo = GroupSaldoOnDate(book, groep, startDate, false);
    TDateTime last = startDate;
    double area = 0;
    TLedenIndex leden(book, groep);
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (!GroepSaldosInPeriod(*t, startDate, endDate)) continue;
      const bool van = leden.InYear(t->Boekjaar, t->VanBron);
      const bool naar = leden.InYear(t->Boekjaar, t->NaarBron);
      if (!van && !naar) continue;
      // The old balance is weighed over the days it lasted, so this comes before the balance
      // changes. Over 10 days, a balance of 100 that gets 50 on day 4 gives 4 * 100 + 6 * 150 =
      // 1300, an average of 130.
      area += (t->Datum - last) * saldo;
      // A transfer between two members passes both lines and leaves the balance as it was.
      if (van) saldo -= t->Bedrag;
      if (naar) saldo += t->Bedrag;
      last = t->Datum;
    }
    // A period that starts and ends on the same moment has length 0, hence the check before the
    // division.
    detail::CheckDivisor(endDate - startDate);
    return (area + saldo * (endDate - last)) / (endDate - startDate);
  } catch (const std::exception& e) {
    ReportError(ekFunction, kGroepSaldosModule, "GroupGemSaldo", e.what());
    return 0;
  }
}

void InUitGroepVanTot(const Book& book, int groep, TDateTime startDate, TDateTime endDate, bool includeInternal,
                      double& received, double& paid) {
  received = 0;
  paid = 0;
  try {
    if (groep <= 0) return;
    TLedenIndex leden(book, groep);
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (!GroepSaldosInPeriod(*t, startDate, endDate)) continue;
      // Membership goes by the transaction's Boekjaar, so in a period that runs over two years
      // each transaction is tested against the entry of its own year.
      const bool van = leden.InYear(t->Boekjaar, t->VanBron);
      const bool naar = leden.InYear(t->Boekjaar, t->NaarBron);
      if (van && (includeInternal || !naar)) paid += t->Bedrag;
      if (naar && (includeInternal || !van)) received += t->Bedrag;
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGroepSaldosModule, "InUitGroepVanTot", e.what());
  }
}

void InUitGroepVanTotNetto(const Book& book, int groep, TDateTime startDate, TDateTime endDate,
                           bool includeInternal, bool netto, double& received, double& paid) {
  received = 0;
  paid = 0;
  try {
    if (groep <= 0) return;
    // One place more than there are sources, so that a source number can be used directly as the
    // index. A number beyond the end makes at() throw, which ends up in the report below.
    const std::size_t n = static_cast<std::size_t>(book.Bronnen.Count()) + 1;
    std::vector<double> receivedFrom(n, 0.0);
    std::vector<double> paidTo(n, 0.0);
    TLedenIndex leden(book, groep);
    // Only the period is walked where the list allows (a month of a year overview, many times).
    bool stops = false;
    for (const TWOSNode* t = detail::FirstOfPeriod(book, startDate, stops); t; t = t->Next()) {
      // The walk may end early only when FirstOfPeriod has set stops; otherwise later nodes can
      // still fall in the period and the test on the next line has to sort them out.
      if (stops && t->Datum > endDate) break;
      if (!GroepSaldosInPeriod(*t, startDate, endDate)) continue;
      const bool van = leden.InYear(t->Boekjaar, t->VanBron);
      const bool naar = leden.InYear(t->Boekjaar, t->NaarBron);
      // Amounts are kept under the other side of the transaction: what was paid under its
      // NaarBron, what was received under its VanBron.
      if (van && (includeInternal || !naar)) paidTo.at(t->NaarBron) += t->Bedrag;
      if (naar && (includeInternal || !van)) receivedFrom.at(t->VanBron) += t->Bedrag;
    }
    // Netting works per counterpart and so has to come before the totals are formed; afterwards
    // the separate flows can no longer be told apart.
    if (netto) NetInUitPerBron(book, receivedFrom, paidTo);
    // Place 0 gathers transactions whose other side is number 0, and these are left out of the
    // totals.
    for (std::size_t i = 1; i < n; ++i) {
      received += receivedFrom[i];
      paid += paidTo[i];
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kGroepSaldosModule, "InUitGroepVanTotNetto", e.what());
  }
}

double FromBronToGroup(const Book& book, int bron, int groep, bool countReverse, TDateTime startDate,
                       TDateTime endDate) {
  double amount = 0;
  try {
    if (groep < 1) return 0;  // no group has no members
    // Membership is tested with InEntry and not InYear: the given entry holds for the whole
    // period, whatever year a transaction belongs to.
    TLedenIndex leden(book, groep);
    // From the index: the source's own transactions of the period.
    if (std::span<const TSaldoIndex::TEntry> entries; book.SaldoIndex.Period(book, bron, startDate, endDate, entries)) {
      for (const TSaldoIndex::TEntry& e : entries) {
        if (!(e.Datum() >= startDate && e.Datum() <= endDate)) continue;
        if (e.Paid && leden.InEntry(groep, e.Other)) amount += e.Bedrag;
        // Into the source; a transfer from it to itself is kept as paid and counts both ways.
        if (countReverse && (!e.Paid || e.Other == bron) && leden.InEntry(groep, e.Other)) amount -= e.Bedrag;
      }
      // The index has given the full answer; going on to the walk below would count the same
      // transactions again.
      return amount;
    }
    // Used when the index cannot answer for this source and period. A transfer from bron to itself
    // passes both tests when bron is a member, so with countReverse it adds and subtracts the same
    // amount.
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (!GroepSaldosInPeriod(*t, startDate, endDate)) continue;
      if (t->VanBron == bron && leden.InEntry(groep, t->NaarBron)) amount += t->Bedrag;
      if (countReverse && t->NaarBron == bron && leden.InEntry(groep, t->VanBron)) amount -= t->Bedrag;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kGroepSaldosModule, "FromBronToGroup", e.what());
  }
  return amount;
}

int GroepSaldoSign(const Book& book, int groep) {
  if (groep <= 0 || !book.Opties.BronTypeMode) return 1;
  // Types 0, 1 and 2 turn the sign, so a balance of 250 is shown as -250; higher types keep it.
  return detail::GroepAt(book, groep).Groeptype <= 2 ? -1 : 1;
}

}  // namespace kv
