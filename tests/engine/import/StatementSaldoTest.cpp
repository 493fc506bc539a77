// The bank's balance after each line of an MT940 or CAMT.053 statement, beside the balance the
// book will have after it: for each bank's order of lines (one day newest first, several days
// oldest first, several days newest first, one line) in small statements under
// tests/data/import/saldo/, and in the real statements of the shared samples. A statement that
// adds up shows no red line when the book starts on its opening balance; a line taken out of a
// file of a statement per day turns the balance red from that line on.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ImportFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportSession.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

fs::path SaldoFixture(const std::string& name) { return test::DataDir() / "import" / "saldo" / name; }

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the window showed of one line.
struct Shown {
  double Saldo = 0;  // the bank's balance after the line
  std::string Tekst;
  bool Rood = false;
};

class StatementSaldo : public ImportFixture {
protected:
  StatementSaldo() : imp(ctx) {
    inkomen = build.Bron("Inkomen", 3);
    uitgaven = build.Bron("Uitgaven", 6);
    imp.AutoBronherkenning = false;
  }

  // Reads the file as the window does (read, sorted, identical lines numbered).
  void Load(const std::string& file, int format) {
    ctx.FormatId = format;
    SetSepaTags(ctx, format);
    LoadImportFile(ctx, file);
    ASSERT_TRUE(ctx.FileRead) << file;
    imp.FileLoaded();
  }

  // A bank source for each own account of the file, whose balance is the bank's before the
  // account's first line: the book starts on the statement's opening balance.
  void BookStartsOnTheOpeningBalance() {
    std::map<int64_t, bool> seen;
    for (int i = 0; i < Lines(); ++i) {
      const ImportRec& r = Rec(i);
      if (seen[r.EigenRekNr]) continue;
      seen[r.EigenRekNr] = true;
      const int bank = build.Bron("Bank " + std::to_string(seen.size()), 1);
      book.Bronnen[bank].Rekeningnummer = r.EigenRekNr;
      const double opening = r.Saldo - (r.Bij ? r.Bedrag : -r.Bedrag);
      if (opening > 0) {
        ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(inkomen, bank, D(2026, 1, 1), opening, "Begin")));
      } else if (opening < 0) {
        ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, uitgaven, D(2026, 1, 1), -opening, "Begin")));
      }
    }
    imp.BookChanged();
    imp.RecordsChanged();
  }

  // Every line shown in turn, in the order they are offered.
  std::vector<Shown> Walk() {
    std::vector<Shown> out;
    for (int i = 0; i < Lines(); ++i) {
      ctx.CurIndex = i;
      imp.UpdateFields(TImportMove::Stay, false, true);
      out.push_back({Rec(i).Saldo, imp.Saldo.Tekst, imp.Saldo.Rood});
    }
    return out;
  }

  std::string Money(double v) { return FormatBedrag(session, v); }

  TImportSession imp;
  int inkomen = 0, uitgaven = 0;
};

// A statement in each bank's order: the bank's balance after each line in the order the lines
// are offered, worked out by hand from the statement's balances.
struct OrderCase {
  const char* file;
  int format;
  std::vector<double> saldo;  // in the order offered: by date, a day in the file's order
};

const OrderCase kOrders[] = {
    // ING: one day newest first; opening 1.000,00, closing 1.060,00.
    {"ing_een_dag_nieuw_eerst.sta", 57, {995.50, 985.00, 1085.00, 1060.00}},
    // ING: several days newest first in one statement; the days put in order, each day's lines
    // in the file's order. Opening 2.000,00, closing 2.299,75.
    {"ing_dagen_nieuw_eerst.sta", 57, {1964.75, 2464.75, 2344.75, 2284.75, 2299.75}},
    // Rabobank: a statement per day, oldest first.
    {"rabo_dagen_oud_eerst.sta", 57, {750.00, 704.90, 692.55, 612.55, 617.55, 600.00}},
    // ASN: a statement per day, newest day first.
    {"asn_dagen_nieuw_eerst.sta", 57, {1350.00, 1325.00, 1264.10, 1249.10, 1200.00}},
    // ABN AMRO: one line.
    {"abn_een_regel.sta", 57, {287.66}},
    // ABN AMRO CAMT.053: one day newest first; opening 1.500,00, closing 1.700,00.
    {"abn_een_dag_nieuw_eerst.xml", 63, {1490.01, 1740.01, 1700.00}},
    // Rabobank CAMT.053: a statement per day, oldest first.
    {"rabo_dagen_oud_eerst.xml", 63, {2000.00, 1700.00, 1644.45, 1600.00, 1500.00}},
    // SNS CAMT.053: several days newest first, with only its closing balance (950,00): counted
    // back from it.
    {"sns_dagen_nieuw_eerst.xml", 63, {920.00, 1020.00, 1000.00, 950.00}},
    // ING CAMT.053: one line.
    {"ing_een_regel.xml", 63, {100.00}},
};

class StatementSaldoOrder : public StatementSaldo, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StatementSaldoOrder, EveryLineShowsTheBanksBalanceAfterIt) {
  const OrderCase& c = GetParam();
  Load(SaldoFixture(c.file).string(), c.format);
  ASSERT_EQ(Lines(), static_cast<int>(c.saldo.size()));
  BookStartsOnTheOpeningBalance();
  const std::vector<Shown> shown = Walk();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_NEAR(shown[i].Saldo, c.saldo[i], 0.001) << c.file << " line " << i;
    const std::string after = Money(c.saldo[i]);
    EXPECT_NE(shown[i].Tekst.find(" = " + after + " (Geïmporteerd: " + after + ")"), std::string::npos)
        << c.file << " line " << i << ": " << shown[i].Tekst;
    EXPECT_FALSE(shown[i].Rood) << c.file << " line " << i << ": " << shown[i].Tekst;
  }
}

INSTANTIATE_TEST_SUITE_P(BankOrders, StatementSaldoOrder, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A line taken out of a file of a statement per day: the next day's statement opens on the
// bank's balance with that line, so its lines turn red; the lines before stay right.
struct TakenOutCase {
  const char* file;
  int format;
  const char* from;  // the line taken out starts on the line holding this text
  const char* upTo;  // and runs up to the line holding this text (CAMT: the entry's end, included)
  int firstRed;      // the first line offered after it
};

class StatementSaldoTakenOut : public StatementSaldo, public ::testing::WithParamInterface<TakenOutCase> {};

TEST_P(StatementSaldoTakenOut, ALineTakenOutOfTheFileTurnsRedFromThatLineOn) {
  const TakenOutCase& c = GetParam();
  std::string text = ReadText(SaldoFixture(c.file));
  const bool camt = c.format == 63;
  std::size_t from = text.rfind('\n', text.find(c.from)) + 1;
  if (camt) from = text.rfind('\n', text.rfind("<Ntry>", from)) + 1;  // the entry opens above its reference
  std::size_t to = text.find(c.upTo, from);
  if (camt) to = text.find('\n', to) + 1;
  text.erase(from, to - from);
  Load(Write(std::string("zonder_") + c.file, text), c.format);
  BookStartsOnTheOpeningBalance();
  const std::vector<Shown> shown = Walk();
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    EXPECT_EQ(shown[static_cast<std::size_t>(i)].Rood, i >= c.firstRed)
        << c.file << " line " << i << ": " << shown[static_cast<std::size_t>(i)].Tekst;
}

const TakenOutCase kTakenOut[] = {
    {"rabo_dagen_oud_eerst.sta", 57, ":61:240604C5,00", ":62F:", 4},
    {"asn_dagen_nieuw_eerst.sta", 57, ":61:2406040604D15,00", ":62F:", 3},
    {"rabo_dagen_oud_eerst.xml", 63, "<NtryRef>202406040004-", "</Ntry>", 3},
};
INSTANTIATE_TEST_SUITE_P(DayStatements, StatementSaldoTakenOut, ::testing::ValuesIn(kTakenOut));

// The real statements of the shared samples whose balances add up (each statement's opening
// balance and lines give its closing balance, and a statement opens where the one before of
// its account closed): no red line, every line with the bank's balance.
class StatementSaldoSample : public StatementSaldo, public ::testing::WithParamInterface<const char*> {};

TEST_P(StatementSaldoSample, ARealStatementThatAddsUpShowsNoRedLine) {
  const fs::path file = fs::path(KV_IMPORT_SAMPLES) / GetParam();
  if (!fs::exists(file)) GTEST_SKIP() << "no sample " << file;
  Load(file.string(), file.extension() == ".xml" ? 63 : 57);
  ASSERT_GE(Lines(), 1);
  BookStartsOnTheOpeningBalance();
  const std::vector<Shown> shown = Walk();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_NE(shown[i].Saldo, 0) << GetParam() << " line " << i;
    EXPECT_FALSE(shown[i].Rood) << GetParam() << " line " << i << ": " << shown[i].Tekst;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, StatementSaldoSample,
                         ::testing::Values("mt940/oca__mollie_Voorbeeld_MT-940.mt940", "mt940/php-mt940__Asn_sample.sta",
                                           "mt940/php-mt940__Bunq_sample.sta", "mt940/wolph__jejik_generic.sta",
                                           "mt940/zilverline__knab_two_blocks.txt",
                                           "mt940/zilverline__rabobank_mt940_structured.txt", "mt940/zilverline__sns.txt",
                                           "mt940/zilverline__triodos_iban_2.txt", "mt940/zilverline__two_accounts.txt",
                                           "camt053/genkgo__camt053.v2.multi.statement.xml",
                                           "camt053/kedder__simple.xml", "camt053/viafintech__valid_example.xml"));

// A real statement with a line taken out: SNS writes a statement per day; without the line of
// 10 September the statements after it open on balances the book does not reach.
TEST_F(StatementSaldo, ARealStatementWithALineTakenOutTurnsRedFromThere) {
  const fs::path file = fs::path(KV_IMPORT_SAMPLES) / "mt940" / "zilverline__sns.txt";
  if (!fs::exists(file)) GTEST_SKIP() << "no samples";
  std::string text = ReadText(file);
  const std::size_t from = text.rfind('\n', text.find(":61:1409100910C15000,00")) + 1;
  text.erase(from, text.find(":62F:", from) - from);
  Load(Write("sns_zonder.sta", text), 57);
  ASSERT_EQ(Lines(), 3);
  BookStartsOnTheOpeningBalance();
  const std::vector<Shown> shown = Walk();
  EXPECT_FALSE(shown[0].Rood) << shown[0].Tekst;
  EXPECT_TRUE(shown[1].Rood) << shown[1].Tekst;
  EXPECT_TRUE(shown[2].Rood) << shown[2].Tekst;
}

}  // namespace
}  // namespace kv
