// The totals per transaction code: one row per code whatever its case, labelled as first
// written, in the order of first occurrence; the counts and sums with and without source-type
// mode; the table's headers; the chart's series; and the list the drill-down opens taking the
// code's transactions only, not those of longer codes that hold it.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "engine/overviews/KVCodeTotalen.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {
namespace {

class CodeTotalen : public OverzichtTest {
protected:
  CodeTotalen() : w(2022, 2023) {
    bank = w.build.Bron("Bank", 1);
    spaar = w.build.Bron("Spaar", 1);
    loon = w.build.Bron("Salaris", 4);
    winkel = w.build.Bron("Boodschappen", 6);
  }
  void Boek(int van, int naar, TDateTime date, double bedrag, const std::string& code, const std::string& what = "") {
    Overschrijvingen t = BookBuilder::Tx(van, naar, date, bedrag, what);
    t.Code = code;
    ASSERT_TRUE(InsertWOS(w.book, w.session, t));
  }
  // Codes "huis" (then "HUIS"), "eten", "Huisraad"; a transfer between the banks with "eten";
  // one without a code; one outside the period.
  void BoekAlles() {
    Boek(bank, winkel, D(2023, 2, 1), 30, "eten", "brood");
    Boek(loon, bank, D(2023, 1, 25), 1000, "huis", "loon");
    Boek(bank, winkel, D(2023, 3, 1), 400, "HUIS", "huur");
    Boek(bank, winkel, D(2023, 3, 2), 250, "Huisraad", "stoel");
    Boek(bank, spaar, D(2023, 3, 3), 70, "Eten", "potje");
    Boek(bank, winkel, D(2023, 3, 4), 9, "", "zonder code");
    Boek(bank, winkel, D(2022, 3, 4), 11, "eten", "vorig jaar");
  }
  std::vector<std::string> Rows(const TKVGridModel& g) const {
    std::vector<std::string> v;
    for (int r = 1; r <= g.LastDataRow; ++r) {
      std::string t = Txt(g, 0, r);
      for (int c = 1; c < g.GetColumns(); ++c) t += " " + std::to_string(static_cast<int>(Num(g, c, r)));
      v.push_back(t);
    }
    return v;
  }
  TWereld w;
  int bank = 0, spaar = 0, loon = 0, winkel = 0;
};

TEST_F(CodeTotalen, CodesOfOneSpellingFormOneRowInTheOrderTheyFirstOccur) {
  BoekAlles();
  struct Case {
    const char* what;
    bool typeMode;
    std::vector<std::string> headers;
    std::vector<std::string> rows;
  } cases[] = {
      // "huis" came first (25 January), written so; the transfer between the banks counts in
      // "eten" without adding to either sum.
      {"source-type mode", true,
       {"Code", "Aantal", "Inkomsten", "Uitgaven", "Saldo"},
       {"huis 2 1000 400 600", "eten 2 0 30 -30", "Huisraad 1 0 250 -250"}},
      {"every amount in one sum", false, {"Code", "Aantal", "Total bedrag"}, {"huis 2 1400", "eten 2 100", "Huisraad 1 250"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.book.Opties.BronTypeMode = c.typeMode;
    w.a.SetSortMode(0);
    FillCodeTotalsGrid(w.book, D(2023, 1, 1), D(2023, 12, 31), w.a);
    EXPECT_EQ(RowTexts(w.a, 0), c.headers);
    EXPECT_EQ(Rows(w.a), c.rows);
    EXPECT_EQ(w.a.GetRows(), 1 + static_cast<int>(c.rows.size())) << "no totals row";
    EXPECT_TRUE(w.a.CellFlags(1, 1) & cfInteger);
    EXPECT_TRUE(w.a.CellFlags(2, 1) & cfCurrency);
  }
  // A period without coded transactions: the header row alone.
  FillCodeTotalsGrid(w.book, D(2021, 1, 1), D(2021, 12, 31), w.a);
  EXPECT_EQ(w.a.LastDataRow, 0);
  EXPECT_TRUE(CodeTotals(w.book, D(2021, 1, 1), D(2021, 12, 31)).empty());
}

TEST_F(CodeTotalen, TheCaptionAndTheChartsSeries) {
  BoekAlles();
  EXPECT_EQ(CodeTotalsCaption(w.session, D(2023, 1, 1), D(2023, 12, 31)), "Totalen per code: 01-01-2023 t/m 31-12-2023");
  for (const bool typeMode : {true, false}) {
    SCOPED_TRACE(typeMode);
    w.book.Opties.BronTypeMode = typeMode;
    FillCodeTotalsGrid(w.book, D(2023, 1, 1), D(2023, 12, 31), w.a);
    const TBHChart c = CodeTotalsChart(w.session, w.a, D(2023, 1, 1), D(2023, 12, 31));
    EXPECT_EQ(c.XLabels, (std::vector<std::string>{"huis", "eten", "Huisraad"}));
    if (typeMode) {
      EXPECT_EQ(c.SerieNames, (std::vector<std::string>{"Inkomsten", "Uitgaven", "Saldo"}));
      EXPECT_EQ(c.Values[2], (std::vector<double>{600, -30, -250}));
    } else {
      EXPECT_EQ(c.SerieNames, (std::vector<std::string>{"Total bedrag"}));
      EXPECT_EQ(c.Values[0], (std::vector<double>{1400, 100, 250}));
    }
    EXPECT_EQ(c.Title, "Totalen per code");
    EXPECT_EQ(c.SubTitle, "Periode: 01-01-2023 t/m 31-12-2023");
    EXPECT_EQ(c.YTitle, "Bedrag (#valuta#)");
  }
}

TEST_F(CodeTotalen, TheDrillDownListsTheCodesTransactionsAndNoLongerCodes) {
  BoekAlles();
  w.book.Opties.BronTypeMode = true;
  FillCodeTotalsGrid(w.book, D(2023, 1, 1), D(2023, 12, 31), w.a);
  struct Case {
    const char* code;
    std::vector<std::string> listed;
  } cases[] = {{"huis", {"loon", "huur"}}, {"eten", {"brood", "potje"}}, {"Huisraad", {"stoel"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const int row = FindRow(w.a, c.code);
    ASSERT_GT(row, 0);
    w.a.SetCurrentCell(0, w.a.ShownRowOf(row));
    WSelecties sel;
    ASSERT_TRUE(CodeTotalsSelectie(w.a, D(2023, 1, 1), D(2023, 12, 31), sel));
    EXPECT_EQ(sel.Code, c.code);
    EXPECT_EQ(sel.VanBron + sel.NaarBron + sel.RelatieNr, 0);
    EXPECT_EQ(sel.MaxBedrag, 100000000.0);
    w.book.Selecties[0] = sel;
    TOverLijst list(w.book, w.session, 32);
    list.Init(w.b, &w.c);
    list.ReFill(w.b, &w.c);
    std::vector<std::string> listed;
    for (int i = 1; i <= list.RowCount(); ++i)
      if (auto* t = w.book.WOS.Resolve(w.book.ListWOS[static_cast<std::size_t>(i)])) listed.push_back(t->Omschrijving);
    EXPECT_EQ(listed, c.listed);
  }
  // Nothing to open without a code row.
  FillCodeTotalsGrid(w.book, D(2021, 1, 1), D(2021, 12, 31), w.a);
  WSelecties sel;
  EXPECT_FALSE(CodeTotalsSelectie(w.a, D(2021, 1, 1), D(2021, 12, 31), sel));
}

}  // namespace
}  // namespace kv
