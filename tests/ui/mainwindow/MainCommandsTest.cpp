// The main window's commands as a user reaches them: the ribbon above the worksheet, the file
// commands with their dialogs, the mode actions, the several-buttons commands with their undo
// and the help, each started from its action the way a click on its ribbon button starts it.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

#include "BookBuilder.h"
#include "GuiTestUtil.h"
#include "MouseUtil.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "UserMachine.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/mainwindow/KZAppState.h"
#include "engine/storage/KVRecentFiles.h"
#include "ui/components/controls/TKasvoloButton.h"
#include "ui/mainwindow/TKasvoloMainForm.h"
#include "ui/mainwindow/TKasvoloMainView.h"
#include "ui/mainwindow/TNewFileDlgForm.h"
#include "ui/mainwindow/TWerkblad.h"
#include "ui/mainwindow/ribbon/MainRibbon.h"
#include "ui/mainwindow/ribbon/TRibPageControl.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// A user's machine: the data folder in the settings key, the sample book in it as "Jansen.KVD"
// and the program's shipped ribbon settings installed.
class MainCommands : public ::testing::Test {
protected:
  MainCommands() {
    // Opening a book in a new month offers the month's backup; this user declines it each time.
    declineBackups_.setInterval(10);
    QObject::connect(&declineBackups_, &QTimer::timeout, []() {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dlg && dlg->isVisible() && dlg->windowTitle() == "Back-up opslaan als") dlg->reject();
    });
    declineBackups_.start();
  }
  std::string registry() const { return machine.RegistryFile(); }

  // The main window shown with `params` on the command line, its first book chosen.
  std::unique_ptr<TKasvoloMainForm> Start(std::vector<std::string> params) {
    TStartArguments a;
    a.Params = std::move(params);
    a.ExeFolder = (dir / "prog").string() + "/";
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = registry();
    a.Clock = &clock;
    auto form = std::make_unique<TKasvoloMainForm>(a);
    form->OpenHelpPage = [this](const std::string& url) { helpPages.push_back(url); };
    form->show();
    EXPECT_TRUE(test::RunUntil([&form]() { return form->run.session.BookLoaded != 0 && !form->StartupInfo->text().isEmpty(); }));
    QApplication::processEvents();
    return form;
  }

  static QAction* Action(TKasvoloMainForm& form, const char* name) {
    QAction* a = MainAction(&form, name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Runs the command as its ribbon button or key does: through its action, which must be enabled.
  static void Run(TKasvoloMainForm& form, const char* name) {
    QAction* a = Action(form, name);
    ASSERT_TRUE(a->isEnabled()) << name;
    a->trigger();
  }
  std::string Current(const TKasvoloMainForm& form) const {
    return form.run.session.DataFolder + form.run.session.DataFileName;
  }
  // Answers the next file dialog with `file`.
  static void ChooseFile(const std::string& file, std::string* title = nullptr) {
    test::WhenModalShows([file, title](QWidget* w) {
      auto* dlg = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dlg, nullptr);
      if (title) *title = dlg->windowTitle().toStdString();
      // Typed into the name field, as a user does (a selection made while the field has the
      // focus does not reach it).
      auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file));
      static_cast<QDialog*>(dlg)->accept();
    });
  }

  QTimer declineBackups_;
  test::UserMachine machine;
  const fs::path& dir = machine.dir.Path();
  const std::string& data = machine.data;
  const std::string& book = machine.book;
  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  ScriptedDialogHost host;
  std::vector<std::string> helpPages;
};

}  // namespace

TEST_F(MainCommands, TheRibbonStandsAboveTheWorksheetAndOnlyCommandsWithAWindowAreEnabled) {
  auto form = Start({book});
  ASSERT_NE(form->Ribbon, nullptr);
  EXPECT_TRUE(form->Ribbon->isVisible());
  EXPECT_GT(form->Ribbon->height(), 60);
  EXPECT_GE(form->MainView->mapTo(form.get(), QPoint(0, 0)).y(), form->Ribbon->ClientArea().top())
      << "the worksheet starts below the ribbon";
  EXPECT_GT(form->Ribbon->PageCount(), 10);
  for (const char* name : {"BestandOpen", "BestandSlaOp", "SlaBestandOpAls", "NewFile", "BackupOpen", "BackupMake",
                           "st_BronVerplaats", "ButtonsBewerken", "StartHelp", "ToolsCalculator"})
    EXPECT_TRUE(Action(*form, name)->isEnabled()) << name;
  // The book has transactions and sources, but these windows are not there yet.
  for (const char* name : {"MaakNieuwOver", "All_OSList", "Bewerkbronnen", "BewerkGroepen", "Reports", "PrintScreen"})
    EXPECT_FALSE(Action(*form, name)->isEnabled()) << name;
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
  Run(*form, "st_OverzichtJaar");
  EXPECT_EQ(s.AppState, asJaaroverzicht);
  EXPECT_FALSE(Action(*form, "st_BronWijzig")->isChecked());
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

TEST_F(MainCommands, InterestDatesOnAndOffGiveTheOrderBack) {
  auto form = Start({book});
  std::vector<WOSPointer> before;
  for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next()) before.push_back(p);
  Run(*form, "RenteBoekDatums");
  EXPECT_TRUE(form->run.book.Opties.ShowRenteDate);
  EXPECT_EQ(Action(*form, "RenteBoekDatums")->text().toStdString(), "Boekdatums\r\ngebruiken");
  Run(*form, "RenteBoekDatums");
  EXPECT_FALSE(form->run.book.Opties.ShowRenteDate);
  EXPECT_EQ(Action(*form, "RenteBoekDatums")->text().toStdString(), "Rentedatums\r\ngebruiken");
  std::vector<WOSPointer> after;
  for (WOSPointer p = form->run.book.FirstWOS(); p; p = p->Next()) after.push_back(p);
  EXPECT_EQ(after, before);
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, HelpOpensThePageOfItsContextOrTheGeneralPage) {
  auto form = Start({book});
  test::WriteFileBytes(form->run.Folders.GrafOptFolder + "HelpIDs.txt", "3110\tHoofdscherm\r\n110\tWerkbalk\r\n");
  Run(*form, "StartHelp");
  ASSERT_EQ(helpPages.size(), 1u);
  EXPECT_EQ(helpPages[0], form->run.session.HelpBaseAddress() + "Hoofdscherm.html");
  Run(*form, "Tools_Help");
  ASSERT_EQ(helpPages.size(), 2u);
  EXPECT_EQ(helpPages[1], form->run.session.HelpBaseAddress() + "Kasvolo.html");
  EXPECT_EQ(host.LastBox().message, "Onbekende Hulp ID \"8060\". Hulpfile wordt geopend met standaard instellingen.");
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

  // "&Nieuw" through the dialog's wizard button: the wizard gets the typed name.
  std::string wizardName;
  form->NewBookWizard = [&](const std::string& name) {
    wizardName = name;
    return false;  // the user cancels the wizard: the book that was open comes back
  };
  test::WhenModalShows([](QWidget* w) {
    auto* dlg = qobject_cast<TNewFileDlgForm*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->NameEd->setText("Via wizard");
    dlg->WizardBut->click();
  });
  Run(*form, "NewFile");
  EXPECT_EQ(wizardName, "Via wizard");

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
  test::SaveShot(form.get(), "main_recent_reopened");
  form->close();
}

}  // namespace kv
