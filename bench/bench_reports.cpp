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
#include "engine/reports/KVReportCalc.h"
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

}  // namespace

