#include "engine/core/KVWOSList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <stdexcept>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KVLargeBlocks.h"

namespace kv {

namespace {

// 1 January of a booking year, or +infinity for a year the calendar has no 1 January for.
double YearStart(int year) {
  TDateTime d = 0;
  return year >= 1 && year <= 9999 && TryEncodeDate(year, 1, 1, d) ? d : std::numeric_limits<double>::infinity();
}

bool IsEarly(double key, uint16_t year) { return key < YearStart(year); }

// 1 January of every year of the book's tables and of the year after the last.
struct TTableYearStarts {
  std::array<double, kYearSlots + 1> Start{};
  TTableYearStarts() {
    for (int y = kFirstTableYear; y <= kLastTableYear + 1; ++y) Start[static_cast<std::size_t>(y - kFirstTableYear)] = YearStart(y);
  }
};

// True when `year` is a year of the tables and `date` lies in it.
bool InTableYear(double date, int year) {
  static const TTableYearStarts starts;
  if (!IsTableYear(year)) return false;
  const auto k = static_cast<std::size_t>(YearSlot(year));
  return date >= starts.Start[k] && date < starts.Start[k + 1];
}

}  // namespace

TWOSList::~TWOSList() { DestroyBlocks(false); }

void TWOSList::TChunkFree::operator()(unsigned char* chunk) const noexcept { FreeLargeBlock(chunk, kChunkBytes); }

TWOSNode* TWOSList::SlotAddress(uint32_t slot) const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(TWOSNode, slot_) + sizeof(uint32_t) - kWOSWalkedFieldsOffset <= kCacheLine,
                "the fields a walk reads fit one cache line");
#pragma GCC diagnostic pop
  return reinterpret_cast<TWOSNode*>(chunks_[slot / kChunkBlocks].get() + kBlockStart +
                                     (slot % kChunkBlocks) * kBlockStride);
}

template <class... Args>
TWOSNode* TWOSList::MakeBlock(Args&&... args) {
  const bool reuse = !freeSlots_.empty();
  uint32_t slot;
  if (reuse) {
    slot = freeSlots_.back();
  } else {
    if (serials_.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("TWOSList: too many blocks");
    slot = static_cast<uint32_t>(serials_.size());
    if (slot / kChunkBlocks >= chunks_.size()) {
      auto* chunk = static_cast<unsigned char*>(MapLargeBlock(kChunkBytes));
      if (!chunk) throw std::bad_alloc();
      chunks_.push_back(TChunk(chunk));
    }
    serials_.push_back(0);
  }
  TWOSNode* node;
  try {
    node = new (SlotAddress(slot)) TWOSNode(std::forward<Args>(args)...);
  } catch (...) {
    if (!reuse) serials_.pop_back();
    throw;
  }
  if (reuse) freeSlots_.pop_back();
  node->slot_ = slot;
  node->serial_ = ++lastSerial_;
  serials_[slot] = node->serial_;
  return node;
}

TWOSNode* TWOSList::NewBlock(const Overschrijvingen& rec) { return MakeBlock(rec); }

TWOSNode* TWOSList::NewBlock(Overschrijvingen&& rec) { return MakeBlock(std::move(rec)); }

TRunRoom& TWOSList::Room(std::size_t k) {
  while (rooms_.size() <= k) rooms_.push_back(std::make_unique<TRunRoom>());
  return *rooms_[k];
}

TWOSNode* TWOSList::NewBlockFromBytes(const uint8_t* bytes) { return MakeBlock(TWOSNode::TFromBytes{}, bytes, Room(0)); }

void TWOSList::Release(TWOSNode* n) {
  if (!n || Resolve(HandleOf(n)) != n) throw std::logic_error("TWOSList::Release: block is not of this list");
  if (n->place_ != TWOSPlace::Loose && n->place_ != TWOSPlace::Future)
    throw std::logic_error("TWOSList::Release: block is still linked");
  const uint32_t slot = n->slot_;
  ForgetStood(n);
  n->~TWOSNode();
  serials_[slot] = 0;
  freeSlots_.push_back(slot);
}

TWOSNode* TWOSList::Resolve(WOSHandle h) const {
  if (h.Slot == 0 || h.Slot >= serials_.size() || h.Serial == 0 || serials_[h.Slot] != h.Serial) return nullptr;
  return SlotAddress(h.Slot);
}

void TWOSList::DestroyBlocks(bool keepMemory) {
  for (std::size_t slot = 1; slot < serials_.size(); ++slot)
    if (serials_[slot] != 0) SlotAddress(static_cast<uint32_t>(slot))->~TWOSNode();
  serials_.assign(1, 0);
  freeSlots_.clear();
  if (keepMemory) {
    // The chunks serve the next blocks from slot 1 on, and the rooms their images from the start.
    for (auto& room : rooms_) room->Rewind();
    return;
  }
  chunks_.clear();
  chunks_.shrink_to_fit();
  rooms_.clear();
  serials_.shrink_to_fit();
  freeSlots_.shrink_to_fit();
}

void TWOSList::GiveBackSpareMemory() {
  const std::size_t chunks = (serials_.size() + kChunkBlocks - 1) / kChunkBlocks;
  if (chunks < chunks_.size()) {
    chunks_.resize(chunks);
    chunks_.shrink_to_fit();
  }
  for (auto& room : rooms_) room->GiveBackUnused();
}

void TWOSList::MarkFuture(TWOSNode* n) {
  if (n->place_ != TWOSPlace::Loose) throw std::logic_error("TWOSList::MarkFuture: block is not loose");
  n->place_ = TWOSPlace::Future;
}

TWOSNode* TWOSList::FindInsertPlace(double date) const {
  if (std::isfinite(date) && IndexUsable()) {
    if (!indexValid_) RebuildIndex();
    const auto it = firstOfDate_.lower_bound(date);
    return it == firstOfDate_.end() ? nullptr : it->second;
  }
  // Out of date order (a book read that way, not yet sorted): the first one from the head.
  for (TWOSNode* p = first_; p; p = p->next_)
    if (p->Datum >= date) return p;
  return nullptr;
}

void TWOSList::LinkBefore(TWOSNode* n, TWOSNode* before) {
  if (n->place_ != TWOSPlace::Loose) throw std::logic_error("TWOSList::LinkBefore: block is not loose");
  if (before && before->place_ != TWOSPlace::Listed)
    throw std::logic_error("TWOSList::LinkBefore: place is not in the list");
  ++changes_;
  TWOSNode* prev = before ? before->prev_ : last_;
  TWOSNode* next = before;
  n->key_ = n->Datum;
  n->year_ = n->Boekjaar;
  EnterYearBound(n);
  descents_ -= Descends(prev, next);
  descents_ += Descends(prev, n) + Descends(n, next);
  if (!std::isfinite(n->key_)) ++nonFinite_;

  n->prev_ = prev;
  n->next_ = next;
  (prev ? prev->next_ : first_) = n;
  (next ? next->prev_ : last_) = n;
  n->place_ = TWOSPlace::Listed;
  ++count_;
  ForgetStood(n);
  KeepWalkTable([&](TWOSWalkTable& w) { w.Insert(WalkEntryOf(*n), n->slot_, next ? next->slot_ : 0); });

  if (!indexValid_) return;
  if (!IndexUsable()) {
    indexValid_ = false;
    firstOfDate_.clear();
  } else if (!(prev && prev->key_ == n->key_)) {
    firstOfDate_[n->key_] = n;  // the first of its date now
  }
}

void TWOSList::Unlink(TWOSNode* n) {
  if (n->place_ != TWOSPlace::Listed) throw std::logic_error("TWOSList::Unlink: block is not listed");
  ++changes_;
  TWOSNode* prev = n->prev_;
  TWOSNode* next = n->next_;
  descents_ -= Descends(prev, n) + Descends(n, next);
  descents_ += Descends(prev, next);
  if (!std::isfinite(n->key_)) --nonFinite_;
  LeaveYearBound(n);
  KeepWalkTable([&](TWOSWalkTable& w) { w.Remove(n->slot_); });

  (prev ? prev->next_ : first_) = next;
  (next ? next->prev_ : last_) = prev;
  n->prev_ = n->next_ = nullptr;
  n->place_ = TWOSPlace::Loose;
  --count_;

  // A list in date order stays in order when one leaves it.
  if (indexValid_) {
    const auto it = firstOfDate_.find(n->key_);
    if (it != firstOfDate_.end() && it->second == n) {
      if (next && next->key_ == n->key_)
        it->second = next;
      else
        firstOfDate_.erase(it);
    }
  }
}

TWOSNode* TWOSList::PlaceBehindDay(double date) const {
  return FindInsertPlace(std::nextafter(date, std::numeric_limits<double>::infinity()));
}

TWOSStood TWOSList::StoodOf(const TWOSNode* n) const {
  if (!n || n->place_ != TWOSPlace::Listed) return {};
  return {HandleOf(n->prev_), HandleOf(n->next_), true, n->Datum};
}

TWOSNode* TWOSList::PlaceOf(const TWOSStood& stood, double date) const {
  if (stood.Known && stood.Date == date) {
    // In front of `before` the list stays in date order for `date`.
    const auto fits = [date](const TWOSNode* before, const TWOSNode* after) {
      return (!after || after->key_ <= date) && (!before || date <= before->key_);
    };
    TWOSNode* next = Resolve(stood.Next);
    const bool nextListed = next && next->place_ == TWOSPlace::Listed;
    if (nextListed && fits(next, next->prev_)) return next;
    TWOSNode* prev = Resolve(stood.Prev);
    const bool prevListed = prev && prev->place_ == TWOSPlace::Listed;
    if (prevListed && fits(prev->next_, prev)) return prev->next_;
    // It stood at an end of the list and its neighbour there is gone: that end, while it fits.
    if (stood.Prev.Empty() && !nextListed && fits(first_, nullptr)) return first_;
    if (stood.Next.Empty() && !prevListed && fits(nullptr, last_)) return nullptr;
  }
  return PlaceBehindDay(date);
}

void TWOSList::NoteStood(const TWOSNode* n, const TWOSStood& stood) {
  if (stood.Known) stood_[n->serial_] = stood;
}

TWOSStood TWOSList::Stood(const TWOSNode* n) const {
  const auto it = stood_.find(n->serial_);
  return it == stood_.end() ? TWOSStood{} : it->second;
}

std::vector<uint32_t> TWOSList::AnchorsOf(const std::vector<uint32_t>& moveOf, std::size_t moves) const {
  std::vector<uint32_t> anchors(moves, 0);
  std::vector<uint32_t> waiting;  // those met since the last block that keeps its date
  ForEachSlot([&](uint32_t slot) {
    if (const uint32_t m = moveOf[slot]) {
      waiting.push_back(m - 1);
      return;
    }
    for (uint32_t i : waiting) anchors[i] = slot;
    waiting.clear();
  });
  return anchors;
}

namespace {

// Entries of a few lists kept in one array, each list in the order its entries were added
// (Redate's places in front of each anchor): First[list] and Next[entry] hold 1 + an entry's
// index, 0 for none.
struct TChains {
  std::vector<uint32_t> First, Next, Last;
  TChains(std::size_t lists, std::size_t entries) : First(lists, 0), Next(entries, 0), Last(lists, 0) {}
  void Add(uint32_t list, uint32_t entry) {
    (Last[list] ? Next[Last[list] - 1] : First[list]) = entry + 1;
    Last[list] = entry + 1;
  }
};

}  // namespace

TWOSList::TRedatePlan TWOSList::PlanRedate(const std::vector<std::pair<TWOSNode*, double>>& moves) const {
  TRedatePlan plan;
  if (moves.size() >= std::numeric_limits<uint32_t>::max()) throw std::length_error("TWOSList::Redate: too many");
  plan.MoveOf.assign(serials_.size(), 0);
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const TWOSNode* n = moves[i].first;
    if (!n || n->place_ != TWOSPlace::Listed || Resolve(HandleOf(n)) != n)
      throw std::logic_error("TWOSList::Redate: block is not listed");
    if (plan.MoveOf[n->slot_] != 0) throw std::logic_error("TWOSList::Redate: block named twice");
    plan.MoveOf[n->slot_] = static_cast<uint32_t>(i + 1);
  }
  plan.Anchors = AnchorsOf(plan.MoveOf, moves.size());

  // Those that left an order by their new dates before, in front of an anchor that is listed and
  // keeps its date now (slot 0: the end of the list), in the order they stood then.
  struct TKnown {
    uint64_t When;
    uint32_t Move;
    uint32_t Anchor;
  };
  std::vector<TKnown> known;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const TWOSNode* n = moves[i].first;
    if (n->slot_ >= left_.size() || left_[n->slot_].Serial != n->serial_) continue;
    const TLeftPlace& left = left_[n->slot_];
    const TWOSNode* anchor = Resolve(left.Anchor);
    if (!left.Anchor.Empty() && (!anchor || anchor->place_ != TWOSPlace::Listed || plan.MoveOf[anchor->slot_] != 0))
      continue;
    known.push_back({left.When, static_cast<uint32_t>(i), left.Anchor.Slot});
  }
  std::vector<uint8_t> back(moves.size(), 0);
  if (!known.empty()) {
    // In the order they left: those of one switch have counts next to each other, so they are
    // laid out by their counts; counts far apart are sorted.
    const auto [least, most] = std::minmax_element(known.begin(), known.end(),
                                                   [](const TKnown& a, const TKnown& b) { return a.When < b.When; });
    const uint64_t span = most->When - least->When + 1;
    if (span <= 4 * known.size() + 1024) {
      std::vector<uint32_t> at(span, 0);
      for (uint32_t k = 0; k < known.size(); ++k) at[known[k].When - least->When] = k + 1;
      std::vector<TKnown> ordered;
      ordered.reserve(known.size());
      for (uint32_t k : at)
        if (k) ordered.push_back(known[k - 1]);
      known = std::move(ordered);
    } else {
      std::sort(known.begin(), known.end(), [](const TKnown& a, const TKnown& b) { return a.When < b.When; });
    }
    // Each anchor's own go back while the list keeps its date order there: from the date in front
    // of the anchor (the transaction that keeps its date before it, or the one put in front of the
    // anchor last) up to the anchor's date. One walk over the list finds the dates in front of the
    // anchors.
    TChains chains(serials_.size(), known.size());
    for (uint32_t k = 0; k < known.size(); ++k) chains.Add(known[k].Anchor, k);
    const auto place = [&](uint32_t anchor, double before, double upTo) {
      for (uint32_t k = chains.First[anchor]; k; k = chains.Next[k - 1]) {
        const double date = moves[known[k - 1].Move].second;
        if (before <= date && date <= upTo) {
          back[known[k - 1].Move] = 1;
          before = date;
        }
      }
    };
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    uint32_t staying = 0;  // the last block met that keeps its date
    ForEachSlot([&](uint32_t slot) {
      if (plan.MoveOf[slot] != 0) return;
      if (chains.First[slot]) place(slot, staying ? SlotAddress(staying)->key_ : kNone, SlotAddress(slot)->key_);
      staying = slot;
    });
    place(0, staying ? SlotAddress(staying)->key_ : kNone, std::numeric_limits<double>::infinity());
    plan.Back.reserve(known.size());
    for (const TKnown& c : known)
      if (back[c.Move])
        plan.Back.push_back({moves[c.Move].first, moves[c.Move].second, c.Anchor ? SlotAddress(c.Anchor) : nullptr});
  }
  plan.Behind.reserve(moves.size() - plan.Back.size());
  for (std::size_t i = 0; i < moves.size(); ++i)
    if (!back[i]) plan.Behind.push_back(moves[i]);
  return plan;
}

int TWOSList::Redate(const std::vector<std::pair<TWOSNode*, double>>& moves) {
  if (moves.empty()) return 0;
  const TRedatePlan plan = PlanRedate(moves);
  // Links and unlinks of more than a small share of the list cost the walk table more than
  // making it anew when it is next asked for.
  if (moves.size() * kRedateWalkTableShare > static_cast<std::size_t>(count_)) walk_.reset();
  if (left_.size() < serials_.size()) left_.resize(serials_.size());
  try {
    // Each block is read once here: taken out, its place kept, its new date and year given.
    int year = 0;
    double from = 1, to = 0;  // the bounds of `year`
    for (std::size_t i = 0; i < moves.size(); ++i) {
      TWOSNode* n = moves[i].first;
      const double date = moves[i].second;
      Unlink(n);
      const uint32_t anchor = plan.Anchors[i];
      left_[n->slot_] = {n->serial_, anchor ? WOSHandle{anchor, serials_[anchor]} : WOSHandle{}, ++lastLeft_};
      n->Datum = date;
      if (!(date >= from && date < to)) {
        year = YearOf(date);
        from = IsTableYear(year) ? YearStart(year) : 1;
        to = IsTableYear(year) ? YearStart(year + 1) : 0;
      }
      if (IsTableYear(year) && date >= from && date < to) n->Boekjaar = static_cast<uint16_t>(year);
    }
    for (const TRedatePlan::TBack& b : plan.Back) LinkBefore(b.Block, b.Anchor);
    for (const auto& [n, date] : plan.Behind) LinkBefore(n, PlaceBehindDay(date));
  } catch (...) {
    // No transaction is lost: what is still out goes to the end of the list.
    for (const auto& m : moves)
      if (m.first->place_ == TWOSPlace::Loose) LinkBefore(m.first, nullptr);
    throw;
  }
  // The walk table, made anew here when it was dropped, is the one the balances read next.
  WalkTable();
  const std::vector<uint32_t> now = AnchorsOf(plan.MoveOf, moves.size());
  int moved = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) moved += now[i] != plan.Anchors[i] ? 1 : 0;
  return moved;
}

void TWOSList::ForEachRedated(const std::vector<std::pair<TWOSNode*, double>>& moves,
                              const std::function<void(const TWOSNode&, double)>& f) const {
  const TRedatePlan plan = PlanRedate(moves);
  // The list as Redate leaves it: the transactions that keep their date in their order, each with
  // those going back in front of it before it; those going behind the last of their day stand
  // behind every other of their day, among themselves in list order.
  TChains chains(serials_.size(), plan.Back.size());
  for (uint32_t k = 0; k < plan.Back.size(); ++k) chains.Add(plan.Back[k].Anchor ? plan.Back[k].Anchor->slot_ : 0, k);
  // By date, a date that is no number last (Redate links those at the end), else in list order.
  const auto key = [](double date) { return std::isnan(date) ? std::numeric_limits<double>::infinity() : date; };
  std::vector<uint32_t> behind(plan.Behind.size());
  for (uint32_t k = 0; k < behind.size(); ++k) behind[k] = k;
  std::stable_sort(behind.begin(), behind.end(), [&plan, &key](uint32_t a, uint32_t b) {
    return key(plan.Behind[a].second) < key(plan.Behind[b].second);
  });
  auto nextBehind = behind.begin();
  // Before a transaction of `date`: those behind the last of an earlier day.
  const auto behindBefore = [&](double date) {
    for (; nextBehind != behind.end() && key(plan.Behind[*nextBehind].second) < date; ++nextBehind)
      f(*plan.Behind[*nextBehind].first, plan.Behind[*nextBehind].second);
  };
  const auto backBefore = [&](uint32_t anchor) {
    for (uint32_t k = chains.First[anchor]; k; k = chains.Next[k - 1]) {
      behindBefore(plan.Back[k - 1].Date);
      f(*plan.Back[k - 1].Block, plan.Back[k - 1].Date);
    }
  };
  for (const TWOSNode* p = first_; p; p = p->next_) {
    if (plan.MoveOf[p->slot_] != 0) continue;
    backBefore(p->slot_);
    behindBefore(p->key_);
    f(*p, p->Datum);
  }
  backBefore(0);
  for (; nextBehind != behind.end(); ++nextBehind) f(*plan.Behind[*nextBehind].first, plan.Behind[*nextBehind].second);
}

void TWOSList::Reorder(const std::vector<TWOSNode*>& order) {
  if (order.size() != static_cast<std::size_t>(count_)) throw std::logic_error("TWOSList::Reorder: not every block");
  // Every place before `at` holds its block already; the block due here stands further on.
  TWOSNode* at = first_;
  for (TWOSNode* n : order) {
    if (!n || n->place_ != TWOSPlace::Listed) throw std::logic_error("TWOSList::Reorder: block is not listed");
    if (n == at) {
      at = at->next_;
      continue;
    }
    Unlink(n);
    LinkBefore(n, at);
  }
}

TWOSList::TSortCount TWOSList::SortByDate() {
  TSortCount count;
  count.Walks = 1;
  if (IsSortedByDate()) return count;
  // The fewest that must change place: all but the longest run of the list in date order
  // (a date that is no number counts as the latest).
  std::vector<TWOSNode*> all;
  all.reserve(static_cast<std::size_t>(count_));
  std::vector<double> tails;
  for (TWOSNode* p = first_; p; p = p->next_) {
    all.push_back(p);
    const double key = std::isnan(p->key_) ? std::numeric_limits<double>::infinity() : p->key_;
    const auto it = std::upper_bound(tails.begin(), tails.end(), key);
    if (it == tails.end())
      tails.push_back(key);
    else
      *it = key;
  }
  count.Moved = static_cast<int>(all.size() - tails.size());
  ++count.Walks;
  for (TWOSNode* p : all) Unlink(p);
  try {
    for (TWOSNode* p : all) LinkBefore(p, PlaceBehindDay(p->Datum));
  } catch (...) {
    for (TWOSNode* p : all)
      if (p->place_ == TWOSPlace::Loose) LinkBefore(p, nullptr);
    throw;
  }
  return count;
}

void TWOSList::DatesChanged() {
  ++changes_;
  walk_.reset();
  descents_ = 0;
  nonFinite_ = 0;
  early_.clear();
  for (TWOSNode* p = first_; p; p = p->next_) {
    p->key_ = p->Datum;
    p->year_ = p->Boekjaar;
    EnterYearBound(p);
    if (!std::isfinite(p->key_)) ++nonFinite_;
    if (Descends(p->prev_, p)) ++descents_;
  }
  indexValid_ = false;
  firstOfDate_.clear();
}

void TWOSList::EnterYearBound(const TWOSNode* n) {
  if (IsEarly(n->key_, n->year_)) early_[n->year_].insert(n->key_);
}

void TWOSList::LeaveYearBound(const TWOSNode* n) {
  if (!IsEarly(n->key_, n->year_)) return;
  const auto year = early_.find(n->year_);
  if (year == early_.end()) return;
  const auto date = year->second.find(n->key_);
  if (date != year->second.end()) year->second.erase(date);
  if (year->second.empty()) early_.erase(year);
}

TWOSNode* TWOSList::FirstOfYear(int year) const {
  if (!IndexUsable()) return first_;
  double bound = YearStart(year);
  if (year >= 0 && year <= std::numeric_limits<uint16_t>::max()) {
    const auto it = early_.find(static_cast<uint16_t>(year));
    if (it != early_.end()) bound = std::min(bound, *it->second.begin());
  }
  return FindInsertPlace(bound);
}

void TWOSList::MoveToYear(TWOSNode* n, uint16_t year) {
  LeaveYearBound(n);
  ++changes_;
  n->year_ = year;
  n->Boekjaar = year;
  EnterYearBound(n);
  KeepWalkTable([&](TWOSWalkTable& w) { w.Update(WalkEntryOf(*n), n->slot_); });
}

TWOSWalkEntry TWOSList::WalkEntryOf(const TWOSNode& n) {
  TWOSWalkEntry e;
  e.Bedrag = n.Bedrag;
  e.VanBron = n.VanBron;
  e.NaarBron = n.NaarBron;
  e.Boekjaar = n.Boekjaar;
  // The year a rebuild of the balances would set is this one, so it need not look at the block.
  if (n.year_ == n.Boekjaar) {
    if (InTableYear(n.BoekDatum, n.Boekjaar)) e.Years |= TWOSWalkEntry::kYearOfBoekDatum;
    if (InTableYear(n.RenteDatum, n.Boekjaar)) e.Years |= TWOSWalkEntry::kYearOfRenteDatum;
  }
  return e;
}

const TWOSWalkTable& TWOSList::WalkTable() {
  if (!walk_) {
    auto table = std::make_unique<TWOSWalkTable>();
    for (const TWOSNode* p = first_; p; p = p->next_) table->Insert(WalkEntryOf(*p), p->slot_, 0);
    walk_ = std::move(table);
  }
  return *walk_;
}

void TWOSList::Rewritten(const TWOSNode* n) {
  if (n->place_ == TWOSPlace::Listed) KeepWalkTable([&](TWOSWalkTable& w) { w.Update(WalkEntryOf(*n), n->slot_); });
}

bool TWOSList::WalkTableMatchesList() const {
  if (!walk_ || walk_->Count() != static_cast<std::size_t>(count_)) return false;
  const TWOSNode* p = first_;
  bool same = true;
  walk_->ForEach([&](const TWOSWalkEntry& e, uint32_t slot) {
    if (!same || !p || p->slot_ != slot) {
      same = false;
      return;
    }
    const TWOSWalkEntry want = WalkEntryOf(*p);
    same = std::bit_cast<uint64_t>(e.Bedrag) == std::bit_cast<uint64_t>(want.Bedrag) && e.VanBron == want.VanBron &&
           e.NaarBron == want.NaarBron && e.Boekjaar == want.Boekjaar && e.Years == want.Years;
    p = p->next_;
  });
  return same && !p && walk_->MarksMatchEntries();
}

void TWOSList::RebuildIndex() const {
  firstOfDate_.clear();
  for (TWOSNode* p = first_; p; p = p->next_)
    if (!(p->prev_ && p->prev_->key_ == p->key_)) firstOfDate_.emplace_hint(firstOfDate_.end(), p->key_, p);
  indexValid_ = true;
}

void TWOSList::AppendUndo(TWOSNode* n) {
  if (n->place_ != TWOSPlace::Loose) throw std::logic_error("TWOSList::AppendUndo: block is not loose");
  n->prev_ = undoLast_;
  n->next_ = nullptr;
  (undoLast_ ? undoLast_->next_ : undoFirst_) = n;
  undoLast_ = n;
  n->place_ = TWOSPlace::Undo;
}

void TWOSList::RemoveFromUndo(TWOSNode* n) {
  if (n->place_ != TWOSPlace::Undo) throw std::logic_error("TWOSList::RemoveFromUndo: block is not in the buffer");
  (n->prev_ ? n->prev_->next_ : undoFirst_) = n->next_;
  (n->next_ ? n->next_->prev_ : undoLast_) = n->prev_;
  n->prev_ = n->next_ = nullptr;
  n->place_ = TWOSPlace::Loose;
}

void TWOSList::Clear(bool keepMemory) {
  ++changes_;
  stood_.clear();
  left_.clear();
  walk_.reset();
  first_ = last_ = nullptr;
  undoFirst_ = undoLast_ = nullptr;
  count_ = 0;
  descents_ = nonFinite_ = 0;
  firstOfDate_.clear();
  early_.clear();
  indexValid_ = true;
  // Serial numbers go on counting, so that no handle from before names a block made after.
  DestroyBlocks(keepMemory);
}

TWOSBatch::TWOSBatch(TWOSList& list, std::size_t n, std::size_t makers) : list_(list) {
  if (list.serials_.size() + n > std::numeric_limits<uint32_t>::max()) throw std::length_error("TWOSList: too many blocks");
  first_ = static_cast<uint32_t>(list.serials_.size());
  const std::size_t end = first_ + n;
  while (list.chunks_.size() * TWOSList::kChunkBlocks < end) {
    auto* chunk = static_cast<unsigned char*>(MapLargeBlock(TWOSList::kChunkBytes));
    if (!chunk) throw std::bad_alloc();
    list.chunks_.push_back(TWOSList::TChunk(chunk));
  }
  makers = std::max<std::size_t>(makers, 1);
  for (std::size_t k = 0; k < makers; ++k) {
    rooms_.push_back(&list.Room(k));
    rooms_.back()->Reserve();
  }
  state_.assign(n, kReserved);
  // The slots are the list's from here on, serial 0 (no block) until they are settled.
  list.serials_.resize(end, 0);
}

TWOSBatch::~TWOSBatch() {
  for (std::size_t i = 0; i < state_.size(); ++i)
    if (state_[i] != kSettled) Skip(i);
}

TWOSNode* TWOSBatch::Make(std::size_t i, const uint8_t* bytes, std::size_t maker) {
  auto* node = new (list_.SlotAddress(Slot(i))) TWOSNode(TWOSNode::TFromBytes{}, bytes, *rooms_.at(maker));
  node->slot_ = Slot(i);
  state_[i] = kMade;
  return node;
}

TWOSNode* TWOSBatch::Take(std::size_t i) {
  if (state_[i] != kMade) throw std::logic_error("TWOSBatch::Take: no block made");
  state_[i] = kSettled;
  TWOSNode* node = list_.SlotAddress(Slot(i));
  node->serial_ = ++list_.lastSerial_;
  list_.serials_[Slot(i)] = node->serial_;
  return node;
}

void TWOSBatch::Drop(std::size_t i) {
  if (state_[i] != kMade) throw std::logic_error("TWOSBatch::Drop: no block made");
  // A block that was made and is not used spends its serial number, as a released one does.
  ++list_.lastSerial_;
  Skip(i);
}

void TWOSBatch::Skip(std::size_t i) {
  if (state_[i] == kSettled) return;
  if (state_[i] == kMade) list_.SlotAddress(Slot(i))->~TWOSNode();
  state_[i] = kSettled;
  list_.freeSlots_.push_back(Slot(i));
}

}  // namespace kv
