// List cells of the report worksheet on a small book: what each mode lists, the argument errors,
// sorting, the old tail, the overwrite question and the rows running out.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BookBuilder.h"
#include "GroepBuilder.h"
#include "ReportTestUtil.h"
#include "engine/reports/KVReportBook.h"
#include "engine/reports/KVReportEdit.h"
#include "engine/reports/KVReportGeneral.h"
#include "engine/reports/KVReportLists.h"

namespace kv::test {
namespace {

// Book years 2024 and 2025, the current one 2025. Sources: "Kas" and "bank" of type 0, "Spaar"
// of type 1, "Oud" of type 0 only in 2024, "Salaris" of type 3. Groups in 2025: "Geld" (a main
// group with Kas and bank) and "Overig". A fund "Groei" with its four sources.
struct TReportListSheet {
  TReportBookFunctions bookFunctions;
  TReportGeneralFunctions functions{&bookFunctions};
  TReportWorld w{&functions};

  TReportListSheet() {
    BookBuilder b(w.book, 2024, 2025);
    w.session.CurBoekjaar = 2025;
    const int kas = b.Bron("Kas", 0);
    const int bank = b.Bron("bank", 0);
    b.Bron("Spaar", 1);
    b.Bron("Oud", 0, {2024});
    b.Bron("Salaris", 3);
    GroepBuilder g(w.book);
    const int geld = g.Groep("Geld", 2025, {kas, bank});
    w.book.Groepen[geld].Hoofdgroep = 1;
    g.Groep("Overig", 2025, {});
    b.Fonds("Groei");
  }
  // Enters the list text at B2 as the user does: recalculation, then the expansion.
  std::string Enter(const std::string& text) {
    w.Put("B2", text);
    w.calc.CalculateReport();
    return FillList(2, 2, true, w.calc);
  }
  std::vector<std::string> Below(int rows = 12) const {
    std::vector<std::string> names;
    for (int r = 3; r < 3 + rows; ++r) {
      const std::string& t = w.sheet.Cell(2, r).Text;
      if (t.empty()) break;
      names.push_back(t);
    }
    return names;
  }
};

using TReportNames = std::vector<std::string>;

struct TReportListCase {
  const char* text;
  const char* title;
  TReportNames names;
};

TEST(ReportList, ModesListTheirItemsSortedWithoutCase) {
  const std::vector<TReportListCase> cases = {
      {"#LIJST()", "Bronnen", {"bank", "Kas"}},
      {"#Lijst(1,2024)", "Bronnen", {"bank", "Kas", "Oud"}},
      {"#LIJST(1,0,0,0)", "Bronnen", {"bank", "Groei", "Groei: Dividend", "Groei: Koerscorrectie", "Groei: Kosten", "Kas", "Oud", "Salaris", "Spaar"}},
      {"#LIJST(1,2025,0,0)",
       "Bronnen",
       {"bank", "Groei", "Groei: Dividend", "Groei: Koerscorrectie", "Groei: Kosten", "Kas", "Salaris", "Spaar"}},
      {"#LIJST(1,2025,0,10)", "Bronnen", {"Groei: Koerscorrectie"}},
      {"#LIJST(1,2025,0,2)", "Bronnen", {"Spaar"}},
      {"#LIJST(1,2025,0,4)", "Bronnen", {"Salaris"}},
      {"#LIJST(1,0,0,9)", "Bronnen", {}},
      {"#LIJST(2)", "Groepen", {"Geld", "Overig"}},
      {"#LIJST(2,2025,0,1)", "Groepen", {"Geld"}},
      {"#LIJST(2,0,1,0)", "Groepen", {}},
      {"#LIJST(3,0)", "Beleggingsfondsen", {"Groei"}},
      {"#LIJST(4,2025,0,Geld)", "Bronnen in groep", {"bank", "Kas"}},
      {"#LIJST(4,2025,0,geld)", "Bronnen in groep", {"bank", "Kas"}},
  };
  for (const TReportListCase& c : cases) {
    TReportListSheet s;
    EXPECT_EQ(s.Enter(c.text), c.title) << c.text;
    EXPECT_EQ(s.Below(), c.names) << c.text;
    EXPECT_EQ(s.w.Entry("B2").ListEndRow, 2 + static_cast<int>(c.names.size())) << c.text;
  }
}

TEST(ReportList, WrongArgumentsGiveTheirCodesAndKeepTheOldList) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"#LIJST(5)", 160},         {"#LIJST(0)", 160},         {"#LIJST(x)", 160},
      {"#LIJST(1,1970)", 161},    {"#LIJST(1,2026)", 161},    {"#LIJST(1,2025,2)", 162},
      {"#LIJST(1,2025,-1)", 162}, {"#LIJST(1,2025,0,12)", 163}, {"#LIJST(2,2025,0,2)", 163},
      {"#LIJST(4,0,0,Geld)", 163}, {"#LIJST(4,2025,0,Niets)", 163}, {"#LIJST(4,2025)", 163},
      {"#LIJST(1,A9)", 161},      // a text cell as year
  };
  for (const auto& [text, code] : cases) {
    TReportListSheet s;
    s.w.Put("A9", "tekst");
    s.Enter("#LIJST(1,0,0,0)");
    const TReportNames before = s.Below();
    EXPECT_EQ(s.Enter(text), "Error: " + std::to_string(code)) << text;
    EXPECT_EQ(s.w.Entry("B2").ErrorCode, code) << text;
    EXPECT_EQ(s.Below(), before) << text;
    EXPECT_TRUE(s.w.host.Messages().empty()) << text;
  }
}

// The window's Enter commits the text: the list is expanded, then the sheet recalculated. The
// error stands after both, and after every later recalculation, whether the list is active or not.
TEST(ReportList, AWrongArgumentStillShowsItsErrorAfterTheCellIsEnteredAndRecalculated) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"#LIJST(1,2025,0,12)", 163}, {"#LIJST(2,2025,0,2)", 163},   {"#LIJST(4,2025,0,Niets)", 163},
      {"#LIJST(1,2025,1,12)", 163}, {"#LIJST(4,2025,1,Niets)", 163}, {"#LIJST(1,2026,0,0)", 161},
      {"#LIJST(1,2025,2,0)", 162},  {"#LIJST(7,2025,0,0)", 160},
  };
  for (const auto& [text, code] : cases) {
    TReportListSheet s;
    s.Enter("#LIJST(1,0,0,0)");
    const TReportNames before = s.Below();
    TReportEditor editor(s.w.calc);
    EXPECT_TRUE(editor.Commit(2, 2, text)) << text;
    EXPECT_EQ(s.w.ShownText("B2"), "Error: " + std::to_string(code)) << text;
    EXPECT_EQ(s.w.Entry("B2").ErrorCode, code) << text;
    s.w.calc.CalculateReport();
    EXPECT_EQ(s.w.ShownText("B2"), "Error: " + std::to_string(code)) << text;
    EXPECT_EQ(s.w.Entry("B2").ErrorCode, code) << text;
    EXPECT_EQ(s.Below(), before) << text;
  }
  // A right list entered the same way shows its title and no error.
  TReportListSheet s;
  TReportEditor editor(s.w.calc);
  editor.Commit(2, 2, "#LIJST(2,2025,0,1)");
  EXPECT_EQ(s.w.ShownText("B2"), "Groepen");
  EXPECT_EQ(s.w.Entry("B2").ErrorCode, 0);
  EXPECT_EQ(s.Below(), TReportNames{"Geld"});
}

TEST(ReportList, ArgumentsMayBeCellsAndActiveListsRefillAtRecalculation) {
  TReportListSheet s;
  s.w.Put("A1", "=1+1");
  s.w.Put("A2", "2025");
  s.w.Put("A3", "Geld");
  EXPECT_EQ(s.Enter("#LIJST(A1,A2,1,1)"), "Groepen");
  EXPECT_EQ(s.Below(), (TReportNames{"Geld"}));
  // An active list follows the book at every recalculation, without being entered again.
  s.w.book.Groepen[s.w.book.Groepen.Count()].Hoofdgroep = 1;
  s.w.calc.CalculateReport();
  EXPECT_EQ(s.Below(), (TReportNames{"Geld", "Overig"}));
  EXPECT_EQ(s.w.ShownText("B2"), "Groepen");
  // A passive one stays as it was entered.
  EXPECT_EQ(s.Enter("#LIJST(4,A2,0,A3)"), "Bronnen in groep");
  s.w.book.Groepen[1].AantalLeden = 1;
  s.w.calc.CalculateReport();
  EXPECT_EQ(s.Below(), (TReportNames{"bank", "Kas"}));
  // Formulas next to the list read its names in the same recalculation.
  s.w.Put("C3", "=Bron[B3].Saldo[DATUM(1,6,2025)]");
  s.Enter("#LIJST(1,2025,1,0)");
  EXPECT_EQ(s.w.Entry("C3").ErrorCode, 0);
}

TEST(ReportList, AShorterListClearsItsOldTail) {
  TReportListSheet s;
  s.Enter("#LIJST(1,0,0,0)");
  ASSERT_EQ(s.Below().size(), 9u);
  s.Enter("#LIJST(2,2025,0,1)");
  EXPECT_EQ(s.Below(20), (TReportNames{"Geld"}));
  EXPECT_EQ(s.w.sheet.Cell(2, 5).Text, "");
  EXPECT_EQ(s.w.Entry("B2").ListEndRow, 3);
}

TEST(ReportList, FormulasInTheWayAreOverwrittenOnlyAfterOneYes) {
  TReportListSheet s;
  s.w.Put("B3", "=1");
  s.w.Put("B5", "$MAANDNAAM(1)");
  s.w.Put("B4", "oud");
  s.w.host.Answer(mrYes);
  s.Enter("#LIJST(1,0,0,0)");
  EXPECT_EQ(s.w.host.Count(), 1u);
  EXPECT_EQ(s.w.host.Messages(), (TReportNames{kReportListOverwrite}));
  EXPECT_EQ(s.Below(), (TReportNames{"bank", "Groei", "Groei: Dividend", "Groei: Koerscorrectie", "Groei: Kosten", "Kas", "Oud", "Salaris", "Spaar"}));

  TReportListSheet no;
  no.w.Put("B4", "=1");
  no.w.host.Answer(mrNo);
  no.Enter("#LIJST(1,0,0,0)");
  EXPECT_EQ(no.w.sheet.Cell(2, 4).Text, "=1");
  EXPECT_EQ(no.w.sheet.Cell(2, 3).Text, "Kas");  // the first in the book's order
  EXPECT_EQ(no.w.Entry("B2").ListEndRow, 0);

  // At a recalculation nobody is asked: the formula stops the list.
  TReportListSheet quiet;
  quiet.w.Put("B2", "#LIJST(1,0,1,0)");
  quiet.w.Put("B4", "=1");
  quiet.w.calc.CalculateReport();
  EXPECT_TRUE(quiet.w.host.Messages().empty());
  EXPECT_EQ(quiet.w.sheet.Cell(2, 4).Text, "=1");
}

TEST(ReportList, AListEndsAtTheLastRowInUse) {
  TReportListSheet s;
  s.w.sheet.RowCount = 4;
  s.Enter("#LIJST(1,0,0,0)");
  EXPECT_EQ(s.Below(), (TReportNames{"bank", "Kas"}));
  EXPECT_EQ(s.w.Entry("B2").ListEndRow, 4);
  EXPECT_EQ(s.w.host.Messages(), (TReportNames{kReportListTooShort}));
  s.w.sheet.Cell(2, 2).Text = "#LIJST(1,0,1,0)";
  s.w.calc.CalculateReport();
  EXPECT_EQ(s.w.host.Messages().size(), 1u);  // no warning at a recalculation
}

TEST(ReportList, TheExtentMovesWithInsertedAndDeletedRows) {
  TReportListSheet s;
  s.w.Put("B5", "bewaren");
  s.Enter("#LIJST(2)");  // the names in B3 and B4
  ASSERT_EQ(s.w.Entry("B2").ListEndRow, 4);
  // Row 1 deleted: every cell of the column moves up one row.
  for (int r = 1; r < kReportRows; ++r) s.w.sheet.Cell(2, r) = s.w.sheet.Cell(2, r + 1);
  s.w.sheet.Cell(2, kReportRows) = ReportEntry{};
  ShiftListEndRows(s.w.sheet, 1, -1);
  EXPECT_EQ(s.w.Entry("B1").ListEndRow, 3);
  // The list, now shorter, clears its own old rows and not the cell that moved below them.
  s.w.sheet.Cell(2, 1).Text = "#LIJST(2,2025,0,1)";
  s.w.calc.CalculateReport();
  FillList(2, 1, true, s.w.calc);
  EXPECT_EQ(s.w.sheet.Cell(2, 2).Text, "Geld");
  EXPECT_EQ(s.w.sheet.Cell(2, 3).Text, "");
  EXPECT_EQ(s.w.sheet.Cell(2, 4).Text, "bewaren");
  // Rows inserted inside the list move its end down; an end never rises above its cell.
  ShiftListEndRows(s.w.sheet, 2, 3);
  EXPECT_EQ(s.w.Entry("B1").ListEndRow, 5);
  ShiftListEndRows(s.w.sheet, 2, -10);
  EXPECT_EQ(s.w.Entry("B1").ListEndRow, 1);
  // A list above the rows that moved keeps its extent.
  ShiftListEndRows(s.w.sheet, 7, 4);
  EXPECT_EQ(s.w.Entry("B1").ListEndRow, 1);
}

TEST(ReportList, TheDialogStartsFromTheCellAndWritesTheListText) {
  TReportListSheet s;
  s.w.Put("A1", "=1+1");
  s.w.Put("A2", "Geld");
  s.w.Put("A3", "tekst");
  s.w.calc.CalculateReport();
  struct TReportPresetCase {
    const char* cell;
    int mode, year, active, param;
    const char* group;
    const char* written;
  };
  const std::vector<TReportPresetCase> cases = {
      {"", 1, 2025, 0, 0, "", "#LIJST(1,2025,0,0)"},
      {"=SOM(A1,A2)", 1, 2025, 0, 0, "", "#LIJST(1,2025,0,0)"},
      {"#lijst(2,2024,1,1)", 2, 2024, 1, 1, "", "#LIJST(2,2024,1,1)"},
      {"#LIJST(A1,HJAAR-2,A1)", 2, 2024, 2, 0, "", "#LIJST(2,2024,2,0)"},
      {"#LIJST(4,2025,0,A2)", 4, 2025, 0, 0, "Geld", "#LIJST(4,2025,0,Geld)"},
      {"#LIJST(4,2025,0,Vaste lasten)", 4, 2025, 0, 0, "Vaste lasten", "#LIJST(4,2025,0,Vaste lasten)"},
      {"#LIJST(A3,x,A3,3)", 1, 2025, 0, 3, "", "#LIJST(1,2025,0,3)"},
      {"#LIJST()", 1, 2025, 0, 0, "", "#LIJST(1,2025,0,0)"},
  };
  for (const TReportPresetCase& c : cases) {
    const TInsertListState st = PresetInsertList(c.cell, 2025, s.w.calc);
    EXPECT_EQ(st.ListMode, c.mode) << c.cell;
    EXPECT_EQ(st.ListYear, c.year) << c.cell;
    EXPECT_EQ(st.ListActiveLink, c.active) << c.cell;
    EXPECT_EQ(st.ListParam, c.param) << c.cell;
    EXPECT_EQ(st.ListGroupName, c.group) << c.cell;
    EXPECT_EQ(InsertListText(st), c.written) << c.cell;
  }
  // What the dialog writes lists as it said.
  TInsertListState st;
  st.ListMode = 4;
  st.ListYear = 2025;
  st.ListGroupName = "Geld";
  EXPECT_EQ(s.Enter(InsertListText(st)), "Bronnen in groep");
  EXPECT_EQ(s.Below(), (TReportNames{"bank", "Kas"}));
}

}  // namespace
}  // namespace kv::test
