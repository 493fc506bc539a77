// The year overview of one source or group without a window: the year and month balances, the
// distribution over the counter-sources with its options, the words the window keeps, its
// period and book-year mode, its captions and what a drill-down from a row asks for.
#include <gtest/gtest.h>

#include <cmath>

#include "OverzichtTestUtil.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVJaarOverzicht.h"
#include "engine/overviews/KVJaarOverzichtFill.h"

namespace kv {
namespace {

using JaarOverzichtTest = OverzichtTest;

// A state over the whole months from..to of one source or group entry.
TJaarOverzichtState JOState(bool isBron, int nr, TDateTime from, TDateTime to) {
  // The number goes into the field that fits the kind, BronNr or GroepNr; the other one keeps its
  // default. Options such as Netto and OSBinnenGroep are left for the test to set afterwards.
  TJaarOverzichtState s;
  s.IsBron = isBron;
  (isBron ? s.BronNr : s.GroepNr) = nr;
  s.StartDate = from;
  s.EndDate = to;
  return s;
}

// A bank with income, expense and a savings account, in 2022 and 2023.
struct TJOBoek : TWereld {
  // The numbers returned by build.Bron index book.Bronnen and are what Boek and the states take.
  // The zeros at the members' declarations are set before this body runs, so they do not undo the
  // assignments.
  TJOBoek() : TWereld(2022, 2023) {
    bank = build.Bron("Bank", 1);
    spaar = build.Bron("Spaar", 1);
    salaris = build.Bron("Salaris", 3);
    huur = build.Bron("Huur", 4);
    winkel = build.Bron("Winkel", 6);
  }
  int bank = 0, spaar = 0, salaris = 0, huur = 0, winkel = 0;
};

TEST_F(JaarOverzichtTest, YearBalancesOfASourceStartBeforeThePeriodAndFollowItsSign) {
  struct Case {
    bool sourceTypeMode;
    int bron;  // 0: the bank, 1: the expense source
    double start, col2, col3, net, end;
  };
  // The bank: 1000 - 300 before March, 2500 in and 700 out in March..May. The expense source
  // "Huur" received 700 (paid by the bank) and paid 0; in source-type mode its sign is -1.
  const Case cases[] = {
      {false, 0, 700, 2500, 700, 1800, 2500},
      {true, 0, 700, 2500, 700, 1800, 2500},
      {false, 1, 300, 700, 0, 700, 1000},
      {true, 1, 300, 0, 700, -700, -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sourceTypeMode) + " " + std::to_string(c.bron));
    TJOBoek w;
    w.book.Opties.BronTypeMode = c.sourceTypeMode;
    // Boek names the paying source first and the receiving one second. The bookings on 1 March and
    // 31 May lie exactly on the ends of the period and must count, while the 9999 a day after it
    // would show at once in the amounts if the end were taken too wide.
    w.Boek(w.salaris, w.bank, D(2022, 2, 1), 1000);  // before the period
    w.Boek(w.bank, w.huur, D(2022, 2, 5), 300);     // "Huur" starts at 300
    w.Boek(w.salaris, w.bank, D(2022, 3, 1), 2500);
    w.Boek(w.bank, w.huur, D(2022, 5, 31), 700);
    w.Boek(w.salaris, w.bank, D(2022, 6, 1), 9999);  // after it
    const int bron = c.bron == 0 ? w.bank : w.huur;
    const TJaarOverzichtState s = JOState(true, bron, D(2022, 3, 1), D(2022, 5, 31));
    // The in and out names depend on the state and the book's options, so they are fetched after
    // the mode is set and reused for the expected header.
    const TJONames names = JOInOutNames(w.book, w.session, s);
    const int members = FillJOJaarSaldos(w.book, w.session, s, names, w.a);
    // The result is the number of group members, so a single source gives 0. Its grid has two
    // header rows, with names and dates, and one data row at index 2.
    EXPECT_EQ(members, 0);
    ASSERT_EQ(w.a.GetRows(), 3);
    ASSERT_EQ(w.a.GetColumns(), 6);
    EXPECT_EQ(RowTexts(w.a, 0), (std::vector<std::string>{"", "Saldo", names.In, names.Uit, "Saldo", "Saldo"}));
    EXPECT_EQ(Txt(w.a, 1, 1), "01-03-2022");
    EXPECT_EQ(Txt(w.a, 5, 1), "31-05-2022");
    EXPECT_EQ(Txt(w.a, 0, 2), w.book.Bronnen[bron].Naam);
    const double expected[] = {c.start, c.col2, c.col3, c.net, c.end};
    for (int col = 1; col <= 5; ++col) EXPECT_NEAR(Num(w.a, col, 2), expected[col - 1], 1e-9) << col;
  }
}

TEST_F(JaarOverzichtTest, GroupTotalsCountTransfersInsideTheGroupOnlyWhenAskedAndAgreeOnNetAndEnd) {
  for (bool binnen : {false, true}) {
    SCOPED_TRACE(binnen);
    TJOBoek w;
    const int groep = w.groepen.Groep("Geld", 2022, {w.bank, w.spaar}, 3);
    w.groepen.Startsaldo(w.bank, 2022, 100);
    // The 500 goes from one member to the other, so it is an expense of the bank and an income of
    // the savings account, but changes nothing for the group as a whole.
    w.Boek(w.salaris, w.bank, D(2022, 1, 10), 2000);
    w.Boek(w.bank, w.spaar, D(2022, 1, 20), 500);  // inside the group
    w.Boek(w.bank, w.winkel, D(2022, 2, 3), 300);
    TJaarOverzichtState s = JOState(false, groep, D(2022, 1, 1), D(2022, 2, 28));
    s.OSBinnenGroep = binnen;
    const TJONames names = JOInOutNames(w.book, w.session, s);
    ASSERT_EQ(FillJOJaarSaldos(w.book, w.session, s, names, w.a), 2);
    // Two header rows, two members and the two total rows.
    ASSERT_EQ(w.a.GetRows(), 6);
    const int bronnen = FindRow(w.a, "Totaal bronnen");
    const int totaal = FindRow(w.a, "Groepstotaal");
    ASSERT_EQ(bronnen, 4);
    ASSERT_EQ(totaal, 5);
    // The members: bank 2000 in, 800 out; savings 500 in.
    EXPECT_DOUBLE_EQ(Num(w.a, 2, bronnen), 2500);
    EXPECT_DOUBLE_EQ(Num(w.a, 3, bronnen), 800);
    // With transfers inside the group the totals are 2500 in and 800 out, without them 2000 and
    // 300. Both differ by 1700, which is why the start, net and end columns of the two total rows
    // have to agree whatever the option says.
    EXPECT_DOUBLE_EQ(Num(w.a, 2, totaal), binnen ? 2500 : 2000);
    EXPECT_DOUBLE_EQ(Num(w.a, 3, totaal), binnen ? 800 : 300);
    for (int col : {1, 4, 5}) EXPECT_DOUBLE_EQ(Num(w.a, col, bronnen), Num(w.a, col, totaal)) << col;
    EXPECT_DOUBLE_EQ(Num(w.a, 5, totaal), 100 + 2000 - 300);
    // Sorting moves the members only; the total rows stay below them.
    EXPECT_EQ(w.a.LastDataRow, 3);
    w.a.SetSortColumn(5);
    w.a.SetSortMode(2);
    w.a.Sort(false);
    // Sorting changes the order shown, not the stored rows, so a shown row goes through GetDataRow
    // before its cell is read. The bank ends at 100 + 2000 - 800 = 1300 and the savings account at
    // 500, so this sort mode puts the larger amount first.
    EXPECT_EQ(Txt(w.a, 0, w.a.GetDataRow(2)), "Bank");
    EXPECT_EQ(w.a.GetDataRow(4), bronnen);
    EXPECT_EQ(w.a.GetDataRow(5), totaal);
  }
}

TEST_F(JaarOverzichtTest, MonthBalancesRunFromTheBalanceBeforeThePeriodAndNettoKeepsTheMonthNet) {
  TJOBoek w;
  w.groepen.Startsaldo(w.bank, 2023, 0, true);  // 2023 starts where 2022 ended
  w.Boek(w.salaris, w.bank, D(2022, 12, 15), 400);  // before the period
  w.Boek(w.salaris, w.bank, D(2023, 1, 5), 1000);
  w.Boek(w.bank, w.winkel, D(2023, 1, 6), 200);
  w.Boek(w.winkel, w.bank, D(2023, 1, 7), 50);  // a refund from the shop
  w.Boek(w.bank, w.huur, D(2023, 3, 1), 600);
  for (bool netto : {false, true}) {
    SCOPED_TRACE(netto);
    // The grid is filled twice with the same book, and only Netto differs, so a difference between
    // the passes comes from that option.
    TJaarOverzichtState s = JOState(true, w.bank, D(2023, 1, 1), D(2023, 4, 30));
    s.Netto = netto;
    const TJONames names = JOInOutNames(w.book, w.session, s);
    EXPECT_EQ(FillJOMaandSaldos(w.book, w.session, s, names, w.b), 4);
    // A header, four months, the average and the total.
    ASSERT_EQ(w.b.GetRows(), 7);
    EXPECT_EQ(RowTexts(w.b, 0), (std::vector<std::string>{"Maand", names.In, names.Uit, "Maandsaldo", "Maand eindsaldo"}));
    EXPECT_EQ(ColumnTexts(w.b, 0), (std::vector<std::string>{"Maand", "Januari 2023", "Februari 2023", "Maart 2023",
                                                             "April 2023", "Gemiddeld", "Totaal"}));
    // January: netto nets the shop's 200 against its 50.
    EXPECT_DOUBLE_EQ(Num(w.b, 1, 1), netto ? 1000 : 1050);
    // Netting is done per counter-source: the shop's 200 paid and 50 received become 150 paid and
    // nothing received. The in column drops from 1050 to 1000, and the month's net stays 850
    // either way.
    EXPECT_DOUBLE_EQ(Num(w.b, 2, 1), netto ? 150 : 200);
    EXPECT_DOUBLE_EQ(Num(w.b, 3, 1), 850);
    // The 400 of December 2022 is the opening balance, so January ends at 1250; March takes off
    // 600 and leaves 650.
    const double ends[] = {400 + 850, 1250, 650, 650};  // a month without transactions keeps it
    for (int m = 1; m <= 4; ++m) EXPECT_DOUBLE_EQ(Num(w.b, 4, m), ends[m - 1]) << m;
    EXPECT_DOUBLE_EQ(Num(w.b, 3, 6), 250);  // the total net
    // The average divides by the four months of the period, also counting February and April,
    // which have no transactions.
    EXPECT_DOUBLE_EQ(Num(w.b, 1, 5), Num(w.b, 1, 6) / 4);
    EXPECT_DOUBLE_EQ(Num(w.b, 3, 5), 250.0 / 4);
    EXPECT_EQ(Txt(w.b, 4, 5), "");  // no end balance on the summary rows
    EXPECT_EQ(Txt(w.b, 4, 6), "");
  }
}

TEST_F(JaarOverzichtTest, WithoutASourceTheGridsHoldNoDataAndALongPeriodHasARowPerMonth) {
  TJOBoek w;
  // Source number 0 stands for no source chosen.
  TJaarOverzichtState s = JOState(true, 0, D(2022, 1, 1), D(2022, 12, 31));
  FillJOJaarSaldos(w.book, w.session, s, {}, w.a);
  // A last data row before the first one is how the grid says it has no data, so a loop from first
  // to last does nothing.
  EXPECT_LT(w.a.LastDataRow, w.a.FirstDataRow);
  FillJOMaandSaldos(w.book, w.session, s, {}, w.b);
  EXPECT_EQ(Txt(w.b, 0, 1), "");
  EXPECT_EQ(Txt(w.b, 1, 1), "");
  // 300 months of a source.
  s = JOState(true, w.bank, D(2000, 1, 1), D(2024, 12, 31));
  // 25 years of 12 months. The book itself covers just 2022 and 2023, yet the months outside those
  // years get their rows too; with the header and two summary rows that makes 303.
  EXPECT_EQ(s.MonthCount(), 300);
  EXPECT_EQ(FillJOMaandSaldos(w.book, w.session, s, {}, w.b), 300);
  EXPECT_EQ(w.b.GetRows(), 303);
  EXPECT_EQ(Txt(w.b, 0, 300), "December 2024");
}

TEST_F(JaarOverzichtTest, DistributionNetsPerCounterSourceAndKeepsOnlyTheLargerSide) {
  TJOBoek w;
  w.Boek(w.winkel, w.bank, D(2022, 3, 1), 80);   // received from the shop
  w.Boek(w.bank, w.winkel, D(2022, 3, 2), 200);  // paid to it
  w.Boek(w.spaar, w.bank, D(2022, 3, 3), 50);
  w.Boek(w.bank, w.spaar, D(2022, 3, 4), 50);  // equal both ways
  w.Boek(w.salaris, w.bank, D(2022, 3, 5), 1000);
  struct Case {
    bool netto;
    double inWinkel, uitWinkel, inSpaar, uitSpaar;
    int inCount, uitCount;
  };
  // Gross, the shop stands on both sides with 80 and 200, and the savings account with 50 and 50;
  // with the salary that is 3 rows in and 2 out. Netted, the shop keeps 200 - 80 = 120 on the paid
  // side, and the savings account drops out on both sides because nothing is left of it.
  const Case cases[] = {{false, 80, 200, 50, 50, 3, 2}, {true, 0, 120, 0, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.netto);
    const TJOVerdeling v = JOVerdeling(w.book, w.session, true, w.bank, D(2022, 1, 1), D(2022, 12, 31), false, c.netto);
    // In and Uit are indexed by the number of the counter-source, so a source that dropped out
    // still has its slot, with amount 0. The counts below therefore cannot be taken from the size
    // of the lists.
    EXPECT_DOUBLE_EQ(v.In[static_cast<std::size_t>(w.winkel)].Bedrag, c.inWinkel);
    EXPECT_DOUBLE_EQ(v.Uit[static_cast<std::size_t>(w.winkel)].Bedrag, c.uitWinkel);
    EXPECT_DOUBLE_EQ(v.In[static_cast<std::size_t>(w.spaar)].Bedrag, c.inSpaar);
    EXPECT_DOUBLE_EQ(v.Uit[static_cast<std::size_t>(w.spaar)].Bedrag, c.uitSpaar);
    EXPECT_EQ(v.InCount, c.inCount);
    EXPECT_EQ(v.UitCount, c.uitCount);
    EXPECT_DOUBLE_EQ(v.TotIn, 1000 + c.inWinkel + c.inSpaar);
  }
}

TEST_F(JaarOverzichtTest, DistributionGridsListTheirRowsWithSharesAndTradeSidesForSignMinusOne) {
  TJOBoek w;
  // "Huur" receives 75 + 25 = 100 and pays 25. The received amounts are also its percentages,
  // which makes both columns easy to check.
  w.Boek(w.huur, w.bank, D(2022, 3, 1), 25);   // a refund: the expense source paid
  w.Boek(w.bank, w.huur, D(2022, 3, 2), 75);
  w.Boek(w.winkel, w.huur, D(2022, 3, 3), 25);
  for (bool mode : {false, true}) {
    SCOPED_TRACE(mode);
    w.book.Opties.BronTypeMode = mode;
    TJaarOverzichtState s = JOState(true, w.huur, D(2022, 1, 1), D(2022, 12, 31));
    const TJONames names = JOInOutNames(w.book, w.session, s);
    const TJOVerdelingRijen r = FillJOVerdelingGrids(w.book, w.session, s, names, w.a, w.b, true);
    // The left grid normally holds what was received. In source-type mode an expense source has
    // sign -1 and the grids trade places, so a caller must look at SidesSwapped before it decides
    // which grid is which; the names of the total rows travel with their side.
    EXPECT_EQ(r.SidesSwapped, mode);
    // What "Huur" received (bank 75, shop 25) and paid (bank 25).
    const TKVGridModel& received = mode ? w.b : w.a;
    const TKVGridModel& paid = mode ? w.a : w.b;
    EXPECT_EQ(RowTexts(received, 0), (std::vector<std::string>{"Bron", "Bedrag", "%"}));
    ASSERT_EQ(received.GetRows(), 4);
    ASSERT_EQ(paid.GetRows(), 3);
    EXPECT_EQ(Txt(received, 0, 3), "Totaal " + names.In);
    EXPECT_EQ(Txt(paid, 0, 2), "Totaal " + names.Uit);
    EXPECT_DOUBLE_EQ(Num(received, 1, 3), 100);
    EXPECT_DOUBLE_EQ(Num(received, 2, 3), 100);
    const int bankRow = FindRow(received, "Bank");
    ASSERT_GT(bankRow, 0);
    EXPECT_DOUBLE_EQ(Num(received, 1, bankRow), 75);
    EXPECT_DOUBLE_EQ(Num(received, 2, bankRow), 75);
    EXPECT_EQ(received.GetCellText(ctmScreen, bankRow, 2), "75,00");
    EXPECT_EQ(received.LastDataRow, 2);  // the total row is not sorted
    // LeftRows follows the swap as well: the one payer on the paid side in source-type mode,
    // otherwise the bank and the shop. The header and total rows are not counted.
    EXPECT_EQ(r.LeftRows(), mode ? 1 : 2);
  }
}

TEST_F(JaarOverzichtTest, ASourceWithoutTransactionsHasOnlyTheTotalRows) {
  TJOBoek w;
  const TJaarOverzichtState s = JOState(true, w.winkel, D(2022, 1, 1), D(2022, 12, 31));
  const TJONames names = JOInOutNames(w.book, w.session, s);
  FillJOVerdelingGrids(w.book, w.session, s, names, w.a, w.b, true);
  for (const TKVGridModel* g : {&w.a, &w.b}) {
    ASSERT_EQ(g->GetRows(), 2);
    EXPECT_DOUBLE_EQ(Num(*g, 1, 1), 0);
    // The share on the total row reads 100 although the total is 0, so it must not be worked out
    // by dividing by that total.
    EXPECT_DOUBLE_EQ(Num(*g, 2, 1), 100);
  }
  EXPECT_EQ(Txt(w.a, 0, 1), "Totaal " + names.In);
}

TEST_F(JaarOverzichtTest, MainGroupsOfTheCurrentYearAndFundsFoldIntoOneRowEach) {
  TJOBoek w;
  const int energie = w.build.Bron("Energie", 4);
  const int fonds = w.build.Fonds("Wereld");
  const belegingsfondsen& f = w.book.Belfondsen[fonds];
  // The main group exists in 2023, the current year; the period lies in 2022.
  w.session.CurBoekjaar = 2023;
  const int wonen = w.groepen.Groep("Wonen", 2023, {w.huur, energie}, 2);
  // A group folds its members into one row when it is marked as a main group; creating the group
  // does not do that here, so the mark is set separately.
  w.book.Groepen[wonen].Hoofdgroep = 1;
  w.Boek(w.bank, w.huur, D(2022, 4, 1), 500);
  w.Boek(w.bank, energie, D(2022, 4, 2), 100);
  // The fund has separate sources for its holding, its costs and its dividend. The 1000 and the 10
  // meet in one row of 1010 on the paid side; the 30 received stays on the other side and is not
  // netted, because Netto is off.
  w.Boek(w.bank, f.BronNr, D(2022, 4, 3), 1000);
  w.Boek(w.bank, f.KostenBronNr, D(2022, 4, 4), 10);
  w.Boek(f.DividendBronNr, w.bank, D(2022, 4, 5), 30);
  const TJaarOverzichtState plain = JOState(true, w.bank, D(2022, 1, 1), D(2022, 12, 31));
  TJaarOverzichtState grouped = plain;
  grouped.UseGroups = true;
  const TJONames names = JOInOutNames(w.book, w.session, plain);
  FillJOVerdelingGrids(w.book, w.session, plain, names, w.a, w.b, true);
  EXPECT_GT(FindRow(w.b, "Huur"), 0);
  EXPECT_EQ(FindRow(w.b, "Groep Wonen"), -1);
  // The same grids are filled again, so the single rows of the first fill must be gone: the 500 of
  // "Huur" and the 100 of "Energie" are now the 600 of "Groep Wonen".
  FillJOVerdelingGrids(w.book, w.session, grouped, names, w.a, w.b, true);
  EXPECT_EQ(FindRow(w.b, "Huur"), -1);
  EXPECT_EQ(FindRow(w.b, "Energie"), -1);
  const int groepRow = FindRow(w.b, "Groep Wonen");
  const int fondsRow = FindRow(w.b, "Belfonds Wereld");
  ASSERT_GT(groepRow, 0);
  ASSERT_GT(fondsRow, 0);
  EXPECT_DOUBLE_EQ(Num(w.b, 1, groepRow), 600);
  EXPECT_DOUBLE_EQ(Num(w.b, 1, fondsRow), 1010);
  // The dividend received folds into the fund's row on the other side.
  EXPECT_DOUBLE_EQ(Num(w.a, 1, FindRow(w.a, "Belfonds Wereld")), 30);
  // With grouping on, the slot still lies at a source's index but Nr holds a group number. IsGroep
  // tells which of the two lists Nr points into, so it has to be read along with Nr.
  const TJOVerdeling v = JOVerdeling(w.book, w.session, true, w.bank, D(2022, 1, 1), D(2022, 12, 31), true, false);
  EXPECT_EQ(v.Uit[static_cast<std::size_t>(w.huur)].Nr, wonen);  // the slot of the first member
  EXPECT_EQ(v.Uit[static_cast<std::size_t>(w.huur)].IsGroep, 1);
}

TEST_F(JaarOverzichtTest, AGroupsDistributionNeverShowsTransfersBetweenItsMembers) {
  TJOBoek w;
  const int groep = w.groepen.Groep("Geld", 2022, {w.bank, w.spaar}, 3);
  w.Boek(w.bank, w.spaar, D(2022, 2, 1), 700);
  w.Boek(w.salaris, w.spaar, D(2022, 2, 2), 100);
  w.Boek(w.bank, w.winkel, D(2022, 2, 3), 40);
  for (bool binnen : {false, true}) {
    TJaarOverzichtState s = JOState(false, groep, D(2022, 1, 1), D(2022, 12, 31));
    // The option changes the group's totals in the balance grids, but not this distribution: the
    // 700 from bank to savings is absent both times, and what remains is the salary's 100 and the
    // shop's 40.
    s.OSBinnenGroep = binnen;
    const TJONames names = JOInOutNames(w.book, w.session, s);
    FillJOVerdelingGrids(w.book, w.session, s, names, w.a, w.b, true);
    EXPECT_EQ(Txt(w.a, 0, 0), "Groep");
    EXPECT_EQ(ColumnTexts(w.a, 0), (std::vector<std::string>{"Groep", "Salaris", "Totaal " + names.In}));
    EXPECT_EQ(ColumnTexts(w.b, 0), (std::vector<std::string>{"Groep", "Winkel", "Totaal " + names.Uit}));
  }
}

TEST_F(JaarOverzichtTest, TheWordsKeepTheOwnPeriodAndTodayAsItsEnd) {
  const TDateTime today = D(2023, 6, 15);
  TJaarOverzichtState s;
  s.Netto = true;
  s.UseGroups = true;
  s.Decimalen = false;
  s.LeftPanelWidth = 333;
  s.OwnStartDate = D(2022, 2, 1);
  s.OwnEndDate = today;
  s.TabSortSettings = {1, 2, 3, 4, 5, 6};
  TFormDataEntry e{};
  WriteJaarOverzichtFormData(e, s, today);
  EXPECT_EQ(e[kFdInUse], 1);
  // Word 13 records that the own period ended on the day of writing. The reader then puts its own
  // current day in place of the stored end date, so a period "up to today" moves along.
  EXPECT_EQ(FormDataWord(e, 13), 1);
  EXPECT_EQ(FormDataWord(e, 4), kJaarOverzichtMarker);
  EXPECT_EQ(FormDataWord(e, 20), kJaarOverzichtMarker);
  EXPECT_EQ(FormDataWord(e, 21), 1);
  EXPECT_EQ(FormDataWord(e, 3), 333);
  // Read a month later: the own period still ends today.
  TJaarOverzichtState r;
  ReadJaarOverzichtFormData(e, r, 2023, D(2023, 7, 20));
  EXPECT_TRUE(r.Netto);
  EXPECT_TRUE(r.UseGroups);
  EXPECT_FALSE(r.Decimalen);
  EXPECT_EQ(r.LeftPanelWidth, 333);
  EXPECT_EQ(r.OwnStartDate, D(2022, 2, 1));
  EXPECT_EQ(r.OwnEndDate, D(2023, 7, 20));
  // The book-year mode is off in this state, so the period shown after reading is the own period.
  EXPECT_EQ(r.StartDate, D(2022, 2, 1));
  EXPECT_EQ(r.EndDate, D(2023, 7, 20));
  EXPECT_TRUE(r.SortStored);
  EXPECT_EQ(r.TabSortSettings[5], 6);
  // An own period that ended before today is kept as it was.
  s.OwnEndDate = D(2022, 12, 31);
  WriteJaarOverzichtFormData(e, s, today);
  // The same entry is written again, so the writer has to clear the word as well as set it; a
  // leftover 1 would stretch the period to the day of reading.
  EXPECT_EQ(FormDataWord(e, 13), 0);
  ReadJaarOverzichtFormData(e, r, 2023, D(2023, 7, 20));
  EXPECT_EQ(r.EndDate, D(2022, 12, 31));
}

TEST_F(JaarOverzichtTest, ReadingDecidesTheBookYearModeAndThePeriod) {
  const TDateTime today = D(2023, 6, 15);
  struct Case {
    const char* name;
    bool used, marker, stored, opener;
    bool expected;
    TDateTime start, end;
  };
  // The mode is on when the block says so or when the opener asks for it. Without the marker the
  // stored mode does not count and the opener alone decides. An unused block leaves the mode off,
  // even with the opener on, but shows the current book year up to today; the stored period of
  // 2022 appears only when a block was read and the mode is off.
  const Case cases[] = {
      {"nothing stored", false, false, false, true, false, D(2023, 1, 1), today},
      {"stored on", true, true, true, false, true, D(2023, 1, 1), today},
      {"stored off, opener on", true, true, false, true, true, D(2023, 1, 1), today},
      {"stored off", true, true, false, false, false, D(2022, 3, 1), D(2022, 8, 31)},
      {"older block: the opener", true, false, true, false, false, D(2022, 3, 1), D(2022, 8, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormDataEntry e{};
    if (c.used) {
      TJaarOverzichtState w;
      w.Boekjaar = c.stored;
      w.OwnStartDate = D(2022, 3, 1);
      w.OwnEndDate = D(2022, 8, 31);
      WriteJaarOverzichtFormData(e, w, today);
      // Clearing word 4 after a normal write leaves the other words intact, so the stored period
      // is still read while the stored mode is passed over.
      if (!c.marker) SetFormDataWord(e, 4, 0);
    }
    TJaarOverzichtState s;
    s.OpenBoekjaar = c.opener;
    ReadJaarOverzichtFormData(e, s, 2023, today);
    EXPECT_EQ(s.Boekjaar, c.expected);
    EXPECT_EQ(s.StartDate, c.start);
    EXPECT_EQ(s.EndDate, c.end);
  }
  // Words that form no date give the current book year as the own period.
  TFormDataEntry bad{};
  // The block must count as in use, or the reader would not get to its date words. Month 13 forms
  // no date, and the own period falls back to the whole book year passed in, 2022, for both ends.
  bad[kFdInUse] = 1;
  SetFormDataWord(bad, 7, 2022);
  SetFormDataWord(bad, 8, 13);
  TJaarOverzichtState s;
  ReadJaarOverzichtFormData(bad, s, 2022, today);
  EXPECT_EQ(s.OwnStartDate, D(2022, 1, 1));
  EXPECT_EQ(s.OwnEndDate, D(2022, 12, 31));
}

TEST_F(JaarOverzichtTest, MovingThePeriodSwitchesTheBookYearModeOffAndMakesItTheOwnPeriod) {
  const TDateTime today = D(2023, 6, 15);
  TJaarOverzichtState s;
  s.OwnStartDate = D(2021, 1, 1);
  s.OwnEndDate = D(2021, 6, 30);
  // Switching the mode on sets the shown period but leaves the own period alone, so that switching
  // it off can bring it back.
  JOSetBoekjaarMode(s, true, 2023, today);
  EXPECT_EQ(s.StartDate, D(2023, 1, 1));
  EXPECT_EQ(s.EndDate, today);  // capped at today
  // The new period is compared with the book year up to today. As they are equal, the mode stays
  // on and the own period of 2021 is not overwritten.
  JOPeriodChanged(s, 2023, today);
  EXPECT_TRUE(s.Boekjaar) << "the book year up to today is still the book year";
  EXPECT_EQ(s.OwnEndDate, D(2021, 6, 30));
  // One year back from 2023, within the limits 2020 and 2023, no longer matches the book year, so
  // the mode goes off and 2022 becomes the own period.
  JOStepYear(s, false, 2020, 2023, today);
  EXPECT_FALSE(s.Boekjaar);
  EXPECT_EQ(s.StartDate, D(2022, 1, 1));
  EXPECT_EQ(s.OwnStartDate, s.StartDate);
  EXPECT_EQ(s.OwnEndDate, s.EndDate);
  // Off again: the own period comes back, not the book year.
  JOSetBoekjaarMode(s, true, 2023, today);
  // The period that returns is the 2022 stored by the step, not the 2021 the test began with.
  JOSetBoekjaarMode(s, false, 2023, today);
  EXPECT_EQ(s.StartDate, D(2022, 1, 1));
}

TEST_F(JaarOverzichtTest, CaptionsNameTheSourceOrGroupAndThePeriod) {
  TJOBoek w;
  const int groep = w.groepen.Groep("Geld", 2022, {w.bank}, 3);
  struct Case {
    bool isBron, netto, binnen;
    int tab;
    const char* caption;
    const char* left;
    const char* right;
  };
  // Netting puts "Netto" before the window caption, while the gross case says "Bruto" only above
  // the month grid. The third case sets the option for transfers inside a group on a source, where
  // it must leave the words unchanged.
  const Case cases[] = {
      {true, false, false, joSaldos, "Jaar en Maandsaldo's Bron \"Bank\" (01-01-2022 t/m 30-06-2022)",
       "Jaarsaldo's Bron \"Bank\"", "Bruto Maandsaldo's Bron \"Bank\""},
      {false, true, true, joSaldos, "Netto Jaar en Maandsaldo's Groep \"Geld\" (01-01-2022 t/m 30-06-2022)",
       "Jaarsaldo's Groep \"Geld\"", "Netto Maandsaldo's inclusief overschrijvingen binnen Groep Groep \"Geld\""},
      {true, false, true, joSaldos, "Jaar en Maandsaldo's Bron \"Bank\" (01-01-2022 t/m 30-06-2022)",
       "Jaarsaldo's Bron \"Bank\"", "Bruto Maandsaldo's Bron \"Bank\""},
      {true, false, false, joVerdeling, "Inkomsten en Uitgavenverdeling Bron \"Bank\" (01-01-2022 t/m 30-06-2022)",
       "Inkomstenverdeling Bron \"Bank\"", "Uitgavenverdeling Bron \"Bank\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TJaarOverzichtState s = JOState(c.isBron, c.isBron ? w.bank : groep, D(2022, 1, 1), D(2022, 6, 30));
    s.Netto = c.netto;
    s.OSBinnenGroep = c.binnen;
    const TJOCaptions t = JOCaptions(w.book, w.session, s, c.tab);
    EXPECT_EQ(t.Caption, c.caption);
    // JaarSaldos and MaandSaldos hold the left and right captions on either tab, so on the
    // distribution tab they name the income and expense sides.
    EXPECT_EQ(t.JaarSaldos, c.left);
    EXPECT_EQ(t.MaandSaldos, c.right);
  }
}

TEST_F(JaarOverzichtTest, DrillDownsOpenTheRowsSourceOrGroupOverTheirPeriod) {
  TJOBoek w;
  const int fonds = w.build.Fonds("Wereld");
  const int groep = w.groepen.Groep("Geld", 2022, {w.bank, w.spaar}, 3);
  TJaarOverzichtState s = JOState(false, groep, D(2022, 2, 1), D(2022, 11, 30));
  // The year grid: a member opens; the two total rows open nothing.
  FillJOJaarSaldos(w.book, w.session, s, {"In", "Uit"}, w.a);
  w.a.SetCurrentCell(1, 3);
  TBHDrillDown d = JOJaarSaldoDrillDown(w.book, s, w.a);
  EXPECT_EQ(d.Kind, TBHDrillDown::Open);
  EXPECT_TRUE(d.IsBron);
  // The drill-down starts from a shown row, so the expected name is looked up through GetDataRow
  // too and the test does not depend on the order of the members.
  EXPECT_EQ(d.Index, FindBronByName(w.book, Txt(w.a, 0, w.a.GetDataRow(3))));
  for (int row : {4, 5}) {
    w.a.SetCurrentCell(1, row);
    EXPECT_EQ(JOJaarSaldoDrillDown(w.book, s, w.a).Kind, TBHDrillDown::None) << row;
  }
  // The month grid: rows 2..3 are March and April; a summary row stands for the whole period.
  FillJOMaandSaldos(w.book, w.session, s, {"In", "Uit"}, w.b);
  w.b.SetCurrentCell(1, 2);
  // The selection is given as left, top, right, bottom. The period begins in February, so row 1 is
  // February and row r is month r + 1.
  w.b.Selection = {1, 2, 1, 3};
  d = JOMaandSaldoDrillDown(s, w.b);
  EXPECT_FALSE(d.IsBron);
  EXPECT_EQ(d.Index, groep);
  EXPECT_EQ(d.From, D(2022, 3, 1));
  EXPECT_EQ(d.To, D(2022, 4, 30));
  // Ten months fill rows 1 to 10, and rows 11 and 12 are the average and the total. A selection
  // that runs from a month into them is cut off at the last month, November; one that lies wholly
  // on them, as below, gives the whole period.
  w.b.Selection = {1, 9, 1, 12};
  d = JOMaandSaldoDrillDown(s, w.b);
  EXPECT_EQ(d.From, D(2022, 10, 1));
  EXPECT_EQ(d.To, D(2022, 11, 30));
  w.b.Selection = {1, 11, 1, 12};
  d = JOMaandSaldoDrillDown(s, w.b);
  EXPECT_EQ(std::make_pair(d.From, d.To), std::make_pair(s.StartDate, s.EndDate));
  // The distribution: a main group, a fund, a source, the total row.
  TKVGridModel g{DutchFormatSettings()};
  // The drill-down goes by the text in column 0: the words "Groep" and "Belfonds" in front tell a
  // group and a fund from a plain source. The amounts are not needed and stay empty.
  g.SetGridSize(5, 3, 1, 1);
  g.CellData(0, 1) = "Groep Geld";
  g.CellData(0, 2) = "Belfonds Wereld";
  g.CellData(0, 3) = "Winkel";
  g.CellData(0, 4) = "Totaal Af";
  const struct {
    int row;
    TBHDrillDown::TKind kind;
    bool isBron;
    int index;
  } rows[] = {{1, TBHDrillDown::Open, false, groep},
              {2, TBHDrillDown::Open, true, w.book.Belfondsen[fonds].BronNr},
              {3, TBHDrillDown::Open, true, w.winkel},
              {4, TBHDrillDown::Beep, true, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    g.SetCurrentCell(1, r.row);
    d = JOVerdelingDrillDown(w.book, w.session, s, g);
    EXPECT_EQ(d.Kind, r.kind);
    if (r.kind != TBHDrillDown::Open) continue;
    EXPECT_EQ(d.IsBron, r.isBron);
    EXPECT_EQ(d.Index, r.index);
    EXPECT_EQ(std::make_pair(d.From, d.To), std::make_pair(s.StartDate, s.EndDate));
  }
}

}  // namespace
}  // namespace kv
