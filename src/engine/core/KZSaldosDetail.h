// Checked access to the book tables for the balance engine: a source, group, fund or year
// slot outside its table raises std::out_of_range, which the routines' own handlers turn into
// the error report instead of reading memory that is not there.
#pragma once

#include <stdexcept>
#include <string>

#include "core/KVBook.h"

namespace kv::detail {

inline int CheckedSlot(int year) {
  if (!IsTableYear(year)) throw std::out_of_range("jaar " + std::to_string(year) + " buiten 1980..2050");
  return YearSlot(year);
}

template <class T>
inline void CheckIndex(const TRecordArray<T>& table, int index, const char* what) {
  if (!table.Valid(index)) throw std::out_of_range(std::string(what) + " " + std::to_string(index) + " bestaat niet");
}

inline WBronnen& BronAt(Book& book, int bron) {
  CheckIndex(book.Bronnen, bron, "bron");
  return book.Bronnen[bron];
}
inline const WBronnen& BronAt(const Book& book, int bron) {
  CheckIndex(book.Bronnen, bron, "bron");
  return book.Bronnen[bron];
}
inline WGroepen& GroepAt(Book& book, int groep) {
  CheckIndex(book.Groepen, groep, "groep");
  return book.Groepen[groep];
}
inline const WGroepen& GroepAt(const Book& book, int groep) {
  CheckIndex(book.Groepen, groep, "groep");
  return book.Groepen[groep];
}
inline belegingsfondsen& FondsAt(Book& book, int fonds) {
  CheckIndex(book.Belfondsen, fonds, "beleggingsfonds");
  return book.Belfondsen[fonds];
}
inline const belegingsfondsen& FondsAt(const Book& book, int fonds) {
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

}  // namespace kv::detail
