/*
 * Checks the path helpers, folder creation, file copying and wiping against real files, mostly
 * inside a test::TempDir. Where a routine may show a message, a ScriptedDialogHost stands in for
 * the user: it records the boxes and gives the answers queued before the call. The tests compare
 * return value, file contents and the literal Dutch texts, so rewording a message breaks them.
 * Most expectations also cover the quiet side: a refused copy leaves the old target alone, and a
 * successful one shows no box.
 */
#include "engine/platform/KZFileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "ScriptedDialogHost.h"
#include "TestFiles.h"
#include "TestPaths.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using test::ModeOf;

// Gives midnight UTC of that day as a file time. The day count is first refined to the system
// clock's tick; from_sys then converts it, because the file clock may count from another epoch.
fs::file_time_type Dated(int y, unsigned m, unsigned d) {
  using namespace std::chrono;
  return file_clock::from_sys(time_point_cast<system_clock::duration>(sys_days{year{y} / month{m} / day{d}}));
}

// Expected literally in both modes, also where lenient mode accepts some of the listed characters,
// such as ? and [.
const char* const kForbiddenWarning =
    "De volgende karakters zijn niet toegestaan in een Windows bestandsnaam * ? : = + < > | \" [ ] \\ / '";

}  // namespace

TEST(FileNames, PathHelpers) {
  // An empty folder stays empty; adding a separator would turn "no folder" into the root.
  EXPECT_EQ(WithBackslash(""), "");
  EXPECT_EQ(WithBackslash("/home/u/Kasvolo"), "/home/u/Kasvolo/");
  EXPECT_EQ(WithBackslash("/home/u/Kasvolo/"), "/home/u/Kasvolo/");
  EXPECT_EQ(WithBackslash("C:\\Data"), "C:\\Data\\");

  EXPECT_EQ(LastFolderName("C:\\Data\\Books\\"), "Books");
  // The closing separator is dropped before the last part is taken, so a drive root yields the
  // drive itself.
  EXPECT_EQ(LastFolderName("C:\\"), "C:");
  EXPECT_EQ(LastFolderName("/home/u/boeken"), "boeken");
  EXPECT_EQ(LastFolderName(""), "");

  EXPECT_EQ(StripFolderIfSame("/d/x.kvd", "/d/"), "x.kvd");
  EXPECT_EQ(StripFolderIfSame("C:\\Data\\x.kvd", "C:\\Data\\"), "x.kvd");
  // Only a file directly in the folder loses its path; one in a subfolder keeps it whole, since
  // "sub/x.kvd" would no longer be a bare name.
  EXPECT_EQ(StripFolderIfSame("/d/sub/x.kvd", "/d/"), "/d/sub/x.kvd");
  EXPECT_EQ(StripFolderIfSame("/D/x.kvd", "/d/"), "/D/x.kvd");  // another folder on this file system
  EXPECT_EQ(StripFolderIfSame("x.kvd", ""), "x.kvd");

  // No name stays no name, instead of becoming the path of the folder.
  EXPECT_EQ(AddFolderIfNone("", "/d/"), "");
  EXPECT_EQ(AddFolderIfNone("x.kvd", "/d/"), "/d/x.kvd");
  EXPECT_EQ(AddFolderIfNone("/e/x.kvd", "/d/"), "/e/x.kvd");
  // A backslash also counts as a folder part, so a Windows-style path gets nothing put in front.
  EXPECT_EQ(AddFolderIfNone("\\scans\\polis.pdf", "/d/"), "\\scans\\polis.pdf");

  EXPECT_EQ(RemoveExtension("boek.kvd"), "boek");
  EXPECT_EQ(RemoveExtension("a.b.c"), "a.b");
  EXPECT_EQ(RemoveExtension("boek"), "boek");
  // A point that opens the name starts no extension, and a point in a folder name, as in the next
  // line, is not looked at.
  EXPECT_EQ(RemoveExtension(".bashrc"), ".bashrc");
  EXPECT_EQ(RemoveExtension("/map.d/boek"), "/map.d/boek");
  EXPECT_EQ(RemoveExtension("/map/.verborgen"), "/map/.verborgen");
}

TEST(FileNames, ShortFileCaption) {
  const std::string forty = "/home/gebruiker/boeken/huishouden2024.kv";  // 40 characters
  ASSERT_EQ(forty.size(), 40u);
  EXPECT_EQ(ShortFileCaption(forty, true), forty);
  const std::string fortyOne = forty + "d";
  // Above 40 characters the first three stay, the fourth makes way for "..." and the rest follows:
  // 3 + 3 + 37 = 43. A name of 41 characters therefore gets a caption longer than itself.
  EXPECT_EQ(ShortFileCaption(fortyOne, true), "/ho..." + fortyOne.substr(4));
  EXPECT_EQ(ShortFileCaption(fortyOne, true).size(), 43u);
  // Characters, not bytes: 41 characters of which the first and last are two bytes.
  const std::string accents = "\xC3\xA9" + std::string(39, 'x') + "\xC3\xA9";
  // Counted in characters, é and two x's come first, one x drops out, and 39 - 2 - 1 = 36 x's
  // remain before the last é.
  EXPECT_EQ(ShortFileCaption(accents, true), "\xC3\xA9xx..." + std::string(36, 'x') + "\xC3\xA9");

  EXPECT_EQ(ShortFileCaption(fortyOne, false), "huishouden2024.kvd");
  EXPECT_EQ(ShortFileCaption("C:\\Data\\boek.kvd", false), "boek.kvd");
}

TEST(FileNames, ValidFileNameChars) {
  struct Case { const char* name; bool strict; bool lenient; };
  // The signs + ? [ ] and ' pass only in lenient mode; a slash, backslash, bar or empty name fails
  // in both. Accented letters and the euro sign pass in both.
  const Case cases[] = {
      {"Boek+2024", false, true}, {"Boek 2024", true, true}, {"", false, false}, {"a/b", false, false},
      {"wat?", false, true},     {"x|y", false, false},     {"r\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC", true, true},
      {"[oud]", false, true},    {"a'b", false, true},      {"a\\b", false, false},
  };
  for (const Case& c : cases) {
    for (bool lenient : {false, true}) {
      // A new host for each call makes the box count start at 0, so a box found below belongs to
      // this name and mode.
      ScriptedDialogHost host;
      const bool expected = lenient ? c.lenient : c.strict;
      EXPECT_EQ(ValidFileNameChars(c.name, lenient), expected) << c.name << " lenient " << lenient;
      if (expected) {
        EXPECT_EQ(host.Count(), 0u);
      } else {
        ASSERT_EQ(host.Count(), 1u) << c.name;
        EXPECT_EQ(host.LastBox().message, kForbiddenWarning);
        EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
      }
    }
  }
}

TEST(Files, ForceFolderAndErase) {
  test::TempDir dir;
  EXPECT_FALSE(ForceFolder(""));
  EXPECT_TRUE(ForceFolder((dir / "a/b/c").string()));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  // A folder that is already there counts as success; a plain file in the middle of the path,
  // tried next, does not.
  EXPECT_TRUE(ForceFolder((dir / "a/b/c").string()));
  test::WriteFileBytes(dir / "bestand", "x");
  EXPECT_FALSE(ForceFolder((dir / "bestand/sub").string()));

  // The result tells whether the file is gone afterwards, so a file that never existed gives true.
  EXPECT_TRUE(EraseFileIfExists((dir / "er niet").string()));
  EXPECT_TRUE(EraseFileIfExists((dir / "bestand").string()));
  EXPECT_FALSE(fs::exists(dir / "bestand"));
}

TEST(Files, PrivateFolders) {
  test::TempDir dir;
  // Neither "nieuw" nor "prive" exists yet, so the parent has to be made as well.
  const auto fresh = dir / "nieuw/prive";
  EXPECT_TRUE(ForcePrivateFolder(fresh.string()));
  EXPECT_EQ(ModeOf(fresh), 0700);

  fs::create_directory(dir / "open");
  // The mode is set separately because the one given by create_directory depends on the process's
  // umask. The folder must really start at 0755 to show that an existing one is tightened to 0700.
  chmod((dir / "open").c_str(), 0755);
  EXPECT_TRUE(ForcePrivateFolder((dir / "open/").string()));
  EXPECT_EQ(ModeOf(dir / "open"), 0700);

  // The link leads to a folder that is 0700 by now, so the refusal concerns the link itself and
  // not what it points to.
  fs::create_directory_symlink(dir / "open", dir / "link");
  EXPECT_FALSE(ForcePrivateFolder((dir / "link").string()));

  if (geteuid() == 0) {  // only root can give a folder away
    fs::create_directory(dir / "vreemd");
    // Owner 12345 is not the root user running this branch: a folder belonging to someone else is
    // refused.
    ASSERT_EQ(chown((dir / "vreemd").c_str(), 12345, 12345), 0);
    EXPECT_FALSE(ForcePrivateFolder((dir / "vreemd").string()));
  }

  // The value is copied into a string before setenv, which may invalidate the pointer from getenv.
  // The last line of the test puts it back, or unsets the variable if there was none, so that
  // later tests in this process see the old environment.
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
  EXPECT_EQ(PrivateTempFolder(), (dir / "kasvolo/").string());
  EXPECT_EQ(ModeOf(dir / "kasvolo"), 0700);
  if (old) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
}

TEST(Files, FreeSpaceAndMountPoint) {
  test::TempDir dir;
  EXPECT_GT(DriveFreeBytes(dir.Path().string()), 0);
  // -1 means that the space could not be determined, which keeps it apart from 0 bytes free on a
  // full disk.
  EXPECT_EQ(DriveFreeBytes((dir / "bestaat niet").string()), -1);
  EXPECT_EQ(DriveFreeBytes(""), -1);

  EXPECT_EQ(MountPointOf("/proc/self/status"), "/proc");
  // The path need not exist: the answer is the mount it would fall under.
  EXPECT_EQ(MountPointOf("/proc/bestaat/niet"), "/proc");
  const std::string mount = MountPointOf(dir.Path().string());
  // Searching backwards from position 0 can match only at the start, so this tests that the mount
  // is a prefix of the folder.
  EXPECT_EQ(dir.Path().string().rfind(fs::canonical(mount).string(), 0), 0u) << mount;
}

TEST(DPCopyFile, CopiesWholeFilesOfEveryLength) {
  test::TempDir dir;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{8192}, std::size_t{8193}, std::size_t{20000}}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    test::WriteFileBytes(dir / "bron", bytes);
    ScriptedDialogHost host;
    EXPECT_TRUE(DPCopyFile((dir / "bron").string(), (dir / "doel").string(), false)) << size;
    EXPECT_EQ(test::ReadFileBytes(dir / "doel"), bytes) << size;
    EXPECT_EQ(host.Count(), 0u);
  }
}

// The copy goes in blocks of 1 MiB: lengths at and around their edges, and an old target that is
// longer than the new one does not leave its tail.
TEST(DPCopyFile, CopiesLargeFilesWhole) {
  test::TempDir dir;
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  // At 4 MiB the old target is longer than the largest source, 3 MiB + 12345 bytes, so the first
  // round has to shorten it.
  test::WriteFileBytes(dir / "doel", std::string(4 * kMiB, 'x'));
  for (std::size_t size : {kMiB - 1, kMiB, kMiB + 1, 3 * kMiB + 12345}) {
    std::string bytes(size, '\0');
    // i * 131 modulo 256 repeats every 256 bytes, so by itself it would fill each MiB alike.
    // Adding i >> 20 sets the blocks apart: byte 0 is 0, byte 1048576 is 1. A block copied twice
    // or in the wrong place then shows up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + (i >> 20)) & 0xFF);
    test::WriteFileBytes(dir / "bron", bytes);
    ScriptedDialogHost host;
    EXPECT_TRUE(DPCopyFile((dir / "bron").string(), (dir / "doel").string(), false)) << size;
    // Compared inside EXPECT_TRUE, so that a failure does not print megabytes of bytes.
    EXPECT_TRUE(test::ReadFileBytes(dir / "doel") == bytes) << size;
    EXPECT_EQ(host.Count(), 0u);
  }
}

TEST(DPCopyFile, OntoItselfChangesNothing) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "boek.kvd", "inhoud");
  // A hard link is the same file under another path, which comparing the two names would not
  // reveal.
  fs::create_hard_link(dir / "boek.kvd", dir / "tweede naam.kvd");
  EXPECT_TRUE(DPCopyFile((dir / "boek.kvd").string(), (dir / "boek.kvd").string(), true));
  EXPECT_TRUE(DPCopyFile((dir / "boek.kvd").string(), (dir / "tweede naam.kvd").string(), true));
  // Opening the target for writing would have emptied the source too. The link count of 2 shows
  // that the second name was not replaced by a separate copy.
  EXPECT_EQ(test::ReadFileBytes(dir / "boek.kvd"), "inhoud");
  EXPECT_EQ(fs::hard_link_count(dir / "boek.kvd"), 2u);
}

TEST(DPCopyFile, QuestionsAndFailures) {
  test::TempDir dir;
  const std::string src = (dir / "bron.txt").string(), dst = (dir / "doel.txt").string();
  test::WriteFileBytes(src, "nieuw");
  test::WriteFileBytes(dst, "oud");
  {
    ScriptedDialogHost host;
    // Answers are queued before the call that asks. No gives false and keeps the old contents; the
    // Yes queued further down lets the same call go through.
    host.Answer(mrNo);
    EXPECT_FALSE(DPCopyFile(src, dst, true));
    EXPECT_EQ(host.LastBox().message, "Doel bestand \"" + dst + "\" bestaat reeds! Overschrijven?");
    EXPECT_EQ(test::ReadFileBytes(dst), "oud");
    host.Answer(mrYes);
    EXPECT_TRUE(DPCopyFile(src, dst, true));
    EXPECT_EQ(test::ReadFileBytes(dst), "nieuw");
  }
  {
    ScriptedDialogHost host;
    EXPECT_FALSE(DPCopyFile((dir / "weg.txt").string(), dst, false));
    EXPECT_EQ(host.LastBox().message, "Fout tijdens het openen van het bestand \"" + (dir / "weg.txt").string() + "\"!");
    EXPECT_EQ(host.LastBox().caption, "Fout");
    const std::string noFolder = (dir / "geen/doel.txt").string();
    // The copy does not create a missing target folder; it reports that the target could not be
    // created.
    EXPECT_FALSE(DPCopyFile(src, noFolder, false));
    EXPECT_EQ(host.LastBox().message, "Fout tijdens het cre\xC3\xAB" "ren van het bestand \"" + noFolder + "\"!");
  }
}

TEST(DPCopyFileWinAPI, QuestionsAndFailures) {
  test::TempDir dir;
  const std::string src = (dir / "bron.txt").string(), dst = (dir / "doel.txt").string();
  ScriptedDialogHost host;
  EXPECT_FALSE(DPCopyFileWinAPI(src, dst, false));
  // A missing source has its own message naming both paths, unlike the opening error of
  // DPCopyFile.
  EXPECT_EQ(host.LastBox().message, src + " niet gevonden! Geen kopie gemaakt naar " + dst + "!");

  test::WriteFileBytes(src, "nieuw");
  test::WriteFileBytes(dst, "oud");
  host.Answer(mrNo);
  EXPECT_FALSE(DPCopyFileWinAPI(src, dst, true));
  // "Doelbestand" is one word here and two in DPCopyFile's question; each routine is held to its
  // own text.
  EXPECT_EQ(host.LastBox().message, "Doelbestand \"" + dst + "\" bestaat reeds! Overschrijven?");
  EXPECT_EQ(test::ReadFileBytes(dst), "oud");
  EXPECT_TRUE(DPCopyFileWinAPI(src, dst, false));
  EXPECT_EQ(test::ReadFileBytes(dst), "nieuw");

  const std::string noFolder = (dir / "geen/doel.txt").string();
  EXPECT_FALSE(DPCopyFileWinAPI(src, noFolder, false));
  // This is the layout BuildErrorReport gives for ekCopy, with "source naar target" as the file.
  // Nothing is expected after "Foutmelding: ".
  EXPECT_EQ(host.LastBox().message, "Fout bij het Kopieren van bestand: " + src + " naar " + noFolder +
                                        "\r\rFunctie: KZUtils - DPCopyFileWinAPI\rFoutmelding: ");
}

TEST(CopyFileWithCheck, OutcomesAndTheirLogLines) {
  struct Case {
    const char* what;
    bool sourceExists, targetExists, targetFolderExists;
    bool createFolder, overwrite, compareDates, useSystemCopy;
    int sourceYear, targetYear;
    const char* outcome;  // after source + " kopiëren naar " + target + CR + TAB; %F stands for the folder
    bool copied;
  };
  // Dates matter only with compareDates on: 2021 over 2020 is copied, 2019 over 2020 is not, while
  // "systeemkopie" does copy 2019 over 2020 with it off. A 1985 target is kept although the source
  // is from 2020. Leading spaces belong to the outcome, and "geen map" has none.
  const Case cases[] = {
      {"geen bron", false, false, true, false, false, false, false, 2020, 2020, " Fout: Origineel bestaat niet", false},
      {"niet vervangen", true, true, true, false, false, false, false, 2020, 2020,
       " Doelbestand bestaat al. Niet vervangen", false},
      {"geen map", true, false, false, false, true, false, false, 2020, 2020, "%F bestaat niet. Bestand niet gekopieerd",
       false},
      {"map maken", true, false, false, true, true, false, false, 2020, 2020,
       " %F bestaat niet. Directory aangemaakt. Bestand gekopieerd", true},
      {"doel van voor 1990", true, true, true, false, true, true, false, 2020, 1985,
       " Doelbestand bestaat al en is even oud/nieuwer. Bestand niet vervangen", false},
      {"bron ouder", true, true, true, false, true, true, false, 2019, 2020,
       " Doelbestand bestaat al en is even oud/nieuwer. Bestand niet vervangen", false},
      {"bron nieuwer", true, true, true, false, true, true, false, 2021, 2020, " Bestand gekopieerd", true},
      {"systeemkopie", true, true, true, false, true, false, true, 2019, 2020, " Bestand gekopieerd", true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    // Joining with an empty name still adds a separator, so the folder ends in a slash either way.
    // "nieuw/" is deliberately not created here.
    const std::string folder = (dir / (c.targetFolderExists ? "" : "nieuw/")).string();
    const std::string src = (dir / "bron.csv").string(), dst = folder + "doel.csv";
    if (c.sourceExists) {
      test::WriteFileBytes(src, "nieuw");
      // The date is set after writing, since writing would reset it to now.
      fs::last_write_time(src, Dated(c.sourceYear, 6, 1));
    }
    if (c.targetExists) {
      test::WriteFileBytes(dst, "oud");
      fs::last_write_time(dst, Dated(c.targetYear, 6, 1));
    }
    ScriptedDialogHost host;
    std::string log;
    EXPECT_EQ(CopyFileWithCheck(src, dst, c.createFolder, c.overwrite, c.compareDates, log, c.useSystemCopy),
              c.copied) << c.what;
    std::string outcome = c.outcome;
    // The folder differs per round, so it is filled in here; one replacement will do, as no row
    // holds %F twice.
    if (const auto p = outcome.find("%F"); p != std::string::npos) outcome.replace(p, 2, folder);
    EXPECT_EQ(log, src + " kopi\xC3\xAB" "ren naar " + dst + "\r\t" + outcome) << c.what;
    // The file itself is checked too, so that the log cannot claim a copy that did not happen.
    if (c.copied) {
      EXPECT_EQ(test::ReadFileBytes(dst), "nieuw") << c.what;
    } else if (c.targetExists) {
      EXPECT_EQ(test::ReadFileBytes(dst), "oud") << c.what;
    }
    // Failures also go to the log alone, never to a message box.
    EXPECT_EQ(host.Count(), 0u) << c.what;
  }
}

TEST(WipeFile, OverwritesTheWholeFileThenDeletesIt) {
  test::TempDir dir;
  const std::string plain(10000, 'A');
  test::WriteFileBytes(dir / "KVSCR$#01.TMP", plain);
  // A second name for the same file shows what the wipe left on disk.
  fs::create_hard_link(dir / "KVSCR$#01.TMP", dir / "getuige");
  WipeFile((dir / "KVSCR$#01.TMP").string());
  EXPECT_FALSE(fs::exists(dir / "KVSCR$#01.TMP"));
  // The data stay on disk while this second name exists. It shows the wipe only if that wrote into
  // the file itself instead of into a replacement.
  const std::string left = test::ReadFileBytes(dir / "getuige");
  // An equal length means the file was not truncated before deletion; it also keeps the substr
  // calls below within both strings.
  ASSERT_EQ(left.size(), plain.size());
  // Each of the ten blocks must differ from the plain text. Comparing the whole at once would
  // already pass if only the first bytes were overwritten.
  for (std::size_t block = 0; block < left.size(); block += 1000)
    EXPECT_NE(left.substr(block, 1000), plain.substr(block, 1000)) << block;
}

TEST(WipeFile, EmptyFileIsDeletedAndAMissingOneThrows) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "leeg", "");
  WipeFile((dir / "leeg").string());
  EXPECT_FALSE(fs::exists(dir / "leeg"));
  // Unlike EraseFileIfExists, wiping a file that is not there is an error.
  EXPECT_THROW(WipeFile((dir / "leeg").string()), std::system_error);
}

}  // namespace kv
