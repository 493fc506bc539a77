#include "engine/core/KVSaldoIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/KVBook.h"

namespace kv {

namespace {

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

void TSaldoIndex::Clear() {
  built_ = false;
  asked_ = 0;
  entries_.clear();
  years_.clear();
  autoOS_.clear();
}

namespace {

// Questions after a change that the callers walk before the index is made.
constexpr int kWalkedQuestions = 2;

}  // namespace

bool TSaldoIndex::Ready(const Book& book) {
  if (built_ && listChanges_ == book.WOS.Changes() && bookChanges_ == book.Changes()) return true;
  if (askedListChanges_ != book.WOS.Changes() || askedBookChanges_ != book.Changes()) {
    askedListChanges_ = book.WOS.Changes();
    askedBookChanges_ = book.Changes();
    asked_ = 0;
  }
  if (++asked_ <= kWalkedQuestions) return false;
  Build(book);
  return true;
}

void TSaldoIndex::Build(const Book& book) {
  for (auto& e : entries_) e.clear();
  for (auto& y : years_) y.Steps.clear();
  for (auto& a : autoOS_) a.clear();
  searchable_ = book.WOS.IsSortedByDate();
  auto grow = [this](std::size_t bron) {
    if (bron < entries_.size()) return;
    entries_.resize(bron + 1);
    years_.resize((bron + 1) * kYearSlots);
    autoOS_.resize(bron + 1);
  };
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    if (!std::isfinite(t->Datum)) searchable_ = false;
    grow(std::max(t->VanBron, t->NaarBron));
    const bool tableYear = IsTableYear(t->Boekjaar);
    const auto slot = static_cast<std::size_t>(tableYear ? YearSlot(t->Boekjaar) : 0);
    auto add = [&](std::size_t bron, bool paid) {
      entries_[bron].push_back({t->Datum, t->Bedrag, t->Boekjaar, paid});
      if (tableYear) years_[bron * kYearSlots + slot].Steps.push_back({t->Datum, paid ? -t->Bedrag : t->Bedrag, 0});
    };
    add(t->VanBron, true);
    if (t->NaarBron != t->VanBron) add(t->NaarBron, false);
    if (t->AOSCode > 0) autoOS_[t->VanBron].push_back(t);
  }
  // The running balances are made when a year is first asked, from its start balance then.
  for (auto& y : years_) y.Start = std::numeric_limits<double>::quiet_NaN();
  built_ = true;
  listChanges_ = book.WOS.Changes();
  bookChanges_ = book.Changes();
}

bool TSaldoIndex::InUit(const Book& book, int bron, TDateTime startDate, TDateTime endDate, double& received,
                        double& paid) {
  if (!Ready(book)) return false;
  received = 0;
  paid = 0;
  if (bron < 0 || static_cast<std::size_t>(bron) >= entries_.size()) return true;
  const std::vector<TEntry>& entries = entries_[static_cast<std::size_t>(bron)];
  auto add = [&](const TEntry& e) {
    if (e.Paid)
      paid += e.Bedrag;
    else
      received += e.Bedrag;
  };
  if (!searchable_) {
    for (const TEntry& e : entries)
      if (e.Datum >= startDate && e.Datum <= endDate) add(e);
    return true;
  }
  auto e = std::lower_bound(entries.begin(), entries.end(), startDate,
                            [](const TEntry& x, TDateTime d) { return x.Datum < d; });
  for (; e != entries.end() && e->Datum <= endDate; ++e) add(*e);
  return true;
}

bool TSaldoIndex::SaldoOnDate(const Book& book, int bron, int year, TDateTime date, bool includeDay, double& saldo) {
  if (!std::isfinite(date) || !Ready(book) || !searchable_) return false;
  if (bron < 0 || static_cast<std::size_t>(bron) >= entries_.size() || !IsTableYear(year)) return true;
  TYearSteps& y = years_[static_cast<std::size_t>(bron) * kYearSlots + static_cast<std::size_t>(YearSlot(year))];
  if (y.Steps.empty()) return true;
  if (!SameBits(y.Start, saldo)) {
    // The start balance the steps were summed from changed (or was never used): sum again.
    double running = saldo;
    for (TStep& s : y.Steps) s.Saldo = running += s.Delta;
    y.Start = saldo;
  }
  const auto after =
      includeDay ? std::upper_bound(y.Steps.begin(), y.Steps.end(), date,
                                    [](TDateTime d, const TStep& s) { return d < s.Datum; })
                 : std::lower_bound(y.Steps.begin(), y.Steps.end(), date,
                                    [](const TStep& s, TDateTime d) { return s.Datum < d; });
  if (after != y.Steps.begin()) saldo = std::prev(after)->Saldo;
  return true;
}

const std::vector<const TWOSNode*>* TSaldoIndex::AutoOSBookings(const Book& book, int vanBron) {
  if (!Ready(book) || !searchable_) return nullptr;
  if (vanBron < 0 || static_cast<std::size_t>(vanBron) >= autoOS_.size()) return &none_;
  return &autoOS_[static_cast<std::size_t>(vanBron)];
}

}  // namespace kv
