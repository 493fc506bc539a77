// How a number field reads what a household types: the thousands point as the program writes it
// in fields of amounts and whole numbers, the keypad's point as a decimal sign, and the reading
// of fields with three or more decimals (meter readings, prices, litres) as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "engine/core/KVRegional.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/platform/KZUtilsText.h"

namespace kv {
namespace {

// The kinds of number field the windows have: an amount that may be negative ("Bedrag" of a
// transaction), one that may not (a possession's value), a whole number from 0, and fields of
// three decimals (litres, a meter reading).
const TNumberField kAmount{.Name = "Bedrag"};
const TNumberField kPositive{.Name = "Aanschafwaarde", .Min = 0};
const TNumberField kWhole{.Name = "Bron", .Min = 0, .Max = 2147483647, .Whole = true};
const TNumberField kThree{.Name = "Liters", .Min = 0, .Decimals = 3};
const TNumberField kThreeSigned{.Name = "Startstand nieuwe meter", .Decimals = 3};

using Stored = std::optional<double>;  // none: refused with the field's name
constexpr std::nullopt_t kRefused = std::nullopt;

struct TCase {
  const char* text;
  Stored amount, positive, whole, three, threeSigned;
};

// What each kind of field stores of a text typed under Dutch settings.
const TCase kCases[] = {
    {"1.250", 1250, 1250, 1250, 1.25, 1.25},
    {"1.000", 1000, 1000, 1000, 1, 1},
    {"12.500", 12500, 12500, 12500, 12.5, 12.5},
    {"1.250.000", 1250000, 1250000, 1250000, kRefused, kRefused},
    {"1.250,00", 1250, 1250, 1250, 1250, 1250},
    {"12.50", 12.5, 12.5, kRefused, 12.5, 12.5},
    {"12.5", 12.5, 12.5, kRefused, 12.5, 12.5},
    {"12,50", 12.5, 12.5, kRefused, 12.5, 12.5},
    {"1250", 1250, 1250, 1250, 1250, 1250},
    {"1.23,45", kRefused, kRefused, kRefused, 123.45, 123.45},
    {"12.34.56", kRefused, kRefused, kRefused, kRefused, kRefused},
    {"-1.250", -1250, kRefused, kRefused, kRefused, -1.25},
    {"-1.250,50", -1250.5, kRefused, kRefused, kRefused, -1250.5},
    {"-12.50", -12.5, kRefused, kRefused, kRefused, -12.5},
    {" +1.250 ", 1250, 1250, 1250, 1.25, 1.25},
    {"0.125", kRefused, kRefused, kRefused, 0.125, 0.125},
    {"01.250", kRefused, kRefused, kRefused, 1.25, 1.25},
    {"1250.000", kRefused, kRefused, kRefused, 1250, 1250},
    {"1.2500", 1.25, 1.25, kRefused, 1.25, 1.25},
    {"1,234.56", 1234.56, 1234.56, kRefused, 1234.56, 1234.56},
    {"1,23.45", kRefused, kRefused, kRefused, 123.45, 123.45},
    {"1.250.", kRefused, kRefused, kRefused, kRefused, kRefused},
    {"1..250", kRefused, kRefused, kRefused, kRefused, kRefused},
    {"1.25O", kRefused, kRefused, kRefused, kRefused, kRefused},
};

// Every kind of field, every text: stored as the table says, or refused with the field's name and
// nothing stored (the value is left as it was).
TEST(NumberField, TheThousandsPointIsReadAsTheProgramWritesIt) {
  const TFormatSettings fs = DutchFormatSettings();
  for (const TCase& c : kCases) {
    const std::pair<const TNumberField*, Stored> kinds[] = {{&kAmount, c.amount},
                                                            {&kPositive, c.positive},
                                                            {&kWhole, c.whole},
                                                            {&kThree, c.three},
                                                            {&kThreeSigned, c.threeSigned}};
    for (const auto& [field, expected] : kinds) {
      SCOPED_TRACE(std::string("\"") + c.text + "\" in " + field->Name);
      double value = -777;
      const std::string refusal = NumberFieldRefusal(c.text, *field, fs, value);
      if (expected) {
        EXPECT_EQ(refusal, "");
        EXPECT_DOUBLE_EQ(value, *expected);
      } else {
        EXPECT_EQ(refusal.rfind("Het veld \"" + field->Name + "\"", 0), 0u) << refusal;
        EXPECT_NE(refusal.find(std::string("\"") + c.text + "\""), std::string::npos) << refusal;
        EXPECT_EQ(value, -777) << "nothing stored";
      }
    }
  }
}

// Under English settings the comma groups thousands and the point is the decimal sign; a comma
// before one or two digits is still taken as a decimal sign, as typed on a Dutch keyboard.
TEST(NumberField, UnderEnglishSettingsTheCommaGroupsThousands) {
  TFormatSettings fs = DutchFormatSettings();
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  const std::pair<const char*, Stored> cases[] = {
      {"1,250", 1250},        {"1,250,000", 1250000}, {"1,250.00", 1250}, {"12,50", 12.5}, {"1.250", 1.25},
      {"1.250,00", 1250},     {"1,23.45", kRefused},  {"12,34,56", kRefused}, {"-1,250", -1250},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    double value = -777;
    const std::string refusal = NumberFieldRefusal(text, kAmount, fs, value);
    EXPECT_EQ(refusal.empty(), expected.has_value()) << refusal;
    if (expected) {
      EXPECT_DOUBLE_EQ(value, *expected);
    }
  }
}

// Whatever amount or whole number the program writes, with or without thousands separators and in
// either locale, reads back in its field as that figure. A plain oracle: the figure itself.
// KV_NUMBER_SEEDS=n tries n seeds instead of the fixed one.
TEST(NumberField, EveryFigureTheProgramWritesReadsBackAsItself) {
  const char* seedsText = std::getenv("KV_NUMBER_SEEDS");
  const int seeds = seedsText ? std::max(1, std::atoi(seedsText)) : 1;
  TFormatSettings english = DutchFormatSettings();
  english.DecimalSeparator = '.';
  english.ThousandSeparator = ',';
  for (int seed = 1; seed <= seeds; ++seed) {
    std::mt19937_64 rng(static_cast<uint64_t>(seed) * 7919u);
    for (int i = 0; i < 4000; ++i) {
      const TFormatSettings& fs = i % 2 ? english : DutchFormatSettings();
      // Cents below the largest amount, of every length: every length of grouping.
      const int digits = static_cast<int>(rng() % 14) + 1;
      const int64_t cents = static_cast<int64_t>(rng() % static_cast<uint64_t>(std::pow(10.0, digits))) *
                            (rng() % 3 == 0 ? -1 : 1);
      const double amount = static_cast<double>(cents) / 100;
      for (const std::string& written :
           {FormatFloat("#,##0.00", amount, fs), FloatToTextN(2, amount, fs), FloatToTextDec(2, amount, fs)}) {
        double value = 0;
        ASSERT_EQ(NumberFieldRefusal(written, kAmount, fs, value), "") << written << " seed " << seed;
        ASSERT_EQ(std::llround(value * 100), cents) << written << " seed " << seed;
      }
      const double whole = std::fabs(std::trunc(amount));
      for (const std::string& written : {FormatFloat("#,##0", whole, fs), FloatToTextN(0, whole, fs)}) {
        double value = 0;
        ASSERT_EQ(NumberFieldRefusal(written, {.Name = "Getal", .Min = 0, .Max = 1e13, .Whole = true}, fs, value), "")
            << written;
        ASSERT_EQ(value, whole) << written << " seed " << seed;
      }
      // Three decimals as the program writes them, with thousands separators: the figure.
      const double litres = static_cast<double>(cents) / 1000;
      const std::string written = FloatToTextN(3, litres, fs);
      double value = 0;
      ASSERT_EQ(NumberFieldRefusal(written, kThreeSigned, fs, value), "") << written;
      ASSERT_EQ(std::llround(value * 1000), cents) << written << " seed " << seed;
    }
  }
}

}  // namespace
}  // namespace kv
