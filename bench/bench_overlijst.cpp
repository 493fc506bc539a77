// Filling the transaction list on a book of 200,000 transactions: every transaction of the
// book in the all-transactions list with its cumulative column, and the busiest source with its
// running balance (plain and at the end of each day), each into a data grid as the window
// shows it, marks kept and the grid sorted by date. KV_BENCH_TRANSACTIONS sets another size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KVBenchHost.h"
#include "KVSyntheticBook.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijst.h"

namespace {

using namespace kv;

struct TListBench {
  TListBench() {
    InstallDialogHost(&host);
    TSyntheticBookSpec spec;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    BuildSyntheticBook(ctx, spec);
    session.CurBoekjaar = book.LastBoekjaar;
    session.SelBoekjaar = book.LastBoekjaar;
    std::vector<int> count(static_cast<std::size_t>(book.Bronnen.Count()) + 1, 0);
    for (const TWOSNode* w = book.FirstWOS(); w; w = w->Next()) {
      if (book.Bronnen.Valid(w->VanBron)) ++count[w->VanBron];
      if (book.Bronnen.Valid(w->NaarBron)) ++count[w->NaarBron];
    }
    for (int b = 1; b <= book.Bronnen.Count(); ++b)
      if (count[static_cast<std::size_t>(b)] > count[static_cast<std::size_t>(busiest)]) busiest = b;
  }
  ~TListBench() { InstallDialogHost(nullptr); }

  TQuietHost host;
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
  int busiest = 0;
};

TListBench& Bench() {
  static TListBench b;
  return b;
}

void Grid(TKVGridModel& g) {
  g.SetSelectedColumn(0);
  g.SortingAllowed = true;
  g.MarkRows = true;
}

// Argument: 0 all transactions with the cumulative column, 1 the busiest source, 2 the same
// with end-of-day balances.
void BM_FillList(benchmark::State& state) {
  TListBench& b = Bench();
  const int kind = static_cast<int>(state.range(0));
  TKVGridModel grid(DutchFormatSettings()), toGrid(DutchFormatSettings());
  Grid(grid);
  Grid(toGrid);
  TOverLijst list(b.book, b.session, kind == 0 ? 24 : 6);
  list.BronNr = b.busiest;
  list.VastePeriode = true;
  list.StartDatum = EncodeDate(b.book.FirstBoekjaar, 1, 1);
  list.EindDatum = EncodeDate(b.book.LastBoekjaar, 12, 31);
  if (kind == 0) list.Settings.SelectieKolommen.ItemChecked[6] = true;
  list.Settings.ShowDagSaldo = kind == 2;
  list.Init(grid, &toGrid);
  list.Settings.SortStates[kind == 0 ? ssAlles : ssBron] = {1, 1};
  grid.SetSortMode(1);
  grid.SetSortColumn(1);
  for (auto _ : state) {
    list.ReFill(grid, &toGrid);
    benchmark::DoNotOptimize(grid.GetRows());
  }
  state.counters["rows"] = list.RowCount();
}
BENCHMARK(BM_FillList)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
