// Text conversion sits under every record read and written: it must stay cheap. The look the
// documents' road takes at a file through the desktop's MIME data must stay bounded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KVMimeMagic.h"

static void BM_Utf8ToCp1252(benchmark::State& state) {
  const std::string text = "Overschrijving naar spaarrekening \xE2\x82\xAC 1.234,56 caf\xC3\xA9";
  for (auto _ : state) benchmark::DoNotOptimize(kv::Utf8ToCp1252(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToCp1252);

static void BM_FormatFloat(benchmark::State& state) {
  const kv::TFormatSettings fs = kv::DutchFormatSettings();
  double v = 1234567.891;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kv::FormatFloat("#,##0.00", v, fs));
    v += 0.01;
  }
}
BENCHMARK(BM_FormatFloat);

// The desktop's MIME data is the user's to write: the documents' road looks at a file of a
// megabyte under about a megabyte of magic rules of the widest range, and under subclasses that
// run down a chain of 20,000 types. Each look ends within its bound of work.
namespace {

std::string BenchMagicLine(const std::string& value, uint32_t range) {
  std::string line = ">0=";
  line += static_cast<char>(value.size() >> 8);
  line += static_cast<char>(value.size() & 0xFF);
  return line + value + "+" + std::to_string(range) + "\n";
}

kv::TMimeData BenchHugeMimeData() {
  std::string magic("MIME-Magic\0\n", 12);
  for (int i = 0; magic.size() < 1024 * 1024; ++i)
    magic += "[50:application/x-breed-" + std::to_string(i) + "]\n" + BenchMagicLine("AAAB", 0xFFFFFFFFu);
  std::string chain;
  for (int i = 0; i < 20000; ++i)
    chain += "application/x-keten" + std::to_string(i) + " application/x-keten" + std::to_string(i + 1) + "\n";
  kv::TMimeData data;
  data.AddMagic(magic);
  data.AddGlobs("50:application/x-keten0:*.keten\n");
  data.AddSubclasses(chain);
  data.AddAliases("");
  return data;
}

}  // namespace

static void BM_MimeLookHugeDatabase(benchmark::State& state) {
  const kv::TMimeData data = BenchHugeMimeData();
  const std::string head(1024 * 1024, 'A');
  for (auto _ : state) benchmark::DoNotOptimize(kv::LaunchingTypeOf(data, "polis.keten", head));
}
BENCHMARK(BM_MimeLookHugeDatabase)->Unit(benchmark::kMillisecond);

static void BM_MimeReadHugeDatabase(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BenchHugeMimeData().Sections().size());
}
BENCHMARK(BM_MimeReadHugeDatabase)->Unit(benchmark::kMillisecond);
