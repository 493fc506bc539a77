// The source picker, the source tree and the source drop-down driven as a user would: picking
// lines, short-cut digits, the right-click menu, ticking tree boxes with the mouse and Space.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZLijstVullers.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/controls/TBronTreeDropDown.h"
#include "ui/components/controls/TDDBTForm.h"
#include "ui/components/controls/TKVBronTree.h"

namespace kv {
namespace {

// The event lives on the stack and goes out through sendEvent, which handles it before returning,
// so a test can check the result on the next line without running the event loop.
void Key(QWidget* w, int key, QEvent::Type type) {
  QKeyEvent e(type, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class BronPickers : public ::testing::Test {
protected:
  // The fixture holds four plain sources plus one fund. The counts below rest on this: 4 lines
  // with the fund's sources hidden, 5 with its own source, 6 with its dividend source as well.
  BronPickers() : clock(EncodeDate(2024, 6, 15)), session(clock), build(book, 2023, 2024) {
    session.CurBoekjaar = 2024;
    bank = build.Bron("Betaalrekening", 1);
    // Only the bank gets a short-cut digit, which is also why its line reads "Betaalrekening <2>"
    // and not just its name.
    book.Bronnen[bank].Sneltoets = 2;
    spaar = build.Bron("Spaarrekening", 1);
    kas = build.Bron("Kas", 0);
    winkel = build.Bron("Boodschappen", 6);
    fonds = build.Fonds("Wereldfonds");
    book.Belfondsen[fonds].FondsCode = "WF";
    groepen.Groep("Rekeningen", 2024, {bank, spaar});
  }

  ScriptedDialogHost host;
  // Members are built in the order they are declared, whatever the initialiser list says. The
  // session needs the clock, and both builders need the book, so those two must stay above their
  // users.
  TFixedClock clock;
  Session session;
  Book book;
  BookBuilder build;
  GroepBuilder groepen{book};
  int bank = 0, spaar = 0, kas = 0, winkel = 0, fonds = 0;
};

TEST_F(BronPickers, PickingALineReportsItsSource) {
  TBronBox box;
  int changes = 0;
  // Set before Init, so the 0 expected further down proves that Init selects its source without
  // reporting a change.
  box.OnChange = [&]() { ++changes; };
  BuildBronList(book, session, box.List(), 2024);
  box.Init(winkel, 0, false, false, false, false);
  EXPECT_EQ(box.count(), 4);  // the fund's sources are hidden
  EXPECT_EQ(box.currentText(), "Boodschappen");
  EXPECT_EQ(box.BronNrSelected(), winkel);
  EXPECT_EQ(changes, 0);
  // Setting the index from code reports just as a user's pick would, so the count goes from 0 to
  // 1.
  box.setCurrentIndex(box.findText("Kas"));
  EXPECT_EQ(box.BronNrSelected(), kas);
  EXPECT_EQ(changes, 1);
  // The digit 2 jumps to the bank.
  box.show();
  // Press and release together make one keystroke and must report once: the count goes from 1 to
  // 2, not to 3.
  Key(&box, Qt::Key_2, QEvent::KeyPress);
  Key(&box, Qt::Key_2, QEvent::KeyRelease);
  EXPECT_EQ(box.currentText(), "Betaalrekening <2>");
  EXPECT_EQ(box.BronNrSelected(), bank);
  EXPECT_EQ(changes, 2);
  test::SaveShot(&box, "bronbox");
}

TEST_F(BronPickers, TheMenuSortsAndShowsFundSources) {
  TBronBox box;
  std::vector<bool> told;
  // The vector starts empty, so comparing it with four flags also proves that the callback ran.
  box.OnShowBFBronnenChanged = [&](bool div, bool koers, bool bf, bool kost) { told = {div, koers, bf, kost}; };
  BuildBronList(book, session, box.List(), 2024);
  box.SetAllowKostBronnen(false);
  box.Init(kas, 0, false, false, false, false);
  // The action pointers are fetched once and used again after a trigger, so the menu must keep the
  // same actions while it is open to use. The tests address entries by position, so adding or
  // moving one shifts these numbers.
  QList<QAction*> actions = box.PopupMenu()->actions();
  ASSERT_EQ(actions.size(), 9);
  EXPECT_TRUE(actions[4]->isSeparator());
  EXPECT_FALSE(actions[8]->isEnabled());  // "Beleggingsfonds Kostbronnen" is not allowed
  // The menu's order differs from the callback's: entry 5 sets the third flag (bf), while entry 6
  // in the next test sets the first one (div).
  actions[5]->trigger();                  // "Beleggingsfondsbronnen"
  EXPECT_EQ(told, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(box.count(), 5);
  // Showing more lines or sorting them anew may move Kas to another row, so the box must hold on
  // to the source itself and not to its index.
  EXPECT_EQ(box.BronNrSelected(), kas);
  actions[1]->trigger();  // "Sorteer op sneltoets-naam"
  EXPECT_EQ(box.itemText(0), "Betaalrekening <2>");
  EXPECT_EQ(box.Model().SortMode(), 1);
  EXPECT_EQ(box.currentText(), "Kas");
  // The list drops down at least as wide as its widest line.
  EXPECT_GE(box.view()->minimumWidth(), box.fontMetrics().horizontalAdvance("Betaalrekening <2>") + 20);
}

TEST_F(BronPickers, ABoxOnTheSettingsShowsTheirKindsAndStoresTheMenusChoiceInThem) {
  TBronBox box;
  TOpties o;
  o.BronListSortMode = 1;
  o.BronlistBelfBron = true;
  BuildBronList(book, session, box.List(), 2024);
  // The box keeps hold of these settings after the call, because the menu entry triggered below
  // writes its choice into them. They must still exist whenever an entry is triggered.
  box.InitWithSettings(kas, o);
  EXPECT_EQ(box.Model().SortMode(), 1);
  EXPECT_EQ(box.count(), 5) << "the fund's own source shown, as the settings say";
  box.PopupMenu()->actions()[6]->trigger();  // "Beleggingsfonds Dividendsbronnen"
  const std::vector<bool> stored = {o.BronListDivBron, o.BronListKoersBron, o.BronlistBelfBron, o.BronListKostBron};
  EXPECT_EQ(stored, (std::vector<bool>{true, false, true, false})) << "the kind chosen joins the fund's own";
  EXPECT_EQ(box.count(), 6);
}

TEST_F(BronPickers, TreeBoxesTickWithTheMouseAndSpace) {
  TKVBronTree tree;
  // The settings and the callback are in place before FillTree, which builds the nodes from them.
  tree.Settings().DisplayYear = 2024;
  tree.Settings().OpenBronnenTree = true;
  std::vector<int> reported;
  tree.OnSelectionChanged = [&](int b) { reported.push_back(b); };
  tree.FillTree(book);
  tree.resize(320, 420);
  // Box rectangles exist only for lines that are laid out, so the tree is opened, shown and given
  // its events before anything is measured or clicked.
  tree.expandAll();
  tree.show();
  QApplication::processEvents();

  const QTreeWidgetItem* alle = tree.topLevelItem(1)->child(0);
  // Checking the title first stops the test here if the tree's order changes, before later lines
  // read the children of a wrong node.
  ASSERT_EQ(alle->text(0), "Alle bronnen");
  // The first child of "Alle bronnen" is the bank: its box ticks all its nodes.
  const int bankNode = tree.NodeOf(alle->child(0));
  // The rectangle is asked for by model node, not by tree item, hence NodeOf. It is in viewport
  // coordinates, so the click must go to the viewport and not to the tree.
  const QRect box = tree.BoxRect(bankNode);
  ASSERT_FALSE(box.isEmpty());
  test::Click(tree.viewport(), box.center());
  // One click gives one report, however many nodes of the bank change with it.
  EXPECT_EQ(reported, std::vector<int>{bank});
  EXPECT_EQ(alle->child(0)->checkState(0), Qt::Checked);
  // Only one of the sources below it is ticked, so the parent is neither checked nor unchecked.
  EXPECT_EQ(alle->checkState(0), Qt::PartiallyChecked);
  TSelectedArray sel;
  int count = 0;
  tree.GetCheckedBronnen(sel, count);
  // The result has a 0 at index 0 and the bank at index 1, and the bank appears once.
  EXPECT_EQ(sel, (TSelectedArray{0, bank}));
  // A click beside the box only selects the line.
  test::Click(tree.viewport(), tree.visualItemRect(alle->child(1)).center() + QPoint(30, 0));
  EXPECT_EQ(alle->child(1)->checkState(0), Qt::Unchecked);
  // Space acts on the current line, so the key press below depends on this click having moved it.
  EXPECT_EQ(tree.currentItem(), alle->child(1));
  // Space ticks the selected line.
  Key(&tree, Qt::Key_Space, QEvent::KeyPress);
  EXPECT_EQ(alle->child(1)->checkState(0), Qt::Checked);
  test::SaveShot(&tree, "bronboom");
}

TEST_F(BronPickers, TheDropDownPicksOneSourceOrTheSpecialItem) {
  QWidget window;
  // Declared after its parent window, so it is destroyed first and the window does not try to
  // delete it.
  TBronTreeDropDown dropDown(book, &window);
  dropDown.DisplayYear = 2024;
  dropDown.SpecialItem = "Alle bronnen";
  dropDown.SpecialItemEnabled = true;
  std::vector<int> told;
  dropDown.OnSelectionChanged = [&](int b) { told.push_back(b); };
  window.show();

  // Nothing chosen yet: the special box starts ticked; ticking a source clears it.
  test::WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TDDBTForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->SpecialItemCB->isChecked());
    EXPECT_EQ(form->SpecialItemCB->text(), "Alle bronnen");
    TKVBronTree* tree = form->KVBronTree1;
    tree->expandAll();
    QApplication::processEvents();
    // The search goes by caption from the root, given as -1, down to "Alle bronnen". The source is
    // then found by the number in its node's Data, with -1 if no child carries it.
    const int node = tree->Model().FindChild(tree->Model().FindChild(-1, "Bronnen"), "Alle bronnen");
    const int kasNode = [&] {
      for (int c : tree->Model().ChildrenOf(node))
        if (tree->Model().Node(c).Data == kas) return c;
      return -1;
    }();
    test::Click(tree->viewport(), tree->BoxRect(kasNode).center());
    EXPECT_FALSE(form->SpecialItemCB->isChecked());
    test::SaveShot(form, "bronboom_dropdown");
    form->OKBut->click();
  });
  // This click does not return until the form closes, so the handler that works the form has to be
  // registered before it.
  dropDown.click();
  EXPECT_EQ(dropDown.BronSelected, kas);
  EXPECT_EQ(told, std::vector<int>{kas});

  // Opened again on that source; the special box chosen gives 0.
  test::WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TDDBTForm*>(w);
    // The form opens with the earlier choice already ticked in the tree.
    EXPECT_EQ(form->KVBronTree1->FirstCheckedBron(), kas);
    form->SpecialItemCB->setChecked(true);
    // Ticking the special box clears the tree, and 0 is the answer when no source is checked. That
    // same 0 is what the drop-down then reports.
    EXPECT_EQ(form->KVBronTree1->FirstCheckedBron(), 0);
    form->OKBut->click();
  });
  dropDown.click();
  EXPECT_EQ(dropDown.BronSelected, 0);
  EXPECT_EQ(told, (std::vector<int>{kas, 0}));

  // Cancel changes nothing.
  test::WhenModalShows([&](QWidget* w) { static_cast<TDDBTForm*>(w)->CancelBut->click(); });
  dropDown.click();
  EXPECT_EQ(told.size(), 2u);
}

// A list that fits stays at its point. Otherwise it moves back by its own size plus 5: 900 + 300
// passes 1024, so x becomes 1024 - 300 - 5 = 719, and 600 + 400 passes 768, so y becomes 768 - 400
// - 5 = 363.
TEST(BronTreeDropDownPlace, StaysFivePixelsInsideTheScreen) {
  const QRect screen(0, 0, 1024, 768);
  EXPECT_EQ(TBronTreeDropDown::DropDownPosition(QPoint(100, 100), QSize(300, 400), screen), QPoint(100, 100));
  EXPECT_EQ(TBronTreeDropDown::DropDownPosition(QPoint(900, 100), QSize(300, 400), screen), QPoint(719, 100));
  EXPECT_EQ(TBronTreeDropDown::DropDownPosition(QPoint(100, 600), QSize(300, 400), screen), QPoint(100, 363));
}

}  // namespace
}  // namespace kv
