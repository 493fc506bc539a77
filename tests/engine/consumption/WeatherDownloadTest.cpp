// The two weather downloads against a server on 127.0.0.1: a whole weather file replaces the
// one in the settings folder and is reported; a missing page, a cut-off body, an error page
// served as a document, a refused or hanging connection leave the old file and say so; the
// historic file asks before it is fetched again; the monthly automatic download's due date.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "TinyHttpServer.h"
#include "engine/consumption/KVWeather.h"
#include "engine/consumption/KVWeatherDownload.h"
#include "engine/platform/KVDateCore.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::TinyHttpServer;

// One station, 260, with two days from 1 January 2024 at temperatures 50 and 60. WeatherFileBytes
// builds it, so the content check on a download accepts it, and the 60 of 2 January can be read
// back afterwards.
std::string WeatherDownloadBody() {
  return WeatherFileBytes({{260, {static_cast<int32_t>(EncodeDate(2024, 1, 1)), {{50, 30, 20}, {60, 10, 0}}}}});
}

// Counts the entries directly in the folder. A count of 1 after a download shows that no temporary
// or partial file stays beside the weather file.
std::size_t WeatherDownloadFilesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// The tests never hand `host` to the download code, yet its boxes are recorded there, so the
// fixture must hold it for the whole test. Every test gets a fresh folder, month and cursor log.
class WeatherDownload : public ::testing::Test {
protected:
  // Returns settings that point back into the fixture: the month is written through the pointer to
  // `last` and the cursor callback captures `this`, so the result must not outlive the test. Today
  // is fixed at 15 June 2024, which keeps the month figures independent of the real clock.
  TWeatherDownload Download(const std::string& area) {
    TWeatherDownload d;
    d.SettingsFolder = dir.Path().string() + "/";
    d.DownloadArea = area;
    d.Today = EncodeDate(2024, 6, 15);
    d.LastWeatherDownload = &last;
    d.BusyCursor = [this](bool on) { cursor.push_back(on); };
    return d;
  }
  ScriptedDialogHost host;
  test::TempDir dir;
  // Months are counted as year * 12 + month, so this is January 2024, 24289. It differs from the
  // month of Today, 24294, so a test can tell whether a download wrote it.
  int32_t last = 2024 * 12 + 1;
  std::vector<bool> cursor;
};

TEST_F(WeatherDownload, AWholeWeatherFileReplacesTheCurrentFileAndSetsTheMonth) {
  const std::string body = WeatherDownloadBody();
  // The download appends "downloads/tempdata.dat" to the download area, so the area "/" on this
  // server asks for exactly this path.
  TinyHttpServer server({{"/downloads/tempdata.dat", TinyHttpServer::Ok(body)}});
  test::WriteFileBytes(dir / "tempdata.dat", "vorige maand");
  EXPECT_TRUE(DownloadTempData(Download(server.Url("/"))));
  EXPECT_EQ(test::ReadFileBytes(dir / "tempdata.dat"), body);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Actuele KNMI gegevens succesvol gedownload"});
  EXPECT_EQ(host.Boxes()[0].type, TMsgDlgType::mtInformation);
  EXPECT_EQ(last, 2024 * 12 + 6);
  EXPECT_EQ(WeatherDownloadFilesIn(dir.Path()), 1u);
  // The reader takes it.
  EXPECT_EQ(GetWeatherData(dir.Path().string() + "/", 260, static_cast<int32_t>(EncodeDate(2024, 1, 2)),
                           static_cast<int32_t>(EncodeDate(2024, 1, 2)))
                .Rows[0][0],
            60);
}

TEST_F(WeatherDownload, AFailedDownloadSaysSoAndLeavesTheOldFile) {
  const std::string body = WeatherDownloadBody();
  const std::string html = "<html><body>Onderhoud</body></html>";
  // Each prefix is a download area with its own failure. "/kort/" promises the full length and
  // closes after half the bytes. "/stuk/" is delivered as a complete document, three bytes short
  // at the end where the station directory sits, so checking the transfer alone would not catch
  // it. "/weg/" is not listed, which gives the 404.
  TinyHttpServer server({
      {"/kort/downloads/tempdata.dat",
       "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body.substr(0, body.size() / 2)},
      {"/pagina/downloads/tempdata.dat", TinyHttpServer::Ok(html)},
      {"/stuk/downloads/tempdata.dat", TinyHttpServer::Ok(body.substr(0, body.size() - 3))},
  });
  struct Case {
    const char* what;
    std::string area;
  } cases[] = {
      {"404", server.Url("/weg/")},
      {"a body cut off", server.Url("/kort/")},
      {"an error page served with 200", server.Url("/pagina/")},
      {"a file without its directory", server.Url("/stuk/")},
      {"a refused connection", "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/"},
  };
  for (const Case& c : cases) {
    host.Clear();
    test::WriteFileBytes(dir / "tempdata.dat", "vorige maand");
    EXPECT_FALSE(DownloadTempData(Download(c.area))) << c.what;
    EXPECT_EQ(test::ReadFileBytes(dir / "tempdata.dat"), "vorige maand") << c.what;
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"Fout bij het downloaden van de KNMI gegevens"}) << c.what;
    EXPECT_EQ(host.Boxes()[0].type, TMsgDlgType::mtWarning) << c.what;
    EXPECT_EQ(last, 2024 * 12 + 1) << c.what;
    EXPECT_EQ(WeatherDownloadFilesIn(dir.Path()), 1u) << c.what << ": nothing left behind";
  }
}

// An answer far larger than any weather file (a server sending without end) is cut off at the
// cap and never replaces the file; the warning says why.
TEST_F(WeatherDownload, AnAnswerLargerThanAWeatherFileCanBeIsRefused) {
  // No Content-Length is sent, so the size is not announced and the cap has to act on the bytes as
  // they arrive. The body is 4096 bytes beyond it.
  TinyHttpServer server({{"/downloads/tempdata.dat", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                                         std::string(kWeatherFileMaxBytes + 4096, 'x')}});
  test::WriteFileBytes(dir / "tempdata.dat", "vorige maand");
  EXPECT_FALSE(DownloadTempData(Download(server.Url("/"))));
  EXPECT_EQ(test::ReadFileBytes(dir / "tempdata.dat"), "vorige maand");
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Fout bij het downloaden van de KNMI gegevens: De download van " +
                                                      server.Url("/downloads/tempdata.dat") +
                                                      " is groter dan 8192 kB, meer dan dit bestand kan bevatten. De "
                                                      "download is afgebroken."});
  EXPECT_EQ(last, 2024 * 12 + 1);
  EXPECT_EQ(WeatherDownloadFilesIn(dir.Path()), 1u);
}

TEST_F(WeatherDownload, AHangingServerIsGivenUpWithinTheLimit) {
  TinyHttpServer silent({}, true);
  test::WriteFileBytes(dir / "tempdata.dat", "vorige maand");
  TWeatherDownload d = Download(silent.Url("/"));
  d.MaxSeconds = 1;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(DownloadTempData(d));
  // The bound is three seconds above the limit, room for a slow machine, yet it still fails if the
  // limit is ignored. The steady clock is not moved by changes to the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
  EXPECT_EQ(silent.Requests(), 1);
  EXPECT_EQ(test::ReadFileBytes(dir / "tempdata.dat"), "vorige maand");
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Fout bij het downloaden van de KNMI gegevens: De download van " +
                                                      silent.Url("/downloads/tempdata.dat") +
                                                      " duurde langer dan 1 seconde en is afgebroken. Probeer het "
                                                      "later nog eens."});
}

TEST_F(WeatherDownload, TheHistoricFileIsFetchedAgainOnlyAfterJaWithTheHourglassShowing) {
  const std::string body = WeatherDownloadBody();
  TinyHttpServer server({{"/downloads/tempdata19802010.dat", TinyHttpServer::Ok(body)}});
  const fs::path target = dir / "tempdata19802010.dat";
  test::WriteFileBytes(target, "oud");
  const std::string question = "Het bestand " + target.string() + " bestaat al. Wilt u het bestand opnieuw downloaden?";

  // With the file present the question comes first. After No there must be no request, no cursor
  // change and no result box, so `question` is the one message.
  host.Answer(mrNo);
  EXPECT_FALSE(DownloadTempData19802010(Download(server.Url("/"))));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{question});
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_TRUE(cursor.empty()) << "the cursor is left alone";
  EXPECT_EQ(test::ReadFileBytes(target), "oud");

  host.Clear();
  host.Answer(mrYes);
  EXPECT_TRUE(DownloadTempData19802010(Download(server.Url("/"))));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{question, "KNMI gegevens 1980-2010 succesvol gedownload"}));
  EXPECT_EQ(test::ReadFileBytes(target), body);
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  EXPECT_EQ(last, 2024 * 12 + 1) << "the month of the current file's download is not touched";

  // A failure puts the cursor back too.
  cursor.clear();
  host.Clear();
  // With the target gone there is nothing to ask about, so the failure is the one message. The
  // server has no page under "/elders/".
  fs::remove(target);
  EXPECT_FALSE(DownloadTempData19802010(Download(server.Url("/elders/"))));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Fout bij het downloaden van de KNMI gegevens"});
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(WeatherDownload, OffLineNothingIsFetchedAndTheStateIsShown) {
  // Names under ".invalid" are reserved and never resolve, so even a download that skipped the
  // connection check could not reach a real server.
  TWeatherDownload d = Download("http://download.kasvolo.invalid/");
  d.ConnectionState = [](std::string& text) {
    text = "Off line";
    return false;
  };
  EXPECT_FALSE(DownloadTempData(d));
  // The historic download asks its question before it looks at the connection, so Yes is needed to
  // get as far as the second off line message.
  host.Answer(mrYes);
  test::WriteFileBytes(dir / "tempdata19802010.dat", "oud");
  EXPECT_FALSE(DownloadTempData19802010(d));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{
                                 "Geen Internet verbinding gevonden! Melding:Off line",
                                 "Het bestand " + (dir / "tempdata19802010.dat").string() +
                                     " bestaat al. Wilt u het bestand opnieuw downloaden?",
                                 "Geen Internet verbinding gevonden! Melding: Off line",
                             }));
  EXPECT_EQ(test::ReadFileBytes(dir / "tempdata19802010.dat"), "oud");
  // The program's own computer needs no network.
  for (const char* a : {"http://127.0.0.1:8080/", "http://localhost/", "HTTP://LocalHost:81/x/", "http://[::1]:80/"})
    EXPECT_TRUE(IsLoopbackAddress(a)) << a;
  for (const char* a : {"https://www.kasvolo.nl/", "http://127.example.nl/", "http://10.0.0.1/", "http://localhost.nl/"})
    EXPECT_FALSE(IsLoopbackAddress(a)) << a;
}

// The cases fit one rule: the month of the day seven days before today must be later than the last
// downloaded month. On 8 June that day is 1 June, month 24294, against 24293 for May, so it is
// due; on 7 June it is 31 May and equal, so it is not. December 2023 is 24288 and January 2024 is
// 24289, so the turn of the year needs no special case.
TEST(WeatherAutoDownload, IsDueOnceAMonthAWeekIntoTheMonthWhenSwitchedOn) {
  struct Case {
    bool on;
    int32_t last;
    int year, month, day;
    bool due;
  } cases[] = {
      {false, 0, 2024, 6, 15, false},                 // off, as it is by default
      {true, 0, 2024, 6, 15, true},                    // never downloaded
      {true, 2024 * 12 + 5, 2024, 6, 15, true},        // last in May, a week into June
      {true, 2024 * 12 + 6, 2024, 6, 15, false},       // already this month
      {true, 2024 * 12 + 5, 2024, 6, 7, false},        // a week ago was still May
      {true, 2024 * 12 + 5, 2024, 6, 8, true},
      {true, 2023 * 12 + 12, 2024, 1, 7, false},       // across the year
      {true, 2023 * 12 + 12, 2024, 1, 8, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeatherAutoDownloadDue(c.on, c.last, EncodeDate(c.year, c.month, c.day)), c.due)
        << c.on << " " << c.last << " " << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
}  // namespace kv
