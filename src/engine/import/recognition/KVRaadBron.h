// The guess of the other source of an import line: for a credit line its from-source, for a
// debit line its to-source. The standard method takes the first of a fixed list of rules that
// finds a source; the score method lets every rule give points to every source and takes the
// highest total. A cross-posting source may replace the guess afterwards. Each rule leaves the
// explanation the tab "Bron-herkenning" shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportRec.h"
#include "engine/import/recognition/KVBronScores.h"
#include "engine/import/recognition/KVRecognitionIndex.h"

namespace kv {

// The module name under which the import window's routines report failures.
inline constexpr const char* kImportFormModule = "KV_GTImport";

// The import window's options that steer the recognition, with the window's defaults.
struct TBronHerkenningOpties {
  bool ScoreMode = true;                  // "Automatische bronherkenning Score mode"
  bool OmschrijvingVergelijking = false;  // "Omschrijving vergelijking gebruiken"
  bool DubbeleSpaties = true;             // "Dubbele spaties in omschrijvingen verwijderen"
  int32_t MinOvereenkomst = 20;           // percent, 10..90
  TScoreGewichten Gewichten = DefaultScoreGewichten();
  // The caption of the window's label of the imported counterparty; the score method names
  // explanation line 4 after it ("4. " + caption + " = importeerlabel:") when it is not empty.
  std::string NaamLabelCaption;
};

// The from- and to-source boxes of the window: read by the rules, the guessed side written.
struct TImportBronBoxes {
  int VanBron = 0;
  int NaarBron = 0;
};

// The explanation lines 1..11 of the tab "Bron-herkenning" ([0] unused): each line's caption
// and its text; a caption is enabled when its text is not empty.
struct TBronUitleg {
  std::array<std::string, 12> Caption;
  std::array<std::string, 12> Tekst;
  std::string Hint9;          // the description of the transaction that line 9 compared with
  std::string GevondenBron;   // "Gevonden bron:"
  bool KruispostGetoond = false;  // line 11 shown
  TBronUitleg();
};

// What one run found.
struct TBronHerkenning {
  int Bron = 0;       // the guess of the guessed side, after cross-posting; 0 = none
  int LabelBron = 0;  // the source the label tab shows afterwards
  TBronUitleg Uitleg;
  // Score method: the sorted array the window keeps, the number of rows of the score list
  // (entries 1..ScoreRijen) and the caption of the button that takes a row's source.
  TScoreArray Scores;
  int ScoreRijen = 0;
  std::string ScoreButtonCaption;
};

// One run for `rec`, the line shown. `osOmschrijving` is the description the window composed
// (the score method compares it with earlier transactions). The guessed side's box receives
// the result (0 = nothing). `index` (nullptr: the plain walks) only makes it faster; `spare`
// lends the storage of an earlier score array.
TBronHerkenning RaadBron2(Book& book, const Session& session, const ImportRec& rec, const std::string& osOmschrijving,
                          const TBronHerkenningOpties& opties, TImportBronBoxes& boxes,
                          const TRecognitionIndex* index = nullptr, TScoreArray&& spare = {});

// The line's book year: the year of its booking date, or the current book year when that year
// lies outside the book years.
int ImportLineYear(const Book& book, const Session& session, const ImportRec& rec);

// The last source active in `year` whose account text (see TRecognitionIndex) occurs in the
// text cleared of blanks, commas, hyphens and points, and whose account number is not the own
// account; -1 when none.
int ZoekRekNr(const Book& book, const std::string& text, int year, int64_t ownAccount,
              const TRecognitionIndex* index = nullptr);
// The last source active in `year` whose name in capitals occurs in the text in capitals, other
// than `passBy` (the line's own source); -1 when none.
int ZoekTekst(const Book& book, const std::string& text, int year, const TRecognitionIndex* index = nullptr,
              int passBy = 0);

// The description comparison: `text` against the descriptions of the transactions of the last
// `OmschrVergelijkingRange` days (both prefixed by their counter account), restricted to the
// from- and to-source when those are not 0. A similarity above the minimum that beats an entry's
// best is kept in the entry: entry `Slot` when at least 1, else the transaction's from-source
// (From 0) or its to-source.
struct TLDSearch {
  std::string Text;
  int From = 0;
  int To = 0;
  int64_t CounterAccount = 0;
  int Slot = 0;
  int Year = 0;  // the line's book year: both sources must be active in it
  int32_t MinOvereenkomst = 20;
};
void FindWithLevenshteinDistance(const Book& book, const Session& session, const TLDSearch& search,
                                 TScoreArray& scores, const TRecognitionIndex* index = nullptr);
// The entry with the best similarity (the first on equal values) when it is above the minimum:
// it gets `weight` and its hit mark, and its source is the result; otherwise 0.
int FindHighestLD(TScoreArray& scores, int32_t weight, int32_t minOvereenkomst);

// The description of the first listed transaction with this number; "" when none has it.
std::string OSOmschrijvingByNummer(const Book& book, int32_t nummer, const TRecognitionIndex* index = nullptr);

}  // namespace kv
