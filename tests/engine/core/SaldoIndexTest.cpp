// A source's totals of a period, its balance on a date and a recurring transaction's last booking
// are read from the book's index of its transactions by source: held to the walk of the list they
// replaced (SaldoWalk.h), to the bit, on a small synthetic book of every kind of source and on the
// sample book, and again after each change to the book that the index must follow: a booking, a
// delete and its undo, a re-valuation that rewrites price parts in place, start balances carried
// anew, a new book year, a list out of date order and the switch to interest dates.
#include <gtest/gtest.h>

#include "BookFileTestUtil.h"
#include "SaldoWalk.h"
#include "SmallSyntheticBook.h"
#include "TestPaths.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/storage/KVReadBookFile.h"

namespace kv::test {
namespace {

// The synthetic book in a small size: 30 sources (bank accounts, an asset, a loan, income and
// expenses, two funds with their four sources each) over 2019..2022, 3,000 transactions, with
// recurring transactions of which some were booked, on a few days more than once.
class SaldoIndexSynthetic : public ::testing::Test {
protected:
  SaldoIndexSynthetic() {
    host.Attach(files.book);
    BuildSyntheticBook(files.ctx, SmallSyntheticBookSpec());
    for (int k = 1; k <= 4; ++k) {
      AutoOverschrijvingen r;
      r.Jaar = 2022;
      r.VanBron = 1;
      r.NaarBron = static_cast<uint16_t>(6 + k);
      r.Bedrag = 25 * k;
      r.Omschrijving = "Vaste last " + std::to_string(k);
      r.StartJaar = 2022;
      r.StartMaand = 1;
      r.StartDag = 5;
      r.EindJaar = 2030;
      r.EindMaand = 12;
      r.EindDag = 31;
      r.PerX = 1;
      r.PerMaand = 1;
      r.HerhalingModus = 1;
      book.AutoWOS.Add(r);
      // The first two were booked for some months; two bookings of one share a day.
      for (int m = 1; k <= 2 && m <= 3 + k; ++m) {
        Overschrijvingen t = BookBuilder::Tx(1, r.NaarBron, EncodeDate(2022, m, k == 1 && m == 3 ? 5 : 4 + k),
                                             r.Bedrag, "VASTE LAST " + std::to_string(k) + " maand " + std::to_string(m));
        t.AOSCode = m;
        t.AOSJaar = 2022;
        EXPECT_TRUE(InsertWOS(book, session, t));
      }
    }
    Overschrijvingen extra = BookBuilder::Tx(1, 8, EncodeDate(2022, 3, 5), 25, "Vaste last 1 maand 4 vooruit");
    extra.AOSCode = 4;
    extra.AOSJaar = 2022;
    EXPECT_TRUE(InsertWOS(book, session, extra));
  }

  // The index is asked first, so that what follows shows it following the change.
  void Check(const std::string& what) {
    ExpectSaldosAsWalked(book, what);
    ExpectAutoOSAsWalked(book, what);
  }

  TBookFiles files;
  Book& book = files.book;
  Session& session = files.session;
  ScriptedDialogHost host;
};

TEST_F(SaldoIndexSynthetic, TotalsBalancesAndLastBookingsAreThoseOfTheWalk) {
  Check("synthetisch boek");
  int booked = 0, walkedPeriod = 0, walkedYear = 0;
  TDateTime date = 0;
  for (const AutoOverschrijvingen& r : book.AutoWOS)
    booked += WalkedLastAutoOSBooking(book, r, walkedPeriod, walkedYear, date) ? 1 : 0;
  EXPECT_EQ(booked, 2) << "the fixture books two of the four recurring transactions";
}

TEST_F(SaldoIndexSynthetic, FollowsBookingsDeletesAndTheirUndo) {
  Check("vooraf");
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(2, 9, EncodeDate(2021, 7, 14), 123.45, "Nieuw")));
  // A transaction from a source to itself, which a book read may hold (the store refuses one).
  book.WOS.LinkByDate(book.WOS.NewBlock(BookBuilder::Tx(9, 9, EncodeDate(2021, 7, 14), 7.5, "Naar zichzelf")));
  Check("na een boeking");
  Overschrijvingen late = BookBuilder::Tx(1, 8, EncodeDate(2022, 6, 5), 25, "Vaste last 1 juni");
  late.AOSCode = 6;
  late.AOSJaar = 2022;
  ASSERT_TRUE(InsertWOS(book, session, late));
  Check("na de boeking van een vaste last");

  WOSPointer victim = book.FirstWOS();
  for (int k = 0; k < 1500; ++k) victim = victim->Next();
  ASSERT_TRUE(DeleteWOS(book, victim, true, false, true));
  Check("na verwijderen");
  RestoreDeletedWOS(book);
  Check("na terugzetten");
}

TEST_F(SaldoIndexSynthetic, FollowsStartBalancesAndPriceResultsChangedInPlace) {
  Check("vooraf");
  // A start balance entered by hand and carried into the later years.
  book.Bronnen[2].Startsaldo[YearSlot(2019)] += 1000.01;
  RebuildBronSaldo(book, 2, 2019, 2022);
  Check("na een startsaldo");
  // A price change: the re-valuation rewrites its amount and direction without touching the list.
  const belegingsfondsen& f = book.Belfondsen[1];
  Overschrijvingen koop = BookBuilder::Tx(1, f.BronNr, EncodeDate(2020, 2, 3), 500, "Aankoop");
  koop.AantalAandelen = 50;
  koop.PrijsPerAandeel = 10;
  ASSERT_TRUE(InsertBelFWOS(book, session, koop, 1));
  RebuildBelfonds(book, session, 2019, 1, true);
  Check("na een aankoop");
  Overschrijvingen koers = BookBuilder::Tx(f.KoersBronNr, f.BronNr, EncodeDate(2020, 9, 1), 0, "Koerswijziging");
  koers.PrijsPerAandeel = 12.5;
  ASSERT_TRUE(InsertWOS(book, session, koers));
  RebuildBelfonds(book, session, 2020, 1, true);
  Check("na een koerswijziging");
}

TEST_F(SaldoIndexSynthetic, FollowsANewBookYearAtEitherEnd) {
  Check("vooraf");
  TNieuwBoekjaar na;
  na.AutoOS = true;
  host.Answer(mrYes);  // carry the start balance of the bank accounts that do not
  ASSERT_EQ(AddBoekjaar(book, session, na, nullptr), 2023);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(1, 7, EncodeDate(2023, 2, 2), 40, "In het nieuwe jaar")));
  Check("na een jaar achteraan");
  TNieuwBoekjaar voor;
  voor.VoorEerste = true;
  host.Answer(mrYes);
  ASSERT_EQ(AddBoekjaar(book, session, voor, nullptr), 2018);
  Check("na een jaar vooraan");
}

TEST_F(SaldoIndexSynthetic, AListOutOfDateOrderAndInterestDatesAreWalkedAlike) {
  Check("vooraf");
  // A transaction linked at the head against the order of dates, as a book may be read.
  WOSPointer n = book.WOS.NewBlock(BookBuilder::Tx(1, 7, EncodeDate(2022, 11, 30), 99.99, "Verkeerd gesorteerd"));
  book.WOS.LinkBefore(n, book.FirstWOS());
  ASSERT_FALSE(book.WOS.IsSortedByDate());
  Check("lijst niet op datum");
  SortWOS(book);
  Check("na sorteren");
  // Interest dates a few days before the booking dates, some across the turn of a year.
  int k = 0;
  for (WOSPointer t = book.FirstWOS(); t; t = t->Next())
    if (++k % 7 == 0) t->RenteDatum = t->BoekDatum - k % 9;
  RenteBoekDatumsExecute(book);
  ASSERT_TRUE(book.Opties.ShowRenteDate);
  Check("op rentedatum");
}

TEST_F(SaldoIndexSynthetic, ADateWithATimeOfDayIsWalkedUntilItGoes) {
  Check("vooraf");
  ASSERT_TRUE(book.SaldoIndex.IsMade(book));
  // Noon of a day the index holds other transactions of, between them in the list.
  WOSPointer noon = book.WOS.NewBlock(BookBuilder::Tx(1, 7, EncodeDate(2021, 5, 3) + 0.5, 12.34, "Om twaalf uur"));
  book.WOS.LinkByDate(noon);
  book.SaldoIndex.Make(book);
  EXPECT_FALSE(book.SaldoIndex.IsMade(book)) << "a time of day is no day number";
  Check("een datum met een tijd");
  EXPECT_FALSE(book.SaldoIndex.IsMade(book));
  ASSERT_TRUE(DeleteWOS(book, noon, true, false, true));
  Check("na verwijderen");
  EXPECT_TRUE(book.SaldoIndex.IsMade(book)) << "the questions after the change made it again";
}

TEST(SaldoIndexSample, TotalsBalancesAndLastBookingsAreThoseOfTheWalk) {
  TBookFiles f;
  ScriptedDialogHost host;
  host.Attach(f.book);
  ASSERT_TRUE(ReadBookBytes(ReadFileBytes(ShareDir() / "data" / "KVVoorbeeld.KVD"), "KVVoorbeeld.KVD", f.ctx));
  ASSERT_GT(f.book.WOS.Count(), 100);
  ExpectSaldosAsWalked(f.book, "voorbeeldboek");
  ExpectAutoOSAsWalked(f.book, "voorbeeldboek");
}

}  // namespace
}  // namespace kv::test
