#include "engine/overviews/KVMaandTotalen.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/KZGroepSaldos.h"
#include "engine/platform/KVDateCore.h"

namespace kv {

namespace {

constexpr int kSlots = 13;

// The members of the given group entries per booking year: for each source the positions
// (k) of the entries whose line's entry of that year holds it. Built for a year when a
// transaction of that booking year is first met.
class TGroepLeden {
public:
  TGroepLeden(const Book& book, const std::vector<int>& groepen) : book_(book), groepen_(groepen) {}

  const std::vector<std::vector<int>>& OfYear(int year) {
    auto it = years_.find(year);
    if (it != years_.end()) return it->second;
    std::vector<std::vector<int>> of(static_cast<std::size_t>(book_.Bronnen.Count()) + 1);
    for (std::size_t k = 0; k < groepen_.size(); ++k) {
      const int entry = GroepEntryForYear(book_, groepen_[k], year);
      if (entry == 0) continue;
      const WGroepen& g = book_.Groepen[entry];
      const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
      for (int m = 0; m < count; ++m) {
        const int bron = g.Bronnr[static_cast<std::size_t>(m)];
        if (bron < 1 || bron >= static_cast<int>(of.size())) continue;
        std::vector<int>& list = of[static_cast<std::size_t>(bron)];
        if (std::find(list.begin(), list.end(), static_cast<int>(k)) == list.end()) list.push_back(static_cast<int>(k));
      }
    }
    return years_.emplace(year, std::move(of)).first->second;
  }

private:
  const Book& book_;
  const std::vector<int>& groepen_;
  std::map<int, std::vector<std::vector<int>>> years_;
};

bool Holds(const std::vector<int>& list, int k) { return std::find(list.begin(), list.end(), k) != list.end(); }

}  // namespace

TMaandTotalen::TMaandTotalen(const Book& book, int year, const std::vector<int>& groepen)
    : year_(year), bronCount_(book.Bronnen.Count()), groepCount_(static_cast<int>(groepen.size())) {
  const std::size_t cells = static_cast<std::size_t>(bronCount_ + 1) * kSlots;
  in_.assign(cells, 0.0);
  out_.assign(cells, 0.0);
  saldo_.assign(cells, 0.0);
  groepIn_.assign(static_cast<std::size_t>(groepCount_) * kSlots, 0.0);
  groepOut_.assign(static_cast<std::size_t>(groepCount_) * kSlots, 0.0);
  if (!IsTableYear(year)) return;
  const int slot = YearSlot(year);
  const TDateTime first = EncodeDate(year, 1, 1);
  const TDateTime last = EncodeDate(year, 12, 31);

  // The running balance of each source over the year's transactions in list order, noted
  // after each transaction in the slot of its month; months without one take the month before.
  std::vector<double> running(static_cast<std::size_t>(bronCount_) + 1, 0.0);
  std::vector<char> noted(cells, 0);
  for (int b = 1; b <= bronCount_; ++b) running[static_cast<std::size_t>(b)] = book.Bronnen[b].Startsaldo[slot];

  TGroepLeden leden(book, groepen);
  const std::vector<int> none;
  auto bronOk = [&](int b) { return b >= 1 && b <= bronCount_; };
  for (const TWOSNode* t = book.FirstWOS(); t; t = t->Next()) {
    const bool inYear = t->Datum >= first && t->Datum <= last;
    if (t->Boekjaar == year && t->Datum <= last) {
      // A balance on a day of the year counts the year's transactions dated up to it.
      const std::size_t s = t->Datum < first ? 0 : static_cast<std::size_t>(MonthOf(t->Datum));
      // A transaction from a source to itself is taken off it only, as the balance walk does.
      if (bronOk(t->VanBron)) {
        running[t->VanBron] -= t->Bedrag;
        saldo_[static_cast<std::size_t>(t->VanBron) * kSlots + s] = running[t->VanBron];
        noted[static_cast<std::size_t>(t->VanBron) * kSlots + s] = 1;
      }
      if (bronOk(t->NaarBron) && t->NaarBron != t->VanBron) {
        running[t->NaarBron] += t->Bedrag;
        saldo_[static_cast<std::size_t>(t->NaarBron) * kSlots + s] = running[t->NaarBron];
        noted[static_cast<std::size_t>(t->NaarBron) * kSlots + s] = 1;
      }
    }
    if (!inYear) continue;
    const std::size_t month = static_cast<std::size_t>(MonthOf(t->Datum));
    if (bronOk(t->VanBron)) out_[static_cast<std::size_t>(t->VanBron) * kSlots + month] += t->Bedrag;
    if (bronOk(t->NaarBron) && t->NaarBron != t->VanBron)
      in_[static_cast<std::size_t>(t->NaarBron) * kSlots + month] += t->Bedrag;
    if (groepCount_ == 0) continue;
    const std::vector<std::vector<int>>& of = leden.OfYear(t->Boekjaar);
    const std::vector<int>& van = bronOk(t->VanBron) ? of[t->VanBron] : none;
    const std::vector<int>& naar = bronOk(t->NaarBron) ? of[t->NaarBron] : none;
    for (int k : van)
      if (!Holds(naar, k)) groepOut_[static_cast<std::size_t>(k) * kSlots + month] += t->Bedrag;
    for (int k : naar)
      if (!Holds(van, k)) groepIn_[static_cast<std::size_t>(k) * kSlots + month] += t->Bedrag;
  }
  for (int b = 1; b <= bronCount_; ++b) {
    const std::size_t base = static_cast<std::size_t>(b) * kSlots;
    if (book.Bronnen[b].SubPagina[slot] == 0) {
      std::fill(saldo_.begin() + static_cast<std::ptrdiff_t>(base),
                saldo_.begin() + static_cast<std::ptrdiff_t>(base + kSlots), 0.0);
      continue;
    }
    if (!noted[base]) saldo_[base] = book.Bronnen[b].Startsaldo[slot];
    for (std::size_t m = 1; m < kSlots; ++m)
      if (!noted[base + m]) saldo_[base + m] = saldo_[base + m - 1];
  }
}

std::size_t TMaandTotalen::At(int bron, int month) const {
  if (bron < 1 || bron > bronCount_ || month < 0 || month > 12)
    throw std::out_of_range("month totals: source " + std::to_string(bron) + ", month " + std::to_string(month));
  return static_cast<std::size_t>(bron) * kSlots + static_cast<std::size_t>(month);
}

std::size_t TMaandTotalen::GroepAt(int k, int month) const {
  if (k < 0 || k >= groepCount_ || month < 1 || month > 12)
    throw std::out_of_range("month totals: group " + std::to_string(k) + ", month " + std::to_string(month));
  return static_cast<std::size_t>(k) * kSlots + static_cast<std::size_t>(month);
}

}  // namespace kv
