// The checks after reading: SEPA split, the import code, reversal, sort, numbering of identical
// lines and the tests for suspected doubles.
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "ImportFixture.h"
#include "engine/platform/KVCp1252.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/import/KVImportChecks.h"

namespace kv {
namespace {

ImportRec Line(TDateTime date, double bedrag, const std::string& tekst, uint16_t volg = 0) {
  ImportRec r;
  r.BoekDatum = date;
  r.Bedrag = bedrag;
  r.CodeTekst = tekst;
  r.Volgnummer = volg;
  SplitOmschrijving(r, tekst);
  return r;
}

using ImportChecksAmount = ImportFixture;

TEST(ImportCode, AsTheHistoryKnowsIt) {
  ScriptedDialogHost host;
  struct Case { TDateTime date; const char* tekst; double bedrag; uint16_t volg; int32_t code; } cases[] = {
      {EncodeDate(1982, 2, 19), "AB", 0.125, 3, 100146},   // 12.5 cents round to 12
      {EncodeDate(1982, 2, 19), "AB", 0.135, 0, 100145},   // 13.5 cents round to 14
      {EncodeDate(1982, 2, 18), "\xE2\x82\xAC", 1, 0, 8364 + 100},  // the euro sign counts 8364
      {EncodeDate(1982, 2, 17), "", 0, 0, -100000},
      {EncodeDate(2040, 12, 4), "", 0, 0, 2147400000},
  };
  for (const auto& c : cases) EXPECT_EQ(CalcCode(Line(c.date, c.bedrag, c.tekst, c.volg)), c.code) << c.tekst;
  EXPECT_EQ(host.Count(), 0u);
}

// The code of 32 bits, summed apart from the program: (day - 30000) x 100000 + the text's code
// units + cents; false when a step does not fit 32 bits.
bool Code32(TDateTime date, double bedrag, const std::string& tekst, int64_t& code) {
  const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
  code = (static_cast<int64_t>(std::nearbyint(date)) - 30000) * 100000;
  if (!fits(code)) return false;
  for (char16_t c : Utf8ToUtf16(tekst)) code += c;
  if (!fits(code)) return false;
  code += static_cast<int64_t>(std::nearbyint(bedrag * 100));
  return fits(code);
}

// The code has room for every year the program will see and every amount up to 999.999.999,99:
// each line its own code, without a message, and a line that 32 bits held keeps the code it had.
TEST(ImportCode, HasRoomForEveryYearAndAmount) {
  ScriptedDialogHost host;
  const TDateTime dates[] = {EncodeDate(2026, 6, 1), EncodeDate(2039, 12, 31), EncodeDate(2041, 1, 2),
                             EncodeDate(2099, 12, 31)};
  const double amounts[] = {0.01, 1500.00, 300000.00, 340000.00, 5100000.00, 999999999.99};
  std::set<int64_t> codes;
  int held = 0;
  for (const TDateTime date : dates)
    for (const double bedrag : amounts) {
      const ImportRec r = Line(date, bedrag, "Huis");
      const int64_t code = CalcCode(r);
      EXPECT_TRUE(codes.insert(code).second) << FormatDateTime("yyyy-mm-dd", date, TFormatSettings{}) << " " << bedrag;
      int64_t old = 0;
      if (Code32(date, bedrag, "Huis", old)) {
        EXPECT_EQ(code, old) << bedrag;
        ++held;
      }
    }
  EXPECT_EQ(held, 8);  // 2026 up to 5.100.000,00, the end of 2039 up to 300.000,00, none later
  EXPECT_EQ(host.Count(), 0u);
  // Lines of other days never share a code, however large their amounts: a day's lines differ
  // from the next day's by more than any amount.
  EXPECT_NE(CalcCode(Line(EncodeDate(2041, 1, 2), 1500, "Huis")), CalcCode(Line(EncodeDate(2041, 1, 3), 500, "Huis")));
  EXPECT_LT(CalcCode(Line(EncodeDate(2041, 1, 2), 999999999.99, "Huis")),
            CalcCode(Line(EncodeDate(2041, 1, 3), 0.01, "Huis")));
}

TEST(ImportCode, AnAmountBeyondItsRoomIsReportedWithWhatWasSummed) {
  ScriptedDialogHost host;
  // 4 December 2040 holds its day in 32 bits, not the amount: what was summed before it.
  EXPECT_EQ(CalcCode(Line(EncodeDate(2040, 12, 4), 1000000000, "A", 0)), 2147400000 + 65);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Fout in CalcCode routine");
}

// Equal lines numbered by an earlier version were numbered in its code texts as well: the mark
// goes behind each, so the second line is still known by the code that version gave it.
TEST_F(ImportChecksAmount, TheMarkOfEqualLinesGoesBehindTheEarlierCodeTextsToo) {
  for (int k = 0; k < 2; ++k) {
    ImportRec r = Line(D(2024, 3, 5), 10, "Bakker markt");
    r.EerdereCodeTeksten = {"Bakker  markt"};
    ctx.CurImportRec = r;
    ctx.CurImportRec.ImportCode = CalcCode(r);
    StoreCurImportRec(ctx);
  }
  CheckDoubleRecs(ctx);
  EXPECT_EQ(Rec(0).EerdereCodeTeksten, std::vector<std::string>{"Bakker  markt"});
  EXPECT_EQ(Rec(1).EerdereCodeTeksten, std::vector<std::string>{"Bakker  markt#1"});
  ImportRec earlier = Rec(1);
  earlier.CodeTekst = "Bakker  markt#1";
  const std::vector<int64_t> known = KnownImportCodes(Rec(1));
  EXPECT_NE(std::find(known.begin(), known.end(), CalcCode(earlier)), known.end());
  EXPECT_EQ(std::find(known.begin(), known.end(), Rec(0).ImportCode), known.end());
}

TEST_F(ImportChecksAmount, AmountsUpTo999MillionAreKeptInEveryYear) {
  for (const TDateTime date : {EncodeDate(2026, 6, 1), EncodeDate(2041, 1, 2), EncodeDate(2099, 12, 31)}) {
    ImportRec r = Line(date, 999999999.99, "Huis");
    r.Euro = true;
    EXPECT_NO_THROW(CheckImportAmount(ctx, r));
    r.Bedrag = 1000000000.00;
    try {
      CheckImportAmount(ctx, r);
      ADD_FAILURE() << "an amount beyond the code's room is kept";
    } catch (const EImportLine& e) {
      EXPECT_EQ(std::string(e.what()), "Het bedrag 1.000.000.000,00 is te groot om te importeren. De regel is niet ingelezen. ");
    }
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST(SepaSplit, ValuesRunToTheNextTagFound) {
  const std::array<std::string, 15> tags = {"/REMI/", "/CSID/", "/MARF/", "/NAME/", "/IBAN/", "/BIC/", "/EREF/", "/ORDP/"};
  std::array<std::string, 15> v;
  SplitSepaFields("/TRTP/SEPA OVERBOEKING/IBAN/nl91abna0417164300/BIC/ABNANL2A/NAME/J. de Vries/REMI/Huur mei/EREF/NOTPROVIDED",
                  tags, v);
  EXPECT_EQ(v[0], "Huur mei");
  EXPECT_EQ(v[3], "J. de Vries");
  EXPECT_EQ(v[4], "nl91abna0417164300");
  EXPECT_EQ(v[5], "ABNANL2A");
  EXPECT_EQ(v[6], "NOTPROVIDED");
  EXPECT_EQ(v[1], "");
  ImportRec r;
  r.Naam = "Eigen naam";
  ApplySepaValues(r, v);
  EXPECT_EQ(r.TegenRekening, "NL91ABNA0417164300");
  EXPECT_EQ(r.Naam, "Eigen naam");  // only empty fields are filled
  EXPECT_EQ(r.Kenmerk, "NOTPROVIDED");
}

class ImportChecks : public ImportFixture {
protected:
  void Add(const ImportRec& r) {
    ctx.CurImportRec = r;
    ctx.CurImportRec.ImportCode = CalcCode(r);
    StoreCurImportRec(ctx);
  }
};

TEST_F(ImportChecks, IdenticalLinesAreNumberedAndReportedForEveryList) {
  for (int k = 0; k < 3; ++k) Add(Line(D(2024, 3, 5), 10, "Bakker"));
  Add(Line(D(2024, 3, 5), 11, "Bakker"));
  CheckDoubleRecs(ctx);
  EXPECT_EQ(Rec(0).Omschrijving, "Bakker");
  EXPECT_EQ(Rec(1).Omschrijving, "Bakker #1");  // the mark set apart from the text
  EXPECT_EQ(Rec(2).Omschrijving, "Bakker #2");
  EXPECT_EQ(Rec(2).CodeTekst, "Bakker#2");  // the code as it always was
  EXPECT_EQ(Rec(3).Omschrijving, "Bakker");
  EXPECT_NE(Rec(0).ImportCode, Rec(1).ImportCode);
  EXPECT_NE(Rec(1).ImportCode, Rec(2).ImportCode);
  EXPECT_EQ(Rec(2).ImportCode, CalcCode(Rec(2)));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Het Importbestand bevat overschrijvingen met een identieke datum", 0), 0u);
  EXPECT_TRUE(book.Opties.DoubleRecsFlag);

  ctx.ImportRecCount = -1;
  Add(Line(D(2024, 3, 6), 10, "X"));
  Add(Line(D(2024, 3, 6), 10, "X"));
  CheckDoubleRecs(ctx);
  EXPECT_EQ(Rec(1).Omschrijving, "X #1");
  EXPECT_EQ(host.Count(), 2u);  // told again: a book told once still hears of the next list's marks
  // A list without equal lines says nothing.
  ctx.ImportRecCount = -1;
  Add(Line(D(2024, 3, 7), 10, "X"));
  Add(Line(D(2024, 3, 7), 11, "X"));
  CheckDoubleRecs(ctx);
  EXPECT_EQ(host.Count(), 2u);
}

TEST_F(ImportChecks, LongSixthLineMakesRoomForTheMark) {
  ImportRec r = Line(D(2024, 3, 5), 10, "");
  r.OmsRegels[5] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40 characters
  Add(r);
  Add(r);
  CheckDoubleRecs(ctx);
  EXPECT_EQ(Rec(1).OmsRegels[5], "abcdefghijklmnopqrstuvwxyzABCGHIJKLMN #1");
}

TEST_F(ImportChecks, NewToOldFilesAreReversedPerOwnAccount) {
  auto line = [](int day, int64_t eigen) {
    ImportRec r = Line(D(2024, 3, day), 1, "x" + std::to_string(day));
    r.EigenRekNr = eigen;
    return r;
  };
  // Two blocks of two own accounts, each ascending: not reversed.
  for (auto r : {line(1, 1), line(4, 1), line(2, 2), line(3, 2)}) Add(r);
  CheckInvertedRec(ctx, 0);
  EXPECT_FALSE(ctx.InvertedLabel);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 3, 1));

  // 5 March then 4 March: the whole file turns, also its later ascending lines.
  ctx.ImportRecCount = -1;
  Add(line(1, 9));  // a line of an earlier file stays where it is
  for (auto r : {line(5, 1), line(4, 1), line(6, 1)}) Add(r);
  CheckInvertedRec(ctx, 1);
  EXPECT_TRUE(ctx.InvertedLabel);
  EXPECT_EQ(Rec(0).BoekDatum, D(2024, 3, 1));
  EXPECT_EQ(Rec(1).BoekDatum, D(2024, 3, 6));
  EXPECT_EQ(Rec(3).BoekDatum, D(2024, 3, 5));
}

TEST_F(ImportChecks, SortIsStableByDate) {
  Add(Line(D(2024, 3, 5), 1, "b"));
  Add(Line(D(2024, 3, 4), 1, "a"));
  Add(Line(D(2024, 3, 5), 1, "c"));
  SortRecords(ctx);
  EXPECT_EQ(Rec(0).CodeTekst, "a");
  EXPECT_EQ(Rec(1).CodeTekst, "b");
  EXPECT_EQ(Rec(2).CodeTekst, "c");
}

TEST_F(ImportChecks, DoublesInTheFileAndInTheBook) {
  const int bank = build.Bron("Betaal", 1);
  const int spaar = build.Bron("Spaar", 1);
  book.Bronnen[bank].Rekeningnummer = 111;
  book.Bronnen[spaar].Rekeningnummer = 222;
  ImportRec a = Line(D(2024, 3, 5), 50, "naar spaar");
  a.EigenRekNr = 111;
  a.TegenRekNr = 222;
  ImportRec b = Line(D(2024, 3, 6), 50, "van betaal");
  b.EigenRekNr = 222;
  b.TegenRekNr = 111;
  b.Bij = true;
  a.Regel = 4;
  Add(a);
  Add(b);
  WOSPointer found = nullptr;
  ctx.DubbeleDagen = 0;
  EXPECT_FALSE(DoubleOS(ctx, Rec(1), 1, found));
  ctx.DubbeleDagen = 1;
  EXPECT_TRUE(DoubleOS(ctx, Rec(1), 1, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(ctx.ImportStatusTekst, "Dubbele overschrijving in importbestand (Gelijk aan regel 4)");

  // In the book: a transfer bank -> spaar of 50 on 9 March; the walk stops 3 days back.
  Overschrijvingen t = BookBuilder::Tx(bank, spaar, D(2024, 3, 9), 50, "overboeking");
  t.Rekeningnummer = 111;
  t.Tegenrekeningnummer = 222;
  ASSERT_TRUE(InsertWOS(book, session, t));
  ImportRec c = Line(D(2024, 3, 5), 50, "spaar");
  c.EigenRekNr = 222;
  c.TegenRekNr = 111;
  c.Bij = true;
  struct Case { int dagen; TDateTime date; bool found; } cases[] = {
      {4, D(2024, 3, 5), true},  {3, D(2024, 3, 5), false}, {0, D(2024, 3, 9), true},
      {4, D(2024, 3, 11), true}, {4, D(2024, 3, 12), false}, {4, D(2024, 3, 13), false}};
  for (const auto& k : cases) {
    ctx.DubbeleDagen = k.dagen;
    c.BoekDatum = k.date;
    EXPECT_EQ(DoubleOS(ctx, c, 0, found), k.found) << k.dagen << " " << k.date;
    EXPECT_EQ(found != nullptr, k.found);
  }
  // A debit line of the saving account: the from-source of the transaction must be it.
  c.Bij = false;
  c.BoekDatum = D(2024, 3, 9);
  EXPECT_FALSE(DoubleOS(ctx, c, 0, found));
  // Lines without counter account are never doubles.
  c.Bij = true;
  c.TegenRekNr = -1;
  EXPECT_FALSE(DoubleOS(ctx, c, 0, found));
}

TEST_F(ImportChecks, BankAccountsOwnChoiceOnDoubles) {
  const int bank = build.Bron("Betaal", 1);
  book.Bronnen[bank].Rekeningnummer = 111;
  ImportRec r = Line(D(2024, 3, 5), 1, "x");
  r.EigenRekNr = 111;
  struct Case { uint8_t flag; bool option; bool result; } cases[] = {
      {0, false, false}, {0, true, true}, {2, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    book.Bronnen[bank].DubbeleOSNietImporteren = c.flag;
    ctx.DubbeleNietImporteren = c.option;
    EXPECT_EQ(CheckDoNotImpDoubles(ctx, r), c.result) << int(c.flag);
  }
}

// What books keep of a line: the fingerprint the version before wrote beside a booking or mark,
// and the identity this version writes. Both stand in books, so every version must make the same
// of the same line: fixed values, made once, for a line of every field (an own account by its
// number, and one by its text only) and on its own as every equal line before it counts.
TEST(ImportLineSums, AreTheValuesBooksKeep) {
  ImportRec a = Line(EncodeDate(2024, 6, 14), 1250.5, "BEA NR:XXX1234 14.06.24/08.15 KOFFIEBAR DE HOEK", 3);
  a.Formaat = 57;
  a.Bij = true;
  a.EigenRekNr = 123456789;
  a.EigenRekening = "NL01INGB0123456789";
  a.TegenRekNr = 987654321;
  a.TegenRekening = "NL20INGB0001234567";
  a.RegelTekst = "BEA NR:XXX1234 14.06.24/08.15 KOFFIEBAR";
  ImportRec b = Line(EncodeDate(2023, 12, 31), 0.01, "KOSTEN BETAALPAKKET");
  b.Formaat = 63;
  b.EigenRekening = "TRIODOSBANK/0390123456";
  b.TegenRekNr = -1;
  struct Case {
    const ImportRec* rec;
    int earlier;
    uint64_t vingerafdruk, identiteit;
  } const cases[] = {
      {&a, 0, 0xf947ae56f67a6fa4ull, 0x90d7c1c80e51ae5aull},
      {&a, 2, 0x6bdccd2a5ddac806ull, 0x90d7c1c80e51ae5aull},
      {&b, 0, 0x9df8c16fa7981473ull, 0xccadee660413c78cull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rec->CodeTekst + " #" + std::to_string(c.earlier));
    EXPECT_EQ(ImportLineVingerafdruk(*c.rec, c.earlier), c.vingerafdruk);
    EXPECT_EQ(ImportLineIdentiteit(*c.rec), c.identiteit);
  }
}

}  // namespace
}  // namespace kv
