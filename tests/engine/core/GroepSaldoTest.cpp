// Figures of groups: sums over the members of the entry of the year asked, balances on a date,
// averages, totals into and out of a group with and without internal transfers, and the
// amount moved from a source into a group.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BalanceFixture.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"

namespace kv {
namespace {

// Sets up a small two-year book that the tests share. The expected figures all follow from the
// start balances and bookings made in the constructor, so changing one of them shifts the sums in
// several tests.
class GroepFiguren : public BalanceFixture {
protected:
  GroepFiguren() : BalanceFixture(D(2024, 6, 15), 2023, 2024) {
    bank = build.Bron("Betaalrekening", 1);
    spaar = build.Bron("Spaarrekening", 1);
    salaris = build.Bron("Salaris", 3);
    huur = build.Bron("Huur", 4);
    boodschappen = build.Bron("Boodschappen", 6);
    // One group line whose members differ per year, and a group of 2024 only.
    rek2023 = groepen.Groep("Rekeningen", 2023, {bank});
    rek2024 = groepen.Groep("Rekeningen", 2024, {bank, spaar}, 4);
    uitgaven = groepen.Groep("Uitgaven", 2024, {huur, boodschappen}, 2);
    groepen.Startsaldo(bank, 2023, 100);
    // The 2024 balance starts from this 1000, not from the 150 that 2023 ends with.
    groepen.Startsaldo(bank, 2024, 1000);
    groepen.Startsaldo(spaar, 2024, 500);
    // The first source pays and the second receives. Over 2024 the bank account ends at 1000 +
    // 2000 - 300 - 750 = 1950 and the savings account at 500 + 300 - 20 = 780.
    Boek(salaris, bank, D(2023, 6, 1), 50);
    Boek(salaris, bank, D(2024, 2, 1), 2000);
    Boek(bank, spaar, D(2024, 2, 10), 300);  // within the group
    Boek(bank, huur, D(2024, 2, 15), 750);
    Boek(spaar, boodschappen, D(2024, 3, 1), 20);
  }

  int bank = 0, spaar = 0, salaris = 0, huur = 0, boodschappen = 0;
  int rek2023 = 0, rek2024 = 0, uitgaven = 0;
};

TEST_F(GroepFiguren, SumsOverTheMembersOfTheEntry) {
  EXPECT_DOUBLE_EQ(GroepSaldo(book, rek2024), 1950 + 780);
  EXPECT_DOUBLE_EQ(GroepStartSaldo(book, rek2024), 1500);
  EXPECT_DOUBLE_EQ(GroepSaldo(book, rek2023), 150);
  // Expense members count what they received: 750 for huur plus 20 for boodschappen.
  EXPECT_DOUBLE_EQ(GroepSaldo(book, uitgaven), 770);
  EXPECT_EQ(GroepSaldo(book, 0), 0);
}

TEST_F(GroepFiguren, GroepSaldosUsesTheEntryOfTheYearAsked) {
  // The outputs start at -1 so that a result left unwritten shows up.
  double start = -1, end = -1, received = -1, paid = -1;
  GroepSaldos(book, 2024, rek2023, start, end, received, paid);  // the 2023 entry names the line
  EXPECT_DOUBLE_EQ(start, 1500);
  // Received and paid are summed per member, so the internal 300 is in both: 2000 + 300 = 2300 and
  // 300 + 750 + 20 = 1070. The end balance still agrees, as 1500 + 2300 - 1070 = 2730.
  EXPECT_DOUBLE_EQ(received, 2300);
  EXPECT_DOUBLE_EQ(paid, 1070);
  EXPECT_DOUBLE_EQ(end, 2730);
  struct Case {
    int year, groep;
  };
  // In turn: a group without an entry in 2023, a year before and a year after the book's years,
  // and two indices that name no group. Each gives zeros without a message. The outputs still hold
  // the figures of the call above when the first case runs, so they must be overwritten.
  const Case none[] = {{2023, uitgaven}, {2022, rek2024}, {2025, rek2024}, {2024, 0}, {2024, -1}};
  for (const Case& c : none) {
    GroepSaldos(book, c.year, c.groep, start, end, received, paid);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(paid, 0);
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(GroepFiguren, OnDateSumsTheMembersOfThatYearsEntry) {
  // The last argument tells whether bookings on the date itself count. Without them the transfer
  // of 10 February is still to come: bank 1000 + 2000, savings 500.
  EXPECT_DOUBLE_EQ(GroupSaldoOnDate(book, rek2024, D(2024, 2, 10), false), 3000 + 500);
  EXPECT_DOUBLE_EQ(GroupSaldoOnDate(book, rek2024, D(2024, 2, 10), true), 2700 + 800);  // internal: same sum
  // The rent of 15 February is included: bank 1950 plus savings 800.
  EXPECT_DOUBLE_EQ(GroupSaldoOnDate(book, rek2024, D(2024, 2, 15), true), 2750);
  // Asked through the 2024 entry, a 2023 date takes the 2023 members: the bank account only.
  EXPECT_DOUBLE_EQ(GroupSaldoOnDate(book, rek2024, D(2023, 12, 31), true), 150);
  // A group without an entry in the date's year has no balance there.
  EXPECT_EQ(GroupSaldoOnDate(book, uitgaven, D(2023, 12, 31), true), 0);
  EXPECT_EQ(GroupSaldoOnDate(book, rek2024, D(2022, 12, 31), true), 0);
  EXPECT_EQ(GroupSaldoOnDate(book, 0, D(2024, 2, 10), true), 0);
}

TEST_F(GroepFiguren, AverageIsTheSumOfTheMembersAverages) {
  const TDateTime from = D(2024, 2, 1), to = D(2024, 3, 2);
  const double gem = GroupGemSaldo(book, rek2024, from, to);
  // The 30 days run from 1 February up to but not including 2 March. Day-end balances are 3500 for
  // 9 days, 3500 for 5 days after the internal transfer, 2750 for 15 days after the rent, and 2730
  // on 1 March.
  EXPECT_NEAR(gem, (9 * 3500.0 + 5 * 3500 + 15 * 2750 + 1 * 2730) / 30, 1e-9);
  EXPECT_NEAR(gem, GemSaldo(book, bank, from, to) + GemSaldo(book, spaar, from, to), 1e-9);
  EXPECT_EQ(GroupGemSaldo(book, 0, from, to), 0);
  EXPECT_EQ(host.Count(), 0u);
  // A period of no days has no average: the result is 0 and one message is shown, whereas group 0
  // above gives 0 silently.
  EXPECT_EQ(GroupGemSaldo(book, rek2024, from, from), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: KZSaldos - GroupGemSaldo\r"), std::string::npos);
}

TEST_F(GroepFiguren, InternalTransfersCountOnlyOnRequestAndThenBothWays) {
  double received = -1, paid = -1;
  InUitGroepVanTot(book, rek2024, D(2024, 1, 1), D(2024, 12, 31), false, received, paid);
  // Only bookings that cross the group's border count: the salary of 2000 comes in, 750 and 20 go
  // out. With the flag set, the transfer of 300 is added to both totals.
  EXPECT_DOUBLE_EQ(received, 2000);
  EXPECT_DOUBLE_EQ(paid, 770);
  InUitGroepVanTot(book, rek2024, D(2024, 1, 1), D(2024, 12, 31), true, received, paid);
  EXPECT_DOUBLE_EQ(received, 2300);
  EXPECT_DOUBLE_EQ(paid, 1070);
  // Each transaction is judged by the entry of its own year: 2023 had the bank account only.
  InUitGroepVanTot(book, rek2024, D(2023, 1, 1), D(2024, 2, 1), false, received, paid);
  // The salaries of both years count, 50 + 2000, so the end date 1 February is included.
  EXPECT_DOUBLE_EQ(received, 2050);
  InUitGroepVanTot(book, 0, D(2023, 1, 1), D(2024, 12, 31), true, received, paid);
  EXPECT_EQ(received, 0);
  EXPECT_EQ(paid, 0);
}

TEST_F(GroepFiguren, NettoTotalsNetEachCounterpart) {
  Boek(huur, bank, D(2024, 3, 5), 50);  // part of the rent back
  double received = -1, paid = -1;
  // The first flag adds internal transfers, the second nets per counterpart. Without netting, the
  // 50 paid back counts as received: 2000 + 50.
  InUitGroepVanTotNetto(book, rek2024, D(2024, 1, 1), D(2024, 12, 31), false, false, received, paid);
  EXPECT_DOUBLE_EQ(received, 2050);
  EXPECT_DOUBLE_EQ(paid, 770);
  InUitGroepVanTotNetto(book, rek2024, D(2024, 1, 1), D(2024, 12, 31), false, true, received, paid);
  EXPECT_DOUBLE_EQ(received, 2000);
  // Huur nets to 750 - 50 = 700 paid and boodschappen adds 20. The refund therefore disappears
  // from received instead of raising it.
  EXPECT_DOUBLE_EQ(paid, 720);
  // An internal transfer counts on both sides, each under the other member as counterpart.
  InUitGroepVanTotNetto(book, rek2024, D(2024, 1, 1), D(2024, 12, 31), true, true, received, paid);
  // Bank and savings are different counterparts, so the 300 is not netted away: 2000 + 300
  // received and 720 + 300 paid.
  EXPECT_DOUBLE_EQ(received, 2300);
  EXPECT_DOUBLE_EQ(paid, 1020);
}

// The boolean asks for the net amount: 750 went from the bank account to huur and 50 came back,
// leaving 700. For rek2024 the paying account is itself a member, and the 300 sent to savings
// still counts.
TEST_F(GroepFiguren, FromBronToGroupTestsTheEntryGiven) {
  Boek(huur, bank, D(2024, 3, 5), 50);
  EXPECT_DOUBLE_EQ(FromBronToGroup(book, bank, uitgaven, false, D(2024, 1, 1), D(2024, 12, 31)), 750);
  EXPECT_DOUBLE_EQ(FromBronToGroup(book, bank, uitgaven, true, D(2024, 1, 1), D(2024, 12, 31)), 700);
  EXPECT_DOUBLE_EQ(FromBronToGroup(book, bank, rek2024, false, D(2024, 1, 1), D(2024, 12, 31)), 300);
  // The 2023 entry holds no savings account, whatever the transaction's year.
  EXPECT_EQ(FromBronToGroup(book, bank, rek2023, false, D(2024, 1, 1), D(2024, 12, 31)), 0);
  EXPECT_EQ(FromBronToGroup(book, bank, 0, true, D(2024, 1, 1), D(2024, 12, 31)), 0);
}

// With BronTypeMode on, types 0 to 2 give -1 and types 3 and 4 give 1; with it off, each of them
// gives 1.
TEST_F(GroepFiguren, SignIsNegativeForVariableIncomeAndExpenseGroupsInSourceTypeMode) {
  for (uint8_t type = 0; type <= 4; ++type) {
    const int g = groepen.Groep("Type " + std::to_string(type), 2024, {bank}, type);
    book.Opties.BronTypeMode = false;
    EXPECT_EQ(GroepSaldoSign(book, g), 1);
    book.Opties.BronTypeMode = true;
    // The cast makes a failure print the type as a number, since a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(GroepSaldoSign(book, g), type <= 2 ? -1 : 1) << int(type);
  }
  // The loop leaves BronTypeMode on, so this shows that group 0 gets 1 in that mode too.
  EXPECT_EQ(GroepSaldoSign(book, 0), 1);
}

// Index 99 lies beyond the groups added, unlike 0, which the other tests expect to pass silently.
// The message must open with the name of the routine called, as "Functie" for those returning a
// value and "Procedure" for those filling output arguments.
TEST_F(GroepFiguren, AnUnknownGroupIsReportedByTheRoutineThatMetIt) {
  double a = 0, b = 0, c = 0, d = 0;
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"Fout in Functie\rFunctie: KZSaldos - GroepSaldo\r", [&] { GroepSaldo(book, 99); }},
      {"Fout in Functie\rFunctie: KZSaldos - GroepStartSaldo\r", [&] { GroepStartSaldo(book, 99); }},
      {"Fout in Procedure\rFunctie: KZSaldos - GroepSaldos\r", [&] { GroepSaldos(book, 2024, 99, a, b, c, d); }},
      {"Fout in Functie\rFunctie: KZSaldos - GroupSaldoOnDate\r", [&] { GroupSaldoOnDate(book, 99, D(2024, 1, 1), true); }},
      {"Fout in Procedure\rFunctie: KZSaldos - InUitGroepVanTot\r",
       [&] { InUitGroepVanTot(book, 99, D(2024, 1, 1), D(2024, 12, 31), true, a, b); }},
      {"Fout in Procedure\rFunctie: KZSaldos - InUitGroepVanTotNetto\r",
       [&] { InUitGroepVanTotNetto(book, 99, D(2024, 1, 1), D(2024, 12, 31), true, true, a, b); }},
      {"Fout in Functie\rFunctie: KZSaldos - FromBronToGroup\r",
       [&] { FromBronToGroup(book, salaris, 99, false, D(2024, 1, 1), D(2024, 12, 31)); }},
  };
  for (const auto& [expected, call] : calls) {
    // Clearing first ties the single message counted below to this call alone.
    host.Clear();
    call();
    ASSERT_EQ(host.Count(), 1u) << expected;
    // Finding the text at position 0 means the message starts with it; what follows is left open.
    EXPECT_EQ(host.LastBox().message.rfind(expected, 0), 0u) << host.LastBox().message;
  }
}

}  // namespace
}  // namespace kv
