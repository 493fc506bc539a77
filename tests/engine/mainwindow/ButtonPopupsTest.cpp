// The popup menus of the worksheet buttons: which items show, what each item asks of the main
// window with which source, fund, group or formula, and which selection slots it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZAppState.h"
#include "engine/mainwindow/KZButtonPopups.h"
#include "engine/platform/KVClock.h"

namespace kv::test {
namespace {

// Records every request as a line "Name a b ...".
class ButtonPopupsRecordingCommands : public TButtonCommands {
public:
  // Lines stay in the order of arrival and pile up over several Run calls, so a test that runs
  // more than one item clears the list before it counts again.
  std::vector<std::string> calls;
  // A bool argument widens to int here, so true prints as 1 and false as 0. DeleteBron(1, true, 2)
  // becomes "DeleteBron 1 1 2", the form in which the tables below state their expectations.
  void Add(const std::string& name, std::initializer_list<int> args) {
    std::string line = name;
    for (int a : args) line += " " + std::to_string(a);
    calls.push_back(line);
  }
  void EditBronnen(int bron) override { Add("EditBronnen", {bron}); }
  void EditBelfondsen(int fonds, int mode) override { Add("EditBelfondsen", {fonds, mode}); }
  void DeleteBron(int bron, bool ask, int mode) override { Add("DeleteBron", {bron, ask, mode}); }
  void EditGroepen(int groep, int mode) override { Add("EditGroepen", {groep, mode}); }
  // The year closes the line after the three flags: "ShowFormuleEditor 1 1 0 1 2024" is formula 1
  // with del and refresh set and isNew clear, for 2024.
  void ShowFormuleEditor(int f, bool del, bool isNew, bool refresh, int year) override {
    Add("ShowFormuleEditor", {f, del, isNew, refresh, year});
  }
  void ShowOverLijst(int mode, int nr) override { Add("ShowOverLijst", {mode, nr}); }
  // One window serves sources and groups, and isBron says how nr must be read. The next two flags
  // tell the distribution from the year overview.
  void ShowBronGroepOverzicht(bool isBron, bool verdeling, bool boekjaar, int nr) override {
    Add("ShowBronGroepOverzicht", {isBron, verdeling, boekjaar, nr});
  }
  void ShowMaandsaldos(int bron, int mode) override { Add("ShowMaandsaldos", {bron, mode}); }
  void ShowGroepMaandsaldos(int groep) override { Add("ShowGroepMaandsaldos", {groep}); }
  void ShowBronSaldos(int bron, int mode) override { Add("ShowBronSaldos", {bron, mode}); }
  void ShowGroepSaldos(int groep) override { Add("ShowGroepSaldos", {groep}); }
  void ShowCompBelf(int mode, int fonds) override { Add("ShowCompBelf", {mode, fonds}); }
  void NewKoerswijziging(int fonds) override { Add("NewKoerswijziging", {fonds}); }
  void ShowFormulaList(int f) override { Add("ShowFormulaList", {f}); }
  void ShowWijzigBudget(int bron, int year) override { Add("ShowWijzigBudget", {bron, year}); }
  void ShowSaldoVoorspeller(int nr, int kind, int extra) override { Add("ShowSaldoVoorspeller", {nr, kind, extra}); }
  void EditKoerswijzigingen(int fonds) override { Add("EditKoerswijzigingen", {fonds}); }
};

class ButtonPopupsRecordingWindows : public TPopupWindows {
public:
  // What the choosers return. Zero counts as cancelled, so a test that sets no answer cancels each
  // chooser it meets.
  int bronAnswer = 0, fondsAnswer = 0, groepAnswer = 0;
  // Choosers and remark editors write to one list, so a test can also see that the chooser came
  // before the editor it feeds.
  std::vector<std::string> asked;
  // The unnamed first argument is left out of the line, so the tests make no statement about it.
  int ChooseBron(int, const std::string& caption, const std::string& line) override {
    asked.push_back("bron: " + caption + " / " + line);
    return bronAnswer;
  }
  int ChooseBelfonds(const std::string& caption, const std::string& line) override {
    asked.push_back("fonds: " + caption + " / " + line);
    return fondsAnswer;
  }
  // Here the prompt comes before the caption, the reverse of the other two choosers. The line
  // keeps the order of the parameters, so an expected text for a group reads prompt first.
  int ChooseGroep(const std::string& line, const std::string& caption) override {
    asked.push_back("groep: " + line + " / " + caption);
    return groepAnswer;
  }
  void EditBronRemark(int bron) override { asked.push_back("opmerking bron " + std::to_string(bron)); }
  void EditGroepRemark(int groep) override { asked.push_back("opmerking groep " + std::to_string(groep)); }
  void UpdateStatusBar() override { ++statusUpdates; }
  int statusUpdates = 0;
};

class ButtonPopups : public ::testing::Test {
protected:
  // Sources, fund and group are numbered by the order in which they are built. The case table
  // below expects the bank, the fund and the group to have number 1 each, so building another one
  // before them would break its literal texts.
  ButtonPopups() : session(clock), builder(book, 2024, 2024) {
    session.CurBoekjaar = 2024;
    bank = builder.Bron("Bank", 1);
    huur = builder.Bron("Huur", 6);
    fonds = builder.Fonds("Fonds");
    // The fund has a source of its own in Bronnen. Its number is read from the fund and not
    // assumed, because it depends on the sources built earlier.
    fondsBron = book.Belfondsen[fonds].BronNr;
    groep = GroepBuilder(book).Groep("Wonen", 2024, {huur});
  }
  // Builds a new context for each call around the members of the fixture, so changes to the
  // session slots and to previous remain visible after the call and carry over into the next one.
  void Run(TButtonPopup menu, TPopupItem item) {
    TPopupContext ctx{book, session, commands, windows, previous};
    RunPopupItem(ctx, menu, item);
  }

  ScriptedDialogHost host;
  // Must stand above session, which is constructed from it: members are constructed in the order
  // of their declaration, whatever the initializer list says.
  TFixedClock clock{EncodeDate(2024, 6, 1)};
  Session session;
  // Must stand above builder for the same reason, as the builder is given this book.
  Book book;
  BookBuilder builder;
  ButtonPopupsRecordingCommands commands;
  ButtonPopupsRecordingWindows windows;
  // Receives the AppState that held before Verplaatsen replaced it with asPopupCommando.
  uint8_t previous = 0;
  int bank = 0, huur = 0, fonds = 0, fondsBron = 0, groep = 0;
};

TEST_F(ButtonPopups, TheMenusHoldTheirItemsInOrder) {
  // Captions are compared as stored, with the ampersand that marks a shortcut key. That is why
  // "Ver&plaatsen" and "Verplaatsen" are different texts in the two menus.
  const auto captions = [](TButtonPopup menu) {
    std::vector<std::string> v;
    for (const TPopupItemDef& d : PopupMenuItems(menu)) v.push_back(d.Caption);
    return v;
  };
  EXPECT_EQ(captions(TButtonPopup::StdButtonPopup),
            (std::vector<std::string>{"Bron wijzigen", "Ver&plaatsen", "Verwijderen", "Inkomsten en Uitgavenverdeling",
                                      "Jaaroverzicht", "Jaarsaldo's", "Maandsaldo's", "Overschrijvingenlijst",
                                      "Saldovoorspeller", "Budget wijzigen", "Opmerking wijzigen"}));
  EXPECT_EQ(captions(TButtonPopup::FrmlPopup),
            (std::vector<std::string>{"Formule wijzigen", "Verplaatsen", "Verwijderen", "Details"}));
  // For the fund and group menus only the number of items is fixed, so a changed caption there
  // goes unnoticed by this test.
  EXPECT_EQ(PopupMenuItems(TButtonPopup::BelfPopUp).size(), 12u);
  EXPECT_EQ(PopupMenuItems(TButtonPopup::GroupPopUp).size(), 12u);
  EXPECT_STREQ(PopupMenuName(TButtonPopup::GroupPopUp), "GroupPopUp");
}

TEST_F(ButtonPopups, BudgetShowsOnlyForIncomeAndExpenseSources) {
  // Types 2 and 3 are neighbours with different answers, and 99 stands for a type far outside the
  // tested ones that do show the item.
  const struct {
    uint8_t type;
    bool visible;
  } cases[] = {{0, false}, {2, false}, {3, true}, {6, true}, {13, true}, {99, false}};
  for (const auto& c : cases) {
    book.Bronnen[bank].Brontype = c.type;
    // Visibility follows the type of the source in the selection slot, so the slot has to be
    // filled before the question is asked.
    session.SelVanBron = bank;
    EXPECT_EQ(PopupItemVisible(book, session, TButtonPopup::StdButtonPopup, TPopupItem::BudgetWijzigen), c.visible)
        << int(c.type);
    // The counterpart: an item without a condition stays visible for the same six types, so a
    // hidden budget item is not just a hidden menu.
    EXPECT_TRUE(PopupItemVisible(book, session, TButtonPopup::StdButtonPopup, TPopupItem::Jaarsaldos));
  }
}

TEST_F(ButtonPopups, EachItemAsksItsWindowForTheClickedItem) {
  // The number 1 stands for bank, fund, group or formula, depending on the request.
  // "ShowSaldoVoorspeller 1 0 0" is source 1 and "ShowSaldoVoorspeller 1 1 0" is group 1, told
  // apart by kind alone. "ShowMaandsaldos 0 1" names no source and uses mode 1 for the sources
  // under the selected group.
  const struct {
    TButtonPopup menu;
    TPopupItem item;
    std::string call;
  } cases[] = {
      {TButtonPopup::StdButtonPopup, TPopupItem::BronWijzigen, "EditBronnen 1"},
      {TButtonPopup::StdButtonPopup, TPopupItem::Verwijderen, "DeleteBron 1 1 2"},
      {TButtonPopup::StdButtonPopup, TPopupItem::InUitVerdeling, "ShowBronGroepOverzicht 1 1 0 1"},
      {TButtonPopup::StdButtonPopup, TPopupItem::Jaaroverzicht, "ShowBronGroepOverzicht 1 0 1 1"},
      {TButtonPopup::StdButtonPopup, TPopupItem::Overschrijvingenlijst, "ShowOverLijst 6 1"},
      {TButtonPopup::StdButtonPopup, TPopupItem::Saldovoorspeller, "ShowSaldoVoorspeller 1 0 0"},
      {TButtonPopup::StdButtonPopup, TPopupItem::BudgetWijzigen, "ShowWijzigBudget 1 2024"},
      {TButtonPopup::GroupPopUp, TPopupItem::Verwijderen, "EditGroepen 1 1"},
      {TButtonPopup::GroupPopUp, TPopupItem::MaandsaldosSubbronnen, "ShowMaandsaldos 0 1"},
      {TButtonPopup::GroupPopUp, TPopupItem::Overschrijvingenlijst, "ShowOverLijst 9 1"},
      {TButtonPopup::GroupPopUp, TPopupItem::Saldovoorspeller, "ShowSaldoVoorspeller 1 1 0"},
      {TButtonPopup::BelfPopUp, TPopupItem::Verwijderen, "EditBelfondsen 1 1"},
      {TButtonPopup::BelfPopUp, TPopupItem::BelfOrders, "ShowCompBelf 2 1"},
      {TButtonPopup::BelfPopUp, TPopupItem::Koerswijzigingen, "EditKoerswijzigingen 1"},
      {TButtonPopup::FrmlPopup, TPopupItem::Verwijderen, "ShowFormuleEditor 1 1 0 1 2024"},
      {TButtonPopup::FrmlPopup, TPopupItem::Details, "ShowFormulaList 1"},
  };
  for (const auto& c : cases) {
    commands.calls.clear();
    // The slots are filled again in every round because an item clears them when it is done. For
    // the fund menu the source slot holds the fund's own source, not the bank.
    session.SelVanBron = c.menu == TButtonPopup::BelfPopUp ? fondsBron : bank;
    session.SelBelfonds = fonds;
    session.SelGroep = groep;
    session.SelFormule = 1;
    session.AppState = asNieuweOS;
    Run(c.menu, c.item);
    // Must be an ASSERT: with an empty list the next line would read past its end.
    ASSERT_EQ(commands.calls.size(), 1u) << c.call;
    EXPECT_EQ(commands.calls[0], c.call);
    EXPECT_TRUE(windows.asked.empty()) << c.call << ": nothing to choose";
  }
}

TEST_F(ButtonPopups, VerplaatsenWaitsForAClickAndKeepsTheSlotEveryOtherItemClears) {
  // A state that differs from asPopupCommando, so that the check on previous shows the old state
  // was really kept.
  session.AppState = asOverzichtLijst;
  session.SelVanBron = bank;
  Run(TButtonPopup::StdButtonPopup, TPopupItem::Verplaatsen);
  EXPECT_EQ(session.AppState, asPopupCommando);
  EXPECT_EQ(previous, asOverzichtLijst);
  EXPECT_EQ(session.SelVanBron, bank) << "the button to move";

  // Leaves the waiting state that the move has set. The bank is still in its slot, so the next
  // item works on it without a chooser and then clears it.
  session.AppState = asNieuweOS;
  Run(TButtonPopup::StdButtonPopup, TPopupItem::Jaarsaldos);
  EXPECT_EQ(session.SelVanBron, 0);

  session.SelGroep = groep;
  Run(TButtonPopup::GroupPopUp, TPopupItem::Jaarsaldos);
  EXPECT_EQ(session.SelGroep, 0);
  session.SelGroep = groep;
  Run(TButtonPopup::GroupPopUp, TPopupItem::Verplaatsen);
  EXPECT_EQ(session.SelGroep, groep);

  // A fund: its own source and the fund go, unless a new fund waits for its place.
  session.AppState = asPlaatsBelfondsen;
  session.SelVanBron = fondsBron;
  session.SelBelfonds = fonds;
  Run(TButtonPopup::BelfPopUp, TPopupItem::BelfOrders);
  EXPECT_EQ(session.SelVanBron, 0);
  EXPECT_EQ(session.SelBelfonds, fonds);
  // Five items have run in this test, so this asks for at least one update per item on average and
  // allows more.
  EXPECT_GE(windows.statusUpdates, 5);
}

TEST_F(ButtonPopups, AnEmptySlotIsChosenFirstAndCancellingEndsTheItem) {
  // A source: the chooser with the item's caption; cancelled, nothing opens.
  Run(TButtonPopup::StdButtonPopup, TPopupItem::Jaarsaldos);
  // The slots are still empty and bronAnswer is 0, so the chooser is asked once and its answer
  // counts as cancelled.
  ASSERT_EQ(windows.asked.size(), 1u);
  EXPECT_EQ(windows.asked[0], "bron: Jaarsaldo's / Kies een bron");
  EXPECT_TRUE(commands.calls.empty());
  windows.bronAnswer = huur;
  Run(TButtonPopup::StdButtonPopup, TPopupItem::Maandsaldos);
  // The chosen source takes the place of the clicked one. Mode 0 is the plain source request,
  // against mode 1 from the group menu.
  EXPECT_EQ(commands.calls, std::vector<std::string>{"ShowMaandsaldos " + std::to_string(huur) + " 0"});

  // "Status en Rendement" asks a source after the fund although it uses only the fund.
  windows.asked.clear();
  commands.calls.clear();
  windows.fondsAnswer = fonds;
  // Back to cancelled: the fund is chosen but the source is not, and the missing source alone must
  // end the item.
  windows.bronAnswer = 0;
  Run(TButtonPopup::BelfPopUp, TPopupItem::StatusRendement);
  EXPECT_EQ(windows.asked, (std::vector<std::string>{"fonds: Status en Rendement / Kies een beleggingsfonds.",
                                                     "bron: Status en Rendement / Kies een bron"}));
  EXPECT_TRUE(commands.calls.empty());

  // A group: the single-choice group chooser.
  windows.asked.clear();
  windows.groepAnswer = groep;
  Run(TButtonPopup::GroupPopUp, TPopupItem::OpmerkingWijzigen);
  // The second entry carries the number from the first answer, which shows that the choice reached
  // the remark editor.
  EXPECT_EQ(windows.asked, (std::vector<std::string>{"groep: Selecteer een groep / Opmerking wijzigen",
                                                     "opmerking groep " + std::to_string(groep)}));
}

TEST_F(ButtonPopups, AFundsRemarkIsTheRemarkOfItsOwnSource) {
  session.SelVanBron = fondsBron;
  session.SelBelfonds = fonds;
  Run(TButtonPopup::BelfPopUp, TPopupItem::OpmerkingWijzigen);
  // The expected number is that of the source, not of the fund, and the list holds no chooser line
  // because both slots were filled.
  EXPECT_EQ(windows.asked, std::vector<std::string>{"opmerking bron " + std::to_string(fondsBron)});
}

}  // namespace
}  // namespace kv::test
