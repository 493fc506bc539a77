// The MT940 reader: statement lines in their variants, balances, descriptions, SEPA blocks,
// several statements, damaged input and real files.
#include <filesystem>

#include "ImportFixture.h"
#include "engine/import/KVImportChecks.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"
#include "engine/import/KVMT940Reader.h"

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
  for (int i : {2, 3}) {  // a reversal: the mark is "R"
    EXPECT_FALSE(Rec(i).Bij) << i;
    EXPECT_DOUBLE_EQ(Rec(i).Bedrag, 12) << i;
  }
  EXPECT_TRUE(Rec(4).Bij);  // funds code letter before the amount
  EXPECT_DOUBLE_EQ(Rec(4).Bedrag, 7.5);
  EXPECT_EQ(Rec(5).BoekDatum, D(2023, 1, 20));  // a blank after the tag shifts every position
  EXPECT_EQ(Rec(5).TegenRekNr, 123456789);
  for (int i = 0; i < Lines(); ++i) EXPECT_EQ(Rec(i).ImportCode, CalcCode(Rec(i)));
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

TEST_F(MT940Reader, DescriptionLinesAreJoined) {
  ASSERT_TRUE(Read(":25:123456789\r\n:61:230102C200,00NTRFNONREF\r\n:86:Eerste deel \r\n tweede\r\nab\r\n:62F:C0\r\nlos\r\n"));
  EXPECT_EQ(Rec(0).Omschrijving, "Eerste deeltweedeab");  // lines are trimmed and joined without separator
  EXPECT_EQ(Rec(0).CodeTekst, "Eerste deeltweedeab");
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

TEST_F(MT940Reader, RealFiles) {
  const std::filesystem::path samples = KV_IMPORT_SAMPLES;
  if (!std::filesystem::is_directory(samples)) GTEST_SKIP() << "no statement samples";
  for (const auto& entry : std::filesystem::directory_iterator(samples / "mt940")) {
    const std::string file = entry.path().string();
    host.Clear();
    int id = 0;
    EXPECT_TRUE(GetImportFormat(ctx, file, id)) << file;
    EXPECT_EQ(id, 57) << file;
    ctx.ImportRecCount = -1;
    EXPECT_TRUE(OpenImportDataFile(ctx, 57, file)) << file;
    for (const auto& b : host.Boxes()) ADD_FAILURE() << file << ": " << b.message;
    EXPECT_GT(Lines(), 0) << file;
    for (int i = 0; i < Lines(); ++i) {
      EXPECT_GT(Rec(i).BoekDatum, D(1990, 1, 1)) << file << " " << Rec(i).Regel;
      EXPECT_GT(Rec(i).Bedrag, 0) << file << " " << Rec(i).Regel;
      EXPECT_FALSE(Rec(i).EigenRekening.empty()) << file << " " << Rec(i).Regel;
    }
  }
}

}  // namespace
}  // namespace kv
