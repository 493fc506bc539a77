/*
 * Pins down how a cell value takes its kind from what it is built from, how it reads as a number
 * and how two values are ordered. The number rules return in the comparison, where a text meets a
 * number by its numeric reading if it has one. Both get the Dutch settings, with a decimal comma.
 */
#include "engine/components/grid/KVCellValue.h"

#include <gtest/gtest.h>

namespace kv {

TEST(CellValue, ConstructionPicksTheKind) {
  EXPECT_TRUE(TCellValue().IsUnassigned());
  EXPECT_TRUE(TCellValue::Null().IsNull());
  EXPECT_TRUE(TCellValue(true).IsBool());
  EXPECT_TRUE(TCellValue(3).IsInteger());
  EXPECT_TRUE(TCellValue(3.5).IsFloat());
  EXPECT_TRUE(TCellValue("abc").IsString());  // a literal is a text, not a Boolean
}

TEST(CellValue, NumbersFromTextsFollowTheFormat) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* text; bool ok; double value; };
  const Case cases[] = {
      {"12,5", true, 12.5}, {" -3 ", true, -3}, {"1e3", true, 1000}, {"12.5", false, 0},
      {"1.234,5", false, 0}, {"", false, 0}, {"abc", false, 0}, {"1,2,3", false, 0}, {"1e", false, 0},
  };
  for (const Case& c : cases) {
    double d = 0;
    EXPECT_EQ(VarToNumber(TCellValue(c.text), fs, d), c.ok) << c.text;
    // In the failing cases the 0 is only filler, so the value is compared on success alone.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.text;
    }
  }
  // Starts at 7 so that the final 0 must have been written by the unassigned value, which reads as
  // zero while Null is refused.
  double d = 7;
  EXPECT_FALSE(VarToNumber(TCellValue::Null(), fs, d));
  EXPECT_TRUE(VarToNumber(TCellValue(), fs, d));
  EXPECT_EQ(d, 0);
}

TEST(CellValue, CompareValues) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { TCellValue a; TCellValue b; TVarOrder expected; };
  // By number "10" comes after 9, though as text '1' would sort before '9'.
  const Case cases[] = {
      {TCellValue(2), TCellValue(10.5), TVarOrder::Less},
      {TCellValue("b"), TCellValue("B"), TVarOrder::Greater},  // texts by character codes
      {TCellValue("10"), TCellValue(9), TVarOrder::Greater},   // a text that reads as a number
      {TCellValue("abc"), TCellValue(9), TVarOrder::Incomparable},
      {TCellValue(), TCellValue(-5), TVarOrder::Less},         // empty before everything
      {TCellValue::Null(), TCellValue(), TVarOrder::Equal},
      {TCellValue(true), TCellValue(1), TVarOrder::Equal},
  };
  for (const Case& c : cases) EXPECT_EQ(VarCompareValues(c.a, c.b, fs), c.expected);
}

}  // namespace kv
