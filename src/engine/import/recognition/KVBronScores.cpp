#include "engine/import/recognition/KVBronScores.h"

#include <algorithm>
#include <utility>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

TScoreArray NewScoreArray(int bronCount) { return NewScoreArray(bronCount, TScoreArray{}); }

TScoreArray NewScoreArray(int bronCount, TScoreArray&& storage) {
  TScoreArray a = std::move(storage);
  a.resize(static_cast<std::size_t>(std::max(bronCount, 0)) + 1);
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = TBronScore{};
    if (i > 0) a[i].ScoreBron = static_cast<int32_t>(i);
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
  if (scores.size() < 3) return;
  std::stable_sort(scores.begin() + 1, scores.end(),
                   [](const TBronScore& a, const TBronScore& b) { return a.ScoreTotaal > b.ScoreTotaal; });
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
