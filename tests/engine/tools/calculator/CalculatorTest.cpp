/*
 * Feeds key sequences to a TCalculator and checks what ends up in its public state. Characters
 * become keypad codes through CalcKeyOfChar and go to ProcessKey, which fills the entry under the
 * cursor; an operator closes that entry and opens the next, and "=", "%" or "l" ends a segment and
 * carries its result into the open entry. The tests then compare Entries, CalcResult, Display and
 * the history Grid. A ScriptedDialogHost, where present, counts the message boxes, so a count of 0
 * means the keys were handled silently.
 */
#include "engine/tools/calculator/KVCalculator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ScriptedDialogHost.h"

namespace kv {

namespace {

// Types a key sequence as the keyboard would: every character through its keypad code.
void Type(TCalculator& calc, const std::string& keys) {
  // A failed ASSERT leaves this helper, not the test that called it: the remaining keys are
  // dropped and the caller's own checks still run. The cast keeps characters above 127 from
  // turning into negative numbers.
  for (char ch : keys) {
    const int code = CalcKeyOfChar(static_cast<unsigned char>(ch));
    ASSERT_GE(code, 0) << "no key for " << ch;
    calc.ProcessKey(code);
  }
}

// The Dutch settings make the comma the decimal sign in shown text, which is why the expected
// strings read "0,33" and "123,45".
TCalculator Fresh() { return TCalculator(DutchFormatSettings()); }

}  // namespace

TEST(Calculator, KeySequencesGiveTheirResults) {
  struct Case {
    const char* keys;
    double result;
  };
  // Multiplication binds before addition (2+3x4 is 14), while equal operators run from left to
  // right: 2^3^2 is 8^2 = 64. A percentage after + or - is taken of what precedes it (200+10% adds
  // 20), but after x it belongs to that product, so 100+50x10% is 100+5. A second "=" repeats the
  // last step: 5+3== is 8+3, and 200+10%= adds 10% to 220, giving 242. The "l" key takes the base
  // 10 logarithm of the last number, so 5+100l is 5+2.
  const Case cases[] = {
      {"2+3x4=", 14},       {"2^3^2=", 64},      {"8/2/2=", 2},       {"200+10%", 220},
      {"200-10%", 180},     {"200x10%", 20},     {"200/10%", 2000},   {"100+50x10%", 105},
      {"5+3=", 8},          {"5+3==", 11},       {"200+10%=", 242},   {"100l", 2},
      {"5+100l", 7},        {"8n^3=", -512},     {"8n^2=", 64},       {"2,5*4=", 10},
      {"1.5:3=", 0.5},      {"10-2-3=", 5},      {"2+3=x4=", 20},     {"9-4=+1=", 6},
  };
  ScriptedDialogHost host;
  for (const Case& c : cases) {
    TCalculator calc = Fresh();
    Type(calc, c.keys);
    // Compared with a tolerance because logarithms, percentages and fractions need not come out
    // exact in binary floating point.
    EXPECT_NEAR(calc.CalcResult, c.result, 1e-9) << c.keys;
    EXPECT_TRUE(calc.ErrorText.empty()) << c.keys;
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST(Calculator, SixIsADigitAndOnlyCaretOrPGivePower) {
  EXPECT_EQ(CalcKeyOfChar('6'), ck6);
  EXPECT_EQ(CalcKeyOfChar('^'), ckPower);
  EXPECT_EQ(CalcKeyOfChar('P'), ckPower);
  EXPECT_EQ(CalcKeyOfChar('p'), ckPower);
  // A character without a key gives -1, the value that Type checks for before it presses anything.
  EXPECT_EQ(CalcKeyOfChar('q'), -1);

  TCalculator calc = Fresh();
  Type(calc, "16");
  // Both digits go into one entry, which stays open: its operator is a blank until an operator key
  // closes it.
  EXPECT_EQ(calc.EntryCount, 1);
  EXPECT_EQ(calc.Entries[1].Op, ' ');
  EXPECT_EQ(calc.Entries[1].Value, 16);
  Type(calc, "+6=");
  EXPECT_EQ(calc.CalcResult, 22);
}

TEST(Calculator, DigitAfterResultStartsAnewOperatorContinues) {
  TCalculator calc = Fresh();
  Type(calc, "5+3=");
  // After "=" the open entry carries the 8. A digit throws the whole history away, leaving one
  // entry, whereas an operator would have kept the 8 as its left operand.
  Type(calc, "2");
  EXPECT_EQ(calc.EntryCount, 1);
  EXPECT_EQ(calc.Display, "2");
  Type(calc, "x2=");
  EXPECT_EQ(calc.CalcResult, 4);

  Type(calc, "+1=");  // continues with 4
  EXPECT_EQ(calc.CalcResult, 5);
}

TEST(Calculator, EqualsOrPercentAsFirstKeyDoesNothing) {
  ScriptedDialogHost host;
  for (const char* keys : {"=", "%", "==", "%="}) {
    TCalculator calc = Fresh();
    Type(calc, keys);
    // There is no segment to end yet, so the first entry keeps its blank operator and no second
    // one is opened.
    EXPECT_EQ(calc.EntryCount, 1) << keys;
    EXPECT_EQ(calc.Entries[1].Op, ' ') << keys;
    EXPECT_EQ(calc.CalcResult, 0) << keys;
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST(Calculator, FailuresShowInResultFieldAndLastRow) {
  struct Case {
    const char* keys;
    const char* error;
  };
  // The logarithm fails for 0 and for negative numbers; 2n+1= gives -2+1 = -1 before "l" is
  // pressed. 10^400 is beyond the largest double, about 1.8 times 10^308.
  const Case cases[] = {
      {"5/0=", "Delen door 0"},
      {"5/0%", "Delen door 0"},
      {"0l", "Invalid floating point operation"},
      {"2n+1=l", "Invalid floating point operation"},
      {"10^400=", "Floating point overflow"},
  };
  for (const Case& c : cases) {
    TCalculator calc = Fresh();
    Type(calc, c.keys);
    EXPECT_EQ(calc.ErrorText, c.error) << c.keys;
    EXPECT_EQ(calc.ResultText, c.error) << c.keys;
    // The failure is also kept in the history: the last entry gets the operator 'E', and its grid
    // row reads "Error" instead of a number.
    EXPECT_EQ(calc.Entries[calc.EntryCount].Op, 'E') << c.keys;
    EXPECT_EQ(calc.Grid.back().Value, "Error") << c.keys;
  }

  // The next calculation clears the failure.
  TCalculator calc = Fresh();
  Type(calc, "5/0=");
  Type(calc, "6/3=");
  EXPECT_TRUE(calc.ErrorText.empty());
  EXPECT_EQ(calc.ResultText, "2");
}

TEST(Calculator, TwentyCharactersAtMost) {
  ScriptedDialogHost host;
  TCalculator calc = Fresh();
  // Twenty characters is the last length that is accepted, so no box may appear until the next
  // digit.
  Type(calc, "12345678901234567890");
  EXPECT_EQ(host.Count(), 0u);
  Type(calc, "1");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Getallen met meer dan 20 cijfers kunnen niet verwerkt worden");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");
  // The refused digit leaves both the text and the value of the entry as they were.
  EXPECT_EQ(calc.Display, "12345678901234567890");
  // Twenty digits are more than a double can hold exactly, so the value is compared to within
  // rounding.
  EXPECT_DOUBLE_EQ(calc.Entries[1].Value, 12345678901234567890.0);
}

TEST(Calculator, DisplayEditing) {
  struct Case {
    const char* keys;
    const char* display;
  };
  // A leading zero gives way to what follows, even to a comma: "0,5" shows ",5". A second comma is
  // ignored, so "1,2,3" becomes "1,23". The sign key toggles, and on an empty display it leaves a
  // lone "-".
  const Case cases[] = {
      {",", ","},     {"n", "-"},       {"0", "0"},     {"007", "7"},    {"0,5", ",5"},
      {"1,2,3", "1,23"}, {"12n", "-12"}, {"12nn", "12"}, {"123\b", "12"}, {"5c", "0"},
  };
  for (const Case& c : cases) {
    TCalculator calc = Fresh();
    Type(calc, c.keys);
    EXPECT_EQ(calc.Display, c.display) << c.keys;
  }
}

TEST(Calculator, TypedNumberShowsInTheCursorRow) {
  TCalculator calc = Fresh();
  Type(calc, "12,5");
  // The row shows the text as typed, while the entry already holds the parsed number.
  EXPECT_EQ(calc.Grid[calc.SelectedRow].Value, "12,5");
  EXPECT_EQ(calc.Entries[1].Value, 12.5);
}

TEST(Calculator, HistoryGridRows) {
  TCalculator calc = Fresh();
  Type(calc, "5+3=");
  // The sum makes three entries: 5, 3 and the open one with the result. They sit at the bottom of
  // the five default rows, so rows 0 and 1 stay blank and the first data row is 5 - 3 = 2.
  ASSERT_EQ(calc.Grid.size(), 5u);
  EXPECT_EQ(calc.FirstDataRow, 2);
  EXPECT_EQ(calc.Grid[1].Value, "");
  EXPECT_EQ(calc.Grid[2].Value, "5");
  EXPECT_EQ(calc.Grid[2].Op, "+");
  // The row that ends the segment is emphasised; the operand before it is not.
  EXPECT_FALSE(calc.Grid[2].Emphasis);
  EXPECT_EQ(calc.Grid[3].Value, "3");
  EXPECT_EQ(calc.Grid[3].Op, "=");
  EXPECT_TRUE(calc.Grid[3].Emphasis);
  EXPECT_EQ(calc.Grid[4].Value, "8");  // the result carried into the open entry
  EXPECT_EQ(calc.Grid[4].Op, "");
  EXPECT_EQ(calc.SelectedRow, 4);

  Type(calc, "+10%");
  // The last row is the open entry, so the row just ended is the one above it.
  EXPECT_EQ(calc.Grid[calc.Grid.size() - 2].Op, "%=");
  Type(calc, "100l");
  EXPECT_EQ(calc.Grid[calc.Grid.size() - 2].Op, "L=");

  // More entries than rows: the grid grows and keeps the last row selected.
  TCalculator many = Fresh();
  Type(many, "1+2+3+4+5+6=");
  // Six numbers and the carried result are seven entries, two more than the default rows. No blank
  // rows remain and the data starts at row 0.
  EXPECT_EQ(many.Grid.size(), 7u);
  EXPECT_EQ(many.FirstDataRow, 0);
  EXPECT_EQ(many.SelectedRow, 6);
  EXPECT_EQ(many.CalcResult, 21);
}

TEST(Calculator, FixedDecimalsRoundTheShownValues) {
  TCalculator calc = Fresh();
  calc.SetFixedDecimals(true);
  Type(calc, "1/3=");
  EXPECT_EQ(calc.ResultText, "0,33");
  // ValueIsRounded tells whether the shown text differs from the value: 1/3 does not fit in two
  // decimals, but 1/4 does. With fixed decimals off it is false even for 1/3.
  EXPECT_TRUE(calc.ValueIsRounded(calc.CalcResult));
  Type(calc, "1/4=");
  EXPECT_EQ(calc.ResultText, "0,25");
  EXPECT_FALSE(calc.ValueIsRounded(calc.CalcResult));

  calc.SetFixedDecimals(false);
  Type(calc, "1/3=");
  EXPECT_EQ(calc.ResultText, "0,33333333333333");
  EXPECT_FALSE(calc.ValueIsRounded(calc.CalcResult));
}

TEST(Calculator, Memory) {
  TCalculator calc = Fresh();
  Type(calc, "5+3=s");
  EXPECT_EQ(calc.Memory, 8);
  // Memory plus adds the current result, 8, to the stored 8. Further on 16/2 gives 8 again, and
  // memory minus takes that from 16.
  calc.ProcessKey(ckMemPlus);
  EXPECT_EQ(calc.Memory, 16);
  EXPECT_EQ(calc.MemText, "16");
  Type(calc, "m");  // recall starts a new calculation with the memory
  EXPECT_EQ(calc.EntryCount, 1);
  Type(calc, "/2=");
  EXPECT_EQ(calc.CalcResult, 8);
  calc.ProcessKey(ckMemMinus);
  EXPECT_EQ(calc.Memory, 8);
  Type(calc, "r");
  EXPECT_EQ(calc.Memory, 0);
}

TEST(Calculator, TransferFinishesOnlyAnOpenSegment) {
  ScriptedDialogHost host;
  {
    TCalculator calc = Fresh();  // copy right after a calculation does not repeat it
    Type(calc, "5+3=");
    EXPECT_EQ(calc.FinishForTransfer(), 8);
    EXPECT_EQ(calc.ResultText, "8");
    // These are still 5, 3 and the carried 8. A repeat of "+3" would have made the result 11 and
    // added two entries.
    EXPECT_EQ(calc.EntryCount, 3);
  }
  {
    TCalculator calc = Fresh();  // an open segment is ended as "=" would
    Type(calc, "50+20");
    EXPECT_EQ(calc.FinishForTransfer(), 70);
    EXPECT_EQ(calc.ResultText, "70");
  }
  {
    TCalculator calc = Fresh();  // a modal start on an amount hands the amount back
    calc.EnterValue(123.45);
    // EnterValue fills the open entry without calculating; FinishForTransfer is what turns the
    // amount into a result.
    EXPECT_EQ(calc.CalcResult, 0);
    EXPECT_EQ(calc.FinishForTransfer(), 123.45);
    EXPECT_EQ(calc.ResultText, "123,45");
  }
  {
    TCalculator calc = Fresh();
    Type(calc, "42");
    EXPECT_EQ(calc.FinishForTransfer(), 42);
  }
  EXPECT_EQ(host.Count(), 0u);
}

TEST(Calculator, ValueFromOutsideIsTakenAsTyped) {
  TCalculator calc = Fresh();
  calc.EnterValue(7);
  EXPECT_EQ(calc.Grid[calc.SelectedRow].Value, "7");
  Type(calc, "+");
  // The value lands in the entry that "+" opened, so the sum is 7 + 2.5.
  calc.EnterValue(2.5);
  Type(calc, "=");
  EXPECT_EQ(calc.CalcResult, 9.5);

  // Right after a result a new number starts a new calculation, as a typed one does.
  calc.EnterValue(4);
  EXPECT_EQ(calc.EntryCount, 1);
  Type(calc, "x3=");
  EXPECT_EQ(calc.CalcResult, 12);

  TCalculator fixed = Fresh();
  fixed.SetFixedDecimals(true);
  fixed.EnterValue(1.0 / 3);
  EXPECT_EQ(fixed.Display, "0,33");
  // With fixed decimals the stored value is rounded as well as the text, as if 0,33 had been
  // typed.
  EXPECT_DOUBLE_EQ(fixed.Entries[1].Value, 0.33);
}

TEST(Calculator, TwoEndsInARowAreRefused) {
  ScriptedDialogHost host;
  TCalculator calc = Fresh();
  Type(calc, "2+3=+4=");
  // Go back to the entry that carries the first segment's result (5) and end it there.
  calc.SelectGridRow(calc.FirstDataRow + 2);
  ASSERT_EQ(calc.Cursor, 3);
  Type(calc, "=");
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "2 \"=\"- of \"%\"-tekens na elkaar zijn niet toegestaan!");
  // Entry 2 already ends with "=", so ending entry 3 would leave a segment of one number. The key
  // is refused with a box and the "+" stays.
  EXPECT_EQ(calc.Entries[3].Op, '+');
  // A digit there is ignored: the entry carries the previous result.
  Type(calc, "9");
  EXPECT_EQ(calc.Entries[3].Value, 5);
}

TEST(Calculator, EditingEarlierEntries) {
  TCalculator calc = Fresh();
  Type(calc, "2x4=");
  calc.SelectGridRow(calc.FirstDataRow + 1);  // the "4"
  ASSERT_EQ(calc.Cursor, 2);
  // Selecting an entry starts a new input at "0"; the 4 stays in the entry until something is
  // typed.
  EXPECT_EQ(calc.Display, "0");
  // The new entry, 0 with "+", goes in before the selected 4 and takes the cursor. The result is
  // worked out again at once, without "=": 2x0+4 is 4, and after typing 3 it is 10.
  calc.InsertEntry();  // 2 x 0 + 4
  EXPECT_EQ(calc.EntryCount, 4);
  EXPECT_EQ(calc.Entries[2].Op, '+');
  EXPECT_EQ(calc.CalcResult, 4);
  Type(calc, "3");  // 2 x 3 + 4
  EXPECT_EQ(calc.CalcResult, 10);

  calc.DeleteEntry();  // back to 2 x 4
  EXPECT_EQ(calc.EntryCount, 3);
  EXPECT_EQ(calc.Cursor, 1);
  EXPECT_EQ(calc.CalcResult, 8);

  calc.SelectGridRow(0);  // a blank row above the entries selects the first entry
  EXPECT_EQ(calc.Cursor, 1);
  EXPECT_EQ(calc.SelectedRow, calc.FirstDataRow);

  TCalculator one = Fresh();
  Type(one, "7");
  // Deleting the sole entry empties it instead, so that Entries[1] stays there for the next key.
  one.DeleteEntry();
  EXPECT_EQ(one.EntryCount, 1);
  EXPECT_EQ(one.Entries[1].Value, 0);
}

TEST(Calculator, HistoryHoldsAtMost250Entries) {
  ScriptedDialogHost host;
  TCalculator calc = Fresh();
  // Every "1+" closes an entry and opens the next, so 249 rounds leave 249 closed entries and one
  // open: exactly 250.
  for (int k = 0; k < 249; ++k) Type(calc, "1+");
  ASSERT_EQ(calc.EntryCount, 250);
  EXPECT_EQ(host.Count(), 0u);
  Type(calc, "1+");
  EXPECT_EQ(calc.EntryCount, 250);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Een berekening kan niet meer dan 250 getallen bevatten!");
  // Both "=" and an insert need a 251st entry. They are refused with a box each, and since no
  // segment was ever ended the result is still 0.
  Type(calc, "=");
  calc.InsertEntry();
  EXPECT_EQ(calc.EntryCount, 250);
  EXPECT_EQ(host.Count(), 3u);
  EXPECT_EQ(calc.Entries[250].Op, ' ');
  EXPECT_EQ(calc.CalcResult, 0);

  // One short of full: "=" fits, its repeat (two more entries) does not.
  TCalculator repeat = Fresh();
  // 247 rounds make 248 entries, and "1=" opens number 249. The repeat would need two more, 251 in
  // all, and is refused as a whole rather than half done.
  for (int k = 0; k < 247; ++k) Type(repeat, "1+");
  Type(repeat, "1=");
  ASSERT_EQ(repeat.EntryCount, 249);
  EXPECT_EQ(repeat.CalcResult, 248);
  Type(repeat, "=");
  EXPECT_EQ(repeat.EntryCount, 249);
  EXPECT_EQ(host.Count(), 4u);
}

TEST(Calculator, OptionsInTheWindowDataBlock) {
  // The calculator uses a few fixed offsets in this block. A change to one of them would make
  // settings that were already stored load wrongly.
  std::array<uint8_t, 619> block{};
  TCalculator calc = Fresh();
  calc.FixedDecimals = true;
  calc.Decimals = 3;
  calc.FlatButtons = true;
  calc.HistoryRows = 9;
  calc.ConvIndex = 4;
  calc.StoreCalcSettings(block);
  EXPECT_EQ(block[19], 1);
  EXPECT_EQ(block[21], 3);
  EXPECT_EQ(block[23], 1);
  // The marker takes two bytes, low byte first: 103 + 43 x 256 = 11111.
  EXPECT_EQ(block[29] | (block[30] << 8), 11111);
  EXPECT_EQ(block[31], 9);
  EXPECT_EQ(block[33], 4);

  block[617] = 1;
  TCalculator other = Fresh();
  other.LoadCalcSettings(block);
  EXPECT_TRUE(other.FixedDecimals);
  EXPECT_EQ(other.Decimals, 3);
  EXPECT_TRUE(other.FlatButtons);
  EXPECT_EQ(other.HistoryRows, 9);
  EXPECT_EQ(other.ConvIndex, 4);

  // Without the marker the rows and conversion are not taken.
  block[29] = block[30] = 0;
  TCalculator noMarker = Fresh();
  noMarker.LoadCalcSettings(block);
  EXPECT_EQ(noMarker.HistoryRows, 5);
  EXPECT_EQ(noMarker.ConvIndex, -1);
  EXPECT_EQ(noMarker.Decimals, 3);

  // A block that holds nothing gives the defaults.
  std::array<uint8_t, 619> empty{};
  TCalculator defaults = Fresh();
  // Set to other values first, to show that loading resets the options instead of leaving them
  // alone.
  defaults.Decimals = 7;
  defaults.FlatButtons = true;
  defaults.LoadCalcSettings(empty);
  EXPECT_EQ(defaults.Decimals, 2);
  EXPECT_FALSE(defaults.FlatButtons);
  EXPECT_EQ(defaults.HistoryRows, 5);
}

}  // namespace kv
