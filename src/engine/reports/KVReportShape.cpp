/*
 * Reshapes the report worksheet and works out what its charts need from the cells. Row and column
 * edits first move cells with their formats, in an order that never overwrites a cell still to be
 * copied, and then correct formulas and chart references in one pass over the result. Questions to
 * the user come before the first change, so a refusal leaves the sheet as it was. Charts number
 * their series from 1 and take a 0 in a range as not set. Chart values are read through the view,
 * and error codes through the sheet.
 */
#include "engine/reports/KVReportShape.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <type_traits>

#include "engine/platform/KVBinary.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

bool ShapeRowHasText(const TReportSheet& sheet, int row) {
  for (int c = 1; c <= sheet.ColCount; ++c)
    if (!sheet.Cell(c, row).Text.empty()) return true;
  return false;
}

bool ShapeColumnHasText(const TReportSheet& sheet, int column) {
  for (int r = 1; r <= sheet.RowCount; ++r)
    if (!sheet.Cell(column, r).Text.empty()) return true;
  return false;
}

// The whole entry moves, its ListEndRow included, so that number is still the old one until
// ShiftListEndRows runs. In the view just the format follows; the shown text and value stay behind
// and are out of date until the view is filled again.
void ShapeCopyCell(TReportShape& s, int fromCol, int fromRow, int toCol, int toRow) {
  s.Sheet.Cell(toCol, toRow) = s.Sheet.Cell(fromCol, fromRow);
  s.View.Cell(toCol, toRow).Flags = s.View.Cell(fromCol, fromRow).Flags;
  s.View.Cell(toCol, toRow).Decimals = s.View.Cell(fromCol, fromRow).Decimals;
}

void ShapeEmptyCell(TReportShape& s, int col, int row, uint32_t flags) {
  s.Sheet.Cell(col, row) = ReportEntry{};
  s.View.Cell(col, row).Flags = flags;
  s.View.Cell(col, row).Decimals = 0;
}

// Every formula of the used sheet after a shift; each refusal is that formula's own.
void ShapeAdjustFormulas(TReportShape& s, int columnShift, int firstColumn, int rowShift, int firstRow) {
  // Runs after the cells have moved, so a formula is met once, at its new place. A shift of 0
  // leaves that direction alone.
  for (int c = 1; c <= s.Sheet.ColCount; ++c)
    for (int r = 1; r <= s.Sheet.RowCount; ++r) {
      std::string& text = s.Sheet.Cell(c, r).Text;
      if (!text.empty())
        AdjustFormulaAddresses(text, columnShift, firstColumn, rowShift, firstRow, s.Sheet.ColCount, s.Sheet.RowCount);
    }
  ChangeReportChartsRefs(s.Charts, columnShift, rowShift, firstRow, firstColumn, true, s.Sheet.ColCount,
                         s.Sheet.RowCount);
}

// Even reading a height may grow the vector, with default heights. The returned reference holds
// just until a later call grows it again.
int& ShapeHeight(TReportShape& s, int row) {
  if (s.RowHeights.size() <= static_cast<std::size_t>(row))
    s.RowHeights.resize(static_cast<std::size_t>(row) + 1, s.DefaultRowHeight);
  return s.RowHeights[static_cast<std::size_t>(row)];
}

// A blank text counts as 0 and succeeds. Otherwise the whole text must be used up by strtod, which
// expects '.' in the C locale: with a comma as separator "12,5" gives 12.5, while "12,5 kg" stops
// at the blank and fails.
bool ShapeParseNumber(const std::string& text, const TFormatSettings& fs, double& value) {
  std::string t = text;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) {
    value = 0;
    return true;
  }
  for (char& ch : t)
    if (ch == fs.DecimalSeparator) ch = '.';
  char* end = nullptr;
  value = std::strtod(t.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

// ---- Rows and columns ------------------------------------------------------------------------------

bool InsertReportRows(TReportShape& s, int top, int n) {
  const int rows = s.Sheet.RowCount, cols = s.Sheet.ColCount;
  if (n < 1 || top < 1 || top > rows) return false;
  // Limits n to the rows from top to the end: with 10 rows, top 9 and n 5, n becomes 2.
  n = std::min(n, rows - top + 1);
  bool loses = false;
  for (int r = rows - n + 1; r <= rows && !loses; ++r) loses = ShapeRowHasText(s.Sheet, r);
  if (loses && !AskConfirmation(kReportInsertRowsLoses)) return false;
  // From the bottom up, since source and target overlap: with 10 rows, top 3 and n 2, row 8 goes
  // to 10 first and row 3 to 5 last. Top down would overwrite row 5 before it was copied to 7.
  for (int r = rows - n; r >= top; --r) {
    for (int c = 1; c <= cols; ++c) ShapeCopyCell(s, c, r, c, r + n);
    ShapeHeight(s, r + n) = ShapeHeight(s, r);
  }
  // The row that stood at top is now at top + n, so the formats are read there. When n reaches the
  // last row nothing has moved, and row top still holds its own flags.
  for (int r = top; r < top + n; ++r) {
    for (int c = 1; c <= cols; ++c) {
      // The new rows keep the formats of the row they were inserted above.
      const uint32_t flags = s.View.Cell(c, top + n <= rows ? top + n : top).Flags;
      ShapeEmptyCell(s, c, r, flags);
    }
    ShapeHeight(s, r) = s.DefaultRowHeight;
  }
  // Comes after the move, because the new end is clamped against the row where the list cell now
  // stands.
  ShiftListEndRows(s.Sheet, top, n);
  ShapeAdjustFormulas(s, 0, 0, n, top);
  return true;
}

void DeleteReportRows(TReportShape& s, int top, int n) {
  const int rows = s.Sheet.RowCount, cols = s.Sheet.ColCount;
  if (n < 1 || top < 1 || top > rows) return;
  n = std::min(n, rows - top + 1);
  // Top down here, for the same overlap: with top 3 and n 2, row 5 goes to 3 before row 7 takes
  // its place in 5.
  for (int r = top; r <= rows - n; ++r) {
    for (int c = 1; c <= cols; ++c) ShapeCopyCell(s, c, r + n, c, r);
    ShapeHeight(s, r) = ShapeHeight(s, r + n);
  }
  for (int r = rows - n + 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) ShapeEmptyCell(s, c, r, 0);
  ShiftListEndRows(s.Sheet, top, -n);
  ShapeAdjustFormulas(s, 0, 0, -n, top);
}

// Works as InsertReportRows does, turned to columns. List ends are row numbers and the shape holds
// no column widths, so neither needs a step here.
bool InsertReportColumns(TReportShape& s, int left, int n) {
  const int rows = s.Sheet.RowCount, cols = s.Sheet.ColCount;
  if (n < 1 || left < 1 || left > cols) return false;
  n = std::min(n, cols - left + 1);
  bool loses = false;
  for (int c = cols - n + 1; c <= cols && !loses; ++c) loses = ShapeColumnHasText(s.Sheet, c);
  if (loses && !AskConfirmation(kReportInsertColumnsLoses)) return false;
  for (int c = cols - n; c >= left; --c)
    for (int r = 1; r <= rows; ++r) ShapeCopyCell(s, c, r, c + n, r);
  for (int c = left; c < left + n; ++c)
    for (int r = 1; r <= rows; ++r) {
      const uint32_t flags = s.View.Cell(left + n <= cols ? left + n : left, r).Flags;
      ShapeEmptyCell(s, c, r, flags);
    }
  ShapeAdjustFormulas(s, n, left, 0, 0);
  return true;
}

void DeleteReportColumns(TReportShape& s, int left, int n) {
  const int rows = s.Sheet.RowCount, cols = s.Sheet.ColCount;
  if (n < 1 || left < 1 || left > cols) return;
  n = std::min(n, cols - left + 1);
  for (int c = left; c <= cols - n; ++c)
    for (int r = 1; r <= rows; ++r) ShapeCopyCell(s, c + n, r, c, r);
  for (int c = cols - n + 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) ShapeEmptyCell(s, c, r, 0);
  ShapeAdjustFormulas(s, -n, left, 0, 0);
}

// ---- The size -----------------------------------------------------------------------------------------

TReportResizeCheck CheckReportResize(const TReportSheet& sheet, const std::vector<TReportChart>& charts, int rows,
                                     int columns) {
  TReportResizeCheck check;
  for (int r = rows + 1; r <= sheet.RowCount && !check.LosesData; ++r)
    for (int c = 1; c <= sheet.ColCount && !check.LosesData; ++c) check.LosesData = !sheet.Cell(c, r).Text.empty();
  for (int c = columns + 1; c <= sheet.ColCount && !check.LosesData; ++c)
    for (int r = 1; r <= sheet.RowCount && !check.LosesData; ++r) check.LosesData = !sheet.Cell(c, r).Text.empty();
  for (const TReportChart& chart : charts) {
    check.ChartRows = std::max(check.ChartRows, chart.AreaBottom);
    check.ChartColumns = std::max(check.ChartColumns, chart.AreaRight);
  }
  return check;
}

bool ResizeReport(TReportShape& s, TReportHeader& header, int& rows, int& columns) {
  rows = std::clamp(rows, kReportMinRows, kReportRows);
  columns = std::clamp(columns, kReportMinColumns, kReportColumns);
  const TReportResizeCheck check = CheckReportResize(s.Sheet, s.Charts, rows, columns);
  if (check.LosesData && !AskConfirmation(kReportShrinkLoses)) {
    rows = s.Sheet.RowCount;
    columns = s.Sheet.ColCount;
    return false;
  }
  // The request is raised to the reach of the charts, but the worksheet keeps its old size; the
  // caller has to call again to apply it. With a chart down to row 30, a request for 20 rows comes
  // back as 30.
  if (columns < check.ChartColumns || rows < check.ChartRows) {
    columns = std::max(columns, check.ChartColumns);
    rows = std::max(rows, check.ChartRows);
    ShowWarning(kReportShrinkUnderChart);
    return false;
  }
  // The header stores a height per row from index 0, in one byte each, hence r - 1 and the clamp
  // to 1..255. Rows that existed before keep theirs.
  for (int r = header.RowCount + 1; r <= rows; ++r)
    header.RowHeights[static_cast<std::size_t>(r - 1)] = static_cast<uint8_t>(std::clamp(s.DefaultRowHeight, 1, 255));
  // The cells that go keep their texts but not their formats.
  for (int c = 1; c <= kReportColumns; ++c)
    for (int r = 1; r <= kReportRows; ++r)
      if (c > columns || r > rows) {
        s.View.Cell(c, r).Flags = 0;
        s.View.Cell(c, r).Decimals = 0;
      }
  header.RowCount = static_cast<uint16_t>(rows);
  header.ColCount = static_cast<uint16_t>(columns);
  s.Sheet.RowCount = static_cast<uint16_t>(rows);
  s.Sheet.ColCount = static_cast<uint16_t>(columns);
  return true;
}

// ---- Charts ---------------------------------------------------------------------------------------------

TReportChart NewReportChart(const TGridRect& area) {
  TReportChart c;
  ResetGraphSettings(c.Settings, c.Background);
  c.ChartKind = rckXY;
  c.SerieInColumns.fill(1);
  c.SerieInColumns[0] = 0;
  c.AreaLeft = area.Left;
  c.AreaTop = area.Top;
  c.AreaRight = area.Right;
  c.AreaBottom = area.Bottom;
  return c;
}

bool ReportChartAreaLargeEnough(const TGridRect& selection) {
  // The bounds are inclusive, so a difference of 2 means 3 columns and one of 5 means 6 rows: rows
  // 1..6 pass, rows 1..5 do not.
  return selection.Right - selection.Left > 1 && selection.Bottom - selection.Top > 4;
}

bool ChangeReportChartRefs(TReportChart& chart, int index, int columnShift, int rowShift, int firstRow,
                           int firstColumn, bool moveArea, int colCount, int rowCount) {
  TReportChart moved = chart;
  bool valid = true;
  // The sum is formed in int, so a value that drops below 1 is caught before the cast back to the
  // field's own type. A 0 is an unset field and stays 0.
  const auto shiftRow = [&](auto& value) {
    if (value == 0 || value < firstRow) return;
    const int v = static_cast<int>(value) + rowShift;
    if (v < 1 || v > rowCount) valid = false;
    else value = static_cast<std::remove_reference_t<decltype(value)>>(v);
  };
  const auto shiftColumn = [&](auto& value) {
    if (value == 0 || value < firstColumn) return;
    const int v = static_cast<int>(value) + columnShift;
    if (v < 1 || v > colCount) valid = false;
    else value = static_cast<std::remove_reference_t<decltype(value)>>(v);
  };
  if (moveArea) {
    shiftRow(moved.AreaTop);
    shiftRow(moved.AreaBottom);
    shiftColumn(moved.AreaLeft);
    shiftColumn(moved.AreaRight);
  }
  for (int s = 1; s <= kReportChartSeries; ++s) {
    const auto k = static_cast<std::size_t>(s);
    if (moved.YRange[k].Line == 0) continue;
    for (TReportRange* r : {&moved.XRange[k], &moved.YRange[k]}) {
      // When a series runs in columns, Line is a column and First and Last are rows; otherwise the
      // reverse. Both ends shift separately, so a range can grow: First 2 and Last 10 with 2 rows
      // inserted at 5 give 2..12.
      if (moved.InColumns(s)) {
        shiftColumn(r->Line);
        shiftRow(r->First);
        shiftRow(r->Last);
      } else {
        shiftRow(r->Line);
        shiftColumn(r->First);
        shiftColumn(r->Last);
      }
    }
  }
  if (!valid) {
    ShowError("Fout tijdens het aanpassen van de verwijzingen voor grafiek " + std::to_string(index) + "!");
    return false;
  }
  // The names and titles that refer to cells follow too; each refusal is that text's own.
  for (int s = 1; s <= 20; ++s) {
    std::string& name = moved.SerieNames[static_cast<std::size_t>(s)];
    if (!name.empty() && name[0] == '=')
      AdjustFormulaAddresses(name, columnShift, firstColumn, rowShift, firstRow, colCount, rowCount);
  }
  TGraphTitles& t = moved.Titles;
  for (std::string* title : {&t.Header1, &t.Header2, &t.YTitle, &t.Y2Title, &t.XTitle})
    if (!title->empty() && (*title)[0] == '=')
      AdjustFormulaAddresses(*title, columnShift, firstColumn, rowShift, firstRow, colCount, rowCount);
  chart = std::move(moved);
  return true;
}

void ChangeReportChartsRefs(std::vector<TReportChart>& charts, int columnShift, int rowShift, int firstRow,
                            int firstColumn, bool moveArea, int colCount, int rowCount) {
  // The result is not looked at, so a chart that cannot follow reports its own error and the
  // others still move.
  for (std::size_t k = 0; k < charts.size(); ++k)
    ChangeReportChartRefs(charts[k], static_cast<int>(k) + 1, columnShift, rowShift, firstRow, firstColumn, moveArea,
                          colCount, rowCount);
}

TGridRect ReportChartDataExtent(const TReportChart& chart) {
  TGridRect e{100, 1000, 0, 0};
  const auto widen = [&e](const TReportRange& r, bool inColumns) {
    const int col1 = inColumns ? r.Line : r.First, col2 = inColumns ? r.Line : r.Last;
    const int row1 = inColumns ? r.First : r.Line, row2 = inColumns ? r.Last : r.Line;
    e.Left = std::min({e.Left, col1, col2});
    e.Right = std::max({e.Right, col1, col2});
    e.Top = std::min({e.Top, row1, row2});
    e.Bottom = std::max({e.Bottom, row1, row2});
  };
  for (int s = 1; s <= kReportChartSeries; ++s) {
    const auto k = static_cast<std::size_t>(s);
    if (chart.YRange[k].Line == 0) continue;
    widen(chart.YRange[k], chart.InColumns(s));
    // Outside XY charts only the X range of series 1 is read, so the others are not measured.
    if (chart.ChartKind == rckXY || s == 1) widen(chart.XRange[k], chart.InColumns(s));
  }
  return e;
}

bool IsReportSerieComplete(const TReportChart& chart, int serie) {
  const auto k = static_cast<std::size_t>(serie);
  // A line chart shares the X range of series 1; without it no series is complete, whatever the Y
  // ranges hold.
  if (chart.ChartKind == rckLine) return chart.YRange[k].IsSet() && chart.XRange[1].IsSet();
  return chart.YRange[k].IsSet() && chart.XRange[k].IsSet();
}

std::string ResolveReportChartText(const std::string& text, const TReportSheet& sheet, const TReportView& view,
                                   const TFormatSettings& fs) {
  int row = 0, col = 0;
  // A text that is not a plain reference, or that points outside the used sheet, comes back
  // unchanged and uncut; the limit of 60 is for cell contents alone.
  if (!ParseReferenceFormula(text, row, col) || row < 1 || row > sheet.RowCount || col > sheet.ColCount) return text;
  (void)sheet;
  const TReportShown& shown = view.Cell(col, row);
  return CutToShortString(shown.HasValue ? FloatToStr(shown.Value, fs) : shown.Text, 60);
}

TReportChartValues ReportChartValues(const TReportChart& chart, const TReportSheet& sheet, const TReportView& view,
                                     const TFormatSettings& fs) {
  TReportChartValues v;
  v.XYPairs = chart.ChartKind == rckXY;
  v.Names.emplace_back();
  std::vector<int> complete;
  int longest = 0;
  for (int s = 1; s <= kReportChartSeries; ++s)
    if (IsReportSerieComplete(chart, s)) {
      // Complete series are renumbered without gaps: with 1 and 3 complete, series 3 appears as 2
      // in Names and Values.
      complete.push_back(s);
      const TReportRange& x = chart.XRange[static_cast<std::size_t>(v.XYPairs ? s : 1)];
      longest = std::max(longest, static_cast<int>(x.Last) - static_cast<int>(x.First));
    }
  v.Series = static_cast<int>(complete.size());
  v.Points = v.Series > 0 ? longest + 1 : 0;
  for (int s : complete)
    v.Names.push_back(ResolveReportChartText(chart.SerieNames[static_cast<std::size_t>(s)], sheet, view, fs));
  const auto cellShown = [&](int col, int row, std::string& text, double& number, bool& isNumber) {
    const TReportShown& shown = view.Cell(col, row);
    isNumber = shown.HasValue;
    number = shown.Value;
    text = shown.HasValue ? FloatToStr(shown.Value, fs) : shown.Text;
    return sheet.Cell(col, row).ErrorCode == 0;
  };
  // False leaves out a cell in error, while a text that is no number throws and ends the whole
  // build through the catch below. An empty shown text reads as 0.
  const auto numberAt = [&](int col, int row, double& y) {
    std::string text;
    bool isNumber = false;
    if (!cellShown(col, row, text, y, isNumber)) return false;
    if (!isNumber && !ShapeParseNumber(text, fs, y))
      throw std::runtime_error("\"" + text + "\" is geen getal (" + CellAddress(col, row) + ")");
    return true;
  };
  try {
    if (!v.XYPairs) {
      const TReportRange& x1 = chart.XRange[1];
      if (!x1.IsSet()) {
        v.MissingX = true;
        return v;
      }
      const int p0 = x1.First, q = x1.Last;
      if (chart.YRange[1].First != 0)
        for (int r = p0; r <= q; ++r) {
          const int col = chart.InColumns(1) ? x1.Line : r, row = chart.InColumns(1) ? r : x1.Line;
          std::string text;
          double number = 0;
          bool isNumber = false;
          if (cellShown(col, row, text, number, isNumber)) v.Labels.emplace_back(r - p0 + 1, text);
        }
      for (std::size_t k = 0; k < complete.size(); ++k) {
        const int s = complete[k];
        const TReportRange& y = chart.YRange[static_cast<std::size_t>(s)];
        for (int r = p0; r <= q; ++r) {
          // Y cells are paired by their distance from the start of the X range, whose length sets
          // the count; the Y range's Last is not read. With X in rows 2..6 and Y from row 10, r =
          // 4 reads row 12 as point 3.
          const int at = y.First + r - p0;
          const int col = chart.InColumns(s) ? y.Line : at, row = chart.InColumns(s) ? at : y.Line;
          // A Y range that starts near the edge can run past the sheet's capacity, where Cell
          // throws; those points are skipped.
          if (col > kReportColumns || row > kReportRows) continue;
          double value = 0;
          if (numberAt(col, row, value)) v.Values.push_back({static_cast<int>(k) + 1, r - p0 + 1, 0, value});
        }
      }
      return v;
    }
    for (std::size_t k = 0; k < complete.size(); ++k) {
      const int s = complete[k];
      const TReportRange& x = chart.XRange[static_cast<std::size_t>(s)];
      const TReportRange& y = chart.YRange[static_cast<std::size_t>(s)];
      const bool cols = chart.InColumns(s);
      for (int r = x.First; r <= x.Last; ++r) {
        const int at = y.First + r - x.First;
        const int xc = cols ? x.Line : r, xr = cols ? r : x.Line;
        const int yc = cols ? y.Line : at, yr = cols ? at : y.Line;
        if (yc > kReportColumns || yr > kReportRows) continue;
        std::string xText;
        double xValue = 0;
        bool xNumber = false;
        if (!cellShown(xc, xr, xText, xValue, xNumber)) continue;
        double yValue = 0;
        // Checked here because the result of numberAt is not used below: a Y cell in error drops
        // the point.
        if (sheet.Cell(yc, yr).ErrorCode != 0) continue;
        numberAt(yc, yr, yValue);
        const int p = r - x.First + 1;
        // A text in the X cell is replaced by the point's position: X cells 10, "mrt" and 30 give
        // 10, 2 and 30. Skipped points leave a gap, so later ones keep their number.
        v.Values.push_back({static_cast<int>(k) + 1, p, xNumber ? xValue : static_cast<double>(p), yValue});
      }
    }
  } catch (const std::exception& e) {
    // Values gathered before the failure stay in the result, so Error has to be checked before
    // they are used.
    v.Error = e.what();
  }
  return v;
}

// The top left corner of the chart alone decides; AreaRight and AreaBottom play no part, so a
// chart that runs past the page still counts for it.
bool ReportChartOnPage(const TReportChart& chart, int startRow, int startCol, int lastRow, int lastCol) {
  return startCol < chart.AreaLeft && chart.AreaLeft < lastCol && startRow <= chart.AreaTop &&
         chart.AreaTop <= lastRow;
}

}  // namespace kv
