// The digital documents overview without its window: the views and the "Actief" and "Aflopend
// in 2 maanden" choices, the links table of one document, the documents an action works on,
// deleting and retyping them, the import of bracketed links from remarks (unique names, nothing
// made twice), and replacing a text in every document's links without regard to case.
#include <gtest/gtest.h>

#include "OverzichtTestUtil.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KVBookEvents.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVDigiDocOverzicht.h"

namespace kv {
namespace {

// Checks the documents overview on a book of 2024 in which today is fixed at 10 May 2024. Doc adds
// documents, Fill turns the choices in state into the grid and the row table, and Names or
// DigiDocsToActOn translate rows back into places in book.DigiDocs, which the type and delete
// actions take. The row table is as old as the last Fill, so a test that adds documents or changes
// a choice must fill again before it reads rows. Places and data rows count from 1, while
// possessions, transactions and recurring transactions point to a document by its DigiDocNr.
class DigiDocOverzicht : public OverzichtTest {
protected:
  DigiDocOverzicht() : w(2024, 2024, EncodeDate(2024, 5, 10)) {
    book.Events = &events;
    w.session.ValutaMode = 1;
    g.SortingAllowed = true;
    bank = w.build.Bron("Bank", 1);
    huis = w.build.Bron("Huis", 5);
    book.DigiDocSoorten[0] = "Algemeen";
    book.DigiDocSoorten[3] = "Polis";
  }
  // events is declared after w and so destroyed before it; without this reset the book would hold
  // a pointer to a dead object while w is torn down.
  ~DigiDocOverzicht() override { book.Events = nullptr; }

  // Returns the place in the list. The document's number comes from the book's running counter
  // instead, so it stays the same when a deletion moves the document to another place.
  int Doc(const char* naam, int nummer, TDateTime start = 0, TDateTime eind = 0) {
    WDigiDoc d;
    d.DigiDocNr = ++book.DigiDocIdCounter;
    d.Omschrijving = naam;
    d.JaarVolgNr = nummer;
    d.StartDatum = start;
    d.EindDatum = eind;
    return book.DigiDocs.Add(d);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> v;
    for (int r = 1; r <= rows.DocCount(); ++r) v.push_back(book.DigiDocs[DocIndexOfRow(rows, r)].Omschrijving);
    return v;
  }
  void Fill() { FillDigiDocGrid(book, w.session, state, g, rows); }

  TWereld w;
  // Bound to w.book, so w has to stay declared above it.
  Book& book = w.book;
  TBookEvents events;
  TDigiDocFormState state;
  TKVGridModel g{DutchFormatSettings()}, lg{DutchFormatSettings()};
  TDigiDocRows rows;
  int bank = 0, huis = 0;
};

TEST_F(DigiDocOverzicht, ActiveAndExpiringChoicesLookAtTodayAndTwoCalendarMonths) {
  const TDateTime today = w.session.Today();
  // An end date of today still counts as active and already as expiring; an end of yesterday falls
  // out of both choices.
  Doc("Vandaag", 1, today, today);
  Doc("Gisteren", 1, today - 10, today - 1);
  // The limit is 10 July: 49 days on is 28 June, inside it, and 70 days on is 19 July, outside it.
  Doc("Zeven weken", 1, today - 10, today + 49);
  Doc("Tien weken", 1, today - 10, today + 70);
  const struct {
    bool actief, aflopend;
    std::vector<std::string> shown;
  } cases[] = {
      {false, false, {"Vandaag", "Gisteren", "Zeven weken", "Tien weken"}},
      {true, false, {"Vandaag", "Zeven weken", "Tien weken"}},
      {false, true, {"Vandaag", "Zeven weken"}},
  };
  for (const auto& c : cases) {
    state.Actief = c.actief;
    state.Aflopend = c.aflopend;
    Fill();
    EXPECT_EQ(Names(), c.shown) << c.actief << c.aflopend;
  }
}

TEST_F(DigiDocOverzicht, EachViewFiltersOnItsOwnChoice) {
  const int a = Doc("A", 1);
  book.DigiDocs[a].VanBron = bank;
  const int b = Doc("B", 1);
  book.DigiDocs[b].NaarBron = bank;
  book.DigiDocs[b].DocumentType = 3;
  const int c = Doc("C", 1);
  book.DigiDocs[c].RelatieNr = 9;
  book.DigiDocs[c].VanBron = huis;
  // Source and relation stay filled in for the later views, where they must not count: with type 3
  // asked, A still matches the bank and C relation 9, yet only B is listed. The source view takes
  // a document from either side, A from the bank and B to it.
  const struct {
    int view, bron, relatie, type;
    std::vector<std::string> shown;
  } cases[] = {
      {dvNone, 0, 0, 0, {"A", "B", "C"}},
      {dvPerBron, bank, 0, 0, {"A", "B"}},
      {dvPerRelatie, bank, 9, 0, {"C"}},
      {dvPerType, bank, 9, 3, {"B"}},
  };
  for (const auto& k : cases) {
    state.View = k.view;
    state.Bron = k.bron;
    state.SelRelatieId = k.relatie;
    state.SelDocType = k.type;
    Fill();
    EXPECT_EQ(Names(), k.shown) << k.view;
  }
  // The state still holds the last case, so row 1 is B: type 3, a to source and no from source.
  Fill();
  EXPECT_EQ(Txt(g, 3, 1), "Polis");
  EXPECT_EQ(Txt(g, 4, 1), "") << "no from source";
  EXPECT_EQ(Txt(g, 5, 1), "Bank");
}

TEST_F(DigiDocOverzicht, LinksShowTheFileNameUnlessTheWholePathIsAsked) {
  EXPECT_EQ(DigiDocLinkCellText("C:\\Docs\\polis.pdf", false), "polis.pdf");
  // A forward slash separates folders just as a backslash does.
  EXPECT_EQ(DigiDocLinkCellText("docs/sub/bon.jpg", false), "bon.jpg");
  EXPECT_EQ(DigiDocLinkCellText("C:\\Docs\\polis.pdf", true), "C:\\Docs\\polis.pdf");
  EXPECT_EQ(DigiDocPeriodText(1), "Maanden");
  EXPECT_EQ(DigiDocPeriodText(7), "");
}

// The three links are added in the reverse of the expected order, so the table can't pass by
// merely following the order of adding.
TEST_F(DigiDocOverzicht, TheLinksTableListsTransactionsPossessionsAndRecurringInThatOrder) {
  const int d = Doc("Contract", 2024);
  const int id = book.DigiDocs[d].DigiDocNr;
  AutoOverschrijvingen a;
  a.Omschrijving = "Huur";
  a.Jaar = 2024;
  a.StartJaar = 2024;
  a.StartMaand = 2;
  a.StartDag = 1;
  a.DigiDocNr = static_cast<uint16_t>(id);
  book.AutoWOS.Add(a);
  WBezittingen p;
  p.Omschrijving = "Wasmachine";
  p.Aanschafwaarde = 600;
  p.DigiDocNr = static_cast<uint16_t>(id);
  // An unlinked possession takes place 1, which puts the linked one at place 2.
  book.Bezittingen.Add(WBezittingen{});
  book.Bezittingen.Add(p);
  w.Boek(bank, huis, EncodeDate(2024, 3, 1), 25);
  book.FirstWOS()->DigiDocNr = static_cast<uint16_t>(id);
  std::vector<TDigiDocLinkRow> links;
  FillDigiDocLinkGrid(book, w.session, id, lg, links);
  ASSERT_EQ(lg.GetRows(), 4);
  EXPECT_EQ(ColumnTexts(lg, 0), (std::vector<std::string>{"Type", "Overschrijving", "Bezitting",
                                                           "Automatische overschrijving"}));
  EXPECT_EQ(Txt(lg, 2, 2), "Wasmachine");
  EXPECT_EQ(links[2].Kind, dlBezitting);
  EXPECT_EQ(links[2].Ref, 2);
  // What Ref holds depends on Kind: a transaction gives its OSNummer, a possession or recurring
  // transaction its place in its own list. The entries run parallel to the grid rows, so the first
  // link is at index 1.
  EXPECT_EQ(links[1].Ref, book.FirstWOS()->OSNummer);
  EXPECT_EQ(links[3].Ref, 1);
  // GetCellText takes the row before the column, the reverse of Txt: this is row 3, column 1, the
  // start date of the recurring transaction.
  EXPECT_EQ(lg.GetCellText(ctmScreen, 3, 1), "01-02-2024");

  // A document nothing links to: one row "-" with today's date.
  const int lone = book.DigiDocs[Doc("Los", 1)].DigiDocNr;
  FillDigiDocLinkGrid(book, w.session, lone, lg, links);
  ASSERT_EQ(lg.GetRows(), 2);
  EXPECT_EQ(Txt(lg, 0, 1), "-");
  EXPECT_EQ(lg.GetCellText(ctmScreen, 1, 1), "10-05-2024");
  for (const int c : {2, 3, 4}) EXPECT_EQ(Txt(lg, c, 1), "");
  EXPECT_DOUBLE_EQ(Num(lg, 5, 1), 0);
  EXPECT_EQ(links[1].Kind, dlNone);
}

TEST_F(DigiDocOverzicht, ActionsTakeTheMarkedRowsOrElseTheHighlightedOne) {
  for (const char* n : {"A", "B", "C", "D"}) Doc(n, 1);
  const int linked = book.Bezittingen.Add(WBezittingen{});
  // The link goes by number, so it is read from the document at place 3, which is among those
  // deleted below.
  book.Bezittingen[linked].DigiDocNr = static_cast<uint16_t>(book.DigiDocs[3].DigiDocNr);
  Fill();
  // Nothing is marked yet, so the highlighted row 2 alone is acted on.
  g.SetCurrentCell(1, 2);
  g.CountMarkedRows();
  EXPECT_EQ(DigiDocsToActOn(g, rows), (std::vector<int>{2}));
  EXPECT_EQ(SetDigiDocsType(book, DigiDocsToActOn(g, rows), 3), 1);
  EXPECT_EQ(book.DigiDocs[2].DocumentType, 3);
  EXPECT_EQ(book.DigiDocs[1].DocumentType, 0);

  // The highlight is still on row 2, but B must survive: once rows are marked, the highlighted one
  // no longer counts.
  for (const int r : {1, 3, 4}) g.MarkRow(r);
  g.CountMarkedRows();
  // The answer has to be ready before the call, because DeleteDigiDocs asks its question while it
  // runs.
  host.Answer(mrYes);
  EXPECT_EQ(DeleteDigiDocs(book, DigiDocsToActOn(g, rows)), 3);
  EXPECT_EQ(host.LastBox().message, "Alle geselecteerde Digitale documenten worden verwijderd! Wilt u doorgaan?");
  ASSERT_EQ(book.DigiDocs.Count(), 1);
  EXPECT_EQ(book.DigiDocs[1].Omschrijving, "B");
  EXPECT_EQ(book.Bezittingen[linked].DigiDocNr, 0) << "the possession lost its link";
  host.Clear();
}

TEST_F(DigiDocOverzicht, PossessionLinksBecomeDocumentsOnce) {
  const auto add = [&](const char* naam, const char* opmerking) {
    WBezittingen p;
    p.Omschrijving = naam;
    p.Aanschafwaarde = 450;
    p.Datum = EncodeDate(2021, 4, 2);
    p.VanBron = bank;
    p.Opmerkingen = opmerking;
    return book.Bezittingen.Add(p);
  };
  const int first = add("Wasmachine", "bon [C:\\Bonnen\\was.pdf] en [C:\\Bonnen\\garantie.pdf]");
  const int second = add("Wasmachine", "[D:\\was2.pdf]");
  const int none = add("Stoel", "zonder bijlage");
  // Counts documents, not links: two bracketed paths in one remark share a document, filling Link1
  // and Link2 in the order they are written.
  EXPECT_EQ(ImportBezLinks(book), 2);
  ASSERT_EQ(book.DigiDocs.Count(), 2);
  const WDigiDoc& d1 = book.DigiDocs[1];
  EXPECT_EQ(d1.Omschrijving, "Wasmachine");
  EXPECT_EQ(d1.JaarVolgNr, 2021);
  EXPECT_EQ(d1.Link1, "C:\\Bonnen\\was.pdf");
  EXPECT_EQ(d1.Link2, "C:\\Bonnen\\garantie.pdf");
  EXPECT_EQ(d1.Link3, "");
  EXPECT_DOUBLE_EQ(d1.Bedrag, 450);
  EXPECT_EQ(d1.StartDatum, EncodeDate(2021, 4, 2));
  EXPECT_EQ(d1.EindDatum, EncodeDate(2021, 4, 2));
  EXPECT_EQ(d1.PeriodeCounter, 1);
  EXPECT_EQ(d1.VanBron, bank);
  EXPECT_EQ(book.DigiDocs[2].Omschrijving, "Wasmachine #2");
  EXPECT_EQ(book.Bezittingen[first].DigiDocNr, d1.DigiDocNr);
  EXPECT_EQ(book.Bezittingen[second].DigiDocNr, book.DigiDocs[2].DigiDocNr);
  EXPECT_EQ(book.Bezittingen[none].DigiDocNr, 0);
  // The remark keeps its brackets, so the second run below meets the same links again and still
  // has to make nothing.
  EXPECT_EQ(book.Bezittingen[first].Opmerkingen, "bon [C:\\Bonnen\\was.pdf] en [C:\\Bonnen\\garantie.pdf]");
  EXPECT_EQ(ImportBezLinks(book), 0) << "a second run makes nothing";
  EXPECT_EQ(book.DigiDocs.Count(), 2);
}

TEST_F(DigiDocOverzicht, TransactionAndRecurringLinksNameTheirDocuments) {
  const int winkel = w.build.Bron("Winkel", 6);
  w.Boek(bank, winkel, EncodeDate(2024, 2, 3), 80);
  book.FirstWOS()->OpmerkingNummer = StoreRemark(book, 0, "[bon.pdf]");
  w.Boek(huis, winkel, EncodeDate(2024, 2, 4), 10);
  // Two bracketed names without a space between them are still one document's links, so this
  // transaction adds just one to the count of 2.
  book.FirstWOS()->Next()->OpmerkingNummer = StoreRemark(book, 0, "[a.pdf][b.pdf]");
  AutoOverschrijvingen a;
  a.Omschrijving = "Verzekering";
  a.Jaar = 2024;
  a.StartJaar = 2024;
  a.StartMaand = 1;
  a.StartDag = 1;
  a.PerMaand = 1;
  a.PerX = 3;
  a.OpmerkingNummer = StoreRemark(book, 0, "[polis.pdf]");
  book.AutoWOS.Add(a);

  EXPECT_EQ(ImportOSLinks(book), 2);
  EXPECT_EQ(GetDigiDocText(book, book.FirstWOS()->DigiDocNr), "Winkel - 2024") << "named after the to source";
  EXPECT_EQ(GetDigiDocText(book, book.FirstWOS()->Next()->DigiDocNr), "Huis - 2024");
  EXPECT_EQ(ImportAOSLinks(book), 1);
  const WDigiDoc& d = book.DigiDocs[FindDigiDocIndex(book, book.AutoWOS[1].DigiDocNr)];
  EXPECT_EQ(d.Omschrijving, "Verzekering");
  // PerMaand 1 with PerX 3 arrives as PeriodeNr 1, shown as "Maanden" by DigiDocPeriodText, and
  // PeriodeCounter 3: every three months.
  EXPECT_EQ(d.PeriodeNr, 1);
  EXPECT_EQ(d.PeriodeCounter, 3);
  EXPECT_EQ(d.Link1, "polis.pdf");
  EXPECT_EQ(ImportOSLinks(book) + ImportAOSLinks(book), 0);
}

TEST_F(DigiDocOverzicht, AnImportStopsWhereADocumentNumberNoLongerFitsItsLinks) {
  WBezittingen p;
  p.Omschrijving = "TV";
  p.Opmerkingen = "[tv.pdf]";
  book.Bezittingen.Add(p);
  book.Bezittingen.Add(p);
  // The first document gets 65535, the highest number 16 bits hold. The next would be 65536, which
  // a 16-bit link field cuts to 0, the value for no document; the import stops there with one
  // error report and adds no second document.
  book.DigiDocIdCounter = 65534;
  host.ExpectErrorReports(1);
  EXPECT_EQ(ImportBezLinks(book), 1);
  EXPECT_EQ(book.Bezittingen[1].DigiDocNr, 65535);
  EXPECT_EQ(book.Bezittingen[2].DigiDocNr, 0) << "no number that the link field would cut";
  EXPECT_EQ(book.DigiDocs.Count(), 1);
  host.Clear();
}

TEST_F(DigiDocOverzicht, ReplacingInLinksIgnoresCaseInEveryDocument) {
  const int a = Doc("A", 1);
  book.DigiDocs[a].Link1 = "C:\\Oud\\a.pdf";
  // Holds the searched text twice in different case; both are replaced, and the rest of the link
  // keeps its spelling.
  book.DigiDocs[a].Link3 = "c:\\OUD\\c:\\oud\\x.pdf";
  const int b = Doc("B", 1);
  book.DigiDocs[b].Link2 = "E:\\elders\\b.pdf";
  std::string message;
  ASSERT_TRUE(ReplaceInDigiDocLinks(book, "c:\\oud", "D:\\nieuw", message));
  EXPECT_EQ(book.DigiDocs[a].Link1, "D:\\nieuw\\a.pdf");
  EXPECT_EQ(book.DigiDocs[a].Link3, "D:\\nieuw\\D:\\nieuw\\x.pdf");
  EXPECT_EQ(book.DigiDocs[b].Link2, "E:\\elders\\b.pdf");
  EXPECT_EQ(message, "C:\\OUD vervangen door D:\\nieuw");

  // 195 letters plus "AB" make 197; replacing two characters by ten would give 205, so five are
  // cut. The replacement itself begins with the searched text, so what was just inserted must not
  // be searched again.
  book.DigiDocs[b].Link1 = std::string(195, 'x') + "AB";
  ASSERT_TRUE(ReplaceInDigiDocLinks(book, "ab", "abcdefghij", message));
  EXPECT_EQ(book.DigiDocs[b].Link1.size(), 200u) << "cut to the link's room";

  // An empty search text and an empty replacement are both refused, so this function can't be used
  // to erase a piece of text from the links.
  for (const auto& [search, replacement] : {std::pair{"", "x"}, std::pair{"x", ""}}) {
    host.Clear();
    EXPECT_FALSE(ReplaceInDigiDocLinks(book, search, replacement, message));
    EXPECT_EQ(host.LastBox().message, "De tekst mag niet leeg zijn!");
  }
  // A replacement with a letter the book's code page lacks would make every link it changed name
  // another file: refused with the letter named, no link changed.
  host.Clear();
  // The bytes are UTF-8. The literal is split before the "d" because a hex escape takes in every
  // hex digit that follows, and "d" is one.
  EXPECT_FALSE(ReplaceInDigiDocLinks(book, "D:\\nieuw", "D:\\\xC5\x81\xC3\xB3" "d\xC5\xBA", message));
  EXPECT_NE(host.LastBox().message.find("bevat de letter \"\xC5\x81\""), std::string::npos) << host.LastBox().message;
  EXPECT_EQ(book.DigiDocs[a].Link1, "D:\\nieuw\\a.pdf");
  host.Clear();
}

TEST_F(DigiDocOverzicht, WordsKeepTheViewsButNeverTheDateChoices) {
  TFormDataEntry entry{};
  TDigiDocFormState s;
  // An entry not in use gives false but still fills the state with defaults: the view per source,
  // on the source passed in.
  EXPECT_FALSE(ReadDigiDocFormData(entry, s, huis));
  EXPECT_EQ(s.View, dvPerBron);
  EXPECT_EQ(s.Bron, huis);
  EXPECT_TRUE(s.ShowSources);
  s.View = dvPerType;
  s.SelDocType = 3;
  s.SelRelatieId = 12;
  s.FullPath = true;
  s.ShowSources = false;
  s.Widths[4] = 5;
  s.Widths[7] = 150;
  s.Actief = true;
  // The in-use mark is set here by hand, ahead of the write, so that the entry reads back as
  // valid.
  entry[kFdInUse] = 1;
  WriteDigiDocFormData(entry, s);
  TDigiDocFormState back;
  ASSERT_TRUE(ReadDigiDocFormData(entry, back, bank));
  EXPECT_EQ(back.View, dvPerType);
  EXPECT_EQ(back.SelDocType, 3);
  EXPECT_EQ(back.SelRelatieId, 12);
  EXPECT_TRUE(back.FullPath);
  EXPECT_FALSE(back.ShowSources);
  // The stored 5 is replaced by the column's default of 80, so a column can't come back too narrow
  // to see, while 150 is kept.
  EXPECT_EQ(back.Widths[4], 80) << "a width of 10 or less";
  EXPECT_EQ(back.Widths[7], 150);
  EXPECT_FALSE(back.Actief);
}

}  // namespace
}  // namespace kv
