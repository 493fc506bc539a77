// The close of a run against what another hand did to the book's file while it was open: a close
// the user calls off keeps the session's work open, an unchanged book never writes its older copy
// over a newer file, a link put in the book's place is never written through, the next start
// opens the book where it was saved, and a book made read-only says why it keeps its marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "RunFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// What the user finds at the end of a case.
enum class TFound {
  OpenStill,  // the program runs on with the book as it was
  AtItsPlace, // the session's book written at its own name
  Chosen,     // the session's book written under the name chosen
  Left,       // the file at the book's name left as the other hand made it, nothing else written
};

const char* const kReplaceQuestion = "is veranderd sinds Kasvolo haar opende";
const char* const kLinkQuestion = "is vervangen door een koppeling naar";
const char* const kLeftAlone = "laat het nieuwere bestand staan";

// The box holding `text` that asked something; nullptr when none did.
const TShownBox* Asked(const ScriptedDialogHost& host, const std::string& text) {
  for (const TShownBox& b : host.Boxes())
    if ((b.buttons & mbNo) && b.message.find(text) != std::string::npos) return &b;
  return nullptr;
}

class RunClose : public Run {
protected:
  const std::string other = data + "Ander.KVD";    // a newer book of another computer
  const std::string chosen = data + "Gekozen.KVD";  // the name the user chooses
  int otherCount = 0;
  std::string otherBytes;

  void SetUp() override {
    // Another book: the sample with a booking of its own, saved by another run.
    fs::copy_file(book, other);
    auto run = Started({other});
    run->OpenStartupFile(false);
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Van een ander", 3)));
    otherCount = run->book.WOS.Count();
    run->Close();
    otherBytes = test::ReadFileBytes(other);
    host.Clear();
  }

  // The other book copied over the book's file, as a file manager or a sync tool replaces it.
  void ReplaceByOther() {
    fs::copy_file(other, book + ".nieuw");
    fs::rename(book + ".nieuw", book);
  }

  // The sample book fresh at the book's name (nothing at the chosen name), opened, and one
  // transaction booked; null when the booking failed.
  std::unique_ptr<TKVRun> FreshWithBooking() {
    for (const std::string& f : {book, chosen}) fs::remove(f);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    host.Clear();
    auto run = Opened();
    if (!InsertWOS(run->book, run->session, Transaction(*run, "Bloemen voor oma", 12.5))) return nullptr;
    return run;
  }

  // The run reopened on `file` (no start book: the one the start takes); how many transactions it holds.
  int CountIn(const std::string& file) {
    auto again = Started({file});
    again->OpenStartupFile(false);
    EXPECT_EQ(again->session.BookLoaded, 1) << file;
    const int n = again->book.WOS.Count();
    again->SaveOnClose = false;
    again->Close();
    return n;
  }
};

}  // namespace

// Another hand replaced the book's file while the user booked; the close asks whether to replace
// it, with the focus on "Nee" (which loses nothing). "Ja" writes the session's book at its place;
// "Nee" offers a name: a name chosen gets the book, "Annuleren" there calls the close off and the
// program runs on with the booking, the other file untouched; a second close then saves it. Only
// where nobody can answer (the desktop session ends) does the close go on without a save, as
// before.
TEST_F(RunClose, ACloseCalledOffKeepsTheSessionsWork) {
  struct Case {
    const char* what;
    int answer;           // to the replace question
    bool nameChosen;      // the name dialog that follows "Nee"
    bool userCloses;      // the user's close (else the desktop session ends)
    TFound found;
  } cases[] = {
      {"Ja", mrYes, false, true, TFound::AtItsPlace},
      {"Nee, a name chosen", mrNo, true, true, TFound::Chosen},
      {"Nee, Annuleren", mrNo, false, true, TFound::OpenStill},
      {"Nee, nobody there to choose", mrNo, false, false, TFound::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = FreshWithBooking();
    ASSERT_TRUE(run);
    const int count = run->book.WOS.Count();
    ReplaceByOther();
    host.Answer(c.answer);
    windows.saveName = c.nameChosen ? chosen : "";
    const bool closed = run->Close(c.userCloses);
    const TShownBox* question = Asked(host, kReplaceQuestion);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->buttons & mbDefaultNo) << "the focus on the road that loses nothing";
    EXPECT_TRUE(host.AllAnswersUsed());
    EXPECT_EQ(closed, c.found != TFound::OpenStill);
    EXPECT_EQ(run->Closed(), closed);
    if (c.found == TFound::OpenStill) {
      EXPECT_EQ(run->session.BookLoaded, 1) << "the book stays open";
      EXPECT_EQ(run->book.WOS.Count(), count) << "with the booking";
      EXPECT_EQ(Booked(*run, "Bloemen voor oma").size(), 1u);
      EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "the other file untouched";
      EXPECT_FALSE(fs::exists(chosen));
      // The user closes again and answers "Ja" this time: the booking is saved.
      host.Answer(mrYes);
      EXPECT_TRUE(run->Close(true));
      EXPECT_EQ(CountIn(book), count);
      continue;
    }
    run.reset();
    windows.saveName.clear();
    if (c.found == TFound::AtItsPlace) {
      EXPECT_EQ(CountIn(book), count);
    }
    if (c.found == TFound::Chosen) {
      EXPECT_EQ(CountIn(chosen), count);
      EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "the other file untouched";
    }
    if (c.found == TFound::Left) {
      EXPECT_EQ(test::ReadFileBytes(book), otherBytes);
    }
  }
}

// A book opened only to look at: another computer puts a newer book in its place meanwhile. The
// close and the automatic save write nothing and ask nothing (the close says it leaves the newer
// file alone); the file keeps the newer book and its marker. A session that did change something
// asks, with the focus on "Nee".
TEST_F(RunClose, AnUnchangedBookNeverWritesItsOlderCopyOverANewerFile) {
  for (const bool timer : {false, true}) {
    SCOPED_TRACE(timer ? "the timer's turn" : "the close");
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    if (timer) {
      // The book's own setting: saved on the timer, asking first.
      auto set = Opened();
      set->book.Opties.AutoBackup = true;
      set->book.Opties.BackupConfirm = true;
      set->Close();
    }
    auto run = Opened();
    ASSERT_FALSE(run->ChangedSinceOpened()) << "the file's transactions summed before the other hand comes";
    host.Clear();
    ReplaceByOther();
    const auto before = fs::last_write_time(book);
    if (timer) {
      ASSERT_TRUE(run->AutoSave.Enabled);
      run->AutoSave.LastSaveMs = run->ElapsedMs() - static_cast<int64_t>(run->book.Opties.BackupTime) * 60000 - 1;
      run->AutoSaveTick(true);
      EXPECT_EQ(host.Count(), 0u) << (host.Count() ? host.LastBox().message : "");
    }
    EXPECT_TRUE(run->Close(true));
    EXPECT_EQ(Asked(host, kReplaceQuestion), nullptr) << "nothing asked";
    EXPECT_EQ(host.CountHolding(kLeftAlone), 1u) << "the close says it leaves the file alone";
    EXPECT_EQ(test::ReadFileBytes(book), otherBytes) << "the newer book is there as it was";
    EXPECT_EQ(fs::last_write_time(book), before);
    run.reset();
    EXPECT_EQ(CountIn(book), otherCount);
  }
  // Changed: the question, the focus on "Nee".
  fs::remove(book);
  fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
  host.Clear();
  auto run = Opened();
  ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Bloemen voor oma", 12.5)));
  ReplaceByOther();
  host.Answer(mrNo);
  windows.saveName = chosen;
  EXPECT_TRUE(run->Close(true));
  const TShownBox* question = Asked(host, kReplaceQuestion);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->buttons & mbDefaultNo);
  EXPECT_EQ(test::ReadFileBytes(book), otherBytes);
  windows.saveName.clear();
}

// The book's file replaced by a link to another book while the user booked. The question names
// where the link points, the focus on "Nee". "Ja" puts the session's book at the book's own name
// in the link's place; "Nee" saves it under a chosen name. Either way the book the link names is
// never written; the timer's save asks the same. A save that finds the link only as it writes is
// refused with a word, the other book untouched. A book the user keeps behind a link of their
// own since the opening is saved where the link points, as always.
TEST_F(RunClose, ALinkPutInTheBooksPlaceIsNeverWrittenThrough) {
  struct Case {
    const char* what;
    bool timer;
    int answer;
    TFound found;
  } cases[] = {
      {"Ja", false, mrYes, TFound::AtItsPlace},
      {"Nee", false, mrNo, TFound::Chosen},
      {"the timer's turn, Ja", true, mrYes, TFound::AtItsPlace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto run = FreshWithBooking();
    ASSERT_TRUE(run);
    const int count = run->book.WOS.Count();
    fs::remove(book);
    fs::create_symlink(other, book);
    host.Answer(c.answer);
    windows.saveName = chosen;
    if (c.timer) {
      TimerTurn(*run);
    } else {
      EXPECT_TRUE(run->Close(true));
    }
    const TShownBox* question = Asked(host, kLinkQuestion);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->message.find(other), std::string::npos) << "it names where the link points";
    EXPECT_TRUE(question->buttons & mbDefaultNo);
    EXPECT_TRUE(host.AllAnswersUsed());
    EXPECT_EQ(test::ReadFileBytes(other), otherBytes) << "the book the link names is never written";
    if (c.timer) {
      run->SaveOnClose = false;
      run->Close();
    }
    run.reset();
    windows.saveName.clear();
    const std::string written = c.found == TFound::AtItsPlace ? book : chosen;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written))) << "a plain file at its own name";
    EXPECT_EQ(CountIn(written), count);
    if (c.found == TFound::Chosen) {
      EXPECT_TRUE(fs::is_symlink(book)) << "the link is not the program's to remove";
    }
    EXPECT_EQ(test::ReadFileBytes(other), otherBytes);
  }

  // The link put there after every look: the write itself refuses it.
  {
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    host.Clear();
    auto run = Opened();
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Bloemen voor oma", 12.5)));
    fs::remove(book);
    fs::create_symlink(other, book);
    EXPECT_FALSE(KVStoreFiles2(run->FileContext, false));
    EXPECT_EQ(host.CountHolding("staat geen gewoon bestand"), 1u);
    host.ExpectErrorReports(1);
    EXPECT_EQ(test::ReadFileBytes(other), otherBytes);
    EXPECT_TRUE(fs::is_symlink(book));
    run->SaveOnClose = false;
    run->Close();
  }

  // The user's own link, there since the opening: followed, and kept.
  {
    const std::string kept = data + "Elders.KVD";
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", kept);
    fs::create_symlink(kept, book);
    host.Clear();
    auto run = Opened();
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Bloemen voor oma", 12.5)));
    const int count = run->book.WOS.Count();
    EXPECT_TRUE(run->Close(true));
    EXPECT_EQ(Asked(host, kLinkQuestion), nullptr);
    EXPECT_TRUE(fs::is_symlink(book));
    EXPECT_EQ(CountIn(kept), count);
  }
}

// "Nee" to the replace question and a new name: the next start opens the book saved there, the
// recent books list it first, and the file another hand put at the old name is not opened (its
// opening would have rotated the household's opening backups with another book's file).
TEST_F(RunClose, TheNextStartOpensTheBookWhereItWasSaved) {
  int count = 0;
  std::string backup1;  // the household's newest opening backup
  const auto bytesIfAny = [](const std::string& f) { return fs::exists(f) ? test::ReadFileBytes(f) : std::string(); };
  {
    auto run = Opened();
    backup1 = run->Folders.BackupDir + fs::path(book).stem().string() + "_Backup1.KVU";
    ASSERT_TRUE(InsertWOS(run->book, run->session, Transaction(*run, "Bloemen voor oma", 12.5)));
    count = run->book.WOS.Count();
    run->Startup.AutoOpenLastFile = true;
    ReplaceByOther();
    host.Answer(mrNo);
    windows.saveName = chosen;
    EXPECT_TRUE(run->Close(true));
    windows.saveName.clear();
  }
  const std::string backupBytes = bytesIfAny(backup1);
  ASSERT_FALSE(backupBytes.empty());
  host.Clear();
  auto next = Started();
  ASSERT_GE(next->RecentFiles.Count, 2);
  EXPECT_EQ(RecentFilePath(next->RecentFiles.Files[0], next->Folders.StdDataFolder), chosen);
  next->OpenStartupFile(false);
  ASSERT_EQ(next->session.BookLoaded, 1);
  EXPECT_EQ(next->session.DataFolder + next->session.DataFileName, chosen);
  EXPECT_EQ(next->book.WOS.Count(), count);
  EXPECT_EQ(Booked(*next, "Bloemen voor oma").size(), 1u);
  next->SaveOnClose = false;
  next->Close();
  EXPECT_EQ(bytesIfAny(backup1), backupBytes) << "the household's backup untouched";
}

// A book made read-only while it is open and unchanged: the close writes nothing, shows no error
// box, tells in words why the marker stays, and the next opening by this user (the file writable
// again) does not take the book for one opened elsewhere, saying why; when another hand wrote the
// file meanwhile, the marker's question is asked as ever.
TEST_F(RunClose, AReadOnlyBookSaysWhyItKeepsItsMarker) {
  for (const bool writtenElsewhere : {false, true}) {
    SCOPED_TRACE(writtenElsewhere ? "written elsewhere since" : "as left");
    fs::remove(book);
    fs::copy_file(test::ShareDir() / "data" / "KVVoorbeeld.KVD", book);
    host.Clear();
    {
      auto run = Opened();
      fs::permissions(book, fs::perms(0444));
      EXPECT_TRUE(run->Close(true));
    }
    EXPECT_TRUE(host.ErrorReports().empty()) << "no error box";
    EXPECT_EQ(host.CountHolding("is alleen-lezen gemaakt terwijl Kasvolo haar open had"), 1u);
    EXPECT_TRUE(IsMarkedOpen(book));
    fs::permissions(book, fs::perms(0644));
    if (writtenElsewhere) test::WriteFileBytes(book, test::ReadFileBytes(book));
    host.Clear();
    if (writtenElsewhere) host.Answer(mrYes);
    auto next = Started({book});
    next->OpenStartupFile(false);
    EXPECT_EQ(next->session.BookLoaded, 1);
    EXPECT_EQ(host.CountHolding("staat gemarkeerd als geopend!"), writtenElsewhere ? 1u : 0u);
    EXPECT_EQ(host.CountHolding("dat teken is van uzelf"), writtenElsewhere ? 0u : 1u);
    EXPECT_TRUE(host.AllAnswersUsed());
    next->SaveOnClose = false;
    EXPECT_TRUE(next->Close(true));
    EXPECT_FALSE(IsMarkedOpen(book)) << "cleared once the file can be written";
  }
}

}  // namespace kv
