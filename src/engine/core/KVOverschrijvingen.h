// The transaction store: everything that enters or leaves the date-ordered list of the open
// book goes through these routines, which keep every source's received and paid totals per
// year in step with the list. Nothing here writes to disk.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

// Every figure of the transaction is a number within the program's amount limit (kMaxBedrag):
// the amount in euro and as entered, the costs, the shares and the price per share.
bool WOSAmountsValid(const Overschrijvingen& rec);

// Stores a copy of the transaction in the list behind the last one dated on or before it, so
// that a day lists its bookings in the order they were made, or, for the changed copy of a
// transaction that keeps its date, where that transaction stood (`at`, TWOSList::PlaceOf; a copy
// with another date goes behind the last of its new day). It numbers it when it
// has no number yet, adds its amount to the totals of its sources and refreshes their buttons. A
// transaction without sources or date, between one source, dated after today or outside the
// book years, or from or to a source that is not active in its year is refused with a warning,
// as is one in a closed year or one whose amounts are no amounts (WOSAmountsValid); the book is
// then unchanged.
bool InsertWOS(Book& book, const Session& session, const Overschrijvingen& rec, const TWOSStood* at = nullptr);
// InsertWOS, giving the new block (nullptr when refused or failed).
WOSPointer InsertWOSBlock(Book& book, const Session& session, const Overschrijvingen& rec,
                          const TWOSStood* at = nullptr);

// Books the purchase or sale of fund `fundIndex` as three linked transactions with one new
// link code: the booking itself, its costs (fund source to cost source) and the price marker
// (price source to fund source), one behind the other where InsertWOS puts the booking (`at`).
// When one part cannot be stored, none is. Refused with a warning before anything is asked:
// amounts that are no amounts (WOSAmountsValid), costs as a percentage outside 0 up to 100 %,
// and costs that come out beyond the amount limit.
bool InsertBelFWOS(Book& book, const Session& session, const Overschrijvingen& rec, int fundIndex,
                   const TWOSStood* at = nullptr);

// Takes a listed transaction out of the list and out of the totals, and with it every other
// part of the same fund booking. It goes to the undo buffer when asked, with the place it stood
// at, else it is released and freed (and its remark deleted when asked and nothing else refers
// to it): the caller's pointer is then no longer valid.
// False when nothing was deleted.
bool DeleteWOS(Book& book, WOSPointer wos, bool refreshButtons, bool deleteRemark, bool toUndo);

// Keeps a copy of a transaction, as it was before a change, at the end of the undo buffer; the
// copy of a listed transaction with the place it stands at.
void StoreOrigWOS(Book& book, const Overschrijvingen& rec);
void StoreOrigWOS(Book& book, WOSPointer listed);
// Puts every transaction of the undo buffer back into the list, the last one kept first, each
// where it stood (so that a day gets back the order it had), numbers unchanged, and empties the
// buffer.
void RestoreDeletedWOS(Book& book);
// Links one block (loose or from the undo buffer) back into the list where it stood when it left
// (TWOSList::Stood), else behind the last of its day, and adds it to the totals, without any
// check.
void ReinsertWOS(Book& book, WOSPointer wos);
// Releases (frees) every block of the undo buffer; when asked, their remarks go too, each
// only when nothing else refers to it (a live, future, recurring or buffered transaction).
void ClearDeletedWOSBuffer(Book& book, bool deleteRemarks);

// Adds a future transaction (dated after today) at the end of ToekWOS; returns its index, or
// 0 with a warning when its date is no number or its amounts are no amounts (WOSAmountsValid).
int AddToekWOS(Book& book, const Overschrijvingen& rec);
// Deletes future transaction `index`: the later ones move one place down, the list window's
// rows that point behind it follow, a row that pointed to it becomes 0.
void DeleteKVN(Book& book, int index, bool deleteRemark);

// Re-sorts the whole list by date after dates were changed in place, each day in the order its
// transactions stood in (TWOSList::SortByDate), and reports how many transactions had to move
// and how many walks over the list it made.
void SortWOS(Book& book);

// The listed transactions whose date changes when the list is ordered by interest dates
// (renteDates) or by booking dates, in list order, each with that date.
std::vector<std::pair<WOSPointer, double>> RedateMoves(const Book& book, bool renteDates);
// Orders the list by interest dates or by booking dates: gives every listed transaction that
// date and lets the list place those whose date changes (TWOSList::Redate: back where each stood
// when the list last showed these dates, else behind the last of its new day, in the order they
// stood), each with the year of its date. Returns how many now stand elsewhere among the
// transactions that kept their date. The setting ShowRenteDate, the totals and the balances are
// the caller's.
int RedateWOS(Book& book, bool renteDates);

// True when `year` is a book year and both sources are active in it.
bool BronnenActiveInYear(const Book& book, int bron1, int bron2, int year);

// The error report of the store, with the advice to close the book without saving.
void ReportWOSError(const std::string& routine, const std::string& what, const std::string& message);

}  // namespace kv
