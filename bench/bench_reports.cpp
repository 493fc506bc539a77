// The database export of a book of 200,000 transactions over ten years: the whole archive
// written into a scratch folder, with its size, the largest table's raw size and the peak of
// resident memory the export added (the tables stream into the archive, so the peak stays near
// one chunk of a table and far below the transaction table's text). The transaction table's
// text on its own is measured beside it. KV_BENCH_TRANSACTIONS sets another size.
//
// The report worksheet's recalculation: a sheet of 26 columns whose every cell is a formula, at
// 100 to 500 rows. With the references pointing up their column the first pass computes every
// cell; with them pointing to the right each pass computes one more column, so the sheet takes
// 26 passes. Both are reported per cell visited, which stays flat when the work is linear in the
// cells per pass.
//
// The functions over the book, on the generated book with 300 sources: a full sheet whose every
// cell asks BRON[..].SALDO[..] of another source and day, and sheets of VANNAAR totals over 1 to
// 10 whole years.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "KVBenchBook.h"
#include "KVBenchMemory.h"
#include "KVSyntheticBook.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/reports/KVExportDB.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/reports/KVReportBook.h"
#include "engine/reports/KVReportCalc.h"
#include "engine/reports/KVReportGeneral.h"
#include "engine/reports/KVReportSheet.h"

namespace {

using namespace kv;

struct TExportDBBench : TBenchBookBase {
  TExportDBBench() {
    TSyntheticBookSpec spec;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    BuildSyntheticBook(ctx, spec);
    folder = std::filesystem::temp_directory_path() / ("kv_bench_exportdb_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  ~TExportDBBench() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
};

TExportDBBench& Bench() {
  static TExportDBBench bench;
  return bench;
}

void BM_ExportDBArchive(benchmark::State& state) {
  TExportDBBench& b = Bench();
  const std::string archive = (b.folder / "Bench_Database.zip").string();
  const TFormatSettings fs = DutchFormatSettings();
  long peakKb = 0;
  for (auto _ : state) {
    const long before = PeakResetKb();
    std::vector<TDBTableFailure> failures;
    WriteDBArchive(archive, b.book, fs, DBTableCatalogue(), failures);
    if (before >= 0) peakKb = std::max(peakKb, StatusKb("VmHWM:") - before);
    if (!failures.empty()) state.SkipWithError(failures.front().Message.c_str());
  }
  state.counters["transactions"] = b.book.WOS.Count();
  state.counters["zip_MB"] = static_cast<double>(std::filesystem::file_size(archive)) / 1e6;
  state.counters["peak_added_MB"] = static_cast<double>(peakKb) / 1024;
  state.counters["table1_MB"] =
      static_cast<double>(DBTableText(DBTableCatalogue()[0], b.book, fs).size()) / 1e6;
}
BENCHMARK(BM_ExportDBArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

// The transaction table's lines alone, without compressing or writing.
void BM_ExportDBTransactionLines(benchmark::State& state) {
  TExportDBBench& b = Bench();
  const TFormatSettings fs = DutchFormatSettings();
  for (auto _ : state) {
    std::unique_ptr<TDBRows> rows = DBTableCatalogue()[0].Open(b.book, fs);
    std::string line;
    std::size_t bytes = 0;
    while (rows->Next(line)) bytes += line.size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ExportDBTransactionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// A sheet of `rows` x 26 formulas. Upward: each cell adds its upper neighbour and a share of its
// left neighbour in the row above. Rightward: each cell uses its right neighbour.
void FillReportBenchSheet(TReportSheet& sheet, int rows, bool rightward) {
  sheet.Clear();
  sheet.RowCount = static_cast<uint16_t>(rows);
  sheet.ColCount = kReportColumns;
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= rows; ++r) {
      std::string f;
      if (rightward)
        f = c == kReportColumns ? "=" + std::to_string(r) + "*1,5" : "=" + CellAddress(c + 1, r) + "+1";
      else if (r == 1)
        f = "=" + std::to_string(c) + "+HJAAR/1000";
      else
        f = "=" + CellAddress(c, r - 1) + "+" + CellAddress(c == 1 ? 1 : c - 1, r - 1) + "*0,01-(2^2)/4";
      sheet.Cell(c, r).Text = f;
    }
}

void ReportRecalcBench(benchmark::State& state, bool rightward) {
  TBenchBookBase base;
  TReportSheet sheet;
  TReportView view;
  TReportNoFunctions none;
  TReportCalc calc(sheet, view, none, TReportContext{base.book, base.session, DutchFormatSettings(), {}});
  const int rows = static_cast<int>(state.range(0));
  FillReportBenchSheet(sheet, rows, rightward);
  for (auto _ : state) {
    calc.CalculateReport();
    benchmark::DoNotOptimize(sheet.Cell(1, rows).Value);
  }
  if (sheet.Cell(1, rows).ErrorCode != 0 || !sheet.Cell(1, rows).Computed)
    state.SkipWithError("the sheet did not compute");
  const double cellsPerPass = static_cast<double>(rows) * kReportColumns;
  state.counters["passes"] = calc.PassCount();
  state.counters["cells"] = cellsPerPass;
  state.counters["ns_per_cell_pass"] = benchmark::Counter(
      cellsPerPass * calc.PassCount(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(static_cast<int64_t>(cellsPerPass));
}

void BM_ReportRecalcUpward(benchmark::State& state) { ReportRecalcBench(state, false); }
BENCHMARK(BM_ReportRecalcUpward)
    ->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Arg(500)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReportRecalcRightward(benchmark::State& state) { ReportRecalcBench(state, true); }
BENCHMARK(BM_ReportRecalcRightward)
    ->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Arg(500)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

struct TReportBookBench : TBenchBookBase {
  TReportBookBench() {
    TSyntheticBookSpec spec;
    spec.Sources = 300;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    BuildSyntheticBook(ctx, spec);
    first = spec.FirstYear;
    years = spec.Years;
    for (int i = 1; i <= book.Bronnen.Count(); ++i) {
      const std::string& n = book.Bronnen[i].Naam;
      if (!n.empty() && n.find_first_of("[],\"$") == std::string::npos) names.push_back(n);
    }
  }
  int first = 0;
  int years = 0;
  std::vector<std::string> names;  // sources whose names can stand in a formula as written
};

TReportBookBench& ReportBookBench() {
  static TReportBookBench bench;
  return bench;
}

void BM_ReportSaldoSheet(benchmark::State& state) {
  TReportBookBench& b = ReportBookBench();
  TReportSheet sheet;
  TReportView view;
  TReportBookFunctions bookFunctions;
  TReportGeneralFunctions functions(&bookFunctions);
  TReportCalc calc(sheet, view, functions, TReportContext{b.book, b.session, DutchFormatSettings(), {}});
  const TDateTime start = EncodeDate(b.first, 1, 1);
  const int days = static_cast<int>(EncodeDate(b.first + b.years - 1, 12, 31) - start);
  int n = 0;
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r, ++n) {
      const std::string& name = b.names[static_cast<std::size_t>(n) % b.names.size()];
      const int day = static_cast<int>((static_cast<long long>(n) * 7919) % days);
      sheet.Cell(c, r).Text = "=Bron[" + name + "].Saldo[" + std::to_string(static_cast<int>(start) + day) + "]";
    }
  for (auto _ : state) calc.CalculateReport();
  // Every cell computed, and every 97th checked against the balance engine.
  int failed = 0;
  int differ = 0;
  n = 0;
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r, ++n) {
      const ReportEntry& e = sheet.Cell(c, r);
      failed += e.ErrorCode != 0;
      if (n % 97 != 0) continue;
      const int bron = FindBronByName(b.book, b.names[static_cast<std::size_t>(n) % b.names.size()]);
      const int day = static_cast<int>((static_cast<long long>(n) * 7919) % days);
      differ += e.Value != BronSaldoOnDate(b.book, bron, start + day, true);
    }
  if (failed > 0) state.SkipWithError("cells failed");
  if (differ > 0) state.SkipWithError("balances differ from the balance engine");
  state.counters["cells"] = n;
  state.counters["us_per_balance"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReportSaldoSheet)->Unit(benchmark::kMillisecond)->Iterations(2);

// 26 x 4 cells of VANNAAR[ALLE,source,...] over the first `years` book years.
void BM_ReportVanNaarSheet(benchmark::State& state) {
  TReportBookBench& b = ReportBookBench();
  TReportSheet sheet;
  sheet.RowCount = 4;
  TReportView view;
  TReportBookFunctions bookFunctions;
  TReportGeneralFunctions functions(&bookFunctions);
  TReportCalc calc(sheet, view, functions, TReportContext{b.book, b.session, DutchFormatSettings(), {}});
  const int years = static_cast<int>(state.range(0));
  int n = 0;
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= 4; ++r, ++n)
      sheet.Cell(c, r).Text = "=VanNaar[ALLE," + b.names[static_cast<std::size_t>(n) % b.names.size()] +
                              ",DATUM(1,1," + std::to_string(b.first) + "),DATUM(31,12," +
                              std::to_string(b.first + years - 1) + ")]";
  for (auto _ : state) calc.CalculateReport();
  if (sheet.Cell(1, 1).ErrorCode != 0) state.SkipWithError("cells failed");
  state.counters["cells"] = n;
  state.SetComplexityN(years);
}
BENCHMARK(BM_ReportVanNaarSheet)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace


