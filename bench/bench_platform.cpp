// Text conversion sits under every record read and written: it must stay cheap.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFormatSettings.h"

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
