/*
 * Keeps the walk entries in pages that are each owned by number, while a separate vector of page
 * numbers gives the list order, so a page can be put in or taken out without moving the others.
 * Insert, Remove and Update go from a block's slot to its page through pageOfSlot_ and search only
 * inside that page. Each change also carries along the entry count, the two counts of years that
 * differ from their dates, and the page's source marks. A slot that should be in the table but is
 * not raises logic_error before anything is changed.
 */
#include "engine/core/KVWOSWalkTable.h"

#include <algorithm>
#include <stdexcept>

namespace kv {

void TWOSWalkTable::Clear() {
  pages_.clear();
  order_.clear();
  freePages_.clear();
  pageOfSlot_.clear();
  count_ = offBoek_ = offRente_ = 0;
}

// With sign -1 the cast gives the largest size_t, and the unsigned addition wraps round to
// subtract one. An entry whose Years is 1 counts in offRente_ only.
void TWOSWalkTable::Count(const TWOSWalkEntry& e, int sign) {
  if (!(e.Years & TWOSWalkEntry::kYearOfBoekDatum)) offBoek_ += static_cast<std::size_t>(sign);
  if (!(e.Years & TWOSWalkEntry::kYearOfRenteDatum)) offRente_ += static_cast<std::size_t>(sign);
}

uint32_t TWOSWalkTable::NewPage(std::size_t order) {
  uint32_t id;
  if (!freePages_.empty()) {
    id = freePages_.back();
    // The page is made before its number leaves freePages_, so a failed allocation leaves the
    // number free.
    pages_[id] = std::make_unique<TPage>();
    freePages_.pop_back();
  } else {
    id = static_cast<uint32_t>(pages_.size());
    pages_.push_back(std::make_unique<TPage>());
  }
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(order), id);
  return id;
}

// The page numbers in list order are a few thousand at most and lie together: finding one is
// cheaper than keeping every page's place up to date at each split.
std::size_t TWOSWalkTable::OrderOf(uint32_t id) const {
  const auto it = std::find(order_.begin(), order_.end(), id);
  if (it == order_.end()) throw std::logic_error("TWOSWalkTable: page is not in the order");
  return static_cast<std::size_t>(it - order_.begin());
}

// Call this once `gone` is no longer among the page's entries, or the search finds it there and
// its marks stay.
void TWOSWalkTable::Unmark(TPage& page, const TWOSWalkEntry& gone) {
  // Beyond is one flag for all high sources, so only a fresh look at the entries can tell whether
  // it still holds: when 600 leaves and 700 remains, it stays set.
  if (gone.VanBron >= kMarkedSources || gone.NaarBron >= kMarkedSources) {
    MarkPage(page);
    return;
  }
  // Sources a busy page holds many times over are found again among the first few entries.
  bool van = false;
  bool naar = false;
  for (std::size_t i = 0; i < page.Count && !(van && naar); ++i) {
    const TWOSWalkEntry& e = page.Entries[i];
    van = van || e.VanBron == gone.VanBron || e.NaarBron == gone.VanBron;
    naar = naar || e.VanBron == gone.NaarBron || e.NaarBron == gone.NaarBron;
  }
  // Source 130, for example, is bit 2 of word 2.
  if (!van) page.Marks[gone.VanBron / 64u] &= ~(uint64_t{1} << (gone.VanBron % 64u));
  if (!naar) page.Marks[gone.NaarBron / 64u] &= ~(uint64_t{1} << (gone.NaarBron % 64u));
}

void TWOSWalkTable::MarkPage(TPage& page) {
  page.Marks.fill(0);
  page.Beyond = false;
  for (std::size_t i = 0; i < page.Count; ++i) Mark(page, page.Entries[i]);
}

bool TWOSWalkTable::MarksMatchEntries() const {
  for (uint32_t id : order_) {
    TPage want;
    const TPage& page = *pages_[id];
    want.Entries = page.Entries;
    want.Count = page.Count;
    MarkPage(want);
    if (want.Marks != page.Marks || want.Beyond != page.Beyond) return false;
  }
  return true;
}

std::size_t TWOSWalkTable::PlaceInPage(const TPage& page, uint32_t slot) const {
  // Slots behind Count are left over from earlier entries and must not be matched.
  const auto end = page.Slots.begin() + static_cast<std::ptrdiff_t>(page.Count);
  const auto it = std::find(page.Slots.begin(), end, slot);
  if (it == end) throw std::logic_error("TWOSWalkTable: block is not in its page");
  return static_cast<std::size_t>(it - page.Slots.begin());
}

// The caller sees to it that the page has room and that i is at most Count.
void TWOSWalkTable::Put(TPage& page, uint32_t id, std::size_t i, const TWOSWalkEntry& e, uint32_t slot) {
  // Growing to at least double keeps repeated growth cheap, and it comes before the page is
  // touched, so a failure here leaves its entries as they were.
  if (slot >= pageOfSlot_.size()) pageOfSlot_.resize(std::max<std::size_t>(slot + 1, pageOfSlot_.size() * 2), kNoPage);
  std::copy_backward(page.Entries.begin() + static_cast<std::ptrdiff_t>(i),
                     page.Entries.begin() + static_cast<std::ptrdiff_t>(page.Count),
                     page.Entries.begin() + static_cast<std::ptrdiff_t>(page.Count + 1));
  std::copy_backward(page.Slots.begin() + static_cast<std::ptrdiff_t>(i),
                     page.Slots.begin() + static_cast<std::ptrdiff_t>(page.Count),
                     page.Slots.begin() + static_cast<std::ptrdiff_t>(page.Count + 1));
  page.Entries[i] = e;
  page.Slots[i] = slot;
  ++page.Count;
  pageOfSlot_[slot] = id;
  ++count_;
  Count(e, 1);
  Mark(page, e);
}

void TWOSWalkTable::Insert(const TWOSWalkEntry& e, uint32_t slot, uint32_t beforeSlot) {
  if (beforeSlot == 0) {
    uint32_t id = order_.empty() ? kNoPage : order_.back();
    // A full last page is not split on an append: 600 appends to an empty table give pages of 256,
    // 256 and 88.
    if (id == kNoPage || pages_[id]->Count == kPageEntries) id = NewPage(order_.size());
    TPage& page = *pages_[id];
    Put(page, id, page.Count, e, slot);
    return;
  }
  if (beforeSlot >= pageOfSlot_.size() || pageOfSlot_[beforeSlot] == kNoPage)
    throw std::logic_error("TWOSWalkTable::Insert: place is not in the table");
  uint32_t id = pageOfSlot_[beforeSlot];
  std::size_t i = PlaceInPage(*pages_[id], beforeSlot);
  if (pages_[id]->Count == kPageEntries) {
    // The upper half goes to a new page right after this one.
    const uint32_t upper = NewPage(OrderOf(id) + 1);
    TPage& from = *pages_[id];
    TPage& to = *pages_[upper];
    constexpr std::size_t half = kPageEntries / 2;
    std::copy(from.Entries.begin() + half, from.Entries.end(), to.Entries.begin());
    std::copy(from.Slots.begin() + half, from.Slots.end(), to.Slots.begin());
    to.Count = kPageEntries - half;
    from.Count = half;
    // The moved blocks must name their new page, or later lookups would search the old one.
    for (std::size_t k = 0; k < to.Count; ++k) pageOfSlot_[to.Slots[k]] = upper;
    MarkPage(from);
    MarkPage(to);
    // Place 127 stays in the lower page; place 128 becomes place 0 of the upper one.
    if (i >= half) {
      id = upper;
      i -= half;
    }
  }
  Put(*pages_[id], id, i, e, slot);
}

void TWOSWalkTable::Remove(uint32_t slot) {
  if (slot >= pageOfSlot_.size() || pageOfSlot_[slot] == kNoPage)
    throw std::logic_error("TWOSWalkTable::Remove: block is not in the table");
  const uint32_t id = pageOfSlot_[slot];
  TPage& page = *pages_[id];
  const std::size_t i = PlaceInPage(page, slot);
  // Copied, because the shift below overwrites the entry.
  const TWOSWalkEntry gone = page.Entries[i];
  Count(gone, -1);
  std::copy(page.Entries.begin() + static_cast<std::ptrdiff_t>(i + 1),
            page.Entries.begin() + static_cast<std::ptrdiff_t>(page.Count),
            page.Entries.begin() + static_cast<std::ptrdiff_t>(i));
  std::copy(page.Slots.begin() + static_cast<std::ptrdiff_t>(i + 1),
            page.Slots.begin() + static_cast<std::ptrdiff_t>(page.Count),
            page.Slots.begin() + static_cast<std::ptrdiff_t>(i));
  --page.Count;
  --count_;
  pageOfSlot_[slot] = kNoPage;
  Unmark(page, gone);
  // An empty page leaves the order at once, and its number is used again by NewPage.
  if (page.Count == 0) {
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(OrderOf(id)));
    pages_[id].reset();
    freePages_.push_back(id);
  }
}

void TWOSWalkTable::Update(const TWOSWalkEntry& e, uint32_t slot) {
  if (slot >= pageOfSlot_.size() || pageOfSlot_[slot] == kNoPage)
    throw std::logic_error("TWOSWalkTable::Update: block is not in the table");
  const uint32_t id = pageOfSlot_[slot];
  TPage& page = *pages_[id];
  TWOSWalkEntry& entry = page.Entries[PlaceInPage(page, slot)];
  const TWOSWalkEntry was = entry;
  Count(entry, -1);
  entry = e;
  Count(entry, 1);
  if (was.VanBron != e.VanBron || was.NaarBron != e.NaarBron) {
    Mark(page, e);
    // The entry already holds `e` here, so a source it keeps is found again: going from 3 and 5 to
    // 5 and 7 can clear only 3.
    Unmark(page, was);
  }
}

}  // namespace kv
