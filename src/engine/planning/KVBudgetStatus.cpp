/*
 * Compares each active source's budget with its realised saldo and lays the results out in an
 * income and an expense table. FillBudgetStatus first gives every source a side through
 * BudgetStatusSide and gathers the main groups, because the row counts must be known before the
 * grids are sized. It then fills, sorts, filters, totals and computes percentages, in that order.
 * Income figures normally come out positive and expense figures negative, and the summary relies
 * on that sign. StatusSummary reads the total rows, so it needs filled tables. The row lookups go
 * back from a shown row to the book by name.
 */
#include "engine/planning/KVBudgetStatus.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

constexpr const char* kStatusModule = "KV_BudgetPlanner";
constexpr int32_t kStatusGrey = 0x808080;
// The longest name a group row shows, its prefix included.
constexpr std::size_t kStatusGroupNameMax = 47;

// Figures are converted before they reach a grid, so the totals are sums of amounts already in the
// display currency.
double StatusConv(const Session& s, double euro) { return EuroToValuta(s, s.ValutaMode != 0, euro); }

// What a source received and paid in a period.
struct TStatusFlow {
  double Received = 0;
  double Paid = 0;
  // Paid minus received, seen from the source. An income source that paid 2000 and received 50
  // gives 1950, and an expense source that received 300 gives -300. Expense budgets are therefore
  // negated before they are compared with this.
  double Result() const { return Paid - Received; }
};

TStatusFlow StatusFlow(const Book& book, int bron, TDateTime from, TDateTime to) {
  TStatusFlow f;
  InUitBronVanTot(book, bron, from, to, f.Received, f.Paid);
  return f;
}

TDateTime StatusMonthStart(const TStatusOptions& o) { return EncodeDate(o.Year, o.Month, 1); }
// The last day follows the year, so February ends on the 29th in a leap year. Month must be 1..12,
// which FillBudgetStatus checks before it asks for a period.
TDateTime StatusMonthEnd(const TStatusOptions& o) {
  return EncodeDate(o.Year, o.Month, DaysInAMonth(o.Year, o.Month));
}
TDateTime StatusYearStart(const TStatusOptions& o) { return EncodeDate(o.Year, 1, 1); }

// Gives null when the source has no budget in that year. The pointer refers to the element in the
// book's own list, so don't keep it across a change to that list.
const Budget* StatusBudgetOf(const Book& book, int bron, int year) {
  const int b = FindBudgetIndex(book, bron, year);
  return b > 0 ? &book.Budgetten[b] : nullptr;
}

// The figures of one source on its side.
struct TStatusFigures {
  double Budget = 0;
  double Saldo = 0;
};

// Works out saldo and budget separately, both by budget kind: 1 uses Maandbudget, 2 uses
// Jaarbudget, 3 uses the amounts per month, and 0 stands for a source without a budget. The sign
// of the budget is settled last, as it depends on the side and on grouping.
TStatusFigures StatusSourceFigures(const Book& book, const Session& session, const TStatusOptions& o, int bron,
                                   bool expense, bool inGroup) {
  const WBronnen& s = book.Bronnen[bron];
  const Budget* b = StatusBudgetOf(book, bron, o.Year);
  const int kind = b ? b->Budgettype : 0;
  const int m = o.Month;
  const bool yearView = o.MonthView == 0;
  const auto ytd = [&]() { return StatusFlow(book, bron, StatusYearStart(o), StatusMonthEnd(o)).Result(); };
  const auto month = [&]() { return StatusFlow(book, bron, StatusMonthStart(o), StatusMonthEnd(o)).Result(); };
  TStatusFigures f;
  // Kind 2 implies that b is set, so the last branch may read it. That branch makes the saldo
  // equal to the budget, signed for its side, and the difference is then 0.
  if (kind == 2) {
    if (yearView) f.Saldo = StatusConv(session, ytd());
    else if (o.YearToMonth == 0) f.Saldo = StatusConv(session, month());
    else if (o.YearToMonth == 1) f.Saldo = StatusConv(session, ytd() / m);
    else f.Saldo = (expense ? -1 : 1) * StatusConv(session, b->Jaarbudget / 12);
  } else {
    // Sources without a budget come here too and follow MonthAverage. With 600 realised from
    // January through March the average is 600 / 3 = 200.
    if (yearView) f.Saldo = StatusConv(session, ytd());
    else if (o.MonthAverage == 0) f.Saldo = StatusConv(session, month());
    else f.Saldo = StatusConv(session, ytd() / m);
  }
  double budget = 0;
  if (b) {
    switch (kind) {
      // In the year view the budget grows with the month: a Maandbudget of 100 in April gives 4 *
      // 100 = 400.
      case 1: budget = yearView ? m * b->Maandbudget : b->Maandbudget; break;
      // The year budget is spread evenly over twelve months: 1200 gives 4 * 1200 / 12 = 400 for
      // April in the year view and 100 in the month view.
      case 2: budget = yearView ? m * b->Jaarbudget / 12 : b->Jaarbudget / 12; break;
      // The year view adds the amounts of months 1..m, and the amount of month k sits at index k -
      // 1. The average view takes Maandbudget and does not average the separate amounts.
      case 3:
        if (yearView)
          for (int k = 1; k <= m; ++k) budget += b->Maandbedragen[static_cast<std::size_t>(k - 1)];
        else if (o.MonthAverage == 0) budget = b->Maandbedragen[static_cast<std::size_t>(m - 1)];
        else budget = b->Maandbudget;
        break;
      default: break;
    }
  }
  // A variable source's month budgets carry their sign as entered.
  const bool signedBudget = s.Brontype == 7 && (kind == 1 || kind == 3);
  // Income keeps the entered sign and expense is normally negated, so 100 becomes -100. A variable
  // source's month budget entered as -100 stays -100 in its own row. Inside a group, month budgets
  // become minus their absolute value, so that 100 and -100 both count as -100 and do not cancel
  // out in the sum.
  if (!expense) f.Budget = StatusConv(session, budget);
  else if (!o.Hoofdgroepen) f.Budget = signedBudget ? StatusConv(session, budget) : -StatusConv(session, budget);
  else if (kind == 1 || kind == 3)
    f.Budget = !inGroup && signedBudget ? StatusConv(session, budget) : -StatusConv(session, std::fabs(budget));
  else f.Budget = -StatusConv(session, budget);
  return f;
}

// The row of a group (the groups of a side first) and the row of a loose source.
struct TStatusSideRows {
  std::vector<int> Groups;
  std::vector<int> Loose;     // the sources without a main group (every source without the option)
  std::vector<int> GroupOf;   // per source: its main group, -1 when none
  // The 2 covers the title row and the total row. Three groups and five loose sources give 10
  // rows: title 0, data 1..8, total 9.
  int Rows() const { return static_cast<int>(Groups.size() + Loose.size()) + 2; }
};

// Puts the groups in rows 1 up to their number and the loose sources below them in source order.
// The grid must already be sized from the same side. Loose only supplied the row count; the rows
// are found by walking the sides again, so both walks must select the same sources.
void StatusFillTable(const Book& book, const Session& session, const TStatusOptions& o, bool expense,
                     const TStatusSideRows& side, const std::vector<uint8_t>& sides,
                     const std::vector<int>& otherGroups, TKVGridModel& g) {
  const uint8_t mark = expense ? ssExpense : ssIncome;
  const int groups = o.Hoofdgroepen ? static_cast<int>(side.Groups.size()) : 0;
  // The group rows take the groups' names and sum their members.
  std::vector<TStatusFigures> sums(static_cast<std::size_t>(groups));
  for (int k = 0; k < groups; ++k) {
    const int groep = side.Groups[static_cast<std::size_t>(k)];
    std::string name = kStatusGroupPrefix + book.Groepen[groep].Naam;
    // The limit includes the seven characters of the prefix, which leaves 40 for the name.
    if (name.size() > kStatusGroupNameMax) name.resize(kStatusGroupNameMax);
    // The star marks a group that also has a row in the other table. It is added after the cut, so
    // a long name can't push it off, and StatusItemOfRow takes it off again before looking the
    // group up.
    if (std::find(otherGroups.begin(), otherGroups.end(), groep) != otherGroups.end()) name += "*";
    g.CellData(0, k + 1) = name;
    g.CellData(1, k + 1) = std::string();
  }
  // Stands on the last group row; it is raised before each use, so the first loose source lands
  // just below the groups.
  int row = groups;
  for (int s = 1; s < static_cast<int>(sides.size()); ++s) {
    if (sides[static_cast<std::size_t>(s)] != mark) continue;
    const int groep = o.Hoofdgroepen ? side.GroupOf[static_cast<std::size_t>(s)] : -1;
    if (groep >= 0) {
      // The search must succeed: FillBudgetStatus has put every main group of this side in Groups.
      // A miss would give an index past the end of sums.
      const auto it = std::find(side.Groups.begin(), side.Groups.end(), groep);
      const int k = static_cast<int>(it - side.Groups.begin());
      const TStatusFigures f = StatusSourceFigures(book, session, o, s, expense, true);
      TStatusFigures& sum = sums[static_cast<std::size_t>(k)];
      sum.Budget += f.Budget;
      sum.Saldo += f.Saldo;
      // The cells are rewritten with the running sums for each member, so the last member leaves
      // the complete figures.
      g.CellData(2, k + 1) = sum.Budget;
      g.CellData(3, k + 1) = sum.Saldo;
      g.CellData(4, k + 1) = sum.Saldo - sum.Budget;
      continue;
    }
    ++row;
    const WBronnen& bron = book.Bronnen[s];
    const Budget* b = StatusBudgetOf(book, s, o.Year);
    const int kind = b ? b->Budgettype : 0;
    // Brontype 3 on the income side and 4 on the expense side count as fixed; the other types on
    // either side show "/var".
    const bool vast = expense ? bron.Brontype == 4 : bron.Brontype == 3;
    g.CellData(0, row) = bron.Naam;
    g.CellData(1, row) = std::string(BudgetKindLetters(kind)) + (vast ? "/vast" : "/var");
    // AltFont1 gets its grey in SetStatusGridColumns; only the name and the type take it, the
    // amounts don't.
    if (!b) g.AddCellFlags(row, row, 0, 1, cfAltFont1);
    if (b && b->OpmerkingNummer > 0) g.AddCellFlags(row, row, 0, kStatusGridColumns - 1, cfBackground1);
    const TStatusFigures f = StatusSourceFigures(book, session, o, s, expense, false);
    g.CellData(2, row) = f.Budget;
    g.CellData(3, row) = f.Saldo;
    g.CellData(4, row) = f.Saldo - f.Budget;
  }
}

// Fills the percentage column down to and including the total row. A zero or missing budget gives
// 0 instead of a division by zero. On the expense side the signs cancel: -150 against -200 gives
// 75.
void StatusPercentages(TKVGridModel& g) {
  for (int r = 1; r < g.GetRows(); ++r) {
    const TCellValue& b = g.CellData(2, r);
    const TCellValue& s = g.CellData(3, r);
    const double budget = b.IsFloat() ? b.AsFloat() : 0;
    const double saldo = s.IsFloat() ? s.AsFloat() : 0;
    g.CellData(5, r) = budget != 0 ? saldo / budget * 100 : 0.0;
  }
}

void StatusFinishTable(TKVGridModel& g) {
  const int rows = g.GetRows();
  g.ClearFilters();
  g.FirstDataRow = 1;
  // The title and the total row lie outside the data range, which keeps them in place during
  // sorting and filtering. An empty table has two rows and skips the sort altogether.
  g.LastDataRow = rows - 2;
  if (rows > 2) {
    g.GetFilterColTypes(g.FixedRows());
    g.Sort(false);
    g.ApplyFilters();
  }
  // Comes after the filters because only visible rows count towards the totals.
  UpdateStatusTotals(g);
  StatusPercentages(g);
}

// Reads the last row, so UpdateStatusTotals must have run; a cell that holds no number counts as
// 0.
double StatusTotal(const TKVGridModel& g, int col) {
  const TCellValue& v = g.CellData(col, g.GetRows() - 1);
  return v.IsFloat() ? v.AsFloat() : 0.0;
}

}  // namespace

// Answers an empty text outside 1..12. FillBudgetStatus calls this before it checks the month, so
// it must not fail here.
std::string StatusMonthName(int month) {
  return month >= 1 && month <= 12 ? MaandNamen[static_cast<std::size_t>(month - 1)] : "";
}

// Types 3 and 5 are income and 4 and 6 expense by definition. Type 7 is judged by its money flow,
// so it can change tables when the month changes.
uint8_t BudgetStatusSide(const Book& book, int bron, const TStatusOptions& o) {
  if (!book.Bronnen.Valid(bron)) return ssNone;
  const WBronnen& s = book.Bronnen[bron];
  if (!s.ActiveIn(o.Year)) return ssNone;
  switch (s.Brontype) {
    case 3:
    case 5: return ssIncome;
    case 4:
    case 6: return ssExpense;
    case 7: break;
    default: return ssNone;
  }
  const Budget* b = StatusBudgetOf(book, bron, o.Year);
  const int kind = b ? b->Budgettype : 0;
  // Decides the period of the judgement: the chosen month alone for such a month budget, otherwise
  // everything from 1 January.
  const bool month = (kind == 1 || kind == 3) && o.MonthAverage == 0;
  const TStatusFlow f =
      StatusFlow(book, bron, month ? StatusMonthStart(o) : StatusYearStart(o), StatusMonthEnd(o));
  if (f.Received > f.Paid) return ssExpense;
  // Equal flows, such as no transactions at all, leave the choice to the month's budget amount:
  // -25 makes it expense, while zero, a positive amount or no budget makes it income.
  if (f.Received == f.Paid && b && b->Maandbedragen[static_cast<std::size_t>(o.Month - 1)] < 0) return ssExpense;
  return ssIncome;
}

// Does nothing unless there is room for a title row, a total row and all columns, so the grid must
// be sized first. Flags are set per block and then extended for the title and total rows.
void SetStatusGridColumns(TKVGridModel& g, bool darkMode) {
  const int rows = g.GetRows();
  if (rows < 2 || g.GetColumns() < kStatusGridColumns) return;
  g.SetRealFixX(1);
  g.SetCellFlags(0, rows - 1, 0, 1, cfText);
  g.SetCellFlags(1, rows - 1, 2, 4, cfCurrency);
  g.SetCellFlags(1, rows - 1, 5, 5, cfFloat | cfFixedDecimals | cfRightAlign);
  g.SetCellFlags(0, 0, 0, kStatusGridColumns - 1, cfText);
  g.AddCellFlags(0, 0, 2, kStatusGridColumns - 1, cfRightAlign);
  g.AddCellFlags(rows - 1, rows - 1, 0, kStatusGridColumns - 1, cfThickTop | cfBold);
  g.AltFont1.Color = darkMode ? gclSilver : kStatusGrey;
  static constexpr const char* kTitles[kStatusGridColumns] = {"Bron", "Type", "Budget", "Saldo", "Verschil", "%"};
  for (int c = 0; c < kStatusGridColumns; ++c) g.CellData(c, 0) = std::string(kTitles[c]);
  g.CellData(0, rows - 1) = std::string("Totaal");
}

void UpdateStatusTotals(TKVGridModel& g) {
  const int rows = g.GetRows();
  if (rows < 2 || g.GetColumns() < kStatusGridColumns) return;
  g.ColumnTotals(2, 4, 1, rows - 2, false);
  const double budget = StatusTotal(g, 2);
  // The percentage comes from the totals, not from the row percentages: budgets 100 and 300 with
  // saldos 100 and 150 give 250 / 400 = 62.5.
  g.CellData(5, rows - 1) = budget != 0 ? StatusTotal(g, 3) / budget * 100 : 0.0;
}

// The texts are made before the try block, so the caller gets them even when filling fails.
TStatusFill FillBudgetStatus(const Book& book, const Session& session, const TStatusOptions& o, TKVGridModel& income,
                             TKVGridModel& expense) {
  TStatusFill fill;
  const std::string month = StatusMonthName(o.Month);
  const std::string view = o.MonthView == 1 ? "Maand" : "Jaar";
  fill.Texts.IncomeTitle = "Inkomsten " + view + "budget";
  fill.Texts.ExpenseTitle = "Uitgaven " + view + "budget";
  const std::string n = std::to_string(o.Month);
  if (o.MonthView == 0) {
    fill.Texts.MonthLine = "Maandbudgetten: Saldo=Totaalsaldo t/m " + month + "; Budget=Maandbudget*" + n;
    fill.Texts.YearLine = "JaarBudgetten: Saldo=Totaalsaldo t/m " + month + "; Budget=Jaarbudget * " + n + "/12";
  } else {
    fill.Texts.MonthLine =
        o.MonthAverage == 0 ? "Saldo=Maandsaldo van " + month : "Saldo=Gemiddelde maandsaldo t/m " + month;
    if (o.YearToMonth == 0) fill.Texts.YearLine = "JaarBudgetten: Maandsaldo van " + month + "; Budget=Jaarbudget/12";
    else if (o.YearToMonth == 1)
      fill.Texts.YearLine = "JaarBudgetten: Gemiddelde maandsaldo t/m " + month + "; Budget=Jaarbudget/12";
    else fill.Texts.YearLine = "JaarBudgetten: Saldo=Jaarbudget/12; Budget:=Jaarbudget/12";
  }
  fill.Texts.Caption = "Budgetstatus " + month + "-" + std::to_string(o.Year);
  try {
    // The throw is caught below, so a wrong month is reported and both tables stay untouched.
    if (o.Month < 1 || o.Month > 12) throw std::out_of_range("month " + std::to_string(o.Month));
    const int count = book.Bronnen.Count();
    // One element more than there are sources, since source numbers start at 1 and element 0 stays
    // ssNone.
    fill.Sides.assign(static_cast<std::size_t>(count + 1), ssNone);
    TStatusSideRows in, out;
    in.GroupOf.assign(static_cast<std::size_t>(count + 1), -1);
    out.GroupOf = in.GroupOf;
    for (int s = 1; s <= count; ++s) {
      const uint8_t side = BudgetStatusSide(book, s, o);
      fill.Sides[static_cast<std::size_t>(s)] = side;
      if (side == ssNone) continue;
      TStatusSideRows& rows = side == ssIncome ? in : out;
      // Without the option every source gets -1 and so a row of its own.
      const int groep = o.Hoofdgroepen ? FindGroepWithBron(book, s, o.Year) : -1;
      rows.GroupOf[static_cast<std::size_t>(s)] = groep;
      if (groep < 0) rows.Loose.push_back(s);
      else if (std::find(rows.Groups.begin(), rows.Groups.end(), groep) == rows.Groups.end())
        rows.Groups.push_back(groep);
    }
    fill.IncomeGroups = in.Groups;
    fill.ExpenseGroups = out.Groups;
    for (TKVGridModel* g : {&income, &expense}) {
      const TStatusSideRows& rows = g == &income ? in : out;
      // Sizing comes before the layout, which places the total row by the row count.
      g->SetGridSize(rows.Rows(), kStatusGridColumns, 1, 0);
      SetStatusGridColumns(*g, session.Regional.DarkMode);
      if (o.Hoofdgroepen)
        for (int r = 1; r < rows.Rows(); ++r) g->CellData(2, r) = 0.0;
    }
    // Each table also receives the other side's groups, which it needs for the star.
    StatusFillTable(book, session, o, false, in, fill.Sides, out.Groups, income);
    StatusFillTable(book, session, o, true, out, fill.Sides, in.Groups, expense);
    StatusFinishTable(income);
    StatusFinishTable(expense);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kStatusModule, "FillStatusGrid", e.what(), "",
                std::string("Budget Status Tabel. Hoofdgroepen:") + BoolToDigit(o.Hoofdgroepen));
  }
  return fill;
}

// Expense totals are negative, so they are negated for display and the difference is a plain sum:
// 3000 and -2500 show as 3000, 2500 and 500. In the third line overspending is positive: budget
// -2500 and saldo -2600 give 100.
TStatusSummary StatusSummary(const Session& session, const TKVGridModel& income, const TKVGridModel& expense) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  const std::string symbol = ValutaSymbol(session, session.ValutaMode != 0);
  const auto amount = [&](double x) { return symbol + " " + FormatFloat("#,##0.00", x, fs); };
  const auto percent = [&](double x) { return FloatToTextDec(1, x, fs) + "%"; };
  const double ib = StatusTotal(income, 2), is = StatusTotal(income, 3), ip = StatusTotal(income, 5);
  const double ub = StatusTotal(expense, 2), us = StatusTotal(expense, 3), up = StatusTotal(expense, 5);
  TStatusSummary t;
  t[0] = {"Budget Inkomsten:", amount(ib), "Uitgaven:", amount(-ub), "Verschil:", amount(ib + ub)};
  t[1] = {"Totaal Inkomsten:", amount(is), "Uitgaven:", amount(-us), "Verschil:", amount(is + us)};
  t[2] = {"Verschil Inkomsten:", amount(is - ib), "Uitgaven:", amount(ub - us), "", ""};
  t[3] = {"% budget:", percent(ip), "% budget:", percent(up), "", ""};
  return t;
}

TStatusItem StatusItemOfRow(const Book& book, const TKVGridModel& g, int shownRow, int year) {
  TStatusItem item;
  const int rows = g.GetRows();
  if (shownRow < 1 || shownRow >= rows - 1 || g.GetColumns() < 1) return item;
  // Sorting and filtering separate the shown order from the stored one, so the row is translated
  // and its result checked again against the title and total rows.
  const int stored = g.GetDataRow(shownRow);
  if (stored < 1 || stored >= rows - 1) return item;
  const TCellValue& v = g.CellData(0, stored);
  std::string text = v.IsString() ? v.AsString() : std::string();
  const std::string prefix = kStatusGroupPrefix;
  // Eight characters are the prefix plus at least one of a name. "Groep: Auto*" becomes "Auto"
  // before the lookup.
  if (text.size() >= 8 && text.compare(0, prefix.size(), prefix) == 0) {
    text.erase(0, prefix.size());
    if (!text.empty() && text.back() == '*') text.pop_back();
    item.Groep = FindGroepByName(book, text, year);
  } else {
    item.Bron = FindBronByName(book, text);
  }
  return item;
}

std::string StatusRemarkOfRow(const Book& book, const TKVGridModel& g, int shownRow, int year) {
  const TStatusItem item = StatusItemOfRow(book, g, shownRow, year);
  // Group rows, the title and the total leave Bron at 0 and so have no remark.
  if (item.Bron < 1) return "";
  const Budget* b = StatusBudgetOf(book, item.Bron, year);
  if (!b || b->OpmerkingNummer <= 0) return "";
  return "Opmerking: " + GetRemarkText(book, b->OpmerkingNummer);
}

void StatusListPeriod(const TStatusOptions& o, TDateTime& from, TDateTime& to) {
  to = StatusMonthEnd(o);
  // For May this gives 1 to 31 May in the month view without averaging, otherwise 1 January to 31
  // May.
  from = o.MonthView == 1 && o.MonthAverage == 0 ? StatusMonthStart(o) : StatusYearStart(o);
}

}  // namespace kv
