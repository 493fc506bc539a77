// The MT940 reader: statement lines in their variants, balances, descriptions, SEPA blocks,
// several statements, damaged input and real files.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "EarlierMT940Codes.h"
#include "ImportFixture.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVMT940Reader.h"
#include "LineReaderCases.h"

namespace kv {
namespace {

class MT940Reader : public ImportFixture {
protected:
  MT940Reader() {
    ctx.FormatId = 57;
    SetSepaTags(ctx, 57);
  }
  bool Read(const std::string& text) {
    ctx.ImportRecCount = -1;
    return OpenImportDataFile(ctx, 57, Write("test.sta", text));
  }
};

TEST_F(MT940Reader, StatementLineVariants) {
  ASSERT_TRUE(Read(":20:X\r\n:25:NL91ABNA0417164300EUR\r\n:28C:1\r\n"
                   ":61:2301150115C1234,56NTRFNONREF\r\n"
                   ":61:230116D25,00NMSC0417164301\r\n"
                   ":61:2301170117RD12,00NTRFNONREF\r\n"
                   ":61:2301180118RC12,00NTRFNONREF\r\n"
                   ":61:230119CR7,50NTRFNONREF\r\n"
                   ":61: 230120C3,00NTRF123456789\r\n"
                   ":62F:C230120EUR0,00\r\n"));
  ASSERT_EQ(Lines(), 6);
  EXPECT_EQ(host.Count(), 0u);
  const ImportRec& a = Rec(0);
  EXPECT_EQ(a.BoekDatum, D(2023, 1, 15));
  EXPECT_EQ(a.ValutaDatum, D(2023, 1, 15));
  EXPECT_TRUE(a.Bij);
  EXPECT_DOUBLE_EQ(a.Bedrag, 1234.56);
  EXPECT_EQ(a.TegenRekNr, 0);  // NONREF is no account
  EXPECT_EQ(a.TegenRekening, "");
  EXPECT_EQ(a.EigenRekening, "NL91ABNA0417164300");
  EXPECT_GT(a.EigenRekNr, 0);
  EXPECT_EQ(a.Regel, 4);
  EXPECT_TRUE(a.Euro);
  const ImportRec& b = Rec(1);
  EXPECT_FALSE(b.Bij);
  EXPECT_DOUBLE_EQ(b.Bedrag, 25);
  EXPECT_EQ(b.ValutaDatum, b.BoekDatum);
  EXPECT_EQ(b.TegenRekening, "0417164301");
  EXPECT_EQ(b.TegenRekNr, 417164301);
  // A reversal is booked on the other side than the line it reverses: RD (a debit reversed) is
  // money coming back, RC (a credit reversed) money going out.
  EXPECT_TRUE(Rec(2).Bij);
  EXPECT_FALSE(Rec(3).Bij);
  for (int i : {2, 3}) EXPECT_DOUBLE_EQ(Rec(i).Bedrag, 12) << i;
  EXPECT_TRUE(Rec(4).Bij);  // funds code letter before the amount
  EXPECT_DOUBLE_EQ(Rec(4).Bedrag, 7.5);
  EXPECT_EQ(Rec(5).BoekDatum, D(2023, 1, 20));  // a blank after the tag shifts every position
  EXPECT_EQ(Rec(5).TegenRekNr, 123456789);
  for (int i = 0; i < Lines(); ++i) EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i)));
}

// Statement lines of real files that bend the layout: no transaction type (the reference right
// behind the amount), blanks where the optional entry date stands, a type of the "S" kind. Each
// keeps its line, its amount and its date, without a question.
TEST_F(MT940Reader, LinesWithoutATypeOrWithABlankEntryDateAreRead) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300EUR\r\n:60F:C231231EUR100,00\r\n"
                   ":61:2401150115CN1234,56//REF123\r\n"
                   ":61:240115    D65,00NOVBNL20INGB0001234567\r\n"
                   ":61:240116D10,00S103NONREF\r\n"
                   ":61:240117C0,5//X\r\n"));
  ASSERT_EQ(Lines(), 4);
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
  EXPECT_TRUE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 1234.56);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 1, 15));
  EXPECT_EQ(Rec(0).TegenRekNr, 0);  // "//REF123" is the bank's reference, no account
  EXPECT_FALSE(Rec(1).Bij);
  EXPECT_DOUBLE_EQ(Rec(1).Bedrag, 65);
  EXPECT_EQ(Rec(1).BoekDatum, D(2024, 1, 15));
  EXPECT_EQ(Rec(1).ValutaDatum, D(2024, 1, 15));
  EXPECT_EQ(Rec(1).TegenRekening, "NL20INGB0001234567");
  EXPECT_DOUBLE_EQ(Rec(2).Bedrag, 10);
  EXPECT_EQ(Rec(2).TegenRekNr, 0);  // NONREF after the "S103" type
  EXPECT_DOUBLE_EQ(Rec(3).Bedrag, 0.5);
  EXPECT_DOUBLE_EQ(Rec(3).Saldo, 100 + 1234.56 - 65 - 10 + 0.5);
}

// A statement in another currency than euro is not read as euro without a word: its lines are
// marked with their currency (never converted as guilders) and the user is told; a guilder
// statement is the program's own second currency and needs no word.
TEST_F(MT940Reader, AStatementInAnotherCurrencyIsMarkedAndTold) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n:60F:C240101USD100,00\r\n:61:240102D25,00NTRFNONREF\r\n"
                   ":62F:C240102USD75,00\r\n"));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Munt, "USD");
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 25);
  EXPECT_DOUBLE_EQ(Rec(0).Saldo, 75);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("bevat bedragen in USD, niet in euro"), std::string::npos);
  host.Clear();
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n:60F:C010101NLG100,00\r\n:61:010102D25,00NTRFNONREF\r\n"));
  EXPECT_FALSE(Rec(0).Euro);
  EXPECT_EQ(Rec(0).Munt, "");
  EXPECT_EQ(host.Count(), 0u);
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n:60F:C240101EUR100,00\r\n:61:240102D25,00NTRFNONREF\r\n"));
  EXPECT_TRUE(Rec(0).Euro);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(MT940Reader, RunningBalanceFromTheOpeningBalance) {
  ASSERT_TRUE(Read(":25:123456789\r\n:60F:D230101EUR1000,00\r\n:61:230102C200,00NTRFNONREF\r\n"
                   ":61:230103D50,00NTRFNONREF\r\n"));
  EXPECT_DOUBLE_EQ(Rec(0).Saldo, -800);
  EXPECT_DOUBLE_EQ(Rec(1).Saldo, -850);
  // Without an opening balance no line has one.
  ASSERT_TRUE(Read(":25:123456789\r\n:61:230102C200,00NTRFNONREF\r\n"));
  EXPECT_EQ(Rec(0).Saldo, 0);
}

// The description shown joins the bank's lines readably; the code text the import code is made
// of joins them as they stand, without anything between, as it always did: books imported before
// hold the codes made that way.
TEST_F(MT940Reader, DescriptionLinesAreJoinedWithABlankUnlessTheBankWrappedAFullLine) {
  // A line the bank ended early (short, or padded with blanks to the width) is followed by a blank;
  // a full 65-character line was wrapped inside a word and goes on directly.
  const std::string full = ":86:" + std::string(51, 'x') + "Salarisbet";  // 65 characters
  ASSERT_EQ(full.size(), 65u);
  struct Case {
    std::string lines;
    std::string description;
    std::string code;
  } cases[] = {
      {":86:Eerste deel \r\n tweede\r\nab\r\n", "Eerste deel tweede ab", "Eerste deeltweedeab"},
      {":86:NL29INGB0006475121 j blom\r\n" + std::string(65, ' ') + "\r\nSalaris december 2019" +
           std::string(44, ' ') + "\r\n",
       "NL29INGB0006475121 j blom Salaris december 2019", "NL29INGB0006475121 j blomSalaris december 2019"},
      {full + "\r\naling december\r\n", std::string(51, 'x') + "Salarisbetaling december",
       std::string(51, 'x') + "Salarisbetaling december"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Read(":25:123456789\r\n:61:230102C200,00NTRFNONREF\r\n" + c.lines + ":62F:C0\r\nlos\r\n"));
    EXPECT_EQ(Rec(0).Omschrijving, c.description);
    EXPECT_EQ(Rec(0).CodeTekst, c.code);
    EXPECT_EQ(Rec(0).ImportCode, CalcCode(Rec(0)));
  }
}

// The information after a statement's closing balance (ING's "/SUM/" summary and the message's
// end) is the statement's, not its last line's: the user never sees it in that line's
// description. Its code text holds it, as it always did.
TEST_F(MT940Reader, TheClosingInformationStaysOutOfTheLastDescriptionButInItsCode) {
  ASSERT_TRUE(Read(":20:1\r\n:25:NL98INGB0001234567EUR\r\n:60F:C240607EUR500,00\r\n"
                   ":61:2406100610D12,50NTRFNONREF\r\n:86:eerste\r\n"
                   ":61:2406100610D2,50NTRFNONREF\r\n:86:laatste\r\n"
                   ":62F:C240610EUR485,00\r\n:64:C240610EUR485,00\r\n:86:/SUM/2/0/15,00/0,00/\r\n-}\r\n"
                   "{1:F01INGBNL2AXXXX0000000000}{2:I940INGBNL2AXXXN}{4:\r\n:20:2\r\n:25:NL98INGB0001234567EUR\r\n"
                   ":61:2406110611C1,00NTRFNONREF\r\n:86:volgende\r\n:62F:C240611EUR486,00\r\n"));
  ASSERT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(0).Omschrijving, "eerste");
  EXPECT_EQ(Rec(0).CodeTekst, "eerste");
  EXPECT_EQ(Rec(1).Omschrijving, "laatste");
  EXPECT_EQ(Rec(1).CodeTekst, "laatste/SUM/2/0/15,00/0,00/-}{1:F01INGBNL2AXXXX0000000000}{2:I940INGBNL2AXXXN}{4:");
  EXPECT_EQ(Rec(2).Omschrijving, "volgende");
  EXPECT_EQ(Rec(2).CodeTekst, "volgende");
  EXPECT_DOUBLE_EQ(Rec(1).Saldo, 485);
  for (int i = 0; i < Lines(); ++i) EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i))) << i;
}

TEST_F(MT940Reader, EntryDateTakesTheYearClosestToTheValueDate) {
  ASSERT_TRUE(Read(":25:1\r\n:61:2312310102D1,00NTRFNONREF\r\n:61:2401021231D1,00NTRFNONREF\r\n"));
  EXPECT_EQ(Rec(0).BoekDatum, D(2023, 12, 31));
  EXPECT_EQ(Rec(0).ValutaDatum, D(2024, 1, 2));
  EXPECT_EQ(Rec(1).ValutaDatum, D(2023, 12, 31));
  EXPECT_EQ(MT940EntryDate(D(2024, 3, 1), 2, 29), D(2024, 2, 29));
  EXPECT_EQ(MT940EntryDate(D(2023, 3, 1), 2, 29), D(2024, 2, 29));
  EXPECT_EQ(MT940EntryDate(D(2023, 3, 1), 2, 30), 0);
}

TEST_F(MT940Reader, StatementsKeepTheirOwnAccount) {
  ASSERT_TRUE(Read(":20:1\r\n:25:NL91ABNA0417164300\r\n:61:230102C1,00NTRFNONREF\r\n:86:eerste\r\n"
                   ":20:2\r\n:25:NL02RABO0123456789EUR\r\n:61:230103C2,00NTRFNONREF\r\n"
                   ":20:3\r\n:25:NL39RABO0300065264\r\n:62F:C0\r\n"));
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(Rec(0).EigenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(Rec(0).Omschrijving, "eerste");
  EXPECT_EQ(Rec(1).EigenRekening, "NL02RABO0123456789");
}

TEST_F(MT940Reader, StatementWithoutLinesGivesNothing) {
  EXPECT_TRUE(Read(":20:1\r\n:25:NL91ABNA0417164300\r\n:60F:C230101EUR5,00\r\n:62F:C230101EUR5,00\r\n"));
  EXPECT_EQ(ctx.ImportRecCount, -1);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(MT940Reader, SepaBlockFillsTheFields) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n:61:230102D12,50NTRFNONREF\r\n"
                   ":86:/TRTP/SEPA OVERBOEKING/IBAN/nl02rabo0123456789/BIC/RABONL2U/NAME/J. Jansen/REMI/Factuur 12\r\n"
                   "34/EREF/REF-1\r\n"));
  const ImportRec& r = Rec(0);
  EXPECT_EQ(r.TegenRekening, "NL02RABO0123456789");
  EXPECT_GT(r.TegenRekNr, 0);
  EXPECT_EQ(r.Naam, "J. Jansen");
  EXPECT_EQ(r.Kenmerk, "REF-1");
  EXPECT_EQ(r.Omschrijving, "Factuur 1234");
  EXPECT_EQ(r.CodeTekst.rfind("/TRTP/", 0), 0u);  // the code keeps the whole block
}

// The reference after the transaction type holds 16 characters; a longer IBAN there (as some
// banks write it) is taken whole when its check number holds, so it never names another account.
TEST_F(MT940Reader, CounterIbanLongerThanTheReferenceField) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n"
                   ":61:2301150115D1,00NOVBNL29INGB0006475121\r\n"
                   ":61:2301150115D2,00NOVBDE88500700100175526303//BANKREF\r\n"
                   ":61:2301150115D3,00NOVBNL29INGB0006475122\r\n"
                   ":61:2301150115D4,00NTRF0123456789ABCDEFGH\r\n"));
  ASSERT_EQ(Lines(), 4);
  EXPECT_EQ(Rec(0).TegenRekening, "NL29INGB0006475121");
  EXPECT_EQ(Rec(0).TegenRekNr, RekNrToNumber("NL29INGB0006475121"));
  EXPECT_EQ(Rec(1).TegenRekening, "DE88500700100175526303");
  // No IBAN whose check digits hold, no account number: no counter account.
  EXPECT_EQ(Rec(2).TegenRekening, "");
  EXPECT_EQ(Rec(2).TegenRekNr, 0);
  EXPECT_EQ(Rec(3).TegenRekening, "");
  EXPECT_EQ(Rec(3).TegenRekNr, 0);
  // The import code does not depend on the counter account.
  for (int i = 0; i < Lines(); ++i) EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i)));
}

// Only a text written as an account is a counter account: references, transaction codes and
// card numbers after the transaction type or on the next line are not. The IBAN of a SEPA block
// replaces what the reference gave; an old account number in the reference stays without one.
TEST_F(MT940Reader, OnlyAnAccountIsACounterAccount) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n"
                   ":61:2301020102D10,00NTRFNONREF//12345\r\n/TRCD/00521/\r\n:86:eerste\r\n"
                   ":61:2301030103C20,00NTRFAB12CD34EF56//X\r\n"
                   ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Jansen/EREF/AB12CD34EF56/REMI/"
                   "test\r\n"
                   ":61:2301040104D5,00NTRF0417164301\r\n:86:/TRTP/SEPA INCASSO/NAME/Energie BV/REMI/maart\r\n"
                   ":61:2301050105D7,50NMSCNONREF//1234AB/56\r\nKREF+20230105123456\r\n"
                   ":61:2301060106D8,00NMSCNONREF\r\nP004500018\r\n"
                   ":61:2301070107D9,00NMSCNONREF\r\n1567.50.961\r\n"));
  ASSERT_EQ(Lines(), 6);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(Rec(0).TegenRekening, "");
  EXPECT_EQ(Rec(0).TegenRekNr, 0);
  EXPECT_EQ(Rec(1).TegenRekening, "NL20INGB0001234567");
  EXPECT_EQ(Rec(1).TegenRekNr, RekNrToNumber("NL20INGB0001234567"));
  EXPECT_EQ(Rec(1).Naam, "Jansen");
  EXPECT_EQ(Rec(1).Kenmerk, "AB12CD34EF56");
  EXPECT_EQ(Rec(1).Omschrijving, "test");
  EXPECT_EQ(Rec(2).TegenRekening, "0417164301");
  EXPECT_EQ(Rec(2).TegenRekNr, 417164301);
  EXPECT_EQ(Rec(2).Naam, "Energie BV");
  EXPECT_EQ(Rec(3).TegenRekening, "");
  EXPECT_EQ(Rec(3).TegenRekNr, 0);
  EXPECT_EQ(Rec(4).TegenRekening, "P004500018");
  EXPECT_GT(Rec(4).TegenRekNr, 0);
  EXPECT_EQ(Rec(5).TegenRekening, "1567.50.961");
  // Lines without an account never share a counter account in recognition.
  EXPECT_NE(Rec(0).TegenRekNr, 521);
}

// Tagged information without a transaction type: "/EREF/.../CNTP/account/BIC/name/city/.../REMI/"
// and "/IBAN/.../NAME/.../REMI/" fill account, name, reference and description as a "/TRTP/"
// block does. A name the bank writes under a statement line whose reference is an IBAN is taken.
TEST_F(MT940Reader, TaggedInformationWithoutATransactionType) {
  ASSERT_TRUE(Read(":25:NL86TRIO0787878877\r\n"
                   ":61:2302220222C43,23NET0NONREF\r\n"
                   ":86:/CNTP/NL20INGB0001234567/INGBNL2A/Bakkerij M\xC3\xBCller/3000AA ROTTERDAM//EREF/7293-2018//RE\r\n"
                   "MI/USTD//Factuur 2018-001/\r\n"
                   ":61:2302230223D12,00NTRFNONREF\r\n:86:/IBAN/NL91ABNA0417164300/NAME/P. de Vries/REMI/Lunch\r\n"
                   ":61:2302240224D34,50NMSCNONREF\r\n:86:/NAME/www.winkel.nl/REMI/Bestelling 12, Utrecht\r\n"
                   ":61:2302250225D2,00NTRFNONREF\r\n:86:/EREF/02-04-2013 22:56 112/BENM//NAME/Nespresso B.V./REMI/"
                   "674725433/ISDT/2013-04-03\r\n"
                   ":61:2302260226C150,00NOVBNL20INGB0001234567\r\nf. spark bedrijf n.v.\r\n:86:overboeking\r\n"));
  ASSERT_EQ(Lines(), 5);
  EXPECT_EQ(Rec(0).TegenRekening, "NL20INGB0001234567");
  EXPECT_EQ(Rec(0).TegenRekNr, RekNrToNumber("NL20INGB0001234567"));
  EXPECT_EQ(Rec(0).Naam, "Bakkerij M\xC3\xBCller");
  EXPECT_EQ(Rec(0).Kenmerk, "7293-2018");
  EXPECT_EQ(Rec(0).Omschrijving, "Factuur 2018-001");
  EXPECT_EQ(Rec(1).TegenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(Rec(1).Naam, "P. de Vries");
  EXPECT_EQ(Rec(1).Omschrijving, "Lunch");
  EXPECT_EQ(Rec(2).TegenRekening, "");
  EXPECT_EQ(Rec(2).Naam, "www.winkel.nl");
  EXPECT_EQ(Rec(2).Omschrijving, "Bestelling 12, Utrecht");
  EXPECT_EQ(Rec(3).Naam, "Nespresso B.V.");
  EXPECT_EQ(Rec(3).Kenmerk, "02-04-2013 22:56 112");
  EXPECT_EQ(Rec(3).Omschrijving, "674725433");
  EXPECT_EQ(Rec(4).TegenRekening, "NL20INGB0001234567");
  EXPECT_EQ(Rec(4).Naam, "f. spark bedrijf n.v.");
  EXPECT_EQ(Rec(4).Omschrijving, "overboeking");
  // The code text is the information as the bank wrote it.
  EXPECT_EQ(Rec(1).CodeTekst, "/IBAN/NL91ABNA0417164300/NAME/P. de Vries/REMI/Lunch");
  for (int i = 0; i < Lines(); ++i) EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i)));
}

// Information that opens as tagged information but holds no tag the reader knows loses nothing:
// the whole text is the description.
TEST_F(MT940Reader, InformationWithoutAKnownTagStaysWhole) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n"
                   ":61:2401020102D4,95NMSCNONREF\r\n:86:/TRTP/KOSTEN BETAALPAKKET JANUARI/\r\n"
                   ":61:2401030103C12,00NTRFNONREF\r\n:86:/RTRN/AC04/ACCW/NL02RABO0123456789/\r\n"
                   ":61:2401040104D1,00NMSCNONREF\r\n:86:/TRTP/SEPA OVERBOEKING/REMI/Bon 12/\r\n"));
  ASSERT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(0).Omschrijving, "/TRTP/KOSTEN BETAALPAKKET JANUARI/");
  EXPECT_EQ(Rec(1).Omschrijving, "/RTRN/AC04/ACCW/NL02RABO0123456789/");
  EXPECT_EQ(Rec(2).Omschrijving, "Bon 12");  // a known tag: split as always
}

TEST_F(MT940Reader, NameFromTheContinuationLine) {
  // The reference starts at P = 24; the statement line (55 characters with its four leading
  // places) is longer than P + 16, so the name is taken from place 40 of the next line.
  ASSERT_TRUE(Read(":25:1\r\n:61:2301020102D1,00NTRFNONREF//1234567890/SUPPLEMENTARY\r\n"
                   "abcdefghijklmnopqrstuvwxyzabcdefghijklmJ. Jansen\r\n"));
  EXPECT_EQ(Rec(0).Naam, "J. Jansen");
  EXPECT_EQ(Rec(0).TegenRekNr, 0);
}

TEST_F(MT940Reader, DamagedLinesAskAndNeverBreakTheReading) {
  host.Answer(mrYes);  // truncated date
  host.Answer(mrYes);  // amount that is no number
  host.Answer(mrYes);  // bytes that are no text
  std::string text = ":25:1\r\n:61:2301\r\n:86:hoort bij de kapotte regel\r\n:61:230102CNTRF\r\n:61:\x01\x02\xFF" "99\r\n";
  text += ":86:" + std::string(100000, 'x') + "\r\n:61:230103C5,00NTRFNONREF\r\n:86:goed\r\n";
  ASSERT_TRUE(Read(text));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Omschrijving, "goed");
  EXPECT_TRUE(host.AllAnswersUsed());
  host.Answer(mrNo);
  EXPECT_FALSE(Read(":25:1\r\n:61:23\r\n"));
  EXPECT_EQ(ctx.ImportRecCount, -1);
}

// The most lines a statement may hold counts its statement lines, not the lines its information
// is written on; information far beyond what any bank writes refuses its line, saying so.
TEST_F(MT940Reader, AStatementIsRefusedOnlyForWhatItTrulyHolds) {
  const std::string head = ":20:1\r\n:25:NL91ABNA0417164300\r\n:60F:C240101EUR100,00\r\n";
  // Information in lines of 65 characters, as banks wrap it.
  const auto wrapped = [](const std::string& text) {
    std::string out = ":86:" + text.substr(0, 61) + "\r\n";
    for (std::size_t i = 61; i < text.size(); i += 65) out += text.substr(i, 65) + "\r\n";
    return out;
  };
  std::string words;
  while (words.size() < 5u * 1024 * 1024) words += "Betaling factuur 2024-0117 ";
  const std::string returned = "/RTRN/" + std::string(1024 * 1024, 'X');
  struct Case {
    const char* what;
    std::string information;
  } cases[] = {
      {"5 MB of information in lines of 65", wrapped(words)},
      {"a 1 MB return reason on one line", ":86:" + returned + "\r\n"},
      {"a 1 MB return reason in lines of 65", wrapped(returned)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = head + ":61:2401020102D5,00NTRFNONREF\r\n" + c.information +
                             ":61:2401030103C7,00NTRFNONREF\r\n:86:goed\r\n:62F:C240103EUR102,00\r\n";
    host.Clear();
    host.Answer(mrYes);  // go on with the other lines
    EXPECT_TRUE(Read(text)) << host.LastBox().message;
    EXPECT_EQ(Lines(), 1);
    if (Lines() == 1) {
      EXPECT_EQ(Rec(0).Omschrijving, "goed");
    }
    EXPECT_EQ(host.Count(), 1u) << ::testing::PrintToString(host.Messages()).substr(0, 500);
    if (host.Count() != 1) continue;
    const std::string asked = host.Messages()[0];
    EXPECT_EQ(asked.rfind("Fout bij het importeren van regel ", 0), 0u) << asked;
    EXPECT_NE(asked.find("De informatie (:86:) van de overschrijving op regel 4 is langer dan 10000 tekens"),
              std::string::npos)
        << asked.substr(0, 300);
    EXPECT_EQ(asked.find("maximaal"), std::string::npos);
    host.Clear();
    host.Answer(mrNo);  // stop: nothing is read
    EXPECT_FALSE(Read(text));
    EXPECT_EQ(ctx.ImportRecCount, -1);
  }

  // 6000 statement lines with information on two lines each: 12000 lines, read whole.
  std::string many = head;
  for (int i = 0; i < 6000; ++i)
    many += ":61:2401020102D1,00NTRFNONREF\r\n:86:/TRTP/SEPA OVERBOEKING/IBAN/NL02RABO0123456789/BIC/RABONL2U/NA\r\n"
            "ME/Winkel/REMI/Bon " + std::to_string(i) + "\r\n";
  host.Clear();
  EXPECT_TRUE(Read(many));
  EXPECT_EQ(Lines(), 6000);
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
  if (Lines() == 6000) {
    EXPECT_EQ(Rec(5999).Omschrijving, "Bon 5999");
  }
  // 10001 statement lines are more than one reading takes.
  std::string tooMany = head;
  for (int i = 0; i < 10001; ++i) tooMany += ":61:2401020102D1,00NTRFNONREF\r\n";
  host.Clear();
  EXPECT_FALSE(Read(tooMany));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, TooManyImportLinesText());
}

TEST_F(MT940Reader, LineEndsAndByteOrderMarkDoNotMatter) {
  const std::string body = ":20:1\n:25:NL91ABNA0417164300\n:28C:1\n:61:230102C1,00NTRFNONREF\n:86:caf\xC3\xA9\n\n\n";
  std::string crlf;
  for (char c : body) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {body, crlf, "\xEF\xBB\xBF" + body}) {
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, Write("x.sta", text), id));
    EXPECT_EQ(id, 57);
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 1);
  }
  EXPECT_EQ(Rec(0).Omschrijving, "caf\xC3\xA9");  // the file with the mark is UTF-8
}

// Statements as banks write them. Every ":61:" line is one import line; the last line of each
// statement carries its closing balance (":62F:"); where the bank's balances add up, that is the
// running balance from the opening balance, which checks the sign and amount of every line before
// it. Where they do not (the samples of ABN AMRO and ING), the last line shows the bank's closing
// balance all the same, and the window shows it red.
TEST_F(MT940Reader, RealFiles) {
  const std::filesystem::path samples = std::filesystem::path(KV_IMPORT_SAMPLES) / "mt940";
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no statement samples";
  struct Case {
    const char* file;
    int lines;
    std::vector<std::pair<int, double>> closing;  // line index, balance after it
  } cases[] = {
      {"oca__mollie_Voorbeeld_MT-940.mt940", 21, {{20, -1350.26}}},
      {"php-mt940__Asn_sample.sta", 3, {{0, 11290.34}, {2, 11208.56}}},
      {"php-mt940__Bunq_sample.sta", 111, {{110, 5.66}}},
      {"wolph__jejik_generic.sta", 2, {{0, 90}, {1, 80}}},
      // The sample's balances do not add up. Its first statement's last line offered is its first
      // (dated 24 May, the others before it).
      {"zilverline__abn_abnamro.txt", 10, {{0, 876.84}, {9, 1849.75}}},
      // 10.000,00 and a credit of 10,50 close on 10.010,00.
      {"zilverline__abn_structured_sepa_ideal.txt", 1, {{0, 10010.00}}},
      {"zilverline__ing_structured.txt", 7, {{6, 400.00}}},  // likewise
      {"zilverline__knab_two_blocks.txt", 3, {{0, 50}, {2, 1060}}},
      // The second statement holds a line of 1 April, offered before the first statement's lines.
      {"zilverline__rabobank_mt940_structured.txt", 9, {{0, 890.16}, {1, 1060.06}, {8, 18846.34}}},
      {"zilverline__sns.txt", 4, {{0, 546.48}, {1, 15546.48}, {2, 25546.48}, {3, 45546.48}}},
      {"zilverline__triodos_iban_2.txt", 4, {{3, 7728.78}}},
      {"zilverline__two_accounts.txt", 3, {{1, 2666.37}, {2, 238}}},
  };
  std::size_t seen = 0;
  for (const auto& c : cases) {
    const std::string file = (samples / c.file).string();
    if (!std::filesystem::exists(file)) continue;
    ++seen;
    host.Clear();
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, file, id)) << c.file;
    EXPECT_EQ(id, 57) << c.file;
    ctx.ImportRecCount = -1;
    EXPECT_TRUE(OpenImportDataFile(ctx, 57, file)) << c.file;
    for (const auto& b : host.Boxes()) ADD_FAILURE() << c.file << ": " << b.message;
    ASSERT_EQ(Lines(), c.lines) << c.file;
    for (int i = 0; i < Lines(); ++i) {
      EXPECT_GT(Rec(i).BoekDatum, D(2010, 1, 1)) << c.file << " " << Rec(i).Regel;
      EXPECT_LT(std::fabs(Rec(i).ValutaDatum - Rec(i).BoekDatum), 60) << c.file << " " << Rec(i).Regel;
      EXPECT_GT(Rec(i).Bedrag, 0) << c.file << " " << Rec(i).Regel;
      EXPECT_FALSE(Rec(i).EigenRekening.empty()) << c.file << " " << Rec(i).Regel;
      // The own account names no other party (Mollie's sample names it in its transfers).
      EXPECT_NE(Rec(i).TegenRekening, Rec(i).EigenRekening) << c.file << " " << Rec(i).Regel;
      EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i))) << c.file << " " << Rec(i).Regel;
    }
    for (const auto& [i, saldo] : c.closing) EXPECT_NEAR(Rec(i).Saldo, saldo, 0.005) << c.file << " line " << i;
  }
  EXPECT_EQ(seen, std::size(cases));

  // A few lines field by field.
  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (samples / "zilverline__abn_structured_sepa_ideal.txt").string()));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).BoekDatum, D(2015, 1, 20));
  EXPECT_TRUE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 10.5);
  EXPECT_EQ(Rec(0).EigenRekening, "555555555");
  EXPECT_EQ(Rec(0).TegenRekening, "NL30ABNA0122365478");
  EXPECT_EQ(Rec(0).Naam, "ABC POPPIEKLAMNAET");
  EXPECT_EQ(Rec(0).Kenmerk, "11-09-2015 12:00 0045623157461347");
  EXPECT_EQ(Rec(0).Omschrijving, "K00023345Mq235234 0045623157461347 FACTUUR 10530 000848KLAOCFTUIOMFND");

  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (samples / "zilverline__two_accounts.txt").string()));
  ASSERT_EQ(Lines(), 3);
  EXPECT_EQ(Rec(0).EigenRekening, "1567.50.961");
  EXPECT_EQ(Rec(0).BoekDatum, D(2012, 9, 18));
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 6098.75);
  EXPECT_EQ(Rec(1).Omschrijving, "BETALINGSKENM.  3010675705 GOOGLE GOOG6291713437 1402786401");
  EXPECT_EQ(Rec(2).EigenRekening, "1325.76.155");  // the last statement's own account
  EXPECT_EQ(Rec(2).Omschrijving, "Saldo aanvullen");

  // Counter IBANs longer than the reference field are read whole.
  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (samples / "php-mt940__Asn_sample.sta").string()));
  EXPECT_EQ(Rec(0).TegenRekening, "NL29INGB0006475121");
  EXPECT_EQ(Rec(1).TegenRekening, "NL44ABNA0548041814");
  EXPECT_EQ(Rec(2).TegenRekening, "DE88500700100175526303");
  EXPECT_EQ(Rec(0).ValutaDatum, D(2020, 1, 2));
  EXPECT_EQ(Rec(0).Omschrijving, "NL29INGB0006475121 j blom Salaris december 2019");

  // A bank that breaks its information inside a tag ("//RE" and "MI/USTD//...") on a line it ended
  // early: the tag stays whole, and the text after it is the description (this bank also breaks
  // its lines inside words at other widths: "201801-00" and "1/").
  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (samples / "zilverline__triodos_iban_2.txt").string()));
  EXPECT_EQ(Rec(1).Omschrijving.rfind("Factuurnummer 201801-00", 0), 0u) << Rec(1).Omschrijving;
  EXPECT_EQ(Rec(1).Kenmerk, "NOTPROVIDED");
  EXPECT_EQ(Rec(1).Naam, "G-AAAAA N.V.");

  // Continuation lines of a statement line give the counter account.
  ctx.ImportRecCount = -1;
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (samples / "zilverline__rabobank_mt940_structured.txt").string()));
  EXPECT_EQ(Rec(3).TegenRekening, "0117888613");
  EXPECT_EQ(Rec(7).TegenRekening, "NL82RBOS0602069890");
  EXPECT_EQ(Rec(3).ValutaDatum, D(2013, 4, 4));
}

// A line whose information runs over several lines was known by other code texts to the two
// earlier versions of the reader (joined with a blank after a line the bank ended early, with and
// without the statement's closing information; worked out here from the file's bytes): the line
// keeps them beside its own, and the history knows it by the code of each.
TEST_F(MT940Reader, KeepsTheCodeTextsEarlierVersionsMadeOfALine) {
  const std::filesystem::path file = test::DataDir() / "import" / "statements" / "ing_eerdere_codes.sta";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<test::TMT940CodeTexts> texts = test::MT940CodeTextsAsMade(bytes);
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, file.string()));
  ASSERT_EQ(Lines(), 4);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(host.Count(), 0u);
  for (int i = 0; i < 4; ++i) {
    const ImportRec& r = Rec(i);
    const test::TMT940CodeTexts& t = texts[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.CodeTekst, t.Joined) << i;
    std::vector<std::string> earlier;
    for (const std::string* e : {&t.BlankWithClosing, &t.BlankWithoutClosing})
      if (*e != t.Joined && std::find(earlier.begin(), earlier.end(), *e) == earlier.end()) earlier.push_back(*e);
    EXPECT_EQ(r.EerdereCodeTeksten, earlier) << i;
    const std::vector<int64_t> known = KnownImportCodes(r);
    EXPECT_EQ(known.front(), r.ImportCode);
    for (const std::string* e : {&t.Joined, &t.BlankWithClosing, &t.BlankWithoutClosing})
      EXPECT_NE(std::find(known.begin(), known.end(), test::ImportCode32(r.BoekDatum, r.Bedrag, *e)), known.end())
          << i << " " << *e;
  }
  // Each earlier rule of its own: the line of 64 characters with a letter of two bytes was full
  // to the first (which made the present text of that line), not to the second; the closing
  // information went only into the first.
  EXPECT_EQ(Rec(0).EerdereCodeTeksten.size(), 1u);
  EXPECT_EQ(Rec(1).EerdereCodeTeksten.size(), 1u);
  EXPECT_EQ(Rec(2).EerdereCodeTeksten.size(), 1u);
  EXPECT_EQ(Rec(3).EerdereCodeTeksten.size(), 2u);
  EXPECT_NE(Rec(3).EerdereCodeTeksten[0].find("D000003C000001"), std::string::npos);
  EXPECT_EQ(Rec(3).EerdereCodeTeksten[1].find("D000003C000001"), std::string::npos);

  // Information of one line was one text to every version.
  ASSERT_TRUE(Read(":20:X\r\n:25:NL91ABNA0417164300EUR\r\n:28C:1\r\n:60F:C230114EUR0,00\r\n"
                   ":61:2301150115C12,50NTRFNONREF\r\n:86:/EREF/X1//REMI/USTD//Huur/\r\n"
                   ":62F:C230115EUR12,50\r\n"));
  ASSERT_EQ(Lines(), 1);
  EXPECT_TRUE(Rec(0).EerdereCodeTeksten.empty());
  EXPECT_EQ(KnownImportCodes(Rec(0)), std::vector<int64_t>{Rec(0).ImportCode});
}

// A mark or an amount no bank writes refuses its line, saying what it found, and the next line
// is read: "R" alone (no longer read as 0,00), "X" and "RX" (no longer debits), ",01" (no longer
// 1,00).
TEST_F(MT940Reader, AMarkOrAnAmountNoBankWritesIsRefusedWithItsReason) {
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {":61:2401020102R10,00NTRFNONREF", "Onbekend teken voor af of bij \"R\""},
      {":61:2401020102X10,00NTRFNONREF", "Onbekend teken voor af of bij \"X\""},
      {":61:2401020102RX10,00NTRFNONREF", "Onbekend teken voor af of bij \"RX\""},
      {":61:2401020102D,01NTRFNONREF", "Fout bij het omzetten van het bedrag \",01\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    host.Clear();
    host.Answer(mrYes);  // go on with the other lines
    ASSERT_TRUE(Read(std::string(":20:X\r\n:25:NL91ABNA0417164300EUR\r\n:28C:1\r\n:60F:C240101EUR100,00\r\n") +
                     c.line + "\r\n:86:fout\r\n:61:2401030103C7,00NTRFNONREF\r\n:86:goed\r\n:62F:C240103EUR107,00\r\n"));
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(Rec(0).Omschrijving, "goed");
    ASSERT_EQ(host.Count(), 1u);
    const std::string asked = host.Messages()[0];
    EXPECT_EQ(asked.rfind("Fout bij het importeren van regel 5 ", 0), 0u) << asked;
    EXPECT_NE(asked.find(c.reason), std::string::npos) << asked;
  }
  // The marks banks write, and a funds code before the amount, read as always.
  host.Clear();
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n:61:2401020102C1,00NTRFNONREF\r\n:61:2401020102D2,00NTRFNONREF\r\n"
                   ":61:2401020102RC3,00NTRFNONREF\r\n:61:2401020102RD4,00NTRFNONREF\r\n:61:2401020102CR5,00NTRFNONREF\r\n"));
  ASSERT_EQ(Lines(), 5);
  EXPECT_EQ(host.Count(), 0u);
  const bool bij[] = {true, false, false, true, true};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Rec(i).Bij, bij[i]) << i;
    EXPECT_DOUBLE_EQ(Rec(i).Bedrag, i + 1) << i;
  }
}

// A counterparty block is split as account/BIC/name/city only where it has that shape; otherwise
// the whole text stays the description and no part of it becomes the name. A "/TRTP/" block
// without a remittance text is described by its kind of payment.
TEST_F(MT940Reader, NoStatementTextIsThrownAway) {
  ASSERT_TRUE(Read(":25:NL91ABNA0417164300\r\n"
                   ":61:2401020102D1,00NTRFNONREF\r\n:86:/EREF/X1//BENM/NL20INGB0001234567/Bakkerij Jansen/AMSTERDAM/\r\n"
                   ":61:2401030103D2,00NTRFNONREF\r\n"
                   ":86:/BENM//BENM/NL20INGB0001234567/INGBNL2A/Jansen/AMSTERDAM//REMI/USTD//Huur/\r\n"
                   ":61:2401040104C3,00NTRFNONREF\r\n:86:/TRTP/SEPA BATCH SALARIS/PREF/B240104-77/\r\n"
                   ":61:2401050105D4,00NTRFNONREF\r\n"
                   ":86:/BENM/NL20INGB0001234567/INGBNL2A/Jansen/AMSTERDAM//REMI/USTD//Huur/\r\n"));
  ASSERT_EQ(Lines(), 4);
  EXPECT_EQ(host.Count(), 0u);
  // No BIC where it stands: the whole text, no name from the block.
  EXPECT_EQ(Rec(0).Omschrijving, "/EREF/X1//BENM/NL20INGB0001234567/Bakkerij Jansen/AMSTERDAM/");
  EXPECT_EQ(Rec(0).Naam, "");
  EXPECT_EQ(Rec(0).Kenmerk, "X1");
  // The tag written twice: the whole text, the account not taken for the name.
  EXPECT_EQ(Rec(1).Omschrijving, "/BENM//BENM/NL20INGB0001234567/INGBNL2A/Jansen/AMSTERDAM//REMI/USTD//Huur/");
  EXPECT_EQ(Rec(1).Naam, "");
  // The kind of payment, and the batch's reference.
  EXPECT_EQ(Rec(2).Omschrijving, "SEPA BATCH SALARIS");
  EXPECT_EQ(Rec(2).Kenmerk, "B240104-77");
  // The block as banks write it, split as always.
  EXPECT_EQ(Rec(3).Omschrijving, "Huur");
  EXPECT_EQ(Rec(3).Naam, "Jansen");
  EXPECT_EQ(Rec(3).TegenRekening, "NL20INGB0001234567");
}

// The marks the version before read in lower case are read as their capitals: ABN AMRO's own
// example statement writes "d" on its only line, a debit of 1,01 that its balances confirm
// (5.138,61 before, 5.137,60 after). What no bank writes stays refused in either case.
TEST_F(MT940Reader, AMarkInLowerCaseIsReadAsItsCapital) {
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (test::DataDir() / "import" / "statements" / "abn_kleine_letter.sta").string()));
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
  EXPECT_FALSE(Rec(0).Bij);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 1.01);
  EXPECT_EQ(Rec(0).BoekDatum, D(2012, 5, 12));
  EXPECT_EQ(Rec(0).ValutaDatum, D(2012, 5, 14));
  EXPECT_NEAR(Rec(0).Saldo, 5137.60, 0.001);
  EXPECT_EQ(Rec(0).EigenRekNr, 517852257);
  const struct {
    const char* mark;
    bool bij;
  } read[] = {{"c", true}, {"d", false}, {"rc", false}, {"rd", true}, {"C", true}, {"RD", true}};
  for (const auto& m : read) {
    SCOPED_TRACE(m.mark);
    host.Clear();
    ASSERT_TRUE(Read(std::string(":25:NL91ABNA0417164300\r\n:61:2401020102") + m.mark + "3,25NTRFNONREF\r\n:86:x\r\n"));
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(host.Count(), 0u);
    EXPECT_EQ(Rec(0).Bij, m.bij);
    EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 3.25);
  }
  for (const char* mark : {"r", "x", "rx", "Rx"}) {
    SCOPED_TRACE(mark);
    host.Clear();
    host.Answer(mrYes);
    ASSERT_TRUE(Read(std::string(":25:NL91ABNA0417164300\r\n:61:2401020102") + mark + "3,25NTRFNONREF\r\n:86:x\r\n"));
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_NE(host.Messages()[0].find(std::string("Onbekend teken voor af of bij \"") + mark + "\""), std::string::npos)
        << host.Messages()[0];
  }
}

// An opening balance whose currency is no currency is refused with its reason, as every other
// currency field is: the statement's lines are not read as euro without a word. "Ja" reads the
// other statements of the file, "Nee" stops and keeps nothing.
TEST_F(MT940Reader, AnOpeningBalanceInNoCurrencyRefusesItsStatement) {
  const std::string file = ":20:1\r\n:25:NL91ABNA0417164300\r\n:28C:1\r\n:60F:C2401011x!100,00\r\n"
                           ":61:2401020102D25,00NTRFNONREF\r\n:86:eerste\r\nvervolg\r\n:61:2401020102C5,00NTRFNONREF\r\n:86:tweede\r\n"
                           ":62F:C240102EUR80,00\r\n"
                           ":20:2\r\n:25:NL91ABNA0417164300\r\n:28C:2\r\n:60F:C240102EUR80,00\r\n"
                           ":61:2401030103D10,00NTRFNONREF\r\n:86:derde\r\n:62F:C240103EUR70,00\r\n";
  host.Answer(mrYes);
  ASSERT_TRUE(Read(file));
  ASSERT_EQ(host.Count(), 1u);
  const std::string asked = host.Messages()[0];
  EXPECT_EQ(asked.rfind("Fout bij het importeren van regel 4 ", 0), 0u) << asked;
  EXPECT_NE(asked.find("Onbekende munt \"1x!\""), std::string::npos) << asked;
  ASSERT_EQ(Lines(), 1);
  EXPECT_EQ(Rec(0).Omschrijving, "derde");
  EXPECT_TRUE(Rec(0).Euro);
  EXPECT_NEAR(Rec(0).Saldo, 70, 0.001);
  host.Clear();
  host.Answer(mrNo);
  EXPECT_FALSE(Read(file));
  EXPECT_EQ(ctx.ImportRecCount, -1);
  EXPECT_EQ(host.Count(), 1u);
  // A currency written in lower case, or after a blank behind the tag, names its currency.
  for (const char* opening : {":60F:C240101eur100,00", ":60F: C240101EUR100,00", ":60F:C240101usd100,00"}) {
    SCOPED_TRACE(opening);
    host.Clear();
    ASSERT_TRUE(Read(std::string(":20:1\r\n:25:NL91ABNA0417164300\r\n") + opening +
                     "\r\n:61:2401020102D25,00NTRFNONREF\r\n:86:eerste\r\n"));
    ASSERT_EQ(Lines(), 1);
    EXPECT_TRUE(Rec(0).Euro);
    EXPECT_NEAR(Rec(0).Saldo, 75, 0.001);
    EXPECT_EQ(Rec(0).Munt, std::string(opening).find("usd") != std::string::npos ? "USD" : "");
  }
}

// A Rabobank statement as the bank writes it now (tests/data/import/statements/rabo_huidig.sta,
// made up, every field filled): its monthly costs and debit interest name the statement's own
// account on the statement line's second line, which names no other party; information led by
// "/TRCD/" is split by its tags as that led by "/EREF/" is. The import code of each line is the
// one the version before made of it, so a book that version booked knows every line.
TEST_F(MT940Reader, ACurrentRabobankStatementNamesTheOtherPartyOfEveryLine) {
  ASSERT_TRUE(OpenImportDataFile(ctx, 57, (test::DataDir() / "import" / "statements" / "rabo_huidig.sta").string()));
  ASSERT_EQ(Lines(), 6);
  EXPECT_EQ(host.Count(), 0u) << host.LastBox().message;
  const std::map<std::string, std::string> want[6] = {
      {{"boek", "2024-01-01"}, {"amount", "-26.16"}, {"saldo", "1473.84"}, {"own", "NL44RABO0123456789"},
       {"ctr", ""}, {"ctrnr", "0"}, {"naam", "Rabobank"}, {"oms", "Kosten Rabo Totaalpakket 01-12-2023 t/m 31-12-2023"},
       {"kenmerk", ""}, {"inc", ""}, {"mach", ""}},
      {{"boek", "2024-01-01"}, {"amount", "-3.45"}, {"saldo", "1470.39"}, {"ctr", ""}, {"ctrnr", "0"},
       {"naam", "Rabobank"}, {"oms", "Debetrente 01-10-2023 t/m 31-12-2023"}, {"kenmerk", "RENTE-2023-Q4"}},
      {{"boek", "2024-01-02"}, {"amount", "-85.00"}, {"saldo", "1385.39"}, {"ctr", "NL20INGB0001234567"},
       {"ctrnr", "1234567"}, {"naam", "Energie B.V."}, {"oms", "Termijnbedrag januari 2024 klantnummer 445566"},
       {"kenmerk", "ENERGIE-2024-01"}, {"inc", "NL12ZZZ123456780000"}, {"mach", "MNDT-778899"}},
      {{"boek", "2024-01-02"}, {"amount", "-154.21"}, {"saldo", "1231.18"}, {"ctr", "NL81RABO0300000003"},
       {"ctrnr", "300000003"}, {"naam", "Rabobank CreditCard"},
       {"oms", "Afrekening Rabobank CreditCard december 2023 kaart 5412 XXXX XXXX 1234"}, {"kenmerk", ""}},
      {{"boek", "2024-01-24"}, {"amount", "+2500.00"}, {"saldo", "3731.18"}, {"ctr", "NL91ABNA0417164300"},
       {"ctrnr", "417164300"}, {"naam", "Werkgever Zuid BV"}, {"oms", "Salaris januari 2024 personeelsnummer 1024"}},
      {{"boek", "2024-01-24"}, {"amount", "+42.50"}, {"saldo", "3773.68"}, {"ctr", "NL93RABO0987654321"},
       {"ctrnr", "987654321"}, {"naam", "J. de Vries"}, {"oms", "Terugbetaling etentje Utrecht 18-01-2024"},
       {"kenmerk", "TERUGBETALING-0124"}},
  };
  for (int i = 0; i < 6; ++i)
    for (const auto& [field, value] : want[i]) EXPECT_EQ(FieldText(Rec(i), field), value) << "line " << i << ", " << field;
  // The codes the version before made of these lines: its history knows them.
  const int64_t before[6] = {1529209689, 1529206746, 1529319338, 1529325583, 1531757935, 1531512260};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Rec(i).ImportCode, before[i]) << i;
    EXPECT_EQ(Rec(i).CodeTekst.rfind(i == 0 || i == 3 || i == 4 ? "/TRCD/" : "/EREF/", 0), 0u) << Rec(i).CodeTekst;
  }
}

}  // namespace
}  // namespace kv
