// The recalculation of the report worksheet: cell classes, the order and number of passes, what
// each cell shows, failures that spread to the cells that use them, and the functions reached
// through the installed function set.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReportTestUtil.h"
#include "engine/reports/KVReportTables.h"

namespace kv::test {
namespace {

::testing::AssertionResult ReportTimingSays(const std::string& status, int loops) {
  // The time differs from run to run, so only its form is fixed: a decimal comma, three decimals
  // and two blanks at the end. The whole status must match, with the exact number of passes.
  const std::regex timing("Berekening in [0-9]+,[0-9]{3} s in " + std::to_string(loops) + " loops  ");
  if (std::regex_match(status, timing)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status \"" << status << "\" is not the timing of " << loops << " loops";
}

TEST(ReportRecalc, AnEmptySheetTakesOnePass) {
  TReportWorld w;
  w.calc.CalculateReport();
  EXPECT_EQ(w.calc.PassCount(), 1);
  EXPECT_TRUE(ReportTimingSays(w.view.StatusText, 1));
  EXPECT_FALSE(w.view.CircularWarning);
  // An empty cell counts as computed, so a formula that refers to one does not have to wait for
  // it.
  EXPECT_TRUE(w.Entry("M250").Computed);
}

TEST(ReportRecalc, AChainToTheRightTakesAPassPerLink) {
  TReportWorld w;
  // Each cell needs the one to its right, which is visited later in the same pass. Pass 1 settles
  // C1 at 5, pass 2 B1 at 6, and pass 3 A1 at 7.
  w.Put("A1", "=B1+1");
  w.Put("B1", "=C1+1");
  w.Put("C1", "=5");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "7");
  EXPECT_EQ(w.ShownText("B1"), "6");
  EXPECT_EQ(w.ShownText("C1"), "5");
  EXPECT_EQ(w.calc.PassCount(), 3);
  EXPECT_TRUE(ReportTimingSays(w.view.StatusText, 3));
  for (const char* a : {"A1", "B1", "C1"}) {
    EXPECT_TRUE(w.Entry(a).Computed) << a;
    EXPECT_TRUE(w.Entry(a).IsNumber) << a;
    EXPECT_EQ(w.Entry(a).ErrorCode, 0) << a;
    // Only the two bits for the kind of content are compared, so other format bits may be set
    // without failing this.
    EXPECT_EQ(w.Shown(a).Flags & (kReportShowsNumber | kReportShowsText), kReportShowsNumber) << a;
  }
}

TEST(ReportRecalc, AChainDownAColumnNeedsOnlyTheFirstPass) {
  TReportWorld w;
  w.Put("A1", "1");
  // Every formula uses the cell above it, which the same pass has already computed. Each adds 1 to
  // the value above, so row r holds r and A400 holds 400. A change in the order of visiting cells
  // would raise the pass count here.
  for (int r = 2; r <= 400; ++r) w.Put("A" + std::to_string(r), "=A" + std::to_string(r - 1) + "*1+1");
  w.calc.CalculateReport();
  EXPECT_EQ(w.calc.PassCount(), 1);
  EXPECT_EQ(w.ShownText("A400"), "400");
}

TEST(ReportRecalc, ACircleFailsBothCellsAndStopsWhenAPassComputesNothing) {
  TReportWorld w;
  // Neither cell can ever be computed, so the loop must end by itself. B1 stands outside the
  // circle and has to get its value all the same.
  w.Put("A1", "=A2");
  w.Put("A2", "=A1");
  w.Put("B1", "=2*3");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "Error: 199");
  EXPECT_EQ(w.ShownText("A2"), "Error: 199");
  EXPECT_EQ(w.ShownText("B1"), "6");
  EXPECT_EQ(w.calc.PassCount(), 3);
  EXPECT_TRUE(w.view.CircularWarning);
  EXPECT_TRUE(ReportTimingSays(w.view.StatusText, 3));
  // The detail of a failed cell names the cell it could not use, here A2 for A1, and not the
  // failed cell itself.
  EXPECT_EQ(GetErrorText(w.Entry("A1").ErrorCode, w.Entry("A1").ErrorDetail),
            "A2 bevat een error of is een kringverwijzing");
  // An error is shown as text, so the number flag must be off.
  EXPECT_EQ(w.Shown("A1").Flags & (kReportShowsNumber | kReportShowsText), kReportShowsText);
}

TEST(ReportRecalc, AFailureSpreadsOnlyToTheCellsThatUseIt) {
  TReportWorld w;
  // Only A1 carries the cause, code 7. B1 uses it and gets 199 with A1 as detail, so a reader can
  // follow the details back to the source. The other chain is untouched: C1 is 4*2 = 8 and A2 is
  // 8+1 = 9, even though D1 and B2 stand to the right of the cells that use them.
  w.Put("A1", "=1/0");
  w.Put("B1", "=A1+1");
  w.Put("C1", "=D1*2");
  w.Put("D1", "4");
  w.Put("A2", "=C1+B2");
  w.Put("B2", "=1");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "Error: 7");
  EXPECT_EQ(w.ShownText("B1"), "Error: 199");
  EXPECT_EQ(w.Entry("B1").ErrorDetail, "A1");
  EXPECT_EQ(w.ShownText("C1"), "8");
  EXPECT_EQ(w.ShownText("A2"), "9");
  EXPECT_EQ(w.calc.PassCount(), 3);
  // The warning is also given here, where there is no circle: a cell that failed on a division is
  // enough to raise it.
  EXPECT_TRUE(w.view.CircularWarning);
  EXPECT_EQ(GetErrorText(w.Entry("A1").ErrorCode, w.Entry("A1").ErrorDetail), "Delen door 0");
}

// What no number can hold is the calculation's error 8 in the cell, so that the cells that use
// it fail too and a chart or an export never meets "INF" or "NAN".
TEST(ReportRecalc, AResultBeyondEveryNumberIsErrorEight) {
  TReportWorld w;
  // A double ends near 1.8E308. A1 and A4 pass that limit on either side of zero, A5 comes to
  // 1024*1E307, and A3 reaches 1E400 before the division brings it back to 1E100. B2 stays within
  // range at 1E300 and must remain an ordinary value. A2 would be infinity minus infinity if A1
  // kept an infinite value; instead it fails as the user of a failed cell.
  w.Put("A1", "=9^999");
  w.Put("A2", "=A1-A1");
  w.Put("A3", "=1E200*1E200/1E300");  // too large half-way, however small the end
  w.Put("A4", "=-(9^999)+5");
  w.Put("A5", "=B1*1E307");
  w.Put("A6", "1E999");  // typed: no number, a text
  w.Put("A7", "=1E300*1E10");
  w.Put("B1", "=2^10");
  w.Put("B2", "=1E200*1E100");
  w.calc.CalculateReport();
  for (const char* a : {"A1", "A3", "A4", "A5", "A7"}) {
    EXPECT_EQ(w.Entry(a).ErrorCode, 8) << a;
    EXPECT_EQ(w.ShownText(a), "Error: 8") << a;
    // A failed cell offers no value to whatever reads the view, so the code and the missing value
    // have to go together.
    EXPECT_FALSE(w.Shown(a).HasValue) << a;
  }
  EXPECT_EQ(w.ShownText("A2"), "Error: 199");
  EXPECT_EQ(w.Entry("A2").ErrorDetail, "A1");
  EXPECT_FALSE(w.Entry("A6").IsNumber);
  EXPECT_EQ(w.ShownText("A6"), "1E999");
  EXPECT_EQ(w.ShownText("B1"), "1024");
  EXPECT_DOUBLE_EQ(w.Entry("B2").Value, 1e300);
  EXPECT_EQ(GetErrorText(8, ""), "Onverwachte Error in Berekeningsroutine");
}

// The three flags are the state of the entry after the recalculation, not directly after typing.
struct TReportClassCase {
  const char* text;
  bool computed;
  bool isNumber;
  bool isFormula;
  const char* shown;
};

TEST(ReportRecalc, CellsAreClassifiedByWhatTheyHold) {
  TReportWorld w(nullptr, "/home/an/rapporten/Maand.rps");
  w.session.DataFileName = "Huishouden.kvd";
  // A point groups thousands, so "1.234,5" is shown as 1234,5. A leading blank is allowed before a
  // number but turns "=1" into a text. The # words are read without regard to case and may show
  // something, yet stay uncomputed, while an unknown # word is plain text. A lone "=" is a formula
  // with error 9. Without a function set the list shows nothing.
  const std::vector<TReportClassCase> cases = {
      {" 12,5", true, true, false, "12,5"},
      {"-3", true, true, false, "-3"},
      {"1.234,5", true, true, false, "1234,5"},
      {"abc", true, false, false, "abc"},
      {"", true, false, false, ""},
      {"=", false, false, true, "Error: 9"},
      {"=2+2", true, true, true, "4"},
      {"#RAPPORTNAAM", false, false, false, "Maand.rps"},
      {"#boekhoudingnaam", false, false, false, "Huishouden.kvd"},
      {"#Lijst(1)", false, false, false, ""},
      {"#iets", true, false, false, "#iets"},
      {" =1", true, false, false, " =1"},
  };
  // Case i goes to row i+1 of column A, because rows count from 1. One recalculation then serves
  // the whole table, so no case may refer to another.
  for (std::size_t i = 0; i < cases.size(); ++i) w.sheet.Cell(1, static_cast<int>(i) + 1).Text = cases[i].text;
  w.calc.CalculateReport();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TReportClassCase& c = cases[i];
    const std::string a = CellAddress(1, static_cast<int>(i) + 1);
    EXPECT_EQ(w.Entry(a).Computed, c.computed) << c.text;
    EXPECT_EQ(w.Entry(a).IsNumber, c.isNumber) << c.text;
    EXPECT_EQ(w.Entry(a).IsFormula, c.isFormula) << c.text;
    EXPECT_EQ(w.ShownText(a), c.shown) << c.text;
  }
}

TEST(ReportRecalc, TextCellsJoinWithPlusAndRefuseOtherOperators) {
  TReportWorld w;
  // With a text on either side, + joins and the number is written out: abc and 2 give abc2. Any
  // other operator on a text, as in A3, is error 36. The empty C1 counts as 0 in A4.
  w.Put("B1", "abc");
  w.Put("A1", "=B1");
  w.Put("A2", "=B1+2");
  w.Put("A3", "=B1*2");
  w.Put("A4", "=C1*2");  // C1 is empty
  w.Put("A5", "=\"Saldo: \"+D1");
  w.Put("D1", "12");
  w.Put("A6", "=A2+\"!\"");  // a formula's text result is read like a typed text
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "abc");
  EXPECT_EQ(w.ShownText("A2"), "abc2");
  EXPECT_EQ(w.ShownText("A3"), "Error: 36");
  EXPECT_EQ(w.ShownText("A4"), "0");
  EXPECT_EQ(w.ShownText("A5"), "Saldo: 12");
  EXPECT_EQ(w.ShownText("A6"), "abc2!");
  EXPECT_TRUE(w.Entry("A2").Computed);
  EXPECT_FALSE(w.Entry("A2").IsNumber);
  // A text result carries neither flag, unlike an error or a text formula, which both set the text
  // flag.
  EXPECT_EQ(w.Shown("A2").Flags & (kReportShowsNumber | kReportShowsText), 0u);
}

TEST(ReportRecalc, CellsThatAreNeverComputedCannotBeUsed) {
  TReportWorld w;
  w.Put("B1", "#RAPPORTNAAM");
  w.Put("B2", "#BOEKHOUDINGNAAM");
  w.Put("B3", "#LIJST(1,2020)");
  w.Put("B4", "$MAANDNAAM(3)");
  // Each cell in column A refers to its neighbour in B. Those neighbours may show a text, but are
  // never marked computed, so every reference ends in error 199 with the neighbour as detail.
  for (int r = 1; r <= 4; ++r) w.Put("A" + std::to_string(r), "=B" + std::to_string(r));
  w.calc.CalculateReport();
  for (int r = 1; r <= 4; ++r) {
    const std::string a = "A" + std::to_string(r);
    EXPECT_EQ(w.ShownText(a), "Error: 199") << a;
    EXPECT_EQ(w.Entry(a).ErrorDetail, "B" + std::to_string(r)) << a;
  }
}

TEST(ReportRecalc, OnlyTheUsedAreaIsComputedAndFormatBitsStay) {
  TReportWorld w;
  // The used area is now A1 to B3. B2 lies inside it but refers to C1 outside, which is never
  // computed, so B2 fails instead of reading an old or empty value.
  w.sheet.RowCount = 3;
  w.sheet.ColCount = 2;
  w.Put("A1", "=1+1");
  w.Put("C1", "=2+2");  // beyond the used columns
  w.Put("A4", "=3+3");  // beyond the used rows
  w.Put("B2", "=C1");
  int column = 0, row = 0;
  ParseCellAddress("A1", row, column);
  // The cell starts with a foreign format bit, a text flag that no longer fits, and the mark.
  // Afterwards only the foreign bit may be left, joined by the number flag that belongs to the
  // result 2.
  w.view.Cell(column, row).Flags = 0x4 | kReportShowsText | kReportCellMark;
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "2");
  EXPECT_EQ(w.Shown("A1").Flags, 0x4u | kReportShowsNumber);
  EXPECT_FALSE(w.Entry("C1").Computed);
  EXPECT_FALSE(w.Entry("A4").Computed);
  EXPECT_EQ(w.ShownText("A4"), "");
  EXPECT_EQ(w.ShownText("B2"), "Error: 199");
}

TEST(ReportRecalc, ARecalculationStartsFromTheTypedTexts) {
  TReportWorld w;
  // B1 is entered once and never again. It has to go from error 199 to 10 and then to the text x
  // as A1 changes, which works only if each recalculation drops the previous errors, values and
  // number flags.
  w.Put("A1", "=1/0");
  w.Put("B1", "=A1");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("B1"), "Error: 199");
  w.Put("A1", "=10");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "10");
  EXPECT_EQ(w.ShownText("B1"), "10");
  EXPECT_EQ(w.Entry("B1").ErrorCode, 0);
  w.Put("A1", "x");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("B1"), "x");
  EXPECT_FALSE(w.Entry("B1").IsNumber);
}

TEST(ReportRecalc, AFormulaIsReadWithoutItsBlanks) {
  TReportWorld w;
  // Blanks outside quotes are dropped, giving 1+2*3 = 7; those inside quotes are kept, so "a b"
  // joined with 1 is a b1.
  w.Put("A1", "= 1 + 2 * B1 ");
  w.Put("B1", "3");
  w.Put("A2", "= \"a b\" + 1");
  w.Put("A3", " =1+2");  // a blank before the "=" makes it a text
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "7");
  EXPECT_EQ(w.ShownText("A2"), "a b1");
  EXPECT_EQ(w.ShownText("A3"), " =1+2");
}

// A function set that records what it is asked and answers from a table.
class TRecordingReportFunctions final : public TReportFunctions {
public:
  struct TCall {
    TReportWord word;
    int kind;
    std::string term;
  };
  double EvalWord(TReportWord word, int kind, const std::string& term, TReportCalc& calc) override {
    // The call is recorded before any answer is chosen, so a call that ends in an error is counted
    // as well.
    calls.push_back({word, kind, term});
    if (term.starts_with("BRON[ONBEKEND]")) {
      // An error is reported through the state of the calculation and not through the return
      // value, so the 0 that follows is only a filler.
      calc.State().CalcError = 11;
      calc.State().CalcErrorDetail = "ONBEKEND";
      return 0;
    }
    if (word == TReportWord::Als) {
      // A text result also goes through the state, because the function itself can return only a
      // number.
      calc.State().CalcTextResult = "waar";
      return 0;
    }
    // The argument runs from behind the first bracket to the first comma. In AFRONDEN("tekst",0)
    // these stand at positions 8 and 16, so seven characters from position 9 are taken: "tekst"
    // with its quotes.
    if (word == TReportWord::Rounding) {
      // Arguments are evaluated on their own, as the real functions do.
      return calc.EvaluateExpression(term.substr(term.find('(') + 1, term.find(',') - term.find('(') - 1));
    }
    return 42;
  }
  std::string EvalTextFunction(int column, int row, TReportCalc& calc) override {
    // Only text formulas throw, so ordinary formulas on the same sheet can still be evaluated
    // before the exception comes.
    if (throwIn) throw std::runtime_error("kapot");
    ReportEntry& e = calc.Sheet().Cell(column, row);
    // The error is set on the entry while a text is still returned, which shows that the code
    // takes precedence over the text in the cell.
    if (e.Text == "$FOUT") e.ErrorCode = 130;
    return "tekst van " + CellAddress(column, row);
  }
  std::string FillList(int column, int row, bool interactive, TReportCalc&) override {
    // The address and the interactive flag are kept together, so one comparison checks the order
    // of the lists and that none of them may ask a question.
    lists.push_back(CellAddress(column, row) + (interactive ? " vraagt" : " stil"));
    return "Bronnen";
  }
  std::vector<TCall> calls;
  std::vector<std::string> lists;
  bool throwIn = false;
};

struct TReportDispatchCase {
  const char* formula;
  TReportWord word;
  int kind;
  const char* term;
};

TEST(ReportRecalc, WordsReachTheFunctionSetWithTheirKind) {
  // The term arrives in capitals, without $ signs and without blanks next to brackets, but the
  // blank inside a name and the case of a quoted text survive. A kind has meaning only together
  // with its word: 2 is GEM and 4 is MAX for a rectangle, while for VanNaar 2 is the maximum and 4
  // the average.
  const std::vector<TReportDispatchCase> cases = {
      {"=Bron[Mijn rekening].Saldo[ HDatum ]", TReportWord::Bron, 0, "BRON[MIJN REKENING].SALDO[HDATUM]"},
      {"=groepvannaar[Vast,\"van\",1,2]", TReportWord::GroepVanNaar, 1, "GROEPVANNAAR[VAST,\"van\",1,2]"},
      {"=Groep[Vast].Saldo[1]", TReportWord::Groep, 0, "GROEP[VAST].SALDO[1]"},
      {"=Belfonds[Fonds].Koers[1]", TReportWord::Belfonds, 0, "BELFONDS[FONDS].KOERS[1]"},
      {"=Formule[F].Jaar[2020]", TReportWord::Formule, 0, "FORMULE[F].JAAR[2020]"},
      {"=Datum(1,2,2020)", TReportWord::Datum, 0, "DATUM(1,2,2020)"},
      {"=Som(A1,$B$5)", TReportWord::RangeStatistic, 1, "SOM(A1,B5)"},
      {"=Gem(A1,B5)", TReportWord::RangeStatistic, 2, "GEM(A1,B5)"},
      {"=Min(A1,B5)", TReportWord::RangeStatistic, 3, "MIN(A1,B5)"},
      {"=Max(A1,B5)", TReportWord::RangeStatistic, 4, "MAX(A1,B5)"},
      {"=Aantal(A1,B5)", TReportWord::RangeStatistic, 5, "AANTAL(A1,B5)"},
      {"=StDev(A1,B5)", TReportWord::RangeStatistic, 6, "STDEV(A1,B5)"},
      {"=VanNaar[Kas,Bank,1,2]", TReportWord::VanNaar, 1, "VANNAAR[KAS,BANK,1,2]"},
      {"=MaxVanNaar[Kas,Bank,1,2]", TReportWord::VanNaar, 2, "MAXVANNAAR[KAS,BANK,1,2]"},
      {"=MinVanNaar[Kas,Bank,1,2]", TReportWord::VanNaar, 3, "MINVANNAAR[KAS,BANK,1,2]"},
      {"=GemVanNaar[Kas,Bank,1,2]", TReportWord::VanNaar, 4, "GEMVANNAAR[KAS,BANK,1,2]"},
      {"=AantalVanNaar[Kas,Bank,1,2]", TReportWord::VanNaar, 5, "AANTALVANNAAR[KAS,BANK,1,2]"},
      {"=StDevVanNaar[Kas,Bank,1,2]", TReportWord::VanNaar, 6, "STDEVVANNAAR[KAS,BANK,1,2]"},
      {"=Jaar(HDatum)", TReportWord::DatePart, 1, "JAAR(HDATUM)"},
      {"=Maand(HDatum)", TReportWord::DatePart, 2, "MAAND(HDATUM)"},
      {"=Dag(HDatum)", TReportWord::DatePart, 3, "DAG(HDATUM)"},
      {"=Week(HDatum)", TReportWord::DatePart, 4, "WEEK(HDATUM)"},
      {"=DagVDWeek(HDatum)", TReportWord::DatePart, 5, "DAGVDWEEK(HDATUM)"},
      {"=Geheel(7,0)", TReportWord::Rounding, 2, "GEHEEL(7,0)"},
  };
  for (const TReportDispatchCase& c : cases) {
    // A new function set per case starts with an empty record, so the count below covers this
    // formula alone.
    TRecordingReportFunctions f;
    TReportWorld w(&f);
    w.Put("C1", c.formula);
    w.calc.CalculateReport();
    // Exactly one call is expected: the word is evaluated once, and HDatum in its argument is not
    // sent as a word of its own. The check has to stop the test, since calls[0] would not exist
    // otherwise.
    ASSERT_EQ(f.calls.size(), 1u) << c.formula;
    EXPECT_EQ(f.calls[0].word, c.word) << c.formula;
    EXPECT_EQ(f.calls[0].kind, c.kind) << c.formula;
    EXPECT_EQ(f.calls[0].term, c.term) << c.formula;
    EXPECT_EQ(w.Entry("C1").ErrorCode, 0) << c.formula;
  }
}

TEST(ReportRecalc, FunctionResultsTextsAndErrorsReachTheCell) {
  TRecordingReportFunctions f;
  TReportWorld w(&f);
  // The set answers 42, so A1 shows 84 and the calculation continues after the word. In A2 the +1
  // must not hide the error. A4 joins the returned text with the quoted one. In A5 the text of the
  // argument must be dropped, or the cell would show it instead of 1.
  w.Put("A1", "=Bron[Kas].Saldo[HDatum]*2");
  w.Put("A2", "=Bron[Onbekend].Saldo[HDatum]+1");
  w.Put("A3", "=ALS(A1>1,\"waar\",\"onwaar\")");
  w.Put("A4", "=ALS(A1>1,\"waar\",\"onwaar\")+\"!\"");
  w.Put("A5", "=Afronden(\"tekst\",0)+1");
  w.Put("A6", "=HJAAR+Som(A1,A1)");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "84");
  EXPECT_EQ(w.ShownText("A2"), "Error: 11");
  EXPECT_EQ(GetErrorText(w.Entry("A2").ErrorCode, w.Entry("A2").ErrorDetail),
            "Bron \"ONBEKEND\" niet gevonden in boekhouding");
  EXPECT_EQ(w.ShownText("A3"), "waar");
  EXPECT_EQ(w.ShownText("A4"), "waar!");
  // An argument's text is not the cell's result.
  EXPECT_EQ(w.ShownText("A5"), "1");
  EXPECT_EQ(w.ShownText("A6"), std::to_string(2026 + 42));
}

TEST(ReportRecalc, ListsExpandQuietlyBeforeThePassesAndTextFormulasComeLast) {
  TRecordingReportFunctions f;
  TReportWorld w(&f);
  w.Put("B2", "#LIJST(1,2020)");
  w.Put("C3", "#lijst(2)");
  w.Put("A1", "$MAANDNAAM(3)");
  w.Put("A2", "$FOUT");
  // This is too short to be a list word, so it must not appear among the expanded lists.
  w.Put("D1", "#LIJ");
  w.calc.CalculateReport();
  // Each list is filled once, however many passes follow, and quietly, because nobody has entered
  // it at a recalculation.
  EXPECT_EQ(f.lists, (std::vector<std::string>{"B2 stil", "C3 stil"}));
  EXPECT_EQ(w.ShownText("B2"), "Bronnen");
  EXPECT_EQ(w.ShownText("A1"), "tekst van A1");
  EXPECT_EQ(w.ShownText("A2"), "Error: 130");
  EXPECT_EQ(w.Shown("A1").Flags & (kReportShowsNumber | kReportShowsText), kReportShowsText);
}

TEST(ReportRecalc, WithoutFunctionsAWordIsAnUnknownFunction) {
  TReportWorld w;
  // With no function set installed, both a word in a formula and a text formula end in error 2,
  // instead of a call through a null pointer.
  w.Put("A1", "=Som(B1,B2)");
  w.Put("A2", "$MAANDNAAM(1)");
  w.calc.CalculateReport();
  EXPECT_EQ(w.ShownText("A1"), "Error: 2");
  EXPECT_EQ(GetErrorText(w.Entry("A1").ErrorCode, w.Entry("A1").ErrorDetail), "Onbekende functie: SOM(B1,B2)");
  EXPECT_EQ(w.ShownText("A2"), "Error: 2");
}

// A function set whose list asks for another recalculation, as a box that reactivates the
// window would.
class TReenteringReportFunctions final : public TReportFunctions {
public:
  double EvalWord(TReportWord, int, const std::string&, TReportCalc&) override { return 0; }
  std::string EvalTextFunction(int, int, TReportCalc&) override { return {}; }
  std::string FillList(int, int, bool, TReportCalc& calc) override {
    ++calls;
    // If this inner call were carried out, it would fill the same list again and never end. It has
    // to return at once and leave the outer recalculation to finish, which B1 shows by reaching 4.
    calc.CalculateReport();
    return "Bronnen";
  }
  int calls = 0;
};

TEST(ReportRecalc, ARecalculationStartedDuringOneDoesNothing) {
  TReenteringReportFunctions f;
  TReportWorld w(&f);
  w.Put("A1", "#LIJST(1,2020,1)");
  w.Put("B1", "=2+2");
  w.calc.CalculateReport();
  EXPECT_EQ(f.calls, 1);
  EXPECT_EQ(w.ShownText("B1"), "4");
  // The second call checks that the block on nested recalculation is lifted again once the first
  // one is done.
  w.calc.CalculateReport();
  EXPECT_EQ(f.calls, 2);
}

TEST(ReportRecalc, AnExceptionStopsTheRecalculationAndNamesTheCell) {
  TRecordingReportFunctions f;
  f.throwIn = true;
  TReportWorld w(&f);
  w.Put("A1", "=1+1");
  // B3 is column 2, row 3, which the message has to give as Cel(2,3).
  w.Put("B3", "$MAANDNAAM(1)");
  w.calc.CalculateReport();
  EXPECT_TRUE(w.calc.State().CalcFailed);
  // The test stops here if there is no message, because the next line reads the first one.
  ASSERT_EQ(w.host.Messages().size(), 1u);
  const std::string message = w.host.Messages()[0];
  EXPECT_NE(message.find("Fout tijdens het uitvoeren van de berekeningen! Cel(2,3)"), std::string::npos) << message;
  EXPECT_NE(message.find("kapot"), std::string::npos) << message;
  EXPECT_EQ(w.view.StatusText, "");  // no timing after a stop
  // With the cause gone, the same sheet must recover: the failure flag is cleared, the
  // recalculation is not blocked by the one that broke off, and the timing appears again.
  f.throwIn = false;
  w.calc.CalculateReport();
  EXPECT_FALSE(w.calc.State().CalcFailed);
  EXPECT_TRUE(ReportTimingSays(w.view.StatusText, 1));
}

}  // namespace
}  // namespace kv::test
