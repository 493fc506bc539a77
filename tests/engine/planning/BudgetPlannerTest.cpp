// The budget planner's planner tab with the clock on 10 June 2024: which sources the five
// panels and the list take, the moves between them and storing the division as source types,
// the figures of a panel row (kind letters, the pro-rata year budget, averages, deviation
// colours), the summary rows, the details of a source, the arrangement of the panels and the
// window entry at its byte places.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/import/KVImpFormData.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// Gives the tests a small book with five sources, a session for 2024 and a clock they can move.
// The division goes one way: sources are filled into panels by type, moved between panels and
// list, then written back as types that the next fill reads. The figures go another way: the
// options taken from session and clock decide how many months count, a panel fill uses them and
// returns totals by grid column, and the summary adds up such totals. A test that needs another
// date sets the clock before it asks for the options, because they take the month from it.
class BudgetPlanner : public ::testing::Test {
protected:
  // The initialisers lean on the order in which the members are declared: the session is built on
  // the clock and the builder on the book. Moving clock below session, or book below build, would
  // hand over an object that has not been constructed yet.
  BudgetPlanner() : clock(EncodeDate(2024, 6, 10)), session(clock), build(book, 2023, 2024) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    // Keeps the amounts as entered; with mode 0 the figures would be shown in guilders and the
    // expected values would no longer match.
    session.ValutaMode = 1;
    // The second argument is the source type. Types 3, 4, 6 and 7 land in panels 1, 2, 4 and 5;
    // type 1, the bank, lands in no panel and serves as the other side of the payments.
    bank = build.Bron("Betaalrekening", 1);
    salaris = build.Bron("Salaris", 3);
    huur = build.Bron("Huur", 4);
    boodschappen = build.Bron("Boodschappen", 6);
    diversen = build.Bron("Diversen", 7);
  }

  void Tx(int van, int naar, TDateTime date, double bedrag) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with a payment missing and later figures can fail as a consequence.
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, date, bedrag)));
  }
  int AddBudget(int bron, int year, uint8_t kind, double maand, double jaar, int remark = 0) {
    Budget b;
    b.Bronnummer = static_cast<uint16_t>(bron);
    b.Jaar = static_cast<uint16_t>(year);
    b.Budgettype = kind;
    b.Maandbudget = maand;
    b.Jaarbudget = jaar;
    // Only kind 3 gets months that differ: 10 for January, 30 for March, 120 for December,
    // together 780. The other kinds repeat the month amount twelve times.
    for (int m = 0; m < 12; ++m) b.Maandbedragen[static_cast<std::size_t>(m)] = kind == 3 ? 10.0 * (m + 1) : maand;
    b.OpmerkingNummer = remark;
    return book.Budgetten.Add(b);
  }
  static double Num(const TKVGridModel& g, int col, int row) { return PlannerSummaryValue(g, col, row); }

  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, salaris = 0, huur = 0, boodschappen = 0, diversen = 0;
};

TEST_F(BudgetPlanner, SourceTypesFillThePanelsAndTheList) {
  const int los = build.Bron("Losse post", kPlannerNoPanelType);
  const int lening = build.Bron("Hypotheek", 2);
  // Exists in 2023 only, so the type alone does not put it in a panel: the fill for 2024 skips it
  // and the fill for 2023 further down lists it after the rent.
  const int oud = build.Bron("Oude vaste last", 4, {2023});
  const int kosten = build.Bron("Beheerkosten", 6);
  belegingsfondsen fonds;
  // Type 6 would normally put this source in panel 4. Being named as the cost source of a fund is
  // what keeps it out.
  fonds.KostenBronNr = static_cast<uint16_t>(kosten);
  book.Belfondsen.Add(fonds);
  const TPlannerPanels p = FillPlannerPanels(book, 2024);
  EXPECT_EQ(p.Panel(1), std::vector<int>{salaris});
  EXPECT_EQ(p.Panel(2), std::vector<int>{huur});
  EXPECT_TRUE(p.Panel(3).empty());
  EXPECT_EQ(p.Panel(4), std::vector<int>{boodschappen});
  EXPECT_EQ(p.Panel(5), std::vector<int>{diversen});
  EXPECT_EQ(p.List, std::vector<int>{los});
  EXPECT_FALSE(p.Overflow);
  // The loan, the bank, the fund's cost source and a source of another year are nowhere.
  for (int s : {bank, lening, kosten, oud})
    for (int n = 1; n <= kPlannerPanels; ++n) EXPECT_EQ(std::count(p.Panel(n).begin(), p.Panel(n).end(), s), 0) << s;
  EXPECT_EQ(FillPlannerPanels(book, 2023).Panel(2), (std::vector<int>{huur, oud}));
  // The dialog host records message boxes, so a count of zero shows that a fill without overflow
  // stays silent.
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BudgetPlanner, AFullPanelKeepsItsFirstThousandAndWarnsOnce) {
  // Together with the rent from the fixture this makes two more sources of type 4 than the panel
  // can hold. Two are left out, yet the test expects a single box, so the warning goes with the
  // fill and not with each source dropped.
  for (int i = 0; i < kPlannerPanelMax + 1; ++i) build.Bron("Vast " + std::to_string(i), 4);
  for (int i = 0; i < 3; ++i) build.Bron("Variabel " + std::to_string(i), 6);
  TPlannerPanels p = FillPlannerPanels(book, 2024);
  EXPECT_TRUE(p.Overflow);
  EXPECT_EQ(static_cast<int>(p.Panel(2).size()), kPlannerPanelMax);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "Het maximum aantal van 1000 per brontype is bereikt! Niet alle bronnen worden weergegeven!");
  // A move into the full panel is refused like any other invalid move.
  const std::vector<int> before = p.Panel(4);
  // The arguments are the panel to take from, the panel to move to and the position counted from
  // 1. Panel 4 was given sources above so that the full target is the reason for the refusal, not
  // an empty origin.
  EXPECT_FALSE(MoveSourceToPanel(p, 4, 2, 1));
  EXPECT_EQ(p.Panel(4), before);
  // Put in the list by hand, although panel 5 holds it as well. AddSourceToPanel refuses a source
  // that is not in the list, and without this line that refusal would hide the one for a full
  // panel.
  p.List.push_back(diversen);
  EXPECT_FALSE(AddSourceToPanel(p, 2, diversen));
  EXPECT_EQ(p.List.back(), diversen);
}

TEST_F(BudgetPlanner, MovesChangeOnlyWhatTheyName) {
  const int los = build.Bron("Losse post", kPlannerNoPanelType);
  TPlannerPanels p = FillPlannerPanels(book, 2024);
  // Each case must return false and leave both the panels and the list as they were. Positions
  // count from 1, so position 2 is already beyond the end of panel 2, which holds only the rent.
  struct Case {
    const char* name;
    std::function<bool(TPlannerPanels&)> move;
    bool done;
  } refused[] = {
      {"remove from an empty panel", [](TPlannerPanels& q) { return RemoveSourceFromPanel(q, 3, 1); }, false},
      {"remove beyond the end", [](TPlannerPanels& q) { return RemoveSourceFromPanel(q, 2, 2); }, false},
      {"move a panel onto itself", [](TPlannerPanels& q) { return MoveSourceToPanel(q, 2, 2, 1); }, false},
      {"move from an empty panel", [](TPlannerPanels& q) { return MoveSourceToPanel(q, 3, 1, 1); }, false},
      {"add a source not in the list", [&](TPlannerPanels& q) { return AddSourceToPanel(q, 1, huur); }, false},
      {"add to no panel", [&](TPlannerPanels& q) { return AddSourceToPanel(q, 6, los); }, false},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // Every case works on its own copy, so a move that wrongly succeeds cannot change the starting
    // point of the next one.
    TPlannerPanels q = p;
    EXPECT_EQ(c.move(q), c.done);
    EXPECT_EQ(q.Sources, p.Sources);
    EXPECT_EQ(q.List, p.List);
  }
  // From here the moves build on each other in the same p. The loose source joins panel 2 behind
  // the rent, position 1 of that panel (the rent) then goes to the end of panel 4, and the salary
  // drops back into the list, which the first move had emptied.
  ASSERT_TRUE(AddSourceToPanel(p, 2, los));
  EXPECT_EQ(p.Panel(2), (std::vector<int>{huur, los}));
  EXPECT_TRUE(p.List.empty());
  ASSERT_TRUE(MoveSourceToPanel(p, 2, 4, 1));
  EXPECT_EQ(p.Panel(2), std::vector<int>{los});
  EXPECT_EQ(p.Panel(4), (std::vector<int>{boodschappen, huur}));
  ASSERT_TRUE(RemoveSourceFromPanel(p, 1, 1));
  EXPECT_EQ(p.List, std::vector<int>{salaris});

  // Stored as types: every year sees the division.
  StorePlannerDivision(book, p);
  // The way back from panel to type: panel 2 stores type 4, panel 4 stores type 6, and what is
  // left in the list gets the type that belongs to no panel.
  EXPECT_EQ(book.Bronnen[los].Brontype, 4);
  EXPECT_EQ(book.Bronnen[huur].Brontype, 6);
  EXPECT_EQ(book.Bronnen[salaris].Brontype, kPlannerNoPanelType);
  for (int year : {2023, 2024}) {
    const TPlannerPanels again = FillPlannerPanels(book, year);
    EXPECT_EQ(again.List, std::vector<int>{salaris});
    // Before storing, panel 4 had the groceries first and the moved rent second. Only the type is
    // kept, not the place within a panel, so a new fill returns to the order of the sources, where
    // the rent was made earlier.
    EXPECT_EQ(again.Panel(4), (std::vector<int>{huur, boodschappen}));
  }
}

TEST_F(BudgetPlanner, TheOptionsFollowTheYearAndTheMonth) {
  // In the running year the month count is the clock's month, and leaving the current month out
  // takes one off: 6 becomes 5 in June, 1 becomes 0 in January. Outside that year the tick has no
  // effect, and the year-budget option is off even when it is ticked.
  struct Case {
    int year;
    bool inclHM, jBudget;
    TDateTime today;
    int monthCount, counted;
    bool enabled, jOn;
  } cases[] = {
      {2023, false, true, EncodeDate(2024, 6, 10), 12, 12, false, false},  // an earlier year: all months
      {2024, true, true, EncodeDate(2024, 6, 10), 6, 6, true, true},
      {2024, false, true, EncodeDate(2024, 6, 10), 6, 5, true, true},
      {2024, false, false, EncodeDate(2024, 1, 20), 1, 0, true, false},
      {2025, false, true, EncodeDate(2024, 6, 10), 6, 6, false, false},  // a later year: acts as ticked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    clock.Set(c.today);
    const TPlannerOptions o = PlannerOptionsFor(session, c.year, c.inclHM, c.jBudget);
    EXPECT_EQ(o.MonthCount, c.monthCount);
    EXPECT_EQ(o.CountedMonths(), c.counted);
    EXPECT_EQ(o.InclHMEnabled, c.enabled);
    EXPECT_EQ(o.JBudgetOn(), c.jOn);
  }
  clock.Set(EncodeDate(2024, 1, 20));
  // With January left out no month counts, so the caption must come out as 0/12 and not as 1/12.
  EXPECT_EQ(PlannerJBudgetCaption(PlannerOptionsFor(session, 2024, false, true)), "*Jaarbudget x 0/12");
}

TEST_F(BudgetPlanner, APanelRowShowsTheBudgetAgainstWhatWasPaid) {
  AddBudget(huur, 2024, 2, 100, 1200, 0);  // a year budget
  AddBudget(boodschappen, 2024, 3, 0, 780);  // variable months 10, 20, ...
  // The amounts are chosen around the month budget of 100: January is 10 under it, February one
  // cent over and March half a cent over. June is paid too, but must stay out of the sums.
  for (int m = 1; m <= 6; ++m) Tx(bank, huur, EncodeDate(2024, m, 3), m == 2 ? 100.01 : m == 3 ? 100.005 : 90);
  TPlannerOptions o = PlannerOptionsFor(session, 2024, false, true);  // 5 months counted
  o.View = pvVerschil;
  TKVGridModel g(session.Regional.UserFormatSettings);
  const TPlannerPanelTotals t = FillPlannerPanelGrid(book, session, o, 2, {huur}, g);
  // One title row, one row for the rent and two total rows.
  ASSERT_EQ(g.GetRows(), 4);
  EXPECT_EQ(g.CellData(0, 0).AsString(), "Vaste uitgaven Bronnen");
  EXPECT_EQ(g.CellData(3, 0).AsString(), "J.Budget*");
  EXPECT_EQ(g.CellData(1, 1).AsString(), "J");
  // The share of the year budget follows the counted months: 1200 * 5 / 12 = 500.
  EXPECT_DOUBLE_EQ(Num(g, 3, 1), 500);  // 1200 as 5 x 100
  // January to May add up to 470.015. With June included it would be 560.015, and the average
  // below would be wrong along with it.
  EXPECT_NEAR(Num(g, 4, 1), 90 + 100.01 + 100.005 + 90 + 90, 1e-9);
  EXPECT_NEAR(Num(g, 5, 1), Num(g, 4, 1) / 5, 1e-9);
  // "Verschil": actual - budget, coloured only beyond a cent's rounding; an expense over its
  // budget in the negative colour, under it in the positive.
  EXPECT_NEAR(Num(g, 6, 1), -10, 1e-9);
  // Columns 6, 7 and 8 are January, February and March. The differences of -10, 0.01 and 0.005
  // give the positive colour, the negative colour and no colour, in that order.
  EXPECT_EQ(g.CellFlags(6, 1) & (cfAltFont1 | cfAltFont2), cfAltFont2);
  EXPECT_EQ(g.CellFlags(7, 1) & (cfAltFont1 | cfAltFont2), cfAltFont1);
  EXPECT_EQ(g.CellFlags(8, 1) & (cfAltFont1 | cfAltFont2), 0u);
  // A year budget's figures are the bold ones; June, not counted, is marked.
  EXPECT_TRUE(g.CellFlags(3, 1) & cfBold);
  EXPECT_FALSE(g.CellFlags(2, 1) & cfBold);
  EXPECT_FALSE(g.CellFlags(kPlannerFirstMonthColumn + 4, 1) & cfBackground2);
  EXPECT_TRUE(g.CellFlags(kPlannerFirstMonthColumn + 5, 1) & cfBackground2);
  // The two total rows.
  EXPECT_EQ(g.CellData(0, 2).AsString(), "Totaal Budget");
  EXPECT_EQ(g.CellData(0, 3).AsString(), "Totaal uitgaven");
  // The total rows keep plain amounts even in the difference view: for January they show 100
  // budgeted and 90 paid, while the source row above shows -10.
  EXPECT_DOUBLE_EQ(Num(g, 3, 2), 500);
  EXPECT_DOUBLE_EQ(Num(g, 6, 2), 100);
  EXPECT_DOUBLE_EQ(Num(g, 6, 3), 90);
  // The returned totals are indexed by grid column, so index 3 is the same budget figure as column
  // 3 of the total row. The summary reads its input by the same columns.
  EXPECT_DOUBLE_EQ(t.Budget[3], 500);

  // A variable month budget sums its first five months; a source without one is grey, "-".
  TKVGridModel v(session.Regional.UserFormatSettings);
  // The fill takes the sources it is handed and does not check their type: the fifth panel's
  // source is passed to panel 4 here to get a row without a budget.
  FillPlannerPanelGrid(book, session, o, 4, {boodschappen, diversen}, v);
  EXPECT_EQ(v.CellData(1, 1).AsString(), "VM");
  EXPECT_DOUBLE_EQ(Num(v, 3, 1), 10 + 20 + 30 + 40 + 50);
  EXPECT_EQ(v.CellData(1, 2).AsString(), "-");
  // July lies beyond the counted months, but the grey of a row without a budget takes the place of
  // the mark for an uncounted month; the two are not combined.
  EXPECT_TRUE(v.CellFlags(kPlannerFirstMonthColumn + 6, 2) & cfBackground3);
  EXPECT_FALSE(v.CellFlags(kPlannerFirstMonthColumn + 6, 2) & cfBackground2);
  // Without a budget there is nothing to compare with, so a difference gets no colour.
  EXPECT_EQ(v.CellFlags(6, 2) & (cfAltFont1 | cfAltFont2), 0u);
}

TEST_F(BudgetPlanner, JanuaryWithoutTheCurrentMonthCountsNothing) {
  clock.Set(EncodeDate(2024, 1, 20));
  AddBudget(huur, 2024, 1, 100, 1200);
  Tx(bank, huur, EncodeDate(2024, 1, 3), 80);
  const TPlannerOptions o = PlannerOptionsFor(session, 2024, false, true);
  TKVGridModel g(session.Regional.UserFormatSettings);
  FillPlannerPanelGrid(book, session, o, 2, {huur}, g);
  // Zero months count, so the average has to be given as 0 instead of being divided by the month
  // count. The payment of 80 falls in the month left out, which leaves the total cell empty.
  EXPECT_DOUBLE_EQ(Num(g, 5, 1), 0);
  EXPECT_TRUE(g.CellFlags(4, 1) & cfEmpty);
  EXPECT_DOUBLE_EQ(Num(g, 3, 1), 0);  // 0/12 of the year
  // January itself is marked: it does not count.
  EXPECT_TRUE(g.CellFlags(kPlannerFirstMonthColumn, 1) & cfBackground2);
}

TEST_F(BudgetPlanner, TheSummarySumsThePanelsWithExpensesNegative) {
  TPlannerOptions o = PlannerOptionsFor(session, 2023, false, false);
  // The totals are filled in by hand, so this test does not depend on the panel grids. The array
  // counts from 0: t[0] is panel 1 and t[4] is panel 5; panel 3 stays at zero.
  std::array<TPlannerPanelTotals, kPlannerPanels> t{};
  // Turns a month into the column index that the totals use. The summary grids themselves start
  // their months at column 3, so January is read back from column 3 and February from column 4.
  const auto month = [](int m) { return static_cast<std::size_t>(kPlannerFirstMonthColumn + m - 1); };
  t[0].Actual[month(1)] = 1000;  // fixed income
  t[1].Actual[month(1)] = 700;   // fixed expense
  t[3].Actual[month(1)] = 400;   // variable expense
  t[4].Actual[month(1)] = 50;    // variable: paid out more than received, counts as income
  t[4].Actual[month(2)] = -30;   // and here as expense
  t[1].Budget[month(1)] = 600;
  t[0].Budget[month(1)] = 1000;
  TKVGridModel inUit(session.Regional.UserFormatSettings), budg(session.Regional.UserFormatSettings);
  FillPlannerSummary(book, session, o, t, inUit, budg);
  EXPECT_EQ(inUit.CellData(0, 8).AsString(), "Bestedingsruimte");
  EXPECT_EQ(inUit.CellData(0, 9).AsString(), "Verschil met budget");
  EXPECT_EQ(budg.CellData(1, 0).AsString(), "M.Budget");
  EXPECT_DOUBLE_EQ(Num(inUit, 3, 3), -700);
  // January: income is 1000 + 50 = 1050, expenses are -(700 + 400) = -1100, which leaves room of
  // -50.
  EXPECT_DOUBLE_EQ(Num(inUit, 3, 6), 1050);
  EXPECT_DOUBLE_EQ(Num(inUit, 3, 7), -1100);
  EXPECT_DOUBLE_EQ(Num(inUit, 3, 8), -50);
  EXPECT_DOUBLE_EQ(Num(inUit, 4, 6), 0);
  // The fifth panel picks its side month by month from the sign: its 50 was income in January, its
  // -30 is an expense in February and adds nothing to the income row.
  EXPECT_DOUBLE_EQ(Num(inUit, 4, 7), -30);
  // Budgeted room is 1000 - 600 = 400. The last row is actual room minus budgeted room, -50 - 400
  // = -450, and both grids show the same figure.
  EXPECT_DOUBLE_EQ(Num(budg, 3, 8), 400);
  // Negative room and a negative difference are bold in the negative colour, in both grids (the
  // rows are bold as total rows anyway; the colour marks the negatives).
  EXPECT_EQ(inUit.CellFlags(3, 8) & (cfBold | cfAltFont1), cfBold | cfAltFont1);
  EXPECT_EQ(budg.CellFlags(3, 8) & cfAltFont1, 0u);
  for (const TKVGridModel* g : {&inUit, &budg}) {
    EXPECT_DOUBLE_EQ(Num(*g, 3, 9), -450);
    EXPECT_EQ(g->CellFlags(3, 9) & (cfBold | cfAltFont1), cfBold | cfAltFont1);
    // Column 5 is March, where nothing was filled in: a difference of zero does not get the
    // negative colour.
    EXPECT_EQ(g->CellFlags(5, 9) & cfAltFont1, 0u);
  }
}

TEST_F(BudgetPlanner, TheDetailsSetTheYearAgainstTheYearBefore) {
  WOSRemark remark;
  remark.Nummer = 7;
  remark.Opmerking = "Loonsverhoging in maart";
  book.WOSRemarks.Add(remark);
  // The last argument ties this budget to the remark with number 7, whose text the details must
  // return.
  AddBudget(salaris, 2024, 1, 2000, 24000, 7);
  AddBudget(salaris, 2023, 2, 1900, 22800);
  Tx(salaris, bank, EncodeDate(2024, 2, 25), 2100);
  Tx(salaris, bank, EncodeDate(2023, 2, 25), 1950);
  TPlannerOptions o = PlannerOptionsFor(session, 2024, true, false);
  TKVGridModel g(session.Regional.UserFormatSettings);
  // Starts with leftover text to show that the fill replaces the line instead of adding to it.
  std::string line = "old";
  FillPlannerDetails(book, session, o, 1, salaris, g, line);
  EXPECT_EQ(line, "* Opmerking: Loonsverhoging in maart");
  EXPECT_EQ(g.CellData(0, 0).AsString(), "Salaris");
  EXPECT_EQ(g.CellData(0, 1).AsString(), "Budget 2024");
  EXPECT_EQ(g.CellData(0, 2).AsString(), "Inkomsten 2024");
  EXPECT_EQ(g.CellData(0, 3).AsString(), "Budget 2023");
  EXPECT_EQ(g.CellData(0, 4).AsString(), "Inkomsten 2023");
  EXPECT_EQ(g.CellData(1, 3).AsString(), "J");
  // The year before is over, so its year budget counts in full: all twelve months of 1900.
  EXPECT_DOUBLE_EQ(Num(g, 3, 3), 22800);
  EXPECT_DOUBLE_EQ(Num(g, kPlannerFirstMonthColumn + 1, 2), 2100);
  EXPECT_DOUBLE_EQ(Num(g, 4, 2), 2100);
  // The running year divides by the months counted, 2100 / 6 = 350, while the year before divides
  // by twelve, 1950 / 12 = 162.50.
  EXPECT_DOUBLE_EQ(Num(g, 5, 2), 350);  // over the six months counted
  EXPECT_DOUBLE_EQ(Num(g, 5, 4), 1950.0 / 12);
  // Cumulative: running sums from January.
  o.Cumulatief = true;
  FillPlannerDetails(book, session, o, 1, salaris, g, line);
  // Running budget up to June: 6 * 2000 = 12000. In the row for 2023 the single payment of
  // February is carried on unchanged to December.
  EXPECT_DOUBLE_EQ(Num(g, kPlannerFirstMonthColumn + 5, 1), 12000);
  EXPECT_DOUBLE_EQ(Num(g, kPlannerFirstMonthColumn + 11, 4), 1950);
  // The variable panel's details count like an expense.
  FillPlannerDetails(book, session, o, 5, salaris, g, line);
  EXPECT_EQ(g.CellData(0, 2).AsString(), "Uitgaven 2024");
  EXPECT_DOUBLE_EQ(Num(g, kPlannerFirstMonthColumn + 1, 2), -2100);
  // A source without budgets: "-" and zeros, no remark line.
  FillPlannerDetails(book, session, o, 2, huur, g, line);
  EXPECT_EQ(g.CellData(1, 1).AsString(), "-");
  EXPECT_DOUBLE_EQ(Num(g, 3, 1), 0);
  // The salary's remark was still in the string from the previous call, so a source without a
  // remark has to clear it.
  EXPECT_EQ(line, "");
}

TEST_F(BudgetPlanner, TheLayoutDecidesWhichPanelsShow) {
  const std::array<bool, 5> all{true, true, true, true, true};
  // Chosen 1 to 5 names a panel, 6 the summary, and 0 means nothing chosen, which falls back to
  // the first ticked panel. With two panels the choice selects a side, panels 2 and 4 for expenses
  // or 1, 3 and 5 for income, and a panel of that side still needs its tick: in the last case
  // panel 4 stays hidden.
  struct Case {
    const char* name;
    uint8_t layout;
    int chosen;
    std::array<bool, 5> checked;
    int chosenAfter;
    std::array<bool, 5> visible;
    bool summary;
  } cases[] = {
      {"five panels", plFivePanels, 0, all, 1, {true, true, true, true, true}, false},
      {"five, one unticked", plFivePanels, 3, {true, false, true, true, true}, 3, {true, false, true, true, true}, false},
      {"the summary", plFivePanels, 6, all, 6, {false, false, false, false, false}, true},
      {"one panel", plOnePanel, 4, all, 4, {false, false, false, true, false}, false},
      {"2-3: the expense side", plTwoPanels, 2, all, 2, {false, true, false, true, false}, false},
      {"2-3: the income side", plTwoPanels, 5, all, 5, {true, false, true, false, true}, false},
      {"nothing chosen: the first ticked", plTwoPanels, 0, {false, true, false, false, true}, 2,
       {false, true, false, false, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPlannerArrangement a = ArrangePlannerPanels(c.layout, c.chosen, c.checked);
    EXPECT_EQ(a.ChosenPanel, c.chosenAfter);
    EXPECT_EQ(a.Visible, c.visible);
    EXPECT_EQ(a.Summary, c.summary);
  }
}

TEST_F(BudgetPlanner, TheWindowEntryKeepsItsFieldsAtTheirPlaces) {
  TFormDataEntry e{};
  TBudgetPlannerState s;
  // No data: the defaults, the book's current year.
  EXPECT_FALSE(ReadBudgetPlannerFormData(e, s));
  EXPECT_EQ(s.View, pvBudgetten);
  EXPECT_EQ(s.Layout, plFivePanels);
  EXPECT_EQ(s.StatusMonth, 1);
  EXPECT_EQ(s.PanelChecked, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(BudgetPlannerStartYear(book, session, s), 2024);

  // The values differ from the defaults, and the ticks and sort settings are uneven, so that two
  // fields stored in each other's place would show up.
  s.InclHM = true;
  s.SortColumn = {1, 2, 3, 4, 5};
  s.SortMode = {2, 1, 0, 1, 2};
  s.BronPanelWidth = 210;
  s.Decimalen = true;
  s.ChosenPanel = 4;
  s.View = pvVerschil;
  s.Details = true;
  s.PanelChecked = {true, false, true, true, false};
  s.Layout = plTwoPanels;
  s.InkPanelWidth = 420;
  s.DetailsHeight = 120;
  s.StatusMonthView = 1;
  s.Year = 2023;
  s.StatusMonth = 5;
  WriteBudgetPlannerFormData(e, s);
  e[kFdInUse] = 1;
  // Reads two bytes with the low one first: 2023 is 0x07E7, so 0xE7 stands at 199 and 0x07 at 200.
  const auto at = [&](int offset) { return e[static_cast<std::size_t>(offset)] | (e[static_cast<std::size_t>(offset) + 1] << 8); };
  EXPECT_EQ(at(19), 0xFFFF);
  EXPECT_EQ(at(29), 1);
  EXPECT_EQ(at(35), 2);   // sort column of the second grid
  EXPECT_EQ(at(49), 2);   // sort mode of the fifth
  EXPECT_EQ(at(53), 210);
  EXPECT_EQ(at(59), 4);
  EXPECT_EQ(at(63), 2);
  EXPECT_EQ(at(155), 11111);
  EXPECT_EQ(at(157), 1);  // fixed income
  // The ticks are not stored in panel order: panel 3 comes here, before panel 2 at 161. Following
  // the order of the array would swap the two.
  EXPECT_EQ(at(159), 1);  // variable income
  EXPECT_EQ(at(161), 0);  // fixed expense
  EXPECT_EQ(at(167), 2);
  EXPECT_EQ(at(169), 420);
  EXPECT_EQ(at(195), 11111);
  EXPECT_EQ(at(197), 5);
  EXPECT_EQ(at(199), 2023);
  TBudgetPlannerState back;
  ASSERT_TRUE(ReadBudgetPlannerFormData(e, back));
  EXPECT_EQ(back.SortColumn, s.SortColumn);
  EXPECT_EQ(back.SortMode, s.SortMode);
  EXPECT_EQ(back.PanelChecked, s.PanelChecked);
  EXPECT_EQ(back.View, pvVerschil);
  EXPECT_EQ(back.Layout, plTwoPanels);
  EXPECT_EQ(back.DetailsHeight, 120);
  EXPECT_EQ(back.StatusMonthView, 1);
  EXPECT_EQ(BudgetPlannerStartYear(book, session, back), 2023);

  // Out of range: the width becomes 150, a chosen panel of 6 or more is not taken, a kept year
  // outside the book's years is brought within them.
  e[53] = 20;
  e[54] = 0;
  e[59] = 6;
  e[199] = static_cast<uint8_t>(2030 & 0xFF);
  e[200] = static_cast<uint8_t>(2030 >> 8);
  ASSERT_TRUE(ReadBudgetPlannerFormData(e, back));
  EXPECT_EQ(back.BronPanelWidth, 150);
  // Six stands for the summary when the panels are arranged, but a stored 6 is not taken over and
  // the choice comes back as 0.
  EXPECT_EQ(back.ChosenPanel, 0);
  // The book runs from 2023 to 2024, so 2030 is brought down to 2024, the nearest year it has.
  EXPECT_EQ(BudgetPlannerStartYear(book, session, back), 2024);

  // Without the first marker only the first section is read.
  e[155] = 0;
  ASSERT_TRUE(ReadBudgetPlannerFormData(e, back));
  EXPECT_TRUE(back.InclHM);
  EXPECT_EQ(back.View, pvVerschil);
  EXPECT_TRUE(back.Details);
  // The state still held the two-panel layout from the earlier reads. Getting the default back
  // shows that a read does not leave old values in the sections it skips.
  EXPECT_EQ(back.Layout, plFivePanels);
  EXPECT_EQ(back.PanelChecked, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(back.InkPanelWidth, 0);
  EXPECT_EQ(back.Year, 0);
  EXPECT_EQ(back.StatusMonth, 1);
}

}  // namespace
}  // namespace kv
