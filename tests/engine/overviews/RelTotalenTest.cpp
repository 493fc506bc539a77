// The totals between counterparties and sources: where each kind of transaction lands in both
// views with and without source-type mode, which transactions never count, the table's headers
// and "Totaal" row, the words and the opening rules, the distribution chart, and the list the
// drill-down opens taking exactly the transactions its row counted.
#include <gtest/gtest.h>

#include <map>

#include "OverzichtTestUtil.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVRelTotalen.h"
#include "engine/transactions/KZOverLijst.h"

namespace kv {
namespace {

// A year 2023 with two bank accounts, an income and an expense source and three counterparties
// (numbers 7, 8 and 9, the last of category 99).
class RelTotalen : public OverzichtTest {
protected:
  RelTotalen() : w(2022, 2023) {
    bank = w.build.Bron("Bank", 1);
    spaar = w.build.Bron("Spaar", 1);
    loon = w.build.Bron("Salaris", 4);
    winkel = w.build.Bron("Boodschappen", 6);
    AddRelatie(7, "Jansen", "Piet", 0);
    AddRelatie(8, "Albert", "", 0);
    AddRelatie(9, "Oud", "Kees", 99);
    w.session.CurBoekjaar = 2023;
  }
  void AddRelatie(int nummer, const char* naam, const char* voornaam, uint8_t categorie) {
    KVRelaties r;
    r.Nummer = nummer;
    r.Naam = naam;
    r.Voornaam = voornaam;
    r.Categorie = categorie;
    w.book.Relaties.Add(r);
  }
  void Boek(int van, int naar, TDateTime date, double bedrag, int relatie, const std::string& what = "") {
    Overschrijvingen t = BookBuilder::Tx(van, naar, date, bedrag, what);
    t.RelatieNummer = relatie;
    ASSERT_TRUE(InsertWOS(w.book, w.session, t));
  }
  // The book of most tests: for Jansen an income, an expense, a transfer between the banks, one
  // of a year before; for Albert an expense; one without a counterparty and one with an unknown
  // number.
  void BoekAlles() {
    Boek(loon, bank, D(2023, 1, 25), 1000, 7, "loon");
    Boek(bank, winkel, D(2023, 2, 1), 200, 7, "boodschappen");
    Boek(bank, spaar, D(2023, 3, 1), 50, 7, "sparen");
    Boek(bank, winkel, D(2022, 5, 1), 77, 7, "vorig jaar");
    Boek(bank, winkel, D(2023, 4, 1), 999, 8, "albert");
    Boek(bank, winkel, D(2023, 4, 2), 5, 0, "geen relatie");
    Boek(bank, winkel, D(2023, 4, 3), 6, 55, "onbekend");
  }
  TRelTotalsState Year2023(bool perRelatie, int relatie, int bron) const {
    TRelTotalsState s;
    s.StartDate = D(2023, 1, 1);
    s.EndDate = D(2023, 12, 31);
    s.PerRelatie = perRelatie;
    s.RelatieId = relatie;
    s.BronIndex = bron;
    return s;
  }
  // Each data row as "name: col1 col2 col3", the "Totaal" row included.
  std::vector<std::string> Rows(const TKVGridModel& g) const {
    std::vector<std::string> v;
    for (int r = 1; r < g.GetRows(); ++r)
      v.push_back(Txt(g, 0, r) + ": " + std::to_string(static_cast<int>(Num(g, 1, r))) + " " +
                  std::to_string(static_cast<int>(Num(g, 2, r))) + " " + std::to_string(static_cast<int>(Num(g, 3, r))));
    return v;
  }
  TWereld w;
  int bank = 0, spaar = 0, loon = 0, winkel = 0;
};

TEST_F(RelTotalen, EachKindOfTransactionLandsInItsColumnInBothViewsAndModes) {
  BoekAlles();
  struct Case {
    const char* what;
    bool typeMode, perRelatie;
    int relatie;
    std::vector<std::string> headers;
    std::vector<std::string> rows;
  } cases[] = {
      // Income to its from source, expense to its to source, the transfer between the banks in
      // column 1 of the from account and column 2 of the to account.
      {"per counterparty, source-type mode", true, true, 7,
       {"Bron", "Inkomsten", "Uitgaven", "Saldo"},
       {"Bank: 50 0 50", "Spaar: 0 50 -50", "Salaris: 1000 0 1000", "Boodschappen: 0 200 -200",
        "Totaal: 1050 250 800"}},
      {"per counterparty, sides", false, true, 7,
       {"Bron", "Van bron", "Naar bron", "Saldo"},
       {"Bank: 250 1000 -750", "Spaar: 0 50 -50", "Salaris: 1000 0 1000", "Boodschappen: 0 200 -200"}},
      // The transfer counts in both columns of the counterparty's row; no counterparty and an
      // unknown number never count.
      {"per source, source-type mode", true, false, 0,
       {"Relatie", "Inkomsten", "Uitgaven", "Saldo"},
       {"Jansen, Piet: 1050 250 800", "Albert: 0 999 -999", "Totaal: 1050 1249 -199"}},
      {"per source, sides", false, false, 0,
       {"Relatie", "Van Bank", "Naar Bank", "Saldo"},
       {"Jansen, Piet: 250 1000 -750", "Albert: 999 0 999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.book.Opties.BronTypeMode = c.typeMode;
    TRelTotalsState s = Year2023(c.perRelatie, c.relatie, bank);
    w.a.SetSortMode(0);
    FillRelTotalsGrid(w.book, s, w.a);
    EXPECT_EQ(RowTexts(w.a, 0), c.headers);
    EXPECT_EQ(Rows(w.a), c.rows);
    EXPECT_EQ(s.FilledView, c.perRelatie ? rtvPerRelatie : rtvPerBron);
    // The sort range leaves "Totaal" out.
    EXPECT_EQ(w.a.LastDataRow, static_cast<int>(c.rows.size()) - (c.typeMode ? 1 : 0));
  }
}

TEST_F(RelTotalen, TheCounterpartyNoneTotalsTheTransactionsWithoutOneAndEmptyPeriodsGiveNoRows) {
  BoekAlles();
  w.book.Opties.BronTypeMode = true;
  TRelTotalsState s = Year2023(true, 0, bank);
  FillRelTotalsGrid(w.book, s, w.a);
  EXPECT_EQ(Rows(w.a), (std::vector<std::string>{"Boodschappen: 0 5 -5", "Totaal: 0 5 -5"}));
  // A year without transactions: the header, and "Totaal" at 0 in source-type mode.
  s = Year2023(true, 7, bank);
  s.StartDate = D(2021, 1, 1);
  s.EndDate = D(2021, 12, 31);
  FillRelTotalsGrid(w.book, s, w.a);
  EXPECT_EQ(Rows(w.a), (std::vector<std::string>{"Totaal: 0 0 0"}));
  EXPECT_EQ(s.RowItems.size(), 1u);
  w.book.Opties.BronTypeMode = false;
  FillRelTotalsGrid(w.book, s, w.a);
  EXPECT_EQ(w.a.LastDataRow, 0);
  EXPECT_TRUE(w.a.CellFlags(0, 1) & cfEmpty);
}

TEST_F(RelTotalen, AFundBookingsPartIsJudgedByItsMainPart) {
  const int fonds = w.build.Fonds("Wereldfonds");
  const int eigen = w.book.Belfondsen[fonds].BronNr;
  w.book.Opties.BronTypeMode = true;
  // The purchase: bank to the fund's own source (both balance sources), and its costs to the
  // cost source; the costs part takes the main part's sources and counts as a transfer.
  Overschrijvingen koop = BookBuilder::Tx(bank, eigen, D(2023, 5, 1), 500, "koop");
  koop.OSCode = 42;
  koop.RelatieNummer = 7;
  Overschrijvingen kosten = BookBuilder::Tx(bank, w.book.Belfondsen[fonds].KostenBronNr, D(2023, 5, 1), 5, "kosten");
  kosten.OSCode = 42;
  kosten.RelatieNummer = 7;
  ASSERT_TRUE(InsertWOS(w.book, w.session, koop));
  ASSERT_TRUE(InsertWOS(w.book, w.session, kosten));
  TRelTotalsState s = Year2023(false, 0, bank);
  FillRelTotalsGrid(w.book, s, w.a);
  // Both parts in both columns of Jansen's row: 505 each way.
  EXPECT_EQ(Rows(w.a), (std::vector<std::string>{"Jansen, Piet: 505 505 0", "Totaal: 505 505 0"}));
}

TEST_F(RelTotalen, WordsAndTheOpeningRules) {
  BoekAlles();
  struct Case {
    const char* what;
    bool stored;
    int relatie, bron;
    bool inactive;
    int wantRelatie, wantBron;
    bool wantInactive;
  } cases[] = {
      {"nothing stored: the first active counterparty, the current source", false, 0, 0, false, 7, -1, false},
      {"a stored active counterparty and source stay", true, 8, 2, false, 8, 2, false},
      {"an old counterparty switches the old ones on", true, 9, 2, false, 9, 2, true},
      {"an unknown counterparty and source give way", true, 4711, 300, true, 7, -1, true},
  };
  const int current = CurrentBronIndex(w.book, w.session);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormDataEntry e{};
    if (c.stored) {
      TRelTotalsState saved;
      saved.RelatieId = c.relatie;
      saved.BronIndex = c.bron;
      saved.ShowInactive = c.inactive;
      saved.PerRelatie = false;
      WriteRelTotalsFormData(e, saved);
      e[kFdInUse] = 1;
      EXPECT_EQ(FormDataWord(e, 1), c.relatie);
      EXPECT_EQ(FormDataWord(e, 2), 0);
      EXPECT_EQ(FormDataWord(e, 3), c.bron);
      EXPECT_EQ(FormDataWord(e, 4), c.inactive ? 1 : 0);
    }
    TRelTotalsState s;
    s.StartDate = D(2010, 1, 1);  // a period shown before is not kept
    ReadRelTotalsFormData(e, s);
    OpenRelTotals(w.book, w.session, s);
    EXPECT_EQ(s.RelatieId, c.wantRelatie);
    EXPECT_EQ(s.BronIndex, c.wantBron < 0 ? current : c.wantBron);
    EXPECT_EQ(s.ShowInactive, c.wantInactive);
    EXPECT_EQ(s.PerRelatie, !c.stored);
    EXPECT_EQ(s.StartDate, D(2023, 1, 1));
    EXPECT_EQ(s.EndDate, D(2023, 12, 31));
  }
  // Without any active counterparty the view totals the transactions without one.
  for (int i = 1; i <= w.book.Relaties.Count(); ++i) w.book.Relaties[i].Categorie = 99;
  TRelTotalsState s;
  OpenRelTotals(w.book, w.session, s);
  EXPECT_EQ(s.RelatieId, 0);
  // The box offers the old ones only when asked; two of one display text keep their numbers.
  w.book.Relaties[1].Categorie = 0;
  AddRelatie(10, "Jansen", "Piet", 0);
  const auto texts = [](const std::vector<TRelTotalsRelatie>& list) {
    std::vector<std::string> v;
    for (const TRelTotalsRelatie& r : list) v.push_back(std::to_string(r.Nummer) + " " + r.Text);
    return v;
  };
  EXPECT_EQ(texts(RelTotalsRelatieList(w.book, false)), (std::vector<std::string>{"7 Jansen, Piet", "10 Jansen, Piet"}));
  EXPECT_EQ(texts(RelTotalsRelatieList(w.book, true)),
            (std::vector<std::string>{"7 Jansen, Piet", "8 Albert", "9 Oud, Kees", "10 Jansen, Piet"}));
}

TEST_F(RelTotalen, CaptionsNameTheCounterpartyOrTheSource) {
  TRelTotalsState s = Year2023(true, 7, spaar);
  EXPECT_EQ(RelTotalsCaption(w.book, s, "Jansen, Piet"), "Relatie versus Bron - Totalen per relatie \"Jansen, Piet\"");
  s.PerRelatie = false;
  EXPECT_EQ(RelTotalsCaption(w.book, s, "Jansen, Piet"), "Relatie versus Bron - Totalen per bron \"Spaar\"");
}

TEST_F(RelTotalen, TheChartTakesTheLargestRowsFirstAndSumsTheRestIntoOverige) {
  struct Case {
    const char* what;
    int rows;
    int series;
    bool overige;
  } cases[] = {{"three rows", 3, 3, false}, {"99 rows", 99, 99, false}, {"105 rows", 105, 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKVGridModel g{DutchFormatSettings()};
    // Row i holds i in column 1 and -2i in column 2 (absolute values count), and a "Totaal"
    // row below that stays out of the chart.
    g.SetGridSize(c.rows + 2, 4, 1, 1);
    g.CellData(1, 0) = "Inkomsten";
    g.CellData(2, 0) = "Uitgaven";
    for (int r = 1; r <= c.rows; ++r) {
      g.CellData(0, r) = "Rij " + std::to_string(r);
      g.CellData(1, r) = static_cast<double>(r);
      g.CellData(2, r) = -2.0 * r;
    }
    g.CellData(0, c.rows + 1) = "Totaal";
    g.CellData(1, c.rows + 1) = 1e9;
    g.FirstDataRow = 1;
    g.LastDataRow = c.rows;
    const TBHChart chart = RelTotalsChart(g);
    EXPECT_EQ(chart.XLabels, (std::vector<std::string>{"Inkomsten", "Uitgaven"}));
    ASSERT_EQ(static_cast<int>(chart.SerieNames.size()), c.series);
    EXPECT_EQ(chart.SerieNames[0], "Rij " + std::to_string(c.rows));
    EXPECT_EQ(chart.Values[0], (std::vector<double>{double(c.rows), -2.0 * c.rows}));
    EXPECT_EQ(chart.SerieNames[1], "Rij " + std::to_string(c.rows - 1));
    EXPECT_EQ(chart.SerieNames.back() == "Overige", c.overige);
    if (c.overige) {
      // Rows 1..6 are left over: 21 in column 1; column 2's sum is below 0, still shown.
      EXPECT_EQ(chart.Values.back(), (std::vector<double>{21, -42}));
    }
    for (const std::string& n : chart.SerieNames) EXPECT_NE(n, "Totaal");
  }
}

TEST_F(RelTotalen, TheDrillDownListsTheTransactionsOfItsRowsCounterpartyAndSource) {
  BoekAlles();
  Boek(bank, winkel, D(2023, 6, 1), 3, 0, "bank zonder relatie");
  struct Case {
    const char* what;
    bool typeMode, perRelatie;
    int relatie;
    std::string row;
    std::vector<std::string> listed;
  } cases[] = {
      {"a source of Jansen", false, true, 7, "Bank", {"loon", "boodschappen", "sparen"}},
      {"Jansen's row of the bank", true, false, 0, "Jansen, Piet", {"loon", "boodschappen", "sparen"}},
      // The transactions without a counterparty, not every transaction of the source.
      {"no counterparty", true, true, 0, "Boodschappen", {"geen relatie", "bank zonder relatie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.book.Opties.BronTypeMode = c.typeMode;
    TRelTotalsState s = Year2023(c.perRelatie, c.relatie, bank);
    FillRelTotalsGrid(w.book, s, w.a);
    const int row = FindRow(w.a, c.row);
    ASSERT_GT(row, 0);
    w.a.SetCurrentCell(1, w.a.ShownRowOf(row));
    WSelecties sel;
    ASSERT_TRUE(RelTotalsSelectie(w.book, s, w.a, sel));
    EXPECT_EQ(sel.MinBedrag, 0);
    EXPECT_EQ(sel.MaxBedrag, 100000000.0);
    EXPECT_EQ(sel.RekNr, 0);
    EXPECT_EQ(sel.TegenRekNr, 0);
    EXPECT_TRUE(sel.Code.empty() && sel.ZoekOpdracht.empty());
    w.book.Selecties[0] = sel;
    TOverLijst list(w.book, w.session, 27);
    list.Init(w.b, &w.c);
    list.ReFill(w.b, &w.c);
    std::vector<std::string> listed;
    for (int i = 1; i <= list.RowCount(); ++i)
      if (auto* t = w.book.WOS.Resolve(w.book.ListWOS[static_cast<std::size_t>(i)])) listed.push_back(t->Omschrijving);
    EXPECT_EQ(listed, c.listed);
  }
  // The "Totaal" row opens nothing.
  w.book.Opties.BronTypeMode = true;
  TRelTotalsState s = Year2023(true, 7, bank);
  FillRelTotalsGrid(w.book, s, w.a);
  WSelecties sel;
  w.a.SetCurrentCell(1, w.a.GetRows() - 1);
  EXPECT_FALSE(RelTotalsSelectie(w.book, s, w.a, sel));
}

}  // namespace
}  // namespace kv
