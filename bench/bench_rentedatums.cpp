// The switch between booking and interest dates ("Rentedatums gebruiken", Ctrl+D) as the user
// waits for it: the transactions whose date changes placed anew and the balances computed again.
// Books of 50,000 and 200,000 transactions (the synthetic household book) in which every
// transaction, 999 of every 1,000, or 1 of every 3 carries an interest date other than its booking
// date, 1 to 3 days before or after it, as statements' value dates lie. Three steps: the first
// switch to interest dates of a book just made (nothing known of where a transaction stood before),
// back to booking dates (each back where it stood), and to interest dates again. Each step is timed
// alone, seven times, and reported by its median; a plain walk over the list stands beside it. Also
// the book saved while interest dates count (written by booking dates) and read again (shown by
// interest dates again), the sum of its transactions as a save writes them (the look whether the
// book changed), and books where 1 of every 1,000 transactions moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "KVBenchBook.h"
#include "KVSyntheticBook.h"
#include "engine/core/KZSaldos.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/storage/KVBookFingerprint.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace {

using namespace kv;

// Which transactions carry another interest date: 0 every one, 1 all but 1 of every 1,000, 2 one of
// every 3, 3 one of every 1,000; -1 none.
bool CarriesAnotherDate(int share, int i) {
  switch (share) {
    case 0: return true;
    case 1: return i % 1000 != 0;
    case 2: return i % 3 == 0;
    case 3: return i % 1000 == 0;
    default: return false;
  }
}

struct TSwitchBook : TBenchBookBase {
  TSwitchBook(int n, int share) {
    TSyntheticBookSpec spec;
    spec.Transactions = n;
    BuildSyntheticBook(ctx, spec);
    const double first = EncodeDate(book.FirstBoekjaar, 1, 1);
    const double last = EncodeDate(book.LastBoekjaar, 12, 31);
    std::mt19937 rng(2025);
    static constexpr int kShifts[] = {-3, -2, -1, 1, 2, 3};
    int i = 0;
    for (TWOSNode* p = book.WOS.First(); p; p = p->Next(), ++i) {
      if (!CarriesAnotherDate(share, i)) continue;
      double rente = p->BoekDatum + kShifts[rng() % 6];
      if (rente < first || rente > last) rente = p->BoekDatum + (rente < first ? 1 : -1);
      p->RenteDatum = rente;
      book.WOS.Rewritten(p);
    }
  }
};

// One book per size and share; the first switch makes its own.
TSwitchBook& BookOf(int n, int share) {
  static std::map<std::pair<int, int>, std::unique_ptr<TSwitchBook>> books;
  auto& b = books[{n, share}];
  if (!b) b = std::make_unique<TSwitchBook>(n, share);
  return *b;
}

void Label(benchmark::State& state, const Book& book) {
  int moved = 0;
  for (const TWOSNode* p = book.WOS.First(); p; p = p->Next()) moved += p->BoekDatum != p->RenteDatum;
  state.SetLabel(std::to_string(moved) + " of " + std::to_string(book.WOS.Count()) + " move");
}

// The first switch of a book just made. Arguments: transactions, share.
void BM_SwitchToInterestFirst(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int share = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<TSwitchBook>(n, share);
    state.ResumeTiming();
    RenteBoekDatumsExecute(b->book);
    state.PauseTiming();
    if (!b->book.Opties.ShowRenteDate || !b->book.WOS.IsSortedByDate()) state.SkipWithError("not switched");
    Label(state, b->book);
    b.reset();
    state.ResumeTiming();
  }
}

// Back to booking dates, from interest dates.
void BM_SwitchBackToBooking(benchmark::State& state) {
  TSwitchBook& b = BookOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    if (!b.book.Opties.ShowRenteDate) RenteBoekDatumsExecute(b.book);
    state.ResumeTiming();
    RenteBoekDatumsExecute(b.book);
  }
  if (b.book.Opties.ShowRenteDate || !b.book.WOS.IsSortedByDate()) state.SkipWithError("not switched");
  Label(state, b.book);
}

// To interest dates again, from booking dates.
void BM_SwitchToInterestAgain(benchmark::State& state) {
  TSwitchBook& b = BookOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    if (b.book.Opties.ShowRenteDate) RenteBoekDatumsExecute(b.book);
    state.ResumeTiming();
    RenteBoekDatumsExecute(b.book);
  }
  if (!b.book.Opties.ShowRenteDate || !b.book.WOS.IsSortedByDate()) state.SkipWithError("not switched");
  Label(state, b.book);
}

// A plain walk over the list, for comparison: of the book every transaction of which the switches
// moved (its blocks no longer lie in list order), or of a book just made.
void BM_PlainWalk(benchmark::State& state) {
  const Book& book = BookOf(static_cast<int>(state.range(0)), state.range(1) == 0 ? 0 : -1).book;
  for (auto _ : state) {
    double sum = 0;
    for (const TWOSNode* p = book.WOS.First(); p; p = p->Next()) sum += p->Bedrag;
    benchmark::DoNotOptimize(sum);
  }
}

// The book saved while interest dates count, as a save lays it out (the file by booking dates),
// and that image read again (by interest dates again).
void BM_SaveByInterestDates(benchmark::State& state) {
  TSwitchBook& b = BookOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!b.book.Opties.ShowRenteDate) RenteBoekDatumsExecute(b.book);
  const TSaveStamp stamp{1, 2, EncodeDate(2025, 1, 1)};
  std::size_t bytes = 0;
  for (auto _ : state) bytes = BuildBookImage(b.ctx, false, stamp).size();
  state.SetLabel(std::to_string(bytes / 1000000) + " MB");
}

void BM_OpenSavedByInterestDates(benchmark::State& state) {
  TSwitchBook& b = BookOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!b.book.Opties.ShowRenteDate) RenteBoekDatumsExecute(b.book);
  const std::string image = BuildBookImage(b.ctx, false, TSaveStamp{1, 2, EncodeDate(2025, 1, 1)});
  TBenchBookBase reader;
  for (auto _ : state) {
    ReadBookImage(image, reader.ctx);
    RebuildSaldos(reader.book, reader.state.Totals, 0, 0, false);
  }
  if (!reader.book.Opties.ShowRenteDate) state.SkipWithError("not read by interest dates");
}

// The listed transactions summed as a save writes them, as the close and the automatic save look
// whether the book changed: by booking dates (the book as made), and by interest dates (written by
// booking dates, in the order that view gives).
void BM_ListedSumAsSaved(benchmark::State& state) {
  TSwitchBook& b = BookOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const bool rente = state.range(2) != 0;
  if (b.book.Opties.ShowRenteDate != rente) RenteBoekDatumsExecute(b.book);
  for (auto _ : state) benchmark::DoNotOptimize(ListedTransactionsSum(b.book));
}

void Cases(benchmark::internal::Benchmark* b) {
  for (int n : {50000, 200000})
    for (int share : {0, 1, 2, 3}) b->Args({n, share});
  b->ArgNames({"n", "share"})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
  b->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SwitchToInterestFirst)->Apply(Cases);
BENCHMARK(BM_SwitchBackToBooking)->Apply(Cases);
BENCHMARK(BM_SwitchToInterestAgain)->Apply(Cases);
BENCHMARK(BM_SaveByInterestDates)->Apply(Cases)->Iterations(3);
BENCHMARK(BM_OpenSavedByInterestDates)->Apply(Cases)->Iterations(3);
BENCHMARK(BM_ListedSumAsSaved)
    ->ArgsProduct({{50000, 200000}, {0, 2}, {0, 1}})
    ->ArgNames({"n", "share", "rente"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainWalk)
    ->ArgsProduct({{50000, 200000}, {0, 1}})
    ->ArgNames({"n", "fresh"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
