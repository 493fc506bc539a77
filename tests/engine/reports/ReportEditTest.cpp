// Editing the report worksheet: committing a cell, the cell formats, cut, copy and paste inside
// the worksheet and from a clipboard text, and search and replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ReportTestUtil.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/reports/KVReportBook.h"
#include "engine/reports/KVReportEdit.h"
#include "engine/reports/KVReportGeneral.h"

namespace kv::test {
namespace {

// A worksheet with the language's functions over a small book, and its editor.
struct TReportEditSheet {
  // Declaration order matters here: functions takes the address of bookFunctions, w takes the
  // address of functions, and editor works on w.calc, so each member must be constructed after the
  // one it points to.
  TReportBookFunctions bookFunctions;
  TReportGeneralFunctions functions{&bookFunctions};
  TReportWorld w{&functions};
  TReportEditor editor{w.calc};

  // The book runs over 2024 and 2025, with two sources for the lists to show. The used sheet is
  // A1:O50, and a test that needs a smaller one sets ColCount or RowCount afterwards.
  TReportEditSheet() {
    BookBuilder b(w.book, 2024, 2025);
    w.session.CurBoekjaar = 2025;
    b.Bron("Kas", 0);
    b.Bron("bank", 0);
    w.sheet.ColCount = 15;
    w.sheet.RowCount = 50;
  }
  // Cells typed and calculated, as a worksheet that was opened.
  void Fill(std::initializer_list<std::pair<const char*, const char*>> cells) {
    // All texts are put before the single calculation, so a formula may name a cell that comes
    // later in the list. Cells from an earlier Fill stay, which lets a test add to its sheet
    // halfway.
    for (const auto& [address, text] : cells) w.Put(address, text);
    w.calc.CalculateReport();
  }
  // Gives a reference into the view's own cell, so a test can both set a format directly, without
  // the editor, and read what the editor made of it.
  uint32_t& Flags(const std::string& address) {
    int c = 1, r = 1;
    TReportWorld::Where(address, c, r);
    return w.view.Cell(c, r).Flags;
  }
  // This is the text as typed, such as "=A1+A2"; the calculated result is read with w.ShownText.
  std::string Text(const std::string& address) const { return w.Entry(address).Text; }
  // Columns come before rows: Range(1, 2, 1, 5) is A2:A5, and Range(2, 2, 4, 3) is B2:D3.
  static TGridRect Range(int left, int top, int right, int bottom) { return TGridRect{left, top, right, bottom}; }
};

// ---- Commit ---------------------------------------------------------------------------------------

struct TReportCommitCase {
  const char* name;
  // Cells put and calculated before the commit; they decide whether A1 is named by a formula and
  // what it held before.
  std::vector<std::pair<const char*, const char*>> sheet;
  const char* text;  // committed into A1
  // Expected both as the return value of Commit and as the answer to whether H9 was computed along
  // the way.
  bool recalculated;
  const char* a1Shows;
};

// A plain text skips the recalculation only if no formula or list mentions the cell and the cell
// held no number or formula before. The mention is a search for plain text, so "A1" is also found
// inside "A10": that costs a calculation too many but never leaves a result stale. With
// =SOM(A2,A3) in C1, A1 is not mentioned at all, and it is the replaced 7 that makes the commit
// calculate.
TEST(ReportEdit, CommitCalculatesOnlyWhatMayTakePartInACalculation) {
  const TReportCommitCase cases[] = {
      {"a text nobody names shows at once", {}, "abc", false, "abc"},
      {"a text named by a formula", {{"C1", "=A1*2"}}, "abc", true, "abc"},
      {"named only inside A10", {{"C1", "=A10+1"}}, "abc", true, "abc"},
      {"named as $A$1", {{"C1", "=$A$1+1"}}, "abc", true, "abc"},
      {"named by a list", {{"C1", "#LIJST(1,0,0,A1)"}}, "abc", true, "abc"},
      {"a number", {}, "12,5", true, "12,5"},
      {"a formula", {{"B1", "4"}}, "=B1+1", true, "5"},
      {"a text formula", {}, "$MAANDNAAM(3)", true, "Maart"},
      {"an empty text empties", {{"A1", "oud"}}, "", true, ""},
      {"a text in place of another text", {{"A1", "oud"}}, "abc", false, "abc"},
      {"a text in place of a number a range counts", {{"A1", "7"}, {"C1", "=SOM(A2,A3)"}}, "abc", true, "abc"},
      {"a text in place of a formula", {{"A1", "=2*3"}}, "abc", true, "abc"},
  };
  for (const TReportCommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TReportEditSheet s;
    for (const auto& [address, text] : c.sheet) s.w.Put(address, text);
    // This calculation must come before H9 is put, otherwise H9 would already have a value and
    // could no longer show whether Commit calculated.
    s.w.calc.CalculateReport();
    // A formula typed but not calculated yet: only a recalculation computes it.
    s.w.Put("H9", "=1+1");
    EXPECT_EQ(s.editor.Commit(1, 1, c.text), c.recalculated);
    EXPECT_EQ(s.Text("A1"), c.text);
    EXPECT_EQ(s.w.ShownText("A1"), c.a1Shows);
    // H9 has nothing to do with A1, so it gets a value only if the whole sheet was calculated.
    EXPECT_EQ(s.w.Shown("H9").HasValue, c.recalculated);
    EXPECT_TRUE(s.editor.ReportChanged);
  }
}

// B1 names A1 and A3 but not A2, so a search for mentions does not find A2. The former number in
// A2 has to force the calculation, and the total goes from 1+7+2=10 to 1+2=3.
TEST(ReportEdit, ATotalOverARangeDropsANumberReplacedByAText) {
  TReportEditSheet s;
  s.Fill({{"A1", "1"}, {"A2", "7"}, {"A3", "2"}, {"B1", "=SOM(A1,A3)"}});
  ASSERT_EQ(s.w.ShownText("B1"), "10");
  s.editor.Commit(1, 2, "abc");
  EXPECT_EQ(s.w.ShownText("B1"), "3");
}

TEST(ReportEdit, ATextShownAtOnceIsATextCellAndAFormulaNamingItSeesItAfterwards) {
  TReportEditSheet s;
  s.Fill({{"A1", "oud"}});
  s.Flags("A1") |= cfBold;
  ASSERT_FALSE(s.editor.Commit(1, 1, "abc"));
  // The kind of content changes without a calculation: cfText is set and cfFloat is not, while the
  // bold set by hand survives.
  EXPECT_EQ(s.Flags("A1") & (cfFloat | cfText | cfBold), cfText | cfBold);
  EXPECT_FALSE(s.w.Entry("A1").IsNumber);
  EXPECT_EQ(s.w.Entry("A1").Value, 0);
  // A formula entered later names A1: A1 is a text, so A1+2 joins the texts.
  ASSERT_TRUE(s.editor.Commit(2, 1, "=A1+2"));
  // Had A1 still counted as a number, the sum would have shown a number instead of the joined
  // text.
  EXPECT_EQ(s.w.ShownText("B1"), "abc2");
}

// The heading lands in the committed cell and the names in the cells below it. bank comes before
// Kas although Kas was added first and a capital sorts before a small letter by character code, so
// the order ignores case.
TEST(ReportEdit, AListIsExpandedWhenItIsCommitted) {
  TReportEditSheet s;
  ASSERT_TRUE(s.editor.Commit(2, 2, "#LIJST()"));
  EXPECT_EQ(s.w.ShownText("B2"), "Bronnen");
  EXPECT_EQ(s.Text("B3"), "bank");
  EXPECT_EQ(s.Text("B4"), "Kas");
  // A list that fails still counts as calculated: Commit returns true, and the error shows in the
  // cell that holds the list.
  ASSERT_TRUE(s.editor.Commit(2, 2, "#LIJST(5)"));
  EXPECT_EQ(s.w.ShownText("B2"), "Error: 160");
}

// The search ignores case and dollar signs: "=a10*2" mentions A10 and, as a part of it, A1, and
// "$C$4" mentions C4. A range mentions just its two corners, so SOM(E1,E5) yields E1 but not E3.
// A7 stands in an ordinary text, which is not searched.
TEST(ReportEdit, ReferencesAreFoundAsPlainTextsInFormulasAndListsOnly) {
  TReportEditSheet s;
  s.Fill({{"B1", "=a10*2"}, {"B2", "A7 in een tekst"}, {"B3", "#lijst(1,0,0,$C$4)"}, {"D30", "=SOM(E1,E5)"}});
  const std::pair<const char*, bool> cases[] = {
      {"A1", true}, {"A10", true}, {"A7", false}, {"C4", true}, {"E1", true}, {"E3", false}, {"B1", false}};
  for (const auto& [address, referenced] : cases) EXPECT_EQ(s.editor.IsCellReferenced(address), referenced) << address;
  // Cells outside the used sheet are not looked at.
  s.w.sheet.RowCount = 20;
  EXPECT_FALSE(s.editor.IsCellReferenced("E1"));
}

TEST(ReportEdit, ClearingCellsEmptiesTheirTextsKeepsTheirFormatsAndRecalculates) {
  TReportEditSheet s;
  s.Fill({{"A1", "1"}, {"A2", "2"}, {"A3", "=A1+A2"}});
  s.Flags("A1") |= cfBold;
  s.editor.ClearCells(TReportEditSheet::Range(1, 1, 1, 1));
  EXPECT_EQ(s.Text("A1"), "");
  EXPECT_TRUE(s.Flags("A1") & cfBold);
  // The emptied A1 adds nothing to the sum, so A3 goes from 3 to 2 without a separate call to
  // calculate.
  EXPECT_EQ(s.w.ShownText("A3"), "2");
}

// ---- Formats ------------------------------------------------------------------------------------

TEST(ReportEdit, AToggleFollowsTheTopLeftCellOfTheSelection) {
  TReportEditSheet s;
  const TGridRect b2d3 = TReportEditSheet::Range(2, 2, 4, 3);
  // One cell in the middle is already bold. Flipping each cell by itself would turn C3 off,
  // whereas the toggle takes the state of B2 for the whole selection.
  s.Flags("C3") |= cfBold;
  s.editor.ToggleCellFlag(b2d3, cfBold);  // B2 is not bold: all become bold
  for (const char* a : {"B2", "C2", "D2", "B3", "C3", "D3"}) EXPECT_TRUE(s.Flags(a) & cfBold) << a;
  // The same trap the other way round: D3 is now the odd one out, and flipping each cell would
  // make it bold again.
  s.Flags("D3") &= ~cfBold;
  s.editor.ToggleCellFlag(b2d3, cfBold);  // B2 is bold: none stays bold, D3 neither
  for (const char* a : {"B2", "C2", "D2", "B3", "C3", "D3"}) EXPECT_FALSE(s.Flags(a) & cfBold) << a;
  // E3 lies directly to the right of the selection and must stay untouched.
  EXPECT_FALSE(s.Flags("E3") & cfBold);
  EXPECT_TRUE(s.editor.ReportChanged);
}

// The steps run one after another on the same cell, so each also has to clear what the former step
// set: "middle" must remove cfRightAlign before cfCentre stands alone. The first choice of each
// group, being left, colour 1 and font 1, has no flag of its own and is stored as none set. Colour
// 3 is therefore cfBackground2, and font 2 is cfAltFont1.
TEST(ReportEdit, AlignmentsColoursAndFontsReplaceTheirFormerChoice) {
  TReportEditSheet s;
  const TGridRect a1 = TReportEditSheet::Range(1, 1, 1, 1);
  const struct {
    const char* name;
    std::function<void(TReportEditor&)> act;
    // Selects the flags of one group, so that a flag left over from a former choice in that group
    // shows up as a difference.
    uint32_t mask;
    uint32_t expected;
  } steps[] = {
      {"right", [&](TReportEditor& e) { e.Align(a1, raRight); }, cfRightAlign | cfCentre, cfRightAlign},
      {"middle", [&](TReportEditor& e) { e.Align(a1, raMiddle); }, cfRightAlign | cfCentre, cfCentre},
      {"left", [&](TReportEditor& e) { e.Align(a1, raLeft); }, cfRightAlign | cfCentre, 0},
      {"colour 3", [&](TReportEditor& e) { e.SetBackgroundColor(a1, 3); }, kReportColourFlags, cfBackground2},
      {"colour 4", [&](TReportEditor& e) { e.SetBackgroundColor(a1, 4); }, kReportColourFlags, cfBackground3},
      {"colour 1", [&](TReportEditor& e) { e.SetBackgroundColor(a1, 1); }, kReportColourFlags, 0},
      {"font 2", [&](TReportEditor& e) { e.SetCellFont(a1, 2); }, kReportFontFlags, cfAltFont1},
      {"font 3", [&](TReportEditor& e) { e.SetCellFont(a1, 3); }, kReportFontFlags, cfAltFont2},
      {"font 1", [&](TReportEditor& e) { e.SetCellFont(a1, 1); }, kReportFontFlags, 0},
  };
  // Two formats outside the three groups, which every step has to leave alone.
  s.Flags("A1") = cfBold | cfLineTop;
  for (const auto& step : steps) {
    step.act(s.editor);
    EXPECT_EQ(s.Flags("A1") & step.mask, step.expected) << step.name;
    EXPECT_EQ(s.Flags("A1") & (cfBold | cfLineTop), cfBold | cfLineTop) << step.name << ": other formats stay";
  }
}

// In a block of three by three the corners get two lines, the other edge cells one, and the centre
// C3 none. E3 and A3 lie just outside and get no line on their side of the shared edge.
TEST(ReportEdit, AnOutlineDrawsTheOuterEdgesOnlyAndALineToggleEveryCell) {
  TReportEditSheet s;
  const TGridRect b2d4 = TReportEditSheet::Range(2, 2, 4, 4);
  s.editor.Outline(b2d4, false);
  const struct {
    const char* cell;
    uint32_t lines;
  } single[] = {{"B2", cfLineTop | cfLineLeft}, {"C2", cfLineTop},    {"D2", cfLineTop | cfLineRight},
                {"B3", cfLineLeft},             {"C3", 0},            {"D3", cfLineRight},
                {"B4", cfLineBottom | cfLineLeft}, {"C4", cfLineBottom}, {"D4", cfLineBottom | cfLineRight},
                {"E3", 0},                      {"A3", 0}};
  for (const auto& c : single) EXPECT_EQ(s.Flags(c.cell) & kReportLineFlags, c.lines) << c.cell;
  // A thick outline sets the thick flags beside the ordinary line flags, not instead of them.
  s.editor.Outline(b2d4, true);
  EXPECT_EQ(s.Flags("B2") & kReportLineFlags, cfLineTop | cfLineLeft | cfThickTop | cfThickLeft);
  // The outline has to go first, because the check below compares all line flags: B2 would
  // otherwise keep its top, its left and both thick flags.
  s.editor.RemoveLines(b2d4);
  s.editor.ToggleCellFlag(b2d4, cfLineBottom);
  for (const char* a : {"B2", "C3", "D4"}) EXPECT_EQ(s.Flags(a) & kReportLineFlags, cfLineBottom) << a;
}

TEST(ReportEdit, MergingTwiceSplitsAndAMergeThatLostItsEndIsDissolved) {
  TReportEditSheet s;
  // A merge is stored per cell: every cell but the last carries cfMerged, and the last carries
  // cfMergeEnd alone. B2:D2 thus reads merged, merged, end.
  s.editor.Merge(TReportEditSheet::Range(2, 2, 4, 2));
  EXPECT_EQ(s.Flags("B2") & (cfMerged | cfMergeEnd), cfMerged);
  EXPECT_EQ(s.Flags("C2") & (cfMerged | cfMergeEnd), cfMerged);
  EXPECT_EQ(s.Flags("D2") & (cfMerged | cfMergeEnd), cfMergeEnd);
  // The same range again works as a toggle and clears both flags in all three cells.
  s.editor.Merge(TReportEditSheet::Range(2, 2, 4, 2));
  for (const char* a : {"B2", "C2", "D2"}) EXPECT_EQ(s.Flags(a) & (cfMerged | cfMergeEnd), 0u) << a;
  // Splitting D2:E2 out of B2:E2 leaves B2 and C2 without an end: they are split too.
  s.editor.Merge(TReportEditSheet::Range(2, 2, 5, 2));
  // D2 already carries cfMerged from B2:E2, so this call splits instead of merging.
  s.editor.Merge(TReportEditSheet::Range(4, 2, 5, 2));
  for (const char* a : {"B2", "C2", "D2", "E2"}) EXPECT_EQ(s.Flags(a) & (cfMerged | cfMergeEnd), 0u) << a;
}

// An answer can end in three ways: accepted and stored, confirmed but refused with a warning, or
// cancelled. The last case types a valid "2" but cancels, so neither the format nor a warning may
// follow.
TEST(ReportEdit, DecimalsMustBeAWholeNumberUpTo255) {
  const struct {
    const char* typed;
    bool ok;
    bool accepted;
  } cases[] = {{"3", true, true}, {"0", true, true}, {"x", true, false}, {"-1", true, false},
               {"", true, false}, {"99", true, true}, {"2", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TReportEditSheet s;
    // The answer has to be ready before the call, since AskDecimals asks for it while it runs.
    s.w.host.AnswerInput(c.typed, c.ok);
    EXPECT_EQ(s.editor.AskDecimals(TReportEditSheet::Range(1, 1, 2, 2)), c.accepted);
    // The two opposite corners of the selection, to show that the number reaches more than its
    // first cell.
    for (const char* a : {"A1", "B2"}) {
      EXPECT_EQ((s.Flags(a) & cfFixedDecimals) != 0, c.accepted) << a;
      if (c.accepted) {
        // The typed text is converted only for accepted cases, as std::stoi throws on "x" and on
        // an empty text.
        EXPECT_EQ(s.w.Shown(a).Decimals, std::stoi(c.typed)) << a;
      }
    }
    const std::vector<std::string> shown = s.w.host.Messages();
    const bool warned = std::find(shown.begin(), shown.end(), kReportWholeNumber) != shown.end();
    EXPECT_EQ(warned, c.ok && !c.accepted);
  }
}

// ---- Clipboard ----------------------------------------------------------------------------------

TEST(ReportEdit, PastingAFormulaDownMovesItsRelativeAddressesAndKeepsAbsoluteOnes) {
  const struct {
    const char* source;
    const char* a2;
    const char* a5;
  } cases[] = {{"=B1*2", "=B2*2", "=B5*2"}, {"=$B$1*2", "=$B$1*2", "=$B$1*2"}, {"=$B1+B$1", "=$B2+B$1", "=$B5+B$1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    TReportEditSheet s;
    s.Fill({{"A1", c.source}, {"B1", "1"}, {"B5", "4"}});
    s.Flags("A1") |= cfBold | cfBackground2;
    s.editor.CutCopy(TReportEditSheet::Range(1, 1, 1, 1), false);
    // The three switches ask for formulas, formats and values, in that order.
    ASSERT_TRUE(s.editor.PasteCells(TReportEditSheet::Range(1, 2, 1, 5), true, true, false));
    EXPECT_EQ(s.Text("A2"), c.a2);
    EXPECT_EQ(s.Text("A5"), c.a5);
    for (const char* a : {"A2", "A3", "A4", "A5"}) EXPECT_EQ(s.Flags(a) & (cfBold | cfBackground2), cfBold | cfBackground2) << a;
    EXPECT_EQ(s.Text("A1"), c.source);
    // A copy stays pending and can be pasted again.
    EXPECT_EQ(s.editor.CutCopyMode, ccCopy);
    EXPECT_TRUE(s.editor.PasteCells(TReportEditSheet::Range(3, 1, 3, 1), true, false, false));
  }
}

// To the right it is the column letter that moves: A2 becomes B2 in B1 and E2 in E1. With the
// format switch off, C1 keeps its italic and the bold of A1 is not carried along.
TEST(ReportEdit, PastingFormulasRightLeavesTheFormatsOfTheTargets) {
  TReportEditSheet s;
  s.Fill({{"A1", "=A2+1"}});
  s.Flags("A1") |= cfBold;
  s.Flags("C1") |= cfItalic;
  s.editor.CutCopy(TReportEditSheet::Range(1, 1, 1, 1), false);
  ASSERT_TRUE(s.editor.PasteCells(TReportEditSheet::Range(2, 1, 5, 1), true, false, false));
  EXPECT_EQ(s.Text("B1"), "=B2+1");
  EXPECT_EQ(s.Text("C1"), "=C2+1");
  EXPECT_EQ(s.Text("E1"), "=E2+1");
  EXPECT_EQ(s.Flags("C1") & (cfBold | cfItalic), cfItalic);
  EXPECT_FALSE(s.Flags("B1") & cfBold);
}

TEST(ReportEdit, ACutIsPastedOnceAndEmptiesItsSource) {
  TReportEditSheet s;
  s.Fill({{"A1", "=B1+1"}, {"B1", "2"}, {"A2", "tekst"}, {"B2", "=A1*B1"}});
  s.Flags("B2") |= cfCurrency;
  s.editor.CutCopy(TReportEditSheet::Range(1, 1, 2, 2), true);
  // A single target cell serves as the top left corner, so the block of two by two lands in D5:E6.
  // It moves three columns and four rows, which turns =A1*B1 into =D5*E5.
  ASSERT_TRUE(s.editor.PasteCells(TReportEditSheet::Range(4, 5, 4, 5), true, true, false));
  EXPECT_EQ(s.Text("D5"), "=E5+1");
  EXPECT_EQ(s.Text("E5"), "2");
  EXPECT_EQ(s.Text("D6"), "tekst");
  EXPECT_EQ(s.Text("E6"), "=D5*E5");
  EXPECT_EQ(s.Flags("E6") & cfCurrency, cfCurrency);
  for (const char* a : {"A1", "B1", "A2", "B2"}) {
    EXPECT_EQ(s.Text(a), "") << a;
    // cfFloat and cfText tell the kind of content rather than a chosen format, so they are left
    // out; any other flag must be gone from the source.
    EXPECT_EQ(s.Flags(a) & ~(cfFloat | cfText), 0u) << a;
  }
  // The moved block calculates in its new place: E5 is 2, D5 is 2+1=3, and E6 is 3*2=6.
  EXPECT_EQ(s.w.ShownText("E6"), "6");
  EXPECT_EQ(s.editor.CutCopyMode, ccNone);
  // The paste ended the cut, so nothing is pending and a second paste is refused.
  EXPECT_FALSE(s.editor.PasteCells(TReportEditSheet::Range(1, 1, 1, 1), true, true, false));
}

TEST(ReportEdit, PastingValuesGivesTheShownTextsAndTargetsOutsideTheSheetAreLeftOut) {
  TReportEditSheet s;
  s.Fill({{"A1", "=25/2"}, {"Z500", "blijft"}});
  s.editor.CutCopy(TReportEditSheet::Range(1, 1, 1, 1), false);
  // With only the values switch on, B1 gets the result as it is shown, with a decimal comma, and
  // not the formula.
  ASSERT_TRUE(s.editor.PasteCells(TReportEditSheet::Range(2, 1, 2, 1), false, false, true));
  EXPECT_EQ(s.Text("B1"), "12,5");
  EXPECT_EQ(s.w.Entry("B1").Value, 12.5);  // the recalculation reads it as a number
  // A block of two by two anchored at Z500 fills Z500 only.
  s.Fill({{"A2", "a"}, {"B2", "b"}, {"A3", "c"}, {"B3", "d"}});
  s.editor.CutCopy(TReportEditSheet::Range(1, 2, 2, 3), false);
  // Z500 lies far outside the used 15 columns and 50 rows and is filled all the same. What bounds
  // this paste is the last possible address, unlike PasteClipboardText, which stops at ColCount
  // and RowCount.
  ASSERT_TRUE(s.editor.PasteCells(TReportEditSheet::Range(26, 500, 26, 500), true, true, false));
  EXPECT_EQ(s.Text("Z500"), "a");
}

// A tab goes to the next column and a line break to the next row. Cells for which the text has no
// field keep what they had, which is why the targets are filled with "oud" first.
TEST(ReportEdit, AClipboardTextFillsCellsByTabsAndLines) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::pair<const char*, const char*>> expected;
  } cases[] = {
      {"CR LF", "1\t2\r\n3", {{"B2", "1"}, {"C2", "2"}, {"B3", "3"}, {"C3", "oud"}}},
      {"LF alone", "1\t2\n3\t4", {{"B2", "1"}, {"C2", "2"}, {"B3", "3"}, {"C3", "4"}}},
      {"a closing line break pastes no empty field", "1\r\n", {{"B2", "1"}, {"B3", "oud"}}},
      {"a single text", "x", {{"B2", "x"}, {"C2", "oud"}}},
      {"fields past the used columns are dropped", "1\t2\t3", {{"B2", "1"}, {"C2", "2"}, {"D2", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TReportEditSheet s;
    // With three columns in use and the paste starting in B2, just B and C can take a field, and a
    // third one has nowhere to go.
    s.w.sheet.ColCount = 3;
    s.Fill({{"C2", "oud"}, {"C3", "oud"}, {"B3", "oud"}, {"E9", "=B2*2"}});
    s.editor.PasteClipboardText(2, 2, c.text);
    for (const auto& [address, text] : c.expected) EXPECT_EQ(s.Text(address), text) << address;
    EXPECT_TRUE(s.editor.ReportChanged);
  }
  // Rows past the used sheet are dropped.
  TReportEditSheet s;
  s.w.sheet.RowCount = 3;
  // The paste starts in the last used row, so only the first of the three lines fits.
  s.editor.PasteClipboardText(3, 1, "a\r\nb\r\nc");
  EXPECT_EQ(s.Text("A3"), "a");
  EXPECT_EQ(s.Text("A4"), "");
  EXPECT_EQ(s.Text("A5"), "");
}

// ---- Search and replace -----------------------------------------------------------------------

TEST(ReportEdit, SearchAndReplaceChangesEveryOccurrenceAndTellsTheCount) {
  TReportEditSheet s;
  s.Fill({{"A1", "3"}, {"B1", "4"}, {"A10", "10"}, {"B10", "20"}, {"C1", "=A1+A10"}});
  EXPECT_EQ(s.editor.SearchAndReplace("A1", "B1", false, false), 1);
  EXPECT_EQ(s.Text("C1"), "=B1+B10");
  EXPECT_EQ(s.w.ShownText("C1"), "24");
  EXPECT_EQ(s.w.host.LastBox().message, "1 x \"A1\" vervangen door \"B1\"");
  EXPECT_EQ(s.editor.SearchAndReplace("Q7", "B1", false, false), 0);
  EXPECT_EQ(s.w.host.LastBox().message, "\"Q7\" niet gevonden!");
  // Case matters only when asked.
  s.Fill({{"D1", "=b1*2"}});
  // The third argument makes case count. B1 is found in C1, which holds =B1+B10 by now, but not in
  // D1, where it is written as b1.
  EXPECT_EQ(s.editor.SearchAndReplace("B1", "A1", true, false), 1);
  EXPECT_EQ(s.Text("D1"), "=b1*2");
  EXPECT_EQ(s.Text("C1"), "=A1+A10");
}

// Cells are visited row by row, from left to right, so the queued answers go to A1, B1 and A2.
// Cancelling stops the run but does not undo B1, which was already replaced and is counted.
TEST(ReportEdit, SearchAndReplaceAsksPerCellWhenToldAndCancelEndsTheRun) {
  TReportEditSheet s;
  s.Fill({{"A1", "=X1"}, {"B1", "=X1+1"}, {"A2", "=X1+2"}, {"B2", "=X1+3"}});
  s.w.host.Answer(mrNo);
  s.w.host.Answer(mrYes);
  s.w.host.Answer(mrCancel);
  EXPECT_EQ(s.editor.SearchAndReplace("X1", "C1", false, true), 1);
  EXPECT_EQ(s.Text("A1"), "=X1");
  EXPECT_EQ(s.Text("B1"), "=C1+1");
  EXPECT_EQ(s.Text("A2"), "=X1+2");  // cancelled here
  EXPECT_EQ(s.Text("B2"), "=X1+3");
  const std::vector<TShownBox>& boxes = s.w.host.Boxes();
  // Three questions and the closing message make four boxes; a fifth would mean that B2 was still
  // asked after the cancel.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].message, "X1 vervangen door C1 in cel A1-formule: =X1?");
  EXPECT_EQ(boxes[3].message, "1 x \"X1\" vervangen door \"C1\"");
}

}  // namespace
}  // namespace kv::test
