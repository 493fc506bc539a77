// A book that fills every record kind the book file holds, and every text of each, with
// distinct, recognisable values: names, addresses, IBANs and account numbers, references,
// remarks, file names, the book's own tables and settings texts. Tests that must see every field
// (the anonymised copy, the IBAN replacer, the database export, damaged books) start from it; a
// fixture that leaves fields empty hides what happens to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv::test {

// What the full book holds that can name the household.
struct TFullBookPrivates {
  // Each text as it was put in, every one unique in the book and not part of another.
  std::vector<std::string> Texts;
  // The account numbers (64-bit) of sources, counterparties, transactions and selections.
  std::vector<int64_t> Accounts;
};

// Fills `book` (book years 2023..2024, emptied first by the caller) with one or more records of
// every kind, and the user's own bank format 46 of `session`. Everything private is listed in
// the result.
TFullBookPrivates FillFullBook(Book& book, Session& session);

}  // namespace kv::test
