// A user's machine for measuring whole runs: a home folder (HOME and XDG_CONFIG_HOME of this
// process and of every process it starts point into it) with the data folder that the settings
// key names, the settings folder as the installation leaves it (ribbon settings, bank formats,
// chart settings, import filters), the program's folder, and in the data folder the synthetic
// book of N transactions over 300 sources and 20 years (2005..2024) or the sample book, written through the
// program's own writer with "now" on 31 December 2024 at noon, December's backup made. The whole folder goes when the
// machine does.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "KVBenchHost.h"
#include "KVSyntheticBook.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZSaldos.h"
#include "engine/mainwindow/KVRun.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"

#ifndef KV_BENCH_SHARE_DIR
#define KV_BENCH_SHARE_DIR "share/kasvolo"
#endif

namespace kv {

// "Now" of every measured run on the machine.
inline TDateTime BenchMachineNow() { return EncodeDate(2024, 12, 31) + 0.5; }

// A book with what reading and writing it need, on the machine's "now", with a quiet dialog host
// installed while it lives (the one before it comes back after it).
struct TBenchBook {
  TQuietHost host;
  TDialogHost* previous = &DialogHost();
  TFixedClock clock{BenchMachineNow()};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};

  TBenchBook() {
    InstallDialogHost(&host);
    session.SelBoekjaar = 2024;
    session.BankFormats.SetCount(65);
  }
  ~TBenchBook() { InstallDialogHost(previous); }
  TBenchBook(const TBenchBook&) = delete;
  TBenchBook& operator=(const TBenchBook&) = delete;

  // The opening of the benchmarks as the program opens a book: the book file `path` read, every
  // year balance made and the index of the transactions by source.
  bool Open(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    session.DataFolder = path.substr(0, slash + 1);
    session.DataFileName = path.substr(slash + 1);
    if (!ReadBookFile(session.DataFolder, session.DataFileName, ctx)) return false;
    RebuildSaldos(book, state.Totals, 30, 25, false);
    state.Totals.Clear();
    book.SaldoIndex.Make(book);
    return true;
  }
};

// The program's start arguments on the machine of folder `root` (ending in "/"), with `book` on
// the command line and `clock` as "now"; what else `args` holds stays.
inline void SetBenchStartArguments(TStartArguments& args, const std::string& book, const std::string& root,
                                   const TClock& clock);

// The synthetic book of the machine: 300 sources (with the four of each fund), 20 years.
inline TSyntheticBookSpec BenchMachineBookSpec(int transactions) {
  TSyntheticBookSpec spec;
  spec.Transactions = transactions;
  spec.Sources = 300 - 4 * spec.Funds;
  spec.FirstYear = 2005;
  spec.Years = 20;
  return spec;
}

class TBenchMachine {
public:
  static constexpr const char* kBookName = "SYNTHETISCH.KVD";

  // A machine with the synthetic book of `transactions` transactions, or for 0 with the sample
  // book the program installs (read and written through the program's own reader and writer).
  explicit TBenchMachine(int transactions) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/kvbench-machine-XXXXXX";
    root = std::string(mkdtemp(tmpl)) + "/";
    setenv("HOME", (root + "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    data = root + "home/Documents/Kasvolo/";
    prog = root + "prog/";
    share = ShareFolder();
    fs::create_directories(data + "KVData");
    fs::create_directories(prog);
    std::ofstream(data + "KVData/Filesversion.txt", std::ios::binary) << KV_VERSION "\r\n";
    fs::copy_file(share + "ribbonSettings_orig.csv", data + "KVData/ribbonSettings.csv");
    fs::copy_file(share + "bankformaten300.csv", data + "KVData/bankformaten300.csv");
    for (const auto& e : fs::directory_iterator(share)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".gof" || ext == ".KIF"))
        fs::copy_file(e.path(), data + "KVData/" + e.path().filename().string());
    }
    registry = root + "config/Kasvolo/registry.ini";
    fs::create_directories(root + "config/Kasvolo");
    std::ofstream(registry, std::ios::binary)
        << "[SOFTWARE\\Kasvolo]\nFirst Run=0\nShow Startup Screen=0\nData directory=" << data
        << "\nMainform Left=10\nMainform Top=10\nMainform Width=1200\nMainform Height=800\nMainform maximized=0\n";
    book = data + kBookName;
    WriteBook(transactions);
  }
  ~TBenchMachine() {
    // KV_BENCH_KEEP_MACHINE=1 keeps it, for a look with a profiler.
    if (const char* keep = std::getenv("KV_BENCH_KEEP_MACHINE"); keep && *keep == '1') {
      std::fprintf(stderr, "machine kept: %s\n", root.c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  TBenchMachine(const TBenchMachine&) = delete;
  TBenchMachine& operator=(const TBenchMachine&) = delete;

  // The shipped files, ending in "/": $KV_SHARE_DIR or the source tree's.
  static std::string ShareFolder() {
    const char* v = std::getenv("KV_SHARE_DIR");
    std::string s = v && *v ? v : KV_BENCH_SHARE_DIR;
    if (s.back() != '/') s += '/';
    return s;
  }

  std::string root, data, prog, share, registry, book;

private:
  void WriteBook(int transactions) {
    bool written = false;
    {
      TBenchBook w;
      if (transactions > 0) {
        BuildSyntheticBook(w.ctx, BenchMachineBookSpec(transactions));
      } else if (!w.Open(share + "data/KVVoorbeeld.KVD")) {
        std::abort();
      }
      w.session.DataFolder = data;
      w.session.DataFileName = kBookName;
      // This month's backup was made: the opening asks for none.
      w.book.Opties.BackupLastMonth = 12;
      w.book.Opties.BackupLastYear = 2024;
      w.session.BookLoaded = 1;
      w.state.CurrentPassword = kGeenWachtwoord;
      written = KVStoreFiles2(w.ctx, false);
      // Saved as a book that is open; the machine's user has closed it.
      MarkFileAs(book, false);
    }
    if (!written) std::abort();
  }

};

inline void SetBenchStartArguments(TStartArguments& args, const std::string& book, const std::string& root,
                                   const TClock& clock) {
  args.Params = {book};
  args.ExeFolder = root + "prog/";
  args.BuildShareFolder = TBenchMachine::ShareFolder();
  args.RegistryFile = root + "config/Kasvolo/registry.ini";
  args.Clock = &clock;
}

}  // namespace kv
