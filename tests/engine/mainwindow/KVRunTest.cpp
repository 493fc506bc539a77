// A whole run without any window: started on a user's machine in a scratch folder, the sample
// book opened, a transaction booked, saved, closed and opened again; every question answered by
// the scripted dialog host and every call into the windows recorded.
#include "engine/mainwindow/KVRun.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "CountingListener.h"
#include "ScopedEnv.h"
#include "UserMachine.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/records/KVOpties.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVRegistry.h"
#include "engine/mainwindow/KZSpecialTools.h"
#include "engine/platform/KZFileUtils.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVFeestdagNote.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/tools/holidays/KVFeestdagenEdit.h"
#include "DamagedBooks.h"
#include "RunFixture.h"

namespace kv {
namespace fs = std::filesystem;

TEST_F(Run, TheStartTakesTheFoldersAndTheMainWindowsValuesFromTheSettingsKey) {
  auto run = Started();
  EXPECT_TRUE(run->Started());
  EXPECT_EQ(run->Folders.StdDataFolder, data);
  EXPECT_EQ(run->session.DataFolder, data);
  EXPECT_EQ(run->FileContext.settingsFolder, data + "KVData/");
  EXPECT_EQ(run->session.SelBoekjaar, 2024);
  EXPECT_TRUE(run->MainFormSettingsRead);
  EXPECT_EQ(run->MainFormSettings.Width, 1000);
  EXPECT_FALSE(run->MainFormSettings.Maximized);
  EXPECT_FALSE(run->FirstUse);
  EXPECT_EQ(run->book.Events, &run->BookEvents) << "the run's book tells the run's channel";
  EXPECT_EQ(run->session.BookLoaded, 0) << "no book before the first one is chosen";
  EXPECT_EQ(listener.replaced, 0);
}

// The weekly version check of the start asks the windows only after a week, and its download
// choice ends the start; by hand it asks at once, unless Shift is held.
TEST_F(Run, TheVersionCheckGoesThroughTheWindowsWeeklyAtStartAndAtOnceByHand) {
  const auto today = static_cast<int32_t>(clock.Today());
  const struct {
    const char* name;
    int32_t lastCheck;
    int answer;
    bool asked;
    TStartupResult result;
  } cases[] = {
      {"checked 7 days ago", today - 7, mrAbort, false, TStartupResult::Continue},
      {"checked 8 days ago, go on", today - 8, mrCancel, true, TStartupResult::Continue},
      {"checked 8 days ago, download", today - 8, mrAbort, true, TStartupResult::Terminate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      TKVRegistry key(RegistryFile());
      ASSERT_TRUE(key.OpenKey(true));
      key.WriteBool("AutoCheck New Version", true);
      key.WriteInteger("Last AutoCheck Date", c.lastCheck);
      key.CloseKey();
    }
    windows.calls.clear();
    windows.versionAnswer = c.answer;
    TKVRun run(clock);
    run.InstallWindows(&windows);
    TStartArguments args = Args({});
    args.DownloadArea = "http://127.0.0.1:1/kv/";
    EXPECT_EQ(run.Start(args, 96), c.result);
    EXPECT_EQ(windows.Count("versiecontrole automatisch"), c.asked ? 1 : 0);
    if (c.result == TStartupResult::Terminate) continue;
    EXPECT_EQ(run.DownloadArea, "http://127.0.0.1:1/kv/");
    // By hand: no week to wait, and Shift held skips it.
    windows.versionAnswer = mrAbort;
    EXPECT_TRUE(run.ManualVersionCheck(false));
    EXPECT_FALSE(run.ManualVersionCheck(true));
    EXPECT_EQ(windows.Count("versiecontrole"), 1);
    run.InstallWindows(nullptr);
  }
}

TEST_F(Run, OpeningTheFirstBookBuildsTheWorksheetAndTellsTheChannelOnce) {
  auto run = Opened();
  EXPECT_EQ(listener.replaced, 1);
  EXPECT_EQ(windows.Count("werkblad"), 1);
  EXPECT_EQ(windows.Count("na openen"), 1);
  EXPECT_EQ(run->OpenState.MarkedOpenFile, book);
  EXPECT_EQ(run->OpenState.Caption, "Kasvolo - " + book);
  ASSERT_GE(run->RecentFiles.Count, 1);
  EXPECT_EQ(RecentFilePath(run->RecentFiles.Files[0], data), book);
  EXPECT_GT(run->book.Bronnen.Count(), 0);
  EXPECT_EQ(run->session.CurBoekjaar, 2024);
}

// The index of the transactions by source that the opening leaves until the worksheet has been
// painted is made then for the book the opening left, though the run has told the channel that
// the book was replaced meanwhile; a book whose transactions changed before then is indexed
// when it is asked.
TEST_F(Run, TheIndexLeftUntilThePaintIsMadeUnlessTheTransactionsChangedBefore) {
  const struct {
    const char* name;
    bool bookFirst;
    bool made;
  } cases[] = {{"nothing changed", false, true}, {"a transaction booked first", true, false}};
  for (const auto& c : cases) {
    windows.deferPainted = true;
    auto run = Opened();
    ASSERT_FALSE(windows.painted.empty()) << c.name;
    EXPECT_FALSE(run->book.SaldoIndex.IsMade(run->book)) << c.name << ": not made before the paint";
    if (c.bookFirst) {
      ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Bakker", 4.5)));
    }
    windows.RunPainted();
    EXPECT_EQ(run->book.SaldoIndex.IsMade(run->book), c.made) << c.name;
    run->SaveOnClose = false;
    run->Close();
    windows.RunPainted();
  }
}

// Opened in a year the book has no page for yet: "Ja" opens the book-years window on its first
// page, "Nee" nothing, "Annuleren" stops the question for this book.
TEST_F(Run, TheNewYearQuestionsYesOpensTheBookYearsWindow) {
  const std::string question = "De pagina met het jaar 2025 bestaat nog niet. Wilt U deze aanmaken? (Kies Annuleren "
                               "om deze controle in het vervolg uit te schakelen)";
  struct TCase {
    int answer;
    int windowsShown;
    bool askAgain;
  };
  for (const TCase c : {TCase{mrYes, 1, true}, TCase{mrNo, 0, true}, TCase{mrCancel, 0, false}}) {
    SCOPED_TRACE(c.answer);
    clock.Set(EncodeDate(2025, 1, 10) + 0.5);
    windows.calls.clear();
    host.Clear();
    host.Answer(c.answer);
    auto run = Started({book});
    run->OpenStartupFile(false);
    ASSERT_EQ(run->session.BookLoaded, 1);
    EXPECT_EQ(run->session.CurBoekjaar, 2024);
    EXPECT_EQ(host.Messages(), std::vector<std::string>{question});
    EXPECT_EQ(windows.Count("boekjaren 0"), c.windowsShown);
    if (c.windowsShown) {
      EXPECT_LT(windows.IndexOf("boekjaren 0"), windows.IndexOf("na openen"));
    }
    EXPECT_EQ(static_cast<bool>(run->book.Opties.AskForNewYear), c.askAgain);
    EXPECT_TRUE(host.AllAnswersUsed());
    run->SaveOnClose = false;  // the next case opens the book as it was
    run->Close();
  }
}

// The sample book with its source count or its transaction count zeroed, and the full book
// (every record kind filled) with the count of its transactions, its groups or its future
// transactions zeroed: every block after the count is read from the wrong place. The book is
// refused as damaged, and neither the timer nor the close writes anything over the file.
TEST_F(Run, ABookWhoseBlocksDoNotEndWithTheFileIsRefusedAndLeftAsItWas) {
  const std::string sample = test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD");
  const std::string full = test::FullBookFileBytes();
  ASSERT_FALSE(full.empty());
  const std::pair<const char*, std::string> books[] = {
      {"sample book without sources", test::ZeroedBookCount(sample, bcSources)},
      {"sample book without transactions", test::ZeroedBookCount(sample, bcTransactions)},
      {"full book without transactions", test::ZeroedBookCount(full, bcTransactions)},
      {"full book without groups", test::ZeroedBookCount(full, bcGroups)},
      {"full book without future transactions", test::ZeroedBookCount(full, bcFuture)},
  };
  for (const auto& [name, damaged] : books) {
    SCOPED_TRACE(name);
    fs::remove(book);
    test::WriteFileBytes(book, damaged);
    host.Clear();
    auto run = Started({book});
    run->OpenStartupFile(false);
    EXPECT_NE(run->session.DataFolder + run->session.DataFileName, book);
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_NE(host.Messages().front().find("Boekhouding lijkt corrupt!"), std::string::npos) << host.Messages().front();
    run->AutoSaveTick(true);
    run->SaveOnClose = true;
    run->Close();
    EXPECT_EQ(test::ReadFileBytes(book), damaged);
    EXPECT_TRUE(host.AllAnswersUsed());
  }
}

// The sample book with bytes appended after its last block opens without them; its original is
// kept beside it, and saving on close writes the book over the file, never over the kept copy.
TEST_F(Run, ABookWithBytesAfterItsLastBlockOpensAndItsOriginalStaysBesideIt) {
  fs::remove(book);
  const std::string longer = test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD") + std::string(23, 'x');
  test::WriteFileBytes(book, longer);
  host.Clear();
  auto run = Started({book});
  run->OpenStartupFile(false);
  ASSERT_EQ(run->session.DataFolder + run->session.DataFileName, book);
  EXPECT_EQ(run->session.BookLoaded, 1);
  const std::string kept = RemoveExtension(book) + "_origineel_voor_herstel.KVD";
  ASSERT_TRUE(fs::exists(kept)) << kept;
  run->SaveOnClose = true;
  run->Close();
  EXPECT_EQ(test::ReadFileBytes(kept), longer);
  EXPECT_NE(test::ReadFileBytes(book), longer);
}

TEST_F(Run, OnlyAnOpeningThatReplacesTheBookIsHeard) {
  auto run = Opened();
  fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", data + "Tweede.KVD");
  struct Case {
    std::string file;
    bool open;
    int heard;  // BookReplaced calls for this opening
  } cases[] = {
      {data + "Bestaat niet.KVD", false, 0},  // "niet gevonden": the open book stays as it was
      {data + "Tweede.KVD", true, 1},
  };
  for (const Case& c : cases) {
    const int before = listener.replaced;
    const std::string current = run->session.DataFolder + run->session.DataFileName;
    test::CountingListener counted(run->book);
    EXPECT_EQ(run->OpenBook(c.file), c.open) << c.file;
    EXPECT_EQ(listener.replaced - before, c.heard) << c.file;
    // The opening is one change: BookReplaced and nothing else, then ChangesDone once.
    EXPECT_EQ(counted.replaced, c.heard) << c.file;
    EXPECT_EQ(counted.calls, c.heard) << c.file;
    EXPECT_EQ(counted.done, c.heard) << c.file;
    EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, c.open ? c.file : current) << c.file;
  }
  EXPECT_TRUE(host.AllAnswersUsed());
}

TEST_F(Run, EveryWayToTheFirstBookIsHeardOnceAndLeavesABookCurrent) {
  fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", data + "KVVoorbeeld.KVD");
  struct Case {
    const char* what;
    std::function<void(TKVRun&)> open;
    std::string name;  // the current book afterwards
    bool withData;
  } cases[] = {
      {"the default book", [](TKVRun& r) { r.MakeDefaultBook(); }, "KASVOLO.KVD", false},
      {"the sample from the welcome window", [](TKVRun& r) { r.FirstUseChoice(3, nullptr); }, "KVVoorbeeld.KVD",
       true},
      {"an ordinary start from the welcome window", [](TKVRun& r) { r.FirstUseChoice(2, nullptr); }, "KASVOLO.KVD",
       false},
      {"a cancelled wizard", [](TKVRun& r) { r.NewBook("Nieuw", [](const std::string&) { return false; }); },
       "KASVOLO.KVD", false},
      {"a wizard that made a book",
       [this](TKVRun& r) {
         r.NewBook("Nieuw", [this, &r](const std::string& name) {
           InitBookFile(r.OpenContext, data, name);
           BookBuilder(r.book, 2024, 2024).Bron("Betaalrekening");
           return true;
         });
       },
       "Nieuw.KVD", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listener.replaced = 0;
    auto run = Started();
    c.open(*run);
    EXPECT_EQ(listener.replaced, 1);
    EXPECT_EQ(run->session.DataFolder, data);
    EXPECT_EQ(run->session.DataFileName, c.name);
    EXPECT_EQ(BookIsEmpty(run->book), !c.withData);
    EXPECT_TRUE(host.AllAnswersUsed());
    run->SaveOnClose = false;
    run->Close();
  }
}

TEST_F(Run, AfterTheFirstBookAMissingBackupFolderIsWarnedAbout) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    host.Clear();
    auto run = Started();
    if (missing) fs::remove_all(run->Folders.BackupDir);
    run->AfterFirstBook();
    ASSERT_EQ(host.Count(), missing ? 1u : 0u);
    if (missing) {
      EXPECT_EQ(host.LastBox().message, BackupDirWarning(run->Folders.BackupDir));
    }
    run->Close();
  }
}

// The run reads the bank-format table at its start, so the book's writer keeps the standard
// import file of every format, also those above 50, through each open and save.
TEST_F(Run, StandardImportFilesOfEveryBankFormatSurviveOpeningAndSaving) {
  {
    auto run = Opened();
    ASSERT_GT(run->session.BankFormats.Count(), 60) << "the run knows the bank formats";
    ASSERT_GT(run->book.IBImportFiles.size(), 60u);
    run->book.IBImportFiles[60] = data + "afschrift60.csv";
    run->book.IBImportFiles2[55] = "zoek*.csv";
    EXPECT_TRUE(run->Save(false, false, false));
    run->SaveOnClose = false;
    run->Close();
  }
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto run = Opened();
    ASSERT_GT(run->book.IBImportFiles.size(), 60u);
    EXPECT_EQ(run->book.IBImportFiles[60], data + "afschrift60.csv");
    EXPECT_EQ(run->book.IBImportFiles2[55], "zoek*.csv");
    EXPECT_TRUE(run->Save(false, false, false));  // a save of the book as opened
    run->SaveOnClose = false;
    run->Close();
  }
}

TEST_F(Run, ABookedTransactionIsSavedAndSeenWhenTheBookIsOpenedAgain) {
  {
    auto run = Opened();
    const int before = run->book.WOS.Count();
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Fietsenmaker", 123.45)));
    EXPECT_EQ(run->book.WOS.Count(), before + 1);
    windows.calls.clear();
    EXPECT_TRUE(run->Save(false, false, false));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"voor opslaan", "statusbalk", "na opslaan"}));
    EXPECT_EQ(run->session.BookLoaded, 1) << "a save that does not close leaves the book open";
    EXPECT_EQ(run->OpenState.MarkedOpenFile, book);
    run->SaveOnClose = false;
    run->Close();
  }
  auto again = Opened();
  const std::vector<Overschrijvingen> found = Booked(*again, "Fietsenmaker");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_DOUBLE_EQ(found[0].Bedrag, 123.45);
  EXPECT_EQ(found[0].Datum, EncodeDate(2024, 3, 1));
  EXPECT_EQ(listener.replaced, 2) << "each run heard its own opening";
}

TEST_F(Run, ClosingSavesTheBookAndWritesTheSettingsKey) {
  {
    auto run = Opened();
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Bij het sluiten", 10)));
    run->MainFormSettings.Width = 1111;  // the main window's bounds as it closes
    windows.calls.clear();
    run->Close();
    EXPECT_TRUE(run->Closed());
    EXPECT_LT(windows.IndexOf("zwevende vensters"), windows.IndexOf("voor opslaan"))
        << "the floating windows hand their data to the book before it is saved";
    EXPECT_EQ(windows.Count("boek verlaten"), 1);
    EXPECT_LT(windows.IndexOf("boek verlaten"), windows.IndexOf("voor opslaan"))
        << "what the worksheet holds only on the screen goes into the book before it is saved";
    EXPECT_EQ(windows.Count("statusbalk"), 0) << "a closing save leaves the status bar alone";
    EXPECT_EQ(run->session.BookLoaded, 0) << "the book is left";
    EXPECT_TRUE(run->OpenState.MarkedOpenFile.empty());
    windows.calls.clear();
    EXPECT_FALSE(run->Save(false, false, false)) << "after the close only a closing save runs";
    run->Close();
    EXPECT_TRUE(windows.calls.empty()) << "the run closes once";
  }
  TKVRegistry key(RegistryFile());
  ASSERT_TRUE(key.OpenKeyReadOnly());
  EXPECT_EQ(key.ReadInteger("Mainform Width"), 1111);
  EXPECT_EQ(key.ReadString("File 1"), "Jansen.KVD");
  key.CloseKey();

  auto again = Opened();
  EXPECT_EQ(Booked(*again, "Bij het sluiten").size(), 1u);
  EXPECT_TRUE(host.AllAnswersUsed()) << "a book closed by its run is not marked as open";
}

TEST_F(Run, ClosingWithoutSavingLeavesTheFileAsItWasAndOnlyClearsItsMarker) {
  const std::string original = test::ReadFileBytes(book);
  {
    auto run = Opened();
    EXPECT_NE(test::ReadFileBytes(book), original) << "an open book is marked in its file";
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Niet bewaard", 10)));
    run->SaveOnClose = false;
    run->Close();
    EXPECT_EQ(windows.Count("voor opslaan"), 0);
  }
  EXPECT_EQ(test::ReadFileBytes(book), original);
}

TEST_F(Run, TheTimerSavesTheBookWhenItsTimeHasComeAndTheMainWindowIsActive) {
  struct Case {
    const char* what;
    bool active;
    int64_t sinceLastSaveMs;  // beyond the book's interval when positive
    bool confirm;             // the book asks first
    int answer;               // to "Automatische Backup: ..."
    bool saved;
  } cases[] = {
      {"due, window active", true, 1, false, 0, true},
      {"not yet due", true, -60000, false, 0, false},
      {"another window in front", false, 1, false, 0, false},
      {"asked and agreed", true, 1, true, mrYes, true},
      {"asked and refused", true, 1, true, mrNo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    auto run = Opened();
    run->book.Opties.AutoBackup = true;
    run->book.Opties.BackupConfirm = c.confirm;
    run->AutoSave.Follow(true, 0);
    run->AutoSave.LastSaveMs =
        run->ElapsedMs() - static_cast<int64_t>(run->book.Opties.BackupTime) * 60000 - c.sinceLastSaveMs;
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Automatisch", 5)));
    if (c.confirm && c.active && c.sinceLastSaveMs > 0) host.Answer(c.answer);
    windows.calls.clear();
    run->AutoSaveTick(c.active);
    EXPECT_EQ(windows.Count("voor opslaan"), c.saved ? 1 : 0);
    EXPECT_TRUE(run->AutoSave.Enabled) << "the timer runs on";
    EXPECT_TRUE(host.AllAnswersUsed());
    run->SaveOnClose = false;
    run->Close();
    auto again = Opened();
    EXPECT_EQ(Booked(*again, "Automatisch").size(), c.saved ? 1u : 0u);
    again->SaveOnClose = false;
    again->Close();
  }
}

// Answers the password window with a fixed password.
class PasswordWindows : public TKVRunWindows {
public:
  explicit PasswordWindows(std::string password) : password_(std::move(password)) {}
  bool AskPassword(const std::string&, const std::string&, int, std::string& password) override {
    password = password_;
    return true;
  }

private:
  std::string password_;
};

TEST_F(Run, AProtectedBookOpensOnlyWhenTheWindowsGiveItsPassword) {
  {
    auto run = Opened();
    run->FileState.CurrentPassword = "geheim";
    run->FileState.FullPassword = "geheim";
    run->FileState.IsAESBook = true;
    run->Close();
  }
  PasswordWindows right("geheim");
  struct Case {
    const char* what;
    TKVRunWindows* windows;
    bool opened;
  } cases[] = {
      {"no windows: the question counts as cancelled", nullptr, false},
      {"the password given", &right, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKVRun run(clock);
    run.InstallWindows(c.windows);
    ASSERT_EQ(run.Start(Args({book}), 96), TStartupResult::Continue);
    run.OpenStartupFile(false);
    EXPECT_EQ(run.session.DataFileName, c.opened ? "Jansen.KVD" : "KASVOLO.KVD");
    EXPECT_EQ(BookIsEmpty(run.book), !c.opened);
    run.SaveOnClose = false;
    run.Close();
  }
}

// The windows of "Wachtwoord wijzigen" and of a backup by hand, answered as a user does.
class ProtectionWindows : public RunRecordingWindows {
public:
  std::vector<std::string> oldPasswords;  // one per showing of "Beveiligde File"; past the end: Annuleren
  bool newAes = false;                    // the AES box when "Nieuw wachtwoord" closes
  std::string newPassword;                // empty: Annuleren
  std::string backupName;                 // the name chosen in "Back-up opslaan als"; empty: Annuleren
  bool AskPassword(const std::string&, const std::string&, int, std::string& password) override {
    if (shown_ >= oldPasswords.size()) return false;
    password = oldPasswords[shown_++];
    return true;
  }
  bool AskNewPassword(bool& aes, std::string& password) override {
    if (newPassword.empty()) return false;
    aes = newAes;
    password = newPassword;
    return true;
  }
  bool AskBackupName(const std::string&, std::string& chosen) override {
    chosen = backupName;
    return !chosen.empty();
  }

private:
  std::size_t shown_ = 0;
};

// A password chosen with AES in "Wachtwoord wijzigen" is what the saved book and a backup made
// right after it hold: an AES file (its counts enciphered) that opens only with the password as
// typed, not with the same letters in another case.
TEST_F(Run, AnAesPasswordChosenByTheUserIsWhatTheSavedBookAndItsBackupHold) {
  const std::string typed = "Geheim#2027";
  const std::string backup = data + "Jansen kopie.KVU";
  struct Case {
    const char* road;
    bool backupMade;
  } cases[] = {{"saved on closing", false}, {"a backup made right after the change", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    fs::remove(book);
    fs::remove(backup);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    int32_t transactions = 0;
    {
      ProtectionWindows w;
      w.newAes = true;
      w.newPassword = typed;
      w.backupName = backup;
      TKVRun run(clock);
      run.InstallWindows(&w);
      ASSERT_EQ(run.Start(Args({book}), 96), TStartupResult::Continue);
      run.OpenStartupFile(false);
      ASSERT_EQ(run.session.BookLoaded, 1);
      transactions = run.book.WOS.Count();
      run.ChangePassword();
      EXPECT_FALSE(RunTestShown(host, "Wachtwoord is niet veranderd!"));
      if (c.backupMade) {
        ASSERT_TRUE(run.MakeBackup());
        run.SaveOnClose = false;
      }
      run.Close();
    }
    const std::string saved = c.backupMade ? backup : book;
    const std::string bytes = test::ReadFileBytes(saved);
    ASSERT_GT(bytes.size(), 1700u);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_TRUE(ReadOpties(p + kSettingsOffset).UseRijndael) << "the settings block names AES";
    EXPECT_NE(GetInt32(p + 1603), transactions) << "the counts lie enciphered after the AES header";

    // Opened again as the book it is: the password as typed opens it, the same letters in another
    // case do not (the wrong password's question is answered "Nee").
    const std::string reopened = data + "Terug.KVD";
    fs::remove(reopened);
    fs::copy_file(saved, reopened);
    for (const std::string& password : {std::string("geheim#2027"), std::string("GEHEIM#2027"), typed}) {
      SCOPED_TRACE(password);
      const bool right = password == typed;
      if (!right) host.Answer(mrNo);
      PasswordWindows w(password);
      TKVRun run(clock);
      run.InstallWindows(&w);
      ASSERT_EQ(run.Start(Args({reopened}), 96), TStartupResult::Continue);
      run.OpenStartupFile(false);
      EXPECT_EQ(run.session.DataFileName, right ? "Terug.KVD" : "KASVOLO.KVD");
      if (right) {
        EXPECT_EQ(run.book.WOS.Count(), transactions);
        EXPECT_TRUE(run.FileState.IsAESBook);
        EXPECT_EQ(run.FileState.FullPassword, typed);
      }
      run.SaveOnClose = false;
      run.Close();
    }
    EXPECT_TRUE(host.AllAnswersUsed());
  }
}

// Every password changed through "Wachtwoord wijzigen" is saved by the close and by the
// automatic save with nothing else changed, whatever part of the protection it changes: the AES
// password beyond its first 16 characters (which is all the password field holds), the whole
// password, the scheme, or the protection itself. The book then opens with the new password and
// no longer with the old one where they differ (the question after a wrong one answered "Nee").
TEST_F(Run, AChangedPasswordIsSavedByTheCloseAndByTheAutomaticSave) {
  const std::string none = kGeenWachtwoord;
  struct Case {
    const char* what;
    bool fromAes;
    std::string from;  // the no-password value: none
    bool toAes;
    std::string to;
  } cases[] = {
      {"AES long to long with the same first 16 characters", true, "Huishouden-2025-lang!", true,
       "Huishouden-2025-nieuw#"},
      {"AES to another password", true, "Huishouden-2025-lang!", true, "Geheel#Anders-2026"},
      {"AES short to short", true, "Kort#25", true, "Kort#26"},
      {"scrambler to AES with the same password", false, "Geheim#2025", true, "Geheim#2025"},
      {"none to scrambler", false, none, false, "Geheim#2025"},
      {"AES to none", true, "Huishouden-2025-lang!", false, none},
  };
  // Opens `file` in a run whose password window gives `password`: whether the book opened, and
  // whether a password was asked at all.
  struct TOpened {
    bool opened = false;
    bool asked = false;
    bool aes = false;
  };
  const auto openWith = [this](const std::string& file, const std::string& password, bool wrongAnswered) {
    class Asked : public PasswordWindows {
    public:
      using PasswordWindows::PasswordWindows;
      bool asked = false;
      bool AskPassword(const std::string& l, const std::string& f, int m, std::string& pw) override {
        asked = true;
        return PasswordWindows::AskPassword(l, f, m, pw);
      }
    } w(password);
    TOpened result;
    {
      // A host of its own: an answer a faulty opening leaves unasked stays with this case.
      ScriptedDialogHost quiet;
      if (wrongAnswered) quiet.Answer(mrNo);
      TKVRun run(clock);
      run.InstallWindows(&w);
      EXPECT_EQ(run.Start(Args({file}), 96), TStartupResult::Continue);
      run.OpenStartupFile(false);
      result.opened = run.session.DataFolder + run.session.DataFileName == file && run.book.WOS.Count() > 0;
      result.asked = w.asked;
      result.aes = run.FileState.IsAESBook;
      run.SaveOnClose = false;
      run.Close();
      EXPECT_TRUE(quiet.AllAnswersUsed()) << "asked whether to try another password";
    }
    InstallDialogHost(&host);
    return result;
  };
  // The book opened with the windows of "Wachtwoord wijzigen" answering `old` (for the
  // opening and the old password) and the new password as chosen; the password changed.
  const auto changed = [this](ProtectionWindows& w, const std::string& old, bool aes, const std::string& to) {
    if (old != kGeenWachtwoord) w.oldPasswords = {old, old};
    w.newAes = aes;
    w.newPassword = to;
    auto run = std::make_unique<TKVRun>(clock);
    run->InstallWindows(&w);
    EXPECT_EQ(run->Start(Args({book}), 96), TStartupResult::Continue);
    run->OpenStartupFile(false);
    EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book);
    host.Clear();
    run->ChangePassword();
    EXPECT_FALSE(RunTestShown(host, "Wachtwoord is niet veranderd!"));
    return run;
  };
  for (const bool autoSave : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (autoSave ? ", the automatic save" : ", the close"));
      fs::remove(book);
      fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
      // The book protected as it was, saved on purpose (the timer's settings with it).
      {
        ProtectionWindows w;
        const auto run = changed(w, none, c.fromAes, c.from);
        run->book.Opties.AutoBackup = true;
        run->book.Opties.BackupConfirm = false;
        ASSERT_TRUE(run->Save(false, false, false));
        run->SaveOnClose = false;
        run->Close();
      }
      const std::string before = test::ReadFileBytes(book);
      // Opened with the old password, the password changed, nothing else; then the close, or the
      // automatic save and a close that saves nothing.
      {
        ProtectionWindows w;
        const auto owned = changed(w, c.from, c.toAes, c.to);
        TKVRun& run = *owned;
        if (autoSave) {
          run.AutoSave.Follow(true, 0);
          run.AutoSave.LastSaveMs =
              run.ElapsedMs() - static_cast<int64_t>(run.book.Opties.BackupTime) * 60000 - 1;
          w.calls.clear();
          run.AutoSaveTick(true);
          EXPECT_EQ(w.Count("voor opslaan"), 1) << "the automatic save wrote the book";
          run.SaveOnClose = false;
        }
        run.Close();
      }
      EXPECT_TRUE(test::ReadFileBytes(book) != before) << "the book was written";
      // The new password opens it, protected as chosen.
      const TOpened withNew = openWith(book, c.to == none ? std::string("onnodig") : c.to, false);
      EXPECT_TRUE(withNew.opened);
      EXPECT_EQ(withNew.asked, c.to != none);
      EXPECT_EQ(withNew.aes, c.toAes);
      // The old one does not, where they differ.
      if (c.from != c.to && c.to != none) {
        const TOpened withOld = openWith(book, c.from == none ? std::string() : c.from, true);
        EXPECT_FALSE(withOld.opened);
      }
    }
  }
}

// Own calendar days typed in a session whose book names a read-only days file are there after a
// restart: they went to a free name beside the book, which the book names from then on, and the
// close saves the book for it although nothing else changed. The read-only file keeps its bytes.
TEST_F(Run, OwnDaysTypedBesideAReadOnlyDaysFileAreThereAfterARestart) {
  const std::string days = data + "Kalenderdagen.txt";
  const std::string kept = std::string("Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n") + "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n";
  NameReadOnlyDaysFile(days, kept);
  const auto places = [this](const TKVRun& run) {
    return TFeestdagPlaces{run.Folders.GrafOptFolder, data, run.session.DataFileName};
  };
  {
    auto run = Opened();
    LoadFeestdagen(run->Feestdagen, run->book.Kalender, run->session.Regional.UserFormatSettings);
    TFeestdagTexts before = FeestdagTexts(run->Feestdagen);
    FeestdagRec day;
    day.Omschrijving = "Trouwdag";
    SetFeestdagDatum(day, EncodeDate(2024, 6, 1));
    ASSERT_TRUE(AddEigenFeestdag(run->Feestdagen, day));
    host.Clear();
    SaveFeestdagen(run->Feestdagen, run->book.Kalender, places(*run), before);  // the editor closes
    EXPECT_EQ(host.Count(), 1u) << "the user is told where the days went";
    run->Close();
  }
  EXPECT_EQ(test::ReadFileBytes(days), kept);
  auto again = Opened();
  EXPECT_EQ(again->book.Kalender.EigenFeestdagBestand, data + "Jansen_Kalenderdagen.txt");
  EXPECT_EQ(OwnDays(*again), (std::vector<std::string>{"Eigen", "Trouwdag"}));
  again->SaveOnClose = false;
  again->Close();
}

namespace {
// Runs `session` in a child process and kills it (SIGKILL) once `session` has returned, with its
// run and book still open, as a hard end finds them. False when the child could not do its work.
bool RunKilledSession(const std::function<bool()>& session) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(ready[0]);
    // The child never returns into the test program: whatever happens, it ends here.
    char done = 'x';
    try {
      if (session()) done = 'k';
    } catch (...) {
    }
    if (write(ready[1], &done, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  // A child that hangs (a lock another thread of this process held at the fork) fails the test
  // instead of hanging the run.
  pollfd wait{ready[0], POLLIN, 0};
  char done = 0;
  const bool told = poll(&wait, 1, 120000) == 1 && read(ready[0], &done, 1) == 1;
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  const bool killed = waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return told && killed && done == 'k';
}
}  // namespace

// Own calendar days typed in a session that ends hard (SIGKILL) right after the editor closed,
// before any save of the book, are shown by the next start (which asks about the marker the
// killed session left: "Ja"), although the book file still names the read-only file they could
// not go into: beside the read-only file at the free name the program chose, or in a file the
// user chose in the editor's settings. The read-only file keeps its bytes; a later save makes the
// book name the days' file itself.
TEST_F(Run, OwnDaysTypedBesideAReadOnlyDaysFileSurviveAHardEnd) {
  const std::string days = data + "Kalenderdagen.txt";
  const std::string kept = std::string("Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n") +
                           "Eigen\t02-02-2024\t0\t0\t0\t0\t1\r\n";
  const std::string chosen = data + "Mijn dagen.txt";
  struct Case {
    const char* what;
    bool chooses;       // the user chooses another file in the editor's settings first
    std::string where;  // where the days are then
  } cases[] = {
      {"the free name beside the book", false, data + "Jansen_Kalenderdagen.txt"},
      {"a file the user chose", true, chosen},
  };
  const std::vector<std::string> both = {"Eigen", "Trouwdag"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& leftover : {days, chosen, data + "Jansen_Kalenderdagen.txt", FeestdagNoteName(book)})
      fs::remove(leftover);
    NameReadOnlyDaysFile(days, kept);
    const std::string bookBytes = test::ReadFileBytes(book);

    // The session that ends hard: the book opened, the editor shown, the other file chosen (or
    // not), a day added and the editor closed.
    ASSERT_TRUE(RunKilledSession([&]() {
      auto run = std::make_unique<TKVRun>(clock);
      if (run->Start(Args({book}), 96) != TStartupResult::Continue) return false;
      run->OpenStartupFile(false);
      if (!run->session.BookLoaded || run->book.Kalender.EigenFeestdagBestand != days) return false;
      const TFormatSettings& fs = run->session.Regional.UserFormatSettings;
      const TFeestdagPlaces places{run->Folders.GrafOptFolder, data, run->session.DataFileName};
      LoadFeestdagen(run->Feestdagen, run->book.Kalender, fs);
      TFeestdagTexts before = FeestdagTexts(run->Feestdagen);
      if (c.chooses) SetEigenFeestdagBestand(run->Feestdagen, run->book.Kalender, chosen, fs, places, before);
      FeestdagRec day;
      day.Omschrijving = "Trouwdag";
      SetFeestdagDatum(day, EncodeDate(2024, 6, 1));
      AddEigenFeestdag(run->Feestdagen, day);
      SaveFeestdagen(run->Feestdagen, run->book.Kalender, places, before);
      return run->book.Kalender.EigenFeestdagBestand == c.where;
    })) << "the killed session did not get its day written";
    EXPECT_EQ(test::ReadFileBytes(days), kept);
    EXPECT_TRUE(IsMarkedOpen(book)) << "the book is as a hard end leaves it: marked open";
    {
      std::string now = test::ReadFileBytes(book);
      now[kOpenMarkerOffset] = bookBytes[kOpenMarkerOffset];
      EXPECT_TRUE(now == bookBytes) << "the killed session wrote the book";
    }

    host.Clear();
    host.Answer(mrYes);  // open it anyway: it was a crash
    {
      auto again = Opened();
      EXPECT_TRUE(host.AllAnswersUsed()) << "the marker the killed session left was asked about";
      EXPECT_EQ(again->book.Kalender.EigenFeestdagBestand, c.where);
      EXPECT_EQ(OwnDays(*again), both);
      // A change of the book, saved at the close: the book names the days' file itself from now on.
      again->book.Opties.AskForNewYear = !again->book.Opties.AskForNewYear;
      again->Close();
    }
    EXPECT_EQ(test::ReadFileBytes(days), kept);
    auto third = Opened();
    EXPECT_FALSE(fs::exists(FeestdagNoteName(book))) << "the note went once the book named the file";
    EXPECT_EQ(third->book.Kalender.EigenFeestdagBestand, c.where);
    EXPECT_EQ(OwnDays(*third), both);
    third->SaveOnClose = false;
    third->Close();
    fs::permissions(days, fs::perms(0644));
  }
}

TEST_F(Run, YearsAddedOrDeletedThroughTheRunAreHeard) {
  TKVRun run(clock);
  run.BookEvents.Subscribe(&listener);
  BookBuilder(run.book, 2022, 2023).Bron("Betaalrekening", 1);
  host.Answer(mrCancel);  // no carry-over of the start balance
  EXPECT_EQ(run.AddBoekjaar(TNieuwBoekjaar{}, nullptr), 2024);
  EXPECT_EQ(listener.yearsChanged, 1);

  struct Case {
    int answer;  // to the question whether the years are to be deleted
    bool deleted;
    int heard;
  } cases[] = {{mrNo, false, 1}, {mrYes, true, 2}};
  for (const Case& c : cases) {
    host.Answer(c.answer);
    EXPECT_EQ(run.DeleteBoekjaren(2024, 2024, nullptr), c.deleted);
    EXPECT_EQ(listener.yearsChanged, c.heard);
  }
  EXPECT_EQ(run.book.LastBoekjaar, 2023);
  EXPECT_TRUE(host.AllAnswersUsed());
}

}  // namespace kv

namespace kv {

TEST_F(Run, NewFileSavesTheOpenBookAndMakesAnEmptyBookOfTheTypedName) {
  auto run = Opened();
  ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Voor nieuw", 10)));
  windows.newFileName = "Huishouden";
  windows.newFileOk = true;
  run->NewFile(nullptr);
  EXPECT_EQ(run->session.BookLoaded, 1);
  EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, data + "Huishouden.KVD");
  EXPECT_EQ(run->book.WOS.Count(), 0);
  EXPECT_EQ(RecentFilePath(run->RecentFiles.Files[0], data), data + "Huishouden.KVD");
  EXPECT_EQ(RecentFilePath(run->RecentFiles.Files[1], data), book);
  EXPECT_EQ(listener.replaced, 2);
  EXPECT_LT(windows.IndexOf("voor opslaan"), windows.IndexOf("nieuw bestand")) << "saved before the dialog";
  run->SaveOnClose = false;
  run->Close();
  auto again = Opened();
  EXPECT_EQ(Booked(*again, "Voor nieuw").size(), 1u) << "the book that was open was saved";
}

TEST_F(Run, NewFileWithoutANewBookOpensThePreviousBookAgain) {
  fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", data + "Bestaand.KVD");
  struct Case {
    const char* what;
    std::string name;
    bool ok;
    int answer;  // to the overwrite question; 0 for none
  } cases[] = {
      {"an existing name, Nee", "Bestaand", true, mrNo},
      {"cancelled", "", false, 0},
      {"a name no file may have", "a|b", true, 0},
  };
  for (const Case& c : cases) {
    auto run = Opened();
    windows.newFileName = c.name;
    windows.newFileOk = c.ok;
    if (c.answer) host.Answer(c.answer);
    host.Clear();
    run->NewFile(nullptr);
    EXPECT_EQ(run->session.BookLoaded, 1) << c.what;
    EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book) << c.what;
    EXPECT_GT(run->book.Bronnen.Count(), 0) << c.what;
    if (c.answer) {
      // The sample book opened again on the tests' day says after it that the computer's date
      // lies before its last booking.
      EXPECT_TRUE(
          RunTestShown(host, "Er bestaat al een file met de naam " + data + "Bestaand.KVD! Wilt U deze overschrijven?"))
          << c.what;
    }
    EXPECT_TRUE(host.AllAnswersUsed()) << c.what;
    run->SaveOnClose = false;
    run->Close();
  }
}

TEST_F(Run, TheNewFileDialogsWizardButtonRunsTheWizardWithTheTypedName) {
  auto run = Opened();
  windows.newFileName = "Via wizard";
  windows.newFileWizard = true;
  std::string asked;
  run->NewFile([&](const std::string& name) {
    asked = name;
    return false;  // cancelled: the previous book comes back
  });
  EXPECT_EQ(asked, "Via wizard");
  EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book);
}

TEST_F(Run, ARecentEntryOpensItsBookOrOffersToRemoveAMissingOne) {
  auto run = Opened();
  fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", data + "Tweede.KVD");
  // The list: Weg.KVD (missing), Tweede.KVD, Jansen.KVD.
  run->RecentFiles.Count = 3;
  run->RecentFiles.Files = {"Weg.KVD", "Tweede.KVD", "Jansen.KVD", ""};
  EXPECT_FALSE(run->OpenRecent(2504)) << "an empty entry: the open dialog is the road";

  host.Answer(mrNo);
  EXPECT_TRUE(run->OpenRecent(2501));
  EXPECT_EQ(host.LastBox().message,
            data + "Weg.KVD is niet gevonden! Wilt u dit bestand uit de Recente bestanden lijst verwijderen?");
  EXPECT_EQ(run->RecentFiles.Count, 3);
  host.Answer(mrYes);
  EXPECT_TRUE(run->OpenRecent(2501));
  EXPECT_EQ(run->RecentFiles.Count, 2);
  EXPECT_EQ(run->RecentFiles.Files[0], "Tweede.KVD");
  EXPECT_EQ(run->RecentFiles.Files[1], "Jansen.KVD");
  EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book) << "the open book stays";

  EXPECT_TRUE(run->OpenRecent(2501));
  EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, data + "Tweede.KVD");
  EXPECT_TRUE(host.AllAnswersUsed());
  run->SaveOnClose = false;
  run->Close();
}

}  // namespace kv

namespace kv {

// A copy for the older program versions holds the import files of the first 59 bank formats
// only; the original keeps all of them and is the book that is open afterwards, with what had
// not been saved before the command.
TEST_F(Run, ACompatibleCopyHoldsTheFirst59BankFormatsAndTheOriginalIsOpenAgain) {
  const std::string copy = data + "Oud.KVD";
  int formats = 0;
  {
    auto run = Opened();
    // The program knows more formats than the older versions.
    formats = kCompatibleBankFormatCount + 6;
    while (run->session.BankFormats.Count() < formats) run->session.BankFormats.Add(WBankFormat{});
    run->book.IBImportFiles.resize(static_cast<std::size_t>(formats) + 1);
    run->book.IBImportFiles2.resize(static_cast<std::size_t>(formats) + 1);
    run->book.IBImportFiles[5] = "/home/jan/bank5.csv";
    run->book.IBImportFiles[static_cast<std::size_t>(formats)] = "/home/jan/nieuwste.csv";
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Nog niet bewaard", 17.5)));

    // "Nee" changes nothing.
    host.Answer(mrNo);
    EXPECT_FALSE(ToolsSaveAs290comp(*run));
    EXPECT_FALSE(fs::exists(copy));

    host.Answer(mrYes);
    windows.saveName = copy;
    EXPECT_TRUE(ToolsSaveAs290comp(*run));
    EXPECT_TRUE(RunTestShown(host, "Originele 3.0+ bestand wordt weer geopend!"));
    EXPECT_EQ(run->session.BookLoaded, 1);
    EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book) << "the original is open again";
    EXPECT_EQ(run->FileContext.BankFormatCount, -1) << "the count is the session's again";
    EXPECT_EQ(run->book.IBImportFiles[static_cast<std::size_t>(formats)], "/home/jan/nieuwste.csv");
    EXPECT_EQ(Booked(*run, "Nog niet bewaard").size(), 1u);
    EXPECT_TRUE(host.AllAnswersUsed());
    // Both files hold the same book: they differ by the import files of the newer formats only.
    EXPECT_EQ(fs::file_size(book) - fs::file_size(copy),
              static_cast<std::uintmax_t>(formats - kCompatibleBankFormatCount) * 2 * kImportFileEntrySize);
    run->SaveOnClose = false;
    run->Close();
  }
  // The copy reads back with its transactions and the import files it holds.
  auto again = Started({copy});
  while (again->session.BankFormats.Count() < formats) again->session.BankFormats.Add(WBankFormat{});
  again->OpenStartupFile(false);
  ASSERT_EQ(again->session.BookLoaded, 1);
  EXPECT_EQ(again->session.DataFolder + again->session.DataFileName, copy);
  EXPECT_EQ(Booked(*again, "Nog niet bewaard").size(), 1u);
  EXPECT_EQ(again->book.IBImportFiles[5], "/home/jan/bank5.csv");
  ASSERT_GT(again->book.IBImportFiles.size(), static_cast<std::size_t>(formats));
  EXPECT_EQ(again->book.IBImportFiles[static_cast<std::size_t>(formats)], "");
  again->SaveOnClose = false;
  again->Close();
}

}  // namespace kv
