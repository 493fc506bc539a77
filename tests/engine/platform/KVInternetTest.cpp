#include "engine/platform/KVInternet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <map>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "TinyHttpServer.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

using test::TinyHttpServer;

std::string Ok(const std::string& body) { return TinyHttpServer::Ok(body); }
int ClosedPort() { return test::ClosedLoopbackPort(); }

std::size_t InternetFilesIn(const fs::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

TEST(Download, AnAnswerOf200WritesTheFile) {
  const std::string body = "3.4.1.0\r\n12-03-2024\r\n";
  TinyHttpServer server({{"/downloads/versie.txt", Ok(body)}, {"/leeg.txt", Ok("")}});
  test::TempDir dir;
  const fs::path target = dir / "LaatsteVersie.txt";
  test::WriteFileBytes(target, "oude inhoud die langer is dan de nieuwe");
  EXPECT_TRUE(DownloadToFile(server.Url("/downloads/versie.txt"), target.string()));
  EXPECT_EQ(test::ReadFileBytes(target), body);
  // An empty document is a document: an empty file.
  EXPECT_TRUE(DownloadToFile(server.Url("/leeg.txt"), (dir / "leeg.txt").string()));
  EXPECT_TRUE(fs::exists(dir / "leeg.txt"));
  EXPECT_EQ(fs::file_size(dir / "leeg.txt"), 0u);
  EXPECT_EQ(InternetFilesIn(dir.Path()), 2u);  // no temporary file left behind
}

TEST(Download, FailuresLeaveTheTargetAsItWas) {
  TinyHttpServer server({
      {"/kort.dat", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n" + std::string(50, 'x')},
      {"/fout.dat", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\nstuk!"},
      {"/omleiding", "HTTP/1.1 302 Found\r\nLocation: /nergens\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
  });
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/tempdata.dat";
  struct Case {
    const char* what;
    std::string url;
  } cases[] = {
      {"404", server.Url("/bestaat-niet.dat")},
      {"truncated body", server.Url("/kort.dat")},
      {"server error", server.Url("/fout.dat")},
      {"redirect to a missing page", server.Url("/omleiding")},
      {"refused connection", refused},
      {"not http", "file:///etc/hostname"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path target = dir / "tempdata.dat";
    test::WriteFileBytes(target, "gegevens van vorige maand");
    EXPECT_FALSE(DownloadToFile(c.url, target.string())) << c.what;
    EXPECT_EQ(test::ReadFileBytes(target), "gegevens van vorige maand") << c.what;
    EXPECT_EQ(InternetFilesIn(dir.Path()), 1u) << c.what;

    const fs::path fresh = dir / "nieuw.dat";
    EXPECT_FALSE(DownloadToFile(c.url, fresh.string())) << c.what;
    EXPECT_FALSE(fs::exists(fresh)) << c.what;
  }
}

// An answer larger than its file can be is refused, whether the server announces its length
// or just keeps sending; the body goes to a temporary file that is dropped, the target stays.
TEST(Download, AnAnswerAboveTheCapIsRefusedWithItsReason) {
  const std::string big(300 * 1024, 'w');
  TinyHttpServer server({
      {"/aangekondigd.dat", Ok(big)},
      {"/zonder-lengte.dat", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big},
      {"/past.dat", Ok(std::string(256 * 1024, 'p'))},
  });
  constexpr uint64_t cap = 256 * 1024;
  for (const char* path : {"/aangekondigd.dat", "/zonder-lengte.dat"}) {
    SCOPED_TRACE(path);
    test::TempDir dir;
    const fs::path target = dir / "tempdata.dat";
    test::WriteFileBytes(target, "gegevens van vorige maand");
    std::string refusal;
    EXPECT_FALSE(DownloadToFile(server.Url(path), target.string(), 0, cap, &refusal));
    EXPECT_EQ(refusal, "De download van " + server.Url(path) +
                           " is groter dan 256 kB, meer dan dit bestand kan bevatten. De download is afgebroken.");
    EXPECT_EQ(test::ReadFileBytes(target), "gegevens van vorige maand");
    EXPECT_EQ(InternetFilesIn(dir.Path()), 1u);
  }
  // Exactly the cap is taken in; without a cap the larger answer is too.
  test::TempDir dir;
  std::string refusal;
  EXPECT_TRUE(DownloadToFile(server.Url("/past.dat"), (dir / "past.dat").string(), 0, cap, &refusal));
  EXPECT_EQ(fs::file_size(dir / "past.dat"), cap);
  EXPECT_TRUE(DownloadToFile(server.Url("/aangekondigd.dat"), (dir / "groot.dat").string()));
  EXPECT_TRUE(refusal.empty());
}

// A download that started on https follows redirects to https only; one on http may go either way.
TEST(Download, ASecureDownloadFollowsNoRedirectToPlainHttp) {
  EXPECT_EQ(DownloadRedirectProtocols("https://www.kasvolo.nl/version.txt"), "https");
  EXPECT_EQ(DownloadRedirectProtocols("HTTPS://www.kasvolo.nl/version.txt"), "https");
  EXPECT_EQ(DownloadRedirectProtocols("http://127.0.0.1:8080/version.txt"), "http,https");
  EXPECT_EQ(DownloadInsecureRedirectText("https://www.kasvolo.nl/version.txt"),
            "De server stuurde de beveiligde download van https://www.kasvolo.nl/version.txt door naar een "
            "onbeveiligd (http) adres. De download is geweigerd.");
  // A plain download still follows a redirect on its own server.
  TinyHttpServer server({{"/oud.txt", "HTTP/1.1 301 Moved\r\nLocation: /nieuw.txt\r\nContent-Length: 0\r\n"
                                      "Connection: close\r\n\r\n"},
                         {"/nieuw.txt", Ok("3103\r\n")}});
  test::TempDir dir;
  EXPECT_TRUE(DownloadToFile(server.Url("/oud.txt"), (dir / "v.txt").string()));
  EXPECT_EQ(test::ReadFileBytes(dir / "v.txt"), "3103\r\n");
}

// A server that sends 2 bytes a second would keep a download going for minutes below any size
// cap: the download ends at its time limit with the reason in Dutch, and the target stays as it
// was. Without a limit of the caller's the downloads' own limit holds.
TEST(Download, ASlowServerIsCutOffAtTheTimeLimit) {
  EXPECT_EQ(kDownloadMaxSeconds, 30);
  TinyHttpServer server({{"/tempdata.dat", Ok(std::string(1000, 'x'))}});
  server.SendSlowly(2);
  const std::string url = server.Url("/tempdata.dat");
  test::TempDir dir;
  const fs::path target = dir / "tempdata.dat";
  test::WriteFileBytes(target, "gegevens van vorige maand");
  std::string refusal;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(DownloadToFile(url, target.string(), 1, 64 * 1024, &refusal));
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(6));
  EXPECT_EQ(refusal, "De download van " + url +
                         " duurde langer dan 1 seconde en is afgebroken. Probeer het later nog eens.");
  EXPECT_EQ(test::ReadFileBytes(target), "gegevens van vorige maand");
  EXPECT_EQ(InternetFilesIn(dir.Path()), 1u);
  EXPECT_EQ(DownloadTimeLimitText(url, 30),
            "De download van " + url + " duurde langer dan 30 seconden en is afgebroken. Probeer het later nog eens.");
}

// A download is cancelled from another thread (the window that shows it): it stops long before its
// time limit, says so, and leaves the target as it was.
TEST(Download, ACancelEndsTheDownload) {
  TinyHttpServer slow({{"/versie.txt", Ok(std::string(1000, 'x'))}});
  slow.SendSlowly(2);
  TinyHttpServer silent({}, true);
  for (const std::string& url : {slow.Url("/versie.txt"), silent.Url("/versie.txt")}) {
    SCOPED_TRACE(url);
    test::TempDir dir;
    const fs::path target = dir / "LaatsteVersie.txt";
    test::WriteFileBytes(target, "3103");
    std::atomic<bool> cancel{false};
    std::thread user([&cancel]() {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      cancel = true;
    });
    std::string refusal;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(DownloadToFile(url, target.string(), 0, 0, &refusal, &cancel));
    const auto took = std::chrono::steady_clock::now() - started;
    user.join();
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(refusal, "De download van " + url + " is geannuleerd.");
    EXPECT_EQ(test::ReadFileBytes(target), "3103");
    EXPECT_EQ(InternetFilesIn(dir.Path()), 1u);
  }
}

TEST(Download, ATargetInAMissingFolderFails) {
  TinyHttpServer server({{"/a.txt", Ok("a")}});
  test::TempDir dir;
  EXPECT_FALSE(DownloadToFile(server.Url("/a.txt"), (dir / "bestaat-niet" / "a.txt").string()));
}

TEST(Download, TheMessageVariantNamesTheAddressOnlyWhenAsked) {
  TinyHttpServer server({});
  test::TempDir dir;
  ScriptedDialogHost host;
  const std::string url = server.Url("/weg.txt");
  EXPECT_FALSE(DownloadToFileMsg(url, (dir / "weg.txt").string(), false));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_FALSE(DownloadToFileMsg(url, (dir / "weg.txt").string(), true));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Error tijdens het downloaden van " + url + "!");
}

TEST(Download, TheConnectionStateNamesWhatItFound) {
  std::string text = "onveranderd";
  const bool online = GetConnectionState(text);
  EXPECT_EQ(text, online ? "LAN " : "Off line");
}

}  // namespace kv
