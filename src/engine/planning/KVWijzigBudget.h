// The budget dialog's logic: the budget of one income or expense source in one book year, as a
// fixed month amount, a year amount or twelve month amounts, next to what the source did in
// the same months of the year before and of the budget's year. The dialog edits a working copy
// and stores it in the book's budgets on "&Wijzigen" and before it shows another source.
#pragma once

#include <array>
#include <string>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/core/KZLijstVullers.h"

namespace kv {

// Budget kinds.
enum TBudgetKind : uint8_t { bkNone = 0, bkVastMaand = 1, bkJaar = 2, bkVariabelMaand = 3 };

// The sources a budget can be made for in `year`: those in the year of types 3 to 7, with
// their use in the last 365 days and their year-end balance.
TBronList BuildBudgetBronList(const Book& book, const Session& session, int year);

// What a source did in each month of `year` (index 1..12): received minus paid, or paid minus
// received for fixed and variable income (types 3 and 5).
std::array<double, 13> BudgetMonthFigures(const Book& book, int bron, int year);

// The divisor of a year's average: 12 for a past year, the month of today in the year the
// program started in (`thisYear`), 1 for a later year.
int BudgetAverageMonths(int year, int thisYear, int monthToday);

// The dialog's chart: the three columns of the grid as series of twelve months, or their running
// sums, with the series' names and the chart's titles ("#boekjaar#" and "#valuta#" are filled in
// by the chart).
struct TBudgetChart {
  std::array<std::string, 3> Names;
  std::array<std::array<double, 12>, 3> Values{};
  std::string Header1, Header2, YTitle, XTitle;
};

// The chart mode the dialog keeps in word 1 of its window entry: 1 cumulative, 0 per month. An
// entry without data gives per month.
bool WijzigBudgetCumulative(const TFormDataEntry& entry);
void SetWijzigBudgetCumulative(TFormDataEntry& entry, bool cumulative);

class TWijzigBudget {
public:
  // Loads the budget of `bron` in `year` (a new one when there is none).
  TWijzigBudget(Book& book, Session& session, int bron, int year);

  int Bron() const { return bron_; }
  int Year() const { return year_; }
  // The budget's place in the book's budgets; -1 while it is not stored.
  int Index() const { return index_; }
  // The kind button that is ticked; bkNone for a new budget until the user ticks one.
  uint8_t Ticked() const { return ticked_; }
  const Budget& Cur() const { return cur_; }
  // The remark field's text.
  std::string Remark;

  // Whether the source is of the variable type (7): the dialog then asks for a negative
  // budget for an expense.
  bool VariabelBron() const;
  // "&Wijzigen", "&Grafiek" and "&Verwijderen" are enabled while the budget has a kind.
  bool CanStore() const { return cur_.Budgettype != bkNone; }

  // Stores the budget shown when asked, then loads the budget of `bron` in the same year. The
  // source box and the source tree both come here.
  void Load(int bron, bool storeFirst);
  // A kind button ticked: the kind rule applied.
  void SetKind(uint8_t kind);
  // The fixed month or the year amount typed, in the display currency; false after the number
  // check's message (nothing changed).
  bool SetMaandbudgetText(const std::string& text);
  bool SetJaarbudgetText(const std::string& text);
  // A month amount typed in the grid (empty counts as 0); false, without a message, for text
  // that is no number. ClearMonth: the Delete key on a month.
  bool SetMonthText(int month, const std::string& text);
  void ClearMonth(int month);

  // The budget in the book's budgets: an existing one overwritten, a new one added only when
  // its year amount is not 0; the remark stored, changed or deleted. Nothing for kind 0.
  void Store();
  // After the question, removes the stored budget and its remark; false when there is none or
  // the answer was no.
  bool Delete();

  // The grid: months with the year before, the budget's year and the budget, totals and
  // averages; amounts in the display currency. The average of each year column is divided by
  // the months that passed in it.
  void FillGrid(TKVGridModel& grid) const;
  // The figures the grid shows, in the display currency: column 1 (the year before), 2 (the
  // budget's year) or 3 (the budget), rows 1..12 the months, 13 the total and 14 the average.
  std::array<double, 15> Column(int col) const;
  // The chart of the grid's three columns.
  TBudgetChart Chart(bool cumulative) const;

private:
  void ApplyKindRule();
  void UpdateTotals();
  double Shown(double euro) const;

  Book& book_;
  Session& session_;
  int bron_ = 0;
  int year_ = 0;
  int index_ = -1;
  uint8_t ticked_ = bkNone;
  Budget cur_;
};

}  // namespace kv
