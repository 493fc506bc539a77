// Adding a book year in front of or after the book's years, with a copy of the chosen tables
// of the year next to it, and deleting a range of book years at either end of the book. The
// book-years window collects the choices; these do the work.
#pragma once

#include <functional>

#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/storage/KVBookFile.h"

namespace kv {

// The choices of the book-years window's first page. Sources are always copied.
struct TNieuwBoekjaar {
  bool VoorEerste = false;  // the year before the first book year, else the year after the last
  bool Groepen = false;
  bool Formules = false;
  bool Belfondsen = false;
  bool AutoOS = false;
  bool Verbindingen = false;
  bool Budgetten = false;
};

// The window's way to show a year after the years changed: refill the year tabs and run the
// year change for that year.
using TShowBoekjaar = std::function<void(int year)>;

// Adds the year before the first or after the last book year, copying the look of the
// sources' buttons, the sub-page names, the worksheet size and style, and the ticked tables
// of the year next to it. A year in front gets zero start balances and no carried-over start
// balances, also not in the old first year (after a confirmation); a year after the last asks
// to carry over the start balance of every bank account that does not. Ends with
// "Boekjaar N toegevoegd aan de boekhouding.". The new year, or 0 when nothing was added.
int AddBoekjaar(Book& book, Session& session, const TNieuwBoekjaar& keuze, const TShowBoekjaar& showYear);

// Deletes the years first..last (a range at the start or the end of the book that leaves at
// least one year) after a confirmation: their transactions, connections, groups, formulas,
// recurring transactions and budgets; the sources are no longer active in them. References to
// groups that move up are renumbered; references to deleted groups become 0. True when
// deleted.
bool DeleteBoekjaren(Book& book, Session& session, int first, int last, const TShowBoekjaar& showYear);

// Takes the source out of every group of the year that has it as a member.
void RemoveBronFromYearGroups(Book& book, int bron, int year);

}  // namespace kv
