// The QIF reader: account types, fields, the opening balance, the transaction without "^",
// golden import codes, real files and damaged input.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ImportFixture.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

// Reads QIF texts and sample files through OpenImportDataFile with format id 25 and checks the
// import lines and the message boxes. Read writes its text to test.qif and imports that file into
// the shared ctx, where Lines and Rec show the result. The fixture's host gives the answers queued
// with host.Answer and records the boxes, so an answer is queued before the read that asks for it.
// ctx.ImportRecCount is the index of the last line, -1 for none, and is set back to -1 where one
// test reads several files that should succeed.
class QIFReader : public ImportFixture {
protected:
  QIFReader() { ctx.FormatId = 25; }
  bool Read(const std::string& text) { return OpenImportDataFile(ctx, 25, Write("test.qif", text)); }
};

const std::string kNoType =
    "Dit is geen geldig Quicken QIF bestand. Deze moet beginnen met \"!Type:\" op de eerste regel!";
const std::string kWrongType =
    "Dit type Quicken QIF bestand kan niet geimporteerd worden. Allen QIF bestanden van het type \"Bank\" of "
    "\"CCARD\" worden ondersteund. Het bestand moet starten met \"!Type:Bank\" of \"!Type:CCard\"";

TEST_F(QIFReader, AccountTypes) {
  // An empty message means the file is accepted. The accepted rows show that case, blanks around
  // the colon and a UTF-8 byte order mark do not matter. The last row makes the first line of the
  // file empty.
  struct Case { std::string first; std::string message; } cases[] = {
      {"!Type:Bank", ""}, {"!type : ccard", ""}, {"!Type:CCard", ""}, {"\xEF\xBB\xBF!Type:Bank", ""},
      {"!Type:Invst", kWrongType}, {"D01/15'2024", kNoType}, {"", kNoType}};
  for (const auto& c : cases) {
    host.Clear();
    ctx.ImportRecCount = -1;
    const bool ok = Read(c.first + "\r\nD01/15'2024\r\nT1\r\n^\r\n");
    EXPECT_EQ(ok, c.message.empty()) << c.first;
    if (c.message.empty()) {
      EXPECT_EQ(Lines(), 1) << c.first;
      EXPECT_EQ(host.Count(), 0u) << c.first;
    } else {
      ASSERT_EQ(host.Count(), 1u) << c.first;
      EXPECT_EQ(host.LastBox().message, c.message);
    }
  }
}

TEST_F(QIFReader, FieldsOfATransaction) {
  ASSERT_TRUE(Read("!Type:Bank\r\nD1/15'2024\r\nT-1,234.56\r\nPSuper\r\nMmemo\r\nN42\r\nLBoodschappen:Supermarkt\r\n"
                   "Cx\r\nSsplit\r\nEsplit memo\r\n$-10\r\nAadres\r\n^\r\n"));
  ASSERT_EQ(Lines(), 1);
  const ImportRec& r = Rec(0);
  EXPECT_EQ(r.BoekDatum, D(2024, 1, 15));
  // The sign goes into Bij and the thousands comma is dropped: T-1,234.56 gives 1234.56 with Bij
  // false.
  EXPECT_DOUBLE_EQ(r.Bedrag, 1234.56);
  EXPECT_FALSE(r.Bij);
  EXPECT_EQ(r.Naam, "Super");
  // The description lines have fixed places, whatever the order in the file: L in 0, M in 1, N in
  // 2.
  EXPECT_EQ(r.OmsRegels[0], "Boodschappen:Supermarkt");
  EXPECT_EQ(r.OmsRegels[1], "memo");
  EXPECT_EQ(r.OmsRegels[2], "42");
  // The three description lines are joined without a separator. The payee, the address and the
  // split fields stay out of it.
  EXPECT_EQ(r.CodeTekst, "Boodschappen:Supermarktmemo42");
  EXPECT_EQ(r.Formaat, 25);
  EXPECT_EQ(r.Regel, 13);
  EXPECT_TRUE(r.Euro);
  EXPECT_EQ(r.ImportCode, CalcCode(r));
}

TEST_F(QIFReader, OpeningBalanceNamesTheOwnAccount) {
  const int betaal = build.Bron("Betaalrekening", 1);
  book.Bronnen[betaal].Rekeningnummer = 417164300;
  book.Bronnen[betaal].IBANRekeningnummer = "NL91ABNA0417164300";
  const int spaar = build.Bron("Spaarrekening", 1, {2024});
  book.Bronnen[spaar].Rekeningnummer = 123456789;
  book.Bronnen[spaar].IBANRekeningnummer = "NL02RABO0123456789";
  // An L value in square brackets names an account, looked up here among the sources by name. In
  // the opening balance it gives the own account of the lines that follow, in other transactions
  // the counter account.
  ASSERT_TRUE(Read("!Type:Bank\r\nD1/1'2024\r\nT100\r\nPOpening Balance\r\nL[Betaalrekening]\r\n^\r\n"
                   "D1/5'2024\r\nT-50\r\nPnaar spaar\r\nL[Spaarrekening]\r\n^\r\n"
                   "D1/6'2023\r\nT-5\r\nPoud\r\nL[Spaarrekening]\r\n^\r\n"
                   "D1/7'2024\r\nT-1\r\nPzonder L\r\n^\r\n"));
  ASSERT_EQ(Lines(), 3);  // the opening balance is not a line
  EXPECT_EQ(Rec(0).EigenRekNr, 417164300);
  EXPECT_EQ(Rec(0).EigenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(Rec(0).TegenRekNr, 123456789);
  EXPECT_EQ(Rec(0).TegenRekening, "NL02RABO0123456789");
  EXPECT_EQ(Rec(0).VanBron, spaar);
  EXPECT_EQ(Rec(1).VanBron, 0);  // the source is not active in 2023
  EXPECT_EQ(Rec(2).EigenRekNr, 0);  // no L line: no own account
  // The own account stays in ctx after the reading, although the last line has none.
  EXPECT_EQ(ctx.EigenRekNr, 417164300);
}

TEST_F(QIFReader, TransactionsWithoutDateOrClosingMark) {
  // Of three transactions only the middle one counts: the first has no date, and the file ends
  // before the last gets its "^".
  ASSERT_TRUE(Read("!Type:Bank\r\nT5\r\nPzonder datum\r\n^\r\nD1/2'2024\r\nT6\r\n^\r\nD1/3'2024\r\nT7\r\nPlaatste\r\n"));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Naam, "");  // the undated one does not carry into the next
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 6);
}

TEST_F(QIFReader, DateThatDoesNotFitTheOrderAsks) {
  book.Opties.QuickenDateFormat = "DMY";
  host.Answer(mrYes);
  ASSERT_TRUE(Read("!Type:Bank\r\nD1/15'2024\r\nT5\r\n^\r\nD15/1'2024\r\nT6\r\n^\r\n"));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het importeren van regel 2 uit het bestand ", 0), 0u);
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 1, 15));
  host.Answer(mrNo);
  // "xx" is no date in any order. "Nee" makes the read fail, and the line left by the previous
  // read is gone as well.
  EXPECT_FALSE(Read("!Type:Bank\r\nDxx\r\nT5\r\n^\r\n"));
  EXPECT_EQ(ctx.ImportRecCount, -1);
}

// An amount too large for a line's import code is asked about with its reason, not with an error
// of the code's sum; "Ja" reads the other transactions, "Nee" stops.
TEST_F(QIFReader, AnAmountTooLargeForTheImportIsAskedAbout) {
  const std::string text = "!Type:Bank\r\nD3/4'2024\r\nT-12.50\r\nPBakkerij\r\nMBrood\r\n^\r\n"
                           "D3/5'2024\r\nT999,999,999,999.99\r\nPLoterij\r\nMHoofdprijs\r\n^\r\n"
                           "D3/6'2024\r\nT1500.00\r\nPWerkgever\r\nMSalaris\r\n^\r\n";
  host.Answer(mrYes);
  ASSERT_TRUE(Read(text));
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).Naam, "Bakkerij");
  EXPECT_EQ(Rec(1).Naam, "Werkgever");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het importeren van regel 11 uit het bestand ", 0), 0u)
      << host.LastBox().message;
  // The message shows the amount in Dutch notation, with points for thousands and a decimal comma.
  EXPECT_NE(host.LastBox().message.find("999.999.999.999,99 is te groot"), std::string::npos) << host.LastBox().message;
  host.Clear();
  host.Answer(mrNo);
  EXPECT_FALSE(Read(text));
  // "Bakkerij" comes before the failing transaction, yet it is not kept: "Nee" drops the whole
  // import.
  EXPECT_EQ(ctx.ImportRecCount, -1);
  EXPECT_EQ(host.Count(), 1u);
}

// The codes are compared with fixed numbers from a file, so a change in how they are calculated
// shows up here. Each expected row holds the file line and the code; empty rows and rows starting
// with "#" are skipped.
TEST_F(QIFReader, ImportCodesAsTheHistoryKeepsThem) {
  const std::string file = (test::DataDir() / "import" / "qif_codes.qif").string();
  ASSERT_TRUE(OpenImportDataFile(ctx, 25, file));
  std::istringstream expected(test::Expected("import/qif_codes.expected"));
  std::string line;
  int i = 0;
  while (std::getline(expected, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int regel = 0;
    int32_t code = 0;
    fields >> regel >> code;
    // Stops the test before Rec is asked for a line beyond the last one.
    ASSERT_LE(i, ctx.ImportRecCount);
    EXPECT_EQ(Rec(i).Regel, regel);
    EXPECT_EQ(Rec(i).ImportCode, code) << "line " << regel;
    ++i;
  }
  // Catches lines that were read but have no expected row.
  EXPECT_EQ(i, Lines());
  EXPECT_EQ(Rec(1).OmsRegels[1], "Salaris \xE2\x82\xAC januari");
}

TEST_F(QIFReader, DamagedInputNeverBreaksTheReading) {
  std::string text = "!Type:Bank\r\nD\r\nT\r\nP" + std::string(5000, 'n') + "\r\nM\x01\x02\xFF\r\nL[]\r\nL[\r\n^\r\n";
  // The explicit length keeps the zero bytes in the text; a plain literal would end at the first
  // one, right after "T1".
  text += std::string("D1/2'2024\r\nT1\0x\r\n^\r\n\x00\x00\r\n^^^\r\n", 26);
  host.Answer(mrYes);  // the empty date line
  ASSERT_TRUE(Read(text));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 1, 2));
  // The single "Ja" must be used up, which shows that the empty date line was asked about and not
  // passed over silently.
  EXPECT_TRUE(host.AllAnswersUsed());
}

// Files as programs write them: every dated transaction except the opening balance is a line,
// and the signed amounts add up to the file's own total.
TEST_F(QIFReader, RealFiles) {
  const std::filesystem::path samples = std::filesystem::path(KV_IMPORT_SAMPLES) / "qif";
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no statement samples";
  struct Case { const char* file; const char* order; int lines; double total; } cases[] = {
      {"oca__test_qif_dmy.qif", "DMY", 5, -1896.09}, {"gnucash__abc.qif", "MDY", 7, 1711.00},
      {"actual__data-payee-memo.qif", "MDY", 4, -100.00}, {"gnucash__ms-money.qif", "MDY", 346, -2704.64}};
  for (const auto& c : cases) {
    book.Opties.QuickenDateFormat = c.order;
    host.Clear();
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, (samples / c.file).string(), id)) << c.file;
    EXPECT_EQ(id, 25) << c.file;
    ctx.ImportRecCount = -1;
    const bool ok = OpenImportDataFile(ctx, 25, (samples / c.file).string());
    // Any box counts as a failure, so a transaction that the reader asks about is reported with
    // its message.
    for (const auto& b : host.Boxes()) ADD_FAILURE() << c.file << ": " << b.message;
    EXPECT_TRUE(ok) << c.file;
    ASSERT_EQ(Lines(), c.lines) << c.file;
    double total = 0;
    for (int i = 0; i < Lines(); ++i) {
      EXPECT_GT(Rec(i).BoekDatum, D(1990, 1, 1)) << c.file;
      EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i))) << c.file;
      // Bedrag has no sign of its own, so Bij decides whether it is added or subtracted.
      total += Rec(i).Bij ? Rec(i).Bedrag : -Rec(i).Bedrag;
    }
    // Half a cent absorbs the rounding of the summed doubles, while a difference of one cent still
    // fails.
    EXPECT_NEAR(total, c.total, 0.005) << c.file;
  }

  book.Opties.QuickenDateFormat = "DMY";
  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 25, (samples / "oca__test_qif_dmy.qif").string()));
  // MDY would turn this date into 8 December, so it proves that the chosen order is used.
  EXPECT_EQ(Rec(0).BoekDatum, D(2013, 8, 12));
  EXPECT_EQ(Rec(0).Naam, "Delta PC");
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 1000);
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_EQ(Rec(2).BoekDatum, D(2013, 3, 3));

  book.Opties.QuickenDateFormat = "MDY";
  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 25, (samples / "actual__data-payee-memo.qif").string()));
  EXPECT_EQ(Rec(0).BoekDatum, D(2019, 1, 23));
  EXPECT_EQ(Rec(0).Naam, "Payee Name");
  EXPECT_EQ(Rec(0).OmsRegels[1], "Note Text");
  // A transaction without a payee keeps an empty name; the memo does not take its place.
  EXPECT_EQ(Rec(2).Naam, "");
  EXPECT_EQ(Rec(2).OmsRegels[1], "Note Only Text");

  // Two-digit years, a blank inside the date, "^^" closing marks, categories and transfer accounts
  // that name no source.
  ctx.ImportRecCount = -1;
  // Still read with the MDY order set for the previous file; DMY would turn 1 August into 8
  // January.
  ASSERT_TRUE(OpenImportDataFile(ctx, 25, (samples / "gnucash__abc.qif").string()));
  EXPECT_EQ(Rec(0).BoekDatum, D(1997, 6, 17));
  EXPECT_EQ(Rec(1).BoekDatum, D(1997, 8, 1));
  EXPECT_EQ(Rec(0).OmsRegels[0], "Other Inc");
  EXPECT_EQ(Rec(0).OmsRegels[2], "DEP");
  EXPECT_EQ(Rec(3).OmsRegels[0], "Swipe Brokers");
  EXPECT_DOUBLE_EQ(Rec(3).Bedrag, 5000);
  EXPECT_FALSE(Rec(3).Bij);
}

}  // namespace
}  // namespace kv
