// The transaction list window's ribbon in the running program, opened from the main window's
// list commands: its four pages with their groups, the source group of a source list only, the
// group box of a group list, the keyboard key, a minimised ribbon folding back after a command,
// and the page and hidden groups coming back at the next opening.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "MainCommandsFixture.h"
#include "MainListFixture.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/TBronBox.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/transactions/TKZOverlijstForm.h"
#include "ui/transactions/TOverlijstEdit.h"
#include "ui/transactions/TOverlijstPeriod.h"
#include "ui/transactions/TOverlijstRibbon.h"

namespace kv {
using test::InList;
using test::MainCommands;

namespace {

constexpr int kListFormTag = 11;  // the list window's number

// The groups of a page by caption, " -" after a hidden one.
std::vector<std::string> MainListRibbonGroups(const TRibPage* page) {
  std::vector<std::string> groups;
  for (const TRibPanel* p : page->Panels()) groups.push_back(p->RibGroupName() + (p->isHidden() ? " -" : ""));
  return groups;
}

void MainListRibbonReleaseKey(QWidget* window, int key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != window) target = window;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

TRibSpeedButton* Button(TKZOverlijstForm& list, QAction* action) {
  auto* b = list.findChild<TRibSpeedButton*>(action->objectName() + "Button");
  EXPECT_NE(b, nullptr) << action->objectName().toStdString();
  return b;
}

}  // namespace

TEST_F(MainCommands, TheListWindowsRibbonHasItsPagesGroupsAndKeyAndKeepsItsPageAndHiddenGroups) {
  auto form = Start({book});
  TOpties& o = form->run.book.Opties;
  o.KeyControl = true;
  o.KeyNr = 0x4B;  // K
  o.KZOverlijstRibbonTabSel = 0;
  InList(*form, "Bron_OSList", [&](TKZOverlijstForm& list) {
    TRibPageControl& ribbon = *list.Ribbon->RibPageControl1;
    ASSERT_EQ(ribbon.PageCount(), 4);
    std::vector<std::string> tabs;
    for (int i = 0; i < ribbon.PageCount(); ++i) tabs.push_back(ribbon.Page(i)->Caption());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Overschrijvingen", "Periode", "Opties", "Zoeken"}));
    EXPECT_EQ(ribbon.ActivePageIndex(), 0);
    // A source list shows its source group, not the group box.
    const std::vector<std::string> overschrijvingen = MainListRibbonGroups(list.Ribbon->OverschrijvingenTab);
    ASSERT_EQ(overschrijvingen.size(), 5u);
    EXPECT_EQ(overschrijvingen[0], "Bron");
    EXPECT_EQ(overschrijvingen[1], "Selectie -");
    EXPECT_EQ(overschrijvingen[2], "Bewerken");
    EXPECT_EQ(overschrijvingen[3], list.ShowNeutralOS->isEnabled() ? "Weergave" : "Weergave -");
    EXPECT_EQ(overschrijvingen[4], "Tabel");
    EXPECT_TRUE(list.Ribbon->BronPanel->isVisible());
    EXPECT_EQ(MainListRibbonGroups(list.Ribbon->PeriodeTab),
              (std::vector<std::string>{"Startdatum", "Einddatum", "Periode"}));
    EXPECT_EQ(MainListRibbonGroups(list.Ribbon->OptiesTab),
              (std::vector<std::string>{"Panelen", "Grafiek en Tabel", "Bijlagen", "Extra velden", "Opties"}));
    EXPECT_EQ(MainListRibbonGroups(list.Ribbon->ZoekenTab), (std::vector<std::string>{"Zoeken", "Selecteer"}));

    // The boxes sit in their groups; the buttons run the window's actions.
    EXPECT_EQ(list.BronBox->parentWidget(), list.Ribbon->BronPanel);
    EXPECT_EQ(list.Edit->ChangeCB->parentWidget(), list.Ribbon->BewerkenPanel);
    EXPECT_EQ(list.Period->StartDagCB->parentWidget()->parentWidget(), list.Ribbon->StartPanel);
    EXPECT_EQ(list.Period->EindJaarCB->parentWidget()->parentWidget(), list.Ribbon->EindPanel);
    EXPECT_EQ(list.Period->StartDatumPanel->parentWidget(), list.Ribbon->StartPanel);
    EXPECT_EQ(list.Ribbon->StartPanel->PanelAction(), list.Period->StartDatum_selecteren);
    for (QAction* a : {list.Edit->NewOS, list.Edit->DeleteOS, list.GoToFirst, list.Period->DitBoekjaar, list.Details,
                       list.SladoVerloopGrafiek, list.OpenBijlage, list.ColorSorted, list.SearchOS, list.SelBelfOS,
                       list.Edit->SearchAndReplace, list.BronTreeAc})
      if (TRibSpeedButton* b = Button(list, a)) {
        EXPECT_EQ(b->Action(), a);
      }
    if (TRibSpeedButton* b = Button(list, list.Period->SelectPeriod)) {
      EXPECT_EQ(b->RibPopupActionlist().size(), 7u) << "the kinds from this month to the user's own";
    }
    EXPECT_EQ(Button(list, list.Edit->NewOS)->parentWidget(), list.Ribbon->BewerkenPanel);
    EXPECT_EQ(Button(list, list.Edit->SearchAndReplace)->parentWidget(), list.Ribbon->ZoekPanel);

    // A column's check box switches its column as the action does.
    auto* codeBox = list.findChild<QCheckBox*>("ShowCodeVeldCB");
    ASSERT_NE(codeBox, nullptr);
    EXPECT_EQ(codeBox->parentWidget(), list.Ribbon->ExtraVeldenPanel);
    QAction* code = list.findChild<QAction*>("ShowCodeVeld");
    EXPECT_EQ(ControlAction(codeBox), code);
    const bool shown = code->isChecked();
    codeBox->click();
    EXPECT_NE(code->isChecked(), shown);
    EXPECT_EQ(codeBox->isChecked(), code->isChecked());
    EXPECT_EQ(list.List.ColumnShown(code->property("Tag").toInt()), code->isChecked());
    codeBox->click();
    EXPECT_EQ(code->isChecked(), shown);

    // The settings' key switches the ribbon's keyboard control on and off.
    EXPECT_TRUE(ribbon.IsKeyBoardControlKey(Qt::Key_K));
    MainListRibbonReleaseKey(&list, Qt::Key_K);
    EXPECT_TRUE(ribbon.KeyboardMode());
    MainListRibbonReleaseKey(&list, Qt::Key_K);
    EXPECT_FALSE(ribbon.KeyboardMode());

    // A minimised ribbon, unfolded to choose a command, folds back after it.
    ribbon.SetRibbonMinimized(true);
    ribbon.UnfoldRibbon();
    EXPECT_FALSE(ribbon.Folded());
    list.GoToFirst->trigger();
    EXPECT_TRUE(ribbon.Folded());
    ribbon.SetRibbonMinimized(false);
    test::SaveShot(&list, "list_ribbon_source");
    ribbon.SetActivePageIndex(1);
    test::SaveShot(&list, "list_ribbon_periode");

    // The user hides "Tabel" and leaves on the "Opties" page.
    host.Answer(mrYes);
    ribbon.AskHidePanel(list.Ribbon->TabelPanel);
    EXPECT_TRUE(list.Ribbon->TabelPanel->isHidden());
    ribbon.SetActivePageIndex(2);
    test::SaveShot(&list, "list_ribbon_opties");
  });
  EXPECT_EQ(o.KZOverlijstRibbonTabSel, 2);
  // The ribbon's state is in the program's table under the window's number; the groups the
  // list kind hid are not.
  std::vector<std::string> hidden;
  for (const RibSetting& e : form->run.RibSettings.EntriesOf(kListFormTag))
    if (e.Kind == rskHiddenPanel) hidden.push_back(e.Name);
  EXPECT_EQ(hidden, std::vector<std::string>{"TabelPanel"});

  // A group list: the page and the hidden group come back; the group box instead of the source.
  InList(*form, "Groep_OSList", [&](TKZOverlijstForm& list) {
    TRibPageControl& ribbon = *list.Ribbon->RibPageControl1;
    EXPECT_EQ(ribbon.ActivePageIndex(), 2);
    EXPECT_TRUE(list.Ribbon->TabelPanel->isHidden());
    ribbon.SetActivePageIndex(0);
    EXPECT_EQ(MainListRibbonGroups(list.Ribbon->OverschrijvingenTab),
              (std::vector<std::string>{"Bron -", "Selectie", "Bewerken", "Weergave", "Tabel -"}));
    EXPECT_TRUE(list.Ribbon->GroupPanel->isVisible());
    EXPECT_EQ(list.SourceCB->parentWidget(), list.Ribbon->GroupPanel);
    EXPECT_TRUE(list.OSinGroep->isEnabled());
    test::SaveShot(&list, "list_ribbon_group");
    list.Ribbon->TabelPanel->show();
  });
  EXPECT_EQ(o.KZOverlijstRibbonTabSel, 0);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
