// The formula wizard: the parts it shows per function and sub-function, and the formula text it
// builds from the user's choices.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/KVDateCore.h"
#include "engine/platform/KZUtilsText.h"
#include "engine/reports/KVReportWizard.h"

namespace kv {
namespace {

// The choices as the panel gives them after the user picked function `w` and its first
// sub-function (or `sub`).
TWizardChoices WizardChoicesFor(int w, int sub = -1) {
  TWizardLayout layout = WizardLayout(w);
  // This must come before the copies below, because choosing a sub-function changes the syntax
  // line that the formula is built from.
  if (sub >= 0) WizardSubLayout(layout, w, sub);
  TWizardChoices c;
  c.Function = w;
  c.SyntaxLine = layout.SyntaxLine;
  // The layout's caption is the starting text. Passing it on unchanged is how a choice says that
  // no range was picked, so Som keeps "Cel1" and "Cel2".
  c.RangeCaption = layout.RangeCaption;
  // The end date has a one-digit day and month, which shows that Datum(9,2,2024) is written
  // without leading zeros. Year differs from both dates, so a result with 2022 must come from the
  // year field.
  c.Date = EncodeDate(2023, 12, 31);
  c.EndDate = EncodeDate(2024, 2, 9);
  c.Month = 3;
  c.Year = 2022;
  return c;
}

// The text starts from the chosen syntax line, in which each placeholder is replaced by the
// matching choice.
TEST(ReportWizard, TheFormulaTextFillsThePlaceholdersOfTheChosenFunction) {
  struct Case {
    const char* name;
    TWizardChoices choices;
    const char* expected;
  };
  std::vector<Case> cases;
  TWizardChoices bron = WizardChoicesFor(1, 100);
  bron.Bron = "Kas";
  cases.push_back({"Bron, Saldo on a date", bron, "Bron[Kas].Saldo[Datum(31,12,2023)]"});
  // The case above holds its own copy, so changing bron now affects only the next case. The flag
  // replaces the chosen date by HDatum, and further down month and year by HMaand and HJaar.
  bron.Huidig = true;
  cases.push_back({"Bron, Saldo today", bron, "Bron[Kas].Saldo[HDatum]"});
  TWizardChoices budget = WizardChoicesFor(1, 108);
  budget.Bron = "Vaste lasten";
  cases.push_back({"month and year", budget, "Bron[Vaste lasten].BudgetPerMaand[3][2022]"});
  budget.Huidig = true;
  cases.push_back({"this month and year", budget, "Bron[Vaste lasten].BudgetPerMaand[HMaand][HJaar]"});
  // Without a name the placeholder "Bronnaam" stays visible in the text. Formule behaves
  // differently further down: its empty name gives empty brackets.
  TWizardChoices noSource = WizardChoicesFor(1, 102);
  cases.push_back({"no source chosen keeps its placeholder", noSource, "Bron[\"Bronnaam\"].StartSaldo[2022]"});
  TWizardChoices som = WizardChoicesFor(4);
  som.RangeCaption = "A1,B5";
  cases.push_back({"Som over a range", som, "Som(A1,B5)"});
  cases.push_back({"Som without a range", WizardChoicesFor(4), "Som(\"Cel1\",\"Cel2\")"});
  TWizardChoices vanNaar = WizardChoicesFor(10);
  // BronAlle wins over a chosen first source: the result has Alle although Bron is "Kas". The
  // second source is still used.
  vanNaar.BronAlle = true;
  vanNaar.Bron = "Kas";
  vanNaar.Bron2 = "Bank";
  cases.push_back({"VanNaar from all sources", vanNaar, "VanNaar[Alle,Bank,Datum(31,12,2023),Datum(9,2,2024)]"});
  // Huidig2 concerns only the end date; the start date stays as chosen.
  vanNaar.Huidig2 = true;
  cases.push_back({"VanNaar up to today", vanNaar, "VanNaar[Alle,Bank,Datum(31,12,2023),HDatum]"});
  TWizardChoices groepVanNaar = WizardChoicesFor(30);
  groepVanNaar.Groep = "Huis";
  // For this function the sub-function is an argument, VAN or NAAR for instance, placed inside the
  // brackets and not appended after a dot.
  groepVanNaar.SubText = "NAAR";
  cases.push_back({"GroepVanNaar", groepVanNaar, "GroepVanNaar[Huis,NAAR,Datum(31,12,2023),Datum(9,2,2024)]"});
  TWizardChoices fonds = WizardChoicesFor(3, 307);
  fonds.Belfonds = "Groei";
  cases.push_back({"a fund", fonds, "Belfonds[Groei].AantAand[Datum(31,12,2023)]"});
  TWizardChoices formule = WizardChoicesFor(15, 1501);
  cases.push_back({"a formula without formulas is empty", formule, "Formule[].Jaar[2022]"});
  cases.push_back({"Week", WizardChoicesFor(18), "Week(Datum(31,12,2023))"});
  // For ALS and Geheel the wizard gives only the name and the opening bracket, without
  // placeholders to fill.
  cases.push_back({"ALS starts only", WizardChoicesFor(50), "ALS("});
  cases.push_back({"Geheel starts only", WizardChoicesFor(52), "Geheel("});
  for (const Case& c : cases) EXPECT_EQ(WizardFormulaText(c.choices), c.expected) << c.name;
}

TEST(ReportWizard, EachFunctionShowsItsOwnParts) {
  const struct {
    int function;
    bool name, sub, name2, date, endDate, range;
    TWizardNameKind kind;
    const char* nameCaption;
    const char* dateCaption;
  } cases[] = {
      // The first sub-functions: Budget, Eindsaldo, Aankopen (a year) and Datum (a date).
      {1, true, true, false, true, false, false, wnBron, "[Bronnaam]", "[Jaar]"},
      {2, true, true, false, true, false, false, wnGroep, "[Groepnaam]", "[Jaar]"},
      {3, true, true, false, true, false, false, wnBelfonds, "[Beleggingsfondsnaam]", "[Jaar]"},
      {15, true, true, false, true, false, false, wnFormule, "[Formulenaam]", "[Datum]"},
      {30, true, true, false, true, true, false, wnGroep, "[Groepnaam]", "[StartDatum]"},
      {4, false, false, false, false, false, true, wnNone, "", ""},
      {16, false, false, false, false, false, true, wnNone, "", ""},
      {9, false, false, false, false, false, false, wnNone, "", ""},
      {12, true, false, true, true, true, false, wnBron, "[Bronnaam1]", "[StartDatum]"},
      {21, false, false, false, true, false, false, wnNone, "", "(Datum)"},
      {51, false, false, false, false, false, false, wnNone, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    const TWizardLayout l = WizardLayout(c.function);
    EXPECT_EQ(l.Name, c.name);
    EXPECT_EQ(l.SubFunction, c.sub);
    EXPECT_EQ(l.Name2, c.name2);
    EXPECT_EQ(l.Date, c.date);
    EXPECT_EQ(l.EndDate, c.endDate);
    EXPECT_EQ(l.Range, c.range);
    EXPECT_EQ(l.NameKind, c.kind);
    EXPECT_EQ(l.NameCaption, c.nameCaption);
    EXPECT_EQ(l.DateCaption, c.dateCaption);
    // Of the functions listed here only 12 offers all sources at once.
    EXPECT_EQ(l.BronAlle, c.function == 12);
  }
  EXPECT_EQ(WizardLayout(4).RangeCaption, kWizardRangeStart);
  const TWizardLayout gvn = WizardLayout(30);
  // The sub-functions of 30 are texts such as VAN. It works with a start and an end date, so it
  // offers the start of the year and no year selector.
  ASSERT_EQ(gvn.SubFunctions.size(), 3u);
  EXPECT_EQ(gvn.SubFunctions[0].first, "VAN");
  EXPECT_TRUE(gvn.StartOfYear);
  EXPECT_FALSE(gvn.YearSelector);
  EXPECT_EQ(WizardLayout(9).SyntaxLine, "Datum(HDag,HMaand,HJaar)");
}

TEST(ReportWizard, TheSubFunctionChoosesBetweenDateMonthAndYear) {
  const struct {
    int sub;
    bool dateField, monthList, yearSelector;
    const char* caption;
  } cases[] = {{100, true, false, false, "[Datum]"},
               {102, false, false, true, "[Jaar]"},
               {108, false, true, true, "[Maand][Jaar]"},
               {101, true, false, false, "[Datum]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sub);
    TWizardLayout l = WizardLayout(1);
    // WizardLayout has already set up the first sub-function, Budget, which takes a year. This
    // call must replace all of that: for 100 the year selector has to go and the date field has to
    // appear.
    WizardSubLayout(l, 1, c.sub);
    EXPECT_EQ(l.DateField, c.dateField);
    EXPECT_EQ(l.MonthList, c.monthList);
    EXPECT_EQ(l.YearSelector, c.yearSelector);
    EXPECT_EQ(l.DateCaption, c.caption);
  }
  TWizardLayout l = WizardLayout(2);
  WizardSubLayout(l, 2, 204);
  // Both lines join function and sub-function: the syntax texts directly after each other, the
  // help texts with a slash between them.
  EXPECT_EQ(l.SyntaxLine, "Groep[\"Groepnaam\"].Inkomsten[\"Jaar\"]");
  EXPECT_EQ(l.HelpLine, "Saldo's van een groep/De inkomsten in het jaar");
  // The sub-functions of a function are its own, sorted by name.
  const TWizardLayout b = WizardLayout(1);
  // These are the 11 catalogue entries with codes 100..110. A sub-function's code is its
  // function's number times 100 plus a small number, so 1501 belongs to function 15.
  ASSERT_EQ(b.SubFunctions.size(), 11u);
  EXPECT_EQ(b.SubFunctions.front().first, "Budget");
  EXPECT_EQ(b.SubFunctions.back().first, "UitgavenPerMaand");
  for (const auto& [name, code] : b.SubFunctions) EXPECT_TRUE(code >= 100 && code < 200) << name;
}

TEST(ReportWizard, TheFunctionListHoldsTheFunctionsSortedByName) {
  const auto functions = WizardFunctions();
  ASSERT_EQ(functions.size(), 26u);
  EXPECT_EQ(functions[0].first, "Aantal");
  for (std::size_t i = 1; i < functions.size(); ++i) {
    EXPECT_LT(functions[i].second, 100);
    // Sorting ignores case: by plain character codes "ALS" would come before "Aantal", since "L"
    // precedes "a". Equal names are allowed.
    EXPECT_LE(AnsiUpperCase(functions[i - 1].first), AnsiUpperCase(functions[i].first));
  }
}

}  // namespace
}  // namespace kv
