// Reading a statement of 10,000 lines through the whole load (reading, import codes, sort,
// numbering of identical lines): QIF, MT940, a comma statement of a line reader and CAMT.053.
// And the peak memory of a CAMT.053 file with every entry on one line, past the limit of
// 10,000 entries, in UTF-8 and in UTF-16: refused before its document is built or converted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "KVBenchHost.h"
#include "KVBenchMemory.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
#include "engine/platform/KVClock.h"

namespace {

// Loads `file` with format `formatId` into a fresh import run at every iteration, `prepare`
// setting up the run first, and fails the benchmark when the load does not read `expected`
// records. The file is removed afterwards.
template <class PrepareBook, class PrepareRun>
void RunLoad(benchmark::State& state, const std::string& file, int formatId, int expected, const char* failure,
             PrepareBook prepareBook, PrepareRun prepare) {
  kv::TFixedClock clock(kv::EncodeDate(2025, 1, 1));
  kv::Session session(clock);
  kv::Book book;
  prepareBook(book);
  book.Opties.DoubleRecsFlag = true;  // the notice about identical lines was given already
  session.BankFormats.SetCount(65);
  for (auto _ : state) {
    kv::TImportContext ctx(book, session);
    prepare(ctx);
    ctx.FormatId = formatId;
    kv::LoadImportFile(ctx, file);
    benchmark::DoNotOptimize(ctx.ImportRecCount);
    if (ctx.ImportRecCount != expected) state.SkipWithError(failure);
  }
  std::remove(file.c_str());
}
void NoBookSetUp(kv::Book&) {}
void NoRunSetUp(kv::TImportContext&) {}

// A statement file written at `name` in the temporary folder by `write`; returns its path.
template <class Write>
std::string WriteStatement(const char* name, Write write) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  write(out);
  return p.string();
}

std::string WriteQif(int transactions) {
  return WriteStatement("kv_bench_import.qif", [transactions](std::ofstream& out) {
    out << "!Type:Bank\r\n";
    for (int i = 0; i < transactions; ++i) {
      out << "D" << (i % 12 + 1) << "/" << (i % 28 + 1) << "'2024\r\n"
          << "T-" << (i % 500) << "." << (i % 100) << "\r\n"
          << "PWinkel " << (i % 37) << "\r\n"
          << "MBoodschappen week " << (i % 52) << "\r\n"
          << "^\r\n";
    }
  });
}

void BM_LoadQif10000Lines(benchmark::State& state) {
  const std::string file = WriteQif(1999);  // 1 + 1999 x 5 = 9,996 lines
  RunLoad(
      state, file, 25, 1998, "not every transaction was read",
      [](kv::Book& book) {
        book.FirstBoekjaar = 2020;
        book.LastBoekjaar = 2025;
        book.Opties.QuickenDateFormat = "MDY";
      },
      NoRunSetUp);
}
BENCHMARK(BM_LoadQif10000Lines)->Unit(benchmark::kMillisecond);

// An MT940 statement of 10,000 lines: 3,333 statement lines with their descriptions.
void BM_LoadMT940TenThousandLines(benchmark::State& state) {
  const std::string file = WriteStatement("kv_bench_import.sta", [](std::ofstream& out) {
    out << ":20:BENCH\r\n:25:NL91ABNA0417164300\r\n:28C:1\r\n:60F:C240101EUR1000,00\r\n";
    for (int i = 0; i < 3332; ++i)
      out << ":61:24" << (i % 12 < 9 ? "0" : "") << (i % 12 + 1) << (i % 28 < 9 ? "0" : "") << (i % 28 + 1)
          << (i % 2 ? "C" : "D") << (i % 900 + 1) << "," << (i % 90 + 10) << "NTRFNONREF\r\n"
          << ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL02RABO0123456789/BIC/RABONL2U/NAME/Winkel " << i % 37
          << "/REMI/Factuur " << i << "/EREF/NOTPROVIDED\r\n"
          << "/ORDP//NAME/Betaler\r\n";
  });
  RunLoad(state, file, 57, 3331, "not every statement line was read", NoBookSetUp, NoRunSetUp);
}
BENCHMARK(BM_LoadMT940TenThousandLines)->Unit(benchmark::kMillisecond);

// A comma statement of 10,000 lines read by its line reader: a header and 9,999 lines whose
// descriptions carry SEPA fields that the reader splits.
void BM_LoadCommaStatementTenThousandLines(benchmark::State& state) {
  const std::string file = WriteStatement("kv_bench_import.csv", [](std::ofstream& out) {
    out << "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
           "\"MutatieSoort\",\"Mededelingen\"\r\n";
    for (int i = 0; i < 9999; ++i)
      out << "\"2024" << (i % 12 < 9 ? "0" : "") << (i % 12 + 1) << (i % 28 < 9 ? "0" : "") << (i % 28 + 1)
          << "\",\"Winkel " << i % 37 << "\",\"NL01INGB0123456789\",\"NL02RABO0987654321\",\"IC\",\""
          << (i % 2 ? "Bij" : "Af") << "\",\"" << (i % 900 + 1) << "," << (i % 90 + 10)
          << "\",\"Incasso\",\"Naam: Winkel " << i % 37 << " Omschrijving: Factuur " << i
          << " IBAN: NL02RABO0987654321 Kenmerk: K" << i << " Machtiging ID: M" << i % 50
          << " Incassant ID: NL12ZZZ345 Doorlopende incasso Valutadatum: 01-03-2024\"\r\n";
  });
  RunLoad(state, file, 21, 9998, "not every line was read", NoBookSetUp, [](kv::TImportContext& ctx) {
    kv::InstallLineReaders(ctx);
    ctx.SepaTagsA = {"OMSCHRIJVING:", "INCASSANT ID:", "MACHTIGING ID:", "NAAM:", "IBAN:", "BIC:", "KENMERK:",
                     "VALUTADATUM:"};
  });
}
BENCHMARK(BM_LoadCommaStatementTenThousandLines)->Unit(benchmark::kMillisecond);

// A CAMT.053 statement of 10,000 lines: 908 entries of eleven lines each (9,993 lines in all),
// read through the XML reader, with the running balance and the counterparty of every entry.
void BM_LoadCamt053TenThousandLines(benchmark::State& state) {
  const std::string file = WriteStatement("kv_bench_import.xml", [](std::ofstream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>\n"
           "<Stmt><Acct><Id><IBAN>NL91ABNA0417164300</IBAN></Id><Ccy>EUR</Ccy></Acct>\n"
           "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt>"
           "<CdtDbtInd>CRDT</CdtDbtInd></Bal>\n";
    for (int i = 0; i < 908; ++i)
      out << "<Ntry>\n<Amt Ccy=\"EUR\">" << (i % 900 + 1) << "." << (i % 90 + 10) << "</Amt>\n<CdtDbtInd>"
          << (i % 2 ? "CRDT" : "DBIT") << "</CdtDbtInd>\n<NtryRef>2024-GEA-" << i % 7 << "</NtryRef>\n"
          << "<BookgDt><Dt>2024-" << (i % 12 < 9 ? "0" : "") << (i % 12 + 1) << "-" << (i % 28 < 9 ? "0" : "")
          << (i % 28 + 1) << "</Dt></BookgDt>\n<ValDt><Dt>2024-01-01</Dt></ValDt>\n"
          << "<NtryDtls><TxDtls><RltdPties><Dbtr><Nm>Betaler " << i % 37 << "</Nm></Dbtr>"
          << "<DbtrAcct><Id><IBAN>NL02RABO0123456789</IBAN></Id></DbtrAcct>\n"
          << "<Cdtr><Nm>Winkel " << i % 37 << "</Nm></Cdtr><CdtrAcct><Id><IBAN>NL39RABO0300065264</IBAN></Id>"
          << "</CdtrAcct></RltdPties>\n<RmtInf><Ustrd>Factuur " << i << "</Ustrd></RmtInf></TxDtls></NtryDtls>\n"
          << "<AddtlNtryInf>Betaling</AddtlNtryInf>\n</Ntry>\n";
    out << "</Stmt></BkToCstmrStmt></Document>\n";
  });
  RunLoad(state, file, 63, 907, "not every entry was read", NoBookSetUp, NoRunSetUp);
}
BENCHMARK(BM_LoadCamt053TenThousandLines)->Unit(benchmark::kMillisecond);

// A CAMT.053 file of `state.range(0)` entries on one line (676,498 short entries make a file of
// 60 MB, under the size limit of 64 MB; read, they took 1.4 GB), in UTF-8, or with range(1) 1 in
// UTF-16 little-endian with its mark (331,000 entries make 60 MB; counted only after converting
// and parsing, they took 330 MB). The same 331,000 entries in UTF-8 make the same statement in
// 30 MB. The load refuses it; the counters give the peak of resident memory during the load in
// MB and as a multiple of the file.
void BM_Camt053OneLinePastTheLimit(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const bool utf16 = state.range(1) != 0;
  const std::string file = WriteStatement("kv_bench_import_line.xml", [entries, utf16](std::ofstream& out) {
    std::string xml = utf16 ? "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    xml += "<Document><BkToCstmrStmt><Stmt><Acct><Id><IBAN>NL91ABNA0417164300</IBAN></Id><Ccy>EUR</Ccy></Acct>";
    const auto put = [&](const std::string& text) {
      if (!utf16) {
        out << text;
        return;
      }
      std::string wide;
      wide.reserve(text.size() * 2);
      for (char c : text) {
        wide += c;
        wide += '\0';
      }
      out << wide;
    };
    if (utf16) out << "\xFF\xFE";
    put(xml);
    for (int i = 0; i < entries; ++i)
      put("<Ntry><Amt>" + std::to_string(i % 900 + 1) + ".10</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2024-03-05</Dt>"
          "</BookgDt></Ntry>");
    put("</Stmt></BkToCstmrStmt></Document>");
  });
  const double size = static_cast<double>(std::filesystem::file_size(file));
  static kv::TQuietHost host;  // outlives the run: the other benchmarks keep it
  kv::InstallDialogHost(&host);
  kv::TFixedClock clock(kv::EncodeDate(2025, 1, 1));
  kv::Session session(clock);
  kv::Book book;
  session.BankFormats.SetCount(65);
  long peakKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long before = kv::PeakResetKb();
    state.ResumeTiming();
    kv::TImportContext ctx(book, session);
    ctx.FormatId = 63;
    kv::LoadImportFile(ctx, file);
    if (ctx.ImportRecCount != -1) state.SkipWithError("the file was read");
    if (before >= 0) peakKb = std::max(peakKb, kv::StatusKb("VmHWM:") - before);
  }
  state.counters["file_MB"] = size / (1024 * 1024);
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
  state.counters["peak_x_file"] = static_cast<double>(peakKb) * 1024 / size;
  std::remove(file.c_str());
}
BENCHMARK(BM_Camt053OneLinePastTheLimit)
    ->Args({10001, 0})
    ->Args({676498, 0})
    ->Args({331000, 0})
    ->Args({10001, 1})
    ->Args({331000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
