// The transaction list's periods, month jumps and helpers on marked rows.
#include "engine/transactions/KZOverLijstNav.h"

#include <algorithm>
#include <unordered_set>

#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/platform/KVDateCore.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Decides which dates the transaction list covers and works on the rows that result. A period kind
// is turned into a start and end date, these are held within the book years and the ribbon's
// range, and the list is then refilled from them. The row helpers share one pattern: they walk the
// data rows from 1 to the smaller of the list count and the grid's last row, and look up each
// transaction by that number. Marks live in the grid's selection column and are recounted after
// being written.
int MonthOfRow(const Book& book, int row) {
  // A row without a transaction gives 0, which no real month has, so it ends a run of rows of one
  // month.
  const WOSPointer w = ListWOSAt(book, row);
  return w ? MonthOf(w->Datum) : 0;
}

// Guards the writes to the selection column, which need a column index that exists in the grid.
bool HasMarks(const TKVGridModel& g) { return g.SelectedColumn() >= 0 && g.SelectedColumn() < g.GetColumns(); }

bool UsesScratchSelection(uint8_t mode) { return mode == 18 || mode == 27 || mode == 32; }

void Refill(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid) {
  HoldOverLijstPeriod(list);
  list.ReFill(grid, toGrid);
}

}  // namespace

// The selected year can only lower the current one: with 2024 current, 2022 gives 2022, while 2025
// or 0 gives 2024.
int OverLijstPeriodYear(const Session& session) {
  return session.SelBoekjaar > 0 ? std::min(session.CurBoekjaar, session.SelBoekjaar) : session.CurBoekjaar;
}

// The dates are both input and output: a kind without a case leaves start as the caller passed it.
// Kinds 1 to 7 begin with today as end, which a case may replace.
void OverLijstPeriodDates(const Book& book, const Session& session, int kind, TDateTime variabelStart,
                          TDateTime variabelEind, TDateTime& start, TDateTime& end) {
  const TDateTime today = DateOf(session.Today());
  const int y = OverLijstPeriodYear(session);
  const int month = MonthOf(today);
  int isoYear = 0;
  const int week = WeekOfTheYear(today, isoYear);
  // 28 December always lies in the last ISO week of its year, be that 52 or 53, while later days
  // may already belong to week 1.
  auto lastWeekOf = [](int year) { return WeekOfTheYear(EncodeDate(year, 12, 28)); };
  if (kind >= 1 && kind < 8) end = today;
  switch (kind) {
    case psBoekjaar:
      start = EncodeDate(y, 1, 1);
      end = std::min(EncodeDate(y, 12, 31), today);
      // A book year that lies wholly after today still shows its own days.
      if (end < start) end = EncodeDate(y, 12, 31);
      break;
    case psDezeMaand: start = SafeEncodeDate(y, month, 1); break;
    case psHuidigBoekjaar: start = EncodeDate(YearOf(today), 1, 1); break;
    case psVanafVorigeMaand: start = month == 1 ? EncodeDate(y - 1, 12, 1) : EncodeDate(y, month - 1, 1); break;
    case psDezeWeek:
      // The last days of December may lie in week 1 of the next year.
      start = week == 1 && month == 12 ? WeekToDate(1, 1, y + 1) : WeekToDate(1, week, y);
      break;
    case psVanafVorigeWeek:
      // Week 1 has its predecessor in another week count. On 30 December 2024, in week 1 of 2025,
      // the month is 12, so with y 2024 the start is Monday of week 52, 23 December.
      if (week == 1)
        start = month == 1 ? WeekToDate(1, lastWeekOf(y - 1), y - 1) : WeekToDate(1, lastWeekOf(y), y);
      else
        start = WeekToDate(1, week - 1, y);
      break;
    case psVanafStart: start = EncodeDate(book.FirstBoekjaar, 1, 1); break;
    case psVariabel:
      start = variabelStart;
      end = variabelEind;
      // One stored bound outside the book years discards both, and the period becomes 1 January of
      // y up to today.
      if (variabelStart < EncodeDate(book.FirstBoekjaar, 1, 1) || variabelEind > EncodeDate(book.LastBoekjaar, 12, 31)) {
        start = EncodeDate(y, 1, 1);
        end = today;
      }
      break;
    default: break;
  }
}

// Without valid book years the dates stay as they are; that check also gives clamp its required lo
// <= hi. With books for 2020 to 2024, a period in March 2025 shrinks to the single day 31 December
// 2024.
void LimitOverLijstPeriod(const Book& book, TDateTime& start, TDateTime& end) {
  if (book.FirstBoekjaar <= 0 || book.LastBoekjaar < book.FirstBoekjaar) return;
  const TDateTime lo = EncodeDate(book.FirstBoekjaar, 1, 1);
  const TDateTime hi = EncodeDate(book.LastBoekjaar, 12, 31);
  start = std::clamp(start, lo, hi);
  end = std::clamp(end, lo, hi);
  if (start > end) start = end;
}

void HoldOverLijstPeriod(TOverLijst& list) {
  LimitOverLijstPeriod(list.book, list.StartDatum, list.EindDatum);
  // An unset or reversed ribbon range imposes no limit, and would break clamp's precondition.
  if (list.RibbonMinDatum <= 0 || list.RibbonMaxDatum < list.RibbonMinDatum) return;
  list.StartDatum = std::clamp(list.StartDatum, list.RibbonMinDatum, list.RibbonMaxDatum);
  list.EindDatum = std::clamp(list.EindDatum, list.RibbonMinDatum, list.RibbonMaxDatum);
  if (list.StartDatum > list.EindDatum) list.StartDatum = list.EindDatum;
}

void ComputeOverLijstPeriod(TOverLijst& list, int kind) {
  // Other kinds are remembered as the user's choice, with mode 24 keeping its own setting.
  // psBoekjaar and psVast change the dates at most, so the flags set by OverLijstDitBoekjaar
  // survive.
  if (kind != psBoekjaar && kind != psVast) {
    list.Settings.DitBoekjaar = false;
    list.SelectPeriod = true;
    list.PeriodeSoort = kind;
    (list.Mode == 24 ? list.Settings.AllePeriodeSoort : list.Settings.StdPeriodeSoort) = kind;
    list.EersteVulling = false;
  }
  OverLijstPeriodDates(list.book, list.session, kind, list.Settings.VariabelStart, list.Settings.VariabelEind,
                       list.StartDatum, list.EindDatum);
}

void SetOverLijstPeriod(TOverLijst& list, int kind, TKVGridModel& grid, TKVGridModel* toGrid) {
  ComputeOverLijstPeriod(list, kind);
  Refill(list, grid, toGrid);
  // Copied after the refill, so the scratch selection gets the dates as limited by
  // HoldOverLijstPeriod.
  if (UsesScratchSelection(list.Mode)) {
    list.book.Selecties[0].StartDatum = list.StartDatum;
    list.book.Selecties[0].EindDatum = list.EindDatum;
  }
}

void OverLijstDitBoekjaar(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid) {
  list.EersteVulling = false;
  list.SelectPeriod = false;
  list.Settings.DitBoekjaar = true;
  list.SetBookYearPeriod();
  SetOverLijstPeriod(list, psBoekjaar, grid, toGrid);
}

void StoreOverLijstPeriodAsVariable(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid) {
  // Limiting comes before storing because psVariabel rejects stored dates outside the book years.
  LimitOverLijstPeriod(list.book, list.StartDatum, list.EindDatum);
  list.Settings.VariabelStart = list.StartDatum;
  list.Settings.VariabelEind = list.EindDatum;
  SetOverLijstPeriod(list, psVariabel, grid, toGrid);
}

void ApplyOverLijstPeriod(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid) { Refill(list, grid, toGrid); }

// Forward gives the first row of the next month, or the last row if there is none. Backward gives
// the start of the current month, or of the previous one when already there. With January in rows
// 1 to 3 and February in 4 to 6, row 2 goes forward to 4, row 5 back to 4 and row 4 back to 1.
int FindMonthRow(const Book& book, bool forward, int row) {
  const int n = book.ListWOSCount;
  if (n <= 0) return row;
  row = std::clamp(row, 1, n);
  if (forward) {
    const int m = MonthOfRow(book, row);
    while (row < n && MonthOfRow(book, row) == m) ++row;
    return row;
  }
  if (row < 2) return row;
  --row;
  const int m = MonthOfRow(book, row);
  while (row > 1 && MonthOfRow(book, row - 1) == m) --row;
  return row;
}

bool OverLijstMonthJump(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid, bool forward, int& row) {
  // Month runs need rows in list order; a sort on column 1 is accepted as it is. If the user
  // declines, row stays unchanged.
  if (grid.SortMode() != 0 && grid.SortColumn() != 1) {
    if (!AskConfirmation("Deze funktie werkt alleen op ongesorteerde tabellen! Wilt u de sortering annuleren?"))
      return false;
    grid.ResetSortOrder();
    list.ReFill(grid, toGrid);
  }
  row = grid.Selection.Top > 0 ? grid.Selection.Top : grid.Row;
  row = FindMonthRow(list.book, forward, row);
  return true;
}

// The range normally ends today or at the last book day, whichever is earlier. With books up to
// 2024 and today in June 2023, it ends today, but a period year of 2024 moves the end to 31
// December 2024.
void OverLijstRibbonRange(const Book& book, const Session& session, TDateTime& lo, TDateTime& hi) {
  const int first = book.FirstBoekjaar > 0 ? book.FirstBoekjaar : YearOf(session.Today());
  const int last = std::max(first, book.LastBoekjaar);
  lo = EncodeDate(first, 1, 1);
  const TDateTime bookEnd = EncodeDate(last, 12, 31);
  const TDateTime today = DateOf(session.Today());
  hi = today < lo ? bookEnd : std::min(today, bookEnd);
  // A book year chosen after today shows its own days.
  const int y = OverLijstPeriodYear(session);
  if (y >= first && y <= last && EncodeDate(y, 1, 1) > today) hi = EncodeDate(y, 12, 31);
}

void ColorMonthBands(const Book& book, TKVGridModel& grid) {
  const int cols = grid.GetColumns();
  const int last = std::min(book.ListWOSCount, grid.GetRows() - 1);
  if (cols <= 0 || last < 1) return;
  // Old bands are removed first, since a refill can put another month in the same row. Odd months
  // get the colour, so December and January also differ.
  grid.RemoveCellFlags(1, last, 0, cols - 1, cfBackground1 | cfBackground2);
  for (int r = 1; r <= last; ++r)
    if (const WOSPointer w = ListWOSAt(book, r); w && MonthOf(w->Datum) % 2 == 1)
      grid.AddCellFlags(r, r, 0, cols - 1, cfBackground1);
}

void ClearSortBands(TKVGridModel& grid) {
  const int rows = grid.GetRows(), cols = grid.GetColumns();
  if (rows > grid.FixedRows() && cols > 0) grid.RemoveCellFlags(grid.FixedRows(), rows - 1, 0, cols - 1, cfBackground1);
}

// Five rows of 20 with a caption of 24 give 21 * 5 + 24 + 3 = 132, or 152 with the scroll bar.
int ToekPanelAutoHoogte(int rowHeight, int rowCount, int captionHeight, bool horizontalScrollBar) {
  if (rowCount <= 0) return captionHeight;
  return (rowHeight + 1) * rowCount + captionHeight + (horizontalScrollBar ? 23 : 3);
}

int LimitToekPanelHoogte(int hoogte, int sharedHeight) {
  const int most = static_cast<int>(0.8 * sharedHeight);
  return hoogte > most ? most : hoogte;
}

void MarkSelection(TKVGridModel& grid) {
  if (!HasMarks(grid) || grid.MarkedRowCount > 0) return;
  const int top = std::max(grid.Selection.Top, grid.FixedRows());
  const int bottom = std::min(grid.Selection.Bottom, grid.GetRows() - 1);
  // The selection is in shown rows, but marks are stored by data row; without the translation a
  // sorted grid would mark other rows.
  for (int shown = top; shown <= bottom; ++shown) grid.CellData(grid.SelectedColumn(), grid.GetDataRow(shown)) = true;
  grid.CountMarkedRows();
}

// Extends the marks to all rows sharing a positive OSCode with a marked row. Codes are collected
// in a first pass because a partner may stand above: with codes 7, 0, 7 and row 3 marked, row 1 is
// marked too and row 2 is not.
void CompleteSelection(const TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid) {
  const bool noneMarked = grid.MarkedRowCount == 0 && (!toGrid || toGrid->MarkedRowCount == 0);
  if (noneMarked) {
    if (list.DataGridActief || !toGrid) MarkSelection(grid);
    else MarkSelection(*toGrid);
  }
  if (!HasMarks(grid)) return;
  const Book& book = list.book;
  const int last = std::min(book.ListWOSCount, grid.GetRows() - 1);
  std::unordered_set<int32_t> codes;
  for (int r = 1; r <= last; ++r)
    if (const WOSPointer w = ListWOSAt(book, r); w && w->OSCode > 0 && grid.IsRowMarked(r)) codes.insert(w->OSCode);
  if (codes.empty()) return;
  for (int r = 1; r <= last; ++r)
    if (const WOSPointer w = ListWOSAt(book, r); w && w->OSCode > 0 && codes.count(w->OSCode))
      grid.CellData(grid.SelectedColumn(), r) = true;
  grid.CountMarkedRows();
}

WOSPointer FirstMarkedOS(const Book& book, const TKVGridModel& grid) {
  const int last = std::min(book.ListWOSCount, grid.GetRows() - 1);
  for (int r = 1; r <= last; ++r)
    if (grid.IsRowMarked(r)) return ListWOSAt(book, r);
  return nullptr;
}

// Starts from today, so marked future dates never push the result later; a zero date also gives
// today.
TDateTime EarliestMarkedDate(const Book& book, const Session& session, const TKVGridModel& grid) {
  TDateTime d = session.Today();
  const int last = std::min(book.ListWOSCount, grid.GetRows() - 1);
  for (int r = 1; r <= last; ++r)
    if (const WOSPointer w = ListWOSAt(book, r); w && grid.IsRowMarked(r)) d = std::min(d, w->Datum);
  return d == 0 ? session.Today() : d;
}

int CountMarkedInClosedYears(const Book& book, const TKVGridModel& grid) {
  const int closed = book.Opties.LastClosedYear;
  // A year up to 1900 counts as no closed year. With 2022 closed, marked rows dated up to 31
  // December 2022 count.
  if (closed <= 1900) return 0;
  const TDateTime limit = EncodeDate(closed, 12, 31);
  int n = 0;
  const int last = std::min(book.ListWOSCount, grid.GetRows() - 1);
  for (int r = 1; r <= last; ++r)
    if (const WOSPointer w = ListWOSAt(book, r); w && grid.IsRowMarked(r) && w->Datum <= limit) ++n;
  return n;
}

// Up to 24 changes pass without a question, 25 to 99 ask, and from 100 the question also warns
// about the time. Zero gives false, so there is nothing to carry out.
bool ConfirmChangeCount(int count) {
  if (count <= 0) return false;
  if (count < 25) return true;
  const std::string head = "U gaat " + std::to_string(count) + " overschrijvingen veranderen. ";
  if (count < 100) return AskConfirmation(head + "Wilt u doorgaan?");
  return AskConfirmation(head +
                         "Dit kan erg veel tijd in beslag nemen (~1 minuut per 1000 overschrijvingen)! Wilt u doorgaan?");
}

void FundChangeWarning(const std::string& field) {
  ShowWarning("U kunt de " + field + " van een beleggingsfonds koerswijziging of kosten overschrijving" +
              " niet veranderen met deze functie! " + field + " is niet veranderd!");
}

// Walks the book's whole chain, not just the listed rows. DetailOf shows a Marker of 1 or more as
// changed.
void ClearChangeMarks(Book& book) {
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) w->Marker = 0;
}

void ClearSelectedBytes(Book& book) {
  for (WOSPointer w = book.FirstWOS(); w; w = w->Next()) w->Geselecteerd = 0;
}

void MarkRowsOfKind(const Book& book, TKVGridModel& grid, TOverLijstMarkKind kind) {
  if (!HasMarks(grid)) return;
  const int last = std::min(book.ListWOSCount, grid.GetRows() - 1);
  for (int r = 1; r <= last; ++r) {
    const WOSPointer w = ListWOSAt(book, r);
    if (!w) continue;
    bool on = false;
    switch (kind) {
      case TOverLijstMarkKind::Normaal: on = w->AOSCode == 0 && GetOSKind(book, *w) == okGewoon; break;
      case TOverLijstMarkKind::Automatisch: on = w->AOSCode != 0; break;
      case TOverLijstMarkKind::Geimporteerd: on = w->ImportCode > 0; break;
      case TOverLijstMarkKind::Beleggingsfonds: on = GetOSKind(book, *w) != okGewoon; break;
    }
    // Writes false as well as true, so earlier marks on rows of another kind are cleared; rows
    // without a transaction keep theirs.
    grid.CellData(grid.SelectedColumn(), r) = on;
  }
  grid.CountMarkedRows();
  grid.Repaint();
}

}  // namespace kv
