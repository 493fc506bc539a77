/*
 * Exercises the open marker of a book file and the backups made from a book, against real files in
 * a temporary folder. Each backup case builds a fresh folder, options and backup context with a
 * fixed clock, runs a backup, and then judges the result by file contents, file dates, dialog
 * boxes and the number of files left. Contents such as "boek" and "backup 1" serve as tags, so
 * that a rotation can be followed from name to name. Where the context carries a pending backup,
 * the opening copy runs on a worker and takes its final name only at settling, so those cases
 * check the folder both before and after it.
 */
#include "engine/storage/KVBackups.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "BackupCopySteps.h"
#include "ScriptedDialogHost.h"
#include "BookFileTestUtil.h"
#include "TestPaths.h"
#include "engine/platform/KVBinary.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/core/records/KVOpties.h"
#include "engine/storage/KVOptiesDefaults.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Offset of the open marker, counted from 0. It is written out here as a number of its own, so a
// shift of the header layout in the engine makes the tests fail instead of moving along with it.
constexpr std::size_t kMarker = 939;

// The plain header of a book (version, settings block, counts, password field) and some
// enciphered-looking bytes behind it.
std::string BookBytes(int32_t version, bool marked) {
  // 1960 bytes in all, so offset 939 lies well inside; a caller that cuts the result to 900 bytes
  // loses the marker.
  std::string bytes(1660 + 300, '\0');
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  PutInt32(p, version);
  // Starts at 4 to keep the version just written. Neighbouring bytes differ, so a write at a wrong
  // offset shows up. The pattern also covers offset 939 (it gives 194 there), which is why the
  // marker must be set after this loop.
  for (std::size_t i = 4; i < bytes.size(); ++i) p[i] = static_cast<uint8_t>((i * 37 + 11) & 0xFF);
  p[kMarker] = marked ? 1 : 0;
  return bytes;
}

// Holds an opening backup's copy until the test lets it go (at the latest when it goes out of
// scope, before the pending backup that waits for it).
struct TGate {
  // Must stay declared before opened, whose initialiser takes its future from this promise.
  std::promise<void> open;
  // A shared_future can be copied, which a lambda stored in a std::function needs; the copy also
  // keeps the shared state alive on the worker.
  std::shared_future<void> opened = open.get_future().share();
  bool released = false;
  void Release() {
    // A second set_value throws, and from the destructor that would end the program. The exchange
    // makes every call after the first do nothing, so an explicit Release followed by the
    // destructor is fine.
    if (!std::exchange(released, true)) open.set_value();
  }
  ~TGate() { Release(); }
};

// Dates a file at 12:00 UTC on the given day, which lets a test age a backup without waiting.
void SetDay(const fs::path& p, int year, int month, int day) {
  using namespace std::chrono;
  const sys_seconds t = sys_days{std::chrono::year{year} / month / day} + hours{12};
  // The file clock may have another epoch and tick than the system clock, so the time point is
  // converted first and then cast to the file system's own duration.
  fs::last_write_time(p, time_point_cast<fs::file_time_type::duration>(file_clock::from_sys(t)));
}

// A book marked as open, an empty backup folder and a context that points at both. The context
// holds a pointer to opties and a lambda with this, so a copied or moved fixture would still refer
// to the old one; build a new one for each case.
struct BackupFixture {
  test::TempDir dir;
  TOpties opties;
  TBackupContext ctx;
  std::string book;
  std::vector<std::string> proposals;
  std::string answer;  // "" cancels the save dialog

  BackupFixture() {
    SetDefaultOptions(opties);
    fs::create_directory(dir / "Backups");
    ctx.backupDir = (dir / "Backups").string() + "/";
    ctx.opties = &opties;
    // With the clock fixed at 20 March 2024, 10:00, both the ages of dated backups and proposed
    // names such as "mrt-2024" are predictable.
    ctx.now = EncodeDate(2024, 3, 20) + EncodeTime(10, 0, 0);
    // Stands in for the save dialog: it records each proposed name and hands back answer. It reads
    // answer at the time of the call, so a test may set it after construction.
    ctx.askBackupName = [this](const std::string& proposed, std::string& chosen) {
      proposals.push_back(proposed);
      chosen = answer;
      return !answer.empty();
    };
    book = (dir / "Huishouden.KVD").string();
    // Marked as open on purpose, so that a copy with a cleared marker can be told from a plain
    // byte copy.
    test::WriteFileBytes(book, BookBytes(-21, true));
  }
  std::string Backup(const std::string& name) const { return (dir / "Backups" / name).string(); }
};

}  // namespace

// Sets the marker through the overload with folder and name and clears it through the one with a
// full path. Comparing the whole file after clearing also proves that marking was fully undone.
TEST(OpenMarker, MarkingChangesOnlyByte939) {
  test::TempDir dir;
  const fs::path f = dir / "Huis.KVD";
  const std::string before = BookBytes(-21, false);
  test::WriteFileBytes(f, before);
  MarkFileAs(dir.Path().string() + "/", "Huis.KVD", true);
  std::string after = test::ReadFileBytes(f);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i == kMarker) continue;
    ASSERT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_EQ(after[kMarker], 1);
  EXPECT_TRUE(IsMarkedOpen(f.string()));
  MarkFileAs(f.string(), false);
  EXPECT_EQ(test::ReadFileBytes(f), before);
  EXPECT_FALSE(IsMarkedOpen(f.string()));
}

// Versions 3, -14 and -22 must be refused, as must a file cut to 900 bytes, which ends before the
// marker at 939. Refusing is silent: the file keeps its bytes and no dialog appears.
TEST(OpenMarker, FilesThatAreNoBookAreNeverWritten) {
  test::TempDir dir;
  ScriptedDialogHost host;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"positive version", BookBytes(3, false)},
      {"too old", BookBytes(-14, false)},
      {"too new", BookBytes(-22, false)},
      {"shorter than a header", BookBytes(-21, false).substr(0, 900)},
  };
  for (const Case& c : cases) {
    const fs::path f = dir / "ander.KVD";
    test::WriteFileBytes(f, c.bytes);
    MarkFileAs(f.string(), true);
    EXPECT_EQ(test::ReadFileBytes(f), c.bytes) << c.what;
  }
  // Marking a file that does not exist must not create it.
  MarkFileAs((dir / "weg.KVD").string(), true);
  EXPECT_FALSE(fs::exists(dir / "weg.KVD"));
  EXPECT_EQ(host.Count(), 0u);
}

TEST(OpenMarker, AMarkerThatAlreadyHasTheValueLeavesTheFileAlone) {
  test::TempDir dir;
  const fs::path f = dir / "Huis.KVD";
  test::WriteFileBytes(f, BookBytes(-19, true));
  // An old date makes a rewrite visible: writing even the same bytes would move the time stamp to
  // today.
  SetDay(f, 2023, 1, 1);
  const auto stamp = fs::last_write_time(f);
  MarkFileAs(f.string(), true);
  EXPECT_EQ(fs::last_write_time(f), stamp);
}

// The week is measured between the two backups, not from today. With backup 1 at 10 March, a
// backup 2 of 2 March is 8 days older and gets replaced, while one of 4 March is 6 days older and
// stays. Seen from 20 March both would be more than a week old.
TEST(Backups, TheOpeningBackupRotates) {
  struct Case {
    const char* what;
    int backup1Day;  // 0: absent
    int backup2Day;
    // Expected contents after the backup; an empty string means that no such backup is expected.
    std::string backup1After;
    std::string backup2After;
  } cases[] = {
      {"first backup", 0, 0, "boek", ""},
      {"backup 1 becomes backup 2", 1, 0, "boek", "backup 1"},
      {"backup 2 more than a week older", 10, 2, "boek", "backup 1"},
      {"backup 2 within a week", 10, 4, "boek", "backup 2"},
  };
  for (const Case& c : cases) {
    BackupFixture f;
    // Four bytes without a book header are enough here: the rotation has to copy the file whatever
    // it holds.
    test::WriteFileBytes(f.book, "boek");
    if (c.backup1Day) {
      test::WriteFileBytes(f.Backup("Huishouden_Backup1.KVU"), "backup 1");
      SetDay(f.Backup("Huishouden_Backup1.KVU"), 2024, 3, c.backup1Day);
    }
    if (c.backup2Day) {
      test::WriteFileBytes(f.Backup("Huishouden_Backup2.KVU"), "backup 2");
      SetDay(f.Backup("Huishouden_Backup2.KVU"), 2024, 3, c.backup2Day);
    }
    EXPECT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx)) << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), c.backup1After) << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup2.KVU")), c.backup2After) << c.what;
  }
}

// The opening backup of a book that is open is made by a worker under a temporary name: until it
// is settled the backups before it stay exactly as they were, so none is replaced or removed
// before the copy that follows it is on disk; settling turns the rotation as an immediate backup
// does.
TEST(Backups, AnOpeningBackupInTheMakingLeavesTheOlderOnesUntilItIsSettled) {
  struct Case {
    const char* what;
    int backup1Day;  // 0: absent
    int backup2Day;
    std::string backup1After;
    std::string backup2After;
  } cases[] = {
      {"first backup", 0, 0, "boek", ""},
      {"backup 1 becomes backup 2", 1, 0, "boek", "backup 1"},
      {"backup 2 more than a week older", 10, 2, "boek", "backup 1"},
      {"backup 2 within a week", 10, 4, "boek", "backup 2"},
  };
  for (const Case& c : cases) {
    BackupFixture f;
    TPendingBackup pending;
    // Declared after pending and so destroyed before it: when an ASSERT leaves the test early, the
    // gate opens before pending waits for its worker.
    TGate gate;  // holds the copy until the older backups are checked
    // Runs on the worker. It captures its own copy of the future and not the gate, so it does not
    // depend on the gate's lifetime.
    pending.CopyStep = [opened = gate.opened](const std::string& source, TSafeFileWriter& copy) {
      opened.wait();
      copy.CopyFrom(source);
    };
    // Setting pending is what moves the copy to a worker; the cases that leave it unset expect the
    // backup to be in place when MakeBackup2 returns.
    f.ctx.pending = &pending;
    test::WriteFileBytes(f.book, "boek");
    if (c.backup1Day) {
      test::WriteFileBytes(f.Backup("Huishouden_Backup1.KVU"), "backup 1");
      SetDay(f.Backup("Huishouden_Backup1.KVU"), 2024, 3, c.backup1Day);
    }
    if (c.backup2Day) {
      test::WriteFileBytes(f.Backup("Huishouden_Backup2.KVU"), "backup 2");
      SetDay(f.Backup("Huishouden_Backup2.KVU"), 2024, 3, c.backup2Day);
    }
    // True here means only that the copy was started: the gate is still closed, so nothing can
    // have been copied yet.
    ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx)) << c.what;
    ASSERT_TRUE(pending.Pending()) << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), c.backup1Day ? "backup 1" : "") << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup2.KVU")), c.backup2Day ? "backup 2" : "") << c.what;
    // Has to come before settling. SettleBackup waits for the copy, and this thread is the one
    // that opens the gate, so the other order would hang.
    gate.Release();
    // The book changes (a save) only after the settling: the backup holds the book as opened.
    EXPECT_TRUE(SettleBackup(pending)) << c.what;
    test::WriteFileBytes(f.book, "bewaard");
    EXPECT_FALSE(pending.Pending()) << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), c.backup1After) << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup2.KVU")), c.backup2After) << c.what;
    // Counting the files also catches a temporary copy left behind, which the checks by name would
    // miss.
    EXPECT_EQ(test::FilesIn(f.dir / "Backups"), c.backup2After.empty() ? 1u : 2u) << c.what;
    EXPECT_TRUE(SettleBackup(pending)) << c.what;  // nothing left to settle
  }
}

// An opening backup held (holdCopy: the program's start, until its window has been painted)
// begins its copy only when the task it handed over runs, or else when it is settled, dropped or
// ends: the copy is on disk whenever it was before.
TEST(Backups, AHeldOpeningCopyBeginsWhenLetGoOrWhenItIsNeeded) {
  for (const char* how : {"let go", "settled", "dropped", "ended"}) {
    BackupFixture f;
    TPendingBackup pending;
    // Atomic because the worker raises it while the test thread reads it.
    std::atomic<int> copies{0};
    pending.CopyStep = [&copies](const std::string& source, TSafeFileWriter& copy) {
      ++copies;
      copy.CopyFrom(source);
    };
    std::vector<std::function<void()>> held;
    f.ctx.pending = &pending;
    // Keeps the task instead of running it, as a program does that still has to paint its window;
    // the test decides when, or whether, it runs.
    f.ctx.holdCopy = [&held](std::function<void()> letGo) { held.push_back(std::move(letGo)); };
    test::WriteFileBytes(f.book, "boek");
    ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx)) << how;
    ASSERT_EQ(held.size(), 1u) << how;
    ASSERT_TRUE(pending.Pending()) << how;
    // Gives a copy that wrongly began at once the time to show itself in the counter.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(copies.load(), 0) << how;
    const std::string h = how;
    if (h == "let go") {
      held[0]();
      // Polls for at least a second if need be, before anything is settled, so the copy is proven
      // to start from the task itself and not from SettleBackup.
      for (int i = 0; i < 500 && copies.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      EXPECT_EQ(copies.load(), 1) << how;
      EXPECT_TRUE(SettleBackup(pending)) << how;
      EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), "boek") << how;
    } else if (h == "settled") {
      EXPECT_TRUE(SettleBackup(pending)) << how;
      EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), "boek") << how;
    } else if (h == "dropped") {
      // Dropping still lets the copy run, as the shared count of 1 below shows, but removes its
      // file afterwards.
      DropBackup(pending);
      EXPECT_EQ(test::FilesIn(f.dir / "Backups"), 0u) << how;
    } else {
      pending = TPendingBackup{};  // the session ended without settling: the copy was made
      EXPECT_EQ(test::FilesIn(f.dir / "Backups"), 1u) << how;
    }
    // Holds for all four ways: whichever comes first starts the copy, and it is made exactly once.
    EXPECT_EQ(copies.load(), 1) << how;
    EXPECT_FALSE(pending.Pending()) << how;
    held[0]();  // late: nothing happens
  }
}

// A copy that never settled (the program ended first) was waited for and keeps its temporary
// name, so no backup name holds a copy that is not on disk; the next opening removes it, and a
// second opening while a copy is made settles that one first.
TEST(Backups, AnUnsettledCopyNeverCostsAnOlderBackup) {
  BackupFixture f;
  ScriptedDialogHost host;
  TPendingBackup pending;
  f.ctx.pending = &pending;
  test::WriteFileBytes(f.book, "eerste");
  test::WriteFileBytes(f.Backup("Huishouden_Backup1.KVU"), "backup 1");
  SetDay(f.Backup("Huishouden_Backup1.KVU"), 2024, 3, 1);
  pending.CopyStep = test::SlowBackupCopy();
  ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx));
  // Replacing the object ends the old one, which waits for its copy but does not rename it. Backup
  // 1 therefore keeps its contents and the folder holds two files.
  pending = TPendingBackup{};  // the session ended without settling
  EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), "backup 1");
  ASSERT_EQ(test::FilesIn(f.dir / "Backups"), 2u);
  // The temporary name is left to the engine, so the file is found by elimination: it is the one
  // that is not backup 1.
  fs::path stale;
  for (const auto& e : fs::directory_iterator(f.dir / "Backups"))
    if (e.path().filename() != "Huishouden_Backup1.KVU") stale = e.path();
  EXPECT_EQ(test::ReadFileBytes(stale), "eerste");

  test::WriteFileBytes(f.book, "tweede");
  ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx));
  EXPECT_FALSE(fs::exists(stale));
  // The copy of the previous call is still pending here. This call settles it first, which moves
  // "backup 1" to backup 2 and puts "tweede" in backup 1, and only then starts its own.
  ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx));
  EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), "tweede");
  EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup2.KVU")), "backup 1");
  EXPECT_TRUE(SettleBackup(pending));
  EXPECT_EQ(test::FilesIn(f.dir / "Backups"), 2u);
  EXPECT_EQ(host.Count(), 0u);
}

// A copy that fails on the worker is reported when it is settled, on the caller's thread; its
// temporary file is gone and the older backups stay as they were.
TEST(Backups, AFailedOpeningCopyIsReportedWhenSettledAndReplacesNothing) {
  struct Case {
    const char* what;
    // Replaces the copying itself, so the failure arises on the worker and not in MakeBackup2,
    // which still returns true.
    TBackupCopyStep step;
  } cases[] = {
      {"the disk fills up halfway", test::FailingBackupCopy()},
      {"the book cannot be read",
       [](const std::string& source, TSafeFileWriter& copy) { copy.CopyFrom(source + ".weg"); }},
  };
  for (const Case& c : cases) {
    BackupFixture f;
    ScriptedDialogHost host;
    TPendingBackup pending;
    pending.CopyStep = c.step;
    f.ctx.pending = &pending;
    test::WriteFileBytes(f.Backup("Huishouden_Backup1.KVU"), "backup 1");
    // 10 and 1 March are 9 days apart, so a copy that succeeded would have replaced backup 2. That
    // both stay the same is due to the failure alone.
    SetDay(f.Backup("Huishouden_Backup1.KVU"), 2024, 3, 10);
    test::WriteFileBytes(f.Backup("Huishouden_Backup2.KVU"), "backup 2");
    SetDay(f.Backup("Huishouden_Backup2.KVU"), 2024, 3, 1);
    ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx)) << c.what;
    EXPECT_FALSE(SettleBackup(pending)) << c.what;
    ASSERT_EQ(host.Count(), 1u) << c.what;
    // The message must name the backup the user knows, not the temporary file that was being
    // written.
    EXPECT_NE(host.LastBox().message.find("Huishouden_Backup1.KVU"), std::string::npos) << host.LastBox().message;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup1.KVU")), "backup 1") << c.what;
    EXPECT_EQ(test::ReadFileBytes(f.Backup("Huishouden_Backup2.KVU")), "backup 2") << c.what;
    EXPECT_EQ(test::FilesIn(f.dir / "Backups"), 2u) << c.what;  // no temporary copy left
    EXPECT_FALSE(pending.Pending()) << c.what;
    // A failure is reported once: settling again finds nothing pending, returns true and shows no
    // second box.
    EXPECT_TRUE(SettleBackup(pending)) << c.what;
    EXPECT_EQ(host.Count(), 1u) << c.what;
  }
}

TEST(Backups, EveryCopyCarriesTheOpenMarkerCleared) {
  BackupFixture f;
  ScriptedDialogHost host;
  // The manual backup takes its name from this answer; the other two files checked below have
  // fixed names.
  f.answer = f.Backup("Huishouden handmatig.KVU");
  ASSERT_TRUE(MakeBackup2(f.book, bkOpening, f.ctx));
  ASSERT_TRUE(MakeBackup2(f.book, bkManual, f.ctx));
  ASSERT_TRUE(MakeBackup2(f.book, bkConversion, f.ctx));
  for (const char* name : {"Huishouden_Backup1.KVU", "Huishouden handmatig.KVU", "Huishouden_oude versie.KVU"}) {
    const std::string copy = test::ReadFileBytes(f.Backup(name));
    std::string expected = BookBytes(-21, false);
    EXPECT_EQ(copy, expected) << name;
  }
  EXPECT_TRUE(IsMarkedOpen(f.book));  // the book itself stays marked
}

// The default book is recognised in capitals and small letters alike, and a backup by its KVU
// extension, also when it lacks the "_Backup1" part.
TEST(Backups, NoRotatingPeriodicOrManualBackupOfTheDefaultBookOrABackup) {
  for (const char* name : {"KASVOLO.KVD", "kasvolo.kvd", "Huishouden_Backup1.KVU", "Oud.kvu"}) {
    BackupFixture f;
    const std::string file = (f.dir / name).string();
    test::WriteFileBytes(file, BookBytes(-21, false));
    // A usable answer, so that a refusal cannot be mistaken for a cancelled dialog.
    f.answer = f.Backup("iets.KVU");
    for (int kind : {bkOpening, bkPeriodic, bkManual}) EXPECT_FALSE(MakeBackup2(file, kind, f.ctx)) << name << kind;
    EXPECT_TRUE(f.proposals.empty()) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dir / "Backups"), fs::directory_iterator()), 0) << name;
  }
}

TEST(Backups, ThePeriodicBackupComesInTheMonthsTheFrequencyAllows) {
  // BackupFreq 3: March, June, September and December, once per month.
  for (int month = 1; month <= 12; ++month) {
    TOpties o;
    SetDefaultOptions(o);
    o.BackupFreq = 3;
    // December of the year before leaves every month of 2024 open. It also shows that the year
    // counts: December 2024 is due although the last month is 12 as well.
    o.BackupLastMonth = 12;
    o.BackupLastYear = 2023;
    EXPECT_EQ(PeriodicBackupDue(o, EncodeDate(2024, month, 15)), month % 3 == 0) << month;
  }
  TOpties o;
  SetDefaultOptions(o);
  o.BackupFreq = 3;
  o.BackupLastMonth = 3;
  o.BackupLastYear = 2024;
  EXPECT_FALSE(PeriodicBackupDue(o, EncodeDate(2024, 3, 31)));  // already made this month
  EXPECT_TRUE(PeriodicBackupDue(o, EncodeDate(2024, 6, 1)));
  // Frequencies outside 1 to 12 mean no periodic backup, even in June, which was due just above.
  // The 0 must be caught before it is used as a divisor.
  for (int freq : {0, 13, 255}) {
    o.BackupFreq = static_cast<uint8_t>(freq);
    EXPECT_FALSE(PeriodicBackupDue(o, EncodeDate(2024, 6, 1))) << freq;  // never a division by zero
  }
  // Frequency 1 would make every month due, so only the switched-off MakeBackups can explain the
  // refusal.
  o.BackupFreq = 1;
  o.MakeBackups = false;
  EXPECT_FALSE(PeriodicBackupDue(o, EncodeDate(2024, 6, 1)));
}

TEST(Backups, ThePeriodicBackupProposesTheMonthAndRemembersIt) {
  BackupFixture f;
  f.opties.BackupFreq = 1;
  // The last one was in February 2024 and the clock says March, so with frequency 1 a backup is
  // due.
  f.opties.BackupLastMonth = 2;
  f.opties.BackupLastYear = 2024;
  f.answer = f.Backup("Huishouden mrt-2024.KVU");
  ASSERT_TRUE(MakeBackup2(f.book, bkPeriodic, f.ctx));
  EXPECT_EQ(f.proposals, std::vector<std::string>{f.Backup("Huishouden mrt-2024.KVU")});
  // The month is stored in the options on success, which is what turns down the second call below
  // before any name is proposed.
  EXPECT_EQ(f.opties.BackupLastMonth, 3);
  EXPECT_EQ(f.opties.BackupLastYear, 2024);
  EXPECT_TRUE(fs::exists(f.Backup("Huishouden mrt-2024.KVU")));
  // Once per month.
  EXPECT_FALSE(MakeBackup2(f.book, bkPeriodic, f.ctx));
  EXPECT_EQ(f.proposals.size(), 1u);
}

TEST(Backups, CancellingThePeriodicBackupAsksAgainNextTime) {
  BackupFixture f;
  f.opties.BackupFreq = 1;
  f.answer = "";
  EXPECT_FALSE(MakeBackup2(f.book, bkPeriodic, f.ctx));
  EXPECT_EQ(f.proposals.size(), 1u);
  // A cancelled dialog must not record March as done; otherwise the second call would return
  // without asking.
  EXPECT_NE(f.opties.BackupLastMonth, 3);
  EXPECT_FALSE(MakeBackup2(f.book, bkPeriodic, f.ctx));
  EXPECT_EQ(f.proposals.size(), 2u);
}

TEST(Backups, TheManualBackupSavesFirstProposesTheDateAndSaysWhereItIs) {
  BackupFixture f;
  ScriptedDialogHost host;
  // Both callbacks write to this one list, so it proves the order: the book is saved before the
  // name is asked, and the backup thus holds the latest changes.
  std::vector<std::string> order;
  f.ctx.saveBook = [&] { order.push_back("opslaan"); };
  f.ctx.askBackupName = [&](const std::string& proposed, std::string& chosen) {
    order.push_back(proposed);
    chosen = proposed;
    return true;
  };
  ASSERT_TRUE(MakeBackup2(f.book, bkManual, f.ctx));
  EXPECT_EQ(order, (std::vector<std::string>{"opslaan", f.Backup("Huishouden 20-mrt-2024.KVU")}));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "De back-up is gemaakt:\r" + f.Backup("Huishouden 20-mrt-2024.KVU"));
}

TEST(Backups, AMissingBackupFolderWarnsAndMakesNone) {
  BackupFixture f;
  // This folder is never created. One warning is expected, and the result is false.
  f.ctx.backupDir = (f.dir / "weg").string() + "/";
  ScriptedDialogHost host;
  EXPECT_FALSE(MakeBackup2(f.book, bkOpening, f.ctx));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Back-up directory \"" + f.ctx.backupDir +
                "\" niet gevonden! Er worden geen back-ups gemaakt! Fout tijdens het maken het backup bestand! Controleer "
                "of de backup directory bestaat en goed ingesteld is in het instellingen scherm.");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
}

TEST(Backups, ASettingsFileIsCopiedAtMostOncePerPeriod) {
  BackupFixture f;
  const std::string ribbon = (f.dir / "ribbonSettings.csv").string();
  test::WriteFileBytes(ribbon, "nieuw");
  const std::string copy = f.Backup("ribbonSettings.csv");
  test::WriteFileBytes(copy, "oud");
  // Around ten days old: a period of 15 days leaves the copy alone, one of 9 days replaces it.
  SetDay(copy, 2024, 3, 10);  // 10 days before now
  BackupFile(ribbon, 15, f.ctx);
  EXPECT_EQ(test::ReadFileBytes(copy), "oud");
  BackupFile(ribbon, 9, f.ctx);
  EXPECT_EQ(test::ReadFileBytes(copy), "nieuw");
  // With no copy present the period does not matter: the same 15 days that blocked the copy above
  // now let it through.
  fs::remove(copy);
  BackupFile(ribbon, 15, f.ctx);
  EXPECT_EQ(test::ReadFileBytes(copy), "nieuw");
}

}  // namespace kv
