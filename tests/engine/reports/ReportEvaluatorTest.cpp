// The formula evaluator of the report worksheet: precedence, signs, texts, errors and their
// details, the term limit, the words it answers itself, and the address and book-period helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BookBuilder.h"
#include "ReportTestUtil.h"
#include "engine/platform/KVDateCore.h"

namespace kv::test {
namespace {

struct TReportEvalNumberCase {
  const char* expression;
  double value;
};

// Two results differ from common mathematical notation. A sign binds tighter than a power, so -2^2
// is (-2)^2=4, and powers run from left to right, so 2^3^2 is 8^2=64 and not 2^9. A comma and a
// point both serve as decimal sign.
TEST(ReportEvaluator, NumbersFollowPrecedenceSignsAndAssociativity) {
  const std::vector<TReportEvalNumberCase> cases = {
      {"1+2*3", 7},   {"2*3+4", 10},  {"10-3-2", 5},  {"8/2/2", 2},     {"2^3*4", 32},  {"2^-1", 0.5},
      {"-(1+2)", -3}, {"-2^2", 4},    {"-2^3", -8},    {"2^3^2", 64},    {"5++3", 8},    {"5--3", 8},
      {"2,5*2", 5},   {"2.5*2", 5},   {"0^5", 0},     {"(2+3)*(4-1)", 15}, {"((1))", 1}, {" 7 ", 7},
      {"1e2+1", 101}, {"-3*-3", 9},   {"6/4", 1.5},   {"2*(3+(4*(5-1)))", 38},
  };
  for (const TReportEvalNumberCase& c : cases) {
    TReportWorld w;
    const double v = w.calc.EvaluateExpression(c.expression);
    EXPECT_EQ(w.calc.State().CalcError, 0) << c.expression;
    EXPECT_DOUBLE_EQ(v, c.value) << c.expression;
    // kReportNoString marks a numeric result, which keeps it apart from a text result that happens
    // to be empty.
    EXPECT_EQ(w.calc.State().CalcTextResult, kReportNoString) << c.expression;
  }
}

struct TReportEvalErrorCase {
  const char* expression;
  int code;
  const char* detail;  // nullptr: not checked
};

// A0 and A501 fail in different ways: A0 still parses as an address, with row 0, and gets code 8,
// while A501 is no address at all and ends as an unknown word with code 2. Brackets are counted
// inside quotes too, so a lone "(" in a text gives code 1. In 1/0*5 the division error survives
// the multiplication after it.
TEST(ReportEvaluator, FaultsGiveTheirCodesAndDetails) {
  const std::vector<TReportEvalErrorCase> cases = {
      {"5*/3", 2, "/3"},
      {"5-", 6, nullptr},
      {"*5", 6, nullptr},
      {"^2", 6, nullptr},
      {"1+-", 6, nullptr},
      {"(1+2", 1, nullptr},
      {"1+2)", 1, nullptr},
      {"4/0", 7, nullptr},
      {"4/(2-2)", 7, nullptr},
      {"1/0*5", 7, nullptr},
      {"", 9, nullptr},
      {"   ", 9, nullptr},
      {"AB12", 2, "AB12"},
      {"A1B1", 2, "A1B1"},
      {"1+Q", 2, "Q"},
      {"A0", 8, nullptr},
      {"A501", 2, "A501"},
      {"\"(\"", 1, nullptr},
      {"\"abc", 35, nullptr},
      {"\"a\"-\"b\"", 36, nullptr},
      {"\"a\"*2", 36, nullptr},
      {"2^\"a\"", 36, nullptr},
      {"1+#", 2, "#"},
      {"-", 6, nullptr},
      {"3*-", 6, nullptr},
  };
  for (const TReportEvalErrorCase& c : cases) {
    TReportWorld w;
    w.calc.EvaluateExpression(c.expression);
    EXPECT_EQ(w.calc.State().CalcError, c.code) << c.expression;
    if (c.detail) {
      EXPECT_EQ(w.calc.State().CalcErrorDetail, c.detail) << c.expression;
    }
  }
}

// Builds "1+1+1" for 3 terms; the leading 1 is the first term, so the loop starts at 1.
std::string ReportSumOfOnes(int terms) {
  std::string s = "1";
  for (int i = 1; i < terms; ++i) s += "+1";
  return s;
}

TEST(ReportEvaluator, OneHundredTermsAreTheLimit) {
  TReportWorld w;
  EXPECT_DOUBLE_EQ(w.calc.EvaluateExpression(ReportSumOfOnes(100)), 100);
  EXPECT_EQ(w.calc.State().CalcError, 0);
  w.calc.EvaluateExpression(ReportSumOfOnes(101));
  EXPECT_EQ(w.calc.State().CalcError, 8);
  // Terms inside brackets count for their own evaluation only.
  EXPECT_DOUBLE_EQ(w.calc.EvaluateExpression("(" + ReportSumOfOnes(100) + ")+(" + ReportSumOfOnes(100) + ")"), 200);
  EXPECT_EQ(w.calc.State().CalcError, 0);
}

// The nesting is limited, so 20000 levels stop with code 8, the code that too many terms also
// give, before the call stack runs out. Fifty levels still work, and the next evaluation on the
// same world starts with the error cleared.
TEST(ReportEvaluator, DeepBracketsEndInAnErrorNotACrash) {
  TReportWorld w;
  const std::string deep = std::string(20000, '(') + "1" + std::string(20000, ')');
  w.calc.EvaluateExpression(deep);
  EXPECT_EQ(w.calc.State().CalcError, 8);
  const std::string fine = std::string(50, '(') + "2" + std::string(50, ')') + "*3";
  EXPECT_DOUBLE_EQ(w.calc.EvaluateExpression(fine), 6);
  EXPECT_EQ(w.calc.State().CalcError, 0);
}

struct TReportEvalTextCase {
  const char* expression;
  const char* text;
};

// A number is calculated before it joins a text, so "n"+2*3 gives n6, and it is written with a
// decimal comma, so 1/4 becomes 0,25. Inside quotes a minus sign and a balanced pair of brackets
// stay text, but a dollar sign is dropped.
TEST(ReportEvaluator, QuotedTextsKeepTheirCaseAndJoinWithNumbers) {
  const std::vector<TReportEvalTextCase> cases = {
      {"\"Saldo: \"+12", "Saldo: 12"},
      {"\"Ab c\"", "Ab c"},
      {"\"a$b\"", "ab"},
      {"\"x\"+2,5", "x2,5"},
      {"1+\"x\"", "1x"},
      {"\"a\"+\"B\"+\"c\"", "aBc"},
      {"\"n\"+2*3", "n6"},
      {"\"v\"+1/4", "v0,25"},
      {"\"Wat (haakjes) \"+1", "Wat (haakjes) 1"},
      {"\"min-\"+\"teken\"", "min-teken"},
  };
  for (const TReportEvalTextCase& c : cases) {
    TReportWorld w;
    const double v = w.calc.EvaluateExpression(c.expression);
    EXPECT_EQ(w.calc.State().CalcError, 0) << c.expression;
    EXPECT_EQ(w.calc.State().CalcTextResult, c.text) << c.expression;
    // A text result leaves the numeric value at 0, so a caller has to look at CalcTextResult to
    // tell it from a real zero.
    EXPECT_EQ(v, 0) << c.expression;
  }
}

// Brackets hand only a number to the expression around them. The text inside counts as 0, the sum
// is 0+1=1, and no text result is left behind.
TEST(ReportEvaluator, ATextInsideBracketsDoesNotBecomeTheResult) {
  TReportWorld w;
  EXPECT_DOUBLE_EQ(w.calc.EvaluateExpression("(\"a\")+1"), 1);
  EXPECT_EQ(w.calc.State().CalcError, 0);
  EXPECT_EQ(w.calc.State().CalcTextResult, kReportNoString);
}

TEST(ReportEvaluator, TheClockAndBookWordsAreAnsweredInAnyCase) {
  TReportWorld w;
  // HBOEKJAAR follows this session year and not the clock, so HBOEKJAAR-1 is 2023 while HJAAR
  // gives 2026.
  w.session.CurBoekjaar = 2024;
  struct TReportWordCase {
    const char* expression;
    double value;
  };
  // The clock words agree on 14 March 2026 as today. HJAARX gives the same as HJAAR, so the extra
  // letter does not make it an unknown word. LaatsteOSDatum is 0 as long as the book has no
  // transactions.
  const std::vector<TReportWordCase> cases = {
      {"HDATUM", EncodeDate(2026, 3, 14)},
      {"hdatum+1", EncodeDate(2026, 3, 15)},
      {"HJaar", 2026},
      {"HJAARX", 2026},
      {"HMAAND", 3},
      {"hdag", 14},
      {"HBOEKJAAR-1", 2023},
      {"LaatsteOSDatum", 0},
      {"-HMAAND*2", -6},
  };
  for (const TReportWordCase& c : cases) {
    EXPECT_DOUBLE_EQ(w.calc.EvaluateExpression(c.expression), c.value) << c.expression;
    EXPECT_EQ(w.calc.State().CalcError, 0) << c.expression;
  }
  // The book is filled only after the loop, since the loop expects no last transaction date yet.
  BookBuilder b(w.book, 2024, 2026);
  const int kas = b.Bron("Kas");
  const int bank = b.Bron("Bank");
  w.book.WOS.Append(w.book.WOS.NewBlock(BookBuilder::Tx(kas, bank, EncodeDate(2025, 1, 5), 10)));
  w.book.WOS.Append(w.book.WOS.NewBlock(BookBuilder::Tx(bank, kas, EncodeDate(2025, 7, 9), 20)));
  EXPECT_DOUBLE_EQ(w.calc.EvaluateExpression("LAATSTEOSDATUM"), EncodeDate(2025, 7, 9));
}

struct TReportAddressCase {
  const char* text;
  bool ok;
  int row;
  int column;
};

// A refused text sets row and column both to 1 instead of leaving them alone. A0 is accepted with
// row 0, so a caller that uses the row must check it first. Small letters are refused here,
// although ParseReferenceFormula does take "=b2".
TEST(ReportEvaluator, CellAddressesAreOneLetterAndARowUpTo500) {
  const std::vector<TReportAddressCase> cases = {
      {"A1", true, 1, 1},      {"Z500", true, 500, 26}, {"C12", true, 12, 3},    {"A0", true, 0, 1},
      {"Z501", false, 1, 1},   {"A", false, 1, 1},      {"a1", false, 1, 1},     {"AA1", false, 1, 1},
      {"", false, 1, 1},       {"B1C", false, 1, 1},    {"A99999999999999999999", false, 1, 1},
      {"1A", false, 1, 1},
  };
  for (const TReportAddressCase& c : cases) {
    // 77 is neither a default nor an expected result, so a value that was not written is noticed.
    int row = 77, column = 77;
    EXPECT_EQ(ParseCellAddress(c.text, row, column), c.ok) << c.text;
    EXPECT_EQ(row, c.row) << c.text;
    EXPECT_EQ(column, c.column) << c.text;
  }
  int row = 0, column = 0;
  EXPECT_TRUE(ParseReferenceFormula("=b2", row, column));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 2);
  // A reference formula needs the equals sign and a complete address: "=B" lacks the row and "B12"
  // lacks the sign.
  EXPECT_FALSE(ParseReferenceFormula("=B", row, column));
  EXPECT_FALSE(ParseReferenceFormula("B12", row, column));
  // CellAddress takes the column first, whereas the two parse functions return the row first.
  EXPECT_EQ(CellAddress(2, 12), "B12");
  EXPECT_EQ(CellAddress(26, 500), "Z500");
}

// For a book of 2020 to 2022 a date may lie up to the end of 2023, or of 2024 when oneMore is set;
// the first day stays 1 January 2020 either way. The check on a year alone allows no extra year,
// so 2023 is refused there, with code 91 instead of 90.
TEST(ReportEvaluator, BookPeriodChecksTakeTheYearsAfterTheLast) {
  Book book;
  BookBuilder(book, 2020, 2022);
  struct TReportDateCase {
    TDateTime date;
    bool oneMore;
    int code;
  };
  const std::vector<TReportDateCase> cases = {
      {EncodeDate(2020, 1, 1), false, 0},   {EncodeDate(2019, 12, 31), false, 90},
      {EncodeDate(2023, 12, 31), false, 0},
      {EncodeDate(2024, 1, 1), false, 90},  {EncodeDate(2024, 12, 31), true, 0},
      {EncodeDate(2025, 1, 1), true, 90},   {EncodeDate(2019, 12, 31), true, 90},
  };
  for (const TReportDateCase& c : cases) EXPECT_EQ(CheckDateInBookYears(book, c.oneMore, c.date), c.code) << c.date;
  EXPECT_EQ(CheckYearInBookYears(book, 2019), 91);
  EXPECT_EQ(CheckYearInBookYears(book, 2020), 0);
  EXPECT_EQ(CheckYearInBookYears(book, 2022), 0);
  EXPECT_EQ(CheckYearInBookYears(book, 2023), 91);
  // A book that runs to the last calendar year: the range ends on the last date there is.
  book.LastBoekjaar = 9999;
  EXPECT_EQ(CheckDateInBookYears(book, true, EncodeDate(2021, 6, 1)), 0);
  EXPECT_EQ(CheckDateInBookYears(book, true, EncodeDate(9999, 12, 31)), 0);
  EXPECT_EQ(CheckDateInBookYears(book, true, EncodeDate(2019, 12, 31)), 90);
}

}  // namespace
}  // namespace kv::test
