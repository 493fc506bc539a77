// The plain reference reader of a book file, the yardstick of the opening: one pass that reads
// the whole file (the front, then pieces of whole scrambler blocks into one buffer), the
// scrambler undone with position tables, and the transaction block decoded where it lies into
// the received and paid totals of every source per table year. No records, no
// objects, no checks beyond those that decide whether a transaction counts (both sources
// within the book's, a booking date, a finite date and amount, a table year; dates are taken as
// stored), so its totals are those the program's year tables hold after opening.
// Only a current book without password (layout of the newest version).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/KVDateCore.h"

namespace kv {

struct Book;

struct TPlainBookTotals {
  int Sources = 0;
  int Counted = 0;  // transactions that counted
  int Dropped = 0;  // transactions that did not
  // Per source (0..Sources) the 71 table years, source-major.
  std::vector<double> Received, Paid;
  std::string Error;  // why the file could not be read; empty when it was
  double ReceivedIn(int bron, int slot) const { return Received[Index(bron, slot)]; }
  double PaidIn(int bron, int slot) const { return Paid[Index(bron, slot)]; }

private:
  static std::size_t Index(int bron, int slot);
};

// Reads `path` as above.
TPlainBookTotals PlainReadBook(const std::string& path);

// Where the year tables of the open book differ from the plain totals: "" when every received
// and paid figure of every source and year is the same to the last bit, else the first
// difference in words.
std::string PlainTotalsDiffer(const TPlainBookTotals& plain, const Book& book);

}  // namespace kv
