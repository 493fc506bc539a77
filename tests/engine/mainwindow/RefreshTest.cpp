/*
 * Checks what happens to the worksheet and the session after sources, funds or groups have been
 * edited: unplaced buttons are offered for placing one kind at a time, and the main commands are
 * switched on or off by what the book holds. The fixture doubles as the window interface, so the
 * calls the engine makes to the worksheet land in a list that the tests compare. Tests arrange the
 * book directly, with a ButtonX of -1 for a button that waits for a place, run a function on a
 * fresh context and read the outcome from the fixture's session, state and dialog host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KZGroepLines.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZRefresh.h"
#include "engine/mainwindow/KZSubPaginas.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/groups/KVEditGroep.h"

namespace kv::test {
namespace {

// Deriving from TRefreshWindows lets a test pass itself as the worksheet. The book spans 2023 and
// 2024 and the session stands in 2024, so balances and groups can be followed from one year to the
// other.
class Refresh : public ::testing::Test, public TRefreshWindows {
protected:
  Refresh() : clock(EncodeDate(2024, 5, 1)), session(clock), builder(book, 2023, 2024) {
    session.CurBoekjaar = 2024;
    bank = builder.Bron("Bank", 1);
    huur = builder.Bron("Huur", 4);
    gas = builder.Bron("Gas", 4);
    // Sub-page numbers count from 1 and the names from 0: these are sub-pages 1 and 3. Sub-page 2
    // is left without a name on purpose, since the placing tests use it as a page that cannot be
    // shown.
    auto& names = book.SubPagNames[YearSlot(2024)];
    names[0] = "Algemeen";
    names[2] = "Wonen";
    state.SubPagTabs = FillSubPagTabs(book, 2024, "", session.DefaultSubPagina);
  }

  // The context works on the fixture's own objects, so tests read results from session, state and
  // calls afterwards, and several contexts in one test go on from the same situation.
  TRefreshContext Ctx() {
    TRefreshContext ctx{book, session, state, *this};
    return ctx;
  }

  // The worksheet, recorded.
  void MaakJaarButtons() override { calls.push_back("MaakJaarButtons"); }
  void DrawVerbindingen() override { calls.push_back("DrawVerbindingen"); }
  void GotoSubPagina(int nr) override { calls.push_back("GotoSubPagina " + std::to_string(nr)); }
  void UpdateStatusBar() override { calls.push_back("UpdateStatusBar"); }
  void ApplyMainActions(const TMainActions& a) override {
    calls.push_back("ApplyMainActions");
    for (const TMainActionState& s : a) actions[s.Name] = s.Enabled;
  }
  // Position 0 holds a null pointer so that a button's place in this list equals its ListIndex,
  // which starts at 1. The pointers go into the buttons vector, so a list fetched before a later
  // AddButton may dangle.
  std::vector<const TWerkbladButtonFields*> Buttons() const override {
    std::vector<const TWerkbladButtonFields*> list(1, nullptr);
    for (const TWerkbladButtonFields& b : buttons) list.push_back(&b);
    return list;
  }
  // ListIndex is taken before the push: with two buttons present the third gets 2 + 1 = 3, its
  // position in Buttons().
  void AddButton(int kind, int index) {
    TWerkbladButtonFields f;
    f.Kind = static_cast<uint8_t>(kind);
    f.Index = index;
    f.ListIndex = static_cast<int32_t>(buttons.size()) + 1;
    buttons.push_back(f);
  }
  // The place of a source in 2024, as a reference so that tests can set it. -1 means waiting to be
  // placed; the 0 of a newly built source counts as placed.
  int16_t& X(int bron) { return book.Bronnen[bron].ButtonX[YearSlot(2024)]; }
  // A group of 2024 with a button and a formula of 2024 with a button, neither placed yet.
  int WaitingGroep(const std::string& naam) {
    const int groep = GroepBuilder(book).Groep(naam, 2024, {huur, gas});
    book.Groepen[groep].WeergevenAlsButton = 1;
    book.Groepen[groep].ButtonX = -1;
    return groep;
  }
  int WaitingFormule(const std::string& naam) {
    WFormula f;
    f.Jaar = 2024;
    f.Naam = naam;
    f.Button = 1;
    f.ButtonX = -1;
    return book.Formules.Add(f);
  }

  ScriptedDialogHost host;
  // Members are constructed in the order declared here: session takes clock and builder takes
  // book, so each must stay below the one it uses.
  TFixedClock clock;
  Book book;
  Session session;
  BookBuilder builder;
  TWerkbladState state;
  std::vector<TWerkbladButtonFields> buttons;
  // Worksheet calls in the order they came in; tests compare the order as well as the names.
  std::vector<std::string> calls;
  std::map<std::string, bool> actions;
  int bank = 0, huur = 0, gas = 0;
};

// Two separate paths in one call: bank is marked and gets its balances recomputed, gas is unplaced
// and gets offered.
TEST_F(Refresh, AfterEditBronRecomputesMarkedSourcesAndHandsOutTheUnplaced) {
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, huur, EncodeDate(2023, 6, 1), 100)));
  // Links the 2024 start balance to the end of 2023. With the new start of 500 and the booking of
  // 100 out of the bank, 2024 must open at 500 - 100 = 400.
  book.Bronnen[bank].GekoppeldStartsaldo[YearSlot(2024)] = 1;
  book.Bronnen[bank].Startsaldo[YearSlot(2023)] = 500;  // the editor changed the start balance
  book.Bronnen[bank].Marker = 1;
  X(gas) = -1;
  book.Bronnen[gas].SubPagina[YearSlot(2024)] = 3;
  TRefreshContext ctx = Ctx();
  AfterEditBron(ctx);

  EXPECT_EQ(book.Bronnen[bank].Marker, 0);
  EXPECT_DOUBLE_EQ(book.Bronnen[bank].Startsaldo[YearSlot(2024)], 400);  // carried over again
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Plaats nu de nieuwe/gewijzigde Bron(nen) op de gewenste lokatie"}));
  EXPECT_EQ(session.AppState, asPlaatsBronnen);
  EXPECT_EQ(session.SelVanBron, gas);
  // GotoSubPagina 3 comes from the sub-page stored with gas, the source to be placed.
  EXPECT_EQ(calls, (std::vector<std::string>{"MaakJaarButtons", "DrawVerbindingen", "GotoSubPagina 3", "UpdateStatusBar"}));
}

// No source carries a marker and none stands at -1, so there is neither a redraw nor a message.
TEST_F(Refresh, AfterEditBronWithNothingChangedLeavesTheWorksheet) {
  TRefreshContext ctx = Ctx();
  AfterEditBron(ctx);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(session.AppState, asNieuweOS);
}

TEST_F(Refresh, PlacingNewSourcesGoesToTheirSubPageOrTheFirst) {
  struct Case {
    uint8_t subPagina;
    int expected;
  } cases[] = {{3, 3}, {2, 1}, {9, 1}};  // 2 and 9 have no name in 2024
  for (const Case& c : cases) {
    // The check below reads the first call, which must belong to this round.
    calls.clear();
    X(huur) = -1;
    book.Bronnen[huur].SubPagina[YearSlot(2024)] = c.subPagina;
    TRefreshContext ctx = Ctx();
    PlaceNewBronnen(ctx);
    EXPECT_EQ(calls.front(), "GotoSubPagina " + std::to_string(c.expected));
  }
  // Nothing waits: back to new transactions.
  X(huur) = 10;
  TRefreshContext ctx = Ctx();
  PlaceNewBronnen(ctx);
  EXPECT_EQ(session.AppState, asNieuweOS);
  EXPECT_EQ(session.SelVanBron, 0);
}

// The buttons are added as source, formula, group, so the group is found at position 3 and the
// formula at 2. AddButton sets no name: a button is told apart by its Kind and Index.
TEST_F(Refresh, PlacingNewGroupsAndFormulasNeedsTheirButton) {
  const int groep = WaitingGroep("Vaste lasten");
  book.Groepen[groep].SubPagina = 3;
  const int formule = WaitingFormule("Netto");

  TRefreshContext ctx = Ctx();
  PlaceNewGroepen(ctx);
  EXPECT_EQ(session.AppState, asNieuweOS);  // no button of that name yet
  AddButton(bkBron, bank);
  AddButton(bkFormule, formule);
  AddButton(bkGroep, groep);
  PlaceNewGroepen(ctx);
  EXPECT_EQ(session.AppState, asPlaatsGroepen);
  EXPECT_EQ(session.SelGroep, groep);
  EXPECT_EQ(state.ButtonIndexByBron[0], 3);
  // The group still waits at this point; asking for formulas switches the state and the selected
  // button all the same.
  PlaceNewFormules(ctx);
  EXPECT_EQ(session.AppState, asPlaatsFormules);
  EXPECT_EQ(session.SelFormule, formule);
  EXPECT_EQ(state.ButtonIndexByBron[0], 2);
}

// The state to return to has to survive the step from placing formulas to placing groups, not just
// a single round of placing.
TEST_F(Refresh, OnceTheLastNewButtonIsDownTheStateIsTheOneBeforeThePlacing) {
  // A new group and formula wait; the user was in the list mode, the booking mode, the editing
  // mode or the moving mode of several buttons (no state to return to: booking).
  X(bank) = X(huur) = X(gas) = 10;
  const int groep = WaitingGroep("Wonen");
  const int formule = WaitingFormule("Netto");
  AddButton(bkFormule, formule);
  AddButton(bkGroep, groep);
  const struct {
    uint8_t before;
    uint8_t after;
  } cases[] = {{asOverzichtLijst, asOverzichtLijst}, {asNieuweOS, asNieuweOS}, {asWijzig, asWijzig},
               {asVerplaatsMeerdere, asNieuweOS}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.before));
    // The previous round left both at 40, which counts as placed; without the reset nothing would
    // wait and the state would not change.
    book.Formules[formule].ButtonX = -1;
    book.Groepen[groep].ButtonX = -1;
    session.AppState = c.before;
    TRefreshContext ctx = Ctx();
    PlaceNewFormules(ctx);
    ASSERT_EQ(session.AppState, asPlaatsFormules);
    // Put down: the groups wait next, then none.
    book.Formules[formule].ButtonX = 40;
    PlaceNewGroepen(ctx);
    ASSERT_EQ(session.AppState, asPlaatsGroepen);
    book.Groepen[groep].ButtonX = 40;
    PlaceNewGroepen(ctx);
    EXPECT_EQ(session.AppState, c.after);
    // The return happened in the call before, so a further call with nothing waiting must not
    // change the mode again.
    PlaceNewFormules(ctx);
    EXPECT_EQ(session.AppState, c.after) << "nothing waits: the state stays";
  }
}

TEST_F(Refresh, AFundIsOfferedWhenItsOwnSourceIsActiveAndUnplaced) {
  const int fonds = builder.Fonds("Wereldfonds");
  const int own = book.Belfondsen[fonds].BronNr;
  // Source numbers run from 1 up to and including Count. Placing them all first leaves the fund's
  // own source as the one that waits.
  for (int bron = 1; bron <= book.Bronnen.Count(); ++bron) X(bron) = 10;
  X(own) = -1;
  // A fund's button carries the number of its source as Index, not the fund's number, while
  // SelBelfonds below holds the fund's number.
  AddButton(bkBelfonds, own);
  book.Belfondsen[fonds].Marker = 1;
  TRefreshContext ctx = Ctx();
  AfterEditBelfonds(ctx, false);
  EXPECT_EQ(book.Belfondsen[fonds].Marker, 0);
  EXPECT_EQ(session.AppState, asPlaatsBelfondsen);
  EXPECT_EQ(session.SelBelfonds, fonds);
  EXPECT_EQ(state.ButtonIndexByBron[0], 1);
  EXPECT_EQ(host.LastBox().message, "Plaats nu de nieuwe Beleggingsfonds(en) op de gewenste lokatie");
  EXPECT_EQ(calls.back(), "ApplyMainActions");

  // Not active in the year: nothing to place.
  book.Bronnen[own].SubPagina[YearSlot(2024)] = 0;
  calls.clear();
  host.Clear();
  AfterEditBelfonds(ctx, false);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(calls, (std::vector<std::string>{"ApplyMainActions"}));
}

// BeforeEditGroepen sets the members of a main group to -1. Afterwards those still in the group
// get the place 10, 10, so they no longer wait, and those taken out keep -1 and are offered.
// Calling AfterEditGroepen without the first step would leave gas at 0, which counts as placed.
TEST_F(Refresh, AfterTheGroupEditorMembersOfMainGroupsStayInsideAndFreedSourcesArePlaced) {
  const int groep = GroepBuilder(book).Groep("Vaste lasten", 2024, {huur, gas});
  book.Groepen[groep].Hoofdgroep = 1;
  // Gives the group itself a place, so that it does not wait too.
  book.Groepen[groep].ButtonX = 40;
  TRefreshContext ctx = Ctx();
  BeforeEditGroepen(book, session);
  EXPECT_EQ(X(huur), -1);
  EXPECT_EQ(X(gas), -1);
  EXPECT_EQ(X(bank), 0);
  // The editor took gas out of the group.
  book.Groepen[groep].Bronnr[1] = 0;
  // The member count goes down together with the emptied slot, as huur is the one member left.
  book.Groepen[groep].AantalLeden = 1;
  AfterEditGroepen(ctx);
  EXPECT_EQ(X(huur), 10);
  EXPECT_EQ(book.Bronnen[huur].ButtonY[YearSlot(2024)], 10);
  EXPECT_EQ(X(gas), -1);
  EXPECT_EQ(session.AppState, asPlaatsBronnen);
  EXPECT_EQ(session.SelVanBron, gas);
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{"Plaats nu de nieuwe of vrijgekomen Bron(nen) op de gewenste lokatie"}));
}

// Three groups give two lines, numbered by name: "Auto" is 1 and both spellings of "vaste lasten"
// share the other. The type 2 of the 2024 group replaces the 1 of 2023, because 2024 is the
// session's year.
TEST_F(Refresh, GroupLinesJoinNamesThatDifferOnlyInCase) {
  const int a = GroepBuilder(book).Groep("Vaste Lasten", 2023, {huur});
  const int b = GroepBuilder(book).Groep("vaste lasten", 2024, {huur});
  const int c = GroepBuilder(book).Groep("Auto", 2024, {gas});
  book.Groepen[a].Groeptype = 1;
  book.Groepen[b].Groeptype = 2;
  TRefreshContext ctx = Ctx();
  AfterEditGroepen(ctx);  // the current year's types go to the other years
  EXPECT_EQ(book.GroepLineCount, 2);
  EXPECT_EQ(book.Groepen[a].HoofdgroepNummer, book.Groepen[b].HoofdgroepNummer);
  EXPECT_EQ(book.Groepen[c].HoofdgroepNummer, 1);  // "Auto" sorts first
  EXPECT_EQ(book.Groepen[a].Groeptype, 2);
}

// A book of 2024 with a bank account, an income and an expense source, nothing else.
void RefreshThreeSources(Book& b) {
  // In a new book the sources get the numbers 1, 2 and 3 in this order; the cases below address
  // them by those numbers.
  BookBuilder bb(b, 2024, 2024);
  bb.Bron("A", 1);
  bb.Bron("B", 4);
  bb.Bron("C", 6);
}

TEST_F(Refresh, MainActionsFollowWhatTheBookHolds) {
  struct Case {
    const char* name;
    std::function<void(Book&, int)> arrange;
    std::map<std::string, bool> expected;
  } cases[] = {
      {"three sources, nothing else",
       nullptr,
       {{"IBStartImport", true}, {"MaakNieuwOver", true}, {"Bron_OSList", true}, {"StartGroupeditor", false},
        {"EditKoers", false}, {"RelTotals", false}, {"ExportOS", false}, {"Selectie", false}}},
      {"one active source",
       [](Book& b, int) {
         // Leaves source 1 as the one in use in 2024: commands that need two sources go off, those
         // that need one stay on.
         b.Bronnen[2].SubPagina[YearSlot(2024)] = 0;
         b.Bronnen[3].SubPagina[YearSlot(2024)] = 0;
       },
       {{"IBStartImport", false}, {"BewerkVerbindingen", false}, {"Bron_OSList", true}, {"BronYearSaldo", true}}},
      {"no active source",
       [](Book& b, int) {
         for (WBronnen& s : b.Bronnen) s.SubPagina[YearSlot(2024)] = 0;
       },
       {{"Bron_OSList", false}, {"Tools_BrontypeMode", false}, {"AllOverzicht", false}, {"BHOS", false}}},
      {"groups, a counterparty and transactions",
       [](Book& b, int) {
         GroepBuilder(b).Groep("G", 2024, {1});
         b.Relaties.Add(KVRelaties{});
         b.WOS.Append(b.WOS.NewBlock(BookBuilder::Tx(1, 2, EncodeDate(2024, 1, 1), 1)));
       },
       {{"StartGroupeditor", true}, {"GroepInUitVerdeling", true}, {"RelOverzicht", true}, {"RelTotals", true},
        {"ExportOS", true}, {"SearchTrans", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b;
    RefreshThreeSources(b);
    // The first case has no arrange step, and calling an empty std::function would throw.
    if (c.arrange) c.arrange(b, 0);
    std::map<std::string, bool> got;
    for (const TMainActionState& s : MainActionStates(b, session)) got[s.Name] = s.Enabled;
    // Counted by distinct name, so a command that is added, dropped or listed twice under one name
    // shows up here. The cases list a few commands each; at() throws on a name that does not
    // exist, so a misspelt expectation cannot pass unnoticed.
    EXPECT_EQ(got.size(), 54u);
    for (const auto& [name, on] : c.expected) EXPECT_EQ(got.at(name), on) << name;
  }
}

// A greyed command names what the book still lacks; an enabled one says nothing more.
TEST_F(Refresh, ADisabledMainActionSaysWhatTheBookLacks) {
  struct Case {
    const char* name;
    std::function<void(Book&)> arrange;
    std::map<std::string, std::string> reasons;  // "" = enabled
  } cases[] = {
      {"three sources, nothing else",
       nullptr,
       {{"MaakNieuwOver", ""}, {"Bron_OSList", ""}, {"RelOverzicht", "Nog geen relaties"},
        {"OSPerRelatie", "Nog geen relaties"}, {"RelTotals", "Nog geen relaties"},
        {"StartGroupeditor", "Nog geen groepen"}, {"EditKoers", "Nog geen beleggingsfondsen"},
        {"BezOverzicht", "Nog geen bezittingen"}, {"FormulaListAction", "Nog geen formules"},
        {"Selectie", "Nog geen selecties"}, {"Tools_Directories_Relatief", "Nog geen opmerkingen"},
        {"ExportOS", "Nog geen overschrijvingen"}, {"SearchDescription", "Nog geen overschrijvingen"}}},
      {"one active source",
       [](Book& b) {
         b.Bronnen[2].SubPagina[YearSlot(2024)] = 0;
         b.Bronnen[3].SubPagina[YearSlot(2024)] = 0;
       },
       {{"MaakNieuwOver", "Nog geen twee bronnen in boekjaar 2024"},
        {"All_OSList", "Nog geen twee bronnen in boekjaar 2024"}, {"Bron_OSList", ""}}},
      {"no active source, a counterparty",
       [](Book& b) {
         // RelTotals needs both a counterparty and a source in use: with the counterparty added,
         // its reason changes from the missing counterparties to the missing sources. RelOverzicht
         // needs just the counterparty and comes on.
         for (WBronnen& s : b.Bronnen) s.SubPagina[YearSlot(2024)] = 0;
         b.Relaties.Add(KVRelaties{});
       },
       {{"IBStartImport", "Nog geen twee bronnen in boekjaar 2024"},
        {"Bron_OSList", "Nog geen bronnen in boekjaar 2024"}, {"AllOverzicht", "Nog geen bronnen in boekjaar 2024"},
        {"RelOverzicht", ""}, {"RelTotals", "Nog geen bronnen in boekjaar 2024"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b;
    RefreshThreeSources(b);
    if (c.arrange) c.arrange(b);
    std::map<std::string, std::string> got;
    for (const TMainActionState& s : MainActionStates(b, session)) {
      // Holds for the whole list of commands, also those the case does not name.
      EXPECT_EQ(s.Enabled, s.Reason.empty()) << s.Name << ": a greyed command says why, an enabled one not";
      got[s.Name] = s.Reason;
    }
    for (const auto& [name, reason] : c.reasons) EXPECT_EQ(got.at(name), reason) << name;
  }
}

}  // namespace
}  // namespace kv::test
