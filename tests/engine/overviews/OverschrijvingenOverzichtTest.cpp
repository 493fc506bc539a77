// The transfers overview: every transaction under each listed source it involves, the blocks
// of main groups and of the sources without one, the columns by sign and extra fields, and a
// grid sized by counting its rows.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "engine/overviews/KVOverschrijvingenOverzicht.h"

namespace kv {
namespace {

using OverschrijvingenTest = OverzichtTest;

SelItemsRecord Velden(std::initializer_list<int> shown) {
  SelItemsRecord r;
  r.ItemNames = {"Bronsaldo", "Groepsaldo", "Relatie", "Code", "Rekeningnr.", "Tegenrekeningnr.", "Opmerking"};
  r.LastIndex = 6;
  r.ItemKind = "extra velden";
  for (int i : shown) r.ItemChecked[static_cast<std::size_t>(i)] = true;
  return r;
}

// The rows of the grid as "column 0 | column 1" texts, and as what stands under a title row.
std::vector<std::string> Rows(const TKVGridModel& g) {
  std::vector<std::string> v;
  for (int r = 1; r < g.GetRows(); ++r) v.push_back(g.GetCellText(ctmScreen, r, 0) + "|" + Txt(g, 1, r));
  return v;
}

TEST_F(OverschrijvingenTest, ATransactionBetweenTwoListedSourcesStandsTwice) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  w.Boek(bank, huur, D(2022, 3, 5), 700);
  FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 3, 3, Velden({}), false, false);
  EXPECT_EQ(RowTexts(w.a, 0), (std::vector<std::string>{"Datum", "Omschrijving", "Van", "Naar", "Inkomsten", "Uitgaven"}));
  EXPECT_EQ(Rows(w.a), (std::vector<std::string>{"Bronnen zonder hoofdgroep|", "Bron: Bank|", "05-03-2022|",
                                                 "Bron: Huur|", "05-03-2022|"}));
  // Under Bank in its paid column, under Huur in its received column.
  EXPECT_DOUBLE_EQ(Num(w.a, 5, 3), 700);
  EXPECT_TRUE(w.a.CellData(4, 3).IsUnassigned());
  EXPECT_DOUBLE_EQ(Num(w.a, 4, 5), 700);
  EXPECT_TRUE(w.a.CellData(5, 5).IsUnassigned());
  EXPECT_EQ(Txt(w.a, 2, 3), "Bank");
  EXPECT_EQ(Txt(w.a, 3, 3), "Huur");
  // The section row merged over every column, bold, colour 2, with the total-row look.
  EXPECT_EQ(w.a.GetMergedRun(3, 1, 5).Start, 0);
  EXPECT_EQ(w.a.GetMergedRun(3, 1, 5).End, 5);
  EXPECT_TRUE(w.a.CellFlags(0, 1) & cfBold);
  EXPECT_TRUE(w.a.CellFlags(4, 1) & cfBackground2);
  EXPECT_TRUE(w.a.CellFlags(4, 1) & cfThickTop);
  EXPECT_EQ(w.a.CellFlags(4, 3), cfCurrency | cfAltFont1);
  EXPECT_EQ(w.a.CellFlags(5, 3), cfCurrency | cfAltFont2);
}

TEST_F(OverschrijvingenTest, AnEmptyPeriodShowsTheHeaderAndTheSection) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  const int wonen = w.groepen.Groep("Wonen", 2022, {huur}, 2);
  w.book.Groepen[wonen].Hoofdgroep = 1;
  w.Boek(bank, huur, D(2022, 3, 5), 700);
  FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 4, 5, Velden({0}), false, true);
  EXPECT_EQ(w.a.GetRows(), 2);
  EXPECT_EQ(Rows(w.a), (std::vector<std::string>{"Bronnen zonder hoofdgroep|"}));
  // With "Bronnen zonder overschrijvingen" every main group with its members and every
  // source, each with a total of zeros and its balance before the period.
  FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 4, 5, Velden({0}), true, true);
  EXPECT_EQ(Rows(w.a), (std::vector<std::string>{"Groep: Wonen|", "Groep: Wonen - Bron: Huur|", "Totaal bron|",
                                                 "Totaal groep|", "Bronnen zonder hoofdgroep|", "Bron: Bank|",
                                                 "Totaal bron|"}));
  EXPECT_DOUBLE_EQ(Num(w.a, 6, 2), 700);    // Huur's balance before April
  EXPECT_DOUBLE_EQ(Num(w.a, 6, 6), -700);   // Bank's
  EXPECT_DOUBLE_EQ(Num(w.a, 6, 7), -700);   // its total row: start + received - paid
  EXPECT_DOUBLE_EQ(Num(w.a, 4, 7), 0);
}

// With the source-type mode an income or expense source shows its balance negated: its
// received amounts stand in column 5, its paid ones in column 4.
TEST_F(OverschrijvingenTest, ASourceOfSignMinusOneHasReceivedInColumnFive) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  w.Boek(bank, huur, D(2022, 3, 5), 700);
  w.Boek(huur, bank, D(2022, 3, 9), 20);  // a refund
  w.book.Opties.BronTypeMode = true;
  FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 3, 3, Velden({0}), false, true);
  const int huurRow = FindRow(w.a, "Bron: Huur");
  ASSERT_GT(huurRow, 0);
  EXPECT_DOUBLE_EQ(Num(w.a, 5, huurRow + 1), 700);  // received
  EXPECT_DOUBLE_EQ(Num(w.a, 6, huurRow + 1), -700); // its balance, negated
  EXPECT_DOUBLE_EQ(Num(w.a, 4, huurRow + 2), 20);   // paid
  EXPECT_DOUBLE_EQ(Num(w.a, 6, huurRow + 2), -680);
  EXPECT_EQ(Txt(w.a, 0, huurRow + 3), "Totaal bron");
  EXPECT_DOUBLE_EQ(Num(w.a, 5, huurRow + 3), 700);
  EXPECT_DOUBLE_EQ(Num(w.a, 4, huurRow + 3), 20);
  // The bank keeps the plain columns.
  const int bankRow = FindRow(w.a, "Bron: Bank");
  EXPECT_DOUBLE_EQ(Num(w.a, 5, bankRow + 1), 700);
  EXPECT_DOUBLE_EQ(Num(w.a, 4, bankRow + 2), 20);
}

// A source in two main groups stands in both blocks with all its transactions. Sizing the
// grid at two rows per transaction lost the rows at the bottom: here the bank's block.
TEST_F(OverschrijvingenTest, ASourceInTwoMainGroupsGetsTheRowsOfBothBlocks) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int auto_ = w.build.Bron("Auto", 6);
  const int a = w.groepen.Groep("Vervoer", 2022, {auto_}, 2);
  const int b = w.groepen.Groep("Vaste lasten", 2022, {auto_}, 2);
  w.book.Groepen[a].Hoofdgroep = 1;
  w.book.Groepen[b].Hoofdgroep = 1;
  w.Boek(bank, auto_, D(2022, 3, 1), 10);
  w.Boek(bank, auto_, D(2022, 3, 2), 20);
  w.Boek(bank, auto_, D(2022, 3, 3), 30);
  for (bool totalen : {false, true}) {
    SCOPED_TRACE(totalen ? "with totals" : "without");
    FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 3, 3, Velden({1}), false, totalen);
    std::vector<std::string> expected = {"Groep: Vaste lasten|", "Groep: Vaste lasten - Bron: Auto|",
                                         "01-03-2022|", "02-03-2022|", "03-03-2022|"};
    if (totalen) expected.insert(expected.end(), {"Totaal bron|", "Totaal groep|"});
    expected.insert(expected.end(), {"Groep: Vervoer|", "Groep: Vervoer - Bron: Auto|", "01-03-2022|",
                                     "02-03-2022|", "03-03-2022|"});
    if (totalen) expected.insert(expected.end(), {"Totaal bron|", "Totaal groep|"});
    expected.insert(expected.end(), {"Bronnen zonder hoofdgroep|", "Bron: Bank|", "01-03-2022|", "02-03-2022|",
                                     "03-03-2022|"});
    if (totalen) expected.push_back("Totaal bron|");
    EXPECT_EQ(Rows(w.a), expected);
    EXPECT_EQ(w.a.GetRows(), static_cast<int>(expected.size()) + 1);  // no empty rows either
    // The group's running balance ends at its balance at the end of the period.
    EXPECT_DOUBLE_EQ(Num(w.a, 6, 5), 60);
  }
}

TEST_F(OverschrijvingenTest, ExtraFieldsInTheirOrder) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  KVRelaties rel;
  rel.Nummer = 7;
  rel.Naam = "Verhuurder";
  rel.Voornaam = "BV";
  w.book.Relaties.Add(rel);
  Overschrijvingen t = BookBuilder::Tx(bank, huur, D(2022, 3, 5), 700, "Maart");
  t.RelatieNummer = 7;
  t.Code = "INC";
  t.Tegenrekeningnummer = 123456789;
  ASSERT_TRUE(InsertWOS(w.book, w.session, t));
  struct Case {
    std::initializer_list<int> shown;
    std::vector<std::string> headers, values;  // from column 6, of the bank's transaction
  };
  const Case cases[] = {
      {{2, 6}, {"Relatie", "Opmerking"}, {"Verhuurder, BV", ""}},
      {{3, 4, 5}, {"Code", "Rekeningnr.", "Tegenrekeningnr."}, {"INC", "", "123456789"}},
      {{0, 2}, {"Bronsaldo", "Relatie"}, {"-700", "Verhuurder, BV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.headers));
    FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 1, 12, Velden(c.shown), false, false);
    ASSERT_EQ(w.a.GetColumns(), 6 + static_cast<int>(c.headers.size()));
    const std::vector<std::string> header = RowTexts(w.a, 0);
    EXPECT_EQ(std::vector<std::string>(header.begin() + 6, header.end()), c.headers);
    const int row = FindRow(w.a, "Bron: Bank") + 1;
    EXPECT_EQ(Txt(w.a, 1, row), "Maart");
    const std::vector<std::string> values = RowTexts(w.a, row);
    EXPECT_EQ(std::vector<std::string>(values.begin() + 6, values.end()), c.values);
  }
}

TEST_F(OverschrijvingenTest, GuildersAndTheGeneralIncomeAndExpenseNames) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int huur = w.build.Bron("Huur", 6);
  w.Boek(bank, huur, D(2022, 3, 5), 100);
  w.session.ValutaMode = 0;
  w.session.BrontypeInUitNamen[kBrontypeGeen].In = "Erin";
  w.session.BrontypeInUitNamen[kBrontypeGeen].Uit = "Eruit";
  FillOverschrijvingenOverzicht(w.book, w.session, 2022, w.a, 3, 3, Velden({0}), false, true);
  EXPECT_EQ(Txt(w.a, 4, 0), "Erin");
  EXPECT_EQ(Txt(w.a, 5, 0), "Eruit");
  const int row = FindRow(w.a, "Bron: Huur") + 1;
  EXPECT_NEAR(Num(w.a, 4, row), 220.371, 1e-9);
  EXPECT_NEAR(Num(w.a, 6, row), 220.371, 1e-9);
}

}  // namespace
}  // namespace kv
