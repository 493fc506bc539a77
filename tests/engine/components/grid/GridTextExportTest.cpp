/*
 * Checks how a grid goes out as text and comes back in: whole tables written to a file, cells put
 * in a clipboard string, and pasted text cut up into cells. The file tests work in a temporary
 * directory and compare bytes with stored golden files, so line ends and encoding count too.
 * Message boxes raised by SaveAsText go to a ScriptedDialogHost, which needs its answer before the
 * call that asks. Cells are addressed as column, row, while SetGridSize takes rows before columns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ExportFixture.h"
#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/components/grid/KVGridTextExport.h"

namespace kv {

using test::MakeLedgerGrid;

namespace {

std::string Golden(const std::string& name) { return test::Expected("components/grid/" + name); }

}  // namespace

// ---- Text files ---------------------------------------------------------------------------------

TEST(GridTextFile, WholeTableWithCommasMatchesItsGoldenFile) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();
  g.SetRowHeight(2, -1);  // a filter hides a row: the whole table still holds it
  ASSERT_TRUE(SaveAsText(g, (dir / "Export.txt").string(), false, false, "Kasvolo tabel", ','));
  EXPECT_EQ(test::ReadFileBytes(dir / "Export.txt"), Golden("ledger_comma.expected"));
  EXPECT_EQ(host.Count(), 0u);
}

TEST(GridTextFile, WholeTableWithTabsMatchesItsGoldenFile) {
  ScriptedDialogHost host;
  test::TempDir dir;
  TKVGridModel g = MakeLedgerGrid();
  ASSERT_TRUE(SaveAsText(g, (dir / "Export.txt").string(), false, false, "", '\t'));
  EXPECT_EQ(test::ReadFileBytes(dir / "Export.txt"), Golden("ledger_tab.expected"));
}

TEST(GridTextFile, AnExistingFileIsOnlyOverwrittenAfterYes) {
  ScriptedDialogHost host;
  test::TempDir dir;
  const std::string file = (dir / "Export.txt").string();
  test::WriteFileBytes(file, "oud");
  TKVGridModel g = MakeLedgerGrid();

  host.Answer(mrNo);
  EXPECT_FALSE(SaveAsText(g, file, false, false, "", ','));
  EXPECT_EQ(test::ReadFileBytes(file), "oud");
  EXPECT_EQ(host.LastBox().message, "De file \"" + file + "\" bestaat reeds! Wilt u deze overschrijven?");

  host.Answer(mrYes);
  EXPECT_TRUE(SaveAsText(g, file, false, false, "", ','));
  // An empty title leaves out the whole first line, its line end included, so the expected text is
  // the golden file minus 15 bytes: 13 for the title and 2 for CR LF.
  EXPECT_EQ(test::ReadFileBytes(file), Golden("ledger_comma.expected").substr(std::string("Kasvolo tabel\r\n").size()));
}

TEST(GridTextFile, AFileThatCannotBeWrittenIsReported) {
  ScriptedDialogHost host;
  test::TempDir dir;
  // The directory "geen map" is not created, so opening the file has to fail; the last check makes
  // sure that no file was left behind.
  const std::string file = (dir / "geen map" / "Export.txt").string();
  TKVGridModel g = MakeLedgerGrid();
  EXPECT_FALSE(SaveAsText(g, file, false, false, "", ','));
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Fout bij het aanmaken of schrijven naar de file \"" + file + "\"!"}));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(GridTextFile, QuotesOnlyWhatWouldOtherwiseSplitAField) {
  // Numbers with a decimal comma are quoted in a comma file but not in a TAB file; a text cell
  // always is, its own quotes doubled.
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(1, 4, 0, 0);
  g.CellFlags(0, 0) = cfFloat;
  g.CellData(0, 0) = 1.5;
  g.CellFlags(1, 0) = cfText;
  g.CellData(1, 0) = "zeg \"ja\"";
  g.CellData(2, 0) = "los \"vrij\"";  // no type: shown as it is
  g.CellFlags(3, 0) = cfText;
  g.CellData(3, 0) = "";
  // An empty text cell still gives a pair of quotes, and the untyped cell has its inner quotes
  // doubled just like the typed one, in both formats.
  EXPECT_EQ(TextFileLines(g, false, false, ','), (std::vector<std::string>{R"("1,5","zeg ""ja""","los ""vrij""","")"}));
  EXPECT_EQ(TextFileLines(g, false, false, '\t'),
            (std::vector<std::string>{"1,5\t\"zeg \"\"ja\"\"\"\t\"los \"\"vrij\"\"\"\t\"\""}));
}

// ---- Clipboard ----------------------------------------------------------------------------------

TEST(GridClipboard, TwoRowsOfThreeCellsWithoutALineBreakAtTheEnd) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(2, 3, 0, 0);
  const char* texts[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) {
    g.CellFlags(i % 3, i / 3) = cfText;
    g.CellData(i % 3, i / 3) = texts[i];
  }
  EXPECT_EQ(ClipboardText(g, false, false, ""), "a\tb\tc\r\nd\te\tf");
}

TEST(GridClipboard, SelectionWithAndWithoutHeaders) {
  TKVGridModel g = MakeLedgerGrid();
  // Left, top, right, bottom, counted in shown rows: shown row 2 is the record numbered 3, not 2.
  g.Selection = {3, 1, 4, 2};  // amounts and rates of the first two shown rows
  struct Case {
    bool includeFixed;
    std::string firstLine;
    std::string expected;
  };
  // The second rate is empty, so its line ends in a TAB; without it the line would be a column
  // short. With includeFixed the heading row starts with the empty corner cell, hence the leading
  // TAB. A first line goes above and ends in CR LF.
  const Case cases[] = {
      {false, "", "1234,50\t3,14\r\n100,00\t"},
      {true, "", "\tBedrag\tKoers\r\n1\t1234,50\t3,14\r\n3\t100,00\t"},
      {false, "Kasvolo Calculator Berekening", "Kasvolo Calculator Berekening\r\n1234,50\t3,14\r\n100,00\t"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClipboardText(g, true, c.includeFixed, c.firstLine), c.expected) << c.includeFixed << c.firstLine;
}

TEST(GridClipboard, WholeTableInShownOrderWithPlainValues) {
  TKVGridModel g = MakeLedgerGrid();
  // Without the selection, headings and row numbers come along although includeFixed is false.
  // Quotes stay single and texts bare, unlike in a text file, and the missing date of row 2 shows
  // as two TABs in a row.
  const std::string text = ClipboardText(g, false, false, "");
  EXPECT_EQ(text,
            "\tOmschrijving\tDatum\tBedrag\tKoers\tAantal\tGeboekt\r\n"
            "1\tCaf\xC3\xA9 \"De Gouden Leeuw\"\t31-01-2024\t1234,50\t3,14\t42\t1\r\n"
            "3\t\xE2\x82\xAC sparen\t29-02-2024\t100,00\t\t-3\t1\r\n"
            "2\tHuur, januari\t\t-80,00\t2,50\t7\t0");
}

// ---- Paste --------------------------------------------------------------------------------------

TEST(GridPaste, TextIsCutIntoCellsFromTheGivenCell) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF", "1\t2\r\n3\t4\r\n"},
      {"LF only", "1\t2\n3\t4\n"},
      {"no line end after the last cell", "1\t2\r\n3\t4"},
  };
  for (const Case& c : cases) {
    TKVGridModel g(DutchFormatSettings());
    g.SetGridSize(5, 4, 1, 1);
    // Stands in the row below the pasted block: a line end after the last cell must not count as a
    // third, empty line that would overwrite it.
    g.CellData(1, 3) = "blijft";
    PasteText(g, 1, 1, c.text);
    EXPECT_EQ(g.CellData(1, 1), TCellValue("1")) << c.name;
    EXPECT_EQ(g.CellData(2, 1), TCellValue("2")) << c.name;
    EXPECT_EQ(g.CellData(1, 2), TCellValue("3")) << c.name;
    EXPECT_EQ(g.CellData(2, 2), TCellValue("4")) << c.name;
    EXPECT_EQ(g.CellData(1, 3), TCellValue("blijft")) << c.name;
    EXPECT_TRUE(g.CellData(3, 1).IsUnassigned()) << c.name;
  }
}

TEST(GridPaste, CellsOutsideTheGridAreDropped) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(3, 3, 1, 1);
  // Four cells on a line of two free columns, and three lines for two free rows.
  PasteText(g, 1, 1, "a\tb\tc\td\r\ne\tf\r\ng\th\r\n");
  EXPECT_EQ(g.CellData(1, 1), TCellValue("a"));
  EXPECT_EQ(g.CellData(2, 1), TCellValue("b"));
  EXPECT_EQ(g.CellData(1, 2), TCellValue("e"));
  EXPECT_EQ(g.CellData(2, 2), TCellValue("f"));
  // The surplus c and d must not wrap round into the fixed column, and no fixed cell beside the
  // pasted rows may be touched.
  EXPECT_TRUE(g.CellData(0, 1).IsUnassigned());
  EXPECT_TRUE(g.CellData(0, 2).IsUnassigned());
}

TEST(GridPaste, EmptyPiecesAreStoredAsEmptyTexts) {
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(3, 4, 1, 1);
  g.CellData(2, 1) = 5.0;
  // A piece between two TABs overwrites what stood there: the 5 becomes an empty text instead of
  // being kept.
  PasteText(g, 1, 1, "x\t\tz");
  EXPECT_EQ(g.CellData(1, 1), TCellValue("x"));
  EXPECT_EQ(g.CellData(2, 1), TCellValue(""));
  EXPECT_EQ(g.CellData(3, 1), TCellValue("z"));
}

}  // namespace kv
