// The store keeps the later years' start balances in step with every booking, deletion and
// undo, without a full recomputation.
#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "engine/core/KZSaldos.h"

namespace kv {
namespace {

// The bank starts 2022 with 1000, and the start balances of 2023 and 2024 are marked as carried
// over, so a booking in 2022 has two later years to work through.
class StoreCarry : public BalanceFixture {
protected:
  StoreCarry() : BalanceFixture(D(2024, 6, 15), 2022, 2024) {
    bank = build.Bron("Betaalrekening", 1);
    huur = build.Bron("Huur", 4);
    groepen.Startsaldo(bank, 2022, 1000);
    groepen.Startsaldo(bank, 2023, 1000, true);
    groepen.Startsaldo(bank, 2024, 1000, true);
  }
  double Start(int bron, int year) const { return book.Bronnen[bron].Startsaldo[YearSlot(year)]; }
  int bank = 0, huur = 0;
};

TEST_F(StoreCarry, InsertDeleteAndUndoCarryTheStartBalancesForward) {
  // 1000 - 250 = 750 must reach 2023 and, through it, 2024, although 2024 has no booking of its
  // own.
  Boek(bank, huur, D(2022, 5, 1), 250);
  EXPECT_DOUBLE_EQ(Start(bank, 2023), 750);
  EXPECT_DOUBLE_EQ(Start(bank, 2024), 750);
  EXPECT_DOUBLE_EQ(BronSaldoOnDate(book, bank, D(2024, 1, 1), true), 750);

  ASSERT_TRUE(DeleteWOS(book, book.FirstWOS(), true, true, true));
  EXPECT_DOUBLE_EQ(Start(bank, 2024), 1000);

  RestoreDeletedWOS(book);
  EXPECT_DOUBLE_EQ(Start(bank, 2023), 750);
  EXPECT_DOUBLE_EQ(Start(bank, 2024), 750);
}

TEST_F(StoreCarry, AYearWithoutCarryOverKeepsItsOwnStartBalance) {
  // The 400 is not marked as carried, so it stops the change of 2022. Since 2024 is still carried
  // from 2023, it starts with 400 as well.
  groepen.Startsaldo(bank, 2023, 400, false);
  Boek(bank, huur, D(2022, 5, 1), 250);
  EXPECT_DOUBLE_EQ(Start(bank, 2023), 400);
  EXPECT_DOUBLE_EQ(Start(bank, 2024), 400);
}

}  // namespace
}  // namespace kv
