// The transaction list: which transactions each mode takes, the saved-selection criteria, the
// rows and cell types of the three list kinds, the running balances, the future transactions,
// the marks across a refill, the empty lists and the captions.
#include <gtest/gtest.h>

#include "OverLijstFixture.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/core/KZSaldos.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/transactions/KZOverLijst.h"
#include "engine/transactions/KZZoekSelecties.h"

namespace kv {
namespace {

// Fixture for the tests of the transaction list: a test books transactions, opens a list on a mode
// number, refills it and reads back what the user would see. The posted rows land in grid, where
// row 0 holds the headings and data starts at row 1; the future transactions land in toGrid, which
// has no heading row. Both grids, the book and the message host are shared by the lists opened
// within one test, so a later refill replaces the rows an earlier list wrote. Search texts and
// periods have to be set before the refill that should use them.
class OverLijst : public OverLijstFixture {
protected:
  OverLijst() : OverLijstFixture(2021) {}

  // Fixes the period of a list already constructed. The dates count from the next refill on, and
  // VastePeriode makes the caption name the days instead of the book year.
  void Period(TOverLijst& l, TDateTime from, TDateTime to) {
    l.StartDatum = from;
    l.EindDatum = to;
    l.VastePeriode = true;
  }
  // Reads the stored number rather than its formatted text, so expected amounts don't depend on
  // the format settings. Column 0 is the marks column, so data columns start at 1.
  double Num(int col, int row) const { return grid.CellData(col, row).AsFloat(); }
  std::string Text(int col, int row) const { return VarToStr(grid.CellData(col, row), grid.FormatSettings); }
  // Tests the flag and not the value, which tells an amount that is absent from an amount of zero.
  bool Empty(int col, int row) const { return (grid.CellFlags(col, row) & cfEmpty) != 0; }
  // The descriptions of the data rows in stored order.
  std::vector<std::string> Descriptions(TOverLijst& l, int col) const {
    std::vector<std::string> out;
    // Starts at 1 to pass over the headings. An empty list still has one blank row in the grid,
    // but its RowCount is 0, so the result is then an empty vector.
    for (int r = 1; r <= l.RowCount(); ++r) out.push_back(Text(col, r));
    return out;
  }
};

// ---- The selection criteria ----------------------------------------------------------------

TEST(SelectieCriteria, EveryCriterionAtItsNeutralValueAcceptsAndEachNarrowsAlone) {
  // A transaction with all the compared fields filled, so that a criterion in the table below has
  // a real value to match or to miss.
  Overschrijvingen w;
  w.VanBron = 1;
  w.NaarBron = 2;
  w.Bedrag = 50;
  w.RelatieNummer = 7;
  w.Code = "Boodschappen";
  w.IncassantID = "NL12ZZZ";
  w.MachtigingID = "M-1";
  w.Kenmerk = "Factuur 2021-004";
  w.Rekeningnummer = 111;
  w.Tegenrekeningnummer = 222;
  w.Omschrijving = "Albert supermarkt";
  // A new selection is neutral: no source, no text, and an upper bound high enough to let the 50
  // of this transaction through.
  const WSelecties open = NewSelectie("Alles");
  EXPECT_EQ(open.MaxBedrag, 100000000.0);
  EXPECT_TRUE(SelectieMatches(open, ConvertZoekString(""), w));

  // A case changes a fresh copy of the open selection, so a mismatch can come from that change
  // alone. Amount bounds are inclusive: a minimum of 50 takes the 50, 50.01 does not. Two sources
  // match in either direction, so 2 to 1 takes this 1 to 2 transfer. A code matches on a part, a
  // creditor id on the whole text, both regardless of case.
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(WSelecties&);
    bool matches;
  } cases[] = {
      {"to source only", [](WSelecties& s) { s.NaarBron = 2; }, true},
      {"to source only, the other side", [](WSelecties& s) { s.NaarBron = 1; }, false},
      {"from source only", [](WSelecties& s) { s.VanBron = 1; }, true},
      {"from = to source matches either side", [](WSelecties& s) { s.VanBron = s.NaarBron = 2; }, true},
      {"both sources reversed", [](WSelecties& s) { s.VanBron = 2; s.NaarBron = 1; }, true},
      {"both sources, one wrong", [](WSelecties& s) { s.VanBron = 1; s.NaarBron = 3; }, false},
      {"amount at the lower bound", [](WSelecties& s) { s.MinBedrag = 50; }, true},
      {"amount at the upper bound", [](WSelecties& s) { s.MaxBedrag = 50; }, true},
      {"amount below the range", [](WSelecties& s) { s.MinBedrag = 50.01; }, false},
      {"another counterparty", [](WSelecties& s) { s.RelatieNr = 8; }, false},
      {"code part in another case", [](WSelecties& s) { s.Code = "SCHAP"; }, true},
      {"code <Alle>", [](WSelecties& s) { s.Code = "<Alle>"; }, true},
      {"another code", [](WSelecties& s) { s.Code = "Huur"; }, false},
      {"creditor id in another case", [](WSelecties& s) { s.IncassantID = "nl12zzz"; }, true},
      {"only part of the creditor id", [](WSelecties& s) { s.IncassantID = "NL12"; }, false},
      {"another mandate id", [](WSelecties& s) { s.MachtigingID = "M-2"; }, false},
      {"part of the reference", [](WSelecties& s) { s.Kenmerk = "2021-004"; }, true},
      {"another account", [](WSelecties& s) { s.RekNr = 112; }, false},
      {"the counter-account", [](WSelecties& s) { s.TegenRekNr = 222; }, true},
      {"another counter-account", [](WSelecties& s) { s.TegenRekNr = 223; }, false},
  };
  for (const Case& c : cases) {
    WSelecties s = open;
    c.set(s);
    // The search text goes in converted, as a separate argument; the matcher is not left to take
    // it from the selection itself.
    EXPECT_EQ(SelectieMatches(s, ConvertZoekString(s.ZoekOpdracht), w), c.matches) << c.what;
  }
  WSelecties s = open;
  // Found inside the word "supermarkt", so a search text matches on a part of the description.
  s.ZoekOpdracht = "super";
  EXPECT_TRUE(SelectieMatches(s, ConvertZoekString(s.ZoekOpdracht), w));
  s.ZoekOpdracht = "bakker";
  EXPECT_FALSE(SelectieMatches(s, ConvertZoekString(s.ZoekOpdracht), w));
}

// ---- The fillers ------------------------------------------------------------------------------

TEST_F(OverLijst, EachModeTakesItsTransactionsAndNamesItselfInTheCaption) {
  book.Relaties.Add();
  // Transactions and lists refer to a counterparty by this number, 5, and not by its index 1.
  book.Relaties[1].Nummer = 5;
  book.Relaties[1].Naam = "Jansen";
  // The pointers are kept because counterparty, code, remark and import mark are filled in
  // afterwards.
  WOSPointer a = Boek(bank, winkel, D(2020, 2, 1), 10, "Brood bakker");
  WOSPointer b = Boek(loon, bank, D(2020, 2, 25), 2000, "Salaris");
  WOSPointer c = Boek(bank, spaar, D(2020, 3, 1), 300, "Sparen");
  // The same word in an earlier year: the description search, whose period starts in 2019, finds
  // it, while the lists of book year 2020 must leave it out.
  Boek(bank, winkel, D(2019, 5, 1), 20, "Brood vorig jaar");
  a->RelatieNummer = 5;
  a->Code = "eten";
  // The transaction holds just the number of the remark; the text itself is stored in the book,
  // and the remark search has to follow that number to find "bonus".
  b->OpmerkingNummer = StoreRemark(book, 0, "bonus inbegrepen");
  // Mode 25 is expected to list this transaction and not the next one, which carries the value 1
  // and is dated in 2021.
  c->Geimporteerd = 2;
  Boek(bank, winkel, D(2018 + 3, 1, 5), 7, "Geimporteerd elders")->Geimporteerd = 1;

  // The set function runs between construction and Init; nullptr means the mode needs no extra
  // input. The expected rows are in date order, so the 2019 row precedes the one of 2020.
  struct Case {
    uint8_t mode;
    std::function<void(TOverLijst&)> set;
    std::vector<std::string> rows;
    std::string caption;
  } cases[] = {
      {24, nullptr, {"Brood bakker", "Salaris", "Sparen"}, "Alle Overschrijvingen Lijst, Boekjaar: 2020"},
      {14, [](TOverLijst& l) { l.ZoekExpressie = "BROOD"; l.StartDatum = D(2019, 1, 1); l.EindDatum = D(2020, 12, 31); },
       {"Brood vorig jaar", "Brood bakker"}, "Zoek Omschrijving Lijst \"BROOD\""},
      {31, [](TOverLijst& l) { l.ZoekExpressie = "bonus"; l.StartDatum = D(2020, 1, 1); l.EindDatum = D(2020, 12, 31); },
       {"Salaris"}, "Zoek Opmerking Lijst \"bonus\""},
      {26, [](TOverLijst& l) { l.RelatieNr = 5; }, {"Brood bakker"}, "Relatie overschrijvingenlijst \"Jansen\", Boekjaar: 2020"},
      {29, [](TOverLijst& l) { l.CodeTekst = "ETEN"; }, {"Brood bakker"}, "Code overschrijvingenlijst \"eten\", Boekjaar: 2020"},
      {25, nullptr, {"Sparen"}, "Geimporteerde Overschrijvingen Lijst"},
  };
  for (const Case& cs : cases) {
    // Constructed directly instead of through Open, so that the search text, counterparty or code
    // is in place before Init runs.
    TOverLijst l(book, session, cs.mode);
    if (cs.set) cs.set(l);
    l.Init(grid, &toGrid);
    l.ReFill(grid, &toGrid);
    EXPECT_EQ(Descriptions(l, 2), cs.rows) << int(cs.mode);
    // Compares the beginning only, since a caption can go on with a period that the table leaves
    // out.
    EXPECT_EQ(l.Caption.substr(0, cs.caption.size()), cs.caption) << int(cs.mode);
  }
  // A code list with an empty code takes nothing, even when the book has codes.
  TOverLijst l(book, session, 29);
  l.Init(grid, &toGrid);
  // Cleared after Init, so the refill meets an empty code whatever Init may have put there.
  l.CodeTekst.clear();
  l.ReFill(grid, &toGrid);
  EXPECT_EQ(l.RowCount(), 0);
  EXPECT_EQ(l.Caption.find("\"\""), std::string::npos) << "no empty quotes: " << l.Caption;
}

// A book without codes lists none, and the window's title names no empty code.
TEST_F(OverLijst, ACodeListOfABookWithoutCodesNamesNoEmptyCode) {
  Boek(bank, winkel, D(2020, 2, 1), 10, "Brood bakker");
  TOverLijst l(book, session, 29);
  l.Init(grid, &toGrid);
  // A precondition: if Init had found a code, the checks on rows and caption below would not test
  // the empty case.
  ASSERT_EQ(l.CodeTekst, "");
  l.ReFill(grid, &toGrid);
  EXPECT_EQ(l.RowCount(), 0);
  // Searching backwards from position 0 can match at the start alone, so this is a test for a
  // prefix.
  EXPECT_EQ(l.Caption.rfind("Code overschrijvingenlijst, Boekjaar: 2020", 0), 0u) << l.Caption;
}

// A list that opens on the period its search or selection holds names that period in its title,
// not the current book year (2020 here): the years of a search over whole years, else the days.
TEST_F(OverLijst, AListOfAHeldPeriodNamesThatPeriodInItsTitle) {
  Boek(bank, winkel, D(2019, 5, 1), 20, "Brood vorig jaar");
  Boek(bank, winkel, D(2021, 2, 1), 10, "Brood bakker");
  WSelecties s = NewSelectie("Winkel lente");
  s.NaarBron = static_cast<uint16_t>(winkel);
  // The selection starts and ends in the middle of a year, which forces the title to name days
  // instead of book years.
  s.StartDatum = D(2019, 3, 15);
  s.EindDatum = D(2019, 6, 30);
  const int selectie = book.Selecties.Add(s);
  // Whole years give "Boekjaren: 2019 t/m 2021", or "Boekjaar: 2021" when both ends fall in one
  // year. The selection's row has zero dates because its period comes from the saved entry.
  const struct {
    uint8_t mode;
    TDateTime from, to;
    const char* caption;
  } cases[] = {
      {14, D(2019, 1, 1), D(2021, 12, 31), "Zoek Omschrijving Lijst \"Brood\", Boekjaren: 2019 t/m 2021"},
      {14, D(2021, 1, 1), D(2021, 12, 31), "Zoek Omschrijving Lijst \"Brood\", Boekjaar: 2021"},
      {31, D(2019, 1, 1), D(2020, 12, 31), "Zoek Opmerking Lijst \"Brood\", Boekjaren: 2019 t/m 2020"},
      {8, 0, 0, "Selectie Overschrijvingen Lijst (Winkel lente), Periode: 15-03-2019 t/m 30-06-2019"},
  };
  for (const auto& c : cases) {
    TOverLijst l(book, session, c.mode);
    l.ZoekExpressie = "Brood";
    l.SelectieNr = selectie;
    // Mode 8 gets no dates here, so the period expected in its title can come from nowhere but the
    // saved selection.
    if (c.mode != 8) {
      l.StartDatum = c.from;
      l.EindDatum = c.to;
    }
    l.Init(grid, &toGrid);
    l.ReFill(grid, &toGrid);
    EXPECT_EQ(l.Caption, c.caption);
  }
}

TEST_F(OverLijst, NeutralTransfersLeaveEveryListButTheSourceAndGroupListsWhenSwitchedOff) {
  // A transfer from bank to savings is the neutral one; the purchase after it is not and has to
  // stay in view.
  Boek(bank, spaar, D(2020, 3, 1), 300, "Sparen");
  Boek(bank, winkel, D(2020, 3, 2), 10, "Brood");
  auto all = Open(24);
  all->ReFill(grid, &toGrid);
  EXPECT_EQ(all->RowCount(), 2) << "every window starts with the neutral transactions shown";
  // The toggle refills the grid itself, so the descriptions can be read straight after it.
  all->ToggleNeutralOS(grid, &toGrid);
  EXPECT_EQ(Descriptions(*all, 2), std::vector<std::string>{"Brood"});
  auto source = Open(6, bank);
  // Switched off after the window is opened, because a window starts with the neutral transactions
  // shown. The bank's own list still has to hold both rows, as the transfer changes the bank's
  // balance.
  book.Opties.NeutralOSInOSList = false;
  source->ReFill(grid, &toGrid);
  EXPECT_EQ(source->RowCount(), 2);
}

TEST_F(OverLijst, SavedSelectionsAndTheScratchEntryListWhatTheyName) {
  Boek(bank, winkel, D(2020, 2, 1), 10, "Brood");
  Boek(bank, winkel, D(2020, 2, 2), 80, "Fiets");
  Boek(loon, bank, D(2020, 2, 25), 2000, "Salaris");
  WSelecties s = NewSelectie("Winkel groot");
  s.NaarBron = static_cast<uint16_t>(winkel);
  // The minimum of 50 drops the 10 of "Brood" and the target source drops "Salaris", which leaves
  // "Fiets" with its 80.
  s.MinBedrag = 50;
  s.StartDatum = D(2020, 1, 1);
  s.EindDatum = D(2020, 12, 31);
  const int nr = book.Selecties.Add(s);
  auto l = Open(8, nr);
  l->ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(*l, 2), std::vector<std::string>{"Fiets"});
  EXPECT_EQ(l->Caption, "Selectie Overschrijvingen Lijst (Winkel groot), Boekjaar: 2020");

  // The code totals' drill-down: entry 0 with the code.
  book.Selecties[0] = NewSelectie("");
  // Upper case here against "huur" on the transaction, so the comparison must ignore case.
  book.Selecties[0].Code = "HUUR";
  book.Selecties[0].StartDatum = D(2020, 1, 1);
  book.Selecties[0].EindDatum = D(2020, 12, 31);
  // The last transaction booked is "Salaris", which becomes the one row the code list should show.
  book.LastWOS()->Code = "huur";
  auto codes = Open(32);
  codes->ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(*codes, 2), std::vector<std::string>{"Salaris"});
  // 33 is the length of the expected text; the rest of the caption is not checked.
  EXPECT_EQ(codes->Caption.substr(0, 33), "Overschrijvingen met Code Relatie");
}

TEST_F(OverLijst, AChangedSearchListsItsNewRowsAndKeepsThePeriodTheUserChose) {
  Boek(bank, winkel, D(2020, 2, 1), 10, "Brood");
  Boek(bank, winkel, D(2020, 3, 2), 80, "Fiets");
  // The description search: the new text from the question, Cancel changes nothing.
  TOverLijst zoek(book, session, 14);
  zoek.ZoekExpressie = "Brood";
  Period(zoek, D(2020, 1, 1), D(2020, 12, 31));
  zoek.Init(grid, &toGrid);
  zoek.ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(zoek, 2), std::vector<std::string>{"Brood"});
  // Prepares the answer to the coming question: the text, and true for OK. It must be set before
  // the call that asks.
  host.AnswerInput("fiets", true);
  ASSERT_TRUE(WijzigZoekOpdracht(zoek));
  zoek.ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(zoek, 2), std::vector<std::string>{"Fiets"});
  EXPECT_EQ(zoek.ZoekSelName, "fiets");
  EXPECT_EQ(host.LastBox().caption, "Wijzig ZoekOpdracht");
  EXPECT_EQ(host.LastBox().message, "Zoekopdracht:");
  // The same question answered with Cancel: the typed "brood" must be dropped and "fiets" kept.
  host.AnswerInput("brood", false);
  EXPECT_FALSE(WijzigZoekOpdracht(zoek));
  EXPECT_EQ(zoek.ZoekExpressie, "fiets");
  auto all = Open(24);
  EXPECT_FALSE(WijzigZoekOpdracht(*all)) << "only the two search lists ask";

  // The search result: a new search takes its own dates only until the user chose a period.
  book.Selecties[0] = NewSelectie("Zoek Overschrijving");
  book.Selecties[0].ZoekOpdracht = "Brood";
  book.Selecties[0].StartDatum = D(2020, 1, 1);
  book.Selecties[0].EindDatum = D(2020, 12, 31);
  auto result = Open(18);
  result->ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(*result, 2), std::vector<std::string>{"Brood"});
  book.Selecties[0].ZoekOpdracht = "";
  // With an empty search text the dates alone decide: from 1 March on, "Brood" of 1 February falls
  // out and "Fiets" of 2 March remains.
  book.Selecties[0].StartDatum = D(2020, 3, 1);
  result->InitSelectieLijst();
  result->ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(*result, 2), std::vector<std::string>{"Fiets"});
  EXPECT_EQ(result->ZoekSelName, "");
  // Stands for a user who has chosen a period. InitSelectieLijst must then keep the list's start
  // of 1 January and ignore the 1 March of entry 0, so "Brood" is listed again.
  result->EersteVulling = false;
  result->StartDatum = D(2020, 1, 1);
  book.Selecties[0].StartDatum = D(2020, 3, 1);
  result->InitSelectieLijst();
  result->ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(*result, 2), (std::vector<std::string>{"Brood", "Fiets"}));
}

// ---- Empty lists ------------------------------------------------------------------------------

TEST_F(OverLijst, AnEmptyListIsOneEmptyRowAndTheModesBoxSaysWhy) {
  // The book holds no transactions in this test, so even a selection without criteria finds
  // nothing.
  const int nr = book.Selecties.Add(NewSelectie("Niets"));
  book.Selecties[nr].StartDatum = D(2020, 1, 1);
  book.Selecties[nr].EindDatum = D(2020, 12, 31);
  // The item is the number given to Open: the saved selection for mode 8, the source for mode 6.
  struct Case {
    uint8_t mode;
    int item;
    std::string box;  // "" for none
  } cases[] = {
      {8, nr, "Geen overschrijvingen gevonden die voldoen aan de selectie: Niets"},
      {18, 0, "Geen overschrijvingen gevonden die voldoen aan de opgegeven zoekopdracht"},
      {27, 0, "Geen overschrijvingen gevonden met de opgegeven relatie en bron"},
      {32, 0, "Geen overschrijvingen gevonden met de opgegeven code"},
      {25, 0, "Geen overschrijvingen ge\xC3\xAFmporteerd"},
      {24, 0, ""},
      {26, 0, ""},
      {29, 0, ""},
      {6, bank, ""},
      {9, 0, ""},
  };
  for (const Case& c : cases) {
    // Drops the boxes of the previous case, so the counts below concern this mode alone.
    host.Clear();
    auto l = Open(c.mode, c.item);
    l->ReFill(grid, &toGrid);
    // The heading row plus one blank row.
    EXPECT_EQ(grid.GetRows(), 2) << int(c.mode);
    EXPECT_TRUE(Empty(1, 1)) << int(c.mode);
    if (c.box.empty()) {
      EXPECT_EQ(host.Count(), 0u) << int(c.mode);
    } else {
      // Asserted rather than expected, because LastBox is read next and needs a box to be there.
      ASSERT_EQ(host.Count(), 1u) << int(c.mode);
      EXPECT_EQ(host.LastBox().message, c.box);
    }
  }
}

// A list of a mode that tells an empty list by its box is not opened when it would show nothing:
// the box alone says so. The check takes the period and search the window would take, counts
// the neutral transactions every window starts with (whatever an earlier window left the switch
// at), and leaves the list of a window that is open, its marks and the book's settings alone.
TEST_F(OverLijst, AListThatWouldShowNothingIsNotOpenedAndOnlyItsBoxSaysWhy) {
  WOSPointer sparen = Boek(bank, spaar, D(2020, 3, 1), 300, "Sparen");
  WOSPointer brood = Boek(bank, winkel, D(2020, 3, 2), 10, "Brood");
  brood->Code = "eten";
  brood->RelatieNummer = 5;
  // A window open beneath: its list and a marked row.
  auto open = Open(24);
  open->ReFill(grid, &toGrid);
  ASSERT_EQ(open->RowCount(), 2);
  // Marked on the transaction itself, so the loop below can see whether a check disturbed the
  // marks of the open list.
  sparen->Geselecteerd = 1;
  // Left off as by an earlier window. The search for "sparen" must still find the neutral
  // transfer, and the switch must still be off afterwards.
  book.Opties.NeutralOSInOSList = false;

  const int niets = book.Selecties.Add(NewSelectie("Niets"));
  book.Selecties[niets].ZoekOpdracht = "fiets";
  book.Selecties[niets].StartDatum = D(2020, 1, 1);
  book.Selecties[niets].EindDatum = D(2020, 12, 31);
  const int alles = book.Selecties.Add(NewSelectie("Alles"));
  book.Selecties[alles].StartDatum = D(2020, 1, 1);
  book.Selecties[alles].EindDatum = D(2020, 12, 31);
  // The scratch entry of a search, a counterparty's and a code's list.
  const auto scratch = [this](const char* zoek, int relatie, const char* code) {
    WSelecties s = NewSelectie("Zoek Overschrijving");
    s.ZoekOpdracht = zoek;
    s.RelatieNr = relatie;
    s.Code = code;
    s.StartDatum = D(2020, 1, 1);
    s.EindDatum = D(2020, 12, 31);
    book.Selecties[0] = s;
  };
  const auto search = [](const char* text, TDateTime from, TDateTime to) {
    TOverLijstStart st;
    st.ZoekExpressie = text;
    st.StartDatum = from;
    st.EindDatum = to;
    return st;
  };
  // Modes 8 and 6 need a number in their start record: the saved selection or the source.
  TOverLijstStart selectieNiets, selectieAlles, bron;
  selectieNiets.SelectieNr = niets;
  selectieAlles.SelectieNr = alles;
  bron.BronNr = bank;
  struct Case {
    const char* what;
    uint8_t mode;
    TOverLijstStart start;
    // Called in the loop and not while the table is built, since these cases share entry 0 and the
    // last one written would otherwise serve them all.
    std::function<void()> scratch;
    std::string box;  // "" when the list opens
  } cases[] = {
      {"a search for nothing", 18, {}, [&] { scratch("fiets", 0, ""); },
       "Geen overschrijvingen gevonden die voldoen aan de opgegeven zoekopdracht"},
      {"a search for a neutral transfer", 18, {}, [&] { scratch("sparen", 0, ""); }, ""},
      {"a description search for nothing", 14, search("fiets", D(2020, 1, 1), D(2020, 12, 31)), nullptr,
       "Geen overschrijvingen gevonden met een omschrijving die voldoen aan de zoekopdracht: fiets"},
      {"a description found outside the period", 14, search("brood", D(2019, 1, 1), D(2019, 12, 31)), nullptr,
       "Geen overschrijvingen gevonden met een omschrijving die voldoen aan de zoekopdracht: brood"},
      {"a description found", 14, search("brood", D(2020, 1, 1), D(2020, 12, 31)), nullptr, ""},
      {"a remark search in a book without remarks", 31, search("brood", D(2020, 1, 1), D(2020, 12, 31)), nullptr,
       "Geen overschrijvingen gevonden met een omschrijving die voldoen aan de zoekopdracht: brood"},
      {"a selection of nothing", 8, selectieNiets, nullptr,
       "Geen overschrijvingen gevonden die voldoen aan de selectie: Niets"},
      {"a selection of everything", 8, selectieAlles, nullptr, ""},
      {"a counterparty without transactions", 27, {}, [&] { scratch("", 6, ""); },
       "Geen overschrijvingen gevonden met de opgegeven relatie en bron"},
      {"a counterparty with one", 27, {}, [&] { scratch("", 5, ""); }, ""},
      {"a code without transactions", 32, {}, [&] { scratch("", 0, "huur"); },
       "Geen overschrijvingen gevonden met de opgegeven code"},
      {"a code with one", 32, {}, [&] { scratch("", 0, "ETEN"); }, ""},
      {"nothing imported", 25, {}, nullptr, "Geen overschrijvingen ge\xC3\xAFmporteerd"},
      // Lists that say nothing of an empty list open as they always did.
      {"a counterparty's list", 26, {}, nullptr, ""},
      {"a source's list", 6, bron, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.scratch) c.scratch();
    host.Clear();
    // The result is true exactly when a box is expected, which tells the caller not to open the
    // window.
    EXPECT_EQ(TellEmptyOverLijst(book, session, c.mode, c.start), !c.box.empty());
    if (c.box.empty()) {
      EXPECT_EQ(host.Count(), 0u);
    } else {
      ASSERT_EQ(host.Count(), 1u);
      EXPECT_EQ(host.LastBox().message, c.box);
    }
    // The check has to look for matches without touching the open window: its two rows, their
    // order, the one mark and the neutral switch are compared after each case.
    EXPECT_EQ(book.ListWOSCount, 2);
    EXPECT_EQ(ListWOSAt(book, 1), sparen);
    EXPECT_EQ(sparen->Geselecteerd, 1);
    EXPECT_EQ(brood->Geselecteerd, 0);
    EXPECT_FALSE(book.Opties.NeutralOSInOSList);
  }
}

// ---- Source lists ----------------------------------------------------------------------------

TEST_F(OverLijst, ASourceListShowsInAndOutCounterSourcesAndACaptionWithAFixedPeriod) {
  groepen.Startsaldo(bank, 2020, 100);
  // The line break in the description is expected as "|" in the cell, which keeps the text on one
  // line.
  Boek(bank, winkel, D(2020, 2, 1), 10, "Brood\r\nen melk");
  Boek(loon, bank, D(2020, 2, 25), 2000, "Salaris");
  auto l = Open(6, bank);
  Period(*l, D(2020, 1, 1), D(2020, 3, 31));
  l->ReFill(grid, &toGrid);
  ASSERT_EQ(grid.GetRows(), 3);
  // Default columns: marks, date, description, counter-source, in, out, balance, counterparty,
  // account, counter-account.
  EXPECT_EQ(grid.GetColumns(), 10);
  EXPECT_EQ(grid.ColWidths, (std::vector<int>{20, 80, 330, 142, 90, 90, 90, 130, 130, 130}));
  EXPECT_EQ(Text(2, 1), "Brood|en melk");
  EXPECT_EQ(Text(3, 1), "naar Winkel");
  EXPECT_EQ(Text(3, 2), "van Loon");
  // The side that does not apply is left blank; it does not show a zero.
  EXPECT_TRUE(Empty(4, 1));
  EXPECT_EQ(Num(5, 1), 10);
  EXPECT_EQ(Num(4, 2), 2000);
  EXPECT_TRUE(Empty(5, 2));
  // The start of 100 less 10 gives 90, and the salary of 2000 brings it to 2090, which is also the
  // closing balance.
  EXPECT_EQ(Num(6, 1), 90);
  EXPECT_EQ(Num(6, 2), 2090);
  // An amount received carries the alternative font besides the currency format; a neutral
  // transfer, as the group and selection tests show, has the currency flag alone.
  EXPECT_EQ(grid.CellFlags(4, 2), cfCurrency | cfAltFont1);
  EXPECT_EQ(grid.CellFlags(1, 1), cfDate);
  EXPECT_EQ(l->Caption, "Bron overschrijvingenlijst \"Bank\", Periode: 01-01-2020 t/m 31-03-2020");
  EXPECT_EQ(l->StartSaldo, 100);
  EXPECT_EQ(l->EindSaldo, 2090);
}

TEST_F(OverLijst, ABalanceRestartsAtTheStoredStartOfAYearThatIsNotCarriedOverInBothVariants) {
  groepen.Startsaldo(bank, 2019, 100);
  // The last argument false means that the year is not carried over: its stored 500 replaces the
  // balance reached at the end of 2019.
  groepen.Startsaldo(bank, 2020, 500, false);
  Boek(bank, winkel, D(2019, 12, 30), 10, "a");
  Boek(bank, winkel, D(2019, 12, 31), 5, "b");
  Boek(bank, winkel, D(2020, 1, 2), 20, "c");
  Boek(loon, bank, D(2020, 1, 2), 50, "d");
  Boek(bank, winkel, D(2020, 1, 3), 1, "e");
  auto l = Open(6, bank);
  Period(*l, D(2019, 12, 1), D(2020, 1, 31));
  l->ReFill(grid, &toGrid);
  ASSERT_EQ(l->RowCount(), 5);
  std::vector<double> plain;
  for (int r = 1; r <= 5; ++r) plain.push_back(Num(6, r));
  // A day keeps the order of booking: c, then d.
  EXPECT_EQ(Descriptions(*l, 2), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // 100 - 10 = 90 and 90 - 5 = 85. In 2020 the balance restarts at 500: 500 - 20 = 480, 480 + 50 =
  // 530, 530 - 1 = 529.
  EXPECT_EQ(plain, (std::vector<double>{90, 85, 480, 530, 529}));
  l->ToggleDagSaldo(grid, &toGrid);
  std::vector<double> endOfDay;
  for (int r = 1; r <= 5; ++r) endOfDay.push_back(Num(6, r));
  // Both rows of 2 January now show 530, the balance after the last transaction of that day. Days
  // with one transaction keep their value.
  EXPECT_EQ(endOfDay, (std::vector<double>{90, 85, 530, 530, 529}));
  EXPECT_EQ(Text(6, 0), "Dagsaldo");

  // Carried over, the balance runs on.
  groepen.Startsaldo(bank, 2020, 0, true);
  // The source's balances are rebuilt after the change of its start, before the list reads them
  // again.
  RebuildBronSaldo(book, bank, 2019, 2021);
  // Switches back to a balance per transaction and refills in one call. Row 3 then follows from
  // the year before: 85 - 20 = 65.
  l->ToggleDagSaldo(grid, &toGrid);
  EXPECT_EQ(Num(6, 3), 65);
}

TEST_F(OverLijst, AnIncomeSourceShownNegatedHasItsColumnsAndBalanceTurned) {
  // With this option on, an income source is shown with its sign turned: the 2000 leaving it would
  // make its balance -2000 and is shown as 2000.
  book.Opties.BronTypeMode = true;
  Boek(loon, bank, D(2020, 2, 25), 2000, "Salaris");
  Boek(bank, loon, D(2020, 2, 26), 100, "Terugbetaald");
  auto l = Open(6, loon);
  Period(*l, D(2020, 1, 1), D(2020, 12, 31));
  l->ReFill(grid, &toGrid);
  ASSERT_EQ(l->RowCount(), 2);
  EXPECT_EQ(Num(4, 1), 2000) << "what leaves an income source shown negated is received";
  EXPECT_TRUE(Empty(5, 1));
  EXPECT_EQ(Num(5, 2), 100) << "what it receives stands in the out column";
  EXPECT_EQ(Num(6, 1), 2000);
  EXPECT_EQ(Num(6, 2), 1900) << "and the balance falls with it";
}

TEST_F(OverLijst, ANegatedSourceRestartsAtANewYearsStartInItsOwnSign) {
  book.Opties.BronTypeMode = true;
  groepen.Startsaldo(loon, 2020, 300, false);
  Boek(loon, bank, D(2019, 12, 31), 100, "Salaris december");
  Boek(loon, bank, D(2020, 1, 2), 50, "Salaris januari");
  auto l = Open(6, loon);
  Period(*l, D(2019, 12, 1), D(2020, 1, 31));
  l->ReFill(grid, &toGrid);
  ASSERT_EQ(l->RowCount(), 2);
  // No start is stored for 2019, so the source stands at 0 - 100 = -100, shown as 100.
  EXPECT_EQ(Num(6, 1), 100);
  // The balance of the new year is 300 - 50, shown negated like every other balance of the source.
  EXPECT_EQ(Num(6, 2), -250);
  EXPECT_EQ(l->EindSaldo, -250);
}

TEST_F(OverLijst, FutureTransactionsOfTheSourceWithDueOnesMarkedAndTheirBalance) {
  groepen.Startsaldo(bank, 2021, 1000);
  // Puts a transaction among the future ones: a block from the book's storage, marked as future
  // and added to ToekWOS. It does not go through Boek, so it is no posted row.
  auto addFuture = [&](int van, int naar, TDateTime date, double bedrag) {
    WOSPointer n = book.WOS.NewBlock(BookBuilder::Tx(van, naar, date, bedrag, "toekomst"));
    book.WOS.MarkFuture(n);
    book.ToekWOS.push_back(n);
  };
  addFuture(bank, winkel, D(2021, 6, 10), 40);   // due
  addFuture(loon, bank, D(2021, 7, 1), 100);
  addFuture(winkel, spaar, D(2021, 7, 2), 5);    // not of the source
  auto l = Open(6, bank);
  l->ReFill(grid, &toGrid);
  // The transfer from shop to savings does not involve the bank and is left out, which leaves two
  // rows.
  ASSERT_EQ(toGrid.GetRows(), 2);
  EXPECT_EQ(VarToStr(toGrid.CellData(3, 0), toGrid.FormatSettings), "naar Winkel");
  // Italics mark the due transaction of 10 June; the one of 1 July is not due yet and stays
  // upright.
  EXPECT_NE(toGrid.CellFlags(1, 0) & cfItalic, 0u);
  EXPECT_EQ(toGrid.CellFlags(1, 1) & cfItalic, 0u);
  // The future balance goes on from the bank's 1000: 1000 - 40 = 960, then 960 + 100 = 1060.
  EXPECT_EQ(toGrid.CellData(6, 0).AsFloat(), 960);
  EXPECT_EQ(toGrid.CellData(6, 1).AsFloat(), 1060);
}

// ---- Group lists --------------------------------------------------------------------------------

TEST_F(OverLijst, AGroupListShowsInternalTransfersOnlyWhenAskedAndRestartsEachYear) {
  const int g = groepen.GroepInAlleJaren("Geld", {bank, spaar});
  groepen.Startsaldo(bank, 2020, 100);
  groepen.Startsaldo(spaar, 2020, 50);
  // The new year has its own starts, not carried over, so the group restarts at 1000 + 0 instead
  // of going on from 2020.
  groepen.Startsaldo(bank, 2021, 1000, false);
  groepen.Startsaldo(spaar, 2021, 0, false);
  Boek(bank, winkel, D(2020, 12, 30), 10, "Brood");
  Boek(bank, spaar, D(2020, 12, 31), 30, "Sparen");
  Boek(loon, bank, D(2021, 1, 5), 200, "Salaris");
  auto l = Open(9, g);
  Period(*l, D(2020, 12, 1), D(2021, 1, 31));
  l->ReFill(grid, &toGrid);
  EXPECT_EQ(Descriptions(*l, 2), (std::vector<std::string>{"Brood", "Salaris"}));
  // marks, date, description, from, to, in, out, balance, counterparty, account, counter-account
  EXPECT_EQ(grid.GetColumns(), 11);
  // The group's start is the sum of its members, 100 + 50 = 150, less the 10 for bread.
  EXPECT_EQ(Num(7, 1), 140);
  EXPECT_EQ(Num(7, 2), 1200) << "the new year starts at the group's stored start";
  l->ToggleGroepNeutraal(grid, &toGrid);
  ASSERT_EQ(l->RowCount(), 3);
  // A transfer between two members is both received and paid by the group, so its 30 fills both
  // columns.
  EXPECT_EQ(Num(5, 2), 30);
  EXPECT_EQ(Num(6, 2), 30);
  EXPECT_EQ(grid.CellFlags(5, 2), cfCurrency);
  EXPECT_EQ(grid.CellFlags(6, 2), cfCurrency);
  EXPECT_EQ(Num(7, 2), 140) << "a transfer inside the group leaves its balance";
}

// ---- Selection lists --------------------------------------------------------------------------

TEST_F(OverLijst, ASelectionListCumulatesFromZeroAndANeutralRowAddsNothing) {
  Boek(loon, bank, D(2020, 2, 1), 100, "Salaris");
  Boek(bank, spaar, D(2020, 2, 2), 40, "Sparen");
  Boek(bank, winkel, D(2020, 2, 3), 30, "Brood");
  auto l = Open(24);
  // Switching the column on also fills the grid; no separate refill is needed before reading the
  // rows.
  l->ToggleColumn(101, grid, &toGrid);  // the balance column
  ASSERT_EQ(l->RowCount(), 3);
  EXPECT_EQ(Text(7, 0), "Saldo");
  EXPECT_EQ(Num(5, 2), 40);
  EXPECT_EQ(Num(6, 2), 40);
  EXPECT_EQ(grid.CellFlags(5, 2), cfCurrency);
  EXPECT_EQ(Num(7, 1), 100);
  // The 40 stands in both columns and cancels out, so the balance stays at 100; the next row takes
  // off 30 and leaves 70.
  EXPECT_EQ(Num(7, 2), 100);
  EXPECT_EQ(Num(7, 3), 70);
  // This is not the 70 of the last row: 170 equals the three amounts added up, 100 + 40 + 30.
  EXPECT_EQ(l->EindSaldo, 170);
}

TEST_F(OverLijst, SwitchingAnOptionalColumnKeepsTheWidthsOfTheOthers) {
  Boek(bank, winkel, D(2020, 2, 1), 10, "Brood");
  for (uint8_t mode : {6, 9, 24}) {
    auto l = Open(mode, mode == 6 ? bank : 0);
    l->ReFill(grid, &toGrid);
    const int relatie = l->GridColumnOf(l->SaldoIndex() + 1);
    // The result is used as an index into the widths below, so the test must stop when the column
    // is not shown.
    ASSERT_GT(relatie, 0);
    // A width unlike the default of 130, as if the user had dragged the column.
    grid.ColWidths[static_cast<std::size_t>(relatie)] = 222;
    l->ToggleColumn(103, grid, &toGrid);  // the code column on
    // The position is looked up again, because switching a column on can shift the ones beside it.
    // The width must follow the column and not its old position.
    EXPECT_EQ(grid.ColWidths[static_cast<std::size_t>(l->GridColumnOf(l->SaldoIndex() + 1))], 222) << int(mode);
    EXPECT_EQ(grid.ColWidths[static_cast<std::size_t>(l->GridColumnOf(l->SaldoIndex() + 2))], 130) << int(mode);
  }
}

// ---- Marks ----------------------------------------------------------------------------------------

TEST_F(OverLijst, MarksSurviveARefillButNotInTheAllTransactionsList) {
  Boek(bank, winkel, D(2020, 2, 1), 10, "a");
  Boek(bank, winkel, D(2020, 2, 2), 20, "b");
  Boek(bank, winkel, D(2020, 2, 3), 30, "c");
  auto l = Open(6, bank);
  l->ReFill(grid, &toGrid);
  grid.MarkRow(2);
  grid.MarkRow(3);
  // Nothing changed in the book, so "b" and "c" must return with their marks on the same rows.
  l->ReFill(grid, &toGrid);
  EXPECT_FALSE(grid.IsRowMarked(1));
  EXPECT_TRUE(grid.IsRowMarked(2));
  EXPECT_TRUE(grid.IsRowMarked(3));
  EXPECT_EQ(grid.Row, 2) << "the first marked row becomes the current row";

  // One remembered row is the current row, not a mark.
  grid.MarkAllRows(false);
  grid.MarkRow(3);
  l->ReFill(grid, &toGrid);
  EXPECT_EQ(grid.MarkedRowCount, 0);
  EXPECT_EQ(grid.Row, 3);

  // A row that leaves the list by a change of period comes back unmarked; the others keep theirs.
  grid.MarkAllRows(true);
  // The new start drops "a" of 1 February, so two of the three marks are left. Widening the period
  // again must not revive the mark of "a".
  l->StartDatum = D(2020, 2, 2);
  l->ReFill(grid, &toGrid);
  EXPECT_EQ(grid.MarkedRowCount, 2);
  l->StartDatum = D(2020, 1, 1);
  l->ReFill(grid, &toGrid);
  EXPECT_FALSE(grid.IsRowMarked(1));
  EXPECT_TRUE(grid.IsRowMarked(2));
  EXPECT_TRUE(grid.IsRowMarked(3));

  auto all = Open(24);
  all->ReFill(grid, &toGrid);
  grid.MarkRow(1);
  grid.MarkRow(2);
  // The same two marks, but the list of all transactions does not carry them over a refill.
  all->ReFill(grid, &toGrid);
  EXPECT_EQ(grid.MarkedRowCount, 0);
}

}  // namespace
}  // namespace kv
