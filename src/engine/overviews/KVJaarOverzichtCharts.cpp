/*
 * Builds chart data (series names, values and X labels) for the year overview. The month, year and
 * distribution charts read the stored rows of grids that must be filled beforehand, so the sort on
 * the screen does not affect them; JOMaandJaarChart needs no grid and calls JOVerdeling on the
 * book for each month or year. In each chart a series has one value per X label, in the order of
 * the labels. Titles carry marks such as #valuta# that are not filled in here.
 */
#include "engine/overviews/KVJaarOverzichtCharts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/components/grid/KVCellValue.h"
#include "engine/core/KVRegional.h"
#include "engine/overviews/KVJaarOverzichtFill.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Takes a stored row number and so skips the GetDataRow step; a cell outside the grid gives an
// empty text.
std::string JOChartText(const TKVGridModel& g, int col, int storedRow) {
  if (col < 0 || col >= g.GetColumns() || storedRow < 0 || storedRow >= g.GetRows()) return "";
  return VarToStr(g.CellData(col, storedRow), g.FormatSettings);
}

struct TJOChartRow {
  std::string Name;
  double Value;
};

// The data rows (1 .. rows) of a distribution grid, largest amount first.
std::vector<TJOChartRow> JOSortedRows(const TKVGridModel& g, int rows) {
  std::vector<TJOChartRow> v;
  // Row 0 is the heading and the grid's last row is left out too, even when the caller gives too
  // large a row count.
  for (int r = 1; r <= rows && r < g.GetRows() - 1; ++r) v.push_back({JOChartText(g, 0, r), CellNumber(g, 1, r)});
  // The stable sort leaves equal amounts in their stored order, so the series do not change places
  // between two calls.
  std::stable_sort(v.begin(), v.end(), [](const TJOChartRow& a, const TJOChartRow& b) { return a.Value > b.Value; });
  return v;
}

}  // namespace

std::string JOTeVeelSeriesWarning() {
  return std::string("Het maximale aantal series in Kasvolo grafieken is ") + "100" + ". Het aantal" +
         " bronnen in de groep is groter dan " + "100" + ". De grafiek kan niet weergegeven worden!";
}

TBHChart JOMaandSaldosChart(const TKVGridModel& g, int months, const std::string& title) {
  // Too many months throw and give no shortened chart, so a caller has to check the count or catch
  // this.
  if (months > kJOMaxMonthPoints)
    throw std::length_error("Een grafiek kan maximaal " + std::to_string(kJOMaxMonthPoints) + " maanden tonen");
  TBHChart c;
  // The three series are made first, named after the headings in row 0, because the loop over the
  // months appends to Values[col - 1] and needs them to exist.
  for (int col = 1; col <= 3; ++col) {
    c.SerieNames.push_back(JOChartText(g, col, 0));
    c.Values.emplace_back();
  }
  for (int r = 1; r <= months && r < g.GetRows(); ++r) {
    c.XLabels.push_back(JOChartText(g, 0, r));
    for (int col = 1; col <= 3; ++col) c.Values[static_cast<std::size_t>(col - 1)].push_back(CellNumber(g, col, r));
  }
  c.Title = title;
  c.YTitle = "Bedrag (#valuta#)";
  c.XTitle = "Maand";
  return c;
}

TBHChart JOJaarSaldosChart(const TKVGridModel& g, int members) {
  TBHChart c;
  c.XLabels = {"Negatieve Saldo's", "Positieve Saldo's"};
  // The members start at row 2, so the last of them is row members + 1.
  for (int r = 2; r <= members + 1 && r < g.GetRows(); ++r) {
    const double end = CellNumber(g, 5, r);
    // A balance this close to zero is treated as none and gets no series.
    if (std::fabs(end) <= 0.001) continue;
    c.SerieNames.push_back(JOChartText(g, 0, r).substr(0, 60));
    // Each member fills one of the two piles, and a negative balance goes in as a positive amount:
    // -250 gives {250, 0} and 250 gives {0, 250}.
    c.Values.push_back(end < 0 ? std::vector<double>{-end, 0.0} : std::vector<double>{0.0, end});
  }
  c.Title = "Groep \"#groepnaam#\" Jaarsaldo Verdeling";
  c.SubTitle = "in #valuta#";
  return c;
}

TBHChart JOVerdelingChart(const TKVGridModel& left, int leftRows, const TKVGridModel& right, int rightRows,
                          const TJONames& names, bool isBron, const std::string& startText,
                          const std::string& endText) {
  TBHChart c;
  c.XLabels = {names.In, names.Uit};
  const std::vector<TJOChartRow> inc = JOSortedRows(left, leftRows);
  const std::vector<TJOChartRow> exp = JOSortedRows(right, rightRows);
  const int n = static_cast<int>(inc.size()), m = static_cast<int>(exp.size());
  // Income gives way only when both sides together pass 100 and it has more than 50 itself. With
  // 60 and 60 rows, 50 income series are made, expenses take numbers 51 to 99, and the remaining
  // 10 and 11 rows go into the rest amounts.
  const int limit = n + m > 100 && n > 50 ? 50 : n;
  double restIn = 0, restUit = 0;
  int p = 1;
  for (int i = 0; i < n; ++i) {
    // p is the number of the next series; stopping at 99 keeps the hundredth for "Overige". As
    // both lists run from large to small, the smallest amounts end up there.
    if (i < limit && p <= 99) {
      c.SerieNames.push_back(inc[static_cast<std::size_t>(i)].Name.substr(0, 60));
      c.Values.push_back({inc[static_cast<std::size_t>(i)].Value, 0.0});
      ++p;
    } else {
      restIn += inc[static_cast<std::size_t>(i)].Value;
    }
  }
  for (const TJOChartRow& r : exp) {
    if (p <= 99) {
      c.SerieNames.push_back(r.Name.substr(0, 60));
      c.Values.push_back({0.0, r.Value});
      ++p;
    } else {
      restUit += r.Value;
    }
  }
  // Both sides share one rest series, made only when an amount was left over.
  if (restIn > 0 || restUit > 0) {
    c.SerieNames.push_back("Overige");
    c.Values.push_back({restIn, restUit});
  }
  const std::string both = names.In + " en " + names.Uit + "-verdeling ";
  c.Title = both + (isBron ? "Bron #Bronnaam#" : "Groep #Groepnaam#");
  c.SubTitle = startText + " t/m " + endText + " in #valuta#";
  c.YTitle = both;
  return c;
}

TBHChart JOMaandJaarChart(const Book& book, const Session& session, const TJaarOverzichtState& s,
                          const TJONames& names, bool income) {
  TBHChart c;
  const int nr = s.IsBron ? s.BronNr : s.GroepNr;
  const bool perMonth = s.MonthCount() <= kJOMaxPies;
  struct TPoint {
    TDateTime From, To;
  };
  std::vector<TPoint> points;
  if (perMonth) {
    const int first = s.StartYear() * 12 + s.StartMonth() - 1;
    for (int k = 0; k < s.MonthCount(); ++k) {
      const int y = (first + k) / 12, m = (first + k) % 12 + 1;
      // A point is a whole calendar month, also where the period begins or ends inside it.
      points.push_back({EncodeDate(y, m, 1), EncodeDate(y, m, DaysInAMonth(y, m))});
      c.XLabels.push_back(std::string(KorteMaandNamen[static_cast<std::size_t>(m - 1)]) + " " + std::to_string(y));
    }
  } else {
    int firstYear = s.StartYear();
    if (s.EndYear() - firstYear + 1 > kJOMaxPies) {
      ShowWarning(kJOTeVeelJarenWarning);
      // Leaves exactly kJOMaxPies years, the last of them the period's end year; the earlier ones
      // are dropped after the warning.
      firstYear = s.EndYear() - (kJOMaxPies - 1);
    }
    for (int y = firstYear; y <= s.EndYear(); ++y) {
      // Years are taken from January to December even if the period covers part of one, which is
      // what "per volledig Jaar" in the subtitle tells the user.
      points.push_back({EncodeDate(y, 1, 1), EncodeDate(y, 12, 31)});
      c.XLabels.push_back(std::to_string(y));
    }
  }
  // The amounts per point and source number, and the row each source number stands for.
  const std::size_t sources = static_cast<std::size_t>(book.Bronnen.Count()) + 1;
  std::vector<std::vector<double>> table(points.size(), std::vector<double>(sources, 0.0));
  std::vector<Bronrec> rows(sources);
  for (std::size_t p = 0; p < points.size(); ++p) {
    const TJOVerdeling v =
        JOVerdeling(book, session, s.IsBron, nr, points[p].From, points[p].To, s.UseGroups, s.Netto);
    const Bronverdeling& side = income ? v.In : v.Uit;
    for (std::size_t i = 1; i < sources && i < side.size(); ++i) {
      table[p][i] = side[i].Bedrag;
      // Remembers a row with a positive amount, so each source that can be chosen below has a row
      // to take its name from.
      if (side[i].Bedrag > 0) rows[i] = side[i];
    }
  }
  // Round robin: at each point in turn the largest source left becomes the next series.
  const int count = static_cast<int>(points.size());
  int serie = 1, point = 0, misses = 0;
  // serie starts at 1, so at most kJOMaxSeries - 1 series are made and one place stays free for
  // the rest. misses counts points in a row with nothing left; once it exceeds the number of
  // points, all have been visited in vain.
  while (count > 0 && serie < kJOMaxSeries && misses <= count) {
    std::size_t best = 0;
    // With A at 100 and 0 and B at 60 and 50 over two points, the first turn picks A and the
    // second picks B with {60, 50}. Taking turns gives each point its own large sources; on equal
    // amounts the lower number wins.
    for (std::size_t i = 1; i < sources; ++i)
      if (table[static_cast<std::size_t>(point)][i] > 0 &&
          (best == 0 || table[static_cast<std::size_t>(point)][i] > table[static_cast<std::size_t>(point)][best]))
        best = i;
    if (best == 0) {
      ++misses;
    } else {
      std::vector<double> values(points.size(), 0.0);
      for (std::size_t p = 0; p < points.size(); ++p) {
        if (table[p][best] > 0) values[p] = ToValuta(session, table[p][best]);
        // Clearing the source at all points keeps it from being chosen again and from being
        // counted in the rest.
        table[p][best] = 0;
      }
      c.SerieNames.push_back(JOVerdelingNaam(book, rows[best]).substr(0, 60));
      c.Values.push_back(std::move(values));
      ++serie;
      misses = 0;
    }
    point = (point + 1) % count;
  }
  // Reached with the series used up, the table still holds just the sources not chosen, and these
  // are added up per point. If the loop ended on misses, no positive amount is left and no rest is
  // needed.
  if (serie >= kJOMaxSeries) {
    std::vector<double> rest(points.size(), 0.0);
    for (std::size_t p = 0; p < points.size(); ++p)
      for (std::size_t i = 1; i < sources; ++i)
        if (table[p][i] > 0) rest[p] += ToValuta(session, table[p][i]);
    c.SerieNames.push_back("Overige");
    c.Values.push_back(std::move(rest));
  }
  const std::string side = income ? names.In : names.Uit;
  c.Title = s.IsBron ? "Bron \"#bronnaam#\"" : "Groep \"#groepnaam#\"";
  c.SubTitle = std::string(s.Netto ? "Netto" : "Bruto") + " " + side + "-verdeling" +
               (perMonth ? " per Maand" : " per volledig Jaar") + " in #valuta#";
  c.YTitle = side + "-verdeling";
  c.XTitle = perMonth ? "Maand" : "Jaar";
  return c;
}

}  // namespace kv
