// The parts a household uses every month, on the synthetic book of 300 sources over 20 book years
// (2005..2024, "today" 1 January 2025) with 50,000, 200,000 and 400,000 transactions: the budget
// planner's five panels and summary, the group budget table and the budget status of 2024, the
// import of 52 weekly prices of a fund in the first book year, the balance forecast over a year
// with 55 monthly recurring transactions that were never booked, a balance on a date, the full
// rebuild of the balances and, for what a change costs, three balances on a date asked right
// after the book changed (the first questions after a change are walked, then the balance
// engine's index is made again), and the interest over savings accounts paid per month. Before them, the peak of resident memory while the book of 200,000
// transactions is opened with 8 and with 2 reading threads, as a multiple of its file.
//
// A timed command, not a Google Benchmark: each figure is the best of a few repetitions (the
// median beside it), printed with the limit it is held to and, per part, the ratio of its time at
// 400,000 to its time at 200,000 (at most 2.2: linear, not worse) and for a balance on a date the
// ratio of 400,000 to 50,000 (at most 1.5). A line ends in "ok" or "TOO SLOW"/"TOO BIG"; the
// last two lines, a plain walk over the list and the making of the list's walk table (what the
// first rebuild or re-valuation after opening a book pays once, KVWOSWalkTable.h), are measured
// for comparison only.
// KV_BENCH_SIZES="50000,200000,400000" and KV_BENCH_REPS=5 set the sizes and repetitions;
// KV_BENCH_MEMORY=0 leaves the memory out; KV_BENCH_ONLY="0,5" measures only those parts.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KVBenchBook.h"
#include "KVBenchMemory.h"
#include "KVSyntheticBook.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZSaldoVoorspelling.h"
#include "engine/core/KZSaldos.h"
#include "engine/investments/KVKoersImport.h"
#include "engine/investments/KVRV.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/planning/KVBudgetStatus.h"
#include "engine/planning/KVGroepBudget.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/storage/KVReadBookFile.h"

namespace {

using namespace kv;
using TClock = std::chrono::steady_clock;

constexpr int kFirstYear = 2005;
constexpr int kYears = 20;
constexpr int kYear = kFirstYear + kYears - 1;  // the last book year, a whole year before today

TSyntheticBookSpec SpecOf(int transactions) {
  TSyntheticBookSpec spec;
  spec.Transactions = transactions;
  spec.Sources = 300 - 4 * spec.Funds;
  spec.FirstYear = kFirstYear;
  spec.Years = kYears;
  return spec;
}

std::vector<int> EnvList(const char* name, std::vector<int> fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  std::vector<int> out;
  std::stringstream s(v);
  std::string item;
  while (std::getline(s, item, ',')) out.push_back(std::atoi(item.c_str()));
  return out;
}

// The best and the median of `reps` timings of `run` in seconds; `reset` runs untimed after each.
struct TTiming {
  double Best = 0;
  double Median = 0;
};
TTiming Time(int reps, const std::function<void()>& run, const std::function<void()>& reset = {}) {
  std::vector<double> t;
  for (int r = 0; r < reps; ++r) {
    const auto t0 = TClock::now();
    run();
    t.push_back(std::chrono::duration<double>(TClock::now() - t0).count());
    if (reset) reset();
  }
  std::sort(t.begin(), t.end());
  return {t.front(), t[t.size() / 2]};
}

struct TBook : TBenchBookBase {
  explicit TBook(int transactions) {
    session.SelBoekjaar = kYear;
    session.BankFormats.SetCount(65);
    BuildSyntheticBook(ctx, SpecOf(transactions));
    // 55 monthly recurring transactions of the last book year out of the three bank accounts,
    // none of them ever booked.
    for (int k = 1; k <= 55; ++k) {
      AutoOverschrijvingen r;
      r.Jaar = kYear;
      r.VanBron = static_cast<uint16_t>(1 + k % 3);
      r.NaarBron = static_cast<uint16_t>(6 + k);
      r.Bedrag = 10 + k;
      r.StartMaand = 1;
      r.StartDag = static_cast<uint8_t>(1 + k % 28);
      r.StartJaar = kYear;
      r.EindJaar = kYear + 5;
      r.EindMaand = 12;
      r.EindDag = 31;
      r.HerhalingModus = 1;
      r.PerX = 1;
      r.PerMaand = 1;
      r.Omschrijving = "Nooit geboekt " + std::to_string(k);
      book.AutoWOS.Add(r);
    }
  }
};

struct TLine {
  std::string Part;
  std::map<int, TTiming> BySize;
  double Limit200k = 0;  // seconds at 200,000
  double GrowthLimit = 2.2;
  int GrowthFrom = 200000;
  std::string Unit = "ms";
  bool Reference = false;  // measured for comparison, held to nothing
};

double Scale(const std::string& unit) { return unit == "us" ? 1e6 : 1e3; }

void Report(const std::vector<TLine>& lines, const std::vector<int>& sizes) {
  std::printf("\n%-44s", "part");
  for (int n : sizes) std::printf(" %12s", (std::to_string(n / 1000) + "k best").c_str());
  std::printf(" %10s %8s %14s %s\n", "limit200k", "", "growth (limit)", "");
  for (const TLine& l : lines) {
    const double f = Scale(l.Unit);
    std::printf("%-44s", l.Part.c_str());
    for (int n : sizes) {
      const auto it = l.BySize.find(n);
      if (it == l.BySize.end())
        std::printf(" %12s", "-");
      else
        std::printf(" %9.3f %-2s", it->second.Best * f, l.Unit.c_str());
    }
    bool ok = true;
    if (const auto it = l.BySize.find(200000); it != l.BySize.end() && l.Limit200k > 0) {
      std::printf(" %7.3f %-2s", l.Limit200k * f, l.Unit.c_str());
      ok = ok && it->second.Best <= l.Limit200k;
    } else {
      std::printf(" %10s", "-");
    }
    const auto from = l.BySize.find(l.GrowthFrom), to = l.BySize.find(400000);
    if (from != l.BySize.end() && to != l.BySize.end() && from->second.Best > 0) {
      const double growth = to->second.Best / from->second.Best;
      if (l.Reference) {
        std::printf("   400k/%dk %5.2f (-)  ", l.GrowthFrom / 1000, growth);
      } else {
        std::printf("   400k/%dk %5.2f (%.1f)", l.GrowthFrom / 1000, growth, l.GrowthLimit);
        ok = ok && growth <= l.GrowthLimit;
      }
    } else {
      std::printf("   %-22s", "-");
    }
    std::printf("  %s\n", l.Reference ? "reference" : ok ? "ok" : "TOO SLOW");
    for (int n : sizes)
      if (const auto it = l.BySize.find(n); it != l.BySize.end())
        std::printf("%-44s   median at %dk: %.3f %s\n", "", n / 1000, it->second.Median * f, l.Unit.c_str());
  }
}

// The peak of resident memory while the book of 200,000 transactions is opened (read, every
// balance and the index of the transactions by source, as the program opens it), over what was
// resident before, as a multiple of the file's size.
void MeasureOpeningMemory() {
  TBook b(200000);
  char tmpl[] = "/tmp/kvbench-planning-XXXXXX";
  const std::string folder = std::string(mkdtemp(tmpl)) + "/";
  b.session.DataFolder = folder;
  b.session.DataFileName = "SYNTHETISCH.KVD";
  b.ctx.book.AutoWOS.Clear();
  if (!WriteSyntheticBook(b.ctx, SpecOf(200000))) {
    std::printf("the book could not be written\n");
    return;
  }
  const double file = static_cast<double>(std::filesystem::file_size(folder + b.session.DataFileName));
  std::printf("opening the book of 200,000 transactions, file %.1f MiB\n", file / 1048576);
  for (int threads : {8, 2}) {
    double worst = 0;
    for (int rep = 0; rep < 3; ++rep) {
      b.book.Clear();
      b.state.Totals.Clear();
      const long before = PeakResetKb();
      if (before < 0) {
        std::printf("  the peak of resident memory cannot be set back here\n");
        return;
      }
      b.ctx.readThreads = threads;
      if (!ReadBookFile(folder, b.session.DataFileName, b.ctx)) {
        std::printf("  the book could not be read\n");
        return;
      }
      const long readPeak = StatusKb("VmHWM:");
      const long readRss = StatusKb("VmRSS:");
      RebuildSaldos(b.book, b.state.Totals, 30, 25, false);
      b.state.Totals.Clear();
      const long indexBefore = StatusKb("VmRSS:");
      b.book.SaldoIndex.Make(b.book);
      const double peak = static_cast<double>(StatusKb("VmHWM:") - before) * 1024 / file;
      worst = std::max(worst, peak);
      const auto x = [&](long kb) { return static_cast<double>(kb) * 1024 / file; };
      std::printf("    run %d: peak of the reading %.2f, resident after it %.2f, the index %.2f, peak %.2f\n", rep + 1,
                  x(readPeak - before), x(readRss - before), x(StatusKb("VmRSS:") - indexBefore), peak);
    }
    std::printf("  peak while opening with %d reading threads: %.2f x the file (limit 0.90)  %s\n", threads, worst,
                worst <= 0.9 ? "ok" : "TOO BIG");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace

int main() {
  const std::vector<int> sizes = EnvList("KV_BENCH_SIZES", {50000, 200000, 400000});
  const int reps = std::max(1, EnvList("KV_BENCH_REPS", {5})[0]);
  if (EnvList("KV_BENCH_MEMORY", {1})[0] != 0) MeasureOpeningMemory();

  std::vector<TLine> lines(11);
  lines[0] = {"budget planner, five panels and summary", {}, 0.3};
  lines[1] = {"group budget table (months, members)", {}, 0.3};
  lines[2] = {"budget status of a year", {}, 0.1};
  lines[3] = {"52 fund prices imported", {}, 0.2};
  lines[4] = {"forecast, 55 recurring never booked", {}, 0.05};
  lines[5] = {"balance of a source on a date", {}, 8e-6, 1.5, 50000, "us"};
  lines[6] = {"full rebuild of the balances", {}, 0.005};
  lines[7] = {"3 balances on a date right after a change", {}, 0};
  // What the memory of the machine makes of a walk over the whole list, for the rebuild's growth:
  // the same walk reading only each transaction's amount.
  lines[8] = {"reference: a walk reading each amount", {}, 0};
  lines[8].Reference = true;
  lines[9] = {"reference: the walk table made from the list", {}, 0};
  lines[9].Reference = true;
  lines[10] = {"interest over savings accounts, paid per month", {}, 0.05};
  // KV_BENCH_ONLY="5,7" measures only those lines (counted from 0).
  const std::vector<int> only = EnvList("KV_BENCH_ONLY", {});
  const auto measured = [&](int line) { return only.empty() || std::find(only.begin(), only.end(), line) != only.end(); };

  for (int n : sizes) {
    std::printf("building the book of %d transactions...\n", n);
    std::fflush(stdout);
    TBook b(n);
    Book& book = b.book;
    Session& session = b.session;
    const TFormatSettings fs = DutchFormatSettings();

    if (measured(0)) lines[0].BySize[n] = Time(reps, [&] {
      const TPlannerOptions o = PlannerOptionsFor(session, kYear, true, false);
      const TPlannerPanels panels = FillPlannerPanels(book, kYear);
      std::array<TPlannerPanelTotals, kPlannerPanels> totals{};
      std::vector<TKVGridModel> grids(kPlannerPanels + 2, TKVGridModel(fs));
      for (int p = 1; p <= kPlannerPanels; ++p)
        totals[static_cast<std::size_t>(p - 1)] =
            FillPlannerPanelGrid(book, session, o, p, panels.Panel(p), grids[static_cast<std::size_t>(p - 1)]);
      FillPlannerSummary(book, session, o, totals, grids[kPlannerPanels], grids[kPlannerPanels + 1]);
    });
    if (measured(1)) lines[1].BySize[n] = Time(reps, [&] {
      TGroupBudgetOptions o;
      o.Year = kYear;
      o.GroepBronnen = true;
      o.MaandSaldos = true;
      o.View = gbvInkUit;
      TKVGridModel g(fs);
      FillGroupBudgetGrid(book, session, o, g);
    });
    if (measured(2)) lines[2].BySize[n] = Time(reps, [&] {
      TStatusOptions o;
      o.Year = kYear;
      o.Month = 12;
      TKVGridModel income(fs), expense(fs);
      FillBudgetStatus(book, session, o, income, expense);
    });

    // 52 weekly prices of the first fund in the first book year; afterwards the price changes
    // go again and the fund is re-valued, untimed, so that every repetition meets the same book.
    TKoersImportList prices;
    for (int k = 0; k < 52; ++k) {
      TKoersImportRecord r;
      r.Naam = book.Belfondsen[1].Naam;
      r.Koers = 20 + 0.25 * k;
      r.Datum = EncodeDate(kFirstYear, 1, 3) + 7 * k;
      r.Fonds = 1;
      prices.Records.push_back(r);
    }
    const std::vector<bool> ticked(52, true);
    const int koersBron = book.Belfondsen[1].KoersBronNr;
    if (measured(3)) lines[3].BySize[n] = Time(
        reps, [&] { BookKoersImport(book, session, prices, ticked); },
        [&] {
          std::vector<WOSPointer> imported;
          for (WOSPointer t = book.FirstWOS(); t; t = t->Next())
            if (t->VanBron == koersBron || t->NaarBron == koersBron) imported.push_back(t);
          for (WOSPointer t : imported) DeleteWOS(book, t, false, false, false);
          RebuildBelfonds(book, session, kFirstYear, 1, false);
        });

    if (measured(4)) lines[4].BySize[n] = Time(reps, [&] {
      const double saldo = SaldoVoorspelling(book, session, 1, false, kYear, session.Today() + 365);
      if (saldo == -1) std::printf("the forecast failed\n");
    });

    // A balance on a date: every source in turn, on the last day of each month of the last year.
    constexpr int kCalls = 20000;
    if (measured(5)) {
      const TTiming saldo = Time(reps, [&] {
        double sum = 0;
        for (int k = 0; k < kCalls; ++k)
          sum += BronSaldoOnDate(book, 1 + k % 300, EncodeDate(kYear, 1 + k % 12, 28), true);
        if (sum == 0.123) std::printf("-");
      });
      lines[5].BySize[n] = {saldo.Best / kCalls, saldo.Median / kCalls};
    }

    if (measured(6)) lines[6].BySize[n] = Time(reps, [&] { RebuildSaldos(book, 0, 1, false); });

    if (measured(8)) lines[8].BySize[n] = Time(reps, [&] {
      double sum = 0;
      for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) sum += t->Bedrag;
      if (sum == 0.123) std::printf("-");
    });

    if (measured(9)) lines[9].BySize[n] = Time(reps, [&] {
      book.WOS.DropWalkTable();
      if (book.WOS.WalkTable().Count() != static_cast<std::size_t>(book.WOS.Count())) std::printf("-");
    });

    // The interest window's savings table of the last year in its "paid interest" mode: the
    // interest each bank account received from the interest source per month and in the year.
    if (measured(10)) {
      const std::string folder = "/nonexistent/";
      TRenteHistories rentes(folder);
      TRVTabellen rv(book, session, rentes);
      rv.Jaar = kYear;
      rv.Opties.Mode = rvUitgekeerd;
      rv.Opties.RenteBron = RVDefaultRenteBron(book, kYear, "");
      if (rv.Opties.RenteBron <= 0) rv.Opties.RenteBron = 7;
      lines[10].BySize[n] = Time(reps, [&] {
        TKVGridModel g(fs);
        rv.Update(1, g);
      });
    }

    // What a change costs the next questions: the book told of a change, then three balances.
    if (measured(7)) lines[7].BySize[n] = Time(reps, [&] {
      book.MarkChanged();
      double sum = 0;
      for (int k = 1; k <= 3; ++k) sum += BronSaldoOnDate(book, k, EncodeDate(kYear, 12, 28), true);
      if (sum == 0.123) std::printf("-");
    });
  }
  Report(lines, sizes);
  return 0;
}
