// Booking into a large book: the place of a new transaction is found by date through an index,
// so inserting n transactions in random date order grows with n log n, not n squared.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2024;
constexpr int kSources = 40;

// Each source gets SubPagina 1 in every year from 2000 to 2024, so whatever source and year
// RandomTransactions draws is covered.
void MakeSources(kv::Book& book) {
  book.FirstBoekjaar = kFirstYear;
  book.LastBoekjaar = kLastYear;
  for (int s = 1; s <= kSources; ++s) {
    kv::WBronnen b;
    b.Naam = "Bron " + std::to_string(s);
    for (int y = kFirstYear; y <= kLastYear; ++y) b.SubPagina[kv::YearSlot(y)] = 1;
    book.Bronnen.Add(b);
  }
}

std::vector<kv::Overschrijvingen> RandomTransactions(int n) {
  // The fixed seed gives the same records in every run, and a smaller n gets the first records of
  // a larger one, so timings compare like with like.
  std::mt19937 rng(2024);
  const double first = kv::EncodeDate(kFirstYear, 1, 1);
  // Plus one because both end days count: 9132 days, so the draw adds 0 to 9131 and can reach 31
  // December 2024.
  const int days = static_cast<int>(kv::EncodeDate(kLastYear, 12, 31) - first) + 1;
  std::vector<kv::Overschrijvingen> out(static_cast<std::size_t>(n));
  for (auto& r : out) {
    r.Datum = first + static_cast<double>(rng() % static_cast<unsigned>(days));
    r.BoekDatum = r.Datum;
    r.Boekjaar = static_cast<uint16_t>(kv::YearOf(r.Datum));
    r.VanBron = static_cast<uint16_t>(1 + rng() % kSources);
    // Never equal to VanBron: the offset runs from 0 to 38, so source 5 gives 6 up to 40 and then
    // 1 to 4.
    r.NaarBron = static_cast<uint16_t>(1 + (r.VanBron + rng() % (kSources - 1)) % kSources);
    r.Bedrag = static_cast<double>(rng() % 100000) / 100;
    r.Omschrijving = "Overschrijving";
  }
  return out;
}

void BM_InsertWOSRandomDates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto records = RandomTransactions(n);
  kv::TFixedClock clock(kv::EncodeDate(kLastYear, 12, 31));
  const kv::Session session(clock);
  for (auto _ : state) {
    // Filling and destroying the book stay outside the clock; each iteration starts with an empty
    // WOS.
    state.PauseTiming();
    auto book = std::make_unique<kv::Book>();
    MakeSources(*book);
    state.ResumeTiming();
    for (const auto& r : records) kv::InsertWOS(*book, session, r);
    state.PauseTiming();
    if (book->WOS.Count() != n) state.SkipWithError("not every transaction was stored");
    book.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
// Sizes double so the fit can tell the growth apart: n squared would take four times as long per
// step, n log n slightly over twice.
BENCHMARK(BM_InsertWOSRandomDates)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
