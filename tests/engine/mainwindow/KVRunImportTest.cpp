// The run's two roads into the import window: opening a book whose import folder holds new
// statement files, and a statement file named on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "UserMachine.h"
#include "engine/mainwindow/KVRun.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Takes the place of the real windows and records each request for the import form as text, so a
// test can compare the whole list at once, an empty one included.
class ImportWindows : public TKVRunWindows {
public:
  std::vector<std::string> shown;  // "<slot> <file>"
  void ShowImportForm(int slot, const std::string& file) override { shown.push_back(std::to_string(slot) + " " + file); }
};

// Each run gets the address of `clock` and `windows`, so a run must be gone before the fixture is;
// the tests keep theirs in local variables.
class RunImport : public ::testing::Test, protected test::UserMachine {
protected:
  std::unique_ptr<TKVRun> Started(std::vector<std::string> params) {
    TStartArguments a;
    a.Params = std::move(params);
    a.ExeFolder = ProgramFolder();
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = RegistryFile();
    a.Clock = &clock;
    auto run = std::make_unique<TKVRun>(clock);
    run->InstallWindows(&windows);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The book isn't opened here: callers first set folders or startup options,
    // then call OpenStartupFile.
    EXPECT_EQ(run->Start(a, 96), TStartupResult::Continue);
    return run;
  }
  // The sample book saved with the import settings of `opties`.
  void StoreBookSettings(bool onOpen, bool checkFolder, TDateTime lastCheck) {
    auto run = Started({book});
    run->OpenStartupFile(false);
    ASSERT_EQ(run->session.BookLoaded, 1);
    run->book.Opties.AutoImportOnOpen = onOpen;
    run->book.Opties.CheckImportFolder = checkFolder;
    run->book.Opties.LastImportCheck = lastCheck;
    ASSERT_TRUE(run->Save(false, false, false));
    run->SaveOnClose = false;
    run->Close();
    // Drops whatever this preparatory opening recorded, so that a case compares its own run alone.
    windows.shown.clear();
  }
  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  ScriptedDialogHost host;
  ImportWindows windows;
};

TEST_F(RunImport, OpeningABookOpensTheImportWindowOnlyWhenEveryConditionHolds) {
  const std::string folder = data + "Import/";
  fs::create_directories(folder);
  test::WriteFileBytes(folder + "afschrift.csv", "x");
  // The statement file gets the machine's real time when it is written, not that of the fixed
  // clock, so these moments lie far to either side of it.
  const TDateTime before = EncodeDate(2000, 1, 1), after = EncodeDate(2200, 1, 1);
  const struct {
    bool onOpen, checkFolder, folderSet;
    TDateTime lastCheck;
    // The first row meets all four conditions; each later row breaks exactly one, so a window that
    // opens there points to the condition that was ignored.
    bool opens;
  } cases[] = {{true, true, true, before, true},    {false, true, true, before, false},
               {true, false, true, before, false},  {true, true, false, before, false},
               {true, true, true, after, false}};
  for (const auto& c : cases) {
    StoreBookSettings(c.onOpen, c.checkFolder, c.lastCheck);
    auto run = Started({book});
    run->Folders.ImportFolder = c.folderSet ? folder : "";
    run->OpenStartupFile(false);
    EXPECT_EQ(run->session.BookLoaded, 1);
    // "-1 " is slot -1 followed by an empty file name.
    EXPECT_EQ(windows.shown, c.opens ? std::vector<std::string>{"-1 "} : std::vector<std::string>{})
        << c.onOpen << c.checkFolder << c.folderSet << c.lastCheck;
    run->SaveOnClose = false;
    run->Close();
  }
}

TEST_F(RunImport, AStatementFileOnTheCommandLineOpensTheImportWindowOnIt) {
  const std::string statement = data + "afschrift.sta";
  test::WriteFileBytes(statement, ":20:X\r\n");
  auto run = Started({statement});
  run->Startup.DIUseDefaultKVD = true;
  run->Startup.DIStandardKVD = book;
  run->Startup.DIStandardBankNew = 57;
  // Queued beforehand, since the question comes up inside OpenStartupFile.
  host.Answer(mrYes);
  run->OpenStartupFile(false);
  EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book);
  EXPECT_EQ(windows.shown, std::vector<std::string>{"57 " + statement});
  ASSERT_GE(host.Count(), 1u);
  // rfind with position 0 matches only at the start, so the message may go on after this text.
  EXPECT_EQ(host.Messages().front().rfind("Het importbestand \"" + statement + "\" wordt geimporteerd in de Kasvolo "
                                          "boekhouding \"" + book + "\".", 0),
            0u)
      << host.Messages().front();
  run->SaveOnClose = false;
  run->Close();
}

}  // namespace
}  // namespace kv
