// The version check against a version file served from 127.0.0.1: a newer number or a later
// release date offers the new version with its notes, an equal or older one does not (and the
// automatic check then closes by itself), and a missing connection, a failed download, an
// answer larger than a version file or an unreadable file end the check with their texts.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <string>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "TinyHttpServer.h"
#include "engine/platform/KVInternet.h"
#include "engine/tools/version/KVVersionCheck.h"

namespace kv {
namespace {

TEST(VersionNumbers, DigitsCountAsThreeWholeDigitsAndHundredths) {
  EXPECT_FLOAT_EQ(VersionNumber("3103"), 310.03f);
  EXPECT_FLOAT_EQ(VersionNumber("3104"), 310.04f);
  EXPECT_FLOAT_EQ(VersionNumber("311"), 311.0f);
  EXPECT_FLOAT_EQ(VersionNumber("31"), 31.0f);
  EXPECT_EQ(ProgramVersionDigits("3.1.0.3"), "3103");
  EXPECT_EQ(ProgramVersionDigits("3.1.0.3 b\xC3\xA8ta"), "3103");
  EXPECT_TRUE(IsBetaVersion("3.1.0.3 b\xC3\xA8ta"));
  EXPECT_FALSE(IsBetaVersion("3.1.0.3"));
  EXPECT_EQ(VersionFileAddress("http://h/", false), "http://h/version.txt");
  EXPECT_EQ(VersionFileAddress("http://h/", true), "http://h/betaversion.txt");
  EXPECT_EQ(DownloadPageAddress("http://h/"), "http://h/html/download.html");
}

class VersionCheck : public ::testing::Test {
protected:
  TVersionCheckInput Input(const std::string& address) {
    TVersionCheckInput in;
    in.ProgramVersion = "3.1.0.3";
    in.ProgramDate = EncodeDate(2024, 3, 1) + 0.4;
    in.DownloadArea = address;
    in.SettingsFolder = dir.Path().string() + "/";
    in.Today = EncodeDate(2024, 6, 15);
    in.ConnectionState = [](std::string& text) {
      text = "LAN ";
      return true;
    };
    in.Download = [](const std::string& a, const std::string& f, uint64_t maxBytes, std::string& refusal) {
      return DownloadToFile(a, f, 0, maxBytes, &refusal);
    };
    return in;
  }
  test::TempDir dir;
  ScriptedDialogHost host;
};

TEST_F(VersionCheck, ANewerNumberOrALaterReleaseOffersTheNewVersion) {
  const struct {
    const char* name;
    const char* file;
    bool automatic;
    bool offered;
    bool closes;
  } cases[] = {
      {"newer number", "3104\r\n2024\r\n1\r\n5\r\nSnellere import\r\nNieuwe grafieken\r\n", true, true, false},
      {"newer number, older date", "311\r\n2023\r\n12\r\n1\r\nVersie 3.1.1\r\n", false, true, false},
      {"same number, later date", "3103\n2024\n3\n2\nHerstelde fout\n", true, true, false},
      {"same number and day", "3103\n2024\n3\n1\n", true, false, true},
      {"older, automatic", "3102\n2023\n1\n1\n", true, false, true},
      {"older, by hand", "3102\n2023\n1\n1\n", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TinyHttpServer server({{"/kv/version.txt", test::TinyHttpServer::Ok(c.file)}});
    TVersionCheckInput in = Input(server.Url("/kv/"));
    in.Automatic = c.automatic;
    std::vector<std::string> statuses;
    const TVersionCheckResult r =
        RunVersionCheck(in, [&statuses](const TVersionCheckResult& s) { statuses.push_back(s.Status); });
    EXPECT_TRUE(r.Checked);
    EXPECT_EQ(r.NewVersion, c.offered);
    EXPECT_EQ(r.CloseAtPaint, c.closes);
    EXPECT_EQ(r.Status, c.offered ? "Nieuwe versie Beschikbaar" : "Geen nieuwe versie beschikbaar");
    EXPECT_EQ(r.Current, "3.1.0.3, datum: 01-03-2024");
    ASSERT_GE(statuses.size(), 3u);
    EXPECT_EQ(statuses[0], "Testen van de Internetverbinding. Bij geen verbinding kan dit enkele seconden duren.");
    EXPECT_EQ(statuses[1], "Downloaden versie controle bestand");
    EXPECT_TRUE(std::filesystem::exists(dir / kVersionFileName));
    EXPECT_EQ(host.Count(), 0u);
  }
}

TEST_F(VersionCheck, TheNotesOfTheNewVersionAreShownAsTheyAre) {
  test::TinyHttpServer server({{"/version.txt", test::TinyHttpServer::Ok("3104\n2024\n7\n1\n- Snellere import\n\n  Nieuw: grafieken\n")}});
  const TVersionCheckResult r = RunVersionCheck(Input(server.Url("/")));
  EXPECT_EQ(r.Notes, (std::vector<std::string>{"- Snellere import", "", "  Nieuw: grafieken"}));
}

TEST_F(VersionCheck, ABetaBuildAsksForTheBetaFile) {
  test::TinyHttpServer server({{"/betaversion.txt", test::TinyHttpServer::Ok("3104\n2024\n7\n1\n")}});
  TVersionCheckInput in = Input(server.Url("/"));
  in.ProgramVersion = "3.1.0.3 b\xC3\xA8ta";
  const TVersionCheckResult r = RunVersionCheck(in);
  EXPECT_TRUE(r.NewVersion);
  EXPECT_EQ(r.Status, "Nieuwe betaversie Beschikbaar");
}

TEST_F(VersionCheck, FailuresEndTheCheckWithTheirTexts) {
  test::TinyHttpServer server({{"/version.txt", test::TinyHttpServer::Ok("drie\n2024\n7\n1\n")}});
  // No connection: the state is named, nothing is fetched and the window stays.
  TVersionCheckInput offline = Input(server.Url("/"));
  offline.ConnectionState = [](std::string& text) {
    text = "Off line";
    return false;
  };
  TVersionCheckResult r = RunVersionCheck(offline);
  EXPECT_EQ(r.Status, "Geen Internet verbinding gevonden! Melding: Off line");
  EXPECT_FALSE(r.CloseAtPaint);
  EXPECT_FALSE(std::filesystem::exists(dir / kVersionFileName));
  // Unless the settings skip the test.
  offline.SkipConnectionTest = true;
  r = RunVersionCheck(offline);
  EXPECT_EQ(host.LastBox().message,
            "Fout bij het openen van het versiecontrole-bestand:" + (dir / kVersionFileName).string() + "!");
  EXPECT_TRUE(r.CloseAtPaint);
  EXPECT_FALSE(r.Checked);

  // A failed download: its box, and the window closes itself.
  TVersionCheckInput missing = Input(server.Url("/elders/"));
  r = RunVersionCheck(missing);
  EXPECT_EQ(host.LastBox().message,
            "Fout bij het downloaden van het versiecontrole-bestand! Controleer de internetverbinding.");
  EXPECT_TRUE(r.CloseAtPaint);
  EXPECT_FALSE(r.Checked);
  EXPECT_FALSE(r.NewVersion);
}

// A server that sends far more than a version file can hold, with or without announcing its
// length, is cut off at the cap: the box says why, the version file of the last check stays as
// it was and nothing is offered.
TEST_F(VersionCheck, AnAnswerLargerThanAVersionFileIsRefusedAndTheLastFileStays) {
  const std::string huge = "3104\n2024\n7\n1\n" + std::string(kVersionFileMaxBytes, 'x');
  test::TinyHttpServer server({{"/aangekondigd/version.txt", test::TinyHttpServer::Ok(huge)},
                               {"/stroom/version.txt", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + huge}});
  for (const char* area : {"/aangekondigd/", "/stroom/"}) {
    SCOPED_TRACE(area);
    test::WriteFileBytes(dir / kVersionFileName, "3103\n2024\n3\n1\n");
    host.Clear();
    const TVersionCheckResult r = RunVersionCheck(Input(server.Url(area)));
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"Fout bij het downloaden van het versiecontrole-bestand! " +
                                                        DownloadTooLargeText(server.Url(area) + "version.txt",
                                                                             kVersionFileMaxBytes)});
    EXPECT_NE(host.LastBox().message.find("groter dan 64 kB"), std::string::npos);
    EXPECT_FALSE(r.Checked);
    EXPECT_FALSE(r.NewVersion);
    EXPECT_TRUE(r.CloseAtPaint);
    EXPECT_EQ(test::ReadFileBytes(dir / kVersionFileName), "3103\n2024\n3\n1\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file is left";
  }
}

// "Annuleren" in the download's window is the user's own choice, no failure: the check ends and
// its window closes without an error box, and the version file of the last check stays.
TEST_F(VersionCheck, ADownloadTheUserCancelledEndsTheCheckWithoutABox) {
  test::TinyHttpServer server({{"/version.txt", test::TinyHttpServer::Ok("3104\n2024\n7\n1\nSnellere import\n")}});
  server.SendSlowly(2);
  test::WriteFileBytes(dir / kVersionFileName, "3103\n2024\n3\n1\n");
  TVersionCheckInput in = Input(server.Url("/"));
  std::atomic<bool> cancel{true};  // clicked before the first byte came
  std::string refused;
  in.Download = [&cancel, &refused](const std::string& a, const std::string& f, uint64_t maxBytes, std::string& refusal) {
    const bool ok = DownloadToFile(a, f, 0, maxBytes, &refusal, &cancel);
    refused = refusal;
    return ok;
  };
  const TVersionCheckResult r = RunVersionCheck(in);
  EXPECT_EQ(refused, DownloadCancelledText(server.Url("/version.txt"))) << "the download was cancelled";
  EXPECT_EQ(host.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(r.CloseAtPaint);
  EXPECT_FALSE(r.Checked);
  EXPECT_FALSE(r.NewVersion);
  EXPECT_EQ(test::ReadFileBytes(dir / kVersionFileName), "3103\n2024\n3\n1\n");
}

}  // namespace
}  // namespace kv
