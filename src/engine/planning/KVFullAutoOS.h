// The list of due recurring and future transactions: for each fully automatic recurring
// transaction of the check year or of last year its first occurrence whose date has come, and
// (when the book's setting asks) every future transaction whose date has come. Each row carries
// what the user wants done with it; carrying out books, cancels or postpones the rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/grid/KVGridModel.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVDateCore.h"
#include "engine/transactions/KZEditOS.h"

namespace kv {

// What happens to a row on "Start".
enum TFullAutoOSActie : uint8_t { faUitvoeren = 0, faUitstellen = 1, faAnnuleren = 2 };

// One row of the due list.
struct FullAutoOSEntry {
  int32_t Index = 0;       // recurring row: index in AutoWOS; future row: index in ToekWOS
  std::string Tekst;       // recurring row: the description its booking gets (at most 150 characters)
  TDateTime Datum = 0;     // recurring row: the occurrence's date
  uint8_t Periode = 0;     // recurring row: month 1..12 or ISO week 1..53
  uint16_t PeriodeJaar = 0;
  uint8_t Actie = faUitvoeren;
  uint8_t Soort = 0;       // 1 recurring ("AO"), 0 future ("TO")
};

// The rows: the recurring ones (AOCount, in AutoWOS order) first, then the future ones
// (TOCount, in ToekWOS order).
struct TFullAutoOSList {
  std::vector<FullAutoOSEntry> Rows;
  int AOCount = 0;
  int TOCount = 0;
  int Count() const { return AOCount + TOCount; }
};

// The due list of today. The check year is this year, but not beyond the last book year; the
// recurring transactions of the calendar year the program started in minus one are checked too.
TFullAutoOSList FillFullAutoOSList(const Book& book, const Session& session);

// The texts of the actions: "Uitvoeren", "Uitstellen", "Annuleren".
std::string FullAutoOSActieText(uint8_t actie);

// The grid of the list: a header row ("Actie", "Type", "Datum", "VanBron", "NaarBron",
// "Omschrijving", "Bedrag") and one row per entry; the action column bold, dates and amounts
// (in the display currency) as such.
void FillFullAutoOSGrid(const Book& book, const Session& session, const TFullAutoOSList& list, TKVGridModel& grid);

// Sets the action of the entries first..last (0-based, clipped to the list).
void SetFullAutoOSStatus(TFullAutoOSList& list, int first, int last, uint8_t actie);

// What carrying out did.
struct TFullAutoOSResult {
  int Booked = 0;     // recurring occurrences and future transactions booked
  int Cancelled = 0;  // occurrences skipped and future transactions deleted
  int Refused = 0;    // rows left as they were: a closed year, a booking the store refused, a full skip count
  int Opened = 0;     // fund bookings handed to the entry window
};

// Carries out the actions: first the recurring rows in list order, then the future rows from
// the last to the first. An occurrence is booked with its period and year and only then are its
// skipped occurrences cleared; a cancel skips one more occurrence (refused, with a warning, when
// 255 are skipped already); a due future transaction leaves the future list only when it was
// booked. A fund booking goes to the entry window through `road` (none: it stays due).
TFullAutoOSResult ExecuteFullAutoOS(Book& book, Session& session, const TFullAutoOSList& list,
                                    TEditOSContext* road);

// Opens entry `row` in the entry window: a recurring row as a new transaction filled with the
// occurrence, a future row as that future transaction. False when there is no such row or no
// entry window.
bool OpenFullAutoOSRow(Book& book, Session& session, const TFullAutoOSList& list, int row, TEditOSContext* road);

}  // namespace kv
