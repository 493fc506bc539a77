// What the import window keeps and draws without a widget: its options and how they live in the
// 16-bit words of its window-data entry, the import bar's cells and the line under a click, and
// the fund figures of the detail panel. (The line's own fields are the import session's.)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/components/controls/KZFormData.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/import/KVImportRec.h"
#include "engine/import/KVImportSession.h"
#include "engine/import/recognition/KVBronScores.h"
#include "engine/platform/KVColors.h"

namespace kv {

// The import window's number in the window-settings table and its help context.
constexpr int kImpFormTag = 39;
constexpr int kImpFormHelpContext = 5010;
constexpr uint16_t kImpFormMarker = 11111;

struct TImpFormOpties {
  bool AutoBronherkenning = true;       // "Automatische bronherkenning"
  bool CodeImporteren = false;          // "Code importeren"
  bool DubbeleSpaties = true;           // "Dubbele spaties in omschrijvingen verwijderen"
  bool AlleenNieuwe = true;             // "Alleen nieuwe overschrijvingen importeren"
  bool TegenrekeningInOmschr = false;   // "Tegenrekening opnemen in de omschrijving"
  bool RelatieInOmschrCB = false;       // "Relatie opnemen in de omschrijving" (the box)
  bool DubbeleNietImporteren = true;    // "Vermoedelijk dubbele overschrijvingen niet importeren"
  bool Ongebruikt = true;
  bool ScoreMode = true;                // "Automatische bronherkenning Score mode"
  bool OmschrijvingVergelijking = false;
  int32_t MinOvereenkomst = 20;
  bool SEPAVelden = true;
  TScoreGewichten Gewichten = DefaultScoreGewichten();
  TColor KleurNietGeimporteerd = clGreen;
  TColor KleurGeimporteerd = clRed;
  TColor KleurDubbel = clOlive;
  bool RelatieInOmschr = false;
  bool RelatieInOmschrPin = true;
  bool Oud = false;
  bool AutoFormaat = true;
  int OmschrijvingVolgorde = 1;  // 1..6
  bool TipsHidden = false;
  bool AutoFormHeight = true;    // "Automatische vensterhoogte"
};

// Word `index` of an entry's own area (little-endian, 2 bytes each from the area's start).
uint16_t FormDataWord(const TFormDataEntry& entry, int index);
void SetFormDataWord(TFormDataEntry& entry, int index, uint16_t value);

// The options from the window's entry: the defaults when the entry holds no data, and the rules
// for entries written by older versions (no markers, a minimum of 0, weights 1 and 1 of the
// mandate and creditor rules).
TImpFormOpties ReadImpFormOpties(const TFormDataEntry& entry);
// The options into the entry's words; the two description boxes are left as they were for the
// formats that hide them (54: counter account, 4: counterparty).
void WriteImpFormOpties(TFormDataEntry& entry, const TImpFormOpties& o, int slot);

// --- The import bar ------------------------------------------------------------------------------

struct TImportBarCell {
  int Left = 0;   // x of the first column
  int Right = 0;  // x just past the cell
  TColor Fill = clBlack;
  TColor Border = clBlack;
};

// Width of one line on a bar `width` pixels wide (the frame takes one pixel on each side).
double ImportBarStep(int width, int lineCount);
// The cells of every line: filled by the line's state, the current line framed in yellow, and
// with a step below 3 the other lines without a visible frame.
std::vector<TImportBarCell> ImportBarCells(int width, const std::vector<TImportLineState>& states, int current,
                                           const TImpFormOpties& colours);
// The line under x; -1 when a click does nothing (fewer than two lines, or no step).
int ImportBarIndexAt(int x, double step, int lineCount);

// --- The detail panel ----------------------------------------------------------------------------

// "Aandelen(Aantal: ..., Koers: ..., Kosten: ...)" for a fund line; "" otherwise.
std::string FundLabelText(const Session& session, const ImportRec& rec);

// The length of the composed description is red from this many characters on.
constexpr std::size_t kOmschrijvingRedFrom = 256;

// The status text of the recognition tab's label: "-" while the recognition is on.
struct TRecognitionStatus {
  std::string Tekst;
  bool Rood = false;
};
TRecognitionStatus RecognitionStatusText(bool autoBronherkenning);

// --- Standard sources ---------------------------------------------------------------------------

// The four values of "Standaard bronnen wijzigen": source indexes, 0 for none.
struct TStdImpBronsValues {
  int BankRek = 0;   // DefaultBankRekImportBron
  int VanBron = 0;   // DefaultVanBronImportBron
  int NaarBron = 0;  // DefaultNaarBronImportBron
  int Formaat = 0;   // the source whose standard bank format is the window's format
};
// Stores what the dialog gives back: the three settings, and the window's format as the standard
// bank format of the chosen source only (every other source that had it loses it).
void StoreStdImpBronnen(Book& book, const TStdImpBronsValues& values, int slot);

}  // namespace kv
