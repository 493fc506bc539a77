// The desktop's MIME data is the user's to write: a database nested far deeper than the
// desktop's own, one whose subclasses run in a circle or down a long chain, one of magic rules
// of the widest range and sixteen megabytes of the smallest entries each give an answer, and the
// documents' road reads the data once. What they cost is measured in bench_platform.
#include "engine/platform/KVMimeMagic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LargeMimeData.h"
#include "RecordingOpener.h"
#include "ScopedEnv.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/platform/KVDocumentOpen.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kMagicHeader("MIME-Magic\0\n", 12);

// One magic line: the indent (none for 0), the offset, the value and its range.
std::string MagicLine(uint32_t indent, const std::string& value, uint32_t range = 1) {
  std::string line = indent ? std::to_string(indent) : std::string();
  line += ">0=";
  line += static_cast<char>(value.size() >> 8);
  line += static_cast<char>(value.size() & 0xFF);
  line += value;
  if (range > 1) line += "+" + std::to_string(range);
  return line + "\n";
}

// A section of `depth` rules, each nested below the one before, all looking for "K" at the start.
std::string NestedMagic(const std::string& type, int depth) {
  std::string magic = kMagicHeader + "[50:" + type + "]\n";
  for (int i = 0; i < depth; ++i) magic += MagicLine(static_cast<uint32_t>(i), "K");
  return magic;
}

// About 1 MB of sections whose one rule looks for "AAAB" at every offset there is.
std::string WidestMagic() {
  std::string magic = kMagicHeader;
  for (int i = 0; magic.size() < 1024 * 1024; ++i)
    magic += "[50:application/x-breed-" + std::to_string(i) + "]\n" + MagicLine(0, "AAAB", 0xFFFFFFFFu);
  return magic;
}

// A chain of `n` types, each a kind of the next, the last a kind of `last`.
std::string SubclassChain(const std::string& prefix, int n, const std::string& last) {
  std::string text;
  for (int i = 0; i < n; ++i)
    text += prefix + std::to_string(i) + " " + (i + 1 < n ? prefix + std::to_string(i + 1) : last) + "\n";
  return text;
}

}  // namespace

// Rules nested 100,000 deep: read and looked at without running out of stack. What is deeper
// than the cap is left out; the rule above it still types the file.
TEST(MimeMagic, RulesNestedFarTooDeepGiveAnAnswer) {
  TMimeData data;
  ASSERT_TRUE(data.AddMagic(NestedMagic("application/x-executable", 100000)));
  data.AddSubclasses("");
  ASSERT_EQ(data.Sections().size(), 1u);
  int depth = 0;
  for (const TMimeMagicRule* r = &data.Sections()[0].Rules.at(0); !r->Children.empty(); r = &r->Children[0]) ++depth;
  EXPECT_EQ(depth, kMimeMagicMaxDepth);
  EXPECT_EQ(LaunchingTypeOf(data, "polis.pdf", "K rest van het bestand"), "application/x-executable");
  EXPECT_EQ(LaunchingTypeOf(data, "polis.pdf", "%PDF-1.4"), "");
  // The desktop's own depth is read whole.
  TMimeData shallow;
  shallow.AddMagic(NestedMagic("application/x-executable", 5) + "[50:text/x-anders]\n" + MagicLine(0, "Z"));
  ASSERT_EQ(shallow.Sections().size(), 2u);
  EXPECT_EQ(shallow.MagicTypes("K"), (std::set<std::string>{"application/x-executable"}));
  EXPECT_EQ(shallow.MagicTypes("Z"), (std::set<std::string>{"text/x-anders"}));
}

// Subclasses in a circle and a chain of 20,000: each type is looked at once.
TEST(MimeMagic, SubclassesInACircleOrALongChainGiveAnAnswer) {
  TMimeData data;
  data.AddGlobs("50:application/x-rond0:*.rond\n50:application/x-keten0:*.keten\n50:application/x-alias:*.alias\n");
  data.AddSubclasses(SubclassChain("application/x-rond", 20000, "application/x-rond0") +
                     SubclassChain("application/x-keten", 20000, "application/x-shellscript") +
                     "application/x-a application/x-b\napplication/x-b application/x-a\n");
  data.AddAliases("application/x-alias application/x-keten19999\n");
  EXPECT_EQ(LaunchingTypeOf(data, "lijst.rond", "tekst"), "");
  EXPECT_EQ(LaunchingTypeOf(data, "lijst.keten", "tekst"), "application/x-keten0");
  EXPECT_EQ(LaunchingTypeOf(data, "lijst.alias", "tekst"), "application/x-alias");
  EXPECT_TRUE(data.IsA("application/x-keten0", "application/x-shellscript"));
  EXPECT_FALSE(data.IsA("application/x-rond0", "application/x-executable"));
  EXPECT_TRUE(data.IsA("application/x-a", "application/x-b"));
  EXPECT_FALSE(data.IsA("application/x-a", "application/x-executable"));
}

// A megabyte of magic rules of the widest range on a megabyte of a file: the look stops at its
// bound of work and the file is not taken for a document; a look within the bound still answers.
TEST(MimeMagic, MagicOfTheWidestRangeStopsAtItsBoundOfWork) {
  TMimeData data;
  ASSERT_TRUE(data.AddMagic(WidestMagic()));
  data.AddSubclasses("");
  EXPECT_GT(data.Sections().size(), 20000u);
  const std::string head(1024 * 1024, 'A');
  EXPECT_EQ(LaunchingTypeOf(data, "polis.pdf", head), kMimeTooMuchWork);
  uint64_t work = kMimeMagicWorkPerFile;
  data.MagicTypes(head, &work);
  EXPECT_EQ(work, 0u);
  // A short file costs little: every rule is looked at, none holds.
  work = kMimeMagicWorkPerFile;
  EXPECT_EQ(data.MagicTypes("%PDF-1.4 AAA", &work), std::set<std::string>{});
  EXPECT_GT(work, 0u);
  EXPECT_EQ(LaunchingTypeOf(data, "polis.pdf", "%PDF-1.4 AAA"), "");
  EXPECT_EQ(data.MagicTypes("xxAAAB"), std::set<std::string>(
                                           [&] {
                                             std::set<std::string> all;
                                             for (const auto& s : data.Sections()) all.insert(s.Type);
                                             return all;
                                           }()));
}

// Sixteen megabytes of the smallest entries of each file of the data, which kept whole would take
// the better part of a gigabyte: the data goes past its bounds and is dropped, so that every look
// answers that the data is too large to judge the file (the documents' road refuses the file with
// that word). Data as large as the bounds allow still answers as it should.
TEST(MimeMagic, SixteenMegabytesOfTheSmallestEntriesGiveAnAnswer) {
  const std::string rule = test::SmallestMagicRule();
  const std::vector<test::TLargeMimeFile> cases = test::SmallestMimeEntries(std::size_t{16} << 20, kMimeMagicMaxDepth);
  const test::TempDir dir;
  const fs::path mime = dir / "eigen" / "mime";
  fs::create_directories(mime);
  test::ScopedEnv dataHome("XDG_DATA_HOME", (dir / "eigen").string().c_str());
  test::ScopedEnv dataDirs("XDG_DATA_DIRS", "/geen/map");
  const std::string document = (dir / "polis.pdf").string();
  test::WriteFileBytes(document, "K en verder, als een PDF");
  fs::permissions(document, fs::perms(0644));
  for (const test::TLargeMimeFile& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(c.bytes.size(), std::size_t{16} << 20);
    // Given whole, as a string.
    TMimeData given;
    const std::string name = c.file;
    if (name == "magic") given.AddMagic(c.bytes);
    if (name == "globs2") given.AddGlobs(c.bytes);
    if (name == "subclasses") given.AddSubclasses(c.bytes);
    if (name == "aliases") given.AddAliases(c.bytes);
    EXPECT_TRUE(given.Sections().empty()) << "nothing of it kept";
    EXPECT_EQ(given.GlobTypes("polis.pdf"), std::set<std::string>{});
    EXPECT_EQ(LaunchingTypeOf(given, "polis.pdf", "K en verder"), kMimeTooMuchWork);
    // Read from the user's MIME folder, as the documents' road reads it.
    for (const char* f : {"magic", "globs2", "subclasses", "aliases"}) fs::remove(mime / f);
    test::WriteFileBytes(mime / c.file, c.bytes);
    const TMimeData read = TMimeData::FromFolders({mime.string() + "/"});
    EXPECT_TRUE(read.Sections().empty());
    EXPECT_EQ(LaunchingTypeOf(read, "polis.pdf", "%PDF-1.4"), kMimeTooMuchWork);
    ScriptedDialogHost host;
    test::RecordingOpener opener{host};
    EXPECT_FALSE(OpenDocumentFile(document));
    EXPECT_EQ(host.LastBox().message,
              DocumentNotOpenedText(document,
                                    "de MIME-gegevens van het bureaublad zijn te omvangrijk om het bestand te beoordelen"));
  }
  // As many of the smallest rules as the bounds allow: kept, and each look answers by them.
  TMimeData most;
  std::string magic = kMagicHeader + "[50:application/x-executable]\n";
  for (std::size_t i = 1; i < kMimeDataMostEntries; ++i) magic += rule;
  ASSERT_TRUE(most.AddMagic(magic));
  most.AddSubclasses("");
  ASSERT_EQ(most.Sections().size(), 1u);
  EXPECT_EQ(most.Sections()[0].Rules.size(), kMimeDataMostEntries - 1);
  EXPECT_EQ(LaunchingTypeOf(most, "polis.pdf", "K en verder"), "application/x-executable");
  EXPECT_EQ(LaunchingTypeOf(most, "polis.pdf", "%PDF-1.4"), "");
  // One entry more is past the bound.
  TMimeData past;
  EXPECT_FALSE(past.AddMagic(magic + rule));
  EXPECT_EQ(LaunchingTypeOf(past, "polis.pdf", "%PDF-1.4"), kMimeTooMuchWork);

  // The bound of bytes holds for the folders together: three megabytes of few long rules in the
  // user's folder are read, as much again in a folder of the system's as well is past it.
  std::string wide = kMagicHeader + "[50:application/x-executable]\n";
  while (wide.size() < (std::size_t{3} << 20)) wide += MagicLine(0, "K" + std::string(60000, 'k'));
  const fs::path system = dir / "systeem" / "mime";
  fs::create_directories(system);
  for (const char* f : {"magic", "globs2", "subclasses", "aliases"}) fs::remove(mime / f);
  test::WriteFileBytes(mime / "magic", wide);
  const TMimeData user = TMimeData::FromFolders({mime.string() + "/"});
  EXPECT_EQ(LaunchingTypeOf(user, "polis.pdf", "K" + std::string(60000, 'k')), "application/x-executable");
  EXPECT_EQ(LaunchingTypeOf(user, "polis.pdf", "%PDF-1.4"), "");
  test::WriteFileBytes(system / "magic", wide);
  const TMimeData both = TMimeData::FromFolders({mime.string() + "/", system.string() + "/"});
  EXPECT_TRUE(both.Sections().empty());
  EXPECT_EQ(LaunchingTypeOf(both, "polis.pdf", "%PDF-1.4"), kMimeTooMuchWork);
}

// The documents' road on such databases of the user's own: an answer for each document, and the
// data read once for all of them, again only when it changed.
TEST(MimeMagic, TheDocumentsRoadReadsTheDataOnceAndAnswersOnAnyDatabase) {
  const test::TempDir dir;
  const fs::path mime = dir / "eigen" / "mime";
  fs::create_directories(mime);
  test::WriteFileBytes(mime / "magic", NestedMagic("application/x-executable", 100000));
  test::WriteFileBytes(mime / "globs2", "50:application/x-rond0:*.rond\n");
  test::WriteFileBytes(mime / "subclasses", SubclassChain("application/x-rond", 20000, "application/x-rond0"));
  test::WriteFileBytes(mime / "aliases", "");
  test::ScopedEnv dataHome("XDG_DATA_HOME", (dir / "eigen").string().c_str());
  test::ScopedEnv dataDirs("XDG_DATA_DIRS", "/geen/map");
  const auto open = [&](const std::string& name, const std::string& bytes) {
    const std::string file = (dir / name).string();
    test::WriteFileBytes(file, bytes);
    fs::permissions(file, fs::perms(0644));
    ScriptedDialogHost host;
    test::RecordingOpener opener{host};
    return OpenDocumentFile(file);
  };
  const int before = DocumentMimeData().Reads();
  EXPECT_FALSE(open("a.pdf", "K en verder"));
  EXPECT_TRUE(open("b.pdf", "%PDF-1.4\n"));
  EXPECT_TRUE(open("c.rond", "tekst\n"));
  EXPECT_EQ(DocumentMimeData().Reads(), before + 1);

  // The user's data changed: read again, and the new rules count.
  test::WriteFileBytes(mime / "magic", WidestMagic());
  EXPECT_FALSE(open("d.pdf", std::string(1024 * 1024, 'A')));
  EXPECT_TRUE(open("e.pdf", "%PDF-1.4\n"));
  EXPECT_EQ(DocumentMimeData().Reads(), before + 2);
}

}  // namespace kv
