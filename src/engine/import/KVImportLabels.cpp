/*
 * Sorts the import labels by source and place, and finds one source's run by a linear scan that
 * relies on the sort having put its labels side by side.
 */
#include "engine/import/KVImportLabels.h"

#include <algorithm>
#include <cstdint>

namespace kv {

void SortImportLabels(Book& book) {
  auto key = [](const ImportLabel& l) {
    // Source 3, place 12 gives 300012. Widening to 64 bits comes before the multiplication, so a
    // large source number does not overflow.
    return static_cast<int64_t>(l.BronNummer) * 100000 + l.Positie;
  };
  std::stable_sort(book.ImportLabels.begin(), book.ImportLabels.end(),
                   [&key](const ImportLabel& a, const ImportLabel& b) { return key(a) < key(b); });
}

void FindBronImportLabels(const Book& book, int bron, int& first, int& last) {
  first = 0;
  last = 0;
  const int count = book.ImportLabels.Count();
  for (int i = 1; i <= count; ++i) {
    if (book.ImportLabels[i].BronNummer != bron) continue;
    first = i;
    last = i;
    while (last < count && book.ImportLabels[last + 1].BronNummer == bron) ++last;
    return;
  }
}

}  // namespace kv
