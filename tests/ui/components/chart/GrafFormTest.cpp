// The chart window's own handling without showing it: the titles' placeholders, the legend
// click that unchecks a series switch, the call-backs to the window that opened the chart, and
// the commands' captions, screen tips, tags, keys and drop-down lists, and the actions' pictures in
// the dark style.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <algorithm>
#include <string>
#include <vector>

#include "ChartFoldersHost.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KVRegional.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KVDateCore.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/components/ribbon/TRibSpeedButton.h"

namespace kv {
namespace {

// Checks a chart form that is never shown, through its actions, its chart box and the call-backs
// it gets at construction. The fixture first fills a book with one source and a session on a fixed
// clock, then builds a form from both. Set-up reaches a form only through its constructor, so
// tests that need captions or call-backs replace the fixture's form. Commands are then triggered,
// or settings written directly, and the tests read back titles, check marks and recorded calls.
class GrafFormCase : public ::testing::Test {
protected:
  // The session is built from the clock, so the clock has to stay declared above it: members are
  // built in the order of their declaration. The book and the years are filled in before the form
  // is made from them.
  GrafFormCase() : session(clock) {
    WBronnen b;
    b.Naam = "Energie";
    book.Bronnen.Add(b);
    session.SelBoekjaar = 2021;
    session.CurBoekjaar = 2021;
    form = std::make_unique<TGrafForm>(nullptr, TGrafFormContext{book, session});
  }
  ScriptedDialogHost host;
  test::ChartFoldersHost folders{"/tmp/", "/tmp/"};
  TFixedClock clock{EncodeDate(2021, 6, 1)};
  Session session;
  Book book;
  // Declared last, so the form is destroyed first, while the book, the session and both hosts
  // still exist.
  std::unique_ptr<TGrafForm> form;
};

TEST_F(GrafFormCase, TheTitlesPlaceholdersAreFilledWithTheSourceTheCurrencyAndTheYear) {
  TGrafFormSetup setup;
  // Picks the fixture's only source, the first one added, whose name replaces #bronnaam#.
  setup.Captions.Bron = 1;
  setup.Captions.Boekjaar = 2021;
  setup.Captions.AlwaysEuro = true;
  // The new form is complete before the assignment destroys the fixture's one, so two forms exist
  // for a moment.
  form = std::make_unique<TGrafForm>(nullptr, TGrafFormContext{book, session}, setup);
  TGrafIt& g = form->GrafitBox1->GrafIt();
  g.Data.DefaultTitles.Header1 = "#bronnaam# in #jaar#";
  g.Data.DefaultTitles.YTitle = "Bedrag (#VALUTA#)";
  form->GrafitBox1->UpdateTitles();
  EXPECT_EQ(g.Data.ShownTitles.Header1, "Energie in 2021");
  // The expected symbol comes from the session, with the euro forced as in the set-up, so the test
  // does not fix how it is written.
  EXPECT_EQ(g.Data.ShownTitles.YTitle, "Bedrag (" + ValutaSymbol(session, true) + ")");
  // The user's own title takes the place of the default one, placeholders filled as well.
  g.Data.UserTitles.Header1 = "Verbruik #bronnaam#";
  // A bare chart box ignores user titles until it has a ChangeTitles handler. This step therefore
  // also relies on the form having connected its box.
  form->GrafitBox1->UpdateTitles();
  EXPECT_EQ(g.Data.ShownTitles.Header1, "Verbruik Energie");
}

TEST_F(GrafFormCase, ALegendClickSetsTheSeriesSwitchesFromTheShownSeries) {
  TGrafitBox& box = *form->GrafitBox1;
  ASSERT_TRUE(box.InitData(3, 4, true));
  // All switches start checked, so the unchecked one further on can only come from the legend
  // call-back.
  for (QAction* a : form->Graf_series) EXPECT_TRUE(a->isChecked());
  box.GrafIt().Settings.SerieVisible[2] = 0;  // what a click on entry 2 of the legend does
  // The form has to have set this handler itself; the assert stops the test before an empty one is
  // called.
  ASSERT_TRUE(box.AfterLegendClick);
  box.AfterLegendClick();
  EXPECT_TRUE(form->Graf_series[0]->isChecked());
  // Series count from 1 in the settings and from 0 in the form's lists, so SerieVisible[2] belongs
  // to Graf_series[1] and SerieCheckBoxes[1].
  EXPECT_FALSE(form->Graf_series[1]->isChecked());
  EXPECT_FALSE(form->SerieCheckBoxes[1]->isChecked());
}

TEST_F(GrafFormCase, TheDistributionAndCumulativeCommandsCallTheOpenerBack) {
  std::vector<std::string> calls;
  TGrafFormSetup setup;
  setup.CallBacks.MaandJaarGraf = [&](bool income, bool load) {
    // Each call becomes one word for the direction, plus " laden" when loading is asked for:
    // (false, true) gives "uit laden" and (true, false) gives "in".
    calls.push_back(std::string(income ? "in" : "uit") + (load ? " laden" : ""));
  };
  setup.CallBacks.BudgetPlannerGraph = [&](bool on) { calls.push_back(on ? "planner cumulatief" : "planner"); };
  setup.CallBacks.GLWVerbruikGraph = [&]() { calls.push_back("glw"); };
  form = std::make_unique<TGrafForm>(nullptr, TGrafFormContext{book, session}, std::move(setup));
  // The expenses go first because the income distribution is the one checked at the start. This
  // first command also asks the opener to load; the next one no longer does.
  form->Graf_Uitgaven_verdeling->trigger();
  EXPECT_FALSE(form->IncomeDistribution());
  EXPECT_TRUE(form->SettingsLoaded());
  form->Graf_Ink_verdeling->trigger();
  EXPECT_TRUE(form->IncomeDistribution());
  // Qt ignores the trigger of a hidden action, so the command is made visible first.
  form->Graf_Cumulative->setVisible(true);
  form->Graf_Cumulative->trigger();
  // Comparing the whole list checks order and number too. "glw" is absent, so with both call-backs
  // set the cumulative command calls only the planner.
  EXPECT_EQ(calls, (std::vector<std::string>{"uit laden", "in", "planner cumulatief"}));
}

TEST_F(GrafFormCase, TheCommandsCarryTheirCaptionsWholeScreenTipsTagsAndKeys) {
  struct Expected {
    const char* name;
    const char* caption;
    const char* tip;  // the whole screen tip: header and description, or the caption alone
    int image;
    int tag;  // -1: none
    const char* key;
    bool checkable;
    bool checked;
  };
  const Expected table[] = {
      {"Graf_Opties_Opties", "Opties", "Opties\nOpent een scherm met alle grafiek opties", 0, -1, "", false, false},
      {"Graf_Opties_Kleuren", "Kleuren", "Kleuren", 1, 7, "", false, false},
      {"Graf_Opslaan_Opties", "Bewaar instellingen",
       "Bewaar instellingen\nOpties voor, het opslaan van een grafiek als plaatje, aanpassen", 1, 9, "", false, false},
      {"Graf_Printen", "Printen", "Printen\nGrafiek afdrukken", 2, 10, "Ctrl+P", false, false},
      {"Graf_Opslaan_GIF", "Opslaan als GIF", "Opslaan als GIF", 7, -1, "", false, false},
      {"Graf_Omkeren", "Omkeren", "Omkeren\nKeer de Y-as om. Dit geeft in sommige gevallen een logischere grafiek", 13,
       -1, "Ctrl+O", false, false},
      {"Graf_Grid_Vertic", "Vertikaal", "Vertikaal\nVertikale gridlijnen aan of uit schakelen", 12, -1, "", true,
       false},
      {"Graf_series_3", "Saldo", "Saldo\nSelecteer welke series weergegeven worden in de grafiek", 18, 3, "", true,
       true},
      {"Graf_Ink_verdeling", "Inkomsten", "Inkomsten\nGrafiek met inkomstenverdeling", 19, -1, "", true, true},
      {"Graf_Zoom_Links", "Links", "Links\nNaar links scrollen in de grafiek\n\n<4> numeriek keypad", 23, 4, "", false,
       false},
      {"Graf_Zoom_In", "Zoom in", "Zoom in\nInzoomen op de grafiek\n\n<+> numeriek keypad", 25, 10, "", false, false},
      {"Graf_Zoom_reset", "Zoom reset",
       "Zoom reset\nReset de zoom. \n\nDe X-as en Y-as schaal worden op automatisch gezet.\n\n<5> numeriek keypad", 27,
       12, "", false, false},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    // Only direct children count, so an action of the same name deeper in the form cannot stand in
    // for the form's own.
    auto* a = form->findChild<QAction*>(e.name, Qt::FindDirectChildrenOnly);
    ASSERT_NE(a, nullptr);
    // Being a child is not enough: a shortcut works only once its action has been added to a
    // widget.
    EXPECT_TRUE(form->actions().contains(a));
    EXPECT_EQ(a->text(), QString::fromUtf8(e.caption));
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(e.tip));
    // Only a command of a drop-down list shows its screen tip on the status line.
    const bool dropsDown = std::count(form->OptiesAL.begin(), form->OptiesAL.end(), a) +
                               std::count(form->SaveAsAL.begin(), form->SaveAsAL.end(), a) >
                           0;
    // Graf_Opslaan_GIF is in the save list and repeats its tip here, while Graf_Printen is in
    // neither list and must have no status tip.
    EXPECT_EQ(a->statusTip(), dropsDown ? a->toolTip() : QString());
    EXPECT_EQ(ActionImageIndex(a), e.image);
    // A missing property would read as 0 through toInt, the same as a real tag 0, so validity is
    // tested first.
    EXPECT_EQ(a->property("Tag").isValid() ? a->property("Tag").toInt() : -1, e.tag);
    EXPECT_EQ(a->shortcut(), QKeySequence(e.key));
    EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(a->isCheckable(), e.checkable);
    EXPECT_EQ(a->isChecked(), e.checked);
  }
  // The two distributions are chosen one at a time.
  form->Graf_Uitgaven_verdeling->trigger();
  EXPECT_FALSE(form->Graf_Ink_verdeling->isChecked());
  EXPECT_TRUE(form->Graf_Uitgaven_verdeling->isChecked());
}

TEST_F(GrafFormCase, TheOptionsAndSaveButtonsDropDownTheirCommandsInOrder) {
  const auto names = [](const std::vector<QAction*>& actions) {
    std::vector<std::string> out;
    for (const QAction* a : actions) out.push_back(a->objectName().toStdString());
    return out;
  };
  std::vector<QAction*> optionsList, saveList;
  // Buttons are recognised by their own action. If none matches, the list stays empty and the
  // comparison below fails.
  for (TRibSpeedButton* b : form->findChildren<TRibSpeedButton*>()) {
    if (b->Action() == form->Graf_Opties_Opties) optionsList = b->RibPopupActionlist();
    // The button's own command is Graf_Opslaan_EMF; its list opens with a separate action,
    // Graf_Opslaan_EMF2.
    if (b->Action() == form->Graf_Opslaan_EMF) saveList = b->RibPopupActionlist();
  }
  EXPECT_EQ(names(optionsList),
            (std::vector<std::string>{"Graf_Opties_Titels", "Graf_Opties_Type", "Graf_Opties_Schalen",
                                      "Graf_Opties_Fonts", "Graf_Opties_Series", "Graf_Opties_Grid",
                                      "Graf_Opties_Legenda", "Graf_Opties_Kleuren", "Graf_Opties_Taart",
                                      "Graf_Opties"}));
  EXPECT_EQ(names(saveList), (std::vector<std::string>{"Graf_Opslaan_EMF2", "Graf_Opslaan_GIF", "Graf_Opslaan_BMP",
                                                       "Graf_Opslaan_PNG", "Graf_Opslaan_Opties"}));
}

TEST_F(GrafFormCase, InTheDarkStyleTheActionsTakeTheirDarkPictures) {
  // Set before the second form is built; the fixture's form was built earlier and keeps the light
  // pictures to compare with.
  session.Regional.DarkMode = 1;
  TGrafForm dark(nullptr, TGrafFormContext{book, session});
  // The list holds the light pictures in its first half and their dark twins in the same order in
  // the second. Picture 2 of Graf_Printen thus becomes half + 2.
  const int half = form->PNGImageList->Count() / 2;
  ASSERT_GT(half, 0);
  int compared = 0;
  for (QAction* light : form->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
    const int index = ActionImageIndex(light);
    if (index < 0) continue;
    auto* twin = dark.findChild<QAction*>(light->objectName(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(twin, nullptr) << light->objectName().toStdString();
    EXPECT_LT(index, half) << light->objectName().toStdString();
    EXPECT_EQ(ActionImageIndex(twin), index + half) << light->objectName().toStdString();
    // A shifted index alone would not prove a change, so the pictures themselves have to differ as
    // well.
    EXPECT_NE(dark.PNGImageList->Image(index + half), form->PNGImageList->Image(index));
    ++compared;
  }
  // Guards against a loop that skips nearly every action and so passes without comparing much.
  EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace kv
