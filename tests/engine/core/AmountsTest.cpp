// Rounding, euro and guilder, and the amount texts.
#include <gtest/gtest.h>

#include "engine/core/KVRegional.h"
#include "engine/core/KVSession.h"
#include "engine/core/records/belegingsfondsen.h"
#include "engine/platform/KVClock.h"
#include "engine/platform/KZUtilsText.h"
#include "ScriptedDialogHost.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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
      // amounts whose double lies a hair under the typed cents: the cut keeps those cents
      {1.13, 1.13, 1.13},
      {-1.13, -1.13, -1.13},
      {0.29, 0.29, 0.29},
      {-0.29, -0.29, -0.29},
      {0.57, 0.57, 0.57},
      {4.35, 4.35, 4.35},
      {1e6 + 0.07, 1e6 + 0.07, 1e6 + 0.07},
      {-(1e6 + 0.07), -(1e6 + 0.07), -(1e6 + 0.07)},
      {99999999.99, 99999999.99, 99999999.99},
      // a true remainder below the cent is still cut off
      {2.675, 2.68, 2.67},  // 267.5 cents once scaled: the even cent when rounding
      {-2.675, -2.68, -2.67},
      {1.1299, 1.13, 1.12},
      {0.009, 0.01, 0},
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

// The amount limit every entry point and the store apply: a thousand billion either way; NaN,
// infinity and "1E307" (infinity once rounded to cents) are no amounts.
TEST(Amounts, TheLimit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    bool valid;
  };
  const Case cases[] = {
      {0, true},     {-0.0, true},  {kMaxBedrag, true}, {-kMaxBedrag, true}, {999999999999.99, true},
      {1e12 + 0.01, false}, {-1e12 - 0.01, false}, {1e307, false}, {-1e307, false},
      {std::numeric_limits<double>::max(), false}, {inf, false}, {-inf, false}, {nan, false},
  };
  ScriptedDialogHost host;
  for (const Case& c : cases) {
    host.Clear();
    EXPECT_EQ(IsValidBedrag(c.x), c.valid) << c.x;
    EXPECT_EQ(CheckBedrag(c.x), c.valid) << c.x;
    EXPECT_EQ(host.Messages(), c.valid ? std::vector<std::string>{} : std::vector<std::string>{kBedragBuitenGrens})
        << c.x;
  }
  // Rounding a value too large to scale leaves it as it is instead of overflowing to infinity.
  EXPECT_EQ(Round2Decimals(1e307), 1e307);
}

// Every amount text is short and readable for any double: no crash, no hundreds of digits.
TEST_F(Currency, EveryFormatterShowsAnyDouble) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {nan, -nan, inf, -inf, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                           1e307, -1e307, 1e18, 1e17, std::numeric_limits<double>::denorm_min(), -0.0, kMaxBedrag};
  const TFormatSettings& fs = session.Regional.UserFormatSettings;
  belegingsfondsen fonds;
  fonds.DecimalenKoers = 2;
  belegingsfondsen obligatie = fonds;
  obligatie.Obligatie = 1;
  for (double v : values) {
    for (bool euro : {true, false}) {
      const std::string texts[] = {
          FormatBedragValutaIn(session, euro, v), FormatBedragIn(session, euro, v), FormatKoers(session, fonds, euro, v),
          FormatKoers(session, obligatie, euro, v), FormatFloat("#,##0.00", v, fs), FormatFloat("0.00;-0.00;nul", v, fs),
          FormatFloat("", v, fs), FloatToStr(v, fs), FloatToTextN(2, v, fs), FloatToTextN(-1, v, fs),
          FloatToTextDec(255, v, fs), FloatToTextDec(4, v, fs), FloatToText2(v, fs), FloatToShortText(v, fs),
      };
      for (const std::string& t : texts) {
        EXPECT_FALSE(t.empty()) << v;
        EXPECT_LT(t.size(), 40u) << v << ": " << t;
      }
    }
  }
  EXPECT_EQ(FormatBedragValuta(session, kMaxBedrag), "\xE2\x82\xAC 1.000.000.000.000,00");
  EXPECT_EQ(FormatBedragValuta(session, inf), "\xE2\x82\xAC INF");
  EXPECT_EQ(FormatBedragValuta(session, -inf), "\xE2\x82\xAC -INF");
  EXPECT_EQ(FormatBedragValuta(session, nan), "\xE2\x82\xAC NAN");
  EXPECT_EQ(FormatBedrag(session, 1e307), "1E+307");
  EXPECT_EQ(FormatFloat("#,##0", 999999999999999999.0, fs), "1E+18");  // the double nearest is 1e18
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
