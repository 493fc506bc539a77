// The description and remark search dialog without its widgets: the two searches it keeps
// apart in its window-data block (text and years each), how its year choices hold each other
// in order, and what the caller makes of its answer.
#pragma once

#include <string>

#include "engine/core/Zoekstr.h"
#include "engine/platform/KVDateCore.h"
#include "engine/tools/KVFormData.h"

namespace kv {

constexpr int kZoekTextMax = 140;  // characters of a search text

// One kind of search as the dialog remembers it; years of 0 were never stored.
struct TZoekSlot {
  std::string Text;
  int FirstYear = 0;
  int LastYear = 0;
};

// The two remembered searches in the block of window 33.
struct TZoekOmschrData {
  TZoekSlot Omschrijving;
  TZoekSlot Opmerking;
};
// A stored text longer than 140 characters is not taken (empty).
TZoekOmschrData ReadZoekOmschrBlock(const TFormDataBlock& block);
void WriteZoekOmschrBlock(TFormDataBlock& block, const TZoekOmschrData& data);

class TZoekOmschr {
public:
  bool SearchRemarks = false;  // set before showing: search remarks instead of descriptions

  // What the dialog shows.
  std::string Caption;
  std::string Prompt;  // Label1
  std::string Text;    // ZoekEd
  int FirstYear = 0;   // YS1
  int LastYear = 0;    // YS2
  int MinYear = 0;     // the range of both year choices: the book's years
  int MaxYear = 0;

  // Showing: both year choices get the book's years and start on `startYear` (kept within
  // them); the text and years of the current kind of search come from the block. A stored
  // year outside the book's years is not taken.
  void Show(const TFormDataBlock& block, int bookFirstYear, int bookLastYear, int startYear);
  // A new first year; a last year before it pulls the first year back to the last year.
  void FirstYearChosen(int year);
  // A new last year; when it lies before the first year it becomes the first year.
  void LastYearChosen(int year);
  // Closing, whatever the button: the current text and years go into the slot of the current
  // kind of search, the other slot keeps what it had.
  void Close(TFormDataBlock& block) const;

private:
  TZoekOmschrData stored_;
};

// What the caller hands to the transaction list after "&Zoeken".
struct TZoekOpdracht {
  TZoekString Zoek;       // the prepared search expression
  uint8_t AppState = 0;   // 14 descriptions, 31 remarks
  TDateTime Van = 0;      // 1 January of the first year
  TDateTime Tot = 0;      // 31 December of the last year
};
// False with the information "Geen zoekopdracht ingevoerd!" for an empty text.
bool PrepareZoekOpdracht(const TZoekOmschr& dialog, TZoekOpdracht& opdracht);

}  // namespace kv
