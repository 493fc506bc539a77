/*
 * Builds the group tab's budget table in a grid and answers questions about its rows.
 * FillGroupBudgetGrid first settles which main groups, members and loose sources appear, lists
 * them in fill.Rows, and then writes the grid rows in that same order. Amounts are read from the
 * book in euro and turned into the display currency on their way to a cell or a chart. Once the
 * grid is filled, GroupBudgetLineOfRow finds a row's source or group back by the names in its
 * cells; the remark text and the chart figures start from such a line. Nothing is remembered
 * between calls: the book, the session and the grid hold all state.
 */
#include "engine/planning/KVGroepBudget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/core/KZSaldos.h"
#include "engine/planning/KVBudgetPlanner.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace {

// Converts when ValutaMode is not 0. The input must still be in euro, so a value may pass through
// here once.
double GroupBudgetConv(const Session& s, double euro) { return EuroToValuta(s, s.ValutaMode != 0, euro); }

bool GroupBudgetCounts(const WBronnen& s) { return s.Brontype >= 3 && s.Brontype <= 7; }
bool GroupBudgetExpenseType(const WBronnen& s) { return s.Brontype == 4 || s.Brontype == 6; }

// Book indexes start at 1, so a result of 0 or less means that the source has no budget in that
// year. The pointer refers into the book's own storage and is meant for use within the fill or
// lookup at hand.
const Budget* GroupBudgetOf(const Book& book, int bron, int year) {
  const int b = FindBudgetIndex(book, bron, year);
  return b > 0 ? &book.Budgetten[b] : nullptr;
}

// A source's budgets and actual figures per month (index 1..12), in euro.
struct TGroupBudgetSource {
  // Null when the source has no budget for the year; the budget amounts below then stay 0.
  const Budget* B = nullptr;
  double MonthAmount = 0;
  std::array<double, 13> Budgets{};
  std::array<double, 13> Actual{};
};

// Gives budget and actual figures signs that can be compared. Types 4 and 6 have their budgets
// negated, and types 3 to 6 count paid minus received, type 7 the reverse. For type 4 a stored
// month amount of -100 with 80 paid and 0 received gives a budget of 100 and an actual figure of
// 80.
TGroupBudgetSource GroupBudgetSource(const Book& book, int bron, int year) {
  TGroupBudgetSource src;
  const WBronnen& s = book.Bronnen[bron];
  const double sign = GroupBudgetExpenseType(s) ? -1 : 1;
  src.B = GroupBudgetOf(book, bron, year);
  if (src.B) {
    src.MonthAmount = sign * src.B->Maandbudget;
    // The book stores the months from index 0, these arrays from index 1, so January moves from 0
    // to 1.
    for (int k = 1; k <= 12; ++k)
      src.Budgets[static_cast<std::size_t>(k)] = sign * src.B->Maandbedragen[static_cast<std::size_t>(k - 1)];
  }
  const bool paidFirst = s.Brontype >= 3 && s.Brontype <= 6;
  for (int k = 1; k <= 12; ++k) {
    double received = 0, paid = 0;
    InUitBronVanTot(book, bron, EncodeDate(year, k, 1), EncodeDate(year, k, DaysInAMonth(year, k)), received, paid);
    src.Actual[static_cast<std::size_t>(k)] = paidFirst ? paid - received : received - paid;
  }
  return src;
}

std::string GroupBudgetTypeText(const Book& book, int bron, const Budget* b) {
  return std::string(BudgetKindLetters(b ? b->Budgettype : 0)) + "/" + BrontypeNaam(book.Bronnen[bron].Brontype, true);
}

std::string GroupBudgetPercent(const Session& session, double x) {
  return FloatToTextDec(1, x, session.Regional.UserFormatSettings) + " %";
}

// The 14 values of a source row of the month layout (columns 3..16); percentages as texts.
struct TGroupMonthRow {
  // Indexed by grid column, so a cell can be copied under the same number; entries 0 to 2 stay
  // unused.
  std::array<TCellValue, kGroupMonthColumns> Cells;
};

// Fills all twelve months, but lets only months 1 to n count in column 16. The caller must pass n
// of at least 1, as GroupBudgetMonthCount does, because the percentage view divides by it. `loose`
// decides how a month without budget reads in that view: "-" for a loose source, a zero percentage
// for a group member.
TGroupMonthRow GroupBudgetMonthRow(const Session& session, const TGroupBudgetSource& src, TGroupBudgetView view,
                                   int n, bool loose) {
  TGroupMonthRow row;
  row.Cells[3] = GroupBudgetConv(session, src.MonthAmount);
  double year = 0;
  for (int k = 1; k <= 12; ++k) {
    const double b = src.Budgets[static_cast<std::size_t>(k)];
    const double a = src.Actual[static_cast<std::size_t>(k)];
    TCellValue& cell = row.Cells[static_cast<std::size_t>(k + 3)];
    if (view == gbvPercentage) {
      const double pct = b != 0 ? a * 100 / b : 0;
      cell = b != 0 || !loose ? GroupBudgetPercent(session, pct) : std::string("-");
      if (k <= n) year += pct;
      continue;
    }
    const double v = GroupBudgetConv(session, view == gbvBudgetten ? b : view == gbvInkUit ? a : a - b);
    cell = v;
    if (k <= n) year += v;
  }
  // The year percentage is the average of the month percentages, not the ratio of the totals. With
  // n = 2, 50 of 100 and 300 of 300 give 50 and 100, so 75, where the totals would give 350 of
  // 400, or 87.5.
  row.Cells[16] = view == gbvPercentage ? TCellValue(GroupBudgetPercent(session, year / n)) : TCellValue(year);
  return row;
}

// A cell that holds no floating-point number, such as "-" or a percentage text, counts as 0, so
// sums can run over mixed columns.
double GroupBudgetNumber(const TCellValue& v) { return v.IsFloat() ? v.AsFloat() : 0.0; }

// The selected book year goes before the calendar year; today's date decides only when none is
// selected.
int GroupBudgetThisYear(const Session& session) {
  return session.SelBoekjaar > 0 ? session.SelBoekjaar : YearOf(session.Today());
}

// Sources in name order (case-insensitive; equal names keep their order).
void GroupBudgetSortByName(const Book& book, std::vector<int>& items, bool groups) {
  std::stable_sort(items.begin(), items.end(), [&](int a, int b) {
    const std::string& na = groups ? book.Groepen[a].Naam : book.Bronnen[a].Naam;
    const std::string& nb = groups ? book.Groepen[b].Naam : book.Bronnen[b].Naam;
    return AnsiUpperCase(na) < AnsiUpperCase(nb);
  });
}

std::vector<int> GroupBudgetMembers(const Book& book, int groep) {
  std::vector<int> members;
  const WGroepen& g = book.Groepen[groep];
  // The stored member count is clamped to the size of the member array, so a count out of range
  // cannot index past it.
  const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
  for (int k = 0; k < count; ++k) {
    const int bron = g.Bronnr[static_cast<std::size_t>(k)];
    if (book.Bronnen.Valid(bron) && GroupBudgetCounts(book.Bronnen[bron])) members.push_back(bron);
  }
  return members;
}

void GroupBudgetTitles(const Session& session, TKVGridModel& g, bool month, int n) {
  // The star marks totals that cover fewer than twelve months.
  const std::string star = n < 12 ? "*" : "";
  g.CellData(0, 0) = std::string("Hoofdgroep");
  g.CellData(1, 0) = std::string("Bron");
  g.CellData(2, 0) = std::string("Type");
  if (month) {
    g.CellData(3, 0) = std::string("Maandbudget");
    for (int k = 1; k <= 12; ++k) {
      std::string name = session.Regional.UserFormatSettings.ShortMonthNames[static_cast<std::size_t>(k - 1)];
      // A month name missing from the user's settings falls back to the built-in short name.
      if (name.empty()) name = KorteMaandNamen[static_cast<std::size_t>(k - 1)];
      g.CellData(k + 3, 0) = name;
    }
    g.CellData(16, 0) = "Jaartotaal" + star;
  } else {
    static constexpr const char* kTitles[] = {"Jaarbudget", "Jaarsaldo", "Verschil", "Percentage"};
    for (int c = 3; c < kGroupYearColumns; ++c) g.CellData(c, 0) = kTitles[c - 3] + star;
  }
}

}  // namespace

int GroupBudgetMonthCount(const Session& session, int year, bool totHMaand) {
  if (!totHMaand || year != GroupBudgetThisYear(session)) return 12;
  // In June this gives 5. In January the subtraction gives 0 and the maximum makes it 1, so
  // January itself then counts and later divisions by the count stay defined.
  return std::max(1, MonthOf(session.Today()) - 1);
}

std::vector<int> GroupBudgetMainGroups(const Book& book, int year) {
  std::vector<int> groups;
  for (int g = 1; g <= book.Groepen.Count(); ++g) {
    const WGroepen& r = book.Groepen[g];
    if (r.Boekjaar == year && r.Hoofdgroep != 0) groups.push_back(g);
  }
  GroupBudgetSortByName(book, groups, true);
  return groups;
}

// Works in passes that depend on each other: choose the rows, size and flag the grid, write the
// cells, and last derive the columns that need finished rows. Note the argument orders: CellData
// takes column then row, the flag calls take the row range before the column range.
TGroupBudgetFill FillGroupBudgetGrid(const Book& book, const Session& session, const TGroupBudgetOptions& o,
                                     TKVGridModel& g) {
  TGroupBudgetFill fill;
  const int n = GroupBudgetMonthCount(session, o.Year, o.TotHMaand);
  fill.MonthCount = n;
  // The main groups and their members of the types that have budgets; the loose sources.
  const std::vector<int> groups = GroupBudgetMainGroups(book, o.Year);
  std::vector<std::vector<int>> members;
  // One element more than there are sources, since source indexes start at 1.
  std::vector<bool> inGroup(static_cast<std::size_t>(book.Bronnen.Count() + 1), false);
  for (int groep : groups) {
    members.push_back(GroupBudgetMembers(book, groep));
    for (int s : members.back()) inGroup[static_cast<std::size_t>(s)] = true;
  }
  std::vector<int> loose;
  for (int s = 1; s <= book.Bronnen.Count(); ++s) {
    const WBronnen& r = book.Bronnen[s];
    // Membership of a main group, activity in the year and type are tested here for loose sources;
    // group members had only their index and type checked.
    if (inGroup[static_cast<std::size_t>(s)] || !r.ActiveIn(o.Year) || !GroupBudgetCounts(r)) continue;
    if (BelfondsBronIndex(book, s, true) != 0) continue;
    loose.push_back(s);
  }
  GroupBudgetSortByName(book, loose, false);

  // Row 0 stands for the titles and keeps the default kind, so readers must recognise it by its
  // index.
  fill.Rows.push_back({});
  for (std::size_t k = 0; k < groups.size(); ++k) {
    if (o.GroepBronnen)
      for (int s : members[k]) fill.Rows.push_back({grkMember, s, groups[k]});
    fill.Rows.push_back({grkGroup, 0, groups[k]});
  }
  for (int s : loose) fill.Rows.push_back({grkLoose, s, -1});
  const int rows = static_cast<int>(fill.Rows.size());
  const int last = rows - 1;
  const bool month = o.MaandSaldos;
  const int cols = month ? kGroupMonthColumns : kGroupYearColumns;

  // A table without rows keeps one empty row below its titles.
  g.SetGridSize(std::max(rows, 2), cols, 1, 1);
  const int lastRow = std::max(last, 1);
  // The ranges overlap and the order counts: currency for the whole grid first, then text for the
  // name columns and the title row.
  g.SetCellFlags(0, lastRow, 0, cols - 1, cfCurrency);
  g.SetCellFlags(0, lastRow, 0, 2, cfText);
  g.SetCellFlags(0, 0, 0, cols - 1, cfText);
  if (month) {
    g.AddCellFlags(0, 0, 3, 15, cfCentre);
    // Percentages are written as texts, so columns 4 to 16 become right-aligned text; column 3
    // still holds the month amount as currency.
    if (o.View == gbvPercentage && last >= 1) g.SetCellFlags(1, last, 4, 16, cfText | cfRightAlign);
    g.BackgroundColor3 = session.Regional.DarkMode ? kGroupLaterMonthsDark : kGroupLaterMonths;
    // Month m sits in column m + 3, so the first month that does not count is in column n + 4.
    // With n = 5 that is column 9, June.
    if (n < 12 && last >= 1) g.AddCellFlags(1, last, n + 4, 15, cfBackground3);
  } else if (last >= 1) {
    g.SetCellFlags(1, last, 6, 6, cfText | cfRightAlign);
  }
  GroupBudgetTitles(session, g, month, n);

  // The marks of a row: a group's total row, and the member rows of every other group.
  const auto markRow = [&](int r, uint32_t flags) {
    // Skips the columns of the later months, which keep their own background. With n = 12 the two
    // ranges together cover the whole row.
    if (month) {
      g.AddCellFlags(r, r, 0, n + 3, flags);
      g.AddCellFlags(r, r, 16, 16, flags);
    } else {
      g.AddCellFlags(r, r, 0, cols - 1, flags);
    }
  };

  // The last grid row written. It must advance exactly as fill.Rows was built, or the returned
  // kinds would no longer match the grid.
  int r = 0;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const int groep = groups[k];
    const std::string& groepNaam = book.Groepen[groep].Naam;
    // Totals in the display currency per column; the two month arrays below stay in euro and serve
    // the percentages.
    std::array<double, kGroupMonthColumns> sum{};
    std::array<double, 13> sumActual{}, sumBudget{};
    double yearBudget = 0, yearSaldo = 0;
    for (int s : members[k]) {
      const TGroupBudgetSource src = GroupBudgetSource(book, s, o.Year);
      const WBronnen& bron = book.Bronnen[s];
      const bool remark = src.B && src.B->OpmerkingNummer > 0;
      for (int m = 1; m <= 12; ++m) {
        sumActual[static_cast<std::size_t>(m)] += src.Actual[static_cast<std::size_t>(m)];
        sumBudget[static_cast<std::size_t>(m)] += src.Budgets[static_cast<std::size_t>(m)];
      }
      TGroupMonthRow values;
      double b = 0, saldo = 0;
      if (month) {
        values = GroupBudgetMonthRow(session, src, o.View, n, false);
        for (int c = 3; c < kGroupMonthColumns; ++c)
          sum[static_cast<std::size_t>(c)] += GroupBudgetNumber(values.Cells[static_cast<std::size_t>(c)]);
      } else {
        for (int m = 1; m <= n; ++m) b += src.Budgets[static_cast<std::size_t>(m)];
        b = GroupBudgetConv(session, b);
        // The balance is taken at the end of month n, so it covers the same months as the budget
        // summed above. Types 3 to 6 then change sign to match the budgets.
        saldo = BronSaldoOnDate(book, s, EncodeDate(o.Year, n, DaysInAMonth(o.Year, n)), true);
        if (bron.Brontype >= 3 && bron.Brontype <= 6) saldo = -saldo;
        saldo = GroupBudgetConv(session, saldo);
        yearBudget += b;
        yearSaldo += saldo;
      }
      // Members are added up before this test, because the total row needs them even when their
      // own rows are hidden.
      if (!o.GroepBronnen) continue;
      ++r;
      // The star is put on member rows only. The total row keeps the plain group name, by which
      // GroupBudgetLineOfRow looks the group up.
      g.CellData(0, r) = groepNaam + (remark ? "*" : "");
      g.CellData(1, r) = bron.Naam;
      g.CellData(2, r) = GroupBudgetTypeText(book, s, src.B);
      if (month) {
        for (int c = 3; c < kGroupMonthColumns; ++c) g.CellData(c, r) = values.Cells[static_cast<std::size_t>(c)];
      } else {
        g.CellData(3, r) = b;
        g.CellData(4, r) = saldo;
      }
      if (k % 2 == 0) markRow(r, cfBackground1);
    }
    ++r;
    g.CellData(0, r) = groepNaam;
    g.CellData(1, r) = std::string(kGroepTotaal);
    g.CellData(2, r) = GroepSoortNaam(book.Groepen[groep].Groeptype);
    // Percentages of members cannot be added, so the group's are worked out from the summed euro
    // figures. Members with 50 of 100 and 300 of 300 give 350 * 100 / 400 = 87.5. The year cell
    // does the same over months 1 to n and shows "-" without a budget.
    if (month && o.View == gbvPercentage) {
      g.AddCellFlags(r, r, 3, 3, cfEmpty);
      double totalActual = 0, totalBudget = 0;
      for (int m = 1; m <= 12; ++m) {
        const double b = sumBudget[static_cast<std::size_t>(m)], a = sumActual[static_cast<std::size_t>(m)];
        g.CellData(m + 3, r) = GroupBudgetPercent(session, b != 0 ? a * 100 / b : 0.0);
        if (m <= n) {
          totalActual += a;
          totalBudget += b;
        }
      }
      g.CellData(16, r) = totalBudget != 0 ? GroupBudgetPercent(session, totalActual * 100 / totalBudget) : "-";
    } else if (month) {
      for (int c = 3; c < kGroupMonthColumns; ++c) g.CellData(c, r) = sum[static_cast<std::size_t>(c)];
    } else {
      g.CellData(3, r) = yearBudget;
      g.CellData(4, r) = yearSaldo;
    }
    markRow(r, cfBackground2);
    if (o.GroepBronnen) g.AddCellFlags(r, r, 0, cols - 1, cfLineTop | cfLineBottom);
  }
  for (int s : loose) {
    ++r;
    const TGroupBudgetSource src = GroupBudgetSource(book, s, o.Year);
    const WBronnen& bron = book.Bronnen[s];
    g.CellData(0, r) = std::string("-");
    g.CellData(1, r) = bron.Naam;
    g.CellData(2, r) = GroupBudgetTypeText(book, s, src.B);
    if (month) {
      const TGroupMonthRow values = GroupBudgetMonthRow(session, src, o.View, n, true);
      for (int c = 3; c < kGroupMonthColumns; ++c) g.CellData(c, r) = values.Cells[static_cast<std::size_t>(c)];
    } else {
      double b = 0;
      for (int m = 1; m <= n; ++m) b += src.Budgets[static_cast<std::size_t>(m)];
      g.CellData(3, r) = GroupBudgetConv(session, b);
      // A year outside the book's year table has no slot; its received and paid amounts then count
      // as 0.
      const int slot = IsTableYear(o.Year) ? YearSlot(o.Year) : -1;
      const double received = slot >= 0 ? bron.Inkomsten[static_cast<std::size_t>(slot)] : 0;
      const double paid = slot >= 0 ? bron.Uitgaven[static_cast<std::size_t>(slot)] : 0;
      g.CellData(4, r) = GroupBudgetConv(session, bron.Brontype == 7 ? received - paid : paid - received);
    }
  }
  // Done after all rows are written, so members, totals and loose sources share one rule. A budget
  // of 1200 and a balance of 900 give a difference of -300 and 75 percent.
  if (!month) {
    for (int row = 1; row <= last; ++row) {
      const double b = GroupBudgetNumber(g.CellData(3, row)), s = GroupBudgetNumber(g.CellData(4, row));
      g.CellData(5, row) = s - b;
      g.CellData(6, row) = b != 0 ? GroupBudgetPercent(session, s / b * 100) : "-";
    }
  } else if (o.Cumulatief && o.View != gbvPercentage) {
    // Runs left to right because each month adds the already accumulated one before it: 10, 20, 30
    // becomes 10, 30, 60. January is the start, and column 16 is left alone since it is a total
    // already. Group totals were summed from the plain month values, so nothing is accumulated
    // twice.
    for (int row = 1; row <= last; ++row)
      for (int c = 5; c <= 15; ++c)
        g.CellData(c, row) = GroupBudgetNumber(g.CellData(c, row)) + GroupBudgetNumber(g.CellData(c - 1, row));
  }
  return fill;
}

TGroupBudgetLine GroupBudgetLineOfRow(const Book& book, const TKVGridModel& g, int row, int year) {
  TGroupBudgetLine line;
  if (row < 1 || row >= g.GetRows() || g.GetColumns() < 2) return line;
  // The row on screen is translated to its stored row first, as CellData is read by stored row
  // here.
  const int stored = g.GetDataRow(row);
  const TCellValue& c0 = g.CellData(0, stored);
  const TCellValue& c1 = g.CellData(1, stored);
  const std::string name1 = c1.IsString() ? c1.AsString() : std::string();
  if (name1 == kGroepTotaal) line.Groep = FindGroepByName(book, c0.IsString() ? c0.AsString() : std::string(), year);
  else line.Bron = FindBronByName(book, name1);
  return line;
}

std::string GroupBudgetRemarkOfRow(const Book& book, const TKVGridModel& g, int row, int year) {
  const TGroupBudgetLine line = GroupBudgetLineOfRow(book, g, row, year);
  // A total row or an unknown name leaves no source, hence no remark.
  if (line.Bron < 1) return "";
  const Budget* b = GroupBudgetOf(book, line.Bron, year);
  if (!b || b->OpmerkingNummer < 1) return "";
  return "* Opmerking: " + GetRemarkText(book, b->OpmerkingNummer);
}

// Column 4 is January and column 15 December, with the last day following leap years. The month
// amount in column 3 and the year total in column 16 give the whole year, also when fewer months
// count.
void GroupBudgetListPeriod(int year, bool maandSaldos, int col, TDateTime& from, TDateTime& to) {
  if (maandSaldos && col >= 4 && col <= 15) {
    const int m = col - 3;
    from = EncodeDate(year, m, 1);
    to = EncodeDate(year, m, DaysInAMonth(year, m));
    return;
  }
  from = EncodeDate(year, 1, 1);
  to = EncodeDate(year, 12, 31);
}

// A source goes before a group. When neither is valid the name stays empty and the counted months
// are 0. Amounts are added in euro with the signs of GroupBudgetSource, and each month's sum is
// converted once.
TGroupBudgetChartLine GroupBudgetChartLine(const Book& book, const Session& session, const TGroupBudgetLine& line,
                                           int year, int monthCount) {
  TGroupBudgetChartLine c;
  c.MonthCount = std::clamp(monthCount, 1, 12);
  std::vector<int> sources;
  if (line.Bron > 0 && book.Bronnen.Valid(line.Bron)) {
    sources.push_back(line.Bron);
    c.Name = "Bron \"" + book.Bronnen[line.Bron].Naam + "\"";
  } else if (line.Groep > 0 && book.Groepen.Valid(line.Groep)) {
    const WGroepen& g = book.Groepen[line.Groep];
    for (int k = 0; k < std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden); ++k)
      if (book.Bronnen.Valid(g.Bronnr[static_cast<std::size_t>(k)])) sources.push_back(g.Bronnr[static_cast<std::size_t>(k)]);
    c.Name = "Groep \"" + g.Naam + "\"";
  }
  for (int m = 1; m <= 12; ++m) {
    auto& balance = c.Balances[static_cast<std::size_t>(m - 1)];
    auto& budget = c.Budgets[static_cast<std::size_t>(m - 1)];
    if (m > c.MonthCount) {
      // Not-a-number keeps a later month apart from a month whose figure really is 0.
      balance = budget = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    for (int s : sources) {
      const WBronnen& bron = book.Bronnen[s];
      if (const Budget* b = GroupBudgetOf(book, s, year))
        budget += (GroupBudgetExpenseType(bron) ? -1 : 1) * b->Maandbedragen[static_cast<std::size_t>(m - 1)];
      double received = 0, paid = 0;
      InUitBronVanTot(book, s, EncodeDate(year, m, 1), EncodeDate(year, m, DaysInAMonth(year, m)), received, paid);
      balance += bron.Brontype >= 3 && bron.Brontype <= 6 ? paid - received : received - paid;
    }
    balance = GroupBudgetConv(session, balance);
    budget = GroupBudgetConv(session, budget);
  }
  return c;
}

// Turns the line into three series whose order matches the names: balance, budget and fit. The fit
// series receives the balances unchanged; no regression is calculated here.
TBudgetChart GroupBudgetChart(const TGroupBudgetChartLine& line, int year, bool cumulative) {
  TBudgetChart chart;
  const std::string y = std::to_string(year);
  chart.Names = {"Saldo " + y, "Budget " + y, "Fit: Lineaire regressie"};
  double balance = 0, budget = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    // Adding not-a-number gives not-a-number, so a running total also ends after the last counted
    // month instead of continuing flat.
    balance = cumulative ? balance + line.Balances[m] : line.Balances[m];
    budget = cumulative ? budget + line.Budgets[m] : line.Budgets[m];
    chart.Values[0][m] = chart.Values[2][m] = balance;
    chart.Values[1][m] = budget;
  }
  chart.Header1 = cumulative ? "Cummulatief maandsaldoverloop versus budget" : "Maandsaldoverloop versus budget";
  chart.Header2 = line.Name + " in #boekjaar#";
  chart.YTitle = "Bedrag (#valuta#)";
  chart.XTitle = "Maand";
  return chart;
}

}  // namespace kv
