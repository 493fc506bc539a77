// The download window, against a server on 127.0.0.1 that sends 2 bytes a second: the program
// goes on while the transfer runs (a timer of the window below it keeps ticking), "Annuleren"
// ends the transfer at once, and a transfer too slow for its time limit is given up with the
// reason; the window goes by itself. Nothing reaches the internet.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "GuiTestUtil.h"
#include "TestPaths.h"
#include "TinyHttpServer.h"
#include "ui/platform/TDownloadWindow.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class DownloadWindow : public ::testing::Test {
protected:
  DownloadWindow() : server({{"/downloads/tempdata.dat", test::TinyHttpServer::Ok(std::string(1000, 'x'))}}) {
    server.SendSlowly(2);
    test::WriteFileBytes(target, "gegevens van vorige maand");
    QObject::connect(&ticker, &QTimer::timeout, [this]() {
      ++ticks;
      sawWindow = sawWindow || qobject_cast<TDownloadWindow*>(QApplication::activeModalWidget()) != nullptr;
    });
    ticker.start(20);
  }

  test::TinyHttpServer server;
  const std::string url = server.Url("/downloads/tempdata.dat");
  test::TempDir dir;
  const fs::path target = dir / "tempdata.dat";
  QTimer ticker;  // the program's own work that goes on
  int ticks = 0;
  bool sawWindow = false;  // the download window was seen on top
};

TEST_F(DownloadWindow, ItsCancelEndsTheTransferWhileTheProgramGoesOn) {
  bool shown = false;
  int ticksWhileShown = 0;
  test::WhenModalShows([&](QWidget* w) {
    auto* d = qobject_cast<TDownloadWindow*>(w);
    ASSERT_NE(d, nullptr);
    shown = true;
    EXPECT_EQ(d->windowTitle(), "Downloaden");
    EXPECT_EQ(d->StatusLabel->text().toStdString(), "Bezig met downloaden van " + url);
    const int before = ticks;
    EXPECT_TRUE(test::RunUntil([&]() { return ticks >= before + 10; }, 5000)) << "the program goes on";
    ticksWhileShown = ticks - before;
    test::SaveShot(d, "download_window");
    QTest::mouseClick(d->CancelBut, Qt::LeftButton);
    EXPECT_FALSE(d->CancelBut->isEnabled());
    EXPECT_EQ(d->StatusLabel->text(), "De download wordt afgebroken...");
  });
  std::string refusal;
  const auto started = Clock::now();
  EXPECT_FALSE(DownloadInWindow(url, target.string(), 0, 8 * 1024 * 1024, &refusal));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(10)) << "long before the limit of 30 seconds";
  EXPECT_TRUE(shown);
  EXPECT_GE(ticksWhileShown, 10);
  EXPECT_EQ(refusal, "De download van " + url + " is geannuleerd.");
  EXPECT_EQ(test::ReadFileBytes(target), "gegevens van vorige maand");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window went";
}

TEST_F(DownloadWindow, ATransferTooSlowForItsLimitIsGivenUpAndTheWindowGoes) {
  std::string refusal;
  const auto started = Clock::now();
  const int before = ticks;
  EXPECT_FALSE(DownloadInWindow(url, target.string(), 1, 8 * 1024 * 1024, &refusal));
  const auto took = Clock::now() - started;
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(8));
  EXPECT_TRUE(sawWindow);
  EXPECT_GE(ticks - before, 10) << "the program went on meanwhile";
  EXPECT_EQ(refusal, "De download van " + url + " duurde langer dan 1 seconde en is afgebroken. Probeer het later nog eens.");
  EXPECT_EQ(test::ReadFileBytes(target), "gegevens van vorige maand");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Escape and the window's close button cancel as "Annuleren" does; a quick download shows its
// window only for as long as it takes and fills the target.
TEST_F(DownloadWindow, EscapeCancelsAndAQuickDownloadFillsTheTarget) {
  test::WhenModalShows([](QWidget* w) {
    ASSERT_NE(qobject_cast<TDownloadWindow*>(w), nullptr);
    QTest::keyClick(w, Qt::Key_Escape);
  });
  std::string refusal;
  EXPECT_FALSE(DownloadInWindow(url, target.string(), 0, 0, &refusal));
  EXPECT_EQ(refusal, "De download van " + url + " is geannuleerd.");

  test::TinyHttpServer quick({{"/v.txt", test::TinyHttpServer::Ok("3103\r\n")}});
  refusal = "onveranderd";
  EXPECT_TRUE(DownloadInWindow(quick.Url("/v.txt"), target.string(), 0, 0, &refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(test::ReadFileBytes(target), "3103\r\n");
}

}  // namespace
}  // namespace kv
