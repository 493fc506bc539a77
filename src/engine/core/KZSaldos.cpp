/*
 * Keeps per-year received, paid and start balances for each source and answers balance questions
 * from them. RebuildSaldos fills the yearly totals from the transaction list, then
 * RebuildBronSaldo carries each year's end balance into the next, so the totals must be complete
 * before the carrying starts. BronSaldoOnDate and the period queries ask the book's index by
 * source first and walk the list when it gives no answer. TSaldoTotals holds totals gathered while
 * a book is read and stands in for the pass over the list as long as its change counter still
 * matches. Table access goes through checks that throw, and several routines turn such an
 * exception into an error report and a fallback result.
 */
#include "engine/core/KZSaldos.h"

#include <span>
#include <utility>

#include <algorithm>
#include <exception>

#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZSaldosDetail.h"
#include "engine/platform/ODialog.h"
#include "engine/core/Statistics.h"
#include "engine/platform/KVDialogHost.h"

namespace kv {

namespace {

const char* const kSaldosModule = "KZSaldos";

bool SaldosInPeriod(const TWOSNode& t, TDateTime startDate, TDateTime endDate) {
  return t.Datum >= startDate && t.Datum <= endDate;
}

// YearOf for the dates of a walk that meets them mostly in date order: a date within the year
// found last is answered from that year's bounds without decoding it.
class TYearOfDates {
public:
  int operator()(TDateTime date) {
    if (date >= from_ && date < to_) return year_;
    year_ = YearOf(date);
    // Bounds are kept only when 1 January of this year and of the next both lie within years 1 to
    // 9999.
    if (year_ >= 1 && year_ < 9999) {
      from_ = EncodeDate(year_, 1, 1);
      to_ = EncodeDate(year_ + 1, 1, 1);
    } else {
      // An interval that starts at 1 and ends at 0 holds no date, so the next call decodes its
      // date afresh.
      from_ = 1;
      to_ = 0;
    }
    return year_;
  }

private:
  int year_ = 0;
  TDateTime from_ = 1, to_ = 0;
};

}  // namespace

bool IsBalansBrontype(uint8_t brontype) { return brontype <= 2 || brontype == 11; }

// Starts from the year's start balance and applies the source's transactions of that booking year.
// An exception is reported; for an unknown source or a year outside the table the result is then
// 0.
double BronSaldoOnDate(const Book& book, int bron, TDateTime date, bool includeDay) {
  double saldo = 0;
  try {
    if (bron <= 0) return 0;
    const WBronnen& b = detail::BronAt(book, bron);
    const int year = YearOf(date);
    const int slot = detail::CheckedSlot(year);
    // Tested before the start balance is read, so an inactive year gives 0 whatever its table slot
    // holds.
    if (b.SubPagina[slot] == 0) return 0;
    saldo = b.Startsaldo[slot];
    if (book.SaldoIndex.SaldoOnDate(book, bron, year, date, includeDay, saldo)) return saldo;
    // Walked (see KVSaldoIndex.h): every transaction before the list's start of the year
    // belongs to another year.
    for (const TWOSNode* t = book.WOS.FirstOfYear(year); t; t = t->Next()) {
      // For 10 March the walk stops at the first transaction dated later when includeDay is set,
      // and at the first one dated 10 March itself when it is not.
      if (includeDay ? t->Datum > date : t->Datum >= date) break;
      // The booking year can come from another date than Datum, so a transaction within the dates
      // may still count for a different year.
      if (t->Boekjaar != year) continue;
      if (t->VanBron == bron)
        saldo -= t->Bedrag;
      else if (t->NaarBron == bron)
        saldo += t->Bedrag;
    }
  } catch (const std::exception& e) {
    ReportError(ekFunction, kSaldosModule, "BronSaldoOnDate", e.what());
  }
  return saldo;
}

// Reads only the tables, so it is as current as the last rebuild. There is no handler here: an
// unknown source or a year outside the table throws to the caller.
double BronYearSaldo(const Book& book, int bron, int year) {
  if (bron < 1) return 0;
  const WBronnen& b = detail::BronAt(book, bron);
  const int slot = detail::CheckedSlot(year);
  return b.Startsaldo[slot] + b.Inkomsten[slot] - b.Uitgaven[slot];
}

void RebuildBronSaldo(Book& book, int bron, int fromYear, int toYear) {
  try {
    WBronnen& b = detail::BronAt(book, bron);
    // Years go upward because each start balance builds on the one just derived. With start 100,
    // received 50 and paid 30 in one year, a linked next year starts at 120. The start balance of
    // fromYear itself is left as it is.
    for (int y = fromYear + 1; y <= toYear; ++y) {
      // A year before 1980 is one the source does not exist in.
      if (!b.ActiveIn(y - 1)) continue;
      const int prev = YearSlot(y - 1);
      const int slot = detail::CheckedSlot(y);
      // Without the flag the start balance stands on its own and is not overwritten by the carry.
      if (b.GekoppeldStartsaldo[slot] != 0)
        b.Startsaldo[slot] = b.Startsaldo[prev] + b.Inkomsten[prev] - b.Uitgaven[prev];
      // From the year of the euro on, start balances are whole cents, entered or carried.
      if (y >= 2002) b.Startsaldo[slot] = Round2Decimals(b.Startsaldo[slot]);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kSaldosModule, "RebuildBronSaldo", e.what());
  }
}

// Works in three stages: clear the totals, add up the transactions, carry the start balances. With
// base 10 and span 30 the bar shows 10, 20, 30 and 40.
void RebuildSaldos(Book& book, uint8_t progressBase, uint8_t progressSpan, bool showProgress) {
  auto progress = [&](int position) {
    if (showProgress) DialogHost().ProgressPosition(position);
  };
  try {
    progress(progressBase);
    book.MarkChanged();
    // The passes below add to these tables, so old totals left in them would be counted twice.
    for (WBronnen& b : book.Bronnen) {
      b.Inkomsten.fill(0);
      b.Uitgaven.fill(0);
    }
    progress(progressBase + progressSpan / 3);
    const bool showRenteDate = book.Opties.ShowRenteDate;
    const TWOSWalkTable& table = book.WOS.WalkTable();
    if (table.YearsFollowDates(showRenteDate)) {
      // Every transaction keeps its booking year: the sums are read from the walk table, in the
      // list's order, so they are the very sums the walk below makes.
      table.ForEach([&](const TWOSWalkEntry& t, uint32_t) {
        const int slot = YearSlot(t.Boekjaar);
        detail::BronAt(book, t.VanBron).Uitgaven[slot] += t.Bedrag;
        detail::BronAt(book, t.NaarBron).Inkomsten[slot] += t.Bedrag;
      });
    } else {
      // Here booking years may be out of step with the dates, for instance after the interest date
      // setting changed. Each one is derived and stored again before its amount is added.
      TYearOfDates yearOf;
      for (TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
        book.WOS.PrefetchAhead(t);
        const int year = yearOf(showRenteDate ? t->RenteDatum : t->BoekDatum);
        book.WOS.SetBoekjaar(t, static_cast<uint16_t>(year));
        const int slot = detail::CheckedSlot(year);
        detail::BronAt(book, t->VanBron).Uitgaven[slot] += t->Bedrag;
        detail::BronAt(book, t->NaarBron).Inkomsten[slot] += t->Bedrag;
      }
    }
    progress(progressBase + 2 * progressSpan / 3);
    // Has to follow the summing, since the carry reads the received and paid totals of the earlier
    // year.
    for (int bron = 1; bron <= book.Bronnen.Count(); ++bron)
      RebuildBronSaldo(book, bron, book.FirstBoekjaar, book.LastBoekjaar);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kSaldosModule, "RebuildSaldos", e.what());
  }
  // Stands outside the try block so that the bar also reaches its end after a reported error.
  progress(progressBase + progressSpan);
}

void TSaldoTotals::Start(const TWOSList& list, int bronCount, bool showRenteDate) {
  // One extra place lets a source number be used directly as index, as sources count from 1. A
  // negative count is treated as none.
  const std::size_t n = static_cast<std::size_t>(std::max(bronCount, 0)) + 1;
  in_.assign(n, TYearTable<double>{});
  out_.assign(n, TYearTable<double>{});
  showRenteDate_ = showRenteDate;
  started_ = true;
  listChanges_ = list.Changes();
}

void TSaldoTotals::Add(const TWOSList& list, const Overschrijvingen& t) {
  const int slot = detail::CheckedSlot(t.Boekjaar);
  // The at() calls throw for a source number beyond the count given to Start.
  out_.at(t.VanBron)[static_cast<std::size_t>(slot)] += t.Bedrag;
  in_.at(t.NaarBron)[static_cast<std::size_t>(slot)] += t.Bedrag;
  // Read after the list has taken the transaction, so that its own arrival does not make the
  // totals look outdated in Fit.
  listChanges_ = list.Changes();
}

// Any list change not followed by Add moves the counter and makes this false. The size test allows
// for the unused place 0.
bool TSaldoTotals::Fit(const Book& book) const {
  return started_ && listChanges_ == book.WOS.Changes() && showRenteDate_ == book.Opties.ShowRenteDate &&
         in_.size() == static_cast<std::size_t>(book.Bronnen.Count()) + 1;
}

void TSaldoTotals::Clear() {
  in_.clear();
  out_.clear();
  started_ = false;
}

void RebuildSaldos(Book& book, const TSaldoTotals& totals, uint8_t progressBase, uint8_t progressSpan,
                   bool showProgress) {
  // Totals that do not fit are ignored and the full pass over the list is made instead.
  if (!totals.Fit(book)) {
    RebuildSaldos(book, progressBase, progressSpan, showProgress);
    return;
  }
  auto progress = [&](int position) {
    if (showProgress) DialogHost().ProgressPosition(position);
  };
  progress(progressBase);
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) {
    // Whole year tables are replaced here, so no clearing is needed first.
    book.Bronnen[bron].Inkomsten = totals.Received(bron);
    book.Bronnen[bron].Uitgaven = totals.Paid(bron);
  }
  // Both middle positions are reported at once, as there is no pass over the transactions between
  // them.
  progress(progressBase + progressSpan / 3);
  progress(progressBase + 2 * progressSpan / 3);
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron)
    RebuildBronSaldo(book, bron, book.FirstBoekjaar, book.LastBoekjaar);
  progress(progressBase + progressSpan);
}

void RebuildAllSaldos(Book& book, const Session& session) {
  {
    TBookEventBatch batch(book);
    // Everything from the transactions themselves: the walk table too is made anew from them.
    book.WOS.DropWalkTable();
    for (int fonds = 1; fonds <= book.Belfondsen.Count(); ++fonds)
      RebuildBelfonds(book, session, book.FirstBoekjaar, fonds, false);
    RebuildSaldos(book, 0, 1, false);
    // Sources are reported as changed only after all totals and start balances are done, so that
    // whoever reacts finds the new figures. The enclosing block also ends the batch before the
    // message appears.
    for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) NotifySourceChanged(book, bron);
  }
  ShowInformation("Alle saldo's opnieuw doorgerekened");
}

// Adds up balance times days for each stretch between transactions and divides by the length of
// the period. With 100 at the start of a 10-day period and 50 received after 4 days, this is (4 *
// 100 + 6 * 150) / 10 = 130.
double GemSaldo(const Book& book, int bron, TDateTime startDate, TDateTime endDate) {
  try {
    // Taken at the start of the day, because the loop applies the transactions of startDate
    // itself. Including that day here would count them twice.
    double saldo = BronSaldoOnDate(book, bron, startDate, false);
    TDateTime last = startDate;
    double area = 0;
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (!SaldosInPeriod(*t, startDate, endDate)) continue;
      if (t->VanBron != bron && t->NaarBron != bron) continue;
      area += (t->Datum - last) * saldo;
      if (t->VanBron == bron)
        saldo -= t->Bedrag;
      else
        saldo += t->Bedrag;
      last = t->Datum;
    }
    // Equal start and end dates throw here, which is reported and gives 0.
    detail::CheckDivisor(endDate - startDate);
    return (area + saldo * (endDate - last)) / (endDate - startDate);
  } catch (const std::exception& e) {
    ReportError(ekFunction, kSaldosModule, "GemSaldo", e.what());
    return 0;
  }
}

void InUitBronVanTot(const Book& book, int bron, TDateTime startDate, TDateTime endDate, double& received,
                     double& paid) {
  // When the index answers, it has filled both totals. Otherwise they are set to zero and summed
  // by a walk over the whole list.
  if (book.SaldoIndex.InUit(book, bron, startDate, endDate, received, paid)) return;
  received = 0;
  paid = 0;
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!SaldosInPeriod(*t, startDate, endDate)) continue;
    if (t->VanBron == bron)
      paid += t->Bedrag;
    else if (t->NaarBron == bron)
      received += t->Bedrag;
  }
}

void InUitBronVanTotNetto(const Book& book, int bron, bool netto, TDateTime startDate, TDateTime endDate,
                          double& received, double& paid) {
  received = 0;
  paid = 0;
  try {
    // The arrays are indexed by counterpart source number, with place 0 left out of the totals
    // below.
    const std::size_t n = static_cast<std::size_t>(book.Bronnen.Count()) + 1;
    std::vector<double> receivedFrom(n, 0.0);
    std::vector<double> paidTo(n, 0.0);
    // The source's own transactions of the period from the book's index (a month of a year
    // overview, many times): in list order, as the walk below meets them, so the same sums.
    std::span<const TSaldoIndex::TEntry> entries;
    if (book.SaldoIndex.Period(book, bron, startDate, endDate, entries)) {
      for (const TSaldoIndex::TEntry& e : entries) {
        // The same date test as in the walk, so both routes count the same transactions. Written
        // as a negated range, it also drops a date that is not a number.
        if (!(e.Datum() >= startDate && e.Datum() <= endDate)) continue;
        (e.Paid ? paidTo : receivedFrom).at(e.Other) += e.Bedrag;
      }
    } else {
      // Only the period is walked where the list allows.
      bool stops = false;
      for (const TWOSNode* t = detail::FirstOfPeriod(book, startDate, stops); t; t = t->Next()) {
        // Stopping early is allowed only when FirstOfPeriod reports that the list can be relied on
        // for it.
        if (stops && t->Datum > endDate) break;
        if (!SaldosInPeriod(*t, startDate, endDate)) continue;
        if (t->VanBron == bron)
          paidTo.at(t->NaarBron) += t->Bedrag;
        else if (t->NaarBron == bron)
          receivedFrom.at(t->VanBron) += t->Bedrag;
      }
    }
    // Netting must come before the summing. With 100 received from and 30 paid to the same
    // counterpart, the totals become 70 and 0 instead of 100 and 30.
    if (netto) NetInUitPerBron(book, receivedFrom, paidTo);
    for (std::size_t i = 1; i < n; ++i) {
      received += receivedFrom[i];
      paid += paidTo[i];
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kSaldosModule, "InUitBronVanTotNetto", e.what());
  }
}

void NetInUitPerBron(const Book& book, std::vector<double>& received, std::vector<double>& paid) {
  for (std::size_t i = 1; i <= static_cast<std::size_t>(book.Bronnen.Count()); ++i) {
    double& in = received.at(i);
    double& out = paid.at(i);
    // For 40 in and 100 out this leaves 0 and 60; equal amounts leave 0 on both sides.
    if (in > out) {
      in -= out;
      out = 0;
    } else {
      out -= in;
      in = 0;
    }
  }
}

double FromToMeasure(std::vector<double> amounts, uint8_t measure) {
  if (amounts.empty()) return 0;
  StatisticsRec stats;
  stats.Values = std::move(amounts);
  stats.Count = static_cast<int32_t>(stats.Values.size());
  // The third argument is set only for ftStdDev, the one measure that reads SampleStdDev.
  CalcStatistics(stats, false, measure == ftStdDev, false);
  switch (measure) {
    case ftSum: return stats.Sum;
    case ftMaximum: return stats.Maximum;
    case ftMinimum: return stats.Minimum;
    case ftMean: return stats.Mean;
    case ftCount: return stats.Count;
    case ftStdDev: return stats.SampleStdDev;
    default: return 0;
  }
}

double FromToBron(const Book& book, int vanBron, int naarBron, uint8_t measure, TDateTime startDate,
                  TDateTime endDate) {
  try {
    StatisticsRec stats;
    // With a source named, from the index: its own transactions of the period.
    std::span<const TSaldoIndex::TEntry> entries;
    // The index is kept per source, so it is asked for vanBron when that is named and for naarBron
    // otherwise. With both at -1 every transaction in the period counts and the list is walked.
    if ((vanBron != -1 || naarBron != -1) &&
        book.SaldoIndex.Period(book, vanBron != -1 ? vanBron : naarBron, startDate, endDate, entries)) {
      for (const TSaldoIndex::TEntry& e : entries) {
        if (!(e.Datum() >= startDate && e.Datum() <= endDate)) continue;
        // Out of vanBron (to naarBron); or into naarBron, a transfer from it to itself included.
        if (vanBron != -1 ? e.Paid && (naarBron == -1 || e.Other == naarBron) : !e.Paid || e.Other == naarBron)
          stats.Values.push_back(e.Bedrag);
      }
      return FromToMeasure(std::move(stats.Values), measure);
    }
    for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
      if (!SaldosInPeriod(*t, startDate, endDate)) continue;
      if (vanBron != -1 && t->VanBron != vanBron) continue;
      if (naarBron != -1 && t->NaarBron != naarBron) continue;
      stats.Values.push_back(t->Bedrag);
    }
    return FromToMeasure(std::move(stats.Values), measure);
  } catch (const std::exception& e) {
    ReportError(ekFunction, kSaldosModule, "FromToBron", e.what());
    return 0;
  }
}

// Compares the balance types of both ends, so a transfer between two balance sources is neutral,
// as is one between two result sources. An unknown source throws to the caller.
uint8_t ClassifyWOS(const Book& book, const Overschrijvingen& wos) {
  int van = wos.VanBron;
  int naar = wos.NaarBron;
  if (wos.OSCode > 0) {
    // When no main part is found, the transaction is judged by its own sources.
    if (const TWOSNode* main = FindBelfondsMainOS(book, wos.OSCode)) {
      van = main->VanBron;
      naar = main->NaarBron;
    }
  }
  const bool vanBalans = IsBalansBrontype(detail::BronAt(book, van).Brontype);
  const bool naarBalans = IsBalansBrontype(detail::BronAt(book, naar).Brontype);
  if (vanBalans && !naarBalans) return 0;
  if (!vanBalans && naarBalans) return 1;
  return 2;
}

uint8_t TWOSClassifier::Classify(const Overschrijvingen& wos) {
  int van = wos.VanBron, naar = wos.NaarBron;
  if (wos.OSCode > 0) {
    // The table is built at the first transaction with a link code and kept for later calls. For a
    // code that occurs twice the first main part in list order stands.
    if (!built_) {
      for (const TWOSNode* t = book_.FirstWOS(); t; t = t->Next())
        if (t->OSCode > 0 && GetOSKind(book_, *t) == okBelfondsHoofd && !fundMain_.count(t->OSCode))
          fundMain_[t->OSCode] = {t->VanBron, t->NaarBron};
      built_ = true;
    }
    if (auto it = fundMain_.find(wos.OSCode); it != fundMain_.end()) {
      van = it->second.first;
      naar = it->second.second;
    }
  }
  // The Valid test comes first so that a missing source gives false instead of an exception.
  const auto balans = [this](int bron) {
    return book_.Bronnen.Valid(bron) && IsBalansBrontype(book_.Bronnen[bron].Brontype);
  };
  const bool vanBalans = balans(van), naarBalans = balans(naar);
  if (vanBalans && !naarBalans) return 0;
  if (!vanBalans && naarBalans) return 1;
  return 2;
}

// The next linked transaction builds the table again from the list as it then is.
void TWOSClassifier::Reset() {
  fundMain_.clear();
  built_ = false;
}

int BronSaldoSign(const Book& book, int bron) {
  // With the mode off the source is not looked up, so its number does not matter here.
  if (!book.Opties.BronTypeMode) return 1;
  return IsBalansBrontype(detail::BronAt(book, bron).Brontype) ? 1 : -1;
}

WOSPointer FindWOSByCode(const Book& book, int32_t code) {
  // Walks from the head for every call, so the cost grows with the length of the list.
  for (TWOSNode* t = book.FirstWOS(); t; t = t->Next())
    if (t->OSCode == code) return t;
  return nullptr;
}

}  // namespace kv
