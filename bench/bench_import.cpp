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

}  // namespace
