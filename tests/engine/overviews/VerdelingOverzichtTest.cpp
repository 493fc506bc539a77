// The distribution of income and expense over years and months: which sources and groups get
// a row in which grid, the fund netting, percentages, averages per month and the texts.
#include <gtest/gtest.h>

#include <cmath>

#include "OverzichtTestUtil.h"
#include "engine/overviews/KVVerdelingOverzicht.h"

namespace kv {
namespace {

using VerdelingTest = OverzichtTest;

TEST_F(VerdelingTest, VariabelSourceStandsInBothGridsWithZeroInTheOtherYear) {
  TWereld w(2021, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int var = w.build.Bron("Diversen", 7);
  w.Boek(var, bank, D(2021, 5, 1), 100);  // paid out more than received: income
  w.Boek(bank, var, D(2022, 5, 1), 40);   // received more: expense
  const TVerdelingRijen n = FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2022, w.a, w.b, {});
  const int ri = FindRow(w.a, "Diversen");
  const int re = FindRow(w.b, "Diversen");
  ASSERT_GT(ri, 0);
  ASSERT_GT(re, 0);
  EXPECT_DOUBLE_EQ(Num(w.a, 1, ri), 100);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, ri), 0);
  EXPECT_DOUBLE_EQ(Num(w.b, 1, re), 0);
  EXPECT_DOUBLE_EQ(Num(w.b, 2, re), 40);
  // A 0 of the other year is an amount, not an empty cell.
  EXPECT_EQ(w.a.CellFlags(2, ri), cfCurrency);
  EXPECT_EQ(w.b.CellFlags(1, re), cfCurrency);
  EXPECT_EQ(FindRow(w.a, "Bank"), -1);  // balance sources never count
  EXPECT_EQ(n.InkRowCount, 1);
  EXPECT_EQ(n.UitRowCount, 1);
}

// A main group takes its members' figures in the years it is a main group; its row is named
// after the group, with "*" when its members do not fit its kind.
TEST_F(VerdelingTest, MainGroupMembersShowEmptyCellsAndTheGroupRowCarriesTheirAmounts) {
  struct Case {
    uint8_t kind;
    bool withIncomeMember;
    const char* name;
    double expense;  // the group's expense of 2021
  };
  const Case cases[] = {
      {2, false, "Groep Wonen", 300},   // expense group of expense sources
      {2, true, "Groep Wonen*", 150},   // an income source in an expense group: 200 in, 50 out
      {0, true, "Groep Wonen*", 150},   // variable group with income and expense members
      {0, false, "Groep Wonen", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" kind ") + std::to_string(c.kind));
    TWereld w(2021, 2022);
    const int bank = w.build.Bron("Bank", 1);
    const int huur = w.build.Bron("Huur", 6);
    const int energie = w.build.Bron("Energie", 6);
    const int toeslag = w.build.Bron("Toeslag", 5);
    const int tweede = c.withIncomeMember ? toeslag : energie;
    const int wonen2021 = w.groepen.Groep("Wonen", 2021, {huur, tweede}, c.kind);
    w.groepen.Groep("Wonen", 2022, {huur, tweede}, c.kind);
    w.book.Groepen[wonen2021].Hoofdgroep = 1;  // a main group in 2021 only
    w.Boek(bank, huur, D(2021, 2, 1), 200);
    w.Boek(bank, energie, D(2021, 3, 1), 100);
    w.Boek(toeslag, bank, D(2021, 4, 1), 50);
    w.Boek(bank, huur, D(2022, 2, 1), 210);
    w.Boek(toeslag, bank, D(2022, 4, 1), 60);
    TVerdelingOpties o;
    o.UseMainGroups = true;
    FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2022, w.a, w.b, o);
    const int groep = FindRow(w.b, c.name);
    ASSERT_GT(groep, 0);
    EXPECT_DOUBLE_EQ(Num(w.b, 1, groep), c.expense);
    EXPECT_DOUBLE_EQ(Num(w.b, 2, groep), 0);  // not a main group in 2022
    const int rHuur = FindRow(w.b, "Huur");
    ASSERT_GT(rHuur, 0);
    EXPECT_EQ(w.b.CellFlags(1, rHuur), cfEmpty);  // taken over by the group in 2021
    EXPECT_EQ(w.b.CellFlags(2, rHuur), cfCurrency);
    EXPECT_DOUBLE_EQ(Num(w.b, 2, rHuur), 210);
    // The expense total counts the group once and the members not again.
    const int tot = FindRow(w.b, "Totaal Uitgaven");
    EXPECT_DOUBLE_EQ(Num(w.b, 1, tot), c.withIncomeMember ? 150 + 100 : 300);
    if (c.withIncomeMember) {
      const int rToeslag = FindRow(w.a, "Toeslag");
      ASSERT_GT(rToeslag, 0);  // its 2021 income went into the group
      EXPECT_EQ(w.a.CellFlags(1, rToeslag), cfEmpty);
      EXPECT_DOUBLE_EQ(Num(w.a, 2, rToeslag), 60);
    }
  }
}

// With fund results and net fund totals a dividend and a price source show only their
// difference, in one grid's "Beleggingsfondsen totaal"; the other grid's shows 0, both totals
// fall by the smaller amount and the balance stays.
TEST_F(VerdelingTest, FundNettingShowsOnlyTheDifferenceInOneGrid) {
  struct Case {
    double dividend, koersverlies;
    double fundIncome, fundExpense;
  };
  const Case cases[] = {{50, 30, 20, 0}, {30, 50, 0, 20}, {40, 40, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dividend) + " / " + std::to_string(c.koersverlies));
    TWereld w(2021, 2021);
    const int bank = w.build.Bron("Bank", 1);
    const int salaris = w.build.Bron("Salaris", 3);
    const belegingsfondsen& f = w.book.Belfondsen[w.build.Fonds("Wereld")];
    const int koers = f.KoersBronNr, dividend = f.DividendBronNr;
    w.Boek(salaris, bank, D(2021, 1, 5), 1000);
    w.Boek(dividend, bank, D(2021, 2, 5), c.dividend);
    w.Boek(bank, koers, D(2021, 3, 5), c.koersverlies);
    TVerdelingOpties o;
    o.BelfTotals = o.NetFundTotals = o.Totalen = true;
    const TVerdelingRijen n = FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2021, w.a, w.b, o);
    const int fi = FindRow(w.a, "Beleggingsfondsen totaal");
    const int fu = FindRow(w.b, "Beleggingsfondsen totaal");
    ASSERT_GT(fi, 0);
    ASSERT_GT(fu, 0);
    EXPECT_DOUBLE_EQ(Num(w.a, 1, fi), c.fundIncome);
    EXPECT_DOUBLE_EQ(Num(w.b, 1, fu), c.fundExpense);
    EXPECT_EQ(FindRow(w.a, "Wereld: Dividend"), -1);
    EXPECT_EQ(FindRow(w.b, "Wereld: Koerscorrectie"), -1);
    const double kleinste = std::min(c.dividend, c.koersverlies);
    EXPECT_DOUBLE_EQ(Num(w.a, 1, FindRow(w.a, "Totaal Inkomsten")), 1000 + c.dividend - kleinste);
    EXPECT_DOUBLE_EQ(Num(w.b, 1, FindRow(w.b, "Totaal Uitgaven")), c.koersverlies - kleinste);
    EXPECT_DOUBLE_EQ(Num(w.a, 1, FindRow(w.a, "Jaarsaldo")), 1000 + c.dividend - c.koersverlies);
    EXPECT_DOUBLE_EQ(Num(w.b, 1, FindRow(w.b, "Jaarsaldo")), 1000 + c.dividend - c.koersverlies);
    EXPECT_EQ(n.InkRowCount, 2);  // Salaris and the fund row
    EXPECT_EQ(n.UitRowCount, 1);
  }
}

TEST_F(VerdelingTest, FundSourcesGetOwnRowsWithoutNetting) {
  TWereld w(2021, 2021);
  const int bank = w.build.Bron("Bank", 1);
  const int dividend = w.book.Belfondsen[w.build.Fonds("Wereld")].DividendBronNr;
  w.Boek(dividend, bank, D(2021, 2, 5), 50);
  TVerdelingOpties o;
  o.BelfTotals = true;
  FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2021, w.a, w.b, o);
  EXPECT_DOUBLE_EQ(Num(w.a, 1, FindRow(w.a, "Wereld: Dividend")), 50);
  EXPECT_EQ(FindRow(w.a, "Beleggingsfondsen totaal"), -1);
  o.BelfTotals = false;  // fund results off: fund sources never count
  FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2021, w.a, w.b, o);
  EXPECT_EQ(FindRow(w.a, "Wereld: Dividend"), -1);
  EXPECT_DOUBLE_EQ(Num(w.a, 1, FindRow(w.a, "Totaal Inkomsten")), 0);
}

// Percentages of each column's total; a column whose total is 0 keeps its amounts and its total
// row shows 100, as the total column does.
TEST_F(VerdelingTest, PercentagesKeepTheAmountsOfAColumnWhoseTotalIsZero) {
  TWereld w(2021, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int salaris = w.build.Bron("Salaris", 3);
  const int rente = w.build.Bron("Rente", 5);
  w.Boek(salaris, bank, D(2021, 1, 5), 50);
  w.Boek(bank, rente, D(2021, 2, 5), 50);  // a refund: income of -50, the column's total is 0
  w.Boek(salaris, bank, D(2022, 1, 5), 150);
  w.Boek(rente, bank, D(2022, 2, 5), 50);
  TVerdelingOpties o;
  o.ShowPercentages = o.Totalen = true;
  FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2022, w.a, w.b, o);
  const int rs = FindRow(w.a, "Salaris");
  const int rr = FindRow(w.a, "Rente");
  const int tot = FindRow(w.a, "Totaal Inkomsten");
  EXPECT_DOUBLE_EQ(Num(w.a, 1, rs), 50);
  EXPECT_DOUBLE_EQ(Num(w.a, 1, rr), -50);
  EXPECT_DOUBLE_EQ(Num(w.a, 1, tot), 100);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, rs), 75);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, rr), 25);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, tot), 100);
  // The total column: row sums 200 and 0 of 200, as percentages.
  EXPECT_DOUBLE_EQ(Num(w.a, 3, rs), 100);
  EXPECT_DOUBLE_EQ(Num(w.a, 3, rr), 0);
  EXPECT_DOUBLE_EQ(Num(w.a, 3, tot), 100);
  EXPECT_EQ(Txt(w.a, 3, 0), "Gemiddeld");
  EXPECT_EQ(w.a.CellFlags(1, rs), cfFixedDecimals | cfFloat | cfRightAlign);
  EXPECT_EQ(Num(w.a, 1, FindRow(w.a, "Jaarsaldo")), 0);  // both total rows read 100
}

TEST_F(VerdelingTest, MonthsOfAYearForTheAveragePerMonth) {
  struct Case {
    const char* what;
    TDateTime firstTx, today;
    int year, rangeStart;
    double months;
  };
  const Case cases[] = {
      {"first transaction 1 March, not a leap year", D(2021, 3, 1), D(2023, 6, 1), 2021, 2021, 12.0 * (365 - 60) / 365},
      {"the same year not first of the range", D(2021, 3, 1), D(2023, 6, 1), 2021, 2020, 12},
      {"a later year", D(2021, 3, 1), D(2023, 6, 1), 2022, 2021, 12},
      {"first transaction in January", D(2021, 1, 20), D(2023, 6, 1), 2021, 2021, 12},
      {"leap year, 1 March", D(2020, 3, 1), D(2023, 6, 1), 2020, 2020, 12.0 * (366 - 61) / 366},
      {"the current year, today 30 June", D(2021, 1, 5), D(2022, 6, 30), 2022, 2021, 12.0 * 181 / 365},
      {"the current year in December", D(2021, 1, 5), D(2022, 12, 10), 2022, 2021, 12},
      {"first transaction on 31 December", D(2021, 12, 31), D(2023, 6, 1), 2021, 2021, 0},
      {"first transaction today", D(2022, 6, 30), D(2022, 6, 30), 2022, 2022, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWereld w(YearOf(c.firstTx), 2022, c.today);
    const int bank = w.build.Bron("Bank", 1);
    const int huur = w.build.Bron("Huur", 6);
    w.Boek(bank, huur, c.firstTx, 10);
    EXPECT_NEAR(VerdelingMaanden(w.book, w.session, c.year, c.rangeStart), c.months, 1e-12);
  }
}

TEST_F(VerdelingTest, AveragePerMonthDividesEachYearByItsMonths) {
  TWereld w(2021, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  const int salaris = w.build.Bron("Salaris", 3);
  w.Boek(bank, huur, D(2021, 3, 1), 3050);
  w.Boek(salaris, bank, D(2022, 3, 1), 1200);
  TVerdelingOpties o;
  o.GemPerMaand = o.Totalen = true;
  FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2022, w.a, w.b, o);
  const double m2021 = 12.0 * (365 - 60) / 365;  // about 10.03
  const int rh = FindRow(w.b, "Huur");
  EXPECT_NEAR(Num(w.b, 1, rh), 3050 / m2021, 1e-9);
  EXPECT_NEAR(Num(w.b, 3, rh), 3050 / (m2021 + 12), 1e-9);  // the total column: all the months
  EXPECT_NEAR(Num(w.a, 2, FindRow(w.a, "Salaris")), 100, 1e-9);
  EXPECT_NEAR(Num(w.a, 2, FindRow(w.a, "Gemiddelde Inkomsten per maand")), 100, 1e-9);
  EXPECT_NEAR(Num(w.b, 1, FindRow(w.b, "Gemiddelde Maandsaldo")), -3050 / m2021, 1e-9);
}

// A book whose first transaction is dated 31 December leaves that year no months: the average
// must not divide by 0 (an infinite cell); the cells keep their amounts.
TEST_F(VerdelingTest, AverageOfAYearOfNoMonthsKeepsTheAmounts) {
  TWereld w(2021, 2021);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  w.Boek(bank, huur, D(2021, 12, 31), 80);
  TVerdelingOpties o;
  o.GemPerMaand = o.Totalen = true;
  FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2021, w.a, w.b, o);
  const int rh = FindRow(w.b, "Huur");
  for (int c = 1; c <= 2; ++c) {
    EXPECT_TRUE(std::isfinite(Num(w.b, c, rh))) << c;
    EXPECT_DOUBLE_EQ(Num(w.b, c, rh), 80) << c;
    EXPECT_DOUBLE_EQ(Num(w.b, c, FindRow(w.b, "Gemiddelde Uitgaven per maand")), 80) << c;
  }
}

// The texts of the header, the total rows and the total column by the options.
TEST_F(VerdelingTest, HeadersAndTotalTextsFollowTheOptions) {
  struct Case {
    bool months, totalen, percentages, gemiddeld;
    std::vector<std::string> header;  // of the income grid
    const char* totalRow;              // its total row, "" for none
    const char* saldoRow;              // the last row with totals
  };
  const Case cases[] = {
      {false, false, false, false, {"Bron/Groep", "2021", "2022"}, "Totaal Inkomsten", ""},
      {false, true, false, false, {"Bron/Groep", "2021", "2022", "Totaal"}, "Totaal Inkomsten", "Jaarsaldo"},
      {false, true, false, true, {"Bron/Groep", "2021", "2022", "Gemiddeld"}, "Gemiddelde Inkomsten per maand",
       "Gemiddelde Maandsaldo"},
      {false, true, true, true, {"Bron/Groep", "2021", "2022", "Gemiddeld"}, "Totaal Inkomsten", "Jaarsaldo"},
      {true, false, false, false, {"Bron/Groep", "Mrt", "Apr"}, "", ""},
      {true, true, false, false, {"Bron/Groep", "Mrt", "Apr", "Totaal"}, "Totaal Inkomsten", "Maandsaldo"},
      {true, true, true, false, {"Bron/Groep", "Mrt", "Apr", "Gemiddeld"}, "Totaal Inkomsten", "Maandsaldo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.header) + (c.percentages ? " %" : ""));
    TWereld w(2021, 2022);
    const int bank = w.build.Bron("Bank", 1);
    const int salaris = w.build.Bron("Salaris", 3);
    w.Boek(salaris, bank, D(2022, 3, 5), 100);
    TVerdelingOpties o;
    o.Totalen = c.totalen;
    o.ShowPercentages = c.percentages;
    o.GemPerMaand = c.gemiddeld;
    if (c.months)
      FillVerdelingMaandOverzicht(w.book, w.session, 2022, 3, 4, w.a, w.b, o);
    else
      FillVerdelingJaarOverzicht(w.book, w.session, 2021, 2022, w.a, w.b, o);
    EXPECT_EQ(RowTexts(w.a, 0), c.header);
    const int rows = w.a.GetRows();
    const int totals = std::string(c.totalRow).empty() ? 0 : std::string(c.saldoRow).empty() ? 1 : 2;
    EXPECT_EQ(rows, 1 + 1 + totals);  // the header, Salaris, the total rows
    if (totals > 0) {
      EXPECT_EQ(Txt(w.a, 0, 2), c.totalRow);
      EXPECT_TRUE(w.a.CellFlags(1, 2) & cfThickTop);
    }
    if (totals > 1) {
      EXPECT_EQ(Txt(w.a, 0, 3), c.saldoRow);
      EXPECT_EQ(Txt(w.b, 0, w.b.GetRows() - 1), c.saldoRow);
      EXPECT_TRUE(w.a.CellFlags(w.a.GetColumns() - 1, 1) & cfThickLeft);
    }
    EXPECT_EQ(w.a.CellFlags(1, 0), cfText | cfRightAlign);
    EXPECT_EQ(w.a.LastDataRow, 1);
  }
}

// The month fill takes each month's own transactions, and a main group of the year its
// members' transfers with the rest of the book, not those between two members.
TEST_F(VerdelingTest, MonthFillCountsEachMonthAndLeavesTransfersInsideAMainGroupOut) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  const int onderhoud = w.build.Bron("Onderhoud", 7);
  const int boodschappen = w.build.Bron("Boodschappen", 6);
  const int wonen = w.groepen.Groep("Wonen", 2022, {huur, onderhoud}, 2);
  w.book.Groepen[wonen].Hoofdgroep = 1;
  w.Boek(bank, huur, D(2022, 1, 31), 700);
  w.Boek(bank, onderhoud, D(2022, 2, 1), 90);
  w.Boek(onderhoud, huur, D(2022, 2, 10), 30);  // inside the group
  w.Boek(bank, boodschappen, D(2022, 2, 28), 55);
  w.Boek(bank, boodschappen, D(2022, 3, 1), 44);
  TVerdelingOpties o;
  o.UseMainGroups = o.Totalen = true;
  FillVerdelingMaandOverzicht(w.book, w.session, 2022, 1, 3, w.a, w.b, o);
  const int g = FindRow(w.b, "Groep Wonen");
  ASSERT_GT(g, 0);
  EXPECT_DOUBLE_EQ(Num(w.b, 1, g), 700);
  EXPECT_DOUBLE_EQ(Num(w.b, 2, g), 90);
  EXPECT_DOUBLE_EQ(Num(w.b, 3, g), 0);
  const int rb = FindRow(w.b, "Boodschappen");
  EXPECT_DOUBLE_EQ(Num(w.b, 2, rb), 55);
  EXPECT_DOUBLE_EQ(Num(w.b, 3, rb), 44);
  EXPECT_DOUBLE_EQ(Num(w.b, 4, rb), 99);
  EXPECT_EQ(FindRow(w.b, "Huur"), -1);  // a member in every month of the year
  EXPECT_DOUBLE_EQ(Num(w.b, 2, FindRow(w.b, "Totaal Uitgaven")), 145);
  EXPECT_DOUBLE_EQ(Num(w.b, 2, FindRow(w.b, "Maandsaldo")), -145);
}

}  // namespace
}  // namespace kv
