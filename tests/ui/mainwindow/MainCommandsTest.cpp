// The main window's commands as a user reaches them: the ribbon above the worksheet, the file
// commands with their dialogs, the mode actions, the several-buttons commands with their undo
// and the help, each started from its action the way a click on its ribbon button starts it.
#include <cmath>
#include <fstream>
#include <sstream>

#include "MainCommandsFixture.h"

#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include "engine/mainwindow/KZHelp.h"
#include "ui/mainwindow/KZCursors.h"
#include "engine/mainwindow/KZModeActions.h"
#include "ui/mainwindow/TKVWizForm.h"
#include "ui/components/ribbon/TRibSpeedButton.h"
#include "ui/components/ribbon/TRibToolbar.h"
#include "ui/planning/TWijzigBudgetForm.h"

namespace kv {
namespace fs = std::filesystem;
using test::MainCommands;

TEST_F(MainCommands, TheRibbonStandsAboveTheWorksheetAndOnlyCommandsWithAWindowAreEnabled) {
  auto form = Start({book});
  ASSERT_NE(form->Ribbon, nullptr);
  EXPECT_TRUE(form->Ribbon->isVisible());
  EXPECT_GT(form->Ribbon->height(), 60);
  EXPECT_GE(form->MainView->mapTo(form.get(), QPoint(0, 0)).y(), form->Ribbon->ClientArea().top())
      << "the worksheet starts below the ribbon";
  EXPECT_GT(form->Ribbon->PageCount(), 10);
  for (const char* name : {"BestandOpen", "BestandSlaOp", "SlaBestandOpAls", "NewFile", "BackupOpen", "BackupMake",
                           "st_BronVerplaats", "ButtonsBewerken", "StartHelp", "ToolsCalculator", "MaakNieuwOver",
                           "ChangeSettings", "BewerkVerbindingen", "PrintScreen", "ChangePrinterSettings", "All_OSList",
                           "BewerkGroepen", "StartGroupeditor", "AllOverzicht", "BHVermogen", "BHInkUit", "BHOS",
                           "BHSaldos", "Reports", "BewerkBelf", "ToekOSOverzicht", "RelOverzicht",
                           "Relaties_Importeren"})
    EXPECT_TRUE(Action(*form, name)->isEnabled()) << name;
  // The price window waits for a fund.
  EXPECT_FALSE(Action(*form, "EditKoers")->isEnabled());
  // The quick-access toolbar holds what the installed ribbon settings list, from right to left.
  TRibToolbar* toolbar = form->Ribbon->Toolbar();
  ASSERT_NE(toolbar, nullptr);
  std::vector<std::string> buttons;
  for (TRibToolButton* b : toolbar->Buttons())
    if (!b->isHidden()) buttons.push_back(b->IsSeparator() ? "|" : b->Action()->objectName().toStdString());
  EXPECT_EQ(buttons, (std::vector<std::string>{"BestandOpen", "BestandSlaOp", "|", "MaakNieuwOver", "IBStartImport",
                                               "|", "ToolsCalculator", "ToolsKalender"}));
  test::SaveShot(form.get(), "main_ribbon");
  form->close();
}

TEST_F(MainCommands, ModeActionsSetTheStateAndClearTheSelectionButNotTheFormula) {
  auto form = Start({book});
  Session& s = form->run.session;
  s.SelVanBron = 3;
  s.SelGroep = 2;
  s.SelFormule = 1;
  Run(*form, "st_BronWijzig");
  EXPECT_EQ(s.AppState, asWijzig);
  EXPECT_EQ(s.SelVanBron, 0);
  EXPECT_EQ(s.SelGroep, 0);
  EXPECT_EQ(s.SelFormule, 1);
  EXPECT_TRUE(Action(*form, "st_BronWijzig")->isChecked());
  Run(*form, "st_OverzichtLijst");
  EXPECT_EQ(s.AppState, asOverzichtLijst);
  EXPECT_FALSE(Action(*form, "st_BronWijzig")->isChecked());
  form->close();
}

// The pages of the book's parts show as the book's settings say, and the page the user left
// active comes back: a book without funds opens without the investments page.
TEST_F(MainCommands, TheBookKeepsWhichRibbonPagesShowAndWhichWasActive) {
  int relaties = -1;
  {
    auto form = Start({book});
    TRibPageControl& ribbon = *form->Ribbon;
    TRibPage* funds = ribbon.PageByName("BSBSheet");
    TRibPage* counterparties = ribbon.PageByName("RelatiesSheet");
    ASSERT_NE(funds, nullptr);
    ASSERT_NE(counterparties, nullptr);
    ribbon.SetTabVisible(funds, false);
    ribbon.SetTabVisible(counterparties, true);
    relaties = counterparties->PageIndex();
    ribbon.SetActivePageIndex(relaties);
    form->close();  // saves the book
  }
  auto form = Start({book});
  EXPECT_FALSE(form->run.book.Opties.BeleggenRibbon);
  EXPECT_TRUE(form->run.book.Opties.RelatiesRibbon);
  EXPECT_FALSE(form->Ribbon->PageByName("BSBSheet")->TabVisible());
  EXPECT_TRUE(form->Ribbon->PageByName("RelatiesSheet")->TabVisible());
  EXPECT_EQ(form->Ribbon->ActivePageIndex(), relaties);
  form->run.SaveOnClose = false;
  form->close();
}

// A book closed with several buttons marked opens in that state again, its commands shown.
TEST_F(MainCommands, ABookLeftWithSeveralButtonsMarkedOpensInThatState) {
  {
    auto form = Start({book});
    Run(*form, "ButtonsBewerken");
    ASSERT_EQ(form->run.session.AppState, asMeerdereButtons);
    form->close();  // saves the book
  }
  auto form = Start({book});
  EXPECT_EQ(form->run.session.AppState, asMeerdereButtons);
  EXPECT_TRUE(Action(*form, "ButtonsBewerken")->isChecked());
  EXPECT_TRUE(Action(*form, "MultiButton_selectAll")->isEnabled());
  Run(*form, "ButtonsBewerken");  // and leaves it as a user does
  EXPECT_NE(form->run.session.AppState, asMeerdereButtons);
  form->run.SaveOnClose = false;
  form->close();
}

// A book closed in another mode ("Budget bron wijzigen") opens for booking: the left panel
// shows the booking mode checked, and a click on a source starts a transaction instead of
// opening the budget editor.
TEST_F(MainCommands, ABookLeftInAnotherModeOpensForBooking) {
  {
    auto form = Start({book});
    QToolButton* budget = nullptr;
    for (QToolButton* b : form->MainView->Toolbar0->findChildren<QToolButton*>())
      if (b->defaultAction() && b->defaultAction()->objectName() == "st_budget") budget = b;
    if (budget && budget->isVisible()) {
      QTest::mouseClick(budget, Qt::LeftButton);  // the mode on the left panel, as the user picks it
    } else {
      Run(*form, "st_budget");
    }
    ASSERT_EQ(form->run.session.AppState, asBudget);
    form->close();  // saves the book
  }
  auto form = Start({book});
  EXPECT_EQ(form->run.session.AppState, asNieuweOS);
  EXPECT_TRUE(Action(*form, "st_OverschrijvingNieuw")->isChecked());
  EXPECT_FALSE(Action(*form, "st_budget")->isChecked());
  // An expense source clicked on the worksheet.
  TKasvoloButton* expense = nullptr;
  const int year = form->run.session.CurBoekjaar;
  for (int i = 1; i <= form->Werkblad->ButtonCount() && !expense; ++i) {
    TKasvoloButton* b = form->Werkblad->Button(i);
    if (b->Kind == bkBron && b->isVisible() && form->run.book.Bronnen[b->Index].Brontype == 6) expense = b;
  }
  ASSERT_NE(expense, nullptr) << year;
  bool budgetEditor = false;
  test::WhenShown<TWijzigBudgetForm>([&budgetEditor](TWijzigBudgetForm* w) {
    budgetEditor = true;
    w->reject();
  }, 100);
  test::Click(expense, QPoint(10, 10));
  QApplication::processEvents();
  EXPECT_FALSE(budgetEditor);
  EXPECT_EQ(form->run.session.SelVanBron, expense->Index) << "the first click of a booking";
  form->run.SaveOnClose = false;
  form->close();
}

// A user who keeps the main window maximised opens the sample book: the window stays maximised,
// whatever placement the book brings along.
TEST_F(MainCommands, OpeningTheSampleBookKeepsTheWindowMaximised) {
  {
    std::ifstream in(registry());
    std::stringstream text;
    text << in.rdbuf();
    std::string ini = text.str();
    const std::string normal = "Mainform maximized=0";
    ASSERT_NE(ini.find(normal), std::string::npos);
    ini.replace(ini.find(normal), normal.size(), "Mainform maximized=1");
    std::ofstream(registry(), std::ios::trunc) << ini;
  }
  auto form = Start({book});
  EXPECT_TRUE(form->isMaximized());
  form->run.SaveOnClose = false;
  form->close();
}

// A greyed command says in its screen tip what the book still lacks, on the ribbon and in the
// "Speciale Tools" menu: a new, empty book has no sources and no transactions yet.
TEST_F(MainCommands, AGreyedCommandsScreenTipSaysWhy) {
  auto form = Start({book});
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->selectAll();
    QTest::keyClicks(dlg->NameEd, "Leeg");
    QTest::mouseClick(dlg->OKBut, Qt::LeftButton);
  });
  Run(*form, "NewFile");
  ASSERT_EQ(Current(*form), data + "Leeg.KVD");
  const std::string year = std::to_string(form->run.session.CurBoekjaar);
  // The mouse rests on a ribbon button.
  const auto tipOver = [](QWidget* w, QPoint at) {
    QToolTip::hideText();
    EXPECT_TRUE(test::RunUntil([]() { return !QToolTip::isVisible(); }, 5000));
    QTest::mouseMove(w, at);
    QHelpEvent rest(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &rest);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string("(geen tip)");
  };
  // The quick-access toolbar's "Nieuwe overschrijving" waits for two sources.
  TRibToolButton* booking = nullptr;
  for (TRibToolButton* b : form->Ribbon->Toolbar()->Buttons())
    if (!b->IsSeparator() && b->Action()->objectName() == "MaakNieuwOver") booking = b;
  ASSERT_NE(booking, nullptr);
  ASSERT_TRUE(booking->isVisible());
  EXPECT_FALSE(booking->isEnabled());
  const QStringList lines = QString::fromStdString(tipOver(booking, booking->rect().center())).split('\n');
  ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
  EXPECT_TRUE(lines[0].startsWith("Nieuwe")) << "the command's own tip first";
  EXPECT_EQ(lines[1].toStdString(), "Nog geen twee bronnen in boekjaar " + year);
  // An enabled command's tip is its own, one line.
  EXPECT_EQ(Action(*form, "BewerkRelaties")->toolTip().toStdString(), "Nieuw/Wijzigen");

  // The "Speciale Tools" menu: its item that sorts the transactions waits for a transaction.
  Run(*form, "SpecialTools");
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* sort = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == "Tools_DateSort") sort = a;
  ASSERT_NE(sort, nullptr);
  EXPECT_FALSE(sort->isEnabled());
  EXPECT_EQ(tipOver(menu, menu->actionGeometry(sort).center()),
            "Overschrijvingen op datum sorteren\nNog geen overschrijvingen");
  // An item that works shows no tip.
  QAction* recalc = nullptr;
  for (QAction* a : menu->actions())
    if (a->objectName() == "Tools_RecalcSaldos") recalc = a;
  ASSERT_NE(recalc, nullptr);
  EXPECT_EQ(tipOver(menu, menu->actionGeometry(recalc).center()), "(geen tip)");
  menu->close();
  QToolTip::hideText();
  form->run.SaveOnClose = false;
  form->close();
}

// The year tabs and the sub-page tabs of the worksheet take the book's tab font when it opens.
TEST_F(MainCommands, TheWorksheetTabsTakeTheBooksTabFont) {
  {
    auto form = Start({book});
    form->run.book.Opties.TabFont.Size = 15;
    form->run.book.Opties.TabFont.Style = 1;  // bold
    form->close();  // saves the book
  }
  auto form = Start({book});
  for (const QTabBar* tabs : {form->Werkblad->MFTabs, form->Werkblad->SubPagTabs}) {
    EXPECT_EQ(tabs->font().pointSize(), 15) << tabs->objectName().toStdString();
    EXPECT_TRUE(tabs->font().bold()) << tabs->objectName().toStdString();
  }
  form->run.SaveOnClose = false;
  form->close();
}

// Every mode has its window now: each mode action is enabled on the ribbon and the mode bar.
TEST_F(MainCommands, EveryModeActionIsEnabled) {
  auto form = Start({book});
  for (const TModeAction& m : kModeActions) EXPECT_TRUE(Action(*form, m.Name)->isEnabled()) << m.Name;
  form->close();
}

TEST_F(MainCommands, AlignAndDistributeMarkedButtonsAndUndoTheLastCommand) {
  auto form = Start({book});
  Run(*form, "ButtonsBewerken");
  EXPECT_EQ(form->run.session.AppState, asMeerdereButtons);
  EXPECT_EQ(form->Ribbon->ActivePageIndex(), kMainToolsPage);
  ASSERT_GE(form->Werkblad->ButtonCount(), 4);
  // Three source buttons of one sub-page, marked.
  std::vector<TKasvoloButton*> marked;
  for (int i = 1; i <= form->Werkblad->ButtonCount() && marked.size() < 3; ++i) {
    TKasvoloButton* b = form->Werkblad->Button(i);
    if (b->Kind == bkBron && b->isVisible()) marked.push_back(b);
  }
  ASSERT_EQ(marked.size(), 3u);
  const int lefts[] = {40, 100, 250};
  const int tops[] = {10, 200, 50};
  for (std::size_t i = 0; i < 3; ++i) {
    marked[i]->move(lefts[i], tops[i]);
    marked[i]->resize(marked[i]->width(), 30);
    marked[i]->SetDown(true);
  }
  const float ppi = form->run.RunSettings.PPIFactor;
  Run(*form, "MultiButton_Align_Left");
  for (TKasvoloButton* b : marked) {
    EXPECT_EQ(b->x(), 40);
    EXPECT_EQ(form->run.book.Bronnen[b->Index].ButtonX[YearSlot(form->run.session.CurBoekjaar)],
              StoredCoordinate(40, 0, ppi));
  }
  Run(*form, "MultiButton_Space_vert");
  EXPECT_EQ(marked[0]->y(), 10);
  EXPECT_EQ(marked[2]->y(), 105);
  EXPECT_EQ(marked[1]->y(), 200);
  test::SaveShot(form.get(), "main_multibutton");

  // Undo puts back the tops of the last command only; the lefts stay aligned.
  ASSERT_TRUE(Action(*form, "MultiButton_Undo")->isEnabled());
  Run(*form, "MultiButton_Undo");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(marked[i]->y(), tops[i]);
    EXPECT_EQ(marked[i]->x(), 40);
  }
  EXPECT_FALSE(Action(*form, "MultiButton_Undo")->isEnabled());

  // A width outside 100..600 is refused and changes nothing.
  const int width = marked[0]->width();
  host.AnswerInput("601", true);
  Run(*form, "MultiButton_ButWidth");
  EXPECT_EQ(host.LastBox().message, "De buttonbreedte moet tussen 100 en 600 liggen");
  EXPECT_EQ(marked[0]->width(), width);

  // Buttons of two sub-pages refuse a position command.
  marked[1]->SubPagina = static_cast<uint8_t>(marked[0]->SubPagina + 1);
  Run(*form, "MultiButton_Align_Top");
  EXPECT_EQ(host.LastBox().message,
            "De geselecteerde funktie kan niet uitgevoerd worden op buttons op verschillende subpagina's!");
  EXPECT_EQ(marked[0]->y(), 10);

  // A mode action ends the several-buttons mode.
  Run(*form, "st_OverschrijvingNieuw");
  EXPECT_FALSE(Action(*form, "ButtonsBewerken")->isChecked());
  EXPECT_EQ(form->run.session.AppState, asNieuweOS);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, ThePlacingModeMovesAButtonWithAPlainDrag) {
  auto form = Start({book});
  Run(*form, "st_BronVerplaats");
  ASSERT_EQ(form->run.session.AppState, asVerplaats);
  TKasvoloButton* b = nullptr;
  for (int i = 1; i <= form->Werkblad->ButtonCount() && !b; ++i)
    if (form->Werkblad->Button(i)->Kind == bkBron && form->Werkblad->Button(i)->isVisible()) b = form->Werkblad->Button(i);
  ASSERT_NE(b, nullptr);
  const int year = form->run.session.CurBoekjaar;
  const QPoint start = b->pos();
  // Pressed, dragged 200 to the right and 120 down with the plain left button, let go.
  const QPoint pressGlobal = b->mapToGlobal(QPoint(10, 10));
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(10, 10));
  EXPECT_NE(form->run.session.SelVanBron, 0) << "the press picks the button up";
  for (int step = 1; step <= 4; ++step) {
    const QPoint global = pressGlobal + QPoint(50 * step, 30 * step);
    test::SendMouse(b, QEvent::MouseMove, b->mapFromGlobal(global), Qt::LeftButton);
  }
  test::SendMouse(b, QEvent::MouseButtonRelease, b->mapFromGlobal(pressGlobal + QPoint(200, 120)));
  EXPECT_GT(b->x(), start.x());
  EXPECT_GT(b->y(), start.y());
  EXPECT_EQ(form->run.session.SelVanBron, 0) << "let go: the button is placed";
  const float ppi = form->run.RunSettings.PPIFactor;
  EXPECT_EQ(form->run.book.Bronnen[b->Index].ButtonX[YearSlot(year)], StoredCoordinate(b->x(), 0, ppi));
  EXPECT_EQ(form->run.book.Bronnen[b->Index].ButtonY[YearSlot(year)], StoredCoordinate(b->y(), 0, ppi));
  // Placed: moving the mouse afterwards leaves it where it is.
  const QPoint placed = b->pos();
  test::SendMouse(b, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
  EXPECT_EQ(b->pos(), placed);
  form->run.SaveOnClose = false;
  form->close();
}

// Dragged onto the tab of another sub-page, a button goes along to that page, still picked up;
// a click on the worksheet places it there, and the book keeps it on that page.
TEST_F(MainCommands, AButtonDroppedOnAnotherSubPagesTabGoesToThatPage) {
  auto form = Start({book});
  QTabBar* tabs = form->Werkblad->SubPagTabs;
  if (tabs->count() < 2) {
    // A second sub-page, as the sub-page editor makes one.
    const int year = form->run.session.CurBoekjaar;
    auto& names = form->run.book.SubPagNames[YearSlot(year)];
    for (std::string& n : names)
      if (n.empty()) {
        n = "Sparen";
        break;
      }
    form->Werkblad->FillSubPagTabs(year, tabs->tabText(tabs->currentIndex()).toStdString());
    form->Werkblad->GotoSubPagina(form->run.session.DefaultSubPagina);
  }
  ASSERT_GE(tabs->count(), 2);
  Run(*form, "st_BronVerplaats");
  TKasvoloButton* b = nullptr;
  for (int i = 1; i <= form->Werkblad->ButtonCount() && !b; ++i)
    if (form->Werkblad->Button(i)->Kind == bkBron && form->Werkblad->Button(i)->isVisible()) b = form->Werkblad->Button(i);
  ASSERT_NE(b, nullptr);
  const std::size_t ys = YearSlot(form->run.session.CurBoekjaar);
  const int from = form->run.session.DefaultSubPagina;
  const int target = tabs->currentIndex() == 0 ? 1 : 0;
  const int to = form->Werkblad->State.SubPagTabs.NumberAt(target);
  ASSERT_NE(to, from);
  const QPoint pressGlobal = b->mapToGlobal(QPoint(10, 10));
  const QPoint tabGlobal = tabs->mapToGlobal(tabs->tabRect(target).center());
  test::SendMouse(b, QEvent::MouseButtonPress, QPoint(10, 10));
  for (int step = 1; step <= 4; ++step)
    test::SendMouse(b, QEvent::MouseMove, b->mapFromGlobal(pressGlobal + (tabGlobal - pressGlobal) * step / 4),
                    Qt::LeftButton);
  test::SendMouse(b, QEvent::MouseButtonRelease, b->mapFromGlobal(tabGlobal));
  EXPECT_EQ(tabs->currentIndex(), target);
  EXPECT_EQ(form->run.session.DefaultSubPagina, to);
  EXPECT_EQ(b->SubPagina, to);
  EXPECT_TRUE(b->isVisible());
  EXPECT_NE(form->run.session.SelVanBron, 0) << "still picked up, to be placed";
  // The mouse back on the worksheet, a click places it.
  QWidget* sheet = form->Werkblad->MFPaintbox;
  test::SendMouse(sheet, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton);
  test::SendMouse(sheet, QEvent::MouseButtonPress, QPoint(60, 60));
  test::SendMouse(sheet, QEvent::MouseButtonRelease, QPoint(60, 60));
  EXPECT_EQ(form->run.session.SelVanBron, 0);
  EXPECT_EQ(form->run.book.Bronnen[b->Index].SubPagina[ys], to);
  tabs->setCurrentIndex(1 - target);
  EXPECT_FALSE(b->isVisible()) << "no longer on the page it came from";
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, InterestDatesOnAndOffGiveTheOrderBackAndTheButtonsFollow) {
  auto form = Start({book});
  Book& b = form->run.book;
  const int year = form->run.session.CurBoekjaar;
  ASSERT_LT(b.FirstBoekjaar, year);
  // A rent paid on the last day of last year whose interest date lies in this year.
  int bank = 0, uitgave = 0;
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    if (!form->Werkblad->ButtonOfBron(i) || b.Bronnen[i].SubPagina[YearSlot(year - 1)] == 0) continue;
    if (!bank && b.Bronnen[i].Brontype == 1) bank = i;
    if (!uitgave && b.Bronnen[i].Brontype == 6 && form->Werkblad->ButtonOfBron(i)->Kind == bkBron) uitgave = i;
  }
  ASSERT_TRUE(bank && uitgave);
  Overschrijvingen r = BookBuilder::Tx(bank, uitgave, EncodeDate(year - 1, 12, 31), 1234.5, "Huur januari");
  r.RenteDatum = EncodeDate(year, 1, 2);
  ASSERT_TRUE(InsertWOS(b, form->run.session, r));
  WOSPointer rent = nullptr;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p->Omschrijving == "Huur januari") rent = p;
  TKasvoloButton* button = form->Werkblad->ButtonOfBron(uitgave);
  const double shown = button->Bedrag();

  // The order of the transactions whose two dates are equal comes back; the rent itself lands
  // after the others of its booking date.
  std::vector<WOSPointer> before;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p != rent) before.push_back(p);
  Run(*form, "RenteBoekDatums");
  EXPECT_TRUE(b.Opties.ShowRenteDate);
  EXPECT_EQ(Action(*form, "RenteBoekDatums")->text().toStdString(), "Boekdatums\r\ngebruiken");
  EXPECT_NEAR(std::abs(form->Werkblad->ButtonOfBron(uitgave)->Bedrag() - shown), 1234.5, 0.005)
      << "this year's expense shows the rent";
  Run(*form, "RenteBoekDatums");
  EXPECT_FALSE(b.Opties.ShowRenteDate);
  EXPECT_EQ(Action(*form, "RenteBoekDatums")->text().toStdString(), "Rentedatums\r\ngebruiken");
  EXPECT_NEAR(form->Werkblad->ButtonOfBron(uitgave)->Bedrag(), shown, 0.005);
  std::vector<WOSPointer> after;
  for (WOSPointer p = b.FirstWOS(); p; p = p->Next())
    if (p != rent) after.push_back(p);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(b.WOS.IsSortedByDate());
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, HelpOpensThePageOfItsContextOrTheGeneralPage) {
  auto form = Start({book});
  test::WriteFileBytes(form->run.Folders.GrafOptFolder + "HelpIDs.txt", "3110\tHoofdscherm\r\n110\tWerkbalk\r\n");
  Run(*form, "StartHelp");
  ASSERT_EQ(helpPages.size(), 1u);
  // The program's own page, from the folder of shipped files.
  const std::string help = form->run.Folders.ShippedHelpFolder();
  EXPECT_EQ(helpPages[0], FileURL(help + "Hoofdscherm.html"));
  EXPECT_TRUE(fs::is_regular_file(help + "Hoofdscherm.html"));
  Run(*form, "Tools_Help");
  ASSERT_EQ(helpPages.size(), 2u);
  EXPECT_EQ(helpPages[1], FileURL(help + "Kasvolo.html"));
  EXPECT_EQ(host.LastBox().message, "Onbekende Hulp ID \"8060\". Hulpfile wordt geopend met standaard instellingen.");
  form->close();
}

// A mode chosen on the ribbon shows on the worksheet as its own cursor, on the buttons and on the
// empty worksheet alike.
TEST_F(MainCommands, EachModeGivesTheWorksheetItsCursor) {
  auto form = Start({book});
  TKasvoloButton* button = nullptr;
  for (int i = 1; !button && i <= form->Werkblad->ButtonCount(); ++i)
    if (form->Werkblad->Button(i)->isVisible()) button = form->Werkblad->Button(i);
  ASSERT_NE(button, nullptr);
  const struct {
    const char* action;
    int cursor;
  } modes[] = {{"st_BronWijzig", kCursorWzBut},           {"st_BronVerwijder", kCursorDelBut},
               {"st_OverschrijvingNieuw", kCursorStOver}, {"st_VerbindingNieuw", kCursorStVerb},
               {"st_VerbindingVerwijder", kCursorStVwVerb}, {"st_OverzichtLijst", kCursorOverz},
               {"st_BronVerplaats", kCursorVerplBut}};
  std::vector<QImage> pictures;
  for (const auto& m : modes) {
    Run(*form, m.action);
    for (const QWidget* w : {static_cast<const QWidget*>(button), static_cast<const QWidget*>(form->Werkblad->MFPaintbox)}) {
      const QCursor shown = w->cursor();
      if (m.cursor == kCursorVerplBut) {
        EXPECT_EQ(shown.shape(), Qt::SizeAllCursor) << m.action;
      } else {
        ASSERT_EQ(shown.shape(), Qt::BitmapCursor) << m.action;
        EXPECT_EQ(shown.pixmap().toImage(), WorksheetCursor(m.cursor).pixmap().toImage()) << m.action;
      }
    }
    if (m.cursor != kCursorVerplBut) pictures.push_back(button->cursor().pixmap().toImage());
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
  form->close();
}

TEST_F(MainCommands, ANewUserGoesThroughTheFileCommandsAndEveryStepShowsTheRightBook) {
  fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", data + "KVVoorbeeld.KVD");
  auto form = Start({book});

  // The sample book from the ribbon's open command.
  std::string title;
  ChooseFile(data + "KVVoorbeeld.KVD", &title);
  Run(*form, "BestandOpen");
  EXPECT_EQ(title, "Kasvolo boekhouding openen");
  EXPECT_EQ(Current(*form), data + "KVVoorbeeld.KVD");
  EXPECT_EQ(form->windowTitle().toStdString(), "Kasvolo - " + data + "KVVoorbeeld.KVD");
  EXPECT_GT(form->Werkblad->ButtonCount(), 0);

  // A transaction booked, then the book saved under a new name.
  const int before = form->run.book.WOS.Count();
  int bank = 0, uitgave = 0;
  for (int i = 1; i <= form->run.book.Bronnen.Count(); ++i) {
    const WBronnen& b = form->run.book.Bronnen[i];
    if (b.SubPagina[YearSlot(2024)] == 0) continue;
    if (!bank && b.Brontype == 1) bank = i;
    if (!uitgave && b.Brontype == 6) uitgave = i;
  }
  ASSERT_TRUE(InsertWOS(form->run.book, form->run.session,
                        BookBuilder::Tx(bank, uitgave, EncodeDate(2024, 3, 1), 42.5, "Fietsbel")));
  ChooseFile(data + "Eigen.KVD");
  Run(*form, "SlaBestandOpAls");
  EXPECT_EQ(Current(*form), data + "Eigen.KVD");
  EXPECT_TRUE(fs::exists(data + "Eigen.KVD"));
  EXPECT_EQ(form->run.book.WOS.Count(), before + 1);

  // "&Nieuw" with the name of a book that is there, and "Nee" to overwriting it: the book that
  // was open comes back with its booking.
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->setText("KVVoorbeeld");
    dlg->OKBut->click();
  });
  host.Answer(mrNo);
  Run(*form, "NewFile");
  EXPECT_EQ(host.LastMessageWithout(kClockBehindBook),
            "Er bestaat al een file met de naam " + data + "KVVoorbeeld.KVD! Wilt U deze overschrijven?");
  EXPECT_EQ(Current(*form), data + "Eigen.KVD");
  EXPECT_EQ(form->run.book.WOS.Count(), before + 1);
  EXPECT_EQ(form->windowTitle().toStdString(), "Kasvolo - " + data + "Eigen.KVD");

  // "&Nieuw" with a name: a new, empty book.
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->setText("Leeg");
    dlg->OKBut->click();
  });
  Run(*form, "NewFile");
  EXPECT_EQ(Current(*form), data + "Leeg.KVD");
  EXPECT_EQ(form->run.book.WOS.Count(), 0);
  EXPECT_EQ(form->windowTitle().toStdString(), "Kasvolo - Leeg.KVD");

  // "&Nieuw" through the dialog's wizard button: the wizard, named as typed, makes the book.
  form->NewBookWizard = [&form](const std::string& name) {
    return ShowKVWizard(form->run.OpenContext, name, form.get());
  };
  std::string wizardName;
  test::WhenModalShows([&wizardName](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->setText("Via wizard");
    test::WhenShown<TKVWizForm>([&wizardName](TKVWizForm* wiz) {
      wizardName = wiz->FileNameEd->text().toStdString();
      wiz->VolgendeBut->click();
      wiz->RekNaamEd->setText("Betaalrekening");
      wiz->SaldoEd->setText("250");
      wiz->RekVolgendeBut->click();
      wiz->FinishBut->click();
      wiz->OKBut->click();
    });
    dlg->WizardBut->click();
  });
  host.Answer(mrNo);  // no password for the new book
  Run(*form, "NewFile");
  EXPECT_EQ(wizardName, "Via wizard");
  EXPECT_EQ(Current(*form), data + "Via wizard.KVD");
  EXPECT_EQ(form->windowTitle().toStdString(), "Kasvolo - Via wizard.KVD");
  EXPECT_EQ(form->run.book.WOS.Count(), 0);
  EXPECT_GT(form->Werkblad->ButtonCount(), 0) << "the wizard's accounts stand on the worksheet";

  // The first book again from the recent files: its booked transaction is there.
  int entry = 0;
  for (int i = 0; i < form->run.RecentFiles.Count; ++i)
    if (RecentFilePath(form->run.RecentFiles.Files[static_cast<std::size_t>(i)], data) == data + "Eigen.KVD") entry = i + 1;
  ASSERT_NE(entry, 0);
  const std::string recent = "Action" + std::to_string(entry);
  EXPECT_TRUE(Action(*form, recent.c_str())->isVisible());
  Run(*form, recent.c_str());
  EXPECT_EQ(Current(*form), data + "Eigen.KVD");
  EXPECT_EQ(form->run.book.WOS.Count(), before + 1);
  EXPECT_EQ(form->windowTitle().toStdString(), "Kasvolo - " + data + "Eigen.KVD");
  EXPECT_TRUE(fs::exists(data + "Via wizard.KVD")) << "the wizard's book was saved when it was left";
  test::SaveShot(form.get(), "main_recent_reopened");

  // A book that has gone from its folder: its recent entry offers to leave the list.
  fs::remove(data + "Leeg.KVD");
  int gone = 0;
  for (int i = 0; i < form->run.RecentFiles.Count; ++i)
    if (RecentFilePath(form->run.RecentFiles.Files[static_cast<std::size_t>(i)], data) == data + "Leeg.KVD") gone = i + 1;
  ASSERT_NE(gone, 0);
  const int listed = form->run.RecentFiles.Count;
  host.Answer(mrYes);
  Run(*form, ("Action" + std::to_string(gone)).c_str());
  EXPECT_EQ(host.LastBox().message,
            data + "Leeg.KVD is niet gevonden! Wilt u dit bestand uit de Recente bestanden lijst verwijderen?");
  EXPECT_EQ(form->run.RecentFiles.Count, listed - 1);
  EXPECT_FALSE(Action(*form, ("Action" + std::to_string(listed)).c_str())->isVisible()) << "the menu follows";
  EXPECT_EQ(Current(*form), data + "Eigen.KVD") << "the open book stays";
  EXPECT_TRUE(host.AllAnswersUsed());
  form->close();
}

}  // namespace kv
