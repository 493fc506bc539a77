// How the user moves the transaction list in time and through its rows: the period kinds
// (this month, this week, from the book's start, the user's own period, ...), the month and
// year steps of the period, the jumps to a month's first row, and the helpers on marked rows
// that the editing actions use (completing linked fund bookings, counting, the question
// before changing many transactions, the marks of the kind actions).
#pragma once

#include <string>

#include "engine/components/grid/KVGridModel.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {

// The period kinds: 1 the selected book year, 2 this month, 3 the current book year, 4 from
// last month, 5 this week, 6 from last week, 7 from the book's start, 8 the user's own period,
// 9 the period the window holds.
enum TOverLijstPeriodeSoort : int {
  psBoekjaar = 1, psDezeMaand, psHuidigBoekjaar, psVanafVorigeMaand, psDezeWeek, psVanafVorigeWeek,
  psVanafStart, psVariabel, psVast
};

// The year the kinds count from: the earlier of the current and the selected book year.
int OverLijstPeriodYear(const Session& session);

// The start and end of period kind `kind` (1..8; 9 leaves both alone) with today from the
// session; the user's own period falls back to the book year's start and today when it lies
// outside the book's years.
void OverLijstPeriodDates(const Book& book, const Session& session, int kind, TDateTime variabelStart,
                          TDateTime variabelEind, TDateTime& start, TDateTime& end);

// A period held within the book's years (1 January of the first to 31 December of the last);
// a start after the end becomes the end.
void LimitOverLijstPeriod(const Book& book, TDateTime& start, TDateTime& end);

// The period held within the book's years and, when the window set one, the range of its date
// boxes (TOverLijst::RibbonMinDatum..RibbonMaxDatum); a start after the end becomes the end.
void HoldOverLijstPeriod(TOverLijst& list);

// Takes kind `kind` into the list (the kind actions' choice: the book year's switch off, the
// kind remembered for this list) and sets the period's dates; no refill.
void ComputeOverLijstPeriod(TOverLijst& list, int kind);

// Chooses a period kind and refills: the kind's dates, held within the book's years, written
// back into the scratch selection in the lists that use it.
void SetOverLijstPeriod(TOverLijst& list, int kind, TKVGridModel& grid, TKVGridModel* toGrid);
// "Geselecteerd Boekjaar": the book year again.
void OverLijstDitBoekjaar(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid);
// The period as it stands becomes the user's own period (kind 8), refilled.
void StoreOverLijstPeriodAsVariable(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid);
// The period is set from elsewhere (the date boxes, the calendar, "1 Jan", "31 Dec"): held
// within the book's years and refilled; the kind stays.
void ApplyOverLijstPeriod(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid);

// The row a month jump lands on: forward the first row of a later month (or the last row),
// backward the first row of the month before the row's (from a month's first row) or of the
// row's own month. Months are compared by number only. Rows are 1..ListWOSCount.
int FindMonthRow(const Book& book, bool forward, int row);

// A month jump on the grid: on a grid sorted on another column than the date the user is
// asked to cancel the sorting first (No: false, nothing moves); the row to go to in `row`.
bool OverLijstMonthJump(TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid, bool forward, int& row);

// The range of the period's date boxes and calendar: 1 January of the first book year to today,
// held within the book's years; a book whose years all lie after today keeps its own days.
void OverLijstRibbonRange(const Book& book, const Session& session, TDateTime& lo, TDateTime& hi);

// A grid sorted on its date column (1) with its sort bands on: the bands of the sort give way
// to months, every row dated in an odd month carries the band flag.
void ColorMonthBands(const Book& book, TKVGridModel& grid);
// The band switch off: no data row carries the band flag any more.
void ClearSortBands(TKVGridModel& grid);

// The future transactions' panel that follows their count: one header-row height (plus one)
// per transaction under the caption, and room for a horizontal scroll bar when the columns are
// wider than the grid; only the caption without future transactions.
int ToekPanelAutoHoogte(int rowHeight, int rowCount, int captionHeight, bool horizontalScrollBar);
// The panel never takes more than 0.8 of the room it shares with the list's grid.
int LimitToekPanelHoogte(int hoogte, int sharedHeight);

// ---- Marked rows (data rows; the transaction of row r is ListWOS[r]) -------------------------

// No row marked: the rows of the grid's selection are marked.
void MarkSelection(TKVGridModel& grid);
// No row marked in either grid: the selection of the grid that last had the focus is marked;
// then every listed part of a linked fund booking with a marked part is marked too.
void CompleteSelection(const TOverLijst& list, TKVGridModel& grid, TKVGridModel* toGrid);
// The transaction of the first marked row; nullptr when none is marked.
WOSPointer FirstMarkedOS(const Book& book, const TKVGridModel& grid);
// The earliest of today and the dates of the marked rows.
TDateTime EarliestMarkedDate(const Book& book, const Session& session, const TKVGridModel& grid);
// The marked rows dated in the closed book years (0 when no year is closed).
int CountMarkedInClosedYears(const Book& book, const TKVGridModel& grid);
// Whether changing `count` transactions may go on: up to 24 without a question, more after one.
bool ConfirmChangeCount(int count);
// The warning that a field of a fund booking cannot be changed here.
void FundChangeWarning(const std::string& field);
// Every transaction's undo marker back to 0.
void ClearChangeMarks(Book& book);
// Every transaction's selected byte back to 0.
void ClearSelectedBytes(Book& book);

// The mark actions of the search tab: every row marked exactly when its transaction is of
// the kind.
enum class TOverLijstMarkKind { Normaal, Automatisch, Geimporteerd, Beleggingsfonds };
void MarkRowsOfKind(const Book& book, TKVGridModel& grid, TOverLijstMarkKind kind);

}  // namespace kv
