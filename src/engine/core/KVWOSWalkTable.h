// What a walk over every transaction of the book reads (the amount, the two sources and the
// booking year), 16 bytes a transaction, in the order of the date-ordered list and kept beside it
// by the list itself. The rebuild of the balances and the re-valuation of a fund read these
// instead of the transactions' blocks: a book too large for the processor's cache is then walked
// at the speed of a small one, as the blocks lie a cache line or more apart and the table packs
// four transactions into one.
//
// The table lies in pages of up to kPageEntries entries in list order; a new transaction goes into
// the page of the one it is linked in front of, a full page splits in two. Each entry keeps the
// slot of its block beside it, so a walk can name the transaction it read. Each page marks the
// sources its entries are from or to, so that a walk for a few sources (a fund's own, price and
// cost sources) reads only the pages that hold them: a fund's re-valuation then costs what the
// fund's transactions do, not what the book does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

struct TWOSWalkEntry {
  double Bedrag = 0;
  uint16_t VanBron = 0;
  uint16_t NaarBron = 0;
  uint16_t Boekjaar = 0;
  // kYearOfBoekDatum / kYearOfRenteDatum: the booking year is a year of the book's tables and the
  // year of that date, so a rebuild that takes the year from that date finds this one.
  uint8_t Years = 0;
  static constexpr uint8_t kYearOfBoekDatum = 1;
  static constexpr uint8_t kYearOfRenteDatum = 2;
};
static_assert(sizeof(TWOSWalkEntry) == 16);

class TWOSWalkTable {
public:
  static constexpr std::size_t kPageEntries = 256;

  // The entry of the block in slot `slot` goes in front of the entry of the block in slot
  // `beforeSlot`, or at the end for 0.
  void Insert(const TWOSWalkEntry& e, uint32_t slot, uint32_t beforeSlot);
  void Remove(uint32_t slot);
  // The entry of the block in slot `slot` becomes `e`.
  void Update(const TWOSWalkEntry& e, uint32_t slot);
  void Clear();

  std::size_t Count() const { return count_; }
  // True when every entry's booking year is the year a rebuild of the balances gives it: the
  // year of its interest date (showRenteDate) or of its booking date.
  bool YearsFollowDates(bool showRenteDate) const { return (showRenteDate ? offRente_ : offBoek_) == 0; }

  // Calls f(entry, slot) for every entry in list order.
  template <class F>
  void ForEach(F&& f) const {
    for (uint32_t id : order_) {
      const TPage& page = *pages_[id];
      for (std::size_t i = 0; i < page.Count; ++i) f(page.Entries[i], page.Slots[i]);
    }
  }

  // Calls f(entry, slot), in list order, for every entry from or to one of `sources`: the very
  // entries ForEach meets on them, read from the pages that hold one of them only.
  template <class F>
  void ForEachOn(const std::vector<int>& sources, F&& f) const {
    const auto on = [&](const TWOSWalkEntry& e) {
      for (int s : sources)
        if (e.VanBron == s || e.NaarBron == s) return true;
      return false;
    };
    for (uint32_t id : order_) {
      const TPage& page = *pages_[id];
      if (!HoldsAny(page, sources)) continue;
      for (std::size_t i = 0; i < page.Count; ++i)
        if (on(page.Entries[i])) f(page.Entries[i], page.Slots[i]);
    }
  }

  // True when every page marks exactly the sources of its entries (tests).
  bool MarksMatchEntries() const;

private:
  static constexpr uint32_t kNoPage = UINT32_MAX;
  // Sources below this number are marked one by one; those from it on together.
  static constexpr unsigned kMarkedSources = 512;
  // The entries come first, so that none of them straddles two cache lines.
  struct TPage {
    std::array<TWOSWalkEntry, kPageEntries> Entries;
    std::array<uint32_t, kPageEntries> Slots;
    std::size_t Count = 0;
    // Bit s set when an entry is from or to source s; Beyond when one is on a source of
    // kMarkedSources or above.
    std::array<uint64_t, kMarkedSources / 64> Marks{};
    bool Beyond = false;
  };
  uint32_t NewPage(std::size_t order);
  std::size_t OrderOf(uint32_t id) const;
  std::size_t PlaceInPage(const TPage& page, uint32_t slot) const;
  static bool Holds(const TPage& page, int s) {
    if (s < 0) return false;
    const auto u = static_cast<unsigned>(s);
    return u < kMarkedSources ? (page.Marks[u / 64] >> (u % 64) & 1) != 0 : page.Beyond;
  }
  static bool HoldsAny(const TPage& page, const std::vector<int>& sources) {
    for (int s : sources)
      if (Holds(page, s)) return true;
    return false;
  }
  static void Mark(TPage& page, uint16_t s) {
    if (s < kMarkedSources)
      page.Marks[s / 64u] |= uint64_t{1} << (s % 64u);
    else
      page.Beyond = true;
  }
  static void Mark(TPage& page, const TWOSWalkEntry& e) {
    Mark(page, e.VanBron);
    Mark(page, e.NaarBron);
  }
  static void MarkPage(TPage& page);  // its marks anew from its entries
  // An entry on these sources left the page: a source no other entry is on loses its mark.
  static void Unmark(TPage& page, const TWOSWalkEntry& gone);
  void Count(const TWOSWalkEntry& e, int sign);
  void Put(TPage& page, uint32_t id, std::size_t i, const TWOSWalkEntry& e, uint32_t slot);

  std::vector<std::unique_ptr<TPage>> pages_;  // by page number
  std::vector<uint32_t> order_;                // the page numbers in list order
  std::vector<uint32_t> freePages_;
  std::vector<uint32_t> pageOfSlot_;  // by block slot: its page, kNoPage for a block not in the table
  std::size_t count_ = 0;
  // Entries whose booking year is not the year of their booking date / of their interest date.
  std::size_t offBoek_ = 0;
  std::size_t offRente_ = 0;
};

}  // namespace kv
