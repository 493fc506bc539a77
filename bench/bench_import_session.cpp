// The import of a 10,000-line statement against a book of 200,000 transactions, phase by
// phase: reading the file, detecting its format, the counts of the file (history and duplicate
// test of every line), showing every line with its recognition, the history of every line, and
// booking all lines with "Alle". Each phase once through the indexes and, where a plain walk
// is affordable, once without. KV_BENCH_TRANSACTIONS sets another book size, KV_BENCH_LINES
// another number of statement lines, at most 9,999 (to see that the time grows with the lines,
// not faster).
//
// BM_ImportWithHistory is the same statement against a book whose history holds 100,000 lines,
// new and read again once booked.
//
// BM_ImportRealistic is the whole road a user waits for, in one run from the file to the booked
// book: a statement as a large Dutch bank writes it (11 columns, "Mededelingen" with name,
// description, IBAN, reference and value date; card payments, transfers, direct debits and
// incoming money; a third of the names unknown to the book), on a book of 300 sources over 20
// years that already holds import marks, recognition in score mode (the window's default).
// Format detection, reading, the counts with history ("FileLoaded") and "Alle" are timed
// together and reported apart (counters in ms), with their sum (total_ms), its ratio to the goal
// of 0.2 s (total_vs_0.2s) and, for 9,999 lines, the time per line against that of the
// 1,000-line run (per_line_vs_1000: 1.0 when the time grows with the lines and no faster). Each run is one iteration on a book built anew, so the statement's memory is
// cold; for a cold process run it with --benchmark_filter=BM_ImportRealistic/9999. Beside the
// times, the processor time of "Alle" (alle_cpu_ms, this thread's own) and its time per line
// against the 1,000-line run (alle_cpu_per_line_vs_1000): figures that other programs keeping the
// machine busy change less than the times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "KVSyntheticBook.h"
#include "SyntheticStatement.h"
#include "engine/import/KVBankFormats.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportSession.h"
#include "engine/import/KVLineReaders.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/transactions/KZImportBoeken.h"

namespace {

using namespace kv;

class TQuietHost : public TDialogHost {
public:
  // Every question is answered "Ja" (go on, switch the comparison off); boxes are not shown.
  int MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override {
    return (buttons & mbYes) ? mrYes : CarefulAnswer(buttons);
  }
  bool InputText(const std::string&, const std::string&, std::string&, int) override { return false; }
};

constexpr const char* kOwnIban = "NL01INGB0123456789";

int StatementLines() {
  static const int lines = [] {
    const char* n = std::getenv("KV_BENCH_LINES");
    const int v = n ? std::atoi(n) : 0;
    return v > 1 ? v : 9999;
  }();
  return lines;
}

// A comma statement of 9,999 lines (or KV_BENCH_LINES) in the last book year: shops whose names are the book's
// expense sources (so that the recognition finds them), and some salary lines.
std::string WriteStatement(const Book& book) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "kv_bench_import_session.csv";
  std::vector<std::string> names;
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    if (book.Bronnen[b].Brontype >= 5) names.push_back(book.Bronnen[b].Naam);
  if (names.empty()) names.push_back("Winkel");
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
         "\"MutatieSoort\",\"Mededelingen\"\r\n";
  const int year = book.LastBoekjaar;
  for (int i = 0; i < StatementLines(); ++i) {
    const int m = i % 12 + 1, d = i % 28 + 1;
    out << "\"" << year << (m < 10 ? "0" : "") << m << (d < 10 ? "0" : "") << d << "\",\""
        << names[static_cast<std::size_t>(i) % names.size()] << " " << i % 37 << "\",\"" << kOwnIban
        << "\",\"NL02RABO0987654321\",\"IC\",\"Af\",\"" << (i % 900 + 1) << "," << (i % 90 + 10)
        << "\",\"Betaalautomaat\",\"Omschrijving: Aankoop " << i << "\"\r\n";
  }
  return p.string();
}

struct TSessionBench {
  TSessionBench() {
    InstallDialogHost(&host);
    spec.Transactions = 200000;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    Build();
    file = WriteStatement(book);
  }
  ~TSessionBench() {
    InstallDialogHost(nullptr);
    std::filesystem::remove(file);
  }
  void Build() {
    BuildSyntheticBook(ctx, spec);
    session.CurBoekjaar = book.LastBoekjaar;
    book.Opties.DoubleRecsFlag = true;
    session.BankFormats.SetCount(65);
    for (int b = 1; b <= book.Bronnen.Count(); ++b)
      if (book.Bronnen[b].Brontype == 1) {
        book.Bronnen[b].IBANRekeningnummer = kOwnIban;
        book.Bronnen[b].Rekeningnummer = RekNrToNumber(kOwnIban);
        break;
      }
  }
  // A context with the statement read.
  std::unique_ptr<TImportContext> Loaded() {
    auto c = std::make_unique<TImportContext>(book, session);
    InstallLineReaders(*c);
    c->FormatId = 21;
    c->SepaTagsA = {"OMSCHRIJVING:"};
    c->DubbeleNietImporteren = true;
    LoadImportFile(*c, file);
    return c;
  }

  TQuietHost host;
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
  TSyntheticBookSpec spec;
  std::string file;
};

TSessionBench& Bench() {
  static TSessionBench b;
  return b;
}

void BM_ImportRead(benchmark::State& state) {
  TSessionBench& b = Bench();
  for (auto _ : state) {
    auto c = b.Loaded();
    if (c->ImportRecCount != StatementLines() - 1) state.SkipWithError("not every line was read");
  }
}
BENCHMARK(BM_ImportRead)->Unit(benchmark::kMillisecond);

void BM_ImportDetect(benchmark::State& state) {
  TSessionBench& b = Bench();
  TImportContext c(b.book, b.session);
  for (auto _ : state) {
    int id = 0;
    GetImportFormat(c, b.file, id);
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(BM_ImportDetect)->Unit(benchmark::kMillisecond);

// The counts of the file: the history and the duplicate test of every line, as the window shows
// them. Plain: every line walks the marks and the transaction list.
void BM_ImportCounts(benchmark::State& state) {
  TSessionBench& b = Bench();
  auto c = b.Loaded();
  for (auto _ : state) {
    TImportSession imp(*c);
    imp.UseIndexes = state.range(0) != 0;
    const TImportCounts counts = imp.CountLines();
    if (counts.Aantal != StatementLines()) state.SkipWithError("lines missing");
  }
}
BENCHMARK(BM_ImportCounts)->Arg(1)->Unit(benchmark::kMillisecond);

// Every line shown once, with its recognition, the counts and the balance line.
void BM_ImportShowEveryLine(benchmark::State& state) {
  TSessionBench& b = Bench();
  auto c = b.Loaded();
  for (auto _ : state) {
    TImportSession imp(*c);
    imp.AlleenNieuwe = false;
    imp.Herkenning.ScoreMode = state.range(0) != 0;
    imp.FileLoaded();
    for (int i = 1; i <= c->ImportRecCount; ++i) imp.UpdateFields(TImportMove::Next);
    benchmark::DoNotOptimize(imp.Fields.NaarBron);
  }
}
BENCHMARK(BM_ImportShowEveryLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The history of every line: indexed, and by the plain walks for the first 100 lines (scaled).
void BM_ImportHistory(benchmark::State& state) {
  TSessionBench& b = Bench();
  auto c = b.Loaded();
  const bool indexed = state.range(0) != 0;
  const int lines = indexed ? c->ImportRecCount + 1 : 100;
  TImportHistoryIndex index;
  for (auto _ : state) {
    index.Invalidate();
    index.Ensure(b.book);
    int found = 0;
    for (int i = 0; i < lines; ++i) {
      const ImportRec& r = c->ImportRecs[static_cast<std::size_t>(i)];
      found += IsRecImported(b.book, b.session, r.EigenRekNr, r.ImportCode, r.Formaat, nullptr,
                             indexed ? &index : nullptr) != -1;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ImportHistory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// "Alle": every line shown, recognised, tested and booked. The book is built anew (outside the
// measurement) before each run.
void BM_ImportBookAll(benchmark::State& state) {
  TSessionBench& b = Bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.Build();
    auto c = b.Loaded();
    TImportSession imp(*c);
    imp.Herkenning.ScoreMode = false;
    imp.FileLoaded();
    TOverschrForm2Model model(b.book, b.session);
    TEditOSWindows windows;
    TEditOSContext os{b.book, b.session, model, nullptr, windows, {}};
    TImportBoekContext bc{imp, os};
    const int before = b.book.WOS.Count();
    state.ResumeTiming();
    const TAlleImporterenResult r = AlleImporterenExecute(bc);
    state.PauseTiming();
    state.counters["booked"] = r.Geboekt;
    state.counters["unrecognised"] = r.ZonderBron;
    if (b.book.WOS.Count() != before + r.Geboekt) state.SkipWithError("bookings lost");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportBookAll)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Alle" on the session's lines, through the entry window's model as the window books them.
TAlleImporterenResult BookAll(TSessionBench& b, TImportSession& imp) {
  TOverschrForm2Model model(b.book, b.session);
  TEditOSWindows windows;
  TEditOSContext os{b.book, b.session, model, nullptr, windows, {}};
  TImportBoekContext bc{imp, os};
  return AlleImporterenExecute(bc);
}

// ---- The statement against a history -------------------------------------------------------

// The 9,999-line statement into the 200,000-transaction book whose history holds 100,000 lines:
// every second transaction of the book booked from a line of an earlier statement of the same
// format and account, with the code such a line has on its date. Arg 0: the statement is new
// ("Alle" books every line); arg 1: the statement read again once it was booked (every line is
// known to the history: its look-up decides it, "Alle" books none). Reading, the counts with the
// history ("FileLoaded") and "Alle" are timed together (total_ms, and this thread's processor time
// total_cpu_ms) and reported apart; the book is built anew outside the measurement. A run of the version before on the same file gives the
// figures beside which this one is read.
void BM_ImportWithHistory(benchmark::State& state) {
  TSessionBench& b = Bench();
  using TClock = std::chrono::steady_clock;
  const auto ms = [](TClock::time_point a, TClock::time_point z) {
    return std::chrono::duration<double, std::milli>(z - a).count();
  };
  const bool again = state.range(0) != 0;
  double read = 0, counts = 0, alle = 0, cpu = 0;
  // This thread's processor time in ms: a figure other programs keeping the machine busy change
  // less than the times.
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  int booked = 0, history = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Build();
    const int64_t own = RekNrToNumber(kOwnIban);
    uint32_t sum = 4099;
    history = 0;
    for (WOSPointer x = b.book.FirstWOS(); x; x = x->Next()) {
      sum = sum * 1103515245u + 12345u;
      if ((sum >> 16) % 2 != 0) continue;
      x->ImportBanknummer = 21;
      x->Rekeningnummer = own;
      x->ImportCode = (static_cast<int64_t>(x->Datum + 0.5) - 30000) * 100000 + 2000 + (sum >> 8) % 6000 +
                      static_cast<int64_t>(x->Bedrag * 100 + 0.5) % 50000;
      ++history;
    }
    b.book.MarkChanged();
    if (again) {
      auto first = b.Loaded();
      TImportSession imp(*first);
      imp.Herkenning.ScoreMode = false;
      imp.FileLoaded();
      BookAll(b, imp);
    }
    state.ResumeTiming();
    const double c0 = cpuMs();
    const auto t0 = TClock::now();
    auto c = b.Loaded();
    const auto t1 = TClock::now();
    TImportSession imp(*c);
    imp.Herkenning.ScoreMode = false;
    imp.FileLoaded();
    const auto t2 = TClock::now();
    const TAlleImporterenResult r = BookAll(b, imp);
    const auto t3 = TClock::now();
    cpu += cpuMs() - c0;
    read += ms(t0, t1);
    counts += ms(t1, t2);
    alle += ms(t2, t3);
    booked = r.Geboekt;
    state.PauseTiming();
    if (c->ImportRecCount + 1 != StatementLines()) state.SkipWithError("not every line was read");
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = read / n;
  state.counters["counts_ms"] = counts / n;
  state.counters["alle_ms"] = alle / n;
  state.counters["total_ms"] = (read + counts + alle) / n;
  state.counters["total_cpu_ms"] = cpu / n;
  state.counters["booked"] = booked;
  state.counters["history"] = history;
}
BENCHMARK(BM_ImportWithHistory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Equal lines ----------------------------------------------------------------------------

// A statement of `lines` equal card payments of one day (one shop, one amount, one text), read,
// counted ("FileLoaded") and booked with "Alle" into the book: every line is new, and every line
// shares its day, amount and text with all the others. Timed together (total_ms) and per line
// (per_line_us), for 1,000, 2,500 and 9,999 lines: linear when the time per line stays.
std::string WriteEqualLines(const Book& book, int lines) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "kv_bench_import_equal.csv";
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
         "\"MutatieSoort\",\"Mededelingen\"\r\n";
  // A shop whose name is an expense source of the book, so that the recognition finds it.
  std::string shop = "Winkel";
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    if (book.Bronnen[b].Brontype >= 5) {
      shop = book.Bronnen[b].Naam;
      break;
    }
  for (int i = 0; i < lines; ++i)
    out << "\"" << book.LastBoekjaar << "0614\",\"" << shop << "\",\"" << kOwnIban
        << "\",\"\",\"BA\",\"Af\",\"2,50\",\"Betaalautomaat\",\"Pasvolgnr 001 14-06 08:15\"\r\n";
  return p.string();
}

void BM_ImportEqualLines(benchmark::State& state) {
  TSessionBench& b = Bench();
  using TClock = std::chrono::steady_clock;
  const int lines = static_cast<int>(state.range(0));
  double total = 0;
  int booked = 0, unrecognised = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.Build();
    const std::string file = WriteEqualLines(b.book, lines);
    state.ResumeTiming();
    const auto t0 = TClock::now();
    auto c = std::make_unique<TImportContext>(b.book, b.session);
    InstallLineReaders(*c);
    c->FormatId = 21;
    c->SepaTagsA = {"OMSCHRIJVING:"};
    c->DubbeleNietImporteren = true;
    LoadImportFile(*c, file);
    TImportSession imp(*c);
    imp.Herkenning.ScoreMode = false;
    imp.FileLoaded();
    const TAlleImporterenResult r = BookAll(b, imp);
    total += std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
    booked = r.Geboekt;
    unrecognised = r.ZonderBron;
    state.PauseTiming();
    if (c->ImportRecCount + 1 != lines) state.SkipWithError("not every line was read");
    std::filesystem::remove(file);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["total_ms"] = total / n;
  state.counters["per_line_us"] = total / n * 1000 / lines;
  state.counters["booked"] = booked;
  state.counters["unrecognised"] = unrecognised;
}
BENCHMARK(BM_ImportEqualLines)->Arg(1000)->Arg(2500)->Arg(9999)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- The realistic road -------------------------------------------------------------------

constexpr const char* kRealisticOwnIban = "NL55INGB0001234567";

struct TRealisticImport {
  TRealisticImport() {
    InstallDialogHost(&host);
    spec.Transactions = 200000;
    if (const char* n = std::getenv("KV_BENCH_TRANSACTIONS")) spec.Transactions = std::atoi(n);
    spec.Sources = 300;
    spec.FirstYear = 2005;
    spec.Years = 20;
  }
  ~TRealisticImport() {
    InstallDialogHost(nullptr);
    std::filesystem::remove(file);
  }
  // The book anew, with the import marks of earlier statements, and the statement of `lines`.
  void Build(int lines) {
    BuildSyntheticBook(ctx, spec);
    session.CurBoekjaar = book.LastBoekjaar;
    session.BankFormats.SetCount(65);
    book.Bronnen[1].IBANRekeningnummer = kRealisticOwnIban;
    book.Bronnen[1].Rekeningnummer = RekNrToNumber(kRealisticOwnIban);
    for (int k = 0; k < 20000; ++k) {
      ImportedRec m;
      m.Bank = 21;
      m.Rekening = static_cast<int32_t>(book.Bronnen[1].Rekeningnummer);
      m.Code = static_cast<int32_t>(1000003u * static_cast<uint32_t>(k) + 17u);
      book.ImportedRecs.Add(m);
    }
    TSyntheticStatementSpec st;
    st.Lines = lines;
    st.Year = book.LastBoekjaar;
    st.OwnIban = kRealisticOwnIban;
    for (int b = 1; b <= book.Bronnen.Count(); ++b)
      if (book.Bronnen[b].Brontype >= 3 && book.Bronnen[b].Brontype <= 6) st.KnownNames.push_back(book.Bronnen[b].Naam);
    for (int r = 1; r <= book.Relaties.Count(); r += 4) st.KnownNames.push_back(book.Relaties[r].Naam);
    file = (std::filesystem::temp_directory_path() / "kv_bench_import_realistic.csv").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << SyntheticStatement(st);
  }

  TQuietHost host;
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};
  TSyntheticBookSpec spec;
  std::string file;
};

void BM_ImportRealistic(benchmark::State& state) {
  static TRealisticImport b;
  using TClock = std::chrono::steady_clock;
  auto ms = [](TClock::time_point a, TClock::time_point z) {
    return std::chrono::duration<double, std::milli>(z - a).count();
  };
  const int lines = static_cast<int>(state.range(0));
  double detect = 0, read = 0, counts = 0, alle = 0, alleCpu = 0;
  // This thread's processor time in ms.
  const auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  };
  for (auto _ : state) {
    state.PauseTiming();
    b.Build(lines);
    state.ResumeTiming();
    const auto t0 = TClock::now();
    TImportContext c(b.book, b.session);
    InstallLineReaders(c);
    int id = 0;
    GetImportFormat(c, b.file, id);
    const auto t1 = TClock::now();
    c.FormatId = id;
    SetSepaTags(c, id);
    c.DubbeleNietImporteren = true;
    LoadImportFile(c, b.file);
    const auto t2 = TClock::now();
    TImportSession imp(c);
    imp.Herkenning.ScoreMode = true;
    imp.FileLoaded();
    const auto t3 = TClock::now();
    TOverschrForm2Model model(b.book, b.session);
    TEditOSWindows windows;
    TEditOSContext os{b.book, b.session, model, nullptr, windows, {}};
    TImportBoekContext bc{imp, os};
    const double c0 = cpuMs();
    const TAlleImporterenResult r = AlleImporterenExecute(bc);
    alleCpu += cpuMs() - c0;
    const auto t4 = TClock::now();
    detect += ms(t0, t1);
    read += ms(t1, t2);
    counts += ms(t2, t3);
    alle += ms(t3, t4);
    state.PauseTiming();
    if (id != 21 || c.ImportRecCount + 1 != lines) state.SkipWithError("statement not read as format 21");
    state.counters["booked"] = r.Geboekt;
    state.counters["unrecognised"] = r.ZonderBron;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  const double total = (detect + read + counts + alle) / n;
  state.counters["detect_ms"] = detect / n;
  state.counters["read_ms"] = read / n;
  state.counters["counts_ms"] = counts / n;
  state.counters["alle_ms"] = alle / n;
  state.counters["total_ms"] = total;
  // Against the goal of 0.2 s for the whole road at 9,999 lines (1.0 = on it), and the time per
  // line against the time per line of the 1,000-line run before it (1.0 = linear).
  state.counters["total_vs_0.2s"] = total / 200.0;
  static double perLineOf1000 = 0;
  if (lines == 1000) perLineOf1000 = total / lines;
  else if (perLineOf1000 > 0) state.counters["per_line_vs_1000"] = total / lines / perLineOf1000;
  state.counters["alle_cpu_ms"] = alleCpu / n;
  static double cpuPerLineOf1000 = 0;
  if (lines == 1000) cpuPerLineOf1000 = alleCpu / n / lines;
  else if (cpuPerLineOf1000 > 0) state.counters["alle_cpu_per_line_vs_1000"] = alleCpu / n / lines / cpuPerLineOf1000;
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ImportRealistic)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
