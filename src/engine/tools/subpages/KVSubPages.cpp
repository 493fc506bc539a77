/*
 * Edits the sub-pages of one book year on a separate list, so that the book changes only when the
 * list is applied. Fill copies the named pages with their numbers and notes which pages hold
 * records. Moving, renaming, adding and deleting then touch the list alone, where an entry's
 * position is its future page number and Nummer its old one. Apply uses that pair to renumber the
 * records and write the names back.
 */
#include "engine/tools/subpages/KVSubPages.h"

#include <utility>

#include "engine/platform/ODialog.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {

namespace detail {

bool ValidEntry(const TSubPagList& list, int selected) { return selected >= 0 && selected < list.Count(); }

// True means the user has been told and the caller must stop.
bool TellNoSelection(const TSubPagList& list, int selected) {
  if (ValidEntry(list, selected)) return false;
  ShowInformation("Geen Subpagina geselecteerd!");
  return true;
}

}  // namespace detail

int SubPagCount(const Book& book, int year) {
  if (!IsTableYear(year)) return 0;
  int n = 0;
  for (const std::string& name : book.SubPagNames[YearSlot(year)])
    if (!name.empty()) ++n;
  return n;
}

// The array has twelve places so that a page number indexes it directly; 0 and kNewSubPage are
// never marked.
std::array<bool, kNewSubPage + 1> SubPagesInUse(const Book& book, int year) {
  std::array<bool, kNewSubPage + 1> used{};
  if (!IsTableYear(year)) return used;
  auto mark = [&used](int page) {
    if (page >= 1 && page <= kMaxSubPages) used[static_cast<std::size_t>(page)] = true;
  };
  // A source has a page for each year, while a group or formula belongs to a single year and
  // counts only when that year matches.
  for (const WBronnen& b : book.Bronnen) mark(b.SubPagina[YearSlot(year)]);
  for (const WGroepen& g : book.Groepen)
    if (g.Boekjaar == year) mark(g.SubPagina);
  for (const WFormula& f : book.Formules)
    if (f.Jaar == year) mark(f.SubPagina);
  return used;
}

void TSubPagList::Fill(const Book& book, int year) {
  Entries.clear();
  PageUsed = SubPagesInUse(book, year);
  if (!IsTableYear(year)) return;
  const auto& names = book.SubPagNames[YearSlot(year)];
  // An unnamed page is skipped but the numbers are kept: names on 1 and 3 give entries numbered 1
  // and 3.
  for (int k = 1; k <= kMaxSubPages; ++k)
    if (!names[static_cast<std::size_t>(k - 1)].empty())
      Entries.push_back({names[static_cast<std::size_t>(k - 1)], k});
}

bool TSubPagList::CanDelete(int selected) const {
  if (Count() < 2) return false;
  // Without a selection the answer is true, since Delete handles that case with its own message.
  if (!detail::ValidEntry(*this, selected)) return true;
  // A page added in the dialog has number 11, which is never marked as used, so it can be deleted
  // again at once.
  return !PageUsed[static_cast<std::size_t>(Entries[static_cast<std::size_t>(selected)].Nummer)];
}

bool TSubPagList::MoveUp(int selected) {
  if (!detail::ValidEntry(*this, selected) || selected == 0) return false;
  std::swap(Entries[static_cast<std::size_t>(selected)], Entries[static_cast<std::size_t>(selected - 1)]);
  return true;
}

bool TSubPagList::MoveDown(int selected) {
  if (!detail::ValidEntry(*this, selected) || selected == Count() - 1) return false;
  std::swap(Entries[static_cast<std::size_t>(selected)], Entries[static_cast<std::size_t>(selected + 1)]);
  return true;
}

bool TSubPagList::Rename(int selected) {
  if (detail::TellNoSelection(*this, selected)) return false;
  TSubPagEntry& entry = Entries[static_cast<std::size_t>(selected)];
  // The question works on a copy, so cancelling leaves the entry as it was.
  std::string name = entry.Naam;
  if (!InputText("Wijzig Naam", "Geef de nieuwe naam", name, kSubPagNameMax)) return false;
  entry.Naam = name;
  return true;
}

bool TSubPagList::Delete(int selected) {
  if (detail::TellNoSelection(*this, selected)) return false;
  // The dialog disables the button for these; a page with buttons keeps them.
  if (!CanDelete(selected)) return false;
  if (!AskConfirmation("Subpagina wordt verwijderd! Doorgaan?")) return false;
  Entries.erase(Entries.begin() + selected);
  return true;
}

bool TSubPagList::Add() {
  if (!CanAdd()) return false;
  std::string name;
  if (!InputText("Voeg Sub Pagina toe", "Geef de naam van de toe te voegen pagina:", name, kSubPagNameMax))
    return false;
  if (name.empty()) return false;
  Entries.push_back({name, kNewSubPage});
  return true;
}

void TSubPagList::Apply(Book& book, int year) const {
  if (!IsTableYear(year)) return;
  const int slot = YearSlot(year);
  // Maps old page number to new position, 0 meaning no change. Entries numbered 3, 1, 11 give
  // newNumber[3] = 1 and newNumber[1] = 2; the new page takes position 3 and has no old number to
  // map.
  std::array<uint8_t, kMaxSubPages + 1> newNumber{};
  for (int p = 1; p <= Count() && p <= kMaxSubPages; ++p) {
    const int old = Entries[static_cast<std::size_t>(p - 1)].Nummer;
    if (old >= 1 && old <= kMaxSubPages) newNumber[static_cast<std::size_t>(old)] = static_cast<uint8_t>(p);
  }
  // Each record is looked up once by its old number. Renumbering page by page instead would mix
  // records when two pages change places.
  auto renumber = [&newNumber](uint8_t& page) {
    if (page <= kMaxSubPages && newNumber[page] > 0) page = newNumber[page];
  };
  for (WBronnen& b : book.Bronnen) renumber(b.SubPagina[slot]);
  for (WGroepen& g : book.Groepen)
    if (g.Boekjaar == year) renumber(g.SubPagina);
  for (WFormula& f : book.Formules)
    if (f.Jaar == year) renumber(f.SubPagina);
  auto& names = book.SubPagNames[slot];
  // All ten names are written, so names left beyond a shortened list are cleared.
  for (int l = 1; l <= kMaxSubPages; ++l)
    names[static_cast<std::size_t>(l - 1)] =
        l <= Count() ? CutChars(Entries[static_cast<std::size_t>(l - 1)].Naam, kSubPagNameMax) : "";
}

}  // namespace kv
