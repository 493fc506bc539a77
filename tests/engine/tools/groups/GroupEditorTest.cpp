// The group membership editor without its grid: which sources are rows, the years in which the
// group does not exist, adding and taking out for several years at once with the program's
// refusals, creating the group in a year, deleting it from every year, and the stored period.
#include <gtest/gtest.h>

#include <algorithm>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ScriptedDialogHost.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZGroepen.h"
#include "engine/platform/KVDialogHost.h"
#include "engine/tools/groups/KVGroupEditor.h"

namespace kv {
namespace {

// Drives TGroupEditorModel, which shows one group name over a span of years, with the calls its
// window would make. Opened gives a model that has chosen "Wonen"; tests then add, remove or
// delete through it and check the groups in the book. Rows are passed by position and not by
// source number, so Row translates a source into its position in the current list. "Wonen" exists
// in 2019 and 2021, which leaves 2020 and 2022 as years without the group.
class GroupEditor : public ::testing::Test {
protected:
  GroupEditor() {
    BookBuilder b(book, 2019, 2022);
    bank = b.Bron("Bank", 1);
    huur = b.Bron("Huur", 4);
    // Not active in 2021, although the group of that year has it as a member.
    gas = b.Bron("Gas", 4, {2019, 2020});
    fonds = b.Fonds("Aandelen");
    GroepBuilder g(book);
    w2019 = g.Groep("Wonen", 2019, {huur});
    w2021 = g.Groep("Wonen", 2021, {huur, gas});
    g.Groep("Auto", 2020, {});
  }

  int Row(const TGroupEditorModel& m, int bron) const {
    // Position 0 of Rows is skipped, which leaves 0 free to mean that the source is not listed.
    const auto it = std::find(m.Rows.begin() + 1, m.Rows.end(), bron);
    return it == m.Rows.end() ? 0 : static_cast<int>(it - m.Rows.begin());
  }
  // Gives the rows as they stand, first to last, as the order that Add and Remove ask for.
  std::vector<int> Order(const TGroupEditorModel& m) const {
    std::vector<int> order;
    for (int r = 1; r <= m.RowCount(); ++r) order.push_back(r);
    return order;
  }
  TGroupEditorModel Opened() {
    TGroupEditorModel m(book);
    // A zeroed block carries no stored period, and the model then shows all years of the book.
    TFormDataBlock none{};
    m.Show(none, 2021);
    m.ChooseGroup("Wonen");
    return m;
  }

  Book book;
  ScriptedDialogHost host;
  int bank = 0, huur = 0, gas = 0, fonds = 0, w2019 = 0, w2021 = 0;
};

TEST_F(GroupEditor, YearsWithoutTheGroupAreInParenthesesAndCellsShowMembership) {
  TGroupEditorModel m = Opened();
  EXPECT_EQ(m.Caption(), "Groep \"Wonen\" - 2019 t/m 2022");
  EXPECT_EQ(m.YearText(2019), "2019");
  EXPECT_EQ(m.YearText(2020), "(2020)");
  EXPECT_EQ(m.YearText(2022), "(2022)");
  EXPECT_EQ(m.Cell(2019, Row(m, huur)), gmInGroep);
  EXPECT_EQ(m.Cell(2019, Row(m, bank)), gmBuiten);
  EXPECT_EQ(m.Cell(2022, Row(m, gas)), gmNietActief);
  // Huur is active in 2020, so without a group there it counts as outside it, not as inactive.
  EXPECT_EQ(m.Cell(2020, Row(m, huur)), gmBuiten);
  // Each name is listed once, however many years it has.
  EXPECT_EQ(m.GroupNames(), (std::vector<std::string>{"Wonen", "Auto"}));
}

TEST_F(GroupEditor, FundSourcesOutsideTheGroupAreListedOnlyWithTheirOption) {
  const belegingsfondsen& f = book.Belfondsen[fonds];
  TGroupEditorModel m = Opened();
  EXPECT_EQ(Row(m, f.BronNr), 0);
  EXPECT_EQ(Row(m, f.KostenBronNr), 0);
  m.BelfBronnen = true;
  // Changing an option does nothing to the rows until the list is refreshed.
  m.Refresh();
  EXPECT_NE(Row(m, f.BronNr), 0);
  EXPECT_EQ(Row(m, f.KostenBronNr), 0);
  m.BelfBronnen = false;
  m.KKD = true;
  m.Refresh();
  EXPECT_EQ(Row(m, f.BronNr), 0);
  EXPECT_NE(Row(m, f.KostenBronNr), 0);
  EXPECT_NE(Row(m, f.DividendBronNr), 0);
  // A member is always listed.
  book.Groepen[w2019].Bronnr[1] = f.DividendBronNr;
  book.Groepen[w2019].AantalLeden = 2;
  m.KKD = false;
  m.Refresh();
  EXPECT_NE(Row(m, f.DividendBronNr), 0);
}

TEST_F(GroupEditor, AddingInAYearWithoutTheGroupAsksToCreateIt) {
  TGroupEditorModel m = Opened();
  // One question comes per year without the group, in the order of the years passed.
  host.Answer(mrYes);  // 2020
  host.Answer(mrNo);   // 2022
  m.Add({2020, 2022}, {Row(m, bank), Row(m, gas)}, Order(m));
  ASSERT_EQ(host.Count(), 2u);
  EXPECT_EQ(host.Boxes()[0].message, "De groep Wonen is niet aktief in het jaar 2020! Wilt u deze groep aanmaken?");
  const int e2020 = GroepLineEntry(book, m.GroepLine, 2020);
  ASSERT_GT(e2020, 0);
  const WGroepen& g = book.Groepen[e2020];
  EXPECT_EQ(g.Boekjaar, 2020);
  EXPECT_EQ(g.Naam, "Wonen");
  // A group made this way starts as neither a main group nor a button.
  EXPECT_EQ(g.Hoofdgroep, 0);
  EXPECT_EQ(g.WeergevenAlsButton, 0);
  ASSERT_EQ(g.AantalLeden, 2);
  EXPECT_TRUE(IsBronInGroep(book, bank, e2020));
  EXPECT_TRUE(IsBronInGroep(book, gas, e2020));
  EXPECT_EQ(GroepLineEntry(book, m.GroepLine, 2022), 0);
  EXPECT_EQ(m.YearText(2020), "2020");
  EXPECT_EQ(m.Cell(2020, Row(m, bank)), gmInGroep);
}

TEST_F(GroupEditor, InactiveCellsAreSkippedWithOneWarningAndTakingOutRewritesTheYears) {
  TGroupEditorModel n = Opened();
  // Gas is active in 2019, so this call gives no warning; the single message comes from the next
  // one.
  n.Add({2019}, {Row(n, bank), Row(n, gas)}, Order(n));
  n.Add({2021}, {Row(n, bank), Row(n, gas)}, Order(n));
  // Gas is not active in 2021 and stays out there.
  ASSERT_EQ(host.Messages(), std::vector<std::string>{"Inaktieve bronnen kunnen niet aan groepen toegevoegd worden!"});
  EXPECT_TRUE(IsBronInGroep(book, bank, w2019));
  EXPECT_TRUE(IsBronInGroep(book, gas, w2019));
  EXPECT_TRUE(IsBronInGroep(book, bank, w2021));

  n.Remove({2019, 2021}, {Row(n, huur)}, Order(n));
  EXPECT_FALSE(IsBronInGroep(book, huur, w2019));
  EXPECT_FALSE(IsBronInGroep(book, huur, w2021));
  // Huur, Bank and Gas were in, and taking Huur out leaves two.
  EXPECT_EQ(book.Groepen[w2019].AantalLeden, 2);
}

TEST_F(GroupEditor, MoreThanTwoHundredMembersLeaveThatYearUnchanged) {
  BookBuilder b(book, 2019, 2022);
  // With Huur already in the group, these 200 alone would bring it to 201, one over the limit.
  for (int i = 0; i < 200; ++i) b.Bron("Post " + std::to_string(i), 4);
  TGroupEditorModel m = Opened();
  std::vector<int> all = Order(m);
  m.Add({2019}, all, Order(m));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "U heeft het maximum aantal van 200 bronnen in een groep overschreden. Wijzigingen zijn niet uitgevoerd!");
  // Nothing is cut to fit: the year keeps the one member it had.
  EXPECT_EQ(book.Groepen[w2019].AantalLeden, 1);
}

TEST_F(GroupEditor, ASourceOfAnotherMainGroupIsNotAdded) {
  const int vast = GroepBuilder(book).Groep("Vast", 2021, {bank});
  book.Groepen[vast].Hoofdgroep = 1;
  book.Groepen[w2021].Hoofdgroep = 1;
  TGroupEditorModel m = Opened();
  // Only 2021 has a conflict. That 2019 stays unchanged too means that the years are checked
  // together before anything is written.
  m.Add({2019, 2021}, {Row(m, bank)}, Order(m));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.Boxes()[0].message,
            "U probeert de bron Bank toe te voegen aan de groep Wonen in het jaar 2021! Deze bron is echter reeds "
            "onderdeel van de groep Vast. Beide groepen worden als button weergegeven. Aangezien een bron maar in 1 "
            "groep tegelijk weergegeven kan worden, kan de geselecteerde bron niet aan de huidige groep toegevoegd "
            "worden!");
  EXPECT_FALSE(IsBronInGroep(book, bank, w2019)) << "no year changes";
  EXPECT_FALSE(IsBronInGroep(book, bank, w2021));
}

TEST_F(GroupEditor, DeletingAMainGroupFromAllYearsLaysOutItsMembers) {
  BookBuilder b(book, 2019, 2022);
  const int x = b.Bron("X", 4), y = b.Bron("Y", 4), z = b.Bron("Z", 4);
  WGroepen& g = book.Groepen[w2021];
  g.Hoofdgroep = 1;
  g.ButtonX = 300;
  g.ButtonY = 100;
  // Restarts the member list by hand: the loop fills slot 0 onwards and raises the count to 4, so
  // Gas is no longer a member.
  g.AantalLeden = 0;
  for (int bron : {huur, x, y, z}) g.Bronnr[static_cast<std::size_t>(g.AantalLeden++)] = static_cast<uint16_t>(bron);
  WVerbindingen v;
  v.Jaar = 2021;
  v.VanBron = static_cast<uint16_t>(bank);
  // A group is named in a connection as 20000 plus its index; this one must be cleared on
  // deletion.
  v.NaarBron = static_cast<uint16_t>(20000 + w2021);
  book.Verbindingen.Add(v);
  // A page other than the group's own, to show that the layout also moves the source to page 1.
  book.Bronnen[z].SubPagina[YearSlot(2021)] = 3;

  TGroupEditorModel m = Opened();
  host.Answer(mrYes);
  ASSERT_TRUE(m.DeleteAll());
  EXPECT_EQ(host.Boxes()[0].message,
            "De groep Wonen wordt geheel verwijderd. Dit wil zeggen, uit alle boekjaren!!\rWilt u doorgaan?");
  // Year -1 searches all years, and the result -1 means that nothing was found.
  EXPECT_EQ(FindGroepByName(book, "Wonen", -1), -1);
  EXPECT_EQ(book.Groepen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, 0);
  const std::size_t s = YearSlot(2021);
  const struct {
    // Two columns starting at the group's own place, 150 apart, with rows 40 apart: the third
    // member returns to x 300, one row down at y 140.
    int bron, x, y;
  } placed[] = {{huur, 300, 100}, {x, 450, 100}, {y, 300, 140}, {z, 450, 140}};
  for (const auto& p : placed) {
    EXPECT_EQ(book.Bronnen[p.bron].ButtonX[s], p.x) << p.bron;
    EXPECT_EQ(book.Bronnen[p.bron].ButtonY[s], p.y) << p.bron;
    EXPECT_EQ(book.Bronnen[p.bron].SubPagina[s], 1) << p.bron;
  }
  // With its group gone, the model moves on to one that is left.
  EXPECT_EQ(m.GroupName(), "Auto");
}

TEST_F(GroupEditor, TheStoredPeriodIsClampedToTheBookYears) {
  TGroupEditorModel m = Opened();
  m.SetPeriod(2020, 2021);
  m.KKD = true;
  TFormDataBlock block{};
  m.Store(block);
  MarkFormDataInUse(block);
  // Overwrites the stored first year, and the next line the last: 2010 has to come back as 2019
  // and 2030 as 2022.
  PutFormWord(block, 17, 2010);  // a book that has lost its early years since
  PutFormWord(block, 19, 2030);
  TGroupEditorModel n(book);
  n.Show(block, 2021);
  EXPECT_EQ(n.StartJaar, 2019);
  EXPECT_EQ(n.EindJaar, 2022);
  // Options and group name come back from the block unchanged, apart from the period.
  EXPECT_TRUE(n.KKD);
  EXPECT_FALSE(n.BelfBronnen);
  EXPECT_EQ(n.GroupName(), "Wonen");
}

}  // namespace
}  // namespace kv
