// The transaction list's periods and their captions, the month jumps, the helpers on marked
// rows, the count and sum lines, the detail texts and the small dialogs' rules.
#include <gtest/gtest.h>

#include "OverLijstFixture.h"
#include "engine/components/grid/KVGridFlags.h"
#include "engine/core/KZBoekOpzoeken.h"
#include "engine/platform/KVFormatSettings.h"
#include "engine/tools/KVFormData.h"
#include "engine/transactions/KZOverLijstDialogs.h"
#include "engine/transactions/KZOverLijstInfo.h"
#include "engine/transactions/KZOverLijstNav.h"

namespace kv {
namespace {

// The euro sign as its three UTF-8 bytes, written as escapes so that the expected texts don't
// depend on how the source is saved.
const std::string kEuro = "\xE2\x82\xAC";

// Starts from today 15 June 2021, a book of 2019 to 2025, current year 2020 and selected year
// 2021. Tests that want a single year set both years to it before they open a list, since the
// period takes the earlier of the two.
class OverLijstNav : public OverLijstFixture {
protected:
  OverLijstNav() : OverLijstFixture(2025) {
    for (TKVGridModel* g : {&grid, &toGrid}) g->FiltersAllowed = true;
  }

  // The list opened and filled.
  std::unique_ptr<TOverLijst> Open(uint8_t mode, int item = 0) {
    // This Open hides the one of the base class, so the base must be named or the call would never
    // end. ReFill comes after Init, which has set up the grids.
    auto l = OverLijstFixture::Open(mode, item);
    l->ReFill(grid, &toGrid);
    return l;
  }
  // Dates are compared as text, which leaves out the time of day and makes a failure readable.
  std::string Date(TDateTime d) const { return FormatDateTime("dd-mm-yyyy", d, DutchFormatSettings()); }
  // Writes the mark straight into column 0, so the marked rows have to be counted again before
  // MarkedRowCount is right.
  void Mark(int row) {
    grid.CellData(0, row) = true;
    grid.CountMarkedRows();
  }
};

// ---- Periods --------------------------------------------------------------------------------

TEST_F(OverLijstNav, EachPeriodKindTakesItsDatesFromTodayAndTheEarlierBookYear) {
  // cur and sel are the current and the selected book year; the earlier one sets the year a period
  // starts from. With 2020 and 2021, "this month" runs from 1 June 2020 to today, 15 June 2021.
  // The variable dates only count for psVariabel and are 0 elsewhere. An own period that reaches
  // outside the book gives way to 1 January of the earlier year up to today.
  const struct {
    const char* what;
    TDateTime today;
    int cur, sel;
    int kind;
    TDateTime variabelStart, variabelEind;
    TDateTime start, end;
  } cases[] = {
      {"book year, cut at today", D(2021, 6, 15), 2021, 2021, psBoekjaar, 0, 0, D(2021, 1, 1), D(2021, 6, 15)},
      {"book year in the past", D(2021, 6, 15), 2020, 2021, psBoekjaar, 0, 0, D(2020, 1, 1), D(2020, 12, 31)},
      {"this month in a past book year", D(2021, 6, 15), 2020, 2021, psDezeMaand, 0, 0, D(2020, 6, 1), D(2021, 6, 15)},
      {"current book year", D(2021, 6, 15), 2020, 2021, psHuidigBoekjaar, 0, 0, D(2021, 1, 1), D(2021, 6, 15)},
      {"from last month", D(2021, 6, 15), 2021, 2021, psVanafVorigeMaand, 0, 0, D(2021, 5, 1), D(2021, 6, 15)},
      {"from last month in January", D(2025, 1, 10), 2025, 2025, psVanafVorigeMaand, 0, 0, D(2024, 12, 1),
       D(2025, 1, 10)},
      {"this week", D(2021, 6, 17), 2021, 2021, psDezeWeek, 0, 0, D(2021, 6, 14), D(2021, 6, 17)},
      // 31 December 2024 lies in week 1 of 2025, which starts on Monday 30 December.
      {"this week across the year end", D(2024, 12, 31), 2024, 2024, psDezeWeek, 0, 0, D(2024, 12, 30),
       D(2024, 12, 31)},
      {"from last week", D(2021, 6, 17), 2021, 2021, psVanafVorigeWeek, 0, 0, D(2021, 6, 7), D(2021, 6, 17)},
      // 1 January 2025 is in week 1; the week before is week 52 of 2024.
      {"from last week in week 1 in January", D(2025, 1, 1), 2025, 2025, psVanafVorigeWeek, 0, 0, D(2024, 12, 23),
       D(2025, 1, 1)},
      {"from last week in week 1 in December", D(2024, 12, 31), 2024, 2024, psVanafVorigeWeek, 0, 0, D(2024, 12, 23),
       D(2024, 12, 31)},
      {"from the book's start", D(2021, 6, 15), 2021, 2021, psVanafStart, 0, 0, D(2019, 1, 1), D(2021, 6, 15)},
      {"own period", D(2021, 6, 15), 2021, 2021, psVariabel, D(2020, 3, 1), D(2020, 4, 30), D(2020, 3, 1),
       D(2020, 4, 30)},
      {"own period before the book years", D(2021, 6, 15), 2020, 2021, psVariabel, D(2018, 3, 1), D(2020, 4, 30),
       D(2020, 1, 1), D(2021, 6, 15)},
      {"own period after the book years", D(2021, 6, 15), 2021, 2021, psVariabel, D(2021, 3, 1), D(2026, 1, 1),
       D(2021, 1, 1), D(2021, 6, 15)},
  };
  for (const auto& c : cases) {
    // Half a day is added so that it is noon: the time of day must not get into the dates.
    clock.Set(c.today + 0.5);
    session.CurBoekjaar = c.cur;
    session.SelBoekjaar = c.sel;
    TDateTime start = 0, end = 0;
    OverLijstPeriodDates(book, session, c.kind, c.variabelStart, c.variabelEind, start, end);
    EXPECT_EQ(Date(start), Date(c.start)) << c.what;
    EXPECT_EQ(Date(end), Date(c.end)) << c.what;
  }
}

TEST_F(OverLijstNav, AChosenKindRefillsNamesItselfInTheCaptionAndIsWhatTheNextWindowOpensWith) {
  Boek(loon, bank, D(2020, 6, 3), 100, "juni vorig jaar");
  Boek(loon, bank, D(2020, 5, 3), 90, "mei vorig jaar");
  Boek(loon, bank, D(2021, 6, 1), 110, "juni");
  auto l = Open(24);
  // The earlier of the two years, 2020, is the book year shown, so the transaction of June 2021 is
  // left out and two rows remain.
  EXPECT_EQ(l->Caption, "Alle Overschrijvingen Lijst, Boekjaar: 2020");
  EXPECT_EQ(l->RowCount(), 2);

  // The period starts in June of 2020 and ends today, in 2021. May 2020 falls before it.
  SetOverLijstPeriod(*l, psDezeMaand, grid, &toGrid);
  EXPECT_EQ(l->Caption, "Alle Overschrijvingen Lijst, Deze maand: 01-06-2020 t/m 15-06-2021");
  EXPECT_EQ(l->RowCount(), 2);  // June 2020 and June 2021
  EXPECT_EQ(l->Settings.AllePeriodeSoort, psDezeMaand);
  EXPECT_EQ(l->Settings.StdPeriodeSoort, 1) << "the all-transactions list keeps its own kind";

  // The period moved by hand becomes the own period, which has no name in the caption.
  l->StartDatum = D(2020, 5, 1);
  l->EindDatum = D(2020, 5, 31);
  StoreOverLijstPeriodAsVariable(*l, grid, &toGrid);
  EXPECT_EQ(l->Caption, "Alle Overschrijvingen Lijst 01-05-2020 t/m 31-05-2020");
  EXPECT_EQ(l->RowCount(), 1);
  EXPECT_EQ(l->PeriodeSoort, psVariabel);

  // A period outside the book's years is held within them.
  l->StartDatum = D(2010, 1, 1);
  l->EindDatum = D(2030, 1, 1);
  ApplyOverLijstPeriod(*l, grid, &toGrid);
  EXPECT_EQ(Date(l->StartDatum), "01-01-2019");
  EXPECT_EQ(Date(l->EindDatum), "31-12-2025");

  // The next window of this kind of list opens on the own period; back on the book year after
  // "Geselecteerd Boekjaar".
  TOverLijstSettings kept = l->Settings;
  TOverLijst next(book, session, 24);
  next.Settings = kept;
  next.Init(grid, &toGrid);
  next.ReFill(grid, &toGrid);
  EXPECT_EQ(next.Caption, "Alle Overschrijvingen Lijst 01-05-2020 t/m 31-05-2020");
  // Returns to the book year of 2020 and records that in the settings, so the stored own period no
  // longer decides.
  OverLijstDitBoekjaar(next, grid, &toGrid);
  EXPECT_EQ(next.Caption, "Alle Overschrijvingen Lijst, Boekjaar: 2020");
  EXPECT_TRUE(next.Settings.DitBoekjaar);
}

TEST_F(OverLijstNav, TheDateBoxesRangeRunsFromTheFirstBookYearToTodayWithinTheBook) {
  // Today (15 June 2021) inside the book's years 2019..2025.
  TDateTime lo = 0, hi = 0;
  // Both dates are results. The end is today, as today lies within the book and after the chosen
  // years begin.
  OverLijstRibbonRange(book, session, lo, hi);
  EXPECT_EQ(Date(lo), "01-01-2019");
  EXPECT_EQ(Date(hi), "15-06-2021");
  // A book that ended before today ends the range at its last day; one that starts after
  // today keeps its own years rather than an empty range.
  book.LastBoekjaar = 2020;
  OverLijstRibbonRange(book, session, lo, hi);
  EXPECT_EQ(Date(hi), "31-12-2020");
  book.FirstBoekjaar = 2022;
  book.LastBoekjaar = 2023;
  OverLijstRibbonRange(book, session, lo, hi);
  EXPECT_EQ(Date(lo), "01-01-2022");
  EXPECT_EQ(Date(hi), "31-12-2023");
  // Book years 2019..2025 with 2023 chosen: its days, not an empty period at today.
  book.FirstBoekjaar = 2019;
  book.LastBoekjaar = 2025;
  // Both years lie after today. Ending at today would put the end before the period's start, so
  // the end moves to the last day of 2023.
  session.CurBoekjaar = session.SelBoekjaar = 2023;
  OverLijstRibbonRange(book, session, lo, hi);
  EXPECT_EQ(Date(hi), "31-12-2023");

  // Every period change is held within the range: a start after the end becomes the end.
  session.CurBoekjaar = 2020;
  session.SelBoekjaar = 2021;
  auto l = Open(24);
  // The limits are stored on the list, and ApplyOverLijstPeriod reads them there. Both dates lie
  // after 15 June 2021, so both end up on that day and the period is one day long.
  OverLijstRibbonRange(book, session, l->RibbonMinDatum, l->RibbonMaxDatum);
  l->StartDatum = D(2021, 7, 1);
  l->EindDatum = D(2021, 12, 31);
  ApplyOverLijstPeriod(*l, grid, &toGrid);
  EXPECT_EQ(Date(l->StartDatum), "15-06-2021");
  EXPECT_EQ(Date(l->EindDatum), "15-06-2021");
}

TEST_F(OverLijstNav, SortBandsOnTheDateFollowOddMonthsAndGoWhenSwitchedOff) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Boek(loon, bank, D(2021, 1, 3), 1);
  Boek(loon, bank, D(2021, 3, 20), 2);  // no February: March is still odd
  Boek(loon, bank, D(2021, 4, 5), 3);
  Boek(loon, bank, D(2021, 4, 6), 4);
  auto l = Open(24);
  ASSERT_EQ(l->RowCount(), 4);
  // Row 4 gets the other background over all its columns, to show that ColorMonthBands clears old
  // bands before it sets its own.
  grid.AddCellFlags(1, 4, 0, grid.GetColumns() - 1, cfBackground2);  // a band of an earlier sort
  ColorMonthBands(book, grid);
  // The band depends on the month number and not on a change of month: January and March are both
  // odd, so rows 1 and 2 share a band although they are neighbours. April is even and gets none.
  const bool banded[] = {true, true, false, false};
  for (int r = 1; r <= 4; ++r) {
    for (int c = 0; c < grid.GetColumns(); ++c) {
      EXPECT_EQ((grid.CellFlags(c, r) & cfBackground1) != 0, banded[r - 1]) << "row " << r << " col " << c;
      EXPECT_EQ(grid.CellFlags(c, r) & cfBackground2, 0u);
    }
  }
  // Takes the month bands away again, so a list that is no longer sorted on the date doesn't keep
  // its stripes.
  ClearSortBands(grid);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(grid.CellFlags(1, r) & cfBackground1, 0u) << r;
}

TEST(OverLijstPanels, TheFuturePanelFollowsItsRowsAndNeverTakesMoreThanFourFifths) {
  EXPECT_EQ(ToekPanelAutoHoogte(18, 0, 20, true), 20) << "only the caption without future transactions";
  // Three rows of 18 take 19 each, 57 in all. With 20 for the caption and 3 more that is 80; with
  // the last argument true it is 100.
  EXPECT_EQ(ToekPanelAutoHoogte(18, 3, 20, false), 19 * 3 + 20 + 3);
  EXPECT_EQ(ToekPanelAutoHoogte(18, 3, 20, true), 19 * 3 + 20 + 23);
  // Four fifths of 300 is 240, so a wish of 300 is cut to that and one of 100 stays.
  EXPECT_EQ(LimitToekPanelHoogte(300, 300), 240);
  EXPECT_EQ(LimitToekPanelHoogte(100, 300), 100);
}

// ---- Month jumps ----------------------------------------------------------------------------

TEST_F(OverLijstNav, AMonthJumpLandsOnTheFirstRowOfTheNextOrThisOrThePreviousMonth) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Boek(loon, bank, D(2021, 3, 3), 1);
  Boek(loon, bank, D(2021, 3, 20), 2);
  Boek(loon, bank, D(2021, 5, 5), 3);  // no April
  Boek(loon, bank, D(2021, 5, 6), 4);
  Boek(loon, bank, D(2021, 6, 1), 5);
  auto l = Open(24);
  ASSERT_EQ(l->RowCount(), 5);
  // Forward goes to the first row of the next month that has any: from March straight to May, row
  // 3. Backward goes first to the start of the row's own month, so 4 gives 3, and only from there
  // to the month before, so 3 gives 1. At either end the row stays where it is.
  const struct { bool forward; int from, to; } cases[] = {
      {true, 1, 3},  {true, 2, 3},  {true, 3, 5}, {true, 5, 5},   // the last month stays on the last row
      {false, 4, 3}, {false, 3, 1}, {false, 2, 1}, {false, 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindMonthRow(book, c.forward, c.from), c.to) << c.forward << " from " << c.from;
}

TEST_F(OverLijstNav, AMonthJumpOnAGridSortedOnAnotherColumnAsksToCancelTheSorting) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Boek(loon, bank, D(2021, 3, 3), 30);
  Boek(loon, bank, D(2021, 4, 3), 10);
  Boek(loon, bank, D(2021, 5, 3), 20);
  auto l = Open(24);
  // Column 5 holds the incoming amounts, 30, 10 and 20, so after sorting the months no longer
  // follow each other and a jump would have no meaning.
  grid.SetSortColumn(5);
  grid.SetSortMode(1);
  grid.Sort(false);
  const std::string question = "Deze funktie werkt alleen op ongesorteerde tabellen! Wilt u de sortering annuleren?";

  host.Answer(mrNo);
  int row = 0;
  // A No returns false, and the caller then has no row to go to.
  EXPECT_FALSE(OverLijstMonthJump(*l, grid, &toGrid, true, row));
  EXPECT_EQ(host.LastBox().message, question);
  EXPECT_EQ(grid.SortMode(), 1) << "No leaves the sorting";

  host.Answer(mrYes);
  // Row 1 is set while the grid is still sorted. The jump cancels the sorting first, after which
  // the row after March is April, row 2.
  grid.SetCurrentRow(1);
  ASSERT_TRUE(OverLijstMonthJump(*l, grid, &toGrid, true, row));
  EXPECT_EQ(grid.SortMode(), 0);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(host.Count(), 2u);

  // Sorted on the date column: no question.
  grid.SetSortColumn(1);
  grid.SetSortMode(1);
  ASSERT_TRUE(OverLijstMonthJump(*l, grid, &toGrid, false, row));
  EXPECT_EQ(host.Count(), 2u);
}

// ---- Marked rows ----------------------------------------------------------------------------

TEST(OverLijstConfirm, ChangingManyTransactionsAsksFirstWithTheTextForItsSize) {
  ScriptedDialogHost host;
  const std::string few = "U gaat 25 overschrijvingen veranderen. Wilt u doorgaan?";
  // An answer of 0 means that none is scripted, and an empty question that no box may appear. A
  // count of 0 gives false without asking, so there is nothing to change; the question starts at
  // 25 and its text changes at 100.
  const struct { int count; int answer; bool result; std::string question; } cases[] = {
      {0, 0, false, ""},
      {1, 0, true, ""},
      {24, 0, true, ""},
      {25, mrYes, true, few},
      {25, mrNo, false, few},
      {99, mrYes, true, "U gaat 99 overschrijvingen veranderen. Wilt u doorgaan?"},
      {100, mrYes, true,
       "U gaat 100 overschrijvingen veranderen. Dit kan erg veel tijd in beslag nemen (~1 minuut per 1000 "
       "overschrijvingen)! Wilt u doorgaan?"},
  };
  for (const auto& c : cases) {
    // Clears the boxes of the case before, so that the counts below hold for one case.
    host.Clear();
    if (c.answer) host.Answer(c.answer);
    EXPECT_EQ(ConfirmChangeCount(c.count), c.result) << c.count;
    if (c.question.empty()) {
      EXPECT_EQ(host.Count(), 0u) << c.count;
    } else {
      ASSERT_EQ(host.Count(), 1u) << c.count;
      EXPECT_EQ(host.LastBox().message, c.question);
    }
  }
}

TEST_F(OverLijstNav, CompleteSelectionMarksEveryListedPartOfALinkedBooking) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  WOSPointer a = Boek(bank, winkel, D(2021, 2, 1), 10);
  WOSPointer b = Boek(bank, spaar, D(2021, 2, 2), 20);
  WOSPointer c = Boek(bank, winkel, D(2021, 2, 3), 30);
  Boek(bank, winkel, D(2021, 2, 4), 40);
  WOSPointer other = Boek(bank, winkel, D(2021, 2, 5), 50);
  // The shared code 7 links the first three. The fourth transaction gets no code here and the
  // fifth another one, so neither may be marked along.
  a->OSCode = b->OSCode = c->OSCode = 7;
  other->OSCode = 8;
  auto l = Open(24);
  ASSERT_EQ(l->RowCount(), 5);
  // Only the middle part is marked, so the parts before and after it both have to be found.
  Mark(2);
  CompleteSelection(*l, grid, &toGrid);
  EXPECT_EQ(grid.MarkedRowCount, 3);
  for (int r : {1, 2, 3}) EXPECT_TRUE(grid.IsRowMarked(r)) << r;
  EXPECT_FALSE(grid.IsRowMarked(4));
  EXPECT_FALSE(grid.IsRowMarked(5));

  // Nothing marked: the selection of the grid is marked first.
  grid.MarkAllRows(false);
  grid.CountMarkedRows();
  // The numbers are left, top, right and bottom, so rows 4 and 5 are selected. They have no linked
  // parts in the list, and the count therefore stays at 2.
  grid.Selection = {1, 4, 5, 5};
  CompleteSelection(*l, grid, &toGrid);
  EXPECT_EQ(grid.MarkedRowCount, 2);
  EXPECT_TRUE(grid.IsRowMarked(4));
  // Row 4 is the first marked row, with the amount 40.
  EXPECT_EQ(FirstMarkedOS(book, grid)->Bedrag, 40);
}

TEST_F(OverLijstNav, TheMarkActionsMarkExactlyTheirKindAndTheClosedYearCountLooksAtMarkedRows) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Boek(loon, bank, D(2020, 12, 30), 1);
  WOSPointer aut = Boek(bank, winkel, D(2021, 1, 2), 2);
  WOSPointer imp = Boek(bank, winkel, D(2021, 1, 3), 3);
  aut->AOSCode = 1;
  aut->AOSJaar = 2021;
  imp->ImportCode = 12;
  auto l = Open(24);
  // The list opened on 2021 alone. Moving the start back brings in the transaction of 30 December
  // 2020 as row 1, ahead of the recurring one on row 2 and the imported one on row 3.
  l->StartDatum = D(2020, 1, 1);
  ApplyOverLijstPeriod(*l, grid, &toGrid);
  ASSERT_EQ(l->RowCount(), 3);
  MarkRowsOfKind(book, grid, TOverLijstMarkKind::Automatisch);
  EXPECT_EQ(grid.MarkedRowCount, 1);
  EXPECT_TRUE(grid.IsRowMarked(2));
  // The earlier marks are replaced and not added to. An imported transaction also counts as
  // normal, so rows 1 and 3 are marked and only the recurring one is left out.
  MarkRowsOfKind(book, grid, TOverLijstMarkKind::Normaal);
  EXPECT_EQ(grid.MarkedRowCount, 2);
  EXPECT_FALSE(grid.IsRowMarked(2));
  MarkRowsOfKind(book, grid, TOverLijstMarkKind::Geimporteerd);
  EXPECT_EQ(grid.MarkedRowCount, 1);
  EXPECT_TRUE(grid.IsRowMarked(3));

  MarkRowsOfKind(book, grid, TOverLijstMarkKind::Normaal);
  EXPECT_EQ(CountMarkedInClosedYears(book, grid), 0) << "no closed year";
  // With 2020 closed, row 1 is the only marked one in a closed year; row 3 is of 2021.
  book.Opties.LastClosedYear = 2020;
  EXPECT_EQ(CountMarkedInClosedYears(book, grid), 1);
  EXPECT_EQ(Date(EarliestMarkedDate(book, session, grid)), "30-12-2020");
}

// ---- Counts and sums ------------------------------------------------------------------------

TEST_F(OverLijstNav, AGridNotYetLaidOutForTheListCountsNothingAndReportsNoError) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Boek(bank, spaar, D(2021, 2, 1), 10);
  Boek(spaar, bank, D(2021, 2, 2), 20);
  for (uint8_t mode : {uint8_t{24}, uint8_t{6}}) {
    auto l = Open(mode);
    // The count another list left in the book, and a new window's grid without its columns.
    TKVGridModel fresh(DutchFormatSettings());
    fresh.SetGridSize(3, 5, 1, 1);
    // Counted beforehand, so that only a box from CheckMultiSel itself makes the check fail.
    const std::size_t boxes = host.Count();
    const TOverLijstInfo info = CheckMultiSel(*l, fresh);
    EXPECT_FALSE(info.Visible) << int(mode);
    EXPECT_EQ(host.Count(), boxes) << int(mode) << ": " << host.LastBox().message;
  }
}

TEST_F(OverLijstNav, TheSumsOfAListOfOnlyNeutralTransactionsHaveANeutralPartAndNoAverages) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  // Both transactions go between the two accounts, so they are neither income nor expense: 30 in
  // all, 15 on average, and no effect on the balance.
  Boek(bank, spaar, D(2021, 2, 1), 10);
  Boek(spaar, bank, D(2021, 2, 2), 20);
  auto l = Open(24);
  const TOverLijstInfo info = CheckMultiSel(*l, grid);
  EXPECT_TRUE(info.Visible);
  EXPECT_EQ(info.NrsLabel, "Aantallen: Totaal: 2");
  // An average is shown only where there is something to divide by: the parts with #0 have none.
  EXPECT_EQ(info.SaldoInfoLabel, "Totaal: Inkomsten: " + kEuro + " 0,00 (#0); Uitgaven: " + kEuro +
                                     " 0,00 (#0); Neutraal: " + kEuro + " 30,00 (#2, gem. " + kEuro +
                                     " 15,00); Saldo: " + kEuro + " 0,00");
}

TEST_F(OverLijstNav, TheSumsFollowTheMarkedRowsThenTheFilteredRowsThenAll) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Boek(loon, bank, D(2021, 2, 1), 1000);
  Boek(loon, bank, D(2021, 3, 1), 1200);
  Boek(bank, winkel, D(2021, 3, 2), 50);
  Boek(bank, winkel, D(2021, 3, 3), 150);
  auto l = Open(24);
  ASSERT_EQ(l->RowCount(), 4);
  // 1,000 and 1,200 come in, 50 and 150 go out, which leaves 2,000. There is no neutral part
  // because no transaction is neutral.
  EXPECT_EQ(CheckMultiSel(*l, grid).SaldoInfoLabel,
            "Totaal: Inkomsten: " + kEuro + " 2.200,00 (#2, gem. " + kEuro + " 1.100,00); Uitgaven: " + kEuro +
                " 200,00 (#2, gem. " + kEuro + " 100,00); Saldo: " + kEuro + " 2.000,00");

  // A filter on the in column keeps the incomes of 1,100 and more.
  TKVDGFilterRec f;
  f.Page = fpMinMax;
  f.DataType = fdtNumbers;
  f.MinText = "1100";
  // Column 5 is the incoming amount. Only the row of 1,200 reaches the minimum, and the expenses,
  // without an incoming amount, drop out as well.
  grid.ReadFilter(5, f);
  grid.ApplyFilters();
  ASSERT_EQ(grid.ActiveFilterCount, 1);
  TOverLijstInfo info = CheckMultiSel(*l, grid);
  EXPECT_EQ(info.NrsLabel, "Aantallen: Totaal: 4, Gefilterd: 1");
  EXPECT_EQ(info.SaldoInfoLabel, "Gefilterd: Inkomsten: " + kEuro + " 1.200,00 (#1, gem. " + kEuro +
                                     " 1.200,00); Uitgaven: " + kEuro + " 0,00 (#0); Saldo: " + kEuro + " 1.200,00");

  // Two marked rows win over the filter.
  Mark(1);
  Mark(3);
  info = CheckMultiSel(*l, grid);
  EXPECT_EQ(info.NrsLabel, "Aantallen: Totaal: 4, Gefilterd: 1, Geselecteerd: 2");
  EXPECT_EQ(info.SaldoInfoLabel.substr(0, 10), "Selectie: ");
  EXPECT_NE(info.SaldoInfoLabel.find("Saldo: " + kEuro + " 950,00"), std::string::npos) << info.SaldoInfoLabel;

  // An empty list shows neither line.
  l->StartDatum = l->EindDatum = D(2021, 1, 5);
  ApplyOverLijstPeriod(*l, grid, &toGrid);
  EXPECT_FALSE(CheckMultiSel(*l, grid).Visible);
}

// ---- Detail panel ---------------------------------------------------------------------------

TEST_F(OverLijstNav, TheDetailPanelShowsTheOriginalGuilderAmountAndAFundRowOnlyForFundSources) {
  session.CurBoekjaar = session.SelBoekjaar = 2021;
  Overschrijvingen t = BookBuilder::Tx(bank, winkel, D(2021, 2, 6), 10, "regel 1\r\nregel 2");
  // Currency 0 is guilders: 10 euro times 2.20371 is 22.04 rounded, and the panel shows both
  // amounts.
  t.Valuta = 0;
  t.OrigineelBedrag = 22.04;
  ASSERT_TRUE(InsertWOS(book, session, t));
  const TOverLijstDetail d = DetailOf(book, session, *book.FirstWOS(), false, 1.0);
  EXPECT_EQ(d.BedragCaption, "Bedrag (Origineel)");
  EXPECT_EQ(d.Bedrag, kEuro + " 10,00 (fl 22,04)");
  EXPECT_EQ(d.VanBron, "Bank -> Winkel");
  EXPECT_EQ(d.BoekDatum, "Za 6 Feb 2021");
  EXPECT_EQ(d.Omschrijving, "regel 1| regel 2");  // CR a bar, LF a blank, as every list shows it
  EXPECT_EQ(d.ToekOs, "Nee");
  EXPECT_EQ(d.AutoOsText, "Nee");
  EXPECT_FALSE(d.FundRow);

  // In euro the caption is plain.
  Overschrijvingen e = *book.FirstWOS();
  e.Valuta = 1;
  EXPECT_EQ(DetailOf(book, session, e, false, 1.0).BedragCaption, "Bedrag");

  // A fund's own source shows the fund row, 13 scaled pixels more.
  const int fonds = build.Fonds("Wereldfonds");
  // This transaction isn't booked: DetailOf works from the values it is given. The fund's own
  // source as the to source is enough for the fund row.
  Overschrijvingen f = BookBuilder::Tx(bank, book.Belfondsen[fonds].BronNr, D(2021, 2, 7), 100);
  f.AantalAandelen = 4;
  f.PrijsPerAandeel = 25;
  f.Kosten = 1.5;
  f.OSCode = 3;
  const TOverLijstDetail fd = DetailOf(book, session, f, true, 2.0);
  EXPECT_TRUE(fd.FundRow);
  EXPECT_EQ(fd.ToekOs, "Ja");
  EXPECT_EQ(fd.FundCode, "3");
  EXPECT_EQ(fd.Kosten, "1,50 %");
  // Both heights are taken at scale 2, so the difference is the fund row alone: 2 times 13.
  EXPECT_EQ(fd.Height - DetailOf(book, session, e, false, 2.0).Height, 26);

  // Without a transaction the first rows read "-".
  const TOverLijstDetail none = DetailOf(book, session, Overschrijvingen{}, false, 1.0);
  EXPECT_FALSE(none.HasTransaction);
  EXPECT_EQ(none.VanBron, "-");
  EXPECT_EQ(none.Bedrag, "-");
}

// ---- The small dialogs' rules ---------------------------------------------------------------

TEST(OverLijstDialogs, TheFindDialogKeepsSeparateChecksForListAndFormulaUse) {
  // Zeroed, so the entry isn't marked as in use and the first read must return false.
  TDialogDataBlock block{};
  TOverlijstZoekChecks c;
  EXPECT_FALSE(ReadOverlijstZoekChecks(block, false, c)) << "an unused entry gives nothing";
  // The two uses get opposite checks, so a read from the wrong one, or one use writing over the
  // other, shows up below.
  WriteOverlijstZoekChecks(block, false, {true, false});
  WriteOverlijstZoekChecks(block, true, {false, true});
  // Writing alone doesn't make the entry readable; the mark has to follow, or the reads below
  // would return false.
  MarkFormDataInUse(block);
  ASSERT_TRUE(ReadOverlijstZoekChecks(block, false, c));
  EXPECT_TRUE(c.SelectHits);
  EXPECT_FALSE(c.Mark);
  ASSERT_TRUE(ReadOverlijstZoekChecks(block, true, c));
  EXPECT_FALSE(c.SelectHits);
  EXPECT_TRUE(c.Mark);
  // Words are two bytes wide and word n lies at byte 17 + 2n: W[1] at byte 19 and W[5] at byte 27.
  // The positions are checked as well as the round trip, because stored entries depend on them.
  EXPECT_EQ(GetFormWord(block, 17 + 2 * 1), 1);  // W[1]
  EXPECT_EQ(GetFormWord(block, 17 + 2 * 5), 1);  // W[5]
}

TEST(OverLijstDialogs, SearchAndReplaceTextsRoundTripInTheirWords) {
  TDialogDataBlock block{};
  // The second text has letters that take two bytes in UTF-8: 6 characters in 8 bytes.
  WriteSearchAndReplaceTexts(block, {true, "Albert Heyn", "AH \xC3\xA9\xC3\xA9n"});
  MarkFormDataInUse(block);
  TSearchAndReplaceTexts t;
  ASSERT_TRUE(ReadSearchAndReplaceTexts(block, t));
  EXPECT_TRUE(t.CaseSensitive);
  EXPECT_EQ(t.Van, "Albert Heyn");
  EXPECT_EQ(t.Naar, "AH \xC3\xA9\xC3\xA9n");
  EXPECT_EQ(GetFormWord(block, 17 + 2 * 1), 11);   // W[1]: the search text's length
  // The length stored is 6, the number of characters and not of bytes. W[129] lies at byte 275.
  EXPECT_EQ(GetFormWord(block, 17 + 2 * 129), 6);  // W[129]: the replacement's length
}

TEST(OverLijstDialogs, TheAmountIsShownAndReadInTheInputCurrency) {
  TFixedClock clock(D(2021, 6, 15));
  Session session(clock);
  session.InputEuro = 0;
  // 10 euro is 22.0371 guilders, shown here with 2 decimals and below with 4.
  EXPECT_EQ(EdBedragText(session, 10, 2), "22,04");
  double euro = 0;
  EXPECT_TRUE(EdBedragValue(session, "22,04", "Bedrag", euro));
  // The text was rounded to 22,04, which is about 10.0013 euro, so the way back only comes close
  // to 10.
  EXPECT_NEAR(euro, 10, 0.005);
  EXPECT_EQ(EdBedragText(session, 10, 4), "22,0371");
  session.InputEuro = 1;
  EXPECT_EQ(EdBedragText(session, 10, 2), "10,00");
  EXPECT_TRUE(EdBedragValue(session, "12,5", "Bedrag", euro));
  EXPECT_EQ(euro, 12.5);
  // A text that is no amount changes nothing and says which field.
  ScriptedDialogHost host;
  // A value of its own, to see that a failed read leaves the variable untouched.
  euro = 7;
  EXPECT_FALSE(EdBedragValue(session, "abc", "Bedrag", euro));
  EXPECT_EQ(euro, 7);
  EXPECT_EQ(host.Messages(), std::vector<std::string>{"Het veld \"Bedrag\" bevat geen geldig getal: \"abc\"."});
}

TEST_F(OverLijstNav, TheCounterpartyListShowsInactiveOnesWhenAskedAndRefusesNoChoice) {
  book.Relaties.Add(KVRelaties{});
  // The first relation added is at index 1. The numbers 11 to 13 differ from the indexes, so
  // taking one for the other would fail the checks.
  book.Relaties[1].Nummer = 11;
  book.Relaties[1].Naam = "Zeeman";
  book.Relaties.Add(KVRelaties{});
  book.Relaties[2].Nummer = 12;
  book.Relaties[2].Naam = "1 Zorg";
  book.Relaties.Add(KVRelaties{});
  book.Relaties[3].Nummer = 13;
  book.Relaties[3].Naam = "Oud bedrijf";
  // A category that this book doesn't have makes the relation inactive, as the two checks below
  // show.
  book.Relaties[3].Categorie = 99;

  EXPECT_FALSE(ChangeRelShowsInactive(book, 11));
  // When the current choice is an inactive relation, the list has to start with the inactive ones
  // shown, or it could not show that choice.
  EXPECT_TRUE(ChangeRelShowsInactive(book, 13));
  const std::vector<std::string> active = ChangeRelList(book, false);
  // "none" and the two active relations. In alphabetical order "1 Zorg" would stand before
  // "<Geen>", so "none" has to be put on top separately.
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[0], "<Geen>") << "a name starting with a digit does not push \"none\" from the top";
  const std::vector<std::string> all = ChangeRelList(book, true);
  ASSERT_EQ(all.size(), 4u);
  // Number 0 stands for no relation and gives -1, no selected line, rather than the line "<Geen>".
  EXPECT_EQ(ChangeRelIndexOf(all, book, 0), -1);
  const int oud = ChangeRelIndexOf(all, book, 13);
  ASSERT_GT(oud, 0);

  // Neither a relation's number nor the 0 for none, so a refused choice that still wrote to nr
  // would show.
  int nr = -5;
  EXPECT_FALSE(ChangeRelChoice(book, all, -1, nr));
  EXPECT_EQ(host.LastBox().message, "Geen relatie geselecteerd!");
  EXPECT_EQ(nr, -5);
  ASSERT_TRUE(ChangeRelChoice(book, all, 0, nr));
  EXPECT_EQ(nr, 0);
  ASSERT_TRUE(ChangeRelChoice(book, all, oud, nr));
  EXPECT_EQ(nr, 13);
  ASSERT_TRUE(ChangeRelChoice(book, active, 1, nr));
  EXPECT_EQ(nr, 12) << "\"1 Zorg\" is a counterparty, not none";
}

TEST_F(OverLijstNav, TheCodeDialogAsksForEachFieldInItsOwnWords) {
  WOSPointer w = Boek(bank, winkel, D(2021, 2, 1), 5);
  // These two values have to come back as the items offered for kinds 1 and 6: the dialog proposes
  // what the book already uses for that field.
  w->Code = "Boodschap";
  w->Kenmerk = "REF-1";
  // An item of nullptr means that the offered values aren't checked for that kind, not that the
  // list must be empty. A code is held to 12 characters, the other fields to 35.
  const struct { int soort; const char* caption; const char* subject; int max; const char* item; } cases[] = {
      {1, "Code wijzigen", "de code's", 12, "Boodschap"},
      {2, "Rekeningnummer wijzigen", "de rekeningnummers", 35, nullptr},
      {3, "Tegenrekening wijzigen", "de tegenrekeningen", 35, nullptr},
      {4, "Incassant ID wijzigen", "de incassant ID's", 35, nullptr},
      {5, "Machtiging ID wijzigen", "de machtiging ID's", 35, nullptr},
      {6, "Kenmerken wijzigen", "de kenmerken", 35, "REF-1"},
  };
  for (const auto& c : cases) {
    const TChangeCodeKind k = ChangeCodeKind(book, c.soort);
    EXPECT_EQ(k.Caption, c.caption);
    EXPECT_EQ(k.Question, std::string("Verander ") + c.subject + " van alle geselecteerde overschrijvingen in:");
    EXPECT_EQ(k.MaxLength, c.max);
    if (c.item) {
      EXPECT_EQ(k.Items, std::vector<std::string>{c.item}) << c.soort;
    }
  }
}

}  // namespace
}  // namespace kv
