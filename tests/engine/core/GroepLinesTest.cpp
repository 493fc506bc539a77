// Group lines: entries of one name across the years form one line, numbered alphabetically;
// the types of a line follow the year edited; main groups put their members on their page.
#include <gtest/gtest.h>

#include <vector>

#include "BalanceFixture.h"
#include "engine/core/KZGroepLines.h"

namespace kv {
namespace {

class GroepLines : public BalanceFixture {
protected:
  GroepLines() : BalanceFixture(D(2024, 6, 15), 2022, 2024) {}
  int Groep(const char* naam, int year, uint8_t type = 0) {
    WGroepen g;
    g.Naam = naam;
    g.Boekjaar = static_cast<uint16_t>(year);
    g.Groeptype = type;
    return book.Groepen.Add(g);
  }
};

TEST_F(GroepLines, NamesDifferingInCaseFormOneLineInAlphabeticalOrder) {
  const int lasten23 = Groep("Vaste lasten", 2023);
  const int auto24 = Groep("Auto", 2024);
  const int lasten24 = Groep("vaste LASTEN", 2024);
  const int lasten22 = Groep("Vaste Lasten", 2022);
  BuildGroepArray(book);
  ASSERT_EQ(book.GroepLineCount, 2);
  EXPECT_EQ(book.GroepLines.size(), 3u);
  EXPECT_EQ(book.GroepLines[0], (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(book.GroepLines[1], (std::vector<int32_t>{auto24, 0, 0, auto24}));
  // Column 0 names the last entry of the line in index order.
  EXPECT_EQ(book.GroepLines[2], (std::vector<int32_t>{lasten22, lasten22, lasten23, lasten24}));
  EXPECT_EQ(book.Groepen[auto24].HoofdgroepNummer, 1);
  for (int g : {lasten22, lasten23, lasten24}) EXPECT_EQ(book.Groepen[g].HoofdgroepNummer, 2);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(GroepLines, ABookWithoutGroupsHasNoLines) {
  BuildGroepArray(book);
  EXPECT_EQ(book.GroepLineCount, 0);
  EXPECT_EQ(book.GroepLines.size(), 1u);
}

TEST_F(GroepLines, AnEntryOfAYearTheBookDoesNotHoldJoinsItsLineButNoYear) {
  const int oud = Groep("Sparen", 2019);
  const int nu = Groep("Sparen", 2024);
  BuildGroepArray(book);
  ASSERT_EQ(book.GroepLineCount, 1);
  EXPECT_EQ(book.GroepLines[1], (std::vector<int32_t>{nu, 0, 0, nu}));
  EXPECT_EQ(book.Groepen[oud].HoofdgroepNummer, 1);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(GroepLines, TypesOfTheYearEditedGoToTheOtherYearsOfTheLine) {
  const int a22 = Groep("A", 2022, 0);
  const int a23 = Groep("A", 2023, 2);
  const int a24 = Groep("a", 2024, 3);
  const int b22 = Groep("B", 2022, 4);  // no entry in 2023: keeps its type
  BuildGroepArray(book);
  CopyGroepTypes(book, 2023);
  EXPECT_EQ(book.Groepen[a22].Groeptype, 2);
  EXPECT_EQ(book.Groepen[a23].Groeptype, 2);
  EXPECT_EQ(book.Groepen[a24].Groeptype, 2);
  EXPECT_EQ(book.Groepen[b22].Groeptype, 4);
  CopyGroepTypes(book, 2030);  // no book year: nothing
  EXPECT_EQ(book.Groepen[b22].Groeptype, 4);
}

TEST_F(GroepLines, AMainGroupPutsItsMembersOnItsPageForItsYear) {
  const int a = build.Bron("A", 1), b = build.Bron("B", 1), c = build.Bron("C", 1);
  WGroepen g;
  g.Naam = "Hoofd";
  g.Boekjaar = 2023;
  g.SubPagina = 4;
  g.Hoofdgroep = 1;
  g.AantalLeden = 2;
  g.Bronnr[0] = static_cast<uint16_t>(a);
  g.Bronnr[1] = static_cast<uint16_t>(b);
  const int hoofd = book.Groepen.Add(g);
  g.Hoofdgroep = 0;
  g.Bronnr[1] = static_cast<uint16_t>(c);
  const int gewoon = book.Groepen.Add(g);
  ApplyGroupYearActive(book, hoofd);
  ApplyGroupYearActive(book, gewoon);
  EXPECT_EQ(book.Bronnen[a].SubPagina[YearSlot(2023)], 4);
  EXPECT_EQ(book.Bronnen[b].SubPagina[YearSlot(2023)], 4);
  EXPECT_EQ(book.Bronnen[c].SubPagina[YearSlot(2023)], 1);  // not a main group's member
  EXPECT_EQ(book.Bronnen[a].SubPagina[YearSlot(2024)], 1);  // other years stay
}

}  // namespace
}  // namespace kv
