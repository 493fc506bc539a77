#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/components/ribbon/RibLayout.h"

namespace kv {
namespace {

// Every character 7 pixels wide, a blank 3: enough to tell widths apart.
int FakeWidth(const std::string& s) {
  int w = 0;
  for (char c : s) w += c == ' ' ? 3 : 7;
  return w;
}

TEST(RibHeights, FollowTheTextHeightOfTheFont) {
  EXPECT_EQ(RibHeights(13), (TRibHeights{98, 73, 19}));
  EXPECT_EQ(RibHeights(16), (TRibHeights{107, 79, 22}));
}

TEST(RibHeights, AFoldedRibbonIsExactlyItsTabRow) {
  EXPECT_EQ(RibbonHeight(true, false, 23, 98), 23);
  EXPECT_EQ(RibbonHeight(false, false, 23, 98), 23 + 98 + 8);
  EXPECT_EQ(RibbonHeight(false, true, 23, 98), 98 + 8);
}

TEST(RibCaptionWidth, NeverBelow42AndTwoLinesTakeTheWiderLine) {
  struct Case {
    std::string text;
    bool twoLine;
    int expected;
  };
  const Case cases[] = {
      {"", false, 42},
      {"", true, 42},
      {"Alle", false, 42},                       // 28 + 9 below the minimum
      {"Importeren", false, 70 + 9},
      {"Nieuwe\r\nOverschrijvingen", true, 16 * 7 + 9},
      {"Overschrijvingen\r\nNieuwe", true, 16 * 7 + 9},
      {"Per\r\nBron", true, 42},
      {"Ab\r\nCd", false, 4 * 7 + 2 * 7 + 9},    // one line: the whole text, breaks and all
  };
  for (const Case& c : cases) EXPECT_EQ(RibCaptionWidth(c.text, c.twoLine, 9, FakeWidth), c.expected) << c.text;
}

TEST(CenteredActionCaption, DarkPadsTheShorterLineLightCollapsesBlanks) {
  struct Case {
    std::string caption;
    bool dark;
    std::string expected;
  };
  const Case cases[] = {
      // 21 and 112 pixels: 91 apart, 91 / 6 = 15 blanks before the short line.
      {"Per\r\nOverschrijvingen", true, std::string(15, ' ') + "Per\r\nOverschrijvingen"},
      {"Overschrijvingen\r\nPer", true, "Overschrijvingen\r\n" + std::string(15, ' ') + "Per"},
      {"Backup\r\nmaken", true, "Backup\r\n maken"},  // 7 apart: just over two blanks
      {"Backup\r\nopenen", true, "Backup\r\nopenen"},
      {"Aan\rUit", true, "Aan\r\nUit"},  // written back with CR LF
      {"Geen regelovergang", true, "Geen regelovergang"},
      {"   Per\r\nBron", false, " Per\r\nBron"},
      {"Importeren\r\n ", false, "Importeren\r\n "},
      {"Geen  regel", false, "Geen  regel"},  // without a break nothing changes
  };
  for (const Case& c : cases) EXPECT_EQ(CenteredActionCaption(c.caption, c.dark, FakeWidth), c.expected) << c.caption;
}

TEST(MenuCaptions, LineBreaksBecomeBlanks) {
  EXPECT_EQ(RibMenuCaption("Nieuwe\r\nOverschrijvingen"), "Nieuwe Overschrijvingen");
  // A word broken at a hyphen is whole again on one line; a hyphen of its own stays.
  const std::pair<const char*, const char*> words[] = {
      {"Herbe-\r\nrekenen", "Herberekenen"},    {"Tekst-\r\n&bewerker", "Tekst&bewerker"},
      {"Bestands-\r\nbeheer", "Bestandsbeheer"}, {"Januari -\r\nDecember", "Januari - December"},
      {"Km-\r\nStanden", "Km-Standen"},          {"Saldo-\r\n", "Saldo-"},
  };
  for (const auto& [caption, line] : words) EXPECT_EQ(RibMenuCaption(caption), line) << caption;
  EXPECT_EQ(StyledMenuCaption("Nieuwe\r\nOverschrijvingen\rx"), "Nieuwe Overschrijvingen\rx");
  EXPECT_EQ(ToolbarEditCaption("Op&slaan\r\n&als..."), "Opslaan als...");
}

TEST(PanelOrder, NumbersPanelsByTheirLeftEdge) {
  EXPECT_EQ(PanelOrderByLeft({300, 0, 120}), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(PanelOrderByLeft({50, 50, 10}), (std::vector<int>{2, 3, 1}));  // every panel gets a number
}

TEST(SortControlLeft, ColumnsRiseWithTheLeftEdgeAndTheFoldButtonIsColumnZero) {
  // Caption label at 0, fold button at 1, a large button, a column of two small ones.
  const std::vector<TRibPlacedControl> controls = {
      {120, 40, false}, {0, 80, false}, {6, 3, false}, {1, 3, true}, {120, 5, false}};
  const TRibControlOrder o = SortControlLeft(controls);
  EXPECT_EQ(o.Sorted, (std::vector<int>{1, 3, 2, 4, 0}));
  EXPECT_EQ(o.Column, (std::vector<int>{3, 0, 2, 0, 3}));
}

std::vector<TRibLayoutControl> SamplePanel() {
  std::vector<TRibLayoutControl> c(6);
  c[0] = {true, true, false, TRibCtlKind::Other, 0, 0, 80, 90, 19, 0, 3};  // caption label
  c[1] = {false, false, false, TRibCtlKind::RibSpeedLarge, 0, 1, 3, 70, 70, 60, 3};  // fold button, hidden
  c[2] = {true, false, false, TRibCtlKind::RibSpeedLarge, 2, 6, 3, 60, 70, 55, 3};
  c[3] = {true, false, false, TRibCtlKind::RibSpeedOther, 3, 70, 3, 25, 25, 0, 3};  // small, two rows
  c[4] = {true, false, false, TRibCtlKind::RibSpeedOther, 3, 70, 30, 25, 25, 0, 3};
  c[5] = {true, false, true, TRibCtlKind::RibSpeedOther, 4, 200, 80, 16, 16, 0, 3};  // launcher
  return c;
}

TEST(ScalePanelLayout, PlacesColumnsAndRows) {
  // h = 13: panel 98, caption strip 19, large buttons 73.
  std::vector<TRibLayoutControl> c = SamplePanel();
  const TRibPanelMetrics m{98, 19, 73, -1, false, 30};
  const int width = ScalePanelLayout(c, m);
  // The large button: auto width, large height, centred in one row of (98 - 19 - 6) = 73.
  EXPECT_EQ(c[2].Left, 6);
  EXPECT_EQ(c[2].Width, 55);
  EXPECT_EQ(c[2].Height, 73);
  EXPECT_EQ(c[2].Top, 3);
  // Two small buttons: margin 8, row height (98 - 19 - 16) / 2 = 31.
  EXPECT_EQ(c[3].Left, 6 + 3 + 55);
  EXPECT_EQ(c[4].Left, 6 + 3 + 55);
  EXPECT_EQ(c[3].Top, (31 - 25) / 2 + 8);
  EXPECT_EQ(c[4].Top, (31 - 25) / 2 + 31 + 8);
  EXPECT_EQ(c[3].Width, 25);
  EXPECT_EQ(width, 64 + 3 + 25);
  // Launcher, label and hidden fold button are left alone.
  EXPECT_EQ(c[5].Left, 200);
  EXPECT_EQ(c[1].Left, 1);
  EXPECT_EQ(c[0].Top, 80);
}

TEST(ScalePanelLayout, APanelIsNeverNarrowerThanItsCaptionUnlessFolded) {
  std::vector<TRibLayoutControl> c = SamplePanel();
  EXPECT_EQ(ScalePanelLayout(c, {98, 19, 73, -1, false, 200}), 212);
  c = SamplePanel();
  EXPECT_EQ(ScalePanelLayout(c, {98, 19, 73, -1, true, 200}), 92);
}

TEST(ScalePanelLayout, FixedRowsSpreadALoneSmallControlOverThem) {
  std::vector<TRibLayoutControl> c(1);
  c[0] = {true, false, false, TRibCtlKind::Other, 0, 0, 0, 80, 21, 0, 3};
  ScalePanelLayout(c, {98, 19, 73, 3, false, 0});
  // Three rows of (98 - 19 - 6) / 3 = 24: the control sits in the first.
  EXPECT_EQ(c[0].Top, (24 - 21) / 2 + 3);
  // A control higher than 40 keeps a row of its own.
  c[0] = {true, false, false, TRibCtlKind::Other, 0, 0, 0, 80, 50, 0, 3};
  ScalePanelLayout(c, {98, 19, 73, 3, false, 0});
  EXPECT_EQ(c[0].Top, (73 - 50) / 2 + 3);
}

// Panels of fixed widths; a folded panel is 80 wide unless it may not fold.
class FakeFitter : public TRibPanelFitter {
public:
  std::vector<int> widths;
  std::vector<bool> canFold;
  std::vector<bool> folded;
  std::vector<std::string> log;
  int UsedWidth() const override {
    int w = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) w += folded[i] ? 80 : widths[i];
    return w;
  }
  void Fold(int order) override {
    log.push_back("F" + std::to_string(order));
    if (canFold[order - 1]) folded[order - 1] = true;
  }
  void Restore(int order) override {
    log.push_back("R" + std::to_string(order));
    folded[order - 1] = false;
  }
};

TEST(FitPanelsToWidth, FoldsFromTheRightPassingOverPanelsThatMayNotFold) {
  FakeFitter f;
  f.widths = {200, 300, 250, 150};
  f.canFold = {true, true, false, true};
  f.folded = {false, false, false, false};
  int unfolded = 4;
  FitPanelsToWidth(f, 700, 4, unfolded);
  // 900 -> fold 4 (830) -> fold 3 (no change) -> fold 2 (610).
  EXPECT_EQ(f.folded, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(unfolded, 1);
  EXPECT_LT(f.UsedWidth(), 700);
}

TEST(FitPanelsToWidth, UnfoldsFromTheLeftAndStopsBeforeOverflowing) {
  FakeFitter f;
  f.widths = {200, 300, 250, 150};
  f.canFold = {true, true, true, true};
  f.folded = {false, true, true, true};
  int unfolded = 1;
  FitPanelsToWidth(f, 700, 4, unfolded);
  // 440 -> restore 2 (660) -> restore 3 (830 > 700): folded again.
  EXPECT_EQ(f.log, (std::vector<std::string>{"R2", "R3", "F3"}));
  EXPECT_EQ(unfolded, 2);
  EXPECT_EQ(f.folded, (std::vector<bool>{false, false, true, true}));
}

TEST(FitPanelsToWidth, AWideEnoughRibbonUnfoldsEverything) {
  FakeFitter f;
  f.widths = {200, 300};
  f.canFold = {true, true};
  f.folded = {true, true};
  int unfolded = 0;
  FitPanelsToWidth(f, 1000, 2, unfolded);
  EXPECT_EQ(unfolded, 2);
  EXPECT_EQ(f.UsedWidth(), 500);
}

TEST(KeyboardKeys, MainKeyboardChoosesPanelsOneToEightOnlyWithoutAPreselection) {
  struct Case {
    int key;
    bool keypad;
    bool preselected;
    int panel;
  };
  const Case cases[] = {
      {'1', false, false, 1}, {'8', false, false, 8}, {'9', false, false, 0}, {'9', true, false, 9},
      {'3', false, true, 0},  {'3', true, true, 3},   {'0', true, false, 0},  {'A', false, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PanelNumberFromKey(c.key, c.keypad, c.preselected), c.panel) << char(c.key) << c.keypad << c.preselected;
  EXPECT_EQ(LetterPositionFromKey('A'), 1);
  EXPECT_EQ(LetterPositionFromKey('Z'), 26);
  EXPECT_EQ(LetterPositionFromKey('1'), 0);
}

TEST(KeyboardMarks, LettersFollowSortedPositionsAndRowsOfAColumn) {
  // Label, hidden fold button, a large button, a column of three small ones (the middle one
  // disabled), a combo box that is no key control, and a check box.
  const std::vector<TRibMarkControl> sorted = {
      {0, 80, true, true, false},  {1, 70, false, true, true},  {6, 50, true, true, true},
      {60, 25, true, true, true},  {60, 25, true, false, true}, {60, 25, true, true, true},
      {90, 100, true, true, false}, {200, 20, true, true, true},
  };
  const std::vector<TRibLetterMark> marks = RibLetterMarks(sorted, 10);
  const std::vector<TRibLetterMark> expected = {
      {16, 'B', clYellow},   // position 2: 6 + 25 - 15
      {58, 'C', clYellow},   // 60 + 12.5 - 15 = 57.5, rounded
      {88, 'E', clWhite},    // third row of the column: 2 x 15 further
      {195, 'G', clYellow},
  };
  EXPECT_EQ(marks, expected);
  // Never left of x = 1.
  EXPECT_EQ(RibLetterMarks({{0, 0, false, false, false}, {0, 4, true, true, true}}, 10)[0].X, 1);
}

TEST(HiddenItems, IndicatorTextAndHint) {
  const std::string text = HiddenItemsText({"Backup"}, {"Relaties"}, false);
  EXPECT_EQ(text, " ,Groep: Backup ,Tab: Relaties");
  EXPECT_EQ(HiddenItemsHint(text), "Verborgen: Groep: Backup ,Tab: Relaties");
  EXPECT_EQ(HiddenItemsText({}, {"Relaties"}, true), "");
  EXPECT_EQ(HiddenItemsText({"A", "B"}, {}, true), " ,Groep: A ,Groep: B");
}

TTBEditList EditList(int n, int selected) {
  TTBEditList l;
  for (int i = 0; i < n; ++i) l.Items.push_back({"B" + std::to_string(i), i, i});
  l.Selected = selected;
  return l;
}

std::string Captions(const TTBEditList& l) {
  std::string s;
  for (const TTBEditItem& i : l.Items) s += (i.Position == TTBEditList::kNewSeparator ? "-" : i.Caption) + " ";
  return s;
}

TEST(TTBEditList, MovesSwapWholeItemsAndTheSelectionFollows) {
  TTBEditList l = EditList(3, 1);
  l.MoveUp();
  EXPECT_EQ(Captions(l), "B1 B0 B2 ");
  EXPECT_EQ(l.Selected, 0);
  EXPECT_EQ(l.Items[0].Position, 1);
  l.MoveUp();  // the first stays first
  EXPECT_EQ(Captions(l), "B1 B0 B2 ");
  l.Selected = 2;
  l.MoveDown();  // the last stays last
  EXPECT_EQ(Captions(l), "B1 B0 B2 ");
  l.Selected = -1;
  l.MoveDown();
  EXPECT_EQ(Captions(l), "B1 B0 B2 ");
}

TEST(TTBEditList, ASeparatorGoesBeforeTheSelectedItemEvenTheLast) {
  TTBEditList l = EditList(3, 2);
  l.AddSeparator();
  EXPECT_EQ(Captions(l), "B0 B1 - B2 ");
  l.Selected = 0;
  l.AddSeparator();
  EXPECT_EQ(Captions(l), "- B0 B1 - B2 ");
  l.Selected = -1;
  l.AddSeparator();
  EXPECT_EQ(Captions(l), "- B0 B1 - B2 - ");
  TTBEditList empty;
  empty.AddSeparator();
  EXPECT_EQ(Captions(empty), "- ");
}

TEST(TTBEditList, DeleteSelectsTheItemNowAtThatPlace) {
  TTBEditList l = EditList(3, 1);
  EXPECT_TRUE(l.Delete());
  EXPECT_EQ(Captions(l), "B0 B2 ");
  EXPECT_EQ(l.Selected, 1);
  EXPECT_TRUE(l.Delete());
  EXPECT_EQ(l.Selected, -1);  // nothing left at that place
  EXPECT_FALSE(l.Delete());
  EXPECT_EQ(Captions(l), "B0 ");
}

TEST(TTBEditList, ResultKeepsActionButtonsAndTurnsTheRestIntoSeparators) {
  TTBEditList l = EditList(3, 0);
  l.Items[1].Caption = TTBEditList::kSeparatorCaption;  // position 1 was an old separator
  l.Selected = 2;
  l.AddSeparator();
  l.Selected = 0;
  l.MoveDown();
  EXPECT_EQ(l.Result([](int p) { return p != 1; }), (std::vector<int>{-1, 0, -1, 2}));
}

}  // namespace
}  // namespace kv
