// The index of the recognition changes nothing but the speed: on a generated book every line
// gets the same guesses, explanations and scores with the index as by the plain walks, the
// index is built once for all lines, and the bounded edit distance is exact wherever it can
// matter.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RecognitionFixture.h"
#include "engine/import/recognition/KVLevenshtein.h"
#include "engine/import/recognition/KVRaadRelatie.h"

namespace kv {
namespace {

// Builds one random book per test and compares two routes through the same recognition calls:
// without an index, and with a TRecognitionIndex passed as last argument. The constructor of
// GeneratedBook fills the book, RandomLine draws bank lines whose numbers and names partly overlap
// with it, and the first test feeds both routes the same line. Ensure comes before the indexed
// calls; its build counter shows whether a book change led to a new build. The vocabulary is
// small, so names, labels and descriptions often collide and several candidates compete.
const char* const kWords[] = {"ALBERT", "HEIJN", "JUMBO", "SHELL", "STATION", "KPN", "TELEFOON", "HUUR",
                              "ZIGGO", "ENECO", "BOL.COM", "RETOUR", "PAY", "AH", "LIDL", "TERMIJN",
                              "VERZEKERING", "GEMEENTE", "BELASTING", "APOTHEEK", "BAKKER", "KAPPER", "NS",
                              "PARKEREN", "ZORG", "SPORT", "SCHOOL", "WATER"};

class GeneratedBook : public RecognitionFixture {
protected:
  // The seed fixes the engine, but the standard leaves the distributions, the shuffle and the
  // order of the Word() calls within one expression to the implementation. The drawn book can
  // therefore differ between toolchains, and a new draw anywhere shifts all later ones.
  GeneratedBook() : rng(20261212) {
    book.Opties.OmschrVergelijkingRange = 90;
    book.Opties.DefaultNaarBronImportBron = 0;
    // Sources: a few bank accounts with accounts (two share one), the rest income and
    // expense sources, some inactive in 2026.
    for (int i = 0; i < 40; ++i) {
      // True for i = 12, 25 and 38; these get the years 2020 and 2021 only.
      const bool oud = i % 13 == 12;
      const int b = oud ? build.Bron("Bron " + Word() + " " + std::to_string(i), 6, {2020, 2021})
                        : build.Bron("Bron " + Word() + " " + std::to_string(i), static_cast<uint8_t>(i < 5 ? 1 : 3 + i % 5));
      // Sources 0 to 3 get 500000000 to 500000003 and source 4 gets 500000001, the number of
      // source 1, so a search for it has two candidates.
      if (i < 5) book.Bronnen[b].Rekeningnummer = 500000000 + (i == 4 ? 1 : i);
      // The same account as the number 500000002 set above; RandomLine writes it with other
      // separators.
      if (i == 2) book.Bronnen[b].IBANRekeningnummer = "NL55 BANK 0500 0000 02";
      if (i == 12) book.Bronnen[b].Rekeningnummer = 500000012;  // not active in 2026
      bronnen.push_back(b);
    }
    // Labels of every kind, the runs of the sources in a shuffled order.
    std::vector<int> order = bronnen;
    // Shuffling makes the label list run in another order than the source numbers, so a winner
    // that depends on list order differs from one that depends on source order.
    std::shuffle(order.begin(), order.end(), rng);
    for (int b : order) {
      // Zero groups is possible and leaves a source without labels.
      const int groups = Int(0, 4);
      for (int g = 0; g < groups; ++g) {
        // The c_str() pointers come from temporary strings that live until the end of the full
        // expression, so the strings must be made inside the call itself. 111111111 is the own
        // account that Line puts in a record.
        switch (Int(0, 7)) {
          case 0: Labels(b, {Word().c_str()}); break;
          case 1: Labels(b, {Word().c_str(), ("+" + Word()).c_str()}); break;
          case 2: Labels(b, {Word().c_str(), ("-" + Word()).c_str()}); break;
          case 3: Labels(b, {("_" + Word() + "_").c_str()}); break;
          case 4: Labels(b, {("NOT " + Word()).c_str()}); break;
          case 5: Labels(b, {("EUR>" + std::to_string(Int(1, 200))).c_str(), ("+" + Word()).c_str()}); break;
          case 6: Labels(b, {"RKNR 111111111", ("+" + Word()).c_str()}); break;
          default: Labels(b, {"RKNR 111111111"}); break;
        }
      }
    }
    // Counterparties with names, accounts, creditor IDs and labels.
    for (int i = 0; i < 120; ++i) {
      // 120 counterparties share 50 account numbers: i = 1, 51 and 101 all get 700000001. Where i
      // is a multiple of 4 the account is 0.
      Relatie(Word() + (i % 3 ? " " + Word() : ""), i % 4 ? 700000000 + i % 50 : 0);
      // The list counts from 1, so Count() is the index of the counterparty just added.
      KVRelaties& r = book.Relaties[book.Relaties.Count()];
      // Gives just NL0ZZZ, NL5ZZZ, NL10ZZZ and NL15ZZZ, each held by several counterparties;
      // RandomLine draws from 0 to 25, so many of its IDs match nobody.
      if (i % 5 == 0) r.IncassantID = "NL" + std::to_string(i % 20) + "ZZZ";
      if (i % 7 == 0) {
        // No word begins with "+", so a search has no sign to strip from this first label and both
        // routes can run on the same book.
        r.Importlabels[0] = Word();
        r.Importlabels[1] = "+" + Word();
      }
    }
    // Transactions of 2024 up to today, some of them bookings of a recurring transaction.
    const TDateTime first = EncodeDate(2024, 1, 1), today = EncodeDate(2026, 6, 1);
    std::vector<TDateTime> dates;
    for (int i = 0; i < 6000; ++i) dates.push_back(first + Int(0, static_cast<int>(today - first)));
    // Tx expects its caller to append in date order, so the dates are sorted before the first
    // transaction is made.
    std::sort(dates.begin(), dates.end());
    for (int i = 0; i < 6000; ++i) {
      const int van = bronnen[static_cast<std::size_t>(Int(0, 4))];
      const int naar = bronnen[static_cast<std::size_t>(Int(5, 39))];
      std::string oms = Word() + " " + Word() + " " + std::to_string(Int(1, 999));
      TWOSNode* n = Tx(van, naar, dates[static_cast<std::size_t>(i)], Int(1, 300), oms, i + 1);
      // Offsets 50 to 60 belong to no counterparty, so some transactions carry an unknown account.
      n->Tegenrekeningnummer = Int(0, 3) == 0 ? 700000000 + Int(0, 60) : 0;
      if (Int(0, 9) == 0) {
        // Codes run to 12 while ten recurring transactions are added below.
        n->AOSCode = static_cast<uint8_t>(Int(1, 12));
        n->Omschrijving = "Vast (" + std::to_string(n->AOSCode) + "/2026) - " + oms;
      }
    }
    for (int i = 0; i < 10; ++i) {
      AutoOverschrijvingen a;
      a.Jaar = 2026;
      a.VanBron = static_cast<uint16_t>(bronnen[static_cast<std::size_t>(Int(0, 4))]);
      a.NaarBron = static_cast<uint16_t>(bronnen[static_cast<std::size_t>(Int(5, 39))]);
      a.MandaatID = "MANDAAT-" + std::to_string(i);
      book.AutoWOS.Add(a);
    }
  }

  // Both ends are included, which is why Word subtracts 1 from the array size.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string Word() { return kWords[Int(0, static_cast<int>(std::size(kWords)) - 1)]; }

  ImportRec RandomLine() {
    std::string oms = Word() + " " + Word() + " " + std::to_string(Int(1, 999));
    if (Int(0, 5) == 0) oms += " NL55BANK-0500.000002";
    // A source's name (several names may hold one another, the last active one counts), or a
    // bank account's number.
    const auto naam = [this] { return book.Bronnen[bronnen[static_cast<std::size_t>(Int(0, 39))]].Naam; };
    if (Int(0, 2) == 0) oms += " " + naam() + " " + naam();
    // 500000004 belongs to no source, and 500000012 belongs to source 12, which is active in 2021
    // but not in 2026.
    if (Int(0, 5) == 0) oms += " " + std::to_string(500000000 + Int(0, 4)) + " 500000012";
    ImportRec r = Line(oms, Int(1, 30000) / 100.0, Int(0, 3) == 0);
    if (Int(0, 4) == 0) r.EigenRekNr = 0;
    // A quarter of the lines draw from the sources' range, where offsets 4 to 6 are unknown; a
    // quarter of the rest draw from the counterparties' range; the others keep 0.
    r.TegenRekNr = Int(0, 3) == 0 ? 500000000 + Int(0, 6) : Int(0, 3) == 0 ? 700000000 + Int(0, 60) : 0;
    if (Int(0, 3) == 0) r.Naam = Word() + " " + Word();
    if (Int(0, 5) == 0) r.MachtigingID = "MANDAAT-" + std::to_string(Int(0, 12));
    if (Int(0, 5) == 0) r.IncassantID = "NL" + std::to_string(Int(0, 25)) + "ZZZ";
    if (Int(0, 9) == 0) r.Code = Word();
    return r;
  }

  static void ExpectSameScores(const TScoreArray& a, const TScoreArray& b) {
    // The loop indexes both arrays by one counter, so the sizes must agree first. A failure here
    // leaves this helper, not the calling test.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      const TBronScore& x = a[i];
      const TBronScore& y = b[i];
      EXPECT_EQ(x.ScoreBron, y.ScoreBron) << i;
      EXPECT_EQ(x.ScoreTotaal, y.ScoreTotaal) << i;
      EXPECT_EQ(x.TegenRekNrHit, y.TegenRekNrHit) << i;
      EXPECT_EQ(x.IncassantHits, y.IncassantHits) << i;
      EXPECT_EQ(x.MachtigingHits, y.MachtigingHits) << i;
      EXPECT_EQ(x.MachtigingViaAOS, y.MachtigingViaAOS) << i;
      EXPECT_EQ(x.RelatieHits, y.RelatieHits) << i;
      EXPECT_EQ(x.CodeHits, y.CodeHits) << i;
      EXPECT_EQ(x.RekNrInOmschrijving, y.RekNrInOmschrijving) << i;
      EXPECT_EQ(x.LabelHits, y.LabelHits) << i;
      EXPECT_EQ(x.NaamInOmschrijving, y.NaamInOmschrijving) << i;
      EXPECT_EQ(x.StdBronHit, y.StdBronHit) << i;
      EXPECT_EQ(x.Overeenkomst, y.Overeenkomst) << i;
      EXPECT_EQ(x.OvereenkomstHit, y.OvereenkomstHit) << i;
      EXPECT_EQ(x.NotLabelHit, y.NotLabelHit) << i;
      EXPECT_EQ(x.OvereenkomstOS, y.OvereenkomstOS) << i;
    }
  }

  std::mt19937 rng;
  std::vector<int> bronnen;
};

TEST_F(GeneratedBook, IndexGivesTheSameRecognitionAsThePlainWalks) {
  TRecognitionIndex index;
  int found = 0, compared = 0, scoredByComparison = 0, byAccount = 0, byName = 0;
  for (int line = 0; line < 250; ++line) {
    const ImportRec rec = RandomLine();
    const std::string os = JoinOmsRegels(rec);
    for (bool score : {false, true}) {
      TBronHerkenningOpties o;
      o.ScoreMode = score;
      o.OmschrijvingVergelijking = true;
      o.MinOvereenkomst = line % 2 ? 20 : 45;
      TImportBronBoxes plainBoxes = rec.Bij ? TImportBronBoxes{0, bronnen[0]} : TImportBronBoxes{bronnen[0], 0};
      // Each route gets its own copy of the boxes, because their contents afterwards are compared
      // too.
      TImportBronBoxes fastBoxes = plainBoxes;
      const TBronHerkenning plain = RaadBron2(book, session, rec, os, o, plainBoxes);
      // Called 500 times, yet the build count must still be 1 at the end, since the loop never
      // marks the book as changed.
      index.Ensure(book);
      const TBronHerkenning fast = RaadBron2(book, session, rec, os, o, fastBoxes, &index);
      EXPECT_EQ(plain.Bron, fast.Bron) << line;
      EXPECT_EQ(plainBoxes.VanBron, fastBoxes.VanBron);
      EXPECT_EQ(plainBoxes.NaarBron, fastBoxes.NaarBron);
      EXPECT_EQ(plain.Uitleg.Tekst, fast.Uitleg.Tekst) << line;
      EXPECT_EQ(plain.Uitleg.Caption, fast.Uitleg.Caption) << line;
      EXPECT_EQ(plain.Uitleg.Hint9, fast.Uitleg.Hint9) << line;
      EXPECT_EQ(plain.ScoreRijen, fast.ScoreRijen) << line;
      ExpectSameScores(plain.Scores, fast.Scores);
      found += plain.Bron > 0;
      byAccount += !plain.Uitleg.Tekst[6].empty();
      ++compared;
      for (const TBronScore& e : plain.Scores) scoredByComparison += e.OvereenkomstHit;

      // The name and account searches by themselves, in a year in which some sources are not
      // active: the last active source found counts.
      const std::string text = JoinOmsRegels(rec) + " " + rec.Naam;
      for (int year : {2021, 2026}) {
        const int byNamePlain = ZoekTekst(book, text, year);
        EXPECT_EQ(byNamePlain, ZoekTekst(book, text, year, &index)) << text;
        byName += byNamePlain > 0;
        // -1 is no account in the book; 500000001 is the number shared by sources 1 and 4.
        for (int64_t own : {int64_t{-1}, int64_t{500000001}})
          EXPECT_EQ(ZoekRekNr(book, text, year, own), ZoekRekNr(book, text, year, own, &index)) << text;
      }

      TRelatieHerkenning pr, fr;
      ASSERT_TRUE(RaadRelatie(book, rec, plainBoxes, false, pr));
      ASSERT_TRUE(RaadRelatie(book, rec, plainBoxes, false, fr, &index));
      EXPECT_EQ(pr.Relatie, fr.Relatie) << line;
      EXPECT_EQ(pr.Uitleg.Tekst, fr.Uitleg.Tekst) << line;
    }
  }
  // The book exercised the rules: guesses were made, some of them by the comparison.
  EXPECT_GT(found, compared / 3);
  // Two routes that both find nothing would also agree, so these lower bounds keep the comparison
  // from passing on empty results.
  EXPECT_GT(scoredByComparison, 10);
  EXPECT_GT(byAccount, 5);
  EXPECT_GT(byName, 50);
  EXPECT_EQ(index.Builds(), 1);
  EXPECT_EQ(host.Count(), 0u);

  // Transactions are numbered 1 to 6000, so 6001 tests a number that does not exist.
  for (int nr : {1, 77, 3000, 6000, 6001})
    EXPECT_EQ(OSOmschrijvingByNummer(book, nr), OSOmschrijvingByNummer(book, nr, &index));
}

TEST_F(GeneratedBook, AChangedAccountOrLabelListRebuildsTheIndex) {
  TRecognitionIndex index;
  index.Ensure(book);
  index.Ensure(book);
  EXPECT_EQ(index.Builds(), 1);
  const int b = bronnen[10];
  book.Bronnen[b].Rekeningnummer = 424242424;
  book.MarkChanged();  // as the source editor's store does
  index.Ensure(book);
  EXPECT_EQ(index.Builds(), 2);
  // A null result must end the test here, because the next line dereferences the pointer.
  ASSERT_NE(index.BronnenMetRekening(424242424), nullptr);
  EXPECT_EQ(index.BronnenMetRekening(424242424)->front(), b);
  // Labels marks the book as changed itself, so no separate MarkChanged is needed before Ensure.
  Labels(b, {"NIEUW LABEL"});
  index.Ensure(book);
  EXPECT_EQ(index.Builds(), 3);
  // The book is unchanged here; the rebuild comes from Invalidate alone.
  index.Invalidate();
  index.Ensure(book);
  EXPECT_EQ(index.Builds(), 4);
}

TEST(BoundedLevenshtein, ExactWheneverTheDistanceIsWithinTheLimit) {
  std::mt19937 rng(7);
  auto text = [&rng](int n) {
    std::u32string s;
    // Four letters and at most 14 characters give many partial matches, and empty strings occur as
    // well.
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char32_t>(U'A' + std::uniform_int_distribution<int>(0, 3)(rng)));
    return s;
  };
  for (int round = 0; round < 400; ++round) {
    const std::u32string a = text(std::uniform_int_distribution<int>(0, 14)(rng));
    const std::u32string b = text(std::uniform_int_distribution<int>(0, 14)(rng));
    const int exact = LevenshteinDistance32(a, b);
    // The limits run from below the smallest distance to above the largest, 14. At distance 2,
    // limit 2 must return exactly 2, while limit 1 may return any value above 1.
    for (int limit = -1; limit <= 16; ++limit) {
      const int bounded = BoundedLevenshtein32(a, b, limit);
      if (exact <= limit) EXPECT_EQ(bounded, exact);
      else EXPECT_GT(bounded, limit);
    }
  }
}

}  // namespace
}  // namespace kv
