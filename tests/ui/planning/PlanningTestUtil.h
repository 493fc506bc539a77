// What the window tests of recurring transactions and budgets share: the sample book's sources
// of a kind, and a fully automatic monthly recurring transaction in it.
#pragma once

#include <initializer_list>
#include <string>

#include "AutoOSBuilder.h"
#include "engine/core/KVBook.h"
#include "engine/platform/KVDateCore.h"

namespace kv::test {

// The first source of one of the types, active in `year`; 0 when none.
inline int PlanningBron(const Book& b, int year, std::initializer_list<int> types) {
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    const WBronnen& s = b.Bronnen[i];
    if (!s.ActiveIn(year)) continue;
    for (int t : types)
      if (s.Brontype == t) return i;
  }
  return 0;
}

// A monthly, fully automatic recurring transaction of `year` from its first of January on.
inline int PlanningAutoOS(Book& b, int year, int van, int naar, const std::string& naam, double bedrag) {
  return b.AutoWOS.Add(MakeAutoOS({year, van, naar, naam, bedrag, EncodeDate(year, 1, 1)}));
}

}  // namespace kv::test
