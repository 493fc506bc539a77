#include "engine/import/recognition/KVBronScores.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

TScoreArray NewScoreArray(int bronCount) { return NewScoreArray(bronCount, TScoreArray{}); }

TScoreArray NewScoreArray(int bronCount, TScoreArray&& storage) {
  TScoreArray a = std::move(storage);
  a.resize(static_cast<std::size_t>(std::max(bronCount, 0)) + 1);
  // Field by field: an entry the last line did not score is cleared without building a new
  // entry and moving five texts into it (a line is shown or booked hundreds of times a second).
  for (std::size_t i = 0; i < a.size(); ++i) {
    TBronScore& e = a[i];
    e.ScoreBron = i > 0 ? static_cast<int32_t>(i) : 0;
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

void SortLDMatches(TScoreArray& scores) {
  const std::size_t n = scores.size();
  if (n < 3) return;
  const auto higher = [&scores](std::size_t a, std::size_t b) { return scores[a].ScoreTotaal > scores[b].ScoreTotaal; };
  // The order of a stable sort by points, found on the indexes; then only the entries that
  // change place are moved, each once (most hold no points and keep their order). Sorting the
  // entries themselves moved their texts many times over, at every line shown or booked.
  // Most entries hold no points: only the others are sorted, the ones with points before the
  // entries without (in their own order) and those with fewer than none after them.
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
