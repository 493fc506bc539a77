// Remarks as lines, their length, the link under the cursor, and attachment links relative to
// the book's folder.
#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/core/KVRemarkText.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

TEST(RemarkText, BarsBecomeLinesAndComeBack) {
  struct Case {
    std::string text;
    Lines lines;
    std::string back;
  } cases[] = {
      {"a||b|", {"a", "", "b"}, "a||b"},  // no empty last line for a final "|"
      {"a||b", {"a", "", "b"}, "a||b"},
      {"", {}, ""},
      {"|", {""}, ""},
      {"||", {"", ""}, "|"},
      {"één|twee", {"één", "twee"}, "één|twee"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RemarkToLines(c.text), c.lines) << c.text;
    EXPECT_EQ(LinesToRemark(RemarkToLines(c.text)), c.back) << c.text;
  }
}

TEST(RemarkText, LengthCountsEachLineAndItsBreak) {
  EXPECT_EQ(RemarkTextLength({"abc", "defg"}), 9);
  EXPECT_EQ(RemarkTextLength({}), 0);
  EXPECT_EQ(RemarkTextLength({"é€"}), 3);  // characters, not bytes
  // The editor's limit counts a line break as two.
  EXPECT_EQ(RemarkMemoLength({"abc", "defg"}), 9);
  EXPECT_EQ(RemarkMemoLength({"abc", "", "d"}), 8);
  EXPECT_EQ(RemarkMemoLength({"abc"}), 3);
}

TEST(RemarkText, TheLinkIsThePairAroundTheCursor) {
  const std::string line = "zie [een.pdf] en [twee.pdf]";
  //                        0123456789012345678901234567
  struct Case {
    int col;
    bool found;
    std::string link;
  } cases[] = {
      {4, false, ""},          // just before the first "["
      {5, true, "een.pdf"},    // just after it
      {12, true, "een.pdf"},   // just before its "]"
      {13, false, ""},         // just after the "]"
      {15, false, ""},         // between the pairs
      {19, true, "twee.pdf"},  // inside the second pair
      {27, false, ""},         // at the end of the line
  };
  for (const Case& c : cases) {
    std::string link = "unchanged";
    EXPECT_EQ(LinkAtColumn(line, c.col, link), c.found) << c.col;
    if (c.found) {
      EXPECT_EQ(link, c.link) << c.col;
    }
  }
  std::string link;
  EXPECT_TRUE(LinkAtColumn("[]", 1, link));
  EXPECT_EQ(link, "");
  EXPECT_FALSE(LinkAtColumn("open [haakje", 7, link));
}

TEST(RemarkText, NoLinkUnderTheCursorWarnsOnlyWhenAsked) {
  ScriptedDialogHost host;
  std::string link;
  EXPECT_FALSE(LinkUnderCursor({"a", "geen link"}, {1, 3}, false, link));
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_FALSE(LinkUnderCursor({"a", "geen link"}, {1, 3}, true, link));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  EXPECT_EQ(host.LastBox().message, "De cursor bevindt zich niet tussen een \"[\" en \"]\" teken!");
  EXPECT_TRUE(LinkUnderCursor({"a", "[x.pdf]"}, {1, 2}, true, link));
  EXPECT_EQ(link, "x.pdf");
}

TEST(RemarkText, LinksResolveAgainstTheDataFolder) {
  const std::string data = "/home/jan/Kasvolo/";
  struct Case {
    std::string link, path;
  } cases[] = {
      {"polis.pdf", "/home/jan/Kasvolo/polis.pdf"},
      {"\\scans\\2019\\polis.pdf", "/home/jan/Kasvolo/scans/2019/polis.pdf"},
      {"/srv/archief/polis.pdf", "/srv/archief/polis.pdf"},
      {"C:\\Documenten\\polis.pdf", "C:\\Documenten\\polis.pdf"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveLinkPath(data, c.link), c.path) << c.link;
}

TEST(RemarkText, AChosenFileBecomesALinkRelativeToTheDataFolder) {
  const std::string data = "/home/jan/Kasvolo/";
  struct Case {
    std::string file, link;
  } cases[] = {
      {"/home/jan/Kasvolo/polis.pdf", "polis.pdf"},
      {"/home/jan/Kasvolo/scans/2019/polis.pdf", "\\scans\\2019\\polis.pdf"},
      {"/home/jan/Documenten/polis.pdf", "/home/jan/Documenten/polis.pdf"},
      {"/home/jan/KASVOLO/polis.pdf", "/home/jan/KASVOLO/polis.pdf"},  // another folder here
      {"/home/jan/Kasvolo2/polis.pdf", "/home/jan/Kasvolo2/polis.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttachmentLinkText(data, c.file), c.link) << c.file;
    // Every link made this way leads back to its file.
    EXPECT_EQ(ResolveLinkPath(data, AttachmentLinkText(data, c.file)), c.file) << c.file;
  }
  EXPECT_EQ(AttachmentFolder("/home/jan/Kasvolo/scans/polis.pdf"), "/home/jan/Kasvolo/scans/");
}

TEST(RemarkText, OpeningFindsTheFileOrSaysItIsMissing) {
  test::TempDir dir;
  const std::string data = dir.Path().string() + "/";
  std::filesystem::create_directories(dir.Path() / "scans" / "2019");
  test::WriteFileBytes(dir / "polis.pdf", "%PDF");
  test::WriteFileBytes(dir.Path() / "scans" / "2019" / "polis.pdf", "%PDF");
  ScriptedDialogHost host;
  const Lines lines = {"[polis.pdf] [\\scans\\2019\\polis.pdf]", "[weg.pdf] []"};
  std::string path;
  EXPECT_TRUE(AttachmentToOpen(lines, {0, 3}, data, path));
  EXPECT_EQ(path, data + "polis.pdf");
  EXPECT_TRUE(AttachmentToOpen(lines, {0, 15}, data, path));
  EXPECT_EQ(path, data + "scans/2019/polis.pdf");
  EXPECT_EQ(host.Count(), 0u);

  EXPECT_FALSE(AttachmentToOpen(lines, {1, 2}, data, path));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().caption, "Fout");
  EXPECT_EQ(host.LastBox().message, "Bijlage \"" + data + "weg.pdf\" niet gevonden!");
  // An empty link ends the command without a word; no link warns.
  EXPECT_FALSE(AttachmentToOpen(lines, {1, 11}, data, path));
  EXPECT_EQ(host.Count(), 1u);
  EXPECT_FALSE(AttachmentToOpen(lines, {0, 12}, data, path));
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
}

TEST(RemarkText, PlacingALinkInsertsOrReplacesInTheCursorsLine) {
  Lines lines = {"eerste", "zie  hier"};
  TRemarkCursor cursor{1, 4};
  PlaceAttachment(lines, cursor, false, "", "polis.pdf");
  EXPECT_EQ(lines[1], "zie [polis.pdf] hier");
  EXPECT_EQ(cursor.Col, 15);

  // Every occurrence of the old link text in that line, whatever its case; other lines stay.
  lines = {"[Oud.pdf] en [oud.PDF] ook", "[oud.pdf]"};
  cursor = {0, 2};
  PlaceAttachment(lines, cursor, true, "oud.pdf", "\\scans\\nieuw.pdf");
  EXPECT_EQ(lines[0], "[\\scans\\nieuw.pdf] en [\\scans\\nieuw.pdf] ook");
  EXPECT_EQ(lines[1], "[oud.pdf]");

  // An empty pair takes the link between its brackets.
  lines = {"leeg []"};
  cursor = {0, 6};
  PlaceAttachment(lines, cursor, true, "", "a.pdf");
  EXPECT_EQ(lines[0], "leeg [a.pdf]");

  // An empty remark gets its first line.
  lines.clear();
  cursor = {0, 0};
  PlaceAttachment(lines, cursor, false, "", "a.pdf");
  EXPECT_EQ(lines, Lines{"[a.pdf]"});
}

}  // namespace
// A file link the book's code page cannot hold as it is would be kept as the name of another
// file: it is refused, and the refusal names the letter; in a remark every link counts.
TEST(RemarkText, ALinkWithALetterTheBookCannotKeepIsRefusedByName) {
  struct Case {
    const char* text;
    const char* refusedLink;  // "" when nothing is refused
    const char* letter;
  } cases[] = {
      {"\\scans\\Caf\xC3\xA9 \xE2\x82\xAC.pdf", "", ""},                        // é and € are in the code page
      {"Pierogi uit \xC5\x81\xC3\xB3" "d\xC5\xBA", "", ""},                      // no link: typed text
      {"Bon [\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf] betaald", "\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf", "\xC5\x81"},
      {"[a.pdf] en [Cafe\xCC\x81.pdf]", "Cafe\xCC\x81.pdf", "\xCC\x81"},            // the second link, its mark apart
      {"[a.pdf] en [b.pdf", "", ""},                                                 // no closing bracket: no link
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string expected =
        *c.refusedLink ? "De link \"" + std::string(c.refusedLink) + "\" bevat de letter \"" + c.letter +
                             "\", die de boekhouding niet kan bewaren: met een andere letter zou de link een ander "
                             "bestand noemen. Kies een bestand zonder die letter in de naam of de map."
                       : std::string();
    EXPECT_EQ(RemarkLinkRefusal(c.text), expected);
  }
  EXPECT_EQ(LinkCharacterRefusal("\\scans\\polis.pdf"), "");
  EXPECT_NE(LinkCharacterRefusal("\\Reizen\\\xC5\x81\xC3\xB3" "d\xC5\xBA.pdf").find("de letter \"\xC5\x81\""),
            std::string::npos);
}

}  // namespace kv
