// The main window's popup menus, settings, tools and the windows of the "Boekhouding" page, as a
// user reaches them: a right click on a button, a ribbon command, the options window's OK, the
// ribbon's keyboard key.
#include <QCheckBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTest>

#include "MainCommandsFixture.h"
#include "engine/platform/KVColors.h"
#include "ui/components/controls/RibActions.h"
#include "ui/components/controls/RibMenus.h"
#include "ui/mainwindow/ribbon/MainRibbonImages.h"
#include "ui/components/controls/TPNGImageList_GrayDisable.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/opties/TOptiesAlgemeenPage.h"
#include "ui/mainwindow/opties/TOptiesRibbonsPage.h"
#include "ui/mainwindow/opties/TOptiesWeergavePage.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/tools/documents/TEditAttachmentForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Acts on the next popup menu that opens.
void MainToolsWhenPopupShows(std::function<void(QMenu*)> act, int tries = 3000) {
  // The look is repeated from the event loop every 10 ms, so it also works while a menu runs a
  // loop of its own. With 3000 tries that is about 30 seconds, after which it stops without a
  // word; a caller that must know whether `act` ran keeps a flag of its own and waits for it.
  QTimer::singleShot(10, [act, tries]() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && menu->isVisible())
      act(menu);
    else if (tries > 0)
      MainToolsWhenPopupShows(act, tries - 1);
  });
}

// The text has to match exactly, the ampersand of a shortcut included: "Ver&plaatsen" and
// "Verplaatsen" are different items here. The result is null when no item matches.
QAction* MenuAction(QMenu* menu, const char* text) {
  for (QAction* a : menu->actions())
    if (a->text() == QString::fromUtf8(text)) return a;
  return nullptr;
}

// Buttons are counted from 1 up to and including ButtonCount(). A hidden button is passed over
// because the tests go on to click the one returned; null means that the worksheet shows none of
// this kind.
TKasvoloButton* FirstVisible(TKasvoloMainForm& form, uint8_t kind) {
  for (int i = 1; i <= form.Werkblad->ButtonCount(); ++i)
    if (TKasvoloButton* b = form.Werkblad->Button(i); b->Kind == kind && b->isVisible()) return b;
  return nullptr;
}

// A right click on the button; `act` runs on the menu that opens, which is closed after it.
void RightClick(TKasvoloButton* b, const std::function<void(QMenu*)>& act) {
  bool done = false;
  // Armed before the mouse events are sent, so that the menu is also caught when the click does
  // not return until the menu is closed. The lambda holds `act` and `done` by reference, which is
  // why the function waits for `done` further down.
  MainToolsWhenPopupShows([&](QMenu* menu) {
    act(menu);
    // Closed after `act`, since `act` still reads and triggers the menu's items.
    menu->close();
    done = true;
  });
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  EXPECT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  // Lets events that the closing menu left in the queue run before the caller looks at the result.
  QApplication::processEvents();
}

// A right click on the button, and `choice` taken from the menu that opens; the menu's items
// with their enabled state ("-" before a disabled one) come back.
std::vector<std::string> RightClickAndChoose(TKasvoloButton* b, const char* choice, std::string* menuName = nullptr) {
  std::vector<std::string> items;
  RightClick(b, [&](QMenu* menu) {
    if (menuName) *menuName = menu->objectName().toStdString();
    // The list is made before the choice is triggered, so it shows the enabled states as the user
    // saw them and not as the command leaves them. Hidden items are left out, so an index in the
    // result counts visible items.
    for (QAction* a : menu->actions())
      if (a->isVisible()) items.push_back((a->isEnabled() ? "" : "-") + a->text().toStdString());
    // A choice that matches no item triggers nothing; the call then just reports the menu.
    if (QAction* a = MenuAction(menu, choice)) a->trigger();
  });
  return items;
}

}  // namespace

TEST_F(MainCommands, ARightClickOnASourceOpensItsMenuAndItsItemsThatHaveAWindowRun) {
  auto form = Start({book});
  Session& s = form->run.session;
  TKasvoloButton* b = FirstVisible(*form, bkBron);
  ASSERT_NE(b, nullptr);
  // The number is kept besides the pointer: the second right click finds the button again through
  // ButtonOfBron(bron), whatever happened to the button in between.
  const int bron = b->Index;
  const uint8_t before = s.AppState;

  std::string name;
  const std::vector<std::string> items = RightClickAndChoose(b, "Ver&plaatsen", &name);
  EXPECT_EQ(name, "StdButtonPopup");
  // Stops the test here if the list is short, because the lines below index it directly.
  ASSERT_GE(items.size(), 10u);
  EXPECT_EQ(items[0], "Bron wijzigen");
  EXPECT_EQ(items[1], "Ver&plaatsen");
  EXPECT_EQ(items[2], "Verwijderen");
  EXPECT_EQ(items.back(), "Opmerking wijzigen");
  // The command's effect is waited for and not read at once, as it may come after the menu has
  // closed.
  ASSERT_TRUE(test::RunUntil([&]() { return s.AppState == asPopupCommando; }, test::kPatienceMs));
  EXPECT_EQ(s.SelVanBron, bron) << "the button waits to be placed";
  // Escape gives the state back.
  form->MainView->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(s.AppState, before);

  // The remark, through the remark window.
  test::WhenModalShows([](QWidget* w) {
    // The window is checked by its type first. A failed ASSERT leaves just this lambda, not the
    // test, so the remark is then not typed and the wait for it below fails.
    auto* dlg = qobject_cast<TEditAttachmentForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->OpmMemo->setPlainText("Rekening sinds 2019");
    dlg->Button1->click();
  });
  RightClickAndChoose(form->Werkblad->ButtonOfBron(bron), "Opmerking wijzigen");
  ASSERT_TRUE(test::RunUntil([&]() { return form->run.book.Bronnen[bron].Opmerking == "Rekening sinds 2019"; }, test::kPatienceMs));
  // The selection is 0 again once the remark is stored, whereas moving left the source's number in
  // it until the placing was over.
  EXPECT_EQ(s.SelVanBron, 0);
  // Goes off before close(), so that closing the window does not write this test's changes to the
  // book.
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, EveryButtonKindHasItsMenu) {
  auto form = Start({book});
  const struct {
    uint8_t kind;
    const char* menu;
    // The first text is in the form RightClickAndChoose returns: "-Beleggingsfonds wijzigen"
    // expects that item to be there but disabled, while the other two are expected enabled.
    const char* first;
  } cases[] = {{bkGroep, "GroupPopUp", "Groep wijzigen"}, {bkBelfonds, "BelfPopUp", "-Beleggingsfonds wijzigen"},
               {bkFormule, "FrmlPopup", "Formule wijzigen"}};
  int seen = 0;
  for (const auto& c : cases) {
    TKasvoloButton* b = FirstVisible(*form, c.kind);
    if (!b) continue;  // the sample book's first year shows what it has
    ++seen;
    std::string name;
    // The call is made for the menu's name and items; no command is chosen from it.
    const std::vector<std::string> items = RightClickAndChoose(b, "", &name);
    EXPECT_EQ(name, c.menu);
    ASSERT_FALSE(items.empty()) << c.menu;
    EXPECT_EQ(items[0], c.first) << c.menu;
    EXPECT_EQ(items[1], "Verplaatsen") << c.menu;
  }
  // Kinds without a visible button are skipped above, so without this count the test could pass
  // without having opened a single menu.
  EXPECT_GE(seen, 1);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ThePopupMenusPicturesFollowTheOptionsWindow) {
  auto form = Start({book});
  TKasvoloButton* b = FirstVisible(*form, bkBron);
  ASSERT_NE(b, nullptr);
  // What the next right click's menu draws: its list, and how many items get a picture.
  auto pictures = [&](const TPNGImageList_GrayDisable** list, const char* shot) {
    // Counted afresh at each right click. The picture list goes out through `list`, because a menu
    // without pictures is recognised by two things: no item has an image, and the list itself is
    // null.
    int withImage = 0;
    RightClick(b, [&](QMenu* menu) {
      auto* rib = qobject_cast<TRibMenu*>(menu);
      ASSERT_NE(rib, nullptr);
      *list = rib->Images;
      // An image number of 0 counts as no picture, and hidden items do not count.
      for (QAction* a : rib->actions())
        if (a->isVisible() && rib->ItemOf(a).Image) ++withImage;
      if (shot) test::SaveShot(menu, shot);
    });
    return withImage;
  };
  auto setIcons = [&](bool on) {
    // Armed before the command runs, since the options window is modal and has to be answered
    // while it is open.
    test::WhenModalShows([on](QWidget* w) {
      auto* dlg = qobject_cast<TOptiesForm*>(w);
      ASSERT_NE(dlg, nullptr);
      dlg->Weergave->MenuIconsCB->setChecked(on);
      dlg->OKBut->click();
    });
    Run(*form, "ChangeSettings");
  };

  const TPNGImageList_GrayDisable* list = nullptr;
  ASSERT_EQ(form->run.book.Opties.MenuIcons, 1) << "the sample book shows the pictures";
  // This number is the yardstick for the rest of the test: switching the pictures on again must
  // give the same count, not merely some pictures.
  const int shown = pictures(&list, "main_popup_pictures");
  EXPECT_EQ(list, form->Ribbon->RibbonToolbarImages());
  EXPECT_GE(shown, 10) << "every item of a source's menu has its picture";

  setIcons(false);
  EXPECT_EQ(form->run.book.Opties.MenuIcons, 0);
  EXPECT_EQ(pictures(&list, nullptr), 0);
  EXPECT_EQ(list, nullptr);

  setIcons(true);
  EXPECT_EQ(pictures(&list, nullptr), shown);

  // A stored value other than 0, 1 and 2 leaves the menus as they are when the book is shown.
  form->run.book.Opties.MenuIcons = 0;
  // Writing the field does not touch the menus by itself; building the worksheet is the step that
  // applies the stored value to them.
  form->MainView->BuildWorksheet();
  // Looked up again after the rebuild, as the earlier pointer need not belong to a button of the
  // new worksheet.
  b = FirstVisible(*form, bkBron);
  EXPECT_EQ(pictures(&list, nullptr), 0);
  // The order of values matters. After 0 the pictures are off, so 7 must keep them off; had 7
  // followed a value that shows them, a count of 0 would be wrong. The 2 that comes next switches
  // them on again.
  form->run.book.Opties.MenuIcons = 7;
  form->MainView->BuildWorksheet();
  b = FirstVisible(*form, bkBron);
  EXPECT_EQ(pictures(&list, nullptr), 0);
  form->run.book.Opties.MenuIcons = 2;
  form->MainView->BuildWorksheet();
  b = FirstVisible(*form, bkBron);
  EXPECT_EQ(pictures(&list, nullptr), shown);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, F1OnAButtonsMenuOpensTheHelpOfThePopupMenus) {
  auto form = Start({book});
  // Each line holds a help number, a tab and a page name. The menu's number 3130 thus leads to
  // "Popupmenus", and the page expected at the end is the base address followed by
  // "Popupmenus.html". The line for 3110 is there so that a wrong number would give another page.
  test::WriteFileBytes(form->run.Folders.GrafOptFolder + "HelpIDs.txt", "3110\tHoofdscherm\r\n3130\tPopupmenus\r\n");
  TKasvoloButton* b = FirstVisible(*form, bkBron);
  ASSERT_NE(b, nullptr);
  int context = 0;
  bool done = false;
  // The key has to be sent while the menu is open, so it happens in the callback; sendEvent
  // delivers it directly, and the help page has been asked for before the menu closes.
  MainToolsWhenPopupShows([&](QMenu* menu) {
    context = menu->property("HelpContext").toInt();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(menu, &f1);
    menu->close();
    done = true;
  });
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(8, 8), Qt::RightButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, QPoint(8, 8), Qt::RightButton);
  ASSERT_TRUE(test::RunUntil([&]() { return done; }, test::kPatienceMs));
  EXPECT_EQ(context, 3130);
  // Exactly one page: a second one would mean that the key was handled twice. The check also
  // guards the index on the next line.
  ASSERT_EQ(helpPages.size(), 1u);
  EXPECT_EQ(helpPages[0], form->run.session.HelpBaseAddress() + "Popupmenus.html");
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, RemovingASourceFromItsMenuRebuildsTheWorksheetWithoutIt) {
  auto form = Start({book});
  // A source of this year without transactions is deleted from the book.
  WBronnen nieuw;
  nieuw.Naam = "Oude spaarpot";
  nieuw.Brontype = 1;
  const int year = form->run.session.CurBoekjaar;
  // Place and subpage are stored per book year, so the values go in the slot of the current year,
  // the one the worksheet is built for below.
  nieuw.ButtonX[YearSlot(year)] = 700;
  nieuw.ButtonY[YearSlot(year)] = 400;
  nieuw.SubPagina[YearSlot(year)] = form->run.session.DefaultSubPagina;
  // Add gives back the new record's number, which is also the new count as records are numbered
  // from 1. That is why `count` serves both to find the button and to check that one source fewer
  // is left.
  const int count = form->run.book.Bronnen.Add(nieuw);
  // A record added straight to the book has no button yet; this makes the year's buttons from the
  // book, the new source's among them.
  form->Werkblad->MaakJaarButtons(year);
  TKasvoloButton* b = form->Werkblad->ButtonOfBron(count);
  ASSERT_NE(b, nullptr);
  const int buttons = form->Werkblad->ButtonCount();
  // The answer is laid ready before the click, because the question comes while the command runs.
  // AllAnswersUsed() at the end proves that it was really asked.
  host.Answer(mrYes);
  RightClickAndChoose(b, "Verwijderen");
  ASSERT_TRUE(test::RunUntil([&]() { return form->run.book.Bronnen.Count() == count - 1; }, test::kPatienceMs));
  EXPECT_EQ(form->Werkblad->ButtonCount(), buttons - 1);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, SpecialToolsWarnsShowsItsMenuAndRunsItsTools) {
  auto form = Start({book});
  Run(*form, "SpecialTools");
  EXPECT_EQ(host.LastBox().message,
            "De functies in het Speciale Tools menu zijn voor de ervaren gebruiker. Gebruik ze alleen op aanraden van "
            "de programmeur of als u zeker weet wat u doet!");
  // The menu is still open when Run returns, so it can be examined here directly, without the
  // timer that the right clicks need.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 16);
  EXPECT_EQ(menu->actions()[0]->objectName(), "Tools_Help");
  EXPECT_EQ(menu->actions()[15]->objectName(), "Tools_ResetRibbonSettings");
  std::vector<std::string> disabled;
  // Collected in menu order, and compared in that order with the expected names. When the book
  // does have transaction remarks the expected list stays empty, so all 16 items must be enabled.
  for (QAction* a : menu->actions())
    if (!a->isEnabled()) disabled.push_back(a->objectName().toStdString());
  // The two attachment tools need transaction remarks in the book.
  std::vector<std::string> expected;
  if (form->run.book.WOSRemarks.Count() == 0)
    expected = {"Tools_Directories_Relatief", "Tools_ZoekEnVervangTekstBijlagen"};
  EXPECT_EQ(disabled, expected);
  menu->close();

  // "Nee" to the sort leaves the book; "Ja" keeps the order of a sorted book.
  std::vector<WOSPointer> order;
  // The chain is noted as pointers, so the comparison after the sort covers both the order and the
  // identity of the transactions: the same records must follow each other in the same way.
  for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next()) order.push_back(p);
  host.Answer(mrYes);
  Run(*form, "Tools_DateSort");
  std::vector<WOSPointer> after;
  for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next()) after.push_back(p);
  EXPECT_EQ(after, order);

  // The shipped ribbon settings come back: the quick-access toolbar is filled again.
  form->Ribbon->Toolbar()->FreeButtons();
  // Toolbar and settings are both emptied first, so that whatever is found after the command was
  // put there by it and is not left over from the start.
  form->run.RibSettings.Clear();
  Run(*form, "Tools_ResetRibbonSettings");
  EXPECT_GT(form->run.RibSettings.Count(), 1);
  EXPECT_NE(form->Ribbon->Toolbar()->FindButton("BestandOpen"), nullptr);
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ACompatibleCopyIsSavedFromTheSpecialToolsMenuAndTheOriginalComesBack) {
  auto form = Start({book});
  const int before = form->run.book.WOS.Count();
  Run(*form, "SpecialTools");
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* item = nullptr;
  // Found by object name, which does not change with the caption; the caption has its own check
  // below.
  for (QAction* a : menu->actions())
    if (a->objectName() == "Tools_SaveAs290comp") item = a;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Opslaan als 2.8x/2.9x compatibel bestand");
  ASSERT_TRUE(item->isEnabled());
  menu->close();
  // Both the answer and the file name must be ready before the trigger, which leads to the
  // question and the file choice.
  host.Answer(mrYes);
  ChooseFile(data + "Oud.KVD");
  item->trigger();
  // The file's existence alone is not enough: the copy is on disk before the original has been
  // opened again. Waiting for a loaded book as well keeps the checks below from reading a book
  // that is being exchanged.
  ASSERT_TRUE(test::RunUntil([&]() { return fs::exists(data + "Oud.KVD") && form->run.session.BookLoaded != 0; },
                             test::kPatienceMs));
  // The original opened again says once more that it holds bookings after the computer's date.
  EXPECT_EQ(host.LastMessageWithout(kClockBehindBook), "Originele 3.0+ bestand wordt weer geopend!");
  EXPECT_EQ(Current(*form), book) << "the original is the open book again";
  EXPECT_EQ(form->windowTitle().toStdString(), "Kasvolo - " + book);
  EXPECT_EQ(form->run.book.WOS.Count(), before);
  EXPECT_GT(form->Werkblad->ButtonCount(), 0) << "the worksheet shows the original";
  EXPECT_TRUE(host.AllAnswersUsed());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheWindowsThatExistOpenFromTheirCommands) {
  auto form = Start({book});
  const struct {
    const char* action;
    const char* window;
    const char* title;  // "" for a caption that follows its contents
  } cases[] = {
      {"BewerkSubPag", "kv::TWijzigSubPags", "Subpagina's wijzigen"},
      {"VoegBoekJaarToe", "kv::TNewYearForm", "Boekjaren bewerken"},
      {"BewerkVerbindingen", "kv::TEditVerbForm", "Verbindingen bewerken"},
      {"ExportOS", "kv::TExportOSForm", "Overschrijvingen Exporteren"},
      {"Tools_ImpExpImportlabels", "kv::TImpExpImportlabelsform", "Importeer labels importeren en exporteren"},
      {"ChangeSettings", "kv::TOptiesForm", "Algemene Instellingen"},
      {"MaakNieuwOver", "kv::TOverschrForm2", ""},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so they start empty for each command and a window that does not
    // open cannot pass on the name of the previous one.
    std::string window, title;
    test::WhenModalShows([&](QWidget* w) {
      // The class name comes with its namespace, hence the "kv::" in the table. It is the name
      // from Qt's meta-object, so a window class without Q_OBJECT would report its base class
      // here.
      window = w->metaObject()->className();
      title = w->windowTitle().toStdString();
      // Rejected, so that opening the windows one after another leaves the book as it was for the
      // next. The cast relies on each window in the table being a QDialog.
      static_cast<QDialog*>(w)->reject();
    });
    Run(*form, c.action);
    EXPECT_TRUE(test::RunUntil([&]() { return !window.empty(); }, test::kPatienceMs)) << c.action;
    EXPECT_EQ(window, c.window) << c.action;
    if (*c.title) {
      EXPECT_EQ(title, c.title) << c.action;
    }
    // A window left open would be taken for the next command's window, so it is reported with the
    // command that caused it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.action;
  }
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheOptionsWindowsOkReachesTheTimerAndTheRibbonsKeyboardKey) {
  auto form = Start({book});
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TOptiesForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Algemeen->AutoBackupCB->setChecked(false);
    dlg->Ribbons->KeyControlCB->setChecked(true);
    // The key is passed as a number in text: 75 is the value of Qt::Key_K, and the same 75 is read
    // back from the ribbon after OK.
    dlg->Ribbons->KeyLabel->setText("75");  // the key K
    dlg->OKBut->click();
  });
  Run(*form, "ChangeSettings");
  EXPECT_FALSE(form->run.book.Opties.AutoBackup);
  EXPECT_FALSE(form->BackupTimer->isActive());
  EXPECT_EQ(form->Ribbon->KeyBoardControlKey(), 75);

  // The key, released in the main window, toggles the ribbon's keyboard navigation.
  EXPECT_FALSE(form->Ribbon->KeyboardMode());
  // The result true says that the key was used. A second release of the same key below switches
  // the navigation off again.
  EXPECT_TRUE(form->MainView->FormKeyUp(Qt::Key_K, Qt::NoModifier));
  EXPECT_TRUE(form->Ribbon->KeyboardMode());
  test::SaveShot(form.get(), "main_ribbon_keys");
  form->MainView->FormKeyUp(Qt::Key_K, Qt::NoModifier);
  EXPECT_FALSE(form->Ribbon->KeyboardMode());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, EuroGuldenAndTheInformationPanelSwitch) {
  auto form = Start({book});
  // The currency button shows the currency the buttons are shown in.
  QAction* valuta = Action(*form, "EuroToGulden");
  EXPECT_EQ(ActionImageIndex(valuta), miEuro);
  Run(*form, "EuroToGulden");
  // Mode 0 goes with the guilder picture and mode 1 with the euro picture. The command is run
  // twice to see that it toggles and does not just set one of them.
  EXPECT_EQ(form->run.session.ValutaMode, 0);
  EXPECT_EQ(ActionImageIndex(valuta), miGulden);
  Run(*form, "EuroToGulden");
  EXPECT_EQ(form->run.session.ValutaMode, 1);
  EXPECT_EQ(ActionImageIndex(valuta), miEuro);
  // Read from the book first, so the test holds whichever way the panel is set at the start.
  const bool shown = form->run.book.Opties.ShowInfoPanel;
  EXPECT_EQ(Action(*form, "ShowInfoPanel")->isChecked(), shown) << "the check mark follows the book";
  Run(*form, "ShowInfoPanel");
  EXPECT_EQ(form->run.book.Opties.ShowInfoPanel, !shown);
  EXPECT_EQ(form->MainView->InfoPanel->isVisible(), !shown);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv

namespace kv {

TEST_F(MainCommands, MarkedButtonsMoveTogetherAndAClickOnTheWorksheetPlacesThem) {
  auto form = Start({book});
  Run(*form, "ButtonsBewerken");
  std::vector<TKasvoloButton*> marked;
  for (int i = 1; i <= form->Werkblad->ButtonCount() && marked.size() < 2; ++i)
    if (TKasvoloButton* b = form->Werkblad->Button(i); b->Kind == bkBron && b->isVisible()) marked.push_back(b);
  ASSERT_EQ(marked.size(), 2u);
  // Fixed places make the outcome easy to work out: the buttons are 260 - 40 = 220 apart across
  // and 120 - 20 = 100 down, and that distance must survive the move.
  marked[0]->move(40, 20);
  marked[1]->move(260, 120);
  for (TKasvoloButton* b : marked) b->SetDown(true);
  Run(*form, "MultiButton_MoveBut");
  ASSERT_EQ(form->run.session.AppState, asVerplaatsMeerdere);

  // The mouse goes 120 right and 80 down of the first button's lower right corner.
  const QPoint corner = marked[0]->geometry().bottomRight() + QPoint(1, 1);
  form->MainView->MFPaintBoxMouseMove(corner.x() + 120, corner.y() + 80, Qt::NoModifier);
  const QPoint distance = marked[1]->pos() - marked[0]->pos();
  EXPECT_EQ(distance, QPoint(220, 100)) << "the buttons keep their distance";
  // Moved by 120 and 80, the first button should stand at 40 + 120 = 160 and 20 + 80 = 100. The
  // snap distance is allowed as a margin, because the place may be rounded to the grid.
  EXPECT_NEAR(marked[0]->x(), 160, form->run.book.Opties.Xsnap);
  EXPECT_NEAR(marked[0]->y(), 100, form->run.book.Opties.Ysnap);

  // The click ends the moving and returns to the state in which buttons are marked. Until then the
  // buttons have moved on screen; the checks below see that their places are in the book as well.
  form->MainView->MFPaintBoxClick();
  EXPECT_EQ(form->run.session.AppState, asMeerdereButtons);
  const int slot = YearSlot(form->run.session.CurBoekjaar);
  const float ppi = form->run.RunSettings.PPIFactor;
  for (TKasvoloButton* b : marked) {
    // The book does not hold plain screen pixels, so the button's place is converted with the
    // screen's factor before it is compared.
    EXPECT_EQ(form->run.book.Bronnen[b->Index].ButtonX[slot], StoredCoordinate(b->x(), 0, ppi));
    EXPECT_EQ(form->run.book.Bronnen[b->Index].ButtonY[slot], StoredCoordinate(b->y(), 0, ppi));
  }
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv

namespace kv {

TEST_F(MainCommands, AFontForTheMarkedButtonsIsStoredShownAndUndone) {
  auto form = Start({book});
  Run(*form, "ButtonsBewerken");
  std::vector<TKasvoloButton*> marked;
  for (int i = 1; i <= form->Werkblad->ButtonCount() && marked.size() < 2; ++i)
    if (TKasvoloButton* b = form->Werkblad->Button(i); b->Kind == bkBron && b->isVisible()) marked.push_back(b);
  ASSERT_EQ(marked.size(), 2u);
  for (TKasvoloButton* b : marked) b->SetDown(true);
  const int slot = YearSlot(form->run.session.CurBoekjaar);
  // Copies of the stored font bytes, taken before the change, to hold against what the undo puts
  // back.
  std::vector<TFontBytes> before;
  for (TKasvoloButton* b : marked) before.push_back(form->run.book.Bronnen[b->Index].ButtonFont[slot]);

  // Armed before the command, as the font window is answered while the command waits for it.
  test::WhenShown<QFontDialog>([](QFontDialog* dlg) {
    QFont f("Liberation Serif");
    f.setPointSize(12);
    f.setBold(true);
    dlg->setCurrentFont(f);
    dlg->accept();
  });
  Run(*form, "MultiButton_Font");
  for (TKasvoloButton* b : marked) {
    // Read back from the bytes in the book, so this checks what is stored; the button's own font
    // is checked separately.
    const FontRecord rec = ReadFontRecord(form->run.book.Bronnen[b->Index].ButtonFont[slot].data());
    EXPECT_EQ(rec.Name, "Liberation Serif");
    EXPECT_EQ(rec.Size, 12);
    EXPECT_EQ(rec.Style & 1, 1) << "bold";
    EXPECT_EQ(b->Line1Font().Name, "Liberation Serif") << "the worksheet shows it";
  }
  test::SaveShot(form.get(), "main_multibutton_font");

  ASSERT_TRUE(Action(*form, "MultiButton_Undo")->isEnabled());
  Run(*form, "MultiButton_Undo");
  for (std::size_t i = 0; i < marked.size(); ++i) {
    // The bytes must be equal as a whole, not just name and size, so the undo may not rebuild the
    // font from a few of its properties.
    EXPECT_EQ(form->run.book.Bronnen[marked[i]->Index].ButtonFont[slot], before[i]);
    EXPECT_EQ(marked[i]->Line1Font().Name, ReadFontRecord(before[i].data()).Name);
  }
  form->run.SaveOnClose = false;
  form->close();
}

// Every text the styles draw on a ground of their own stands out from it at 4.5:1 or more, the
// selected row of a list and the highlighted menu item included, in the plain look and in a
// dark style the user picks in the options window.
TEST_F(MainCommands, TheStylesTextsStandOutFromTheirGroundsAtFourAndAHalfToOne) {
  auto form = Start({book});
  // TColor has red in the lowest byte, the reverse of the usual hex notation: red 45, green 45,
  // blue 48 becomes 0x302D2D.
  const auto rgb = [](const QColor& c) { return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16)); };
  const auto checkPairs = [&](const char* style) {
    SCOPED_TRACE(style);
    // Fetched at each call, so the second call sees the palette of the style chosen in the
    // meantime.
    const QPalette pal = QApplication::palette();
    using R = QPalette::ColorRole;
    const std::pair<R, R> pairs[] = {{R::Text, R::Base},           {R::HighlightedText, R::Highlight},
                                     {R::WindowText, R::Window},   {R::ButtonText, R::Button},
                                     {R::Text, R::AlternateBase}};
    // Disabled texts are not in the loop, so the limit of 4.5 is not asked of them.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
      for (const auto& [text, ground] : pairs)
        EXPECT_GE(ContrastRatio(rgb(pal.color(g, text)), rgb(pal.color(g, ground))), 4.5)
            << "group " << g << ": role " << text << " on role " << ground << ", "
            << pal.color(g, text).name().toStdString() << " on " << pal.color(g, ground).name().toStdString();
    // The popup menus' highlighted item: white on the menu highlight.
    const TColor highlight = form->run.session.Regional.ThemeColors[2];
    // A value with something in its top byte is not a plain colour; the palette's highlight is
    // then measured in its place. Otherwise the value itself is used.
    const TColor shown = (highlight & 0xFF000000u) ? rgb(pal.color(QPalette::Active, QPalette::Highlight)) : highlight;
    EXPECT_GE(ContrastRatio(0xFFFFFF, shown), 4.5) << std::hex << shown;
  };
  checkPairs("Windows");
  // A dark style, typed into the style box of the options window.
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<TOptiesForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Weergave->SkinCB->setFocus();
    QTest::keyClicks(dlg->Weergave->SkinCB, "Fusion");
    ASSERT_EQ(dlg->Weergave->SkinCB->currentText().toStdString(), "Fusion");
    QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
  });
  Run(*form, "ChangeSettings");
  // The palette is measured only once the options window is gone, so it is the style kept with OK
  // that counts.
  ASSERT_TRUE(test::RunUntil([]() { return QApplication::activeModalWidget() == nullptr; }, test::kPatienceMs));
  ASSERT_EQ(form->run.session.Regional.DarkMode, 1);
  checkPairs("Fusion");
  form->run.SaveOnClose = false;
  form->close();
}

// The options window offers the styles this machine's toolkit has; a style chosen is on at once,
// kept with OK, and given up with Cancel.
TEST_F(MainCommands, TheOptionsWindowOffersThisMachinesStylesAndKeepsTheOneChosen) {
  auto form = Start({book});
  const auto chooseStyle = [&](const QString& item, bool keep) {
    // `item` and `keep` are copied into the callback, while the form and the rest are reached by
    // reference.
    test::WhenModalShows([&, item, keep](QWidget* w) {
      auto* dlg = qobject_cast<TOptiesForm*>(w);
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->Weergave->SkinCB->itemText(0).toStdString(), kNoSkinItem);
      for (const QString& key : QStyleFactory::keys()) {
        // The style named "Windows" is not looked for by name; the first item of the box stands
        // for the choice without a style.
        if (key != "Windows") {
          EXPECT_NE(dlg->Weergave->SkinCB->findText(key), -1) << key.toStdString();
        }
      }
      // No name means the first item. An unknown name gives -1 from findText, which the check
      // below stops before it could clear the selection.
      const int index = item.isEmpty() ? 0 : dlg->Weergave->SkinCB->findText(item);
      ASSERT_GE(index, 0);
      dlg->Weergave->SkinCB->setCurrentIndex(index);
      // Checked before either button is clicked, so it is the choice in the box that switches the
      // mode and not OK.
      EXPECT_EQ(form->run.session.Regional.DarkMode, item.isEmpty() ? 0 : 1) << "on at once";
      (keep ? dlg->OKBut : dlg->CancelBut)->click();
    });
    Run(*form, "ChangeSettings");
  };
  const QColor darkWindow(45, 45, 48);
  // Taken while the plain look is still on. QImage compares by content, so the same picture can be
  // recognised after the styles have been switched back and forth.
  const QImage lightPicture = form->Ribbon->RibbonImages()->Image(miOpen);
  // A style of its own is a dark one here (only the plain look and four named styles are light).
  chooseStyle("Fusion", true);
  EXPECT_EQ(form->run.MainFormSettings.Skin, "Fusion");
  EXPECT_EQ(form->run.session.Regional.DarkMode, 1);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkWindow);
  EXPECT_NE(form->Ribbon->RibbonImages()->Image(miOpen), lightPicture) << "the commands' dark pictures";
  chooseStyle("", false);
  // After Cancel both the stored name and the palette must be those of the kept style: the plain
  // look was already on the screen and has to be taken back.
  EXPECT_EQ(form->run.MainFormSettings.Skin, "Fusion");
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), darkWindow) << "the kept style came back";
  chooseStyle("", true);
  EXPECT_EQ(form->run.MainFormSettings.Skin, "");
  EXPECT_EQ(form->run.session.Regional.DarkMode, 0);
  EXPECT_NE(QApplication::palette().color(QPalette::Window), darkWindow);
  EXPECT_EQ(form->Ribbon->RibbonImages()->Image(miOpen), lightPicture);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
