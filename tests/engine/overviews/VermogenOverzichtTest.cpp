// The assets overviews: the rows and totals of the three grids by the options, the month
// headers, balances per year and month, and the display currency.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVVermogenOverzicht.h"

namespace kv {
namespace {

using VermogenTest = OverzichtTest;

// Two bank accounts, a fund, a capital source, a loan, an expense and a possession, over
// 2021..2022.
struct THuishouden : TWereld {
  // The amounts are chosen so that each balance can be worked out by hand, and the tests below
  // repeat them as literals; changing a booking or start balance here shifts the expectations of
  // several tests.
  THuishouden() : TWereld(2021, 2022) {
    bank = build.Bron("Betaal", 1);
    // Spaar exists in 2022 only and gets no start balance, which gives the year grid an account
    // whose 2021 cell must be 0 and not empty.
    spaar = build.Bron("Spaar", 1, {2022});
    fonds = build.Bron("Fonds", 11);
    huis = build.Bron("Huis", 0);
    hypotheek = build.Bron("Hypotheek", 2);
    huur = build.Bron("Huur", 6);
    book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
    groepen.Startsaldo(bank, 2021, 1000);
    groepen.Startsaldo(huis, 2021, 200000);
    // A loan is held as a negative balance, so a payment towards it brings it closer to zero:
    // -150000 + 50 = -149950.
    groepen.Startsaldo(hypotheek, 2021, -150000);
    // Betaal ends 2021 at 1000 - 100 - 300 - 50 = 550. The 2021 bookings come before the loop
    // below, because that reads the 2021 year balances to set the 2022 start balances.
    Boek(bank, huur, D(2021, 3, 1), 100);
    Boek(bank, fonds, D(2021, 4, 1), 300);
    Boek(bank, hypotheek, D(2021, 5, 1), 50);
    // 2022 starts from the end of 2021 for every source.
    for (int b : {bank, fonds, huis, hypotheek}) groepen.Startsaldo(b, 2022, BronYearSaldo(book, b, 2021));
    // Moves money between two accounts: Betaal drops from 550 to 350 and Spaar rises to 200, while
    // the total of the accounts grid stays 850.
    Boek(bank, spaar, D(2022, 2, 1), 200);
    WBezittingen fiets;
    fiets.Omschrijving = "Fiets";
    fiets.Aanschafwaarde = 1200;
    fiets.Datum = D(2021, 1, 1);
    // 1200 written off over 24 months is 50 a month.
    fiets.Afschrijving = 24;
    book.Bezittingen.Add(fiets);
  }
  // The source numbers handed out by build.Bron. The zeros are set before the constructor body
  // runs, so they do not overwrite its assignments.
  int bank = 0, spaar = 0, fonds = 0, huis = 0, hypotheek = 0, huur = 0;
};

// With default options nothing is folded and no possessions row appears. Each later grid carries
// the total of the one before: the accounts total returns in the assets grid, and accounts plus
// assets return in the loans grid.
TEST_F(VermogenTest, YearBalancesWithTheirTotals) {
  THuishouden h;
  const TVermogenAantallen n = FillRekeningenJaarOverzicht(h.book, h.session, 2021, 2022, h.a, h.b, h.c, {});
  EXPECT_EQ(n.AssetCount, 1);
  EXPECT_EQ(n.LoanCount, 1);
  EXPECT_EQ(ColumnTexts(h.a, 0), (std::vector<std::string>{"Naam", "Betaal", "Spaar", "Fonds", "Totaal"}));
  EXPECT_EQ(RowTexts(h.a, 0), (std::vector<std::string>{"Naam", "Nummer", "2021", "2022"}));
  EXPECT_EQ(Txt(h.a, 1, 1), "NL91ABNA0417164300");
  // The number column pushes the years of this grid to columns 2 and 3.
  EXPECT_DOUBLE_EQ(Num(h.a, 2, 1), 550);
  EXPECT_DOUBLE_EQ(Num(h.a, 3, 1), 350);
  EXPECT_DOUBLE_EQ(Num(h.a, 2, 2), 0);  // an account of 2022 only: 0 in 2021
  EXPECT_EQ(h.a.CellFlags(2, 2), cfCurrency);
  EXPECT_DOUBLE_EQ(Num(h.a, 2, 4), 550 + 300);
  EXPECT_DOUBLE_EQ(Num(h.a, 3, 4), 350 + 200 + 300);
  EXPECT_TRUE(h.a.CellFlags(2, 4) & cfThickTop);
  EXPECT_EQ(h.a.CellFlags(2, 0), cfText | cfRightAlign);
  EXPECT_EQ(h.a.CellFlags(1, 1), cfText | cfRightAlign);
  // The data rows end at Fonds in row 3; the total in row 4 lies outside them.
  EXPECT_EQ(h.a.LastDataRow, 3);
  EXPECT_EQ(ColumnTexts(h.b, 0), (std::vector<std::string>{"Naam", "Huis", "Totaal Vermogensbronnen",
                                                            "Totaal Rekeningen", "Totaal"}));
  // The assets grid has no number column, so 2021 is column 1 here.
  EXPECT_DOUBLE_EQ(Num(h.b, 1, 4), 200000 + 850);
  EXPECT_EQ(ColumnTexts(h.c, 0), (std::vector<std::string>{"Naam", "Hypotheek", "Totaal Leningen",
                                                            "Totaal Rekeningen+Vermogen", "Totaal"}));
  // Column 2 is 2021, as the loans grid has a number column like the accounts grid.
  EXPECT_DOUBLE_EQ(Num(h.c, 2, 2), -149950);
  EXPECT_DOUBLE_EQ(Num(h.c, 2, 3), 200850);
  EXPECT_DOUBLE_EQ(Num(h.c, 2, 4), 200850 - 149950);
  EXPECT_EQ(h.c.LastDataRow, 1);
}

// "Totaal rekeningen" folds the accounts, the asset sources and the loans into one row each;
// "Totaal beleggingsfondsen" the funds; "Totaal restwaarde bezittingen" adds the possessions.
TEST_F(VermogenTest, FoldedRowsByTheOptions) {
  struct Case {
    bool rekTot, totBelf, rest;
    std::vector<std::string> accounts, assets, loans;
    double total2022;  // of the loans grid
  };
  // Leaves 1200 - 1150 = 50, the amount by which the residual value raises the grand total of the
  // loans grid.
  const double rest2022 = 1200 - 1200 * 23.0 / 24;  // 1 January 2023: 23 whole months gone
  const Case cases[] = {
      {true, false, false, {"Naam", "Totaal rekeningen", "Fonds", "Totaal"},
       {"Naam", "Totaal Vermogensbronnen", "Totaal Rekeningen", "Totaal"},
       {"Naam", "Totaal Leningen", "Totaal Rekeningen+Vermogen", "Totaal"}, 200850 - 149950},
      {true, true, true, {"Naam", "Totaal rekeningen", "Totaal beleggingsfondsen", "Totaal"},
       {"Naam", "Totaal Vermogensbronnen", "Totaal Rekeningen", "Totaal restwaarde bezittingen", "Totaal"},
       {"Naam", "Totaal Leningen", "Totaal Rekeningen+Vermogen", "Totaal"}, 200850 - 149950 + rest2022},
      {false, true, false, {"Naam", "Betaal", "Spaar", "Totaal beleggingsfondsen", "Totaal"},
       {"Naam", "Huis", "Totaal Vermogensbronnen", "Totaal Rekeningen", "Totaal"},
       {"Naam", "Hypotheek", "Totaal Leningen", "Totaal Rekeningen+Vermogen", "Totaal"}, 200850 - 149950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.accounts));
    THuishouden h;
    TVermogenOpties o;
    o.RekTot = c.rekTot;
    o.TotBelf = c.totBelf;
    o.TotRestwaarde = c.rest;
    const TVermogenAantallen n = FillRekeningenJaarOverzicht(h.book, h.session, 2021, 2022, h.a, h.b, h.c, o);
    EXPECT_EQ(n.AssetCount, 1);  // counted before the folding
    EXPECT_EQ(n.LoanCount, 1);
    EXPECT_EQ(ColumnTexts(h.a, 0), c.accounts);
    EXPECT_EQ(ColumnTexts(h.b, 0), c.assets);
    EXPECT_EQ(ColumnTexts(h.c, 0), c.loans);
    // Column 3 is 2022 and the last row is the grand total, which must be the same with rows
    // folded or not; only the residual value adds to it.
    EXPECT_NEAR(Num(h.c, 3, h.c.GetRows() - 1), c.total2022, 1e-9);
    const int totRek = FindRow(h.a, "Totaal rekeningen");
    // The row is there only when the accounts are folded; otherwise FindRow gives -1.
    if (totRek > 0) {
      // Betaal and Spaar only: the 300 of Fonds stays in its own row or in the funds row.
      EXPECT_DOUBLE_EQ(Num(h.a, 3, totRek), 350 + 200);
    }
    // The total-row flag: "Totaal" of every grid, "Totaal Vermogensbronnen" and "Totaal Leningen".
    EXPECT_TRUE(h.b.CellFlags(1, FindRow(h.b, "Totaal Vermogensbronnen")) & cfThickTop);
    EXPECT_TRUE(h.c.CellFlags(2, FindRow(h.c, "Totaal Leningen")) & cfThickTop);
    EXPECT_FALSE(h.c.CellFlags(2, FindRow(h.c, "Totaal Rekeningen+Vermogen")) & cfThickTop);
  }
}

// Each grid is sorted by its own sort column and mode over its data rows; the summary rows
// below them stay in place.
TEST_F(VermogenTest, SortingKeepsTheSummaryRowsInPlace) {
  THuishouden h;
  const int tweede = h.build.Bron("Tweede huis", 0);
  h.groepen.Startsaldo(tweede, 2021, 300000);
  for (TKVGridModel* g : {&h.a, &h.b}) {
    g->SortingAllowed = true;
    g->SetSortMode(2);
  }
  // Column 2 is 2021 in the accounts grid, and column 1 is 2021 in the assets grid. Mode 2 puts
  // the largest first: 550, 300, 0 for the accounts and 300000, 200000 for the assets. The
  // settings precede the fill, and no separate sort call follows it.
  h.a.SetSortColumn(2);
  h.b.SetSortColumn(1);
  FillRekeningenJaarOverzicht(h.book, h.session, 2021, 2022, h.a, h.b, h.c, {});
  // Reads the rows in the order shown: GetDataRow turns a shown position into the row that holds
  // its cells.
  auto shown = [](const TKVGridModel& g) {
    std::vector<std::string> v;
    for (int r = 0; r < g.GetRows(); ++r) v.push_back(Txt(g, 0, g.GetDataRow(r)));
    return v;
  };
  EXPECT_EQ(shown(h.a), (std::vector<std::string>{"Naam", "Betaal", "Fonds", "Spaar", "Totaal"}));
  EXPECT_EQ(shown(h.b), (std::vector<std::string>{"Naam", "Tweede huis", "Huis", "Totaal Vermogensbronnen",
                                                   "Totaal Rekeningen", "Totaal"}));
}

// All folding options are on while there is nothing to fold but one account. The funds row still
// appears, with 0.
TEST_F(VermogenTest, NoAssetsNoLoans) {
  TWereld w(2021, 2021);
  const int bank = w.build.Bron("Bank", 1);
  w.groepen.Startsaldo(bank, 2021, 10);
  TVermogenOpties o;
  o.RekTot = o.TotBelf = o.TotRestwaarde = true;
  const TVermogenAantallen n = FillRekeningenJaarOverzicht(w.book, w.session, 2021, 2021, w.a, w.b, w.c, o);
  EXPECT_EQ(n.AssetCount, 0);
  EXPECT_EQ(n.LoanCount, 0);
  // A last data row before the first means that the grid has no data rows.
  EXPECT_LT(w.b.LastDataRow, w.b.FirstDataRow);
  EXPECT_LT(w.c.LastDataRow, w.c.FirstDataRow);
  EXPECT_EQ(ColumnTexts(w.a, 0),
            (std::vector<std::string>{"Naam", "Totaal rekeningen", "Totaal beleggingsfondsen", "Totaal"}));
  EXPECT_DOUBLE_EQ(Num(w.a, 2, 2), 0);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, 3), 10);
}

// The months: "Startaldo" and "Eindsaldo" with the user's short month names, and the column
// of the change.
TEST_F(VermogenTest, MonthHeadersAsTheyAreSpelled) {
  // The last month has no plain column of its own, since its balance is the end column. So 3 to 5
  // gives a start, two months, an end and a change, and a single month gives only start, end and
  // change.
  struct Case {
    int first, last;
    std::vector<std::string> headers;  // of the accounts grid from column 2
  };
  const Case cases[] = {
      {1, 12, {"Startaldo jan", "jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov",
               "Eindsaldo dec", "Eindsaldo dec - Startaldo jan"}},
      {3, 5, {"Startaldo mrt", "mrt", "apr", "Eindsaldo mei", "Eindsaldo mei - Startaldo mrt"}},
      {2, 2, {"Startaldo feb", "Eindsaldo feb", "Eindsaldo feb - Startaldo feb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    THuishouden h;
    FillRekeningenMaandOverzicht(h.book, h.session, 2022, c.first, c.last, h.a, h.b, h.c, {});
    std::vector<std::string> headers = RowTexts(h.a, 0);
    EXPECT_EQ(std::vector<std::string>(headers.begin(), headers.begin() + 2),
              (std::vector<std::string>{"Naam", "Nummer"}));
    EXPECT_EQ(std::vector<std::string>(headers.begin() + 2, headers.end()), c.headers);
    // The assets grid has the same period headers, but only the name column before them.
    std::vector<std::string> assets = c.headers;
    assets.insert(assets.begin(), "Naam");
    EXPECT_EQ(RowTexts(h.b, 0), assets);
    // Unlike the year headers, these are not right-aligned.
    EXPECT_EQ(h.a.CellFlags(2, 0), cfText);
  }
}

// Columns of the accounts grid for January to March: 2 is the start, 3 to 5 are the month ends and
// 6 is end minus start.
TEST_F(VermogenTest, MonthBalancesAreTheBalancesOnTheDays) {
  THuishouden h;
  FillRekeningenMaandOverzicht(h.book, h.session, 2022, 1, 3, h.a, h.b, h.c, {});
  const int rb = FindRow(h.a, "Betaal");
  EXPECT_DOUBLE_EQ(Num(h.a, 2, rb), BronSaldoOnDate(h.book, h.bank, D(2022, 1, 1), false));
  EXPECT_DOUBLE_EQ(Num(h.a, 3, rb), 550);
  // The transfer is dated 1 February, so it must be absent from the January column and present in
  // this one.
  EXPECT_DOUBLE_EQ(Num(h.a, 4, rb), 350);
  EXPECT_DOUBLE_EQ(Num(h.a, 5, rb), 350);
  // 350 at the end of March less 550 at the start.
  EXPECT_DOUBLE_EQ(Num(h.a, 6, rb), -200);  // the change over the months
  const int tot = h.a.GetRows() - 1;
  EXPECT_DOUBLE_EQ(Num(h.a, 6, tot), 0);    // 200 moved from Betaal to Spaar
  EXPECT_DOUBLE_EQ(Num(h.a, 5, tot), 850);
  EXPECT_DOUBLE_EQ(Num(h.c, 2, FindRow(h.c, "Totaal Rekeningen+Vermogen")), 200850);
}

// Guilders: every amount, the residual value of the possessions included, times 2.20371.
TEST_F(VermogenTest, GuildersShowEveryAmountTimesTheRate) {
  for (bool months : {false, true}) {
    SCOPED_TRACE(months ? "months" : "years");
    THuishouden euro, gulden;
    // ValutaMode 0 shows guilders; the other household keeps the default, euros, and is otherwise
    // identical.
    gulden.session.ValutaMode = 0;
    TVermogenOpties o;
    o.TotRestwaarde = true;
    auto fill = [&](THuishouden& h) {
      if (months)
        FillRekeningenMaandOverzicht(h.book, h.session, 2022, 1, 12, h.a, h.b, h.c, o);
      else
        FillRekeningenJaarOverzicht(h.book, h.session, 2021, 2022, h.a, h.b, h.c, o);
    };
    fill(euro);
    fill(gulden);
    int amounts = 0;
    for (auto grids : {std::pair{&euro.a, &gulden.a}, std::pair{&euro.b, &gulden.b}, std::pair{&euro.c, &gulden.c}}) {
      const TKVGridModel& e = *grids.first;
      const TKVGridModel& g = *grids.second;
      // The loop below uses the row numbers of the euro grid for both grids, so a difference in
      // size has to stop the test here.
      ASSERT_EQ(e.GetRows(), g.GetRows());
      for (int r = 1; r < e.GetRows(); ++r)
        for (int c = 0; c < e.GetColumns(); ++c) {
          // Text cells and amount cells without a value have nothing to convert.
          if (!(e.CellFlags(c, r) & cfCurrency) || e.CellData(c, r).IsUnassigned()) continue;
          EXPECT_NEAR(Num(g, c, r), Num(e, c, r) * 2.20371, 1e-6) << c << "," << r;
          ++amounts;
        }
    }
    // Guards against a loop that passes because it compared nothing. The year fill has two year
    // columns over 4, 5 and 4 rows, so at most 26 amounts.
    EXPECT_GT(amounts, 20);
    const int rest = FindRow(gulden.b, "Totaal restwaarde bezittingen");
    ASSERT_GT(rest, 0);
    // A residual value of 0 in both currencies would also pass the comparison above, so the row
    // must hold a real amount.
    EXPECT_GT(Num(gulden.b, 1, rest), 0);
  }
}

}  // namespace
}  // namespace kv
