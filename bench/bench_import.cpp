// Reading a statement of 10,000 lines through the whole load (reading, import codes, sort,
// numbering of identical lines): QIF, MT940, a comma statement of a line reader and CAMT.053.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportContext.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"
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

// A comma statement of 10,000 lines read by its line reader: a header and 9,999 lines whose
// descriptions carry SEPA fields that the reader splits.
void BM_LoadCommaStatementTenThousandLines(benchmark::State& state) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "kv_bench_import.csv";
  {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\",\"Bedrag (EUR)\","
           "\"MutatieSoort\",\"Mededelingen\"\r\n";
    for (int i = 0; i < 9999; ++i)
      out << "\"2024" << (i % 12 < 9 ? "0" : "") << (i % 12 + 1) << (i % 28 < 9 ? "0" : "") << (i % 28 + 1)
          << "\",\"Winkel " << i % 37 << "\",\"NL01INGB0123456789\",\"NL02RABO0987654321\",\"IC\",\""
          << (i % 2 ? "Bij" : "Af") << "\",\"" << (i % 900 + 1) << "," << (i % 90 + 10)
          << "\",\"Incasso\",\"Naam: Winkel " << i % 37 << " Omschrijving: Factuur " << i
          << " IBAN: NL02RABO0987654321 Kenmerk: K" << i << " Machtiging ID: M" << i % 50
          << " Incassant ID: NL12ZZZ345 Doorlopende incasso Valutadatum: 01-03-2024\"\r\n";
  }
  kv::TFixedClock clock(kv::EncodeDate(2025, 1, 1));
  kv::Session session(clock);
  kv::Book book;
  book.Opties.DoubleRecsFlag = true;
  session.BankFormats.SetCount(65);
  for (auto _ : state) {
    kv::TImportContext ctx(book, session);
    kv::InstallLineReaders(ctx);
    ctx.FormatId = 21;
    ctx.SepaTagsA = {"OMSCHRIJVING:", "INCASSANT ID:", "MACHTIGING ID:", "NAAM:", "IBAN:", "BIC:", "KENMERK:",
                     "VALUTADATUM:"};
    kv::LoadImportFile(ctx, p.string());
    if (ctx.ImportRecCount != 9998) state.SkipWithError("not every line was read");
  }
  std::filesystem::remove(p);
}
BENCHMARK(BM_LoadCommaStatementTenThousandLines)->Unit(benchmark::kMillisecond);

// A CAMT.053 statement of 10,000 lines: 908 entries of eleven lines each (9,993 lines in all),
// read through the XML reader, with the running balance and the counterparty of every entry.
void BM_LoadCamt053TenThousandLines(benchmark::State& state) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() / "kv_bench_import.xml";
  {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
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
  }
  kv::TFixedClock clock(kv::EncodeDate(2025, 1, 1));
  kv::Session session(clock);
  kv::Book book;
  book.Opties.DoubleRecsFlag = true;
  session.BankFormats.SetCount(65);
  for (auto _ : state) {
    kv::TImportContext ctx(book, session);
    ctx.FormatId = 63;
    kv::LoadImportFile(ctx, p.string());
    if (ctx.ImportRecCount != 907) state.SkipWithError("not every entry was read");
  }
  std::filesystem::remove(p);
}
BENCHMARK(BM_LoadCamt053TenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
