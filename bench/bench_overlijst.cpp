// Filling the transaction list on a book of 200,000 transactions: every transaction of the
// book in the all-transactions list with its cumulative column, and the busiest source with its
// running balance (plain and at the end of each day), each into a data grid as the window
// shows it, marks kept and the grid sorted by date; and a bulk change of 5,000 marked rows with a
// listener on the book's channel; and the look whether a search's list would open empty.
// KV_BENCH_TRANSACTIONS sets another size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KVBenchBook.h"
#include "KVSyntheticBook.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZOverLijstEdit.h"

namespace {

using namespace kv;

struct TListBench : TBenchBookBase {
  TListBench() {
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

// The search list ("Zoeken"): every transaction's description looked at for the typed text. Arg 0:
// the book's descriptions as they are (plain letters); arg 1: each begins with letters beyond plain
// ASCII ("Café Müller"), the typed text holding letters the book lacks ("Łódź OR café"), so every
// text is compared as the book keeps it.
void BM_SearchList(benchmark::State& state) {
  TListBench& b = Bench();
  const bool accents = state.range(0) == 1;
  std::vector<std::string> kept;
  if (accents)
    for (TWOSNode* w = b.book.FirstWOS(); w; w = w->Next()) {
      kept.push_back(w->Omschrijving);
      w->Omschrijving = "Caf\xC3\xA9 M\xC3\xBCller " + w->Omschrijving;
    }
  TKVGridModel grid(DutchFormatSettings()), toGrid(DutchFormatSettings());
  Grid(grid);
  Grid(toGrid);
  TOverLijst list(b.book, b.session, 14);
  list.ZoekExpressie = accents ? "\xC5\x81\xC3\xB3" "d\xC5\xBA OR caf\xC3\xA9" : "Pinbetaling OR storting";
  list.VastePeriode = true;
  list.StartDatum = EncodeDate(b.book.FirstBoekjaar, 1, 1);
  list.EindDatum = EncodeDate(b.book.LastBoekjaar, 12, 31);
  list.Init(grid, &toGrid);
  for (auto _ : state) {
    list.ReFill(grid, &toGrid);
    benchmark::DoNotOptimize(grid.GetRows());
  }
  state.counters["rows"] = list.RowCount();
  if (accents) {
    std::size_t i = 0;
    for (TWOSNode* w = b.book.FirstWOS(); w; w = w->Next()) w->Omschrijving = kept[i++];
  }
}
BENCHMARK(BM_SearchList)->ArgName("accents")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The look before a list of a search opens whether it would show anything (a search that finds
// nothing opens no window, its box says so): arg 0 a text no description holds, so the whole book
// is walked and no window filled after it; arg 1 a text only the last transaction holds, the
// longest look before a window that is filled (BM_SearchList) all the same.
void BM_OpensEmpty(benchmark::State& state) {
  TListBench& b = Bench();
  const bool last = state.range(0) == 1;
  TWOSNode* final = b.book.LastWOS();
  const std::string kept = final->Omschrijving;
  if (last) final->Omschrijving = "Zwembadabonnement " + kept;
  TOverLijstStart start;
  start.ZoekExpressie = "Zwembadabonnement";
  start.VastePeriode = true;
  start.StartDatum = EncodeDate(b.book.FirstBoekjaar, 1, 1);
  start.EindDatum = EncodeDate(b.book.LastBoekjaar, 12, 31);
  bool empty = false;
  for (auto _ : state) {
    TOverLijst list(b.book, b.session, 14, start);
    empty = list.OpensEmpty();
    benchmark::DoNotOptimize(empty);
  }
  state.counters["empty"] = empty ? 1 : 0;
  final->Omschrijving = kept;
}
BENCHMARK(BM_OpensEmpty)->ArgName("onlyLast")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The user of a bulk change: agrees to every question and types the new description or amount.
class TAgreeingHost : public TQuietHost {
public:
  int MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
  bool InputText(const std::string&, const std::string&, std::string& value, int) override {
    value = Text;
    return true;
  }
  std::string Text;
};
class TAmountDialog : public TOverLijstDialogs {
public:
  bool EdBedrag(double& bedrag) override {
    bedrag = Bedrag;
    return true;
  }
  double Bedrag = 0;
};
// Hears what the book's channel tells.
class TCountingView : public TBookListener {
public:
  void SourceChanged(int) override { ++Told; }
  long Told = 0;
};

// Argument: 0 the descriptions, 1 the amounts (each transaction booked anew) of the first 5,000
// transactions of the book, marked in the list.
void BM_BulkChange(benchmark::State& state) {
  TListBench& b = Bench();
  TAgreeingHost agreeing;
  InstallDialogHost(&agreeing);
  TBookEvents events;
  TCountingView view;
  events.Subscribe(&view);
  b.book.Events = &events;
  constexpr int kRows = 5000;
  GrowWOSArray(b.book, kRows);
  // The first transactions in the list; a rebooked transaction is another block afterwards.
  const auto list = [&b]() {
    ClearDeletedWOSBuffer(b.book, false);
    int n = 0;
    for (const TWOSNode* p = b.book.FirstWOS(); p && n < kRows; p = p->Next())
      b.book.ListWOS[static_cast<std::size_t>(++n)] = b.book.WOS.HandleOf(p);
    b.book.ListWOSCount = n;
  };
  std::vector<int> rows;
  for (int i = 1; i <= kRows; ++i) rows.push_back(i);
  const bool amounts = state.range(0) == 1;
  TAmountDialog dialogs;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list();
    TOverLijstBewerk edit(b.book, b.session);
    agreeing.Text = "Omschrijving " + std::to_string(++round);
    dialogs.Bedrag = 10 + round;
    state.ResumeTiming();
    edit.ChangeField(amounts ? 5 : 6, rows, dialogs, 0);
    benchmark::DoNotOptimize(edit.UndoCount);
  }
  state.counters["told"] = static_cast<double>(view.Told) / static_cast<double>(state.iterations());
  b.book.Events = nullptr;
  b.book.ListWOSCount = 0;
  InstallDialogHost(&b.host);
}
BENCHMARK(BM_BulkChange)->ArgName("amounts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
