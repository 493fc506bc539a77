// Checked access to the book tables for the balance engine: a source, group, fund or year
// slot outside its table raises std::out_of_range, which the routines' own handlers turn into
// the error report instead of reading memory that is not there.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/KVBook.h"

namespace kv::detail {

inline int CheckedSlot(int year) {
  if (!IsTableYear(year)) throw std::out_of_range("jaar " + std::to_string(year) + " buiten 1980..2050");
  return YearSlot(year);
}

[[noreturn, gnu::cold, gnu::noinline]] inline void ThrowNoRecord(const char* what, int index) {
  throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " bestaat niet");
}

// Inlined into the walks over every transaction, with the throw out of the way.
template <class T>
inline void CheckIndex(const TRecordArray<T>& table, int index, const char* what) {
  if (!table.Valid(index)) [[unlikely]]
    ThrowNoRecord(what, index);
}

// The record of a source, group or fund of the book, const when the book is.
template <class TBook>
auto& BronAt(TBook& book, int bron) {
  CheckIndex(book.Bronnen, bron, "bron");
  return book.Bronnen[bron];
}
template <class TBook>
auto& GroepAt(TBook& book, int groep) {
  CheckIndex(book.Groepen, groep, "groep");
  return book.Groepen[groep];
}
template <class TBook>
auto& FondsAt(TBook& book, int fonds) {
  CheckIndex(book.Belfondsen, fonds, "beleggingsfonds");
  return book.Belfondsen[fonds];
}

// The number of members a group entry holds, checked against the 200 places it has.
inline int LedenCount(const WGroepen& g) {
  if (g.AantalLeden < 0 || g.AantalLeden > WGroepen::kMaxLeden)
    throw std::out_of_range("groep " + g.Naam + " met " + std::to_string(g.AantalLeden) + " leden");
  return g.AantalLeden;
}

// Raised where a division has no value (a period without length).
inline void CheckDivisor(double d) {
  if (d == 0) throw std::domain_error("Deling door nul");
}

// Where a walk over the transactions dated startDate through endDate starts, and whether it may
// stop at the first one dated after endDate: with the list in date order and the index of the
// transactions by source made for it (so that every date is a whole day, no date that is no
// number), the first dated startDate or later, the period's transactions following it one after
// the other; else the head, and the walk tests every date to the end.
inline const TWOSNode* FirstOfPeriod(const Book& book, TDateTime startDate, bool& stopsAfterEnd) {
  stopsAfterEnd = std::isfinite(startDate) && book.WOS.IsSortedByDate() && book.SaldoIndex.IsMade(book);
  return stopsAfterEnd ? book.WOS.FindInsertPlace(startDate) : book.FirstWOS();
}

}  // namespace kv::detail
