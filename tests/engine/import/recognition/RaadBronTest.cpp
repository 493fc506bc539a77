// The guess of the other source of an import line: the standard rules, the score method, the
// description comparison and cross-posting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "RecognitionFixture.h"
#include "engine/core/KVOverschrijvingen.h"
#include "engine/import/KVImpFormCommands.h"
#include "engine/import/recognition/KVBronScoreDetails.h"
#include "engine/import/recognition/KVBronScores.h"
#include "engine/import/recognition/KVLevenshtein.h"

namespace kv {
namespace {

class RaadBronTest : public RecognitionFixture {};

// The index follows the book's change counter: rebuilt once after each change the engine stores
// (a source's account, its labels, a counterparty, a booking, a delete), not after look-ups;
// a booking it was told of (NoteInserted) keeps it without a rebuild.
TEST_F(RaadBronTest, TheIndexIsRebuiltAfterAChangeAndNotOtherwise) {
  const int energie = build.Bron("Energie", 4);
  TRecognitionIndex index;
  index.Ensure(book);
  ASSERT_EQ(index.Builds(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ZoekTekst(book, "ENERGIE MEI", 2026, &index), energie);
    index.Ensure(book);
  }
  EXPECT_EQ(index.Builds(), 1) << "look-ups change nothing";

  struct Case {
    const char* change;
    std::function<void()> run;
    std::function<bool()> seen;  // the rebuilt index knows the change
  } cases[] = {
      {"a source's account", [&] { ASSERT_TRUE(StoreBronRekeningnummer(book, energie, "NL91ABNA0417164300")); },
       [&] { return index.BronnenMetRekening(417164300) != nullptr; }},
      {"a source's labels", [&] { StoreImpLabels(book, energie, {"", "ENECO"}); },
       [&] { return index.LabelRuns().size() == 1; }},
      {"a counterparty", [&] { ASSERT_GT(FindOrAddImportedRelatie(book, "Eneco", "333333333", ""), 0); },
       [&] { return index.RelatieMetRekening(333333333) != 0; }},
      {"a booking", [&] { ASSERT_TRUE(InsertWOS(book, session, BookBuilder::Tx(bank, energie, EncodeDate(2026, 5, 2), 40))); },
       [&] { return index.WOSMetNummer(book, book.FirstWOS()->OSNummer) == book.FirstWOS(); }},
      {"a delete", [&] { ASSERT_TRUE(DeleteWOS(book, book.FirstWOS(), true, true, false)); },
       [&] { return book.FirstWOS() == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const int builds = index.Builds();
    c.run();
    index.Ensure(book);
    EXPECT_EQ(index.Builds(), builds + 1);
    index.Ensure(book);
    EXPECT_EQ(index.Builds(), builds + 1);
    EXPECT_TRUE(c.seen());
  }

  Overschrijvingen t = BookBuilder::Tx(bank, energie, EncodeDate(2026, 5, 3), 41);
  const WOSPointer x = InsertWOSBlock(book, session, t);
  ASSERT_NE(x, nullptr);
  const int builds = index.Builds();
  index.NoteInserted(book, x);
  index.Ensure(book);
  EXPECT_EQ(index.Builds(), builds) << "a booking the index followed";
  EXPECT_EQ(index.WOSMetNummer(book, x->OSNummer), x);
}

TEST_F(RaadBronTest, StandardStopsAtTheCounterAccountEvenWhenAnotherSourcesLabelMatches) {
  const int energie = build.Bron("Energie", 4);
  book.Bronnen[energie].Rekeningnummer = 222222222;
  const int eneco = build.Bron("Eneco", 6);
  Labels(eneco, {"ENECO"});
  ImportRec rec = Line("ENECO TERMIJN MEI");
  rec.TegenRekNr = 222222222;
  const TBronHerkenning r = Raad(rec, Std());
  EXPECT_EQ(r.Bron, energie);
  EXPECT_EQ(boxes.NaarBron, energie);
  EXPECT_EQ(r.Uitleg.Tekst[1], "222222222");
  EXPECT_EQ(r.Uitleg.Tekst[7], "");
  EXPECT_EQ(r.Uitleg.GevondenBron, "Energie");
  // Without the counter account the label decides, on line 7.
  rec.TegenRekNr = 0;
  const TBronHerkenning l = Raad(rec, Std());
  EXPECT_EQ(l.Bron, eneco);
  EXPECT_EQ(l.Uitleg.Tekst[1], "");
  EXPECT_EQ(l.Uitleg.Tekst[7], "ENECO");
}

TEST_F(RaadBronTest, StandardRulesInTheirOrder) {
  const int gas = build.Bron("Gas", 4);
  const int sparen = build.Bron("Spaarrekening", 1);
  book.Bronnen[sparen].IBANRekeningnummer = "NL12 RABO 0333 3333 33";
  const int kapper = build.Bron("Kapper", 6);
  const int overig = build.Bron("Overig", 6);
  book.Opties.DefaultNaarBronImportBron = overig;

  // 5: the source the line names.
  ImportRec rec = Line("HAAR KNIPPEN");
  rec.Rubriek = "gas";
  EXPECT_EQ(Raad(rec, Std()).Uitleg.Tekst[5], "Gas");
  EXPECT_EQ(boxes.NaarBron, gas);
  // 6: an account in the description, written with separators.
  rec = Line("OVERBOEKING NAAR NL12RABO-0333.333333 KAPPER");
  TBronHerkenning r = Raad(rec, Std());
  EXPECT_EQ(r.Bron, sparen);
  EXPECT_EQ(r.Uitleg.Tekst[6], "NL12 RABO 0333 3333 33");
  // 8: a source's name.
  r = Raad(Line("bij de kapper"), Std());
  EXPECT_EQ(r.Bron, kapper);
  EXPECT_EQ(r.Uitleg.Tekst[8], "Kapper");
  // 10: the standard to-source of debit lines.
  r = Raad(Line("ONBEKEND"), Std());
  EXPECT_EQ(r.Bron, overig);
  EXPECT_EQ(r.Uitleg.Tekst[10], "Overig");
  // Nothing and no standard source: the box is left empty.
  book.Opties.DefaultNaarBronImportBron = 0;
  r = Raad(Line("ONBEKEND"), Std());
  EXPECT_EQ(r.Bron, 0);
  EXPECT_EQ(boxes.NaarBron, 0);
  EXPECT_EQ(r.Uitleg.GevondenBron, "");
}

TEST_F(RaadBronTest, MandateOfARecurringTransactionDecidesOnlyWhenItsOtherSideIsTheBox) {
  const int huur = build.Bron("Huur", 4);
  const int verzekering = build.Bron("Verzekering", 4);
  Labels(verzekering, {"MANDAAT-7"});
  AutoOverschrijvingen a;
  a.Jaar = 2026;
  a.VanBron = static_cast<uint16_t>(bank);
  a.NaarBron = static_cast<uint16_t>(huur);
  a.Omschrijving = "Huur woning";
  a.MandaatID = "mandaat-7";
  book.AutoWOS.Add(a);
  ImportRec rec = Line("INCASSO");
  rec.MachtigingID = "MANDAAT-7";
  TBronHerkenning r = Raad(rec, Std());
  EXPECT_EQ(r.Bron, huur);
  EXPECT_EQ(r.Uitleg.Tekst[2], "Huur woning");
  EXPECT_EQ(r.Uitleg.Caption[2], "2. Machtiging ID = Machtiging ID Autom.Over.:");
  EXPECT_TRUE(r.Scores[static_cast<std::size_t>(huur)].MachtigingViaAOS);
  // Another bank account in the box: the label search on the mandate follows.
  const int tweede = build.Bron("Tweede rekening", 1);
  boxes = {tweede, 0};
  r = RaadBron2(book, session, rec, "", Std(), boxes);
  EXPECT_EQ(r.Bron, verzekering);
  EXPECT_EQ(r.Uitleg.Tekst[2], "MANDAAT-7 = MANDAAT-7");
  EXPECT_EQ(r.Uitleg.Caption[2], "2. Machtiging ID = importeerlabel:");
}

TEST_F(RaadBronTest, AGivenSourceOnTheGuessedSideBypassesEveryRule) {
  const int salaris = build.Bron("Salaris", 3);
  const int gegeven = build.Bron("Bonus", 3);
  book.Bronnen[salaris].Rekeningnummer = 222222222;
  ImportRec rec = Line("SALARIS", 2000, true);
  rec.TegenRekNr = 222222222;
  rec.VanBron = gegeven;
  for (const TBronHerkenningOpties& o : {Std(), Score()}) {
    const TBronHerkenning r = Raad(rec, o);
    EXPECT_EQ(r.Bron, gegeven);
    EXPECT_EQ(boxes.VanBron, gegeven);
    EXPECT_EQ(boxes.NaarBron, bank);
  }
  EXPECT_EQ(Raad(rec, Std()).Uitleg.Tekst[10], "Bonus");
  EXPECT_EQ(Raad(rec, Score()).Scores[1].StdBronHit, gegeven);
}

TEST_F(RaadBronTest, CrossPostingReplacesTheGuessOrWarnsWhenItsSourceIsInactive) {
  const int sparen = build.Bron("Spaarrekening", 1);
  book.Bronnen[sparen].Rekeningnummer = 333333333;
  const int kruis = build.Bron("Kruisposten", 0, {2020, 2021});
  book.Bronnen[sparen].Kruispost = 1;
  book.Bronnen[bank].Kruispost = 1;
  book.Opties.KruisPostBron = kruis;
  ImportRec rec = Line("NAAR SPAARREKENING", 50);
  rec.TegenRekNr = 333333333;
  TBronHerkenning r = Raad(rec, Std());
  EXPECT_EQ(r.Bron, sparen);
  EXPECT_TRUE(r.Uitleg.KruispostGetoond);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Kruispostbron \"Kruisposten\"  niet actief in 2026");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");

  book.Bronnen[kruis].SubPagina[YearSlot(2026)] = 1;
  r = Raad(rec, Score());
  EXPECT_EQ(r.Bron, kruis);
  EXPECT_EQ(boxes.NaarBron, kruis);
  EXPECT_EQ(r.LabelBron, kruis);
  EXPECT_TRUE(r.Uitleg.KruispostGetoond);
  EXPECT_EQ(host.Count(), 1u);
}

TEST(ScoreGewichten, DefaultsSavedFormAndTheWeightEdit) {
  const TScoreGewichten d = DefaultScoreGewichten();
  EXPECT_EQ(std::vector<int32_t>(d.begin() + 1, d.end()), (std::vector<int32_t>{100, 35, 20, 15, 10, 5, 4, 1, 1, 1}));
  const TScoreGewichten loaded = LoadScoreGewichten({100, 35, 20, 15, 10, 5, 4, 1, 1, 1});
  EXPECT_EQ(loaded[skMachtiging], 75);
  EXPECT_EQ(loaded[skIncassant], 50);
  EXPECT_EQ(LoadScoreGewichten({100, 35, 20, 15, 10, 5, 4, 1, 2, 1})[skMachtiging], 1);

  ScriptedDialogHost host;
  TScoreGewichten w = d;
  EXPECT_FALSE(ScoreGewichtExit(w, 25, "300"));
  EXPECT_EQ(host.LastBox().message, "Getal tussen 0 en 255 verwacht!");
  EXPECT_FALSE(ScoreGewichtExit(w, 25, "tien"));
  EXPECT_FALSE(ScoreGewichtExit(w, 25, "-1"));
  EXPECT_EQ(w[5], 10);
  EXPECT_TRUE(ScoreGewichtExit(w, 25, " 255 "));
  EXPECT_EQ(w[5], 255);
  EXPECT_EQ(host.Count(), 3u);
}

TEST_F(RaadBronTest, ScoreMethodAddsWeightsAndSortsEqualTotalsBySourceNumber) {
  const int energie = build.Bron("Energie", 4);
  book.Bronnen[energie].Rekeningnummer = 222222222;
  const int a = build.Bron("Winkel A", 6);
  const int b = build.Bron("Winkel B", 6);
  Labels(b, {"ENECO"});
  Labels(a, {"ENECO"});
  ImportRec rec = Line("ENECO TERMIJN");
  rec.TegenRekNr = 222222222;
  const TBronHerkenning r = Raad(rec, Score());
  EXPECT_EQ(r.Bron, energie);
  ASSERT_EQ(r.ScoreRijen, 3);
  EXPECT_EQ(r.Scores[1].ScoreBron, energie);
  EXPECT_EQ(r.Scores[1].ScoreTotaal, 100);
  EXPECT_TRUE(r.Scores[1].TegenRekNrHit);
  // Equal totals keep the order of the source numbers.
  EXPECT_EQ(r.Scores[2].ScoreBron, a);
  EXPECT_EQ(r.Scores[3].ScoreBron, b);
  EXPECT_EQ(r.Scores[2].ScoreTotaal, 10);
  EXPECT_EQ(r.ScoreButtonCaption, "Als nieuwe NaarBron selecteren");
}

TEST_F(RaadBronTest, ANotLabelNegatesTheTotalAndListsTheSourceLast) {
  const int a = build.Bron("Jumbo", 6);
  const int b = build.Bron("Retouren", 6);
  const int c = build.Bron("Boodschappen", 6);
  Labels(b, {"JUMBO", "NOT RETOUR"});
  Labels(c, {"JUMBO"});
  const TBronHerkenning r = Raad(Line("JUMBO RETOUR 12"), Score());
  // Jumbo: its name (5) is in the text; Retouren: label 10, negated; Boodschappen: label 10.
  EXPECT_EQ(r.Bron, c);
  ASSERT_EQ(r.ScoreRijen, 3);
  EXPECT_EQ(r.Scores[1].ScoreBron, c);
  EXPECT_EQ(r.Scores[2].ScoreBron, a);
  EXPECT_EQ(r.Scores[3].ScoreBron, b);
  EXPECT_EQ(r.Scores[3].ScoreTotaal, -10);
  EXPECT_EQ(r.Scores[3].LabelHits, "JUMBO;NOT RETOUR");
}

TEST_F(RaadBronTest, ScoreDetailsOfARowAndTakingItsSource) {
  const int a = build.Bron("Jumbo", 6);
  const int b = build.Bron("Retouren", 6);
  const int c = build.Bron("Boodschappen", 6);
  Labels(b, {"JUMBO", "NOT RETOUR"});
  Labels(c, {"JUMBO"});
  const TBronHerkenning r = Raad(Line("JUMBO RETOUR 12"), Score());
  const TScoreGewichten w = DefaultScoreGewichten();
  TScoreDetails d = ShowScoreDetails(book, r.Scores, 3, w, false);
  EXPECT_EQ(d.Tekst[7], "JUMBO;NOT RETOUR (20)");
  EXPECT_TRUE(d.Rood[7]);
  EXPECT_EQ(d.GevondenBron, "Retouren");
  EXPECT_FALSE(d.Enabled(1));
  EXPECT_EQ(d.ButtonCaption, "Als nieuwe NaarBron selecteren");
  d = ShowScoreDetails(book, r.Scores, 1, w, false);
  EXPECT_EQ(d.Tekst[7], "JUMBO (10)");
  EXPECT_FALSE(d.Rood[7]);
  d = ShowScoreDetails(book, r.Scores, 2, w, false);
  EXPECT_EQ(d.Tekst[8], "Jumbo (5)");
  EXPECT_EQ(d.Tekst[7], "0");
  EXPECT_TRUE(SetAsBron(r.Scores, 3, false, boxes));
  EXPECT_EQ(boxes.NaarBron, b);
  EXPECT_EQ(boxes.VanBron, bank);
  EXPECT_FALSE(SetAsBron(r.Scores, 11, false, boxes));
  (void)a;
  (void)c;
}

TEST_F(RaadBronTest, OneScoringSourceAndOneNotLabelAreListedOnceEach) {
  const int a = build.Bron("A", 6);
  const int b = build.Bron("B", 6);
  Labels(a, {"KADO"});
  Labels(b, {"KADO", "NOT KADO"});
  const TBronHerkenning r = Raad(Line("KADO"), Score());
  EXPECT_EQ(r.Bron, a);
  ASSERT_EQ(r.ScoreRijen, 2);
  EXPECT_EQ(r.Scores[1].ScoreBron, a);
  EXPECT_EQ(r.Scores[2].ScoreBron, b);
  EXPECT_LT(r.Scores[2].ScoreTotaal, 0);
}

TEST_F(RaadBronTest, ScoreMethodFallsBackOnTheStandardSource) {
  const int overig = build.Bron("Overig", 6);
  book.Opties.DefaultVanBronImportBron = overig;
  const TBronHerkenning r = Raad(Line("ONBEKEND", 5, true), Score());
  EXPECT_EQ(r.Bron, overig);
  EXPECT_EQ(r.Scores[1].StdBronHit, overig);
  EXPECT_EQ(r.Scores[1].ScoreTotaal, 1);
  EXPECT_EQ(r.ScoreRijen, 1);
  EXPECT_EQ(r.ScoreButtonCaption, "Als nieuwe VanBron selecteren");
  const TScoreDetails d = ShowScoreDetails(book, r.Scores, 1, DefaultScoreGewichten(), true);
  EXPECT_EQ(d.Tekst[10], "Overig");
  EXPECT_EQ(d.GevondenBron, "Overig");
  EXPECT_EQ(d.ButtonCaption, "Als nieuwe VanBron selecteren");
}

// The other side of a line is never its own source, whatever names it: a bank account called
// "Rabobank" is named in the bank's own costs line, and its number may stand as the line's
// counter account. Each rule that finds only the own source has found nothing and the next rule
// decides, in both methods, with the index and without; another source found stays found.
TEST_F(RaadBronTest, TheLinesOwnSourceIsNeverProposedAsItsOtherSide) {
  book.Bronnen[bank].Naam = "Rabobank";
  Labels(bank, {"RABO"});
  const int kosten = build.Bron("Bankkosten", 6);
  const int creditcard = build.Bron("CreditCard", 1);
  book.Opties.DefaultNaarBronImportBron = kosten;
  ImportRec costs = Line("Kosten Rabo Totaalpakket 01-12-2023 t/m 31-12-2023");
  costs.Naam = "Rabobank";
  costs.TegenRekNr = 111111111;  // the own account, as an old number beside the own IBAN
  ImportRec card = Line("Afrekening Rabobank CreditCard december");
  card.Naam = "Rabobank CreditCard";
  TRecognitionIndex index;
  const TRecognitionIndex* const indexes[] = {nullptr, &index};
  for (const TRecognitionIndex* with : indexes) {
    for (const bool score : {false, true}) {
      SCOPED_TRACE(std::string(with ? "index" : "plain") + (score ? ", score" : ", standard"));
      if (with) index.Ensure(book);
      boxes = TImportBronBoxes{bank, 0};
      TBronHerkenning r = RaadBron2(book, session, costs, "", score ? Score() : Std(), boxes, with);
      EXPECT_EQ(r.Bron, kosten);
      EXPECT_EQ(boxes.NaarBron, kosten);
      EXPECT_EQ(boxes.VanBron, bank);
      for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(r.Uitleg.Tekst[k], "") << k;
      boxes = TImportBronBoxes{bank, 0};
      r = RaadBron2(book, session, card, "", score ? Score() : Std(), boxes, with);
      EXPECT_EQ(r.Bron, creditcard);
    }
  }
}

TEST(Levenshtein, ClassicAndBoundedDistances) {
  EXPECT_EQ(LevenshteinDistance("KITTEN", "SITTING"), 3);
  EXPECT_EQ(LevenshteinDistance("", "ABC"), 3);
  EXPECT_EQ(LevenshteinDistance("CAF\xC3\x89", "CAFE"), 1);  // characters, not bytes
  const std::u32string k = ToChars32("KITTEN"), s = ToChars32("SITTING");
  EXPECT_EQ(BoundedLevenshtein32(k, s, 3), 3);
  EXPECT_EQ(BoundedLevenshtein32(k, s, 10), 3);
  EXPECT_GT(BoundedLevenshtein32(k, s, 2), 2);
  EXPECT_GT(BoundedLevenshtein32(k, s, -1), 10);
}

// A score array reused for the next line is cleared as a new one: every field of every entry,
// also of entries the sorting moved, and over a shorter and a longer source list.
TEST(NewScoreArray, AReusedArrayIsClearedAsANewOne) {
  for (const auto& [before, after] : {std::pair{5, 5}, std::pair{8, 3}, std::pair{3, 8}}) {
    TScoreArray used = NewScoreArray(before);
    for (std::size_t i = 0; i < used.size(); ++i) {
      TBronScore& e = used.Touch(i);
      e.ScoreBron = static_cast<int32_t>(used.size() - i);  // as after sorting
      e.ScoreTotaal = 7;
      e.TegenRekNrHit = e.MachtigingViaAOS = e.RekNrInOmschrijving = e.NaamInOmschrijving = e.OvereenkomstHit = true;
      e.IncassantHits = e.MachtigingHits = e.RelatieHits = e.CodeHits = e.LabelHits = std::string(40, 'x');
      e.StdBronHit = 2;
      e.Overeenkomst = 0.5;
      e.NotLabelHit = 1;
      e.OvereenkomstOS = 9;
    }
    EXPECT_EQ(NewScoreArray(after, std::move(used)), NewScoreArray(after)) << before << " -> " << after;
  }
}

// The score list is ordered by points, highest first, equal points in the order of the sources
// (a stable sort), each entry with its texts; a list in order stays as it is.
TEST(SortLDMatches, OrdersByPointsKeepingTheOrderOfEqualOnes) {
  std::mt19937 rng(3);
  for (int round = 0; round < 60; ++round) {
    const int sources = round % 3 == 0 ? 2 : 1 + static_cast<int>(rng() % 300);
    TScoreArray s = NewScoreArray(sources);
    for (std::size_t i = 1; i < s.size(); ++i) {
      const uint32_t kind = rng() % 10;
      TBronScore& e = s.Touch(i);
      e.ScoreTotaal = kind < 6 ? 0 : kind < 9 ? static_cast<int32_t>(rng() % 4) * 5 + 1 : -static_cast<int32_t>(rng() % 3 + 1);
      e.LabelHits = "label " + std::to_string(i);
      e.Overeenkomst = i / 1000.0;
    }
    std::vector<TBronScore> want = s.Entries();
    std::stable_sort(want.begin() + 1, want.end(),
                     [](const TBronScore& a, const TBronScore& b) { return a.ScoreTotaal > b.ScoreTotaal; });
    SortLDMatches(s);
    ASSERT_EQ(s.Entries(), want) << "round " << round;
    SortLDMatches(s);
    EXPECT_EQ(s.Entries(), want) << "sorted again, round " << round;
  }
}

// A line writes few entries: sorting moves only those and the empty entries between them, and
// the clearing for the next line visits only what was written or moved. On a table of source
// counts and numbers of written entries (with points, none, fewer than none), over several lines
// in the same storage with a second sort after more writes (as a tie at the top does): the array
// equals the plain stable sort of every entry, and the reused array equals a new one.
TEST(SortLDMatches, FewWrittenEntriesSortAndClearAsThePlainWalk) {
  struct TCase {
    int sources;
    int writes;
  };
  const TCase cases[] = {{2, 1}, {3, 3}, {10, 0}, {10, 2}, {40, 5}, {301, 1}, {301, 4}, {301, 12}, {301, 300}};
  std::mt19937 rng(11);
  const auto byPoints = [](const TBronScore& a, const TBronScore& b) { return a.ScoreTotaal > b.ScoreTotaal; };
  for (const TCase& c : cases) {
    TScoreArray s = NewScoreArray(c.sources);
    for (int line = 0; line < 6; ++line) {
      std::vector<TBronScore> want = s.Entries();
      const auto write = [&](int times) {
        for (int k = 0; k < times; ++k) {
          const std::size_t i = 1 + rng() % static_cast<uint32_t>(c.sources);
          const uint32_t kind = rng() % 8;
          TBronScore& e = s.Touch(i);
          e.ScoreTotaal += kind < 5 ? static_cast<int32_t>(rng() % 3) * 10 : kind < 7 ? 0 : -5;
          e.LabelHits += "x";
          if (kind == 6) e.Overeenkomst = 0.5;
          want[i] = e;
        }
      };
      write(c.writes);
      std::stable_sort(want.begin() + 1, want.end(), byPoints);
      SortLDMatches(s);
      ASSERT_EQ(s.Entries(), want) << c.sources << "/" << c.writes << " line " << line;
      // More points after the first sort, on places of the sorted list, and a second sort.
      for (int k = 0; k < 2 && c.writes > 0; ++k) {
        const std::size_t i = 1 + rng() % static_cast<uint32_t>(c.sources);
        s.Touch(i).ScoreTotaal += 7;
        want[i].ScoreTotaal += 7;
      }
      std::stable_sort(want.begin() + 1, want.end(), byPoints);
      SortLDMatches(s);
      ASSERT_EQ(s.Entries(), want) << c.sources << "/" << c.writes << " second sort, line " << line;
      s = NewScoreArray(c.sources, std::move(s));
      ASSERT_EQ(s, NewScoreArray(c.sources)) << c.sources << "/" << c.writes << " cleared, line " << line;
    }
  }
}

TEST(FindHighestLD, MinimumSimilarityIsExclusive) {
  TScoreArray s = NewScoreArray(3);
  s.Touch(2).Overeenkomst = 0.20;
  EXPECT_EQ(FindHighestLD(s, 4, 20), 0);
  EXPECT_EQ(s[2].ScoreTotaal, 0);
  s.Touch(3).Overeenkomst = 0.2001;
  EXPECT_EQ(FindHighestLD(s, 4, 20), 3);
  EXPECT_EQ(s[3].ScoreTotaal, 4);
  EXPECT_TRUE(s[3].OvereenkomstHit);
  s.Touch(1).Overeenkomst = 0.2001;  // the first of equal values wins
  EXPECT_EQ(FindHighestLD(s, 4, 20), 1);
}

TEST_F(RaadBronTest, DescriptionComparisonOverTheRecentDays) {
  const int huur = build.Bron("Wonen", 4);
  const int boek = build.Bron("Boeken", 6);
  book.Opties.OmschrVergelijkingRange = 60;
  Tx(bank, boek, EncodeDate(2026, 3, 1), 20, "BOL.COM BESTELLING 1234", 1);  // 92 days back: out of range
  TWOSNode* h = Tx(bank, huur, EncodeDate(2026, 5, 1), 700, "Huur (Mei/2026) - HUURPENNINGEN", 2);
  h->AOSCode = 5;
  Tx(bank, boek, EncodeDate(2026, 5, 15), 20, "BOL.COM BESTELLING 99", 3);

  TBronHerkenningOpties o = Std();
  o.OmschrijvingVergelijking = true;
  ImportRec rec = Line("BOL.COM BESTELLING 1234");
  TBronHerkenning r = Raad(rec, o);
  EXPECT_EQ(r.Bron, boek);
  EXPECT_EQ(r.Scores[static_cast<std::size_t>(boek)].OvereenkomstOS, 3);
  // "0 BOL.COM BESTELLING 1234 0 " (the counter accounts in front and behind) against
  // "0 BOL.COM BESTELLING 99": 7 edits over 28 characters.
  EXPECT_EQ(r.Uitleg.Tekst[9], "75 %");
  EXPECT_EQ(r.Uitleg.Hint9, "BOL.COM BESTELLING 99");

  // A booking of a recurring transaction is compared without its occurrence in brackets too.
  r = Raad(Line("HUURPENNINGEN"), o);
  EXPECT_EQ(r.Bron, huur);
  // "0 HUURPENNINGEN 0 " against " HUURPENNINGEN": 4 edits over 18 characters.
  EXPECT_EQ(r.Uitleg.Tekst[9], "78 %");

  // Score method: only when nothing scored, over the window's composed description.
  TBronHerkenningOpties s = Score();
  s.OmschrijvingVergelijking = true;
  r = Raad(Line("X"), s, "BOL.COM BESTELLING 77");
  EXPECT_EQ(r.Bron, boek);
  EXPECT_EQ(r.Scores[1].ScoreTotaal, 4);
  EXPECT_TRUE(r.Scores[1].OvereenkomstHit);
}

TEST_F(RaadBronTest, ATieIsBrokenByComparingEachTiedSourcesOwnTransactions) {
  const int a = build.Bron("Winkel A", 6);
  const int b = build.Bron("Winkel B", 6);
  book.Opties.OmschrVergelijkingRange = 60;
  Labels(a, {"WINKEL"});
  Labels(b, {"WINKEL"});
  Tx(bank, a, EncodeDate(2026, 5, 10), 5, "WINKEL FILIAAL NOORD", 1);
  Tx(bank, b, EncodeDate(2026, 5, 11), 5, "WINKEL FILIAAL ZUID 7", 2);
  TBronHerkenningOpties s = Score();
  s.OmschrijvingVergelijking = true;
  const TBronHerkenning r = Raad(Line("WINKEL"), s, "WINKEL FILIAAL ZUID 7");
  EXPECT_EQ(r.Bron, b);
  EXPECT_EQ(r.Scores[1].ScoreTotaal, 14);
  EXPECT_EQ(r.Scores[2].ScoreBron, a);
  // Without the comparison the tie stays in source order.
  EXPECT_EQ(Raad(Line("WINKEL"), Score(), "WINKEL FILIAAL ZUID 7").Bron, a);
}

}  // namespace
}  // namespace kv
