// What the close and the automatic save of a run write, and what they ask: nothing for a book the
// user left as it was opened, whatever the sessions before did to it (its file keeps its bytes and
// its time, its backup asks nothing), everything for one change; and a book whose file another
// hand deleted, renamed or replaced meanwhile is written again or the user is told and asked,
// never left unsaved without a word, and a FIFO put in its place never holds the close.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FifoGuard.h"
#include "RunFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVRegional.h"
#include "engine/mainwindow/KZRenteDatums.h"
#include "engine/platform/KVBinary.h"
#include "engine/storage/KVBookFormat.h"
#include "engine/storage/KVStoreFiles.h"
#include "engine/tools/fileinfo/KVFileInfo.h"
#include "engine/transactions/KZOSBewerkingen.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// The listed transaction halfway the book.
WOSPointer Middle(const Book& book) {
  WOSPointer p = book.FirstWOS();
  for (int i = 0; p && i < book.WOS.Count() / 2; ++i) p = p->Next();
  return p;
}

// The file's bytes and its modification time.
struct TFileNow {
  std::string bytes;
  fs::file_time_type time;
  explicit TFileNow(const std::string& path) : bytes(test::ReadFileBytes(path)), time(fs::last_write_time(path)) {}
  bool operator==(const TFileNow& o) const { return bytes == o.bytes && time == o.time; }
};

// Whether any box said something holding `text`.
bool RunSaveShown(const ScriptedDialogHost& host, const std::string& text) {
  for (const TShownBox& b : host.Boxes())
    if (b.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// Whatever the session before did to the book's transactions (a booking before the last, one at
// the end, a deletion, a date changed, a split, a booking while interest dates are shown), the
// next session that opens the book and closes it without a change, its automatic save come in
// between, writes nothing: the file keeps its bytes and its time, and nothing is asked. The
// backup the opening made, opened and closed, asks nothing and keeps its bytes and time. One
// change, and the close writes the book.
TEST_F(Run, AnUnchangedBookIsNotWrittenWhateverTheLastSessionDid) {
  struct Case {
    const char* what;
    std::function<void(TKVRun&)> session;  // what the session before did
  } cases[] = {
      {"a booking before the last",
       [](TKVRun& run) {
         const WOSPointer m = Middle(run.book);
         ASSERT_TRUE(InsertWOS(run.book, run.session,
                               BookBuilder::Filled(m->VanBron, m->NaarBron, m->Datum, 12.34, "Ervoor geboekt")));
       }},
      {"a booking at the end",
       [](TKVRun& run) {
         const WOSPointer last = run.book.WOS.Last();
         ASSERT_TRUE(InsertWOS(run.book, run.session,
                               BookBuilder::Filled(last->VanBron, last->NaarBron, last->Datum, 5.5, "Achteraan")));
       }},
      {"a deletion",
       [](TKVRun& run) { ASSERT_TRUE(DeleteOS(run.book, run.session, Middle(run.book), false, true, true, false)); }},
      {"a date changed",
       [](TKVRun& run) {
         const WOSPointer m = Middle(run.book);
         Overschrijvingen moved = *m;
         moved.BoekDatum = moved.RenteDatum = moved.Datum = run.book.FirstWOS()->Datum;
         moved.Boekjaar = static_cast<uint16_t>(YearOf(moved.Datum));
         ASSERT_TRUE(DeleteAndReinsertOS(run.book, run.session, m, moved));
       }},
      {"a split",
       [](TKVRun& run) {
         HalvesWindow window(run.book, run.session);
         ASSERT_EQ(SplitOS(run.book, run.session, Middle(run.book), window), 2);
       }},
      {"a booking while interest dates are shown",
       [](TKVRun& run) {
         RenteBoekDatumsExecute(run.book);
         ASSERT_TRUE(run.book.Opties.ShowRenteDate);
         const WOSPointer m = Middle(run.book);
         Overschrijvingen t = BookBuilder::Filled(m->VanBron, m->NaarBron, m->Datum, 7.25, "Rentedag");
         t.RenteDatum = m->Datum + 2;
         t.Datum = t.RenteDatum;
         t.Boekjaar = static_cast<uint16_t>(YearOf(t.Datum));
         ASSERT_TRUE(InsertWOS(run.book, run.session, t));
       }},
  };
  // Past the sample book's last booking, so that a booking can go at the end.
  clock.Set(EncodeDate(2025, 1, 20) + 0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    {
      host.Answer(mrCancel);  // no page for 2025, and no more questions about it
      auto run = Opened();
      c.session(*run);
      // The timer saves without asking, as the user set it in the book.
      run->book.Opties.AutoBackup = true;
      run->book.Opties.BackupConfirm = false;
      run->Close();
      EXPECT_EQ(run->session.BookLoaded, 0);
    }
    const TFileNow written(book);
    ASSERT_TRUE(written.bytes != test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD")) << "saved";
    std::string backup;
    {
      auto run = Opened();
      windows.calls.clear();
      host.Clear();
      // The timer's turn comes: nothing to save, nothing asked.
      run->AutoSave.Follow(true, 0);
      run->AutoSave.LastSaveMs = run->ElapsedMs() - static_cast<int64_t>(run->book.Opties.BackupTime) * 60000 - 1;
      EXPECT_TRUE(run->AutoSaveTick(true));
      {
        // The file as the session found it, its open marker aside.
        std::string now = test::ReadFileBytes(book);
        ASSERT_EQ(now.size(), written.bytes.size()) << "written by the timer";
        now[kOpenMarkerOffset] = written.bytes[kOpenMarkerOffset];
        EXPECT_TRUE(now == written.bytes) << "written by the timer";
      }
      run->Close();
      EXPECT_EQ(windows.Count("voor opslaan"), 0);
      EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
      EXPECT_TRUE(TFileNow(book) == written) << "written, or its time changed, by a session that changed nothing";
      backup = run->Folders.BackupDir + "Jansen_Backup1.KVU";
    }
    ASSERT_TRUE(fs::exists(backup));
    const TFileNow backupBefore(backup);
    {
      auto run = Started({backup});
      run->OpenStartupFile(false);
      ASSERT_EQ(run->session.DataFolder + run->session.DataFileName, backup);
      windows.calls.clear();
      host.Clear();
      run->Close();
      EXPECT_EQ(windows.Count("opslaan als"), 0);
      EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
      EXPECT_TRUE(TFileNow(backup) == backupBefore);
    }
    {
      auto run = Opened();
      ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Een verandering", 1)));
      run->Close();
    }
    EXPECT_TRUE(test::ReadFileBytes(book) != written.bytes) << "one change is written";
    EXPECT_TRUE(host.AllAnswersUsed());
  }
}

// The look at opening whether the book changed leaves the book as it found it: the moment of the
// last save the file information shows is the file's, also after the close looked again.
TEST_F(Run, TheLastSaveShownIsTheFilesAfterTheLook) {
  const std::string file = test::ReadFileBytes(book);
  const TDateTime savedAt = GetDouble(reinterpret_cast<const uint8_t*>(file.data()) + 4 + 2);
  auto run = Opened();
  const TFormatSettings& fs = run->session.Regional.UserFormatSettings;
  const auto shown = [&]() { return FileInfoLabels(run->book, run->session, "", fs).Opgeslagen; };
  EXPECT_EQ(shown(), SavedMomentText(savedAt, fs));
  EXPECT_FALSE(run->ChangedSinceOpened());
  EXPECT_EQ(shown(), SavedMomentText(savedAt, fs));
  run->SaveOnClose = false;
  run->Close();
}

// What the close and the automatic save skip for a book left as it was opened: the writing (the
// file keeps its bytes once its open marker is cleared), the main window's work around a save,
// and every question a save asks: the name for a backup (".KVU") or a "_BACKUP." book, whether
// an empty book's file is to be deleted, whether to save at the timer's turn. One change, and the
// close saves as before (asking for the name where it does).
TEST_F(Run, ABookLeftAsItWasOpenedIsNotWrittenAndNothingIsAsked) {
  struct Case {
    const char* what;
    const char* name;
    bool empty;
    bool asksName;  // a save asks the name to save it under
  } cases[] = {
      {"a book", "Huis.KVD", false, false},
      {"a book named as a backup copy", "Jansen_BACKUP.KVD", false, true},
      {"a backup", "Jansen.KVU", false, true},
      {"an empty book", "Leeg.KVD", true, false},
  };
  // The timer saves, asking first, as the user set it in the book.
  const auto timerAsks = [](TKVRun& run) {
    run.book.Opties.AutoBackup = true;
    run.book.Opties.BackupConfirm = true;
    ASSERT_TRUE(run.Save(false, false, false));
    run.SaveOnClose = false;
    run.Close();
  };
  timerAsks(*Opened());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = data + c.name;
    fs::remove(file);
    fs::copy_file(book, file);
    if (c.empty) {
      // Emptied and saved, kept as the user keeps it ("Nee" to deleting it).
      host.Answer(mrNo);
      auto run = Started({file});
      run->OpenStartupFile(false);
      FreeMemory(run->book, run->session);
      run->session.BookLoaded = 1;
      timerAsks(*run);
      ASSERT_TRUE(fs::exists(file));
    }
    const std::string before = test::ReadFileBytes(file);
    for (const bool changed : {false, true}) {
      SCOPED_TRACE(changed ? "one change" : "no change");
      auto run = Started({file});
      run->OpenStartupFile(false);
      ASSERT_EQ(run->session.DataFolder + run->session.DataFileName, file);
      windows.calls.clear();
      host.Clear();
      if (!changed) {
        // The timer's turn comes: nothing to save, nothing asked.
        run->AutoSave.Follow(true, 0);
        run->AutoSave.LastSaveMs = run->ElapsedMs() - static_cast<int64_t>(run->book.Opties.BackupTime) * 60000 - 1;
        EXPECT_TRUE(run->AutoSaveTick(true));
      }
      if (changed) {
        if (c.empty) break;  // an empty book's change makes it a book: another test's ground
        ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Een verandering", 1)));
        windows.saveName = data + "Gekozen.KVD";
      }
      run->Close();
      if (!changed) {
        EXPECT_EQ(windows.Count("voor opslaan"), 0);
        EXPECT_EQ(windows.Count("opslaan als"), 0);
        EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
        EXPECT_TRUE(test::ReadFileBytes(file) == before) << "written at the close";
      } else {
        EXPECT_EQ(windows.Count("voor opslaan"), 1);
        // A backup and a "_BACKUP." book are saved under a name the user gives.
        EXPECT_EQ(windows.Count("opslaan als"), c.asksName ? 1 : 0);
        EXPECT_TRUE(test::ReadFileBytes(c.asksName ? data + "Gekozen.KVD" : file) != before);
      }
      windows.saveName.clear();
      fs::remove(data + "Gekozen.KVD");
    }
    EXPECT_TRUE(host.AllAnswersUsed());
  }
}

// The book's file deleted, renamed, replaced by another book, changed by another program, or
// replaced by a FIFO while the book is open (unchanged, or with bookings where another hand's file
// stands there: an unchanged book leaves such a file alone, KVRunCloseTest). The close writes the
// book at its place when nothing stands there any more, and says so; it asks before it writes over
// a file another hand put there ("Ja" writes over it, "Nee" saves the book under a name the user
// chooses and leaves that file alone); it never opens the FIFO, says why it cannot write there and offers
// another place ("Ja": the name chosen; "Nee": nothing written, as its question says). The timer's
// save does the same. Nothing waits on the FIFO, and nothing is left unsaved without a word.
TEST_F(Run, ABookWhoseFileWentAwayIsWrittenOrTheUserIsTold) {
  enum class TEnd { AtItsPlace, Chosen, Nothing };
  const std::string other = data + "Ander.KVD";
  const std::string chosen = data + "Gekozen.KVD";
  const std::string renamed = data + "Hernoemd.KVD";
  // Another book: the sample with a booking of its own.
  fs::copy_file(book, other);
  int otherCount = 0;
  {
    auto run = Started({other});
    run->OpenStartupFile(false);
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Van een ander", 3)));
    otherCount = run->book.WOS.Count();
    run->Close();
  }
  const std::string otherBytes = test::ReadFileBytes(other);
  std::unique_ptr<test::FifoGuard> fifo;
  struct Case {
    const char* what;
    std::function<void()> meddle;
    bool timer;         // the timer's turn instead of the close
    bool booked;        // the user booked two transactions first
    int answer;         // to the question, 0: none asked
    TEnd end;
    const char* told;   // what the user hears
  } cases[] = {
      {"deleted", [&] { fs::remove(book); }, false, false, 0, TEnd::AtItsPlace, "stond niet meer op haar plaats"},
      {"deleted, the timer's turn", [&] { fs::remove(book); }, true, false, 0, TEnd::AtItsPlace,
       "stond niet meer op haar plaats"},
      {"renamed", [&] { fs::rename(book, renamed); }, false, false, 0, TEnd::AtItsPlace, "stond niet meer op haar plaats"},
      {"replaced by another book, Ja",
       [&] {
         fs::copy_file(other, book + ".nieuw");
         fs::rename(book + ".nieuw", book);
       },
       false, true, mrYes, TEnd::AtItsPlace, "is veranderd sinds Kasvolo haar opende"},
      {"replaced by another book, Nee",
       [&] {
         fs::copy_file(other, book + ".nieuw");
         fs::rename(book + ".nieuw", book);
       },
       false, true, mrNo, TEnd::Chosen, "is veranderd sinds Kasvolo haar opende"},
      {"changed in place by another program",
       [&] { test::WriteFileBytes(book, test::ReadFileBytes(book) + "x"); }, false, true, mrYes, TEnd::AtItsPlace,
       "is veranderd sinds Kasvolo haar opende"},
      {"replaced by a FIFO, Ja",
       [&] {
         fs::remove(book);
         fifo = std::make_unique<test::FifoGuard>(book);
       },
       false, false, mrYes, TEnd::Chosen, "staat geen gewoon bestand"},
      {"replaced by a FIFO, Nee",
       [&] {
         fs::remove(book);
         fifo = std::make_unique<test::FifoGuard>(book);
       },
       false, false, mrNo, TEnd::Nothing, "staat geen gewoon bestand"},
      {"replaced by a FIFO, the timer's turn",
       [&] {
         fs::remove(book);
         fifo = std::make_unique<test::FifoGuard>(book);
       },
       true, false, 0, TEnd::Nothing, "staat geen gewoon bestand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fifo.reset();
    for (const std::string& f : {book, chosen, renamed}) fs::remove(f);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    int count = 0;
    {
      auto run = Opened();
      if (c.booked) {
        ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Eigen boeking", 4)));
        ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Eigen boeking", 5)));
      }
      count = run->book.WOS.Count();
      ASSERT_NE(count, otherCount);
      c.meddle();
      if (fifo) {
        ASSERT_TRUE(fifo->Made());
      }
      const std::string renamedBefore = fs::exists(renamed) ? test::ReadFileBytes(renamed) : "";
      host.Clear();
      windows.saveName = chosen;
      if (c.answer) host.Answer(c.answer);
      if (c.timer) {
        TimerTurn(*run);
        EXPECT_TRUE(RunSaveShown(host, c.told)) << (host.Count() ? host.LastBox().message : "nothing said");
        if (c.end == TEnd::AtItsPlace) {
          EXPECT_TRUE(fs::is_regular_file(book)) << "written by the timer";
        }
        run->SaveOnClose = false;
      }
      run->Close();
      if (!c.timer) {
        EXPECT_TRUE(RunSaveShown(host, c.told)) << (host.Count() ? host.LastBox().message : "nothing said");
      }
      host.ExpectErrorReports(host.ErrorReports().size());
      EXPECT_TRUE(host.AllAnswersUsed());
      if (!renamedBefore.empty()) {
        EXPECT_EQ(test::ReadFileBytes(renamed), renamedBefore) << "the renamed file is left";
      }
      if (fifo) {
        EXPECT_FALSE(fifo->Blocked()) << "something waited on the FIFO";
        EXPECT_TRUE(fifo->StillThere()) << "the FIFO is not the program's to replace";
      }
    }
    fifo.reset();
    windows.saveName.clear();
    // What the user finds afterwards.
    const std::string written = c.end == TEnd::AtItsPlace ? book : c.end == TEnd::Chosen ? chosen : "";
    if (c.end == TEnd::Chosen && fs::exists(book) && std::string(c.what).find("another book") != std::string::npos) {
      EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "the other book is left as it was";
    }
    if (c.end == TEnd::Nothing) {
      EXPECT_FALSE(fs::exists(chosen));
    }
    if (written.empty()) continue;
    ASSERT_TRUE(fs::is_regular_file(written));
    host.Clear();
    auto again = Started({written});
    again->OpenStartupFile(false);
    ASSERT_EQ(again->session.BookLoaded, 1);
    EXPECT_EQ(again->book.WOS.Count(), count) << "the book of the session is there";
    EXPECT_EQ(host.CountHolding("gemarkeerd als geopend"), 0u) << "left unmarked";
    again->SaveOnClose = false;
    again->Close();
  }
}

}  // namespace kv
