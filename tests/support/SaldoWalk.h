// The balance engine's figures walked from the transaction list, as the routines once worked
// them out before the book kept its index of the transactions by source: a source's totals of a
// period (the whole list, in list order), its balance on a date (its year's start balance plus
// that year's transactions up to the date), what it paid to one other source or any, what it
// paid to and received from the members of a group (the interest over savings accounts asks
// both), the totals of a source or a group per counterpart (netted or not) and a recurring
// transaction's last booking (back from the list's end).
// ExpectSaldosAsWalked holds the engine's answers to them, to the bit, for every source over
// every month, every year and a spread of day ranges of the book's years.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KZAutoOS.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDateCore.h"

namespace kv::test {

inline void WalkedInUit(const Book& book, int bron, TDateTime start, TDateTime end, double& received, double& paid) {
  received = paid = 0;
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!(t->Datum >= start && t->Datum <= end)) continue;
    if (t->VanBron == bron)
      paid += t->Bedrag;
    else if (t->NaarBron == bron)
      received += t->Bedrag;
  }
}

// What `bron` received and paid dated start through end, summed per counterpart in list order
// and, with `netto`, netted per counterpart.
inline void WalkedInUitNetto(const Book& book, int bron, bool netto, TDateTime start, TDateTime end, double& received,
                             double& paid) {
  std::vector<double> from(static_cast<std::size_t>(book.Bronnen.Count()) + 1, 0.0), to(from);
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!(t->Datum >= start && t->Datum <= end)) continue;
    if (t->VanBron == bron)
      to.at(t->NaarBron) += t->Bedrag;
    else if (t->NaarBron == bron)
      from.at(t->VanBron) += t->Bedrag;
  }
  if (netto) NetInUitPerBron(book, from, to);
  received = paid = 0;
  for (std::size_t i = 1; i < from.size(); ++i) {
    received += from[i];
    paid += to[i];
  }
}

// The same for group `groep`: each transaction is judged by the members of the group's entry of
// its booking year; one between two members counts only with `internal`, then on both sides.
inline void WalkedInUitGroepNetto(const Book& book, int groep, bool internal, bool netto, TDateTime start,
                                  TDateTime end, double& received, double& paid) {
  const auto member = [&](int year, int b) {
    const int entry = GroepEntryForYear(book, groep, year);
    if (entry <= 0) return false;
    const WGroepen& g = book.Groepen[entry];
    for (int k = 0; k < g.AantalLeden; ++k)
      if (g.Bronnr[static_cast<std::size_t>(k)] == b) return true;
    return false;
  };
  std::vector<double> from(static_cast<std::size_t>(book.Bronnen.Count()) + 1, 0.0), to(from);
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!(t->Datum >= start && t->Datum <= end)) continue;
    const bool van = member(t->Boekjaar, t->VanBron), naar = member(t->Boekjaar, t->NaarBron);
    if (van && (internal || !naar)) to.at(t->NaarBron) += t->Bedrag;
    if (naar && (internal || !van)) from.at(t->VanBron) += t->Bedrag;
  }
  if (netto) NetInUitPerBron(book, from, to);
  received = paid = 0;
  for (std::size_t i = 1; i < from.size(); ++i) {
    received += from[i];
    paid += to[i];
  }
}

// The amounts from `van` to `naar` (-1: any source) dated start through end, in list order.
inline std::vector<double> WalkedFromTo(const Book& book, int van, int naar, TDateTime start, TDateTime end) {
  std::vector<double> amounts;
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!(t->Datum >= start && t->Datum <= end)) continue;
    if (van != -1 && t->VanBron != van) continue;
    if (naar != -1 && t->NaarBron != naar) continue;
    amounts.push_back(t->Bedrag);
  }
  return amounts;
}

// What `bron` paid to members of group entry `groep` dated start through end, less (countReverse)
// what it received from them.
inline double WalkedFromBronToGroup(const Book& book, int bron, int groep, bool countReverse, TDateTime start,
                                    TDateTime end) {
  const WGroepen& g = book.Groepen[groep];
  const auto member = [&g](int b) {
    for (int k = 0; k < g.AantalLeden; ++k)
      if (g.Bronnr[static_cast<std::size_t>(k)] == b) return true;
    return false;
  };
  double amount = 0;
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!(t->Datum >= start && t->Datum <= end)) continue;
    if (t->VanBron == bron && member(t->NaarBron)) amount += t->Bedrag;
    if (countReverse && t->NaarBron == bron && member(t->VanBron)) amount -= t->Bedrag;
  }
  return amount;
}

inline double WalkedSaldoOnDate(const Book& book, int bron, TDateTime date, bool includeDay) {
  if (bron <= 0 || !book.Bronnen.Valid(bron)) return 0;
  const int year = YearOf(date);
  if (!IsTableYear(year)) return 0;
  const WBronnen& b = book.Bronnen[bron];
  if (b.SubPagina[YearSlot(year)] == 0) return 0;
  double saldo = b.Startsaldo[YearSlot(year)];
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (includeDay ? t->Datum > date : t->Datum >= date) break;
    if (t->Boekjaar != year) continue;
    if (t->VanBron == bron)
      saldo -= t->Bedrag;
    else if (t->NaarBron == bron)
      saldo += t->Bedrag;
  }
  return saldo;
}

// The period, its year and its date of the last booking of `r`; false when it has none.
inline bool WalkedLastAutoOSBooking(const Book& book, const AutoOverschrijvingen& r, int& period, int& periodYear,
                                    TDateTime& date) {
  const TWOSNode* p = book.LastWOS();
  while (p && !(p->AOSCode > 0 && IsAutoOSBooking(r, *p))) p = p->Prev();
  if (!p) return false;
  const auto yearOf = [](const TWOSNode& w) { return w.AOSJaar != 0 ? w.AOSJaar : w.Boekjaar; };
  period = p->AOSCode;
  periodYear = yearOf(*p);
  date = p->Datum;
  for (const TWOSNode* q = p->Prev(); q && q->Datum == date; q = q->Prev()) {
    if (q->AOSCode > period && IsAutoOSBooking(r, *q)) {
      period = q->AOSCode;
      periodYear = yearOf(*q);
    }
  }
  return true;
}

// Every source (and the numbers 0 and, for the totals, one past the last) over every month and year of the
// book years, over ranges of 1 to 45 days, and its balance at the start and end of the 1st, the
// 15th and the last day of every month: the engine's figures are the walked ones, to the bit.
// Stops at the first source that differs. `what` names the book and the step in a failure.
inline void ExpectSaldosAsWalked(const Book& book, const std::string& what) {
  bool differs = false;
  for (int bron = 0; bron <= book.Bronnen.Count() + 1 && !differs; ++bron) {
    auto check = [&](TDateTime start, TDateTime end) {
      double in = 0, out = 0, walkedIn = 0, walkedOut = 0;
      InUitBronVanTot(book, bron, start, end, in, out);
      WalkedInUit(book, bron, start, end, walkedIn, walkedOut);
      if (in != walkedIn || out != walkedOut) {
        differs = true;
        ADD_FAILURE() << what << ": bron " << bron << " van " << start << " tot " << end << ": " << in << "/" << out
                      << " in plaats van " << walkedIn << "/" << walkedOut;
      }
      // Summed per counterpart, netted or not.
      if (bron <= book.Bronnen.Count())
        for (const bool netto : {false, true}) {
          WalkedInUitNetto(book, bron, netto, start, end, walkedIn, walkedOut);
          InUitBronVanTotNetto(book, bron, netto, start, end, in, out);
          if ((in != walkedIn || out != walkedOut) && !differs) {
            differs = true;
            ADD_FAILURE() << what << ": bron " << bron << (netto ? " netto" : "") << " van " << start << " tot " << end
                          << ": " << in << "/" << out << " in plaats van " << walkedIn << "/" << walkedOut;
          }
        }
      // Paid to itself, to any source, to the first two and to a neighbour, and received from
      // any and from the first source: the sum, the count and the spread of the amounts.
      const int count = book.Bronnen.Count();
      const int neighbour = count > 0 ? bron % count + 1 : 1;
      const std::pair<int, int> pairs[] = {{bron, bron}, {bron, -1}, {bron, 1}, {bron, 2}, {bron, neighbour},
                                           {-1, bron},   {1, bron}};
      for (const auto& [van, naar] : pairs) {
        const std::vector<double> walked = WalkedFromTo(book, van, naar, start, end);
        for (const uint8_t measure : {ftSum, ftCount, ftStdDev}) {
          const double got = FromToBron(book, van, naar, measure, start, end);
          const double want = FromToMeasure(walked, measure);
          if (got != want && !differs) {
            differs = true;
            ADD_FAILURE() << what << ": van " << van << " naar " << naar << " (maat " << int(measure) << ") van "
                          << start << " tot " << end << ": " << got << " in plaats van " << want;
          }
        }
      }
      // To and from the members of the groups of the period's first year.
      for (int groep = 1; groep <= book.Groepen.Count(); ++groep) {
        if (book.Groepen[groep].Boekjaar != YearOf(start)) continue;
        // The group's own totals, once per period (they do not depend on the source).
        for (int k = 0; bron == 1 && k < 4; ++k) {
          const bool internal = (k & 1) != 0, netto = (k & 2) != 0;
          WalkedInUitGroepNetto(book, groep, internal, netto, start, end, walkedIn, walkedOut);
          InUitGroepVanTotNetto(book, groep, start, end, internal, netto, in, out);
          if ((in != walkedIn || out != walkedOut) && !differs) {
            differs = true;
            ADD_FAILURE() << what << ": groep " << groep << (internal ? " met interne" : "") << (netto ? " netto" : "")
                          << " van " << start << " tot " << end << ": " << in << "/" << out << " in plaats van "
                          << walkedIn << "/" << walkedOut;
          }
        }
        for (const bool reverse : {false, true}) {
          const double got = FromBronToGroup(book, bron, groep, reverse, start, end);
          const double want = WalkedFromBronToGroup(book, bron, groep, reverse, start, end);
          if (got != want && !differs) {
            differs = true;
            ADD_FAILURE() << what << ": bron " << bron << " naar groep " << groep << (reverse ? " (heen en terug)" : "")
                          << " van " << start << " tot " << end << ": " << got << " in plaats van " << want;
          }
        }
      }
    };
    for (int y = book.FirstBoekjaar; y <= book.LastBoekjaar && !differs; ++y) {
      check(EncodeDate(y, 1, 1), EncodeDate(y, 12, 31));
      for (int m = 1; m <= 12 && !differs; ++m) {
        const int last = DaysInAMonth(y, m);
        check(EncodeDate(y, m, 1), EncodeDate(y, m, last));
        check(EncodeDate(y, m, 1 + (bron + m) % last), EncodeDate(y, m, 1 + (bron + m) % last) + (bron * 7 + m) % 45);
        // A source past the last is an error the balance reports; its totals are only 0.
        if (bron > book.Bronnen.Count()) continue;
        for (const int day : {1, 15, last})
          for (const bool includeDay : {false, true}) {
            const TDateTime date = EncodeDate(y, m, day);
            const double saldo = BronSaldoOnDate(book, bron, date, includeDay);
            const double walked = WalkedSaldoOnDate(book, bron, date, includeDay);
            if (saldo != walked) {
              differs = true;
              ADD_FAILURE() << what << ": saldo van bron " << bron << " op " << y << "-" << m << "-" << day
                            << (includeDay ? " (eind)" : " (begin)") << ": " << saldo << " in plaats van " << walked;
            }
          }
      }
    }
  }
}

// Every recurring transaction's last booking is the walked one.
inline void ExpectAutoOSAsWalked(const Book& book, const std::string& what) {
  for (const AutoOverschrijvingen& r : book.AutoWOS) {
    int period = -1, year = -1, walkedPeriod = -1, walkedYear = -1;
    TDateTime date = -1, walkedDate = -1;
    const bool found = LastAutoOSBooking(book, r, period, year, date);
    const bool walked = WalkedLastAutoOSBooking(book, r, walkedPeriod, walkedYear, walkedDate);
    EXPECT_EQ(found, walked) << what << ": " << r.Omschrijving;
    if (found && walked) {
      EXPECT_EQ(period, walkedPeriod) << what << ": " << r.Omschrijving;
      EXPECT_EQ(year, walkedYear) << what << ": " << r.Omschrijving;
      EXPECT_EQ(date, walkedDate) << what << ": " << r.Omschrijving;
    }
  }
}

}  // namespace kv::test
