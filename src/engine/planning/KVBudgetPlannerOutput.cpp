/*
 * Turns the planner's filled grids into chart data and prints the window's three tabs. The chart
 * builders read cells by fixed column and row, so the grid must be filled before they are called.
 * They size every series first and then write the points by index. Each print function describes a
 * job and hands RunPrintJob a callback that does the page work with the settings and the vertical
 * position it receives, and returns that call's result.
 */
#include "engine/planning/KVBudgetPlannerOutput.h"

#include <algorithm>
#include <exception>

#include "engine/core/KVRegional.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kPlannerOutputModule = "KV_BudgetPlanner";
// Room a print wants below a table before the next one starts on the same page.
constexpr int kPlannerPrintRoomMM = 20;
constexpr int kPlannerPrintSpaceMM = 5;

// Cuts by bytes, and leaves a text of at most kPlannerChartTextMax as it is.
std::string PlannerChartText(std::string text) {
  if (text.size() > kPlannerChartTextMax) text.resize(kPlannerChartTextMax);
  return text;
}

// A cell that holds no float, such as an empty or text cell, counts as 0, so every point gets a
// value.
double PlannerChartNumber(const TCellValue& v) { return v.IsFloat() ? v.AsFloat() : 0.0; }

// `m` is 1-based and must be 1 to 12, since it indexes both name tables without a check. The
// user's regional name comes first, the built-in one only when that is empty.
std::string PlannerChartMonth(const Session& session, int m) {
  const std::string& name = session.Regional.UserFormatSettings.ShortMonthNames[static_cast<std::size_t>(m - 1)];
  return name.empty() ? std::string(KorteMaandNamen[static_cast<std::size_t>(m - 1)]) : name;
}

// Has to run before any point is written, because the chart builders index these vectors directly.
// All points start at 0 and shown, all series switched on.
void PlannerChartSize(TPlannerChart& c, int series, int points) {
  c.Series = series;
  c.Points = points;
  c.Names.assign(static_cast<std::size_t>(series), std::string());
  c.Labels.assign(static_cast<std::size_t>(points), std::string());
  c.Values.assign(static_cast<std::size_t>(series), std::vector<double>(static_cast<std::size_t>(points), 0.0));
  c.Hidden.assign(static_cast<std::size_t>(points), false);
  c.SerieOff.assign(static_cast<std::size_t>(series), false);
}

// A space below a table and a new page when too little room is left.
void PlannerPrintSpace(TPrintEngine& engine, const TPrintSettingsRec& s, int& y) {
  y += kPlannerPrintSpaceMM;
  // With a page of 297 mm and a bottom margin of 10, the limit is 267: a table ending at 263 moves
  // y to 268 and so starts a new page.
  if (y > engine.PrintPageHeightMM - s.BottomMargin - kPlannerPrintRoomMM) {
    engine.PrintNewPage();
    y = s.TopMargin;
  }
}

}  // namespace

bool TPlannerChart::AnyHidden() const { return std::find(Hidden.begin(), Hidden.end(), true) != Hidden.end(); }

TPlannerChart PlannerLineChart(const Session& session, const TPlannerOptions& o, const TKVGridModel& details) {
  TPlannerChart c;
  // In March without the current month this gives 2 points, in January 0, which yields a chart
  // with names and headers but no points.
  const int points = std::clamp(o.CountedMonths(), 0, 12);
  PlannerChartSize(c, 3, points);
  const TCellValue& name = details.CellData(0, 0);
  c.Names = {PlannerChartText(name.IsString() ? name.AsString() : std::string()), "Budget", kPlannerFitName};
  for (int i = 1; i <= points; ++i) {
    // January is column 6 and December column 17, the last of the grid's 18.
    const int col = kPlannerFirstMonthColumn + i - 1;
    const auto p = static_cast<std::size_t>(i - 1);
    c.Labels[p] = PlannerChartMonth(session, i);
    // Series 0 and 2 both start from row 2 of the details grid; the budget comes from row 1.
    c.Values[0][p] = c.Values[2][p] = PlannerChartNumber(details.CellData(col, 2));
    c.Values[1][p] = PlannerChartNumber(details.CellData(col, 1));
  }
  // The budget series is only marked off in this view; its values stay filled, so the series
  // numbers do not shift.
  c.SerieOff[1] = o.View == pvVerschil;
  c.Header1 = "Saldo verloop versus budget";
  c.Header2 = "in #boekjaar#";
  c.YTitle = "Bedrag (#valuta#)";
  c.XTitle = "Maand";
  return c;
}

const char* StatusMonthAverageCaption(int monthAverage) {
  return monthAverage == 1 ? "Gemiddelde" : "Geselecteerde maand";
}

const char* StatusYearToMonthCaption(int yearToMonth) {
  return yearToMonth == 1 ? "Gemiddelde" : yearToMonth == 2 ? "Budget/12" : "Geselecteerde maand";
}

// Series 0 to 2 come from table columns 2 to 4 and the percentage from column 5. For expenses the
// three amounts change sign, so a cell of -250 is charted as 250, while the percentage keeps its
// sign.
TPlannerChart StatusChart(const TKVGridModel& table, bool income, const TStatusOptions& o) {
  TPlannerChart c;
  // The first and last rows are left out: a table of 7 rows gives 5 points, f = 1 to 5. Fewer than
  // 2 rows would go negative, hence the floor of 0.
  const int points = std::max(0, table.GetRows() - 2);
  PlannerChartSize(c, 4, points);
  const double sign = income ? 1 : -1;
  for (int f = 1; f <= points; ++f) {
    // The points follow the grid's row order, while cells and visibility are looked up by data
    // row.
    const int row = table.GetDataRow(f);
    const auto p = static_cast<std::size_t>(f - 1);
    const TCellValue& label = table.CellData(0, row);
    c.Labels[p] = label.IsString() ? label.AsString() : std::string();
    for (int s = 0; s < 3; ++s) c.Values[static_cast<std::size_t>(s)][p] = sign * PlannerChartNumber(table.CellData(s + 2, row));
    c.Values[3][p] = PlannerChartNumber(table.CellData(5, row));
    // A filtered-out row keeps its point and is only flagged. Rows beyond the end of RowVisible
    // count as shown.
    c.Hidden[p] = static_cast<std::size_t>(row) < table.RowVisible.size() && !table.RowVisible[static_cast<std::size_t>(row)];
  }
  c.Names = {"Budget", income ? "Inkomsten" : "Uitgaven", "Verschil", "Percentage"};
  c.Header1 = PlannerChartText(c.Names[1] + " Budget Status #maand#-#boekjaar#");
  c.Header2 = o.MonthView == 0 ? "Jaarbudget t/m #maand#"
                               : PlannerChartText(std::string("Jaarbudget: ") + StatusYearToMonthCaption(o.YearToMonth) +
                                                  ", Maandbudget: " + StatusMonthAverageCaption(o.MonthAverage));
  c.YTitle = "Bedrag (#valuta#)";
  return c;
}

// Prints the heading lines, then each panel's name and table, then the two summary tables. An
// entry without a grid still prints its name.
bool PrintBudgetPlannerTab(Book& book, TPrintEngine& engine, int year, const std::vector<std::string>& lines,
                           const std::vector<TPlannerPrintPanel>& panels, const TPlannerPrintPanel& inUit,
                           const TPlannerPrintPanel& budgetten) {
  const FontRecord& text = book.Opties.PrintSubHeaderFont;
  TPrintJob job{.Tag = kBudgetPlannerTag,
                .Module = kPlannerOutputModule,
                .Routine = "Bdg_PrintExecute",
                .Title = "Budget: " + std::to_string(year),
                .ErrorExtra = "Overzicht Nr: 0"};
  return RunPrintJob(book, engine, job, [&](TPrintSettingsRec& s, int& y) {
    // Every planner print fits one page wide and repeats the column titles.
    s.OnePageWide = 1;
    s.PrintHeaders = 1;
    for (const std::string& line : lines) engine.PrintTextLine(s.LeftMargin, y, text, line);
    y += kPlannerPrintSpaceMM;
    for (const TPlannerPrintPanel& p : panels) {
      // Checked before each panel and again before the summary, so an aborted job starts no
      // further table.
      if (engine.JobAborted()) break;
      engine.PrintTextLine(s.LeftMargin, y, text, p.Name);
      if (p.Grid) p.Grid->PrintGrid(s, y, 0, 0);
      PlannerPrintSpace(engine, s, y);
    }
    if (!engine.JobAborted()) {
      engine.PrintTextLine(s.LeftMargin, y, text, "Samenvatting");
      engine.PrintTextLine(s.LeftMargin, y, text, inUit.Name);
      if (inUit.Grid) inUit.Grid->PrintGrid(s, y, 0, 0);
      PlannerPrintSpace(engine, s, y);
      // No spacing call follows this last table, as it could open a page with nothing on it.
      engine.PrintTextLine(s.LeftMargin, y, text, budgetten.Name);
      if (budgetten.Grid) budgetten.Grid->PrintGrid(s, y, 0, 0);
    }
  });
}

// Prints two tables side by side that may differ in length, so each half keeps its own row and
// height and continues on later pages independently.
bool PrintBudgetStatusTab(Book& book, TPrintEngine& engine, const TStatusPrint& p, TKVGridPrinter& income,
                          TKVGridPrinter& expense) {
  const FontRecord& text = book.Opties.PrintSubHeaderFont;
  // Set before the dialog, so that they stay set when it is cancelled.
  TPrintJob job{.Tag = kBudgetPlannerTag,
                .Module = kPlannerOutputModule,
                .Routine = "Bdg_PrintExecute",
                .Title = "Budget status",
                .SubTitle = p.SubTitle,
                .Prepare =
                    [](TPrintSettingsRec& s) {
                      s.OnePageWide = 1;
                      s.PrintHeaders = 1;
                    },
                .ErrorExtra = "Overzicht Nr: 1"};
  return RunPrintJob(book, engine, job, [&](TPrintSettingsRec& s, int& y) {
    engine.PrintTextLine(s.LeftMargin, y, text, p.ViewLine);
    y += kPlannerPrintSpaceMM;
    engine.PrintTextLine(s.LeftMargin, y, text, p.Texts.MonthLine);
    engine.PrintTextLine(s.LeftMargin, y, text, p.Texts.YearLine);
    y += kPlannerPrintSpaceMM;
    // The page in two halves: the income table left, the expense table right.
    const int middle = s.LeftMargin + (engine.PrintPageWidthMM - s.LeftMargin - s.RightMargin) / 2;
    // Leaves 6 mm between the tables. On a 210 mm page with margins of 10, the middle is 105:
    // income runs from 10 to 102, expenses from 108 to 200.
    const int rightLeft = middle + 3;
    int yIncome = y, yExpense = y;
    engine.PrintTextLine(s.LeftMargin, yIncome, text, p.Texts.IncomeTitle);
    engine.PrintTextLine(rightLeft, yExpense, text, p.Texts.ExpenseTitle);
    struct THalf {
      TKVGridPrinter* Grid;
      int Left;
      // A negative edge means up to the right margin, worked out when the half is printed.
      int RightEdge;
      int Row = 0;
      int LastRow = 0;
      int Y = 0;
    };
    std::array<THalf, 2> halves{THalf{&income, s.LeftMargin, middle - 3}, THalf{&expense, rightLeft, -1}};
    halves[0].Y = yIncome;
    halves[1].Y = yExpense;
    halves[0].LastRow = p.IncomeRows - 1;
    halves[1].LastRow = p.ExpenseRows - 1;
    const auto printHalf = [&](THalf& h) {
      // Starts at the first column on every page, because the table is printed one page wide.
      int col = 0;
      int right = h.RightEdge < 0 ? engine.PrintPageWidthMM - s.RightMargin : h.RightEdge;
      h.Grid->PrintPage(h.Row, col, -1, -1, h.Y, right, h.Left, s);
    };
    for (THalf& h : halves) printHalf(h);
    // After PrintPage, Row is read as the last row printed; a negative one ends the half. With 40
    // rows LastRow is 39, so Row 30 means more to print.
    const auto rowsLeft = [](const THalf& h) { return h.Row >= 0 && h.Row < h.LastRow; };
    // A new page starts only while at least one half has rows left; the side of a finished half
    // stays blank.
    while (!engine.JobAborted() && (rowsLeft(halves[0]) || rowsLeft(halves[1]))) {
      engine.PrintNewPage();
      for (THalf& h : halves) {
        if (!rowsLeft(h) || engine.JobAborted()) continue;
        // Moves on to the first unprinted row, from 30 to 31 for instance; otherwise the last row
        // would be printed again.
        ++h.Row;
        h.Y = s.TopMargin;
        printHalf(h);
      }
    }
  });
}

// One table is the whole job, so PrintGrid handles it in a single call, and the grid also supplies
// the job's estimator.
bool PrintGroupBudgetTab(Book& book, TPrintEngine& engine, int year, TKVGridPrinter& grid) {
  TPrintJob job{.Tag = kBudgetPlannerTag,
                .Module = kPlannerOutputModule,
                .Routine = "Bdg_PrintExecute",
                .Title = "Groepsbudget",
                .SubTitle = "Jaar: " + std::to_string(year),
                .Estimator = grid.Estimator(),
                .ErrorExtra = "Overzicht Nr: 2"};
  return RunPrintJob(book, engine, job, [&](TPrintSettingsRec& s, int& y) { grid.PrintGrid(s, y, 0, 0); });
}

}  // namespace kv
