// The accounting overviews window in the running program, opened from the "Boekhouding" page:
// its first opening and the words it keeps, each tab on the sample book (with screenshots),
// the period's steps and boxes, the way from a row into the transaction list, the distribution
// chart, printing, and following the book while it is open.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <vector>

#include "../mainwindow/MainCommandsFixture.h"
#include "GroepBuilder.h"
#include "PdfTools.h"
#include "engine/components/chart/KVGrafForm.h"
#include "engine/core/KVRegional.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVBHOverzichten.h"
#include "ui/components/chart/TGrafForm.h"
#include "ui/components/chart/TGrafitBox.h"
#include "ui/components/grid/TKVGrid.h"
#include "ui/components/print/TPrintOptionsForm.h"
#include "ui/components/ribbon/TRibPageControl.h"
#include "ui/components/ribbon/TRibPanel.h"
#include "ui/overviews/TBHOverzichtenForm.h"
#include "ui/transactions/TKZOverlijstForm.h"

namespace kv {
using test::MainCommands;

namespace {

// Runs `act` in the overviews window the command opens, then closes it as the user does.
void InOverzicht(TKasvoloMainForm& form, const char* command, std::function<void(TBHOverzichtenForm&)> act) {
  bool done = false;
  // The work is handed over before the command is triggered, because the window is modal and the
  // trigger may not return until it closes. `done` is set after `act` and before the window goes
  // away.
  test::WhenShown<TBHOverzichtenForm>([&](TBHOverzichtenForm* w) {
    act(*w);
    done = true;
    w->reject();
  });
  QAction* a = MainAction(&form, command);
  // An ASSERT leaves just the function it stands in. When one fails here the failure is recorded,
  // but the calling test runs on after this helper, down to its closing lines.
  ASSERT_NE(a, nullptr) << command;
  ASSERT_TRUE(a->isEnabled()) << command;
  a->trigger();
  // Both conditions are needed: `done` becomes true before reject(), so waiting for it alone could
  // let the next step start while the window is still closing.
  ASSERT_TRUE(test::RunUntil([&] { return done && !QApplication::activeModalWidget(); }, test::kPatienceMs));
}

// The row counts as the user sees it. GetDataRow turns it into the stored row that CellData
// expects, and the grid's own FormatSettings give the text.
std::string BHCell(const TKVGrid* g, int col, int shownRow) {
  const TKVGridModel& m = g->Model();
  return VarToStr(m.CellData(col, m.GetDataRow(shownRow)), m.FormatSettings);
}

// The first shown row whose first column starts with `text`; -1 when none.
int BHShownRow(const TKVGrid* g, const std::string& text) {
  // The search begins below the fixed rows, so a column header cannot match. rfind with position 0
  // compares just the start of the cell: "Totaal" also finds a row that reads "Totaal 2024".
  for (int r = g->Model().FixedRows(); r < g->Model().GetRows(); ++r)
    if (BHCell(g, 0, r).rfind(text, 0) == 0) return r;
  return -1;
}

// Shows page `page` as a click on its tab does.
void BHShowTab(TBHOverzichtenForm& w, int page) {
  // The events that the page change leaves waiting are run before returning, so that a check right
  // after the call sees the tab's new state.
  w.RibPageControl1->SetActivePageIndex(page);
  QApplication::processEvents();
}

// Rows are shown rows. The grid gets the focus first, and Row is set last so that the current row
// is the top of the selection, whatever SelectRange left it at; the transfers command is tested on
// that top row.
void BHSelect(TKVGrid* g, int top, int bottom, int left, int right) {
  g->setFocus();
  QApplication::processEvents();
  g->SelectRange(top, bottom, left, right);
  g->Model().Row = top;
}

}  // namespace

TEST_F(MainCommands, OverzichtenOpensFirstOnTheAssetsInYearsAndKeepsItsWordsForTheNextOpening) {
  auto form = Start({book});
  const Book& b = form->run.book;
  const int cur = form->run.session.CurBoekjaar;
  // The period as the titles write it, also when both years are the same: 2024 and 2024 give "2024
  // t/m 2024".
  const std::string years = std::to_string(cur) + " t/m " + std::to_string(b.LastBoekjaar);
  // A precondition of all that follows: the window's entry must be unused, or the first opening
  // would show stored choices instead of the defaults.
  ASSERT_EQ(FormDataEntry(b.Tables.FormDataTable, kBHOverzichtenTag)[kFdInUse], 0);

  InOverzicht(*form, "AllOverzicht", [&](TBHOverzichtenForm& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(w.State.CurTab, 0);
    EXPECT_TRUE(w.Periode_Jaren->isChecked());
    EXPECT_EQ(std::make_pair(w.State.StartYear, w.State.EndYear), std::make_pair(cur, b.LastBoekjaar));
    // Periode_Jaren is checked above, and Periode_Maanden is passed over without a check of its
    // own state. Every other checkable command that is a direct child of the window must start
    // switched off, Decimalen among them.
    for (QAction* a : w.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (a->isCheckable() && a != w.Periode_Jaren && a != w.Periode_Maanden) {
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
      }
    }
    EXPECT_FALSE(w.State.Opties.BelfTotals);
    EXPECT_EQ(w.windowTitle().toStdString(), "Boekhouding overzichten: Vermogen " + years);
    EXPECT_EQ(w.IBGridLabel->text().toStdString(), "Bankrekeningen en Beleggingsfondsen " + years);
    EXPECT_TRUE(w.IBGrid->isVisible());
    EXPECT_GT(w.IBGrid->Model().GetRows(), 2);
    test::SaveShot(&w, "overzichten_vermogen");

    // Each tab with the program's default settings.
    BHShowTab(w, 1);
    EXPECT_EQ(w.State.CurTab, 1);
    EXPECT_EQ(w.windowTitle().toStdString(), "Boekhouding overzichten: Inkomsten en Uitgavenverdeling " + years);
    // The escaped bytes are the euro sign in UTF-8, the encoding toStdString returns, so the two
    // strings compare byte by byte.
    EXPECT_EQ(w.IBGridLabel->text().toStdString(), "Inkomstenverdeling (\xE2\x82\xAC) " + years);
    EXPECT_EQ(w.UBGridLabel->text().toStdString(), "Uitgavenverdeling (\xE2\x82\xAC) " + years);
    EXPECT_FALSE(w.LOGridPanel->isVisible());
    test::SaveShot(&w, "overzichten_verdeling");
    BHShowTab(w, 2);
    EXPECT_EQ(w.State.CurTab, 2);
    EXPECT_FALSE(w.IBGridPanel->isVisible());
    EXPECT_FALSE(w.Overschrijvingen->isEnabled());
    // EndMonth counts from 1 and the table of short names from 0. An end month of 6 in 2024 takes
    // index 5 and gives "Jan t/m Jun 2024". This tab shows months although the tabs before it
    // showed years.
    const std::string months = "Jan t/m " + std::string(KorteMaandNamen[static_cast<std::size_t>(w.State.EndMonth - 1)]) +
                               " " + std::to_string(w.State.MonthYear);
    EXPECT_EQ(w.UBGridLabel->text().toStdString(), "Hoofdgroep- en Bronoverschrijvingen " + months);
    test::SaveShot(&w, "overzichten_overschrijvingen");
    BHShowTab(w, 3);
    EXPECT_EQ(w.State.CurTab, 3);
    EXPECT_TRUE(w.Overschrijvingen->isEnabled());
    EXPECT_EQ(w.UBGridLabel->text().toStdString(), "Hoofdgroep- en Bron-jaarsaldo's " + years);
    test::SaveShot(&w, "overzichten_saldos");
    // "Tools" keeps the balances on screen.
    BHShowTab(w, 4);
    // CurTab is the overview on screen, not the active ribbon page: page 4 is active here while
    // CurTab stays 3.
    EXPECT_EQ(w.State.CurTab, 3);
    EXPECT_TRUE(w.UBGrid->isVisible());
    test::SaveShot(&w, "overzichten_tools");
    BHShowTab(w, 3);
    // The loop at the start found this command off, so switching it on gives the stored words and
    // the second opening a value that differs from the default.
    w.Decimalen->trigger();
  });

  // The words of window 56: the last tab, the marker, the fund returns' word, the decimals.
  const TFormDataEntry& e = FormDataEntry(b.Tables.FormDataTable, kBHOverzichtenTag);
  // The same field was 0 before the window opened, so the opening and closing above wrote this
  // entry.
  EXPECT_EQ(e[kFdInUse], 1);
  EXPECT_EQ(FormDataWord(e, 83), 3);
  EXPECT_EQ(FormDataWord(e, 84), 11111);
  EXPECT_EQ(FormDataWord(e, 85), 0);
  EXPECT_EQ(FormDataWord(e, 14), 1);
  EXPECT_EQ(FormDataWord(e, 12), cur);
  // Opened again through "Boekhouding Overzichten": on the tab it was closed on, as it was left.
  InOverzicht(*form, "AllOverzicht", [&](TBHOverzichtenForm& w) {
    EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), 3);
    EXPECT_EQ(w.State.CurTab, 3);
    EXPECT_TRUE(w.Decimalen->isChecked());
  });
  // Closing the main window normally saves the book. With SaveOnClose off, what the test changed
  // stays out of the saved book.
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, EachBoekhoudingCommandOpensTheOverviewsOnItsTab) {
  auto form = Start({book});
  const std::pair<const char*, int> commands[] = {{"BHVermogen", 0}, {"BHInkUit", 1}, {"BHOS", 2}, {"BHSaldos", 3}};
  for (const auto& [command, tab] : commands) {
    SCOPED_TRACE(command);
    // `tab = tab` makes a copy under the same name, because C++17 does not let a lambda capture a
    // structured binding by reference.
    InOverzicht(*form, command, [&, tab = tab](TBHOverzichtenForm& w) {
      EXPECT_EQ(w.RibPageControl1->ActivePageIndex(), tab);
      EXPECT_EQ(w.State.CurTab, tab);
      // Just the start of the title is compared, since the period behind it differs by tab: years
      // on one, months on another.
      EXPECT_EQ(w.windowTitle().toStdString().rfind("Boekhouding overzichten: " + std::string(kBHTabCaptions[static_cast<std::size_t>(tab)]), 0), 0u);
    });
  }
  form->run.SaveOnClose = false;
  form->close();
}

// The transfers tab sizes a column from its texts only where no stored width follows: a column
// the user sized keeps that width, the others theirs, and a column added later is as wide as
// its widest text.
TEST_F(MainCommands, TheTransfersTabKeepsTheStoredWidthsAndSizesANewColumnFromItsTexts) {
  auto form = Start({book});
  InOverzicht(*form, "BHOS", [&](TBHOverzichtenForm& w) {
    TKVGridModel& m = w.UBGrid->Model();
    ASSERT_EQ(m.GetColumns(), 6);
    ASSERT_GT(m.GetRows(), 2);
    // A copy, because the model's own widths change as soon as a column is resized or added below.
    const std::vector<int> first(m.ColWidths.begin(), m.ColWidths.end());
    const int widest = w.UBGrid->viewport()->width() - 10;
    // The width expected from a column's texts: the widest cell, at least 10, plus 12, and no
    // wider than the viewport less 10. In a viewport of 800 a text of 80 gives 92 and a text of
    // 900 gives 790. When the limit is 22 or less, the smallest possible width of 10 + 12, it is
    // not applied.
    const auto fromTexts = [&](int col) {
      int width = 10;
      // Row 0 is measured too, so a header wider than the texts below it sets the width.
      for (int r = 0; r < m.GetRows(); ++r) width = std::max(width, w.UBGrid->MeasureCellWidth(col, r));
      return widest > 22 ? std::min(width + 12, widest) : width + 12;
    };
    // No width has been stored at this first opening, so all six columns must follow their texts.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(first[static_cast<std::size_t>(c)], fromTexts(c)) << "column " << c;

    m.ColWidths[1] = 333;  // as the user drags it
    w.OSFields[2]->trigger();  // "Relatie": a column without a stored width
    ASSERT_EQ(m.GetColumns(), 7);
    // Adding the column lays the grid out again. Column 1 must keep the 333 set above, and the
    // others their earlier widths, not newly measured ones.
    for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(m.ColWidths[c], c == 1 ? 333 : first[c]) << "column " << c;
    EXPECT_EQ(m.ColWidths[6], fromTexts(6));
    // A second trigger takes the added column out again before the window closes.
    w.OSFields[2]->trigger();
  });
  form->run.SaveOnClose = false;
  form->close();
}

// The window's screen tips are its hints as they stand, and only a hint that says more than the
// caption sends the status line to F1.
TEST_F(MainCommands, OverzichtenCommandsTipTheirHintAndPointToHelpOnlyWhereTheHintSaysMore) {
  auto form = Start({book});
  // One command with its expected texts; an empty status means that the status line does not point
  // to F1.
  struct TTipCase {
    const char* command;
    const char* tip;
    const char* status;
  };
  const TTipCase cases[] = {
      {"Periode_JanDec", "Selecteer januari t/m december als periode.", "<F1> voor help"},
      {"Periode_Jaren", "Jaren", ""},
      {"Optie_GebruikHoofdgroepen", "Hoofdgroepen weergeven in plaats van alle losse bronnen in die groep",
       "<F1> voor help"},
      {"Optie_Percentages", "Percentages", ""},
      {"OSFields_Relatie", "Relatie", ""},
      {"Grafiek_Saldos",
       "Grafiek met de saldo's van de geselteerde bronnen weergeven. (alleen bronnen binnen 1 groep kunnen "
       "weergegeven worden)",
       "<F1> voor help"},
      {"Decimalen", "Bedragen afronden op euro's of centen weergeven", "<F1> voor help"},
      {"Vermogen_Leningen_Grafiek", "Leningen", ""},
  };
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    for (const TTipCase& c : cases) {
      SCOPED_TRACE(c.command);
      // Just the window's direct children are searched, so an action of the same name deeper in
      // the window cannot be taken for the command.
      const QAction* a = w.findChild<QAction*>(c.command, Qt::FindDirectChildrenOnly);
      // A failure here leaves the lambda and skips the remaining cases, but InOverzicht still
      // closes the window afterwards.
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->toolTip().toStdString(), c.tip);
      EXPECT_EQ(a->statusTip().toStdString(), c.status);
    }
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, OverzichtenPeriodStepsWithinTheBookAndMonthsOfThisYearEndAtThisMonth) {
  auto form = Start({book});
  const Book& b = form->run.book;
  // With a single book year there would be no earlier year to step back to, and the checks below
  // would prove nothing.
  ASSERT_LT(b.FirstBoekjaar, b.LastBoekjaar);
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    // The start year chosen in its box, as a user picks it: the first book year.
    QComboBox* start = w.Boxes[0].StartYear;
    ASSERT_TRUE(start->isEnabled());
    // setCurrentIndex does not emit `activated`, which Qt sends when a user picks an item. It is
    // therefore emitted by hand, or the window would not hear of the choice.
    start->setCurrentIndex(0);
    emit start->activated(0);
    EXPECT_EQ(w.State.StartYear, b.FirstBoekjaar);
    // Kept apart, because the step back changes State.EndYear. The next check makes sure that the
    // year before it still lies within the book.
    const int end = w.State.EndYear;
    ASSERT_GT(end, b.FirstBoekjaar);
    w.Periode_VorigJaar->trigger();
    // The start already stands on the first book year, so just the end moves: from 2020 t/m 2024
    // to 2020 t/m 2023 in a book that begins in 2020.
    EXPECT_EQ(std::make_pair(w.State.StartYear, w.State.EndYear), std::make_pair(b.FirstBoekjaar, end - 1));
    EXPECT_EQ(w.windowTitle().toStdString(), "Boekhouding overzichten: Vermogen " + std::to_string(b.FirstBoekjaar) +
                                                 " t/m " + std::to_string(end - 1));

    // Months of the current year: the boxes stop at June, today's month.
    w.Periode_Maanden->trigger();
    EXPECT_TRUE(w.State.MonthsMode);
    EXPECT_FALSE(w.Boxes[0].StartYear->isEnabled());
    QComboBox* year = w.Boxes[0].MonthYear;
    // The year is looked up by its text, so the test does not depend on how many years the box
    // lists before it.
    year->setCurrentIndex(year->findText("2024"));
    emit year->activated(year->currentIndex());
    ASSERT_EQ(w.State.MonthYear, 2024);
    // Six items run from index 0 to 5, so "Juni" is the last one, while State.EndMonth counts from
    // 1 and reads 6.
    EXPECT_EQ(w.Boxes[0].EndMonth->count(), 6);
    EXPECT_EQ(w.Boxes[0].EndMonth->itemText(5).toStdString(), "Juni");
    EXPECT_EQ(w.State.EndMonth, 6);
    EXPECT_EQ(w.windowTitle().toStdString(), "Boekhouding overzichten: Vermogen Jan t/m Jun 2024");
    test::SaveShot(&w, "overzichten_vermogen_maanden");
    // "Vorig jaar" from there: January to December of 2023.
    w.Periode_VorigJaar->trigger();
    // The end goes from June to December: the limit at today's month holds for the current year
    // and not for the year before it.
    EXPECT_EQ(w.windowTitle().toStdString(), "Boekhouding overzichten: Vermogen Jan t/m Dec 2023");
    w.Periode_Jaren->trigger();
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, OverschrijvingenOfATotalRowWarnsAndOfSeveralRowsOpensTheTopRowsList) {
  auto form = Start({book});
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    TKVGrid* g = w.IBGrid;
    const int total = BHShownRow(g, "Totaal");
    // Above 0 rules out both -1, no such row, and the header row.
    ASSERT_GT(total, 0);
    BHSelect(g, total, total, 2, 2);
    // The number of boxes is taken first, so that the check after the trigger proves that exactly
    // one was added.
    const std::size_t before = host.Boxes().size();
    w.Overschrijvingen->trigger();
    ASSERT_EQ(host.Boxes().size(), before + 1);
    EXPECT_EQ(host.Messages().back(), "Er kunnen geen overschrijvingnen weergegeven worden van Totalen");
    EXPECT_EQ(w.LastDrillDown.Kind, TBHDrillDown::None);

    // Two rows: the warning, then the top row's source over the selected years.
    int top = 1;
    while (top + 1 < total && FindBronByName(form->run.book, BHCell(g, 0, top)) <= 0) ++top;
    // The loop above stops at the first row whose name is a source of the book. The row after it
    // must also lie above the total, or the selection of two rows would take the total in.
    ASSERT_LT(top + 1, total) << "two accounts above the total";
    BHSelect(g, top, top + 1, 2, g->Model().GetColumns() - 1);
    const std::string name = BHCell(g, 0, top);
    std::string caption;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      caption = list->windowTitle().toStdString();
      EXPECT_TRUE(list->List.VastePeriode);
      EXPECT_EQ(list->List.BronNr, FindBronByName(form->run.book, name));
      EXPECT_EQ(list->List.StartDatum, EncodeDate(w.State.StartYear, 1, 1));
      // The list ends its period at today at the latest.
      EXPECT_EQ(list->List.EindDatum, std::min(EncodeDate(w.State.EndYear, 12, 31), form->run.session.Today()));
      list->reject();
    });
    w.Overschrijvingen->trigger();
    // The window's own record keeps the full year, while the list it opened was cut off at today:
    // for 2024 that is 31 December here against 15 June there.
    EXPECT_EQ(w.LastDrillDown.To, EncodeDate(w.State.EndYear, 12, 31));
    // The warning is the last message, so opening the list added no other after it.
    EXPECT_EQ(host.Messages().back(), kBHMeerdereRijenWarning);
    EXPECT_NE(caption.find(name), std::string::npos) << caption;
    EXPECT_NE(caption.find("Periode:"), std::string::npos) << caption;
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, OverschrijvingenOfAMainGroupRowOpensItsGroupAndOfTheFundsTotalBeeps) {
  auto form = Start({book});
  Book& b = form->run.book;
  // A main group of this year that holds an income and an expense source: a mixed group.
  const int cur = form->run.session.CurBoekjaar;
  int income = 0, expense = 0;
  // Sources are numbered from 1 up to and including Count(), which leaves 0 free to mean "not
  // found" in `income` and `expense`.
  for (int i = 1; i <= b.Bronnen.Count(); ++i) {
    const WBronnen& s = b.Bronnen[i];
    if (!s.ActiveIn(cur)) continue;
    // Types 3 and 5 count as income here, 4 and 6 as expense. The test for 0 keeps the first
    // source of each kind, and sources not active this year were passed over above.
    if ((s.Brontype == 3 || s.Brontype == 5) && income == 0) income = i;
    if ((s.Brontype == 4 || s.Brontype == 6) && expense == 0) expense = i;
  }
  ASSERT_GT(income, 0);
  ASSERT_GT(expense, 0);
  const int gemengd = GroepBuilder(b).Groep("Gemengd", cur, {income, expense}, 2);
  // The group has to be a main group, since the option triggered below shows main groups in place
  // of their separate sources.
  b.Groepen[gemengd].Hoofdgroep = 1;
  InOverzicht(*form, "BHInkUit", [&](TBHOverzichtenForm& w) {
    w.Optie_GebruikHoofdgroepen->trigger();
    ASSERT_TRUE(w.State.Opties.UseMainGroups);
    TKVGrid* g = w.UBGrid;
    // The group holds income as well as expense, so its row may stand in either grid; the expense
    // grid is searched first, then the income grid.
    int row = BHShownRow(g, "Groep Gemengd");
    if (row < 0) {
      g = w.IBGrid;
      row = BHShownRow(g, "Groep Gemengd");
    }
    ASSERT_GT(row, 0);
    EXPECT_EQ(BHCell(g, 0, row), "Groep Gemengd*");
    // The bare name, for the lookup below: the row's text adds "Groep " before it and an asterisk
    // after it.
    const std::string name = "Gemengd";
    BHSelect(g, row, row, 1, 1);
    int groep = 0;
    test::WhenShown<TKZOverlijstForm>([&](TKZOverlijstForm* list) {
      // Copied while the list is open, because it is compared after the list has closed.
      groep = list->List.GroepNr;
      EXPECT_EQ(list->List.Mode, 9);
      list->reject();
    });
    w.Overschrijvingen->trigger();
    EXPECT_EQ(groep, FindGroepByName(b, name, -1));
    EXPECT_EQ(b.Groepen[groep].Naam, name);

    // With the fund sources' results netted, their row beeps.
    w.Optie_BelfTotals->trigger();
    w.Optie_NettoBelfondsTotals->trigger();
    TKVGrid* withFunds = BHShownRow(w.IBGrid, "Beleggingsfondsen totaal") > 0 ? w.IBGrid : w.UBGrid;
    const int funds = BHShownRow(withFunds, "Beleggingsfondsen totaal");
    // The row of the funds' total may be absent from both grids. BHShownRow then gives -1 and the
    // beep is not tested.
    if (funds > 0) {
      BHSelect(withFunds, funds, funds, 1, 1);
      w.Overschrijvingen->trigger();
      EXPECT_EQ(w.LastDrillDown.Kind, TBHDrillDown::Beep);
    }
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheDistributionChartTakesTheLargestRowsAndWarnsOnceOfNegativeValues) {
  auto form = Start({book});
  InOverzicht(*form, "BHInkUit", [&](TBHOverzichtenForm& w) {
    // A negative figure in the expense grid, as a refund leaves it.
    TKVGridModel& ub = w.UBGrid->Model();
    ASSERT_GT(ub.GetRows(), 2);
    // The figure is written straight into the model, in column 1 of the first row below the
    // header. The book keeps its amounts, so the value lasts until the grid is filled again.
    ub.CellData(1, ub.GetDataRow(1)) = -5.0;
    int shown = 0;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      const TGrafIt& g = chart->GrafitBox1->GrafIt();
      EXPECT_NE(g.SettingsFileName.find("Verdeling3.gof"), std::string::npos);
      EXPECT_TRUE(chart->VerdelingPanel->isVisible());
      shown = g.Data.NumberOfSeries;
      test::SaveShot(chart, "overzichten_verdeling_grafiek");
      // "Uitgaven" in the chart window draws the expense grid, without a second warning.
      chart->Graf_Uitgaven_verdeling->trigger();
      // The choice made in the chart window reaches the overviews window, which records which of
      // the two distributions is drawn.
      EXPECT_FALSE(w.ChartIncome);
      // Two rows of the grid are not drawn as series, and the rest is limited: 12 rows give 10
      // series, or kBHMaxNamedSeries when that is smaller.
      EXPECT_EQ(g.Data.NumberOfSeries, std::min(kBHMaxNamedSeries, w.UBGrid->Model().GetRows() - 2));
      EXPECT_EQ(g.Data.DefaultTitles.Header1, w.UBGridLabel->text().toStdString());
      chart->reject();
    });
    w.Grafiek_Verdeling->trigger();
    EXPECT_GT(shown, 0);
    int warnings = 0;
    // All messages are counted, not just the last one looked at, so a second warning caused by the
    // switch to the expenses would show as 2.
    for (const std::string& m : host.Messages()) warnings += m == kBHNegatiefWarning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
  });
  form->run.SaveOnClose = false;
  form->close();
}

// "Rekeningen en beleggingsfondsen" of one year: as a bar chart its value axis starts at 0, so
// a balance half another's is a bar half as long; as a line chart every account shows as a line
// in its colour, not only the fund with its markers.
TEST_F(MainCommands, TheAccountsChartOfOneYearHoldsZeroAsBarsAndShowsEveryLine) {
  auto form = Start({book});
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    // One year gives one point per series, the case this test is about: a line cannot be drawn
    // between points and has to cross the plot from a single value.
    ASSERT_EQ(w.State.StartYear, w.State.EndYear) << "the overview opens on one year";
    bool shown = false;
    test::WhenShown<TGrafForm>([&](TGrafForm* chart) {
      shown = true;
      const TGrafIt& g = chart->GrafitBox1->GrafIt();
      ASSERT_EQ(g.Data.PointsPerSeries, 1);
      ASSERT_GE(g.Data.NumberOfSeries, 2);
      chart->Graf_type_bar->trigger();
      QApplication::processEvents();
      ASSERT_EQ(static_cast<TGChartType>(g.Settings.GraphType), TGChartType::Bar);
      // Zero must lie within the axis, so the scale may also reach below it when a balance is
      // negative.
      EXPECT_LE(g.ScaleY.Min, 0);
      EXPECT_GE(g.ScaleY.Max, 0);
      test::SaveShot(chart, "overzichten_rekeningen_bar");
      chart->Graf_Type_lijn->trigger();
      QApplication::processEvents();
      ASSERT_EQ(static_cast<TGChartType>(g.Settings.GraphType), TGChartType::Line);
      // The picture is taken after the waiting events have run, so that it shows the line chart
      // and not the bars drawn before.
      const QImage picture = chart->GrafitBox1->grab().toImage();
      test::SaveShot(chart, "overzichten_rekeningen_lijn");
      const int plot = g.PlotRect.Right - g.PlotRect.Left;
      for (int k = 1; k <= g.Data.NumberOfSeries; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Passed over are series that are switched off, have no value for the year or have line
        // style 0; no line is expected of them. Series and points count from 1.
        if (!g.Settings.SerieVisible[i] || std::isnan(g.Data.Y(k, 1)) || g.Settings.SerieLine[i].Style == 0) continue;
        const TColor c = g.Settings.SerieLine[i].Color;
        // A TColor holds red in its lowest byte and blue in its third, the reverse of qRgb's
        // order: 0xFF8000 becomes red 0, green 128, blue 255.
        const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        int longest = 0;
        for (int y = g.PlotRect.Top; y <= g.PlotRect.Bottom && y < picture.height(); ++y) {
          int run = 0;
          for (int x = g.PlotRect.Left; x <= g.PlotRect.Right && x < picture.width(); ++x) {
            // Counts neighbouring pixels of exactly this colour along one row, leaving out the
            // alpha byte. Another colour sets the count back to 0: three matches, a gap and five
            // matches give a longest run of 5.
            run = (picture.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF) ? run + 1 : 0;
            longest = std::max(longest, run);
          }
        }
        // Half the plot is enough, because other lines and markers may interrupt this one. In a
        // plot 600 wide a run of 300 passes, while a marker of a few pixels does not.
        EXPECT_GE(longest, plot / 2) << g.Data.SerieNames[i] << ": its line across the plot";
      }
      chart->reject();
    });
    w.Vermogen_Rekeningen_Grafiek->trigger();
    // Without this check the test would pass if the chart window did not open, since the
    // expectations on the chart stand inside its callback.
    EXPECT_TRUE(shown);
  });
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, PrintingTheAssetsTabPrintsVermogenOverzichtWithItsGridsUnderTheirLabels) {
  auto form = Start({book});
  const fs::path pdf = test::ShotPath("overzichten_vermogen_print.pdf");
  // This object has to live through the whole printing below, so it stands in the test itself and
  // not inside the callback.
  test::PrinterToPdf toPdf(pdf);
  std::string label;
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    label = w.IBGridLabel->text().toStdString();
    bool onlyFonts = false;
    test::WhenShown<TPrintOptionsForm>([&](TPrintOptionsForm* d) {
      // The panels are read before the click on the print button, while the dialog is still on
      // screen. The table's print should offer the fonts and no choice of selection, page or
      // headers.
      onlyFonts = d->FontPanel->isVisible() && !d->SelectionPanel->isVisible() && !d->PagePanel->isVisible() &&
                  !d->HeadersPanel->isVisible();
      d->PrintBut->click();
    });
    w.Print_tabel->trigger();
    EXPECT_TRUE(onlyFonts);
  });
  ASSERT_TRUE(fs::exists(pdf));
  // The final "-" makes pdftotext write to its standard output, and -layout keeps the words of a
  // line together as they stand on the page.
  const std::string text = test::RunTool("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"}).toStdString();
  EXPECT_NE(text.find("Vermogen overzicht"), std::string::npos) << text;
  EXPECT_NE(text.find("Bankrekeningen en Beleggingsfondsen"), std::string::npos) << text;
  // Renders just the first page, at 60 dots per inch, as a picture to look at; no expectation
  // depends on it.
  test::RunTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", QString::fromStdString(pdf.string()),
                             QString::fromStdString(test::ShotPath("overzichten_vermogen_print").string())});
  form->run.SaveOnClose = false;
  form->close();
}

// Every tab's print holds every column header of the tables it prints, in years and in months,
// and every title and table label whole.
TEST_F(MainCommands, EveryOverviewTabPrintsEveryColumnAndWholeTitles) {
  auto form = Start({book});
  // Gaps are gathered over both periods and all tabs and reported at the end, so one run names
  // them all instead of stopping at the first.
  QStringList missing;
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    for (QAction* period : {w.Periode_Jaren, w.Periode_Maanden})
      for (int tab = bhVermogen; tab <= bhSaldos; ++tab) {
        period->trigger();
        BHShowTab(w, tab);
        ASSERT_EQ(w.State.CurTab, tab);
        const QString where = period->objectName() + " tab " + QString::number(tab) + ": ";
        std::vector<const TKVGridModel*> grids;
        QStringList titles;
        switch (tab) {
          case bhVermogen:
            titles << "Vermogen overzicht";
            for (auto [grid, label] : {std::pair{w.IBGrid, w.IBGridLabel}, std::pair{w.UBGrid, w.UBGridLabel},
                                       std::pair{w.LOGrid, w.LOGridLabel}})
              if (grid->isVisibleTo(&w)) {
                // Just the grids that are on screen with the current settings are expected on
                // paper, each with its own label as a title.
                grids.push_back(&grid->Model());
                titles << label->text();
              }
            break;
          case bhVerdeling:
            grids = {&w.IBGrid->Model(), &w.UBGrid->Model()};
            // On this tab the printed title is the window's own, period included; the two table
            // names are looked for without their period.
            titles << w.windowTitle() << "Inkomstenverdeling" << "Uitgavenverdeling";
            break;
          default:
            // The transfers and the balances tabs both show their table in UBGrid, so one grid and
            // its label cover them.
            grids = {&w.UBGrid->Model()};
            titles << w.UBGridLabel->text();
        }
        const fs::path pdf = test::ShotPath("overzichten_tab" + std::to_string(tab) + "_" +
                                            period->objectName().toStdString() + ".pdf");
        // Made anew in each round, so every combination of period and tab prints to its own PDF
        // and none overwrites another.
        test::PrinterToPdf toPdf(pdf);
        test::WhenShown<TPrintOptionsForm>([](TPrintOptionsForm* d) { d->PrintBut->click(); });
        w.Print_tabel->trigger();
        for (const QString& m : test::MissingFromPrint(pdf, grids, titles)) missing << where + m;
      }
  });
  EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
  form->run.SaveOnClose = false;
  form->close();
}

TEST_F(MainCommands, TheOverviewsFollowABookingMadeWhileTheyAreOpen) {
  auto form = Start({book});
  Book& b = form->run.book;
  InOverzicht(*form, "BHVermogen", [&](TBHOverzichtenForm& w) {
    TKVGrid* g = w.IBGrid;
    // A bank account of the accounts grid.
    std::string name;
    int bron = 0;
    // Rows that do not name a source are passed over, and type 1 limits the choice to a bank
    // account. The loop ends at the first match.
    for (int r = 1; r < g->Model().GetRows() && bron == 0; ++r) {
      const int i = FindBronByName(b, BHCell(g, 0, r));
      if (i > 0 && b.Bronnen[i].Brontype == 1) {
        bron = i;
        name = BHCell(g, 0, r);
      }
    }
    ASSERT_GT(bron, 0);
    // The column of this year (today is 15 June 2024): a booking of January counts in it.
    int col = -1;
    // The year's column is found by its header text in row 0, as its position depends on the
    // period shown.
    for (int c = 0; c < g->Model().GetColumns(); ++c)
      if (BHCell(g, c, 0) == "2024") col = c;
    ASSERT_GT(col, 0);
    // The row is looked up by name on each call, because the grid is refilled after the booking
    // and the account may then stand elsewhere. Without the row, or without a number in it, the
    // result is 0.
    const auto value = [&]() {
      double d = 0;
      const TKVGridModel& m = g->Model();
      const int shown = BHShownRow(g, name);
      if (shown > 0) VarToNumber(m.CellData(col, m.GetDataRow(shown)), m.FormatSettings, d);
      return d;
    };
    const double before = value();
    // Another source of the book pays 123 into the account in the shown period.
    int other = 0;
    // Any other source of type 3 to 7 that is active in 2024 will do as the payer; the account
    // itself is excluded, or the money would go out and come in at the same place.
    for (int i = 1; i <= b.Bronnen.Count(); ++i)
      if (i != bron && b.Bronnen[i].Brontype >= 3 && b.Bronnen[i].Brontype <= 7 && b.Bronnen[i].ActiveIn(2024)) {
        other = i;
        break;
      }
    ASSERT_GT(other, 0);
    Overschrijvingen tx = BookBuilder::Tx(other, bron, EncodeDate(2024, 1, 10), 123, "Overzicht volgt");
    // The booking goes directly into the book, past the window, so the grid can change only if the
    // window itself notices it.
    ASSERT_TRUE(InsertWOS(b, form->run.session, tx));
    // The refresh may come later, so the value is polled for up to five seconds. A balance of 1000
    // must become 1123; the margin of half a cent absorbs the rounding of doubles.
    ASSERT_TRUE(test::RunUntil([&]() { return std::abs(value() - before - 123) < 0.005; }, 5000))
        << before << " " << value();
  });
  form->run.SaveOnClose = false;
  form->close();
}

}  // namespace kv
