// What the budget planner's chart and print commands make of its tabs: the chart of a planner
// line against its budget, the status chart of the income or the expense table, and the tabs on
// paper (the planner's five panels and summary, the two status tables side by side in the two
// halves of the page, the group table).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/planning/KVBudgetStatus.h"

namespace kv {

// Series names and titles of a planner chart are cut to this length.
inline constexpr std::size_t kPlannerChartTextMax = 60;
inline constexpr const char* kPlannerFitName = "Fit: Lineaire regressie";

// A chart as the chart window takes it: series 1..Series of Points points each.
struct TPlannerChart {
  int Series = 0;
  int Points = 0;
  std::vector<std::string> Names;           // [serie - 1]
  std::vector<std::string> Labels;          // [point - 1]
  std::vector<std::vector<double>> Values;  // [serie - 1][point - 1]
  std::vector<bool> Hidden;                 // [point - 1]: its row is hidden by a filter
  std::vector<bool> SerieOff;               // [serie - 1]: switched off
  std::string Header1, Header2, YTitle, Y2Title, XTitle;
  bool AnyHidden() const;
};

// "Saldo versus Budget": a planner line's realised figures (series 1 and its fit, series 3) and
// budget (series 2) over the counted months, from the details grid of the line.
TPlannerChart PlannerLineChart(const Session& session, const TPlannerOptions& o, const TKVGridModel& details);

// The status chart of one table: per row (in its shown order) the budget, the saldo, the
// difference and the percentage; the expense table's amounts negated so that they chart
// positive.
TPlannerChart StatusChart(const TKVGridModel& table, bool income, const TStatusOptions& o);

// The captions of the status options as the ribbon shows them.
const char* StatusMonthAverageCaption(int monthAverage);
const char* StatusYearToMonthCaption(int yearToMonth);

// The tabs on paper, with window 49's print settings and the book's print fonts. Each returns
// true when a job was printed; a cancelled dialog prints nothing.
struct TPlannerPrintPanel {
  std::string Name;
  TKVGridPrinter* Grid = nullptr;
};
bool PrintBudgetPlannerTab(Book& book, TPrintEngine& engine, int year, const std::vector<std::string>& lines,
                           const std::vector<TPlannerPrintPanel>& panels, const TPlannerPrintPanel& inUit,
                           const TPlannerPrintPanel& budgetten);
struct TStatusPrint {
  std::string SubTitle;  // the month and the year
  std::string ViewLine;  // "Jaarbudgetten" / "Maandbudgetten"
  TStatusTexts Texts;
  int IncomeRows = 0;  // the rows of the two tables, titles included
  int ExpenseRows = 0;
};
bool PrintBudgetStatusTab(Book& book, TPrintEngine& engine, const TStatusPrint& p, TKVGridPrinter& income,
                          TKVGridPrinter& expense);
bool PrintGroupBudgetTab(Book& book, TPrintEngine& engine, int year, TKVGridPrinter& grid);

}  // namespace kv
