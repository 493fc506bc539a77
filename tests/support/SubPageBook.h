// A book year laid out over three named sub-pages for the tests of sub-page editing: page p
// holds a source "bron<p>", a group and a formula of that year.
#pragma once

#include <array>
#include <string>

#include "BookBuilder.h"
#include "engine/core/KVBook.h"

namespace kv::test {

struct TSubPageBook {
  std::array<int, 4> bron{}, groep{}, formule{};  // by page 1..3
};

inline TSubPageBook BuildSubPageBook(Book& book, BookBuilder& builder, int year) {
  TSubPageBook s;
  auto& names = book.SubPagNames[YearSlot(year)];
  names[0] = "Algemeen";
  names[1] = "Sparen";
  names[2] = "Wonen";
  for (int page = 1; page <= 3; ++page) {
    s.bron[page] = builder.Bron("bron" + std::to_string(page), 1);
    book.Bronnen[s.bron[page]].SubPagina[YearSlot(year)] = static_cast<uint8_t>(page);
    WGroepen g;
    g.Boekjaar = static_cast<uint16_t>(year);
    g.SubPagina = static_cast<uint8_t>(page);
    s.groep[page] = book.Groepen.Add(g);
    WFormula f;
    f.Jaar = static_cast<uint16_t>(year);
    f.SubPagina = static_cast<uint8_t>(page);
    s.formule[page] = book.Formules.Add(f);
  }
  return s;
}

}  // namespace kv::test
