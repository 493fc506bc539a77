/*
 * Checks the main window's ribbon apart from the main window: its pages, its commands, its toolbar
 * and how it folds when space is short. The fixture builds it on a plain widget and applies the
 * shipped settings file, and each test starts from that state. Commands are found as actions that
 * are direct children of the window, while buttons and panels are looked up inside the ribbon.
 */
#include <QAction>
#include <QApplication>
#include <set>
#include <gtest/gtest.h>

#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/components/ribbon/RibButton.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"

namespace kv {
namespace {

// The main window's ribbon as the main window will show it: the shipped default settings
// applied, then the fonts.
class MainRibbon : public ::testing::Test {
protected:
  // The order counts: the settings need an existing ribbon, and the fonts come last, once the
  // window is shown. The load is checked with EXPECT because ASSERT returns from its function,
  // which a constructor does not allow.
  MainRibbon() {
    window.resize(1280, 600);
    ribbon = CreateMainRibbon(&window, TRibTheme());
    EXPECT_TRUE(LoadRibbonSettingsFromfile(table, (test::ShareDir() / kRibbonSettingsOrigFile).string()));
    LoadRibSettings(table, *ribbon);
    window.show();
    ribbon->UpdateFonts();
    QApplication::processEvents();
  }

  ScriptedDialogHost host;
  QWidget window;
  TRibPageControl* ribbon = nullptr;
  // The settings as read from the file, kept so that a test can compare them with what the ribbon
  // stores back.
  TRibSettingsArray table;
};

TEST_F(MainRibbon, HasTheFourteenPagesWithToolsAsPageThirteen) {
  ASSERT_EQ(ribbon->PageCount(), 14);
  QStringList captions;
  for (int i = 0; i < ribbon->PageCount(); ++i) captions << QString::fromStdString(ribbon->Page(i)->Caption());
  EXPECT_EQ(captions, (QStringList{"Bestand", "Overschrijvingen", "Bronnen", "Groepen", "Boekhouding", "Relaties",
                                   "Formules", "Zoeken en Selecties", "Beleggen, Sparen en Budgetten", "Bezittingen",
                                   "Verbruik", "Digitale documenten", "Instellingen", "Tools"}));
  // Pages count from 0, so the last of the fourteen is page 13; this ties the constant to the
  // sheet it has to point at.
  EXPECT_EQ(ribbon->Page(kMainToolsPage)->objectName(), "ToolsSheet");
  // The pages the settings record shows or hides by name.
  for (const char* name : {"RelatiesSheet", "FormulesSheet", "BSBSheet", "BezittingenSheet", "VerbruikSheet",
                           "DigiDocSheet"})
    EXPECT_TRUE(ribbon->PageVisible(name)) << name;
  EXPECT_EQ(ribbon->Tag(), kMainRibbonTag);
}

TEST_F(MainRibbon, EveryCommandSitsOnAButtonOrInADropDownAndStartsDisabled) {
  // Gathers what a user can get at, on a button or in its drop-down, and then holds every command
  // of the window against it. A command added without a button fails here by name.
  std::set<QAction*> reachable;
  for (auto* b : ribbon->findChildren<TRibSpeedButton*>()) {
    if (b->Action()) reachable.insert(b->Action());
    for (QAction* a : b->RibPopupActionlist()) reachable.insert(a);
  }
  // Direct children only, so that actions belonging to widgets deeper in the window are not taken
  // for commands.
  for (QAction* a : window.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_TRUE(reachable.count(a)) << a->objectName().toStdString();
    // Only the options menu needs no window of its own.
    EXPECT_EQ(a->isEnabled(), a->objectName() == "SetTabs") << a->objectName().toStdString();
  }
  EXPECT_EQ(MainAction(&window, "st_OverschrijvingNieuw")->text(), "Nieuwe\r\nOverschrijvingen");
  EXPECT_EQ(MainAction(&window, "ButtonsBewerken")->shortcut(), QKeySequence("F8"));
  EXPECT_EQ(MainAction(&window, "Action3")->property("Tag").toInt(), 2503);
  // The several-buttons panel shows only in its mode and cannot be hidden by the user.
  auto* multi = ribbon->findChild<TRibPanel*>("Tools_MultiButton_Panel");
  ASSERT_NE(multi, nullptr);
  EXPECT_TRUE(multi->isHidden());
  EXPECT_FALSE(multi->RibPanelAllowHide());
}

TEST_F(MainRibbon, TheDefaultSettingsGiveTheToolbarAndStoreBackUnchanged) {
  QStringList names;
  for (TRibToolButton* b : ribbon->Toolbar()->Buttons())
    names << (b->IsSeparator() ? QString("|") : b->Action()->objectName());
  EXPECT_EQ(names, (QStringList{"BestandOpen", "BestandSlaOp", "|", "MaakNieuwOver", "IBStartImport", "|",
                                "ToolsCalculator", "ToolsKalender"}));
  EXPECT_TRUE(ribbon->RibbonToolbarVisible());
  EXPECT_EQ(ribbon->Toolbar()->y(), 0);  // above the ribbon
  // The ribbon begins where the toolbar ends, so the two neither overlap nor leave a gap.
  EXPECT_EQ(ribbon->y(), ribbon->Toolbar()->height());
  EXPECT_NE(ribbon->MenuItemByTag(kRibTagToolbarShow), nullptr);
  EXPECT_TRUE(ribbon->MenuItemByTag(kRibTagLocationBase)->isChecked());
  // Stores into a copy, so that the table as loaded remains for the comparison; a setting lost or
  // changed on the way through the ribbon shows as a difference.
  TRibSettingsArray stored = table;
  StoreRibSettings(stored, *ribbon);
  EXPECT_EQ(stored.Entries(), table.Entries());
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(MainRibbon, Screenshot) {
  // The commands start disabled, so they are switched on to show the buttons in their normal
  // colours.
  for (QAction* a : window.findChildren<QAction*>(Qt::FindDirectChildrenOnly)) a->setEnabled(true);
  QApplication::processEvents();
  test::SaveShot(&window, "main_ribbon_bestand");
  ribbon->SetActivePageIndex(1);
  QApplication::processEvents();
  test::SaveShot(&window, "main_ribbon_overschrijvingen");
  ribbon->SetActivePageIndex(kMainToolsPage);
  QApplication::processEvents();
  test::SaveShot(&window, "main_ribbon_tools");
  // Narrow: the panels at the right fold into drop-down buttons.
  window.resize(700, 600);
  // Lets the resize and the new layout happen before the folded panels are counted.
  QApplication::processEvents();
  test::SaveShot(&window, "main_ribbon_tools_narrow");
  int folded = 0;
  for (TRibPanel* p : ribbon->ActivePage()->Panels()) folded += p->Folded() ? 1 : 0;
  EXPECT_GT(folded, 0);
  // Every visible panel still fits.
  int used = 0;
  for (TRibPanel* p : ribbon->ActivePage()->Panels())
    if (!p->isHidden()) used += p->width();
  // The widths of the panels not hidden, folded ones included, must add up to less than the
  // ribbon's width with 10 pixels to spare.
  EXPECT_LT(used, ribbon->width() - 10);
}

}  // namespace
}  // namespace kv
