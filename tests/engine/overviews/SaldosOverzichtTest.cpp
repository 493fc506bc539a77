// The balances overview: the order of the own sources, the main-group blocks over the years,
// the start-and-end headers and values, and the signs of the source-type mode.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "engine/core/KZSaldos.h"
#include "engine/overviews/KVSaldosOverzicht.h"

namespace kv {
namespace {

using SaldosTest = OverzichtTest;

TEST_F(SaldosTest, OwnSourcesBankFundCapitalRestThenByNameIgnoringCase) {
  struct Case {
    std::vector<std::pair<std::string, uint8_t>> bronnen;  // in book order
    std::vector<std::string> shown;                         // column 1 from row 2
    std::vector<std::string> kinds;                         // column 0 from row 2
  };
  const Case cases[] = {
      {{{"Aap", 0}, {"Beer", 11}, {"Cees", 1}}, {"Cees", "Beer", "Aap"}, {"Bankrekening", "Beleggingsfonds", "Vermogen"}},
      {{{"beta", 1}, {"Alfa", 1}}, {"Alfa", "beta"}, {"Bankrekening", "Bankrekening"}},
      {{{"zout", 6}, {"Hypotheek", 2}, {"appel", 6}, {"Kas", 0}, {"dividend", 8}, {"Koers", 9}, {"Kosten", 12}},
       {"Kas", "appel", "Hypotheek", "zout"},
       {"Vermogen", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.shown));
    TWereld w(2021, 2022);
    for (const auto& [naam, type] : c.bronnen) w.build.Bron(naam, type);
    FillJaarSaldosOverzicht(w.book, w.session, 2021, 2022, w.a, {});
    std::vector<std::string> shown = ColumnTexts(w.a, 1);
    std::vector<std::string> kinds = ColumnTexts(w.a, 0);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.end()), c.shown);
    EXPECT_EQ(std::vector<std::string>(kinds.begin() + 2, kinds.end()), c.kinds);
    // The month fill orders them the same, "-" for the types without a kind text.
    FillSaldosOverzicht(w.book, w.session, 2022, w.a, 1, 12, {});
    shown = ColumnTexts(w.a, 1);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 2, shown.end()), c.shown);
    if (c.kinds.back().empty()) {
      EXPECT_EQ(Txt(w.a, 0, w.a.GetRows() - 1), "-");
    }
  }
}

TEST_F(SaldosTest, StartAndEndHeaders) {
  struct Case {
    bool months, se;
    std::vector<std::string> row0, row1;
  };
  const Case cases[] = {
      {false, false, {"Hoofdgroep", "Bron", "Saldo's", "", ""}, {"", "", "2021", "2022", "2023"}},
      {false, true, {"Hoofdgroep", "Bron", "StartSaldo", "Netto Jaarsaldo's", "", "", "Totaal", "EindSaldo"},
       {"", "", "2021", "2021", "2022", "2023", "2021-2023", "2023"}},
      {true, false, {"Hoofdgroep", "Bron", "Saldo's", "", ""}, {"", "", "jan", "feb", "mrt"}},
      {true, true, {"Hoofdgroep", "Bron", "Startsaldo", "Netto Maandsaldo's", "", "", "Totaal", "Eindsaldo"},
       {"", "", "01-01-2023", "jan", "feb", "mrt", "jan-mrt", "31-03-2023"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.row0));
    TWereld w(2021, 2023);
    w.build.Bron("Bank", 1);
    TSaldosOpties o;
    o.StartEindSaldos = c.se;
    if (c.months)
      FillSaldosOverzicht(w.book, w.session, 2023, w.a, 1, 3, o);
    else
      FillJaarSaldosOverzicht(w.book, w.session, 2021, 2023, w.a, o);
    EXPECT_EQ(w.a.FixedRows(), 2);
    EXPECT_EQ(RowTexts(w.a, 0), c.row0);
    std::vector<std::string> row1;
    for (int col = 0; col < w.a.GetColumns(); ++col) row1.push_back(w.a.GetCellText(ctmScreen, 1, col));
    EXPECT_EQ(row1, c.row1);
    // The period's title merged once over its three columns.
    const int first = c.se ? 3 : 2;
    const TMergedRun run = w.a.GetMergedRun(first + 1, 0, w.a.GetColumns() - 1);
    EXPECT_EQ(run.Start, first);
    EXPECT_EQ(run.End, first + 2);
    if (c.se) {
      EXPECT_TRUE(w.a.CellFlags(2, 2) & cfLineRight);
      EXPECT_TRUE(w.a.CellFlags(6, 2) & cfLineLeft);
    }
  }
}

// With the source-type mode on, income and expense sources (types 3 to 10 and 12) and
// variable, income and expense groups (kinds 0 to 2) show their balances negated.
TEST_F(SaldosTest, SourceTypeModeNegatesResultSourcesAndGroups) {
  for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) {
    for (bool mode : {false, true}) {
      SCOPED_TRACE("type " + std::to_string(type) + (mode ? " in source-type mode" : ""));
      TWereld w(2022, 2022);
      const int bank = w.build.Bron("Bank", 1);
      const int bron = w.build.Bron("Bron", static_cast<uint8_t>(type));
      w.groepen.Startsaldo(bank, 2022, 500);
      w.Boek(bank, bron, D(2022, 2, 1), 40);
      w.book.Opties.BronTypeMode = mode;
      const bool negated = mode && type >= 3 && type != 11;
      // As a member of a main group of each kind the source's row and the group total.
      for (uint8_t kind : {0, 2, 3, 4}) {
        TWereld g(2022, 2022);
        const int gb = g.build.Bron("Bank", 1);
        const int gs = g.build.Bron("Bron", static_cast<uint8_t>(type));
        g.Boek(gb, gs, D(2022, 2, 1), 40);
        g.book.Opties.BronTypeMode = mode;
        const int groep = g.groepen.Groep("Groep", 2022, {gs}, kind);
        g.book.Groepen[groep].Hoofdgroep = 1;
        TSaldosOpties o;
        o.GroepBronnen = true;
        FillJaarSaldosOverzicht(g.book, g.session, 2022, 2022, g.a, o);
        EXPECT_DOUBLE_EQ(Num(g.a, 2, 2), negated ? -40 : 40) << "member, kind " << int(kind);
        const bool groupNegated = mode && kind <= 2;
        EXPECT_DOUBLE_EQ(Num(g.a, 2, 3), groupNegated ? -40 : 40) << "group, kind " << int(kind);
        EXPECT_EQ(Txt(g.a, 1, 3), "Groeptotaal");
      }
      if (type == 8 || type == 9 || type == 12) continue;  // never an own source
      FillJaarSaldosOverzicht(w.book, w.session, 2022, 2022, w.a, {});
      const int row = FindRow(w.a, "Bron", 1, 2);
      ASSERT_GT(row, 0);
      EXPECT_DOUBLE_EQ(Num(w.a, 2, row), negated ? -40 : 40);
      EXPECT_DOUBLE_EQ(Num(w.a, 2, FindRow(w.a, "Bank", 1)), 460);
      TSaldosOpties se;
      se.StartEindSaldos = true;
      FillSaldosOverzicht(w.book, w.session, 2022, w.a, 1, 3, se);
      EXPECT_DOUBLE_EQ(Num(w.a, 4, FindRow(w.a, "Bron", 1, 2)), negated ? -40 : 40);  // February's change
    }
  }
}

// A source in the main group Wonen in 2021 and free in 2022: in the Wonen block (2022 marked
// empty) and as an own source (2021 blank); start, changes, total and end of each row.
TEST_F(SaldosTest, SourceInAMainGroupOneYearAndFreeTheNext) {
  TWereld w(2021, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int spaar = w.build.Bron("Spaar", 1);
  const int wonen = w.groepen.Groep("Wonen", 2021, {spaar}, 4);
  w.book.Groepen[wonen].Hoofdgroep = 1;
  w.groepen.Startsaldo(bank, 2021, 1000);
  w.groepen.Startsaldo(spaar, 2021, 100);
  w.Boek(bank, spaar, D(2021, 3, 1), 50);
  w.groepen.Startsaldo(bank, 2022, 950);
  w.groepen.Startsaldo(spaar, 2022, 150);
  w.Boek(bank, spaar, D(2022, 3, 1), 25);
  TSaldosOpties o;
  o.GroepBronnen = o.StartEindSaldos = true;
  FillJaarSaldosOverzicht(w.book, w.session, 2021, 2022, w.a, o);
  EXPECT_EQ(ColumnTexts(w.a, 1), (std::vector<std::string>{"Bron", "", "Spaar", "Groeptotaal", "Bank", "Spaar"}));
  EXPECT_EQ(Txt(w.a, 0, 2), "Wonen");
  // Member row: 2021 +50, 2022 marked empty; its end cell empty too.
  EXPECT_DOUBLE_EQ(Num(w.a, 2, 2), 100);
  EXPECT_DOUBLE_EQ(Num(w.a, 3, 2), 50);
  EXPECT_TRUE(w.a.CellFlags(4, 2) & cfEmpty);
  EXPECT_TRUE(w.a.CellFlags(6, 2) & cfEmpty);
  EXPECT_DOUBLE_EQ(Num(w.a, 5, 2), 50);  // the total skips the empty year
  // Group total row: no Wonen in 2022: 0, and its end cell empty.
  EXPECT_DOUBLE_EQ(Num(w.a, 3, 3), 50);
  EXPECT_DOUBLE_EQ(Num(w.a, 4, 3), 0);
  EXPECT_TRUE(w.a.CellFlags(6, 3) & cfEmpty);
  EXPECT_EQ(w.a.CellFlags(2, 3) & cfEmpty, 0u);
  EXPECT_TRUE(w.a.CellFlags(2, 3) & cfBackground2);
  EXPECT_TRUE(w.a.CellFlags(0, 2) & cfBackground1);  // the first block's member rows
  // Own row of Spaar: 2021 blank, 2022 +25, start and end over the whole range.
  EXPECT_TRUE(w.a.CellData(3, 5).IsUnassigned());
  EXPECT_DOUBLE_EQ(Num(w.a, 4, 5), 25);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, 5), 100);
  EXPECT_DOUBLE_EQ(Num(w.a, 6, 5), 175);
  EXPECT_DOUBLE_EQ(Num(w.a, 5, 5), 25);
  // Without member rows the block is its total row alone.
  o.GroepBronnen = false;
  FillJaarSaldosOverzicht(w.book, w.session, 2021, 2022, w.a, o);
  EXPECT_EQ(ColumnTexts(w.a, 1), (std::vector<std::string>{"Bron", "", "Groeptotaal", "Bank", "Spaar"}));
}

// The month fill: month-end balances, a group total of its members, and in start-and-end mode
// the end of every row its start plus its total.
TEST_F(SaldosTest, MonthFillBalancesAndStartPlusTotalIsEnd) {
  TWereld w(2022, 2022);
  const int bank = w.build.Bron("Bank", 1);
  const int spaar = w.build.Bron("Spaar", 1);
  const int huur = w.build.Bron("Huur", 6);
  const int wonen = w.groepen.Groep("Wonen", 2022, {huur, spaar}, 0);
  w.book.Groepen[wonen].Hoofdgroep = 1;
  w.groepen.Startsaldo(bank, 2022, 1000);
  w.Boek(bank, huur, D(2022, 1, 31), 300);
  w.Boek(bank, spaar, D(2022, 2, 1), 100);
  w.Boek(bank, huur, D(2022, 3, 31), 300);
  FillSaldosOverzicht(w.book, w.session, 2022, w.a, 1, 3, {});
  EXPECT_EQ(ColumnTexts(w.a, 1), (std::vector<std::string>{"Bron", "", "Groeptotaal", "Bank"}));
  EXPECT_EQ(RowTexts(w.a, 2), (std::vector<std::string>{"Wonen", "Groeptotaal", "300", "400", "700"}));
  EXPECT_EQ(RowTexts(w.a, 3), (std::vector<std::string>{"Bankrekening", "Bank", "700", "600", "300"}));
  TSaldosOpties o;
  o.StartEindSaldos = o.GroepBronnen = true;
  FillSaldosOverzicht(w.book, w.session, 2022, w.a, 2, 3, o);
  ASSERT_EQ(w.a.GetRows(), 6);
  for (int r = 2; r < w.a.GetRows(); ++r)
    EXPECT_DOUBLE_EQ(Num(w.a, 6, r), Num(w.a, 2, r) + Num(w.a, 5, r)) << Txt(w.a, 1, r);
  const int rb = FindRow(w.a, "Bank", 1);
  EXPECT_DOUBLE_EQ(Num(w.a, 2, rb), BronSaldoOnDate(w.book, bank, D(2022, 2, 1), false));
  EXPECT_DOUBLE_EQ(Num(w.a, 3, rb), -100);
  EXPECT_DOUBLE_EQ(Num(w.a, 4, rb), -300);
  EXPECT_DOUBLE_EQ(Num(w.a, 6, FindRow(w.a, "Groeptotaal", 1)), 700);
}

}  // namespace
}  // namespace kv
