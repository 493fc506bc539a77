// The ribbon's period selectors: stepping periods by months and years, and filling the year,
// month and day boxes within the allowed range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedDialogHost.h"
#include "engine/core/KZUtilsDate.h"
#include "engine/components/ribbon/KV3_RibbonUtils.h"

namespace kv {
namespace {

// A combo box that counts how often it was emptied.
class FakeBox : public TRibbonComboBox {
public:
  int Count() const override { return static_cast<int>(items.size()); }
  std::string Item(int index) const override { return items[static_cast<std::size_t>(index)]; }
  // Gives an empty text when nothing is selected or the index lies outside the items, so a test
  // can ask for it at any time.
  std::string Text() const override {
    return index >= 0 && index < Count() ? items[static_cast<std::size_t>(index)] : std::string();
  }
  int ItemIndex() const override { return index; }
  void SetItemIndex(int i) override { index = i; }
  // Emptying also drops the selection, so the code that refills a box has to select an item again
  // afterwards.
  void Clear() override {
    items.clear();
    index = -1;
    ++clears;
  }
  void Add(const std::string& text) override { items.push_back(text); }
  void SetDropDownCount(int rows) override { dropDownCount = rows; }
  void Repaint() override { ++repaints; }

  // Puts a text in the box as if the user chose it.
  void Choose(const std::string& text) {
    // A text that is not among the items leaves the selection unchanged without any sign, so a
    // test must choose only what the last fill put in the box. With duplicates the last one wins.
    for (int i = 0; i < Count(); ++i)
      if (items[static_cast<std::size_t>(i)] == text) index = i;
  }
  std::string First() const { return items.empty() ? "" : items.front(); }
  std::string Last() const { return items.empty() ? "" : items.back(); }

  std::vector<std::string> items;
  int index = -1;
  int clears = 0;
  int repaints = 0;
  // Starts at a value other than the 20 expected further on, so a missing call to set it would be
  // noticed.
  int dropDownCount = 8;
};

TDateTime RibbonUtilsD(int y, int m, int d) { return EncodeDate(y, m, d); }

// Turns a period into one text, so a failed comparison prints readable dates instead of bare
// numbers.
std::string Show(TDateTime a, TDateTime b) {
  return DateTimeToText(true, a, DutchFormatSettings()) + " .. " + DateTimeToText(true, b, DutchFormatSettings());
}

// ---- Stepping periods -----------------------------------------------------------------------

struct StepCase {
  const char* what;
  // One signature for all four steps lets them stand in one table. The two dates are changed in
  // place.
  void (*step)(TDateTime&, TDateTime&, int, TDateTime);
  TDateTime start, end, today;
  TDateTime wantStart, wantEnd;
};

// These four adapt the real functions to that signature. The forward steps ignore the book's first
// year, since only going back can run into it.
void YearBack(TDateTime& s, TDateTime& e, int first, TDateTime t) { PeriodYearBack(s, e, first, t); }
void YearForward(TDateTime& s, TDateTime& e, int, TDateTime t) { PeriodYearForward(s, e, t); }
void MonthBack(TDateTime& s, TDateTime& e, int first, TDateTime t) { PeriodMonthBack(s, e, first, t); }
void MonthForward(TDateTime& s, TDateTime& e, int, TDateTime t) { PeriodMonthForward(s, e, t); }

TEST(RibbonPeriods, StepsKeepMonthEndsAndTheBookLimits) {
  // A fixed day instead of the clock: many cases turn on whether the period ends today or within
  // the twelve months before it.
  const TDateTime today = RibbonUtilsD(2025, 6, 15);
  const int first = 2018;  // the book's first year
  // Two rules meet in these cases. A date on its month's last day goes to the last day of the new
  // month, so 28 February 2023 gives 31 March, while 15 January simply gives 15 February. The
  // limits come on top: 1 March to 20 May 2018 cannot go back a year, so the start moves two
  // months to 1 January and the end follows by two months to March, on its last day.
  const StepCase cases[] = {
      {"month forward from 31 January reaches the end of February (leap year)", MonthForward, RibbonUtilsD(2024, 1, 31),
       RibbonUtilsD(2024, 1, 31), today, RibbonUtilsD(2024, 2, 29), RibbonUtilsD(2024, 2, 29)},
      {"month forward from 31 January reaches 28 February", MonthForward, RibbonUtilsD(2023, 1, 31), RibbonUtilsD(2023, 1, 31), today,
       RibbonUtilsD(2023, 2, 28), RibbonUtilsD(2023, 2, 28)},
      {"28 February of a common year is its month's end: 31 March", MonthForward, RibbonUtilsD(2023, 2, 28), RibbonUtilsD(2023, 2, 28),
       today, RibbonUtilsD(2023, 3, 31), RibbonUtilsD(2023, 3, 31)},
      {"the same day next month otherwise", MonthForward, RibbonUtilsD(2023, 1, 15), RibbonUtilsD(2023, 2, 10), today, RibbonUtilsD(2023, 2, 15),
       RibbonUtilsD(2023, 3, 10)},
      {"a start in this month and an end of today stay; the start goes to the month's first", MonthForward,
       RibbonUtilsD(2025, 6, 10), today, today, RibbonUtilsD(2025, 6, 1), today},
      {"an end of today stays while the start moves on", MonthForward, RibbonUtilsD(2025, 4, 10), today, today,
       RibbonUtilsD(2025, 5, 10), today},
      {"month back from a month's end goes to the previous month's end", MonthBack, RibbonUtilsD(2024, 3, 31), RibbonUtilsD(2024, 3, 31),
       today, RibbonUtilsD(2024, 2, 29), RibbonUtilsD(2024, 2, 29)},
      {"month back lowers the day to the shorter month", MonthBack, RibbonUtilsD(2024, 3, 30), RibbonUtilsD(2024, 3, 30), today,
       RibbonUtilsD(2024, 2, 29), RibbonUtilsD(2024, 2, 29)},
      {"an end of today becomes the previous month's end", MonthBack, RibbonUtilsD(2025, 6, 1), today, today, RibbonUtilsD(2025, 5, 1),
       RibbonUtilsD(2025, 5, 31)},
      {"a start in January of the first book year stays at 1 January", MonthBack, RibbonUtilsD(2018, 1, 20), RibbonUtilsD(2018, 3, 10),
       today, RibbonUtilsD(2018, 1, 1), RibbonUtilsD(2018, 2, 10)},
      {"1 January .. today gives the whole previous year", YearBack, RibbonUtilsD(2025, 1, 1), today, today, RibbonUtilsD(2024, 1, 1),
       RibbonUtilsD(2024, 12, 31)},
      {"a year back ends on the last day of the same month", YearBack, RibbonUtilsD(2023, 3, 5), RibbonUtilsD(2023, 9, 10), today,
       RibbonUtilsD(2022, 3, 5), RibbonUtilsD(2022, 9, 30)},
      {"at the first book year the period starts on 1 January, keeping its length", YearBack, RibbonUtilsD(2018, 3, 1),
       RibbonUtilsD(2018, 5, 20), today, RibbonUtilsD(2018, 1, 1), RibbonUtilsD(2018, 3, 31)},
      {"a period ending within the last twelve months ends today", YearForward, RibbonUtilsD(2024, 1, 1), RibbonUtilsD(2024, 12, 31),
       today, RibbonUtilsD(2025, 1, 1), today},
      {"an older period moves a year and ends at a month's end", YearForward, RibbonUtilsD(2022, 2, 10), RibbonUtilsD(2023, 2, 10), today,
       RibbonUtilsD(2023, 2, 10), RibbonUtilsD(2024, 2, 29)},
  };
  for (const StepCase& c : cases) {
    // The step overwrites its arguments, so it works on copies and the table stays constant.
    TDateTime s = c.start, e = c.end;
    c.step(s, e, first, c.today);
    EXPECT_EQ(Show(s, e), Show(c.wantStart, c.wantEnd)) << c.what;
  }
}

// ---- Filling the boxes ----------------------------------------------------------------------

class RibbonBoxes : public ::testing::Test {
protected:
  ScriptedDialogHost host;
  // Both edges lie in the middle of a month and within one year, so limits on months as well as on
  // days become visible.
  TRibbonRange range{RibbonUtilsD(2024, 3, 10), RibbonUtilsD(2024, 10, 20)};
  // The boxes keep their items and selection between fills within a test. Tests that read dates
  // from the boxes depend on this.
  FakeBox sy, ey, sm, em, sd, ed;
  const TDateTime today = RibbonUtilsD(2024, 6, 15);

  // With fromBoxes false the dates passed in decide what the boxes show; with true the chosen
  // texts decide and the dates are the result. Fill once with false before using true, or there is
  // nothing to read. In both cases s and e come back limited to the range.
  void FillDays(bool fromBoxes, TDateTime& s, TDateTime& e) {
    FillRibbonDateComboboxes(range, fromBoxes, s, e, sy, ey, sm, em, sd, ed, today);
  }
};

// The two month lists limit each other. Start months run from the range's first month to the end's
// month, March to August; end months run from the start's month to the range's last, April to
// October.
TEST_F(RibbonBoxes, ARangeInsideOneYearOffersOnlyItsMonths) {
  TDateTime s = RibbonUtilsD(2024, 4, 5), e = RibbonUtilsD(2024, 8, 31);
  FillDays(false, s, e);
  EXPECT_EQ(sy.items, std::vector<std::string>{"2024"});
  EXPECT_EQ(sm.First(), "Maart");
  EXPECT_EQ(sm.Last(), "Augustus");
  EXPECT_EQ(em.First(), "April");
  EXPECT_EQ(em.Last(), "Oktober");
  EXPECT_EQ(sm.Text(), "April");
  EXPECT_EQ(em.Text(), "Augustus");
  EXPECT_EQ(sd.Text(), "5");
  EXPECT_EQ(ed.Text(), "31");
  EXPECT_EQ(ed.Count(), 31);
  EXPECT_GT(sd.repaints, 0);
}

TEST_F(RibbonBoxes, TheDayBoxesFollowTheRangeEdgesAndAShareMonth) {
  // The start in the range's first month starts its days at the range's first day; start and
  // end in one month: the start's days end at the end's day, the end's days begin at the start's.
  TDateTime s = RibbonUtilsD(2024, 3, 12), e = RibbonUtilsD(2024, 3, 25);
  // Start days begin at 10, the range's first day, and stop at 25, the end's day. End days begin
  // at 12, the start's day, and run to 31, because March is not the range's last month.
  FillDays(false, s, e);
  EXPECT_EQ(sd.First(), "10");
  EXPECT_EQ(sd.Last(), "25");
  EXPECT_EQ(ed.First(), "12");
  EXPECT_EQ(ed.Last(), "31");
  // An end in the range's last month ends its days at the range's last day.
  s = RibbonUtilsD(2024, 9, 1);
  e = RibbonUtilsD(2024, 10, 15);
  // The end now lies in a later month than the start, so its days begin at 1 again instead of at
  // the start's day.
  FillDays(false, s, e);
  EXPECT_EQ(ed.First(), "1");
  EXPECT_EQ(ed.Last(), "20");
}

TEST_F(RibbonBoxes, PeriodsAreLimitedToTheRange) {
  // Both dates lie outside the range, one on each side, and each is moved to the nearest edge.
  TDateTime s = RibbonUtilsD(2023, 1, 1), e = RibbonUtilsD(2025, 1, 1);
  FillDays(false, s, e);
  EXPECT_EQ(Show(s, e), Show(range.RibbonStartDate, range.RibbonEndDate));
  // From the boxes a start after the end comes back as the end.
  sm.Choose("September");
  // The first fill left start days 10 to 31 and end days 1 to 20, so both 20 and 5 can be chosen
  // here.
  sd.Choose("20");
  em.Choose("Mei");
  ed.Choose("5");
  FillDays(true, s, e);
  EXPECT_EQ(Show(s, e), Show(RibbonUtilsD(2024, 5, 5), RibbonUtilsD(2024, 5, 5)));
}

TEST_F(RibbonBoxes, FromBoxesTheDayIsLoweredToTheMonth) {
  TDateTime s = RibbonUtilsD(2024, 5, 31), e = RibbonUtilsD(2024, 7, 31);
  FillDays(false, s, e);
  sm.Choose("Juni");  // the day box still says 31
  // June has 30 days, so the 31 left in the day box becomes 30 instead of causing an error or
  // running over into July.
  FillDays(true, s, e);
  EXPECT_EQ(Show(s, e), Show(RibbonUtilsD(2024, 6, 30), RibbonUtilsD(2024, 7, 31)));
}

TEST_F(RibbonBoxes, BoxesAreRefilledOnlyWhenTheirItemsChange) {
  TDateTime s = RibbonUtilsD(2024, 4, 5), e = RibbonUtilsD(2024, 8, 31);
  FillDays(false, s, e);
  // The first fill has already emptied the boxes, so the counts are taken after it and only later
  // refills would raise them.
  const int yearClears = sy.clears, monthClears = sm.clears;
  // Only the day differs, so the lists of years and months stay equal and must not be emptied; the
  // day box just selects another item.
  s = RibbonUtilsD(2024, 4, 9);
  FillDays(false, s, e);
  EXPECT_EQ(sy.clears, yearClears);
  EXPECT_EQ(sm.clears, monthClears);
  EXPECT_EQ(sd.Text(), "9");
}

TEST_F(RibbonBoxes, ARangeNeverSetIsReportedAndBecomesThisYear) {
  range = TRibbonRange{};
  TDateTime s = RibbonUtilsD(2020, 1, 1), e = RibbonUtilsD(2030, 1, 1);
  FillDays(false, s, e);
  // One box is enough for a range with neither date set. The year of today, 2024, then serves as
  // the range, and both dates are limited to it.
  ASSERT_EQ(host.Count(), 1u);
  EXPECT_EQ(host.LastBox().message, "Ribbon start datum is niet ge\xC3\xAFnitieerd!");
  EXPECT_EQ(Show(s, e), Show(RibbonUtilsD(2024, 1, 1), RibbonUtilsD(2024, 12, 31)));
}

TEST_F(RibbonBoxes, ABoxTextThatIsNoNumberIsReportedAndTheBoxesStay) {
  TDateTime s = RibbonUtilsD(2024, 4, 5), e = RibbonUtilsD(2024, 8, 31);
  FillDays(false, s, e);
  const std::vector<std::string> before = sd.items;
  // Set directly, because Choose can only pick a text that is already in the box.
  sy.items = {"twintig"};
  sy.index = 0;
  FillDays(true, s, e);
  ASSERT_EQ(host.Count(), 1u);
  const std::string& m = host.LastBox().message;
  EXPECT_NE(m.find("Functie: KV3_RibbonUtils - FillRibbonDateComboboxes"), std::string::npos) << m;
  EXPECT_NE(m.find("Vullen Datum comboboxen"), std::string::npos) << m;
  // Neither the day items nor the dates have changed: the faulty text is reported before anything
  // is overwritten.
  EXPECT_EQ(sd.items, before);
  EXPECT_EQ(Show(s, e), Show(RibbonUtilsD(2024, 4, 5), RibbonUtilsD(2024, 8, 31)));
}

TEST_F(RibbonBoxes, SingleDateMonthBoxRunsFromTheRangesFirstMonthToDecember) {
  FakeBox y, m, d;
  TDateTime date = RibbonUtilsD(2024, 3, 15);
  // Unlike the two-date fill, the month list does not stop at the range's last month, October, so
  // a date past the range can be chosen until the next fill corrects it.
  FillRibbonComboboxes_Single(range, false, date, y, m, d);
  EXPECT_EQ(m.First(), "Maart");
  EXPECT_EQ(m.Last(), "December");
  EXPECT_EQ(d.First(), "10");
  EXPECT_EQ(d.Last(), "31");
  // A date chosen beyond the range is limited at the next fill.
  m.Choose("December");
  // 15 December lies past the range and comes back as 20 October, after which the day list stops
  // at 20.
  FillRibbonComboboxes_Single(range, true, date, y, m, d);
  EXPECT_EQ(date, range.RibbonEndDate);
  EXPECT_EQ(d.Last(), "20");
}

TEST_F(RibbonBoxes, MonthPeriodsRunFromTheFirstToTheLastDayOfTheChosenMonths) {
  range = TRibbonRange{RibbonUtilsD(2022, 1, 1), RibbonUtilsD(2024, 12, 31)};
  FakeBox y1, y2, m1, m2;
  TDateTime s = RibbonUtilsD(2023, 2, 10), e = RibbonUtilsD(2024, 5, 3);
  FillRibbonYearMonthComboboxes(range, false, s, e, y1, y2, m1, m2);
  EXPECT_EQ(y1.First(), "2022");
  EXPECT_EQ(y1.Last(), "2024");
  // The end's years begin at the start's year, 2023. Because start and end lie in different years,
  // both month boxes still offer all twelve months.
  EXPECT_EQ(y2.First(), "2023");
  EXPECT_EQ(m1.Count(), 12);
  EXPECT_EQ(m2.Count(), 12);
  m1.Choose("April");
  y2.Choose("2023");
  m2.Choose("Februari");
  // As month periods the choices mean 1 April 2023 to 28 February 2023. The start lies after the
  // end and takes the end's date, 28 February, not the first of that month.
  FillRibbonYearMonthComboboxes(range, true, s, e, y1, y2, m1, m2);
  // April 2023 .. February 2023: the start after the end becomes the end.
  EXPECT_EQ(Show(s, e), Show(RibbonUtilsD(2023, 2, 28), RibbonUtilsD(2023, 2, 28)));
  // Both dates now share a year, so the start's months stop at February and the end's months begin
  // there.
  EXPECT_EQ(m1.items, (std::vector<std::string>{"Januari", "Februari"}));
  EXPECT_EQ(m2.First(), "Februari");
}

TEST(RibbonBoxHelpers, YearAndMonthBoxesAndStepping) {
  FakeBox years;
  // The year asked for, 2030, is not in the list of 2020 to 2024, so the first year is selected.
  FillYearComboBox(years, 2020, 2024, 2030);
  EXPECT_EQ(years.Count(), 5);
  EXPECT_EQ(years.Text(), "2020");
  EXPECT_EQ(years.dropDownCount, 20);
  // Stepping down from the first item or up from the last leaves the selection where it is; it
  // does not wrap round.
  StepRibbonComboBox(years, false);
  EXPECT_EQ(years.Text(), "2020");
  years.Choose("2024");
  StepRibbonComboBox(years, true);
  EXPECT_EQ(years.Text(), "2024");
  StepRibbonComboBox(years, false);
  EXPECT_EQ(years.Text(), "2023");

  // In the year of today, with stop at today, the months end at today's month.
  FakeBox months;
  int month = 11;
  // The month is passed by reference and lowered with the list: 11 becomes 6, because the list
  // stops at June.
  FillMonthComboBox(months, 2024, 1, 12, month, true, RibbonUtilsD(2024, 6, 15));
  EXPECT_EQ(months.Last(), "Juni");
  EXPECT_EQ(month, 6);
  EXPECT_EQ(months.Text(), "Juni");
  month = 11;
  // The stop at today applies only in today's own year, so 2023 offers all months and 11 is kept.
  // The variable had to be set again because the first call changed it.
  FillMonthComboBox(months, 2023, 1, 12, month, true, RibbonUtilsD(2024, 6, 15));
  EXPECT_EQ(months.Count(), 12);
  EXPECT_EQ(months.Text(), "November");
  // The name must match exactly, capital included; an unknown name gives 0, which is no month.
  EXPECT_EQ(MaandNummer("Oktober"), 10);
  EXPECT_EQ(MaandNummer("oktober"), 0);
}

}  // namespace
}  // namespace kv
