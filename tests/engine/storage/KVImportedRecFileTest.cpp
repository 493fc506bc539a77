/*
 * Checks how the side file next to a book is found, read into the book's list of imported records,
 * and handled when it is absent or unreadable. The first record acts as a header: its contents
 * decide whether the records behind it are read. The list counts from 1, with the header as entry
 * 1.
 */
#include "engine/storage/KVImportedRecFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Builds one record in its stored form, so that test files are made by joining records.
std::string Record(uint8_t bank, int32_t rekening, int32_t code) {
  ImportedRec r;
  r.Bank = bank;
  r.Rekening = rekening;
  r.Code = code;
  std::string bytes(ImportedRec::kSize, '\0');
  WriteRecord(r, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

}  // namespace

// Only an extension of the file name is replaced: the dot in the folder "v1.2" must not be taken
// for one.
TEST(ImportedRecFile, TheSideFileIsNamedAfterTheBook) {
  EXPECT_EQ(ImportedRecFileName("/home/anna/Huis.KVD"), "/home/anna/Huis.KIR");
  EXPECT_EQ(ImportedRecFileName("/home/anna/v1.2/Huis"), "/home/anna/v1.2/Huis.KIR");
}

TEST(ImportedRecFile, MarksBehindAValidHeaderFollowIt) {
  test::TempDir dir;
  // The trailing "xyz" is too short for a record and must not become a fourth entry.
  test::WriteFileBytes(dir / "Huis.KIR", Record(0, 11111, 11111) + Record(3, -1, 41) + Record(12, 123456, 42) + "xyz");
  Book book;
  OpenImportedRecFile(book, (dir / "Huis.KVD").string());
  ASSERT_EQ(book.ImportedRecs.Count(), 3);
  EXPECT_EQ(book.ImportedRecs[1].Rekening, 11111);
  EXPECT_EQ(book.ImportedRecs[2].Bank, 3);
  EXPECT_EQ(book.ImportedRecs[2].Rekening, -1);
  EXPECT_EQ(book.ImportedRecs[3].Code, 42);
}

TEST(ImportedRecFile, WithoutAValidHeaderOnlyTheFirstRecordIsRead) {
  test::TempDir dir;
  // Code 11112 instead of 11111 spoils the header. The list still gets three entries, but the last
  // two stay zero. The small-letter extension must be found too.
  test::WriteFileBytes(dir / "Huis.kir", Record(0, 11111, 11112) + Record(3, 7, 41) + Record(12, 8, 42));
  Book book;
  OpenImportedRecFile(book, (dir / "Huis.KVD").string());
  ASSERT_EQ(book.ImportedRecs.Count(), 3);
  EXPECT_EQ(book.ImportedRecs[1].Code, 11112);
  EXPECT_EQ(book.ImportedRecs[2].Bank, 0);
  EXPECT_EQ(book.ImportedRecs[3].Code, 0);
}

TEST(ImportedRecFile, WithoutASideFileThereIsOneEmptyHeaderEntry) {
  test::TempDir dir;
  Book book;
  // Entries from before must not survive the opening.
  book.ImportedRecs.Add(ImportedRec{});
  book.ImportedRecs.Add(ImportedRec{});
  OpenImportedRecFile(book, (dir / "Huis.KVD").string());
  ASSERT_EQ(book.ImportedRecs.Count(), 1);
  EXPECT_EQ(book.ImportedRecs[1].Rekening, 0);
}

TEST(ImportedRecFile, AnUnreadableSideFileIsReportedAndLeavesNoMarks) {
  test::TempDir dir;
  fs::create_directory(dir / "Huis.KIR");  // a folder where the file should be
  ScriptedDialogHost host;
  Book book;
  OpenImportedRecFile(book, (dir / "Huis.KVD").string());
  // Zero entries, unlike an absent side file, which leaves one empty header.
  EXPECT_EQ(book.ImportedRecs.Count(), 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message.rfind("Fout bij het openen van/lezen uit bestand: " + (dir / "Huis.KIR").string(), 0),
            0u);
}

}  // namespace kv
