/*
 * Exercises a settings store that keeps one key's values in an ini file, through real files in
 * temporary folders. Most tests open the key, write or read values and close it, then check the
 * result through a second object or in the file's bytes. The mode given at opening decides what
 * may follow: reading mode refuses writes, and only opening with true is expected to make a key
 * that isn't there. Several tests compare the whole file, so section order, line ends and spelling
 * of names are part of what is fixed here.
 */
#include "engine/platform/KVRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TestPaths.h"

namespace kv {
namespace fs = std::filesystem;

TEST(Registry, TheKeyLivesInTheUsersConfigFolder) {
  {
    // HOME is left alone in this block, so the expected path must come from XDG_CONFIG_HOME alone;
    // the block ends before the fallback to HOME/.config is tried.
    test::ScopedEnv cfg("XDG_CONFIG_HOME", "/home/anna/.instellingen");
    EXPECT_EQ(TKVRegistry::DefaultFileName(), "/home/anna/.instellingen/Kasvolo/registry.ini");
  }
  test::ScopedEnv cfg("XDG_CONFIG_HOME", nullptr);
  test::ScopedEnv home("HOME", "/home/anna");
  EXPECT_EQ(TKVRegistry::DefaultFileName(), "/home/anna/.config/Kasvolo/registry.ini");
}

TEST(Registry, AMissingKeyIsNotCreatedByReading) {
  test::TempDir dir;
  TKVRegistry reg((dir / "cfg" / "registry.ini").string());
  EXPECT_FALSE(reg.OpenKeyReadOnly());
  EXPECT_FALSE(reg.ValueExists("First Run"));
  // A missing text reads as empty without an exception, even though the key did not open; numbers
  // and booleans throw instead, as a later test shows.
  EXPECT_EQ(reg.ReadString("Data directory"), "");
  reg.CloseKey();
  EXPECT_FALSE(reg.OpenKey(false));
  reg.CloseKey();
  // Checks the parent folder and not just the file, so creating directories ahead of a write that
  // never comes would fail too.
  EXPECT_FALSE(fs::exists(dir / "cfg"));
}

TEST(Registry, ValuesRoundTripAndNamesIgnoreCase) {
  test::TempDir dir;
  const std::string file = (dir / "Kasvolo" / "registry.ini").string();
  {
    TKVRegistry reg(file);
    // The folder "Kasvolo" does not exist yet either, so the first write has to bring both folder
    // and file into being.
    ASSERT_TRUE(reg.OpenKey(true));
    reg.WriteInteger("First Run", 0);
    reg.WriteString("Data Directory", "/home/anna/Documenten/Kasvolo/");
    reg.WriteBool("AutoOpen Last file", true);
    reg.WriteInteger("DI Standard Bank New", -1);
    reg.CloseKey();
  }
  // A new object on the same path, so the values can only come from the file and not from the
  // first object's memory.
  TKVRegistry reg(file);
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  EXPECT_EQ(reg.ReadInteger("first run"), 0);
  EXPECT_EQ(reg.ReadString("Data directory"), "/home/anna/Documenten/Kasvolo/");
  EXPECT_TRUE(reg.ReadBool("AUTOOPEN LAST FILE"));
  EXPECT_EQ(reg.ReadInteger("DI Standard Bank new"), -1);
}

TEST(Registry, AValueWrittenInAnotherCaseReplacesTheOldOneUnderTheNewSpelling) {
  test::TempDir dir;
  const std::string file = (dir / "registry.ini").string();
  TKVRegistry reg(file);
  ASSERT_TRUE(reg.OpenKey(true));
  reg.WriteString("Data directory", "/oud/");
  reg.WriteString("Data Directory", "/nieuw/");
  reg.CloseKey();
  const std::string text = test::ReadFileBytes(file);
  // Comparing the full text shows that one line is left: "Data directory=/oud/" is gone, not
  // merely shadowed by the later spelling.
  EXPECT_EQ(text, "[SOFTWARE\\Kasvolo]\nData Directory=/nieuw/\n");
}

TEST(Registry, TextsThatTheIniFormWouldChangeSurviveTheRoundTrip) {
  // Each text holds something an ini reader could trim, unquote, split or take for a comment; the
  // line break would otherwise end the value halfway.
  const std::vector<std::string> texts = {
      "",
      "  spaties voor en na  ",
      "C:\\Program Files\\Kasvolo\\",
      "\"tussen aanhalingstekens\"",
      "twee\r\nregels",
      "a=b; #geen commentaar",
      "caf\xC3\xA9 \xE2\x82\xAC",
      "tab\there",
  };
  test::TempDir dir;
  const std::string file = (dir / "registry.ini").string();
  {
    TKVRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey(true));
    for (std::size_t i = 0; i < texts.size(); ++i) reg.WriteString("Waarde " + std::to_string(i), texts[i]);
    reg.CloseKey();
  }
  TKVRegistry reg(file);
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(reg.ReadString("Waarde " + std::to_string(i)), texts[i]) << i;
}

TEST(Registry, ReadingANumberThatIsMissingOrNoNumberThrows) {
  test::TempDir dir;
  const std::string file = (dir / "registry.ini").string();
  // The lower-case header must still match the key, and with CR LF line ends "12" must read as 12,
  // without the CR counting as part of the number.
  test::WriteFileBytes(file, "[software\\kasvolo]\r\nMainform Left=12\r\nMainform Top=twaalf\r\nLeeg=\r\n");
  TKVRegistry reg(file);
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  EXPECT_EQ(reg.ReadInteger("Mainform Left"), 12);
  EXPECT_THROW(reg.ReadInteger("Mainform Top"), TRegistryError);
  // A value that is present but empty is no number: it throws and does not become 0.
  EXPECT_THROW(reg.ReadInteger("Leeg"), TRegistryError);
  EXPECT_THROW(reg.ReadInteger("Mainform Width"), TRegistryError);
  EXPECT_THROW(reg.ReadBool("Mainform maximized"), TRegistryError);
}

TEST(Registry, AFileWithoutTheKeyIsNoKeyAndOtherSectionsAreKept) {
  test::TempDir dir;
  const std::string file = (dir / "registry.ini").string();
  test::WriteFileBytes(file, "[Iets anders]\nnaam=waarde\n");
  TKVRegistry reg(file);
  EXPECT_FALSE(reg.OpenKeyReadOnly());
  ASSERT_TRUE(reg.OpenKey(true));
  reg.WriteInteger("First Run", 1);
  reg.CloseKey();
  // The key's section is written in front, then a blank line, then the foreign section with its
  // content unchanged.
  EXPECT_EQ(test::ReadFileBytes(file), "[SOFTWARE\\Kasvolo]\nFirst Run=1\n\n[Iets anders]\nnaam=waarde\n");
}

TEST(Registry, WritingNeedsAKeyOpenForWriting) {
  test::TempDir dir;
  TKVRegistry reg((dir / "registry.ini").string());
  EXPECT_THROW(reg.WriteString("Data Directory", "/x/"), TRegistryError);
  ASSERT_TRUE(reg.OpenKey(true));
  // Name and value are parted by "=", so a name holding one could not be read back as written; a
  // name in brackets would look like a section header.
  EXPECT_THROW(reg.WriteString("naam=met=is", "x"), TRegistryError);
  EXPECT_THROW(reg.WriteString("[sectie]", "x"), TRegistryError);
}

TEST(Registry, AKeyOpenedOnlyForReadingWritesNothing) {
  test::TempDir dir;
  const std::string file = (dir / "registry.ini").string();
  const std::string before = "[SOFTWARE\\Kasvolo]\n; een opmerking\nFirst Run=0\n";
  test::WriteFileBytes(file, before);
  TKVRegistry reg(file);
  ASSERT_TRUE(reg.OpenKeyReadOnly());
  EXPECT_THROW(reg.WriteInteger("First Run", 1), TRegistryError);
  reg.CloseKey();
  // The comment line is part of the comparison, so closing after reading must not rewrite the
  // file, even with equal values.
  EXPECT_EQ(test::ReadFileBytes(file), before);
}

// Files edited by hand or by other programs: whatever stands before the key's header, the value
// written last is the one read back, and the foreign lines survive the write.
TEST(Registry, AWriteWinsWhateverStandsBeforeTheFirstSection) {
  struct TCase {
    const char* name;
    std::string before;
    std::vector<std::string> kept;  // lines that must still be in the file
  };
  const std::string bom = "\xEF\xBB\xBF";
  const TCase cases[] = {
      {"line before the first section", "Data Directory=/oud/\n[SOFTWARE\\Kasvolo]\nData Directory=/oud/\n",
       {}},
      {"comment before the first section", "; instellingen\n[SOFTWARE\\Kasvolo]\nData Directory=/oud/\n",
       {"; instellingen"}},
      {"byte-order mark", bom + "[SOFTWARE\\Kasvolo]\nData Directory=/oud/\n", {}},
      {"byte-order mark and CR LF", bom + "[SOFTWARE\\Kasvolo]\r\nData Directory=/oud/\r\n", {}},
      {"byte-order mark before a line", bom + "Data Directory=/oud/\n[SOFTWARE\\Kasvolo]\nData Directory=/oud/\n",
       {}},
      {"byte-order mark before another section",
       bom + "[Iets anders]\nnaam=waarde\n[SOFTWARE\\Kasvolo]\nData Directory=/oud/\n", {"[Iets anders]", "naam=waarde"}},
      {"key twice", "[SOFTWARE\\Kasvolo]\nData Directory=/oud/\n[SOFTWARE\\Kasvolo]\nData Directory=/ouder/\n", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string file = (dir / "registry.ini").string();
    test::WriteFileBytes(file, c.before);
    TKVRegistry reg(file);
    // Opening without permission to create must succeed, so a byte-order mark or stray line in
    // front may not hide the header.
    ASSERT_TRUE(reg.OpenKey(false));
    reg.WriteString("Data Directory", "/nieuw/");
    reg.CloseKey();
    for (int round = 0; round < 2; ++round) {  // a second write over the written file as well
      TKVRegistry again(file);
      ASSERT_TRUE(again.OpenKeyReadOnly());
      EXPECT_EQ(again.ReadString("Data Directory"), "/nieuw/");
      // Round 0 finds only "Data Directory", so duplicates from a repeated section or a stray line
      // count once; round 1 also finds the "First Run" written in round 0, which makes 2.
      EXPECT_EQ(again.ValueNames().size(), 1u + static_cast<std::size_t>(round));
      again.CloseKey();
      ASSERT_TRUE(again.OpenKey(false));
      again.WriteInteger("First Run", round);
      again.CloseKey();
    }
    const std::string after = test::ReadFileBytes(file);
    for (const std::string& line : c.kept) EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
    // The mark must be gone from the whole file, since one left in the middle would spoil the line
    // it stands before.
    EXPECT_EQ(after.find(bom), std::string::npos);
  }
}

}  // namespace kv
