// The bank's balance after each line of an MT940 or CAMT.053 statement, beside the balance the
// book will have after it: for each bank's order of lines (one day newest first, several days
// oldest first, several days newest first, one line) in small statements under
// tests/data/import/saldo/, and in the real statements of the shared samples. A statement that
// adds up shows no red line when the book starts on its opening balance; a statement that does
// not (a line taken out) shows red at the latest on its own last line, also when it is the only
// one, and is told, as a statement left without lines is, which no line can show; a balance of
// 0,00 is a balance, and a balance marked "d" a debit; each own account of a file is counted by
// itself, also where its account reads as no number, and a transfer between two of them in the
// file shows no red line before it is booked.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ImportFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportSession.h"
#include "engine/import/KVStatementSaldo.h"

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
  // account's first line: the book starts on the statement's opening balance. As a user's bank
  // account does, it carries its balance from year to year, so that what is booked from the
  // statement counts in the balance of the book's last year.
  void BookStartsOnTheOpeningBalance() {
    std::map<int64_t, bool> seen;
    for (int i = 0; i < Lines(); ++i) {
      const ImportRec& r = Rec(i);
      if (seen[r.EigenRekNr]) continue;
      seen[r.EigenRekNr] = true;
      const int bank = build.Bron("Bank " + std::to_string(seen.size()), 1);
      banks.push_back(bank);
      book.Bronnen[bank].Rekeningnummer = r.EigenRekNr;
      for (int y = book.FirstBoekjaar + 1; y <= book.LastBoekjaar; ++y) book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(y)] = 1;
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
  std::vector<int> banks;  // the bank sources made for the file's accounts, in the order met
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

// A line taken out of a statement: its statement no longer adds up to its closing balance, so
// its last line turns red (the lines before it are counted from the opening balance, which the
// book agrees with), and the next statement of the account opens on the bank's balance with that
// line, so every line after it is red too; the statement is told, with what it lacks. Each place
// of a statement: its first, a middle and its last line, in one statement and in a file of a
// statement per day, MT940 and CAMT.053.
struct TakenOutCase {
  const char* file;
  int format;
  const char* from;  // the line taken out starts on the line holding this text
  const char* upTo;  // and runs up to the next line holding this text (CAMT: the entry's end, included)
  int firstRed;      // the last line offered of its statement, or the first after it
  double missing;    // what the line taken out added to its statement's balance
};

class StatementSaldoTakenOut : public StatementSaldo, public ::testing::WithParamInterface<TakenOutCase> {};

TEST_P(StatementSaldoTakenOut, ALineTakenOutTurnsRedAtTheLatestOnTheLastLineOfItsStatement) {
  const TakenOutCase& c = GetParam();
  std::string text = ReadText(SaldoFixture(c.file));
  const bool camt = c.format == 63;
  std::size_t from = text.rfind('\n', text.find(c.from)) + 1;
  if (camt) from = text.rfind('\n', text.rfind("<Ntry>", from)) + 1;  // the entry opens above its reference
  std::size_t to = text.find(c.upTo, from + 1);
  if (camt) to = text.find('\n', to) + 1;
  text.erase(from, to - from);
  Load(Write(std::string("zonder_") + c.file, text), c.format);
  BookStartsOnTheOpeningBalance();
  const std::vector<Shown> shown = Walk();
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    EXPECT_EQ(shown[static_cast<std::size_t>(i)].Rood, i >= c.firstRed)
        << c.file << " line " << i << ": " << shown[static_cast<std::size_t>(i)].Tekst;
  // Told: the one statement that lost the line, by what it lacks.
  ASSERT_EQ(ctx.Mismatches.size(), 1u);
  const TStatementMismatch& m = ctx.Mismatches[0];
  EXPECT_NEAR(m.Closing - m.Opening - m.Regelsom, c.missing, 0.001);
  EXPECT_GE(m.Regels, 1);
  EXPECT_NE(StatementMismatchesText(ctx).find(" sluit niet: "), std::string::npos) << StatementMismatchesText(ctx);
}

const TakenOutCase kTakenOut[] = {
    // A statement per day: the statement of 4 June loses a line.
    {"rabo_dagen_oud_eerst.sta", 57, ":61:240604D12,35", ":61:", 3, -12.35},  // its first: red on its last line
    {"rabo_dagen_oud_eerst.sta", 57, ":61:240604D80,00", ":61:", 3, -80},     // a middle one: the line after it, its last
    {"rabo_dagen_oud_eerst.sta", 57, ":61:240604C5,00", ":62F:", 3, 5},       // its last: its new last line
    {"asn_dagen_nieuw_eerst.sta", 57, ":61:2406040604D15,00", ":62F:", 2, -15},
    {"rabo_dagen_oud_eerst.xml", 63, "<NtryRef>202406040003-", "</Ntry>", 2, -55.55},
    {"rabo_dagen_oud_eerst.xml", 63, "<NtryRef>202406040004-", "</Ntry>", 2, -44.45},
    // One statement of several days, newest first: the last line offered is its last.
    {"ing_dagen_nieuw_eerst.sta", 57, ":61:240605D60,00", ":61:", 3, -60},
    {"ing_dagen_nieuw_eerst.sta", 57, ":61:240604D120,00", ":61:", 3, -120},
    {"ing_dagen_nieuw_eerst.sta", 57, ":61:240603C500,00", ":62F:", 3, 500},
    // One CAMT.053 statement of one day.
    {"abn_een_dag_nieuw_eerst.xml", 63, "<NtryRef>202406040001-", "</Ntry>", 1, -9.99},
    {"abn_een_dag_nieuw_eerst.xml", 63, "<NtryRef>202406040002-", "</Ntry>", 1, 250},
    {"abn_een_dag_nieuw_eerst.xml", 63, "<NtryRef>202406040003-", "</Ntry>", 1, -40.01},
};
INSTANTIATE_TEST_SUITE_P(Statements, StatementSaldoTakenOut, ::testing::ValuesIn(kTakenOut),
                         [](const ::testing::TestParamInfo<TakenOutCase>& info) {
                           std::string name = std::string(info.param.file) + "_" + info.param.from;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A day statement left without lines (Rabobank writes one statement per day, often of one line:
// its last line taken out): no line can show that its opening balance differs from its closing
// balance, so it is told, naming the statement, its account and what it lacks; the statements
// that add up are not told. MT940 and CAMT.053.
struct EmptyCase {
  const char* file;
  int format;
  const char* from;  // the statement's only line starts on the line holding this text
  const char* upTo;  // up to the next line holding this text (CAMT: the entry's end, included)
  double opening, closing;
};

class StatementSaldoEmpty : public StatementSaldo, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(StatementSaldoEmpty, AStatementLeftWithoutLinesIsToldAndOnlyIt) {
  const EmptyCase& c = GetParam();
  // The whole file adds up: nothing told.
  Load(SaldoFixture(c.file).string(), c.format);
  EXPECT_TRUE(ctx.Mismatches.empty()) << StatementMismatchesText(ctx);
  EXPECT_EQ(StatementMismatchesText(ctx), "");

  std::string text = ReadText(SaldoFixture(c.file));
  const bool camt = c.format == 63;
  std::size_t from = text.rfind('\n', text.find(c.from)) + 1;
  if (camt) from = text.rfind('\n', text.rfind("<Ntry>", from)) + 1;
  std::size_t to = text.find(c.upTo, from + 1);
  if (camt) to = text.find('\n', to) + 1;
  text.erase(from, to - from);
  const std::string file = Write(std::string("leeg_") + c.file, text);
  Load(file, c.format);
  BookStartsOnTheOpeningBalance();
  for (const Shown& line : Walk()) EXPECT_FALSE(line.Rood) << line.Tekst;  // every line left is right
  ASSERT_EQ(ctx.Mismatches.size(), 1u);
  const TStatementMismatch& m = ctx.Mismatches[0];
  EXPECT_EQ(m.Rekening, "NL44RABO0123456789");
  EXPECT_EQ(m.Datum, D(2024, 6, 5));
  EXPECT_EQ(m.Regels, 0);
  EXPECT_NEAR(m.Opening, c.opening, 0.001);
  EXPECT_NEAR(m.Closing, c.closing, 0.001);
  EXPECT_EQ(StatementMismatchesText(ctx),
            "Afschrift van 05-06-2024 van rekening NL44RABO0123456789 bevat geen overschrijvingen, maar het beginsaldo (" +
                FormatBedragValuta(session, c.opening) + ") verschilt van het eindsaldo (" +
                FormatBedragValuta(session, c.closing) + "): er ontbreken overschrijvingen van " +
                FormatBedragValuta(session, c.closing - c.opening) + ".");
  // Read again: told once, not once per reading.
  Load(file, c.format);
  EXPECT_EQ(ctx.Mismatches.size(), 1u);
}

const EmptyCase kEmpty[] = {
    {"rabo_dagen_oud_eerst.sta", 57, ":61:240605D17,55", ":62F:", 617.55, 600.00},
    {"rabo_dagen_oud_eerst.xml", 63, "<NtryRef>202406050005-", "</Ntry>", 1600.00, 1500.00},
};
INSTANTIATE_TEST_SUITE_P(MT940AndCamt, StatementSaldoEmpty, ::testing::ValuesIn(kEmpty),
                         [](const ::testing::TestParamInfo<EmptyCase>& info) {
                           return std::string(info.param.format == 57 ? "MT940" : "Camt");
                         });

// The side of an MT940 balance is its mark in either case: ":60F:d" and ":62F:d" are debit
// balances (as "d" on a statement line is a debit), so a statement of an account in the red adds
// up and shows no red line; a mark that is neither side gives no balance, never a credit one.
TEST_F(StatementSaldo, ALowerCaseDebitMarkOnABalanceIsADebitBalance) {
  const auto statement = [](const char* opening, const char* closing) {
    return std::string(":20:1\r\n:25:NL91ABNA0417164300\r\n:28C:1\r\n:60F:") + opening +
           "\r\n:61:2406020602C30,00NTRFNONREF\r\n:86:Storting\r\n:62F:" + closing + "\r\n";
  };
  struct Case {
    const char* opening;
    const char* closing;
    bool known;
    double saldo;
  };
  const Case cases[] = {
      {"d240601EUR100,00", "d240602EUR70,00", true, -70},
      {"D240601EUR100,00", "d240602EUR70,00", true, -70},
      {"d240601EUR100,00", "D240602EUR70,00", true, -70},
      {"c240601EUR100,00", "c240602EUR130,00", true, 130},
      {"X240601EUR100,00", "X240602EUR70,00", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opening);
    Load(Write("klein.sta", statement(c.opening, c.closing)), 57);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(Rec(0).SaldoBekend, c.known);
    EXPECT_NEAR(Rec(0).Saldo, c.saldo, 0.001);
    EXPECT_TRUE(ctx.Mismatches.empty()) << StatementMismatchesText(ctx);
  }
  // An account in the red, the book on the statement's opening balance: no red line.
  Load(Write("klein.sta", statement("d240601EUR100,00", "d240602EUR70,00")), 57);
  BookStartsOnTheOpeningBalance();
  const std::vector<Shown> shown = Walk();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].Rood) << shown[0].Tekst;
  EXPECT_NE(shown[0].Tekst.find("(Geïmporteerd: " + Money(-70) + ")"), std::string::npos) << shown[0].Tekst;
}

// A bank balance of exactly 0,00 is a balance: shown beside the book's and held against it, on a
// line counted from the opening balance (MT940) and on one counted back from a closing balance of
// 0,00 (CAMT.053).
const std::string kNulMT940 = ":20:1\r\n:25:NL91ABNA0417164300\r\n:28C:1\r\n:60F:C240601EUR25,00\r\n"
                              ":61:2406020602D25,00NTRFNONREF\r\n:86:Laatste termijn\r\n:62F:C240602EUR0,00\r\n";
const std::string kNulCamt =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
    "<BkToCstmrStmt><GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Acct><Id><IBAN>NL91ABNA0417164300</IBAN></Id><Ccy>EUR</Ccy>"
    "</Acct><Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">0.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
    "<Dt><Dt>2024-06-02</Dt></Dt></Bal><Ntry><Amt Ccy=\"EUR\">25.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>"
    "2024-06-02</Dt></BookgDt><ValDt><Dt>2024-06-02</Dt></ValDt><NtryDtls><TxDtls><RmtInf><Ustrd>Laatste termijn"
    "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry></Stmt></BkToCstmrStmt></Document>\n";

class StatementSaldoNought : public StatementSaldo, public ::testing::WithParamInterface<int> {};

TEST_P(StatementSaldoNought, ABalanceOfNoughtIsShownAndChecked) {
  const int format = GetParam();
  Load(Write(format == 57 ? "nul.sta" : "nul.xml", format == 57 ? kNulMT940 : kNulCamt), format);
  ASSERT_EQ(Lines(), 1);
  EXPECT_TRUE(Rec(0).SaldoBekend);
  EXPECT_EQ(Rec(0).Saldo, 0);
  BookStartsOnTheOpeningBalance();
  std::vector<Shown> shown = Walk();
  EXPECT_NE(shown[0].Tekst.find(" = " + Money(0) + " (Geïmporteerd: " + Money(0) + ")"), std::string::npos) << shown[0].Tekst;
  EXPECT_FALSE(shown[0].Rood) << shown[0].Tekst;
  // The book holds 5,00 more than the bank had: red on this line, not a line late.
  ASSERT_EQ(banks.size(), 1u);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(inkomen, banks[0], D(2026, 1, 2), 5, "Meer")));
  imp.BookChanged();
  shown = Walk();
  EXPECT_TRUE(shown[0].Rood) << shown[0].Tekst;
}

INSTANTIATE_TEST_SUITE_P(MT940AndCamt, StatementSaldoNought, ::testing::Values(57, 63));

// A balance beyond the amount limit is none: a statement opening on 92 million billion euro (its
// cents at the end of what a 64-bit sum holds, so that one line's 100,00 would run past it) gives
// its line no balance and is not told, while the other account's statement of the file, which
// misses 5,00, is still told and its line still carries its balance.
class StatementSaldoBeyondTheLimit : public StatementSaldo, public ::testing::WithParamInterface<int> {};

TEST_P(StatementSaldoBeyondTheLimit, ABalanceBeyondTheAmountLimitIsNoBalance) {
  const int format = GetParam();
  Load(SaldoFixture(format == 57 ? "saldo_buiten_de_grens.sta" : "saldo_buiten_de_grens.xml").string(), format);
  ASSERT_EQ(Lines(), 2);
  int huge = 0, small = 1;
  if (Rec(0).EigenRekNr != RekNrToNumber("NL69INGB0123456789")) std::swap(huge, small);
  EXPECT_EQ(Rec(huge).EigenRekNr, RekNrToNumber("NL69INGB0123456789"));
  EXPECT_NEAR(Rec(huge).Bedrag, 100, 0.001);
  EXPECT_FALSE(Rec(huge).SaldoBekend);
  EXPECT_TRUE(Rec(small).SaldoBekend);
  EXPECT_NEAR(Rec(small).Saldo, 95, 0.001);
  ASSERT_EQ(ctx.Mismatches.size(), 1u) << StatementMismatchesText(ctx);
  EXPECT_EQ(ctx.Mismatches[0].Rekening.find("NL66ASNB0707070707"), 0u) << ctx.Mismatches[0].Rekening;
  EXPECT_NEAR(ctx.Mismatches[0].Closing - ctx.Mismatches[0].Opening - ctx.Mismatches[0].Regelsom, 5, 0.001);
}

INSTANTIATE_TEST_SUITE_P(MT940AndCamt, StatementSaldoBeyondTheLimit, ::testing::Values(57, 63),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 57 ? "MT940" : "Camt");
                         });

// Two own accounts in one file whose accounts read as no number (a bank's name before the
// number, a German bank code and account): each statement's lines carry the balance of their own
// account, and the book's figure beside it walks the lines of that account only, so the account
// the book's bank source holds shows no red line although the other's lines lie between its own.
class StatementSaldoWalks : public StatementSaldo, public ::testing::WithParamInterface<bool> {
protected:
  StatementSaldoWalks() { imp.UseIndexes = GetParam(); }
};

TEST_P(StatementSaldoWalks, OwnAccountsWithoutANumberAreCountedEachByItself) {
  {
    Load(SaldoFixture("twee_rekeningen_zonder_nummer.sta").string(), 57);
    ASSERT_EQ(Lines(), 4);
    const char* accounts[] = {"37040044/0532013000", "TRIODOSBANK/0666666666", "37040044/0532013000",
                              "TRIODOSBANK/0666666666"};
    const double saldo[] = {1500, 90, 1400, 70};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Rec(i).EigenRekening, accounts[i]) << i;
      EXPECT_EQ(Rec(i).EigenRekNr, 0) << i;
      EXPECT_TRUE(Rec(i).SaldoBekend) << i;
      EXPECT_NEAR(Rec(i).Saldo, saldo[i], 0.001) << i;
    }
    // The format's standard bank source holds the Triodos account, from its opening balance.
    const int bank = build.Bron("Triodos", 1);
    book.Bronnen[bank].StandaardImportBron = 57;
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(inkomen, bank, D(2026, 1, 1), 100, "Begin")));
    imp.BookChanged();
    const std::vector<Shown> shown = Walk();
    for (const int i : {1, 3}) {
      EXPECT_NE(shown[static_cast<std::size_t>(i)].Tekst.find("(Geïmporteerd: " + Money(saldo[i]) + ")"), std::string::npos)
          << i << ": " << shown[static_cast<std::size_t>(i)].Tekst;
      EXPECT_FALSE(shown[static_cast<std::size_t>(i)].Rood) << i << ": " << shown[static_cast<std::size_t>(i)].Tekst;
    }
  }
}

// A transfer between two own accounts in one file: the receiving account's line is a suspected
// double of the paying account's, which "Alle" passes over, because booking the paying line books
// the transfer on both accounts. Before it is booked no line is red; once it is, the receiving
// account's lines are still right, also those before the transfer.
TEST_P(StatementSaldoWalks, ATransferBetweenTwoOwnAccountsInTheFileShowsNoRedLine) {
  {
    ctx.DubbeleNietImporteren = true;  // as the window's option is by default
    ctx.DubbeleDagen = 3;
    Load(SaldoFixture("twee_rekeningen_overboeking.sta").string(), 57);
    ASSERT_EQ(Lines(), 5);
    // In the order offered: the transfer from the first account, a payment and the transfer on the
    // second, then a payment of each.
    const double saldo[] = {800, 295, 495, 750, 475};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(Rec(i).Saldo, saldo[i], 0.001) << i;
    BookStartsOnTheOpeningBalance();
    ASSERT_EQ(banks.size(), 2u);
    ASSERT_TRUE(imp.LineDouble(2));
    std::vector<Shown> shown = Walk();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(shown[static_cast<std::size_t>(i)].Rood) << i << ": " << shown[static_cast<std::size_t>(i)].Tekst;
    // The transfer booked from the paying account's line, as "Alle" books it.
    const ImportRec& paid = Rec(0);
    Overschrijvingen t = BookBuilder::Tx(banks[0], banks[1], paid.BoekDatum, paid.Bedrag, paid.Omschrijving);
    t.ImportCode = paid.ImportCode;
    t.ImportBanknummer = paid.Formaat;
    t.Rekeningnummer = paid.EigenRekNr;
    ASSERT_TRUE(InsertWOS(book, session, t));
    imp.BookChanged();
    shown = Walk();
    EXPECT_EQ(shown[0].Tekst, "");  // an imported line has no balance line
    for (const int i : {1, 3, 4}) EXPECT_FALSE(shown[static_cast<std::size_t>(i)].Rood) << i << ": " << shown[static_cast<std::size_t>(i)].Tekst;
  }
}

INSTANTIATE_TEST_SUITE_P(IndexesAndPlainWalks, StatementSaldoWalks, ::testing::Bool());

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
  // Statements that add up are not told, those without lines whose balances agree included.
  EXPECT_TRUE(ctx.Mismatches.empty()) << StatementMismatchesText(ctx);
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
  // The statement of that day is left without lines, and told.
  ASSERT_EQ(ctx.Mismatches.size(), 1u) << StatementMismatchesText(ctx);
  EXPECT_EQ(ctx.Mismatches[0].Regels, 0);
  EXPECT_NEAR(ctx.Mismatches[0].Closing - ctx.Mismatches[0].Opening, 15000, 0.001);
}

}  // namespace
}  // namespace kv
