// What the tab "Bron-herkenning" shows about one row of the score list in the score method:
// the points each rule gave that row's source and what it found, the texts of a "NOT " label
// in red, and the button that takes the row's source into the guessed side's box.
#pragma once

#include <array>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/import/recognition/KVBronScores.h"
#include "engine/import/recognition/KVRaadBron.h"

namespace kv {

struct TScoreDetails {
  // Lines 1..10 ([0] unused); "0" when the rule gave nothing, and then its caption is disabled.
  std::array<std::string, 11> Tekst;
  std::array<bool, 11> Rood{};  // shown in red
  std::string Caption2 = "2. Machtiging ID = importeerlabel:";
  std::string Hint9;
  std::string GevondenBron;
  std::string ButtonCaption;
  bool Enabled(int line) const { return Tekst[static_cast<std::size_t>(line)] != "0"; }
};

// The details of score row `row` (1-based) of a run's array for a credit (`bij`) or debit line.
TScoreDetails ShowScoreDetails(const Book& book, const TScoreArray& scores, int row, const TScoreGewichten& gewichten,
                               bool bij, const TRecognitionIndex* index = nullptr);

// Red for a hit text of a source whose "NOT " label was found, when the text holds "NOT ".
bool ScoreTextRed(const std::string& text, const TBronScore& entry);

// "Als nieuwe VanBron selecteren": the source of score row `row` (1..10) into the guessed side's
// box. False when the row has no source.
bool SetAsBron(const TScoreArray& scores, int row, bool bij, TImportBronBoxes& boxes);

}  // namespace kv
