// The synthetic book of the balance engine's tests in a small size: 30 sources (bank accounts, an
// asset, a loan, income and expenses, two funds with their four sources each) over 2019..2022,
// 3,000 transactions. For tests that link the synthetic book's generator (kv_synthetic_book).
#pragma once

#include "KVSyntheticBook.h"

namespace kv::test {

inline TSyntheticBookSpec SmallSyntheticBookSpec() {
  TSyntheticBookSpec spec;
  spec.Transactions = 3000;
  spec.Sources = 22;
  spec.FirstYear = 2019;
  spec.Years = 4;
  spec.GroupsPerYear = 2;
  spec.Funds = 2;
  spec.Relaties = 20;
  return spec;
}

}  // namespace kv::test
