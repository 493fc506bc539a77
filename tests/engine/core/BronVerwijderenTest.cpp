// Removing sources: taking one out of the current book year, deleting one from the book with
// every reference renumbered, refusals, several sources at once, and the questions before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalanceFixture.h"
#include "engine/core/KZBronVerwijderen.h"

namespace kv {
namespace {

// Exercises the removal of sources from a book and the questions asked before it. Verwijderbron
// either refuses, takes a source out of the session's current book year, or deletes it from the
// book when no other year needs it. A deletion moves the later sources down one number, so the
// records that refer to them have to move along. Each test builds a small book, calls the removal
// and then reads back the tables, the boxes shown by the host and the recorded worksheet calls.
// The fixed day separates past bookings from future ones.
const TDateTime kBronVerwijderenToday = EncodeDate(2024, 6, 15);

class BronVerwijderen : public BalanceFixture {
protected:
  BronVerwijderen() : BalanceFixture(kBronVerwijderenToday, 2023, 2024) {
    // Removal works on the current book year, so the result of each test depends on this value;
    // some tests change it to 2023.
    session.CurBoekjaar = 2024;
  }

  // The worksheet, recorded.
  class Werkblad : public TBronVerwijderWerkblad {
  public:
    // Keeps a reference to the fixture's list, so clearing that list also empties what this
    // recorder has written down.
    explicit Werkblad(std::vector<std::string>& calls) : calls_(calls) {}
    void SizeWerkblad() override { calls_.push_back("size"); }
    void MaakJaarButtons(int year) override { calls_.push_back("buttons " + std::to_string(year)); }
    void DrawVerbindingen(int year) override { calls_.push_back("verbindingen " + std::to_string(year)); }

  private:
    std::vector<std::string>& calls_;
  };

  // An empty book of the years 2023 and 2024 again, for the next case of a table.
  void Reset() {
    book.Clear();
    // Clear sets the first book year back to 0, so the years must be given again before sources
    // are built.
    book.FirstBoekjaar = 2023;
    book.LastBoekjaar = 2024;
    host.Clear();
    calls.clear();
  }
  // Sources 1..n named "B1".."Bn", bank accounts active in both years.
  void Bronnen(int n) {
    // The names match the source numbers only when the book is still empty. Later checks use the
    // names to see which sources are left after renumbering.
    for (int i = 1; i <= n; ++i) build.Bron("B" + std::to_string(i), 1);
  }
  bool Remove(std::vector<int32_t> sources, bool refuseFundSources = true) {
    // Entry 0 of the selection is a placeholder; the chosen sources start at entry 1. The list is
    // taken by value, so the caller does not see the changes the removal makes to it.
    sources.insert(sources.begin(), 0);
    return Verwijderbron(book, session, sources, refuseFundSources, werkblad);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    // Walking the table skips entry 0, so the first name returned is that of source 1.
    for (const WBronnen& b : book.Bronnen) out.push_back(b.Naam);
    return out;
  }
  int Verbinding(int year, int van, int naar) {
    WVerbindingen v;
    v.Jaar = static_cast<uint16_t>(year);
    v.VanBron = static_cast<uint16_t>(van);
    v.NaarBron = static_cast<uint16_t>(naar);
    return book.Verbindingen.Add(v);
  }
  int AutoOS(int year, int van, int naar, const std::string& naam) {
    AutoOverschrijvingen a;
    a.Jaar = static_cast<uint16_t>(year);
    a.VanBron = static_cast<uint16_t>(van);
    a.NaarBron = static_cast<uint16_t>(naar);
    a.Omschrijving = naam;
    return book.AutoWOS.Add(a);
  }

  // Declared before werkblad, which takes a reference to it when the fixture is built.
  std::vector<std::string> calls;
  Werkblad werkblad{calls};
};

TEST_F(BronVerwijderen, UsedInAnEarlierYearOnlyLeavesTheCurrentYear) {
  Bronnen(3);
  // This booking in 2023 is what keeps source 2 in the book; in 2024 nothing is booked on it, so
  // it may leave that year.
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(2, 3, EncodeDate(2023, 3, 1), 10)));
  const int g2023 = groepen.Groep("Spaarpotten", 2023, {1, 2});
  const int g2024 = groepen.Groep("Spaarpotten", 2024, {1, 2, 3});
  AutoOS(2023, 2, 1, "oud");
  AutoOS(2024, 1, 2, "nu");
  AutoOS(2024, 1, 3, "blijft");
  Verbinding(2024, 2, 3);
  Verbinding(2023, 2, 3);

  EXPECT_TRUE(Remove({2}));

  EXPECT_EQ(book.Bronnen.Count(), 3);
  EXPECT_FALSE(book.Bronnen[2].ActiveIn(2024));
  EXPECT_TRUE(book.Bronnen[2].ActiveIn(2023));
  EXPECT_EQ(book.Groepen[g2024].AantalLeden, 2);
  // Members of a group count from 0, unlike the record tables. With source 2 gone from {1, 2, 3},
  // source 3 moves up to position 1. The group of 2023 keeps both its members.
  EXPECT_EQ(book.Groepen[g2024].Bronnr[1], 3);
  EXPECT_EQ(book.Groepen[g2023].AantalLeden, 2);
  ASSERT_EQ(book.AutoWOS.Count(), 2);
  // Only the automatic transfer that is both of 2024 and on source 2 is dropped. The one of 2023
  // stays although it uses the same source.
  EXPECT_EQ(book.AutoWOS[1].Omschrijving, "oud");
  EXPECT_EQ(book.AutoWOS[2].Omschrijving, "blijft");
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].Jaar, 2023);
  EXPECT_EQ(calls, (std::vector<std::string>{"size", "buttons 2024", "verbindingen 2024"}));
  EXPECT_EQ(host.Count(), 0u);
}

TEST_F(BronVerwijderen, ActiveInAnotherYearOnlyLeavesTheCurrentYear) {
  Bronnen(2);
  // No transaction uses source 2, but it is also active in 2023, and that alone is enough to keep
  // it in the book.
  EXPECT_TRUE(Remove({2}));
  EXPECT_EQ(book.Bronnen.Count(), 2);
  EXPECT_FALSE(book.Bronnen[2].ActiveIn(2024));
  // Now that it belongs to 2023 alone, removing it there deletes it from the book.
  session.CurBoekjaar = 2023;
  EXPECT_TRUE(Remove({2}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"B1"}));
}

TEST_F(BronVerwijderen, UnusedSourceIsDeletedAndEveryLaterNumberMovesDown) {
  Bronnen(6);
  // Active in 2024 only and without transactions, so nothing keeps it in the book and the removal
  // becomes a real deletion.
  const int weg = build.Bron("Weg", 1, {2024});  // source 7
  build.Bron("Na", 1);                           // source 8, becomes 7
  const int fonds = build.Fonds("Fonds");        // sources 9..12, become 8..11
  // The next three transactions go to three separate places: the list, the future transactions and
  // the undo store. Each has to be renumbered on its own, so that source 8 reads 7 afterwards.
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(8, 3, EncodeDate(2024, 2, 1), 10, "listed")));
  AddToekWOS(book, BookBuilder::Tx(8, 6, EncodeDate(2024, 8, 1), 20, "future"));
  StoreOrigWOS(book, BookBuilder::Tx(3, 8, EncodeDate(2024, 2, 2), 30, "undo"));

  AutoOS(2024, weg, 8, "drops");
  AutoOS(2024, 8, 2, "shifts");
  WBezittingen bez;
  bez.VanBron = weg;
  bez.NaarBron = 8;
  book.Bezittingen.Add(bez);
  ImportLabel label;
  label.BronNummer = weg;
  book.ImportLabels.Add(label);
  label.BronNummer = 8;
  book.ImportLabels.Add(label);
  // A value like 20003 must come through unchanged, although it is higher than the removed number.
  // Source 9 on the other side does move down, to 8.
  Verbinding(2024, 20003, 9);
  Verbinding(2024, weg, 1);
  WSelecties sel;
  sel.VanBron = weg;
  sel.NaarBron = 8;
  book.Selecties.Add(sel);
  const int g = groepen.Groep("Alles", 2024, {1, weg, 8});
  WFormula f;
  f.TermCount = 3;
  f.Terms[0].Type = 1;
  f.Terms[0].TypeNummer = weg;
  f.Terms[1].Type = 1;
  f.Terms[1].TypeNummer = 8;
  f.Terms[2].Type = 2;  // a group term keeps its number
  // Has to be higher than the removed 7: if group terms were renumbered like source terms, this
  // would wrongly become 8.
  f.Terms[2].TypeNummer = 9;
  book.Formules.Add(f);
  WDigiDoc doc;
  doc.VanBron = 8;
  doc.NaarBron = weg;
  book.DigiDocs.Add(doc);
  Budget budget;
  budget.Bronnummer = static_cast<uint16_t>(weg);
  // Links this budget line to the remark numbered 5 below. The line goes with its source, and the
  // remark must go too; 0 in the second line means it has no remark.
  budget.OpmerkingNummer = 5;
  book.Budgetten.Add(budget);
  budget.Bronnummer = 8;
  budget.OpmerkingNummer = 0;
  book.Budgetten.Add(budget);
  WOSRemark remark;
  remark.Nummer = 5;
  book.WOSRemarks.Add(remark);
  WAuto car;
  car.BrandstofverbruikBron = weg;
  car.FinancieringBron = 8;
  car.VerzekeringBron = 2;
  book.Autos.Add(car);

  book.WOS.WalkTable();  // made before, so it must follow the renumbering
  EXPECT_TRUE(Remove({weg}));

  EXPECT_EQ(book.Bronnen.Count(), 11);
  EXPECT_EQ(book.Bronnen[7].Naam, "Na");
  EXPECT_EQ(book.FirstWOS()->VanBron, 7);
  EXPECT_EQ(book.FirstWOS()->NaarBron, 3);
  EXPECT_TRUE(book.WOS.WalkTableMatchesList());
  EXPECT_EQ(book.ToekWOS[1]->VanBron, 7);
  EXPECT_EQ(book.UndoWOSFirst()->NaarBron, 7);
  EXPECT_EQ(book.Belfondsen[fonds].BronNr, 8);
  // The fund's own numbers shift as well: its sources 9 to 12 are now 8 to 11, and the cost source
  // is the last of them.
  EXPECT_EQ(book.Belfondsen[fonds].KostenBronNr, 11);
  // References to a removed source are treated in two ways. Automatic transfers, import labels,
  // connections and budget lines are dropped whole. Possessions, selections, formula terms,
  // documents and cars stay, with the reference set to 0.
  ASSERT_EQ(book.AutoWOS.Count(), 1);
  EXPECT_EQ(book.AutoWOS[1].Omschrijving, "shifts");
  EXPECT_EQ(book.AutoWOS[1].VanBron, 7);
  EXPECT_EQ(book.Bezittingen[1].VanBron, 0);
  EXPECT_EQ(book.Bezittingen[1].NaarBron, 7);
  ASSERT_EQ(book.ImportLabels.Count(), 1);
  EXPECT_EQ(book.ImportLabels[1].BronNummer, 7);
  ASSERT_EQ(book.Verbindingen.Count(), 1);
  EXPECT_EQ(book.Verbindingen[1].VanBron, 20003);
  EXPECT_EQ(book.Verbindingen[1].NaarBron, 8);
  EXPECT_EQ(book.Selecties[1].VanBron, 0);
  EXPECT_EQ(book.Selecties[1].NaarBron, 7);
  EXPECT_EQ(book.Groepen[g].AantalLeden, 2);
  EXPECT_EQ(book.Groepen[g].Bronnr[0], 1);
  EXPECT_EQ(book.Groepen[g].Bronnr[1], 7);
  EXPECT_EQ(book.Formules[1].Terms[0].TypeNummer, 0);
  EXPECT_EQ(book.Formules[1].Terms[1].TypeNummer, 7);
  EXPECT_EQ(book.Formules[1].Terms[2].TypeNummer, 9);
  EXPECT_EQ(book.DigiDocs[1].VanBron, 7);
  EXPECT_EQ(book.DigiDocs[1].NaarBron, 0);
  ASSERT_EQ(book.Budgetten.Count(), 1);
  EXPECT_EQ(book.Budgetten[1].Bronnummer, 7);
  EXPECT_EQ(book.WOSRemarks.Count(), 0);  // the dropped budget line's remark
  EXPECT_EQ(book.Autos[1].BrandstofverbruikBron, 0);
  EXPECT_EQ(book.Autos[1].FinancieringBron, 7);
  EXPECT_EQ(book.Autos[1].VerzekeringBron, 2);
}

TEST_F(BronVerwijderen, SettingsFollowTheNumbering) {
  struct Case {
    int before;
    int standard;  // Standardbron after source 3 left
    int other;     // an import default or the cross-posting source
  } cases[] = {{2, 2, 2}, {3, 1, 0}, {5, 4, 4}, {0, 0, 0}};
  for (const Case& c : cases) {
    Reset();
    Bronnen(5);
    // Without its year 2023 the source is active in 2024 only, so it is deleted and the numbers
    // really shift.
    book.Bronnen[3].SubPagina[YearSlot(2023)] = 0;
    TOpties& o = book.Opties;
    o.Standardbron = o.DefaultBankRekImportBron = o.DefaultVanBronImportBron = o.DefaultNaarBronImportBron =
        o.KruisPostBron = c.before;

    ASSERT_TRUE(Remove({3}));

    EXPECT_EQ(o.Standardbron, c.standard) << c.before;
    for (int32_t v : {o.DefaultBankRekImportBron, o.DefaultVanBronImportBron, o.DefaultNaarBronImportBron,
                      o.KruisPostBron})
      EXPECT_EQ(v, c.other) << c.before;
  }
}

TEST_F(BronVerwijderen, TwoSourcesInOneCallRemoveTheRightOnes) {
  Bronnen(8);
  for (int s : {4, 7}) book.Bronnen[s].SubPagina[YearSlot(2023)] = 0;
  std::vector<int32_t> sources = {0, 4, 7};

  // Called directly and not through Remove, because the test needs the list as the call leaves it.
  // Once 4 is gone, B7 has number 6 and B8 has number 7; a second step that still used 7 would
  // delete B8.
  EXPECT_TRUE(Verwijderbron(book, session, sources, true, werkblad));

  EXPECT_EQ(Names(), (std::vector<std::string>{"B1", "B2", "B3", "B5", "B6", "B8"}));
  EXPECT_EQ(sources[2], 6);  // the source that was 7 when it was chosen
}

TEST_F(BronVerwijderen, RefusalsSayWhyAndChangeNothing) {
  struct Case {
    const char* name;
    int year;
    TDateTime date;  // of a transaction on the source; 0 for none
    bool future;
    bool fund;
  } cases[] = {
      {"a transaction this year", 2024, EncodeDate(2024, 2, 1), false, false},
      {"a future transaction this year", 2024, EncodeDate(2024, 9, 1), true, false},
      {"last book year, a future one in the next year", 2024, EncodeDate(2025, 1, 10), true, false},
      {"a fund source", 2024, 0, false, true},
  };
  for (const Case& c : cases) {
    Reset();
    Bronnen(2);
    int s = 2;
    // A fund source is refused even though no transaction uses it: being part of the fund is
    // enough.
    if (c.fund) s = book.Belfondsen[build.Fonds("Fonds")].KoersBronNr;
    if (c.date != 0) {
      Overschrijvingen t = BookBuilder::Tx(1, s, c.date, 5);
      if (c.future)
        AddToekWOS(book, t);
      else
        ASSERT_TRUE(InsertWOS(book, session, t));
    }
    // Count and name are read before the call, so that they can be compared with the book after
    // the refusal.
    const int count = book.Bronnen.Count();
    const std::string naam = book.Bronnen[s].Naam;

    EXPECT_FALSE(Remove({s})) << c.name;

    EXPECT_EQ(book.Bronnen.Count(), count) << c.name;
    EXPECT_TRUE(book.Bronnen[s].ActiveIn(2024)) << c.name;
    EXPECT_EQ(host.Messages(),
              std::vector<std::string>{"De Bron \"" + naam +
                                       "\" is nog in gebruik (overschrijving of toekomstige overschrijving) of is "
                                       "onderdeel van een beleggingsfonds! De bron kan niet verwijderd worden!"})
        << c.name;
    // The worksheet is still resized and its connections redrawn after a refusal, but the year
    // buttons are not rebuilt.
    EXPECT_EQ(calls, (std::vector<std::string>{"size", "verbindingen 2024"})) << c.name;
  }
}

TEST_F(BronVerwijderen, FundSourcesGoWhenTheFundEditorAsks) {
  Bronnen(1);
  const int fonds = build.Fonds("Fonds");
  const int koers = book.Belfondsen[fonds].KoersBronNr;
  // Leaves the source active in 2024 only, so the removal deletes it and the fund's later sources
  // have to shift.
  for (int y : {2023, 2024}) book.Bronnen[koers].SubPagina[YearSlot(y)] = y == 2024;
  EXPECT_TRUE(Remove({koers}, false));
  EXPECT_EQ(book.Bronnen.Count(), 4);
  // The dividend source followed the removed one directly and now has its number; the cost source
  // came two places after it and is now one after.
  EXPECT_EQ(book.Belfondsen[fonds].DividendBronNr, koers);
  EXPECT_EQ(book.Belfondsen[fonds].KostenBronNr, koers + 1);
}

TEST_F(BronVerwijderen, FutureTransactionBeyondTheBookYearsKeepsTheSourceInTheBook) {
  Bronnen(2);
  book.Bronnen[2].SubPagina[YearSlot(2024)] = 0;
  session.CurBoekjaar = 2023;  // not the last book year: the refusal does not look ahead
  AddToekWOS(book, BookBuilder::Tx(1, 2, EncodeDate(2025, 3, 1), 5));

  EXPECT_TRUE(Remove({2}));

  // The source is now active in no book year, yet it is kept: the transaction of 2025 still refers
  // to number 2, and deleting the source would leave that reference without a target.
  EXPECT_EQ(book.Bronnen.Count(), 2);
  EXPECT_FALSE(book.Bronnen[2].ActiveIn(2023));
  EXPECT_EQ(book.ToekWOS[1]->NaarBron, 2);
}

TEST_F(BronVerwijderen, UsageAndActivityByYearRange) {
  Bronnen(3);
  book.Bronnen[3].SubPagina[YearSlot(2024)] = 0;
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(1, 2, EncodeDate(2023, 5, 1), 5)));
  AddToekWOS(book, BookBuilder::Tx(3, 1, EncodeDate(2025, 1, 5), 5));

  // Listed and future transactions both count as use, on either side of the booking: source 2
  // receives in 2023 and source 3 pays in 2025.
  EXPECT_TRUE(BronUsedInYears(book, 2, 2023, 2023));
  EXPECT_FALSE(BronUsedInYears(book, 2, 2024, 2025));
  EXPECT_TRUE(BronUsedInYears(book, 3, 2025, 2025));
  EXPECT_FALSE(BronUsedInYears(book, 3, 2023, 2024));

  // The last argument is a year to leave out. Source 3 is active in 2023 only, so leaving out 2024
  // still finds 2023, while leaving out 2023 finds nothing.
  EXPECT_TRUE(BronActiefInAndereJaren(book, 3, 2023, 2024, 2024));
  EXPECT_FALSE(BronActiefInAndereJaren(book, 3, 2023, 2024, 2023));
  EXPECT_FALSE(BronActiefInAndereJaren(book, 1, 2024, 2023, 0));  // empty range
}

TEST_F(BronVerwijderen, DeleteBronWordsItsQuestionByMode) {
  Bronnen(2);
  ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(1, 2, EncodeDate(2023, 5, 1), 5)));
  struct Case {
    int bron;
    int mode;
    // The words depend on the mode. Mode 0 says deleted even for source 2, which would only leave
    // the year. Modes 1 and 2 say deactivated here, but mode 2 looks at the source: "Nieuw" below,
    // unused and active in 2024 only, is announced as deleted.
    const char* word;
  } cases[] = {{2, 0, "verwijderd"}, {2, 1, "gedeactiveerd in 2024"}, {2, 2, "gedeactiveerd in 2024"},
               {1, 2, "gedeactiveerd in 2024"}};
  for (const Case& c : cases) {
    host.Clear();
    host.Answer(mrNo);
    EXPECT_FALSE(DeleteBron(book, session, c.bron, true, c.mode, werkblad));
    EXPECT_EQ(host.LastBox().message,
              "De bron \"B" + std::to_string(c.bron) + "\" wordt " + c.word + "! Doorgaan?");
  }
  build.Bron("Nieuw", 1, {2024});
  host.Answer(mrNo);
  DeleteBron(book, session, 3, true, 2, werkblad);
  EXPECT_EQ(host.LastBox().message, "De bron \"Nieuw\" wordt verwijderd! Doorgaan?");
  // Each answer so far was No, so the removal never started and the worksheet was not touched.
  EXPECT_TRUE(calls.empty());

  host.Answer(mrYes);
  EXPECT_TRUE(DeleteBron(book, session, 3, true, 2, werkblad));
  EXPECT_EQ(book.Bronnen.Count(), 2);
  // No answer is prepared, because no question is asked. The booking of 2023 keeps source 2 in the
  // book.
  EXPECT_TRUE(DeleteBron(book, session, 2, false, 0, werkblad));  // without asking: only out of 2024
  EXPECT_FALSE(book.Bronnen[2].ActiveIn(2024));
}

TEST_F(BronVerwijderen, DeleteSelectedBronnenChoosesThenAsks) {
  Bronnen(4);
  // Both sources are now active in 2024 only, so choosing them deletes them from the book.
  for (int s : {2, 3}) book.Bronnen[s].SubPagina[YearSlot(2023)] = 0;
  std::vector<std::string> lines;
  int chosen = 0;
  // Takes the place of the selection window. It captures chosen by reference, so the test can
  // change the number of chosen sources between calls.
  TChooseSelection kies = [&](std::vector<int32_t>& selection, int& count, const std::string& l1,
                          const std::string& l2) {
    lines = {l1, l2};
    selection = {0, 2, 3, 4};  // the chooser's array may hold more than it counts
    count = chosen;
    return true;
  };

  // The chooser returns true, but with a count of 0 there is nothing to remove, so the call ends
  // before it asks.
  EXPECT_FALSE(DeleteSelectedBronnen(book, session, kies, werkblad));  // none chosen: no question
  EXPECT_EQ(lines, (std::vector<std::string>{"Selecteer de bron(nen)", "die u wilt verwijderen."}));
  EXPECT_EQ(host.Count(), 0u);

  chosen = 2;
  host.Answer(mrNo);
  EXPECT_FALSE(DeleteSelectedBronnen(book, session, kies, werkblad));
  EXPECT_EQ(host.LastBox().message, "De geselecteerde bronnen worden verwijderd! Doorgaan?");
  EXPECT_EQ(book.Bronnen.Count(), 4);

  host.Answer(mrYes);
  EXPECT_TRUE(DeleteSelectedBronnen(book, session, kies, werkblad));
  // The count of 2 limits the selection to entries 1 and 2, sources 2 and 3. Source 4 is also in
  // the array but lies past the count, so B4 stays.
  EXPECT_EQ(Names(), (std::vector<std::string>{"B1", "B4"}));
}

}  // namespace
}  // namespace kv
