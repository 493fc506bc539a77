// The accounting overviews on a book of 200,000 transactions over ten years and 300 sources,
// a few of its groups main groups: each filler over the ten years and over the twelve months
// of the last year, and the four tabs' month fills one after the other, as a user stepping
// through the tabs has them made. The month figures come from one pass over the transactions.
// Also the totals per counterparty, per source and per code over all ten years.
// KV_BENCH_TRANSACTIONS sets another size.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "KVBenchBook.h"
#include "KVSyntheticBook.h"
#include "engine/core/KZGroepLines.h"
#include "engine/overviews/KVCodeTotalen.h"
#include "engine/overviews/KVOverschrijvingenOverzicht.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/overviews/KVSaldosOverzicht.h"
#include "engine/overviews/KVVerdelingOverzicht.h"
#include "engine/overviews/KVVermogenOverzicht.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVFormatSettings.h"

namespace {

using namespace kv;

struct TOverviewBench : TBenchBookBase {
  TOverviewBench() {
    TSyntheticBookSpec spec;
    spec.Sources = 300 - 4 * spec.Funds;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    BuildSyntheticBook(ctx, spec);
    // Half of each year's groups are main groups.
    for (WGroepen& g : book.Groepen)
      if (g.Naam.back() % 2 == 1) g.Hoofdgroep = 1;
    BuildGroepArray(book);
    for (TKVGridModel* g : {&a, &b, &c}) g->SortingAllowed = true;
    extra.ItemNames = {"Bronsaldo", "Groepsaldo", "Relatie", "Code", "Rekeningnr.", "Tegenrekeningnr.", "Opmerking"};
    extra.LastIndex = 6;
    extra.ItemChecked[0] = extra.ItemChecked[1] = true;
  }
  TKVGridModel a{DutchFormatSettings()}, b{DutchFormatSettings()}, c{DutchFormatSettings()};
  SelItemsRecord extra;
};

TOverviewBench& Bench() {
  static TOverviewBench bench;
  return bench;
}

int Last() { return Bench().book.LastBoekjaar; }

// Argument: 0 the ten years, 1 the months of the last year.
void BM_Vermogen(benchmark::State& state) {
  TOverviewBench& x = Bench();
  TVermogenOpties o;
  o.TotRestwaarde = true;
  for (auto _ : state) {
    const TVermogenAantallen n =
        state.range(0) == 0
            ? FillRekeningenJaarOverzicht(x.book, x.session, x.book.FirstBoekjaar, Last(), x.a, x.b, x.c, o)
            : FillRekeningenMaandOverzicht(x.book, x.session, Last(), 1, 12, x.a, x.b, x.c, o);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Vermogen)->ArgName("months")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Verdeling(benchmark::State& state) {
  TOverviewBench& x = Bench();
  TVerdelingOpties o;
  o.UseMainGroups = o.Totalen = o.BelfTotals = o.NetFundTotals = true;
  o.GemPerMaand = state.range(0) == 0;
  for (auto _ : state) {
    const TVerdelingRijen n =
        state.range(0) == 0 ? FillVerdelingJaarOverzicht(x.book, x.session, x.book.FirstBoekjaar, Last(), x.a, x.b, o)
                            : FillVerdelingMaandOverzicht(x.book, x.session, Last(), 1, 12, x.a, x.b, o);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Verdeling)->ArgName("months")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Saldos(benchmark::State& state) {
  TOverviewBench& x = Bench();
  TSaldosOpties o;
  o.GroepBronnen = o.StartEindSaldos = true;
  for (auto _ : state) {
    if (state.range(0) == 0)
      FillJaarSaldosOverzicht(x.book, x.session, x.book.FirstBoekjaar, Last(), x.a, o);
    else
      FillSaldosOverzicht(x.book, x.session, Last(), x.a, 1, 12, o);
    benchmark::DoNotOptimize(x.a.GetRows());
  }
}
BENCHMARK(BM_Saldos)->ArgName("months")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The transfers of the whole last year, with running source and group balances and totals.
void BM_Overschrijvingen(benchmark::State& state) {
  TOverviewBench& x = Bench();
  for (auto _ : state) {
    FillOverschrijvingenOverzicht(x.book, x.session, Last(), x.a, 1, 12, x.extra, false, true);
    benchmark::DoNotOptimize(x.a.GetRows());
  }
  state.counters["rows"] = x.a.GetRows();
}
BENCHMARK(BM_Overschrijvingen)->Unit(benchmark::kMillisecond);

// The four tabs, each over the twelve months of the last year.
void BM_AllFour(benchmark::State& state) {
  TOverviewBench& x = Bench();
  TVermogenOpties vo;
  TVerdelingOpties ve;
  ve.UseMainGroups = ve.Totalen = true;
  TSaldosOpties so;
  so.GroepBronnen = true;
  for (auto _ : state) {
    FillRekeningenMaandOverzicht(x.book, x.session, Last(), 1, 12, x.a, x.b, x.c, vo);
    FillVerdelingMaandOverzicht(x.book, x.session, Last(), 1, 12, x.a, x.b, ve);
    FillSaldosOverzicht(x.book, x.session, Last(), x.a, 1, 12, so);
    FillOverschrijvingenOverzicht(x.book, x.session, Last(), x.a, 1, 12, x.extra, false, true);
    benchmark::DoNotOptimize(x.a.GetRows());
  }
}
BENCHMARK(BM_AllFour)->Unit(benchmark::kMillisecond);

// The totals between counterparties and sources over all ten years, in source-type mode, each in
// one walk over the transactions: argument 0 a counterparty's row per source, 1 a source's row
// per counterparty (the first bank account).
void BM_RelTotals(benchmark::State& state) {
  TOverviewBench& x = Bench();
  x.book.Opties.BronTypeMode = true;
  TRelTotalsState s;
  s.StartDate = EncodeDate(x.book.FirstBoekjaar, 1, 1);
  s.EndDate = EncodeDate(Last(), 12, 31);
  s.PerRelatie = state.range(0) == 0;
  s.RelatieId = x.book.Relaties.Count() > 0 ? x.book.Relaties[1].Nummer : 0;
  for (int i = 1; i <= x.book.Bronnen.Count() && s.BronIndex == 0; ++i)
    if (x.book.Bronnen[i].Brontype == 1) s.BronIndex = i;
  for (auto _ : state) {
    FillRelTotalsGrid(x.book, s, x.a);
    benchmark::DoNotOptimize(x.a.GetRows());
  }
  state.counters["rows"] = x.a.GetRows();
}
BENCHMARK(BM_RelTotals)->ArgName("perBron")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The count and totals per code over all ten years, in source-type mode.
void BM_CodeTotals(benchmark::State& state) {
  TOverviewBench& x = Bench();
  x.book.Opties.BronTypeMode = true;
  for (auto _ : state) {
    FillCodeTotalsGrid(x.book, EncodeDate(x.book.FirstBoekjaar, 1, 1), EncodeDate(Last(), 12, 31), x.a);
    benchmark::DoNotOptimize(x.a.GetRows());
  }
  state.counters["rows"] = x.a.GetRows();
}
BENCHMARK(BM_CodeTotals)->Unit(benchmark::kMillisecond);

}  // namespace
