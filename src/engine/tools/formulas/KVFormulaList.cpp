/*
 * Works out what the formula window shows: a table of formula values per book year, a line-by-line
 * calculation of one formula, and the data for two charts. FillFormulaTable comes first, because
 * it numbers the table rows in each formula's Hoofdformule; FormulaAtCell and FormulaCourseChart
 * find formulas back through that number. FillFormulaCalculation leaves its formula in
 * DetailFormula, from which the course chart takes its name and unit. Values are kept in the
 * state's ValueCache, and a formula's Marker tells whether its slot holds one. Column 0 holds the
 * names, column 1 the marks, the years start at column 2 and the averages, when on, come last.
 */
#include "engine/tools/formulas/KVFormulaList.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZFormules.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The window's words (index of the 2-byte words of its own area).
enum : int {
  kFormulaWordStart = 3,
  kFormulaWordEnd = 4,
  kFormulaWordPanel = 6,
  kFormulaWordChartMark = 7,
  kFormulaWordInterval = 8,
  kFormulaWordDagInJaar = 9,
  kFormulaWordAvgMark = 10,
  kFormulaWordAverages = 11,
};
// Written beside a group of words to show that the group was really stored. Without it a zero word
// could not be told from an option that was never saved.
constexpr uint16_t kFormulaWordMark = 11111;

// The first two are compared with a term's Type, the last with its SaldoType. Together they pick
// the lines of a calculation that are not amounts of money.
enum : uint8_t { kFormulaListFonds = 3, kFormulaListGetal = 4, kFormulaListAantal = 7 };

std::string FormulaListDateText(const Session& session, TDateTime d) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return FormatDateTime(fs.ShortDateFormat, d, fs);
}

// Takes the stored row, not the shown one; a caller holding a shown row must pass it through
// GetDataRow first.
std::string FormulaRowText(const TKVGridModel& grid, int storedRow) {
  return VarToStr(grid.CellData(0, storedRow), grid.FormatSettings);
}

}  // namespace

// An entry not in use leaves everything but the two years as the state had it. The years are taken
// over unchecked, so SettleFormulaPeriod has to run before they size a table.
void ReadFormulaListData(const TFormDataEntry& e, TFormulaListState& s, int curBoekjaar) {
  s.StartYear = s.EndYear = curBoekjaar;
  if (e[kFdInUse] != 1) return;
  s.StartYear = FormDataWord(e, kFormulaWordStart);
  s.EndYear = FormDataWord(e, kFormulaWordEnd);
  s.PanelWidth = FormDataWord(e, kFormulaWordPanel);
  if (FormDataWord(e, kFormulaWordChartMark) == kFormulaWordMark) {
    s.Interval = std::clamp<int>(FormDataWord(e, kFormulaWordInterval), 1, 31);
    s.DagInJaar = FormDataWord(e, kFormulaWordDagInJaar) == 1;
  }
  // The averages have a mark of their own, so an entry holding only the chart words still keeps
  // the state's setting here.
  if (FormDataWord(e, kFormulaWordAvgMark) == kFormulaWordMark) s.Averages = FormDataWord(e, kFormulaWordAverages) == 1;
}

// Stores the words in the places ReadFormulaListData reads them, with both marks set. The values
// go into unsigned 16-bit words, so a negative panel width is raised to 0 first; the cast would
// otherwise turn it into a large width.
void WriteFormulaListData(TFormDataEntry& e, const TFormulaListState& s) {
  SetFormDataWord(e, kFormulaWordStart, static_cast<uint16_t>(s.StartYear));
  SetFormDataWord(e, kFormulaWordEnd, static_cast<uint16_t>(s.EndYear));
  SetFormDataWord(e, kFormulaWordPanel, static_cast<uint16_t>(std::max(0, s.PanelWidth)));
  SetFormDataWord(e, kFormulaWordChartMark, kFormulaWordMark);
  SetFormDataWord(e, kFormulaWordInterval, static_cast<uint16_t>(std::clamp(s.Interval, 1, 31)));
  SetFormDataWord(e, kFormulaWordDagInJaar, s.DagInJaar ? 1 : 0);
  SetFormDataWord(e, kFormulaWordAvgMark, kFormulaWordMark);
  SetFormDataWord(e, kFormulaWordAverages, s.Averages ? 1 : 0);
}

// The start is settled before the end, since the end is tested against it. With book years 2018 to
// 2023, current year 2022 and remembered years 2015 to 2020, the start becomes 2022; 2020 then
// lies before it, so the end becomes 2023. The start formula's year can only widen the period
// afterwards, never narrow it.
void SettleFormulaPeriod(const Book& book, const Session& session, TFormulaListState& s) {
  const int first = book.FirstBoekjaar, last = book.LastBoekjaar;
  if (s.StartYear < first || s.StartYear > last) s.StartYear = session.CurBoekjaar;
  if (s.EndYear < s.StartYear || s.EndYear > last) s.EndYear = last;
  if (book.Formules.Valid(s.StartFormula)) {
    const int y = book.Formules[s.StartFormula].Jaar;
    s.StartYear = std::min(s.StartYear, y);
    s.EndYear = std::max(s.EndYear, y);
  }
}

TDateTime DefaultFormulaDate(const Book& book, TDateTime today) {
  // Without the time of day, an afternoon on 31 December of the last book year still passes the
  // comparison with that date's midnight.
  today = DateOf(today);
  if (today >= EncodeDate(book.FirstBoekjaar, 1, 1) && today <= EncodeDate(book.LastBoekjaar, 12, 31)) return today;
  return EncodeDate(book.LastBoekjaar, 12, 31);
}

// Formula indices start at 1, so a Marker of 0 never matches and the next FillFormulaTable
// computes the value again. The cache does not remember the date a value was computed for, so a
// change of FormulaDate needs this call for the selected book year.
void ClearFormulaMarkers(Book& book, int year) {
  for (WFormula& f : book.Formules)
    if (year == 0 || f.Jaar == year) f.Marker = 0;
}

std::string FormulaUnit(const Session& session, const WFormula& f) {
  return f.GebruikEenheid ? f.Eenheid : ValutaSymbol(session, session.ValutaMode != 0);
}

TDateTime FormulaListDate(const Session& session, const TFormulaListState& state, const WFormula& f) {
  return f.Jaar == session.SelBoekjaar ? state.FormulaDate : EncodeDate(f.Jaar, 12, 31);
}

// Builds the table in two passes over the formulas: the first gives each name in the period its
// row, which fixes the grid's size, and the second fills the cells. A Marker equal to the
// formula's index means its cache slot is used as it stands. A state with a fresh cache therefore
// needs the markers cleared first, or its zeros would be shown as values.
void FillFormulaTable(Book& book, const Session& session, TFormulaListState& s, TKVGridModel& g,
                      const std::function<void(const std::string&, int)>& progress) {
  try {
    const int count = book.Formules.Count();
    // One slot more than there are formulas, so that the 1-based index can be used directly. Slots
    // already filled keep their values.
    s.ValueCache.resize(static_cast<std::size_t>(count) + 1, 0.0);
    const auto inPeriod = [&s](const WFormula& f) { return f.Jaar >= s.StartYear && f.Jaar <= s.EndYear; };
    // The rows: one per name, whatever its case, in the order the names first appear.
    s.FormulaRows = 0;
    for (int i = 1; i <= count; ++i) {
      WFormula& f = book.Formules[i];
      // Also resets formulas outside the period, so that no row number from an earlier fill can
      // match in FormulaAtCell.
      f.Hoofdformule = 0;
      if (!inPeriod(f)) continue;
      // Looks back only at formulas already numbered in this pass; those outside the period have 0
      // and are passed over. The names "Winst", "Kosten", "winst" get the rows 1, 2 and 1.
      for (int j = i - 1; j >= 1; --j) {
        const WFormula& o = book.Formules[j];
        if (o.Hoofdformule != 0 && SameText(o.Naam, f.Naam)) {
          f.Hoofdformule = o.Hoofdformule;
          break;
        }
      }
      if (f.Hoofdformule == 0) f.Hoofdformule = ++s.FormulaRows;
    }

    const int cols = s.Columns();
    const int rows = s.FormulaRows + 1;
    g.DecimalsPerCell = true;
    // At least one row below the header is kept, even without formulas; that row is then flagged
    // empty further down.
    g.SetGridSize(std::max(rows, 2), cols, 1, 1);
    g.SetDefaultCellFlags(0, 0);
    // The flag calls take first and last row, then first and last column, whereas CellData and
    // SetCellDecimals take the column first.
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    g.SetCellFlags(0, 0, 1, cols - 1, cfInteger | cfCentre);
    if (rows > 1) g.SetCellFlags(1, rows - 1, 2, cols - 1, cfFloat | cfFixedDecimals | cfRightAlign);
    if (s.Averages && rows > 1) {
      g.AddCellFlags(0, rows - 1, cols - 1, cols - 1, cfThickLeft);
      g.AddCellFlags(1, rows - 1, cols - 1, cols - 1, cfBold);
    }
    g.MarkRows = true;
    g.SetSelectedColumn(1);
    g.CellData(0, 0) = "Formule";
    for (int y = s.StartYear; y <= s.EndYear; ++y) g.CellData(s.YearColumn(y), 0) = y;
    if (s.Averages) g.CellData(cols - 1, 0) = "Gemiddelde";
    if (rows < 2) g.SetCellFlags(1, 1, 0, cols - 1, cfEmpty);

    const bool euro = session.ValutaMode != 0;
    for (int i = 1; i <= count; ++i) {
      WFormula& f = book.Formules[i];
      if (!inPeriod(f) || f.Hoofdformule == 0) continue;
      if (progress) progress(f.Naam + " - " + std::to_string(f.Jaar), static_cast<int>(std::lround(100.0 * i / count)));
      const int row = f.Hoofdformule;
      const int col = s.YearColumn(f.Jaar);
      // Each formula of the row writes this label again, so the spelling and unit of the last one
      // in record order remain.
      g.CellData(0, row) = f.Naam + " (" + FormulaUnit(session, f) + ")";
      // The count comes from the record; clamping it keeps the span within the term array.
      const int terms = std::clamp(f.TermCount, 0, WFormula::kMaxTerms);
      const uint8_t code = CheckFormula(book, {f.Terms.data(), static_cast<std::size_t>(terms)}, terms, f.Jaar);
      if (code != 0) {
        g.CellData(col, row) = "Error " + std::to_string(code);
        // The year columns are flagged as numbers, so this one cell has to be turned into text to
        // show the code.
        g.SetCellFlags(row, row, col, col, cfText | cfRightAlign);
        continue;
      }
      double value = 0;
      // The Marker holds the index at which the value was computed. A record that has since moved,
      // say from 5 to 4, still carries 5 and is computed again instead of taking another formula's
      // slot.
      if (f.Marker == i) {
        value = s.ValueCache[static_cast<std::size_t>(i)];
      } else {
        TResultsArray results;
        CalcFormula(book, session, i, results, FormulaListDate(session, s, f));
        value = results.back();
        ++s.CacheUsed;
        f.Marker = i;
        s.ValueCache[static_cast<std::size_t>(i)] = value;
      }
      const uint8_t decimals = std::min<uint8_t>(f.Decimalen, 6);
      g.SetCellDecimals(col, row, decimals);
      if (s.Averages) g.SetCellDecimals(cols - 1, row, decimals);
      // The cache holds the value before conversion, so another display currency needs no new
      // computation. A formula with its own unit is not an amount of money and is shown
      // unconverted.
      g.CellData(col, row) = f.GebruikEenheid ? value : EuroToValuta(session, euro, value);
    }
    // Takes in the year columns only. With three years and averages there are 6 columns: the years
    // are 2 to 4 and the average is 5.
    if (s.Averages && rows > 1) g.RowTotals(1, rows - 1, 2, cols - 2, true);
    g.FirstDataRow = 1;
    g.LastDataRow = rows - 1;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFormulaListModule, "FillList", e.what());
  }
}

// The shown row is translated to its stored row, because Hoofdformule holds stored row numbers.
// The answer fits the grid only as long as the period and the formulas are those of the last
// FillFormulaTable.
int FormulaAtCell(const Book& book, const TFormulaListState& s, const TKVGridModel& g, int col, int shownRow) {
  if (!s.IsYearColumn(col) || shownRow < 1 || shownRow >= g.GetRows() || s.FormulaRows < 1) return 0;
  const int dataRow = g.GetDataRow(shownRow);
  const int year = s.YearOfColumn(col);
  for (int i = 1; i <= book.Formules.Count(); ++i)
    if (book.Formules[i].Hoofdformule == dataRow && book.Formules[i].Jaar == year) return i;
  return 0;
}

// Computes afresh for the list's date without using the value cache. DetailFormula is 0 from the
// start and set only at the end, so an invalid formula or an exception leaves it 0. A formula that
// fails the check does get set, which is why FormulaCourseChart checks it again.
TFormulaCalcLabels FillFormulaCalculation(const Book& book, const Session& session, TFormulaListState& s,
                                          int n, TKVGridModel& d) {
  TFormulaCalcLabels labels;
  s.DetailFormula = 0;
  try {
    if (!book.Formules.Valid(n)) {
      labels = {"Formule: -", "Boekjaar: -", "Formule niet actief geselecteerd boekjaar"};
      d.SetGridSize(1, 1, 0, 0);
      d.SetDefaultCellFlags(0, 0);
      return labels;
    }
    const WFormula& f = book.Formules[n];
    const TDateTime date = FormulaListDate(session, s, f);
    labels.Name = "Formule: " + f.Naam;
    labels.Year = "Boekjaar: " + std::to_string(f.Jaar);
    labels.Date = "Huidige datum:  " + FormulaListDateText(session, date);
    const int terms = std::clamp(f.TermCount, 0, WFormula::kMaxTerms);
    const uint8_t code = CheckFormula(book, {f.Terms.data(), static_cast<std::size_t>(terms)}, terms, f.Jaar);
    d.DecimalsPerCell = false;
    if (code != 0) {
      d.SetGridSize(2, 5, 0, 0);
      d.SetDefaultCellFlags(0, 0);
      d.SetCellFlags(0, 1, 0, 4, cfText);
      d.CellData(0, 0) = "Deze formule bevat een fout. Ga naar bewerk formules om de fout te herstellen";
      d.CellData(0, 1) = "Fout: " + FormulaErrorText(code);
    } else {
      TResultsArray results;
      CalcFormula(book, session, n, results, date);
      const bool euro = session.ValutaMode != 0;
      // One row per term and a last one for the outcome. The columns are description, opening
      // bracket, value, closing bracket and operator.
      const int rows = terms + 1;
      d.SetGridSize(rows, 5, 0, 0);
      d.SetDefaultCellFlags(0, 0);
      d.SetRealFixX(f.Decimalen);
      d.SetCurFixX(f.Decimalen);
      d.SetCellFlags(0, rows - 1, 0, 4, cfText);
      d.SetCellFlags(0, rows - 1, 2, 2, cfCurrency | cfRightAlign);
      d.AddCellFlags(rows - 1, rows - 1, 0, 4, cfThickTop | cfBold);
      for (int j = 1; j <= terms; ++j) {
        const FormulaTerm& t = f.Terms[static_cast<std::size_t>(j) - 1];
        const int r = j - 1;
        d.CellData(0, r) = FormulaTermToText(book, session, t);
        d.CellData(1, r) = t.HaakjeOpen ? "(" : "";
        d.CellData(3, r) = t.HaakjeSluiten ? ")" : "";
        static const char* const ops[] = {"+", "-", "*", "/", "="};
        d.CellData(4, r) = t.Bewerkingsteken >= 1 && t.Bewerkingsteken <= 5 ? ops[t.Bewerkingsteken - 1] : "";
        // The results are numbered like the terms, from 1; the last element of the array is the
        // outcome.
        const double v = results[static_cast<std::size_t>(j)];
        // Plain numbers and fund quantities are shown as computed; sending them through
        // EuroToValuta would scale them by the exchange rate.
        const bool plain = t.Type == kFormulaListGetal || (t.Type == kFormulaListFonds && t.SaldoType == kFormulaListAantal);
        if (plain) {
          d.SetCellFlags(r, r, 2, 2, cfFloat | cfFixedDecimals | cfRightAlign);
          d.CellData(2, r) = v;
        } else {
          d.CellData(2, r) = EuroToValuta(session, euro, v);
        }
      }
      const int last = rows - 1;
      const double value = results.back();
      d.CellData(0, last) = "Uitkomst (" + FormulaUnit(session, f) + ")";
      if (f.GebruikEenheid) {
        // The flags are set anew for this cell, so the bold type and the top line of the outcome
        // row are named again.
        d.SetCellFlags(last, last, 2, 2, cfFloat | cfFixedDecimals | cfRightAlign | cfBold | cfThickTop);
        d.CellData(2, last) = value;
        d.CellData(3, last) = f.Eenheid;
      } else {
        d.CellData(2, last) = EuroToValuta(session, euro, value);
      }
    }
    s.DetailFormula = n;
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFormulaListModule, "ShowCalculation", e.what());
  }
  return labels;
}

// Reads the values from the filled table and computes nothing, so the chart shows amounts in the
// currency of the last fill. When no row is marked, the current row gets a mark that stays in the
// grid.
TFormulaChart FormulaYearsChart(const TFormulaListState& s, TKVGridModel& g) {
  TFormulaChart c;
  c.Bars = s.StartYear == s.EndYear;
  c.SettingsFile = c.Bars ? kFormulaBarChartFile : kFormulaLineChartFile;
  c.Title = "Formules";
  c.XTitle = "Jaar";
  const int points = s.EndYear - s.StartYear + 1;
  c.PointsPerSeries = points;
  for (int p = 1; p <= points; ++p) c.XLabels.push_back(std::to_string(s.StartYear + p - 1));
  if (s.FormulaRows < 1) return c;
  bool anyMarked = false;
  for (int r = 1; r <= s.FormulaRows; ++r) anyMarked = anyMarked || g.IsRowMarked(r);
  if (!anyMarked && g.Row >= 1 && g.Row < g.GetRows()) g.MarkRow(g.GetDataRow(g.Row));
  for (int r = 1; r <= s.FormulaRows; ++r) {
    if (!g.IsRowMarked(r)) continue;
    c.SerieNames.push_back(FormulaRowText(g, r).substr(0, 60));
    std::vector<std::pair<double, double>> pts;
    for (int p = 1; p <= points; ++p) {
      double v = 0;
      // Point 1 is column 2, the first year. Text such as "Error 3" and cells that hold no number
      // count as 0, so each series keeps one point for every year label.
      const TCellValue& cell = g.CellData(p + 1, r);
      if (!cell.IsString() && !VarToNumber(cell, g.FormatSettings, v)) v = 0;
      pts.emplace_back(p, v);
    }
    c.Points.push_back(std::move(pts));
  }
  return c;
}

// Evaluates the formulas of the selected row again for each date, outside the value cache. Only
// the formula in DetailFormula is checked beforehand; it also supplies the title and unit. If the
// selection starts after today the titles are filled in but there are no series. An exception is
// reported and what was gathered so far is returned.
TFormulaChart FormulaCourseChart(const Book& book, const Session& session, const TFormulaListState& s,
                                 const TKVGridModel& g, int leftCol, int rightCol, int topRow, TDateTime today,
                                 const std::function<void(const std::string&, int)>& progress) {
  TFormulaChart c;
  c.SettingsFile = kFormulaCourseChartFile;
  c.DateAxis = !s.DagInJaar;
  try {
    if (topRow < 1 || topRow >= g.GetRows() || s.FormulaRows < 1) return c;
    const int dataRow = g.GetDataRow(topRow);
    // A selection edge on the name or mark column counts as the first year, one on the averages
    // column as the last.
    const auto yearOf = [&s](int col) {
      if (col < 2) return s.StartYear;
      if (!s.IsYearColumn(col)) return s.EndYear;
      return s.YearOfColumn(col);
    };
    const int firstYear = yearOf(std::min(leftCol, rightCol));
    const int lastYear = yearOf(std::max(leftCol, rightCol));
    const TDateTime start = EncodeDate(firstYear, 1, 1);
    const TDateTime end = std::min(EncodeDate(lastYear, 12, 31), DateOf(today));
    // The formula of the calculation shown; one that does not check gives no chart.
    const int shown = s.DetailFormula;
    if (!book.Formules.Valid(shown)) return c;
    const WFormula& sf = book.Formules[shown];
    const int sterms = std::clamp(sf.TermCount, 0, WFormula::kMaxTerms);
    if (CheckFormula(book, {sf.Terms.data(), static_cast<std::size_t>(sterms)}, sterms, sf.Jaar) != 0) return c;
    const std::string naam = sf.Naam;
    c.Title = naam;
    c.SubTitle = "Waardeverloop";
    c.YTitle = "Waarde in " + FormulaUnit(session, sf);
    c.XTitle = s.DagInJaar ? "Dag in het jaar" : "Datum";
    if (end < start) return c;
    const int interval = std::clamp(s.Interval, 1, 31);
    const int series = s.DagInJaar ? YearOf(end) - firstYear + 1 : 1;
    // Along a date axis the 2 extra points cover the start and a shorter last step to the end
    // date. A year of 365 days at interval 31 gives 365 / 31 + 2 = 13: twelve points from day 1 to
    // day 342, and day 365.
    c.PointsPerSeries = s.DagInJaar ? 366 / interval + 1 : static_cast<int>(end - start + 1) / interval + 2;
    c.Points.assign(static_cast<std::size_t>(series), {});
    for (int v = 1; v <= series; ++v)
      c.SerieNames.push_back(naam + " " + std::to_string(firstYear + v - 1));
    int year = 0, formula = 0;
    TDateTime d = start;
    for (;;) {
      // The formula is looked up only when the year changes. A year in which the row has no
      // formula adds no points, but the dates run on.
      if (YearOf(d) != year) {
        year = YearOf(d);
        formula = 0;
        for (int i = 1; i <= book.Formules.Count() && formula == 0; ++i)
          if (book.Formules[i].Hoofdformule == dataRow && book.Formules[i].Jaar == year) formula = i;
      }
      if (progress)
        progress(FormulaListDateText(session, d),
                 end > start ? static_cast<int>(std::lround((d - start) / (end - start) * 100)) : 100);
      if (formula != 0) {
        // The steps run through the turn of the year without starting again at 1 January, so a
        // later year's first point can fall some days into January.
        TResultsArray results;
        CalcFormula(book, session, formula, results, d);
        const std::size_t serie = s.DagInJaar ? static_cast<std::size_t>(year - firstYear) : 0;
        // Counts 1 January as day 1, so 1 February is 32.
        const double x = s.DagInJaar ? d - EncodeDate(year, 1, 1) + 1 : d;
        c.Points[serie].emplace_back(x, results.back());
      }
      if (d >= end) break;
      // Clipping the step makes the end date the last point; the test above then ends the loop.
      // Start and end are whole dates, so the comparison is exact.
      d = std::min(d + interval, end);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kFormulaListModule, "CalculationGraph", e.what());
  }
  return c;
}

// Uses the same tag as PrintFormulaGrid, so that the options chosen here belong to the job printed
// there.
void FormulaListPreparePrintSettings(Book& book) {
  ShowGridPrintOptions(book, kFormulaListTag);
}

// The table and the calculation both print through here; the callback adds the extra line in the
// book's subheader font at the left margin and prints nothing for an empty one.
bool PrintFormulaGrid(Book& book, TPrintEngine& engine, const std::string& title, const std::string& subTitle,
                      const std::string& line, TKVGridModel& grid, TKVGridPrinter& printer, const char* routine) {
  return PrintGridJob(
      book, engine,
      {.Tag = kFormulaListTag, .Module = kFormulaListModule, .Routine = routine, .Title = title, .SubTitle = subTitle},
      grid, printer, [&](TPrintSettingsRec& s, int& y) {
        if (!line.empty()) engine.PrintTextLine(s.LeftMargin, y, book.Opties.PrintSubHeaderFont, line);
      });
}

std::string NewFormulaInYearQuestion(int year) {
  return "Wilt u een nieuwe formula aanmaken in Boekjaar " + std::to_string(year) + "?\r\r" +
         "Wilt u een formule aanmaken in een ander boekjaar, kies dan de juiste kolom in de tabel";
}

std::string FormulaNotInYearText(const std::string& rowText, int year) {
  return "Formule \"" + rowText + "\" niet gevonden in " + std::to_string(year) + "!";
}

std::string FormulaDateLine(int curBoekjaar, TDateTime date, const TFormatSettings& fs) {
  return "Datum gebruikt voor formule berekeningen in " + std::to_string(curBoekjaar) + ": " +
         FormatDateTime(fs.ShortDateFormat, date, fs);
}

}  // namespace kv
