// The budget planner's status tab on a small book, the clock on 10 June 2024: which side a
// source takes, the budget and saldo figures of the year and month views, the main-group rows,
// the total row under sorting and filtering, the guilder display, the summary block and which
// source or group a row names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "BudgetTabsTestUtil.h"
#include "RecordingPrintDevice.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/planning/KVBudgetPlannerOutput.h"
#include "engine/planning/KVBudgetStatus.h"

namespace kv {
namespace {

class BudgetStatus : public test::BudgetTabsBook {
protected:
  BudgetStatus() : income(session.Regional.UserFormatSettings), expense(session.Regional.UserFormatSettings) {}

  TStatusFill Fill(const TStatusOptions& o) { return FillBudgetStatus(book, session, o, income, expense); }
  static TStatusOptions Options(int month, int view, int average = 0, int yearToMonth = 0, bool groups = false) {
    TStatusOptions o;
    o.Year = 2024;
    o.Month = month;
    o.MonthView = view;
    o.MonthAverage = average;
    o.YearToMonth = yearToMonth;
    o.Hoofdgroepen = groups;
    return o;
  }
  int Last(const TKVGridModel& g) const { return g.GetRows() - 1; }

  TKVGridModel income;
  TKVGridModel expense;
};

TEST_F(BudgetStatus, AVariableSourceTakesTheSideOfItsFlowOrOfItsMonthBudget) {
  struct Case {
    const char* name;
    double received, paid, monthAmount;
    uint8_t side;
  } cases[] = {
      {"received more: an expense", 250, 100, 0, ssExpense},
      {"paid more: income", 100, 250, 0, ssIncome},
      {"nothing, a negative month amount: an expense", 0, 0, -5, ssExpense},
      {"nothing, a positive month amount: income", 0, 0, 5, ssIncome},
      {"nothing and no budget: income", 0, 0, 0, ssIncome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int v = build.Bron(std::string("Variabel ") + c.name, 7);
    if (c.received > 0) Tx(bank, v, 2024, 3, 5, c.received);
    if (c.paid > 0) Tx(v, bank, 2024, 3, 6, c.paid);
    if (c.monthAmount != 0) AddBudget(v, 2024, 3, c.monthAmount, 12 * c.monthAmount, {0, 0, c.monthAmount});
    EXPECT_EQ(BudgetStatusSide(book, v, Options(3, 0)), c.side);
  }
  // Sources of the fixed types go by their type; one not in the year is in neither table.
  const int oud = build.Bron("Oude huur", 4, {2023});
  EXPECT_EQ(BudgetStatusSide(book, salaris, Options(3, 0)), ssIncome);
  EXPECT_EQ(BudgetStatusSide(book, toeslag, Options(3, 0)), ssIncome);
  EXPECT_EQ(BudgetStatusSide(book, boodschappen, Options(3, 0)), ssExpense);
  EXPECT_EQ(BudgetStatusSide(book, oud, Options(3, 0)), ssNone);
  EXPECT_EQ(BudgetStatusSide(book, bank, Options(3, 0)), ssNone);

  // The 250/100 source charted on the expense side with its result -150; the other one on the
  // income side with +150.
  Fill(Options(3, 0));
  const int expenseRow = RowOf(expense, "Variabel received more: an expense");
  const int incomeRow = RowOf(income, "Variabel paid more: income");
  ASSERT_GT(expenseRow, 0);
  ASSERT_GT(incomeRow, 0);
  EXPECT_EQ(RowOf(income, "Variabel received more: an expense"), -1);
  EXPECT_DOUBLE_EQ(Num(expense, 3, expenseRow), -150);
  EXPECT_DOUBLE_EQ(Num(income, 3, incomeRow), 150);
  EXPECT_EQ(RowOf(income, "Oude huur"), -1);
  EXPECT_EQ(RowOf(expense, "Oude huur"), -1);
}

TEST_F(BudgetStatus, TheViewsDivideAndMultiplyByTheMonth) {
  AddBudget(salaris, 2024, 1, 100, 1200);
  AddBudget(huur, 2024, 2, 0, 1200);
  AddBudget(boodschappen, 2024, 3, 65, 780, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
  for (int m = 1; m <= 6; ++m) {
    Tx(salaris, bank, 2024, m, 5, 100 + m);  // income: paid out to the bank
    Tx(bank, huur, 2024, m, 1, 90);           // expense: the source received
  }
  Tx(bank, boodschappen, 2024, 4, 2, 44);
  struct Case {
    const char* name;
    TStatusOptions o;
    double salarisBudget, salarisSaldo, huurBudget, huurSaldo, boodschappenBudget;
  } cases[] = {
      // The year view: m budgets, the saldo up to the month.
      {"year view, April", Options(4, 0), 400, 101 + 102 + 103 + 104, -400, -360, -100},
      {"year view, June", Options(6, 0), 600, 621, -600, -540, -210},
      // The month view of the month itself.
      {"month view, April", Options(4, 1), 100, 104, -100, -90, -40},
      // The average up to the month (a year budget by its own choice); a variable month budget
      // then counts with its month amount.
      {"month view, average to April", Options(4, 1, 1, 1), 100, (101 + 102 + 103 + 104) / 4.0, -100, -90, -65},
      // Budget/12: a year budget's saldo is its budget.
      {"month view, budget/12", Options(4, 1, 0, 2), 100, 104, -100, -100, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.o);
    const int s = RowOf(income, "Salaris"), h = RowOf(expense, "Huur"), b = RowOf(expense, "Boodschappen");
    ASSERT_GT(s, 0);
    ASSERT_GT(h, 0);
    ASSERT_GT(b, 0);
    EXPECT_NEAR(Num(income, 2, s), c.salarisBudget, 1e-9);
    EXPECT_NEAR(Num(income, 3, s), c.salarisSaldo, 1e-9);
    EXPECT_NEAR(Num(income, 4, s), c.salarisSaldo - c.salarisBudget, 1e-9);
    EXPECT_NEAR(Num(income, 5, s), c.salarisSaldo / c.salarisBudget * 100, 1e-9);
    EXPECT_NEAR(Num(expense, 2, h), c.huurBudget, 1e-9);
    EXPECT_NEAR(Num(expense, 3, h), c.huurSaldo, 1e-9);
    EXPECT_NEAR(Num(expense, 2, b), c.boodschappenBudget, 1e-9);
  }
  // Budget/12 gives a difference of 0 and 100 % for the year budget.
  Fill(Options(4, 1, 0, 2));
  const int h = RowOf(expense, "Huur");
  EXPECT_DOUBLE_EQ(Num(expense, 4, h), 0);
  EXPECT_DOUBLE_EQ(Num(expense, 5, h), 100);
  EXPECT_EQ(Text(income, 1, RowOf(income, "Salaris")), "M/vast");
  EXPECT_EQ(Text(expense, 1, h), "J/vast");
  EXPECT_EQ(Text(expense, 1, RowOf(expense, "Boodschappen")), "VM/var");
}

TEST_F(BudgetStatus, TheLabelsAndTheCaptionSayHowTheFiguresWereMade) {
  struct Case {
    TStatusOptions o;
    const char *title, *monthLine, *yearLine;
  } cases[] = {
      {Options(6, 0), "Inkomsten Jaarbudget", "Maandbudgetten: Saldo=Totaalsaldo t/m Juni; Budget=Maandbudget*6",
       "JaarBudgetten: Saldo=Totaalsaldo t/m Juni; Budget=Jaarbudget * 6/12"},
      {Options(4, 1), "Inkomsten Maandbudget", "Saldo=Maandsaldo van April",
       "JaarBudgetten: Maandsaldo van April; Budget=Jaarbudget/12"},
      {Options(4, 1, 1, 1), "Inkomsten Maandbudget", "Saldo=Gemiddelde maandsaldo t/m April",
       "JaarBudgetten: Gemiddelde maandsaldo t/m April; Budget=Jaarbudget/12"},
      {Options(4, 1, 0, 2), "Inkomsten Maandbudget", "Saldo=Maandsaldo van April",
       "JaarBudgetten: Saldo=Jaarbudget/12; Budget:=Jaarbudget/12"},
  };
  for (const Case& c : cases) {
    const TStatusFill f = Fill(c.o);
    EXPECT_EQ(f.Texts.IncomeTitle, c.title);
    EXPECT_EQ(f.Texts.MonthLine, c.monthLine);
    EXPECT_EQ(f.Texts.YearLine, c.yearLine);
  }
  EXPECT_EQ(Fill(Options(4, 1)).Texts.ExpenseTitle, "Uitgaven Maandbudget");
  EXPECT_EQ(Fill(Options(4, 1)).Texts.Caption, "Budgetstatus April-2024");
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BudgetStatus, ASourceWithoutBudgetIsGreyAndARemarkColoursItsRow) {
  AddBudget(huur, 2024, 1, 500, 6000, {}, 1);
  Tx(bank, boodschappen, 2024, 2, 3, 70);
  Fill(Options(2, 0));
  const int b = RowOf(expense, "Boodschappen"), h = RowOf(expense, "Huur");
  EXPECT_DOUBLE_EQ(Num(expense, 2, b), 0);
  EXPECT_DOUBLE_EQ(Num(expense, 4, b), Num(expense, 3, b));
  EXPECT_DOUBLE_EQ(Num(expense, 5, b), 0);
  EXPECT_EQ(Text(expense, 1, b), "-/var");
  EXPECT_TRUE(expense.CellFlags(0, b) & cfAltFont1);
  EXPECT_TRUE(expense.CellFlags(1, b) & cfAltFont1);
  EXPECT_FALSE(expense.CellFlags(2, b) & cfAltFont1);
  EXPECT_FALSE(expense.CellFlags(0, h) & cfAltFont1);
  for (int c = 0; c < kStatusGridColumns; ++c) EXPECT_TRUE(expense.CellFlags(c, h) & cfBackground1) << c;
  EXPECT_FALSE(expense.CellFlags(0, b) & cfBackground1);
}

TEST_F(BudgetStatus, MainGroupsShareARowAndAMixedGroupStandsInBothTables) {
  const int extra = build.Bron("Bijbaan", 3);
  const int los = build.Bron("Energie", 4);
  MainGroup("Wonen", {huur, toeslag});
  MainGroup("Werk", {salaris, extra});
  AddBudget(huur, 2024, 1, 500, 6000);
  AddBudget(toeslag, 2024, 1, 100, 1200);
  AddBudget(salaris, 2024, 1, 2000, 24000);
  AddBudget(extra, 2024, 1, 300, 3600);
  Tx(bank, huur, 2024, 5, 1, 480);
  Tx(salaris, bank, 2024, 5, 25, 2100);
  Tx(extra, bank, 2024, 5, 26, 250);
  Tx(toeslag, bank, 2024, 5, 20, 110);
  const TStatusFill f = Fill(Options(5, 1, 0, 0, true));
  // Income: the groups in order of first appearance, then the loose sources.
  EXPECT_EQ(Text(income, 0, 1), "Groep: Werk");
  EXPECT_EQ(Text(income, 0, 2), "Groep: Wonen*");
  EXPECT_EQ(Text(expense, 0, 1), "Groep: Wonen*");
  EXPECT_EQ(Text(income, 1, 1), "");
  EXPECT_EQ(f.IncomeGroups.size(), 2u);
  EXPECT_EQ(f.ExpenseGroups.size(), 1u);
  // The group rows sum their members.
  EXPECT_DOUBLE_EQ(Num(income, 2, 1), 2300);
  EXPECT_DOUBLE_EQ(Num(income, 3, 1), 2350);
  EXPECT_DOUBLE_EQ(Num(income, 4, 1), 50);
  EXPECT_DOUBLE_EQ(Num(income, 2, 2), 100);
  EXPECT_DOUBLE_EQ(Num(income, 3, 2), 110);
  EXPECT_DOUBLE_EQ(Num(expense, 2, 1), -500);
  EXPECT_DOUBLE_EQ(Num(expense, 3, 1), -480);
  // Loose sources follow the groups, in source order.
  EXPECT_GT(RowOf(expense, "Energie"), 1);
  EXPECT_GT(RowOf(expense, "Boodschappen"), 1);
  EXPECT_LT(RowOf(expense, "Boodschappen"), RowOf(expense, "Energie"));
  EXPECT_EQ(Text(expense, 1, RowOf(expense, "Energie")), "-/vast");
  // The total row sums the rows; which source or group a row names.
  EXPECT_DOUBLE_EQ(Num(income, 2, Last(income)), 2400);
  EXPECT_EQ(StatusItemOfRow(book, income, 2, 2024).Groep, FindGroepByName(book, "Wonen", 2024));
  EXPECT_EQ(StatusItemOfRow(book, income, 2, 2024).Bron, 0);
  EXPECT_EQ(StatusItemOfRow(book, expense, RowOf(expense, "Energie"), 2024).Bron, los);
  EXPECT_EQ(StatusItemOfRow(book, income, Last(income), 2024).Bron, 0);
  EXPECT_EQ(StatusItemOfRow(book, income, Last(income), 2024).Groep, -1);
  // Without the option every source has its own row again.
  Fill(Options(5, 1));
  EXPECT_EQ(RowOf(income, "Groep: Werk"), -1);
  EXPECT_GT(RowOf(income, "Bijbaan"), 0);
}

TEST_F(BudgetStatus, TheTotalRowStaysLastAndFollowsAFilterUntilTheNextFill) {
  const int a = build.Bron("Aa uitgave", 6);
  AddBudget(huur, 2024, 1, 500, 6000);
  AddBudget(boodschappen, 2024, 1, 300, 3600);
  AddBudget(a, 2024, 1, 50, 600);
  Tx(bank, huur, 2024, 1, 1, 500);
  Tx(bank, boodschappen, 2024, 1, 9, 250);
  Tx(bank, a, 2024, 1, 9, 80);
  // Sorted by name, as the user sorts the table.
  expense.SortingAllowed = expense.FiltersAllowed = true;
  expense.SetSortColumn(0);
  expense.SetSortMode(1);
  Fill(Options(1, 1));
  const int last = Last(expense);
  EXPECT_EQ(Text(expense, 0, expense.GetDataRow(1)), "Aa uitgave");
  EXPECT_EQ(expense.GetDataRow(last), last);
  EXPECT_EQ(Text(expense, 0, last), "Totaal");
  EXPECT_DOUBLE_EQ(Num(expense, 2, last), -850);
  EXPECT_DOUBLE_EQ(Num(expense, 3, last), -830);
  EXPECT_NEAR(Num(expense, 5, last), 830.0 / 850 * 100, 1e-9);
  const double huurPercent = Num(expense, 5, RowOf(expense, "Huur"));
  // A filter that hides the rent: the total row takes only what is visible.
  TKVDGFilterRec rec;
  rec.Page = fpMinMax;
  rec.DataType = fdtText;
  rec.IsEqual = false;
  rec.IsText = "Huur";
  expense.ReadFilter(0, rec);
  expense.OnAfterFilter = [this]() { UpdateStatusTotals(expense); };
  expense.ApplyFilters();
  EXPECT_FALSE(expense.RowVisible[static_cast<std::size_t>(RowOf(expense, "Huur"))]);
  EXPECT_DOUBLE_EQ(Num(expense, 2, last), -350);
  EXPECT_DOUBLE_EQ(Num(expense, 3, last), -330);
  EXPECT_NEAR(Num(expense, 5, last), 330.0 / 350 * 100, 1e-9);
  EXPECT_DOUBLE_EQ(Num(expense, 5, RowOf(expense, "Huur")), huurPercent);
  // The next fill shows every row again.
  Fill(Options(1, 1));
  EXPECT_EQ(expense.ActiveFilterCount, 0);
  EXPECT_TRUE(expense.RowVisible[static_cast<std::size_t>(RowOf(expense, "Huur"))]);
  EXPECT_DOUBLE_EQ(Num(expense, 2, last), -850);
}

TEST_F(BudgetStatus, GuildersMultiplyTheAmountsOnceAndLeaveThePercentages) {
  AddBudget(salaris, 2024, 1, 100, 1200);
  AddBudget(huur, 2024, 2, 0, 1200);
  Tx(salaris, bank, 2024, 3, 25, 80);
  Tx(bank, huur, 2024, 3, 1, 90);
  Fill(Options(3, 0));
  const TKVGridModel euroIncome = income, euroExpense = expense;
  session.ValutaMode = 0;
  Fill(Options(3, 0));
  const double rate = session.Regional.GuldenRate;
  for (const auto& [euro, guilder] : {std::pair{&euroIncome, &income}, std::pair{&euroExpense, &expense}})
    for (int r = 1; r < guilder->GetRows(); ++r) {
      for (int c = 2; c <= 4; ++c) EXPECT_NEAR(Num(*guilder, c, r), Num(*euro, c, r) * rate, 1e-9) << r << "," << c;
      EXPECT_NEAR(Num(*guilder, 5, r), Num(*euro, 5, r), 1e-9) << r;
    }
  // The summary writes the guilder figures with their symbol, without a second conversion.
  const TStatusSummary t = StatusSummary(session, income, expense);
  EXPECT_EQ(t[0][0], "Budget Inkomsten:");
  EXPECT_EQ(t[0][1], ValutaSymbol(session, false) + " " + FormatFloat("#,##0.00", 300 * rate, session.Regional.UserFormatSettings));
  EXPECT_EQ(t[3][1], "26,7%");
}

TEST_F(BudgetStatus, TheSummaryAndTheListPeriodFollowTheOptions) {
  AddBudget(salaris, 2024, 1, 1000, 12000);
  AddBudget(huur, 2024, 1, 400, 4800);
  Tx(salaris, bank, 2024, 2, 25, 1100);
  Tx(bank, huur, 2024, 2, 1, 500);
  Fill(Options(2, 1));
  const TStatusSummary t = StatusSummary(session, income, expense);
  EXPECT_EQ(t[0], (std::array<std::string, 6>{"Budget Inkomsten:", "€ 1.000,00", "Uitgaven:", "€ 400,00", "Verschil:",
                                              "€ 600,00"}));
  EXPECT_EQ(t[1], (std::array<std::string, 6>{"Totaal Inkomsten:", "€ 1.100,00", "Uitgaven:", "€ 500,00", "Verschil:",
                                              "€ 600,00"}));
  EXPECT_EQ(t[2][1], "€ 100,00");
  // The expense's budget minus its saldo: 100 more spent than budgeted.
  EXPECT_EQ(t[2][3], "€ 100,00");
  EXPECT_EQ(t[3][1], "110,0%");
  EXPECT_EQ(t[3][3], "125,0%");

  struct Case {
    TStatusOptions o;
    TDateTime from, to;
  } periods[] = {
      {Options(3, 1), EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)},
      {Options(3, 1, 1), EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)},
      {Options(2, 0), EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 29)},
  };
  for (const Case& c : periods) {
    TDateTime from = 0, to = 0;
    StatusListPeriod(c.o, from, to);
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
  }
}

TEST_F(BudgetStatus, TheStatusChartNegatesTheExpensesAndMarksTheRowsAFilterHides) {
  const int energie = build.Bron("Energie", 4);
  AddBudget(huur, 2024, 1, 500, 6000);
  AddBudget(boodschappen, 2024, 1, 300, 3600);
  AddBudget(salaris, 2024, 1, 2000, 24000);
  Tx(bank, huur, 2024, 2, 1, 480);
  Tx(bank, boodschappen, 2024, 2, 3, 200);
  Tx(bank, energie, 2024, 2, 4, 90);
  Tx(salaris, bank, 2024, 2, 5, 2100);
  expense.SortingAllowed = expense.FiltersAllowed = true;
  const TStatusOptions o = Options(2, 1, 1, 2);
  Fill(o);
  TPlannerChart c = StatusChart(expense, false, o);
  ASSERT_EQ(c.Series, 4);
  ASSERT_EQ(c.Points, 3);
  const auto point = [&](const std::string& label) {
    const auto it = std::find(c.Labels.begin(), c.Labels.end(), label);
    return static_cast<std::size_t>(it - c.Labels.begin());
  };
  const std::size_t h = point("Huur");
  ASSERT_LT(h, c.Labels.size());
  // Budget -500, saldo -480 (the average of two months is -240), difference and percentage.
  EXPECT_DOUBLE_EQ(c.Values[0][h], 500);
  EXPECT_DOUBLE_EQ(c.Values[1][h], 240);
  EXPECT_DOUBLE_EQ(c.Values[2][h], -260);
  EXPECT_DOUBLE_EQ(c.Values[3][h], 48);
  EXPECT_EQ(c.Names, (std::vector<std::string>{"Budget", "Uitgaven", "Verschil", "Percentage"}));
  EXPECT_EQ(c.Header1, "Uitgaven Budget Status #maand#-#boekjaar#");
  EXPECT_EQ(c.Header2, "Jaarbudget: Budget/12, Maandbudget: Gemiddelde");
  EXPECT_EQ(c.YTitle, "Bedrag (#valuta#)");
  EXPECT_FALSE(c.AnyHidden());

  // Only the rent passes the filter: the other two points are marked.
  TKVDGFilterRec rec;
  rec.Page = fpMinMax;
  rec.DataType = fdtText;
  rec.IsEqual = true;
  rec.IsText = "Huur";
  expense.ReadFilter(0, rec);
  expense.ApplyFilters();
  c = StatusChart(expense, false, o);
  EXPECT_TRUE(c.AnyHidden());
  for (std::size_t p = 0; p < c.Labels.size(); ++p) EXPECT_EQ(c.Hidden[p], p != h) << c.Labels[p];

  // The income table charts as it is; the year view names the month.
  Fill(Options(2, 0));
  c = StatusChart(income, true, Options(2, 0));
  const std::size_t s = point("Salaris");
  EXPECT_DOUBLE_EQ(c.Values[0][s], 4000);
  EXPECT_DOUBLE_EQ(c.Values[1][s], 2100);
  EXPECT_EQ(c.Header1, "Inkomsten Budget Status #maand#-#boekjaar#");
  EXPECT_EQ(c.Header2, "Jaarbudget t/m #maand#");
}

TEST_F(BudgetStatus, APlannerLineChartsItsCountedMonthsAgainstItsBudget) {
  AddBudget(huur, 2024, 1, 500, 6000);
  Tx(bank, huur, 2024, 2, 1, 480);
  for (const TPlannerView view : {pvBudgetten, pvVerschil}) {
    TPlannerOptions o = PlannerOptionsFor(session, 2024, false, false);
    o.View = view;
    TKVGridModel details(session.Regional.UserFormatSettings);
    std::string remark;
    FillPlannerDetails(book, session, o, 2, huur, details, remark);
    const TPlannerChart c = PlannerLineChart(session, o, details);
    // June, the current month not counted: January to May.
    ASSERT_EQ(c.Points, 5);
    EXPECT_EQ(c.Names, (std::vector<std::string>{"Huur", "Budget", "Fit: Lineaire regressie"}));
    EXPECT_DOUBLE_EQ(c.Values[0][1], 480);
    EXPECT_DOUBLE_EQ(c.Values[2][1], 480);
    EXPECT_DOUBLE_EQ(c.Values[1][1], 500);
    EXPECT_EQ(c.SerieOff[1], view == pvVerschil);
    EXPECT_EQ(c.Header1, "Saldo verloop versus budget");
  }
}

// The status tab on paper: the income table in the left half, the expense table in the right
// half; the longer table goes on over the next pages from the top margin while the shorter
// half stays empty there.
TEST_F(BudgetStatus, PrintingContinuesBothHalvesUntilTheLongerTableEnds) {
  for (int i = 0; i < 200; ++i) build.Bron("Uitgave " + std::to_string(100 + i), 6);
  Fill(Options(2, 1));
  test::RecordingPrintDevice device(190, 277, 4);
  test::ScriptedPrintWindows windows;
  TPrintEngine engine(device, windows, clock, session.Regional.UserFormatSettings);
  TKVGridPrinter left(income, engine), right(expense, engine);
  TStatusPrint p;
  p.SubTitle = "Februari 2024";
  p.ViewLine = "Maandbudgetten";
  p.Texts = FillBudgetStatus(book, session, Options(2, 1), income, expense).Texts;
  p.IncomeRows = income.GetRows();
  p.ExpenseRows = expense.GetRows();
  TPrintSettingsRec s = GetPrintSettings(book.Tables, kBudgetPlannerTag);
  s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 10;
  s.OnePageWide = s.PrintHeaders = 0;
  PutPrintSettings(book.Tables, kBudgetPlannerTag, s);
  ASSERT_TRUE(PrintBudgetStatusTab(book, engine, p, left, right));
  ASSERT_GE(device.Pages.size(), 2u);
  // Both switches are on for the status print, and kept.
  EXPECT_EQ(GetPrintSettings(book.Tables, kBudgetPlannerTag).OnePageWide, 1);
  EXPECT_EQ(GetPrintSettings(book.Tables, kBudgetPlannerTag).PrintHeaders, 1);
  const auto xOf = [&](int page, const std::string& text) {
    for (const auto& t : device.Texts(page))
      if (t.Text == text) return t.Args[0];
    return -1;
  };
  const int middle = (10 + (190 - 20) / 2) * 4;
  EXPECT_TRUE(device.PageHasText(1, "Budget status"));
  EXPECT_TRUE(device.PageHasText(1, "Maandbudgetten"));
  EXPECT_TRUE(device.PageHasText(1, p.Texts.MonthLine));
  EXPECT_GE(xOf(1, "Salaris"), 0);
  EXPECT_LT(xOf(1, "Salaris"), middle);
  EXPECT_GT(xOf(1, "Huur"), middle);
  EXPECT_GT(xOf(1, "Uitgaven Maandbudget"), middle);
  // Every expense row is printed once, in the right half; the income table stays on page 1.
  for (int i = 0; i < 200; ++i) {
    const std::string name = "Uitgave " + std::to_string(100 + i);
    int pages = 0;
    for (int page = 1; page <= static_cast<int>(device.Pages.size()); ++page)
      if (device.PageHasText(page, name)) {
        ++pages;
        EXPECT_GT(xOf(page, name), middle) << name;
      }
    EXPECT_EQ(pages, 1) << name;
  }
  const int last = static_cast<int>(device.Pages.size());
  EXPECT_TRUE(device.PageHasText(last, "Totaal"));
  EXPECT_FALSE(device.PageHasText(last, "Salaris"));
  // The column titles repeat on the later pages of the expense half.
  EXPECT_GT(xOf(last, "Bron"), middle);

  // A cancelled dialog prints nothing; the switches stay set.
  s.OnePageWide = s.PrintHeaders = 0;
  PutPrintSettings(book.Tables, kBudgetPlannerTag, s);
  windows.Ok = false;
  const std::size_t pages = device.Pages.size();
  EXPECT_FALSE(PrintBudgetStatusTab(book, engine, p, left, right));
  EXPECT_EQ(device.Pages.size(), pages);
  EXPECT_EQ(GetPrintSettings(book.Tables, kBudgetPlannerTag).OnePageWide, 1);
  EXPECT_EQ(GetPrintSettings(book.Tables, kBudgetPlannerTag).PrintHeaders, 1);
}

}  // namespace
}  // namespace kv
