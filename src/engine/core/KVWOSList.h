// The transactions of a book in memory: one block per transaction, the date-ordered list of
// booked transactions, the undo buffer of deleted and changed ones, and the blocks of the
// future transactions. Blocks are made in chunks; a block keeps its address while it is in
// use, and a released block's record is freed at once and its place taken by the next new
// block. Whoever holds on to a block beyond one routine (a window's rows, the entry window's
// original) holds a WOSHandle, which the list resolves to the block or, once the block was
// released, to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/KVWOSWalkTable.h"
#include "engine/core/records/Overschrijvingen.h"

namespace kv {

class TWOSList;
class TWOSBatch;

// Where a block is: not linked anywhere, in the date-ordered list, in the undo buffer, or one
// of the future transactions.
enum class TWOSPlace : uint8_t { Loose, Listed, Undo, Future };

// A hold on a block that does not keep it alive: it names the block's slot and the serial
// number the block got when it was made. Serial numbers are never handed out twice by one
// list (Clear included), so a handle of a released block never resolves to the block that
// took its slot later. The empty handle names no block.
struct WOSHandle {
  uint32_t Slot = 0;
  uint64_t Serial = 0;
  bool Empty() const { return Slot == 0; }
  friend bool operator==(const WOSHandle&, const WOSHandle&) = default;
};

class TWOSNode : public Overschrijvingen {
public:
  explicit TWOSNode(const Overschrijvingen& rec) : Overschrijvingen(rec) {}
  explicit TWOSNode(Overschrijvingen&& rec) : Overschrijvingen(std::move(rec)) {}
  // The record decoded from its stored bytes where the block lies, without a record in between;
  // the bytes it keeps go to the list's room.
  struct TFromBytes {};
  TWOSNode(TFromBytes, const uint8_t* bytes, TRunRoom& room) { ReadRecord(bytes, *this, room); }
  TWOSNode(const TWOSNode&) = delete;
  TWOSNode& operator=(const TWOSNode&) = delete;

  // The neighbours in the list the block is in (the date-ordered list or the undo buffer).
  TWOSNode* Next() const { return next_; }
  TWOSNode* Prev() const { return prev_; }
  TWOSPlace Place() const { return place_; }

private:
  friend class TWOSList;
  friend class TWOSBatch;
  // What a walk reads first, right behind the record's own walked fields.
  TWOSNode* next_ = nullptr;
  uint16_t year_ = 0;  // the booking year it had when it was linked
  TWOSPlace place_ = TWOSPlace::Loose;
  uint32_t slot_ = 0;
  double key_ = 0;  // the date the block was ordered by when it was linked
  TWOSNode* prev_ = nullptr;
  uint64_t serial_ = 0;
};

using WOSPointer = TWOSNode*;

// Where a transaction stood in the date-ordered list: the transactions beside it then (empty
// handles at an end of the list) and the date it had there. A changed transaction that keeps its
// date goes back there, and so does one that an undo brings back with that date, so that a day
// keeps the order of its bookings; one whose date changed goes behind the last of its new day.
struct TWOSStood {
  WOSHandle Prev, Next;
  bool Known = false;
  double Date = 0;
};

// Where in a block the fields every walk reads begin (the record's date, its amounts and
// sources, then the list's links): the list lays its blocks out so that these share one cache
// line.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline constexpr std::size_t kWOSWalkedFieldsOffset = offsetof(TWOSNode, Datum);
#pragma GCC diagnostic pop

class TWOSList {
public:
  TWOSList() = default;
  ~TWOSList();
  TWOSList(const TWOSList&) = delete;
  TWOSList& operator=(const TWOSList&) = delete;

  // A new loose block holding a copy of the record, or the record itself.
  TWOSNode* NewBlock(const Overschrijvingen& rec);
  TWOSNode* NewBlock(Overschrijvingen&& rec);
  // A new loose block holding the record decoded from its stored bytes (ReadRecord).
  TWOSNode* NewBlockFromBytes(const uint8_t* bytes);
  // Takes a loose or future block out of use for good and frees it: every handle of it goes
  // stale, and a pointer to it must not be used again.
  void Release(TWOSNode* n);
  // Marks a loose block as a future transaction (the book's ToekWOS holds it).
  void MarkFuture(TWOSNode* n);

  // The date-ordered list.
  TWOSNode* First() const { return first_; }
  TWOSNode* Last() const { return last_; }
  int Count() const { return count_; }
  // The first listed transaction dated on or after `date`, or nullptr: where a transaction of
  // that date goes. On a list in date order this is found through an index of dates.
  TWOSNode* FindInsertPlace(double date) const;
  // Links a loose block in front of `before` (a listed block), or at the tail for nullptr.
  void LinkBefore(TWOSNode* n, TWOSNode* before);
  void Append(TWOSNode* n) { LinkBefore(n, nullptr); }
  // Links a loose block in front of the first listed transaction dated on or after it.
  void LinkByDate(TWOSNode* n) { LinkBefore(n, FindInsertPlace(n->Datum)); }
  // Takes a listed block out of the list; it becomes loose.
  void Unlink(TWOSNode* n);

  // Where a transaction of `date` goes: behind the last listed transaction dated on or before
  // it (the block to link it in front of; nullptr: at the tail).
  TWOSNode* PlaceBehindDay(double date) const;
  // Where the listed block `n` stands: the blocks beside it, and its date.
  TWOSStood StoodOf(const TWOSNode* n) const;
  // Where a transaction of `date` goes back to the place `stood` names, when it stood there with
  // that date: in front of the block that followed it, or else behind the block before it, as
  // long as the list stays in date order there. A transaction whose date is not the one it stood
  // there with (a date changed), or whose neighbours are gone, goes behind the last of its day.
  TWOSNode* PlaceOf(const TWOSStood& stood, double date) const;
  // The place a block in the undo buffer came from (a deleted transaction), or the place of the
  // transaction a kept copy was made of: noted when it goes into the buffer, forgotten when the
  // block is linked or released.
  void NoteStood(const TWOSNode* n, const TWOSStood& stood);
  TWOSStood Stood(const TWOSNode* n) const;
  // Gives listed transactions another date to be ordered by, changed in place (the switch
  // between booking and interest dates): `moves` names them in list order, each with its new
  // date. Each is taken out, and the place it leaves is kept for it: the first transaction behind
  // it that keeps its date (its anchor), found for all of them in one walk over the list. Then
  // each goes back by its new date: in front of the anchor it had when it last left an
  // order by such dates, in the order they stood then, as long as the anchor is listed, keeps its
  // date and the list stays in date order there; else behind the last of its new day, in list
  // order. So switching there and back again gives every day the order it had. A place kept
  // belongs to its block (a block made in its slot later does not find it). Each takes the year of
  // its new date as its booking year (when the tables hold that year), as a rebuild of the
  // balances gives it. Returns how many now stand elsewhere among the transactions that kept their
  // date (their anchor changed). The work grows with the list by a few walks over the walk table
  // (made here when it is not) and with each transaction that moves by a step by date; each moving
  // block is read a few times, not once for every other.
  int Redate(const std::vector<std::pair<TWOSNode*, double>>& moves);
  // Calls f(block, date) for every listed transaction in the order Redate(moves) would leave the
  // list, each with the date Redate would give it, without changing anything (a book written in
  // the order of the other dates).
  void ForEachRedated(const std::vector<std::pair<TWOSNode*, double>>& moves,
                      const std::function<void(const TWOSNode&, double)>& f) const;
  // Puts the listed blocks in the order `order` gives, which names every listed block once, in
  // date order: only the blocks that stand elsewhere are taken out and linked in again, so a
  // list already in that order is left alone. The places Redate kept stay with their blocks.
  void Reorder(const std::vector<TWOSNode*>& order);
  // What SortByDate did: the transactions that changed place (the fewest that could: the list
  // without them was in date order) and the walks over the list it made.
  struct TSortCount {
    int Moved = 0;
    int Walks = 0;
  };
  // Puts the list in date order after dates were changed in place (DatesChanged first): each
  // transaction goes behind the last of its day (PlaceBehindDay) in the order the list held them,
  // so every day keeps the order its transactions stood in. A list in date order is left alone.
  TSortCount SortByDate();
  // True when no listed transaction is dated before the one in front of it.
  bool IsSortedByDate() const { return descents_ == 0; }
  // True when, besides, every listed date is a number: a walk from either end may stop at the
  // first transaction dated past a bound, none beyond it is within.
  bool IsSearchableByDate() const { return IndexUsable(); }
  // Whoever changes the date or the booking year of listed transactions in place calls this
  // (SortWOS does) before the list is used again: the order by date and the years are read anew.
  void DatesChanged();

  // Where a walk for the transactions of one booking year may start: on a list in date order
  // the first listed transaction dated on or after the earliest date of that year's
  // transactions (nullptr when none is), so every transaction of the year lies from there on
  // and each one before it belongs to another year; on a list out of date order the head.
  // A booking year starts on 1 January unless some of its transactions are dated earlier
  // (a year taken from the interest date, a book read that way): the list keeps those.
  TWOSNode* FirstOfYear(int year) const;
  // Asks the processor for the walked fields of the block a few slots after `n` in memory, for a
  // walk over the whole list: a book read from its file lies in its chunks in list order, so the
  // blocks a walk meets next are loaded before it reaches them. Nothing is read or changed.
  void PrefetchAhead(const TWOSNode* n) const {
    constexpr std::size_t kAhead = 24;
    if (n->slot_ % kChunkBlocks + kAhead >= kChunkBlocks) return;
    constexpr std::size_t ahead = kAhead * kBlockStride;
    __builtin_prefetch(reinterpret_cast<const char*>(&n->Datum) + ahead);
  }
  // Sets the booking year of a block, keeping the list's bounds of the years. The rebuild of the
  // balances sets every block's year, nearly always to the one it has: that touches nothing.
  void SetBoekjaar(TWOSNode* n, uint16_t year) {
    if (n->place_ == TWOSPlace::Listed && n->year_ != year) {
      MoveToYear(n, year);
    } else if (n->Boekjaar != year) {
      n->Boekjaar = year;
      if (n->place_ == TWOSPlace::Listed) Rewritten(n);
    }
  }

  // The walk table of the list (KVWOSWalkTable.h): the amount, sources and booking year of every
  // listed transaction in list order. It is made from the list when first asked for and from then
  // on kept by every change that goes through the list (a link, an unlink, a booking year set
  // here); Clear and DatesChanged drop it, to be made anew when next asked for. Whoever changes
  // the amount, a source or a date of a listed transaction in place calls Rewritten afterwards.
  const TWOSWalkTable& WalkTable();
  // The block in a slot the walk table names.
  TWOSNode* BlockInSlot(uint32_t slot) const { return SlotAddress(slot); }
  void Rewritten(const TWOSNode* n);
  // Drops the walk table, to be made anew from the blocks when next asked for.
  void DropWalkTable() { walk_.reset(); }
  // True when the walk table is made and holds what the list holds, entry by entry, and its pages
  // mark the sources they hold (tests).
  bool WalkTableMatchesList() const;

  // The undo buffer, oldest first.
  TWOSNode* UndoFirst() const { return undoFirst_; }
  TWOSNode* UndoLast() const { return undoLast_; }
  void AppendUndo(TWOSNode* n);       // a loose block goes to the end of the buffer
  void RemoveFromUndo(TWOSNode* n);   // it becomes loose

  // Drops every block: the list, the buffer and the future blocks. With keepMemory the memory
  // the blocks lay in stays for the blocks made next (a book read anew into the list at once,
  // which then needs no fresh memory); else it is given back.
  void Clear(bool keepMemory = false);
  // Gives back the memory Clear kept that the blocks made since have not taken (once a book is
  // read).
  void GiveBackSpareMemory();

  // Counts every change of the date-ordered list (a block linked or unlinked, dates or a
  // booking year changed through the list, Clear); it never goes back, so equal counts mean an
  // unchanged list in between.
  uint64_t Changes() const { return changes_; }

  // Handles. HandleOf(nullptr) is the empty handle; Resolve gives nullptr for the empty
  // handle and for the handle of a block that was released or dropped by Clear.
  WOSHandle HandleOf(const TWOSNode* n) const { return n ? WOSHandle{n->slot_, n->serial_} : WOSHandle{}; }
  TWOSNode* Resolve(WOSHandle h) const;

  // The blocks in memory (listed, in the undo buffer, future or loose): the store's own count
  // of what it holds, which falls back when blocks are released.
  std::size_t LiveBlocks() const { return serials_.size() - 1 - freeSlots_.size(); }

private:
  friend class TWOSBatch;
  static bool Descends(const TWOSNode* a, const TWOSNode* b) { return a && b && a->key_ > b->key_; }
  bool IndexUsable() const { return descents_ == 0 && nonFinite_ == 0; }
  void RebuildIndex() const;
  // A listed block dated before 1 January of its booking year goes into early_ (Enter) and
  // leaves it when it is unlinked or its year or date changes (Leave).
  void EnterYearBound(const TWOSNode* n);
  void LeaveYearBound(const TWOSNode* n);
  // A listed block's booking year changes: its bounds move and the list counts a change.
  void MoveToYear(TWOSNode* n, uint16_t year);
  // The walk table's entry of a listed block.
  static TWOSWalkEntry WalkEntryOf(const TWOSNode& n);
  // A change of the walk table; should it fail (no memory), the table is dropped and made anew
  // when next asked for, and the list is as the change left it.
  template <class F>
  void KeepWalkTable(F&& change) noexcept {
    if (!walk_) return;
    try {
      change(*walk_);
    } catch (...) {
      walk_.reset();
    }
  }

  // Every block of the book lives in a slot of a chunk of kChunkBlocks blocks, so that its
  // address never moves; slot k is block k % kChunkBlocks of chunk k / kChunkBlocks. Slot 0 stays
  // empty (the empty handle); freed slots are used again. serials_ holds the serial number of
  // the block in each slot, 0 for a free one.
  // A chunk is a block of 4 MiB of its own, backed by large pages (engine/platform/KVLargeBlocks).
  // Its blocks lie kBlockStride bytes apart from kBlockStart on, so that each block's walked fields
  // (from kWOSWalkedFieldsOffset, less than a cache line of them) lie in one cache line: a walk
  // over a book too large for the processor's cache then reads one line of each transaction.
  static constexpr std::size_t kCacheLine = 64;
  static constexpr std::size_t kBlockStride = (sizeof(TWOSNode) + kCacheLine - 1) / kCacheLine * kCacheLine;
  static constexpr std::size_t kBlockStart = (kCacheLine - kWOSWalkedFieldsOffset % kCacheLine) % kCacheLine;
  static constexpr std::size_t kChunkBytes = std::size_t{4} << 20;
  static constexpr std::size_t kChunkBlocks = (kChunkBytes - kBlockStart - sizeof(TWOSNode)) / kBlockStride + 1;
  struct TChunkFree {
    void operator()(unsigned char* chunk) const noexcept;
  };
  using TChunk = std::unique_ptr<unsigned char[], TChunkFree>;
  template <class... Args>
  TWOSNode* MakeBlock(Args&&... args);
  TWOSNode* SlotAddress(uint32_t slot) const;
  void DestroyBlocks(bool keepMemory);
  std::vector<TChunk> chunks_;
  // The kept bytes of the records read into blocks, given back with the blocks by Clear: a
  // book's worth of small allocations fewer when it is read and dropped. NewBlockFromBytes
  // takes from the first room; a batch has one for each thread that makes its blocks.
  TRunRoom& Room(std::size_t k);
  std::vector<std::unique_ptr<TRunRoom>> rooms_;
  std::vector<uint64_t> serials_ = std::vector<uint64_t>(1);
  std::vector<uint32_t> freeSlots_;
  uint64_t lastSerial_ = 0;
  uint64_t changes_ = 0;
  TWOSNode* first_ = nullptr;
  TWOSNode* last_ = nullptr;
  int count_ = 0;
  TWOSNode* undoFirst_ = nullptr;
  TWOSNode* undoLast_ = nullptr;

  // Index of the list by date, valid while the list is in date order: for every date the
  // first listed transaction of that date.
  std::size_t descents_ = 0;   // neighbours out of date order
  std::size_t nonFinite_ = 0;  // listed transactions whose date is no number
  mutable std::map<double, TWOSNode*> firstOfDate_;
  mutable bool indexValid_ = true;
  // Per booking year the dates of its listed transactions dated before 1 January of the year
  // (for a year without a 1 January, every date of it): few or none in a usual book.
  std::map<uint16_t, std::multiset<double>> early_;
  std::unique_ptr<TWOSWalkTable> walk_;  // null until asked for
  // NoteStood's places by the blocks' serial numbers: few (the undo buffer's blocks).
  std::unordered_map<uint64_t, TWOSStood> stood_;
  void ForgetStood(const TWOSNode* n) {
    if (!stood_.empty()) stood_.erase(n->serial_);
  }
  // Redate's places, by slot: where the block of serial `Serial` stood when it last left an
  // order by other dates (in front of `Anchor`, empty for the end of the list), and when (a
  // count that grows in list order). A block made later in the slot has another serial.
  struct TLeftPlace {
    uint64_t Serial = 0;
    WOSHandle Anchor;
    uint64_t When = 0;
  };
  std::vector<TLeftPlace> left_;
  uint64_t lastLeft_ = 0;
  // Redate drops the walk table when it moves more than one transaction in this many.
  static constexpr std::size_t kRedateWalkTableShare = 64;
  // How Redate places `moves`, worked out before anything changes.
  struct TRedatePlan {
    // Back in front of their anchor (nullptr: the end of the list), in the order they go there.
    struct TBack {
      TWOSNode* Block;
      double Date;
      TWOSNode* Anchor;
    };
    std::vector<TBack> Back;
    // Behind the last of their new day, in list order.
    std::vector<std::pair<TWOSNode*, double>> Behind;
    // MoveOf[slot]: 1 + the index in `moves` of the block in that slot, 0 for one that keeps its
    // date.
    std::vector<uint32_t> MoveOf;
    // Anchors[i]: the slot of the first transaction behind moves[i] that keeps its date, 0 for
    // none.
    std::vector<uint32_t> Anchors;
  };
  TRedatePlan PlanRedate(const std::vector<std::pair<TWOSNode*, double>>& moves) const;
  // Calls f(slot) for every listed block in list order: from the walk table when it is made (no
  // block is read), else along the blocks.
  template <class F>
  void ForEachSlot(F&& f) const {
    if (walk_) {
      walk_->ForEach([&f](const TWOSWalkEntry&, uint32_t slot) { f(slot); });
    } else {
      for (const TWOSNode* p = first_; p; p = p->next_) f(p->slot_);
    }
  }
  // For each block moveOf names, the slot of the first listed block behind it that moveOf does not
  // name (0: none), in one walk over the list.
  std::vector<uint32_t> AnchorsOf(const std::vector<uint32_t>& moveOf, std::size_t moves) const;
};

// Many new blocks made side by side by several threads (a book's transactions read at once):
// the batch sets `n` slots of the list aside behind its last one. Each thread makes the blocks
// of its own slots with Make, from their stored bytes, its kept bytes in a room of its own
// (`maker`, 0 .. makers-1); threads may make blocks in different slots at once, and nothing
// else may use the list meanwhile. Then one thread settles every slot in order: Take hands
// the block out as a new loose block (as NewBlockFromBytes makes one), Drop frees a block that
// is not used (as Release does), Skip gives back a slot whose block could not be made. What is
// left unsettled is freed with the batch. The memory of the slots and a first block of each
// room are mapped by the batch, before the threads start.
class TWOSBatch {
public:
  TWOSBatch(TWOSList& list, std::size_t n, std::size_t makers);
  ~TWOSBatch();
  TWOSBatch(const TWOSBatch&) = delete;
  TWOSBatch& operator=(const TWOSBatch&) = delete;

  TWOSNode* Make(std::size_t i, const uint8_t* bytes, std::size_t maker);
  TWOSNode* Take(std::size_t i);
  void Drop(std::size_t i);
  void Skip(std::size_t i);

private:
  enum : uint8_t { kReserved, kMade, kSettled };
  uint32_t Slot(std::size_t i) const { return first_ + static_cast<uint32_t>(i); }
  TWOSList& list_;
  uint32_t first_ = 0;
  std::vector<uint8_t> state_;
  std::vector<TRunRoom*> rooms_;
};

}  // namespace kv
