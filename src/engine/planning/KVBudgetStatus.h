// The budget planner's status tab: how far each income and each expense source of a book year
// has come against its budget up to (or in) one month. Two tables, income and expense, each with
// a total row below its rows that sorting and filtering never move; optionally the sources of a
// main group summed into one row per group; the summary figures and the lines that say how the
// figures were computed; and which source or group a row names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

inline constexpr int kStatusGridColumns = 6;
// The prefix of a main group's row.
inline constexpr const char* kStatusGroupPrefix = "Groep: ";

// The side a source takes in one fill.
enum TStatusSide : uint8_t { ssNone = 0, ssIncome = 1, ssExpense = 2 };

// What the figures depend on: the year and month, the year view (0) or the month view (1), in
// the month view what a month budget's saldo is (0 the month's, 1 the average up to the month)
// and what a year budget's saldo is (0 the month's, 1 the average, 2 the year budget / 12), and
// whether the sources of a main group share one row.
struct TStatusOptions {
  int Year = 0;
  int Month = 1;
  int MonthView = 0;
  int MonthAverage = 0;
  int YearToMonth = 0;
  bool Hoofdgroepen = false;
};

// The texts a fill sets beside its tables.
struct TStatusTexts {
  std::string IncomeTitle;   // "Inkomsten Maandbudget" / "Inkomsten Jaarbudget"
  std::string ExpenseTitle;  // "Uitgaven ..."
  std::string MonthLine;     // how the month budgets were computed
  std::string YearLine;      // how the year budgets were computed
  std::string Caption;       // the window caption on this tab
};

// The result of a fill: the side of every source (index = source number) and the main groups
// of each side in order of first appearance.
struct TStatusFill {
  std::vector<uint8_t> Sides;
  std::vector<int> IncomeGroups;
  std::vector<int> ExpenseGroups;
  TStatusTexts Texts;
};

// The month's name as the month box shows it ("Januari" .. "December").
std::string StatusMonthName(int month);

// The side of source `bron` for the options (a source not in the year: none).
uint8_t BudgetStatusSide(const Book& book, int bron, const TStatusOptions& o);

// The layout of a status table: one decimal for numbers, the titles, the currency columns, the
// total row's look, the grey of sources without a budget.
void SetStatusGridColumns(TKVGridModel& g, bool darkMode);
// Columns 2..4 of the visible rows totalled into the total row, and its percentage.
void UpdateStatusTotals(TKVGridModel& g);

// Both tables and their texts, from the book. Any failure is reported and leaves the tables as
// far as they were filled.
TStatusFill FillBudgetStatus(const Book& book, const Session& session, const TStatusOptions& o, TKVGridModel& income,
                             TKVGridModel& expense);

// The summary block: four rows of caption, value, caption, value, caption, value, from the two
// total rows (figures already in the display currency).
using TStatusSummary = std::array<std::array<std::string, 6>, 4>;
TStatusSummary StatusSummary(const Session& session, const TKVGridModel& income, const TKVGridModel& expense);

// The source or group named by the shown row `shownRow` of a status table (the total row and
// the title row name nothing). Bron 0 and Groep -1 when none.
struct TStatusItem {
  int Bron = 0;
  int Groep = -1;
};
TStatusItem StatusItemOfRow(const Book& book, const TKVGridModel& g, int shownRow, int year);

// The remark line of a row: "Opmerking: " + the remark of the row's source's budget, or empty.
std::string StatusRemarkOfRow(const Book& book, const TKVGridModel& g, int shownRow, int year);

// The period the transaction list of a status row covers: up to the end of the month, from
// its first day in the month view of one month, else from 1 January.
void StatusListPeriod(const TStatusOptions& o, TDateTime& from, TDateTime& to);

}  // namespace kv
