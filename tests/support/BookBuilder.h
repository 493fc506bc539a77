// Builds small books for tests: book years, sources active in chosen years, funds with their
// four sources, and transaction records ready for the store.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

// A date of the tests, written as year, month, day.
inline TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

class BookBuilder {
public:
  // The book gets the book years first..last.
  BookBuilder(Book& book, int firstYear, int lastYear);

  // A source of this type, active (sub-page 1) in every book year, or only in `years`.
  int Bron(const std::string& naam, uint8_t brontype = 1);
  int Bron(const std::string& naam, uint8_t brontype, std::initializer_list<int> years);
  // A fund with its own, price, dividend and cost source, active in every book year.
  int Fonds(const std::string& naam);

  // A transaction record: the date is the booking date and the ordering date, the book year
  // its year.
  static Overschrijvingen Tx(int van, int naar, TDateTime date, double bedrag, const std::string& omschrijving = "");
  // Tx with every field a user or a statement fills given a recognisable value (an empty field
  // hides a leak): counterparty 5, code "KL", both accounts as IBAN and number, creditor,
  // "MACHT-" and "KENMERK-" with the description, document 3. No remark and no import marks.
  static Overschrijvingen Filled(int van, int naar, TDateTime date, double bedrag, const std::string& omschrijving);

private:
  Book& book_;
};

}  // namespace kv
