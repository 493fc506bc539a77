/*
 * Adds up a period's transactions per code and presents the result as a table, a chart and a
 * selection. CodeTotals does the counting and FillCodeTotalsGrid puts its entries in the grid;
 * CodeTotalsChart and CodeTotalsSelectie then read only that grid, so it must be filled first, and
 * with the same period as they are given. BronTypeMode decides whether a code has one sum or
 * separate income and expenses.
 */
#include "engine/overviews/KVCodeTotalen.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/components/grid/KVCellValue.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::vector<TCodeTotal> CodeTotals(const Book& book, TDateTime start, TDateTime end) {
  std::vector<TCodeTotal> totals;
  std::unordered_map<std::string, std::size_t> byCode;  // upper-cased code -> its entry
  const bool typeMode = book.Opties.BronTypeMode;
  TWOSClassifier classifier(book);
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
    // Both ends of the period count; transactions without a code are left out altogether.
    if (w->Code.empty() || w->Datum < start || w->Datum > end) continue;
    // The size before the push is the index the new entry will get; for a known code try_emplace
    // changes nothing and returns the existing index. Codes differing only in case share one
    // entry, which keeps the spelling met first, and the entries stand in the order of first
    // appearance.
    auto [it, fresh] = byCode.try_emplace(AnsiUpperCase(w->Code), totals.size());
    if (fresh) totals.push_back({w->Code, 0, 0, 0});
    TCodeTotal& t = totals[it->second];
    ++t.Count;
    if (!typeMode) {
      t.Sum1 += w->Bedrag;
      continue;
    }
    const uint8_t kind = classifier.Classify(*w);
    // Any other kind is counted but enters neither sum: 100 of kind 1, 30 of kind 0 and 50 of
    // another kind give Count 3, Sum1 100 and Sum2 30.
    if (kind == 1) t.Sum1 += w->Bedrag;
    if (kind == 0) t.Sum2 += w->Bedrag;
  }
  return totals;
}

std::string CodeTotalsCaption(const Session& session, TDateTime start, TDateTime end) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return "Totalen per code: " + FormatDateTime(fs.ShortDateFormat, start, fs) + " t/m " +
         FormatDateTime(fs.ShortDateFormat, end, fs);
}

void FillCodeTotalsGrid(const Book& book, TDateTime start, TDateTime end, TKVGridModel& g) {
  try {
    const std::vector<TCodeTotal> totals = CodeTotals(book, start, end);
    const bool typeMode = book.Opties.BronTypeMode;
    g.AltFont1.Color = book.Opties.GridPosCurrencyColor;
    g.AltFont2.Color = book.Opties.GridNegCurrencyColor;
    const int items = static_cast<int>(totals.size());
    // CodeTotalsChart recognises the mode by this number of columns, so change both together.
    const int cols = typeMode ? 5 : 3;
    const int rows = std::max(2, 1 + items);
    SizeOverzichtGrid(g, rows, cols, 1);
    g.SetFixedCols(1);
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    g.SetCellFlags(1, rows - 1, 1, 1, cfInteger | cfRightAlign);
    g.SetCellFlags(1, rows - 1, 2, cols - 1, cfCurrency);
    g.SetCellFlags(0, 0, 0, cols - 1, cfText);
    if (typeMode) {
      // The colours are added to the currency flags, so this has to follow the SetCellFlags calls,
      // which set those cells first.
      g.AddCellFlags(1, rows - 1, 2, 2, cfAltFont1);
      g.AddCellFlags(1, rows - 1, 3, 3, cfAltFont2);
    }
    g.CellData(0, 0) = "Code";
    g.CellData(1, 0) = "Aantal";
    if (typeMode) {
      g.CellData(2, 0) = "Inkomsten";
      g.CellData(3, 0) = "Uitgaven";
      g.CellData(4, 0) = "Saldo";
    } else {
      g.CellData(2, 0) = "Total bedrag";
    }
    for (int r = 1; r <= items; ++r) {
      const TCodeTotal& t = totals[static_cast<std::size_t>(r - 1)];
      g.CellData(0, r) = t.Code;
      g.CellData(1, r) = t.Count;
      g.CellData(2, r) = t.Sum1;
      if (typeMode) {
        g.CellData(3, r) = t.Sum2;
        g.CellData(4, r) = t.Sum1 - t.Sum2;
      }
    }
    g.FirstDataRow = 1;
    // Without codes this is 0, below FirstDataRow, so the chart gets no points and the blank row
    // cannot be selected.
    g.LastDataRow = items;
    if (items == 0) g.SetCellFlags(1, 1, 0, cols - 1, cfEmpty);
    if (items > 1 && g.SortMode() != 0) g.Sort(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kCodeTotalsModule, "FillGrid", e.what());
  }
}

TBHChart CodeTotalsChart(const Session& session, const TKVGridModel& g, TDateTime start, TDateTime end) {
  TBHChart c;
  const int series = g.GetColumns() >= 5 ? 3 : 1;
  for (int k = 0; k < series; ++k) {
    c.SerieNames.push_back(VarToStr(g.CellData(2 + k, 0), g.FormatSettings).substr(0, 60));
    c.Values.emplace_back();
  }
  // Walking the shown rows and looking up the stored row of each makes the chart follow the
  // table's sorting. Every row adds one label and one value per series, which keeps the lists
  // equally long.
  for (int shown = g.FirstDataRow; shown <= g.LastDataRow && shown < g.GetRows(); ++shown) {
    const int r = g.GetDataRow(shown);
    c.XLabels.push_back(VarToStr(g.CellData(0, r), g.FormatSettings));
    for (int k = 0; k < series; ++k) c.Values[static_cast<std::size_t>(k)].push_back(CellNumber(g, 2 + k, r));
  }
  c.Title = "Totalen per code";
  c.SubTitle = TotalsPeriodText(session, start, end);
  c.YTitle = "Bedrag (#valuta#)";
  return c;
}

bool CodeTotalsSelectie(const TKVGridModel& g, TDateTime start, TDateTime end, WSelecties& out) {
  const int top = g.Selection.Top;
  // The header, the blank row and a selection outside the data are refused; on false `out` stays
  // untouched, since it is assigned only at the end.
  if (top < g.FirstDataRow || top > g.LastDataRow || top >= g.GetRows()) return false;
  const std::string code = VarToStr(g.CellData(0, g.GetDataRow(top)), g.FormatSettings);
  if (code.empty()) return false;
  WSelecties sel;
  sel.StartDatum = start;
  sel.EindDatum = end;
  sel.Code = CutChars(code, 12);
  sel.MinBedrag = 0;
  sel.MaxBedrag = kTotalsMaxBedrag;
  out = sel;
  return true;
}

}  // namespace kv
