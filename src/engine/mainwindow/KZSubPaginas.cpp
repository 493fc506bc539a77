/*
 * Turns the book years and the sub-page names of one year into tab rows, and translates between
 * tab positions and stored numbers. FillSubPagTabs builds numbers and names side by side, skipping
 * unnamed slots; TabOf and NumberAt then look up in either direction.
 */
#include "engine/mainwindow/KZSubPaginas.h"

#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/ODialog.h"

namespace kv {

std::vector<std::string> YearTabCaptions(const Book& book, const TOpties&) {
  std::vector<std::string> captions;
  // The test on year > 0 gives a book whose years are still 0 no tabs.
  for (int year = book.FirstBoekjaar; year <= book.LastBoekjaar && year > 0; ++year) {
    captions.push_back(std::to_string(year));
  }
  return captions;
}

int LockedYearTab(const Book& book, const TOpties& o) {
  if (!o.ShowLockedIcon || o.LastClosedYear < book.FirstBoekjaar || o.LastClosedYear > book.LastBoekjaar) return -1;
  // Tabs count from 0: with first year 2019 and closed year 2021 the lock is on tab 2.
  return o.LastClosedYear - book.FirstBoekjaar;
}

int TSubPagTabs::TabOf(int nr) const {
  for (int i = 0; i < Count(); ++i)
    if (Numbers[static_cast<std::size_t>(i)] == nr) return i;
  return -1;
}

int TSubPagTabs::NumberAt(int tab) const {
  return tab >= 0 && tab < Count() ? Numbers[static_cast<std::size_t>(tab)] : 0;
}

TSubPagTabs FillSubPagTabs(Book& book, int year, const std::string& wish, uint8_t& defaultSubPagina) {
  TSubPagTabs tabs;
  // Set before the early return, so the caller gets a usable number for a year outside the table
  // too.
  defaultSubPagina = 1;
  if (!IsTableYear(year)) return tabs;
  auto& names = book.SubPagNames[static_cast<std::size_t>(YearSlot(year))];
  if (names[0].empty()) {
    names[0] = "Algemeen";
    ShowWarning("Boekjaar " + std::to_string(year) +
                " bevatte geen Subpagina's! Dit kan een instabiele boekhouding geven." +
                " Daarom heeft Kasvolo heeft een nieuwe SubPagina \"Algemeen\" aangemaakt.");
  }
  for (int k = 1; k <= kMaxSubPaginas; ++k) {
    const std::string& name = names[static_cast<std::size_t>(k - 1)];
    if (name.empty()) continue;
    // The loop goes on after a match, so of two sub-pages with the same name the last wins.
    if (!wish.empty() && SameText(name, wish)) defaultSubPagina = static_cast<uint8_t>(k);
    tabs.Numbers.push_back(static_cast<uint8_t>(k));
    tabs.Names.push_back(name);
  }
  return tabs;
}

uint8_t CheckSubPagNr(const TSubPagTabs& tabs, int nr) {
  if (tabs.Has(nr)) return static_cast<uint8_t>(nr);
  ShowWarning(
      "Kasvolo probeert een niet bestaande subpagina toe te kennen. Dit moet door een bug in Kasvolo komen.Ter "
      "beveiliging wordt de subpagina van de button op Subpagina 1 gezet.");
  return 1;
}

}  // namespace kv
