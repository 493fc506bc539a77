/*
 * Gathers the sources, groups and names that selection dialogs offer and handles what the user
 * answers. Nothing is kept between calls: the book is read as const, and results go back through
 * the selection array with its count, or as a list of names. The dialogs themselves are reached
 * through a callback and the message functions, so the question loop at the end decides on the
 * count alone.
 */
#include "engine/core/KZAlgFunkties.h"

#include <algorithm>

#include "engine/core/KZBelfondsen.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace detail {

bool HasNameNoCase(const TStringList& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return SameText(s, name); });
}

}  // namespace detail

int SelectGroepenBronnen(const Book& book, int groepLine, int firstYear, int lastYear, TSelectedArray& selection) {
  selection.assign(kMaxSelectedGroepBronnen + 1, 0);
  int n = 0;
  try {
    for (int y = firstYear; y <= lastYear; ++y) {
      const int entry = GroepLineEntry(book, groepLine, y);
      if (entry <= 0) continue;
      const WGroepen& g = book.Groepen[entry];
      // The stored member count is held within 0..kMaxLeden, so that a broken record cannot make
      // the loop read outside Bronnr.
      const int leden = std::clamp(static_cast<int>(g.AantalLeden), 0, WGroepen::kMaxLeden);
      for (int k = 0; k < leden; ++k) {
        const int member = g.Bronnr[static_cast<std::size_t>(k)];
        // The search covers slots 1..n only, because slot 0 and the unfilled tail hold zeros.
        // Members 3, 5 in one year and 5, 7 in the next give 3, 5, 7 with n = 3.
        if (member == 0 || std::find(selection.begin() + 1, selection.begin() + 1 + n, member) != selection.begin() + 1 + n)
          continue;
        // Room for 200 sources: a further one would not fit the selection.
        if (n == kMaxSelectedGroepBronnen) throw std::length_error("Meer dan 200 bronnen");
        ++n;
        selection[static_cast<std::size_t>(n)] = member;
      }
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZAlgFunkties", "SelectGroepenBronnen", e.what());
  }
  // Also reached after a caught exception: the array shrinks to slot 0 plus the n filled slots, so
  // 200 sources leave 201 entries.
  selection.resize(static_cast<std::size_t>(n) + 1);
  return n;
}

TStringList NewItemNames(const Book& book, int kind, int year) {
  TStringList names;
  switch (kind) {
    case nkBron:
      for (int s = 1; s <= book.Bronnen.Count(); ++s)
        if (!book.Bronnen[s].ActiveIn(year) && BelfondsBronIndex(book, s, true) == 0)
          names.push_back(book.Bronnen[s].Naam);
      break;
    case nkGroep:
      for (const WGroepen& g : book.Groepen) {
        // Must come before the lookup, which takes this number as a group line; entries outside
        // 1..GroepLineCount are passed over.
        if (g.HoofdgroepNummer < 1 || g.HoofdgroepNummer > book.GroepLineCount) continue;
        if (GroepLineEntry(book, g.HoofdgroepNummer, year) != 0) continue;
        if (!detail::HasNameNoCase(names, g.Naam)) names.push_back(g.Naam);
      }
      break;
    case nkBelfonds:
      // Valid goes first because BronNr is then used as an index; a fund without a valid source is
      // offered whatever the year.
      for (const belegingsfondsen& f : book.Belfondsen)
        if (!book.Bronnen.Valid(f.BronNr) || !book.Bronnen[f.BronNr].ActiveIn(year)) names.push_back(f.Naam);
      break;
    case nkFormule:
      for (const WFormula& f : book.Formules) {
        if (f.Jaar == year) continue;
        // Case is ignored here too: "Rente" of 2023 is not offered for 2024 when that year has
        // "RENTE".
        const bool inYear = std::any_of(book.Formules.begin(), book.Formules.end(), [&](const WFormula& o) {
          return o.Jaar == year && SameText(o.Naam, f.Naam);
        });
        if (!inYear && !detail::HasNameNoCase(names, f.Naam)) names.push_back(f.Naam);
      }
      break;
    default:
      break;
  }
  return names;
}

bool AcceptNewItemName(const std::string& text) {
  if (!Trim(text).empty()) return true;
  ShowWarning("Geen naam ingevoerd!");
  return false;
}

void ChooseSaldoItems(bool sources, TSelectedArray& selection, int& count, bool monthly,
                      const TChooseSelection& choose) {
  const std::string word = monthly ? "maandsaldo's" : "jaarsaldo's";
  // The result of `choose` is not looked at: a positive count ends the loop however the window
  // closed. Leaving by the confirmation returns with count 0, which is how the caller can tell.
  do {
    if (sources) {
      choose(selection, count, "Kies de bronnen waarvan u de", word + " wilt zien");
      if (count == 0 &&
          AskConfirmation("U heeft geen bronnen geselecteerd, wilt U het scherm " + word + " verlaten?"))
        return;
    } else {
      choose(selection, count, "Kies de groepen waarvan U de", word + " wilt zien");
      if (count == 0 &&
          AskConfirmation("U heeft geen groepen geselecteerd, wilt U het scherm " + word + " verlaten ?"))
        return;
    }
  } while (count <= 0);
}

}  // namespace kv
