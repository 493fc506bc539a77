// Which window the window manager puts on top, as the user sees it: a box stands over the window
// that opened it. The version check without its version file (no internet) shows its error box
// above the check's window; opening a book in a new month with a recurring transaction due asks
// for the month's backup over the main window, and the due list comes only after that question,
// never over it.
#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

#include "../ui/mainwindow/MainCommandsFixture.h"
#include "../ui/planning/PlanningTestUtil.h"
#include "TinyHttpServer.h"
#include "X11Desktop.h"
#include "engine/core/KVOverschrijvingen.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/planning/TFullAutoOSForm.h"
#include "ui/tools/version/TAboutForm.h"
#include "ui/tools/version/TCheckKVVersionForm.h"

namespace kv {
namespace {

using test::MainCommands;

using test::StackPlace;

TEST_F(MainCommands, TheVersionChecksBoxWithoutInternetStandsOverTheChecksWindow) {
  test::TinyHttpServer server({});  // no version file: as without internet
  downloadArea = server.Url("/kv/");
  auto form = Start({book});
  ASSERT_TRUE(test::OnScreen(form.get()));
  form->run.book.Opties.IgnoreInternetStatus = true;
  form->run.SaveOnClose = false;
  TKZDialogHost desktop;
  InstallDialogHost(&desktop);
  int boxPlace = -1, checkPlace = -1;
  QString text;
  bool seen = false;
  ASSERT_TRUE(test::DriveWindow<TAboutForm>([&]() { Run(*form, "KasvoloProgrammaInfo"); }, [&](TAboutForm* about) {
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      auto* check = qobject_cast<TCheckKVVersionForm*>(box->parentWidget());
      if (test::OnScreen(box) && check) {
        // The window manager stacks a new window a moment after it shows.
        test::RunUntil([&] {
          boxPlace = StackPlace(box);
          checkPlace = StackPlace(check);
          return checkPlace >= 0 && boxPlace > checkPlace;
        }, test::kPatienceMs);
        test::SaveShot(box, "x11_version_check_box");
      }
      seen = true;
      for (QAbstractButton* b : box->buttons())
        if (b->text() == "OK") b->click();
    });
    about->Button1->click();
    about->accept();
  }));
  ASSERT_TRUE(test::RunUntil([&] { return seen && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  InstallDialogHost(&host);
  EXPECT_EQ(text.toStdString(), "Fout bij het downloaden van het versiecontrole-bestand! Controleer de internetverbinding.");
  ASSERT_GE(checkPlace, 0) << "the check's window is on the screen";
  EXPECT_GT(boxPlace, checkPlace) << "the box stands over the check's window";
  form->close();
}

TEST_F(MainCommands, TheMonthsBackupQuestionStandsOverTheMainWindowBeforeTheDueList) {
  {
    auto form = Start({book});
    ASSERT_GT(test::PlanningDecemberDue(form->run.book, form->run.session), 0);
    form->close();  // saves the book
  }
  declineBackups_.stop();
  bool asked = false, dueDuringBackup = false, dueShown = false;
  int backupPlace = -1, mainPlace = -1;
  test::WhenModalShows([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Back-up opslaan als");
    if (test::OnScreen(dlg) && dlg->parentWidget()) {
      test::RunUntil([&] {
        backupPlace = StackPlace(dlg);
        mainPlace = StackPlace(dlg->parentWidget());
        return mainPlace >= 0 && backupPlace > mainPlace;
      }, test::kPatienceMs);
      test::SaveShot(dlg, "x11_backup_question");
    }
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TFullAutoOSForm*>(top) && top->isVisible()) dueDuringBackup = true;
    asked = true;
    dlg->reject();
  });
  test::WhenShown<TFullAutoOSForm>([&](TFullAutoOSForm* w) {
    dueShown = true;
    w->FAS_Uitstellen->trigger();
  });
  auto form = Start({book});
  ASSERT_TRUE(test::RunUntil([&] { return dueShown && !QApplication::activeModalWidget(); }, test::kPatienceMs));
  EXPECT_TRUE(asked);
  EXPECT_FALSE(dueDuringBackup) << "the due list stood over the backup question";
  ASSERT_GE(mainPlace, 0) << "the main window is on the screen";
  EXPECT_GT(backupPlace, mainPlace) << "the question stands over the main window";
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace
}  // namespace kv
