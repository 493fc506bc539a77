/*
 * Adds groups to a test book and rebuilds the group lines after every entry, so they are current
 * between calls; start balances are set directly on the source.
 */
#include "GroepBuilder.h"

#include "engine/core/KZGroepLines.h"

namespace kv {

int GroepBuilder::Groep(const std::string& naam, int year, std::initializer_list<int> leden, uint8_t groeptype) {
  WGroepen g;
  g.Naam = naam;
  g.Boekjaar = static_cast<uint16_t>(year);
  g.Groeptype = groeptype;
  g.ButtonX = -1;
  for (int bron : leden) g.Bronnr[static_cast<std::size_t>(g.AantalLeden++)] = static_cast<uint16_t>(bron);
  const int index = book_.Groepen.Add(g);
  BuildGroepArray(book_);
  return index;
}

int GroepBuilder::GroepInAlleJaren(const std::string& naam, std::initializer_list<int> leden, uint8_t groeptype) {
  int first = 0;
  for (int y = book_.FirstBoekjaar; y <= book_.LastBoekjaar; ++y) {
    const int index = Groep(naam, y, leden, groeptype);
    // Index 0 means no entry yet, so only the first year's index is kept; a book without years
    // returns 0.
    if (first == 0) first = index;
  }
  return first;
}

void GroepBuilder::Startsaldo(int bron, int year, double saldo, bool gekoppeld) {
  WBronnen& b = book_.Bronnen[bron];
  b.Startsaldo[YearSlot(year)] = saldo;
  b.GekoppeldStartsaldo[YearSlot(year)] = gekoppeld ? 1 : 0;
}

}  // namespace kv
