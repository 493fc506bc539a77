#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZSaldos.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/platform/KVClock.h"

namespace kv::test {
namespace {

std::vector<std::string> Order(const Book& book) {
  std::vector<std::string> v;
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) v.push_back(p->Omschrijving);
  return v;
}

TEST(RenteBoekDatums, OnThenOffGivesTheOrderBackWithTheBalancesRecomputed) {
  ScriptedDialogHost host;
  TFixedClock clock(EncodeDate(2024, 12, 31));
  Session session(clock);
  session.CurBoekjaar = 2024;
  Book book;
  BookBuilder builder(book, 2024, 2024);
  const int bank = builder.Bron("Bank", 1);
  const int kas = builder.Bron("Kas", 1);
  struct Tx {
    const char* name;
    int boekDag, renteDag;
  } txs[] = {{"A", 1, 1}, {"D", 1, 1}, {"B", 1, 10}, {"C", 5, 5}, {"E", 8, 2}, {"F", 8, 8}, {"G", 8, 8}};
  for (const Tx& t : txs) {
    Overschrijvingen r = BookBuilder::Tx(bank, kas, EncodeDate(2024, 3, t.boekDag), 10, t.name);
    r.RenteDatum = EncodeDate(2024, 3, t.renteDag);
    ASSERT_TRUE(InsertWOS(book, session, r));
  }
  const std::vector<std::string> byBoekDatum = Order(book);
  const double saldoBefore = BronSaldoOnDate(book, bank, EncodeDate(2024, 3, 31), true);

  // Interest dates: B (10 March) goes to the end, E (2 March) behind the last of 2 March, which
  // has no other; the transactions whose dates are equal keep their order.
  EXPECT_EQ(RenteBoekDatumsExecute(book), 2);
  EXPECT_TRUE(book.Opties.ShowRenteDate);
  EXPECT_EQ(Order(book), (std::vector<std::string>{"A", "D", "E", "C", "F", "G", "B"}));
  EXPECT_TRUE(book.WOS.IsSortedByDate());

  // Booking dates again: every transaction where it stood, the two that moved included.
  EXPECT_EQ(RenteBoekDatumsExecute(book), 2);
  EXPECT_FALSE(book.Opties.ShowRenteDate);
  EXPECT_EQ(Order(book), byBoekDatum);
  EXPECT_TRUE(book.WOS.IsSortedByDate());
  EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, bank, EncodeDate(2024, 3, 31), true), saldoBefore);
}

// The bank's transactions of a day in list order, each with the bank's balance after it.
using TDay = std::vector<std::pair<std::string, double>>;
TDay Day(const Book& book, int bank, TDateTime date) {
  TDay out;
  double saldo = BronSaldoOnDate(book, bank, date - 1, true);
  for (WOSPointer p = book.FirstWOS(); p; p = p->Next()) {
    if (p->Datum != date || (p->VanBron != bank && p->NaarBron != bank)) continue;
    saldo += p->NaarBron == bank ? p->Bedrag : -p->Bedrag;
    out.emplace_back(p->Omschrijving, saldo);
  }
  return out;
}

// Ctrl+D twice gives every day back as it was, with every balance the account had, however often
// the user switches; a transaction booked in between whose interest date differs goes behind the
// last of its day in the other view too.
TEST(RenteBoekDatums, SwitchingTwiceGivesEveryDayBackWithItsBalances) {
  ScriptedDialogHost host;
  TFixedClock clock(EncodeDate(2024, 12, 31));
  Session session(clock);
  session.CurBoekjaar = 2024;
  Book book;
  BookBuilder builder(book, 2024, 2024);
  const int bank = builder.Bron("Bank", 1);
  const int loon = builder.Bron("Loon", 3);
  const int winkel = builder.Bron("Winkel", 6);
  struct Tx {
    const char* name;
    int van, naar;
    double bedrag;
    int boekDag, renteDag;
  } txs[] = {{"Loon", loon, bank, 9, 1, 1},     {"Rente", loon, bank, 7, 4, 6},  {"Koffie", bank, winkel, 2, 4, 4},
             {"Boete", bank, winkel, 1, 4, 2},  {"Brood", bank, winkel, 3, 6, 6}, {"Melk", bank, winkel, 1, 6, 6}};
  for (const Tx& t : txs) {
    Overschrijvingen r = BookBuilder::Tx(t.van, t.naar, EncodeDate(2024, 3, t.boekDag), t.bedrag, t.name);
    r.RenteDatum = EncodeDate(2024, 3, t.renteDag);
    r.Code = "KV";
    r.Kenmerk = std::string("Kenmerk ") + t.name;
    ASSERT_TRUE(InsertWOS(book, session, r));
  }
  const auto days = [&] {
    std::vector<TDay> out;
    for (int d = 1; d <= 6; ++d) out.push_back(Day(book, bank, EncodeDate(2024, 3, d)));
    return out;
  };
  const std::vector<TDay> byBoek = days();
  ASSERT_EQ(byBoek[3], (TDay{{"Rente", 16}, {"Koffie", 14}, {"Boete", 13}}));

  RenteBoekDatumsExecute(book);
  const std::vector<TDay> byRente = days();
  EXPECT_EQ(byRente[1], (TDay{{"Boete", 8}}));
  EXPECT_EQ(byRente[3], (TDay{{"Koffie", 6}}));
  EXPECT_EQ(byRente[5], (TDay{{"Brood", 3}, {"Melk", 2}, {"Rente", 9}}));

  RenteBoekDatumsExecute(book);
  EXPECT_EQ(days(), byBoek);
  RenteBoekDatumsExecute(book);
  EXPECT_EQ(days(), byRente);

  // Booked while interest dates count: 6 March, booked on 4 March; behind the last of its day in
  // either view.
  Overschrijvingen r = BookBuilder::Tx(bank, winkel, EncodeDate(2024, 3, 6), 4, "Kaas");
  r.BoekDatum = EncodeDate(2024, 3, 4);
  ASSERT_TRUE(InsertWOS(book, session, r));
  EXPECT_EQ(Day(book, bank, EncodeDate(2024, 3, 6)), (TDay{{"Brood", 3}, {"Melk", 2}, {"Rente", 9}, {"Kaas", 5}}));
  RenteBoekDatumsExecute(book);
  EXPECT_EQ(Day(book, bank, EncodeDate(2024, 3, 4)), (TDay{{"Rente", 16}, {"Koffie", 14}, {"Boete", 13}, {"Kaas", 9}}));
  RenteBoekDatumsExecute(book);
  EXPECT_EQ(Day(book, bank, EncodeDate(2024, 3, 6)), (TDay{{"Brood", 3}, {"Melk", 2}, {"Rente", 9}, {"Kaas", 5}}));
  EXPECT_TRUE(book.WOS.IsSortedByDate());
}

// A transaction booked on the last day of a year whose interest date lies in the next year
// changes year when the dates switch; the year balances follow both ways.
TEST(RenteBoekDatums, TheYearBalancesFollowATransactionThatChangesYear) {
  ScriptedDialogHost host;
  TFixedClock clock(EncodeDate(2024, 12, 31));
  Session session(clock);
  session.CurBoekjaar = 2024;
  Book book;
  BookBuilder builder(book, 2023, 2024);
  const int bank = builder.Bron("Bank", 1);
  const int huur = builder.Bron("Huur", 6);
  Overschrijvingen r = BookBuilder::Tx(bank, huur, EncodeDate(2023, 12, 31), 700, "Huur januari");
  r.RenteDatum = EncodeDate(2024, 1, 2);
  ASSERT_TRUE(InsertWOS(book, session, r));
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2024, 6, 1), 50, "Juni")));
  RebuildSaldos(book, 0, 0, false);
  const double bank2023 = BronYearSaldo(book, bank, 2023);
  const double huur2023 = BronYearSaldo(book, huur, 2023);
  const double huur2024 = BronYearSaldo(book, huur, 2024);

  RenteBoekDatumsExecute(book);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, bank, 2023), bank2023 + 700);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, huur, 2023), huur2023 - 700);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, huur, 2024), 750);

  RenteBoekDatumsExecute(book);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, bank, 2023), bank2023);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, huur, 2023), huur2023);
  EXPECT_DOUBLE_EQ(BronYearSaldo(book, huur, 2024), huur2024);
}

}  // namespace
}  // namespace kv::test
