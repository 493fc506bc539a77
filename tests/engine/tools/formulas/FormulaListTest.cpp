// The formula list without its window: one row per name whatever its case, "Error " and the
// code for a formula that does not check, averages over the numeric year cells only, the value
// cache (kept between fills, sized to the formulas, safe when formulas come and go), a new
// "Huidige datum" that recomputes only the running year's formulas, the calculation of one
// formula, the year chart (bars for one year) and the course chart that never passes today.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KZFormules.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/formulas/KVFormulaEdit.h"
#include "engine/tools/formulas/KVFormulaList.h"

namespace kv {
namespace {

// Fills a grid model with FillFormulaTable, which groups the formulas of the chosen period into
// rows and writes their values, and checks the cells. Cell lookups and charts read that same grid
// and state, so a fill has to come first. The state carries the value cache from one fill to the
// next, and each formula's Marker tells its slot. After a change of FormulaDate the markers must
// be cleared before the next fill, since kept values are not computed again.
class FormulaList : public ::testing::Test {
protected:
  FormulaList() {
    BookBuilder b(book, 2019, 2021);
    bank = b.Bron("Bank", 1);
    session.CurBoekjaar = 2021;
    session.SelBoekjaar = 2021;
    session.ValutaMode = 1;  // euro: the values are shown as computed
    state.StartYear = 2019;
    state.EndYear = 2021;
    state.FormulaDate = D(2021, 6, 1);
  }

  static FormulaTerm Getal(double value, uint8_t op = 1) {
    FormulaTerm t;
    t.Type = 4;
    t.SaldoType = 1;
    t.Constante = value;
    t.Bewerkingsteken = op;
    return t;
  }
  // The evaluation date's day number.
  static FormulaTerm Datum() {
    // Carries the "=" itself and so is a complete formula of one line. Its result is the date it
    // was evaluated for, which lets a test see which date was used.
    FormulaTerm t;
    t.Type = 4;
    t.SaldoType = 2;
    t.Bewerkingsteken = 5;
    return t;
  }
  // Adds the record directly, without the editor's checks, so that a formula with a misplaced "="
  // can reach the list. Indices start at 1 and follow the order of the calls.
  int Formula(const std::string& naam, int year, std::vector<FormulaTerm> terms) {
    WFormula f;
    f.Naam = naam;
    f.Jaar = static_cast<uint16_t>(year);
    f.Decimalen = 2;
    f.TermCount = static_cast<int>(terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k) f.Terms[k] = terms[k];
    return book.Formules.Add(f);
  }
  void Fill() { FillFormulaTable(book, session, state, grid, {}); }
  std::string Cell(int col, int row) const { return VarToStr(grid.CellData(col, row), grid.FormatSettings); }
  // A cell without a number is reported here with its column and row, so a failure points at the
  // cell and not just at a wrong value.
  double Number(int col, int row) const {
    double d = -1;
    EXPECT_TRUE(VarToNumber(grid.CellData(col, row), grid.FormatSettings, d)) << col << "," << row;
    return d;
  }
  // The stored row whose name cell starts with `naam`.
  int RowOf(const std::string& naam) const {
    // Starts at 1 to skip the heading. The " (" of the unit is part of the match, so "Som" would
    // not find "Sommen (...)"; case counts too. The answer is -1 when no row fits.
    for (int r = 1; r < grid.GetRows(); ++r)
      if (Cell(0, r).rfind(naam + " (", 0) == 0) return r;
    return -1;
  }

  Book book;
  TFixedClock clock{EncodeDate(2021, 6, 1)};
  Session session{clock};
  ScriptedDialogHost host;
  int bank = 0;
  TFormulaListState state;
  TKVGridModel grid{TFormatSettings{}};
};

TEST_F(FormulaList, NamesShareARowInAnyCaseAndTheAverageSkipsErrorsAndGaps) {
  Formula("Netto", 2019, {Getal(10, 5)});
  Formula("NETTO", 2021, {Getal(30, 5)});
  Formula("Mix", 2019, {Getal(8, 5)});
  Formula("mix", 2020, {Getal(1, 5), Getal(2, 1)});  // "=" before its last line
  Formula("Mix", 2021, {Getal(4, 5)});
  Formula("Kapot", 2020, {Getal(1, 5), Getal(2, 1)});
  state.Averages = true;
  Fill();
  ASSERT_EQ(state.FormulaRows, 3);
  // Three names and the heading row make 4. A year stands in column 2 + year - StartYear, so 2021
  // is in column 4 and the average comes after it in 5.
  ASSERT_EQ(grid.GetRows(), 4);
  ASSERT_EQ(grid.GetColumns(), 6) << "name, mark, three years, average";
  EXPECT_EQ(Cell(0, 0), "Formule");
  EXPECT_EQ(Cell(2, 0), "2019");
  EXPECT_EQ(Cell(4, 0), "2021");
  EXPECT_EQ(Cell(5, 0), "Gemiddelde");
  // RowOf is sensitive to case, so finding "NETTO" proves that the formula of 2021 named the row
  // and not "Netto" of 2019.
  const int netto = RowOf("NETTO"), mix = RowOf("Mix"), kapot = RowOf("Kapot");
  ASSERT_GT(netto, 0) << "the last formula of the row names it";
  ASSERT_GT(mix, 0);
  ASSERT_GT(kapot, 0);
  EXPECT_EQ(Cell(0, netto), "NETTO (" + ValutaSymbol(session, true) + ")");
  EXPECT_EQ(Number(2, netto), 10);
  EXPECT_EQ(Cell(3, netto), "") << "no formula of that name in 2020";
  EXPECT_EQ(Number(4, netto), 30);
  // (10 + 30) / 2 = 20; counting the empty 2020 as a zero would give 40 / 3.
  EXPECT_EQ(Number(5, netto), 20) << "the empty year does not count";
  EXPECT_EQ(Cell(3, mix), "Error 3");
  // The numeric cells are 8 and 4, so 12 / 2 = 6.
  EXPECT_EQ(Number(5, mix), 6) << "the error cell does not count";
  EXPECT_EQ(Cell(3, kapot), "Error 3");
  EXPECT_EQ(Number(5, kapot), 0) << "nothing to average";

  // A period without 2019: its formulas keep no row.
  state.StartYear = 2020;
  Fill();
  // Still three rows, as each name also has a formula in 2020 or 2021. Indices 1 and 3 below are
  // the two formulas of 2019, and the columns drop to 2 + 2 + 1 = 5.
  EXPECT_EQ(state.FormulaRows, 3);
  EXPECT_EQ(book.Formules[1].Hoofdformule, 0);
  EXPECT_EQ(book.Formules[3].Hoofdformule, 0);
  EXPECT_EQ(grid.GetColumns(), 5);
}

TEST_F(FormulaList, TheCacheKeepsValuesAndANewDateRecomputesOnlyTheRunningYear) {
  const int f19 = Formula("Dag", 2019, {Datum()});
  const int f20 = Formula("Dag", 2020, {Datum()});
  const int f21 = Formula("Dag", 2021, {Datum()});
  Fill();
  EXPECT_EQ(state.CacheUsed, 3);
  // A year before the running one is evaluated on its 31 December; 2021 uses state.FormulaDate.
  EXPECT_EQ(Number(2, 1), D(2019, 12, 31));
  EXPECT_EQ(Number(4, 1), D(2021, 6, 1));
  Fill();
  EXPECT_EQ(state.CacheUsed, 3) << "the second fill takes the cache";

  state.FormulaDate = D(2021, 3, 1);
  // Clears the markers of 2021 alone, so the values of 2019 and 2020 stay in use.
  ClearFormulaMarkers(book, session.SelBoekjaar);
  Fill();
  // The new value takes a fourth slot and does not reuse its old one: CacheUsed counts slots
  // handed out, and may pass the number of formulas.
  EXPECT_EQ(state.CacheUsed, 4) << "only the running year's formula again";
  EXPECT_EQ(Number(4, 1), D(2021, 3, 1));
  EXPECT_EQ(Number(3, 1), D(2020, 12, 31));

  // Formulas come and go while the window is open: no slot passes the formulas, and no formula
  // reads another's value.
  DeleteFormula(book, f19);
  Formula("Dag", 2019, {Getal(7, 5)});
  Fill();
  // Slot numbers run up to Count, so the vector needs Count + 1 elements. The delete moved the
  // records of 2020 and 2021 to indices 1 and 2 and the new one became 3; the three values below
  // show that each still reads its own.
  EXPECT_EQ(state.ValueCache.size(), static_cast<std::size_t>(book.Formules.Count()) + 1);
  for (const WFormula& f : book.Formules) EXPECT_LE(f.Marker, book.Formules.Count());
  EXPECT_EQ(Number(2, 1), 7);
  EXPECT_EQ(Number(3, 1), D(2020, 12, 31));
  EXPECT_EQ(Number(4, 1), D(2021, 3, 1));
  (void)f20;
  (void)f21;
}

TEST_F(FormulaList, ACellGivesItsFormulaAndTheCalculationLineByLine) {
  FormulaTerm open = Getal(2, 3);
  open.HaakjeOpen = 1;
  FormulaTerm close = Getal(3, 2);
  close.HaakjeSluiten = 1;
  // Reads as (2 * 3) - 1 =, which gives the 5 expected in the result row.
  const int f = Formula("Som", 2021, {open, close, Getal(1, 5)});
  book.Formules[f].GebruikEenheid = 1;
  book.Formules[f].Eenheid = "st";
  const int bad = Formula("Fout", 2020, {Getal(1, 5), Getal(1, 1)});
  Fill();
  const int som = RowOf("Som");
  EXPECT_EQ(FormulaAtCell(book, state, grid, state.YearColumn(2021), som), f);
  EXPECT_EQ(FormulaAtCell(book, state, grid, state.YearColumn(2020), som), 0) << "no Som in 2020";
  EXPECT_EQ(FormulaAtCell(book, state, grid, 0, som), 0) << "the name column";
  EXPECT_EQ(FormulaAtCell(book, state, grid, 1, som), 0) << "the mark column";

  TKVGridModel detail{TFormatSettings{}};
  TFormulaCalcLabels labels = FillFormulaCalculation(book, session, state, f, detail);
  EXPECT_EQ(state.DetailFormula, f);
  EXPECT_EQ(labels.Name, "Formule: Som");
  EXPECT_EQ(labels.Year, "Boekjaar: 2021");
  EXPECT_EQ(labels.Date, "Huidige datum:  01-06-2021");
  ASSERT_EQ(detail.GetRows(), 4);
  ASSERT_EQ(detail.GetColumns(), 5);
  EXPECT_EQ(VarToStr(detail.CellData(1, 0), detail.FormatSettings), "(");
  EXPECT_EQ(VarToStr(detail.CellData(3, 1), detail.FormatSettings), ")");
  EXPECT_EQ(VarToStr(detail.CellData(4, 0), detail.FormatSettings), "*");
  EXPECT_EQ(VarToStr(detail.CellData(4, 2), detail.FormatSettings), "=");
  EXPECT_EQ(VarToStr(detail.CellData(0, 3), detail.FormatSettings), "Uitkomst (st)");
  EXPECT_EQ(detail.CellData(2, 3).AsFloat(), 5);
  EXPECT_EQ(VarToStr(detail.CellData(3, 3), detail.FormatSettings), "st");

  labels = FillFormulaCalculation(book, session, state, bad, detail);
  EXPECT_EQ(state.DetailFormula, bad) << "a rejected formula can still be edited";
  // A formula that does not check gets no result row: the error text is in the second of its two
  // rows.
  ASSERT_EQ(detail.GetRows(), 2);
  EXPECT_EQ(VarToStr(detail.CellData(0, 1), detail.FormatSettings),
            "Fout: " + FormulaErrorText(3));

  // Index 0 stands for no formula, the value FormulaAtCell gives for an empty cell. The labels
  // then fall back to fixed texts and one row remains.
  labels = FillFormulaCalculation(book, session, state, 0, detail);
  EXPECT_EQ(state.DetailFormula, 0);
  EXPECT_EQ(labels.Name, "Formule: -");
  EXPECT_EQ(labels.Date, "Formule niet actief geselecteerd boekjaar");
  EXPECT_EQ(detail.GetRows(), 1);
}

TEST_F(FormulaList, OneYearChartsAsBarsAndSeveralAsLines) {
  Formula("A", 2019, {Getal(1, 5)});
  Formula("A", 2021, {Getal(3, 5)});
  Formula("B", 2020, {Getal(1, 5), Getal(1, 1)});  // an error cell charts as 0
  Fill();
  // Nothing marked: the current row is.
  grid.SetCurrentCell(2, RowOf("A"));
  TFormulaChart c = FormulaYearsChart(state, grid);
  EXPECT_FALSE(c.Bars);
  EXPECT_EQ(c.SettingsFile, "Formulelijst.gof");
  EXPECT_EQ(c.XLabels, (std::vector<std::string>{"2019", "2020", "2021"}));
  ASSERT_EQ(c.SerieNames.size(), 1u);
  ASSERT_EQ(c.Points[0].size(), 3u);
  EXPECT_EQ(c.Points[0][0].second, 1);
  // The chart gives 0 for a missing year, unlike the average, which leaves it out.
  EXPECT_EQ(c.Points[0][1].second, 0) << "a year without value";
  EXPECT_EQ(c.Points[0][2].second, 3);
  grid.MarkRow(RowOf("B"));
  // Marking B does not replace A: both rows are charted.
  c = FormulaYearsChart(state, grid);
  ASSERT_EQ(c.SerieNames.size(), 2u);
  EXPECT_EQ(c.Points[1][1].second, 0);

  // With one year there is one point per series, too few for a line, so the chart turns to bars
  // and takes another settings file.
  state.StartYear = state.EndYear = 2021;
  Fill();
  c = FormulaYearsChart(state, grid);
  EXPECT_TRUE(c.Bars);
  EXPECT_EQ(c.SettingsFile, "Formulelijst2.gof");
  EXPECT_EQ(c.PointsPerSeries, 1);
}

TEST_F(FormulaList, TheCourseNeverPassesTodayAndEndsOnItsEndDate) {
  const int f20 = Formula("Dag", 2020, {Datum()});
  const int f21 = Formula("Dag", 2021, {Datum()});
  Fill();
  state.DetailFormula = f21;
  // The formulas share the name "Dag" and so stand in a single row.
  const int row = 1;
  // left and right are grid columns: 2 is 2019, 3 is 2020 and 4 is 2021. first belongs to the
  // first series, last and points to the last one. From 1 January to 1 June 2021 is 151 days:
  // steps of 7 give 22 points, and the end date, which no step hits, makes 23. From 1 January
  // 2019, step 12 of 31 days is 8 January 2020, the first day with a "Dag"; steps 12 to 24 are 13
  // points and the end date makes 14.
  struct Case {
    const char* what;
    int left, right, interval;
    bool dagInJaar;
    TDateTime today;
    std::size_t series;
    TDateTime first, last;
    std::size_t points;  // of the last series
  } cases[] = {
      {"this year up to today", 4, 4, 7, false, D(2021, 6, 1), 1, D(2021, 1, 1), D(2021, 6, 1), 23},
      {"an interval longer than the period", 4, 4, 31, false, D(2021, 1, 10), 1, D(2021, 1, 1), D(2021, 1, 10), 2},
      // From 1 January 2019 every 31 days; 2019 has no "Dag", so its days give no points.
      {"the name column counts as the first year", 0, 4, 31, false, D(2021, 2, 1), 1, D(2020, 1, 8),
       D(2021, 2, 1), 14},
      {"per year against the day", 3, 4, 31, true, D(2021, 2, 1), 2, 1, 32, 2},
  };
  for (const Case& c : cases) {
    state.Interval = c.interval;
    state.DagInJaar = c.dagInJaar;
    // Today is an argument, so each case can set its own while the session's clock stays on 1 June
    // 2021.
    const TFormulaChart chart = FormulaCourseChart(book, session, state, grid, c.left, c.right, row, c.today);
    ASSERT_EQ(chart.Points.size(), c.series) << c.what;
    const auto& pts = chart.Points.back();
    ASSERT_EQ(pts.size(), c.points) << c.what;
    // In the last case x is the day in the year: 1 and 1 + 31 = 32, which is 1 February. That step
    // falls on the end date itself, so it is not added twice.
    EXPECT_EQ(pts.back().first, c.last) << c.what;
    EXPECT_EQ(chart.Points.front().front().first, c.first) << c.what;
    for (const auto& series : chart.Points)
      for (const auto& p : series) {
        // Here x is a day in the year while the value is still a full date number, so the two
        // cannot be compared.
        if (c.dagInJaar) continue;
        EXPECT_LE(p.first, c.today) << c.what;
        EXPECT_EQ(p.second, p.first) << c.what << ": the value of that day";
      }
    EXPECT_EQ(chart.DateAxis, !c.dagInJaar);
  }
  (void)f20;

  // A formula that does not check gives no course.
  book.Formules[f21].Terms[0].Bewerkingsteken = 5;
  book.Formules[f21].Terms[1] = Getal(1, 1);
  // Two lines with "=" on the first no longer check. The grid is not filled again, so the chart
  // must check the formula at the call and not rely on the cells.
  book.Formules[f21].TermCount = 2;
  EXPECT_TRUE(FormulaCourseChart(book, session, state, grid, 4, 4, row, D(2021, 6, 1)).Points.empty());
}

TEST_F(FormulaList, ThePeriodAndOptionsAreRememberedInTheWindowsWords) {
  TFormDataEntry e{};
  TFormulaListState s;
  // The entry is all zero and not marked in use, so both years take the default passed in, 2021.
  ReadFormulaListData(e, s, 2021);
  EXPECT_EQ(s.StartYear, 2021);
  EXPECT_EQ(s.EndYear, 2021);
  s.StartYear = 2019;
  s.EndYear = 2020;
  s.Interval = 14;
  s.DagInJaar = true;
  s.Averages = true;
  s.PanelWidth = 420;
  WriteFormulaListData(e, s);
  // Without this mark the entry counts as empty and reading it back would give the defaults again.
  e[kFdInUse] = 1;
  // The year is stored low byte first: 2019 is 227 + 7 * 256.
  EXPECT_EQ(e[kFdOwnArea + 6] | (e[kFdOwnArea + 7] << 8), 2019) << "byte 23 of the entry";
  TFormulaListState r;
  ReadFormulaListData(e, r, 2021);
  EXPECT_EQ(r.StartYear, 2019);
  EXPECT_EQ(r.EndYear, 2020);
  EXPECT_EQ(r.Interval, 14);
  EXPECT_TRUE(r.DagInJaar);
  EXPECT_TRUE(r.Averages);
  EXPECT_EQ(r.PanelWidth, 420);

  // A period outside the book years settles; a start formula's year is taken in.
  r.StartYear = 2030;
  r.EndYear = 2018;
  // The book runs from 2019 to 2021, so 2030 and 2018 are both outside it. Both ends settle on
  // 2021; the 2018 does not become the nearest book year, 2019.
  SettleFormulaPeriod(book, session, r);
  EXPECT_EQ(r.StartYear, 2021);
  EXPECT_EQ(r.EndYear, 2021);
  r.StartFormula = Formula("Oud", 2019, {});
  // The start formula is of 2019, before the settled period, so StartYear moves back to take it
  // in.
  SettleFormulaPeriod(book, session, r);
  EXPECT_EQ(r.StartYear, 2019);
  EXPECT_EQ(DefaultFormulaDate(book, D(2021, 6, 1)), D(2021, 6, 1));
  // Today in 2024 lies past the last book year, so the date stops at the end of 2021; inside the
  // book years it is today itself.
  EXPECT_EQ(DefaultFormulaDate(book, D(2024, 6, 1)), D(2021, 12, 31));
}

}  // namespace
}  // namespace kv
