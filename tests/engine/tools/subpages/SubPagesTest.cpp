// Editing a year's sub-pages: what may be added and deleted, and how applying the list moves
// the records of the year along with their pages.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "SubPageBook.h"
#include "engine/tools/subpages/KVSubPages.h"

namespace kv {
namespace {

class SubPages : public ::testing::Test {
protected:
  static constexpr int kYear = 2020;

  SubPages() {
    BookBuilder b(book, 2019, 2021);
    const test::TSubPageBook layout = test::BuildSubPageBook(book, b, kYear);
    bron = layout.bron;
    groep = layout.groep;
    formule = layout.formule;
    // Records of another year on page 3 stay where they are.
    book.Bronnen[bron[3]].SubPagina[YearSlot(2021)] = 3;
    WGroepen other;
    other.Boekjaar = 2021;
    other.SubPagina = 3;
    otherGroep = book.Groepen.Add(other);
    inactief = b.Bron("inactief", 1, {2019});
  }

  std::array<int, 4> Pages() const {
    return {0, book.Bronnen[bron[1]].SubPagina[YearSlot(kYear)], book.Bronnen[bron[2]].SubPagina[YearSlot(kYear)],
            book.Bronnen[bron[3]].SubPagina[YearSlot(kYear)]};
  }

  Book book;
  ScriptedDialogHost host;
  std::array<int, 4> bron{}, groep{}, formule{};
  int otherGroep = 0;
  int inactief = 0;
};

TEST_F(SubPages, MovingPageThreeToTheTopRenumbersEveryRecordOfTheYear) {
  TSubPagList list;
  list.Fill(book, kYear);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_TRUE(list.MoveUp(2));
  EXPECT_TRUE(list.MoveUp(1));
  EXPECT_FALSE(list.MoveUp(0));
  list.Apply(book, kYear);

  // Old page 3 -> 1, 1 -> 2, 2 -> 3, for sources, groups and formulas alike.
  for (int page = 1; page <= 3; ++page) {
    const int expected = page == 3 ? 1 : page + 1;
    EXPECT_EQ(book.Bronnen[bron[page]].SubPagina[YearSlot(kYear)], expected) << page;
    EXPECT_EQ(book.Groepen[groep[page]].SubPagina, expected) << page;
    EXPECT_EQ(book.Formules[formule[page]].SubPagina, expected) << page;
  }
  const auto& names = book.SubPagNames[YearSlot(kYear)];
  EXPECT_EQ(names[0], "Wonen");
  EXPECT_EQ(names[1], "Algemeen");
  EXPECT_EQ(names[2], "Sparen");
  EXPECT_EQ(names[3], "");
  // Other years and sources not in the year keep their numbers.
  EXPECT_EQ(book.Bronnen[bron[3]].SubPagina[YearSlot(2021)], 3);
  EXPECT_EQ(book.Groepen[otherGroep].SubPagina, 3);
  EXPECT_EQ(book.Bronnen[inactief].SubPagina[YearSlot(kYear)], 0);
}

TEST_F(SubPages, RenamingAndAddingKeepTheNumbers) {
  TSubPagList list;
  list.Fill(book, kYear);
  host.AnswerInput("Huis en tuin met een lange naam", true);
  EXPECT_TRUE(list.Rename(2));
  EXPECT_EQ(host.LastBox().caption, "Wijzig Naam");
  host.AnswerInput("Nieuw", true);
  EXPECT_TRUE(list.Add());
  EXPECT_EQ(list.Entries.back().Nummer, kNewSubPage);
  list.MoveUp(3);  // the new page before "Wonen"
  list.Apply(book, kYear);
  EXPECT_EQ(Pages(), (std::array<int, 4>{0, 1, 2, 4}));
  const auto& names = book.SubPagNames[YearSlot(kYear)];
  EXPECT_EQ(names[2], "Nieuw");
  EXPECT_EQ(names[3], "Huis en tuin met een");  // the input allows 20 characters
}

TEST_F(SubPages, APageWithRecordsCannotBeDeleted) {
  book.Bronnen[bron[2]].SubPagina[YearSlot(kYear)] = 1;
  book.Groepen[groep[2]].SubPagina = 1;
  TSubPagList list;
  list.Fill(book, kYear);
  EXPECT_TRUE(list.CanDelete(-1));
  EXPECT_FALSE(list.CanDelete(0));
  EXPECT_FALSE(list.CanDelete(1));  // the formula still stands on "Sparen"
  book.Formules[formule[2]].SubPagina = 1;
  list.Fill(book, kYear);
  EXPECT_TRUE(list.CanDelete(1));
  EXPECT_FALSE(list.Delete(0));  // what the disabled button guards
  EXPECT_EQ(host.Count(), 0u);

  host.Answer(mrNo);
  EXPECT_FALSE(list.Delete(1));
  host.Answer(mrYes);
  EXPECT_TRUE(list.Delete(1));
  EXPECT_EQ(host.LastBox().message, "Subpagina wordt verwijderd! Doorgaan?");
  list.Apply(book, kYear);
  EXPECT_EQ(Pages(), (std::array<int, 4>{0, 1, 1, 2}));
  EXPECT_EQ(book.SubPagNames[YearSlot(kYear)][1], "Wonen");
}

TEST_F(SubPages, LimitsOfTheList) {
  TSubPagList list;
  list.Fill(book, kYear);
  // Without a selection the commands say so.
  EXPECT_FALSE(list.Rename(-1));
  EXPECT_FALSE(list.Delete(-1));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Geen Subpagina geselecteerd!", "Geen Subpagina geselecteerd!"}));
  // An empty name or a cancelled input adds nothing.
  host.AnswerInput("", true);
  EXPECT_FALSE(list.Add());
  host.AnswerInput("Iets", false);
  EXPECT_FALSE(list.Add());
  // Ten pages at most.
  for (int k = 4; k <= 10; ++k) {
    EXPECT_TRUE(list.CanAdd());
    host.AnswerInput("p" + std::to_string(k), true);
    EXPECT_TRUE(list.Add());
  }
  EXPECT_FALSE(list.CanAdd());
  EXPECT_FALSE(list.Add());
  EXPECT_FALSE(list.MoveDown(9));
  EXPECT_TRUE(host.AllAnswersUsed());
  // One page left can never be deleted.
  list.Entries.resize(1);
  EXPECT_FALSE(list.CanDelete(-1));
  EXPECT_FALSE(list.CanDelete(0));
}

TEST_F(SubPages, PagesWithAGapAreListedByTheirNumbers) {
  auto& names = book.SubPagNames[YearSlot(kYear)];
  names[1] = "";  // only pages 1 and 3 are named
  book.Bronnen[bron[2]].SubPagina[YearSlot(kYear)] = 1;
  book.Groepen[groep[2]].SubPagina = 1;
  book.Formules[formule[2]].SubPagina = 1;
  EXPECT_EQ(SubPagCount(book, kYear), 2);
  TSubPagList list;
  list.Fill(book, kYear);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entries[1].Naam, "Wonen");
  EXPECT_EQ(list.Entries[1].Nummer, 3);
  // Applying closes the gap: the records on page 3 follow their name to place 2.
  list.Apply(book, kYear);
  EXPECT_EQ(names[1], "Wonen");
  EXPECT_EQ(book.Bronnen[bron[3]].SubPagina[YearSlot(kYear)], 2);
  EXPECT_EQ(book.Formules[formule[3]].SubPagina, 2);
}

}  // namespace
}  // namespace kv
