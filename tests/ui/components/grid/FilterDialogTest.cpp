/*
 * Drives the column filter dialog of a TKVGrid, mostly as a user would: a right click on a header
 * cell opens it modally and a callback presses its buttons. The click returns only after the
 * dialog has closed, so a callback must be registered before the click, and its results are read
 * afterwards from locals or from the grid's model. Message boxes are collected by a
 * ScriptedDialogHost, which shows both what was said and that nothing else was. Where only the
 * dialog's own reaction to focus matters, it is built without a grid and focus events are sent
 * straight to its edits.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "KalenderFixture.h"
#include "GridViewTestUtil.h"
#include "GuiTestUtil.h"
#include "ScriptedDialogHost.h"
#include "ui/components/grid/TKVDGForm.h"
#include "engine/platform/KVDateCore.h"
#include "ui/tools/calendar/TCalForm.h"

namespace kv {

using test::Cell;
using test::ClickCell;

namespace {

// Runs `act` on the filter dialog once it shows.
void OnFilterDialog(std::function<void(TKVDGForm&)> act) {
  // Only registers the callback, so the test goes on to the click that opens the dialog. The inner
  // lambda holds its own copy of `act`, because it runs after this function has returned.
  test::WhenModalShows([act](QWidget* w) {
    auto* dialog = qobject_cast<TKVDGForm*>(w);
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// A grid that allows filters, `dataRows` rows, the data columns typed `type`.
std::unique_ptr<TKVGrid> FilterGrid(int dataRows, int dataCols, uint32_t type) {
  // The extra row and column are the fixed header row 0 and the fixed column 0, so data cells
  // count from 1 and a test's (column, row) pairs match its data.
  auto g = std::make_unique<TKVGrid>(DutchFormatSettings());
  g->setObjectName("FilterGrid");
  TKVGridModel& m = g->Model();
  // Must come before SetGridSize: filters exist only for a grid that was sized while they were
  // allowed.
  m.FiltersAllowed = true;
  m.SetGridSize(dataRows + 1, dataCols + 1, 1, 1);
  m.ColumnTypes.assign(static_cast<std::size_t>(dataCols + 1), static_cast<int32_t>(type));
  m.SetDefaultCellFlags(0, 0);
  for (int c = 1; c <= dataCols; ++c) m.CellData(c, 0) = "Kolom " + std::to_string(c);
  // The data rows are still empty at this point, so the date tests call this again once their
  // dates are in.
  m.GetFilterColTypes(1);
  g->resize(500, 300);
  g->show();
  return g;
}

// Lists the rows that pass the filters by their data row, not by their place on the screen. The
// expected numbers are therefore the rows the test wrote its values to, whatever the filter hides
// above them.
std::vector<int> ShownRows(const TKVGridModel& m) {
  std::vector<int> out;
  for (int r = m.FixedRows(); r < m.GetRows(); ++r)
    if (m.RowShown(r)) out.push_back(m.GetDataRow(r));
  return out;
}

// Makes the dialog react as if the user tabbed out of `edit`. The event is delivered before
// sendEvent returns, and neither a visible window nor real keyboard focus is needed.
void FilterDialogLeave(QLineEdit* edit) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}

}  // namespace

TEST(FilterDialog, OnlyTheFirst201ColumnsCanBeFiltered) {
  ScriptedDialogHost host;
  auto g = FilterGrid(3, 202, cfText);
  TKVGridModel& m = g->Model();
  // At width 40 the columns 198 to 202 take 200 of the grid's 500, so after scrolling to 198 both
  // header 200 and header 201 are in view and can be clicked.
  for (std::size_t c = 1; c < m.ColWidths.size(); ++c) m.ColWidths[c] = 40;
  g->Invalidate();
  g->SetLeftCol(198);
  // No callback is registered yet, because column 201 must give a message instead of a dialog.
  // Column 200 is the last that opens one.
  ClickCell(*g, 201, 0, Qt::RightButton);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"Column exceeds maximum number of filtercolumns (max: 200)"}));

  QString title;
  OnFilterDialog([&](TKVDGForm& d) {
    title = d.windowTitle();
    d.CancelButton->click();
  });
  ClickCell(*g, 200, 0, Qt::RightButton);
  EXPECT_EQ(title, "Filter: Kolom 200");
  // Still the one message of column 201, so the click on column 200 added none.
  EXPECT_EQ(host.Count(), 1u);
}

TEST(FilterDialog, ShowsDutchCaptionsAndTheColumnsStatistics) {
  ScriptedDialogHost host;
  auto g = FilterGrid(4, 1, cfFloat);
  // Chosen so that each statistic can be told apart: the total is 16, the average 16 / 4 = 4, and
  // the repeated 4 leaves three distinct values in four rows.
  const double values[] = {2, 4, 4, 6};
  for (int r = 1; r <= 4; ++r) g->Model().CellData(1, r) = values[r - 1];
  // The expectations inside the callback would be skipped without a word if the dialog never
  // showed; this flag makes that a failure.
  bool shown = false;
  OnFilterDialog([&](TKVDGForm& d) {
    shown = true;
    test::SaveShot(&d, "filter_dialog");
    EXPECT_EQ(d.PageControl1->tabText(0), "Min-Max");
    EXPECT_EQ(d.PageControl1->tabText(1), "Tekst zoeken");
    EXPECT_EQ(d.PageControl1->tabText(2), "Unieke waarden");
    EXPECT_EQ(d.DTNumbers->text(), "Nummers");
    EXPECT_EQ(d.DTText->text(), "Tekst");
    EXPECT_EQ(d.ApplyButton->text(), "Toepassen");
    EXPECT_EQ(d.RemoveFilterButton->text(), "Filter Verwijderen");
    EXPECT_EQ(d.CancelButton->text(), "Annuleren");
    EXPECT_EQ(d.RemoveAllButton->text(), "Alle filters verwijderen");
    EXPECT_EQ(d.SelectAllButton->text(), "Alle selecteren");
    EXPECT_EQ(d.StatGroup->title(), "Samenvatting gefilterde data");
    EXPECT_EQ(d.findChild<QLabel*>("DateLabel")->text(), "Datum formaat");
    EXPECT_EQ(d.DataTypeIndex(), fdtNumbers);
    // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
    // widget on a tab page that is not in front.
    EXPECT_TRUE(d.AlphabeticalLabel->isHidden());  // only for text
    EXPECT_TRUE(d.DateFormatLabel->isHidden());    // only for dates
    EXPECT_EQ(d.MinLab->text(), "2");
    EXPECT_EQ(d.MaxLab->text(), "6");
    EXPECT_EQ(d.AvgLab->text(), "4");
    EXPECT_EQ(d.TotLab->text(), "16");
    EXPECT_EQ(d.CntLab->text(), "4 van de 4");
    // The list holds 2, 4 and 6; the second 4 adds no entry.
    EXPECT_EQ(d.CLB->count(), 3);
    EXPECT_TRUE(d.LoadAllButton->isHidden());
    d.CancelButton->click();
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(host.Messages().empty());
}

TEST(FilterDialog, NumbersOnATextColumnNeedNumbersInIt) {
  ScriptedDialogHost host;
  auto g = FilterGrid(2, 1, cfText);
  g->Model().CellData(1, 1) = "abc";
  // Keeps -1 if the dialog does not open a second time, so the comparison with fdtText then fails.
  int typeAtSecondShow = -1;
  OnFilterDialog([&](TKVDGForm& d) {
    EXPECT_EQ(d.DataTypeIndex(), fdtText);
    EXPECT_FALSE(d.AlphabeticalLabel->isHidden());
    // Has to be registered before the click below, since the second dialog opens while the outer
    // ClickCell is still running and nothing else would close it.
    OnFilterDialog([&](TKVDGForm& again) {
      typeAtSecondShow = again.DataTypeIndex();
      again.CancelButton->click();
    });
    d.DTNumbers->click();  // closes the dialog; the grid opens it again for the new type
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  EXPECT_EQ(host.Messages(), (std::vector<std::string>{"De kolom lijkt geen getallen te bevatten!"}));
  // "abc" gives no number, so the switch is refused: the reopened dialog is back on text, and so
  // is the type kept in the column's filter record.
  EXPECT_EQ(typeAtSecondShow, fdtText);
  EXPECT_EQ(g->Model().FilterRecs[1].DataType, fdtText);
}

// What leaving the value edits of the first page says and clears.
TEST(FilterDialog, LeavingTheValueEditsChecksThem) {
  // One row of the table: what the three edits hold, which of them is left, the messages expected
  // in order, and what the edits hold afterwards.
  struct Case {
    const char* name;
    int dataType;
    const char *min, *max, *is;
    const char* leave;  // "min", "max" or "is"
    std::vector<std::string> messages;
    const char *minAfter, *maxAfter, *isAfter;
  };
  const std::string isCleared =
      "Een combinatie van filteren op \"Is (on)gelijk aan\" en Minimum en/of Maximum is niet mogelijk. Het \"Is "
      "(on)gelijk aan\" veld word gewist!";
  const std::string minMaxCleared =
      "Een combinatie van filteren op \"Is (on)gelijk aan\" en Minimum en/of Maximum is niet mogelijk. De Minimum "
      "en Maximum velden worden gewist!";
  // The edit being left wins. Leaving the minimum with 5 beside an equal value 3 clears the 3,
  // while leaving the equal value clears both bounds. A text that cannot be read as a number ends
  // the check first, so there "abc", "10" and "3" all stay. A lone "abc" has nothing to be
  // compared with and passes without a message, but a lone date is checked: 31 February is refused
  // and 29 February 2024, a leap day, is accepted.
  const Case cases[] = {
      {"equal value beside a minimum", fdtNumbers, "5", "", "3", "min", {isCleared}, "5", "", ""},
      {"minimum beside an equal value", fdtNumbers, "5", "", "3", "is", {minMaxCleared}, "", "", "3"},
      {"minimum above maximum", fdtNumbers, "20", "10", "", "max", {"Het minimum is groter dan het maximum!"}, "20", "10", ""},
      {"a text that is no number stops", fdtNumbers, "abc", "10", "3", "min",
       {"'abc' is not a valid floating point value"}, "abc", "10", "3"},
      {"only one bound", fdtNumbers, "abc", "", "", "min", {}, "abc", "", ""},
      {"no such date", fdtDates, "31-02-2024", "", "", "min", {"31-02-2024 is geen geldige datum!"}, "31-02-2024", "", ""},
      {"a date", fdtDates, "", "", "29-02-2024", "is", {}, "", "", "29-02-2024"},
      {"texts are not compared", fdtText, "b", "a", "", "max", {}, "b", "a", ""},
  };
  for (const Case& c : cases) {
    // A new host and dialog for each case, so messages and texts of one case cannot leak into the
    // next.
    ScriptedDialogHost host;
    TKVDGForm d(DutchFormatSettings(), EncodeDate(2024, 6, 1));
    // The type decides how the edits are read on leaving: the same minimum above maximum is
    // reported for numbers and ignored for texts.
    d.SetDataTypeIndex(c.dataType);
    d.MinEdit->setText(c.min);
    d.MaxEdit->setText(c.max);
    d.IsEdit->setText(c.is);
    // A std::string makes the comparisons below compare characters; two const char pointers would
    // be compared by address.
    const std::string leave = c.leave;
    FilterDialogLeave(leave == "min" ? d.MinEdit : leave == "max" ? d.MaxEdit : d.IsEdit);
    EXPECT_EQ(host.Messages(), c.messages) << c.name;
    EXPECT_EQ(d.MinEdit->text(), c.minAfter) << c.name;
    EXPECT_EQ(d.MaxEdit->text(), c.maxAfter) << c.name;
    EXPECT_EQ(d.IsEdit->text(), c.isAfter) << c.name;
  }
}

TEST(FilterDialog, AppliedFilterHidesRowsAndComesBackInTheDialog) {
  ScriptedDialogHost host;
  auto g = FilterGrid(5, 2, cfFloat);
  TKVGridModel& m = g->Model();
  for (int r = 1; r <= 5; ++r) m.CellData(1, r) = 5.0 * r;  // 5 10 15 20 25
  int afterFilter = 0;
  // Counts the notifications, to show that applying one filter reports once and not per row or per
  // bound.
  m.OnAfterFilter = [&] { ++afterFilter; };
  OnFilterDialog([](TKVDGForm& d) {
    d.MinEdit->setText("10");
    // The maximum's own radio button is not touched; the second dialog shows that "up to and
    // including" is its preset.
    d.MinRB->setChecked(true);  // above 10
    d.MaxEdit->setText("20");   // up to 20
    d.ApplyButton->click();
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  // Row 2 holds exactly 10 and falls to the strict minimum, row 4 holds exactly 20 and stays, so
  // 15 and 20 remain.
  EXPECT_EQ(ShownRows(m), (std::vector<int>{3, 4}));
  EXPECT_EQ(m.ActiveFilterCount, 1);
  EXPECT_EQ(afterFilter, 1);
  test::SaveShot(g.get(), "grid_filtered");

  // The same header again: the dialog must fill itself from the stored filter, including the
  // choice between strict and inclusive bounds.
  OnFilterDialog([](TKVDGForm& d) {
    EXPECT_EQ(d.MinEdit->text(), "10");
    EXPECT_TRUE(d.MinRB->isChecked());
    EXPECT_TRUE(d.MaxEqRB->isChecked());
    EXPECT_EQ(d.CntLab->text(), "2 van de 2");  // statistics of what is shown
    d.RemoveFilterButton->click();
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  EXPECT_EQ(ShownRows(m), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(m.FilterRecs[1].Active);
  EXPECT_TRUE(host.Messages().empty());
}

TEST(FilterDialog, ChosenValuesAndRemovingEveryFilter) {
  ScriptedDialogHost host;
  auto g = FilterGrid(5, 2, cfText);
  TKVGridModel& m = g->Model();
  // Rows 2 and 4 are empty, which lets the test filter on having no value at all.
  const char* names[] = {"jan", "", "piet", "", "kees"};
  for (int r = 1; r <= 5; ++r) m.CellData(1, r) = names[r - 1];
  m.CellData(2, 1) = "x";
  OnFilterDialog([](TKVDGForm& d) {
    d.SetPageIndex(fpUnique);
    // Empty cells appear in the list as "#Leeg". The two empty rows share one entry, hence the
    // size of 1.
    const QList<QListWidgetItem*> empty = d.CLB->findItems("#Leeg", Qt::MatchExactly);
    ASSERT_EQ(empty.size(), 1);
    empty[0]->setSelected(true);
    d.ApplyButton->click();
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  EXPECT_EQ(ShownRows(m), (std::vector<int>{2, 4}));

  // A second column's filter on top, then all filters off from the dialog of either.
  OnFilterDialog([](TKVDGForm& d) {
    d.SetPageIndex(fpSearch);
    d.TSEdit1->setText("x");
    // Turns the search round: rows containing "x" are hidden. Only row 1 has one and the first
    // filter already hides it, so the count of filters rises to 2 while the shown rows stay 2 and
    // 4.
    d.NotCB1->setChecked(true);
    d.ApplyButton->click();
  });
  ClickCell(*g, 2, 0, Qt::RightButton);
  EXPECT_EQ(m.ActiveFilterCount, 2);
  EXPECT_EQ(ShownRows(m), (std::vector<int>{2, 4}));
  OnFilterDialog([](TKVDGForm& d) { d.RemoveAllButton->click(); });
  // Opened from column 2, yet column 1's filter has to go as well; otherwise only rows 2 and 4
  // would be back.
  ClickCell(*g, 2, 0, Qt::RightButton);
  EXPECT_EQ(m.ActiveFilterCount, 0);
  EXPECT_EQ(ShownRows(m), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(FilterDialog, LongValueListsLoadAllOnRequest) {
  ScriptedDialogHost host;
  auto g = FilterGrid(300, 1, cfDate);
  TKVGridModel& m = g->Model();
  // One day further for each row, so all 300 values are distinct and none is merged in the list.
  for (int r = 1; r <= 300; ++r) m.CellData(1, r) = EncodeDate(2023, 1, 1) + r;
  m.GetFilterColTypes(1);
  int firstCount = 0, secondCount = 0;
  // Both start at the opposite of what is expected, so a callback that does not run cannot pass
  // for a success.
  bool loadAllAtFirst = false, loadAllAtSecond = true;
  OnFilterDialog([&](TKVDGForm& d) {
    firstCount = d.CLB->count();
    loadAllAtFirst = !d.LoadAllButton->isHidden();
    EXPECT_EQ(d.DataTypeIndex(), fdtDates);
    // Registered before the button is clicked, because loading all values closes this dialog and
    // the grid opens a new one inside the same ClickCell.
    OnFilterDialog([&](TKVDGForm& again) {
      secondCount = again.CLB->count();
      loadAllAtSecond = !again.LoadAllButton->isHidden();
      again.CancelButton->click();
    });
    d.LoadAllButton->click();
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  // The first dialog lists only part of the 300 dates and offers the button. The second has them
  // all, so the button has nothing left to load and is hidden.
  EXPECT_EQ(firstCount, 251);
  EXPECT_TRUE(loadAllAtFirst);
  EXPECT_EQ(secondCount, 300);
  EXPECT_FALSE(loadAllAtSecond);
}

using FilterDialogCalendar = test::KalenderFixture;

// In a date column the calendar picks a date between the column's first and last.
TEST_F(FilterDialogCalendar, PicksADateWithinTheColumnsDates) {
  auto g = FilterGrid(3, 2, cfDate);
  TKVGridModel& m = g->Model();
  // The dates are not in row order: the column's first date is in row 2 and its last, 20 March, in
  // row 3.
  m.CellData(1, 1) = EncodeDate(2024, 3, 10);
  m.CellData(1, 2) = EncodeDate(2024, 3, 1);
  m.CellData(1, 3) = EncodeDate(2024, 3, 20);
  m.GetFilterColTypes(1);
  g->CalendarContext = &context;
  QString picked;
  bool shownAtShow = false, shownWithFocus = false;
  OnFilterDialog([&](TKVDGForm& d) {
    shownAtShow = !d.CalImg->isHidden();  // the minimum has the focus
    d.MaxEdit->setFocus();
    // Sent by hand because setFocus brings a FocusIn event only when the window is active, which a
    // test run does not guarantee.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(d.MaxEdit, &in);
    shownWithFocus = !d.CalImg->isHidden();
    // A third level of waiting: the picker opens inside the click on CalImg, which returns once
    // the picker has closed. Only then does MaxEdit hold the chosen date.
    test::WhenModalShows([](QWidget* picker) {
      ASSERT_NE(qobject_cast<TCalForm*>(picker), nullptr);
      // One day back from the last date, 20 March, gives the 19-03-2024 expected below.
      Key(picker, Qt::Key_Left);  // it starts on the column's last date
      Key(picker, Qt::Key_Return);
    });
    d.CalImg->click();
    picked = d.MaxEdit->text();
    d.CancelButton->click();
  });
  ClickCell(*g, 1, 0, Qt::RightButton);
  EXPECT_TRUE(shownAtShow);
  EXPECT_TRUE(shownWithFocus);
  EXPECT_EQ(picked, "19-03-2024");
}

TEST_F(FilterDialogCalendar, OnlyDateColumnsOfferTheCalendar) {
  // The dialog is never shown; the events go directly to the edit, and isHidden works without a
  // visible window.
  TKVDGForm d(DutchFormatSettings(), EncodeDate(2024, 6, 1), &context);
  d.SetDataTypeIndex(fdtNumbers);
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(d.MinEdit, &in);
  EXPECT_TRUE(d.CalImg->isHidden());
  d.SetDataTypeIndex(fdtDates);
  // The same event once more, now in a date column. The button appears when the edit gets the
  // focus and goes when it is left.
  QApplication::sendEvent(d.MinEdit, &in);
  EXPECT_FALSE(d.CalImg->isHidden());
  FilterDialogLeave(d.MinEdit);
  EXPECT_TRUE(d.CalImg->isHidden());
}

}  // namespace kv
