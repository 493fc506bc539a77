// The book's list of import labels: its order (by source, then by place within the source) and
// the run of one source's labels in it, as the exchange file of labels and the bank import
// read them.
#pragma once

#include "engine/core/KVBook.h"

namespace kv {

// Puts the entries 1..count in the order of source number, then place within the source.
void SortImportLabels(Book& book);

// The first and last entry of the run of `bron`'s labels: the first entry that belongs to the
// source and the entry before the next one of another source (or the count). Both 0 when the
// source has no label.
void FindBronImportLabels(const Book& book, int bron, int& first, int& last);

}  // namespace kv
