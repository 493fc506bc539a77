// Investment funds: the yearly re-valuation that books price results, its handling of fund
// bookings with missing parts, the position on a date, purchases, sales, costs, dividend and
// return, and booking and changing price changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BalanceFixture.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZSaldos.h"

namespace kv {
namespace {

class Belfonds : public BalanceFixture {
protected:
  // Today is 15 June 2025 at noon, with 2024 and 2025 as book years. The half day shows whether
  // code that takes today's date drops the time.
  Belfonds() : BalanceFixture(D(2025, 6, 15) + 0.5, 2024, 2025) {
    session.CurBoekjaar = 2025;
    session.SelBoekjaar = 2025;
    bank = build.Bron("Beleggersrekening", 1);
    fonds = build.Fonds("Wereldfonds");
    belegingsfondsen& f = book.Belfondsen[fonds];
    f.DecimalenKoers = 2;
    f.VasteKosten = 1;
    f.StartAantal[YearSlot(2024)] = 10;
    f.StartKoers[YearSlot(2024)] = 20;
    // The fund has four sources of its own: one holding its value, and one each for price results,
    // costs and dividend. Their numbers are kept because the tests recognise the parts of a
    // booking by them.
    eigen = f.BronNr;
    koers = f.KoersBronNr;
    kosten = f.KostenBronNr;
    dividend = f.DividendBronNr;
    // Marks the 2025 start balance of the fund source as linked; the tests expect it to equal the
    // value at which 2024 closes, for example 315.00 after a price of 21.00.
    book.Bronnen[eigen].GekoppeldStartsaldo[YearSlot(2025)] = 1;
  }

  const belegingsfondsen& F() const { return book.Belfondsen[fonds]; }
  double Year(const std::array<double, kYearSlots>& table, int y) const { return table[YearSlot(y)]; }

  // A purchase (into the fund) or a sale with fixed costs, booked as one fund booking.
  void Koop(TDateTime d, double shares, double price, double amount, double cost) {
    FondsBoeking(bank, eigen, d, shares, price, amount, cost);
  }
  // For a sale the amount is what reaches the bank, after costs: 4 shares at 25 with 2 costs are
  // passed as 98. For a purchase it is what leaves the bank, costs included.
  void Verkoop(TDateTime d, double shares, double price, double amount, double cost) {
    FondsBoeking(eigen, bank, d, shares, price, amount, cost);
  }
  void FondsBoeking(int van, int naar, TDateTime d, double shares, double price, double amount, double cost) {
    Overschrijvingen r = BookBuilder::Tx(van, naar, d, amount);
    r.AantalAandelen = shares;
    r.PrijsPerAandeel = price;
    r.Kosten = cost;
    // ASSERT_TRUE returns from this helper alone, so after a failure the calling test still runs
    // on. The booking leaves its price part at 0 until a re-valuation, so a test that checks price
    // results must follow a purchase with RebuildBelfonds or a price change.
    ASSERT_TRUE(InsertBelFWOS(book, session, r, fonds));
  }
  void Koers(TDateTime d, double price) {
    // This call re-values the fund itself. The text given here does not last: the re-valuation
    // replaces it with a gain or loss description that names the new price.
    ASSERT_TRUE(NewKoerswijziging(book, session, fonds, {d, price, "Koerswijziging Wereldfonds", fonds}));
  }
  // The first listed transaction that fits.
  WOSPointer Find(const std::function<bool(const TWOSNode&)>& fits) const {
    // Walks the list from its first transaction, so among several matches the earliest in list
    // order wins. The result points into the book and is null when nothing fits.
    for (WOSPointer p = book.FirstWOS(); p; p = p->Next())
      if (fits(*p)) return p;
    return nullptr;
  }
  WOSPointer PriceResult(TDateTime d) const {
    // Looks at both directions, since a gain runs from the price source to the fund and a loss the
    // other way. The date must match exactly, and with two price results on one day the first is
    // returned.
    return Find([&](const TWOSNode& t) { return t.Datum == d && (t.VanBron == koers || t.NaarBron == koers); });
  }
  // A transaction as a book read from disk holds it: linked in without any check.
  WOSPointer Link(const Overschrijvingen& r) {
    // The year totals are not brought up to date here; a test that reads balances afterwards calls
    // RebuildSaldos first.
    WOSPointer p = book.WOS.NewBlock(r);
    book.WOS.LinkByDate(p);
    return p;
  }

  int bank = 0, fonds = 0, eigen = 0, koers = 0, kosten = 0, dividend = 0;
};

// A purchase at the fund's own price changes nothing in value: its price part stays a gain of
// 0,00 from the price source, never a loss of -0,00 out of the fund (the sums of cents differ
// from zero in the last bits).
TEST_F(Belfonds, APurchaseAtThePriceItHadBooksNoPriceLoss) {
  // With 3 shares for 60.10, of which 0.10 costs, the fund goes from 200 to 260 by payment and 13
  // x 20 is also 260, so the result should be nil. The shares add up over the cases, as the book
  // is not cleared between them.
  const struct {
    double shares, amount, cost;
  } cases[] = {{3, 60.10, 0.10}, {1, 20.30, 0.30}, {7, 140.70, 0.70}, {0.5, 10.20, 0.20}, {2, 40.00, 0}};
  // The day moves on by one for each case, so that PriceResult finds the marker of the latest
  // purchase and not an earlier one.
  TDateTime d = D(2024, 2, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    Koop(d, c.shares, 20, c.amount, c.cost);
    RebuildBelfonds(book, session, 2024, fonds, false);
    WOSPointer p = PriceResult(d);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Bedrag, 0.0);
    // Needed beside the comparison above, because -0.0 equals 0.0 and would pass it.
    EXPECT_FALSE(std::signbit(p->Bedrag));
    EXPECT_EQ(p->VanBron, koers);
    EXPECT_EQ(p->NaarBron, eigen);
    // The three escapes are the euro sign in UTF-8. The space after them also ends the last
    // escape, which would otherwise take in a hexadecimal digit that followed it.
    EXPECT_EQ(p->Omschrijving, "Koerswinst beleggingsfonds (Nieuwe Koers: \xE2\x82\xAC 20,00)");
    d += 1;
  }
}

TEST_F(Belfonds, PurchaseAndPriceChangeBookTheirPriceResults) {
  // 10 shares at 20.00; 5 more at 22.00 for 112.50 of which 2.50 costs.
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  // Empties the record of the purchase, so that the list checked below comes from the re-valuation
  // alone.
  host.updatedBronnen.clear();
  RebuildBelfonds(book, session, 2024, fonds, true);
  WOSPointer winst = PriceResult(D(2024, 3, 1));
  ASSERT_NE(winst, nullptr);
  // 15 shares at 22 make 330. The source held 200 + 112.50 - 2.50 = 310, which leaves a gain of
  // 20.
  EXPECT_DOUBLE_EQ(winst->Bedrag, 20.00);
  EXPECT_EQ(winst->VanBron, koers);
  EXPECT_EQ(winst->NaarBron, eigen);
  EXPECT_EQ(winst->Valuta, 1);
  EXPECT_EQ(winst->Omschrijving, "Koerswinst beleggingsfonds (Nieuwe Koers: \xE2\x82\xAC 22,00)");
  EXPECT_DOUBLE_EQ(book.Bronnen[eigen].Startsaldo[YearSlot(2024)], 200.00);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2024), 330.00);
  // The price source pays out the gain, so its balance is the negative of the fund's result.
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, koers, 2024), -20.00);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, kosten, 2024), 2.50);
  // The order counts too: the comparison is of whole vectors, with the fund source first and the
  // dividend source last, although no dividend was booked.
  EXPECT_EQ(host.updatedBronnen, (std::vector<int>{eigen, kosten, koers, dividend}));

  // A later price of 21.00 turns into a loss of 15.00 out of the fund.
  host.lockChecks.clear();
  // 15 shares at 21 make 315 against the 330 held, so 15 is lost. No RebuildBelfonds follows,
  // because booking the price change re-values the year.
  Koers(D(2024, 9, 1), 21);
  ASSERT_EQ(host.lockChecks.size(), 2u);  // the price change, then its insertion
  EXPECT_EQ(host.lockChecks[0].what, "Koerswijziging");
  EXPECT_FALSE(host.lockChecks[0].showCancelAll);
  EXPECT_EQ(host.lockChecks[0].date, D(2024, 9, 1));
  WOSPointer verlies = PriceResult(D(2024, 9, 1));
  ASSERT_NE(verlies, nullptr);
  // The amount of a loss stays positive; the swapped sources checked below carry the sign.
  EXPECT_DOUBLE_EQ(verlies->Bedrag, 15.00);
  EXPECT_EQ(verlies->VanBron, eigen);
  EXPECT_EQ(verlies->NaarBron, koers);
  EXPECT_EQ(verlies->PrijsPerAandeel, 21);
  EXPECT_EQ(verlies->Omschrijving, "Koersverlies beleggingsfonds (Nieuwe Koers: \xE2\x82\xAC 21,00)");
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2024), 315.00);
  // The day before the price change still shows the old value, so the loss counts from its own
  // date and not over the whole year.
  EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, eigen, D(2024, 8, 31), true), 330.00);

  // The year's figures and the next year's start.
  EXPECT_DOUBLE_EQ(Year(F().HuidigAantal, 2024), 15);
  EXPECT_DOUBLE_EQ(Year(F().HuidigeKoers, 2024), 21);
  EXPECT_DOUBLE_EQ(Year(F().StartAantal, 2025), 15);
  EXPECT_DOUBLE_EQ(Year(F().StartKoers, 2025), 21);
  EXPECT_DOUBLE_EQ(book.Bronnen[eigen].Startsaldo[YearSlot(2025)], 315.00);
  // The permission for a closed year must be back at zero afterwards, or a later booking could
  // make use of it.
  EXPECT_EQ(session.ClosedYearAllowOnce, 0);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Belfonds, RecomputingEverythingRevaluesFundsRebuildsTotalsAndRefreshesEverySource) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  // Damaging the total by hand makes the check below meaningful: 112.50 can only come back if the
  // totals are computed again from the transactions.
  book.Bronnen[bank].Uitgaven[YearSlot(2024)] = 0;  // a stale total
  host.updatedBronnen.clear();
  RebuildAllSaldos(book, session);
  EXPECT_DOUBLE_EQ(PriceResult(D(2024, 3, 1))->Bedrag, 20);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Uitgaven[YearSlot(2024)], 112.50);
  // The value of 330 at the end of 2024 must be carried into 2025 as well, so the re-valuation has
  // to come before that start balance is final.
  EXPECT_DOUBLE_EQ(book.Bronnen[eigen].Startsaldo[YearSlot(2025)], 330);
  std::vector<int> alle;
  // Source numbers start at 1. The refresh is expected once per source and in rising order,
  // including sources that have nothing to do with the fund.
  for (int b = 1; b <= book.Bronnen.Count(); ++b) alle.push_back(b);
  EXPECT_EQ(host.updatedBronnen, alle);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Informatie");
  EXPECT_EQ(host.LastBox().message, "Alle saldo's opnieuw doorgerekened");
}

TEST_F(Belfonds, SaleLowersTheSharesAndBooksItsResult) {
  Verkoop(D(2024, 5, 1), 4, 25, 98, 2);  // 4 x 25 = 100, of which 2 costs
  host.updatedBronnen.clear();
  RebuildBelfonds(book, session, 2024, fonds, false);
  // 6 shares at 25 = 150; 150 + 98 + 2 - 200 = 50 gained.
  EXPECT_DOUBLE_EQ(PriceResult(D(2024, 5, 1))->Bedrag, 50);
  // Seen from the source: 200 - 98 to the bank - 2 to costs + 50 gained = 150, which is the 6
  // remaining shares at 25.
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2024), 150);
  EXPECT_DOUBLE_EQ(Year(F().StartAantal, 2025), 6);
  EXPECT_TRUE(host.updatedBronnen.empty());  // no refresh asked
}

TEST_F(Belfonds, ShareCountsAreCarriedRoundedToTheFundsDecimals) {
  // With two decimals for share counts, 10 + 0.12345 = 10.12345 becomes 10.12, and that rounded
  // count is also what the next year starts with.
  book.Belfondsen[fonds].DecimalenAantal = 2;
  Koop(D(2024, 3, 1), 0.12345, 20, 2.47, 0);
  RebuildBelfonds(book, session, 2024, fonds, false);
  EXPECT_DOUBLE_EQ(Year(F().HuidigAantal, 2024), 10.12);
  EXPECT_DOUBLE_EQ(Year(F().StartAantal, 2025), 10.12);
}

// With no transaction to take a price from, the start price of 20 serves as the closing price too.
// The start balance of 10 x 20 = 200 is still filled in.
TEST_F(Belfonds, AYearWithoutPriceTransactionsKeepsItsPrice) {
  RebuildBelfonds(book, session, 2024, fonds, false);
  EXPECT_DOUBLE_EQ(Year(F().HuidigeKoers, 2024), 20);
  EXPECT_DOUBLE_EQ(Year(F().StartKoers, 2025), 20);
  EXPECT_DOUBLE_EQ(Year(F().StartAantal, 2025), 10);
  EXPECT_DOUBLE_EQ(book.Bronnen[eigen].Startsaldo[YearSlot(2024)], 200);
}

TEST_F(Belfonds, AYearTheFundSourceIsNotInIsLeftAlone) {
  // A zero here takes the fund source out of 2024.
  book.Bronnen[eigen].SubPagina[YearSlot(2024)] = 0;
  // 33 and 44 differ from the 20 a re-valuation would write, so finding them again proves that the
  // year was skipped. The start balance likewise stays 0 instead of becoming 200.
  book.Belfondsen[fonds].StartKoers[YearSlot(2025)] = 33;
  book.Belfondsen[fonds].HuidigeKoers[YearSlot(2024)] = 44;
  RebuildBelfonds(book, session, 2024, fonds, false);
  EXPECT_DOUBLE_EQ(Year(F().HuidigeKoers, 2024), 44);
  EXPECT_DOUBLE_EQ(Year(F().StartKoers, 2025), 33);
  EXPECT_DOUBLE_EQ(book.Bronnen[eigen].Startsaldo[YearSlot(2024)], 0);
}

// Books read from disk may hold fund bookings without all three parts. The re-valuation
// books what it can and never reads a part that is not there.
TEST_F(Belfonds, MissingPartsOfAFundBookingAreNeverRead) {
  // Each case names the parts that are present and the figures expected without the others.
  struct Case {
    const char* name;
    bool main, cost, price;
    double result;        // the price result booked, or -1 when there is no price part
    double eindeMaart;    // the fund source at the end of March
  };
  const Case cases[] = {
      // 5 at 22 for 110 without costs: 15 x 22 = 330, 330 - 110 - 200 = 20.
      {"without cost part", true, false, true, 20, 330},
      // Nothing to book the result on: the fund holds what was paid.
      {"without price part", true, true, false, -1, 200 + 110 - 2.5},
      // The marker's price values the shares: 10 x 22 = 220 after 2.50 costs.
      {"without main part", false, true, true, 22.5, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The transactions of the previous case must go, or its parts would count in this one.
    book.WOS.Clear();
    Overschrijvingen r = BookBuilder::Tx(bank, eigen, D(2024, 3, 1), 110);
    // The shared code ties the parts together as one fund booking. It is set by hand, since Link
    // does not go through InsertBelFWOS.
    r.OSCode = 7;
    r.AantalAandelen = 5;
    r.PrijsPerAandeel = 22;
    if (c.main) Link(r);
    // The same record is reused for the next part. Shares and price are cleared first, as
    // otherwise the cost part would bring in the 5 shares a second time.
    r.AantalAandelen = 0;
    r.PrijsPerAandeel = 0;
    r.VanBron = static_cast<uint16_t>(eigen);
    r.NaarBron = static_cast<uint16_t>(kosten);
    r.Bedrag = 2.5;
    r.Omschrijving = "Kosten Overschrijving beleggingsfonds";
    if (c.cost) Link(r);
    r.VanBron = static_cast<uint16_t>(koers);
    r.NaarBron = static_cast<uint16_t>(eigen);
    // The marker starts at 0 and carries the price of 22; its amount is what the re-valuation has
    // to fill in.
    r.Bedrag = 0;
    r.PrijsPerAandeel = 22;
    r.Omschrijving = "Koerswinst beleggingsfonds";
    if (c.price) Link(r);
    // A later price of 21 makes up whatever is missing: 15 (or 10) shares at 21.
    Overschrijvingen k = BookBuilder::Tx(koers, eigen, D(2024, 9, 1), 0, "Koerswijziging");
    k.PrijsPerAandeel = 21;
    Link(k);
    // Link added the transactions without counting them, so the totals are built from the list
    // before the fund is valued.
    RebuildSaldos(book, 0, 1, false);

    RebuildBelfonds(book, session, 2024, fonds, false);
    EXPECT_EQ(host.Count(), 0u);
    // Selecting on the code leaves out the September price change, which uses the same two sources
    // but belongs to no booking.
    WOSPointer result = Find([&](const TWOSNode& t) { return t.OSCode == 7 && (t.VanBron == koers || t.NaarBron == koers); });
    // The real results in the table are 20 and 22.5, so a negative value can serve as the mark for
    // no price part.
    if (c.result < 0) {
      EXPECT_EQ(result, nullptr);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_DOUBLE_EQ(result->Bedrag, c.result);
    }
    // In the case without a cost part nothing is found and the block is skipped.
    if (WOSPointer cost = Find([&](const TWOSNode& t) { return t.NaarBron == kosten; })) {
      EXPECT_DOUBLE_EQ(cost->Bedrag, 2.5);  // other parts are never rewritten
      EXPECT_EQ(cost->Omschrijving, "Kosten Overschrijving beleggingsfonds");
    }
    EXPECT_NEAR(BronSaldoOnDate(book, eigen, D(2024, 3, 31), true), c.eindeMaart, 1e-9);
    // The 5 bought shares are recorded on the main part. Without it the fund keeps the 10 it
    // started with and closes at 10 x 21 = 210 instead of 315.
    const double shares = c.main ? 15 : 10;
    EXPECT_NEAR(BronYearSaldo(book, eigen, 2024), shares * 21, 1e-9);
    EXPECT_DOUBLE_EQ(Year(F().StartAantal, 2025), shares);
  }
}

TEST_F(Belfonds, AFundWhoseSourceIsGoneIsReportedByName) {
  book.Belfondsen[fonds].Naam = "Een fonds met een heel erg lange naam van vijftig tekens";
  // No source has number 999, so one of the fund's four sources cannot be found.
  book.Belfondsen[fonds].KostenBronNr = 999;
  RebuildBelfonds(book, session, 2024, fonds, true);
  ASSERT_EQ(host.Count(), 1u);
  const std::string extra = "Fonds: Een fonds met een heel erg lange naam va";
  // The 7 characters of the label and 40 of the name: a longer name is cut off in the report.
  ASSERT_EQ(extra.size(), 47u);
  // A search backwards from position 0 can only match at the start, so this tests how the message
  // begins and leaves its ending free.
  EXPECT_EQ(host.LastBox().message.rfind("Fout in Procedure\r" + extra + "\r\rFunctie: KZSaldos - RebuildBelfonds\r", 0),
            0u)
      << host.LastBox().message;
  // A refresh was asked for with the last argument, but a re-valuation that fails does not get
  // that far.
  EXPECT_TRUE(host.updatedBronnen.empty());
}

TEST_F(Belfonds, PositionOnADate) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  Koers(D(2024, 9, 1), 21);
  struct Case {
    TDateTime date;
    bool includeDay;
    double price, shares;
  };
  // The same day is asked with and without its own transactions: without them 1 March still gives
  // the start figures, with them the purchase counts.
  const Case cases[] = {
      {D(2024, 3, 1), false, 20, 10}, {D(2024, 3, 1), true, 22, 15}, {D(2024, 9, 1), true, 21, 15},
      {D(2025, 1, 1), false, 21, 15},  // the next year's start figures
      {D(2023, 12, 31), true, 0, 0},   // no book year
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that both results are written, also when the answer is 0.
    double price = -1, shares = -1;
    BelfSaldoOnDate(book, fonds, c.date, c.includeDay, price, shares);
    EXPECT_DOUBLE_EQ(price, c.price);
    EXPECT_DOUBLE_EQ(shares, c.shares);
  }
  double price = -1, shares = -1;
  // Fund number 0 means no fund and gives zeros, not a read outside the table.
  BelfSaldoOnDate(book, 0, D(2024, 9, 1), true, price, shares);
  EXPECT_EQ(price, 0);
  EXPECT_EQ(shares, 0);
}

// A position counts the transactions of its book year only, also one dated in the year before
// (it lies among that year's transactions in the list) and none of that year's own.
TEST_F(Belfonds, PositionCountsTheBookYearsTransactionsWhereverTheyAreDated) {
  // Sets the book year apart from the date and links directly, so a transaction of 2025 can lie
  // among those dated in 2024.
  auto add = [&](TDateTime d, int year, double shares, double price) {
    Overschrijvingen r = BookBuilder::Tx(bank, eigen, d, shares * price);
    r.Boekjaar = static_cast<uint16_t>(year);
    r.AantalAandelen = shares;
    r.PrijsPerAandeel = price;
    book.WOS.LinkByDate(book.WOS.NewBlock(r));
  };
  belegingsfondsen& f = book.Belfondsen[fonds];
  // 2024 would end with 12 shares. A start of 7 makes visible which year's start figures were
  // used.
  f.StartAantal[YearSlot(2025)] = 7;
  f.StartKoers[YearSlot(2025)] = 19;
  add(D(2024, 6, 1), 2024, 2, 21);
  add(D(2024, 12, 30), 2025, 5, 22);  // booked in 2025
  add(D(2025, 2, 1), 2025, 1, 23);
  struct Case {
    // On 31 December the 5 shares dated the day before are left out, since they belong to 2025;
    // counting them would give 17 at a price of 22.
    TDateTime date;
    double price, shares;
  } const cases[] = {
      {D(2024, 12, 31), 21, 12},  // 10 at the start of 2024 and 2 bought
      {D(2025, 1, 10), 22, 12},   // 7 at the start of 2025 and the 5 dated in 2024
      {D(2025, 3, 1), 23, 13},
  };
  for (const Case& c : cases) {
    double price = -1, shares = -1;
    BelfSaldoOnDate(book, fonds, c.date, true, price, shares);
    EXPECT_DOUBLE_EQ(price, c.price);
    EXPECT_DOUBLE_EQ(shares, c.shares);
  }
}

// The answer comes from transactions alone: the fund's start price of 20 is not used, so an empty
// list gives 0.
TEST_F(Belfonds, FirstKnownPriceSkipsTransactionsWithoutOne) {
  double price = -1;
  TDateTime date = -1;
  FindFirstKoers(book, fonds, price, date);
  EXPECT_EQ(price, 0);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, eigen, D(2024, 1, 15), 50)));
  FindFirstKoers(book, fonds, price, date);
  EXPECT_EQ(price, 0);
  // While no price is known, the date is still that of the first transaction on the fund; it moves
  // to 1 March once a purchase brings a price.
  EXPECT_EQ(date, D(2024, 1, 15));
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  FindFirstKoers(book, fonds, price, date);
  EXPECT_EQ(price, 22);
  EXPECT_EQ(date, D(2024, 3, 1));
  FindFirstKoers(book, 0, price, date);
  EXPECT_EQ(price, 0);
}

TEST_F(Belfonds, PurchasesSalesAndCostsCountAfterTheStartDayThroughTheEndDay) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  Verkoop(D(2024, 5, 1), 4, 25, 98, 2);
  double purchases = -1, sales = -1, costs = -1;
  // The period starts on the day of the purchase, which therefore falls out, and ends on the day
  // of the sale, which counts.
  GetAanVerkopen(book, fonds, D(2024, 3, 1), D(2024, 5, 1), purchases, sales, costs);
  EXPECT_EQ(purchases, 0);
  EXPECT_DOUBLE_EQ(sales, 98);
  EXPECT_DOUBLE_EQ(costs, 2);
  // One day earlier brings the purchase in. Its 112.50 includes costs while the 98 of the sale is
  // net, and the costs of both add up to 2.50 + 2.
  GetAanVerkopen(book, fonds, D(2024, 2, 29), D(2024, 12, 31), purchases, sales, costs);
  EXPECT_DOUBLE_EQ(purchases, 112.50);
  EXPECT_DOUBLE_EQ(sales, 98);
  EXPECT_DOUBLE_EQ(costs, 4.50);
}

TEST_F(Belfonds, DividendPerShareUsesTheSharesHeldAtTheTime) {
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(dividend, bank, D(2024, 2, 1), 30)));  // 10 shares
  Koop(D(2024, 3, 1), 10, 20, 200, 0);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(dividend, bank, D(2024, 4, 1), 40)));  // 20 shares
  // Money going back into the dividend source lowers the dividend.
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, dividend, D(2024, 4, 2), 4)));   // corrected
  double total = -1, perShare = -1;
  GetDividend(book, fonds, D(2024, 1, 1), D(2024, 12, 31), total, perShare);
  EXPECT_DOUBLE_EQ(total, 66);
  // 30 over 10 shares is 3, 40 over 20 is 2, and the correction of 4 over 20 takes off 0.20.
  // Dividing the total of 66 by the final 20 shares would give 3.30 instead of 4.80.
  EXPECT_DOUBLE_EQ(perShare, 3 + 2 - 0.2);
  GetDividend(book, fonds, D(2024, 2, 1), D(2024, 12, 31), total, perShare);  // the start day is out
  // The 30 paid on 1 February drops out, leaving 40 - 4.
  EXPECT_DOUBLE_EQ(total, 36);
}

TEST_F(Belfonds, ReturnInPercent) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  Koers(D(2024, 9, 1), 21);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(dividend, bank, D(2024, 10, 1), 30)));  // 2 per share
  // Twelve months back from 15-06-2025 the price was 22.00; now it is 21.00.
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, 12, false, false), -100.0 / 22, 1e-9);
  // With dividend: 21 - 22 + 2 = 1 gained on 22. Scaling in the next check changes nothing,
  // because the period is already twelve months.
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, 12, true, false), 100.0 / 22, 1e-9);
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, 12, true, true), 100.0 / 22, 1e-9);
  // Fifteen months back is 15 March 2024, after the purchase, so the start price is still 22 and
  // only the factor 12 / 15 differs.
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, 15, true, true), 100.0 / 22 * 12 / 15, 1e-9);
  // Since 1 January: 21.00 to 23.10 is 10 %, over 165 days.
  Koers(D(2025, 3, 1), 23.10);
  // Here -1 months asks for the return since 1 January, which starts from the 21.00 carried over
  // from 2024.
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, -1, false, false), 10, 1e-9);
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, -1, false, true), 10.0 * 365 / 165, 1e-9);
}

TEST_F(Belfonds, ReturnOnTheFirstOfJanuaryIsScaledByAWholeYear) {
  Koers(D(2025, 1, 1), 22.05);
  // The clock goes back to noon on 1 January, so no whole day has passed since the start of the
  // year.
  clock.Set(D(2025, 1, 1) + 0.5);
  book.Belfondsen[fonds].StartKoers[YearSlot(2025)] = 21;  // the price at the start of the day
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, -1, false, false), 5, 1e-9);
  // The elapsed days are 0 and cannot be divided by; the expected factor of 365 treats the period
  // as one day.
  EXPECT_NEAR(BelfondsRendement(book, session, fonds, -1, false, true), 5 * 365, 1e-9);
}

TEST_F(Belfonds, NoReturnWithoutAPositiveStartPrice) {
  // Both years are cleared because twelve months back falls in 2024, while the return since 1
  // January starts from the 2025 figure. The return is a percentage of the start price, so zero
  // has no answer.
  book.Belfondsen[fonds].StartKoers[YearSlot(2024)] = 0;
  book.Belfondsen[fonds].StartKoers[YearSlot(2025)] = 0;
  EXPECT_EQ(BelfondsRendement(book, session, fonds, 12, true, true), kGeenRendement);
  EXPECT_EQ(BelfondsRendement(book, session, fonds, -1, false, false), -10000);
  book.Belfondsen[fonds].StartKoers[YearSlot(2025)] = 20;
  EXPECT_EQ(BelfondsRendement(book, session, fonds, 0, false, true), kGeenRendement);  // no months, no rate
  EXPECT_EQ(BelfondsRendement(book, session, 0, 12, false, false), kGeenRendement);
}

TEST_F(Belfonds, KindsOfTransactions) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  Koers(D(2024, 9, 1), 21);
  const int huur = build.Bron("Huur", 4);
  // The purchase has three parts: the main part from the bank, the costs and the price marker.
  // Only its main part leaves the bank, so the source is enough to find it.
  WOSPointer hoofd = Find([&](const TWOSNode& t) { return t.VanBron == bank; });
  WOSPointer kost = Find([&](const TWOSNode& t) { return t.NaarBron == kosten; });
  WOSPointer marker = PriceResult(D(2024, 3, 1));
  WOSPointer wijziging = PriceResult(D(2024, 9, 1));
  // Stops here if a part is missing, because the checks below dereference these pointers.
  ASSERT_TRUE(hoofd && kost && marker && wijziging);
  EXPECT_EQ(GetOSKind(book, *hoofd), okBelfondsHoofd);
  EXPECT_EQ(GetOSKind(book, *kost), okBelfondsDeel);
  EXPECT_EQ(GetOSKind(book, *marker), okBelfondsDeel);
  EXPECT_EQ(GetOSKind(book, *wijziging), okBelfondsLos);
  // The sources are those of a purchase, but without the code that ties parts together it counts
  // as a loose fund transaction.
  EXPECT_EQ(GetOSKind(book, BookBuilder::Tx(bank, eigen, D(2024, 1, 1), 5)), okBelfondsLos);
  EXPECT_EQ(GetOSKind(book, BookBuilder::Tx(bank, huur, D(2024, 1, 1), 5)), okGewoon);
  // A linked booking out of the fund is its main part only when its money goes to no source of a fund.
  Overschrijvingen verkoop = BookBuilder::Tx(eigen, dividend, D(2024, 1, 1), 5);
  verkoop.OSCode = 99;
  EXPECT_EQ(GetOSKind(book, verkoop), okBelfondsDeel);
  verkoop.NaarBron = static_cast<uint16_t>(bank);
  EXPECT_EQ(GetOSKind(book, verkoop), okBelfondsHoofd);

  EXPECT_EQ(FindBelfondsMainOS(book, hoofd->OSCode), hoofd);
  EXPECT_EQ(FindBelfondsMainOS(book, 0), nullptr);
  EXPECT_EQ(FindBelfondsIndex(book, bank, eigen), fonds);
  // The fund is recognised by the source that holds its value; its price source does not count
  // here, though it does in BelfondsBronIndex.
  EXPECT_EQ(FindBelfondsIndex(book, bank, koers), 0);
  EXPECT_EQ(BelfondsBronIndex(book, koers, false), fonds);
  EXPECT_EQ(BelfondsBronIndex(book, kosten, false), fonds);
  // The dividend source belongs to the fund only when the last argument asks for it.
  EXPECT_EQ(BelfondsBronIndex(book, dividend, false), 0);
  EXPECT_EQ(BelfondsBronIndex(book, dividend, true), fonds);
  EXPECT_TRUE(IsBelfondsBron(book, eigen));
  EXPECT_TRUE(IsDividendBron(book, dividend));
  EXPECT_TRUE(IsKostenBron(book, kosten));
  EXPECT_FALSE(IsKostenBron(book, koers));
  // Numbers that belong to no source, below or above the range, are answered with false.
  EXPECT_FALSE(IsBelfondsBron(book, 0));
  EXPECT_FALSE(IsBelfondsBron(book, 999));
}

TEST_F(Belfonds, LatestPriceComesFromTheLastTransactionOnTheFundSource) {
  // Without transactions the answer is 0, even though the fund has a start price.
  EXPECT_EQ(UpdateBelfondsKoers(book, fonds), 0);
  Koers(D(2024, 9, 1), 21);
  Koop(D(2024, 10, 1), 1, 23.5, 23.5, 0);  // a purchase, not a price change
  // Cleared so that the 23.5 read back below must have been stored by the call itself.
  book.Belfondsen[fonds].HuidigeKoers[YearSlot(2024)] = 0;
  EXPECT_EQ(UpdateBelfondsKoers(book, fonds), 23.5);
  EXPECT_EQ(Year(F().HuidigeKoers, 2024), 23.5);
  EXPECT_EQ(UpdateBelfondsKoers(book, 0), 0);
}

TEST_F(Belfonds, StartValuesOfThePriceChangeWindow) {
  book.Belfondsen[fonds].Naam = "Een fonds met een naam die langer is dan de ruimte ervoor";
  TKoerswijziging start = NewKoerswijzigingStart(book, session, fonds);
  // Today without its time of day. When the current book year is already over, as with 2024 below,
  // the last day of that year is proposed instead.
  EXPECT_EQ(start.Datum, D(2025, 6, 15));
  EXPECT_EQ(start.Tekst, "Koerswijziging Een fonds met een naam die langer is dan");
  // 15 characters for the leading word and its space, plus 40 of the fund's name.
  EXPECT_EQ(start.Tekst.size(), 55u);
  session.CurBoekjaar = 2024;
  EXPECT_EQ(NewKoerswijzigingStart(book, session, fonds).Datum, D(2024, 12, 31));
}

TEST_F(Belfonds, ARefusedPriceChangeBooksNothing) {
  // The host reports the date as locked, so the price change must stop before it adds anything to
  // the list.
  host.AnswerLocked(true);
  EXPECT_FALSE(NewKoerswijziging(book, session, fonds, {D(2024, 9, 1), 21, "Koers", fonds}));
  EXPECT_EQ(book.FirstWOS(), nullptr);
}

TEST_F(Belfonds, ChangingAPriceChangeKeepsItsNumberAndRemarkAndRevalues) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  Koers(D(2024, 9, 1), 21);
  WOSPointer wijziging = PriceResult(D(2024, 9, 1));
  wijziging->OpmerkingNummer = 12;
  // Kept as a plain number, since after the edit the transaction is looked up again by date and
  // the old pointer is not used.
  const int32_t nummer = wijziging->OSNummer;
  TKoerswijziging answer = EditKoerswijzigingStart(book, *wijziging);
  EXPECT_EQ(answer.Fonds, fonds);
  EXPECT_EQ(answer.Koers, 21);
  EXPECT_EQ(answer.Datum, D(2024, 9, 1));
  answer.Koers = 24;
  answer.Datum = D(2024, 10, 1);
  answer.Tekst = "Nieuwe koers";
  host.lockChecks.clear();
  ASSERT_TRUE(EditKoerswijziging(book, session, wijziging, answer));
  ASSERT_GE(host.lockChecks.size(), 2u);
  // Both dates are checked for a lock, the old one first: a move takes a transaction out of one
  // period and puts it into another.
  EXPECT_EQ(host.lockChecks[0].date, D(2024, 9, 1));
  EXPECT_EQ(host.lockChecks[1].date, D(2024, 10, 1));
  WOSPointer nieuw = PriceResult(D(2024, 10, 1));
  ASSERT_NE(nieuw, nullptr);
  // The old entry must be gone, or the price of 21 would still count in September.
  EXPECT_EQ(PriceResult(D(2024, 9, 1)), nullptr);
  EXPECT_EQ(nieuw->OSNummer, nummer);
  EXPECT_EQ(nieuw->OpmerkingNummer, 12);
  EXPECT_DOUBLE_EQ(nieuw->Bedrag, 30);  // 15 x 24 = 360, 30 above 330
  EXPECT_EQ(nieuw->Omschrijving, "Koerswinst beleggingsfonds (Nieuwe Koers: \xE2\x82\xAC 24,00)");
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2024), 360);
}

TEST_F(Belfonds, APriceChangeMovedToALaterYearLeavesItsOldYearRevalued) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  Koers(D(2024, 9, 1), 21);
  WOSPointer wijziging = PriceResult(D(2024, 9, 1));
  TKoerswijziging answer = EditKoerswijzigingStart(book, *wijziging);
  answer.Datum = D(2025, 2, 1);
  ASSERT_TRUE(EditKoerswijziging(book, session, wijziging, answer));
  // 2024 closes as if the change had never been there: 15 x 22 = 330, without the loss of 15. That
  // loss now falls in 2025, which starts at 330 and ends at 315, so both years have to be valued
  // again.
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2024), 330);
  EXPECT_DOUBLE_EQ(Year(F().StartKoers, 2025), 22);
  EXPECT_DOUBLE_EQ(book.Bronnen[eigen].Startsaldo[YearSlot(2025)], 330);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2025), 315);
}

TEST_F(Belfonds, AChangeTheStoreRefusesPutsThePriceChangeBack) {
  Koers(D(2024, 9, 1), 21);
  WOSPointer wijziging = PriceResult(D(2024, 9, 1));
  const int32_t nummer = wijziging->OSNummer;
  TKoerswijziging answer = EditKoerswijzigingStart(book, *wijziging);
  // The clock stands at 15 June 2025, and the store does not accept a transaction dated later.
  answer.Datum = D(2025, 7, 1);  // after today
  answer.Koers = 30;
  EXPECT_FALSE(EditKoerswijziging(book, session, wijziging, answer));
  ASSERT_EQ(host.Count(), 1u);  // the store's own warning
  WOSPointer terug = PriceResult(D(2024, 9, 1));
  ASSERT_NE(terug, nullptr);
  // The entry comes back under its own number and price, and the year is again worth 10 x 21 =
  // 210.
  EXPECT_EQ(terug->OSNummer, nummer);
  EXPECT_EQ(terug->PrijsPerAandeel, 21);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, eigen, 2024), 210);
}

TEST_F(Belfonds, AfterTheListOfPriceChangesOnlyAChangeRevalues) {
  Koop(D(2024, 3, 1), 5, 22, 112.50, 2.50);
  AfterEditKoerswijzigingen(book, session, fonds, false);
  // The gain of 20 is still missing because false says that nothing in the list was changed.
  EXPECT_DOUBLE_EQ(PriceResult(D(2024, 3, 1))->Bedrag, 0);  // not re-valued
  EXPECT_EQ(Year(F().HuidigeKoers, 2024), 22);             // but the latest price is taken
  AfterEditKoerswijzigingen(book, session, fonds, true);
  EXPECT_DOUBLE_EQ(PriceResult(D(2024, 3, 1))->Bedrag, 20);
}

}  // namespace
}  // namespace kv
