// The transactions of each source in list order, so that a source's totals of a period, its
// balance on a date and the last booking of a recurring transaction are read without walking
// the whole book. The index is made from the list in one pass the first time it is asked
// after the list or the book changed (the list's and the book's change counters, raised by
// every booking, edit, delete, import and re-valuation), and read until the next change. Its
// sums are made in list order from the same start balance, so they are the very numbers a walk
// of the list gives. The first two questions after a change are walked by the callers instead,
// as before (the index says so by answering false): making the index costs about two walks, so a
// booking followed by one question (an imported line that looks up its recurring transaction)
// costs what it did, and the many questions of a budget page make it once. A list out of date
// order, or holding a date that is no number, is always walked.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/KVDateCore.h"

namespace kv {

class Book;
class TWOSNode;

class TSaldoIndex {
public:
  // What source `bron` received and paid in transactions dated startDate through endDate. False,
  // with both untouched, while the index is not made.
  bool InUit(const Book& book, int bron, TDateTime startDate, TDateTime endDate, double& received, double& paid);

  // `saldo` (the start balance of `year` on entry) plus the transactions of booking year `year`
  // on `bron` dated before `date` (on or before it with includeDay). False, with saldo
  // untouched, while the index is not made or when the list cannot be searched by date.
  bool SaldoOnDate(const Book& book, int bron, int year, TDateTime date, bool includeDay, double& saldo);

  // The listed bookings of recurring transactions (link code above 0) that go out of source
  // `vanBron`, in list order; null while the index is not made or when the list cannot be
  // searched by date.
  const std::vector<const TWOSNode*>* AutoOSBookings(const Book& book, int vanBron);

  // Forgets everything (the next question builds anew).
  void Clear();

private:
  struct TEntry {
    TDateTime Datum;
    double Bedrag;
    uint16_t Boekjaar;
    bool Paid;  // out of the source (a transaction from a source to itself counts as paid only)
  };
  struct TStep {
    TDateTime Datum;
    double Delta;
    double Saldo;  // the start balance plus every delta up to and including this one
  };
  struct TYearSteps {
    std::vector<TStep> Steps;
    double Start = 0;  // the start balance the running balances were made from
  };

  // True when the index answers for the book as it is now: made already, or made now because
  // this is the third question or later since the book last changed.
  bool Ready(const Book& book);
  void Build(const Book& book);
  TYearSteps* YearStepsOf(int bron, int year);

  bool built_ = false;
  bool searchable_ = false;  // the list is in date order and every date is a number
  uint64_t listChanges_ = 0;
  uint64_t bookChanges_ = 0;
  // The counters of the book when the questions since its last change began, and their number.
  uint64_t askedListChanges_ = 0;
  uint64_t askedBookChanges_ = 0;
  int asked_ = 0;
  std::vector<std::vector<TEntry>> entries_;             // by source number
  std::vector<TYearSteps> years_;                        // by source number * year slots + slot
  std::vector<std::vector<const TWOSNode*>> autoOS_;     // by source number of VanBron
  const std::vector<const TWOSNode*> none_{};
};

}  // namespace kv
