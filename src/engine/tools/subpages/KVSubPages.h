// Editing the sub-pages of a book year: the list the sub-page dialog shows (each page with the
// number it had when the dialog opened), which pages hold buttons and may not be deleted,
// and applying the list, which renumbers every source, group and formula of the year that
// stands on a moved page.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"

namespace kv {

constexpr int kMaxSubPages = 10;
constexpr int kNewSubPage = 11;  // the number of a page added in the dialog
constexpr int kSubPagNameMax = 20;

// The named sub-pages of a year, in the order of their numbers.
int SubPagCount(const Book& book, int year);

// The pages 1..10 of the year on which a source, a group or a formula of the year stands.
std::array<bool, kNewSubPage + 1> SubPagesInUse(const Book& book, int year);

struct TSubPagEntry {
  std::string Naam;
  int Nummer = 0;  // the page number when the dialog opened; kNewSubPage for a new page
};

class TSubPagList {
public:
  // The named pages of the year with their numbers; PageUsed from the records of the year.
  void Fill(const Book& book, int year);

  std::vector<TSubPagEntry> Entries;
  std::array<bool, kNewSubPage + 1> PageUsed{};  // per page number 1..11

  int Count() const { return static_cast<int>(Entries.size()); }
  bool CanAdd() const { return Count() < kMaxSubPages; }
  // "&Verwijderen" for the selected entry (-1: none): never below 2 pages, and with an entry
  // selected only when no button stands on its page.
  bool CanDelete(int selected) const;

  // The selected entry changes places with the one before (after) it; false at the top (end).
  bool MoveUp(int selected);
  bool MoveDown(int selected);
  // "&Naam wijzigen", "&Verwijderen", "&Toevoegen" with their questions; true when the list
  // changed. Without a selection: "Geen Subpagina geselecteerd!".
  bool Rename(int selected);
  bool Delete(int selected);
  bool Add();

  // "&OK": the records of the year follow their pages to the new positions and the year's
  // ten names become the list's (empty beyond it). New pages start without records.
  void Apply(Book& book, int year) const;
};

}  // namespace kv
