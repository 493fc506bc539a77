// Opening (read and all year balances) and saving a book of 200,000 transactions, next to a
// plain read and a plain write of the same number of bytes, so that the cost of the book file
// itself shows. KV_BENCH_TRANSACTIONS sets another size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KVSyntheticBook.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace {

using namespace kv;

// A quiet dialog host: a benchmark has nobody to answer.
class TQuietHost : public TDialogHost {
public:
  int MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override {
    return CarefulAnswer(buttons);
  }
  bool InputText(const std::string&, const std::string&, std::string&, int) override { return false; }
};

// One book, its state and its folder for all benchmarks of the run.
struct TBenchBook {
  TBenchBook() {
    InstallDialogHost(&host);
    char tmpl[] = "/tmp/kvbench-XXXXXX";
    folder = std::string(mkdtemp(tmpl)) + "/";
    session.DataFolder = folder;
    session.DataFileName = "SYNTHETISCH.KVD";
    session.SelBoekjaar = 2025;
    session.BankFormats.SetCount(65);
    TSyntheticBookSpec spec;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    if (!WriteSyntheticBook(ctx, spec)) std::abort();
    path = folder + session.DataFileName;
    size = std::filesystem::file_size(path);
  }
  ~TBenchBook() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    InstallDialogHost(nullptr);
  }

  TQuietHost host;
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
  std::string folder, path;
  std::uintmax_t size = 0;
};

TBenchBook& Bench() {
  static TBenchBook b;
  return b;
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(f.tellg()), '\0');
  f.seekg(0);
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void BM_OpenBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  for (auto _ : state) {
    if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, 30, 25, false);
    benchmark::DoNotOptimize(b.book.Bronnen[1].Inkomsten[YearSlot(2020)]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
  state.counters["transactions"] = b.book.WOS.Count();
}

void BM_SaveBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
  for (auto _ : state)
    if (!KVStoreFiles2(b.ctx, false)) state.SkipWithError("book not saved");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

// The two halves without file and cipher: building the plain image and reading it back.
void BM_BuildBookImage(benchmark::State& state) {
  TBenchBook& b = Bench();
  if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
  const TSaveStamp stamp{1, 2, b.clock.Now()};
  for (auto _ : state) benchmark::DoNotOptimize(BuildBookImage(b.ctx, false, stamp));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

void BM_ReadBookImage(benchmark::State& state) {
  TBenchBook& b = Bench();
  if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
  const std::string image = BuildBookImage(b.ctx, false, TSaveStamp{1, 2, b.clock.Now()});
  for (auto _ : state) benchmark::DoNotOptimize(ReadBookImage(image, b.ctx).Removed);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

void BM_PlainRead(benchmark::State& state) {
  TBenchBook& b = Bench();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(b.path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

// The same bytes written as the book is: beside the target, flushed to disk and renamed.
void BM_PlainSafeWrite(benchmark::State& state) {
  TBenchBook& b = Bench();
  const std::string bytes = ReadAll(b.path);
  const std::string target = b.folder + "KOPIE.KVD";
  for (auto _ : state) WriteFileSafely(target, bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// The same bytes through a plain stream, without flushing to disk.
void BM_PlainWrite(benchmark::State& state) {
  TBenchBook& b = Bench();
  const std::string bytes = ReadAll(b.path);
  const std::string target = b.folder + "KOPIE2.KVD";
  for (auto _ : state) {
    std::ofstream f(target, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBookImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBookImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

}  // namespace
