// Help from every window, as a user asks it: F1 in the main window, in a window of the program
// with a ribbon and in a plain dialog over it; the ribbon's "Ribbon Help" and "Scherm Help"; the
// options window's "&Help" on the page shown. The desktop's opener is a recorder (the fixture's
// `desktop`): each road must hand the page of its window, from the shipped help, to the desktop.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "MainCommandsFixture.h"
#include "MainListFixture.h"
#include "engine/core/KZBelfondsen.h"
#include "engine/mainwindow/KZHelp.h"
#include "ui/components/controls/TFormHost.h"
#include "ui/components/grid/TKVDGOptiesForm.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
namespace test {
namespace {

// The address of the shipped page `name`.
std::string ShippedPage(const TKasvoloMainForm& form, const std::string& name) {
  return FileURL(form.run.Folders.ShippedHelpFolder() + name + ".html");
}

// Opens the ribbon's options menu with a click on its button and clicks the item `caption`.
void ClickRibbonMenuItem(TRibPageControl& ribbon, const QString& caption) {
  QTest::mouseClick(ribbon.OptionsButton(), Qt::LeftButton);
  QMenu* menu = ribbon.OptionsMenu();
  ASSERT_TRUE(RunUntil([menu] { return menu->isVisible(); }, kPatienceMs));
  QAction* item = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == caption) item = a;
  ASSERT_NE(item, nullptr) << caption.toStdString();
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
  ASSERT_TRUE(RunUntil([menu] { return !menu->isVisible(); }, kPatienceMs));
}

// F1 pressed where the keyboard is in `window`.
void PressF1(QWidget* window) {
  QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
  QTest::keyClick(focus, Qt::Key_F1);
}

}  // namespace

TEST_F(MainCommands, F1InTheMainWindowOpensThePageOfTheMainWindow) {
  auto form = Start({book});
  QTest::keyClick(form->Werkblad, Qt::Key_F1);
  EXPECT_EQ(helpPages, std::vector<std::string>{ShippedPage(*form, "Hoofdscherm")});
  EXPECT_TRUE(host.MessagesWithout(kClockBehindBook).empty());
  form->run.SaveOnClose = false;
  form->close();
}

// The list of transactions and the table options over it: F1 opens the list's page, then the
// page on tables.
TEST_F(MainCommands, F1InAWindowAndInADialogOverItOpensTheirOwnPages) {
  auto form = Start({book});
  bool optionsShown = false;
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    list.DataGrid1->setFocus();
    QTest::keyClick(list.DataGrid1, Qt::Key_F1);
    EXPECT_TRUE(list.isVisible());
    ASSERT_TRUE(DriveWindow<TKVDGOptiesForm>([&]() { QTest::keyClick(list.DataGrid1, Qt::Key_F8); },
                                             [&](TKVDGOptiesForm* options) {
                                               optionsShown = true;
                                               PressF1(options);
                                               options->reject();
                                             }));
  });
  EXPECT_TRUE(optionsShown);
  EXPECT_EQ(helpPages,
            (std::vector<std::string>{ShippedPage(*form, "OverschrijvingenLijst"), ShippedPage(*form, "TabelOpties")}));
  EXPECT_TRUE(host.MessagesWithout(kClockBehindBook).empty());
  form->run.SaveOnClose = false;
  form->close();
}

// "Ribbon Help" opens the page on the ribbon, "Scherm Help" the page of the window the ribbon is
// in: in the main window and in the list of transactions.
TEST_F(MainCommands, TheRibbonsTwoHelpCommandsOpenTheRibbonsAndTheWindowsPage) {
  auto form = Start({book});
  ClickRibbonMenuItem(*form->Ribbon, "Ribbon Help");
  ClickRibbonMenuItem(*form->Ribbon, "Scherm Help");
  InList(*form, "All_OSList", [&](TKZOverlijstForm& list) {
    auto* ribbon = list.findChild<TRibPageControl*>();
    ASSERT_NE(ribbon, nullptr);
    ClickRibbonMenuItem(*ribbon, "Scherm Help");
    ClickRibbonMenuItem(*ribbon, "Ribbon Help");
  });
  EXPECT_EQ(helpPages, (std::vector<std::string>{ShippedPage(*form, "Hoofdscherm"), ShippedPage(*form, "Hoofdscherm"),
                                                 ShippedPage(*form, "OverschrijvingenLijst"),
                                                 ShippedPage(*form, "Hoofdscherm")}));
  EXPECT_TRUE(host.MessagesWithout(kClockBehindBook).empty());
  form->run.SaveOnClose = false;
  form->close();
}

// "&Help" of the options window opens the help of the page shown, as F1 does there; an unknown
// context would have warned and opened the general page instead.
TEST_F(MainCommands, TheOptionsWindowsHelpButtonOpensTheHelpOfThePageShown) {
  auto form = Start({book});
  bool shown = false;
  ASSERT_TRUE(DriveWindow<TOptiesForm>([&]() { Run(*form, "ChangeSettings"); },
                                       [&](TOptiesForm* options) {
                                         shown = true;
                                         ASSERT_TRUE(options->HelpBut->isEnabled());
                                         QTabBar* tabs = options->PageControl1->tabBar();
                                         QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                                                           tabs->tabRect(opPrinten).center());
                                         EXPECT_EQ(options->PageControl1->currentIndex(), opPrinten);
                                         EXPECT_EQ(HelpContextOf(options), 3684);
                                         QTest::mouseClick(options->HelpBut, Qt::LeftButton);
                                         PressF1(options);
                                         options->CancelBut->click();
                                       }));
  EXPECT_TRUE(shown);
  EXPECT_EQ(helpPages, (std::vector<std::string>{ShippedPage(*form, "AlgemeneInstellingen"),
                                                 ShippedPage(*form, "AlgemeneInstellingen")}));
  EXPECT_TRUE(host.MessagesWithout(kClockBehindBook).empty());
  form->run.SaveOnClose = false;
  form->close();
}

// The due list, the overview of the recurring transactions and the price window each open a page
// of their own with F1, not the main window's.
TEST_F(MainCommands, F1InTheDueListTheRecurringOverviewAndThePriceWindowOpensTheirOwnPages) {
  auto form = Start({book});
  // The price window waits for a fund; the sample book has none. The fund has its place on the
  // worksheet, as in a book that holds one (else the worksheet asks to place it).
  const int fonds = NewBelfonds(form->run.book, form->run.session, "Wereldfonds");
  WBronnen& own = form->run.book.Bronnen[form->run.book.Belfondsen[fonds].BronNr];
  own.ButtonX[YearSlot(form->run.session.CurBoekjaar)] = 40;
  own.ButtonY[YearSlot(form->run.session.CurBoekjaar)] = 40;
  form->MainView->ActionsListener().Follow();
  struct TWindowCase {
    const char* command;
    const char* page;
  };
  for (const TWindowCase c : {TWindowCase{"UitvAutoEnToek", "UitTeVoerenOverschrijvingen"},
                              TWindowCase{"AOSOverzicht", "AutomatischeOverschrijvingen"},
                              TWindowCase{"EditKoers", "Koerswijzigingen"}}) {
    helpPages.clear();
    bool shown = false;
    test::WhenModalShows([&](QWidget* w) {
      shown = true;
      PressF1(w);
      static_cast<QDialog*>(w)->reject();
    });
    Run(*form, c.command);
    ASSERT_TRUE(RunUntil([&] { return shown && !QApplication::activeModalWidget(); }, kPatienceMs)) << c.command;
    EXPECT_EQ(helpPages, std::vector<std::string>{ShippedPage(*form, c.page)}) << c.command;
  }
  EXPECT_TRUE(host.MessagesWithout(kClockBehindBook).empty());
  form->run.SaveOnClose = false;
  form->close();
}

// Without a program for the page the user is told so, in Dutch.
TEST_F(MainCommands, HelpWithoutAProgramForThePageSaysSo) {
  auto form = Start({book});
  desktop.takes = false;
  Run(*form, "StartHelp");
  ASSERT_EQ(host.MessagesWithout(kClockBehindBook).size(), 1u);
  EXPECT_EQ(host.LastMessageWithout(kClockBehindBook),
            "Er is op deze computer geen programma gevonden om \"" + ShippedPage(*form, "Hoofdscherm") +
                "\" te openen. Kies in de instellingen van het bureaublad een standaardprogramma.");
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace test
}  // namespace kv
