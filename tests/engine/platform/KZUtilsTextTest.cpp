#include "engine/platform/KZUtilsText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ScriptedDialogHost.h"

namespace kv {
namespace {

// Splits a whole line and returns every field plus what each call left of the line.
std::vector<std::string> SplitAll(std::string line, char separator, int calls) {
  std::vector<std::string> out;
  for (int i = 0; i < calls; ++i) {
    std::string field;
    NextField(line, field, separator);
    out.push_back(field + "|" + line);
  }
  return out;
}

}  // namespace

TEST(NextField, SemicolonLineWithTrailingSeparator) {
  EXPECT_EQ(SplitAll("a;b;", ';', 3), (std::vector<std::string>{"a|b;", "b|", "|"}));
}

TEST(NextField, QuotedFieldWithCommaKeepsItsComma) {
  EXPECT_EQ(SplitAll("\"x,y\",z", ',', 2), (std::vector<std::string>{"x,y|z", "z|"}));
  // Inner quotes stay in a quoted comma field; only the quote before the comma ends it.
  EXPECT_EQ(SplitAll("\"a \"\"b\"\" c\",d", ',', 1), (std::vector<std::string>{"a \"\"b\"\" c|d"}));
  // The last quoted field of a line ends at the line's last character.
  EXPECT_EQ(SplitAll("\"last\"", ',', 1), (std::vector<std::string>{"last|"}));
  // Without a closing quote and comma the field is the rest less its last character; a lone
  // quote is an empty field.
  EXPECT_EQ(SplitAll("\"open,x", ',', 1), (std::vector<std::string>{"open,|"}));
  EXPECT_EQ(SplitAll("\"", ',', 2), (std::vector<std::string>{"|", "|"}));
}

TEST(NextField, OneQuoteTakenOffEachEndOfOtherFields) {
  struct Case { const char* line; char sep; const char* field; const char* rest; };
  const Case cases[] = {
      {"\"abc\";x", ';', "abc", "x"},
      {"\";x", ';', "", "x"},            // a lone quote becomes empty
      {"\"\"a\"\"\tb", '\t', "\"a\"", "b"},  // only one quote off each end
      {"abc", ';', "abc", ""},
      {"", ';', "", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.line, field;
    NextField(line, field, c.sep);
    EXPECT_EQ(field, c.field) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(NextFieldBracketed, QuotesAndBracketsHideSeparators) {
  struct Case { const char* line; const char* field; const char* rest; };
  const Case cases[] = {
      {"f(a,b),c", "f(a,b)", "c"},
      {"  x , y", "x", " y"},
      {"\"a,b\",c", "\"a,b\"", "c"},
      {"\"a,b,c", "\"a,b,c", ""},    // unclosed quote: no separator
      {"a,f(b,c)", "a", "f(b,c)"},   // bracket after the separator does not matter
      {"f(a,b", "f(a,b", ""},        // no closing bracket: no separator
      {"g(x),h(y),z", "g(x),h(y)", "z"},  // the search goes on from the line's last ")"
  };
  for (const Case& c : cases) {
    std::string line = c.line, field;
    NextFieldBracketed(line, field, ',');
    EXPECT_EQ(field, c.field) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(UnquoteText, Cases) {
  bool quoted = true;
  EXPECT_EQ(UnquoteText("  \"abc\" ", quoted), "abc");
  EXPECT_TRUE(quoted);
  EXPECT_EQ(UnquoteText("\"", quoted), "\"");
  EXPECT_FALSE(quoted);
  EXPECT_EQ(UnquoteText(" \"abc ", quoted), "\"abc");
  EXPECT_FALSE(quoted);
  EXPECT_EQ(UnquoteText("\"\"", quoted), "");
  EXPECT_TRUE(quoted);
}

TEST(TextRoutines, SmallEdits) {
  EXPECT_EQ(IfThenText("a", "b", true), "b");
  EXPECT_EQ(IfThenText("a", "b", false), "a");
  EXPECT_EQ(BarsToLineBreaks("a|b||"), "a\rb\r\r");
  EXPECT_EQ(LineBreaksToBars("a\r\nb"), "a| b");
  EXPECT_EQ(CollapseSpaces("  a   b "), " a b ");
  EXPECT_EQ(CollapseSpaces("    "), "");
  EXPECT_EQ(CollapseSpaces("\t\t"), "\t\t");  // only blanks collapse
  EXPECT_EQ(CapitalizeFirst("abc"), "Abc");
  EXPECT_EQ(CapitalizeFirst("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");  // é is left alone
  EXPECT_EQ(CountChar("a;b;;c", ';'), 3);
  EXPECT_EQ(WithoutChar("1.234.567", '.'), "1234567");
  EXPECT_EQ(RemoveLineBreaks("a\r\nb\rc\n"), "abc");
  EXPECT_EQ(BoolToDigit(true), '1');
  EXPECT_EQ(BoolToDigit(false), '0');
  EXPECT_TRUE(ByteToBool(2));
  EXPECT_FALSE(ByteToBool(0));
  EXPECT_EQ(IntToTextOrEmpty(0), "");
  EXPECT_EQ(IntToTextOrEmpty(-12), "-12");
  EXPECT_EQ(Int64ToTextOrEmpty(0), "");
  EXPECT_EQ(Int64ToTextOrEmpty(417164300123LL), "417164300123");
  EXPECT_EQ(TwoDigitText(5), "05");
  EXPECT_EQ(TwoDigitText(0), "00");
  EXPECT_EQ(TwoDigitText(10), "10");

  std::string s = "--a-b--";
  TrimChar(s, '-');
  EXPECT_EQ(s, "a-b");
  s = "---";
  TrimChar(s, '-');
  EXPECT_EQ(s, "");
  s = "a;b;c";
  RemoveChar(s, ';');
  EXPECT_EQ(s, "abc");
}

TEST(CutChars, CountsCharactersAndNeverSplitsOne) {
  struct Case { const char* text; std::size_t n; const char* expected; };
  const Case cases[] = {
      {"", 0, ""},
      {"", 3, ""},
      {"abc", 0, ""},
      {"abc", 2, "ab"},
      {"abc", 3, "abc"},
      {"abc", 99, "abc"},
      {"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9"},                       // two bytes, one character
      {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
      {"\xE2\x82\xAC 5", 1, "\xE2\x82\xAC"},                      // the euro sign: three bytes
      {"a\xF0\x9F\x98\x80" "b", 2, "a\xF0\x9F\x98\x80"},            // four bytes
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      // Invalid UTF-8: a continuation byte belongs to the character before it, any other byte
      // starts a character; a lone lead byte does not swallow the letters after it.
      {"\xE2" "ab", 1, "\xE2"},
      {"\xC3\xA9\xA9x", 1, "\xC3\xA9\xA9"},
      {"\x80" "ab", 1, "\x80" "a"},
      {"\x80" "ab", 0, "\x80"},
      {"ab\xC3", 2, "ab"},
      {"ab\xC3", 3, "ab\xC3"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutChars(c.text, c.n), c.expected) << c.text << " / " << c.n;
}

TEST(TextRoutines, RemoveCharSetWorksOnCharactersNotBytes) {
  std::string s = "caf\xC3\xA9 \xE2\x82\xAC 12,50";  // café € 12,50
  RemoveCharSet(s, "\xC3\xA9, ");                    // é, comma and blank
  EXPECT_EQ(s, "caf\xE2\x82\xAC" "1250");            // the euro sign (above 255) is untouched
  s = "\xE2\x82\xAC";
  RemoveCharSet(s, "\xE2\x82\xAC");  // a character above 255 cannot be in the set
  EXPECT_EQ(s, "\xE2\x82\xAC");
}

TEST(TextRoutines, CaseInsensitiveReplacing) {
  EXPECT_EQ(ReplaceTextNoCase("Huur HUUR huur", "huur", "x"), "x x x");
  EXPECT_EQ(ReplaceTextNoCase("Caf\xC3\xA9 CAF\xC3\x89", "caf\xC3\xA9", "bar"), "bar bar");
  EXPECT_EQ(ReplaceTextNoCase("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceTextNoCase("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceCharNoCase("aAbB", 'a', 'x'), "xXbB");
  EXPECT_EQ(ReplaceCharNoCase("a-A", 'a', '1'), "1-1");  // a and its capital both become 1
  EXPECT_EQ(ReplaceCharNoCase("1x", '1', 'b'), "bx");
}

TEST(TextRoutines, StripUtf8Bom) {
  EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBF" "abc"), "abc");
  EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBF"), "\xEF\xBB\xBF");  // nothing but the mark: unchanged
  EXPECT_EQ(StripUtf8Bom("\xC3\xAF\xC2\xBB\xC2\xBF" "Datum"), "Datum");  // read as Windows-1252
  EXPECT_EQ(StripUtf8Bom("\xC3\xAF\xC2\xBB\xC2\xBF"), "\xC3\xAF\xC2\xBB\xC2\xBF");
  EXPECT_EQ(StripUtf8Bom("ab"), "ab");
}

TEST(TextRoutines, TrimAndCase) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(UpperCase("ab\xC3\xA9"), "AB\xC3\xA9");
  EXPECT_EQ(AnsiUpperCase("ab\xC3\xA9\xC3\xBF\xC5\xA1\xC3\xB7"), "AB\xC3\x89\xC5\xB8\xC5\xA0\xC3\xB7");  // é ÿ š ÷
  EXPECT_EQ(AnsiLowerCase("AB\xC3\x89\xC5\xB8\xC5\xA0\xC3\x97"), "ab\xC3\xA9\xC3\xBF\xC5\xA1\xC3\x97");  // É Ÿ Š ×
  EXPECT_EQ(AnsiUpperCase("\xE2\x82\xAC x"), "\xE2\x82\xAC X");
}

TEST(TryStrToInt, AcceptsOnlyWholeNumbersThatFit) {
  int32_t v = 7;
  EXPECT_TRUE(TryStrToInt(" -12", v));
  EXPECT_EQ(v, -12);
  EXPECT_TRUE(TryStrToInt("+2147483647", v));
  EXPECT_EQ(v, 2147483647);
  EXPECT_TRUE(TryStrToInt("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  for (const char* bad : {"", "-", "2147483648", "12 ", "1a", "1.0"}) EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
  int64_t w = 0;
  EXPECT_TRUE(TryStrToInt64("9223372036854775807", w));
  EXPECT_EQ(w, INT64_MAX);
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", w));
}

TEST(ParseNumber, AcceptedTexts) {
  const TFormatSettings fs = DutchFormatSettings();
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {" +12,5 ", 12.5},  {"1.234,5", 1234.5},   {"1,234.56", 1234.56}, {"-3", -3},
      {"1.234.567,89", 1234567.89}, {"1,234,567.89", 1234567.89},
      {"12.5", 12.5},  // a point alone is the decimal separator
      {"1E3", 1000},   {"-2,5E-2", -0.025}, {"0", 0}, {",5", 0.5},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_TRUE(ParseNumber(c.text, v, false, fs)) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

TEST(ParseNumber, PointAsUserDecimalSeparator) {
  TFormatSettings fs = DutchFormatSettings();
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  double v = 0;
  EXPECT_TRUE(ParseNumber("12,5", v, false, fs));
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_TRUE(ParseNumber("1.234,5", v, false, fs));
  EXPECT_DOUBLE_EQ(v, 1234.5);
}

TEST(ParseNumber, RefusedTextsAndTheWarning) {
  ScriptedDialogHost host;
  const TFormatSettings fs = DutchFormatSettings();
  double v = 9;
  EXPECT_FALSE(ParseNumber("", v, true, fs));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(ParseNumber("   ", v, true, fs));
  EXPECT_EQ(host.Count(), 0u);  // an empty text is refused silently

  v = 9;
  EXPECT_FALSE(ParseNumber("12a", v, true, fs));
  EXPECT_EQ(v, 0);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "12a is geen geldig getal2!");
  EXPECT_EQ(host.LastBox().caption, "Waarschuwing");

  // The warning repeats the text as the caller passed it, blanks included.
  EXPECT_FALSE(ParseNumber(" 1-2-3 ", v, true, fs));
  EXPECT_EQ(host.LastBox().message, " 1-2-3  is geen geldig getal2!");

  host.Clear();
  for (const char* bad : {"1-2-3", "1-2", "1E2E3", "12e3", "1,2,3", "1.2.3", "+", "-", "E", "++1", "1 000",
                          "1E999", "1E+3"}) {
    EXPECT_FALSE(ParseNumber(bad, v, false, fs)) << bad;
    EXPECT_EQ(v, 0) << bad;
  }
  EXPECT_EQ(host.Count(), 0u);  // no message when none is asked for
  EXPECT_TRUE(IsNumberTextMsg("3,5", false, fs));
  EXPECT_FALSE(IsNumberText("x", fs));
  EXPECT_EQ(host.Count(), 1u);
}

TEST(FloatToText, FixedAndGeneralForms) {
  const TFormatSettings fs = DutchFormatSettings();
  EXPECT_EQ(FloatToTextDec(2, 3.14159, fs), "3,14");
  EXPECT_EQ(FloatToTextDec(0, 2.5, fs), "3");
  EXPECT_EQ(FloatToTextDec(2, 1234567.891, fs), "1234567,89");  // no thousands separators
  EXPECT_EQ(FloatToTextDec(255, 3.14159, fs), "3,14159");
  EXPECT_EQ(FloatToTextDec(255, 1.0 / 3, fs), "0,33333333333333");
  EXPECT_EQ(FloatToTextDec(255, 1e20, fs), "1E20");
  EXPECT_EQ(FloatToTextN(3, -0.5, fs), "-0,500");
  EXPECT_EQ(FloatToTextN(-1, 123456789, fs), "1,2345679E00008");
  EXPECT_EQ(FloatToTextN(-1, 12345678, fs), "12345678");
  EXPECT_EQ(FloatToTextN(-1, 0.0001, fs), "0,0001");
  EXPECT_EQ(FloatToTextN(-1, -0.00001234, fs), "-1,234E-00005");
  EXPECT_EQ(FloatToText2(2, fs), "2,00");
  EXPECT_EQ(FloatToShortText(2.0 / 3, fs), "0,66667");
  EXPECT_EQ(FloatToShortText(123456, fs), "1,2346E5");
  EXPECT_EQ(FloatToShortText(99999.7, fs), "1E5");  // rounding carries into a new digit
  EXPECT_EQ(FloatToShortText(0, fs), "0");

  TFormatSettings point = fs;
  point.DecimalSeparator = '.';
  EXPECT_EQ(FloatToTextDec(2, 3.14159, point), "3.14");
}

TEST(Rounding, DecimalsAndPowers) {
  EXPECT_DOUBLE_EQ(RoundToDecimals(2, 1.234), 1.23);
  EXPECT_DOUBLE_EQ(RoundToDecimals(0, 2.5), 2);  // halves to the even neighbour
  EXPECT_DOUBLE_EQ(RoundToDecimals(0, 3.5), 4);
  EXPECT_DOUBLE_EQ(RoundToDecimals(1, -0.25), -0.2);
  EXPECT_DOUBLE_EQ(TruncToDecimals(2, 1.239), 1.23);
  EXPECT_DOUBLE_EQ(TruncToDecimals(2, -1.239), -1.23);
  EXPECT_EQ(TruncToDecimals(2, 1.13), 1.13);  // 112.99999999999999 cents are 113 whole ones
  EXPECT_EQ(TruncToDecimals(3, 0.009), 0.009);
  EXPECT_TRUE(std::isnan(TruncToDecimals(2, std::nan(""))));
  // Many decimals: the factor is far beyond any integer, the value stays as it is.
  for (uint8_t d : {10, 17, 40, 200, 255}) {
    EXPECT_EQ(RoundToDecimals(d, 1.5), 1.5) << int(d);
    EXPECT_EQ(RoundToDecimals(d, 123456.789), 123456.789) << int(d);
    EXPECT_EQ(TruncToDecimals(d, -2.75), -2.75) << int(d);
    EXPECT_EQ(RoundToDecimals(d, 1e300), 1e300) << int(d);
  }
  EXPECT_DOUBLE_EQ(RoundToDecimals(10, 0.12345678905), 0.1234567890);
  EXPECT_EQ(IntPowerOfTen(0), 1);
  EXPECT_EQ(IntPowerOfTen(-3), 1);
  EXPECT_EQ(IntPowerOfTen(9), 1000000000);
  EXPECT_EQ(IntPowerOfTen(18), 1000000000000000000LL);
  EXPECT_EQ(IntPowerOfTen(19), INT64_MAX);
  EXPECT_DOUBLE_EQ(PowerOfTen(3), 1000);
  EXPECT_DOUBLE_EQ(PowerOfTen(-2), 0.01);
  EXPECT_DOUBLE_EQ(PowerOfTen(400), 1e255);
}

TEST(Powers, SignsOfNegativeBases) {
  EXPECT_DOUBLE_EQ(PowerOf(-8, 3), -512);
  EXPECT_DOUBLE_EQ(PowerOf(-8, 2), 64);
  EXPECT_DOUBLE_EQ(PowerOf(0, 0), 0);
  EXPECT_DOUBLE_EQ(PowerOf(0, 5), 0);
  EXPECT_DOUBLE_EQ(PowerOf(2, -2), 0.25);
  EXPECT_DOUBLE_EQ(PowerOf(-2, -3), -0.125);
  EXPECT_DOUBLE_EQ(SignedPower(0, 0), 1);
  EXPECT_DOUBLE_EQ(SignedPower(1e-16, 2), 0);  // tiny bases count as 0
  EXPECT_DOUBLE_EQ(SignedPower(5, 1e-16), 1);  // tiny exponents too
  EXPECT_NEAR(SignedPower(-4, 0.5), -2, 1e-12);  // half of 0.5 has a fraction: the sign stays
}

TEST(NumberHelpers, SmallFunctions) {
  EXPECT_DOUBLE_EQ(Log10OrZero(1000), 3);
  EXPECT_EQ(Log10OrZero(0), 0);
  EXPECT_EQ(Log10OrZero(-5), 0);
  EXPECT_DOUBLE_EQ(LinearInterpolate(0, 10, 10, 20, 5), 15);
  EXPECT_DOUBLE_EQ(LinearInterpolate(1, 10, 1, 20, 5), 0);
  double t = 3;
  MaxInto(2, t);
  EXPECT_EQ(t, 3);
  MaxInto(4, t);
  EXPECT_EQ(t, 4);
  EXPECT_EQ(FirstSetFlagIndex(false, false, true, true, false), 3);
  EXPECT_EQ(FirstSetFlagIndex(false, false, false, false, false), 0);
  int32_t a = 1, b = 2;
  SwapInts(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(SortListAsNumber, SortsAscendingAndFreeKeepsLength) {
  TSortDoubleList list;
  for (double v : {5.0, -1.0, 3.0, 3.0, 0.5, 10.0, -7.25}) list.push_back(std::make_unique<TSortDouble>(v));
  SortListAsNumber(list);
  std::vector<double> values;
  for (const auto& p : list) values.push_back(p->Value);
  EXPECT_EQ(values, (std::vector<double>{-7.25, -1, 0.5, 3, 3, 5, 10}));

  FreeListObjects(list);
  EXPECT_EQ(list.size(), 7u);
  for (const auto& p : list) EXPECT_EQ(p, nullptr);
}

TEST(SortListAsNumber, EmptyEntryIsReported) {
  ScriptedDialogHost host;
  TSortDoubleList list;
  list.push_back(std::make_unique<TSortDouble>(2));
  list.push_back(nullptr);
  list.push_back(std::make_unique<TSortDouble>(1));
  SortListAsNumber(list);
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_NE(host.LastBox().message.find("Functie: KZUtils - SortListAs Number"), std::string::npos);
  EXPECT_EQ(list.size(), 3u);
}

TEST(Stopwatch, RoundedMilliseconds) {
  TStopwatch w;
  StartStopwatch(w);
  using namespace std::chrono;
  EXPECT_EQ(StopwatchMs(w, w.Started + microseconds(1499)), 1);
  EXPECT_EQ(StopwatchMs(w, w.Started + microseconds(1500)), 2);
  EXPECT_EQ(StopwatchMs(w, w.Started + seconds(3)), 3000);
  TStopwatch load;
  StartLoadTimer(load);
  EXPECT_GE(LoadTimerMs(load), 0);
}

}  // namespace kv
