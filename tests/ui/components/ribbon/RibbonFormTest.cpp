// The base of the ribbon windows: commands declared in a table become the window's actions with
// their names, captions, screen tips, pictures and keys, and run what the table says; the
// ribbon's settings go into the program's table when the window closes, once, and when a window
// goes without having been closed.
#include <QApplication>
#include <algorithm>
#include <QKeySequence>
#include <QTest>
#include <gtest/gtest.h>

#include "engine/core/KVRegional.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibbonForm.h"
#include "ui/components/ribbon/TRibbonHost.h"

namespace kv {
namespace {

constexpr int kTag = 77;
// Two pictures, so the image numbers 0 and 1 in the command tables below each have one.
constexpr TRibbonGlyph kGlyphs[] = {{"P", 0x4F6272}, {"T", 0x2E8B57}};

// The steps of the constructor depend on each other. MakeActions fills Print and Totals through
// their addresses, and AddButtons then reads those pointers, so it has to come later. The nullptr
// initialisers of the members run before the constructor body and do not wipe the result.
class TCommandsWindow : public TRibbonForm {
public:
  TCommandsWindow() : TRibbonForm(nullptr, 0) {
    MakeActions({
        {&Print, "PrintTabel", "Tabel\r\nprinten", "De tabel printen", 0, [this]() { ++printed; }, false, "Ctrl+P"},
        {&Totals, "Totalen", "Totalen", "Een regel met de totalen", 1, [this]() { ++totalled; }, true},
    });
    NewRibbon(kTag, regional_, kGlyphs, 0.5);
    TRibPage* page = RibPageControl1->AddPage("TabelTab", "Tabel");
    AddButtons(page->AddPanel("Tabel_Panel", "Tabel"), {{Print, 'L'}, {Totals, 'M'}}, 0);
    FinishRibbon();
    resize(600, 300);
  }

  QAction* Print = nullptr;
  QAction* Totals = nullptr;
  int printed = 0;
  int totalled = 0;

private:
  TRegionalSettings regional_;
};

// Views checked one at a time, a hidden command with data, and buttons placed by command name.
class TViewsWindow : public TRibbonForm {
public:
  TViewsWindow() : TRibbonForm(nullptr, 0) {
    // No command gives a pointer to fill, so the tests fetch the actions with Command(). The two
    // commands of group 1 exclude each other and Budgetten starts checked; Decimalen is alone in
    // group 2 and has nothing to run. Designated initialisers must keep the order in which the
    // fields are declared.
    MakeActions({
        {.name = "Budgetten", .caption = "Budgetten", .image = 0, .run = [this]() { ++shown; }, .key = "Ctrl+1",
         .group = 1, .checked = true, .tag = 0},
        {.name = "Verschil", .caption = "Verschil", .image = 0, .run = [this]() { ++shown; }, .key = "Ctrl+2",
         .group = 1, .tag = 1},
        {.name = "Decimalen", .caption = "Decimalen", .image = 1, .key = "Ctrl+3", .group = 2},
        {.name = "Favoriet1", .data = 1001, .visible = false},
    });
    NewRibbon(kTag, regional_, kGlyphs, 0.5);
    TRibPage* page = RibPageControl1->AddPage("PlannerTab", "Planner");
    Panel = page->AddPanel("Planner_Panel", "Planner");
    // The names are looked up among the actions made above. Favoriet1 is left out and gets no
    // button here.
    AddButtons(Panel, {{"Budgetten", 'M'}, {"Verschil", 'M'}, {"Decimalen", 'L'}});
    FinishRibbon();
    resize(600, 300);
  }

  TRibPanel* Panel = nullptr;
  // Counted by both commands of group 1, so a command that also ran on being unchecked would show
  // as one too many.
  int shown = 0;

private:
  TRegionalSettings regional_;
};

// Hands out its own table, so a test can read what a window stored after that window is gone.
class TTableHost : public TRibbonHost {
public:
  TRibSettingsArray* RibSettings() override { return &table; }
  TRibSettingsArray table;
};

int EntriesOf(const TRibSettingsArray& table, int tag) {
  int n = 0;
  // The comparison adds 1 for a matching tag and 0 for another.
  for (const RibSetting& s : table.Entries()) n += s.Tag == tag;
  return n;
}

// The host is installed before a test body starts and taken out before the table is destroyed.
// Windows are locals of the test body, so they are destroyed while the host is still in place.
class RibbonForm : public ::testing::Test {
protected:
  RibbonForm() { InstallRibbonHost(&host); }
  ~RibbonForm() override { InstallRibbonHost(nullptr); }
  TTableHost host;
};

TEST_F(RibbonForm, ACommandOfTheTableIsAWindowActionWithItsNameCaptionTipPictureAndKey) {
  TCommandsWindow w;
  w.show();
  QApplication::setActiveWindow(&w);
  // A shortcut with window context fires only in the active window, so without this wait the key
  // press below could be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  struct Expected {
    const char* name;
    const char* caption;
    const char* tip;
    int image;
    bool checkable;
    const char* key;
  };
  // The expected tip is the caption on one line, its line break turned into a space, and then the
  // table's own tip on the next line.
  const Expected table[] = {
      {"PrintTabel", "Tabel\r\nprinten", "Tabel printen\nDe tabel printen", 0, false, "Ctrl+P"},
      {"Totalen", "Totalen", "Totalen\nEen regel met de totalen", 1, true, ""},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    auto* a = w.findChild<QAction*>(e.name);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(w.actions().contains(a));
    EXPECT_EQ(a->text(), QString(e.caption));
    EXPECT_EQ(a->toolTip(), QString(e.tip));
    // The table gives no status text; both actions carry the same one.
    EXPECT_EQ(a->statusTip(), QString("<F1> voor Help"));
    EXPECT_EQ(ActionImageIndex(a), e.image);
    EXPECT_EQ(a->isCheckable(), e.checkable);
    EXPECT_EQ(a->shortcut(), QKeySequence(e.key));
    EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
  }
  // The key runs the command, and only its own.
  QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(w.printed, 1);
  EXPECT_EQ(w.totalled, 0);
}

TEST_F(RibbonForm, CommandsOfOneGroupAreCheckedOneAtATimeAndButtonsFindTheirCommandByName) {
  TViewsWindow w;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QAction* budgetten = w.Command("Budgetten");
  QAction* verschil = w.Command("Verschil");
  QAction* decimalen = w.Command("Decimalen");
  ASSERT_TRUE(budgetten && verschil && decimalen);
  EXPECT_TRUE(budgetten->isChecked());
  EXPECT_FALSE(verschil->isChecked());
  EXPECT_EQ(budgetten->property("Tag").toInt(), 0);
  EXPECT_EQ(verschil->property("Tag").toInt(), 1);

  // Ctrl+2 belongs to Verschil, so the check must move there from Budgetten, which started with
  // it.
  QTest::keyClick(&w, Qt::Key_2, Qt::ControlModifier);
  EXPECT_TRUE(verschil->isChecked());
  EXPECT_FALSE(budgetten->isChecked()) << "one of the group at a time";
  // Verschil ran and the unchecking of Budgetten ran nothing, otherwise the shared counter would
  // stand at 2.
  EXPECT_EQ(w.shown, 1);
  // Another group's command leaves this group alone.
  QTest::keyClick(&w, Qt::Key_3, Qt::ControlModifier);
  // Decimalen has no function to run, yet its key still checks it.
  EXPECT_TRUE(decimalen->isChecked());
  EXPECT_TRUE(verschil->isChecked());

  QAction* favoriet = w.Command("Favoriet1");
  // A command that is not visible can still be found by name and keeps its data.
  ASSERT_NE(favoriet, nullptr);
  EXPECT_FALSE(favoriet->isVisible());
  EXPECT_EQ(favoriet->data().toInt(), 1001);

  std::vector<QAction*> buttons;
  // The search also returns buttons the panel makes for itself, such as its fold button. The test
  // therefore looks for the three commands in the list instead of comparing the whole list.
  for (TRibSpeedButton* b : w.Panel->findChildren<TRibSpeedButton*>()) buttons.push_back(b->Action());
  for (QAction* a : {budgetten, verschil, decimalen})
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), a), buttons.end()) << a->objectName().toStdString();
}

TEST_F(RibbonForm, TheRibbonSettingsAreStoredOnceWhenTheWindowClosesAndWhenItGoesUnclosed) {
  {
    // The inner block ends the window's life at a known point, so the table can be checked both
    // after the close and after the destruction.
    TCommandsWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QWidget* focus = QApplication::focusWidget();
    // The key goes to the widget with the focus, as a real one would, or to the window when
    // nothing has it.
    QTest::keyClick(focus ? focus : &w, Qt::Key_Escape);
    ASSERT_FALSE(w.isVisible());
    EXPECT_GT(EntriesOf(host.table, kTag), 0);
    // Stored once: what the table holds after the close is not written over as the window goes.
    host.table.Clear();
  }
  // The table was emptied after the close, so an entry here would mean that the destructor had
  // stored a second time.
  EXPECT_EQ(EntriesOf(host.table, kTag), 0);

  { TCommandsWindow never; }
  // This window was never shown or closed, and the table was empty just before, so the entries
  // come from its destruction.
  EXPECT_GT(EntriesOf(host.table, kTag), 0);
}

}  // namespace
}  // namespace kv
