// The accounting overviews window without a window: the words it keeps, the first opening, the
// period's steps and boxes, captions and labels, and what a drill-down from a row asks for.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "OverzichtTestUtil.h"
#include "engine/import/KVImpFormData.h"
#include "engine/overviews/KVBHOverzichten.h"

namespace kv {
namespace {

using BHOverzichtenTest = OverzichtTest;

// A period box as a list of texts with a selection.
class TBHFakeBox : public TRibbonComboBox {
public:
  int Count() const override { return static_cast<int>(items.size()); }
  // at() throws for an index outside the list, so a wrong position fails the test instead of
  // reading past the items.
  std::string Item(int i) const override { return items.at(static_cast<std::size_t>(i)); }
  // With no selection (index -1) the text is empty. An index past the end is not caught when it is
  // set, but throws here.
  std::string Text() const override { return index >= 0 ? items.at(static_cast<std::size_t>(index)) : ""; }
  int ItemIndex() const override { return index; }
  void SetItemIndex(int i) override { index = i; }
  // The selection goes with the items. An index kept from the old list would name another text, or
  // none, once the list is filled again.
  void Clear() override {
    items.clear();
    index = -1;
  }
  void Add(const std::string& t) override { items.push_back(t); }
  // The calls that only concern a real box's looks do nothing, so a test sees just the items and
  // the index.
  void SetDropDownCount(int) override {}
  void Repaint() override {}
  // Open to the tests, which compare whole lists and so notice a month or year too many as well as
  // one missing.
  std::vector<std::string> items;
  int index = -1;
};

// The boxes of the four overview tabs.
struct TBHFakeTabs {
  // Gives each tab pointers to its own five boxes. The tab at index 2 has no start and end year
  // box and gets null pointers there, so code that walks over the four tabs must check these two
  // before use.
  TBHFakeTabs() {
    for (std::size_t t = 0; t < 4; ++t) {
      Boxes[t] = {t == 2 ? nullptr : &sy[t], t == 2 ? nullptr : &ey[t], &sm[t], &em[t], &my[t]};
    }
  }
  std::array<TBHFakeBox, 4> sy, ey, sm, em, my;
  // Points into the arrays above. A copy of this struct would still point at the boxes of the one
  // it was copied from, so use it in place.
  std::array<TBHPeriodBoxes, 4> Boxes;
};

// Reads an entry of zeros and then has the period chosen, in the order the window needs: the
// period step works on what the read left in the state.
TEST_F(BHOverzichtenTest, FirstOpeningShowsTabZeroInYearsFromTheCurrentToTheLastBookYearWithEveryOptionOff) {
  const TFormDataEntry empty{};
  TBHOverzichtState s;
  ReadBHOverzichtFormData(empty, s, 1.0, 800, 500);
  // The arguments are the first book year, the last book year and the current year. With 2019,
  // 2025 and 2023 the start falls on 2023 and the end on 2025; 2019 only limits what a stored year
  // may be.
  BHInitialPeriod(s, 2019, 2025, 2023);
  EXPECT_EQ(s.OpenTab, -1);  // the window opens tab 0 for it
  EXPECT_FALSE(s.MonthsMode);
  EXPECT_EQ(s.StartYear, 2023);
  EXPECT_EQ(s.EndYear, 2025);
  EXPECT_EQ(s.MonthYear, 2023);
  EXPECT_EQ(s.StartMonth, 1);
  EXPECT_EQ(s.EndMonth, 12);
  // The expected values come from a fresh TBHOpties, so this checks that reading an unused entry
  // leaves the options at their defaults. A changed default moves both sides together.
  const TBHOpties off{};
  const TBHOpties& o = s.Opties;
  EXPECT_EQ(std::tie(o.RekTot, o.TotBelf, o.TotRestwaarde, o.UseMainGroups, o.NetFundTotals, o.ShowPercentages,
                     o.Stacked, o.BelfTotals, o.Totalen, o.GemPerMaand, o.OSTotalen, o.OSNoOS, o.GroepBronnen,
                     o.StartEindSaldos, o.Decimalen),
            std::tie(off.RekTot, off.TotBelf, off.TotRestwaarde, off.UseMainGroups, off.NetFundTotals,
                     off.ShowPercentages, off.Stacked, off.BelfTotals, off.Totalen, off.GemPerMaand, off.OSTotalen,
                     off.OSNoOS, off.GroepBronnen, off.StartEindSaldos, off.Decimalen));
  EXPECT_EQ(o.ExtraFields, off.ExtraFields);
  EXPECT_EQ(s.AssetsIBHeight, 150);
  EXPECT_EQ(s.AssetsUBHeight, 150);
  // Half of the window size given to the read: 800 / 2 = 400 and 500 / 2 = 250. The two asset
  // heights do not follow the window in this way and start at 150.
  EXPECT_EQ(s.SideIBWidth, 400);
  EXPECT_EQ(s.StackedIBHeight, 250);
}

// The option is decided in steps. An entry not in use gives off; without the marker 11111 in word
// 84 the entry counts as old and gives on; only with the marker does the value in word 85 decide.
// The marker is needed because a 0 in word 85 alone cannot tell "switched off" from "never
// written".
TEST_F(BHOverzichtenTest, FundReturnsAreOnForAnEntryOfAnOlderVersionAndStoredOtherwise) {
  struct Case {
    bool used;
    uint16_t marker, word85;
    bool expected;
  };
  const Case cases[] = {
      {false, 0, 0, false},                  // no saved settings: off
      {true, 0, 0, true},                    // written before the option existed: on
      {true, 11111, 0, false},               // stored off
      {true, 11111, 1, true},                // stored on
      {true, 4711, 0, true},                 // anything but the marker counts as old
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.used) + " " + std::to_string(c.marker) + " " + std::to_string(c.word85));
    // A new entry of zeros for each case, so no word of the case before can influence the next.
    TFormDataEntry e{};
    e[kFdInUse] = c.used ? 1 : 0;
    SetFormDataWord(e, 84, c.marker);
    SetFormDataWord(e, 85, c.word85);
    TBHOverzichtState s;
    ReadBHOverzichtFormData(e, s, 1.0, 800, 500);
    EXPECT_EQ(s.Opties.BelfTotals, c.expected);
  }
}

// Checks the stored words first and the reading back second. A round trip alone would still pass
// if writer and reader both moved a value to another word, while settings stored earlier would
// then be read wrongly.
TEST_F(BHOverzichtenTest, WordsAreWrittenAsTheTableSaysAndReadBackTheSame) {
  TBHOverzichtState s;
  TBHOpties& o = s.Opties;
  o.UseMainGroups = o.NetFundTotals = o.Decimalen = o.Totalen = o.GroepBronnen = o.OSTotalen = o.TotBelf = true;
  // The one option that turns on when the marker is missing. Getting false back therefore also
  // shows that the marker was written.
  o.BelfTotals = false;
  // An uneven pattern, so that fields stored in reverse or shifted by one do not compare equal.
  o.ExtraFields = {true, false, true, false, false, false, true};
  s.MonthsMode = true;
  s.StartYear = 2020;
  s.EndYear = 2022;
  s.StartMonth = 3;
  s.EndMonth = 9;
  s.MonthYear = 2021;
  s.CurTab = 2;
  s.SideIBWidth = 420;
  s.StackedIBHeight = 260;
  s.AssetsIBHeight = 170;
  s.AssetsUBHeight = 180;
  s.IBSortColumn = 3;
  s.IBSortMode = 2;
  s.UBSortColumn = 1;
  s.UBSortMode = 1;
  // The widths are multiples of 15, which the factor 1.5 divides into whole numbers, so nothing is
  // lost by rounding: 60 + 15 * 13 = 255 is stored as 170. Column 0 is not set and keeps its
  // default, which the comparison of the whole array at the end relies on.
  for (int i = 1; i <= 13; ++i) s.OSColWidths[static_cast<std::size_t>(i)] = 60 + 15 * i;
  TFormDataEntry e{};
  WriteBHOverzichtFormData(e, s, 1.5);

  EXPECT_EQ(e[kFdInUse], 1);
  // Word number to expected value. Column i has its width in word 40 + i, so word 41 holds 50 and
  // word 53 holds 170. The panel sizes are not divided by the factor: word 7 holds the 420 as it
  // was set. Words that are not listed are not checked.
  const std::map<int, int> words = {{1, 1},    {3, 3},   {4, 2},   {5, 1},    {6, 1},    {7, 420}, {9, 1},
                                    {10, 0},   {11, 1},  {12, 2020}, {13, 2022}, {14, 1}, {16, 260}, {17, 0},
                                    {18, 1},   {20, 3},  {21, 9},  {23, 0},   {24, 2021}, {25, 170}, {26, 180},
                                    {27, 0},   {28, 1},  {30, 0},  {31, 1},   {32, 1},   {33, 0},  {34, 1},
                                    {38, 1},   {41, 50}, {53, 170}, {80, 0},   {81, 1},   {82, 0},  {83, 2},
                                    {84, 11111}, {85, 0}};
  for (const auto& [word, value] : words) EXPECT_EQ(FormDataWord(e, word), value) << "word " << word;

  TBHOverzichtState back;
  // Needs the same factor as the write, or the column widths come back scaled. The window of 1000
  // by 700 is large enough for the stored panel sizes of 420 and 260 to be kept.
  ReadBHOverzichtFormData(e, back, 1.5, 1000, 700);
  // What was written from CurTab comes back in OpenTab, the tab still to be opened. After a first
  // opening that field is -1.
  EXPECT_EQ(back.OpenTab, 2);
  EXPECT_EQ(back.MonthsMode, s.MonthsMode);
  EXPECT_EQ(std::tie(back.StartYear, back.EndYear, back.StartMonth, back.EndMonth, back.MonthYear),
            std::tie(s.StartYear, s.EndYear, s.StartMonth, s.EndMonth, s.MonthYear));
  EXPECT_EQ(std::tie(back.SideIBWidth, back.StackedIBHeight, back.AssetsIBHeight, back.AssetsUBHeight),
            std::tie(s.SideIBWidth, s.StackedIBHeight, s.AssetsIBHeight, s.AssetsUBHeight));
  EXPECT_EQ(std::tie(back.IBSortColumn, back.IBSortMode, back.UBSortColumn, back.UBSortMode),
            std::tie(s.IBSortColumn, s.IBSortMode, s.UBSortColumn, s.UBSortMode));
  const TBHOpties& b = back.Opties;
  EXPECT_EQ(std::tie(b.UseMainGroups, b.NetFundTotals, b.Decimalen, b.Totalen, b.GroepBronnen, b.OSTotalen, b.TotBelf,
                     b.BelfTotals, b.ShowPercentages, b.RekTot),
            std::tie(o.UseMainGroups, o.NetFundTotals, o.Decimalen, o.Totalen, o.GroepBronnen, o.OSTotalen, o.TotBelf,
                     o.BelfTotals, o.ShowPercentages, o.RekTot));
  EXPECT_EQ(b.ExtraFields, o.ExtraFields);
  // Stored at the screen's factor: 75 / 1.5 = 50, read back times 1.5.
  EXPECT_EQ(back.OSColWidths, s.OSColWidths);
}

TEST_F(BHOverzichtenTest, StoredPeriodsAndPanelsOutOfRangeAreCorrected) {
  struct Case {
    int startMonth, endMonth, startYear, endYear, monthYear;
    int wantStartMonth, wantEndMonth, wantStartYear, wantEndYear, wantMonthYear;
  };
  // A bad value is replaced, not moved to the nearest limit: months fall back to 1 and 12, a start
  // or month year to the current year, an end year to the last book year. The end is compared with
  // the corrected start. In the third case 2022 lies within the book, but the start has become
  // 2023, so the end becomes 2025.
  const Case cases[] = {
      {0, 12, 2020, 2022, 2021, 1, 12, 2020, 2022, 2021},
      {5, 3, 2020, 2022, 2021, 5, 12, 2020, 2022, 2021},   // end before start
      {5, 13, 2010, 2022, 2030, 5, 12, 2023, 2025, 2023},  // years before the book, a month year after it
      {1, 6, 2024, 2021, 2018, 1, 6, 2024, 2025, 2023},   // end before start
  };
  for (const Case& c : cases) {
    TBHOverzichtState s;
    s.StartMonth = c.startMonth;
    s.EndMonth = c.endMonth;
    s.StartYear = c.startYear;
    s.EndYear = c.endYear;
    s.MonthYear = c.monthYear;
    BHInitialPeriod(s, 2019, 2025, 2023);
    EXPECT_EQ(std::tie(s.StartMonth, s.EndMonth, s.StartYear, s.EndYear, s.MonthYear),
              std::tie(c.wantStartMonth, c.wantEndMonth, c.wantStartYear, c.wantEndYear, c.wantMonthYear));
  }
  TFormDataEntry e{};
  e[kFdInUse] = 1;
  // Both panel sizes fall back to half the window instead of to the limit they break: 900 / 2 =
  // 450 and 600 / 2 = 300.
  SetFormDataWord(e, 7, 5000);  // wider than the window
  SetFormDataWord(e, 16, 12);   // lower than 30
  TBHOverzichtState s;
  ReadBHOverzichtFormData(e, s, 1.0, 900, 600);
  EXPECT_EQ(s.SideIBWidth, 450);
  EXPECT_EQ(s.StackedIBHeight, 300);
}

TEST_F(BHOverzichtenTest, PreviousYearAtTheFirstBookYearMovesOnlyTheEndYear) {
  TBHOverzichtState s;
  s.CurTab = bhVermogen;
  s.StartYear = 2021;
  s.EndYear = 2023;
  // The day is passed in and not taken from the clock, so the results do not change with the date
  // on which the tests run.
  const TDateTime today = EncodeDate(2023, 6, 15);
  // Each end of the period stops at its own limit. The start is already at 2021 and stays, while
  // the end still moves, so the period gets shorter: 2021 to 2022.
  BHStepYear(s, false, 2021, 2025, today);
  EXPECT_EQ(std::make_pair(s.StartYear, s.EndYear), std::make_pair(2021, 2022));
  BHStepYear(s, false, 2021, 2025, today);
  // Changes nothing more: the step before brought the end to 2021 as well, and neither year may go
  // below the first book year.
  BHStepYear(s, false, 2021, 2025, today);
  EXPECT_EQ(std::make_pair(s.StartYear, s.EndYear), std::make_pair(2021, 2021));
  // Forward the other way round: at the last book year only the start year moves.
  s.StartYear = 2023;
  s.EndYear = 2025;
  BHStepYear(s, true, 2021, 2025, today);
  EXPECT_EQ(std::make_pair(s.StartYear, s.EndYear), std::make_pair(2024, 2025));
}

TEST_F(BHOverzichtenTest, MonthYearStepsAndTheCurrentMonthOpensTheWholePreviousYear) {
  const TDateTime today = EncodeDate(2023, 6, 15);
  TBHOverzichtState s;
  s.MonthsMode = true;
  s.CurTab = bhVerdeling;
  s.MonthYear = 2023;
  s.StartMonth = 1;
  s.EndMonth = 6;  // the current month
  // The end month is June 2023, the month of today, so the range runs up to now. Kept as 6 it
  // would cut the finished year 2022 in half, so it becomes 12.
  BHStepYear(s, false, 2021, 2023, today);
  EXPECT_EQ(s.MonthYear, 2022);
  EXPECT_EQ(s.EndMonth, 12);
  BHStepYear(s, true, 2021, 2023, today);
  // The step before already reached 2023; this one must leave it there.
  BHStepYear(s, true, 2021, 2023, today);
  EXPECT_EQ(s.MonthYear, 2023);  // not past the last book year
  // The transfers tab works in months whatever the mode.
  TBHOverzichtState t;
  t.CurTab = bhOverschrijvingen;
  t.MonthYear = 2022;
  t.StartYear = 2021;
  t.EndYear = 2022;
  BHStepYear(t, false, 2021, 2023, today);
  EXPECT_EQ(t.MonthYear, 2021);
  // The year range must stay as it was. Stepped as years, the end would have moved from 2022 to
  // 2021.
  EXPECT_EQ(std::make_pair(t.StartYear, t.EndYear), std::make_pair(2021, 2022));
}

// Fills the boxes from the state, then changes a choice and reads it back. The second argument of
// BHFillPeriodBoxes picks the direction: false takes the state as it is, true first takes over
// what the current tab's boxes show.
TEST_F(BHOverzichtenTest, MonthBoxesOfTheCurrentYearEndAtTheCurrentMonth) {
  const TDateTime today = EncodeDate(2023, 6, 15);
  TBHFakeTabs tabs;
  TBHOverzichtState s;
  s.MonthsMode = true;
  s.CurTab = bhVermogen;
  s.MonthYear = 2023;
  s.StartMonth = 2;
  s.EndMonth = 11;
  s.StartYear = 2021;
  s.EndYear = 2022;
  BHFillPeriodBoxes(s, false, tabs.Boxes, 2020, 2023, today);
  EXPECT_EQ(s.EndMonth, 6);  // lowered to the current month
  // All four tabs get the same month lists and choices, whichever is current, and so does the one
  // with null year boxes. The end list begins at the chosen start month, February, so an end
  // before the start cannot be picked.
  for (std::size_t t = 0; t < 4; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(tabs.sm[t].items, (std::vector<std::string>{"Januari", "Februari", "Maart", "April", "Mei", "Juni"}));
    EXPECT_EQ(tabs.em[t].items, (std::vector<std::string>{"Februari", "Maart", "April", "Mei", "Juni"}));
    EXPECT_EQ(tabs.sm[t].Text(), "Februari");
    EXPECT_EQ(tabs.em[t].Text(), "Juni");
    EXPECT_EQ(tabs.my[t].Text(), "2023");
  }
  // The year lists are filled in months mode too, although the period shown is then one of months.
  EXPECT_EQ(tabs.sy[0].items, (std::vector<std::string>{"2020", "2021", "2022"}));
  EXPECT_EQ(tabs.ey[0].items, (std::vector<std::string>{"2021", "2022", "2023"}));
  // A choice in the boxes of the current tab is read back: March to May 2022.
  tabs.sm[0].SetItemIndex(2);
  // A position in the end list counts from the start month it was filled with: 2 + 3 = 5, May.
  // Counted from the newly chosen March it would give June, so the old start month matters when
  // this is read.
  tabs.em[0].SetItemIndex(3);  // "Mei" in the list from "Februari"
  // This list starts at the first book year, 2020, so position 2 is 2022.
  tabs.my[0].SetItemIndex(2);
  // The boxes have to be read before their lists are filled again, because the positions only have
  // a meaning in the old lists. The choice made on tab 0 then reaches the others, as the check on
  // tab 3 below shows.
  BHFillPeriodBoxes(s, true, tabs.Boxes, 2020, 2023, today);
  EXPECT_EQ(std::tie(s.StartMonth, s.EndMonth, s.MonthYear), std::make_tuple(3, 5, 2022));
  // Another year has all twelve months.
  EXPECT_EQ(tabs.em[3].items.back(), "December");
}

TEST_F(BHOverzichtenTest, CaptionsAndGridLabelsNameTheTabAndThePeriod) {
  TBHOverzichtState s;
  s.StartYear = 2021;
  s.EndYear = 2023;
  s.MonthYear = 2023;
  s.StartMonth = 1;
  s.EndMonth = 6;
  EXPECT_EQ(BHCaption(s, bhVermogen), "Boekhouding overzichten: Vermogen 2021 t/m 2023");
  EXPECT_EQ(BHCaption(s, bhSaldos), "Boekhouding overzichten: Hoofdgroep- en Bronsaldo's 2021 t/m 2023");
  // The transfers are always of months.
  EXPECT_EQ(BHCaption(s, bhOverschrijvingen),
            "Boekhouding overzichten: Hoofdgroep- en Bronoverschrijvingen Jan t/m Jun 2023");
  TBHLabels l = BHGridLabels(s, bhVermogen, "\xE2\x82\xAC");
  EXPECT_EQ(l.IB, "Bankrekeningen en Beleggingsfondsen 2021 t/m 2023");
  EXPECT_EQ(l.UB, "Vermogensbronnen 2021 t/m 2023");
  EXPECT_EQ(l.LO, "Leningen 2021 t/m 2023");
  EXPECT_EQ(BHGridLabels(s, bhVerdeling, "\xE2\x82\xAC").IB, "Inkomstenverdeling (\xE2\x82\xAC) 2021 t/m 2023");
  s.Opties.GemPerMaand = true;
  EXPECT_EQ(BHGridLabels(s, bhVerdeling, "\xE2\x82\xAC").UB,
            "Uitgavenverdeling (\xE2\x82\xAC) 2021 t/m 2023 (Gemiddelde per Maand)");
  // GemPerMaand is still on here. Percentages take the place of the currency between the brackets
  // and also drop the addition about the average per month.
  s.Opties.ShowPercentages = true;
  EXPECT_EQ(BHGridLabels(s, bhVerdeling, "\xE2\x82\xAC").UB, "Uitgavenverdeling (%) 2021 t/m 2023");
  // The balances carry no unit, so the percentages that are still on leave this label alone. The
  // grid says "jaarsaldo's" where the window's caption only says "saldo's".
  EXPECT_EQ(BHGridLabels(s, bhSaldos, "").UB, "Hoofdgroep- en Bron-jaarsaldo's 2021 t/m 2023");

  s.MonthsMode = true;
  EXPECT_EQ(BHCaption(s, bhVermogen), "Boekhouding overzichten: Vermogen Jan t/m Jun 2023");
  // The average is a figure of years: not named over months.
  s.Opties.ShowPercentages = false;
  EXPECT_EQ(BHGridLabels(s, bhVerdeling, "fl").IB, "Inkomstenverdeling (fl) Jan t/m Jun 2023");
  // Puts "Netto" before the balances' label only; the transfers' label below stays the same with
  // the option on.
  s.Opties.StartEindSaldos = true;
  EXPECT_EQ(BHGridLabels(s, bhSaldos, "").UB, "Netto Hoofdgroep- en Bron-maandsaldo's Jan t/m Jun 2023");
  EXPECT_EQ(BHGridLabels(s, bhOverschrijvingen, "").UB, "Hoofdgroep- en Bronoverschrijvingen Jan t/m Jun 2023");
}

// A grid as a filler leaves it: rows of texts and numbers, one fixed row.
TKVGridModel BHGrid(const std::vector<std::vector<TCellValue>>& rows, int fixedRows = 1) {
  // Needs at least one row. The first row sets the number of columns, so no later row may be
  // longer.
  TKVGridModel g(DutchFormatSettings());
  g.SetGridSize(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()), fixedRows, 1);
  // The rows are the outer list, but CellData takes the column first.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      g.CellData(static_cast<int>(c), static_cast<int>(r)) = rows[r][c];
  // The data runs to the last row, so a total row at the bottom counts as data here, and the
  // drill-down itself has to refuse it.
  g.FirstDataRow = fixedRows;
  g.LastDataRow = static_cast<int>(rows.size()) - 1;
  return g;
}

// Selects cells as a user would. The order differs from that of Selection, which takes left, top,
// right, bottom. A top greater than the bottom is allowed and stands for a selection dragged
// upwards.
void BHSelect(TKVGridModel& g, int top, int bottom, int left, int right) {
  g.Row = top;
  g.Col = left;
  g.Selection = {left, top, right, bottom};
}

TEST_F(BHOverzichtenTest, AssetsDrillDownOpensTheTopRowsSourceOverTheSelectedPeriod) {
  TWereld w(2021, 2023);
  const int bank = w.build.Bron("Bank", 1);
  w.build.Bron("Spaar", 1);
  TBHOverzichtState s;
  s.StartYear = 2021;
  s.EndYear = 2023;
  // Accounts: name, number, the three years.
  TKVGridModel acc = BHGrid({{"Bron", "Nr", "2021", "2022", "2023"},
                             {"Bank", "1", 10.0, 20.0, 30.0},
                             {"Spaar", "2", 1.0, 2.0, 3.0},
                             {"Totaal Rekeningen", "", 11.0, 22.0, 33.0}});
  // The years begin at column 2, after name and number, so columns 3 and 4 are 2022 and 2023. The
  // period runs from the first day of the one to the last day of the other.
  BHSelect(acc, 1, 1, 3, 4);
  TBHDrillDown d = BHCellDrillDown(w.book, s, acc, TBHGrid::Accounts);
  EXPECT_EQ(d.Kind, TBHDrillDown::Open);
  EXPECT_TRUE(d.IsBron);
  EXPECT_EQ(d.Index, bank);
  EXPECT_EQ(d.From, EncodeDate(2022, 1, 1));
  EXPECT_EQ(d.To, EncodeDate(2023, 12, 31));
  EXPECT_TRUE(host.Messages().empty());

  // Dragged upwards over two rows: the warning, then the topmost row over every year.
  BHSelect(acc, 2, 1, 0, 4);
  // Rows 2 to 1 give row 1, "Bank", and not "Spaar", where the dragging began. Columns 0 and 1
  // hold no year and are passed over, so the period starts with 2021.
  d = BHCellDrillDown(w.book, s, acc, TBHGrid::Accounts);
  // The warning does not stop the drill-down: a source and a period are still returned with it.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0], kBHMeerdereRijenWarning);
  EXPECT_EQ(d.Index, bank);
  EXPECT_EQ(d.From, EncodeDate(2021, 1, 1));

  // A total row: the warning with the program's own spelling, and no list.
  host.Clear();
  BHSelect(acc, 3, 3, 2, 2);
  d = BHCellDrillDown(w.book, s, acc, TBHGrid::Accounts);
  // None and not Beep: the user has already been told by the message, so nothing more is to
  // follow.
  EXPECT_EQ(d.Kind, TBHDrillDown::None);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0], "Er kunnen geen overschrijvingnen weergegeven worden van Totalen");
  host.Clear();
}

TEST_F(BHOverzichtenTest, AssetsDrillDownOverMonthsMapsColumnsToMonthsAndBeepsOutsideThem) {
  TWereld w(2023, 2023);
  const int huis = w.build.Bron("Huis", 0);
  TBHOverzichtState s;
  s.MonthsMode = true;
  s.MonthYear = 2023;
  s.StartMonth = 3;
  s.EndMonth = 5;
  // Assets over months: name, start balance, March..May, the difference.
  TKVGridModel ass = BHGrid({{"Bron", "Start", "Mrt", "Apr", "Mei", "Verschil"}, {"Huis", 1.0, 2.0, 3.0, 4.0, 3.0}});
  struct Case {
    int left, right;
    TBHDrillDown::TKind kind;
    int firstMonth, lastMonth;
  };
  // March is column 2, so a month is its column plus 1: columns 3 to 4 would be April to May. The
  // columns beside the months are pulled in to the nearest month, but only if the selection holds
  // at least one month column; otherwise it beeps.
  const Case cases[] = {
      {2, 2, TBHDrillDown::Open, 3, 3},  // March
      {1, 3, TBHDrillDown::Open, 3, 4},  // the start balance counts as the first month
      {3, 5, TBHDrillDown::Open, 4, 5},  // the difference counts as the last
      {0, 1, TBHDrillDown::Beep, 0, 0},  // nothing of a month
      {5, 5, TBHDrillDown::Beep, 0, 0},  // only the difference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ".." + std::to_string(c.right));
    BHSelect(ass, 1, 1, c.left, c.right);
    const TBHDrillDown d = BHCellDrillDown(w.book, s, ass, TBHGrid::Assets);
    EXPECT_EQ(d.Kind, c.kind);
    // The Beep cases carry month 0, which makes no date, so the checks below are for Open only.
    if (c.kind != TBHDrillDown::Open) continue;
    EXPECT_EQ(d.Index, huis);
    EXPECT_EQ(d.From, EncodeDate(2023, c.firstMonth, 1));
    EXPECT_EQ(d.To, EncodeDate(2023, c.lastMonth, DaysInAMonth(2023, c.lastMonth)));
  }
}

TEST_F(BHOverzichtenTest, DistributionDrillDownBeepsOnTotalsAndFundsAndOpensMixedGroupsWithoutTheStar) {
  TWereld w(2021, 2022);
  const int huur = w.build.Bron("Huur", 6);
  const int energie = w.build.Bron("Energie", 6);
  const int wonen = w.groepen.Groep("Wonen", 2022, {huur, energie}, 2);
  TBHOverzichtState s;
  s.StartYear = 2021;
  s.EndYear = 2022;
  // There is no number column here, so the years begin at column 1. A row is known by its text
  // alone: the name of a source, or "Groep " with the group's name and perhaps a star.
  TKVGridModel uit = BHGrid({{"Bron/Groep", "2021", "2022"},
                             {"Huur", 5.0, 6.0},
                             {"Groep Wonen*", 7.0, 8.0},
                             {"Beleggingsfondsen totaal", 1.0, 1.0},
                             {"Onbekend", 1.0, 1.0},
                             {"Totaal Uitgaven", 14.0, 16.0}});
  struct Case {
    int row, left, right;
    TBHDrillDown::TKind kind;
    bool isBron;
    int index, firstYear, lastYear;
  };
  // The index and years of the Beep rows are fillers that are not compared. The total row beeps
  // here, while the accounts grid shows a message for it.
  const Case cases[] = {
      {1, 2, 2, TBHDrillDown::Open, true, huur, 2022, 2022},
      {1, 0, 2, TBHDrillDown::Open, true, huur, 2021, 2022},   // from column 0: the whole period
      {2, 1, 1, TBHDrillDown::Open, false, wonen, 2021, 2021},  // "Groep Wonen*": the group Wonen
      {3, 1, 1, TBHDrillDown::Beep, true, 0, 0, 0},              // the funds together
      {4, 1, 1, TBHDrillDown::Beep, true, 0, 0, 0},              // not found
      {5, 1, 1, TBHDrillDown::Beep, true, 0, 0, 0},              // the total row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    BHSelect(uit, c.row, c.row, c.left, c.right);
    const TBHDrillDown d = BHVerdelingDrillDown(w.book, s, uit);
    EXPECT_EQ(d.Kind, c.kind);
    if (c.kind != TBHDrillDown::Open) continue;
    EXPECT_EQ(d.IsBron, c.isBron);
    EXPECT_EQ(d.Index, c.index);
    EXPECT_EQ(d.From, EncodeDate(c.firstYear, 1, 1));
    EXPECT_EQ(d.To, EncodeDate(c.lastYear, 12, 31));
  }
  EXPECT_TRUE(host.Messages().empty());  // the distribution only beeps
}

TEST_F(BHOverzichtenTest, BalancesDrillDownOpensASourceOrTheGroupOfATotalRow) {
  TWereld w(2023, 2023);
  const int huur = w.build.Bron("Huur", 6);
  const int wonen = w.groepen.Groep("Wonen", 2023, {huur}, 2);
  TBHOverzichtState s;
  s.MonthsMode = true;
  s.MonthYear = 2023;
  s.StartMonth = 1;
  s.EndMonth = 2;
  // Two header rows; group, source, then the months.
  TKVGridModel g = BHGrid({{"Groep", "Bron", "Saldo", ""},
                           {"", "", "Jan", "Feb"},
                           {"Wonen", "Huur", 1.0, 2.0},
                           {"Wonen", "Groeptotaal", 1.0, 2.0}},
                          2);
  // Rows 0 and 1 are headers and the months begin at column 2, so this is "Huur" in February.
  BHSelect(g, 2, 2, 3, 3);
  TBHDrillDown d = BHSaldoDrillDown(w.book, s, g);
  EXPECT_EQ(std::tie(d.Kind, d.IsBron, d.Index), std::make_tuple(TBHDrillDown::Open, true, huur));
  EXPECT_EQ(d.From, EncodeDate(2023, 2, 1));
  // On a "Groeptotaal" row the group is looked up by the name in column 0, since column 1 names no
  // source.
  BHSelect(g, 3, 3, 2, 3);
  d = BHSaldoDrillDown(w.book, s, g);
  EXPECT_EQ(std::tie(d.Kind, d.IsBron, d.Index), std::make_tuple(TBHDrillDown::Open, false, wonen));
  EXPECT_EQ(d.To, EncodeDate(2023, 2, 28));
  // The same row as before, but columns 0 and 1 hold no month, so there is no period to open.
  BHSelect(g, 3, 3, 0, 1);
  EXPECT_EQ(BHSaldoDrillDown(w.book, s, g).Kind, TBHDrillDown::Beep);
}

}  // namespace
}  // namespace kv
