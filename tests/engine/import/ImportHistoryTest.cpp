#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ImportSessionFixture.h"
#include "engine/core/KZBoekOpzoeken.h"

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

}  // namespace
}  // namespace kv
