// The general functions of the report language on a worksheet: ALS, AFRONDEN and GEHEEL, DATUM
// and the date parts, the statistics over a rectangle and the text formulas.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ReportTestUtil.h"
#include "engine/reports/KVReportGeneral.h"
#include "engine/reports/KVReportTables.h"

namespace kv::test {
namespace {

// A worksheet with the general functions, some cells filled, and one formula in Z1 whose shown
// result and error detail are read back.
struct TReportGeneralSheet {
  // This member must stay declared before w, because w is built with its address and members are
  // built in the order of declaration.
  TReportGeneralFunctions functions;
  TReportWorld w{&functions};

  // The cells are only entered here. Nothing is calculated until the first Result or an explicit
  // CalculateReport.
  TReportGeneralSheet(std::initializer_list<std::pair<const char*, const char*>> cells) {
    for (const auto& [address, text] : cells) w.Put(address, text);
  }
  // Each call replaces the formula in Z1 and recalculates the whole sheet, so the entry, the error
  // detail and Message() belong to the last formula asked for. Other cells keep their texts
  // between calls, which lets one sheet serve a whole table of cases.
  std::string Result(const std::string& formula) {
    w.Put("Z1", formula);
    w.calc.CalculateReport();
    return w.ShownText("Z1");
  }
  // The text is built again from the code and detail left in Z1, so Result has to run first.
  std::string Message() const { return GetErrorText(w.Entry("Z1").ErrorCode, w.Entry("Z1").ErrorDetail); }
};

struct TReportGeneralCase {
  const char* formula;
  const char* shown;
};

// The cases run in order on the same sheet, and Z1 is left holding the last one. A check on
// Message() after this call would see only that last formula.
void ExpectReportResults(TReportGeneralSheet& s, const std::vector<TReportGeneralCase>& cases) {
  for (const TReportGeneralCase& c : cases) EXPECT_EQ(s.Result(c.formula), c.shown) << c.formula;
}

TEST(ReportGeneral, ALSComparesNumbersAndTextsAndGivesEitherPart) {
  // C1 and C2 differ only in case and have to compare as equal. F1 and F2 hold dates in different
  // years, so that JAAR in either part shows which part was taken.
  TReportGeneralSheet s{{"A1", "10"}, {"B1", "veel"}, {"B2", "weinig"}, {"C1", "abc"}, {"C2", "ABC"},
                        {"D1", "5"},  {"E1", "=A1*2"}, {"F1", "=DATUM(1,1,2024)"},
                        {"F2", "=DATUM(1,1,2025)"}};
  // With A1 at 10, >=10 gives B1 and >10 gives B2. E1 is 20, so E1+1 gives 21. In the last case
  // 10/3 rounds to 3, the condition holds, and (1+1)*3 gives 6. Quoted operators and commas, as in
  // "a<b, c", must not split the condition or the arguments.
  ExpectReportResults(s, {
                             {"=ALS(A1>=10,B1,B2)", "veel"},
                             {"=ALS(A1>10,B1,B2)", "weinig"},
                             {"=ALS(C1=C2,1,0)", "1"},
                             {"=ALS(C1<>C2,1,0)", "0"},
                             {"=ALS(D1<C1,1,0)", "1"},  // 5 as a text sorts before abc
                             {"=ALS(A1<>D1,1,2)", "1"},
                             {"=ALS(A1<=D1,1,2)", "2"},
                             {"=ALS(E1=20,\"twintig\",\"anders\")", "twintig"},
                             {"=ALS((A1+5)>14,E1+1,0)", "21"},
                             {"=ALS(A1>1,(2+3)*2,0)", "10"},
                             {"=ALS(A1>1,\"a\"+\"b\",0)", "ab"},
                             {"=ALS(A1>1,\"a\"+B1,0)", "aveel"},
                             {"=ALS(A1>1,2,3)*10", "20"},
                             {"=ALS(A1>1,\"x\",3)+\"y\"", "xy"},
                             {"=ALS(\"b\">\"A\",1,2)", "1"},
                             {"=ALS(A1=10,\"a<b, c\",2)", "a<b, c"},
                             {"=ALS(A1>0,JAAR(F1),JAAR(F2))", "2024"},
                             {"=ALS(A1<0,JAAR(F1),JAAR(F2))", "2025"},
                             {"=ALS(AFRONDEN(A1/3,0)=3,(1+1)*3,0)", "6"},
                         });
  // The comma is the decimal sign in a typed number: 9,5 is below 10, so the same formula now
  // gives the other part.
  s.w.Put("A1", "9,5");
  EXPECT_EQ(s.Result("=ALS(A1>=10,B1,B2)"), "weinig");
}

TEST(ReportGeneral, ALSFaultsNameWhatFailed) {
  // X9 refers to itself and so never gets a value, which is what the case with code 171 needs.
  TReportGeneralSheet s{{"A1", "1"}, {"X9", "=X9"}, {"B1", "=1"}, {"C1", "=2"}};
  struct TReportAlsFault {
    const char* formula;
    int code;
    const char* message;  // nullptr: not checked
  };
  // Code 170 is a condition without an operator, also when the only one stands inside quotes. Code
  // 171 is a condition on a cell that was not computed. Code 172 covers an operand or part that is
  // missing or cannot be read: ALS(A1>0,1) fails although A1 is 1 and the part it would choose is
  // present.
  const std::vector<TReportAlsFault> cases = {
      {"=ALS(A1,1,2)", 170, "ALS functie: Geen of onbekende operator in A1 (Toegestaan: <, <=, =, <>, >, >=)"},
      {"=ALS(\"a<b\",1,2)", 170, nullptr},
      {"=ALS(A1>0,1)", 172, nullptr},
      {"=ALS(X9>0,1,2)", 171, "ALS functie: Formule in verwijzing (X9) niet berekend. (mogelijke kringverwijzing?)"},
      {"=ALS(A1>,1,2)", 172, nullptr},
      {"=ALS(A1>0,Q7Q,2)", 172, "ALS functie: Onbekende functie Q7Q. Plaats tekst tussen quotes: \"\""},
  };
  for (const TReportAlsFault& c : cases) {
    EXPECT_EQ(s.Result(c.formula), "Error: " + std::to_string(c.code)) << c.formula;
    if (c.message) {
      EXPECT_EQ(s.Message(), c.message) << c.formula;
    }
  }
}

TEST(ReportGeneral, RoundingTakesTheCommaAsSeparatorAndHalvesToEven) {
  TReportGeneralSheet s{{"A1", "2,345"}};
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while GEHEEL cuts towards
  // zero and makes -2.7 into -2. An empty number of decimals counts as 0: 23,45 becomes 23. In the
  // nested case 1.26 becomes 1.3, doubled 2.6, then 3. Decimals up to 255 are accepted; -1 and 256
  // give error 3. A fault inside the argument keeps its own code, 7 for 1/0.
  ExpectReportResults(s, {
                             {"=AFRONDEN(2.5,0)", "2"},
                             {"=AFRONDEN(3.5,0)", "4"},
                             {"=AFRONDEN(2,5,0)", "2"},
                             {"=AFRONDEN(1.23456,2)", "1,23"},
                             {"=AFRONDEN(A1,1)", "2,3"},
                             {"=AFRONDEN(A1*10,)", "23"},
                             {"=AFRONDEN(AFRONDEN(1.26,1)*2,0)", "3"},
                             {"=GEHEEL(-2.7,0)", "-2"},
                             {"=GEHEEL(1.239,2)", "1,23"},
                             {"=AFRONDEN(1.5,200)", "1,5"},
                             {"=GEHEEL(123456.789,255)", "123456,789"},
                             {"=AFRONDEN(1E300,20)", "1E+300"},
                             {"=AFRONDEN(5,-1)", "Error: 3"},
                             {"=AFRONDEN(5,256)", "Error: 3"},
                             {"=AFRONDEN(1/0,1)", "Error: 7"},
                         });
  // The table left Z1 on the division by zero, so this formula is entered again before its message
  // and detail are read.
  EXPECT_EQ(s.Result("=AFRONDEN(5,-1)"), "Error: 3");
  EXPECT_EQ(s.Message(), "Onbekende error");
  // The message for code 3 does not include the detail, so the detail is checked on the entry
  // itself.
  EXPECT_EQ(s.w.Entry("Z1").ErrorDetail, "Onverwachtte fout in AFRONDEN(5,-1)");
}

TEST(ReportGeneral, DatumBuildsValidDatesOnly) {
  // 2024 is a leap year, so this date is valid, and A1+1 further down has to land on 1 March.
  TReportGeneralSheet s{{"A1", "=DATUM(29,2,2024)"}};
  struct TReportDatumCase {
    const char* formula;
    int code;
    const char* detail;
  };
  // Codes 31, 32 and 33 are a day, month or year that is wrong by itself; 34 is three acceptable
  // parts that form no date. The detail quotes the argument as written, 1E300 and not its value. A
  // missing year is read as an empty one, which is why that detail starts with a blank.
  const std::vector<TReportDatumCase> faults = {
      {"=DATUM(31,2,2023)", 34, "31,2,2023 (d-m-j)"},
      {"=DATUM(29,2,2023)", 34, "29,2,2023 (d-m-j)"},
      {"=DATUM(1,13,2023)", 32, "13 is geen geldige maand"},
      {"=DATUM(1,1,1899)", 33, "1899 is geen geldig jaartal"},
      {"=DATUM(1,1,2201)", 33, "2201 is geen geldig jaartal"},
      {"=DATUM(0,1,2020)", 31, "0 is geen geldige dag"},
      {"=DATUM(1E300,1,2020)", 31, "1E300 is geen geldige dag"},
      {"=DATUM(Q,1,2020)", 31, "Q is geen geldige dag"},
      {"=DATUM(1,1)", 33, " is geen geldig jaartal"},
  };
  for (const TReportDatumCase& c : faults) {
    EXPECT_EQ(s.Result(c.formula), "Error: " + std::to_string(c.code)) << c.formula;
    EXPECT_EQ(s.w.Entry("Z1").ErrorDetail, c.detail) << c.formula;
  }
  struct TReportDateValue {
    const char* formula;
    TDateTime date;
  };
  // HDAG, HMAAND and HJAAR have to give 14 March 2026, the fixed "today" of these tests. The years
  // 1900 and 2200 are the outermost accepted, next to 1899 and 2201 refused above. A day of 1.4
  // becomes 1, and the commas inside ALS do not split the arguments of DATUM.
  const std::vector<TReportDateValue> dates = {
      {"=DATUM(HDAG,HMAAND,HJAAR)", EncodeDate(2026, 3, 14)},
      {"=DATUM(31,12,2200)", EncodeDate(2200, 12, 31)},
      {"=DATUM(1.4,1,1900)", EncodeDate(1900, 1, 1)},
      {"=DATUM(ALS(1<2,5,6),1,2020)", EncodeDate(2020, 1, 5)},
      {"=A1+1", EncodeDate(2024, 3, 1)},
  };
  for (const TReportDateValue& c : dates) {
    s.Result(c.formula);
    EXPECT_EQ(s.w.Entry("Z1").ErrorCode, 0) << c.formula;
    // The stored value is compared instead of the shown text, so the check does not depend on how
    // a date is displayed.
    EXPECT_EQ(s.w.Entry("Z1").Value, c.date) << c.formula;
  }
}

TEST(ReportGeneral, DatePartsReadTheirArgumentAsAnExpression) {
  TReportGeneralSheet s{{"A1", "=DATUM(4,1,2021)"}, {"B1", "=1/0"}};
  // Day 0 is 30 December 1899, hence the year 1899. 1 January 2021 was a Friday and still belongs
  // to week 53; Monday the 4th, in A1, opens week 1 and is day 1, so six days later is day 7. A
  // failing cell and a number outside the range of dates give the same code, one per function: 120
  // JAAR, 121 MAAND, 122 DAG, 123 WEEK.
  ExpectReportResults(s, {
                             {"=JAAR(0)", "1899"},
                             {"=WEEK(DATUM(1,1,2021))", "53"},
                             {"=WEEK(A1)", "1"},
                             {"=DAGVDWEEK(A1)", "1"},
                             {"=DAGVDWEEK(A1+6)", "7"},
                             {"=DAG(A1)", "4"},
                             {"=MAAND(A1+31)", "2"},
                             {"=JAAR(HDATUM)", "2026"},
                             {"=JAAR(B1)", "Error: 120"},
                             {"=MAAND(1E300)", "Error: 121"},
                             {"=DAG(-1E20)", "Error: 122"},
                         });
  s.Result("=WEEK(B1)");
  EXPECT_EQ(s.w.Entry("Z1").ErrorCode, 123);
  EXPECT_EQ(s.Message(), "WEEK functie: Fout in datum (B1)");
}

TEST(ReportGeneral, StatisticsOverARectangle) {
  TReportGeneralSheet s{{"A1", "2"}, {"B1", "4"}, {"A2", "=A1*2"}, {"B2", "tekst"}, {"A3", "$MAANDNAAM(1)"},
                        {"B3", "6"}};
  // The sum is 2+4+4+0+6 = 16 over five counted cells, and the text counted as 0 is also the
  // minimum. STDEV divides by n-1: for 2 and 4 that is the root of 2. A rectangle given from B5
  // back to A1 holds no cells, so MIN and MAX show their starting values of 1E+200 and -1E+200.
  // Empty cells do count in AANTAL. Argument errors have a code per function, such as 101 for SOM
  // and 105 for AANTAL.
  ExpectReportResults(s, {
                             {"=SOM(A1,B3)", "16"},
                             {"=Som(\"A1\",\"B3\")", "16"},
                             {"=AANTAL(A1,B3)", "5"},  // the text counts as 0, the text formula not
                             {"=GEM(A1,B1)", "3"},
                             {"=MIN(A1,B3)", "0"},
                             {"=MAX(A1,B3)", "6"},
                             {"=STDEV(A1,B1)", "1,4142135623731"},
                             {"=STDEV(A1,A1)", "0"},
                             {"=SOM(B5,A1)", "0"},
                             {"=MIN(B5,A1)", "1E+200"},
                             {"=MAX(B5,A1)", "-1E+200"},
                             {"=GEM(B5,A1)", "0"},
                             {"=AANTAL(C1,C10)", "10"},
                             {"=SOM(A1,XX)", "Error: 101"},
                             {"=AANTAL(A0,B1)", "Error: 105"},
                             {"=STDEV(A1)", "Error: 106"},
                         });
  // Both cells now refer to themselves and lie inside A1 to B5. The detail names B4, although A2
  // comes first both by rows and by columns.
  s.w.Put("A2", "=A2");
  s.w.Put("B4", "=B4");
  EXPECT_EQ(s.Result("=SOM(A1,B5)"), "Error: 111");
  EXPECT_EQ(s.w.Entry("Z1").ErrorDetail, "B4");
  EXPECT_EQ(s.Message(), "SOM functie: Cel B4 bevat een foutieve formule/error");
}

TEST(ReportGeneral, TextFormulasNameMonthsAndDaysAndShowTypedTexts) {
  // The function names are read without regard to case. TEKST shows what was typed in B2, not its
  // result 2. The 11,6 in B4 rounds to month 12. Days outside 1 to 7 give 133, also for a number
  // as large as 1E+300, while an argument that is no number gives 130 for a month and 132 for a
  // day.
  TReportGeneralSheet s{{"A1", "$maandnaam(3)"}, {"A2", "$DAGNAAM(8)"},  {"A3", "$TEKST(B2)"},
                        {"B2", "=1+1"},          {"A4", "$Maandnaam(B4)"}, {"B4", "11,6"},
                        {"A5", "$maandnaam(xx)"}, {"A6", "$dagnaam(0)"},  {"A7", "$dagnaam(abc)"},
                        {"A8", "$tekst(1)"},     {"A9", "$iets"},         {"A10", "$dagnaam(B10)"},
                        {"B10", "1E+300"},        {"A11", "$dagnaam(A0)"}, {"A12", "$MAANDNAAM(12)"}};
  s.w.calc.CalculateReport();
  const std::vector<std::pair<const char*, const char*>> shown = {
      {"A1", "Maart"},     {"A2", "Error: 133"}, {"A3", "=1+1"},      {"A4", "December"},
      {"A5", "Error: 130"}, {"A6", "Error: 133"}, {"A7", "Error: 132"}, {"A8", "Error: 2"},
      {"A9", ""},          {"A10", "Error: 133"}, {"A11", "Error: 132"}, {"A12", "December"},
  };
  for (const auto& [address, text] : shown) EXPECT_EQ(s.w.ShownText(address), text) << address;
  // Errors in text formulas stay in their own cells and do not mark the recalculation as failed.
  EXPECT_FALSE(s.w.calc.State().CalcFailed);
}

TEST(ReportGeneral, ArgumentsSplitOnCommasOutsideRoundBrackets) {
  // Each call takes the first argument off the list together with its comma, so the string shrinks
  // until it is empty. An empty list gives an empty argument again, so the result alone does not
  // tell a missing argument from an empty one.
  std::string list = "AFRONDEN(1,2),3,(4,5)";
  EXPECT_EQ(TakeNextArgument(list), "AFRONDEN(1,2)");
  EXPECT_EQ(TakeNextArgument(list), "3");
  EXPECT_EQ(TakeNextArgument(list), "(4,5)");
  EXPECT_EQ(list, "");
  EXPECT_EQ(TakeNextArgument(list), "");
}

TEST(ReportGeneral, BookWordsGoToTheBookFunctionsOrAreUnknown) {
  // The general functions are built here without book functions behind them, so a book word ends
  // as error 2, with the term in capitals in the message.
  TReportGeneralSheet s{};
  EXPECT_EQ(s.Result("=Bron[Kas].Saldo[HDatum]"), "Error: 2");
  EXPECT_EQ(s.Message(), "Onbekende functie: BRON[KAS].SALDO[HDATUM]");
}

}  // namespace
}  // namespace kv::test
