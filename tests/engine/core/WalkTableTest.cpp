// The walk table beside the transaction list (KVWOSWalkTable.h): entry by entry what the list
// holds, in its order, after every kind of change the list meets (links anywhere, pages that fill
// and split and empty, unlinks, booking years, amounts rewritten in place), and on a synthetic book
// after a booking, an edit, a delete and its undo, a price import, a new book year at either end,
// the switch to interest dates and a sort. The rebuild of the balances that reads the table gives
// the year totals of a walk over the transactions to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "BookFileTestUtil.h"
#include "SmallSyntheticBook.h"
#include "TestPaths.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZBelfondsSaldos.h"
#include "engine/core/KZSaldos.h"
#include "engine/investments/KVKoersImport.h"
#include "engine/mainwindow/KZBoekjaren.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/storage/KVReadBookFile.h"
#include "engine/transactions/KZOSBewerkingen.h"

namespace kv::test {
namespace {

Overschrijvingen WalkTableRec(double date, int van, int naar, double bedrag) {
  Overschrijvingen r;
  r.Datum = r.BoekDatum = r.RenteDatum = date;
  r.Boekjaar = static_cast<uint16_t>(YearOf(date));
  r.VanBron = static_cast<uint16_t>(van);
  r.NaarBron = static_cast<uint16_t>(naar);
  r.Bedrag = bedrag;
  r.Omschrijving = "Tabel " + std::to_string(van) + "-" + std::to_string(naar);
  return r;
}

std::vector<TWOSNode*> Listed(const TWOSList& l) {
  std::vector<TWOSNode*> v;
  for (TWOSNode* p = l.First(); p; p = p->Next()) v.push_back(p);
  return v;
}

// Random links (in front of any listed block, at the tail, by date), unlinks, booking years and
// amounts and sources changed in place: thousands of entries, so that pages fill, split and empty.
TEST(WalkTable, HoldsTheListEntryByEntryThroughLinksUnlinksAndRewrites) {
  TWOSList l;
  std::mt19937 random(20241215);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const double first = EncodeDate(2019, 1, 1);
  auto link = [&] {
    TWOSNode* n = l.NewBlock(WalkTableRec(first + static_cast<double>(pick(1400)), 1 + static_cast<int>(pick(30)),
                                          1 + static_cast<int>(pick(30)), 0.01 * static_cast<double>(pick(100000))));
    const std::vector<TWOSNode*> listed = Listed(l);
    switch (pick(3)) {
      case 0: l.LinkByDate(n); break;
      case 1: l.Append(n); break;
      default: l.LinkBefore(n, listed.empty() ? nullptr : listed[pick(listed.size())]);
    }
  };
  for (int k = 0; k < 100; ++k) link();
  ASSERT_EQ(l.WalkTable().Count(), 100u);
  ASSERT_TRUE(l.WalkTableMatchesList());
  // Many links in front of one block fill its page over and over.
  TWOSNode* crowded = Listed(l)[50];
  for (int k = 0; k < 700; ++k) {
    l.LinkBefore(l.NewBlock(WalkTableRec(crowded->Datum, 2, 3, k)), crowded);
    if (k % 97 == 0) {
      ASSERT_TRUE(l.WalkTableMatchesList()) << "link " << k;
    }
  }
  for (int step = 0; step < 6000; ++step) {
    const std::vector<TWOSNode*> listed = Listed(l);
    TWOSNode* some = listed.empty() ? nullptr : listed[pick(listed.size())];
    // More unlinks than links in the second half, so that pages empty and go.
    switch (pick(10)) {
      case 0: case 1: case 2:
        if (step < 3000 || pick(3) == 0) link();
        break;
      case 3: case 4: case 5: case 6:
        if (some) {
          l.Unlink(some);
          l.Release(some);
        }
        break;
      case 7:
        if (some) l.SetBoekjaar(some, static_cast<uint16_t>(2018 + pick(4)));
        break;
      default:
        if (some) {
          some->Bedrag = -some->Bedrag + 1.25;
          some->VanBron = static_cast<uint16_t>(1 + pick(30));
          some->RenteDatum += 400;
          l.Rewritten(some);
        }
    }
    if (step % 250 == 0) {
      ASSERT_TRUE(l.WalkTableMatchesList()) << "step " << step;
    }
  }
  ASSERT_TRUE(l.WalkTableMatchesList());
  std::vector<TWOSNode*> read;
  l.WalkTable().ForEach([&](const TWOSWalkEntry&, uint32_t slot) { read.push_back(l.BlockInSlot(slot)); });
  EXPECT_EQ(read, Listed(l)) << "every entry names its own block, in list order";
  // A walk for a few sources meets the very blocks the list holds on them, in list order.
  const std::vector<std::vector<int>> sourceSets = {{2}, {3, 17}, {1, 30, 4}, {31}, {0, -1, 70000}};
  for (const std::vector<int>& sources : sourceSets) {
    std::vector<TWOSNode*> want, got;
    for (TWOSNode* n : Listed(l))
      for (int s : sources)
        if (n->VanBron == s || n->NaarBron == s) {
          want.push_back(n);
          break;
        }
    l.WalkTable().ForEachOn(sources, [&](const TWOSWalkEntry&, uint32_t slot) { got.push_back(l.BlockInSlot(slot)); });
    EXPECT_EQ(got, want) << "sources " << testing::PrintToString(sources);
  }
  for (TWOSNode* n : Listed(l)) {
    l.Unlink(n);
    l.Release(n);
  }
  EXPECT_EQ(l.WalkTable().Count(), 0u);
  EXPECT_TRUE(l.WalkTableMatchesList());
}

TEST(WalkTable, TellsWhetherEveryBookingYearIsTheYearOfItsDate) {
  TWOSList l;
  const double winter = EncodeDate(2021, 12, 30);
  TWOSNode* n = l.NewBlock(WalkTableRec(winter, 1, 2, 10));
  n->RenteDatum = EncodeDate(2022, 1, 3);  // interest in the next year
  l.Append(n);
  const TWOSWalkTable& t = l.WalkTable();
  EXPECT_TRUE(t.YearsFollowDates(false));
  EXPECT_FALSE(t.YearsFollowDates(true));
  l.SetBoekjaar(n, 2022);
  EXPECT_FALSE(t.YearsFollowDates(false));
  EXPECT_TRUE(t.YearsFollowDates(true));
  // A year outside the book's tables is one the walk must meet itself.
  l.SetBoekjaar(n, 1979);
  EXPECT_FALSE(t.YearsFollowDates(false));
  EXPECT_FALSE(t.YearsFollowDates(true));
  EXPECT_TRUE(l.WalkTableMatchesList());
}

// The year totals of every source walked from the transactions, as the rebuild of the balances
// did before it read the table: each transaction's year from its booking or interest date, in
// list order.
struct TWalkedTotals {
  std::vector<TYearTable<double>> In, Out;
};

TWalkedTotals WalkedTotals(const Book& book) {
  TWalkedTotals w;
  w.In.assign(static_cast<std::size_t>(book.Bronnen.Count()) + 1, TYearTable<double>{});
  w.Out = w.In;
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    const int year = YearOf(book.Opties.ShowRenteDate ? t->RenteDatum : t->BoekDatum);
    const auto slot = static_cast<std::size_t>(YearSlot(year));
    w.Out.at(t->VanBron)[slot] += t->Bedrag;
    w.In.at(t->NaarBron)[slot] += t->Bedrag;
  }
  return w;
}

class WalkTableSynthetic : public ::testing::Test {
protected:
  WalkTableSynthetic() {
    host.Attach(files.book);
    BuildSyntheticBook(files.ctx, SmallSyntheticBookSpec());
    book.WOS.WalkTable();  // made now, so that what follows shows it kept
  }

  // The table is the list, and the rebuild of the balances that reads it (or walks, when a year
  // must change) gives the walk's year totals to the bit. After a change that drops the table
  // (not `kept`) the rebuild makes it anew.
  void Check(const std::string& what, bool kept = true) {
    if (kept) {
      ASSERT_TRUE(book.WOS.WalkTableMatchesList()) << what;
    }
    RebuildSaldos(book, 0, 1, false);
    ASSERT_TRUE(book.WOS.WalkTableMatchesList()) << what << ", after the rebuild";
    EXPECT_TRUE(book.WOS.WalkTable().YearsFollowDates(book.Opties.ShowRenteDate)) << what;
    const TWalkedTotals walked = WalkedTotals(book);
    for (int bron = 1; bron <= book.Bronnen.Count(); ++bron)
      for (std::size_t slot = 0; slot < walked.In[0].size(); ++slot) {
        const auto b = static_cast<std::size_t>(bron);
        ASSERT_EQ(std::bit_cast<uint64_t>(book.Bronnen[bron].Inkomsten[slot]), std::bit_cast<uint64_t>(walked.In[b][slot]))
            << what << ": received, source " << bron << ", year " << kFirstTableYear + static_cast<int>(slot);
        ASSERT_EQ(std::bit_cast<uint64_t>(book.Bronnen[bron].Uitgaven[slot]), std::bit_cast<uint64_t>(walked.Out[b][slot]))
            << what << ": paid, source " << bron << ", year " << kFirstTableYear + static_cast<int>(slot);
      }
  }

  WOSPointer Nth(int k) {
    WOSPointer p = book.FirstWOS();
    while (k-- > 0 && p) p = p->Next();
    return p;
  }

  TBookFiles files;
  Book& book = files.book;
  Session& session = files.session;
  ScriptedDialogHost host;
};

TEST_F(WalkTableSynthetic, FollowsABookingAnEditADeleteAndItsUndo) {
  Check("vooraf");
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(2, 9, EncodeDate(2021, 7, 14), 123.45, "Nieuw")));
  Check("na een boeking");
  // An edit that moves a transaction to other sources, another amount and another year.
  WOSPointer edited = Nth(1200);
  ASSERT_NE(edited, nullptr);
  Overschrijvingen changed = *edited;
  changed.VanBron = 3;
  changed.NaarBron = 11;
  changed.Bedrag = 77.77;
  changed.Datum = changed.BoekDatum = changed.RenteDatum = EncodeDate(2022, 3, 9);
  changed.Boekjaar = 2022;
  ASSERT_TRUE(DeleteAndReinsertOS(book, session, edited, changed));
  Check("na een wijziging");
  ASSERT_TRUE(DeleteWOS(book, Nth(1500), true, false, true));
  Check("na verwijderen");
  RestoreDeletedWOS(book);
  Check("na terugzetten");
}

TEST_F(WalkTableSynthetic, FollowsAPriceImportAndItsReValuation) {
  Check("vooraf");
  const belegingsfondsen& f = book.Belfondsen[1];
  Overschrijvingen koop = BookBuilder::Tx(1, f.BronNr, EncodeDate(2019, 2, 3), 500, "Aankoop");
  koop.AantalAandelen = 50;
  koop.PrijsPerAandeel = 10;
  ASSERT_TRUE(InsertBelFWOS(book, session, koop, 1));
  Check("na een aankoop");
  TKoersImportList prices;
  for (int k = 0; k < 12; ++k) {
    TKoersImportRecord r;
    r.Naam = f.Naam;
    r.Koers = 9 + 0.5 * k;
    r.Datum = EncodeDate(2019, 1 + k, 20);
    r.Fonds = 1;
    prices.Records.push_back(r);
  }
  ASSERT_EQ(BookKoersImport(book, session, prices, std::vector<bool>(prices.Records.size(), true)), 12);
  // The re-valuation wrote the price results into the price parts in place.
  Check("na een koersimport");
}

TEST_F(WalkTableSynthetic, FollowsANewBookYearInterestDatesAndASort) {
  Check("vooraf");
  TNieuwBoekjaar na;
  na.AutoOS = true;
  host.Answer(mrYes);
  ASSERT_EQ(AddBoekjaar(book, session, na, nullptr), 2023);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(1, 7, EncodeDate(2023, 2, 2), 40, "In het nieuwe jaar")));
  Check("na een jaar achteraan");
  TNieuwBoekjaar voor;
  voor.VoorEerste = true;
  host.Answer(mrYes);
  ASSERT_EQ(AddBoekjaar(book, session, voor, nullptr), 2018);
  Check("na een jaar vooraan");

  // Interest dates a few days before the booking dates, some across the turn of a year: the
  // rebuild walks once to set the years, then reads the table again.
  int k = 0;
  for (WOSPointer t = book.FirstWOS(); t; t = t->Next())
    if (++k % 7 == 0) {
      t->RenteDatum = t->BoekDatum - k % 9;
      book.WOS.Rewritten(t);
    }
  RenteBoekDatumsExecute(book);
  ASSERT_TRUE(book.Opties.ShowRenteDate);
  Check("op rentedatum");
  SortWOS(book);
  Check("na sorteren", false);
}

TEST(WalkTableSample, RebuildGivesTheWalkedTotals) {
  TBookFiles f;
  ScriptedDialogHost host;
  host.Attach(f.book);
  ASSERT_TRUE(ReadBookBytes(ReadFileBytes(ShareDir() / "data" / "KVVoorbeeld.KVD"), "KVVoorbeeld.KVD", f.ctx));
  ASSERT_GT(f.book.WOS.Count(), 100);
  RebuildSaldos(f.book, 0, 1, false);
  ASSERT_TRUE(f.book.WOS.WalkTableMatchesList());
  const TWalkedTotals walked = WalkedTotals(f.book);
  for (int bron = 1; bron <= f.book.Bronnen.Count(); ++bron) {
    EXPECT_EQ(f.book.Bronnen[bron].Inkomsten, walked.In[static_cast<std::size_t>(bron)]) << "source " << bron;
    EXPECT_EQ(f.book.Bronnen[bron].Uitgaven, walked.Out[static_cast<std::size_t>(bron)]) << "source " << bron;
  }
}

}  // namespace
}  // namespace kv::test
