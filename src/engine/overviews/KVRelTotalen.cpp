/*
 * Adds up the transactions between counterparties and sources over a period and presents the sums
 * as a table, a chart and a printout. The stored words are read into the state first, then
 * OpenRelTotals repairs what no longer fits the book, and then FillRelTotalsGrid can run. The fill
 * takes its sums from RelTotals and leaves in RowItems and FilledView what each stored row stands
 * for. The drill-down needs both of these, while the chart works purely from the cells of the
 * filled grid.
 */
#include "engine/overviews/KVRelTotalen.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/components/grid/KVCellValue.h"
#include "engine/components/print/KVPrintEngine.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVOverzichtGrid.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Reading and writing share these positions, so renumbering one would make entries that are
// already stored read back wrongly.
enum TRelTotalsWord : int { rwRelatie = 1, rwPerRelatie = 2, rwBron = 3, rwInactive = 4 };

}  // namespace

// ---- Words and opening --------------------------------------------------------------------------

void ReadRelTotalsFormData(const TFormDataEntry& e, TRelTotalsState& s) {
  // An entry that is not in use leaves the state untouched, so the defaults of TRelTotalsState
  // stay in force.
  if (e[kFdInUse] != 1) return;
  s.RelatieId = FormDataWord(e, rwRelatie);
  s.PerRelatie = FormDataWord(e, rwPerRelatie) == 1;
  s.BronIndex = FormDataWord(e, rwBron);
  s.ShowInactive = FormDataWord(e, rwInactive) == 1;
}

void WriteRelTotalsFormData(TFormDataEntry& e, const TRelTotalsState& s) {
  SetFormDataWord(e, rwRelatie, static_cast<uint16_t>(s.RelatieId & 0xFFFF));
  SetFormDataWord(e, rwPerRelatie, s.PerRelatie ? 1 : 0);
  // The clamp keeps the index within a 16-bit word. A negative index is stored as 0, which
  // OpenRelTotals later replaces by the current source.
  SetFormDataWord(e, rwBron, static_cast<uint16_t>(std::clamp(s.BronIndex, 0, 0xFFFF)));
  SetFormDataWord(e, rwInactive, s.ShowInactive ? 1 : 0);
}

void OpenRelTotals(Book& book, const Session& session, TRelTotalsState& s) {
  if (s.BronIndex < 1 || s.BronIndex > book.Bronnen.Count()) s.BronIndex = CurrentBronIndex(book, session);
  s.StartDate = EncodeDate(session.CurBoekjaar, 1, 1);
  s.EndDate = EncodeDate(session.CurBoekjaar, 12, 31);
  const int i = FindRelatieIndex(book, s.RelatieId);
  if (i > 0) {
    // Without this the list from RelTotalsRelatieList would leave out the very counterparty that
    // the state points at.
    if (book.Relaties[i].Categorie == 99) s.ShowInactive = true;
  } else {
    s.RelatieId = FirstRelatieId(book);
  }
  // No table belongs to this opening yet; the next fill sets the view.
  s.FilledView = rtvNone;
}

std::vector<TRelTotalsRelatie> RelTotalsRelatieList(const Book& book, bool showInactive) {
  std::vector<TRelTotalsRelatie> list;
  for (int i = 1; i <= book.Relaties.Count(); ++i) {
    const KVRelaties& r = book.Relaties[i];
    if (showInactive || r.Categorie != 99) list.push_back({r.Nummer, RelatieDisplayName(r)});
  }
  return list;
}

std::string RelTotalsCaption(const Book& book, const TRelTotalsState& s, const std::string& relatieText) {
  std::string t = "Relatie versus Bron - Totalen per ";
  if (s.PerRelatie) return t + "relatie \"" + relatieText + "\"";
  // An index outside the book gives an empty name instead of a read outside the sources.
  const std::string naam = book.Bronnen.Valid(s.BronIndex) ? book.Bronnen[s.BronIndex].Naam : std::string();
  return t + "bron \"" + naam + "\"";
}

std::string TotalsPeriodText(const Session& session, TDateTime start, TDateTime end) {
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  return "Periode: " + FormatDateTime(fs.ShortDateFormat, start, fs) + " t/m " + FormatDateTime(fs.ShortDateFormat, end, fs);
}

// ---- The totals ---------------------------------------------------------------------------------

std::vector<std::array<double, 2>> RelTotals(const Book& book, const TRelTotalsState& s) {
  const bool perRelatie = s.PerRelatie;
  const int n = perRelatie ? book.Bronnen.Count() : book.Relaties.Count();
  // One entry more than there are candidates, so that the 1-based places in the book serve as row
  // numbers directly.
  std::vector<std::array<double, 2>> t(static_cast<std::size_t>(n) + 1, {0.0, 0.0});
  const bool typeMode = book.Opties.BronTypeMode;
  TWOSClassifier classifier(book);
  // The counterparty of each number, as FindRelatieIndex finds it: the first with that number.
  std::unordered_map<int32_t, int> relatieIndex;
  // Runs from back to front so that the first of two equal numbers wins: with number 12 at places
  // 3 and 7, place 7 is entered first and then overwritten by 3.
  if (!perRelatie)
    for (int i = book.Relaties.Count(); i >= 1; --i) relatieIndex[book.Relaties[i].Nummer] = i;
  // Amounts for a row outside 1..n are dropped, for instance when a transaction has source 0 on
  // one side.
  const auto add = [&t, n](int row, int col, double amount) {
    if (row >= 1 && row <= n) t[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] += amount;
  };
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) {
    // Both end dates belong to the period.
    if (w->Datum < s.StartDate || w->Datum > s.EndDate) continue;
    if (perRelatie) {
      if (w->RelatieNummer != s.RelatieId) continue;
      // Kind 1 counts only in column 0, at the source the money leaves; kind 0 only in column 1,
      // at the source it goes to; kind 2 counts in both. Outside type mode everything is kind 2,
      // so 50 from source 3 to source 5 adds 50 to column 0 of row 3 and 50 to column 1 of row 5.
      const uint8_t kind = typeMode ? classifier.Classify(*w) : 2;
      if (kind == 1 || kind == 2) add(w->VanBron, 0, w->Bedrag);
      if (kind == 0 || kind == 2) add(w->NaarBron, 1, w->Bedrag);
    } else {
      if (w->RelatieNummer <= 0) continue;
      if (w->VanBron != s.BronIndex && w->NaarBron != s.BronIndex) continue;
      const auto it = relatieIndex.find(w->RelatieNummer);
      if (it == relatieIndex.end()) continue;
      const int row = it->second;
      // In type mode the kind picks the column, whichever side the chosen source is on; otherwise
      // the side picks it.
      if (typeMode) {
        const uint8_t kind = classifier.Classify(*w);
        if (kind == 1 || kind == 2) add(row, 0, w->Bedrag);
        if (kind == 0 || kind == 2) add(row, 1, w->Bedrag);
      } else {
        // Two separate tests, because a transaction with the chosen source on both sides belongs
        // in both columns and then leaves the balance unchanged.
        if (w->VanBron == s.BronIndex) add(row, 0, w->Bedrag);
        if (w->NaarBron == s.BronIndex) add(row, 1, w->Bedrag);
      }
    }
  }
  return t;
}

void FillRelTotalsGrid(const Book& book, TRelTotalsState& s, TKVGridModel& g) {
  try {
    s.FilledView = s.PerRelatie ? rtvPerRelatie : rtvPerBron;
    // Entry 0 is a filler, so that stored row r finds its candidate at RowItems[r].
    s.RowItems.assign(1, 0);
    const std::vector<std::array<double, 2>> t = RelTotals(book, s);
    const bool typeMode = book.Opties.BronTypeMode;
    g.AltFont1.Color = book.Opties.GridPosCurrencyColor;
    g.AltFont2.Color = book.Opties.GridNegCurrencyColor;
    // The sum is tested, not each column: 80 and -80 cancel out and get no row.
    for (std::size_t i = 1; i < t.size(); ++i)
      if (t[i][0] + t[i][1] > 0) s.RowItems.push_back(static_cast<int>(i));
    const int items = static_cast<int>(s.RowItems.size()) - 1;
    // At least one row stays under the header. Three items in type mode give 1 + 3 + 1 = 5 rows;
    // no items give 2 in either mode.
    const int rows = std::max(2, 1 + items + (typeMode ? 1 : 0));
    SizeOverzichtGrid(g, rows, 4, 1);
    g.SetFixedCols(1);
    // The flag calls take rows before columns, while CellData takes the column first. The header
    // row comes last because the first call for columns 1 to 3 must not decide its flags.
    g.SetCellFlags(0, rows - 1, 0, 0, cfText);
    g.SetCellFlags(1, rows - 1, 1, 3, cfCurrency);
    g.SetCellFlags(0, 0, 0, 3, cfText);
    if (typeMode && rows > 1) {
      g.AddCellFlags(1, rows - 1, 1, 1, cfAltFont1);
      g.AddCellFlags(1, rows - 1, 2, 2, cfAltFont2);
    }
    const std::string bronNaam = book.Bronnen.Valid(s.BronIndex) ? book.Bronnen[s.BronIndex].Naam : std::string();
    g.CellData(0, 0) = s.PerRelatie ? "Bron" : "Relatie";
    if (typeMode) {
      g.CellData(1, 0) = "Inkomsten";
      g.CellData(2, 0) = "Uitgaven";
    } else if (s.PerRelatie) {
      g.CellData(1, 0) = "Van bron";
      g.CellData(2, 0) = "Naar bron";
    } else {
      g.CellData(1, 0) = "Van " + bronNaam;
      g.CellData(2, 0) = "Naar " + bronNaam;
    }
    g.CellData(3, 0) = "Saldo";
    for (int r = 1; r <= items; ++r) {
      const int i = s.RowItems[static_cast<std::size_t>(r)];
      const std::array<double, 2>& v = t[static_cast<std::size_t>(i)];
      g.CellData(0, r) = s.PerRelatie ? book.Bronnen[i].Naam : RelatieDisplayName(book.Relaties[i]);
      g.CellData(1, r) = v[0];
      g.CellData(2, r) = v[1];
      g.CellData(3, r) = v[0] - v[1];
    }
    g.FirstDataRow = 1;
    // "Totaal" stays outside the data rows, and without items the range 1..0 is empty, so the
    // chart's loop does not run.
    g.LastDataRow = items;
    if (typeMode) {
      const int total = items + 1;
      AddRowFlags(g, total, cfThickTop | cfBold);
      g.CellData(0, total) = "Totaal";
      // Without items there is no range to add up, so the zeros are written directly.
      if (items > 0)
        g.ColumnTotals(1, 3, 1, items, false);
      else
        for (int c = 1; c <= 3; ++c) g.CellData(c, total) = 0.0;
    } else if (items == 0) {
      g.SetCellFlags(1, 1, 0, 3, cfEmpty);
    }
    if (items > 1 && g.SortMode() != 0) g.Sort(false);
  } catch (const std::exception& e) {
    ReportError(ekProcedure, kRelTotalsModule, "FillGrid", e.what());
  }
}

// ---- The chart ----------------------------------------------------------------------------------

TBHChart RelTotalsChart(const TKVGridModel& g) {
  TBHChart c;
  c.XLabels = {VarToStr(g.CellData(1, 0), g.FormatSettings), VarToStr(g.CellData(2, 0), g.FormatSettings)};
  c.YTitle = " ";
  struct TRow {
    std::string Naam;
    double A = 0, B = 0;
  };
  std::vector<TRow> rows;
  // The second bound guards against a data range that reaches past the grid's rows.
  for (int r = g.FirstDataRow; r <= g.LastDataRow && r < g.GetRows(); ++r)
    rows.push_back({VarToStr(g.CellData(0, r), g.FormatSettings), CellNumber(g, 1, r), CellNumber(g, 2, r)});
  // The stable sort keeps rows of equal size in the order of the table. Absolute values let a
  // large negative amount rank as high as a positive one.
  std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
    return std::fabs(a.A) + std::fabs(a.B) > std::fabs(b.A) + std::fabs(b.B);
  });
  double restA = 0, restB = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<int>(i) < kBHMaxNamedSeries) {
      c.SerieNames.push_back(rows[i].Naam.substr(0, 60));
      c.Values.push_back({rows[i].A, rows[i].B});
    } else {
      restA += rows[i].A;
      restB += rows[i].B;
    }
  }
  if (restA > 0 || restB > 0) {
    c.SerieNames.push_back("Overige");
    c.Values.push_back({restA, restB});
  }
  return c;
}

// ---- Drill-down ---------------------------------------------------------------------------------

bool RelTotalsSelectie(const Book& book, const TRelTotalsState& s, const TKVGridModel& g, WSelecties& out) {
  if (g.Row < 1 || g.Row >= g.GetRows()) return false;
  // The row on screen is translated to its stored row, since RowItems follows the stored order.
  const int stored = g.GetDataRow(g.Row);
  // This also rejects "Totaal": with 3 items RowItems has 4 entries and the total is stored row 4.
  if (stored < 1 || stored >= static_cast<int>(s.RowItems.size())) return false;
  const int item = s.RowItems[static_cast<std::size_t>(stored)];
  WSelecties sel;
  // FilledView decides and not PerRelatie, because RowItems holds what the last fill put there
  // even if the choice has changed since.
  const bool perRelatie = s.FilledView == rtvPerRelatie;
  if (!perRelatie && !book.Relaties.Valid(item)) return false;
  const int bron = perRelatie ? item : s.BronIndex;
  sel.VanBron = sel.NaarBron = static_cast<uint16_t>(bron);
  sel.StartDatum = s.StartDate;
  sel.EindDatum = s.EndDate;
  sel.RelatieNr = perRelatie ? s.RelatieId : book.Relaties[item].Nummer;
  sel.MinBedrag = 0;
  sel.MaxBedrag = kTotalsMaxBedrag;
  // Written only on success, so the caller's selection is unchanged after false.
  out = sel;
  return true;
}

// ---- Printing -----------------------------------------------------------------------------------

void TotalsPreparePrintSettings(Book& book, int tag) {
  ShowGridPrintOptions(book, tag);
}

bool PrintTotalsTable(Book& book, TPrintEngine& engine, int tag, const char* module, const std::string& caption,
                      const std::string& periodLine, TKVGridModel& grid, TKVGridPrinter& printer) {
  return PrintGridJob(book, engine, {.Tag = tag, .Module = module, .Title = caption}, grid, printer,
                      [&](TPrintSettingsRec& s, int& y) {
                        if (!periodLine.empty())
                          engine.PrintTextLine(s.LeftMargin, y, book.Opties.PrintSubHeaderFont, periodLine);
                      });
}

}  // namespace kv
