// The budget planner's planner tab: the income and expense sources of a book year sorted into
// five panels by source type (and a list of sources in none), each source's budget next to
// what it received and paid month by month, the panels' totals summed into two summary grids,
// the details of one source against the year before, the moves of sources between the panels
// and the list and storing that division as the sources' types; and what the window keeps of
// its layout in its window entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

// The window number of the budget planner (placement, print settings, ribbon).
inline constexpr int kBudgetPlannerTag = 49;
inline constexpr int kPlannerPanels = 5;
// A panel holds at most this many sources.
inline constexpr int kPlannerPanelMax = 1000;
// The source type of a source that the stored division puts in no panel.
inline constexpr uint8_t kPlannerNoPanelType = 99;
// The panel number of the summary.
inline constexpr int kPlannerSummary = 6;
inline constexpr int kPlannerGridColumns = 18;
inline constexpr int kPlannerFirstMonthColumn = 6;

// "Vaste inkomsten", "Vaste uitgaven", "Variabele inkomsten", "Variabele uitgaven", "Variabel",
// "Samenvatting" for n = 1..6; "" otherwise.
const char* PlannerPanelName(int n);
// Panels 2 and 4 hold expenses; 1, 3 and 5 count as income in the panels.
inline bool PlannerExpensePanel(int n) { return n == 2 || n == 4; }

// The planner's views.
enum TPlannerView : uint8_t { pvBudgetten = 0, pvInkUit = 1, pvVerschil = 2, pvSamenvatting = 3 };
// The panel layouts.
enum TPlannerLayout : uint8_t { plOnePanel = 1, plTwoPanels = 2, plFivePanels = 3 };

// What the figures depend on.
struct TPlannerOptions {
  int Year = 0;
  // The months that count: 12 for a year before the current one, else the month of today.
  int MonthCount = 12;
  // "Gemiddelde incl. huidige maand" and "Jaarbudget x Maand/12" are offered only in the
  // current year; outside it the first counts as ticked and the second as not.
  bool InclHMEnabled = false;
  bool InclHM = false;
  bool JBudget = false;
  bool Cumulatief = false;
  TPlannerView View = pvBudgetten;
  uint8_t Decimals = 0;

  bool JBudgetOn() const { return InclHMEnabled && JBudget; }
  bool InclHMOn() const { return !InclHMEnabled || InclHM; }
  // The months that averages and pro-rata year budgets use.
  int CountedMonths() const { return InclHMOn() ? MonthCount : MonthCount - 1; }
};

// The options of `year` with the month count and the two current-year options as they stand
// on the session's today (`inclHM`, `jBudget`: the ticks of the two options).
TPlannerOptions PlannerOptionsFor(const Session& session, int year, bool inclHM, bool jBudget);
// "*Jaarbudget x " + counted months + "/12".
std::string PlannerJBudgetCaption(const TPlannerOptions& o);

// The five panels' sources (index n - 1 for panel n, in the order they were added) and the
// list's sources.
struct TPlannerPanels {
  std::array<std::vector<int>, kPlannerPanels> Sources;
  std::vector<int> List;
  bool Overflow = false;  // a panel could not take all its sources

  const std::vector<int>& Panel(int n) const { return Sources[static_cast<std::size_t>(n - 1)]; }
  std::vector<int>& Panel(int n) { return Sources[static_cast<std::size_t>(n - 1)]; }
};

// The panels from the source types of the sources active in `year`: types 3..7 to panels 1..5
// (a full panel leaves the rest out, with the warning shown once), type 99 to the list; bank
// accounts, loans and the sources of investment funds nowhere.
TPlannerPanels FillPlannerPanels(const Book& book, int year);

// The moves between the list and the panels; false, with nothing changed, for a move that names
// no source (an empty panel, a row beyond its end, a panel onto itself, a source not in the
// list) or that would overfill the panel. Rows are 1-based.
bool AddSourceToPanel(TPlannerPanels& p, int n, int bron);
bool RemoveSourceFromPanel(TPlannerPanels& p, int n, int row);
bool MoveSourceToPanel(TPlannerPanels& p, int from, int to, int row);

// The division as source types: panel n's sources get type n + 2, the list's type 99.
void StorePlannerDivision(Book& book, const TPlannerPanels& p);

// "M", "J", "VM" for budget kinds 1, 2, 3; "-" otherwise.
const char* BudgetKindLetters(int kind);
// `over` when x is above +0.009, `under` when below -0.009, 0 between.
uint32_t BudgetDeviationFlag(uint32_t over, uint32_t under, double x);
// The "J.Budget" figure of a budget in the display currency.
double ShownYearBudget(const Session& session, const Budget& b, const TPlannerOptions& o);

// A panel grid's two total rows: the "Totaal Budget" row and the last row, by column.
struct TPlannerPanelTotals {
  std::array<double, kPlannerGridColumns> Budget{};
  std::array<double, kPlannerGridColumns> Actual{};
};

// Panel grid n: a title row, one row per source, "Totaal Budget" and the panel's total row;
// the figures in the display currency. The source rows sort and filter, the totals stay below.
TPlannerPanelTotals FillPlannerPanelGrid(const Book& book, const Session& session, const TPlannerOptions& o, int n,
                                         const std::vector<int>& sources, TKVGridModel& grid);

// The summary grids "Totaal inkomsten-uitgaven" and "Totaal budgetten" from the five panels'
// totals (index n - 1).
void FillPlannerSummary(const Book& book, const Session& session, const TPlannerOptions& o,
                        const std::array<TPlannerPanelTotals, kPlannerPanels>& panels, TKVGridModel& inUit,
                        TKVGridModel& budgetten);
// The figure of summary row `row` in column `col` (as filled).
double PlannerSummaryValue(const TKVGridModel& g, int col, int row);

// The details grid of source `bron` of panel n: its budget and actuals of the year and of the
// year before. `remark` the remark line ("* Opmerking: ..."), empty when the budget has none.
void FillPlannerDetails(const Book& book, const Session& session, const TPlannerOptions& o, int n, int bron,
                        TKVGridModel& grid, std::string& remark);
// An empty details grid (titles only).
void ClearPlannerDetails(const Session& session, const TPlannerOptions& o, TKVGridModel& grid);

// Which panels the tab shows, from the layout, the chosen panel (0: the first ticked one; 6 the
// summary) and the ticks of the five panel actions (which "2-3 brontypes" may clear).
struct TPlannerArrangement {
  int ChosenPanel = 0;
  std::array<bool, kPlannerPanels> Checked{};
  bool IncomeSide = false;
  bool ExpenseSide = false;
  bool Summary = false;
  std::array<bool, kPlannerPanels> Visible{};
};
TPlannerArrangement ArrangePlannerPanels(uint8_t layout, int chosen, std::array<bool, kPlannerPanels> checked);

// What the window keeps in its window entry. Sizes in pixels; 0 for a size never kept.
struct TBudgetPlannerState {
  bool InclHM = false;
  std::array<int, kPlannerPanels> SortColumn{};
  std::array<uint8_t, kPlannerPanels> SortMode{};
  int BronPanelWidth = 150;
  bool Decimalen = false;
  bool JBudget = false;
  int ChosenPanel = 0;
  bool Collapsed = false;
  TPlannerView View = pvBudgetten;
  bool Cumulatief = false;
  bool Details = false;
  // After the first marker.
  std::array<bool, kPlannerPanels> PanelChecked{true, true, true, true, true};
  uint8_t Layout = plFivePanels;
  int InkPanelWidth = 0, FixInHeight = 0, VarInHeight = 0, FixUitHeight = 0;
  int StatusMonthAverage = 0, StatusMonthView = 0, StatusYearToMonth = 0;
  int StatusInkPanelWidth = 0;
  int GroupView = 0;
  bool GroepBronnen = false, MaandSaldos = false, TotHMaand = false;
  int DetailsHeight = 0;
  // After the second marker; Year 0 when none was kept.
  int StatusMonth = 1;
  int Year = 0;
  int IBSortColumn = 0, UBSortColumn = 0;
  uint8_t IBSortMode = 0, UBSortMode = 0;
};

// The state in the entry (each section only under its marker); false, with the defaults, when
// the entry holds no data.
bool ReadBudgetPlannerFormData(const TFormDataEntry& entry, TBudgetPlannerState& s);
void WriteBudgetPlannerFormData(TFormDataEntry& entry, const TBudgetPlannerState& s);
// The year the planner opens on: the kept year when there is one, else the current book year,
// within the book's years.
int BudgetPlannerStartYear(const Book& book, const Session& session, const TBudgetPlannerState& s);

}  // namespace kv
