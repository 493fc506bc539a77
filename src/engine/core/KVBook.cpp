/*
 * Puts a book into its empty state and manages the rows of the transaction list window. The
 * constructor runs Clear, so a new book starts with the same table sizes and counters as an
 * emptied one. Rows hold handles that are resolved on each use.
 */
#include "engine/core/KVBook.h"

namespace kv {

namespace {
constexpr std::size_t kListWOSStart = 2500;
constexpr std::size_t kToekWOSRowsStart = 100;
}  // namespace

Book::Book() { Clear(); }

void Book::Clear(bool keepTransactionMemory) {
  MarkChanged();
  ListWOS.assign(kListWOSStart, WOSHandle{});
  ListWOSCount = 0;
  ToekWOSRows.assign(kToekWOSRowsStart, 0);
  ToekWOSRowCount = 0;
  // The empty entry 0 must exist: ToekWOSCount is the size less one.
  ToekWOS.assign(1, nullptr);
  WOS.Clear(keepTransactionMemory);
  SaldoIndex.Clear();

  Bronnen.Clear();
  Groepen.Clear();
  Bitmaps.Clear();
  WOSRemarks.Clear();
  Belfondsen.Clear();
  AutoWOS.Clear();
  Relaties.Clear();
  Formules.Clear();
  Verbindingen.Clear();
  Selecties.Clear();
  Budgetten.Clear();
  Bezittingen.Clear();
  Woningen.Clear();
  GLWTypes.Clear();
  GLWStanden.Clear();
  AutoVerbruiken.Clear();
  Autos.Clear();
  DigiDocs.Clear();
  ImportLabels.Clear();
  ImportedRecs.Clear();

  FirstBoekjaar = 0;
  LastBoekjaar = 0;
  LastWOSNumber = 0;
  LastOSCode = 0;
  RemarkIdCounter = 1;
  RelatieIdCounter = 1;
  AutoIdCounter = 1;
  DigiDocIdCounter = 1;

  GroepLines.clear();
  GroepLineCount = 0;

  for (auto& year : SubPagNames) year.fill(std::string());
  DigiDocSoorten.fill(std::string());
  RelatieSoorten.fill(std::string());
  BezittingSoorten.fill(std::string());
  IBImportFiles.clear();
  IBImportFiles2.clear();
  Kalender = CalendarSettings{};
  // The settings record is not a table: reading or creating a book replaces it.
}

void GrowWOSArray(Book& book, int index) {
  if (index < 0) return;
  std::size_t size = book.ListWOS.size();
  // Widened before adding 1, so the largest int does not overflow. From 2500 entries, index 2500
  // gives 5000; existing rows keep their handles.
  if (size >= static_cast<std::size_t>(index) + 1) return;
  if (size == 0) size = 1;
  while (size < static_cast<std::size_t>(index) + 1) size *= 2;
  book.ListWOS.resize(size, WOSHandle{});
}

WOSPointer ListWOSAt(const Book& book, int row) {
  // The array is usually longer than the filled part, so the row is checked against the count as
  // well as the size.
  if (row < 1 || row > book.ListWOSCount || static_cast<std::size_t>(row) >= book.ListWOS.size()) return nullptr;
  return book.WOS.Resolve(book.ListWOS[static_cast<std::size_t>(row)]);
}

}  // namespace kv
