// The source and group choosers and the small selection list, opened through the chooser
// routines and answered as a user would.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "ScriptedDialogHost.h"
#include "ui/tools/choosers/KZChoosersQt.h"
#include "ui/tools/choosers/TSelSelForm.h"
#include "ui/tools/choosers/TKiesBronnenForm.h"
#include "ui/tools/choosers/TNewItemForm.h"
#include "ui/tools/choosers/TKiesGrpForm.h"

namespace kv {
namespace {

// The node of a tree that stands for `data` under the node reached by the texts.
int NodeUnder(const TKVTreeModel& tree, std::initializer_list<const char*> path, int data) {
  // -1 stands above the top-level nodes, and each text leads one level down. The path matters
  // because one source can stand both under its category and under "Alle bronnen". Only direct
  // children of the last node are compared, and -1 comes back when none carries the data.
  int node = -1;
  for (const char* t : path) node = tree.FindChild(node, t);
  for (int c : tree.ChildrenOf(node))
    if (tree.Node(c).Data == data) return c;
  return -1;
}

// A book of two years with 2024 as the current one. One account and one group exist in 2023 only,
// so the switches for all years have something to add to what 2024 shows.
class Choosers : public ::testing::Test {
protected:
  Choosers() : clock(EncodeDate(2024, 6, 15)), session(clock), build(book, 2023, 2024) {
    session.CurBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    // No years are given for the first two accounts, which puts them in both; the list {2023}
    // keeps the third out of 2024.
    spaar = build.Bron("Spaarrekening", 1);
    oud = build.Bron("Oude rekening", 1, {2023});
    vast = groepen.GroepInAlleJaren("Vaste lasten", {bank});
    sparen = groepen.Groep("Sparen", 2023, {spaar});
  }

  ScriptedDialogHost host;
  // Members are built in the order they are declared: the session takes the clock, and both
  // builders take the book, so clock and book must stay above them.
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groepen{book};
  int bank = 0, spaar = 0, oud = 0, vast = 0, sparen = 0;
};

TEST_F(Choosers, ChooseBronCancelledGivesZeroEvenWithAPreselection) {
  test::WhenModalShows([this](QWidget* w) {
    auto* form = qobject_cast<TKiesBronnenForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->BronTree->FirstCheckedBron(), spaar);
    // Button2 cancels and Button1 confirms. The preselected source is ticked at this moment, yet
    // cancelling gives 0 and not that source, so a caller must not store the result unchecked.
    form->Button2->click();
  });
  EXPECT_EQ(ChooseBron(book, session, spaar, "Kies een bron", "voor de test", nullptr), 0);
}

TEST_F(Choosers, ChooseBronGivesTheTickedSource) {
  test::WhenModalShows([this](QWidget* w) {
    auto* form = static_cast<TKiesBronnenForm*>(w);
    EXPECT_EQ(form->windowTitle(), "Selecteer Bron(nen)");
    EXPECT_EQ(form->Line1->text(), "Kies een bron");
    EXPECT_EQ(form->line2->text(), "voor de test");
    // A single choice has no switch for all years, and ticking one source unticks the one before.
    EXPECT_TRUE(form->AllBronsCheck->isHidden());
    EXPECT_TRUE(form->BronTree->SelectOne());
    TKVBronTree* tree = form->BronTree;
    // The preselected source is ticked on its bank-account node, which is selected.
    EXPECT_EQ(tree->currentItem()->parent()->text(0), "Bankrekeningen");
    // Nodes need their place on screen before BoxRect can be used, so the tree is opened and the
    // pending layout is run first.
    tree->expandAll();
    QApplication::processEvents();
    const int node = NodeUnder(tree->Model(), {"Bronnen", "Alle bronnen"}, bank);
    // An item view receives its mouse events on the viewport, and the rectangle of the box is in
    // the coordinates of that viewport.
    test::Click(tree->viewport(), tree->BoxRect(node).center());
    EXPECT_EQ(tree->FirstCheckedBron(), bank);
    test::SaveShot(form, "kiesbronnen_single");
    form->Button1->click();
  });
  EXPECT_EQ(ChooseBron(book, session, spaar, "Kies een bron", "voor de test", nullptr), bank);
  // OK without a ticked source gives 0.
  test::WhenModalShows([](QWidget* w) {
    auto* form = static_cast<TKiesBronnenForm*>(w);
    form->BronTree->ResetStates();
    form->Button1->click();
  });
  EXPECT_EQ(ChooseBron(book, session, spaar, "", "", nullptr), 0);
}

TEST_F(Choosers, SeveralSourcesComeBackOnlyAfterOK) {
  // The chosen numbers start at index 1; index 0 holds 0 and is not counted. Two sources therefore
  // make an array of three with a count of 2.
  TSelectedArray selection{0, bank, spaar};
  int count = 2;
  test::WhenModalShows([this](QWidget* w) {
    auto* form = static_cast<TKiesBronnenForm*>(w);
    TKVBronTree* tree = form->BronTree;
    EXPECT_FALSE(tree->SelectOne());
    // A preselection of several sources is not shown ticked.
    EXPECT_EQ(tree->FirstCheckedBron(), 0);
    // All years bring the old account along; ticking "Bankrekeningen" takes all three.
    form->AllBronsCheck->click();
    tree->expandAll();
    QApplication::processEvents();
    const int category = tree->Model().FindChild(tree->Model().FindChild(-1, "Bronnen"), "Bankrekeningen");
    // A click on the category ticks every source below it, which is three once the account of 2023
    // is shown.
    test::Click(tree->viewport(), tree->BoxRect(category).center());
    test::SaveShot(form, "kiesbronnen_multi");
    form->Button1->click();
  });
  ASSERT_TRUE(ChooseBronnen(book, session, selection, false, false, count, "a", "b", nullptr));
  EXPECT_EQ(count, 3);
  // The sources come back as Betaalrekening, Oude rekening, Spaarrekening, not in the order in
  // which the fixture made them.
  EXPECT_EQ(selection, (TSelectedArray{0, bank, oud, spaar}));

  // Cancel leaves selection and count as they were, whatever was ticked.
  test::WhenModalShows([](QWidget* w) {
    auto* form = static_cast<TKiesBronnenForm*>(w);
    form->SpeedButton1->click();
    form->Button2->click();
  });
  EXPECT_FALSE(ChooseBronnen(book, session, selection, false, false, count, "a", "b", nullptr));
  EXPECT_EQ(count, 3);
}

TEST_F(Choosers, GroupsOfOtherYearsShowWithAllYears) {
  // "Vaste lasten" has a group for each year. The one for 2024 is vast + 1, and it is the one that
  // shows ticked in the current year.
  TSelectedArray selection{0, vast + 1};
  int count = 1;
  test::WhenModalShows([this](QWidget* w) {
    auto* form = qobject_cast<TKiesGrpForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Selecteer Groep(en)");
    TKVGroupTree* tree = form->GRTree;
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Alle Groepen");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    form->AllYearCB->click();
    // Two and not three: the group that exists in both years takes a single line, and "Sparen" of
    // 2023 joins it.
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    tree->expandAll();
    QApplication::processEvents();
    const int node = NodeUnder(tree->Model(), {"Alle Groepen"}, sparen);
    test::Click(tree->viewport(), tree->BoxRect(node).center());
    test::SaveShot(form, "kiesgroepen");
    // MoveUp confirms the choice here, whatever its name says: it is the last button pressed and
    // the chooser returns true.
    form->MoveUp->click();
  });
  ASSERT_TRUE(ChooseGroepen(book, session, selection, false, "Kies de groepen", "-", count, nullptr));
  EXPECT_EQ(count, 2);
  // "Sparen" was ticked last but comes first, so the result does not keep the order of ticking.
  EXPECT_EQ(selection, (TSelectedArray{0, sparen, vast + 1}));
}

TEST_F(Choosers, ASingleGroupChoiceHidesClearSelection) {
  TSelectedArray selection{0};
  int count = 0;
  test::WhenModalShows([](QWidget* w) {
    auto* form = static_cast<TKiesGrpForm*>(w);
    // SpeedButton2 clears the selection, which has no use when only one group can be ticked.
    EXPECT_TRUE(form->SpeedButton2->isHidden());
    EXPECT_TRUE(form->GRTree->SelectOne());
    form->Button1->click();
  });
  // Nothing was ticked, so the chooser returns false and the count stays 0.
  EXPECT_FALSE(ChooseGroepen(book, session, selection, true, "", "", count, nullptr));
  EXPECT_EQ(count, 0);
}

TEST_F(Choosers, SaldoItemsAsksAgainAfterAnEmptyChoice) {
  TSelectedArray selection{0};
  int count = 0;
  // Queued for the message that follows an empty choice; answering No brings the chooser back.
  host.Answer(mrNo);
  test::WhenModalShows([](QWidget* w) {
    auto* form = static_cast<TKiesBronnenForm*>(w);
    EXPECT_EQ(form->Line1->text(), "Kies de bronnen waarvan u de");
    EXPECT_EQ(form->line2->text(), "jaarsaldo's wilt zien");
    form->Button1->click();  // nothing ticked
    // Armed after the click but still inside the first callback, so it is ready before the chooser
    // can open its second dialog.
    test::WhenModalShows([](QWidget* again) {
      auto* second = static_cast<TKiesBronnenForm*>(again);
      second->BronTree->CheckAll();
      second->Button1->click();
    });
  });
  ChooseSaldoItems(book, session, true, selection, count, false, nullptr);
  // All sources of the current year are two, because the third account exists in 2023 only. The
  // single message shows that the second choice was accepted without a question.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(Choosers, TheSelectionListShowsCounterpartiesWithTheirPlace) {
  KVRelaties r;
  r.Naam = "Bakker";
  r.Plaats = "Gouda";
  book.Relaties.Add(r);
  // Made and run by the test itself instead of through a chooser routine, so that the selected
  // line can still be read after the dialog has closed.
  TSelSelForm form(book, ssRelaties, 0);
  test::WhenModalShows([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Selecteer een relatie");
    EXPECT_EQ(form.ListBox1->count(), 1);
    // The first line is selected from the start, so OK works without a click in the list.
    EXPECT_EQ(form.ListBox1->currentRow(), 0);
    test::SaveShot(w, "selselform");
    form.OKBut->click();
  });
  ASSERT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(form.SelectedLine(), "Bakker, Gouda");
}

TEST_F(Choosers, ANewNameOffersFreeNamesAndRefusesAnEmptyOne) {
  std::string name = "oud";
  test::WhenModalShows([](QWidget* w) {
    auto* form = qobject_cast<TNewItemForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Nieuwe bron");
    EXPECT_EQ(form->Label1->text(), "Naam van de bron:");
    // The account of 2023 only is free in 2024.
    ASSERT_EQ(form->NewItemCB->count(), 1);
    EXPECT_EQ(form->NewItemCB->itemText(0), "Oude rekening");
    // Spaces alone count as no name: the user gets the message and the call returns false.
    form->NewItemCB->setEditText("  ");
    form->NieuwBut->click();
  });
  EXPECT_FALSE(AskNewItemName(nullptr, book, name, "Naam van de bron:", "Nieuwe bron", "", nkBron, 2024));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen naam ingevoerd!"});

  test::WhenModalShows([](QWidget* w) {
    auto* form = static_cast<TNewItemForm*>(w);
    form->NewItemCB->setCurrentIndex(0);
    form->NieuwBut->click();
  });
  EXPECT_TRUE(AskNewItemName(nullptr, book, name, "Naam van de bron:", "Nieuwe bron", "", nkBron, 2024));
  EXPECT_EQ(name, "Oude rekening");

  // Cancelling also empties the name, which still held the one accepted by the call before.
  test::WhenModalShows([](QWidget* w) { static_cast<TNewItemForm*>(w)->CancelBut->click(); });
  EXPECT_FALSE(AskNewItemName(nullptr, book, name, "Naam van de bron:", "Nieuwe bron", "", nkBron, 2024));
  EXPECT_EQ(name, "");
}

// A caller that takes the name while the question stands: it is handed each name the user gives
// with the question still the modal window (the window below still blocked, so what the user does
// next reaches what the caller made); a name it refuses keeps the question for another, typed
// over the refused one; an empty name is refused with its word and never handed over.
TEST_F(Choosers, ANewNameTakenWhileTheQuestionStandsKeepsTheQuestionForARefusedName) {
  // One run of the dialog: what the user types, which names the caller is then handed, and what
  // the call returns in the end.
  struct TTakeCase {
    const char* what;
    std::vector<QString> typed;  // the names given one after another; "" cancels
    std::vector<std::string> handed;
    bool taken;
  };
  const TTakeCase cases[] = {
      {"taken at once", {"Spaarpot"}, {"Spaarpot"}, true},
      {"refused, then taken", {"Bank", "Spaarpot"}, {"Bank", "Spaarpot"}, true},
      {"refused, then cancelled", {"Bank", ""}, {"Bank"}, false},
      {"no name", {"  "}, {}, false},
  };
  for (const TTakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages left by the case before would otherwise count in the check at the end of this one.
    host.Clear();
    std::vector<std::string> handed;
    bool questionStood = true;
    // Shared, because each callback holds its own copy of the pointer and all must take names from
    // the same list.
    auto typed = std::make_shared<std::vector<QString>>(c.typed);
    // Each time the question is the active modal window, the next name is typed and given.
    std::function<void()> give = [&give, typed]() {
      test::WhenModalShows([&give, typed](QWidget* w) {
        auto* form = qobject_cast<TNewItemForm*>(w);
        ASSERT_NE(form, nullptr);
        if (typed->empty()) return;
        const QString next = typed->front();
        typed->erase(typed->begin());
        if (next.isEmpty()) {
          form->CancelBut->click();
          return;
        }
        // The refused name is still in the field; selecting it makes the typed keys replace it
        // instead of adding to it.
        form->NewItemCB->lineEdit()->selectAll();
        QTest::keyClicks(form->NewItemCB->lineEdit(), next);
        form->NieuwBut->click();
        // Still open on a refused name: the next one.
        if (form->isVisible()) give();
      });
    };
    give();
    std::string name;
    const bool taken = AskNewItemName(nullptr, book, name, "Naam van de bron:", "Nieuwe bron", "", nkBron, 2024,
                                      [&](const std::string& n) {
                                        handed.push_back(n);
                                        // Once false it stays false, so a single name handed over
                                        // after the dialog has closed fails the case.
                                        questionStood = questionStood &&
                                                        qobject_cast<TNewItemForm*>(QApplication::activeModalWidget());
                                        // "Bank" is the one name the caller refuses. In the second
                                        // case it is handed over first, the question stays open,
                                        // and "Spaarpot" then ends it with true.
                                        return n != "Bank";
                                      });
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(handed, c.handed);
    EXPECT_TRUE(questionStood) << "the name was handed over after the question closed";
    // Picks out the case with only spaces: it is blank after trimming but not empty, while a truly
    // empty text stands for Cancel and gives no message.
    if (c.typed.front().trimmed().isEmpty() && !c.typed.front().isEmpty()) {
      EXPECT_EQ(host.Messages(), std::vector<std::string>{"Geen naam ingevoerd!"});
    }
  }
}

}  // namespace
}  // namespace kv
