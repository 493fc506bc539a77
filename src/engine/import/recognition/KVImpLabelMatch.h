// Matching import labels against the texts of a statement line: one label (an amount test,
// an own-account test or a text with optional word boundaries), the label groups of every
// source ("+" must also be found, "-" must not, "NOT " counts against a source in the score
// method), and the labels of the counterparties.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/import/recognition/KVBronScores.h"
#include "engine/import/recognition/KVRecognitionIndex.h"
#include "engine/platform/KVFormatSettings.h"

namespace kv {

// Whether `part` stands in `text`; an empty part is never found (as Pos of the old platform).
inline bool HoldsPart(const std::string& text, const std::string& part) {
  return !part.empty() && text.find(part) != std::string::npos;
}

// Labels and texts are compared as the book keeps them (KeptUpperCase): a label the book keeps
// as "Lódz" finds the bank's "ŁÓDŹ", as the "Łódź" taken from a line does in the session.

// One label against a text already made KeptUpperCase: the 1-based position of the found text
// in it, 1 for a satisfied amount or account test, 0 for no match. `account` is the statement's
// own account (compared by its absolute value), `amount` the line's amount; -1 for either means
// the caller has none, and then a label of that kind is read as a text.
int ImpPos(const std::string& label, const std::string& upperText, int64_t account, double amount,
           const TFormatSettings& fs);

// How ZoekZString searches: the line's book year (a source counts only when active in it), the
// own account and the amount (-1 when none), and in the score method the rule kind whose weight
// a matching group adds to its source's entry.
struct TLabelSearch {
  int Year = 0;
  int64_t Account = -1;
  double Amount = -1;
  bool ScoreMode = false;
  int RuleKind = 0;
  TScoreArray* Scores = nullptr;
  const TScoreGewichten* Gewichten = nullptr;
};

// The label groups of all active sources against `text`, sources in number order. Standard
// method: the first source with a fully matching group, or -1. Score method: always -1; every
// matching group adds the kind's weight to its source and is logged, a found "NOT " label marks
// its source's entry. hitText receives the labels of the last group examined, run together
// with their signs. A group's leading label that carries a "+" or "-" is offered for repair
// (the sign removed for good on "Ja"). With a negative account a group that begins with an
// account label is taken from the label after it, signs and all, without a question.
// `index` (nullptr: the plain walk over the labels) only makes it faster.
int ZoekZString(Book& book, const std::string& text, std::string& hitText, const TLabelSearch& search,
                const TFormatSettings& fs, const TRecognitionIndex* index = nullptr);

// The counterparties' labels against `text`: a label followed by labels that begin with "+"
// forms a group whose every label must be found. The number of the first counterparty with a
// matching group, or -1; hitText the group's labels joined by "+" (so "ALBERT++HEIJN"). A
// group's first label that begins with "+" loses the sign for good.
// `index` (nullptr: the plain walk) only makes it faster; the signs are taken off as without it.
int ZoekRelZString(Book& book, const std::string& text, std::string& hitText,
                   const TRecognitionIndex* index = nullptr);

}  // namespace kv
