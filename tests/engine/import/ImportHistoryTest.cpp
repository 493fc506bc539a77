#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>

#include "BookFileTestUtil.h"
#include "ImportSessionFixture.h"
#include "engine/core/KZUtilsRekNr.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KVOverschrijvingen.h"

namespace kv {
namespace {

using ImportHistory = ImportSessionFixture;

TEST(RekNrKey, KeepsTheLastEightDigitsWithTheSign) {
  struct Case {
    int64_t number;
    int32_t key;
  } cases[] = {{123456789012LL, 56789012}, {-123456789012LL, -56789012}, {100000000, 0},
               {99999999, 99999999},       {0, 0},                       {-5, -5}};
  for (const Case& c : cases) EXPECT_EQ(RekNrKey(c.number), c.key) << c.number;
}

void AddMark(Book& book, int bank, int32_t rekening, int32_t code) {
  const int n = book.ImportedRecs.Count() + 1;
  book.ImportedRecs.SetCount(n);
  book.ImportedRecs[n].Bank = static_cast<uint8_t>(bank);
  book.ImportedRecs[n].Rekening = rekening;
  book.ImportedRecs[n].Code = code;
  book.MarkChanged();  // as the routines that store marks do
}

// Each case runs with and without the index: both must give the same answer and texts.
TEST_F(ImportHistory, MarksAndBookedTransactionsAnswerAsTheHistoryDoes) {
  const int64_t a = 1234567890LL;       // two accounts 100000000 apart share their key
  const int64_t b = a + 100000000LL;
  AddMark(book, 1, 999, 500);           // 1: another account
  AddMark(book, 1, -1, 600);            // 2: any account
  AddMark(book, 1, RekNrKey(a), 700);   // 3: account a
  AddMark(book, 1, RekNrKey(a), 700);   // 4: the same again: the lowest number answers
  AddMark(book, 2, RekNrKey(a), 800);   // 5: another bank
  Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, D(2026, 3, 1), 12.5, "Markt");
  t.ImportCode = 900;
  t.ImportBanknummer = 1;
  t.Rekeningnummer = a;
  ASSERT_TRUE(InsertWOS(book, session, t));
  Overschrijvingen future = t;  // a future transaction is not searched
  future.ImportCode = 901;
  future.Datum = future.BoekDatum = D(2026, 7, 1);
  AddToekWOS(book, future);

  struct Case {
    int64_t own, code, format;
    int result;
  } cases[] = {
      {a, 500, 1, -1},    {999, 500, 1, 1},  {a, 600, 1, 2},   {b, 600, 1, 2},  {a, 700, 1, 3},
      {b, 700, 1, 3},     {a, 800, 1, -1},   {a, 800, 2, 5},   {a, 900, 1, kImportedInBook},
      {b, 900, 1, -1},    {a, 900, 2, -1},   {a, 901, 1, -1},  {a, 1, 1, -1},
  };
  TImportHistoryIndex index;
  index.Build(book);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " " << c.code << " " << c.format);
    TImportStatus plain, indexed;
    EXPECT_EQ(IsRecImported(book, session, c.own, c.code, c.format, &plain), c.result);
    EXPECT_EQ(IsRecImported(book, session, c.own, c.code, c.format, &indexed, &index), c.result);
    EXPECT_EQ(plain.Tekst, indexed.Tekst);
    EXPECT_EQ(plain.Omschrijving, indexed.Omschrijving);
  }

  TImportStatus st;
  IsRecImported(book, session, b, 700, 1, &st);
  EXPECT_EQ(st.Tekst, "Gemarkeerd niet importeren: Bank: " + session.BankFormats[1].Weergavenaam + ", RekeningNr: " +
                          std::to_string(RekNrKey(a)));
  IsRecImported(book, session, a, 900, 1, &st);
  EXPECT_EQ(st.Tekst, "Reeds geïmporteerd: " + OSDescription(book, session, *book.FirstWOS()) + ", RekeningNr: " +
                          std::to_string(a));
  EXPECT_EQ(st.Omschrijving, "Markt");
}

// The index's table of marks, sorted at the build, and the marks appended since (NoteMarkAdded)
// answer as the plain walk over the marks: the lowest matching number, across both, for codes
// at the ends of their range and banks or codes no mark can hold.
TEST_F(ImportHistory, MarksAppendedAfterTheBuildAnswerAsThePlainWalk) {
  const int64_t a = 1234567890LL;
  AddMark(book, 3, 999, 500);            // 1
  AddMark(book, 3, RekNrKey(a), INT32_MIN);  // 2
  AddMark(book, 255, -1, INT32_MAX);     // 3
  AddMark(book, 3, RekNrKey(a), -7);     // 4
  TImportHistoryIndex index;
  index.Ensure(book);
  AddMark(book, 3, -1, 500);             // 5: appended, matches every account
  index.NoteMarkAdded(book, 5);
  AddMark(book, 3, RekNrKey(a), -7);     // 6: appended, a lower number matches already
  index.NoteMarkAdded(book, 6);
  AddMark(book, 4, RekNrKey(a), 500);    // 7
  index.NoteMarkAdded(book, 7);
  ASSERT_EQ(index.Builds(), 1);
  struct Case {
    int64_t own, code, format;
    int result;
  } cases[] = {
      {999, 500, 3, 1},  {a, 500, 3, 5},         {a, INT32_MIN, 3, 2},  {a, INT32_MAX, 255, 3}, {a, -7, 3, 4},
      {a, 500, 4, 7},    {a, 500, 256, -1},      {a, 500, -3, -1},      {a, int64_t{INT32_MAX} + 1, 255, -1},
      {a, -7, 4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " " << c.code << " " << c.format);
    EXPECT_EQ(IsRecImported(book, session, c.own, c.code, c.format), c.result);
    EXPECT_EQ(IsRecImported(book, session, c.own, c.code, c.format, nullptr, &index), c.result);
  }
}

TEST_F(ImportHistory, AnIndexBuiltOnceFollowsTheBook) {
  TImportHistoryIndex index;
  index.Ensure(book);
  EXPECT_EQ(IsRecImported(book, session, kOwn, 42, 1, nullptr, &index), -1);
  AddMark(book, 1, -1, 42);
  index.Ensure(book);
  EXPECT_EQ(IsRecImported(book, session, kOwn, 42, 1, nullptr, &index), 1);
  Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, D(2026, 3, 1), 1, "x");
  t.ImportCode = 43;
  t.ImportBanknummer = 1;
  t.Rekeningnummer = kOwn;
  ASSERT_TRUE(InsertWOS(book, session, t));
  index.Ensure(book);
  EXPECT_EQ(IsRecImported(book, session, kOwn, 43, 1, nullptr, &index), kImportedInBook);
  // A deleted transaction's line is new again.
  DeleteWOS(book, book.FirstWOS(), false, false, true);
  index.Ensure(book);
  EXPECT_EQ(IsRecImported(book, session, kOwn, 43, 1, nullptr, &index), -1);
  EXPECT_EQ(index.Builds(), 4);
}

// The index follows the book's change counter: rebuilt after a change, whatever the change, and
// not after look-ups; a booking it is told of (NoteInserted) keeps it without a rebuild.
TEST_F(ImportHistory, TheIndexIsRebuiltAfterAChangeAndNotOtherwise) {
  TImportHistoryIndex index;
  index.Ensure(book);
  ASSERT_EQ(index.Builds(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(IsRecImported(book, session, kOwn, 42, 1, nullptr, &index), -1);
    index.Ensure(book);
  }
  EXPECT_EQ(index.Builds(), 1) << "look-ups change nothing";

  struct Case {
    const char* change;
    std::function<void()> run;
  } cases[] = {
      {"a booking", [&] { ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, D(2026, 3, 2), 3))); }},
      {"a mark", [&] { ImportRec r; r.Formaat = 1; r.ImportCode = 77; r.EigenRekNr = kOwn; ASSERT_TRUE(AddImportedMark(book, session, r)); }},
      {"marks wiped", [&] { EXPECT_EQ(BlankImportedMarks(book, 1), 1); }},
      {"a delete", [&] { ASSERT_TRUE(DeleteWOS(book, book.FirstWOS(), true, false, false)); }},
      {"the undo buffer emptied", [&] {
         ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, boodschappen, D(2026, 3, 2), 3)));
         index.Ensure(book);
         DeleteWOS(book, book.FirstWOS(), false, false, true);
       }},
  };
  int builds = index.Builds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.run();
    builds = index.Builds();
    index.Ensure(book);
    EXPECT_EQ(index.Builds(), builds + 1);
    index.Ensure(book);
    EXPECT_EQ(index.Builds(), builds + 1);
  }

  Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, D(2026, 3, 3), 4);
  t.ImportCode = 55;
  t.ImportBanknummer = 1;
  t.Rekeningnummer = kOwn;
  const WOSPointer x = InsertWOSBlock(book, session, t);
  ASSERT_NE(x, nullptr);
  builds = index.Builds();
  index.NoteInserted(book, x);
  index.Ensure(book);
  EXPECT_EQ(index.Builds(), builds) << "a booking the index followed";
  EXPECT_EQ(IsRecImported(book, session, kOwn, 55, 1, nullptr, &index), kImportedInBook);
}

TEST_F(ImportHistory, NietAndMarkAllMarkOnlyNewLines) {
  Add(Line(D(2026, 3, 1), -10, "een"));
  Add(Line(D(2026, 3, 2), -20, "twee"));
  Add(Line(D(2026, 3, 3), -30, "drie"));
  BookedFrom(1, bank, boodschappen);
  imp.AlleenNieuweOptie = imp.AlleenNieuwe = false;
  Loaded();

  // "Niet" on the booked line adds no mark.
  ctx.CurIndex = 1;
  imp.UpdateFields(TImportMove::Stay);
  imp.NietImporterenExecute();
  EXPECT_EQ(book.ImportedRecs.Count(), 0);

  // "Niet" on a new line marks it with its format, code and reduced account; a second "Niet" adds nothing.
  ctx.CurIndex = 0;
  imp.UpdateFields(TImportMove::Stay);
  imp.NietImporterenExecute();
  imp.NietImporterenExecute();
  ASSERT_EQ(book.ImportedRecs.Count(), 1);
  EXPECT_EQ(book.ImportedRecs[1].Bank, 1);
  EXPECT_EQ(book.ImportedRecs[1].Code, Rec(0).ImportCode);
  EXPECT_EQ(book.ImportedRecs[1].Rekening, RekNrKey(kOwn));

  // Mark-all adds the one line still new.
  EXPECT_EQ(imp.MarkAsImportedExecute(), 1);
  ASSERT_EQ(book.ImportedRecs.Count(), 2);
  EXPECT_EQ(book.ImportedRecs[2].Code, Rec(2).ImportCode);
  EXPECT_EQ(imp.Counts.Nieuw, 0);
  EXPECT_NE(book.Opties.LastImportCheck, 0);  // the file is complete
}

TEST_F(ImportHistory, WipingAllBanksOrOnlyTheCurrentOne) {
  struct Case {
    int answer;
    int countAfter;
    std::vector<int> stillMatching;  // mark numbers that still match their line
  } cases[] = {{mrYes, 0, {}}, {mrNo, 3, {2}}, {mrCancel, 3, {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    book.ImportedRecs.SetCount(0);
    AddMark(book, 1, -1, 11);
    AddMark(book, 2, -1, 12);
    AddMark(book, 1, -1, 13);
    ctx.FormatId = 1;
    host.Clear();
    host.Answer(c.answer);
    imp.ImporteergeschiedenisWissenExecute();
    ASSERT_EQ(host.Count(), 2u);
    EXPECT_EQ(host.Boxes()[0].message.rfind("Vanaf versie 2.5.0 wist deze functie alleen", 0), 0u);
    EXPECT_EQ(host.Boxes()[1].message.rfind("Importeergeschiedenis van alle banken wissen kies JA/YES.", 0), 0u);
    EXPECT_EQ(book.ImportedRecs.Count(), c.countAfter);
    std::vector<int> matching;
    for (int m = 1; m <= 3; ++m) {
      const int bankOf = m == 2 ? 2 : 1;
      if (IsRecImported(book, session, kOwn, 10 + m, bankOf) == m) matching.push_back(m);
    }
    EXPECT_EQ(matching, c.stillMatching);
  }
}

// --- Codes wider than 32 bits in the book --------------------------------------------------------

// A line of format 57 of the account below on `date` for `bedrag`, with its import code.
ImportRec CodedLine(TDateTime date, double bedrag, const std::string& tekst) {
  ImportRec r;
  r.BoekDatum = r.ValutaDatum = date;
  r.Bedrag = bedrag;
  r.Euro = true;
  r.CodeTekst = tekst;
  SplitOmschrijving(r, tekst);
  r.Formaat = 57;
  r.EigenRekening = "NL91ABNA0417164300";
  r.EigenRekNr = RekNrToNumber(r.EigenRekening);
  r.ImportCode = CalcCode(r);
  return r;
}

// A book whose history holds codes of 32 bits (as every earlier version stored them) and codes
// wider than that (a line of 2041, amounts of hundreds of millions, a mark of 2099) keeps each
// through saving and opening: every line is found as it was, by the plain walks and the index,
// and the records of 32 bits are the bytes they always were.
TEST(ImportHistoryWide, CodesOfEveryWidthAreFoundAfterSavingAndOpening) {
  test::TBookFiles f;
  f.clock.Set(EncodeDate(2042, 6, 1));  // the lines of 2041 lie behind today
  BookBuilder build(f.book, 2024, 2045);
  const int bank = build.Bron("Betaalrekening", 1);
  const int huis = build.Bron("Huis", 5);
  f.session.CurBoekjaar = 2026;
  struct Case {
    const char* what;
    ImportRec rec;
    bool booked;  // else a mark
    bool wide;
  } cases[] = {
      {"2026, booked, 32 bits", CodedLine(EncodeDate(2026, 6, 1), 12.50, "Bakker"), true, false},
      {"2039, marked, 32 bits", CodedLine(EncodeDate(2039, 12, 31), 300000.00, "Aanbetaling"), false, false},
      {"2026, booked, 999.999.999,99", CodedLine(EncodeDate(2026, 6, 2), 999999999.99, "Huis"), true, true},
      {"2041, booked", CodedLine(EncodeDate(2041, 1, 2), 340000.00, "Verbouwing"), true, true},
      {"2099, marked", CodedLine(EncodeDate(2099, 12, 31), 5100000.00, "Erfenis"), false, true},
      {"2041, marked, a cent", CodedLine(EncodeDate(2041, 1, 3), 0.01, "Rente"), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.wide, c.rec.ImportCode > INT32_MAX) << c.what;
    if (c.booked) {
      Overschrijvingen t = BookBuilder::Tx(bank, huis, c.rec.BoekDatum, c.rec.Bedrag, c.what);
      t.ImportBanknummer = c.rec.Formaat;
      t.ImportCode = c.rec.ImportCode;
      t.Rekeningnummer = c.rec.EigenRekNr;
      ASSERT_TRUE(InsertWOS(f.book, f.session, t)) << c.what;
    } else {
      ASSERT_TRUE(AddImportedMark(f.book, f.session, c.rec)) << c.what;
    }
  }
  EXPECT_EQ(f.book.ImportedRecs.Count(), 1 + 2 + 2);  // a wide mark takes two records

  test::TBookFiles back;
  back.host.Answer(mrNo);  // no password
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  back.session.DataFolder = f.session.DataFolder;
  back.session.DataFileName = f.session.DataFileName;
  ASSERT_TRUE(ReadBookFile(back.session.DataFolder, back.session.DataFileName, back.ctx));
  ASSERT_EQ(back.book.ImportedRecs.Count(), 5);
  TImportHistoryIndex index;
  index.Build(back.book);
  int mark = 0;
  for (const Case& c : cases) {
    const int expected = c.booked ? kImportedInBook : (mark += 1);
    if (!c.booked && c.wide) ++mark;  // its second record
    EXPECT_EQ(IsLineImported(back.book, back.session, c.rec), expected) << c.what;
    EXPECT_EQ(IsLineImported(back.book, back.session, c.rec, nullptr, &index), expected) << c.what;
    // The same line a cent apart, or a day later, is another line.
    ImportRec other = c.rec;
    other.Bedrag += 0.01;
    other.ImportCode = CalcCode(other);
    EXPECT_EQ(IsLineImported(back.book, back.session, other), -1) << c.what;
    other = c.rec;
    other.BoekDatum += 1;
    other.ImportCode = CalcCode(other);
    EXPECT_EQ(IsLineImported(back.book, back.session, other, nullptr, &index), -1) << c.what;
  }
  // The records of 32 bits as they always were: bank, account and code in their places.
  std::array<uint8_t, Overschrijvingen::kSize> bytes{};
  WriteRecord(*back.book.FirstWOS(), bytes.data());
  EXPECT_EQ(bytes[578], 57);
  EXPECT_EQ(GetInt32(&bytes[579]), cases[0].rec.ImportCode);
  EXPECT_EQ(back.book.ImportedRecs[1].Code, cases[1].rec.ImportCode);
  EXPECT_EQ(back.book.ImportedRecs[1].Rekening, RekNrKey(cases[1].rec.EigenRekNr));
}

// What a version of 32 bits finds of a wide code in the book: a transaction whose bank is no
// bank format and whose code is 0, and marks it writes again (bank 1..100, code above 0) but
// matches to no line (their accounts are no account's). Where such a version rewrote the
// transaction without the wide code's bytes, the transaction reads as that version left it: a
// bank no format has, code 0, matching no line.
TEST(ImportHistoryWide, AVersionOfThirtyTwoBitsReadsAWideCodeAsNoLinesCode) {
  const ImportRec rec = CodedLine(EncodeDate(2041, 1, 2), 340000.00, "Verbouwing");
  ASSERT_GT(rec.ImportCode, INT32_MAX);
  Overschrijvingen t = BookBuilder::Tx(1, 2, rec.BoekDatum, rec.Bedrag, "Verbouwing");
  t.ImportBanknummer = 57;
  t.ImportCode = rec.ImportCode;
  t.Rekeningnummer = rec.EigenRekNr;
  std::array<uint8_t, Overschrijvingen::kSize> bytes{};
  WriteRecord(t, bytes.data());
  EXPECT_GT(bytes[578], 100);  // no bank format has this number
  EXPECT_EQ(GetInt32(&bytes[579]), 0);
  Overschrijvingen read;
  ReadRecord(bytes.data(), read);
  EXPECT_EQ(read.ImportBanknummer, 57);
  EXPECT_EQ(read.ImportCode, rec.ImportCode);
  // The bytes behind the record's fields gone, as a version that rebuilds the record leaves it.
  std::fill(bytes.begin() + 589, bytes.end(), uint8_t{0});
  ReadRecord(bytes.data(), read);
  EXPECT_EQ(read.ImportBanknummer, 57 + Overschrijvingen::kWideImportBank);
  EXPECT_EQ(read.ImportCode, 0);
  std::array<uint8_t, Overschrijvingen::kSize> again{};
  WriteRecord(read, again.data());
  EXPECT_EQ(again, bytes);  // and is written back as it was

  TRecordArray<ImportedRec> marks;
  ASSERT_EQ(AppendImportMark(marks, 57, RekNrKey(rec.EigenRekNr), rec.ImportCode), 1);
  ASSERT_EQ(marks.Count(), 2);
  for (int i = 1; i <= 2; ++i) {
    const ImportedRec& m = marks[i];
    EXPECT_EQ(m.Bank, 57);
    EXPECT_GE(m.Code, 1);  // written again by every version
    EXPECT_TRUE(m.Rekening != -1 && (m.Rekening > 99999999 || m.Rekening < -99999999)) << m.Rekening;
  }
  TImportMark m;
  ASSERT_TRUE(ReadImportMark(marks, 1, m));
  EXPECT_EQ(m.Code, rec.ImportCode);
  EXPECT_EQ(m.Rekening, RekNrKey(rec.EigenRekNr));
  EXPECT_FALSE(ReadImportMark(marks, 2, m));
  // Half a wide mark (the other half blanked or gone) matches nothing.
  marks[2] = ImportedRec{};
  EXPECT_FALSE(ReadImportMark(marks, 1, m));
}


// --- A line is the line the history knows only when it is that line ----------------------------

// The three coffees of one day (2,50, 2,50 and 3,34, one text, at the end of 2025): the lines as the checks of the
// file leave them (the second numbered "#2", as its "#1" is the 3,34's code), in a book with the
// bank account of the fixture.
class ImportHistoryLines : public ImportSessionFixture {
protected:
  static constexpr const char* kKoffie = "BEA NR:XXX1234 KOFFIEBAR DE HOEK";
  void Coffees() {
    Add(Line(D(2025, 12, 30), -2.50, kKoffie));
    Add(Line(D(2025, 12, 30), -2.50, kKoffie));
    Add(Line(D(2025, 12, 30), -3.34, kKoffie));
    // As the version before marked them: the second's code was the third's.
    ImportRec second = Rec(1);
    second.CodeTekst += "#1";
    earlierCode = CalcCode(second);
    ASSERT_EQ(earlierCode, Rec(2).ImportCode);
    CheckDoubleRecs(ctx);
    ASSERT_NE(Rec(1).ImportCode, earlierCode);
    Loaded();
  }
  // A transaction booked from line `i` as the version before booked it: with `code`, the line's
  // date and amount, no fingerprint.
  WOSPointer BookedBefore(int i, int64_t code, TDateTime date = 0, double bedrag = 0) {
    const ImportRec& r = Rec(i);
    Overschrijvingen t = BookBuilder::Tx(bank, boodschappen, date != 0 ? date : r.BoekDatum,
                                         bedrag != 0 ? bedrag : r.Bedrag, r.Omschrijving);
    t.OrigineelBedrag = t.Bedrag;
    t.ImportCode = code;
    t.ImportBanknummer = r.Formaat;
    t.Rekeningnummer = r.EigenRekNr;
    return InsertWOSBlock(book, session, t);
  }
  int64_t earlierCode = 0;
};

// A transaction of the version before (no fingerprint) is a line's when its booking date and
// amount are the line's (the date moved to 1 January where a line before the first book year
// went; a split line's parts whatever their amounts); one that keeps a fingerprint only when that
// is the line's. By the plain walks and the index alike.
TEST_F(ImportHistoryLines, ABookingIsTheLinesOnlyWhenItIsThatLine) {
  Coffees();
  const ImportRec& koffie = Rec(2);  // 3,34, code earlierCode
  struct Case {
    const char* what;
    std::function<void()> book;
    bool imported;
  } cases[] = {
      {"the version before: the 3,34 itself", [&] { BookedBefore(2, earlierCode); }, true},
      {"the version before: the second 2,50, of the 3,34's code", [&] { BookedBefore(1, earlierCode); }, false},
      {"the version before: the day before", [&] { BookedBefore(2, earlierCode, D(2025, 12, 29)); }, false},
      {"the version before: 1 January of a later year", [&] { BookedBefore(2, earlierCode, D(2026, 1, 1)); }, true},
      {"the version before: a part of a split (its number)",
       [&] { BookedBefore(2, earlierCode, 0, 1.00)->Marker = 1; }, true},
      {"the version before: a part of a split (the import's mark)",
       [&] { BookedBefore(2, earlierCode, 0, 1.00)->Geimporteerd = 3; }, true},
      {"the version before: two parts of a split", [&] {
         BookedBefore(2, earlierCode, 0, 1.00);
         BookedBefore(2, earlierCode, 0, 2.34);
       }, true},
      {"this version: the line's fingerprint", [&] {
         SetImportVingerafdruk(*BookedBefore(2, earlierCode, 0, 9.99), koffie.Vingerafdruk);
       }, true},
      {"this version: the second 2,50's fingerprint", [&] {
         SetImportVingerafdruk(*BookedBefore(2, earlierCode), Rec(1).Vingerafdruk);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (book.LastWOS()) DeleteWOS(book, book.LastWOS(), false, false, false);
    c.book();
    TImportHistoryIndex index;
    index.Build(book);
    WOSPointer plain = nullptr, indexed = nullptr;
    const int expected = c.imported ? kImportedInBook : -1;
    EXPECT_EQ(IsLineImported(book, session, koffie, nullptr, nullptr, {}, &plain), expected);
    EXPECT_EQ(IsLineImported(book, session, koffie, nullptr, &index, {}, &indexed), expected);
    EXPECT_EQ(plain, indexed);
    EXPECT_EQ(plain != nullptr, c.imported);
  }
}

// A mark made now keeps its line's fingerprint in two records of its bank that every version
// keeps and matches to no line; the mark stands for its line only, a line without a fingerprint
// is compared by the code as before; saved and read, it stays so; blanking its bank blanks all.
TEST_F(ImportHistoryLines, AMarkKeepsTheFingerprintOfItsLine) {
  Coffees();
  ctx.CurIndex = 2;
  imp.UpdateFields(TImportMove::Stay);
  const int m = imp.MarkLine();
  ASSERT_EQ(m, 1);
  ASSERT_EQ(book.ImportedRecs.Count(), 3);
  for (int i = 2; i <= 3; ++i) {
    const ImportedRec& r = book.ImportedRecs[i];
    EXPECT_EQ(r.Bank, 1);
    EXPECT_GE(r.Code, 1);  // written again by every version
    EXPECT_TRUE(r.Rekening < -99999999 || r.Rekening > 99999999) << r.Rekening;
    TImportMark none;
    EXPECT_FALSE(ReadImportMark(book.ImportedRecs, i, none));
  }
  TImportMark mark;
  ASSERT_TRUE(ReadImportMark(book.ImportedRecs, 1, mark));
  EXPECT_EQ(mark.Code, Rec(2).ImportCode);
  EXPECT_EQ(mark.Vingerafdruk, MarkIdentiteit(Rec(2).Vingerafdruk));
  EXPECT_EQ(imp.LineImported(2), 1);
  EXPECT_EQ(imp.LineImported(1), -1);
  // Another line of the mark's code: not it. Without a fingerprint: compared by the code.
  ImportRec other = Rec(2);
  other.Vingerafdruk = Rec(0).Vingerafdruk;
  EXPECT_EQ(IsLineImported(book, session, other), -1);
  other.Vingerafdruk = 0;
  EXPECT_EQ(IsLineImported(book, session, other), 1);

  // A wide code's mark with its fingerprint: four records.
  ImportRec wide = Rec(2);
  wide.BoekDatum = wide.ValutaDatum = D(2045, 1, 2);
  wide.ImportCode = CalcCode(wide);
  ASSERT_GT(wide.ImportCode, INT32_MAX);
  EXPECT_EQ(AddImportedMark(book, session, wide), 4);
  EXPECT_EQ(book.ImportedRecs.Count(), 7);
  EXPECT_EQ(IsLineImported(book, session, wide), 4);

  test::TBookFiles f;
  f.book.ImportedRecs = book.ImportedRecs;
  f.state.CurrentPassword = kGeenWachtwoord;
  ASSERT_TRUE(KVStoreFiles2(f.ctx, false));
  test::TBookFiles back;
  ASSERT_TRUE(ReadBookFile(f.session.DataFolder, f.session.DataFileName, back.ctx));
  ASSERT_EQ(back.book.ImportedRecs.Count(), 7);
  TImportMark read;
  ASSERT_TRUE(ReadImportMark(back.book.ImportedRecs, 1, read));
  EXPECT_EQ(read.Vingerafdruk, mark.Vingerafdruk);
  ASSERT_TRUE(ReadImportMark(back.book.ImportedRecs, 4, read));
  EXPECT_EQ(read.Code, wide.ImportCode);
  EXPECT_EQ(read.Vingerafdruk, MarkIdentiteit(wide.Vingerafdruk));

  EXPECT_EQ(BlankImportedMarks(book, 1), 7);
  imp.BookChanged();
  EXPECT_EQ(imp.LineImported(2), -1);
}

// A mark of the version before holds a bank, an account and a code, and two lines of a file can
// know that code (the second 2,50 by the code it had then, the 3,34 by its own): it stands for
// one of them, the line whose own code it is, and the other is new; a file where no other line
// knows its code finds it as always.
TEST_F(ImportHistoryLines, AMarkOfTheVersionBeforeStandsForOneLineOfTheFile) {
  Coffees();
  struct Case {
    const char* what;
    std::vector<int64_t> marks;
    std::vector<int> state;  // per line: the mark that stands for it, or -1
  } cases[] = {
      {"\"Niet\" on the 3,34", {earlierCode}, {-1, -1, 1}},
      {"all marked as imported: the first 2,50 and the second", {Rec(0).ImportCode, earlierCode}, {1, -1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book.ImportedRecs.SetCount(0);
    for (const int64_t code : c.marks) AddMark(book, 1, RekNrKey(kOwn), static_cast<int32_t>(code));
    for (const bool indexes : {true, false}) {
      imp.UseIndexes = indexes;
      imp.BookChanged();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(imp.LineImported(i), c.state[static_cast<std::size_t>(i)]) << i;
    }
  }
  // The second 2,50 on its own, outside its file: the mark of its earlier code stands for it.
  EXPECT_EQ(IsLineImported(book, session, Rec(1)), 2);
}

// A mark's records of its line's identity carry a check of the mark's bank and code: records that
// are damaged, or that a version which removed one mark left behind another mark of the bank, are
// no fingerprint, and the mark counts as one without (it stands for the line whose code it holds),
// never as another line's mark.
TEST_F(ImportHistoryLines, AMarkWhoseFingerprintRecordsFailTheirCheckCountsAsOneWithout) {
  Coffees();
  struct Case {
    const char* what;
    std::function<void(TRecordArray<ImportedRec>&)> damage;
    int firstCoffee;  // the mark that stands for the first 2,50 (its own, intact), or -1
  } cases[] = {
      {"its low record damaged", [](TRecordArray<ImportedRec>& m) { m[2].Code ^= 0x155; }, 5},
      {"its high record damaged", [](TRecordArray<ImportedRec>& m) { m[3].Code ^= 0x2aa; }, 5},
      {"the records of another line's mark left behind it", [](TRecordArray<ImportedRec>& m) {
         // The 3,34's mark of an older version, followed by the records of the first 2,50's mark
         // whose own record a version removed.
         m[1] = m[4];
         m[2] = m[6];
         m[3] = m[7];
         m.SetCount(3);
       }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book.ImportedRecs.SetCount(0);
    ASSERT_EQ(AppendImportMark(book.ImportedRecs, 1, RekNrKey(kOwn), Rec(2).ImportCode, Rec(2).Vingerafdruk), 1);
    AddMark(book, 1, RekNrKey(kOwn), static_cast<int32_t>(Rec(2).ImportCode));
    ASSERT_EQ(AppendImportMark(book.ImportedRecs, 1, RekNrKey(kOwn), Rec(0).ImportCode, Rec(0).Vingerafdruk), 5);
    c.damage(book.ImportedRecs);
    TImportMark mark;
    ASSERT_TRUE(ReadImportMark(book.ImportedRecs, 1, mark));
    EXPECT_EQ(mark.Vingerafdruk, 0u);
    for (const bool indexes : {true, false}) {
      imp.UseIndexes = indexes;
      imp.BookChanged();
      EXPECT_EQ(imp.LineImported(2), 1);  // the 3,34 stays marked "Niet importeren"
      EXPECT_EQ(imp.LineImported(0), c.firstCoffee);
      EXPECT_EQ(imp.LineImported(1), -1);
    }
  }
}

// Transfers between two own accounts of one file: a debit on one and a credit of the same amount on
// the other are one transfer, the second transfer of that amount is another, and a transfer back is
// no double of the transfer out. Only the receiving side of each is passed by.
TEST_F(ImportSessionFixture, TransfersBetweenTwoOwnAccountsArePairedOneToOne) {
  constexpr int64_t kSpaar = 123456789;
  const int spaar = build.Bron("Spaarrekening", 1);
  book.Bronnen[spaar].Rekeningnummer = kSpaar;
  const auto transfer = [&](TDateTime date, double amount, int64_t own, int64_t counter) {
    ImportRec r = Line(date, amount, "OVERBOEKING EIGEN REKENING", own);
    r.TegenRekNr = counter;
    r.TegenRekening = std::to_string(counter);
    return r;
  };
  ctx.DubbeleDagen = 3;
  Add(transfer(D(2026, 3, 2), -700, kOwn, kSpaar));    // out
  Add(transfer(D(2026, 3, 2), 700, kSpaar, kOwn));     // its other side
  Add(transfer(D(2026, 3, 3), -700, kOwn, kSpaar));    // a second transfer out
  Add(transfer(D(2026, 3, 3), 700, kSpaar, kOwn));     // its other side
  Add(transfer(D(2026, 3, 4), -700, kSpaar, kOwn));    // a transfer back
  Add(transfer(D(2026, 3, 4), 700, kOwn, kSpaar));     // its other side
  Add(transfer(D(2026, 3, 5), -700, kOwn, kSpaar));    // a third transfer out, its other side not yet on the statement
  CheckDoubleRecs(ctx);
  Loaded();
  const std::vector<int> partner = {-1, 0, -1, 2, -1, 4, -1};
  for (const bool indexes : {true, false}) {
    SCOPED_TRACE(indexes ? "indexes" : "plain walks");
    imp.UseIndexes = indexes;
    imp.BookChanged();
    for (int i = 0; i <= ctx.ImportRecCount; ++i) {
      EXPECT_EQ(SameTransferEarlier(ctx, Rec(i), i, nullptr), partner[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(imp.LineDouble(i), partner[static_cast<std::size_t>(i)] >= 0) << i;
    }
  }
}

}  // namespace
}  // namespace kv
