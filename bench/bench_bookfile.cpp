// Opening (read and all year balances) and saving a book of 200,000 transactions, next to a
// plain read and a plain write of the same number of bytes, so that the cost of the book file
// itself shows. KV_BENCH_TRANSACTIONS sets another size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KVSyntheticBook.h"
#include "engine/core/KVCodeer.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KZFileUtils.h"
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

// The scrambler over the book's bytes: the table form the program uses, and next to it, in the
// same run, the former form with three remainders per byte (the same bytes come out).
void ScramblePerByte(std::string& data, std::size_t header, const TFileKey& k) {
  for (std::size_t pos = header; pos < data.size(); pos += kScrambleBlockSize) {
    const std::size_t n = std::min<std::size_t>(kScrambleBlockSize, data.size() - pos);
    auto* p = reinterpret_cast<uint8_t*>(data.data() + pos);
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t i = j + 1;
      p[j] = static_cast<uint8_t>(static_cast<uint8_t>(p[j] + k[i % 9]) ^ static_cast<uint8_t>(k[i % 10] ^ (i % 255)));
    }
  }
}

TFileKey BenchKey() {
  TFileKey key{};
  DeriveFileKey("GEHEIM", key);
  return key;
}

void BM_Scramble(benchmark::State& state) {
  TBenchBook& b = Bench();
  std::string bytes = ReadAll(b.path);
  const TFileKey key = BenchKey();
  for (auto _ : state) {
    ScrambleBuffer(bytes, kScramblerPlainLength, false, key);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_ScramblePerByte(benchmark::State& state) {
  TBenchBook& b = Bench();
  std::string bytes = ReadAll(b.path);
  const TFileKey key = BenchKey();
  for (auto _ : state) {
    ScramblePerByte(bytes, kScramblerPlainLength, key);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// Opening and saving the same book under a scrambler password.
struct TScrambledBook {
  explicit TScrambledBook(TBenchBook& b) : bench(b), plainName(b.session.DataFileName) {
    if (!ReadBookFile(b.folder, plainName, b.ctx)) std::abort();
    b.session.DataFileName = "GEHEIM.KVD";
    b.state.CurrentPassword = "GEHEIM";
    b.book.Opties.UseRijndael = false;
    b.ctx.askPassword = [](const std::string&, const std::string&, int, std::string& pw) {
      pw = "GEHEIM";
      return true;
    };
    if (!KVStoreFiles2(b.ctx, false)) std::abort();
  }
  ~TScrambledBook() {
    bench.session.DataFileName = plainName;
    bench.state.CurrentPassword.clear();
    bench.ctx.askPassword = nullptr;
  }
  TBenchBook& bench;
  std::string plainName;
};

void BM_OpenScrambledBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  TScrambledBook scrambled(b);
  for (auto _ : state) {
    if (!ReadBookFile(b.folder, "GEHEIM.KVD", b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, 30, 25, false);
    benchmark::DoNotOptimize(b.book.Bronnen[1].Inkomsten[YearSlot(2020)]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

void BM_SaveScrambledBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  TScrambledBook scrambled(b);
  for (auto _ : state)
    if (!KVStoreFiles2(b.ctx, false)) state.SkipWithError("book not saved");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

// The opening backup: the book copied through a temporary file that replaces the target, as the
// program copies (blocks of 1 MiB), and beside it the same copy in steps of 8 KB.
void BM_CopyBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  const std::string target = b.folder + "BACKUP.KVD";
  for (auto _ : state)
    if (!DPCopyFile(b.path, target, false)) state.SkipWithError("not copied");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

void BM_CopyBookIn8KSteps(benchmark::State& state) {
  TBenchBook& b = Bench();
  const std::string target = b.folder + "BACKUP8K.KVD";
  std::vector<char> buf(8192);
  for (auto _ : state) {
    std::ifstream in(b.path, std::ios::binary);
    TSafeFileWriter out(target);
    for (;;) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      const auto n = static_cast<std::size_t>(in.gcount());
      out.Write(buf.data(), n);
      if (n < buf.size()) break;
    }
    out.Commit();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBookImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBookImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSafeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBookIn8KSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scramble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScramblePerByte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScrambledBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScrambledBook)->Unit(benchmark::kMillisecond);

}  // namespace
