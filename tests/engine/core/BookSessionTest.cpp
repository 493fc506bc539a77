// The book's tables and counters, and the session's start values.
#include <gtest/gtest.h>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// Checks the containers of a Book and the values a Session has when it is built. The book tests go
// from the empty state through filling and Clear back to that state, then take the one-based
// record array and the growing handle list apart. Record tables keep an entry 0 that can be read
// but is not counted, so real records start at 1. The session tests use a fixed clock, which makes
// the date-dependent start value predictable.
TEST(Book, StartsEmptyWithEntryZeroAndTheListWindowArrays) {
  Book book;
  EXPECT_EQ(book.Bronnen.Count(), 0);
  EXPECT_EQ(book.Bronnen[0].Naam, "");
  EXPECT_EQ(book.ListWOS.size(), 2500u);
  EXPECT_EQ(book.ToekWOSRows.size(), 100u);
  EXPECT_EQ(book.ToekWOSCount(), 0);
  EXPECT_EQ(book.RemarkIdCounter, 1);
  EXPECT_EQ(book.FirstWOS(), nullptr);
}

TEST(Book, ClearEmptiesTablesListsAndBookState) {
  Book book;
  book.Bronnen.Add();
  book.Relaties.Add();
  book.LastWOSNumber = 9;
  book.RelatieIdCounter = 40;
  book.FirstBoekjaar = 2020;
  TWOSNode* n = book.WOS.NewBlock(Overschrijvingen{});
  book.WOS.Append(n);
  // The list window stores a handle, not the node pointer; ListWOSAt turns it back into the node.
  // After Clear the slot holds an empty handle, which gives null.
  book.ListWOS[1] = book.WOS.HandleOf(n);
  book.ListWOSCount = 1;
  EXPECT_EQ(ListWOSAt(book, 1), n);
  book.ToekWOS.push_back(book.WOS.NewBlock(Overschrijvingen{}));
  book.Clear();
  EXPECT_EQ(book.Bronnen.Count(), 0);
  EXPECT_EQ(book.Relaties.Count(), 0);
  EXPECT_EQ(book.LastWOSNumber, 0);
  EXPECT_EQ(book.RelatieIdCounter, 1);
  EXPECT_EQ(book.FirstBoekjaar, 0);
  EXPECT_EQ(book.WOS.Count(), 0);
  EXPECT_EQ(book.ListWOS[1], WOSHandle{});
  EXPECT_EQ(ListWOSAt(book, 1), nullptr);
  EXPECT_EQ(book.ListWOSCount, 0);
  EXPECT_EQ(book.ToekWOSCount(), 0);
}

TEST(Book, RecordArraysAreOneBased) {
  TRecordArray<WBitmaps> a;
  WBitmaps p;
  p.Nummer = 1;
  EXPECT_EQ(a.Add(p), 1);
  p.Nummer = 2;
  EXPECT_EQ(a.Add(p), 2);
  p.Nummer = 3;
  a.Add(p);
  // Deleting the first of 1, 2, 3 closes the gap: 2 moves to index 1 and 3 to index 2. The loop
  // below skips entry 0 and adds 2 + 3 = 5.
  a.Delete(1);
  ASSERT_EQ(a.Count(), 2);
  EXPECT_EQ(a[1].Nummer, 2);
  EXPECT_EQ(a[2].Nummer, 3);
  int sum = 0;
  for (const auto& b : a) sum += b.Nummer;
  EXPECT_EQ(sum, 5);
  EXPECT_THROW(a.Delete(0), std::out_of_range);
  EXPECT_THROW(a[3], std::out_of_range);
}

TEST(Book, GrowWOSArrayDoublesUntilTheIndexFits) {
  Book book;
  GrowWOSArray(book, 2499);
  EXPECT_EQ(book.ListWOS.size(), 2500u);
  GrowWOSArray(book, 2500);
  EXPECT_EQ(book.ListWOS.size(), 5000u);
  // 12000 does not fit in 5000 or in 10000, so the size doubles twice, to 20000.
  GrowWOSArray(book, 12000);
  EXPECT_EQ(book.ListWOS.size(), 20000u);
  EXPECT_EQ(book.ListWOS[19999], WOSHandle{});
}

TEST(Session, StartValues) {
  // The added 0.5 is noon. LastOSDate must come out as the bare date, so the time of day has to be
  // dropped.
  TFixedClock clock(EncodeDate(2024, 5, 17) + 0.5);
  Session s(clock);
  EXPECT_EQ(s.CurBoekjaar, 2020);
  EXPECT_EQ(s.AppState, 3);
  EXPECT_EQ(s.DataFileName, "KASVOLO.KVD");
  EXPECT_EQ(s.ValutaMode, 1);
  EXPECT_EQ(s.InputEuro, 1);
  EXPECT_EQ(s.DefaultSubPagina, 1);
  EXPECT_EQ(s.LastOSDate, EncodeDate(2024, 5, 17));
  EXPECT_EQ(s.Regional.GuldenRate, 2.20371);
  EXPECT_EQ(s.HelpBaseAddress(), s.WebBaseAddress + "help/");
}

TEST(Session, CaptionTables) {
  TFixedClock clock(EncodeDate(2024, 1, 1));
  Session s(clock);
  EXPECT_EQ(s.BrontypeInUitNamen[2].In, "Aflossing");
  EXPECT_EQ(s.BrontypeInUitNamen[2].Uit, "Uitkering");
  EXPECT_EQ(s.BrontypeInUitNamen[9].Naam, "Koersbron");
  EXPECT_EQ(s.BrontypeInUitNamen[12].Uit, "-");
  EXPECT_EQ(s.GroeptypeInUitNamen[4].Naam, "Rekening/Vermogen");
  s.BrontypeInUitNamen[0].In = "Erbij";
  // Filling the tables again overwrites an entry that was changed, so edits to the captions do not
  // survive this call.
  FillShortNameTables(s);
  EXPECT_EQ(s.BrontypeInUitNamen[0].In, "Inkomsten");
}

}  // namespace
}  // namespace kv
