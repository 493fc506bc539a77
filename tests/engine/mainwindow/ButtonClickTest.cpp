// What a click on a worksheet button does in each application state: the selection slots, the
// two-click booking, connections, the copy shortcuts, refusals, and the windows it asks for.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WerkbladBook.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZButtonClick.h"
#include "engine/mainwindow/KZVerbindingen.h"

namespace kv {
namespace {

// A built button as the click handling sees it: the base button presses it, or toggles the
// mark of the line the test says is under the mouse.
class FakeButton : public TClickButton {
  // A reference, not a copy: a test can change the amount in the built button after the fakes are
  // made and the click sees the new value. The list of built buttons must therefore outlive the
  // fakes and may not be rebuilt under them.
  const TWerkbladButton& button_;

public:
  explicit FakeButton(const TWerkbladButton& built) : button_(built), marks(built.Data.LineCount(), false) {}

  const TWerkbladButtonFields& Fields() const override { return button_; }
  // A hit line toggles its mark and leaves the button up; a hit on the button itself presses it.
  // Pressing an already pressed button keeps it down, so a button that must come up depends on the
  // click handling to call SetDown(false).
  void BaseMouseDown() override {
    if (hit >= 0)
      marks[static_cast<std::size_t>(hit)] = !marks[static_cast<std::size_t>(hit)];
    else
      down = true;
  }
  int HitLine() const override { return hit; }
  bool Down() const override { return down; }
  void SetDown(bool d) override { down = d; }
  bool StayUpOnClick() const override { return stayUp; }
  void UnselectLines() override { marks.assign(marks.size(), false); }
  double Bedrag() const override { return button_.Data.Bedrag; }
  std::string LineBedragText(int line) const override {
    return button_.Data.BronBedragen[static_cast<std::size_t>(line)];
  }
  void SetPopupFlag(bool on) override { popupFlag = on; }

  bool AnyMark() const {
    for (bool m : marks)
      if (m) return true;
    return false;
  }

  // The line under the mouse counted from 0, or -1 for the button itself. Click sets it anew each
  // time, so a line from an earlier click does not linger.
  int hit = -1;
  bool down = false;
  bool stayUp = false;
  bool popupFlag = false;
  std::vector<bool> marks;
};

// The fixture plays each outside role itself: the host for sounds and clipboard, the main window's
// commands and the sheet that draws connections. Calls are recorded instead of carried out, so a
// test can compare what a click asked for and in which order.
class ButtonClick : public ::testing::Test,
                    public test::WerkbladBook,
                    public TClickHost,
                    public TButtonCommands,
                    public TVerbindingSheet {
protected:
  // Element 0 of the built list is skipped, because buttons are numbered from 1. The fake of
  // button i is therefore fakes[i - 1], a shift that Knop and Release both apply.
  ButtonClick() {
    Build();
    for (std::size_t i = 1; i < buttons.size(); ++i) fakes.emplace_back(buttons[i]);
  }

  FakeButton& Knop(int listIndex) { return fakes[static_cast<std::size_t>(listIndex - 1)]; }

  // Each click gets a new context, so whatever must last from the first click to the second lives
  // in the session, the worksheet state or the buttons. The context receives the fixture twice, as
  // the host and as the pointer to the commands.
  void Click(int listIndex, int line = -1, TMouseKnop knop = TMouseKnop::mkLinks, TShiftKeys shift = {}) {
    FakeButton& b = Knop(listIndex);
    b.hit = line;
    TClickContext ctx{book, session, state, *this, this};
    ButtonMouseDown(ctx, b, knop, shift);
  }

  // Checks the five selection slots together. A click that ends, refuses or cancels an action must
  // leave none filled, since the next click would otherwise be taken as the second half of it.
  bool NothingSelected() const {
    return session.SelVanBron == 0 && session.SelNaarBron == 0 && session.SelGroep == 0 && session.SelBelfonds == 0 &&
           session.SelFormule == 0;
  }

  // TClickHost
  void Beep() override { ++beeps; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  bool CalculatorVisible() const override { return calculatorShown; }
  void CalculatorEnterValue(double value) override { calculator.push_back(value); }
  void SetButtonsStayUp(bool value) override { calls.push_back("SetButtonsStayUp(" + std::to_string(value) + ")"); }
  void SetButtonsExpansion(bool value) override {
    calls.push_back("SetButtonsExpansion(" + std::to_string(value) + ")");
  }
  void UpdateStatusBar() override { ++statusUpdates; }
  TVerbindingSheet& Verbindingen() override { return *this; }

  // TVerbindingSheet
  int ButtonEnd(int end) const override { return VerbindingButtonEnd(state, Fields(), end); }
  int ButtonSubPagina(int end) const override { return VerbindingSubPagina(state, Fields(), end); }
  // Looks up the button that belongs to an end point, which may be a source or a group with its
  // offset, and lets it come up. A result of 0 means that no button on the sheet belongs to it,
  // and nothing happens.
  void Release(int end) override {
    const int i = FindVerbindingButton(state, Fields(), end);
    if (i > 0) fakes[static_cast<std::size_t>(i - 1)].down = false;
  }
  void Draw(const WVerbindingen& v) override { drawn.push_back({v.VanBron, v.NaarBron}); }
  void RedrawVerbindingen() override { ++redraws; }

  // TButtonCommands
  void Call(const std::string& text) { calls.push_back(text); }
  // Writes arguments as a comma-separated list in brackets. Booleans pass through as numbers, so a
  // call with source 5, true and 2 reads "(5,1,2)", which is how the expected texts in the tests
  // are to be read.
  static std::string Args(std::initializer_list<int> args) {
    std::string s;
    for (int a : args) s += (s.empty() ? "" : ",") + std::to_string(a);
    return "(" + s + ")";
  }
  void PaintBoxClick(TClickButton& b) override { Call("PaintBoxClick" + Args({b.Fields().ListIndex})); }
  void ShowPopup(TButtonPopup menu, TClickButton& b) override {
    // The flag is read at the moment the popup is asked for, because it is switched off again
    // before the click ends. Reading it afterwards could not tell whether it had ever been on. The
    // cast holds because each button clicked here is a FakeButton.
    popupWasFlagged = static_cast<FakeButton&>(b).popupFlag;
    Call("ShowPopup" + Args({static_cast<int>(menu)}));
  }
  void CreateOS(int van, int naar) override { Call("CreateOS" + Args({van, naar})); }
  void EditBronnen(int bron) override { Call("EditBronnen" + Args({bron})); }
  void EditBelfondsen(int f, int mode) override { Call("EditBelfondsen" + Args({f, mode})); }
  void DeleteBron(int bron, bool ask, int mode) override { Call("DeleteBron" + Args({bron, ask, mode})); }
  void EditGroepen(int g, int mode) override { Call("EditGroepen" + Args({g, mode})); }
  void ShowFormuleEditor(int f, bool del, bool isNew, bool refresh, int year) override {
    Call("ShowFormuleEditor" + Args({f, del, isNew, refresh, year}));
  }
  void ShowOverLijst(int mode, int nr) override { Call("ShowOverLijst" + Args({mode, nr})); }
  void ShowBronGroepOverzicht(bool isBron, bool verdeling, bool view, int nr) override {
    Call("ShowBronGroepOverzicht" + Args({isBron, verdeling, view, nr}));
  }
  void ShowMaandsaldos(int bron, int mode) override { Call("ShowMaandsaldos" + Args({bron, mode})); }
  void ShowGroepMaandsaldos(int g) override { Call("ShowGroepMaandsaldos" + Args({g})); }
  void ShowBronSaldos(int bron, int mode) override { Call("ShowBronSaldos" + Args({bron, mode})); }
  void ShowGroepSaldos(int g) override { Call("ShowGroepSaldos" + Args({g})); }
  void ShowCompBelf(int mode, int f) override { Call("ShowCompBelf" + Args({mode, f})); }
  void NewKoerswijziging(int f) override { Call("NewKoerswijziging" + Args({f})); }
  void ShowFormulaList(int f) override { Call("ShowFormulaList" + Args({f})); }
  void ShowWijzigBudget(int bron, int year) override { Call("ShowWijzigBudget" + Args({bron, year})); }

  std::vector<FakeButton> fakes;
  std::vector<std::string> calls;
  std::vector<std::pair<int, int>> drawn;
  int beeps = 0;
  int statusUpdates = 0;
  int redraws = 0;
  bool calculatorShown = false;
  bool popupWasFlagged = false;
  std::vector<double> calculator;
  std::string clipboard;
};

// Buttons of the fixture: 1 fund, 2 group (Huur, Gas), 3 bank account, 4 formula.
constexpr int kFonds = 1, kGroep = 2, kBank = 3, kFormule = 4;

// --- The two-click booking (state 3) -------------------------------------------------------------

TEST_F(ButtonClick, TheSameSourceTwiceCancels) {
  // The first click fills the from slot and leaves the button pressed as a sign of it. The second
  // finds the same source there, so it empties the slots and releases the button instead of asking
  // for a transaction.
  Click(kBank);
  EXPECT_EQ(session.SelVanBron, bank);
  EXPECT_TRUE(Knop(kBank).down) << "the from source stays pressed";
  Click(kBank);
  EXPECT_TRUE(NothingSelected());
  EXPECT_FALSE(Knop(kBank).down);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonClick, TwoSourcesAskForANewTransactionAndEmptyTheSlots) {
  Click(kGroep, 0);  // Huur, a line of the group
  EXPECT_EQ(session.SelVanBron, huur);
  Click(kBank);
  // (The worksheet follows the booking from the book's channel; the click asks for nothing more.)
  EXPECT_EQ(calls, (std::vector<std::string>{"CreateOS(" + std::to_string(huur) + "," + std::to_string(bank) + ")"}));
  EXPECT_TRUE(NothingSelected());
  EXPECT_FALSE(Knop(kBank).down);
}

TEST_F(ButtonClick, AWholeGroupCannotTakePartInATransaction) {
  // A group as such is not a source and cannot be an end of a booking, though a line of it can.
  // The base button has already pressed itself by then, so the refusal must also let it come up.
  Click(kGroep);
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(Knop(kGroep).down);
  EXPECT_TRUE(NothingSelected());
}

TEST_F(ButtonClick, AFundGivesItsOwnSourceOrTheSourceOfTheLineClicked) {
  Click(kFonds, 1);  // the second line: the source at byte 54 of the fund record
  EXPECT_EQ(session.SelVanBron, book.Belfondsen[fonds].DividendBronNr);
  EXPECT_EQ(session.SelBelfonds, fonds);
  Click(kFonds, 1);  // the same line again cancels
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(session.SelNaarBron, 0);
  EXPECT_FALSE(Knop(kFonds).AnyMark());
  Click(kFonds);
  EXPECT_EQ(session.SelVanBron, fondsBron);
}

TEST_F(ButtonClick, AFormulaIsRefusedOutsideItsStates) {
  Click(kFormule);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(session.SelFormule, 0);
  session.AppState = asWijzig;
  Click(kFormule);
  EXPECT_EQ(calls.back(), "ShowFormuleEditor(" + std::to_string(formule) + ",0,0,1,0)");
  session.AppState = asFormuleDetails;
  Click(kFormule);
  EXPECT_EQ(calls.back(), "ShowFormulaList(" + std::to_string(formule) + ")");
}

// --- Connections (states 4 and 5) ----------------------------------------------------------------

TEST_F(ButtonClick, AGroupThenASourceMakesAConnectionFromTheGroup) {
  session.AppState = asNieuweVerbinding;
  Click(kGroep);
  // The group is kept in the from slot with kGroepVerbinding added, and the group slot is emptied.
  // Both kinds of end point thus fit in one slot and go into the connection record unchanged.
  EXPECT_EQ(session.SelVanBron, kGroepVerbinding + groep);
  EXPECT_EQ(session.SelGroep, 0);
  EXPECT_TRUE(Knop(kGroep).down);
  Click(kBank);
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  const WVerbindingen& v = book.Verbindingen[1];
  EXPECT_EQ(v.VanBron, kGroepVerbinding + groep);
  EXPECT_EQ(v.NaarBron, bank);
  EXPECT_EQ(v.Jaar, kYear);
  EXPECT_EQ(drawn.size(), 1u) << "drawn at once";
  EXPECT_TRUE(NothingSelected());
  EXPECT_FALSE(Knop(kGroep).down);
}

TEST_F(ButtonClick, BothDirectionsMayExistButNotTwiceTheSame) {
  session.AppState = asNieuweVerbinding;
  // The clicks work in pairs: bank to fund, then fund to bank. The order of the ends counts, so
  // these are two different connections and neither brings up a message.
  Click(kBank);
  Click(kFonds);
  Click(kFonds);
  Click(kBank);
  ASSERT_EQ(book.Verbindingen.Count(), 2);
  EXPECT_EQ(book.Verbindingen[1].VanBron, bank);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, fondsBron);
  EXPECT_EQ(book.Verbindingen[2].VanBron, fondsBron);
  EXPECT_TRUE(host.Boxes().empty());
  Click(kBank);
  // Clicking a line of the fund gives the fund's own source as the end point, not the source of
  // that line. The pair therefore equals the first connection and is refused, where a literal
  // reading of the line would have added a third.
  Click(kFonds, 2);  // a line of the fund connects the fund
  EXPECT_EQ(book.Verbindingen.Count(), 2);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Verbinding bestaat al!");
}

TEST_F(ButtonClick, TheRefusalsOfAConnection) {
  // Moving the account to sub-page 3 separates it from the fund. The sheet has to be built again
  // for this to count, and the fakes go with it because they refer to the old built buttons.
  book.Bronnen[bank].SubPagina[YearSlot(kYear)] = 3;
  buttons.clear();
  fakes.clear();
  Build();
  for (std::size_t i = 1; i < buttons.size(); ++i) fakes.emplace_back(buttons[i]);
  session.AppState = asNieuweVerbinding;
  struct Case {
    int first, firstLine, second, secondLine;
    const char* message;
  };
  const Case cases[] = {
      {kGroep, 0, kGroep, 1, "VanBron-button is gelijk aan NaarBron-button! Geen verbinding aangemaakt."},
      {kFonds, -1, kBank, -1,
       "Bronnen/Groepen bevinden zich op verschillende subpagina's! Geen verbinding aangemaakt."},
  };
  for (const Case& c : cases) {
    host.Clear();
    Click(c.first, c.firstLine);
    Click(c.second, c.secondLine);
    ASSERT_EQ(host.Count(), 1u) << c.message;
    EXPECT_EQ(host.LastBox().message, c.message);
    EXPECT_TRUE(NothingSelected());
  }
  // Two equal end points never come from two clicks (the second cancels); the connection
  // window can give them.
  host.Clear();
  // Called directly, because a second click on the same source cancels the selection before a
  // connection is tried. The check on equal end points must therefore sit in AddVerbinding itself
  // and not in the click handling.
  EXPECT_FALSE(AddVerbinding(book, bank, bank, kYear, *this));
  EXPECT_EQ(host.LastBox().message, "VanBron/Groep en NaarBron/Groep zijn gelijk! Geen verbinding aangemaakt.");
  EXPECT_EQ(book.Verbindingen.Count(), 0);
}

TEST_F(ButtonClick, DeletingByClicksRemovesTheConnection) {
  session.AppState = asNieuweVerbinding;
  Click(kGroep);
  Click(kBank);
  Click(kBank);
  Click(kFonds);
  ASSERT_EQ(book.Verbindingen.Count(), 2);
  session.AppState = asVerwijderVerbinding;
  // The ends are clicked in the order in which the connection was made, group first. It was the
  // first of two, so after its removal the other one moves to index 1.
  Click(kGroep);
  Click(kBank);
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].VanBron, bank);
  EXPECT_GE(redraws, 1);
}

// --- The copy shortcuts --------------------------------------------------------------------------

TEST_F(ButtonClick, CtrlCopiesTheAmountWithTwoDecimals) {
  buttons[kBank].Data.Bedrag = 1234.5;
  // The second of the three flags is Ctrl and the first is Shift. The amount 1234.5 becomes
  // "1234,50": always two decimals, a decimal comma and no thousands separator.
  Click(kBank, -1, TMouseKnop::mkLinks, {false, true, false});
  EXPECT_EQ(clipboard, "1234,50");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Bedrag \"1234,50\" naar klembord gekopieerd.");
  EXPECT_EQ(host.LastBox().caption, "Informatie");
  EXPECT_FALSE(Knop(kBank).down);
  EXPECT_TRUE(NothingSelected()) << "no state action follows";
}

TEST_F(ButtonClick, CtrlOnALineCopiesTheLinesAmountIntoAShownCalculator) {
  calculatorShown = true;
  // A line holds its amount as formatted text, not as a number. "-1.234,56" has to be read back
  // with the dot as thousands separator, giving -1234.56 for the calculator and "-1234,56" for the
  // clipboard. The mark set by the press is undone as well.
  buttons[kGroep].Data.BronBedragen[1] = "-1.234,56";
  Click(kGroep, 1, TMouseKnop::mkLinks, {false, true, false});
  EXPECT_EQ(calculator, std::vector<double>{-1234.56});
  EXPECT_EQ(clipboard, "-1234,56");
  EXPECT_EQ(host.Count(), 0u) << "no message when the calculator takes it";
  EXPECT_FALSE(Knop(kGroep).AnyMark());
}

TEST_F(ButtonClick, ShiftCopiesTheAccountNumberOfTheSourceOnly) {
  // With both kinds of account number filled in, the IBAN is the one copied. A formula has no
  // account and a source without a number has nothing to copy; the clipboard then stays as it was,
  // and for the formula no message appears.
  book.Bronnen[bank].Rekeningnummer = 417164300;
  book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
  Click(kBank, -1, TMouseKnop::mkLinks, {true, false, false});
  EXPECT_EQ(clipboard, "NL91ABNA0417164300");
  EXPECT_EQ(host.LastBox().message, "Rekeningnummer \"NL91ABNA0417164300\" naar klembord gekopieerd.");
  clipboard.clear();
  host.Clear();
  Click(kFormule, -1, TMouseKnop::mkLinks, {true, false, false});
  EXPECT_EQ(clipboard, "");
  EXPECT_EQ(host.Count(), 0u);
  Click(kGroep, 0, TMouseKnop::mkLinks, {true, false, false});  // Huur has no account number
  EXPECT_EQ(clipboard, "");
}

// --- Other states and mouse buttons -----------------------------------------------------------

TEST_F(ButtonClick, TheWindowsOfTheStateActions) {
  struct Case {
    uint8_t state;
    int button;
    int line;
    std::string call;
  };
  const std::string b = std::to_string(bank), g = std::to_string(groep), f = std::to_string(fonds);
  const Case cases[] = {
      {asWijzig, kBank, -1, "EditBronnen(" + b + ")"},
      {asWijzig, kFonds, -1, "EditBelfondsen(" + f + ",0)"},
      {asWijzig, kGroep, -1, "EditGroepen(" + g + ",0)"},
      {asVerwijder, kBank, -1, "DeleteBron(" + b + ",1,2)"},
      {asVerwijder, kFonds, -1, "EditBelfondsen(" + f + ",1)"},
      {asVerwijder, kGroep, -1, "EditGroepen(" + g + ",1)"},
      {asOverzichtLijst, kBank, -1, "ShowOverLijst(6," + b + ")"},
      {asOverzichtLijst, kGroep, -1, "ShowOverLijst(9," + g + ")"},
      {asJaaroverzicht, kBank, -1, "ShowBronGroepOverzicht(1,0,1," + b + ")"},
      {asJaaroverzicht, kGroep, -1, "ShowBronGroepOverzicht(0,0,1," + g + ")"},
      {asVerdeling, kGroep, 1, "ShowBronGroepOverzicht(1,1,1," + std::to_string(gas) + ")"},
      {asMaandsaldos, kGroep, -1, "ShowGroepMaandsaldos(" + g + ")"},
      {asJaarsaldos, kBank, -1, "ShowBronSaldos(" + b + ",0)"},
      {asBelfondsInfo, kFonds, -1, "ShowCompBelf(1," + f + ")"},
      {asKoerswijziging, kFonds, -1, "NewKoerswijziging(" + f + ")"},
      {asBudget, kGroep, 0, "ShowWijzigBudget(" + std::to_string(huur) + "," + std::to_string(kYear) + ")"},
  };
  // All cases share one session, so each click must leave the from slot empty or the next case
  // would start with a selection. Only the first recorded call is compared, because others may
  // follow it.
  for (const Case& c : cases) {
    calls.clear();
    session.AppState = c.state;
    Click(c.button, c.line);
    ASSERT_FALSE(calls.empty()) << c.call;
    EXPECT_EQ(calls.front(), c.call);
    EXPECT_EQ(beeps, 0) << c.call;
    EXPECT_EQ(session.SelVanBron, 0) << c.call;
  }
}

TEST_F(ButtonClick, FundStatesRefuseAnythingButAFund) {
  for (uint8_t s : {asBelfondsInfo, asKoerswijziging}) {
    session.AppState = s;
    // Beeps add up over the whole test, so the count starts again for each state. Two refused
    // clicks, on an account and on a group, then give exactly 2.
    beeps = 0;
    Click(kBank);
    Click(kGroep);
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(calls.empty());
  }
}

TEST_F(ButtonClick, TheBudgetOfAnAccountIsRefusedWithAMessage) {
  session.AppState = asBudget;
  Click(kBank);
  EXPECT_EQ(host.LastBox().message, "Budget wijzigen: Dit is geen inkomsten- of uitgavenbron!");
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonClick, AMiddleClickOpensTheListOfWhatWasClickedWhateverTheState) {
  Click(kBank, -1, TMouseKnop::mkMidden);
  EXPECT_EQ(calls.front(), "ShowOverLijst(6," + std::to_string(bank) + ")");
  EXPECT_TRUE(NothingSelected());
  calls.clear();
  // With a from source already chosen, a middle click on another button opens that button's list
  // and does not complete the booking. SetButtonsStayUp(1) follows the list.
  Click(kGroep, 0);  // Huur chosen as from source
  Click(kBank, -1, TMouseKnop::mkMidden);
  EXPECT_EQ(calls.front(), "ShowOverLijst(6," + std::to_string(bank) + ")");
  EXPECT_EQ(calls[1], "SetButtonsStayUp(1)");
  calls.clear();
  session.AppState = asJaaroverzicht;
  Click(kGroep, -1, TMouseKnop::mkMidden);
  EXPECT_EQ(calls.front(), "ShowOverLijst(9," + std::to_string(groep) + ")");
}

TEST_F(ButtonClick, ARightClickMakesAHeldToSourceTheFromSourceBeforeThePopup) {
  Click(kGroep, 0);  // from source Huur
  // The rent is already the from source, so this click first makes the bank the to source. Before
  // the popup opens it is moved to the from slot, so that the menu's actions apply to the button
  // that was right-clicked and not to the earlier one.
  Click(kBank, -1, TMouseKnop::mkRechts);
  EXPECT_EQ(calls.front(), "ShowPopup(0)");
  EXPECT_TRUE(popupWasFlagged);
  EXPECT_FALSE(Knop(kBank).popupFlag);
  EXPECT_FALSE(Knop(kBank).down);
  EXPECT_EQ(session.SelVanBron, bank) << "the to source became the from source";
  calls.clear();
  Click(kGroep, -1, TMouseKnop::mkRechts);
  EXPECT_EQ(calls.front(), "ShowPopup(2)");
  // Slot 0 of the index table holds the list index of the group's button. The moving state fills
  // the same slot.
  EXPECT_EQ(state.ButtonIndexByBron[0], kGroep);
  calls.clear();
  Click(kGroep, 1, TMouseKnop::mkRechts);
  EXPECT_EQ(calls.front(), "ShowPopup(0)") << "a member line has the source's menu";
  calls.clear();
  Click(kFormule, -1, TMouseKnop::mkRechts);
  EXPECT_EQ(calls.front(), "ShowPopup(3)");
  EXPECT_EQ(session.SelFormule, formule);
}

TEST_F(ButtonClick, MovingState) {
  session.AppState = asVerplaats;
  // The first click in this state only remembers what is being moved: the group, its button index
  // and the last clicked button. Expansion of the buttons is switched off along with it.
  Click(kGroep);
  EXPECT_EQ(session.SelGroep, groep);
  EXPECT_EQ(state.ButtonIndexByBron[0], kGroep);
  EXPECT_EQ(state.LastClickedButton, kGroep);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetButtonsExpansion(0)"), calls.end());
  calls.clear();
  Click(kBank);  // the next click places the group that is being moved
  EXPECT_EQ(calls, std::vector<std::string>{"PaintBoxClick(" + std::to_string(kBank) + ")"});
  EXPECT_EQ(session.SelGroep, groep) << "the worksheet places it";
}

TEST_F(ButtonClick, MarkingSeveralButtons) {
  session.AppState = asMeerdereButtons;
  // In this state a line click has the effect of a click on the whole button. The base button has
  // only toggled the line's mark, so that mark is removed and the button's own state is switched
  // instead: down the first time, up the second, whichever line was hit.
  Click(kGroep, 1);
  EXPECT_TRUE(Knop(kGroep).down) << "a line marks the whole button";
  EXPECT_FALSE(Knop(kGroep).AnyMark());
  Click(kGroep, 0);
  EXPECT_FALSE(Knop(kGroep).down);
  Click(kBank);
  EXPECT_TRUE(Knop(kBank).down);
  EXPECT_TRUE(NothingSelected());
}

TEST_F(ButtonClick, WithoutAMainWindowNothingIsAskedAndTheSlotsEmptyAsUsual) {
  Click(kBank);
  FakeButton& b = Knop(kGroep);
  b.hit = 0;
  // Click would pass the fixture as the commands, so the context is made by hand with a null
  // pointer. Bank and then rent would normally ask for a new transaction; here that step is
  // skipped, yet the slots must still be emptied or the next click would continue this pair.
  TClickContext ctx{book, session, state, *this, nullptr};
  ButtonMouseDown(ctx, b, TMouseKnop::mkLinks, {});
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(NothingSelected());
}

}  // namespace
}  // namespace kv
