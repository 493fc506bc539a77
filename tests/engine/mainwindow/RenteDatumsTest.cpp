#include <gtest/gtest.h>

#include <cmath>
#include <string>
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
  const auto without = [](std::vector<std::string> v, const std::string& a, const std::string& b) {
    std::erase(v, a);
    std::erase(v, b);
    return v;
  };
  const double saldoBefore = BronSaldoOnDate(book, bank, EncodeDate(2024, 3, 31), true);

  // Interest dates: B (10 March) goes forward to the end, E (2 March) back after the two of
  // 1 March; the transactions whose dates are equal keep their order.
  EXPECT_EQ(RenteBoekDatumsExecute(book), 2);
  EXPECT_TRUE(book.Opties.ShowRenteDate);
  const std::vector<std::string> byRenteDatum = Order(book);
  EXPECT_TRUE(book.WOS.IsSortedByDate());
  EXPECT_EQ(without(byRenteDatum, "B", "E"), without(byBoekDatum, "B", "E"));
  EXPECT_EQ(byRenteDatum.back(), "B");
  EXPECT_EQ(byRenteDatum[2], "E");

  // Booking dates again: the transactions whose dates are equal are in their first order; the
  // two that moved stand in date order, before (B) or after (E) those of their own date.
  RenteBoekDatumsExecute(book);
  EXPECT_FALSE(book.Opties.ShowRenteDate);
  EXPECT_EQ(without(Order(book), "B", "E"), without(byBoekDatum, "B", "E"));
  EXPECT_TRUE(book.WOS.IsSortedByDate());
  EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, bank, EncodeDate(2024, 3, 31), true), saldoBefore);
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
