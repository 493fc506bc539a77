// The overview of a year's recurring transactions: the list of the year's records with their
// last booked occurrence, and two status grids (monthly records against the months, weekly ones
// against the ISO weeks) telling per expected occurrence whether it was booked, is late or is
// still to come. Booking a chosen occurrence through the entry window, deleting a record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/transactions/KZEditOS.h"

namespace kv {

class TKVGridPrinter;
class TPrintEngine;

// The window number under which the overview keeps its layout and its print settings.
inline constexpr int kAOSOverzichtFormTag = 35;
inline constexpr int kAOSOverzichtListColumns = 14;

// The status of one cell of a status grid.
enum TAOSStatus : uint8_t {
  aosGeen = 0,           // no occurrence expected and none booked
  aosTeLaat = 1,         // expected before the current month or week, not booked
  aosUitgevoerd = 2,     // booked
  aosNogUitTeVoeren = 3, // expected in the current or a later month or week, not booked
  aosNietVerwacht = 4,   // booked where the schedule expects none
};

// The symbol a cell shows: "", "-", "+", "O", "?".
const char* AOSStatusSymbol(int status);
// The legend's text: "Geen", "Te laat", "Uitgevoerd", "Nog uit te voeren", "Niet verwacht".
const char* AOSStatusLegend(int status);

// One row of a status grid: the record and per period (1..12 or 1..53) its status and the
// number of the transaction that booked it (0: none).
struct TAOSStatusRow {
  int Index = 0;
  std::vector<uint8_t> Status;  // 13 or 55 entries, entry 0 unused
  std::vector<int32_t> OS;
};

struct TAOSStatusGrids {
  int Year = 0;
  std::vector<TAOSStatusRow> Maand;  // the monthly records of the year, in AutoWOS order
  std::vector<TAOSStatusRow> Week;   // the weekly ones
  int Weeks = 52;                    // ISO weeks of the year
};

// The AutoWOS indexes of the records of `year`, in array order.
std::vector<int> AutoOSOverzichtList(const Book& book, int year);

// The status grids of `year`, as of the session's today.
TAOSStatusGrids AutoTransactionStatus(const Book& book, const Session& session, int year);

// The list page: a header row and one row per record of `list` (at least one data row).
void FillAOSListGrid(const Book& book, const Session& session, const std::vector<int>& list, TKVGridModel& grid);
// The monthly grid: header "Omschrijving" and the short month names; one row per monthly record.
void FillAOSMaandGrid(const Book& book, const Session& session, const TAOSStatusGrids& s, TKVGridModel& grid);
// The weekly grid: two header rows (tens over units of each week number), one row per weekly
// record.
void FillAOSWeekGrid(const Book& book, const TAOSStatusGrids& s, TKVGridModel& grid);

// The details of the transaction numbered `nummer` that booked a cell, `soort` "Maand" or "Week".
std::string AOSUitgevoerdText(const Book& book, const Session& session, int32_t nummer, const std::string& soort);

// The transaction that books occurrence `period` (month or ISO week) of `year` of record
// `index`: its sources, amount, counterparty, date (today when later), period and description.
Overschrijvingen AOSOccurrenceBooking(const Book& book, const Session& session, int index, bool maand, int period,
                                      int year);

enum TAOSBookResult : uint8_t {
  aobNone = 0,      // no record in that row, or no period in that column
  aobDone = 1,      // already booked: the user was told
  aobSaved = 2,     // the entry window saved it
  aobCancelled = 3, // the entry window was cancelled, or there is none
};

// Books the occurrence of stored row `row` (1-based among the grid's records) and period `col`
// through the entry window.
TAOSBookResult BookAOSOccurrence(Book& book, Session& session, const TAOSStatusGrids& s, bool maand, int row,
                                 int col, TEditOSContext* road);

// What the overview keeps between sessions: the list's column widths (screen pixels), its sort,
// the height of the monthly part of the status page, the status grids' sort modes, the page
// shown and the band colouring after sorting.
struct TAOSOverzichtLayout {
  std::array<int, kAOSOverzichtListColumns> Widths{175, 115, 135, 80, 64, 64, 40, 80, 120, 120, 120, 120, 120, 120};
  int SortColumn = 1;
  uint8_t SortMode = 0;
  int StatusPanelHeight = 200;
  uint8_t MaandSortMode = 0;
  uint8_t WeekSortMode = 0;
  bool StatusPage = false;
  bool ColorSort = false;
};

// The layout in the window's entry, its widths multiplied by the display's `scale`; the
// defaults (scaled as well) when the entry holds none. Widths of columns 6 to 13 below 10 fall
// back to their defaults; the status page's values are read only under their marker.
TAOSOverzichtLayout ReadAOSOverzichtLayout(const TFormDataEntry& entry, double scale);
// The layout into the entry's words, widths divided by `scale`, with the status page's marker.
void WriteAOSOverzichtLayout(TFormDataEntry& entry, const TAOSOverzichtLayout& layout, double scale);

// Prints the shown page of the overview under `title` with the window's print settings: the
// list (`list`), or the status page: the legend, `maandTitle` and the monthly grid, then the
// weekly grid under its own line (`week` null when the year has no weekly records). True when
// the job was printed; false when the user cancelled the print dialog or printing failed.
// The print dialog of this window offers every option panel and the column headers.
void SetAOSOverzichtPrintOptions(Book& book);
bool PrintAOSOverzicht(Book& book, TPrintEngine& engine, const std::string& title, TKVGridPrinter* list,
                       TKVGridPrinter* maand, const std::string& maandTitle, TKVGridPrinter* week);

// After the question, removes record `index` (its remark, document and bookings stay).
bool DeleteAOSRecord(Book& book, int index);

}  // namespace kv
