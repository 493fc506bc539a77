/*
 * Turns the overview grids into chart data: period labels, series names and one row of values per
 * series. The code uses two row numberings: stored rows, by which cells are read, and shown rows,
 * which GetDataRow translates so that series come in the shown order. Header rows, totals and
 * extra columns are left out by offsets from the grid's size, so a change in a grid's layout has
 * to be followed in these offsets.
 */
#include "engine/overviews/KVBHOverzichtCharts.h"

#include <algorithm>

#include "engine/components/grid/KVCellValue.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/overviews/KVOverzichtGrid.h"

namespace kv {

namespace {

std::string BHChartText(const TKVGridModel& g, int col, int storedRow) {
  // Out-of-range cells read as empty text, so callers may ask for a label in a grid that is too
  // small.
  if (col < 0 || col >= g.GetColumns() || storedRow < 0 || storedRow >= g.GetRows()) return "";
  return VarToStr(g.CellData(col, storedRow), g.FormatSettings);
}

// The stored row whose first column reads `text`; -1 when none.
int BHChartRowNamed(const TKVGridModel& g, const std::string& text) {
  for (int r = 0; r < g.GetRows(); ++r)
    if (BHChartText(g, 0, r) == text) return r;
  return -1;
}

// One series of the stored row over the columns first..last.
void BHAddSerie(TBHChart& c, const TKVGridModel& g, int storedRow, int first, int last) {
  c.SerieNames.push_back(BHChartText(g, 0, storedRow));
  std::vector<double> v;
  // Values run over the same columns as the caller's labels; the two must be given the same first
  // and last to stay in step.
  for (int col = first; col <= last; ++col) v.push_back(CellNumber(g, col, storedRow));
  c.Values.push_back(std::move(v));
}

void BHVermogenTitles(TBHChart& c, bool monthsMode, const std::string& title) {
  c.Title = title;
  c.SubTitle.clear();
  c.YTitle = "Bedrag (#valuta#)";
  c.XTitle = monthsMode ? "Maand" : "Jaar";
}

}  // namespace

bool BHHasNegatives(const TKVGridModel& income, const TKVGridModel& expense) {
  for (const TKVGridModel* g : {&income, &expense})
    for (int r = 1; r <= g->GetRows() - 2; ++r)
      for (int col = 1; col < g->GetColumns(); ++col)
        if (CellNumber(*g, col, r) < 0) return true;
  return false;
}

TBHChart BHVerdelingChart(const TKVGridModel& charted, const TKVGridModel& income, bool totalen,
                          const std::string& label) {
  TBHChart c;
  const int t = totalen ? 1 : 0;
  // With totals on, one more column and one more row at the end are dropped: 14 columns give
  // periods 1 to 12, and 20 rows give shown rows 1 to 17.
  const int lastCol = charted.GetColumns() - 1 - t;
  for (int col = 1; col <= lastCol; ++col) c.XLabels.push_back(BHChartText(income, col, 0));
  // The lower bound of 0 matters for a grid without period columns, where a negative count would
  // turn into a huge size.
  std::vector<double> rest(static_cast<std::size_t>(std::max(0, lastCol)), 0.0);
  int named = 0;
  for (int shown = 1; shown <= charted.GetRows() - 2 - t; ++shown) {
    const int stored = charted.GetDataRow(shown);
    if (named < kBHMaxNamedSeries) {
      BHAddSerie(c, charted, stored, 1, lastCol);
      ++named;
    } else {
      // Rows beyond the limit on named series are added up per period, so their amounts still show
      // in the chart.
      for (int col = 1; col <= lastCol; ++col) rest[static_cast<std::size_t>(col - 1)] += CellNumber(charted, col, stored);
    }
  }
  // One period above zero is enough; a rest that is zero or negative throughout gets no series.
  if (std::any_of(rest.begin(), rest.end(), [](double v) { return v > 0; })) {
    c.SerieNames.push_back("Overige");
    c.Values.push_back(rest);
  }
  c.Title = label;
  c.YTitle = label;
  return c;
}

TBHChart BHVermogenChart(const TKVGridModel& g, TBHGrid which, bool monthsMode, bool rekTot, const std::string& label) {
  TBHChart c;
  const int first = which == TBHGrid::Assets ? 1 : 2;
  // Month mode leaves out one more column at the end: 15 columns give 2 to 13 instead of 2 to 14.
  const int last = g.GetColumns() - (monthsMode ? 2 : 1);
  for (int col = first; col <= last; ++col) c.XLabels.push_back(BHChartText(g, col, 0));
  int from = 1, to = g.GetRows() - 2;
  if (which == TBHGrid::Assets && !rekTot) {
    const int total = BHChartRowNamed(g, "Totaal Vermogensbronnen");
    // The sources stand above their total: with the total in row 6, rows 1 to 5 are charted.
    // Without that row the range is empty and the chart has no series.
    to = total > 0 ? total - 1 : 0;
  } else if (which == TBHGrid::Loans) {
    // The fixed upper bound of 2 can exceed a very small grid, which is why the loop below also
    // tests the row count.
    to = rekTot ? 2 : g.GetRows() - 4;
  }
  for (int r = from; r <= to && r < g.GetRows(); ++r) BHAddSerie(c, g, r, first, last);
  BHVermogenTitles(c, monthsMode, label);
  return c;
}

TBHChart BHVermogenTotaalChart(const TKVGridModel& accounts, const TKVGridModel& assets, const TKVGridModel& loans,
                               bool assetsShown, bool loansShown, bool monthsMode, const std::string& caption) {
  TBHChart c;
  const int last = accounts.GetColumns() - (monthsMode ? 2 : 1);
  for (int col = 2; col <= last; ++col) c.XLabels.push_back(BHChartText(accounts, col, 0));
  const int n = c.Points();
  // The assets grid has no number column: its period k stands one column further left.
  const auto row = [n](const TKVGridModel& g, int storedRow, int shift) {
    std::vector<double> v(static_cast<std::size_t>(n), 0.0);
    // Row -1, the result of a failed search by name, gives a line of zeros, so every series keeps
    // the same number of points.
    if (storedRow < 0) return v;
    for (int k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = CellNumber(g, 2 + k - shift, storedRow);
    return v;
  };
  c.SerieNames = {"Bankrekeningen+Beleggingsfondsen", "Vermogensbronnen", "Leningen", "Totaal"};
  c.Values.push_back(row(accounts, accounts.GetRows() - 1, 0));
  // A grid of fewer than 4 rows is not searched at all and counts as zeros; the loans below are
  // treated alike.
  c.Values.push_back(assets.GetRows() < 4 ? row(assets, -1, 1) : row(assets, BHChartRowNamed(assets, "Totaal Vermogensbronnen"), 1));
  c.Values.push_back(loans.GetRows() < 4 ? row(loans, -1, 0) : row(loans, BHChartRowNamed(loans, "Totaal Leningen"), 0));
  // The grand total is taken from the last row of one grid: the loans when shown, else the assets,
  // else the accounts.
  if (loansShown)
    c.Values.push_back(row(loans, loans.GetRows() - 1, 0));
  else if (assetsShown)
    c.Values.push_back(row(assets, assets.GetRows() - 1, 1));
  else
    c.Values.push_back(row(accounts, accounts.GetRows() - 1, 0));
  BHVermogenTitles(c, monthsMode, caption);
  return c;
}

TBHChart BHSaldosChart(const Book& book, const TBHOverzichtState& state, const TKVGridModel& g,
                       const std::string& label) {
  TBHChart c;
  const bool netto = state.Opties.StartEindSaldos;
  // With start and end balances on, one column more is skipped in front and two at the end: 17
  // columns give 3 to 14.
  const int first = netto ? 3 : 2;
  const int last = netto ? g.GetColumns() - 3 : g.GetColumns() - 1;
  for (int col = first; col <= last; ++col) c.XLabels.push_back(BHChartText(g, col, 1));
  const auto text = [&g](int col, int shown) {
    return shown >= 0 && shown < g.GetRows() ? BHChartText(g, col, g.GetDataRow(shown)) : std::string();
  };
  const auto isTotal = [&](int shown) { return text(1, shown) == "Groeptotaal"; };
  const auto add = [&](int shown, const std::string& name) {
    BHAddSerie(c, g, g.GetDataRow(shown), first, last);
    // BHAddSerie has just named the series after column 0, the group; the caller's name replaces
    // it.
    c.SerieNames.back() = name;
  };
  const std::string q = "\"";
  // A selection may have been dragged upwards, so its two ends are put in order first.
  const int top = std::min(g.Selection.Top, g.Selection.Bottom);
  const int bottom = std::max(g.Selection.Top, g.Selection.Bottom);
  const int firstData = std::max(2, g.FixedRows());
  std::string groep;
  // The current row decides what is charted. On a group total it is that group's members when
  // sources are grouped, else the selected totals or sources; on an ordinary row it is the
  // selected sources.
  if (isTotal(g.Row)) {
    if (state.Opties.GroepBronnen) {
      // The members stand directly above their group's total row.
      const std::string name = text(0, g.Row);
      // Climbs while the group name stays the same: with the total in row 7 and members in 5 and
      // 6, from ends at 5. A group without members keeps from at the total and adds no series.
      int from = g.Row;
      while (from - 1 >= firstData && text(0, from - 1) == name && !isTotal(from - 1)) --from;
      for (int r = from; r < g.Row; ++r) add(r, "Bron " + q + text(1, r) + q);
    } else if (isTotal(top)) {
      int to = top;
      // Finds the last total within the selection; ordinary rows in between are passed over in the
      // next loop.
      for (int r = top; r <= bottom; ++r)
        if (isTotal(r)) to = r;
      for (int r = top; r <= to; ++r)
        if (isTotal(r)) add(r, "Groep " + q + text(0, r) + q);
    } else {
      int to = top;
      for (int r = top; r <= bottom && text(0, r) == text(0, top); ++r) to = r;
      for (int r = top; r <= to; ++r) add(r, "Bron " + q + text(1, r) + q);
    }
    if (!c.Values.empty()) {
      const int firstRow = state.Opties.GroepBronnen ? g.Row : top;
      groep = text(0, firstRow);
      // The name only serves as subtitle if the book knows a group by it in the state's MonthYear.
      if (FindGroepByName(book, groep, state.MonthYear) <= 0) groep.clear();
    }
  } else {
    int to = top;
    // Stops at the first row of another group or at a total, so one chart does not mix groups.
    for (int r = top; r <= bottom && text(0, r) == text(0, top) && !isTotal(r); ++r) to = r;
    for (int r = top; r <= to; ++r) add(r, "Bron " + q + text(1, r) + q);
    // A single selected row gets no subtitle.
    if (bottom > top) groep = text(0, top);
  }
  c.Title = label;
  c.SubTitle = groep;
  c.YTitle = label;
  return c;
}

TBHChart BHInkUitVerdChart(const TKVGridModel& income, const TKVGridModel& expense, int col, int inkRowCount,
                           int uitRowCount, bool& negative) {
  TBHChart c;
  c.XLabels = {"Inkomsten", "Uitgaven"};
  negative = false;
  // Looks at the whole column except the header and last row, apart from the row counts given,
  // since the charting below skips values that are not positive.
  for (const TKVGridModel* g : {&income, &expense})
    for (int r = 1; r <= g->GetRows() - 2; ++r)
      if (CellNumber(*g, col, g->GetDataRow(r)) < 0) negative = true;
  // Leaves room for expenses: 80 income and 40 expense rows together pass 100, so income gets 50
  // names; with 80 and 15 it keeps 80.
  const int inkLimit = inkRowCount + uitRowCount > 100 && inkRowCount > 50 ? 50 : inkRowCount;
  double restInk = 0, restUit = 0;
  const auto walk = [&](const TKVGridModel& g, int rows, int limit, int point, double& rest) {
    for (int shown = 1; shown <= rows && shown < g.GetRows(); ++shown) {
      const int stored = g.GetDataRow(shown);
      const double v = CellNumber(g, col, stored);
      if (v <= 0) continue;
      // The limit is held against the series of both grids together, so income, walked first, uses
      // up part of what expenses may have.
      if (static_cast<int>(c.SerieNames.size()) + 1 <= limit) {
        c.SerieNames.push_back(BHChartText(g, 0, stored).substr(0, 60));
        // Each series has two points, income and expenses, and fills one; the other stays 0.
        std::vector<double> values(2, 0.0);
        values[static_cast<std::size_t>(point)] = v;
        c.Values.push_back(values);
      } else {
        rest += v;
      }
    }
  };
  walk(income, inkRowCount, inkLimit, 0, restInk);
  walk(expense, uitRowCount, kBHMaxNamedSeries, 1, restUit);
  // The two remainders share one series, each at its own point.
  if (restInk > 0 || restUit > 0) {
    c.SerieNames.push_back("Overige");
    c.Values.push_back({restInk, restUit});
  }
  c.XTitle = "Inkomsten en Uitgavenverdeling";
  return c;
}

}  // namespace kv
