/*
 * Sends key releases and right clicks straight to the widgets of the fixture and checks how the
 * ribbon answers. The usual path is Show(), the control key to enter keyboard mode, a digit to
 * choose a panel and a letter to start a command in it. Results are read from the fixture's
 * counters of runs and beeps and from the ribbon's own state, while the scripted host supplies the
 * answers to questions. Menu items are found by tag, so those checks do not depend on captions.
 * The last test builds its own window, because it needs settings made before the ribbon is loaded.
 */
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "MouseUtil.h"
#include "RibbonFixture.h"
#include "engine/components/ribbon/RibLayout.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/ribbon/TRibToolbar.h"

namespace kv {
namespace {

using test::SendMouse;

// Sends a release without a press, which is enough because the ribbon acts on the release.
// sendEvent returns after the event is handled, so the next line can check the outcome.
void Release(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &e);
}

class RibbonKeys : public test::RibbonFixture {};

TEST_F(RibbonKeys, ThePanelKeyOfAPanelWithOneCommandStartsItAtOnce) {
  Show();
  Release(ribbon, Qt::Key_Space);  // the control key
  ASSERT_TRUE(ribbon->KeyboardMode());
  // Keyboard mode is on but no panel is chosen yet, which is what -1 stands for.
  EXPECT_EQ(ribbon->PreselectedPanel(), -1);
  EXPECT_TRUE(p1->ShowPanelNumber());
  EXPECT_TRUE(p4->ShowPanelNumber());
  // The third panel holds ActOnly alone, so there is no letter to ask for: the digit runs the
  // command and keyboard mode ends.
  Release(ribbon, Qt::Key_3);
  EXPECT_EQ(runs["ActOnly"], 1);
  EXPECT_FALSE(ribbon->KeyboardMode());
  EXPECT_FALSE(p3->ShowLetters());
  EXPECT_FALSE(p1->ShowPanelNumber());
}

TEST_F(RibbonKeys, APanelWithSeveralCommandsShowsLettersAndALetterStartsOne) {
  Show();
  Release(ribbon, Qt::Key_Space);
  Release(ribbon, Qt::Key_1);
  // Panels count from 1 here, so this is p1. The numbers on the other panels give way to the
  // letters on the chosen one.
  EXPECT_EQ(ribbon->PreselectedPanel(), 1);
  EXPECT_TRUE(p1->ShowLetters());
  EXPECT_FALSE(p2->ShowLetters());
  EXPECT_FALSE(p2->ShowPanelNumber());
  // The caption label is position 0 and the (hidden) fold button 1: "B" is the first command.
  Release(ribbon, Qt::Key_B);
  EXPECT_EQ(runs["ActOpen"], 1);
  EXPECT_FALSE(ribbon->KeyboardMode());
  // "D" is the first of the column of three.
  Release(ribbon, Qt::Key_Space);
  // Starting a command ended keyboard mode, so the panel has to be chosen afresh before another
  // letter.
  Release(ribbon, Qt::Key_1);
  // The two large buttons come first: B is ActOpen, C is ActSave, and D at position 4 is ActA.
  Release(ribbon, Qt::Key_D);
  EXPECT_EQ(runs["ActA"], 1);
}

TEST_F(RibbonKeys, OnlyTheKeypadChoosesPanelNineAndOnlyWhileNoneIsChosenTheMainKeys) {
  Show();
  Release(ribbon, Qt::Key_Space);
  // Ignored without a beep, and keyboard mode stays on. The same digit from the keypad is taken as
  // a panel number and refused with a beep.
  Release(ribbon, Qt::Key_9);  // main keyboard: not a panel key
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(ribbon->KeyboardMode());
  Release(ribbon, Qt::Key_9, Qt::KeypadModifier);  // keypad: panel 9 of four
  EXPECT_EQ(beeps, 1);
  Release(ribbon, Qt::Key_2);
  EXPECT_EQ(ribbon->PreselectedPanel(), 2);
  Release(ribbon, Qt::Key_1);  // main digits no longer choose
  EXPECT_EQ(ribbon->PreselectedPanel(), 2);
  Release(ribbon, Qt::Key_1, Qt::KeypadModifier);  // the keypad still does
  EXPECT_EQ(ribbon->PreselectedPanel(), 1);
  // Panel 1 is chosen again and has five commands starting at B, so Z lies far past the last.
  Release(ribbon, Qt::Key_Z);  // a letter without a control beeps
  EXPECT_EQ(beeps, 2);
}

TEST_F(RibbonKeys, APageWithOneVisiblePanelPreselectsItAtOnce) {
  Show();
  // Pages count from 0, so this is the second page, where q1 is the only panel and no digit is
  // needed.
  ribbon->SetActivePageIndex(1);
  ribbon->ToggleKeyboardControl();
  EXPECT_EQ(ribbon->PreselectedPanel(), 1);
  EXPECT_TRUE(q1->ShowLetters());
  // A split button drops its menu down.
  Release(ribbon, Qt::Key_B);
  EXPECT_TRUE(split->DropDownMenu()->isVisible());
  split->DropDownMenu()->hide();
  // Dropping the menu down does not run the button's own command.
  EXPECT_EQ(runs["ActList"], 0);
  // A combo box is focused and dropped down; a check box runs its action.
  ribbon->SetActivePageIndex(2);
  ribbon->ToggleKeyboardControl();
  // The combo box was created before the check box and takes B, which leaves C for the check box.
  Release(ribbon, Qt::Key_C);
  EXPECT_EQ(runs["ActCheck"], 1);
}

TEST_F(RibbonKeys, WithoutKeyboardControlTheKeyDoesNothing) {
  ribbon->SetKeyBoardControl(false);
  Show();
  Release(ribbon, Qt::Key_Space);
  EXPECT_FALSE(ribbon->KeyboardMode());
  // The control key is a Windows key code: F2 is 113.
  ribbon->SetKeyBoardControl(true);
  ribbon->SetKeyBoardControlKey(113);
  // Once another control key is set, the space bar no longer enters keyboard mode.
  Release(ribbon, Qt::Key_Space);
  EXPECT_FALSE(ribbon->KeyboardMode());
  Release(ribbon, Qt::Key_F2);
  EXPECT_TRUE(ribbon->KeyboardMode());
}

TEST_F(RibbonKeys, ControlShiftHTogglesHintsEverywhere) {
  Show();
  ASSERT_TRUE(ribbon->RibShowHint());
  // One key press has to reach four places that show the same setting: the ribbon, its hints
  // button, the toolbar and the menu item. The click on the button then switches it back.
  Release(ribbon, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(ribbon->RibShowHint());
  EXPECT_FALSE(ribbon->HintsButton()->Down());
  EXPECT_FALSE(ribbon->Toolbar()->ShowHints());
  EXPECT_FALSE(ribbon->MenuItemByTag(kRibTagHints)->isChecked());
  ribbon->HintsButton()->click();
  EXPECT_TRUE(ribbon->RibShowHint());
}

TEST_F(RibbonKeys, AMinimisedRibbonUnfoldsWithDownAndFoldsWithUp) {
  Show();
  ribbon->SetRibbonMinimized(true);
  Release(ribbon, Qt::Key_Down);
  EXPECT_FALSE(ribbon->Folded());
  Release(ribbon, Qt::Key_Up);
  EXPECT_TRUE(ribbon->Folded());
  Release(ribbon, Qt::Key_Return);
  EXPECT_FALSE(ribbon->Folded());
  // Entering keyboard mode unfolds too.
  Release(ribbon, Qt::Key_Up);
  // The ribbon was folded again by Up, so this checks that keyboard mode opens it without Down or
  // Return.
  ribbon->ToggleKeyboardControl();
  EXPECT_FALSE(ribbon->Folded());
}

TEST_F(RibbonKeys, ARightClickHidesAPanelAfterTheQuestion) {
  Show();
  // The answer is queued before the click, because the question is asked and answered while the
  // press is being handled.
  host.Answer(mrNo);
  SendMouse(p2, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  EXPECT_EQ(host.LastBox().message, "Wilt u de Groep \"Backup\" verbergen?");
  EXPECT_FALSE(p2->isHidden());
  host.Answer(mrYes);
  SendMouse(p2, QEvent::MouseButtonPress, {5, p2->height() - 5}, Qt::RightButton);  // on the caption strip
  EXPECT_TRUE(p2->isHidden());
  // p3 moves up to where p2 began, directly after p1.
  EXPECT_EQ(p3->x(), p1->width());  // no gap
  p3->SetRibPanelAllowHide(false);
  // A panel that may not be hidden gives a message instead of the question, so no answer is queued
  // for this click.
  SendMouse(p3, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  EXPECT_EQ(host.LastBox().message, "Deze Groep kan niet verborgen worden!");
  EXPECT_FALSE(p3->isHidden());
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(RibbonKeys, TheIndicatorNamesHiddenPanelsAndTabs) {
  Show();
  EXPECT_TRUE(ribbon->HiddenIndicator()->isHidden());
  host.Answer(mrYes);
  // Asks the same question as a right click and so uses the queued answer; hiding a page asks
  // nothing.
  ribbon->AskHidePanel(p2);
  ribbon->HidePage("pagetwo", true);  // names ignore case
  EXPECT_FALSE(ribbon->PageVisible("PageTwo"));
  EXPECT_FALSE(ribbon->HiddenIndicator()->isHidden());
  // The text uses the captions, not the object names: Backup for P2_Panel and Relaties for
  // PageTwo.
  EXPECT_EQ(ribbon->HiddenIndicator()->toolTip(), "Verborgen: Groep: Backup ,Tab: Relaties");
  // Tab items count from 0, so +1 is the second tab, and a tick means hidden.
  EXPECT_TRUE(ribbon->MenuItemByTag(kRibTagTabBase + 1)->isChecked());
  // The options menu lists the hidden panel; choosing it shows it again.
  ribbon->ShowOptionsMenu();
  QAction* item = ribbon->MenuItemByTag(kRibTagHiddenPanelBase);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isVisible());
  EXPECT_EQ(item->text(), "Backup");
  // The items for hidden panels exist beforehand. With one panel hidden the first is shown and the
  // next stays invisible.
  EXPECT_FALSE(ribbon->MenuItemByTag(kRibTagHiddenPanelBase + 1)->isVisible());
  item->trigger();
  ribbon->OptionsMenu()->hide();
  EXPECT_FALSE(p2->isHidden());
  EXPECT_EQ(p2->x(), p1->width());
  ribbon->HidePage("PageTwo", false);
  // The panel came back through the menu and the page just now, so nothing is left to name and the
  // indicator goes.
  EXPECT_TRUE(ribbon->HiddenIndicator()->isHidden());
}

TEST_F(RibbonKeys, TheOptionsMenuHasItsItemsByTag) {
  // Built at load: the toolbar submenu only when the toolbar shows then.
  ribbon->SetRibbonToolbarVisible(true);
  // The fixture loaded the ribbon with the toolbar hidden. Loading it again builds the menu anew,
  // this time with the toolbar submenu.
  ribbon->Loaded();
  Show();
  QStringList top;
  for (QAction* a : ribbon->OptionsMenu()->actions()) top << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(top, (QStringList{"Ribbon Inklappen", "Hints weergeven\tCTRL+SHIFT+H", "Werkbalk snelle toegang", "-",
                              "Verborgen Groepen weergeven", "Groepen inklappen bij ruimtegebrek", "-",
                              "Tab Een verbergen", "Tab Relaties verbergen", "Tab Drie verbergen", "-", "Ribbon Help",
                              "Scherm Help"}));
  for (int tag : {kRibTagMinimize, kRibTagHints, kRibTagToolbarShow, kRibTagLargeImages, kRibTagHiddenPanels,
                  kRibTagAllowCollapse, kRibTagLocationBase, kRibTagLocationBase + 4, kRibTagTabBase + 2})
    EXPECT_NE(ribbon->MenuItemByTag(tag), nullptr) << tag;
  // Choosing a location ticks its radio item and moves the toolbar.
  ribbon->MenuItemByTag(kRibTagLocationBase + 1)->trigger();
  EXPECT_EQ(ribbon->ToolbarLocation(), 1);
  EXPECT_TRUE(ribbon->MenuItemByTag(kRibTagLocationBase + 1)->isChecked());
  EXPECT_FALSE(ribbon->MenuItemByTag(kRibTagLocationBase)->isChecked());
  // Switching folding off unfolds the active page.
  window.resize(200, 400);
  QApplication::processEvents();
  // At a width of 200 the panels do not fit. The check makes sure p1 really was folded before the
  // menu item has to unfold it.
  ASSERT_TRUE(p1->Folded());
  ribbon->MenuItemByTag(kRibTagAllowCollapse)->trigger();
  EXPECT_FALSE(ribbon->RibbonAllowCollapse());
  EXPECT_FALSE(p1->Folded());
  // The two help items ask the program for the ribbon's page and for the page of the window
  // that holds the ribbon.
  struct THelpHost final : TFormHost {
    std::vector<int> asked;
    void ShowHelp(int context) override { asked.push_back(context); }
  } helpHost;
  // The former host is kept and put back before helpHost leaves its scope, so no pointer to a dead
  // local stays installed. The checks in between do not leave the test early.
  TFormHost* previous = &FormHost();
  InstallFormHost(&helpHost);
  SetHelpContext(&window, 7010);
  const QList<QAction*> items = ribbon->OptionsMenu()->actions();
  // The help items are the last two, so they are counted from the end: first the ribbon's own
  // page, 3201, then 7010 as set on the window.
  items.at(items.size() - 2)->trigger();
  items.at(items.size() - 1)->trigger();
  InstallFormHost(previous);
  EXPECT_EQ(helpHost.asked, (std::vector<int>{3201, 7010}));
}

// Hiding the tabs has to be set before Loaded(), which the shared fixture has already called in
// its constructor, so this test makes its own ribbon.
TEST(RibbonOptionsMenu, HiddenTabsLeaveOutMinimisingAndTabItemsAndListTenHiddenPanels) {
  ScriptedDialogHost host;
  QWidget window;
  window.resize(800, 300);
  auto* ribbon = new TRibPageControl(&window);
  ribbon->SetRibbonHideTabs(true);
  TRibPage* page = ribbon->AddPage("Only", "Enige");
  ribbon->AddPage("Second", "Tweede");
  // Twelve hidden panels are two more than the menu can list.
  for (int i = 0; i < 12; ++i) page->AddPanel(QString("Panel%1").arg(i), "Groep " + std::to_string(i))->hide();
  ribbon->Loaded();
  ribbon->UpdateFonts();
  EXPECT_FALSE(ribbon->RibbonToolbarVisible());
  EXPECT_EQ(ribbon->MenuItemByTag(kRibTagMinimize), nullptr);
  EXPECT_EQ(ribbon->MenuItemByTag(kRibTagTabBase), nullptr);
  EXPECT_EQ(ribbon->MenuItemByTag(kRibTagToolbarShow), nullptr);
  ribbon->SetActivePageIndex(1);
  // With the tabs hidden the request for the second page is not followed, and the first stays
  // active.
  EXPECT_EQ(ribbon->ActivePageIndex(), 0);
  // No tab row is counted in the height: just the panel and the 8 below it.
  EXPECT_EQ(ribbon->height(), ribbon->Heights().PanelHeight + 8);
  ribbon->ShowOptionsMenu();
  int listed = 0;
  // The items are filled in the order of the panels, so Groep 0 to Groep 9 appear, and Groep 10
  // and Groep 11 are left out.
  for (int i = 0; i < kRibHiddenPanelItems; ++i) {
    QAction* a = ribbon->MenuItemByTag(kRibTagHiddenPanelBase + i);
    if (a->isVisible()) {
      EXPECT_EQ(a->text().toStdString(), "Groep " + std::to_string(i));
      ++listed;
    }
  }
  EXPECT_EQ(listed, 10);
  ribbon->OptionsMenu()->hide();
}

}  // namespace
}  // namespace kv
