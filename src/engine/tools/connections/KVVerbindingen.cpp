/*
 * Keeps the connections between worksheet buttons of a book year. The window's choices become end
 * points in VerbindingEnd, MakeConnection refuses missing ones, and AddVerbinding translates the
 * rest to the buttons that show them before it checks and stores. A group end is any number above
 * kGroepVerbinding, which leaves the numbers up to and including 20000 to sources. VerbindingRows
 * hands out the book positions that DeleteVerbindingen takes back, so the rows must be listed
 * again after a deletion.
 */
#include "engine/tools/connections/KVVerbindingen.h"

#include <algorithm>
#include <functional>

#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

bool IsGroepEnd(int end) { return end > kGroepVerbinding; }

}  // namespace detail

int TBookVerbindingButtons::ButtonEnd(int end) const {
  if (end < 1 || detail::IsGroepEnd(end)) return end;
  int shownOn = 0;
  // The loop runs on after a match, so the last main group of the year that holds the source wins:
  // a source in groups 3 and 5 becomes 20005.
  for (int g = 1; g <= book_.Groepen.Count(); ++g) {
    const WGroepen& groep = book_.Groepen[g];
    if (groep.Boekjaar != year_ || !groep.Hoofdgroep) continue;
    // The stored member count is held within the array, so the search cannot run past its end.
    const int n = std::clamp(groep.AantalLeden, 0, WGroepen::kMaxLeden);
    if (std::find(groep.Bronnr.begin(), groep.Bronnr.begin() + n, end) != groep.Bronnr.begin() + n) shownOn = g;
  }
  return shownOn > 0 ? kGroepVerbinding + shownOn : end;
}

int TBookVerbindingButtons::ButtonSubPagina(int end) const {
  if (detail::IsGroepEnd(end)) {
    const int g = end - kGroepVerbinding;
    return book_.Groepen.Valid(g) ? book_.Groepen[g].SubPagina : 0;
  }
  if (!book_.Bronnen.Valid(end) || !IsTableYear(year_)) return 0;
  return book_.Bronnen[end].SubPagina[YearSlot(year_)];
}

bool AddVerbinding(Book& book, int from, int to, int year, TVerbindingButtons& buttons) {
  if (from == to) {
    ShowWarning("VanBron/Groep en NaarBron/Groep zijn gelijk! Geen verbinding aangemaakt.");
    return false;
  }
  // Released with the ends as given, before they are translated to their buttons.
  buttons.Release(from);
  buttons.Release(to);
  from = buttons.ButtonEnd(from);
  to = buttons.ButtonEnd(to);
  // Tested again after the translation, since two different sources may stand on the same group
  // button.
  if (from == to) {
    ShowWarning("VanBron-button is gelijk aan NaarBron-button! Geen verbinding aangemaakt.");
    return false;
  }
  if (buttons.ButtonSubPagina(from) != buttons.ButtonSubPagina(to)) {
    ShowWarning("Bronnen/Groepen bevinden zich op verschillende subpagina's! Geen verbinding aangemaakt.");
    return false;
  }
  for (const WVerbindingen& v : book.Verbindingen)
    if (v.Jaar == year && v.VanBron == from && v.NaarBron == to) {
      ShowWarning("Verbinding bestaat al!");
      return false;
    }
  // The ends stored are those of the buttons, so a member source is recorded as its group. They
  // are cast to 16 bits, which limits a group number to 65535 - 20000 = 45535.
  WVerbindingen v;
  v.Marker = 0;
  v.Jaar = static_cast<uint16_t>(year);
  v.VanBron = static_cast<uint16_t>(from);
  v.NaarBron = static_cast<uint16_t>(to);
  book.Verbindingen.Add(v);
  buttons.Draw(v);
  return true;
}

bool AddVerbinding(Book& book, int from, int to, int year) {
  TBookVerbindingButtons buttons(book, year);
  return AddVerbinding(book, from, to, year, buttons);
}

std::string VerbindingSoort(int end) { return detail::IsGroepEnd(end) ? "Groep" : "Bron"; }

std::string VerbindingNaam(const Book& book, int end) {
  if (detail::IsGroepEnd(end)) {
    const int g = end - kGroepVerbinding;
    return book.Groepen.Valid(g) ? book.Groepen[g].Naam : "";
  }
  return book.Bronnen.Valid(end) ? book.Bronnen[end].Naam : "";
}

std::vector<TVerbindingRow> VerbindingRows(const Book& book, int year) {
  std::vector<TVerbindingRow> rows;
  for (int i = 1; i <= book.Verbindingen.Count(); ++i) {
    const WVerbindingen& v = book.Verbindingen[i];
    // The index kept in a row is the 1-based place in the book, not the place in the list, because
    // skipped entries make the two differ.
    if (v.Jaar != year || v.VanBron == 0 || v.NaarBron == 0) continue;
    rows.push_back({i, VerbindingSoort(v.VanBron), VerbindingNaam(book, v.VanBron), VerbindingSoort(v.NaarBron),
                    VerbindingNaam(book, v.NaarBron)});
  }
  return rows;
}

void DeleteVerbindingen(Book& book, std::vector<int> indices) {
  // From the highest index down, so that no removal moves an entry still to be removed.
  std::sort(indices.begin(), indices.end(), std::greater<int>());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (int i : indices)
    if (book.Verbindingen.Valid(i)) book.Verbindingen.Delete(i);
}

int VerbindingEnd(bool bron, int bronNr, int groepNr) {
  if (bron) return std::max(bronNr, 0);
  return groepNr > 0 ? kGroepVerbinding + groepNr : groepNr;
}

bool MakeConnection(Book& book, int year, int from, int to, TVerbindingButtons& buttons) {
  // A group that was not found (-1) cannot be connected any more than a missing one.
  if (from <= 0 || to <= 0) {
    ShowWarning("Kasvolo kan geen verbinding maken tussen deze bronnen/groepen!");
    return false;
  }
  return AddVerbinding(book, from, to, year, buttons);
}

}  // namespace kv
