// The anonymised copy of the open book for a bug report: the book as it is in memory, with
// everything that can name the household (names, addresses, accounts, references, free texts,
// file names, in every record kind and in the book's own tables) replaced or emptied while
// amounts, dates and structure stay, written at once as "<book>_Anoniem.KVD" beside the book.
// The open book and its file are not touched.
#pragma once

#include <functional>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

// Replaces in `book` (and in the user's own bank formats of `session`) every text that can hold
// a name, an address, an account, a reference, a remark or a file name by a numbered stand-in or
// nothing, the account numbers by fixed numbers, the amounts of transactions, possessions and
// documents by `random` whole numbers 0..n-1; with `names` the sources and groups get numbered
// names too. The bytes the program keeps behind its strings and in fields it does not read go
// as well. Balances and funds are worked out again.
void AnonymiseBook(Book& book, Session& session, bool names, const std::function<int(int n)>& random);

struct TAnonymousContext {
  TBookFileContext& file;            // the open book, its session, password state and settings
  std::function<int(int n)> Random;  // a whole number 0..n-1; none: a random one
};

// "Anonieme versie Boekhouding maken": after the questions, a copy of the open book is made in
// memory, anonymised and saved without password as "<book>_Anoniem.KVD" in the book's folder,
// and the user is told where it is. The open book, its name and its file stay as they were.
// Returns the copy's full name; "" when the user said "Nee" or the copy could not be written
// (that was reported).
std::string MakeAnonymous(TAnonymousContext& ctx);

}  // namespace kv
