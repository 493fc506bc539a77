#include "engine/storage/KVOpenBook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "BackupCopySteps.h"
#include "BookBuilder.h"
#include "BookFileTestUtil.h"
#include "FifoGuard.h"
#include "OpenBookFixture.h"
#include "engine/platform/KVSafeFile.h"
#include "engine/storage/KVBackups.h"
#include "engine/storage/KVFeestdagNote.h"
#include "engine/storage/KVImportedRecFile.h"
#include "engine/storage/KVStartupFile.h"
#include "engine/storage/KVStoreFiles.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

using test::Rec;
using test::Src;
using test::OpenFixture;
using test::TImageContent;

// A source in the layout of books before version -20.
std::vector<uint8_t> OpenBookOldSource(const std::string& naam, uint8_t type, std::initializer_list<int> years) {
  std::vector<uint8_t> s(6646, 0);
  PutShortString(s.data() + 4, 40, naam);
  for (int y : years) s[static_cast<std::size_t>(400 + y - 1980)] = 1;
  s[5796] = type;
  return s;
}

// A book of one bank account and one expense source, active in `years`.
TImageContent OpenBookSmallBook(std::initializer_list<int> years = {2024}, int32_t version = -21) {
  TImageContent c;
  c.version = version;
  c.opties = test::TestOpties();
  if (version <= -20)
    c.sources = {Rec(Src("Betaalrekening", 1, years)), Rec(Src("Boodschappen", 6, years))};
  else
    c.sources = {OpenBookOldSource("Betaalrekening", 1, years), OpenBookOldSource("Boodschappen", 6, years)};
  return c;
}

const char* const kMarkedQuestionEnd =
    " staat gemarkeerd als geopend! Een boekhouding meer dan 1 keer openen kan tot dataverlies leiden!\r\rDeze "
    "melding kan ook het gevolg zijn van een computer en/of Kasvolo crash. In dat geval kunt u deze melding negeren "
    "en op Ja klikken.\r\rWilt u de boekhouding toch openen?";

}  // namespace

TEST(BookVersion, OnlyVersions15To21AreOpened) {
  struct Case {
    int32_t version;
    std::string message;
  } cases[] = {
      {1, "\"a.KVD\" heeft een niet ondersteund versienummer!\rDit is geen Kasvolo boekhouding-bestand of het bestand "
          "is corrupt.\rProbeer in dat geval een backup te openen op de bestands-tab!\r\rBestandsversie: -1 "
          "Ondersteunde versienummers 15 t/m 21"},
      {-22, "\"a.KVD\" is geen geldige Kasvolo datafile (KVD)!\rU gebruikt waarschijnlijk een oude versie van Kasvolo! "
            "Controleer of u meerdere Kasvolo versies op uw PC heeft geinstalleerd!\r\rBestandsversie: 22 "
            "Ondersteunde versienummers 15 t/m 21"},
      {-14, "\"a.KVD\" is gemaakt met een te oude versie van Kasvolo en kan niet geopend met deze versie van Kasvolo!"
            "\rProbeer dit bestand eerst te openen met Kasvolo 2.4.9 en daarna pas met de huidige Kasvolo versie !"
            "\r\rBestandsversie: 14 Ondersteunde versienummers 15 t/m 21"},
      {0, "\"a.KVD\" is gemaakt met een te oude versie van Kasvolo en kan niet geopend met deze versie van Kasvolo!"
          "\rProbeer dit bestand eerst te openen met Kasvolo 2.4.9 en daarna pas met de huidige Kasvolo versie !"
          "\r\rBestandsversie: 0 Ondersteunde versienummers 15 t/m 21"},
  };
  for (const Case& c : cases) {
    ScriptedDialogHost host;
    EXPECT_FALSE(CheckDataFileVersion("a.KVD", c.version)) << c.version;
    ASSERT_EQ(host.Count(), 1u) << c.version;
    EXPECT_EQ(host.LastBox().message, c.message);
    EXPECT_EQ(host.LastBox().caption, "Fout");
  }
  ScriptedDialogHost host;
  for (int32_t v = -21; v <= -15; ++v) EXPECT_TRUE(CheckDataFileVersion("a.KVD", v)) << v;
  EXPECT_EQ(host.Count(), 0u);
}

TEST(BookTest, ABookMarkedAsOpenAsksFirst) {
  OpenFixture f;
  TImageContent c = OpenBookSmallBook();
  c.opties.FileOpened = true;
  const std::string path = f.Write("Huis.KVD", c);
  f.host.Answer(mrNo);
  EXPECT_TRUE(KVDFileOpen(path));
  EXPECT_EQ(f.host.LastBox().message, "De boekhouding " + path + kMarkedQuestionEnd);
  f.host.Answer(mrYes);
  EXPECT_FALSE(KVDFileOpen(path));
  // The program's own open book asks nothing.
  TOpenBookState session;
  session.MarkedOpenFile = path;
  EXPECT_FALSE(KVDFileOpen(path, &session));
  EXPECT_EQ(f.host.Count(), 2u);
}

TEST(BookTest, UnreadableFilesAreReportedAndRefused) {
  OpenFixture f;
  test::WriteFileBytes(f.Path("kort.KVD"), std::string("\xEB\xFF\xFF\xFF", 4) + std::string(100, 'x'));
  EXPECT_TRUE(KVDFileOpen(f.Path("kort.KVD")));
  EXPECT_EQ(f.host.LastBox().message.rfind("Fout bij het openen van/lezen uit bestand: " + f.Path("kort.KVD"), 0), 0u);
  EXPECT_TRUE(KVDFileOpen(f.Path("weg.KVD")));
  EXPECT_EQ(f.host.Count(), 2u);
}

// Opening a backup leaves the open book, which saves it: the user is told before it happens.
// Opening another book says nothing.
TEST(OpenBook, OpeningABackupSaysTheOpenBookIsSavedFirst) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  const std::string other = f.Write("Ander.KVD", OpenBookSmallBook());
  const std::string backup = f.Write("Huis 20-mrt-2024.KVU", OpenBookSmallBook());
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  f.host.Clear();
  ASSERT_TRUE(OpenNamedBook(f.ctx, other));
  EXPECT_EQ(f.host.Count(), 0u) << (f.host.Count() ? f.host.LastBox().message : "");
  ASSERT_TRUE(OpenNamedBook(f.ctx, backup));
  ASSERT_GE(f.host.Count(), 1u);
  EXPECT_EQ(f.host.Boxes()[0].message,
            "Voordat de back-up " + backup + " wordt geopend, wordt de huidige boekhouding " + other + " opgeslagen.");
  EXPECT_EQ(f.Current(), backup);
}

TEST(OpenBook, OpeningReadsMarksListsAndBacksUp) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  test::WriteFileBytes(f.dir / "data" / "KVData" / "ribbonSettings.csv", "lint");
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_EQ(f.Current(), path);
  EXPECT_EQ(f.book.Bronnen.Count(), 2);
  EXPECT_EQ(f.session.CurBoekjaar, 2024);
  // The index of the transactions by source is made for the book as the opening leaves it: the
  // first window that asks for balances does not make it.
  EXPECT_TRUE(f.book.SaldoIndex.IsMade(f.book));
  EXPECT_EQ(f.open.Caption, "Kasvolo - " + path);
  EXPECT_TRUE(IsMarkedOpen(path));
  EXPECT_TRUE(IsMarkedBySession(f.open, path));
  ASSERT_EQ(f.recent.Count, 1);
  EXPECT_EQ(f.recent.Files[0], "Huis.KVD");
  // The rotating backup is made by its worker, not yet under its name; the ribbon settings are
  // kept too.
  const std::string backup = (f.dir / "data" / "Backups" / "Huis_Backup1.KVU").string();
  ASSERT_TRUE(f.state.OpeningBackup.Pending());
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_EQ(test::ReadFileBytes(f.dir / "data" / "Backups" / "ribbonSettings.csv"), "lint");
  EXPECT_EQ(f.calls, (std::vector<std::string>{"verlaten KASVOLO.KVD", "werkblad", "acties", "na openen"}));
  EXPECT_EQ(f.host.progressCaptions, std::vector<std::string>{"Boekhouding laden"});
  EXPECT_EQ(f.host.lastProgressPosition, 100);
  // The window's lines: the general line and the file from the start, then each action.
  ASSERT_FALSE(f.host.progressLines.empty());
  for (const auto& l : f.host.progressLines) {
    EXPECT_EQ(l.general, "Kasvolo Boekhouding wordt geladen.");
    EXPECT_EQ(l.file, path);
  }
  EXPECT_EQ(f.host.progressLines.front().action, "");
  EXPECT_EQ(f.host.progressLines[1].action, "Files worden geopend");
  EXPECT_EQ(f.host.progressLines.back().action, "Bestand geopend");
  // Leaving the book settles the backup, which carries the marker cleared.
  ReleaseOpenMarker(f.ctx);
  EXPECT_FALSE(f.state.OpeningBackup.Pending());
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_FALSE(IsMarkedOpen(backup));
  EXPECT_EQ(test::FilesIn(f.dir / "data" / "Backups"), 2u);  // no temporary copy left
}

// The opening backup is copied by a worker while the program goes on; every road that writes,
// renames or leaves the book, or copies it again, waits for that copy first and settles it. The
// stand-in copy is slow and fails when the book changes under it, so a road that did not wait
// shows as a reported failure and a missing backup.
TEST(OpenBook, EveryRoadThatWritesOrLeavesTheBookSettlesTheOpeningBackupFirst) {
  struct Case {
    const char* what;
    bool failingCopy;
    std::function<void(test::OpenFixture&, const std::string& path)> road;
  } cases[] = {
      {"save", false, [](test::OpenFixture& f, const std::string&) { ASSERT_TRUE(KVStoreFiles2(f.file, false)); }},
      {"closing save", false,
       [](test::OpenFixture& f, const std::string&) { ASSERT_TRUE(KVStoreFiles2(f.file, true)); }},
      {"leaving without saving", false, [](test::OpenFixture& f, const std::string&) { ReleaseOpenMarker(f.ctx); }},
      {"opening another book", false,
       [](test::OpenFixture& f, const std::string&) {
         ASSERT_TRUE(OpenNamedBook(f.ctx, f.Write("Ander.KVD", OpenBookSmallBook())));
         ASSERT_TRUE(f.state.OpeningBackup.Pending());  // the other book's own
         ReleaseOpenMarker(f.ctx);
         EXPECT_TRUE(fs::exists(f.dir / "data" / "Backups" / "Ander_Backup1.KVU"));
       }},
      {"manual backup", false,
       [](test::OpenFixture& f, const std::string& path) {
         TBackupContext b;
         b.backupDir = f.folders.BackupDir;
         b.pending = &f.state.OpeningBackup;
         b.askBackupName = [&f](const std::string&, std::string& chosen) {
           chosen = f.folders.BackupDir + "Huis handmatig.KVU";
           return true;
         };
         ASSERT_TRUE(MakeBackup2(path, bkManual, b));
         EXPECT_FALSE(f.state.OpeningBackup.Pending());
       }},
      {"save after a failed copy", true,
       [](test::OpenFixture& f, const std::string&) { ASSERT_TRUE(KVStoreFiles2(f.file, false)); }},
  };
  for (const Case& c : cases) {
    test::OpenFixture f;
    const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
    const std::string original = test::ReadFileBytes(path);
    const fs::path backups = f.dir / "data" / "Backups";
    test::WriteFileBytes(backups / "Huis_Backup1.KVU", "vorige");
    fs::last_write_time(backups / "Huis_Backup1.KVU", fs::last_write_time(path) - std::chrono::hours(24 * 30));
    f.state.OpeningBackup.CopyStep = c.failingCopy ? test::FailingBackupCopy() : test::SlowBackupCopy();
    ASSERT_TRUE(OpenNamedBook(f.ctx, path)) << c.what;
    ASSERT_TRUE(f.state.OpeningBackup.Pending()) << c.what;
    // The manual backup says where it made its copy, after anything the settling reports.
    const bool manual = std::string(c.what) == "manual backup";
    const std::size_t shown = f.host.Count() + (manual ? 1 : 0);
    c.road(f, path);
    if (manual) {
      EXPECT_EQ(f.host.LastBox().message.rfind("De back-up is gemaakt:\r", 0), 0u) << f.host.LastBox().message;
    }
    EXPECT_FALSE(f.state.OpeningBackup.Pending()) << c.what;
    if (c.failingCopy) {
      // Reported once, at the settling; nothing replaced and no temporary copy left.
      ASSERT_EQ(f.host.Count(), shown + 1) << c.what;
      const TShownBox& report = f.host.Boxes()[f.host.Count() - (manual ? 2 : 1)];
      EXPECT_NE(report.message.find("Huis_Backup1.KVU"), std::string::npos) << report.message;
      EXPECT_EQ(test::ReadFileBytes(backups / "Huis_Backup1.KVU"), "vorige") << c.what;
      EXPECT_FALSE(fs::exists(backups / "Huis_Backup2.KVU")) << c.what;
    } else {
      EXPECT_EQ(f.host.Count(), shown) << c.what << ": " << f.host.LastBox().message;
      EXPECT_TRUE(test::ReadFileBytes(backups / "Huis_Backup1.KVU") == original)
          << c.what << ": the newest backup is not the book as it was opened";
      EXPECT_EQ(test::ReadFileBytes(backups / "Huis_Backup2.KVU"), "vorige") << c.what;
    }
    for (const auto& e : fs::directory_iterator(backups)) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".KVU") << c.what << ": " << name;
    }
  }
}

// A book the reader repaired (records dropped) keeps its original beside it, unchanged and under
// a name that says so, before anything is written to it; the user is told where.
TEST(OpenBook, ARepairedBooksOriginalIsKeptBesideItBeforeTheFirstSave) {
  OpenFixture f;
  TImageContent c = OpenBookSmallBook();
  c.transactions = {Rec(BookBuilder::Tx(1, 2, EncodeDate(2024, 2, 1), 10, "goed")),
                    Rec(BookBuilder::Tx(1, 9, EncodeDate(2024, 2, 2), 10, "naar een bron die er niet is"))};
  const std::string path = f.Write("Huis.KVD", c);
  const std::string original = test::ReadFileBytes(path);
  test::WriteFileBytes(f.Path("Huis_origineel_voor_herstel.KVD"), "een eerdere");
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.book.WOS.Count(), 1);
  EXPECT_EQ(f.state.Repaired, 1);
  const std::string kept = f.Path("Huis_origineel_voor_herstel (2).KVD");
  EXPECT_EQ(f.open.KeptOriginal, kept);
  ASSERT_TRUE(fs::exists(kept));
  EXPECT_EQ(test::ReadFileBytes(kept), original) << "kept before the open marker was written";
  EXPECT_EQ(test::ReadFileBytes(f.Path("Huis_origineel_voor_herstel.KVD")), "een eerdere");
  EXPECT_FALSE(f.open.RepairedOriginalNotKept);
  const std::vector<std::string> messages = f.host.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("Er zijn 1 records uit de datafiles verwijderd!", 0), 0u);
  EXPECT_EQ(messages[1], "Kasvolo heeft bij het openen records uit de boekhouding verwijderd of hersteld. Het "
                         "oorspronkelijke bestand is ongewijzigd bewaard als " +
                             kept + ".\r\rBij het opslaan wordt " + path +
                             " overschreven met de herstelde boekhouding.");

  // A sound book keeps no copy; opening it again clears what the last opening noted.
  f.host.Clear();
  const std::string sound = f.Write("Goed.KVD", OpenBookSmallBook());
  ASSERT_TRUE(OpenNamedBook(f.ctx, sound));
  EXPECT_EQ(f.state.Repaired, 0);
  EXPECT_TRUE(f.open.KeptOriginal.empty());
  EXPECT_FALSE(fs::exists(f.Path("Goed_origineel_voor_herstel.KVD")));
  EXPECT_TRUE(f.host.Messages().empty());
}

// A book with bytes after its last whole block (a copy or sync tool appended them) opens without
// them; its original is kept beside it, unchanged, before the open marker is written.
TEST(OpenBook, ABookWithBytesAfterItsLastBlockOpensAndKeepsItsOriginal) {
  OpenFixture f;
  const std::string path = f.Path("Staart.KVD");
  const std::string bytes = test::ReadFileBytes(test::ShareDir() / "data" / "KVVoorbeeld.KVD") + std::string(40, '\0');
  test::WriteFileBytes(path, bytes);
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_EQ(f.state.UnreadTail, 40u);
  const std::string kept = f.Path("Staart_origineel_voor_herstel.KVD");
  EXPECT_EQ(f.open.KeptOriginal, kept);
  EXPECT_EQ(test::ReadFileBytes(kept), bytes);
  // The tests' day, 15 June 2024, lies before the sample book's last booking: said first.
  std::vector<std::string> messages = f.host.Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].rfind("De datum van deze computer (15-06-2024) lijkt te liggen voor", 0), 0u) << messages[0];
  messages.erase(messages.begin());
  EXPECT_EQ(messages[0].rfind("Na het laatste gegevensblok van de boekhouding staan nog 40 bytes", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1].rfind("Kasvolo heeft bij het openen de boekhouding zonder de overtollige bytes gelezen. Het "
                              "oorspronkelijke bestand is ongewijzigd bewaard als " + kept + ".", 0),
            0u)
      << messages[1];
}

TEST(OpenBook, NoToTheMarkerQuestionKeepsThePreviousBookAndTheFile) {
  OpenFixture f;
  const std::string previous = f.Write("Vorig.KVD", OpenBookSmallBook());
  ASSERT_TRUE(OpenNamedBook(f.ctx, previous));
  TImageContent c = OpenBookSmallBook();
  c.opties.FileOpened = true;  // held by another program
  const std::string other = f.Write("Ander.KVD", c);
  const std::string before = test::ReadFileBytes(other);
  f.calls.clear();
  f.host.Answer(mrNo);
  EXPECT_FALSE(OpenNamedBook(f.ctx, other));
  EXPECT_EQ(f.Current(), previous);
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_EQ(f.book.Bronnen.Count(), 2);
  EXPECT_TRUE(f.calls.empty());  // the previous book was not even left
  EXPECT_TRUE(IsMarkedOpen(previous));
  EXPECT_EQ(test::ReadFileBytes(other), before);
  EXPECT_TRUE(f.host.AllAnswersUsed());
}

TEST(OpenBook, AnUnsupportedVersionIsRefusedBeforeAnyBackup) {
  OpenFixture f;
  const std::string path = f.Path("Oud.KVD");
  test::WriteFileBytes(path, test::ScrambledFile(test::BuildImage(OpenBookSmallBook({2024}, -21))));
  std::string bytes = test::ReadFileBytes(path);
  bytes[0] = static_cast<char>(-14);  // version -14
  test::WriteFileBytes(path, bytes);
  EXPECT_FALSE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.host.LastBox().message.rfind("\"" + path + "\" is gemaakt met een te oude versie", 0), 0u);
  EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
  EXPECT_EQ(test::FilesIn(f.dir / "data" / "Backups"), 0u);
  EXPECT_EQ(test::ReadFileBytes(path), bytes);
}

TEST(OpenBook, AFailedReadBringsBackThePreviousBookAndLeavesTheFileAlone) {
  OpenFixture f;
  const std::string previous = f.Write("Vorig.KVD", OpenBookSmallBook());
  ASSERT_TRUE(OpenNamedBook(f.ctx, previous));
  // A file whose counts promise more records than it holds.
  TImageContent c = OpenBookSmallBook();
  c.counts[bcTransactions] = 50;
  const std::string broken = f.Write("Kapot.KVD", c);
  const std::string before = test::ReadFileBytes(broken);
  f.calls.clear();
  EXPECT_FALSE(OpenNamedBook(f.ctx, broken));
  EXPECT_EQ(f.host.Messages().back().rfind("Fout tijdens het openen van het bestand \"" + broken +
                                               "\"! U wordt aangeraden een backup te maken van van uw backupfile en "
                                               "probeer deze vervolgens te openen. (KVOpenBkFile, ",
                                           0),
            0u);
  EXPECT_EQ(f.Current(), previous);
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_EQ(f.book.Bronnen.Count(), 2);
  EXPECT_TRUE(IsMarkedOpen(previous));
  EXPECT_EQ(test::ReadFileBytes(broken), before);
  EXPECT_FALSE(IsMarkedBySession(f.open, broken));
  EXPECT_EQ(f.recent.Files[0], "Vorig.KVD");
  EXPECT_FALSE(fs::exists(f.dir / "data" / "Backups" / "Kapot_Backup1.KVU"));
}

TEST(OpenBook, WithoutAPreviousBookAFailedOpenEndsWithTheDefaultBook) {
  OpenFixture f;
  // A protected book whose password window is cancelled.
  {
    test::TBookFiles w;
    w.session.DataFolder = f.folders.StdDataFolder;
    w.session.DataFileName = "Geheim.KVD";
    test::FillEveryKind(w);
    w.state.CurrentPassword = PasswordFieldText("Geheim2024");
    ASSERT_TRUE(KVStoreFiles2(w.ctx, true));
  }
  InstallDialogHost(&f.host);
  const std::string path = f.Path("Geheim.KVD");
  const std::string before = test::ReadFileBytes(path);
  f.file.askPassword = [](const std::string&, const std::string&, int, std::string&) { return false; };
  EXPECT_FALSE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
  EXPECT_EQ(f.session.DataFolder, f.folders.StdDataFolder);
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_EQ(f.book.Bronnen.Count(), 0);
  EXPECT_EQ(test::ReadFileBytes(path), before);
  EXPECT_TRUE(f.open.MarkedOpenFile.empty());
}

TEST(OpenBook, AFailureAfterMarkingTakesTheMarkerBack) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  bool thrown = false;
  f.ctx.windows.BuildWorksheet = [&thrown] {
    if (thrown) return;
    thrown = true;
    throw std::runtime_error("werkblad kapot");
  };
  // The backup the failed opening began is waited for and thrown away: the older one stays.
  const fs::path backups = f.dir / "data" / "Backups";
  test::WriteFileBytes(backups / "Huis_Backup1.KVU", "vorige");
  f.state.OpeningBackup.CopyStep = test::SlowBackupCopy();
  EXPECT_FALSE(OpenNamedBook(f.ctx, path));
  EXPECT_NE(f.host.Messages().back().find("(KVOpenBkFile, werkblad kapot)"), std::string::npos);
  EXPECT_FALSE(IsMarkedOpen(path));
  EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
  EXPECT_FALSE(f.state.OpeningBackup.Pending());
  EXPECT_EQ(test::ReadFileBytes(backups / "Huis_Backup1.KVU"), "vorige");
  EXPECT_EQ(test::FilesIn(backups), 1u);
}

TEST(OpenBook, ACrashedSessionsMarkerAsksOnceAndIsWrittenAgain) {
  OpenFixture f;
  TImageContent c = OpenBookSmallBook();
  c.opties.FileOpened = true;
  const std::string path = f.Write("Huis.KVD", c);
  f.host.Answer(mrYes);
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  EXPECT_TRUE(IsMarkedOpen(path));
  EXPECT_EQ(f.host.Count(), 1u);
  // Opening it again from the recent list: the marker is the program's own.
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.host.Count(), 1u);
}

TEST(OpenBook, AnOlderBookIsCopiedBeforeItIsConverted) {
  OpenFixture f;
  const std::string path = f.Write("Oud.KVD", OpenBookSmallBook({2024}, -19));
  // Books before version -20 keep their import marks beside them.
  ImportedRec header;
  header.Rekening = header.Code = kImportedRecHeaderMark;
  ImportedRec mark;
  mark.Bank = 4;
  mark.Rekening = 12;
  mark.Code = 77;
  std::string kir(18, '\0');
  WriteRecord(header, reinterpret_cast<uint8_t*>(kir.data()));
  WriteRecord(mark, reinterpret_cast<uint8_t*>(kir.data()) + 9);
  test::WriteFileBytes(f.Path("Oud.KIR"), kir);
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  const std::string copy = f.folders.BackupDir + "Oud_oude versie.KVU";
  EXPECT_EQ(f.host.Messages()[0], "Uw Boekhouding wordt omgezet naar het 0.1.0.0 formaat. Er is een back-up gemaakt van "
                                  "uw oude boekhouding onder de naam " + copy + "!");
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(test::ReadFileBytes(copy).substr(0, 4), std::string("\xED\xFF\xFF\xFF", 4));
  ASSERT_EQ(f.book.ImportedRecs.Count(), 2);
  EXPECT_EQ(f.book.ImportedRecs[2].Code, 77);
}

TEST(OpenBook, AFailedConversionBackupAsksWhetherToGoOn) {
  for (int answer : {mrNo, mrYes}) {
    OpenFixture f;
    const std::string path = f.Write("Oud.KVD", OpenBookSmallBook({2024}, -18));
    fs::remove_all(f.dir / "data" / "Backups");
    f.host.Answer(answer);
    EXPECT_EQ(OpenNamedBook(f.ctx, path), answer == mrYes);
    const std::vector<std::string> m = f.host.Messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[1], "Uw boekhouding moet omgezet worden naar het 0.1.0.0 formaat. Echter het maken van de back-up " +
                        f.folders.BackupDir +
                        "Oud_oude versie.KVU is mislukt! Wilt u toch doorgaan met het openen en omzetten van uw "
                        "boekhouding?");
    EXPECT_EQ(f.session.DataFileName, answer == mrYes ? "Oud.KVD" : "KASVOLO.KVD");
  }
}

TEST(OpenBook, AMissingCurrentYearIsOfferedOrSwitchedOff) {
  struct Case {
    int answer;
    bool boekjaren;
    bool askAfter;
  } cases[] = {{mrYes, true, true}, {mrNo, false, true}, {mrCancel, false, false}};
  for (const Case& c : cases) {
    OpenFixture f;
    TImageContent img = OpenBookSmallBook({2022, 2023});
    img.opties.AskForNewYear = true;
    const std::string path = f.Write("Huis.KVD", img);
    f.host.Answer(c.answer);
    ASSERT_TRUE(OpenNamedBook(f.ctx, path));
    EXPECT_EQ(f.session.CurBoekjaar, 2023);
    EXPECT_EQ(f.host.LastBox().message, "De pagina met het jaar 2024 bestaat nog niet. Wilt U deze aanmaken? (Kies "
                                        "Annuleren om deze controle in het vervolg uit te schakelen)");
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "boekjaren") == 1, c.boekjaren);
    EXPECT_EQ(f.book.Opties.AskForNewYear, c.askAfter);
  }
}

TEST(OpenBook, TheDefaultBookGetsNoBackups) {
  OpenFixture f;
  const std::string path = f.Write("KASVOLO.KVD", OpenBookSmallBook());
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(test::FilesIn(f.dir / "data" / "Backups"), 0u);
  EXPECT_EQ(f.recent.Count, 0);
}

TEST(OpenBook, AReadOnlyBookIsRefusedWithItsOwnMessage) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  chmod(path.c_str(), 0444);
  EXPECT_FALSE(OpenNamedBook(f.ctx, path));
  EXPECT_EQ(f.host.LastBox().message,
            "Kasvolo datafile \"" + path + "\" is gemarkeerd als \"Alleen lezen\"!\r\rHet bestandsattribuut alleen "
            "lezen/read only staat aan! Kasvolo moet naar het bestand kunnen schrijven. Zet het attribuut uit en open "
            "het bestand opnieuw.");
  EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
}

// Saving writes its new file beside the book; without that right the book is refused at
// opening, as a read-only file is, instead of failing at its first save.
TEST(OpenBook, ABookInAFolderNobodyMayWriteIsRefusedAtOpening) {
  OpenFixture f;
  const fs::path folder = fs::path(f.Path("Alleen"));
  fs::create_directories(folder);
  const std::string path = (folder / "Huis.KVD").string();
  test::WriteFileBytes(path, test::ScrambledFile(test::BuildImage(OpenBookSmallBook())));
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const bool opened = OpenNamedBook(f.ctx, path);
  chmod(folder.c_str(), 0755);
  EXPECT_FALSE(opened);
  EXPECT_EQ(f.host.LastBox().message,
            "Kasvolo datafile \"" + path + "\" staat in een map die \"Alleen lezen\" is!\r\rKasvolo moet in de map \"" +
                folder.string() + "/\" kunnen schrijven om de boekhouding op te slaan. Geef schrijfrechten op de map "
                "of verplaats het bestand, en open het bestand opnieuw.");
  EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
  EXPECT_FALSE(IsMarkedOpen(path)) << "nothing written into the folder";
}

// A save killed halfway leaves a full-size temporary file beside the book, and an opening that
// never settled leaves one beside its backup; opening the book removes those, known by the mark
// only the program's writer puts in their names. What the user placed there under a name of the
// same shape (a copy made by hand before trying something, ".bewaar", ".kopie1", a file of the
// temporary names earlier versions gave) stays with every byte, beside the book as in "Backups".
TEST(OpenBook, OpeningRemovesOnlyWhatTheProgramsKilledSavesLeft) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  const std::string bytes = test::ReadFileBytes(path);
  const std::string backup1 = (f.dir / "data" / "Backups" / "Huis_Backup1.KVU").string();
  test::WriteFileBytes(backup1, "eerdere backup");
  // A leftover of the writer's own, as a kill leaves it: made by the writer, never removed.
  const auto leftover = [](const std::string& target, const std::string& contents) {
    std::string name;
    {
      TSafeFileWriter w(target);
      w.Write(contents.data(), contents.size());
      name = w.TempName();
      EXPECT_EQ(::link(name.c_str(), (name + "-kept").c_str()), 0);
    }
    EXPECT_EQ(::rename((name + "-kept").c_str(), name.c_str()), 0);
    return name;
  };
  const std::string ownBeside = leftover(path, bytes);
  const std::string ownInBackups = leftover(backup1, bytes);
  std::vector<std::string> users;
  for (const std::string& target : {path, backup1})
    for (const char* suffix : {".backup", ".BACKUP", ".bewaar", ".kopie1", ".oud123", ".2024ok", ".q7Rt2z"}) {
      users.push_back(target + suffix);
      test::WriteFileBytes(users.back(), "eigen kopie " + users.back());
    }
  test::WriteFileBytes(f.Path("Tuin.KVD.~kvtmp-q7Rt2z"), bytes);  // another book's

  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  ReleaseOpenMarker(f.ctx);  // the opening backup settled
  EXPECT_FALSE(fs::exists(ownBeside));
  EXPECT_FALSE(fs::exists(ownInBackups));
  for (const std::string& u : users) {
    ASSERT_TRUE(fs::exists(u)) << u;
    EXPECT_EQ(test::ReadFileBytes(u), "eigen kopie " + u);
  }
  EXPECT_TRUE(fs::exists(f.Path("Tuin.KVD.~kvtmp-q7Rt2z")));
  EXPECT_EQ(f.Current(), path);
}

TEST(OpenBook, AMissingFileIsNamed) {
  OpenFixture f;
  EXPECT_FALSE(OpenNamedBook(f.ctx, f.Path("Weg.KVD")));
  EXPECT_EQ(f.host.LastBox().message, "Bestand " + f.Path("Weg.KVD") + " niet gevonden!");
  EXPECT_TRUE(f.calls.empty());
}

TEST(OpenBook, LeavingWithoutSavingClearsOnlyTheSessionsOwnMarker) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  TImageContent c = OpenBookSmallBook();
  c.opties.FileOpened = true;
  const std::string other = f.Write("Ander.KVD", c);
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  ReleaseOpenMarker(f.ctx);
  EXPECT_FALSE(IsMarkedOpen(path));
  EXPECT_TRUE(IsMarkedOpen(other));
  ReleaseOpenMarker(f.ctx);  // nothing left to release
  EXPECT_FALSE(IsMarkedOpen(path));
}

// Own calendar days the last session put in another file than the book names are found by the
// opening through the note beside the book, as long as the book file is the one the note was
// written beside (the same save stamp): a book saved since names its days itself, and the note
// goes; so does a note whose file of days is gone.
TEST(FeestdagNote, TheOpeningTakesTheOwnDaysPlaceUntilTheBookIsSavedAgain) {
  struct Case {
    const char* what;
    bool savedSince;  // the book file was written again after the note
    bool daysGone;    // the file of days the note names is gone
    bool taken;
  } cases[] = {
      {"not saved since", false, false, true},
      {"saved since", true, false, false},
      {"its file of days gone", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFixture f;
    TImageContent content = OpenBookSmallBook();
    const std::string path = f.Write("Huis.KVD", content);
    const std::string days = f.Path("Huis_Kalenderdagen (2).txt");
    test::WriteFileBytes(days, "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n");
    ASSERT_TRUE(NoteEigenFeestdagBestand(path, days));
    const std::string note = f.Path("Huis_Kalenderdagen.plaats");
    ASSERT_EQ(FeestdagNoteName(path), note);
    ASSERT_TRUE(fs::is_regular_file(note));
    if (c.savedSince) {
      content.opties.LastDate += 1.0 / 86400;  // a save a second later
      f.Write("Huis.KVD", content);
    }
    if (c.daysGone) fs::remove(days);
    ASSERT_TRUE(OpenNamedBook(f.ctx, path));
    EXPECT_EQ(f.book.Kalender.EigenFeestdagBestand, c.taken ? days : f.Path("Kalenderdagen.txt"));
    EXPECT_EQ(fs::exists(note), c.taken) << "a note that served its time goes";
    // The marker the opening wrote is no save: the note still counts at the next opening.
    if (c.taken) {
      ReleaseOpenMarker(f.ctx);
      MakeDefaultBook(f.ctx);
      ASSERT_TRUE(OpenNamedBook(f.ctx, path));
      EXPECT_EQ(f.book.Kalender.EigenFeestdagBestand, days);
    }
  }
}

// The note's name belongs to the program only where its note stands: a file of the user's there
// (another first line), a link or a FIFO are neither written, followed, read nor removed, and the
// opening neither waits nor takes anything from them.
TEST(FeestdagNote, WhatElseStandsAtTheNotesNameIsLeftAlone) {
  namespace stdfs = std::filesystem;
  for (const char* kind : {"file", "link", "fifo"}) {
    SCOPED_TRACE(kind);
    OpenFixture f;
    const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
    const std::string days = f.Path("Huis_Kalenderdagen (2).txt");
    test::WriteFileBytes(days, "Omschrijving\tDatum\tJaarlijks\tWerkdag\tNL\tBE\tWeergeven\r\n");
    const std::string note = FeestdagNoteName(path);
    const std::string elsewhere = f.Path("elders.txt");
    const std::string mine = "Mijn eigen aantekeningen\n" + days + "\n";
    std::unique_ptr<test::FifoGuard> fifo;
    if (std::string(kind) == "file") {
      test::WriteFileBytes(note, mine);
    } else if (std::string(kind) == "link") {
      test::WriteFileBytes(elsewhere, mine);
      stdfs::create_symlink(elsewhere, note);
    } else {
      fifo = std::make_unique<test::FifoGuard>(note);
      ASSERT_TRUE(fifo->Made());
    }
    EXPECT_FALSE(NoteEigenFeestdagBestand(path, days));
    ASSERT_TRUE(OpenNamedBook(f.ctx, path));
    EXPECT_EQ(f.book.Kalender.EigenFeestdagBestand, f.Path("Kalenderdagen.txt"));
    if (fifo) {
      EXPECT_FALSE(fifo->Blocked());
      EXPECT_TRUE(fifo->StillThere());
    } else if (std::string(kind) == "link") {
      EXPECT_TRUE(stdfs::is_symlink(note));
      EXPECT_EQ(test::ReadFileBytes(elsewhere), mine);
    } else {
      EXPECT_EQ(test::ReadFileBytes(note), mine);
    }
  }
}

TEST(DefaultBook, TheDefaultBookIsEmptyWithTheDefaultsFileSettings) {
  OpenFixture f;
  TOpties defaults = test::TestOpties();
  defaults.BackupFreq = 6;
  defaults.UseRijndael = true;
  defaults.Standardbron = 3;
  StoreKVSetDefaults(f.folders.GrafOptFolder, defaults, f.run, f.session, nullptr, true);
  MakeDefaultBook(f.ctx);
  EXPECT_EQ(f.Current(), f.folders.StdDataFolder + "KASVOLO.KVD");
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_EQ(f.book.Opties.BackupFreq, 6);
  EXPECT_FALSE(f.book.Opties.UseRijndael);
  EXPECT_EQ(f.book.Opties.Standardbron, 0);
  EXPECT_EQ(f.book.Opties.BackupLastMonth, 6);
  EXPECT_EQ(f.book.Opties.BackupLastYear, 2024);
  EXPECT_EQ(f.book.RelatieSoorten[12], "Oude relaties");
  EXPECT_EQ(f.book.SubPagNames[YearSlot(2024)][0], "Algemeen");
  EXPECT_EQ(f.state.CurrentPassword, "");
  InitBookFile(f.ctx, f.folders.StdDataFolder, "Nieuw");
  EXPECT_EQ(f.session.DataFileName, "Nieuw.KVD");
}

TEST(StartupBook, ABookOnTheCommandLineIsOpened) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  TStartupSettings st;
  st.CommandLineFile = path;
  st.AutoOpenLastFile = true;
  f.recent.Count = 1;
  f.recent.Files[0] = "Ander.KVD";
  OpenStartupFile(f.ctx, st, false, nullptr);
  EXPECT_EQ(f.Current(), path);
  EXPECT_EQ(f.recent.Files[0], "Huis.KVD");
}

TEST(StartupBook, TheLastBookOpensUnlessShiftIsHeld) {
  for (bool shift : {false, true}) {
    OpenFixture f;
    f.Write("Huis.KVD", OpenBookSmallBook());
    TStartupSettings st;
    st.AutoOpenLastFile = true;
    AddFileToLastList(f.recent, f.Path("Huis.KVD"), f.folders.StdDataFolder);
    OpenStartupFile(f.ctx, st, shift, nullptr);
    EXPECT_EQ(f.session.DataFileName, shift ? "KASVOLO.KVD" : "Huis.KVD");
    EXPECT_EQ(f.session.BookLoaded, 1);
  }
}

TEST(StartupBook, ARefusedBookAtStartLeavesTheDefaultBookNotAnEmptyCopyOfIt) {
  OpenFixture f;
  TImageContent c = OpenBookSmallBook();
  c.opties.FileOpened = true;
  const std::string path = f.Write("Huis.KVD", c);
  const std::string before = test::ReadFileBytes(path);
  TStartupSettings st;
  st.CommandLineFile = path;
  f.host.Answer(mrNo);
  OpenStartupFile(f.ctx, st, false, nullptr);
  EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
  EXPECT_EQ(f.session.BookLoaded, 1);
  // Closing the program now cannot clear the other program's marker.
  ReleaseOpenMarker(f.ctx);
  EXPECT_EQ(test::ReadFileBytes(path), before);
}

// A start that could not open its book says which one it tried, why, and which one is open
// instead, and writes neither: "Nee" to the question about the marker a crash left ("Ja" opens
// it), the password window closed without a password, a wrong password and "Nee" to trying
// again, a wrong one and then the window closed, the right password to a book cut short (AES and
// the program's own scrambler) and a book cut short without password. A refusal whose own
// message said why (a read-only book) adds no word.
TEST(StartupBook, AStartThatCouldNotOpenItsBookSaysWhichWhyAndWhichIsOpen) {
  const std::string again = "Open uw boekhouding opnieuw (Bestand, Openen...) om het wachtwoord alsnog in te voeren.";
  const std::string backup = "U kunt een back-up van uw boekhouding openen (Bestand, Openen...).";
  struct Case {
    const char* what;
    const char* password;  // "" none
    bool aes;
    bool marked;    // marked open, as a crash leaves it
    bool cut;       // the file ends at two thirds of its length
    bool readOnly;
    std::vector<std::string> typed;  // the password window's answers; past the end: closed
    std::vector<int> answers;        // the questions' answers, in order
    const char* reason;              // after "is niet geopend"; nullptr: opened; "": no word
    std::string next;
  } cases[] = {
      {"marked open, Nee", "", false, true, false, false, {}, {mrNo}, ", omdat die gemarkeerd staat als geopend",
       "Is uw boekhouding nergens anders geopend, open haar dan opnieuw (Bestand, Openen...) en kies Ja bij de vraag "
       "of u haar toch wilt openen."},
      {"marked open, Ja", "", false, true, false, false, {}, {mrYes}, nullptr, ""},
      {"scrambler, window closed", "Geheim2024", false, false, false, false, {}, {}, ": er is geen wachtwoord ingevoerd",
       again},
      {"AES, window closed", "Geheim2024", true, false, false, false, {}, {}, ": er is geen wachtwoord ingevoerd", again},
      {"scrambler, wrong and Nee", "Geheim2024", false, false, false, false, {"geheim2023"}, {mrNo},
       ": er is geen juist wachtwoord ingevoerd", again},
      {"AES, wrong, Ja, then closed", "Geheim2024", true, false, false, false, {"geheim2024"}, {mrYes},
       ": er is geen juist wachtwoord ingevoerd", again},
      {"AES, right, cut short", "Geheim2024", true, false, true, false, {"Geheim2024"}, {},
       ": de boekhouding kon niet worden gelezen", backup},
      {"scrambler, right, cut short", "Geheim2024", false, false, true, false, {"geheim2024"}, {},
       ": de boekhouding kon niet worden gelezen", backup},
      {"no password, cut short", "", false, false, true, false, {}, {}, ": de boekhouding kon niet worden gelezen",
       backup},
      {"AES, right", "Geheim2024", true, false, false, false, {"Geheim2024"}, {}, nullptr, ""},
      {"read-only", "", false, false, false, true, {}, {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFixture f;
    const std::string path = f.Path("Huis.KVD");
    {
      test::TBookFiles w;
      w.session.DataFolder = f.folders.StdDataFolder;
      w.session.DataFileName = "Huis.KVD";
      test::FillEveryKind(w);
      SetBookProtection(w.state, c.aes, c.password);
      ASSERT_TRUE(KVStoreFiles2(w.ctx, !c.marked));
    }
    InstallDialogHost(&f.host);
    if (c.cut) {
      const std::string whole = test::ReadFileBytes(path);
      test::WriteFileBytes(path, whole.substr(0, whole.size() * 2 / 3));
    }
    if (c.readOnly) fs::permissions(path, fs::perms(0444));
    const std::string before = test::ReadFileBytes(path);
    test::TPasswordAnswers window;
    window.typed = c.typed;
    f.file.askPassword = window.Window();
    for (int a : c.answers) f.host.Answer(a);
    TStartupSettings st;
    st.CommandLineFile = path;
    f.session.BookLoaded = 0;  // as at a start: no book yet
    OpenStartupFile(f.ctx, st, false, nullptr);
    EXPECT_TRUE(f.host.AllAnswersUsed());
    if (!c.reason) {
      EXPECT_EQ(f.Current(), path);
      EXPECT_EQ(f.session.BookLoaded, 1);
      for (const std::string& m : f.host.Messages()) EXPECT_EQ(m.find("is niet geopend"), std::string::npos) << m;
      ReleaseOpenMarker(f.ctx);
      continue;
    }
    const std::string open = f.folders.StdDataFolder + "KASVOLO.KVD";
    EXPECT_EQ(f.Current(), open);
    EXPECT_EQ(f.book.Bronnen.Count(), 0);
    ASSERT_GT(f.host.Count(), 0u);
    if (*c.reason) {
      EXPECT_EQ(f.host.LastBox().message, "De boekhouding \"" + path + "\" is niet geopend" + c.reason +
                                              ". Er is niets in opgeslagen.\r\rGeopend is de lege boekhouding \"" +
                                              open + "\". " + c.next);
      EXPECT_EQ(f.host.LastBox().caption, "Informatie");
    } else {
      for (const std::string& m : f.host.Messages()) EXPECT_EQ(m.find("is niet geopend"), std::string::npos) << m;
    }
    // Neither book is written, now or when the program closes on the default book.
    ReleaseOpenMarker(f.ctx);
    EXPECT_EQ(test::ReadFileBytes(path), before);
    EXPECT_FALSE(fs::exists(open));
    if (c.readOnly) fs::permissions(path, fs::perms(0644));
  }
}

TEST(StartupBook, AStatementFileIsImportedIntoTheLastBookAfterTheQuestion) {
  for (int answer : {mrNo, mrYes}) {
    OpenFixture f;
    f.Write("Huis.KVD", OpenBookSmallBook());
    test::WriteFileBytes(f.dir / "afschrift.csv", "datum,bedrag");
    f.session.BankFormats[19].KorteNaam = "Fortis Belgie";
    TStartupSettings st;
    st.CommandLineFile = (f.dir / "afschrift.csv").string();
    st.DIStandardBank = 6;
    f.book.Opties.FortisBelgieFormat = true;
    AddFileToLastList(f.recent, f.Path("Huis.KVD"), f.folders.StdDataFolder);
    std::vector<std::pair<int, std::string>> imports;
    f.host.Answer(answer);
    OpenStartupFile(f.ctx, st, false, [&](int slot, const std::string& file) { imports.emplace_back(slot, file); });
    EXPECT_EQ(f.host.Messages()[0], "Het importbestand \"" + st.CommandLineFile +
                                        "\" wordt geimporteerd in de Kasvolo boekhouding \"" + f.Path("Huis.KVD") +
                                        "\". Het verwachtte formaat is \"Fortis Belgie\"\r\rWilt u doorgaan?");
    EXPECT_EQ(st.DIStandardBankNew, 19);
    if (answer == mrYes) {
      EXPECT_EQ(f.session.DataFileName, "Huis.KVD");
      EXPECT_EQ(imports, (std::vector<std::pair<int, std::string>>{{19, st.CommandLineFile}}));
    } else {
      EXPECT_EQ(f.session.DataFileName, "KASVOLO.KVD");
      EXPECT_TRUE(imports.empty());
    }
  }
}

TEST(NewBookWizard, ACancelledWizardBringsBackTheBookThatWasOpen) {
  OpenFixture f;
  const std::string path = f.Write("Huis.KVD", OpenBookSmallBook());
  ASSERT_TRUE(OpenNamedBook(f.ctx, path));
  // The wizard leaves the current book before it builds a new one; here it is cancelled.
  RunNewBookWizard(f.ctx, "Boekhouding", [&](const std::string&) {
    ReleaseOpenMarker(f.ctx);
    f.session.BookLoaded = 0;
    return false;
  });
  EXPECT_EQ(f.Current(), path);
  EXPECT_EQ(f.session.BookLoaded, 1);
  EXPECT_TRUE(IsMarkedOpen(path));
}

TEST(NewBookWizard, TheNewBookGoesToTheTopOfTheRecentList) {
  OpenFixture f;
  std::string asked;
  RunNewBookWizard(f.ctx, "Boekhouding", [&](const std::string& name) {
    asked = name;
    InitBookFile(f.ctx, f.folders.StdDataFolder, "Gezin.KVD");
    return true;
  });
  EXPECT_EQ(asked, "Boekhouding");
  EXPECT_EQ(f.session.DataFileName, "Gezin.KVD");
  ASSERT_EQ(f.recent.Count, 1);
  EXPECT_EQ(f.recent.Files[0], "Gezin.KVD");
}

}  // namespace kv
