// The CAMT.053 reader: dates, codes, texts, counterparties, currencies, balances, the schema
// versions, malformed XML and real files.
#include <filesystem>
#include <map>

#include "ImportFixture.h"
#include "engine/import/KVCAMT053Reader.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/platform/KVCp1252.h"

namespace kv {
namespace {

std::string Doc(const std::string& version, const std::string& stmt) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053." +
         version + "\">\n  <BkToCstmrStmt>\n    <GrpHdr><MsgId>1</MsgId></GrpHdr>\n    <Stmt>\n" + stmt +
         "    </Stmt>\n  </BkToCstmrStmt>\n</Document>\n";
}

std::string Acct(const std::string& ccy = "EUR") {
  return "<Acct><Id><IBAN>NL91ABNA0417164300</IBAN></Id>" + (ccy.empty() ? "" : "<Ccy>" + ccy + "</Ccy>") + "</Acct>\n";
}

std::string Ntry(const std::string& inner, const std::string& amount = "10.00", const std::string& ind = "DBIT") {
  return "<Ntry><Amt Ccy=\"EUR\">" + amount + "</Amt><CdtDbtInd>" + ind + "</CdtDbtInd>" + inner + "</Ntry>\n";
}

class CAMT053Reader : public ImportFixture {
protected:
  CAMT053Reader() {
    ctx.FormatId = 63;
    SetSepaTags(ctx, 63);
  }
  bool Read(const std::string& xml) {
    ctx.ImportRecCount = -1;
    return OpenImportDataFile(ctx, 63, Write("camt.xml", xml));
  }
};

TEST_F(CAMT053Reader, DatesOfAnEntry) {
  ASSERT_TRUE(Read(Doc("001.02", Acct() +
                                     Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt><ValDt><Dt>2024-03-06</Dt></ValDt>") +
                                     Ntry("<ValDt><Dt>2024-03-07</Dt></ValDt>") + Ntry("<NtryRef>x</NtryRef>") +
                                     Ntry("<BookgDt><Dt>2024-03-08</Dt></BookgDt>"))));
  ASSERT_EQ(Lines(), 3);  // the entry without any date is dropped, and the user told so
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 3, 5));
  EXPECT_EQ(Rec(0).ValutaDatum, D(2024, 3, 6));
  EXPECT_EQ(Rec(1).BoekDatum, D(2024, 3, 7));
  EXPECT_EQ(Rec(1).ValutaDatum, D(2024, 3, 7));
  EXPECT_EQ(Rec(2).ValutaDatum, D(2024, 3, 8));
  EXPECT_EQ(Rec(0).Regel, 1);  // the entry's place among the statement's elements
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("1 overschrijving(en) in het bestand "), std::string::npos);
  EXPECT_NE(host.LastBox().message.find(" hebben geen datum en zijn niet ingelezen."), std::string::npos);
}

// Entries without any date of a statement that has a date of its own (the day of its closing
// balance, else the end of its period) get that date, and the user hears how many did.
TEST_F(CAMT053Reader, UndatedEntriesTakeTheStatementsDate) {
  std::string undated;
  for (int i = 0; i < 15; ++i) undated += Ntry("<AddtlNtryInf>Betaling " + std::to_string(i) + "</AddtlNtryInf>");
  const std::string period = "<FrToDt><FrDtTm>2024-03-01T00:00:00</FrDtTm><ToDtTm>2024-03-31T23:59:59</ToDtTm></FrToDt>\n";
  const std::string closing = "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">50.00</Amt>"
                              "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-03-29</Dt></Dt></Bal>\n";
  ASSERT_TRUE(Read(Doc("001.02", period + Acct() + closing + undated)));
  ASSERT_EQ(Lines(), 15);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(Rec(i).BoekDatum, D(2024, 3, 29)) << i;
    EXPECT_EQ(Rec(i).ValutaDatum, D(2024, 3, 29)) << i;
  }
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("15 overschrijving(en) in het bestand "), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("Zij hebben de datum van het afschrift gekregen."), std::string::npos);
  // Without a closing balance the end of the period stands in.
  host.Clear();
  ASSERT_TRUE(Read(Doc("001.02", period + Acct() + undated)));
  ASSERT_EQ(Lines(), 15);
  EXPECT_EQ(Rec(14).BoekDatum, D(2024, 3, 31));
  EXPECT_EQ(host.Count(), 1u);
}

// Entries whose dates come with a time are not lost; a plain date still wins, so the lines
// keep the import codes they had.
TEST_F(CAMT053Reader, DatesWithATimeAreNotLost) {
  host.Answer(mrYes);  // go on after the date that is none
  ASSERT_TRUE(Read(Doc("001.02", Acct() + Ntry("<BookgDt><DtTm>2024-03-05T10:15:00</DtTm></BookgDt>") +
                                     Ntry("<BookgDt><DtTm>2024-03-05T10:15:00</DtTm></BookgDt>"
                                          "<ValDt><DtTm>2024-03-06T00:00:00+01:00</DtTm></ValDt>") +
                                     Ntry("<BookgDt><DtTm>2024-03-05T10:15:00</DtTm></BookgDt><ValDt><Dt>2024-03-07</Dt></ValDt>") +
                                     Ntry("<BookgDt><DtTm>geen datum</DtTm></BookgDt>"))));
  ASSERT_EQ(host.Count(), 1u);  // the date that is none asks, as a plain date does
  EXPECT_NE(host.LastBox().message.find("<BookgDt>"), std::string::npos);
  ASSERT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 3, 5));
  EXPECT_EQ(Rec(0).ValutaDatum, D(2024, 3, 5));
  EXPECT_EQ(Rec(1).BoekDatum, D(2024, 3, 5));
  EXPECT_EQ(Rec(1).ValutaDatum, D(2024, 3, 6));
  EXPECT_EQ(Rec(2).BoekDatum, D(2024, 3, 7));  // the value date, as before
  EXPECT_EQ(Rec(2).ValutaDatum, D(2024, 3, 7));
}

TEST_F(CAMT053Reader, CodeTextAndCodeOfAnEntry) {
  const std::string dt = "<BookgDt><Dt>2024-03-05</Dt></BookgDt>";
  ASSERT_TRUE(Read(Doc("001.04", Acct() +
                                     Ntry("<NtryRef>20240305-GEA-1</NtryRef>" + dt +
                                          "<NtryDtls><TxDtls><RmtInf><Ustrd>Eerste</Ustrd><Ustrd>Tweede</Ustrd></RmtInf>"
                                          "</TxDtls></NtryDtls><AddtlNtryInf>Derde</AddtlNtryInf>") +
                                     Ntry("<NtryRef>20240305-ABCDEFGHIJKLM</NtryRef>" + dt))));
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).Code, "GEA-1");
  EXPECT_EQ(Rec(0).CodeTekst, "Eerste Tweede Derde");
  EXPECT_EQ(Rec(0).Omschrijving, "Eerste Tweede Derde");
  EXPECT_EQ(Rec(0).ImportCode, CalcCode(Rec(0)));
  EXPECT_EQ(Rec(1).Code, "");  // 13 characters after the first "-"
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 10);
}

TEST_F(CAMT053Reader, CounterpartyOfCreditAndDebitEntriesAndABatch) {
  const std::string dt = "<BookgDt><Dt>2024-03-05</Dt></BookgDt>";
  const std::string parties =
      "<RltdPties><Dbtr><Nm>Betaler</Nm></Dbtr><DbtrAcct><Id><IBAN>NL02RABO0123456789</IBAN></Id></DbtrAcct>"
      "<Cdtr><Nm>Eigenaar</Nm></Cdtr><CdtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></CdtrAcct></RltdPties>";
  const std::string batch = "<NtryDtls><TxDtls><RmtInf><Ustrd>eerste</Ustrd></RmtInf>"
                            "<RltdPties><Cdtr><Pty><Nm>Nieuw schema</Nm></Pty></Cdtr></RltdPties></TxDtls>"
                            "<TxDtls><RmtInf><Ustrd>tweede</Ustrd></RmtInf>"
                            "<RltdPties><Cdtr><Nm>Ander</Nm></Cdtr></RltdPties></TxDtls></NtryDtls>";
  ASSERT_TRUE(Read(Doc("001.08", Acct() + Ntry(dt + "<NtryDtls><TxDtls>" + parties + "</TxDtls></NtryDtls>", "5", "CRDT") +
                                     Ntry(dt + "<NtryDtls><TxDtls>" + parties + "</TxDtls></NtryDtls>", "6", "DBIT") +
                                     Ntry(dt + batch, "7", "DBIT") +
                                     Ntry(dt + "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>Alleen crediteur</Nm></Cdtr>"
                                               "</RltdPties></TxDtls></NtryDtls>", "8", "CRDT"))));
  ASSERT_EQ(Lines(), 4);
  EXPECT_TRUE(Rec(0).Bij);
  EXPECT_EQ(Rec(0).Naam, "Betaler");
  EXPECT_EQ(Rec(0).TegenRekening, "NL02RABO0123456789");
  EXPECT_NE(Rec(0).TegenRekNr, Rec(0).EigenRekNr);
  // The creditor of the debit entry is the statement's own account: its name is taken, its
  // account names no other party.
  EXPECT_EQ(Rec(1).Naam, "Eigenaar");
  EXPECT_EQ(Rec(1).TegenRekening, "");
  EXPECT_EQ(Rec(1).TegenRekNr, 0);
  EXPECT_EQ(Rec(2).Naam, "Nieuw schema");  // the name under Pty, first transaction only
  EXPECT_EQ(Rec(2).CodeTekst, "eerste");
  EXPECT_EQ(Rec(3).Naam, "Alleen crediteur");  // no debtor: the creditor after all
}

TEST_F(CAMT053Reader, CurrencyOfTheStatement) {
  const std::string e = Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt>");
  ASSERT_TRUE(Read(Doc("001.02", Acct("USD") + e)));
  EXPECT_EQ(Rec(0).Munt, "USD");  // never converted as guilders
  // Not booked as euro without a word.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("bevat bedragen in USD, niet in euro"), std::string::npos);
  host.Clear();
  // Guilders up to the end of 2001; a guilder statement dated later is asked about.
  ASSERT_TRUE(Read(Doc("001.02", Acct("NLG") + Ntry("<BookgDt><Dt>2001-12-31</Dt></BookgDt>"))));
  EXPECT_FALSE(Rec(0).Euro);
  EXPECT_EQ(Rec(0).Munt, "");
  EXPECT_EQ(host.Count(), 0u);
  host.Answer(mrYes);
  ASSERT_TRUE(Read(Doc("001.02", Acct("NLG") + e)));
  EXPECT_EQ(Lines(), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("gulden"), std::string::npos) << host.LastBox().message;
  EXPECT_NE(host.LastBox().message.find("05-03-2024"), std::string::npos) << host.LastBox().message;
  host.Clear();
  for (const char* euro : {"eur", "EURO", "\xE2\x82\xAC"}) {
    ASSERT_TRUE(Read(Doc("001.02", Acct(euro) + e))) << euro;
    EXPECT_TRUE(Rec(0).Euro) << euro;
    EXPECT_EQ(Rec(0).Munt, "") << euro;
  }
  EXPECT_EQ(host.Count(), 0u);
  // No currency on the account: the amount's, else euro.
  ASSERT_TRUE(Read(Doc("001.02", Acct("") + e)));
  EXPECT_TRUE(Rec(0).Euro);
  ASSERT_TRUE(Read(Doc("001.02", Acct("") + "<Ntry><Amt Ccy=\"GBP\">1</Amt><BookgDt><Dt>2024-03-05</Dt></BookgDt></Ntry>")));
  EXPECT_EQ(Rec(0).Munt, "GBP");
  ASSERT_TRUE(Read(Doc("001.02", Acct("") + "<Ntry><Amt>1</Amt><BookgDt><Dt>2024-03-05</Dt></BookgDt></Ntry>")));
  EXPECT_TRUE(Rec(0).Euro);
}

// An amount too large for the import code of its line is refused with its reason, not with an
// error of the code's sum.
TEST_F(CAMT053Reader, AnAmountTooLargeForTheImportIsRefused) {
  host.Answer(mrYes);
  const std::string dt = "<BookgDt><Dt>2024-03-05</Dt></BookgDt>";
  ASSERT_TRUE(Read(Doc("001.02", Acct() + Ntry(dt, "999999999999.99", "CRDT") + Ntry(dt, "12.50"))));
  ASSERT_EQ(Lines(), 1);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.50);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("999.999.999.999,99 is te groot"), std::string::npos) << host.LastBox().message;
  EXPECT_EQ(host.LastBox().message.find("CalcCode"), std::string::npos);
}

// A file is read whole or refused: after a statement document, a document that is no statement
// refuses the file with a message, and nothing of it is read.
TEST_F(CAMT053Reader, AFileWithADocumentThatIsNoStatementIsRefusedWhole) {
  const std::string statement = Doc("001.02", Acct() + Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt>"));
  const std::string report =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.02\">"
      "<BkToCstmrAcctRpt><Rpt>" + Acct() + Ntry("<BookgDt><Dt>2024-03-06</Dt></BookgDt>") +
      "</Rpt></BkToCstmrAcctRpt></Document>\n";
  for (const std::string& xml : {statement + report, report + statement}) {
    host.Clear();
    EXPECT_FALSE(Read(xml));
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_NE(host.LastBox().message.find("niet ingelezen"), std::string::npos) << host.LastBox().message;
  }
  // Two statements are read whole.
  host.Clear();
  ASSERT_TRUE(Read(statement + statement));
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(host.Count(), 0u);
}

// Each line gets the bank's balance after it in the order the lines are offered (a day in the
// file's order): from the opening balance forward, or back from the closing balance when the
// statement gives no opening balance; the same figures either way for a statement that adds up.
TEST_F(CAMT053Reader, BalanceRunsFromTheOpeningOrBackFromTheClosingBalanceInTheOrderOffered) {
  const auto bal = [](const char* code, const char* amount) {
    return std::string("<Bal><Tp><CdOrPrtry><Cd>") + code + "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + amount +
           "</Amt><CdtDbtInd>CRDT</CdtDbtInd></Bal>\n";
  };
  const std::string dt = "<BookgDt><Dt>2024-03-05</Dt></BookgDt>";
  const std::string entries = Ntry(dt, "30", "CRDT") + Ntry(dt, "20", "DBIT") + Ntry(dt, "5", "CRDT");
  for (const std::string& balances : {bal("CLBD", "100.00"), bal("OPBD", "85.00") + bal("CLBD", "100.00"),
                                      bal("PRCD", "85.00") + bal("CLBD", "100.00"), bal("OPBD", "85.00")}) {
    SCOPED_TRACE(balances);
    ASSERT_TRUE(Read(Doc("001.02", Acct() + balances + entries)));
    EXPECT_DOUBLE_EQ(Rec(0).Saldo, 115);
    EXPECT_DOUBLE_EQ(Rec(1).Saldo, 95);
    EXPECT_DOUBLE_EQ(Rec(2).Saldo, 100);
  }
  // Listed newest first over two days: the days are offered oldest first.
  ASSERT_TRUE(Read(Doc("001.02", Acct() + bal("OPBD", "85.00") + Ntry("<BookgDt><Dt>2024-03-06</Dt></BookgDt>", "5", "CRDT") +
                                     Ntry(dt, "30", "CRDT") + Ntry(dt, "20", "DBIT"))));
  EXPECT_DOUBLE_EQ(Rec(0).Saldo, 100);
  EXPECT_DOUBLE_EQ(Rec(1).Saldo, 115);
  EXPECT_DOUBLE_EQ(Rec(2).Saldo, 95);
}

TEST_F(CAMT053Reader, SepaBlockAfterAWord) {
  ASSERT_TRUE(Read(Doc("001.02", Acct() + Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt><AddtlNtryInf>Betaling "
                                               "/TRTP/iDEAL/IBAN/NL02RABO0123456789/NAME/Winkel/EREF/E1</AddtlNtryInf>"))));
  EXPECT_EQ(Rec(0).Omschrijving, "Betaling ");
  EXPECT_EQ(Rec(0).Naam, "Winkel");
  EXPECT_EQ(Rec(0).Kenmerk, "E1");
  EXPECT_GT(Rec(0).TegenRekNr, 0);
}

TEST_F(CAMT053Reader, MalformedXmlIsAnOpenError) {
  EXPECT_FALSE(Read(Doc("001.02", Acct() + "<Ntry><Amt>1</Amt>")));
  EXPECT_EQ(ctx.ImportRecCount, -1);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het openen van het bestand \"" + (dir / "camt.xml").string() + "!", 0), 0u);
  // No DTD is processed and no entity expanded.
  host.Clear();
  const std::string evil = "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                           "<Document><BkToCstmrStmt><Stmt>" + Acct() +
                           "<Ntry><Amt>1</Amt><BookgDt><Dt>2024-03-05</Dt></BookgDt><AddtlNtryInf>&x;</AddtlNtryInf>"
                           "</Ntry></Stmt></BkToCstmrStmt></Document>";
  Read(evil);
  for (int i = 0; i < Lines(); ++i) EXPECT_EQ(Rec(i).CodeTekst.find("root:"), std::string::npos);
}

TEST_F(CAMT053Reader, BadEntriesAsk) {
  host.Answer(mrYes);
  host.Answer(mrYes);
  ASSERT_TRUE(Read(Doc("001.02", Acct() + Ntry("<BookgDt><Dt>5 maart</Dt></BookgDt>") +
                                     Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt><AddtlNtryInf>" + std::string(5000, 'x') +
                                          "</AddtlNtryInf>", "geen getal") +
                                     Ntry("<BookgDt><Dt>2024-03-06</Dt></BookgDt>", "7.25"))));
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.Boxes()[0].message.rfind("Fout bij het importeren van overschrijving 1 uit het CAM053 bestand" +
                                              (dir / "camt.xml").string() + "!\rFoutmelding: Fout bij het omzetten van de "
                                              "datum <BookgDt>. !",
                                          0),
            0u);
  // An amount that is no number is asked about as well, never read as 0,00.
  EXPECT_EQ(host.Boxes()[1].message.rfind("Fout bij het importeren van overschrijving 2 uit het CAM053 bestand", 0), 0u);
  EXPECT_NE(host.Boxes()[1].message.find("<Amt>"), std::string::npos) << host.Boxes()[1].message;
  EXPECT_NE(host.Boxes()[1].message.find("geen getal"), std::string::npos) << host.Boxes()[1].message;
  ASSERT_EQ(Lines(), 1);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 7.25);
  host.Answer(mrNo);
  EXPECT_FALSE(Read(Doc("001.02", Acct() + Ntry("<ValDt><Dt>2024-13-45</Dt></ValDt>"))));
  EXPECT_EQ(ctx.ImportRecCount, -1);
}

// The limit of a file is 10,000 entries, however they are laid out: all on one line (a file of
// 60 MB under the size limit held 676,498), or pretty-printed at twenty lines an entry.
TEST_F(CAMT053Reader, TheLimitIsTenThousandEntriesNotLines) {
  const auto oneLine = [](int entries) {
    std::string stmt = "<Acct><Id><IBAN>NL91ABNA0417164300</IBAN></Id><Ccy>EUR</Ccy></Acct>";
    for (int i = 0; i < entries; ++i)
      stmt += "<Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2024-03-05</Dt></BookgDt></Ntry>";
    return "<?xml version=\"1.0\"?><Document><BkToCstmrStmt><Stmt>" + stmt + "</Stmt></BkToCstmrStmt></Document>";
  };
  const std::string tooMany =
      "Kasvolo kan maximaal 10000 overschrijvingen tegelijk importeren. Dit bestand bevat teveel overschrijvingen!";
  EXPECT_FALSE(Read(oneLine(10001)));
  EXPECT_EQ(ctx.ImportRecCount, -1);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, tooMany);

  // The same in UTF-16, where the tags are no bytes to count: the document counts them.
  std::string utf16 = "\xFF\xFE";
  for (const char c : oneLine(10001)) utf16 += {c, '\0'};
  EXPECT_FALSE(Read(utf16));
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.LastBox().message, tooMany);

  host.Clear();
  ASSERT_TRUE(Read(oneLine(10000)));
  EXPECT_EQ(Lines(), 10000);

  // Pretty-printed: 2,000 entries on 42,000 lines.
  std::string stmt = Acct();
  for (int i = 0; i < 2000; ++i) {
    stmt += "      <Ntry>\n";
    for (int l = 0; l < 19; ++l) stmt += "        <AddtlNtryInf>regel " + std::to_string(l) + "</AddtlNtryInf>\n";
    stmt += "        <Amt Ccy=\"EUR\">2.50</Amt><BookgDt><Dt>2024-03-05</Dt></BookgDt>\n      </Ntry>\n";
  }
  ASSERT_TRUE(Read(Doc("001.02", stmt)));
  EXPECT_EQ(Lines(), 2000);
  EXPECT_EQ(host.Count(), 0u);
}

TEST(CamtEntryTags, OnlyStartTagsOfEntriesCount) {
  const struct { const char* xml; int n; } cases[] = {
      {"<Ntry>", 1},
      {"<Ntry/><Ntry >x</Ntry><Ntry\n>", 3},
      {"<c:Ntry a='1'></c:Ntry>", 1},
      {"<NtryRef>x</NtryRef><NtryDtls/><XNtry/><Ntr/>", 0},
      {"<!-- <Ntry> <Ntry> --><![CDATA[<Ntry>]]><?pi <Ntry>?><Ntry>", 1},
      {"<!-- <Ntry>", 0},
      {"<", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CountCamtEntryTags(c.xml, 100), c.n) << c.xml;
  EXPECT_EQ(CountCamtEntryTags("<Ntry><Ntry><Ntry><Ntry>", 2), 2) << "counting stops at the limit";
  // The same in UTF-16 of either byte order, with and without its mark: counted as it lies.
  const auto utf16 = [](const std::string& text, bool big, bool mark) {
    std::string out = mark ? (big ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (char ch : text) out += big ? std::string{'\0', ch} : std::string{ch, '\0'};
    return out;
  };
  for (bool big : {false, true})
    for (bool mark : {false, true})
      for (const auto& c : cases) {
        if (*c.xml != '<') continue;  // a document in UTF-16 starts with its "<"
        EXPECT_EQ(CountCamtEntryTags(utf16(c.xml, big, mark), 100), c.n) << c.xml << (big ? " BE" : " LE");
      }
}

// A UTF-16 statement of more than 10000 entries is refused by counting its tags as they lie,
// before it is converted or parsed: the warning, and no line read.
TEST_F(CAMT053Reader, AUtf16StatementOverTheLimitIsRefusedBeforeItIsConverted) {
  std::string stmt = Acct();
  for (int i = 0; i < 10001; ++i) stmt += "<Ntry><Amt Ccy=\"EUR\">1.00</Amt></Ntry>";
  const std::string xml = Doc("001.02", stmt);
  std::string utf16 = "\xFF\xFE";
  for (char ch : xml) utf16 += std::string{ch, '\0'};
  EXPECT_EQ(CountCamtEntryTags(utf16, 10001), 10001);
  EXPECT_FALSE(ReadCAMT053Format(ctx, 63, "groot.xml", utf16));
  EXPECT_EQ(host.LastBox().message,
            "Kasvolo kan maximaal 10000 overschrijvingen tegelijk importeren. Dit bestand bevat teveel overschrijvingen!");
}

TEST_F(CAMT053Reader, LineEndsAndByteOrderMarkDoNotMatter) {
  const std::string xml = Doc("001.02", Acct() + Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt><AddtlNtryInf>caf\xC3\xA9</AddtlNtryInf>"));
  std::string crlf;
  for (char c : xml) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {xml, crlf + "\r\n\r\n", "\xEF\xBB\xBF" + xml}) {
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, Write("x.xml", text), id));
    EXPECT_EQ(id, 63);
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(Rec(0).CodeTekst, "caf\xC3\xA9");
  }
}

// A document that declares a single-byte encoding is read as declared; one without any XML
// declaration is found and read as UTF-8.
TEST_F(CAMT053Reader, DeclaredEncodingAndNoDeclaration) {
  const std::string body = Doc("001.02", Acct() + Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt><NtryDtls><TxDtls>"
                                                       "<RltdPties><Cdtr><Nm>Caf\xC3\xA9 M\xC3\xBCller</Nm></Cdtr>"
                                                       "</RltdPties></TxDtls></NtryDtls><AddtlNtryInf>Koffie \xE2\x82\xAC 4"
                                                       "</AddtlNtryInf>"));
  const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  ASSERT_EQ(body.rfind(declared, 0), 0u);
  const std::string rest = body.substr(declared.size());
  for (const char* encoding : {"windows-1252", "ISO-8859-1"}) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>" + Utf8ToCp1252(rest);
    ASSERT_TRUE(Read(text)) << encoding;
    ASSERT_EQ(Lines(), 1) << encoding;
    EXPECT_EQ(Rec(0).Naam, "Caf\xC3\xA9 M\xC3\xBCller") << encoding;
    EXPECT_EQ(Rec(0).Omschrijving, "Koffie \xE2\x82\xAC 4") << encoding;
  }
  const std::string bare = rest.substr(rest.find('<'));
  int id = 0;
  EXPECT_TRUE(GetImportFormat(ctx, Write("bank.xml", bare), id));
  EXPECT_EQ(id, 63);
  ASSERT_TRUE(Read(bare));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Naam, "Caf\xC3\xA9 M\xC3\xBCller");
}

// Statements as banks write them: every entry with a date is one line; the balance runs back
// from each statement's closing balance; credit entries name the debtor.
TEST_F(CAMT053Reader, RealFiles) {
  const std::filesystem::path samples = std::filesystem::path(KV_IMPORT_SAMPLES) / "camt053";
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no statement samples";
  const std::map<std::string, int> lines = {
      {"genkgo__camt053.v2.minimal.xml", 1}, {"genkgo__camt053.v2.multi.statement.xml", 2},
      {"genkgo__camt053.v4.xml", 1},         {"kedder__simple.xml", 4},
      {"viafintech__valid_example.xml", 4},  {"viafintech__valid_example_with_batch.xml", 3}};
  for (const auto& [name, count] : lines) {
    const std::string file = (samples / name).string();
    host.Clear();
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, file, id)) << name;
    EXPECT_EQ(id, 63) << name;
    ctx.ImportRecCount = -1;
    EXPECT_TRUE(OpenImportDataFile(ctx, 63, file)) << name;
    for (const auto& b : host.Boxes()) ADD_FAILURE() << name << ": " << b.message;
    ASSERT_EQ(Lines(), count) << name;
    for (int i = 0; i < Lines(); ++i) {
      EXPECT_GT(Rec(i).BoekDatum, D(2010, 1, 1)) << name;
      EXPECT_TRUE(Rec(i).Euro) << name;
      EXPECT_FALSE(Rec(i).EigenRekening.empty()) << name;
      // The own account names no other party (viafintech's example names it as the creditor of
      // its debit entries).
      EXPECT_NE(Rec(i).TegenRekening, Rec(i).EigenRekening) << name;
      EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i))) << name;
    }
  }
  auto read = [&](const char* name) {
    ctx.ImportRecCount = -1;
    return OpenImportDataFile(ctx, 63, (samples / name).string());
  };

  ASSERT_TRUE(read("genkgo__camt053.v2.minimal.xml"));
  EXPECT_EQ(Rec(0).BoekDatum, D(2014, 12, 31));
  EXPECT_EQ(Rec(0).ValutaDatum, D(2015, 1, 2));
  EXPECT_TRUE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 8.85);
  // From the opening balance (18,15 + 8,85); the file's closing balance is written in another
  // currency (SEK), which is no balance of the euro account.
  EXPECT_DOUBLE_EQ(Rec(0).Saldo, 27.00);
  EXPECT_EQ(Rec(0).Naam, "NAME NAME");
  EXPECT_EQ(Rec(0).EigenRekening, "NL26VAYB8060476890");

  // The account by its other id, without a currency: the amount's currency.
  ASSERT_TRUE(read("genkgo__camt053.v4.xml"));
  EXPECT_EQ(Rec(0).EigenRekening, "NL26VAYB8060476890");
  EXPECT_TRUE(Rec(0).Euro);

  // Each statement from its own opening balance; without a debtor the creditor.
  ASSERT_TRUE(read("genkgo__camt053.v2.multi.statement.xml"));
  EXPECT_DOUBLE_EQ(Rec(0).Saldo, 27.00);
  EXPECT_DOUBLE_EQ(Rec(1).Saldo, 20.00);
  EXPECT_EQ(Rec(0).Naam, "Company Name 1");
  EXPECT_EQ(Rec(0).TegenRekening, "NL56AGDH9619008421");
  EXPECT_EQ(Rec(1).CodeTekst, "Transaction Description 2");
  EXPECT_FALSE(Rec(1).Bij);

  // A booking date given only as a date and time: the value date is the booking date.
  ASSERT_TRUE(read("kedder__simple.xml"));
  EXPECT_EQ(Rec(0).BoekDatum, D(2016, 1, 1));
  EXPECT_EQ(Rec(1).BoekDatum, D(2015, 12, 31));
  EXPECT_EQ(Rec(0).CodeTekst, "S\xC4\x85skaitos aptarnavimo mokestis");
  EXPECT_EQ(Rec(0).Naam, "AB DNB Bankas");
  // Newest first: the day of the first entry is offered last.
  const double kedder[] = {125.52, 306.24, 278.05, 125.81};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Rec(i).Saldo, kedder[i], 0.005) << i;

  ASSERT_TRUE(read("viafintech__valid_example.xml"));
  EXPECT_EQ(Rec(0).Code, "");  // a reference without "-"
  EXPECT_EQ(Rec(0).Naam, "Testkonto Nummer 2");
  EXPECT_EQ(Rec(0).TegenRekening, "DE09300606010012345671");
  EXPECT_EQ(Rec(0).CodeTekst, "TEST BERWEISUNG MITTELS BLZUND KONTONUMMER - DTA \xC3\x9C" "berweisungs-Gutschrift; GVC: "
                              "SEPA Credit Transfer (Einzelbuchung-Haben)");
  EXPECT_TRUE(Rec(2).Bij);
  EXPECT_EQ(Rec(2).Naam, "Testkonto Nummer 2");  // the debtor of a credit entry
  EXPECT_EQ(Rec(3).CodeTekst, "Sammelueberwseisung 2. Zahlung   TAN:283044");  // the batch's first transaction
  // From the previous closing balance (PRCD), the entries of one day in the file's order.
  const double via[] = {31.06, 28.06, 29.06, 23.06};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Rec(i).Saldo, via[i], 0.005) << i;

  ASSERT_TRUE(read("viafintech__valid_example_with_batch.xml"));
  EXPECT_EQ(Rec(0).CodeTekst, "");  // a batch without transaction details
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 4753.74);
  EXPECT_EQ(Rec(1).Naam, "TEST");
  EXPECT_EQ(Rec(1).TegenRekening, "NL86INGB00066666666");
  EXPECT_EQ(Rec(1).CodeTekst, "TERUGGAAF");
  // From the opening balance; its closing balance does not follow from its entries, and its last
  // line carries that closing balance, which the window shows red.
  const double batch[] = {2576.06, 5264.06, 23038.20};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Rec(i).Saldo, batch[i], 0.005) << i;
}

// A minus beside the side <CdtDbtInd> names is never guessed at: the entry is refused with what it
// states, the others are read.
TEST_F(CAMT053Reader, AMinusBesideTheSideIsRefused) {
  for (const char* ind : {"DBIT", "CRDT"}) {
    SCOPED_TRACE(ind);
    host.Clear();
    host.Answer(mrYes);  // go on with the other entries
    ASSERT_TRUE(Read(Doc("001.02", Acct() + Ntry("<BookgDt><Dt>2024-03-05</Dt></BookgDt>", "-12.50", ind) +
                                       Ntry("<BookgDt><Dt>2024-03-06</Dt></BookgDt>", "7.25", ind))));
    ASSERT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 7.25);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_NE(host.Messages()[0].find(std::string("Het bedrag <Amt> \"-12.50\" heeft een minteken naast <CdtDbtInd> \"") +
                                      ind + "\""),
              std::string::npos)
        << host.Messages()[0];
  }
}

}  // namespace
}  // namespace kv
