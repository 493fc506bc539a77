/*
 * Turns one score entry into the texts shown for each rule: a weighted hit shows what was found
 * with its points in brackets, a rule without a hit keeps "0". The row is a position in the score
 * list, and the entry's ScoreBron leads from there to the source.
 */
#include "engine/import/recognition/KVBronScoreDetails.h"

#include <cmath>

#include "engine/platform/KZUtilsText.h"

namespace kv {

// The search ignores case and covers the whole joined text, so one "Not " label among several hits
// turns the entire line red.
bool ScoreTextRed(const std::string& text, const TBronScore& entry) {
  return entry.NotLabelHit != 0 && UpperCase(text).find("NOT ") != std::string::npos;
}

TScoreDetails ShowScoreDetails(const Book& book, const TScoreArray& scores, int row, const TScoreGewichten& gewichten,
                               bool bij, const TRecognitionIndex* index) {
  TScoreDetails d;
  d.Tekst.fill("0");
  d.ButtonCaption = std::string("Als nieuwe ") + (bij ? "VanBron" : "NaarBron") + " selecteren";
  // The defaults are filled in before these checks, so a refused row still returns "0" on each
  // line and the button's caption.
  if (row < 1 || static_cast<std::size_t>(row) >= scores.size()) return d;
  const TBronScore& e = scores[static_cast<std::size_t>(row)];
  if (!book.Bronnen.Valid(e.ScoreBron)) return d;
  const WBronnen& b = book.Bronnen[e.ScoreBron];
  auto w = [&gewichten](int kind) { return " (" + std::to_string(gewichten[static_cast<std::size_t>(kind)]) + ")"; };
  auto hits = [&](int line, const std::string& text, int kind) {
    if (text.empty()) return;
    d.Tekst[static_cast<std::size_t>(line)] = text + w(kind);
    d.Rood[static_cast<std::size_t>(line)] = ScoreTextRed(text, e);
  };
  if (e.TegenRekNrHit) d.Tekst[1] = b.IBANRekeningnummer + w(skTegenRekNr);
  hits(2, e.MachtigingHits, skMachtiging);
  if (e.MachtigingViaAOS) d.Caption2 = "2. Machtiging ID = Machtiging ID Autom.Over.:";
  hits(3, e.IncassantHits, skIncassant);
  hits(4, e.RelatieHits, skRelatie);
  hits(5, e.CodeHits, skCode);
  if (e.RekNrInOmschrijving) d.Tekst[6] = b.IBANRekeningnummer + w(skRekNrInOmschrijving);
  if (!e.LabelHits.empty()) {
    // Each label joined by ";" earns the weight once: "A;B" at weight 10 shows "A;B (20)".
    const int groups = CountChar(e.LabelHits, ';') + 1;
    d.Tekst[7] = e.LabelHits + " (" + std::to_string(groups * gewichten[skLabel]) + ")";
    d.Rood[7] = ScoreTextRed(e.LabelHits, e);
  }
  if (e.NaamInOmschrijving) d.Tekst[8] = b.Naam + w(skNaam);
  if (e.OvereenkomstHit) {
    // Under the default rounding mode a half goes to the even number, so 0.125 shows as 12%.
    d.Tekst[9] = std::to_string(static_cast<long long>(std::nearbyint(e.Overeenkomst * 100))) + "%" + w(skOvereenkomst);
    d.Hint9 = OSOmschrijvingByNummer(book, e.OvereenkomstOS, index);
  }
  // A valid standard source takes the place of the entry's own source as the one found.
  if (book.Bronnen.Valid(e.StdBronHit)) {
    d.Tekst[10] = book.Bronnen[e.StdBronHit].Naam;
    d.GevondenBron = d.Tekst[10];
  } else {
    d.GevondenBron = b.Naam;
  }
  return d;
}

bool SetAsBron(const TScoreArray& scores, int row, bool bij, TImportBronBoxes& boxes) {
  if (row < 1 || row > 10 || static_cast<std::size_t>(row) >= scores.size()) return false;
  const int bron = scores[static_cast<std::size_t>(row)].ScoreBron;
  // A refusal leaves both boxes as they were.
  if (bron < 1) return false;
  (bij ? boxes.VanBron : boxes.NaarBron) = bron;
  return true;
}

}  // namespace kv
