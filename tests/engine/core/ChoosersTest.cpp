// What the choosers hand over apart from their windows: a group line's sources over years, the
// names offered for a new item, the name check, the balance windows' question loop and the
// lines of the small selection list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVSelSelectie.h"
#include "engine/core/KZAlgFunkties.h"
#include "engine/core/KZGroepLines.h"

namespace kv {
namespace {

using Strings = std::vector<std::string>;

// Gives each test a book for 2022 to 2024 with three sources present in all years and D in 2022
// only. The book is declared before the two builders because they hold on to it, and the dialog
// host comes first so that it is in place for the whole set-up.
class Choosers : public ::testing::Test {
protected:
  Choosers() : build(book, 2022, 2024) {
    a = build.Bron("A", 1);
    b = build.Bron("B", 4);
    c = build.Bron("C", 4);
    d = build.Bron("D", 6, {2022});
  }
  ScriptedDialogHost host;
  Book book;
  BookBuilder build;
  GroepBuilder groepen{book};
  int a = 0, b = 0, c = 0, d = 0;
};

// Walks the years in order and appends each member not yet in the list. 2022 gives c, a; 2024 adds
// b and d, while the repeated c and the empty member 0 are passed over.
TEST_F(Choosers, GroupSourcesOverYearsAreTheUnionInOrderOfFirstAppearance) {
  groepen.Groep("Lasten", 2022, {c, a});
  groepen.Groep("Lasten", 2024, {b, c, 0, d});  // 2023 has no entry
  const int line = book.Groepen[1].HoofdgroepNummer;
  // Filled with leftovers to show that the call replaces the old contents and length. Slot 0 stays
  // 0 and the returned count leaves it out.
  TSelectedArray selection{0, 99, 99, 99, 99, 99, 99};
  EXPECT_EQ(SelectGroepenBronnen(book, line, 2022, 2024, selection), 4);
  EXPECT_EQ(selection, (TSelectedArray{0, c, a, b, d}));
  EXPECT_EQ(SelectGroepenBronnen(book, line, 2023, 2023, selection), 0);
  EXPECT_EQ(selection, TSelectedArray{0});
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(Choosers, GroupSourcesStopAt200) {
  for (int k = 0; k < 210; ++k) build.Bron("X" + std::to_string(k), 4);
  // 150 members in each of two years, 90 of them shared: 210 distinct sources.
  WGroepen g1, g2;
  g1.Naam = g2.Naam = "Veel";
  g1.Boekjaar = 2022;
  g2.Boekjaar = 2023;
  // The fixture's sources take numbers 1 to 4, so the new ones start at 5. The first group holds 5
  // to 154 and the second 65 to 214; together that is 5 to 214. The first 200 of those end at 204,
  // the value expected in the last slot.
  for (int k = 0; k < 150; ++k) {
    g1.Bronnr[static_cast<std::size_t>(k)] = static_cast<uint16_t>(5 + k);
    g2.Bronnr[static_cast<std::size_t>(k)] = static_cast<uint16_t>(65 + k);
  }
  g1.AantalLeden = g2.AantalLeden = 150;
  book.Groepen.Add(g1);
  book.Groepen.Add(g2);
  // The groups were added directly, without the builder, so the group array is built before
  // HoofdgroepNummer is read.
  BuildGroepArray(book);
  const int line = book.Groepen[1].HoofdgroepNummer;
  TSelectedArray selection;
  EXPECT_EQ(SelectGroepenBronnen(book, line, 2022, 2023, selection), 200);
  EXPECT_EQ(selection.size(), 201u);
  EXPECT_EQ(selection[200], 204);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: KZAlgFunkties - SelectGroepenBronnen"), std::string::npos);
}

TEST_F(Choosers, NewItemNamesAreThoseFreeInTheYear) {
  const int fonds = build.Fonds("Fonds");
  // The fund's price source is not in 2023: it is still never offered as a source name.
  book.Bronnen[book.Belfondsen[fonds].KoersBronNr].SubPagina[YearSlot(2023)] = 0;
  book.Bronnen[book.Belfondsen[fonds].BronNr].SubPagina[YearSlot(2023)] = 0;
  // A, B and C already have a page in 2023. The fund's own source has none there either, yet it is
  // not offered as a source name; the fund itself is offered under nkBelfonds.
  EXPECT_EQ(NewItemNames(book, nkBron, 2023), Strings{"D"});
  EXPECT_EQ(NewItemNames(book, nkBelfonds, 2023), Strings{"Fonds"});
  EXPECT_TRUE(NewItemNames(book, nkBelfonds, 2024).empty());

  groepen.Groep("Wonen", 2022, {a});
  groepen.Groep("wonen", 2023, {a});
  groepen.Groep("Auto", 2024, {b});
  // Names are compared without regard to case, so "Wonen" and "wonen" give one entry, in the
  // spelling met first. For the same reason "Wonen" is not free in 2023.
  EXPECT_EQ(NewItemNames(book, nkGroep, 2024), Strings{"Wonen"});
  EXPECT_EQ(NewItemNames(book, nkGroep, 2023), Strings{"Auto"});

  for (auto [naam, jaar] : {std::pair{"Netto", 2022}, {"netto", 2023}, {"Vermogen", 2023}, {"Vermogen", 2024}}) {
    WFormula f;
    f.Naam = naam;
    f.Jaar = static_cast<uint16_t>(jaar);
    book.Formules.Add(f);
  }
  // Both names exist in 2023, one of them as "netto", which leaves nothing to offer for that year.
  // In 2024 only "Netto" is missing.
  EXPECT_EQ(NewItemNames(book, nkFormule, 2024), Strings{"Netto"});
  EXPECT_TRUE(NewItemNames(book, nkFormule, 2023).empty());
}

TEST_F(Choosers, AnEmptyNewNameIsRefused) {
  // Blanks alone count as no name. Blanks around a real name are accepted without a message.
  EXPECT_FALSE(AcceptNewItemName("   "));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Geen naam ingevoerd!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_TRUE(AcceptNewItemName(" Vakantie "));
  EXPECT_EQ(host.Count(), 1u);
}

TEST_F(Choosers, SaldoItemsAsksAgainUntilSomethingIsChosenOrTheUserLeaves) {
  std::vector<Strings> asked;
  std::vector<TSelectedArray> answers = {{0}, {0, b, c}};
  // Stands in for the selection window. Each call records its two heading lines and takes the
  // answer of the same position, so answers needs an entry for every expected call. The count
  // excludes slot 0.
  auto choose = [&](TSelectedArray& sel, int& count, const std::string& l1, const std::string& l2) {
    asked.push_back({l1, l2});
    sel = answers[asked.size() - 1];
    count = static_cast<int>(sel.size()) - 1;
    return true;
  };
  TSelectedArray selection{0};
  int count = 0;
  // The first answer selects nothing, which raises the question. "No" opens the chooser again, and
  // the second answer then ends the loop with two sources.
  host.Answer(mrNo);  // nothing chosen: stay
  ChooseSaldoItems(true, selection, count, true, choose);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (Strings{"Kies de bronnen waarvan u de", "maandsaldo's wilt zien"}));
  EXPECT_EQ(host.Messages(),
            Strings{"U heeft geen bronnen geselecteerd, wilt U het scherm maandsaldo's verlaten?"});
  EXPECT_EQ(count, 2);

  // Groups, nothing chosen, and "Ja": back with nothing.
  asked.clear();
  // The lambda holds answers and asked by reference, so replacing them here starts a new script
  // for the same chooser.
  answers = {{0}};
  count = 0;
  host.Clear();
  host.Answer(mrYes);
  ChooseSaldoItems(false, selection, count, false, choose);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (Strings{"Kies de groepen waarvan U de", "jaarsaldo's wilt zien"}));
  EXPECT_EQ(host.Messages(),
            Strings{"U heeft geen groepen geselecteerd, wilt U het scherm jaarsaldo's verlaten ?"});
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(Choosers, TheSelectionListShowsItsModesLines) {
  WSelecties s;
  s.Naam = "Vakantie";
  book.Selecties.Add(s);
  KVRelaties r1, r2;
  r1.Naam = "Bakker";
  r1.Plaats = "Gouda";
  r2.Naam = "Slager";
  book.Relaties.Add(r1);
  book.Relaties.Add(r2);
  // Two transfers share one description but differ in year; only the one for the requested year
  // may be listed.
  AutoOverschrijvingen h1, h2;
  h1.Omschrijving = "Huur";
  h1.Jaar = 2024;
  h2.Omschrijving = "Huur";
  h2.Jaar = 2023;
  book.AutoWOS.Add(h1);
  book.AutoWOS.Add(h2);
  EXPECT_EQ(SelSelLines(book, ssSelecties, 0), Strings{"Vakantie"});
  // The town follows the name after a comma, and the comma is dropped when there is no town.
  EXPECT_EQ(SelSelLines(book, ssRelaties, 0), (Strings{"Bakker, Gouda", "Slager"}));
  EXPECT_EQ(SelSelLines(book, ssAutoOS, 2024), Strings{"Huur"});
  EXPECT_EQ(SelSelCaption(ssRelaties), "Selecteer een relatie");
  EXPECT_EQ(SelSelCaption(ssAutoOS), "Selecteer een Automatische overschrijving");
  EXPECT_EQ(SelSelCaption(ssSelecties), "");
}

}  // namespace
}  // namespace kv
