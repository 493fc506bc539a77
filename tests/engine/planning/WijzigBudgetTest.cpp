// The budget dialog's logic: the three kinds and their rule, storing (a new budget of nothing
// is not kept), deleting after the question, a change of source storing the shown budget first,
// the month figures' sign per source type and the averages of the year columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../overviews/OverzichtTestUtil.h"
#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/planning/KVWijzigBudget.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

// Gives each test a book of 2023 and 2024 with four sources, and a clock that stands at 10 July
// 2024. That date decides what counts as this year and how many of its months an average divides
// by.
class WijzigBudget : public ::testing::Test {
protected:
  WijzigBudget() : clock(EncodeDate(2024, 7, 10)), session(clock), build(book, 2023, 2024) {
    host.Attach(book);
    session.CurBoekjaar = 2024;
    session.SelBoekjaar = 2024;
    // The second argument is the source type. Salaris (3) is treated as income, Boodschappen (6)
    // and Diversen (7) as expenses, and Diversen is the one VariabelBron answers true for. The
    // bank account (1) gets no budget.
    bank = build.Bron("Betaalrekening", 1);
    salaris = build.Bron("Salaris", 3);
    boodschappen = build.Bron("Boodschappen", 6);
    diversen = build.Bron("Diversen", 7);
  }

  // Books an amount from van to naar. A failing assertion here ends only this helper, and the test
  // that called it runs on.
  void Tx(int van, int naar, TDateTime date, double bedrag) {
    ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(van, naar, date, bedrag)));
  }

  // Members are built in the order they are declared: clock must stay before session and book
  // before build, as each is handed to the next one's constructor.
  ScriptedDialogHost host;
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  int bank = 0, salaris = 0, boodschappen = 0, diversen = 0;
};

TEST_F(WijzigBudget, AYearBudgetOf100GivesMonthsOf833) {
  TWijzigBudget b(book, session, boodschappen, 2024);
  b.SetKind(bkJaar);
  ASSERT_TRUE(b.SetJaarbudgetText("100"));
  // 100 / 12 = 8.333 is rounded to cents, 8.33 for each month.
  for (double m : b.Cur().Maandbedragen) EXPECT_DOUBLE_EQ(m, 8.33);
  EXPECT_DOUBLE_EQ(b.Cur().Maandbudget, 8.33);
  EXPECT_DOUBLE_EQ(b.Cur().Jaarbudget, 100);
  // Row 13 is the total of the twelve months, 12 * 8.33 = 99.96, while Jaarbudget keeps the 100
  // that was typed.
  EXPECT_NEAR(b.Column(3)[13], 99.96, 1e-9);
  b.Store();
  ASSERT_EQ(book.Budgetten.Count(), 1);
  EXPECT_DOUBLE_EQ(book.Budgetten[1].Jaarbudget, 100);
  EXPECT_EQ(book.Budgetten[1].Budgettype, bkJaar);
  EXPECT_EQ(book.Budgetten[1].Bronnummer, boodschappen);
  EXPECT_EQ(book.Budgetten[1].Jaar, 2024);
}

TEST_F(WijzigBudget, TheKindRuleOfEachKind) {
  TWijzigBudget b(book, session, boodschappen, 2024);
  b.SetKind(bkVariabelMaand);
  ASSERT_TRUE(b.SetMonthText(1, "10"));
  ASSERT_TRUE(b.SetMonthText(2, "25,5"));
  EXPECT_FALSE(b.SetMonthText(3, "veel"));
  // The refused third month adds nothing: 10 + 25.5 = 35.5, and the month average is 35.5 / 12 =
  // 2.958, rounded to 2.96.
  EXPECT_DOUBLE_EQ(b.Cur().Jaarbudget, 35.5);
  EXPECT_DOUBLE_EQ(b.Cur().Maandbudget, 2.96);
  // An empty month counts as zero, unlike an empty year budget, which is refused further on.
  ASSERT_TRUE(b.SetMonthText(2, ""));
  EXPECT_DOUBLE_EQ(b.Cur().Jaarbudget, 10);
  // To a fixed month budget: every month becomes the rounded average.
  b.SetKind(bkVastMaand);
  // 10 / 12 = 0.833 becomes 0.83 for each month, and the year follows from the months: 12 * 0.83 =
  // 9.96 instead of 10.
  for (double m : b.Cur().Maandbedragen) EXPECT_DOUBLE_EQ(m, 0.83);
  EXPECT_NEAR(b.Cur().Jaarbudget, 9.96, 1e-9);
  EXPECT_FALSE(b.SetMaandbudgetText("abc"));
  EXPECT_FALSE(b.SetJaarbudgetText(""));
  // Each refused with its field's name (a month by its name), the month's before too.
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Het veld \"Maart\" bevat geen geldig getal: \"veel\".",
                                                       "Het veld \"Vast maandbudget\" bevat geen geldig getal: \"abc\".",
                                                       "Het veld \"Jaarbudget\" is leeg. Vul een getal in."}));
  EXPECT_NEAR(b.Cur().Jaarbudget, 9.96, 1e-9);
}

TEST_F(WijzigBudget, ANewBudgetOfNothingIsNotStoredAnExistingOneStays) {
  TWijzigBudget b(book, session, boodschappen, 2024);
  EXPECT_EQ(b.Ticked(), bkNone);
  EXPECT_TRUE(b.CanStore());
  b.Remark = "Nog niets";
  // A remark alone does not make a budget worth keeping: neither the budget nor its remark reaches
  // the book.
  b.Store();
  EXPECT_EQ(book.Budgetten.Count(), 0);
  EXPECT_EQ(book.WOSRemarks.Count(), 0);
  b.SetKind(bkVastMaand);
  ASSERT_TRUE(b.SetMaandbudgetText("50"));
  b.Store();
  ASSERT_EQ(book.Budgetten.Count(), 1);
  // The remark typed before the first Store is still held by the dialog and is stored along with
  // the budget now.
  ASSERT_GT(book.Budgetten[1].OpmerkingNummer, 0);
  // The budget is in the book already, so an amount of zero is written to it instead of being
  // skipped. A remark of blanks counts as no remark and sets its number back to 0.
  ASSERT_TRUE(b.SetMaandbudgetText("0"));
  b.Remark = " ";
  b.Store();
  ASSERT_EQ(book.Budgetten.Count(), 1);
  EXPECT_EQ(book.Budgetten[1].Jaarbudget, 0);
  EXPECT_EQ(book.Budgetten[1].OpmerkingNummer, 0);
}

TEST_F(WijzigBudget, DeletingAsksAndTheLaterOfTwoBudgetsIsTheOneEdited) {
  Budget first;
  first.Bronnummer = static_cast<uint16_t>(boodschappen);
  first.Jaar = 2024;
  first.Budgettype = bkJaar;
  first.Jaarbudget = 10;
  Budget second = first;
  second.Jaarbudget = 20;
  book.Budgetten.Add(first);
  book.Budgetten.Add(second);
  TWijzigBudget b(book, session, boodschappen, 2024);
  // Both budgets match the source and the year; the last match in the list is taken.
  EXPECT_EQ(b.Index(), 2);
  EXPECT_DOUBLE_EQ(b.Cur().Jaarbudget, 20);
  host.Answer(mrNo);
  EXPECT_FALSE(b.Delete());
  EXPECT_EQ(host.LastBox().message, "Het budget word verwijderd. Wilt u Doorgaan?");
  EXPECT_EQ(book.Budgetten.Count(), 2);
  host.Answer(mrYes);
  EXPECT_TRUE(b.Delete());
  ASSERT_EQ(book.Budgetten.Count(), 1);
  EXPECT_DOUBLE_EQ(book.Budgetten[1].Jaarbudget, 10);
  // The first budget still matches, but the dialog does not move on to it after a deletion. The
  // host's count therefore stays at the two questions already asked.
  EXPECT_FALSE(b.Delete());  // nothing stored any more: no question
  EXPECT_EQ(host.Count(), 2u);
}

TEST_F(WijzigBudget, AnotherSourceStoresTheShownBudgetFirstAndLoadsItsOwn) {
  TWijzigBudget b(book, session, boodschappen, 2024);
  b.SetKind(bkVastMaand);
  ASSERT_TRUE(b.SetMaandbudgetText("40"));
  // The budget on show goes into the book under its own source before the new one is loaded: 12 *
  // 40 = 480 for Boodschappen. An index of -1 means that the new source has no stored budget.
  b.Load(diversen, true);
  EXPECT_EQ(b.Bron(), diversen);
  EXPECT_TRUE(b.VariabelBron());
  EXPECT_EQ(b.Index(), -1);
  EXPECT_EQ(b.Cur().Jaarbudget, 0);
  ASSERT_EQ(book.Budgetten.Count(), 1);
  EXPECT_EQ(book.Budgetten[1].Bronnummer, boodschappen);
  EXPECT_DOUBLE_EQ(book.Budgetten[1].Jaarbudget, 480);
  // Going back also stores first, but the budget of Diversen holds nothing, so the count stays 1.
  b.Load(boodschappen, true);
  EXPECT_EQ(book.Budgetten.Count(), 1);
  EXPECT_DOUBLE_EQ(b.Cur().Maandbudget, 40);
  EXPECT_FALSE(b.VariabelBron());
}

TEST_F(WijzigBudget, MonthFiguresSignPerSourceType) {
  Tx(salaris, bank, D(2024, 3, 25), 2000);   // income: paid out of the income source
  Tx(bank, salaris, D(2024, 3, 26), 100);    // a correction back
  Tx(bank, boodschappen, D(2024, 3, 5), 80);
  Tx(boodschappen, bank, D(2024, 3, 6), 5);  // a refund
  // The figures are indexed by month number, so [3] is March. For an income source money going out
  // counts as positive, 2000 - 100; for an expense source money coming in does.
  EXPECT_DOUBLE_EQ(BudgetMonthFigures(book, salaris, 2024)[3], 1900);
  EXPECT_DOUBLE_EQ(BudgetMonthFigures(book, boodschappen, 2024)[3], 80 - 5);
  EXPECT_DOUBLE_EQ(BudgetMonthFigures(book, boodschappen, 2024)[4], 0);
}

TEST_F(WijzigBudget, AveragesDivideByTheMonthsThatPassed) {
  Tx(bank, boodschappen, D(2023, 2, 5), 120);
  Tx(bank, boodschappen, D(2024, 2, 5), 70);
  TWijzigBudget b(book, session, boodschappen, 2024);
  // Column 1 is the year before, 2 the year itself and 3 the budget; row 13 holds the total and
  // row 14 the average.
  EXPECT_DOUBLE_EQ(b.Column(1)[13], 120);
  EXPECT_DOUBLE_EQ(b.Column(1)[14], 10);  // last year: 12 months
  EXPECT_DOUBLE_EQ(b.Column(2)[13], 70);
  EXPECT_DOUBLE_EQ(b.Column(2)[14], 10);  // this year in July: 7 months
  // A year still to come has no months behind it; a count of 1 keeps the average from dividing by
  // zero.
  EXPECT_EQ(BudgetAverageMonths(2025, 2024, 7), 1);
  TKVGridModel grid(session.Regional.UserFormatSettings);
  b.FillGrid(grid);
  // The heading, twelve months, the total and the average make 15 rows, so a month's row is its
  // number.
  ASSERT_EQ(grid.GetRows(), 15);
  ASSERT_EQ(grid.GetColumns(), 4);
  auto cell = [&grid](int c, int r) { return Txt(grid, c, r); };
  EXPECT_EQ(cell(0, 0), "Maand");
  EXPECT_EQ(cell(1, 0), "2023");
  EXPECT_EQ(cell(2, 0), "2024");
  EXPECT_EQ(cell(3, 0), "Budget");
  EXPECT_EQ(cell(0, 2), "Februari");
  EXPECT_EQ(cell(0, 13), "Totaal");
  EXPECT_EQ(cell(0, 14), "Gemiddeld");
  EXPECT_DOUBLE_EQ(grid.CellData(2, 2).AsFloat(), 70);
}

TEST_F(WijzigBudget, OnlyIncomeAndExpenseSourcesOfTheYearAreOffered) {
  // This source exists in 2023 only, so the list for 2024 leaves it out, as it does the bank
  // account for its type.
  build.Bron("Oud", 6, {2023});
  const TBronList list = BuildBudgetBronList(book, session, 2024);
  std::vector<std::string> names;
  for (const TBronListItem& i : list) names.push_back(i.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Salaris", "Boodschappen", "Diversen"}));
}

TEST_F(WijzigBudget, TheChartShowsTheColumnsPerMonthOrRunningAndKeepsItsMode) {
  Tx(bank, boodschappen, D(2023, 1, 5), 30);
  Tx(bank, boodschappen, D(2023, 2, 5), 20);
  Tx(bank, boodschappen, D(2024, 2, 5), 70);
  TWijzigBudget b(book, session, boodschappen, 2024);
  b.SetKind(bkVastMaand);
  ASSERT_TRUE(b.SetMaandbudgetText("10"));
  const TBudgetChart perMonth = b.Chart(false);
  EXPECT_EQ(perMonth.Names, (std::array<std::string, 3>{"Saldo 2023", "Saldo 2024", "Budget 2024"}));
  EXPECT_EQ(perMonth.Header1, "Maandsaldoverloop versus budget");
  EXPECT_EQ(perMonth.Header2, "\"Boodschappen\" in #boekjaar#");
  // Values is indexed by series and then by month from 0, so [1] is February here, where Column
  // has it at 2.
  EXPECT_DOUBLE_EQ(perMonth.Values[0][1], 20);
  EXPECT_DOUBLE_EQ(perMonth.Values[1][1], 70);
  EXPECT_DOUBLE_EQ(perMonth.Values[2][11], 10);
  const TBudgetChart running = b.Chart(true);
  EXPECT_EQ(running.Header1, "Cummulatief maandsaldoverloop versus budget");
  // 30 + 20 = 50 in February, and the line stays at that height to December as nothing follows.
  // The budget runs up to 12 * 10 = 120.
  EXPECT_DOUBLE_EQ(running.Values[0][1], 50);
  EXPECT_DOUBLE_EQ(running.Values[0][11], 50);
  EXPECT_DOUBLE_EQ(running.Values[2][11], 120);
  TFormDataEntry entry{};
  SetWijzigBudgetCumulative(entry, true);
  EXPECT_FALSE(WijzigBudgetCumulative(entry));  // an entry without data
  entry[kFdInUse] = 1;
  // The mode was not set again: the earlier call did write it, and the reader ignores it until the
  // entry is marked as in use.
  EXPECT_TRUE(WijzigBudgetCumulative(entry));
  SetWijzigBudgetCumulative(entry, false);
  EXPECT_FALSE(WijzigBudgetCumulative(entry));
}

}  // namespace
}  // namespace kv
