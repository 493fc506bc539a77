// The list of counterparties without its window: the cell texts (an age that turns on the
// birthday, "n.v.t." without a birth date), which counterparties each group choice shows, the
// words the window keeps and where it reads them from, the table with the counterparty behind
// each stored row, the rows the actions work on, deleting several counterparties although every
// deletion shifts the places behind it, regrouping, and the checks before mail and browser.
#include <gtest/gtest.h>

#include "CountingListener.h"
#include "OverzichtTestUtil.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVRelOverzicht.h"

namespace kv {
namespace {

class RelOverzicht : public OverzichtTest {
protected:
  RelOverzicht() : w(2020, 2020, EncodeDate(2020, 6, 10)) {
    book.Events = &events;
    g.SortingAllowed = true;
    book.RelatieSoorten = {"Geen", "Familie", "Vrienden", "Winkels", "Bank", "Werk", "G6",
                           "G7",   "G8",      "G9",       "G10",     "G11",  "Oude relaties"};
  }
  int Add(const char* naam, uint8_t categorie, const char* voornaam = "") {
    KVRelaties r;
    r.Nummer = ++book.RelatieIdCounter;
    r.Naam = naam;
    r.Voornaam = voornaam;
    r.Categorie = categorie;
    return book.Relaties.Add(r);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (const KVRelaties& r : book.Relaties) v.push_back(r.Naam);
    return v;
  }
  // The names of the stored data rows of the last fill, in fill order.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> v;
    for (int r = 1; r <= rows.RelCount(); ++r) v.push_back(book.Relaties[RelIndexOfRow(rows, r)].Naam);
    return v;
  }
  void Fill() { FillRelGrid(book, state, w.session.Today(), g, rows); }

  ~RelOverzicht() override { book.Events = nullptr; }

  TWereld w;
  Book& book = w.book;
  TBookEvents events;
  TRelFormState state;
  TKVGridModel g{DutchFormatSettings()};
  TRelRows rows;
};

TEST_F(RelOverzicht, CellTextsGiveTheAgeOnTodayAndNameTheGroup) {
  KVRelaties r;
  r.Naam = "Jansen";
  r.Categorie = 99;
  r.OudRekeningnummer = "1234567";
  const TFormatSettings fs = DutchFormatSettings();
  EXPECT_EQ(RelFieldText(book, r, rfGeboortedatum, EncodeDate(2020, 6, 10), fs), "n.v.t.");
  EXPECT_EQ(RelFieldText(book, r, rfGroep, EncodeDate(2020, 6, 10), fs), "Oude relaties");
  EXPECT_EQ(RelFieldText(book, r, rfRekeningnr, EncodeDate(2020, 6, 10), fs), "1234567") << "an older book's account";
  r.IBAN = "NL91ABNA0417164300";
  EXPECT_EQ(RelFieldText(book, r, rfRekeningnr, EncodeDate(2020, 6, 10), fs), "NL91ABNA0417164300");
  r.Geboortedatum = EncodeDate(1980, 6, 10);
  const struct {
    TDateTime today;
    const char* text;
  } ages[] = {{EncodeDate(2020, 6, 9), "10-06-1980 (39)"},
              {EncodeDate(2020, 6, 10), "10-06-1980 (40)"},
              {EncodeDate(2021, 1, 1), "10-06-1980 (40)"}};
  for (const auto& c : ages) EXPECT_EQ(RelFieldText(book, r, rfGeboortedatum, c.today, fs), c.text);
}

TEST_F(RelOverzicht, EachGroupChoiceShowsItsCounterpartiesUnderItsCaption) {
  Add("Nul", 0);
  Add("Drie", 3);
  Add("Oud", 99);
  Add("Elf", 11);
  const struct {
    int sel;
    std::vector<std::string> shown;
    const char* caption;
  } cases[] = {
      {0, {"Nul"}, "Relaties: Groep \"Geen\""},
      {3, {"Drie"}, "Relaties: Groep \"Winkels\""},
      {kRelGroupOld, {"Oud"}, "Relaties: Groep \"Oude relaties\""},
      {kRelGroupAll, {"Nul", "Drie", "Elf"}, "Relaties: Groep \"Alle relaties\""},
      {kRelGroupAllWithOld, {"Nul", "Drie", "Oud", "Elf"}, "Relaties: Groep \"Alle relaties incl. oude relaties\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sel);
    state.GroupSel = c.sel;
    Fill();
    EXPECT_EQ(RowNames(), c.shown);
    EXPECT_EQ(RelGroupCaption(book, c.sel), c.caption);
  }
}

TEST_F(RelOverzicht, TheTableHasAMarkColumnAndTheChosenFieldsWithTheirWidths) {
  Add("Bakker", 0, "Anna");
  const int jan = Add("Jansen", 0, "Jan");
  book.Relaties[jan].Geboortedatum = EncodeDate(1980, 6, 10);
  book.Relaties[jan].Email = "jan@voorbeeld.nl";
  Fill();
  ASSERT_EQ(g.GetColumns(), 1 + kRelFieldCount) << "a book without stored words shows every field";
  EXPECT_EQ(g.SelectedColumn(), 0);
  EXPECT_EQ(Txt(g, 1 + rfGeboortedatum, 0), "Geboortedatum");
  EXPECT_EQ(Txt(g, 1 + rfGeboortedatum, 2), "10-06-1980 (40)");
  EXPECT_EQ(g.ColWidths[0], 20);
  EXPECT_EQ(g.ColWidths[1 + rfOpmerkingen], 225);

  // Three fields shown: the columns follow the field order, whatever the order of choosing.
  state.Shown.fill(false);
  state.Shown[rfEmail] = state.Shown[rfNaam] = state.Shown[rfVoornaam] = true;
  state.Widths[rfEmail] = 177;
  Fill();
  ASSERT_EQ(g.GetColumns(), 4);
  EXPECT_EQ(Txt(g, 1, 0) + "|" + Txt(g, 2, 0) + "|" + Txt(g, 3, 0), "Naam|Voornaam|E-mail");
  EXPECT_EQ(Txt(g, 1, 2) + "|" + Txt(g, 2, 2) + "|" + Txt(g, 3, 2), "Jansen|Jan|jan@voorbeeld.nl");
  EXPECT_EQ(g.ColWidths[3], 177);
  // The user widens a column: the width goes back to its field, hidden fields keep theirs.
  g.ColWidths[1] = 140;
  StoreRelColWidths(g, state);
  EXPECT_EQ(state.Widths[rfNaam], 140);
  EXPECT_EQ(state.Widths[rfAdres], 130);

  // An empty group keeps one blank data row that belongs to nobody.
  state.GroupSel = 5;
  Fill();
  EXPECT_EQ(rows.RelCount(), 0);
  EXPECT_EQ(g.GetRows(), 2);
  EXPECT_EQ(RelIndexOfRow(rows, 1), 0);
}

TEST_F(RelOverzicht, TheWindowsWordsKeepFieldsWidthsSortGroupAndBands) {
  TFormDataEntry entry{};
  TRelFormState s;
  s.Widths[rfNaam] = 33;
  EXPECT_FALSE(ReadRelFormData(entry, s));
  EXPECT_EQ(s.GroupSel, 0);
  for (bool shown : s.Shown) EXPECT_TRUE(shown);
  EXPECT_EQ(s.Widths[rfNaam], 33) << "without stored data the widths stay as they are";

  s.Shown[rfAdres] = false;
  s.Shown[rfBIC] = false;
  s.Widths[rfWebsite] = 210;
  s.Widths[rfPlaats] = 4;  // too narrow to keep
  s.GroupSel = kRelGroupAllWithOld;
  s.SortMode = 2;
  s.SortColumn = 3;
  s.ColorBands = true;
  WriteRelFormData(entry, s);
  entry[kFdInUse] = 1;
  // Where the words lie: fields 0..13 in words 0..13 and 14..27, all 21 in 50..70 and 80..100.
  EXPECT_EQ(FormDataWord(entry, 2), 0);
  EXPECT_EQ(FormDataWord(entry, 52), 0);
  EXPECT_EQ(FormDataWord(entry, 70), 0);
  EXPECT_EQ(FormDataWord(entry, 94), 210);
  EXPECT_EQ(FormDataWord(entry, 35), kRelGroupAllWithOld);
  EXPECT_EQ(FormDataWord(entry, 38), 1);

  TRelFormState back;
  ASSERT_TRUE(ReadRelFormData(entry, back));
  EXPECT_FALSE(back.Shown[rfAdres]);
  EXPECT_FALSE(back.Shown[rfBIC]);
  EXPECT_TRUE(back.Shown[rfNaam]);
  EXPECT_EQ(back.Widths[rfWebsite], 210);
  EXPECT_EQ(back.Widths[rfPlaats], kRelDefaultColWidths[rfPlaats]) << "a width of 5 or less is ignored";
  EXPECT_EQ(back.GroupSel, kRelGroupAllWithOld);
  EXPECT_EQ(back.SortMode, 2);
  EXPECT_EQ(back.SortColumn, 3);
  EXPECT_TRUE(back.ColorBands);

  // The first fourteen fields are read from the first words, the later ones from the long list.
  SetFormDataWord(entry, 52, 1);
  SetFormDataWord(entry, 14 + rfNaam, 99);
  SetFormDataWord(entry, 80 + rfNaam, 11);
  ASSERT_TRUE(ReadRelFormData(entry, back));
  EXPECT_FALSE(back.Shown[rfAdres]);
  EXPECT_EQ(back.Widths[rfNaam], 99);
}

TEST_F(RelOverzicht, ActionsTakeTheMarkedRowsOrElseTheHighlightedShownOnes) {
  for (const char* n : {"A", "B", "C", "D", "E"}) Add(n, 0);
  Fill();
  // Nothing marked: the highlighted rows 2..4 are, but not row 3 that a filter hides.
  g.Selection = {1, 2, 3, 4};
  g.SetRowHeight(3, -1);
  MarkRelSelection(g);
  EXPECT_EQ(g.MarkedRowCount, 2);
  EXPECT_TRUE(g.IsRowMarked(2));
  EXPECT_FALSE(g.IsRowMarked(3));
  EXPECT_TRUE(g.IsRowMarked(4));
  EXPECT_EQ(FirstMarkedRelRow(g), 2);
  // With marks, the selection does not count.
  g.Selection = {1, 5, 3, 5};
  MarkRelSelection(g);
  EXPECT_EQ(g.MarkedRowCount, 2);
  EXPECT_FALSE(g.IsRowMarked(5));
  // Without marks, the first row is the one under the selection's top, in the sorted order.
  Fill();
  g.SetSortColumn(1);
  g.SetSortMode(2);
  g.Sort(false);
  g.Selection = {1, 1, 3, 1};
  EXPECT_EQ(book.Relaties[RelIndexOfRow(rows, FirstMarkedRelRow(g))].Naam, "E");
}

TEST_F(RelOverzicht, DeletingMarkedCounterpartiesDeletesExactlyThoseAndTheirReferences) {
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) Add(n, 0);
  const int idC = book.Relaties[3].Nummer;
  const int idF = book.Relaties[6].Nummer;
  w.build.Bron("Bank", 1);
  w.build.Bron("Winkel", 6);
  Overschrijvingen t = BookBuilder::Tx(1, 2, EncodeDate(2020, 3, 1), 10);
  t.RelatieNummer = idC;
  ASSERT_TRUE(InsertWOS(book, w.session, t));
  Fill();
  // Sorted the other way round, so that shown rows and stored rows differ.
  g.SetSortColumn(1);
  g.SetSortMode(2);
  g.Sort(false);
  for (const char* n : {"B", "C", "F"}) g.MarkRow(FindRow(g, n, 1));

  host.Answer(mrNo);
  EXPECT_EQ(DeleteMarkedRelaties(book, g, rows), -1);
  EXPECT_EQ(book.Relaties.Count(), 6);
  EXPECT_EQ(host.LastBox().message, "Alle geselecteerde relaties worden verwijderd! Wilt u doorgaan?");

  test::CountingListener heard(book);
  host.Answer(mrYes);
  EXPECT_EQ(DeleteMarkedRelaties(book, g, rows), 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D", "E"}));
  EXPECT_EQ(FindRelatieIndex(book, idF), 0);
  EXPECT_EQ(book.FirstWOS()->RelatieNummer, 0) << "the transaction no longer names a deleted counterparty";
  EXPECT_EQ(heard.kinds[TRecordKind::Counterparties], 1);
  EXPECT_EQ(heard.done, 1);
  host.Clear();
}

TEST_F(RelOverzicht, RegroupingAnOldCounterpartyStartsOnTheLastEntryAndStores99) {
  const int oud = Add("Oud", 99);
  Add("Nieuw", 0);
  Add("Ander", 0);
  state.GroupSel = kRelGroupAllWithOld;
  Fill();
  EXPECT_EQ(RelGroupDialogIndex(book.Relaties[oud].Categorie), 12);
  EXPECT_EQ(RelGroupDialogIndex(7), 7);
  test::CountingListener heard(book);
  g.MarkRow(1);
  g.MarkRow(2);
  EXPECT_EQ(SetMarkedRelatieGroup(book, g, rows, 12), 2);
  EXPECT_EQ(book.Relaties[1].Categorie, 99);
  EXPECT_EQ(book.Relaties[2].Categorie, 99);
  EXPECT_EQ(book.Relaties[3].Categorie, 0);
  EXPECT_EQ(SetMarkedRelatieGroup(book, g, rows, 3), 2);
  EXPECT_EQ(book.Relaties[1].Categorie, 3);
  EXPECT_EQ(heard.kinds[TRecordKind::Counterparties], 2);
}

TEST_F(RelOverzicht, MailAndWebsiteNeedAnAddressAndSayWhenThereIsNone) {
  KVRelaties r;
  const struct {
    const char* mail;
    const char* expected;
  } mails[] = {{"", ""}, {"jan.voorbeeld.nl", ""}, {"jan@voorbeeld.nl", "jan@voorbeeld.nl"}};
  for (const auto& c : mails) {
    host.Clear();
    r.Email = c.mail;
    EXPECT_EQ(RelMailAddress(r), c.expected) << c.mail;
    if (*c.expected == 0) {
      ASSERT_EQ(host.Count(), 1u) << c.mail;
      EXPECT_EQ(host.LastBox().message, "De geselecteerde relatie heeft geen (geldig) e-mailadres!");
    } else {
      EXPECT_EQ(host.Count(), 0u);
    }
  }
  host.Clear();
  EXPECT_EQ(RelWebsite(r), "");
  EXPECT_EQ(host.LastBox().message, "De geselecteerde relatie heeft geen website!");
  host.Clear();
  r.Website = "www.voorbeeld.nl";
  EXPECT_EQ(RelWebsite(r), "www.voorbeeld.nl");
  EXPECT_EQ(host.Count(), 0u);
}

}  // namespace
}  // namespace kv
