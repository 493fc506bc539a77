#include "engine/import/recognition/KVBronScores.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// Field by field: the texts keep their storage for the next line.
void ClearEntry(TBronScore& e, int32_t bron) {
  e.ScoreBron = bron;
  e.ScoreTotaal = 0;
  e.TegenRekNrHit = false;
  e.IncassantHits.clear();
  e.MachtigingHits.clear();
  e.MachtigingViaAOS = false;
  e.RelatieHits.clear();
  e.CodeHits.clear();
  e.RekNrInOmschrijving = false;
  e.LabelHits.clear();
  e.NaamInOmschrijving = false;
  e.StdBronHit = 0;
  e.Overeenkomst = 0;
  e.OvereenkomstHit = false;
  e.NotLabelHit = 0;
  e.OvereenkomstOS = 0;
}

int32_t OwnBron(std::size_t i) { return static_cast<int32_t>(i); }

}  // namespace

TBronScore& TScoreArray::Touch(std::size_t i) {
  if (isTouched_.size() != entries_.size()) isTouched_.resize(entries_.size(), 0);
  if (!isTouched_[i]) {
    isTouched_[i] = 1;
    touched_.push_back(static_cast<uint32_t>(i));
  }
  return entries_[i];
}

std::vector<uint32_t> TScoreArray::Written() const {
  std::vector<uint32_t> out;
  if (!known_) {
    for (std::size_t i = 1; i < entries_.size(); ++i) out.push_back(static_cast<uint32_t>(i));
    return out;
  }
  for (const uint32_t i : touched_)
    if (i >= 1) out.push_back(i);
  std::sort(out.begin(), out.end());
  return out;
}

void TScoreArray::Resize(std::size_t n) {
  entries_.resize(n);
  known_ = false;
}

void TScoreArray::ForgetWrites() {
  for (const uint32_t i : touched_) isTouched_[i] = 0;
  touched_.clear();
  shiftedUpTo_ = 0;
}

TScoreArray NewScoreArray(int bronCount) { return NewScoreArray(bronCount, TScoreArray{}); }

TScoreArray NewScoreArray(int bronCount, TScoreArray&& storage) {
  TScoreArray a = std::move(storage);
  const std::size_t n = static_cast<std::size_t>(std::max(bronCount, 0)) + 1;
  if (a.known_ && a.entries_.size() == n && a.isTouched_.size() == n) {
    // Only what the last line wrote, and the empty entries its sorting moved.
    for (const uint32_t i : a.touched_) ClearEntry(a.entries_[i], OwnBron(i));
    for (std::size_t i = 1; i <= a.shiftedUpTo_ && i < n; ++i) a.entries_[i].ScoreBron = OwnBron(i);
    a.ForgetWrites();
    return a;
  }
  a.entries_.resize(n);
  for (std::size_t i = 0; i < n; ++i) ClearEntry(a.entries_[i], OwnBron(i));
  a.isTouched_.assign(n, 0);
  a.touched_.clear();
  a.shiftedUpTo_ = 0;
  a.known_ = true;
  return a;
}

TScoreGewichten DefaultScoreGewichten() { return {0, 100, 35, 20, 15, 10, 5, 4, 1, 1, 1}; }

TScoreGewichten LoadScoreGewichten(const std::array<int32_t, 10>& saved) {
  TScoreGewichten w{};
  for (std::size_t k = 1; k <= 10; ++k) w[k] = saved[k - 1];
  if (w[skMachtiging] == 1 && w[skIncassant] == 1) {
    w[skMachtiging] = 75;
    w[skIncassant] = 50;
  }
  return w;
}

bool ScoreGewichtExit(TScoreGewichten& gewichten, int tag, const std::string& text) {
  const int kind = tag - 20;
  if (kind < 1 || kind > 10) return false;
  int32_t v = 0;
  if (!TryStrToInt(Trim(text), v) || v < 0 || v > 255) {
    ShowWarning("Getal tussen 0 en 255 verwacht!");
    return false;
  }
  gewichten[static_cast<std::size_t>(kind)] = v;
  return true;
}

void LogScoreHit(TBronScore& entry, int kind, const std::string& hitText) {
  std::string* field = nullptr;
  switch (kind) {
    case skRelatie: field = &entry.RelatieHits; break;
    case skCode: field = &entry.CodeHits; break;
    case skLabel: field = &entry.LabelHits; break;
    case skMachtiging: field = &entry.MachtigingHits; break;
    case skIncassant: field = &entry.IncassantHits; break;
    default: return;
  }
  if (field->empty()) *field = hitText;
  else *field += ";" + hitText;
}

namespace {

// The plain sort over every entry, for an array whose written entries are not known.
void SortEveryEntry(std::vector<TBronScore>& scores) {
  const std::size_t n = scores.size();
  const auto higher = [&scores](std::size_t a, std::size_t b) { return scores[a].ScoreTotaal > scores[b].ScoreTotaal; };
  // The order of a stable sort by points, found on the indexes; then only the entries that
  // change place are moved, each once. The ones with points go before the entries without (in
  // their own order) and those with fewer than none after them.
  std::vector<uint32_t> order;
  std::vector<uint32_t> below;
  order.reserve(n - 1);
  for (std::size_t i = 1; i < n; ++i) {
    if (scores[i].ScoreTotaal > 0) order.push_back(static_cast<uint32_t>(i));
    else if (scores[i].ScoreTotaal < 0) below.push_back(static_cast<uint32_t>(i));
  }
  std::stable_sort(order.begin(), order.end(), higher);
  std::stable_sort(below.begin(), below.end(), higher);
  for (std::size_t i = 1; i < n; ++i)
    if (scores[i].ScoreTotaal == 0) order.push_back(static_cast<uint32_t>(i));
  order.insert(order.end(), below.begin(), below.end());
  bool inPlace = true;
  for (std::size_t k = 1; k < n && inPlace; ++k) inPlace = order[k - 1] == k;
  if (inPlace) return;
  // Place k takes the entry that was at order[k - 1]: followed cycle by cycle.
  std::vector<uint8_t> placed(n, 0);
  for (std::size_t k = 1; k < n; ++k) {
    if (placed[k] || order[k - 1] == k) continue;
    TBronScore first = std::move(scores[k]);
    for (std::size_t j = k;;) {
      placed[j] = 1;
      const std::size_t from = order[j - 1];
      if (from == k) {
        scores[j] = std::move(first);
        break;
      }
      scores[j] = std::move(scores[from]);
      j = from;
    }
  }
}

}  // namespace

void SortLDMatches(TScoreArray& scores) {
  std::vector<TBronScore>& e = scores.entries_;
  const std::size_t n = e.size();
  if (n < 3) return;
  if (!scores.known_) {
    SortEveryEntry(e);
    return;
  }
  // Only written entries can hold points; the others are empty and keep their order among the
  // entries without points, which go between those with points and those with fewer than none.
  const std::vector<uint32_t> written = scores.Written();
  const auto higher = [&e](uint32_t a, uint32_t b) { return e[a].ScoreTotaal > e[b].ScoreTotaal; };
  std::vector<uint32_t> above, below, writtenZero;
  for (const uint32_t i : written) {
    if (e[i].ScoreTotaal > 0) above.push_back(i);
    else if (e[i].ScoreTotaal < 0) below.push_back(i);
  }
  if (above.empty() && below.empty()) return;
  std::stable_sort(above.begin(), above.end(), higher);
  std::stable_sort(below.begin(), below.end(), higher);
  bool inPlace = true;
  for (std::size_t k = 0; k < above.size() && inPlace; ++k) inPlace = above[k] == k + 1;
  for (std::size_t k = 0; k < below.size() && inPlace; ++k) inPlace = below[k] == n - below.size() + k;
  if (inPlace) return;

  // The entries with points and the written ones without are taken out; the empty entries
  // without points only change their ScoreBron, as they move up or down.
  std::vector<TBronScore> aboveEntries, belowEntries;
  aboveEntries.reserve(above.size());
  belowEntries.reserve(below.size());
  for (const uint32_t i : above) aboveEntries.push_back(std::move(e[i]));
  for (const uint32_t i : below) belowEntries.push_back(std::move(e[i]));
  std::vector<uint32_t>& zeroBron = scores.zeroBron_;
  zeroBron.clear();
  std::vector<std::pair<std::size_t, TBronScore>> zeroEntries;  // (rank among zeros, entry)
  std::size_t w = 0;
  for (std::size_t i = 1; i < n; ++i) {
    while (w < written.size() && written[w] < i) ++w;
    const bool isWritten = w < written.size() && written[w] == i;
    if (isWritten && e[i].ScoreTotaal != 0) continue;  // taken out above
    if (isWritten) zeroEntries.emplace_back(zeroBron.size(), std::move(e[i]));
    zeroBron.push_back(static_cast<uint32_t>(e[i].ScoreBron));
  }
  // Every written place is emptied; the places are written anew below.
  for (const uint32_t i : written) ClearEntry(e[i], 0);
  const bool firstWritten = scores.isTouched_[0] != 0;  // entry 0 stays where it is
  scores.ForgetWrites();
  if (firstWritten) scores.Touch(0);

  std::size_t q = 1;
  for (TBronScore& x : aboveEntries) scores.Touch(q++) = std::move(x);
  std::size_t z = 0;
  for (std::size_t k = 0; k < zeroBron.size(); ++k, ++q) {
    if (z < zeroEntries.size() && zeroEntries[z].first == k) scores.Touch(q) = std::move(zeroEntries[z++].second);
    else e[q].ScoreBron = static_cast<int32_t>(zeroBron[k]);
  }
  for (TBronScore& x : belowEntries) scores.Touch(q++) = std::move(x);
  scores.shiftedUpTo_ = n - 1;
}

void MinimaleOvereenkomstExecute(int32_t& minOvereenkomst, uint16_t& omschrVergelijkingRange) {
  std::string text = std::to_string(minOvereenkomst);
  if (InputText("Minimale omschrijving overeenkomst wijzigen",
                "Geef de minimale overeenkomst tussen de geimporteerde omschrijving en bestaande omschrijving: "
                "[10-90%]",
                text, 2)) {
    int32_t v = 0;
    if (!TryStrToInt(Trim(text), v)) ShowWarning("Getal tussen 10 en 90 verwacht!");
    else if (v >= 10 && v <= 90) minOvereenkomst = v;
  }
  text = std::to_string(omschrVergelijkingRange);
  if (InputText("Aantal dagen",
                "Tot hoeveel dagen terug wilt u omschrijvingen vergelijken. Let op: Hoe hoger hoe trager! :", text,
                3)) {
    int32_t v = 0;
    if (TryStrToInt(Trim(text), v) && v > 30 && v <= 65535) omschrVergelijkingRange = static_cast<uint16_t>(v);
  }
}

}  // namespace kv
