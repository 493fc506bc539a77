// The transactions of each source in list order, so that a source's totals of a period, its
// balance on a date, what it paid to or received from one other source and the last booking of a
// recurring transaction are read without walking the whole book. The index is made from the list
// in one pass the first time it is asked after the list or the book changed (the list's and the
// book's change counters, raised by every booking, edit, delete, import and re-valuation), and
// read until the next change. Its sums are made in list order from the same start balance, so they
// are the very numbers a walk of the list gives. The first two questions after a change are
// walked by the callers instead, as before (the index says so by answering false): making the
// index costs about two walks, so a booking followed by one question (an imported line that looks
// up its recurring transaction) costs what it did, and the many questions of a budget page make
// it once. Made at once (Make), as the opening of a book does, it answers from the first question
// on. A list out of date order is always walked where a search by date is needed.
//
// Its tables lie in a few flat arrays, each source's part beside the next, counted before they
// are filled: making it costs the same whether it was made before or not. An entry holds its
// date as a day number, so that the index of a large book takes little beside the book: a list
// holding a date that is no whole day (a time of day, or no number) is not indexed and always
// walked, until it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "engine/platform/KVDateCore.h"

namespace kv {

class Book;
class TWOSNode;

// The allocator of a table of the index that is written before it is read: its places are
// left as the memory holds them instead of being zeroed first, so that a table of a million
// places is not written twice, and the balances of sources never asked are not written at all.
template <class T>
struct TUnzeroedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUnzeroedAllocator<U>;
  };
  TUnzeroedAllocator() noexcept = default;
  template <class U>
  TUnzeroedAllocator(const TUnzeroedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
};

class TSaldoIndex {
public:
  // One transaction of a source: its date and amount, the other source and its direction. A
  // transaction from a source to itself is kept once, as paid.
  struct TEntry {
    double Bedrag;
    int32_t Day;     // the date
    uint16_t Other;  // NaarBron when paid, VanBron when received
    bool Paid;       // out of the source
    uint8_t Slot;    // the year slot of its booking year, kNoSlot outside the table years
    TDateTime Datum() const { return Day; }
  };
  static constexpr uint8_t kNoSlot = 255;

  // What source `bron` received and paid in transactions dated startDate through endDate. False,
  // with both untouched, while the index is not made.
  bool InUit(const Book& book, int bron, TDateTime startDate, TDateTime endDate, double& received, double& paid);

  // The transactions of `bron` in list order, from the first dated startDate or later on: on a
  // list in date order exactly those dated startDate through endDate, else all of them (the caller
  // tests each date). False while the index is not made.
  bool Period(const Book& book, int bron, TDateTime startDate, TDateTime endDate, std::span<const TEntry>& entries);

  // `saldo` (the start balance of `year` on entry) plus the transactions of booking year `year`
  // on `bron` dated before `date` (on or before it with includeDay). False, with saldo
  // untouched, while the index is not made or when the list cannot be searched by date.
  bool SaldoOnDate(const Book& book, int bron, int year, TDateTime date, bool includeDay, double& saldo);

  // The listed bookings of recurring transactions (link code above 0) that go out of source
  // `vanBron`, in list order; false while the index is not made or when the list cannot be
  // searched by date.
  bool AutoOSBookings(const Book& book, int vanBron, std::span<const TWOSNode* const>& bookings);

  // Makes the index for the book as it is now, so that it answers from the next question on.
  void Make(const Book& book);
  // True when the index is made for the book as it is now (tests).
  bool IsMade(const Book& book) const;

  // Forgets everything (the next question builds anew).
  void Clear();

private:

  // True when the index answers for the book as it is now: made already, or made now because
  // this is the third question or later since the book last changed.
  bool Ready(const Book& book);
  // Sizes the tables of the steps, at the first balance asked on a date; false when there is no
  // room for them.
  bool MakeSteps();
  std::span<TEntry> EntriesOf(std::size_t bron) {
    return {entries_.data() + entryStart_[bron], entries_.data() + entryStart_[bron + 1]};
  }

  bool built_ = false;
  bool stepsMade_ = false;
  bool searchable_ = false;  // the list is in date order
  // The book's counters when a list holding a date that is no whole day was found: until they
  // change, the index is not made again.
  bool refused_ = false;
  uint64_t refusedListChanges_ = 0;
  uint64_t refusedBookChanges_ = 0;
  uint64_t listChanges_ = 0;
  uint64_t bookChanges_ = 0;
  // The counters of the book when the questions since its last change began, and their number.
  uint64_t askedListChanges_ = 0;
  uint64_t askedBookChanges_ = 0;
  int asked_ = 0;
  std::size_t sources_ = 0;  // source numbers 0..sources_ - 1 have a part
  // Source b's entries are entries_[entryStart_[b] .. entryStart_[b + 1]); its recurring
  // bookings likewise. Its steps of year slot s (the entries of that booking year, each named by
  // its place in entries_) are those of steps_[stepStart_[b * (kYearSlots + 1) + s]] up to the
  // next slot's start, within steps_[entryStart_[b] .. entryStart_[b + 1]); the tables are sized
  // at the first balance asked on a date (stepsMade_), so that the opening of a book holds only
  // the entries, and a source's steps made at the first balance asked of it (its slot kYearSlots
  // holds UINT32_MAX until then), so that the steps of sources never asked are not made. The
  // balance after each step (stepSaldos_, at the step's place: the part's start balance plus
  // every step's amount up to and including it) is summed when a part is first asked, from
  // stepSaldo_[b * kYearSlots + s] of that part (NaN: not summed yet).
  std::vector<uint32_t> entryStart_;
  std::vector<TEntry, TUnzeroedAllocator<TEntry>> entries_;
  std::vector<uint32_t> stepStart_;
  std::vector<uint32_t, TUnzeroedAllocator<uint32_t>> steps_;
  std::vector<double, TUnzeroedAllocator<double>> stepSaldos_;
  std::vector<double> stepSaldo_;
  std::vector<uint32_t> autoStart_;
  std::vector<const TWOSNode*> autoOS_;
};

}  // namespace kv
