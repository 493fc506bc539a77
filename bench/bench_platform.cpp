// Text conversion sits under every record read and written: it must stay cheap. The look the
// documents' road takes at a file through the desktop's MIME data must stay bounded, and so must
// the reading of that data, in time and in memory.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KVBenchMemory.h"
#include "LargeMimeData.h"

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

// The MIME data a user may put in the "mime/" folder of their own, each read from the folder as the
// documents' road reads it and one document of a megabyte looked at (its head as the road reads
// it): sixteen megabytes of the smallest entries (LargeMimeData.h; the argument picks the shape:
// 0 one section of rules, 1 sections of one rule, 2 rules nested as deep as they are kept, 3 name
// patterns, 4 subclass lines, 5 alias lines); and the largest data the bounds keep (0 one section
// of the smallest rules, 1 sections of one such rule each, every rule matching the document, 2
// name patterns, 3 subclass lines, 4 alias lines, 5 sections of one rule of the widest range).
// The time is one reading and look; peak_mb the most memory they took at once beside what the
// process held before (resident, Linux), kept_magic the magic sections and rules the data
// kept; the label is the answer. BM_MimeDesktopData is the same for the desktop's own data.
namespace {

struct TMimeBenchFolder {
  explicit TMimeBenchFolder(const std::string& file, const std::string& bytes) {
    char tmpl[] = "/tmp/kvbench-mime-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root + "/mime");
    std::ofstream(root + "/mime/" + file, std::ios::binary) << bytes;
  }
  ~TMimeBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string root;
};

std::size_t KeptRules(const kv::TMimeData& data) {
  std::size_t n = data.Sections().size();
  for (const kv::TMimeMagicSection& s : data.Sections()) n += s.Rules.size();
  return n;
}

void MimeReadAndLook(benchmark::State& state, const std::vector<std::string>& folders) {
  const std::string head = "K en verder" + std::string((std::size_t{1} << 20) - 11, 'A');
  std::string answer;
  for (auto _ : state) {
    const kv::TMimeData data = kv::TMimeData::FromFolders(folders);
    answer = kv::LaunchingTypeOf(data, "polis.pdf", head);
    benchmark::DoNotOptimize(answer.data());
  }
  const long before = kv::PeakResetKb();
  std::size_t kept = 0;
  {
    const kv::TMimeData data = kv::TMimeData::FromFolders(folders);
    benchmark::DoNotOptimize(kv::LaunchingTypeOf(data, "polis.pdf", head).data());
    kept = KeptRules(data);
  }
  if (before >= 0) state.counters["peak_mb"] = static_cast<double>(kv::StatusKb("VmHWM:") - before) / 1024.0;
  state.counters["kept_magic"] = static_cast<double>(kept);
  state.SetLabel(answer.empty() ? "a document" : answer);
}

}  // namespace

static void BM_MimeSixteenMegabytes(benchmark::State& state) {
  const std::vector<kv::test::TLargeMimeFile> shapes =
      kv::test::SmallestMimeEntries(std::size_t{16} << 20, kv::kMimeMagicMaxDepth);
  const kv::test::TLargeMimeFile& shape = shapes.at(static_cast<std::size_t>(state.range(0)));
  const TMimeBenchFolder folder(shape.file, shape.bytes);
  MimeReadAndLook(state, {folder.root + "/mime/"});
}
BENCHMARK(BM_MimeSixteenMegabytes)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

static void BM_MimeAtTheBounds(benchmark::State& state) {
  using kv::test::RepeatedMimeLines;
  const std::string rule = kv::test::SmallestMagicRule();
  const std::string& header = kv::test::kLargeMimeMagicHeader;
  const std::size_t most = kv::kMimeDataMostEntries;
  // `lines` of `line` after `head`.
  const auto lines = [](const std::string& head, const std::string& line, std::size_t n) {
    return RepeatedMimeLines(head, line, n * line.size());
  };
  const std::string widest = std::string(">0=\0\x04" "AAAB+4294967295\n", 21);
  const std::string files[] = {"magic", "magic", "globs2", "subclasses", "aliases", "magic"};
  const std::string bytes[] = {
      lines(header + "[50:text/x-klein]\n", rule, most - 1),  // the section is an entry too
      lines(header, "[9:a/#######]\n" + rule, most / 2),
      lines("", "0:a/#######:*\n", most),
      lines("", "a/####### b\n", most),
      lines("", "a/####### b\n", most),
      lines(header, "[50:application/x-breed-#######]\n" + widest, most / 2),
  };
  const auto k = static_cast<std::size_t>(state.range(0));
  const TMimeBenchFolder folder(files[k], bytes[k]);
  MimeReadAndLook(state, {folder.root + "/mime/"});
}
BENCHMARK(BM_MimeAtTheBounds)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

static void BM_MimeDesktopData(benchmark::State& state) { MimeReadAndLook(state, kv::DesktopMimeFolders()); }
BENCHMARK(BM_MimeDesktopData)->Unit(benchmark::kMillisecond);
