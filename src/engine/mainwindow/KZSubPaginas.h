// The two tab rows above the worksheet: one tab per book year, and one tab per named sub-page
// of the shown year. Sub-pages keep the numbers 1..10 they are stored under; a tab only shows
// a named one, so the tabs map to those numbers (names at 1 and 3 give two tabs, the second
// showing sub-page 3).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/core/records/KVOpties.h"

namespace kv {

constexpr int kMaxSubPaginas = 10;

// The captions of the year tabs, FirstBoekjaar to LastBoekjaar: the year.
std::vector<std::string> YearTabCaptions(const Book& book, const TOpties& o);

// The year tab that carries the lock: the tab of LastClosedYear when the settings show it, else
// -1. The lock is a picture beside the caption, as no font can be counted on for its sign.
int LockedYearTab(const Book& book, const TOpties& o);

// The tabs of one year's sub-pages.
struct TSubPagTabs {
  std::vector<uint8_t> Numbers;    // tab i shows sub-page Numbers[i]
  std::vector<std::string> Names;  // the caption of tab i

  int Count() const { return static_cast<int>(Numbers.size()); }
  // The tab that shows sub-page nr; -1 when no tab does.
  int TabOf(int nr) const;
  bool Has(int nr) const { return TabOf(nr) >= 0; }
  // The sub-page tab i shows; 0 for no tab.
  int NumberAt(int tab) const;
};

// The tabs of `year`. A year whose sub-page 1 has no name gets "Algemeen" for it, with a
// warning. `defaultSubPagina` becomes the sub-page named `wish` (ignoring case), else 1.
TSubPagTabs FillSubPagTabs(Book& book, int year, const std::string& wish, uint8_t& defaultSubPagina);

// nr when a tab shows that sub-page; otherwise 1, after a warning.
uint8_t CheckSubPagNr(const TSubPagTabs& tabs, int nr);

}  // namespace kv
