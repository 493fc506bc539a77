// The formula list's logic without a window: the period and its remembered words, the table of
// every formula's value per book year (one row per name, whatever its case; "Error " and the
// code for a formula that does not check; the averages over the numeric year cells), the value
// cache that keeps a formula's value until it is asked anew, the calculation of one formula
// line by line, and what the two charts show (the values of marked rows per year, and the
// course of one formula over the days of a period that never passes today).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/components/grid/KVGridPrint.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

inline constexpr int kFormulaListTag = 28;
inline constexpr int kFormulaListHelp = 7410;
inline constexpr const char* kFormulaListModule = "KV_FormulaList";
inline constexpr const char* kFormulaLineChartFile = "Formulelijst.gof";
inline constexpr const char* kFormulaBarChartFile = "Formulelijst2.gof";
inline constexpr const char* kFormulaCourseChartFile = "FormuleDetails.gof";

struct TFormulaListState {
  int StartYear = 0, EndYear = 0;
  int FormulaRows = 0;
  TDateTime FormulaDate = 0;  // "Huidige datum": the evaluation date of the running year's formulas
  int StartFormula = 0;       // the formula the window was opened on, 0 for none
  int DetailFormula = 0;      // the formula of the calculation shown, 0 for none
  // The value cache: slot i keeps the value of formula i (a formula's Marker is its own index
  // once computed), so no slot ever lies beyond the formulas.
  std::vector<double> ValueCache;
  int CacheUsed = 0;  // computations made since the window opened
  bool Averages = false;      // "Gemiddelden"
  int Interval = 1;           // "Verloop interval (dagen):", 1..31
  bool DagInJaar = false;     // "Verloop versus dag in het jaar"
  int PanelWidth = 0;         // the detail panel's width, 0 = the window's own

  int Columns() const { return EndYear - StartYear + 3 + (Averages ? 1 : 0); }
  int YearColumn(int year) const { return year - StartYear + 2; }
  int YearOfColumn(int col) const { return col + StartYear - 2; }
  bool IsYearColumn(int col) const { return col >= 2 && col <= EndYear - StartYear + 2; }
};

// The remembered words of the window's entry: the period, the detail panel's width, the chart
// interval, the day-of-year option and the averages. Without data both years are `curBoekjaar`.
void ReadFormulaListData(const TFormDataEntry& entry, TFormulaListState& state, int curBoekjaar);
void WriteFormulaListData(TFormDataEntry& entry, const TFormulaListState& state);

// The period made valid: a start outside the book years becomes the current book year, an end
// before the start the last book year; a start formula's year is taken in.
void SettleFormulaPeriod(const Book& book, const Session& session, TFormulaListState& state);
// Today when it lies in the book years, else 31 December of the last book year.
TDateTime DefaultFormulaDate(const Book& book, TDateTime today);

// Every formula's cached value forgotten (year 0), or those of one year.
void ClearFormulaMarkers(Book& book, int year);

// The unit a formula's values are given in: its own, or the display currency's symbol.
std::string FormulaUnit(const Session& session, const WFormula& f);
// The date a formula is evaluated for in the list: "Huidige datum" for the running year's
// formulas, 31 December of its year for the others.
TDateTime FormulaListDate(const Session& session, const TFormulaListState& state, const WFormula& f);

// Fills the table: the rows of the names, their year cells and the averages. `progress` hears
// the text and percentage of each formula computed.
void FillFormulaTable(Book& book, const Session& session, TFormulaListState& state, TKVGridModel& grid,
                      const std::function<void(const std::string&, int)>& progress = {});

// The formula of the shown row's name and the column's year; 0 for the name, mark and averages
// columns and for a name without a formula in that year.
int FormulaAtCell(const Book& book, const TFormulaListState& state, const TKVGridModel& grid, int col, int shownRow);

// The calculation of formula `formula` into the detail grid, with the three labels' texts;
// DetailFormula becomes the formula (0 for none).
struct TFormulaCalcLabels {
  std::string Name, Year, Date;
};
TFormulaCalcLabels FillFormulaCalculation(const Book& book, const Session& session, TFormulaListState& state,
                                          int formula, TKVGridModel& detail);

// A chart as the chart window takes it: per series its name and points (x, y); the point labels
// for a chart by point number.
struct TFormulaChart {
  std::vector<std::string> SerieNames;
  std::vector<std::vector<std::pair<double, double>>> Points;  // per series
  std::vector<std::string> XLabels;                            // per point; empty for an x-y chart
  int PointsPerSeries = 0;
  bool Bars = false;        // bar layout and type
  bool DateAxis = false;    // X values are dates
  std::string SettingsFile;
  std::string Title, SubTitle, YTitle, XTitle;
};

// "Geselecteerde formules": the marked rows (the current row marked first when none is), one
// series each, over the period's years; a one-year period as bars.
TFormulaChart FormulaYearsChart(const TFormulaListState& state, TKVGridModel& grid);

// "Verloop in Boekjaren": the course of the formulas of the selection's top row from 1 January
// of its left column's year to 31 December of its right column's year, but never past today,
// every `Interval` days and always on the end date; per year against the day of the year with
// "Verloop versus dag in het jaar". Named after the calculation shown (DetailFormula); empty (no
// series) without one or when it does not check.
TFormulaChart FormulaCourseChart(const Book& book, const Session& session, const TFormulaListState& state,
                                 const TKVGridModel& grid, int leftCol, int rightCol, int topRow, TDateTime today,
                                 const std::function<void(const std::string&, int)>& progress = {});

// The window's print settings offer font scale, selection, column fit, page scale and headers.
void FormulaListPreparePrintSettings(Book& book);
// Prints a grid of the window (the table or the calculation) under `title` and `subTitle`, with
// `line` (when not "") above it; false when nothing was printed. `routine` names the step in a
// failure's report.
bool PrintFormulaGrid(Book& book, TPrintEngine& engine, const std::string& title, const std::string& subTitle,
                      const std::string& line, TKVGridModel& grid, TKVGridPrinter& printer, const char* routine);

// The texts of the window's commands.
std::string NewFormulaInYearQuestion(int year);
std::string FormulaNotInYearText(const std::string& rowText, int year);
std::string FormulaDateLine(int curBoekjaar, TDateTime date, const TFormatSettings& fs);

}  // namespace kv
