// The month figures of one year that the month overviews read, gathered in one pass over the
// transaction list instead of one walk per source and month: per source what came in and went
// out by the date of its transactions, its balance at the start and at the end of each month,
// and for a few group entries what came in and went out of the group, transfers between two
// members left out. Every figure equals the one the balance routines give for that source or
// group and month (BronSaldoOnDate, InUitBronVanTot, InUitGroepVanTot), summed in the same
// order.
#pragma once

#include <vector>

#include "engine/core/KVBook.h"

namespace kv {

class TMaandTotalen {
public:
  // The figures of `year` for every source and for the group entries `groepen` (indexes into
  // Groepen; their members are those of the group line's entry of each transaction's booking
  // year, as InUitGroepVanTot takes them).
  TMaandTotalen(const Book& book, int year, const std::vector<int>& groepen = {});

  int Year() const { return year_; }

  // Received (into the source) and paid (out of it) from day 1 through the last day of the
  // month, whatever the booking year; months 1..12.
  double In(int bron, int month) const { return in_[At(bron, month)]; }
  double Out(int bron, int month) const { return out_[At(bron, month)]; }

  // The balance at the start of day 1 of the month and at the end of its last day: the start
  // balance of the year plus the year's transactions before that moment; 0 for a source that
  // is not active in the year.
  double SaldoBegin(int bron, int month) const { return saldo_[At(bron, month - 1)]; }
  double SaldoEind(int bron, int month) const { return saldo_[At(bron, month)]; }

  // The same as In and Out for the k-th group entry given (0-based).
  double GroepIn(int k, int month) const { return groepIn_[GroepAt(k, month)]; }
  double GroepOut(int k, int month) const { return groepOut_[GroepAt(k, month)]; }

private:
  std::size_t At(int bron, int month) const;
  std::size_t GroepAt(int k, int month) const;

  int year_;
  int bronCount_;
  int groepCount_;
  // 13 slots per source (slot 0: the balance before 1 January); index bron * 13 + slot.
  std::vector<double> in_, out_, saldo_;
  std::vector<double> groepIn_, groepOut_;
};

}  // namespace kv
