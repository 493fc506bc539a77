/*
 * Exercises the table of ribbon settings and the text files behind it: writing, reading back,
 * replacing one ribbon's entries, converting the older file layout and choosing a file at startup.
 * Tests build a table or a file in a temporary folder, run one load or store, then check the
 * table's entries and the message boxes. Those boxes are caught by a ScriptedDialogHost, which has
 * to exist before the call under test and needs its answers queued beforehand. The startup tests
 * share a fixture with two folders, so the content that ends up in the table shows which file was
 * used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/ribbon/RibSettings.h"

namespace kv {
namespace {

using test::DataDir;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// The slash at the end is needed because file names are glued straight onto the result, and the
// messages expected below contain the same joined path.
std::string Folder(const TempDir& dir) { return dir.Path().string() + "/"; }

// Entries of ribbon 1 stand on both sides of the single one for ribbon 11, and all four kinds
// occur. Tests of replacement depend on this mix to show that another ribbon's entry survives.
TRibSettingsArray SampleTable() {
  TRibSettingsArray t;
  t.AddRibSetting(1, rskToolbar, "BestandSlaOp", 0);
  t.AddRibSetting(1, rskToolbar, "SEPARATOR", 0);
  t.AddRibSetting(1, rskOption, "BUTBARLOC", 3);
  t.AddRibSetting(11, rskHiddenPanel, "Lijst_Export_Panel", 0);
  t.AddRibSetting(1, rskHiddenPage, "RelatiesSheet", 0);
  return t;
}

TEST(RibSettingsFile, WritesHeaderLastIndexAndTabLinesWithCrLf) {
  TRibSettingsArray t = SampleTable();
  t.AddRibSetting(4, rskOption, "Grafiek \xC3\xA9\xC3\xA9n", -7);  // "één" becomes Windows-1252
  EXPECT_EQ(RibbonSettingsFileText(t), test::Expected("components/ribbon/ribsettings_sample.expected"));
  // The second line holds the last index, not the number of entries, so an empty table writes -1.
  EXPECT_EQ(RibbonSettingsFileText(TRibSettingsArray()), "RibbonSettings: 1.0\r\n-1\r\n");
}

TEST(RibSettingsFile, StoreThenLoadGivesTheSameTableAndBytes) {
  ScriptedDialogHost host;
  TempDir dir;
  const std::string file = Folder(dir) + kRibbonSettingsFile;
  const TRibSettingsArray t = SampleTable();
  ASSERT_TRUE(StoreRibbonSettingsTofile(t, file));
  TRibSettingsArray back;
  back.AddRibSetting(9, rskToolbar, "stale", 0);  // loading replaces what was there
  ASSERT_TRUE(LoadRibbonSettingsFromfile(back, file));
  EXPECT_EQ(back.Entries(), t.Entries());
  const std::string first = ReadFileBytes(file);
  // Storing the loaded table over the same file must reproduce the bytes, which catches a loss
  // that comparing entries alone could miss, such as a changed line ending.
  ASSERT_TRUE(StoreRibbonSettingsTofile(back, file));
  EXPECT_EQ(ReadFileBytes(file), first);
  EXPECT_EQ(host.Count(), 0u);
}

TEST(RibSettingsFile, LinesEndedByLfAloneAreReadToo) {
  ScriptedDialogHost host;
  TempDir dir;
  // Fields are tag, kind, name and value, separated by tabs. The index line says 1, so two entries
  // follow, and the last one has no line end at all.
  WriteFileBytes(dir / "r.csv", "RibbonSettings: 1.0\n1\n1\t1\tA\t0\n1\t2\tHINTS\t1");
  TRibSettingsArray t;
  ASSERT_TRUE(LoadRibbonSettingsFromfile(t, Folder(dir) + "r.csv"));
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t[1], (RibSetting{1, rskOption, "HINTS", 1}));
}

TEST(RibSettingsFile, AnotherFirstLineReadsNothing) {
  ScriptedDialogHost host;
  TempDir dir;
  // The first line has to match exactly: another version, other capitals, an empty line and a
  // trailing blank are all refused.
  for (const char* header : {"RibbonSettings: 1.1", "ribbonsettings: 1.0", "", "RibbonSettings: 1.0 "}) {
    WriteFileBytes(dir / "r.csv", std::string(header) + "\r\n0\r\n1\t1\tA\t0\r\n");
    TRibSettingsArray t = SampleTable();
    EXPECT_FALSE(LoadRibbonSettingsFromfile(t, Folder(dir) + "r.csv")) << header;
    // The sample entries are gone even though nothing was read: a refused file still empties the
    // table. No box appears either, so it is up to the caller to tell the user.
    EXPECT_EQ(t.LastIndex(), -1) << header;
  }
  EXPECT_EQ(host.Count(), 0u);
}

// Unlike a wrong first line, a missing file does produce a box, and it is a warning rather than an
// error.
TEST(RibSettingsFile, MissingFileWarnsAndLeavesTheTableEmpty) {
  ScriptedDialogHost host;
  TempDir dir;
  TRibSettingsArray t = SampleTable();
  const std::string file = Folder(dir) + "weg.csv";
  EXPECT_FALSE(LoadRibbonSettingsFromfile(t, file));
  EXPECT_EQ(t.Count(), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Ribbon instellingen bestand " + file + " niet gevonden!");
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtWarning);
}

TEST(RibSettingsFile, ABadLineStopsReadingAndKeepsTheEntriesBeforeIt) {
  struct Case {
    const char* line;
    const char* why;
  };
  // Each line becomes the third entry of an otherwise good file. Where the reason is empty, the
  // search for it below matches any message, so those cases check only that an error is shown and
  // reading stops.
  const Case cases[] = {
      {"1\tx\tName\t0", "'x' is not a valid integer value"},
      {"one\t1\tName\t0", "'one' is not a valid integer value"},
      {"1\t1\tName\t0,5", "'0,5' is not a valid integer value"},
      {"1\t256\tName\t0", ""},  // a kind that does not fit a byte
      {"1\t-1\tName\t0", ""},
      {"1\t1\tName", "'' is not a valid integer value"},  // a line without its value
  };
  TempDir dir;
  const std::string file = Folder(dir) + "r.csv";
  for (const Case& c : cases) {
    // A new host for each case starts its count at zero, so exactly one box per bad line can be
    // required.
    ScriptedDialogHost host;
    WriteFileBytes(file, std::string("RibbonSettings: 1.0\r\n3\r\n1\t1\tFirst\t0\r\n1\t2\tHINTS\t1\r\n") + c.line +
                             "\r\n1\t1\tAfter\t0\r\n");
    TRibSettingsArray t;
    EXPECT_FALSE(LoadRibbonSettingsFromfile(t, file)) << c.line;
    // The index line promises four entries, but only the two before the bad line remain; the good
    // line after it is not read.
    ASSERT_EQ(t.Count(), 2) << c.line;
    EXPECT_EQ(t[1].Name, "HINTS");
    ASSERT_EQ(host.Count(), 1u) << c.line;
    const std::string& msg = host.LastBox().message;
    EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtError);
    EXPECT_NE(msg.find("Fout bij het openen van/lezen uit bestand: " + file), std::string::npos) << msg;
    // The two blanks after the dash and the closing carriage return are part of the text searched
    // for, so a change in the message layout fails here.
    EXPECT_NE(msg.find("Functie: RibButton -  LoadRibbonSettingsFromfile\r"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.why), std::string::npos) << msg;
  }
}

TEST(RibSettingsFile, WriteFailureIsReportedAndLeavesNoFile) {
  ScriptedDialogHost host;
  TempDir dir;
  // The file cannot be created because its parent folders do not exist.
  const std::string file = Folder(dir) + "no/such/folder/" + kRibbonSettingsFile;
  EXPECT_FALSE(StoreRibbonSettingsTofile(SampleTable(), file));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Fout bij het openen van/schrijven naar bestand: " + file),
            std::string::npos);
  EXPECT_NE(host.LastBox().message.find("Functie: RibButton - StoreRibbonSettingsTofile"), std::string::npos);
}

TEST(RibSettingsTable, StoreReplacesOnlyTheRibbonsOwnEntriesInTheirOrder) {
  TRibSettingsArray t = SampleTable();
  TRibbonStoredState s;
  s.HiddenPanels = {"Bestand_Backup_Panel"};
  s.ToolbarRightToLeft = {"ExitKasvolo", "SEPARATOR", "BestandOpen"};
  s.Hints = true;
  s.ToolbarVisible = true;
  s.ToolbarLocation = 4;
  s.LargeImages = false;
  s.Minimized = true;
  s.AllowCollapse = false;
  s.HiddenPages = {"VerbruikSheet", "DigiDocSheet"};
  StoreRibbonState(t, 1, s);
  // The old entries of ribbon 1 are removed and the new ones added at the end, which moves the
  // entry of ribbon 11 to the front. The new ones come in a fixed order: hidden panels, toolbar,
  // six options, hidden pages. Booleans are stored as 1 or 0.
  const std::vector<RibSetting> expected = {
      {11, rskHiddenPanel, "Lijst_Export_Panel", 0},
      {1, rskHiddenPanel, "Bestand_Backup_Panel", 0},
      {1, rskToolbar, "ExitKasvolo", 0},
      {1, rskToolbar, "SEPARATOR", 0},
      {1, rskToolbar, "BestandOpen", 0},
      {1, rskOption, "HINTS", 1},
      {1, rskOption, "BUTBARSHOW", 1},
      {1, rskOption, "BUTBARLOC", 4},
      {1, rskOption, "BUTBARLARGEIMAGES", 0},
      {1, rskOption, "MINIMIZED", 1},
      {1, rskOption, "ALLOWCOLLAPSE", 0},
      {1, rskHiddenPage, "VerbruikSheet", 0},
      {1, rskHiddenPage, "DigiDocSheet", 0},
  };
  EXPECT_EQ(t.Entries(), expected);
  // Storing again replaces, never adds.
  StoreRibbonState(t, 1, s);
  EXPECT_EQ(t.Entries(), expected);
  EXPECT_EQ(t.EntriesOf(11).size(), 1u);
}

TEST(RibSettingsTable, GrowsPastItsFirstHundredEntries) {
  TRibSettingsArray t;
  // Tags run 0, 1, 2 in turn, so tag 0 gets entries 0, 3, ... 249, which is 84 of them. Removing
  // it leaves 250 - 84 = 166, and A1 becomes the first.
  for (int i = 0; i < 250; ++i) t.AddRibSetting(i % 3, rskToolbar, "A" + std::to_string(i), 0);
  EXPECT_EQ(t.LastIndex(), 249);
  EXPECT_EQ(t[249].Name, "A249");
  t.RemoveTag(0);
  EXPECT_EQ(t.Count(), 166);
  EXPECT_EQ(t[0].Name, "A1");
}

TEST(OldRibbonSettings, ConvertsToolbarsInOrderAndTheThreeOptions) {
  ScriptedDialogHost host;
  TRibSettingsArray t;
  ASSERT_TRUE(LoadOldRibbonSettingsFromfile(t, (DataDir() / "components" / "ribbon" / "RibbonQA.CSV").string()));
  // Toolbar entries keep their order across ribbons, followed by three options for each ribbon.
  // The toolbar location, a truth value in the old file, becomes 1 or 0.
  const std::vector<RibSetting> expected = {
      {11, rskToolbar, "PrintList", 0},
      {1, rskToolbar, "MaakNieuwOver", 0},
      {1, rskToolbar, "SEPARATOR", 0},
      {1, rskToolbar, "BestandSlaOp", 0},
      {1, rskOption, "HINTS", 1},
      {1, rskOption, "BUTBARLOC", 1},  // "true" in small letters counts
      {1, rskOption, "MINIMIZED", 0},
      {11, rskOption, "HINTS", 0},
      {11, rskOption, "BUTBARLOC", 0},
      {11, rskOption, "MINIMIZED", 1},
  };
  EXPECT_EQ(t.Entries(), expected);
  EXPECT_EQ(host.Count(), 0u);
}

// A missing old file is no reason for a box, in contrast to the current format. A tag that is no
// number stops the reading: A stays, C is never reached.
TEST(OldRibbonSettings, MissingFileGivesAnEmptyTableSilentlyAndABadTagIsReported) {
  ScriptedDialogHost host;
  TempDir dir;
  TRibSettingsArray t = SampleTable();
  EXPECT_FALSE(LoadOldRibbonSettingsFromfile(t, Folder(dir) + "RibbonQA.CSV"));
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(host.Count(), 0u);

  WriteFileBytes(dir / "RibbonQA.CSV", "1\tA\r\nx\tB\r\n1\tC\r\n");
  EXPECT_FALSE(LoadOldRibbonSettingsFromfile(t, Folder(dir) + "RibbonQA.CSV"));
  ASSERT_EQ(t.Count(), 1);
  EXPECT_EQ(t[0].Name, "A");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: RibButton - LoadOldRibbonSettingsFromfile"), std::string::npos);
}

// The start of the main window: which file ends up in the table and what the user is told.
class RibbonStartup : public ::testing::Test {
protected:
  // The tests write and copy files straight into both folders, so these must exist; a folder that
  // is already there is left as it is.
  void SetUp() override {
    std::filesystem::create_directories(settings.Path());
    std::filesystem::create_directories(shipped.Path());
  }
  std::string Run() { return LoadStartupRibbonSettings(table, Folder(settings), Folder(shipped)); }
  // Writes a valid file of two entries with the marker as the first name, so that table[0].Name
  // tells which file was loaded.
  static void WriteDefaults(const std::filesystem::path& p, const std::string& marker) {
    WriteFileBytes(p, "RibbonSettings: 1.0\r\n1\r\n1\t1\t" + marker + "\t0\r\n1\t2\tHINTS\t1\r\n");
  }

  ScriptedDialogHost host;
  TempDir settings;
  TempDir shipped;
  TRibSettingsArray table;
};

// An empty result means there is nothing to report, and the defaults beside the good file are
// ignored.
TEST_F(RibbonStartup, AGoodSettingsFileIsAllThatIsRead) {
  WriteDefaults(settings / kRibbonSettingsFile, "Own");
  WriteDefaults(settings / kRibbonSettingsOrigFile, "Default");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(table[0].Name, "Own");
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(RibbonStartup, ASettingsFileOfTheWrongFormatFallsBackToTheDefaults) {
  WriteFileBytes(settings / kRibbonSettingsFile, "RibbonSettings: 2.0\r\n");
  WriteDefaults(settings / kRibbonSettingsOrigFile, "Default");
  WriteDefaults(shipped / kRibbonSettingsOrigFile, "Shipped");
  // The box and the returned text share this opening and differ only in their ending: the box
  // announces the defaults, the result says they were loaded.
  const std::string kept =
      "Het bestand met de Ribbon-Instellingen (" + Folder(settings) + "ribbonSettings.csv) heeft niet het juiste formaat!";
  EXPECT_EQ(Run(), kept + " Standaard Ribbon instellingen geladen");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, kept + " De standaard Ribbon-Instellingen worden geladen!");
  EXPECT_EQ(host.LastBox().type, TMsgDlgType::mtInformation);
  EXPECT_EQ(table[0].Name, "Default");  // the settings folder's copy comes first
}

TEST_F(RibbonStartup, AnOldFileInAnySpellingIsConvertedWhenTheUserAgrees) {
  std::filesystem::copy_file(DataDir() / "components" / "ribbon" / "RibbonQA.CSV", settings / "RIBBONQA.CSV");
  WriteDefaults(shipped / kRibbonSettingsOrigFile, "Shipped");
  // The answer must be queued before Run, because the question is asked while the settings load.
  host.Answer(mrYes);
  EXPECT_EQ(Run(), "Oude Ribbon instellingen omgezet naar 3.0 versie");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Ribbon instellingen van versie 2.9 en ouder worden omgezet naar het 3.0 formaat. Wilt U doorgaan? Als u "
            "Nee kiest worden de 3.0 standaard ribbon instellingen gebruikt.");
  // The ten entries are those of the conversion test above. The single box is the question itself,
  // so a successful conversion adds no other message.
  EXPECT_EQ(table.Count(), 10);
  EXPECT_EQ(table[0].Name, "PrintList");
}

TEST_F(RibbonStartup, DecliningTheConversionLoadsTheShippedDefaults) {
  std::filesystem::copy_file(DataDir() / "components" / "ribbon" / "RibbonQA.CSV", settings / "RibbonQA.CSV");
  WriteDefaults(shipped / kRibbonSettingsOrigFile, "Shipped");
  host.Answer(mrNo);
  // The leading blank belongs to the fixed ending; after a refusal no reason is put in front of
  // it.
  EXPECT_EQ(Run(), " Standaard Ribbon instellingen geladen");
  EXPECT_EQ(host.LastBox().message, " De standaard Ribbon-Instellingen worden geladen!");
  EXPECT_EQ(table[0].Name, "Shipped");
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(RibbonStartup, NoFilesAtAll) {
  EXPECT_EQ(Run(), "Geen bestanden gevonden met Ribbon-Instellingen Standaard Ribbon instellingen geladen");
  // The boxes are compared in order: first that no settings were found, then that the default file
  // is missing too, named by its path in the settings folder.
  const std::vector<std::string> expected = {
      "Geen bestanden gevonden met Ribbon-Instellingen De standaard Ribbon-Instellingen worden geladen!",
      "Bestand met standaard Ribbon instellingen (" + Folder(settings) + "ribbonSettings_orig.csv) niet gevonden!"};
  EXPECT_EQ(host.Messages(), expected);
  EXPECT_EQ(table.Count(), 0);
}

TEST(ShippedRibbonSettings, TheDefaultFileLoadsWholeForTheMainWindow) {
  ScriptedDialogHost host;
  TRibSettingsArray t;
  ASSERT_TRUE(LoadRibbonSettingsFromfile(t, (test::ShareDir() / kRibbonSettingsOrigFile).string()));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_GE(t.Count(), 2);
  EXPECT_EQ(t.EntriesOf(1).size(), static_cast<std::size_t>(t.Count()));
  // It writes back byte for byte.
  EXPECT_EQ(RibbonSettingsFileText(t), ReadFileBytes(test::ShareDir() / kRibbonSettingsOrigFile));
}

}  // namespace
}  // namespace kv
