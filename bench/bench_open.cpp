// Opening a book against the plain reference reader (KVPlainBookReader.h), on the synthetic book
// of 300 sources and 20 years with 50,000, 200,000 and 400,000 transactions, on a user's machine
// of its own (KVBenchMachine.h). Before anything is timed, the plain reader's totals are compared with
// the year tables of the opened book; a difference stops the benchmark with an error.
//
// BM_OpenToPlainReader/N: in this process, the file in the page cache, in turns within each
//   iteration: the opening (the book file read and all year balances) and the plain reader.
//   open_x_plain is their ratio; heap_per_tx what the opened book holds on the heap beside its
//   transaction blocks, per transaction; first_open_ms the opening into a book that held none
//   before (each timed opening reads into the book the one before filled).
// BM_FreshProcess/N: each measurement a process of its own (this program started again with
//   --kv-once), timed from the moment it is started to the moment it notes that its work is done
//   (its end is not waited for), in turns within each iteration:
//     none   nothing: what starting this program costs;
//     plain  the plain reader;
//     open   the opening alone (the book file read and all year balances);
//     run    the program's run without windows: the start (folders, settings key, bank
//            formats) and the first book opened from the command line as the program opens it
//            (tests, open marker, balances, recent books, the opening backup, the questions
//            after opening), until the book is open.
//   Counters *_ms are whole processes; run_start_ms and run_open_ms are the run's two steps
//   inside its process, boxes the messages it showed (0: it asked and warned nothing);
//   run_x_plain and open_x_plain the ratios of whole processes (of the sums, and _min, _med and
//   _max of the turns one by one), and fixed_ms = run - open, what the run costs beyond the
//   opening.
// BM_OpenAndCloseUnchanged/N: in this process, in turns within each iteration: the bare read (the
//   book file read and all year balances, as BM_OpenToPlainReader's opening without the index,
//   which the program leaves until its worksheet is painted), and a run's opening of the book
//   as the program opens it from the command line (the run's start itself not timed; what waits
//   for the worksheet's paint is run after the opening is timed), then, half a second later, the
//   close of that run without any change: nothing is to be written but the open marker. Each
//   close is checked: `written` is the share of closes after which the book file held other bytes
//   or another time (the file is put back as it was for the next turn). The two take turns in
//   going first. open_ms, close_ms and bare_ms are means (_med_ms medians); open_x_bare the ratio
//   of the means, with _min, _med and _max of the turns one by one.
// BM_LookUnchanged/N: in this process, on the book opened and its balances made, each iteration:
//   the fingerprint taken at the opening (take_ms: what the opening waits for), the sum of the
//   file's transactions that a thread of its own makes after the first paint (file_sum_ms, here
//   made at once), and the look of the close whether a save would write what the file holds
//   (look_ms), and of that look the rest of the book laid out and summed (rest_ms) and the
//   transactions in memory summed on one thread (memory_sum_1t_ms; the look sums them on
//   several); `unchanged` is the share of looks that found the book unchanged (it is).
// BM_TickAndCloseAfterSave/N: in this process, each iteration a run opens the book as the program
//   opens it from the command line (not timed), books a transaction before the last one (a
//   receipt of last week) and saves the book as Ctrl+S does, with the automatic save set to save
//   without asking; two seconds later (the fingerprint of that save is made meanwhile) the
//   automatic save's turn comes with nothing changed since (tick_ms), and then the close
//   (close_ms). tick_written and close_written are the shares of turns and closes after which the
//   book file was another one or held other bytes (neither should write). Medians (_med_ms) beside
//   the means; the file is put back as it was for the next turn.
// The book of every measurement is numbered as an earlier version's sessions left it: one
// transaction in seven booked after those behind it, gaps of deleted ones (the reading numbers
// them anew by their place; this version writes the place).
// KV_BENCH_OPEN_SIZES="50000,200000,400000" sets the sizes.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KVBenchBook.h"
#include "KVBenchMachine.h"
#include "KVBenchSpawn.h"
#include "KVPlainBookReader.h"
#include "KVSyntheticBook.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/mainwindow/KVRun.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVBookFingerprint.h"
#include "engine/storage/KVReadBookFile.h"

namespace {

using namespace kv;
using TOpenClock = std::chrono::steady_clock;

double OpenMsSince(TOpenClock::time_point t0) {
  return std::chrono::duration<double, std::milli>(TOpenClock::now() - t0).count();
}

// --- One measurement in a process of its own ---------------------------------------------------

// The run's windows: none; questions count as cancelled.
class TOpenBenchWindows : public TKVRunWindows {};

// The careful answers of TQuietHost, each box written to the error stream and counted: a run
// that asks or warns is not the opening measured here.
class TOpenBenchHost : public TQuietHost {
public:
  int boxes = 0;
  int MessageDlg(const std::string& text, const std::string& caption, TMsgDlgType type,
                 TMsgDlgButtons buttons) override {
    ++boxes;
    std::fprintf(stderr, "box: %s: %s\n", caption.c_str(), text.c_str());
    return TQuietHost::MessageDlg(text, caption, type, buttons);
  }
};

int RunOnce(const std::string& mode, const std::string& book, const std::string& machineRoot) {
  const auto t0 = TOpenClock::now();
  std::ostringstream out;
  if (mode == "none") {
    // The cost of a process of this program that does nothing.
  } else if (mode == "plain") {
    const TPlainBookTotals totals = PlainReadBook(book);
    if (!totals.Error.empty()) return 2;
    benchmark::DoNotOptimize(totals.Received.data());
  } else if (mode == "open") {
    // Not taken down: the process ends without it.
    auto* b = new TBenchBook;
    if (!b->Open(book)) return 2;
  } else if (mode == "run") {
    TOpenBenchHost host;
    InstallDialogHost(&host);
    TFixedClock clock{BenchMachineNow()};
    TOpenBenchWindows windows;
    auto run = std::make_unique<TKVRun>(clock);
    run->InstallWindows(&windows);
    TStartArguments args;
    SetBenchStartArguments(args, book, machineRoot, clock);
    if (run->Start(args, 96) != TStartupResult::Continue) {
      std::fprintf(stderr, "the run's start ended the program\n");
      return 2;
    }
    const double started = OpenMsSince(t0);
    run->OpenStartupFile(false);
    const double opened = OpenMsSince(t0);
    if (run->session.BookLoaded != 1 || run->book.WOS.Count() == 0) {
      std::fprintf(stderr, "the book was not opened: %s%s (command line: %s, marked open: %d)\n",
                   run->session.DataFolder.c_str(), run->session.DataFileName.c_str(),
                   run->Startup.CommandLineFile.c_str(), IsMarkedOpen(book) ? 1 : 0);
      return 2;
    }
    out << "run_start_ms=" << started << "\nrun_open_ms=" << opened - started << "\nboxes=" << host.boxes
        << "\ndone_ns=" << BenchNowNs() << "\n";
    // What the measurement leaves: the book left without a save, its open marker cleared and
    // the opening backup settled, so the next run finds the book as this one did.
    run->SaveOnClose = false;
    run->Close();
    run->InstallWindows(nullptr);
    const std::string s = out.str();
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
    // The book is not taken down: a process ends without it.
    std::_Exit(0);
  } else {
    return 3;
  }
  out << "done_ns=" << BenchNowNs() << "\n";
  const std::string s = out.str();
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
  std::_Exit(0);
}

// Starts this program with --kv-once=<mode> and waits for it: the whole process in ms, and
// the values it printed.
TBenchProcess SpawnOnce(const std::string& mode, const std::string& book, const std::string& machineRoot) {
  return TimedBenchRun({"bench_open", "--kv-once=" + mode, book, machineRoot});
}

// --- The benchmarks -----------------------------------------------------------------------------

// The machine's book written again as an earlier version's sessions left it: one transaction in
// seven numbered as booked after those behind it, the others with gaps of deleted ones.
void NumberAsSessionsLeaveIt(const TBenchMachine& m) {
  TBenchBook b;
  if (!b.Open(m.book)) std::abort();
  const int32_t count = b.book.WOS.Count();
  b.book.LastWOSNumber = 4 * count;
  if (!WriteAsEarlierSessionsLeftIt(b.ctx, [count](int32_t place) {
        return place % 7 == 0 ? 3 * count + place : place + place / 100;
      }))
    std::abort();
  MarkFileAs(m.book, false);
}

// One machine at a time: the one of the size asked for.
TBenchMachine& OpenMachine(int transactions) {
  static std::unique_ptr<TBenchMachine> machine;
  static int made = 0;
  if (!machine || made != transactions) {
    machine.reset();
    machine = std::make_unique<TBenchMachine>(transactions);
    NumberAsSessionsLeaveIt(*machine);
    made = transactions;
  }
  return *machine;
}

// The plain reader's totals against the opened book's year tables; "" when the same.
std::string PlainReaderDiffers(const TBenchMachine& m) {
  TBenchBook b;
  if (!b.Open(m.book)) return "book not opened";
  return PlainTotalsDiffer(PlainReadBook(m.book), b.book);
}

void BM_OpenToPlainReader(benchmark::State& state) {
  TBenchMachine& m = OpenMachine(static_cast<int>(state.range(0)));
  if (const std::string d = PlainReaderDiffers(m); !d.empty()) {
    state.SkipWithError(("plain reader differs: " + d).c_str());
    return;
  }
  TBenchBook b;
  // What the opened book holds on the heap beside its transaction blocks, per transaction (the
  // reader prepares the heap for about this much).
  const std::size_t heapBefore = mallinfo2().uordblks;
  const auto first = TOpenClock::now();
  if (!b.Open(m.book)) state.SkipWithError("book not opened");
  state.counters["first_open_ms"] = OpenMsSince(first);
  state.counters["heap_per_tx"] =
      (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / b.book.WOS.Count();
  double open = 0, plain = 0;
  for (auto _ : state) {
    auto t0 = TOpenClock::now();
    if (!b.Open(m.book)) state.SkipWithError("book not opened");
    open += OpenMsSince(t0);
    t0 = TOpenClock::now();
    const TPlainBookTotals totals = PlainReadBook(m.book);
    benchmark::DoNotOptimize(totals.Received.data());
    plain += OpenMsSince(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n;
  state.counters["plain_ms"] = plain / n;
  state.counters["open_x_plain"] = open / plain;
}

void BM_FreshProcess(benchmark::State& state) {
  TBenchMachine& m = OpenMachine(static_cast<int>(state.range(0)));
  if (const std::string d = PlainReaderDiffers(m); !d.empty()) {
    state.SkipWithError(("plain reader differs: " + d).c_str());
    return;
  }
  std::map<std::string, double> sum;
  std::vector<double> openRatios, runRatios;
  for (auto _ : state) {
    std::map<std::string, double> turn;
    for (const char* mode : {"none", "plain", "open", "run"}) {
      const TBenchProcess r = SpawnOnce(mode, m.book, m.root);
      if (!r.ok) {
        state.SkipWithError((std::string(mode) + " failed").c_str());
        return;
      }
      turn[mode] = r.ms;
      sum[std::string(mode) + "_ms"] += r.ms;
      for (const auto& [k, v] : r.values) sum[k] += v;
    }
    openRatios.push_back(turn["open"] / turn["plain"]);
    runRatios.push_back(turn["run"] / turn["plain"]);
  }
  const double n = static_cast<double>(state.iterations());
  for (const auto& [k, v] : sum) state.counters[k] = v / n;
  // The ratios of the turns one by one (a loaded machine spreads them).
  auto spread = [&](const char* name, std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    state.counters[std::string(name) + "_min"] = v.front();
    state.counters[std::string(name) + "_med"] = v[v.size() / 2];
    state.counters[std::string(name) + "_max"] = v.back();
  };
  spread("open_x_plain", openRatios);
  spread("run_x_plain", runRatios);
  state.counters["open_x_plain"] = sum["open_ms"] / sum["plain_ms"];
  state.counters["run_x_plain"] = sum["run_ms"] / sum["plain_ms"];
  state.counters["fixed_ms"] = (sum["run_ms"] - sum["open_ms"]) / n;
}

// The run's windows for the opening and close in this process: what an opening leaves until
// the worksheet is painted waits, as the main window keeps it until its paint.
class TUnchangedBenchWindows : public TKVRunWindows {
public:
  std::vector<std::function<void()>> painted;
  void AfterPainted(std::function<void()> task) override { painted.push_back(std::move(task)); }
};

std::string UnchangedBookBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The book file's bytes and modification time.
struct TBookFileNow {
  std::string bytes;
  std::filesystem::file_time_type time;
  explicit TBookFileNow(const std::string& path)
      : bytes(UnchangedBookBytes(path)), time(std::filesystem::last_write_time(path)) {}
  bool operator==(const TBookFileNow& o) const { return bytes == o.bytes && time == o.time; }
};

double MeanOf(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The book file put back as it was, for the next turn.
void PutBack(const std::string& path, const TBookFileNow& original) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << original.bytes;
  std::filesystem::last_write_time(path, original.time);
}

// A run started on the machine with its book on the command line (not opened yet); none when the
// start ended the program.
std::unique_ptr<TKVRun> StartedBenchRun(const TBenchMachine& m, TClock& clock, TKVRunWindows& windows) {
  auto run = std::make_unique<TKVRun>(clock);
  run->InstallWindows(&windows);
  TStartArguments args;
  SetBenchStartArguments(args, m.book, m.root, clock);
  if (run->Start(args, 96) != TStartupResult::Continue) return nullptr;
  return run;
}

void BM_OpenAndCloseUnchanged(benchmark::State& state) {
  TBenchMachine& m = OpenMachine(static_cast<int>(state.range(0)));
  const TBookFileNow original(m.book);
  int written = 0;
  TOpenBenchHost host;
  InstallDialogHost(&host);
  TFixedClock clock{BenchMachineNow()};
  std::vector<double> bare, open, close, ratios;
  const auto bareRead = [&]() {
    TBenchBook b;
    const std::size_t slash = m.book.find_last_of('/');
    b.session.DataFolder = m.book.substr(0, slash + 1);
    b.session.DataFileName = m.book.substr(slash + 1);
    const auto t0 = TOpenClock::now();
    if (!ReadBookFile(b.session.DataFolder, b.session.DataFileName, b.ctx)) state.SkipWithError("book not read");
    RebuildSaldos(b.book, b.state.Totals, 30, 25, false);
    bare.push_back(OpenMsSince(t0));
  };
  int turn = 0;
  for (auto _ : state) {
    // The two take turns in which goes first, so that neither always meets what the other left.
    if (turn % 2 == 0) bareRead();
    TUnchangedBenchWindows windows;
    auto run = StartedBenchRun(m, clock, windows);
    if (!run) {
      state.SkipWithError("the run's start ended the program");
      break;
    }
    auto t0 = TOpenClock::now();
    run->OpenStartupFile(false);
    open.push_back(OpenMsSince(t0));
    if (run->session.BookLoaded != 1 || run->book.WOS.Count() == 0) {
      state.SkipWithError("the book was not opened");
      break;
    }
    // The worksheet painted; the user looks at the book a moment before closing it.
    for (auto& task : windows.painted) task();
    windows.painted.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    t0 = TOpenClock::now();
    run->Close();
    close.push_back(OpenMsSince(t0));
    run.reset();
    if (turn % 2 == 1) bareRead();
    ratios.push_back(open.back() / bare.back());
    ++turn;
    if (!(TBookFileNow(m.book) == original)) {
      ++written;
      PutBack(m.book, original);
    }
  }
  InstallDialogHost(nullptr);
  if (ratios.empty()) return;
  state.counters["bare_ms"] = MeanOf(bare);
  state.counters["open_ms"] = MeanOf(open);
  state.counters["close_ms"] = MeanOf(close);
  state.counters["bare_med_ms"] = MedianOf(bare);
  state.counters["open_med_ms"] = MedianOf(open);
  state.counters["close_med_ms"] = MedianOf(close);
  state.counters["open_x_bare"] = MeanOf(open) / MeanOf(bare);
  std::sort(ratios.begin(), ratios.end());
  state.counters["open_x_bare_min"] = ratios.front();
  state.counters["open_x_bare_med"] = ratios[ratios.size() / 2];
  state.counters["open_x_bare_max"] = ratios.back();
  state.counters["boxes"] = host.boxes;
  state.counters["written"] = static_cast<double>(written) / static_cast<double>(ratios.size());
}

void BM_LookUnchanged(benchmark::State& state) {
  TBenchMachine& m = OpenMachine(static_cast<int>(state.range(0)));
  TBenchBook b;
  if (!b.Open(m.book)) {
    state.SkipWithError("book not opened");
    return;
  }
  std::vector<double> take, fileSum, look, rest, memory;
  int unchanged = 0;
  for (auto _ : state) {
    auto t0 = TOpenClock::now();
    const TBookFingerprint fingerprint = TakeBookFingerprint(b.ctx);
    take.push_back(OpenMsSince(t0));
    t0 = TOpenClock::now();
    benchmark::DoNotOptimize(fingerprint.File->Sum());
    fileSum.push_back(OpenMsSince(t0));
    t0 = TOpenClock::now();
    unchanged += SameAsFingerprint(b.ctx, fingerprint) ? 1 : 0;
    look.push_back(OpenMsSince(t0));
    t0 = TOpenClock::now();
    benchmark::DoNotOptimize(BookRestDigest(b.ctx).Sum);
    rest.push_back(OpenMsSince(t0));
    t0 = TOpenClock::now();
    benchmark::DoNotOptimize(ListedTransactionsSum(b.book, 1));
    memory.push_back(OpenMsSince(t0));
  }
  state.counters["take_ms"] = MeanOf(take);
  state.counters["file_sum_ms"] = MeanOf(fileSum);
  state.counters["look_ms"] = MeanOf(look);
  state.counters["rest_ms"] = MeanOf(rest);
  state.counters["memory_sum_1t_ms"] = MeanOf(memory);
  state.counters["unchanged"] = static_cast<double>(unchanged) / static_cast<double>(look.size());
}

// The book file's identity and time: a save replaces the file.
struct TBookFileIdentity {
  std::filesystem::file_time_type time;
  uintmax_t size = 0;
  ino_t inode = 0;
  explicit TBookFileIdentity(const std::string& path)
      : time(std::filesystem::last_write_time(path)), size(std::filesystem::file_size(path)) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) inode = st.st_ino;
  }
  bool operator==(const TBookFileIdentity& o) const { return time == o.time && size == o.size && inode == o.inode; }
};

void BM_TickAndCloseAfterSave(benchmark::State& state) {
  TBenchMachine& m = OpenMachine(static_cast<int>(state.range(0)));
  const TBookFileNow original(m.book);
  TOpenBenchHost host;
  InstallDialogHost(&host);
  TFixedClock clock{BenchMachineNow()};
  std::vector<double> ticks, closes;
  int tickWritten = 0, closeWritten = 0;
  for (auto _ : state) {
    TUnchangedBenchWindows windows;
    auto run = StartedBenchRun(m, clock, windows);
    if (!run) {
      state.SkipWithError("the run's start ended the program");
      break;
    }
    run->OpenStartupFile(false);
    if (run->session.BookLoaded != 1 || run->book.WOS.Count() == 0) {
      state.SkipWithError("the book was not opened");
      break;
    }
    for (auto& task : windows.painted) task();
    windows.painted.clear();
    // A receipt of last week: booked halfway the list, then saved by hand.
    WOSPointer middle = run->book.FirstWOS();
    for (int i = 0; middle && i < run->book.WOS.Count() / 2; ++i) middle = middle->Next();
    Overschrijvingen bon = *middle;
    bon.OSNummer = 0;
    bon.Bedrag = 12.34;
    bon.Omschrijving = "Bon van vorige week";
    if (!InsertWOS(run->book, run->session, bon)) {
      state.SkipWithError("not booked");
      break;
    }
    run->book.Opties.AutoBackup = true;
    run->book.Opties.BackupConfirm = false;
    if (!run->Save(false, false, false)) {
      state.SkipWithError("not saved");
      break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const TBookFileIdentity saved(m.book);
    run->AutoSave.Follow(true, 0);
    run->AutoSave.LastSaveMs = run->ElapsedMs() - static_cast<int64_t>(run->book.Opties.BackupTime) * 60000 - 1;
    auto t0 = TOpenClock::now();
    run->AutoSaveTick(true);
    ticks.push_back(OpenMsSince(t0));
    const TBookFileIdentity ticked(m.book);
    tickWritten += ticked == saved ? 0 : 1;
    t0 = TOpenClock::now();
    run->Close();
    closes.push_back(OpenMsSince(t0));
    // The close clears the open marker in place and gives the file its time back.
    closeWritten += TBookFileIdentity(m.book).inode == ticked.inode ? 0 : 1;
    run.reset();
    PutBack(m.book, original);
  }
  InstallDialogHost(nullptr);
  if (ticks.empty()) return;
  state.counters["tick_ms"] = MeanOf(ticks);
  state.counters["close_ms"] = MeanOf(closes);
  state.counters["tick_med_ms"] = MedianOf(ticks);
  state.counters["close_med_ms"] = MedianOf(closes);
  state.counters["tick_written"] = static_cast<double>(tickWritten) / static_cast<double>(ticks.size());
  state.counters["close_written"] = static_cast<double>(closeWritten) / static_cast<double>(ticks.size());
  state.counters["boxes"] = host.boxes;
}

std::vector<int> OpenSizes() {
  std::vector<int> sizes;
  const char* v = std::getenv("KV_BENCH_OPEN_SIZES");
  std::istringstream in(v && *v ? v : "50000,200000,400000");
  for (std::string s; std::getline(in, s, ',');)
    if (const int n = std::atoi(s.c_str()); n > 0) sizes.push_back(n);
  return sizes;
}

void RegisterOpenBenchmarks() {
  // Each size's measurements run together, so each machine is made once.
  for (int n : OpenSizes()) {
    benchmark::RegisterBenchmark("BM_OpenToPlainReader", BM_OpenToPlainReader)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_FreshProcess", BM_FreshProcess)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RegisterBenchmark("BM_OpenAndCloseUnchanged", BM_OpenAndCloseUnchanged)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9);
    benchmark::RegisterBenchmark("BM_LookUnchanged", BM_LookUnchanged)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9);
    benchmark::RegisterBenchmark("BM_TickAndCloseAfterSave", BM_TickAndCloseAfterSave)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strncmp(argv[1], "--kv-once=", 10) == 0) {
    const std::string root = argv[3];
    return RunOnce(argv[1] + 10, argv[2], root);
  }
  RegisterOpenBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
