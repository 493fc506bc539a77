// The label syntax and the search over the sources' label groups.
#include <gtest/gtest.h>

#include "RecognitionFixture.h"
#include "engine/import/recognition/KVImpLabelMatch.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace {

struct TImpPosCase {
  const char* label;
  const char* text;
  int64_t account;
  double amount;
  bool match;
};

TEST(ImpPos, LabelKindsAgainstTexts) {
  const TImpPosCase cases[] = {
      // Word boundaries: letters and digits A..Z, 0..9 only.
      {"_AH_", "BETALING AH 123", -1, -1, true},
      {"_AH_", "AHOLD", -1, -1, false},
      {"_AH_", "ZAHNER", -1, -1, false},
      {"_AH_", "AH", -1, -1, true},             // start and end of the text are boundaries
      {"_AH", "ZAHNER AH 1", -1, -1, false},    // only the first occurrence is examined
      {"AH", "ZAHNER", -1, -1, true},
      {"_AH_", "BETALING-AH/12", -1, -1, true},
      {"telefoon", "KPN TELEFOON", -1, -1, true},  // a label is compared in capitals
      // Amounts.
      {"EUR>100", "", -1, 100.01, true},
      {"EUR>100", "", -1, 100, false},
      {"EUR<100", "", -1, 99.99, true},
      {"EUR 12,50", "", -1, 12.50, true},
      {"EUR=12.50", "", -1, 12.50, true},
      {"EUR=12.50", "", -1, 12.51, false},
      {"EUR >1.000,00", "", -1, 1000.5, true},
      {"EUR>100", "EUR>100", -1, -1, true},   // without an amount the label is a text
      {"EUR>100", "", -1, -1, false},
      {"EUR", "EUR 5", -1, 5, true},          // "EUR" alone is a text
      {"EUR abc", "EUR ABC", -1, 5, false},   // no number: no match, not a text
      // The own account, by its absolute value.
      {"RKNR 123456789", "", 123456789, -1, true},
      {"RKNR 123456789", "", -123456789, -1, true},
      {"RKNR 123456789", "", 123456780, -1, false},
      {"RKNR NL12 RABO 0123 4567 89", "", 123456789, -1, true},
  };
  const TFormatSettings dutch;  // "," decimals, "." thousands
  for (const auto& c : cases)
    EXPECT_EQ(ImpPos(c.label, c.text, c.account, c.amount, dutch) > 0, c.match)
        << c.label << " / " << c.text << " / " << c.amount;
  EXPECT_EQ(ImpPos("_AH_", "BETALING AH 123", -1, -1, dutch), 10);  // the 1-based position
}

class ZoekZStringTest : public RecognitionFixture {
protected:
  int Find(const std::string& text, int64_t account = -1, double amount = -1) {
    TLabelSearch s;
    s.Year = 2026;
    s.Account = account;
    s.Amount = amount;
    return ZoekZString(book, text, hit, s, session.Regional.UserFormatSettings);
  }
  std::string hit;
};

TEST_F(ZoekZStringTest, JoinedLabelsMustAndMustNotBeFound) {
  const int telefoon = build.Bron("Telefoon", 6);
  const int auto_ = build.Bron("Auto", 6);
  Labels(telefoon, {"TELEFOON", "+KPN"});
  Labels(auto_, {"SHELL", "-SHELL PAY"});
  EXPECT_EQ(Find("KPN TELEFOON"), telefoon);
  EXPECT_EQ(hit, "TELEFOON+KPN");
  EXPECT_EQ(Find("TELEFOON"), -1);
  EXPECT_EQ(Find("shell station"), auto_);
  EXPECT_EQ(Find("SHELL PAY 123"), -1);
  EXPECT_EQ(Find(""), -1);
}

TEST_F(ZoekZStringTest, LowestSourceWinsAndInactiveSourcesNeverMatch) {
  const int oud = build.Bron("Oud", 6, {2020, 2021});
  const int a = build.Bron("A", 6);
  const int b = build.Bron("B", 6);
  Labels(b, {"ALBERT"});  // b's run stands first in the list
  Labels(a, {"HEIJN"});
  Labels(oud, {"ALBERT"});
  EXPECT_EQ(Find("ALBERT HEIJN"), a);
  EXPECT_EQ(Find("ALBERT"), b);
  book.Bronnen[oud].SubPagina[YearSlot(2026)] = 0;
  EXPECT_NE(Find("ALBERT"), oud);
}

TEST_F(ZoekZStringTest, AmountAndAccountGroups) {
  const int huur = build.Bron("Huur", 4);
  Labels(huur, {"WONEN", "+EUR>500"});
  const int spaar = build.Bron("Sparen", 0);
  Labels(spaar, {"RKNR 111111111", "+SPAAR"});
  EXPECT_EQ(Find("WONEN MEI", 111111111, 750), huur);
  EXPECT_EQ(Find("WONEN MEI", 111111111, 400), -1);
  EXPECT_EQ(Find("SPAAR", 111111111, 1), spaar);
  EXPECT_EQ(Find("SPAAR", 222222222, 1), -1);
  // Without an own account the group is taken from the label after the account label: the
  // joined "+SPAAR" alone decides, and nobody is asked about its sign.
  EXPECT_EQ(Find("SPAAR", -1, 1), spaar);
  EXPECT_EQ(Find("NIETS", -1, 1), -1);
  EXPECT_EQ(host.Count(), 0u);
  EXPECT_EQ(book.ImportLabels[4].Importeerlabel, "+SPAAR");
}

TEST_F(ZoekZStringTest, UnexpectedSignOnALeadingLabelIsOfferedForRemoval) {
  const int a = build.Bron("Kpn", 6);
  Labels(a, {"+KPN"});
  host.Answer(mrNo);
  EXPECT_EQ(Find("KPN"), -1);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message,
            "Onverwacht \"+\" of \"-\" gevonden in importeerlabel \"+KPN\" van bron \"Kpn\"! Wilt u dit \"+\" of \"-\" "
            "teken verwijderen?");
  EXPECT_EQ(book.ImportLabels[1].Importeerlabel, "+KPN");
  host.Answer(mrYes);
  EXPECT_EQ(Find("KPN"), a);
  EXPECT_EQ(book.ImportLabels[1].Importeerlabel, "KPN");
}

TEST_F(ZoekZStringTest, ScoreModeAddsEveryMatchingGroupAndMarksNotLabels) {
  const int a = build.Bron("A", 6);
  const int b = build.Bron("B", 6);
  Labels(a, {"JUMBO", "_JB_", "NOT RETOUR"});
  Labels(b, {"JUMBO"});
  TScoreArray scores = NewScoreArray(book.Bronnen.Count());
  const TScoreGewichten w = DefaultScoreGewichten();
  TLabelSearch s;
  s.Year = 2026;
  s.ScoreMode = true;
  s.RuleKind = skLabel;
  s.Scores = &scores;
  s.Gewichten = &w;
  EXPECT_EQ(ZoekZString(book, "JUMBO JB RETOUR", hit, s, session.Regional.UserFormatSettings), -1);
  EXPECT_EQ(scores[static_cast<std::size_t>(a)].ScoreTotaal, 20);
  EXPECT_EQ(scores[static_cast<std::size_t>(a)].LabelHits, "JUMBO;_JB_;NOT RETOUR");
  EXPECT_EQ(scores[static_cast<std::size_t>(a)].NotLabelHit, 3);
  EXPECT_EQ(scores[static_cast<std::size_t>(b)].ScoreTotaal, 10);
  EXPECT_EQ(scores[static_cast<std::size_t>(b)].NotLabelHit, 0);
}

// Counterparty labels: a "+" label joins the one before it.
TEST_F(ZoekZStringTest, CounterpartyLabelsNeedEveryJoinedWord) {
  const int id = Relatie("Albert Heijn");
  book.Relaties[1].Importlabels[0] = "ALBERT";
  book.Relaties[1].Importlabels[1] = "+HEIJN";
  EXPECT_EQ(ZoekRelZString(book, "betaling albert heijn 1234", hit), id);
  EXPECT_EQ(hit, "ALBERT++HEIJN");
  EXPECT_EQ(ZoekRelZString(book, "HEIJN EN ZO VERDER ALBERT", hit), id);
  EXPECT_EQ(ZoekRelZString(book, "ALBERT SCHWEITZER", hit), -1);
  EXPECT_EQ(hit, "");
  // A group's first label loses a stray "+" for good.
  book.Relaties[1].Importlabels[0] = "+ALBERT";
  EXPECT_EQ(ZoekRelZString(book, "ALBERT HEIJN", hit), id);
  EXPECT_EQ(book.Relaties[1].Importlabels[0], "ALBERT");
}

}  // namespace
}  // namespace kv
