/*
 * Exercises the file and folder helpers against real files in a temporary folder: copying, dates,
 * attributes, lookup by name, and the documents folder and version of the program. The copy
 * reports failure by throwing, while the date, attribute and name lookups answer a missing path
 * with 0, false or an empty string. The documents folder depends on HOME and XDG_CONFIG_HOME,
 * which its test sets before asking.
 */
#include "engine/platform/KVFmxUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ScopedEnv.h"
#include "TestPaths.h"
#include "engine/platform/KVWinUtil.h"

namespace kv {
namespace fs = std::filesystem;

TEST(FileHelpers, CopyIntoAFolderKeepsTheName) {
  test::TempDir dir;
  fs::create_directory(dir / "KVData");
  test::WriteFileBytes(dir / "bankformaten300.csv", "formaten");
  CopyFileInto((dir / "bankformaten300.csv").string(), (dir / "KVData").string());
  EXPECT_EQ(test::ReadFileBytes(dir / "KVData" / "bankformaten300.csv"), "formaten");
  // A target that is no existing folder is taken as the full name of the copy, so this one is
  // renamed.
  CopyFileInto((dir / "bankformaten300.csv").string(), (dir / "KVData" / "kopie.csv").string());
  EXPECT_EQ(test::ReadFileBytes(dir / "KVData" / "kopie.csv"), "formaten");
}

TEST(FileHelpers, CopyOntoItselfChangesNothing) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "a.txt", "inhoud");
  CopyFileInto((dir / "a.txt").string(), dir.Path().string());
  // The "." makes the two path strings differ though they name one file, so comparing text is not
  // enough; truncating the target before reading would empty the source.
  CopyFileInto((dir / "a.txt").string(), (dir / "." / "a.txt").string());
  EXPECT_EQ(test::ReadFileBytes(dir / "a.txt"), "inhoud");
}

TEST(FileHelpers, ACopyThatCannotBeMadeThrowsAndLeavesTheTarget) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "doel.txt", "blijft");
  // The missing source has to be noticed before the target is opened for writing, or the old
  // contents would be lost.
  EXPECT_THROW(CopyFileInto((dir / "weg.txt").string(), (dir / "doel.txt").string()), std::system_error);
  EXPECT_EQ(test::ReadFileBytes(dir / "doel.txt"), "blijft");
  EXPECT_THROW(CopyFileInto((dir / "doel.txt").string(), (dir / "geen-map" / "x.txt").string()), std::system_error);
}

TEST(FileHelpers, AFileDateIsItsLocalChangeMoment) {
  test::TempDir dir;
  const fs::path f = dir / "Filesversion.txt";
  test::WriteFileBytes(f, "1");
  // 1 July 2024 10:30:00 in Amsterdam (summer time) is 08:30 UTC.
  utimbuf times{1719822600, 1719822600};
  ASSERT_EQ(utime(f.c_str(), &times), 0);
  // Dates count in days, so 10:30 is the fraction 0.4375 and the tolerance of 1e-9 is under a
  // tenth of a millisecond.
  EXPECT_NEAR(FileDateIfExists(f.string()), EncodeDate(2024, 7, 1) + EncodeTime(10, 30, 0), 1e-9);
  EXPECT_EQ(FileDateIfExists((dir / "weg.txt").string()), 0);
  EXPECT_EQ(FileDateIfExists(""), 0);
}

TEST(FileHelpers, ReadOnlyMeansNoWritePermissionForItsOwner) {
  test::TempDir dir;
  const fs::path f = dir / "boek.KVD";
  test::WriteFileBytes(f, "x");
  EXPECT_FALSE(HasFileAttr(f.string(), faReadOnly));
  chmod(f.c_str(), 0444);
  EXPECT_TRUE(HasFileAttr(f.string(), faReadOnly));
  // Every attribute in the mask must hold: the file is read-only but no folder, so the pair fails.
  EXPECT_FALSE(HasFileAttr(f.string(), faReadOnly | faDirectory));
  EXPECT_TRUE(HasFileAttr(dir.Path().string(), faDirectory));
  EXPECT_FALSE(HasFileAttr((dir / "weg").string(), faReadOnly));
}

TEST(FileHelpers, NamesSpelledInSeveralCasesAreFound) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  test::WriteFileBytes(dir / "KVVoorbeeld.KVD", "x");
  test::WriteFileBytes(dir / "filters.csv", "x");
  // Needs a case-sensitive file system; elsewhere this write would replace the file above.
  test::WriteFileBytes(dir / "FILTERS.CSV", "y");
  EXPECT_EQ(FindFileIgnoringCase(folder, "KVVOORBEELD.KVD"), folder + "KVVoorbeeld.KVD");
  EXPECT_EQ(FindFileIgnoringCase(folder, "kvvoorbeeld.kvd"), folder + "KVVoorbeeld.KVD");
  // The exact spelling wins when both exist.
  EXPECT_EQ(FindFileIgnoringCase(folder, "FILTERS.CSV"), folder + "FILTERS.CSV");
  EXPECT_EQ(FindFileIgnoringCase(folder, "RibbonQA.CSV"), "");
  EXPECT_EQ(FindFileIgnoringCase(folder + "weg/", "KVVoorbeeld.KVD"), "");
}

TEST(SystemFolders, DocumentsFollowTheDesktopSetting) {
  test::TempDir dir;
  fs::create_directory(dir / "cfg");
  test::WriteFileBytes(dir / "cfg" / "user-dirs.dirs", "# xdg\nXDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documenten\"\n");
  test::ScopedEnv home("HOME", "/home/anna");
  test::ScopedEnv cfg("XDG_CONFIG_HOME", (dir / "cfg").string());
  EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Personal), "/home/anna/Documenten");
  // As `xdg-user-dir DOCUMENTS` reads the file: a shell-escaped name, an absolute folder, and
  // the home folder itself where the desktop keeps its documents there.
  const struct {
    const char* line;
    const char* folder;
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Mijn\\ documenten\"", "/home/anna/Mijn documenten"},
      {"XDG_DOCUMENTS_DIR=\"/data/anna/stukken/\"", "/data/anna/stukken"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/anna"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/anna"},
  };
  for (const auto& c : cases) {
    // The file is rewritten each round, so the setting must be read anew on every call. The
    // desktop line comes first to show that the entry is picked by its key, and a trailing slash
    // in the value is dropped from the answer.
    test::WriteFileBytes(dir / "cfg" / "user-dirs.dirs", std::string("XDG_DESKTOP_DIR=\"$HOME/\"\n") + c.line + "\n");
    EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Personal), c.folder) << c.line;
  }
  fs::remove(dir / "cfg" / "user-dirs.dirs");
  // Without the settings file the answer falls back to Documents below HOME.
  EXPECT_EQ(GetSpecialFolder(TSpecialFolder::Personal), "/home/anna/Documents");
}

TEST(SystemFolders, TheVersionHasFourNumbers) {
  const std::string v = GetExeVersion();
  // Three dots separate four parts; the parts themselves are not checked.
  EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 3) << v;
}

}  // namespace kv
