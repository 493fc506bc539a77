/*
 * Ties the yearly entries of a group together through a table with a row per group name and a
 * column per book year. BuildGroepArray fills it with entry numbers, and CopyGroepTypes walks its
 * rows, so the table must be rebuilt first when entries or names have changed.
 * ApplyGroupYearActive does not use the table and works from one entry's member list.
 */
#include "engine/core/KZGroepLines.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/platform/KZUtilsText.h"
#include "engine/platform/ODialog.h"

namespace kv {

namespace {

// The column of a year in a row of GroepLines; 0 (the line's own column) for no book year.
std::size_t YearColumn(const Book& book, int year) {
  if (year < book.FirstBoekjaar || year > book.LastBoekjaar) return 0;
  // With a first book year of 2020, 2020 gives column 1 and 2022 column 3.
  return static_cast<std::size_t>(year - book.FirstBoekjaar + 1);
}

}  // namespace

void BuildGroepArray(Book& book) {
  try {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(book.Groepen.Count()));
    for (const WGroepen& g : book.Groepen) names.push_back(AnsiUpperCase(g.Naam));
    std::sort(names.begin(), names.end());
    // Only neighbouring duplicates are dropped, so the sort must come first; lower_bound below
    // relies on the same order.
    names.erase(std::unique(names.begin(), names.end()), names.end());

    const int years = book.LastBoekjaar >= book.FirstBoekjaar ? book.LastBoekjaar - book.FirstBoekjaar + 1 : 0;
    book.GroepLineCount = static_cast<int32_t>(names.size());
    book.GroepLines.assign(names.size() + 1, std::vector<int32_t>(static_cast<std::size_t>(years) + 1, 0));
    for (int i = 1; i <= book.Groepen.Count(); ++i) {
      WGroepen& g = book.Groepen[i];
      const auto pos = std::lower_bound(names.begin(), names.end(), AnsiUpperCase(g.Naam)) - names.begin();
      const std::size_t r = static_cast<std::size_t>(pos) + 1;
      // Entries are visited in rising order, so column 0 ends with the highest entry number of the
      // line.
      book.GroepLines[r][0] = i;
      // An entry of a year the book does not hold belongs to its line but to no year of it.
      if (const std::size_t column = YearColumn(book, g.Boekjaar); column != 0) book.GroepLines[r][column] = i;
      g.HoofdgroepNummer = static_cast<int32_t>(r);
    }
  } catch (const std::exception& e) {
    ReportError(ekProcedure, "KZAlgFunkties", "BuildGroepArray", e.what());
  }
}

void CopyGroepTypes(Book& book, int year) {
  const std::size_t source = YearColumn(book, year);
  if (source == 0) return;
  for (int r = 1; r <= book.GroepLineCount && static_cast<std::size_t>(r) < book.GroepLines.size(); ++r) {
    const std::vector<int32_t>& row = book.GroepLines[static_cast<std::size_t>(r)];
    if (source >= row.size() || !book.Groepen.Valid(row[source])) continue;
    const uint8_t type = book.Groepen[row[source]].Groeptype;
    for (std::size_t j = 1; j < row.size(); ++j)
      if (j != source && book.Groepen.Valid(row[j])) book.Groepen[row[j]].Groeptype = type;
  }
}

void ApplyGroupYearActive(Book& book, int groep) {
  if (!book.Groepen.Valid(groep)) return;
  const WGroepen& g = book.Groepen[groep];
  if (!g.Hoofdgroep || !IsTableYear(g.Boekjaar)) return;
  const int slot = YearSlot(g.Boekjaar);
  // Keeps a stored member count outside the range from reading beyond Bronnr.
  const int count = std::clamp(g.AantalLeden, 0, WGroepen::kMaxLeden);
  for (int k = 0; k < count; ++k)
    if (book.Bronnen.Valid(g.Bronnr[k])) book.Bronnen[g.Bronnr[k]].SubPagina[slot] = g.SubPagina;
}

}  // namespace kv
