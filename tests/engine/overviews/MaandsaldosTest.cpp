// The balances of several sources or groups: the month grid in its three modes and its per-year
// view, the year grid's blocks, bands, totals and averages, the balances grid with its sort and
// total row, the words the window keeps, the chart limits and the drill-down.
#include <gtest/gtest.h>

#include <vector>

#include "OverzichtTestUtil.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVMaandsaldos.h"

namespace kv {
namespace {

using MaandsaldosTest = OverzichtTest;

// Gathers the numbers of one column from fromRow down to the last row. The default of 1 leaves out
// the header; a totals row is included when the grid has one.
std::vector<double> MSColumn(const TKVGridModel& g, int col, int fromRow = 1) {
  std::vector<double> v;
  for (int r = fromRow; r < g.GetRows(); ++r) v.push_back(Num(g, col, r));
  return v;
}

// A state ready to fill: the given sources (or group entries), the period, the year range.
TMaandsaldosState MSState(std::vector<int> items, bool bronnen, TDateTime start, TDateTime end) {
  TMaandsaldosState s;
  s.ShowBronnen = bronnen;
  // The reference picks the list that belongs to ShowBronnen; the other list keeps its default.
  TSelectedArray& sel = bronnen ? s.SelBronnen : s.SelGroepen;
  // Slot 0 is a filler, so the items count from 1 and the list is one longer than ItemCount. The
  // ShownItems check further down has the same shape.
  sel = {0};
  for (int i : items) sel.push_back(i);
  s.ItemCount = static_cast<int>(items.size());
  s.StartDate = start;
  s.EndDate = end;
  // The year range is taken from the period once, here. A test that changes the dates or wants
  // other years in the year grid has to set YearFrom and YearTo itself.
  s.YearFrom = YearOf(start);
  s.YearTo = YearOf(end);
  s.Ready = true;
  return s;
}

// Each case runs in a world of its own, so the two bookings and the stored balances are never
// counted twice. The cases differ only in the month mode and in whether 2023 is carried over.
TEST_F(MaandsaldosTest, MonthModesStartAndRestartTheirRunningBalances) {
  // Bank: 100 at the start of 2022, a stored 1000 at the start of 2023 that is carried over or
  // not; 50 in in December 2022, 20 out in January 2023. Period November 2022 to February 2023.
  struct Case {
    int mode;
    bool gekoppeld;
    // The expected values of rows 1 to 4: November, December, January and February.
    std::vector<double> column;
  };
  // Worked out per month: net gives +50 in December and -20 in January. Cumulative adds these up
  // from 0: 50, then 50 - 20 = 30. Standard starts at the balance of 100 and reaches 150 in
  // December. January is then 1000 - 20 = 980 when the stored balance counts, or 150 - 20 = 130
  // when the year is carried over.
  const Case cases[] = {
      {mmNetto, false, {0, 50, -20, 0}},
      {mmCumulatief, false, {0, 50, 30, 30}},    // from 0, never restarting
      {mmStandaard, false, {100, 150, 980, 980}},  // restarts from the stored 1000
      {mmStandaard, true, {100, 150, 130, 130}},   // carried over: runs on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " gekoppeld " << c.gekoppeld);
    TWereld w(2022, 2023);
    const int bank = w.build.Bron("Bank");
    const int werk = w.build.Bron("Werk", 3);
    const int winkel = w.build.Bron("Winkel", 4);
    w.groepen.Startsaldo(bank, 2022, 100);
    // With the last argument true the stored 1000 is passed over and January goes on from
    // December's 150.
    w.groepen.Startsaldo(bank, 2023, 1000, c.gekoppeld);
    w.Boek(werk, bank, D(2022, 12, 5), 50);
    w.Boek(bank, winkel, D(2023, 1, 10), 20);
    TMaandsaldosState s = MSState({bank}, true, D(2022, 11, 1), D(2023, 2, 28));
    s.MonthMode = c.mode;
    // Sets the texts in the state, such as ItemWord, for the kind of grid that follows. It is
    // called before each fill whose header texts are checked.
    MSSetCaptions(w.book, w.session, s, msgMaand);
    FillMaandGrid(w.book, w.session, s, w.a);
    EXPECT_EQ(s.GridKind, msgMaand);
    EXPECT_EQ(ColumnTexts(w.a, 0), (std::vector<std::string>{"Bronnen", "nov-2022", "dec-2022", "jan-2023", "feb-2023"}));
    EXPECT_EQ(Txt(w.a, 1, 0), "Bank");
    // Comparing doubles exactly is fine here, because whole amounts of this size have no rounding.
    EXPECT_EQ(MSColumn(w.a, 1), c.column);
  }
}

// The same bookings are shown twice, first as one group and then as its two members with a total
// column. The transfer of 40 must vanish in the group, yet show up in both members.
TEST_F(MaandsaldosTest, MonthGridOfGroupsNetsTransfersBetweenMembersAndTotalsSkipAbsentYears) {
  TWereld w(2022, 2023);
  const int bank = w.build.Bron("Bank");
  const int spaar = w.build.Bron("Spaar", 1, {2022});  // gone in 2023
  const int werk = w.build.Bron("Werk", 3);
  const int samen = w.groepen.GroepInAlleJaren("Samen", {bank, spaar});
  w.Boek(werk, bank, D(2022, 12, 1), 70);
  w.Boek(bank, spaar, D(2022, 12, 2), 40);  // inside the group
  w.Boek(werk, bank, D(2023, 1, 3), 5);

  TMaandsaldosState g = MSState({samen}, false, D(2022, 12, 1), D(2023, 1, 31));
  MSSetCaptions(w.book, w.session, g, msgMaand);
  FillMaandGrid(w.book, w.session, g, w.a);
  EXPECT_EQ(Txt(w.a, 0, 0), "Groepen");
  EXPECT_EQ(Txt(w.a, 1, 0), "Samen");
  // December: Bank has 70 - 40 = 30 and Spaar has 40, together 70. January holds only the 5
  // received by Bank.
  EXPECT_EQ(MSColumn(w.a, 1), (std::vector<double>{70, 5}));

  // The sources side by side with a total column: Spaar's 2023 cell is flagged empty and left
  // out of the total; the transfer counts for both sources.
  TMaandsaldosState b = MSState({bank, spaar}, true, D(2022, 12, 1), D(2023, 1, 31));
  b.MaandTotalen = true;
  MSSetCaptions(w.book, w.session, b, msgMaand);
  FillMaandGrid(w.book, w.session, b, w.a);
  // The label column, the two sources and the total column, which therefore has index 3.
  ASSERT_EQ(w.a.GetColumns(), 4);
  EXPECT_EQ(Txt(w.a, 3, 0), "Totaal");
  EXPECT_EQ(MSColumn(w.a, 1), (std::vector<double>{30, 5}));
  // The second value reads as 0 although Spaar does not exist in 2023. The number alone cannot
  // tell an absent year from a month without bookings; only cfEmpty does, as the next two checks
  // show.
  EXPECT_EQ(MSColumn(w.a, 2), (std::vector<double>{40, 0}));
  EXPECT_FALSE(w.a.CellFlags(2, 1) & cfEmpty);
  EXPECT_TRUE(w.a.CellFlags(2, 2) & cfEmpty);
  EXPECT_TRUE(w.a.CellFlags(3, 1) & cfThickLeft);
  EXPECT_EQ(MSColumn(w.a, 3), (std::vector<double>{70, 5}));
  // Odd years carry the band.
  EXPECT_FALSE(w.a.CellFlags(1, 1) & cfBackground1);
  // Row 1 is December 2022 and row 2 is January 2023, so the band starts at the second row.
  EXPECT_TRUE(w.a.CellFlags(1, 2) & cfBackground1);
}

// The rows are the months and the columns the years. The gap year 2022 keeps its column, but may
// not pull the average down.
TEST_F(MaandsaldosTest, PerYearViewPutsMonthsInYearColumnsAndAveragesOnlyPresentYears) {
  TWereld w(2021, 2023);
  const int bank = w.build.Bron("Bank", 1, {2021, 2023});  // not in 2022
  const int werk = w.build.Bron("Werk", 3);
  w.Boek(werk, bank, D(2021, 3, 1), 30);
  w.Boek(werk, bank, D(2023, 3, 1), 10);
  TMaandsaldosState s = MSState({bank}, true, D(2021, 1, 1), D(2023, 12, 31));
  s.PerJaar = true;
  // The same option that adds "Totaal" to the plain month grid gives "Gemiddelde" in this view.
  s.MaandTotalen = true;
  MSSetCaptions(w.book, w.session, s, msgMaand);
  FillMaandGrid(w.book, w.session, s, w.a);
  // The header and always twelve months, so the row number equals the month number: March is row
  // 3.
  ASSERT_EQ(w.a.GetRows(), 13);
  EXPECT_EQ(RowTexts(w.a, 0), (std::vector<std::string>{"Bron Bank", "2021", "2022", "2023", "Gemiddelde"}));
  EXPECT_EQ(Txt(w.a, 0, 3), "Maart");
  EXPECT_EQ(Num(w.a, 1, 3), 30);
  EXPECT_EQ(Num(w.a, 3, 3), 10);
  EXPECT_TRUE(w.a.CellFlags(2, 3) & cfEmpty);
  EXPECT_EQ(Num(w.a, 4, 3), 20);  // (30 + 10) / 2: the absent year does not count
}

TEST_F(MaandsaldosTest, YearGridBlocksFollowTheCheckedKinds) {
  TWereld w(2022, 2023);
  const int bank = w.build.Bron("Bank");
  const int kas = w.build.Bron("Kas", 1, {2023});
  const int werk = w.build.Bron("Werk", 3);
  w.groepen.Startsaldo(bank, 2022, 100);
  // The carried-over balance equals 2022's own end, 100 + 60 - 10 = 150, so the start balance of
  // 2023 is 150.
  w.groepen.Startsaldo(bank, 2023, 150, true);  // carried over from 2022's end
  w.Boek(werk, bank, D(2022, 5, 1), 60);
  w.Boek(bank, werk, D(2022, 6, 1), 10);
  w.Boek(werk, kas, D(2023, 2, 1), 7);
  struct Case {
    bool start, in, uit, eind, netto, totalen, gem;
    std::vector<std::string> kinds;  // column 1 of the first block
    // Bank's values in the order of kinds. Expenses are negative in this grid, so 100 + 60 - 10 =
    // 150 is the end balance and 60 - 10 = 50 the year's net.
    std::vector<double> bank2022;
    // Compared only when the case asks for totals or averages; the 0 of the first case is not
    // used.
    double totaal2022First;  // the totals block's first row in 2022
  };
  const Case cases[] = {
      {false, false, false, true, false, false, false, {"Eindsaldo"}, {150}, 0},
      {true, true, true, true, true, true, false,
       {"Startsaldo", "", "", "Eindsaldo", "Jaarsaldo"}, {100, 60, -10, 150, 50}, 100},
      {true, false, false, false, true, false, true, {"Startsaldo", "Jaarsaldo"}, {100, 50}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.kinds));
    TMaandsaldosState s = MSState({bank, kas}, true, D(2022, 1, 1), D(2023, 12, 31));
    s.JaarStart = c.start;
    s.JaarIn = c.in;
    s.JaarUit = c.uit;
    s.JaarEind = c.eind;
    s.JaarNetto = c.netto;
    s.JaarTotalen = c.totalen;
    s.JaarGemiddelden = c.gem;
    MSSetCaptions(w.book, w.session, s, msgJaar);
    FillJaarGrid(w.book, w.session, s, w.a);
    const int k = static_cast<int>(c.kinds.size());
    EXPECT_EQ(s.RowsPerItem, k);
    const bool totals = c.totalen || c.gem;
    // A header, a block of k rows for each of the two sources, and a third block of k rows for the
    // totals. With five kinds that is 1 + 10 + 5 = 16 rows, with two kinds 1 + 4 + 2 = 7.
    ASSERT_EQ(w.a.GetRows(), 1 + 2 * k + (totals ? k : 0));
    // The name, the kind and one column for each of the two years, followed by one totals or
    // averages column when asked for.
    ASSERT_EQ(w.a.GetColumns(), 2 + 2 + (totals ? 1 : 0));
    EXPECT_EQ(Txt(w.a, 1, 0), "Saldo");
    EXPECT_EQ(Txt(w.a, 0, 1), "Bank");
    EXPECT_EQ(Txt(w.a, 0, 1 + k), "Kas");
    for (int j = 0; j < k; ++j) {
      // An entry left empty only skips the comparison of the label; it still counts as a row, and
      // its value is checked below.
      if (!c.kinds[static_cast<std::size_t>(j)].empty()) {
        EXPECT_EQ(Txt(w.a, 1, 1 + j), c.kinds[static_cast<std::size_t>(j)]);
      }
      EXPECT_EQ(Num(w.a, 2, 1 + j), c.bank2022[static_cast<std::size_t>(j)]);
      // Kas is not in the book in 2022: its cells are flagged and not drawn.
      EXPECT_TRUE(w.a.CellFlags(2, 1 + k + j) & cfEmpty);
    }
    // The dividing line and the band on the second block are expected only when a block has more
    // than one row.
    if (k >= 2) {
      EXPECT_TRUE(w.a.CellFlags(2, 1 + k) & cfLineTop);
      EXPECT_TRUE(w.a.CellFlags(2, 1 + k) & cfBackground1);
      EXPECT_TRUE(w.a.CellFlags(0, 2) & cfGradient3);
    }
    if (totals) {
      // The first row after both blocks, where the totals block begins.
      const int t = 1 + 2 * k;
      EXPECT_EQ(Txt(w.a, 0, t), "Totaal");
      EXPECT_EQ(Txt(w.a, w.a.GetColumns() - 1, 0), c.totalen ? "Totaal" : "Gemiddeld");
      // 2022: only Bank counts; the empty Kas cells stay out.
      EXPECT_EQ(Num(w.a, 2, t), c.totaal2022First);
      EXPECT_TRUE(w.a.CellFlags(2, t) & cfThickTop);
      // Bank's start balance over 2022 and 2023: 100 and 150.
      EXPECT_EQ(Num(w.a, 4, 1), c.totalen ? 250 : 125);
      // Kas's row averages over its one present year.
      if (c.gem) {
        // The second row of Kas is its net of the year, 7 in 2023. Dividing by both years would
        // give 3.5; counting only the year it is present leaves 7.
        EXPECT_EQ(Num(w.a, 4, 1 + k + 1), Num(w.a, 3, 1 + k + 1));
      }
    }
  }
}

// With transfers inside the group counted, Bank's 80 and Spaar's 30 make 110 in, with 30 out.
// Without them it is 80 in and 0 out. The end balance is 80 both ways, since a transfer between
// members cancels out.
TEST_F(MaandsaldosTest, YearGridOfGroupsLeavesTransfersBetweenMembersOutUnlessAsked) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank");
  const int spaar = w.build.Bron("Spaar");
  const int werk = w.build.Bron("Werk", 3);
  const int samen = w.groepen.Groep("Samen", 2022, {bank, spaar});
  w.Boek(werk, bank, D(2022, 3, 1), 80);
  w.Boek(bank, spaar, D(2022, 4, 1), 30);
  for (bool binnen : {false, true}) {
    SCOPED_TRACE(binnen);
    TMaandsaldosState s = MSState({samen}, false, D(2022, 1, 1), D(2022, 12, 31));
    s.JaarIn = s.JaarUit = s.JaarEind = true;
    s.OSBinnenGroep = binnen;
    MSSetCaptions(w.book, w.session, s, msgJaar);
    FillJaarGrid(w.book, w.session, s, w.a);
    EXPECT_EQ(Txt(w.a, 0, 0), "Groepen");
    EXPECT_EQ(MSColumn(w.a, 2), (binnen ? std::vector<double>{110, -30, 80} : std::vector<double>{80, 0, 80}));
  }
}

// The two rounds reach the empty grid from opposite sides: a checked kind without any item, and an
// item without any checked kind. Both must leave a grid of the same fixed size.
TEST_F(MaandsaldosTest, YearGridWithoutKindsOrItemsShowsNoValues) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank");
  for (int items : {0, 1}) {
    TMaandsaldosState s = MSState(items ? std::vector<int>{bank} : std::vector<int>{}, true, D(2022, 1, 1), D(2022, 12, 31));
    // The second round relies on the other kinds being off in a fresh state.
    s.JaarEind = items == 0;  // no items, or no kinds
    FillJaarGrid(w.book, w.session, s, w.a);
    EXPECT_EQ(w.a.GetRows(), 2);
    EXPECT_EQ(w.a.GetColumns(), 3);
  }
}

// The sources are passed as Beer, Aap, the reverse of both their index and their name order, so
// that selection order, sorted order and "Alle bronnen" order can be told apart.
TEST_F(MaandsaldosTest, BalancesGridKeepsTotaalLastAndItsSortAcrossRefills) {
  TWereld w(2022, 2023);
  const int a = w.build.Bron("Aap");
  const int b = w.build.Bron("Beer");
  const int c = w.build.Bron("Cees", 1, {2023});  // only in 2023
  const int werk = w.build.Bron("Werk", 3);
  w.groepen.Startsaldo(a, 2022, 10);
  w.Boek(werk, a, D(2022, 2, 1), 5);
  w.Boek(werk, b, D(2022, 3, 1), 40);
  w.Boek(b, werk, D(2022, 4, 1), 15);
  TMaandsaldosState s = MSState({b, a}, true, D(2022, 1, 1), D(2022, 12, 31));
  s.SaldosTotalen = true;
  MSSetCaptions(w.book, w.session, s, msgSaldos);
  FillSaldosGrid(w.book, w.session, s, w.a);
  EXPECT_EQ(s.GridKind, msgSaldos);
  EXPECT_EQ(RowTexts(w.a, 0), (std::vector<std::string>{"Bronnen", "Startsaldo", "Inkomsten", "Uitgaven",
                                                        "Netto saldo", "Startsaldo+Netto saldo"}));
  // Selection order; Beer: 40 in, 15 out; Aap: 10 before, 5 in.
  EXPECT_EQ(Txt(w.a, 0, 2), "Beer");
  EXPECT_EQ(RowTexts(w.a, 2)[0], "Beer");
  // Unlike in the year grid, the expenses are positive here: 40 - 15 = 25 net, and with a start
  // balance of 0 the last column is 25 too.
  EXPECT_EQ((std::vector<double>{Num(w.a, 1, 2), Num(w.a, 2, 2), Num(w.a, 3, 2), Num(w.a, 4, 2), Num(w.a, 5, 2)}),
            (std::vector<double>{0, 40, 15, 25, 25}));
  EXPECT_EQ((std::vector<double>{Num(w.a, 1, 3), Num(w.a, 4, 3), Num(w.a, 5, 3)}), (std::vector<double>{10, 5, 15}));
  EXPECT_EQ(Txt(w.a, 0, 4), "Totaal");
  // The total of the last column: Beer's 25 and Aap's 10 + 5 = 15.
  EXPECT_EQ(Num(w.a, 5, 4), 40);

  // The stored sort (by name) is applied by the next fill; "Totaal" stays last.
  s.SavedSortColumn = 0;
  s.SavedSortMode = 1;  // by name, ascending
  FillSaldosGrid(w.book, w.session, s, w.a);
  // Sorting leaves the data where it is. GetDataRow turns a shown row into its data row, so the
  // cell text must be read through it.
  EXPECT_EQ(Txt(w.a, 0, w.a.GetDataRow(2)), "Aap");
  EXPECT_EQ(Txt(w.a, 0, w.a.GetDataRow(3)), "Beer");
  EXPECT_EQ(Txt(w.a, 0, w.a.GetDataRow(4)), "Totaal");
  EXPECT_EQ(w.a.SortColumn(), 0);
  EXPECT_EQ(w.a.SortMode(), 1);

  // A drill-down from the sorted grid finds the row's own source; the total row opens nothing.
  w.a.SetCurrentCell(2, 2);
  TBHDrillDown d = MSDrillDown(w.book, s, w.a);
  EXPECT_EQ(d.Kind, TBHDrillDown::Open);
  EXPECT_EQ(d.Index, a);
  EXPECT_EQ(d.From, s.StartDate);
  EXPECT_EQ(d.To, s.EndDate);
  w.a.SetCurrentCell(2, 4);
  EXPECT_EQ(MSDrillDown(w.book, s, w.a).Kind, TBHDrillDown::None);

  // "Alle bronnen": every source in the book in the period's years, in index order.
  s.AlleItems = true;
  // Mode 0 drops the sort, so the index order is not hidden by the order of names.
  s.SavedSortMode = 0;
  FillSaldosGrid(w.book, w.session, s, w.a);
  // Werk comes in although it was never selected, and Cees stays out because it exists only in
  // 2023.
  EXPECT_EQ(s.ShownItems, (TSelectedArray{0, a, b, werk}));
  EXPECT_EQ(w.a.GetRows(), 2 + 3 + 1);
  EXPECT_EQ(FindRow(w.a, "Cees"), -1);
  // Cees does have an index, so it is missing from the list because of its years and not because
  // it was never made.
  EXPECT_NE(c, 0);
}

TEST_F(MaandsaldosTest, StoredWordsAndOpeningRules) {
  TWereld w(2020, 2023);
  const TDateTime today = D(2023, 6, 1);
  // Nothing stored: "Eindsaldo" only, the current book year from 1 January to today.
  {
    // All words are zero, so the in-use word is not set and the reader falls back on its defaults.
    TFormDataEntry e{};
    TMaandsaldosState s;
    ReadMaandsaldosFormData(e, s, w.book, 2023, today);
    EXPECT_TRUE(s.JaarEind);
    EXPECT_FALSE(s.JaarNetto || s.JaarStart || s.JaarIn || s.JaarUit);
    EXPECT_EQ(s.MonthMode, mmNetto);
    EXPECT_EQ(s.StartDate, D(2023, 1, 1));
    EXPECT_EQ(s.EndDate, today);
    EXPECT_EQ(s.YearFrom, 2023);
    EXPECT_EQ(s.YearTo, 2023);
  }
  // Stored without the layout marker: only "Netto Jaarsaldo's".
  {
    TFormDataEntry e{};
    e[kFdInUse] = 1;
    SetFormDataWord(e, 0, mmCumulatief);
    // Word 10 would hold the marker and is left at zero here, so this word must be ignored while
    // the month mode in word 0 is still read.
    SetFormDataWord(e, 23, 1);  // "Eindsaldo", read only under the marker
    TMaandsaldosState s;
    ReadMaandsaldosFormData(e, s, w.book, 2023, today);
    EXPECT_EQ(s.MonthMode, mmCumulatief);
    EXPECT_TRUE(s.JaarNetto);
    EXPECT_FALSE(s.JaarEind);
  }
  // A round trip; an end that was today is the new today; "Totalen" wins from "Gemiddelden".
  {
    TMaandsaldosState s;
    s.MonthMode = mmStandaard;
    s.StartDate = D(2021, 3, 1);
    // Writing the end on the day it equals today makes it move along: read back on 4 July it
    // becomes 4 July. The start date stays as stored.
    s.EndDate = today;
    s.YearFrom = 2021;
    s.YearTo = 2022;
    // A state with both set cannot come from MSSetJaarTotalen; it is made by hand to show which of
    // the two survives the round trip.
    s.JaarIn = s.JaarTotalen = s.JaarGemiddelden = true;
    s.SavedSortColumn = 5;
    s.SavedSortMode = 2;
    s.Decimalen = false;
    s.AlleItems = true;
    TFormDataEntry e{};
    WriteMaandsaldosFormData(e, s, today);
    EXPECT_EQ(FormDataWord(e, 10), kMaandsaldosMarker);
    TMaandsaldosState r;
    ReadMaandsaldosFormData(e, r, w.book, 2023, D(2023, 7, 4));
    EXPECT_EQ(r.MonthMode, mmStandaard);
    EXPECT_EQ(r.StartDate, D(2021, 3, 1));
    EXPECT_EQ(r.EndDate, D(2023, 7, 4));
    EXPECT_EQ(r.YearFrom, 2021);
    EXPECT_EQ(r.YearTo, 2022);
    EXPECT_TRUE(r.JaarIn);
    EXPECT_FALSE(r.JaarEind);
    EXPECT_TRUE(r.JaarTotalen);
    EXPECT_FALSE(r.JaarGemiddelden);
    EXPECT_EQ(r.SavedSortColumn, 5);
    EXPECT_EQ(r.SavedSortMode, 2);
    EXPECT_FALSE(r.Decimalen);
    EXPECT_TRUE(r.AlleItems);
  }
  // A year range outside the book years falls back to the current year through the last.
  {
    TMaandsaldosState s;
    // The book starts in 2020, so 2019 is out of range. The valid 2022 is then dropped as well:
    // the range becomes the current year 2021 through the last book year 2023.
    s.YearFrom = 2019;
    s.YearTo = 2022;
    s.StartDate = D(2022, 1, 1);
    s.EndDate = D(2022, 1, 31);
    TFormDataEntry e{};
    WriteMaandsaldosFormData(e, s, today);
    TMaandsaldosState r;
    ReadMaandsaldosFormData(e, r, w.book, 2021, today);
    EXPECT_EQ(r.YearFrom, 2021);
    EXPECT_EQ(r.YearTo, 2023);
  }
}

TEST_F(MaandsaldosTest, TotalenAndGemiddeldenExcludeEachOther) {
  TMaandsaldosState s;
  // The second argument chooses "Totalen" (true) or "Gemiddelden" (false), the third switches it
  // on or off. Switching one on clears the other.
  MSSetJaarTotalen(s, true, true);
  EXPECT_TRUE(s.JaarTotalen);
  MSSetJaarTotalen(s, false, true);
  EXPECT_TRUE(s.JaarGemiddelden);
  EXPECT_FALSE(s.JaarTotalen);
  MSSetJaarTotalen(s, true, true);
  EXPECT_FALSE(s.JaarGemiddelden);
  // Switching off does not bring the other one back, so both can be off together.
  MSSetJaarTotalen(s, true, false);
  EXPECT_FALSE(s.JaarTotalen);
  EXPECT_FALSE(s.JaarGemiddelden);
}

TEST_F(MaandsaldosTest, YearChartTakesAtMostAHundredSeries) {
  TWereld w(2022, 2023);
  std::vector<int> bronnen;
  for (int i = 0; i < 26; ++i) bronnen.push_back(w.build.Bron("B" + std::to_string(i)));
  // With four kinds checked, 25 sources give exactly 100 series, which is still allowed; 26 give
  // 104.
  for (int n : {25, 26}) {
    SCOPED_TRACE(n);
    TMaandsaldosState s = MSState(std::vector<int>(bronnen.begin(), bronnen.begin() + n), true, D(2022, 1, 1),
                                  D(2023, 12, 31));
    s.JaarStart = s.JaarIn = s.JaarUit = s.JaarEind = true;
    MSSetCaptions(w.book, w.session, s, msgJaar);
    FillJaarGrid(w.book, w.session, s, w.a);
    EXPECT_EQ(MSJaarChartTooLarge(s), n == 26);
    if (n == 25) {
      const TBHChart c = MSJaarChart(s, w.a);
      EXPECT_EQ(c.SerieNames.size(), 100u);
      // The series follow the grid's rows below the header: series 1 is row 2, the second kind of
      // the first source, named after the source and the kind.
      EXPECT_EQ(c.SerieNames[1], "B0 " + Txt(w.a, 1, 2));
      EXPECT_EQ(c.XLabels, (std::vector<std::string>{"2022", "2023"}));
      EXPECT_EQ(c.Title, "Jaarsaldo's Bronnen");
    }
  }
  EXPECT_EQ(MSJaarChartWarning(),
            "In een grafiek kunnen maximaal 100 series getoond worden! Reduceer het aantal bronnen en/of saldo's "
            "(aantal bronnen x aantal saldo's moet kleiner of gelijk zijn aan 100).");
}

TEST_F(MaandsaldosTest, PerYearChartPutsTheMonthsOfAColumnInTheSeriesOfTheirYear) {
  TWereld w(2022, 2023);
  const int bank = w.build.Bron("Bank");
  const int kas = w.build.Bron("Kas");
  const int werk = w.build.Bron("Werk", 3);
  w.Boek(werk, kas, D(2022, 11, 4), 3);
  w.Boek(werk, kas, D(2023, 2, 4), 8);
  TMaandsaldosState s = MSState({bank, kas}, true, D(2022, 11, 1), D(2023, 2, 28));
  MSSetCaptions(w.book, w.session, s, msgMaand);
  FillMaandGrid(w.book, w.session, s, w.a);
  // Grid column 2 is Kas, the second source. The chart takes one column and splits its months into
  // a series per year.
  const TBHChart c = MSPerJaarChart(s, w.a, "Netto", 2);
  EXPECT_EQ(c.SerieNames, (std::vector<std::string>{"2022", "2023"}));
  // There are always twelve points, though the period has only four months. The index is the month
  // less one, so November is 10 and February is 1.
  ASSERT_EQ(c.Points(), 12);
  EXPECT_EQ(c.XLabels.front(), "1");
  EXPECT_EQ(c.Values[0][10], 3);  // November 2022
  EXPECT_EQ(c.Values[1][1], 8);   // February 2023
  EXPECT_EQ(c.Values[1][10], 0);  // outside the period
  EXPECT_EQ(c.SubTitle, "Netto Saldo's Kas");
  // At most a hundred years.
  for (const auto& [first, tooLarge] : {std::pair{1921, false}, std::pair{1920, true}}) {
    s.StartDate = D(first, 1, 1);
    s.EndDate = D(2021, 12, 31);
    EXPECT_EQ(MSPerJaarChartTooLarge(s), tooLarge) << first;
  }
}

TEST_F(MaandsaldosTest, CaptionsNameTheModeThePeriodAndTheGroup) {
  TWereld w(2022, 2023);
  const int bank = w.build.Bron("Bank");
  const int samen = w.groepen.Groep("Samen", 2022, {bank});
  TMaandsaldosState s = MSState({bank}, true, D(2022, 1, 1), D(2022, 3, 31));
  s.MonthMode = mmCumulatief;
  EXPECT_EQ(MSSetCaptions(w.book, w.session, s, msgMaand), "Cumulatieve Maandsaldo's Bronnen (01-01-2022 t/m 31-03-2022)");
  s.GroupMembers = true;
  s.GroepIndex = samen;
  // The year caption shows only the years, while the month and balances captions show full dates.
  EXPECT_EQ(MSSetCaptions(w.book, w.session, s, msgJaar), "Jaarsaldo's Groep Samen bronnen (2022 t/m 2022)");
  // The chart title keeps the placeholder, whereas the returned caption already has the group's
  // name filled in.
  EXPECT_EQ(s.ChartTitle, "Jaarsaldo's Bronnen in de groep \"#groepnaam#\"");
  // GroupMembers is still true here, but once groups are shown the caption no longer mentions the
  // group Samen.
  s.ShowBronnen = false;
  EXPECT_EQ(MSSetCaptions(w.book, w.session, s, msgSaldos), "Groep Inkomsten, Uitgaven en Saldo's (01-01-2022 t/m 31-03-2022)");
  EXPECT_EQ(s.ItemWord, "Groepen");
}

TEST_F(MaandsaldosTest, DrillDownFromMonthAndYearCells) {
  TWereld w(2021, 2023);
  const int bank = w.build.Bron("Bank");
  const int kas = w.build.Bron("Kas");
  TMaandsaldosState s = MSState({bank, kas}, true, D(2022, 11, 1), D(2023, 2, 28));
  MSSetCaptions(w.book, w.session, s, msgMaand);
  FillMaandGrid(w.book, w.session, s, w.a);
  w.a.SetCurrentCell(2, 2);
  // The order is column, row, column, row. Rows 2 and 3 are the second and third month of a period
  // that starts in November; the drill-down runs from the first day of the one to the last day of
  // the other.
  w.a.Selection = {2, 2, 2, 3};  // December and January of Kas
  TBHDrillDown d = MSDrillDown(w.book, s, w.a);
  EXPECT_EQ(d.Index, kas);
  EXPECT_EQ(d.From, D(2022, 12, 1));
  EXPECT_EQ(d.To, D(2023, 1, 31));

  // Two kinds make blocks of two rows: Bank has rows 1 and 2, Kas rows 3 and 4. Row 4 therefore
  // leads to Kas.
  s.JaarStart = s.JaarEind = true;
  s.YearFrom = 2021;
  s.YearTo = 2023;
  FillJaarGrid(w.book, w.session, s, w.a);
  w.a.SetCurrentCell(3, 4);  // the second block's second row
  // The years start at column 2 with 2021, so columns 3 and 4 are 2022 and 2023. The result covers
  // those whole years, even though the state's own period runs only from November 2022 to February
  // 2023.
  w.a.Selection = {3, 4, 4, 4};
  d = MSDrillDown(w.book, s, w.a);
  EXPECT_EQ(d.Index, kas);
  EXPECT_EQ(d.From, D(2022, 1, 1));
  EXPECT_EQ(d.To, D(2023, 12, 31));
}

}  // namespace
}  // namespace kv
