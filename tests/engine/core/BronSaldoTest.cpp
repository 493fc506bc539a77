// Balances of single sources: on a date, at the end of a year, carried from year to year,
// rebuilt from the list, averaged over a period, and the period totals and statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalanceFixture.h"
#include "engine/core/KZSaldos.h"

namespace kv {
namespace {

// The line of an error report that names where it happened.
std::string Where(const std::string& routine) { return std::string("Functie: KZSaldos - ") + routine + "\r"; }

// Sources are numbered in the order they are built, starting at 1, and the tests use the stored
// numbers. The second argument of Bron is the source type: 1 for the accounts, 3 for the salary, 4
// for the rent.
class BronSaldo : public BalanceFixture {
protected:
  BronSaldo() : BalanceFixture(D(2024, 6, 15), 2022, 2024) {
    bank = build.Bron("Betaalrekening", 1);
    spaar = build.Bron("Spaarrekening", 1);
    salaris = build.Bron("Salaris", 3);
    huur = build.Bron("Huur", 4);
    oud = build.Bron("Oude rekening", 1, {2022, 2024});  // not in 2023
    groepen.Startsaldo(bank, 2024, 1000);
    // The balance is put in a year in which the source is not active, so a zero answer for 2023
    // can only come from the activity check and not from an empty table.
    groepen.Startsaldo(oud, 2023, 500);
  }

  int bank = 0, spaar = 0, salaris = 0, huur = 0, oud = 0;
};

TEST_F(BronSaldo, OnDateCountsTheYearsTransactionsBeforeOrThroughTheDay) {
  Boek(bank, huur, D(2023, 12, 31), 50);  // last year: arrives through the start balance only
  Boek(salaris, bank, D(2024, 3, 1), 2000);
  Boek(bank, huur, D(2024, 3, 1), 750);
  Boek(bank, spaar, D(2024, 3, 10), 100);
  struct Case {
    TDateTime date;
    bool includeDay;
    double saldo;
  };
  // Worked through: the start balance is 1000, 1 March adds 2000 and takes 750, giving 2250, and
  // 10 March takes 100, giving 2150. With includeDay false, the bookings of the asked day itself
  // are left out, so 1 March still shows 1000.
  const Case cases[] = {
      {D(2024, 1, 1), false, 1000}, {D(2024, 1, 1), true, 1000},   {D(2024, 3, 1), false, 1000},
      {D(2024, 3, 1), true, 2250},  {D(2024, 3, 10), false, 2250}, {D(2024, 3, 10), true, 2150},
      {D(2024, 12, 31), true, 2150},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, bank, c.date, c.includeDay), c.saldo)
        << FormatDateTime("dd-mm-yyyy", c.date, DutchFormatSettings()) << " includeDay " << c.includeDay;
  // The year-end balance from the tables agrees with the walk.
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, bank, 2024), 2150);
  EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, spaar, D(2024, 3, 10), true), 100);
  // Errors are shown as boxes through the host, so a count of zero proves that no routine above
  // reported one.
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BronSaldo, InactiveYearAndNoSourceGiveZeroQuietly) {
  EXPECT_EQ(BronSaldoOnDate(book, oud, D(2023, 6, 1), true), 0);  // its 2023 table holds 500
  // Source numbers of zero and below mean "no source" and give 0 without a message. A positive
  // number that is not in the book, such as 99 in the next test, is an error instead.
  EXPECT_EQ(BronSaldoOnDate(book, 0, D(2024, 6, 1), true), 0);
  EXPECT_EQ(BronSaldoOnDate(book, -3, D(2024, 6, 1), true), 0);
  EXPECT_EQ(BronYearSaldo(book, 0, 2024), 0);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BronSaldo, UnknownSourceOrYearIsReportedNotRead) {
  EXPECT_EQ(BronSaldoOnDate(book, 99, D(2024, 6, 1), true), 0);
  EXPECT_EQ(BronSaldoOnDate(book, bank, D(1979, 12, 31), true), 0);
  ASSERT_EQ(host.Count(), 2u);
  for (const TShownBox& box : host.Boxes()) {
    EXPECT_EQ(box.caption, "Fout");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the text.
    EXPECT_EQ(box.message.rfind("Fout in Functie\r", 0), 0u) << box.message;
    EXPECT_NE(box.message.find(Where("BronSaldoOnDate")), std::string::npos) << box.message;
  }
}

// A book of 2000..2005 whose tables are filled by hand: RebuildBronSaldo reads only them.
class CarryOver : public BalanceFixture {
protected:
  CarryOver() : BalanceFixture(D(2005, 12, 31), 2000, 2005) { bron = build.Bron("Rekening", 1); }
  // Sets one year directly: its start balance, whether that balance is linked to the year before
  // (gekoppeld), and the totals received and paid. A linked start is recomputed by the rebuild; an
  // unlinked one counts as entered and keeps its value, apart from rounding.
  void Year(int y, double start, bool gekoppeld, double received, double paid) {
    groepen.Startsaldo(bron, y, start, gekoppeld);
    book.Bronnen[bron].Inkomsten[YearSlot(y)] = received;
    book.Bronnen[bron].Uitgaven[YearSlot(y)] = paid;
  }
  double Start(int y) const { return book.Bronnen[bron].Startsaldo[YearSlot(y)]; }

  int bron = 0;
};

TEST_F(CarryOver, AnEnteredStartBalanceStopsTheRippleAndFeedsTheYearsAfterIt) {
  // Binary-exact amounts, so that the halves below are true ties.
  Year(2000, 100.0625, false, 30, 0);
  // The zero starts of linked years are placeholders. 2001 becomes 100.0625 + 30 = 130.0625, and
  // 2002 becomes 130.0625 + 0.0625 = 130.125 before rounding.
  Year(2001, 0, true, 0.0625, 0);
  Year(2002, 0, true, 100, 0.5);
  Year(2003, 500.125, false, 10, 0);  // entered by the user
  Year(2004, 0, true, 0, 10.125);
  Year(2005, 0, true, 0, 0);
  RebuildBronSaldo(book, bron, 2000, 2005);
  EXPECT_DOUBLE_EQ(Start(2000), 100.0625);  // fromYear itself is not touched
  EXPECT_DOUBLE_EQ(Start(2001), 130.0625);  // before 2002 the full precision stays
  EXPECT_DOUBLE_EQ(Start(2002), 130.12);    // 130.125 to whole cents, the half to even
  EXPECT_DOUBLE_EQ(Start(2003), 500.12);    // entered, but rounded all the same
  EXPECT_DOUBLE_EQ(Start(2004), 510.12);    // derived from the entered 2003
  // 510.12 less the 10.125 paid in 2004 is 499.995, which rounds to 500.00.
  EXPECT_DOUBLE_EQ(Start(2005), 500.0);
  // A change in 2002 ripples only as far as the entered year.
  book.Bronnen[bron].Inkomsten[YearSlot(2002)] = 200;
  RebuildBronSaldo(book, bron, 2002, 2005);
  // 2002 now ends 100 higher, but 2003 is not linked to it, so 2003 and the years that derive from
  // it keep their values.
  EXPECT_DOUBLE_EQ(Start(2003), 500.12);
  EXPECT_DOUBLE_EQ(Start(2004), 510.12);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(CarryOver, AYearAfterAnInactiveYearIsLeftAlone) {
  Year(2001, 40, false, 60, 0);
  // The 7 must be overwritten: 2001 ends at 40 + 60 = 100, and that is carried into 2002 even
  // though 2002 itself is made inactive below. What counts is whether the year before is active.
  Year(2002, 7, true, 0, 0);
  Year(2003, 0, true, 0, 0);
  book.Bronnen[bron].SubPagina[YearSlot(2002)] = 0;
  RebuildBronSaldo(book, bron, 2000, 2005);
  EXPECT_DOUBLE_EQ(Start(2002), 100);  // 2001 exists: carried
  EXPECT_DOUBLE_EQ(Start(2003), 0);    // 2002 does not: untouched
}

TEST_F(CarryOver, AYearBeyondTheTablesIsReportedAfterTheYearsBeforeIt) {
  WBronnen& b = book.Bronnen[bron];
  // The fixture covers only 2000 to 2005, so these years have to be made active and linked by hand
  // before anything can be carried into them.
  for (int y = 2048; y <= 2050; ++y) {
    b.SubPagina[YearSlot(y)] = 1;
    b.GekoppeldStartsaldo[YearSlot(y)] = 1;
  }
  b.Startsaldo[YearSlot(2048)] = 10;
  b.Inkomsten[YearSlot(2049)] = 5;
  // 2051 lies past the last table year. The starts of 2049 (10) and 2050 (10 + 5 = 15) are still
  // written before the error is reported, so a failed rebuild leaves its earlier results in place.
  RebuildBronSaldo(book, bron, 2048, 2051);
  EXPECT_DOUBLE_EQ(b.Startsaldo[YearSlot(2049)], 10);
  EXPECT_DOUBLE_EQ(b.Startsaldo[YearSlot(2050)], 15);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout in Procedure\r", 0), 0u);
  EXPECT_NE(host.LastBox().message.find(Where("RebuildBronSaldo")), std::string::npos);
}

TEST_F(BronSaldo, RebuildSaldosTakesTheYearFromTheChosenDateAndRestoresEveryTotal) {
  Overschrijvingen t = BookBuilder::Tx(bank, huur, D(2023, 12, 30), 80);
  // The booking date lies in 2023 and the interest date in 2024, so the choice of date decides
  // which book year the 80 belongs to.
  t.RenteDatum = D(2024, 1, 2);
  ASSERT_TRUE(InsertWOS(book, session, t));
  Boek(salaris, bank, D(2023, 5, 1), 300);
  groepen.Startsaldo(bank, 2023, 200);
  groepen.Startsaldo(bank, 2024, 0, true);
  book.Bronnen[huur].Inkomsten[YearSlot(2022)] = 12345;  // a stale total

  RebuildSaldos(book, 10, 30, true);
  // The first two numbers are the start and the length of the progress range: 10 + 30 ends at 40.
  EXPECT_EQ(host.lastProgressPosition, 40);
  EXPECT_EQ(book.Bronnen[huur].Inkomsten[YearSlot(2022)], 0);
  EXPECT_EQ(book.Bronnen[huur].Inkomsten[YearSlot(2023)], 80);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Startsaldo[YearSlot(2024)], 200 + 300 - 80);

  book.Opties.ShowRenteDate = true;
  RebuildSaldos(book, 0, 1, false);
  EXPECT_EQ(book.LastWOS()->Boekjaar, 2024);  // the interest date decides now
  EXPECT_EQ(book.Bronnen[huur].Inkomsten[YearSlot(2023)], 0);
  EXPECT_EQ(book.Bronnen[huur].Inkomsten[YearSlot(2024)], 80);
  // The 80 now counts in 2024, so 2023 ends at 200 + 300 = 500. The carried start balance follows
  // the same choice of date as the totals.
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Startsaldo[YearSlot(2024)], 200 + 300);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BronSaldo, RebuildSaldosReportsATransactionWithoutSourceAndStillEndsTheProgress) {
  Boek(salaris, bank, D(2024, 5, 1), 300);
  // The number is changed after the insert, so the damage is found by the rebuild. The book has
  // five sources and 77 is none of them.
  book.FirstWOS()->NaarBron = 77;  // a damaged book
  RebuildSaldos(book, 0, 60, true);
  // The progress reaches 0 + 60 in spite of the error, so a progress display is not left hanging
  // halfway.
  EXPECT_EQ(host.lastProgressPosition, 60);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find(Where("RebuildSaldos")), std::string::npos);
}

TEST_F(BronSaldo, GemSaldoWeighsEachBalanceByItsDays) {
  Boek(salaris, bank, D(2024, 1, 11), 310);
  // The end day has no weight: 1 to 31 January counts as 30 days. The sum is 10 × 1000 + 10 × 1310
  // + 10 × 1000 = 33100, divided by 30.
  Boek(bank, huur, D(2024, 1, 21), 310);
  // 10 days at 1000, 10 at 1310, 10 at 1000.
  EXPECT_NEAR(GemSaldo(book, bank, D(2024, 1, 1), D(2024, 1, 31)), 33100.0 / 30, 1e-9);
  // A transaction on the first day counts from that day on.
  EXPECT_NEAR(GemSaldo(book, bank, D(2024, 1, 11), D(2024, 1, 31)), (10 * 1310.0 + 10 * 1000) / 20, 1e-9);
  // Nothing happens: the balance at the start.
  EXPECT_DOUBLE_EQ(GemSaldo(book, bank, D(2024, 2, 1), D(2024, 2, 29)), 1000);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BronSaldo, GemSaldoOverAPeriodWithoutLengthIsZeroAndReported) {
  Boek(salaris, bank, D(2024, 1, 11), 310);
  // Equal dates give zero days to divide by, so the answer is 0 together with a report, not a
  // division.
  EXPECT_EQ(GemSaldo(book, bank, D(2024, 1, 11), D(2024, 1, 11)), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout in Functie\r", 0), 0u);
  EXPECT_NE(host.LastBox().message.find(Where("GemSaldo")), std::string::npos);
}

TEST_F(BronSaldo, PeriodTotalsIncludeBothEndDays) {
  // This booking and the one on 1 March lie one day outside the period on either side. Their
  // amount of 1 would show up in the totals if a boundary were off by a day.
  Boek(salaris, bank, D(2024, 1, 31), 1);
  Boek(salaris, bank, D(2024, 2, 1), 2000);
  Boek(bank, spaar, D(2024, 2, 10), 100);
  Boek(spaar, bank, D(2024, 2, 20), 30);
  Boek(bank, huur, D(2024, 2, 29), 750);
  Boek(bank, huur, D(2024, 3, 1), 1);
  // Starting from -1 shows that the routine sets both results itself and does not add to what the
  // caller passed in.
  double received = -1, paid = -1;
  InUitBronVanTot(book, bank, D(2024, 2, 1), D(2024, 2, 29), received, paid);
  EXPECT_DOUBLE_EQ(received, 2030);
  EXPECT_DOUBLE_EQ(paid, 850);
  InUitBronVanTotNetto(book, bank, false, D(2024, 2, 1), D(2024, 2, 29), received, paid);
  EXPECT_DOUBLE_EQ(received, 2030);
  EXPECT_DOUBLE_EQ(paid, 850);
  // Netted per counterpart: 100 to and 30 back from the savings account leave 70 paid.
  InUitBronVanTotNetto(book, bank, true, D(2024, 2, 1), D(2024, 2, 29), received, paid);
  EXPECT_DOUBLE_EQ(received, 2000);
  // The rent of 750 plus the net 70 to the savings account makes 820. The 30 that came back
  // disappears from the received side, leaving the salary of 2000.
  EXPECT_DOUBLE_EQ(paid, 820);
}

TEST(NetInUitPerBron, OnlyTheNetFlowRemainsOnItsOwnSide) {
  Book book;
  BookBuilder build(book, 2024, 2024);
  for (int i = 0; i < 3; ++i) build.Bron("Bron " + std::to_string(i), 1);
  // The index is the source number. Source 1 nets 100 - 30 to 70 received, source 2 nets to 70
  // paid, and source 3 cancels out to zero on both sides.
  std::vector<double> received = {9, 100, 30, 50};
  std::vector<double> paid = {9, 30, 100, 50};
  NetInUitPerBron(book, received, paid);
  EXPECT_EQ(received, (std::vector<double>{9, 70, 0, 0}));  // entry 0 is no source
  EXPECT_EQ(paid, (std::vector<double>{9, 0, 70, 0}));
}

TEST_F(BronSaldo, FromToBronMeasures) {
  Boek(bank, huur, D(2024, 1, 1), 750);
  Boek(bank, huur, D(2024, 2, 1), 760);
  Boek(bank, huur, D(2024, 3, 1), 740);
  Boek(bank, spaar, D(2024, 3, 2), 100);
  Boek(salaris, bank, D(2024, 3, 3), 2000);
  Boek(bank, huur, D(2024, 4, 1), 9999);  // after the period
  const TDateTime from = D(2024, 1, 1), to = D(2024, 3, 31);
  struct Case {
    int van, naar;
    uint8_t measure;
    double value;
  };
  // A source of -1 stands for any source: from bank to anywhere is 2250 + 100 = 2350. The
  // deviations of the rents from their mean 750 are 0, 10 and -10, so the standard deviation is
  // the root of 200 / (3 - 1), which is 10. Measures 0 and 7 do not exist and give 0.
  const Case cases[] = {
      {bank, huur, ftSum, 2250}, {bank, huur, ftMaximum, 760}, {bank, huur, ftMinimum, 740},
      {bank, huur, ftMean, 750}, {bank, huur, ftCount, 3},     {bank, huur, ftStdDev, 10},
      {bank, huur, 0, 0},        {bank, huur, 7, 0},           {bank, -1, ftSum, 2350},
      {-1, bank, ftCount, 1},    {-1, -1, ftCount, 5},         {bank, spaar, ftStdDev, 0},  // fewer than 3 values
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FromToBron(book, c.van, c.naar, c.measure, from, to), c.value)
        << c.van << " -> " << c.naar << " measure " << int(c.measure);
  // Direction matters: money went from bank to huur, not back. With no values at all, the mean,
  // the extremes and the deviation must also be 0.
  for (uint8_t measure = 1; measure <= 6; ++measure)
    EXPECT_EQ(FromToBron(book, huur, bank, measure, from, to), 0) << int(measure);
}

TEST_F(BronSaldo, ClassifyByBalanceAndResultSources) {
  const int fonds = build.Fonds("Wereldfonds");
  const belegingsfondsen& f = book.Belfondsen[fonds];
  const int lening = build.Bron("Hypotheek", 2);
  const int zonder = build.Bron("Zonder type", kBrontypeZonder);
  struct Case {
    int van, naar;
    uint8_t kind;
  };
  // Kind 1 is income, 0 an expense and 2 a transfer. The kind depends on which side holds a
  // balance: both or neither makes a transfer, only the payer an expense, only the receiver
  // income. A source without a type counts as one that holds no balance.
  const Case cases[] = {
      {bank, huur, 0},   {salaris, bank, 1},   {bank, spaar, 2},    {huur, salaris, 2},
      {bank, f.BronNr, 2}, {lening, bank, 2}, {bank, zonder, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyWOS(book, BookBuilder::Tx(c.van, c.naar, D(2024, 1, 1), 1)), c.kind) << c.van << " -> " << c.naar;
}

TEST_F(BronSaldo, APartOfAFundBookingIsJudgedByItsMainPart) {
  const int fonds = build.Fonds("Wereldfonds");
  const belegingsfondsen& f = book.Belfondsen[fonds];
  Overschrijvingen koop = BookBuilder::Tx(bank, f.BronNr, D(2024, 2, 1), 100);
  koop.AantalAandelen = 5;
  koop.PrijsPerAandeel = 20;
  // One purchase is stored as several transactions, among them one on the fund's cost source,
  // which is looked up next.
  ASSERT_TRUE(InsertBelFWOS(book, session, koop, fonds));
  const WOSPointer kosten = [&] {
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (p->NaarBron == f.KostenBronNr) return p;
    return WOSPointer{};
  }();
  ASSERT_NE(kosten, nullptr);
  // On its own, fund source to cost source would be an expense; the booking is a transfer.
  Overschrijvingen los = *kosten;
  // The code ties a part to its booking. Clearing it on a copy makes the copy stand alone, without
  // touching the record in the list.
  los.OSCode = 0;
  EXPECT_EQ(ClassifyWOS(book, los), 0);
  EXPECT_EQ(ClassifyWOS(book, *kosten), 2);
  EXPECT_EQ(FindWOSByCode(book, kosten->OSCode)->OSCode, kosten->OSCode);
  EXPECT_EQ(FindWOSByCode(book, 12345), nullptr);
}

TEST_F(BronSaldo, SignFollowsTheSourceTypeModeOnly) {
  const int lening = build.Bron("Hypotheek", 2);
  const int fonds = build.Bron("Fonds", 11);
  const int zonder = build.Bron("Zonder type", kBrontypeZonder);
  const int dividend = build.Bron("Dividend", 8);
  // With the mode off, the sign is 1 whatever the type. With it on, types 1, 2 and 11 keep 1,
  // while the other types tried here turn to -1.
  for (int bron : {bank, salaris, huur, lening, fonds, zonder, dividend}) EXPECT_EQ(BronSaldoSign(book, bron), 1);
  book.Opties.BronTypeMode = true;
  EXPECT_EQ(BronSaldoSign(book, bank), 1);
  EXPECT_EQ(BronSaldoSign(book, lening), 1);
  EXPECT_EQ(BronSaldoSign(book, fonds), 1);
  EXPECT_EQ(BronSaldoSign(book, salaris), -1);
  EXPECT_EQ(BronSaldoSign(book, huur), -1);
  EXPECT_EQ(BronSaldoSign(book, zonder), -1);
  EXPECT_EQ(BronSaldoSign(book, dividend), -1);
}

}  // namespace
}  // namespace kv
