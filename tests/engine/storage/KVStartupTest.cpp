/*
 * Checks how a start of the program finds its folders and settings. The command line is parsed
 * first: "/USB" leads to portable mode, which leaves the settings key alone; otherwise the key
 * names the folders, and without a key the standard folders are offered or a first installation
 * runs. Most tests prepare a StartFixture, queue answers for message boxes and folder choices,
 * call Start and then read the fixture's folders, startup and recent. Answers must be queued
 * before the start, in the order of the questions. The last tests cover the round trip through the
 * key, the weekly version check and the translation of bank numbers.
 */
#include "engine/storage/KVStartup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/storage/KVInstall.h"
#include "engine/core/records/KVOpties.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// A user's home with its documents folder, a program with its shipped files, and a settings
// key file that only the test's home knows.
class StartFixture {
public:
  // Makes the home and the installation but neither a settings key nor a data folder, so a plain
  // Start is a first run. The folder values end in a slash because file names are put straight
  // behind them.
  StartFixture()
      : home_("HOME", (dir / "home").string()),
        cfg_("XDG_CONFIG_HOME", (dir / "home" / ".config").string()),
        registry((dir / "home" / ".config" / "Kasvolo" / "registry.ini").string()) {
    fs::create_directories(dir / "home" / "Documents");
    fs::create_directories(dir / "prog" / "share" / "kasvolo" / "data");
    fs::create_directories(dir / "prog" / "share" / "kasvolo" / "Bitmaps");
    test::WriteFileBytes(dir / "prog" / "share" / "kasvolo" / "KVDEFHC.SET", "standaard");
    test::WriteFileBytes(dir / "prog" / "share" / "kasvolo" / "data" / "KVVoorbeeld.KVD", "voorbeeld");
    folders.ExeFolder = Path("prog/bin/");
    folders.ShareFolder = Path("prog/share/kasvolo/");
    folders.InstallPrefix = Path("prog/");
    startup.ProgramVersion = "0.1.0.0";
  }

  std::string Path(const std::string& rel) const { return (dir / rel).string(); }
  // The context works on the fixture's own members, and its browse callback holds this, so it must
  // not outlive the fixture. The fixed date keeps date checks independent of the day of the run.
  TStartupContext Context() {
    TStartupContext ctx{folders, startup, recent};
    ctx.registry = &registry;
    ctx.now = EncodeDate(2024, 3, 20);
    // Each call is logged and takes the next queued answer. An empty answer or an empty queue
    // counts as Cancel, so a test that queues nothing cancels each folder choice.
    ctx.dialogs.BrowseFolder = [this](const std::string& text, const std::string& start, std::string& folder) {
      browseTexts.push_back(text);
      browseStarts.push_back(start);
      if (browseAnswers.empty()) return false;
      folder = browseAnswers.front();
      browseAnswers.erase(browseAnswers.begin());
      return !folder.empty();
    };
    return ctx;
  }
  TStartupResult Start(const std::vector<std::string>& params) {
    TStartupContext ctx = Context();
    return SetupFoldersAtStart(ctx, params);
  }
  // Adds the section heading itself, so text holds only "name=value" lines. Call it before Start.
  void WriteRegistry(const std::string& text) {
    fs::create_directories(dir / "home" / ".config" / "Kasvolo");
    test::WriteFileBytes(registry.FileName(), "[SOFTWARE\\Kasvolo]\n" + text);
  }
  // Looks for the folder of the key file, which WriteRegistry also makes; the answer means
  // something only in tests that do not call that.
  bool RegistryWritten() const { return fs::exists(dir / "home" / ".config" / "Kasvolo"); }

  // Must stay declared above home_, cfg_ and registry: members are initialized in order of
  // declaration, and those three build their values from this path.
  test::TempDir dir;

private:
  test::ScopedEnv home_;
  test::ScopedEnv cfg_;

public:
  TKVRegistry registry;
  TKVFolders folders;
  TStartupSettings startup;
  TRecentFiles recent;
  std::vector<std::string> browseAnswers;
  std::vector<std::string> browseTexts;
  std::vector<std::string> browseStarts;
};

}  // namespace

TEST(CommandLine, UsbTakesTheFolderAfterItAndAFileBeforeIt) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "afschrift.csv", "x");
  ScriptedDialogHost host;
  // The switch works in small letters too. What follows it is not checked here, so no box appears;
  // a missing folder is reported only when the folders are set up.
  const TCommandLine cl = ParseCommandLine(
      {(dir / "afschrift.csv").string(), "/usb", "/media/stick/Boeken", "/media/stick/Andere", "/onbekend"});
  EXPECT_TRUE(cl.NoRegistryMode);
  EXPECT_EQ(cl.UsbDataFolder, "/onbekend");  // every parameter after "/USB" is a folder; the last one wins
  EXPECT_EQ(cl.StartupFile, (dir / "afschrift.csv").string());
  EXPECT_EQ(host.Count(), 0u);

  // Without the switch a parameter has to be an existing file. Otherwise it is named in a box and
  // StartupFile stays empty.
  const TCommandLine plain = ParseCommandLine({"/home/anna/weg.KVD"});
  EXPECT_FALSE(plain.NoRegistryMode);
  EXPECT_EQ(plain.StartupFile, "");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "/home/anna/weg.KVD: Bestand niet gevonden of parameter niet herkend!");
}

TEST(PortableMode, FoldersLieBelowTheGivenFolderAndNothingIsWrittenToTheConfigFolder) {
  StartFixture f;
  fs::create_directories(f.dir / "stick" / "Boeken" / "KVData");
  fs::create_directories(f.dir / "stick" / "Eerst");
  ScriptedDialogHost host;
  // Backups is made below the chosen folder, but Grafieken is not: while it is missing there, the
  // one in the program's folder is used.
  ASSERT_EQ(f.Start({"/USB", f.Path("stick/Eerst"), f.Path("stick/Boeken")}), TStartupResult::Continue);
  EXPECT_TRUE(f.startup.NoRegistryMode);
  EXPECT_EQ(f.folders.StdDataFolder, f.Path("stick/Boeken/"));
  EXPECT_EQ(f.folders.GrafOptFolder, f.Path("stick/Boeken/KVData/"));
  EXPECT_EQ(f.folders.BackupDir, f.Path("stick/Boeken/Backups/"));
  EXPECT_TRUE(fs::is_directory(f.dir / "stick" / "Boeken" / "Backups"));
  EXPECT_EQ(f.folders.GrafiekenDir, f.Path("prog/bin/Grafieken/"));  // missing below the folder
  EXPECT_EQ(f.startup.StartupNote, "Kasvolo Geen registry modus");
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_FALSE(f.RegistryWritten());
  EXPECT_FALSE(fs::exists(f.dir / "stick" / "Boeken" / "KVData" / "Installatie.log"));  // nothing installed
}

TEST(PortableMode, MissingFoldersFallBackToTheProgramsFolder) {
  StartFixture f;
  fs::create_directories(f.dir / "stick" / "Leeg");
  {
    // The folder exists but has no KVData, so only the settings folder falls back to the
    // program's. In the second start the data folder itself is missing, which costs a message and
    // moves that one to the program's folder too.
    ScriptedDialogHost host;
    f.Start({"/USB", f.Path("stick/Leeg")});
    EXPECT_EQ(f.folders.StdDataFolder, f.Path("stick/Leeg/"));
    EXPECT_EQ(f.folders.GrafOptFolder, f.Path("prog/bin/KVData/"));
  }
  ScriptedDialogHost host;
  f.Start({"/USB", f.Path("stick/Weg")});
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Via commandoprompt opgegeven Boekhoudingdirectory (" + f.Path("stick/Weg") +
                                        ") niet gevonden! Standaard directory wordt gebruikt!");
  EXPECT_EQ(f.folders.StdDataFolder, f.Path("prog/bin/KVD Bestanden/"));
  EXPECT_FALSE(f.RegistryWritten());
}

TEST(StartFolders, TheSettingsKeyNamesTheFolders) {
  StartFixture f;
  fs::create_directories(f.dir / "boeken" / "KVData");
  // The value for "Grafit Options Dir" has no closing slash on purpose; it must be added on
  // reading. The books are numbered from 1 in the key and from 0 in recent.Files.
  f.WriteRegistry("First Run=0\nShow Startup Screen=1\nData Directory=" + f.Path("boeken/") +
                  "\nGrafit Options Dir=" + f.Path("boeken/KVData") + "\nBitmap directory=" +
                  f.Path("prog/share/kasvolo/Bitmaps/") + "\nFile 1=Huis.KVD\nFile 2=/usb/Oud.KVD\n"
                  "DI Standard Bank=8\nAutoOpen Last file=1\nLast AutoCheck Date=45300\n");
  // The same version as startup.ProgramVersion, so no update runs and no box appears.
  WriteVersionFile(f.Path("boeken/KVData/"), "0.1.0.0");
  ScriptedDialogHost host;
  ASSERT_EQ(f.Start({}), TStartupResult::Continue);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(f.startup.FirstRun, 0);
  EXPECT_TRUE(f.startup.ShowStartupScreen);
  EXPECT_EQ(f.folders.StdDataFolder, f.Path("boeken/"));
  EXPECT_EQ(f.folders.GrafOptFolder, f.Path("boeken/KVData/"));
  // Backups, charts and reports are made when missing.
  for (const char* sub : {"Backups", "Grafieken", "Rapporten"}) EXPECT_TRUE(fs::is_directory(f.dir / "boeken" / sub)) << sub;
  EXPECT_EQ(f.folders.ImportFolder, f.Path("boeken/Import/"));
  ASSERT_EQ(f.recent.Count, 2);
  EXPECT_EQ(f.recent.Files[0], "Huis.KVD");
  EXPECT_EQ(f.recent.Files[1], "/usb/Oud.KVD");
  EXPECT_EQ(f.startup.DIStandardBank, 8);
  EXPECT_EQ(f.startup.DIStandardBankNew, -1);
  EXPECT_TRUE(f.startup.AutoOpenLastFile);
  EXPECT_EQ(f.startup.LastAutoCheckDate, 45300);
  EXPECT_FALSE(fs::exists(f.dir / "boeken" / "KVData" / "Installatie.log"));  // no update was due
}

TEST(StartFolders, AMissingDataFolderIsLookedForOrEndsTheProgram) {
  StartFixture f;
  fs::create_directories(f.dir / "gevonden" / "KVData");
  WriteVersionFile(f.Path("gevonden/KVData/"), "0.1.0.0");
  f.WriteRegistry("First Run=0\nData directory=" + f.Path("weg/") + "\n");
  {
    ScriptedDialogHost host;
    // One Yes for each round: the question, the cancelled browse, the question again, then the
    // browse that gives "gevonden".
    host.Answer(mrYes);
    host.Answer(mrYes);
    f.browseAnswers = {"", f.Path("gevonden")};  // the first browse is cancelled and asked again
    ASSERT_EQ(f.Start({}), TStartupResult::Continue);
    EXPECT_EQ(f.folders.StdDataFolder, f.Path("gevonden/"));
    EXPECT_EQ(host.Messages()[0], "Data directory \"" + f.Path("weg/") +
                                      "\" niet gevonden! Wilt u zelf de juiste directory zoeken?");
    EXPECT_EQ(f.browseTexts[0], "Data directory:");
    EXPECT_EQ(f.browseStarts[0], f.Path("home/Documents"));
  }
  // The start above did not change the key, so it still names "weg/" and the question comes back.
  // This time No ends the program.
  ScriptedDialogHost host;
  host.Answer(mrNo);
  EXPECT_EQ(f.Start({}), TStartupResult::Terminate);
}

TEST(StartFolders, WithoutAKeyTheStandardFoldersMayBeTakenOver) {
  StartFixture f;
  fs::create_directories(f.dir / "home" / "Documents" / "Kasvolo" / "KVData");
  WriteVersionFile(f.Path("home/Documents/Kasvolo/KVData/"), "0.1.0.0");
  ScriptedDialogHost host;
  // Yes takes over Documents/Kasvolo as if it had been installed before: FirstRun becomes 0 and no
  // folder is asked for.
  host.Answer(mrYes);
  ASSERT_EQ(f.Start({}), TStartupResult::Continue);
  EXPECT_EQ(host.Messages()[0].rfind("De Kasvolo registry sleutel bestaat niet, maar de standaard Kasvolo data en "
                                     "instellingen directories bestaan wel!\r",
                                     0),
            0u);
  EXPECT_EQ(f.startup.FirstRun, 0);
  EXPECT_TRUE(f.startup.MaximizeMainWindow);
  EXPECT_EQ(f.folders.StdDataFolder, f.Path("home/Documents/Kasvolo/"));
  EXPECT_TRUE(f.browseTexts.empty());  // no installation
}

TEST(StartFolders, AFirstRunInstallsIntoAKasvoloFolderOfTheUsersChoice) {
  StartFixture f;
  fs::create_directories(f.dir / "home" / "Mijn boeken");
  f.browseAnswers = {f.Path("home/Mijn boeken")};
  ScriptedDialogHost host;
  ASSERT_EQ(f.Start({}), TStartupResult::Continue);
  EXPECT_EQ(f.browseStarts[0], f.Path("home/Documents"));
  EXPECT_EQ(f.startup.FirstRun, 1);
  // The program adds its own Kasvolo folder below the choice and fills that one, so the chosen
  // folder itself gets no loose files from the installation.
  EXPECT_EQ(f.folders.StdDataFolder, f.Path("home/Mijn boeken/Kasvolo/"));
  EXPECT_EQ(test::ReadFileBytes(f.dir / "home" / "Mijn boeken" / "Kasvolo" / "KVVoorbeeld.KVD"), "voorbeeld");
  EXPECT_EQ(test::ReadFileBytes(f.dir / "home" / "Mijn boeken" / "Kasvolo" / "KVData" / "KVDEFHC.SET"), "standaard");
  EXPECT_TRUE(fs::exists(f.dir / "home" / "Mijn boeken" / "Kasvolo" / "KVData" / "Filesversion.txt"));
  ASSERT_EQ(f.recent.Count, 1);
  EXPECT_EQ(f.recent.Files[0], "KVVoorbeeld.KVD");
  EXPECT_TRUE(f.startup.MaximizeMainWindow);
  EXPECT_FALSE(f.startup.ShowStartupScreen);
  EXPECT_FALSE(f.RegistryWritten());  // the key is written when the program closes
}

TEST(StartFolders, WithoutADocumentsFolderTheFirstChoiceStartsInTheHomeFolder) {
  StartFixture f;
  // This works only because the fixture leaves the folder empty; fs::remove throws on a folder
  // with content.
  fs::remove(f.dir / "home" / "Documents");
  ScriptedDialogHost host;
  EXPECT_EQ(f.Start({}), TStartupResult::Terminate);
  ASSERT_EQ(f.browseStarts.size(), 1u);
  EXPECT_EQ(f.browseStarts[0], f.Path("home"));
}

TEST(StartFolders, AChosenFolderNamedKasvoloGetsNoSecondOneUnlessAsked) {
  // Each answer needs a fixture of its own, since the first round leaves an installation behind.
  // The folder is in small letters to show that the name is recognised whatever its case.
  for (int answer : {mrNo, mrYes}) {
    StartFixture f;
    fs::create_directories(f.dir / "home" / "kasvolo");
    f.browseAnswers = {f.Path("home/kasvolo")};
    ScriptedDialogHost host;
    host.Answer(answer);
    ASSERT_EQ(f.Start({}), TStartupResult::Continue);
    // The literal is split after \xAB because a hex escape takes all hex digits that follow, and
    // the "e" of "ert" is one.
    EXPECT_EQ(host.Messages()[0], "Kasvolo wil een subdirectory genaamd Kasvolo aanmaken in de door u geselecteerde "
                                  "directory \"" + f.Path("home/kasvolo") +
                                      "\" Dit cre\xC3\xAB" "ert een .../Kasvolo/Kasvolo/ directory! Wilt u doorgaan?\r\r"
                                      "Nee: Installatie in " + f.Path("home/kasvolo") + "\r Ja: Installatie in " +
                                      f.Path("home/kasvolo") + "/Kasvolo/");
    EXPECT_EQ(f.folders.StdDataFolder, answer == mrYes ? f.Path("home/kasvolo/Kasvolo/") : f.Path("home/kasvolo/"));
  }
}

TEST(StartFolders, CancellingTheFirstFolderChoiceEndsTheProgram) {
  StartFixture f;
  ScriptedDialogHost host;
  EXPECT_EQ(f.Start({}), TStartupResult::Terminate);
  EXPECT_EQ(host.LastBox().message,
            "Kasvolo kan niet werken zonder een Boekhouding/data directory. Kasvolo wordt nu afgesloten!");
}

TEST(StartFolders, ADataFolderInsideTheInstallationIsMovedOut) {
  StartFixture f;
  fs::create_directories(f.dir / "prog" / "boeken" / "KVData");
  fs::create_directories(f.dir / "home" / "Elders");
  // This folder exists, so it is refused only for lying below InstallPrefix ("prog/"). The new
  // choice is handled as on a first run and gets a Kasvolo folder of its own.
  f.WriteRegistry("First Run=0\nData Directory=" + f.Path("prog/boeken/") + "\n");
  f.browseAnswers = {f.Path("home/Elders")};
  ScriptedDialogHost host;
  ASSERT_EQ(f.Start({}), TStartupResult::Continue);
  EXPECT_EQ(host.Messages()[0].rfind("Vanaf versie 2.4.0. kan de boekhouding/data directory niet meer ingesteld worden "
                                     "op een subdirectory van Program files\\ !",
                                     0),
            0u);
  EXPECT_EQ(f.folders.StdDataFolder, f.Path("home/Elders/Kasvolo/"));
}

TEST(StartFolders, ANewVersionUpdatesTheSettingsFolder) {
  StartFixture f;
  fs::create_directories(f.dir / "boeken" / "KVData");
  WriteVersionFile(f.Path("boeken/KVData/"), "0.0.9.0");
  f.WriteRegistry("First Run=0\nData Directory=" + f.Path("boeken/") + "\nBitmap directory=" + f.Path("boeken/") + "\n");
  ScriptedDialogHost host;
  ASSERT_EQ(f.Start({}), TStartupResult::Continue);
  EXPECT_EQ(f.startup.StartupNote, "Kasvolo update uitgevoerd.");
  EXPECT_EQ(test::ReadFileBytes(f.dir / "boeken" / "KVData" / "Filesversion.txt"), "0.1.0.0\r\n");
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Update naar versie 0.1.0.0 voltooid."});
}

TEST(StartFolders, FolderValuesAndRecentBooksRoundTripThroughTheKey) {
  StartFixture f;
  fs::create_directories(f.dir / "boeken" / "KVData");
  SetDataFolders(f.folders, f.Path("boeken/"));
  f.folders.PictureFolder = f.Path("prog/share/kasvolo/Bitmaps/");
  f.startup.DIStandardBankNew = 19;
  f.startup.DIStandardKVD = "/home/anna/Import.KVD";
  f.startup.UseWindowsCopy = true;
  // Each book goes to the top, so the one added last is entry 1 in the key. Huis.KVD lies in the
  // data folder and is written by its bare name.
  AddFileToLastList(f.recent, "/usb/Oud.KVD", f.folders.StdDataFolder);
  AddFileToLastList(f.recent, f.Path("boeken/Huis.KVD"), f.folders.StdDataFolder);
  ASSERT_TRUE(f.registry.OpenKey(true));
  WriteStartupValues(f.registry, f.folders, f.startup, f.recent);
  f.registry.CloseKey();

  StartFixture g;
  // Reads the key of f through a fixture with empty values, so what it finds can only come from
  // the file. f has to stay alive until then, because its folder holds both the key file and the
  // data folder that the key names.
  g.registry = TKVRegistry(f.registry.FileName());
  ASSERT_TRUE(g.registry.OpenKeyReadOnly());
  TStartupContext ctx = g.Context();
  ScriptedDialogHost host;
  ASSERT_EQ(ReadStartupValues(ctx), TFolderReadResult::Read);
  EXPECT_EQ(g.folders.StdDataFolder, f.folders.StdDataFolder);
  EXPECT_EQ(g.folders.RapportenDir, f.folders.RapportenDir);
  EXPECT_EQ(g.folders.PictureFolder, f.folders.PictureFolder);
  EXPECT_EQ(g.startup.DIStandardBankNew, 19);
  EXPECT_EQ(g.startup.DIStandardKVD, "/home/anna/Import.KVD");
  EXPECT_TRUE(g.startup.UseWindowsCopy);
  ASSERT_EQ(g.recent.Count, 2);
  EXPECT_EQ(g.recent.Files[0], "Huis.KVD");
  EXPECT_EQ(g.recent.Files[1], "/usb/Oud.KVD");
}

TEST(VersionCheck, TheAutomaticCheckWaitsAWeek) {
  StartFixture f;
  int calls = 0;
  int answer = mrCancel;
  TStartupContext ctx = f.Context();
  ctx.dialogs.VersionCheckWindow = [&](bool) {
    ++calls;
    return answer;
  };
  // The wait ends only after more than 7 days: exactly 7 is still too early, 8 shows the window.
  f.startup.LastAutoCheckDate = static_cast<int32_t>(ctx.now) - 7;
  EXPECT_FALSE(ShowVersionCheck(true, ctx));
  EXPECT_EQ(calls, 0);
  f.startup.LastAutoCheckDate = static_cast<int32_t>(ctx.now) - 8;
  EXPECT_FALSE(ShowVersionCheck(true, ctx));
  EXPECT_EQ(calls, 1);
  answer = mrAbort;  // "&Sluit Kasvolo en open de download pagina"
  // The cancelled check left LastAutoCheckDate as it was, otherwise this one would be held back.
  // Only mrAbort makes the result true, which means that the program has to close.
  EXPECT_TRUE(ShowVersionCheck(true, ctx));
  // A manual check does not wait; Shift held skips every check.
  f.startup.LastAutoCheckDate = static_cast<int32_t>(ctx.now);
  EXPECT_TRUE(ShowVersionCheck(false, ctx));
  ctx.shiftDown = true;
  EXPECT_FALSE(ShowVersionCheck(false, ctx));
  // One window for the automatic check on day 8, one for the mrAbort answer and one for the manual
  // check; the call with Shift adds none.
  EXPECT_EQ(calls, 3);
}

TEST(DirectImport, TheOldBankNumberIsTranslatedOnce) {
  struct Case {
    int oldBank;
    bool postbank, fortis, argenta;
    int newBank;
  } cases[] = {{2, true, false, false, 2},  {2, false, false, false, 21}, {6, false, true, false, 19},
               {6, false, false, false, 6}, {8, false, false, true, 18},  {8, false, false, false, 8},
               {13, true, true, true, 13}};
  // Three old numbers depend on a format flag: 2 stays 2 with the Postbank flag and becomes 21
  // without it, 6 becomes 19 with the Fortis flag, and 8 becomes 18 with the Argenta flag. 13
  // stays 13 even with all flags set.
  for (const Case& c : cases) {
    TStartupSettings st;
    st.DIStandardBank = c.oldBank;
    TOpties o;
    o.PostbankGirotelFormat = c.postbank;
    o.FortisBelgieFormat = c.fortis;
    o.ArgentaBelgieFormat = c.argenta;
    ConvertDIStandardBank(st, o);
    EXPECT_EQ(st.DIStandardBankNew, c.newBank) << c.oldBank;
  }
  TStartupSettings st;
  st.DIStandardBank = 2;
  // A number other than the initial -1 counts as already translated. Converting the old 2 again
  // would give 2 or 21 and lose the 4.
  st.DIStandardBankNew = 4;
  ConvertDIStandardBank(st, TOpties{});
  EXPECT_EQ(st.DIStandardBankNew, 4);
}

}  // namespace kv
