// The transaction list: order by date with the index, stable blocks, the undo buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/KVWOSList.h"
#include "engine/core/records/KVRecordIO.h"

namespace kv {
namespace {

Overschrijvingen WOSListRec(double date, int nr = 0) {
  Overschrijvingen r;
  r.Datum = date;
  r.OSNummer = nr;
  r.VanBron = 1;
  r.NaarBron = 2;
  return r;
}

std::vector<TWOSNode*> Walk(const TWOSList& l) {
  std::vector<TWOSNode*> v;
  for (TWOSNode* p = l.First(); p; p = p->Next()) v.push_back(p);
  return v;
}

TEST(TransactionList, InsertGoesBeforeTheFirstOnOrAfterItsDate) {
  TWOSList l;
  TWOSNode* a = l.NewBlock(WOSListRec(10, 1));
  l.LinkByDate(a);
  EXPECT_EQ(l.First(), a);
  EXPECT_EQ(l.Last(), a);
  TWOSNode* b = l.NewBlock(WOSListRec(10, 2));
  TWOSNode* c = l.NewBlock(WOSListRec(5, 3));
  TWOSNode* d = l.NewBlock(WOSListRec(20, 4));
  TWOSNode* e = l.NewBlock(WOSListRec(10, 5));
  for (TWOSNode* n : {b, c, d, e}) l.LinkByDate(n);
  EXPECT_EQ(Walk(l), (std::vector<TWOSNode*>{c, e, b, a, d}));
  EXPECT_EQ(l.Count(), 5);
  EXPECT_EQ(d->Prev(), a);
  EXPECT_EQ(c->Prev(), nullptr);
}

// The index must give exactly the place a walk from the head gives, whatever happens to the
// list: inserts, deletions anywhere, a book read out of order and re-sorted dates.
TEST(TransactionList, IndexAgreesWithAWalkFromTheHead) {
  std::mt19937 rng(42);
  TWOSList l;
  std::vector<TWOSNode*> ref;  // the order a literal list would have
  auto refPlace = [&](double date) -> std::size_t {
    std::size_t i = 0;
    while (i < ref.size() && !(ref[i]->Datum >= date)) ++i;
    return i;
  };
  int nr = 0;
  for (int step = 0; step < 6000; ++step) {
    const unsigned op = rng() % 100;
    const double date = 100 + static_cast<double>(rng() % 60);
    if (op < 55 || ref.empty()) {
      TWOSNode* n = l.NewBlock(WOSListRec(date, ++nr));
      const std::size_t at = refPlace(date);
      ASSERT_EQ(l.FindInsertPlace(date), at < ref.size() ? ref[at] : nullptr) << "step " << step;
      l.LinkByDate(n);
      ref.insert(ref.begin() + static_cast<long>(at), n);
    } else if (op < 85) {
      const std::size_t at = rng() % ref.size();
      l.Unlink(ref[at]);
      l.Release(ref[at]);
      ref.erase(ref.begin() + static_cast<long>(at));
    } else if (op < 92) {
      TWOSNode* n = l.NewBlock(WOSListRec(date, ++nr));  // as a book read in file order
      l.Append(n);
      ref.push_back(n);
    } else if (op < 96) {
      ref[rng() % ref.size()]->Datum = date;  // a date changed in place
      l.DatesChanged();
    } else {
      // Put the reference in date order the way a stable re-sort would, relinking the list.
      std::stable_sort(ref.begin(), ref.end(), [](auto* a, auto* b) { return a->Datum < b->Datum; });
      for (TWOSNode* n : ref) l.Unlink(n);
      for (TWOSNode* n : ref) l.Append(n);
    }
    ASSERT_EQ(l.Count(), static_cast<int>(ref.size()));
    if (step % 50 == 0) {
      ASSERT_EQ(Walk(l), ref) << "step " << step;
    }
  }
  EXPECT_EQ(Walk(l), ref);
}

TEST(TransactionList, UnsortedListIsDetectedAndHealed) {
  TWOSList l;
  TWOSNode* a = l.NewBlock(WOSListRec(20));
  TWOSNode* b = l.NewBlock(WOSListRec(10));
  l.Append(a);
  l.Append(b);
  EXPECT_FALSE(l.IsSortedByDate());
  // Out of order the first on or after the date from the head is the answer: 20 for 15.
  EXPECT_EQ(l.FindInsertPlace(15), a);
  l.Unlink(a);
  EXPECT_TRUE(l.IsSortedByDate());
  EXPECT_EQ(l.FindInsertPlace(15), nullptr);
  EXPECT_EQ(l.FindInsertPlace(10), b);
}

TEST(TransactionList, BlocksKeepTheirAddressWhileInUse) {
  TWOSList l;
  TWOSNode* a = l.NewBlock(WOSListRec(1));
  l.LinkByDate(a);
  for (int i = 0; i < 5000; ++i) l.LinkByDate(l.NewBlock(WOSListRec(i)));
  EXPECT_EQ(a->Datum, 1);
  EXPECT_EQ(l.Resolve(l.HandleOf(a)), a);
  // A listed block is not released: it must leave the list first.
  EXPECT_THROW(l.Release(a), std::logic_error);
  EXPECT_EQ(l.LiveBlocks(), 5001u);
}

// Blocks are made in chunks: released ones, spread over several chunks, give their places to
// the next new blocks, while the others keep their address and their record.
TEST(TransactionList, ReleasedPlacesServeNewBlocksAndTheOthersStay) {
  TWOSList l;
  std::vector<TWOSNode*> blocks;
  for (int i = 0; i < 1500; ++i) {
    Overschrijvingen r = WOSListRec(i, i + 1);
    r.Omschrijving = "Boodschappen bij de markt " + std::to_string(i);
    blocks.push_back(l.NewBlock(std::move(r)));
    l.Append(blocks.back());
  }
  std::vector<TWOSNode*> freed;
  for (std::size_t i = 0; i < blocks.size(); i += 3) {
    l.Unlink(blocks[i]);
    l.Release(blocks[i]);
    freed.push_back(blocks[i]);
  }
  EXPECT_EQ(l.LiveBlocks(), 1000u);
  std::vector<TWOSNode*> made;
  for (std::size_t i = 0; i < freed.size(); ++i) made.push_back(l.NewBlock(WOSListRec(5000)));
  std::sort(freed.begin(), freed.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, freed);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i % 3 == 0) continue;
    EXPECT_EQ(blocks[i]->OSNummer, static_cast<int>(i) + 1);
    EXPECT_EQ(blocks[i]->Omschrijving, "Boodschappen bij de markt " + std::to_string(i));
  }
  EXPECT_EQ(l.Count(), 1000);
  EXPECT_EQ(l.LiveBlocks(), 1500u);
}

// A handle names one block only: released, its handle goes stale, also when a new block takes
// the freed place; after Clear no handle from before names a block made after.
TEST(TransactionList, HandlesGoStaleWhenTheirBlockIsReleased) {
  TWOSList l;
  EXPECT_EQ(l.Resolve(WOSHandle{}), nullptr);
  EXPECT_EQ(l.HandleOf(nullptr), WOSHandle{});
  TWOSNode* a = l.NewBlock(WOSListRec(1, 1));
  TWOSNode* b = l.NewBlock(WOSListRec(2, 2));
  l.LinkByDate(a);
  l.MarkFuture(b);
  const WOSHandle ha = l.HandleOf(a);
  const WOSHandle hb = l.HandleOf(b);
  EXPECT_FALSE(ha.Empty());
  EXPECT_NE(ha, hb);
  EXPECT_EQ(l.LiveBlocks(), 2u);

  l.Unlink(a);
  l.Release(a);
  l.Release(b);  // a future block is released without unlinking
  EXPECT_EQ(l.Resolve(ha), nullptr);
  EXPECT_EQ(l.Resolve(hb), nullptr);
  EXPECT_EQ(l.LiveBlocks(), 0u);

  // The freed places serve new blocks; the old handles still name nothing.
  TWOSNode* c = l.NewBlock(WOSListRec(3, 3));
  TWOSNode* d = l.NewBlock(WOSListRec(4, 4));
  EXPECT_TRUE(l.HandleOf(c).Slot == ha.Slot || l.HandleOf(c).Slot == hb.Slot);
  EXPECT_EQ(l.Resolve(ha), nullptr);
  EXPECT_EQ(l.Resolve(hb), nullptr);
  EXPECT_EQ(l.Resolve(l.HandleOf(c)), c);
  EXPECT_EQ(l.Resolve(l.HandleOf(d)), d);
  EXPECT_EQ(l.LiveBlocks(), 2u);

  const WOSHandle hc = l.HandleOf(c);
  l.Clear();
  EXPECT_EQ(l.LiveBlocks(), 0u);
  TWOSNode* e = l.NewBlock(WOSListRec(5, 5));
  EXPECT_EQ(l.HandleOf(e).Slot, 1u);  // the first place again, with a new serial number
  EXPECT_EQ(l.Resolve(hc), nullptr);
  EXPECT_EQ(l.Resolve(ha), nullptr);
  EXPECT_EQ(l.Resolve(WOSHandle{hc.Slot + 100, hc.Serial}), nullptr);

  // A block of another list is refused.
  TWOSList other;
  TWOSNode* foreign = other.NewBlock(WOSListRec(6));
  EXPECT_THROW(l.Release(foreign), std::logic_error);
}

TEST(TransactionList, UndoBufferKeepsOrderOldestFirst) {
  TWOSList l;
  TWOSNode* a = l.NewBlock(WOSListRec(1));
  TWOSNode* b = l.NewBlock(WOSListRec(2));
  TWOSNode* c = l.NewBlock(WOSListRec(3));
  l.AppendUndo(a);
  l.AppendUndo(b);
  l.AppendUndo(c);
  EXPECT_EQ(l.UndoFirst(), a);
  EXPECT_EQ(l.UndoLast(), c);
  l.RemoveFromUndo(b);
  EXPECT_EQ(a->Next(), c);
  EXPECT_EQ(c->Prev(), a);
  l.RemoveFromUndo(a);
  l.RemoveFromUndo(c);
  EXPECT_EQ(l.UndoFirst(), nullptr);
  EXPECT_EQ(l.UndoLast(), nullptr);
  EXPECT_EQ(l.Count(), 0);  // the buffer is not the list
}

// Blocks made side by side by several threads into slots set aside: each taken block is a
// block of the list as NewBlockFromBytes makes one (its handle resolves, it is linked and
// writes back its bytes, with kept bytes from its thread's room), a dropped or skipped slot
// serves the next new block, what was left unsettled is freed with the batch, and a list
// cleared for reading again serves the next batch from the same memory.
TEST(TransactionList, BlocksMadeSideBySideAreTheListsOnceTakenInOrder) {
  auto bytesOf = [](int i) {
    Overschrijvingen r = WOSListRec(i, i + 1);
    r.Omschrijving = "Een omschrijving langer dan vijftien tekens " + std::to_string(i);
    std::array<uint8_t, Overschrijvingen::kSize> bytes = RecordToBytes(r);
    bytes[620 + static_cast<std::size_t>(i % 50)] = static_cast<uint8_t>(i | 1);  // an uninterpreted byte
    return bytes;
  };
  constexpr int kBlocks = 30000, kMakers = 4;
  std::vector<std::array<uint8_t, Overschrijvingen::kSize>> stored;
  for (int i = 0; i < kBlocks; ++i) stored.push_back(bytesOf(i));
  TWOSList l;
  const TWOSNode* firstBefore = nullptr;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<WOSHandle> handles;
    std::vector<TWOSNode*> kept;
    {
      TWOSBatch batch(l, kBlocks, kMakers);
      std::vector<std::thread> makers;
      for (int k = 0; k < kMakers; ++k)
        makers.emplace_back([&, k] {
          const int first = kBlocks * k / kMakers, last = kBlocks * (k + 1) / kMakers;
          // Every fifth block is not made (its bytes were damaged, say).
          for (int i = first; i < last; ++i) {
            if (i % 5 == 4) continue;
            batch.Make(static_cast<std::size_t>(i), stored[static_cast<std::size_t>(i)].data(), static_cast<std::size_t>(k));
          }
        });
      for (std::thread& t : makers) t.join();
      // Of the made ones every seventh is dropped; the last thousand are left to the batch.
      for (int i = 0; i < kBlocks - 1000; ++i) {
        const auto t = static_cast<std::size_t>(i);
        if (i % 5 == 4) {
          batch.Skip(t);
        } else if (i % 7 == 0) {
          batch.Drop(t);
        } else {
          TWOSNode* n = batch.Take(t);
          l.Append(n);
          kept.push_back(n);
          handles.push_back(l.HandleOf(n));
        }
      }
    }
    ASSERT_EQ(l.LiveBlocks(), kept.size());
    ASSERT_EQ(l.Count(), static_cast<int>(kept.size()));
    for (std::size_t j = 0; j < kept.size(); ++j) {
      ASSERT_EQ(l.Resolve(handles[j]), kept[j]) << j;
      if (j > 0) {
        ASSERT_GT(handles[j].Serial, handles[j - 1].Serial);
      }
      const int i = static_cast<int>(kept[j]->Datum);
      ASSERT_EQ(RecordToBytes(*kept[j]), stored[static_cast<std::size_t>(i)]) << i;
    }
    if (round == 0) {
      firstBefore = kept.front();
    } else {
      EXPECT_EQ(kept.front(), firstBefore);
    }
    // The freed slots serve new blocks: no memory beyond the batch's.
    TWOSNode* added = l.NewBlock(WOSListRec(kBlocks, kBlocks + 1));
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), added) == kept.end());
    EXPECT_LT(l.HandleOf(added).Slot, static_cast<uint32_t>(kBlocks + 1));
    l.Append(added);
    l.Clear(true);
    EXPECT_EQ(l.LiveBlocks(), 0u);
  }
}

}  // namespace
}  // namespace kv

namespace kv {

// A book's worth of blocks fills several chunks: every block keeps its record and its address
// while later chunks are made, released places in any chunk serve new blocks, and the list
// goes down whole.
TEST(TransactionList, BlocksOfSeveralChunksKeepTheirRecordsAndPlaces) {
  TWOSList l;
  std::vector<TWOSNode*> blocks;
  constexpr int kBlocks = 40000;  // several chunks of 4 MiB
  for (int i = 0; i < kBlocks; ++i) {
    Overschrijvingen r = WOSListRec(i, i + 1);
    r.Omschrijving = "Betaling aan de winkel op de hoek nummer " + std::to_string(i);
    blocks.push_back(l.NewBlock(std::move(r)));
    l.Append(blocks.back());
  }
  std::vector<TWOSNode*> freed;
  for (int i = 0; i < kBlocks; i += 7) {
    l.Unlink(blocks[static_cast<std::size_t>(i)]);
    l.Release(blocks[static_cast<std::size_t>(i)]);
    freed.push_back(blocks[static_cast<std::size_t>(i)]);
  }
  std::vector<TWOSNode*> made;
  for (std::size_t i = 0; i < freed.size(); ++i) made.push_back(l.NewBlock(WOSListRec(90000)));
  std::sort(freed.begin(), freed.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, freed);
  int listed = 0;
  for (const TWOSNode* t = l.First(); t; t = t->Next()) {
    const auto i = static_cast<std::size_t>(t->OSNummer - 1);
    ASSERT_LT(i, blocks.size());
    EXPECT_EQ(t, blocks[i]);
    EXPECT_EQ(t->Omschrijving, "Betaling aan de winkel op de hoek nummer " + std::to_string(i));
    EXPECT_EQ(l.Resolve(l.HandleOf(t)), t);
    ++listed;
  }
  EXPECT_EQ(listed, kBlocks - static_cast<int>(freed.size()));
  EXPECT_EQ(l.LiveBlocks(), static_cast<std::size_t>(kBlocks));
}

}  // namespace kv

namespace kv {

// Blocks read from stored bytes keep the bytes their fields do not hold in the list's room:
// each block writes back the bytes it was read from, over more than one block of the room;
// a copy of a block and a record moved out of one keep those bytes after the list has gone
// down, and a block whose bytes are changed keeps the change.
TEST(TransactionList, BlocksReadFromBytesWriteBackWhatTheyWereReadFrom) {
  // A record whose description was made shorter: the rest of the longer one stays behind it.
  auto stored = [](int i) {
    Overschrijvingen r = WOSListRec(i, i + 1);
    r.Omschrijving = "Een lange omschrijving van betaling nummer " + std::to_string(i) + " aan de winkel op de hoek";
    r.IBANRekeningnummer = "NL00BANK0" + std::to_string(1000000000 + i);
    std::array<uint8_t, Overschrijvingen::kSize> bytes = RecordToBytes(r);
    r.Omschrijving = "Kort " + std::to_string(i);
    WriteRecord(r, bytes.data());
    bytes[600 + static_cast<std::size_t>(i % 80)] = static_cast<uint8_t>(i | 1);  // an uninterpreted byte
    return bytes;
  };
  Overschrijvingen copied, moved, changed;
  {
    TWOSList l;
    constexpr int kBlocks = 90000;  // more kept bytes than one block of the room holds
    std::vector<TWOSNode*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
      blocks.push_back(l.NewBlockFromBytes(stored(i).data()));
      if (i % 3 == 0) l.Release(blocks.back());  // a record not used gives its place back
      else l.Append(blocks.back());
    }
    for (int i = 1; i < kBlocks; i += 997) {
      if (i % 3 == 0) continue;
      const TWOSNode& n = *blocks[static_cast<std::size_t>(i)];
      ASSERT_EQ(n.Omschrijving, "Kort " + std::to_string(i));
      ASSERT_EQ(RecordToBytes(n), stored(i)) << i;
    }
    copied = *blocks[1];
    moved = std::move(static_cast<Overschrijvingen&>(*blocks[2]));
    TWOSNode& n = *blocks[4];
    n.Image[600] = 0x5A;
    changed = n;
    EXPECT_EQ(RecordToBytes(*blocks[5]), stored(5));
  }
  EXPECT_EQ(RecordToBytes(copied), stored(1));
  EXPECT_EQ(RecordToBytes(moved), stored(2));
  std::array<uint8_t, Overschrijvingen::kSize> want = stored(4);
  want[600] = 0x5A;
  EXPECT_EQ(RecordToBytes(changed), want);
}

// A list cleared to be read again keeps its memory for the blocks read next: they lie where
// the blocks before them lay, in slot order from the first, and write back the bytes they were
// read from, also after the spare memory went back and more blocks were made behind them.
TEST(TransactionList, AListClearedForReadingAgainServesTheNextBlocksFromItsMemory) {
  auto bytesOf = [](int i, const std::string& text) {
    Overschrijvingen r = WOSListRec(i, i + 1);
    r.Omschrijving = text + " " + std::to_string(i);
    r.Kenmerk = "KENMERK-" + std::to_string(i);
    return RecordToBytes(r);
  };
  TWOSList l;
  std::vector<TWOSNode*> before;
  for (int i = 0; i < 30000; ++i) {
    before.push_back(l.NewBlockFromBytes(bytesOf(i, "Eerste boek met een lange omschrijving").data()));
    l.Append(before.back());
  }
  l.Clear(true);
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.LiveBlocks(), 0u);
  std::vector<TWOSNode*> after;
  for (int i = 0; i < 12000; ++i) {
    after.push_back(l.NewBlockFromBytes(bytesOf(i, "Tweede").data()));
    l.Append(after.back());
  }
  l.GiveBackSpareMemory();
  for (int i = 0; i < 12000; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 20000; ++i) l.Append(l.NewBlockFromBytes(bytesOf(12000 + i, "Erachter").data()));
  int i = 0;
  for (const TWOSNode* t = l.First(); t; t = t->Next(), ++i)
    ASSERT_EQ(RecordToBytes(*t), bytesOf(i, i < 12000 ? "Tweede" : "Erachter")) << i;
  EXPECT_EQ(i, 32000);
  l.Clear();
  EXPECT_EQ(l.LiveBlocks(), 0u);
}

// The switch between booking and interest dates places the transactions whose date changes
// (Redate) on lists where long runs of them change: every one, all but one of every 100, one of
// every 3. The first switch puts each behind the last of its new day in list order; the switch
// back gives every day the order it had; and whatever happened in between (bookings behind the
// last of their day, transactions deleted, among them those others stood in front of), the order
// Redate leaves is the one ForEachRedated reports beforehand without changing anything, the
// transactions that keep their date keep their order, and the list is in date order.
TEST(TransactionList, RedateOfLongRunsGivesEveryDayBackAndIsTheOrderItsPlanReports) {
  struct TBlockDates {
    double Boek, Rente;
  };
  const auto movesTo = [](const TWOSList& l, bool rente) {
    std::vector<std::pair<TWOSNode*, double>> moves;
    for (TWOSNode* p = l.First(); p; p = p->Next()) {
      const double date = rente ? p->RenteDatum : p->BoekDatum;
      if (p->Datum != date) moves.emplace_back(p, date);
    }
    return moves;
  };
  // The order Redate is to leave, as ForEachRedated reports it; then Redate, and the list compared
  // with it.
  const auto redate = [&movesTo](TWOSList& l, bool rente) {
    const auto moves = movesTo(l, rente);
    std::vector<std::pair<const TWOSNode*, double>> planned;
    l.ForEachRedated(moves, [&planned](const TWOSNode& n, double d) { planned.emplace_back(&n, d); });
    std::vector<const TWOSNode*> staying;
    for (const TWOSNode* p = l.First(); p; p = p->Next())
      if ((rente ? p->RenteDatum : p->BoekDatum) == p->Datum) staying.push_back(p);
    l.Redate(moves);
    std::vector<std::pair<const TWOSNode*, double>> now;
    for (const TWOSNode* p = l.First(); p; p = p->Next()) now.emplace_back(p, p->Datum);
    EXPECT_EQ(now, planned);
    EXPECT_TRUE(l.IsSortedByDate());
    std::vector<const TWOSNode*> stayingNow;
    for (const auto& [p, d] : now)
      if (std::find(staying.begin(), staying.end(), p) != staying.end()) stayingNow.push_back(p);
    EXPECT_EQ(stayingNow, staying);
  };
  for (int share : {1, 100, 3}) {
    SCOPED_TRACE(share);
    std::mt19937 rng(static_cast<unsigned>(share));
    TWOSList l;
    const auto book = [&](double boek, double rente, bool rentedView) {
      Overschrijvingen r = WOSListRec(rentedView ? rente : boek);
      r.BoekDatum = boek;
      r.RenteDatum = rente;
      TWOSNode* n = l.NewBlock(r);
      l.LinkBefore(n, l.PlaceBehindDay(n->Datum));
      return n;
    };
    const auto interest = [&](int i, double boek) {
      const bool other = share == 1 ? true : share == 100 ? i % 100 != 0 : i % 3 == 0;
      return other ? boek + static_cast<double>(static_cast<int>(rng() % 7) - 3) : boek;
    };
    for (int i = 0; i < 3000; ++i) {
      const double boek = 100 + i / 60;
      double rente = interest(i, boek);
      if (rente == boek && share == 1) rente += 1;
      book(boek, rente, false);
    }
    std::vector<const TWOSNode*> booked;
    for (const TWOSNode* p = l.First(); p; p = p->Next()) booked.push_back(p);

    // The first switch: behind the last of the new day, in list order.
    std::vector<const TWOSNode*> expected = booked;
    std::stable_sort(expected.begin(), expected.end(), [](const TWOSNode* a, const TWOSNode* b) {
      const bool am = a->RenteDatum != a->BoekDatum, bm = b->RenteDatum != b->BoekDatum;
      if (a->RenteDatum != b->RenteDatum) return a->RenteDatum < b->RenteDatum;
      return !am && bm;  // on one day those that keep their date first
    });
    redate(l, true);
    std::vector<const TWOSNode*> now;
    for (const TWOSNode* p = l.First(); p; p = p->Next()) now.push_back(p);
    EXPECT_EQ(now, expected);

    // Back and there again: every day as it was.
    redate(l, false);
    now.clear();
    for (const TWOSNode* p = l.First(); p; p = p->Next()) now.push_back(p);
    EXPECT_EQ(now, booked);
    redate(l, true);
    now.clear();
    for (const TWOSNode* p = l.First(); p; p = p->Next()) now.push_back(p);
    EXPECT_EQ(now, expected);

    // Bookings and deletions while interest dates count, then the switches on.
    for (int round = 0; round < 6; ++round) {
      const bool rente = round % 2 == 0;
      for (int k = 0; k < 40; ++k) {
        const double boek = 100 + static_cast<double>(rng() % 50);
        book(boek, interest(static_cast<int>(rng()), boek), rente);
      }
      for (int k = 0; k < 40; ++k) {
        TWOSNode* p = l.First();
        for (auto skip = rng() % static_cast<unsigned>(l.Count()); skip > 0; --skip) p = p->Next();
        l.Unlink(p);
        l.Release(p);
      }
      redate(l, !rente);
    }
  }
}

}  // namespace kv
