// The sources' year totals are added up while the transactions are read; the opening takes them
// instead of a second pass. They must be to the last bit what the pass gives, and a list that
// changed after the reading must make the opening pass over it after all.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BookFileTestUtil.h"
#include "engine/core/KZSaldos.h"
#include "engine/storage/KVReadBookFile.h"

namespace kv {
namespace {

using test::Rec;
using test::Src;

struct TYearFigures {
  std::vector<TYearTable<double>> in, out, start;
  friend bool operator==(const TYearFigures&, const TYearFigures&) = default;
};

TYearFigures Figures(const Book& book) {
  TYearFigures f;
  for (const WBronnen& b : book.Bronnen) {
    f.in.push_back(b.Inkomsten);
    f.out.push_back(b.Uitgaven);
    f.start.push_back(b.Startsaldo);
  }
  return f;
}

// Four sources over 2022..2024, carried start balances, and amounts whose sums depend on the
// order they are added in; some booking dates in another year than the interest dates.
test::TImageContent GeneratedBook(bool inDateOrder) {
  test::TImageContent c;
  c.opties = test::TestOpties();
  for (int s = 1; s <= 4; ++s) {
    WBronnen b = Src("Bron " + std::to_string(s), static_cast<uint8_t>(s == 4 ? 6 : 1), {2022, 2023, 2024});
    b.Startsaldo[YearSlot(2022)] = 100.1 * s;
    b.GekoppeldStartsaldo[YearSlot(2023)] = b.GekoppeldStartsaldo[YearSlot(2024)] = 1;
    c.sources.push_back(Rec(b));
  }
  std::mt19937 rng(7);
  std::vector<double> dates;
  for (int k = 0; k < 400; ++k) dates.push_back(EncodeDate(2022, 1, 1) + static_cast<double>(rng() % 1090));
  if (inDateOrder) std::sort(dates.begin(), dates.end());
  for (double d : dates) {
    const int van = 1 + static_cast<int>(rng() % 4);
    Overschrijvingen r = BookBuilder::Tx(van, 1 + van % 4, d, static_cast<double>(rng() % 1000000) / 1000 + 1e-7);
    r.RenteDatum = d + static_cast<double>(rng() % 5);  // into the next year now and then
    c.transactions.push_back(Rec(r));
  }
  return c;
}

TEST(ReadTotals, AreWhatThePassOverTheTransactionsGives) {
  for (bool renteDates : {false, true}) {
    test::TBookFiles f;
    test::TImageContent c = GeneratedBook(true);
    c.opties.ShowRenteDate = renteDates;
    ASSERT_TRUE(ReadBookImage(test::BuildImage(c), f.ctx).BookYearsOk);
    ASSERT_TRUE(f.state.Totals.Fit(f.book));
    RebuildSaldos(f.book, f.state.Totals, 30, 25, false);
    const TYearFigures read = Figures(f.book);
    RebuildSaldos(f.book, 30, 25, false);
    EXPECT_TRUE(read == Figures(f.book)) << "interest dates " << renteDates;
    EXPECT_NE(read.in[0][YearSlot(2023)], 0);
  }
}

TEST(ReadTotals, DoNotFitAListChangedAfterTheReading) {
  test::TBookFiles f;
  ASSERT_TRUE(ReadBookImage(test::BuildImage(GeneratedBook(false)), f.ctx).BookYearsOk);
  ASSERT_TRUE(f.state.Totals.Fit(f.book));
  // A transaction deleted after the reading: the totals no longer fit, the pass is made.
  TWOSNode* gone = f.book.FirstWOS()->Next();
  f.book.WOS.Unlink(gone);
  f.book.WOS.Release(gone);
  EXPECT_FALSE(f.state.Totals.Fit(f.book));
  RebuildSaldos(f.book, f.state.Totals, 30, 25, false);
  const TYearFigures taken = Figures(f.book);
  RebuildSaldos(f.book, 30, 25, false);
  EXPECT_TRUE(taken == Figures(f.book));

  // Sorted after the reading (the question after an unsorted book): the pass again.
  ASSERT_TRUE(ReadBookImage(test::BuildImage(GeneratedBook(false)), f.ctx).BookYearsOk);
  ASSERT_FALSE(f.book.WOS.IsSortedByDate());
  f.book.WOS.DatesChanged();
  EXPECT_FALSE(f.state.Totals.Fit(f.book));
  f.book.Opties.ShowRenteDate = !f.book.Opties.ShowRenteDate;
  ASSERT_TRUE(ReadBookImage(test::BuildImage(GeneratedBook(false)), f.ctx).BookYearsOk);
  f.book.Opties.ShowRenteDate = !f.book.Opties.ShowRenteDate;
  EXPECT_FALSE(f.state.Totals.Fit(f.book));  // read under the other setting
}

}  // namespace
}  // namespace kv
