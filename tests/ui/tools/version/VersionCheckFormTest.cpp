// The version check in the running program, reached from "Programma Informatie" and its button
// "Nieuwe versie beschikbaar?", against a version file served from 127.0.0.1 (the program's
// download area): a newer version shows its notes and its download choice opens the download
// page and ends the program; an older one says so and stays; a failed download shows its box
// and the window closes itself; a server too slow for the download's time limit, or a download
// the user cancels, ends the check with the reason.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "../../mainwindow/MainCommandsFixture.h"
#include "TinyHttpServer.h"
#include "engine/platform/KVInternet.h"
#include "ui/tools/version/TAboutForm.h"
#include "ui/tools/version/TCheckKVVersionForm.h"
#include "ui/mainwindow/KZDialogHost.h"
#include "ui/platform/TDownloadWindow.h"

namespace kv {
using test::MainCommands;

namespace {

// Runs `act` on the version-check window once its check has ended on `status`. Not waited for
// inside the window's showing: the check's download runs in a window of its own whose loop must
// end before the status shows, so a timer looks at the status instead (a wait nested in that
// loop would hold it up until the wait gave up).
void WhenVersionChecked(const std::string& status, std::function<void(TCheckKVVersionForm*)> act) {
  test::WhenShown<TCheckKVVersionForm>([status, act](TCheckKVVersionForm* w) {
    auto* look = new QTimer(w);
    auto* since = new QElapsedTimer;
    since->start();
    QObject::connect(look, &QTimer::timeout, w, [w, look, since, status, act]() {
      const bool there = w->Label3->text().toStdString() == status;
      if (!there && since->elapsed() < test::kPatienceMs) return;
      look->stop();
      look->deleteLater();
      delete since;
      if (there) {
        act(w);
      } else {
        ADD_FAILURE() << "the check ended on " << w->Label3->text().toStdString() << ", not " << status;
        w->reject();
      }
    });
    look->start(20);
  });
}

}  // namespace

TEST_F(MainCommands, TheVersionCheckFromTheAboutWindowComparesWithTheServedVersionFile) {
  test::TinyHttpServer server({
      {"/kv/version.txt", test::TinyHttpServer::Ok("9990\r\n2030\r\n1\r\n15\r\nSnellere import\r\nNieuwe grafieken\r\n")},
      {"/oud/version.txt", test::TinyHttpServer::Ok("0010\n2001\n1\n1\nOude versie\n")},
  });
  downloadArea = server.Url("/kv/");
  auto form = Start({book});
  EXPECT_EQ(form->run.DownloadArea, server.Url("/kv/"));
  // This user's book skips the test of the connection: only the file's answer counts.
  form->run.book.Opties.IgnoreInternetStatus = true;
  form->run.SaveOnClose = false;
  std::vector<std::string> links;
  form->OpenLink = [&links](const std::string& link) { links.push_back(link); };

  // An older version: said, and the window stays open until the user closes it.
  form->run.DownloadArea = server.Url("/oud/");
  ASSERT_TRUE(test::DriveWindow<TAboutForm>([&]() { Run(*form, "KasvoloProgrammaInfo"); }, [&](TAboutForm* about) {
    WhenVersionChecked("Geen nieuwe versie beschikbaar", [](TCheckKVVersionForm* w) {
      EXPECT_FALSE(w->Panel1->isVisible());
      EXPECT_TRUE(w->isVisible());
      w->reject();
    });
    about->Button1->click();
    EXPECT_FALSE(about->CloseProgram);
    // A download that fails: its box, and the window goes by itself.
    form->run.DownloadArea = server.Url("/weg/");
    about->Button1->click();
    EXPECT_EQ(host.LastBox().message,
              "Fout bij het downloaden van het versiecontrole-bestand! Controleer de internetverbinding.");
    EXPECT_FALSE(about->CloseProgram);
    about->accept();
  }));
  EXPECT_TRUE(links.empty());

  // A newer version: its notes, and the download choice opens the page and ends the program.
  form->run.DownloadArea = server.Url("/kv/");
  const int32_t today = static_cast<int32_t>(form->Clock().Today());
  form->run.Startup.LastAutoCheckDate = 0;
  ASSERT_TRUE(test::DriveWindow<TAboutForm>([&]() { Run(*form, "KasvoloProgrammaInfo"); }, [&](TAboutForm* about) {
    WhenVersionChecked("Nieuwe versie Beschikbaar", [](TCheckKVVersionForm* w) {
      EXPECT_EQ(w->windowTitle().toStdString(), "Kasvolo versie controle");
      EXPECT_TRUE(w->Panel1->isVisible());
      EXPECT_EQ(w->Memo1->toPlainText().toStdString(), "Snellere import\nNieuwe grafieken");
      EXPECT_EQ(w->Label6->text().toStdString().rfind(w->Result().Current, 0), 0u);
      test::SaveShot(w, "version_check");
      w->Button1->click();
    });
    about->Button1->click();
  }));
  EXPECT_EQ(links, (std::vector<std::string>{server.Url("/kv/html/download.html")}));
  EXPECT_EQ(form->run.Startup.LastAutoCheckDate, today);
  EXPECT_TRUE(test::RunUntil([&form]() { return !form->isVisible(); }, test::kPatienceMs));
}

// The user clicks "Nieuwe versie beschikbaar?", reads the check's error and presses Enter in the
// about window: Enter presses OK and closes it; the check does not run again.
TEST_F(MainCommands, EnterAfterTheVersionChecksErrorClosesTheAboutWindowWithoutCheckingAgain) {
  test::TinyHttpServer server({});
  downloadArea = server.Url("/kv/");
  auto form = Start({book});
  form->run.book.Opties.IgnoreInternetStatus = true;
  form->run.SaveOnClose = false;
  const std::string error = "Fout bij het downloaden van het versiecontrole-bestand! Controleer de internetverbinding.";
  bool closedByEnter = false;
  ASSERT_TRUE(test::DriveWindow<TAboutForm>([&]() { Run(*form, "KasvoloProgrammaInfo"); }, [&](TAboutForm* about) {
    QTest::mouseClick(about->Button1, Qt::LeftButton);
    ASSERT_TRUE(test::RunUntil([about]() { return QApplication::activeModalWidget() == about; }, test::kPatienceMs));
    EXPECT_EQ(host.CountHolding(error), 1u);
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : about;
    QTest::keyClick(keys, Qt::Key_Return);
    closedByEnter = test::RunUntil([about]() { return !about->isVisible(); }, 5000);
    if (!closedByEnter) about->reject();
  }));
  EXPECT_TRUE(closedByEnter) << "Enter presses OK";
  EXPECT_EQ(host.CountHolding(error), 1u) << "the check ran once";
  form->close();
}

// Without the version file the check's error box stands above the check's window (which stays
// on top), as that window's own box; the window goes once the box is closed.
TEST_F(MainCommands, TheVersionChecksErrorBoxStandsAboveItsWindow) {
  test::TinyHttpServer server({});
  downloadArea = server.Url("/kv/");
  auto form = Start({book});
  form->run.book.Opties.IgnoreInternetStatus = true;
  form->run.SaveOnClose = false;
  TKZDialogHost real;
  InstallDialogHost(&real);
  QWidget* owner = nullptr;  // gone once the check's window closed: only its class is read after
  QString ownerClass;
  QString text;
  bool checkShown = false;
  ASSERT_TRUE(test::DriveWindow<TAboutForm>([&]() { Run(*form, "KasvoloProgrammaInfo"); }, [&](TAboutForm* about) {
    // The box comes up as the check's window shows, before that window is the active one.
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
      owner = box->parentWidget();
      ownerClass = owner ? owner->metaObject()->className() : "";
      text = box->text();
      if (auto* check = qobject_cast<TCheckKVVersionForm*>(owner)) {
        checkShown = check->isVisible();
        EXPECT_TRUE(check->windowFlags() & Qt::WindowStaysOnTopHint);
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == "OK") b->click();
    });
    about->Button1->click();
    about->accept();
  }));
  InstallDialogHost(&host);
  EXPECT_TRUE(checkShown);
  EXPECT_EQ(text.toStdString(), "Fout bij het downloaden van het versiecontrole-bestand! Controleer de internetverbinding.");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(ownerClass.toStdString(), TCheckKVVersionForm::staticMetaObject.className());
  form->close();
}

// A server that sends the version file 2 bytes a second: the download's window stands above the
// check's window, which goes on painting its status; the check ends at the download's time limit
// (one second here) with the reason, and at once and without a box when the user clicks
// "Annuleren".
TEST_F(MainCommands, TheVersionCheckOfASlowServerEndsAtTheTimeLimitOrWhenCancelled) {
  test::TinyHttpServer server({{"/kv/version.txt", test::TinyHttpServer::Ok("9990\r\n2030\r\n1\r\n15\r\nSnellere import\r\n")}});
  server.SendSlowly(2);
  const std::string url = server.Url("/kv/version.txt");
  downloadArea = server.Url("/kv/");
  auto form = Start({book});
  EXPECT_EQ(form->run.DownloadMaxSeconds, 30);
  form->run.book.Opties.IgnoreInternetStatus = true;
  form->run.SaveOnClose = false;
  QTimer ticker;
  int ticks = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks]() { ++ticks; });
  ticker.start(20);
  ASSERT_TRUE(test::DriveWindow<TAboutForm>([&]() { Run(*form, "KasvoloProgrammaInfo"); }, [&](TAboutForm* about) {
    for (const bool cancel : {false, true}) {
      SCOPED_TRACE(cancel ? "cancelled" : "time limit");
      form->run.DownloadMaxSeconds = cancel ? kDownloadMaxSeconds : 1;
      host.Clear();
      bool shown = false;
      test::WhenShown<TDownloadWindow>([&](TDownloadWindow* d) {
        shown = true;
        auto* check = qobject_cast<TCheckKVVersionForm*>(d->parentWidget());
        ASSERT_NE(check, nullptr) << "above the check's window";
        EXPECT_EQ(check->Label3->text().toStdString(), "Downloaden versie controle bestand");
        if (!cancel) return;
        const int before = ticks;
        EXPECT_TRUE(test::RunUntil([&]() { return ticks >= before + 5; }, test::kPatienceMs)) << "the program goes on";
        test::SaveShot(check, "version_check_downloading");
        QTest::mouseClick(d->CancelBut, Qt::LeftButton);
      });
      const auto started = std::chrono::steady_clock::now();
      about->Button1->click();
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
      EXPECT_TRUE(shown);
      // The user's own cancel is no failure: no box; the time limit is one, with its reason.
      const std::vector<std::string> told =
          cancel ? std::vector<std::string>{}
                 : std::vector<std::string>{"Fout bij het downloaden van het versiecontrole-bestand! De download van " +
                                            url + " duurde langer dan 1 seconde en is afgebroken. Probeer het later nog eens."};
      EXPECT_EQ(host.Messages(), told);
      EXPECT_EQ(QApplication::activeModalWidget(), about) << "the check's window went";
      EXPECT_FALSE(about->CloseProgram);
    }
    about->accept();
  }));
  form->close();
}

}  // namespace kv
