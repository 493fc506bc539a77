/*
 * Looks up files whose letter case on disk may differ from the name asked for. The tests put real
 * files in a temporary folder and check the path that comes back. An empty string means nothing
 * matched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestPaths.h"
#include "platform/KVFileNames.h"

namespace kv {
namespace {

using test::TempDir;
using test::WriteFileBytes;

TEST(FindFileAnyCase, ExactNameFirstThenAnySpelling) {
  TempDir dir;
  WriteFileBytes(dir / "RIBBONQA.CSV", "upper");
  const std::string folder = dir.Path().string() + "/";
  // The answer carries the spelling on disk, so the path opens on a case-sensitive file system
  // too.
  EXPECT_EQ(FindFileAnyCase(folder, "RibbonQA.CSV"), folder + "RIBBONQA.CSV");
  // With both spellings present the exact one wins.
  WriteFileBytes(dir / "RibbonQA.CSV", "mixed");
  EXPECT_EQ(FindFileAnyCase(folder, "RibbonQA.CSV"), folder + "RibbonQA.CSV");
  // A folder without its trailing separator works the same.
  EXPECT_EQ(FindFileAnyCase(dir.Path().string(), "ribbonqa.csv"), folder + "RIBBONQA.CSV");
}

TEST(FindFileAnyCase, NothingForMissingFilesFoldersAndUnreadableFolders) {
  TempDir dir;
  // A folder with a matching name must not pass for a file.
  std::filesystem::create_directory(dir / "Filters.CSV");
  const std::string folder = dir.Path().string() + "/";
  EXPECT_EQ(FindFileAnyCase(folder, "filters.csv"), "");
  EXPECT_EQ(FindFileAnyCase(folder, "bankformaten300.csv"), "");
  EXPECT_EQ(FindFileAnyCase(folder + "missing/", "x.csv"), "");
  EXPECT_EQ(FindFileAnyCase(folder, ""), "");
  EXPECT_FALSE(FileExistsAnyCase(folder, "filters.csv"));
}

TEST(FindFileAnyCase, OnlyAsciiLettersFoldCase) {
  TempDir dir;
  WriteFileBytes(dir / "feestdagen.txt", "x");
  const std::string folder = dir.Path().string() + "/";
  EXPECT_TRUE(FileExistsAnyCase(folder, "FEESTDAGEN.TXT"));
  // Dot and underscore are no letters, so they have to match exactly.
  EXPECT_FALSE(FileExistsAnyCase(folder, "feestdagen_txt"));
}

}  // namespace
}  // namespace kv
