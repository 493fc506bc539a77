// Opening (read and all year balances) and saving a book of 200,000 transactions, next to a
// plain read and a plain write of the same number of bytes, so that the cost of the book file
// itself shows. KV_BENCH_TRANSACTIONS sets another size. The opening also reports the memory it
// takes, as multiples of the file size: the peak while opening (peak_x_file) and the book once
// open (book_x_file), both over the resident memory before the opening, with the previous book
// emptied; the same for the book under a scrambler password and as an AES book. The series
// BM_OpenBookSeries/BM_SaveBookSeries opens and saves books of 20,000 up to 400,000
// transactions (KV_BENCH_SERIES=0 leaves it out). BM_OpenToPlainRatio and BM_OpenWithBackup
// time the opening in turns with its reference in each iteration and print the ratios
// (open_x_plain; backup_x_bare for the opening backup as made now, by a worker while the opening
// goes on, with its minimum, median and maximum over the iterations; inline_x_bare for the
// in-kernel copy on the opening's thread and flushed_x_bare for the flushed copy made before).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KVBenchBook.h"
#include "KVBenchMemory.h"
#include "KVSyntheticBook.h"
#include "engine/core/KVCodeer.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace {

using namespace kv;

// One book, its state and its folder for all benchmarks of the run.
struct TBenchBook : TBenchBookBase {
  TBenchBook() {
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
  }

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

// One opening measured for memory: the book emptied and the freed memory given back first, the
// peak of resident memory set back to what is resident now (Linux: clear_refs 5).
void MeasureOpenMemory(benchmark::State& state, TBookFileContext& ctx, const std::string& folder,
                       const std::string& fileName, std::uintmax_t size) {
  ctx.book.Clear();
  ctx.state.Totals.Clear();
  const long before = PeakResetKb();
  if (before < 0) return;  // the peak could not be set back
  if (!ReadBookFile(folder, fileName, ctx)) return;
  RebuildSaldos(ctx.book, ctx.state.Totals, 30, 25, false);
  const double file = static_cast<double>(size);
  state.counters["peak_x_file"] = static_cast<double>(StatusKb("VmHWM:") - before) * 1024 / file;
  state.counters["book_x_file"] = static_cast<double>(StatusKb("VmRSS:") - before) * 1024 / file;
}

void BM_OpenBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  for (auto _ : state) {
    if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, b.state.Totals, 30, 25, false);
    benchmark::DoNotOptimize(b.book.Bronnen[1].Inkomsten[YearSlot(2020)]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
  state.counters["transactions"] = b.book.WOS.Count();
  MeasureOpenMemory(state, b.ctx, b.folder, b.session.DataFileName, b.size);
}

// The opening as it was: the year totals in a second pass over the transactions.
void BM_OpenBookTwoPasses(benchmark::State& state) {
  TBenchBook& b = Bench();
  for (auto _ : state) {
    if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, 30, 25, false);
    benchmark::DoNotOptimize(b.book.Bronnen[1].Inkomsten[YearSlot(2020)]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
}

// The plain read and decode of the same bytes: the file read whole, unscrambled with the key of
// a book without password, the image decoded; no checks of the file, no balances.
std::string PlainImage(const std::string& path) {
  std::string bytes = ReadAll(path);
  TFileKey key{};
  DeriveFileKey(kGeenWachtwoord, key);
  ScrambleBuffer(bytes, kScramblerPlainLength, true, key);
  return bytes;
}

void BM_PlainReadAndDecode(benchmark::State& state) {
  TBenchBook& b = Bench();
  for (auto _ : state) benchmark::DoNotOptimize(ReadBookImage(PlainImage(b.path), b.ctx).Removed);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.size));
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

// Opening and saving the same book under a scrambler password, and opening it as an AES book.
struct TProtectedBook {
  TProtectedBook(TBenchBook& b, bool aes)
      : bench(b), plainName(b.session.DataFileName), name(aes ? "AES.KVD" : "GEHEIM.KVD") {
    if (!ReadBookFile(b.folder, plainName, b.ctx)) std::abort();
    const std::string password = aes ? "Een AES wachtwoord" : "GEHEIM";
    b.session.DataFileName = name;
    b.state.CurrentPassword = aes ? PasswordFieldText(password) : password;
    b.state.FullPassword = aes ? password : "";
    b.state.IsAESBook = aes;
    b.ctx.askPassword = [password](const std::string&, const std::string&, int, std::string& pw) {
      pw = password;
      return true;
    };
    if (!KVStoreFiles2(b.ctx, false)) std::abort();
    size = std::filesystem::file_size(b.folder + name);
  }
  ~TProtectedBook() {
    bench.session.DataFileName = plainName;
    bench.state.CurrentPassword.clear();
    bench.state.FullPassword.clear();
    bench.state.IsAESBook = false;
    bench.ctx.askPassword = nullptr;
  }
  TBenchBook& bench;
  std::string plainName, name;
  std::uintmax_t size = 0;
};

void OpenProtectedBook(benchmark::State& state, bool aes) {
  TBenchBook& b = Bench();
  TProtectedBook book(b, aes);
  for (auto _ : state) {
    if (!ReadBookFile(b.folder, book.name, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, b.state.Totals, 30, 25, false);
    benchmark::DoNotOptimize(b.book.Bronnen[1].Inkomsten[YearSlot(2020)]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(book.size));
  MeasureOpenMemory(state, b.ctx, b.folder, book.name, book.size);
}

void BM_OpenScrambledBook(benchmark::State& state) { OpenProtectedBook(state, false); }
void BM_OpenAesBook(benchmark::State& state) { OpenProtectedBook(state, true); }

void BM_SaveScrambledBook(benchmark::State& state) {
  TBenchBook& b = Bench();
  TProtectedBook scrambled(b, false);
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

// Opening next to the plain read and decode of the same file, in turns within each iteration
// so that both meet the same machine: the ratio is open / plain (the plain reader here decodes
// the image into records, as ReadBookImage does, without the file's checks and the balances).
void BM_OpenToPlainRatio(benchmark::State& state) {
  TBenchBook& b = Bench();
  using TClock = std::chrono::steady_clock;
  double open = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = TClock::now();
    if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, b.state.Totals, 30, 25, false);
    const auto t1 = TClock::now();
    benchmark::DoNotOptimize(ReadBookImage(PlainImage(b.path), b.ctx).Removed);
    const auto t2 = TClock::now();
    open += std::chrono::duration<double, std::milli>(t1 - t0).count();
    plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n;
  state.counters["plain_ms"] = plain / n;
  state.counters["open_x_plain"] = open / plain;
}

// The opening with its backup, in turns within each iteration: the bare opening (the book read
// and its year balances); the opening as the program makes it now (the backup's worker started
// once the book is read and marked, copying and flushing while the balances are made:
// with_backup_ms until the opening is done, and settle_ms what the next save or the close then
// still waits for); the in-kernel copy on the opening's own thread, its flush left for later, as
// the program made it before the worker (inline_copy_ms); and the flushed copy through user
// space made before that (flushed_copy_ms).
void BM_OpenWithBackup(benchmark::State& state) {
  TBenchBook& b = Bench();
  using TClock = std::chrono::steady_clock;
  auto ms = [](TClock::time_point a, TClock::time_point z) {
    return std::chrono::duration<double, std::milli>(z - a).count();
  };
  const std::string backups = b.folder + "Backups/";
  std::filesystem::create_directories(backups);
  TBackupContext ctx;
  ctx.backupDir = backups;
  TPendingBackup pending;
  ctx.pending = &pending;
  auto read = [&b, &state] {
    if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
  };
  auto balances = [&b] { RebuildSaldos(b.book, b.state.Totals, 30, 25, false); };
  std::vector<double> bare, now, settle, inline_copy, flushed;
  // The four cases take turns in a rotating order, so that none always follows the same one
  // (the disk still writing back the previous copy slows whatever comes next).
  int turn = 0;
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k) {
      switch ((turn + k) % 4) {
        case 0: {
          const auto t0 = TClock::now();
          read();
          balances();
          bare.push_back(ms(t0, TClock::now()));
          break;
        }
        case 1: {
          const auto t0 = TClock::now();
          read();
          if (!MakeBackup2(b.path, bkOpening, ctx)) state.SkipWithError("no backup");
          balances();
          const auto t1 = TClock::now();
          if (!SettleBackup(pending)) state.SkipWithError("backup not settled");
          now.push_back(ms(t0, t1));
          settle.push_back(ms(t1, TClock::now()));
          break;
        }
        case 2: {
          const auto t0 = TClock::now();
          read();
          std::string temp;
          {
            TSafeFileWriter w(backups + "SYNTHETISCH_inline.KVU");
            w.CopyFrom(b.path);
            temp = w.Detach();
            MarkFileAs(temp, false);
          }
          balances();
          inline_copy.push_back(ms(t0, TClock::now()));
          std::filesystem::remove(temp);
          break;
        }
        default: {
          const auto t0 = TClock::now();
          read();
          balances();
          if (!DPCopyFile(b.path, backups + "SYNTHETISCH_flushed.KVU", false)) state.SkipWithError("not copied");
          flushed.push_back(ms(t0, TClock::now()));
        }
      }
    }
    ++turn;
  }
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  };
  // Each iteration's own ratio, so that a slow moment of the machine weighs on both sides.
  auto ratios = [&bare](const std::vector<double>& v) {
    std::vector<double> r;
    for (std::size_t i = 0; i < v.size(); ++i) r.push_back(v[i] / bare[i]);
    std::sort(r.begin(), r.end());
    return r;
  };
  state.counters["bare_ms"] = mean(bare);
  state.counters["with_backup_ms"] = mean(now);
  state.counters["settle_ms"] = mean(settle);
  state.counters["inline_copy_ms"] = mean(inline_copy);
  state.counters["flushed_copy_ms"] = mean(flushed);
  const std::vector<double> r = ratios(now), ri = ratios(inline_copy);
  if (!r.empty()) {
    state.counters["backup_x_bare_min"] = r.front();
    state.counters["backup_x_bare_med"] = r[r.size() / 2];
    state.counters["backup_x_bare_max"] = r.back();
    state.counters["inline_x_bare_min"] = ri.front();
    state.counters["inline_x_bare_med"] = ri[ri.size() / 2];
    state.counters["inline_x_bare_max"] = ri.back();
  }
  state.counters["backup_x_bare"] = mean(now) / mean(bare);
  state.counters["inline_x_bare"] = mean(inline_copy) / mean(bare);
  state.counters["flushed_x_bare"] = mean(flushed) / mean(bare);
}

BENCHMARK(BM_OpenBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToPlainRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenWithBackup)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_OpenBookTwoPasses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadAndDecode)->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_OpenAesBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScrambledBook)->Unit(benchmark::kMillisecond);

// The series: a book of each size in its own folder, opened and saved, beside a plain read and
// a plain flushed write of its bytes.
struct TSeriesBook {
  explicit TSeriesBook(int transactions) {
    char tmpl[] = "/tmp/kvbench-series-XXXXXX";
    folder = std::string(mkdtemp(tmpl)) + "/";
    session.DataFolder = folder;
    session.DataFileName = "REEKS.KVD";
    session.SelBoekjaar = 2025;
    session.BankFormats.SetCount(65);
    TSyntheticBookSpec spec;
    spec.Transactions = transactions;
    if (!WriteSyntheticBook(ctx, spec)) std::abort();
    path = folder + session.DataFileName;
    size = std::filesystem::file_size(path);
  }
  ~TSeriesBook() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
  std::string folder, path;
  std::uintmax_t size = 0;
};

// One series book at a time: the one of the size asked for, the one before it dropped.
TSeriesBook& SeriesBook(int transactions) {
  Bench();  // the dialog host
  static std::unique_ptr<TSeriesBook> book;
  static int made = 0;
  if (!book || made != transactions) {
    book.reset();
    book = std::make_unique<TSeriesBook>(transactions);
    made = transactions;
  }
  return *book;
}

void BM_OpenBookSeries(benchmark::State& state) {
  TSeriesBook& b = SeriesBook(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, b.state.Totals, 30, 25, false);
  }
  state.counters["MB"] = static_cast<double>(b.size) / 1e6;
  MeasureOpenMemory(state, b.ctx, b.folder, b.session.DataFileName, b.size);
}

void BM_PlainReadAndDecodeSeries(benchmark::State& state) {
  TSeriesBook& b = SeriesBook(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadBookImage(PlainImage(b.path), b.ctx).Removed);
}

void BM_SaveBookSeries(benchmark::State& state) {
  TSeriesBook& b = SeriesBook(static_cast<int>(state.range(0)));
  if (!ReadBookFile(b.folder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
  for (auto _ : state)
    if (!KVStoreFiles2(b.ctx, false)) state.SkipWithError("book not saved");
}

void BM_PlainSafeWriteSeries(benchmark::State& state) {
  TSeriesBook& b = SeriesBook(static_cast<int>(state.range(0)));
  const std::string bytes = ReadAll(b.path);
  const std::string target = b.folder + "KOPIE.KVD";
  for (auto _ : state) WriteFileSafely(target, bytes);
}

bool SeriesWanted() {
  const char* v = std::getenv("KV_BENCH_SERIES");
  return !(v && std::string(v) == "0");
}

[[maybe_unused]] const bool kSeriesRegistered = [] {
  if (!SeriesWanted()) return false;
  // Each size runs its four measurements together, so each book is made once.
  for (int n : {20000, 50000, 100000, 200000, 400000}) {
    benchmark::RegisterBenchmark("BM_OpenBookSeries", BM_OpenBookSeries)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainReadAndDecodeSeries", BM_PlainReadAndDecodeSeries)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SaveBookSeries", BM_SaveBookSeries)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainSafeWriteSeries", BM_PlainSafeWriteSeries)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
