// The sources' year totals are added up while the transactions are read; the opening takes them
// instead of a second pass. They must be to the last bit what the pass gives, and a list that
// changed after the reading must make the opening pass over it after all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BookFileTestUtil.h"
#include "engine/core/KZSaldos.h"
#include "engine/storage/KVBookSource.h"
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
test::TImageContent GeneratedBook(bool inDateOrder, int count = 400) {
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
  for (int k = 0; k < count; ++k) dates.push_back(EncodeDate(2022, 1, 1) + static_cast<double>(rng() % 1090));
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
  // Also with the transactions decoded by several threads: they are added in file order still.
  for (auto [renteDates, threads] : {std::pair{false, 0}, std::pair{true, 0}, std::pair{false, 3}, std::pair{true, 4}}) {
    SCOPED_TRACE(threads);
    test::TBookFiles f;
    f.ctx.readThreads = threads;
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

// A book out of date order, with transactions the reading drops (a source that is not there,
// a date before the years), over several of the pieces the threads take: read by several
// threads it is the book one thread reads, with the same numbers, the same list, the same
// totals, the same count of what was dropped and the question to sort.
TEST(ReadTotals, ABookReadByThreadsIsTheBookOneThreadReads) {
  test::TImageContent c = GeneratedBook(false, 6000);
  ASSERT_GT(c.transactions.size() * Overschrijvingen::kSize, 3 * kBookPieceSize);
  for (std::size_t k = 5; k < c.transactions.size(); k += 37) {
    Overschrijvingen r = RecordFromBytes<Overschrijvingen>(c.transactions[k].data());
    if (k % 2 == 0) r.NaarBron = 9;
    else r.BoekDatum = r.RenteDatum = EncodeDate(1970, 1, 1);
    r.OSCode = static_cast<int32_t>(k);
    c.transactions[k] = Rec(r);
  }
  const std::string image = test::BuildImage(c);
  auto read = [&](int threads) {
    test::TBookFiles f;
    f.ctx.readThreads = threads;
    const TBookReadResult r = ReadBookImage(image, f.ctx);
    std::vector<std::pair<int32_t, double>> list;
    for (const TWOSNode* t = f.book.FirstWOS(); t; t = t->Next()) list.emplace_back(t->OSNummer, t->Bedrag);
    RebuildSaldos(f.book, f.state.Totals, 30, 25, false);
    return std::tuple{r.Removed, r.RemovedList, r.Unsorted, list, f.book.LastOSCode, f.book.LastWOSNumber, Figures(f.book)};
  };
  const auto one = read(1);
  EXPECT_GT(std::get<0>(one), 0);
  EXPECT_TRUE(std::get<2>(one));
  for (int threads : {2, 3, 8}) EXPECT_TRUE(read(threads) == one) << threads;
}

// A file that cannot be read in the middle of its transactions (a disk error): read by several
// threads, the reading ends with the error one thread meets, once every thread has stopped.
TEST(ReadTotals, AFileThatCannotBeReadFailsAsOnOneThread) {
  const std::string image = test::BuildImage(GeneratedBook(true, 6000));
  class TFailingBytes : public TMemoryBookBytes {
  public:
    TFailingBytes(std::string_view bytes, uint64_t bad) : TMemoryBookBytes(bytes), bad_(bad) {}
    void Read(uint64_t at, uint8_t* p, std::size_t n) override {
      if (at <= bad_ && bad_ < at + n) throw std::system_error(EIO, std::generic_category(), "HUIS.KVD");
      TMemoryBookBytes::Read(at, p, n);
    }

  private:
    uint64_t bad_;
  };
  auto read = [&](int threads) {
    test::TBookFiles f;
    f.ctx.readThreads = threads;
    TFailingBytes bytes(image, image.size() / 2);
    TBookPlainSource source = TBookPlainSource::Plain(bytes, 8000);
    try {
      ReadBookImage(source, f.ctx);
    } catch (const std::system_error& e) {
      return std::string(e.what());
    }
    return std::string("read");
  };
  const std::string one = read(1);
  EXPECT_NE(one.find("HUIS.KVD"), std::string::npos) << one;
  for (int threads : {2, 5}) EXPECT_EQ(read(threads), one) << threads;
}

}  // namespace
}  // namespace kv
