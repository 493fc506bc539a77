// The database export of a book of 200,000 transactions over ten years: the whole archive
// written into a scratch folder, with its size, the largest table's raw size and the peak of
// resident memory the export added (the tables stream into the archive, so the peak stays near
// one chunk of a table and far below the transaction table's text). The transaction table's
// text on its own is measured beside it. KV_BENCH_TRANSACTIONS sets another size.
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

}  // namespace
