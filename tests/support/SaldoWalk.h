// The balance engine's figures walked from the transaction list, as the routines once worked
// them out before the book kept its index of the transactions by source: a source's totals of a
// period (the whole list, in list order), its balance on a date (its year's start balance plus
// that year's transactions up to the date) and a recurring transaction's last booking (back from
// the list's end). ExpectSaldosAsWalked holds the engine's answers to them, to the bit, for every
// source over every month, every year and a spread of day ranges of the book's years.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KZAutoOS.h"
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
