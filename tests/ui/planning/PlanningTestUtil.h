// What the window tests of recurring transactions and budgets share: the sample book's sources
// of a kind, a fully automatic monthly recurring transaction in it, and one with a month due.
#pragma once

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "AutoOSBuilder.h"
#include "BookBuilder.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVOverschrijvingen.h"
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

// A garage rent of 85 a month from the bank, recurring through 2023 and booked up to November:
// December is due when the book opens in 2024. The bank's source; 0 (and a failure) when the
// sample book lacks a bank or a housing source.
inline int PlanningDecemberDue(Book& b, const Session& session) {
  const int bank = PlanningBron(b, 2023, {1});
  const int huur = PlanningBron(b, 2023, {4, 6});
  EXPECT_TRUE(bank && huur);
  if (!bank || !huur) return 0;
  PlanningAutoOS(b, 2023, bank, huur, "Garagehuur", 85);
  Overschrijvingen november = BookBuilder::Tx(bank, huur, EncodeDate(2023, 11, 1), 85, "Garagehuur (November/2023)");
  november.AOSCode = 11;
  november.AOSJaar = 2023;
  EXPECT_TRUE(InsertWOS(b, session, november));
  return bank;
}

}  // namespace kv::test
