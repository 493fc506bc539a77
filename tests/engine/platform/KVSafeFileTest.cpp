#include "engine/platform/KVSafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestFiles.h"
#include "TestPaths.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using test::FilesIn;
using test::ModeOf;

}  // namespace

TEST(SafeFileWriter, ReplacesTheTargetOnlyOnCommit) {
  test::TempDir dir;
  const auto target = dir / "boek.kvd";
  test::WriteFileBytes(target, "oud");
  {
    TSafeFileWriter w(target.string());
    w.Write("nieuw", 5);
    EXPECT_EQ(test::ReadFileBytes(target), "oud");
    // Gone without Commit: the old file stays and no temporary file is left behind.
  }
  EXPECT_EQ(test::ReadFileBytes(target), "oud");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);

  TSafeFileWriter w(target.string());
  w.Write("nieuw", 5);
  w.Commit();
  EXPECT_EQ(test::ReadFileBytes(target), "nieuw");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(SafeFileWriter, KeepsTheTargetsModeOrMakesItPrivate) {
  test::TempDir dir;
  const auto target = dir / "a.set";
  test::WriteFileBytes(target, "x");
  chmod(target.c_str(), 0640);
  WriteFileSafely(target.string(), "y");
  EXPECT_EQ(ModeOf(target), 0640);

  WriteFileSafely(target.string(), "plain", TSafeFileWriter::TMode::Private);
  EXPECT_EQ(ModeOf(target), 0600);
  EXPECT_EQ(test::ReadFileBytes(target), "plain");
}

TEST(SafeFileWriter, WritesThroughALinkToItsFile) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "echt.set", "oud");
  fs::create_symlink(dir / "echt.set", dir / "link.set");
  WriteFileSafely((dir / "link.set").string(), "nieuw");
  EXPECT_TRUE(fs::is_symlink(dir / "link.set"));
  EXPECT_EQ(test::ReadFileBytes(dir / "echt.set"), "nieuw");
}

TEST(SafeFileWriter, FailuresThrowAndLeaveTheTarget) {
  test::TempDir dir;
  EXPECT_THROW(TSafeFileWriter((dir / "geen/map/x.set").string()), std::system_error);

  // A folder where the file should be: the rename fails, the folder stays.
  fs::create_directory(dir / "KVDEFHC.SET");
  test::WriteFileBytes(dir / "KVDEFHC.SET" / "inhoud", "blijft");
  EXPECT_THROW(WriteFileSafely((dir / "KVDEFHC.SET").string(), "x"), std::system_error);
  EXPECT_EQ(test::ReadFileBytes(dir / "KVDEFHC.SET" / "inhoud"), "blijft");
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

// A save that was killed leaves its temporary file for good; the next opening clears exactly
// those of the book, by the mark only the writer puts in their names. A name of the same shape
// without the mark is the user's: a copy made by hand before trying something ("Huis.KVD.backup",
// ".kopie1") or a leftover of another program, and stays with its bytes.
TEST(SafeFileWriter, OnlyTheWritersMarkedLeftoversOfTheTargetAreRemoved) {
  test::TempDir dir;
  const auto target = dir / "Huis.KVD";
  test::WriteFileBytes(target, "boek");
  std::string left;
  {
    // The writer as a killed save leaves it: its file is there, nobody removes it.
    TSafeFileWriter w(target.string());
    w.Write("halve inhoud", 12);
    left = w.TempName();
    // A second name keeps the contents past the writer's own clean-up.
    ASSERT_EQ(::link(left.c_str(), (left + "-kept").c_str()), 0);
  }
  ASSERT_EQ(::rename((left + "-kept").c_str(), left.c_str()), 0);
  ASSERT_TRUE(fs::exists(left));
  EXPECT_EQ(fs::path(left).filename().string().rfind("Huis.KVD.~kvtmp-", 0), 0u) << "the writer's mark: " << left;

  struct TCase {
    const char* name;
    bool removed;
  };
  const TCase cases[] = {
      {"Huis.KVD.~kvtmp-a1B2c3", true},   {"Huis.KVD.~kvtmp-ZZZZZZ", true},
      {"Huis.KVD.backup", false},         {"Huis.KVD.BACKUP", false},
      {"Huis.KVD.bewaar", false},         {"Huis.KVD.kopie1", false},
      {"Huis.KVD.oud123", false},         {"Huis.KVD.2024ok", false},
      {"Huis.KVD.a1B2c3", false},         {"Huis.KVD.~kvtmp-a1B2c", false},
      {"Huis.KVD.~kvtmp-a1B2c3d", false}, {"Huis.KVD.~kvtmp-a1-2c3", false},
      {"Ander.KVD.~kvtmp-a1B2c3", false}, {"huis.KVD.~kvtmp-a1B2c3", false},
      {"Huis.KVD.bak", false},            {"Huis.KVU", false},
  };
  for (const TCase& c : cases) test::WriteFileBytes(dir / c.name, std::string("inhoud van ") + c.name);
  fs::create_directory(dir / "Huis.KVD.~kvtmp-abcdef");  // a folder is never touched
  fs::create_symlink(dir / "Huis.KVD.backup", dir / "Huis.KVD.~kvtmp-link00");  // nor a link

  EXPECT_EQ(RemoveStaleTempFiles(target.string()), 3);
  EXPECT_FALSE(fs::exists(left));
  for (const TCase& c : cases) {
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    if (!c.removed) {
      EXPECT_EQ(test::ReadFileBytes(dir / c.name), std::string("inhoud van ") + c.name);
    }
  }
  EXPECT_TRUE(fs::is_directory(dir / "Huis.KVD.~kvtmp-abcdef"));
  EXPECT_TRUE(fs::is_symlink(dir / "Huis.KVD.~kvtmp-link00"));
  EXPECT_EQ(test::ReadFileBytes(target), "boek");
  EXPECT_EQ(RemoveStaleTempFiles(target.string()), 0);
}

}  // namespace kv
