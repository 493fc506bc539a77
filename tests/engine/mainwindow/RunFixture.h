// The run of the tests that start the program without windows: a user's machine with the sample
// book, the windows that only write down what they are asked, and a listener of the book's
// channel. Shared by the run's test files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "UserMachine.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KVFeestdagen.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/mainwindow/KVRun.h"
#include "engine/platform/KVClock.h"
#include "engine/transactions/KZOSBewerkingen.h"

namespace kv {

namespace {

// The windows of a run that only write down what they are asked.
class RunRecordingWindows : public TKVRunWindows {
public:
  std::vector<std::string> calls;
  void BuildWorksheet() override { calls.push_back("werkblad"); }
  void AfterOpen() override { calls.push_back("na openen"); }
  void ShowBoekjaren(int page) override { calls.push_back("boekjaren " + std::to_string(page)); }
  void UpdateMainActions() override { calls.push_back("acties"); }
  void UpdateStatusBar() override { calls.push_back("statusbalk"); }
  void BeforeLeavingBook() override { calls.push_back("boek verlaten"); }
  void BeforeSave() override { calls.push_back("voor opslaan"); }
  void AfterSave() override { calls.push_back("na opslaan"); }
  void HideFloatingWindows() override { calls.push_back("zwevende vensters"); }
  // With deferPainted the work an opening leaves until its worksheet is painted waits in
  // `painted` (as the main window keeps it until its paint) instead of running at once.
  bool deferPainted = false;
  std::vector<std::function<void()>> painted;
  void AfterPainted(std::function<void()> task) override {
    if (deferPainted)
      painted.push_back(std::move(task));
    else
      task();
  }
  void RunPainted() {
    std::vector<std::function<void()>> tasks;
    tasks.swap(painted);
    for (auto& t : tasks) t();
  }
  // The password window at an opening: what the user types; empty: Cancel.
  std::string password;
  bool AskPassword(const std::string& /*label*/, const std::string& /*fileName*/, int /*maxLength*/,
                   std::string& typed) override {
    typed = password;
    return !password.empty();
  }
  // The new-file dialog: what the user types and whether OK or the wizard button closes it.
  std::string newFileName;
  bool newFileOk = false;
  bool newFileWizard = false;
  bool AskNewFileName(std::string& name, bool& wizard) override {
    calls.push_back("nieuw bestand");
    name = newFileOk || newFileWizard ? newFileName : "";
    wizard = newFileWizard;
    return newFileOk;
  }
  // The save dialog: the full name the user chooses; empty: Cancel.
  std::string saveName;
  bool AskSaveName(const std::string& /*folder*/, const std::string& /*name*/, std::string& chosen) override {
    calls.push_back("opslaan als");
    chosen = saveName;
    return !saveName.empty();
  }
  // The version-check window: its modal result.
  int versionAnswer = mrCancel;
  int VersionCheckWindow(bool automatic) override {
    calls.push_back(automatic ? "versiecontrole automatisch" : "versiecontrole");
    return versionAnswer;
  }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  std::size_t IndexOf(const std::string& call) const {
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
  }
};

// The date a booking is listed by, as the entry window sets it: the interest date while the book
// is shown by interest dates, else the booking date.
void ListedBy(const Book& book, Overschrijvingen& t) {
  t.Datum = book.Opties.ShowRenteDate ? t.RenteDatum : t.BoekDatum;
  t.Boekjaar = static_cast<uint16_t>(YearOf(t.Datum));
}

// The entry window as a split drives it: each part the user types stored where the split offers
// it, half of what is left the first time and the rest the second.
class HalvesWindow : public TOSEntryWindow {
public:
  HalvesWindow(Book& book, const Session& session) : book_(book), session_(session) {}
  uint8_t CreateOS(const TCreateOSFields& f) override {
    if (parts_ == 2) return Stopped;
    const double bedrag = parts_ == 0 ? Round2Decimals(f.Bedrag / 2) : f.Bedrag;
    ++parts_;
    Overschrijvingen r = BookBuilder::Filled(f.VanBron, f.NaarBron, f.BoekDatum, bedrag, f.Omschrijving);
    r.RenteDatum = f.RenteDatum;
    ListedBy(book_, r);
    return InsertWOS(book_, session_, r, &f.At) ? Stored : Failed;
  }

private:
  Book& book_;
  const Session& session_;
  int parts_ = 0;
};

// Hears what the run tells its book's channel.
class ChannelListener : public TBookListener {
public:
  int replaced = 0;
  int yearsChanged = 0;
  void BookReplaced() override { ++replaced; }
  void YearsChanged() override { ++yearsChanged; }
};

// A user's machine: the home folder with the data folder the settings key names, the sample
// book copied into it as "Jansen.KVD", and the program's folder.
class Run : public ::testing::Test, protected test::UserMachine {
protected:
  TStartArguments Args(std::vector<std::string> params) const {
    TStartArguments a;
    a.Params = std::move(params);
    a.ExeFolder = (dir / "prog").string() + "/";
    a.BuildShareFolder = test::ShareDir().string() + "/";
    a.RegistryFile = RegistryFile();
    a.Clock = &clock;
    return a;
  }

  // A run started with `params` on the command line, with the recording windows and listener.
  std::unique_ptr<TKVRun> Started(std::vector<std::string> params = {}) {
    auto run = std::make_unique<TKVRun>(clock);
    run->InstallWindows(&windows);
    run->BookEvents.Subscribe(&listener);
    EXPECT_EQ(run->Start(Args(std::move(params)), 96), TStartupResult::Continue);
    return run;
  }

  // A run with `book` open as the first book.
  std::unique_ptr<TKVRun> Opened() {
    auto run = Started({book});
    run->OpenStartupFile(false);
    EXPECT_EQ(run->session.BookLoaded, 1);
    EXPECT_EQ(run->session.DataFolder + run->session.DataFileName, book);
    return run;
  }

  // The automatic save's turn come, saving on the timer without asking first.
  static void TimerTurn(TKVRun& run) {
    run.book.Opties.AutoBackup = true;
    run.book.Opties.BackupConfirm = false;
    run.AutoSave.Follow(true, 0);
    run.AutoSave.LastSaveMs = run.ElapsedMs() - static_cast<int64_t>(run.book.Opties.BackupTime) * 60000 - 1;
    run.AutoSaveTick(true);
  }

  // The transactions of the run's book with description `omschrijving`.
  static std::vector<Overschrijvingen> Booked(const TKVRun& run, const std::string& omschrijving) {
    std::vector<Overschrijvingen> found;
    for (WOSPointer p = run.book.FirstWOS(); p; p = p->Next())
      if (p->Omschrijving == omschrijving) found.push_back(*p);
    return found;
  }

  // A payment in 2024 from the book's first bank account to its first variable expense.
  static Overschrijvingen Transaction(const TKVRun& run, const std::string& omschrijving, double bedrag) {
    const auto first = [&run](uint8_t type) {
      for (int i = 1; i <= run.book.Bronnen.Count(); ++i)
        if (run.book.Bronnen[i].Brontype == type && run.book.Bronnen[i].SubPagina[YearSlot(2024)] != 0) return i;
      return 0;
    };
    const int bank = first(1);
    const int uitgaven = first(6);
    EXPECT_NE(bank, 0) << "the sample book has a bank account in 2024";
    EXPECT_NE(uitgaven, 0) << "the sample book has a variable expense in 2024";
    return BookBuilder::Tx(bank, uitgaven, EncodeDate(2024, 3, 1), bedrag, omschrijving);
  }

  // The book saved naming the own-days file `days`, which holds `text` and is then set read-only
  // (0444) by the user.
  void NameReadOnlyDaysFile(const std::string& days, const std::string& text) {
    test::WriteFileBytes(days, text);
    std::filesystem::permissions(days, std::filesystem::perms(0444));
    auto run = Opened();
    run->book.Kalender.EigenFeestdagBestand = days;
    ASSERT_TRUE(run->Save(false, false, false));
    run->SaveOnClose = false;
    run->Close();
  }
  // The own days of the run's table, read anew from the files its book names.
  static std::vector<std::string> OwnDays(TKVRun& run) {
    LoadFeestdagen(run.Feestdagen, run.book.Kalender, run.session.Regional.UserFormatSettings);
    std::vector<std::string> own;
    for (int nr = 1; nr <= run.Feestdagen.Count(); ++nr)
      if (!run.Feestdagen.Item(nr).Standaard) own.push_back(run.Feestdagen.Item(nr).Omschrijving);
    return own;
  }

  TFixedClock clock{EncodeDate(2024, 6, 15) + 0.5};
  ScriptedDialogHost host;
  RunRecordingWindows windows;
  ChannelListener listener;
};

}  // namespace

// Whether `message` was shown (the sample book read again on the tests' day adds its own word
// about the computer's date after it).
inline bool RunTestShown(const ScriptedDialogHost& host, const std::string& message) {
  for (const TShownBox& b : host.Boxes())
    if (b.message == message) return true;
  return false;
}

}  // namespace kv
