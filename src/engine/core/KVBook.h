// The open book in memory: every record array (1-based, entry 0 empty), the book years, the
// id counters, the transactions (the date-ordered list, the future ones and the undo buffer)
// and the book's own tables. Opening or creating a book starts from Clear().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBookTables.h"
#include "engine/core/KVRecordArray.h"
#include "engine/core/KVSaldoIndex.h"
#include "engine/core/KVWOSList.h"
#include "engine/core/records/AutoOverschrijvingen.h"
#include "engine/core/records/Budget.h"
#include "engine/core/records/CalendarSettings.h"
#include "engine/core/records/ImportLabel.h"
#include "engine/core/records/ImportedRec.h"
#include "engine/core/records/KVRelaties.h"
#include "engine/core/records/Overschrijvingen.h"
#include "engine/core/records/WAuto.h"
#include "engine/core/records/WAutoVerbruik.h"
#include "engine/core/records/WBezittingen.h"
#include "engine/core/records/WBitmaps.h"
#include "engine/core/records/WBronnen.h"
#include "engine/core/records/WDigiDoc.h"
#include "engine/core/records/WFormula.h"
#include "engine/core/records/WGLWType.h"
#include "engine/core/records/WGasLichtWater2.h"
#include "engine/core/records/WGroepen.h"
#include "engine/core/records/WOSRemark.h"
#include "engine/core/records/WSelecties.h"
#include "engine/core/records/WVerbindingen.h"
#include "engine/core/records/WWoning.h"
#include "engine/core/records/belegingsfondsen.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

class TBookEvents;
class TClosedYearGuard;

class Book {
public:
  Book();
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  // Empties every table and every counter, as before a book is read or created; raises the
  // change counter. With keepTransactionMemory the transactions' memory stays for the book
  // read next (TWOSList::Clear).
  void Clear(bool keepTransactionMemory = false);

  // The change counter: raised by every change the book's channel is told of (see
  // KVBookEvents.h), channel or not, and by Clear. A cache built from the book keeps the count
  // it was built at and is stale when the book's differs. It only ever grows.
  uint64_t Changes() const { return changes_; }
  void MarkChanged() const { ++changes_; }

  // --- Records. The count of a table is its Count() (BronCount is Bronnen.Count(), ...).
  TRecordArray<WBronnen> Bronnen;
  TRecordArray<WGroepen> Groepen;
  TRecordArray<WBitmaps> Bitmaps;
  TRecordArray<WOSRemark> WOSRemarks;
  TRecordArray<belegingsfondsen> Belfondsen;
  TRecordArray<AutoOverschrijvingen> AutoWOS;
  TRecordArray<KVRelaties> Relaties;
  TRecordArray<WFormula> Formules;
  TRecordArray<WVerbindingen> Verbindingen;
  TRecordArray<WSelecties> Selecties;  // entry 0 is the search window's scratch selection
  TRecordArray<Budget> Budgetten;
  TRecordArray<WBezittingen> Bezittingen;
  TRecordArray<WWoning> Woningen;
  TRecordArray<WGLWType> GLWTypes;
  TRecordArray<WGasLichtWater2> GLWStanden;
  TRecordArray<WAutoVerbruik> AutoVerbruiken;
  TRecordArray<WAuto> Autos;
  TRecordArray<WDigiDoc> DigiDocs;
  TRecordArray<ImportLabel> ImportLabels;
  TRecordArray<ImportedRec> ImportedRecs;

  // --- Book years and counters.
  int32_t FirstBoekjaar = 0;
  int32_t LastBoekjaar = 0;
  int32_t LastWOSNumber = 0;     // highest transaction number handed out
  int32_t LastOSCode = 0;        // highest link code handed out to fund bookings
  int32_t RemarkIdCounter = 1;   // the counters hold the last id handed out
  int32_t RelatieIdCounter = 1;
  int32_t AutoIdCounter = 1;
  int32_t DigiDocIdCounter = 1;

  // --- Transactions. WOS owns every transaction block; the list, the undo buffer and the
  // future transactions are views on those blocks.
  TWOSList WOS;
  WOSPointer FirstWOS() const { return WOS.First(); }
  WOSPointer LastWOS() const { return WOS.Last(); }
  WOSPointer UndoWOSFirst() const { return WOS.UndoFirst(); }
  WOSPointer UndoWOSLast() const { return WOS.UndoLast(); }
  // The future transactions (dated after today), 1-based; entry 0 stays empty.
  std::vector<WOSPointer> ToekWOS;
  int ToekWOSCount() const { return static_cast<int>(ToekWOS.size()) - 1; }
  // The transactions by source, for the balance engine's totals and balances on a date; made
  // from the list when first asked after a change, so a const book may bring it up to date.
  mutable TSaldoIndex SaldoIndex;
  // The rows of the transaction list window: ListWOS[1..ListWOSCount] name blocks of the list
  // (a row whose transaction was deleted since resolves to nothing, see ListWOSAt),
  // ToekWOSRows[1..ToekWOSRowCount] are indices into ToekWOS.
  std::vector<WOSHandle> ListWOS;
  int32_t ListWOSCount = 0;
  std::vector<int32_t> ToekWOSRows;
  int32_t ToekWOSRowCount = 0;

  // --- Group lines: row r (1..GroepLineCount), column y - FirstBoekjaar + 1 holds the
  // Groepen index of the line's entry in year y; column 0 an entry of the line.
  std::vector<std::vector<int32_t>> GroepLines;
  int32_t GroepLineCount = 0;

  // --- The book's own tables.
  std::array<std::array<std::string, 10>, kYearSlots> SubPagNames;  // String[20], per year
  std::array<std::string, 21> DigiDocSoorten;     // String[25]
  std::array<std::string, 13> RelatieSoorten;     // String[15]; the 13th names category 99
  std::array<std::string, 13> BezittingSoorten;   // String[20]; the 13th names category 99
  std::vector<std::string> IBImportFiles;          // String[200], per bank format 0..count
  std::vector<std::string> IBImportFiles2;         // String[200], per bank format 0..count
  CalendarSettings Kalender;
  TOpties Opties;
  // The tables the windows fill and the book file carries; the reader resets them (Clear
  // leaves them).
  TBookTables Tables;

  // --- Who hears of changes and guards closed years; set by the run that owns the book, not
  // part of it (Clear leaves them).
  TBookEvents* Events = nullptr;
  TClosedYearGuard* YearGuard = nullptr;

private:
  mutable uint64_t changes_ = 0;
};

// Sizes the list window's row array so that entry `index` exists: doubles it as often as needed.
void GrowWOSArray(Book& book, int index);

// The transaction of the list window's row `row`, or nullptr when there is no such row or its
// transaction was released since the row was filled.
WOSPointer ListWOSAt(const Book& book, int row);

}  // namespace kv
