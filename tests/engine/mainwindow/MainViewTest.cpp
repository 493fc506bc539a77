/*
 * Checks the logic behind the main window without opening one: the status panel, how buttons are
 * placed and moved, keys, wheel and scroll timer. Most tests set session.AppState and the Sel...
 * fields by hand, call one engine function and compare what it returns or what it changed in book
 * or session. The fixture adds three sources, numbered 1, 2 and 3 in order of creation, and many
 * expected texts and calls spell out those numbers. The quick key tests replace the worksheet and
 * the windows by recorders, so the order of the calls can be compared as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZMainView.h"
#include "engine/platform/KVClock.h"
#include "engine/tools/connections/KVVerbindingen.h"

namespace kv::test {
namespace {

// Members are initialised in the order they are declared, whatever the initialiser list says. The
// session is built from the clock and the builder from the book, so clock and book must stay above
// them.
class MainView : public ::testing::Test {
protected:
  MainView() : clock(EncodeDate(2026, 12, 10)), session(clock), builder(book, 2026, 2026) {
    // The same year as the builder's range and the clock; the tests of button positions and of the
    // budget count on 2026.
    session.CurBoekjaar = 2026;
    bank = builder.Bron("Bank", 1);
    kas = builder.Bron("Kas", 0);
    boodschappen = builder.Bron("Boodschappen", 6);
    // The two grid steps differ on purpose: a mix-up of X and Y shows in the key test, which
    // expects 10 sideways and 8 up.
    book.Opties.Xsnap = 10;
    book.Opties.Ysnap = 8;
  }

  ScriptedDialogHost host;
  TFixedClock clock;
  Book book;
  Session session;
  BookBuilder builder;
  int bank = 0, kas = 0, boodschappen = 0;
};

TEST_F(MainView, StatusPanelTexts) {
  EXPECT_EQ(StatusFileText(true, "/home/an/Huis.KVD"), "File: /home/an/Huis.KVD");
  // The extension decides and its case does not matter. The next line has ".kvu" in the folder
  // name, which must not turn an ordinary book into a back-up.
  EXPECT_EQ(StatusFileText(true, "Huis_Backup1.kvu"), "BACK-UP: Huis_Backup1.kvu");
  EXPECT_EQ(StatusFileText(true, "map.kvu/Huis.KVD"), "File: map.kvu/Huis.KVD");
  // Without an open book the name passed in is ignored.
  EXPECT_EQ(StatusFileText(false, "Huis.KVD"), "Geen!!");
  EXPECT_EQ(StatusDatumText(clock.Today(), DutchFormatSettings()), "Datum: Donderdag 10-Dec-2026 Week: 50");
  // 1 January 2027 is a Friday, and week 1 is the week with the year's first Thursday, so this day
  // still falls in week 53 of 2026.
  EXPECT_EQ(StatusDatumText(EncodeDate(2027, 1, 1), DutchFormatSettings()), "Datum: Vrijdag 1-Jan-2027 Week: 53");
  EXPECT_EQ(StatusVersieText("3.2.1.0"), "Versie: 3.2.1.0");
  EXPECT_EQ(StatusModusText(false), "Modus: Geldbronnen");
  EXPECT_EQ(StatusModusText(true), "Modus: BronType");
}

TEST_F(MainView, EveryApplicationStateShowsItsStatusActionAndCursor) {
  // Must exist before the cases run: a selVan above kGroepVerbinding means a group, so
  // kGroepVerbinding + 1 is looked up as group 1 and its name appears in the text. A selVan of 99
  // matches no source and gives the same text and cursor as 0.
  const int groep = GroepBuilder(book).Groep("Vaste lasten", 2026, {boodschappen});
  struct Case {
    uint8_t state;
    int selVan;
    const char* text;
    const char* action;
    int cursor;
  } cases[] = {
      {0, 0, "Verplaats", "st_BronVerplaats", 18},
      {30, 0, "Verplaats", "st_BronVerplaats", 18},
      {1, 0, "Wijzig", "st_BronWijzig", 14},
      {2, 0, "Verwijder", "st_BronVerwijder", 15},
      {3, 0, "Nieuwe Overschrijving", "st_OverschrijvingNieuw", 20},
      {3, 1, "Nieuwe Overschrijving (VanBron: Bank selecteer NaarBron)", "st_OverschrijvingNieuw", 19},
      {3, 99, "Nieuwe Overschrijving", "st_OverschrijvingNieuw", 20},
      {4, 0, "Nieuwe Verbinding", "st_VerbindingNieuw", 11},
      {4, 2, "Nieuwe Verbinding (VanBron: Kas. Selecteer deNaarBron)", "st_VerbindingNieuw", 10},
      {4, kGroepVerbinding + 1, "Nieuwe Verbinding (Van Groep: Vaste lasten. Selecteer de NaarBron)",
       "st_VerbindingNieuw", 10},
      {5, 0, "Verwijder Verbinding", "st_VerbindingVerwijder", 21},
      {5, 1, "Verwijder Verbinding (VanBron: Bank selecteer NaarBron)", "st_VerbindingVerwijder", 22},
      {5, kGroepVerbinding + 1, "Verwijder Verbinding (Van Groep: Vaste lasten. Selecteer de NaarBron)",
       "st_VerbindingVerwijder", 22},
      {6, 0, "Overschrijvingen Lijst", "st_OverzichtLijst", 23},
      {27, 0, "Overschrijvingen Lijst", "st_OverzichtLijst", 23},
      {7, 0, "Jaaroverzicht", "st_OverzichtJaar", 23},
      {10, 0, "Inkomsten/Uitgaven verdeling", "st_OverzichtVerdeling", 23},
      {11, 0, "Plaats de nieuwe Groepen", "st_BronVerplaats", 18},
      {12, 0, "Plaats de nieuwe Formules", "st_BronVerplaats", 18},
      {13, 0, "Plaats de nieuwe Beleggingsfondsen", "st_BronVerplaats", 18},
      {15, 0, "Plaats de nieuwe Bronnen", "st_BronVerplaats", 18},
      {16, 0, "Bewerk meerdere buttons", "", 24},
      {17, 0, "Verplaats groep buttons", "", 18},
      {19, 0, "Maandsaldo's", "St_Maandsaldos", 23},
      {20, 0, "Jaarsaldo's", "st_jaarsaldos", 23},
      {21, 0, "Status Beleggingsfonds", "st_belfinfo", 25},
      {22, 0, "Wijzig aandelenkoers", "st_changeSharePrice", 25},
      {23, 0, "Formule details", "st_FormulaDetails", 25},
      {28, 0, "Wijzig budget", "st_budget", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.selVan));
    session.AppState = c.state;
    session.SelVanBron = c.selVan;
    const TAppStateView v = AppStateView(book, session);
    EXPECT_EQ(v.Text, c.text);
    EXPECT_EQ(v.CheckedAction, c.action);
    EXPECT_EQ(v.Cursor, c.cursor);
  }
  ASSERT_GE(groep, 1);
  session.SelVanBron = 0;
  // A state without a text of its own still yields a usable view, with the action of a new
  // transaction checked. StatusText puts "STATUS: " in front, which the Text compared above does
  // not have.
  for (uint8_t unknown : {8, 9, 14, 18, 29, 31, 32}) {
    session.AppState = unknown;
    EXPECT_EQ(StatusText(book, session), "STATUS: Onbekend Status");
    EXPECT_EQ(AppStateView(book, session).CheckedAction, "st_OverschrijvingNieuw");
  }
}

TEST_F(MainView, StayUpScrollTimerAndPlacingFollowTheState) {
  bool change = false;
  for (uint8_t s : {3, 4, 5, 16}) {
    EXPECT_FALSE(ButtonsStayUp(s, change));
    EXPECT_TRUE(change);
  }
  EXPECT_TRUE(ButtonsStayUp(0, change));
  // After the loop change is still true, so one of these two calls has to write false. A function
  // that could merely set the flag would fail here.
  ButtonsStayUp(17, change);
  EXPECT_FALSE(change);

  // Runs past the highest state in use, so a number without a meaning is also shown not to start
  // the timer. The cast in the message is needed because a uint8_t prints as a character.
  for (uint8_t s = 0; s <= 32; ++s) {
    const bool placing = s == 0 || s == 11 || s == 12 || s == 13 || s == 15 || s == 17;
    EXPECT_EQ(ScrollTimerEnabled(true, s), placing) << int(s);
    EXPECT_FALSE(ScrollTimerEnabled(false, s));
  }

  // A source never placed lands in the top left corner, but not while new buttons of any kind
  // wait for their places: it may be the next one offered.
  for (uint8_t s : {asPlaatsGroepen, asPlaatsFormules, asPlaatsBelfondsen, asPlaatsBronnen, asNieuweOS, asVerplaats}) {
    // Set again in each round, since a round that places the button leaves 1, 1 behind. X = -1
    // marks the source as unplaced; the 300 in Y shows whether the second coordinate is written
    // too.
    book.Bronnen[kas].ButtonX[YearSlot(2026)] = -1;
    book.Bronnen[kas].ButtonY[YearSlot(2026)] = 300;
    session.AppState = s;
    PlaceUnplacedBronnen(book, session);
    const bool waits = s == asPlaatsGroepen || s == asPlaatsFormules || s == asPlaatsBelfondsen || s == asPlaatsBronnen;
    EXPECT_EQ(book.Bronnen[kas].ButtonX[YearSlot(2026)], waits ? -1 : 1) << int(s);
    EXPECT_EQ(book.Bronnen[kas].ButtonY[YearSlot(2026)], waits ? 300 : 1) << int(s);
  }
}

TEST_F(MainView, TheMovingTestAndTheButtonBeingMoved) {
  // Which selection counts depends on the state. State 0 accepts a source, group or formula but no
  // fund, 11 a group, 12 a formula, 13 a fund and 15 a source. State 17 moves a set of buttons, so
  // even with everything selected the answer is no.
  struct Case {
    uint8_t state;
    int van, groep, formule, fonds;
    bool moving;
  } cases[] = {
      {0, 1, 0, 0, 0, true},   {0, 0, 1, 0, 0, true},  {0, 0, 0, 1, 0, true}, {0, 0, 0, 0, 1, false},
      {15, 1, 0, 0, 0, true},  {30, 0, 0, 1, 0, true}, {11, 0, 1, 0, 0, true}, {11, 1, 0, 0, 0, false},
      {12, 0, 0, 1, 0, true},  {13, 0, 0, 0, 1, true}, {13, 1, 0, 0, 0, false}, {3, 1, 0, 0, 0, false},
      {17, 1, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    session.AppState = c.state;
    session.SelVanBron = c.van;
    session.SelGroep = c.groep;
    session.SelFormule = c.formule;
    session.SelBelfonds = c.fonds;
    EXPECT_EQ(ButtonSelectedForMoving(session), c.moving) << int(c.state);
  }
  TWerkbladState state;
  state.ButtonCount = 3;
  // Indexed by SelVanBron, with 0 for "no button". Source 1 gives button 3, source 2 has none, and
  // source 3 gives 7, which exceeds ButtonCount and must come back as 0 instead of an index past
  // the end.
  state.ButtonIndexByBron = {2, 3, 0, 7};  // entry 0: the group button chosen
  session.SelVanBron = 0;
  EXPECT_EQ(ButtonBeingMoved(session, state), 2);
  session.SelVanBron = 1;
  EXPECT_EQ(ButtonBeingMoved(session, state), 3);
  session.SelVanBron = 2;
  EXPECT_EQ(ButtonBeingMoved(session, state), 0);
  session.SelVanBron = 3;  // beyond the buttons there are
  EXPECT_EQ(ButtonBeingMoved(session, state), 0);
}

TEST_F(MainView, KeysWhileDraggingMoveByTheGridOrOnePixel) {
  session.AppState = asVerplaats;
  session.SelVanBron = bank;
  // Shift reverses the snap setting: with snap on it gives the fine step of 1, with snap off the
  // grid step of 10.
  struct Case {
    bool snapOn, shift;
    int step;
  } cases[] = {{true, false, 10}, {true, true, 1}, {false, false, 1}, {false, true, 10}};
  for (const Case& c : cases) {
    book.Opties.SnapOn = c.snapOn;
    const TKeyResponse right = WerkbladKeyUp(book, session, TWerkbladKey::Right, c.shift);
    EXPECT_EQ(right.Action, TKeyResponse::MoveCursor);
    EXPECT_EQ(right.Dx, c.step);
    EXPECT_TRUE(right.Swallow);
    const TKeyResponse up = WerkbladKeyUp(book, session, TWerkbladKey::Up, c.shift);
    // Up is negative, and its grid step comes from Ysnap: 10 sideways goes with -8 here.
    EXPECT_EQ(up.Dy, c.step == 1 ? -1 : -8);
  }
  EXPECT_EQ(WerkbladKeyUp(book, session, TWerkbladKey::Enter, false).Action, TKeyResponse::DropButton);
  // Page keys do nothing while dragging.
  const TKeyResponse page = WerkbladKeyUp(book, session, TWerkbladKey::PageUp, false);
  EXPECT_EQ(page.Action, TKeyResponse::None);
  EXPECT_TRUE(page.Swallow);

  // The same keys outside dragging, with the source still selected: the page keys now give a
  // vertical distance of 250, and an arrow key does nothing.
  session.AppState = asNieuweOS;
  EXPECT_EQ(WerkbladKeyUp(book, session, TWerkbladKey::PageDown, false).Dy, 250);
  EXPECT_EQ(WerkbladKeyUp(book, session, TWerkbladKey::PageUp, false).Dy, -250);
  EXPECT_EQ(WerkbladKeyUp(book, session, TWerkbladKey::Left, false).Action, TKeyResponse::None);
  EXPECT_EQ(WerkbladKeyUp(book, session, TWerkbladKey::Escape, false).Action, TKeyResponse::CancelSelection);
  const TKeyResponse ribbon = WerkbladKeyUp(book, session, TWerkbladKey::RibbonKey, false);
  EXPECT_EQ(ribbon.Action, TKeyResponse::ToggleRibbon);
  EXPECT_TRUE(ribbon.Swallow);
}

// The windows a quick key opens, recorded.
class MainViewRecordingCommands : public TButtonCommands {
public:
  std::vector<std::string> calls;
  void CreateOS(int van, int naar) override { calls.push_back("CreateOS " + std::to_string(van) + " " + std::to_string(naar)); }
  void EditBronnen(int b) override { calls.push_back("EditBronnen " + std::to_string(b)); }
  void ShowOverLijst(int m, int n) override { calls.push_back("ShowOverLijst " + std::to_string(m) + " " + std::to_string(n)); }
  // The unnamed flags and the year arguments of the calls below are left out of the record. A
  // change in what is passed there goes unnoticed by these tests.
  void ShowBronGroepOverzicht(bool, bool verdeling, bool, int n) override {
    calls.push_back(std::string(verdeling ? "Verdeling " : "Overzicht ") + std::to_string(n));
  }
  void ShowMaandsaldos(int b, int) override { calls.push_back("Maandsaldos " + std::to_string(b)); }
  void ShowBronSaldos(int b, int) override { calls.push_back("BronSaldos " + std::to_string(b)); }
  void ShowWijzigBudget(int b, int y) override { calls.push_back("Budget " + std::to_string(b) + " " + std::to_string(y)); }
};

// Being fixture and worksheet at once lets the test pass itself to QuickKey as the sheet and read
// the recorded calls from its own fields.
class QuickKeys : public MainView, public TQuickKeySheet {
protected:
  // The worksheet, recorded.
  void SelectBronButton(int bron, bool down) override { buttons.push_back((down ? "+" : "-") + std::to_string(bron)); }
  void UpdateStatusBar() override { ++statusUpdates; }

  MainViewRecordingCommands commands;
  // Refers to book and session of the base class, which is built first, and to commands, which
  // therefore has to be declared above this line.
  TQuickKeyContext ctx{book, session, commands, *this, nullptr};
  std::vector<std::string> buttons;
  int statusUpdates = 0;
};

TEST_F(QuickKeys, TwoSourcesWithTheSameDigitBecomeATransaction) {
  book.Bronnen[bank].Sneltoets = 5;
  book.Bronnen[boodschappen].Sneltoets = 5;
  session.AppState = asNieuweOS;
  // One press is enough: source 1 becomes the from side, source 3 the to side, and the transaction
  // window opens with both. Afterwards the buttons come up again in the same order and both
  // selections are 0, ready for the next press.
  QuickKey(ctx, 5);
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"CreateOS 1 3"}));
  EXPECT_EQ(buttons, (std::vector<std::string>{"+1", "+3", "-1", "-3"}));
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(session.SelNaarBron, 0);
  EXPECT_EQ(statusUpdates, 2);
}

TEST_F(QuickKeys, TheFromSourcesKeyAgainReleasesIt) {
  book.Bronnen[kas].Sneltoets = 2;
  session.AppState = asNieuweOS;
  QuickKey(ctx, 2);
  EXPECT_EQ(session.SelVanBron, kas);
  QuickKey(ctx, 2);
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(buttons, (std::vector<std::string>{"+2", "-2"}));
  QuickKey(ctx, 7);  // no source has 7
  // Still the two updates of the presses before: a digit that belongs to no source leaves the
  // status bar alone.
  EXPECT_EQ(statusUpdates, 2);
  EXPECT_TRUE(commands.calls.empty());
}

TEST_F(QuickKeys, OtherStatesOpenTheirWindowOnTheSource) {
  // The digit 4 differs from the source's number 2, so a call that passed the digit instead of the
  // source would show.
  book.Bronnen[kas].Sneltoets = 4;
  struct Case {
    uint8_t state;
    const char* call;
  } cases[] = {
      {asWijzig, "EditBronnen 2"},     {asOverzichtLijst, "ShowOverLijst 6 2"}, {asJaaroverzicht, "Overzicht 2"},
      {asVerdeling, "Verdeling 2"},     {asMaandsaldos, "Maandsaldos 2"},       {asJaarsaldos, "BronSaldos 2"},
  };
  for (const Case& c : cases) {
    commands.calls.clear();
    session.AppState = c.state;
    QuickKey(ctx, 4);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{c.call})) << int(c.state);
    EXPECT_EQ(session.SelVanBron, 0);  // released after the window
  }
  // The budget of a source that has none.
  session.AppState = asBudget;
  commands.calls.clear();
  QuickKey(ctx, 4);
  // The refusal comes as a message box, and no budget window opens. Source 2 was made with type 0,
  // source 3 below with type 6, which does take a budget.
  EXPECT_TRUE(commands.calls.empty());
  EXPECT_EQ(host.LastBox().message, "Budget wijzigen: Dit is geen inkomsten- of uitgavenbron!");
  book.Bronnen[boodschappen].Sneltoets = 6;
  QuickKey(ctx, 6);
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"Budget 3 2026"}));
}

TEST_F(QuickKeys, AConnectionBetweenTwoSources) {
  book.Bronnen[bank].Sneltoets = 1;
  book.Bronnen[kas].Sneltoets = 2;
  session.AppState = asNieuweVerbinding;
  QuickKey(ctx, 1);
  QuickKey(ctx, 2);
  // An assertion that stops the test, because the next lines read record 1. The first press merely
  // chose the from side; the second made the connection and cleared both selections.
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].VanBron, bank);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, kas);
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(session.SelNaarBron, 0);
}

TEST(WheelSteps, NotchesScrollTenPixelsAndSmallStepsAddUp) {
  // One object for all calls, since it keeps the remainder: -60 and -50 give nothing yet, and -10
  // completes the 120 of a notch. The sign turns round: a negative delta scrolls by a positive
  // number of pixels.
  TWheelSteps w;
  EXPECT_EQ(w.Scroll(-120), 10);
  EXPECT_EQ(w.Scroll(240), -20);
  EXPECT_EQ(w.Scroll(-60), 0);
  EXPECT_EQ(w.Scroll(-50), 0);
  EXPECT_EQ(w.Scroll(-10), 10);
}

TEST(ScrollTimer, ScrollsNearTheEdgesWithinTheRange) {
  TScrollTimerView v;
  v.WindowLeft = 100;
  v.WindowRight = 1100;
  v.WindowBottom = 800;
  v.TabsClientTop = 200;
  v.BoxRight = 1080;
  v.BoxClientTop = 230;
  v.BoxClientBottom = 780;
  // Both positions lie well inside their range, so in the cases below the pointer alone decides.
  // At 105 the pointer is 5 from the left edge of 100 and scrolls two steps, at 110 one.
  v.HPos = 50;
  v.HRange = 500;
  v.VPos = 50;
  v.VRange = 500;
  struct Case {
    int x, y;
    int h, v;
  } cases[] = {
      {500, 500, 0, 0},    // in the middle
      {110, 500, -1, 0},   // 10 from the left edge
      {105, 500, -2, 0},   // 5
      {1085, 500, 1, 0},   // beyond the scroll box
      {1095, 500, 2, 0},   // within 8 of the right edge
      {500, 205, 0, -2},   // just below the tabs
      {500, 215, 0, -1},
      {500, 770, 0, 1},    // the lowest 15 pixels of the box
      {500, 775, 0, 2},
      {1150, 500, 0, 0},   // outside the window
      {500, 190, 0, 0},    // above the tabs
  };
  for (const Case& c : cases) {
    const TScrollSteps s = ScrollTimerSteps(v, c.x, c.y, true);
    EXPECT_EQ(s.Horizontal, c.h) << c.x << "," << c.y;
    EXPECT_EQ(s.Vertical, c.v) << c.x << "," << c.y;
  }
  // The same point gave -2 above; the last argument switches the scrolling off.
  EXPECT_EQ(ScrollTimerSteps(v, 105, 500, false).Horizontal, 0);
  // At the end of the range nothing more.
  v.HPos = 0;
  // VPos now equals VRange and HPos is 0. The point 105, 775 asks for left and down at double
  // speed, and both are refused.
  v.VPos = 500;
  EXPECT_EQ(ScrollTimerSteps(v, 105, 775, true).Horizontal, 0);
  EXPECT_EQ(ScrollTimerSteps(v, 105, 775, true).Vertical, 0);
}

}  // namespace
}  // namespace kv::test
