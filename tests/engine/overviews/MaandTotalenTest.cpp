// The month totals of one pass against the balance routines that walk the list per source,
// group and month: every figure of every source and month must be the routine's to the bit.
#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "engine/core/KZGroepSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVMaandTotalen.h"

namespace kv {
namespace {

class MaandTotalenTest : public BalanceFixture {
protected:
  MaandTotalenTest() : BalanceFixture(D(2023, 6, 1), 2021, 2023) {}
};

TEST_F(MaandTotalenTest, EveryFigureIsTheBalanceRoutines) {
  const int bank = build.Bron("Bank", 1);
  const int spaar = build.Bron("Spaar", 1);
  const int huur = build.Bron("Huur", 6);
  const int salaris = build.Bron("Salaris", 3);
  const int later = build.Bron("Later", 0, {2023});  // not active in 2022
  groepen.Startsaldo(bank, 2022, 1000.10);
  groepen.Startsaldo(spaar, 2022, 250.25);
  groepen.Startsaldo(later, 2022, 77);  // a start balance of a year it is not active in
  const int wonen = groepen.GroepInAlleJaren("Wonen", {huur, spaar});
  Boek(salaris, bank, D(2022, 1, 1), 2500.33);
  Boek(bank, huur, D(2022, 1, 31), 800.10);
  Boek(bank, spaar, D(2022, 3, 15), 100.07);
  Boek(spaar, huur, D(2022, 3, 15), 20.01);  // inside the group
  Boek(bank, huur, D(2022, 12, 31), 0.3);
  Boek(bank, huur, D(2021, 12, 31), 5);      // another year
  Boek(bank, huur, D(2023, 1, 1), 7);
  // Booked in 2022 by its interest date, dated in 2021: counts in the balances of 2022 from
  // 1 January on, and in the month figures of no month of 2022.
  Overschrijvingen vroeg = BookBuilder::Tx(spaar, bank, D(2021, 12, 30), 3.5);
  vroeg.Boekjaar = 2022;
  book.WOS.LinkByDate(book.WOS.NewBlock(vroeg));

  const TMaandTotalen t(book, 2022, {wonen});
  for (int b = 1; b <= book.Bronnen.Count(); ++b)
    for (int m = 1; m <= 12; ++m) {
      SCOPED_TRACE(book.Bronnen[b].Naam + " month " + std::to_string(m));
      const TDateTime first = D(2022, m, 1);
      const TDateTime last = D(2022, m, DaysInAMonth(2022, m));
      EXPECT_EQ(t.SaldoBegin(b, m), BronSaldoOnDate(book, b, first, false));
      EXPECT_EQ(t.SaldoEind(b, m), BronSaldoOnDate(book, b, last, true));
      double in = 0, out = 0;
      InUitBronVanTot(book, b, first, last, in, out);
      EXPECT_EQ(t.In(b, m), in);
      EXPECT_EQ(t.Out(b, m), out);
    }
  for (int m = 1; m <= 12; ++m) {
    double in = 0, out = 0;
    InUitGroepVanTot(book, wonen + 1, D(2022, m, 1), D(2022, m, DaysInAMonth(2022, m)), false, in, out);
    EXPECT_EQ(t.GroepIn(0, m), in) << m;
    EXPECT_EQ(t.GroepOut(0, m), out) << m;
  }
  // The figures that show the cases above at work.
  EXPECT_DOUBLE_EQ(t.SaldoBegin(bank, 1), 1000.10 + 3.5);
  EXPECT_DOUBLE_EQ(t.GroepOut(0, 3), 0);        // spaar -> huur stays inside Wonen
  EXPECT_DOUBLE_EQ(t.GroepIn(0, 3), 100.07);
  EXPECT_EQ(t.SaldoEind(later, 12), 0);
}

}  // namespace
}  // namespace kv
