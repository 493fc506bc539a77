// Reading a statement of 10,000 lines: a QIF file of 1,999 transactions through the whole load
// (reading, import codes, sort, numbering of identical lines).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportRead.h"
#include "engine/platform/KVClock.h"

namespace {

std::string WriteQif(int transactions) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "kv_bench_import.qif";
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << "!Type:Bank\r\n";
  for (int i = 0; i < transactions; ++i) {
    out << "D" << (i % 12 + 1) << "/" << (i % 28 + 1) << "'2024\r\n"
        << "T-" << (i % 500) << "." << (i % 100) << "\r\n"
        << "PWinkel " << (i % 37) << "\r\n"
        << "MBoodschappen week " << (i % 52) << "\r\n"
        << "^\r\n";
  }
  return p.string();
}

void BM_LoadQif10000Lines(benchmark::State& state) {
  const std::string file = WriteQif(1999);  // 1 + 1999 x 5 = 9,996 lines
  kv::TFixedClock clock(kv::EncodeDate(2025, 1, 1));
  kv::Session session(clock);
  kv::Book book;
  book.FirstBoekjaar = 2020;
  book.LastBoekjaar = 2025;
  book.Opties.QuickenDateFormat = "MDY";
  book.Opties.DoubleRecsFlag = true;  // the notice about identical lines was given already
  session.BankFormats.SetCount(65);
  for (auto _ : state) {
    kv::TImportContext ctx(book, session);
    ctx.FormatId = 25;
    kv::LoadImportFile(ctx, file);
    benchmark::DoNotOptimize(ctx.ImportRecCount);
    if (ctx.ImportRecCount != 1998) state.SkipWithError("not every transaction was read");
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_LoadQif10000Lines)->Unit(benchmark::kMillisecond);

// An MT940 statement of 10,000 lines: 3,333 statement lines with their descriptions.
void BM_LoadMT940TenThousandLines(benchmark::State& state) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "kv_bench_import.sta";
  {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << ":20:BENCH\r\n:25:NL91ABNA0417164300\r\n:28C:1\r\n:60F:C240101EUR1000,00\r\n";
    for (int i = 0; i < 3332; ++i)
      out << ":61:24" << (i % 12 < 9 ? "0" : "") << (i % 12 + 1) << (i % 28 < 9 ? "0" : "") << (i % 28 + 1)
          << (i % 2 ? "C" : "D") << (i % 900 + 1) << "," << (i % 90 + 10) << "NTRFNONREF\r\n"
          << ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL02RABO0123456789/BIC/RABONL2U/NAME/Winkel " << i % 37
          << "/REMI/Factuur " << i << "/EREF/NOTPROVIDED\r\n"
          << "/ORDP//NAME/Betaler\r\n";
  }
  kv::TFixedClock clock(kv::EncodeDate(2025, 1, 1));
  kv::Session session(clock);
  kv::Book book;
  book.Opties.DoubleRecsFlag = true;
  session.BankFormats.SetCount(65);
  for (auto _ : state) {
    kv::TImportContext ctx(book, session);
    ctx.FormatId = 57;
    kv::LoadImportFile(ctx, p.string());
    if (ctx.ImportRecCount != 3331) state.SkipWithError("not every statement line was read");
  }
  std::filesystem::remove(p);
}
BENCHMARK(BM_LoadMT940TenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
