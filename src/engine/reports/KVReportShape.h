// The shape of the report worksheet and its charts: inserting and deleting rows and columns
// (cells, formats, row heights, formula addresses and chart references moving along), the
// worksheet size and what limits it, and the charts laid over cell areas: a new chart, the
// references that follow moved cells, the values a chart takes from the cells, and which page
// prints a chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/reports/KVReportCalc.h"
#include "engine/reports/KVReportFile.h"

namespace kv {

inline constexpr const char* kReportInsertRowsLoses =
    "Het invoegen van de rij(en) zorgt ervoor dat er gegevens onderaan het rapport van het werkblad schuiven en dus "
    "verloren gaan! Wilt u toch doorgaan?";
inline constexpr const char* kReportInsertColumnsLoses =
    "Het invoegen van de kolom(men) zorgt ervoor dat er gegevens rechts in het rapport van het werkblad schuiven en "
    "dus verloren gaan! Wilt u toch doorgaan?";
inline constexpr const char* kReportShrinkLoses =
    "U heeft het rapportwerkblad verkleind. Het gebied dat verwijderd wordt bevat gegevens! Deze zullen verloren "
    "gaan. Wilt u doorgaan?";
inline constexpr const char* kReportShrinkUnderChart =
    "U wilt het werkblad verkleinen. Echter in het te verwijderen gebied bevinden zich grafieken. Dit gebied kan niet "
    "verwijderd worden. Verplaats de grafieken eerst. Het werkblad is zo klein mogelijk gemaakt.";
inline constexpr const char* kReportChartAreaTooSmall =
    "Het geselecteerde gebied voor een grafiek moet minsten 3 kolommen breed en 6 rijen hoog zijn! Selecteer een "
    "groter gebied.";
inline constexpr const char* kReportTooManyCharts =
    "Een rapport kan niet meer dan 8 grafieken bevatten! Verwijder eerst een andere grafiek.";
inline constexpr const char* kReportNoChartSelected = "Geen grafiek geselecteerd!";
inline constexpr int kReportMinRows = 10;
// The grid's flag of the cells a chart lies over.
inline constexpr uint32_t kReportChartAreaMark = 0x20000000u;
inline constexpr int kReportMinColumns = 5;

// The worksheet and what moves with its rows and columns.
struct TReportShape {
  TReportSheet& Sheet;
  TReportView& View;
  std::vector<int>& RowHeights;  // the grid's, index 0..RowCount
  std::vector<TReportChart>& Charts;
  int DefaultRowHeight = 24;
};

// Rows top..top+n-1 inserted: the rows below move down n (the last n are lost, after the
// question when they hold texts), the new rows are empty with the formats of the row they were
// inserted above; formulas and charts follow. False when the user declined.
bool InsertReportRows(TReportShape& shape, int top, int n);
// Rows top..top+n-1 deleted: the rows below move up, the last n become empty without formats.
void DeleteReportRows(TReportShape& shape, int top, int n);
bool InsertReportColumns(TReportShape& shape, int left, int n);
void DeleteReportColumns(TReportShape& shape, int left, int n);

// What a new size would cost.
struct TReportResizeCheck {
  bool LosesData = false;  // a text lies in the rows or columns that would go
  int ChartRows = 0;       // the worksheet cannot be made smaller than the charts reach
  int ChartColumns = 0;
};
TReportResizeCheck CheckReportResize(const TReportSheet& sheet, const std::vector<TReportChart>& charts, int rows,
                                     int columns);

// "Aanpassen": the question when data would go (false on "Nee", `rows` and `columns` back to the
// current size); the boxes raised to the charts with the warning (false, nothing changed);
// otherwise the new size with the formats of cells outside it dropped, added rows of the
// default height in the header. True when the size was applied.
bool ResizeReport(TReportShape& shape, TReportHeader& header, int& rows, int& columns);

// ---- Charts --------------------------------------------------------------------------------------

// A chart of the default layout over `area` (columns Left..Right, rows Top..Bottom): an XY
// chart, every series in columns and unset.
TReportChart NewReportChart(const TGridRect& area);
// Whether a selection may carry a new chart: at least 3 columns and 6 rows.
bool ReportChartAreaLargeEnough(const TGridRect& selection);

// Moves chart `index`'s references after rows or columns were inserted or deleted (MoveArea)
// or cells were moved: a column at or after `firstColumn` by `columnShift`, a row at or after
// `firstRow` by `rowShift`. Everything is computed first; when any moved value would leave the
// used worksheet nothing changes, the error is shown and the result is false.
bool ChangeReportChartRefs(TReportChart& chart, int index, int columnShift, int rowShift, int firstRow,
                           int firstColumn, bool moveArea, int colCount, int rowCount);
void ChangeReportChartsRefs(std::vector<TReportChart>& charts, int columnShift, int rowShift, int firstRow,
                            int firstColumn, bool moveArea, int colCount, int rowCount);

// Columns Left..Right and rows Top..Bottom that a chart's set ranges use (Left 100, Top 1000,
// Right 0, Bottom 0 when none).
TGridRect ReportChartDataExtent(const TReportChart& chart);
// Whether series `serie` takes part in the chart.
bool IsReportSerieComplete(const TReportChart& chart, int serie);

// The values of a chart as its engine takes them.
struct TReportChartPoint {
  int Serie = 0, Point = 0;
  double X = 0, Y = 0;
};
struct TReportChartValues {
  int Series = 0;   // complete series, numbered 1.. in series order
  int Points = 0;
  bool XYPairs = true;  // an XY chart; a line chart takes labels and Y values per point
  std::vector<std::string> Names;                      // [0..Series], [0] unused
  std::vector<std::pair<int, std::string>> Labels;     // point, label
  std::vector<TReportChartPoint> Values;
  bool MissingX = false;  // a line chart without the X range of series 1
  std::string Error;      // what stopped the build (a value that is not a number)
};
// Reads the shown values of the cells (`fs` turns shown numbers into label texts).
TReportChartValues ReportChartValues(const TReportChart& chart, const TReportSheet& sheet, const TReportView& view,
                                     const TFormatSettings& fs);
// A title or series name that refers to a cell shows that cell's text (60 characters).
std::string ResolveReportChartText(const std::string& text, const TReportSheet& sheet, const TReportView& view,
                                   const TFormatSettings& fs);

// Whether a page holding columns startCol..lastCol and rows startRow..lastRow prints the chart.
bool ReportChartOnPage(const TReportChart& chart, int startRow, int startCol, int lastRow, int lastCol);

}  // namespace kv
