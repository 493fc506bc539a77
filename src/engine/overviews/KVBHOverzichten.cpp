/*
 * Holds the logic of the accounting overviews window that needs no drawing: storing its options,
 * keeping its period valid, wording its captions and finding what lies behind a selected cell.
 * `ReadBHOverzichtFormData` takes the period as stored, so `BHInitialPeriod` has to correct it
 * before anything relies on it. The period in the state then feeds the combo boxes, the texts and
 * the drill-downs alike. The drill-downs turn selected columns into dates by counting from the
 * start month or year, so the state must still be the one the grid was filled with.
 */
#include "engine/overviews/KVBHOverzichten.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/components/grid/KVCellValue.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVFormDataWords.h"
#include "engine/import/KVImpFormData.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The words of the window's entry.
enum TBHWord : int {
  // The numbers are positions in the stored entry, shared by the reader and the writer. Changing
  // one makes entries that were saved earlier read as something else.
  bwUseMainGroups = 1,
  bwIBSortColumn = 3,
  bwIBSortMode = 4,
  bwUBSortColumn = 5,
  bwUBSortMode = 6,
  bwSideIBWidth = 7,
  bwNetFundTotals = 9,
  bwShowPercentages = 10,
  bwMonthsMode = 11,
  bwStartYear = 12,
  bwEndYear = 13,
  bwDecimalen = 14,
  bwStackedIBHeight = 16,
  bwStacked = 17,
  bwTotalen = 18,
  bwStartMonth = 20,
  bwEndMonth = 21,
  bwGemPerMaand = 23,
  bwMonthYear = 24,
  bwAssetsIBHeight = 25,
  bwAssetsUBHeight = 26,
  bwStartEindSaldos = 27,
  bwGroepBronnen = 28,
  bwOSNoOS = 30,
  bwOSTotalen = 31,
  bwExtraFields = 32,  // .. 38
  bwOSColWidths = 41,  // .. 53: entries 1..13
  bwRekTot = 80,
  bwTotBelf = 81,
  bwTotRestwaarde = 82,
  bwLastTab = 83,
  // Tells whether the entry was written with `bwBelfTotals` known; without the marker that word
  // says nothing.
  bwMarker = 84,
  bwBelfTotals = 85,
};

void SetBHWordInt(TFormDataEntry& e, int word, int value) {
  // A word holds 0 to 65535. Without the clamp a -1 would wrap to 65535; now it is stored as 0.
  SetFormDataWord(e, word, static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF)));
}

std::string BHCellText(const TKVGridModel& g, int col, int shownRow) {
  // `shownRow` counts rows as displayed and `GetDataRow` maps it to the data, so a sorted grid
  // gives the text the user sees. A position outside the grid gives an empty text.
  if (col < 0 || col >= g.GetColumns() || shownRow < 0 || shownRow >= g.GetRows()) return "";
  return VarToStr(g.CellData(col, g.GetDataRow(shownRow)), g.FormatSettings);
}

// The selection with its edges in order.
struct TBHSel {
  int Top, Bottom, Left, Right;
};
TBHSel BHSelection(const TKVGridModel& g) {
  const TGridRect& s = g.Selection;
  // A selection made upwards or to the left can have its ends reversed: Top 7 and Bottom 4 become
  // 4 and 7. The drill-downs rely on Top and Left being the smaller ones.
  return {std::min(s.Top, s.Bottom), std::max(s.Top, s.Bottom), std::min(s.Left, s.Right), std::max(s.Left, s.Right)};
}

// Columns p..p+count-1 hold the periods: the period (0-based) of a column, a column before
// them counting as the first and one after them as the last.
int BHPeriodOfColumn(int col, int p, int count) { return std::clamp(col - p, 0, std::max(0, count - 1)); }

// From the first day of the first month to the last day of the last month of `year`, or of the
// whole years in the years mode.
void BHMonthRange(int year, int firstMonth, int lastMonth, TBHDrillDown& d) {
  d.From = EncodeDate(year, firstMonth, 1);
  // The day count depends on the year: February 2024 ends on the 29th, February 2023 on the 28th.
  d.To = EncodeDate(year, lastMonth, DaysInAMonth(year, lastMonth));
}
void BHYearRange(int firstYear, int lastYear, TBHDrillDown& d) {
  d.From = EncodeDate(firstYear, 1, 1);
  d.To = EncodeDate(lastYear, 12, 31);
}

}  // namespace

void ReadBHOverzichtFormData(const TFormDataEntry& e, TBHOverzichtState& s, double ppiFactor, int clientWidth,
                             int clientHeight) {
  TBHOpties& o = s.Opties;
  // An entry that is not in use gets default sizes, and the options of this block keep the values
  // the caller put in the state.
  const bool used = e[kFdInUse] == 1;
  if (used) {
    o.UseMainGroups = FormDataWordOn(e, bwUseMainGroups);
    // Lets the caller tell stored sort columns from those that merely hold their initial values.
    s.SortStored = true;
    s.IBSortColumn = FormDataWord(e, bwIBSortColumn);
    s.IBSortMode = FormDataWord(e, bwIBSortMode);
    s.UBSortColumn = FormDataWord(e, bwUBSortColumn);
    s.UBSortMode = FormDataWord(e, bwUBSortMode);
    s.SideIBWidth = FormDataWord(e, bwSideIBWidth);
    o.NetFundTotals = FormDataWordOn(e, bwNetFundTotals);
    o.ShowPercentages = FormDataWordOn(e, bwShowPercentages);
    s.StackedIBHeight = FormDataWord(e, bwStackedIBHeight);
    o.Stacked = FormDataWordOn(e, bwStacked);
    o.Totalen = FormDataWordOn(e, bwTotalen);
    s.StartMonth = FormDataWord(e, bwStartMonth);
    s.EndMonth = FormDataWord(e, bwEndMonth);
    s.AssetsIBHeight = FormDataWord(e, bwAssetsIBHeight);
    s.AssetsUBHeight = FormDataWord(e, bwAssetsUBHeight);
    o.RekTot = FormDataWordOn(e, bwRekTot);
    o.TotBelf = FormDataWordOn(e, bwTotBelf);
    o.TotRestwaarde = FormDataWordOn(e, bwTotRestwaarde);
    const bool marked = FormDataWord(e, bwMarker) == kBHOverzichtenMarker;
    // A tab that was already chosen wins; only -1 is replaced by the stored one.
    if (s.OpenTab == -1) s.OpenTab = FormDataWord(e, bwLastTab);
    // A block of an older version did not know the option: it counted the fund sources.
    o.BelfTotals = marked ? FormDataWordOn(e, bwBelfTotals) : true;
  } else {
    s.AssetsIBHeight = 150;
    s.AssetsUBHeight = 150;
    s.SideIBWidth = clientWidth / 2;
    s.StackedIBHeight = clientHeight / 2;
  }
  // Also applied to stored sizes: a splitter saved in a larger window could otherwise leave one of
  // the grids without room. Below 30 or beyond the client area it returns to the middle.
  if (s.SideIBWidth < 30 || s.SideIBWidth > clientWidth) s.SideIBWidth = clientWidth / 2;
  if (s.StackedIBHeight < 30 || s.StackedIBHeight > clientHeight) s.StackedIBHeight = clientHeight / 2;
  // Read whatever the entry holds (zeros from an empty one); the period is corrected after.
  s.MonthsMode = FormDataWordOn(e, bwMonthsMode);
  s.StartYear = FormDataWord(e, bwStartYear);
  s.EndYear = FormDataWord(e, bwEndYear);
  o.Decimalen = FormDataWordOn(e, bwDecimalen);
  o.GemPerMaand = FormDataWordOn(e, bwGemPerMaand);
  s.MonthYear = FormDataWord(e, bwMonthYear);
  o.StartEindSaldos = FormDataWordOn(e, bwStartEindSaldos);
  o.GroepBronnen = FormDataWordOn(e, bwGroepBronnen);
  o.OSNoOS = FormDataWordOn(e, bwOSNoOS);
  o.OSTotalen = FormDataWordOn(e, bwOSTotalen);
  for (int f = 0; f < 7; ++f) o.ExtraFields[static_cast<std::size_t>(f)] = FormDataWordOn(e, bwExtraFields + f);
  for (int i = 1; i <= 13; ++i) {
    // Widths of 10 or less, including the zeros of an empty entry, leave the width in the state
    // alone. Stored widths are unscaled: 80 at a factor of 1.5 becomes 120 on screen.
    const int w = FormDataWord(e, bwOSColWidths + i - 1);
    if (w > 10) s.OSColWidths[static_cast<std::size_t>(i)] = static_cast<int32_t>(std::lround(w * ppiFactor));
  }
}

// Mirrors the reader word for word; an option added to one must be added to the other under the
// same number.
void WriteBHOverzichtFormData(TFormDataEntry& e, const TBHOverzichtState& s, double ppiFactor) {
  const TBHOpties& o = s.Opties;
  SetFormDataWordOn(e, bwUseMainGroups, o.UseMainGroups);
  SetBHWordInt(e, bwIBSortColumn, s.IBSortColumn);
  SetBHWordInt(e, bwIBSortMode, s.IBSortMode);
  SetBHWordInt(e, bwUBSortColumn, s.UBSortColumn);
  SetBHWordInt(e, bwUBSortMode, s.UBSortMode);
  SetBHWordInt(e, bwSideIBWidth, s.SideIBWidth);
  SetFormDataWordOn(e, bwNetFundTotals, o.NetFundTotals);
  SetFormDataWordOn(e, bwShowPercentages, o.ShowPercentages);
  SetFormDataWordOn(e, bwMonthsMode, s.MonthsMode);
  SetBHWordInt(e, bwStartYear, s.StartYear);
  SetBHWordInt(e, bwEndYear, s.EndYear);
  SetFormDataWordOn(e, bwDecimalen, o.Decimalen);
  SetBHWordInt(e, bwStackedIBHeight, s.StackedIBHeight);
  SetFormDataWordOn(e, bwStacked, o.Stacked);
  SetFormDataWordOn(e, bwTotalen, o.Totalen);
  SetBHWordInt(e, bwStartMonth, s.StartMonth);
  SetBHWordInt(e, bwEndMonth, s.EndMonth);
  SetFormDataWordOn(e, bwGemPerMaand, o.GemPerMaand);
  SetBHWordInt(e, bwMonthYear, s.MonthYear);
  SetBHWordInt(e, bwAssetsIBHeight, s.AssetsIBHeight);
  SetBHWordInt(e, bwAssetsUBHeight, s.AssetsUBHeight);
  SetFormDataWordOn(e, bwStartEindSaldos, o.StartEindSaldos);
  SetFormDataWordOn(e, bwGroepBronnen, o.GroepBronnen);
  SetFormDataWordOn(e, bwOSNoOS, o.OSNoOS);
  SetFormDataWordOn(e, bwOSTotalen, o.OSTotalen);
  for (int f = 0; f < 7; ++f) SetFormDataWordOn(e, bwExtraFields + f, o.ExtraFields[static_cast<std::size_t>(f)]);
  // Undoes the scaling of the reader, 120 at 1.5 going back to 80. A factor of zero or less counts
  // as 1, which avoids a division by zero.
  const double ppi = ppiFactor > 0 ? ppiFactor : 1.0;
  for (int i = 1; i <= 13; ++i)
    SetBHWordInt(e, bwOSColWidths + i - 1,
                 static_cast<int>(std::lround(s.OSColWidths[static_cast<std::size_t>(i)] / ppi)));
  SetFormDataWordOn(e, bwRekTot, o.RekTot);
  SetFormDataWordOn(e, bwTotBelf, o.TotBelf);
  SetFormDataWordOn(e, bwTotRestwaarde, o.TotRestwaarde);
  SetBHWordInt(e, bwLastTab, std::max(0, s.CurTab));
  // From here on the reader trusts the stored `bwBelfTotals` instead of assuming it to be on.
  SetFormDataWord(e, bwMarker, kBHOverzichtenMarker);
  SetFormDataWordOn(e, bwBelfTotals, o.BelfTotals);
  // Without this mark the reader would treat the entry as empty and use its default sizes.
  e[kFdInUse] = 1;
}

// The start is corrected before the end, because the end is tested against it. An empty entry with
// only zeros becomes months 1 to 12, the years `cur` to `last`, and `cur` as the year of the
// months mode.
void BHInitialPeriod(TBHOverzichtState& s, int first, int last, int cur) {
  if (s.StartMonth < 1 || s.StartMonth > 12) s.StartMonth = 1;
  if (s.EndMonth < s.StartMonth || s.EndMonth > 12) s.EndMonth = 12;
  if (s.StartYear < first) s.StartYear = cur;
  if (s.EndYear < s.StartYear) s.EndYear = last;
  if (s.MonthYear < first || s.MonthYear > last) s.MonthYear = cur;
}

void BHStepYear(TBHOverzichtState& s, bool forward, int first, int last, TDateTime today) {
  // The transfers tab always works with months of one year, whatever the mode says.
  if (s.MonthsMode || s.CurTab == bhOverschrijvingen) {
    if (forward) {
      if (s.MonthYear < last) ++s.MonthYear;
    } else if (s.MonthYear > first) {
      // A range ending in the current month stops there because the year is still running. The
      // year before is complete, so the range is extended to December.
      if (s.MonthYear == YearOf(today) && s.EndMonth == MonthOf(today)) s.EndMonth = 12;
      --s.MonthYear;
    }
    return;
  }
  // Each end on its own: at the book's first or last year the range shrinks.
  if (forward) {
    // With 2020 to 2023 and a last year of 2023, a step forward gives 2021 to 2023 and further
    // steps end at 2023 to 2023.
    if (s.StartYear < last) ++s.StartYear;
    if (s.EndYear < last) ++s.EndYear;
  } else {
    if (s.StartYear > first) --s.StartYear;
    if (s.EndYear > first) --s.EndYear;
  }
}

// First takes the choice from the boxes of the current tab, then refills the boxes of all tabs so
// that they agree. Without `readBoxes` the state is leading and both the month and the year boxes
// are filled. Boxes that are null are skipped.
void BHFillPeriodBoxes(TBHOverzichtState& s, bool readBoxes, std::array<TBHPeriodBoxes, 4>& boxes, int first,
                       int last, TDateTime today) {
  const bool monthsTab = s.CurTab == bhOverschrijvingen || s.MonthsMode;
  // The reading and the two fillings each have their own try block, so an error in one is reported
  // and the others still run.
  const auto reported = [](const std::exception& e) {
    ReportError(ekProcedure, kBHOverzichtenModule, "SetYearMonthMode", e.what(), "", "Instellen Start/Eind Maand/Jaar");
  };
  try {
    if (readBoxes && s.CurTab >= 0 && s.CurTab <= 3) {
      TBHPeriodBoxes& b = boxes[static_cast<std::size_t>(s.CurTab)];
      if (monthsTab) {
        // The end must be read before the start. Its list begins at the start month it was filled
        // with, so with start month 3 index 2 means May; a start changed first would shift that
        // result. An index of -1 means no choice and keeps the old month.
        if (b.EndMonth && b.EndMonth->ItemIndex() >= 0) s.EndMonth = b.EndMonth->ItemIndex() + s.StartMonth;
        if (b.StartMonth && b.StartMonth->ItemIndex() >= 0) s.StartMonth = b.StartMonth->ItemIndex() + 1;
        if (b.MonthYear && b.MonthYear->ItemIndex() >= 0) s.MonthYear = b.MonthYear->ItemIndex() + first;
      } else {
        // The same order for the years: the end list begins at the old start year, so with 2019
        // index 2 is 2021.
        if (b.EndYear && b.EndYear->ItemIndex() >= 0) s.EndYear = b.EndYear->ItemIndex() + s.StartYear;
        if (b.StartYear && b.StartYear->ItemIndex() >= 0) s.StartYear = b.StartYear->ItemIndex() + first;
      }
    }
  } catch (const std::exception& e) {
    reported(e);
  }
  try {
    if (s.CurTab == bhOverschrijvingen || s.CurTab == bhSaldos || s.MonthsMode || !readBoxes) {
      for (TBHPeriodBoxes& b : boxes) {
        // The start list stops at the end month and the end list begins at the start month, so the
        // user cannot pick a reversed range. The reading above depends on exactly these first
        // items.
        if (b.StartMonth) FillMonthComboBox(*b.StartMonth, s.MonthYear, 1, s.EndMonth, s.StartMonth, true, today);
        if (b.EndMonth) FillMonthComboBox(*b.EndMonth, s.MonthYear, s.StartMonth, 12, s.EndMonth, true, today);
        if (b.MonthYear) FillYearComboBox(*b.MonthYear, first, last, s.MonthYear);
      }
    }
  } catch (const std::exception& e) {
    reported(e);
  }
  try {
    if (!s.MonthsMode || !readBoxes) {
      for (TBHPeriodBoxes& b : boxes) {
        // These lists limit each other in the same way, from `first` to the end year and from the
        // start year to `last`.
        if (b.StartYear) FillYearComboBox(*b.StartYear, first, s.EndYear, s.StartYear);
        if (b.EndYear) FillYearComboBox(*b.EndYear, s.StartYear, last, s.EndYear);
      }
    }
  } catch (const std::exception& e) {
    reported(e);
  }
}

std::string BHPeriodText(const TBHOverzichtState& s, int tab) {
  if (!s.MonthsMode && tab != bhOverschrijvingen)
    return std::to_string(s.StartYear) + " t/m " + std::to_string(s.EndYear);
  // The names are indexed from 0, so month 1 is item 0. The clamp keeps a month outside 1 to 12
  // from reading past the table.
  const auto kort = [](int m) { return std::string(KorteMaandNamen[static_cast<std::size_t>(std::clamp(m, 1, 12) - 1)]); };
  return kort(s.StartMonth) + " t/m " + kort(s.EndMonth) + " " + std::to_string(s.MonthYear);
}

std::string BHCaption(const TBHOverzichtState& s, int tab) {
  // The limited value is used both for the caption and for the period text, so the two speak of
  // the same tab.
  const int t = std::clamp(tab, 0, 4);
  return std::string("Boekhouding overzichten: ") + kBHTabCaptions[static_cast<std::size_t>(t)] + " " +
         BHPeriodText(s, t);
}

// Fills only the labels of the grids the tab has; the others stay empty.
TBHLabels BHGridLabels(const TBHOverzichtState& s, int tab, const std::string& valutaSymbol) {
  const std::string p = BHPeriodText(s, tab);
  const TBHOpties& o = s.Opties;
  TBHLabels l;
  switch (tab) {
    case bhVermogen:
      l.IB = "Bankrekeningen en Beleggingsfondsen " + p;
      l.UB = "Vermogensbronnen " + p;
      l.LO = "Leningen " + p;
      break;
    case bhVerdeling: {
      // Gives for instance "Inkomstenverdeling (%) 2019 t/m 2023"; with amounts the currency
      // symbol takes the place of the percent sign.
      std::string suffix = o.ShowPercentages ? " (%) " + p : " (" + valutaSymbol + ") " + p;
      // The average is a figure of the years mode only; the months fill has none.
      if (o.GemPerMaand && !o.ShowPercentages && !s.MonthsMode) suffix += " (Gemiddelde per Maand)";
      l.IB = "Inkomstenverdeling" + suffix;
      l.UB = "Uitgavenverdeling" + suffix;
      break;
    }
    case bhOverschrijvingen:
      l.UB = "Hoofdgroep- en Bronoverschrijvingen " + p;
      break;
    case bhSaldos:
      // Pieced together to, for example, "Netto Hoofdgroep- en Bron-jaarsaldo's 2019 t/m 2023".
      l.UB = std::string(o.StartEindSaldos ? "Netto Hoofdgroep- en Bron" : "Hoofdgroep- en Bron") +
             (s.MonthsMode ? "-maand" : "-jaar") + "saldo's " + p;
      break;
    default:
      break;
  }
  return l;
}

// Turns a selection in one of the grids of tab 0 into a source and a date range. The columns give
// the range; the name in column 0 gives the source.
TBHDrillDown BHCellDrillDown(const Book& book, const TBHOverzichtState& s, const TKVGridModel& g, TBHGrid which) {
  TBHDrillDown d;
  const TBHSel sel = BHSelection(g);
  // A warning only: the drill-down goes on with the top row of the selection.
  if (sel.Bottom > sel.Top) ShowWarning(kBHMeerdereRijenWarning);
  const std::string name = BHCellText(g, 0, sel.Top);
  // A total row stands for several sources, so there is no single one to look up.
  if (name.compare(0, 6, "Totaal") == 0) {
    ShowWarning(kBHTotaalWarning);
    return d;
  }
  // The assets grid has no number column before its periods; in the months mode the start
  // balance stands before the months.
  const int p = (which == TBHGrid::Assets ? 1 : 2) + (s.MonthsMode ? 1 : 0);
  if (s.MonthsMode) {
    const int lastCol = g.GetColumns() - 1;  // the difference
    // A selection entirely before the months, or on the difference column alone, has no period.
    // One that merely touches these columns is cut to the months by `BHPeriodOfColumn`.
    if (sel.Right < p || sel.Left == lastCol) {
      d.Kind = TBHDrillDown::Beep;
      return d;
    }
    const int n = s.EndMonth - s.StartMonth + 1;
    // In the accounts grid the months begin at column 3. With start month 4, a selection of
    // columns 5 to 6 gives offsets 2 and 3, so June to July.
    const int first = s.StartMonth + BHPeriodOfColumn(sel.Left, p, n);
    const int last = std::max(first, s.StartMonth + BHPeriodOfColumn(sel.Right, p, n));
    BHMonthRange(s.MonthYear, first, last, d);
  } else {
    const int n = s.EndYear - s.StartYear + 1;
    // The years mode has no such refusal: a selection on the name column counts as the first year.
    const int first = s.StartYear + BHPeriodOfColumn(sel.Left, p, n);
    BHYearRange(first, std::max(first, s.StartYear + BHPeriodOfColumn(sel.Right, p, n)), d);
  }
  d.IsBron = true;
  d.Index = FindBronByName(book, name);
  // An index above 0 means the source was found; otherwise the range is filled but nothing is
  // opened.
  d.Kind = d.Index > 0 ? TBHDrillDown::Open : TBHDrillDown::None;
  return d;
}

TBHDrillDown BHVerdelingDrillDown(const Book& book, const TBHOverzichtState& s, const TKVGridModel& g) {
  TBHDrillDown d;
  // The refusal is the starting point, so each early return and a failed lookup end in a beep.
  d.Kind = TBHDrillDown::Beep;
  const int row = g.Row;
  // Works on the current row, not on the selected rows. The header rows and the last row have
  // nothing behind them.
  if (row >= g.GetRows() - 1 || row < g.FixedRows()) return d;
  std::string name = BHCellText(g, 0, row);
  if (name == "Beleggingsfondsen totaal") return d;
  // Asterisks in the displayed name are removed before the lookup by name.
  name.erase(std::remove(name.begin(), name.end(), '*'), name.end());

  const int cols = g.GetColumns();
  // With totals the last column is the sum: of 8 columns, 1 to 6 are periods.
  const int lastPeriod = s.Opties.Totalen ? cols - 2 : cols - 1;
  const TBHSel sel = BHSelection(g);
  int first = 1, last = lastPeriod;
  // The name column or the total column alone stands for the whole period shown. A wider selection
  // that ends in the total column is cut back to the last period.
  const bool whole = (s.Opties.Totalen && sel.Left == cols - 1 && sel.Right == cols - 1) || sel.Left == 0;
  if (!whole) {
    first = std::clamp(sel.Left, 1, std::max(1, lastPeriod));
    last = std::clamp(sel.Right, first, std::max(first, lastPeriod));
  }
  // Column 1 is the first period, hence the -1: with start month 4, columns 2 to 3 are May to
  // June.
  if (s.MonthsMode)
    BHMonthRange(s.MonthYear, s.StartMonth + first - 1, s.StartMonth + last - 1, d);
  else
    BHYearRange(s.StartYear + first - 1, s.StartYear + last - 1, d);

  // A main group's row reads "Groep " and its name.
  if (name.compare(0, 5, "Groep") == 0) {
    d.IsBron = false;
    // Skips the six characters of "Groep ", so "Groep Wonen" is looked up as "Wonen".
    d.Index = FindGroepByName(book, name.size() > 6 ? name.substr(6) : std::string(), -1);
  } else {
    d.IsBron = true;
    d.Index = FindBronByName(book, name);
  }
  if (d.Index > 0) d.Kind = TBHDrillDown::Open;
  return d;
}

TBHDrillDown BHSaldoDrillDown(const Book& book, const TBHOverzichtState& s, const TKVGridModel& g) {
  TBHDrillDown d;
  const TBHSel sel = BHSelection(g);
  if (sel.Bottom > sel.Top) ShowWarning(kBHMeerdereRijenWarning);
  const bool netto = s.Opties.StartEindSaldos;
  // The net view has one more column before the periods and two after them. With 10 columns the
  // periods are 3 to 7 there, and 2 to 9 in the plain view.
  const int p = netto ? 3 : 2;
  const int lastPeriod = netto ? g.GetColumns() - 3 : g.GetColumns() - 1;
  const int n = lastPeriod - p + 1;
  if (s.MonthsMode) {
    // Only a selection wholly before the months is refused; columns after them count as the last
    // month.
    if (sel.Right < p) {
      d.Kind = TBHDrillDown::Beep;
      return d;
    }
    const int first = s.StartMonth + BHPeriodOfColumn(sel.Left, p, n);
    BHMonthRange(s.MonthYear, first, std::max(first, s.StartMonth + BHPeriodOfColumn(sel.Right, p, n)), d);
  } else {
    const int first = s.StartYear + BHPeriodOfColumn(sel.Left, p, n);
    BHYearRange(first, std::max(first, s.StartYear + BHPeriodOfColumn(sel.Right, p, n)), d);
  }
  // Column 1 names the source, except on a total row, where it reads "Groeptotaal" and the group's
  // name is taken from column 0.
  if (BHCellText(g, 1, sel.Top) != "Groeptotaal") {
    d.IsBron = true;
    d.Index = FindBronByName(book, BHCellText(g, 1, sel.Top));
  } else {
    d.IsBron = false;
    d.Index = FindGroepByName(book, BHCellText(g, 0, sel.Top), s.MonthYear);
  }
  d.Kind = d.Index > 0 ? TBHDrillDown::Open : TBHDrillDown::None;
  return d;
}

}  // namespace kv
