// The chart window's own handling without showing it: the titles' placeholders, the legend
// click that unchecks a series switch, the call-backs to the window that opened the chart, and
// the actions' pictures in the dark style.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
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

namespace kv {
namespace {

class GrafFormCase : public ::testing::Test {
protected:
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
  std::unique_ptr<TGrafForm> form;
};

TEST_F(GrafFormCase, TheTitlesPlaceholdersAreFilledWithTheSourceTheCurrencyAndTheYear) {
  TGrafFormSetup setup;
  setup.Captions.Bron = 1;
  setup.Captions.Boekjaar = 2021;
  setup.Captions.AlwaysEuro = true;
  form = std::make_unique<TGrafForm>(nullptr, TGrafFormContext{book, session}, setup);
  TGrafIt& g = form->GrafitBox1->GrafIt();
  g.Data.DefaultTitles.Header1 = "#bronnaam# in #jaar#";
  g.Data.DefaultTitles.YTitle = "Bedrag (#VALUTA#)";
  form->GrafitBox1->UpdateTitles();
  EXPECT_EQ(g.Data.ShownTitles.Header1, "Energie in 2021");
  EXPECT_EQ(g.Data.ShownTitles.YTitle, "Bedrag (" + ValutaSymbol(session, true) + ")");
  // The user's own title takes the place of the default one, placeholders filled as well.
  g.Data.UserTitles.Header1 = "Verbruik #bronnaam#";
  form->GrafitBox1->UpdateTitles();
  EXPECT_EQ(g.Data.ShownTitles.Header1, "Verbruik Energie");
}

TEST_F(GrafFormCase, ALegendClickSetsTheSeriesSwitchesFromTheShownSeries) {
  TGrafitBox& box = *form->GrafitBox1;
  ASSERT_TRUE(box.InitData(3, 4, true));
  for (QAction* a : form->Graf_series) EXPECT_TRUE(a->isChecked());
  box.GrafIt().Settings.SerieVisible[2] = 0;  // what a click on entry 2 of the legend does
  ASSERT_TRUE(box.AfterLegendClick);
  box.AfterLegendClick();
  EXPECT_TRUE(form->Graf_series[0]->isChecked());
  EXPECT_FALSE(form->Graf_series[1]->isChecked());
  EXPECT_FALSE(form->SerieCheckBoxes[1]->isChecked());
}

TEST_F(GrafFormCase, TheDistributionAndCumulativeCommandsCallTheOpenerBack) {
  std::vector<std::string> calls;
  TGrafFormSetup setup;
  setup.CallBacks.MaandJaarGraf = [&](bool income, bool load) {
    calls.push_back(std::string(income ? "in" : "uit") + (load ? " laden" : ""));
  };
  setup.CallBacks.BudgetPlannerGraph = [&](bool on) { calls.push_back(on ? "planner cumulatief" : "planner"); };
  setup.CallBacks.GLWVerbruikGraph = [&]() { calls.push_back("glw"); };
  form = std::make_unique<TGrafForm>(nullptr, TGrafFormContext{book, session}, std::move(setup));
  form->Graf_Uitgaven_verdeling->trigger();
  EXPECT_FALSE(form->IncomeDistribution());
  EXPECT_TRUE(form->SettingsLoaded());
  form->Graf_Ink_verdeling->trigger();
  EXPECT_TRUE(form->IncomeDistribution());
  form->Graf_Cumulative->setVisible(true);
  form->Graf_Cumulative->trigger();
  EXPECT_EQ(calls, (std::vector<std::string>{"uit laden", "in", "planner cumulatief"}));
}

TEST_F(GrafFormCase, InTheDarkStyleTheActionsTakeTheirDarkPictures) {
  session.Regional.DarkMode = 1;
  TGrafForm dark(nullptr, TGrafFormContext{book, session});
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
    EXPECT_NE(dark.PNGImageList->Image(index + half), form->PNGImageList->Image(index));
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace kv
