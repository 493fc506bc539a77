// Rounding, euro and guilder, and the amount texts.
#include <gtest/gtest.h>

#include "engine/core/KVRegional.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/belegingsfondsen.h"
#include "engine/platform/KVClock.h"

namespace kv {
namespace {

TEST(Amounts, RoundingAndCutting) {
  struct Case {
    double x, round2, trunc2;
  };
  const Case cases[] = {
      {0.125, 0.12, 0.12},    // halves go to the even cent
      {0.375, 0.38, 0.37},
      {-0.125, -0.12, -0.12},
      {0.129, 0.13, 0.12},
      {-0.129, -0.13, -0.12},  // cut toward zero
      {1234.5, 1234.5, 1234.5},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round2Decimals(c.x), c.round2) << c.x;
    EXPECT_EQ(Trunc2Decimals(c.x), c.trunc2) << c.x;
  }
  EXPECT_EQ(Round4Decimals(0.03125), 0.0312);  // 312.5 ten-thousandths
  EXPECT_EQ(Round4Decimals(0.09375), 0.0938);
}

class Currency : public ::testing::Test {
protected:
  Currency() : clock(EncodeDate(2024, 5, 17)), session(clock) {}
  TFixedClock clock;
  Session session;
};

TEST_F(Currency, EuroAndGuilder) {
  const double rate = 2.20371;
  EXPECT_EQ(RoundInValuta(session, true, 0.125), 0.12);
  EXPECT_EQ(RoundInValuta(session, false, 1.00), 2.20 / rate);  // whole guilder cents
  EXPECT_EQ(RoundInValuta(session, false, 1.003), 2.21 / rate);
  EXPECT_EQ(TruncInValuta(session, false, 1.003), 2.21 / rate);
  EXPECT_EQ(TruncInValuta(session, false, 1.00), 2.20 / rate);
  EXPECT_EQ(TruncInValuta(session, true, 1.009), 1.0);
  EXPECT_EQ(EuroToValuta(session, false, 10), 10 * rate);
  EXPECT_EQ(EuroToValuta(session, true, 10), 10);
  EXPECT_EQ(ValutaToEuro(session, false, rate), 1);
  EXPECT_EQ(ValutaToEuro(session, true, 3), 3);
  EXPECT_EQ(ValutaSymbol(session, true), "\xE2\x82\xAC");
  EXPECT_EQ(ValutaSymbol(session, false), "fl");
  session.Regional.GuldenRate = 2;  // the book's settings may give another rate
  EXPECT_EQ(EuroToValuta(session, false, 10), 20);
}

TEST_F(Currency, AmountTexts) {
  EXPECT_EQ(FormatBedragValuta(session, 1234.5), "\xE2\x82\xAC 1.234,50");
  EXPECT_EQ(FormatBedrag(session, -0.5), "-0,50");
  EXPECT_EQ(FormatBedrag(session, 1234567.891), "1.234.567,89");
  EXPECT_EQ(FormatBedragIn(session, false, 100), "220,37");
  EXPECT_EQ(FormatBedragValutaIn(session, false, 1234.5), "fl 2.720,48");
  session.ValutaMode = 0;
  EXPECT_EQ(FormatBedragValuta(session, 1234.5), "fl 2.720,48");
  EXPECT_EQ(FormatBedragValutaIn(session, true, 1234.5), "\xE2\x82\xAC 1.234,50");
  session.Regional.UserFormatSettings.DecimalSeparator = '.';
  session.Regional.UserFormatSettings.ThousandSeparator = ',';
  session.ValutaMode = 1;
  EXPECT_EQ(FormatBedrag(session, 1234.5), "1,234.50");
}

TEST_F(Currency, FundPrices) {
  belegingsfondsen fund;
  fund.DecimalenKoers = 4;
  EXPECT_EQ(FormatKoers(session, fund, true, 22.5), "\xE2\x82\xAC 22,5000");
  EXPECT_EQ(FormatKoers(session, fund, false, 10), "fl 22,0371");
  fund.Obligatie = 1;
  fund.DecimalenKoers = 2;
  EXPECT_EQ(FormatKoers(session, fund, true, 1.0125), "101,25 %");
}

TEST(Regional, DateSeparatorFollowsHowTheLocaleWritesADate) {
  struct Case {
    const char* format;
    char reported;
    char expected;
    const char* formatSep;
  };
  const Case cases[] = {
      {"dd-mm-yyyy", '/', '-', "dd-mm-yyyy"},  // writes "-" while reporting "/"
      {"dd/mm/yyyy", '.', '.', "dd.mm.yyyy"},  // the separator is in the text: kept
      {"dd.mm.yyyy", '-', '.', "dd.mm.yyyy"},
      {"d mmm yyyy", '/', ' ', "d mmm yyyy"},
      {"yyyymmdd", '/', '/', "yyyymmdd"},      // no candidate at all: kept
      {"dd.mm-yyyy", '/', '-', "dd.mm-yyyy"},  // "." and "-" tie: none wins, "-" is there
  };
  for (const Case& c : cases) {
    TFormatSettings fs = DutchFormatSettings();
    fs.ShortDateFormat = c.format;
    fs.DateSeparator = c.reported;
    const TRegionalSettings r = StartRegional(fs, EncodeDate(2024, 5, 17));
    EXPECT_EQ(r.UserFormatSettings.DateSeparator, c.expected) << c.format;
    EXPECT_EQ(r.ShortDateFormatSep, c.formatSep) << c.format;
    EXPECT_EQ(r.GuldenRate, 2.20371);
    EXPECT_EQ(r.OldValutaSymbol, "fl");
  }
}

}  // namespace
}  // namespace kv
