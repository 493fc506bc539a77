// Reading lines through a user filter: amounts and their decimals, debits, the account columns,
// costs of a fund line, source indexes that lie outside the book, fixed-width positions that lie
// outside the line, a UTF-16 statement, and the first line remembered for the detection.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "ImportFixture.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/import/KVFilterImport.h"
#include "engine/import/KVImportDetect.h"
#include "engine/import/KVImportRead.h"

namespace kv {
namespace {

ImpFilterRec Separated(std::initializer_list<int> kinds, char sep = ',') {
  ImpFilterRec f = NewImpFilter(DutchFormatSettings());
  f.Kolommen.fill(0);
  std::size_t i = 0;
  for (int k : kinds) f.Kolommen[i++] = static_cast<uint8_t>(k);
  f.Scheidingsteken = static_cast<uint8_t>(sep);
  f.DatumFormaat = "";
  return f;
}

class FilterImport : public ImportFixture {
protected:
  TFilterLine Line(const ImpFilterRec& f, const std::string& line, bool expectOk = true) {
    TFilterLine t;
    EXPECT_EQ(ImportLine(book, session, f, line, t), expectOk) << line;
    return t;
  }
};

TEST_F(FilterImport, AmountsTakeTheirDecimalsAndTheEuroCode) {
  struct Case {
    const char* line;
    uint8_t decimal;
    uint8_t valutaModus;
    double bedrag;
    const char* omschrijving;
    uint8_t valuta;
  };
  const Case cases[] = {
      // The decimal comma split the amount: the next field is its decimals.
      {"01-03-2026,12,50,Bakker", 0, 1, 12.5, "Bakker ", 1},
      // In quotes the comma stays inside the field.
      {"01-03-2026,\"12,50\",Bakker", 0, 1, 12.5, "Bakker ", 1},
      // The euro code makes the amount euro whatever the mode (guilders here).
      {"01-03-2026,EUR 12.50,Bakker", 0, 0, 12.5, "Bakker ", 1},
      // Without the code a guilder amount is converted.
      {"01-03-2026,22.0371,Bakker", 0, 0, 10.0, "Bakker ", 0},
      // A whole amount keeps the column after it.
      {"01-03-2026,12,Bakker", 0, 1, 12.0, "Bakker ", 1},
      // Point decimal: commas are thousands marks; comma decimal: points are.
      {"01-03-2026,\"1,234.50\",Bakker", 1, 1, 1234.5, "Bakker ", 1},
      {"01-03-2026,\"1.234,50\",Bakker", 2, 1, 1234.5, "Bakker ", 1},
  };
  for (const Case& c : cases) {
    ImpFilterRec f = Separated({1, 2, 3});
    f.DecimaalTeken = c.decimal;
    f.ValutaModus = c.valutaModus;
    const TFilterLine t = Line(f, c.line);
    EXPECT_NEAR(t.Bedrag, c.bedrag, 1e-9) << c.line;
    EXPECT_EQ(t.Omschrijving, c.omschrijving) << c.line;
    EXPECT_EQ(t.Valuta, c.valuta) << c.line;
    EXPECT_EQ(t.Datum, D(2026, 3, 1)) << c.line;
  }
}

// The balance column as banks write it: a number with its side before or after it, in brackets,
// with a side mark, the euro sign or the euro code, is the balance it says; a field that is no
// such number is no balance, never a balance of 0,00 that would show every line red. In both
// layouts, and in a comma-separated line where the decimals went to the next field.
TEST_F(FilterImport, ABalanceColumnIsTheBalanceItWritesOrNone) {
  struct Case {
    const char* field;
    bool known;
    double saldo;
  };
  const Case cases[] = {
      {"1.234,56", true, 1234.56},
      {"-1.234,56", true, -1234.56},
      {"+1.234,56", true, 1234.56},
      {"1.234,56-", true, -1234.56},
      {"(1.234,56)", true, -1234.56},
      {"1.234,56 CR", true, 1234.56},
      {"1.234,56 cr", true, 1234.56},
      {"1.234,56 DR", true, -1234.56},
      {"1.234,56 D", true, -1234.56},
      {"C 1.234,56", true, 1234.56},
      {"DB 12,00", true, -12},
      {"\xE2\x82\xAC 1.234,56", true, 1234.56},
      {"\xE2\x82\xAC -1.234,56", true, -1234.56},
      {"-\xE2\x82\xAC\xC2\xA0" "1.234,56", true, -1234.56},
      {"EUR 1.234,56", true, 1234.56},
      {"1.234,56 EUR", true, 1234.56},
      {"0,00", true, 0},
      {"-0,00", true, 0},
      {"", false, 0},
      {"n.v.t.", false, 0},
      {"Saldo", false, 0},
      {"01-03-2026", false, 0},
      {"-", false, 0},
      {"CR", false, 0},
      {"1.234,56 CR-", false, 0},  // its marks disagree
      {"USD 12,00", false, 0},     // no balance of the account
      {"12,00 12,00", false, 0},
  };
  ImpFilterRec separated = Separated({1, 2, 3, 21}, ';');
  ImpFilterRec fixed = NewImpFilter(DutchFormatSettings());
  fixed.VasteLengte = 1;
  fixed.DatumFormaat = "DD-MM-YYYY";
  SetFilterPositions(fixed, 1, 1, 11);
  SetFilterPositions(fixed, 2, 11, 18);
  SetFilterPositions(fixed, 3, 18, 26);
  SetFilterPositions(fixed, 21, 26, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TFilterLine t = Line(separated, std::string("01-03-2026;12,50;Bakker;") + c.field);
    EXPECT_EQ(t.SaldoBekend, c.known);
    EXPECT_NEAR(t.Saldo, c.saldo, 1e-9);
    EXPECT_EQ(t.Omschrijving, "Bakker ");
    t = Line(fixed, std::string("01-03-2026  12,50 Bakker  ") + c.field);
    EXPECT_EQ(t.SaldoBekend, c.known) << "fixed";
    EXPECT_NEAR(t.Saldo, c.saldo, 1e-9) << "fixed";
    EXPECT_NEAR(t.Bedrag, 12.5, 1e-9) << "fixed";
  }
  // A comma-separated line: unquoted decimals went to the next field, with the side after them;
  // a column after a whole balance stays its own.
  ImpFilterRec comma = Separated({1, 2, 21, 3}, ',');
  struct CommaCase {
    const char* line;
    double saldo;
    const char* omschrijving;
  };
  const CommaCase commaCases[] = {
      {"01-03-2026,12.50,1234,56,Bakker", 1234.56, "Bakker "},
      {"01-03-2026,12.50,1234,56-,Bakker", -1234.56, "Bakker "},
      {"01-03-2026,12.50,\"1.234,56 DR\",Bakker", -1234.56, "Bakker "},
      {"01-03-2026,12.50,1234,Bakker", 1234, "Bakker "},
  };
  for (const CommaCase& c : commaCases) {
    const TFilterLine t = Line(comma, c.line);
    EXPECT_TRUE(t.SaldoBekend) << c.line;
    EXPECT_NEAR(t.Saldo, c.saldo, 1e-9) << c.line;
    EXPECT_EQ(t.Omschrijving, c.omschrijving) << c.line;
  }
  // The line read for the window: a field that is no balance gives the line none.
  TImportContext ctx(book, session);
  ASSERT_TRUE(ReadFilterFormat(ctx, separated, "01-03-2026;12,50;Bakker;n.v.t."));
  EXPECT_FALSE(ctx.CurImportRec.SaldoBekend);
  ASSERT_TRUE(ReadFilterFormat(ctx, separated, "01-03-2026;12,50;Bakker;1.234,56-"));
  EXPECT_TRUE(ctx.CurImportRec.SaldoBekend);
  EXPECT_NEAR(ctx.CurImportRec.Saldo, -1234.56, 1e-9);
}

TEST_F(FilterImport, FieldHelpersTakeQuotesAndBlanksOff) {
  ImpFilterRec f = Separated({3});
  f.DubbeleSpaties = 1;
  TFilterFields in(f, session.Regional.UserFormatSettings, "\"  a   b \",  c  ,\"open");
  EXPECT_EQ(in.NextFilterField(), "a b");
  EXPECT_EQ(in.NextFilterField(), "c");
  EXPECT_EQ(in.NextFilterField(), "");  // no closing quote: an empty field
  EXPECT_EQ(in.CleanFilterField("xx  y  x", 'x'), " y ");
}

TEST_F(FilterImport, DebitsComeFromTheMarkTheSignOrTheDebitColumn) {
  build.Bron("Bank");
  struct Case {
    std::initializer_list<int> kinds;
    const char* line;
    bool af;
    double bedrag;
  };
  const Case cases[] = {
      {{1, 2, 10, 11, 12}, "01-03-2026,10.00,-,Bank,Winkel", true, 10},
      {{1, 2, 10, 11, 12}, "01-03-2026,-10.00,,Bank,Winkel", true, 10},
      {{1, 2, 10, 11, 12}, "01-03-2026,10.00,+,Bank,Winkel", false, 10},
      {{1, 18, 11, 12}, "01-03-2026,10.00,Bank,Winkel", true, 10},
      {{1, 17, 11, 12}, "01-03-2026,10.00,Bank,Winkel", false, 10},
  };
  for (const Case& c : cases) {
    const TFilterLine t = Line(Separated(c.kinds), c.line);
    EXPECT_EQ(t.Af, c.af) << c.line;
    EXPECT_DOUBLE_EQ(t.Bedrag, c.bedrag) << c.line;
    EXPECT_EQ(t.VanBronNaam, c.af ? "Winkel" : "Bank") << c.line;
    EXPECT_EQ(t.NaarBronNaam, c.af ? "Bank" : "Winkel") << c.line;
  }
}

TEST_F(FilterImport, TheReceivingAccountIsTheOwnOneAndEqualAccountsKeepOnlyIt) {
  const int bank = build.Bron("Betaalrekening");
  book.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL91ABNA0417164300");
  const ImpFilterRec f = Separated({1, 2, 15, 16});
  ASSERT_TRUE(ReadFilterFormat(ctx, f, "01-03-2026,5.00,NL91ABNA0417164300,NL18RABO0123459876"));
  const ImportRec& r = ctx.CurImportRec;
  EXPECT_EQ(r.EigenRekNr, RekNrToNumber("NL91ABNA0417164300"));
  EXPECT_EQ(r.EigenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(r.TegenRekNr, RekNrToNumber("NL18RABO0123459876"));
  EXPECT_EQ(r.TegenRekening, "NL18RABO0123459876");
  EXPECT_TRUE(r.Bij);
  EXPECT_EQ(r.NaarBron, bank);  // the own account's source, active in 2026
  EXPECT_EQ(r.Euro, true);

  ASSERT_TRUE(ReadFilterFormat(ctx, f, "01-03-2026,5.00,NL91ABNA0417164300,NL91ABNA0417164300"));
  EXPECT_EQ(ctx.CurImportRec.EigenRekNr, RekNrToNumber("NL91ABNA0417164300"));
  EXPECT_EQ(ctx.CurImportRec.TegenRekNr, 0);
  EXPECT_EQ(ctx.CurImportRec.TegenRekening, "");
}

TEST_F(FilterImport, CostsAreAddedToADebitThatSharesTimesPriceExplain) {
  struct Case {
    const char* line;
    double bedrag;
  };
  const Case cases[] = {
      {"01-03-2026,100.00,-,10,10.00,2.50", 102.5},   // 10 x 10.00 = 100.00
      {"01-03-2026,100.00,-,10,9.99,2.50", 100.0},    // differs by 0.10
      {"01-03-2026,100.00,+,10,10.00,2.50", 100.0},   // a credit
      {"01-03-2026,100.00,-,0,10.00,2.50", 100.0},    // no shares
  };
  const ImpFilterRec f = Separated({1, 2, 10, 26, 27, 28});
  for (const Case& c : cases) {
    ASSERT_TRUE(ReadFilterFormat(ctx, f, c.line)) << c.line;
    EXPECT_NEAR(ctx.CurImportRec.Bedrag, c.bedrag, 1e-9) << c.line;
    EXPECT_DOUBLE_EQ(ctx.CurImportRec.Kosten, 2.5) << c.line;
  }
}

TEST_F(FilterImport, SourceIndexesOutsideTheBookAreNone) {
  const int kas = build.Bron("Kas");
  ImpFilterRec f = Separated({1, 2, 13, 14});
  f.StdVanBronNr = 5000;
  f.StdNaarBronNr = -2;
  struct Case {
    const char* line;
    int van, naar;
  };
  const Case cases[] = {
      {"01-03-2026,5.00,999,-1", 0, 0},
      {"01-03-2026,5.00,2147483647,0", 0, 0},
      {"01-03-2026,5.00,1,", kas, 0},
  };
  for (const Case& c : cases) {
    const TFilterLine t = Line(f, c.line);
    EXPECT_EQ(t.VanBron, c.van) << c.line;
    EXPECT_EQ(t.NaarBron, c.naar) << c.line;
  }
  EXPECT_EQ(Line(f, "01-03-2026,5.00,1,").VanBronNaam, "Kas");
  EXPECT_EQ(Line(f, "01-03-2026,5.00,999,").VanBronNaam, "VanBron ?");
  // The same in the fixed-width layout, from the columns and from the standard numbers.
  ImpFilterRec fixed = f;
  fixed.VasteLengte = 1;
  SetFilterPositions(fixed, 13, 1, 6);
  EXPECT_EQ(Line(fixed, "99999").VanBron, 0);
  EXPECT_EQ(Line(fixed, "    1").VanBron, kas);
  EXPECT_EQ(Line(fixed, "     ").VanBron, 0);  // the standard number 5000 is no source either
  // A number that is no whole number fails the line with the parser's report.
  host.Clear();
  const TFilterLine bad = Line(f, "01-03-2026,5.00,een,", false);
  EXPECT_EQ(bad.Datum, 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.Messages()[0].find("Import regel:01-03-2026,5.00,een,"), std::string::npos);
}

TEST_F(FilterImport, FixedWidthReadsItsPositionsWithinTheLine) {
  const int bank = build.Bron("Betaalrekening");
  book.Bronnen[bank].Rekeningnummer = RekNrToNumber("NL91ABNA0417164300");
  ImpFilterRec f = NewImpFilter(DutchFormatSettings());
  f.VasteLengte = 1;
  f.DatumFormaat = "YYYYMMDD";
  f.AfCode = "D";
  SetFilterPositions(f, 1, 1, 9);
  SetFilterPositions(f, 18, 9, 17);
  SetFilterPositions(f, 10, 17, 18);
  SetFilterPositions(f, 3, 18, 30);
  SetFilterPositions(f, 16, 30, 49);
  const std::string line = "20260302   12.50DBakker   Vos NL91ABNA0417164300";
  TFilterLine t = Line(f, line);
  EXPECT_EQ(t.Datum, D(2026, 3, 2));
  EXPECT_DOUBLE_EQ(t.Bedrag, 12.5);
  EXPECT_TRUE(t.Af);
  EXPECT_EQ(t.Omschrijving, "Bakker   Vos ");
  // "Van Rekening-Nr" is the own account in this layout, and its source the from-source
  // (exchanged by the debit).
  EXPECT_EQ(t.Rekeningnummer, RekNrToNumber("NL91ABNA0417164300"));
  EXPECT_EQ(t.NaarBron, bank);
  // A "Bedrag Af" column without the debit mark is a credit.
  std::string credit = line;
  credit[16] = 'C';
  t = Line(f, credit);
  EXPECT_FALSE(t.Af);
  EXPECT_EQ(t.VanBron, bank);

  // Positions that run backwards, start past the line or reach far beyond it.
  struct Case {
    int32_t first, end;
    const char* omschrijving;
  };
  const Case cases[] = {{30, 18, " "}, {0, 5, " "}, {-5, 3, " "}, {200, 300, " "},
                        {40, INT_MAX, "417164300 "}, {INT_MIN, INT_MAX, " "}};
  for (const Case& c : cases) {
    SetFilterPositions(f, 3, c.first, c.end);
    EXPECT_EQ(Line(f, line).Omschrijving, c.omschrijving) << c.first << ".." << c.end;
  }
}

TEST_F(FilterImport, AUtf16StatementIsReadWhenTheFilterSaysSo) {
  InstallFilterReader(ctx);
  ImpFilterRec f = Separated({1, 2, 3});
  f.Marker1 = 255;
  f.Utf16 = 1;
  ASSERT_TRUE(SaveFilter(Write("utf16.KIF", ""), f));
  session.BankFormats[46].FilterBestand = (dir / "utf16.KIF").string();
  std::string bytes = "\xFF\xFE";
  for (char c : std::string("01-03-2026,12.50,Bakker\r\n02-03-2026,3.00,Slager\r\n")) {
    bytes += c;
    bytes += '\0';
  }
  const std::string file = Write("afschrift.txt", bytes);
  LoadBankFilter(ctx, 46);
  ASSERT_TRUE(ctx.FilterLoaded);
  EXPECT_TRUE(ctx.Filter.Utf16);
  ASSERT_TRUE(OpenImportDataFile(ctx, 46, file));
  ASSERT_EQ(Lines(), 2);
  EXPECT_DOUBLE_EQ(Rec(0).Bedrag, 12.5);
  EXPECT_EQ(Rec(1).Omschrijving, "Slager ");
  EXPECT_EQ(Rec(1).BoekDatum, D(2026, 3, 2));
}

TEST_F(FilterImport, UpdateKIFFormatLine1RewritesOnlyOnAChange) {
  const std::string file = ctx.Folders.Settings + "KIF_Format_Line1.txt";
  test::WriteFileBytes(file, "\r\nA.KIF\r\nDatum,Bedrag\r\nB.KIF\r\nOud\r\n");
  const auto old = std::filesystem::last_write_time(file) - std::chrono::hours(24);
  std::filesystem::last_write_time(file, old);
  UpdateKIFFormatLine1(ctx, "a.kif", "DATUM,BEDRAG");
  EXPECT_EQ(std::filesystem::last_write_time(file), old);
  UpdateKIFFormatLine1(ctx, "B.KIF", "Nieuw");
  EXPECT_EQ(test::ReadFileBytes(file), "A.KIF\r\nDatum,Bedrag\r\nB.KIF\r\nNieuw\r\n");
}

TEST_F(FilterImport, AHandChosenFilterImportTeachesTheDetectionItsFirstLine) {
  InstallFilterReader(ctx);
  book.Opties.KIFFilterOn = true;
  ImpFilterRec f = Separated({1, 2, 3});
  f.EersteRegel = 2;
  ASSERT_TRUE(SaveFilter(ctx.Folders.Settings + "Mijn.KIF", f));
  session.BankFormats[47].FilterBestand = "Mijn.KIF";
  const std::string header = "Boekdatum van de bank,Bedrag,Omschrijving";  // 41 characters
  const std::string data = "01-03-2026,12.50,Bakker\r\n02-03-2026,3.00,Slager\r\n";
  const auto read = [&](const std::string& name, const std::string& bytes) {
    ctx.ImportRecCount = -1;
    LoadBankFilter(ctx, 47);
    return OpenImportDataFile(ctx, 47, Write(name, bytes));
  };
  const std::string line1 = ctx.Folders.Settings + "KIF_Format_Line1.txt";
  // One line read, or a header under 31 characters: nothing is learnt.
  ASSERT_TRUE(read("een.csv", header + "\r\n01-03-2026,12.50,Bakker\r\n"));
  ASSERT_TRUE(read("kort.csv", "Datum,Bedrag,Omschrijving\r\n" + data));
  EXPECT_FALSE(std::filesystem::exists(line1));
  // In automatic mode neither.
  ctx.Automatisch = true;
  ASSERT_TRUE(read("auto.csv", header + "\r\n" + data));
  EXPECT_FALSE(std::filesystem::exists(line1));
  ctx.Automatisch = false;
  ASSERT_TRUE(read("twee.csv", header + "\r\n" + data));
  ASSERT_EQ(Lines(), 2);
  EXPECT_EQ(test::ReadFileBytes(line1), "Mijn.KIF\r\n" + header + "\r\n");

  int id = 0;
  ASSERT_TRUE(GetImportFormat(ctx, Write("later.csv", header + "\r\n03-03-2026,1.00,X\r\n"), id));
  EXPECT_EQ(id, 47);
  book.Opties.KIFFilterOn = false;
  EXPECT_FALSE(GetImportFormat(ctx, (dir / "later.csv").string(), id));
}

}  // namespace
}  // namespace kv
