// The weather data in the running program, from a server on 127.0.0.1: the options window's
// two download buttons and its Shift-click conversion fill the settings folder, a failed
// download leaves the old file; the monthly download at start is off by default, fetches the
// current file when it is due, keeps its month in the settings key, and a server that hangs
// holds the start up for a few seconds at most; a slow server's download is cancelled in its
// window or ends at its time limit.
#include <QPushButton>
#include <QTest>

#include <chrono>

#include "../mainwindow/MainCommandsFixture.h"
#include "TinyHttpServer.h"
#include "engine/consumption/KVWeather.h"
#include "engine/consumption/KVWeatherDownload.h"
#include "ui/mainwindow/TOptiesForm.h"
#include "ui/mainwindow/opties/TOptiesKNMIPage.h"
#include "ui/platform/TDownloadWindow.h"

namespace kv {
using test::MainCommands;
using test::TinyHttpServer;

namespace {

std::string WeatherCommandsFile(int firstTemp) {
  return WeatherFileBytes({{260, {static_cast<int32_t>(EncodeDate(2024, 1, 1)),
                                  {{static_cast<int16_t>(firstTemp), 30, 20}, {static_cast<int16_t>(firstTemp + 5), 10, 0}}}}});
}

// Opens "&Instellingen" as the user does and hands the options window to `act`; the window is
// cancelled afterwards.
void WithOptionsWindow(TKasvoloMainForm& form, std::function<void(TOptiesForm*)> act) {
  bool shown = false;
  test::WhenModalShows([&, act](QWidget* w) {
    auto* options = qobject_cast<TOptiesForm*>(w);
    ASSERT_NE(options, nullptr);
    shown = true;
    act(options);
    options->CancelBut->click();
  });
  QAction* settings = MainAction(&form, "ChangeSettings");
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->isEnabled());
  settings->trigger();
  EXPECT_TRUE(shown);
}

}  // namespace

TEST_F(MainCommands, TheOptionsWindowsWeatherButtonsFillTheSettingsFolder) {
  const std::string current = WeatherCommandsFile(50), historic = WeatherCommandsFile(-20);
  TinyHttpServer server({{"/downloads/tempdata.dat", TinyHttpServer::Ok(current)},
                         {"/downloads/tempdata19802010.dat", TinyHttpServer::Ok(historic)}});
  auto form = Start({book});
  EXPECT_FALSE(form->run.MainFormSettings.AutoDownloadWeather) << "off by default";
  EXPECT_EQ(server.Requests(), 0) << "nothing fetched at start";
  form->run.DownloadArea = server.Url("/");
  const std::string folder = form->run.Folders.GrafOptFolder;
  const fs::path source = dir / "etmgeg_260.txt";
  test::WriteFileBytes(source, "# STN,YYYYMMDD,FG,TG,SQ\r\n  260,20240101,   30,   44,   -1\r\n");
  host.Clear();

  WithOptionsWindow(*form, [&](TOptiesForm* options) {
    ASSERT_TRUE(options->KNMI->CurrentBut->isEnabled());
    ASSERT_TRUE(options->KNMI->HistoricBut->isEnabled());
    options->PageControl1->setCurrentIndex(opKNMI);
    test::SaveShot(options, "options_knmi");
    options->KNMI->CurrentBut->click();
    EXPECT_EQ(test::ReadFileBytes(folder + "tempdata.dat"), current);
    options->KNMI->HistoricBut->click();
    EXPECT_EQ(test::ReadFileBytes(folder + "tempdata19802010.dat"), historic);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass went";
    // With Shift held the button converts a file of the weather service the user chooses.
    ChooseFile(source.string());
    QTest::mouseClick(options->KNMI->CurrentBut, Qt::LeftButton, Qt::ShiftModifier);
    // Shift released, a failed download says so and keeps the file.
    form->run.DownloadArea = server.Url("/elders/");
    QTest::mouseClick(options->KNMI->CurrentBut, Qt::LeftButton, Qt::NoModifier);
  });
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Actuele KNMI gegevens succesvol gedownload",
                                                       "KNMI gegevens 1980-2010 succesvol gedownload",
                                                       "KNMI gegevens omgezet naar " + folder + "tempdata.dat",
                                                       "Fout bij het downloaden van de KNMI gegevens"}));
  const int32_t jan1 = static_cast<int32_t>(EncodeDate(2024, 1, 1));
  EXPECT_EQ(test::ReadFileBytes(folder + "tempdata.dat"), WeatherFileBytes({{260, {jan1, {{44, 30, 0}}}}}))
      << "the converted file, kept after the failed download";
  EXPECT_EQ(form->run.MainFormSettings.LastWeatherDownload, 2024 * 12 + 6);
  form->run.SaveOnClose = false;
  form->close();
  EXPECT_NE(test::ReadFileBytes(registry()).find("Last Weather Auto Download=24294"), std::string::npos);
}

TEST_F(MainCommands, TheMonthlyDownloadAtStartFetchesTheCurrentFileWhenItIsDue) {
  const std::string current = WeatherCommandsFile(70);
  TinyHttpServer server({{"/downloads/tempdata.dat", TinyHttpServer::Ok(current)}});
  downloadArea = server.Url("/");
  std::ofstream(registry(), std::ios::app) << "Auto Download Weather data=1\nLast Weather Auto Download="
                                           << 2024 * 12 + 5 << "\n";
  auto form = Start({book});
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(test::ReadFileBytes(form->run.Folders.GrafOptFolder + "tempdata.dat"), current);
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages()[0], "Actuele KNMI gegevens succesvol gedownload");
  EXPECT_EQ(form->run.MainFormSettings.LastWeatherDownload, 2024 * 12 + 6);
  form->run.SaveOnClose = false;
  form->close();
  EXPECT_NE(test::ReadFileBytes(registry()).find("Last Weather Auto Download=24294"), std::string::npos);

  // Once done this month, the next start fetches nothing.
  host.Clear();
  auto again = Start({book});
  EXPECT_EQ(server.Requests(), 1);
  again->run.SaveOnClose = false;
  again->close();
}

TEST_F(MainCommands, AServerThatHangsHoldsTheStartUpAFewSecondsAtMost) {
  TinyHttpServer silent({}, true);
  downloadArea = silent.Url("/");
  std::ofstream(registry(), std::ios::app) << "Auto Download Weather data=1\nLast Weather Auto Download=0\n";
  const auto started = std::chrono::steady_clock::now();
  auto form = Start({book});
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(silent.Requests(), 1);
  // The download's own limit and a generous margin for a busy machine's start.
  EXPECT_LT(took, std::chrono::seconds(kWeatherAutoDownloadSeconds + 15));
  ASSERT_FALSE(host.Messages().empty());
  EXPECT_EQ(host.Messages()[0], "Fout bij het downloaden van de KNMI gegevens: De download van " +
                                    silent.Url("/downloads/tempdata.dat") + " duurde langer dan " +
                                    std::to_string(kWeatherAutoDownloadSeconds) +
                                    " seconden en is afgebroken. Probeer het later nog eens.");
  EXPECT_EQ(form->run.MainFormSettings.LastWeatherDownload, 0);
  EXPECT_TRUE(form->run.session.BookLoaded) << "the start went on";
  form->run.SaveOnClose = false;
  form->close();
}

// The options window's download button against a server that sends 2 bytes a second: the
// download's window offers "Annuleren", which ends the download at once and without a word; with
// a time limit of one second the download ends by itself and the user is told why. Either way
// the old file stays.
TEST_F(MainCommands, AWeatherDownloadFromASlowServerIsCancelledOrEndsAtItsTimeLimit) {
  TinyHttpServer server({{"/downloads/tempdata.dat", TinyHttpServer::Ok(WeatherCommandsFile(50))}});
  server.SendSlowly(2);
  const std::string url = server.Url("/downloads/tempdata.dat");
  auto form = Start({book});
  form->run.DownloadArea = server.Url("/");
  const std::string folder = form->run.Folders.GrafOptFolder;
  test::WriteFileBytes(folder + "tempdata.dat", "vorige maand");
  host.Clear();
  int windows = 0;
  WithOptionsWindow(*form, [&](TOptiesForm* options) {
    options->PageControl1->setCurrentIndex(opKNMI);
    test::WhenShown<TDownloadWindow>([&](TDownloadWindow* d) {
      ++windows;
      QTest::mouseClick(d->CancelBut, Qt::LeftButton);
    });
    const auto started = std::chrono::steady_clock::now();
    QTest::mouseClick(options->KNMI->CurrentBut, Qt::LeftButton);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15)) << "not the limit of 30 seconds";
    form->run.DownloadMaxSeconds = 1;
    QTest::mouseClick(options->KNMI->CurrentBut, Qt::LeftButton);
  });
  EXPECT_EQ(windows, 1);
  const std::string failed = "Fout bij het downloaden van de KNMI gegevens: De download van " + url;
  // The user's own cancel is no failure and says nothing; the time limit says why.
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                 failed + " duurde langer dan 1 seconde en is afgebroken. Probeer het later nog eens."}));
  EXPECT_EQ(test::ReadFileBytes(folder + "tempdata.dat"), "vorige maand");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
