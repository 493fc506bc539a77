// Opening and reading a statement file: limits, refusals, failed lines, header lines, cleaning
// of line breaks, encodings and the load that keeps the previous file when a new one fails.
#include <filesystem>

#include "ImportFixture.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVLineReaders.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVImportTextFile.h"
#include "engine/core/KZUtilsRekNr.h"
#include "TestFiles.h"
#include "engine/core/records/KVRecordIO.h"
#include "engine/core/records/Overschrijvingen.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string Numbered(int n, const std::string& eol = "\r\n") {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "20240101;1;regel " + std::to_string(i) + eol;
  return s;
}

const std::string kTooMany =
    "Kasvolo kan maximaal 10000 overschrijvingen tegelijk importeren. Dit bestand bevat teveel overschrijvingen!";

class ImportRead : public ImportFixture {
protected:
  ImportRead() { ctx.FormatId = 1; }
};

// The reading takes the file's lines one at a time: the same lines, decoded the same way, as the
// whole list of lines, for every kind of line end, empty lines, a last line with and without its
// end, and bytes that are Windows-1252 or UTF-8.
TEST(ImportLines, OneAtATimeAsTheWholeList) {
  const std::string cases[] = {
      "",          "a",           "a\r\nb\r\n",  "a\nb",         "a\rb\r",    "a\n\rb",  "\r\n\r\n",
      "a\r\r\nb",   "\n",          "caf\xE9;x\r\nna\xEF" "ef", "caf\xC3\xA9\nx\xE9", "a;b;c\r\n\r\nd;e;f\r",
  };
  for (const std::string& bytes : cases)
    for (const bool utf8 : {false, true}) {
      SCOPED_TRACE(testing::Message() << '"' << bytes << "\" utf8 " << utf8);
      std::vector<std::string> oneByOne;
      std::string line = "left over";
      for (std::size_t pos = 0; NextImportLine(bytes, pos, line, utf8);) oneByOne.push_back(line);
      EXPECT_EQ(oneByOne, SplitImportLines(bytes, utf8));
      EXPECT_EQ(static_cast<int>(oneByOne.size()), CountImportLines(bytes, 100));
    }
}

TEST_F(ImportRead, TenThousandLinesAreReadOneMoreIsRefused) {
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("tienduizend.csv", Numbered(10000))));
  EXPECT_EQ(Lines(), 10000);
  EXPECT_EQ(Rec(9999).Regel, 10000);
  EXPECT_EQ(host.Count(), 0u);

  // The window keeps the file it showed.
  const std::string first = Write("eerste.csv", Numbered(3));
  LoadImportFile(ctx, first);
  ASSERT_EQ(Lines(), 3);
  LoadImportFile(ctx, Write("teveel.csv", Numbered(10001)));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, kTooMany);
  EXPECT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(2).Omschrijving, "regel 3");
  EXPECT_EQ(ctx.FileName, first);
}

// A statement line with letters the book's code page lacks: the import window shows them as
// they are, the user is told once what the book keeps, and the book keeps the nearest letters.
TEST_F(ImportRead, LettersOutsideTheCodePageAreShownAndTheNearestOnesKept) {
  LoadImportFile(ctx, Write("lt.csv", "\xEF\xBB\xBF" "20240105;-12,50;L\xC4\x97\xC5\xA1\xC5\xB3\r\n20240106;-3;\xC4\x8C" "esnakas\r\n"));
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).Omschrijving, "L\xC4\x97\xC5\xA1\xC5\xB3");  // Lėšų
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Dit bestand bevat letters die Kasvolo niet in de boekhouding kan bewaren. Bij het boeken wordt daarvoor de "
            "dichtstbijzijnde letter bewaard, bijvoorbeeld \"L\xC4\x97\xC5\xA1\xC5\xB3\" als \"Le\xC5\xA1u\".");
  // What a transaction of the line keeps in the book: "š" is in the code page, "ė" and "ų" are not.
  Overschrijvingen w;
  w.Omschrijving = Rec(0).Omschrijving;
  Overschrijvingen back;
  ReadRecord(RecordToBytes(w).data(), back);
  EXPECT_EQ(back.Omschrijving, "Le\xC5\xA1u");
  // A file whose letters all fit says nothing.
  host.Clear();
  LoadImportFile(ctx, Write("nl.csv", "20240105;-12,50;Caf\xC3\xA9 \xC5\xA0" "ahin\r\n"));
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(ImportRead, PdfIsRefusedWithoutClearingTheList) {
  LoadImportFile(ctx, Write("eerste.csv", Numbered(2)));
  LoadImportFile(ctx, Write("afschrift.PDF", Numbered(5)));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Kasvolo kan geen PDF's met afschriften inlezen. Kies voor een tekstformaat zoals .CSV, .TXT of .TAB.");
  EXPECT_EQ(Lines(), 2);
  EXPECT_TRUE(ctx.FileRead);
}

TEST_F(ImportRead, ThirdFailedLineAsksOnce) {
  const std::string file = Write("zonderdatum.csv", ";1;a\r\n;1;b\r\n20240102;2;goed\r\n;1;c\r\n;1;d\r\n;1;e\r\n20240103;3;ook goed\r\n");
  host.Answer(mrNo);  // go on
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, file));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Het importeren van 3 overschrijven is mislukt. Wilt u stoppen met importeren?");
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(1).Regel, 7);

  host.Answer(mrYes);  // stop
  EXPECT_FALSE(OpenImportDataFile(ctx, 1, file));
  EXPECT_EQ(ctx.ImportRecCount, -1);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(ImportRead, LineThatCannotBeConvertedAsksToGoOn) {
  const std::string file = Write("fout.csv", "20240101;1;a\r\nXX;1;b\r\n20240102;1;c\r\n");
  host.Answer(mrYes);
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, file));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Fout bij het importeren van regel 2 uit het bestand " + file +
                                        "!\rFoutmelding: Fout bij het omzetten van de datum. !\r\rWilt u doorgaan met "
                                        "het importeren van de overige overschrijvingen?");
  EXPECT_EQ(Lines(), 2);
  host.Answer(mrNo);
  EXPECT_FALSE(OpenImportDataFile(ctx, 1, file));
  EXPECT_EQ(ctx.ImportRecCount, -1);
}

TEST_F(ImportRead, SeparatorOnlyLinesAreSkippedAndEndFormat56) {
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("leeg.csv", "20240101;1;a\r\n ; ;;\r\n,, ,\r\n\r\n20240102;1;b\r\n")));
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(host.Count(), 0u);

  ctx.LineReaders[56] = SimpleLineReader;
  EXPECT_TRUE(OpenImportDataFile(ctx, 56, Write("56.csv", "kop\r\n\"Buchungstag\";x\r\n20240101;1;a\r\n;;\r\n20240102;1;b\r\n")));
  EXPECT_EQ(Lines(), 1);
}

TEST_F(ImportRead, CompletesEveryRecord) {
  ctx.LineReaders[1] = [](TImportContext& c, const std::string& line) {
    SimpleLineReader(c, line);
    c.CurImportRec.EigenRekening = "NL91 ABNA 0417 1643 00";
  };
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("a.csv", "20240105;-12,50;Bakker\r\n")));
  const ImportRec& r = Rec(0);
  EXPECT_EQ(r.Formaat, 1);
  EXPECT_EQ(r.Regel, 1);
  EXPECT_EQ(r.Bestand, (dir / "a.csv").string());
  EXPECT_EQ(r.ValutaDatum, D(2024, 1, 5));
  EXPECT_EQ(r.CodeTekst, "Bakker");
  EXPECT_GT(r.EigenRekNr, 0);
  EXPECT_EQ(r.TegenRekNr, 0);
  EXPECT_FALSE(r.Bij);
  EXPECT_EQ(r.ImportCode, CalcCode(r));
  // Neither account: the counter account is marked equal.
  ctx.LineReaders[1] = SimpleLineReader;
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("b.csv", "20240105;1;x\r\n")));
  EXPECT_EQ(Rec(0).TegenRekNr, -1);
}

// A counter account equal to the statement's own account names no other party: every reader
// (MT940 from the statement line's reference, its second line or a counterparty block; CAMT.053
// where the related party's account is the statement's; a CSV layout's counter column) gives such
// a line no counter account, so that its source is found as for any line without one. Another
// account stays.
TEST_F(ImportRead, ACounterAccountThatIsTheOwnAccountNamesNoOtherParty) {
  const std::string mt940 =
      ":940:\r\n:20:940S250101\r\n:25:NL44RABO0123456789 EUR\r\n:28C:00001\r\n:60F:C241231EUR1500,00\r\n"
      ":61:250101D26,16N093NONREF\r\nNL44RABO0123456789\r\n:86:/TRCD/093/BENM//NAME/Rabobank/REMI/Kosten/ISDT/2025-01-01\r\n"
      ":61:250101D3,45N093NL44RABO0123456789\r\n:86:Debetrente vierde kwartaal\r\n"
      ":61:250102D1,00NTRFNONREF\r\n:86:/CNTP/NL44RABO0123456789/RABONL2U/Rabobank/UTRECHT//REMI/USTD//Kosten pas/\r\n"
      ":61:250102D2,00NTRF0123456789\r\n:86:Rekening als nummer\r\n"
      ":61:250103D5,00NTRFNONREF\r\nNL20INGB0001234567\r\n:86:/EREF/E-1/BENM//NAME/Energie B.V./REMI/Termijn/ISDT/2025-01-03\r\n"
      ":61:250103D6,00NTRFNONREF\r\nNL69INGB0123456789\r\n:86:/EREF/E-2/BENM//NAME/Ander bank/REMI/Zelfde nummer\r\n"
      ":62F:C250103EUR1456,39\r\n"
      ":20:2\r\n:25:517852257\r\n:28C:2\r\n:60F:C250103EUR100,00\r\n"
      ":61:2501040104D1,50N093NONREF\r\n0517852257\r\n:86:KOSTEN BETAALPAKKET\r\n:62F:C250104EUR98,50\r\n";
  const auto party = [](const char* ind, const char* who, const char* iban) {
    return std::string("<Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>") + ind +
           "</CdtDbtInd><BookgDt><Dt>2025-01-02</Dt></BookgDt><ValDt><Dt>2025-01-02</Dt></ValDt><NtryDtls><TxDtls>"
           "<RltdPties><" + who + "><Nm>Partij</Nm></" + who + "><" + who + "Acct><Id><IBAN>" + iban + "</IBAN></Id></" +
           who + "Acct></RltdPties><RmtInf><Ustrd>Omschrijving</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
  };
  const std::string camt =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
      "<BkToCstmrStmt><GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Acct><Id><IBAN>NL91ABNA0417164300</IBAN></Id><Ccy>EUR</Ccy>"
      "</Acct>\n" +
      party("DBIT", "Cdtr", "NL91ABNA0417164300") + party("CRDT", "Dbtr", "NL91ABNA0417164300") +
      party("CRDT", "Cdtr", "NL91ABNA0417164300") + party("DBIT", "Cdtr", "NL20INGB0001234567") +
      "</Stmt></BkToCstmrStmt></Document>\n";
  const std::string csv =
      "\"IBAN/BBAN\",\"Munt\",\"BIC\",\"Volgnr\",\"Datum\",\"Rentedatum\",\"Bedrag\",\"Saldo na trn\",\"Tegenrekening "
      "IBAN/BBAN\",\"Naam tegenpartij\",\"Naam uiteindelijke partij\",\"Naam initi\xEBrende partij\",\"BIC tegenpartij\",\"Code\","
      "\"Batch ID\",\"Transactiereferentie\",\"Machtigingskenmerk\",\"Incassant ID\",\"Betalingskenmerk\",\"Omschrijving-1\","
      "\"Omschrijving-2\",\"Omschrijving-3\",\"Reden retour\",\"Oorspr bedrag\",\"Oorspr munt\",\"Koers\"\r\n"
      "\"NL44RABO0123456789\",\"EUR\",\"RABONL2U\",\"000000000000001001\",\"2025-01-01\",\"2025-01-01\",\"-26,16\",\"+1473,84\","
      "\"NL44RABO0123456789\",\"Rabobank\",\"Rabobank\",\"J. Jansen\",\"RABONL2U\",\"db\",\"B-1\",\"T-1\",\"M-1\",\"I-1\",\"K-1\","
      "\"Kosten\",\"Totaalpakket\",\"december\",\"\",\"26,16\",\"EUR\",\"1\"\r\n"
      "\"NL44RABO0123456789\",\"EUR\",\"RABONL2U\",\"000000000000001002\",\"2025-01-02\",\"2025-01-02\",\"-85,00\",\"+1388,84\","
      "\"NL20INGB0001234567\",\"Energie B.V.\",\"Energie B.V.\",\"J. Jansen\",\"INGBNL2A\",\"ei\",\"B-2\",\"T-2\",\"M-2\",\"I-2\","
      "\"K-2\",\"Termijn\",\"januari\",\"2025\",\"\",\"85,00\",\"EUR\",\"1\"\r\n";
  struct Case {
    const char* what;
    int format;
    std::string file;
    std::vector<std::string> counter;  // per line in the order offered: "" none
  } cases[] = {
      // An old account number beside the own IBAN cannot be told from another bank's: it stays; an
      // IBAN of another bank with the same account number is another account; the own account
      // written as an old number beside it is the own.
      {"MT940", 57, mt940, {"", "", "", "0123456789", "NL20INGB0001234567", "NL69INGB0123456789", ""}},
      {"CAMT.053", 63, camt, {"", "", "", "NL20INGB0001234567"}},
      {"CSV", 3, csv, {"", "NL20INGB0001234567"}},
  };
  InstallLineReaders(ctx);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Clear();
    ctx.FormatId = c.format;
    SetSepaTags(ctx, c.format);
    ctx.ImportRecCount = -1;
    ASSERT_TRUE(OpenImportDataFile(ctx, c.format, Write("eigen" + std::to_string(c.format), c.file)));
    EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
    ASSERT_EQ(Lines(), static_cast<int>(c.counter.size()));
    for (int i = 0; i < Lines(); ++i) {
      EXPECT_EQ(Rec(i).TegenRekening, c.counter[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(Rec(i).TegenRekNr, RekNrToNumber(c.counter[static_cast<std::size_t>(i)])) << i;
      EXPECT_GT(Rec(i).EigenRekNr, 0) << i;
      EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i))) << i;
    }
  }
}

TEST_F(ImportRead, SepaBlockInTheCodeTextFillsTheFields) {
  ctx.SepaTagsB = {"/REMI/", "/CSID/", "/MARF/", "/NAME/", "/IBAN/", "/BIC/", "/EREF/", "/ORDP/"};
  const std::string file = Write("sepa.csv", "20240105;-10;/TRTP/SEPA/IBAN/nl91abna0417164300/NAME/Bakker/REMI/Brood/EREF/123\r\n");
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, file));
  EXPECT_EQ(Rec(0).Omschrijving, "Brood");
  EXPECT_EQ(Rec(0).Naam, "Bakker");
  EXPECT_EQ(Rec(0).TegenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(Rec(0).Kenmerk, "123");
  ctx.SEPAVelden = false;
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, file));
  EXPECT_EQ(Rec(0).Naam, "");
}

TEST_F(ImportRead, HeaderLinesOfEachFormat) {
  struct Case { int id; std::string header; int regel; std::string eigen; } cases[] = {
      {11, "x\r\ny\r\nRekening;Datum\r\n", 4, ""},
      {12, "COMFORT2BANK export\r\nIBANNL91;ABNA0417164300\r\nkop\r\nTerminal;x\r\n", 4, "NL91ABNA0417164300"},
      {17, "Nr v/d rekening:;123456789;x\r\nkop\r\n", 3, "123456789"},
      {30, "\r\nRekeningnummer   NL02RABO0123456789 \r\nValutadatum,x\r\n", 4, "NL02RABO0123456789"},
      {40, "\"Rekeningnr\";\"BE68539007547034\"\r\n\"Verrichtingsdatum\";x\r\n", 3, "BE68539007547034"},
      {41, "COMPTE DE CHEQUES;12345\r\nDate;Libell\xE9;x\r\n", 3, "12345"},
      {60, "Konto: DE89370400440532013000;\r\nx\r\nBuchungstag;x\r\n", 4, "DE89370400440532013000"},
      {38, "a\r\nb\r\n", 3, ""},
      {2, "kop\r\n", 2, ""},
      {5, "", 1, ""},
  };
  for (const auto& c : cases) {
    ctx.LineReaders[static_cast<std::size_t>(c.id)] = SimpleLineReader;
    const std::string file = Write("kop" + std::to_string(c.id) + ".csv", c.header + "20240102;5;data\r\n");
    EXPECT_TRUE(OpenImportDataFile(ctx, c.id, file)) << c.id;
    ASSERT_EQ(Lines(), 1) << c.id;
    EXPECT_EQ(Rec(0).Regel, c.regel) << c.id;
    EXPECT_EQ(ctx.EigenRekening, c.eigen) << c.id;
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(ImportRead, BalanceOfTheHeaderAndAFreshStartForEveryFile) {
  ctx.LineReaders[41] = SimpleLineReader;
  EXPECT_TRUE(OpenImportDataFile(
      ctx, 41, Write("41.csv", ";Solde au;1\xA0" "234,56 \x80 EUR\r\nCCHQNO;98765\r\nDate;Libell\xE9\r\n20240102;5;a\r\n")));
  EXPECT_DOUBLE_EQ(ctx.HeaderSaldo, 1234.56);
  EXPECT_EQ(ctx.EigenRekening, "98765");
  // The next file of a format without header rules does not book against that account.
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("1.csv", "20240102;5;a\r\n")));
  EXPECT_EQ(ctx.EigenRekening, "");
  EXPECT_EQ(ctx.EigenRekNr, 0);
  EXPECT_EQ(ctx.HeaderSaldo, 0);
}

// The repairs are made in memory: the reader gets the repaired lines, the statement file stays
// byte for byte as it was and no ".BAK" copy appears, also when the same file is read again.
TEST_F(ImportRead, BareCarriageReturnsAreRepairedInMemoryOnly) {
  std::vector<std::string> seen;
  ctx.LineReaders[29] = [&](TImportContext& c, const std::string& line) {
    seen.push_back(line);
    SimpleLineReader(c, line);
  };
  const std::string cr = "kop\r20240101;1;a\r20240102;1;b\r";
  const std::string file = Write("29.csv", cr);
  for (int round = 0; round < 2; ++round) {
    seen.clear();
    ctx.ImportRecCount = -1;
    EXPECT_TRUE(OpenImportDataFile(ctx, 29, file));
    EXPECT_EQ(seen, (std::vector<std::string>{"20240101;1;a", "20240102;1;b"})) << round;
    EXPECT_EQ(test::ReadFileBytes(file), cr) << round;
    EXPECT_FALSE(fs::exists(dir / "29.BAK")) << round;
  }
  const std::string crlf = Write("29b.csv", "kop\r\n20240101;1;a\r\n");
  EXPECT_TRUE(OpenImportDataFile(ctx, 29, crlf));
  EXPECT_EQ(test::ReadFileBytes(crlf), "kop\r\n20240101;1;a\r\n");
  EXPECT_FALSE(fs::exists(dir / "29b.BAK"));
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(ImportRead, LineFeedsInsideRecordsBecomeBars) {
  std::string seen;
  ctx.LineReaders[12] = [&](TImportContext& c, const std::string& line) {
    seen += line + "\n";
    SimpleLineReader(c, line);
  };
  const std::string text = "eerste\r\n20240101;1;twee\nregels\r\n";
  const std::string file = Write("12.csv", text);
  EXPECT_TRUE(OpenImportDataFile(ctx, 12, file));
  EXPECT_EQ(seen, "20240101;1;twee|regels\n");
  EXPECT_EQ(test::ReadFileBytes(file), text);
  EXPECT_FALSE(fs::exists(dir / "12.BAK"));
}

TEST_F(ImportRead, QuotedLineBreaksAndUtf16AreRepaired) {
  std::vector<std::string> seen;
  auto keep = [&](TImportContext& c, const std::string& line) {
    seen.push_back(line);
    SimpleLineReader(c, line);
  };
  ctx.LineReaders[41] = keep;
  EXPECT_TRUE(OpenImportDataFile(ctx, 41, Write("41.csv", "Date;Libell\xE9\r\n20240101;1;\"a\r\nb\"\r\n")));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "20240101;1;\"a |b\"");

  ctx.LineReaders[1] = keep;
  ctx.FilterLoaded = true;
  ctx.Filter.Utf16 = true;
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("20240101;1;x\r\n")) utf16 += std::string(1, c) + '\0';
  seen.clear();
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("16.csv", utf16)));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "20240101;1;x");
}

TEST_F(ImportRead, TextsOfAUtf8FileAreDecodedAsUtf8WhileTheCodeKeepsItsKey) {
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("utf8.csv", "\xEF\xBB\xBF" "20240101;1;Caf\xC3\xA9 \xE2\x82\xAC\r\n")));
  EXPECT_EQ(Rec(0).Omschrijving, "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(Rec(0).OmsRegels[0], "Caf\xC3\xA9 \xE2\x82\xAC");
  ImportRec key = Rec(0);
  key.CodeTekst = Cp1252ToUtf8("Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(Rec(0).ImportCode, CalcCode(key));

  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("ansi.csv", "20240101;1;Caf\xE9 \x80\r\n")));
  EXPECT_EQ(Rec(0).Omschrijving, "Caf\xC3\xA9 \xE2\x82\xAC");
  key.CodeTekst = "Caf\xC3\xA9 \xE2\x82\xAC";
  EXPECT_EQ(Rec(0).ImportCode, CalcCode(key));
}

// A UTF-8 file without a mark is read as UTF-8 like one with it (the code keeps the key of the
// file's bytes, so a line imported before is still known); a Windows-1252 file that happens to
// hold no multi-byte sequence stays Windows-1252.
TEST_F(ImportRead, Utf8FileWithoutItsMarkIsReadAsUtf8) {
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("utf8.csv", "20240101;1;Caf\xC3\xA9 \xE2\x82\xAC\r\n")));
  EXPECT_EQ(Rec(0).Omschrijving, "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(Rec(0).OmsRegels[0], "Caf\xC3\xA9 \xE2\x82\xAC");
  const int64_t withoutMark = Rec(0).ImportCode;
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("bom.csv", "\xEF\xBB\xBF" "20240101;1;Caf\xC3\xA9 \xE2\x82\xAC\r\n")));
  EXPECT_EQ(Rec(0).ImportCode, withoutMark);
  // Windows-1252 bytes that are no UTF-8.
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("ansi.csv", "20240101;1;Caf\xE9 na\xEF" "ef\r\n")));
  EXPECT_EQ(Rec(0).Omschrijving, "Caf\xC3\xA9 na\xC3\xAF" "ef");
}

// The French layout's header holds "Libellé": found in a UTF-8 file with or without its mark, as
// in a Windows-1252 file.
TEST_F(ImportRead, HeaderWithAnAccentInAUtf8File) {
  InstallLineReaders(ctx);
  const std::string body = ";Solde au 29/02/2024;1.000,00 EUR\r\nDate;Libell\xC3\xA9;D\xC3\xA9" "bit;Cr\xC3\xA9" "dit\r\n"
                           "01/03/2024;Boulangerie Cr\xC3\xA9" "mieux;12,50;\r\n02/03/2024;Salaire;;2000,00\r\n";
  for (const std::string& text : {body, "\xEF\xBB\xBF" + body, Utf8ToCp1252(body)}) {
    ctx.ImportRecCount = -1;
    host.Clear();
    EXPECT_TRUE(OpenImportDataFile(ctx, 41, Write("fr.csv", text)));
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Rec(0).Omschrijving, "Boulangerie Cr\xC3\xA9mieux");
    EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.5);
    EXPECT_FALSE(Rec(0).Bij);
    EXPECT_DOUBLE_EQ(Rec(0).Saldo, 1000);
    EXPECT_TRUE(Rec(1).Bij);
    EXPECT_EQ(host.Count(), 0u);
  }
}

// A file detected by its comma header is read with commas, also by readers whose banks usually
// write semicolons; an amount that is empty or no number never becomes a credit of 0.00.
TEST_F(ImportRead, FormatOfACommaHeaderIsReadWithCommas) {
  InstallLineReaders(ctx);
  const std::string file =
      Write("komma.csv", "Datum,Bedrag,Rekening,Tegenrekening,Naam,Omschrijving\r\n"
                         "\"2024-01-02\",\"-12,50\",\"NL91ABNA0417164300\",\"NL20INGB0001234567\",\"Jansen\",\"test\"\r\n");
  int id = 0;
  ASSERT_TRUE(GetImportFormat(ctx, file, id));
  ASSERT_EQ(id, 2);
  EXPECT_TRUE(OpenImportDataFile(ctx, id, file));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.5);
  EXPECT_EQ(Rec(0).EigenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(Rec(0).TegenRekening, "NL20INGB0001234567");
  EXPECT_GT(Rec(0).TegenRekNr, 0);
  EXPECT_EQ(Rec(0).Naam, "Jansen");
  EXPECT_EQ(Rec(0).Omschrijving, "test");

  // The semicolon file of the same bank: a line without an amount and one whose amount is text
  // each ask with the line's error; the good lines are read.
  host.Answer(mrYes);
  host.Answer(mrYes);
  const std::string semi = Write("punt.csv", "Datum;Bedrag;Rekening;Tegenrekening;Naam;Omschrijving\r\n"
                                             "2024-01-02;-12,50;1;2;Jansen;a\r\n2024-01-03;;1;2;Jansen;b\r\n"
                                             "2024-01-04;twaalf;1;2;Jansen;c\r\n2024-01-05;3,00;1;2;Jansen;d\r\n");
  EXPECT_TRUE(OpenImportDataFile(ctx, 2, semi));
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).Omschrijving, "a");
  EXPECT_EQ(Rec(1).Omschrijving, "d");
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.Boxes()[0].message, "Fout bij het importeren van regel 3 uit het bestand " + semi +
                                         "!\rFoutmelding: Fout bij het omzetten van het bedrag. !\r\rWilt u doorgaan "
                                         "met het importeren van de overige overschrijvingen?");
  EXPECT_TRUE(host.AllAnswersUsed());
}

// Lines that end in LF alone, or in CR alone, read for every format as lines that end in CR LF;
// the repair of line feeds inside records never makes a file one line, nor touches it.
TEST_F(ImportRead, EveryLineEndReadsForTheFormatsThatRepairLineFeeds) {
  struct Case { int id; std::string header; } cases[] = {
      {12, "eerste regel"}, {40, "\"Verrichtingsdatum\";x"}, {56, "\"Buchungstag\";x"}};
  for (const auto& c : cases) {
    ctx.LineReaders[static_cast<std::size_t>(c.id)] = SimpleLineReader;
    for (const std::string eol : {"\n", "\r", "\r\n"}) {
      const std::string text = c.header + eol + "20240101;1;a" + eol + "20240102;2;b" + eol;
      fs::remove(dir / "eol.BAK");
      const std::string file = Write("eol.csv", text);
      ctx.ImportRecCount = -1;
      host.Clear();
      EXPECT_TRUE(OpenImportDataFile(ctx, c.id, file)) << c.id;
      EXPECT_EQ(Lines(), 2) << c.id << " " << (eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CR LF");
      EXPECT_EQ(host.Count(), 0u) << c.id;
      EXPECT_EQ(test::ReadFileBytes(file), text) << c.id;
      EXPECT_FALSE(fs::exists(dir / "eol.BAK")) << c.id;
    }
  }
}

TEST_F(ImportRead, FilesThatCannotBeReadGiveTheOpenError) {
  const std::string missing = (dir / "weg.csv").string();
  EXPECT_FALSE(OpenImportDataFile(ctx, 1, missing));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het openen van het bestand \"" + missing + "!", 0), 0u);

  const std::string huge = Write("groot.csv", "");
  fs::resize_file(huge, kMaxImportFileBytes + 1);
  EXPECT_FALSE(OpenImportDataFile(ctx, 1, huge));
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het openen van het bestand \"" + huge + "!", 0), 0u);
  EXPECT_EQ(ctx.ImportRecCount, -1);

  host.Clear();
  EXPECT_FALSE(OpenImportDataFile(ctx, 1, ""));
  EXPECT_EQ(host.LastBox().message,
            "Er is geen  Import-Bestand gespecificeerd! Geef het  Import-Bestand op in het Instellingen-Algemene "
            "Instellingen menu.");
}

TEST_F(ImportRead, EmptyFileAndLinesWithoutReader) {
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("leeg.csv", "")));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Bestand bevat geen overschrijvingen.");
  // A format without a reader fails its lines.
  host.Clear();
  host.Answer(mrNo);
  EXPECT_TRUE(OpenImportDataFile(ctx, 0, Write("x.csv", Numbered(4))));
  EXPECT_EQ(ctx.ImportRecCount, -1);
  EXPECT_EQ(host.Count(), 2u);
}

TEST_F(ImportRead, ImportFolderAddsFilesBehindEachOther) {
  book.Opties.CheckImportFolder = true;
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("a.csv", "20240301;1;a\r\n20240302;1;b\r\n")));
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("b.csv", "20240205;1;c\r\n20240204;1;d\r\n")));
  ASSERT_EQ(Lines(), 4);
  EXPECT_TRUE(ctx.InvertedLabel);  // only the new lines are looked at and turned
  EXPECT_EQ(Rec(1).Omschrijving, "b");
  EXPECT_EQ(Rec(2).Omschrijving, "d");
}

TEST_F(ImportRead, BadBytesAndLongLinesNeverBreakTheReading) {
  std::string junk = "20240101;1;";
  junk += std::string(200000, 'x');
  static const char bad[] = "\r\n\x01\x02\xFF\xFE\x00\x00;;\r\n20240102;1;";
  junk += std::string(bad, sizeof bad - 1);
  junk += std::string("a\0b", 3);
  junk += "\r\n";
  host.Answer(mrYes);
  EXPECT_TRUE(OpenImportDataFile(ctx, 1, Write("junk.csv", junk)));
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).OmsRegels[5].size(), 64u);
}

TEST_F(ImportRead, ChosenFiles) {
  EXPECT_EQ(PrepareChosenImportFile((dir / "weg.csv").string()), "");
  EXPECT_EQ(host.LastBox().message, (dir / "weg.csv").string() + " niet gevonden!");
  const std::string f = Write("a.csv", "x");
  EXPECT_EQ(PrepareChosenImportFile(f), f);
}

}  // namespace
}  // namespace kv
