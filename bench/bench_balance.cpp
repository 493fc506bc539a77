// Rebuilding the year balances of a large book: 300 sources over 20 book years. The rebuild
// walks the transactions once and then carries each source's start balances from year to year,
// so it grows linearly with the number of transactions, like a plain pass over them (measured
// beside it for comparison). A balance on a date walks only the date's booking year.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KZSaldos.h"

namespace {

constexpr int kFirstYear = 2005;
constexpr int kLastYear = 2024;
constexpr int kSources = 300;

// A book of kSources sources, active in every year with their start balances carried over,
// and n transactions spread over the years in date order.
std::unique_ptr<kv::Book> MakeBook(int n) {
  auto book = std::make_unique<kv::Book>();
  book->FirstBoekjaar = kFirstYear;
  book->LastBoekjaar = kLastYear;
  for (int s = 1; s <= kSources; ++s) {
    kv::WBronnen b;
    b.Naam = "Bron " + std::to_string(s);
    b.Brontype = static_cast<uint8_t>(s % 8);
    for (int y = kFirstYear; y <= kLastYear; ++y) {
      b.SubPagina[kv::YearSlot(y)] = 1;
      b.GekoppeldStartsaldo[kv::YearSlot(y)] = y > kFirstYear ? 1 : 0;
    }
    b.Startsaldo[kv::YearSlot(kFirstYear)] = 1000;
    book->Bronnen.Add(b);
  }
  std::mt19937 rng(2024);
  const double first = kv::EncodeDate(kFirstYear, 1, 1);
  const int days = static_cast<int>(kv::EncodeDate(kLastYear, 12, 31) - first) + 1;
  std::vector<double> dates(static_cast<std::size_t>(n));
  for (double& d : dates) d = first + static_cast<double>(rng() % static_cast<unsigned>(days));
  std::sort(dates.begin(), dates.end());
  for (double d : dates) {
    kv::Overschrijvingen r;
    r.Datum = d;
    r.BoekDatum = d;
    r.RenteDatum = d;
    r.Boekjaar = static_cast<uint16_t>(kv::YearOf(d));
    r.VanBron = static_cast<uint16_t>(1 + rng() % kSources);
    r.NaarBron = static_cast<uint16_t>(1 + (r.VanBron + rng() % (kSources - 1)) % kSources);
    r.Bedrag = static_cast<double>(rng() % 100000) / 100;
    book->WOS.Append(book->WOS.NewBlock(r));
  }
  return book;
}

// One book per size, made once: neither benchmark changes what it measures.
kv::Book& BookOf(int n) {
  static std::map<int, std::unique_ptr<kv::Book>> books;
  auto& book = books[n];
  if (!book) book = MakeBook(n);
  return *book;
}

void BM_PlainPassOverTransactions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const kv::Book& book = BookOf(n);
  for (auto _ : state) {
    double sum = 0;
    for (const kv::TWOSNode* t = book.FirstWOS(); t; t = t->Next()) sum += t->Bedrag;
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}

// Held to 5 ms at 200,000 transactions (the label says so at that size).
void BM_RebuildSaldos(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  kv::Book& book = BookOf(n);
  for (auto _ : state) {
    kv::RebuildSaldos(book, 0, 1, false);
    benchmark::DoNotOptimize(book.Bronnen[kSources].Startsaldo[kv::YearSlot(kLastYear)]);
  }
  if (n == 200000) state.SetLabel("limit 5 ms");
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}

// One balance on a date: 31 December of the last year through the day, the longest walk a year
// asks for, starting at the list's start of the year; beside it the same balance walked from the
// head of the list as it was done before.
void BM_BronSaldoOnDate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const kv::Book& book = BookOf(n);
  const double date = kv::EncodeDate(kLastYear, 12, 31);
  int bron = 0;
  for (auto _ : state) {
    bron = bron % kSources + 1;
    benchmark::DoNotOptimize(kv::BronSaldoOnDate(book, bron, date, true));
  }
  state.SetComplexityN(n);
}

double SaldoWalkedFromTheHead(const kv::Book& book, int bron, double date) {
  const int year = kv::YearOf(date);
  double saldo = book.Bronnen[bron].Startsaldo[kv::YearSlot(year)];
  for (const kv::TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (t->Datum > date) break;
    if (t->Boekjaar != year) continue;
    if (t->VanBron == bron)
      saldo -= t->Bedrag;
    else if (t->NaarBron == bron)
      saldo += t->Bedrag;
  }
  return saldo;
}

void BM_BronSaldoOnDateFromTheHead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const kv::Book& book = BookOf(n);
  const double date = kv::EncodeDate(kLastYear, 12, 31);
  int bron = 0;
  for (auto _ : state) {
    bron = bron % kSources + 1;
    benchmark::DoNotOptimize(SaldoWalkedFromTheHead(book, bron, date));
  }
  state.SetComplexityN(n);
}

// Book sizes up to the 200,000 transactions of a large household book.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int n : {25000, 50000, 100000, 200000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
BENCHMARK(BM_PlainPassOverTransactions)->Apply(Sizes);
BENCHMARK(BM_RebuildSaldos)->Apply(Sizes);
BENCHMARK(BM_BronSaldoOnDate)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BronSaldoOnDateFromTheHead)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
