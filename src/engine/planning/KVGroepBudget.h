// The budget planner's group tab: the budgets of one book year by main group. For every main
// group its member sources (optionally) and a total row, then the income and expense sources
// of no main group; per month (budgets, actual figures, their difference or the percentage,
// optionally as running totals) or per year (budget, balance, difference, percentage). Groups
// have no budget of their own: a group's budget is the sum of its members'.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/planning/KVWijzigBudget.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// The text of column 1 of a group's total row.
inline constexpr const char* kGroepTotaal = "Groeptotaal";
inline constexpr int kGroupMonthColumns = 17;
inline constexpr int kGroupYearColumns = 7;
// The light red of the months that do not count (a Windows colour value), grey in dark mode.
inline constexpr int32_t kGroupLaterMonths = 0xB9B9FF;
inline constexpr int32_t kGroupLaterMonthsDark = 0x808080;

enum TGroupBudgetView : uint8_t { gbvBudgetten = 0, gbvInkUit = 1, gbvVerschil = 2, gbvPercentage = 3 };

struct TGroupBudgetOptions {
  int Year = 0;
  bool GroepBronnen = false;  // a row per member above each group total
  bool MaandSaldos = false;   // the month layout; the year layout when off
  TGroupBudgetView View = gbvBudgetten;
  bool Cumulatief = false;    // running totals across the months (not with the percentages)
  bool TotHMaand = false;     // in the current year only the months before this one count
};

// The months that count: 12, or in the current year with `totHMaand` the months before today's
// month (at least 1).
int GroupBudgetMonthCount(const Session& session, int year, bool totHMaand);

// What a row of the table is.
enum TGroupRowKind : uint8_t { grkMember = 0, grkGroup = 1, grkLoose = 2 };
struct TGroupBudgetRow {
  TGroupRowKind Kind = grkLoose;
  int Bron = 0;    // member and loose rows
  int Groep = -1;  // member and group rows
};

// The result of a fill: the months that count and what each row (index = row, 0 the titles) is.
struct TGroupBudgetFill {
  int MonthCount = 12;
  std::vector<TGroupBudgetRow> Rows;
};

// The table, from the book. An exception ends the fill and reaches the caller.
TGroupBudgetFill FillGroupBudgetGrid(const Book& book, const Session& session, const TGroupBudgetOptions& o,
                                     TKVGridModel& g);

// The main groups of a year in name order (case-insensitive; equal names keep their order).
std::vector<int> GroupBudgetMainGroups(const Book& book, int year);

// A row's line: the group of a total row (by the name in column 0), else the source named in
// column 1. Both absent (0 and -1) for the title row or a name that is not found.
struct TGroupBudgetLine {
  int Bron = 0;
  int Groep = -1;
};
TGroupBudgetLine GroupBudgetLineOfRow(const Book& book, const TKVGridModel& g, int row, int year);

// The remark line of a row: "* Opmerking: " + the remark of its source's budget; empty for a
// group total row or a budget without remark.
std::string GroupBudgetRemarkOfRow(const Book& book, const TKVGridModel& g, int row, int year);

// The period of a row's transaction list: the month of column `col` (4..15) in the month layout,
// else the whole year.
void GroupBudgetListPeriod(int year, bool maandSaldos, int col, TDateTime& from, TDateTime& to);

// The chart of a line: its realised figures and budgets per month (months 1..monthCount, in the
// display currency; later months are no value) and the chart's texts. `cumulative` gives the
// running totals.
struct TGroupBudgetChartLine {
  std::array<double, 12> Balances{};
  std::array<double, 12> Budgets{};
  std::string Name;  // Bron "x" / Groep "x"
  int MonthCount = 12;
};
TGroupBudgetChartLine GroupBudgetChartLine(const Book& book, const Session& session, const TGroupBudgetLine& line,
                                           int year, int monthCount);
TBudgetChart GroupBudgetChart(const TGroupBudgetChartLine& line, int year, bool cumulative);

}  // namespace kv
