// The source picker: the order of its lines in each sort mode, the kinds of fund sources it
// hides, the special line, and which source number a line stands for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/controls/TBronBoxModel.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// The defaults give a plain source: no short-cut digit, never used, zero balance, and kind 0,
// which stays listed when every kind flag is false.
TBronListItem Item(int nr, const std::string& name, uint8_t sneltoets = 0, uint16_t used = 0, int32_t saldo = 0,
                   uint8_t kind = 0) {
  TBronListItem i;
  i.BronNr = nr;
  i.Name = name;
  i.Sneltoets = sneltoets;
  i.UsedCount = used;
  i.Saldo = saldo;
  i.Kind = kind;
  return i;
}

// Tests may replace or extend box.List freely, but have to call Init afterwards, before they check
// the lines.
class BronBox : public ::testing::Test {
protected:
  BronBox() {
    // Name, digit, use count and balance each rank these five differently, so a sort on the wrong
    // field shows up. The lower-case "salaris" sorts before "Spaarrekening", which proves that
    // case is ignored.
    box.List = {Item(1, "salaris", 0, 5, 3000),    Item(2, "Betaalrekening", 2, 40, 1200),
                Item(3, "Auto", 1, 12, -800),      Item(4, "Boodschappen", 0, 90, -5000),
                Item(5, "Spaarrekening", 3, 1, 20000)};
  }
  void Init(int selected, int sortMode) { box.Init(selected, sortMode, false, false, false, false); }

  TBronBoxModel box;
};

// Mode 0 sorts by name and mode 1 puts the digits 1, 2, 3 first. Mode 2 goes down the use counts
// 90, 40, 12, 5, 1. Mode 3 goes up the balances from -5000 to 20000, so the largest debt leads.
TEST_F(BronBox, EachSortModeOrdersTheLines) {
  struct Case {
    int mode;
    Lines want;
  } cases[] = {
      {0, {"Auto <1>", "Betaalrekening <2>", "Boodschappen", "salaris", "Spaarrekening <3>"}},
      {1, {"Auto <1>", "Betaalrekening <2>", "Spaarrekening <3>", "Boodschappen", "salaris"}},
      {2, {"Boodschappen", "Betaalrekening <2>", "Auto <1>", "salaris", "Spaarrekening <3>"}},
      {3, {"Boodschappen", "Auto <1>", "Betaalrekening <2>", "salaris", "Spaarrekening <3>"}},
  };
  for (const Case& c : cases) {
    Init(4, c.mode);
    EXPECT_EQ(box.Lines(), c.want) << "sort mode " << c.mode;
    // The selection follows the source number, not the position: number 4 sits at index 2, 3, 0
    // and 0 in the four modes.
    EXPECT_EQ(box.BronNrSelected(), 4);
    EXPECT_EQ(box.Lines()[static_cast<std::size_t>(box.ItemIndex())], "Boodschappen");
  }
}

TEST_F(BronBox, ShortcutSortMovesOnlyTheLastItemOfADigitToTheFront) {
  // "Last" means last in List: by name Zeilboot would come after Kas, yet Kas moves up. Zeilboot
  // keeps its digit in the text but stays in name order.
  box.List = {Item(1, "Zeilboot", 4), Item(2, "Appel", 0), Item(3, "Kas", 4)};
  Init(0, 1);
  EXPECT_EQ(box.Lines(), (Lines{"Kas <4>", "Appel", "Zeilboot <4>"}));
}

TEST_F(BronBox, TwoSourcesWithOneNameReportTheLaterOne) {
  box.List = {Item(7, "Kas"), Item(9, "Kas"), Item(3, "Bank")};
  Init(7, 0);
  ASSERT_EQ(box.Lines(), (Lines{"Bank", "Kas", "Kas"}));
  // Both lines named "Kas" report 9, so picking a line can't reach source 7 here.
  box.LineSelected(1);
  EXPECT_EQ(box.BronNrSelected(), 9);
  box.LineSelected(2);
  EXPECT_EQ(box.BronNrSelected(), 9);
  box.LineSelected(0);
  EXPECT_EQ(box.BronNrSelected(), 3);
}

TEST_F(BronBox, FundSourceKindsShowOnlyWhenTickedAndAllowed) {
  box.List.push_back(Item(10, "Fonds A", 0, 0, 0, 3));
  box.List.push_back(Item(11, "Kosten A", 0, 0, 0, 4));
  box.List.push_back(Item(12, "Koers A", 0, 0, 0, 1));
  box.List.push_back(Item(13, "Dividend A", 0, 0, 0, 2));
  box.Init(1, 0, false, false, false, false);
  EXPECT_EQ(box.Lines().size(), 5u);
  box.Init(1, 0, true, true, true, true);
  EXPECT_EQ(box.Lines().size(), 9u);

  // Withdrawing the permission also clears the tick, and neither the setter nor Init can set it
  // again: 9 lines become 8.
  box.SetAllowKostBronnen(false);
  EXPECT_FALSE(box.ShowKostBronnen());
  box.SetShowKostBronnen(true);
  EXPECT_FALSE(box.ShowKostBronnen());
  box.Init(1, 0, true, true, true, true);
  EXPECT_EQ(box.Lines().size(), 8u);
  for (const std::string& line : box.Lines()) EXPECT_NE(line, "Kosten A");

  // The menu: a kind's tick inverted and applied.
  box.ToggleKind(TBronBoxModel::kiKoers);
  box.ApplyMenu();
  EXPECT_FALSE(box.ShowKoersBronnen());
  EXPECT_EQ(box.Lines().size(), 7u);
}

TEST_F(BronBox, AHiddenSourceKeepsItsNumberWithoutALine) {
  box.List.push_back(Item(11, "Kosten A", 8, 0, 0, 4));
  Init(2, 0);
  box.SelectBron(11);
  // The number is kept apart from the line index, so it can be 11 while no line is selected.
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.BronNrSelected(), 11);
  // Its short-cut digit empties the selection and keeps the number.
  box.SelectBron(2);
  EXPECT_TRUE(box.ShortcutDigit(8));
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.BronNrSelected(), 2);
  // Another digit selects the first item carrying it.
  EXPECT_TRUE(box.ShortcutDigit(3));
  EXPECT_EQ(box.BronNrSelected(), 5);
  // A digit that no item carries returns false and leaves the selection as it was.
  EXPECT_FALSE(box.ShortcutDigit(9));
  EXPECT_EQ(box.BronNrSelected(), 5);
}

TEST_F(BronBox, TheSpecialLineStandsForZero) {
  box.SetSpecialItem("<Alle bronnen>");
  box.SetShowSpecialItem(true);
  Init(0, 0);
  EXPECT_EQ(box.Lines().front(), "<Alle bronnen>");
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.BronNrSelected(), 0);
  // With the special line at index 0 the sources move down one, so "Auto <1>" is at index 1.
  box.SelectBron(3);
  EXPECT_EQ(box.Lines()[static_cast<std::size_t>(box.ItemIndex())], "Auto <1>");
  box.LineSelected(0);
  EXPECT_EQ(box.BronNrSelected(), 0);
  // A number no item has selects the special line.
  box.SelectBron(99);
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.BronNrSelected(), 0);
}

TEST_F(BronBox, AnUnknownNumberSelectsTheFirstLine) {
  Init(2, 0);
  // Unlike a hidden source, a number missing from List isn't kept: the selection falls to "Auto",
  // number 3.
  box.SelectBron(99);
  EXPECT_EQ(box.ItemIndex(), 0);
  EXPECT_EQ(box.BronNrSelected(), 3);
}

TEST_F(BronBox, TheEditorsChangesKeepTheSelection) {
  Init(4, 0);
  box.AddItem(Item(6, "Aandelen"));
  EXPECT_EQ(box.Lines().front(), "Aandelen");
  EXPECT_EQ(box.BronNrSelected(), 4);
  // The item is matched by its number. The new name moves it from index 3 to the end, and the
  // selection moves along.
  box.UpdateItem(Item(4, "Supermarkt"));
  EXPECT_EQ(box.Lines()[static_cast<std::size_t>(box.ItemIndex())], "Supermarkt");
  // Removing the selected source selects the first line.
  box.RemoveItem(4);
  EXPECT_EQ(box.Lines().size(), 5u);
  EXPECT_EQ(box.BronNrSelected(), 6);
}

TEST_F(BronBox, RemovingTheLastItemLeavesAnEmptyListWithoutSelection) {
  box.List = {Item(1, "Kas")};
  Init(1, 0);
  box.RemoveItem(1);
  EXPECT_TRUE(box.Lines().empty());
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.BronNrSelected(), 0);
  // With no first line to fall back on, the unknown number isn't kept either and 0 is reported.
  box.SelectBron(5);
  EXPECT_EQ(box.BronNrSelected(), 0);
}

}  // namespace
}  // namespace kv
