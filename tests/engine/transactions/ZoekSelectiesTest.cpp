// The transaction search and the saved selections' editor without their windows: the search
// as scratch selection 0 (amounts in guilders), saving it under a name (an empty name refused),
// what the search remembers, and the editor's name rules, new and delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BookingFixture.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZZoekSelecties.h"

namespace kv::test {
namespace {

// Checks how a transaction search turns into a selection and how the selections' editor guards
// their names. Searches and the editor work on the fixture's book and session, and the scripted
// host supplies the answers to their questions, so answers must be queued before the call that
// asks. Slot 0 of the selections holds the running search and falls outside Count(); saved
// selections start at 1. The last test passes the search fields through a memory block instead.
class ZoekSelecties : public BookingFixture {};

TEST_F(ZoekSelecties, TheSearchBecomesSelectionZeroWithGuildersTurnedIntoEuro) {
  struct Case {
    int vergelijk;
    bool euro;
    // The expected range in euro. With 50 typed in guilders, comparison 1 gives a minimum of 50 /
    // 2.20371, about 22.69, and the open upper end is divided by the same rate. Comparison 0 puts
    // both ends on the amount, and 2 runs from 0 up to it.
    double min, max;
  } cases[] = {
      {1, false, 50 / 2.20371, 100000000 / 2.20371},
      {1, true, 50, 100000000},
      {0, true, 50, 50},
      {2, false, 0, 50 / 2.20371},
  };
  for (const Case& c : cases) {
    session.InputEuro = c.euro ? 1 : 0;
    TZoekOverVelden v = DefaultZoekOver(book);
    v.Bedrag = "50";
    v.Vergelijk = c.vergelijk;
    // Eighteen characters, of which the selection keeps the first twelve, "CODE-LANGER-".
    v.Code = "CODE-LANGER-DAN-12";
    ASSERT_TRUE(ZoekOver(book, session, v));
    const WSelecties& s = book.Selecties[0];
    EXPECT_EQ(s.Naam, "Zoek Overschrijving");
    EXPECT_DOUBLE_EQ(s.MinBedrag, c.min) << c.vergelijk << c.euro;
    EXPECT_DOUBLE_EQ(s.MaxBedrag, c.max) << c.vergelijk << c.euro;
    EXPECT_EQ(s.Code, "CODE-LANGER-");
    EXPECT_EQ(s.StartDatum, EncodeDate(2019, 1, 1));
    EXPECT_EQ(s.EindDatum, EncodeDate(2025, 12, 31));
  }
  TZoekOverVelden bad = DefaultZoekOver(book);
  bad.Bedrag = "veel";
  EXPECT_FALSE(ZoekOver(book, session, bad));
  // One box for the unreadable amount; the four searches before it showed none.
  EXPECT_EQ(host.Count(), 1u);
}

TEST_F(ZoekSelecties, ASearchSavedTwiceUnderOneNameGivesTwoAndAnEmptyNameIsRefused) {
  const TZoekOverVelden v = DefaultZoekOver(book);
  host.AnswerInput("Groot", true);
  EXPECT_TRUE(SaveZoekOverAsSelectie(book, session, v));
  host.AnswerInput("Groot", true);
  EXPECT_TRUE(SaveZoekOverAsSelectie(book, session, v));
  EXPECT_EQ(book.Selecties.Count(), 2);
  EXPECT_EQ(host.LastBox().message, "Zoekopdracht opgeslagen als Selectie met de naam \"Groot\"");
  EXPECT_EQ(book.Selecties[2].Naam, "Groot");
  // The minimum comes from the default search fields, so saving copies the search's values and not
  // just its name.
  EXPECT_DOUBLE_EQ(book.Selecties[2].MinBedrag, 100);

  for (const char* empty : {"", "   "}) {
    host.AnswerInput(empty, true);
    EXPECT_FALSE(SaveZoekOverAsSelectie(book, session, v));
    EXPECT_EQ(host.LastBox().message, "Geen naam ingevuld! De zoekopdracht is niet als selectie opgeslagen.");
  }
  // The false plays a cancelled input: the typed name is ignored and nothing is added.
  host.AnswerInput("Niet", false);
  EXPECT_FALSE(SaveZoekOverAsSelectie(book, session, v));
  EXPECT_EQ(book.Selecties.Count(), 2);

  // The editor refuses to store either twin under that name until one is renamed.
  TSelectieEditor editor(book, session);
  // Show fills Velden from the selection, and Store checks and writes those fields back, so the
  // unchanged name "Groot" already clashes with selection 2.
  editor.Show(1);
  EXPECT_FALSE(editor.Store(1));
  EXPECT_EQ(host.LastBox().message, "Er bestaat al een Selectie met de naam \"Groot\" ! Kies een andere naam.");
  editor.Velden.Naam = "groot";  // case does not make it another name
  EXPECT_FALSE(editor.Store(1));
  editor.Velden.Naam = "Klein";
  editor.Velden.MinBedrag = "10";
  EXPECT_TRUE(editor.Store(1));
  EXPECT_EQ(book.Selecties[1].Naam, "Klein");
  EXPECT_DOUBLE_EQ(book.Selecties[1].MinBedrag, 10);
  // Velden must hold the second twin before Store(2). Its name "Groot" now belongs to it alone, so
  // its own entry does not count as a clash.
  editor.Show(2);
  EXPECT_TRUE(editor.Store(2));
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(ZoekSelecties, TheEditorsNewAndDeleteKeepNamesUniqueAndEndWithNothingShown) {
  TSelectieEditor editor(book, session);
  // Index 0 means no selection is shown, which leaves the fields disabled.
  editor.Show(0);
  EXPECT_FALSE(editor.Velden.Enabled);
  host.AnswerInput("Vast", true);
  ASSERT_TRUE(editor.Nieuw());
  EXPECT_EQ(editor.SelectieIndex, 1);
  EXPECT_TRUE(editor.Velden.Enabled);
  EXPECT_DOUBLE_EQ(book.Selecties[1].MaxBedrag, 100000000);
  EXPECT_EQ(book.Selecties[1].StartDatum, EncodeDate(2024, 1, 1));

  // An empty name and a taken one are asked again; the taken one with the warning.
  host.AnswerInput("", true);
  host.AnswerInput("VAST", true);
  host.AnswerInput("Los", true);
  // One call uses up all three answers, because Nieuw keeps asking until a name is acceptable.
  ASSERT_TRUE(editor.Nieuw());
  const std::vector<std::string> said = host.Messages();
  EXPECT_EQ(std::count(said.begin(), said.end(), "Er bestaat al een Selectie met de naam \"VAST\" ! Kies een andere naam."), 1);
  // The names come back in alphabetical order, although "Los" was added last.
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Los", "Vast"}));

  host.Answer(mrYes);
  EXPECT_TRUE(editor.Delete());
  // With "Los" gone the editor moves on to the remaining selection; only deleting the last one
  // brings it back to 0.
  EXPECT_EQ(editor.SelectieIndex, 1);
  EXPECT_EQ(editor.Velden.Naam, "Vast");
  host.Answer(mrYes);
  EXPECT_TRUE(editor.Delete());
  EXPECT_EQ(editor.SelectieIndex, 0);
  EXPECT_FALSE(editor.Velden.Enabled);
  EXPECT_EQ(book.Selecties.Count(), 0);
}

TEST_F(ZoekSelecties, TheSelectionAListShowsFollowsTheEditorsDeletions) {
  struct Case {
    int gevolgd, deleted, after;
  } cases[] = {
      {3, 1, 2},                                // an earlier one goes: it moves down
      {1, 2, 1},                                // a later one goes: it stays
      {2, 2, TSelectieEditor::kGeenSelectie},  // its own goes: the list shows none
  };
  for (const Case& c : cases) {
    // Deleting shifts positions, so each case starts again with A, B and C at 1 to 3.
    book.Selecties.Clear();
    for (const char* naam : {"A", "B", "C"}) book.Selecties.Add(NewSelectie(naam));
    // Taken before the deletion, since the index may change while the selection must not:
    // following 3 is "C", and after 1 is deleted "C" is found at 2.
    const std::string naam = book.Selecties[c.gevolgd].Naam;
    TSelectieEditor editor(book, session);
    editor.Gevolgd = c.gevolgd;
    editor.Show(c.deleted);
    host.Answer(mrYes);
    ASSERT_TRUE(editor.Delete());
    EXPECT_EQ(editor.Gevolgd, c.after) << c.gevolgd << " " << c.deleted;
    if (c.after > 0) {
      EXPECT_EQ(book.Selecties[c.after].Naam, naam);
    }
  }
}

TEST_F(ZoekSelecties, TheSearchRemembersItsFieldsBetweenOpenings) {
  // A zeroed block holds no remembered search, so reading it reports false.
  TFormDataBlock block{};
  TZoekOverVelden v = DefaultZoekOver(book);
  EXPECT_FALSE(ReadZoekOverMemory(book, session, block, v));
  // The two accented letters take two bytes each in UTF-8, making 82 bytes; a limit counted in
  // bytes would cut the text.
  v.ZoekOpdracht = std::string(78, 'x') + "éé";  // 80 characters
  v.Code = "ABCDEFGHIJKL";
  v.Bedrag = "123456,78";
  v.Vergelijk = 2;
  v.VanBron = bank;
  v.StartDatum = EncodeDate(2020, 2, 29);
  v.EindDatum = EncodeDate(2024, 11, 30);
  v.Kenmerk = "KENMERK-1";
  v.Relatie = "Jansen, Piet";
  WriteZoekOverMemory(book, session, block, v);

  // Starts from the defaults again, so the values compared below must come out of the block.
  TZoekOverVelden back = DefaultZoekOver(book);
  ASSERT_TRUE(ReadZoekOverMemory(book, session, block, back));
  EXPECT_EQ(back.ZoekOpdracht, v.ZoekOpdracht);
  EXPECT_EQ(back.Code, v.Code);
  EXPECT_EQ(back.Bedrag, "123456,78");
  EXPECT_EQ(back.Vergelijk, 2);
  EXPECT_EQ(back.VanBron, bank);
  EXPECT_EQ(back.StartDatum, v.StartDatum);
  EXPECT_EQ(back.EindDatum, v.EindDatum);
  EXPECT_EQ(back.Kenmerk, "KENMERK-1");
  EXPECT_EQ(back.Relatie, "Jansen, Piet");

  // Guilders: stored in euro, shown again in guilders.
  session.InputEuro = 0;
  // Divided by 2.20371 this is just under 100 euro, about 99.9995; converting back and rounding to
  // cents must give the typed text again.
  v.Bedrag = "220,37";
  WriteZoekOverMemory(book, session, block, v);
  ASSERT_TRUE(ReadZoekOverMemory(book, session, block, back));
  EXPECT_EQ(back.Bedrag, "220,37");
}

}  // namespace
}  // namespace kv::test
