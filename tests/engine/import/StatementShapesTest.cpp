// Statement files in the shape banks write them, under tests/data/import/statements/, read as a
// user reads them: the side of an English ING line, the text of a UTF-8 MT940 with its closing
// summary and a returned payment, a line in another currency, and the format detection of a
// UTF-16 document and of a very large one-line file, which reads only the head it needs.
#include <fstream>
#include <sstream>

#include "ImportFixture.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVLineReaders.h"

namespace kv {
namespace {

std::filesystem::path ShapesFile(const char* name) { return test::DataDir() / "import" / "statements" / name; }

std::string ShapesBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A field of /proc/self/status in kB ("VmHWM", "VmRSS").
long ShapesStatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

class StatementShapes : public ImportFixture {
protected:
  StatementShapes() { InstallLineReaders(ctx); }
  // Reads the statement as the window does with format `id` (0: detected).
  void Load(const std::filesystem::path& file, int id) {
    ctx.Automatisch = id == 0;
    if (id == 0) {
      ASSERT_TRUE(GetImportFormat(ctx, file.string(), id)) << file;
    }
    ctx.FormatId = id;
    SetSepaTags(ctx, id);
    LoadImportFile(ctx, file.string());
  }
  // The file read afresh, the user answering "Nee" to the first line asked about: the reading
  // stops, nothing of the file is kept, and that was the only question.
  void ExpectNeeKeepsNothing(const std::filesystem::path& file, int id) {
    host.Clear();
    host.Answer(mrNo);
    ctx.FileName.clear();  // no file before it to fall back on
    Load(file, id);
    EXPECT_EQ(Lines(), 0) << file;
    EXPECT_EQ(host.Count(), 1u) << ::testing::PrintToString(host.Messages());
  }
};

// ING's English export chosen by hand as the ING format: "Debit" lines are debits, "Credit"
// lines credits; a sign field with any other word refuses its line with a message.
TEST_F(StatementShapes, IngEnglishSignsAreReadAndAnUnknownSignRefusesTheLine) {
  Load(ShapesFile("ing_english.csv"), 21);
  ASSERT_EQ(Lines(), 4);
  const struct {
    double bedrag;
    bool bij;
  } want[] = {{23.45, false}, {1500.00, true}, {120.00, false}, {1.95, false}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(Rec(i).Bedrag, want[i].bedrag) << i;
    EXPECT_EQ(Rec(i).Bij, want[i].bij) << i;
    EXPECT_EQ(Rec(i).EigenRekening, "NL98INGB0001234567") << i;
  }

  // The same file with one sign the reader does not know: that line is refused, with its word.
  std::string bytes = ShapesBytes(ShapesFile("ing_english.csv"));
  const std::size_t at = bytes.find("\"Credit\"");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 8, "\"Storno\"");
  host.Answer(mrYes);  // "Wilt u doorgaan met de volgende regels?"
  Load(Write("ing_storno.csv", bytes), 21);
  ASSERT_EQ(Lines(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Rec(i).Bij) << i;
  bool told = false;
  for (const std::string& m : host.Messages())
    told |= m.find("Onbekend teken \"Storno\"") != std::string::npos && m.find("regel 3") != std::string::npos;
  EXPECT_TRUE(told) << ::testing::PrintToString(host.Messages());
}

// A UTF-8 MT940 statement: its letters read as written, the closing summary after the closing
// balance belongs to no line, and a returned payment is split into name and counter account.
TEST_F(StatementShapes, Utf8MT940KeepsItsLettersAndItsSummaryApart) {
  Load(ShapesFile("ing_utf8_sum.sta"), 0);
  ASSERT_EQ(ctx.FormatId, 57);
  ASSERT_EQ(Lines(), 2);
  const ImportRec& paid = Rec(0);
  // The name wraps after a line the bank ended early: a blank between, however many bytes its
  // letters take.
  EXPECT_EQ(paid.Naam, "GIRO\xE2\x80\x99S BV");
  EXPECT_EQ(paid.Omschrijving, "Factuur 2024\xC2\xAD" "0042 ACCEPTGIRO\xE2\x80\x99S");
  EXPECT_EQ(paid.TegenRekening, "NL02RABO0123456789");
  const ImportRec& returned = Rec(1);
  EXPECT_TRUE(returned.Bij);
  EXPECT_EQ(returned.Naam, "Caf\xC3\xA9 Noir");
  EXPECT_EQ(returned.TegenRekening, "NL02RABO0123456789");
  EXPECT_GT(returned.TegenRekNr, 0);
  EXPECT_EQ(returned.Omschrijving, "RTRN/MS03 Retour betaling Caf\xC3\xA9 Noir");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Rec(i).Omschrijving.find("SUM"), std::string::npos) << i;
}

// An ABN AMRO statement with a direct debit and its reversal ("RD", the money coming back) and a
// transfer in and its reversal ("RC", the money going out again): each reversal lies on the
// other side than the line it reverses, so the running balance ends on the closing balance.
TEST_F(StatementShapes, ReversalsLieOnTheOtherSideAndTheLinesAddUpToTheClosingBalance) {
  Load(ShapesFile("abn_storno.sta"), 0);
  ASSERT_EQ(ctx.FormatId, 57);
  ASSERT_EQ(Lines(), 5);
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
  const struct {
    bool bij;
    double bedrag, saldo;
    const char* oms;
  } want[] = {
      {false, 86.40, 1163.60, "Premie 06-2024"},
      {true, 86.40, 1250.00, "Storno premie juni 2024"},
      {true, 40.00, 1290.00, "Terugbetaling lunch"},
      {false, 40.00, 1250.00, "Terugboeking: rekening opgeheven"},
      {false, 12.35, 1237.65, "BEA   NR:XXX1234   10.06.24/12.54 BAKKER BART AMSTERDAM,PAS123"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Rec(i).Bij, want[i].bij);
    EXPECT_DOUBLE_EQ(Rec(i).Bedrag, want[i].bedrag);
    EXPECT_NEAR(Rec(i).Saldo, want[i].saldo, 0.001);
    EXPECT_EQ(Rec(i).Omschrijving, want[i].oms);
    EXPECT_EQ(Rec(i).EigenRekening, "417164300");
  }
  // The closing balance the statement states (":62F:C240610EUR1237,65").
  EXPECT_NEAR(Rec(4).Saldo, 1237.65, 0.001);
  EXPECT_EQ(Rec(1).MachtigingID, "POL-88123");
  EXPECT_EQ(Rec(1).TegenRekening, "NL55ABNA0999999999");
}

// ING's business statement: the counterparty stands in "/BENM/" (a payment) or "/ORDP/" (money
// received) as account/BIC/name/city, the kind of payment in "/BUSP/", the text in "/REMI/";
// every part lands in its field and no text is lost from the description.
TEST_F(StatementShapes, IngBusinessInformationFillsEveryField) {
  Load(ShapesFile("ing_zakelijk.sta"), 0);
  ASSERT_EQ(ctx.FormatId, 57);
  ASSERT_EQ(Lines(), 4);
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
  const struct {
    bool bij;
    double bedrag;
    const char *tegen, *naam, *incassant, *machtiging, *kenmerk, *oms;
  } want[] = {
      {false, 250.00, "NL55ABNA0999999999", "Drukkerij Van Dam BV", "", "", "EV2406040017", "Factuur 2024-117 drukwerk"},
      {true, 1210.00, "NL02RABO0123456789", "Bakkerij De Korenaar", "", "", "KOR-99812", "Bestelling 5512"},
      {false, 61.50, "NL20INGB0001234567", "Energie Noord NV", "NL12ZZZ123456780000", "EN-55120", "EN2406-55120",
       "Europese Incasso doorlopend Energie juni klant 55120"},
      {false, 400.00, "", "", "", "", "M000000001234567", "Verzamel Eurobetaling TOTAAL 3 POSTEN"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ImportRec& r = Rec(i);
    EXPECT_EQ(r.Bij, want[i].bij);
    EXPECT_DOUBLE_EQ(r.Bedrag, want[i].bedrag);
    EXPECT_EQ(r.TegenRekening, want[i].tegen);
    EXPECT_EQ(r.TegenRekNr, *want[i].tegen ? RekNrToNumber(want[i].tegen) : 0);
    EXPECT_EQ(r.Naam, want[i].naam);
    EXPECT_EQ(r.IncassantID, want[i].incassant);
    EXPECT_EQ(r.MachtigingID, want[i].machtiging);
    EXPECT_EQ(r.Kenmerk, want[i].kenmerk);
    EXPECT_EQ(r.Omschrijving, want[i].oms);
    EXPECT_EQ(r.EigenRekening, "0654321789");
  }
  EXPECT_NEAR(Rec(3).Saldo, 1998.50, 0.001);  // ":62F:C240607EUR1998,50"
}

// A line in another currency keeps the amount the file states, marked with its currency; the
// euro lines around it stay euro.
TEST_F(StatementShapes, ALineInAnotherCurrencyKeepsItsAmountAndCurrency) {
  Load(ShapesFile("abn_usd.tab"), 0);
  ASSERT_EQ(ctx.FormatId, 1);
  ASSERT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(1).Munt, "USD");
  EXPECT_DOUBLE_EQ(Rec(1).Bedrag, 65.00);
  EXPECT_FALSE(Rec(1).Bij);
  EXPECT_TRUE(Rec(1).Euro);  // not a guilder amount: nothing to convert
  for (int i : {0, 2}) {
    EXPECT_EQ(Rec(i).Munt, "") << i;
    EXPECT_TRUE(Rec(i).Euro) << i;
  }
}

// Equal lines of a statement are numbered "#1", "#2" set apart from their description, and the
// user hears of it, for a CSV file as for an MT940 file.
TEST_F(StatementShapes, EqualLinesAreNumberedAndToldForCsvAsForMT940) {
  std::string csv = ShapesBytes(ShapesFile("ing_english.csv"));
  const std::size_t second = csv.find("\r\n") + 2;
  const std::string first = csv.substr(second, csv.find("\r\n", second) + 2 - second);
  csv.insert(second, first);  // the first line twice
  const struct {
    std::string file;
    int id, twin;
    std::string description;
  } cases[] = {
      {Write("ing_twee.csv", csv), 21, 1,
       "Card sequence no.: 002 01/03/2024 17:02 Transaction: X1Y2Z3 Term: AB123C Valuedate: 01/03/2024 #1"},
      {ShapesFile("bunq_same_day.sta").string(), 57, 3, "Fooi #1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    book.Opties.DoubleRecsFlag = false;  // a book that has not been told yet
    host.Clear();
    Load(c.file, c.id);
    EXPECT_EQ(Rec(c.twin).Omschrijving, c.description);
    int told = 0;
    for (const std::string& m : host.Messages())
      told += m.rfind("Het Importbestand bevat overschrijvingen met een identieke datum", 0) == 0 ? 1 : 0;
    EXPECT_EQ(told, 1);
  }
}

// Messages of the reading that hold every one of `parts`.
int ShapesTold(const ScriptedDialogHost& host, std::initializer_list<std::string> parts) {
  int n = 0;
  for (const std::string& m : host.Messages()) {
    bool all = true;
    for (const std::string& p : parts) all &= m.find(p) != std::string::npos;
    n += all ? 1 : 0;
  }
  return n;
}

// The currency field as banks and their users write it, in a Windows-1252 file of one format and
// a UTF-8 file of another: every way of writing the euro is euro, only a guilder name dated
// before 2002 is guilders, another currency's code is kept as it is, and a text that names no
// currency (or guilders in 2024) refuses its line with a message that names it.
TEST_F(StatementShapes, EveryWayOfWritingTheEuroIsEuroAndOnlyOldGuildersAreGuilders) {
  const struct {
    const char* oms;
    bool euro;
    const char* munt;
  } read[] = {{"Munt EUR", true, ""},        {"Munt leeg", true, ""},       {"Munt euroteken", true, ""},
              {"Munt Euro", true, ""},       {"Munt EURO", true, ""},       {"Munt 978", true, ""},
              {"Munt EU", true, ""},         {"Munt Eur.", true, ""},       {"Munt NLG", false, ""},
              {"Munt HFL", false, ""},       {"Munt guldenteken", false, ""}, {"Munt USD", true, "USD"}};
  for (const auto& [file, id] : {std::pair{"munt_formaat7.csv", 7}, std::pair{"munt_formaat9.csv", 9}}) {
    SCOPED_TRACE(file);
    host.Clear();
    host.Answer(mrYes);  // go on after the line in guilders of 2024 (line 13)
    host.Answer(mrYes);  // and after the line in "Dollar" (line 14)
    Load(ShapesFile(file), 0);
    ASSERT_EQ(ctx.FormatId, id);
    ASSERT_EQ(Lines(), 12);
    for (const auto& c : read) {
      int found = 0;
      for (int i = 0; i < Lines(); ++i) {
        if (Rec(i).Omschrijving != c.oms) continue;
        ++found;
        EXPECT_EQ(Rec(i).Euro, c.euro) << c.oms;
        EXPECT_EQ(Rec(i).Munt, c.munt) << c.oms;
        EXPECT_DOUBLE_EQ(Rec(i).Bedrag, 12.50) << c.oms;
        EXPECT_FALSE(Rec(i).Bij) << c.oms;
      }
      EXPECT_EQ(found, 1) << c.oms;
    }
    EXPECT_EQ(ShapesTold(host, {"regel 13 ", "08-03-2024", "gulden"}), 1) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(ShapesTold(host, {"regel 14 ", "Onbekende munt \"Dollar\""}), 1) << ::testing::PrintToString(host.Messages());
    EXPECT_EQ(host.Count(), 2u) << ::testing::PrintToString(host.Messages());
  }
}

// ING's export with a sign word beside an amount that carries a minus ("Af" with -10,00, "Bij"
// with -10,00), and an amount too large for the line's import code: each line is refused with its
// reason, and the user decides whether the reading goes on.
TEST_F(StatementShapes, AMinusBesideTheSignWordAndAHugeAmountAreRefusedWithTheirReason) {
  for (int k = 0; k < 3; ++k) host.Answer(mrYes);
  Load(ShapesFile("ing_af_bij.csv"), 0);
  ASSERT_EQ(ctx.FormatId, 21);
  ASSERT_EQ(Lines(), 2);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.50);
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_EQ(Rec(0).Naam, "Bakkerij De Korenschoof");
  EXPECT_DOUBLE_EQ(Rec(1).Bedrag, 1500.00);
  EXPECT_TRUE(Rec(1).Bij);
  EXPECT_EQ(Rec(1).Naam, "Werkgever Bouw B.V.");
  EXPECT_EQ(ShapesTold(host, {"regel 3 ", "-10,00", "\"Af\"", "niet ingelezen"}), 1);
  EXPECT_EQ(ShapesTold(host, {"regel 4 ", "-10,00", "\"Bij\"", "niet ingelezen"}), 1);
  EXPECT_EQ(ShapesTold(host, {"regel 5 ", "999.999.999.999,99", "te groot", "niet ingelezen"}), 1);
  EXPECT_EQ(ShapesTold(host, {"CalcCode"}), 0);
  EXPECT_EQ(host.Count(), 3u) << ::testing::PrintToString(host.Messages());
  // "Nee" at the first refused line stops the reading.
  ExpectNeeKeepsNothing(ShapesFile("ing_af_bij.csv"), 21);
}

// An MT940 line with an amount too large for its import code, in the middle and as the
// statement's last line: each is refused under its own line's number, the lines around them read.
TEST_F(StatementShapes, AHugeMT940AmountIsRefusedWithItsReasonUnderItsOwnLine) {
  for (int k = 0; k < 2; ++k) host.Answer(mrYes);
  Load(ShapesFile("abn_te_groot.sta"), 0);
  ASSERT_EQ(ctx.FormatId, 57);
  ASSERT_EQ(Lines(), 2);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.50);
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(1).Bedrag, 40.00);
  EXPECT_TRUE(Rec(1).Bij);
  EXPECT_EQ(Rec(1).Omschrijving, "Terugbetaling lunch");
  EXPECT_EQ(ShapesTold(host, {"regel 11 ", "999.999.999.999,99", "te groot", "niet ingelezen"}), 1)
      << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(ShapesTold(host, {"regel 18 ", "999.999.999.999,99", "te groot", "niet ingelezen"}), 1)
      << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(ShapesTold(host, {"CalcCode"}), 0);
  EXPECT_EQ(host.Count(), 2u) << ::testing::PrintToString(host.Messages());
  ExpectNeeKeepsNothing(ShapesFile("abn_te_groot.sta"), 57);
}

// A book that was told of equal lines before is told again for the next statement that has them:
// the "#1" in a description never appears without a word.
TEST_F(StatementShapes, EqualLinesOfEveryStatementAreTold) {
  const std::string notice = "Het Importbestand bevat overschrijvingen met een identieke datum";
  Load(ShapesFile("bunq_same_day.sta"), 0);
  ASSERT_EQ(ctx.FormatId, 57);
  EXPECT_EQ(ShapesTold(host, {notice}), 1);
  host.Clear();
  Load(ShapesFile("ing_twee_gelijk.csv"), 0);
  ASSERT_EQ(ctx.FormatId, 21);
  ASSERT_EQ(Lines(), 4);
  // ING writes its newest line first: read oldest first, the second equal line marked.
  EXPECT_EQ(Rec(1).Omschrijving, "Kosten betaalverzoek 04-03-2024 Valutadatum: 05-03-2024 kosten");
  EXPECT_EQ(Rec(2).Omschrijving, "Kosten betaalverzoek 04-03-2024 Valutadatum: 05-03-2024 kosten #1");
  EXPECT_DOUBLE_EQ(Rec(2).Bedrag, 0.31);
  EXPECT_NE(Rec(1).ImportCode, Rec(2).ImportCode);
  EXPECT_EQ(ShapesTold(host, {notice}), 1) << ::testing::PrintToString(host.Messages());
}

// A CAMT.053 file of two statement documents one after the other, each with its own XML
// declaration: every entry of both is read, each with the balance of its own statement.
TEST_F(StatementShapes, EveryDocumentOfACamtFileIsRead) {
  Load(ShapesFile("camt_twee_documenten.xml"), 0);
  ASSERT_EQ(ctx.FormatId, 63);
  ASSERT_EQ(Lines(), 6);
  const struct {
    TDateTime boek;
    double bedrag, saldo;
    bool bij;
    const char* naam;
  } want[] = {{D(2024, 3, 4), 12.50, 987.50, false, "Bakkerij De Korenschoof"},
              {D(2024, 3, 5), 250.00, 737.50, false, "Woonstichting Thuis"},
              {D(2024, 3, 7), 65.00, 802.50, true, "Tennisvereniging Lob"},
              {D(2024, 4, 1), 1500.00, 2302.50, true, "Werkgever Bouw B.V."},
              {D(2024, 4, 2), 45.00, 2257.50, false, "Energie Direct"},
              {D(2024, 4, 4), 45.00, 2302.50, true, "Sportwinkel Bal"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Rec(i).BoekDatum, want[i].boek) << i;
    EXPECT_DOUBLE_EQ(Rec(i).Bedrag, want[i].bedrag) << i;
    EXPECT_DOUBLE_EQ(Rec(i).Saldo, want[i].saldo) << i;
    EXPECT_EQ(Rec(i).Bij, want[i].bij) << i;
    EXPECT_EQ(Rec(i).Naam, want[i].naam) << i;
    EXPECT_EQ(Rec(i).EigenRekening, "NL91ABNA0417164300") << i;
  }
  EXPECT_EQ(host.Count(), 0u) << ::testing::PrintToString(host.Messages());
}

// A CAMT.053 entry that gives no amount is asked about, never read as 0,00: "Ja" reads the other
// entries without it, "Nee" stops the reading.
TEST_F(StatementShapes, ACamtEntryWithoutItsAmountIsAskedAbout) {
  host.Answer(mrYes);
  Load(ShapesFile("camt_zonder_bedrag.xml"), 0);
  ASSERT_EQ(ctx.FormatId, 63);
  ASSERT_EQ(Lines(), 2);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 30.00);
  EXPECT_EQ(Rec(0).Naam, "Slagerij Van Dam");
  EXPECT_DOUBLE_EQ(Rec(1).Bedrag, 45.00);
  EXPECT_EQ(Rec(1).Naam, "Drogisterij Kruidvat");
  EXPECT_EQ(ShapesTold(host, {"Fout bij het importeren van overschrijving ", "<Amt>", "Wilt u doorgaan"}), 1)
      << ::testing::PrintToString(host.Messages());
  EXPECT_EQ(host.Count(), 1u) << ::testing::PrintToString(host.Messages());
  // "Nee" to the entry's question stops the reading.
  ExpectNeeKeepsNothing(ShapesFile("camt_zonder_bedrag.xml"), 63);
}

// A CAMT.053 document in UTF-16 (with and without its byte-order mark) is recognised and read as
// the same document in UTF-8.
TEST_F(StatementShapes, Utf16CamtIsRecognisedLikeUtf8) {
  const std::string utf8 = ShapesBytes(ShapesFile("camt_other_account.xml"));
  std::string declared = utf8;
  declared.replace(declared.find("UTF-8"), 5, "UTF-16");
  for (const bool bom : {true, false}) {
    SCOPED_TRACE(bom ? "with mark" : "without mark");
    std::string utf16 = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (const char c : declared) {
      utf16 += c;  // the document is ASCII
      utf16 += '\0';
    }
    Load(Write("camt16.xml", utf16), 0);
    EXPECT_EQ(ctx.FormatId, 63);
    ASSERT_EQ(Lines(), 4);
    EXPECT_EQ(Rec(0).EigenRekening, "NL44RABO0123456789");
    EXPECT_EQ(Rec(3).Naam, "Parkeren centrum");
  }
}

// The detection of a 60 MB statement on one line reads its head only: the memory it takes stays
// far below the file's size, and it still knows the format.
TEST_F(StatementShapes, DetectingAHugeOneLineFileReadsOnlyItsHead) {
  const std::filesystem::path file = dir / "groot.xml";
  {
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document "
           "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>";
    const std::string entry =
        "<Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2024-03-04</Dt></BookgDt></Ntry>";
    for (std::size_t written = 0; written < 60u * 1024u * 1024u; written += entry.size()) out << entry;
    out << "</Stmt></BkToCstmrStmt></Document>";
  }
  ASSERT_GE(std::filesystem::file_size(file), 60u * 1024u * 1024u);
  // The peak of the resident memory is set back to what the process holds now.
  { std::ofstream("/proc/self/clear_refs") << "5"; }
  const long before = ShapesStatusKb("VmRSS");
  ASSERT_GT(before, 0);
  int id = 0;
  EXPECT_TRUE(GetImportFormat(ctx, file.string(), id));
  const long peak = ShapesStatusKb("VmHWM");
  EXPECT_EQ(id, 63);
  EXPECT_LT(peak - before, 100 * 1024) << "peak " << peak << " kB, before " << before << " kB";
}

}  // namespace
}  // namespace kv
