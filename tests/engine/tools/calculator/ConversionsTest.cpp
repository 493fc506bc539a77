/*
 * Checks how unit conversions get from a tab-separated text file to a calculation. LoadConversions
 * turns a line into a ConvRec: a name followed by pairs of an operand and the operator after it,
 * where the operand RES is flagged and stands for the calculator's current value.
 * ConversionFileName picks the user's own file or the shipped one, and PrepareOwnConversionFile
 * makes the own copy. ReadConversions must fill the calculator's list before RunConversion can
 * play an entry by its index.
 */
#include "engine/tools/calculator/KVConversions.h"

#include <gtest/gtest.h>

#include "ScriptedDialogHost.h"
#include "TestPaths.h"
#include "engine/tools/calculator/KVCalculator.h"

namespace kv {

namespace {

// The first line of a conversions file holds column titles and yields no conversion, so test files
// must start with it.
const std::string Heading = "naam\tgetal\tbewerking\r\n";

// The slash at the end is needed because the folder is joined to the file name as it stands.
std::string ConversionsFolder(const test::TempDir& dir) { return dir.Path().string() + "/"; }

void TypeNumber(TCalculator& calc, const std::string& digits) {
  // There is no check for characters without a key, so pass just those the keypad knows.
  for (char ch : digits) calc.ProcessKey(CalcKeyOfChar(static_cast<unsigned char>(ch)));
}

// The conversion of that name in a list, or -1.
int IndexOf(const std::vector<ConvRec>& list, const std::string& name) {
  // The name must match exactly, including case; the first match wins.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(Conversions, LinesBecomePairs) {
  test::TempDir dir;
  // The blank line yields no entry, so these five lines give four conversions. Numbers may use a
  // point or a comma, and a line may end in a bare line feed.
  test::WriteFileBytes(dir / "c.txt", Heading +
                                          "Celsius naar Fahrenheit\tRES\tx\t1.8\t+\t32\t=\r\n"
                                          "   \r\n"
                                          "Maal\tres\t*\t2,5\r\n"
                                          "Caf\xE9\t100\t/\tRES\t\t\n"
                                          "Lang\t1\t+\t2\t+\t3\t+\t4\t+\t5\t+\t6\t+\t7\t+\t8\t+\t9\t+\t10\t+\t11\t=\r\n");
  ScriptedDialogHost host;
  std::vector<ConvRec> list;
  ASSERT_TRUE(LoadConversions((dir / "c.txt").string(), DutchFormatSettings(), list));
  EXPECT_EQ(host.Count(), 0u);
  ASSERT_EQ(list.size(), 4u);

  const ConvRec& c2f = list[0];
  EXPECT_EQ(c2f.Name, "Celsius naar Fahrenheit");
  // The pairs are RES with "x", 1.8 with "+" and 32 with "=".
  ASSERT_EQ(c2f.PairCount, 3);
  EXPECT_EQ(c2f.OperandFlags[0], 1);
  EXPECT_EQ(c2f.Operators[0], 'x');
  EXPECT_EQ(c2f.Numbers[1], 1.8);
  EXPECT_EQ(c2f.Operators[1], '+');
  EXPECT_EQ(c2f.Numbers[2], 32);
  EXPECT_EQ(c2f.Operators[2], '=');

  const ConvRec& times = list[1];  // "RES" in any case; "*" is "x"; a missing operator is "="
  ASSERT_EQ(times.PairCount, 2);
  EXPECT_EQ(times.OperandFlags[0], 1);
  EXPECT_EQ(times.Operators[0], 'x');
  EXPECT_EQ(times.Numbers[1], 2.5);
  EXPECT_EQ(times.Operators[1], '=');

  // The single byte E9 becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(list[2].Name, "Caf\xC3\xA9");  // Windows-1252 in the file
  EXPECT_EQ(list[2].PairCount, 2);
  EXPECT_EQ(list[2].OperandFlags[0], 0);
  EXPECT_EQ(list[2].Operators[1], '=');

  EXPECT_EQ(list[3].PairCount, MaxConvPairs);  // the rest of the line is not read
  // Index 9 is the tenth operand; the eleventh on the line is dropped without a warning.
  EXPECT_EQ(list[3].Numbers[9], 10);
}

TEST(Conversions, BadLineStopsReadingWithAWarning) {
  test::TempDir dir;
  const std::string file = (dir / "c.txt").string();
  test::WriteFileBytes(file, Heading + "Goed\tRES\tx\t2\t=\r\nFout\tRES\tq\t2\t=\r\nNa\tRES\tx\t3\r\n");
  ScriptedDialogHost host;
  std::vector<ConvRec> list;
  // The operator "q" is unknown, so reading ends at that line. What was read before it stays in
  // the list, and the valid line after it is not reached.
  EXPECT_FALSE(LoadConversions(file, DutchFormatSettings(), list));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Fout bij het inlezen van het conversies bestand : " + file);
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, "Goed");
}

TEST(Conversions, BadNumberIsReportedAndCountsAsZero) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "c.txt", Heading + "Plus\tRES\t+\t12a\t=\r\n");
  ScriptedDialogHost host;
  std::vector<ConvRec> list;
  // Unlike an unknown operator, a bad number does not stop the reading: the user gets a box, and
  // the line is kept with 0 in that place.
  EXPECT_TRUE(LoadConversions((dir / "c.txt").string(), DutchFormatSettings(), list));
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "12a is geen geldig getal2!");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Numbers[1], 0);
}

TEST(Conversions, OwnFileComesBeforeTheShippedOne) {
  test::TempDir data, settings;
  // With neither file present the name is empty.
  EXPECT_EQ(ConversionFileName(ConversionsFolder(data), ConversionsFolder(settings)), "");
  test::WriteFileBytes(settings / "conversies.txt", Heading);
  EXPECT_EQ(ConversionFileName(ConversionsFolder(data), ConversionsFolder(settings)), ConversionsFolder(settings) + "conversies.txt");
  // An empty data folder means there is no own file to look for, which leaves the shipped one.
  EXPECT_EQ(ConversionFileName("", ConversionsFolder(settings)), ConversionsFolder(settings) + "conversies.txt");
  test::WriteFileBytes(data / "mijn_conversies.txt", Heading);
  EXPECT_EQ(ConversionFileName(ConversionsFolder(data), ConversionsFolder(settings)), ConversionsFolder(data) + "mijn_conversies.txt");
}

TEST(Conversions, EditingStartsFromACopyOfTheShippedFile) {
  test::TempDir data, settings;
  test::WriteFileBytes(settings / "conversies.txt", Heading + "A\tRES\tx\t2\r\n");
  ScriptedDialogHost host;
  EXPECT_EQ(PrepareOwnConversionFile(ConversionsFolder(data), ConversionsFolder(settings)), ConversionsFolder(data) + "mijn_conversies.txt");
  // Compared byte by byte, so the copy must keep tabs, line ends and encoding as they are.
  EXPECT_EQ(test::ReadFileBytes(data / "mijn_conversies.txt"), Heading + "A\tRES\tx\t2\r\n");

  // The user's own file is never replaced.
  test::WriteFileBytes(data / "mijn_conversies.txt", "eigen");
  EXPECT_EQ(PrepareOwnConversionFile(ConversionsFolder(data), ConversionsFolder(settings)), ConversionsFolder(data) + "mijn_conversies.txt");
  EXPECT_EQ(test::ReadFileBytes(data / "mijn_conversies.txt"), "eigen");
  EXPECT_EQ(host.Count(), 0u);

  test::TempDir empty;
  test::TempDir data2;
  // With nothing to copy, the result is an empty name and one box.
  EXPECT_EQ(PrepareOwnConversionFile(ConversionsFolder(data2), ConversionsFolder(empty)), "");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find(" niet gevonden! Geen kopie gemaakt naar "), std::string::npos);
}

TEST(Conversions, RunOnTheCalculator) {
  test::TempDir dir;
  test::WriteFileBytes(dir / "mijn_conversies.txt",
                       Heading + "C naar F\tRES\tx\t1.8\t+\t32\t=\r\nPer 100\t100\t/\tRES\t=\r\n");
  TCalculator calc(DutchFormatSettings());
  calc.ReadConversions(ConversionsFolder(dir), "");
  ASSERT_EQ(calc.Conversions.size(), 2u);
  EXPECT_EQ(calc.ConvFile, ConversionsFolder(dir) + "mijn_conversies.txt");

  TypeNumber(calc, "100");
  // The flagged operand takes the typed 100: 100 x 1.8 + 32 = 212.
  calc.RunConversion(0);
  EXPECT_EQ(calc.CalcResult, 212);
  EXPECT_EQ(calc.ResultText, "212");
  EXPECT_EQ(calc.Display, "212");

  // On a result the conversion goes on from it.
  TypeNumber(calc, "-12=");
  ASSERT_EQ(calc.CalcResult, 200);
  calc.RunConversion(0);
  EXPECT_EQ(calc.CalcResult, 392);

  // A numeric first operand starts a new calculation on the current value.
  TypeNumber(calc, "5");
  // The typed 5 fills the RES place: 100 / 5 = 20. The history holds 100, 5 and the carried 20,
  // with nothing left of the calculation before.
  calc.RunConversion(1);
  EXPECT_EQ(calc.CalcResult, 20);
  EXPECT_EQ(calc.EntryCount, 3);

  calc.RunConversion(-1);  // nothing chosen
  // With two conversions the last valid index is 1. Indexes outside the list are ignored and the
  // result stays.
  calc.RunConversion(2);
  EXPECT_EQ(calc.CalcResult, 20);
}

TEST(Conversions, ShippedFile) {
  ScriptedDialogHost host;
  TCalculator calc(DutchFormatSettings());
  // The empty data folder makes sure that the shipped file is read and not somebody's own.
  calc.ReadConversions("", test::ShareDir().string() + "/");
  EXPECT_EQ(host.Count(), 0u);
  ASSERT_GE(calc.Conversions.size(), 10u);
  struct Case {
    const char* name;
    const char* input;
    double result;
  };
  const Case cases[] = {
      {"Celsius naar Fahrenheit", "100", 212},     {"Fahrenheit naar Celsius", "212", 100},
      {"Euro naar gulden", "1", 2.20371},           {"Gulden naar euro", "2,20371", 1},
      {"Prijs incl. 21% btw", "100", 121},          {"Prijs excl. 21% btw", "121", 100},
      {"21% btw in prijs incl. btw", "121", 21},    {"Mijl naar kilometer", "1", 1.609344},
      {"Kilometer per liter naar liter per 100 km", "20", 5},
  };
  for (const Case& c : cases) {
    const int index = IndexOf(calc.Conversions, c.name);
    // A missing name must stop the test here: RunConversion ignores -1, and the comparison below
    // would then fail for a misleading reason.
    ASSERT_GE(index, 0) << c.name;
    // Clearing first keeps the result of the previous case from becoming part of this one.
    calc.ProcessKey(ckAllClear);
    TypeNumber(calc, c.input);
    calc.RunConversion(index);
    EXPECT_NEAR(calc.CalcResult, c.result, 1e-9) << c.name;
  }
  for (std::size_t i = 0; i < calc.Conversions.size(); ++i) {  // every conversion evaluates
    calc.ProcessKey(ckAllClear);
    // The input is not 0, so conversions that divide by the current value can be calculated too.
    TypeNumber(calc, "50");
    calc.RunConversion(static_cast<int>(i));
    EXPECT_TRUE(calc.ErrorText.empty()) << calc.Conversions[i].Name;
  }
}

}  // namespace kv
