// The counterparty recognition through the index gives what the plain walks give: the same
// counterparty, the same explanation texts, and the same labels afterwards (a first label that
// begins with "+" loses its sign when a search passes it). Lines are made of the very names,
// numbers, account texts and labels of the book, so that every rule finds something, several
// counterparties compete and the first or last one must win as without the index.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/KVBook.h"
#include "engine/import/recognition/KVImpLabelMatch.h"
#include "engine/import/recognition/KVMultiFind.h"
#include "engine/import/recognition/KVRaadRelatie.h"

namespace kv {
namespace {

const char* const kParts[] = {"JAN", "AN", "JANSEN", "SEN", "BAKKER", "BAKKERIJ", "KER", "DE", "VRIES", "ZORG",
                              "ZORGVERZEKERAAR", "A", "NS", "HUUR", "12", "123", "2001", "NL91"};

class RelatieBooks : public ::testing::Test {
protected:
  std::mt19937 rng{4711};
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string Part() { return kParts[Int(0, static_cast<int>(std::size(kParts)) - 1)]; }

  // The same counterparties in both books: names that contain each other, shared names,
  // account numbers that are digits of each other, IBANs, and label lists with joined labels,
  // empty labels, and first labels that begin with "+" (or "++").
  void Fill() {
    for (int i = 1; i <= 90; ++i) {
      KVRelaties r;
      r.Nummer = i * 3;
      const int form = Int(0, 3);
      r.Naam = form == 0 ? Part() : form == 1 ? Part() + " " + Part() : form == 2 ? Part() + Part() : "";
      r.Rekeningnummer = Int(0, 3) == 0 ? 0 : Int(0, 1) ? Int(1, 2500) : 100000000 + Int(0, 40);
      if (Int(0, 2) == 0) r.IBAN = "NL91ABNA0" + std::to_string(Int(0, 30));
      for (std::size_t k = 0; k < r.Importlabels.size(); ++k) {
        switch (Int(0, 9)) {
          case 0: case 1: case 2: break;  // empty
          case 3: r.Importlabels[k] = "+" + Part(); break;
          case 4: r.Importlabels[k] = k == 0 ? "++" + Part() : "+" + Part(); break;
          case 5: r.Importlabels[k] = "+"; break;
          default: r.Importlabels[k] = (Int(0, 1) ? Part() : Part() + " " + Part()); break;
        }
      }
      plain.Relaties.Add(r);
      indexed.Relaties.Add(r);
    }
  }
  std::string Text() {
    std::string t;
    const int n = Int(0, 5);
    for (int i = 0; i < n; ++i) {
      switch (Int(0, 3)) {
        case 0: t += Part(); break;
        case 1: t += std::to_string(Int(0, 1) ? Int(1, 2500) : 100000000 + Int(0, 40)); break;
        case 2: t += "NL91 ABNA 0" + std::to_string(Int(0, 30)); break;
        default: t += Int(0, 1) ? "jan" : "-"; break;
      }
      t += Int(0, 2) ? " " : "";
    }
    return t;
  }

  Book plain, indexed;
};

TEST_F(RelatieBooks, IndexGivesTheSameCounterpartyTextsAndLabels) {
  Fill();
  TRecognitionIndex index;
  int found = 0, byRule[10] = {};
  for (int line = 0; line < 1500; ++line) {
    ImportRec rec;
    rec.Naam = Text();
    for (std::string& l : rec.OmsRegels) l = Int(0, 1) ? Text() : "";
    rec.TegenRekNr = Int(0, 4) == 0 ? Int(1, 2500) : 0;
    rec.Bij = Int(0, 1) == 1;
    // Every tenth line the index is checked again, as a session does after a change.
    if (line % 10 == 0) index.Ensure(indexed);
    TRelatieHerkenning p, f;
    ASSERT_TRUE(RaadRelatie(plain, rec, {}, false, p));
    ASSERT_TRUE(RaadRelatie(indexed, rec, {}, false, f, &index));
    ASSERT_EQ(p.Relatie, f.Relatie) << line << " " << rec.Naam;
    ASSERT_EQ(p.Uitleg.Tekst, f.Uitleg.Tekst) << line;
    ASSERT_EQ(p.BoxTekst, f.BoxTekst) << line;
    for (int i = 1; i <= plain.Relaties.Count(); ++i)
      ASSERT_EQ(plain.Relaties[i].Importlabels, indexed.Relaties[i].Importlabels) << line << " " << i;
    found += p.Relatie != 0;
    for (int k = 1; k <= 8; ++k) byRule[k] += !p.Uitleg.Tekst[static_cast<std::size_t>(k)].empty();

    std::string ph, fh;
    const std::string t = Text();
    ASSERT_EQ(ZoekRelZString(plain, t, ph), ZoekRelZString(indexed, t, fh, &index)) << t;
    ASSERT_EQ(ph, fh) << t;
  }
  // Every text rule decided some lines, two names in one line were seen, and labels lost signs.
  EXPECT_GT(found, 300);
  for (int k : {3, 4, 5, 6, 7, 8}) EXPECT_GT(byRule[k], 3) << "rule " << k;
  int signed_ = 0;
  for (int i = 1; i <= plain.Relaties.Count(); ++i) signed_ += plain.Relaties[i].Importlabels[0].rfind("+", 0) == 0;
  EXPECT_LT(signed_, 10);
}

TEST(MultiFind, FindsWhatFindFindsForEveryPattern) {
  std::mt19937 rng(99);
  const auto word = [&rng](int maxLen) {
    std::string s(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, maxLen)(rng)), 'a');
    for (char& c : s) c = static_cast<char>('a' + std::uniform_int_distribution<int>(0, 2)(rng));
    return s;
  };
  for (int round = 0; round < 200; ++round) {
    TMultiFind m;
    std::vector<std::string> patterns;
    const int n = std::uniform_int_distribution<int>(0, 12)(rng);
    for (int i = 0; i < n; ++i) {
      patterns.push_back(word(5));
      const int id = m.Add(patterns.back());
      if (patterns.back().empty()) {
        EXPECT_EQ(id, -1);
      }
    }
    m.Build();
    for (int t = 0; t < 20; ++t) {
      const std::string text = word(14) + (t % 2 ? "x\xC3\xAF" : "");
      std::vector<int> want;
      for (const std::string& p : patterns) {
        const int id = m.Add(p);
        if (id >= 0 && text.find(p) != std::string::npos) want.push_back(id);
      }
      std::sort(want.begin(), want.end());
      want.erase(std::unique(want.begin(), want.end()), want.end());
      std::vector<int> got;
      m.FindAll(text, got);
      EXPECT_EQ(got, want) << text;
    }
  }
}

TEST(MultiFind, PatternsOfEveryByteValue) {
  TMultiFind m;
  for (int c = 0; c < 256; ++c) m.Add(std::string(1, static_cast<char>(c)) + "\xFF");
  m.Build();
  std::vector<int> got;
  m.FindAll(std::string("a\xFF\x00\xFF", 4), got);
  EXPECT_EQ(got, (std::vector<int>{0, 97}));
}

}  // namespace
}  // namespace kv
