/*
 * Exercises commands on several marked worksheet buttons, their undo, the button width check, mode
 * actions and the lookup of help pages. The button tests build a small book, hand a vector of
 * TMultiButton to BewerkMeerdereButtons, and compare both sides of the result: the on-screen
 * fields in the vector and the values stored in the book's records. Undo tests must fill a
 * TMultiButtonUndo before the command runs, because it captures the state to return to. Refusals
 * and warnings are observed through the ScriptedDialogHost, whose box count is part of the
 * expected outcome. The help tests write their own table into a temporary folder, except the last
 * one, which checks the shipped pages themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <filesystem>
#include <iterator>

#include "BookBuilder.h"
#include "CountingListener.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/mainwindow/KZHelp.h"
#include "engine/mainwindow/KZMeerdereButtons.h"
#include "engine/mainwindow/KZModeActions.h"
#include "engine/platform/KVClock.h"

namespace kv::test {
namespace {

// Three source buttons, a group button and a formula button of 2024 on sub-page 1.
class MeerdereButtons : public ::testing::Test {
protected:
  // The builder works on book, so book has to stay declared before builder: members are
  // initialised in declaration order, whatever this list says.
  MeerdereButtons() : builder(book, 2024, 2024) {
    for (const char* naam : {"Bank", "Spaar", "Huur"}) bronnen.push_back(builder.Bron(naam, 1));
    fonds = builder.Fonds("Fonds");
    groep = GroepBuilder(book).Groep("Wonen", 2024, {bronnen[2]});
    WFormula f;
    f.Naam = "Som";
    f.Jaar = 2024;
    formule = book.Formules.Add(f);
    // A factor other than 1 and two different scroll offsets make a stored coordinate differ from
    // its screen coordinate, and make a mix-up of the horizontal and vertical scroll visible.
    g.PPIFactor = 1.25f;
    g.Sheet = {1800, 1000};
    g.HScroll = 20;
    g.VScroll = 10;
  }

  // Only the fields that the commands here depend on are set; the rest keep their defaults. A fund
  // button also needs Fields.BelfondsNr, which the caller fills in afterwards. ListIndex counts
  // from 1 in these tests, unlike the position in the vector.
  TMultiButton Button(uint8_t kind, int index, int listIndex, int left, int top, int width = 100, int height = 30) {
    TMultiButton b;
    b.Fields.Kind = kind;
    b.Fields.Index = index;
    b.Fields.ListIndex = listIndex;
    b.Left = left;
    b.Top = top;
    b.Width = width;
    b.Height = height;
    return b;
  }
  // Puts source button i at place i with ListIndex i + 1. At most three places may be given,
  // because bronnen holds three sources and the subscript is not range checked.
  std::vector<TMultiButton> Sources(std::initializer_list<std::pair<int, int>> places) {
    std::vector<TMultiButton> v;
    int i = 0;
    for (auto [left, top] : places) {
      v.push_back(Button(bkBron, bronnen[static_cast<std::size_t>(i)], i + 1, left, top));
      ++i;
    }
    return v;
  }
  // Reads the record in the book, not the on-screen button, so a check through it proves that a
  // command stored its result.
  const WBronnen& Bron(std::size_t i) const { return book.Bronnen[bronnen[i]]; }

  ScriptedDialogHost host;
  Book book;
  BookBuilder builder;
  std::vector<int> bronnen;
  int fonds = 0, groep = 0, formule = 0;
  TPlaatsGeometry g;
};

// The cases share one book, so records keep what an earlier command stored. That does no harm,
// since every case starts from fresh on-screen buttons and checks only the stored coordinate its
// own command changes.
TEST_F(MeerdereButtons, PositionCommandsMoveTheButtonsAndStoreTheChangedCoordinate) {
  struct Case {
    uint8_t code;
    std::vector<std::pair<int, int>> before;  // left, top (width 100, height 30)
    std::vector<std::pair<int, int>> after;
  } cases[] = {
      {mbAlignLeft, {{40, 5}, {100, 60}, {250, 90}}, {{40, 5}, {40, 60}, {40, 90}}},
      {mbAlignRight, {{40, 5}, {100, 60}, {250, 90}}, {{250, 5}, {250, 60}, {250, 90}}},
      {mbAlignTop, {{40, 5}, {100, 60}, {250, 90}}, {{40, 5}, {100, 5}, {250, 5}}},
      {mbAlignBottom, {{40, 5}, {100, 60}, {250, 90}}, {{40, 90}, {100, 90}, {250, 90}}},
      // Ordered by top 10, 50, 200: gap (230 - 10 - 90) / 2 = 65.
      {mbSpaceVert, {{0, 10}, {0, 200}, {0, 50}}, {{0, 10}, {0, 200}, {0, 105}}},
      // Widths 100: gap (350 - 0 - 300) / 2 = 25; the list order is kept.
      {mbSpaceHorz, {{250, 0}, {0, 0}, {40, 0}}, {{250, 0}, {0, 0}, {125, 0}}},
      // Centres 90, 150, 300: mean 180.
      {mbCenterVert, {{40, 0}, {100, 0}, {250, 0}}, {{130, 0}, {130, 0}, {130, 0}}},
      // Centres 25, 55, 115: mean 65.
      {mbCenterHorz, {{0, 10}, {0, 40}, {0, 100}}, {{0, 50}, {0, 50}, {0, 50}}},
  };
  // As an example, mbSpaceVert keeps the outer buttons at 10 and 200 and puts the middle one at 10
  // + 30 + 65 = 105. For mbCenterVert the mean centre 180 less half the width of 100 gives a Left
  // of 130.
  for (const Case& c : cases) {
    std::vector<TMultiButton> v;
    for (std::size_t i = 0; i < c.before.size(); ++i)
      v.push_back(Button(bkBron, bronnen[i], static_cast<int>(i) + 1, c.before[i].first, c.before[i].second));
    ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, c.code, {})) << int(c.code);
    // True for commands that change Left. Mind the centring pair: mbCenterVert lines the buttons
    // up on a vertical axis and so changes Left, while mbCenterHorz changes Top.
    const bool x = c.code == mbAlignLeft || c.code == mbAlignRight || c.code == mbSpaceHorz || c.code == mbCenterVert;
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].Left, c.after[i].first) << int(c.code) << " button " << i;
      EXPECT_EQ(v[i].Top, c.after[i].second) << int(c.code) << " button " << i;
      if (x) {
        EXPECT_EQ(Bron(i).ButtonX[YearSlot(2024)], StoredCoordinate(c.after[i].first, g.HScroll, g.PPIFactor));
      } else {
        EXPECT_EQ(Bron(i).ButtonY[YearSlot(2024)], StoredCoordinate(c.after[i].second, g.VScroll, g.PPIFactor));
      }
    }
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(MeerdereButtons, AlignLeftStoresLeftPlusScrollOverThePPIFactor) {
  std::vector<TMultiButton> v = Sources({{40, 0}, {100, 50}, {250, 100}});
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, mbAlignLeft, {}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(v[i].Left, 40);
    EXPECT_EQ(Bron(i).ButtonX[YearSlot(2024)], 48);  // (40 + 20) / 1.25
  }
}

TEST_F(MeerdereButtons, CentringRaisesTheCentreSoNoButtonStartsBeforeZero) {
  // Centres 20 and 300: mean 160; the 400 wide button needs a centre of 200.
  std::vector<TMultiButton> v = {Button(bkBron, bronnen[0], 1, 0, 0, 40), Button(bkBron, bronnen[1], 2, 100, 0, 400)};
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, mbCenterVert, {}));
  // The 40 wide button is expected around the mean itself, 160 - 20 = 140. The 400 wide one would
  // start at 160 - 200 = -40 and is expected at 0.
  EXPECT_EQ(v[0].Left, 140);
  EXPECT_EQ(v[1].Left, 0);
}

TEST_F(MeerdereButtons, ButtonsOnTwoSubPagesRefusePositionsButTakeTheirLook) {
  std::vector<TMultiButton> v = Sources({{40, 0}, {100, 50}});
  // The first button keeps its default sub-page, so the two now differ. That alone has to block
  // the position commands, whatever the coordinates are.
  v[1].Fields.SubPagina = 2;
  // Taken before the loop, so the check after it shows that none of the refused commands wrote to
  // the record.
  const int16_t storedX = Bron(0).ButtonX[YearSlot(2024)];
  for (uint8_t code : {mbAlignLeft, mbAlignRight, mbAlignTop, mbAlignBottom, mbSpaceVert, mbSpaceHorz, mbCenterVert,
                       mbCenterHorz, mbMoveTogether}) {
    // The box count must restart for each code, otherwise the expectation of exactly one message
    // would fail from the second command on.
    host.Clear();
    EXPECT_FALSE(BewerkMeerdereButtons(book, 2024, g, v, code, {})) << int(code);
    ASSERT_EQ(host.Count(), 1u) << int(code);
    EXPECT_EQ(host.LastBox().message,
              "De geselecteerde funktie kan niet uitgevoerd worden op buttons op verschillende subpagina's!");
  }
  EXPECT_EQ(v[0].Left, 40);
  EXPECT_EQ(v[1].Left, 100);
  EXPECT_EQ(Bron(0).ButtonX[YearSlot(2024)], storedX);

  host.Clear();
  TMultiButtonValues values;
  values.Kleur = 0x00FF00;
  values.Width = 250;
  EXPECT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, mbColor, values));
  EXPECT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, mbWidth, values));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(Bron(1).AchtergrondKleur[YearSlot(2024)], 0x00FF00);
  EXPECT_EQ(Bron(1).ButtonBreedte[YearSlot(2024)], 250);
  // An explicit width ends automatic sizing on the screen button as well as filling ButtonBreedte
  // in the record.
  EXPECT_FALSE(v[1].AutoSize);
}

TEST_F(MeerdereButtons, LookCommandsReachTheRecordOfEachKind) {
  // A fund has two source records: its own, which holds the look of its button, and its price
  // source, whose year font serves as the font of the sub-line.
  const int eigenBron = book.Belfondsen[fonds].BronNr;
  const int koersBron = book.Belfondsen[fonds].KoersBronNr;
  std::vector<TMultiButton> v = {Button(bkBron, bronnen[0], 1, 0, 0), Button(bkBelfonds, eigenBron, 2, 0, 40),
                                 Button(bkGroep, groep, 3, 0, 80), Button(bkFormule, formule, 4, 0, 120)};
  // Index of a fund button is its own source record, so the fund number has to travel separately;
  // through it the price source can be found.
  v[1].Fields.BelfondsNr = fonds;
  TMultiButtonValues values;
  values.Font.fill(7);
  values.Kleur = 0x123456;
  values.Width = 300;
  for (uint8_t code : {mbFont, mbColor, mbWidth}) ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, code, values));
  // Sources keep their look per year and are read through this slot, whereas groups and formulas
  // have a single value without a year.
  const int y = YearSlot(2024);
  EXPECT_EQ(book.Bronnen[bronnen[0]].ButtonFont[y], values.Font);
  EXPECT_EQ(book.Bronnen[eigenBron].ButtonFont[y], values.Font);
  EXPECT_EQ(book.Groepen[groep].ButtonFont, values.Font);
  EXPECT_EQ(book.Formules[formule].ButtonFont, values.Font);
  EXPECT_EQ(book.Bronnen[eigenBron].AchtergrondKleur[y], 0x123456);
  EXPECT_EQ(book.Groepen[groep].ButtonKleur, 0x123456);
  EXPECT_EQ(book.Formules[formule].Achtergrondkleur, 0x123456);
  EXPECT_EQ(book.Groepen[groep].ButtonBreedte, 300);
  EXPECT_EQ(book.Formules[formule].ButtonBreedte, 300);

  // The sub-line font is kept by funds (in their price source's year font) and groups only.
  TMultiButtonValues sub;
  // A fill byte other than the 7 used above lets the checks tell a sub-line font from a main font
  // that was overwritten by mistake.
  sub.Font.fill(9);
  const TFontBytes bankFont = book.Bronnen[bronnen[0]].ButtonFont[y];
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, v, mbFontSub, sub));
  EXPECT_EQ(book.Bronnen[koersBron].ButtonFont[y], sub.Font);
  EXPECT_EQ(book.Groepen[groep].SubFont, sub.Font);
  EXPECT_EQ(book.Bronnen[bronnen[0]].ButtonFont[y], bankFont);
  EXPECT_EQ(book.Formules[formule].ButtonFont, values.Font);
  EXPECT_EQ(v[0].SubFont, sub.Font);  // on the screen only
}

// A command on marked buttons, and its undo, is one change: each listener hears each kind of
// records whose buttons it stored once, and ChangesDone once.
TEST_F(MeerdereButtons, ACommandTellsEachListenerTheKindsItStoredOnce) {
  host.Attach(book);
  const int eigenBron = book.Belfondsen[fonds].BronNr;
  struct Case {
    const char* what;
    std::vector<TMultiButton> buttons;
    uint8_t code;
    std::map<TRecordKind, int> kinds;
  } cases[] = {
      {"a formula's colour", {Button(bkFormule, formule, 1, 0, 0)}, mbColor, {{TRecordKind::Formulas, 1}}},
      {"two formulas aligned",
       {Button(bkFormule, formule, 1, 40, 0), Button(bkFormule, formule, 2, 90, 40)},
       mbAlignLeft,
       {{TRecordKind::Formulas, 1}}},
      {"the font of every kind",
       {Button(bkBron, bronnen[0], 1, 0, 0), Button(bkBron, bronnen[1], 2, 0, 40), Button(bkBelfonds, eigenBron, 3, 0, 80),
        Button(bkGroep, groep, 4, 0, 120), Button(bkFormule, formule, 5, 0, 160)},
       mbFont,
       {{TRecordKind::Sources, 1}, {TRecordKind::Groups, 1}, {TRecordKind::Formulas, 1}}},
  };
  // Addresses the fund button by position, third button of the third case, so reordering the table
  // means changing these subscripts too. Its font lives in a source record, which is why that case
  // expects no separate kind for funds.
  cases[2].buttons[2].Fields.BelfondsNr = fonds;
  TMultiButtonValues values;
  values.Font.fill(7);
  values.Kleur = 0x123456;
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMultiButtonUndo undo;
    // Has to come before the command, which overwrites the very values that the undo must put
    // back.
    FillMultiButtonUndo(undo, c.code, c.buttons, g);
    // The order matters: the first pass runs the command, the second takes it back. New listeners
    // in each pass start counting from zero, so the command's notifications are not added to those
    // of the undo.
    for (bool undoing : {false, true}) {
      test::CountingListener first(book), second(book);
      if (undoing) UndoMultiButtons(book, 2024, g, undo, c.buttons);
      else ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, c.buttons, c.code, values));
      for (const test::CountingListener* l : {&first, &second}) {
        EXPECT_EQ(l->kinds, c.kinds) << (undoing ? "undo" : "command");
        EXPECT_EQ(l->done, 1) << (undoing ? "undo" : "command");
        EXPECT_TRUE(l->sources.empty());
      }
    }
  }
}

TEST_F(MeerdereButtons, MovingTogetherFollowsTheLastButtonThatIsLeftmostOrTopmostSoFar) {
  // Scanned in list order: the first takes the lead, the second is further left, the third
  // higher than every one before it.
  std::vector<TMultiButton> marked = Sources({{100, 50}, {40, 200}, {300, 10}});
  int32_t anchor = 0;
  // A button takes the lead when it beats the smallest Left or the smallest Top so far. Here 40 is
  // less than 100, then 10 is less than 50, so the lead passes from 1 to 2 to 3.
  const TMovedButtons moved = MoveTogetherList(marked, anchor);
  EXPECT_EQ(anchor, 3);
  // One entry more than there are buttons: entries are addressed by the ListIndex counted from 1,
  // so button 2 is found at moved[2].
  ASSERT_EQ(moved.size(), 4u);
  // The expected values equal the right and bottom edges of the first button: 100 + 100 = 200 and
  // 50 + 30 = 80.
  EXPECT_EQ(moved[1].X, 200);
  EXPECT_EQ(moved[1].Y, 80);
  EXPECT_EQ(moved[2].ListIndex, 2);
  // Two buttons where the later one is neither further left nor higher: the first leads.
  marked = Sources({{40, 10}, {100, 50}});
  MoveTogetherList(marked, anchor);
  EXPECT_EQ(anchor, 1);
}

TEST_F(MeerdereButtons, TheFontsOfEachKindAreReadFromTheRecordsTheyAreStoredIn) {
  std::vector<TMultiButton> all = {Button(bkBron, bronnen[0], 1, 0, 0), Button(bkGroep, groep, 2, 0, 0),
                                   Button(bkFormule, formule, 3, 0, 0)};
  TMultiButtonValues v;
  FontRecord rec{"Verdana", 11, 0x000080, 1};
  WriteFontRecord(v.Font.data(), rec);
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, all, mbFont, v));
  rec.Name = "Courier New";
  WriteFontRecord(v.Font.data(), rec);
  // Run after mbFont on the same buttons, so the read back below also shows that the sub-line font
  // does not replace the main font of a source or formula.
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, all, mbFontSub, v));
  for (const TMultiButton& b : all) {
    TFontBytes font, sub;
    RecordFonts(book, 2024, b.Fields, font, sub);
    EXPECT_EQ(ReadFontRecord(font.data()).Name, "Verdana") << int(b.Fields.Kind);
    EXPECT_EQ(ReadFontRecord(sub.data()).Name, b.Fields.Kind == bkGroep ? "Courier New" : "")
        << "only a group (and a fund) keeps a sub-line font";
  }
}

// Both limits are inclusive. A refused text yields 0 in either case, but only a number outside the
// range brings up the warning; text that is no number, or no text, gives 0 silently.
TEST(ButtonWidth, OnlyWidthsFrom100To600AreTaken) {
  ScriptedDialogHost host;
  struct Case {
    const char* text;
    int width;
    bool warned;
  } cases[] = {{"99", 0, true}, {"100", 100, false}, {"600", 600, false}, {"601", 0, true}, {"abc", 0, false}, {"", 0, false}};
  for (const Case& c : cases) {
    host.Clear();
    EXPECT_EQ(CheckButtonWidth(c.text), c.width) << c.text;
    EXPECT_EQ(host.Count(), c.warned ? 1u : 0u) << c.text;
    if (c.warned) {
      EXPECT_EQ(host.LastBox().message, "De buttonbreedte moet tussen 100 en 600 liggen");
    }
  }
}

TEST_F(MeerdereButtons, UndoPutsBackExactlyTheButtonsOfTheLastCommand) {
  // The whole worksheet: three buttons; the first two were marked for the command.
  std::vector<TMultiButton> sheet = Sources({{40, 5}, {100, 60}, {250, 90}});
  // With scroll 20 and factor 1.25 these are 48 and 96. Storing them first makes record and screen
  // agree, so that the values undo computes or restores can be compared with a known start.
  const int16_t x0 = StoredCoordinate(40, g.HScroll, g.PPIFactor);
  const int16_t x1 = StoredCoordinate(100, g.HScroll, g.PPIFactor);
  book.Bronnen[bronnen[0]].ButtonX[YearSlot(2024)] = x0;
  book.Bronnen[bronnen[1]].ButtonX[YearSlot(2024)] = x1;
  std::vector<TMultiButton> marked = {sheet[0], sheet[1]};
  TMultiButtonUndo undo;
  FillMultiButtonUndo(undo, mbAlignRight, marked, g);
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, marked, mbAlignRight, {}));
  // The command changed the copies in marked, not the worksheet, so the new positions are carried
  // over by hand before undo is given the whole sheet.
  sheet[0].Left = marked[0].Left;
  sheet[1].Left = marked[1].Left;
  ASSERT_EQ(sheet[0].Left, 100);
  // The third button moves by hand meanwhile; undo leaves it alone.
  sheet[2].Left = 300;

  const std::vector<int32_t> restored = UndoMultiButtons(book, 2024, g, undo, sheet);
  // Undo reports the list indexes it restored. Button 2 is included although aligning right left
  // it at 100: being marked is what counts, not having moved. The undo is empty afterwards.
  EXPECT_EQ(restored, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(sheet[0].Left, 40);
  EXPECT_EQ(sheet[1].Left, 100);
  EXPECT_EQ(sheet[2].Left, 300);
  EXPECT_EQ(book.Bronnen[bronnen[0]].ButtonX[YearSlot(2024)], x0);
  EXPECT_EQ(book.Bronnen[bronnen[1]].ButtonX[YearSlot(2024)], x1);
  EXPECT_TRUE(undo.Empty());

  // A width undone: a button that sized itself does so again.
  marked = {sheet[0]};
  FillMultiButtonUndo(undo, mbWidth, marked, g);
  TMultiButtonValues values;
  values.Width = 400;
  ASSERT_TRUE(BewerkMeerdereButtons(book, 2024, g, marked, mbWidth, values));
  // Copies the whole button, so the sheet also takes over the cleared AutoSize that undo must set
  // again.
  sheet[0] = marked[0];
  UndoMultiButtons(book, 2024, g, undo, sheet);
  EXPECT_TRUE(sheet[0].AutoSize);
  EXPECT_EQ(book.Bronnen[bronnen[0]].ButtonBreedte[YearSlot(2024)], 0);
}

TEST(ModeActions, SetTheStateAndClearTheSelectionButNotTheFormula) {
  TFixedClock clock(EncodeDate(2024, 5, 1));
  Session s(clock);
  struct Case {
    const char* name;
    int state;
  } cases[] = {{"st_BronVerplaats", 0},   {"st_BronWijzig", 1},       {"st_BronVerwijder", 2},
               {"st_OverschrijvingNieuw", 3}, {"st_VerbindingNieuw", 4}, {"st_VerbindingVerwijder", 5},
               {"st_OverzichtLijst", 6}, {"st_OverzichtJaar", 7},    {"st_OverzichtVerdeling", 10},
               {"St_Maandsaldos", 19},   {"st_jaarsaldos", 20},      {"st_belfinfo", 21},
               {"st_changeSharePrice", 22}, {"st_FormulaDetails", 23}, {"st_budget", 28}};
  for (const Case& c : cases) {
    // 16 is not the state of any listed action, so a matching state below can only come from the
    // click. The selections likewise start at a nonzero value to show which ones are cleared.
    s.AppState = 16;
    s.SelVanBron = s.SelNaarBron = s.SelGroep = s.SelBelfonds = s.SelFormule = 5;
    const TModeAction* a = FindModeAction(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    SBNwBronClick(s, *a);
    EXPECT_EQ(s.AppState, c.state) << c.name;
    EXPECT_EQ(s.SelVanBron + s.SelNaarBron + s.SelGroep + s.SelBelfonds, 0) << c.name;
    EXPECT_EQ(s.SelFormule, 5) << c.name;
    // The lookup by state must lead back to the same action object, which requires that no other
    // action is found first for that state.
    EXPECT_EQ(ModeActionForState(s.AppState), a) << c.name;
  }
  // This action leaves the current state as it was, unlike the ones in the table.
  s.AppState = 6;
  SBNwBronClick(s, *FindModeAction("st_OverschrijvingVerwijder"));
  EXPECT_EQ(s.AppState, 6);
}

class Help : public ::testing::Test {
protected:
  // Binary mode keeps the \r\n line ends exactly as given on every platform. The temporary stream
  // is destroyed at the end of the statement, so the file is flushed and closed before a test
  // reads it.
  void Write(const std::string& text) {
    std::ofstream(folder + "HelpIDs.txt", std::ios::binary) << text;
  }
  ScriptedDialogHost host;
  TempDir dir;
  // Must follow dir, from which it is initialised. The closing slash is needed because file names
  // are appended directly.
  std::string folder = dir.Path().string() + "/";
};

TEST_F(Help, AContextOpensItsPageAndAnUnknownOneTheGeneralPage) {
  // The number 3110 occurs twice on purpose: the first row wins, so Hoofdscherm is expected and
  // Dubbel is not.
  Write("110\tLinkerwerkbalk\r\n3110\tHoofdscherm\r\n3110\tDubbel\r\n");
  EXPECT_EQ(HelpPageURL(folder, "https://h/help/", 3110), "https://h/help/Hoofdscherm.html");
  EXPECT_EQ(HelpPageURL(folder, "https://h/help/", 110), "https://h/help/Linkerwerkbalk.html");
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(HelpPageURL(folder, "https://h/help/", 4020), "https://h/help/Kasvolo.html");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Onbekende Hulp ID \"4020\". Hulpfile wordt geopend met standaard instellingen.");
}

TEST_F(Help, AMissingTableOrABadNumberIsReportedAndOpensNothing) {
  // No table has been written yet, so this call meets a missing file: one message and an empty
  // result, not the general page that an unknown number gets.
  EXPECT_EQ(HelpPageURL(folder, "https://h/help/", 3110), "");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("HelpIDs.txt"), std::string::npos);
  EXPECT_NE(host.LastBox().message.find("ApplOnHelp"), std::string::npos);
  host.Clear();
  // The bad number stands before the requested row, and the lookup gives up there instead of
  // skipping to the valid 3110.
  Write("110\tLinkerwerkbalk\r\nabc\tFout\r\n3110\tHoofdscherm\r\n");
  EXPECT_EQ(HelpPageURL(folder, "https://h/help/", 3110), "");
  EXPECT_EQ(host.Count(), 1u);
}

}  // namespace
TEST_F(Help, AShippedPageOpensFromTheHelpFolderAndAnyOtherFromTheWebSite) {
  const std::string help = folder + "mijn hulp/";
  std::filesystem::create_directories(help);
  std::ofstream(help + "Hoofdscherm.html") << "<html></html>";
  Write("3110\tHoofdscherm\r\n4020\tOverschrijvingenLijst\r\n");
  // A page present in the help folder takes precedence over the web address. Page 4020 is in the
  // table but has no file there, and an empty help folder also leads to the web site.
  EXPECT_EQ(HelpPageURL(folder, help, "https://h/help/", 3110), FileURL(help + "Hoofdscherm.html"));
  // Literal results pin down the escaping, which the comparison above takes for granted. Slashes
  // stay, doubled ones included, and a character outside ASCII is escaped per UTF-8 byte, so é
  // becomes %C3%A9.
  EXPECT_EQ(FileURL("/a b/#c%.html"), "file:///a%20b/%23c%25.html");
  EXPECT_EQ(FileURL("/m//n \xC3\xA9/"), "file:///m//n%20%C3%A9/");
  EXPECT_EQ(HelpPageURL(folder, help, "https://h/help/", 4020), "https://h/help/OverschrijvingenLijst.html");
  EXPECT_EQ(HelpPageURL(folder, "", "https://h/help/", 3110), "https://h/help/Hoofdscherm.html");
  EXPECT_EQ(host.Count(), 0u);
}

// Every page the shipped table names is shipped, and so is every page a shipped page links to.
TEST(ShippedHelp, EveryNamedAndLinkedPageIsThere) {
  const std::filesystem::path share = test::ShareDir();
  std::ifstream table(share / "HelpIDs.txt", std::ios::binary);
  ASSERT_TRUE(table);
  // The general page for unknown numbers is opened without a table row, so it is added by hand to
  // be checked with the rest.
  std::set<std::string> named{"Kasvolo"};
  std::string line;
  while (std::getline(table, line)) {
    // Binary reading leaves the \r of a \r\n line end in place; without this it would become part
    // of the page name and no file would match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    named.insert(line.substr(tab + 1));
  }
  // Keeps the loop below from passing merely because the table was read as nearly empty.
  EXPECT_GE(named.size(), 10u);
  for (const std::string& page : named)
    EXPECT_TRUE(std::filesystem::is_regular_file(share / "help" / (page + ".html"))) << page;
  for (const auto& entry : std::filesystem::directory_iterator(share / "help")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
      // The 6 is the length of href=" including the quote. With a match at 10 and the closing
      // quote at 22, the target starts at 16 and has 22 - 10 - 6 = 6 characters. The whole target
      // must be a file in the help folder, so a link with an anchor or to a web site fails this
      // test.
      const std::string target = text.substr(at + 6, text.find('"', at + 6) - at - 6);
      EXPECT_TRUE(std::filesystem::is_regular_file(share / "help" / target)) << entry.path() << " -> " << target;
    }
  }
}

}  // namespace kv::test
