#include "engine/core/KVSaldoIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/KVBook.h"
#include "engine/platform/KVLargeBlocks.h"

namespace kv {

namespace {

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// A date an entry can hold: a whole day within the range of its day number.
bool WholeDay(TDateTime d) {
  return d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max() && d == std::trunc(d);
}

// Two entries of each transaction lie beside the book: kept to a quarter of a cache line.
static_assert(sizeof(TSaldoIndex::TEntry) == 16);

// Questions after a change that the callers walk before the index is made.
constexpr int kWalkedQuestions = 2;

// Turns counts into the starts of the parts they count, with the end behind the last.
void CountsToStarts(std::vector<uint32_t>& v) {
  uint32_t sum = 0;
  for (uint32_t& x : v) {
    const uint32_t n = x;
    x = sum;
    sum += n;
  }
  v.push_back(sum);
}

// Sizes a table of the index to `n` entries. A large one (those of a book of many transactions
// are megabytes) is advised to large pages before its entries are first written: filling it then
// does not stop at every small page.
template <class T, class A>
void SizeTable(std::vector<T, A>& table, std::size_t n) {
  table.reserve(n);
  AdviseLargePages(table.data(), table.capacity() * sizeof(T));
  table.resize(n);
}

// Source b's slot kYearSlots in stepStart_ until its steps are made.
constexpr uint32_t kNoSteps = UINT32_MAX;

// Makes the steps of source `bron` (TSaldoIndex's stepStart_ and steps_, see there) unless made:
// its entries of a table year, counted by year, then put in their places in the order of the
// entries (the list's), within the places of its entries.
template <class TEntries, class TSteps>
void MakeStepsOf(const std::vector<uint32_t>& entryStart, const TEntries& entries, std::size_t bron,
                 std::vector<uint32_t>& stepStart, TSteps& steps) {
  uint32_t* const starts = stepStart.data() + bron * (kYearSlots + 1);
  if (starts[kYearSlots] != kNoSteps) return;
  std::array<uint32_t, kYearSlots> at{};
  for (uint32_t i = entryStart[bron]; i < entryStart[bron + 1]; ++i)
    if (const uint8_t slot = entries[i].Slot; slot != TSaldoIndex::kNoSlot) ++at[slot];
  uint32_t sum = entryStart[bron];
  for (std::size_t s = 0; s < kYearSlots; ++s) {
    starts[s] = sum;
    sum += at[s];
    at[s] = starts[s];
  }
  for (uint32_t i = entryStart[bron]; i < entryStart[bron + 1]; ++i)
    if (const uint8_t slot = entries[i].Slot; slot != TSaldoIndex::kNoSlot) steps[at[slot]++] = i;
  starts[kYearSlots] = sum;
}

}  // namespace

void TSaldoIndex::Clear() {
  built_ = false;
  refused_ = false;
  stepsMade_ = false;
  asked_ = 0;
  sources_ = 0;
  // The memory goes back with the book.
  entryStart_ = {};
  entries_ = {};
  stepStart_ = {};
  steps_ = {};
  stepSaldos_ = {};
  stepSaldo_ = {};
  autoStart_ = {};
  autoOS_ = {};
}

bool TSaldoIndex::IsMade(const Book& book) const {
  return built_ && listChanges_ == book.WOS.Changes() && bookChanges_ == book.Changes();
}

bool TSaldoIndex::Ready(const Book& book) {
  if (IsMade(book)) return true;
  if (refused_ && refusedListChanges_ == book.WOS.Changes() && refusedBookChanges_ == book.Changes()) return false;
  if (askedListChanges_ != book.WOS.Changes() || askedBookChanges_ != book.Changes()) {
    askedListChanges_ = book.WOS.Changes();
    askedBookChanges_ = book.Changes();
    asked_ = 0;
  }
  if (++asked_ <= kWalkedQuestions) return false;
  Make(book);
  return built_;
}

void TSaldoIndex::Make(const Book& book) {
  built_ = false;
  try {
    const TWOSList& list = book.WOS;
    searchable_ = list.IsSortedByDate();
    // First the parts are counted, then the entries put in their places, both in list order.
    std::size_t n = static_cast<std::size_t>(std::max(book.Bronnen.Count(), 0)) + 1;
    entryStart_.assign(n, 0);
    autoStart_.assign(n, 0);
    refused_ = false;
    for (const TWOSNode* t = list.First(); t; t = t->Next()) {
      list.PrefetchAhead(t);
      if (!WholeDay(t->Datum)) {
        Clear();
        refused_ = true;
        refusedListChanges_ = book.WOS.Changes();
        refusedBookChanges_ = book.Changes();
        return;
      }
      const std::size_t van = t->VanBron, naar = t->NaarBron;
      if (const std::size_t m = std::max(van, naar) + 1; m > n) {
        n = m;
        entryStart_.resize(n, 0);
        autoStart_.resize(n, 0);
      }
      ++entryStart_[van];
      if (naar != van) ++entryStart_[naar];
      if (t->AOSCode > 0) ++autoStart_[van];
    }
    sources_ = n;
    CountsToStarts(entryStart_);
    CountsToStarts(autoStart_);
    SizeTable(entries_, entryStart_.back());
    SizeTable(autoOS_, autoStart_.back());
    stepsMade_ = false;
    stepStart_ = {};
    steps_ = {};
    stepSaldos_ = {};
    stepSaldo_ = {};
    std::vector<uint32_t> entryAt(entryStart_.begin(), entryStart_.end() - 1);
    std::vector<uint32_t> autoAt(autoStart_.begin(), autoStart_.end() - 1);
    for (const TWOSNode* t = list.First(); t; t = t->Next()) {
      list.PrefetchAhead(t);
      const std::size_t van = t->VanBron, naar = t->NaarBron;
      const uint8_t slot = IsTableYear(t->Boekjaar) ? static_cast<uint8_t>(YearSlot(t->Boekjaar)) : kNoSlot;
      const auto day = static_cast<int32_t>(t->Datum);
      entries_[entryAt[van]++] = {t->Bedrag, day, static_cast<uint16_t>(naar), true, slot};
      if (naar != van) entries_[entryAt[naar]++] = {t->Bedrag, day, static_cast<uint16_t>(van), false, slot};
      if (t->AOSCode > 0) autoOS_[autoAt[van]++] = t;
    }
    built_ = true;
    listChanges_ = book.WOS.Changes();
    bookChanges_ = book.Changes();
  } catch (const std::bad_alloc&) {
    // Without room for the index the callers walk the list.
    Clear();
  }
}

bool TSaldoIndex::MakeSteps() {
  if (stepsMade_) return true;
  try {
    // Sized only: a source's steps are made when a balance of it is first asked (MakeStepsOf),
    // in the places of its entries; the tables are not zeroed, so the places of sources never
    // asked are not even touched.
    stepStart_.assign(sources_ * (kYearSlots + 1), 0);
    for (std::size_t b = 0; b < sources_; ++b) stepStart_[b * (kYearSlots + 1) + kYearSlots] = kNoSteps;
    SizeTable(steps_, entries_.size());
    SizeTable(stepSaldos_, entries_.size());
    stepSaldo_.assign(sources_ * kYearSlots, std::numeric_limits<double>::quiet_NaN());
    stepsMade_ = true;
  } catch (const std::bad_alloc&) {
    // Without room for the steps, balances on a date are walked.
    stepStart_ = {};
    steps_ = {};
    stepSaldos_ = {};
    stepSaldo_ = {};
  }
  return stepsMade_;
}

bool TSaldoIndex::Period(const Book& book, int bron, TDateTime startDate, TDateTime endDate,
                         std::span<const TEntry>& entries) {
  if (!Ready(book)) return false;
  entries = {};
  if (bron < 0 || static_cast<std::size_t>(bron) >= sources_) return true;
  const std::span<TEntry> all = EntriesOf(static_cast<std::size_t>(bron));
  if (!searchable_) {
    entries = all;
    return true;
  }
  const auto from =
      std::lower_bound(all.begin(), all.end(), startDate, [](const TEntry& x, TDateTime d) { return x.Datum() < d; });
  const auto to =
      std::upper_bound(from, all.end(), endDate, [](TDateTime d, const TEntry& x) { return d < x.Datum(); });
  entries = {from, to};
  return true;
}

bool TSaldoIndex::InUit(const Book& book, int bron, TDateTime startDate, TDateTime endDate, double& received,
                        double& paid) {
  std::span<const TEntry> entries;
  if (!Period(book, bron, startDate, endDate, entries)) return false;
  received = 0;
  paid = 0;
  for (const TEntry& e : entries) {
    if (!(e.Datum() >= startDate && e.Datum() <= endDate)) continue;
    if (e.Paid)
      paid += e.Bedrag;
    else
      received += e.Bedrag;
  }
  return true;
}

bool TSaldoIndex::SaldoOnDate(const Book& book, int bron, int year, TDateTime date, bool includeDay, double& saldo) {
  if (!std::isfinite(date) || !Ready(book) || !searchable_) return false;
  if (bron < 0 || static_cast<std::size_t>(bron) >= sources_ || !IsTableYear(year)) return true;
  if (!MakeSteps()) return false;
  MakeStepsOf(entryStart_, entries_, static_cast<std::size_t>(bron), stepStart_, steps_);
  const std::size_t slot = static_cast<std::size_t>(YearSlot(year));
  const std::size_t part = static_cast<std::size_t>(bron) * kYearSlots + slot;
  const std::size_t start = static_cast<std::size_t>(bron) * (kYearSlots + 1) + slot;
  const uint32_t* const first = steps_.data() + stepStart_[start];
  const uint32_t* const last = steps_.data() + stepStart_[start + 1];
  if (first == last) return true;
  double* const saldos = stepSaldos_.data() + stepStart_[start];
  if (!SameBits(stepSaldo_[part], saldo)) {
    // The start balance the steps were summed from changed (or was never used): sum again.
    double running = saldo;
    double* out = saldos;
    for (const uint32_t* s = first; s != last; ++s, ++out) {
      const TEntry& e = entries_[*s];
      *out = running += e.Paid ? -e.Bedrag : e.Bedrag;
    }
    stepSaldo_[part] = saldo;
  }
  const TEntry* const entries = entries_.data();
  const uint32_t* after =
      includeDay
          ? std::upper_bound(first, last, date, [entries](TDateTime d, uint32_t s) { return d < entries[s].Datum(); })
          : std::lower_bound(first, last, date, [entries](uint32_t s, TDateTime d) { return entries[s].Datum() < d; });
  if (after != first) saldo = saldos[after - first - 1];
  return true;
}

bool TSaldoIndex::AutoOSBookings(const Book& book, int vanBron, std::span<const TWOSNode* const>& bookings) {
  if (!Ready(book) || !searchable_) return false;
  bookings = {};
  if (vanBron < 0 || static_cast<std::size_t>(vanBron) >= sources_) return true;
  const auto b = static_cast<std::size_t>(vanBron);
  bookings = {autoOS_.data() + autoStart_[b], autoOS_.data() + autoStart_[b + 1]};
  return true;
}

}  // namespace kv
