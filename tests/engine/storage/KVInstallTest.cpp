/*
 * Runs the installer on a made-up program folder and user folder and checks which files end up
 * copied, replaced or kept. InstallSettingsFolder takes a kind, full or update, and a context with
 * the folders, version and time; the outcome depends on that kind, on the file's name and often on
 * which copy is newer. Tests first write shipped and user files with chosen dates, then install,
 * then read the user folder, the messages and the log. The version file written by an update is
 * what CheckForUpdate later compares. UpdateGOFs is a separate road that overwrites chart settings
 * without looking at dates.
 */
#include "engine/storage/KVInstall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/storage/KVFolders.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// A program's shipped files and a user's data folder, each file with a date of its own.
class InstallFixture {
public:
  // Only the shipped side gets real folders. The user folder stays absent until a test writes into
  // it or a full installation makes it, so tests can tell what the installer created itself.
  InstallFixture() {
    folders.ExeFolder = (dir / "prog").string() + "/";
    folders.ShareFolder = (dir / "share").string() + "/";
    SetDataFolders(folders, (dir / "user").string());
    for (const char* sub : {"share/data", "share/rapporten", "share/Grafieken"}) fs::create_directories(dir / sub);
  }
  // Writes a file dated noon UTC on the given day of March 2024, making its parent folders on the
  // way. Tests use day 10 for shipped files and 5 or 15 for older or newer user copies.
  void Write(const std::string& rel, const std::string& text, int day) {
    const fs::path p = dir / rel;
    fs::create_directories(p.parent_path());
    test::WriteFileBytes(p, text);
    using namespace std::chrono;
    const sys_seconds t = sys_days{year{2024} / March / day} + hours{12};
    // The date is set after the contents, since writing would replace it with the present time.
    fs::last_write_time(p, time_point_cast<fs::file_time_type::duration>(file_clock::from_sys(t)));
  }
  std::string Read(const std::string& rel) const { return test::ReadFileBytes(dir / rel); }
  bool Exists(const std::string& rel) const { return fs::exists(dir / rel); }
  // Built anew at each call, so folders changed by a test beforehand are the ones installed to.
  // The fixed time is what the log's first line shows as 20-03-2024 09:05:00.
  TInstallContext Context() const {
    return TInstallContext{folders, "0.1.0.0", false, EncodeDate(2024, 3, 20) + EncodeTime(9, 5, 0), DutchFormatSettings()};
  }

  test::TempDir dir;
  TKVFolders folders;
};

}  // namespace

// An update follows three rules. Files the user tailors (filters, ribbon, words, .gof charts) stay
// whenever they exist, even when older. KVDEFHC.SET, Feestdagen.txt and tempdata.dat give way only
// to a newer shipped file. The rest are replaced whatever their date, with the bank formats saved
// as .bak first.
TEST(Install, AnUpdateKeepsTheUsersOwnSettingsFiles) {
  InstallFixture f;
  // Shipped on day 10; the user's copies are older (day 5) or newer (day 15).
  for (const char* name : {"filters.csv", "RibbonQA.csv", "ribbonSettings.csv", "InOutNames.txt", "staaf.gof",
                           "KVDEFHC.SET", "Feestdagen.txt", "tempdata.dat", "HelpIDs.txt", "Bankformaten300.csv",
                           "markers.png", "nieuw.gof"})
    f.Write(std::string("share/") + name, std::string("nieuw ") + name, 10);
  // Upper-case names check that an existing file is matched without regard to case; otherwise the
  // shipped file would land beside it as a second copy.
  f.Write("user/KVData/FILTERS.CSV", "eigen filters", 5);
  f.Write("user/KVData/RIBBONQA.CSV", "eigen oud lint", 5);
  f.Write("user/KVData/ribbonSettings.csv", "eigen lint", 5);
  f.Write("user/KVData/INOUTNAMES.TXT", "eigen woorden", 5);
  f.Write("user/KVData/staaf.gof", "eigen grafiek", 5);
  f.Write("user/KVData/KVDEFHC.SET", "eigen standaard, ouder", 5);
  f.Write("user/KVData/Feestdagen.txt", "eigen feestdagen, nieuwer", 15);
  f.Write("user/KVData/tempdata.dat", "eigen weer, ouder", 5);
  f.Write("user/KVData/Bankformaten300.csv", "eigen formaten, nieuwer", 15);
  f.Write("user/KVData/markers.png", "eigen plaatje, nieuwer", 15);
  ScriptedDialogHost host;
  ASSERT_TRUE(InstallSettingsFolder(ikUpdate, f.Context()));

  struct Expect {
    const char* file;
    std::string text;
  } expected[] = {
      {"FILTERS.CSV", "eigen filters"},
      {"RIBBONQA.CSV", "eigen oud lint"},
      {"ribbonSettings.csv", "eigen lint"},
      {"INOUTNAMES.TXT", "eigen woorden"},
      {"staaf.gof", "eigen grafiek"},
      {"nieuw.gof", "nieuw nieuw.gof"},                  // missing: copied
      {"KVDEFHC.SET", "nieuw KVDEFHC.SET"},              // older: replaced
      {"Feestdagen.txt", "eigen feestdagen, nieuwer"},   // newer: kept
      {"tempdata.dat", "nieuw tempdata.dat"},
      {"HelpIDs.txt", "nieuw HelpIDs.txt"},
      {"Bankformaten300.csv", "nieuw Bankformaten300.csv"},  // every other file is replaced
      {"Bankformaten300.bak", "eigen formaten, nieuwer"},    // after a copy of the user's table
      {"markers.png", "nieuw markers.png"},
  };
  // Files are read under the user's spelling, since a replaced file keeps the name it already had.
  for (const Expect& e : expected) EXPECT_EQ(f.Read(std::string("user/KVData/") + e.file), e.text) << e.file;
  // One spelling per file: no second copy under the shipped name.
  EXPECT_FALSE(f.Exists("user/KVData/filters.csv"));
  EXPECT_FALSE(f.Exists("user/KVData/InOutNames.txt"));
  EXPECT_EQ(f.Read("user/KVData/Filesversion.txt"), "0.1.0.0\r\n");
  // Comparing the whole list also proves that an update asks nothing and reports no failure here.
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Update naar versie 0.1.0.0 voltooid."});
}

TEST(Install, AFullInstallationCopiesEverythingButKeepsTheUsersRibbon) {
  InstallFixture f;
  f.Write("share/ribbonSettings_orig.csv", "standaard lint", 10);
  f.Write("share/Bankformaten300.csv", "nieuwe formaten", 10);
  f.Write("share/KVDEFHC.SET", "nieuwe standaard", 10);
  f.Write("share/data/Kasvolo_Rentes.txt", "rentes", 10);
  f.Write("share/rapporten/Budget.KRP", "rapport", 10);
  f.Write("share/Grafieken/Saldo.grf", "grafiek", 10);
  f.Write("user/KVData/ribbonSettings.csv", "eigen lint", 5);
  f.Write("user/KVData/Bankformaten300.csv", "eigen formaten", 15);
  f.Write("user/KVData/KVDEFHC.SET", "eigen standaard, nieuwer", 15);
  ScriptedDialogHost host;
  ASSERT_TRUE(InstallSettingsFolder(ikFull, f.Context()));
  EXPECT_EQ(f.Read("user/KVData/ribbonSettings.csv"), "eigen lint");
  EXPECT_EQ(f.Read("user/KVData/Bankformaten300.bak"), "eigen formaten");
  EXPECT_EQ(f.Read("user/KVData/Bankformaten300.csv"), "nieuwe formaten");
  EXPECT_EQ(f.Read("user/KVData/KVDEFHC.SET"), "nieuwe standaard");  // no date comparison
  // Files from share/data go straight into the data folder, not into a data subfolder; reports and
  // charts keep folders of their own.
  EXPECT_EQ(f.Read("user/Kasvolo_Rentes.txt"), "rentes");
  EXPECT_EQ(f.Read("user/Rapporten/Budget.KRP"), "rapport");
  EXPECT_EQ(f.Read("user/Grafieken/Saldo.grf"), "grafiek");
  EXPECT_TRUE(fs::is_directory(f.dir / "user" / "Backups"));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Kasvolo heeft de directory \"" + f.folders.StdDataFolder +
                                        "\" gecree\xC3\xAB" "rd en de instellingen- en voorbeeldbestanden gekopieerd.\r\r"
                                        "Kasvolo is nu klaar voor gebruik.");

  const std::string log = f.Read("user/KVData/Installatie.log");
  EXPECT_EQ(log.rfind("Datum: 20-03-2024 09:05:00\r\nKasvolo volledige installatie\r\n", 0), 0u);
  EXPECT_NE(log.find("Backup directory \"" + f.folders.BackupDir + "\"aangemaakt.\r\n"), std::string::npos);
  EXPECT_NE(log.find(f.folders.ShareFolder + "data/Kasvolo_Rentes.txt kopi\xC3\xAB" "ren naar " +
                     f.folders.StdDataFolder + "Kasvolo_Rentes.txt"),
            std::string::npos);
  // "Einde installatie" is 17 characters and the line end 2, so the last 19 bytes must be the
  // closing line.
  EXPECT_EQ(log.substr(log.size() - 19), "Einde installatie\r\n");
}

// With no ribbon file to protect, the shipped _orig file is copied twice: under its own name and
// as the user's working ribbonSettings.csv.
TEST(Install, AFirstRibbonFileComesFromTheShippedOne) {
  InstallFixture f;
  f.Write("share/ribbonSettings_orig.csv", "standaard lint", 10);
  ScriptedDialogHost host;
  ASSERT_TRUE(InstallSettingsFolder(ikFull, f.Context()));
  EXPECT_EQ(f.Read("user/KVData/ribbonSettings.csv"), "standaard lint");
  EXPECT_EQ(f.Read("user/KVData/ribbonSettings_orig.csv"), "standaard lint");
}

// The shipped sample is of day 10. Only an older user copy (day 5) leads to a question; a missing
// one is copied and a newer one (day 15) kept silently. Both kinds of installation must behave
// alike, so each case runs twice on a fresh fixture.
TEST(Install, TheSampleBookIsReplacedOnlyWhenOlderAndTheUserAgrees) {
  struct Case {
    const char* what;
    int userDay;  // 0: no sample book in the data folder
    int answer;   // mrNone: no question expected
    const char* after;
  } cases[] = {
      {"missing: copied", 0, mrNone, "nieuw voorbeeld"},
      {"newer: kept without a question", 15, mrNone, "eigen voorbeeld"},
      {"older, user says yes", 5, mrYes, "nieuw voorbeeld"},
      {"older, user says no", 5, mrNo, "eigen voorbeeld"},
  };
  for (const Case& c : cases) {
    for (int kind : {ikFull, ikUpdate}) {
      InstallFixture f;
      f.Write("share/data/KVVoorbeeld.KVD", "nieuw voorbeeld", 10);
      fs::create_directories(f.dir / "user");  // an update makes no folders
      if (c.userDay) f.Write("user/KVVOORBEELD.KVD", "eigen voorbeeld", c.userDay);
      ScriptedDialogHost host;
      // An answer is queued only where a question is due; if the question never comes,
      // AllAnswersUsed fails below.
      if (c.answer != mrNone) host.Answer(c.answer);
      ASSERT_TRUE(InstallSettingsFolder(kind, f.Context()));
      // A copy that was already there keeps its upper-case name, replaced or not; a new one takes
      // the shipped spelling.
      const std::string file = c.userDay ? "user/KVVOORBEELD.KVD" : "user/KVVoorbeeld.KVD";
      EXPECT_EQ(f.Read(file), c.after) << c.what << " kind " << kind;
      EXPECT_TRUE(host.AllAnswersUsed()) << c.what;
      EXPECT_FALSE(c.userDay && f.Exists("user/KVVoorbeeld.KVD")) << c.what;
    }
  }
}

// Rates of day 15 outlast the shipped day 10, while a report of day 5 is replaced. No question is
// asked for these, unlike for the sample book.
TEST(Install, AnUpdateReplacesDataFilesOnlyWithNewerOnes) {
  InstallFixture f;
  f.Write("share/data/Kasvolo_Rentes.txt", "nieuwe rentes", 10);
  f.Write("share/rapporten/Budget.KRP", "nieuw rapport", 10);
  f.Write("user/Kasvolo_Rentes.txt", "eigen rentes", 15);
  f.Write("user/Rapporten/Budget.KRP", "oud rapport", 5);
  ScriptedDialogHost host;
  ASSERT_TRUE(InstallSettingsFolder(ikUpdate, f.Context()));
  EXPECT_EQ(f.Read("user/Kasvolo_Rentes.txt"), "eigen rentes");
  EXPECT_EQ(f.Read("user/Rapporten/Budget.KRP"), "nieuw rapport");
  EXPECT_FALSE(f.Exists("user/Backups"));  // only a full installation makes it
}

TEST(Install, ASettingsFolderThatCannotBeMadeStopsAFullInstallation) {
  InstallFixture f;
  f.Write("share/KVDEFHC.SET", "x", 10);
  // A plain file stands where the data folder should be, so no folder can be made beneath it.
  f.Write("blokkade", "een bestand waar een map moet komen", 10);
  SetDataFolders(f.folders, (f.dir / "blokkade").string());
  ScriptedDialogHost host;
  EXPECT_FALSE(InstallSettingsFolder(ikFull, f.Context()));
  // One box only: the installation stops at the first folder it cannot make. Its text is compared
  // up to the internal error, whose wording comes from elsewhere.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout tijdens het maken van de instellingen directory \"" +
                                             f.folders.GrafOptFolder + "\"! Installatie afgebroken!\r\rInterne foutmelding: ",
                                         0),
            0u);
}

TEST(Install, AnUpdateIsDueUntilTheVersionFileNamesThisVersion) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  // No version file at all counts as an update being due.
  EXPECT_TRUE(CheckForUpdate(folder, "0.1.0.0"));
  WriteVersionFile(folder, "0.0.9.0");
  EXPECT_TRUE(CheckForUpdate(folder, "0.1.0.0"));
  WriteVersionFile(folder, "0.1.0.0");
  EXPECT_FALSE(CheckForUpdate(folder, "0.1.0.0"));
  // Only the first line counts, and a bare line feed may end it, though the update itself writes a
  // carriage return too.
  test::WriteFileBytes(dir / "Filesversion.txt", "0.1.0.0\nrest\n");
  EXPECT_FALSE(CheckForUpdate(folder, "0.1.0.0"));
}

// Here the user's newer chart file (day 15 against 10) is overwritten, where an update would keep
// it. The extension is matched in either case, and files of other kinds are not copied.
TEST(Install, StandardChartSettingsAreCopiedOverTheUsers) {
  InstallFixture f;
  f.Write("share/staaf.GOF", "standaard staaf", 10);
  f.Write("share/taart.gof", "standaard taart", 10);
  f.Write("share/KVDEFHC.SET", "geen grafiek", 10);
  f.Write("user/KVData/staaf.GOF", "eigen staaf", 15);
  UpdateGOFs(f.folders);
  EXPECT_EQ(f.Read("user/KVData/staaf.GOF"), "standaard staaf");
  EXPECT_EQ(f.Read("user/KVData/taart.gof"), "standaard taart");
  EXPECT_FALSE(f.Exists("user/KVData/KVDEFHC.SET"));
}

}  // namespace kv
