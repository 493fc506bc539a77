// The archive of the database export and the export's flow: its name, its entries streamed in
// the catalogue's order, a table that fails, an archive that cannot be made, the question
// before an existing archive is replaced, and the folder the dialog keeps in its words.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "BookBuilder.h"
#include "ExportDBTestUtil.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/core/KVSession.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/ODialog.h"
#include "engine/reports/KVExportDB.h"
#include "engine/storage/KVBookFile.h"
#include "engine/storage/KVReadBookFile.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Gives `lines` lines of the wrapped table, then fails.
class TDBFailingRows final : public TDBRows {
public:
  TDBFailingRows(std::unique_ptr<TDBRows> inner, int lines) : inner_(std::move(inner)), left_(lines) {}
  bool Next(std::string& line) override {
    if (left_-- == 0) throw std::runtime_error("schijf vol");
    return inner_->Next(line);
  }

private:
  std::unique_ptr<TDBRows> inner_;
  int left_;
};

// The catalogue with table `number` (1-based) failing after `lines` lines.
std::vector<TDBTable> CatalogueFailingAt(std::size_t number, int lines) {
  std::vector<TDBTable> tables = DBTableCatalogue();
  TDBTable& t = tables[number - 1];
  t.Open = [open = t.Open, lines](const Book& b, const TFormatSettings& fs) -> std::unique_ptr<TDBRows> {
    return std::make_unique<TDBFailingRows>(open(b, fs), lines);
  };
  return tables;
}

// Writes of more than `bytes` to any file fail while it lives (the signal is ignored so the
// write reports the failure instead of ending the program).
class TDBFileSizeLimit {
public:
  explicit TDBFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~TDBFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  TDBFileSizeLimit(const TDBFileSizeLimit&) = delete;
  TDBFileSizeLimit& operator=(const TDBFileSizeLimit&) = delete;

private:
  rlimit old_{};
  sighandler_t oldHandler_ = nullptr;
};

class ExportDBArchive : public ::testing::Test {
protected:
  ScriptedDialogHost host;
  test::TempDir dir;
  TFixedClock clock{EncodeDate(2025, 1, 1) + 0.5};
  Session session{clock};
  Book book;
  TBookFileState state;
  TKVRunSettings run;
  TBookFileContext ctx{book, session, state, run};

  void SetUp() override {
    // The sample book, read as the program reads it.
    const fs::path data = test::ShareDir() / "data";
    ASSERT_TRUE(ReadBookFile(data.string() + "/", "KVVoorbeeld.KVD", ctx));
    ASSERT_GT(book.WOS.Count(), 10);
    session.DataFileName = "Huishouden.2024.KVD";
    host.Clear();
  }
  std::string Folder() const { return dir.Path().string(); }
  fs::path Archive() const { return dir / "Huishouden.2024_Database.zip"; }
};

}  // namespace

TEST(ExportDBName, TheArchiveIsNamedAfterTheBookWithOneSeparatorAfterTheFolder) {
  struct Case {
    const char* folder;
    const char* book;
    const char* archive;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"/home/jan/export", "Huishouden.2024.KVD", "/home/jan/export/Huishouden.2024_Database.zip"},
           {"/home/jan/export/", "Huishouden.2024.KVD", "/home/jan/export/Huishouden.2024_Database.zip"},
           {"/", "Kas.KVD", "/Kas_Database.zip"},
           {"/tmp", "Zonderpunt", "/tmp/Zonderpunt_Database.zip"},
           {"/tmp", "/data/boeken/Oud.kvd", "/tmp/Oud_Database.zip"}})
    EXPECT_EQ(DBArchiveName(c.folder, c.book), c.archive) << c.folder << " " << c.book;
}

TEST_F(ExportDBArchive, TheArchiveHoldsEveryTableDeflatedInOrderAndNothingElseIsLeft) {
  std::vector<TDBTableFailure> failures;
  std::vector<std::size_t> started;
  WriteDBArchive(Archive().string(), book, session.Regional.UserFormatSettings, DBTableCatalogue(), failures,
                 [&started](std::size_t k) { started.push_back(k); });
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(started.size(), kDBTableCount);
  EXPECT_EQ(test::DBFolderFiles(dir.Path()), std::vector<std::string>{Archive().filename().string()});

  const std::vector<test::TDBZipEntry> entries = test::ReadDBZip(Archive());
  ASSERT_EQ(entries.size(), kDBTableCount);
  for (std::size_t k = 0; k < kDBTableCount; ++k) {
    const TDBTable& t = DBTableCatalogue()[k];
    EXPECT_EQ(entries[k].Name, t.FileName);
    EXPECT_EQ(entries[k].Method, ZIP_CM_DEFLATE) << t.FileName;
    EXPECT_TRUE(entries[k].Data == DBTableText(t, book, session.Regional.UserFormatSettings)) << t.FileName;
  }
  // The sample book's transactions fill their table, one line each after the header.
  EXPECT_EQ(test::DBTextLines(entries[0].Data).size(), static_cast<std::size_t>(book.WOS.Count()) + 1);

  // An independent reader agrees on every entry and its checksum.
  if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
    const std::string cmd = "unzip -tq '" + Archive().string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
}

// The entries of the sample book's archive as read back from it, pinned: a faster way of
// writing the archive must store exactly these bytes.
TEST_F(ExportDBArchive, TheEntriesKeepTheirBytes) {
  std::vector<TDBTableFailure> failures;
  WriteDBArchive(Archive().string(), book, DutchFormatSettings(), DBTableCatalogue(), failures);
  EXPECT_TRUE(failures.empty());
  std::vector<std::string> digests;
  for (const test::TDBZipEntry& e : test::ReadDBZip(Archive())) digests.push_back(test::DBDigest(e.Data));
  test::ExpectDBDigests(digests, {
      "68749:f7969f47690682f2", "28:6b4b4669447e811f", "541:3fb3b14039ee7485",
      "1042:9bfcb64080b970a2", "2532:2f1d8e09a576d252", "36:abd06adb0d695127",
      "5398:2796a1c499612a1f", "709:27bf44053ae62715", "237:9ccb02425b8b6669",
      "128:b1e8219361d32f72", "197:0db8cd80f07cd157", "92:ec525d28abca2a72",
      "25:565cf49fed5d9b33", "235:0971764dc4437548", "122:ba514dd361aa557a",
      "30:318e1fd6659578dc", "245:ddbea63ffc061084", "198:f4df4dacacd31250",
      "188:436f0d107f8a9051", "205:d8fb8ccfffece923", "62855:a34ffe0a7f68c91f",
      "1360:b4d43617469fd54b", "203:e7c59c42c9b13b0b", "134:d36e04b8602035a7",
      "106:7343a3c5576af5a3", "365:83eb082c69f8c996", "178:d1ed2b31e07d26aa",
      "53:a36c3de962ead00c", "38:25edb1339d57594b", "419:f18f212ba32d0e32",
      "3345:3a949705c455add7"
  }, "the sample book");
}

TEST_F(ExportDBArchive, AFailingTableKeepsItsCompleteLinesAndTheNextTablesAreWhole) {
  std::vector<TDBTableFailure> failures;
  WriteDBArchive(Archive().string(), book, session.Regional.UserFormatSettings, CatalogueFailingAt(4, 3), failures);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].FileName, "Bronnen.TAB");
  EXPECT_EQ(failures[0].Message, "schijf vol");

  const std::vector<test::TDBZipEntry> entries = test::ReadDBZip(Archive());
  ASSERT_EQ(entries.size(), kDBTableCount);
  const std::vector<std::string> whole =
      test::DBTextLines(DBTableText(DBTableCatalogue()[3], book, session.Regional.UserFormatSettings));
  ASSERT_GT(whole.size(), 3u);
  EXPECT_EQ(test::DBTextLines(entries[3].Data), std::vector<std::string>(whole.begin(), whole.begin() + 3));
  for (std::size_t k = 4; k < kDBTableCount; ++k)
    EXPECT_TRUE(entries[k].Data == DBTableText(DBTableCatalogue()[k], book, session.Regional.UserFormatSettings))
        << entries[k].Name;
}

TEST_F(ExportDBArchive, TheFlowAsksBeforeReplacingAndNamesTheArchiveItMade) {
  // No folder: the warning, nothing written.
  EXPECT_EQ(ExportDatabase(book, session, ""), TExportDBOutcome::NoFolder);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{kExportDBNoFolder});
  EXPECT_TRUE(test::DBFolderFiles(dir.Path()).empty());

  // A first export, with a separator after the folder or without.
  host.Clear();
  EXPECT_EQ(ExportDatabase(book, session, Folder() + "/"), TExportDBOutcome::Written);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{Archive().string() + " aangemaakt." + LB + kExportDBEncoding});
  EXPECT_EQ(test::ReadDBZip(Archive()).size(), kDBTableCount);

  // "Nee" leaves the existing archive exactly as it was and says nothing more.
  test::WriteFileBytes(Archive(), "oud archief");
  host.Clear();
  host.Answer(mrNo);
  EXPECT_EQ(ExportDatabase(book, session, Folder()), TExportDBOutcome::Declined);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Het bestand \"" + Archive().string() + "\" bestaat reeds! Wilt u deze overschrijven?");
  EXPECT_EQ(test::ReadFileBytes(Archive()), "oud archief");
  EXPECT_EQ(test::DBFolderFiles(dir.Path()).size(), 1u);

  // "Ja" replaces it.
  host.Clear();
  host.Answer(mrYes);
  EXPECT_EQ(ExportDatabase(book, session, Folder()), TExportDBOutcome::Written);
  EXPECT_EQ(host.Messages().back(), Archive().string() + " aangemaakt." + LB + kExportDBEncoding);
  EXPECT_EQ(test::ReadDBZip(Archive()).size(), kDBTableCount);
  EXPECT_TRUE(host.AllAnswersUsed());
  EXPECT_EQ(host.progressCaptions, (std::vector<std::string>{"Exporteer Database", "Exporteer Database"}));
}

TEST_F(ExportDBArchive, ATableThatFailsIsReportedAndTheArchiveIsStillMade) {
  EXPECT_EQ(ExportDatabase(book, session, Folder(), CatalogueFailingAt(7, 1)), TExportDBOutcome::Written);
  const std::vector<std::string> messages = host.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("Groepen.TAB"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("schijf vol"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find(kExportDBModule), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], Archive().string() + " aangemaakt." + LB + kExportDBEncoding);
  const std::vector<test::TDBZipEntry> entries = test::ReadDBZip(Archive());
  ASSERT_EQ(entries.size(), kDBTableCount);
  EXPECT_EQ(test::DBTextLines(entries[6].Data).size(), 1u);  // the header only
}

TEST_F(ExportDBArchive, AnArchiveThatCannotBeMadeLeavesTheOldOneAndNoTraces) {
  // A folder that does not exist.
  const std::string missing = (dir / "weg").string();
  EXPECT_EQ(ExportDatabase(book, session, missing), TExportDBOutcome::Failed);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find(DBArchiveName(missing, session.DataFileName)), std::string::npos);
  EXPECT_TRUE(test::DBFolderFiles(dir.Path()).empty());

  // A disk that fills up halfway: the earlier archive survives untouched, no half archive
  // and no temporary file stay behind.
  test::WriteFileBytes(Archive(), "vorige export");
  host.Clear();
  host.Answer(mrYes);
  TExportDBOutcome outcome;
  {
    TDBFileSizeLimit limit(4096);
    outcome = ExportDatabase(book, session, Folder());
  }
  EXPECT_EQ(outcome, TExportDBOutcome::Failed);
  EXPECT_EQ(test::ReadFileBytes(Archive()), "vorige export");
  EXPECT_EQ(test::DBFolderFiles(dir.Path()), std::vector<std::string>{Archive().filename().string()});
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_NE(host.LastBox().message.find(Archive().string()), std::string::npos) << host.LastBox().message;
  EXPECT_EQ(host.LastBox().message.find("aangemaakt."), std::string::npos);
}

TEST(ExportDBFolderWords, TheFolderTravelsInTheWindowWordsAndTooLongANameIsRefused) {
  ScriptedDialogHost host;
  TFormDataBlock block{};
  StoreExportDBFolder(block, "/home/jan/d\xC3\xA9tails");
  // Not restored (the entry is not in use): the dialog starts without a folder.
  EXPECT_EQ(ExportDBFolderFromData(block), "");
  MarkFormDataInUse(block);
  EXPECT_EQ(ExportDBFolderFromData(block), "/home/jan/d\xC3\xA9tails");
  EXPECT_EQ(GetFormWord(block, 17 + 2), 17);  // data word 1: the length in characters
  EXPECT_EQ(GetFormWord(block, 17 + 2 * 13), 0xE9);

  // 298 characters fit; one more is refused with its text and the folder stays.
  const std::string fits = "/" + std::string(296, 'a') + "\xC3\xA9";
  EXPECT_TRUE(AcceptExportDBFolder(fits));
  EXPECT_EQ(host.Count(), 0u);
  StoreExportDBFolder(block, fits);
  EXPECT_EQ(ExportDBFolderFromData(block), fits);
  EXPECT_FALSE(AcceptExportDBFolder(fits + "b"));
  EXPECT_EQ(host.Messages(), std::vector<std::string>{kExportDBFolderTooLong});

  // A damaged length reads as no folder.
  PutFormWord(block, 19, 5000);
  EXPECT_EQ(ExportDBFolderFromData(block), "");
}

}  // namespace kv
