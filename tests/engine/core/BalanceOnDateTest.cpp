// A source's balance on a date is read from the book's index of the source's transactions (on a
// list out of date order it is walked from the list's start of the date's booking year). On a generated book (every source, random dates, many of them at the
// turn of a year, booking years that differ from the year of the date) it must give exactly what
// the walk from the head gives, while the list changes under it in every way it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BalanceFixture.h"
#include "SaldoWalk.h"
#include "engine/core/KZSaldos.h"

namespace kv {
namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2010;

// The balance as the walk from the head of the list gives it.
using test::WalkedSaldoOnDate;

class BalanceOnDate : public BalanceFixture {
protected:
  BalanceOnDate() : BalanceFixture(D(kLastYear, 12, 31), kFirstYear, kLastYear) {
    for (int s = 1; s <= 12; ++s) {
      if (s % 5 == 0)
        bronnen.push_back(build.Bron("Bron " + std::to_string(s), static_cast<uint8_t>(s % 13), {2001, 2002, 2005, 2006}));
      else
        bronnen.push_back(build.Bron("Bron " + std::to_string(s), static_cast<uint8_t>(s % 13)));
      for (int y = kFirstYear; y <= kLastYear; ++y) groepen.Startsaldo(bronnen.back(), y, 100.0 * s + y % 7);
    }
  }

  // A date anywhere in the book years, one in three of them within three days of a new year.
  TDateTime RandomDate() {
    const int year = kFirstYear + static_cast<int>(rng() % (kLastYear - kFirstYear + 1));
    if (rng() % 3 == 0) return D(year, 1, 1) + static_cast<double>(static_cast<int>(rng() % 7) - 3);
    return D(year, 1, 1) + static_cast<double>(rng() % 365);
  }

  // A transaction between two different sources; its booking year is mostly the year of its
  // date, one in six times the year after (dated at the end of December, the year taken from an
  // interest date in January) or the year before.
  Overschrijvingen RandomTx() {
    const int van = bronnen[rng() % bronnen.size()];
    int naar = bronnen[rng() % bronnen.size()];
    if (naar == van) naar = van == bronnen[0] ? bronnen[1] : bronnen[0];
    Overschrijvingen r = BookBuilder::Tx(van, naar, RandomDate(), static_cast<double>(rng() % 100000) / 100);
    r.Boekjaar = static_cast<uint16_t>(YearOf(r.Datum));
    const unsigned stray = rng() % 12;
    if (stray == 0 && r.Boekjaar < kLastYear) ++r.Boekjaar;
    if (stray == 1 && r.Boekjaar > kFirstYear) --r.Boekjaar;
    return r;
  }

  std::vector<TWOSNode*> Listed() const {
    std::vector<TWOSNode*> v;
    for (TWOSNode* t = book.FirstWOS(); t; t = t->Next()) v.push_back(t);
    return v;
  }

  // Every source on the turns of the years, on random dates and on the dates of transactions,
  // through the day and up to it: the same figure as the walk from the head, to the last bit.
  // And straight from the list: no transaction before a year's start is of that year.
  void ExpectSameAsPlainWalk(const char* when) {
    const std::size_t boxes = host.Count();
    std::vector<TDateTime> dates;
    for (int y = kFirstYear; y <= kLastYear; ++y)
      for (double d : {D(y, 1, 1), D(y, 1, 2), D(y, 1, 4), D(y, 12, 28), D(y, 12, 31)}) dates.push_back(d);
    for (int k = 0; k < 30; ++k) dates.push_back(RandomDate());
    const std::vector<TWOSNode*> listed = Listed();
    for (int k = 0; k < 30 && !listed.empty(); ++k) dates.push_back(listed[rng() % listed.size()]->Datum);
    for (TDateTime date : dates) {
      if (!IsTableYear(YearOf(date)) || YearOf(date) < kFirstYear || YearOf(date) > kLastYear) continue;
      for (int bron : bronnen)
        for (bool includeDay : {false, true})
          ASSERT_EQ(BronSaldoOnDate(book, bron, date, includeDay), WalkedSaldoOnDate(book, bron, date, includeDay))
              << when << ": bron " << bron << " on " << FormatDateTime("dd-mm-yyyy", date, DutchFormatSettings())
              << " includeDay " << includeDay;
    }
    if (book.WOS.IsSortedByDate())
      for (int y = kFirstYear - 1; y <= kLastYear + 1; ++y) {
        const TWOSNode* start = book.WOS.FirstOfYear(y);
        for (const TWOSNode* t = book.FirstWOS(); t && t != start; t = t->Next())
          ASSERT_NE(t->Boekjaar, y) << when << ": a transaction of " << y << " before the year's start";
      }
    EXPECT_EQ(host.Count(), boxes) << when;  // no error report
  }

  std::mt19937 rng{31};
  std::vector<int> bronnen;
};

TEST_F(BalanceOnDate, GivesWhatTheWalkFromTheHeadGivesWhileTheListChanges) {
  TWOSList& list = book.WOS;
  for (int k = 0; k < 3000; ++k) list.LinkByDate(list.NewBlock(RandomTx()));
  ExpectSameAsPlainWalk("inserted by date");

  for (int round = 0; round < 6; ++round) {
    std::vector<TWOSNode*> listed = Listed();
    // Deletions anywhere, the early strays of a year among them.
    for (int k = 0; k < 300; ++k) {
      const std::size_t at = rng() % listed.size();
      if (!listed[at]) continue;
      list.Unlink(listed[at]);
      list.Release(listed[at]);
      listed[at] = nullptr;
    }
    ExpectSameAsPlainWalk("after deletions");
    // Booking years changed through the list, dates changed by taking a transaction out and
    // putting it back at its new date.
    for (TWOSNode* t : listed) {
      if (!t) continue;
      const unsigned what = rng() % 20;
      if (what == 0) {
        const int year = YearOf(t->Datum) + static_cast<int>(rng() % 3) - 1;
        list.SetBoekjaar(t, static_cast<uint16_t>(std::clamp(year, kFirstYear, kLastYear)));
      } else if (what == 1) {
        list.Unlink(t);
        t->Datum = RandomDate();
        list.LinkByDate(t);
      }
    }
    ExpectSameAsPlainWalk("after changed years and dates");
    for (int k = 0; k < 300; ++k) list.LinkByDate(list.NewBlock(RandomTx()));
    ExpectSameAsPlainWalk("after more inserts");
  }

  // Dates and years changed in place, told to the list afterwards, then sorted again.
  std::vector<TWOSNode*> listed = Listed();
  for (int k = 0; k < 200; ++k) {
    TWOSNode* t = listed[rng() % listed.size()];
    t->Datum = RandomDate();
    t->Boekjaar = static_cast<uint16_t>(YearOf(t->Datum) - (rng() % 4 == 0 ? 1 : 0));
  }
  list.DatesChanged();
  ASSERT_FALSE(list.IsSortedByDate());
  ExpectSameAsPlainWalk("out of date order");  // walks from the head
  // Sorted again by taking every transaction out and appending it in date order.
  listed = Listed();
  std::stable_sort(listed.begin(), listed.end(), [](auto* a, auto* b) { return a->Datum < b->Datum; });
  for (TWOSNode* t : listed) list.Unlink(t);
  for (TWOSNode* t : listed) list.Append(t);
  ASSERT_TRUE(list.IsSortedByDate());
  ExpectSameAsPlainWalk("sorted again");

  // The years recomputed from the dates, as after switching between booking and interest dates.
  RebuildSaldos(book, 0, 1, false);
  ExpectSameAsPlainWalk("years rebuilt");
}

// A book read from a file comes in by appending, in file order; one out of order keeps the
// whole walk from the head until it is sorted.
TEST_F(BalanceOnDate, AppendedInFileOrderAndOutOfOrder) {
  std::vector<Overschrijvingen> recs;
  for (int k = 0; k < 2000; ++k) recs.push_back(RandomTx());
  std::stable_sort(recs.begin(), recs.end(), [](const auto& a, const auto& b) { return a.Datum < b.Datum; });
  for (const Overschrijvingen& r : recs) book.WOS.Append(book.WOS.NewBlock(r));
  ASSERT_TRUE(book.WOS.IsSortedByDate());
  ExpectSameAsPlainWalk("appended in order");

  Overschrijvingen late = RandomTx();
  late.Datum = D(kFirstYear, 6, 1);
  late.Boekjaar = kFirstYear;
  book.WOS.Append(book.WOS.NewBlock(late));
  ASSERT_FALSE(book.WOS.IsSortedByDate());
  EXPECT_EQ(book.WOS.FirstOfYear(kLastYear), book.FirstWOS());
  ExpectSameAsPlainWalk("one out of order");
}

}  // namespace
}  // namespace kv
