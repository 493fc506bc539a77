/*
 * Compares a year's budgets with the amounts booked per source and lays the result out in grids.
 * The active sources are first divided over five panels and a list of unplaced ones; moves between
 * them change only that division until it is stored in the book. Filling a panel's grid also
 * returns its column totals, and the summary is built from those totals alone, so all panels must
 * be filled first with the same options. The details grid reads the book itself for one source and
 * two years. The remaining code decides which panels are visible and converts the window's state
 * to and from its stored words.
 */
#include "engine/planning/KVBudgetPlanner.h"

#include <algorithm>
#include <exception>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kBudgetPlannerModule = "KV_BudgetPlanner";
constexpr int kPlannerLastMonthColumn = kPlannerFirstMonthColumn + 11;
// The light red of months that have not come yet, the grey of a source without a budget.
constexpr int32_t kPlannerLaterMonths = 0xB9B9FF;
constexpr int32_t kPlannerNoBudget = 0xEEEEEE;
constexpr uint32_t kPlannerNumber = cfFloat | cfFixedDecimals | cfRightAlign;
constexpr uint32_t kPlannerTotalRow = cfThickTop | cfBold;

// Budgets and bookings are in euro until they pass through here, so a figure must be converted
// once only. The panel totals add up converted figures.
double PlannerShown(const Session& s, double euro) { return EuroToValuta(s, s.ValutaMode != 0, euro); }

std::string PlannerMonthTitle(const Session& s, int m) {
  // Month m runs from 1 to 12 and the name arrays from 0. A short name left empty in the regional
  // settings falls back to the built-in one.
  std::string naam = s.Regional.UserFormatSettings.ShortMonthNames[static_cast<std::size_t>(m - 1)];
  return naam.empty() ? std::string(KorteMaandNamen[static_cast<std::size_t>(m - 1)]) : naam;
}

// The budget record of a source in a year; null when none.
const Budget* PlannerBudgetOf(const Book& book, int bron, int year) {
  // Indexes count from 1, so 0 or less means not found. The pointer refers into the book's own
  // array and should not be kept across changes to it.
  const int b = FindBudgetIndex(book, bron, year);
  return b > 0 ? &book.Budgetten[b] : nullptr;
}

// What a source received minus paid (or paid minus received with `paidFirst`) in each month.
std::array<double, 13> PlannerMonthActuals(const Book& book, int bron, int year, bool paidFirst) {
  // Thirteen entries let the month number serve as index; entry 0 stays 0, which the running sums
  // rely on.
  std::array<double, 13> a{};
  for (int m = 1; m <= 12; ++m) {
    double received = 0, paid = 0;
    // The range ends on the month's real last day, so February 2024 runs to the 29th.
    InUitBronVanTot(book, bron, EncodeDate(year, m, 1), EncodeDate(year, m, DaysInAMonth(year, m)), received, paid);
    // A source that paid 2000 and received 50 gives 1950 with paidFirst and -1950 without it.
    // Income sources are asked for with paidFirst, so that income comes out positive.
    a[static_cast<std::size_t>(m)] = paidFirst ? paid - received : received - paid;
  }
  return a;
}

// The month columns from `first` (1..12) on in the later-months colour, a line left of them.
void PlannerMarkLaterMonths(TKVGridModel& g, int first, int firstCol, int lastRow) {
  // With first 4 and firstCol 3, columns 6 to 14 are coloured and the line stands left of column
  // 6.
  if (first < 1 || first > 12) return;
  g.AddCellFlags(1, lastRow, firstCol + first - 1, firstCol + 11, cfBackground2);
  g.AddCellFlags(1, lastRow, firstCol + first - 1, firstCol + first - 1, cfLineLeft);
}

// Gives the colour flags used throughout their meaning: cfAltFont1 is the negative colour,
// cfAltFont2 the positive one, cfBackground2 marks later months and cfBackground3 a source without
// a budget.
void PlannerGridColours(const Book& book, TKVGridModel& g) {
  g.AltFont1.Color = book.Opties.GridNegCurrencyColor;
  g.AltFont2.Color = book.Opties.GridPosCurrencyColor;
  g.BackgroundColor1 = book.Opties.GridBgColor1;
  g.BackgroundColor2 = kPlannerLaterMonths;
  g.BackgroundColor3 = kPlannerNoBudget;
}

// Colours of a deviation: over the budget is bad for an expense and good for income.
uint32_t PlannerDeviation(int n, double x) {
  // x is the booked amount minus the budget. With 120 booked on a budget of 100, an expense gets
  // the negative colour and an income the positive one.
  return PlannerExpensePanel(n) ? BudgetDeviationFlag(cfAltFont1, cfAltFont2, x)
                                : BudgetDeviationFlag(cfAltFont2, cfAltFont1, x);
}

// The star refers to the footnote text made by PlannerJBudgetCaption.
std::string PlannerYearBudgetTitle(const TPlannerOptions& o) { return o.JBudgetOn() ? "J.Budget*" : "J.Budget"; }

// These column positions are fixed for the panel grids and the details grid alike: 2 and 3 hold
// budgets, 4 and 5 booked figures, and the months follow. The totals arrays use the same column
// numbers as indexes.
void PlannerGridTitles(const Session& session, const TPlannerOptions& o, TKVGridModel& g, const std::string& first) {
  g.CellData(0, 0) = first;
  g.CellData(1, 0) = std::string("J/M");
  g.CellData(2, 0) = std::string("M.Budget");
  g.CellData(3, 0) = PlannerYearBudgetTitle(o);
  g.CellData(4, 0) = std::string("J.Totaal");
  g.CellData(5, 0) = std::string("M.Gemiddelde");
  for (int m = 1; m <= 12; ++m) g.CellData(kPlannerFirstMonthColumn + m - 1, 0) = PlannerMonthTitle(session, m);
}

// The layout of a grid with the panel grid's columns and `rows` rows.
void PlannerPanelLayout(const Book& book, const Session& session, const TPlannerOptions& o, TKVGridModel& g, int rows,
                        const std::string& first) {
  g.SetGridSize(rows, kPlannerGridColumns, 1, 1);
  // The order counts: the number format covers the whole grid first, the header row and the two
  // text columns then replace it, and the added flags come on top.
  g.SetCellFlags(0, rows - 1, 0, kPlannerGridColumns - 1, kPlannerNumber);
  g.SetCellFlags(0, 0, 0, kPlannerGridColumns - 1, cfText | cfRightAlign);
  g.SetCellFlags(1, rows - 1, 0, 1, cfText);
  g.AddCellFlags(1, rows - 1, 1, 5, cfBackground1);
  g.AddCellFlags(0, rows - 1, 3, 3, cfLineRight);
  g.AddCellFlags(0, rows - 1, 5, 5, cfLineRight);
  g.SetRealFixX(o.Decimals);
  PlannerGridColours(book, g);
  PlannerGridTitles(session, o, g, first);
}

}  // namespace

const char* PlannerPanelName(int n) {
  static constexpr const char* kNames[] = {"Vaste inkomsten",    "Vaste uitgaven", "Variabele inkomsten",
                                           "Variabele uitgaven", "Variabel",       "Samenvatting"};
  return n >= 1 && n <= 6 ? kNames[n - 1] : "";
}

TPlannerOptions PlannerOptionsFor(const Session& session, int year, bool inclHM, bool jBudget) {
  TPlannerOptions o;
  o.Year = year;
  // "This year" is the selected book year when there is one, and the calendar year otherwise.
  const int thisYear = session.SelBoekjaar > 0 ? session.SelBoekjaar : YearOf(session.Today());
  // Seen in May with 2024 as this year, 2023 counts 12 months, while 2024 and later years count 5.
  // Including or leaving out the current month can be chosen for this year only.
  o.MonthCount = year < thisYear ? 12 : MonthOf(session.Today());
  o.InclHMEnabled = year == thisYear;
  o.InclHM = inclHM;
  o.JBudget = jBudget;
  return o;
}

std::string PlannerJBudgetCaption(const TPlannerOptions& o) {
  // Five counted months give "*Jaarbudget x 5/12".
  return "*Jaarbudget x " + std::to_string(o.CountedMonths()) + "/12";
}

// ---- The panels and the list -------------------------------------------------------------------

TPlannerPanels FillPlannerPanels(const Book& book, int year) {
  TPlannerPanels p;
  for (int s = 1; s <= book.Bronnen.Count(); ++s) {
    const WBronnen& b = book.Bronnen[s];
    if (!b.ActiveIn(year) || b.Brontype == 1 || b.Brontype == 2) continue;
    // Sources for which BelfondsBronIndex finds an entry go to neither a panel nor the list, so
    // storing the division leaves their type alone.
    if (BelfondsBronIndex(book, s, false) != 0) continue;
    if (b.Brontype >= 3 && b.Brontype <= 7) {
      // Types 3 to 7 map to panels 1 to 5, so type 4 lands in panel 2. StorePlannerDivision
      // applies the reverse.
      std::vector<int>& panel = p.Panel(b.Brontype - 2);
      // A source that no longer fits is left out of the list as well. It keeps its stored type,
      // because StorePlannerDivision writes only to sources it finds in the division.
      if (static_cast<int>(panel.size()) < kPlannerPanelMax) panel.push_back(s);
      else p.Overflow = true;
    } else if (b.Brontype == kPlannerNoPanelType) {
      p.List.push_back(s);
    }
  }
  // The warning waits until the loop has ended, so it appears once however many sources were left
  // out.
  if (p.Overflow)
    ShowWarning("Het maximum aantal van " + std::to_string(kPlannerPanelMax) + " per brontype is bereikt! Niet alle " +
                "bronnen worden weergegeven!");
  return p;
}

// Only a source in the unplaced list can be added. Both conditions are tested before anything
// changes, so false means the division is untouched.
bool AddSourceToPanel(TPlannerPanels& p, int n, int bron) {
  if (n < 1 || n > kPlannerPanels) return false;
  const auto it = std::find(p.List.begin(), p.List.end(), bron);
  if (it == p.List.end() || static_cast<int>(p.Panel(n).size()) >= kPlannerPanelMax) return false;
  p.Panel(n).push_back(bron);
  p.List.erase(it);
  return true;
}

// The row counts from 1 in the panel's own vector. A grid that has been sorted may show another
// order, so the caller must pass the position in the vector.
bool RemoveSourceFromPanel(TPlannerPanels& p, int n, int row) {
  if (n < 1 || n > kPlannerPanels) return false;
  std::vector<int>& panel = p.Panel(n);
  if (row < 1 || row > static_cast<int>(panel.size())) return false;
  // The number is copied to the list before erase removes it from the panel.
  p.List.push_back(panel[static_cast<std::size_t>(row - 1)]);
  panel.erase(panel.begin() + (row - 1));
  return true;
}

bool MoveSourceToPanel(TPlannerPanels& p, int from, int to, int row) {
  // A move within one panel is refused, so source and target below are two different vectors.
  if (from < 1 || from > kPlannerPanels || to < 1 || to > kPlannerPanels || from == to) return false;
  std::vector<int>& src = p.Panel(from);
  if (row < 1 || row > static_cast<int>(src.size()) || static_cast<int>(p.Panel(to).size()) >= kPlannerPanelMax)
    return false;
  p.Panel(to).push_back(src[static_cast<std::size_t>(row - 1)]);
  src.erase(src.begin() + (row - 1));
  return true;
}

// Writes panel n as type n + 2, so panel 1 becomes type 3. Until this call the moves exist only in
// the division passed around.
void StorePlannerDivision(Book& book, const TPlannerPanels& p) {
  for (int n = 1; n <= kPlannerPanels; ++n)
    for (int s : p.Panel(n))
      if (book.Bronnen.Valid(s)) book.Bronnen[s].Brontype = static_cast<uint8_t>(n + 2);
  for (int s : p.List)
    if (book.Bronnen.Valid(s)) book.Bronnen[s].Brontype = kPlannerNoPanelType;
  NotifyRecordsChanged(book, TRecordKind::Sources);
}

// ---- Figures -------------------------------------------------------------------------------------

const char* BudgetKindLetters(int kind) {
  // Kind 0, which the panel grid uses for a source without a budget record, ends in the default
  // dash.
  switch (kind) {
    case 1: return "M";
    case 2: return "J";
    case 3: return "VM";
    default: return "-";
  }
}

uint32_t BudgetDeviationFlag(uint32_t over, uint32_t under, double x) {
  // The margin is just under one cent, so rounding remainders get no colour: 0.005 counts as
  // equal, 0.01 as over.
  if (x > 0.009) return over;
  if (x < -0.009) return under;
  return 0;
}

double ShownYearBudget(const Session& session, const Budget& b, const TPlannerOptions& o) {
  double euro = b.Jaarbudget;
  if (o.JBudgetOn()) {
    // The clamp keeps the loop below within the twelve month amounts.
    const int k = std::clamp(o.CountedMonths(), 0, 12);
    // For kind 3 the first k month amounts are added: 50, 70 and 90 with k = 2 give 120. The other
    // kinds take k times the month budget, so 100 with k = 5 gives 500. Without the option the
    // full year budget is shown.
    if (b.Budgettype == 3) {
      euro = 0;
      for (int m = 0; m < k; ++m) euro += b.Maandbedragen[static_cast<std::size_t>(m)];
    } else {
      euro = k * b.Maandbudget;
    }
  }
  return PlannerShown(session, euro);
}

TPlannerPanelTotals FillPlannerPanelGrid(const Book& book, const Session& session, const TPlannerOptions& o, int n,
                                         const std::vector<int>& sources, TKVGridModel& g) {
  TPlannerPanelTotals totals;
  const int count = static_cast<int>(sources.size());
  // Row 0 is the header, rows 1 to count hold the sources, then come the two total rows. Three
  // sources give budget totals in row 4, booked totals in row 5 and six rows in all.
  const int budgetRow = count + 1, lastRow = count + 2;
  try {
    PlannerPanelLayout(book, session, o, g, count + 3, std::string(PlannerPanelName(n)) + " Bronnen");
    g.FirstDataRow = 1;
    // The data range ends before the total rows, which keeps them out of the sorting. It never
    // drops below one row, even for an empty panel.
    g.LastDataRow = std::max(count, 1);
    g.AddCellFlags(budgetRow, budgetRow, 0, kPlannerGridColumns - 1, kPlannerTotalRow);
    // In May the colour starts at June when the current month is included, and at May itself when
    // it is not.
    if (o.InclHMEnabled && o.MonthCount < 12)
      PlannerMarkLaterMonths(g, o.InclHM ? o.MonthCount + 1 : o.MonthCount, kPlannerFirstMonthColumn, lastRow);
  } catch (const std::exception& e) {
    // When the layout fails the grid cannot be filled, and the returned totals are all zero.
    ReportError(ekProcedure, kBudgetPlannerModule, "SetBudgetGridSettings", e.what(), "", "GridNr: " + std::to_string(n));
    return totals;
  }
  try {
    const int k = o.CountedMonths();
    for (int r = 1; r <= count; ++r) {
      const int s = sources[static_cast<std::size_t>(r - 1)];
      const Budget* b = PlannerBudgetOf(book, s, o.Year);
      const int kind = b ? b->Budgettype : 0;
      // The star behind the name tells that the budget record has a remark.
      g.CellData(0, r) = book.Bronnen[s].Naam + (b && b->OpmerkingNummer > 0 ? "*" : "");
      g.CellData(1, r) = std::string(BudgetKindLetters(kind));
      if (kind == 0) {
        // The other backgrounds are taken away first, so that the no-budget grey is the only one
        // left on the row.
        g.RemoveCellFlags(r, r, 1, kPlannerGridColumns - 1, cfBackground1 | cfBackground2);
        g.AddCellFlags(r, r, 1, kPlannerGridColumns - 1, cfBackground3);
      }
      const double maandBudget = b ? PlannerShown(session, b->Maandbudget) : 0;
      const double jaarBudget = b ? ShownYearBudget(session, *b, o) : 0;
      g.CellData(2, r) = maandBudget;
      g.CellData(3, r) = jaarBudget;
      totals.Budget[2] += maandBudget;
      totals.Budget[3] += jaarBudget;
      std::array<double, 13> budget{};
      for (int m = 1; m <= 12; ++m) {
        double v = 0;
        // Cumulative, a month budget of 100 becomes 300 in March. For kind 3 the previous entry
        // already holds the running sum, so only the month's own amount is added to it.
        if (b && (kind == 1 || kind == 2)) v = o.Cumulatief ? m * b->Maandbudget : b->Maandbudget;
        else if (b && kind == 3)
          v = b->Maandbedragen[static_cast<std::size_t>(m - 1)] + (o.Cumulatief ? budget[static_cast<std::size_t>(m - 1)] : 0);
        budget[static_cast<std::size_t>(m)] = v;
      }
      std::array<double, 13> actual = PlannerMonthActuals(book, s, o.Year, !PlannerExpensePanel(n));
      // Turns the months into running sums in place. It goes upwards because each month needs the
      // finished sum of the one before.
      if (o.Cumulatief)
        for (int m = 2; m <= 12; ++m) actual[static_cast<std::size_t>(m)] += actual[static_cast<std::size_t>(m - 1)];
      for (int m = 1; m <= 12; ++m) {
        const double bud = PlannerShown(session, budget[static_cast<std::size_t>(m)]);
        const double act = PlannerShown(session, actual[static_cast<std::size_t>(m)]);
        const int c = kPlannerFirstMonthColumn + m - 1;
        g.CellData(c, r) = o.View == pvBudgetten ? bud : o.View == pvInkUit ? act : act - bud;
        // The colour follows the deviation in the booked view too, although that view shows only
        // the booked amount. Without a budget there is nothing to compare with, so no colour is
        // set.
        if (o.View != pvBudgetten && kind != 0) g.AddCellFlags(r, r, c, c, PlannerDeviation(n, act - bud));
        // Budget and booked totals are both gathered whatever the view shows, so the summary does
        // not depend on the view. They are cumulative when the option is on.
        totals.Budget[static_cast<std::size_t>(c)] += bud;
        totals.Actual[static_cast<std::size_t>(c)] += act;
      }
      // No month counts in January when the current month is left out; the guard then prevents a
      // division by zero.
      if (k > 0) {
        double t = 0;
        // The running sum of month k already is the total. Adding cumulative months again would
        // count the early ones repeatedly.
        if (o.Cumulatief) t = actual[static_cast<std::size_t>(std::min(k, 12))];
        else
          for (int m = 1; m <= std::min(k, 12); ++m) t += actual[static_cast<std::size_t>(m)];
        t = PlannerShown(session, t);
        g.CellData(4, r) = t;
        g.CellData(5, r) = t / k;
        totals.Actual[4] += t;
        totals.Actual[5] += t / k;
      } else {
        g.CellData(5, r) = 0.0;
        // Column 4 gets no figure in this case and is flagged empty, which is why the comparison
        // below uses 0 instead of reading the cell.
        g.AddCellFlags(r, r, 4, 4, cfEmpty);
      }
      if (maandBudget > 0) {
        // Bold marks the pair that belongs together: year budget and year total for kinds 2 and 3,
        // month budget and month average for kind 1.
        const bool year = kind == 2 || kind == 3;
        for (int c : year ? std::array<int, 2>{3, 4} : std::array<int, 2>{2, 5}) g.AddCellFlags(r, r, c, c, cfBold);
      }
      if (kind != 0) {
        const double col4 = k > 0 ? g.CellData(4, r).AsFloat() : 0;
        // Column 5 compares the monthly average with the month budget, column 4 the total so far
        // with the year budget as shown.
        g.AddCellFlags(r, r, 5, 5, PlannerDeviation(n, g.CellData(5, r).AsFloat() - maandBudget));
        g.AddCellFlags(r, r, 4, 4, PlannerDeviation(n, col4 - jaarBudget));
      }
    }
    g.CellData(0, budgetRow) = std::string("Totaal Budget");
    g.CellData(0, lastRow) = std::string(n == 1 || n == 3 ? "Totaal inkomsten" : n == 5 ? "Totaal" : "Totaal uitgaven");
    // The budget row fills columns 2 and 3 and the booked row columns 4 and 5; the month columns
    // are filled in both.
    g.CellData(2, budgetRow) = totals.Budget[2];
    g.CellData(3, budgetRow) = totals.Budget[3];
    g.CellData(4, lastRow) = totals.Actual[4];
    g.CellData(5, lastRow) = totals.Actual[5];
    for (int c = kPlannerFirstMonthColumn; c <= kPlannerLastMonthColumn; ++c) {
      g.CellData(c, budgetRow) = totals.Budget[static_cast<std::size_t>(c)];
      g.CellData(c, lastRow) = totals.Actual[static_cast<std::size_t>(c)];
    }
    // Sorting and filtering wait until every row is complete. An empty panel skips them, because
    // its row 1 is the budget total.
    if (count > 0) {
      g.GetFilterColTypes(1);
      g.Sort(false);
      g.ApplyFilters();
    }
  } catch (const std::exception& e) {
    // After a failure here the totals gathered so far are still returned.
    ReportError(ekProcedure, kBudgetPlannerModule, "FillGrid", e.what(), "", "GridNr: " + std::to_string(n));
  }
  return totals;
}

// ---- The summary ---------------------------------------------------------------------------------

namespace {

constexpr int kPlannerSumRows = 10;
// The name, two yearly figures and twelve months. The months therefore start at column 3 here, not
// at the panel grids' first month column.
constexpr int kPlannerSumCols = 15;

void PlannerSummaryLayout(const Book& book, const Session& session, const TPlannerOptions& o, TKVGridModel& g,
                          const char* col1, const std::string& col2) {
  g.SetGridSize(kPlannerSumRows, kPlannerSumCols, 1, 1);
  g.SetCellFlags(0, kPlannerSumRows - 1, 0, kPlannerSumCols - 1, kPlannerNumber);
  g.SetCellFlags(0, kPlannerSumRows - 1, 0, 0, cfText);
  g.SetCellFlags(0, 0, 1, kPlannerSumCols - 1, cfText | cfRightAlign);
  g.AddCellFlags(1, kPlannerSumRows - 1, 1, 2, cfBackground1);
  g.AddCellFlags(0, kPlannerSumRows - 1, 2, 2, cfLineRight);
  for (int r : {6, 8, 9}) g.AddCellFlags(r, r, 0, kPlannerSumCols - 1, kPlannerTotalRow);
  g.SetRealFixX(o.Decimals);
  PlannerGridColours(book, g);
  static constexpr const char* kRows[kPlannerSumRows] = {
      "Bron",           "Vaste inkomsten",  "Variabele inkomsten", "Vaste uitgaven",   "Variabele uitgaven",
      "Variabel",       "Totaal inkomsten", "Totaal uitgaven",     "Bestedingsruimte", "Verschil met budget"};
  for (int r = 0; r < kPlannerSumRows; ++r) g.CellData(0, r) = std::string(kRows[r]);
  g.CellData(1, 0) = std::string(col1);
  g.CellData(2, 0) = col2;
  for (int m = 1; m <= 12; ++m) g.CellData(2 + m, 0) = PlannerMonthTitle(session, m);
  // The current month follows the same rule as in the panel grids, with the months counted from
  // column 3.
  if (o.MonthCount < 12) PlannerMarkLaterMonths(g, o.InclHMOn() ? o.MonthCount + 1 : o.MonthCount, 3, kPlannerSumRows - 1);
}

// Rows 6, 7 and 8 of a summary column from rows 1..5; "Variabel" counts as income when above 0.
void PlannerSumSummaryColumns(TKVGridModel& g) {
  for (int c = 1; c < kPlannerSumCols; ++c) {
    const auto v = [&](int r) { return PlannerSummaryValue(g, c, r); };
    // The expense rows are already negative, so everything is added. With 2000 income, -1200 and
    // -300 expenses and -100 in row 5, income is 2000, expenses are -1600 and row 8 shows 400.
    // With +100 in row 5, income is 2100 and expenses are -1500.
    const double ink = v(1) + v(2) + (v(5) > 0 ? v(5) : 0);
    const double uit = v(3) + v(4) + (v(5) > 0 ? 0 : v(5));
    g.CellData(c, 6) = ink;
    g.CellData(c, 7) = uit;
    g.CellData(c, 8) = ink + uit;
    if (ink + uit < 0) g.AddCellFlags(8, 8, c, c, cfBold | cfAltFont1);
  }
}

}  // namespace

double PlannerSummaryValue(const TKVGridModel& g, int col, int row) {
  // A cell without a number, such as an empty or text cell, counts as 0, so sums can run over a
  // partly filled grid.
  const TCellValue& v = g.CellData(col, row);
  return v.IsFloat() ? v.AsFloat() : 0.0;
}

void FillPlannerSummary(const Book& book, const Session& session, const TPlannerOptions& o,
                        const std::array<TPlannerPanelTotals, kPlannerPanels>& panels, TKVGridModel& inUit,
                        TKVGridModel& budgetten) {
  // Both grids get the same rows, one from the booked totals and one from the budget totals,
  // because row 9 subtracts them cell by cell.
  try {
    PlannerSummaryLayout(book, session, o, inUit, "M.Gemiddelde", "J.Totaal");
    PlannerSummaryLayout(book, session, o, budgetten, "M.Budget", PlannerYearBudgetTitle(o));
    // Rows 1..5 from panels 1, 3, 2, 4, 5; the expense panels negated.
    static constexpr int kPanelOfRow[6] = {0, 1, 3, 2, 4, 5};
    // Row 2 takes panel 3 and row 3 takes panel 2, which puts the two income rows together. An
    // expense total of 300 enters as -300.
    for (int r = 1; r <= 5; ++r) {
      const TPlannerPanelTotals& t = panels[static_cast<std::size_t>(kPanelOfRow[r] - 1)];
      const double sign = r == 3 || r == 4 ? -1.0 : 1.0;
      inUit.CellData(1, r) = sign * t.Actual[5];
      inUit.CellData(2, r) = sign * t.Actual[4];
      budgetten.CellData(1, r) = sign * t.Budget[2];
      budgetten.CellData(2, r) = sign * t.Budget[3];
      for (int m = 1; m <= 12; ++m) {
        const auto c = static_cast<std::size_t>(kPlannerFirstMonthColumn + m - 1);
        inUit.CellData(2 + m, r) = sign * t.Actual[c];
        budgetten.CellData(2 + m, r) = sign * t.Budget[c];
      }
    }
    PlannerSumSummaryColumns(inUit);
    PlannerSumSummaryColumns(budgetten);
    // Needs row 8 of both grids, so it follows both sums. With 400 booked and 250 budgeted, row 9
    // shows 150 in both grids; below 0 it gets the negative colour.
    for (int c = 1; c < kPlannerSumCols; ++c) {
      const double d = PlannerSummaryValue(inUit, c, 8) - PlannerSummaryValue(budgetten, c, 8);
      for (TKVGridModel* g : {&inUit, &budgetten}) {
        g->CellData(c, 9) = d;
        if (d < 0) g->AddCellFlags(9, 9, c, c, cfBold | cfAltFont1);
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBudgetPlannerModule, "FillSumGrids", e.what());
  }
}

// ---- The details ---------------------------------------------------------------------------------

void ClearPlannerDetails(const Session& session, const TPlannerOptions& o, TKVGridModel& g) {
  // Below the header come two rows for the chosen year and two for the year before; the thick line
  // above row 3 separates the years.
  g.SetGridSize(5, kPlannerGridColumns, 1, 1);
  g.SetCellFlags(0, 4, 0, kPlannerGridColumns - 1, kPlannerNumber);
  g.SetCellFlags(0, 0, 0, kPlannerGridColumns - 1, cfText | cfRightAlign);
  g.SetCellFlags(1, 4, 0, 1, cfText);
  g.AddCellFlags(1, 4, 1, 5, cfBackground1);
  g.AddCellFlags(0, 4, 3, 3, cfLineRight);
  g.AddCellFlags(0, 4, 5, 5, cfLineRight);
  g.AddCellFlags(3, 3, 0, kPlannerGridColumns - 1, kPlannerTotalRow);
  g.SetRealFixX(o.Decimals);
  PlannerGridTitles(session, o, g, "");
}

void FillPlannerDetails(const Book& book, const Session& session, const TPlannerOptions& o, int n, int bron,
                        TKVGridModel& g, std::string& remark) {
  // Cleared before anything can return or fail, so the caller never keeps the remark of the
  // previous source.
  remark.clear();
  try {
    ClearPlannerDetails(session, o, g);
    // An unknown source leaves the empty grid with its titles.
    if (!book.Bronnen.Valid(bron)) return;
    g.CellData(0, 0) = book.Bronnen[bron].Naam;
    const bool income = n == 1 || n == 3;
    const std::string soort = income ? "Inkomsten " : "Uitgaven ";
    const auto budgetRow = [&](int row, int year, bool thisYear) {
      g.CellData(0, row) = "Budget " + std::to_string(year);
      const Budget* b = PlannerBudgetOf(book, bron, year);
      g.CellData(1, row) = std::string(b ? BudgetKindLetters(b->Budgettype) : "-");
      g.CellData(2, row) = b ? PlannerShown(session, b->Maandbudget) : 0.0;
      // Only the chosen year follows the option that limits the year budget to the counted months;
      // the year before shows its full year budget.
      g.CellData(3, row) = !b ? 0.0 : thisYear ? ShownYearBudget(session, *b, o) : PlannerShown(session, b->Jaarbudget);
      for (int m = 1; m <= 12; ++m)
        g.CellData(kPlannerFirstMonthColumn + m - 1, row) =
            b ? PlannerShown(session, b->Maandbedragen[static_cast<std::size_t>(m - 1)]) : 0.0;
      if (thisYear && b && b->OpmerkingNummer > 0) remark = "* Opmerking: " + GetRemarkText(book, b->OpmerkingNummer);
    };
    const auto actualRow = [&](int row, int year, int months) {
      g.CellData(0, row) = soort + std::to_string(year);
      const std::array<double, 13> a = PlannerMonthActuals(book, bron, year, income);
      double sum = 0;
      for (int m = 1; m <= 12; ++m) {
        const double v = PlannerShown(session, a[static_cast<std::size_t>(m)]);
        g.CellData(kPlannerFirstMonthColumn + m - 1, row) = v;
        // All twelve months are shown, but only the counted ones enter the total and the average.
        // With 5 counted months, bookings in June appear in their column and not in column 4.
        if (m <= months) sum += v;
      }
      g.CellData(4, row) = sum;
      g.CellData(5, row) = months > 0 ? sum / months : 0.0;
    };
    budgetRow(1, o.Year, true);
    actualRow(2, o.Year, std::clamp(o.CountedMonths(), 0, 12));
    budgetRow(3, o.Year - 1, false);
    // The year before is complete, so all its months count.
    actualRow(4, o.Year - 1, 12);
    // Done last, so the totals and averages in columns 4 and 5 still come from the separate
    // months. Going from left to right, each cell adds the finished sum beside it: 10, 20, 30
    // becomes 10, 30, 60.
    if (o.Cumulatief)
      for (int row = 1; row <= 4; ++row)
        for (int c = kPlannerFirstMonthColumn + 1; c <= kPlannerLastMonthColumn; ++c)
          g.CellData(c, row) = PlannerSummaryValue(g, c, row) + PlannerSummaryValue(g, c - 1, row);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kBudgetPlannerModule, "FillLine", e.what(), "", "RowNr: " + std::to_string(bron));
  }
}

// ---- Arranging the panels ------------------------------------------------------------------------

TPlannerArrangement ArrangePlannerPanels(uint8_t layout, int chosen, std::array<bool, kPlannerPanels> checked) {
  TPlannerArrangement a;
  a.Checked = checked;
  // Without a choice the first checked panel is taken. When none is checked it stays 0, and the
  // single-side layouts then show the income side.
  if (chosen == 0)
    for (int n = 1; n <= kPlannerPanels && chosen == 0; ++n)
      if (checked[static_cast<std::size_t>(n - 1)]) chosen = n;
  a.ChosenPanel = chosen;
  // The summary takes this branch in the five-panel layout too, and then neither side is shown.
  if (layout == plOnePanel || layout == plTwoPanels || chosen == kPlannerSummary) {
    if (chosen == 2 || chosen == 4) {
      a.ExpenseSide = true;
      // With two panels only the chosen side stays: choosing 2 while 1, 2 and 4 are checked clears
      // 1 and leaves 2 and 4 visible.
      if (layout == plTwoPanels)
        for (int n : {1, 3, 5}) a.Checked[static_cast<std::size_t>(n - 1)] = false;
    } else if (chosen == kPlannerSummary) {
      a.Summary = true;
    } else {
      a.IncomeSide = true;
      if (layout == plTwoPanels)
        for (int n : {2, 4}) a.Checked[static_cast<std::size_t>(n - 1)] = false;
    }
    // This overrides the earlier check marks, so the chosen panel is the only one that can be
    // checked.
    if (layout == plOnePanel)
      for (int n = 1; n <= kPlannerPanels; ++n) a.Checked[static_cast<std::size_t>(n - 1)] = n == chosen;
  } else {
    a.IncomeSide = a.ExpenseSide = true;
  }
  // A panel needs both its check mark and its side to be visible. In the five-panel layout both
  // sides are on, so the check marks alone decide.
  for (int n = 1; n <= kPlannerPanels; ++n) {
    const bool onSide = PlannerExpensePanel(n) ? a.ExpenseSide : a.IncomeSide;
    a.Visible[static_cast<std::size_t>(n - 1)] = a.Checked[static_cast<std::size_t>(n - 1)] && onSide;
  }
  return a;
}

// ---- The window's entry -------------------------------------------------------------------------

namespace {

// The setting word at byte `offset` of the entry.
int BPWord(int offset) { return (offset - static_cast<int>(kFdOwnArea)) / 2; }
uint16_t BPRead(const TFormDataEntry& e, int offset) { return FormDataWord(e, BPWord(offset)); }
void BPWrite(TFormDataEntry& e, int offset, int value) {
  // Clamping prevents wrapping in the 16-bit word: -1 is stored as 0 and 70000 as 65535.
  SetFormDataWord(e, BPWord(offset), static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF)));
}

// Stands in front of two groups of words. Each group is read only when its marker is present, so
// an entry without it keeps the defaults for those settings.
constexpr uint16_t kBPMarker = 11111;
// The panel actions in the order of their words: panels 1, 3, 2, 4, 5.
constexpr int kBPPanelOrder[kPlannerPanels] = {1, 3, 2, 4, 5};

}  // namespace

bool ReadBudgetPlannerFormData(const TFormDataEntry& e, TBudgetPlannerState& s) {
  // Resetting first means that every value not read below has its default, also when the entry is
  // not in use and false is returned.
  s = TBudgetPlannerState{};
  if (e[kFdInUse] != 1) return false;
  s.InclHM = BPRead(e, 29) == 1;
  for (int n = 0; n < kPlannerPanels; ++n) {
    // Sort column and mode alternate, four bytes per panel: the first pair is at 31 and 33, the
    // fifth at 47 and 49.
    s.SortColumn[static_cast<std::size_t>(n)] = BPRead(e, 31 + 4 * n);
    s.SortMode[static_cast<std::size_t>(n)] = static_cast<uint8_t>(BPRead(e, 33 + 4 * n) & 0xFF);
  }
  const int width = BPRead(e, 53);
  // A width outside 30 to 499 is replaced by 150 instead of being cut to the nearest limit.
  s.BronPanelWidth = width >= 30 && width <= 499 ? width : 150;
  s.Decimalen = BPRead(e, 55) == 1;
  s.JBudget = BPRead(e, 57) == 1;
  // A number at or above the summary's keeps the default panel.
  if (const int chosen = BPRead(e, 59); chosen < kPlannerSummary) s.ChosenPanel = chosen;
  s.Collapsed = BPRead(e, 61) == 1;
  // The numbers must match those in WriteBudgetPlannerFormData; an unknown one shows the budgets.
  switch (BPRead(e, 63)) {
    case 1: s.View = pvInkUit; break;
    case 2: s.View = pvVerschil; break;
    case 3: s.View = pvSamenvatting; break;
    default: s.View = pvBudgetten; break;
  }
  s.Cumulatief = BPRead(e, 65) == 1;
  s.Details = BPRead(e, 67) == 1;
  if (BPRead(e, 155) == kBPMarker) {
    // The words follow the panel order 1, 3, 2, 4, 5, so the second word, at 159, belongs to panel
    // 3. Writing uses the same table.
    for (int k = 0; k < kPlannerPanels; ++k)
      s.PanelChecked[static_cast<std::size_t>(kBPPanelOrder[k] - 1)] = BPRead(e, 157 + 2 * k) == 1;
    const int layout = BPRead(e, 167);
    s.Layout = layout == 1 ? plOnePanel : layout == 2 ? plTwoPanels : plFivePanels;
    s.InkPanelWidth = BPRead(e, 169);
    s.FixInHeight = BPRead(e, 171);
    s.VarInHeight = BPRead(e, 173);
    s.FixUitHeight = BPRead(e, 175);
    s.StatusMonthAverage = BPRead(e, 177);
    s.StatusMonthView = BPRead(e, 179);
    s.StatusYearToMonth = BPRead(e, 181);
    s.StatusInkPanelWidth = BPRead(e, 183);
    s.GroupView = BPRead(e, 185);
    s.GroepBronnen = BPRead(e, 187) == 1;
    s.MaandSaldos = BPRead(e, 189) == 1;
    s.TotHMaand = BPRead(e, 191) == 1;
    s.DetailsHeight = BPRead(e, 193);
    // The second marker counts only inside the first group, so these last settings need both.
    if (BPRead(e, 195) == kBPMarker) {
      s.StatusMonth = BPRead(e, 197);
      s.Year = BPRead(e, 199);
      s.IBSortColumn = BPRead(e, 201);
      s.IBSortMode = static_cast<uint8_t>(BPRead(e, 203) & 0xFF);
      s.UBSortColumn = BPRead(e, 205);
      s.UBSortMode = static_cast<uint8_t>(BPRead(e, 207) & 0xFF);
    }
  }
  return true;
}

// Every offset and code here must stay equal to the one used for reading, since the words carry no
// names. Both markers are always written, so an entry saved here has both groups.
void WriteBudgetPlannerFormData(TFormDataEntry& e, const TBudgetPlannerState& s) {
  BPWrite(e, 19, 0xFFFF);
  BPWrite(e, 29, s.InclHM);
  for (int n = 0; n < kPlannerPanels; ++n) {
    BPWrite(e, 31 + 4 * n, s.SortColumn[static_cast<std::size_t>(n)]);
    BPWrite(e, 33 + 4 * n, s.SortMode[static_cast<std::size_t>(n)]);
  }
  BPWrite(e, 53, s.BronPanelWidth);
  BPWrite(e, 55, s.Decimalen);
  BPWrite(e, 57, s.JBudget);
  BPWrite(e, 59, s.ChosenPanel);
  BPWrite(e, 61, s.Collapsed);
  BPWrite(e, 63, s.View == pvInkUit ? 1 : s.View == pvVerschil ? 2 : s.View == pvSamenvatting ? 3 : 0);
  BPWrite(e, 65, s.Cumulatief);
  BPWrite(e, 67, s.Details);
  BPWrite(e, 155, kBPMarker);
  for (int k = 0; k < kPlannerPanels; ++k)
    BPWrite(e, 157 + 2 * k, s.PanelChecked[static_cast<std::size_t>(kBPPanelOrder[k] - 1)]);
  BPWrite(e, 167, s.Layout);
  BPWrite(e, 169, s.InkPanelWidth);
  BPWrite(e, 171, s.FixInHeight);
  BPWrite(e, 173, s.VarInHeight);
  BPWrite(e, 175, s.FixUitHeight);
  BPWrite(e, 177, s.StatusMonthAverage);
  BPWrite(e, 179, s.StatusMonthView);
  BPWrite(e, 181, s.StatusYearToMonth);
  BPWrite(e, 183, s.StatusInkPanelWidth);
  BPWrite(e, 185, s.GroupView);
  BPWrite(e, 187, s.GroepBronnen);
  BPWrite(e, 189, s.MaandSaldos);
  BPWrite(e, 191, s.TotHMaand);
  BPWrite(e, 193, s.DetailsHeight);
  BPWrite(e, 195, kBPMarker);
  BPWrite(e, 197, s.StatusMonth);
  BPWrite(e, 199, s.Year);
  BPWrite(e, 201, s.IBSortColumn);
  BPWrite(e, 203, s.IBSortMode);
  BPWrite(e, 205, s.UBSortColumn);
  BPWrite(e, 207, s.UBSortMode);
}

int BudgetPlannerStartYear(const Book& book, const Session& session, const TBudgetPlannerState& s) {
  // Year 0 means none was stored, and the current book year is used.
  const int year = s.Year != 0 ? s.Year : session.CurBoekjaar;
  // std::clamp needs its lower limit not to exceed the upper one, so a book with an empty range of
  // years returns the year as it is. With years 2020 to 2024, a stored 2026 becomes 2024.
  if (book.LastBoekjaar < book.FirstBoekjaar) return year;
  return std::clamp(year, static_cast<int>(book.FirstBoekjaar), static_cast<int>(book.LastBoekjaar));
}

}  // namespace kv
