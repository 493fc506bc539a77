// The source tree and the group tree: what they list for a year, how ticks spread over the
// nodes of one source or group and up to the parents, and what they report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "engine/components/controls/TKVBronTreeModel.h"
#include "engine/components/controls/TKVGroupTreeModel.h"

namespace kv {
namespace {

using Strings = std::vector<std::string>;

// The texts of a node's children, in the order the tree shows them.
Strings Children(const TKVTreeModel& tree, int node) {
  // Passing -1 as the node lists the top-level nodes.
  Strings texts;
  for (int c : tree.ChildrenOf(node)) texts.push_back(tree.Node(c).Text);
  return texts;
}

// Walks down from the top level by node text, one level per text, and returns the last node or -1
// when a text isn't found.
int Path(const TKVTreeModel& tree, std::initializer_list<const char*> texts) {
  int node = -1;
  for (const char* t : texts) {
    node = tree.FindChild(node, t);
    // Since -1 also stands for the top level, going on after a miss would search the next text
    // among the top nodes and could return a wrong node.
    if (node < 0) return -1;
  }
  return node;
}

// Every node of a source.
std::vector<int> NodesOf(const TKVTreeModel& tree, int bron) {
  // The nodes come in tree order, so front() is the one under "Alle bronnen" and back() is the one
  // in a group, if the source has any. Tests rely on both.
  std::vector<int> nodes;
  for (int n : tree.TreeOrder())
    if (tree.Node(n).Data == bron) nodes.push_back(n);
  return nodes;
}

class BronTree : public ::testing::Test {
protected:
  // The book spans two years, with one source in 2024 only and one in 2023 only, so a fill for
  // 2024 has something to leave out. The bank has a digit, an account number and a group, which
  // gives it more nodes than the others.
  BronTree() : build(book, 2023, 2024) {
    bank = build.Bron("Betaalrekening", 1);
    book.Bronnen[bank].IBANRekeningnummer = "NL91ABNA0417164300";
    book.Bronnen[bank].Sneltoets = 1;
    spaar = build.Bron("Spaarrekening", 1);
    salaris = build.Bron("Salaris", 3);
    winkel = build.Bron("Boodschappen", 6, {2024});
    oud = build.Bron("Oude auto", 0, {2023});
    fonds = build.Fonds("Wereldfonds");
    book.Belfondsen[fonds].FondsCode = "WF";
    groepen.Groep("Rekeningen", 2024, {bank, spaar});
    tree.DisplayYear = 2024;
    tree.OnSelectionChanged = [this](int bron) { reported.push_back(bron); };
  }

  // The book has to stay declared before build and groepen: members are constructed in declaration
  // order, and both are built on it.
  Book book;
  BookBuilder build;
  GroepBuilder groepen{book};
  TKVBronTreeModel tree;
  std::vector<int> reported;
  int bank = 0, spaar = 0, salaris = 0, winkel = 0, oud = 0, fonds = 0;
};

TEST_F(BronTree, FillListsTheYearsSourcesByCategorySorted) {
  tree.FillTree(book);
  EXPECT_EQ(Children(tree, -1), (Strings{"Beleggingsfondsen", "Bronnen", "Groepen"}));
  const int bronnen = Path(tree, {"Bronnen"});
  // "Vermogen bronnen" is missing because its only source, the old car, has no 2024 entry: a
  // category without sources gets no node.
  EXPECT_EQ(Children(tree, bronnen), (Strings{"Alle bronnen", "Bankrekeningen", "Favorieten", "Inkomsten bronnen",
                                              "Uitgaven bronnen"}));
  const Strings alle = Children(tree, Path(tree, {"Bronnen", "Alle bronnen"}));
  EXPECT_EQ(alle.size(), 8u);  // four sources of 2024 and the fund's four
  EXPECT_EQ(alle.front(), "Betaalrekening (NL91ABNA0417164300)<1>");
  EXPECT_EQ(Children(tree, Path(tree, {"Groepen", "Rekeningen"})).size(), 2u);
  EXPECT_EQ(Children(tree, Path(tree, {"Beleggingsfondsen"})),
            (Strings{"Beleggingsfondbronnen", "Dividendsbronnen", "Koerscorrectiebronnen", "Kostenbronnen"}));
  EXPECT_EQ(Children(tree, Path(tree, {"Beleggingsfondsen", "Kostenbronnen"})),
            Strings{"Wereldfonds (WF) Kosten Wereldfonds: Kosten "});
  EXPECT_EQ(book.Bronnen[winkel].EigenNummer, winkel);

  // All years bring the old source; no cost sources leave out their node and lines.
  tree.ShowAllYears = true;
  tree.AllowKostBronnen = false;
  tree.FillTree(book);
  // The count stays 8 by coincidence of two changes: the old source adds one and the fund's cost
  // source drops out, 4 + 1 + 4 - 1.
  EXPECT_EQ(Children(tree, Path(tree, {"Bronnen", "Alle bronnen"})).size(), 8u);
  EXPECT_GE(Path(tree, {"Bronnen", "Vermogen bronnen"}), 0);
  EXPECT_LT(Path(tree, {"Beleggingsfondsen", "Kostenbronnen"}), 0);
  // Without funds there is no fund node and no fund-type source.
  tree.AllowBelFonds = false;
  tree.FillTree(book);
  EXPECT_LT(Path(tree, {"Beleggingsfondsen"}), 0);
  // All years are still on, so the five are the four sources of 2024 and the old one.
  EXPECT_EQ(Children(tree, Path(tree, {"Bronnen", "Alle bronnen"})).size(), 5u);
}

TEST_F(BronTree, ParentsFollowTheirChildren) {
  tree.FillTree(book);
  const int rekeningen = Path(tree, {"Groepen", "Rekeningen"});
  // The group holds the bank and the savings account, so one click leaves it half ticked and the
  // second completes it.
  const std::vector<int> kids = tree.ChildrenOf(rekeningen);
  tree.ClickBox(kids[0]);
  EXPECT_EQ(tree.Node(rekeningen).State, kTickPartly);
  tree.ClickBox(kids[1]);
  EXPECT_EQ(tree.Node(rekeningen).State, kTickOn);
  // Nobody clicked under this category. It is on because ticking the two sources in the group also
  // ticked their nodes here, and they are its only sources. "Bronnen" above it stays partly
  // ticked, as the salary and the shop are still off.
  EXPECT_EQ(tree.Node(Path(tree, {"Bronnen", "Bankrekeningen"})).State, kTickOn);
  EXPECT_EQ(tree.Node(Path(tree, {"Bronnen"})).State, kTickPartly);
}

TEST_F(BronTree, TickingOneNodeOfASourceTicksAllItsNodes) {
  tree.FillTree(book);
  const std::vector<int> nodes = NodesOf(tree, bank);
  ASSERT_EQ(nodes.size(), 4u);  // Alle bronnen, Bankrekeningen, Favorieten, the group
  // The click lands on the node in the group, the last in tree order, to show that the tick also
  // spreads back to earlier nodes.
  tree.ClickBox(nodes.back());
  for (int n : nodes) EXPECT_EQ(tree.Node(n).State, kTickOn) << tree.Node(tree.Node(n).Parent).Text;
  // Four nodes change but the callback runs once, with the source number.
  EXPECT_EQ(reported, std::vector<int>{bank});
  TSelectedArray selection;
  int count = 0;
  tree.GetCheckedBronnen(selection, count);
  EXPECT_EQ(count, 1);
  // The selection counts from 1: slot 0 holds an unused 0 and the sources fill slots 1 up to
  // count.
  EXPECT_EQ(selection, (TSelectedArray{0, bank}));
  // Ticking a category ticks every source in it, everywhere.
  tree.ClickBox(Path(tree, {"Bronnen", "Uitgaven bronnen"}));
  EXPECT_EQ(tree.Node(NodesOf(tree, winkel).front()).State, kTickOn);
  tree.GetCheckedBronnen(selection, count);
  // The bank and the shop make two: a source counts once, however many of its nodes are ticked.
  EXPECT_EQ(count, 2);
}

TEST_F(BronTree, SingleChoiceKeepsOneSourceTicked) {
  // This is set before the fill, and the parent nodes then get no box at all, since ticking one
  // could select several sources.
  tree.SelectOne = true;
  tree.FillTree(book);
  EXPECT_EQ(tree.Node(Path(tree, {"Bronnen"})).State, kTickNone);
  tree.ClickBox(NodesOf(tree, bank).front());
  // The second click clears the bank in all its places, not just on the node that was clicked.
  tree.ClickBox(NodesOf(tree, salaris).front());
  for (int n : NodesOf(tree, bank)) EXPECT_EQ(tree.Node(n).State, kTickOff);
  for (int n : NodesOf(tree, salaris)) EXPECT_EQ(tree.Node(n).State, kTickOn);
  EXPECT_EQ(tree.FirstCheckedBron(), salaris);
  // The digit of the bank ticks the bank instead.
  EXPECT_GE(tree.DigitKey(1), 0);
  EXPECT_EQ(tree.FirstCheckedBron(), bank);
  // A digit that belongs to no source returns -1.
  EXPECT_EQ(tree.DigitKey(7), -1);
}

TEST_F(BronTree, SelectBronPrefersACategoryNodeAndCheckBronnenTicksASelection) {
  tree.FillTree(book);
  // The savings account also has nodes under "Alle bronnen" and in the group. The first in tree
  // order is under "Alle bronnen", yet the one in its category is returned.
  const int chosen = tree.SelectBron(spaar);
  EXPECT_EQ(tree.Node(tree.Node(chosen).Parent).Text, "Bankrekeningen");
  for (int n : NodesOf(tree, spaar)) EXPECT_EQ(tree.Node(n).State, kTickOn);
  EXPECT_EQ(tree.SelectBron(oud), -1);  // not in 2024

  // The new selection replaces the old one, so the savings account ticked above goes off. With a
  // count of 2 only slots 1 and 2 are read, and the bank in slot 3 is ignored.
  tree.CheckBronnen(TSelectedArray{0, salaris, winkel, bank}, 2);
  EXPECT_EQ(tree.Node(NodesOf(tree, spaar).front()).State, kTickOff);
  EXPECT_EQ(tree.Node(NodesOf(tree, bank).front()).State, kTickOff);  // beyond the count
  // The shop is the only source in this category, so the category goes on and off with it.
  EXPECT_EQ(tree.Node(Path(tree, {"Bronnen", "Uitgaven bronnen"})).State, kTickOn);
  tree.UncheckBron(winkel);
  EXPECT_EQ(tree.Node(Path(tree, {"Bronnen", "Uitgaven bronnen"})).State, kTickOff);
  EXPECT_EQ(tree.FirstCheckedBron(), salaris);
}

TEST_F(BronTree, ADigitTogglesItsSourcesAndACollapseSwallowsOneClick) {
  tree.FillTree(book);
  tree.DigitKey(1);
  for (int n : NodesOf(tree, bank)) EXPECT_EQ(tree.Node(n).State, kTickOn);
  tree.DigitKey(1);
  for (int n : NodesOf(tree, bank)) EXPECT_EQ(tree.Node(n).State, kTickOff);
  // After a collapse the next box click is dropped: the first click below leaves nothing ticked,
  // which reads as 0, and the second one works.
  tree.NodeCollapsed();
  tree.ClickBox(NodesOf(tree, salaris).front());
  EXPECT_EQ(tree.FirstCheckedBron(), 0);
  tree.ClickBox(NodesOf(tree, salaris).front());
  EXPECT_EQ(tree.FirstCheckedBron(), salaris);
}

TEST_F(BronTree, GetCheckedLeavesTheSelectionAloneWithoutATree) {
  // FillTree isn't called here. Both arguments must come back untouched, not emptied, so the
  // caller keeps its earlier selection.
  TSelectedArray selection{0, 4, 5};
  int count = 2;
  tree.GetCheckedBronnen(selection, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(selection.size(), 3u);
}

class GroupTree : public ::testing::Test {
protected:
  GroupTree() : build(book, 2022, 2024) {
    const int a = build.Bron("A", 1);
    const int b = build.Bron("B", 4);
    // This makes one entry per year from 2022 to 2024 and returns the first, so vast + 2 is the
    // entry for 2024. The other group exists in 2022 only.
    vast = groepen.GroepInAlleJaren("Vaste lasten", {b}, 2);
    sparen = groepen.Groep("Sparen", 2022, {a}, 4);
    book.Groepen[vast + 2].Hoofdgroep = 1;  // the 2024 entry
    tree.DisplayYear = 2024;
  }
  Book book;
  BookBuilder build;
  GroepBuilder groepen{book};
  TKVGroupTreeModel tree;
  int vast = 0, sparen = 0;
};

TEST_F(GroupTree, AGroupOfOtherYearsShowsOnlyWithAllYearsAsItsModelEntry) {
  tree.FillTree(book);
  EXPECT_EQ(Children(tree, -1), (Strings{"Alle Groepen", "Per GroepType"}));
  EXPECT_EQ(Children(tree, Path(tree, {"Alle Groepen"})), Strings{"Vaste lasten"});
  EXPECT_EQ(Children(tree, Path(tree, {"Per GroepType", "Hoofdgroepen"})), Strings{"Uitgaven"});
  // Unlike an empty source category, this node is present even without groups.
  EXPECT_TRUE(Children(tree, Path(tree, {"Per GroepType", "Overige groepen"})).empty());
  EXPECT_EQ(book.Groepen[sparen].Marker, sparen);

  tree.ShowAllYears = true;
  tree.FillTree(book);
  const int alle = Path(tree, {"Alle Groepen"});
  EXPECT_EQ(Children(tree, alle), (Strings{"Sparen", "Vaste lasten"}));
  // With all years shown a group still gets one line. "Sparen" is represented by its only entry,
  // from 2022, and "Vaste lasten" by the one of the display year, not by its first.
  EXPECT_EQ(tree.Node(tree.ChildrenOf(alle)[0]).Data, sparen);
  EXPECT_EQ(tree.Node(tree.ChildrenOf(alle)[1]).Data, vast + 2);
  EXPECT_EQ(Children(tree, Path(tree, {"Per GroepType", "Overige groepen"})), Strings{"Vermogen"});
}

TEST_F(GroupTree, TickingAGroupUnderItsTypeTicksItUnderAllGroupsOnce) {
  std::vector<int> reported;
  tree.OnSelectionChanged = [&](int entry) { reported.push_back(entry); };
  tree.FillTree(book);
  const int node = Path(tree, {"Per GroepType", "Hoofdgroepen", "Uitgaven", "Vaste lasten"});
  ASSERT_GE(node, 0);
  tree.SpaceKey(node);
  EXPECT_EQ(tree.Node(Path(tree, {"Alle Groepen", "Vaste lasten"})).State, kTickOn);
  // The group has a node in both branches, but the callback reports its entry once.
  EXPECT_EQ(reported, std::vector<int>{vast + 2});
  TSelectedArray selection;
  int count = 0;
  tree.GetCheckedGroepen(selection, count);
  EXPECT_EQ(selection, (TSelectedArray{0, vast + 2}));
  // A selection ticks its entries; parents follow.
  tree.FillTree(book);
  tree.CheckGroepen(TSelectedArray{0, vast + 2}, 1);
  EXPECT_EQ(tree.Node(Path(tree, {"Per GroepType", "Hoofdgroepen"})).State, kTickOn);
  EXPECT_EQ(tree.Node(Path(tree, {"Per GroepType"})).State, kTickPartly);  // "Overige groepen" is empty
}

}  // namespace
}  // namespace kv
