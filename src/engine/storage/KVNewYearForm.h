// The book-years window "Boekjaren bewerken" without its controls: what its three pages offer
// for the book's years (adding a year in front of the first or after the last, deleting a
// range at either end, closing the years up to a chosen one), the range a deletion takes and
// what OK stores. Adding and deleting themselves are AddBoekjaar and DeleteBoekjaren.
#pragma once

#include <string>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"

namespace kv {

// What the window shows for the book's years when it opens and after every change of them.
struct TNewYearView {
  // "Toevoegen": the year before the first and the year after the last.
  std::string RadioButton1Caption, RadioButton2Caption;
  bool RadioButton1Enabled = true, RadioButton2Enabled = true;
  // "Verwijderen": the first years up to `TotUD`, or the years from `VanUD` to the last.
  std::string RadioButton3Caption;
  int TotMin = 0, TotMax = 0, TotPos = 0;
  std::string TotlabelCaption;
  int VanMin = 0, VanMax = 0, VanPos = 0;
  bool AutoNewYear = true;
  // "Afsluiten".
  bool CloseYears = false;       // CYCB
  std::string Label6Caption;     // the first book year
  int SelectorStart = 0, SelectorEnd = 0, SelectorYear = 0;
  bool ShowLockedIcon = true;    // SCB
};
TNewYearView NewYearView(const Book& book, const Session& session);

// "Layout kopieren van " + the year next to the new one.
std::string CopyLayoutCaption(const Book& book, bool beforeFirst);

// Which of the bottom buttons a page shows: "&Toevoegen" on the first, "&Verwijderen" on the
// second, "&OK" on the third.
struct TNewYearButtons {
  bool AddBut = false, DelBut = false, OKBut = false;
};
TNewYearButtons NewYearPageButtons(int page);

// The range "&Verwijderen" deletes: from the first year up to `totPos`, or from `vanPos` to
// the last year. A book of one year keeps it: the information box, and false.
inline constexpr const char* kKeepOneYear =
    "Er moet minimaal 1 boekjaar over blijven! Boekjaar wordt niet verwijderd.";
bool DeleteRange(const Book& book, bool fromFirst, int totPos, int vanPos, int& delFromYear, int& delToYear);

// OK: the years up to `year` closed when `closeYears`, else every year open; the lock sign.
void StoreClosedYears(TOpties& o, bool closeYears, int year, bool showLockedIcon);

}  // namespace kv
