// The report worksheet's text operations on formulas (blank removal, address shifts after rows
// or columns move) and its two fixed tables: the error messages and the function catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "engine/reports/KVReportSheet.h"
#include "engine/reports/KVReportTables.h"

namespace kv::test {
namespace {

struct TReportBlankCase {
  const char* before;
  const char* after;
};

// Only text whose first non-blank character is "=" changes, so plain text, "$Maandnaam" and blanks
// alone stay as they are. The name in the first brackets keeps its blanks while the argument in
// the second loses them: "[Mijn rekening]" against "[ HDatum ]". VanNaar holds names and arguments
// in one pair of brackets, which is kept whole.
TEST(ReportSheet, BlanksLeaveFormulasButNotQuotesOrNames) {
  const std::vector<TReportBlankCase> cases = {
      {"= Bron[Mijn rekening].Saldo[ HDatum ]", "=Bron[Mijn rekening].Saldo[HDatum]"},
      {"= 1 + 2", "=1+2"},
      {"  =1 +2  ", "=1+2"},
      {"=\"a b\" + 1", "=\"a b\"+1"},
      {"=groep[Vaste lasten].saldo[ 1 ]", "=groep[Vaste lasten].saldo[1]"},
      {"=VanNaar[Kas, Mijn bank, 1, 2]", "=VanNaar[Kas, Mijn bank, 1, 2]"},
      {"=Belfonds[Groei fonds].Koers[1] + Formule[Mijn formule].Jaar[ 2020 ]",
       "=Belfonds[Groei fonds].Koers[1]+Formule[Mijn formule].Jaar[2020]"},
      {"=Som( A1 , B2 )", "=Som(A1,B2)"},
      {"abc def", "abc def"},
      {"$Maandnaam( 3 )", "$Maandnaam( 3 )"},
      {"   ", "   "},
      {"", ""},
  };
  for (const TReportBlankCase& c : cases) {
    std::string f = c.before;
    RemoveFormulaBlanks(f);
    EXPECT_EQ(f, c.after) << c.before;
  }
}

// The shifts apply from firstColumn and firstRow onwards, and a negative shift stands for a
// deletion. Cases are filled by position, so the order of the fields matters.
struct TReportAdjustCase {
  const char* before;
  int columnShift, firstColumn, rowShift, firstRow;
  const char* after;
};

// With rowShift 2 from row 5, A5 becomes A7, A4 lies above and stays, and $B$7 and C$6 stay
// because of the "$" before the row. Column and row are fixed separately: $A1 keeps its column,
// A$3 its row. AB12 and A1B do not count as addresses and quoted text is skipped, but addresses
// inside brackets do move. A moved address is written in capitals, as b2 to C2.
TEST(ReportSheet, AddressesMoveWithInsertedAndDeletedRowsAndColumns) {
  const std::vector<TReportAdjustCase> cases = {
      {"=A5+$B$7+C$6+A4", 0, 1, 2, 5, "=A7+$B$7+C$6+A4"},
      {"=Som(B1,C3)*b2", 1, 2, 0, 1, "=Som(C1,D3)*C2"},
      {"=$A1+B1", 1, 1, 0, 1, "=$A1+C1"},
      {"=A$3+A3", 0, 1, 1, 1, "=A$3+A4"},
      {"=A3*2", 0, 1, -1, 2, "=A2*2"},
      {"=A1*2", 0, 1, -1, 2, "=A1*2"},
      {"= A9 + 1", 0, 1, 1, 1, "=A10+1"},
      {"=AB12+1", 0, 1, 1, 1, "=AB12+1"},
      {"=A1B+1", 0, 1, 1, 1, "=A1B+1"},
      {"=\"A1\"", 0, 1, 1, 1, "=\"A1\""},
      {"=bron[A5].saldo[B2]", 0, 1, 1, 1, "=bron[A6].saldo[B3]"},
      {"$maandnaam(A3)", 0, 1, 1, 1, "$maandnaam(A4)"},
      {"#LIJST(1,2020)", 1, 1, 1, 1, "#LIJST(1,2020)"},
      {"A1", 0, 1, 1, 1, "A1"},
      {"=ALS(A1<=B2,1,2)", 1, 1, 1, 1, "=ALS(B2<=C3,1,2)"},
      {"=A9", 0, 1, 1, 1, "=A10"},
      {"=A99+A9", 0, 1, 1, 10, "=A100+A9"},
  };
  // One host serves all the cases, so the empty list at the end covers every one of them.
  ScriptedDialogHost host;
  for (const TReportAdjustCase& c : cases) {
    std::string f = c.before;
    EXPECT_TRUE(AdjustFormulaAddresses(f, c.columnShift, c.firstColumn, c.rowShift, c.firstRow, 26, 500)) << c.before;
    EXPECT_EQ(f, c.after) << c.before;
  }
  EXPECT_TRUE(host.Messages().empty());
}

// Each case steps just over one edge: A1 up to row 0, Z1 to column 27 of 26, C1 to column 4 of 3,
// A20 to row 21 of 20.
TEST(ReportSheet, AShiftThatLeavesTheSheetIsRefusedWithAWarning) {
  const std::vector<TReportAdjustCase> cases = {
      {"= A1 + A2", 0, 1, -1, 1, "=A1+A2"},
      {"=A2+Z1", 1, 1, 0, 1, "=A2+Z1"},
      {"=C1", 1, 1, 0, 1, "=C1"},  // three columns in use
      {"=A20", 0, 1, 1, 1, "=A20"},  // twenty rows in use
  };
  for (const TReportAdjustCase& c : cases) {
    // A fresh host per case lets the check below demand exactly one warning.
    ScriptedDialogHost host;
    std::string f = c.before;
    const int colCount = std::strcmp(c.before, "=C1") == 0 ? 3 : 26;
    const int rowCount = std::strcmp(c.before, "=A20") == 0 ? 20 : 500;
    EXPECT_FALSE(AdjustFormulaAddresses(f, c.columnShift, c.firstColumn, c.rowShift, c.firstRow, colCount, rowCount))
        << c.before;
    // No address changes once one of them fails: A2 could have become B2, yet it stays because Z1
    // cannot move. Blanks are still removed, as the first case shows.
    EXPECT_EQ(f, c.after) << c.before;
    EXPECT_EQ(host.Messages(), std::vector<std::string>{kReportAdjustOutside}) << c.before;
  }
}

TEST(ReportSheet, TheErrorTableHasItsCodesOnceAndFillsInTheDetail) {
  const auto table = ReportErrorTable();
  EXPECT_EQ(table.size(), 87u);
  std::set<int> codes;
  for (const TReportError& e : table) {
    // insert reports false in second when the code is already in the set, which exposes a
    // duplicate.
    EXPECT_TRUE(codes.insert(e.Code).second) << "code " << int(e.Code) << " twice";
    EXPECT_GT(std::strlen(e.Message), 0u) << int(e.Code);
  }
  // The detail goes where the message has room for it, at the start, middle or end. Message 7 has
  // no such place and ignores it, and codes outside the table, such as 4 and 200, give an empty
  // text.
  EXPECT_EQ(GetErrorText(11, "Kas"), "Bron \"Kas\" niet gevonden in boekhouding");
  EXPECT_EQ(GetErrorText(199, "B7"), "B7 bevat een error of is een kringverwijzing");
  EXPECT_EQ(GetErrorText(2, "SOM(A1"), "Onbekende functie: SOM(A1");
  EXPECT_EQ(GetErrorText(7, "genegeerd"), "Delen door 0");
  EXPECT_EQ(GetErrorText(4, "x"), "");
  EXPECT_EQ(GetErrorText(200, "x"), "");
  EXPECT_EQ(GetErrorText(35, ""), "Oneven aantal Quotes (\")");
  // Every code the evaluator itself sets has a message.
  for (int code : {1, 2, 3, 6, 7, 8, 9, 35, 36, 90, 91, 199}) EXPECT_NE(GetErrorText(code, ""), "") << code;
}

TEST(ReportSheet, TheCatalogueListsFunctionsAndTheirSubFunctions) {
  const auto catalogue = FunctionCatalogue();
  EXPECT_EQ(catalogue.size(), 59u);
  int functions = 0, bron = 0, groep = 0, belfonds = 0, formule = 0;
  std::set<int> codes;
  for (const TReportFunctionEntry& e : catalogue) {
    EXPECT_TRUE(codes.insert(e.Code).second) << e.Code;
    // strlen counts bytes, so in UTF-8 an accented letter takes more than one of these places.
    EXPECT_LE(std::strlen(e.Name), 20u) << e.Name;
    EXPECT_LE(std::strlen(e.Syntax), 70u) << e.Syntax;
    EXPECT_LE(std::strlen(e.Help), 80u) << e.Help;
    if (e.Code < 100) ++functions;
    // Codes from 100 are sub-functions. Their syntax starts with a dot because it is appended to
    // that of the function, as in Groep["Groepnaam"].Inkomsten["Jaar"].
    if (e.Code >= 100) {
      EXPECT_EQ(e.Syntax[0], '.') << e.Code;
    }
    bron += e.Code >= 100 && e.Code <= 110;
    groep += e.Code >= 200 && e.Code <= 206;
    belfonds += e.Code >= 300 && e.Code <= 313;
    formule += e.Code >= 1500 && e.Code <= 1501;
  }
  // The five groups add up to the 59 entries (26 + 11 + 7 + 13 + 2), so a new entry changes both
  // its group's count and the total.
  EXPECT_EQ(functions, 26);
  EXPECT_EQ(bron, 11);
  EXPECT_EQ(groep, 7);
  EXPECT_EQ(belfonds, 13);
  EXPECT_EQ(formule, 2);
  EXPECT_EQ(CatalogueSyntax(100), ".Saldo[\"Datum\"]");
  EXPECT_EQ(CatalogueHelp(52), "Getal afkappen op gegeven aantal decimalen");
  // 300..313 spans 14 codes for 13 entries; 305 is the gap. A code without an entry gives an empty
  // text rather than an error.
  EXPECT_EQ(CatalogueSyntax(305), "");
  EXPECT_EQ(CatalogueHelp(0), "");
}

}  // namespace
}  // namespace kv::test
