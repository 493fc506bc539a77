/*
 * Exercises the ribbon's customisable toolbar: filling it by right clicks or by code, storing it
 * in a settings table and loading it back, and editing it in a dialog. Each test first shows the
 * fixture's window, and where button order matters it compares the bar as a list of names.
 * Settings travel as table entries tagged with a ribbon number, 7 for the ribbon under test, so
 * entries of other ribbons can sit in the same table. Dialog tests register their handler before
 * the call that opens the window, since that call blocks until the window closes.
 */
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "RibbonFixture.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TTBEditForm.h"

namespace kv {
namespace {

using test::SendMouse;

class RibbonToolbar : public test::RibbonFixture {
protected:
  // The toolbar left to right, "|" for a separator, hidden buttons in brackets.
  QStringList Bar() const {
    QStringList out;
    for (TRibToolButton* b : ribbon->Toolbar()->Buttons()) {
      QString name = b->IsSeparator() ? QString("|") : b->Action()->objectName();
      // isHidden() asks for the button's own state, not whether its parents are on screen, so
      // buttons on a toolbar that is not shown are not bracketed for that.
      out << (b->isHidden() ? "(" + name + ")" : name);
    }
    return out;
  }
  // Looks the control up by object name, here the action's name followed by "Button"; findChild
  // gives null when nothing matches.
  TRibSpeedButton* Button(const char* name) { return window.findChild<TRibSpeedButton*>(name); }
};

TEST_F(RibbonToolbar, ARightClickOnACommandAddsItAndTheNextHidesAndShowsIt) {
  Show();
  ribbon->SetRibbonToolbarVisible(true);
  SendMouse(Button("ActSaveButton"), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  SendMouse(Button("ActPrintButton"), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  EXPECT_EQ(Bar(), (QStringList{"ActSave", "ActPrint"}));
  SendMouse(Button("ActSaveButton"), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  // A hidden button stays in the list at its old index, which is why the next click brings it back
  // in first place instead of at the end.
  EXPECT_EQ(Bar(), (QStringList{"(ActSave)", "ActPrint"}));
  EXPECT_EQ(ribbon->Toolbar()->Buttons()[1]->x(), 0);  // the hidden one leaves no gap
  SendMouse(Button("ActSaveButton"), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  EXPECT_EQ(Bar(), (QStringList{"ActSave", "ActPrint"}));
  // A panel's launcher brings the panel's action.
  SendMouse(p4->LauncherButton(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
  EXPECT_EQ(Bar(), (QStringList{"ActSave", "ActPrint", "ActSettings"}));
  // None of the right clicks above may have run the command itself.
  EXPECT_EQ(runs["ActSave"], 0);
  // A toolbar button runs its action.
  ribbon->Toolbar()->Buttons()[0]->click();
  EXPECT_EQ(runs["ActSave"], 1);
}

TEST_F(RibbonToolbar, AHiddenToolbarButtonIsNotStoredAndGoneAfterLoading) {
  Show();
  ribbon->AddToolbarAction(actions["ActSave"]);
  ribbon->AddToolbarAction(actions["ActPrint"]);
  ribbon->ToolbarToggleAction(actions["ActSave"]);
  TRibSettingsArray table;
  StoreRibSettings(table, *ribbon);
  LoadRibSettings(table, *ribbon);
  // ActPrint appears once, so loading replaces the buttons that were there; appending would have
  // left "(ActSave)", "ActPrint", "ActPrint".
  EXPECT_EQ(Bar(), (QStringList{"ActPrint"}));
}

TEST_F(RibbonToolbar, StoreThenLoadGivesBackToolbarOptionsPanelsAndPages) {
  Show();
  ribbon->SetRibbonToolbarVisible(true);
  ribbon->AddToolbarAction(actions["ActOpen"]);
  // Without an action the button is a separator, shown as "|" in the bar.
  AddButtonToToolbar(ribbon->Toolbar(), nullptr, false, true, true);
  ribbon->AddToolbarAction(actions["ActPrint"]);
  AddButtonToToolbar(ribbon->Toolbar(), nullptr, false, true, true);
  ribbon->AddToolbarAction(actions["ActList"]);
  ribbon->SetToolbarLocation(4);
  ribbon->SetRibbonToolBarLargeImages(true);
  ribbon->SetRibbonAllowCollapse(false);
  ribbon->SetRibShowHint(false);
  p2->hide();
  ribbon->HidePage("PageThree", true);
  const QStringList bar = Bar();
  ASSERT_EQ(bar, (QStringList{"ActOpen", "|", "ActPrint", "|", "ActList"}));

  TRibSettingsArray table;
  table.AddRibSetting(3, rskToolbar, "ActOpen", 0);  // another window's ribbon
  StoreRibSettings(table, *ribbon);
  EXPECT_EQ(table[0], (RibSetting{3, rskToolbar, "ActOpen", 0}));
  EXPECT_EQ(table[1], (RibSetting{7, rskHiddenPanel, "P2_Panel", 0}));
  // Loading puts each next entry to the left of the earlier ones, so the order is stored reversed:
  // ActList, separator, ActPrint, separator, ActOpen gives the original bar again.
  EXPECT_EQ(table[2], (RibSetting{7, rskToolbar, "ActList", 0}));  // rightmost first

  // Back to a plain ribbon, then load.
  ribbon->Toolbar()->FreeButtons();
  // The options, panel and page are all set to the opposite of what was stored or to another
  // value, so the checks after loading can pass only through the table.
  ribbon->SetToolbarLocation(0);
  ribbon->SetRibbonToolBarLargeImages(false);
  ribbon->SetRibbonAllowCollapse(true);
  ribbon->SetRibShowHint(true);
  p2->show();
  ribbon->HidePage("PageThree", false);
  LoadRibSettings(table, *ribbon);
  EXPECT_EQ(Bar(), bar);
  EXPECT_EQ(ribbon->ToolbarLocation(), 4);
  // QRect::bottom() is the last row inside the rectangle, so a toolbar flush with the lower edge
  // of a window 600 high ends at 599. The toolbar has to be visible for its location to move it.
  EXPECT_EQ(ribbon->Toolbar()->geometry().bottom(), window.height() - 1);
  EXPECT_TRUE(ribbon->RibbonToolBarLargeImages());
  EXPECT_EQ(ribbon->Toolbar()->ButtonSize(), 38);
  EXPECT_FALSE(ribbon->RibbonAllowCollapse());
  EXPECT_FALSE(ribbon->RibShowHint());
  EXPECT_TRUE(p2->isHidden());
  EXPECT_FALSE(ribbon->PageVisible("PageThree"));
  // Storing again gives the same entries.
  TRibSettingsArray again = table;
  // The copy already holds this ribbon's entries; equality shows that storing replaces them
  // instead of adding a second set, and leaves ribbon 3's entry in place.
  StoreRibSettings(again, *ribbon);
  EXPECT_EQ(again.Entries(), table.Entries());
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(RibbonToolbar, NamesNothingCarriesAreSkippedAndActionNamesMatchExactly) {
  Show();
  TRibSettingsArray table;
  table.AddRibSetting(7, rskToolbar, "ActOpen", 0);
  table.AddRibSetting(7, rskToolbar, "actprint", 0);     // case matters for actions
  table.AddRibSetting(7, rskToolbar, "Verdwenen", 0);
  table.AddRibSetting(7, rskToolbar, "ActX", 0);         // only in a drop-down list, on no control
  table.AddRibSetting(7, rskHiddenPanel, "p3_panel", 0);  // but not for panels
  table.AddRibSetting(7, rskHiddenPanel, "Weg_Panel", 0);
  table.AddRibSetting(7, rskHiddenPage, "GeenPagina", 0);
  table.AddRibSetting(7, rskOption, "ONBEKEND", 1);
  table.AddRibSetting(7, 9, "Anders", 0);
  table.AddRibSetting(8, rskToolbar, "ActSave", 0);       // another ribbon's
  LoadRibSettings(table, *ribbon);
  EXPECT_EQ(Bar(), (QStringList{"ActOpen"}));
  EXPECT_TRUE(p3->isHidden());
  EXPECT_EQ(host.Count(), 0u);
  // An unknown name returns false and adds nothing, as the bar at the end of the test confirms.
  EXPECT_FALSE(AddActionNameToToolbar(*ribbon, "Verdwenen"));
  EXPECT_TRUE(AddActionNameToToolbar(*ribbon, "SEPARATOR"));
  EXPECT_TRUE(AddActionNameToToolbar(*ribbon, "ActCheck"));  // a check box's action counts
  // Each name is added in front of the existing buttons, so the last one added stands first.
  EXPECT_EQ(Bar(), (QStringList{"ActCheck", "|", "ActOpen"}));
}

TEST_F(RibbonToolbar, TheLocationOfAnInvisibleToolbarChangesNothing) {
  Show();
  const QRect before = ribbon->Toolbar()->geometry();
  const QRect area = ribbon->ClientArea();
  TRibSettingsArray table;
  table.AddRibSetting(7, rskOption, "BUTBARLOC", 4);
  LoadRibSettings(table, *ribbon);
  EXPECT_EQ(ribbon->ToolbarLocation(), 4);
  // The option is remembered, but neither the toolbar nor the client area is laid out again while
  // the toolbar is invisible.
  EXPECT_EQ(ribbon->Toolbar()->geometry(), before);
  EXPECT_EQ(ribbon->ClientArea(), area);
  // Shown, the toolbar stays where it was made until a location is chosen again.
  ribbon->SetRibbonToolbarVisible(true);
  EXPECT_NE(ribbon->Toolbar()->geometry().bottom(), window.height() - 1);
  ribbon->SetToolbarLocation(4);
  EXPECT_EQ(ribbon->Toolbar()->geometry().bottom(), window.height() - 1);
  // A location outside 0-4 leaves it there.
  ribbon->SetToolbarLocation(7);
  EXPECT_EQ(ribbon->Toolbar()->geometry().bottom(), window.height() - 1);
}

TEST_F(RibbonToolbar, TheEditorReordersAddsSeparatorsAndShowsHiddenButtonsAgain) {
  Show();
  ribbon->SetRibbonToolbarVisible(true);
  for (const char* a : {"ActOpen", "ActSave", "ActPrint"}) ribbon->AddToolbarAction(actions[a]);
  ribbon->ToolbarToggleAction(actions["ActSave"]);
  ASSERT_EQ(Bar(), (QStringList{"ActOpen", "(ActSave)", "ActPrint"}));
  QStringList listed;
  test::WhenModalShows([&](QWidget* w) {
    auto* form = qobject_cast<TTBEditForm*>(w);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Werkbalk bewerken");
    EXPECT_EQ(form->ListBox1->currentRow(), 0);  // the first item is selected
    // The list shows the actions' captions, and the hidden ActSave is among them as "Opslaan".
    for (int i = 0; i < form->ListBox1->count(); ++i) listed << form->ListBox1->item(i)->text();
    form->ListBox1->setCurrentRow(2);
    // The list becomes Openen, Opslaan, separator, Afdrukken; moving row 0 down then swaps the
    // first two.
    form->SeparatorButton->click();  // before the last item
    form->ListBox1->setCurrentRow(0);
    form->DownButton->click();
    test::SaveShot(form, "toolbar_editor");
    form->OKButton->click();
  });
  ribbon->EditToolbar({4, 4});
  EXPECT_EQ(listed, (QStringList{"Openen...", "Opslaan", "Afdrukken"}));
  // ActSave has lost its brackets: OK shows again a hidden button that was left in the list.
  EXPECT_EQ(Bar(), (QStringList{"ActSave", "ActOpen", "|", "ActPrint"}));
}

TEST_F(RibbonToolbar, TheEditorsCancelLeavesTheToolbarAndDeleteWithoutSelectionBeeps) {
  Show();
  ribbon->AddToolbarAction(actions["ActOpen"]);
  AddButtonToToolbar(ribbon->Toolbar(), nullptr, false, true, true);
  // Built directly and not run as a modal window, so the test can press its buttons one after
  // another.
  TTBEditForm form(ribbon, &window);
  EXPECT_EQ(form.ListBox1->item(1)->text(), "------");
  form.DeleteButton->click();  // nothing selected before the form shows
  EXPECT_EQ(beeps, 1);
  form.ListBox1->setCurrentRow(0);
  form.DeleteButton->click();
  // Delete takes the item out of the form's list alone; the toolbar keeps both buttons, as the
  // check after Cancel shows.
  EXPECT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->currentRow(), 0);  // the item now at that place
  form.CancelButton->click();
  EXPECT_EQ(Bar(), (QStringList{"ActOpen", "|"}));
}

TEST_F(RibbonToolbar, ARightClickOnAnEmptyPartOfTheToolbarOpensTheEditor) {
  Show();
  ribbon->SetRibbonToolbarVisible(true);
  ribbon->SetToolbarLocation(0);
  bool opened = false;
  test::WhenModalShows([&](QWidget* w) {
    // If no window opens, the handler does not run and the flag stays false, which the last check
    // catches.
    opened = qobject_cast<TTBEditForm*>(w) != nullptr;
    EXPECT_EQ(w->pos(), QPoint(3, 4));  // where the mouse was on the toolbar
    // Closing the window ends its modal loop, so that the mouse press below can return.
    w->close();
  });
  SendMouse(ribbon->Toolbar(), QEvent::MouseButtonPress, {3, 4}, Qt::RightButton);
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace kv
