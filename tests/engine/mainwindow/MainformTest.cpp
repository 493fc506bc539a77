/*
 * Checks how the program keeps its settings, saves its books and picks the first one to open.
 * Settings go through a registry kept in an ini file in a temporary folder, and the timer tests
 * pass the time in as a number. The save tests run BewaarFiles on real files: a book is made
 * current first, the answers to boxes and save dialog are queued, and then disk, session and
 * messages are compared. Closing releases the book, so a test that goes on afterwards has to make
 * one current again. Message texts are compared literally, so a new wording has to be changed here
 * too.
 */
#include "engine/mainwindow/KZMainform.h"

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "OpenBookFixture.h"
#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVBook.h"
#include "engine/core/KVSession.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVOptiesDefaults.h"
#include "engine/storage/KVPasswords.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// The program around an open book, with the save dialog answering from a list.
class BewaarFilesTest : public ::testing::Test, protected test::OpenFixture {
protected:
  // Built from ctx of the fixture base class, which is complete before this member is initialised.
  TSaveBookContext save{ctx};
  // Where the save dialog started, and the names it answers with ("" = Cancel).
  std::vector<std::pair<std::string, std::string>> asked;
  // Used up from the front, one for each time the dialog opens. An empty list also counts as
  // Cancel, so a save that asks more often than expected ends instead of looping.
  std::vector<std::string> answers;

  BewaarFilesTest() {
    save.AskFileName = [this](const std::string& folder, const std::string& name, std::string& chosen) {
      // Recorded before the answer is looked up, so a cancelled dialog is counted as well.
      asked.push_back({folder, name});
      if (answers.empty()) return false;
      chosen = answers.front();
      answers.erase(answers.begin());
      return !chosen.empty();
    };
  }
  // Makes `folder` + `name` the current book, holding data unless `empty`.
  void MakeCurrent(const std::string& folder, const std::string& name, bool empty = false) {
    // Names the book in the session without writing a file; the tests rely on this when they check
    // that a cancelled save left nothing on disk.
    InitBookFile(ctx, folder, name);
    state.CurrentPassword = kGeenWachtwoord;  // no question about a password at the first save
    // A single source is enough to make the book count as holding data.
    if (!empty) BookBuilder(book, 2024, 2024).Bron("Betaalrekening");
  }
  // Plain joining works because the folder name ends in a separator.
  std::string Data(const std::string& name) const { return folders.StdDataFolder + name; }
};

}  // namespace

TEST(MainformSettingsKey, WritesEveryValueInTheProgramsOrderAndReadsThemBack) {
  test::TempDir dir;
  TKVRegistry reg((dir / "registry.ini").string());
  ASSERT_TRUE(reg.OpenKey(true));
  TKVFolders f;
  f.ExeFolder = "/opt/kasvolo/bin/";
  SetDataFolders(f, "/home/anne/Documenten/Kasvolo");
  TStartupSettings st;
  st.FirstRun = 0;
  // A value from 0 up gets its own entry, "DI Standard Bank New", in the list below; the next test
  // uses -1 and expects it to be absent.
  st.DIStandardBankNew = 19;
  TRecentFiles recent;
  AddFileToLastList(recent, "Thuis.KVD", f.StdDataFolder);
  TMainFormSettings s;
  s.Left = 30;
  s.Top = 40;
  s.Width = 1200;
  s.Height = 800;
  s.Maximized = false;
  s.DIExtension = "sta";
  s.Skin = "Cyan Dusk";
  s.RibGradientColor1 = 0x112233;
  s.RibGradientColor2 = 0x445566;
  // Passing the address of the main window's settings adds the window, skin and colour values.
  // They come in between the others and not behind them, which is why the whole order is compared.
  WriteStartupValues(reg, f, st, recent, &s);
  // The four "File" entries are there although the list holds one recent book: unused places are
  // written too.
  const std::vector<std::string> order = {
      "First Run", "Data Directory", "Grafit Options Dir", "Rapporten Directory", "Bitmap directory",
      "Backup directory", "Grafieken directory", "Attachment Dir", "Import directory", "File 1", "File 2", "File 3",
      "File 4", "DI Standard Bank", "DI Standard Bank New", "DI Ext", "DI Standard KVD", "DI Register Ext",
      "FullPathNames", "DI Use Default KVD", "KNMI Temperatues URL", "AutoCheck New Version", "Last AutoCheck Date",
      "AutoOpen Last file", "Mainform Left", "Mainform Top", "Mainform Width", "Mainform Height",
      "Mainform maximized", "Kasvolo Exe Path", "Show Startup Screen", "Auto Download Weather data",
      "Last Weather Auto Download", "Kasvolo Use Windows Copy", "Kasvolo Skin", "Gradient color 1",
      "Gradient color 2"};
  EXPECT_EQ(reg.ValueNames(), order);
  reg.CloseKey();

  // The key is closed first and a second object opens the same file, so what is read back comes
  // from disk and not from the memory of the first one.
  TKVRegistry again((dir / "registry.ini").string());
  ASSERT_TRUE(again.OpenKeyReadOnly());
  TMainFormSettings read;
  ReadMainFormSettings(again, read);
  EXPECT_EQ(read.Left, 30);
  EXPECT_EQ(read.Height, 800);
  EXPECT_FALSE(read.Maximized);
  EXPECT_EQ(read.DIExtension, "sta");
  EXPECT_EQ(read.Skin, "Cyan Dusk");
  EXPECT_EQ(read.RibGradientColor1, 0x112233);
  // Not set above, so the default has to survive writing and reading.
  EXPECT_EQ(read.WeatherDataURL, kDefaultWeatherDataURL);
}

TEST(MainformSettingsKey, WithoutTheMainWindowOnlyTheFoldersRecentBooksAndSwitchesAreWritten) {
  test::TempDir dir;
  TKVRegistry reg((dir / "registry.ini").string());
  ASSERT_TRUE(reg.OpenKey(true));
  TKVFolders f;
  f.ExeFolder = "/opt/kasvolo/bin/";
  SetDataFolders(f, "/home/anne/Documenten/Kasvolo");
  TStartupSettings st;
  st.DIStandardBankNew = -1;  // not derived yet: not written
  TRecentFiles recent;
  // No settings of the main window are passed, so its position, skin, colours and import extension
  // stay out of the file, while the values before and after them keep their relative order.
  WriteStartupValues(reg, f, st, recent);
  EXPECT_EQ(reg.ValueNames(),
            (std::vector<std::string>{"First Run", "Data Directory", "Grafit Options Dir", "Rapporten Directory",
                                      "Bitmap directory", "Backup directory", "Grafieken directory", "Attachment Dir",
                                      "Import directory", "File 1", "File 2", "File 3", "File 4",
                                      "DI Standard Bank", "DI Standard KVD", "DI Use Default KVD",
                                      "AutoCheck New Version", "Last AutoCheck Date", "AutoOpen Last file",
                                      "Show Startup Screen", "Kasvolo Use Windows Copy"}));
}

TEST(MainformSettingsKey, MissingValuesKeepTheirDefaultsAndWindowsKeepsItsColours) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "registry.ini",
                       "[SOFTWARE\\Kasvolo]\nFirst Run=0\nKasvolo Skin=Windows\nGradient color 1=255\n"
                       "DI Ext=abcdefgh\n");
  TKVRegistry reg((dir / "registry.ini").string());
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  TMainFormSettings s;
  ReadMainFormSettings(reg, s);
  EXPECT_TRUE(s.Maximized);  // missing: maximized
  EXPECT_TRUE(s.FullPathNames);
  // Cut to six characters: the file holds "abcdefgh".
  EXPECT_EQ(s.DIExtension, "abcdef");
  EXPECT_EQ(s.Skin, "Windows");
  // The file has 255 for this colour, but under the skin "Windows" it is ignored and the default
  // stays.
  EXPECT_EQ(s.RibGradientColor1, 0xFFFFFF);  // only read under a style of its own
}

TEST(MainformSettingsKey, AValueThatIsNoNumberStopsTheReading) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "registry.ini",
                       "[SOFTWARE\\Kasvolo]\nFullPathNames=0\nMainform Left=abc\nMainform Top=77\n");
  TKVRegistry reg((dir / "registry.ini").string());
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  TMainFormSettings s;
  // Values are read in a fixed order straight into s, and the exception leaves it half filled:
  // FullPathNames has its value from the file, while Top keeps its default 20 and not the 77 that
  // follows the bad number. A caller that catches the error must expect such a mixture.
  EXPECT_THROW(ReadMainFormSettings(reg, s), TRegistryError);
  EXPECT_FALSE(s.FullPathNames);  // read before the failure
  EXPECT_EQ(s.Top, 20);           // not reached
}

TEST(MainformSettingsKey, PortableModeWritesNothingAndAMissingKeyIsReported) {
  test::TempDir dir;
  TKVFolders f;
  TStartupSettings st;
  TRecentFiles recent;
  TMainFormSettings s;
  ScriptedDialogHost host;

  // Portable mode is checked before the key is touched: no file appears and the user gets no box
  // either.
  st.NoRegistryMode = true;
  TKVRegistry reg((dir / "registry.ini").string());
  StoreSettingsKeyAtClose(&reg, f, st, recent, s);
  EXPECT_FALSE(fs::exists(dir / "registry.ini"));
  EXPECT_EQ(host.Count(), 0u);

  // A key that cannot be opened: a box, nothing written.
  st.NoRegistryMode = false;
  // A folder with the name of the ini file makes opening the key fail.
  fs::create_directories(dir / "blocked.ini");
  TKVRegistry blocked((dir / "blocked.ini").string());
  StoreSettingsKeyAtClose(&blocked, f, st, recent, s);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Sleutel \"SOFTWARE\\Kasvolo\" niet gevonden in Registry! Instellingen niet opgeslagen!");

  // The same object that wrote nothing in portable mode does write now, which shows that the mode
  // was the reason and not the file.
  StoreSettingsKeyAtClose(&reg, f, st, recent, s);
  EXPECT_TRUE(fs::exists(dir / "registry.ini"));
}

TEST(MainformBounds, BoundsFarOffTheDesktopAreReset) {
  const TFormRect desktop{0, 0, 1920, 1080};
  // The work area is 40 lower than the desktop. The desktop decides whether a position is
  // acceptable, the work area gives the size after a reset: from 10, 10 to its far corner is 1910
  // by 1030.
  const TFormRect work{0, 0, 1920, 1040};
  struct Case {
    int32_t left, top, width, height;
    // The limits themselves are still accepted: left 1920 is kept and 1921 is not, and a size of
    // 700 by 400 passes while one pixel less in either direction resets everything.
    bool kept;
  } cases[] = {
      {100, 100, 1200, 800, true},
      {-649, -349, 700, 400, true},  // partly off by less than the smallest size less 50
      {-651, 10, 700, 400, false},
      {10, -351, 700, 400, false},
      {1920, 1080, 700, 400, true},
      {1921, 10, 700, 400, false},
      {10, 10, 699, 400, false},
      {10, 10, 700, 399, false},
  };
  for (const Case& c : cases) {
    TMainFormSettings s;
    s.Left = c.left;
    s.Top = c.top;
    s.Width = c.width;
    s.Height = c.height;
    // Starts with a text so that both outcomes show: kept bounds leave it alone, a reset replaces
    // it completely.
    std::string note = "Start";
    EXPECT_EQ(CheckMainFormBounds(s, desktop, work, note), c.kept) << c.left << "," << c.top;
    if (c.kept) {
      EXPECT_EQ(note, "Start");
      EXPECT_EQ(s.Left, c.left);
    } else {
      EXPECT_EQ(note, "Opgeslagen hoofdschermlocatie buiten beeld (l=" + std::to_string(c.left) +
                          ", t=" + std::to_string(c.top) + ", w=" + std::to_string(c.width) +
                          ", h=" + std::to_string(c.height) + ")! Standaard waarden teruggezet.");
      EXPECT_EQ((TFormRect{s.Left, s.Top, s.Width, s.Height}), (TFormRect{10, 10, 1910, 1030}));
    }
  }
}

// Runs the timer with an interval of 15 minutes that starts at 1000 ms, so a save is due once the
// time passes 1000 + 15 * kMinute. No real time goes by.
class AutoSave : public ::testing::Test {
protected:
  AutoSave() {
    SetDefaultOptions(o);
    o.BackupTime = 15;
    autoSave.Follow(true, 1000);
  }
  // One tick of the timer at the given moment. The result is true when the interval was used up,
  // which includes an empty book and an answer of "no"; whether a save took place shows in saves.
  bool Tick(int64_t nowMs, bool active = true, bool empty = false) {
    TAutoSaveTick t;
    t.NowMs = nowMs;
    t.MainWindowActive = active;
    t.BookEmpty = empty;
    t.DataFileName = "Thuis.KVD";
    t.Save = [this]() { ++saves; };
    return BackupTimerTimer(autoSave, o, t);
  }
  static constexpr int64_t kMinute = 60000;
  TOpties o;
  TAutoSave autoSave;
  ScriptedDialogHost host;
  int saves = 0;
};

TEST_F(AutoSave, SavesOnceTheIntervalHasPassedWithTheMainWindowActive) {
  EXPECT_FALSE(Tick(1000 + 15 * kMinute));  // not yet: the interval must be exceeded
  // The postponed tick does not restart the interval, so the next one with the window active saves
  // at once.
  EXPECT_FALSE(Tick(1000 + 15 * kMinute + 30000, false));  // a dialog in front postpones it
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(Tick(1000 + 15 * kMinute + 60000));
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(autoSave.Enabled);
  // The next interval counts from this save.
  EXPECT_FALSE(Tick(1000 + 30 * kMinute + 30000));
  // The save was at minute 16, so the next is due after minute 31: minute 30.5 is too early and
  // 31.5 is late enough.
  EXPECT_TRUE(Tick(1000 + 30 * kMinute + 90000));
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(AutoSave, AskedFirstWhenTheSettingsSaySoAndNoWaitsAFullInterval) {
  o.BackupConfirm = true;
  host.Answer(mrNo);
  // True although nothing is saved: the refusal also restarts the interval. At minute 30 just 14
  // minutes have passed and no question comes; at minute 32 it is asked again.
  EXPECT_TRUE(Tick(1000 + 16 * kMinute));
  EXPECT_EQ(host.LastBox().message, "Automatische Backup: De huidige data opslaan in de file Thuis.KVD ?");
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(Tick(1000 + 30 * kMinute));
  host.Answer(mrYes);
  EXPECT_TRUE(Tick(1000 + 32 * kMinute));
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(AutoSave, AnEmptyBookIsNotSavedAndOffMeansNever) {
  EXPECT_TRUE(Tick(1000 + 16 * kMinute, true, true));
  EXPECT_EQ(saves, 0);
  // The empty book moves the start of the interval too, otherwise each following tick would come
  // back to it.
  EXPECT_EQ(autoSave.LastSaveMs, 1000 + 16 * kMinute);
  // Switched off, even ten hours later nothing happens.
  autoSave.Follow(false, 0);
  EXPECT_FALSE(Tick(1000 + 600 * kMinute));
  EXPECT_EQ(saves, 0);
}

// The flags of BewaarFiles, as these tests use them: the first reports the saved file in a box,
// the second closes the book after saving, the third asks for a new name first. The result tells
// whether the book was saved.
TEST_F(BewaarFilesTest, SavesUnderItsNameAndKeepsItMarkedOpen) {
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD");
  EXPECT_TRUE(BewaarFiles(save, true, false, false));
  EXPECT_TRUE(fs::exists(Data("Thuis.KVD")));
  // While the book is open its file carries a marker, and open.MarkedOpenFile remembers which file
  // that is. Both have to change together, here and at closing.
  EXPECT_TRUE(IsMarkedOpen(Data("Thuis.KVD")));
  EXPECT_EQ(open.MarkedOpenFile, Data("Thuis.KVD"));
  EXPECT_EQ(open.Caption, "Kasvolo - " + Data("Thuis.KVD"));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Bestand opgeslagen als " + Data("Thuis.KVD")});
  EXPECT_TRUE(asked.empty());
  // The progress window: caption and general line "Boekhouding opslaan", the book as its file.
  EXPECT_EQ(host.progressCaptions.back(), "Boekhouding opslaan");
  ASSERT_FALSE(host.progressLines.empty());
  EXPECT_EQ(host.progressLines.back().general, "Boekhouding opslaan");
  EXPECT_EQ(host.progressLines.back().file, Data("Thuis.KVD"));
  EXPECT_EQ(host.progressLines.back().action, "Instellingen opslaan");

  // Closing: written with the marker cleared and released from memory.
  host.Clear();
  EXPECT_TRUE(BewaarFiles(save, false, true, false));
  EXPECT_FALSE(IsMarkedOpen(Data("Thuis.KVD")));
  EXPECT_EQ(session.BookLoaded, 0);
  EXPECT_EQ(book.Bronnen.Count(), 0);
  EXPECT_TRUE(open.MarkedOpenFile.empty());
  // Without the first flag a successful save shows no box.
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BewaarFilesTest, ABackupIsOfferedAsABookInTheDataFolder) {
  // A back-up can't be saved under its own name, so the save dialog opens although the third flag
  // is false.
  MakeCurrent(folders.BackupDir, "Thuis_Backup1.KVU");
  // Cancel: nothing written, the backup stays the open book.
  EXPECT_FALSE(BewaarFiles(save, false, false, false));
  ASSERT_EQ(asked.size(), 1u);
  // The proposal moves to the data folder and swaps the extension for .KVD, so accepting it can't
  // overwrite the back-up.
  EXPECT_EQ(asked[0], std::make_pair(folders.StdDataFolder, std::string("Thuis_Backup1.KVD")));
  // Searching backwards from position 0 can match at the very start and nowhere else, so this
  // compares the beginning of a longer message.
  EXPECT_EQ(host.Messages().at(0).rfind("Dit is een back-up bestand en kan niet als back-up bestand (.KVU) opgeslagen "
                                        "worden!\r\rAls u iets",
                                        0),
            0u);
  // A cancelled save must not leave the session with the proposed name, or a later save would go
  // to a file the user never chose.
  EXPECT_EQ(session.DataFolder + session.DataFileName, folders.BackupDir + "Thuis_Backup1.KVU");
  EXPECT_FALSE(fs::exists(folders.BackupDir + "Thuis_Backup1.KVU"));
  EXPECT_FALSE(fs::exists(Data("Thuis_Backup1.KVD")));

  answers = {Data("Hersteld.KVD")};
  EXPECT_TRUE(BewaarFiles(save, false, false, false));
  EXPECT_TRUE(fs::exists(Data("Hersteld.KVD")));
  EXPECT_EQ(session.DataFileName, "Hersteld.KVD");
  // The new name goes to the front of the recent books, and without its folder because it lies in
  // the data folder.
  EXPECT_EQ(recent.Files[0], "Hersteld.KVD");
}

TEST_F(BewaarFilesTest, TheDefaultNameIsRefusedForABookWithData) {
  MakeCurrent(folders.StdDataFolder, "KASVOLO.KVD");
  // The first answer differs from the default name in case alone and is still refused. The dialog
  // then opens a second time and takes the other name.
  answers = {Data("kasvolo.kvd"), Data("Eigen.KVD")};
  EXPECT_TRUE(BewaarFiles(save, false, false, false));
  ASSERT_EQ(asked.size(), 2u);
  // For a book with the default name the dialog proposes "Nieuw" and not the name it would refuse.
  EXPECT_EQ(asked[0], std::make_pair(folders.StdDataFolder, std::string("Nieuw")));
  EXPECT_EQ(host.Messages().at(0),
            "U heeft \"KASVOLO.KVD\" gekozen als bestandsnaam. Dit is ook de standaard bestandsnaam voor Kasvolo!Dit "
            "kan tot dataverlies leiden. Kies een andere naam!");
  EXPECT_FALSE(fs::exists(Data("kasvolo.kvd")));
  EXPECT_TRUE(fs::exists(Data("Eigen.KVD")));

  // Cancelled while closing: the book is left unsaved.
  MakeCurrent(folders.StdDataFolder, "KASVOLO.KVD");
  asked.clear();
  // No answers are left, so the dialog is cancelled. Closing goes on all the same: the result is
  // false and the book is released without a file.
  EXPECT_FALSE(BewaarFiles(save, false, true, false));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(session.BookLoaded, 0);
  EXPECT_FALSE(fs::exists(Data("KASVOLO.KVD")));
}

TEST_F(BewaarFilesTest, AnEmptyBookIsNotKeptOnDiskWhenTheUserSaysSo) {
  const std::string question = "De boekhouding " + Data("Thuis.KVD") +
                               " is leeg: er staan geen overschrijvingen, bronnen of andere gegevens meer in.\r"
                               "Wilt u het bestand verwijderen?";
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD");
  ASSERT_TRUE(BewaarFiles(save, false, false, false));
  // Kept to show that "Nee" below really writes the empty book over this file, and does not just
  // leave the old one in place.
  const std::string withData = test::ReadFileBytes(Data("Thuis.KVD"));

  // "Nee": the empty book is saved over the file like any other book, nothing is deleted.
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD", true);
  host.Answer(mrNo);
  // No counts as an ordinary save and returns true; deleting the file further down returns false,
  // since no book was saved.
  EXPECT_TRUE(BewaarFiles(save, false, false, false));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{question});
  ASSERT_TRUE(fs::exists(Data("Thuis.KVD")));
  EXPECT_NE(test::ReadFileBytes(Data("Thuis.KVD")), withData);

  // "Ja": deleted.
  host.Clear();
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD", true);
  host.Answer(mrYes);
  EXPECT_FALSE(BewaarFiles(save, false, false, false));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{question});
  EXPECT_FALSE(fs::exists(Data("Thuis.KVD")));
  EXPECT_TRUE(host.AllAnswersUsed());

  // The default book stays.
  test::WriteFileBytes(Data("KASVOLO.KVD"), "x");
  MakeCurrent(folders.StdDataFolder, "KASVOLO.KVD", true);
  BewaarFiles(save, false, true, false);
  EXPECT_TRUE(fs::exists(Data("KASVOLO.KVD")));
  // With data this name would have opened the save dialog, as in the test above. An empty book
  // under the default name gives neither dialog nor deletion.
  EXPECT_TRUE(asked.empty());
}

// A book that holds only one kind of record is a book: saved without a question, never deleted.
TEST_F(BewaarFilesTest, ABookWithAnyRecordIsNotEmpty) {
  // Each case adds one record with default values to an empty book. A new kind of record in the
  // book needs a line here and a place in BookIsEmpty, otherwise a book holding nothing else would
  // be offered for deletion.
  struct TCase {
    const char* name;
    std::function<void(Book&)> fill;
  };
  const TCase cases[] = {
      {"a document", [](Book& b) { b.DigiDocs.Add(WDigiDoc{}); }},
      {"a car", [](Book& b) { b.Autos.Add(WAuto{}); }},
      {"a house", [](Book& b) { b.Woningen.Add(WWoning{}); }},
      {"a meter type", [](Book& b) { b.GLWTypes.Add(WGLWType{}); }},
      {"a formula", [](Book& b) { b.Formules.Add(WFormula{}); }},
      {"a budget", [](Book& b) { b.Budgetten.Add(Budget{}); }},
      {"a remark", [](Book& b) { b.WOSRemarks.Add(WOSRemark{}); }},
      {"a group", [](Book& b) { b.Groepen.Add(WGroepen{}); }},
      {"a recurring transaction", [](Book& b) { b.AutoWOS.Add(AutoOverschrijvingen{}); }},
      {"an import label", [](Book& b) { b.ImportLabels.Add(ImportLabel{}); }},
      {"a fund", [](Book& b) { b.Belfondsen.Add(belegingsfondsen{}); }},
      {"a selection", [](Book& b) { b.Selecties.Add(WSelecties{}); }},
  };
  // Checked first, so that the false in the loop can be put down to the one record added.
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD", true);
  EXPECT_TRUE(BookIsEmpty(book));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts again from an empty book in each round; otherwise the record of the round before
    // would already make it non-empty.
    MakeCurrent(folders.StdDataFolder, "Thuis.KVD", true);
    c.fill(book);
    EXPECT_FALSE(BookIsEmpty(book));
    host.Clear();
    EXPECT_TRUE(BewaarFiles(save, false, false, false));
    EXPECT_TRUE(fs::exists(Data("Thuis.KVD")));
    // No box at all: neither the question about deleting nor, without the first flag, the report
    // of the save.
    EXPECT_EQ(host.Count(), 0u);
  }
}

TEST_F(BewaarFilesTest, AFailedSaveWhileClosingOffersAnotherPlace) {
  // The missing folder makes the write fail.
  MakeCurrent(folders.StdDataFolder + "weg/", "Thuis.KVD");  // a folder that does not exist
  host.Answer(mrYes);
  answers = {Data("Gered.KVD")};
  EXPECT_TRUE(BewaarFiles(save, false, true, false));
  const std::vector<std::string> messages = host.Messages();
  // At least two, because the failure itself is reported before the question. Just the last
  // message is compared, so the report may change without breaking this test.
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 1],
            "Het huidige bestand is NIET opgeslagen! Wilt u een andere locatie kiezen voor het opslaan van uw "
            "boekhouding? Indien u NEE kiest gaan alle gegevens verloren!");
  EXPECT_TRUE(fs::exists(Data("Gered.KVD")));
  // Saved in the second place and then released, as closing demands.
  EXPECT_EQ(session.BookLoaded, 0);

  // "Nee" lets the book go.
  MakeCurrent(folders.StdDataFolder + "weg/", "Thuis.KVD");
  host.Answer(mrNo);
  // False tells the caller that the data was not written, yet the book is gone from memory as
  // after a normal close.
  EXPECT_FALSE(BewaarFiles(save, false, true, false));
  EXPECT_EQ(session.BookLoaded, 0);
  EXPECT_EQ(book.Bronnen.Count(), 0);
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(BewaarFilesTest, AFailedSaveWhileWorkingKeepsTheOldName) {
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD");
  // The third flag makes the dialog open; its answer points into a folder that does not exist, so
  // the write fails after the new name was chosen.
  answers = {folders.StdDataFolder + "weg/Nieuw.KVD"};
  EXPECT_FALSE(BewaarFiles(save, true, false, true));
  // The old name has to be back, so that the next ordinary save goes to the file that does exist.
  // The book also stays loaded, because the user is still working in it.
  EXPECT_EQ(session.DataFolder + session.DataFileName, Data("Thuis.KVD"));
  EXPECT_EQ(session.BookLoaded, 1);
}

TEST_F(BewaarFilesTest, SavingUnderANewNameTakesTheImportMarksAlong) {
  MakeCurrent(folders.StdDataFolder, "Thuis.KVD");
  ASSERT_TRUE(BewaarFiles(save, false, false, false));
  // The import marks lie beside the book, with the same name and the extension .KIR. They are put
  // there after the first save, so the copy below can come from the second one alone.
  test::WriteFileBytes(Data("Thuis.KIR"), "marks");
  answers = {Data("Kopie.KVD")};
  EXPECT_TRUE(BewaarFiles(save, false, false, true));
  // For a book with a name of its own the dialog starts with that name, in the folder where the
  // book is.
  EXPECT_EQ(asked.at(0), std::make_pair(folders.StdDataFolder, std::string("Thuis.KVD")));
  EXPECT_EQ(test::ReadFileBytes(Data("Kopie.KIR")), "marks");
  // The old book is no longer ours: its marker is cleared, the new one is set.
  EXPECT_FALSE(IsMarkedOpen(Data("Thuis.KVD")));
  EXPECT_TRUE(IsMarkedOpen(Data("Kopie.KVD")));
}

TEST(FreeBookName, NeverNamesAFileThatIsThere) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  EXPECT_EQ(FreeBookName(folder, "Nieuw"), folder + "Nieuw.KVD");
  test::WriteFileBytes(dir / "Nieuw.KVD", "");
  test::WriteFileBytes(dir / "Nieuw (2).KVD", "");
  // Numbering starts at 2, and both names before it are taken.
  EXPECT_EQ(FreeBookName(folder, "Nieuw"), folder + "Nieuw (3).KVD");
  // A name that already ends in .KVD does not get the extension twice.
  EXPECT_EQ(FreeBookName(folder, "Thuis_Backup1.KVD"), folder + "Thuis_Backup1.KVD");
}

TEST(EndOfSession, AsksOnlyForABookWithData) {
  ScriptedDialogHost host;
  Book book;
  // Starts as true so that the "no" below has to write false; the "yes" after it then has to write
  // true again.
  bool saveOnClose = true;
  EXPECT_FALSE(QueryEndSession(book, "Thuis.KVD", saveOnClose));
  EXPECT_EQ(host.Count(), 0u);
  BookBuilder(book, 2024, 2024).Bron("Kas");
  host.Answer(mrNo);
  // True even though the user declines: the result tells that there was a book to ask about, and
  // the choice itself comes back in saveOnClose.
  EXPECT_TRUE(QueryEndSession(book, "Thuis.KVD", saveOnClose));
  EXPECT_FALSE(saveOnClose);
  EXPECT_EQ(host.LastBox().message,
            "Windows wordt afgesloten. Moet de Kasvolo boekhouding Thuis.KVD opgeslagen worden");
  host.Answer(mrYes);
  QueryEndSession(book, "Thuis.KVD", saveOnClose);
  EXPECT_TRUE(saveOnClose);
}

TEST(FirstBook, TheRouteAtStart) {
  // A file given at start goes before the first run, and the first run goes before the third
  // argument, which otherwise leads to the startup file. The opening window is what remains when
  // none of the three applies.
  EXPECT_EQ(FirstBookRoute(true, "/tmp/a.KVD", false), TFirstBookRoute::StartupFile);
  EXPECT_EQ(FirstBookRoute(true, "", true), TFirstBookRoute::FirstUse);
  EXPECT_EQ(FirstBookRoute(false, "", true), TFirstBookRoute::StartupFile);
  EXPECT_EQ(FirstBookRoute(false, "", false), TFirstBookRoute::OpeningWindow);
  EXPECT_TRUE(ShowOpeningWindow(false, "", false));
  EXPECT_FALSE(ShowOpeningWindow(true, "", false));
  // A file of another kind than a book also keeps the opening window away.
  EXPECT_FALSE(ShowOpeningWindow(false, "a.csv", false));
  EXPECT_FALSE(ShowOpeningWindow(false, "", true));
}

TEST(FirstBook, TheSampleBookOrElseTheDefaultBook) {
  test::TempDir dir;
  TFixedClock clock{EncodeDate(2024, 6, 15)};
  Session session{clock};
  TKVFolders folders;
  SetDataFolders(folders, dir.Path().string());
  TStartupSettings startup;
  std::vector<std::string> calls;
  // The actions just record their call and load nothing, so the state a real one would leave
  // behind has to be set in the session by hand.
  TFirstUseActions actions;
  actions.RunNewBookWizard = [&]() { calls.push_back("wizard"); };
  actions.OpenStartupFile = [&]() { calls.push_back("start"); };
  actions.OpenNamedBook = [&](const std::string& f) { calls.push_back("open " + f); };
  actions.MakeDefaultBook = [&]() { calls.push_back("default"); };

  // Empty will do, because the recorded action never reads it.
  test::WriteFileBytes(dir / "KVVoorbeeld.KVD", "");
  startup.AutoOpenLastFile = true;
  AfterFirstUse(3, startup, session, folders, actions);
  // After the sample was asked for the session still has no book, so the default book follows as
  // the fallback. Neither should come back by itself at the next start, hence the switch goes off.
  EXPECT_EQ(calls, (std::vector<std::string>{"open " + folders.StdDataFolder + "KVVoorbeeld.KVD", "default"}));
  EXPECT_FALSE(startup.AutoOpenLastFile);

  // The wizard that leaves the user's own book has the next start open it; one that leaves the
  // default book changes nothing; one that leaves none starts as usual.
  calls.clear();
  startup.AutoOpenLastFile = false;
  // Set before the call in place of the wizard's work: a loaded book with a name of its own, which
  // turns the switch on.
  session.BookLoaded = 1;
  session.DataFileName = "Huishouden.KVD";
  AfterFirstUse(1, startup, session, folders, actions);
  EXPECT_EQ(calls, std::vector<std::string>{"wizard"});
  EXPECT_TRUE(startup.AutoOpenLastFile);
  startup.AutoOpenLastFile = false;
  // The default name does not count as the user's own book, so the switch stays as it was.
  session.DataFileName = "KASVOLO.KVD";
  AfterFirstUse(1, startup, session, folders, actions);
  EXPECT_FALSE(startup.AutoOpenLastFile);
  calls.clear();
  // As if the wizard was cancelled: without a book the usual start follows, and the switch is left
  // alone.
  session.BookLoaded = 0;
  AfterFirstUse(1, startup, session, folders, actions);
  EXPECT_EQ(calls, (std::vector<std::string>{"wizard", "start"}));
  EXPECT_FALSE(startup.AutoOpenLastFile);
}

TEST(FirstBook, EveryChoiceOfTheWelcomeWindowEndsTheFirstRun) {
  test::TempDir dir;
  TFixedClock clock{EncodeDate(2024, 6, 15)};
  Session session{clock};
  TKVFolders folders;
  SetDataFolders(folders, dir.Path().string());
  for (uint8_t choice : {1, 2, 3}) {
    // New settings in each round, so a FirstRun cleared by one choice can't hide that another
    // leaves it set.
    TStartupSettings startup;
    startup.FirstRun = 1;
    // No actions are supplied, so ending the first run can't depend on what any of them does.
    AfterFirstUse(choice, startup, session, folders, TFirstUseActions{});
    EXPECT_EQ(startup.FirstRun, 0) << int(choice);
  }
}

}  // namespace kv
