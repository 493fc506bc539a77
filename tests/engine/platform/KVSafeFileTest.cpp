#include "engine/platform/KVSafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace kv
