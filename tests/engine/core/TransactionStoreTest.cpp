// The transaction store: inserting with every refusal, the order by date, the year totals,
// fund bookings, deleting with and without the undo buffer, future transactions and sorting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// A whole day number without a time of day. The cases below reckon from it: adding 1 gives
// tomorrow, the first day the list refuses.
const TDateTime kTransactionStoreToday = EncodeDate(2024, 6, 15);

// A book of 2022 to 2024 with two sources active in every year and one with a gap in 2023, under a
// clock that stands still. The dialog host answers from a script and records each message and
// closed-year question, so a test can tell a silent refusal from one that was explained.
class TransactionStore : public ::testing::Test {
protected:
  // The clock stands at 18:00 of the day, so a rule about the future has to compare days: a
  // booking dated today is still allowed and one of tomorrow is not.
  TransactionStore() : clock(kTransactionStoreToday + 0.75), session(clock), build(book, 2022, 2024) {
    host.Attach(book);
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
    oud = build.Bron("Oude rekening", 1, {2022, 2024});  // not active in 2023
  }

  // The numbers in list order, so one comparison shows a lost, an added and a misplaced
  // transaction alike.
  std::vector<int32_t> Numbers() const {
    std::vector<int32_t> v;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) v.push_back(p->OSNummer);
    return v;
  }
  // Every received and paid total of every source, in one list.
  std::vector<double> Totals() const {
    // The position of a figure depends on the number of sources and the length of their tables.
    // Two of these lists can be compared item by item only while no source is added between the
    // calls.
    std::vector<double> v;
    for (const WBronnen& b : book.Bronnen) {
      v.insert(v.end(), b.Inkomsten.begin(), b.Inkomsten.end());
      v.insert(v.end(), b.Uitgaven.begin(), b.Uitgaven.end());
    }
    return v;
  }
  // The year tables are indexed by slot, so a year has to pass through YearSlot first; a bare year
  // is no index.
  double Paid(int bron, int year) const { return book.Bronnen[bron].Uitgaven[YearSlot(year)]; }
  double Received(int bron, int year) const { return book.Bronnen[bron].Inkomsten[YearSlot(year)]; }

  // Members are constructed in the order they are declared: the clock must stand before the
  // session and the book before the builder, because each is handed to the next. The host comes
  // first and is therefore destroyed last, after the book it is attached to.
  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, huur = 0, oud = 0;
};

TEST_F(TransactionStore, FirstInsertIsHeadAndTailNumberedAndCounted) {
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 3, 1), 750.25, "Huur maart")));
  ASSERT_NE(book.FirstWOS(), nullptr);
  EXPECT_EQ(book.FirstWOS(), book.LastWOS());
  EXPECT_EQ(book.FirstWOS()->OSNummer, 1);  // numbered like every other
  EXPECT_EQ(book.LastWOSNumber, 1);
  EXPECT_EQ(Paid(bank, 2024), 750.25);
  EXPECT_EQ(Received(huur, 2024), 750.25);
  EXPECT_EQ(Paid(huur, 2024), 0);
  // The from source is reported first and then the to source, once each for a single booking.
  EXPECT_EQ(host.updatedBronnen, (std::vector<int>{bank, huur}));
  ASSERT_EQ(host.lockChecks.size(), 1u);
  EXPECT_EQ(host.lockChecks[0].what, "Overschrijving aanmaken");
  EXPECT_TRUE(host.lockChecks[0].showCancelAll);
  EXPECT_EQ(host.Count(), 0u);
}

// Within a day the list keeps the order of booking: every running balance is one the account had.
TEST_F(TransactionStore, NewTransactionGoesBehindTheLastOfItsDay) {
  const TDateTime d = EncodeDate(2024, 2, 1);
  for (double amount : {1.0, 2.0, 3.0}) InsertWOS(book, session, BookBuilder::Tx(bank, huur, d, amount));
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, d - 1, 4));
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, d + 1, 5));
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, d, 6));
  // Numbers follow the order of booking, places follow the date: 4 lies a day earlier and goes to
  // the front, 5 a day later and goes to the end, and 6 joins the day of 1, 2 and 3 behind them.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{4, 1, 2, 3, 6, 5}));
}

TEST_F(TransactionStore, AKnownNumberIsKept) {
  Overschrijvingen r = BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 5), 10);
  r.OSNummer = 500;
  InsertWOS(book, session, r);
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 6), 10));
  // A number that comes with the record does not move the counter. The next transaction gets 1 and
  // not 501, so numbers need not rise along the list.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{500, 1}));
}

TEST_F(TransactionStore, RefusalsShowTheirTextAndChangeNothing) {
  // Two stored bookings in different years and opposite directions give the book totals and
  // numbers that a refused booking could disturb; on an empty book much of that would go unseen.
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2023, 5, 5), 20));
  InsertWOS(book, session, BookBuilder::Tx(huur, bank, EncodeDate(2024, 5, 5), 30));
  // The address is taken from the session, as the expected texts must follow whatever it is set
  // to.
  const std::string mail = " Indien deze fout reproduceerbaar is, stuur dan s.v.p. een mail naar " +
                           session.ErrorReportAddress + ". De overschrijving is niet opgeslagen";
  const std::string zonder =
      "Kasvolo heeft geprobeerd een overschrijving op te slaan zonder vanbron, naarbron, jaar of datum!" + mail;
  const std::string toekomst =
      "Het is niet toegestaan een overschrijving aan te maken met een datum in de toekomst! Gebruik hiervoor de "
      "functie \"Toekomstige overschrijvingen.";
  const std::string buiten =
      "Het is niet toegestaan een overschrijving aan te maken met een datum die buiten de bestaande boekjaren "
      "valt. Maak eerst het vereiste boekjaar aan.";
  const std::string geenBedrag =
      "Kasvolo heeft geprobeerd een overschrijving op te slaan met een bedrag dat geen geldig getal is of te groot "
      "is!" + mail;
  // A case changes one thing in a booking that would otherwise be stored, so the expected message
  // can be put down to that change.
  struct Case {
    const char* name;
    std::function<void(Overschrijvingen&)> change;
    std::string message;
  };
  // Among these, the infinities and NaN need a test of their own kind, as NaN compares false with
  // any limit. The unknown source 99 has no name, which leaves two spaces in its message.
  const Case cases[] = {
      {"no from source", [](auto& r) { r.VanBron = 0; }, zonder},
      {"no to source", [](auto& r) { r.NaarBron = 0; }, zonder},
      {"no year", [](auto& r) { r.Boekjaar = 0; }, zonder},
      {"no date", [](auto& r) { r.Datum = 0; }, zonder},
      {"date no number", [](auto& r) { r.Datum = std::numeric_limits<double>::quiet_NaN(); }, zonder},
      {"one source",
       [&](auto& r) { r.NaarBron = static_cast<uint16_t>(bank); },
       "Kasvolo heeft geprobeerd een overschrijving op te slaan waarvan de VanBron gelijk is aan de NaarBron!" +
           mail},
      {"tomorrow", [](auto& r) { r.Datum = kTransactionStoreToday + 1; }, toekomst},
      {"before the first year", [](auto& r) { r.Datum = EncodeDate(2021, 12, 31); }, buiten},
      {"inactive from source",
       [&](auto& r) {
         // The book year is a field of its own and does not follow the date. Both are moved to
         // 2023, the year in which this source is not active.
         r.VanBron = static_cast<uint16_t>(oud);
         r.Datum = EncodeDate(2023, 4, 1);
         r.Boekjaar = 2023;
       },
       "Kasvolo heeft geprobeerd een overschrijving aan te maken van Oude rekening in het jaar 2023! Deze bron is "
       "echter niet actief in dat jaar! Overschrijving niet aangemaakt!"},
      {"inactive to source",
       [&](auto& r) {
         // The same gap in 2023, met from the other side: the sources are checked separately, and
         // the text says "naar" instead of "van".
         r.NaarBron = static_cast<uint16_t>(oud);
         r.Datum = EncodeDate(2023, 4, 1);
         r.Boekjaar = 2023;
       },
       "Kasvolo heeft geprobeerd een overschrijving aan te maken naar Oude rekening in het jaar 2023! Deze bron is "
       "echter niet actief in dat jaar! Overschrijving niet aangemaakt!"},
      {"amount 1E307", [](auto& r) { r.Bedrag = r.OrigineelBedrag = 1e307; }, geenBedrag},
      {"amount infinite", [](auto& r) { r.Bedrag = std::numeric_limits<double>::infinity(); }, geenBedrag},
      {"amount minus infinite", [](auto& r) { r.Bedrag = -std::numeric_limits<double>::infinity(); }, geenBedrag},
      {"amount NaN", [](auto& r) { r.Bedrag = std::numeric_limits<double>::quiet_NaN(); }, geenBedrag},
      {"amount a cent past the limit", [](auto& r) { r.Bedrag = kMaxBedrag + 0.01; }, geenBedrag},
      {"amount as entered NaN", [](auto& r) { r.OrigineelBedrag = std::numeric_limits<double>::quiet_NaN(); },
       geenBedrag},
      {"costs infinite", [](auto& r) { r.Kosten = std::numeric_limits<double>::infinity(); }, geenBedrag},
      {"shares NaN", [](auto& r) { r.AantalAandelen = std::numeric_limits<double>::quiet_NaN(); }, geenBedrag},
      {"price 1E300", [](auto& r) { r.PrijsPerAandeel = 1e300; }, geenBedrag},
      {"unknown source", [](auto& r) { r.NaarBron = 99; },
       "Kasvolo heeft geprobeerd een overschrijving aan te maken naar  in het jaar 2024! Deze bron is echter niet "
       "actief in dat jaar! Overschrijving niet aangemaakt!"},
  };
  const auto numbers = Numbers();
  const auto totals = Totals();
  for (const Case& c : cases) {
    host.Clear();
    // A fresh record for every case, so no change leaks into the next one. Its date of 1 June 2024
    // lies before today and inside the book years.
    Overschrijvingen r = BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 1), 99.99);
    c.change(r);
    EXPECT_FALSE(InsertWOS(book, session, r)) << c.name;
    ASSERT_EQ(host.Count(), 1u) << c.name;
    EXPECT_EQ(host.LastBox().message, c.message) << c.name;
    EXPECT_EQ(host.LastBox().caption, "Waarschuwing") << c.name;
    EXPECT_EQ(Numbers(), numbers) << c.name;
    // The counter stays at 2 as well: a refusal may not use up a number, or the next stored
    // booking would leave a gap.
    EXPECT_EQ(book.LastWOSNumber, 2) << c.name;
    EXPECT_EQ(Totals(), totals) << c.name;
  }
  EXPECT_EQ(host.lockChecks.size(), 2u);  // only the two that were stored got that far

  // After the last book year: a book that ends in 2023.
  book.LastBoekjaar = 2023;
  host.Clear();
  // This date is in the past for the clock, so the refusal can only come from the last book year
  // and not from the rule about the future.
  EXPECT_FALSE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 1), 1)));
  EXPECT_EQ(host.LastBox().message, buiten);

  // A closed year refuses silently: the closed-year window was the message.
  book.LastBoekjaar = 2024;
  host.Clear();
  // The scripted answer true means that the year is closed, and the booking is refused although
  // its date and sources are in order.
  host.AnswerLocked(true);
  EXPECT_FALSE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2022, 1, 3), 1)));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(Numbers(), numbers);
  EXPECT_EQ(Totals(), totals);
}

// The limit itself is an amount: stored, counted, and deleted again without leaving a trace.
TEST_F(TransactionStore, TheLargestAmountIsStoredAndDeletedCleanly) {
  const auto totals = Totals();
  // Both signs are tried because the limit holds for the size of the amount. The totals start at
  // zero here, so adding and subtracting one amount gives exactly zero again and they may be
  // compared without tolerance.
  for (double amount : {kMaxBedrag, -kMaxBedrag}) {
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 1), amount)));
    EXPECT_NE(Totals(), totals);
    ASSERT_TRUE(DeleteWOS(book, book.LastWOS(), false, false, false));
    EXPECT_EQ(Totals(), totals);
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(TransactionStore, BoundaryDatesAndReplacedBookingDates) {
  EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, kTransactionStoreToday, 1)));  // today
  // The first day of the first book year is still inside it; 31 December 2021 is refused in the
  // test of the refusals.
  EXPECT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2022, 1, 1), 2)));
  EXPECT_EQ(host.Count(), 0u);
  struct Case {
    TDateTime boek, rente, expectBoek, expectRente;
  };
  const TDateTime d = EncodeDate(2023, 7, 1);
  // A booking or interest date that is missing or lies in the future is replaced by the date of
  // the transaction. In the last case both dates are kept: one ten days earlier, and one equal to
  // today, which does not count as future.
  const Case cases[] = {
      {0, 0, d, d},
      {kTransactionStoreToday + 1, kTransactionStoreToday + 3, d, d},
      {d - 10, kTransactionStoreToday, d - 10, kTransactionStoreToday},
  };
  for (const Case& c : cases) {
    Overschrijvingen r = BookBuilder::Tx(bank, huur, d, 3);
    r.BoekDatum = c.boek;
    r.RenteDatum = c.rente;
    ASSERT_TRUE(InsertWOS(book, session, r));
    // FindInsertPlace gives the first block on or after a date. The booking of today, made above,
    // guarantees that there is one after this day, so Prev is not asked of a null pointer.
    const WOSPointer p = book.WOS.FindInsertPlace(d + 1)->Prev();  // the newest of that day comes last
    EXPECT_EQ(p->BoekDatum, c.expectBoek);
    EXPECT_EQ(p->RenteDatum, c.expectRente);
  }
}

TEST_F(TransactionStore, InsertThenDeleteRestoresEveryTotal) {
  // Amounts without an exact binary form are used on purpose. In plain doubles 0.1 + 0.2 - 0.2
  // gives 0.10000000000000003, which is why the totals after the delete are compared with
  // EXPECT_DOUBLE_EQ and not for equal bits.
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2023, 2, 2), 0.1));
  InsertWOS(book, session, BookBuilder::Tx(huur, bank, EncodeDate(2024, 2, 2), 12.34));
  const auto before = Totals();
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2023, 3, 3), 0.2)));
  const WOSPointer p = book.WOS.FindInsertPlace(EncodeDate(2023, 3, 3));
  // The handle is taken while the block is alive. After the delete p points to a freed block and
  // may not be followed, whereas the handle can still be asked and answers null.
  const WOSHandle held = book.WOS.HandleOf(p);
  EXPECT_EQ(book.WOS.LiveBlocks(), 3u);
  EXPECT_NE(Totals(), before);
  ASSERT_TRUE(DeleteWOS(book, p, true, true, false));
  const auto after = Totals();
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
  EXPECT_EQ(book.WOS.Resolve(held), nullptr);  // released and freed
  EXPECT_EQ(book.WOS.LiveBlocks(), 2u);
  EXPECT_EQ(host.lockChecks.back().what, "Overschrijving verwijderen");
}

TEST_F(TransactionStore, DeletingHeadTailAndTheOnlyTransaction) {
  for (int day = 1; day <= 3; ++day) InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, day), day));
  // The three pointers are taken beforehand and stay usable as long as their own block is in the
  // list: deleting a neighbour relinks a block but does not move it.
  const WOSPointer head = book.FirstWOS();
  const WOSPointer middle = head->Next();
  const WOSPointer tail = book.LastWOS();
  const WOSHandle middleHeld = book.WOS.HandleOf(middle);
  DeleteWOS(book, head, false, false, false);
  EXPECT_EQ(book.FirstWOS(), middle);
  EXPECT_EQ(middle->Prev(), nullptr);
  DeleteWOS(book, tail, false, false, false);
  EXPECT_EQ(book.LastWOS(), middle);
  // The middle block is now head and tail at once, so both ends of the list have to become null
  // together.
  DeleteWOS(book, middle, false, false, false);
  EXPECT_EQ(book.FirstWOS(), nullptr);
  EXPECT_EQ(book.LastWOS(), nullptr);
  EXPECT_EQ(book.WOS.Count(), 0);
  // A released block is freed: a window that held it finds nothing to delete. No block and a
  // refused delete do nothing.
  EXPECT_EQ(book.WOS.Resolve(middleHeld), nullptr);
  EXPECT_FALSE(DeleteWOS(book, book.WOS.Resolve(middleHeld), false, false, false));
  EXPECT_FALSE(DeleteWOS(book, nullptr, false, false, false));
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 1), 5));
  // The closed-year question is answered with true. The transaction must then stay in the list and
  // its 5 in the totals, as a half-done delete would leave the two apart.
  host.AnswerLocked(true);
  EXPECT_FALSE(DeleteWOS(book, book.FirstWOS(), true, true, false));
  EXPECT_EQ(book.WOS.Count(), 1);
  EXPECT_EQ(Paid(bank, 2024), 5);
}

TEST_F(TransactionStore, DeleteRemarkOnlyWhenItDoesNotGoToTheUndoBuffer) {
  // Remarks are separate records found by number. The two transactions below point to 7 and 8, so
  // each delete shows by its number which remark went along.
  for (int id : {7, 8}) {
    WOSRemark r;
    r.Nummer = id;
    book.WOSRemarks.Add(r);
  }
  Overschrijvingen a = BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 1), 1);
  a.OpmerkingNummer = 7;
  Overschrijvingen b = BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 2), 1);
  b.OpmerkingNummer = 8;
  InsertWOS(book, session, a);
  InsertWOS(book, session, b);
  DeleteWOS(book, book.FirstWOS(), false, true, true);  // to the buffer: the remark stays
  EXPECT_EQ(book.WOSRemarks.Count(), 2);
  // The first transaction has left the list, so this deletes the one with remark 8. It does not go
  // to the buffer, nothing can bring it back, and its remark is removed at once.
  DeleteWOS(book, book.FirstWOS(), false, true, false);
  ASSERT_EQ(book.WOSRemarks.Count(), 1);
  EXPECT_EQ(book.WOSRemarks[1].Nummer, 7);
  // Emptying the buffer is the moment at which the transaction with remark 7 is gone for good, so
  // its remark may go too. Until then an undo would have needed it.
  ClearDeletedWOSBuffer(book, true);
  EXPECT_EQ(book.WOSRemarks.Count(), 0);
  EXPECT_EQ(book.UndoWOSFirst(), nullptr);
}

TEST_F(TransactionStore, UndoBufferPutsDeletedTransactionsBackWithTheirNumbers) {
  for (int day = 1; day <= 4; ++day) InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, day), day));
  const auto numbers = Numbers();
  const auto totals = Totals();
  const WOSPointer second = book.FirstWOS()->Next();
  const WOSPointer last = book.LastWOS();
  // Deleted from the back and then from the middle, so that the order of the buffer, which is the
  // order of deleting, differs from the order of the list.
  DeleteWOS(book, last, true, false, true);
  DeleteWOS(book, second, true, false, true);
  // The pointers are equal, not just the contents: the deleted block itself is moved to the
  // buffer, and a pointer to it stays good until the buffer lets go of it.
  EXPECT_EQ(book.UndoWOSFirst(), last);
  EXPECT_EQ(book.UndoWOSLast(), second);
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 3}));
  // A copy kept before a change goes to the buffer too.
  StoreOrigWOS(book, *book.FirstWOS());
  EXPECT_EQ(book.UndoWOSLast()->OSNummer, 1);
  // This is how a changed booking is taken out: its old state is already in the buffer, so the
  // delete does not add it again. Otherwise the undo would put number 1 back twice.
  DeleteWOS(book, book.FirstWOS(), true, false, false);

  RestoreDeletedWOS(book);
  EXPECT_EQ(book.UndoWOSFirst(), nullptr);
  EXPECT_EQ(book.UndoWOSLast(), nullptr);
  EXPECT_EQ(Numbers(), numbers);
  const auto after = Totals();
  for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_DOUBLE_EQ(after[i], totals[i]) << i;
  // Transactions that come back bring their own numbers, so the counter does not move and the next
  // new booking gets 5.
  EXPECT_EQ(book.LastWOSNumber, 4);
}

// Deleted transactions of one day come back where they stood among the others of the day,
// whichever of them were deleted and in whatever order.
TEST_F(TransactionStore, UndoPutsDeletedTransactionsBackWhereTheyStoodInTheirDay) {
  // The figures are the amounts 1 to 5 and so the places within the day. The orders cover
  // neighbours deleted forwards and backwards, both ends of the day, the whole day, and a mix in
  // which a neighbour to return to may itself be in the buffer.
  const std::vector<std::vector<int>> deletions = {{2, 3}, {3, 2}, {1, 5}, {5, 4, 3, 2, 1}, {4, 1, 3}};
  for (const std::vector<int>& order : deletions) {
    SCOPED_TRACE(::testing::PrintToString(order));
    book.Clear();
    // The book was just emptied, so its sources are built anew and bank and huur take the numbers
    // that the new builder gives.
    BookBuilder b(book, 2022, 2024);
    bank = b.Bron("Betaalrekening", 1);
    huur = b.Bron("Huur", 4);
    const TDateTime d = EncodeDate(2024, 2, 1);
    // A transaction on the day before, and below one on the day after, give the day neighbours on
    // both sides. Their amounts 99 and 98 match none of the figures in the deletions.
    InsertWOS(book, session, BookBuilder::Tx(bank, huur, d - 1, 99));
    for (double amount : {1.0, 2.0, 3.0, 4.0, 5.0}) InsertWOS(book, session, BookBuilder::Tx(bank, huur, d, amount));
    InsertWOS(book, session, BookBuilder::Tx(bank, huur, d + 1, 98));
    const std::vector<int32_t> before = Numbers();
    for (int k : order) {
      // Looked up by amount from the head every time, since the places shift with each delete and
      // the pointers of deleted blocks are no longer in the list.
      WOSPointer p = book.FirstWOS();
      while (p && p->Bedrag != k) p = p->Next();
      ASSERT_NE(p, nullptr);
      ASSERT_TRUE(DeleteWOS(book, p, true, false, true));
    }
    RestoreDeletedWOS(book);
    EXPECT_EQ(Numbers(), before);
  }
}

TEST_F(TransactionStore, ReinsertWOSRunsNoChecksAndKeepsYearTablesInRange) {
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2023, 1, 1), 1));
  const auto totals = Totals();
  Overschrijvingen old = BookBuilder::Tx(bank, oud, EncodeDate(2023, 2, 1), 5);  // oud is not active in 2023
  old.OSNummer = 77;
  // The block exists but is in no list yet. ReinsertWOS links it as it stands, with its own number
  // and without the checks that would refuse it in InsertWOS.
  const WOSPointer a = book.WOS.NewBlock(old);
  ReinsertWOS(book, a);
  EXPECT_EQ(book.LastWOS(), a);
  EXPECT_EQ(a->OSNummer, 77);
  EXPECT_EQ(Received(oud, 2023), 5);
  // The year tables have no slot for 2051. The block must still be linked by its date, but its
  // amount may not be written anywhere, least of all beyond the end of a table.
  Overschrijvingen far = BookBuilder::Tx(bank, huur, EncodeDate(2051, 1, 1), 9);  // no table slot
  const WOSPointer b = book.WOS.NewBlock(far);
  ReinsertWOS(book, b);
  EXPECT_EQ(book.LastWOS(), b);
  // Only the two totals of the 2023 block moved.
  const auto after = Totals();
  // The two that may differ are the paid total of bank and the received total of oud, both in
  // 2023. A third would mean that the 2051 amount landed in a slot of another year.
  int changed = 0;
  for (std::size_t i = 0; i < totals.size(); ++i) changed += (after[i] != totals[i]);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(host.lockChecks.size(), 1u);  // only the InsertWOS asked
  ReinsertWOS(book, b);  // a listed block cannot go in twice
  EXPECT_EQ(host.LastBox().caption, "Fout");
  EXPECT_EQ(book.WOS.Count(), 3);
}

// Adds a fund to the book of the base fixture. Booking a purchase in it stores three linked parts,
// for the purchase, its costs and its price, which the tests then look at by their place in the
// list.
class FundBooking : public TransactionStore {
protected:
  FundBooking() { fonds = build.Fonds("ABC Wereldfonds"); }
  // A purchase by the bank on a fixed day in 2024. The costs are a percentage or an amount,
  // depending on the rules of the fund. The fund is looked up at the time of the call, because
  // some tests build the book again and get another one.
  Overschrijvingen Aankoop(double bedrag, double kosten) const {
    const belegingsfondsen& f = book.Belfondsen[fonds];
    Overschrijvingen r = BookBuilder::Tx(bank, f.BronNr, EncodeDate(2024, 4, 2), bedrag, "Aankoop");
    r.AantalAandelen = 5;
    r.PrijsPerAandeel = 22;
    r.Kosten = kosten;
    return r;
  }
  // The blocks themselves and not copies, in list order. The pointers hold until a block is
  // deleted or the book is cleared, so a test asks for a new list after such a change.
  std::vector<WOSPointer> Listed() const {
    std::vector<WOSPointer> v;
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) v.push_back(p);
    return v;
  }
  int fonds = 0;
};

TEST_F(FundBooking, ThreeLinkedPartsWithTheirOwnNumbers) {
  const belegingsfondsen f = book.Belfondsen[fonds];
  Overschrijvingen r = Aankoop(112.5, 2);
  r.OSNummer = 40;  // an edited booking keeps its number; its parts get their own
  ASSERT_TRUE(InsertBelFWOS(book, session, r, fonds));
  EXPECT_EQ(book.LastOSCode, 1);
  const auto parts = Listed();
  ASSERT_EQ(parts.size(), 3u);
  // Same date: the parts stand in the order they were booked.
  const WOSPointer hoofd = parts[0];
  const WOSPointer kosten = parts[1];
  const WOSPointer koers = parts[2];
  for (WOSPointer p : parts) EXPECT_EQ(p->OSCode, 1);
  EXPECT_EQ(hoofd->OSNummer, 40);
  // The main part came with number 40, which leaves the counter untouched, so the parts made
  // beside it take the first free numbers 1 and 2.
  EXPECT_EQ(kosten->OSNummer, 1);
  EXPECT_EQ(koers->OSNummer, 2);
  EXPECT_EQ(hoofd->Bedrag, 112.5);
  // The money goes from the bank to the fund and from there to the cost source. The third part
  // runs from the price source into the fund with amount 0 and holds the price of 22.
  EXPECT_EQ(kosten->VanBron, f.BronNr);
  EXPECT_EQ(kosten->NaarBron, f.KostenBronNr);
  EXPECT_EQ(kosten->Omschrijving, "Kosten Overschrijving beleggingsfonds");
  EXPECT_EQ(kosten->Bedrag, 2.25);  // 2 % of 112.50
  EXPECT_EQ(kosten->OrigineelBedrag, 2.25);
  EXPECT_EQ(kosten->AantalAandelen, 0);
  EXPECT_EQ(kosten->PrijsPerAandeel, 0);
  EXPECT_EQ(koers->VanBron, f.KoersBronNr);
  EXPECT_EQ(koers->NaarBron, f.BronNr);
  EXPECT_EQ(koers->Omschrijving, "Koerswinst beleggingsfonds");
  EXPECT_EQ(koers->Bedrag, 0);
  EXPECT_EQ(koers->PrijsPerAandeel, 22);
  EXPECT_EQ(koers->AantalAandelen, 0);
  EXPECT_EQ(host.lockChecks.front().what, "Beleggingsfonds overschrijving aanmaken");
}

TEST_F(FundBooking, CostsByTheFundsRules) {
  struct Case {
    uint8_t vast, uitBedrag, afkappen, valuta;
    double bedrag, kosten, expected;
  };
  // Guilders to one euro. In the last case 1 % of 100 euro is 2.20371 guilders, rounded to 2.20
  // and turned back into about 0.9983 euro: the rounding to cents happens in the currency of the
  // purchase, not in euros.
  const double rate = 2.20371;
  // With 1.85175 rounding and cutting give the same 1.85, so the pair with 2.5662 is needed to
  // tell them apart. Taken out of the amount, 20 % is counted over purchase and costs together:
  // 100 is then 80 % of 125, and the costs are 25.
  const Case cases[] = {
      {1, 0, 0, 1, 100, 7.456, 7.46},                  // a fixed amount, rounded to cents
      {0, 0, 0, 1, 123.45, 1.5, 1.85},                 // 1.85175
      {0, 0, 1, 1, 123.45, 1.5, 1.85},                 // cut: 1.85175
      {0, 0, 0, 1, 98.7, 2.6, 2.57},                   // 2.5662: nearest
      {0, 0, 1, 1, 98.7, 2.6, 2.56},                   // cut
      {0, 1, 0, 1, 100, 20, 25},                       // 20 % taken out of the amount: 0.2 x 100 / 0.8
      {0, 0, 0, 0, 100, 1, 2.20 / rate},               // 1 euro is 2.20371 fl: 2.20 fl
  };
  for (const Case& c : cases) {
    book.Clear();
    BookBuilder b(book, 2022, 2024);
    bank = b.Bron("Bank", 1);
    fonds = b.Fonds("F");
    book.Belfondsen[fonds].VasteKosten = c.vast;
    book.Belfondsen[fonds].KostenUitBedrag = c.uitBedrag;
    book.Belfondsen[fonds].KostenAfkappen = c.afkappen;
    Overschrijvingen r = Aankoop(c.bedrag, c.kosten);
    r.Valuta = c.valuta;
    ASSERT_TRUE(InsertBelFWOS(book, session, r, fonds));
    // Place 1 is the cost part, as the three parts share a date and stand in the order in which
    // they were booked.
    EXPECT_DOUBLE_EQ(Listed()[1]->Bedrag, c.expected) << c.bedrag << " " << c.kosten;
    // The cost part is kept in currency 1 even in the last case, where the purchase has currency
    // 0.
    EXPECT_EQ(Listed()[1]->Valuta, 1);
  }
}

TEST_F(FundBooking, WhenOnePartIsRefusedNoneIsStored) {
  const belegingsfondsen f = book.Belfondsen[fonds];
  // The main part could be booked without trouble; the second part is the one that meets an
  // inactive source. The booking must then leave nothing behind, not even the part that was in
  // order.
  book.Bronnen[f.KostenBronNr].SubPagina[YearSlot(2024)] = 0;  // cost source not active
  const auto totals = Totals();
  EXPECT_FALSE(InsertBelFWOS(book, session, Aankoop(100, 1), fonds));
  EXPECT_EQ(book.WOS.Count(), 0);
  EXPECT_EQ(Totals(), totals);
  EXPECT_EQ(host.Count(), 1u);  // the inactive-source warning

  host.Clear();
  book.Bronnen[f.KostenBronNr].SubPagina[YearSlot(2024)] = 1;
  // The closed-year answers are used up in the order of the questions: one for the booking as a
  // whole and then one for each part. The refusal is saved for the last part, when two others have
  // already been allowed and have to disappear again.
  host.AnswerLocked(false);  // the booking
  host.AnswerLocked(false);  // its main part
  host.AnswerLocked(false);  // its cost part
  host.AnswerLocked(true);   // its price part
  EXPECT_FALSE(InsertBelFWOS(book, session, Aankoop(100, 1), fonds));
  EXPECT_EQ(book.WOS.Count(), 0);
  // Adding and subtracting an amount need not give the same bits back, so the totals are compared
  // with a small tolerance.
  for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_DOUBLE_EQ(Totals()[i], totals[i]);

}

// Whoever calls it, a fund booking checks its figures before it asks or books anything: the
// amounts as InsertWOS checks them, costs as a percentage as the entry window checks them, and
// the costs they come to.
TEST_F(FundBooking, FiguresThatAreNoAmountsAreRefusedBeforeAnything) {
  const std::string geenBedrag =
      "Kasvolo heeft geprobeerd een overschrijving op te slaan met een bedrag dat geen geldig getal is of te groot "
      "is! Indien deze fout reproduceerbaar is, stuur dan s.v.p. een mail naar " +
      session.ErrorReportAddress + ". De overschrijving is niet opgeslagen";
  const std::string percentage = "De kosten moeten opgegeven worden al een percentage tussen 0 en 100%";
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The first two figures set the rules of the fund: whether the costs are a fixed amount and
  // whether they are taken out of the amount. The change is made last, for fields that the
  // purchase helper does not take.
  struct Case {
    const char* name;
    uint8_t vast, uitBedrag;
    double bedrag, kosten;
    std::function<void(Overschrijvingen&)> change;
    std::string message;  // empty: booked
  };
  const auto none = [](Overschrijvingen&) {};
  // A percentage that is NaN gets the text about amounts, so that check comes before the one on
  // the range of 0 to 100. Taken out of the amount, 99.99 % of 100 gives 100 x 0.9999 / 0.0001 =
  // 999,900, which is allowed; of 1E9 it gives about 1E13, which is not.
  const Case cases[] = {
      {"amount 1E307", 0, 0, 1e307, 1, none, geenBedrag},
      {"amount infinite", 0, 0, inf, 1, none, geenBedrag},
      {"amount NaN", 0, 0, nan, 1, none, geenBedrag},
      {"amount a cent past the limit", 1, 0, kMaxBedrag + 0.01, 1, none, geenBedrag},
      {"amount as entered NaN", 0, 0, 100, 1, [nan](auto& r) { r.OrigineelBedrag = nan; }, geenBedrag},
      {"fixed costs NaN", 1, 0, 100, nan, none, geenBedrag},
      {"fixed costs past the limit", 1, 0, 100, -kMaxBedrag - 1, none, geenBedrag},
      {"shares NaN", 0, 0, 100, 1, [nan](auto& r) { r.AantalAandelen = nan; }, geenBedrag},
      {"price 1E300", 0, 0, 100, 1, [](auto& r) { r.PrijsPerAandeel = 1e300; }, geenBedrag},
      {"100 % out of the amount", 0, 1, 100, 100, none, percentage},
      {"150 % out of the amount", 0, 1, 100, 150, none, percentage},
      {"150 % on top", 0, 0, 100, 150, none, percentage},
      {"minus 1 %", 0, 0, 100, -1, none, percentage},
      {"percentage NaN", 0, 1, 100, nan, none, geenBedrag},
      // 99.99 % out of the amount is allowed, but of a very large amount it comes to costs far
      // beyond the limit.
      {"costs that come past the limit", 0, 1, 1e9, 99.99, none, kBedragBuitenGrens},
      {"99.99 % out of 100", 0, 1, 100, 99.99, none, ""},
      {"0 %", 0, 1, 100, 0, none, ""},
      {"fixed costs at the limit", 1, 0, 100, kMaxBedrag, none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    book.Clear();
    BookBuilder b(book, 2022, 2024);
    bank = b.Bron("Bank", 1);
    fonds = b.Fonds("F");
    book.Belfondsen[fonds].VasteKosten = c.vast;
    book.Belfondsen[fonds].KostenUitBedrag = c.uitBedrag;
    Overschrijvingen r = Aankoop(c.bedrag, c.kosten);
    c.change(r);
    // Cleared after the book and fund are built, so that the messages and questions counted below
    // belong to this one booking.
    host.Clear();
    host.lockChecks.clear();
    const auto totals = Totals();
    const bool booked = InsertBelFWOS(book, session, r, fonds);
    EXPECT_EQ(booked, c.message.empty());
    if (booked) {
      EXPECT_EQ(book.WOS.Count(), 3);
      // The costs were calculated during the booking and not entered, so every stored part is
      // checked, not just the figures that were passed in.
      for (WOSPointer p : Listed()) EXPECT_TRUE(WOSAmountsValid(*p));
      EXPECT_EQ(host.Count(), 0u);
      continue;
    }
    EXPECT_EQ(book.WOS.Count(), 0);
    // A count of 0 in the list would not show a block that was made and then forgotten; the number
    // of live blocks does.
    EXPECT_EQ(book.WOS.LiveBlocks(), 0u);
    EXPECT_EQ(book.LastOSCode, 0);          // no link code handed out
    EXPECT_TRUE(host.lockChecks.empty());   // nor the closed-year question asked
    EXPECT_EQ(Totals(), totals);
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.LastBox().message, c.message);
    EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  }
}

TEST_F(FundBooking, DeletingOnePartDeletesEveryPartWithItsLinkCode) {
  // An ordinary booking a day earlier without a link to the fund. It has to survive both deletes,
  // and it keeps the first place in the list.
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 4, 1), 10));
  const auto totals = Totals();
  ASSERT_TRUE(InsertBelFWOS(book, session, Aankoop(112.5, 2), fonds));
  ASSERT_TRUE(InsertBelFWOS(book, session, Aankoop(50, 1), fonds));
  ASSERT_EQ(book.WOS.Count(), 7);
  // The cost part of the first booking (code 1).
  WOSPointer kosten = nullptr;
  // The link code alone fits three parts, so the description picks out the cost part. Starting
  // from a part other than the first shows that the delete finds its companions on both sides.
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
    if (p->OSCode == 1 && p->Omschrijving == "Kosten Overschrijving beleggingsfonds") kosten = p;
  ASSERT_NE(kosten, nullptr);
  ASSERT_TRUE(DeleteWOS(book, kosten, true, true, true));
  EXPECT_EQ(book.WOS.Count(), 4);
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) EXPECT_NE(p->OSCode, 1);
  int inBuffer = 0;
  // The whole booking is in the buffer, not just the part that was pointed at, so an undo could
  // bring back all three.
  for (WOSPointer p = book.UndoWOSFirst(); p; p = p->Next()) ++inBuffer;
  EXPECT_EQ(inBuffer, 3);
  // Deleting the second booking leaves the totals as they were before both.
  DeleteWOS(book, book.FirstWOS()->Next(), true, true, false);
  // After the first delete the second place held the main part of the other booking. Deleting it
  // took its two companions along: 4 - 3 = 1.
  EXPECT_EQ(book.WOS.Count(), 1);
  for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_DOUBLE_EQ(Totals()[i], totals[i]) << i;
}

TEST_F(FundBooking, APartKeptByTheClosedYearGuardEndsTheDeletion) {
  ASSERT_TRUE(InsertBelFWOS(book, session, Aankoop(100, 1), fonds));
  host.AnswerLocked(false);  // the part asked for
  host.AnswerLocked(true);   // the next part: kept
  EXPECT_TRUE(DeleteWOS(book, book.FirstWOS(), false, false, false));
  // Three parts, one deleted and one kept, after which the third is not asked about: two answers
  // were enough. The result above is still true, because the part that was asked for is gone.
  EXPECT_EQ(book.WOS.Count(), 2);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(TransactionStore, FutureTransactionsAndDeleteKVN) {
  for (int k = 1; k <= 4; ++k) {
    Overschrijvingen r = BookBuilder::Tx(bank, huur, kTransactionStoreToday + k, k);
    r.OpmerkingNummer = 10 + k;
    WOSRemark rem;
    rem.Nummer = 10 + k;
    book.WOSRemarks.Add(rem);
    // Future transactions are counted from 1, and the index that comes back is the place of the
    // new entry. A 0 is left free to mean refused.
    EXPECT_EQ(AddToekWOS(book, r), k);
  }
  // Kept to show below that deleting an entry in the middle moves the contents down and leaves the
  // blocks where they are, so a pointer to a block then shows another transaction.
  const WOSPointer secondBlock = book.ToekWOS[2];
  // A table from row on the screen to entry, here deliberately out of order: row 1 shows entry 4,
  // row 2 entry 2, row 3 entry 1 and row 4 entry 3. Without the shuffle a wrong translation could
  // go unnoticed.
  book.ToekWOSRows[1] = 4;
  book.ToekWOSRows[2] = 2;
  book.ToekWOSRows[3] = 1;
  book.ToekWOSRows[4] = 3;
  book.ToekWOSRowCount = 4;

  DeleteKVN(book, 2, true);
  ASSERT_EQ(book.ToekWOSCount(), 3);
  EXPECT_EQ(book.ToekWOS[2], secondBlock);  // the block stays, its contents moved
  EXPECT_EQ(book.ToekWOS[2]->Bedrag, 3);
  EXPECT_EQ(book.ToekWOS[3]->Bedrag, 4);
  // Row 2 showed the deleted entry and becomes 0, and entries above 2 come down by one: 4 becomes
  // 3, 3 becomes 2 and 1 stays. Counting starts at row 1, so element 0 is skipped.
  EXPECT_EQ(std::vector<int32_t>(book.ToekWOSRows.begin() + 1, book.ToekWOSRows.begin() + 5),
            (std::vector<int32_t>{3, 0, 1, 2}));
  ASSERT_EQ(book.WOSRemarks.Count(), 3);
  // The remarks were 11 to 14 and 12 went with its transaction, which brings 13 to the second
  // place.
  EXPECT_EQ(book.WOSRemarks[2].Nummer, 13);

  // The last entry: only its block goes, and is freed.
  const WOSHandle lastBlock = book.WOS.HandleOf(book.ToekWOS[3]);
  EXPECT_EQ(book.WOS.LiveBlocks(), 3u);
  // The last argument is false this time, so the remark of this entry is left alone and their
  // number stays at 3.
  DeleteKVN(book, 3, false);
  EXPECT_EQ(book.ToekWOSCount(), 2);
  EXPECT_EQ(book.WOS.Resolve(lastBlock), nullptr);
  EXPECT_EQ(book.WOS.LiveBlocks(), 2u);
  EXPECT_EQ(book.ToekWOS[2]->Bedrag, 3);
  EXPECT_EQ(book.WOSRemarks.Count(), 3);

  // Indexes below 1 or beyond the last entry change nothing and show no message; with two entries
  // left, 0, -1 and 9 are all outside.
  DeleteKVN(book, 0, true);
  DeleteKVN(book, -1, true);
  DeleteKVN(book, 9, true);
  EXPECT_EQ(book.ToekWOSCount(), 2);
  EXPECT_EQ(host.Count(), 0u);
}

// The future transactions take no figure the list would refuse: they are booked into it later.
TEST_F(TransactionStore, FutureTransactionsRefuseWhatIsNoAmountOrDate) {
  // The same reason as for the list, but with another ending that names the future transaction and
  // leaves out the mail address.
  const std::string geenBedrag =
      "Kasvolo heeft geprobeerd een overschrijving op te slaan met een bedrag dat geen geldig getal is of te groot "
      "is! De toekomstige overschrijving is niet opgeslagen.";
  const std::string geenDatum =
      "Kasvolo heeft geprobeerd een overschrijving op te slaan zonder vanbron, naarbron, jaar of datum! De "
      "toekomstige overschrijving is niet opgeslagen.";
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // As in the other tables, one change to a record that would be accepted. An empty message stands
  // for a record that is stored.
  struct Case {
    const char* name;
    std::function<void(Overschrijvingen&)> change;
    std::string message;  // empty: stored
  };
  // An infinite date has to be refused beside NaN, as it would pass a plain test for being filled
  // in or lying in the future. The last two cases lie exactly on the limit and are accepted with
  // either sign.
  const Case cases[] = {
      {"amount 1E307", [](auto& r) { r.Bedrag = r.OrigineelBedrag = 1e307; }, geenBedrag},
      {"amount infinite", [inf](auto& r) { r.Bedrag = inf; }, geenBedrag},
      {"amount minus infinite", [inf](auto& r) { r.Bedrag = -inf; }, geenBedrag},
      {"amount NaN", [nan](auto& r) { r.Bedrag = nan; }, geenBedrag},
      {"amount a cent past the limit", [](auto& r) { r.Bedrag = -kMaxBedrag - 0.01; }, geenBedrag},
      {"amount as entered NaN", [nan](auto& r) { r.OrigineelBedrag = nan; }, geenBedrag},
      {"costs infinite", [inf](auto& r) { r.Kosten = inf; }, geenBedrag},
      {"shares NaN", [nan](auto& r) { r.AantalAandelen = nan; }, geenBedrag},
      {"price 1E300", [](auto& r) { r.PrijsPerAandeel = 1e300; }, geenBedrag},
      {"date NaN", [nan](auto& r) { r.Datum = nan; }, geenDatum},
      {"date infinite", [inf](auto& r) { r.Datum = inf; }, geenDatum},
      {"amount at the limit", [](auto& r) { r.Bedrag = r.OrigineelBedrag = kMaxBedrag; }, ""},
      {"amount minus the limit", [](auto& r) { r.Bedrag = -kMaxBedrag; }, ""},
  };
  // The book is not cleared between the cases, so this counts what should be in it by now. It is
  // raised in the comparison of the index, once for each accepted case.
  int stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.Clear();
    Overschrijvingen r = BookBuilder::Tx(bank, huur, kTransactionStoreToday + 10, 12.5);
    c.change(r);
    const int index = AddToekWOS(book, r);
    if (c.message.empty()) {
      EXPECT_EQ(index, ++stored);
      EXPECT_EQ(host.Count(), 0u);
    } else {
      EXPECT_EQ(index, 0);
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_EQ(host.LastBox().message, c.message);
      EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
    }
    EXPECT_EQ(book.ToekWOSCount(), stored);
    // A refused record may not leave a block behind either, so the live blocks keep step with the
    // stored entries.
    EXPECT_EQ(book.WOS.LiveBlocks(), static_cast<std::size_t>(stored));
  }
}

TEST_F(TransactionStore, SortWOSOnASortedList) {
  for (int day = 1; day <= 5; ++day) InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, day), day));
  const auto numbers = Numbers();
  SortWOS(book);
  // The text gives the number of transactions moved and of walks along the list. One walk is
  // enough to find that nothing has to move, and the message appears all the same.
  EXPECT_EQ(host.LastBox().message, "Overschrijvingen gesorteerd, 0 overschrijvingen omgewisseld (1 loops)");
  EXPECT_EQ(host.LastBox().caption, "Informatie");
  EXPECT_EQ(Numbers(), numbers);
}

TEST_F(TransactionStore, SortWOSMovesTheFewestThatMust) {
  // A book read in file order with dates 5, 3, 4, 1 (numbers 1..4).
  const int days[] = {5, 3, 4, 1};
  int nr = 0;
  for (int day : days) {
    Overschrijvingen r = BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, day), day);
    r.OSNummer = ++nr;
    // Append puts the block at the tail without looking at its date, which is how the list gets
    // out of order here; InsertWOS would have placed it by date.
    book.WOS.Append(book.WOS.NewBlock(r));
  }
  // Append leaves the counter alone, so it is set by hand. The booking at the end of the test then
  // gets 5 and not a number that is already in use.
  book.LastWOSNumber = nr;
  SortWOS(book);
  // 3 and 4 stand in date order; 5 and 1 move (one walk looks, one places).
  EXPECT_EQ(host.LastBox().message, "Overschrijvingen gesorteerd, 2 overschrijvingen omgewisseld (2 loops)");
  // By date this is 1, 3, 4 and 5 January, which carry the numbers 4, 2, 3 and 1.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{4, 2, 3, 1}));
  EXPECT_TRUE(book.WOS.IsSortedByDate());
  // Sorted again, insertion finds its place by date: behind the other of its day.
  InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, 4), 9));
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{4, 2, 3, 5, 1}));
}

TEST_F(TransactionStore, SortWOSAfterDatesChangedInPlace) {
  for (int day = 1; day <= 3; ++day) InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 1, day), day));
  book.FirstWOS()->Datum = EncodeDate(2024, 1, 9);  // e.g. interest dates now count
  SortWOS(book);
  // The first transaction moved from the 1st to the 9th and belongs at the end. The other two are
  // still in order between themselves and stay where they are, so one move does it.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(host.LastBox().message, "Overschrijvingen gesorteerd, 1 overschrijvingen omgewisseld (2 loops)");
}

// A book an earlier version wrote out of date order, read as it stands in its file: SortWOS puts
// each transaction behind the last of its day in the order of the file, so every day reads as it
// was booked and every balance after a row is one the account had. One transaction far from its
// place no longer leaves the list out of order after 501 passes.
TEST_F(TransactionStore, SortWOSKeepsEveryDayInTheOrderOfTheFile) {
  // One line of the made-up file, with the amount as the bank sees it: what comes in is positive
  // and what goes out is negative.
  struct Tx {
    int day;
    double bedrag;  // into the bank when positive
    const char* oms;
  };
  // The sign becomes the direction, and the stored amount is positive in both cases. The list
  // keeps the order of the file, and the totals are rebuilt afterwards because the blocks did not
  // pass through InsertWOS.
  const auto read = [this](const std::vector<Tx>& file) {
    int nr = 0;
    for (const Tx& t : file) {
      Overschrijvingen r = t.bedrag > 0 ? BookBuilder::Tx(huur, bank, EncodeDate(2024, 3, t.day), t.bedrag, t.oms)
                                        : BookBuilder::Tx(bank, huur, EncodeDate(2024, 3, t.day), -t.bedrag, t.oms);
      r.OSNummer = ++nr;
      r.Code = "KV";
      r.Kenmerk = std::string("Kenmerk ") + t.oms;
      r.RelatieNummer = 3;
      book.WOS.Append(book.WOS.NewBlock(r));
    }
    book.LastWOSNumber = nr;
    RebuildSaldos(book, 0, 0, false);
  };
  // The bank's transactions of a day with the balance after each.
  using TDay = std::vector<std::pair<std::string, double>>;
  // Starts from the balance at the end of the day before and adds the transactions in list order,
  // so both a wrong order and a wrong balance show up. It skips other days instead of stopping at
  // them, and so does not rely on a sorted list.
  const auto day = [this](int d) {
    TDay out;
    double saldo = BronSaldoOnDate(book, bank, EncodeDate(2024, 3, d) - 1, true);
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
      if (p->Datum != EncodeDate(2024, 3, d)) continue;
      saldo += p->NaarBron == bank ? p->Bedrag : -p->Bedrag;
      out.emplace_back(p->Omschrijving, saldo);
    }
    return out;
  };

  // The 3rd and the 4th are mixed in the file. Per day the order is Brood, Melk, Kaas and Huur,
  // Koffie, Krant, and that is the order the sort has to keep.
  read({{1, 1000, "Loon"}, {4, -500, "Huur"}, {3, -5, "Brood"}, {4, -3, "Koffie"}, {3, -2, "Melk"}, {4, -1, "Krant"},
        {3, -4, "Kaas"}});
  ASSERT_FALSE(book.WOS.IsSortedByDate());
  SortWOS(book);
  EXPECT_TRUE(book.WOS.IsSortedByDate());
  EXPECT_EQ(day(1), (TDay{{"Loon", 1000}}));
  // The day before ends at 1000, and 5, 2 and 4 go off: 995, 993 and 989. The next day continues
  // from 989.
  EXPECT_EQ(day(3), (TDay{{"Brood", 995}, {"Melk", 993}, {"Kaas", 989}}));
  EXPECT_EQ(day(4), (TDay{{"Huur", 489}, {"Koffie", 486}, {"Krant", 485}}));
  // Loon and the three of 3 March stand in date order; the three of 4 March move.
  EXPECT_EQ(host.LastBox().message, "Overschrijvingen gesorteerd, 3 overschrijvingen omgewisseld (2 loops)");

  // 600 in order over 20 days, then the month's first booking last in the file.
  for (WOSPointer p = book.FirstWOS(); p; p = book.FirstWOS()) {
    // A block is taken out of the list before it is released; the other way round the list would
    // still point to it. The loop goes on from the new head, as the released block can no longer
    // give its successor.
    book.WOS.Unlink(p);
    book.WOS.Release(p);
  }
  std::vector<Tx> file;
  // Thirty payments of 1 a day from the 2nd to the 21st, as i / 30 runs from 0 to 19. The first of
  // each day has its own name, so a reordering within the day can be seen.
  for (int i = 0; i < 600; ++i) file.push_back({2 + i / 30, -1, i % 30 == 0 ? "Eerste" : "Pin"});
  file.push_back({1, 1000, "Loon"});
  read(file);
  SortWOS(book);
  EXPECT_TRUE(book.WOS.IsSortedByDate());
  EXPECT_EQ(book.FirstWOS()->Omschrijving, "Loon");
  // The 1000 of the 1st counts before all others once it is in its place: 999 after the first
  // payment of the 2nd and, after 600 payments, 400 at the end of the 21st.
  EXPECT_EQ(day(2).front(), (std::pair<std::string, double>{"Eerste", 999}));
  EXPECT_EQ(day(21).back(), (std::pair<std::string, double>{"Pin", 400}));
  EXPECT_EQ(host.LastBox().message, "Overschrijvingen gesorteerd, 1 overschrijvingen omgewisseld (2 loops)");
}

TEST_F(TransactionStore, BronnenActiveInYear) {
  struct Case {
    int a, b, year;
    bool expected;
  };
  // Both sources have to be active in the year, in either order of the arguments. Years outside
  // the book, the empty source 0 and the unknown source 77 give false instead of reading beyond a
  // table.
  const Case cases[] = {
      {bank, huur, 2022, true}, {bank, huur, 2024, true}, {bank, huur, 2021, false}, {bank, huur, 2025, false},
      {bank, oud, 2023, false}, {oud, bank, 2024, true},  {bank, 0, 2023, false},    {bank, 77, 2023, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BronnenActiveInYear(book, c.a, c.b, c.year), c.expected) << c.a << " " << c.b << " " << c.year;
}

TEST(ReportWOSError, AdvisesToCloseWithoutSaving) {
  ScriptedDialogHost host;
  // The first argument ends up behind the fixed name KVOverschrijvingen, the second completes the
  // sentence about what went wrong, and the third is shown as the error text. Swapped arguments
  // would still compile, as all three are texts.
  ReportWOSError("InsertWOS", "invoegen van een overschrijving", "geen geheugen");
  EXPECT_EQ(host.LastBox().message,
            "Fout in Procedure\rEr heeft zich een fout voorgedaan bij het invoegen van een overschrijving! Dit kan "
            "ernstige gevolgen hebben voor de betrouwbaarheid van de data. Daarom wordt u aangeraden om het bestand "
            "af te sluiten zonder op te slaan en opnieuw te beginnen (in Bestandsmenu).\r\rFunctie: "
            "KVOverschrijvingen - InsertWOS\rFoutmelding: geen geheugen");
}

}  // namespace
}  // namespace kv
