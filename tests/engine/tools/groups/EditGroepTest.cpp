// The group editor's rules without its window: the group-type radio, storing with its
// refusals and the 40-member limit of main groups, the question when a source sits in another
// main group, new groups that take after a same-named group of another year, the member order,
// and deleting a group with every reference to it.
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepVerwijderen.h"
#include "engine/core/KZGroepen.h"
#include "engine/core/KZKleineDiensten.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/tools/groups/KVEditGroep.h"

namespace kv {
namespace {

// Runs the group functions directly on a book that lives in memory and is built anew for every
// test. The constructor adds the sources through BookBuilder; tests add groups through
// GroepBuilder and keep the returned indexes to look records up again. Editing follows one path:
// LoadGroepValues gives a copy, the test changes it, and StoreGroep writes it back or refuses.
// Message boxes end up in the host member, so answers must be queued before the call that asks,
// and the boxes are counted and read after it.
class EditGroep : public ::testing::Test {
protected:
  // Equals the last year given to BookBuilder below, which leaves 2019 and 2020 as the other years
  // the tests need.
  static constexpr int kYear = 2021;

  EditGroep() {
    BookBuilder b(book, 2019, 2021);
    // The second argument is the source type, which later tests rely on: 1 for the bank account, 3
    // for income, 4 for expenses.
    bank = b.Bron("Bank", 1);
    huur = b.Bron("Huur", 4);
    gas = b.Bron("Gas", 4);
    salaris = b.Bron("Salaris", 3);
    // Active in 2019 and 2020 only, so in kYear this source exists without being active; copying
    // members and making a new source both depend on that.
    oud = b.Bron("Oud", 4, {2019, 2020});
    // This is an index into Belfondsen, not into Bronnen; the fund's own sources are reached
    // through fields such as KostenBronNr.
    fonds = b.Fonds("Aandelen");
    // NewGroep and NewBronForGroep take no year argument; the year expected from them is this one.
    session.CurBoekjaar = kYear;
  }

  // Every entry of the group lines names an entry of that line's name and year.
  void ExpectLinesConsistent() const {
    // Lines count from 1, so the last one is GroepLineCount itself. A failing ASSERT leaves only
    // this helper, and the calling test runs on.
    for (int r = 1; r <= book.GroepLineCount; ++r) {
      const auto& row = book.GroepLines[static_cast<std::size_t>(r)];
      ASSERT_TRUE(book.Groepen.Valid(row[0])) << "line " << r;
      for (std::size_t c = 1; c < row.size(); ++c) {
        // Zero means that the group does not exist in that year, which is allowed.
        if (row[c] == 0) continue;
        ASSERT_TRUE(book.Groepen.Valid(row[c]));
        EXPECT_TRUE(SameText(book.Groepen[row[c]].Naam, book.Groepen[row[0]].Naam));
        // Slot 1 is the first book year: with a book from 2019, slot 3 must hold a group of 2021.
        EXPECT_EQ(book.Groepen[row[c]].Boekjaar, book.FirstBoekjaar + static_cast<int>(c) - 1);
        // The link runs both ways: the line names the entry, and the entry's HoofdgroepNummer
        // holds the number of its line.
        EXPECT_EQ(book.Groepen[row[c]].HoofdgroepNummer, r);
      }
    }
  }

  Book book;
  // Must stay declared before session, which is initialised from it; members are constructed in
  // declaration order.
  TFixedClock clock{EncodeDate(2021, 6, 1)};
  Session session{clock};
  // No tested call receives the host as an argument, yet their boxes arrive here, so it has to
  // exist while they run.
  ScriptedDialogHost host;
  int bank = 0, huur = 0, gas = 0, salaris = 0, oud = 0, fonds = 0;
};

TEST_F(EditGroep, TheRadioListsTheTypesInItsOwnOrder) {
  // The index is the place on the radio and the value is what the group stores. Only the last two
  // differ: choice 3 stores 4 and choice 4 stores 3.
  const int stored[] = {0, 1, 2, 4, 3};
  for (int choice = 0; choice < 5; ++choice) {
    EXPECT_EQ(GroeptypeOfChoice(choice), stored[choice]) << choice;
    EXPECT_EQ(ChoiceOfGroeptype(stored[choice]), choice);
  }
}

TEST_F(EditGroep, StoringWritesTheControlsAndTheMembersInTheirOrder) {
  // Gas before Huur is deliberately not the order of the ticks below, so the result shows which of
  // the two orders was kept.
  const int g = GroepBuilder(book).Groep("Wonen", kYear, {gas, huur});
  TGroepEditValues v = LoadGroepValues(book, g);
  v.Naam = "Wonen en energie";
  v.Groeptype = static_cast<uint8_t>(GroeptypeOfChoice(4));  // "Geen"
  v.Gesorteerd = false;
  v.Button = true;
  // Changing the page is what makes the stored ButtonX fall back to -1 further down.
  v.SubPagina = 2;
  v.Ticked = {huur, gas, bank};  // the tree's order
  v.Remark = "Vaste lasten";
  ASSERT_TRUE(StoreGroep(book, session, g, v));
  const WGroepen& r = book.Groepen[g];
  EXPECT_EQ(r.Naam, "Wonen en energie");
  EXPECT_EQ(r.Groeptype, 3);
  ASSERT_EQ(r.AantalLeden, 3);
  // The stored order first, the newly ticked source after it.
  EXPECT_EQ(r.Bronnr[0], gas);
  EXPECT_EQ(r.Bronnr[1], huur);
  EXPECT_EQ(r.Bronnr[2], bank);
  // The slot after the last member must be zero.
  EXPECT_EQ(r.Bronnr[3], 0);
  EXPECT_EQ(r.SubPagina, 2);
  EXPECT_EQ(r.ButtonX, -1) << "a new sub-page asks for a new place";
  EXPECT_EQ(GetRemarkText(book, r.OpmerkingNummer), "Vaste lasten");

  // Sorted, the members follow their names; an emptied remark goes.
  v.Gesorteerd = true;
  v.Remark.clear();
  // Kept before the second store, because the group's own number becomes 0 there; with it the test
  // can see that the remark itself is gone too, not just the reference.
  const int remark = r.OpmerkingNummer;
  ASSERT_TRUE(StoreGroep(book, session, g, v));
  EXPECT_EQ(book.Groepen[g].Bronnr[0], bank);
  EXPECT_EQ(book.Groepen[g].Bronnr[1], gas);
  EXPECT_EQ(book.Groepen[g].Bronnr[2], huur);
  EXPECT_EQ(book.Groepen[g].OpmerkingNummer, 0);
  EXPECT_EQ(FindRemarkIndex(book, remark), 0);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(EditGroep, StoringRefusesAnEmptyOrTakenName) {
  GroepBuilder(book).Groep("Wonen", kYear, {huur});
  const int g = GroepBuilder(book).Groep("Auto", kYear, {gas});
  // Belongs to the last part of the test: the name is in use, but only in 2020.
  GroepBuilder(book).Groep("Vakantie", 2020, {gas});
  const struct {
    const char* naam;
    const char* warning;
  } cases[] = {
      {"", "De naam moet minstens 1 teken lang zijn!"},
      {"wONEN", "Er bestaat al een Groep met de naam \"wONEN\" in het jaar 2021! Kies een andere naam."},
  };
  for (const auto& c : cases) {
    host.Clear();
    TGroepEditValues v = LoadGroepValues(book, g);
    v.Naam = c.naam;
    // Emptied along with the bad name, so that a refusal which still wrote the members would show
    // up as a count of 0 instead of 1.
    v.Ticked = {};
    EXPECT_FALSE(StoreGroep(book, session, g, v)) << c.naam;
    ASSERT_EQ(host.Count(), 1u);
    EXPECT_EQ(host.Boxes()[0].message, c.warning);
    EXPECT_EQ(book.Groepen[g].Naam, "Auto");
    EXPECT_EQ(book.Groepen[g].AantalLeden, 1);
  }
  // A name of another year is free in this one.
  TGroepEditValues v = LoadGroepValues(book, g);
  v.Naam = "Vakantie";
  EXPECT_TRUE(StoreGroep(book, session, g, v));
}

TEST_F(EditGroep, AMainGroupOfFortyOneMembersBecomesAPlainGroup) {
  BookBuilder b(book, 2019, 2021);
  std::vector<int> many;
  // One more than the limit of 40.
  for (int i = 0; i < 41; ++i) many.push_back(b.Bron("Post " + std::to_string(i), 4));
  const int g = GroepBuilder(book).Groep("Uitgaven", kYear, {});
  book.Groepen[g].Hoofdgroep = 1;
  book.Groepen[g].Dropdown = 1;
  book.Groepen[g].SubPagina = 1;
  TGroepEditValues v = LoadGroepValues(book, g);
  v.Ticked = many;
  // Passing the limit is no refusal: the group is stored with all 41 members and only loses its
  // main group and dropdown flags.
  ASSERT_TRUE(StoreGroep(book, session, g, v));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "Groepen met meer dan 40 bronnen kunnen niet als \"Hoofdgroep\" worden weergegeven");
  EXPECT_EQ(book.Groepen[g].Hoofdgroep, 0);
  EXPECT_EQ(book.Groepen[g].Dropdown, 0);
  EXPECT_EQ(book.Groepen[g].AantalLeden, 41);
  // StoreGroep changes the values it is given, so the caller's copy agrees with the book
  // afterwards.
  EXPECT_FALSE(v.Hoofdgroep) << "the window's box follows";

  // Forty stay a main group.
  v = LoadGroepValues(book, g);
  // The store above cleared the flag in the book, so the freshly loaded values need it set again.
  v.Hoofdgroep = true;
  v.Ticked.resize(40);
  host.Clear();
  ASSERT_TRUE(StoreGroep(book, session, g, v));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(book.Groepen[g].Hoofdgroep, 1);
}

TEST_F(EditGroep, MoreThanTwoHundredMembersAreCutWithAWarning) {
  BookBuilder b(book, 2019, 2021);
  std::vector<int> many;
  for (int i = 0; i < 201; ++i) many.push_back(b.Bron("Post " + std::to_string(i), 4));
  const int g = GroepBuilder(book).Groep("Alles", kYear, {});
  WriteGroepMembers(book, g, many);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message, "Er mogen maximaal 200 bronnen geselecteerd worden!");
  EXPECT_EQ(book.Groepen[g].AantalLeden, 200);
  // Slot 199 is the last of 200. The order given is kept, and the one source that falls off is the
  // last of the list.
  EXPECT_EQ(book.Groepen[g].Bronnr[199], many[199]);
}

TEST_F(EditGroep, ASourceOfAnotherMainGroupIsAskedAbout) {
  const int vast = GroepBuilder(book).Groep("Vast", kYear, {huur, gas});
  const int wonen = GroepBuilder(book).Groep("Wonen", kYear, {});
  GroepBuilder(book).Groep("Los", kYear, {gas});  // not a main group: no question
  // The question needs both sides to be main groups: the one that holds the source and the one
  // being edited.
  book.Groepen[vast].Hoofdgroep = 1;
  book.Groepen[wonen].Hoofdgroep = 1;

  // Annuleren: nothing changes anywhere and the caller restores its ticks.
  std::vector<int> ticked = {huur, gas};
  // One answer is enough although both ticked sources conflict: cancelling at Huur ends the check
  // before Gas is asked about.
  host.Answer(mrCancel);
  EXPECT_EQ(CheckHoofdgroepConflicts(book, session, wonen, "Wonen", ticked), -2);
  EXPECT_EQ(book.Groepen[vast].AantalLeden, 2);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "De bron \"Huur\" is reeds onderdeel van de groep \"Vast\". Dit is ook een \"Hoofdgroep\"!\r\r Wilt u de "
            "bron \"Huur\" verwijderen uit de groep \"Vast\" en toevoegen aan de groep \"Wonen\"? Kies dan Ja/Yes. "
            "Let op: Dit kan niet ongedaan worden gemaakt, ook niet via annuleren!\r\rKies Annuleren/Cancel om te "
            "stoppen met de selectieprocedure en terug te gaan naar de originele selectie.");

  // Ja moves Huur out of the other group at once; Nee unticks Gas here.
  host.Clear();
  // Answers are used in the order of the ticked list, so Yes is for Huur and No for Gas.
  host.Answer(mrYes);
  host.Answer(mrNo);
  // The result is 1 here, with one source moved and one unticked; the list itself is changed in
  // place.
  EXPECT_EQ(CheckHoofdgroepConflicts(book, session, wonen, "Wonen", ticked), 1);
  EXPECT_EQ(ticked, std::vector<int>{huur});
  ASSERT_EQ(book.Groepen[vast].AantalLeden, 1);
  EXPECT_EQ(book.Groepen[vast].Bronnr[0], gas);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(EditGroep, FundSourcesAreRefusedInAMainGroup) {
  const int g = GroepBuilder(book).Groep("Beleggen", kYear, {});
  book.Groepen[g].Hoofdgroep = 1;
  const int kosten = book.Belfondsen[fonds].KostenBronNr;
  std::vector<int> ticked = {bank, kosten};
  // No answer is queued, as the user gets no choice: the fund's source is taken out of the list
  // with a warning and Bank stays.
  EXPECT_EQ(CheckHoofdgroepConflicts(book, session, g, "Beleggen", ticked), 1);
  EXPECT_EQ(ticked, std::vector<int>{bank});
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "Bronnen die onderdeel zijn van een beleggingsfonds kunnen niet weergegeven worden in een \"Hoofdgroep\". "
            "De bron \"Aandelen: Kosten\" wordt verwijderd uit de groep!");
}

TEST_F(EditGroep, ANewGroupTakesAfterTheLatestSameNamedGroupOfAnotherYear) {
  const int g2019 = GroepBuilder(book).Groep("Wonen", 2019, {huur});
  const int g2020 = GroepBuilder(book).Groep("wonen", 2020, {gas, oud, huur});
  // Differs from the 2020 colour, so the colour of the new group tells which year served as the
  // model.
  book.Groepen[g2019].ButtonKleur = 0x111111;
  WGroepen& model = book.Groepen[g2020];
  model.ButtonKleur = 0x00AA00;
  model.Groeptype = 2;
  model.WeergevenAlsButton = 1;
  model.SubPagina = 3;
  model.ButtonBreedte = 250;
  model.Gesorteerd = 0;

  // The question concerns the members only. Colour, type, page and width are taken over without
  // asking, which is why a single box is expected.
  host.Answer(mrYes);
  const int g = NewGroep(book, session, "WONEN");
  const WGroepen& n = book.Groepen[g];
  EXPECT_EQ(n.Boekjaar, kYear);
  EXPECT_EQ(n.Naam, "WONEN");
  // The place is not copied from the model; -1 stands for a button that has none yet.
  EXPECT_EQ(n.ButtonX, -1);
  EXPECT_EQ(n.ButtonKleur, 0x00AA00);
  EXPECT_EQ(n.Groeptype, 2);
  EXPECT_EQ(n.WeergevenAlsButton, 1);
  EXPECT_EQ(n.SubPagina, 3);
  EXPECT_EQ(n.ButtonBreedte, 250);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message, "Wilt u de groep bronnen-samenstelling van 2020 kopiëren?");
  // The members active in the year, in their order; "Oud" ended in 2020.
  ASSERT_EQ(n.AantalLeden, 2);
  EXPECT_EQ(n.Bronnr[0], gas);
  EXPECT_EQ(n.Bronnr[1], huur);
  // The new group must also be reachable through its line, whose number is kept in
  // HoofdgroepNummer.
  EXPECT_EQ(GroepLineEntry(book, n.HoofdgroepNummer, kYear), g);
  ExpectLinesConsistent();
}

TEST_F(EditGroep, ANewGroupAfterAMainGroupIsNotOfferedItsMembers) {
  const int g2020 = GroepBuilder(book).Groep("Vast", 2020, {gas});
  book.Groepen[g2020].Hoofdgroep = 1;
  const int g = NewGroep(book, session, "Vast");
  EXPECT_EQ(host.Count(), 0u);
  // The main group flag is taken over even though the members are not.
  EXPECT_EQ(book.Groepen[g].Hoofdgroep, 1);
  EXPECT_EQ(book.Groepen[g].AantalLeden, 0);

  // Without a namesake the settings' defaults apply.
  book.Opties.ColorBron = 0x123456;
  session.DefaultSubPagina = 2;
  const int nieuw = NewGroep(book, session, "Nieuw");
  EXPECT_EQ(book.Groepen[nieuw].ButtonKleur, 0x123456);
  EXPECT_EQ(book.Groepen[nieuw].SubPagina, 2);
  EXPECT_EQ(book.Groepen[nieuw].Gesorteerd, 1);
  EXPECT_EQ(book.Groepen[nieuw].Groeptype, 0);
}

// B lies between A and C, so removing it shows all three outcomes: references to A stay, those to
// B become 0, and those to C drop by one.
TEST_F(EditGroep, DeletingAGroupClearsAndRenumbersEveryReference) {
  GroepBuilder gb(book);
  const int a = gb.Groep("A", kYear, {huur});
  const int b = gb.Groep("B", kYear, {gas});
  const int c = gb.Groep("C", kYear, {bank});
  // A second B on the same line; deleting the group of 2021 must leave this one in place.
  gb.Groep("B", 2020, {gas});
  const auto verbinding = [&](int van, int naar) {
    WVerbindingen v;
    v.Jaar = kYear;
    v.VanBron = static_cast<uint16_t>(van);
    v.NaarBron = static_cast<uint16_t>(naar);
    book.Verbindingen.Add(v);
  };
  // In a connection a number above 20000 means a group and a plain number a source. If c is 3,
  // 20003 has to become 20002 once B is gone.
  verbinding(bank, 20000 + b);
  verbinding(20000 + c, huur);
  verbinding(20000 + a, 20000 + c);
  WFormula f;
  f.TermCount = 4;
  // The first value of a term gives its kind, 2 for a group and 1 for a source; the second is the
  // number within that kind.
  f.Terms[0] = {2, b};
  f.Terms[1] = {2, c};
  f.Terms[2] = {1, c};  // a source that happens to have the number
  f.Terms[3] = {2, a};
  book.Formules.Add(f);
  book.Opties.StandardGroup = c;
  // B's remark is shared with A's: it stays.
  const int remark = StoreRemark(book, 0, "Samen");
  book.Groepen[a].OpmerkingNummer = remark;
  book.Groepen[b].OpmerkingNummer = remark;

  ASSERT_TRUE(DeleteGroep(book, b, false));
  // The connection survives with its other end intact; only the end that pointed at B is cleared.
  EXPECT_EQ(book.Verbindingen[1].NaarBron, 0);
  EXPECT_EQ(book.Verbindingen[1].VanBron, bank);
  EXPECT_EQ(book.Verbindingen[2].VanBron, 20000 + c - 1);
  EXPECT_EQ(book.Verbindingen[2].NaarBron, huur);
  EXPECT_EQ(book.Verbindingen[3].VanBron, 20000 + a);
  EXPECT_EQ(book.Verbindingen[3].NaarBron, 20000 + c - 1);
  const WFormula& r = book.Formules[1];
  EXPECT_EQ(r.Terms[0].TypeNummer, 0);
  EXPECT_EQ(r.Terms[1].TypeNummer, c - 1);
  EXPECT_EQ(r.Terms[2].TypeNummer, c);
  EXPECT_EQ(r.Terms[3].TypeNummer, a);
  EXPECT_EQ(book.Opties.StandardGroup, c - 1);
  EXPECT_NE(FindRemarkIndex(book, remark), 0);
  EXPECT_EQ(book.Groepen[c - 1].Naam, "C");
  // Only this year's B went; the lines already know.
  EXPECT_GT(FindGroepByName(book, "B", 2020), 0);
  EXPECT_EQ(FindGroepByName(book, "B", kYear), -1);
  ExpectLinesConsistent();

  // The last user of a remark takes it along; the standard group itself is cleared.
  book.Opties.StandardGroup = a;
  // A stood before B, so its index did not shift and can still be used.
  ASSERT_TRUE(DeleteGroep(book, a, false));
  EXPECT_EQ(FindRemarkIndex(book, remark), 0);
  EXPECT_EQ(book.Opties.StandardGroup, 0);
  ExpectLinesConsistent();
}

TEST_F(EditGroep, AutomaticTypesOfAMainGroupConflictOnlyWithOtherMainGroups) {
  const int vast = GroepBuilder(book).Groep("Vast", kYear, {});
  const int los = GroepBuilder(book).Groep("Los", kYear, {});
  const int hier = GroepBuilder(book).Groep("Hier", kYear, {});
  book.Groepen[vast].Hoofdgroep = 1;
  // Bit n of the mask stands for source type n, so this group takes sources of type 4 by itself.
  book.Groepen[vast].BrontypeMasker = 1U << 4;
  book.Groepen[los].BrontypeMasker = 1U << 1;
  // Los takes type 1 as well but is no main group, so there is no conflict; an empty text means
  // just that.
  EXPECT_EQ(AutoTypeConflict(book, kYear, hier, 1U << 1), "");
  EXPECT_EQ(AutoTypeConflict(book, kYear, hier, (1U << 4) | (1U << 1)),
            "De hoofdgroep \"Vast\" is al gekoppeld aan het brontype \"" + BrontypeNaam(4, false) +
                "\"! Bronnen kunnen maar in 1 hoofdgroep geplaatst worden. Wijziging wordt geannuleerd.");
  EXPECT_EQ(AutoTypeConflict(book, 2020, hier, 1U << 4), "") << "another year";
}

TEST_F(EditGroep, TheCompositionOfTickedMembersIsCheckedWithoutStoring) {
  const int g = GroepBuilder(book).Groep("Wonen", kYear, {huur}, 2);
  // Income in an expense group, and a bank account in an expense group.
  EXPECT_EQ(CheckMembersComposition(book, {huur, salaris}, 2), 3);
  EXPECT_EQ(CheckMembersComposition(book, {huur, bank}, 2), 5);
  EXPECT_EQ(CheckMembersComposition(book, {huur, gas}, 2), 0);
  EXPECT_EQ(CheckMembersComposition(book, {huur, bank}, 3), 0) << "\"Geen\" fits everything";
  EXPECT_EQ(CheckGroepComposition(book, g), 0);
  EXPECT_EQ(book.Groepen[g].AantalLeden, 1);
}

TEST_F(EditGroep, ANewSourceFromTheGroupEditorIsMadeOrTakenForTheYear) {
  const int wonen = GroepBuilder(book).Groep("Wonen", kYear, {huur, gas});
  book.Opties.ColorBron = 0x00ABCDEF;
  const int count = book.Bronnen.Count();

  // A source active in the year is refused and nothing is made.
  EXPECT_EQ(NewBronForGroep(book, session, "bank", 3, huur), 0);
  EXPECT_EQ(book.Bronnen.Count(), count);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message, "Er bestaat al een bron \"bank\" in het jaar 2021! Kies een andere naam.");

  struct Case {
    const char* naam;
    int firstMember;
    int expectedType;
    bool made;
  };
  const Case cases[] = {
      {"Water", book.Groepen[wonen].Bronnr[0], 4, true},  // the type of the group's first member
      {"Zakgeld", 0, 7, true},                            // a group without members: "Variabel"
      {"Oud", 0, 4, false},                               // an inactive source is taken as it is
  };
  // The cases share one book, so the count is taken anew before each call.
  for (const Case& c : cases) {
    const int before = book.Bronnen.Count();
    const int bron = NewBronForGroep(book, session, c.naam, 3, c.firstMember);
    ASSERT_GT(bron, 0) << c.naam;
    EXPECT_EQ(book.Bronnen.Count(), before + (c.made ? 1 : 0)) << c.naam;
    if (!c.made) {
      EXPECT_EQ(bron, oud);
    }
    const WBronnen& b = book.Bronnen[bron];
    const std::size_t y = YearSlot(kYear);
    // Oud shows that the type rule is for new sources only: without a first member a new one gets
    // 7, but Oud keeps its 4.
    EXPECT_EQ(b.Brontype, c.expectedType) << c.naam;
    EXPECT_TRUE(b.ActiveIn(kYear)) << c.naam;
    // The settings of the year are filled in for the taken source as well as for the new ones.
    EXPECT_EQ(b.SubPagina[y], 3);
    EXPECT_EQ(b.AchtergrondKleur[y], 0x00ABCDEF);
    EXPECT_EQ(b.GekoppeldStartsaldo[y], 0);
    EXPECT_EQ(b.ButtonX[y], -1);
    EXPECT_EQ(b.ButtonY[y], 1);
    EXPECT_EQ(b.BitmapNummer[y], 0);
    EXPECT_EQ(b.ButtonBreedte[y], 0);
  }
}

TEST_F(EditGroep, ANewSourceIsOfferedToTheGroupsThatTakeItsTypeByThemselves) {
  const int wonen = GroepBuilder(book).Groep("Wonen", kYear, {huur});
  const int vast = GroepBuilder(book).Groep("Vaste lasten", kYear, {});
  // Makes this group take type 4 by itself, and Water gets type 4 from Huur.
  book.Groepen[vast].BrontypeMasker = static_cast<uint16_t>(1u << 4);
  host.Answer(mrYes);
  const int bron = NewBronForGroep(book, session, "Water", 1, huur);
  ASSERT_GT(bron, 0);
  EXPECT_GE(host.Count(), 1u);
  EXPECT_TRUE(IsBronInGroep(book, bron, vast));
  EXPECT_FALSE(IsBronInGroep(book, bron, wonen)) << "the editor's own group takes it when the user stores it";
}

TEST_F(EditGroep, ThePictureOfAGroupIsStoredByItsFileAndTransparency) {
  const int g = GroepBuilder(book).Groep("Wonen", kYear, {huur});
  TGroepEditValues v = LoadGroepValues(book, g);
  EXPECT_FALSE(v.Picture.Used);
  struct Case {
    bool used;
    const char* file;
    bool transparent;
    bool stored;
  };
  const Case cases[] = {
      {true, "huis48.png", true, true},
      {true, "HUIS48.PNG", false, true},  // the same entry, whatever the case
      {true, "", false, false},           // ticked without a file: no picture
      {false, "huis48.png", true, false}, // unticked: no picture
  };
  // Holds the first picture number given out, to which the later stores of the same file are
  // compared.
  int first = 0;
  for (const Case& c : cases) {
    v.Picture = {c.used, c.file, c.transparent};
    ASSERT_TRUE(StoreGroep(book, session, g, v));
    const int id = book.Groepen[g].BitmapNummer;
    EXPECT_EQ(id != 0, c.stored) << c.file;
    if (!c.stored) continue;
    if (first == 0) first = id;
    EXPECT_EQ(id, first) << "one entry per file";
    const TPictureChoice back = LoadGroepValues(book, g).Picture;
    EXPECT_TRUE(back.Used);
    EXPECT_TRUE(SameText(back.File, "huis48.png"));
    // Transparency follows the latest store although the picture number stays the same.
    EXPECT_EQ(back.Transparent, c.transparent);
  }
}

}  // namespace
}  // namespace kv
